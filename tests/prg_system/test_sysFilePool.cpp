// The raw-pack pool: one read per file however many users hold it, the
// content built from the block on the main thread, the entry freed with its
// last user and kept while its read is busy.
#include <gtest/gtest.h>

#include <algorithm>

#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFilePool.h"
#include "test_sysFileFixture.h"

using namespace sysfiletest;
using klvtest::eventually;

namespace {

// Counts the contents alive and remembers the bytes the last one was built
// from.
int g_alive = 0;
int g_built = 0;
std::vector<std::uint8_t> g_lastBlock;

class Counted : public sysPoolContent {
public:
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
};

sysPoolContent* build(const std::uint8_t* data, std::size_t size)
{
    ++g_built;
    g_lastBlock.assign(data, data + size);
    return new Counted();
}

class sysFilePoolTest : public FileLayer {
protected:
    void SetUp() override
    {
        FileLayer::SetUp();
        g_alive = g_built = 0;
        g_lastBlock.clear();
        writeAllArchives(3);
        start();
    }
    void TearDown() override
    {
        pf::kitFsHoldReads(false);
        for (sysFileId id : {kPack, kOther, kMissing}) {
            poolSetRawBuilder(id, nullptr);
            EXPECT_TRUE(eventually([id] {
                while (poolFindRaw(id) != nullptr)
                    if (!poolReleaseByKeyRaw(id))
                        return false;
                return true;
            }));
        }
        EXPECT_TRUE(eventually([] { return poolFlush(); }));
        FileLayer::TearDown();
    }
    static constexpr sysFileId kPack = sysFileIdMake(0, 1);
    static constexpr sysFileId kOther = sysFileIdMake(0, 2);
    static constexpr sysFileId kMissing = sysFileIdMake(0, 77);
};

}  // namespace

TEST_F(sysFilePoolTest, OneReadForTwoUsersAndTheLastReleaseFreesIt)
{
    poolSetRawBuilder(kPack, &build);
    sysPoolEntry* a = poolAcquireRaw(kPack);
    sysPoolEntry* b = poolAcquireRaw(kPack);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    ASSERT_TRUE(eventually([] { return poolAllLoadedRaw(); }));
    EXPECT_EQ(a->loadState, sysPoolEntry::kBuilt);
    EXPECT_FALSE(a->failed);
    // Built once, from the unpacked entry.
    EXPECT_EQ(g_built, 1);
    EXPECT_EQ(g_lastBlock, payloadFor(0, 1));
    EXPECT_EQ(a->block, payloadFor(0, 1));
    EXPECT_EQ(g_alive, 1);

    EXPECT_TRUE(poolReleaseByKeyRaw(kPack));
    EXPECT_EQ(poolFindRaw(kPack), a);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_EQ(g_alive, 1);
    EXPECT_TRUE(poolReleaseByKeyRaw(kPack));
    EXPECT_EQ(poolFindRaw(kPack), nullptr);
    EXPECT_EQ(g_alive, 0);

    // A key that is not held releases at once and leaves the others alone.
    sysPoolEntry* other = poolAcquireRaw(kOther);
    EXPECT_TRUE(poolReleaseByKeyRaw(kPack));
    EXPECT_EQ(poolFindRaw(kOther), other);
    EXPECT_EQ(other->refCount, 1);
}

TEST_F(sysFilePoolTest, ABusyReadKeepsTheEntryUntilItLetsGo)
{
    poolSetRawBuilder(kPack, &build);
    pf::kitFsHoldReads(true);
    sysPoolEntry* e = poolAcquireRaw(kPack);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(eventually([e] { return e->request != nullptr && e->request->readState() == sysFileRequest::kReading; }));
    EXPECT_FALSE(poolAllLoadedRaw());
    EXPECT_FALSE(poolReleaseByKeyRaw(kPack));
    EXPECT_EQ(poolFindRaw(kPack), e);
    pf::kitFsHoldReads(false);
    EXPECT_TRUE(eventually([] { return poolReleaseByKeyRaw(kPack); }));
    EXPECT_EQ(poolFindRaw(kPack), nullptr);
    EXPECT_EQ(g_alive, 0);
}

