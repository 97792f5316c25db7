// Free running on the generated motion catalogue: players sent from a
// stand to a point run there and stop; the turn and step choices at their
// thresholds; 22 players sent over the whole pitch all arrive, the same
// way twice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr float kSurroundX = 13465.0f + 1280.0f;
constexpr float kSurroundZ = 8729.0f + 1280.0f;

class FreeRun : public anmtest::CatalogueArchives {
protected:
    // A started match with its 22 players standing at places of their own.
    bool startMatch()
    {
        if (!match.build())
            return false;
        game::Manager* m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        match.frame();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = m->getPlayerRef(slot);
            if (p == nullptr || p->anime == nullptr)
                return false;
            p->st.pos[0] = static_cast<float>((slot <= 11 ? -1 : 1) * static_cast<int>(500 + 800 * (slot % 11)));
            p->st.pos[2] = static_cast<float>(-6000 + 1000 * static_cast<int>(slot % 12));
            p->st.facing = slot <= 11 ? 0 : 0x8000;
            p->st.moveDir = p->st.facing;
            p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        }
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        // The runs under test are sent by hand, as a cut-scene walks its
        // actors: behaviour 55 keeps the computer's think off the players,
        // so that no role position overwrites their move targets.
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            plAiSetBehaviour(m->getPlayerRef(slot), 55);
        return true;
    }

    game::Player* player(std::uint32_t slot) { return match.manager->getPlayerRef(slot); }

    static void sendTo(game::Player* p, float x, float z, std::int32_t speed)
    {
        p->st.targetX = x;
        p->st.targetZ = z;
        plrun::targetSpeed(*p) = speed;
        plrun::setArrivalRadius(*p, 0x4000);
        p->setAction(7, 0);
    }

    static float distTo(const game::Player* p, float x, float z)
    {
        return std::hypot(p->st.pos[0] - x, p->st.pos[2] - z);
    }

    static bool standing(const game::Player* p)
    {
        const std::uint16_t s = p->st.subState;
        return p->st.action == 7 && p->st.speed == 0 && (s == 4 || s == 5 || s == 17);
    }

    void TearDown() override
    {
        match.end();
        CatalogueArchives::TearDown();
    }

    gametest::Match match;
};

TEST_F(FreeRun, FromAStandToAPointAtEachSpeed)
{
    ASSERT_TRUE(startMatch());
    struct Case {
        std::int32_t speed;
        float dx, dz;
        std::int32_t topAtLeast;  // the run speed reached on the way
    } cases[] = {
        {2816, 2560.0f, 0.0f, 2048},   // a 10 m jog ahead
        {4352, 0.0f, 5120.0f, 3072},   // 20 m to the side
        {4864, -5120.0f, 2560.0f, 3584},  // behind, at a slant
        {6400, 7680.0f, -2560.0f, 4096},  // a long run at full speed
    };
    game::Player* p = player(7);
    for (const Case& c : cases) {
        const float x = p->st.pos[0] + c.dx;
        const float z = p->st.pos[2] + c.dz;
        sendTo(p, x, z, c.speed);
        std::int32_t top = 0;
        int frames = 0;
        for (; frames < 60 * 40; ++frames) {
            match.frame();
            top = std::max(top, p->st.speed);
            ASSERT_TRUE(std::isfinite(p->st.pos[0]) && std::isfinite(p->st.pos[2]));
            if (frames > 30 && standing(p) && distTo(p, x, z) < 512.0f)
                break;
        }
        EXPECT_LT(frames, 60 * 40) << c.speed << " never stood at the point";
        EXPECT_LT(distTo(p, x, z), 512.0f) << c.speed;
        EXPECT_GE(top, c.topAtLeast) << c.speed;
        EXPECT_LE(top, 6400 + 1536) << c.speed;
        // Once arrived he stays.
        for (int i = 0; i < 60; ++i)
            match.frame();
        EXPECT_LT(distTo(p, x, z), 512.0f) << c.speed;
        EXPECT_EQ(p->st.speed, 0) << c.speed;
    }
}

