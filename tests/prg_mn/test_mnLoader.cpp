// The menu loaders as the screens use them, the boot's shared table of
// loaders and a host's page stack.
#include <gtest/gtest.h>

#include "prg/mn/mnLoader.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnWindow.h"

namespace {

// Requests are counted per file id: two requests and one give-back leave state 1, the second
// give-back brings it to 0, and a surplus one leaves it at 0 instead of going negative.
TEST(mnLoader, StateFollowsTheRequests)
{
    mnLoader* layouts = mnLayoutLoader();
    ASSERT_NE(layouts, nullptr);
    constexpr sysFileId kNowhere = 0x00ABCDE0;
    EXPECT_EQ(layouts->state(kNowhere), 0);
    EXPECT_EQ(layouts->find(kNowhere), nullptr);
    // No archive holds it: requested, but it never becomes loaded.
    EXPECT_TRUE(layouts->request(kNowhere));
    EXPECT_EQ(layouts->state(kNowhere), 1);
    EXPECT_TRUE(layouts->request(kNowhere));
    layouts->giveBack(kNowhere);
    EXPECT_EQ(layouts->state(kNowhere), 1);  // one reference left
    layouts->giveBack(kNowhere);
    EXPECT_EQ(layouts->state(kNowhere), 0);
    layouts->giveBack(kNowhere);  // nothing left to give back
    EXPECT_EQ(layouts->state(kNowhere), 0);

    // Each loader asks its own manager.
    mnLoader* packs = mnPackLoader();
    ASSERT_NE(packs, nullptr);
    EXPECT_TRUE(packs->request(kNowhere));
    EXPECT_EQ(packs->state(kNowhere), 1);
    // The same id now has an entry in the manager behind this loader but none in the layout
    // manager, whose references were all given back above. The loader's find returns that
    // manager's own entry.
    EXPECT_NE(mnTxsManagerPeek()->find(kNowhere), nullptr);
    EXPECT_EQ(mnOpsManagerPeek()->find(kNowhere), nullptr);
    EXPECT_EQ(packs->find(kNowhere), mnTxsManagerPeek()->find(kNowhere));
    packs->giveBack(kNowhere);
    mnLoader* texts = mnTextLoader();
    ASSERT_NE(texts, nullptr);
    EXPECT_TRUE(texts->request(kNowhere));
    EXPECT_NE(mnStrDataManagerPeek()->find(kNowhere), nullptr);
    texts->giveBack(kNowhere);

    // The table and the managers are reached through free functions and outlive the test body, so
    // they are torn down here to keep entries from leaking into later tests.
    mnSharedTableRelease();
    mnOpsManagerDelete();
    mnTxsManagerDelete();
    mnStrDataManagerDelete();
}

TEST(mnLoader, TheSharedTableIsReadyOnceItsLoadersExist)
{
    mnSharedTableCreate();
    // Creating the table is not enough; it reports ready only after the load step.
    EXPECT_FALSE(mnSharedTableReady());
    mnSharedTableLoad();
    EXPECT_TRUE(mnSharedTableReady());
    mnSharedTableRelease();
    EXPECT_FALSE(mnSharedTableReady());
    mnSharedTableRelease();  // twice is harmless
}

// Counts through pointers, so the totals can still be read once the page is deleted. The counters
// must outlive each page.
class CountingPage : public mnPage {
public:
    explicit CountingPage(int* resumes, int* deleted) : resumes_(resumes), deleted_(deleted) {}
    ~CountingPage() override { ++*deleted_; }
    void resume() override { ++*resumes_; }

private:
    int* resumes_;
    int* deleted_;
};

TEST(mnPageStack, PushPopAndResume)
{
    // Declared outside the inner block so that the host and the counters outlive the stack that
    // uses them.
    sysActorGroup host;
    int resumes = 0, deleted = 0;
    {
        mnPageStack stack(&host);
        EXPECT_EQ(stack.top(), nullptr);
        EXPECT_FALSE(stack.pop());  // empty: nothing happens
        EXPECT_FALSE(stack.popAndResume());
        EXPECT_FALSE(stack.push(nullptr));
        // A pushed page belongs to the stack, which deletes it on pop or clear; the test never
        // does.
        auto* first = new CountingPage(&resumes, &deleted);
        auto* second = new CountingPage(&resumes, &deleted);
        ASSERT_TRUE(stack.push(first));
        ASSERT_TRUE(stack.push(second));
        EXPECT_EQ(stack.top(), second);
        EXPECT_TRUE(sysActorGroupContains(&host, first));
        EXPECT_TRUE(sysActorGroupContains(&host, second));
        // Deletes the second page and resumes the first, the new top, so both counts become 1.
        EXPECT_TRUE(stack.popAndResume());
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(resumes, 1);
        EXPECT_EQ(stack.top(), first);
        EXPECT_FALSE(sysActorGroupContains(&host, second));
        ASSERT_TRUE(stack.push(new CountingPage(&resumes, &deleted)));
        stack.clear();
        // One page from the pop plus the two cleared here.
        EXPECT_EQ(deleted, 3);
        EXPECT_EQ(stack.top(), nullptr);
        EXPECT_TRUE(host.groupChildren.empty());
    }
    // Neither clear nor the stack's destruction resumes a page, so the count stays at 1.
    EXPECT_EQ(resumes, 1);
}

}  // namespace
