// The exhibition background on the default data set's "bg_exhibition":
// its stations, the emblems of the two teams, the messages it answers, and
// the match-flow team models that follow the teams the pages announce.
#include <gtest/gtest.h>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnExhibitionFlow.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSystem.h"
#include "prg/mnUtility/mnModelDisp.h"
#include "prg/select/slBgExhibition.h"
#include "prg/select/slTeamModel.h"
#include "prg/select/slUniformSelect.h"
#include "slTestFixture.h"
#include "zq/zqTaskGroup.h"

namespace {

// Drives the exhibition background through its message codes and checks its stations, emblems and
// symbol loads, then checks the team models that react to the same codes. The fixture loads the
// layouts, creates the background and destroys it again before the menu layer goes down. Tests
// send a code with message() and call settle() to play a started move to its end. The model tests
// install a scene that only records what it is told, first with a match flow object used directly,
// then with messages that travel from a page through the exhibition flow.
class BgExhibition : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The base SetUp has to run first, because load() needs the data managers it creates.
        load(kSlBgLayouts);
        bg = slBgExhibitionCreate(nullptr, 0);
        ASSERT_NE(bg, nullptr);
        ASSERT_TRUE(bg->isReadyToOpen());
        ASSERT_NE(bg->rootNode, nullptr);
    }
    void TearDown() override
    {
        // Goes before the base TearDown, which releases the layouts and ends the managers. A test
        // may already have destroyed the background, as the last one does, so this call also runs
        // with none left.
        slBgExhibitionDestroy();
        MenuFixture::TearDown();
    }
    // Frames until the moving animation has ended and the mode settled.
    void settle()
    {
        // Each pass moves the clock 16 ms and lets the background look at its animation. The cap
        // of 40 passes, 640 ms, keeps a move that never ends from hanging the run; the mode check
        // after it then fails instead.
        for (int i = 0; i < 40 && bg->moving != 0; ++i) {
            tick();
            bg->settle();
        }
    }
    // The parameter is signed so that -1, no team, can be passed as it is; the cast keeps its
    // bits.
    bool message(std::int32_t code, std::intptr_t param)
    {
        return bg->acceptMessage(code, std::uintptr_t(param));
    }
    slBgExhibition* bg = nullptr;
};

}  // namespace

TEST_F(BgExhibition, ItIsOneWindowKeptInTheGlobalPointer)
{
    EXPECT_EQ(slBgExhibitionGet(), bg);
    // A second create hands back the existing window, whatever its arguments.
    EXPECT_EQ(slBgExhibitionCreate(nullptr, 3), bg);
    ASSERT_NE(bg->emblem[0], nullptr);
    ASSERT_NE(bg->emblem[1], nullptr);
    EXPECT_EQ(bg->emblem[0]->id, kSlBgEmblemId);
    // Both emblems below the root's fourth child.
    ASSERT_GE(bg->rootNode->childNodes.size(), 4u);
    EXPECT_EQ(bg->emblem[0]->parent, bg->rootNode->childNodes[3]);
    // A side without a team holds -1 and shows emblem frame 57; clearing a team later must lead
    // back to the same pair.
    EXPECT_EQ(bg->team[0], -1);
    EXPECT_EQ(bg->emblemFrame[1], 57);
}

// Modes 0, 3 and 6 are the resting stations and 7 is hidden. Forward runs 0, 1, 3, 4, 6, 7 and
// back runs 7, 6, 5, 3, 2, 0, where 1, 4, 5 and 2 are moves that need settle() to finish. The
// steps between 6 and 7 switch at once, so no settle() stands there.
TEST_F(BgExhibition, StepsForwardThroughTheStationsHidesPastTheLastAndComesBack)
{
    EXPECT_EQ(bg->mode, 0);
    EXPECT_EQ(bg->anim, 9);
    EXPECT_TRUE(message(kSlBgMsgForward, 0));
    EXPECT_EQ(bg->mode, 1);
    EXPECT_EQ(bg->anim, 5);
    settle();
    EXPECT_EQ(bg->mode, 3);
    EXPECT_EQ(bg->anim, 10);
    message(kSlBgMsgForward, 0);
    EXPECT_EQ(bg->mode, 4);
    settle();
    EXPECT_EQ(bg->mode, 6);
    EXPECT_EQ(bg->anim, 11);
    message(kSlBgMsgForward, 0);
    EXPECT_EQ(bg->mode, 7);
    EXPECT_EQ(bg->rootNode->visible, 0);
    message(kSlBgMsgBack, 0);
    EXPECT_EQ(bg->mode, 6);
    EXPECT_EQ(bg->rootNode->visible, 1);
    message(kSlBgMsgBack, 0);
    EXPECT_EQ(bg->mode, 5);
    EXPECT_EQ(bg->anim, 7);
    settle();
    EXPECT_EQ(bg->mode, 3);
    message(kSlBgMsgBack, 0);
    EXPECT_EQ(bg->mode, 2);
    settle();
    EXPECT_EQ(bg->mode, 0);
    message(kSlBgMsgBack, 0);  // nothing before the first station
    EXPECT_EQ(bg->mode, 0);
}

