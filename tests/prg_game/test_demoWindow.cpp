// The demo window: its availability, the bench window's states with the
// coaches' reactions, the close-up and its timer, on stand-in services.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "prg/demo/demoWindow.h"
#include "prg/game/camera/gameCameraPack.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

struct Coach {
    bool exists = true;
    std::int32_t motion = 447;
    float frame = 12.0f;
    std::uint16_t heading = 0;
    bool active = false;
    bool finished = false;
    float placed[3] = {0.0f, 0.0f, 0.0f};
    std::int32_t variant = 1;
    // The current motion's loop as its animator gives it (-1: no loop end).
    float loopEnd = -1.0f, loopStart = 0.0f;
    std::vector<std::int32_t> started;  // motions started, in order
};

class Services : public demoWindowServices {
public:
    std::uint32_t optionWord(int which) override { return words[which]; }
    std::uint8_t matchPhase() override { return phase; }
    std::uint8_t modeByte() override { return mode; }
    std::uint32_t frameRate() override { return fps; }
    bool sceneExists() override { return exists; }
    bool sceneReady() override { return ready; }
    void showScene(bool on) override { shown = on; }
    void giveSceneCamera(cameraLookAt*) override { ++cameraGiven; }
    void workReset(demoWindowWork* w) override
    {
        resets.push_back(w->target);
        w->script = -1;
    }
    void workStart(demoWindowWork* w) override { scripts.push_back(w->script); }
    void workStep(demoWindowWork* w) override
    {
        ++steps;
        // The camera work leaves the window camera in match units.
        w->camera->setPosition(zqVec3{2560.0f, -512.0f, 5120.0f});
        w->camera->lookAt(zqVec3{0.0f, -256.0f, 0.0f});
    }
    void workStop(demoWindowWork*) override { ++stops; }
    game::Player* playerByActorId(std::uint8_t id) override
    {
        return id != 0 ? reinterpret_cast<game::Player*>(std::uintptr_t(0x1000 + id)) : nullptr;
    }
    std::uint8_t slotOf(game::Player* p) override { return std::uint8_t(reinterpret_cast<std::uintptr_t>(p) - 0x1000 + 100); }
    std::uint32_t draw() override
    {
        ++draws;
        if (drawQueue.empty())
            return 0;
        const std::uint32_t d = drawQueue.front();
        drawQueue.pop_front();
        return d;
    }
    void setWindowTimer(std::uint32_t frames) override { timer = frames; }
    void postNotice(std::uint32_t kind, std::uint32_t value) override { notices.push_back({kind, value}); }
    void postToManager(std::int32_t code, std::uint32_t argument) override { managerMessages.push_back({code, argument}); }
    bool benchPlace(int side, float out[3]) override
    {
        if (!benchAnswers)
            return false;
        out[0] = side == 0 ? -10.0f : 10.0f;
        out[1] = 0.5f;
        out[2] = 40.0f;
        return true;
    }
    void requireSet(std::uint32_t entry, std::uint32_t set) override { required = {entry, set}; }
    bool setLoaded(std::uint32_t entry, std::uint32_t set) override { return loaded && entry == 5 && set == 172; }
    void makeCoaches() override { ++coachesMade; }
    bool coachExists(int side) override { return coaches[side].exists; }
    game::Player* coachPlayer(int side) override
    {
        return coaches[side].exists ? reinterpret_cast<game::Player*>(std::uintptr_t(0x2000 + side)) : nullptr;
    }
    std::int32_t coachMotion(int side) override { return coaches[side].motion; }
    float coachFrame(int side) override { return coaches[side].frame; }
    void coachStartMotion(int side, std::int32_t motion, float frame) override
    {
        coaches[side].motion = motion;
        coaches[side].frame = frame;
        coaches[side].finished = false;
        coaches[side].started.push_back(motion);
    }
    void coachSetHeadings(int side, std::uint16_t a) override { coaches[side].heading = a; }
    void coachSetActive(int side, bool on) override { coaches[side].active = on; }
    void coachStepChannel(int side) override { coaches[side].frame += 1.0f; }
    float coachLoopEnd(int side) override { return coaches[side].loopEnd; }
    float coachLoopStart(int side) override { return coaches[side].loopStart; }
    bool coachMotionFinished(int side) override { return coaches[side].finished; }
    void coachPlace(int side, const float p[3]) override
    {
        for (int i = 0; i < 3; ++i)
            coaches[side].placed[i] = p[i];
    }
    void coachMove(int) override {}
    void coachValidate(int) override {}
    void selectVariant(int side, std::int32_t v) override { coaches[side].variant = v; }
    std::int32_t transKinds() override { return kinds; }
    void transPrepare(std::int32_t kind) override { prepared.push_back(kind); }
    std::int32_t transState(std::int32_t row, std::int32_t kind) override { return trans[{row, kind}]; }
    std::int32_t transCurrent(std::int32_t row) override { return current[row]; }
    bool transRequest(std::int32_t row, std::int32_t kind, float p) override
    {
        requests.push_back({row, kind, p, 1});
        return grant;
    }
    void transRequestSecond(std::int32_t row, std::int32_t kind, float p) override
    {
        requests.push_back({row, kind, p, 2});
    }
    void transStop(std::int32_t row) override { stopped.push_back(row); }

