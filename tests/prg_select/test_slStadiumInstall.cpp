// The exhibition flow's entries of the stadium and environment pages: the
// pages it opens, its stadium choice, and the formation editor: opened on
// its layout, else a window that closes at once so that the flow goes on
// to the match.
#include <gtest/gtest.h>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formDataManage.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnExhibitionFlow.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnLoading.h"
#include "prg/select/slEnvSetting.h"
#include "prg/select/slStadiumInstall.h"
#include "prg/select/slStadiumSelect.h"
#include "tools/lib/klvFormationLayout.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/zqTaskGroup.h"

namespace {

// Runs the exhibition flow on the screen entries that slStadiumInstall fills in, with stubs for
// the others the flow may call. The fixture sets up the option record, screen table and main link
// that the flow depends on, then takes them down in TearDown. The tests either call the entries
// directly or put the flow at step 5 and drive it by messages. gHosts is the one result the stubs
// report: it counts how often a match host was created.
int gHosts = 0;

class StadiumInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is a global and outlives each fixture, so a count left by an earlier test
        // would break the check for exactly one host.
        gHosts = 0;
        record = datmanOptionCurrentCreate();
        mnSceneScreens s = mnSceneScreensGet();
        // The stubs come after the install, so an entry assigned below replaces whatever the table
        // held; the stadium, environment and formation entries are not assigned again and stay as
        // installed.
        slStadiumInstall(s);
        s.padPrepareFlow = [] {};
        s.padPrepareSelection = [] {};
        s.padStoreChoice = [] {};
        s.padChildHidden = [] {};
        s.padReturnToTitle = [] {};
        s.playerSettingPage = [](std::int32_t) -> mnWindow* { return new mnWindow; };
        s.storeTeamSettings = [] {};
        s.teamNamesToLookup = [] {};
        s.padConfigMusic = [] {};
        s.destroySelectionBackground = [] {};
        s.matchSettingsLeaveMenus = [](std::uint8_t*) {};
        s.matchHostCreate = [](std::uint8_t*) -> sysActorGroup* {
            ++gHosts;
            return new sysActorGroup;
        };
        s.matchHostBegin = [](sysActorGroup*) {};
        // The tests call the entries through this copy, since s ends with SetUp.
        screens = s;
        mnSceneScreensSet(&s);
        mnMainLink link;
        link.status = [](std::int32_t* out) {
            *out = 0;
            return true;
        };
        link.enterStatus = [](std::int32_t) { return true; };
        mnMainLinkSet(link);
        mnEnvGet();
        mnRootGet();
    }
    void TearDown() override
    {
        // The actors end while the screens, link and managers still exist; the update lets the
        // group process the ending before these are taken down.
        group.endAllActors();
        group.update();
        mnSceneScreensSet(nullptr);
        mnMainLinkSet(mnMainLink{});
        mnSystemDestroy();
        mnSoundDelete();
        mnTxsManagerDelete();
        mnOpsManagerDelete();
        mnStrDataManagerDelete();
        mnRootDelete();
        mnEnvDestroy();
        datmanOptionCurrentDestroy(record);
        mnExhibitionInFlow = 0;
    }
    datmanOptionRecord* record = nullptr;
    mnSceneScreens screens;
    zqTaskGroup group;
};

}  // namespace

TEST_F(StadiumInstall, ThePagesAndTheStadiumChoice)
{
    EXPECT_TRUE(screens.hasStadiumChoice());
    mnWindow* stadium = screens.stadiumPage();
    mnWindow* env = screens.environmentPage();
    EXPECT_NE(dynamic_cast<slStadiumSelect*>(stadium), nullptr);
    EXPECT_NE(dynamic_cast<slEnvSetting*>(env), nullptr);
    // Neither page was attached to an owner or the group, so the test deletes them itself.
    delete stadium;
    delete env;
}

TEST_F(StadiumInstall, FormationStandInClosesSoTheFlowReachesTheMatch)
{
    mnExhibitionFlow* f = mnExhibitionFlowCreate();
    group.addActor(f);
    // Setting the step directly skips the earlier pages; message 7 then takes the flow from 5 to 6
    // and adds the next window as its last child.
    f->step = 5;
    f->acceptMessage(7, 0);  // the environment page decided
    EXPECT_EQ(f->step, 6);
    ASSERT_FALSE(f->children.empty());
    mnWindow* standIn = f->children.back();
    standIn->update();  // closes at once: message 7 to the flow
    EXPECT_EQ(f->step, 7);
    // The host is created by this step, not by the message: gHosts goes from 0 to 1 as the flow
    // moves from 7 to 8.
    f->stepOperation();
    EXPECT_EQ(gHosts, 1);
    EXPECT_EQ(f->step, 8);
}

TEST_F(StadiumInstall, ThePreparationOpensTheFormationEditorWhenItsLayoutIsThere)
{
    mnDataManagerCreate();
    const std::vector<std::uint8_t> file = klvtools::menuLayoutFile(klvtools::formationLayout());
    // The layout has to be loaded before the flow reaches step 6, where the window is chosen.
    mnOpd* layout = mnDataLoad("formation", file.data(), file.size());
    ASSERT_NE(layout, nullptr);
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    mnExhibitionFlow* f = mnExhibitionFlowCreate();
    group.addActor(f);
    f->step = 5;
    f->acceptMessage(7, 0);  // the environment page decided
    EXPECT_EQ(f->step, 6);
    ASSERT_FALSE(f->children.empty());
    auto* editor = dynamic_cast<formDataManage*>(f->children.back());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kindLow(), 5);
    EXPECT_TRUE(editor->isPreMatch());
    EXPECT_EQ(formDataManageCurrent(), editor);
    // Ends the flow and its editor here, ahead of TearDown, because the layout and team info they
    // were opened with are released next.
    group.endAllActors();
    group.update();
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
    mnDataRelease(layout);
    mnDataManagerDestroy();
}
