// The system pages' framework steps as the game has them: a page's helper
// is its owner node, the restart step resumes the linked window, and the
// blind step holds cover kind 1 until the page ends.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnBlind.h"
#include "prg/mn/mnCallHelper.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPageSys.h"
#include "prg/mn/mnRoot.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

class Owner : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == 0x4000018) {
            params.push_back(m->param);
            forces.push_back(m->force);
        }
        return sysActor::handleMessage(m);
    }
    std::vector<std::uintptr_t> params;
    std::vector<std::uint8_t> forces;
};

class PageSysDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnPageSysServicesSet(nullptr);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
    }
    void TearDown() override
    {
        mnBlindDestroy();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    std::vector<mnOpd*> loaded;
};

}  // namespace

TEST_F(PageSysDefaults, TheHelperIsTheOwnerNode)
{
    mnPageSys page(0);
    // Without an owner the code comes back.
    EXPECT_EQ(page.onPageMessage(0x4000018), 0x4000018);
    EXPECT_EQ(mnCallHelper(0x4000018, nullptr), 0x4000018);

    Owner owner;
    sysActor::attachTo(&owner, &page);
    EXPECT_EQ(page.onPageMessage(0x4000018), 1);
    EXPECT_EQ(owner.params, std::vector<std::uintptr_t>{reinterpret_cast<std::uintptr_t>(&page)});
    EXPECT_EQ(owner.forces, std::vector<std::uint8_t>{1});
    sysActor::detach(&owner, &page);
}

TEST_F(PageSysDefaults, ResetResumesTheLinkedWindowAndCoversWithTheBlind)
{
    const std::vector<std::uint8_t> block = klvtest::defaultFile(sysFileIdMenuStage1Layouts);
    ASSERT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        mnOpd* e = mnDataLoad(name, d, n);
        if (e != nullptr)
            loaded.push_back(e);
        return e != nullptr;
    }));
    ASSERT_NE(mnDataFind("cmn_black"), nullptr);

    mnPageSys linked(0);
    linked.started = 1;
    linked.paused = 1;
    mnPageSys page(0);
    page.links[0] = &linked;
    page.pageFlags |= mnPageSys::kUsesBlind;
    page.reset();
    EXPECT_EQ(linked.state, 5);  // resuming
    EXPECT_EQ(linked.paused, 0);
    mnBlind* blind = mnBlindPeek();
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->queue, (std::vector<std::int32_t>{0, 1}));  // open, then cover 1
    EXPECT_EQ(page.blackCovers, 1);

    // Without the blind flag the cover is left alone.
    mnPageSys plain(0);
    plain.reset();
    EXPECT_EQ(blind->queue, (std::vector<std::int32_t>{0, 1}));  // unchanged

    // The page gives its cover back when it ends.
    page.canEnd();
    EXPECT_EQ(page.blackCovers, 0);
    EXPECT_EQ(blind->queue, std::vector<std::int32_t>{0});
}
