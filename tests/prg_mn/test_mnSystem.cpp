// The menu system: languages, packages over the file threads, the two
// common stages on the default data set, and a package that is not there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <map>
#include <thread>

#include "platform/pfUser.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFrame.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnSystem.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileThread.h"
#include "prg_draw_scene/dsSceneTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Ids without an entry of their own, such as 9 and 0x13, give index 0. For 0x40C the low ten bits
// are 0x00C = 12, so it gives 1 just as 12 does.
TEST(MenuLanguages, LocaleIdsMapToLanguageIndices)
{
    const std::pair<std::uint32_t, std::uint32_t> table[] = {
        {4, 7}, {7, 2}, {10, 4}, {12, 1}, {16, 3}, {17, 5}, {18, 6}, {21, 9}, {22, 10},
        {0x13, 0}, {9, 0}, {0, 0}, {0x40C, 1},  // the sub-language bits are masked off
    };
    for (const auto& [id, index] : table)
        EXPECT_EQ(mnLanguageOfPrimary(id), index) << id;
}

// Bit n of the mask stands for language n, and the wanted language wins if its bit is set. 0b110
// holds languages 1 and 2, so a wish for 2 gives 2; 0b1001000 holds 3 and 6, so the same wish
// falls back to 3.
TEST(MenuLanguages, EachMaskFallsBackToItsLowestLanguage)
{
    // Starts as true so that the first check proves the call writes false and does not just leave
    // the flag alone.
    bool empty = true;
    EXPECT_EQ(mnLanguageChoose(0b110, 2, &empty), 2u);
    EXPECT_FALSE(empty);
    EXPECT_EQ(mnLanguageChoose(0b1001000, 2, &empty), 3u);
    EXPECT_EQ(mnLanguageChoose(1u << 10, 0, &empty), 10u);
    // No language at all: index 0, and the caller is told.
    EXPECT_EQ(mnLanguageChoose(0, 5, &empty), 0u);
    EXPECT_TRUE(empty);
    // Independently for the two image kinds.
    mnSystemChooseLanguages(12, 0b11, 0b101);
    // Id 12 wishes for language 1. The first mask, 0b11, has it; the second, 0b101, holds 0 and 2,
    // so it falls back to 0.
    EXPECT_EQ(mnLanguage().rv, 1u);
    EXPECT_EQ(mnLanguage().rs, 0u);
    mnSystemChooseLanguages(0x13, 0b100, 0b1000);
    // Id 0x13 wishes for language 0, which neither mask has: bit 2 is the lowest of one and bit 3
    // of the other.
    EXPECT_EQ(mnLanguage().rv, 2u);
    EXPECT_EQ(mnLanguage().rs, 3u);
}

// Works on the real process environment, so the old value of LC_ALL is put back at the end. The
// loop uses EXPECT and not ASSERT, which lets a failed row still reach that restore.
TEST(MenuLanguages, TheLocaleOfTheEnvironmentChoosesTheLanguage)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied before the first setenv, which may invalidate the text getenv returned. The old
    // pointer is afterwards compared with null and not read again.
    const std::string keep = saved != nullptr ? saved : "";
    const std::pair<const char*, std::uint32_t> table[] = {
        {"fr_FR.UTF-8", 1}, {"de_DE", 2}, {"pt_BR", 10}, {"pl_PL", 9}, {"nl_NL", 0}, {"C", 0}};
    for (const auto& [locale, index] : table) {
        ::setenv("LC_ALL", locale, 1);
        EXPECT_EQ(mnLanguageOfPrimary(pf::userPrimaryLanguageId()), index) << locale;
    }
    if (saved != nullptr)
        ::setenv("LC_ALL", keep.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

// Registers itself through its base class: the test makes no call for it, and destroying the hook
// takes it off the root's list. It writes its id to a log it does not own, so the log must outlive
// it.
struct CountingHook : mnFrameHook {
    explicit CountingHook(std::vector<int>* l, int n) : log(l), id(n) {}
    void tick() override { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

// The first update logs 1, 2, 3. With the middle hook destroyed the second logs 1, 3, so a removal
// leaves the order of the others alone.
TEST(MenuRoot, HooksRunInRegistrationOrderUntilTheyGo)
{
    std::vector<int> log;
    {
        CountingHook a(&log, 1);
        auto b = std::make_unique<CountingHook>(&log, 2);
        CountingHook c(&log, 3);
        mnRootTask task;
        task.update();
        b.reset();
        task.update();
    }
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 1, 3}));
    // The inner block has ended by now, so the hooks still alive in it have taken themselves off
    // as well.
    EXPECT_TRUE(mnRootPeek()->hooks.empty());
    // The root is global to the process; left behind, it would break the next test, which expects
    // to find none.
    mnRootDelete();
}

