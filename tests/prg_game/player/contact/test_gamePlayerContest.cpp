// The contest questions of the kick and reception starters: striking the
// ball now, the way to a path point, winning a path point, the height
// motion, leaving a touch, the slow goalkeeper ahead, the clear shot lane
// and the first-time shot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// The tables below give times in 1/60 s. Passing them through gameScaleFrames turns them into the
// frame counts that the clocks and timers under test hold.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// Each test writes the player's state fields (distances, angles, clocks, speed) by hand and then
// asks one question, with no match step in between. The written values are therefore the inputs,
// and fields that describe the same thing have to agree with each other.
class Contest : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a match that did not start.
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        // With both directions at 0, the angles written by the tests read directly as offsets from
        // where he faces and moves.
        p->st.facing = p->st.moveDir = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
    }
    game::Player* p = nullptr;
};

TEST_F(Contest, MayStrikeByClockTouchStateAndWhoPlayedLast)
{
    game::Ball* b = s.ball();
    s.ballAt(2000.0f, 0.0f);
    game::Player* them = s.player(15);
    ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
    struct Case {
        const char* what;
        std::uint8_t possessor;  // slot, 0 none
        std::uint8_t lastToucher;
        std::uint16_t touch;
        std::int32_t speed;
        std::int32_t clock;  // in 1/60 s
        bool want;
    };
    // Three limits apply: 16 normally, 24 when the opponents played the ball last or the touch
    // state is 13, and 48 for a touch-4 ball faster than 20480. At clock 47 a speed of 20481 is
    // refused while 20480 passes, so the speed limit itself still counts as slow.
    const Case cases[] = {
        {"the holder himself once the clock allows", 5, 5, 0, 0, 16, true},
        {"the holder himself too early", 5, 5, 0, 0, 15, false},
        {"another holds the ball", 15, 15, 0, 0, 60, false},
        {"loose, his side played it last", 0, 5, 0, 0, 16, true},
        {"loose, they played it last: 24 first", 0, 15, 0, 0, 23, false},
        {"loose, they played it last at 24", 0, 15, 0, 0, 24, true},
        {"touch state 13 holds until 24", 0, 5, 13, 0, 23, false},
        {"a fast touch-4 ball of his side until 48", 0, 5, 4, 20481, 47, false},
        {"a touch-4 ball at 20480 is fine", 0, 5, 4, 20480, 47, true},
        {"a fast touch-4 ball at 48", 0, 5, 4, 20481, 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table names players by slot, but the controller field takes a playerId, hence the
        // lookup. Slot 0 becomes 0xFF, nobody. The toucher log below takes the slot as it is.
        ms->ballControllerId = c.possessor == 0 ? 0xFF : s.player(c.possessor)->st.playerId;
        ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = c.lastToucher;
        b->touchKind = c.touch;
        b->speed = c.speed;
        p->st.kickClock = static_cast<float>(F(c.clock));
        EXPECT_EQ(p->mayStrikeBall(), c.want);
    }
    (void)them;
}

TEST_F(Contest, TheWayToAPathPointInMode2LooksAtTheNearestOpponentOnly)
{
    game::Manager* m = s.match.manager;
    s.ballAt(2560.0f, 0.0f);
    // This has to match the ball placed 2560 away, which is 10 m at 256 units to the metre,
    // because it decides who stands nearer than the ball.
    p->st.ballDistSq = 2560 * 2560;
    p->st.ballAngle = 0;
    game::Player* mate = s.at(6, 768.0f, 0.0f);  // 3 m along his line to the ball
    // He is 5000 from the player (3000 and 4000 at right angles), farther than the ball at 2560,
    // so he blocks nothing until he is moved at the end.
    game::Player* opp = s.at(14, -3000.0f, 4000.0f);
    p->st.distSqTo[6] = 768.0f * 768.0f;
    p->st.angleTo[6] = 0;
    p->st.distSqTo[14] = 3000.0f * 3000.0f + 4000.0f * 4000.0f;
    p->st.angleTo[14] = 0x6000;
    p->st.nearBySide[1][0] = 14;
    for (int i = 1; i < 11; ++i)
        p->st.nearBySide[1][i] = static_cast<std::uint8_t>(14 + i);
    gameAiTeam* own = m->teamWork[0];
    ASSERT_NE(own, nullptr);
    // 255 marks an empty place, which leaves only 5 and 6 in the order.
    for (std::uint8_t& o : own->ballOrder)
        o = 255;
    own->ballOrder[0] = 5;
    own->ballOrder[1] = 6;

    EXPECT_TRUE(p->isWayToPathPointClear(0, 2)) << "the team-mate is not asked in mode 2";
    EXPECT_FALSE(p->isWayToPathPointClear(0, 0)) << "the team-mate stands in the way";
    struct Case {
        float dist;
        std::uint16_t angle;
        bool clear;
    };
    // A full turn is 65536, so the high byte counts 1/256 turns. The edge of the window still
    // blocks: at 768 away 0x0800 is 8/256 and blocks, 0x0900 is 9/256 and is clear. At 384, or 1.5
    // m, the edge moves to 16/256.
    const Case cases[] = {
        {768.0f, 0x0800, false},  // 3 m away: a window of 8/256
        {768.0f, 0x0900, true},
        {384.0f, 0x1000, false},  // within 2 m: a window of 16/256
        {384.0f, 0x1100, true},
        {2600.0f, 0x0000, true},  // beyond the ball
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " " << c.angle);
        // Only the stored distance and angle change here. The team-mate himself stays at (768, 0).
        p->st.distSqTo[6] = c.dist * c.dist;
        p->st.angleTo[6] = c.angle;
        EXPECT_EQ(p->isWayToPathPointClear(0, 0), c.clear);
    }
    // An opponent within 1 m of the ball's point blocks in every mode.
    opp->st.pos[0] = 2560.0f;
    // 255 is one unit inside the 1 m limit of 256. The team-mate was left beyond the ball by the
    // last case, so only the opponent can close the way.
    opp->st.pos[2] = 255.0f;
    EXPECT_FALSE(p->isWayToPathPointClear(0, 2));
    (void)mate;
}

