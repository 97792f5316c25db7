// The animation manager over real file requests: loading, failing,
// duplicate ids, releases, and the timing, turn and contact queries on
// motions with known values.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/anm/anmHelpers.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "test_anmFixture.h"

using anmtest::Archives;
using anmtest::archiveOf;
using anmtest::motion;
using klvtools::MotionBlock;
using klvtools::MotionBytes;

// Two archives carry id 447 with 30 and 20 stored frames. The frame count at 60 Hz is twice the
// stored one, so 60 or 40 tells which archive the table entry comes from.
TEST_F(Archives, LoadsIntoTheTableAndReleasesOnlyItsOwnEntries)
{
    MotionBlock a = motion(447, 30), b = motion(447, 20), c = motion(12, 10);
    c.id = 12;
    MotionBlock far = motion(3419, 10);
    // The keys are file indices inside cv_0, not slots: load(0, 5) below puts file 5 into slot 0.
    write({{5, archiveOf({a, c, far})}, {4, archiveOf({b})}});
    anmManager* m = anmManager::instance();
    ASSERT_TRUE(load(0, 5));
    // The count is that of the archive's own entries, so it includes 3419 although the table has
    // no place for that id.
    EXPECT_EQ(m->archive(0)->count(), 3u);
    EXPECT_EQ(m->frames(447), 60);
    EXPECT_EQ(m->frames(12), 20);
    EXPECT_EQ(m->motion(3419), nullptr);  // past the table: ignored
    EXPECT_EQ(m->archiveFileId(0), sysFileIdMotionSlot0);

    ASSERT_TRUE(load(1, 4));
    EXPECT_EQ(m->frames(447), 40);  // the later archive owns the id
    // Releasing the first archive leaves the entry its successor owns.
    EXPECT_TRUE(m->releaseArchive(0));
    EXPECT_EQ(m->frames(447), 40);
    // Id 12 came from the first archive alone, so its entry is cleared together with that archive,
    // while 447 survives because its entry no longer points there.
    EXPECT_EQ(m->motion(12), nullptr);
    EXPECT_TRUE(m->releaseArchive(1));
    EXPECT_EQ(m->motion(447), nullptr);
    EXPECT_TRUE(m->releaseArchive(1));  // twice: nothing to do
}

// A failed archive must still count as loaded, otherwise everything that waits for the slot would
// wait forever. The failure shows only in the flag and in the count of 0.
TEST_F(Archives, MissingAndDamagedArchivesCountAsLoadedAndFailed)
{
    MotionBytes damaged = archiveOf({motion(3, 10)});
    damaged[4] = 0xF0;  // the entry table lies beyond the file
    MotionBytes shortArchive = archiveOf({motion(4, 10)});
    shortArchive[0] = 200;  // more entries than the file holds
    write({{5, damaged}, {4, shortArchive}, {2, MotionBytes{1, 2, 3}}});
    anmManager* m = anmManager::instance();
    // Five ways to fail: a bad entry table, too large a count, three bytes that are no archive,
    // index 1, which the writer fills with an empty entry, and index 150, past the last file
    // written.
    for (auto [slot, index] : {std::pair{0u, 5u}, {1u, 4u}, {2u, 2u}, {3u, 1u}, {4u, 150u}}) {
        ASSERT_TRUE(load(slot, index)) << index;
        EXPECT_TRUE(m->archive(slot)->failed) << index;
        EXPECT_EQ(m->archive(slot)->count(), 0u) << index;
    }
    EXPECT_EQ(m->motion(3), nullptr);
    EXPECT_TRUE(m->releaseAll());
}

