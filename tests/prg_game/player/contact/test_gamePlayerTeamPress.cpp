// The second ball player's press on the opposing holder (action 67): asked
// for by a pad of his side, or chosen by the computer with a chance that
// the side's pressing setting weighs; and the two places that ask for it,
// the computer player's think and the presser's next-action decision.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Slot 5 of side 0 is the second ball player, slot 6 the first; slot 16
// of side 1 holds the ball in midfield, 1 m from slot 5. Nothing else is
// near: the first ball player looks at the ball from the other way, and
// slot 5's own goal lies behind him, far from the ball's bearing.
class TeamPress : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = game::Manager::current();
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        ms->restartType = 0;
        ms->restartKind = 0;
        ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 1;  // side 1 has the ball
        for (gameCursor& c : m->cursors->cursor) {
            c.controller = 255;
            c.held = 255;
        }
        for (int side = 0; side < 2; ++side) {
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
            plShared().closeSupport[side][0] = plShared().closeSupport[side][1] = 255;
        }
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* q = s.player(slot);
            q->st.action = 1;
            q->st.controlKind = 1;
            q->st.role = 20;
            q->abilities = abil;
        }
        abil[25] = 100;  // scaled above 40: 100
        m->cursors->ballPlayerPair(0)[0] = 6;
        m->cursors->ballPlayerPair(0)[1] = 5;
        h = s.at(16, 0.0f, 0.0f);
        p = s.at(5, -1000.0f, 0.0f);
        f1 = s.at(6, 3000.0f, 3000.0f);
        s.ballAt(0.0f, 0.0f);
        ms->ballControllerId = ms->ballHolderId = h->st.playerId;
        ms->gameToucherLog[0] = h->st.slot;
        s.ball()->touchKind = 3;
        p->st.ballAngle = 0;
        p->st.ownGoalAngle = 0x8000;
        p->st.ballDist = 1000;
        p->st.ballDistSq = 1000 * 1000;
        p->st.distSqTo[h->st.slot] = 1000.0f * 1000.0f;
        p->st.countF = 0;
        f1->st.ballAngle = 0x8000;
        f1->st.ballDistSq = 2000 * 2000;
        h->st.jostleTime = 1;  // the holder is in his kick
        for (int side = 0; side < 2; ++side) {
            gameAiTeam* t = gameAiTeamOf(static_cast<std::uint8_t>(side));
            ASSERT_NE(t, nullptr);
            t->comLevel = 3;
            t->possessionTicks = 255;
            t->spaceAhead = 0;
        }
    }
    void setPressing(std::uint8_t side, std::uint8_t value)
    {
        m->teams[side]->teamSettings[kGameTeamTacticsAt + kGameTacticPressing] = value;
    }
    game::Manager* m = nullptr;
    game::Player* p = nullptr;
    game::Player* h = nullptr;
    game::Player* f1 = nullptr;
    std::uint8_t abil[48] = {};
};

// A pad of his side asking for the press (bit 0x80000 of its held word)
// sends a second ball player of a person's side at the holder, with that
// cursor's number as his press cursor. The bit on a pad of the other side,
// or no bit, leaves him as he was.
TEST_F(TeamPress, APadOfHisSideAsksForThePress)
{
    p->st.controlKind = 2;
    gameCursor& c = m->cursors->cursor[3];
    c.controller = 1;
    c.held = 6;  // the cursor holds the first ball player, not him
    c.padRecord = 2;
    struct Case {
        std::uint8_t side;
        std::uint32_t held;
        bool presses;
    };
    for (const Case k : {Case{0, 0, false}, Case{1, 0x80000, false}, Case{0, 0x80000, true}}) {
        p->setAction(1, 0);
        c.side = k.side;
        ms->padRecords[2][2] = k.held;
        EXPECT_EQ(p->tryTeamPress(), k.presses) << int(k.side) << " " << k.held;
        EXPECT_EQ(p->st.action, k.presses ? 67 : 1);
        if (k.presses) {
            EXPECT_EQ(p->st.workWordD, 3) << "the press cursor is the asking cursor's number";
        }
    }
}