TEST_F(BgExhibition, TheEmblemFrameTable)
{
    // In these rows symbol 52 jumps to frame 56 and 53 to 56 each sit one frame lower; the others
    // keep their number.
    const struct {
        std::int32_t symbol, frame;
    } table[] = {{0, 0}, {17, 17}, {51, 51}, {52, 56}, {53, 52}, {54, 53}, {55, 54}, {56, 55}, {57, 57}, {58, 58}};
    for (const auto& t : table)
        EXPECT_EQ(slBgEmblemFrame(t.symbol), t.frame) << t.symbol;
}

TEST_F(BgExhibition, ShowingTheSameTeamTwiceLoadsItsSymbolOnce)
{
    // The load count goes 1, 1, 2 for teams 5, 5, 7: it rises only when the team differs from the
    // one shown. Side 1 must stay at 0 throughout.
    EXPECT_TRUE(message(kSlBgMsgTeam0, 5));
    EXPECT_EQ(bg->team[0], 5);
    EXPECT_EQ(bg->symbolLoads[0], 1);
    message(kSlBgMsgTeam0, 5);
    EXPECT_EQ(bg->symbolLoads[0], 1);
    message(kSlBgMsgTeam0, 7);
    EXPECT_EQ(bg->symbolLoads[0], 2);
    message(kSlBgMsgTeam0, -1);
    EXPECT_EQ(bg->team[0], -1);
    EXPECT_EQ(bg->emblemFrame[0], 57);
    EXPECT_EQ(bg->symbolLoads[1], 0);
}

TEST_F(BgExhibition, TheSecondTeamIsIgnoredInTrainingAndOtherCodesAreNotHandled)
{
    // The background learns the main status through the fixture's link. At 10 the message still
    // counts as handled but the team stays -1; at 5 the same message is taken.
    sltest::gStatus = 10;
    EXPECT_TRUE(message(kSlBgMsgTeam1, 5));
    EXPECT_EQ(bg->team[1], -1);
    sltest::gStatus = 5;
    EXPECT_TRUE(message(kSlBgMsgTeam1, 5));
    EXPECT_EQ(bg->team[1], 5);
    EXPECT_TRUE(message(kSlBgMsgStadium, 3));
    EXPECT_FALSE(message(0x4000002, 0));
    EXPECT_FALSE(message(7, 0));
}

namespace {

// A scene that draws nothing. It logs the team of each description and the last visibility set,
// which is what the tests read back; m & 1 folds the model index onto the two flags.
struct NullScene : mnModelScene {
    bool resizeTarget(std::uint32_t, std::uint32_t) override { return false; }
    gpuTex* target() override { return nullptr; }
    std::int32_t appendModel() override { return count++; }
    std::int32_t modelCount() const override { return count; }
    void setDescription(std::int32_t, const mnModelDesc& d) override { teams.push_back(d.team); }
    void setAppearance(std::int32_t, const std::uint32_t (&)[15]) override {}
    void markDirty(std::int32_t) override {}
    bool dirty(std::int32_t) const override { return false; }
    std::int32_t loadState(std::int32_t) const override { return 3; }
    void setRotation(std::int32_t, const float (&)[4]) override {}
    void startMotion(std::int32_t, std::int32_t, std::int32_t) override {}
    void setFloat(std::int32_t, std::int32_t, float) override {}
    void setInt(std::int32_t, std::int32_t, std::int32_t) override {}
    void setVisible(std::int32_t m, bool v) override { visible[m & 1] = v; }
    void setView(const cameraLookAt&) override {}
    std::int32_t count = 0;
    std::vector<std::int32_t> teams;
    bool visible[2] = {false, false};
};

mnModelScene* nullScene() { return new NullScene(); }

}  // namespace

