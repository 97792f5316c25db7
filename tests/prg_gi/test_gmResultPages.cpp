// The result statistics screen and the shoot-out order page: what they
// show and decide, on the data set's layouts read with the game's parsers,
// and what a damaged layout does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/gi/gmBase.h"
#include "prg/gi/gmLater.h"
#include "prg/gi/gmPkOrder.h"
#include "prg/gi/gmResultStats.h"
#include "prg/mn/mnBlind.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActorGroup.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Installed as the pad's source in SetUp: nothing reads as pressed, so a page moves on only
// through the calls a test makes.
bool noButtons(std::int32_t, std::int32_t, std::int32_t) { return false; }

// Owns copies of the name and the bytes, so an entry stays valid after the package block it came
// from is gone.
struct Entry {
    std::string name;
    Bytes data;
};

// Callers pass blocks that are temporaries, as in entries(klvtest::defaultFile(...)). Each entry
// is therefore copied out during the walk; a list of pointers into the block would dangle once the
// call's expression ends.
std::vector<Entry> entries(const Bytes& block)
{
    std::vector<Entry> out;
    mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        out.push_back({name, Bytes(d, d + n)});
        return true;
    });
    return out;
}

// Every text of a language's text packages, by id.
std::map<std::uint32_t, std::string> languageTexts(const char* letter)
{
    std::map<std::uint32_t, std::string> out;
    for (sysFileId id : {sysFileIdMenuLangTexts, sysFileIdMenuCommonTexts}) {
        const Bytes block = klvtest::unpacked(klvtest::archiveEntry(
            klvtest::defaultArchive(std::string("rv_") + letter + ".img"), sysFileIdIndex(id)));
        for (const Entry& e : entries(block)) {
            mnStrDataUnit u;
            // An entry that does not parse as a text unit is passed over, not reported; a text
            // lost that way shows up later as a missing id.
            if (!mnStrUnitParse(e.data.data(), e.data.size(), &u))
                continue;
            // The key is the unit in the upper half and the entry's id in the lower: unit 0xA with
            // id 0x41 gives 0xA0041. Entries without a text are left out, so a count of 1 means
            // the text is really there. An id met twice keeps the later text.
            for (const mnStrEntry& s : u.entries)
                if (s.text != nullptr)
                    out[std::uint32_t(u.unit) << 16 | s.id] = s.text;
        }
    }
    return out;
}

std::string textOf(const mnNode* n, std::size_t i)
{
    const auto* t = n != nullptr && i < n->widgets[3].size() ? dynamic_cast<const mnTextNode*>(n->widgets[3][i]) : nullptr;
    return t != nullptr ? t->str.text : std::string("<none>");
}

// A statistics store whose goals counters (122) and possession byte hold
// the given values.
void setGoals(datmanStatsStore* s, std::uint16_t g0, std::uint16_t g1, std::uint8_t possession0)
{
    for (int side = 0; side < 2; ++side) {
        // Counters are 16 bits, low byte first, and each side has its own block: counter 122
        // starts at byte 244 of the side's block. A goal count of 104 is stored as 104, 0.
        std::uint8_t* p = s->object + side * kDatmanStatsTeamSize + 2 * 122;
        const std::uint16_t g = side == 0 ? g0 : g1;
        p[0] = std::uint8_t(g);
        p[1] = std::uint8_t(g >> 8);
    }
    // A single byte, counted from the start of the object with no side offset; the other side's
    // possession is not written here.
    s->object[266] = possession0;
}

// Takes the place of the pages' parent. It keeps the code of each message that reaches it and
// reports it as handled, so a test can count how often a page announced its end with code 7.
struct Catcher : sysActorGroup {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

}  // namespace

// ---- what the pages decide ----------------------------------------------------------------------

