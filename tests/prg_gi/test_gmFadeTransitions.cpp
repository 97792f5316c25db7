// The match's screen transitions played by the menus' transition manager:
// the cover the loading screen leaves over the stadium is taken away when
// the match lets its kick-off transition go on.
#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <thread>

#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameScreenFade.h"
#include "prg/gi/gmFadeTransitions.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuTex.h"

namespace {

std::uint32_t gNow = 1000;
std::uint32_t fakeClock() { return gNow; }

class GmFadeTransitions : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        sysFileStart(sysFileControlGet());
        mnSystemStart();
        ASSERT_TRUE(transLoad(2));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(transIsLoaded(0, 2) && transIsLoaded(1, 2))) {
            transPoll();
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "transition 2 never loaded";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override
    {
        gmFadeTransitionsUninstall();
        mnSystemStop();
        gpuTexJobPump();  // the textures' releases the stop queued
        mnEnvSetClock(nullptr);
        ImgFolderTest::TearDown();
    }
    static void frame()
    {
        gNow += 1000 / 60 + 1;
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
        transUpdate();
    }
    static bool framesUntil(std::int32_t state, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (transCurrentState(0) == state)
                return true;
            frame();
        }
        return transCurrentState(0) == state;
    }
};

TEST_F(GmFadeTransitions, TheKickOffTakesAwayTheCoverTheLoadingScreenLeft)
{
    gmFadeTransitionsInstall();
    ASSERT_EQ(gameFadeTransitionsGet(), gmFadeTransitions());
    // The loading screen brings kind 2 in over the whole screen when the
    // match begins; it holds once it covers.
    ASSERT_TRUE(transIn(0, 2, 0.15f));
    ASSERT_TRUE(framesUntil(kTransCovering));
    EXPECT_EQ(gmFadeTransitions()->currentId(), 2u);
    EXPECT_EQ(gmFadeTransitions()->state(2), gameFadeTransitions::kHold);
    EXPECT_FALSE(gameFadeIsOff());
    EXPECT_TRUE(gameFadeIsIdle());
    // A hold never keeps the match from its run.
    EXPECT_FALSE(gameFadeIsBusy());
    // The match lets the held transition go on, and is off once it has gone.
    gameFadeSetParam(0.5f);
    EXPECT_EQ(transCurrentState(0), kTransGoingOut);
    EXPECT_EQ(gmFadeTransitions()->state(2), gameFadeTransitions::kClosing);
    int frames = 0;
    while (!gameFadeIsOff() && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_TRUE(gameFadeIsOff());
    // Half a second at 60 frames a second, give or take the last frame.
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 35);
    EXPECT_EQ(gmFadeTransitions()->currentId(), gmFadeTransitions()->count());
}

TEST_F(GmFadeTransitions, TheMatchsOwnTransitionsStartOnlyWhenNoneRuns)
{
    gmFadeTransitionsInstall();
    // Kind 1 of the match is transition 2: started when nothing runs.
    ASSERT_TRUE(transIn(0, 2, 0.15f));
    ASSERT_TRUE(framesUntil(kTransCovering));
    gameFadeStart(1, nullptr, 0.5f);
    EXPECT_EQ(transCurrentState(0), kTransCovering);  // the hold is not restarted
    gameFadeSetParam(0.0f);
    ASSERT_TRUE(framesUntil(kTransNone));
    EXPECT_TRUE(gameFadeIsOff());
    gameFadeStart(1, nullptr, 0.5f);
    EXPECT_EQ(gmFadeTransitions()->currentId(), 2u);
    EXPECT_TRUE(gameFadeIsBusy());
}

TEST_F(GmFadeTransitions, UninstallingLeavesAnotherManagerInPlace)
{
    gmFadeTransitionsInstall();
    gmFadeTransitionsUninstall();
    EXPECT_EQ(gameFadeTransitionsGet(), nullptr);
    // Only its own installation is taken away.
    struct Other : gameFadeTransitions {
        std::uint32_t count() const override { return 0; }
        std::uint32_t currentId() const override { return 0; }
        std::int32_t state(std::uint32_t) const override { return kIdle; }
        float progress() const override { return 0.0f; }
        void setFlag(std::uint8_t) override {}
        void request(std::uint32_t, float) override {}
        void proceed(float) override {}
        void prepare(std::uint32_t, sysActor*) override {}
        void stop(std::uint32_t) override {}
        sysActor* companion() const override { return nullptr; }
    } other;
    gameFadeSetTransitions(&other);
    gmFadeTransitionsUninstall();
    EXPECT_EQ(gameFadeTransitionsGet(), &other);
    gameFadeSetTransitions(nullptr);
}

}  // namespace
