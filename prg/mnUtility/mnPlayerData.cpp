/*
 * Turns a packed player record into an mnPlayerData with one field per value. mnPlayerDataCreate
 * finds the record and copies the name, then mnPlayerDataUnpack picks the bit fields out of the
 * block that starts at kBlock.
 */
#include "prg/mnUtility/mnPlayerData.h"

#include <cstring>
#include <new>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/player/datmanPlayer.h"

namespace {

constexpr int kBlock = 72;  // the ability block's first byte in the record

// `n` is a byte offset into the block, not a word index.
std::uint32_t word(const std::uint8_t* block, int n)
{
    return std::uint32_t(block[n]) | (std::uint32_t(block[n + 1]) << 8) | (std::uint32_t(block[n + 2]) << 16) |
           (std::uint32_t(block[n + 3]) << 24);
}

// `count` must stay below 32, since shifting by the full width is undefined.
std::uint32_t bits(std::uint32_t w, int first, int count) { return (w >> first) & ((1u << count) - 1u); }
std::uint8_t bit(std::uint32_t w, int n) { return std::uint8_t((w >> n) & 1u); }

}  // namespace

// Bit 0 of the block swaps classes 1 and 2: a stored 0 gives 1 with the bit clear and 2 with it
// set. A null block or a stored 3 gives 0.
std::int32_t mnPlayerDataClassOf(const std::uint8_t* block)
{
    if (block == nullptr)
        return 0;
    const std::uint32_t k = bits(word(block, 28), 14, 2);
    const bool set = bit(word(block, 0), 0) != 0;
    switch (k) {
    case 0: return set ? 2 : 1;
    case 1: return set ? 1 : 2;
    case 2: return 3;
    default: return 0;
    }
}

void mnPlayerDataUnpack(const std::uint8_t* record, mnPlayerData* d)
{
    if (record == nullptr || d == nullptr)
        return;
    const std::uint8_t* b = record + kBlock;
    const std::uint32_t w0 = word(b, 0), w4 = word(b, 4), w8 = word(b, 8), w12 = word(b, 12), w28 = word(b, 28);
    d->code1 = std::int32_t(bits(w0, 12, 4));
    // Nine bits over two bytes: 0x34 and 0x01 give 0x134, or 308.
    d->code2 = std::uint16_t((b[92] | (b[93] << 8)) & 0x1FF);
    static constexpr int kAbilityBytes[mnPlayerData::kAbilities] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                                    15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 23};
    // The low seven bits are the ability; the top bit of the same byte is a separate flag, read
    // below as a skill or position.
    for (int i = 0; i < mnPlayerData::kAbilities; ++i)
        d->abilities[i] = b[kAbilityBytes[i]] & 0x7F;
    // Stored 0-7, kept as 1-8.
    d->grades[0] = std::int32_t(bits(w28, 8, 3)) + 1;
    d->grades[1] = std::int32_t(bits(w28, 11, 3)) + 1;
    d->grades[2] = std::int32_t(bits(w28, 3, 3)) + 1;
    static constexpr std::int32_t kClassMap[4] = {0, 1, 2, 1};
    d->playerClass = kClassMap[bits(w28, 6, 2)];
    // The order of reads fixes each skill's index: 12 from these three words, then 11 more, 23 in
    // all.
    int s = 0;
    for (int w : {16, 20, 24})
        for (int n : {7, 15, 23, 31})
            d->skills[s++] = bit(word(b, w), n);
    d->skills[s++] = bit(w12, 31);
    d->skills[s++] = bit(w12, 23);
    d->skills[s++] = bit(b[30], 0);
    for (int n = 17; n <= 23; ++n)
        d->skills[s++] = bit(w28, n);
    d->skills[s++] = bit(b[32], 7);
    // Walks the top bits of bytes 13 down to 2, so position p comes from byte 13 - p; hence w8
    // before w4.
    int p = 0;
    d->positions[p++] = bit(w12, 15);
    d->positions[p++] = bit(w12, 7);
    for (std::uint32_t w : {w8, w4})
        for (int n : {31, 23, 15, 7})
            d->positions[p++] = bit(w, n);
    d->positions[p++] = bit(w0, 31);
    d->positions[p++] = bit(w0, 23);
    d->kind = mnPlayerDataClassOf(b);
    d->stature = (record[108] & 0x3F) + 148;
    // Byte 164 of the record is byte 92 of the block, so these five bits follow directly on
    // code2's nine. The result is 15-46.
    d->value = std::int32_t(bits(word(record, 164), 9, 5)) + 15;
    d->flag = bit(w0, 0);
}

// The caller owns the result. Null means only that memory ran out; playerId is set even when no
// record is found.
mnPlayerData* mnPlayerDataCreate(std::int32_t playerId)
{
    auto* d = new (std::nothrow) mnPlayerData();
    if (d == nullptr)
        return nullptr;
    d->playerId = playerId;
    // Without the database, or when it answers another player's record for
    // an id it does not hold, the fields keep their zero values.
    if (datmanCoreGet() == nullptr)
        return d;
    const std::uint8_t* record = datmanPlayerRecord(std::uint32_t(playerId));
    if (record == nullptr || datmanPlayerRecordId(record) != std::uint32_t(playerId))
        return d;
    // The name field need not end inside its 46 bytes: a copy that does.
    std::memcpy(d->nameText, record + 4, 46);
    d->nameText[46] = 0;
    d->name = d->nameText;
    mnPlayerDataUnpack(record, d);
    return d;
}
