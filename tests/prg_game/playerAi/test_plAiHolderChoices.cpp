// The holder's choices among several team-mates: the forward pass to the
// nearest runner (and its relay), the switch of play across, and the
// scored through ball, which keeps the later of equally scored candidates.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/playerAi/plAiHolderWorld.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiMarking.h"

namespace {

class HolderChoices : public aitest::HolderWorld {
protected:
    // The other side far behind everybody, at the holder's own end, but for
    // its two deepest players out by the touch lines at x 9000 (which puts
    // their offside line there).
    void opponentsBehind()
    {
        for (std::uint32_t k = 0; k < 11; ++k)
            at(12 + k, -12000.0f + 100.0f * static_cast<float>(k), -8500.0f);
        at(12, 9000.0f, 8700.0f);
        at(13, 9000.0f, -8700.0f);
    }
};

// The forward pass to the nearest runner: among runners of equal score the
// nearest; a runner with an open run to goal (20) beats a nearer one
// without (10); a weak runner gets the ball through a relay player rated
// at least as high, with an entry for each of the two passes.
TEST_F(HolderChoices, ForwardPassToTheNearestRunner)
{
    struct Case {
        const char* what;
        bool blockNear;             // an opponent blocks the near runner's way to goal
        std::uint8_t farCls, farRating;
        std::uint8_t first, relayed;  // the holder's receiver; the relay's (0 none)
    };
    const Case cases[] = {
        {"equal scores: the nearest", false, 1, 60, 9, 0},
        {"an open run beats a nearer blocked one", true, 1, 60, 10, 0},
        {"a weak runner through the relay", true, 0, 40, 9, 10},
    };
    for (const Case& c : cases) {
        clearPitch();
        clearEntries();
        game::Player* q = holdAt(8, 0.0f, 0.0f, 0);
        at(9, 3000.0f, 1000.0f);
        at(10, 5000.0f, -1000.0f);
        p(9)->st.role = p(10)->st.role = 31;  // forwards
        if (c.blockNear)
            at(20, 5000.0f, 2200.0f);
        rate(9, 1, 60);
        rate(10, c.farCls, c.farRating);
        team(0).ratedBallPlayer = 8;
        team(0).attackSituation = 2;
        ai(8)->ballZoneClass = 0;
        sync();
        ASSERT_TRUE(plAiTryPassKindC(q)) << c.what;
        EXPECT_EQ(passEntry(8)->subKind, 0) << c.what;
        EXPECT_EQ(partner(passEntry(8)), c.first) << c.what;
        if (c.relayed != 0) {
            ASSERT_NE(passEntry(9), nullptr) << c.what;
            EXPECT_EQ(partner(passEntry(9)), c.relayed) << c.what;
        } else {
            EXPECT_EQ(passEntry(9), nullptr) << c.what;
        }
    }
}

// The switch of play from wide on one side to a free team-mate on the
// other (pass kind 7), not at the lowest computer levels. The holder's
// set-piece role 1 (value 100) makes the chance at least 50, so the roll,
// 0 with the random switch off, passes.
TEST_F(HolderChoices, SwitchOfPlayAcross)
{
    RandomOff off(m);
    m->teams[0]->setPieceAssignments[0] = {gameActorIndex(p(8)->st.playerId), 1, 100};
    for (const std::uint8_t level : {3, 1}) {
        clearPitch();
        clearEntries();
        game::Player* q = holdAt(8, 0.0f, 5000.0f, 0x4000);
        at(10, 1000.0f, -3000.0f);
        rate(10, 4, 60);
        team(0).comLevel = level;
        sync();
        ASSERT_NE(plAiPickSwitchReceiver(q), 0);
        EXPECT_EQ(plAiPickSwitchReceiver(q), 10);
        EXPECT_EQ(plAiTryPassKindB(q, 0), level == 3) << "level " << int(level);
        if (level == 3) {
            EXPECT_EQ(passEntry(8)->subKind, 7);
            EXPECT_EQ(partner(passEntry(8)), 10);
        }
    }
}

// The scored through ball walks the team-mates from the last slot down and
// an equal score replaces the pick, so of two equally placed runners the
// one with the lower number gets the ball; a strictly higher rating wins.
TEST_F(HolderChoices, ThroughBallKeepsTheLaterOfEqualScores)
{
    static std::uint8_t plain[48] = {};
    plain[40] = 32;
    for (const std::uint8_t r10 : {30, 31}) {
        clearPitch();
        clearEntries();
        opponentsBehind();
        game::Player* q = holdAt(8, 4000.0f, 0.0f, 0);
        q->abilities = plain;
        at(20, 6000.0f, 0.0f);  // blocks the holder's own run at goal
        at(9, 8000.0f, 2000.0f);
        at(10, 8000.0f, -2000.0f);
        rate(9, 1, 30);
        rate(10, 1, r10);
        ai(8)->ballZoneClass = 0;
        sync();
        ASSERT_EQ(plAiRunToGoalOpen(q), 0);
        ASSERT_EQ(plAiRunToGoalOpen(p(9)), 2);
        ASSERT_EQ(plAiRunToGoalOpen(p(10)), 2);
        ASSERT_GT(game::gameAiOffsideLine(1), 8000.0f) << "both runners onside";
        ASSERT_TRUE(plAiTryThroughPassB(q, 1)) << "rating " << int(r10);
        EXPECT_EQ(passEntry(8)->subKind, 1) << "a clear lane";
        EXPECT_EQ(partner(passEntry(8)), r10 == 30 ? 9 : 10) << "rating " << int(r10);
        EXPECT_EQ(shotEntry(9), nullptr);
    }
}

// How far across the pitch a runner may stand from the passer, with an
// opponent that near him, grows by 20 x 50 when the passer's own level is 4
// or more: the match's setting moved by his ability byte 10, not the
// side's level. With every other ability 0, B = 20 x 1 (+ 50), so the
// limit is 20 x 20 + 4096 = 4496, or 20 x 70 + 4096 = 5496; the runners
// stand 5200 ahead of the holder in x with the holder's blocker (slot 20)
// within 2900 of them. At setting 3, ability 100 lifts him to level 4; at
// setting 4, ability 40 drops him to 3.
TEST_F(HolderChoices, ThroughBallReachGrowsWithThePassersOwnLevel)
{
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        bool passes;
    };
    const Case cases[] = {{3, 100, true}, {4, 40, false}, {3, 40, false}, {4, 100, true}};
    static std::uint8_t plain[48] = {};
    plain[40] = 32;
    for (const Case& c : cases) {
        clearPitch();
        clearEntries();
        opponentsBehind();
        ms->aiFrame.comLevelSetting = c.setting;
        plain[10] = c.ability10;
        game::Player* q = holdAt(8, 2800.0f, 0.0f, 0);
        const std::uint8_t* kept = q->abilities;
        q->abilities = plain;
        at(20, 6000.0f, 0.0f);  // blocks the holder's own run at goal
        at(9, 8000.0f, 2000.0f);
        at(10, 8000.0f, -2000.0f);
        rate(9, 1, 30);
        rate(10, 1, 30);
        ai(8)->ballZoneClass = 0;
        sync();
        ASSERT_EQ(plAiRunToGoalOpen(q), 0);
        ASSERT_EQ(plAiRunToGoalOpen(p(9)), 2);
        ASSERT_GT(game::gameAiOffsideLine(1), 8000.0f) << "both runners onside";
        EXPECT_EQ(plAiTryThroughPassB(q, 1), c.passes) << "setting " << c.setting << ", ability " << int(c.ability10);
        EXPECT_EQ(passEntry(8) != nullptr, c.passes);
        q->abilities = kept;
    }
}

