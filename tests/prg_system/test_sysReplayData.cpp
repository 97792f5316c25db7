// The replay data manager: recording into the live rings, difference
// coding, saved highlights, packing through the compression jobs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "support/klvTestWait.h"
#include "zq/zqSync.h"

namespace {

// Positions are multiples of 1/8 well below 2^12: their differences, the
// scaling by 16 and back are all exact, so decoding gives them back bit for
// bit.
zqVec3 entryPos(int e, int t)
{
    return zqVec3{float(e * 10) + 0.125f * float(t), -28.0f + 0.5f * float(t % 7),
                  float(-e) - 0.25f * float(t)};
}

zqVec3 ballPos(int t) { return zqVec3{0.375f * float(t), -28.0f - float(t % 5), 1000.0f - 0.5f * float(t)}; }

zqMatrix identity()
{
    zqMatrix m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

using Recorded = std::function<bool(int e, int t)>;
bool always(int, int) { return true; }

// One frame as the recorder writes it.
void record(datmanReplayRing* ring, int t, const Recorded& recorded = always)
{
    std::uint8_t block[kDatmanReplayStateBlockSize];
    std::memset(block, t & 0xFF, sizeof block);
    for (int e = 0; e < int(kDatmanReplayEntries); ++e)
        datmanReplayWriteEntry(ring, std::uint32_t(e), entryPos(e, t), block, recorded(e, t),
                               std::uint16_t(t), std::uint8_t(e));
    datmanReplayWriteFrame(ring, ballPos(t), zqVec4{1, 2, 3, 4}, identity(), std::uint8_t(t % 9),
                           std::uint8_t(1 + t % 22), 2);
    datmanReplaySetFrameInfo(ring, std::uint16_t(t), std::uint16_t(t * 2), 7, 8, 9);
    ring->newest = ring->next;
    ring->next = datmanReplayPosForward(ring->next);
}

void recordFrames(datmanReplayRing* ring, int from, int to, const Recorded& recorded = always)
{
    for (int t = from; t < to; ++t)
        record(ring, t, recorded);
}

bool same(const zqVec3& a, const zqVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Frame i of a decoded ring holds recording time t.
void expectFrame(datmanReplayRing* ring, std::uint32_t index, int t,
                 const Recorded& recorded = always)
{
    const std::uint8_t* frame = datmanReplayFrame(ring, index);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(same(datmanReplayBallPosition(frame), ballPos(t))) << "frame " << index << " t " << t;
    for (int e = 0; e < int(kDatmanReplayEntries); ++e) {
        zqVec3 p = datmanReplayEntryPosition(frame, std::uint32_t(e));
        if (recorded(e, t))
            EXPECT_TRUE(same(p, entryPos(e, t))) << "entry " << e << " t " << t << " x " << p.x;
        else
            EXPECT_EQ(p.x, kDatmanReplayMarker) << "entry " << e << " t " << t;
    }
    EXPECT_EQ(datmanReplayLe16(frame + kDatmanReplayFrameInfoFirst16), std::uint16_t(t));
}

// Holds the compression worker busy until opened (or two seconds passed),
// so that jobs queued behind it stay busy.
class WorkerGate {
public:
    WorkerGate() : source_(512 * 1024, 3), output_(sysCompressBound(source_.size()))
    {
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        record_.source = source_.data();
        record_.destination = output_.data();
        record_.sourceSize = source_.size();
        record_.capacity = output_.size();
        sysCompressLater(&record_, 4096, 4096, &WorkerGate::hold, this);
    }
    ~WorkerGate()
    {
        open();
        sysCompressRelease(&record_);
    }
    void open() { closed_.store(false); }

private:
    static void hold(void* argument)
    {
        auto* gate = static_cast<WorkerGate*>(argument);
        while (gate->closed_.load() && std::chrono::steady_clock::now() < gate->deadline_)
            zqSleep(1);
    }
    std::vector<std::uint8_t> source_, output_;
    sysCompressRecord record_;
    std::atomic<bool> closed_{true};
    std::chrono::steady_clock::time_point deadline_;
};

class ReplayData : public ::testing::Test {
protected:
    void SetUp() override
    {
        sysEnvQuality() = sysQualityWords{};
        manager = datmanReplayAcquire();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        while (datmanReplayManager())
            datmanReplayRelease();
        sysEnvQuality() = sysQualityWords{};
        if (sysCompressManager* m = sysCompressManagerPeek()) {
            EXPECT_EQ(m->count(), 0u);
        }
    }
    datmanReplayRing* ring(int i) { return &manager->rings[i]; }

    datmanReplayDataManager* manager = nullptr;
};

}  // namespace

TEST(datmanReplayPosition, WordsWrapBothWays)
{
    std::uint32_t w = datmanReplayPos(-1, 600);
    EXPECT_EQ(datmanReplayPosIndex(w), 599u);
    EXPECT_EQ(datmanReplayPosSize(w), 600u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplayPos(605, 600)), 5u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplayPos(-1205, 600)), 595u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplayPosForward(w)), 0u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplayPosBack(datmanReplayPos(0, 600))), 599u);
    EXPECT_EQ(datmanReplayPos(3, 0), 0u);  // a ring of no frames has no positions
    EXPECT_EQ(datmanReplayPosForward(0), 0u);
}

