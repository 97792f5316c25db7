// The ball holder's first think: the pass back on the opponents' set-up,
// the early end when the ball is not coming to him, the long ball, the
// one-two when a team-mate is at his side and the way ahead is shut, and
// the early clearance after a reception.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/gameHelpers.h"

namespace {

class AiHolderThink : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        for (int side = 0; side < 2; ++side) {
            team(side) = gameAiTeam{};
            team(side).attackDir = side == 0 ? 1.0f : -1.0f;
            team(side).comLevel = 3;
        }
        savedSwitch = m->randomSwitch;
        m->randomSwitch = nullptr;  // every match draw 0
        for (std::uint8_t& b : ab)
            b = 40;
        hp = at(8, 0.0f, 0.0f);
        hp->abilities = ab;
        hp->st.facing = hp->st.moveDir = 0;
        hp->st.speed = 0;
        hp->st.action = 1;
        holder(8);
        ai(8)->aiRecord.behaviour = 12;
        ms->aiDecision.history[0] = gameAiDecisionEntry{};
        ms->aiFrame.shape[0].frontX = 6000.0f;
    }
    void TearDown() override
    {
        m->randomSwitch = savedSwitch;
        aitest::World::TearDown();
    }
    // The ball still at a point, the AI ball point with it, and everybody's
    // view of the pitch refreshed.
    void ball(float x, float z)
    {
        s.ballAt(x, z);
        ms->aiFrame.ballPoint[0] = x;
        ms->aiFrame.ballPoint[1] = z;
        senseAll();
        // The clear-direction tests keep a per-frame distance cache.
        team(0).distanceCacheSlot = 0;
        team(1).distanceCacheSlot = 0;
    }
    std::int32_t entriesOf(std::uint32_t slot)
    {
        std::int32_t n = 0;
        for (const gameAiTacticEntry& e : team(0).tacticEntries)
            if (e.type != 0 && e.ownerSlot == slot)
                ++n;
        return n;
    }
    const gameAiTacticEntry* passOf(std::uint32_t slot)
    {
        for (const gameAiTacticEntry& e : team(0).tacticEntries)
            if (e.type == 2 && e.ownerSlot == slot)
                return &e;
        return nullptr;
    }
    std::int32_t holdingMode() { return ai(8)->aiRecord.workWords[0]; }

    std::uint8_t ab[48] = {};
    game::Player* hp = nullptr;
    decltype(game::Manager::randomSwitch) savedSwitch{};
};

}  // namespace

TEST_F(AiHolderThink, OpponentsSetUpForTheBallGivesOnlyThePassBack)
{
    // The newest touch is of kind 12: a pass of sub-kind 10 and nothing
    // else; the holding mode stays 0 (the mode step is never reached).
    ball(100.0f, 0.0f);
    ms->aiDecision.history[0].setKind(12);
    ms->aiDecision.history[0].setSlot(16);
    gameAiHolderThink(hp);
    const gameAiTacticEntry* e = passOf(8);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->subKind, 10);
    EXPECT_EQ(entriesOf(8), 1);
    EXPECT_EQ(holdingMode(), 0);
}

TEST_F(AiHolderThink, BallNotComingToHimEndsTheThink)
{
    // The holder faces his own goal (0x8000 from his attack angle 0): the
    // side's faces-back flag is set; the ball lies still 3000 ahead with an
    // open pitch, so the mode is 0 and the ball is not near: the think ends
    // at the running-ball step, with no entry and the holding mode still 0.
    hp->st.facing = 0x8000;
    team(0).dribbleCount = 7;
    ball(3000.0f, 0.0f);
    gameAiHolderThink(hp);
    EXPECT_EQ(team(0).ballPlayerFacesBack, 1);
    EXPECT_EQ(team(0).dribbleCount, 0);
    EXPECT_EQ(team(0).carrierStopFlag, 1);
    EXPECT_EQ(entriesOf(8), 0);
    EXPECT_EQ(holdingMode(), 0);
}

TEST_F(AiHolderThink, TheLongBallBySubKind)
{
    // The side's long-ball flag makes the mode 2; the ball is away from the
    // holder and still, his team-mates far: with every draw 0 the long ball
    // goes (gameMatchRandom (n) is 0 whatever n), partner 0. Sub-kind 12 in
    // the own half out wide (|z| > 4136) more than 5120 behind the front
    // line (6000), else 3.
    struct Case {
        float x, z, ballX;
        std::int32_t subKind;
    } cases[] = {
        {0.0f, 0.0f, 3000.0f, 3},
        {-2000.0f, 5000.0f, -5000.0f, 12},
        {-2000.0f, 2000.0f, -5000.0f, 3},   // not wide enough
        {2000.0f, 5000.0f, -1000.0f, 3},    // 4000 behind the front line
    };
    for (const Case& c : cases) {
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        team(0).lineReceiverFlag = 1;
        at(8, c.x, c.z);
        ball(c.ballX, c.z);
        gameAiHolderThink(hp);
        const gameAiTacticEntry* e = passOf(8);
        ASSERT_NE(e, nullptr) << c.x << "," << c.z;
        EXPECT_EQ(e->subKind, c.subKind) << c.x << "," << c.z;
        EXPECT_EQ(gameAiTail::byte(*e, gameAiPassTail::kPartner), 0);
        EXPECT_EQ(entriesOf(8), 1);
        EXPECT_EQ(holdingMode(), 0);
    }
}

