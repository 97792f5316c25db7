// The caption boards: goal captions with their minute, the goal lists and
// the counters, and the entrance board's line-ups.
#include "overlayFixture.h"

#include <functional>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/transManager.h"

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

// Every text row of a board's nodes and of the nodes below them.
std::vector<const mnTextNode*> textRows(const mnNode* n)
{
    std::vector<const mnTextNode*> out;
    if (n == nullptr)
        return out;
    for (mnObject* o : n->widgets[3])
        if (auto* t = dynamic_cast<const mnTextNode*>(o))
            out.push_back(t);
    for (const mnNode* c : n->childNodes) {
        const std::vector<const mnTextNode*> more = textRows(c);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

std::string missingTexts(const mnOverlayWindow& w)
{
    std::string out;
    for (std::size_t i = 0; i < w.nodes.size(); ++i)
        for (const mnTextNode* t : textRows(w.nodes[i]))
            if (t->str.text == kMnNoString)
                out += " node " + std::to_string(w.nodeIds[i]) + " row " + std::to_string(t->id);
    return out;
}

// The part of the node's key at a frame: its alpha (-1 without one).
int alphaAt(const mnNode* n, float frame)
{
    const std::uint32_t k = n->findKey(frame);
    if (k == 0xFFFF || n->layout == nullptr || n->nodeRec == nullptr || k >= n->nodeRec->keys.size())
        return -1;
    const mnKeyRec* key = n->layout->key(n->nodeRec->keys[k].key);
    return key != nullptr && !key->parts.empty() ? key->parts[0].rgba[3] : -1;
}

// A replay's start plays pose 21 over the board's tree: the board's own
// strip stays clear and its replay title comes in, reading "Replay"; no row
// of any caption reads as a missing text, before or after.
TEST_F(Captions, AReplaysStartShowsTheReplayTitleAndNoMissingText)
{
    delete w;
    mnStrDataUnitManagerCreate();
    const std::vector<std::uint8_t> unit = klvtools::menuStringUnit(11, {{0x2B, "Replay"}});
    ASSERT_NE(mnStrUnitLoad(unit.data(), "game_unit011.str", unit.size()), nullptr);
    w = new mnCaptionWindow();
    open(w);
    ASSERT_TRUE(w->active);
    EXPECT_EQ(missingTexts(*w), "");

    sysActorMessage start;
    start.code = 0x300001D;
    w->handleMessage(&start);
    const mnNode* board = w->node(1);
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->currentAnim, 21);
    EXPECT_TRUE(textRows(board).size() == 1 && board->widgets[3].empty()) << "the board's strip has no rows";
    ASSERT_EQ(board->childNodes.size(), 1u);
    const mnNode* title = board->childNodes[0];
    EXPECT_EQ(title->currentAnim, 21);
    EXPECT_TRUE(title->playing());
    EXPECT_GT(alphaAt(title, 120.0f), 0);
    EXPECT_EQ(alphaAt(title, 270.0f), 0);
    const std::vector<const mnTextNode*> titleRows = textRows(title);
    ASSERT_EQ(titleRows.size(), 1u);
    EXPECT_EQ(titleRows[0]->str.text, "Replay");
    // The menu draws the deepest first: the title's text must come after
    // its panel, not under it.
    const mnKeyRec* shown = title->layout->key(title->nodeRec->keys[1].key);
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(shown->texts.at(0).depth, shown->parts.at(0).depth);
    EXPECT_TRUE(w->node(29)->visible);
    EXPECT_EQ(missingTexts(*w), "");
    mnStrDataUnitManagerDestroy();
}

// The replay banner and the team header are drawn whenever their window
// shows them, from their first frame on: a replay's start shows the banner
// reading "Replay", the replay's status hides and shows it again, the
// highlight show adds the header with both teams' rows, and the replay's
// end hides them.
TEST_F(Captions, TheReplayBannerAndTheTeamHeaderAreDrawnWhileShown)
{
    delete w;
    mnStrDataUnitManagerCreate();
    const std::vector<std::uint8_t> unit = klvtools::menuStringUnit(11, {{0x2B, "Replay"}});
    ASSERT_NE(mnStrUnitLoad(unit.data(), "game_unit011.str", unit.size()), nullptr);
    w = new mnCaptionWindow();
    open(w);
    ASSERT_TRUE(w->active);
    mnNode* banner = w->node(29);
    mnNode* strip = w->node(31);
    mnNode* header = w->node(28);
    ASSERT_TRUE(banner != nullptr && strip != nullptr && header != nullptr);
    EXPECT_FALSE(banner->visible || strip->visible || header->visible);
    // Standing nodes: no pose plays on them, so they show the key of their
    // first frame, an opaque panel.
    for (const mnNode* n : {banner, strip, header}) {
        EXPECT_TRUE(n->nodeRec->anims.empty());
        for (float f : {0.0f, n->time})
            EXPECT_GE(alphaAt(n, f), 200) << (n == banner ? "banner" : n == strip ? "strip" : "header") << " at " << f;
    }
    const std::vector<const mnTextNode*> bannerRows = textRows(banner);
    ASSERT_EQ(bannerRows.size(), 1u);
    EXPECT_EQ(bannerRows[0]->str.text, "Replay");
    EXPECT_EQ(textRows(header).size(), 2u);

    sysActorMessage start;
    start.code = 0x300001D;
    w->handleMessage(&start);
    EXPECT_TRUE(banner->visible);
    EXPECT_FALSE(header->visible) << "a replay's start without its header byte";

    mnReplayStatusMsg status;
    status.shown = 0;
    w->handleMessage(&status);
    EXPECT_FALSE(banner->visible);
    status.shown = 1;
    w->handleMessage(&status);
    EXPECT_TRUE(banner->visible);
    EXPECT_FALSE(header->visible) << "the header only while the menu flag is set";

    sysActorMessage end;
    end.code = 0x300001E;
    w->handleMessage(&end);
    EXPECT_FALSE(banner->visible || header->visible);

    sysActorMessage show;
    show.code = 0x3000020;
    w->handleMessage(&show);
    EXPECT_TRUE(banner->visible && header->visible);
    EXPECT_FALSE(strip->visible) << "the second banner as remembered: not asked for";
    EXPECT_EQ(missingTexts(*w), "");
    mnStrDataUnitManagerDestroy();
}

// Each caption holds as many rows as its window fills: the goal caption
// three, the player caption two, the lists fourteen, the goal list four,
// the team header two; the replay banner its own "Replay"; the rest none. A shorter list of changes after a
// longer one leaves none of the longer one's rows.
TEST_F(Captions, EachCaptionHasTheRowsItFillsAndAShorterListClearsTheRest)
{
    const std::pair<std::uint16_t, std::size_t> rows[] = {{1, 0},  {6, 3},  {9, 2},  {12, 14}, {18, 0}, {21, 14},
                                                          {24, 4}, {27, 0}, {28, 2}, {29, 1},  {31, 0}};
    for (const auto& [id, count] : rows)
        EXPECT_EQ(w->node(id)->widgets[3].size(), count) << id;
    // A panel's last row stays on the screen (720 high, its middle at 0).
    for (const auto& [id, count] : rows) {
        const mnNode* n = w->node(id);
        const std::uint32_t k = n->findKey(120.0f);
        if (count == 0 || k >= n->nodeRec->keys.size())
            continue;
        const mnKeyRec* on = n->layout->key(n->nodeRec->keys[k].key);
        ASSERT_NE(on, nullptr) << id;
        EXPECT_EQ(on->texts.size(), count) << id;
        for (const mnTextRec& t : on->texts)
            EXPECT_LE(on->y / 16 + t.y / 16 + t.height / 16, 360) << id;
    }
    gameEventNotify two = bytesNote(20, {{20, 1}, {58, 2}, {60, 4}, {61, 17}, {68, 9}, {69, 20}}, 180);
    w->handleMessage(&two);
    gameEventNotify one = bytesNote(20, {{20, 1}, {58, 1}, {60, 3}, {61, 16}}, 180);
    w->handleMessage(&one);
    const std::vector<const mnTextNode*> list = textRows(w->node(12));
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(list[0]->str.text, "name[HOME:03]");
    EXPECT_EQ(list[13]->str.text, "name[HOME:16]");
    for (std::size_t r = 1; r < 13; ++r)
        EXPECT_EQ(list[r]->str.text, "") << r;
}

// The counters' digits are cells of the digit sheet: pose 64 + d shows
// digit d (the cell at 24 (d mod 8), 33 (d div 8)), not a plain square.
TEST_F(Captions, TheCountersShowDigitsOfTheSheet)
{
    const mnNode* counters = w->node(18);
    ASSERT_EQ(counters->childNodes.size(), 4u);
    for (std::uint32_t d : {0u, 3u, 9u}) {
        mnNode* digit = counters->childNodes[1];
        const mnAnimRec* anim = nullptr;
        for (const mnAnimRec& a : digit->nodeRec->anims)
            if (a.id == 64 + d)
                anim = &a;
        ASSERT_NE(anim, nullptr) << d;
        const mnKeyRec* k = digit->layout->key(digit->nodeRec->keys[digit->findKey(float(anim->start) + 120.0f)].key);
        ASSERT_EQ(k->parts.size(), 1u);
        EXPECT_EQ(k->parts[0].rgba[3], 255) << d;
        EXPECT_EQ(k->parts[0].texture, 0) << d;
        ASSERT_EQ(k->parts[0].uvs.size(), 4u);
        EXPECT_EQ(k->parts[0].uvs[0].u, std::int16_t(24 * (d % 8) * 4096 / 256)) << d;
        EXPECT_EQ(k->parts[0].uvs[0].v, std::int16_t(33 * (d / 8) * 4096 / 128)) << d;
        EXPECT_EQ(k->parts[0].uvs[3].u, std::int16_t((24 * (d % 8) + 24) * 4096 / 256)) << d;
    }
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
    // The match-up four rows, the line-ups twelve, the commentary three:
    // none reads as a missing text.
    const std::pair<std::uint16_t, std::size_t> rows[] = {{0, 4}, {3, 12}, {7, 12}, {11, 3}};
    for (const auto& [id, count] : rows)
        EXPECT_EQ(w->node(id)->widgets[3].size(), count) << id;
    EXPECT_EQ(missingTexts(*w), "");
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
    // A restart banner has no row of its own to leave unfilled.
    gameEventNotify restart = bytesNote(17, {{20, 1}, {21, 1}});
    w->handleMessage(&restart);
    EXPECT_TRUE(w->node(9)->widgets[3].empty());
    EXPECT_EQ(missingTexts(*w), "");
    delete w;
    mnStrDataUnitManagerDestroy();
}

// The board makes display scene 513; the second transition row (the demo
// window's cuts) plays inside it while the board holds it, and lets it go
// before the scene goes.
TEST_F(Information, TheSecondTransitionRowPlaysInTheBoardsSceneWhileTheBoardHoldsIt)
{
    ASSERT_NE(load("game_02"), nullptr);
    dsSceneManagerCreate();
    ASSERT_NE(transManagerGet(), nullptr);
    EXPECT_EQ(transManagerPeek()->rows[1].sceneId, -1);
    auto* w = new mnInfoWindow();
    open(w);
    ASSERT_TRUE(w->active);
    ASSERT_NE(dsSceneFind(513), nullptr);
    EXPECT_EQ(transManagerPeek()->rows[1].sceneId, 513);
    EXPECT_NE(transManagerPeek()->rows[1].hook, nullptr);
    EXPECT_EQ(transManagerPeek()->rows[0].sceneId, 1);
    delete w;
    EXPECT_EQ(dsSceneFind(513), nullptr);
    EXPECT_EQ(transManagerPeek()->rows[1].sceneId, -1);
    EXPECT_EQ(transManagerPeek()->rows[1].hook, nullptr);
    transManagerDestroy();
    dsSceneManagerDestroy();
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
