// The decision record in the retry snapshots: its save image and its
// portable big-endian image, where every field stands in a word of its own
// and each entry carries the payload words of its kind only.
#include <cstdint>
#include <cstring>

#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/playerAi/gameAiDecision.h"

namespace {

// Converts the decision record between three layouts: the live object, a little-endian save image
// and a wider big-endian packed image. Tables list which native bytes of an entry go into which
// image word, and the same tables drive both directions, so packing and unpacking stay in step.
// The packing methods work from one image to the other and never read the live record; the two
// free functions at the end go through a temporary save image to join the steps. An entry's kind
// selects its payload table, so it has to be readable before the payload is handled.
constexpr std::uint32_t kEntries = 21;  // the current entry, then history 0..19
constexpr std::uint32_t kEntryRaw = 56;
constexpr std::uint32_t kSaveEntries = 16;
constexpr std::uint32_t kSaveBounceFlag = kSaveEntries + kEntries * kEntryRaw;  // 1192
constexpr std::uint32_t kImageEntries = 16;
constexpr std::uint32_t kImageBounceFlag = kImageEntries + kEntries * gameAiDecision::kEntryImage;  // 7240
// The header table has 15 words of 4 bytes, which is this 60. Adding a header word means moving
// this and the entry image size too.
constexpr std::uint32_t kArea = 60;  // the payload area within an entry image

// I32 and F32 fill the whole cell. U16, U8 and Bits sit in its first bytes with zeros after them,
// so a U16 of 0x1234 is stored as 12 34 00 00.
enum class Form : std::uint8_t { I32, F32, U16, U8, Bits };

// One word of an entry's image: its form and the native byte it comes from
// (within the entry); bit fields take `width` bits from `bit` (0: to the
// top of the byte).
struct Word {
    Form form;
    std::uint8_t at;
    std::uint8_t bit = 0;
    std::uint8_t width = 1;
};

constexpr std::uint8_t kTop = 0;

// A word's position in the table is its position in the image, so reordering rows changes the
// format. Byte 6 is split into six fields: 0x2A gives 0, 1, 0, 1, 1, 0. Native bytes 7, 30 and 31
// have no row and are not carried.
const Word kHeader[] = {
    {Form::I32, 0},  {Form::U8, 4},         {Form::U8, 5},        {Form::Bits, 6, 0, 1},
    {Form::Bits, 6, 1, 1}, {Form::Bits, 6, 2, 1}, {Form::Bits, 6, 3, 2}, {Form::Bits, 6, 5, 1},
    {Form::Bits, 6, 6, kTop}, {Form::F32, 8}, {Form::F32, 12},     {Form::F32, 16},
    {Form::I32, 20}, {Form::I32, 24},       {Form::U16, 28},
};

// Payload words by kind (native offsets from the entry's start: payload 32).
const Word kPass[] = {
    {Form::U8, 32}, {Form::U8, 33}, {Form::U8, 34}, {Form::U8, 35}, {Form::U16, 36}, {Form::U16, 38},
    {Form::F32, 40}, {Form::Bits, 44, 0, 4}, {Form::Bits, 44, 4, 1}, {Form::Bits, 44, 5, 1},
    {Form::Bits, 44, 6, kTop}, {Form::I32, 48},
};
const Word kShot[] = {
    {Form::I32, 32}, {Form::U8, 36}, {Form::Bits, 37, 0, 1}, {Form::Bits, 37, 1, 1}, {Form::Bits, 37, 2, 1},
    {Form::Bits, 37, 3, 1}, {Form::Bits, 37, 4, 1}, {Form::Bits, 37, 5, kTop}, {Form::U8, 38}, {Form::U8, 39},
    {Form::U16, 40}, {Form::U16, 42}, {Form::F32, 44}, {Form::F32, 48},
};
const Word kContact[] = {{Form::U8, 32}, {Form::U8, 33}, {Form::F32, 36}, {Form::F32, 40}, {Form::F32, 44}};
const Word kKeeper[] = {
    {Form::U8, 32}, {Form::U8, 33}, {Form::I32, 36}, {Form::U16, 40},
    {Form::Bits, 42, 0, 1}, {Form::Bits, 42, 1, 1}, {Form::Bits, 42, 2, kTop},
};
const Word kShotFollow[] = {{Form::U8, 32}, {Form::I32, 36}, {Form::U16, 40}};
const Word kRegain[] = {
    {Form::U8, 32}, {Form::U8, 33}, {Form::Bits, 34, 0, 2}, {Form::Bits, 34, 2, 1},
    {Form::Bits, 34, 3, 2}, {Form::Bits, 34, 5, 1}, {Form::Bits, 34, 6, 1}, {Form::Bits, 34, 7, kTop},
};
// Byte 40 becomes eight one-bit words; the last is marked kTop, but from bit 7 only one bit is
// left.
const Word kOnBall[] = {
    {Form::U8, 32}, {Form::U8, 33}, {Form::U16, 34}, {Form::U16, 36}, {Form::U16, 38},
    {Form::Bits, 40, 0, 1}, {Form::Bits, 40, 1, 1}, {Form::Bits, 40, 2, 1}, {Form::Bits, 40, 3, 1},
    {Form::Bits, 40, 4, 1}, {Form::Bits, 40, 5, 1}, {Form::Bits, 40, 6, 1}, {Form::Bits, 40, 7, kTop},
    {Form::U8, 41}, {Form::I32, 44},
};
const Word kIntercept[] = {{Form::U8, 32}};

struct Region {
    const Word* words;
    std::uint32_t count;
    std::uint32_t offset;  // within the payload area
};

// The count is deduced from the array, so a table and its loop bound cannot drift apart; the
// offset must still be kept right by hand.
template <std::size_t N>
constexpr Region region(const Word (&w)[N], std::uint32_t offset)
{
    return {w, static_cast<std::uint32_t>(N), offset};
}

// The offsets leave each kind its own range: the pass table has 12 words, 48 bytes, so the shot
// table starts at 48. The last one, at 280, ends at 284, which with the 60 header bytes fills the
// 344-byte entry image. A kind without a case gets a count of 0, so its payload loop does not run.
Region regionOf(std::int32_t kind)
{
    switch (kind) {
    case 1: return region(kPass, 0);
    case 3: return region(kShot, 48);
    case 4: return region(kOnBall, 220);
    case 5: return region(kContact, 104);
    case 7: return region(kKeeper, 124);
    case 9: return region(kShotFollow, 176);
    case 10: return region(kRegain, 188);
    case 15: return region(kIntercept, 280);
    default: return {nullptr, 0, 0};
    }
}

void putWord(const Word& w, const std::uint8_t* entry, std::uint8_t* cell)
{
    // The short forms write only one or two bytes of the cell, so the rest must be zeroed first.
    std::memset(cell, 0, 4);
    switch (w.form) {
    case Form::I32:
    // Floats move as raw bits with only the byte order changed, so no value is rounded or
    // converted.
    case Form::F32: gamePutBe32(cell, gameLe32(entry + w.at)); break;
    case Form::U16: {
        const std::uint16_t v = gameLe16(entry + w.at);
        cell[0] = static_cast<std::uint8_t>(v >> 8);
        cell[1] = static_cast<std::uint8_t>(v);
        break;
    }
    case Form::U8: cell[0] = entry[w.at]; break;
    case Form::Bits: {
        const std::uint32_t v = entry[w.at] >> w.bit;
        cell[0] = static_cast<std::uint8_t>(w.width == kTop ? v : v & ((1u << w.width) - 1u));
        break;
    }
    }
}

void takeWord(const Word& w, const std::uint8_t* cell, std::uint8_t* entry)
{
    switch (w.form) {
    case Form::I32:
    case Form::F32: gamePutLe32(entry + w.at, gameBe32(cell)); break;
    case Form::U16: gamePutLe16(entry + w.at, static_cast<std::uint32_t>(cell[0]) << 8 | cell[1]); break;
    case Form::U8: entry[w.at] = cell[0]; break;
    // Rows sharing a byte must stay in rising order with bit 0 first, since that row overwrites
    // and the later ones are OR-ed in. For 0x2A the fields add 0x02, 0x08 and 0x20 in turn.
    case Form::Bits: {
        // The fields of a flag byte cover all its bits: the lowest field
        // starts the byte afresh.
        const std::uint32_t mask = w.width == kTop ? (0xFFu >> w.bit) : ((1u << w.width) - 1u);
        // The mask keeps an oversized cell value from spilling into the neighbouring fields.
        const std::uint32_t v = (cell[0] & mask) << w.bit;
        entry[w.at] = static_cast<std::uint8_t>(w.bit == 0 ? v : (entry[w.at] | v));
        break;
    }
    }
}

void packEntry(const std::uint8_t* entry, std::uint8_t* image)
{
    for (std::uint32_t i = 0; i < sizeof kHeader / sizeof kHeader[0]; ++i)
        putWord(kHeader[i], entry, image + 4 * i);
    // The kind is read from the native entry, hence little-endian; unpacking reads it big-endian
    // from the image's first word.
    const Region r = regionOf(static_cast<std::int32_t>(gameLe32(entry)));
    for (std::uint32_t i = 0; i < r.count; ++i)
        putWord(r.words[i], entry, image + kArea + r.offset + 4 * i);
}

// Writes only the bytes that the header and the kind's table name; other bytes of the entry keep
// what the caller had there.
void unpackEntry(const std::uint8_t* image, std::uint8_t* entry)
{
    for (std::uint32_t i = 0; i < sizeof kHeader / sizeof kHeader[0]; ++i)
        takeWord(kHeader[i], image + 4 * i, entry);
    const Region r = regionOf(static_cast<std::int32_t>(gameBe32(image)));
    for (std::uint32_t i = 0; i < r.count; ++i)
        takeWord(r.words[i], image + kArea + r.offset + 4 * i, entry);
}

}  // namespace

