// Players on motion channels over the default motion catalogue: a headless
// match builds, loads, activates and steps its 22 players for ten seconds
// (reaching no placeholder but the run services and situation tests still
// to come), the
// players step's perception, ball call, countdowns and motion end, the
// motion state machine and the speed rules on generated motions, the
// motion-play helpers, the state queries and the ball target table.
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <utility>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameTeamManager.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionContext.h"
#include "prg/game/player/object/gamePlayerKeeperReact.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "prg/draw/anm/anmPlayer.h"
#include "zq/zqNode.h"
#include "zq/zqUnbuilt.h"

namespace {

// Players on the default catalogue.
class PlayerMotions : public anmtest::CatalogueArchives {
protected:
    // A loaded player (kind 0) on its own channel, playing `motion` from
    // `frame`.
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
            ASSERT_TRUE(p.isLoaded());
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};

// Every placeholder reached while the watcher is installed, by name.
std::set<std::string>& reachedPlaceholders()
{
    static std::set<std::string> names;
    return names;
}

int& placeholderReaches()
{
    static int n = 0;
    return n;
}

void notePlaceholder(const char* operation)
{
    reachedPlaceholders().insert(operation);
    ++placeholderReaches();
}

// Hears of the placeholders reached while it lives.
class PlaceholderWatch {
public:
    PlaceholderWatch()
    {
        reachedPlaceholders().clear();
        placeholderReaches() = 0;
        zqUnbuiltWatcher().store(&notePlaceholder);
    }
    ~PlaceholderWatch() { zqUnbuiltWatcher().store(nullptr); }
    PlaceholderWatch(const PlaceholderWatch&) = delete;
    PlaceholderWatch& operator=(const PlaceholderWatch&) = delete;
};

void placeholderForTheWatch() { KLV_UNBUILT(); }

TEST(PlaceholderWatcher, HearsEveryReachWhileInstalled)
{
    {
        PlaceholderWatch watch;
        placeholderForTheWatch();
        placeholderForTheWatch();
        EXPECT_EQ(placeholderReaches(), 2) << "each reach, not only the first";
        ASSERT_EQ(reachedPlaceholders().size(), 1u);
        EXPECT_NE(reachedPlaceholders().begin()->find("placeholderForTheWatch"), std::string::npos);
    }
    placeholderForTheWatch();
    EXPECT_EQ(placeholderReaches(), 2) << "nothing heard once the watch ends";
}

TEST_F(PlayerMotions, TenSecondsOfTwentyTwoStandingPlayers)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // Set-up: the players initialise (their channels are made), the start
    // query waits until every channel is bound, the start registers them.
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = m->getPlayerRef(slot);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->anime, nullptr) << slot;
        EXPECT_EQ(p->st.action, 0);
    }
    match.frame();
    ASSERT_EQ(m->runState, 3u);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = m->getPlayerRef(slot);
        EXPECT_EQ(p->st.loaded, 1) << slot;
        EXPECT_NE(p->retryId, 0u) << slot;
        // The start applied the line-up: the squad entry's ability block,
        // the abilities and stamina, and the eleven of each side activated.
        ASSERT_NE(p->data, nullptr);
        EXPECT_EQ(p->abilities, p->data->workingAbility());
        EXPECT_EQ(p->st.active, 1) << slot;
        EXPECT_TRUE(p->isActive()) << slot << ": the eleven count as in play";
        EXPECT_EQ(p->st.role, slot == 1 || slot == 12 ? 0 : 1) << slot;
        // The abilities and the stamina penalty of the entry's counter.
        EXPECT_EQ(p->st.baseSpeed, 5650 + 8 * datmanScaleAbove(p->ability(11), 40) - 12 * p->st.speedPenalty);
        EXPECT_EQ(p->st.topSpeed, 7542 + 12 * datmanScaleAbove(p->ability(6), 40) - 16 * p->st.speedPenalty);
        EXPECT_GT(p->ability(11), 0) << "the database's abilities, not an empty block";
        // Standing at a place of his own.
        p->st.pos[0] = static_cast<float>((slot <= 11 ? -1 : 1) * static_cast<int>(500 + 300 * (slot % 11)));
        p->st.pos[2] = static_cast<float>(200 * (slot % 7));
        // The keepers stand in their own goal mouths; one placed in the
        // centre circle would run back to his goal.
        if (p->st.role == 0) {
            p->st.pos[0] = slot <= 11 ? -12800.0f : 12800.0f;
            p->st.pos[2] = 0.0f;
        }
        // The computer's run takes them from the idle action; the think
        // then sends them toward their role places.
        p->st.targetX = p->st.pos[0];
        p->st.targetZ = p->st.pos[2];
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    }
    // Each side has its touchline player, loaded with the others.
    for (game::TeamManager* t : m->teams) {
        ASSERT_NE(t->touchline, nullptr);
        ASSERT_NE(t->touchline->getPlayer(), nullptr);
        EXPECT_NE(t->touchline->getPlayer()->anime, nullptr);
    }
    gameSetTopState(m, 2);
    gameSetPhase(m, 0);
    // A person's pad (cursor 0) steers side 0's keeper for the ten seconds:
    // moved only by its own requests, it is not handed on to an outfield
    // player. The cursors without a controller hold nobody, as the cursors'
    // preparation leaves them.
    gameCursor& pad = m->cursors->cursor[0];
    ASSERT_EQ(pad.controller, 0);
    ASSERT_EQ(pad.held, 1);
    pad.mode = 1;
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller == 0xFF)
            c.held = 0xFF;
    float spotX[23] = {}, spotZ[23] = {};
    std::uint16_t lastTicks[23] = {};
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        spotX[slot] = p->st.pos[0];
        spotZ[slot] = p->st.pos[2];
        lastTicks[slot] = p->anime->f.tickCount;
    }
    // A channel is stepped in a frame when its tick count moves on; a count
    // of 0 is a motion started in that frame.
    // Running to their places the players stay on the pitch (a stride's
    // room behind the goal lines); nobody runs faster than his top speed,
    // and no position goes bad.
    int unstepped = 0, offPitch = 0, tooFast = 0, notFinite = 0;
    constexpr float kLineX = 13465.0f + 256.0f, kLineZ = 8729.0f;
    std::set<std::string> reached;
    // Seeded, so that the ten seconds repeat whatever ran before them.
    sysRandomSeed(&sysRandomProgram, 4321);
    {
        PlaceholderWatch watch;
        for (int i = 0; i < 600; ++i) {
            match.frame();
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                const game::Player* p = m->getPlayerRef(slot);
                const std::uint16_t t = p->anime->f.tickCount;
                unstepped += t == lastTicks[slot] && t != 0 ? 1 : 0;
                lastTicks[slot] = t;
                const float x = p->st.pos[0], z = p->st.pos[2];
                if (!std::isfinite(x) || !std::isfinite(z)) {
                    ++notFinite;
                    continue;
                }
                if (std::fabs(x) > kLineX || std::fabs(z) > kLineZ) {
                    ADD_FAILURE() << slot << " off the pitch at " << x << ", " << z << " in frame " << i;
                    ++offPitch;
                }
                if (p->st.speed < 0 || p->st.speed > p->st.topSpeed) {
                    ADD_FAILURE() << slot << " runs at " << p->st.speed << " in frame " << i;
                    ++tooFast;
                }
            }
            if (offPitch + tooFast > 10)
                break;
        }
        reached = reachedPlaceholders();
    }
    EXPECT_EQ(unstepped, 0) << "the channels were stepped every frame";
    EXPECT_EQ(notFinite, 0);
    EXPECT_EQ(offPitch, 0);
    EXPECT_EQ(tooFast, 0);

    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        // Out of the idle action at once: the outfield players into the
        // computer's run, the keeper nobody holds into his own action; a
        // player a controller holds stays idle. A keeper settled at his
        // guard point holds the guard stance (302).
        // The outfield players run (and may bump into each other) on
        // their way to their places; only the keepers stand.
        if (p->st.role == 0) {
            const std::int32_t motion = p->anime->f.motionId;
            EXPECT_TRUE(motion == 0 || motion == 447 || motion == 1047 || motion == 302)
                << slot << " stands, motion " << motion;
            EXPECT_EQ(p->st.speed, 0) << slot;
            // The keepers guard their goals: the one a person's pad steers
            // stays where he stood, the computer's moves out to his guard
            // point, and neither leaves his penalty area.
            EXPECT_EQ(p->st.action, 130) << slot;
            const float own = slot <= 11 ? -1.0f : 1.0f;
            EXPECT_GT(own * p->st.pos[0], 13465.0f - 4224.0f) << slot << " inside his penalty area";
            EXPECT_LE(own * p->st.pos[0], 13465.0f) << slot;
            EXPECT_LT(std::fabs(p->st.pos[2]), 5158.0f) << slot;
            if (slot == 1) {
                EXPECT_EQ(pad.held, 1) << "the pad still steers him";
                EXPECT_NEAR(p->st.pos[0], spotX[slot], 256.0f) << slot << " stayed near his spot";
                EXPECT_NEAR(p->st.pos[2], spotZ[slot], 256.0f) << slot;
            }
        }
        EXPECT_FLOAT_EQ(p->st.prevPos[0], p->st.pos[0]) << "the end-of-frame step ran";
        // Nobody struck the ball: the kick clocks ran on to their cap
        // instead of being set back by the players' think.
        EXPECT_GE(p->st.kickClock, 500.0f) << slot;
        EXPECT_EQ(p->st.goalLineState, 0) << slot;
    }
    EXPECT_EQ(m->getPlayerRef(12)->st.action, 130) << "the keeper nobody holds";
    EXPECT_GE(m->state.status.playCounter(), 500.0f);

    // On the per-frame path of these ten seconds only the run services and
    // situation tests that the player AI and the ball actions still owe
    // stand in; any other placeholder reached is a fault. (One that gets
    // built simply drops out.)
    static const char* const kStandIns[] = {
        "plrun::runSituation",         "plrun::keepWalking",         "plrun::squadRestartTest",
        "plrun::startMotion484",       "turnWhileRunning",           "runCurve",
        "Player::leaveRunForBall",     "Player::duelSpeedTarget",    "Player::situationEvalL",
        "Player::situationEvalD",      "Player::situationEvalM",     "Player::runFrameTail",
        "Player::isTargetReachable",   "Player::findRunPartner",
        // The statistics' tick reads the database's role map.
        "gameStatsRoleGroupOf",
        // The computer keeper's guard reads the goal-line play, the run to
        // the ball target and the lane to the goal.
        "Player::evalGoalLineBall",    "Player::runToBallTarget",    "gameAiGoalLaneOpen",
    };
    for (const std::string& name : reached) {
        const bool known = std::any_of(std::begin(kStandIns), std::end(kStandIns),
                                       [&](const char* s) { return name.find(s) != std::string::npos; });
        if (!known)
            ADD_FAILURE() << "placeholder reached per frame: " << name;
    }
    match.end();
}

