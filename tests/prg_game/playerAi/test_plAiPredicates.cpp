// The situation questions: penalty-area edges, the touch-history walks,
// the ball point's precedence and zones, the cone counts' strict widths,
// and the play-state questions.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

using namespace aidec;

namespace {

class AiPredicates : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        d = &ms->aiDecision;
        d->resetForMatch();
        clearPitch();
        senseAll();
    }
    // History entries oldest first.
    void history(std::initializer_list<std::pair<std::int32_t, std::uint8_t>> entries)
    {
        for (auto [kind, slot] : entries) {
            for (int i = 19; i > 0; --i)
                d->history[i] = d->history[i - 1];
            d->history[0].clear();
            d->history[0].setKind(kind);
            d->history[0].setSlot(slot);
            d->history[0].setS32(20, plShared().frameCounter);
        }
    }
    gameAiDecision* d = nullptr;
};

}  // namespace

TEST_F(AiPredicates, PenaltyAreaEdges)
{
    struct Case {
        float x, z;
        bool atEnd0, attacked, own;
        std::int32_t side;
    } cases[] = {
        {9265.0f, 5160.0f, true, false, false, 0},  // the side line counts for the end test only
        {9265.0f, 5159.0f, true, true, false, 1},   {9264.0f, 0.0f, false, false, false, 0},
        {-9265.0f, -5159.0f, false, false, true, -1}, {-9265.0f, 5161.0f, false, false, false, 0},
    };
    game::Player* q = p(5);  // side 0 attacks +x
    for (const Case& c : cases) {
        at(5, c.x, c.z);
        EXPECT_EQ(game::plAiInPenaltyAreaAt(q, 0), c.atEnd0) << c.x << " " << c.z;
        EXPECT_EQ(plAiInAttackedPenaltyArea(q), c.attacked) << c.x << " " << c.z;
        EXPECT_EQ(plAiInOwnPenaltyArea(q), c.own) << c.x << " " << c.z;
        EXPECT_EQ(gameAiPenaltyAreaSide(c.x, c.z), c.side) << c.x << " " << c.z;
    }
    at(5, -9265.0f, 5160.0f);
    EXPECT_TRUE(game::plAiInPenaltyAreaAt(q, 1));
    // Side 1 attacks -x: its attacked area is side 0's own.
    at(16, -9300.0f, 0.0f);
    EXPECT_TRUE(plAiInAttackedPenaltyArea(p(16)));
    EXPECT_EQ(gameAiCountInPenaltyArea(1, 1), 1);
    EXPECT_EQ(gameAiCountInPenaltyArea(1, 0), 0);
}

TEST_F(AiPredicates, TouchHistoryWalks)
{
    history({{kPass, 7}, {kOnBall, 5}, {kOnBall, 5}, {kTouch, 5}});
    EXPECT_EQ(plAiConsecutiveTouches(p(5)), 3);
    EXPECT_EQ(plAiConsecutiveTouches(p(7)), 0);
    EXPECT_EQ(gameAiCountHistoryKind(kOnBall, 0), 2);
    history({{kKeeper, 1}, {kKeeper, 255}});
    d->history[1].setP8(kKeeperSub, 2);
    EXPECT_EQ(gameAiCountHistoryKind(kKeeper, 0), 1) << "a placed ball is nobody's";
    EXPECT_EQ(gameAiCountHistoryKind(kKeeper, 2), 1);
    EXPECT_EQ(gameAiCountHistoryKind(kKeeper, 3), 0);
    // Kick search stops at the first empty entry.
    d->resetForMatch();
    history({{kPass, 5}, {kPass, 6}});
    d->history[1].setP8(kPassType, 6);
    EXPECT_EQ(gameAiFindHistoryKick(0), 1);
    EXPECT_EQ(gameAiFindHistoryKick(1), 255);
    d->clearAll();
    EXPECT_EQ(gameAiFindHistoryKick(0), 255);
    // The player just lost the ball: newest touch by the other side, the one
    // before his, of a giving-away kind.
    history({{kOnBall, 5}, {kTouch, 16}});
    EXPECT_TRUE(plAiJustLostBall(p(5)));
    EXPECT_FALSE(plAiJustLostBall(p(6)));
    history({{kShot, 5}, {kTouch, 16}});
    EXPECT_FALSE(plAiJustLostBall(p(5))) << "a shot is no loss";
}