    std::vector<std::int32_t> prepared;
    struct Request {
        std::int32_t row, kind;
        float parameter;
        int form;
    };

    std::uint32_t words[2] = {kDemoWindowSwitchBit, kDemoWindowSwitchBit | 1u};
    std::uint8_t phase = 0, mode = 0;
    std::uint32_t fps = 60;
    bool exists = true, ready = true, shown = false, benchAnswers = true, loaded = true, grant = true;
    int cameraGiven = 0, steps = 0, stops = 0, draws = 0, coachesMade = 0;
    std::vector<game::Player*> resets;
    std::vector<std::int32_t> scripts;
    std::deque<std::uint32_t> drawQueue;
    std::uint32_t timer = 999;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notices;
    std::vector<std::pair<std::int32_t, std::uint32_t>> managerMessages;
    std::pair<std::uint32_t, std::uint32_t> required{0, 0};
    Coach coaches[2];
    std::int32_t kinds = 4;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> trans;
    std::int32_t current[2] = {-1, -1};
    std::vector<Request> requests;
    std::vector<std::int32_t> stopped;
};

void send(demoWindow& w, std::int32_t code)
{
    sysActorMessage m;
    m.code = code;
    EXPECT_TRUE(w.handleMessage(&m));
}

class DemoWindowTest : public ::testing::Test {
protected:
    Services s;
    demoWindow w{&s};

    // Opens the bench window on a side and brings it to the reaction of
    // the shown coach (state 3).
    void toReaction(std::int32_t code)
    {
        send(w, code);
        ASSERT_EQ(w.open, 1);
        s.trans[{0, 0}] = 2;
        send(w, 0x3000029);
        ASSERT_EQ(w.state, 1);
        s.trans[{0, 0}] = 4;
        send(w, 0x3000029);
        ASSERT_EQ(w.state, 2);
        send(w, 0x3000029);
        ASSERT_EQ(w.state, 3);
    }
};

}  // namespace