TEST_F(PlayerMotions, StateMachineTurnsOnGeneratedMotions)
{
    game::Player p(0, 0, nullptr);
    play(p, 447, 0);
    // Ids without a step leave the player alone (no speed rules either).
    for (std::int32_t id : {3, 1900}) {
        play(p, id, 0);
        p.st.facing = 1000;
        p.st.speed = 3000;
        p.st.motionSpeed = 77;
        p.stepMotion();
        EXPECT_EQ(p.st.facing, 1000) << id;
        EXPECT_EQ(p.st.speed, 3000) << id;
        EXPECT_EQ(p.st.motionSpeed, 77) << id;
    }
    // Whole-motion turns after the key frame: d x 182 / (N / step) a step,
    // the other way when mirrored; at F == K the player still turns toward
    // the target.
    struct Case {
        std::int32_t id, degrees;
    } cases[] = {{12, 90}, {245, 18}, {248, 135}, {130, -90}, {720, -180}};
    for (const Case& c : cases) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(c.id));
        ASSERT_GT(plan.frames, plan.key + 2) << c.id;
        const std::int32_t rate = std::abs(c.degrees) * 182 / plan.frames;
        for (bool mirror : {false, true}) {
            play(p, c.id, static_cast<float>(plan.key + 1), mirror);
            p.st.facing = 0x4000;
            p.st.wantDir = 0x4000;
            p.stepMotion();
            const std::int32_t sign = (c.degrees < 0 ? -1 : 1) * (mirror ? -1 : 1);
            EXPECT_EQ(p.st.facing, static_cast<std::uint16_t>(0x4000 + sign * rate)) << c.id << " " << mirror;
            EXPECT_EQ(p.st.turnRate, rate) << c.id;
        }
        play(p, c.id, static_cast<float>(plan.key));
        p.st.facing = 0x4000;
        p.st.wantDir = 0x4100;
        p.st.turnRate = 0x80;
        p.stepMotion();
        const bool towardAtKey = c.id == 12 || c.id == 245 || c.id == 248 || c.id == 130 || c.id == 720;
        EXPECT_EQ(p.st.facing, towardAtKey ? 0x4080 : 0x4000) << c.id << " at the key frame";
    }
    // A whole-motion turn of 180 degrees over 30 frames at step 1 turns
    // 1,092 a step: the rate of motion 11 at the generated length.
    {
        const datagen::MotionPlan plan = datagen::motionPlan(11);
        EXPECT_EQ(180 * 182 / 30, 1092);
        play(p, 11, static_cast<float>(plan.key + 1));
        p.st.facing = 0;
        p.stepMotion();
        EXPECT_EQ(p.st.turnRate, 180 * 182 / plan.frames);
    }
    // Steady turns: facing +/- M x turnRate.
    play(p, 298, 2);
    p.st.facing = 100;
    p.st.turnRate = 50;
    p.stepMotion();
    EXPECT_EQ(p.st.facing, 150);
    play(p, 804, 2, true);
    p.st.facing = 100;
    p.stepMotion();
    EXPECT_EQ(p.st.facing, 150) << "minus, mirrored";
    // Toward the target by the turn rate.
    play(p, 4, 2);
    p.st.facing = 0;
    p.st.wantDir = 0x8000 - 1;
    p.st.turnRate = 1000;
    p.stepMotion();
    EXPECT_EQ(p.st.facing, 1000);
    EXPECT_FALSE(gamePlayerHasMotionStep(3));
    EXPECT_FALSE(gamePlayerHasMotionStep(1900));
    EXPECT_TRUE(gamePlayerHasMotionStep(1892));
    // 1,030 of the table's 1,889 ids have no step.
    int withStep = 0;
    for (std::int32_t id = 4; id <= 1892; ++id)
        withStep += gamePlayerHasMotionStep(id) ? 1 : 0;
    EXPECT_EQ(1889 - withStep, 1030);
}