TEST_F(AiPredicates, AssistProviderAndTouchTurns)
{
    // 7 passes to 9, who dribbles and shoots.
    history({{kPass, 7}, {kOnBall, 9}, {kTouch, 9}, {kShot, 9}});
    EXPECT_EQ(gameAiAssistProvider(9), 7);
    history({{kOnBall, 9}});
    EXPECT_EQ(gameAiAssistProvider(9), 255) << "the scorer's last touch was no shot";
    d->resetForMatch();
    history({{kPass, 18}, {kShot, 9}});
    EXPECT_EQ(gameAiAssistProvider(9), 255) << "an opponent's pass is no assist";
    // Kept facings of the on-ball touches: forward, back, forward: two
    // turns; in between values keep the mark.
    d->resetForMatch();
    history({{kOnBall, 5}, {kOnBall, 5}, {kOnBall, 5}, {kOnBall, 5}});
    const std::uint16_t facings[4] = {0x0000, 0x7000, 0x4000, 0x1000};  // oldest first
    for (int i = 0; i < 4; ++i)
        d->history[3 - i].setP16(kHeldFacing, facings[i]);
    EXPECT_EQ(plAiCountTouchTurns(p(5)), 2);
    EXPECT_EQ(plAiCountTouchTurns(p(6)), 0);
}