TEST_F(FreeRun, TheStopTestBrakesWithinTheRunsStoppingDistance)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(3);
    p->anime->startMotionAt(846, 0.0f, false, 0.0f, 0);
    plrun::setArrivalRadius(*p, 0);
    struct Case {
        std::int32_t speed, D, answer;
    } cases[] = {
        {6400, 13332, 2},  // 6400 x 6400 / 3072 = 13333
        {6400, 13333, 1},
        {3072, 3071, 2},
        {3072, 3072, 1},
        {0, 0, 1},
    };
    for (const Case& c : cases) {
        p->st.speed = c.speed;
        EXPECT_EQ(p->runContinue(c.D, 0), c.answer) << c.speed << " " << c.D;
    }
    plrun::setArrivalRadius(*p, 100);
    p->st.speed = 6400;
    EXPECT_EQ(p->runContinue(13432, 0), 2);
    // A sprint (17) becomes the braking run 854 at once.
    p->anime->startMotionAt(17, 4.0f, false, 0.0f, 0);
    EXPECT_EQ(p->runContinue(1 << 24, 0), 0);
    EXPECT_EQ(p->anime->f.motionId, 854);
    EXPECT_EQ(p->st.subState, 9);
}

// While play is off a runner told to stop takes the run that stops (854)
// from its mark: he brakes over the half metre the stop test allows a run
// of 6160, stands once the motion has played out and stays standing.
TEST_F(FreeRun, WithPlayOffARunnerStopsThroughTheRunThatStops)
{
    ASSERT_TRUE(startMatch());
    game::Manager* m = match.manager;
    game::Player* p = player(5);
    // A dead ball after a throw-in's whistle: his walk turns a run round
    // (sub-state 8) with the target just behind him. He was sent on the
    // plain walk already, as the dead-ball step marks whoever it sends: a
    // player in that walk who was never sent is one the restart's scene
    // may still take over for its own walk-in.
    gameSetPhase(m, 3);
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    m->state.status.setByte(game::MatchStatus::kStoppageReason, 2);
    ASSERT_FALSE(gameIsPlayOn());
    p->st.facing = p->st.moveDir = 0;
    p->anime->startMotionAt(182, 36.0f, false, 0.0f, 0);
    p->st.speed = p->st.motionSpeed = 6160;
    p->setAction(253, 8);
    p->restartMark = 1;
    p->st.targetX = p->st.pos[0] - 20.0f;
    p->st.targetZ = p->st.pos[2];
    const float x0 = p->st.pos[0], z0 = p->st.pos[2];
    match.frame();
    ASSERT_EQ(p->anime->f.motionId, 854);
    ASSERT_EQ(p->st.action, 253);
    EXPECT_EQ(p->st.subState, 9);
    // Frame 36 of 182 is past a quarter of its cycle: from the mark itself.
    EXPECT_LE(p->anime->f.frame, plloco::markOf(854) + 2);
    int frames = 1;
    for (; frames < 200 && p->st.subState == 9; ++frames)
        match.frame();
    EXPECT_NE(p->st.subState, 9) << "the stand comes at the end of the motion";
    EXPECT_LT(frames, 92 - plloco::markOf(854) + 8);
    EXPECT_EQ(p->st.speed, 0);
    const float run = std::hypot(p->st.pos[0] - x0, p->st.pos[2] - z0);
    EXPECT_LT(run, 256.0f) << "he brakes within a metre";
    for (int i = 0; i < 60; ++i)
        match.frame();
    EXPECT_LT(std::hypot(p->st.pos[0] - x0, p->st.pos[2] - z0), run + 64.0f) << "and stays";
    gameSetPhase(m, 0);
}

TEST_F(FreeRun, TurnOnTheSpotFromAStandByTheAngle)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(4);
    struct Case {
        std::int32_t f, speed, motion;
    } cases[] = {
        {4096, 4352, 846}, {4097, 4352, 191}, {8192, 4352, 191},  {8193, 4352, 105},
        {4096, 6400, 854}, {5000, 6400, 109}, {20000, 6400, 104},
    };
    for (const Case& c : cases) {
        p->anime->startMotionAt(846, 0.0f, false, 0.0f, 0);
        p->st.speed = 0;
        p->st.facing = 0;
        p->st.moveDir = 0;
        p->st.subState = 144;
        plrun::targetSpeed(*p) = c.speed;
        const auto r = static_cast<std::uint16_t>(c.f);
        p->turnOnSpot(r, r, c.f, 1 << 22);
        EXPECT_EQ(p->anime->f.motionId, c.motion) << c.f << " " << c.speed;
        EXPECT_EQ(plrun::turnTarget(*p), r);
        EXPECT_NE(p->st.subState, 144);
    }
    // A fast run asked to turn a quarter takes the running turn 850.
    p->anime->startMotionAt(846, 0.0f, false, 0.0f, 0);
    p->st.speed = 5000;
    p->st.facing = 0;
    p->st.moveDir = 0;
    p->turnOnSpot(0, 0x4000, 0x4000, 1 << 22);
    EXPECT_EQ(p->anime->f.motionId, 850);
    EXPECT_EQ(p->st.subState, 1);
}

