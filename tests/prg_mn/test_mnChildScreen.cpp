// The screen in front of one child screen: it makes the child, holds the
// menu pad while the child is in use, ends the child on request, hands the
// child's selection to its parent and reports when it is done.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnChildScreen.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadOwner.h"
#include "prg/mn/mnRoot.h"
#include "prg/system/task/sysActor.h"

namespace {

struct Page : mnWindow {
    Page() { ++alive; }
    ~Page() override { --alive; }
    static int alive;
};
int Page::alive = 0;

int gMade = 0;
mnWindow* makePage(mnChildScreen*)
{
    ++gMade;
    return new Page;
}
mnWindow* makeNothing(mnChildScreen*)
{
    ++gMade;
    return nullptr;
}

struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        params.push_back(m->param);
        return true;
    }
    std::vector<std::int32_t> codes;
    std::vector<std::uintptr_t> params;
};

constexpr std::uint32_t kTextures[] = {0x2000070};
const mnPackageSet kSet = {kTextures, nullptr, nullptr, 1, 0, 0};
const mnPackageSet kNone{};

class ChildScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Page::alive = 0;
        gMade = 0;
        mnPadResetOwner();
        mnEnvGet();
        mnRootGet();
    }
    void TearDown() override
    {
        mnPadResetOwner();
        mnTxsManagerDelete();
        mnStrDataManagerDelete();
        mnOpsManagerDelete();
        mnRootDelete();
        mnEnvDestroy();
    }
    Catcher parent;
};

TEST_F(ChildScreen, RunsTheChildHandsOnItsSelectionAndReportsWhenItIsEnded)
{
    auto* screen = new mnChildScreen(&makePage, kSet, 2, 9);
    sysActor::attachTo(&parent, screen);
    EXPECT_EQ(screen->step, 4);

    screen->stepOperation();
    EXPECT_EQ(gMade, 1);
    EXPECT_EQ(screen->step, 5);
    ASSERT_EQ(screen->children.size(), 1u);
    mnWindow* child = screen->child();
    ASSERT_EQ(screen->packageSets.size(), 1u);
    EXPECT_EQ(screen->packageSets[0].textures, (std::vector<std::uint32_t>{0x2000070}));

    // Not open yet: the screen waits and the pad is nobody's.
    screen->stepOperation();
    EXPECT_EQ(screen->step, 5);
    EXPECT_EQ(mnPadOwnerPort(), -1);
    // A selection before the child is in use goes nowhere.
    EXPECT_FALSE(screen->acceptMessage(0x03000022, 0x55));
    EXPECT_TRUE(parent.codes.empty());

    child->state = 3;
    screen->stepOperation();
    EXPECT_EQ(screen->step, 6);
    EXPECT_EQ(mnPadOwnerPort(), 2);
    EXPECT_EQ(mnPadOwnerWord2(), 9);
    screen->stepOperation();
    EXPECT_EQ(screen->step, 6);

    EXPECT_FALSE(screen->acceptMessage(0x03000022, 0x1234));
    ASSERT_EQ(parent.codes.size(), 1u);
    EXPECT_EQ(parent.codes[0], 0x03000022);
    EXPECT_EQ(parent.params[0], 0x1234u);
    EXPECT_TRUE(screen->acceptMessage(0x03000023, 0));

    // Ending the child: it goes, the pad is given back, step 18.
    EXPECT_FALSE(screen->acceptMessage(0x03000011, 0));
    EXPECT_EQ(Page::alive, 0);
    EXPECT_TRUE(screen->children.empty());
    EXPECT_EQ(screen->step, 18);
    EXPECT_EQ(mnPadOwnerPort(), -1);
    EXPECT_FALSE(screen->acceptMessage(0x03000022, 0x1234));
    EXPECT_EQ(parent.codes.size(), 1u);

    // Done: 7 with itself as parameter, once.
    screen->stepOperation();
    ASSERT_EQ(parent.codes.size(), 2u);
    EXPECT_EQ(parent.codes[1], 7);
    EXPECT_EQ(parent.params[1], reinterpret_cast<std::uintptr_t>(screen));
    screen->stepOperation();
    EXPECT_EQ(parent.codes.size(), 2u);
    EXPECT_EQ(gMade, 1);

    EXPECT_TRUE(screen->canEndStep());
    delete screen;
}

TEST_F(ChildScreen, TheChildsOwnCloseEndsItAndOtherReportsPassOn)
{
    auto* screen = new mnChildScreen(&makePage, kNone, 0, 5);
    sysActor::attachTo(&parent, screen);
    screen->stepOperation();
    EXPECT_TRUE(screen->packageSets.empty());
    mnWindow* child = screen->child();
    child->state = 3;
    screen->stepOperation();
    ASSERT_EQ(screen->step, 6);

    // A 7 that is not the child's is not the screen's business.
    Page stranger;
    EXPECT_TRUE(screen->acceptMessage(7, reinterpret_cast<std::uintptr_t>(&stranger)));
    EXPECT_EQ(screen->child(), child);
    EXPECT_EQ(screen->step, 6);

    // Another screen takes the pad meanwhile: the screen leaves it alone.
    mnPadSetOwner(1, 5);
    EXPECT_FALSE(screen->acceptMessage(8, reinterpret_cast<std::uintptr_t>(child)));
    EXPECT_EQ(screen->child(), nullptr);
    EXPECT_EQ(Page::alive, 1);  // only the stranger
    EXPECT_EQ(screen->step, 18);
    EXPECT_EQ(mnPadOwnerPort(), 1);
    EXPECT_TRUE(screen->canEndStep());
    delete screen;
}

TEST_F(ChildScreen, WithoutAChildTheScreenIsDoneAtOnce)
{
    auto* screen = new mnChildScreen(&makeNothing, kSet, 3, 1);
    sysActor::attachTo(&parent, screen);
    // An end request before any child exists changes nothing.
    EXPECT_FALSE(screen->acceptMessage(0x03000011, 0));
    EXPECT_EQ(screen->step, 4);
    screen->stepOperation();
    EXPECT_EQ(gMade, 1);
    EXPECT_EQ(screen->step, 18);
    EXPECT_TRUE(screen->packageSets.empty());
    screen->stepOperation();
    ASSERT_EQ(parent.codes, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(mnPadOwnerPort(), -1);
    delete screen;
}

TEST_F(ChildScreen, EndingTheScreenEndsTheChildAndGivesThePadBack)
{
    auto* screen = new mnChildScreen(&makePage, kNone, 2, 4);
    sysActor::attachTo(&parent, screen);
    screen->stepOperation();
    screen->child()->state = 3;
    screen->stepOperation();
    ASSERT_EQ(mnPadOwnerPort(), 2);
    EXPECT_TRUE(screen->canEndStep());
    EXPECT_EQ(Page::alive, 0);
    EXPECT_EQ(mnPadOwnerPort(), -1);
    EXPECT_EQ(mnPadOwnerWord2(), -1);
    delete screen;
}

}  // namespace