TEST_F(Archives, EntriesOfForeignFormatsAndBrokenKeyFramesStayUnassigned)
{
    MotionBlock foreign = motion(30, 10);
    foreign.format = 16;
    MotionBytes broken = klvtools::motionBlock(motion(31, 10));
    // Bytes 52 and 53 of a motion, low byte first, give the place of its key frame block counted
    // from the start of the motion; the next line damages a byte inside that block.
    const std::uint16_t keys = std::uint16_t(broken[52] | broken[53] << 8);
    broken[keys + 19] = 0x7F;  // the root's list: a block beyond the archive
    // The sound motion comes last on purpose: its 20 frames below show that a foreign format,
    // broken key frames and an empty entry do not stop the entries after them from being bound.
    std::vector<std::optional<MotionBytes>> entries = {klvtools::motionBlock(foreign), broken, std::nullopt,
                                                       klvtools::motionBlock(motion(32, 10))};
    write({{5, klvtools::motionArchive(entries, {"M0030", "M0031", "", "M0032"})}});
    anmManager* m = anmManager::instance();
    ASSERT_TRUE(load(0, 5));
    EXPECT_EQ(m->motion(30), nullptr);
    ASSERT_NE(m->motion(31), nullptr);  // bound, without key frames
    // The motion itself stays usable, but its frame count comes from the key frames, so without
    // them it is 0. Code that divides by the count has to expect that.
    EXPECT_EQ(m->frames(31), 0);
    EXPECT_EQ(m->frames(32), 20);
}

