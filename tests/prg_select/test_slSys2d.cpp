// The 2D settings page: its nine option bytes, the change test, the
// prompt's answers and the list controller's decide and cancel.
#include <gtest/gtest.h>

#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnPackage.h"
#include "prg/select/slSys2d.h"
#include "prg/system/task/sysActor.h"

namespace {

struct Value : slSys2dValue {
    void setValue(std::uint16_t v) override { held = v; }
    std::uint8_t value() const override { return std::uint8_t(held); }
    std::uint16_t held = 0;
};

struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

class Sys2d : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = datmanOptionCurrentCreate();
        for (int i = 0; i < 9; ++i)
            record->block[50 + i] = std::uint8_t(10 + i);
    }
    void TearDown() override
    {
        mnOpsManagerDelete();
        datmanOptionCurrentDestroy(record);
    }
    datmanOptionRecord* record = nullptr;
};

}  // namespace

TEST_F(Sys2d, OpensWithTheNineBytesAndTellsAChange)
{
    slSys2dPage page(0, 0);
    EXPECT_EQ(page.opening[0], 10);
    EXPECT_EQ(page.current[8], 18);
    EXPECT_EQ(page.hasRequests, 1);
    EXPECT_EQ(page.layoutPackages, (std::vector<std::uint32_t>{1022}));
    EXPECT_FALSE(page.isChanged());
    page.current[8] = 3;  // only the ninth
    EXPECT_TRUE(page.isChanged());
}

TEST_F(Sys2d, ThePromptsAnswers)
{
    for (std::uint32_t flags : {0u, 0x400u}) {
        SCOPED_TRACE(flags);
        Catcher parent;
        auto* page = new slSys2dPage(0, flags);
        sysActor::attachTo(&parent, page);
        Value first, ninth;
        first.opening = 10;
        first.held = 99;
        ninth.opening = 18;
        ninth.held = 18;  // already at its opening value: written back all the same
        page->controller.values[0] = &first;
        page->controller.values[8] = &ninth;
        page->current[0] = 99;
        record->block[50] = 99;
        record->block[58] = 77;
        page->controller.promptOpen = 1;
        page->controller.result = 260;

        sysActorMessage no;
        no.code = 8;
        EXPECT_FALSE(page->handleMessage(&no));
        EXPECT_EQ(page->controller.result, 253);
        EXPECT_EQ(page->controller.promptOpen, 0);
        EXPECT_EQ(record->block[50], 99);

        sysActorMessage yes;
        yes.code = 7;
        EXPECT_FALSE(page->handleMessage(&yes));
        EXPECT_EQ(page->controller.result, 254);
        EXPECT_EQ(first.held, 10);
        EXPECT_EQ(page->current[0], 10);
        EXPECT_EQ(record->block[50], 10);
        EXPECT_EQ(record->block[58], 18);
        EXPECT_FALSE(page->isChanged());
        EXPECT_EQ(parent.codes, flags != 0 ? std::vector<std::int32_t>{0x4000018} : std::vector<std::int32_t>{});
        delete page;
    }
}

TEST(Sys2dList, DecideAndCancel)
{
    slSys2dList list;
    list.decide();  // not shown yet
    EXPECT_EQ(list.result, 253);
    list.cancel();  // no list node: nothing to show
    EXPECT_EQ(list.listState, 0u);
    EXPECT_EQ(list.result, 253);
    list.listState = 1;
    list.promptOpen = 1;
    list.decide();
    list.cancel();
    EXPECT_EQ(list.result, 253);
    list.promptOpen = 0;
    list.cancel();
    EXPECT_EQ(list.result, 259);
    list.decide();
    EXPECT_EQ(list.result, 254);
    list.first();
    EXPECT_EQ(list.result, 256);
    list.second();
    EXPECT_EQ(list.result, 258);
    list.last();
    EXPECT_EQ(list.result, 257);
}
