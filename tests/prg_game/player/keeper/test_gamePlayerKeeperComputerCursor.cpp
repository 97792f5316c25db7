// A keeper whom a person's cursor holds leaves a loose ball to the person:
// his loose-ball race only watches it. The cursor the computer steers its
// side with (controller 8) sits on whichever of its players is nearest the
// ball, and so on the keeper just when a loose ball lies by him: under it
// he races for the ball as any computer keeper does.
#include <gtest/gtest.h>

#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class KeeperComputerCursor : public gametest::ComputerOpenPlay {
protected:
    void releaseCursors()
    {
        for (gameCursor& c : m->cursors->cursor) {
            c.controller = 0xFF;
            c.held = 0xFF;
        }
    }
    // Side 1's keeper (slot 12) 1.5 m in front of his goal line, facing the
    // pitch; a loose ball lies still 12 m in front of him, inside his box
    // and last played by an opponent; everybody else stands far up the
    // pitch in the other half.
    game::Player* stillBallBeforeTheKeeper()
    {
        game::Player* k = s.player(12);
        const float d = static_cast<float>(k->st.attackDir);
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            if (slot == 12)
                continue;
            game::Player* p = s.at(slot, d * (2000.0f + 400.0f * static_cast<float>(slot)),
                                   -3000.0f + 250.0f * static_cast<float>(slot));
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.speed = 0;
        }
        s.at(12, -d * 13081.0f, 0.0f);
        k->st.facing = k->st.moveDir = k->st.baseFacing = d > 0.0f ? 0 : 0x8000;
        k->st.speed = 0;
        k->st.kickClock = 200.0f;
        k->st.targetX = k->st.pos[0];
        k->st.targetZ = k->st.pos[2];
        k->st.waitX = static_cast<std::int16_t>(k->st.pos[0]);
        k->st.waitZ = static_cast<std::int16_t>(k->st.pos[2]);
        k->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        k->setAction(130, 0);
        s.ballAt(-d * 10000.0f, 0.0f);
        game::Ball* b = m->ball;
        b->speed = 0;
        b->touchKind = 0;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 10;
        m->cursors->ballPlayerPair(1)[0] = 12;
        m->cursors->ballPlayerPair(1)[1] = 255;
        m->cursors->ballPlayerPair(0)[0] = 10;
        m->cursors->ballPlayerPair(0)[1] = 255;
        plAiSenseAll();
        return k;
    }
};

// The watch gate's answer with a loose still ball 12 m before him, long after
// the last touch (a touch state that answers 0, "go on to the race"), by who
// holds him: only a person's pad makes him watch (answer 1).
TEST_F(KeeperComputerCursor, OnlyAPersonsCursorMakesHimWatchTheBall)
{
    struct Row {
        const char* what;
        std::uint8_t controller;  // of the cursor holding him; none held when 0xFE
        std::int32_t answer;
    };
    const Row rows[] = {
        {"no cursor holds him", 0xFE, 0},
        {"the computer's cursor holds him", 8, 0},
        {"a cursor without a controller holds him", 0xFF, 0},
        {"a person's pad holds him", 0, 1},
        {"a second person's pad holds him", 3, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        releaseCursors();
        game::Player* k = stillBallBeforeTheKeeper();
        ASSERT_LT(k->st.ballDist, 13465);
        if (r.controller != 0xFE) {
            gameCursor& cur = m->cursors->cursor[1];
            cur.controller = r.controller;
            cur.side = 1;
            cur.held = 12;
        }
        k->keeper.stayFrames = 0;
        EXPECT_EQ(k->keeperWatchGate(), r.answer);
    }
    releaseCursors();
}

// In play: the loose still ball in his box is his within three seconds,
// whether the computer's cursor holds him or none does; racing for it he
// has it in about 2.7 s. Only watching it under the computer's cursor, he
// crept toward it in his ready steps and had it after 3.4 s, with nobody
// else near.
TEST_F(KeeperComputerCursor, TakesALooseStillBallInHisBox)
{
    struct Row {
        const char* what;
        bool computerCursorOnKeeper;
    };
    const Row rows[] = {
        {"the computer's cursor holds the keeper", true},
        {"no cursor holds the keeper", false},
    };
    s.match.screen->passUpdateDown = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        releaseCursors();
        game::Player* k = stillBallBeforeTheKeeper();
        game::Ball* b = m->ball;
        int takenAt = -1;
        std::string trail;
        const int frames = 3 * static_cast<int>(game::gameFps());
        for (int f = 0; f < frames && takenAt < 0; ++f) {
            // The computer's cursor stays on the player nearest the ball.
            if (r.computerCursorOnKeeper) {
                gameCursor& cur = m->cursors->cursor[1];
                cur.controller = 8;
                cur.side = 1;
                cur.held = 12;
            }
            s.match.frame();
            if (ms->gameToucherLog[0] == 12 || gameGetPlayerById(&ms->ballControllerId) == k)
                takenAt = f;
            if (f % 30 == 0)
                trail += std::to_string(f) + ": keeper " + std::to_string(k->st.action) + "/" +
                         std::to_string(k->st.subState) + " mode " + std::to_string(k->keeper.situationMode) +
                         " d" + std::to_string(k->st.ballDist) + " v" + std::to_string(b->speed) + "; ";
        }
        EXPECT_GE(takenAt, 0) << "the keeper plays the still ball; " << trail;
    }
    releaseCursors();
}

}  // namespace