TEST_F(Archives, TurnAndContactQueries)
{
    MotionBlock whole = motion(100, 30);
    whole.turnKind = 1;
    // Degrees become angle units of 65536 to the full circle: 180 degrees are 32768, spread over
    // 60 frames give 546.13, cut to 546. The negative turn is cut toward zero too, to -546.
    whole.turnDegrees = 180;
    MotionBlock back = whole;
    back.id = 101;
    back.turnDegrees = -180;
    MotionBlock after = motion(102, 30);
    after.turnKind = 2;
    after.turnDegrees = 90;
    // Key frames are stored at 30 Hz, so key 10 means frame 20 of 60. Kind 2 spreads the turn over
    // the 40 frames after it, kind 3 over the frames before it.
    after.key = 10;
    MotionBlock degenerate = after;
    degenerate.id = 103;
    degenerate.key = 30;  // lead = n
    MotionBlock before = after;
    before.id = 104;
    before.turnKind = 3;
    before.key = 0;
    MotionBlock beforeKey = before;
    beforeKey.id = 109;
    beforeKey.key = 10;  // lead 20
    MotionBlock keyed = motion(105, 30);
    keyed.turnKind = 4;
    // Each range holds first, last and degrees, with the frames again at 30 Hz. The first becomes
    // 10..20 with 45 degrees, or 8192 units over 10 frames; the second is 24..24, a span of zero
    // that must give 0 instead of a division by zero.
    keyed.ranges = std::vector<std::array<std::int16_t, 3>>{{5, 10, 45}, {12, 12, 90}};
    MotionBlock lead8 = motion(106, 30);
    lead8.key = 4;
    MotionBlock lead40 = motion(107, 40);
    lead40.key = 20;
    MotionBlock curve = motion(108, 40);
    klvtools::MotionEffect e;
    // Doubled to 60 Hz the four values are 10, 20, 24 and 40: the weight rises over 10..20, stays
    // at 1 up to 24 and falls to 0 at 40. Frame 32 is halfway down, hence 0.5.
    e.v[0] = 5;
    e.v[1] = 10;
    e.v[2] = 12;
    e.v[3] = 20;
    curve.effects = std::vector<klvtools::MotionEffect>{e};
    write({{5, archiveOf({whole, back, after, degenerate, before, keyed, lead8, lead40, curve, beforeKey})}});
    anmManager* m = anmManager::instance();
    ASSERT_TRUE(load(0, 5));
    EXPECT_EQ(m->turnPerFrame(100, 0), 546);
    EXPECT_EQ(m->turnPerFrame(101, 0), -546);
    EXPECT_EQ(m->turnPerFrame(102, 19), 0);
    EXPECT_EQ(m->turnPerFrame(102, 20), 16384 / 40);
    EXPECT_EQ(m->turnPerFrame(103, 60), 0);  // n - lead = 0
    EXPECT_EQ(m->turnPerFrame(104, 0), 0);   // lead 0
    EXPECT_EQ(m->turnPerFrame(105, 15), 8192 / 10);
    EXPECT_EQ(m->turnPerFrame(105, 24), 0);  // first = last
    EXPECT_EQ(m->turnPerFrame(105, 30), 0);
    EXPECT_EQ(m->turnPerFrame(109, 20), 16384 / 20);

    // A channel's frame need not be whole: a frame just past a section's
    // bound is outside it, one just before its start has not reached it.
    struct AtCase {
        std::uint32_t id;
        float frame;
        std::int32_t expected;
    };
    // The half frames catch a conversion to whole numbers before the comparison. Cutting 20.5 to
    // 20 would give motion 109 a turn of 819 where 0 is right, and rounding 19.5 up would start
    // motion 102 half a frame early.
    const AtCase fractional[] = {
        {102, 19.5f, 0}, {102, 20.0f, 16384 / 40}, {102, 20.5f, 16384 / 40},  // after the key frame
        {109, 19.5f, 16384 / 20}, {109, 20.0f, 16384 / 20}, {109, 20.5f, 0},    // before it
        {105, 9.5f, 0}, {105, 10.0f, 8192 / 10}, {105, 20.0f, 8192 / 10},      // range 10..20
        {105, 20.5f, 0}, {105, 24.0f, 0},
        {100, 7.25f, 546},                                                      // the whole motion
    };
    for (const AtCase& c : fractional)
        EXPECT_EQ(m->turnPerFrameAt(c.id, c.frame), c.expected) << c.id << " at " << c.frame;

    // The weight is asked for by time in seconds, so frames are divided by 60. The last argument 0
    // means no override of the peak.
    auto at = [&](std::uint32_t id, float frame) { return m->contactWeight(id, frame / 60.0f, 0); };
    EXPECT_FLOAT_EQ(at(106, 3), 0.0f);
    // Motion 106 peaks at frame 8, twice its key of 4, after a rise from frame 3: (5 - 3) / 5 =
    // 0.4. The fall takes a quarter of the 52 frames that remain, 13, and so ends at frame 21.
    EXPECT_FLOAT_EQ(at(106, 5), 0.4f);
    EXPECT_FLOAT_EQ(at(106, 8), 1.0f);
    EXPECT_NEAR(at(106, 13), 1.0f - 5.0f / 13.0f, 1e-6);  // d = 52, w = 13
    EXPECT_FLOAT_EQ(at(106, 21), 0.0f);
    EXPECT_FLOAT_EQ(at(107, 30), 0.0f);
    EXPECT_FLOAT_EQ(at(107, 35), 0.5f);
    EXPECT_FLOAT_EQ(at(107, 40), 1.0f);
    EXPECT_FLOAT_EQ(at(108, 10), 0.0f);
    EXPECT_FLOAT_EQ(at(108, 15), 0.5f);
    EXPECT_FLOAT_EQ(at(108, 22), 1.0f);
    EXPECT_FLOAT_EQ(at(108, 32), 0.5f);
    // With the peak moved to 30 the rise runs from 10 to 30, so frame 22 gives 12 / 20 = 0.6 where
    // it gave 1 before.
    EXPECT_FLOAT_EQ(m->contactWeight(108, 22.0f / 60.0f, 30), 0.6f);  // override moves the peak
    EXPECT_FLOAT_EQ(m->contactWeight(999, 0.1f, 0), 0.0f);
}

