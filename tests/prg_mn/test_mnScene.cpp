// The boot scene's steps from the logo to the top menu and the reload
// window between two visits of the top menu, on stand-in pages.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnSystem.h"
#include "prg/system/task/sysActor.h"

namespace {

struct Page : mnWindow {
    Page(const char* n, std::int32_t v) : name(n), value(v) { ++alive; }
    ~Page() override { --alive; }
    const char* name;
    std::int32_t value;
    static int alive;
};
int Page::alive = 0;

std::vector<std::string> gOpened;
std::int32_t gStatus = -1;
int gStadium = 0, gReleased = 0;
sysActor* gBackground = nullptr;

mnWindow* logo()
{
    gOpened.push_back("logo");
    return new Page("logo", 0);
}
mnWindow* title(std::int32_t o)
{
    gOpened.push_back("title " + std::to_string(o));
    return new Page("title", o);
}
mnWindow* top(std::int32_t v)
{
    gOpened.push_back("top " + std::to_string(v));
    return new Page("top", v);
}
sysActor* background()
{
    gBackground = new sysActor;
    return gBackground;
}
bool loaded(sysActor*) { return true; }
void release(sysActor* a)
{
    ++gReleased;
    delete a;
}
void stadium() { ++gStadium; }
bool status(std::int32_t* out)
{
    *out = gStatus;
    return true;
}
bool enter(std::int32_t s)
{
    gStatus = s;
    return true;
}

struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        params.push_back(m->param);
        return true;
    }
    std::vector<std::int32_t> codes;
    std::vector<std::uintptr_t> params;
};

class BootScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        gOpened.clear();
        gStatus = 0;
        gStadium = gReleased = 0;
        gBackground = nullptr;
        Page::alive = 0;
        mnSceneScreens s;
        s.logoPage = &logo;
        s.titlePage = &title;
        s.topMenuPage = &top;
        s.backgroundCreate = &background;
        s.backgroundLoaded = &loaded;
        s.backgroundRelease = &release;
        s.stadiumOptionsSetup = &stadium;
        mnSceneScreensSet(&s);
        mnMainLink link;
        link.status = &status;
        link.enterStatus = &enter;
        mnMainLinkSet(link);
        mnEnvGet();
        mnRootGet();
    }
    void TearDown() override
    {
        mnSceneScreensSet(nullptr);
        mnMainLinkSet(mnMainLink{});
        mnSystemDestroy();
        mnSoundDelete();
        mnTxsManagerDelete();
        mnStrDataManagerDelete();
        mnOpsManagerDelete();
        mnRootDelete();
        mnEnvDestroy();
    }
};

}  // namespace