TEST_F(ReplayData, ManagerStartsWithTheLiveRingsAndIsShared)
{
    EXPECT_EQ(manager->useCount, 1);
    EXPECT_EQ(manager->currentRing, ring(0));
    EXPECT_EQ(datmanReplayPosSize(ring(0)->next), 600u);
    EXPECT_EQ(datmanReplayPosSize(ring(1)->next), 120u);
    EXPECT_EQ(ring(0)->frames, manager->record + kDatmanReplayHeaderSize);
    EXPECT_EQ(ring(0)->owned, 0);
    EXPECT_FALSE(datmanReplayIsValid(ring(0)));
    EXPECT_EQ(datmanReplayFindFreeRing(manager), 2u);
    const std::uint8_t* frame = datmanReplayFrame(ring(0), 599);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(datmanReplayFrameEmpty(frame));
    EXPECT_EQ(datmanReplayEntryPosition(frame, 24).x, kDatmanReplayMarker);
    EXPECT_EQ(datmanReplayFrame(ring(0), 600), nullptr);

    EXPECT_EQ(datmanReplayAcquire(), manager);
    EXPECT_EQ(manager->useCount, 2);
    datmanReplayRelease();
    EXPECT_EQ(datmanReplayManager(), manager);
    datmanReplayRelease();
    EXPECT_EQ(datmanReplayManager(), nullptr);

    // The lowest quality halves the live rings.
    sysEnvQuality().level = 0;
    manager = datmanReplayAcquire();
    EXPECT_EQ(datmanReplayPosSize(ring(0)->next), 300u);
    EXPECT_EQ(datmanReplayPosSize(ring(1)->next), 60u);
}

