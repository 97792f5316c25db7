#include "settingsTestEnv.h"

namespace settingsTool {

namespace {

class DisplayPage : public settingsTest::Machine {
protected:
    DisplayPageModel page{[this](int text, int caption) { boxes.emplace_back(text, caption); }};
    std::vector<std::pair<int, int>> boxes;

    void start(int quality, int fullScreen, int width, int height)
    {
        settingsReset(1280, 1024, quality);
        settingsSetFullScreen(fullScreen);
        settingsSetWidth(width);
        settingsSetHeight(height);
        page.init();
    }
    Resolution selected() const { return page.resolutions().at(static_cast<std::size_t>(page.selection())); }
};

}  // namespace

TEST_F(DisplayPage, WindowModeListsWhatFitsTheDesktop)
{
    // 1280 x 1024 desktop, every known mode up to it in full screen, 256 MB.
    setMachine(settingsTest::probe(3, 256, settingsTest::modesUpTo(1280, 1024)), {1280, 1024, 0});
    start(1, 0, 1024, 768);
    ASSERT_FALSE(page.entries().empty());
    for (std::size_t i = 0; i < page.resolutions().size(); ++i) {
        const Resolution& r = page.resolutions()[i];
        EXPECT_LE(r.width, 1280);
        EXPECT_LE(r.height, 1024);
        EXPECT_EQ(page.entries()[i].find(" - "), std::string::npos) << page.entries()[i];
    }
    EXPECT_EQ(page.resolutions().size(), 11u);  // 640 x 480 to 1280 x 1024
    EXPECT_EQ(page.entries().front(), "( 640, 480)");
    EXPECT_EQ(selected(), (Resolution{1024, 768}));
    EXPECT_TRUE(page.windowChecked());
    EXPECT_TRUE(page.windowEnabled());
    EXPECT_TRUE(page.fullScreenEnabled());
}

TEST_F(DisplayPage, SuffixesForWindowOnlyAndFullScreenOnly)
{
    // A 1024 x 768 desktop whose display also has 1280 x 720 in full screen,
    // but not 960 x 600.
    std::vector<std::pair<std::int32_t, std::int32_t>> modes = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}};
    setMachine(settingsTest::probe(3, 512, modes), {1024, 768, 0});
    start(1, 1, 800, 600);
    std::vector<std::string> want = {"( 640, 480)", "( 800, 600)", "(1024, 768)", "(1280, 720) - Only Full-screen"};
    EXPECT_EQ(page.entries(), want);
    EXPECT_EQ(selected(), (Resolution{800, 600}));

    page.selectResolution(3);
    EXPECT_TRUE(page.wide());  // 1280 x 720 is 16:9
    EXPECT_FALSE(page.windowEnabled());
    EXPECT_TRUE(page.fullScreenEnabled());

    // Window mode: 1280 x 720 goes, the window-only sizes come with a suffix;
    // the selection is not listed any more, so the first entry is chosen.
    page.setScreenMode(false);
    ASSERT_GE(page.entries().size(), 4u);
    EXPECT_EQ(page.entries()[3], "( 960, 600) - Only Windows");
    for (const Resolution& r : page.resolutions())
        EXPECT_FALSE(r.width == 1280 && r.height == 720);
    EXPECT_EQ(page.selection(), 0);

    // Back and forth keeps a choice that is still listed.
    page.selectResolution(2);
    EXPECT_EQ(selected(), (Resolution{800, 600}));
    page.setScreenMode(true);
    EXPECT_EQ(selected(), (Resolution{800, 600}));
}

TEST_F(DisplayPage, ShapeFollowsTheChosenResolution)
{
    setMachine(settingsTest::probe(3, 512, settingsTest::modesUpTo(2560, 1600)), {2560, 1600, 0});
    start(2, 0, 1280, 720);
    const auto index = [&](Resolution r) {
        for (std::size_t i = 0; i < page.resolutions().size(); ++i)
            if (page.resolutions()[i] == r)
                return static_cast<int>(i);
        return -1;
    };
    page.selectResolution(index({1280, 960}));
    EXPECT_FALSE(page.wide());
    page.selectResolution(index({1280, 720}));
    EXPECT_TRUE(page.wide());
    page.setShapeWide(false);  // the radios decide, not the resolution
    page.ok();
    EXPECT_FALSE(settingsWide());
    EXPECT_EQ(settingsWidth(), 1280);
    EXPECT_EQ(settingsHeight(), 720);
}

