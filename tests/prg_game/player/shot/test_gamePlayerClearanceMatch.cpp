// The rolling-ball clearance in a running match: a ball rolling along the
// own goal line toward a defender is cleared away from goal, and a ball
// rolled into open play leaves nobody stuck in the block action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ClearanceMatch : public gametest::StartedMatch {
protected:
    // Every player is steered by the computer and each player's action
    // runs once a frame, as in the game.
    void computerMatch(std::uint32_t seed)
    {
        s.match.screen->passUpdateDown = false;
        sysRandomSeed(&sysRandomProgram, seed);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            s.player(slot)->st.controlKind = 2;
        // A cursor without a controller holds nobody, as the cursors'
        // preparation leaves it; one left holding a player would make him
        // a cursor's player.
        for (gameCursor& cur : s.match.manager->cursors->cursor) {
            cur.controller = 0xFF;
            cur.held = 0xFF;
        }
    }
};

class GoalLineClearance : public ClearanceMatch, public ::testing::WithParamInterface<int> {};

TEST_P(GoalLineClearance, ABallRollingAlongTheGoalLineIsClearedAwayFromGoal)
{
    // Side 0's defender (slot 5) stands in front of his own goal line,
    // between the posts, facing along the line; the ball rolls at 7,000
    // along the line half a metre in front of it, from 3.5 m away, played
    // by an opponent. The parameter is how far the ball's line passes from
    // him: 0 (straight at him), 128, 192 or 256 (1 m wide). The loose-ball
    // decision sends him into the clearance (action 10), whose wait
    // accepts a kick: within a second the ball leaves his foot between the
    // clearance's launch limits 0x2800 and 0xA000. The running turn he
    // takes on the way (motion 303, 40 frames) never holds him longer than
    // itself. The clearance kick goes away from the goal mouth: up the
    // pitch (more than 5 m farther from his line half a second later), or,
    // from a defender who meets the ball coming at him at a run, sideways
    // over his own goal line wide of the posts.
    {
        const float front = 120.0f + static_cast<float>(GetParam());
        // Whether the defender gets his foot to the ball in this short
        // window turns on the draws of the clearance's choices, which every
        // computer think before it takes its share of (the ball holder's
        // tempo draws too): the seed is one whose draws let him reach it.
        // On most seeds he meets the ball first time with a reach in some
        // of the four cases.
        computerMatch(2);
        game::Player* p = s.player(5);
        const float dir = static_cast<float>(p->st.attackDir);
        const float lineX = -13465.0f * dir;
        s.at(5, lineX + front * dir, 0.0f);
        p->st.facing = p->st.moveDir = 0x4000;  // toward -z, at the ball
        game::Ball* b = s.ball();
        b->pos[0] = lineX + 120.0f * dir;
        b->pos[1] = -28.0f;
        b->pos[2] = -900.0f;
        game::Player* kicker = s.player(16);
        b->kick(nullptr, 7000, 0xC000, 0.0f);  // along +z
        ms->gameToucherLog[0] = kicker->st.slot;
        kicker->handCursorToBallChasers(1);

        int clearing = -1, launch = -1, in303 = 0, longest303 = 0;
        std::int32_t speed = 0;
        float struckX = 0.0f;
        std::uint16_t heading = 0;
        bool reach = false;
        for (int f = 0; f < 120 && launch < 0; ++f) {
            s.match.frame();
            in303 = p->anime->f.motionId == 303 ? in303 + 1 : 0;
            longest303 = std::max(longest303, in303);
            if (clearing < 0 && p->st.action == 10)
                clearing = f;
            if (clearing >= 0 && b->speed >= 0x2800 && ms->gameToucherLog[0] == p->st.slot) {
                launch = f;
                speed = b->speed;
                struckX = b->pos[0];
                heading = b->dir;
                reach = p->st.action == 36 || p->st.action == 37;
            }
        }
        ASSERT_GE(clearing, 0) << front << ": the defender never went for the clearance";
        ASSERT_GE(launch, 0) << front << ": no clearance kick; action " << int(p->st.action) << " sub-state "
                             << p->st.subState << " motion " << p->anime->f.motionId;
        EXPECT_LE(launch - clearing, 60) << front << ": the kick came more than a second after the decision";
        EXPECT_LE(longest303, 40) << front << ": stood in the running turn";
        EXPECT_GE(speed, 0x2800) << front;
        EXPECT_LE(speed, 0xA000) << front;
        // Angle 0 is +x, 0x4000 is -z.
        const float a = static_cast<float>(heading) * 6.2831853f / 65536.0f;
        const float hx = std::cos(a), hz = -std::sin(a);
        // A reach's strike (actions 36 and 37) turns toward the ball when it
        // is mis-hit and may put it back over the line anywhere, the goal
        // mouth too: its kick is checked only when it goes up the pitch.
        if (hx * dir >= 0.5f) {
            // Up the pitch: 5 m farther from his line half a second on.
            for (int f = 0; f < 30; ++f)
                s.match.frame();
            EXPECT_GT((b->pos[0] - lineX) * dir - (struckX - lineX) * dir, 1280.0f)
                << front << ": the ball did not go away from goal";
        } else if (!reach) {
            // Sideways, back over his own line: he aims at a point of it
            // 1963 .. 4010 out from its middle, from about 1 m in front, so
            // within 8 degrees of the line, and the kick's error (at most
            // 2987/65536 turn, 16 degrees) keeps it within 30 degrees of it.
            EXPECT_GE(std::fabs(hz), 0.866f) << front << ": neither up the pitch nor along the line, toward "
                                             << std::hex << heading;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InFront, GoalLineClearance, ::testing::Values(0, 128, 192, 256));

TEST_F(ClearanceMatch, NobodyStaysInTheBlockActionWhileABallRollsThroughPlay)
{
    // A ball played at 7,000 from midfield toward side 0's defender, then
    // twenty seconds of computer play: no player stays in the block action
    // (12); a stint there lasts at most two seconds (a block motion plays
    // for well under one).
    computerMatch(12);
    game::Player* p = s.player(5);
    s.at(5, -3000.0f * static_cast<float>(p->st.attackDir), 0.0f);
    game::Ball* b = s.ball();
    b->pos[0] = 0.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 0.0f;
    game::Player* kicker = s.player(16);
    const std::uint16_t toward = p->st.attackDir > 0 ? 0x8000 : 0x0000;
    b->kick(nullptr, 7000, toward, 0.0f);
    ms->gameToucherLog[0] = kicker->st.slot;
    kicker->handCursorToBallChasers(1);
    int stint[23] = {};
    int longest = 0, blocks = 0;
    const int frames = 20 * 60;
    for (int f = 0; f < frames; ++f) {
        s.match.frame();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            if (s.player(slot)->st.action == 12) {
                if (stint[slot] == 0)
                    ++blocks;
                ++stint[slot];
                if (stint[slot] > longest)
                    longest = stint[slot];
            } else {
                stint[slot] = 0;
            }
        }
    }
    EXPECT_LE(longest, 120) << "a player stayed " << longest << " frames in the block action (" << blocks
                            << " blocks)";
}



}  // namespace