// A computer holder answers a human team-mate calling for the ball with a
// pass entry (kind 1) to the loudest caller; nobody calling, the holder
// himself the loudest, or holding mode 3 gives nothing.
TEST_F(HolderChoices, AnsweringACaller)
{
    RandomOff off(m);
    struct Case {
        const char* what;
        std::uint8_t level9, level10, level8;
        std::int32_t mode;
        std::uint8_t expected;  // the partner, 0 no entry
    };
    const Case cases[] = {
        {"nobody calls", 0, 0, 0, 1, 0},
        {"the louder caller", 1, 3, 0, 1, 10},
        {"equal callers: the first in slot order", 2, 2, 0, 1, 9},
        {"the holder is the loudest", 1, 0, 3, 1, 0},
        {"holding mode 3", 0, 2, 0, 3, 0},
    };
    for (const Case& c : cases) {
        clearPitch();
        clearEntries();
        holdAt(8, 0.0f, 0.0f, 0);
        at(9, 2000.0f, 1000.0f);
        at(10, 2000.0f, -1000.0f);
        p(8)->st.callLevel = c.level8;
        p(9)->st.callLevel = c.level9;
        p(10)->st.callLevel = c.level10;
        ai(8)->aiRecord.workWords[0] = c.mode;
        sync();
        plAiHoldAnswerCall(p(8));
        const gameAiTacticEntry* e = passEntry(8);
        if (c.expected == 0) {
            EXPECT_EQ(e, nullptr) << c.what;
        } else {
            ASSERT_NE(e, nullptr) << c.what;
            EXPECT_EQ(e->subKind, 1) << c.what;
            EXPECT_EQ(partner(e), c.expected) << c.what;
        }
    }
}

// The race for the ball answers 1 (no decision) while somebody holds the
// ball nearer to it, and on every count of the keeper-chain byte that is not
// a multiple of gameAiStepFrames entry 10.
TEST_F(HolderChoices, RaceNoDecisionCases)
{
    game::Player* q = at(9, 0.0f, 0.0f);
    s.ballAt(1000.0f, 0.0f);
    holder(20);
    at(20, 900.0f, 0.0f);
    sync();
    EXPECT_EQ(plAiRaceOpponentToBall(q), 1) << "the holder is nearer the ball";
    ms->ballControllerId = 0xFF;
    q->keeper.stepCount = static_cast<std::uint8_t>(gameAiStepFrames(10) + 1);
    EXPECT_EQ(plAiRaceOpponentToBall(q), 1) << "not a multiple of the step";
}

// Facing away from the way on: with the side's ball player facing back and
// no direction; or wide in the attacked end, square to goal, turning off.
TEST_F(HolderChoices, HolderFacesAway)
{
    game::Player* q = holdAt(8, 11000.0f, 4000.0f, 0);
    ai(8)->ballZoneClass = 5;
    sync();
    EXPECT_FALSE(plAiHoldFacesAway(q, 0xFFFF)) << "nobody faces back";
    team(0).ballPlayerFacesBack = 1;
    EXPECT_TRUE(plAiHoldFacesAway(q, 0xFFFF));
    team(0).ballPlayerFacesBack = 0;
    // Away from the goal (more than 0x3000 off it) and off his base facing
    // by 0x4000 or more.
    EXPECT_TRUE(plAiHoldFacesAway(q, 0xC000));
    EXPECT_FALSE(plAiHoldFacesAway(q, 0x1000)) << "near the goal angle";
    ai(8)->ballZoneClass = 4;
    EXPECT_FALSE(plAiHoldFacesAway(q, 0xC000)) << "only in the last band";
}

}  // namespace