TEST_F(Archives, TimingAndTravelQueries)
{
    MotionBlock ranged = motion(0, 30);  // 60 frames, range 10..30
    ranged.frameRanges = std::vector<std::array<std::int16_t, 3>>{{5, 15, 0}};
    ranged.baseSpeed = 2560;
    // The compact table has one entry per stored frame and one more, 31 for 30. A speed byte of
    // 255 counts as (255 + 1) / 256, the full base speed, and the turn of 0 keeps the path
    // straight.
    ranged.frameTable = klvtools::compactFrameTable(std::vector<std::array<std::uint8_t, 2>>(31, {0, 255}));
    MotionBlock open = motion(1, 20);
    open.frameRanges = std::vector<std::array<std::int16_t, 3>>{{0, 0, 0}};
    MotionBlock wide = motion(2, 10);
    wide.flags = anmfmt::kFlagWideFrameTable;
    wide.baseSpeed = 1000;
    // The wide table has an entry for each 60 Hz frame and one more, 21 for 20 frames.
    wide.frameTable = klvtools::wideFrameTable(std::vector<std::array<std::uint16_t, 2>>(21, {16384, 65535}));
    write({{5, archiveOf({ranged, open, wide})}});
    ASSERT_TRUE(load(0, 5));

    // Halfway through the range 10..30 is frame 20. A time far past the end stops at the motion's
    // 60 frames, not at the range's end, and with the last argument true the range is left aside.
    EXPECT_FLOAT_EQ(anmArcFrameAt(0, 0.5f, false), 20.0f);
    EXPECT_FLOAT_EQ(anmArcFrameAt(0, 0.26f, false), 15.7f);
    EXPECT_FLOAT_EQ(anmArcFrameAt(0, 3.0f, false), 60.0f);
    EXPECT_FLOAT_EQ(anmArcFrameAt(0, 0.5f, true), 30.0f);
    // The opposite direction, from a frame to its share of the range: (20 - 10) / 20 = 0.5.
    EXPECT_FLOAT_EQ(anmArcEntryNormTime(0, 10), 0.0f);
    EXPECT_FLOAT_EQ(anmArcEntryNormTime(0, 30), 1.0f);
    EXPECT_FLOAT_EQ(anmArcEntryNormTime(0, 20), 0.5f);
    EXPECT_EQ(anmArcEndFrame(1), 40);  // b = 0: the frame count
    // An id without a motion has 0 frames, yet its entry is motion 0's and not null. A null check
    // on the entry therefore does not tell whether the motion exists.
    EXPECT_EQ(anmArcEntryFrames(3000), 0);
    EXPECT_EQ(anmArcEntry(3000), anmArcEntry(0));
    EXPECT_EQ(anmArcEntryFrames(5000), 0);

    // Motion 1 has no per-frame table: motion 0's answers.
    EXPECT_EQ(anmArcFrameTable(1), anmArcFrameTable(0));
    EXPECT_FLOAT_EQ(anmArcFrameSpeed(0, 4, 2560.0f), 2560.0f);
    zqVec4 t;
    // The end frame is exclusive: 0 to 60 makes 60 steps of 2560.
    anmArcRootTravel(&t, 0, 0, 60, 0, false);
    EXPECT_NEAR(t.x, 2560.0f * 60, 1.0f);
    EXPECT_NEAR(t.z, 0.0f, 1e-2);
    anmArcRootTravel(&t, 0, 0, 60, 0x4000, false);  // a quarter turn: along -z
    EXPECT_NEAR(t.z, -2560.0f * 60, 2.0f);
    // Wide table: the turn is the entry's value, the speed (v + 1) / 65536.
    EXPECT_EQ(anmArcFrameTurn(2, 3), 16384);
    EXPECT_FLOAT_EQ(anmArcFrameSpeed(2, 3, 1000.0f), 1000.0f);
    // Mirroring takes the entry's turn of 0x4000 away from the starting heading of 0x4000. The
    // turn is not added up from frame to frame, or the 21 steps would not all lie along x.
    anmArcRootTravel(&t, 2, 0, 1000000, 0x4000, true);  // mirrored: heading 0
    EXPECT_NEAR(t.x, 1000.0f * 21, 1.0f);  // bounded by the frame count
}

