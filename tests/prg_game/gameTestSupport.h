#pragma once
// What the match tests share: a stand-in for the screen that starts a match
// (it counts the messages the match sends it), two squads made with the
// database writers, and a match built, run and ended headless.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/klvDatmanWriter.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/env/sysEnv.h"

namespace gametest {

// The screen that owns the match: counts every message code it receives and
// answers queries with `answer`.
class ScreenStandIn : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr) {
            ++received[m->code];
            if (m->code == gameMsg::kStartQuery || m->code == gameMsg::kOwnerQuery)
                static_cast<gameMsgAnswer*>(m)->answer = answer;
            if (m->code == gameMsg::kMatchInfo)
                lastInfo = *static_cast<gameMatchInfo*>(m);
            if (m->code == gameMsg::kPauseState) {
                auto* p = static_cast<gamePauseStateMsg*>(m);
                pauseStates.push_back({p->side, p->on});
                if (refusePause)
                    p->countdown = 0;
            }
            if (m->code == gameMsg::kOpenPause) {
                auto* o = static_cast<gameOpenPauseMsg*>(m);
                openedFor.push_back(o->side);
                o->answer = pauseAnswer;
            }
        }
        return true;
    }
    int count(std::int32_t code) const
    {
        auto it = received.find(code);
        return it == received.end() ? 0 : it->second;
    }
    std::map<std::int32_t, int> received;
    std::uint8_t answer = 1;
    gameMatchInfo lastInfo;
    // Pause traffic: each 0x3000033 as (side, on); the sides the pause
    // screen was opened for.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pauseStates;
    std::vector<std::uint8_t> openedFor;
    bool refusePause = false;
    std::uint8_t pauseAnswer = 7;
};

// 32 database player entries of one side, written with the database writers
// (names and ids by side and index).
inline std::vector<datmanPlayerEntry> makeSquad(int side)
{
    std::vector<datmanPlayerEntry> squad(kGameSquadSize);
    for (int i = 0; i < kGameSquadSize; ++i) {
        klvtools::DatmanPlayerFields f;
        f.id = static_cast<std::uint32_t>(1000 * (side + 1) + i);
        f.name = "Player " + std::to_string(side) + "-" + std::to_string(i);
        f.shortName = "P" + std::to_string(i);
        f.abilities[0] = static_cast<std::uint8_t>(40 + i);
        const klvtools::Bytes rec = klvtools::datmanPlayerRecord(f);
        datmanPlayerEntry& e = squad[static_cast<std::size_t>(i)];
        std::memset(&e, 0, sizeof e);
        datmanStorePersonalData(&e, rec.data() + 4);
        std::memcpy(e.block, rec.data() + 72, kDatmanAbilityAppearanceSize);
        std::memcpy(e.personal + kDatmanPersPlayerId, rec.data(), 4);
    }
    return squad;
}

// Sets the environment's frame rate: 60 or 30 frames a second.
inline void setFrameRate(int fps)
{
    sysEnv* env = sysEnv::get();
    env->refreshIndex = 0;
    env->presentInterval = fps == 30 ? 2 : 0;
}

// Builds a match under a fresh stand-in screen with two squads filled.
struct Match {
    std::unique_ptr<ScreenStandIn> screen = std::make_unique<ScreenStandIn>();
    game::Manager* manager = nullptr;

    bool build()
    {
        manager = demoManager::createMatchObject(screen.get());
        if (manager == nullptr)
            return false;
        for (int side = 0; side < 2; ++side) {
            const std::vector<datmanPlayerEntry> squad = makeSquad(side);
            const datmanPlayerEntry* entries[kGameSquadSize];
            for (int i = 0; i < kGameSquadSize; ++i)
                entries[i] = &squad[static_cast<std::size_t>(i)];
            if (manager->teams[side] == nullptr)
                return false;
            manager->teams[side]->fillSquad(entries);
        }
        return true;
    }

    void frame()
    {
        sysActorMessage tick;
        tick.code = gameMsg::kFrameTick;
        zqNode::sendMessage(manager, tick.code, &tick);
    }

    // Ends the match as the task tree would: canEnd, then the tree goes.
    void end()
    {
        if (manager != nullptr) {
            EXPECT_TRUE(manager->canEnd());
            sysActor::killChildren(screen.get());
            manager = nullptr;
        }
    }

    ~Match()
    {
        if (manager != nullptr)
            sysActor::killChildren(screen.get());
    }
};

// A match set up (its players loaded) with every player standing still far
// apart along one line, so that only the players a test moves touch.
struct SpreadMatch {
    Match match;
    bool start()
    {
        if (!match.build())
            return false;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(match.manager, true, setUp.code, &setUp);
        match.frame();
        // Straight into open play, past the pre-match steps.
        gameSetTopState(match.manager, 2);
        gameSetPhase(match.manager, 0);
        for (std::uint32_t slot = 0; slot <= 22; ++slot) {
            game::Player* p = match.manager->getPlayerRef(slot);
            if (p == nullptr)
                continue;
            p->st.pos[0] = -9000.0f + 700.0f * static_cast<float>(slot);
            p->st.pos[2] = 6000.0f;
            p->st.speed = 0;
            p->st.moveDir = p->st.facing = 0;
            p->st.jostleTime = 0;
        }
        return true;
    }
    game::Player* player(std::uint32_t slot) { return match.manager->getPlayerRef(slot); }
    game::Player* at(std::uint32_t slot, float x, float z)
    {
        game::Player* p = match.manager->getPlayerRef(slot);
        p->st.pos[0] = x;
        p->st.pos[2] = z;
        return p;
    }
    game::Ball* ball() { return match.manager->ball; }
    // The ball lying still at a point for its whole predicted path.
    void ballAt(float x, float z)
    {
        game::Ball* b = ball();
        b->pos[0] = x;
        b->pos[2] = z;
        b->speed = 0;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x;
            b->pathZ[i] = z;
        }
    }
};

}  // namespace gametest
