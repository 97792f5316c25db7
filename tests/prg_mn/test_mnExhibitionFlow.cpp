// The exhibition flow on stand-in pages: its start, the pages forwards and
// backwards (with and without the stadium choice), the match preparation,
// the start of the match and the end of the flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnExhibitionFlow.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnTeamPlayerLoader.h"
#include "zq/zqTaskGroup.h"

namespace {

// The hooks below are lambdas without captures, so what they record or answer is kept at file
// scope. SetUp resets these five variables, and a test can change an answer between two messages.
std::vector<std::string> gLog;
std::int32_t gStatus = -1;
// Starts true so that the flow's own start can be seen clearing it; it comes back on when the
// menus are left for the match.
bool gFlag = true;
bool gStadium = true;
// Kept only to compare with the flow's owned pointer; the tests never delete through it.
sysActorGroup* gHost = nullptr;

struct Page : mnWindow {
    explicit Page(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Logs at creation, so a name in the log means the flow asked for a new page, not that an existing
// one came back into view.
mnWindow* page(const std::string& name)
{
    gLog.push_back(name);
    return new Page(name);
}

void note(const char* what) { gLog.push_back(what); }

class Flow : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLog.clear();
        gStatus = 0;
        gFlag = true;
        gStadium = true;
        gHost = nullptr;
        // The current option record; the flow's match settings are read back from its condition
        // bytes, so it has to exist before a flow starts.
        record = datmanOptionCurrentCreate();
        mnSceneScreens s;
        s.padPrepareFlow = [] { note("prepare flow"); };
        s.padPrepareSelection = [] { note("prepare selection"); };
        s.padStoreChoice = [] { note("store"); };
        s.padChildHidden = [] { note("hidden"); };
        s.padReturnToTitle = [] { note("pad title"); };
        // Read at each call, so a test may clear gStadium after SetUp and still be obeyed.
        s.hasStadiumChoice = [] { return gStadium; };
        s.uniformSetB = [] { return false; };
        s.playerSettingPage = [](std::int32_t port) { return page("sides " + std::to_string(port)); };
        s.teamSelectionPage = [](std::int32_t mode) { return page("teams " + std::to_string(mode)); };
        s.uniformPage = [](std::int32_t o, std::int32_t a, std::int32_t b) {
            return page("uniform " + std::to_string(o) + " " + std::to_string(a) + " " + std::to_string(b));
        };
        s.stadiumPage = [] { return page("stadium"); };
        s.environmentPage = [] { return page("environment"); };
        s.resultScreen = [] { return page("result"); };
        s.destroySelectionBackground = [] { note("background gone"); };
        s.storeTeamSettings = [] { note("team settings"); };
        s.teamNamesToLookup = [] { note("names"); };
        s.padConfigMusic = [] { note("music"); };
        s.formationEditor = [](std::int32_t mode) { return page("editor " + std::to_string(mode)); };
        s.matchHostCreate = [](std::uint8_t*) -> sysActorGroup* {
            note("host");
            gHost = new sysActorGroup;
            return gHost;
        };
        s.matchHostBegin = [](sysActorGroup*) { note("begin"); };
        // Any value other than 100 would do: the start test finds 100 in bytes 42 and 43, which
        // shows the flow writes them after this hook has run.
        s.matchSettingsDefaults = [](std::uint8_t* c) { c[42] = c[43] = 7; };
        // A marker in byte 0. Finding it in the option record later proves that the settings the
        // flow worked on were stored back.
        s.matchSettingsStep = [](std::uint8_t* c) { c[0] = 0x5A; };
        s.matchSettingsLeaveMenus = [](std::uint8_t*) { note("leave menus"); };
        mnSceneScreensSet(&s);
        mnMainLink link;
        link.status = [](std::int32_t* out) {
            *out = gStatus;
            return true;
        };
        link.enterStatus = [](std::int32_t st) {
            gStatus = st;
            return true;
        };
        link.setFlag = [](std::int32_t index, bool on) {
            // Other flag indices are dropped, so gFlag follows index 0 alone.
            if (index == 0)
                gFlag = on;
        };
        mnMainLinkSet(link);
        mnEnvGet();
        mnRootGet();
    }
    void TearDown() override
    {
        // The flow and its pages end here, while the hooks, managers, root and environment they
        // were started with are still in place. The update lets the group carry out the ending
        // before those go.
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
        // A global that outlives the fixture; a test that stops in mid-flow would otherwise leave
        // it at 1 for the next one.
        mnExhibitionInFlow = 0;
    }
    // When this returns, the flow has already entered its status and opened the controller sides
    // page; no update is needed for that.
    mnExhibitionFlow* start()
    {
        mnExhibitionFlow* f = mnExhibitionFlowCreate();
        group.addActor(f);
        return f;
    }
    std::string last() const { return gLog.empty() ? "" : gLog.back(); }
    datmanOptionRecord* record = nullptr;
    zqTaskGroup group;
};

}  // namespace

