// Whole matches, computer against computer: after a scripted stoppage the
// restart's taker takes it and open play resumes. A throw-in goes to the
// other side and is thrown within 5 s of the referee's permission; a goal
// kick and a corner go by the last toucher; a foul in the box gives a
// penalty that the computer decides once he has waited 3.75 s, struck
// within 7.5 s while the keeper waits on his line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"

namespace {

class RestartTakerMatch : public gametest::RestartMatch {
protected:
    void SetUp() override
    {
        gametest::RestartMatch::SetUp();
        padsOff = true;
    }

    // Runs to the referee's permission; the frame it came is kept.
    bool runToPermission()
    {
        const bool ok = runUntil([&] { return m->phase == 7 && m->subPhase == 16 && s->restart.state.kickAllowed != 0; }, 900);
        allowedAt = frames;
        return ok;
    }
    // The side attacking +x and the side defending it.
    std::uint32_t attacker() const { return m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13; }
    std::uint32_t defender() const { return attacker() == 2 ? 13 : 2; }
    int allowedAt = 0;
};

// Out over the touch line off an attacker: the defenders throw. The
// thrower throws within 5 s of the permission, at least at 0x3000, facing
// within 48 degrees of straight in, and play goes on.
TEST_F(RestartTakerMatch, ATouchLineOutGivesTheOtherSideAThrowIn)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    roll(2000.0f, 8500.0f, 0xC000, attacker());
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300));
    ASSERT_TRUE(runToPermission());
    EXPECT_EQ(s->restartType, kRestartThrowIn);
    game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->st.side, m->getPlayerRef(defender())->st.side) << "the other side throws";
    EXPECT_EQ(t->st.action, 44);
    // The throw: the ball leaves the hands once the thrower's motion has
    // reached its contact frame (he then walks back, sub-state 7).
    std::int32_t speed = 0;
    std::uint16_t facing = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (t->st.subState == 6)
                facing = t->st.facing;
            if (t->st.subState == 6 || t->st.subState == 7)
                speed = std::max(speed, m->ball->speed);
            return t->st.action != 44 || t->st.subState == 7;
        },
        300))
        << "thrown within 5 s";
    EXPECT_GE(speed, 0x3000) << "launched at 0x3000 or more";
    const std::uint16_t straightIn = t->angleToPoint(t->st.pos[0], 0.0f);
    EXPECT_LE(plAngleDiff(facing, straightIn), 8739);
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 600))
        << "thrower " << int(t->st.action) << "/" << t->st.subState << " phase " << int(m->phase) << "/"
        << int(m->subPhase) << " ball " << m->ball->speed;
    // The ball left the hands beyond the touch line: it is not called out
    // again as play goes on (a second of play, no new stoppage).
    const int resumedAt = frames;
    EXPECT_FALSE(runUntil([&] { return m->phase == 3; }, 60))
        << "called out again " << frames - resumedAt << " frames after the throw";
    match.end();
}

// Over the goal line: off an attacker a goal kick (45) for the defenders,
// played short or long, off a defender a corner (47) for the attackers,
// crossed or played short; both end in open play.
TEST_F(RestartTakerMatch, GoalLineOutsGiveAGoalKickOrACorner)
{
    struct Case {
        bool attackerLast;
        std::uint8_t type, action;
    } const cases[] = {{true, kRestartGoalKick, 45}, {false, kRestartCorner, 47}};
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    for (const Case& c : cases) {
        runUntil([] { return false; }, 30);
        // The roll moves a free ball: a goalkeeper who still has the last
        // restart's ball in his hands would keep it.
        ASSERT_TRUE(runUntil([&] { return m->ball->holdId == 0xFF && openPlay(); }, 900));
        roll(13300.0f, 3000.0f, 0, c.attackerLast ? attacker() : defender());
        ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300));
        ASSERT_TRUE(runToPermission());
        EXPECT_EQ(s->restartType, c.type);
        game::Player* t = taker();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->st.action, c.action);
        const std::uint32_t side = m->getPlayerRef(c.attackerLast ? defender() : attacker())->st.side;
        EXPECT_EQ(t->st.side, side);
        if (c.type == kRestartCorner) {
            const std::uint32_t keeper = t->st.slot < 12 ? 12 : 1;
            const std::uint8_t a = m->getPlayerRef(keeper)->st.action;
            EXPECT_TRUE(a == 163 || a == 157) << "the other keeper waits ready: " << int(a);
        }
        // How the taker played it: a goal kick short from the ground (45,
        // sub-state 2) or long through the set-piece kick (48); a corner
        // crossed (48 with the cross, kick 3) or played short (kick 1).
        bool shortKick = false, longKick = false, crossed = false, shortPass = false;
        const auto watch = [&] {
            if (t->st.action == 45 && t->st.subState == 2)
                shortKick = true;
            if (t->st.action == 48 && c.type == kRestartGoalKick)
                longKick = true;
            if (t->st.action == 48 && c.type == kRestartCorner && t->setPieceKick == 3)
                crossed = true;
            if (t->st.action == 48 && c.type == kRestartCorner && t->setPieceKick == 1)
                shortPass = true;
        };
        ASSERT_TRUE(runUntil([&] { watch(); return openPlay(); }, 900))
            << int(c.type) << " taker " << int(t->st.action) << "/" << t->st.subState << " phase " << int(m->phase) << "/"
            << int(m->subPhase) << " allowed " << int(s->restart.state.kickAllowed) << " wait " << s->restart.waitFrames
            << " control " << int(t->st.controlKind) << " owner " << t->isSyncOwner();
        EXPECT_LE(frames - allowedAt, 600) << int(c.type);
        if (c.type == kRestartGoalKick)
            EXPECT_TRUE(shortKick || longKick) << "the goal kick is played short or long";
        else
            EXPECT_TRUE(crossed || shortPass) << "the corner is crossed or played short";
    }
    match.end();
}

