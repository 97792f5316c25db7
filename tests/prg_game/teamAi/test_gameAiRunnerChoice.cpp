// The runner choices that need the ball in the attacked third, worked by
// hand with the match's random switch off (every match draw 0) and the
// drive rolls made sure (drive 99) or impossible (drive 0): the box runner
// is the nearest candidate the holder can see, and the holding midfielder
// the first midfielder in behaviour 8 who stays behind the front.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class RunnerChoice : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        gameSetPhase(m, 0);
        kept = m->randomSwitch;
        m->randomSwitch = nullptr;
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        ms->aiFrame.strategyLevel[0] = 2;
        // Side 1 far back and wide; side 0's outfield players behind the
        // ball in behaviour 8, none of them able to pass a drive roll.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            p->st.attackDir = slot <= 11 ? 1 : -1;
            p->st.action = 7;
            p->st.role = slot == 1 || slot == 12 ? 0 : 1;
            p->data->setByte(24, 1);
            ai(slot)->aiRecord = game::gamePlayerAiRecord{};
            ai(slot)->aiRecord.behaviour = 8;
            if (slot >= 12)
                s.at(slot, 12000.0f - 100.0f * static_cast<float>(slot - 12), 8000.0f);
            else
                s.at(slot, -2000.0f, -7000.0f + 1000.0f * static_cast<float>(slot));
        }
        m->cursors->ballPlayerPair(0)[0] = m->cursors->ballPlayerPair(0)[1] = 255;
        // The holder: slot 7, a central midfielder at (5000, 0) facing the
        // attacked goal, the ball at his feet in the attacked third.
        game::Player* h = s.at(7, 5000.0f, 0.0f);
        h->st.role = 11;
        h->st.facing = 0;
        ms->ballControllerId = h->st.playerId;
        ms->gameToucherLog[0] = 7;
        s.ballAt(5040.0f, 0.0f);
        ms->aiFrame.ballPoint[0] = 5040.0f;
        ms->aiFrame.ballPoint[1] = 0.0f;
        // 70 in every ability, and the top bit of byte 19 that spares a
        // candidate the box runner's first percentage draw.
        for (std::uint8_t& a : sharp)
            a = 70;
        sharp[19] = 0x80 | 70;
    }
    void TearDown() override
    {
        m->randomSwitch = kept;
        anmtest::CatalogueArchives::TearDown();
    }
    game::TeamPlayer* ai(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    gameAiTeam& team(int side) { return *m->teamWork[side]; }
    game::Player* candidate(std::uint32_t slot, float x, float z, std::uint8_t role)
    {
        game::Player* p = s.at(slot, x, z);
        p->st.role = role;
        p->abilities = sharp;
        ai(slot)->aiRecord.condition = 99;
        return p;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
    decltype(game::Manager::randomSwitch) kept = nullptr;
    std::uint8_t sharp[48] = {};
};

TEST_F(RunnerChoice, TheBoxRunnerIsTheNearestCandidateTheHolderCanSee)
{
    // Two wide midfielders (role 17) ahead of the holder, both within the
    // angle limit of his facing: 3 x level 2 - (99 - 57) / 10 + 41 = 43
    // (in 1/256 turns; theirs are about 13 and 7). Slot 10 is nearer
    // (3000, -500) than slot 9 (3000, 1000).
    candidate(9, 8000.0f, 1000.0f, 17);
    candidate(10, 8000.0f, -500.0f, 17);
    // A third, nearest of all, without the drive to go.
    candidate(6, 6000.0f, 0.0f, 17);
    ai(6)->aiRecord.condition = 0;
    plAiSenseAll();
    team(0).roleSlot13 = 0;
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 10);

    // Without slot 10's drive the farther one goes.
    ai(10)->aiRecord.condition = 0;
    team(0).roleSlot13 = 0;
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 9);

    // He takes the run: the field stays his.
    ai(9)->aiRecord.behaviour = 13;
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 9);
    // Cleared while he still runs: at level 2 one runner is the limit.
    ai(10)->aiRecord.condition = 99;
    team(0).roleSlot13 = 0;
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 0);

    // Back in midfield (the ball short of the attacked zone, 3008) nobody
    // is sent.
    ai(9)->aiRecord.behaviour = 8;
    ms->aiFrame.ballPoint[0] = 3000.0f;
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 0);
}

TEST_F(RunnerChoice, TheHoldingMidfielderStaysBehindTheFrontInBehaviourEight)
{
    // The front: slot 11 at 9000; the offside line of the spread side sits
    // at -2000, so the mid line is 3500 and the bar (front + mid) / 2 6250.
    candidate(11, 9000.0f, 0.0f, 31);
    ai(11)->aiRecord.condition = 0;
    // Slot 8 (role 10) at 7000 stands beyond the bar; slot 9 (role 12) at
    // 4000 does not.
    candidate(8, 7000.0f, 1000.0f, 10);
    candidate(9, 4000.0f, -1000.0f, 12);
    gameAiUpdateTeamShape();
    ASSERT_FLOAT_EQ(gameAiFrontLineX(0), 9000.0f);
    ASSERT_FLOAT_EQ(gameAiMidLineX(0), 3500.0f);
    team(0).roleSlot20 = 0;
    gameAiRoleTask20And53();
    EXPECT_EQ(team(0).roleSlot20, 9);

    // Already in behaviour 20, a player keeps the field.
    ai(9)->aiRecord.behaviour = 20;
    gameAiRoleTask20And53();
    EXPECT_EQ(team(0).roleSlot20, 9);

    // With the ball back in midfield no holding midfielder is named.
    ai(9)->aiRecord.behaviour = 8;
    ms->aiFrame.ballPoint[0] = 2000.0f;
    gameAiRoleTask20And53();
    EXPECT_EQ(team(0).roleSlot20, 0);
}

}  // namespace