TEST_F(sysFilePoolTest, AFileThatIsNotThereCompletesEmptySoNobodyWaits)
{
    poolSetRawBuilder(kMissing, &build);
    sysPoolEntry* e = poolAcquireRaw(kMissing);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(eventually([] { return poolAllLoadedRaw(); }));
    EXPECT_TRUE(e->failed);
    EXPECT_TRUE(e->block.empty());
    EXPECT_EQ(e->content, nullptr);
    EXPECT_EQ(g_built, 0);

    // Once the file can be had, the next user's acquire reads it again.
    const std::vector<std::uint8_t> block = klvtools::compressedBlockStored(bytesOf("late pack", 3));
    auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(block.size()));
    ASSERT_NE(copy, nullptr);
    std::copy(block.begin(), block.end(), copy);
    ASSERT_NE(sysFileMemoryRegistryGet(), nullptr);
    sysFileMemoryRegistryGet()->add(kMissing, copy, static_cast<std::uint32_t>(block.size()));
    EXPECT_EQ(poolAcquireRaw(kMissing), e);
    EXPECT_EQ(e->refCount, 2);
    ASSERT_TRUE(eventually([] { return poolAllLoadedRaw(); }));
    EXPECT_FALSE(e->failed);
    EXPECT_EQ(e->block, bytesOf("late pack", 3));
    EXPECT_EQ(g_built, 1);

    EXPECT_TRUE(poolReleaseByKeyRaw(kMissing));
    EXPECT_TRUE(poolReleaseByKeyRaw(kMissing));
    EXPECT_EQ(poolFindRaw(kMissing), nullptr);
    EXPECT_EQ(g_alive, 0);
}

TEST_F(sysFilePoolTest, FlushStopsAtTheFirstBusyEntryAndKeepsTheOrder)
{
    // Entries an owner took out of its pool and handed over: one still
    // reading, one done.
    pf::kitFsHoldReads(true);
    auto* busy = new sysPoolEntry();
    busy->key = kPack;
    busy->request = new sysFileRequest();
    ASSERT_TRUE(busy->request->setup(kPack));
    ASSERT_TRUE(busy->request->startRead());
    ASSERT_TRUE(eventually([busy] { return busy->request->readState() == sysFileRequest::kReading; }));
    sysPoolEntry* idle = new sysPoolEntry();
    idle->loadState = sysPoolEntry::kBuilt;
    poolDeferDelete(busy);
    poolDeferDelete(idle);
    EXPECT_FALSE(poolAllLoadedWaiting());
    EXPECT_FALSE(poolFlush());
    pf::kitFsHoldReads(false);
    EXPECT_TRUE(eventually([] { return poolFlush(); }));
    EXPECT_TRUE(poolAllLoadedWaiting());
}

// A holder that is going cannot ask again: its last reference to an entry
// still being read takes the entry out of the pool into the release list,
// which frees it once the read lets go; a shared entry only loses the
// reference.
TEST_F(sysFilePoolTest, AHolderThatGoesWhileTheReadIsBusyLeavesTheEntryToTheNextFlush)
{
    sysPoolList pool;
    pf::kitFsHoldReads(true);
    ASSERT_NE(poolAcquireIn(pool, kPack, build), nullptr);
    ASSERT_NE(poolAcquireIn(pool, kPack, build), nullptr);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_TRUE(poolReleaseByKeyIn(pool, kPack));
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.front()->refCount, 1);
    // The plain release refuses while the read is busy.
    EXPECT_FALSE(poolReleaseByKeyIn(pool, kPack));

    poolReleaseByKeyLaterIn(pool, kPack);
    EXPECT_TRUE(pool.empty());
    EXPECT_FALSE(poolAllLoadedWaiting());
    EXPECT_FALSE(poolFlush());
    pf::kitFsHoldReads(false);
    EXPECT_TRUE(eventually([] { return poolFlush(); }));
    EXPECT_TRUE(poolAllLoadedWaiting());

    // Shared: the other holder keeps it.
    ASSERT_NE(poolAcquireIn(pool, kPack, build), nullptr);
    ASSERT_NE(poolAcquireIn(pool, kPack, build), nullptr);
    poolReleaseByKeyLaterIn(pool, kPack);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.front()->refCount, 1);
    EXPECT_TRUE(eventually([&] { return poolReleaseByKeyIn(pool, kPack); }));
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(g_alive, 0);
}