TEST_F(FreeRun, StepKindsHoldAtTheirThresholds)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(5);
    p->st.targetX = p->st.pos[0] + 5000.0f;
    p->st.targetZ = p->st.pos[2];
    // Walking backward holds down to 92/256 turn, then walks sideways.
    struct Walk {
        std::int32_t from, t, motion;
    } walks[] = {{277, 92, 277}, {277, 91, 281}, {1065, 36, 1065}, {1065, 37, 281}, {0, 97, 277}, {0, 32, 1065}};
    for (const Walk& w : walks) {
        p->anime->startMotionAt(w.from, 0.0f, false, 0.0f, 0);
        p->st.speed = 0;
        p->st.moveDir = 0;
        plrun::runDir(*p) = 0;
        plrun::lookDir(*p) = static_cast<std::uint16_t>(w.t * 256);
        p->st.subState = 40;
        p->walkBackStep(1 << 22);
        EXPECT_EQ(p->anime->f.motionId, w.motion) << w.from << " " << w.t;
    }
}

TEST_F(FreeRun, RunStepsAtTheirEdges)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(6);
    // The pre-check leaves the motions 864 to 870 alone.
    for (std::int32_t m = 864; m <= 870; ++m) {
        p->anime->startMotionAt(m, 2.0f, false, 0.0f, 0);
        p->st.facing = 100;
        p->st.moveDir = 200;
        p->st.heldFacing = 300;
        p->st.speed = 4000;
        plrun::turnFrames(*p) = 0;
        EXPECT_EQ(p->runStepChecked(0x4000, 2048), 0) << m;
        EXPECT_EQ(p->st.facing, 100);
        EXPECT_EQ(p->st.moveDir, 200);
        EXPECT_EQ(p->st.heldFacing, 300);
        EXPECT_EQ(p->st.speed, 4000);
    }
    // Motion 2 with the counter clear and a small change does not brake.
    p->anime->startMotionAt(2, 2.0f, false, 0.0f, 0);
    p->st.heldFacing = 0;
    p->st.speed = 3000;
    EXPECT_EQ(p->runStepChecked(10 * 256, 2048), 0);
    EXPECT_EQ(p->st.speed, 3000);
    // A turn of the run below 2048 answers 0 whatever the motion and stops
    // the player toward the aim.
    for (std::int32_t m : {846, 182, 0}) {
        p->anime->startMotionAt(m, 0.0f, false, 0.0f, 0);
        p->st.speed = 2047;
        EXPECT_EQ(p->turnRunContinue(0x2000, 100, 2048), 0) << m;
        EXPECT_EQ(p->st.speed, 0);
        EXPECT_EQ(p->st.moveDir, 0x2000);
    }
    // The side-step answer of a motion it does not know: 0, nothing done.
    p->anime->startMotionAt(600, 0.0f, false, 0.0f, 0);
    p->st.speed = 3000;
    p->st.facing = 5;
    EXPECT_EQ(p->sideStepContinue(0x8000, 0), 0);
    EXPECT_EQ(p->anime->f.motionId, 600);
    EXPECT_EQ(p->st.facing, 5);
    // The step selector's slow band: 3100 counts as 3072 in motion 52.
    struct Step {
        std::int32_t v, motion;
    } steps[] = {{3100, 729}, {3072, 729}, {3300, 199}};
    for (const Step& c : steps) {
        p->anime->startMotionAt(52, 4.0f, false, 0.0f, 0);
        plrun::turnLock(*p) = 0;
        p->st.speed = 3000;
        p->stepContinue(182, 0, 0, c.v);
        EXPECT_EQ(p->anime->f.motionId, c.motion) << c.v;
    }
}

TEST_F(FreeRun, ALargeChangeOfDirectionStartsTheTurnByTheRunSpeed)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(8);
    struct Case {
        std::int32_t speed, facingOff, motion;
    } cases[] = {{2000, 30000, 187}, {5000, 30000, 183}};
    for (const Case& c : cases) {
        p->anime->startMotionAt(846, 0.0f, false, 0.0f, 0);
        const std::uint16_t a = 0x1000;
        const auto w = static_cast<std::uint16_t>(a + 100 * 256);
        p->st.speed = c.speed;
        p->st.facing = static_cast<std::uint16_t>(w + c.facingOff);
        p->st.moveDir = static_cast<std::uint16_t>(a + 20 * 256);
        p->st.heldFacing = p->st.moveDir;
        plrun::turnFrames(*p) = 0;
        p->moveStartChecked(a, w, 6400, 2048);
        EXPECT_EQ(p->anime->f.motionId, c.motion) << c.speed;
        EXPECT_EQ(plrun::turnTarget2(*p), w);
        EXPECT_EQ(plrun::turnTarget(*p), a);
    }
}

