// A still ball lying loose in the goalkeeper's own box a step or two from
// him, with nobody else near: he goes to it and takes it in his hands, also
// where it lies just inside the box's front line.
// Slot 1 defends the goal at x = -13465 and faces the pitch (+x); his box
// ends at x = -9264 and |z| = 5160. The opposing lead player stands 27 m off,
// or just beyond the ball, watching the keeper as he is told to stand off.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

struct StillBall {
    const char* name;
    float ballX, ballZ;      // where the ball lies
    float keeperX, keeperZ;  // where the keeper stands, facing +x
    bool his;                // it is still his possession
    bool hisTouch = false;   // his own touch stopped the shot and left it there
    float opponentBeyond = 0.0f;  // the opposing lead stands this far beyond the ball (0: 27 m off)
    int ballDir = -1;             // the run it came to rest on (-1: toward him, or the opponent's)
    float sinceKick = 0.0f;       // frames since the last kick, as his clock counts them (0: as set up)
};

class KeeperGatherStill : public anmtest::CatalogueArchives, public ::testing::WithParamInterface<StillBall> {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        // The match's update reaches each player once a frame, as in a game.
        m.match.screen->passUpdateDown = false;
        // Both sides are the computer's, as in a match between two computer
        // sides: no person's cursor holds the keeper.
        for (gameCursor& c : m.match.manager->cursors->cursor)
            if (c.controller < 8)
                c.controller = 8;
        s = game::gameMatch();
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->st.attackDir, 1);
    }
    void place(const StillBall& c)
    {
        m.at(1, c.keeperX, c.keeperZ);
        k->st.facing = k->st.moveDir = 0;
        k->st.speed = 0;
        // His home point is where he stands, as when he takes up his guard.
        k->st.waitX = static_cast<std::int16_t>(c.keeperX);
        k->st.waitZ = static_cast<std::int16_t>(c.keeperZ);
        game::Player* o = m.at(20, -6000.0f, 1000.0f);
        if (c.opponentBeyond != 0.0f) {
            // His challenge missed and he stands by the ball, facing it.
            m.at(20, c.ballX + c.opponentBeyond, c.ballZ);
            o->st.facing = o->st.moveDir = 0x8000;
            o->st.speed = 0;
        }
        m.ballAt(c.ballX, c.ballZ);
        game::Ball* b = m.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->vspeed = 0.0f;
        b->state = 0;
        // It came to rest on a run toward the keeper, or, when the opponent's
        // challenge missed it, on a short run toward that opponent.
        b->dir = c.opponentBeyond != 0.0f ? 0 : 0x8000;
        if (c.ballDir >= 0)
            b->dir = static_cast<std::uint16_t>(c.ballDir);
        b->keeperState = 0;
        for (int i = 0; i < 10; ++i) {
            b->toucherLog[i] = 255;
            b->touchKindLog[i] = 0;
        }
        // An opponent's shot came to him. Either it ran loose off that shot
        // (touch state 11, nobody's), or he stopped it at his feet and it
        // rolled a little way off (touch state 5, still his possession).
        b->toucherLog[0] = 20;
        b->touchKindLog[0] = 3;
        s->gameToucherLog[0] = 20;
        if (c.hisTouch) {
            // Then his own touch, which took the pace off it.
            b->toucherLog[1] = 20;
            b->touchKindLog[1] = 3;
            b->toucherLog[0] = 1;
            b->touchKindLog[0] = 0;
            s->gameToucherLog[1] = 20;
            s->gameToucherLog[0] = 1;
        }
        b->touchKind = c.his ? 5 : 11;
        s->ballHolderId = 0xFF;
        s->ballControllerId = c.his ? k->st.playerId : 0xFF;
        plAiSenseAll();
        k->setAction(130, 0);
        if (c.sinceKick > 0.0f)
            k->st.kickClock = c.sinceKick;
        // He is his side's lead ball player.
        if (c.opponentBeyond != 0.0f)
            m.match.manager->cursors->ballPlayerPair(1)[0] = 20;
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* k = nullptr;
};