// The peek calls return null where nothing exists, so these checks also prove that neither closing
// call creates a manager just to shut it down. A failed id of 0 means that no package has failed.
TEST(MenuSystemLife, StoppingWhatNeverStartedDeletesNothing)
{
    mnSystemStop();
    mnSystemCloseCommon();
    EXPECT_EQ(mnRootPeek(), nullptr);
    EXPECT_EQ(mnEnvPeek(), nullptr);
    EXPECT_EQ(mnFontDataManagerPeek(), nullptr);
    EXPECT_FALSE(mnCommonStage1Ready());
    EXPECT_EQ(mnCommonStage1FailedId(), 0u);
}

// Archives of the game's form: index -> bytes, gaps filled.
bool writeArchive(const std::string& path, const std::map<std::uint32_t, Bytes>& files)
{
    // Entries get their index from the order in which they are added, counted from 1, so keys must
    // be 1 or higher. The map hands them over in ascending order; with the single key 3, two empty
    // entries go in first and the file becomes the third.
    klvtools::AfsArchiveBuilder b;
    std::uint32_t next = 1;
    for (const auto& [index, bytes] : files) {
        while (next < index) {
            b.addUnnamed({});
            ++next;
        }
        b.addFile("f" + std::to_string(index), bytes);
        ++next;
    }
    return b.save(path);
}

// Runs the menu system against archives in a test img folder. There is no common set-up step for
// the data: each test that loads through the system puts its archives in place and then calls
// start().
class MenuSystem : public klvtest::ImgFolderTest {
protected:
    void TearDown() override
    {
        // The menu system stops before the base class tears down the folder its packages are read
        // from.
        mnSystemStop();
        ImgFolderTest::TearDown();
    }
    void start()
    {
        // The file threads come up first, since the menu system's packages are loaded through
        // them.
        sysFileStart(sysFileControlGet());
        mnSystemStart();
    }
    // Polls a condition once a millisecond for up to ten seconds, sleeping in between so that the
    // file threads can work. It returns false on a timeout, which lets the caller's ASSERT end the
    // test instead of hanging.
    template <class F>
    static bool waitFor(F done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(MenuSystem, BothStagesLoadFromTheDefaultDataSet)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("rv_e.img"));
    start();
    mnCommonLoadStage1();
    // A failure ends the wait too, so a missing package shows up as its id in the next check and
    // not as a bare timeout.
    ASSERT_TRUE(waitFor([] { return mnCommonStage1Ready() || mnCommonStage1FailedId() != 0; }));
    ASSERT_EQ(mnCommonStage1FailedId(), 0u);
    EXPECT_TRUE(mnCommonStage1Ready());
    EXPECT_TRUE(mnCommonLangReady());
    EXPECT_NE(mnDataFind("loading"), nullptr);
    EXPECT_NE(mnTexFind("loading_parts"), nullptr);
    // The high half of a text id is the unit and the low half the entry: unit 1, entry 1.
    EXPECT_STREQ(mnStrGet(0x00010001), "OK");
    // The layout's texture arrived with the same stage; fonts by name.
    const mnOpd* loading = mnDataFind("loading");
    ASSERT_NE(loading, nullptr);
    // The layout names its font; loading has turned that name into a slot number, here slot 0, the
    // one read as wkm further down.
    EXPECT_EQ(loading->fontSlots, std::vector<std::int32_t>{0});