// The switch (the bit in both words), the match phase, the mode byte and
// scene 513 each keep the window and the coaches as they are.
TEST_F(DemoWindowTest, AnyClosedGateLeavesTheWindowAndTheCoachesAlone)
{
    struct Case {
        const char* what;
        std::uint32_t word0, word1;
        std::uint8_t phase, mode;
        bool scene;
    };
    const Case cases[] = {
        {"switch off in the first word", 0, kDemoWindowSwitchBit, 0, 0, true},
        {"switch off in the second word", kDemoWindowSwitchBit, 0x4000000, 0, 0, true},
        {"shoot-out phase", kDemoWindowSwitchBit, kDemoWindowSwitchBit, 1, 0, true},
        {"demonstration mode byte", kDemoWindowSwitchBit, kDemoWindowSwitchBit, 0, 4, true},
        {"no scene 513", kDemoWindowSwitchBit, kDemoWindowSwitchBit, 0, 0, false},
    };
    for (const Case& c : cases) {
        Services fresh;
        fresh.words[0] = c.word0;
        fresh.words[1] = c.word1;
        fresh.phase = c.phase;
        fresh.mode = c.mode;
        fresh.exists = c.scene;
        demoWindow window(&fresh);
        window.subject = 7;
        for (std::int32_t code : {0x3000026, 0x3000027, 0x300002B, 0x3000029, 0x300002A}) {
            sysActorMessage m;
            m.code = code;
            window.handleMessage(&m);
        }
        EXPECT_EQ(window.open, 0) << c.what;
        EXPECT_EQ(window.closing, 0) << c.what;
        EXPECT_FALSE(fresh.shown) << c.what;
        EXPECT_TRUE(fresh.scripts.empty()) << c.what;
        EXPECT_EQ(fresh.timer, 999u) << c.what;
        EXPECT_EQ(fresh.coachesMade, 0) << c.what;
        for (const Coach& coach : fresh.coaches) {
            EXPECT_TRUE(coach.started.empty()) << c.what;
            EXPECT_EQ(coach.variant, 1) << c.what;
            EXPECT_EQ(coach.heading, 0) << c.what;
        }
    }
    // With every gate open the same messages open the bench window.
    send(w, 0x3000027);
    EXPECT_EQ(w.open, 1);
    EXPECT_EQ(w.coachSide, 1);
}

TEST_F(DemoWindowTest, BenchOpenStandsTheCoachesAndStartsTheSidesBenchScript)
{
    s.drawQueue = {15};  // 15 mod 6 = 3
    send(w, 0x3000026);
    // The coaches' figures are made (when shown) before they are stood.
    EXPECT_EQ(s.coachesMade, 1);
    EXPECT_EQ(s.required, (std::pair<std::uint32_t, std::uint32_t>{5, 172}));
    for (const Coach& c : s.coaches) {
        EXPECT_EQ(c.heading, 0x4000);
        ASSERT_EQ(c.started.size(), 1u);
        EXPECT_EQ(c.started[0], 1578);
        EXPECT_EQ(c.frame, 0.0f);
    }
    EXPECT_EQ(w.coachMotion[0], 447);
    EXPECT_EQ(w.coachFrame[0], 12.0f);
    // Bench of side 0 at (-10, 0.5, 40) m: the camera point (-10 + 4.8677,
    // 40 - 39.15) x 256; side 1 at (10, 0.5, 40): (10 - 4.8677, 0.85) x 256.
    EXPECT_NEAR(w.cameraPoint[0][0], -1313.8688f, 1e-3f);
    EXPECT_NEAR(w.cameraPoint[0][1], 217.6f, 1e-3f);
    EXPECT_NEAR(w.cameraPoint[1][0], 1313.8688f, 1e-3f);
    EXPECT_NEAR(w.cameraPoint[1][1], 217.6f, 1e-3f);
    ASSERT_EQ(s.scripts.size(), 1u);
    EXPECT_EQ(s.scripts[0], 8036);
    EXPECT_EQ(w.work.subjectSlot, 23);
    EXPECT_EQ(w.work.angle, 0xC000);
    EXPECT_EQ(w.work.modeBytes[0], 28);
    EXPECT_EQ(w.work.modeBytes[1], 28);
    EXPECT_EQ(w.work.flagBytes[0], 1);
    EXPECT_EQ(w.work.cameraMode, 2);
    EXPECT_NEAR(w.work.basePoint[0], -1313.8688f, 1e-3f);
    EXPECT_EQ(w.work.basePoint[1], 0.0f);
    EXPECT_NEAR(w.work.basePoint[2], 217.6f, 1e-3f);
    ASSERT_EQ(s.resets.size(), 1u);
    EXPECT_EQ(s.resets[0], s.coachPlayer(0));
    EXPECT_TRUE(s.shown);
    // The camera handed to the scene in metres with the height upward.
    EXPECT_FLOAT_EQ(w.camera.position.x, 10.0f);
    EXPECT_FLOAT_EQ(w.camera.position.y, 2.0f);
    EXPECT_FLOAT_EQ(w.camera.position.z, 20.0f);
    EXPECT_EQ(w.state, 0);
    EXPECT_EQ(w.open, 1);

    // Side 1's scripts start at 8039; a close-up on screen gives way first.
    Services again;
    again.drawQueue = {5};
    demoWindow other(&again);
    send(other, 0x3000027);
    EXPECT_EQ(again.scripts.back(), 8044);
    EXPECT_EQ(again.stops, 1);
    EXPECT_EQ(again.timer, 0u);
    ASSERT_EQ(again.notices.size(), 1u);
    EXPECT_EQ(again.notices[0], (std::pair<std::uint32_t, std::uint32_t>{17, 5}));
}

