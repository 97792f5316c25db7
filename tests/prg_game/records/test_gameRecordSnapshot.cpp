// The records snapshot and the team statistics snapshot: the bytes of the
// flat record and of the packed forms at hand-worked places, the round
// trips, and the rebuild after a load.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/records/gamePositionMaps.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameRecordSnapshot.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes cell(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) { return {a, b, c, d}; }
Bytes at(const Bytes& v, std::size_t off, std::size_t n = 4) { return Bytes(v.begin() + off, v.begin() + off + n); }

struct Images {
    Bytes raw = Bytes(kRecordSnapshotSize, 0xCC);
    Bytes packed = Bytes(kRecordSnapshotPacked, 0xCC);
};

Images takeRecords()
{
    Images i;
    gameRecordSnapshotSave(i.raw.data());
    gameRecordSnapshotPack(i.packed.data(), i.raw.data());
    return i;
}

TEST(RecordSnapshot, FreshSetUpPacksItsStartValues)
{
    gameRecordSetup(nullptr);
    const Images i = takeRecords();
    // Both special-mode copies start at 1.
    EXPECT_EQ(at(i.packed, 4), cell(1, 0, 0, 0));
    EXPECT_EQ(at(i.packed, 8), cell(1, 0, 0, 0));
    // The holder state's second byte starts at 255.
    EXPECT_EQ(at(i.packed, 784, 16), (Bytes{0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // No pending kick entry.
    EXPECT_EQ(at(i.packed, 19740), cell(0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(at(i.raw, 7508), cell(0xFF, 0xFF, 0xFF, 0xFF));
    // The reserved block is zero.
    EXPECT_EQ(at(i.raw, 7512, 36), Bytes(36, 0));
}

TEST(RecordSnapshot, FieldsLandAtTheirRawAndPackedPlaces)
{
    gameRecordSetup(nullptr);
    gameRecordState& st = gameRecords();
    st.registered = 0x80000001u;
    st.clock.frames = 0x01020304u;
    st.clock.last.bytes[0] = 0x2D, st.clock.last.bytes[1] = 1, st.clock.last.bytes[2] = 2;
    st.clock.next = 0x0506u;
    st.formation[1].countdown = 0x11223344;
    st.formation[1].lineUp[10] = 0x4A;
    st.formation[1].x = -2;
    st.sweepSlot = 22;
    st.play.holdCount = 0x0102;
    st.play.holdSide = 1;
    st.play.lastType = 9;
    st.kick.frame = 0x0A0B0C0D;
    st.kick.player = 4, st.kick.kind = 10, st.kick.pending = 1;
    st.kick.entry = 12;
    gameTeamSlotTablesSetMember(1, 31, 17);
    gamePositionMapsRecord& pm = gamePositionMaps();
    pm.holderFrames[1] = 7;
    pm.lineUpSlot[1][17] = 9;
    pm.sides[0].stood[0].bytes[0] = 3;
    pm.sides[0].held[0].bytes[47] = 5;
    pm.sides[0].quarter[7].floats[47] = 1.0f;
    pm.sides[1].stood[0].bytes[0] = 6;
    pm.flaggedFrames[1] = 0x0100;
    gameRatings().raw[1][17] = 2.5f;
    gameRatings().lastStop = 0x0304;

    const Images i = takeRecords();
    EXPECT_EQ(at(i.raw, 0), cell(0x01, 0, 0, 0x80));
    EXPECT_EQ(at(i.packed, 0), cell(0x80, 0, 0, 0x01));
    // Clock: frames at raw 20, the mark at 24, the next index at 28; packed
    // as the four mark bytes, the frames, then twelve byte slots.
    EXPECT_EQ(at(i.raw, 20, 12), (Bytes{4, 3, 2, 1, 0x2D, 1, 2, 0, 6, 5, 0, 0}));
    EXPECT_EQ(at(i.packed, 68, 20), (Bytes{0x2D, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(at(i.packed, 88, 8), (Bytes{6, 0, 0, 0, 5, 0, 0, 0}));
    // Member slot of side 1, player 31: table byte 63.
    EXPECT_EQ(i.raw[40 + 63], 17);
    EXPECT_EQ(at(i.packed, 136 + 63 * 4), cell(17, 0, 0, 0));
    // Formation of side 1 at raw 192: countdown, line-up, pad, x, z.
    EXPECT_EQ(at(i.raw, 192), cell(0x44, 0x33, 0x22, 0x11));
    EXPECT_EQ(i.raw[192 + 14], 0x4A);
    EXPECT_EQ(at(i.raw, 192 + 16), cell(0xFE, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(at(i.packed, 696), cell(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(at(i.packed, 740), cell(0x4A, 0, 0, 0));
    EXPECT_EQ(at(i.packed, 744), cell(0xFF, 0xFF, 0xFF, 0xFE));
    EXPECT_EQ(at(i.packed, 768), cell(22, 0, 0, 0));
    EXPECT_EQ(at(i.packed, 800, 12), (Bytes{1, 2, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0}));
    // Position maps from raw 236 and packed 820.
    EXPECT_EQ(at(i.raw, 240), cell(7, 0, 0, 0));
    EXPECT_EQ(at(i.packed, 824), cell(0, 0, 0, 7));
    EXPECT_EQ(i.raw[236 + 152 + 35], 9);
    EXPECT_EQ(at(i.packed, 972 + 35 * 4), cell(9, 0, 0, 0));
    EXPECT_EQ(i.raw[424], 3);
    EXPECT_EQ(at(i.packed, 1116), cell(3, 0, 0, 0));
    // held[0] follows stood[0]: cell 47 at raw 424 + 48 + 47.
    EXPECT_EQ(i.raw[519], 5);
    EXPECT_EQ(at(i.packed, 1116 + 192 + 188), cell(5, 0, 0, 0));
    // Quarter 7, cell 47 of side 0: after 22 byte grids and 36 nibble grids.
    EXPECT_EQ(at(i.raw, 424 + 1056 + 864 + 7 * 192 + 188), cell(0, 0, 0x80, 0x3F));
    EXPECT_EQ(at(i.packed, 1116 + 4224 + 3456 + (7 * 48 + 47) * 4), cell(0x3F, 0x80, 0, 0));
    // Side 1's grids follow side 0's 3,456 raw and 9,216 packed bytes.
    EXPECT_EQ(i.raw[424 + 3456], 6);
    EXPECT_EQ(at(i.packed, 1116 + 9216), cell(6, 0, 0, 0));
    EXPECT_EQ(at(i.packed, 19552), cell(0, 0, 1, 0));
    // Ratings, kick tracker.
    EXPECT_EQ(at(i.raw, 7344 + 140), cell(0, 0, 0x20, 0x40));
    EXPECT_EQ(at(i.packed, 19696), cell(0x40, 0x20, 0, 0));
    EXPECT_EQ(at(i.packed, 19700), cell(3, 4, 0, 0));
    EXPECT_EQ(at(i.packed, 19712), cell(0x0A, 0x0B, 0x0C, 0x0D));
    EXPECT_EQ(at(i.packed, 19724, 16), (Bytes{4, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(i.packed, 19740), cell(0, 0, 0, 12));
}

TEST(RecordSnapshot, PackedFormAndLoadRoundTrip)
{
    gameRecordSetup(nullptr);
    gameRecords().formation[0].countdown = 77;
    gameRecords().play.holdCount = 300;
    gamePositionMaps().sides[1].heldLong[17].bytes[23] = 0xA5;
    gamePositionMaps().sides[1].quarter[0].floats[0] = -3.25f;
    gameRatings().raw[0][0] = 6.5f;
    const Images i = takeRecords();

    // Unpacked into a zeroed record: the same bytes (the pads are zero in
    // both, as the save writes them).
    Bytes back(kRecordSnapshotSize, 0);
    gameRecordSnapshotUnpack(back.data(), i.packed.data());
    EXPECT_EQ(back, i.raw);

    // Loaded into fresh records, the state saves to the same bytes.
    gameRecordSetup(nullptr);
    EXPECT_NE(takeRecords().raw, i.raw);
    gameRecordSnapshotObject().load(kRecordSnapshotSize, back.data());
    EXPECT_EQ(takeRecords().raw, i.raw);
    EXPECT_EQ(gameRecords().play.holdCount, 300);
    EXPECT_EQ(gameRatings().raw[0][0], 6.5f);
}

TEST(RecordSnapshot, ARecordOfAnotherLengthIsRefused)
{
    gameRecordSetup(nullptr);
    Bytes junk(kRecordSnapshotSize, 0x5A);
    gameRecordSnapshotObject().load(kRecordSnapshotSize - 1, junk.data());
    gameRecordSnapshotObject().load(kRecordSnapshotSize + 1, junk.data());
    EXPECT_EQ(gameRecords().special, 1);
    EXPECT_EQ(gamePositionMaps().holderFrames[0], 0u);
}

// The log header at 232 (data end, then count, little-endian) must fit the
// log: 4,999 records and 25,600 bytes at most; one past either refuses the
// whole record.
TEST(RecordSnapshot, ALogHeaderBeyondTheLogIsRefused)
{
    struct Case {
        std::uint16_t dataEnd, count;
        bool taken;
    } const cases[] = {
        {25600, 4999, true},
        {25601, 10, false},
        {100, 5000, false},
        {0xFFFF, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        gameRecordSetup(nullptr);
        Bytes raw(kRecordSnapshotSize, 0);
        gameRecordSnapshotSave(raw.data());
        raw[4 + 1] = 0;  // the special-mode byte of the current frame: 1 after set-up
        raw[232] = static_cast<std::uint8_t>(c.dataEnd);
        raw[233] = static_cast<std::uint8_t>(c.dataEnd >> 8);
        raw[234] = static_cast<std::uint8_t>(c.count);
        raw[235] = static_cast<std::uint8_t>(c.count >> 8);
        gameRecordSnapshotObject().load(kRecordSnapshotSize, raw.data());
        EXPECT_EQ(gameRecords().special, c.taken ? 0 : 1) << c.dataEnd << " / " << c.count;
    }
    gameRecordSetup(nullptr);
}

TEST(TeamStatsSnapshot, BlocksPackToTheirSlots)
{
    gameRecordSetup(nullptr);
    gameTeamStatsBlock& b0 = gameTeamStats(0);
    b0.header.periodGoals[0] = 1;
    b0.header.periodGoals[2] = 2;
    b0.header.cornersFar = 0x0A0B;
    b0.header.red = 3;
    b0.players[17].rating = 1.0f;
    b0.players[17].yellow = 1;
    gameTeamStats(1).header.possession = 0x01020304;

    Bytes raw(kTeamStatsSnapshotSize, 0xCC), packed(kTeamStatsSnapshotPacked, 0xCC);
    gameTeamStatsSnapshotSave(raw.data());
    gameTeamStatsSnapshotPack(packed.data(), raw.data());
    EXPECT_EQ(at(packed, 0, 16), (Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(packed, 52), cell(0x0A, 0x0B, 0, 0));
    EXPECT_EQ(at(packed, 60), cell(3, 0, 0, 0));
    // Player 17: raw 36 + 17 × 40, packed 68 + 17 × 80.
    EXPECT_EQ(raw[716 + 28], 1);
    EXPECT_EQ(at(raw, 716 + 36), cell(0, 0, 0x80, 0x3F));
    EXPECT_EQ(at(packed, 1428 + 56), cell(1, 0, 0, 0));
    EXPECT_EQ(at(packed, 1428 + 76), cell(0x3F, 0x80, 0, 0));
    EXPECT_EQ(at(raw, 756 + 32), cell(4, 3, 2, 1));
    EXPECT_EQ(at(packed, 1508 + 64), cell(1, 2, 3, 4));

    Bytes back(kTeamStatsSnapshotSize, 0);
    gameTeamStatsSnapshotUnpack(back.data(), packed.data());
    EXPECT_EQ(back, raw);
}

TEST(TeamStatsSnapshot, AShortSourceChangesOnlyWhatItHolds)
{
    gameRecordSetup(nullptr);
    gameTeamStats(0).header.goals = 4;
    gameTeamStats(1).header.goals = 5;
    Bytes src(10, 0);  // covers the first five counts of side 0
    gameTeamStatsSnapshotObject().load(static_cast<std::uint32_t>(src.size()), src.data());
    EXPECT_EQ(gameTeamStats(0).header.goals, 0);
    EXPECT_EQ(gameTeamStats(1).header.goals, 5);
    gameTeamStats(0).header.shots = 9;
    gameTeamStatsSnapshotObject().load(static_cast<std::uint32_t>(src.size()), src.data());
    EXPECT_EQ(gameTeamStats(0).header.shots, 9);
}

TEST(RecordSnapshot, RebuildAfterALoadEqualsTheLiveState)
{
    gameRecordSetup(nullptr);
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 11; ++n)
            gameTeamSlotTablesSetMember(side, n, std::uint8_t(n));
    gameRecordFireClock(10);
    gamePlayEventRecord shot;
    shot.player = 0x02, shot.x = 11000.0f, shot.situation = 1, shot.flagA = 1;
    gamePlaySignal.fire(5, &shot);
    gameRefereeEventRecord goal;
    goal.bytes[0] = 0x02, goal.bytes[1] = 255;
    goal.setWord(1, 13400.0f);
    gameRefereeSignal.fire(6, &goal);
    gameRecordFireClock(50);
    const gameTeamStatsCounts live0 = gameTeamStats(0).header, player2 = gameTeamStats(0).players[2];
    ASSERT_EQ(live0.goals, 1);
    ASSERT_EQ(live0.shots, 1);

    Bytes records(kRecordSnapshotSize), log(gameEventLogSnapshotSize);
    gameRecordSnapshotSave(records.data());
    gameEventLogSave(log.data());
    const gameMarkIndexTable marks = gameMarkIndex();

    gameRecordSetup(nullptr);
    ASSERT_EQ(gameTeamStats(0).header.goals, 0);
    gameEventLogLoad(log.data());
    gameRecordSnapshotObject().load(kRecordSnapshotSize, records.data());
    gameRecordSnapshotObject().onRestored();
    EXPECT_EQ(gameTeamStats(0).header.goals, live0.goals);
    EXPECT_EQ(gameTeamStats(0).header.shots, live0.shots);
    EXPECT_EQ(gameTeamStats(0).header.onTarget, live0.onTarget);
    EXPECT_EQ(gameTeamStats(0).header.periodGoals[0], live0.periodGoals[0]);
    EXPECT_EQ(gameTeamStats(0).players[2].goals, player2.goals);
    EXPECT_EQ(gameTeamStats(0).players[2].shots, player2.shots);
    EXPECT_EQ(gameTeamMemberSlot(1, 10), 10);
    EXPECT_EQ(gameMarkIndex().minute[10], marks.minute[10]);
    EXPECT_EQ(gameMarkIndex().periodEnd[0], marks.periodEnd[0]);
    EXPECT_EQ(gameTeamStatsSnapshotObject().retryId, 0u);
}

// The zone statistics count the changes of possession of every three
// minutes apart, each count starting afresh at its mark. After a retry they
// are what the uninterrupted match had: side 1 won the ball from side 0 in
// both stretches, side 0's first touch of the second stretch won nothing
// (nobody had touched it in that stretch before him), and the present
// minute, between two marks, changes nothing.
TEST(RecordSnapshot, ARetryGivesBackTheZoneStatisticsOfTheUninterruptedMatch)
{
    gameRecordSetup(nullptr);
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 11; ++n)
            gameTeamSlotTablesSetMember(side, n, std::uint8_t(n));
    auto touch = [](std::uint8_t kind, std::uint8_t player, float x, float z) {
        std::uint8_t r[16] = {};
        r[0] = kind;
        r[1] = player;
        const std::uint16_t c = gamePitchCell(x, z);
        r[2] = std::uint8_t(c & 0xFF);
        r[3] = std::uint8_t(c >> 8);
        gameEventLogAppend(r);
    };
    // Player bytes: the side in bit 5, the number below it.
    touch(2, 0x02, -3000.0f, 500.0f);
    touch(16, 0x23, -2500.0f, 400.0f);
    gameRecordFireClock(3);
    touch(16, 0x02, 1000.0f, -2000.0f);
    touch(16, 0x23, 1200.0f, -2100.0f);
    gameRecordFireClock(6);
    touch(2, 0x02, 4000.0f, 0.0f);
    gameRecordFireClock(7);
    const gameZoneStatsRecord live = gameZoneStats();
    int wins[2] = {};
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < 48; ++c)
            wins[side] += live.wins[side][c];
    ASSERT_EQ(wins[0], 0);
    ASSERT_EQ(wins[1], 2);

    Bytes records(kRecordSnapshotSize), log(gameEventLogSnapshotSize);
    gameRecordSnapshotSave(records.data());
    gameEventLogSave(log.data());
    gameRecordSetup(nullptr);
    gameEventLogLoad(log.data());
    gameRecordSnapshotObject().load(kRecordSnapshotSize, records.data());
    gameRecordSnapshotObject().onRestored();
    const gameZoneStatsRecord& back = gameZoneStats();
    EXPECT_EQ(back.next, live.next);
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < 48; ++c) {
            EXPECT_EQ(back.wins[side][c], live.wins[side][c]) << "side " << side << " cell " << c;
            EXPECT_EQ(back.travel[side][c], live.travel[side][c]) << "side " << side << " cell " << c;
        }
}

}  // namespace