// A foul in the box: the taker in 54, the keeper waiting on his line in
// 49 until the kick is decided. The computer taker decides once he has
// waited ((3 x 60 / 2) x 5) / 2 = 225 frames since the permission, and the
// run-up and strike follow within 7.5 s of the permission; the keeper then steps or
// dives.
TEST_F(RestartTakerMatch, AFoulInTheBoxGivesAPenalty)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    foul(attacker() + 3, defender() + 3, 11500.0f, 1000.0f);
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300));
    ASSERT_TRUE(runToPermission());
    EXPECT_EQ(s->restartType, kRestartPenalty);
    game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->st.action, 54);
    game::Player* k = m->getPlayerRef(t->st.slot < 12 ? 12 : 1);
    EXPECT_EQ(k->st.action, 49);
    EXPECT_EQ(k->st.subState, 7);
    const float keeperX = k->st.pos[0];
    EXPECT_GE(std::fabs(keeperX), 12800.0f) << "on his line";
    bool keeperWaited = true;
    int decidedAt = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            if (m->ball->speed == 0 && t->st.subState == 1 && k->st.action != 49)
                keeperWaited = false;
            if (decidedAt < 0 && t->st.subState != 1)
                decidedAt = frames - allowedAt;
            return m->ball->speed != 0;
        },
        450))
        << "struck within 7.5 s";
    // The frame the permission comes in is the first he counts as waited.
    EXPECT_GE(decidedAt + 1, 225) << "the computer waits 3.75 s before he decides";
    EXPECT_TRUE(keeperWaited);
    EXPECT_EQ(static_cast<float>(t->st.attackDir) * std::cos(static_cast<float>(m->ball->dir) * 3.14159265f / 32768.0f) > 0.5f, true)
        << "toward the goal";
    // As the ball is struck the keeper leaves his wait: he steps, turns or
    // dives (the step 150, the dives 137 and 143, the rush 147).
    std::uint8_t reacted = 0;
    EXPECT_TRUE(runUntil(
        [&] {
            const std::uint8_t a = k->st.action;
            if (a == 137 || a == 143 || a == 147 || a == 150)
                reacted = a;
            return reacted != 0;
        },
        60))
        << "keeper " << int(k->st.action) << "/" << k->st.subState;
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    match.end();
}

// A corner whose kick never meets the ball: once the computer taker's kick
// motion has started, timed to the ball on the spot, the ball is moved 8 m
// along the goal line, where it lies still. His foot meets nothing, yet the
// match does not wait at the corner for good: within 3 s of the motion's
// start play goes on from where the ball lies, untouched by the kick.
TEST_F(RestartTakerMatch, ACornerKickThatMissesTheBallLetsPlayGoOn)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    ASSERT_TRUE(runUntil([&] { return m->ball->holdId == 0xFF && openPlay(); }, 900));
    roll(13300.0f, 3000.0f, 0, defender());
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300));
    ASSERT_TRUE(runToPermission());
    ASSERT_EQ(s->restartType, kRestartCorner);
    game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    // The computer crosses (48/16, then the kick motion in 17) or passes
    // along the ground (48/32, then a pass action). The ball is moved as
    // soon as either kick is under way.
    float movedX = 0.0f, movedZ = 0.0f;
    bool moved = false;
    ASSERT_TRUE(runUntil(
        [&] {
            const bool kicking = t->st.action == 48 && (t->st.subState == 17 || t->st.subState == 32);
            if (!kicking || m->ball->speed != 0)
                return false;
            const float z = m->ball->pos[2];
            movedX = m->ball->pos[0];
            movedZ = z - (z > 0.0f ? 2048.0f : -2048.0f);
            m->ball->placeAt(movedX, movedZ);
            moved = true;
            return true;
        },
        600))
        << "taker " << int(t->st.action) << "/" << t->st.subState;
    ASSERT_TRUE(moved);
    const int movedAt = frames;
    bool kicked = false;
    float resumedX = 0.0f, resumedZ = 0.0f;
    EXPECT_TRUE(runUntil(
        [&] {
            if (!openPlay() && m->ball->speed != 0)
                kicked = true;
            resumedX = m->ball->pos[0];
            resumedZ = m->ball->pos[2];
            return openPlay();
        },
        180))
        << "the match waits at the corner: taker " << int(t->st.action) << "/" << t->st.subState << " phase "
        << int(m->phase) << "/" << int(m->subPhase);
    EXPECT_FALSE(kicked) << "the ball 8 m away was kicked";
    EXPECT_LE(frames - movedAt, 180);
    // Play goes on from there (a player may already be at it).
    EXPECT_LT(std::hypot(resumedX - movedX, resumedZ - movedZ), 256.0f);
    EXPECT_NE(t->st.action, 48) << "he stays in his kick";
    match.end();
}

}  // namespace