TEST_F(ReplayData, RecordedFramesCountSeekAndDecodeToWhatWasWritten)
{
    recordFrames(ring(0), 0, 100);
    EXPECT_EQ(datmanReplayPosIndex(ring(0)->next), 100u);
    EXPECT_EQ(datmanReplayCountFrames(ring(0)), 100u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplaySeekForward(ring(0), 100)), 0u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplaySeekBack(300)), 99u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplaySeekBack(50)), 50u);
    EXPECT_TRUE(datmanReplayRingHasFrames(ring(0)));

    // Older frames hold differences; the newest is absolute.
    const std::uint8_t* newest = datmanReplayFrame(ring(0), 99);
    EXPECT_TRUE(same(datmanReplayEntryPosition(newest, 4), entryPos(4, 99)));
    EXPECT_TRUE(same(datmanReplayBallPosition(newest), ballPos(99)));
    const std::uint8_t* older = datmanReplayFrame(ring(0), 98);
    EXPECT_EQ(datmanReplayBallPosition(older).x, (ballPos(98).x - ballPos(99).x) * 16.0f);
    // The frame's own fields.
    EXPECT_EQ(newest[kDatmanReplayFrameState], 99 % 9);
    EXPECT_EQ(newest[kDatmanReplayFrameHolder], 1 + 99 % 22);
    EXPECT_EQ(newest[kDatmanReplayFrameFlag], 2);
    EXPECT_EQ(datmanReplayLeFloat(newest + kDatmanReplayFrameQuaternion + 12), 1.0f);
    EXPECT_EQ(newest[kDatmanReplayFrameInfoByte1 + 2], 9);
    EXPECT_EQ(newest[kDatmanReplayEntrySize * 7 + kDatmanReplayEntryByteValue], 7);
    EXPECT_EQ(newest[kDatmanReplayEntrySize * 7 + kDatmanReplayEntryStateBlock + 5], 99);

    datmanReplayRingDecode(ring(0));
    for (int t = 0; t < 100; ++t)
        expectFrame(ring(0), std::uint32_t(t), t);
    // Encoding gives back the coded ring, and decoding it again the positions.
    datmanReplayRingEncode(ring(0));
    EXPECT_EQ(datmanReplayBallPosition(datmanReplayFrame(ring(0), 98)).x,
              (ballPos(98).x - ballPos(99).x) * 16.0f);
    EXPECT_TRUE(same(datmanReplayBallPosition(datmanReplayFrame(ring(0), 99)), ballPos(99)));
    datmanReplayRingDecode(ring(0));
    for (int t = 0; t < 100; ++t)
        expectFrame(ring(0), std::uint32_t(t), t);
}

TEST_F(ReplayData, FullRingCountsItsSizeAndKeepsTheNewestFrames)
{
    recordFrames(ring(0), 0, 650);
    EXPECT_EQ(datmanReplayCountFrames(ring(0)), 600u);
    EXPECT_EQ(datmanReplayPosIndex(datmanReplaySeekForward(ring(0), 50)), 50u);
    datmanReplayRingDecode(ring(0));
    for (int t = 50; t < 650; ++t)
        expectFrame(ring(0), std::uint32_t(t % 600), t);

    // An incomplete ring is left alone by both.
    ring(0)->newest = datmanReplayPos(3, 600);
    std::vector<std::uint8_t> before(ring(0)->frames, ring(0)->frames + 600 * kDatmanReplayFrameSize);
    datmanReplayRingEncode(ring(0));
    datmanReplayRingDecode(ring(0));
    EXPECT_EQ(std::memcmp(before.data(), ring(0)->frames, before.size()), 0);
}

TEST_F(ReplayData, EntriesWithoutDataNeverBreakTheCoding)
{
    // Entry 3 is missing in frames 40-42, entry 5 in frame 0 and entry 8 in
    // the newest frame; a mix of single gaps and runs.
    Recorded recorded = [](int e, int t) {
        if (e == 3)
            return t < 40 || t > 42;
        if (e == 5)
            return t != 0;
        if (e == 8)
            return t != 119;
        if (e == 24)
            return t % 2 == 0;
        return true;
    };
    recordFrames(ring(1), 0, 120, recorded);
    datmanReplayRingDecode(ring(1));
    for (int t = 0; t < 120; ++t)
        expectFrame(ring(1), std::uint32_t(t), t, recorded);
    datmanReplayRingEncode(ring(1));
    datmanReplayRingDecode(ring(1));
    for (int t = 0; t < 120; ++t)
        expectFrame(ring(1), std::uint32_t(t), t, recorded);

    // The same across the wrap of a full ring.
    Recorded late = [](int e, int t) { return !(e == 11 && (t == 130 || t == 200)); };
    datmanReplayClear(ring(1));
    recordFrames(ring(1), 100, 250, late);
    datmanReplayRingDecode(ring(1));
    for (int t = 130; t < 250; ++t)
        expectFrame(ring(1), std::uint32_t((t - 100) % 120), t, late);
}

