// A whole match, computer against computer: a foul 20 m out gives a free
// kick that the computer taker decides once 1.5 s (90 frames at 60 frames a
// second) have passed since he could, then takes, and play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameReferee.h"
#include "prg/game/gameRefereeFoulRecord.h"
#include "prg/game/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg/gameAnime/gameAnime.h"
#include "support/klvTestWait.h"

namespace {

// A four-four-two in the side's first formation block: for line-up
// positions 1..10 the two grid codes (along the pitch, across it) and the
// position code. The goalkeeper keeps code 0.
void giveFormation(game::TeamManager* t)
{
    struct Pos {
        std::uint8_t along, across, code;
    };
    static const Pos kPlaces[10] = {
        {8, 20, 8},  {6, 42, 2},  {6, 62, 6},  {8, 84, 9},   {24, 18, 15},
        {22, 44, 11}, {22, 60, 13}, {24, 86, 16}, {40, 44, 31}, {40, 60, 32},
    };
    std::uint8_t* b = &t->teamSettings[game::kGameFormationBlocksAt];
    for (int p = 1; p <= 10; ++p) {
        b[2 * p - 1] = kPlaces[p - 1].along;
        b[2 * p] = kPlaces[p - 1].across;
        b[21 + p] = kPlaces[p - 1].code;
    }
}

class FreeKickTakerMatch : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(match.build());
        m = match.manager;
        for (game::TeamManager* t : m->teams)
            giveFormation(t);
        ASSERT_TRUE(match.setUp());
        // The set-up gave each side its formation's places.
        for (game::TeamManager* t : m->teams)
            for (int p = 1; p <= 10; ++p)
                ASSERT_EQ(m->teamWork[t->side]->formationGrid[0][p - 1],
                          t->teamSettings[game::kGameFormationBlocksAt + 2 * p - 1]);
        // Nobody at the pads: the computer steers both sides.
        for (gameCursor& c : m->cursors->cursor)
            if (c.controller < 8)
                c.controller = 8;
        sysRandomSeed(&sysRandomProgram, 4321);
        s = game::gameMatch();
        ASSERT_NE(s, nullptr);
    }

    // Frames until `done` holds or `limit` frames have run. The cut-scenes
    // a stoppage queues count as played at once, and a restart's motion
    // archive, read by the file threads, is waited for outside the count.
    bool runUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            if (demoManager* demo = demoManager::instance(); demo != nullptr && demo->currentKind != demoManager::kNoKind)
                demo->kindFinished = 1;
            if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
                anmManager* a = anmManager::peek();
                klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
            }
            match.frame();
            ++frames;
        }
        return done();
    }
    bool openPlay() const { return m->topState == 2 && m->phase == 0; }


    // A foul of the side defending +x at (x, z) on an attacker.
    void foul(std::uint32_t attacker, std::uint32_t defender, float x, float z)
    {
        std::uint8_t* b = m->referees->foulRecord.bytes;
        b[game::refrec::kFoulKind] = 2;
        b[game::refrec::kOffenderId] = m->getPlayerRef(defender)->st.playerId;
        b[game::refrec::kVictimId] = m->getPlayerRef(attacker)->st.playerId;
        s->restart.foulClass = 0;
        s->stoppageSpot[0] = s->stoppageFoulSpot[0] = x;
        s->stoppageSpot[2] = s->stoppageFoulSpot[2] = z;
        gameDecideStoppage(m, kStoppageFoul);
    }

    game::Player* taker() const
    {
        const std::uint8_t n = gameRestartSlotOfId(gameRestartTaker(0));
        return n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
    }

    gametest::Match match;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    int frames = 0;
};

TEST_F(FreeKickTakerMatch, AFoulTwentyMetresOutIsDecidedAfterNinetyFramesAndTaken)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    const std::uint32_t attacker = m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13;
    const std::uint32_t defender = attacker == 2 ? 13 : 2;
    // 13465 - 8345 = 5120: 20 m from the goal line, straight out.
    foul(attacker + 3, defender + 3, 8345.0f, 0.0f);
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the stoppage is entered";
    game::Player* t = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            t = taker();
            return t != nullptr && t->st.action == 48 && t->st.subState == 1;
        },
        1200))
        << "the taker waits at the ball in the free kick";
    EXPECT_EQ(s->restartType, kRestartFreeKick);
    EXPECT_EQ(t->st.attackDir, m->getPlayerRef(attacker)->st.attackDir) << "the fouled side takes it";
    // He counts the frames he waits and decides once the count has reached
    // 1.5 s at 60 frames a second (90) and the referee lets the kick be taken.
    std::uint32_t waited = 0;
    std::uint8_t allowed = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (t->st.action == 48 && t->st.subState == 1)
                return false;
            waited = s->restart.waitFrames;
            allowed = s->restart.state.kickAllowed;
            return true;
        },
        900))
        << "the computer decides";
    EXPECT_GE(waited, 90u);
    EXPECT_EQ(allowed, 1);
    EXPECT_EQ(t->st.action, 48);
    EXPECT_TRUE(t->setPieceKick == 1 || t->setPieceKick == 2 || t->setPieceKick == 4) << t->setPieceKick;
    const std::uint16_t after = t->st.subState;
    EXPECT_TRUE(after == 55 || after == 71 || after == 72) << "the choice is confirmed and published: " << after;
    // The published decision reaches the taker through the event queue: the
    // kick counts as taken and he goes on to his run-up.
    ASSERT_TRUE(runUntil([&] { return t->st.action != 48 || (t->st.subState != 55 && t->st.subState != 71); }, 60));
    EXPECT_EQ(s->restart.state.kickTaken, 1);
    // The restart ends and play goes on within 15 s of the decision.
    EXPECT_TRUE(runUntil([&] { return openPlay(); }, 900)) << "play goes on";
    match.end();
}

}  // namespace
