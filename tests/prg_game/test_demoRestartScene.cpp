// The restart scene (cut-scene kinds 2-8 and 17) and the walk-in to a
// restart (scene action 71): hold times, loads, the set-piece poses, the
// restart targets, the taker's walk and the retry image.
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "prg_game/demoSkipPad.h"
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoFollowUpMotions.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRestartPoses.h"
#include "prg/demo/demoRestartScene.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/resList.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameEvent.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFilePool.h"
#include "support/klvTestWait.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

// ------------------------------------------------------------ tables

TEST(DemoRestartScene, CodesHoldTimesAndLateMinutes)
{
    struct Case {
        std::uint8_t kind, code;
        std::uint32_t hold30, hold60;
    };
    // 2.5 s, 2 s, 3 s, 4 s, 3.5 s, 2.5 s, 2 s, 2 s.
    const Case cases[] = {
        {2, 4, 75, 150}, {3, 5, 60, 120}, {4, 6, 90, 180}, {5, 7, 120, 240},
        {6, 8, 105, 210}, {7, 0, 75, 150}, {8, 10, 60, 120}, {17, 17, 60, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demoRestartSceneCode(c.kind), c.code) << int(c.kind);
        EXPECT_EQ(demoRestartSceneHold(c.kind, 30), c.hold30) << int(c.kind);
        EXPECT_EQ(demoRestartSceneHold(c.kind, 60), c.hold60) << int(c.kind);
    }
    const std::pair<std::uint8_t, bool> minutes[] = {
        {39, false}, {40, true},  {45, true}, {46, false}, {74, false}, {75, true},  {90, true},
        {91, false}, {94, false}, {95, true}, {105, true}, {106, false}, {110, true}, {120, true},
        {121, false}, {0, false},
    };
    for (auto [v, special] : minutes)
        EXPECT_EQ(demoOptionValueIsSpecial(v), special) << int(v);
}

// The retry image is the sub-step and the option byte; the packed record
// gives each a big-endian cell of its own, the byte in its first byte.
TEST(DemoRestartScene, RetryImageAndPackedRecord)
{
    demoRestartScene a;
    a.subStep = 3;
    a.option = 77;
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(a.packedSize(), 8u);
    std::uint8_t img[2] = {};
    a.save(img);
    EXPECT_EQ(img[0], 3);
    EXPECT_EQ(img[1], 77);
    std::uint8_t packed[8];
    std::memset(packed, 0xAA, sizeof packed);
    a.packBigEndian(packed, img);
    const std::uint8_t golden[8] = {3, 0, 0, 0, 77, 0, 0, 0};
    EXPECT_EQ(std::memcmp(packed, golden, 8), 0);
    std::uint8_t back[2] = {};
    a.unpackBigEndian(back, packed);
    EXPECT_EQ(std::memcmp(back, img, 2), 0);
    // A short block loads as far as it goes, a long one is cut.
    demoRestartScene b;
    b.subStep = 1;
    b.option = 9;
    const std::uint8_t one[1] = {5};
    b.load(1, one);
    EXPECT_EQ(b.subStep, 5);
    EXPECT_EQ(b.option, 9);
    const std::uint8_t three[3] = {4, 50, 99};
    b.load(3, three);
    EXPECT_EQ(b.subStep, 4);
    EXPECT_EQ(b.option, 50);
    EXPECT_EQ(a.kindWord, 392u);
}

// ------------------------------------------------------------ kinds played

namespace {

struct RestartScene {
    ~RestartScene()
    {
        gametest::setFrameRate(60);
        // The game's frames let the scene's reads end before the match
        // goes; frames run back to back here can outrun them.
        klvtest::eventually([] { return poolAllLoadedModel(); });
    }
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    // Queues the kind of an incident type in the seeded standing match.
    bool start(std::uint32_t type, std::uint8_t kind, std::uint8_t focus = 5)
    {
        gametest::setFrameRate(30);
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        gameSetPhase(d, 5);
        d->state.events.mask[0] = type < 32 ? 1u << type : 0;
        d->state.events.mask[1] = type >= 32 ? 1u << (type - 32) : 0;
        d->subPhase = 0;
        d->mayJudge();
        d->focusSlot = focus;
        return d->currentKind == kind;
    }
    game::DemoPlayer* focus() { return dynamic_cast<game::DemoPlayer*>(m.player(d->focusSlot)); }
};

}  // namespace