    mnCommonLoadStage2();
    ASSERT_TRUE(waitFor([] { return mnCommonStage2Ready() || mnCommonStage2FailedId() != 0; }));
    ASSERT_EQ(mnCommonStage2FailedId(), 0u);
    for (const char* name : {"cmn_frame", "cmn_arrow", "cmn_cursor", "cmn_checkbox", "cmn_pulldown", "cmn_slider",
                             "cmn_scrbar", "cmn_condition", "trans_common"})
        EXPECT_NE(mnDataFind(name), nullptr) << name;
    // The header and every frame style build from the shared layouts.
    {
        // The header and the frames are deleted again inside this block, before the common layouts
        // they are built from are given back.
        mnHeader* h = mnHeaderGet();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->root, nullptr);
        for (mnNode* level : h->levels)
            EXPECT_NE(level, nullptr);
        EXPECT_FLOAT_EQ(h->levelPitch, 40.0f);
        EXPECT_FLOAT_EQ(h->widthLimit, 1000.0f);
        EXPECT_NE(h->titleText(0), nullptr);
        mnHeaderDelete();
        for (std::int32_t style = 0; style < 8; ++style) {
            mnFrame* f = mnFrameCreate(nullptr, 1, style);
            ASSERT_NE(f, nullptr);
            // A frame object comes back for each style in any case worth testing, so the node
            // record is what shows that its layout was found.
            EXPECT_NE(f->nodeRec, nullptr) << style;
            delete f;
        }
    }
    EXPECT_NE(mnTexFind("KV00"), nullptr);
    // Unit 0x02E0, entry 1: a unit that came with the second stage.
    EXPECT_STREQ(mnStrGet(0x02E00001), "Now loading");
    mnFontData* wkb = mnFontDataManagerPeek()->get(1);
    ASSERT_NE(wkb, nullptr);
    EXPECT_NE(wkb->lookup('?'), nullptr);
    // Slot 0 names slot 1 as its alternative, the bold font that has the icons.
    EXPECT_EQ(mnFontDataManagerPeek()->slots[0].alternative, 1);
    // Rasterised glyphs, every printable ASCII code; the bold font carries
    // the four icon ranges and nothing between them.
    mnFontData* wkm = mnFontDataManagerPeek()->get(0);
    ASSERT_NE(wkm, nullptr);
    // Starts at 0x21 because the space, 0x20, has nothing visible whose width could be checked.
    for (std::uint32_t c = 0x21; c <= 0x7E; ++c) {
        const mnGlyph* g = wkm->lookup(c);
        ASSERT_NE(g, nullptr) << c;
        EXPECT_GT(g->width, 0) << c;
        EXPECT_GT(g->advance, 0) << c;
    }
    EXPECT_GT(wkm->lineHeight, 20);  // the face's line spacing at 20 pixels
    EXPECT_GT(wkm->lookup('W')->width, wkm->lookup('i')->width);  // proportional
    // A code is the character's UTF-8 bytes packed into one number: 0xEE8080 is EE 80 80, which is
    // U+E000. The eight codes are the first and last of each range, U+E000 to E016, E018 to E02F,
    // E07B to E0A5 and E0A8 to E0B7.
    for (std::uint32_t c : {0xEE8080u, 0xEE8096u, 0xEE8098u, 0xEE80AFu, 0xEE81BBu, 0xEE82A5u, 0xEE82A8u, 0xEE82B7u})
        EXPECT_NE(wkb->lookup(c), nullptr) << std::hex << c;
    // Each of these comes directly after the end of one range, where an off-by-one in the range
    // table would show.
    for (std::uint32_t c : {0xEE8097u, 0xEE80B0u, 0xEE82A6u, 0xEE82B8u})
        EXPECT_EQ(wkb->lookup(c), nullptr) << std::hex << c;
    // The lookup answers for its own font and does not follow the alternative, so a caller that
    // wants the icon has to go to slot 1 itself.
    EXPECT_EQ(wkm->lookup(0xEE8080u), nullptr);

    // Closing the common data gives every package back.
    mnSystemCloseCommon();
    // The managers outlive this call and are merely emptied, which is why they can still be asked
    // here. Font and layout pointers taken earlier in the test must not be used from this point
    // on.
    EXPECT_EQ(mnDataCount(), 0u);
    EXPECT_EQ(mnStrUnitCount(), 0u);
    EXPECT_TRUE(mnOpsManagerPeek()->holders.empty());
    EXPECT_EQ(mnFontDataManagerPeek()->get(0), nullptr);
}