TEST_F(DemoWindowTest, BenchStatesRunFromTheCoverToTheReactionAndBackToTheBench)
{
    send(w, 0x3000026);
    // The open starts loading the cover's kind; state 0 waits for the
    // motion set and for the cover to be ready.
    EXPECT_EQ(s.prepared, std::vector<std::int32_t>{0});
    s.loaded = false;
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 0);
    s.loaded = true;
    s.trans[{0, 0}] = 1;
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 0);
    s.trans[{0, 0}] = 2;
    // Another kind covering the screen refuses the cover: asked again.
    s.grant = false;
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 0);
    s.grant = true;
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 1);
    ASSERT_EQ(s.requests.size(), 2u);
    for (const auto& r : s.requests) {
        EXPECT_EQ(r.row, 0);
        EXPECT_EQ(r.kind, 0);
    }
    // State 1: once the cover holds, the match hears 0x3000028 and the
    // variant models switch.
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 1);
    s.trans[{0, 0}] = 4;
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 2);
    ASSERT_EQ(s.managerMessages.size(), 1u);
    EXPECT_EQ(s.managerMessages[0], (std::pair<std::int32_t, std::uint32_t>{0x3000028, 0}));
    EXPECT_EQ(s.coaches[0].variant, 0);
    EXPECT_EQ(s.coaches[1].variant, 0);
    // State 2: a reaction of 2758..2767 on the shown coach; both active.
    s.drawQueue = {13};
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 3);
    EXPECT_EQ(s.coaches[0].started.back(), 2761);
    EXPECT_EQ(s.coaches[1].started.back(), 1578);
    EXPECT_TRUE(s.coaches[0].active);
    EXPECT_TRUE(s.coaches[1].active);
    // State 3 plays the reaction; when it has finished the coach stands at
    // his bench place (metres x 256) and the window waits in state 4.
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 3);
    EXPECT_EQ(s.coaches[0].frame, 1.0f);
    EXPECT_EQ(s.coaches[1].frame, 1.0f);
    s.coaches[0].finished = true;
    send(w, 0x3000029);
    EXPECT_EQ(w.state, 4);
    EXPECT_FLOAT_EQ(s.coaches[0].placed[0], -2560.0f);
    EXPECT_FLOAT_EQ(s.coaches[0].placed[1], 128.0f);
    EXPECT_FLOAT_EQ(s.coaches[0].placed[2], 10240.0f);
    EXPECT_EQ(s.requests.back().row, 1);
    EXPECT_EQ(s.requests.back().kind, 3);
    EXPECT_EQ(s.requests.back().parameter, 0.0f);
}