// The option byte keeps the game minute of the match clock, without the
// stopped-clock bit: the period's end minute while the clock stands, else
// the period's start minute plus the game minutes played.
TEST(DemoRestartSceneRun, TheOptionByteKeepsTheGameMinute)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::MatchTimer& timer = t.d->state.status.timer;
    struct Case {
        std::int8_t period;
        std::uint8_t stopped, startMinute;
        std::uint32_t played;  // clock frames of the period played
        std::uint8_t option;
    };
    const std::uint32_t minute = 30u * 60u;  // at 30 frames a second
    const Case cases[] = {
        {0, 1, 0, 0, 45},
        {1, 1, 45, 0, 90},
        {0, 0, 0, 37 * minute + 10, 37},
        {1, 0, 45, 12 * minute, 57},
    };
    for (const Case& c : cases) {
        timer.period = c.period;
        timer.stopped = c.stopped;
        timer.startMinute = c.startMinute;
        timer.factor = 1.0f;
        timer.periodFrames = 50u * minute;
        timer.remainingFrames = timer.periodFrames - c.played;
        t.d->restartScene.option = 0xEE;
        t.d->restartScene.storeOption();
        EXPECT_EQ(t.d->restartScene.option, c.option) << int(c.period) << " " << c.played;
    }
}

TEST(DemoRestartSceneRun, EachKindHoldsItsTimeThenEveryoneStands)
{
    struct Case {
        std::uint32_t type;
        std::uint8_t kind;
        int hold;
    };
    const Case cases[] = {{2, 2, 75}, {3, 3, 60}, {8, 7, 75}, {5, 6, 105}, {9, 8, 60}};
    for (const Case& c : cases) {
        RestartScene t;
        ASSERT_TRUE(t.start(c.type, c.kind)) << "type " << c.type;
        int inHold = 0;
        int frames = 0;
        for (frames = 1; frames < 1200 && t.d->currentKind == c.kind; ++frames) {
            const bool holding = t.d->phaseWork[0] == 2;
            t.d->mayJudge();
            if (holding)
                ++inHold;
        }
        ASSERT_NE(t.d->currentKind, c.kind) << "kind " << int(c.kind) << " ended";
        EXPECT_EQ(inHold, c.hold) << "kind " << int(c.kind);
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = t.m.player(slot);
            if (p == nullptr || p->st.active == 0 || p->st.loaded == 0)
                continue;
            EXPECT_EQ(p->st.action, 253) << "kind " << int(c.kind) << " slot " << slot;
            ASSERT_NE(p->anime, nullptr);
            EXPECT_EQ(p->anime->f.motionId, 447) << "kind " << int(c.kind) << " slot " << slot;
        }
    }
}

namespace {

// The restart codes of the kind-25 notifications the listeners receive.
struct RestartNotices : zqNode {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> got;  // value, restart code
    bool onMessage(std::int32_t code, void* param) override
    {
        if (code == gameMsg::kNotify && param != nullptr) {
            const auto* n = static_cast<const gameEventNotify*>(param);
            if (n->kind == 25) {
                gameNotifyReader r{*n};
                const std::uint32_t value = r.u32();
                got.emplace_back(value, r.u8());
            }
        }
        return true;
    }
};

}  // namespace

// The scene's notifications carry the kind's restart code: 0 for a kick-off
// (kind 7), 4 for a throw-in (kind 2).
TEST(DemoRestartSceneRun, TheNotificationsCarryTheKindsRestartCode)
{
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {{8, 7}, {2, 2}};
    for (auto [type, kind] : cases) {
        RestartScene t;
        ASSERT_TRUE(t.start(type, kind)) << "type " << type;
        gameListenerRegistry* reg = gameListenerRegistry::create(t.d);
        ASSERT_NE(reg, nullptr);
        reg->queue.clear();
        RestartNotices notices;
        gameListenerAdd(reg, &notices);
        for (int frames = 0; frames < 600 && t.d->currentKind == kind; ++frames) {
            t.d->mayJudge();
            reg->update();
        }
        gameListenerRemove(reg, &notices);
        ASSERT_NE(t.d->currentKind, kind);
        const std::uint8_t want = kind == 7 ? 0 : 4;
        ASSERT_GE(notices.got.size(), 2u) << "kind " << int(kind) << ": the start and its repeat";
        for (auto [value, code] : notices.got) {
            EXPECT_EQ(value, 3u) << "kind " << int(kind);
            EXPECT_EQ(code, want) << "kind " << int(kind);
        }
    }
}