TEST_F(BootScene, RunsFromTheLogoThroughTheTitleToTheTopMenu)
{
    mnBootScene* scene = mnBootSceneCreate();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(mnBootScenePeek(), scene);
    EXPECT_EQ(scene->openKind, 0);
    EXPECT_EQ(scene->hideKind, 0);

    EXPECT_TRUE(scene->isReadyToOpen());
    EXPECT_EQ(gStatus, kMnStatusTitleLoop);
    EXPECT_EQ(gStadium, 1);
    gStatus = 7;
    EXPECT_TRUE(scene->isReadyToOpen());  // once only
    EXPECT_EQ(gStatus, 7);

    EXPECT_EQ(scene->pollResult(), 0);
    EXPECT_EQ(scene->pollResult(), 0);
    EXPECT_EQ(scene->step, 1);
    ASSERT_EQ(gOpened, (std::vector<std::string>{"logo"}));
    ASSERT_EQ(scene->children.size(), 1u);
    ASSERT_EQ(scene->packageSets.size(), 1u);
    EXPECT_EQ(scene->packageSets[0].textures, (std::vector<std::uint32_t>{0x200006D}));
    EXPECT_EQ(scene->packageSets[0].layouts, (std::vector<std::uint32_t>{0x413}));
    ASSERT_NE(gBackground, nullptr);
    EXPECT_EQ(mnTopBackgroundActor(), gBackground);
    EXPECT_TRUE(mnTopBackgroundReady());

    // The logo closes: the title opens and the logo's packages go.
    EXPECT_FALSE(scene->acceptMessage(7, 0));
    EXPECT_EQ(scene->step, 2);
    EXPECT_EQ(gOpened.back(), "title 0");
    EXPECT_EQ(Page::alive, 1);
    EXPECT_TRUE(scene->packageSets.empty());

    // Backing out of the title ends it; the step stays.
    EXPECT_FALSE(scene->acceptMessage(8, 0));
    EXPECT_EQ(scene->step, 2);
    EXPECT_EQ(Page::alive, 0);
    EXPECT_TRUE(scene->children.empty());

    EXPECT_FALSE(scene->acceptMessage(7, 0));
    EXPECT_EQ(scene->step, 3);
    EXPECT_EQ(gOpened.back(), "top 0");

    // The top menu closes: the reload window, then the top menu again.
    EXPECT_FALSE(scene->acceptMessage(7, 0));
    EXPECT_EQ(scene->step, 4);
    ASSERT_EQ(scene->children.size(), 1u);
    EXPECT_NE(dynamic_cast<mnReloadWindow*>(scene->children[0]), nullptr);
    EXPECT_FALSE(scene->acceptMessage(7, 0));
    EXPECT_EQ(scene->step, 3);
    EXPECT_EQ(gOpened.back(), "top 1");

    EXPECT_TRUE(scene->acceptMessage(0x4000011, 0));
    EXPECT_EQ(gReleased, 1);
    EXPECT_EQ(mnTopBackgroundActor(), nullptr);
    EXPECT_TRUE(scene->acceptMessage(0x4000000, 0));

    EXPECT_TRUE(scene->canEndStep());
    EXPECT_EQ(mnBootScenePeek(), nullptr);
    sceneKillAllChildren(scene);
    EXPECT_EQ(Page::alive, 0);
    delete scene;
}

TEST_F(BootScene, ReloadWindowReportsOnceTheFilesAreIdle)
{
    Catcher parent;
    auto* w = new mnReloadWindow;
    sysActor::attachTo(&parent, w);
    w->update();
    EXPECT_EQ(w->step, 1);
    w->update();
    EXPECT_EQ(w->step, 2);
    EXPECT_TRUE(parent.codes.empty());
    w->update();
    ASSERT_EQ(parent.codes.size(), 1u);
    EXPECT_EQ(parent.codes[0], 7);
    EXPECT_EQ(parent.params[0], reinterpret_cast<std::uintptr_t>(w));
    w->update();
    EXPECT_EQ(parent.codes.size(), 1u);
    delete w;
    mnCommonLangRelease();  // the language files the window asked for
}

// A new menu language: the flow is told it is done from a page under the
// top menu; the top menu ends with everything under it, the reload window
// comes and after it the top menu's second visit.
TEST_F(BootScene, TheFlowDoneFromUnderTheTopMenuReloadsTheMenus)
{
    mnFlowDone();  // no boot scene: nothing
    mnBootScene* scene = mnBootSceneCreate();
    ASSERT_NE(scene, nullptr);
    mnFlowDone();  // no page yet: nothing
    EXPECT_EQ(scene->step, 0);
    scene->isReadyToOpen();
    scene->pollResult();
    scene->acceptMessage(7, 0);
    scene->acceptMessage(7, 0);
    ASSERT_EQ(scene->step, 3);
    ASSERT_EQ(scene->children.size(), 1u);
    mnWindow* topPage = scene->children[0];
    // A flow and a page of its own under the top menu, as the exhibition's.
    auto* flow = new Page("flow", 0);
    sysActor::attachTo(topPage, flow);
    auto* under = new Page("settings", 0);
    sysActor::attachTo(flow, under);
    EXPECT_EQ(Page::alive, 3);

    mnFlowDone();
    EXPECT_EQ(scene->step, 4);
    ASSERT_EQ(scene->children.size(), 1u);
    auto* reload = dynamic_cast<mnReloadWindow*>(scene->children[0]);
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(Page::alive, 0);
    // The reload window's report opens the top menu's second visit.
    for (int i = 0; i < 3 && scene->step == 4; ++i)
        reload->update();
    EXPECT_EQ(scene->step, 3);
    EXPECT_EQ(gOpened.back(), "top 1");

    scene->canEndStep();
    sceneKillAllChildren(scene);
    delete scene;
    mnCommonLangRelease();
}