TEST_F(AiPredicates, BallPointPrecedenceAndZones)
{
    game::Ball* b = s.ball();
    ms->restartKind = 0;
    // The path at step 10 when nothing else applies.
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathX[i] = 5000.0f;
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(p(5), &x, &z);
    EXPECT_FLOAT_EQ(x, 5000.0f);
    // The kick's destination wins over the path.
    ms->ballLandingPoint[0] = 7000;
    ms->ballLandingPoint[1] = 100;
    plAiBallPoint(p(5), &x, &z);
    EXPECT_FLOAT_EQ(x, 7000.0f);
    // The ball in hand wins over both: the held spot, 1536 nearer the own
    // goal for the defending side.
    b->touchKind = 1;
    ms->aiFrame.heldBallSpot[0] = 4000;
    ms->aiFrame.heldBallSpot[1] = 0;
    ms->gameSideLostBall[0] = 0;
    ms->gameSideLostBall[1] = 1;
    plAiBallPoint(p(5), &x, &z);
    EXPECT_FLOAT_EQ(x, 4000.0f);
    plAiBallPoint(p(16), &x, &z);
    EXPECT_FLOAT_EQ(x, 4000.0f + 1536.0f) << "side 1 defends toward +x";
    // A restart at a spot wins over everything: a goal kick from the -x end
    // is taken at the corner of its goal area (12217, 2088).
    ms->restartKind = 6;
    ms->stoppageSpot[0] = -3000.0f;
    ms->stoppageSpot[2] = 500.0f;
    plAiBallPoint(p(5), &x, &z);
    EXPECT_FLOAT_EQ(x, -12217.0f);
    EXPECT_FLOAT_EQ(z, 2088.0f);
    ms->restartKind = 0;
    b->touchKind = 0;
    ms->ballLandingPoint[0] = 0x7FFF;
    // Zone bands on the point, strict: 8752, 6016, 3008 for each side.
    struct Case {
        float px;
        bool deep0, mid0, zone0, ownDeep1, ownMid1;
    } cases[] = {
        {8753.0f, true, true, true, true, true}, {8752.0f, false, true, true, false, true},
        {6016.0f, false, false, true, false, false}, {3008.0f, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathX[i] = c.px;
        EXPECT_EQ(plAiBallInAttackDeep(p(5)), c.deep0) << c.px;
        EXPECT_EQ(plAiBallInAttackMid(p(5)), c.mid0) << c.px;
        EXPECT_EQ(gameAiBallInAttackZone(p(5)), c.zone0) << c.px;
        EXPECT_EQ(plAiBallInOwnDeep(p(16)), c.ownDeep1) << c.px;
        EXPECT_EQ(plAiBallInOwnMid(p(16)), c.ownMid1) << c.px;
    }
}

TEST_F(AiPredicates, ConeCountsUseStrictWidthsAndTheNearBands)
{
    game::Player* q = p(5);
    // Perception values set directly: opponent 14 at angle and distance.
    struct Case {
        std::uint16_t angle;
        float distSq;
        std::uint8_t code;
        float range;
        std::uint32_t count;
    } cases[] = {
        {0x1000 + 1280 - 1, 1000000.0f, 1, 1e9f, 1},
        {0x1000 + 1280, 1000000.0f, 1, 1e9f, 0},     // exactly w + e: outside
        {0x1000 + 768 - 1, 1048576.0f, 1, 1e9f, 1},  // 1048576 gets 768, not 1280
        {0x1000 + 768, 1048576.0f, 1, 1e9f, 0},
        {0x1000 + 767, 4194304.0f, 1, 1e9f, 0},      // beyond: no extra width
        {0x0FFF, 4194304.0f, 0, 1e9f, 1},            // code 0 counts opponents
        {0x0000, 100.0f, 2, 1e9f, 0},                // code 2: own side only (6 beyond the range)
        {0x0000, 100.0f, 1, 0.0f, 0},                // range 0 counts nobody
        {0x0000, 100.0f, 1, 100.0f, 0},              // strictly below the range
    };
    for (const Case& c : cases) {
        senseAll();
        // Everybody else well out of the cone.
        for (std::uint32_t k = 1; k <= 22; ++k)
            q->st.angleTo[k] = 0x8000;
        q->st.angleTo[14] = c.angle;
        q->st.angleTo[6] = c.angle;
        q->st.distSqTo[6] = 1e12f;
        q->st.distSqTo[14] = c.distSq;
        EXPECT_EQ(plAiCountInConeCore(q, 0, 0x1000, c.range, c.code), c.count)
            << std::hex << c.angle << std::dec << " " << c.distSq << " code " << int(c.code);
    }
    // The box count includes the asker himself; radius counts skip him.
    senseAll();
    at(6, 100.0f, 100.0f);
    at(5, 0.0f, 0.0f);
    EXPECT_EQ(gameAiCountInBox(0, 0.0f, 0.0f, 101), 2);
    EXPECT_EQ(gameAiCountInBox(0, 0.0f, 0.0f, 100), 1);
    senseAll();
    EXPECT_EQ(plAiCountMatesWithin(q, 200.0f * 200.0f), 1);
    EXPECT_EQ(plAiCountOpponentsWithin(q, 200.0f * 200.0f), 0);
    // The nearest opponent outfielder; 13 when all are out of play.
    for (std::uint32_t k = 12; k <= 22; ++k)
        p(k)->data->setByte(24, 0);
    senseAll();
    EXPECT_EQ(plAiNearestOpponent(q, 0), 13);
}

TEST_F(AiPredicates, PlayStateQuestions)
{
    // The touch zone of the newest touch: penalty-area band needs e > 9264
    // and |z| < 5160.
    history({{kOnBall, 5}});
    struct Case {
        float x, z;
        std::int32_t zone;
    } cases[] = {{9264.0f, 0.0f, 1}, {9300.0f, 5160.0f, 1}, {9300.0f, 5159.0f, 2}, {7681.0f, 0.0f, 1},
                 {7680.0f, 0.0f, 3}, {3841.0f, 0.0f, 3}, {3840.0f, 0.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gameAiTouchZone(0, c.x, c.z), c.zone) << c.x << " " << c.z;
    EXPECT_EQ(gameAiTouchZone(1, -9300.0f, 0.0f), 0) << "the newest toucher is of side 0";
    // Free to shoot: the keeper nearest and the second opponent exactly 1 m
    // away is no free shot.
    team(0).goalPathOpen = 1;
    at(5, 10000.0f, 0.0f);
    at(12, 10200.0f, 0.0f);
    at(14, 10000.0f, 256.0f);
    senseAll();
    p(12)->st.role = 0;
    EXPECT_FALSE(plAiFreeToShoot(p(5)));
    at(14, 10000.0f, 257.0f);
    senseAll();
    EXPECT_TRUE(plAiFreeToShoot(p(5)));
    team(0).goalPathOpen = 0;
    EXPECT_FALSE(plAiFreeToShoot(p(5)));
}

TEST_F(AiPredicates, HolderChallengeCountsTheTwoNearestChallengers)
{
    // 5 holds the ball facing +x; 14 challenges from behind, 15 from the
    // front.
    at(5, 0.0f, 0.0f);
    p(5)->st.facing = 0;
    at(14, -300.0f, 0.0f);
    at(15, 300.0f, 50.0f);
    senseAll();
    holder(5);
    p(14)->st.action = 12;
    p(15)->st.action = 7;
    EXPECT_EQ(gameAiHolderChallenge(), 3) << "one, from behind";
    p(14)->st.action = 7;
    p(15)->st.action = 15;
    EXPECT_EQ(gameAiHolderChallenge(), 1) << "one, from the front";
    p(14)->st.action = 67;
    EXPECT_EQ(gameAiHolderChallenge(), 2) << "two, one of them from behind";
    // Beyond 1.5 m nobody counts.
    at(14, -400.0f, 0.0f);
    at(15, 400.0f, 50.0f);
    senseAll();
    EXPECT_EQ(gameAiHolderChallenge(), 0);
}

TEST_F(AiPredicates, GoalLineToucherAndRecentSuccess)
{
    // The holder number is 5 (side 0, attacking +x); the ball went out at
    // the end he attacks: he is the answer whatever the history says.
    ms->gameToucherLog[0] = 5;
    s.ball()->pos[0] = 13500.0f;
    history({{kPass, 16}});
    EXPECT_EQ(gameAiGoalLineToucher(), 5);
    // At his own end, the newest touch by someone else and no restart: the
    // holder number too.
    s.ball()->pos[0] = -13500.0f;
    EXPECT_EQ(gameAiGoalLineToucher(), 5);
    // His own last touch, not a deflection of a shot: the touch is his.
    history({{kOnBall, 5}});
    EXPECT_EQ(gameAiGoalLineToucher(), 5);
    // A regain of side 0 within three seconds; an opponent's plain touch in
    // between is passed over.
    d->resetForMatch();
    history({{kRegain, 6}, {kTouch, 16}});
    EXPECT_EQ(gameAiRecentSideSuccess(p(5), nullptr), 0) << "nobody of the side in possession and unpressed";
    holder(6);
    at(6, 0.0f, 0.0f);
    senseAll();
    EXPECT_EQ(gameAiRecentSideSuccess(p(5), nullptr), 1);
    history({{kOnBall, 17}});
    EXPECT_EQ(gameAiRecentSideSuccess(p(5), nullptr), 0xFF) << "an opponent's on-ball touch ends the walk";
}

TEST_F(AiPredicates, ClearancesOnlyDeepInTheOwnHalfAndPassesOnGoalByTheirLanding)
{
    // 5 under pressure with an opponent 2 m away, the newest touch the
    // opponent's, the ball landing beyond the touch line.
    history({{kOnBall, 16}});
    ms->ballLandingPoint[0] = 0;
    ms->ballLandingPoint[1] = 9000;
    for (float x : {-4488.0f, -4489.0f}) {
        at(5, x, 0.0f);
        at(16, x - 512.0f, 0.0f);
        senseAll();
        EXPECT_EQ(plAiIsClearance(p(5)), x < -4488.33f) << x;
    }
    // The same for side 1 mirrored.
    history({{kOnBall, 5}});
    at(16, 9700.0f, 0.0f);
    at(5, 9700.0f + 512.0f, 0.0f);
    senseAll();
    EXPECT_TRUE(plAiIsClearance(p(16)));
    // A pass on goal by landing point behaves alike for both sides.
    team(0).goalPathOpen = 0;
    team(1).goalPathOpen = 0;
    ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
    at(5, 8000.0f, 0.0f);
    at(16, -8000.0f, 0.0f);
    ms->ballLandingPoint[0] = 13500;
    ms->ballLandingPoint[1] = 1962;
    EXPECT_TRUE(plAiIsPassOnGoal(p(5), 255));
    EXPECT_FALSE(plAiIsPassOnGoal(p(5), 9)) << "a pass to a player";
    ms->ballLandingPoint[0] = -13500;
    EXPECT_TRUE(plAiIsPassOnGoal(p(16), 255));
    ms->ballLandingPoint[1] = 1963;
    EXPECT_FALSE(plAiIsPassOnGoal(p(16), 255));
}