TEST_F(Flow, StartsWithTheControllerSides)
{
    mnExhibitionFlow* f = start();
    EXPECT_EQ(gStatus, kMnStatusExhibition);
    EXPECT_FALSE(gFlag);
    EXPECT_EQ(gLog, (std::vector<std::string>{"prepare flow", "prepare selection", "sides 16"}));
    EXPECT_EQ(mnTeamPlayerLoaderPeek()->owner, f);
    // After the default set-up the pair is 100.
    EXPECT_EQ(record->condition[42], 100);
    EXPECT_EQ(record->condition[43], 100);
    ASSERT_EQ(f->packageSets.size(), 1u);
    EXPECT_EQ(f->packageSets[0].textures, (std::vector<std::uint32_t>{0x410, 0x368}));
    EXPECT_EQ(f->packageSets[0].layouts, (std::vector<std::uint32_t>{0x40F, 0x367}));
    EXPECT_EQ(f->children.size(), 1u);

    EXPECT_EQ(f->step, 0);
    f->stepOperation();  // no file threads: idle
    EXPECT_EQ(f->step, 1);
    EXPECT_EQ(mnExhibitionInFlow, 1);
}

TEST_F(Flow, PagesForwardsAndBackWithoutTheStadiumChoice)
{
    gStadium = false;
    mnExhibitionFlow* f = start();
    f->stepOperation();
    // Message 7 moves forward and 8 moves back. The false answer does not mean refusal, as the
    // step still goes from 1 to 2.
    EXPECT_FALSE(f->acceptMessage(7, 0));
    EXPECT_EQ(f->step, 2);
    EXPECT_EQ(last(), "teams 0");
    ASSERT_EQ(f->packageSets.size(), 2u);
    EXPECT_EQ(f->packageSets[1].textures, (std::vector<std::uint32_t>{0x434, 0x368, 0x2D9}));
    f->acceptMessage(7, 0);
    EXPECT_EQ(last(), "uniform 0 0 0");
    EXPECT_EQ(f->step, 3);
    f->acceptMessage(7, 0);
    // The stadium page is skipped.
    EXPECT_EQ(f->step, 5);
    EXPECT_EQ(gLog[gLog.size() - 2], "store");
    EXPECT_EQ(last(), "environment");
    // Sides, teams, uniform and environment: earlier pages stay as children while later ones are
    // open.
    EXPECT_EQ(f->children.size(), 4u);
    // Back from the environment page: two steps, past the stadium.
    f->acceptMessage(8, 0);
    // The step falls by two, 5 to 3, but only one child goes, because the skipped stadium never
    // had a page. The log ends with "hidden" and no new "uniform" entry, so the uniform page still
    // there is used again.
    EXPECT_EQ(f->step, 3);
    EXPECT_EQ(last(), "hidden");
    EXPECT_EQ(f->children.size(), 3u);
    f->acceptMessage(8, 0);
    EXPECT_EQ(f->step, 2);
}