TEST_F(Archives, SlotsSetsUsersAndParts)
{
    // The set names "FAC" twice, to pin down which of the two a search by name returns.
    MotionBytes parts = klvtools::motionArchive(
        {klvtools::partSet({{"FAC", klvtools::keyFrameBlock(4, {})}, {"HDL", {1, 2, 3, 4}}, {"FAC", {9, 9, 9, 9}}})});
    write({{5, archiveOf({motion(0, 10)})}, {4, archiveOf({motion(484, 10)})}, {2, archiveOf({motion(968, 10)})},
           {1, archiveOf({motion(1452, 10)})}, {223, archiveOf({motion(1934, 10)})}, {172, archiveOf({motion(2300, 10)})},
           {203, parts}, {204, parts}, {205, parts}});
    anmManager* m = anmManager::instance();
    EXPECT_FALSE(anmArcAllReady());  // no user yet
    anmArcAddUser();
    m->createArchive(0, sysFileIdMotionSlot0);
    m->createArchive(1, sysFileIdMotionSlot1);
    m->createArchive(2, sysFileIdMotionSlot2);
    m->createArchive(3, sysFileIdMotionSlot3);
    m->createPartArchive(0, sysFileIdPartSlot0);
    m->createPartArchive(1, sysFileIdPartSlot1);
    m->createPartArchive(2, sysFileIdPartSlot2);
    ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
    EXPECT_TRUE(anmArcEntryReady(7));  // an empty slot: nothing to wait for

    const anmPartArchive* p = m->partArchive(2);
    ASSERT_EQ(p->count(), 1u);
    const anmPartItem* fac = p->find(0, "FAC");
    ASSERT_NE(fac, nullptr);
    EXPECT_EQ(fac->data[0], 9);  // the last of that name
    EXPECT_EQ(p->find(0, "HDR"), nullptr);
    // Both items of the same name stay in the set: item 0 is the first "FAC", whose key frames are
    // bound, although the search returns the later one.
    EXPECT_NE(p->entry(0)->items[0].keyFrames, nullptr);

    EXPECT_EQ(anmArcMotionSetIndex(116), 52u);
    EXPECT_EQ(anmArcMotionSetIndex(5), 139u);
    EXPECT_EQ(anmArcMotionSet(52), 116u);
    // Ids inside the late range pass unchanged; 0xFFFF is the answer for those outside, here one
    // past the upper end and one below the range.
    EXPECT_EQ(anmArcLateMotionId(2230), 2230);
    EXPECT_EQ(anmArcLateMotionId(2231), 0xFFFF);
    EXPECT_EQ(anmArcLateMotionId(1933), 0xFFFF);
    EXPECT_TRUE(anmArcIsPhaseMotion(1627));

    // The request only starts the load, so the set has to be waited for before its motions can be
    // used.
    ASSERT_TRUE(anmArcRequire(4, 223));
    ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
    EXPECT_NE(m->motion(1934), nullptr);
    anmMotionArchive* held = m->archive(4);
    EXPECT_TRUE(anmArcRequire(4, 223));  // already there: nothing loads
    // The same pointer proves that the second request did not release the archive and read it
    // again, which would have invalidated motions in use.
    EXPECT_EQ(m->archive(4), held);
    ASSERT_TRUE(anmArcRequire(5, 172));
    ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(5) == 172; }));

    // Two players against one user: each wait call takes one player off, and only the call with
    // true also takes off the user.
    anmArcAddPlayer();
    anmArcAddPlayer();
    EXPECT_EQ(anmArcWaitResident(false), 1);  // only the player count drops
    EXPECT_EQ(anmArcBoundPlayers, 1);
    EXPECT_NE(m->archive(4), nullptr);
    EXPECT_EQ(anmArcWaitResident(true), 1);  // the last user: slots 4..8 go
    EXPECT_EQ(anmArcUsers, 0);
    EXPECT_EQ(m->archive(4), nullptr);
    EXPECT_EQ(m->archive(5), nullptr);
    EXPECT_EQ(m->motion(1934), nullptr);
    EXPECT_NE(m->motion(0), nullptr);  // the common sets stay
}

