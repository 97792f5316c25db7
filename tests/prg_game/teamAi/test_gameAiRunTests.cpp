// The team's tests for the open-play runs (behind the defence, the wide
// defender pushing on, a defender held by an attacker's threat) and the
// player giving the ball room at a kick-in.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/gameHelpers.h"

namespace {

class AiRunTests : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        gameSetPhase(m, 0);
        clearPitch();
        for (int side = 0; side < 2; ++side) {
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
            team(side) = gameAiTeam{};
            team(side).attackDir = side == 0 ? 1.0f : -1.0f;
        }
        savedSwitch = m->randomSwitch;
        m->randomSwitch = nullptr;  // every match draw 0
        ms->aiFrame.shape[0].midX = 0.0f;
        ms->aiFrame.shape[0].frontX = 2000.0f;
        ms->aiFrame.shape[1].lineX = 9000.0f;
        ASSERT_TRUE(gameAiTeamDecisionsAllowed());
    }
    void TearDown() override
    {
        m->randomSwitch = savedSwitch;
        aitest::World::TearDown();
    }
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
    decltype(game::Manager::randomSwitch) savedSwitch{};
};

}  // namespace

TEST_F(AiRunTests, RunBehindTheDefence)
{
    // Slot 9 in behaviour 18 with a strong drive (the drive roll always
    // passes); strategy level 2: room for k = 2 runners, and he is the one
    // runner ahead of the middle line (n = 1). The ball at (3000, 0).
    struct Case {
        const char* what;
        std::uint8_t role, level, laneOpen;
        float x;
        bool blocker;
        bool want;
    } cases[] = {
        {"a forward behind the ball, lane clear", 20, 2, 0, 1000.0f, false, true},
        {"ahead of the ball", 20, 2, 0, 3500.0f, false, false},
        {"more than 3072 behind the ball", 20, 2, 0, -100.0f, false, false},
        {"an opponent in his way", 20, 2, 0, 1000.0f, true, false},
        {"no room at strategy level 0", 20, 0, 0, 1000.0f, false, false},
        {"a midfielder without an open lane", 12, 2, 0, 1000.0f, false, false},
        {"a midfielder past the middle with the lane open", 12, 2, 1, 1000.0f, false, true},
        {"a defender", 8, 2, 1, 1000.0f, false, false},
    };
    for (const Case& c : cases) {
        clearPitch();
        game::Player* q = at(9, c.x, 0.0f);
        q->st.role = c.role;
        ai(9)->aiRecord.behaviour = 18;
        ai(9)->aiRecord.condition = 90;  // the attack drive
        ms->aiFrame.strategyLevel[0] = c.level;
        team(0).goalPathOpen = c.laneOpen;
        if (c.blocker)
            at(16, c.x + 1200.0f, 0.0f);
        ball(3000.0f, 0.0f);
        EXPECT_EQ(plAiWantsBehaviour18(q), c.want) << c.what;
    }
}

TEST_F(AiRunTests, WideDefenderKeepsPushingOn)
{
    // The ball (and the AI ball point) at halfway: a wide defender of side
    // 0 keeps on while no more than 2048 behind it (2560 once in
    // behaviour 29), never while the ball is 3008 into the attacked half or
    // his side defends.
    struct Case {
        float x, ballX;
        std::uint8_t beh, lost;
        bool keep;
    } cases[] = {
        {-1500.0f, 0.0f, 0, 0, true},
        {-2300.0f, 0.0f, 0, 0, false},
        {-2300.0f, 0.0f, 29, 0, true},
        {-2700.0f, 0.0f, 29, 0, false},
        {-1500.0f, 3100.0f, 29, 0, false},
        {-1500.0f, 0.0f, 29, 1, false},
    };
    for (const Case& c : cases) {
        game::Player* q = at(4, c.x, 6000.0f);
        ai(4)->aiRecord.behaviour = c.beh;
        ms->gameSideLostBall[0] = c.lost;
        ball(c.ballX, 0.0f);
        EXPECT_EQ(plAiWideDefenderKeep(q), c.keep) << c.x << " " << c.ballX << " " << int(c.beh);
    }
}

TEST_F(AiRunTests, AttackerThreatHoldsADefender)
{
    // Side 0 defends the goal at x = -13465. Opponent slot 16 (top speed
    // 6400 with no speed loss: half is 3200).
    struct Case {
        const char* what;
        float x, vx;
        std::int32_t speed;
        std::uint16_t moveDir;
        std::uint8_t role;
        bool holds, threat;
    } cases[] = {
        {"in the penalty area", -10000.0f, 0.0f, 0, 0, 5, false, true},
        {"standing in midfield", -5000.0f, 0.0f, 0, 0, 5, false, false},
        {"running at goal fast", -5000.0f, 0.0f, 4000, 0x8000, 5, false, true},
        {"running at goal slowly", -5000.0f, 0.0f, 3000, 0x8000, 5, false, false},
        {"running across fast", -5000.0f, 0.0f, 4000, 0x4000, 5, false, false},
        {"about to enter the area", -8000.0f, -100.0f, 0, 0, 5, false, true},
        {"the ball holder himself", -10000.0f, 0.0f, 0, 0, 5, true, false},
        {"asked of a midfielder", -10000.0f, 0.0f, 0, 0, 10, false, false},
    };
    game::Player* d = at(4, -9000.0f, 3000.0f);
    for (const Case& c : cases) {
        game::Player* o = at(16, c.x, 0.0f);
        o->st.vel[0] = c.vx;
        o->st.speed = c.speed;
        o->st.moveDir = c.moveDir;
        o->st.speedPenalty = 0;
        d->st.role = c.role;
        ms->ballControllerId = c.holds ? o->st.playerId : 0xFF;
        EXPECT_EQ(plAiAttackerRunTest(d), c.threat) << c.what;
    }
}

