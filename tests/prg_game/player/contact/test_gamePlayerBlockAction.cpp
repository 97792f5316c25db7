// The block action (12): how each technique hands the player on when its
// motion ends, what the ball does when a block meets it, the block
// reaction's start, and a ball rolled into open play that no defender
// stays frozen in a block for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/contact/gamePlayerBlockTarget.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class BlockAction : public gametest::StartedMatch {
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
        // The defender (slot 5) and, 8 m ahead, the opponent (slot 16)
        // with the ball at his feet.
        p = s.at(5, 0.0f, 0.0f);
        t = s.at(16, 2048.0f, 0.0f);
        s.ballAt(2100.0f, 0.0f);
        s.ball()->touchKind = 0;
        for (game::Player* q : {p, t}) {
            q->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            q->st.kickClock = 60.0f;
            q->st.speed = 0;
            q->st.controlKind = 0;
            q->st.facing = q->st.moveDir = 0;
        }
        sense();
    }

    void giveBall(game::Player* holder)
    {
        ms->ballControllerId = ms->ballHolderId = holder != nullptr ? holder->st.playerId : 0xFF;
        ms->gameToucherLog[0] = holder != nullptr ? holder->st.slot : 255;
    }

    void sense()
    {
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSense(s.player(n), 1);
    }

    // Runs the block handler until the player leaves action 12; the frame
    // count, or -1 when he is still blocking after the limit.
    int runBlock(int limit)
    {
        for (int f = 0; f < limit; ++f) {
            p->actBlock();
            if (p->st.action != 12)
                return f;
            p->anime->syncAndStep();
        }
        return -1;
    }

    game::Player* p = nullptr;
    game::Player* t = nullptr;
};

}  // namespace

TEST_F(BlockAction, TheEndOfTheMotionHandsOnByTechniqueAndPossession)
{
    struct Row {
        const char* what;
        std::uint16_t subState;
        std::int32_t motion;
        bool opponentControls;
        std::uint8_t next;
    };
    // The defender is not his side's lead player; with the ball under an
    // opponent's control the shoulder techniques leave him standing (0),
    // the others running (1); with nobody on the ball a non-lead player
    // goes back to the free run (7).
    const Row rows[] = {
        {"plain block, opponent on the ball", 0, 915, true, 1},
        {"stumble motion, opponent on the ball", 11, 915, true, 0},
        {"shoulder charge, opponent on the ball", 32, 915, true, 0},
        {"shielding contest, opponent on the ball", 18, 915, true, 1},
        {"fast charge, opponent on the ball", 206, 1077, true, 1},
        {"plain block, nobody on the ball", 0, 915, false, 7},
        {"fast charge, nobody on the ball", 206, 1077, false, 7},
        {"poke, opponent on the ball", 96, 366, true, 0},
        {"a sub-state the action does not know", 77, 915, true, 7},
    };
    for (const Row& row : rows) {
        giveBall(row.opponentControls ? t : nullptr);
        p->anime->startMotionAt(row.motion, 0.0f, false, 0.0f, 0);
        game::blockTarget(*p) = t->st.slot;
        game::blockBallOpen(*p) = 1;
        game::blockBodyTried(*p) = 0;
        game::blockFlagA(*p) = 0;
        p->st.savedAction = 255;
        p->setAction(12, row.subState);
        const int frames = runBlock(600);
        EXPECT_GE(frames, 0) << row.what << ": still blocking after 10 s";
        EXPECT_EQ(p->st.action, row.next) << row.what;
        if (row.subState == 77) {
            EXPECT_EQ(frames, 0) << row.what << ": leaves on the first frame";
        }
        p->setAction(7, 0);
    }
}

TEST_F(BlockAction, ATargetSlotOutsideThePitchIsNobody)
{
    // A stored target slot outside 1..22 (a damaged sync record) names
    // nobody: the contact step plays nothing and the block still ends.
    giveBall(t);
    for (std::uint8_t slot : {std::uint8_t{0}, std::uint8_t{23}, std::uint8_t{255}}) {
        p->anime->startMotionAt(366, 0.0f, false, 0.0f, 0);
        game::blockTarget(*p) = slot;
        game::blockBallOpen(*p) = 1;
        p->setAction(12, 96);
        EXPECT_GE(runBlock(600), 0) << int(slot);
        EXPECT_EQ(game::blockBallOpen(*p), 1) << int(slot) << ": the ball contact stayed closed";
        p->setAction(7, 0);
    }
}