TEST_F(PlayerMotions, SpeedRulesOnGeneratedMotions)
{
    game::Player p(0, 0, nullptr);
    play(p, 447, 0);
    // Standing: no rule and no travel step.
    p.st.speed = 1234;
    p.st.moveDir = 77;
    p.st.motionSpeed = 5;
    p.updateMotionSpeed();
    EXPECT_EQ(p.st.speed, 1234);
    EXPECT_EQ(p.st.moveDir, 77);
    EXPECT_EQ(p.st.motionSpeed, 5);
    // Repeated 98% braking over ten updates leaves 81.7%.
    {
        std::int32_t id = 0;
        for (std::int32_t c : {48, 286, 994, 1018, 764, 354})
            if (id == 0 && datagen::motionPlan(static_cast<std::uint32_t>(c)).recover > 0)
                id = c;
        ASSERT_NE(id, 0) << "a braking motion with a recover frame";
        play(p, id, 0);
        p.st.speed = 10000;
        for (int i = 0; i < 10; ++i)
            p.updateMotionSpeed();
        EXPECT_EQ(p.st.speed, 8166) << "81.7% after truncating every step";
    }
    // The default rule plays the record at the base speed; the travel step
    // turns moveDir to the recorded direction and approaches the recorded
    // speed by at most 1,536 a step for a player of no side.
    {
        game::Player q(4, 0, nullptr);  // kind 4: not a player id
        play(q, 447, 0);
        const datagen::MotionPlan plan = datagen::motionPlan(1);
        play(q, 1, 2);
        q.st.speed = 0;
        q.st.facing = 0;
        q.st.motionSpeed = 4000;
        q.updateMotionSpeed();
        EXPECT_GE(q.st.motionSpeed, 3328) << "motion 1 clamps";
        EXPECT_LE(q.st.speed, 1536) << "the step of an id that is not a player's is 1,536 x frame factor";
        (void)plan;
    }
    // Motion 103 keeps its speed and still follows the recorded direction.
    play(p, 103, 2);
    p.st.speed = 999;
    p.st.facing = 0x1000;
    p.st.moveDir = 0;
    p.updateMotionSpeed();
    EXPECT_EQ(p.st.speed, 999) << "withSpeed 0";
    EXPECT_EQ(p.st.heldFacing, p.st.moveDir);
    // The accelerating rows: from 0 toward 6400 over 16 steps adds 400.
    play(p, 19, 2);
    p.st.speed = 0;
    p.accelerate(6400, 16);
    EXPECT_EQ(p.st.speed, 400);
    p.reduceSpeed(1000);
    EXPECT_EQ(p.st.speed, 0);
    // The travel distance of a motion that is not a ball-touch motion.
    const std::int32_t d = plMotionDistance(1, 0.0f, 0, 1.0f);
    EXPECT_EQ(plContactRunSpeed, 256);
    EXPECT_EQ(d, (datagen::motionPlan(1).key + 1) * 256);
}

