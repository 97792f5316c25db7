// The captain check of a side and the line-up repair: the database's
// choices confirm the captain and the set-piece takers or name available
// players instead, and players marked to leave the line-up give way.
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"

namespace game {

namespace {

constexpr std::uint32_t kEntryOut = 16;   // entry byte: not available
constexpr std::uint32_t kEntryGone = 64;  // entry byte: the player has left the match
constexpr std::uint32_t kEntryGiveWay = 166;  // entry byte: to leave the line-up

// The line-up record the database's choices read: the previous order, each
// player's ability-and-appearance block (the working ability words followed
// by the appearance) and whether he is available.
struct LineupRecord {
    std::uint8_t blocks[kGameSquadSize][96];
    datmanLineup r{};

    explicit LineupRecord(const TeamManager& t)
    {
        std::memcpy(r.order, t.previousOrder, sizeof r.order);
        for (int s = 0; s < kGameSquadSize; ++s) {
            const SquadEntry& e = t.squad[s];
            std::memcpy(blocks[s], e.workingAbility(), 36);
            std::memcpy(blocks[s] + 36, &e.image[SquadEntry::kAppearance], 60);
            r.blocks[s] = blocks[s];
            r.available[s] = e.byte(kEntryOut) == 0 && e.byte(kEntryGone) == 0 ? 1 : 0;
            r.present[s] = 1;
        }
        std::memcpy(r.takers, t.setPieceTakers, sizeof r.takers);
        std::memset(r.codes, 0, sizeof r.codes);
        r.captain = t.previousCaptain;
    }
};

}  // namespace

void gameTeamRecheckCaptain(TeamManager* t)
{
    if (t == nullptr)
        return;
    Manager* m = Manager::current();
    if (m != nullptr && m->isSpecialMatch() && t->side == 1)
        return;
    LineupRecord record(*t);
    datmanLineup& r = record.r;
    r.captain = t->previousCaptain;
    std::uint8_t answer = datmanChooseCaptain(&r);
    if (answer == t->previousCaptain)
        return;
    r.captain = t->captain;
    answer = datmanChooseCaptain(&r);
    // Whoever the choice settles on leads the side from now on.
    if (answer != t->previousCaptain)
        gameTeamSetPreviousCaptain(t, answer);
}

void gameTeamRepairLineUp(TeamManager* t)
{
    if (t == nullptr)
        return;
    {
        LineupRecord record(*t);
        datmanTeamSetPieceTakers(&record.r);
        std::memcpy(t->setPieceTakers, record.r.takers, sizeof t->setPieceTakers);
    }
    gameTeamRecheckCaptain(t);
    Manager* m = Manager::current();
    const bool special = m != nullptr && m->isSpecialMatch();
    if (special && t->side == 1)
        return;
    std::uint32_t n = 11;
    if (!special) {
        n = 0;
        for (const SquadEntry& e : t->squad)
            if (e.byte(kEntryGiveWay) == 0)
                ++n;
    }
    for (std::uint32_t p = 0; p < n && p < static_cast<std::uint32_t>(kGameSquadSize); ++p) {
        const std::uint8_t leaving = t->previousOrder[p];
        if (leaving >= kGameSquadSize || t->squad[leaving].byte(kEntryGiveWay) == 0)
            continue;
        std::uint32_t q = p + 1;
        while (q < static_cast<std::uint32_t>(kGameSquadSize) &&
               (t->previousOrder[q] >= kGameSquadSize || t->squad[t->previousOrder[q]].byte(kEntryGiveWay) != 0))
            ++q;
        if (q >= static_cast<std::uint32_t>(kGameSquadSize))
            break;  // nobody left to take his place
        const std::uint8_t coming = t->previousOrder[q];
        t->previousOrder[p] = coming;
        t->previousOrder[q] = leaving;
        for (std::uint8_t& taker : t->setPieceTakers)
            if (taker == leaving)
                taker = coming;
        if (t->previousCaptain == leaving)
            t->previousCaptain = coming;
    }
}

}  // namespace game
