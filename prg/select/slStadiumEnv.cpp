/*
 * Turns the stadium position and four condition entries into the match environment record, and
 * moves the conditions to and from the saved option bytes. Init fills slStadiumLastApplied from
 * the saved bytes and normalises it; Apply merges later choices into the same array and normalises
 * only when one differs. Normalising draws the random entries, marks them with bit 7 and hands the
 * plain values to Resolve, which writes the record.
 */
#include "prg/select/slStadiumEnv.h"

#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/utility/sysRandom.h"

// Position 0 is id 8, and slot 8 of kSlStadiumPositionOf is 0: the two tables are inverses for
// positions 0 to 14 and must change together.
const std::uint8_t kSlStadiumOrder[16] = {8, 13, 14, 15, 6, 5, 7, 12, 10, 3, 2, 11, 9, 1, 4, 0};
const std::uint8_t kSlStadiumPositionOf[16] = {99, 13, 10, 9, 14, 5, 4, 6, 0, 12, 8, 11, 7, 1, 2, 3};
const char* const kSlStadiumPictures[16] = {"sta_x01", "sta_x01", "sta_x02", "sta_x04", "sta_x06", "sta_x08",
                                            "sta_x09", "sta_x10", "sta_x11", "sta_x13", "sta_x15", "sta_x19",
                                            "sta_x30", "sta_x31", "sta_x32", "sta_x33"};
const std::int32_t kSlConditionCount[4] = {4, 3, 3, 6};
// Conditions 1 and 2 swap places in the option block (bytes 3 and 2); Load and Store spell out the
// same offsets.
const std::uint8_t kSlConditionOptionByte[4] = {1, 3, 2, 4};

std::uint8_t slStadiumLastApplied[5] = {0, 0, 0, 0, 0};

namespace {

// These two tables are inverses: entry 0 is byte 4, entries 1 to 4 are bytes 0 to 3, and the
// random entry is 5 in both.
constexpr std::uint8_t kSkyToByte[6] = {4, 0, 1, 2, 3, 5};
constexpr std::uint8_t kByteToSky[6] = {1, 2, 3, 4, 0, 5};
// Saved defaults of the four condition bytes (condition 3 as its byte).
constexpr std::uint8_t kConditionDefault[4] = {0, 0, 0, kSlSkyStadiumOwn};
// The quality feature bit that lets the sky be chosen.
constexpr std::uint32_t kSkyFeature = 1u << 23;

// Each case draws below the last entry of its condition, so a draw can't give the random entry
// again.
std::uint8_t drawCondition(std::int32_t c)
{
    switch (c) {
    case 0:
        return std::uint8_t(sysRandomNext() % 3);
    case 1:
        return std::uint8_t(sysRandomNext() % 2);
    case 2:
        // Rain in 35 of 100.
        return sysRandomNext() % 100 > 64 ? 1 : 0;
    default:
        return std::uint8_t(sysRandomNext() % 5);
    }
}

std::uint8_t boundedEntry(std::int32_t c, std::int32_t value)
{
    return value >= 0 && value < kSlConditionCount[c] ? std::uint8_t(value) : 0;
}

}  // namespace

std::uint8_t slSkyEntryToByte(std::int32_t entry) { return entry >= 0 && entry < 6 ? kSkyToByte[entry] : 4; }

std::uint8_t slSkyByteToEntry(std::int32_t byte) { return byte >= 0 && byte < 6 ? kByteToSky[byte] : 0; }

bool slStadiumOptionCheck(std::uint8_t* block)
{
    if (block == nullptr)
        return false;
    bool repaired = false;
    for (int c = 0; c < 4; ++c) {
        std::uint8_t& b = block[kSlConditionOptionByte[c]];
        // The sky byte has six values (0..5), the others their entry counts.
        const int limit = c == 3 ? 6 : kSlConditionCount[c];
        if (b >= limit) {
            b = kConditionDefault[c];
            repaired = true;
        }
    }
    return repaired;
}

void slStadiumEnvResolve(std::int32_t position, const std::uint8_t conditions[4])
{
    std::uint8_t* r = slOptionMatchSettings();
    if (r == nullptr)
        return;
    // The random position, 115, lies outside 0 to 14, so it is tested before the range check would
    // turn it into 0.
    if (position == kSlStadiumRandomPosition)
        position = std::int32_t(sysRandomNext() % kSlStadiumPositions);
    if (position < 0 || position >= kSlStadiumPositions)
        position = 0;
    std::uint8_t c[4];
    for (int i = 0; i < 4; ++i) {
        // The random entry is the last valid one, so it passes the bound and is still recognised
        // on the next line.
        c[i] = boundedEntry(i, conditions[i]);
        if (c[i] == slConditionRandom(i))
            c[i] = drawCondition(i);
    }
    r[kSlEnvRecordWord0 + 0] = kSlStadiumOrder[position];
    // The record holds condition 2 before condition 1, unlike the array.
    r[kSlEnvRecordWord0 + 1] = c[0];
    r[kSlEnvRecordWord0 + 2] = c[2];
    r[kSlEnvRecordWord0 + 3] = c[1];
    r[kSlEnvRecordWord1] = slSkyEntryToByte(c[3]);
    r[kSlEnvRecordWord2 + 0] = 0xFF;
    r[kSlEnvRecordWord2 + 1] = 0xFF;
}