TEST_F(PlayerMotions, MotionPlayHelpers)
{
    game::Player p(0, 0, nullptr);
    play(p, 447, 0);
    gameAnime* a = p.anime;
    const auto last = static_cast<std::int32_t>(anmArcFrameAt(12, 1.0f, false));
    EXPECT_EQ(last, anmArcEntryFrames(12));
    plMotionPlayAtWrapped(a, 12, 10000);
    EXPECT_EQ(a->f.motionId, 12);
    EXPECT_EQ(a->f.frame, last) << "10,000 is the last frame";
    EXPECT_EQ(a->f.blendMode, 2) << "left a match motion: 3 frames, mode 2";
    plMotionPlayAtWrapped(a, 12, 20000);
    EXPECT_EQ(a->f.frame, 0) << "20,000 wraps to 0";
    plMotionPlayClamped(12, a, 25000);
    EXPECT_EQ(a->f.frame, static_cast<std::int32_t>(anmArcFrameAt(12, 1.0f, true)));
    a->startMotionAt(2300, 0.0f, false, 0.0f, 0);
    plMotionPlayAt(a, 12, 0);
    EXPECT_EQ(a->f.blendMode, 0) << "left a cut-scene motion: 1 frame, mode 0";
    // Switching to the motion that plays changes nothing.
    a->startMotionAt(12, 6.0f, false, 0.0f, 0);
    EXPECT_EQ(plMotionSwitch(12, a, 0.0f), 0);
    EXPECT_EQ(a->f.frame, 6);
    EXPECT_EQ(plMotionSwitch(13, a, 0.0f), 1);
    EXPECT_EQ(a->f.motionId, 13);
    EXPECT_EQ(plMotionSetSpeedPercent(a, 20), 120);
    EXPECT_FLOAT_EQ(a->f.frameStep, 1.2f);
    // The touchline player ignores the update steps.
    game::TouchlinePlayer* t = game::TouchlinePlayer::create(1);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getPlayer()->st.pos[0], 2816.0f);
    EXPECT_FLOAT_EQ(t->getPlayer()->st.pos[2], 9753.0f);
    EXPECT_EQ(t->getPlayer()->st.facing, 16384);
    sysActorMessage init;
    init.code = 0x3000007;
    t->handleMessage(&init);
    ASSERT_NE(t->getPlayer()->anime, nullptr);
    t->getPlayer()->st.loaded = 1;
    t->getPlayer()->st.active = 1;
    t->getPlayer()->st.action = 7;
    sysActorMessage step;
    step.code = 0x300000B;
    EXPECT_TRUE(t->handleMessage(&step));
    EXPECT_TRUE(t->canEnd());
    sysActor::killTree(t, true);
}

TEST_F(PlayerMotions, StateQueriesAndTheBallTargetTable)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    game::Player* p = m->getPlayerRef(3);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isLoaded());
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);

    // Locked and busy by action.
    struct Case {
        std::uint8_t action;
        bool locked, busy;
    } cases[] = {{7, false, false}, {12, true, true}, {128, true, true}, {130, false, false},
                 {131, true, true}, {27, false, false}, {253, false, false}, {2, false, true}};
    for (const Case& c : cases) {
        p->st.action = c.action;
        EXPECT_EQ(p->isLocked(), c.locked) << int(c.action);
        EXPECT_EQ(p->isBusy(), c.busy) << int(c.action);
    }
    p->st.action = 7;
    p->anime->startMotionAt(9, 0.0f, false, 0.0f, 0);
    EXPECT_TRUE(p->isLocked()) << "a locked motion";
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);

    // Nobody in the touch history: off the ball, no opponent in possession.
    game::MatchState* s = game::gameMatch();
    s->gameToucherLog[0] = 255;
    EXPECT_TRUE(p->isOffBall());
    EXPECT_FALSE(p->isOpponentInPossession());
    s->gameToucherLog[0] = 14;
    EXPECT_TRUE(p->isOffBall());
    EXPECT_TRUE(p->isOpponentInPossession());
    s->gameToucherLog[0] = 5;
    EXPECT_FALSE(p->isOffBall());

    // Motion and action classes.
    p->anime->startMotionAt(1150, 0.0f, false, 0.0f, 0);
    EXPECT_TRUE(p->isInMotionGroup0());
    p->anime->startMotionAt(866, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(p->isInMotionGroup39(), 2);
    // Falls and dives shut out a new kick; a standing motion does not.
    for (std::int32_t id : {9, 72, 883, 925, 1019}) {
        p->anime->startMotionAt(id, 0.0f, false, 0.0f, 0);
        EXPECT_TRUE(p->isInMotionGroupC()) << id;
    }
    for (std::int32_t id : {447, 1150, 8, 927}) {
        p->anime->startMotionAt(id, 0.0f, false, 0.0f, 0);
        EXPECT_FALSE(p->isInMotionGroupC()) << id;
    }
    // An instep strike counts between its contact and release frames (or
    // throughout when it has no release frame).
    p->anime->startMotionAt(615, 0.0f, false, 0.0f, 0);
    {
        const std::int32_t release = plMotionRelease(p->anime);
        const std::int32_t contact = plMotionContactFrame(p->anime);
        EXPECT_EQ(p->isInMotionGroupC(), release == 0 || contact <= 0);
    }
    p->st.action = 69;
    EXPECT_FALSE(p->isInActionGroupA());
    p->st.action = 7;
    EXPECT_TRUE(p->isInActionGroupA());

    // Settled for play: the standing motions, not 1048 without a release
    // frame.
    for (std::int32_t id : {1047, 1049, 447}) {
        p->anime->startMotionAt(id, 0.0f, false, 0.0f, 0);
        EXPECT_TRUE(p->isSettledForPlay()) << id;
    }
    p->anime->startMotionAt(1048, 0.0f, false, 0.0f, 0);
    if (plMotionRelease(p->anime) == 0) {
        EXPECT_FALSE(p->isSettledForPlay());
    }
    s->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(p->isSettledForPlay()) << "a keeper holds the ball";
    s->status.setByte(game::MatchStatus::kKeeperHolds, 0);

    // The keepers: the opposing one in action 137 without the ball is
    // occupied; the own one only in motion 440 or 786.
    game::Player* own = m->getPlayerRef(1);
    game::Player* opposing = m->getPlayerRef(12);
    ASSERT_TRUE(own->isLoaded());
    ASSERT_TRUE(opposing->isLoaded());
    own->st.action = 137;
    opposing->st.action = 137;
    own->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(p->isOwnKeeperOccupied());
    EXPECT_TRUE(p->isOpposingKeeperOccupied());
    own->anime->startMotionAt(440, 0.0f, false, 0.0f, 0);
    EXPECT_TRUE(p->isOwnKeeperOccupied());
    own->st.action = 48;
    EXPECT_TRUE(p->isOwnKeeperOccupied());

    // The ball target table at 60 frames a second.
    game::Player* q = m->getPlayerRef(15);
    m->actors.ballResultPoint[0] = 100.0f;
    m->ball->targetFrame = 2;
    // The ball 1,000 away, where the players step's perception finds it;
    // the player stands apart, so the separation pass leaves him be.
    p->st.pos[0] = -10000.0f;
    p->st.pos[2] = 8000.0f;
    m->ball->pos[0] = m->ball->pathX[0] = -9000.0f;
    m->ball->pos[2] = m->ball->pathZ[0] = 8000.0f;
    p->st.ballDist = 1000;
    p->storeBallTarget();
    EXPECT_TRUE(p->getBallTarget(p));
    EXPECT_EQ(m->ball->targetFrame, 2);
    for (int i = 0; i < 4; ++i)
        game::Player::playersStep();  // the frame counter moves on
    // A fresh own target stored with frame 2 four frames ago: frame 1.
    EXPECT_TRUE(p->getBallTarget(p));
    EXPECT_EQ(m->ball->targetFrame, 1);
    EXPECT_FLOAT_EQ(m->actors.ballResultPoint[0], 100.0f);
    // After a clear, the own read is stale at once; another player still
    // reads the shared point.
    p->clearBallTarget();
    EXPECT_FALSE(p->getBallTarget(p));
    EXPECT_TRUE(p->getBallTarget(q));
    for (int i = 0; i < 7; ++i)
        game::Player::playersStep();
    EXPECT_FALSE(p->getBallTarget(q)) << "11 frames: past the 10 of another asker";
    EXPECT_EQ(m->ball->targetFrame, 223);
    match.end();
}