// The step forward (motion 107) that a side step starts toward the run
// direction, caught by a stop while it plays: the stand must end it. Played
// again and again it walks the player on along its turn target for ever,
// over the touch line, whatever his target says. His target lies behind
// him, far (the stop braking toward a stand) and near (the stand that the
// frame waits for).
TEST_F(FreeRun, AStopDuringTheStepForwardEndsInAStand)
{
    ASSERT_TRUE(startMatch());
    game::gameMatch()->status.setByte(game::MatchStatus::kStoppageActive, 0);
    for (gameCursor& c : match.manager->cursors->cursor)
        c.controller = 0xFF;
    game::Player* p = player(3);
    struct Case {
        float behind;    // how far behind him his target lies
        std::uint16_t sub;  // where the stop catches him
    } cases[] = {{2560.0f, 16}, {2560.0f, 17}, {768.0f, 16}, {768.0f, 17}};
    for (const Case& c : cases) {
        const float x0 = -1100.0f, z0 = -280.0f;
        p->st.pos[0] = x0;
        p->st.pos[2] = z0;
        // Stepping toward +x, slightly toward +z; the target behind him.
        const std::uint16_t ahead = p->angleToPoint(x0 + 2560.0f, z0 + 900.0f);
        p->st.facing = ahead;
        p->st.moveDir = ahead;
        plrun::turnTarget(*p) = ahead;
        p->st.speed = 1400;
        p->st.targetX = x0 - c.behind;
        p->st.targetZ = z0;
        plrun::targetSpeed(*p) = 4352;
        plrun::setArrivalRadius(*p, 0x4000);
        p->setAction(7, 0);
        p->st.subState = c.sub;
        p->anime->startMotionAt(107, 10.0f, false, 0.0f, 0);
        float farthest = 0.0f;
        int frames = 0;
        for (; frames < 60 * 20; ++frames) {
            match.frame();
            farthest = std::max(farthest, distTo(p, x0, z0));
            if (frames > 30 && standing(p) && distTo(p, p->st.targetX, p->st.targetZ) < 512.0f)
                break;
        }
        EXPECT_LT(frames, 60 * 20) << c.behind << " " << c.sub << ": never stood at his target, motion "
                                   << p->anime->f.motionId << " at " << p->st.pos[0] << ", " << p->st.pos[2];
        // One step's worth ahead at most (the step plays at 5120 or less).
        EXPECT_LT(farthest, c.behind + 1024.0f) << c.behind << " " << c.sub;
    }
}

// The turn of a sprint (motion 19) is played once: at its end the run's
// pre-check hands on to the motion that follows it. Played again and again,
// the turn would keep the runner on his old line at its own pace, as a
// presser once walked on over the goal line.
TEST_F(FreeRun, TheSprintTurnEndsInsteadOfTurningAgain)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(9);
    const std::uint16_t along = 0x8000;
    p->anime->startMotionAt(19, 0.0f, false, 0.0f, 0);
    p->st.facing = along;
    p->st.moveDir = along;
    p->st.targetFacing = along;
    p->st.targetDir2 = along;
    p->st.speed = 6600;
    // Through the turn to its end, as the run's pre-check carries it.
    int frames = 0;
    for (; frames < 120 && plMotionId(p->anime) == 19; ++frames) {
        p->runStepChecked(0, 1 << 12);
        p->anime->syncAndStep();
    }
    EXPECT_LT(frames, 120) << "the turn of the sprint never ended";
    EXPECT_NE(plMotionId(p->anime), 19);
}

struct Trace {
    std::vector<float> xs;
};