// Needs no start(): the block is read directly, and each entry is parsed into a local unit, so
// nothing is registered with the text manager.
TEST_F(MenuSystem, TheCommonTextsOfTheDataSetReadThroughTheGamesParser)
{
    // Package 0x2000004 is not part of the stages: read it as a screen would.
    const Bytes block = klvtest::defaultFile(sysFileIdMenuCommonTexts);
    ASSERT_FALSE(block.empty());
    std::vector<std::string> names;
    ASSERT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        mnStrDataUnit u;
        names.push_back(name);
        // Ties the package to its text ids: texts of unit 4 have ids of the form 0x0004xxxx.
        return mnStrUnitParse(d, n, &u) && u.unit == 4;
    }));
    EXPECT_EQ(names, std::vector<std::string>{"cmn_texts.str"});
}

// Stage 1 with everything but the layout package 997.
TEST_F(MenuSystem, AMissingPackageFailsNamingItsIdInsteadOfWaiting)
{
    const Bytes font = klvtools::compressedBlockStored(klvtools::menuFontFile(klvtools::menuGeneratedFont(20, false)));
    const Bytes image = klvtools::writeImageRecord(1, 32, 2, 2, {}, Bytes(16, 255));
    const Bytes textures = klvtools::compressedBlockStored(klvtools::menuPackageBlock({{"t.tex", image}}));
    const Bytes texts =
        klvtools::compressedBlockStored(klvtools::menuPackageBlock({{"u.str", klvtools::menuStringUnit(1, {{1, "a"}})}}));
    // Holds the font and the textures but no entry for the layouts, so just that one load of the
    // stage can find no data.
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{sysFileIdIndex(sysFileIdMenuFontWkm), font},
                                               {sysFileIdIndex(sysFileIdMenuStage1Textures), textures}}));
    ASSERT_TRUE(writeArchive("img/rv_e.img", {{sysFileIdIndex(sysFileIdMenuLangTexts), texts},
                                               {sysFileIdIndex(sysFileIdMenuLangTextures), textures}}));
    start();
    mnCommonLoadStage1();
    ASSERT_TRUE(waitFor([] { return mnCommonStage1FailedId() != 0; }));
    EXPECT_EQ(mnCommonStage1FailedId(), sysFileIdMenuStage1Layouts);
    EXPECT_FALSE(mnCommonStage1Ready());
    EXPECT_TRUE(mnOpsManagerPeek()->failed(sysFileIdMenuStage1Layouts));
    // A failed package stays in the loading state. Code that polls readyState alone would wait for
    // ever; failed() or the stage's failed id has to be checked along with it.
    EXPECT_EQ(mnOpsManagerPeek()->readyState(sysFileIdMenuStage1Layouts), kMnPackageLoading);
    // The others load as usual.
    EXPECT_TRUE(waitFor([] { return mnTxsManagerPeek()->readyState(sysFileIdMenuStage1Textures) == kMnPackageLoaded; }));
    // The loads run independently, so these may still be under way when the layout failure is
    // already known; hence a wait and not a plain check.
    EXPECT_TRUE(waitFor([] { return mnFontDataManagerPeek()->loaded(0) == 2; }));
}

// The sound entry comes first and the cut one second, so loading entry by entry would leave "good"
// behind. Finding neither shows that a package is taken whole or not at all.
TEST_F(MenuSystem, ADamagedPackageIsRefusedAndRegistersNothing)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    const Bytes good = klvtools::menuLayoutFile(l);
    // The second entry is the same layout cut to its first 20 bytes; the block around it is well
    // formed, so the refusal comes from the layout check.
    Bytes block = klvtools::menuPackageBlock({{"good", good}, {"bad", Bytes(good.begin(), good.begin() + 20)}});
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{997, klvtools::compressedBlockStored(block)}}));
    start();
    mnOpsManager* ops = mnOpsManagerGet();
    ops->acquire(997);
    ASSERT_TRUE(waitFor([&] { return ops->failed(997); }));
    EXPECT_EQ(mnDataFind("good"), nullptr);
    EXPECT_EQ(mnDataCount(), 0u);
    // A failed load still holds the count taken by acquire, so it is released like a loaded one.
    ops->release(997);

}