// A match set up with its 22 players loaded, standing in motion 447.
class StandingMatch : public PlayerMotions {
protected:
    void SetUp() override
    {
        PlayerMotions::SetUp();
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = m->getPlayerRef(slot);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->isLoaded());
            p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
            p->st.active = 1;
        }
    }
    void TearDown() override
    {
        match.end();
        PlayerMotions::TearDown();
    }
    void place(std::uint32_t slot, float x, float z)
    {
        game::Player* p = m->getPlayerRef(slot);
        p->st.pos[0] = x;
        p->st.pos[2] = z;
    }
    void placeBall(float x, float z)
    {
        m->ball->pos[0] = x;
        m->ball->pos[2] = z;
        m->ball->pathX[0] = x;
        m->ball->pathZ[0] = z;
    }
    gametest::Match match;
    game::Manager* m = nullptr;
};

TEST_F(StandingMatch, PerceptionOfBallGoalsAndPlayers)
{
    // Everybody on a line across the pitch, slot n at x = 100 n; the ball
    // 3 m from player 5.
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        place(slot, 100.0f * static_cast<float>(slot), 0.0f);
    place(5, 0.0f, 0.0f);
    placeBall(0.0f, 768.0f);
    game::Player* p = m->getPlayerRef(5);
    p->st.attackDir = 1;
    m->getPlayerRef(9)->st.active = 0;
    for (int side = 0; side < 2; ++side)
        m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
    // Players 2, 3 and 7 stand equally far from him (200), 4 nearer.
    place(3, -200.0f, 0.0f);
    place(7, 200.0f, 0.0f);
    place(4, 0.0f, 150.0f);
    plAiSense(p, 1);
    EXPECT_EQ(p->st.ballDistSq, 768 * 768);
    EXPECT_EQ(p->st.ballDist, 768);
    EXPECT_EQ(p->st.ballAngle, p->angleToPoint(0.0f, 768.0f));
    EXPECT_EQ(p->st.goalAngle, 0);
    EXPECT_EQ(p->st.goalDistSq, 181306224);
    EXPECT_EQ(p->st.ownGoalDistSq, 181306224);
    EXPECT_EQ(p->st.ownGoalAngle, 0x8000);
    // Row 0: his mates nearest first, not himself, not the inactive 9; the
    // equally far 2, 3 and 7 in number order.
    const std::uint8_t row0[11] = {1, 4, 2, 3, 7, 6, 8, 10, 11, 0xFF, 0xFF};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(p->st.nearBySide[0][i], row0[i]) << i;
    EXPECT_EQ(p->st.nearBySide[1][0], 12);
    EXPECT_EQ(p->st.nearBySide[1][10], 22);
    EXPECT_FLOAT_EQ(p->st.distSqTo[4], 150.0f * 150.0f);
    EXPECT_EQ(p->st.angleTo[7], 0) << "straight along +x";
    EXPECT_EQ(p->st.angleTo[4], gameAngleOfVector(0, -150)) << "toward +z: three quarters of a turn";
    EXPECT_NEAR(p->st.angleTo[4], 0xC000, 1);
    EXPECT_EQ(p->st.angleTo[3], 0x8000);

    // Half rate: on a frame of the other parity only the ball values move.
    const float before = p->st.distSqTo[4];
    place(4, 0.0f, 50.0f);
    placeBall(0.0f, 512.0f);
    plShared().frameCounter = 0;  // even; player 5 is odd and not a ball player
    plAiSense(p, 0);
    EXPECT_EQ(p->st.ballDist, 512);
    EXPECT_FLOAT_EQ(p->st.distSqTo[4], before);
    plShared().frameCounter = 1;
    plAiSense(p, 0);
    EXPECT_FLOAT_EQ(p->st.distSqTo[4], 50.0f * 50.0f);
    // A ball player is sensed in full every frame.
    place(4, 0.0f, 60.0f);
    plShared().frameCounter = 0;
    m->cursors->ballPlayerPair(p->st.side)[1] = 5;
    plAiSense(p, 0);
    EXPECT_FLOAT_EQ(p->st.distSqTo[4], 60.0f * 60.0f);
    EXPECT_EQ(gameSideBallPlayer(p->st.side, 1), 5);
}