TEST_F(Archives, TrackedPointDataKeepsInsideWindowAndTable)
{
    MotionBlock k = motion(50, 20);
    k.trackedBone = 8;
    k.windowFirst = 2;
    // The first column numbers the rows, so the first byte of a returned key tells which row was
    // picked.
    k.windowLast = 4;
    k.tableA = std::vector<std::array<std::int16_t, 3>>{{0, -28, -90}, {1, -28, -95}, {2, -28, -100}};
    MotionBlock none = motion(51, 20);
    write({{5, archiveOf({k, none})}});
    ASSERT_TRUE(load(0, 5));
    std::uint16_t bone = 0;
    std::int32_t left = 0;
    const std::uint8_t* p = anmPointData(50, 3, &bone, &left);
    EXPECT_EQ(bone, 8);
    EXPECT_EQ(p[0], 1);  // frame 3 is key 1 of the window starting at 2
    // Counts the keys up to the window's end with the returned one included: keys 1 and 2. The
    // window's frames are compared as stored, without the doubling that key frames and ranges get.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(anmPointData(50, 100, &bone)[0], 2);  // clamped
    EXPECT_EQ(anmPointData(50, -5, &bone)[0], 0);
    // A motion without tracked points yields a pointer to zeros, not null, so callers may read the
    // three values unchecked.
    const std::uint8_t* empty = anmPointData(51, 0, &bone);
    EXPECT_EQ(empty[0] | empty[2] | empty[4], 0);

    EXPECT_EQ(partOfValue(0), 0u);
    EXPECT_EQ(partOfValue(9), 1u);
    EXPECT_EQ(partOfValue(28), 2u);
    EXPECT_EQ(partOfValue(29), 3u);
    std::uint8_t table[33];
    for (int i = 0; i < 33; ++i)
        table[i] = std::uint8_t(i * 2);
    // Count 10 is answered from the table, entry 10 being 20. Counts 40 and 41 lie past its 33
    // entries and are divided instead: 40 / 1 = 40, and 41 / 2 = 20.5 becomes 21.
    EXPECT_EQ(frameCountScaled(table, 10, 2), 20u);
    EXPECT_EQ(frameCountScaled(table, 40, 1), 40u);
    EXPECT_EQ(frameCountScaled(table, 41, 2), 21u);
}

TEST_F(Archives, CancelPendingEndsLoadsThatCannotFinish)
{
    write({{5, archiveOf({motion(0, 10)})}});
    anmManager* m = anmManager::instance();
    // This load has to come before the shutdown, since it needs the file layer.
    ASSERT_TRUE(load(0, 5));
    // The file layer refuses new requests once it is shut down: the slot
    // counts as loaded and failed at once.
    sysFileShutdown(sysFileControlPeek());
    m->createArchive(1, sysFileIdMotionSlot1);
    EXPECT_TRUE(m->isArchiveLoaded(1));
    EXPECT_TRUE(m->archive(1)->failed);
    // Cancelling also drops what had finished loading: motion 0 was bound in slot 0 and is gone
    // afterwards.
    m->cancelPending();
    EXPECT_EQ(m->motion(0), nullptr);
    EXPECT_TRUE(m->releaseAll());
}