TEST_F(DisplayPage, ARefusedQualityFallsBack)
{
    // Passes only the minimum check.
    setMachine(settingsTest::probe(1, 512), {1280, 1024, 0});
    start(0, 0, 640, 480);
    page.setQuality(2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::make_pair(82, 37));
    EXPECT_EQ(page.quality(), 0);
    EXPECT_FALSE(page.vsyncEnabled());

    // Passes the standard check: "High" falls back to "Medium".
    boxes.clear();
    setMachine(settingsTest::probe(2, 512), {1280, 1024, 0});
    start(1, 0, 800, 600);
    page.setQuality(2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(page.quality(), 1);
    page.setQuality(1);
    EXPECT_EQ(boxes.size(), 1u);  // accepted without a message
}

TEST_F(DisplayPage, TheResolutionListFollowsTheQualityLimit)
{
    setMachine(settingsTest::probe(3, 100, settingsTest::modesUpTo(1280, 1024)), {1280, 1024, 0});
    start(1, 0, 800, 600);
    // 100 MB at medium: up to 1280 x 720 pixels.
    for (const Resolution& r : page.resolutions())
        EXPECT_LE(std::int64_t{r.width} * r.height, 1280 * 720);
    page.setQuality(0);  // refused? no: low is never refused
    EXPECT_TRUE(boxes.empty());
    for (const Resolution& r : page.resolutions())
        EXPECT_LE(std::int64_t{r.width} * r.height, 720 * 480);
}

TEST_F(DisplayPage, VsyncKeepsItsMarkWhileDisabled)
{
    start(0, 0, 640, 480);
    EXPECT_FALSE(page.vsyncEnabled());
    page.setVsync(true);
    page.setFrameSkip(false);
    page.ok();
    EXPECT_TRUE(settingsVsync());
    EXPECT_FALSE(settingsFrameSkip());
    EXPECT_EQ(settingsQuality(), 0);
}

TEST_F(DisplayPage, AnEmptyListLeavesTheModeButtonsDisabled)
{
    // Full-screen modes only from 1024 x 768 up, 64 MB at quality low: no
    // full-screen entry fits the limit.
    std::vector<std::pair<std::int32_t, std::int32_t>> modes = {{1024, 768}, {1280, 1024}};
    setMachine(settingsTest::probe(3, 64, modes), {1280, 1024, 0});
    start(0, 1, 1024, 768);
    EXPECT_TRUE(page.entries().empty());
    EXPECT_EQ(page.selection(), -1);
    EXPECT_FALSE(page.windowEnabled());
    EXPECT_FALSE(page.fullScreenEnabled());
    page.selectResolution(-1);
    page.selectResolution(0);
    EXPECT_EQ(page.selection(), -1);
    page.ok();  // keeps the stored size
    EXPECT_EQ(settingsWidth(), 1024);
    EXPECT_EQ(settingsHeight(), 768);

    // Without any display modes at all the list is empty too.
    pf::GpuProbe none = settingsTest::probe(3, 512);
    none.available = false;
    setMachine(none, {1280, 1024, 0});
    start(1, 0, 800, 600);
    EXPECT_TRUE(page.entries().empty());
    EXPECT_FALSE(page.windowEnabled());
}

TEST(HelpPopup, ShownAfterTwoStillTicksAndClosedWhenTheCursorLeaves)
{
    HelpPopupModel help({{1007, 113}, {1003, 118}});
    using A = HelpPopupModel::Action;
    EXPECT_EQ(help.tick(10, 10, 1007).kind, A::None);  // moved
    EXPECT_EQ(help.tick(10, 10, 1007).kind, A::None);  // still 1
    const A shown = help.tick(10, 10, 1007);           // still 2
    EXPECT_EQ(shown.kind, A::Show);
    EXPECT_EQ(shown.textId, 113);
    EXPECT_EQ(help.tick(10, 10, 1007).kind, A::None);
    EXPECT_EQ(help.tick(12, 10, 1007).kind, A::None);  // moved within the control
    const A closed = help.tick(50, 50, 1004);
    EXPECT_EQ(closed.kind, A::Close);
    EXPECT_EQ(help.shown(), 0);
    // A control without a text shows nothing.
    help.tick(50, 50, 1004);
    EXPECT_EQ(help.tick(50, 50, 1004).kind, A::None);
}

}  // namespace settingsTool