TEST_F(AiHolderThink, HemmedInBesideAMateHePlaysTheOneTwo)
{
    // Holder 8 at (1000, 0) facing the attack (0), the ball at his feet.
    // Mate 9 stands 500 across: within 768 of him, so the think asks the
    // one-two. Opponent 16 at (1800, 700), 1063 away and 0x1D2E off his
    // way, shuts the way ahead at width 0x3000 and range 1536 but stays out
    // of the one-two's 0x1000 cone; opponent 17 far up the middle keeps the
    // mode at 1 (the lane at width 0xA00 and range 8192 is not clear).
    // Mate 9 is too close for a wall (768 or less), so the wall is mate 10
    // at (2200, -1500): 1921 away, 1200 ahead, 0x2470 off the heading.
    // Every draw is 0, so the pass of sub-kind 9 goes to him at once, and
    // as the ball is not 6016 into the attacked half and the draw switch
    // is off, his return run is not planned: one entry, and the think ends
    // before the style step (holding mode still 0).
    struct Case {
        const char* what;
        float mateZ;        // mate 9 across from the holder
        float opponentX;    // opponent 16, 700 across
        bool oneTwo;
    } cases[] = {
        {"hemmed in beside a mate", 500.0f, 1800.0f, true},
        {"the mate 900 away is not at his side", 900.0f, 1800.0f, false},
        {"the way ahead open", 500.0f, -6000.0f, false},
    };
    for (const Case& c : cases) {
        gameAiClearAllTactics();
        at(8, 1000.0f, 0.0f);
        hp->st.facing = hp->st.moveDir = hp->st.baseFacing = 0;
        at(9, 1000.0f, c.mateZ);
        at(10, 2200.0f, -1500.0f);
        at(16, c.opponentX, 700.0f);
        at(17, 7000.0f, 0.0f);
        ball(1100.0f, 0.0f);
        gameAiUpdateTeamShape();
        // The sides' lines for the one-two: the holder well ahead of his
        // own middle, the opponents' line 500 ahead of him.
        ms->aiFrame.shape[0].midX = -3000.0f;
        ms->aiFrame.shape[1].lineX = 1500.0f;
        gameAiPassRatingOf(p(9)) = 50;
        gameAiPassRatingOf(p(10)) = 60;
        gameAiHolderThink(hp);
        EXPECT_EQ(gameAiHasPassTactic(9, hp), c.oneTwo) << c.what;
        if (c.oneTwo) {
            const gameAiTacticEntry* e = passOf(8);
            ASSERT_NE(e, nullptr) << c.what;
            EXPECT_EQ(gameAiTail::byte(*e, gameAiPassTail::kPartner), 10) << c.what;
            EXPECT_EQ(entriesOf(8), 1) << c.what;
            EXPECT_FALSE(gameAiHasTacticEntry(2, p(10))) << c.what;
            EXPECT_EQ(holdingMode(), 0) << c.what;
        }
    }
}

TEST_F(AiHolderThink, EarlyClearanceAfterAReception)
{
    // Switch off: gameMatchRandom answers 0. A slow reception (action 14,
    // run speed and ball speed low) with no opponent within 1024 wants the
    // early clearance; an open lane, a quick run or a close opponent not.
    hp->st.action = 14;
    hp->st.speed = 0x900;
    ball(100.0f, 0.0f);
    s.ball()->speed = 0x700;
    EXPECT_TRUE(plAiWantsEarlyClear(hp));
    team(0).goalPathOpen = 1;
    EXPECT_FALSE(plAiWantsEarlyClear(hp));
    team(0).goalPathOpen = 0;
    hp->st.speed = 0xA00;
    EXPECT_FALSE(plAiWantsEarlyClear(hp));
    hp->st.speed = 0x900;
    at(16, 900.0f, 0.0f);
    senseAll();
    EXPECT_FALSE(plAiWantsEarlyClear(hp));
}

TEST_F(AiHolderThink, OwnHalfThreatNeedsThreeTouchesNotAllOwn)
{
    // The AI ball point 7000 into side 0's half (past the 6016 line).
    ball(-7000.0f, 0.0f);
    struct Case {
        std::uint8_t slots[3];
        bool threat;
    } cases[] = {
        {{3, 4, 5}, false},   // all his side's
        {{3, 16, 5}, true},
        {{3, 16, 0}, false},  // only two touches name players
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            ms->aiDecision.history[i] = gameAiDecisionEntry{};
            ms->aiDecision.history[i].setKind(1);
            ms->aiDecision.history[i].setSlot(c.slots[i]);
        }
        EXPECT_EQ(gameAiOwnHalfThreat(hp), c.threat) << int(c.slots[1]) << " " << int(c.slots[2]);
    }
    ball(-5000.0f, 0.0f);
    EXPECT_FALSE(gameAiOwnHalfThreat(hp)) << "5000 in is not past the line";
}