// A held skip button cuts the hold short: the frame that finds it pressed
// jumps the counter to the hold time, so the hold lasts that one frame.
TEST(DemoRestartSceneRun, ASkipJumpsToTheHoldTime)
{
    demotest::SkipPad pad;
    ASSERT_TRUE(pad.ok);
    for (bool held : {false, true}) {
        RestartScene t;
        ASSERT_TRUE(t.start(2, 2));
        pad.hold(held);
        int inHold = 0;
        for (int frames = 0; frames < 600 && t.d->currentKind == 2; ++frames) {
            if (t.d->phaseWork[0] == 2)
                ++inHold;
            t.d->mayJudge();
        }
        ASSERT_NE(t.d->currentKind, 2) << "held " << held;
        EXPECT_EQ(inHold, held ? 1 : 75) << "held " << held;
    }
    pad.hold(false);
}

// Kind 8 loads nothing and starts no walk-in: it holds from its fifth frame.
// Kind 6 loads the set-piece motions and the scene's character (from the
// default data) before the focus player takes his pose, waiting at most
// five seconds for them.
TEST(DemoRestartSceneRun, LoadsBeforeThePoseAndKindEightLoadsNothing)
{
    {
        RestartScene t;
        ASSERT_TRUE(t.start(9, 8));
        int frames = 0;
        while (t.d->phaseWork[0] != 2 && frames < 20) {
            t.d->mayJudge();
            ++frames;
        }
        EXPECT_EQ(frames, 5) << "state 0, then sub-steps 0, 3, 4 and 5";
        EXPECT_NE(t.focus()->st.action, 71);
    }
    {
        RestartScene t;
        ASSERT_TRUE(t.start(5, 6));
        game::DemoPlayer* f = t.focus();
        ASSERT_NE(f, nullptr);
        int frames = 0;
        bool loadedAtPose = false;
        while (t.d->phaseWork[0] != 2 && frames < 600) {
            // The reads finish on the file threads: give them real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            t.d->mayJudge();
            ++frames;
            if (f->st.action == 71 && !loadedAtPose)
                loadedAtPose = plResLoaded(demoRestartScene::kResourceKey);
        }
        ASSERT_EQ(t.d->phaseWork[0], 2);
        // Without a motion manager (this fixture has none) the motions never
        // come: the loads of state 1 share one five-second limit.
        // State 0, sub-step 0, the 150 frames of the limit and the frame that
        // ends it, then sub-steps 2-5 (the character is read from the default
        // data and may take a few frames more).
        EXPECT_GE(frames, 157);
        EXPECT_LE(frames, 180);
        EXPECT_TRUE(loadedAtPose);
        EXPECT_EQ(f->st.action, 71);
        EXPECT_EQ(f->st.subState, 9);
        ASSERT_NE(f->anime, nullptr);
        EXPECT_EQ(f->anime->f.motionId, 1487);
    }
}

// Kind 4 (a penalty) loads its set only and poses its taker in sub-state 7;
// kind 5 loads the trio's set and the scene's character too, and poses in
// sub-state 8.
TEST(DemoRestartSceneRun, KindFourLoadsNoCharacterAndKindFiveDoes)
{
    struct Case {
        std::uint32_t type;
        std::uint8_t kind, sub;
        bool character;
    };
    const Case cases[] = {{4, 4, 7, false}, {6, 5, 8, true}};
    for (const Case& c : cases) {
        RestartScene t;
        ASSERT_TRUE(t.start(c.type, c.kind)) << "type " << c.type;
        game::DemoPlayer* f = t.focus();
        ASSERT_NE(f, nullptr);
        int frames = 0;
        bool took = false;
        bool loadedAtPose = false;
        while (t.d->phaseWork[0] != 2 && frames < 600) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            t.d->mayJudge();
            ++frames;
            took = took || poolFindModel(demoRestartScene::kResourceKey) != nullptr;
            if (f->st.action == 71 && !loadedAtPose)
                loadedAtPose = plResLoaded(demoRestartScene::kResourceKey);
        }
        ASSERT_EQ(t.d->phaseWork[0], 2) << "kind " << int(c.kind);
        EXPECT_EQ(took, c.character) << "kind " << int(c.kind);
        EXPECT_EQ(loadedAtPose, c.character) << "kind " << int(c.kind);
        EXPECT_EQ(f->st.action, 71) << "kind " << int(c.kind);
        EXPECT_EQ(f->st.subState, c.sub) << "kind " << int(c.kind);
        while (t.d->currentKind == c.kind && frames < 1800) {
            t.d->mayJudge();
            ++frames;
        }
    }
}