TEST(ResultStats, ScoresShowOneDigitTwoDigitsOrTwoNines)
{
    const struct {
        std::uint32_t goals;
        std::uint8_t count, a, b;
    } cases[] = {{0, 1, 0, 0}, {7, 1, 7, 0}, {9, 1, 9, 0}, {10, 2, 1, 0}, {12, 2, 1, 2},
                 {99, 2, 9, 9}, {100, 2, 9, 9}, {104, 2, 9, 9}, {65535, 2, 9, 9}};
    for (const auto& c : cases) {
        const giResultDigits d = giResultScoreDigits(c.goals);
        EXPECT_EQ(d.count, c.count) << c.goals;
        EXPECT_EQ(d.cells[0], c.a) << c.goals;
        // The second cell is compared for two-digit scores alone; with a count of 1 it carries no
        // meaning for the caller.
        if (c.count == 2) {
            EXPECT_EQ(d.cells[1], c.b) << c.goals;
        }
    }
    // Cells of 62 x 84, four a row.
    const struct {
        std::uint32_t n;
        std::int32_t x, y;
    } cells[] = {{0, 0, 0}, {3, 186, 0}, {4, 0, 84}, {7, 186, 84}, {9, 62, 168}};
    // Column n % 4, row n / 4: cell 9 is column 1 of row 2, so x = 62 and y = 168.
    for (const auto& c : cells) {
        // Zero is a valid answer for both, so they start at -1 to catch an output that was never
        // written.
        std::int32_t x = -1, y = -1;
        giResultDigitCell(c.n, &x, &y);
        EXPECT_EQ(x, c.x) << c.n;
        EXPECT_EQ(y, c.y) << c.n;
    }
}

TEST(ResultStats, PossessionPlaysTheSpecialAnimationsOrSetsTheGaugeFrame)
{
    // The values 0, 1, 99 and 100 or more each have an animation of their own, 12 to 15. Between
    // them anim is -1 and the frame is 1 + p / 100: 25 gives 1.25 and 98 gives 1.98.
    const struct {
        std::uint32_t p;
        std::int32_t anim;
        float frame;
    } cases[] = {{0, 12, 0.0f},  {1, 13, 0.0f},  {99, 14, 0.0f},  {100, 15, 0.0f}, {180, 15, 0.0f},
                 {50, -1, 1.5f}, {2, -1, 1.02f}, {98, -1, 1.98f}, {25, -1, 1.25f}};
    for (const auto& c : cases) {
        const giResultGauge g = giResultPossessionGauge(c.p);
        EXPECT_EQ(g.anim, c.anim) << c.p;
        if (c.anim < 0) {
            EXPECT_FLOAT_EQ(g.frame, c.frame) << c.p;
        }
    }
}

TEST(ResultStats, TheChoiceTitleAndPeriodFollowTheMatch)
{
    // In mode 0 the kind picks the text, and a set match mode does not change it (third row from
    // the left group's end: kind 1 with mode byte 1 still reads 0xA0041). In mode 1 the match mode
    // decides: 0 offers 0x6C005A, while 1 and 4 give 0, which means no choice.
    const struct {
        std::int32_t mode, kind;
        std::uint8_t matchMode;
        std::uint32_t text;
    } choices[] = {{0, 1, 0, 0xA0041}, {0, 3, 0, 0xA0041}, {0, 2, 0, 0xA003E}, {0, 4, 0, 0xB0010},
                   {0, 1, 1, 0xA0041}, {1, 0, 0, 0x6C005A}, {1, 0, 1, 0}, {1, 3, 4, 0}};
    for (const auto& c : choices)
        EXPECT_EQ(giResultChoiceText(c.mode, c.kind, c.matchMode), c.text) << c.mode << " " << c.kind;
    // Minutes / 15 index {0, 0, 0, 1, 1, 1, 2, 3, 6}; the top bit is not a
    // minute.
    const struct {
        std::uint8_t time;
        std::int32_t code;
    } periods[] = {{0, 0}, {44, 0}, {45, 1}, {90, 2}, {104, 2}, {105, 3}, {120, 6}, {127, 6}, {0x80 | 45, 1}};
    // Traced: 0x80 | 45 loses its top bit, 45 / 15 = 3 and index 3 holds 1. The largest minute
    // left after that, 127, gives index 8, the last of the table, so the lookup cannot run past
    // its end.
    for (const auto& p : periods)
        EXPECT_EQ(giResultPeriodCode(p.time), p.code) << int(p.time);
    // With a first argument of 0 the answer is 7. With 1, the second argument picks a pair (1
    // gives 8 or 11, 3 gives 9 or 10) and the last argument chooses within it. A set third
    // argument, or a second argument of 2, yields -1, no title animation.
    EXPECT_EQ(giResultTitleAnim(0, 0, 1, 1), 7);
    EXPECT_EQ(giResultTitleAnim(1, 1, 0, 1), 11);
    EXPECT_EQ(giResultTitleAnim(1, 1, 0, 0), 8);
    EXPECT_EQ(giResultTitleAnim(1, 3, 0, 1), 10);
    EXPECT_EQ(giResultTitleAnim(1, 3, 0, 0), 9);
    EXPECT_EQ(giResultTitleAnim(1, 1, 1, 0), -1);
    EXPECT_EQ(giResultTitleAnim(1, 2, 0, 0), -1);
}