// A reaction that reaches the end of its loop goes on from the loop's start,
// the same motion again; the loop end counts to the nearest frame.
TEST_F(DemoWindowTest, AReactionAtItsLoopEndGoesOnFromItsLoopStart)
{
    s.drawQueue = {0, 4};  // the bench script, then the reaction
    toReaction(0x3000026);
    ASSERT_EQ(s.coaches[0].started.back(), 2762);
    const std::size_t started = s.coaches[0].started.size();
    s.coaches[0].loopStart = 1.0f;
    s.coaches[0].loopEnd = 3.0f;
    send(w, 0x3000029);
    send(w, 0x3000029);
    EXPECT_EQ(s.coaches[0].frame, 2.0f);
    EXPECT_EQ(s.coaches[0].started.size(), started);
    send(w, 0x3000029);
    ASSERT_EQ(s.coaches[0].started.size(), started + 1);
    EXPECT_EQ(s.coaches[0].started.back(), 2762);
    EXPECT_EQ(s.coaches[0].frame, 1.0f);
    EXPECT_EQ(w.state, 3);
    // Between frames: 2.2 steps to 3.2, the loop's end frame.
    s.coaches[0].frame = 2.2f;
    send(w, 0x3000029);
    EXPECT_EQ(s.coaches[0].started.size(), started + 2);
    EXPECT_EQ(s.coaches[0].frame, 1.0f);
    // 2.6 steps to 3.6, nearer frame 4: no restart.
    s.coaches[0].frame = 2.6f;
    send(w, 0x3000029);
    EXPECT_EQ(s.coaches[0].started.size(), started + 2);
}

// Ten seconds of frames after the shown coach's reaction has ended, the
// other coach reacts; two reactions in a row never share a motion.
TEST_F(DemoWindowTest, TheOtherCoachReactsTenSecondsLaterAndNoReactionRepeatsAtOnce)
{
    for (std::uint32_t fps : {60u, 50u}) {
        Services f;
        f.fps = fps;
        demoWindow window(&f);
        sysActorMessage m;
        m.code = 0x3000026;
        window.handleMessage(&m);
        f.trans[{0, 0}] = 4;
        m.code = 0x3000029;
        window.handleMessage(&m);  // 0 -> 1
        window.handleMessage(&m);  // 1 -> 2
        // Every draw gives 4, then 7: the second reaction must draw again.
        f.drawQueue = {4, 4, 4, 7};
        window.handleMessage(&m);  // 2 -> 3, reaction 2762 on coach 0
        ASSERT_EQ(f.coaches[0].started.back(), 2762);
        f.coaches[0].finished = true;
        window.handleMessage(&m);  // 3 -> 4
        ASSERT_EQ(window.state, 4);
        const std::int32_t wait = static_cast<std::int32_t>(fps) * 10;
        for (std::int32_t i = 1; i < wait; ++i)
            window.handleMessage(&m);
        EXPECT_EQ(window.state, 4) << fps;
        EXPECT_EQ(window.coachSide, 0) << fps;
        window.handleMessage(&m);
        EXPECT_EQ(window.state, 2) << fps;
        EXPECT_EQ(window.coachSide, 1) << fps;
        window.handleMessage(&m);  // 2 -> 3 on coach 1
        EXPECT_EQ(f.coaches[1].started.back(), 2765) << "4 drawn twice more, then 7";
        EXPECT_EQ(window.lastReaction, 2765);
    }

    // A long run with few values to draw from: consecutive reactions differ.
    Services f;
    demoWindow window(&f);
    sysActorMessage m;
    m.code = 0x3000026;
    window.handleMessage(&m);
    f.trans[{0, 0}] = 4;
    m.code = 0x3000029;
    window.handleMessage(&m);
    window.handleMessage(&m);
    std::vector<std::int32_t> reactions;
    for (int round = 0; round < 12; ++round) {
        for (int k = 0; k < 3; ++k)
            f.drawQueue.push_back(std::uint32_t(round % 2 == 0 ? 20 : (k == 2 ? 21 : 10)));
        window.handleMessage(&m);  // reaction
        reactions.push_back(window.lastReaction);
        f.coaches[0].finished = f.coaches[1].finished = true;
        window.handleMessage(&m);
        for (int i = 0; i < 600; ++i)
            window.handleMessage(&m);
        f.drawQueue.clear();
    }
    for (std::size_t i = 1; i < reactions.size(); ++i)
        EXPECT_NE(reactions[i], reactions[i - 1]) << i;
}