void slStadiumEnvNormalize(std::uint8_t values[5])
{
    std::uint8_t v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = std::uint8_t(values[i] & 0x7F);
    if (v[0] == kSlStadiumRandomPosition) {
        v[0] = std::uint8_t(sysRandomNext() % kSlStadiumPositions);
        values[0] = std::uint8_t(v[0] | kSlRandomMark);
    } else {
        if (v[0] >= kSlStadiumPositions)
            v[0] = 0;
        values[0] = v[0];
    }
    for (int c = 0; c < 4; ++c) {
        std::uint8_t& x = v[c + 1];
        x = boundedEntry(c, x);
        if (x == slConditionRandom(c)) {
            x = drawCondition(c);
            // If condition 0 holds entry 3 and the draw gives 1, the array keeps 0x81 while v
            // holds 1.
            values[c + 1] = std::uint8_t(x | kSlRandomMark);
        } else {
            values[c + 1] = x;
        }
    }
    // Everything in v is drawn and in range by now, so Resolve draws nothing more and the record
    // agrees with the array.
    slStadiumEnvResolve(v[0], v + 1);
}

bool slStadiumEnvApply(std::int32_t position, const std::uint8_t conditions[4])
{
    const std::uint8_t now[5] = {std::uint8_t(position), conditions[0], conditions[1], conditions[2], conditions[3]};
    const std::uint8_t random[5] = {kSlStadiumRandomPosition, slConditionRandom(0), slConditionRandom(1),
                                    slConditionRandom(2), slConditionRandom(3)};
    bool changed = false;
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t last = slStadiumLastApplied[i];
        // The mark is ignored here: choosing entry 1 over a stored 0x81 is no change.
        if (now[i] == (last & 0x7F))
            continue;
        // A random choice over a value that was drawn at random keeps it.
        if (now[i] == random[i] && (last & kSlRandomMark) != 0)
            continue;
        slStadiumLastApplied[i] = now[i];
        changed = true;
    }
    // Without a change nothing is drawn again and the record isn't written.
    if (changed)
        slStadiumEnvNormalize(slStadiumLastApplied);
    return changed;
}

void slStadiumEnvLoad(std::uint8_t conditions[4])
{
    std::uint8_t* b = slOptionBlock();
    if (b == nullptr) {
        conditions[0] = conditions[1] = conditions[2] = 0;
        conditions[3] = slSkyByteToEntry(kSlSkyStadiumOwn);
        return;
    }
    // The check repairs the option block itself, so the bytes read below are in range.
    slStadiumOptionCheck(b);
    conditions[1] = b[3];
    conditions[2] = b[2];
    conditions[0] = b[1];
    conditions[3] = slSkyByteToEntry(b[4]);
}

// Random entries are saved as entries, not as drawn values, so a saved random choice stays random.
void slStadiumEnvStore(const std::uint8_t conditions[4])
{
    std::uint8_t* b = slOptionBlock();
    if (b == nullptr)
        return;
    b[1] = boundedEntry(0, conditions[0]);
    b[2] = boundedEntry(2, conditions[2]);
    b[3] = boundedEntry(1, conditions[1]);
    b[4] = slSkyEntryToByte(boundedEntry(3, conditions[3]));
}

void slStadiumEnvInit()
{
    std::uint8_t c[4];
    slStadiumEnvLoad(c);
    slStadiumLastApplied[0] = 0;
    for (int i = 0; i < 4; ++i)
        slStadiumLastApplied[i + 1] = c[i];
    slStadiumEnvNormalize(slStadiumLastApplied);
}

std::uint8_t slStadiumDefaultSky(std::int32_t stadiumId)
{
    // The table's fourth byte is the stadium's own sky.
    const datmanStadiumRow* row = datmanStadiumAt(stadiumId);
    if (row == nullptr || row->bytes[3] > 4)
        return 3;
    return row->bytes[3];
}

bool slStadiumSkySelectable() { return (sysEnvQuality().featureTest & kSkyFeature) != 0; }

std::uint32_t slStadiumSkyAnim(std::int32_t entry, std::uint8_t ownDefault)
{
    // With an own sky of 2, entry 0 becomes byte 4, then 2, and gives animation 12; entry 5 gives
    // 14.
    std::uint8_t b = slSkyEntryToByte(entry);
    if (b == kSlSkyStadiumOwn)
        b = ownDefault > 4 ? 4 : ownDefault;
    return b >= 5 ? 14 : 10u + b;
}