// The computer's own choice for a second ball player whom nothing else
// sends: a roll of S(ability 25, 40) + 50 = 150 for a side set to press
// high (0), + 10 = 110 in the middle (1), and 5 for a side set to sit back
// (2). The holder is in his kick and 1 m away, so a roll that passes ends
// in the press. Each side's own byte counts: the other side is set the
// opposite way.
TEST_F(TeamPress, TheComputerPressesByItsSidesPressingSetting)
{
    for (const std::uint8_t pressing : {0, 1, 2}) {
        setPressing(0, pressing);
        setPressing(1, static_cast<std::uint8_t>(2 - pressing));
        sysRandomSeed(&sysRandomProgram, 7);
        int presses = 0;
        for (int i = 0; i < 40; ++i) {
            p->setAction(1, 0);
            if (p->tryTeamPress()) {
                ++presses;
                EXPECT_EQ(p->st.action, 67);
                EXPECT_EQ(p->st.workWordD, 255);
            }
        }
        if (pressing == 2)
            EXPECT_LT(presses, 12) << "a chance of 5 in 100";
        else
            EXPECT_EQ(presses, 40) << "a chance of " << (pressing == 0 ? 150 : 110) << " in 100";
    }
    // A defender (role 9 or below) has his chance divided by 20: sitting
    // back, 5 / 20 = 0.
    p->st.role = 9;
    int presses = 0;
    for (int i = 0; i < 40; ++i) {
        p->setAction(1, 0);
        presses += p->tryTeamPress() ? 1 : 0;
    }
    EXPECT_EQ(presses, 0);
}

// What the computer's choice waits for: the possession to have settled for
// F(8), his chase timer, a skill level above 2; and near his own goal (12
// m) at level 3 he goes without a roll even when his side sits back.
TEST_F(TeamPress, TheComputersChoiceWaitsAndNearGoalIsSure)
{
    setPressing(0, 2);
    p->st.role = 9;  // no roll can pass
    gameAiTeam* t = gameAiTeamOf(0);
    t->possessionTicks = 0;
    EXPECT_FALSE(p->tryTeamPress()) << "the possession has only just changed";
    t->possessionTicks = 255;
    p->st.countF = 2;
    EXPECT_FALSE(p->tryTeamPress()) << "the chase timer runs";
    p->st.countF = 0;
    EXPECT_FALSE(p->tryTeamPress()) << "far from goal, nothing but a roll";
    // Ball and players 10 m from his own goal centre.
    const float goal = -static_cast<float>(p->st.attackDir) * 13465.0f;
    const float x = goal + static_cast<float>(p->st.attackDir) * 2560.0f;
    s.ballAt(x, 0.0f);
    s.at(16, x, 0.0f);
    t->comLevel = 2;
    EXPECT_FALSE(p->tryTeamPress()) << "level 2 never chooses";
    t->comLevel = 3;
    EXPECT_TRUE(p->tryTeamPress());
    EXPECT_EQ(p->st.action, 67);
}

// The computer player's think takes the press for the second ball player,
// and a close-support player's too; a player neither of these is never
// sent, whatever his pad's side asks.
TEST_F(TeamPress, TheThinkSendsTheSecondBallPlayerAndTheCloseSupport)
{
    p->st.controlKind = 2;
    gameCursor& c = m->cursors->cursor[3];
    c.controller = 1;
    c.held = 6;
    c.padRecord = 2;
    c.side = 0;
    ms->padRecords[2][2] = 0x80000;
    game::Player* other = s.at(7, -1500.0f, 500.0f);
    other->st.controlKind = 2;
    other->st.distSqTo[h->st.slot] = 1000.0f * 1000.0f;
    plAiThink(other);
    EXPECT_NE(other->st.action, 67) << "neither the second ball player nor a close support";
    plAiThink(p);
    EXPECT_EQ(p->st.action, 67);
    plShared().closeSupport[0][0] = other->st.slot;
    plAiThink(other);
    EXPECT_EQ(other->st.action, 67) << "a close support presses the holder";
}

