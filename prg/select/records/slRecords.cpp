/*
 * Folds a played match's counters and event records into the play records of the option data.
 * slRecordsAfterMatch sets the order: match counter, mark, the match itself when allowed, then the
 * derived values. Each of the last three stages copies the block, changes the copy and writes all
 * of it back, so the stages must not overlap, or one would undo another's change. The two Block
 * routines do the work on a block passed in, though the adding one still looks up the side records
 * itself.
 */
#include "prg/select/records/slRecords.h"

#include <cmath>
#include <cstring>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/stats/datmanStats.h"
#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/mn/slSysOption.h"

std::uint8_t slRecordsRecording = 1;

namespace {

// Statistics counters, in 16-bit units from the start of a side's block.
constexpr int kGoals = 122;
constexpr int kShootOutGoals = 106;
constexpr int kShots = 123;
constexpr int kKick8 = 125;
constexpr int kFouls = 126;
constexpr int kSpecial = 128;
constexpr int kTouch6 = 130;
constexpr int kCautions = 131;
constexpr int kSendingsOff = 132;
// The side's possession share (0-100) is the low byte of counter 133.
constexpr int kPossessionByte = 266;

// The member record's counted word: the word of the personal part that the
// match marks for each member who took part.
constexpr int kCountedWord = kDatmanPersWord;

// Reads a little-endian 16-bit counter; counter 122 of side 1 lies 244 bytes into the second
// side's block. Neither s nor c is checked, so callers pass a store they have tested.
std::uint32_t counter(const datmanStatsStore* s, int side, int c)
{
    const std::uint8_t* p = s->object + (side & 1) * kDatmanStatsTeamSize + 2 * c;
    return std::uint32_t(p[0] | (p[1] << 8));
}

std::uint8_t possession(const datmanStatsStore* s, int side)
{
    return s->object[(side & 1) * kDatmanStatsTeamSize + kPossessionByte];
}

void add(std::uint8_t* block, int offset, std::uint32_t v) { statsSetU32(block, offset, statsU32(block, offset) + v); }

// Null when the store has no lists or the index is outside 0 to 4, so callers test the result
// before looping.
const std::vector<datmanStatsRecord*>* list(const datmanStatsStore* s, int index)
{
    return s->lists != nullptr && index >= 0 && index < 5 ? &s->lists->lists[index] : nullptr;
}

// Lists 0 and 1 hold goal records, 2 and 3 link records; a record whose
// type byte says otherwise is passed over.
template <class Record>
const Record* as(const datmanStatsRecord* r, std::uint8_t type)
{
    // The cast checks nothing at run time; the type byte decides. A null record and a wrong type
    // both give null, so callers need one test.
    const auto* record = static_cast<const Record*>(r);
    return record != nullptr && record->type == type ? record : nullptr;
}

std::uint8_t* recordsBlock()
{
    std::uint8_t* option = slOptionBlock();
    return option != nullptr ? option + kSlOptPlayRecords : nullptr;
}

// The fallback stands in when there is no live option byte. Callers that pass -1 rely on the range
// checks further on to refuse it.
std::int32_t liveByte(int recordOffset, std::int32_t fallback)
{
    const std::uint8_t* b = slOptionLive(recordOffset);
    return b != nullptr ? *b : fallback;
}

}  // namespace

std::int32_t slRecordsUserSide() { return liveByte(kSlRecControllingPorts, 0) == 255 ? 1 : 0; }

std::int32_t slRecordsCountMembers(std::int32_t side)
{
    const datmanSideRecord* r = datmanSideRecordOf(side);
    if (r == nullptr)
        return 0;
    std::int32_t n = 0;
    for (const datmanPlayerEntry& e : r->players) {
        const std::uint8_t* w = e.personal + kCountedWord;
        // Joining the four bytes tests the whole word for non-zero without depending on its
        // alignment or byte order.
        if ((w[0] | w[1] | w[2] | w[3]) != 0)
            ++n;
    }
    return n;
}

void slRecordsMarkBlock(std::uint8_t* block, std::int32_t m)
{
    // A damaged mark index marks nothing: 1 << m has no meaning from 32 on.
    if (block == nullptr || m < 0 || m >= kSlRecordsMarkBits)
        return;
    // Marking the same index again changes nothing. Index 5 sets 0x20, and the unsigned 1 keeps a
    // shift by 31 valid.
    statsSetU32(block, kSlRecordsMarks, statsU32(block, kSlRecordsMarks) | (1u << m));
}