TEST_F(Flow, WithTheStadiumChoiceAndIntoTheMatch)
{
    mnExhibitionFlow* f = start();
    f->stepOperation();
    // Steps 1 to 2, 3 and 4: teams, uniform, then the stadium page.
    for (int i = 0; i < 3; ++i)
        f->acceptMessage(7, 0);
    EXPECT_EQ(f->step, 4);
    EXPECT_EQ(last(), "stadium");
    f->acceptMessage(8, 0);
    EXPECT_EQ(f->step, 3);
    f->acceptMessage(7, 0);
    f->acceptMessage(7, 0);
    EXPECT_EQ(last(), "environment");
    EXPECT_EQ(f->step, 5);
    gLog.clear();
    f->acceptMessage(7, 0);  // environment decided: match preparation, kind 0
    EXPECT_EQ(gLog, (std::vector<std::string>{"team settings", "names", "music", "editor 5"}));
    EXPECT_EQ(f->step, 6);
    gLog.clear();
    f->acceptMessage(7, 0);  // formation editor closed
    EXPECT_EQ(gLog, (std::vector<std::string>{"pad title", "leave menus"}));
    EXPECT_TRUE(gFlag);
    EXPECT_EQ(f->step, 7);
    EXPECT_TRUE(f->children.empty());
    EXPECT_EQ(mnExhibitionInFlow, 0);
    gLog.clear();
    // The match host is made by the step operation, not by the message that closed the editor, so
    // between the two the flow rests at step 7 without children.
    f->stepOperation();
    EXPECT_EQ(gLog, (std::vector<std::string>{"background gone", "host", "begin"}));
    EXPECT_EQ(f->step, 8);
    EXPECT_EQ(f->owned, gHost);
    EXPECT_EQ(record->condition[0], 0x5A);  // the copy went back
    // The match ends: the result screen.
    f->acceptMessage(7, 0);
    EXPECT_EQ(f->step, 9);
    EXPECT_EQ(last(), "result");
    // Back to team selection from the match.
    EXPECT_FALSE(f->acceptMessage(0x4000014, 0));
    // The host is let go and the result page is gone too, which leaves the new team page as the
    // only child.
    EXPECT_EQ(f->step, 10);
    EXPECT_EQ(f->owned, nullptr);
    EXPECT_EQ(last(), "teams 1");
    EXPECT_EQ(f->children.size(), 1u);
    f->acceptMessage(7, 0);
    EXPECT_EQ(last(), "uniform 1 0 0");
    EXPECT_EQ(f->packageSets.back().texts, (std::vector<std::uint32_t>{0x2000004}));
    // In this second round the uniform page leads straight to the editor, 11 to 12, even though
    // gStadium is still true.
    f->acceptMessage(7, 0);
    EXPECT_EQ(last(), "editor 4");
    EXPECT_EQ(f->step, 12);
}

TEST_F(Flow, MessagesPassedOnAndTheEnd)
{
    mnExhibitionFlow* f = start();
    f->stepOperation();
    // The answer tells the two groups apart: true for codes the flow leaves to others, false for
    // those it handles itself.
    EXPECT_TRUE(f->acceptMessage(0x4000003, 0));
    EXPECT_TRUE(f->acceptMessage(0x4000026, 0));
    EXPECT_FALSE(f->acceptMessage(0x4000006, 0));
    EXPECT_FALSE(f->acceptMessage(0x4000023, 0));
    EXPECT_EQ(f->step, 13);
    EXPECT_EQ(f->marked, 1);
    EXPECT_EQ(last(), "editor 3");

    // Backing out at step 13 ends the flow behind a closing window.
    f->acceptMessage(8, 0);
    EXPECT_EQ(f->step, 100);
    ASSERT_TRUE(f->children.empty());
    EXPECT_FALSE(f->acceptMessage(7, 0));  // ignored now
    EXPECT_EQ(f->step, 100);
    // The closing window's kill: the layer is not shown, so the delayed end.
    f->acceptMessage(2, 0);
    EXPECT_EQ(f->state, 10);
}

// Ending, the flow hears its own end notice again (the top menu passes its
// children's notices on): that one does not end it a second time; the
// closing window's end does.
TEST_F(Flow, ItsOwnEndNoticeDoesNotEndTheFlowAgain)
{
    mnExhibitionFlow* f = start();
    f->stepOperation();
    // Going back from the first page has nowhere to return to, so it ends the flow.
    f->acceptMessage(8, 0);
    ASSERT_EQ(f->step, 100);
    // The parameter names the sender. Only the flow's own address is ignored here; the same code
    // with 0 brings state 10 below.
    EXPECT_FALSE(f->acceptMessage(2, reinterpret_cast<std::uintptr_t>(f)));
    EXPECT_NE(f->state, 10);
    f->acceptMessage(2, 0);
    EXPECT_EQ(f->state, 10);
}

TEST(ClosingWindow, ReportsOnItsSecondUpdate)
{
    struct Catcher : sysActor {
        bool handleMessage(sysActorMessage* m) override
        {
            codes.push_back(m->code);
            return true;
        }
        std::vector<std::int32_t> codes;
    } parent;
    zqTaskGroup group;
    auto* w = new mnClosingWindow;
    group.addActor(&parent);
    sysActor::attachTo(&parent, w);
    w->update();
    EXPECT_TRUE(parent.codes.empty());
    w->update();
    // At least one, since ending the window may send further notices; only the first code has to
    // be 7.
    ASSERT_GE(parent.codes.size(), 1u);
    EXPECT_EQ(parent.codes[0], 7);
    EXPECT_EQ(w->killed, 1);
    // The parent is a local object, so it is taken out of the group before both go out of scope.
    group.removeActor(&parent);
    group.update();
}