TEST_F(BlockAction, PokesAndTheLegOutKeepTheBallSlowAndUnderControl)
{
    // The ball runs along the defender's facing at 20000; the block's
    // contact point is at the ball. A leg-out always plays it at 1024 with
    // a lift of 2 to 5; the pokes at 1024..1535 (366) and 2048..3071 (912)
    // with the same lift (no extra lift with the ball running his way);
    // all three give the blocker the ball. None is spread.
    struct Row {
        std::int32_t motion;
        std::int32_t minSpeed, maxSpeed;
    };
    const Row rows[] = {{938, 1024, 1024}, {366, 1024, 1535}, {912, 2048, 3071}};
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (const Row& row : rows) {
            sysRandomSeed(&sysRandomProgram, seed);
            giveBall(nullptr);
            game::Ball* b = s.ball();
            s.ballAt(64.0f, 0.0f);
            b->speed = 20000;
            b->dir = 0;
            b->vspeed = 0.0f;
            p->anime->startMotionAt(row.motion, 0.0f, false, 0.0f, 0);
            p->st.kickClock = 5.0f;  // a hurried block: spread only for the others
            float* c = ms->gameMotionContactPoint;
            c[0] = 60.0f;
            c[1] = -28.0f;
            c[2] = 0.0f;
            game::blockFlagA(*p) = 0;
            p->blockDeflectBall(t->st.slot);
            const std::string what = "motion " + std::to_string(row.motion) + " seed " + std::to_string(seed);
            EXPECT_GE(b->speed, row.minSpeed) << what;
            EXPECT_LE(b->speed, row.maxSpeed) << what;
            const float lift = b->vspeed / -188.0f;
            EXPECT_GE(lift, 2.0f - 0.01f) << what;
            EXPECT_LE(lift, 5.0f + 0.01f) << what;
            EXPECT_EQ(ms->ballControllerId, p->st.playerId) << what;
            EXPECT_EQ(b->state, 4) << what;
        }
    }
}

TEST_F(BlockAction, TheLegOutFellsTheOpponentAwayFromTheBlocker)
{
    // The blocker (facing +x, standing) plays the leg-out (938) with the
    // opponent 200 ahead and 160 to one side (squared distance 66560, within
    // the 82944 the leg-out reaches), facing and moving +x too. The contact
    // record names the blocker as the one who causes the contact, so the
    // opponent's fall side is the side of the angle from the blocker to
    // him against his body angle 0: 160 toward +z is about -39 degrees
    // (27/256, within the 32/256 that turns him from the leg, beyond the 15
    // degrees that would flip the side), a u16 angle above 0x8000: side 1;
    // toward -z: side 0.
    struct Row {
        float z;
        std::uint8_t mirror;
    };
    const Row rows[] = {{160.0f, 1}, {-160.0f, 0}};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        for (const Row& row : rows) {
            sysRandomSeed(&sysRandomProgram, seed);
            giveBall(nullptr);
            s.at(16, 200.0f, row.z);
            t->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            t->st.facing = t->st.moveDir = 0;
            t->st.speed = 0;
            t->setAction(1, 0);
            sense();
            game::Ball* b = s.ball();
            s.ballAt(64.0f, 0.0f);
            b->speed = 20000;
            b->dir = 0;
            b->vspeed = 0.0f;
            p->anime->startMotionAt(938, 0.0f, false, 0.0f, 0);
            p->st.kickClock = 5.0f;
            float* c = ms->gameMotionContactPoint;
            c[0] = 60.0f;
            c[1] = -28.0f;
            c[2] = 0.0f;
            game::blockFlagA(*p) = 0;
            p->blockDeflectBall(t->st.slot);
            EXPECT_EQ(t->anime->f.mirror, row.mirror) << "z " << row.z << " seed " << seed;
        }
    }
}

TEST_F(BlockAction, AKickerCaughtLateLosesTheBallWithoutAKick)
{
    // The opponent is at frame 20 of his shielding kick (531): the ball is
    // freed where it is, nobody holds or controls it, and the blocker's
    // side no longer claims it.
    giveBall(t);
    t->anime->startMotionAt(531, 20.0f, false, 0.0f, 0);
    game::Ball* b = s.ball();
    b->speed = 0;
    p->anime->startMotionAt(915, 0.0f, false, 0.0f, 0);
    p->blockDeflectBall(t->st.slot);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(ms->ballHolderId, 0xFF);
    EXPECT_EQ(ms->ballControllerId, 0xFF);
}