void slRecordsAddMatchBlock(std::uint8_t* block, std::int32_t a, std::int32_t x, const datmanStatsStore* s)
{
    // A damaged records index would write past the block: the match is not
    // added.
    if (block == nullptr || s == nullptr || a < 0 || a >= kSlRecordsEntries)
        return;
    x &= 1;
    const int y = x ^ 1;
    // Index 2 gives 0x18 + 72 * 2 = 168, the start of the third entry.
    const int entry = kSlRecordsEntryBase + kSlRecordsEntrySize * a;

    const datmanSideRecord* ry = datmanSideRecordOf(y);
    const int teamY = ry != nullptr ? ry->sourceTeamId : -1;
    statsRecordResult(block, a, teamY, counter(s, x, kGoals), counter(s, y, kGoals), counter(s, x, kShootOutGoals),
                      counter(s, y, kShootOutGoals));

    add(block, entry + 0x00, counter(s, x, kSendingsOff));
    add(block, entry + 0x04, counter(s, x, kCautions));
    add(block, entry + 0x08, counter(s, x, kFouls));

    // Shifts from the oldest slot down, so each value is read before it is overwritten; slot 9
    // drops out and slot 0 is freed for this match. Only one word per 32-byte slot moves. The
    // history is shared by all entries, not kept per index.
    for (int j = kSlRecordsHistoryCount - 1; j > 0; --j)
        statsSetU32(block, kSlRecordsHistory + kSlRecordsHistoryStride * j,
                    statsU32(block, kSlRecordsHistory + kSlRecordsHistoryStride * (j - 1)));
    statsSetU32(block, kSlRecordsHistory, counter(s, x, kFouls));

    add(block, entry + 0x0C, counter(s, y, kFouls));
    add(block, entry + 0x10, std::uint32_t(slRecordsCountMembers(x)));

    statsAddRatio(block, a, counter(s, x, kShots), counter(s, x, kGoals));

    add(block, entry + 0x18, counter(s, y, kShots));
    add(block, entry + 0x20, counter(s, x, kSpecial));
    add(block, entry + 0x1C, counter(s, x, kTouch6));
    add(block, entry + 0x24, counter(s, x, kKick8));

    // Own goals are counted from side Y's list, while the scorers and distances below come from
    // side X's.
    std::uint32_t ownGoals = 0;
    if (const auto* goals = list(s, y))
        for (const datmanStatsRecord* r : *goals)
            if (const auto* g = as<gameStatsGoalRecord>(r, 1); g != nullptr && g->ownGoal != 0)
                ++ownGoals;
    add(block, kSlRecordsOwnGoals, ownGoals);

    // The share is passed as a fraction: 55 becomes 0.55.
    statsAddSeriesB(block, double(possession(s, x)) / 100.0);

    std::uint32_t perMember[32] = {};
    float best = 0.0f;
    if (const auto* goals = list(s, x))
        for (const datmanStatsRecord* r : *goals) {
            const auto* g = as<gameStatsGoalRecord>(r, 1);
            if (g == nullptr)
                continue;
            // The bound keeps a scorer index of 32 or more from writing past perMember.
            if (g->ownGoal == 0 && g->scorer < 32)
                ++perMember[g->scorer];
            // Starting from 0, this passes over negative distances, and a NaN fails the
            // comparison.
            if (g->distance > best)
                best = g->distance;
        }
    // Counts members, not groups of three goals: tallies of 6, 3 and 2 give two hat-tricks.
    std::uint32_t hatTricks = 0;
    for (std::uint32_t c : perMember)
        if (c >= 3)
            ++hatTricks;
    add(block, kSlRecordsHatTricks, hatTricks);
    // Converting a float outside the 32-bit range to an integer is undefined, so an infinite or
    // too large distance becomes 0, which cannot beat the stored best. A distance of 27.9 is
    // compared as 27.
    const float truncated = std::isfinite(best) && best < 4294967295.0f ? std::trunc(best) : 0.0f;
    const std::uint32_t value = std::uint32_t(truncated);
    if (value > statsU32(block, kSlRecordsBest))
        statsSetU32(block, kSlRecordsBest, value);

    std::uint32_t agree = 0, records = 0;
    if (const auto* links = list(s, 2 + x))
        for (const datmanStatsRecord* r : *links) {
            const auto* l = as<gameStatsLinkRecord>(r, 2);
            if (l == nullptr)
                continue;
            ++records;
            // Only the low three bits are compared, so 10 and 18 agree, both being 2. A next of
            // 0xFF never agrees but still counts as a record: 6 agreeing out of 8 adds 0.75.
            if (l->next != 0xFF && (l->passer & 7) == (l->next & 7))
                ++agree;
        }
    // No paired records: the ratio is 0, not 0 / 0.
    statsAddSeriesC(block, records > 0 ? double(agree) / double(records) : 0.0);
}

void slRecordsMark()
{
    std::uint8_t* target = recordsBlock();
    if (target == nullptr)
        return;
    std::uint8_t copy[kStatsSize];
    std::memcpy(copy, target, sizeof copy);
    // Without a live stadium byte the index is -1, so no bit is set and the block is written back
    // as it was.
    slRecordsMarkBlock(copy, liveByte(kSlRecStadium, -1));
    std::memcpy(target, copy, sizeof copy);
}

void slRecordsAddMatch()
{
    std::uint8_t* target = recordsBlock();
    if (target == nullptr)
        return;
    std::uint8_t copy[kStatsSize];
    std::memcpy(copy, target, sizeof copy);
    slRecordsAddMatchBlock(copy, liveByte(kSlRecMatchSettings, -1), slRecordsUserSide(), datmanStatsStoreGet());
    std::memcpy(target, copy, sizeof copy);
}

void slRecordsFinish()
{
    std::uint8_t* target = recordsBlock();
    if (target == nullptr)
        return;
    std::uint8_t copy[kStatsSize];
    std::memcpy(copy, target, sizeof copy);
    statsStampAll(copy);
    statsCheckAchievements(copy);
    std::memcpy(target, copy, sizeof copy);
}

void slRecordsAfterMatch()
{
    // Raised directly in the option data before slRecordsMark takes its copy, so the write-back
    // keeps the new count. It goes up even when the match is not added.
    if (std::uint8_t* target = recordsBlock())
        statsSetU32(target, kSlRecordsMatchCounter, statsU32(target, kSlRecordsMatchCounter) + 1);
    slRecordsMark();
    const datmanStatsStore* s = datmanStatsStoreGet();
    if (slRecordsRecording != 0 && s != nullptr && s->flags[0] == 0)
        slRecordsAddMatch();
    // Runs even when the match was not added, since the mark and the match counter may have
    // changed.
    slRecordsFinish();
}