TEST_F(Contest, WinningAPathPointAgainstTheNearestOpponent)
{
    s.ballAt(3000.0f, -3000.0f);
    game::Player* o = s.at(14, 3000.0f + 320.0f, -3000.0f);
    struct Case {
        const char* what;
        float oOff;  // his distance from the point, in x
        std::uint8_t oAction;
        float pOff;  // P's distance from the point
        bool want;
    };
    const Case cases[] = {
        {"nearer than the opponent", 320.0f, 7, 300.0f, true},
        {"as near as the opponent", 320.0f, 7, 320.0f, true},
        {"farther than the opponent", 320.0f, 7, 340.0f, false},
        {"a fallen opponent 321 away does not count", 321.0f, 16, 1000.0f, true},
        {"a fallen opponent 320 away still does", 320.0f, 16, 1000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o->st.pos[0] = 3000.0f + c.oOff;
        o->setAction(c.oAction, 0);
        p->st.pos[0] = 3000.0f - c.pOff;
        // Sharing the point's z makes pOff his whole distance from it.
        p->st.pos[2] = -3000.0f;
        EXPECT_EQ(p->winsPathPoint(0), c.want);
    }
    // The player with the ball always wins it.
    ms->ballControllerId = p->st.playerId;
    // The last case left him 1000 away with the opponent at 320, which was a loss, so holding the
    // ball is all that turns the answer.
    EXPECT_TRUE(p->winsPathPoint(0));
}

TEST_F(Contest, TheHeightMotionNearestTheBallAndTheFirstOnATie)
{
    game::Ball* b = s.ball();
    p->anime->f.mirror = 0;
    float h[3] = {};
    const std::uint16_t motions[3] = {923, 928, 926};
    for (int i = 0; i < 3; ++i) {
        p->motionContactPoint(motions[i], 0, p->st.facing, 0);
        // The contact point lands in a field shared by all calls, so it must be read before the
        // next motion overwrites it.
        h[i] = std::trunc(ms->gameMotionContactPoint[1]);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(motions[i]);
        b->pathY[4] = h[i];
        const std::uint16_t got = p->closestHeightMotion(4);
        // An earlier motion with the same height wins the tie.
        int first = i;
        for (int j = 0; j < i; ++j)
            if (h[j] == h[i]) {
                first = j;
                break;
            }
        EXPECT_EQ(got, motions[first]);
    }
    // Half way between the first two: a tie, which 923 wins.
    if (h[0] != h[1]) {
        b->pathY[4] = (h[0] + h[1]) / 2.0f;
        // The third motion may lie nearer to the midpoint than the first two. With heights of
        // -100, -200 and -160 the midpoint is -150, and the third, 10 away, beats the 50 of the
        // others, so 923 is expected only when that is not so.
        const bool thirdNearer = std::fabs(h[2] - b->pathY[4]) < std::fabs(h[0] - b->pathY[4]);
        if (!thirdNearer) {
            EXPECT_EQ(p->closestHeightMotion(4), 923);
        }
    }
}

TEST_F(Contest, LeavingATouchBySpeedOrATurnedBall)
{
    struct Case {
        std::int32_t speed;
        std::uint16_t ballAngle;
        bool want;
    };
    // Above 4864 the speed alone is enough; at or below it the ball must be more than 48/256 off.
    // 0xC000 is 192/256, which counts as 64/256 the other way round.
    const Case cases[] = {
        {4865, 0x0000, true},
        {4864, 0x3000, false},  // 48/256
        {4864, 0x3100, true},   // 49/256
        {0, 0xC000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        p->st.speed = c.speed;
        p->st.ballAngle = c.ballAngle;
        EXPECT_EQ(p->isLeavingTouch(), c.want);
    }
}

TEST_F(Contest, StepAsideForASlowGoalkeeperStraightAhead)
{
    game::Player* k = s.at(12, 256.0f, 0.0f);
    struct Case {
        const char* what;
        std::int32_t speed, keeperSpeed;
        std::uint16_t angle;
        float distSq;
        bool want;
    };
    // The limits sit between neighbouring rows: his speed from 3840 up, the keeper's below 2048,
    // the angle below 0x1800 and the squared distance up to 82944, which is 288 squared.
    const Case cases[] = {
        {"slow keeper ahead", 3840, 2047, 0x1700, 82944.0f, true},
        {"too slow to mind", 3839, 0, 0x0000, 65536.0f, false},
        {"the keeper moves", 3840, 2048, 0x0000, 65536.0f, false},
        {"off to the side", 3840, 0, 0x1800, 65536.0f, false},
        {"too far", 3840, 0, 0x0000, 82945.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A positive answer changes the action to 24, so each case starts again from 7; otherwise
        // the refused cases could not show that the action was left alone.
        p->setAction(7, 0);
        p->st.waitTimer = 0;
        p->st.speed = c.speed;
        k->st.speed = c.keeperSpeed;
        p->st.angleTo[12] = c.angle;
        p->st.distSqTo[12] = c.distSq;
        EXPECT_EQ(p->avoidKeeperAhead(), c.want);
        if (c.want) {
            EXPECT_EQ(p->st.action, 24);
            EXPECT_EQ(p->st.subState, 7);
            EXPECT_EQ(p->st.waitTimer, F(16));
        } else {
            EXPECT_EQ(p->st.action, 7);
        }
    }
}

TEST_F(Contest, AClearShotLaneAnswersItsDirectionAndKeepsTheAimZ)
{
    game::Player* o = s.at(14, 9000.0f, 6000.0f);
    s.ballAt(0.0f, -2000.0f);
    p = s.at(5, -200.0f, -2000.0f);
    p->st.attackDir = 1;
    p->st.controlKind = 0;
    // Straight along the pitch: direction 0, answered as 1.
    p->st.workWords[1] = 0;
    // An answer of 0 means no lane, so a clear lane in direction 0 has to come back as 1.
    EXPECT_EQ(p->clearShotAngle(13721, -2000), 1);
    EXPECT_EQ(static_cast<std::int32_t>(p->st.workWords[1]), -2000);
    // An opponent in the lane closes it.
    o->st.pos[0] = 6000.0f;
    // He now stands on the lane's own z, between the player and the aim at x 13721.
    o->st.pos[2] = -2000.0f;
    EXPECT_EQ(p->clearShotAngle(13721, -2000), 0);
}

TEST_F(Contest, AFirstTimeShotCloseToTheKeeperAndItsGates)
{
    game::Manager* m = s.match.manager;
    game::Ball* b = s.ball();
    ms->aiFrame.comLevelSetting = 3;
    p = s.at(5, 11000.0f, 0.0f);
    p->st.attackDir = 1;
    p->st.controlKind = 2;
    s.ballAt(11200.0f, 0.0f);
    // Heights are negative upwards. Filling the whole path gives the same height whichever frame
    // is looked at.
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -200.0f;  // not a low ball
    b->landingMarkerOn = 0;
    p->st.ballAngle = 0;
    p->st.ballDistSq = 200 * 200;
    p->st.ballDist = 200;
    // 700 is just inside 3 m, which is 768.
    p->st.distSqTo[12] = 700.0f * 700.0f;
    m->cursors->ballPlayerPair(0)[0] = 5;
    const auto ask = [&] {
        // The flag is set before every question, so the returned pair shows whether the call
        // cleared it: a granted shot leaves 0, a refused one leaves 1.
        p->st.kickFlag = 1;
        const bool r = p->hasShotChance();
        return std::make_pair(r, p->st.kickFlag);
    };
    EXPECT_EQ(ask(), std::make_pair(true, std::uint8_t{0})) << "within 3 m of the goalkeeper";
    p->st.controlKind = 0;
    EXPECT_EQ(ask(), std::make_pair(false, std::uint8_t{1})) << "a pad drives him";
    // Each gate is put back before the next one is tried, so that a refusal has a single cause.
    p->st.controlKind = 2;
    p->st.pos[0] = 9263.0f;
    EXPECT_FALSE(ask().first) << "too far from the goal";
    p->st.pos[0] = 11000.0f;
    ms->ballControllerId = s.player(15)->st.playerId;
    EXPECT_FALSE(ask().first) << "somebody holds the ball";
    ms->ballControllerId = 0xFF;
    p->st.ballAngle = 0x6000;  // 96/256 off the goal
    EXPECT_FALSE(ask().first);
}

}  // namespace
