// The behaviour hand-out: the designated players of the side's record take
// their behaviours in the record's order, marking comes first, the short
// form serves the defending jobs, the gate and the ball player stop it, and
// a player in behaviour 8 without a job may be sent on a free run.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiHandOut : public anmtest::CatalogueArchives {
public:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        gameSetPhase(m, 0);
        ms->ballControllerId = 0xFF;
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            ASSERT_NE(p, nullptr);
            p->st.attackDir = slot <= 11 ? 1 : -1;
            p->st.action = 7;
            p->st.role = 20;  // a midfielder: no pair run of his own
            ASSERT_NE(p->data, nullptr);
            p->data->setByte(24, 1);
            ai(slot)->aiRecord = game::gamePlayerAiRecord{};
            s.at(slot, (slot <= 11 ? -1.0f : 1.0f) * 6000.0f, 0.0f);
        }
        for (int side = 0; side < 2; ++side) {
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
            team(side) = gameAiTeam{};
            team(side).attackDir = side == 0 ? 1.0f : -1.0f;
        }
        s.ballAt(0.0f, 0.0f);
        ASSERT_TRUE(gameAiTeamDecisionsAllowed());
    }
    game::TeamPlayer* ai(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    std::uint8_t behaviour(std::uint32_t slot) { return ai(slot)->aiRecord.behaviour; }
    gameAiTeam& team(int side) { return *m->teamWork[side]; }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

}  // namespace

TEST_F(AiHandOut, DesignatedPlayersTakeTheirBehaviours)
{
    struct Case {
        std::uint8_t gameAiTeam::*field;
        std::uint8_t id;
    } cases[] = {
        {&gameAiTeam::roleSlot9, 9},   {&gameAiTeam::roleSlot10, 10}, {&gameAiTeam::roleSlot11, 11},
        {&gameAiTeam::roleSlot19, 19}, {&gameAiTeam::roleSlot20, 20}, {&gameAiTeam::roleSlot28, 28},
        {&gameAiTeam::roleSlot22, 22}, {&gameAiTeam::roleSlot23, 23}, {&gameAiTeam::roleSlot13, 13},
        {&gameAiTeam::roleSlot15, 15}, {&gameAiTeam::roleSlot31, 31},
    };
    for (const Case& c : cases) {
        team(0) = gameAiTeam{};
        ai(5)->aiRecord.behaviour = 8;
        ai(5)->aiRecord.subStep = 3;
        team(0).*c.field = 5;
        EXPECT_TRUE(plAiAssignBehaviour(s.player(5))) << int(c.id);
        EXPECT_EQ(behaviour(5), c.id);
        EXPECT_EQ(ai(5)->aiRecord.subStep, 0) << int(c.id);
    }
    team(0) = gameAiTeam{};
    team(0).roleSlot17[2] = 5;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(5)));
    EXPECT_EQ(behaviour(5), 17) << "any of the four channel slots";

    // Named twice, the first of the order wins; already in it, his sub-step
    // stays.
    team(0) = gameAiTeam{};
    team(0).roleSlot19 = 5;
    team(0).roleSlot9 = 5;
    ai(5)->aiRecord.behaviour = 8;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(5)));
    EXPECT_EQ(behaviour(5), 9);
    ai(5)->aiRecord.subStep = 4;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(5)));
    EXPECT_EQ(ai(5)->aiRecord.subStep, 4);

    // The pair runner runs with the partner the side named.
    team(0) = gameAiTeam{};
    team(0).roleSlot16 = 5;
    team(0).roleSlot16Next = 7;
    ai(5)->aiRecord.behaviour = 8;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(5)));
    EXPECT_EQ(behaviour(5), 16);
    EXPECT_EQ(ai(5)->aiRecord.workWords[0], 7);
}

TEST_F(AiHandOut, MarkingLooseBallAndWhatStopsTheHandOut)
{
    // The loose ball before the marking job; the mark target is dropped.
    team(0).roleSlot45 = 5;
    team(0).roleSlot9 = 5;
    ai(5)->aiRecord.markTarget() = 14;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(5)));
    EXPECT_EQ(behaviour(5), 45);
    EXPECT_EQ(ai(5)->aiRecord.markTarget(), 0);

    // A mark target before any run: behaviour 39 on him.
    team(0).roleSlot45 = 0;
    ai(5)->aiRecord.behaviour = 8;
    ai(5)->aiRecord.markTarget() = 14;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(5)));
    EXPECT_EQ(behaviour(5), 39);
    EXPECT_EQ(ai(5)->aiRecord.behaviourTarget(), 14);
    // A player out of the game keeps his behaviour, and the answer is true.
    ai(6)->aiRecord.behaviour = 8;
    ai(6)->aiRecord.markTarget() = 15;
    s.player(6)->data->setByte(24, 0);
    EXPECT_TRUE(plAiAssignBehaviour(s.player(6)));
    EXPECT_EQ(behaviour(6), 8);
    s.player(6)->data->setByte(24, 1);

    // Left alone: the behaviours of the ball and of meeting it; the first
    // ball player; a player not running; the gate closed.
    ai(7)->aiRecord.behaviour = 8;
    team(0).roleSlot10 = 7;
    for (std::uint8_t b : {12, 14, 37, 41, 55}) {
        ai(7)->aiRecord.behaviour = b;
        EXPECT_FALSE(plAiAssignBehaviour(s.player(7))) << int(b);
        EXPECT_EQ(behaviour(7), b);
    }
    ai(7)->aiRecord.behaviour = 8;
    m->cursors->ballPlayerPair(0)[0] = 7;
    EXPECT_FALSE(plAiAssignBehaviour(s.player(7)));
    m->cursors->ballPlayerPair(0)[0] = 255;
    s.player(7)->st.action = 2;
    EXPECT_FALSE(plAiAssignBehaviour(s.player(7)));
    s.player(7)->st.action = 7;
    ms->aiFrame.matchMode = 4;
    EXPECT_FALSE(plAiAssignBehaviour(s.player(7)));
    EXPECT_EQ(behaviour(7), 8);
    ms->aiFrame.matchMode = 0;
    EXPECT_TRUE(plAiAssignBehaviour(s.player(7)));
    EXPECT_EQ(behaviour(7), 10);
}