// The scene's character is given back at the scene's end: a kind-6 scene
// played twice leaves no reference of it behind, and the second takes one
// reference only, whatever its sub-step 3 runs.
TEST(DemoRestartSceneRun, TheScenesCharacterIsGivenBackAtItsEnd)
{
    const std::uint32_t key = demoRestartScene::kResourceKey;
    RestartScene t;
    ASSERT_TRUE(t.start(5, 6));
    for (int scene = 0; scene < 2; ++scene) {
        if (scene == 1) {
            t.d->state.events.mask[0] = 1u << 5;
            t.d->state.events.mask[1] = 0;
            t.d->subPhase = 0;
            gameSetPhase(t.d, 5);
            t.d->mayJudge();
            ASSERT_EQ(t.d->currentKind, 6);
        }
        int frames = 0;
        bool held = false;
        while (t.d->currentKind == 6 && frames < 1200) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            t.d->mayJudge();
            ++frames;
            if (const sysPoolEntry* e = poolFindModel(key)) {
                held = true;
                EXPECT_EQ(e->refCount, 1) << "scene " << scene << " frame " << frames;
            }
        }
        ASSERT_NE(t.d->currentKind, 6) << "scene " << scene << " ended";
        EXPECT_TRUE(held) << "scene " << scene << " took the character";
        EXPECT_EQ(poolFindModel(key), nullptr) << "scene " << scene << " kept its character";
    }
}

// The taker of kinds 2, 3, 7 and 17 holds the ball in his hands up to frame
// 88 of 2309 or 116 of 2310.
TEST(DemoRestartSceneRun, TheTakerHoldsTheBallUpToHisThrowFrame)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::DemoPlayer* f = t.focus();
    ASSERT_NE(f, nullptr);
    game::demoRestartPose(f, 2);
    ASSERT_EQ(f->st.action, 71);
    ASSERT_EQ(f->st.subState, 7);
    const std::int32_t motion = f->anime->f.motionId;
    ASSERT_TRUE(motion == 2309 || motion == 2310) << motion;
    const float last = motion == 2309 ? 88.0f : 116.0f;
    game::Ball* b = t.m.ball();
    for (float frame : {last - 2.0f, last + 2.0f}) {
        f->anime->setFrame(frame);
        b->state = 0;
        b->pos[0] = 123.0f;
        game::demoRestartPoseStep(f);
        if (frame < last) {
            EXPECT_EQ(b->state, 5) << frame;
            EXPECT_NE(b->pos[0], 123.0f) << frame;
        } else {
            EXPECT_EQ(b->state, 0) << frame;
            EXPECT_EQ(b->pos[0], 123.0f) << frame;
        }
    }
}

// ------------------------------------------------------------ walk-in

TEST(DemoRestartWalkIn, CornerPlacesStayInsideThePitch)
{
    struct Case {
        float x, z, wantX, wantZ;
    };
    const Case cases[] = {
        {15000.0f, 3000.0f, 14489.0f, 3000.0f},
        {-15000.0f, -3000.0f, -14489.0f, -3000.0f},
        {14000.0f, 9900.0f, 14000.0f, 9753.0f},
        {-2000.0f, -10000.0f, -2000.0f, -9753.0f},
    };
    for (const Case& c : cases) {
        float x = c.x, z = c.z;
        game::demoCornerPlaceClamp(&x, &z);
        EXPECT_EQ(x, c.wantX) << c.x;
        EXPECT_EQ(z, c.wantZ) << c.z;
    }
}

