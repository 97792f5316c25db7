// The demo event world leaves nothing of itself behind: a later test in the
// same run (a whole match among them) meets the numbered generators and the
// options' condition block as it would alone.
#include "demoEventFixture.h"

#include <algorithm>
#include <vector>

#include "prg/demo/event/demoEventInfo.h"

namespace {

// One world's whole life, with the event code drawing in between.
struct WorldRun : demoeventtest::World {
    void TestBody() override {}
    void live()
    {
        SetUp();
        if (!HasFatalFailure()) {
            auto* owner = new sysActor();
            demoEventInfo::create(owner, 2, 0, 0);
            sysActor::killTree(owner, true);
        }
        TearDown();
    }
};

bool sameState(const sysRandomState* a, const sysRandomState& b)
{
    return a != nullptr && a->index == b.index && std::equal(a->words, a->words + kSysRandomWords, b.words);
}

TEST(DemoEventWorld, GivesBackTheNumberedGeneratorsAsItFoundThem)
{
    // None before: none after, though the world and the event code drew.
    sysRandomShutdown();
    WorldRun().live();
    EXPECT_EQ(sysRandomGenerator(0), nullptr);
    EXPECT_EQ(sysRandomGenerator(1), nullptr);

    // Made before, seeded apart and one of them drawn from: the same states
    // after.
    sysRandomGet();
    sysRandomSeed(sysRandomGenerator(0), 77);
    sysRandomSeed(sysRandomGenerator(1), 78);
    sysRandomNext(sysRandomGenerator(0));
    sysRandomState zero = sysRandomSeeded(77);
    sysRandomNext(&zero);
    const sysRandomState one = sysRandomSeeded(78);
    WorldRun().live();
    EXPECT_TRUE(sameState(sysRandomGenerator(0), zero));
    EXPECT_TRUE(sameState(sysRandomGenerator(1), one));
    sysRandomShutdown();
}

TEST(DemoEventWorld, GivesBackTheConditionBlockOfAnOptionRecordItFound)
{
    datmanOptionRecord* made = datmanOptionCurrent() == nullptr ? datmanOptionCurrentCreate() : nullptr;
    ASSERT_NE(datmanConditionBlock(), nullptr);
    std::uint8_t* condition = datmanConditionBlock();
    const std::vector<std::uint8_t> before(condition, condition + kDatmanConditionSize);
    std::vector<std::uint8_t> marked(kDatmanConditionSize);
    for (std::size_t i = 0; i < marked.size(); ++i)
        marked[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::copy(marked.begin(), marked.end(), condition);
    WorldRun().live();
    ASSERT_EQ(datmanConditionBlock(), condition);
    EXPECT_TRUE(std::equal(marked.begin(), marked.end(), condition));
    std::copy(before.begin(), before.end(), condition);
    if (made != nullptr)
        datmanOptionCurrentDestroy(made);
}

}  // namespace