TEST_F(AiHandOut, ShortFormForTheDefendingJobs)
{
    struct Case {
        std::uint8_t gameAiTeam::*field;
        std::uint8_t id;
        bool dropsMark;
    } cases[] = {
        {&gameAiTeam::roleSlot51, 51, true}, {&gameAiTeam::roleSlot45, 45, true},
        {&gameAiTeam::roleSlot53, 53, true}, {&gameAiTeam::roleSlot52, 52, false},
    };
    for (const Case& c : cases) {
        team(1) = gameAiTeam{};
        team(1).*c.field = 16;
        ai(16)->aiRecord.behaviour = 36;
        ai(16)->aiRecord.markTarget() = c.id == 53 || c.id == 52 ? 0 : 4;
        EXPECT_TRUE(plAiAssignTeamBehaviour(s.player(16))) << int(c.id);
        EXPECT_EQ(behaviour(16), c.id);
        if (c.dropsMark) {
            EXPECT_EQ(ai(16)->aiRecord.markTarget(), 0) << int(c.id);
        }
    }
    // The mark target comes before deep support and goal cover.
    team(1) = gameAiTeam{};
    team(1).roleSlot52 = 16;
    ai(16)->aiRecord.behaviour = 36;
    ai(16)->aiRecord.markTarget() = 4;
    EXPECT_TRUE(plAiAssignTeamBehaviour(s.player(16)));
    EXPECT_EQ(behaviour(16), 39);
    // Nothing named: false, and the runs of the whole hand-out are not his.
    team(1) = gameAiTeam{};
    team(1).roleSlot9 = 16;
    ai(16)->aiRecord.markTarget() = 0;
    ai(16)->aiRecord.behaviour = 8;
    EXPECT_FALSE(plAiAssignTeamBehaviour(s.player(16)));
    EXPECT_EQ(behaviour(16), 8);
}

TEST_F(AiHandOut, FullBackDropsDeepBehindTheBall)
{
    // A holder on the ball in the own half; the right back (role 9) 1000
    // behind the ball, wide, sure of his drive roll, on no job.
    ms->ballControllerId = s.player(9)->st.playerId;
    s.ballAt(-2000.0f, 0.0f);
    game::Player* p = s.at(4, -3000.0f, 3000.0f);
    p->st.role = 9;
    ai(4)->aiRecord.condition = 99;
    ai(4)->aiRecord.behaviour = 8;
    EXPECT_TRUE(plAiWantsDropDeep(p));
    EXPECT_TRUE(plAiAssignBehaviour(p));
    EXPECT_EQ(behaviour(4), 29);

    struct Case {
        const char* what;
        void (*change)(AiHandOut&, game::Player*);
    } refusals[] = {
        {"a midfielder", [](AiHandOut&, game::Player* q) { q->st.role = 12; }},
        {"in the half he attacks", [](AiHandOut& f, game::Player* q) { f.s.at(q->st.slot, 500.0f, 3000.0f); }},
        {"more than 2048 behind the ball",
         [](AiHandOut& f, game::Player* q) { f.s.at(q->st.slot, -4100.0f, 3000.0f); }},
        {"nobody holds the ball", [](AiHandOut& f, game::Player*) { f.ms->ballControllerId = 0xFF; }},
        {"two already drop deep",
         [](AiHandOut& f, game::Player*) { f.ai(5)->aiRecord.behaviour = f.ai(6)->aiRecord.behaviour = 29; }},
        {"no drive", [](AiHandOut& f, game::Player*) { f.ai(4)->aiRecord.condition = 1; }},
    };
    for (const auto& c : refusals) {
        ms->ballControllerId = s.player(9)->st.playerId;
        s.at(4, -3000.0f, 3000.0f);
        p->st.role = 9;
        ai(4)->aiRecord.condition = 99;
        ai(4)->aiRecord.behaviour = 8;
        ai(5)->aiRecord.behaviour = ai(6)->aiRecord.behaviour = 0;
        c.change(*this, p);
        EXPECT_FALSE(plAiWantsDropDeep(p)) << c.what;
    }
}