TEST_F(ReplayData, SavedHighlightHoldsTheNewestFrames)
{
    recordFrames(ring(0), 0, 450);
    ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 5, 180, false));
    datmanReplayRing* saved = ring(5);
    EXPECT_EQ(datmanReplayPosSize(saved->next), 180u);
    EXPECT_EQ(datmanReplayPosIndex(saved->next), 0u);
    EXPECT_EQ(datmanReplayPosIndex(saved->newest), 179u);
    EXPECT_EQ(saved->owned, 1);
    EXPECT_EQ(datmanReplayCountFrames(saved), 180u);
    datmanReplayRingDecode(saved);
    for (int i = 0; i < 180; ++i)
        expectFrame(saved, std::uint32_t(i), 270 + i);
    // The live ring is untouched.
    EXPECT_EQ(datmanReplayCountFrames(ring(0)), 450u);

    // Without a limit the whole recording is copied.
    ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 2, 0xFFFF, false));
    EXPECT_EQ(datmanReplayPosSize(ring(2)->next), 450u);
    EXPECT_EQ(datmanReplayFindFreeRing(manager), 3u);
    for (int d = 3; d < 21; ++d) {
        if (d != 5) {
            ASSERT_TRUE(datmanReplaySaveRing(manager, 0, std::uint32_t(d), 10, false));
        }
    }
    EXPECT_EQ(datmanReplayFindFreeRing(manager), 21u);

    // A saved ring copied back into ring 0 (the live ring keeps its buffer).
    datmanReplayRing* back = ring(0);
    std::uint8_t* buffer = back->frames;
    ASSERT_TRUE(datmanReplayCopyRing(back, saved, datmanReplayCountFrames(saved), 600));
    EXPECT_EQ(back->frames, buffer);
    EXPECT_EQ(datmanReplayCountFrames(back), 180u);
    EXPECT_TRUE(datmanReplayFrameEmpty(datmanReplayFrame(back, 300)));  // cleared, not stale
    for (int i = 0; i < 180; ++i)
        expectFrame(back, std::uint32_t(i), 270 + i);  // saved was decoded
}

TEST_F(ReplayData, RefusedSavesAndCopies)
{
    recordFrames(ring(1), 0, 30);
    EXPECT_FALSE(datmanReplaySaveRing(manager, 1, 21, 100, false));  // no such ring
    EXPECT_FALSE(datmanReplaySaveRing(manager, 1, 1, 100, false));   // onto itself
    EXPECT_FALSE(datmanReplaySaveRing(manager, 3, 4, 100, false));   // nothing recorded
    EXPECT_FALSE(datmanReplaySaveRing(manager, 1, 6, 0, false));     // no room
    EXPECT_EQ(ring(6)->frames, nullptr);
    // Ring 0's buffer holds 600 frames: a larger copy is refused.
    EXPECT_FALSE(datmanReplayCopyRing(ring(0), ring(1), 30, 700));
    EXPECT_FALSE(datmanReplayCopyRing(ring(7), ring(3), 5, 5));  // source without frames
    EXPECT_EQ(datmanReplayCountFrames(ring(1)), 30u);
    // A copy asked for more frames than the ring holds gets each frame once,
    // and a ring bigger than its copy has empty frames after it.
    ASSERT_TRUE(datmanReplayCopyRing(ring(7), ring(1), 500, 400));
    EXPECT_EQ(datmanReplayPosSize(ring(7)->next), 400u);
    EXPECT_EQ(datmanReplayPosIndex(ring(7)->next), 120u);
    // The newest 120 slots of ring 1 end with its 30 recorded frames.
    EXPECT_EQ(datmanReplayCountFrames(ring(7)), 30u);
    EXPECT_NE(datmanReplayFrame(ring(7), 399), nullptr);
    EXPECT_TRUE(datmanReplayFrameEmpty(datmanReplayFrame(ring(7), 399)));

    // A ring of one frame never codes a frame against itself.
    std::vector<std::uint8_t> one(kDatmanReplayFrameSize * 2);
    datmanReplayRing single;
    datmanReplayRingInit(&single, one.data(), 1);
    datmanReplayClear(&single);
    record(&single, 5);
    EXPECT_TRUE(same(datmanReplayBallPosition(datmanReplayFrame(&single, 0)), ballPos(5)));
    EXPECT_EQ(datmanReplayCountFrames(&single), 1u);

    // An allocated ring covers its whole size and starts empty.
    ASSERT_TRUE(datmanReplayRingAllocate(ring(8), 10));
    EXPECT_EQ(ring(8)->frameCapacity, 600u);
    EXPECT_EQ(datmanReplayCountFrames(ring(8)), 0u);
    EXPECT_FALSE(datmanReplayIsValid(ring(8)));
}