TEST(ResultStats, NoNoticeForASideWhosePortIs255)
{
    std::uint8_t codes[2][32] = {};
    for (int m = 0; m < 32; ++m)
        codes[0][m] = 5;  // every member of side 0 has news
    codes[1][3] = 2;
    codes[1][9] = 10;  // not a notice code
    codes[1][20] = 9;
    const std::uint8_t ports[2] = {255, 1};
    std::vector<std::pair<int, int>> seen;
    std::int32_t side = 0, member = 0;
    // Side and member are both the starting point and the result. The search begins at the given
    // member itself, so the caller has to step past each find; without the increment the same
    // notice would come back forever.
    while (giResultNoticeNext(codes, ports, &side, &member)) {
        seen.emplace_back(side, member);
        ++member;
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {1, 20}}));
}

TEST(PkOrder, EligibleKickersSwapsAndConditionIcons)
{
    giPkOrderRecord r;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 32; ++k) {
            // The order runs backwards so that a position and the member standing there differ:
            // position 0 holds member 31. mayTake is indexed by member, the order and the roles by
            // position, and mixing them up would change the counts below.
            r.order[side][k] = std::uint8_t(31 - k);
            r.roles[side][k] = k < 11 ? std::uint8_t(k + 1) : 0;
            r.mayTake[side][k] = 1;
        }
    // Side 1: members 31, 29 and 27 (order positions 0, 2 and 4) may not.
    r.mayTake[1][31] = r.mayTake[1][29] = r.mayTake[1][27] = 0;
    r.mayTake[1][5] = 0;  // beyond the first eleven: not counted either way
    EXPECT_EQ(giPkOrderEligible(r, 0), 11);
    EXPECT_EQ(giPkOrderEligible(r, 1), 8);

    // Position 2 holds member 29 with role 3, position 5 holds member 26 with role 6. Both are
    // among the first eleven, so the members and their roles change places together.
    giPkOrderSwap(&r, 0, 2, 5);
    EXPECT_EQ(r.order[0][2], 26);
    EXPECT_EQ(r.order[0][5], 29);
    EXPECT_EQ(r.roles[0][2], 6);
    EXPECT_EQ(r.roles[0][5], 3);
    // A row with itself changes nothing; beyond eleven the roles stay.
    const giPkOrderRecord before = r;
    giPkOrderSwap(&r, 0, 4, 4);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
    giPkOrderSwap(&r, 1, 3, 20);
    EXPECT_EQ(r.order[1][3], 11);
    EXPECT_EQ(r.order[1][20], 28);
    EXPECT_EQ(r.roles[1][3], 4);
    giPkOrderSwap(&r, 1, 3, 32);  // outside: nothing
    EXPECT_EQ(r.order[1][3], 11);

    // The two runs go in opposite directions: 0 and 4 fit code + 5, while 10, 11 and 12 fit 23 -
    // code. Codes 5 and 13, just past each run, have no icon and give -1.
    const struct {
        std::uint8_t c;
        std::int32_t anim;
    } icons[] = {{0, 5}, {4, 9}, {5, -1}, {10, 13}, {11, 12}, {12, 11}, {13, -1}};
    for (const auto& i : icons)
        EXPECT_EQ(giPkOrderConditionAnim(i.c), i.anim) << int(i.c);
}

// ---- the layouts and texts of the data set ------------------------------------------------------

