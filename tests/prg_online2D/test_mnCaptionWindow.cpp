// The caption boards: goal captions with their minute, the goal lists and
// the counters, and the entrance board's line-ups.
#include "overlayFixture.h"

#include <functional>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/datman/option/datmanEnvData.h"

#include <algorithm>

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

// No team emblem is known here: every emblem cell of the boards stays
// hidden rather than drawing as a plain white box.
TEST_F(Captions, EmblemCellsWithoutAPictureStayHidden)
{
    int cells = 0, shown = 0;
    std::function<void(const mnNode*)> walk = [&](const mnNode* n) {
        for (std::uint32_t kind : {7u, 13u})
            for (mnObject* o : n->widgets[std::size_t(mnWidgetArrayOf(kind))])
                if (auto* e = dynamic_cast<mnEmblemPrim*>(o))
                    for (const mnPrimUnit* u : e->units) {
                        ++cells;
                        shown += u->textureObject == nullptr && u->visible ? 1 : 0;
                    }
        for (const mnNode* c : n->childNodes)
            walk(c);
    };
    for (const mnNode* n : w->nodes)
        walk(n);
    EXPECT_GT(cells, 0);
    EXPECT_EQ(shown, 0);
}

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

TEST_F(Captions, SubstitutionListsNameWhoGoesOutAndWhoComesIn)
{
    // Side 0's block at +58: one pending and one made change, announced 0;
    // side 1's block at +119: nothing new (announced 2 of 2).
    gameEventNotify n = bytesNote(20, {{20, 1}, {58, 1}, {59, 1}, {60, 4}, {61, 17}, {68, 9}, {69, 20},
                                       {119, 1}, {120, 1}, {119 + 58, 2}},
                                  180);
    w->handleMessage(&n);
    EXPECT_EQ(w->subRows[0][0], "name[HOME:04]");
    EXPECT_EQ(w->subRows[0][13], "name[HOME:17]");
    EXPECT_EQ(w->subRows[0][1], "name[HOME:09]");
    EXPECT_EQ(w->subRows[0][12], "name[HOME:20]");
    EXPECT_EQ(w->node(12)->currentAnim, 49);
    EXPECT_TRUE(w->subRows[1][0].empty());
    // In period 1 side 0 is on the right.
    gameEventNotify p = bytesNote(13, {{20, 1}}, 24);
    w->handleMessage(&p);
    w->handleMessage(&n);
    EXPECT_EQ(w->subRows[1][0], "name[HOME:04]");
    EXPECT_EQ(w->node(21)->currentAnim, 51);
}

TEST_F(Captions, PlayerAndGoalListCaptions)
{
    // Kind 26, sub-kind 3: side +28, squad +32, status +57, card +58, a
    // second line +59.
    gameEventNotify player = bytesNote(26, {{20, 3}, {24, 1}, {28, 1}, {32, 8}, {57, 2}, {58, 1}, {59, 31}});
    w->handleMessage(&player);
    EXPECT_EQ(w->playerLines[0], "0 name[AWAY:08]");
    EXPECT_EQ(w->playerLines[1], "31");
    EXPECT_EQ(w->node(9)->currentAnim, 32);
    for (std::uint8_t minute : {12, 30, 77}) {
        gameEventNotify g = goalNote(6, minute, 1, std::uint8_t(minute / 10), 1, 1);
        w->handleMessage(&g);
    }
    gameEventNotify list = bytesNote(26, {{20, 6}, {24, 1}, {28, 1}, {44, 2}});
    w->handleMessage(&list);
    EXPECT_EQ(w->goalLines[0], "77 name[AWAY:07]");
    EXPECT_EQ(w->goalLines[1], "30 name[AWAY:03]");
    EXPECT_TRUE(w->goalLines[2].empty());
    EXPECT_EQ(w->node(24)->currentAnim, 47);
    gameEventNotify four = bytesNote(26, {{20, 6}, {24, 1}, {28, 1}, {44, 0}});
    w->handleMessage(&four);
    EXPECT_EQ(w->goalLines[2], "12 name[AWAY:01]");
    EXPECT_EQ(w->node(24)->currentAnim, 48);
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
        if (c.count == 2) {
            EXPECT_EQ(poses[1], c.b) << c.value;
        }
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

// The commentary panel opens only while the sound page's switch is on:
// block byte 0x33 (0 at the defaults). The byte the settings pages call
// 0x3B lies 8 bytes further on, past the block's own numbering, and has no
// say.
TEST_F(Entrance, TheCommentaryPanelFollowsTheSoundSwitch)
{
    ASSERT_NE(load("enter"), nullptr);
    datmanOptionRecord* own = datmanOptionCurrent() == nullptr ? datmanOptionCurrentCreate() : nullptr;
    ASSERT_NE(datmanOptionBlock(), nullptr);
    std::uint8_t* o = datmanOptionBlock();
    std::uint8_t saved[0x40];
    std::copy(o, o + sizeof saved, saved);
    datmanOptionBlockReset(o);
    auto* w = new mnEntranceWindow(0);
    open(w);
    ASSERT_TRUE(w->active);
    mnDemoWindowMsg m;
    m.code = 0x6005005;
    m.subCommand = 0x6002004;
    m.shown = 1;
    struct Case {
        std::uint8_t at, value;
        bool opens;
    } cases[] = {{0x33, 0, false}, {0x3B, 1, false}, {0x33, 1, true}};
    for (const Case& c : cases) {
        o[c.at] = c.value;
        w->node(11)->currentAnim = 0;
        w->handleMessage(&m);
        EXPECT_EQ(w->node(11)->currentAnim == 9, c.opens) << std::hex << int(c.at);
    }
    delete w;
    std::copy(saved, saved + sizeof saved, o);
    datmanOptionCurrentDestroy(own);
}

TEST(EntranceCommentary, TextsByLanguageIndex)
{
    const std::uint32_t first[10] = {0x360016, 0x360018, 0x36001A, 0x36001C, 0x36001E,
                                     0x360014, 0x360016, 0x360016, 0x360016, 0x360067};
    for (std::uint32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(mnEntranceCommentaryText(i, 0), first[i]) << i;
        EXPECT_EQ(mnEntranceCommentaryText(i, 1), first[i] + 1) << i;
    }
    EXPECT_EQ(mnEntranceCommentaryText(10, 0), 0x360016u);
}

class Information : public MenuSystem {};

TEST_F(Information, TheNumberBannerFormatsItsTextWithTheValue)
{
    ASSERT_NE(load("game_02"), nullptr);
    mnStrDataUnitManagerCreate();
    const std::vector<std::uint8_t> unit = klvtools::menuStringUnit(10, {{0x96, "+%d min"}});
    ASSERT_NE(mnStrUnitLoad(unit.data(), "game_unit010.str", unit.size()), nullptr);
    auto* w = new mnInfoWindow();
    open(w);
    ASSERT_TRUE(w->active);
    sysActorMessage banner;
    banner.code = 0x3000039;
    banner.param = 4;
    w->handleMessage(&banner);
    EXPECT_EQ(w->bannerText, "+4 min");
    EXPECT_TRUE(w->node(7)->visible);
    EXPECT_EQ(w->node(7)->currentAnim, 29);
    gameEventNotify k27 = bytesNote(27, {{21, 0xFE}});  // -2
    w->handleMessage(&k27);
    EXPECT_EQ(w->bannerText, "+-2 min");
    delete w;
    mnStrDataUnitManagerDestroy();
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