// Each pair's angle is worked out once a step and turned round for the
// other side: both sides must still read exactly the angle of their own
// vector, on random layouts (with players on one axis line and on one spot)
// and after a player moves.
TEST_F(StandingMatch, BothSidesOfEveryPairReadTheAngleOfTheirOwnVector)
{
    placeBall(0.0f, 0.0f);
    for (int side = 0; side < 2; ++side)
        m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
    std::mt19937 rng(4501);
    auto coord = [&rng](float half) {
        return static_cast<float>(static_cast<double>(rng()) / 4294967296.0 * 2.0 * half - half) +
               static_cast<float>(rng() % 256) / 256.0f;
    };
    int mismatches = 0;
    auto check = [&](int round) {
        for (std::uint32_t i = 1; i <= 22; ++i) {
            const game::Player* p = m->getPlayerRef(i);
            for (std::uint32_t j = 1; j <= 22; ++j) {
                if (j == i)
                    continue;
                const game::Player* q = m->getPlayerRef(j);
                const auto across = static_cast<std::int32_t>(q->st.pos[0] - p->st.pos[0]);
                const auto against = static_cast<std::int32_t>(p->st.pos[2] - q->st.pos[2]);
                if (p->st.angleTo[j] != gameAngleOfVector(across, against) && ++mismatches <= 5)
                    ADD_FAILURE() << "round " << round << ": " << i << " to " << j << " (" << across << ", "
                                  << against << ") reads " << p->st.angleTo[j];
            }
        }
    };
    for (int round = 0; round < 300; ++round) {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            place(slot, coord(14000.0f), coord(9000.0f));
        if (round % 3 == 1) {
            // Some on one line across and one along the pitch, two on one spot.
            place(2, -3000.0f, 100.0f);
            place(3, 2500.5f, 100.0f);
            place(4, 700.0f, -4000.0f);
            place(5, 700.0f, 6000.25f);
            place(6, 1.0f, 1.0f);
            place(17, 1.5f, 1.25f);
        }
        plAiSenseAll();
        check(round);
        // One moves: the others' memory of him must not be used.
        place(9, coord(14000.0f), coord(9000.0f));
        plAiSenseAll();
        check(round);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(StandingMatch, BallDistanceOrderOfBothSides)
{
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        place(slot, static_cast<float>(slot % 11) * 300.0f, 0.0f);
    placeBall(0.0f, 0.0f);
    m->getPlayerRef(13)->st.active = 0;
    plAiSenseAll();
    gameAiRestartStep();
    const int side0 = (m->getPlayerRef(1)->st.playerId & 7) == 1 ? 1 : 0;
    const std::uint8_t* first = m->teamWork[side0]->ballOrder;
    const std::uint8_t* second = m->teamWork[1 - side0]->ballOrder;
    const std::uint8_t want0[11] = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::uint8_t want1[11] = {22, 12, 14, 15, 16, 17, 18, 19, 20, 21, 0xFF};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(first[i], want0[i]) << i;
        EXPECT_EQ(second[i], want1[i]) << i;
    }
}

TEST_F(StandingMatch, CallingForTheBall)
{
    game::MatchState* s = game::gameMatch();
    s->ballHolderId = 0xFF;
    s->ballControllerId = 0xFF;
    gameCursor& c = m->cursors->cursor[0];
    game::Player* p = m->getPlayerRef(7);
    c.controller = 0;
    c.side = static_cast<std::uint8_t>(p->st.side);
    c.held = 7;
    c.padRecord = 0;
    for (int i = 1; i < 8; ++i)
        m->cursors->cursor[i].controller = 255;
    std::fill(&m->cursors->lockTimer[0][0], &m->cursors->lockTimer[0][0] + 22, std::uint8_t{0});
    m->cursors->ballPlayerPair(0)[0] = m->cursors->ballPlayerPair(1)[0] = 255;
    ASSERT_TRUE(p->isBallCaller(0));
    EXPECT_FALSE(p->isBallCaller(1)) << "another cursor does not hold him";

    auto frame = [&](bool press, bool heldBefore = false) {
        p->st.buttonInput = press ? 0x200u : 0u;
        s->padRecords[0][0] = press && !heldBefore ? 0x200u : 0u;
        s->padRecords[0][2] = press ? 0x200u : 0u;
        p->updateBallCall();
        gameUpdateBallCallLevels();
    };
    // Three quick presses, then nothing: level 1 for 160 frames from the
    // third press, then the call lapses.
    frame(true);
    frame(false);
    frame(true);
    frame(true);
    EXPECT_EQ(p->st.callCount, 3);
    EXPECT_EQ(p->st.callLevel, 1);
    int frames = 0;
    while (p->st.callCount != 0 && frames < 1000) {
        frame(false);
        ++frames;
    }
    EXPECT_EQ(frames, 160);
    EXPECT_EQ(p->st.callLevel, 0);
    // A button held from the frame before counts once.
    frame(true);
    frame(true, true);
    frame(true, true);
    EXPECT_EQ(p->st.callCount, 1);
    // Two presses and a long wait: the count drops after 60 frames.
    frame(true);
    for (int i = 0; i < 70; ++i)
        frame(false);
    EXPECT_EQ(p->st.callCount, 0);
    // The levels by count; another player gets 0.
    for (const auto& [count, level] : {std::pair{2, 0}, {3, 1}, {7, 1}, {8, 2}, {12, 2}, {13, 3}, {40, 3}}) {
        p->st.callCount = count;
        m->getPlayerRef(8)->st.callCount = count;
        gameUpdateBallCallLevels();
        EXPECT_EQ(p->st.callLevel, level) << count;
        EXPECT_EQ(m->getPlayerRef(8)->st.callLevel, 0);
    }
    // The ball's holder, a locked player and a cursor-less match do not call.
    s->ballHolderId = p->st.playerId;
    EXPECT_FALSE(p->isBallCaller(0));
    s->ballHolderId = 0xFF;
    m->cursors->lockTimer[p->st.side & 1][(7 - 1) % 11] = 3;
    EXPECT_FALSE(p->isBallCaller(0));
    m->cursors->lockTimer[p->st.side & 1][(7 - 1) % 11] = 0;
    c.controller = 255;
    p->st.callTimer = 9;
    gameUpdateBallCallLevels();
    EXPECT_EQ(p->st.callCount, 0);
    EXPECT_EQ(p->st.callTimer, 0);
    EXPECT_EQ(p->st.callLevel, 0);
}

TEST_F(StandingMatch, CountdownsOfThePlayersStep)
{
    game::TeamPlayer* p = dynamic_cast<game::TeamPlayer*>(m->getPlayerRef(6));
    ASSERT_NE(p, nullptr);
    p->st.jostleTime = 2;
    p->aiRecord.pairTimer() = 1;
    p->st.frameCountdown = 3;
    game::Player::playersStep();
    EXPECT_EQ(p->st.jostleTime, 1);
    EXPECT_EQ(p->aiRecord.pairTimer(), 0);
    EXPECT_EQ(p->st.frameCountdown, 2);
    game::Player::playersStep();
    game::Player::playersStep();
    EXPECT_EQ(p->st.jostleTime, 0) << "stays at 0";
    EXPECT_EQ(p->aiRecord.pairTimer(), 0);
    EXPECT_EQ(p->st.frameCountdown, 0);
    // A local match keeps no owner flags and applies no records.
    EXPECT_EQ(plShared().syncOwner[6], 0);
}

TEST_F(StandingMatch, FollowUpActionsAtTheEndOfAMotion)
{
    game::Player* p = m->getPlayerRef(6);
    game::Player* keeper = m->getPlayerRef(1);
    p->st.role = 1;
    keeper->st.role = 0;
    // Plays the motion out on the player's channel: false until the track
    // has finished.
    auto playOut = [](game::Player* q, std::int32_t motion) {
        q->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        int steps = 0;
        while (!q->anime->isFinished() && steps < 2000) {
            EXPECT_EQ(q->checkMotionEnd(), 0);
            q->anime->syncAndStep();
            ++steps;
        }
        return q->anime->isFinished();
    };
    struct Case {
        std::int32_t motion;
        std::uint8_t action;
        std::uint16_t subState;
    } cases[] = {{795, 17, 35}, {828, 17, 64}, {859, 24, 4}, {12, 24, 16}};
    for (const Case& c : cases) {
        p->setAction(3, 9);
        p->st.speed = 1234;
        p->st.savedAction = 5;
        ASSERT_TRUE(playOut(p, c.motion)) << c.motion;
        EXPECT_EQ(p->checkMotionEnd(), 1) << c.motion;
        EXPECT_EQ(p->st.action, c.action) << c.motion;
        EXPECT_EQ(p->st.subState, c.subState) << c.motion;
        EXPECT_EQ(p->st.motionSpeed, 1234);
        EXPECT_EQ(p->st.savedAction, 255);
        EXPECT_FLOAT_EQ(p->anime->f.blend, 4.0f / 60.0f);
        EXPECT_EQ(p->anime->f.blendMode, 2);
    }
    // The standing motions stop the player: the keeper takes action 130, a
    // player in a shot takes the stand 626 and runs (action 7), a player in
    // another action keeps it.
    for (std::int32_t stand : {626, 638, 665, 1216}) {
        keeper->setAction(48, 2);
        keeper->st.speed = 500;
        ASSERT_TRUE(playOut(keeper, stand)) << stand;
        EXPECT_EQ(keeper->checkMotionEnd(), 1);
        EXPECT_EQ(keeper->st.speed, 0);
        EXPECT_EQ(keeper->st.action, 130) << stand;
    }
    p->setAction(4, 3);
    ASSERT_TRUE(playOut(p, 626));
    EXPECT_EQ(p->checkMotionEnd(), 1);
    EXPECT_EQ(p->st.action, 7);
    EXPECT_EQ(p->anime->f.motionId, 626);
    p->setAction(2, 3);
    p->st.speed = 700;
    ASSERT_TRUE(playOut(p, 638));
    EXPECT_EQ(p->checkMotionEnd(), 1);
    EXPECT_EQ(p->st.action, 2) << "not an on-ball action: kept";
    EXPECT_EQ(p->st.speed, 0);
}

}  // namespace