TEST(MenuPackageBlock, EntriesOutsideTheBlockAreRefused)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    const Bytes good = klvtools::menuPackageBlock({{"a", klvtools::menuLayoutFile(l)}, {"b", Bytes(3, 7)}});
    // Accepts whatever it is given, so a refusal below can only come from the checks on the block
    // itself.
    const auto all = [](const char*, const std::uint8_t*, std::size_t) { return true; };
    ASSERT_TRUE(mnPackageEntries(good.data(), good.size(), all));
    // Every shorter block cuts an entry or the last name.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(mnPackageEntries(good.data(), n, all)) << n;
    // Each case overwrites one 32-bit field: the count at 0, or the first entry's data offset at
    // 8, size at 12 and name offset at 16. Some values are chosen to wrap in 32 bits: 0xFFFFFFF0
    // plus a size of 20 would give 4, and 0x15555556 entries of 12 bytes would give 8, both of
    // which look harmless unless the sum is done in a wider type.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"size past the end", 12, 0x7FFFFFFF},
        {"data offset past the end", 8, 0xFFFFFFF0u},
        {"name past the end", 16, 0xFFFFFF00u},
        {"count past the table", 0, 0x15555556u},
        {"no data", 8, 0},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        // Writes the value lowest byte first: 0x7FFFFFFF becomes FF FF FF 7F.
        for (int i = 0; i < 4; ++i)
            b[c.at + std::size_t(i)] = std::uint8_t(c.value >> (8 * i));
        EXPECT_FALSE(mnPackageEntries(b.data(), b.size(), all)) << c.what;
    }
}

// Two acquires of one id share a holder, and its data goes with the second release, not the first.
// After that second release the holder pointers taken here are no longer used.
TEST_F(MenuSystem, PackagesAreSharedByIdWithCounts)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    const Bytes block = klvtools::menuPackageBlock({{"shared.opd", klvtools::menuLayoutFile(l)}});
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{997, klvtools::compressedBlockStored(block)}}));
    start();
    mnOpsManager* ops = mnOpsManagerGet();
    mnDataHolder* a = ops->acquire(997);
    mnDataHolder* b = ops->acquire(997);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    ASSERT_TRUE(waitFor([&] { return ops->readyState(997) == kMnPackageLoaded; }));
    // The entry was packed as "shared.opd"; it is registered without the extension.
    EXPECT_NE(mnDataFind("shared"), nullptr);
    ops->release(997);
    EXPECT_EQ(ops->readyState(997), kMnPackageLoaded);
    ops->release(997);
    EXPECT_EQ(ops->readyState(997), kMnPackageAbsent);
    EXPECT_EQ(mnDataFind("shared"), nullptr);
    ops->release(997);  // not held: nothing happens
    // Looking up an id that was never acquired gives null and does not start a load.
    EXPECT_EQ(ops->find(1234), nullptr);
}

TEST_F(MenuSystem, APackageReleasedWhileLoadingKeepsNothing)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    const Bytes block = klvtools::menuPackageBlock({{"brief.opd", klvtools::menuLayoutFile(l)}});
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{997, klvtools::compressedBlockStored(block)}}));
    start();
    mnOpsManager* ops = mnOpsManagerGet();
    // Repeated so that the release can meet the file thread at different moments: before the load
    // begins, in the middle of it, or just as it ends.
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(ops->acquire(997), nullptr);
        ops->release(997);
    }
    // Waits for the threads first, because a load that finishes late could otherwise register its
    // layout after the checks had passed.
    ASSERT_TRUE(waitFor([] { return sysFileThreadsIdle(); }));
    EXPECT_EQ(mnDataFind("brief"), nullptr);
    EXPECT_TRUE(ops->holders.empty());
}

// ---- the display-scene side ---------------------------------------------------------------

class MenuScenes : public dstest::SceneDevice {
protected:
    void SetUp() override
    {
        // The base class goes first: it provides the scene manager and backend that the tests use.
        SceneDevice::SetUp();
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
    }
    void TearDown() override
    {
        // The objects in the scene go before the render lists and the environment they work with,
        // and the device goes last.
        mnSceneObjectsRemove();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        SceneDevice::TearDown();
    }
};