TEST(ResultData, TheLayoutsHaveTheirNodesAndTheTextsAreInSixLanguages)
{
    std::vector<Entry> result = entries(klvtest::defaultFile(sysFileIdMenuResultLayouts));
    std::vector<Entry> pk = entries(klvtest::defaultFile(sysFileIdMenuPkOrderLayouts));
    std::vector<Entry> digits = entries(klvtest::defaultFile(sysFileIdMenuResultTextures));
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(pk.size(), 1u);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].name, "game2d_number.tex");

    mnOpd stats, order;
    std::string why;
    ASSERT_EQ(result[0].name, "result_stats.opd");
    ASSERT_TRUE(mnOpdParse(result[0].data.data(), result[0].data.size(), &stats, &why)) << why;
    ASSERT_TRUE(mnOpdParse(pk[0].data.data(), pk[0].data.size(), &order, &why)) << why;
    // The statistics: a choice group with two lists; the score digits
    // each a key for every digit.
    ASSERT_NE(stats.node(11), nullptr);
    EXPECT_EQ(stats.node(11)->kind, 2);
    EXPECT_EQ(stats.node(12)->kind, 3);
    EXPECT_EQ(stats.node(39)->kind, 3);
    for (std::uint32_t n = 3; n <= 8; ++n)
        EXPECT_EQ(stats.node(n)->keys.size(), 10u) << n;
    // Thirteen values for two sides make 26 nodes: value v of side s sits at node 13 + 2 * v + s,
    // ending at 13 + 24 + 1 = 38.
    for (std::uint32_t n = 13; n <= 38; ++n)
        EXPECT_NE(stats.node(n), nullptr) << n;
    std::set<std::uint32_t> gauge;
    for (const mnAnimRec& a : stats.node(9)->anims)
        gauge.insert(a.id);
    // These are exactly the animations giResultPossessionGauge can answer in the cases above; the
    // layout has to carry all four or the gauge would be asked to play one it lacks.
    EXPECT_EQ(gauge, (std::set<std::uint32_t>{12, 13, 14, 15}));
    // The order page: two halves, each a top list and a row list.
    for (std::uint32_t half : {1u, 2u})
        EXPECT_EQ(order.node(half)->kind, 2);
    for (std::uint32_t list : {3u, 4u, 8u, 9u})
        EXPECT_EQ(order.node(list)->kind, 3);

    const std::uint32_t named[] = {0xA0041, 0xA003E, 0xB0010, 0x6C005A, 0x6C00AC, 0xA00C6, 0xA00AD, 0xA0042,
                                   0xA0008, 0xA00AC, 0x12B0001, 0x6C0023};
    const struct {
        const char* letter;
        const char* second;
    } languages[] = {{"e", "Start the second half"},        {"f", "Commencer la seconde période"},
                     {"g", "Zweite Halbzeit beginnen"},     {"i", "Inizia il secondo tempo"},
                     {"s", "Empezar la segunda parte"},     {"q", "Começar a segunda parte"}};
    for (const auto& l : languages) {
        const std::map<std::uint32_t, std::string> texts = languageTexts(l.letter);
        for (std::uint32_t id : named)
            EXPECT_EQ(texts.count(id), 1u) << l.letter << " " << std::hex << id;
        // at() throws on an absent id, so the count is asked first and a missing text ends as an
        // ordinary mismatch.
        EXPECT_EQ(texts.count(0xA0041) ? texts.at(0xA0041) : "", l.second);
        // The texts already in those units stay.
        EXPECT_EQ(texts.count(0xA0009), 1u) << l.letter;
        EXPECT_EQ(texts.count(0x6C003A), 1u) << l.letter;
    }
}

// ---- the pages on the data set's layouts --------------------------------------------------------

class ResultPages : public ::testing::Test {
protected:
    // The managers come before the layouts that are loaded into them, and the layouts before any
    // page, because pages find their layouts by name. The three lookups stop a test early if a
    // needed layout did not load.
    void SetUp() override
    {
        mnPadSetTestStandIn(&noButtons);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        for (sysFileId id : {sysFileIdMenuStage2LayoutsA, sysFileIdMenuStage2LayoutsB, sysFileIdMenuResultLayouts,
                             sysFileIdMenuPkOrderLayouts})
            load(klvtest::defaultFile(id));
        ASSERT_NE(mnDataFind("result_stats"), nullptr);
        ASSERT_NE(mnDataFind("pk"), nullptr);
        ASSERT_NE(mnDataFind("cmn_submenu"), nullptr);
        store = datmanStatsStoreAcquire();
        ASSERT_NE(store, nullptr);
        scene = std::make_unique<Catcher>();
    }
    void TearDown() override
    {
        // The pages go first, while the layouts, the statistics store and the managers they were
        // built on still exist. The layouts are then released before the data manager that holds
        // them is destroyed.
        sysActor::killChildren(scene.get());
        scene.reset();
        datmanStatsStoreRelease();
        mnFooterDestroy();
        mnBlindDestroy();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnStrDataUnitManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnSoundDelete();
        mnPadSetTestStandIn(nullptr);
    }
    void load(const Bytes& block)
    {
        // A fatal check in a helper leaves just the helper. SetUp carries on after it and is
        // stopped by its own lookups by name.
        ASSERT_FALSE(block.empty());
        mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            // An entry that gives no layout is skipped; each one that loads is remembered, since
            // TearDown has to hand it back.
            if (mnOpd* e = mnDataLoad(name, d, n))
                loaded.push_back(e);
            return true;
        });
    }
    // Hands the page to the scene, which receives its messages and whose children TearDown kills.
    // A test must not delete an adopted page itself.
    template <class Page>
    Page* adopt(Page* p)
    {
        sysActorGroupAdd(scene.get(), p);
        return p;
    }

    std::vector<mnOpd*> loaded;
    datmanStatsStore* store = nullptr;
    std::unique_ptr<Catcher> scene;
};

