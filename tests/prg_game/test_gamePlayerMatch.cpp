// Players on motion channels over the default motion catalogue: a headless
// match builds, loads, activates and steps its 22 players for ten seconds
// (with no placeholder of the player's own step reached), the motion state
// machine and the speed rules on generated motions, the motion-play helpers,
// the state queries and the ball target table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "gameTestSupport.h"
#include "prg/game/gameTeamManager.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerMotionContext.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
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

void notePlaceholder(const char* operation) { reachedPlaceholders().insert(operation); }

// Hears of the placeholders reached while it lives.
class PlaceholderWatch {
public:
    PlaceholderWatch()
    {
        reachedPlaceholders().clear();
        zqUnbuiltWatcher().store(&notePlaceholder);
    }
    ~PlaceholderWatch() { zqUnbuiltWatcher().store(nullptr); }
    PlaceholderWatch(const PlaceholderWatch&) = delete;
    PlaceholderWatch& operator=(const PlaceholderWatch&) = delete;
};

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
        EXPECT_EQ(p->st.role, slot == 1 || slot == 12 ? 0 : 1) << slot;
        // The abilities and the stamina penalty of the entry's counter.
        EXPECT_EQ(p->st.baseSpeed, 5650 + 8 * datmanScaleAbove(p->ability(11), 40) - 12 * p->st.speedPenalty);
        EXPECT_EQ(p->st.topSpeed, 7542 + 12 * datmanScaleAbove(p->ability(6), 40) - 16 * p->st.speedPenalty);
        EXPECT_GT(p->ability(11), 0) << "the database's abilities, not an empty block";
        // Standing at a place of his own.
        p->st.pos[0] = static_cast<float>((slot <= 11 ? -1 : 1) * static_cast<int>(500 + 300 * (slot % 11)));
        p->st.pos[2] = static_cast<float>(200 * (slot % 7));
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
    const std::uint16_t ticks0 = m->getPlayerRef(5)->anime->f.tickCount;
    std::set<std::string> reached;
    {
        PlaceholderWatch watch;
        for (int i = 0; i < 600; ++i)
            match.frame();
        reached = reachedPlaceholders();
    }

    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        EXPECT_EQ(p->anime->f.motionId, 447) << slot;
        EXPECT_EQ(p->st.speed, 0) << slot;
        EXPECT_FLOAT_EQ(p->st.prevPos[0], p->st.pos[0]) << "the end-of-frame step ran";
        EXPECT_EQ(p->st.goalLineState, 0) << slot;
    }
    EXPECT_GE(m->getPlayerRef(5)->anime->f.tickCount - ticks0, 600)
        << "the channels were stepped every frame " << int(m->getPlayerRef(5)->st.loaded) << " "
        << int(m->getPlayerRef(5)->st.active) << " " << plShared().frameCounter;

    // No placeholder is reached in the ten seconds but those of the match
    // work that is still to come (the camera, the cursors, the referee, the
    // thinking of the computer and the keepers, the records side).
    const std::set<std::string> stillToCome = {
        "bool gameCameraCanStep(game::Manager*)",
        "bool gameFadeIsBusy()",
        "bool gamePlayerAcceptsControl(game::Player*)",
        "bool gamePlayerIsLeadOrTaker(game::Player*)",
        "bool gameRefereeDeadBallTest(game::Manager*)",
        "virtual bool game::RefereeManager::handleMessage(sysActorMessage*)",
        "virtual void demoManager::tick()",
        "virtual void game::DemoPlayer::dispatchAction()",
        "virtual void game::DemoPlayer::postUpdate()",
        "void game::Ball::contactCheck()",
        "void game::CursorManager::update()",
        "void game::Player::actKeepBall()",
        "void game::Player::applyReceivedSync()",
        "void game::Player::computerThink()",
        "void game::Player::keeperControlSource(int32_t*)",
        "void game::Player::keeperThink()",
        "void game::Player::updateBallCall()",
        "void game::Player::updateLook(int32_t, int32_t)",
        "void gameAiRestartStep()",
        "void gameAiTeamUpdate()",
        "void gameAnimeUpdaterFlush()",
        "void gameCameraEnsureMode(game::Manager*, int32_t)",
        "void gameCheckDownPlayers(game::Manager*)",
        "void gameDisplaySceneUpdate()",
        "void gameEventLogStep(game::Manager*)",
        "void gameLocomotionAfterStep()",
        "void gameMotionEventStep(game::Manager*)",
        "void gameOpenPlayCursorStep(game::Manager*)",
        "void gamePlayersLookStep(game::Manager*)",
        "void gameReplayStepRecord(game::Manager*)",
        "void gameSyncApplyStep(int)",
        "void gameSyncReset()",
        "void gameSyncSendStep()",
        "void gameTeamManagementStep(game::Manager*)",
        "void gameTeamSupportStep(game::Manager*)",
        "void gameUpdateBallCallLevels()",
        "void gameWatchBallNetted(game::AiEventRecord*)",
        "void plAiSense(game::Player*)",
    };
    for (const std::string& name : reached)
        EXPECT_EQ(stillToCome.count(name), 1u) << "placeholder reached per frame: " << name;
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

}  // namespace
