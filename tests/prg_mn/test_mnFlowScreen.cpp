// The menu flow screen's shared steps: readiness with the textures'
// deferred-load switch, the swap to the next menu object at step 7, and
// leaving with a yes task that answers the screen itself.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnAnswerWindow.h"
#include "prg/mn/mnFlowScreen.h"
#include "zq/gpuTex.h"

namespace {

struct Watched : sysActor {
    explicit Watched(bool* g) : gone(g) {}
    ~Watched() override { *gone = true; }
    bool* gone;
};

struct WatchedWindow : mnWindow {
    explicit WatchedWindow(bool* g) : gone(g) {}
    ~WatchedWindow() override { *gone = true; }
    bool* gone;
};

// A flow screen that records the messages its window handler accepts and
// can be told to be not ready.
struct Screen : mnFlowScreen {
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override
    {
        codes.push_back(code);
        params.push_back(param);
        return true;
    }
    bool isReadyToOpen() override { return ready && mnFlowScreen::isReadyToOpen(); }
    bool ready = true;
    std::vector<std::int32_t> codes;
    std::vector<std::uintptr_t> params;
};

std::vector<std::uint8_t> gMade;
sysActor* gMadeActor = nullptr;

sysActor* makeNext(mnFlowScreen* screen, std::uint8_t next)
{
    gMade.push_back(next);
    gMadeActor = new sysActor;
    sysActor::attachTo(screen, gMadeActor);
    return gMadeActor;
}

class FlowScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        gMade.clear();
        gMadeActor = nullptr;
        mnFlowNextMakerSet(&makeNext);
        mnFlowSubScreenSet(nullptr);
        gpuTexDeferredLoad = 0;
    }
    void TearDown() override
    {
        mnFlowNextMakerSet(nullptr);
        mnFlowSubScreenSet(nullptr);
        gpuTexDeferredLoad = 0;
        mnPadFocusGet() = mnPadFocus{};
    }
};

}  // namespace

TEST_F(FlowScreen, StepZeroWaitsForTheReadinessTestAndSwitchesTexturesToDeferred)
{
    auto* s = new Screen;
    s->ready = false;
    s->step();
    EXPECT_EQ(s->stepWord, 0);
    EXPECT_EQ(gpuTexDeferredLoad, 0);

    // No file thread has queued work here: the screen is ready.
    s->ready = true;
    s->step();
    EXPECT_EQ(s->stepWord, 1);
    EXPECT_EQ(gpuTexDeferredLoad, 1);

    // Steps other than 0 and 7 do nothing.
    for (std::int16_t w : {1, 5, 8, 100, -1}) {
        s->stepWord = w;
        s->step();
        EXPECT_EQ(s->stepWord, w);
    }
    EXPECT_TRUE(gMade.empty());

    EXPECT_TRUE(s->resetDeferred());
    EXPECT_EQ(gpuTexDeferredLoad, 0);
    s->kill();
}

TEST_F(FlowScreen, StepSevenEndsTheSubScreenAndHoldsTheNextMenuObject)
{
    auto* s = new Screen;
    bool oldGone = false;
    mnFlowSubScreenSet(new Watched(&oldGone));
    mnPadFocusGet() = mnPadFocus{5, 2, 0};
    s->stepWord = 7;
    s->nextScreen = 23;
    s->mode = 4;

    s->step();
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(mnFlowSubScreen(), nullptr);
    EXPECT_EQ(gMade, (std::vector<std::uint8_t>{23}));
    EXPECT_EQ(s->currentChild, gMadeActor);
    EXPECT_EQ(s->nextScreen, 0);
    EXPECT_EQ(s->stepWord, 8);
    EXPECT_EQ(s->mode, 0);
    EXPECT_EQ(mnPadFocusGet().word, 0x9A08912Cu);
    EXPECT_EQ(mnPadFocusGet().port, -1);
    EXPECT_EQ(mnPadFocusGet().changed, 1);

    // Step 8 makes nothing more; without a sub-screen step 7 only makes.
    s->step();
    EXPECT_EQ(gMade.size(), 1u);
    s->stepWord = 7;
    s->step();
    EXPECT_EQ(gMade.size(), 2u);
    EXPECT_EQ(s->stepWord, 8);
    s->kill();
}

TEST_F(FlowScreen, LeaveEndsEverythingAndTheYesTaskAnswersSevenOnItsSecondUpdate)
{
    auto* s = new Screen;
    bool gone[3] = {false, false, false};
    auto* a = new Watched(&gone[0]);
    auto* b = new Watched(&gone[1]);
    sysActor::attachTo(s, a);
    sysActor::attachTo(s, b);
    s->objects = {a, b};
    auto* child = new WatchedWindow(&gone[2]);
    sysActorGroupAdd(s, child);
    s->currentChild = child;
    s->stepWord = 8;

    s->leave();
    EXPECT_TRUE(gone[0]);
    EXPECT_TRUE(gone[1]);
    EXPECT_TRUE(gone[2]);
    EXPECT_TRUE(s->objects.empty());
    EXPECT_EQ(s->currentChild, nullptr);
    EXPECT_EQ(s->stepWord, 100);
    ASSERT_EQ(s->groupChildren.size(), 1u);
    auto* task = dynamic_cast<mnAnswerYesTask*>(s->groupChildren.front());
    ASSERT_NE(task, nullptr);

    // An object listed twice and held as the current child ends once.
    bool twice = false;
    auto* c = new Watched(&twice);
    sysActor::attachTo(s, c);
    s->objects = {c, c};
    s->currentChild = c;
    s->leave();
    EXPECT_TRUE(twice);
    EXPECT_EQ(s->currentChild, nullptr);
    ASSERT_EQ(s->groupChildren.size(), 2u);  // a second yes task

    s->codes.clear();  // the ended objects' kill notices
    s->params.clear();
    task->update();
    EXPECT_TRUE(s->codes.empty());
    task->update();  // answers 7 and ends itself
    ASSERT_FALSE(s->codes.empty());
    EXPECT_EQ(s->codes[0], 7);
    EXPECT_EQ(s->params[0], reinterpret_cast<std::uintptr_t>(task));
    s->kill();
}