TEST_F(ResultPages, TheScoresAndValuesOfBothSidesReachTheirNodes)
{
    setGoals(store, 7, 104, 50);
    // Writes the low byte of counter 123; the expected "14" relies on the high byte being zero in
    // the acquired store.
    store->object[kDatmanStatsTeamSize + 2 * 123] = 14;  // side 1's shots
    gmBreakRecord record;
    record.breakKind = 1;
    auto* page = adopt(new giResultStatsPage(0, &record));
    ASSERT_TRUE(page->isReadyToOpen());
    // Readiness alone does not show that the layout was accepted: a refused page also answers
    // true, as the damaged layout test shows.
    ASSERT_EQ(page->refused, 0);
    // Side 0 shows one digit 7; side 1 two cells 9.
    EXPECT_EQ(page->shownDigits[0][0], 7);
    EXPECT_EQ(page->shownDigits[0][1], 255);
    EXPECT_EQ(page->shownDigits[1][0], 255);
    EXPECT_EQ(page->shownDigits[1][1], 9);
    EXPECT_EQ(page->shownDigits[1][2], 9);
    EXPECT_EQ(page->container->findByIndex(3)->visible, 1);
    EXPECT_EQ(page->container->findByIndex(4)->visible, 0);
    EXPECT_EQ(page->container->findByIndex(6)->visible, 0);
    EXPECT_EQ(page->container->findByIndex(7)->visible, 1);
    // Shots are the sixth value: side 1's node 14 + 2 x 5; possession the
    // thirteenth, side 0's node 13 + 2 x 12.
    EXPECT_EQ(textOf(page->statistics->findByIndex(24), 0), "14");
    EXPECT_EQ(textOf(page->statistics->findByIndex(23), 0), "0");
    EXPECT_EQ(textOf(page->statistics->findByIndex(37), 0), "50");
    EXPECT_EQ(page->gaugeAnim, -1);
    EXPECT_FLOAT_EQ(page->gaugeFrame, 1.5f);
    EXPECT_EQ(page->titleAnim, 7);
    EXPECT_EQ(page->choiceText, 0xA0041u);
}

TEST_F(ResultPages, AMatchWhoseModeByteIsSetOffersNoChoiceAndStaysOpen)
{
    auto* page = adopt(new giResultStatsPage(1, nullptr));
    // Set before isReadyToOpen, which builds the choice from this byte; a later change would come
    // too late for the submenu.
    page->matchModeByte = 4;
    ASSERT_TRUE(page->isReadyToOpen());
    ASSERT_NE(page->submenu, nullptr);
    EXPECT_EQ(page->choiceText, 0u);
    EXPECT_EQ(page->submenu->choiceCount, 0);
    // The notice ends, decide opens the (empty) submenu, and its answer
    // does not close the page.
    page->controller->result = 253;
    page->controller->onDecide();
    EXPECT_EQ(page->controller->result, 256);
    page->resultFromCode(256);
    EXPECT_EQ(page->controller->result, 257);
    // Code 7 with the submenu's address as its parameter is how the submenu reports its answer.
    // With no choices there is nothing to take, so the result stays 257 instead of moving to 254.
    page->acceptMessage(7, reinterpret_cast<std::uintptr_t>(page->submenu));
    EXPECT_EQ(page->controller->result, 257);
    EXPECT_EQ(page->chosenRow, -1);

    // With the byte clear the choice is offered and taken.
    auto* offered = adopt(new giResultStatsPage(1, nullptr));
    offered->matchModeByte = 0;
    ASSERT_TRUE(offered->isReadyToOpen());
    EXPECT_EQ(offered->choiceText, 0x6C005Au);
    EXPECT_EQ(offered->submenu->choiceCount, 1);
    // Goes straight to the state with the submenu open, skipping the decide step traced above.
    offered->controller->result = 257;
    offered->acceptMessage(7, reinterpret_cast<std::uintptr_t>(offered->submenu));
    EXPECT_EQ(offered->controller->result, 254);
    EXPECT_EQ(offered->chosenRow, 0);
}