// An actor whose way leads into the goal mouth gets a target beside it (a
// penalty keeps its targets otherwise).
TEST(DemoRestartWalkIn, TheGoalMouthTargets)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::MatchState* s = game::gameMatch();
    s->restartKind = 4;
    struct Case {
        float x, z, towardX, towardZ, wantX, wantZ;
    };
    const Case cases[] = {
        {-14000.0f, 2000.0f, -14500.0f, 500.0f, -13209.0f, 2000.0f},
        {-14000.0f, 500.0f, -14500.0f, 0.0f, -14000.0f, 1463.0f},
        {-13500.0f, 1500.0f, -14500.0f, 0.0f, -12185.0f, 0.0f},
        {14000.0f, -2000.0f, 14500.0f, -500.0f, 13209.0f, -2000.0f},
        // Not heading into it: the target stays.
        {-14000.0f, 2000.0f, -14000.0f, 5000.0f, 100.0f, 200.0f},
    };
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.player(7));
    ASSERT_NE(a, nullptr);
    for (const Case& c : cases) {
        a->st.pos[0] = c.x;
        a->st.pos[2] = c.z;
        a->st.moveDir = a->angleToPoint(c.towardX, c.towardZ);
        a->st.targetX = 100.0f;
        a->st.targetZ = 200.0f;
        game::demoRestartTarget(a);
        EXPECT_EQ(a->st.targetX, c.wantX) << c.x << ", " << c.z;
        EXPECT_EQ(a->st.targetZ, c.wantZ) << c.x << ", " << c.z;
    }
}

// The restart's taker walks in with gait 1 (3 beyond 10 m, 4 when his side
// is behind) when his target lies within 50 degrees, else with gait 0 and
// move kind 8.
TEST(DemoRestartWalkIn, TheTakersGaitByTheTurnAndTheDistance)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::MatchState* s = game::gameMatch();
    s->restartKind = 4;  // the targets stay as set
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.player(7));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->st.role, 0);
    gameSetRestartTaker(0, a->st.playerId);
    struct Case {
        float degrees, distance;
        std::uint8_t gait, moveKind;
    };
    const Case cases[] = {
        {49.0f, 1280.0f, 1, 0},
        {51.0f, 1280.0f, 0, 8},
        {49.0f, 3000.0f, 3, 0},
        {51.0f, 3000.0f, 0, 8},
    };
    for (const Case& c : cases) {
        a->st.pos[0] = 0.0f;
        a->st.pos[2] = 0.0f;
        a->st.facing = 0;
        a->st.moveDir = 0;
        a->st.speed = 0;
        const float r = c.degrees * 3.14159265f / 180.0f;
        // Angle 0 looks along +x here; a turn of `degrees` either way.
        const std::uint16_t zero = a->angleToPoint(1000.0f, 0.0f);
        a->st.facing = zero;
        a->st.targetX = c.distance * std::cos(r);
        a->st.targetZ = c.distance * std::sin(r);
        const std::uint16_t way = a->angleToPoint(a->st.targetX, a->st.targetZ);
        ASSERT_NEAR(static_cast<float>(plAngleDiff(way, zero)), c.degrees * 182.044f, 40.0f);
        a->setAction(71, 0);
        demoSceneRestartWalkIn(a);
        if (a->st.action != 71)
            continue;  // stopped by a player in his way: not this case's point
        EXPECT_EQ(a->demo.gaitClass, c.gait) << c.degrees << " deg, " << c.distance;
        EXPECT_EQ(a->demo.moveKind, c.moveKind) << c.degrees << " deg, " << c.distance;
        EXPECT_EQ(a->demo.flags & 0xA0u, 0xA0u);
    }
}

// A player in motion 820 when the walk-in starts leaves into action 17.
TEST(DemoRestartWalkIn, AKickerInHisHaltLeavesIntoActionSeventeen)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::gameMatch()->restartKind = 2;
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.player(8));
    ASSERT_NE(a, nullptr);
    gameSetRestartTaker(0, 0xFF);
    a->anime->startMotionAt(820, 0.0f, false, 0.0f, 0);
    a->setAction(71, 0);
    demoSceneRestartWalkIn(a);
    EXPECT_EQ(a->st.action, 17);
    EXPECT_EQ(a->st.subState, 64);
}