TEST(AnmArcWithoutManager, AnswersTheNeutralValues)
{
    // This test has no fixture, so it depends on earlier tests having destroyed the manager; with
    // one alive the answers below would be different.
    ASSERT_EQ(anmManager::peek(), nullptr);
    EXPECT_EQ(anmArcEntry(0), nullptr);
    // Without a manager the count is 1, unlike the 0 that a manager gives for an id it does not
    // hold.
    EXPECT_EQ(anmArcEntryFrames(5), 1);
    EXPECT_EQ(anmArcEndFrame(5), 0);
    EXPECT_FLOAT_EQ(anmArcFrameAt(5, 0.5f, false), 0.0f);
    EXPECT_FLOAT_EQ(anmArcEntryNormTime(5, 3.0f), 1.0f);
    EXPECT_FALSE(anmArcEntryReady(0));
    EXPECT_FALSE(anmArcAllReady());
    anmArcAddUser();
    EXPECT_EQ(anmArcUsers, 0);
    // The counters are globals and no fixture resets them here, so the wait call must bring the
    // player count back to 0 for the tests that follow.
    anmArcAddPlayer();
    EXPECT_EQ(anmArcWaitResident(true), 1);
    EXPECT_EQ(anmArcBoundPlayers, 0);
    // Starts at a value other than 0 to show that the bone is written even when there is no data.
    std::uint16_t bone = 7;
    const std::uint8_t* p = anmPointData(5, 0, &bone);
    EXPECT_EQ(bone, 0);
    EXPECT_EQ(p[0] | p[2] | p[4], 0);
}

TEST(AnmHelpers, BufferFromArchiveTakesOnlyTheExactSize)
{
    std::vector<std::uint8_t> plain(anmArchiveBufferSize, 0);
    // A single marked byte shows that the contents arrive, not just the right size.
    plain[12345] = 7;
    std::vector<std::uint8_t> packed = klvtools::zlibStream(plain, 1);
    std::vector<std::uint8_t> buffer;
    ASSERT_TRUE(bufferFromArchive(&packed, &buffer));
    EXPECT_TRUE(packed.empty());
    ASSERT_EQ(buffer.size(), anmArchiveBufferSize);
    EXPECT_EQ(buffer[12345], 7);

    std::vector<std::uint8_t> other(1000, 1), longer(anmArchiveBufferSize + 1, 0);
    // One stream unpacks to too little, the other to a single byte too much. The input is emptied
    // on failure as well, while the output keeps what it held.
    for (auto* p : {&other, &longer}) {
        std::vector<std::uint8_t> bad = klvtools::zlibStream(*p, 1);
        std::vector<std::uint8_t> kept = {9};
        EXPECT_FALSE(bufferFromArchive(&bad, &kept));
        EXPECT_TRUE(bad.empty());
        EXPECT_EQ(kept.size(), 1u);
    }
    std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(bufferFromArchive(&junk, &buffer));
}

TEST(AnmHelpers, SaveHeaderStamp)
{
    std::uint8_t templ[anmSaveHeaderSize], out[anmSaveHeaderSize];
    // Each template byte equals its own index, so a copied byte can be told from a stamped one, as
    // with bytes 12 and 100 below.
    for (std::uint32_t i = 0; i < anmSaveHeaderSize; ++i)
        templ[i] = std::uint8_t(i);
    settingsRecord r;
    // The record's 32-bit value goes to bytes 12..15 low byte first: 0xD4 at 12, 0xA1 at 15.
    r.set32(848, 0xA1B2C3D4u);
    stampSaveHeader(out, templ, &r);
    // The time of the stamp differs from run to run, so only the bounds of month, hour and minute
    // can be checked.
    EXPECT_GE(out[4], 1);
    EXPECT_LE(out[4], 12);
    EXPECT_LE(out[6], 23);
    EXPECT_LE(out[7], 59);
    EXPECT_EQ(out[12], 0xD4);
    EXPECT_EQ(out[15], 0xA1);
    EXPECT_EQ(out[100], 100);
    // Without a record bytes 12..15 are left as the template has them.
    stampSaveHeader(out, templ, nullptr);
    EXPECT_EQ(out[12], 12);
}