// Sends the 22 players to seeded random points and runs two minutes of play,
// checking every position every frame; true when all stand at their points.
bool runTwentyTwo(gametest::Match& match, std::uint32_t seed, Trace& trace)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> ux(-12800.0f, 12800.0f);
    std::uniform_real_distribution<float> uz(-8192.0f, 8192.0f);
    const std::int32_t speeds[] = {2816, 4352, 4864, 6400};
    float tx[23] = {}, tz[23] = {};
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = match.manager->getPlayerRef(slot);
        tx[slot] = ux(rng);
        tz[slot] = uz(rng);
        p->st.targetX = tx[slot];
        p->st.targetZ = tz[slot];
        plrun::targetSpeed(*p) = speeds[slot % 4];
        plrun::setArrivalRadius(*p, 0x4000);
        // Positioning runs: each looks the way he goes.
        plrun::setMovementKind(*p, 1);
        p->setAction(7, 0);
    }
    // A runner who meets another body on his way reacts to the contact,
    // and the reaction's end moves his target to the point ahead of him.
    bool contacted[23] = {};
    for (int f = 0; f < 60 * 120; ++f) {
        match.frame();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            const game::Player* p = match.manager->getPlayerRef(slot);
            if (p->st.action == 16)
                contacted[slot] = true;
            const float x = p->st.pos[0];
            const float z = p->st.pos[2];
            if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > kSurroundX || std::fabs(z) > kSurroundZ) {
                ADD_FAILURE() << "slot " << slot << " frame " << f << " at " << x << ", " << z;
                return false;
            }
            trace.xs.push_back(x);
            trace.xs.push_back(z);
        }
    }
    bool all = true;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = match.manager->getPlayerRef(slot);
        // The goalkeepers' own think takes them out of the free run into
        // their guard: they stand where their goal needs them instead.
        if (p->st.role == 0)
            continue;
        const float x = contacted[slot] ? p->st.targetX : tx[slot];
        const float z = contacted[slot] ? p->st.targetZ : tz[slot];
        const float d = std::hypot(p->st.pos[0] - x, p->st.pos[2] - z);
        // Standing within the restart distance of the stand (2 m).
        EXPECT_LT(d, 512.0f) << "slot " << slot << " action " << int(p->st.action) << " sub-state "
                             << p->st.subState << " motion " << p->anime->f.motionId;
        EXPECT_EQ(p->st.speed, 0) << slot;
        all = all && d < 512.0f && p->st.speed == 0;
    }
    return all;
}

TEST_F(FreeRun, TwentyTwoPlayersOverThePitchArriveTheSameWayTwice)
{
    ASSERT_TRUE(startMatch());
    // Play on.
    game::gameMatch()->status.setByte(game::MatchStatus::kStoppageActive, 0);
    // Nobody under a controller: a controlled free runner hands over to the
    // ball actions.
    for (gameCursor& c : match.manager->cursors->cursor)
        c.controller = 0xFF;
    // The starting state of every player, the channel and the frame
    // counter, so that the second run starts from the same state.
    std::vector<plState> start;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        start.push_back(player(slot)->st);
    const std::int32_t counter = plShared().frameCounter;
    auto reset = [&] {
        sysRandomSeed(&sysRandomProgram, 1234);
        plShared().frameCounter = counter;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = player(slot);
            p->st = start[slot - 1];
            p->keeper = game::Player::KeeperWork{};
            p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        }
        // The keepers' match-wide values and scratch points as well.
        plShared().keeperSaveFlagCopy = 0;
        plShared().keeperClaimFlags[0] = plShared().keeperClaimFlags[1] = 0;
        gameKeeper::scratch()[0] = gameKeeper::scratch()[1] = 0.0f;
        // The goal-lane bytes of the team AI that the keepers read.
        game::gameMatch()->aiFrame.goalLineOpen[0] = game::gameMatch()->aiFrame.goalLineOpen[1] = 0;
        for (float& v : match.manager->actors.ballResultPoint)
            v = 0.0f;
    };
    Trace first, second;
    reset();
    EXPECT_TRUE(runTwentyTwo(match, 77, first));
    reset();
    EXPECT_TRUE(runTwentyTwo(match, 77, second));
    ASSERT_EQ(first.xs.size(), second.xs.size());
    for (std::size_t i = 0; i < first.xs.size(); ++i) {
        if (first.xs[i] != second.xs[i]) {
            ADD_FAILURE() << "frame " << i / 44 << " value " << i % 44 << ": " << first.xs[i] << " vs "
                          << second.xs[i];
            break;
        }
    }
}

}  // namespace