TEST_F(BlockAction, TheBlockReactionStartsAtALimitedSpeed)
{
    // Mode 3: the opponent nearest the ball 1.2 m straight ahead, both
    // facing the same way, so the block is the plain one (motion 132,
    // sub-state 192) along the run. The speed: s above 5376 loses 5 %, else
    // it gains 1024 up to 5376.
    struct Row {
        std::int32_t speed, started;
    };
    const Row rows[] = {{5376, 5376}, {5400, 5130}, {4000, 5024}, {1000, 2024}};
    // The opponent is the first of his side's order by distance to the
    // ball.
    gameAiTeam* other = gameAiTeamOf(1);
    ASSERT_NE(other, nullptr);
    std::fill(std::begin(other->ballOrder), std::end(other->ballOrder), std::uint8_t{255});
    other->ballOrder[0] = 16;
    for (const Row& row : rows) {
        giveBall(nullptr);
        s.at(16, 300.0f, 0.0f);
        s.ballAt(360.0f, 0.0f);
        t->st.facing = t->st.moveDir = 0;
        p->st.facing = p->st.moveDir = 0;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        sense();
        p->setAction(7, 0);
        p->st.speed = row.speed;
        ASSERT_EQ(p->startBlockReaction(3), 1) << row.speed;
        EXPECT_EQ(p->st.action, 12);
        EXPECT_EQ(p->st.subState, 192);
        EXPECT_EQ(plMotionId(p->anime), 132);
        EXPECT_EQ(game::blockTarget(*p), 16);
        EXPECT_EQ(p->st.speed, row.started) << row.speed;
        EXPECT_EQ(p->st.motionSpeed, row.started) << row.speed;
    }
    // The ball holder never blocks.
    p->setAction(7, 0);
    giveBall(p);
    EXPECT_EQ(p->startBlockReaction(3), 0);
    EXPECT_EQ(p->st.action, 7);
}

namespace {

class BlockOpenPlay : public gametest::StartedMatch, public ::testing::WithParamInterface<int> {};

}  // namespace

// A ball rolled at 7000 from 15 m toward a defender with an attacker
// running on to it: for 20 s every player who enters the block action
// leaves it within its motion.
TEST_P(BlockOpenPlay, NoPlayerStaysFrozenInABlock)
{
    const int fps = GetParam();
    ms->clock.setRate(static_cast<std::uint8_t>(fps));
    sysRandomSeed(&sysRandomProgram, 41);
    game::Manager* m = s.match.manager;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    game::Player* d = s.at(5, 0.0f, 0.0f);
    game::Player* a = s.at(18, -800.0f, 600.0f);
    d->st.facing = d->st.moveDir = 0x8000;
    a->st.facing = a->st.moveDir = 0x8000;
    game::Ball* b = s.ball();
    b->pos[0] = -3840.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 0.0f;
    b->kick(nullptr, 7000, 0, 0.0f);
    ms->gameToucherLog[0] = s.player(20)->st.slot;

    int run[23] = {};
    int longest[23] = {};
    int entered = 0;
    for (int f = 0; f < 20 * fps; ++f) {
        s.match.frame();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            if (s.player(slot)->st.action == 12) {
                if (run[slot] == 0)
                    ++entered;
                ++run[slot];
                longest[slot] = std::max(longest[slot], run[slot]);
            } else {
                run[slot] = 0;
            }
        }
    }
    // Every block motion lasts well under 3 s.
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        EXPECT_LE(longest[slot], 3 * fps) << "slot " << slot << " stayed in the block action";
    RecordProperty("blocks", entered);
}

INSTANTIATE_TEST_SUITE_P(Rates, BlockOpenPlay, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& i) { return "fps" + std::to_string(i.param); });

TEST_F(BlockAction, StretchAndRunningReachAnswerOnlyABallAPlayerHasPlayed)
{
    // Nobody controls the ball (or its controller id is not a player):
    // neither technique starts, and the player is left as he was.
    for (std::uint8_t id : {std::uint8_t{0xFF}, std::uint8_t{0x07}}) {
        ms->ballControllerId = id;
        s.ball()->speed = 4096;
        p->setAction(7, 0);
        p->st.kickClock = 60.0f;
        plBlockTarget r;
        r.slot = 16;
        EXPECT_FALSE(p->tryBlockStretch(&r)) << int(id);
        EXPECT_FALSE(p->tryBlockRunReach()) << int(id);
        EXPECT_EQ(p->st.action, 7) << int(id);
    }
}

TEST_F(BlockAction, TheFacingNudgeTurnsOnlyOutOfTheTurningSteps)
{
    struct Row {
        std::int32_t motion;
        bool mirrored;
        std::uint16_t after;
    };
    const Row rows[] = {
        {3, false, 0x1000 + 7168}, {22, true, static_cast<std::uint16_t>(0x1000 - 7168)}, {183, false, 0x1000 + 7168},
        {197, true, static_cast<std::uint16_t>(0x1000 - 7168)}, {0, false, 0x1000},       {24, false, 0x1000},
        {200, true, 0x1000},
    };
    for (const Row& row : rows) {
        p->anime->startMotionAt(row.motion, 0.0f, row.mirrored, 0.0f, 0);
        p->st.facing = 0x1000;
        p->applyStepTurn();
        EXPECT_EQ(p->st.facing, row.after) << row.motion;
    }
}