namespace {

// Records the turf effects posted to it.
class TurfStandIn : public zqNode {
public:
    bool onMessage(std::int32_t code, void* param) override
    {
        if (code == gameAnimeTurfMessage::kCode && param != nullptr)
            ++effects;
        return true;
    }
    int effects = 0;
};

}  // namespace

// The end of a frame runs the channel's turf effects for the body's step:
// a walker half way through his cycle, stepping 30 units across his facing,
// kicks up turf about two times in three; off the ground he kicks up none.
TEST_F(PlayerMotions, TheEndOfTheFrameKicksUpTurfForTheStep)
{
    TurfStandIn turf;
    gameAnimeEffectsActor = &turf;
    sysRandomGet();
    sysRandomSeed(sysRandomGenerator(1), 2026);
    game::Player p(0, 0, nullptr);
    play(p, 17, 0.0f);
    p.anime->setFrame(static_cast<float>(anmArcEntryFrames(17)) / 2.0f);
    p.anime->f.visible = 1;
    p.anime->f.angle = 0;
    auto step = [&](float height) {
        for (int i = 0; i < 30; ++i) {
            p.st.prevPos[0] = p.st.prevPos[1] = p.st.prevPos[2] = 0.0f;
            p.st.pos[0] = 0.0f;
            p.st.pos[1] = height;
            p.st.pos[2] = 30.0f;
            p.postUpdate();
            EXPECT_EQ(p.st.prevPos[2], 30.0f) << "the end of the frame keeps the position";
        }
    };
    step(0.0f);
    EXPECT_GE(turf.effects, 10);
    EXPECT_LT(turf.effects, 30);
    turf.effects = 0;
    step(-10.0f);
    EXPECT_EQ(turf.effects, 0) << "a body in the air";
    gameAnimeEffectsActor = nullptr;
    sysRandomShutdown();
}

// Applying the line-up starts the look over: the animation player's look
// cleared, the look weight 0 and its blend step 0.001.
TEST_F(PlayerMotions, ApplyingTheAbilitiesStartsTheLookOver)
{
    game::Player p(0, 0, nullptr);
    play(p, 447, 0.0f);
    ASSERT_NE(p.anime->player, nullptr);
    p.anime->player->headLook.headWeight = 7;
    p.anime->player->headLook.headYaw = 0.4f;
    p.anime->player->headLook.flags = 0;
    p.anime->f.targetFade = 0.5f;
    p.anime->f.targetFadeParam = 3.0f;
    p.applyAbilities(1, 2);
    EXPECT_EQ(p.anime->player->headLook.headWeight, 0);
    EXPECT_EQ(p.anime->player->headLook.headYaw, 0.0f);
    EXPECT_EQ(p.anime->player->headLook.flags & 1u, 1u) << "the look starts over";
    EXPECT_EQ(p.anime->f.targetFade, 0.0f);
    EXPECT_EQ(p.anime->f.targetFadeParam, 0.001f);
    EXPECT_EQ(p.st.role, 1);
}

