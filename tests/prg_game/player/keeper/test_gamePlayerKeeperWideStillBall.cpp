// A loose ball lying still on the goal line, wide of the box, 8 m from the
// goalkeeper who came out toward an opponent and still carries the half
// second that keeps that choice: he is his side's ball player, may not
// handle the ball there, and nobody else is near. Somebody plays it within
// a few seconds, whether a cursor the computer drives holds the keeper or
// no cursor does.
#include <gtest/gtest.h>

#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class KeeperWideStillBall : public gametest::ComputerOpenPlay {
protected:
    void releaseCursors()
    {
        for (gameCursor& c : m->cursors->cursor) {
            c.controller = 0xFF;
            c.held = 0xFF;
        }
    }
};

TEST_F(KeeperWideStillBall, SomebodyPlaysTheBallWithinFiveSeconds)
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
        game::Player* k = s.player(12);
        // d: the way side 1 attacks; its goal line lies at x = -d × 13465.
        const float d = static_cast<float>(k->st.attackDir);
        ASSERT_NE(d, 0.0f);
        // Everybody else far up the pitch, in the other half, standing.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            if (slot == 12)
                continue;
            game::Player* p = s.at(slot, d * (2000.0f + 400.0f * static_cast<float>(slot)),
                                   -3000.0f + 250.0f * static_cast<float>(slot));
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.speed = 0;
        }
        // The ball at rest on the goal line, 0.6 m wide of the box's side
        // line (the row before may have left it rolling).
        game::Ball* b = m->ball;
        b->placeAt(-d * 13408.0f, 5316.0f);
        b->touchKind = 0;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 12;
        // The keeper 8 m from it along the line, inside his box, facing it.
        s.at(12, -d * 13340.0f, 3302.0f);
        k->st.facing = k->st.moveDir = gameAngleOfVector(static_cast<std::int32_t>(-d * 68.0f), 2014);
        k->st.speed = 0;
        k->st.kickClock = 200.0f;
        k->st.waitX = static_cast<std::int16_t>(k->st.pos[0]);
        k->st.waitZ = static_cast<std::int16_t>(k->st.pos[2]);
        k->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        k->setAction(157, 0);
        // Coming out toward an opponent earlier set him the half second
        // that keeps that choice.
        k->keeper.holdFrames = static_cast<std::uint8_t>(game::gameFps() / 2);
        m->cursors->ballPlayerPair(1)[0] = 12;
        m->cursors->ballPlayerPair(0)[0] = 10;
        int playedAt = -1;
        std::string trail;
        const int frames = 5 * static_cast<int>(game::gameFps());
        for (int f = 0; f < frames && playedAt < 0; ++f) {
            // The computer's cursor stays on its side's ball player.
            if (r.computerCursorOnKeeper) {
                gameCursor& cur = m->cursors->cursor[1];
                cur.controller = 8;
                cur.side = 1;
                cur.held = 12;
            }
            s.match.frame();
            if (gameIsPlayerId(&ms->ballControllerId) || b->speed > 512)
                playedAt = f;
            if (f % 30 == 0) {
                trail += std::to_string(f) + ": keeper " + std::to_string(k->st.action) + "/" +
                         std::to_string(k->st.subState) + " mode " + std::to_string(k->keeper.situationMode) +
                         " d" + std::to_string(k->st.ballDist) + " pair " +
                         std::to_string(m->cursors->ballPlayerPair(1)[0]) + "; ";
            }
        }
        EXPECT_GE(playedAt, 0) << "somebody plays the still ball; " << trail;
        releaseCursors();
    }
}

}  // namespace