void gameAiDecision::save(std::uint8_t* dst) const
{
    // Clears the reserved tail after the bounce flag, which no later line writes.
    std::memset(dst, 0, kSize);
    gamePutLe32(dst + 0, state);
    gamePutLe32(dst + 4, commitDelay);
    gamePutLe32(dst + 8, static_cast<std::uint32_t>(bounceCount));
    gamePutLe32(dst + 12, flags);
    std::memcpy(dst + kSaveEntries, current.raw(), kEntryRaw);
    // Slot 0 holds the current entry, so history is shifted by one. Entries are copied as they
    // are, being little-endian already.
    for (std::uint32_t i = 0; i < 20; ++i)
        std::memcpy(dst + kSaveEntries + (i + 1) * kEntryRaw, history[i].raw(), kEntryRaw);
    gamePutLe32(dst + kSaveBounceFlag, bounceFlag);
}

void gameAiDecision::takeImage(const std::uint8_t* image)
{
    state = gameLe32(image + 0);
    commitDelay = gameLe32(image + 4);
    bounceCount = static_cast<std::int32_t>(gameLe32(image + 8));
    flags = gameLe32(image + 12);
    std::memcpy(current.raw(), image + kSaveEntries, kEntryRaw);
    for (std::uint32_t i = 0; i < 20; ++i)
        std::memcpy(history[i].raw(), image + kSaveEntries + (i + 1) * kEntryRaw, kEntryRaw);
    bounceFlag = static_cast<std::uint8_t>(gameLe32(image + kSaveBounceFlag));
}