TEST_F(AiRunTests, GivingTheBallRoomAtAKickIn)
{
    // Restart type 1: the ball's place with radius 2342.4. A player inside
    // it runs to the ball's place shifted 1024 along x; one outside it, one
    // whose own target lies more than 5120 away (radius 1830.4) and anybody
    // while the first ball player is already kicking (action 5) stay put.
    ms->restartType = 1;
    ball(0.0f, 0.0f);
    ms->restartType = 1;
    m->cursors->ballPlayerPair(0)[0] = 7;
    struct Case {
        float x, targetX;
        std::uint8_t firstAction;
        bool moves;
    } cases[] = {
        {2000.0f, 2000.0f, 7, true},
        {2400.0f, 2400.0f, 7, false},
        {2000.0f, 8000.0f, 7, false},
        {1800.0f, 8000.0f, 7, true},
        {2000.0f, 2000.0f, 5, false},
    };
    for (const Case& c : cases) {
        game::Player* q = at(6, c.x, 0.0f);
        q->st.action = 7;
        q->st.speed = 0;
        q->st.targetX = c.targetX;
        q->st.targetZ = 0.0f;
        at(7, -3000.0f, 0.0f)->st.action = c.firstAction;
        plAiGiveSpace(q);
        EXPECT_FLOAT_EQ(q->st.targetX, c.moves ? 1024.0f : c.targetX) << c.x << " " << c.targetX;
    }
    // Only open play and the kick-in.
    ms->restartType = 2;
    game::Player* q = at(6, 500.0f, 0.0f);
    q->st.targetX = 500.0f;
    plAiGiveSpace(q);
    EXPECT_FLOAT_EQ(q->st.targetX, 500.0f);
}

TEST_F(AiRunTests, GivingTheBallRoomByHowTheHolderFacesHim)
{
    // Open play, side 0 on the ball: slot 8 holds it at the centre facing
    // +x; slot 9, the side's first ball player (in behaviour 19), is asked.
    // Radius 2304 + (0x1000 - a) / 8 for a facing difference a below 0x1000
    // (in front: 2816), 2304 - (a - 0x1000) / 16 above it but at least 1536
    // (straight behind: 512, so 1536). Inside it he runs to the holder's
    // place shifted 1024 along x.
    ms->restartType = 0;
    ball(0.0f, 0.0f);
    game::Player* h = at(8, 0.0f, 0.0f);
    h->st.facing = 0;
    holder(8);
    m->cursors->ballPlayerPair(0)[0] = 9;
    ai(9)->aiRecord.behaviour = 19;
    ai(9)->aiRecord.subStep = 1;
    struct Case {
        float x;
        bool moves;
    } cases[] = {
        {2700.0f, true},
        {2900.0f, false},
        {-1400.0f, true},
        {-1700.0f, false},
    };
    for (const Case& c : cases) {
        game::Player* q = at(9, c.x, 0.0f);
        q->st.action = 7;
        q->st.speed = 0;
        q->st.targetX = c.x;
        q->st.targetZ = 0.0f;
        plAiGiveSpace(q);
        EXPECT_FLOAT_EQ(q->st.targetX, c.moves ? 1024.0f : c.x) << c.x;
    }
    // In behaviour 12 (or 0) he is left alone.
    ai(9)->aiRecord.behaviour = 12;
    game::Player* q = at(9, 2000.0f, 0.0f);
    q->st.targetX = 2000.0f;
    plAiGiveSpace(q);
    EXPECT_FLOAT_EQ(q->st.targetX, 2000.0f);
}

TEST_F(AiRunTests, GivingTheBallRoomByThePlayersOwnLevel)
{
    // Open play, side 0 defending, slot 20 of the other side holds the ball
    // at the centre. Slot 6, a defender (role 4) of a person's side, is
    // asked; the level that counts is his own, the match's setting moved
    // by his ability byte 10 (40: one down; 100: one up). At level 0 he
    // keeps 2560 off the holder, at any other 1536; at level 5 a defender
    // of role below 8 is left where he is. Inside the radius he runs to
    // the holder's place shifted 1024 along x.
    ms->restartType = 0;
    ms->gameSideLostBall[0] = 1;
    ball(0.0f, 0.0f);
    at(20, 0.0f, 0.0f)->st.facing = 0x8000;
    holder(20);
    m->cursors->ballPlayerPair(0)[0] = 7;
    at(7, -3000.0f, 0.0f)->st.action = 7;
    struct Case {
        float x;
        std::int32_t setting;
        std::uint8_t ability10;
        bool moves;
    } cases[] = {
        {2000.0f, 1, 40, true},    // level 0: radius 2560
        {2000.0f, 1, 100, false},  // level 2: radius 1536
        {1200.0f, 4, 100, false},  // level 5: left alone
        {1200.0f, 4, 40, true},    // level 3
    };
    static std::uint8_t abilities[48] = {};
    for (const Case& c : cases) {
        ms->aiFrame.comLevelSetting = c.setting;
        abilities[10] = c.ability10;
        game::Player* q = at(6, c.x, 0.0f);
        const std::uint8_t* kept = q->abilities;
        q->abilities = abilities;
        q->st.controlKind = 1;
        q->st.role = 4;
        q->st.action = 7;
        q->st.speed = 0;
        q->st.targetX = c.x;
        q->st.targetZ = 0.0f;
        plAiGiveSpace(q);
        EXPECT_FLOAT_EQ(q->st.targetX, c.moves ? 1024.0f : c.x)
            << c.x << ", setting " << c.setting << ", ability " << int(c.ability10);
        q->abilities = kept;
    }
}