// An arrival motion is one player's at a time: while one walks in to 1399,
// a second who would choose it walks in without it; once it is free again
// he takes it.
TEST(DemoRestartWalkIn, AnArrivalMotionIsNeverShared)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::gameMatch()->restartKind = 2;
    // The restart is side 1's; two players of side 0 stand still 2000 from
    // the ball (within 8 m), facing 0xC000 (+z: the way for x > 0), with the
    // referee behind them along -z (half a turn off their facing).
    game::Player* taker = t.m.player(14);
    ASSERT_NE(taker, nullptr);
    gameSetRestartTaker(0, taker->st.playerId);
    t.m.ballAt(5000.0f, 0.0f);
    t.m.ball()->touchKind = 0;
    game::Player* ref = t.d->castList != nullptr ? t.d->castList->cast[0] : nullptr;
    ASSERT_NE(ref, nullptr);
    ref->st.pos[0] = 5000.0f;
    ref->st.pos[2] = -8000.0f;
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.at(7, 5000.0f, 2000.0f));
    auto* b = dynamic_cast<game::DemoPlayer*>(t.m.at(8, 5000.0f, -2000.0f));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->st.side, taker->st.side);
    ASSERT_NE(b->st.side, taker->st.side);
    auto walkIn = [](game::DemoPlayer* p) {
        p->setAction(71, 0);
        p->st.speed = 0;
        p->st.facing = p->st.moveDir = 0xC000;
        p->demo.closingMotion = 0;
        p->demo.flags = 0;
        game::demoRestartWalkIn(p);
        return p->demo.closingMotion;
    };
    ASSERT_EQ(game::demoCountMotion(1399), 0);
    bool aTook = false;
    for (int i = 0; i < 64 && !aTook; ++i)
        aTook = walkIn(a) == 1399;
    ASSERT_TRUE(aTook) << "the first player takes 1399 on half of his draws";
    for (int i = 0; i < 64; ++i)
        ASSERT_NE(walkIn(b), 1399) << "draw " << i;
    a->demo.closingMotion = 0;
    bool bTook = false;
    for (int i = 0; i < 64 && !bTook; ++i)
        bTook = walkIn(b) == 1399;
    EXPECT_TRUE(bTook) << "free again, the second takes it";
}

// A walk-in motion at its first event key marks the moment in the match's
// recording, and only while it records: the mark carries the frame rate.
using DemoRestartWalkInMotions = anmtest::CatalogueArchives;

TEST_F(DemoRestartWalkInMotions, AnEventKeyMarksTheRecordingWhileItRecords)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    game::ReplayRecorder* rec = t.d->recorder;
    ASSERT_NE(rec, nullptr);
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.player(8));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->anime, nullptr);
    // A scene motion of the default data with a key record.
    const std::int32_t motion = 2360;
    const anmMotion* mr = anmArcEntry(motion);
    ASSERT_NE(mr, nullptr);
    ASSERT_GE(mr->boneListCount(), 2);
    const float key = static_cast<float>(mr->boneListValue(0));
    ASSERT_GT(key, 4.0f);
    for (bool recording : {false, true}) {
        for (float frame : {key - 3.0f, key}) {
            rec->markFlag = 0;
            rec->markValue = 0;
            rec->active = recording ? 1 : 0;
            a->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
            a->anime->f.frameStep = 1.0f;
            a->anime->setFrame(frame);
            a->setAction(71, 10);
            demoSceneRestartWalkIn(a);
            const bool marked = recording && frame == key;
            EXPECT_EQ(rec->markFlag, marked ? 1 : 0) << "recording " << recording << " frame " << frame;
            EXPECT_EQ(rec->markValue, marked ? 30 : 0) << "recording " << recording << " frame " << frame;
        }
    }
    rec->active = 0;
}

// ------------------------------------------------------------ settle (226)

// The variant by pace and facing against the side of the restart's player:
// the side-0 sector ends at 0xD000, the side-1 sector at 0xC000.
TEST(DemoSceneSettle, VariantBySpeedFacingAndSide)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.player(7));
    ASSERT_NE(a, nullptr);
    // The restart's player: slot 3 (side 0) or slot 14 (side 1).
    struct Case {
        std::uint32_t refSlot;
        std::uint16_t facing;
        std::int32_t speed;
        std::uint8_t variant;
        int mirror;  // -1: not set by the choice
        std::uint16_t motion;
    };
    const Case cases[] = {
        {3, 0xC800, 5000, 5, 0, 1309}, {3, 0xC800, 0, 2, 1, 1312},  {14, 0xC800, 5000, 4, -1, 1307},
        {14, 0xC800, 0, 1, -1, 1311},  {3, 0x1000, 5000, 3, -1, 1308}, {3, 0x4000, 4352, 5, 1, 1309},
        {3, 0x4000, 4351, 2, 0, 1312}, {14, 0x4000, 5000, 5, 0, 1309}, {14, 0x8000, 0, 0, -1, 1310},
        {3, 0x8000, 0, 1, -1, 1311},
    };
    for (const Case& c : cases) {
        game::Player* ref = t.m.player(c.refSlot);
        ASSERT_NE(ref, nullptr);
        game::gameMatch()->status.setByte(game::MatchStatus::kRestartTakers, ref->st.playerId);
        a->setAction(226, 0);
        a->st.facing = c.facing;
        a->st.targetFacing = c.facing;
        a->st.speed = c.speed;
        a->anime->f.mirror = 7;
        demoSceneSettle(a);
        EXPECT_EQ(a->st.subState, 1) << std::hex << c.facing << std::dec << " " << c.speed;
        EXPECT_EQ(a->demo.sceneKind, c.variant) << std::hex << c.facing << std::dec << " " << c.speed;
        if (c.mirror >= 0) {
            EXPECT_EQ(a->anime->f.mirror, c.mirror) << std::hex << c.facing << std::dec << " " << c.speed;
        }
        demoSceneSettle(a);
        EXPECT_EQ(a->st.subState, 2);
        EXPECT_EQ(a->anime->f.motionId, c.motion);
    }
    // Running backwards settles nothing.
    a->setAction(226, 0);
    a->st.speed = -10;
    demoSceneSettle(a);
    EXPECT_EQ(a->st.subState, 0);
}