TEST_F(BgExhibition, TheFlowsTeamModelsFollowTheAnnouncedTeams)
{
    // Has to be installed before the first team message, since that message makes the model and
    // with it the scene.
    mnModelDispSetSceneFactory(&nullScene);
    slBgManagerMatchFlow flow;
    EXPECT_EQ(slNoTeamModel, 1);
    // A clear message for a side without a model makes none.
    EXPECT_TRUE(flow.acceptMessage(kSlBgMsgClear0, std::uintptr_t(std::intptr_t(-1))));
    EXPECT_EQ(flow.models[0], nullptr);
    flow.acceptMessage(kSlBgMsgTeam0, 12);
    ASSERT_NE(flow.models[0], nullptr);
    EXPECT_EQ(slNoTeamModel, 0);
    EXPECT_EQ(flow.shown[0], 12);
    // The cast holds only because the factory above made this scene.
    auto* scene = static_cast<NullScene*>(flow.models[0]->disp->scene);
    EXPECT_TRUE(scene->visible[0]);
    EXPECT_TRUE(scene->visible[1]);
    EXPECT_EQ(scene->teams.back(), 12);
    // An unchanged count after the repeated message proves that no description was written again.
    const std::size_t writes = scene->teams.size();
    flow.acceptMessage(kSlBgMsgTeam0, 12);  // the team already shown
    EXPECT_EQ(scene->teams.size(), writes);
    // Clearing hides the model but keeps it, so the scene can still be read here.
    flow.acceptMessage(kSlBgMsgTeam0, std::uintptr_t(std::intptr_t(-1)));
    EXPECT_EQ(flow.shown[0], -1);
    EXPECT_FALSE(scene->visible[0]);
    // The switch off: messages change nothing.
    flow.teamMessages = 0;
    flow.acceptMessage(kSlBgMsgTeam1, 3);
    EXPECT_EQ(flow.models[1], nullptr);
    // The reset drops the models, so the scene pointer must not be used from here on.
    slMatchFlowReset(&flow);
    EXPECT_EQ(flow.models[0], nullptr);
    EXPECT_EQ(flow.shown[0], -1);
    EXPECT_EQ(slNoTeamModel, 1);
    mnModelDispSetSceneFactory(nullptr);
}

namespace {

mnWindow* gSidesPage = nullptr;

// Remembers the page it hands out, so that the test can send messages as that page.
mnWindow* sidesPage(std::int32_t)
{
    gSidesPage = new mnWindow();
    return gSidesPage;
}

void nothing() {}

}  // namespace

TEST_F(BgExhibition, ThePagesMessagesReachTheBackgroundAndTheTeamModelsThroughTheFlow)
{
    // Create returns an existing background, so the fixture's own must go for the backdrop to
    // bring a new one. The fixture's bg pointer is stale from here on.
    slBgExhibitionDestroy();
    mnModelDispSetSceneFactory(&nullScene);
    datmanOptionRecord* record = datmanOptionCurrentCreate();
    mnSceneScreens s;
    s.padPrepareFlow = &nothing;
    s.padPrepareSelection = &nothing;
    s.playerSettingPage = &sidesPage;
    s.matchSettingsDefaults = [](std::uint8_t*) {};
    slUniformInstall(s);
    mnSceneScreensSet(&s);
    zqTaskGroup group;
    mnExhibitionFlow* flow = mnExhibitionFlowCreate();
    ASSERT_NE(flow, nullptr);
    group.addActor(flow);
    // Set only if the flow has called the playerSettingPage hook by now, which is why the screens
    // are installed before the flow is made.
    ASSERT_NE(gSidesPage, nullptr);
    // The first page makes the backdrop under the flow; the background
    // comes with it.
    slSelectBackdrop* backdrop = slSelectBackdropCreate(flow);
    ASSERT_NE(backdrop, nullptr);
    slBgExhibition* background = slBgExhibitionGet();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->isReadyToOpen());
    // Sends to the parent of the page, not to the background, so the checks below cover the whole
    // way through the flow.
    const auto tell = [&](std::int32_t code, std::intptr_t param) {
        sysActorMessage m;
        m.code = code;
        m.param = std::uintptr_t(param);
        m.force = 1;
        sysActorSendToParent(&m, gSidesPage);
    };
    tell(kSlBgMsgTeam0, 5);
    EXPECT_EQ(background->team[0], 5);
    EXPECT_EQ(backdrop->shown[0], 5);
    ASSERT_NE(backdrop->models[0], nullptr);
    tell(kSlBgMsgTeam1, 8);
    EXPECT_EQ(background->team[1], 8);
    EXPECT_EQ(backdrop->shown[1], 8);
    tell(kSlBgMsgForward, 0);
    EXPECT_EQ(background->mode, 1);
    // The match starts: the flow's entry takes the backdrop and the
    // background away.
    mnSceneScreensGet().destroySelectionBackground();
    // Both global pointers are checked only after the group has run a frame.
    group.update();
    EXPECT_EQ(slSelectBackdropGet(), nullptr);
    EXPECT_EQ(slBgExhibitionGet(), nullptr);
    // The actors end while the screens, the menu system and the option record still exist. The
    // lines after it put back process-wide state that the next test would otherwise inherit.
    group.endAllActors();
    group.update();
    gSidesPage = nullptr;
    mnSceneScreensSet(nullptr);
    mnSystemDestroy();
    mnExhibitionInFlow = 0;
    datmanOptionCurrentDestroy(record);
    mnModelDispSetSceneFactory(nullptr);
}
