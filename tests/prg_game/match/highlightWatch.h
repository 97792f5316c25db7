#pragma once
// What a whole-match test sees of the highlight selection while the match
// plays: how often each of its watches started, every entry it made (even
// one a later candidate replaced), and the replays the match started by
// kind (a foul's replay, kind 3, is the one that offers a foul).
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <tuple>
#include <vector>

#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"

namespace gametest {

struct HighlightWatch {
    int attackWatches = 0, goalAreaWatches = 0, followUpWatches = 0, setPieceCounts = 0;
    // Attack watches that began while a keeper was in one of his save
    // actions (128 and up): a save's weight started them.
    int saveWatches = 0;
    int replaysByKind[13] = {};
    // (source, period, clock) of each entry made, in the order made.
    std::vector<std::tuple<int, int, std::int32_t>> made;

    void look(game::Manager* m)
    {
        if (const game::ReplayManager* r = m->recordStore) {
            const bool now = r->state >= game::ReplayManager::kFadeIn && r->state <= game::ReplayManager::kEnd;
            if (now && !replaying && r->kind >= 0 && r->kind < 13)
                ++replaysByKind[r->kind];
            replaying = now;
        }
        const game::HighlightDataManager* h = game::gameHighlightStore(m);
        if (h == nullptr)
            return;
        if (attack == 0 && h->attackWatch != 0) {
            ++attackWatches;
            for (std::uint32_t slot : {1u, 12u})
                if (const game::Player* k = m->getPlayerRef(slot); k != nullptr && k->st.action >= 128) {
                    ++saveWatches;
                    break;
                }
        }
        goalAreaWatches += goalArea == 0 && h->goalAreaWatch != 0 ? 1 : 0;
        followUpWatches += followUp == 0 && h->followUpWatch != 0 ? 1 : 0;
        setPieceCounts += setPiece == 0 && h->setPieceState >= 1 && h->setPieceState < 100 ? 1 : 0;
        attack = h->attackWatch;
        goalArea = h->goalAreaWatch;
        followUp = h->followUpWatch;
        setPiece = h->setPieceState;
        for (const game::HighlightEntry& e : h->entries) {
            if (e.mainClip >= static_cast<std::int32_t>(game::kHighlightNoClip))
                continue;
            const auto key = std::make_tuple(int(e.source), int(e.period), e.clock);
            if (std::find(made.begin(), made.end(), key) == made.end())
                made.push_back(key);
        }
    }
    int madeOf(int source) const
    {
        return static_cast<int>(std::count_if(made.begin(), made.end(),
                                              [&](const auto& t) { return std::get<0>(t) == source; }));
    }
    void print(const char* what) const
    {
        std::printf("[%s] watches: attack %d (after a save %d), goal area %d, follow-up %d, set piece %d; replays by kind:",
                    what, attackWatches, saveWatches, goalAreaWatches, followUpWatches, setPieceCounts);
        for (int k = 0; k < 13; ++k)
            if (replaysByKind[k] != 0)
                std::printf(" %d:%d", k, replaysByKind[k]);
        std::printf("; entries made by source:");
        for (const auto& [source, period, clock] : made)
            std::printf(" %d@%d/%d", source, period, clock);
        std::printf("\n");
    }

private:
    bool replaying = false;
    std::uint8_t attack = 0, goalArea = 0, followUp = 0, setPiece = 0;
};

}  // namespace gametest
