// The caption boards: goal captions with their minute, the goal lists and
// the counters, and the entrance board's line-ups.
#include "overlayFixture.h"

#include "prg/mn/mnNode.h"
#include "prg/online2D/mnCaptionWindow.h"

using namespace overlaytest;

namespace {

class Captions : public MenuSystem {
protected:
    void SetUp() override
    {
        MenuSystem::SetUp();
        ASSERT_NE(load("game_01"), nullptr);
        w = new mnCaptionWindow();
        open(w);
        ASSERT_TRUE(w->active);
    }
    void TearDown() override
    {
        delete w;
        MenuSystem::TearDown();
    }
    // The goal caption (kind 23): period +20, minute +22, side +24,
    // scorer +27, assisting player +28.
    void goalCaption(std::uint8_t period, std::uint8_t minute, std::uint8_t scorer, std::uint8_t assist)
    {
        gameEventNotify n = bytesNote(23, {{20, period}, {22, minute}, {24, 0}, {27, scorer}, {28, assist}});
        w->handleMessage(&n);
    }
    mnCaptionWindow* w = nullptr;
};

TEST_F(Captions, AGoalMinuteReadsByPeriod)
{
    struct Case {
        std::uint8_t period, minute;
        const char* text;
    } cases[] = {{0, 3, "3"}, {1, 3, "48"}, {2, 3, "93"}, {3, 3, "108"}, {1, 0, "45"}, {3, 14, "119"}};
    for (const Case& c : cases) {
        goalCaption(c.period, c.minute, 7, 0x80);
        EXPECT_EQ(w->minuteText, c.text) << int(c.period);
    }
}

TEST_F(Captions, TheAssistLineOnlyWithoutBitSeven)
{
    goalCaption(2, 3, 7, 0x80);
    EXPECT_EQ(w->scorerLine, "0 name[HOME:07]");
    EXPECT_TRUE(w->assistLine.empty());
    EXPECT_EQ(w->node(6)->currentAnim, 60);
    EXPECT_TRUE(w->node(6)->visible);

    goalCaption(2, 3, 7, 5);
    EXPECT_EQ(w->assistLine, "0 name[HOME:05]");
    EXPECT_EQ(w->node(6)->currentAnim, 61);

    // A scorer byte with bit 7 set hides the caption.
    goalCaption(2, 3, 0x87, 5);
    EXPECT_FALSE(w->node(6)->visible);
}

TEST_F(Captions, ASixthGoalPushesTheOldestOutOfTheList)
{
    for (std::uint8_t minute = 1; minute <= 6; ++minute) {
        gameEventNotify g = goalNote(6, minute, 0, std::uint8_t(minute + 10), minute, 0, 4);
        w->handleMessage(&g);
    }
    EXPECT_EQ(w->goalCount[0], 5);
    EXPECT_EQ(w->goals[0][0].minute, 6);
    EXPECT_EQ(w->goals[0][0].squad, 16);
    EXPECT_EQ(w->goals[0][0].assist, 1);
    EXPECT_EQ(w->goals[0][4].minute, 2);  // minute 1 is gone
    // An own goal of side 1 counts for side 0; the added-time bit is the
    // half bit.
    gameEventNotify own = goalNote(5, 0x80 | 45, 1, 2, 7, 0);
    w->handleMessage(&own);
    EXPECT_EQ(w->goals[0][0].minute, 45);
    EXPECT_EQ(w->goals[0][0].secondHalf, 1);
    EXPECT_EQ(w->goals[0][0].assist, 0);
    EXPECT_EQ(w->goalCount[1], 0);
}

TEST(CaptionCounters, DigitsPlayPosesFromSixtyFourAndNinetyNineFromAHundred)
{
    struct Case {
        std::uint32_t value, count, a, b;
    } cases[] = {{0, 1, 64, 0}, {9, 1, 73, 0}, {10, 2, 65, 64}, {99, 2, 73, 73}, {100, 2, 73, 73}, {250, 2, 73, 73}};
    for (const Case& c : cases) {
        std::uint32_t poses[2];
        EXPECT_EQ(mnCaptionCounterPoses(c.value, poses), c.count) << c.value;
        EXPECT_EQ(poses[0], c.a) << c.value;
        if (c.count == 2)
            EXPECT_EQ(poses[1], c.b) << c.value;
    }
}

class Entrance : public MenuSystem {};

TEST_F(Entrance, TheHomeLineUpListsElevenStarters)
{
    ASSERT_NE(load("enter"), nullptr);
    auto* w = new mnEntranceWindow(0);
    open(w);
    ASSERT_TRUE(w->active);
    mnDemoWindowMsg m;
    m.code = 0x6005005;
    m.subCommand = 0x6002002;
    m.shown = 1;
    w->handleMessage(&m);
    EXPECT_EQ(w->lines[0], "0 name[HOME:00]");
    EXPECT_EQ(w->lines[10], "0 name[HOME:10]");
    EXPECT_EQ(w->node(3)->currentAnim, 13);
    delete w;
}

TEST(CaptionBox, ColourByKindAndKindThreeLeavesIt)
{
    mnCaptionBox* b = mnCaptionBoxCreateDefault();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, 16);
    const std::pair<std::uint8_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [kind, colour] : cases) {
        mnCaptionBoxSetText(b, "Half time", kind);
        EXPECT_EQ(b->colourIndex, colour) << int(kind);
    }
    EXPECT_EQ(b->text, "Half time");
    mnCaptionBoxDelete(b);
}

}  // namespace
