// The system menu pages' shared pieces: set-up, the page messages, the
// restart (with and without a blind), the "bg_system" background from the
// default data set and the pad-port flag.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPageSys.h"
#include "prg/mn/mnRoot.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

int gRestarts = 0, gBlindSteps = 0;
void* gRestarted = nullptr;

class PageSys : public ::testing::Test {
protected:
    void SetUp() override
    {
        gRestarts = gBlindSteps = 0;
        gRestarted = nullptr;
        mnPageSysServices s;
        // One pair is known, registry 0 with id 731, which is why a new page lists 731 in its
        // first sound set and nothing in its second.
        s.soundKnown = [](std::int32_t registry, std::uint32_t id) { return registry == 0 && id == 731; };
        s.restartLink = [](void* link) {
            ++gRestarts;
            gRestarted = link;
        };
        s.blindStep = [](mnPageSys*, mnBlind*) { ++gBlindSteps; };
        s.callHelper = [](std::int32_t, mnPageSys*) { return 42; };
        mnPageSysServicesSet(&s);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
    }
    void TearDown() override
    {
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnPageSysServicesSet(nullptr);
    }
    std::vector<mnOpd*> loaded;
};

}  // namespace

TEST_F(PageSys, SetUpAndPageMessages)
{
    mnPageSys page(3);
    EXPECT_EQ(page.pageFlags, 1024u);
    EXPECT_EQ(page.owner, 3);
    EXPECT_EQ(page.sounds[0], (std::vector<std::uint32_t>{731}));
    EXPECT_TRUE(page.sounds[1].empty());
    EXPECT_EQ(page.soundListed, 1);

    // Messages 7 and 8 answer 1 and leave close requests 1 and 2.
    EXPECT_EQ(page.onPageMessage(7), 1);
    EXPECT_EQ(page.closeRequest, 1);
    EXPECT_EQ(page.onPageMessage(8), 1);
    EXPECT_EQ(page.closeRequest, 2);
    EXPECT_EQ(page.onPageMessage(0x4000018), 42);
    EXPECT_EQ(page.onPageMessage(0x4000019), 1);
    page.pageState = 1;  // closing
    page.closeRequest = 0;
    EXPECT_EQ(page.onPageMessage(7), 1);
    EXPECT_EQ(page.closeRequest, 0);
    EXPECT_EQ(page.onPageMessage(2), 0);
    EXPECT_EQ(page.closePending, 1);

    // No main pad: the second constructor's owner is -1.
    mnPageSys own;
    EXPECT_EQ(own.pageFlags, 4226u);
    EXPECT_EQ(own.owner, -1);
}

TEST_F(PageSys, ResetSkipsTheBlindStepWithoutABlind)
{
    mnPageSys page(0);
    int link = 0;
    page.links[0] = &link;
    page.pageFlags |= mnPageSys::kUsesBlind;
    page.pageState = 1;
    page.closeRequest = 2;
    page.startTime = 0;
    page.reset();  // "cmn_black" is not loaded: no blind
    EXPECT_EQ(gRestarts, 1);
    EXPECT_EQ(gRestarted, &link);
    EXPECT_EQ(gBlindSteps, 0);
    EXPECT_EQ(page.pageState, 0);
    EXPECT_EQ(page.closeRequest, 0);
}

TEST_F(PageSys, SelectionIsTheCurrentValueOrTheListsDefault)
{
    struct List : mnPageSysList {
        std::uint16_t currentValue() const override { return value; }
        std::int32_t defaultSelection() override
        {
            ++defaults;
            return 77;
        }
        std::uint16_t value = 0;
        int defaults = 0;
    } list;
    mnPageSys page(0);
    EXPECT_EQ(page.selection(), 0);  // no list
    page.list = &list;
    // Zero is the one value here that asks the list for its default. 0xFFFF comes back as 65535,
    // not -1, because the 16-bit value is widened without a sign.
    const struct {
        std::uint16_t value;
        std::int32_t expected;
        int defaults;
    } cases[] = {{5, 5, 0}, {0xFFFF, 65535, 0}, {0, 77, 1}};
    for (const auto& c : cases) {
        list.value = c.value;
        list.defaults = 0;
        EXPECT_EQ(page.selection(), c.expected) << c.value;
        EXPECT_EQ(list.defaults, c.defaults) << c.value;
    }
}

TEST_F(PageSys, SystemBackgroundFromTheDefaultData)
{
    const std::vector<std::uint8_t> block = klvtest::defaultFile(sysFileIdMenuSystemLayouts);
    // Each entry that loads is noted for teardown, and the callback's result reports whether the
    // load worked.
    ASSERT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        mnOpd* e = mnDataLoad(name, d, n);
        if (e != nullptr)
            loaded.push_back(e);
        return e != nullptr;
    }));
    mnPageSys page(0);
    // openBackground() does nothing until kHasBackground is set; close() then drops what was
    // opened and clears the pointer.
    page.openBackground();  // no background flag
    EXPECT_EQ(page.background, nullptr);
    page.pageFlags |= mnPageSys::kHasBackground;
    page.openBackground();
    ASSERT_NE(page.background, nullptr);
    EXPECT_EQ(page.close(), 1);
    EXPECT_EQ(page.background, nullptr);
}

// Uses no fixture, so no menu environment is set up for these calls.
TEST(PadPortFlag, NoHandleNoFlag)
{
    EXPECT_FALSE(mnPadPortFlag(7));
    EXPECT_FALSE(mnPadPortFlag(-1));
}