// The side's team manager describes a squad player's model: his entry's
// appearance, and a goalkeeper for the one at line-up position 0.
TEST_F(PlayerMotions, TheTeamManagerDescribesASquadPlayersModel)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::TeamManager* t = match.manager->teams[1];
    ASSERT_NE(t, nullptr);
    const std::uint8_t keeper = t->order[0];
    const std::uint8_t outfield = t->order[5];
    ASSERT_NE(keeper, outfield);
    gameAnimeRequest r;
    t->fillModelRequest(keeper, &r);
    EXPECT_EQ(r.appearance, &t->squad[keeper].image[game::SquadEntry::kAppearance]);
    EXPECT_EQ(r.keeper, 1u);
    gameAnimeRequest q;
    t->fillModelRequest(outfield, &q);
    EXPECT_EQ(q.appearance, &t->squad[outfield].image[game::SquadEntry::kAppearance]);
    EXPECT_EQ(q.keeper, 0u);
    gameAnimeRequest none;
    t->fillModelRequest(kGameSquadSize, &none);
    EXPECT_EQ(none.appearance, nullptr);
    EXPECT_EQ(none.nameText, nullptr);
    match.end();
}

// The shirt name is the record's short name (bytes 50-65 of the database
// record) in capitals; a field that fills all 16 bytes is cut there.
TEST_F(PlayerMotions, TheShirtNameIsTheShortNameInCapitals)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::TeamManager* t = match.manager->teams[0];
    ASSERT_NE(t, nullptr);
    const struct {
        const char* stored;  // 16 bytes at most, then the next record byte
        const char* shirt;
    } cases[] = {{"Okafor", "OKAFOR"}, {"de Vries.", "DE VRIES."}, {"", ""},
                 {"Abcdefghijklmnop", "ABCDEFGHIJKLMNOP"}};
    const std::uint32_t at = game::SquadEntry::kPlayerRecord + 50;
    for (const auto& c : cases) {
        std::uint8_t* field = &t->squad[3].image[at];
        std::memset(field, 0, 16);
        std::memcpy(field, c.stored, std::strlen(c.stored));
        t->squad[3].image[at + 16] = 'x';  // not part of the name
        gameAnimeRequest r;
        t->fillModelRequest(3, &r);
        ASSERT_NE(r.nameText, nullptr);
        EXPECT_STREQ(r.nameText, c.shirt) << c.stored;
    }
    match.end();
}

namespace {

// The opposing keeper's two reactions: a caller in slots 1..11 moves the
// keeper in slot 12, a caller in 12..22 the one in slot 1.
TEST_F(PlayerMotions, TheOpposingKeeperReacts)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    game::Player* caller = m->getPlayerRef(4);
    game::Player* keeper = m->getPlayerRef(12);
    game::Player* ownKeeper = m->getPlayerRef(1);
    ASSERT_NE(caller, nullptr);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(ownKeeper, nullptr);
    play(*keeper, 447, 0.0f);
    play(*ownKeeper, 447, 0.0f);
    play(*caller, 447, 0.0f);

    // Not a late motion: the keeper's motion id, nothing changed.
    keeper->setAction(3, 0);
    EXPECT_EQ(gameKeeperReactA(caller), 447);
    EXPECT_EQ(keeper->st.action, 3);

    // Motion 1999 before its range end: cut to the range end, blended over
    // 8 frames in mode 2; action 54, sub-state 23, stick word cleared.
    const float end = float(anmArcEndFrame(1999));
    ASSERT_GT(end, 1.0f);
    play(*keeper, 1999, 0.0f);
    keeper->st.stickInput = 0x801;
    keeper->st.actionStep = 5;
    EXPECT_EQ(gameKeeperReactA(caller), 0xFFFF);
    EXPECT_EQ(keeper->anime->f.motionId, 1999);
    EXPECT_FLOAT_EQ(keeper->anime->currentFrame(), end);
    EXPECT_EQ(keeper->anime->f.blendMode, 2);
    EXPECT_FLOAT_EQ(keeper->anime->f.blend, 8.0f / 60.0f);
    EXPECT_EQ(keeper->st.action, 54);
    EXPECT_EQ(keeper->st.subState, 23);
    EXPECT_EQ(keeper->st.actionStep, 0);
    EXPECT_EQ(keeper->st.stickInput, 0u);
    // Another late motion: no reaction.
    play(*keeper, 2000, 0.0f);
    keeper->setAction(3, 0);
    EXPECT_EQ(gameKeeperReactA(caller), 0xFFFF);
    EXPECT_EQ(keeper->st.action, 3);
    EXPECT_EQ(keeper->anime->f.motionId, 2000);

    // Reaction B from the other side: the keeper in slot 1.
    game::Player* other = m->getPlayerRef(15);
    ASSERT_NE(other, nullptr);
    ownKeeper->st.facing = 0x3000;
    ownKeeper->st.moveDir = 0x9000;
    ownKeeper->st.stickInput = 0x800;
    gameKeeperReactB(other);
    EXPECT_EQ(ownKeeper->anime->f.motionId, 1150);
    EXPECT_EQ(ownKeeper->anime->f.blendMode, 2);
    EXPECT_FLOAT_EQ(ownKeeper->anime->f.blend, 0.1f);
    EXPECT_EQ(ownKeeper->st.moveDir, 0x3000);
    EXPECT_EQ(ownKeeper->st.motionSpeed, 2048);
    EXPECT_EQ(ownKeeper->st.action, 54);
    EXPECT_EQ(ownKeeper->st.subState, 17);
    EXPECT_EQ(ownKeeper->st.stickInput, 0u);
    EXPECT_EQ(keeper->anime->f.motionId, 2000) << "the caller's own keeper is not moved";

    EXPECT_EQ(gameKeeperReactA(nullptr), -1);
    match.end();
}

}  // namespace