// He may take it in his hands where it lies (inside his box, last touched by
// an opponent): he has it in hand within two seconds, inside his box. Deep in
// the box one catch does it in half a second.
TEST_P(KeeperGatherStill, TakesItInHand)
{
    const StillBall& c = GetParam();
    place(c);
    ASSERT_TRUE(k->mayHandleBall(1));
    int held = -1;
    for (int frame = 0; frame < 120 && held < 0; ++frame) {
        m.match.frame();
        if (m.ball()->state == 3 && m.ball()->holdId == k->st.playerId && s->ballHolderId == k->st.playerId)
            held = frame;
    }
    ASSERT_GE(held, 0) << "the ball is in his hands within 2 s";
    EXPECT_LE(k->st.pos[0], -9264.0f) << "taken standing inside his box";
    // Held near the line, it is brought back into the box with him.
    for (int frame = 0; frame < 30; ++frame)
        m.match.frame();
    ASSERT_EQ(m.ball()->state, 3);
    ASSERT_EQ(m.ball()->holdId, k->st.playerId);
    EXPECT_LE(m.ball()->pos[0], -9264.0f) << "held inside his box";
}

// 36 units inside the box's front line the ball lies in the margin his
// catches keep to that line (a quarter metre for the ball, half a metre for
// his run); deep in the box it lies well inside. A ball that is still his
// possession also must not pull him back from it as one held in his hands
// is pulled back into the box. One lying still on his goal line wide of the
// post (its centre 16 behind the line, so not wholly over it) is in play: it
// is not going out as a ball passing behind the line beyond the post is.
// After his own touch the ball is his to take in hand also when it has run
// on beyond his reach: his guard stands still that near it.
INSTANTIATE_TEST_SUITE_P(
    StillBalls, KeeperGatherStill,
    ::testing::Values(StillBall{"FrontLine70Ahead", -9300.0f, 0.0f, -9370.0f, 0.0f, false},
                      StillBall{"FrontLine120Ahead", -9300.0f, 0.0f, -9420.0f, 0.0f, false},
                      StillBall{"FrontLine70AheadHis", -9300.0f, 0.0f, -9370.0f, 0.0f, true},
                      StillBall{"FrontLine120AheadHis", -9300.0f, 0.0f, -9420.0f, 0.0f, true},
                      StillBall{"FrontLineBesideHimHis", -9311.0f, 584.0f, -9324.0f, 516.0f, true},
                      StillBall{"SideLine70Ahead", -11000.0f, 5100.0f, -11070.0f, 5100.0f, false},
                      StillBall{"SideLine120AheadHis", -11000.0f, -5100.0f, -11120.0f, -5100.0f, true},
                      StillBall{"Deep70Ahead", -12730.0f, 0.0f, -12800.0f, 0.0f, false},
                      StillBall{"Deep120AheadHis", -12680.0f, 0.0f, -12800.0f, 0.0f, true},
                      StillBall{"GoalLineWideOfThePost", -13481.0f, 4850.0f, -13400.0f, 4750.0f, false},
                      // He stopped it with a touch and it ran on 1.1 m,
                      // straight ahead of him or a little to one side: still
                      // his, and no one else will play it.
                      StillBall{"Deep280AheadAfterHisTouch", -12120.0f, 0.0f, -12400.0f, 0.0f, true, true},
                      StillBall{"Deep300AheadAfterHisTouch", -12110.0f, 60.0f, -12400.0f, -20.0f, true, true},
                      // The opponent's challenge missed it and he stands
                      // 1.2 m beyond it: the keeper, the nearer, orders him
                      // off each second, so the ball is the keeper's to take.
                      StillBall{"Deep70AheadOpponentStandingOff", -12730.0f, 0.0f, -12800.0f, 0.0f, false, false, 300.0f},
                      StillBall{"Deep5BesideOpponentStandingOff", -12598.0f, 653.0f, -12603.0f, 655.0f, false, false, 300.0f},
                      // It ran across to him from one side and stopped 0.4 m
                      // square to that side, a quarter turn off his facing,
                      // well after the last kick: his standing catches reach
                      // ahead of him, so he turns to it before he takes it.
                      StillBall{"Beside96SquareToHisLeft", -10367.0f, 944.0f, -10373.0f, 1040.0f, false, false, 0.0f, 0xBA00, 100.0f},
                      StillBall{"Beside96SquareToHisRight", -10367.0f, 1136.0f, -10373.0f, 1040.0f, false, false, 0.0f, 0x4600, 100.0f}),
    [](const ::testing::TestParamInfo<StillBall>& i) { return std::string(i.param.name); });

}  // namespace