TEST_F(ResultPages, TheBreakNoticeWindowTakesTheHandedCodesAndSkipsPort255)
{
    std::uint8_t codes[2][32] = {};
    codes[0][2] = 3;
    codes[1][6] = 1;
    auto* w = adopt(new giResultNoticeWindow(0, codes));
    EXPECT_EQ(w->codes[0][2], 3);
    EXPECT_EQ(w->codes[1][6], 1);
    // The ports are replaced before the first update, which is where the search for a notice
    // starts. Side 0's code 3 is then passed over and side 1's member 6 comes first.
    w->ports[0] = 255;
    w->ports[1] = 0;
    w->update();
    ASSERT_NE(w->dialog, nullptr);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->member, 6);
    EXPECT_EQ(w->dialogsOpened, 1);
    // The dialog's answer does not open another by itself; the next notice is looked for in the
    // following update.
    w->acceptMessage(7, reinterpret_cast<std::uintptr_t>(w->dialog));
    EXPECT_EQ(w->dialogsOpened, 1);
    // No notice is left: the window tells its scene and ends itself, so it
    // is not read after this update.
    w->update();
    EXPECT_FALSE(sysActorGroupContains(scene.get(), w));
    EXPECT_EQ(std::count(scene->codes.begin(), scene->codes.end(), 7), 1);
}

TEST_F(ResultPages, ADamagedLayoutIsRefusedWithItsNameAndTheHostGoesOn)
{
    // A "result_stats" of one node and a "pk" without halves replace the
    // data set's.
    for (mnOpd* e : loaded)
        mnDataRelease(e);
    // Emptied because these layouts are already released; TearDown would otherwise release them a
    // second time.
    loaded.clear();
    for (const char* source : {"layout result_stats\nversion 0x1001\nkey 0 0 0\nnode 0 0\nat 0 0\n",
                               "layout pk\nversion 0x1001\nkey 0 0 0\nnode 0 0\nat 0 0\n"}) {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(source, &list, &why)) << why;
        // The text is turned into a layout file and loaded the usual way, so the layout itself is
        // well formed and what the page refuses is its lack of the expected nodes.
        const Bytes file = klvtools::menuLayoutFile(list[0]);
        mnOpd* e = mnDataLoad((list[0].name + ".opd").c_str(), file.data(), file.size());
        ASSERT_NE(e, nullptr);
        loaded.push_back(e);
    }
    gmBreakRecord record;
    record.breakKind = 2;
    gmSubScreenPage* holder = giResultStatsBreakPageCreate(record);
    ASSERT_NE(holder, nullptr);
    sysActorGroupAdd(scene.get(), holder);
    // In the tree, the holder takes its page in on its first update.
    holder->update();
    auto* page = static_cast<giResultBreakHolder*>(holder)->page;
    testing::internal::CaptureStderr();
    // True even though the layout is refused: the opening goes ahead and the page then ends
    // through its normal answer, so the host is not left waiting.
    EXPECT_TRUE(page->isReadyToOpen());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(page->refused, 1);
    EXPECT_NE(err.find("\"result_stats\""), std::string::npos) << err;
    // The page answers at once, through the holder, as a decision would.
    page->update();
    EXPECT_EQ(std::count(scene->codes.begin(), scene->codes.end(), 7), 1);

    giPkOrderRecord r;
    auto* pk = adopt(new giPkOrderPage(r));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pk->isReadyToOpen());
    const std::string pkErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pk->refused, 1);
    EXPECT_NE(pkErr.find("\"pk\""), std::string::npos) << pkErr;
}