TEST_F(MenuScenes, SceneOneGetsTheUpdateObjectAndTheListHooks)
{
    // Fails without a scene 1 but leaves things so that the same call succeeds once the scene
    // exists.
    EXPECT_FALSE(mnSceneObjectsAdd());  // no scene 1 yet
    dsScene* one = manager->createScene(1, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(mnSceneObjectsAdd());
    std::size_t updates = 0, hooks = 0, menuHooks = 0;
    for (dsSceneObj* o : one->objects.objects) {
        // Adds 1 for each object that passes the cast. The casts are separate tests, not a chain,
        // so one object may be counted in more than one group.
        updates += dynamic_cast<mnUpdateObject*>(o) != nullptr;
        if (auto* h = dynamic_cast<mnDsTwoModeHook*>(o)) {
            ++menuHooks;
            EXPECT_EQ(h->drawFlags, 0x400Cu);
            EXPECT_EQ(h->listIndex, 2);
        }
        if (auto* d = dynamic_cast<mnDs*>(o)) {
            ++hooks;
            EXPECT_TRUE(d->bound);
        }
    }
    EXPECT_EQ(updates, 1u);
    EXPECT_EQ(hooks, 3u);
    EXPECT_EQ(menuHooks, 1u);
    // Adding the scene objects has also created lists 0 to 3, which is why the layer objects of
    // the other tests begin at list 4.
    mnRenderList** lists = mnRenderListsPeek();
    EXPECT_NE(lists[0], nullptr);
    EXPECT_NE(lists[1], nullptr);
    EXPECT_NE(lists[2], nullptr);
    EXPECT_NE(lists[3], nullptr);
    EXPECT_EQ(mnEnvPeek()->screens[1].X, 1280);
    // The menu hook's list on a display that is not wide: 960 x 720 laid
    // out on the 1280 x 720 display in screen mode 2.
    const mnScreen& two = mnEnvPeek()->screens[2];
    EXPECT_EQ(two.X, 1280);
    EXPECT_EQ(two.W, 960);
    EXPECT_EQ(two.H, 720);
    // The stretch is horizontal only: x = 480, the middle of the 960 layout, lands on 480 x 4 / 3
    // = 640, the middle of the display.
    EXPECT_FLOAT_EQ(two.sx, 1280.0f / 960.0f);
    EXPECT_EQ(two.sy, 1.0f);
    EXPECT_EQ(two.hs, 1.0f);
}

TEST_F(MenuScenes, FourLayerObjectsAtMostAndMissingScenesAnswerNull)
{
    ASSERT_NE(manager->createScene(5, 1), nullptr);
    mnLayerObject* made[4] = {};
    for (int i = 0; i < 4; ++i) {
        made[i] = mnLayerObjectCreate(5);
        ASSERT_NE(made[i], nullptr) << i;
        // Each layer object takes a render list of its own, 4 to 7, and with those four in use the
        // fifth request gets null.
        EXPECT_EQ(made[i]->listIndex, 4 + i);
    }
    EXPECT_EQ(mnLayerObjectCreate(5), nullptr);
    EXPECT_EQ(mnRenderTargetBind(999), nullptr);
    EXPECT_EQ(mnLayerObjectCreate(999), nullptr);
    delete made[1];
    // Deleting the object on list 5 freed that list, so the next one gets 5 again although 4, 6
    // and 7 are still taken.
    mnLayerObject* again = mnLayerObjectCreate(5);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->listIndex, 5);
    delete again;
    // The others go too, so that the bind below finds a free list for its layer object.
    delete made[0];
    delete made[2];
    delete made[3];
    // Bound to an existing scene: its layer object joins the scene.
    const std::size_t before = dsSceneFind(5)->objects.objects.size();
    mnRenderTarget* h = mnRenderTargetBind(5);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->sceneId, 5);
    // Bit 0 is clear because the scene belongs to someone else; a target that made its own scene
    // has it set, and deleting that one removes the scene as well.
    EXPECT_EQ(h->flags & 1, 0);
    EXPECT_EQ(dsSceneFind(5)->objects.objects.size(), before + 1);
    mnRenderTargetDelete(h);
    mnRenderTargetDelete(nullptr);
    // Marked dead: the scene's clean-up step deletes it.
    dsSceneFind(5)->objects.run(7);
    // Deleting the target only marked its layer object; the count falls back once the clean-up
    // step has run.
    EXPECT_EQ(dsSceneFind(5)->objects.objects.size(), before);
}