// ------------------------------------------------------------ 76 and 78

// The interlude's taker keeps the ball at his foot up to the run-up's
// contact frame: 88 for 2309, 116 for 2310, only frame 0 for another kick.
TEST(DemoSceneBallHold, TheBallStaysAtTheFootToTheContactFrame)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    auto* a = dynamic_cast<game::DemoPlayer*>(t.m.player(7));
    ASSERT_NE(a, nullptr);
    game::Ball* b = t.m.ball();
    struct Case {
        std::int32_t motion;
        float frame;
        bool held;
    };
    const Case cases[] = {{2309, 86.0f, true},  {2309, 90.0f, false}, {2310, 114.0f, true},
                          {2310, 118.0f, false}, {1399, 0.0f, true},  {1399, 2.0f, false}};
    for (const Case& c : cases) {
        a->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
        a->anime->setFrame(c.frame);
        a->setAction(76, 1);
        b->state = 0;
        b->pos[0] = 123.0f;
        demoSceneBallHold(a, 76);
        EXPECT_EQ(b->state == 5, c.held) << c.motion << " at " << c.frame;
        EXPECT_EQ(b->pos[0] != 123.0f, c.held) << c.motion << " at " << c.frame;
    }
}

// The partners' grouped motions exist for types 2..4 only.
TEST(DemoSceneBallHold, PairMotionsForTypesTwoToFour)
{
    RestartScene t;
    ASSERT_TRUE(t.start(2, 2));
    auto* focus = dynamic_cast<game::DemoPlayer*>(t.m.player(5));
    ASSERT_NE(focus, nullptr);
    const std::uint32_t slotA = 3, slotB = 4;
    const std::pair<std::uint8_t, std::array<std::int32_t, 3>> types[] = {
        {2, {3176, 3177, 3178}}, {3, {3170, 3171, 3172}}, {4, {3173, 3174, 3175}}};
    for (const auto& [type, motions] : types) {
        focus->anime->f.mirror = 1;
        ASSERT_TRUE(game::demoFollowUpFocusByType(focus, type));
        ASSERT_TRUE(game::demoFollowUpPairByType(focus, type, slotA, slotB));
        EXPECT_EQ(focus->anime->f.motionId, motions[0]);
        EXPECT_EQ(focus->st.action, 78);
        EXPECT_EQ(focus->st.subState, 5);
        int i = 1;
        for (std::uint32_t slot : {slotA, slotB}) {
            game::Player* p = t.m.player(slot);
            EXPECT_EQ(p->anime->f.motionId, motions[i++]) << "type " << int(type);
            EXPECT_EQ(p->anime->f.mirror, 1) << "the focus player's mirror";
            EXPECT_EQ(p->st.action, 78);
            EXPECT_EQ(p->st.subState, 5);
        }
    }
    for (std::uint8_t type : {0, 1, 5, 9}) {
        game::Player* p = t.m.player(slotA);
        p->setAction(7, 0);
        EXPECT_FALSE(game::demoFollowUpFocusByType(focus, type));
        EXPECT_FALSE(game::demoFollowUpPairByType(focus, type, slotA, slotB));
        EXPECT_EQ(p->st.action, 7) << "type " << int(type);
    }
}