TEST_F(ReplayData, PackedRingsUnpackToTheSameFrames)
{
    recordFrames(ring(0), 0, 300);
    ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 2, 240, true));
    datmanReplayRing* saved = ring(2);
    // Packing runs on the compression worker; poll with a bound.
    EXPECT_TRUE(klvtest::eventually([&] { return !datmanReplayPollPacking(manager); }));
    ASSERT_EQ(saved->job, nullptr);
    EXPECT_EQ(saved->frames, nullptr);
    ASSERT_NE(saved->packed, nullptr);
    EXPECT_GT(saved->packedSize, 0u);
    EXPECT_LT(saved->packedSize, 240u * kDatmanReplayFrameSize);
    EXPECT_TRUE(datmanReplayIsValid(saved));
    EXPECT_FALSE(datmanReplayRingHasFrames(saved));
    EXPECT_EQ(datmanReplayCountFrames(saved), 0u);
    EXPECT_EQ(datmanReplayFindFreeRing(manager), 3u);

    // Played: unpacked and decoded, then coded and packed again at once.
    manager->currentRingNumber = 2;
    manager->currentRing = saved;
    datmanReplayUnpack(saved);
    ASSERT_NE(saved->frames, nullptr);
    EXPECT_EQ(saved->packed, nullptr);
    datmanReplayRingDecode(saved);
    for (int i = 0; i < 240; ++i)
        expectFrame(saved, std::uint32_t(i), 60 + i);
    datmanReplayRingEncode(saved);
    datmanReplayPack(saved, false);
    EXPECT_EQ(saved->frames, nullptr);
    ASSERT_NE(saved->packed, nullptr);

    // Saving from a packed ring unpacks it first.
    ASSERT_TRUE(datmanReplaySaveRing(manager, 2, 3, 50, false));
    datmanReplayRingDecode(ring(3));
    for (int i = 0; i < 50; ++i)
        expectFrame(ring(3), std::uint32_t(i), 250 + i);

    // A damaged stream leaves the ring packed; then nothing is copied.
    ASSERT_TRUE(saved->frames != nullptr || saved->packed != nullptr);
    datmanReplayPack(saved, false);
    ASSERT_NE(saved->packed, nullptr);
    saved->packed[saved->packedSize / 2] ^= 0x5A;
    saved->packed[saved->packedSize / 2 + 1] ^= 0xA5;
    datmanReplayUnpack(saved);
    EXPECT_EQ(saved->frames, nullptr);
    EXPECT_NE(saved->packed, nullptr);
    EXPECT_FALSE(datmanReplaySaveRing(manager, 2, 4, 50, false));
    EXPECT_EQ(ring(4)->frames, nullptr);
}