void gameAiDecision::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    for (std::uint32_t i = 0; i < 4; ++i)
        gamePutBe32(dst + 4 * i, gameLe32(src + 4 * i));
    // Entry 1, history[0], goes from save offset 72 to packed offset 360 (16 + 344).
    for (std::uint32_t e = 0; e < kEntries; ++e)
        packEntry(src + kSaveEntries + e * kEntryRaw, dst + kImageEntries + e * kEntryImage);
    gamePutBe32(dst + kImageBounceFlag, gameLe32(src + kSaveBounceFlag));
}

void gameAiDecision::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    for (std::uint32_t i = 0; i < 4; ++i)
        gamePutLe32(dst + 4 * i, gameBe32(src + 4 * i));
    for (std::uint32_t e = 0; e < kEntries; ++e)
        unpackEntry(src + kImageEntries + e * kEntryImage, dst + kSaveEntries + e * kEntryRaw);
    gamePutLe32(dst + kSaveBounceFlag, gameBe32(src + kImageBounceFlag));
}

void gameAiDecisionPackImage(const gameAiDecision& record, std::uint8_t* image)
{
    std::uint8_t save[gameAiDecision::kSize];
    record.save(save);
    record.packBigEndian(image, save);
}

void gameAiDecisionUnpackImage(gameAiDecision& record, const std::uint8_t* image)
{
    std::uint8_t save[gameAiDecision::kSize];
    // Fills the buffer with the record's present values first, because unpacking skips bytes the
    // image does not carry; without this, load would read uninitialised bytes.
    record.save(save);
    record.unpackBigEndian(save, image);
    record.load(gameAiDecision::kSize, save);
}

void gameAiDecision::registerSnapshot()
{
    snapshotTag = 293;
    gameRetryRegister(this, 293);
}

// The manager's set-up hands the match's record to the retry recorders.
void gamePlayerAiEventInit()
{
    // Without a match there is no record, and nothing is registered.
    if (game::MatchState* s = game::gameMatch(); s != nullptr)
        s->aiDecision.registerSnapshot();
}
