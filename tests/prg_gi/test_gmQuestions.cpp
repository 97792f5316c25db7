// The questions the match host answers: the team AI's plan code and line-up
// suggestion that the formation editor asks for, and the stadium's
// segment question.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/draw/st/stCollision.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gi/gmQuestions.h"
#include "prg_game/teamAi/gameAiPlanFixture.h"

namespace {

using aiplan::fake;

class TeamAiQuestions : public aiplan::PlanMatchTest {
protected:
    void score(std::uint16_t side0, std::uint16_t side1)
    {
        game::Manager* m = game::Manager::current();
        m->teams[0]->scoreWord = side0;
        m->teams[1]->scoreWord = side1;
    }
};

// The plan the computer would choose, answered as the asker counts:
// plans 1, 2, 3, 4 (attacking change, defensive change, attacking
// reshape, defensive reshape) read 1, 3, 2, 4; no change leaves the code.
TEST_F(TeamAiQuestions, ThePlanCodeInTheAskersOrder)
{
    struct Case {
        const char* what;
        std::uint8_t side, minute;
        std::uint16_t goals0, goals1;
        std::uint8_t attackMind, defenceMind;
        std::uint8_t code;
    } cases[] = {
        // Level at 45 minutes: one goal needed, more than 30 minutes left.
        {"no change", 0, 45, 0, 0, 0, 0, 0xAA},
        // Level with 10 minutes left: a plain attacking change.
        {"plan 1", 0, 80, 0, 0, 0, 0, 1},
        // One ahead with 5 minutes left and a calm coach: a defensive change.
        {"plan 2", 0, 85, 1, 0, 0, 0, 3},
        // Four behind with 10 minutes left: the shape goes forward.
        {"plan 3", 0, 80, 0, 4, 2, 0, 2},
        // One ahead, 5 minutes left, a defensive coach: the shape goes back.
        {"plan 4", 0, 85, 1, 0, 0, 4, 4},
        // The same asked for side 1, which leads.
        {"side 1", 1, 85, 0, 1, 0, 4, 4},
        // No side 2: nothing answered.
        {"side 2", 2, 80, 0, 0, 0, 0, 0xAA},
    };
    for (const Case& c : cases) {
        setClock(c.minute, 1, true);
        score(c.goals0, c.goals1);
        gmTeamAiQuestionMsg q;
        q.code = 0x8000002;
        q.side = c.side;
        q.answer = 0xAA;
        q.coach[0] = c.attackMind;
        q.coach[1] = c.defenceMind;
        gmTeamAiQuestion(q.code, &q);
        EXPECT_EQ(q.answer, c.code) << c.what;
    }
    EXPECT_EQ(gmTeamAiAnswerCode(5), 0);
}

// Two behind with 20 minutes left and an attacking coach: the computer
// pushes the holding midfielder (slot 5) forward, bringing on the bench
// forward, and replaces the centre back (slot 3) it finds out of place by
// the better one on the bench (squad 16).
TEST_F(TeamAiQuestions, TheSuggestionComesBackWithItsMarksAndRecords)
{
    setClock(70, 1, true);
    score(0, 2);
    game::Manager::current()->teams[0]->coachParams[0] = 4;
    fake().skill[0][14][12] = 70;
    fake().aptitude[0][3][3] = 4;
    fake().skill[0][16][3] = 60;
    gmTeamAiSuggestMsg q;
    q.code = 0x8000003;
    q.side = 0;
    for (std::uint8_t i = 0; i < 32; ++i)
        q.order[i] = i;
    datmanSetDefaultFormation(q.form);
    const gmTeamAiSuggestMsg before = q;
    gmTeamAiQuestion(q.code, &q);
    EXPECT_EQ(q.changed, 1);
    EXPECT_EQ(q.attackReshaped, 1);
    EXPECT_EQ(q.defenceReshaped, 0);
    EXPECT_EQ(q.substituted, 0);
    ASSERT_EQ(q.subs.planned, 2);
    EXPECT_EQ(q.subs.entries[0].out, 5);
    EXPECT_EQ(q.subs.entries[0].reason, 6);
    EXPECT_EQ(q.subs.entries[1].out, 3);
    EXPECT_EQ(q.subs.entries[1].in, 16);
    EXPECT_EQ(q.subs.entries[1].reason, 5);
    EXPECT_NE(std::memcmp(q.form, before.form, sizeof q.form), 0) << "the reshaped formation comes back";

    // Level with 20 minutes left (a plain attacking change, which the
    // suggestion does not make): nothing comes back.
    score(1, 1);
    gmTeamAiSuggestMsg calm = before;
    gmTeamAiQuestion(calm.code, &calm);
    EXPECT_EQ(calm.changed, 0);
    EXPECT_EQ(calm.subs.planned, 0);
    EXPECT_EQ(std::memcmp(calm.form, before.form, sizeof calm.form), 0);
    EXPECT_EQ(std::memcmp(calm.order, before.order, sizeof calm.order), 0);
}

// The stadium's segment question over the default surroundings (boards at
// x = +-57 m and z = +-38 m, 1 m high, grown by the ball's radius 0.109375
// m towards the pitch).
class StadiumQuestion : public ::testing::Test {
protected:
    void SetUp() override
    {
        stCollisionSet::buildDefault(&set, 57.0f, 38.0f);
        stCollisionSet::install(&set);
    }
    void TearDown() override { stCollisionSet::install(nullptr); }
    static gmStadiumQuestionMsg ask(float x0, float y0, float z0, float x1, float y1, float z1)
    {
        gmStadiumQuestionMsg q;
        q.code = 0x300003C;
        q.answer = 9;
        const float a[3] = {x0, y0, z0}, b[3] = {x1, y1, z1};
        std::memcpy(q.first, a, sizeof a);
        std::memcpy(q.second, b, sizeof b);
        gmStadiumPositionQuestion(&q);
        return q;
    }
    stCollisionSet set;
};

TEST_F(StadiumQuestion, AHitComesBackInPitchUnitsWithTheHeightTurned)
{
    // Half a metre up, across the board at x = +57: met at 57 - 0.109375,
    // sent straight back.
    gmStadiumQuestionMsg q = ask(56.0f, 0.5f, 2.0f, 58.0f, 0.5f, 2.0f);
    EXPECT_EQ(q.answer, 1);
    EXPECT_NEAR(q.first[0], 56.890625f * 256.0f, 0.01f);
    EXPECT_NEAR(q.first[1], -128.0f, 0.01f);
    EXPECT_NEAR(q.first[2], 512.0f, 0.01f);
    EXPECT_NEAR(q.second[0], -1.0f, 1e-5f);
    EXPECT_NEAR(q.second[1], 0.0f, 1e-5f);
    EXPECT_NEAR(q.second[2], 0.0f, 1e-5f);

    // Over the board (2 m up) the stand front 5 m behind it answers, a
    // stadium surface.
    q = ask(61.5f, 2.0f, 0.0f, 62.5f, 2.0f, 0.0f);
    EXPECT_EQ(q.answer, 2);
    EXPECT_NEAR(q.first[0], (62.0f - 0.109375f) * 256.0f, 0.01f);
    EXPECT_NEAR(q.first[1], -512.0f, 0.01f);
}

TEST_F(StadiumQuestion, NoHitNoStadiumOrNoNumberAnswersNo)
{
    // On the pitch: the vectors stay as they were asked.
    gmStadiumQuestionMsg q = ask(10.0f, 0.5f, 0.0f, 11.0f, 0.5f, 0.0f);
    EXPECT_EQ(q.answer, 0);
    EXPECT_EQ(q.first[0], 10.0f);
    EXPECT_EQ(q.second[0], 11.0f);
    q = ask(56.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 58.0f, 0.5f, 0.0f);
    EXPECT_EQ(q.answer, 0);
    stCollisionSet::install(nullptr);
    q = ask(56.0f, 0.5f, 0.0f, 58.0f, 0.5f, 0.0f);
    EXPECT_EQ(q.answer, 0);
}

}  // namespace