TEST_F(BlockAction, AKickPassingTheBlockersFootIsDeflected)
{
    // The defender throws the block motion 132 at the opponent's kick
    // (action 12, sub-state 192, aimed at slot 16); the opponent has just
    // kicked the ball at 20000. With ability 3 at its top (the roll's
    // chance 50 + 100 / 2 = 100 %), the ball meets him on the frame of its
    // nearest approach to the motion's contact point when it passes within
    // 96 of it, low enough for the block (not above his reach at 320/180
    // of his height): the block deflects it, he is its last toucher, and
    // it leaves within the deflection's clamps (at most 22528, and at most
    // 9 % more for a block this soon after the kick). Each row changes one
    // thing.
    std::uint8_t abilities[48] = {};
    abilities[3] = 100;
    p->abilities = abilities;
    struct Row {
        const char* what;
        float across;      // the ball's line, sideways from the contact point
        float along;       // how far short of level with it the ball is now
        std::uint8_t kicker;
        float height;
        bool meets;
    };
    // A frame carries the ball 70 along its line: level with the contact
    // point now, its next point is farther; 60 short of it (87 away now at
    // 64 across), its next point is nearer (65 away).
    const Row rows[] = {
        {"passing 64 away, at its nearest", 64.0f, 0.0f, 16, -28.0f, true},
        {"passing 95 away, at its nearest", 95.0f, 0.0f, 16, -28.0f, true},
        {"passing 112 away", 112.0f, 0.0f, 16, -28.0f, false},
        {"still coming nearer", 64.0f, 60.0f, 16, -28.0f, false},
        {"kicked by a team-mate", 64.0f, 0.0f, 6, -28.0f, false},
        {"above his reach", 64.0f, 0.0f, 16, -500.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        sysRandomSeed(&sysRandomProgram, 5);
        giveBall(nullptr);
        p->setAction(12, 192);
        p->st.facing = p->st.moveDir = 0;
        p->st.vel[0] = p->st.vel[2] = 0.0f;
        p->st.kickClock = 4.0f;
        game::blockTarget(*p) = 16;
        p->anime->startMotionAt(132, 6.0f, false, 0.0f, 0);
        p->motionContactPoint(132, 6, p->st.facing, 0);
        const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
        // The ball runs along -x, the given distance across from the
        // contact point.
        game::Ball* b = s.ball();
        s.ballAt(cx + row.along, cz + row.across);
        b->pathY[0] = b->pathY[1] = row.height;
        b->pos[1] = row.height;
        b->pathX[1] = cx + row.along - 70.0f;
        b->speed = 20000;
        b->dir = 0x8000;
        b->touchKind = 4;
        ms->gameToucherLog[0] = row.kicker;
        p->blockKickContactStep();
        if (row.meets) {
            EXPECT_EQ(ms->gameToucherLog[0], p->st.slot);
            EXPECT_GE(b->speed, 1024);
            EXPECT_LE(b->speed, 22528 * 109 / 100);
        } else {
            EXPECT_EQ(ms->gameToucherLog[0], row.kicker);
            EXPECT_EQ(b->speed, 20000);
        }
    }
}

// The flag the turning reach tests is the one of the player's own entry in
// his team manager: clear from the match set-up, and set on one player it
// bars no other (the same squad index of the other side included).
TEST_F(BlockAction, TheTeamEntryFlagIsThePlayersOwnEntrys)
{
    game::Manager* m = s.match.manager;
    for (std::uint32_t n = 1; n <= 22; ++n)
        EXPECT_EQ(game::gameTeamEntryFlagOf(*s.player(n)), 0) << n;
    ASSERT_NE(p->data, nullptr);
    p->data->teamEntryFlag = 1;
    for (std::uint32_t n = 1; n <= 22; ++n)
        EXPECT_EQ(game::gameTeamEntryFlagOf(*s.player(n)), n == p->st.slot ? 1 : 0) << n;
    // The entry is found through the side's team manager too.
    bool inTeam = false;
    for (game::SquadEntry& e : m->teams[0]->squad)
        inTeam = inTeam || (&e == p->data && e.teamEntryFlag == 1);
    EXPECT_TRUE(inTeam);
    p->data->teamEntryFlag = 0;
}

// The flag is the entry's own: reset clears it, assign carries it, and a
// body without an entry (an official) has none.
TEST(TeamEntryFlag, ResetClearsItAssignCarriesItABareBodyHasNone)
{
    game::SquadEntry a, b;
    EXPECT_EQ(a.teamEntryFlag, 0);
    a.teamEntryFlag = 1;
    b.assign(a);
    EXPECT_EQ(b.teamEntryFlag, 1);
    a.reset();
    EXPECT_EQ(a.teamEntryFlag, 0);
    game::Player bare(2, 0, nullptr);
    EXPECT_EQ(game::gameTeamEntryFlagOf(bare), 0);
}