TEST_F(MenuScenes, ANodeOfTheRootListIsDrawnThroughSceneOne)
{
    // The fixture's set-up leaves out these two managers, so this test makes them itself and
    // destroys them after its node and layout are gone.
    mnDataManagerCreate();
    mnTexManagerCreate();
    // A wide display: layout pixels are display pixels.
    const std::int32_t savedWide = env->wideSetting;
    // Set before the display frame starts, and put back at the end because the setting lives
    // outside this test.
    env->wideSetting = 1;
    dsScene* one = dsDisplayFrameStart();
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(mnSceneObjectsAdd());
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    klvtools::MenuLayoutKey k;
    klvtools::MenuLayoutPart p;
    // Positions are in sixteenths of a pixel: 160 / 16 = 10 on each side of the node's origin.
    p.positions = {{-160, -160, 0}, {160, -160, 0}, {-160, 160, 0}, {160, 160, 0}};
    p.uvs = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    k.parts.push_back(p);
    l.keys.push_back(k);
    klvtools::MenuLayoutNode n;
    n.keys = {{0, 0}};
    l.nodes.push_back(n);
    const Bytes b = klvtools::menuLayoutFile(l);
    mnOpd* entry = mnDataLoad("scene", b.data(), b.size());
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<mnNode> node(mnNodeCreateNoId(nullptr, entry, 0));
    // Drops what was drawn during set-up; the search below then covers the draws of both frames.
    backend.clearDraws();
    for (int frame = 0; frame < 2; ++frame) {
        manager->beginFrame();
        manager->drawFrame(false);
    }
    // The quad's corners on the 1280 x 720 display: +-10 around the centre.
    bool found = false;
    for (const auto& d : backend.draws()) {
        // Skips draws with another vertex size and those with fewer than four vertices, so the
        // copy below stays inside the draw's data.
        if (d.stride != 28 || d.vertices.size() < 4 * 28)
            continue;
        mnVertex v[4];
        std::memcpy(v, d.vertices.data(), sizeof v);
        // Corners 0 and 3 lie opposite each other and so fix the whole quad: 640 - 10 and 360 - 10
        // up to 640 + 10 and 360 + 10. These values are exact in a float, so comparing with ==
        // works.
        if (v[0].x == 630.0f && v[0].y == 350.0f && v[3].x == 650.0f && v[3].y == 370.0f)
            found = true;
    }
    EXPECT_TRUE(found);
    env->wideSetting = savedWide;
    // The node goes before the layout entry it was built from is released.
    node.reset();
    mnDataRelease(entry);
    mnTexManagerDestroy();
    mnDataManagerDestroy();
}

TEST_F(MenuScenes, AnOwnSceneIsMadeAndGivenBack)
{
    mnRenderTarget* h = mnRenderTargetCreateOwn();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->sceneId, 1024);
    // Bit 0 marks the scene as the target's own, to be removed together with it.
    EXPECT_EQ(h->flags & 1, 1);
    dsScene* s = dsSceneFind(1024);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, 3);
    EXPECT_EQ(s->priority(), 0x82u);
    EXPECT_EQ(s->targetWidth, 1024);
    EXPECT_EQ(s->targetHeight, 256);
    EXPECT_EQ(h->layer->listIndex, 4);
    // The screen of list 4 has the size of the scene's target, 1024 x 256, so the scale is 1 and
    // layout pixels are target pixels.
    EXPECT_EQ(mnEnvPeek()->screens[4].X, 1024);
    EXPECT_EQ(mnEnvPeek()->screens[4].Y, 256);
    EXPECT_EQ(mnEnvPeek()->screens[4].sx, 1.0f);
    mnRenderTargetDelete(h);
    // Unlike a bound target, whose scene stays, this one takes its scene and its render list with
    // it, without a separate clean-up step.
    EXPECT_EQ(dsSceneFind(1024), nullptr);
    EXPECT_EQ(mnRenderListsPeek()[4], nullptr);
}

}  // namespace
