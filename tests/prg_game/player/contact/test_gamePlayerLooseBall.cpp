// The loose-ball decision: its gates and the order in which it tries the
// goal-line clearance and the sliding save on the own goal line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

void plAiSetBehaviour(game::Player* player, std::uint8_t behaviour);

namespace {

class LooseBall : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        for (int side = 0; side < 2; ++side)
            s.match.manager->cursors->ballPlayerPair(side)[0] = s.match.manager->cursors->ballPlayerPair(side)[1] = 255;
        p = s.player(5);
        dir = static_cast<float>(p->st.attackDir);
    }

    void sense()
    {
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSense(s.player(n), 1);
    }

    game::Player* p = nullptr;
    float dir = 1.0f;
};

}  // namespace

TEST_F(LooseBall, TriesItsOptionsInTheFixedOrder)
{
    // A person's defender (no cursor question arises while the ball is
    // within 1 m of the line) stands 1 m in front of his own goal line
    // (x = -13200 x dir, z 100). The ball rolls along the line toward the
    // middle of the goal, 45 in front of it (x = -13420 x dir, z 400), and
    // its path is held there: 16 and 17 frames ahead it is 372 from him
    // (220 along x, 300 across), inside the posts, on the ground.
    //   Goal-line clearance: w = 45 <= 512, |z| 400 < 939, 372^2 <= 512^2.
    //   Sliding save: x x dir = -13420 <= -13401, |z| < 907, 372^2 lies
    //   between 288^2 and L^2 with L = (288 - 102) x 4 = 744 (the ball's
    //   direction, toward -z, is 143.7 degrees = 102/256 from his angle to
    //   the ball), he faces the ball, his keeper stands far down the line
    //   with a second direction prepared.
    // Both options fit: the clearance is tried first and starts action 10,
    // sub-state 16. Each row changes one thing.
    struct Row {
        const char* what;
        std::uint16_t touchKind;
        std::uint8_t lastToucher;   // slot in gameBallHolderSlot, 255 none
        std::uint16_t savedAction;  // 10: the player already clears
        float ballY0;               // predicted height now
        std::uint16_t keeperWordB;  // the keeper's second direction
        bool keeperInLine;          // on the line from the player to the ball
        std::int32_t want;
        std::uint8_t action;
        std::uint16_t subState;
    };
    const Row rows[] = {
        {"both fit: the clearance comes first", 0, 255, 255, -28.0f, 0x4000, false, 1, 10, 16},
        {"already clearing: the sliding save", 0, 255, 10, -28.0f, 0x4000, false, 1, 13, 0},
        {"already clearing, keeper without a prepared direction: nothing", 0, 255, 10, -28.0f, 0, false, 0, 1, 0},
        {"already clearing, keeper in the line to the ball: nothing", 0, 255, 10, -28.0f, 0x4000, true, 0, 1, 0},
        {"a team-mate touched it last: nothing", 0, 6, 255, -28.0f, 0x4000, false, 0, 1, 0},
        {"a team-mate touched it last, but it is loose (11): the clearance", 11, 6, 255, -28.0f, 0x4000, false, 1,
         10, 16},
        {"the ball 2.6 m up now: nothing before the line tests", 0, 255, 255, -660.0f, 0x4000, false, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        game::Player* k = s.player(1);
        if (row.keeperInLine)
            s.at(1, -13310.0f * dir, 250.0f);  // half-way to the ball
        else
            s.at(1, -13300.0f * dir, -3000.0f);
        plact::actionWordB(*k) = row.keeperWordB;
        s.at(5, -13200.0f * dir, 100.0f);
        s.ballAt(-13420.0f * dir, 400.0f);
        game::Ball* b = s.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->pathY[0] = row.ballY0;
        b->dir = 0x4000;  // toward -z
        b->touchKind = row.touchKind;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = row.lastToucher;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.savedAction = row.savedAction;
        p->st.controlKind = 0;
        p->st.kickClock = 60.0f;
        p->st.speed = 0;
        sense();
        p->st.facing = p->st.moveDir = p->st.ballAngle;
        EXPECT_EQ(p->decideLooseBall(p->st.ballAngle), row.want);
        EXPECT_EQ(p->st.action, row.action);
        EXPECT_EQ(p->st.subState, row.subState);
    }
}

TEST_F(LooseBall, TheStretchTrialLeavesNoMotionBehind)
{
    // An opponent (slot 16) shoots at the defender's goal from midfield
    // 28 m out (action 4, sub-state 0: his aim is his angle to that goal),
    // the ball at his feet; he is his side's lead. His strike is read as
    // coming: shot motion 238 (contact frame C = 20) at frame 12 lies in
    // its window C + 1 - 14 = 7 .. C + 4 = 24, and the defender's keeper
    // stands off to the side, a quarter turn from the shooter's line to
    // goal (a keeper in that line would not read a shot from beyond 20 m).
    // The defender (a person's, not a lead player) runs at
    // 3000 up the pitch, away from his goal, 1.5 m behind the shooter, the
    // ball 400 away straight toward his goal: he is behind the shot (his
    // angle to the ball is the aim), so the decision works out where the
    // stretch (883) would meet the ball and then refuses it, as the
    // stretch lies 128/256 off his facing (64 or more refuses). The trial
    // is worked out without starting the motion: his motion channel still
    // plays what it played.
    game::Player* o = s.player(16);
    s.match.manager->cursors->ballPlayerPair(1)[0] = 16;  // the opposing lead
    s.at(5, -6200.0f * dir, 0.0f);
    s.at(16, -6500.0f * dir, 0.0f);
    s.ballAt(-6600.0f * dir, 0.0f);
    game::Ball* b = s.ball();
    b->pos[1] = -28.0f;
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -28.0f;
    b->dir = dir > 0.0f ? 0x8000 : 0;  // toward the defender's goal
    b->touchKind = 0;
    ms->ballControllerId = ms->ballHolderId = o->st.playerId;
    ms->gameToucherLog[0] = o->st.slot;
    s.at(1, -6500.0f * dir, 6000.0f);
    o->anime->startMotionAt(238, 12.0f, false, 0.0f, 0);
    o->setAction(4, 0);
    o->st.facing = o->st.moveDir = b->dir;
    p->anime->startMotionAt(447, 3.0f, false, 0.0f, 0);
    p->setAction(1, 0);
    p->st.controlKind = 0;
    p->st.kickClock = 60.0f;
    p->st.speed = 3000;
    p->st.facing = p->st.moveDir = p->st.baseFacing;
    sense();
    float* cp = ms->gameMotionContactPoint;
    cp[0] = cp[1] = cp[2] = 99999.0f;
    EXPECT_EQ(p->decideLooseBall(p->st.ballAngle), 0);
    EXPECT_NE(cp[0], 99999.0f) << "the stretch's contact point was worked out";
    EXPECT_EQ(p->anime->f.motionId, 447);
    EXPECT_EQ(p->st.action, 1);
}

TEST_F(LooseBall, AKickerFacingHimIsBlockedFirst)
{
    // In the opponents' half the defender (first of his side's order by
    // distance to the ball) faces an opponent (first of his side's order)
    // who stands 600 nearer the centre line, faces him, and winds up the
    // shot motion 237 with the ball at his feet: the decision's first try,
    // the block at the kicker, starts the block action (12). With the
    // opponent turned away (not facing him) nothing is tried against the
    // kick and no block starts.
    gameAiTeam* own = gameAiTeamOf(0);
    gameAiTeam* other = gameAiTeamOf(1);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    game::Player* o = s.player(16);
    for (bool facing : {true, false}) {
        SCOPED_TRACE(facing ? "facing him" : "turned away");
        std::fill(std::begin(own->ballOrder), std::end(own->ballOrder), std::uint8_t{255});
        std::fill(std::begin(other->ballOrder), std::end(other->ballOrder), std::uint8_t{255});
        own->ballOrder[0] = 5;
        other->ballOrder[0] = 16;
        s.at(5, 1500.0f * dir, 0.0f);
        s.at(16, 900.0f * dir, 0.0f);
        s.ballAt(960.0f * dir, 0.0f);
        game::Ball* b = s.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->touchKind = 0;
        ms->ballControllerId = ms->ballHolderId = o->st.playerId;
        ms->gameToucherLog[0] = o->st.slot;
        o->anime->startMotionAt(237, 0.0f, false, 0.0f, 0);
        o->setAction(4, 0);
        const std::uint16_t toP = dir > 0.0f ? 0 : 0x8000;
        o->st.facing = o->st.moveDir = facing ? toP : static_cast<std::uint16_t>(toP + 0x8000);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.controlKind = 0;
        p->st.kickClock = 60.0f;
        p->st.speed = 0;
        p->st.facing = p->st.moveDir = static_cast<std::uint16_t>(toP + 0x8000);
        sense();
        const std::int32_t r = p->decideLooseBall(p->st.ballAngle);
        if (facing) {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(p->st.action, 12);
        } else {
            EXPECT_NE(p->st.action, 12);
        }
    }
}

TEST_F(LooseBall, TheBlockAtTheKickerWaitsForTheStrikeWindow)
{
    // The geometry of the test above (the opponent, side 1, faces the
    // defender from 600 nearer the centre line), with the kicker at a given
    // frame of his shot motion. His strike is read as coming from 14 frames
    // before the motion's contact frame C, one frame later for side 1, to
    // C + 4; a kick or strike motion (class 5 or 6) is no longer blocked
    // from C + 4 on. So the block starts for frames C - 13 .. C + 3:
    //   238 (a listed shot motion, class 5, C = 20): frames 7 .. 23;
    //   235 (any other kick motion, class 6, C = 22): frames 9 .. 25.
    // Started at the wind-up instead, the block's motion would be over
    // before the ball left the foot.
    struct Row {
        std::int32_t motion;
        float frame;
        bool blocks;
    };
    const Row rows[] = {
        {238, 6.0f, false}, {238, 7.0f, true}, {238, 23.0f, true}, {238, 24.0f, false},
        {235, 8.0f, false}, {235, 9.0f, true}, {235, 25.0f, true}, {235, 26.0f, false},
    };
    gameAiTeam* own = gameAiTeamOf(0);
    gameAiTeam* other = gameAiTeamOf(1);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    game::Player* o = s.player(16);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << row.motion << " frame " << row.frame);
        std::fill(std::begin(own->ballOrder), std::end(own->ballOrder), std::uint8_t{255});
        std::fill(std::begin(other->ballOrder), std::end(other->ballOrder), std::uint8_t{255});
        own->ballOrder[0] = 5;
        other->ballOrder[0] = 16;
        s.at(5, 1500.0f * dir, 0.0f);
        s.at(16, 900.0f * dir, 0.0f);
        s.ballAt(960.0f * dir, 0.0f);
        game::Ball* b = s.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->touchKind = 0;
        ms->ballControllerId = ms->ballHolderId = o->st.playerId;
        ms->gameToucherLog[0] = o->st.slot;
        o->anime->startMotionAt(row.motion, row.frame, false, 0.0f, 0);
        o->setAction(4, 0);
        const std::uint16_t toP = dir > 0.0f ? 0 : 0x8000;
        o->st.facing = o->st.moveDir = toP;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.controlKind = 0;
        p->st.kickClock = 60.0f;
        p->st.speed = 0;
        p->st.facing = p->st.moveDir = static_cast<std::uint16_t>(toP + 0x8000);
        sense();
        ASSERT_EQ(plMotionFrame(o->anime), static_cast<std::int32_t>(row.frame));
        EXPECT_EQ(p->tryBlockKicker(), row.blocks);
        EXPECT_EQ(p->st.action == 12, row.blocks);
    }
}
