// The maker logo, the licence and the title on the default data set's
// layouts: how long each screen stays, which presses end it and which are
// ignored.
#include "prg_select/slTestFixture.h"

#include "prg/mn/mnDispObj.h"
#include "prg/mn/mnNode.h"

namespace {

using sltest::gPads;
using sltest::gStatus;

class TitleScreens : public sltest::MenuFixture {
protected:
    void TearDown() override
    {
        // The 3D object a title made for the top menu.
        dispObj* made = slTopModel;
        // The release takes the address of a pointer, so it gets a local copy of the global. It
        // has to run before the base fixture takes its own things down.
        slTopModelRelease(&made);
        MenuFixture::TearDown();
    }
};

}  // namespace

// Each case drives a fresh logo through both screens and measures with nowMs() how long each one
// waited. The case's button is held from the first frame on, so the skip it may cause needs no new
// press.
TEST_F(TitleScreens, TheMakerLogoStaysTwoSecondsAndOnlyTheLicenceCanBeSkipped)
{
    struct Case {
        const char* what;
        // Pairs of controller and control, both counted from 0: {3, 2} is button 2 of the fourth
        // controller.
        std::set<std::pair<std::int32_t, std::uint32_t>> held;
        bool locked;
        bool unplugPad1;
        bool licenceSkipped;
    } cases[] = {
        {"nothing held", {}, false, false, false},
        {"button 8 of the first controller", {{0, 8}}, false, false, true},
        {"button 2 of the fourth controller", {{3, 2}}, false, false, true},
        {"button 0", {{0, 0}}, false, false, false},
        {"the accept control", {{0, 24}}, false, false, false},
        {"button 8 while input is locked", {{0, 8}}, true, false, false},
        {"button 8 of an unplugged controller", {{1, 8}}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gPads = sltest::Pads{};
        gPads.held = c.held;
        gPads.locked = c.locked;
        gPads.connected[1] = !c.unplugPad1;
        sltest::Owner owner;
        slTitleLogo* logo = slTitleLogoCreate();
        ASSERT_NE(logo, nullptr);
        sysActor::attachTo(&owner, logo);
        // Screen 0 and 1: when the wait began (the reveal had ended) and
        // when the screen ended.
        std::uint32_t shown[2] = {0, 0}, ended[2] = {0, 0};
        // The loop ends as soon as the owner has received a code. The 600 frames are only a bound:
        // a logo that never reports fails at the check of owner.codes instead of hanging the test.
        for (int frame = 0; frame < 600 && owner.codes.empty(); ++frame) {
            const std::uint8_t screen = logo->screen;
            const std::int32_t step = logo->step;
            logo->updateStep2();
            // The wait starts in the update that brings step to 2 while the screen stays the same.
            // Screen and step are saved before the update because it can change both.
            if (screen < 2 && step != 2 && logo->step == 2 && logo->screen == screen)
                shown[screen] = nowMs();
            // A screen ends when the screen number moves on. The code sent to the owner counts
            // too, since the last screen may end without a new number.
            if (screen < 2 && (logo->screen != screen || !owner.codes.empty()))
                ended[screen] = nowMs();
            tick();
        }
        ASSERT_EQ(owner.codes, std::vector<std::int32_t>{7});
        EXPECT_EQ(logo->titleState, 4);
        ASSERT_NE(logo->nodes[0], nullptr);
        ASSERT_NE(logo->nodes[1], nullptr);
        // These bounds hold in all seven cases, so a held button 8 shortens the licence but never
        // the logo. The upper bound is 2048 ms, three steps of 16 ms above the wait.
        EXPECT_GE(ended[0] - shown[0], 2000u);
        EXPECT_LE(ended[0] - shown[0], 2000u + 3 * 16u);
        if (c.licenceSkipped)
            EXPECT_LT(ended[1] - shown[1], 100u);
        else
            EXPECT_GE(ended[1] - shown[1], 2000u);
        // Only licence node 0 was ever shown; 1 and 2 stay hidden.
        EXPECT_EQ(logo->nodes[1]->visible, 1);
        EXPECT_EQ(logo->nodes[2]->visible, 0);
        EXPECT_EQ(logo->nodes[3]->visible, 0);
        logo->kill();
    }
}

TEST_F(TitleScreens, APressCountsOnlyAfterTheIntroAndOnlyOnTheFirstController)
{
    struct Case {
        const char* what;
        std::int32_t pad;
        std::uint32_t control;
        bool starts;
    } cases[] = {
        {"button 8 of the first controller", 0, 8, true},
        {"button 3 of the first controller", 0, 3, true},
        {"the accept control of the first controller", 0, 24, true},
        {"button 4 of the first controller", 0, 4, false},
        {"button 8 of the second controller", 1, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gPads = sltest::Pads{};
        // A case that starts leaves the status at 3, so it is put back for each case. Otherwise
        // the check after the intro would compare with the result of the case before.
        gStatus = kMnStatusTitleLoop;
        sltest::Owner owner;
        slTitleMain* title = slTitleMainCreate(0);
        ASSERT_NE(title, nullptr);
        sysActor::attachTo(&owner, title);
        title->updateStep2();
        ASSERT_EQ(title->titleState, 8);
        ASSERT_NE(title->titleRoot, nullptr);
        ASSERT_TRUE(title->titleRoot->isAnimeTree(0));
        // Held all through the intro: nothing happens.
        gPads.held = {{c.pad, c.control}};
        int frames = 0;
        for (; frames < 200; ++frames) {
            tick();
            // The break comes before the update, so the first update after the end of the intro is
            // the one checked below, with the button still held.
            if (!title->titleRoot->isAnimeTree(0))
                break;
            title->updateStep2();
            EXPECT_EQ(title->titleState, 8);
        }
        ASSERT_LT(frames, 200);
        // More than 10 frames means that the held button was ignored in at least 11 updates, not
        // just in one or two.
        EXPECT_GT(frames, 10);
        EXPECT_EQ(gStatus, kMnStatusTitleLoop);
        // Once the intro has played, the same press starts (or not).
        title->updateStep2();
        EXPECT_EQ(title->loopMarker, 4);
        EXPECT_EQ(title->titleState, c.starts ? 10 : 8);
        EXPECT_EQ(gStatus, c.starts ? 3 : kMnStatusTitleLoop);
        gPads.held.clear();
        // Code 7 must come with nothing held any more. A case that does not start runs through all
        // 200 frames, which shows that no code arrives late.
        for (int f = 0; f < 200 && owner.codes.empty(); ++f) {
            tick();
            title->updateStep2();
        }
        EXPECT_EQ(owner.codes, c.starts ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
        title->kill();
    }
}

TEST_F(TitleScreens, ANoticeKeepsTheTitleWaitingUntilItCloses)
{
    for (std::int32_t request : {1, 2}) {
        SCOPED_TRACE(request);
        gPads = sltest::Pads{};
        sltest::Owner owner;
        slTitleMain* title = slTitleMainCreate(request);
        sysActor::attachTo(&owner, title);
        title->updateStep2();
        // The first update uses the request up: it is back at 0 while the notice it asked for is
        // open.
        EXPECT_EQ(title->request, 0);
        ASSERT_EQ(title->dialogState, 1);
        ASSERT_NE(title->dialog, nullptr);
        // Without a 3D object the title does not wait in state 7; then
        // the intro plays.
        tick();
        title->updateStep2();
        EXPECT_EQ(title->titleState, 8);
        for (int f = 0; f < 200 && title->titleRoot->isAnimeTree(0); ++f) {
            tick();
            title->updateStep2();
        }
        // The button stays held to the end of the round. The same press is ignored here, at
        // titleState 8, and taken two frames after the notice closes, so it need not be let go and
        // pressed again.
        gPads.held = {{0, 8}};
        tick();
        title->updateStep2();
        EXPECT_EQ(title->titleState, 8) << "a press while the notice is open";
        // The notice closes (its answer 7): the next frame lets it go, the
        // one after takes the press.
        EXPECT_FALSE(title->acceptMessage(7, 0));
        tick();
        title->updateStep2();
        EXPECT_EQ(title->dialog, nullptr);
        EXPECT_EQ(title->dialogState, 0);
        tick();
        title->updateStep2();
        EXPECT_EQ(title->titleState, 10);
        title->kill();
    }
}

TEST_F(TitleScreens, WithRequestThreeNoNoticeOpensButTheTitleWaitsForTheTopModel)
{
    // A 3D object whose model has not loaded (it has none yet).
    dispObj* model = new dispObj();
    slTopModel = model;
    sltest::Owner owner;
    slTitleMain* title = slTitleMainCreate(3);
    sysActor::attachTo(&owner, title);
    title->updateStep2();
    EXPECT_EQ(title->request, 0);
    EXPECT_EQ(title->dialog, nullptr);
    EXPECT_EQ(title->titleState, 7);
    EXPECT_FALSE(title->isReadyToOpen());
    gPads.held = {{0, 8}};
    // Neither the held press nor the 120 frames may move the title out of state 7 while the model
    // is not loaded.
    for (int f = 0; f < 120; ++f) {
        tick();
        title->updateStep2();
    }
    EXPECT_EQ(title->titleState, 7);
    EXPECT_EQ(title->loopMarker, 255) << "the intro never started";
    EXPECT_TRUE(owner.codes.empty());
    title->kill();
    // This test deletes the object itself. The global is cleared first because TearDown hands
    // whatever slTopModel holds to slTopModelRelease, which would then get a deleted object.
    slTopModel = nullptr;
    delete model;
}