TEST_F(DemoWindowTest, BenchCloseGivesTheCoachesBackTheirMotionsAndPlaces)
{
    toReaction(0x3000026);
    send(w, 0x300002A);
    for (int side = 0; side < 2; ++side) {
        const Coach& c = s.coaches[side];
        EXPECT_EQ(c.motion, 447) << side;
        EXPECT_EQ(c.frame, 12.0f) << side;
        EXPECT_FLOAT_EQ(c.placed[0], side == 0 ? -2560.0f : 2560.0f);
        EXPECT_EQ(c.heading, 0x4000);
        EXPECT_FALSE(c.active);
        EXPECT_EQ(c.variant, 1);
    }
    EXPECT_FALSE(s.shown);
    EXPECT_EQ(w.closing, 1);
    EXPECT_EQ(w.open, 0);
    EXPECT_EQ(w.state, 0);
    EXPECT_EQ(s.requests.back().form, 2);
    EXPECT_EQ(s.requests.back().row, 0);
    EXPECT_EQ(s.requests.back().kind, 0);
    // Closing: the steps do nothing.
    const int steps = s.steps;
    send(w, 0x3000029);
    EXPECT_EQ(s.steps, steps);
}

TEST_F(DemoWindowTest, BenchCloseWithoutAReadySceneOnlySwitchesTheModelsBack)
{
    toReaction(0x3000026);
    const std::int32_t motion = s.coaches[0].motion;
    s.ready = false;
    send(w, 0x300002A);
    EXPECT_EQ(s.coaches[0].motion, motion);
    EXPECT_TRUE(s.coaches[0].active);
    EXPECT_EQ(s.coaches[0].variant, 1);
    EXPECT_EQ(s.coaches[1].variant, 1);
    EXPECT_EQ(w.closing, 1);
    EXPECT_TRUE(s.shown) << "the scene is left as it was";
}

TEST_F(DemoWindowTest, CloseUpPlaysScript2003OnItsPlayerForTwoAndAHalfSeconds)
{
    // A bench window runs; the close-up takes the window's camera work.
    toReaction(0x3000026);
    w.subject = 9;
    send(w, 0x300002B);
    EXPECT_EQ(s.scripts.back(), 2003);
    EXPECT_EQ(s.resets.back(), s.playerByActorId(9));
    EXPECT_EQ(w.work.subjectSlot, 109);
    EXPECT_EQ(s.timer, 150u);
    EXPECT_TRUE(s.shown);
    const int steps = s.steps;
    send(w, 0x300002C);
    EXPECT_EQ(s.steps, steps + 1);
    send(w, 0x300002D);
    EXPECT_FALSE(s.shown);
    EXPECT_EQ(s.timer, 0u);
    EXPECT_EQ(w.subject, 0);

    // 2.5 s at 50 and 30 frames a second, truncated.
    for (auto [fps, frames] : {std::pair<std::uint32_t, std::uint32_t>{50, 125}, {30, 75}, {25, 62}}) {
        Services f;
        f.fps = fps;
        demoWindow window(&f);
        window.subject = 3;
        send(window, 0x300002B);
        EXPECT_EQ(f.timer, frames) << fps;
    }
}

// The default data set's camera pack holds the window's camera-work
// scripts: the close-up (2003) and the bench shots (8033 to 8050), read
// with the game's own pack and script parsers.
TEST(DemoWindowData, TheCameraPackHoldsTheWindowsScripts)
{
    const std::vector<std::uint8_t> file = klvtest::defaultFile(sysFileIdCameraPack);
    ASSERT_FALSE(file.empty());
    gameCameraPack pack;
    ASSERT_TRUE(pack.parse(file.data(), file.size()));
    ASSERT_TRUE(pack.hasScripts);
    EXPECT_NE(pack.scripts.lookup(kDemoWindowCloseUpScript), nullptr);
    for (std::int32_t id = kDemoWindowBenchScriptSide0; id <= 8050; ++id)
        EXPECT_NE(pack.scripts.lookup(id), nullptr) << id;
}