TEST_F(ReplayData, ReleaseWaitsForTheCompressionJob)
{
    recordFrames(ring(0), 0, 200);
    {
        WorkerGate gate;
        ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 3, 200, true));
        datmanReplayRing* saved = ring(3);
        ASSERT_NE(saved->job, nullptr);
        EXPECT_TRUE(datmanReplayPollPacking(manager));
        // Busy: releasing only marks the ring, and copies into it are refused.
        EXPECT_FALSE(datmanReplayRingRelease(saved));
        EXPECT_EQ(saved->releasePending, 1);
        EXPECT_FALSE(datmanReplayClear(saved));
        EXPECT_FALSE(datmanReplayCopyRing(saved, ring(0), 10, 10));
        datmanReplayReleasePending(manager);
        EXPECT_EQ(saved->releasePending, 1);
        ASSERT_NE(saved->frames, nullptr);
        gate.open();
        EXPECT_TRUE(klvtest::eventually([&] {
            datmanReplayReleasePending(manager);
            return saved->releasePending == 0;
        }));
        EXPECT_EQ(saved->frames, nullptr);
        EXPECT_EQ(saved->packed, nullptr);
        EXPECT_EQ(saved->job, nullptr);
        EXPECT_EQ(saved->owned, 0);
    }

    // Decoding a ring whose packing is still queued gives up that packing
    // instead of racing with it.
    {
        WorkerGate gate;
        ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 4, 100, true));
        ASSERT_NE(ring(4)->job, nullptr);
        datmanReplayRingDecode(ring(4));
        EXPECT_EQ(ring(4)->job, nullptr);
        for (int i = 0; i < 100; ++i)
            expectFrame(ring(4), std::uint32_t(i), 100 + i);
    }

    // Destroying the manager with a job queued or running returns once
    // every job is released.
    {
        WorkerGate gate;
        ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 6, 150, true));
        datmanReplayRelease();
        EXPECT_EQ(datmanReplayManager(), nullptr);
        EXPECT_EQ(sysCompressManagerGet()->count(), 1u);  // the gate's own job
    }
    manager = datmanReplayAcquire();
    recordFrames(ring(0), 0, 600);
    ASSERT_TRUE(datmanReplaySaveRing(manager, 0, 2, 600, true));
    datmanReplayRelease();
    EXPECT_EQ(sysCompressManagerGet()->count(), 0u);
}

TEST_F(ReplayData, WholeRecordLoadsAndSaves)
{
    std::vector<std::uint8_t> image(kDatmanReplayRecordSize, 0);
    for (std::uint32_t i = 0; i < kDatmanReplayRecordFrames; ++i)
        datmanReplayResetFrame(image.data() + kDatmanReplayHeaderSize + i * kDatmanReplayFrameSize);
    for (int t = 0; t < 40; ++t)
        datmanReplaySetBallPosition(image.data() + kDatmanReplayHeaderSize +
                                        std::size_t(t) * kDatmanReplayFrameSize,
                                    ballPos(t));
    datmanReplayPut16(image.data() + 4, 340);
    image[7] = 0x80;  // a 300-frame recording
    ASSERT_TRUE(datmanReplayLoadRecord(manager, image.data(), image.size()));
    EXPECT_EQ(datmanReplayPosSize(ring(0)->next), 300u);
    EXPECT_EQ(datmanReplayPosIndex(ring(0)->next), 40u);
    EXPECT_EQ(datmanReplayPosIndex(ring(0)->newest), 39u);
    EXPECT_EQ(datmanReplayCountFrames(ring(0)), 40u);

    // Recording on, then saving: the header carries ring 0's next index.
    record(ring(0), 40);
    const std::uint8_t* saved = datmanReplaySaveRecord(manager);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(datmanReplayLe16(saved + 4), 41u);

    // A short record is refused and changes nothing.
    EXPECT_FALSE(datmanReplayLoadRecord(manager, image.data(), image.size() - 1));
    EXPECT_EQ(datmanReplayPosIndex(ring(0)->next), 41u);
}