// With the ball loose the think sends the second ball player after it (the
// support chase, action 27) when he is the side's man for it: within 24 m
// of the goal he attacks, his first ball player ahead of him to the ball
// but 2 m or more away, the ball running across him. This chase saves no
// clearance and gives no order.
TEST_F(TeamPress, TheThinkSendsTheSecondBallPlayerAfterALooseBall)
{
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    ms->gameToucherLog[0] = 255;
    ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
    s.ball()->touchKind = 2;
    s.ball()->dir = 0x4000;
    p->st.ballAngle = 0;
    p->st.kickClock = 1000.0f;
    p->st.goalDistSq = 20000000;
    p->st.savedAction = 255;
    p->st.distSqTo[f1->st.slot] = 3000.0f * 3000.0f;
    f1->st.ballDistSq = 500 * 500;
    f1->st.action = 1;
    plAiThink(p);
    EXPECT_EQ(p->st.action, 27);
    EXPECT_EQ(p->st.actionWork[7], 255) << "no chase order";
    EXPECT_EQ(p->st.savedAction, 255);
}

// Nearer the loose ball than his first ball player and far from the goal
// he attacks, the second ball player goes after it to clear it (action 27
// with the clearance, action 10, saved) when it is near his own goal: he
// stands within 16 m of it, or the ball comes down within 16 m of it; and
// only with the opposing first ball player within 8 m of him. The ball
// after a keeper's save (touch state 11) is not his.
TEST_F(TeamPress, TheThinkSendsTheSecondBallPlayerToClearALooseBallNearHisGoal)
{
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    ms->gameToucherLog[0] = 255;
    ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
    m->cursors->ballPlayerPair(1)[0] = h->st.slot;  // 1000 units (4 m) from him
    h->st.action = 1;
    const float ownGoal = -static_cast<float>(p->st.attackDir) * 13465.0f;
    const float toward = static_cast<float>(p->st.attackDir);  // from his own goal up the field
    struct Case {
        const char* what;
        std::int32_t ownGoalDistSq;
        std::uint8_t landing;
        float landingFromGoal;  // along the field, units
        std::uint16_t touch;
        bool chases;
    };
    const Case cases[] = {
        {"10 m from his goal", 2560 * 2560, 0, 0.0f, 2, true},
        {"20 m from his goal", 5120 * 5120, 0, 0.0f, 2, false},
        {"20 m out, the ball coming down 10 m out", 5120 * 5120, 1, 2560.0f, 2, true},
        {"20 m out, the ball coming down 17 m out", 5120 * 5120, 1, 4352.0f, 2, false},
        {"10 m out, the keeper's save", 2560 * 2560, 0, 0.0f, 11, false},
    };
    for (const Case& c : cases) {
        p->st.action = 1;
        p->st.subState = 0;
        p->st.savedAction = 255;
        p->st.kickClock = 1000.0f;
        p->st.goalDistSq = 40000000;  // beyond 24 m: no goal-side chase
        p->st.ownGoalDistSq = c.ownGoalDistSq;
        p->st.distSqTo[f1->st.slot] = 3000.0f * 3000.0f;
        f1->st.action = 1;
        f1->st.ballDistSq = 2000 * 2000;  // farther from the ball than he is
        s.ball()->touchKind = c.touch;
        s.ball()->landingMarkerOn = c.landing;
        s.ball()->landingPoint[0] = ownGoal + toward * c.landingFromGoal;
        s.ball()->landingPoint[2] = 0.0f;
        plAiThink(p);
        EXPECT_EQ(p->st.action == 27, c.chases) << c.what;
        if (c.chases)
            EXPECT_EQ(p->st.savedAction, 10) << c.what;
        else
            EXPECT_NE(p->st.savedAction, 10) << c.what;
    }
}

// A second ball player whose press time has run out follows on from the
// press (he marks), unless his side still chooses the press: 10 m from his
// own goal at level 3 he presses on.
TEST_F(TeamPress, TheSecondBallPlayerPressesOnWhileHisSideChoosesThePress)
{
    setPressing(0, 2);
    p->st.role = 9;  // no roll can pass
    const float goal = -static_cast<float>(p->st.attackDir) * 13465.0f;
    for (const bool nearGoal : {false, true}) {
        const float x = nearGoal ? goal + static_cast<float>(p->st.attackDir) * 2560.0f : 0.0f;
        s.ballAt(x, 0.0f);
        s.at(16, x, 0.0f);
        p->setAction(67, 1);
        p->st.savedAction = 255;
        pldef::pressTimer(*p) = 0;
        pldef::coverTimer(*p) = 0;
        EXPECT_EQ(p->decideNextAction(11), nearGoal ? 0 : 1) << nearGoal;
        EXPECT_EQ(p->st.action, nearGoal ? 67 : 22) << nearGoal;
    }
}

}  // namespace