// A low trap of a still ball leaves a standing free runner its controller
// without taking him out of the run, the ball behind him (the trap turned
// him). The controller the computer runs goes for it: within two seconds
// he has left the run for the ball decisions. A player standing as near
// who does not control it stays in his run.
TEST_F(FreeRun, TheControllerOfAStillBallBesideHimGoesForIt)
{
    ASSERT_TRUE(startMatch());
    game::Manager* m = match.manager;
    game::MatchState* s = game::gameMatch();
    s->status.setByte(game::MatchStatus::kStoppageActive, 0);
    for (gameCursor& c : m->cursors->cursor)
        c.controller = 0xFF;
    ASSERT_TRUE(gameIsPlayOn());
    for (const bool controls : {true, false}) {
        SCOPED_TRACE(controls ? "the controller" : "not the controller");
        game::Player* p = player(controls ? 5 : 6);
        sendTo(p, p->st.pos[0], p->st.pos[2], 2816);
        for (int i = 0; i < 20; ++i)
            match.frame();
        ASSERT_TRUE(standing(p));
        ASSERT_EQ(p->st.facing, 0);
        // The ball lies still 0.9 m behind him; his touch stopped it.
        game::Ball* b = m->ball;
        b->pos[0] = p->st.pos[0] - 230.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = p->st.pos[2];
        b->speed = 0;
        b->vspeed = 0.0f;
        b->touchKind = 0;
        b->predictPath(static_cast<std::int32_t>(game::kBallPathFrames));
        s->gameToucherLog[0] = static_cast<std::uint8_t>(p->st.slot);
        s->ballHolderId = 0xFF;
        s->ballControllerId = controls ? p->st.playerId : 0xFF;
        int frames = 0;
        for (; frames < 120 && p->st.action == 7; ++frames)
            match.frame();
        if (controls)
            EXPECT_LT(frames, 120) << "he stood on in the run beside the ball";
        else
            EXPECT_EQ(p->st.action, 7);
        b->pos[0] = 0.0f;
        b->pos[2] = 0.0f;
        s->ballControllerId = 0xFF;
        p->setAction(7, 0);
    }
}

// A bump's reaction (the stumble 871 or the run through 389) takes over the
// runner's motion and leaves him in his step. At its end he runs on to his
// target: caught in the run change below the speed that switches its
// motion, he once stood in the reaction's last frame for seconds.
TEST_F(FreeRun, ARunnerBumpedOnHisWayRunsOnAtTheReactionsEnd)
{
    ASSERT_TRUE(startMatch());
    game::gameMatch()->status.setByte(game::MatchStatus::kStoppageActive, 0);
    for (gameCursor& c : match.manager->cursors->cursor)
        c.controller = 0xFF;
    struct Case {
        const char* what;
        std::uint16_t sub;
        std::int32_t speed, targetSpeed;
        std::uint16_t runMode;
        std::int32_t reaction;
    } cases[] = {
        {"run change at a jog, 871", 64, 3000, 6400, 128, 871},
        {"run change at a jog, 389", 64, 3000, 6400, 128, 389},
        {"run change at a stride, 871", 64, 4000, 6400, 128, 871},
    };
    game::Player* p = player(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x0 = -2000.0f, z0 = 1000.0f;
        p->st.pos[0] = x0;
        p->st.pos[2] = z0;
        p->st.facing = p->st.moveDir = 0x4000;
        // 20 m straight ahead (+z).
        sendTo(p, x0, z0 + 5120.0f, c.targetSpeed);
        match.frame();
        p->anime->startMotionAt(842, 0.0f, false, 0.0f, 0);
        p->st.facing = p->st.moveDir = p->angleToPoint(p->st.targetX, p->st.targetZ);
        p->st.speed = c.speed;
        p->st.subState = c.sub;
        plrun::runMode(*p) = c.runMode;
        plrun::decisionCountdown(*p) = 4;
        p->contactReaction(c.reaction, 0);
        ASSERT_EQ(p->anime->f.motionId, c.reaction);
        // The reaction runs 80 frames or fewer; a second after it he is out.
        int frames = 0;
        while (p->st.action == 7 && p->anime->f.motionId == c.reaction && frames < 140) {
            match.frame();
            ++frames;
        }
        EXPECT_NE(p->anime->f.motionId, c.reaction)
            << "still in the reaction after " << frames << " frames, sub-state " << p->st.subState << ", frame "
            << plMotionFrame(p->anime);
        // And he gets there.
        for (frames = 0; frames < 60 * 15; ++frames) {
            match.frame();
            if (standing(p) && distTo(p, p->st.targetX, p->st.targetZ) < 512.0f)
                break;
        }
        EXPECT_LT(frames, 60 * 15) << "never stood at his target, motion " << p->anime->f.motionId << " sub-state "
                                   << p->st.subState;
    }
}