TEST_F(ResultPages, TheShootOutOrderNumbersUpToTheSmallerCountAndAComputerSideIsReady)
{
    giPkOrderRecord r;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 32; ++k) {
            r.order[side][k] = std::uint8_t(k);
            r.mayTake[side][k] = 1;
        }
    // Side 1 has seven eligible kickers among its first eleven.
    for (int k : {7, 8, 9, 10})
        r.mayTake[1][k] = 0;
    r.port[0] = 0;
    r.computer[0] = 0;
    r.port[1] = 255;
    r.computer[1] = 1;
    auto* page = adopt(new giPkOrderPage(r));
    ASSERT_TRUE(page->isReadyToOpen());
    ASSERT_EQ(page->refused, 0);
    EXPECT_EQ(page->eligible[0], 11);
    EXPECT_EQ(page->eligible[1], 7);
    // The smaller of 11 and 7. Rows 7 to 10 lose their number on both sides, but they are disabled
    // on side 1 alone, where those members may not take a kick.
    EXPECT_EQ(page->shown, 7);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 11; ++k) {
            EXPECT_EQ(std::string(page->orderText[side][k]), k < 7 ? std::to_string(k + 1) : "") << side << " " << k;
            EXPECT_EQ(page->rowDisabled[side][k], side == 1 && k >= 7 ? 1 : 0) << side << " " << k;
        }
    // The computer's side is ready and takes no input; the person's waits.
    EXPECT_EQ(page->controllers[1]->result, 254);
    EXPECT_EQ(page->controllers[0]->result, 253);
    ASSERT_EQ(page->controls.size(), 2u);
    EXPECT_EQ(page->controls[1].enabled, 0);
    // Side 0 is still at 253, so the page as a whole has no result although side 1 is ready at
    // 254.
    EXPECT_EQ(page->pollResult(), 0);

    // The person picks row 1, then row 4: the two swap.
    giPkOrderControl* c = page->controllers[0];
    mnChoice* rows = page->halves[0]->choice(giPkOrderPage::kRowList);
    rows->setCursor(1);
    // A decision works in two steps: onDecide records it and resultFromCode(253) carries it out.
    // The first pick leaves the control at 257, waiting for a partner; the second makes the swap
    // and returns it to 253.
    c->onDecide();
    page->resultFromCode(253);
    EXPECT_EQ(c->result, 257);
    EXPECT_EQ(page->highlighted[0], 1);
    rows->setCursor(4);
    c->onDecide();
    page->resultFromCode(253);
    EXPECT_EQ(c->result, 253);
    EXPECT_EQ(page->record.order[0][1], 4);
    EXPECT_EQ(page->record.order[0][4], 1);
    EXPECT_EQ(page->highlighted[0], 0);
    // Ready on the top line: both ready, the page closes.
    c->selectChoice(giPkOrderPage::kTopList);
    c->onDecide();
    EXPECT_EQ(c->result, 254);
    EXPECT_EQ(page->resultFromCode(254), 1);
}

TEST_F(ResultPages, TheHostTakesTheChosenOrderFromThePage)
{
    auto* host = new gmExhibition(1);
    sysActorGroupAdd(scene.get(), host);
    gmShootOutMsg m;
    m.code = 0x3000018;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 32; ++k)
            m.order[side][k] = std::uint8_t(k);
    host->filterMessage(&m);
    ASSERT_NE(host->shootOutPage, nullptr);
    EXPECT_EQ(host->state, 19);
    EXPECT_EQ(host->shootOutAnswer, 0);
    auto* holder = dynamic_cast<giPkOrderHolder*>(host->shootOutPage);
    ASSERT_NE(holder, nullptr);
    // Changes the page's own record, as a person's swap would; the host's message is left as it
    // was sent.
    giPkOrderSwap(&holder->page->record, 1, 0, 2);
    // The page closes: its 7 goes through the holder to the host.
    sysActorMessage closed;
    closed.code = 7;
    closed.param = reinterpret_cast<std::uintptr_t>(holder->page);
    // The holder takes the order from its page before the end reaches the host, so by state 20 the
    // holder's shootOut already has members 2 and 0 exchanged for side 1, and side 0 unchanged.
    holder->handleMessage(&closed);
    EXPECT_EQ(holder->shootOut.order[1][0], 2);
    EXPECT_EQ(holder->shootOut.order[1][2], 0);
    EXPECT_EQ(holder->shootOut.order[0][0], 0);
    EXPECT_EQ(host->state, 20);
}
