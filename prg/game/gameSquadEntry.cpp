// Squad entries: the in-match data of one squad player, its save image and
// its packed layout.
#include <cstring>

#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/datman/player/datmanMatchAbility.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamManagerHooks.h"

namespace game {

using C = gameCell;

namespace {

// A bit-field row: count fields of `bits` bits from bit `bit` of native byte
// `byte`, `step` bits apart.
gameCellRow bitRow(std::uint32_t packed, std::uint32_t count, std::uint32_t byte, std::uint8_t bit,
                   std::uint8_t bits, bool sign, std::uint8_t step = 0)
{
    // The fourth member, the native stride that the byte and word rows set, stays 0 because bit
    // rows advance by bitStep instead. A call with a count above 1 must pass a step, or its fields
    // would all start at the same bit.
    gameCellRow r{packed, count, byte, 0, sign ? C::SF : C::F};
    r.bit = bit;
    r.bits = bits;
    r.bitStep = step;
    return r;
}

// The cells of one ability record (48 bytes at native `n`, packed from `p`).
void abilityRows(gameCellLayout* r, std::uint32_t p, std::uint32_t n)
{
    // Each cell takes four packed bytes however few bits it has natively, so the row of two at p +
    // 12 fills p + 12 to p + 19 and the next starts at p + 20. On the native side the widths add
    // up within a byte: 1, 4 and 3 bits make up byte n.
    r->push_back(bitRow(p + 0, 1, n + 0, 0, 1, false));
    r->push_back(bitRow(p + 4, 1, n + 0, 1, 4, false));
    r->push_back(bitRow(p + 8, 1, n + 0, 5, 3, false));
    r->push_back(bitRow(p + 12, 2, n + 1, 0, 2, false, 2));
    r->push_back(bitRow(p + 20, 1, n + 1, 4, 4, false));
    for (std::uint32_t b = 0; b < 26; ++b) {  // bytes n+2 .. n+27: a 7-bit value and its flag
        r->push_back(bitRow(p + 24 + 8 * b, 1, n + 2 + b, 0, 7, false));
        r->push_back(bitRow(p + 28 + 8 * b, 1, n + 2 + b, 7, 1, false));
    }
    r->push_back(bitRow(p + 232, 2, n + 28, 0, 3, false, 3));
    r->push_back(bitRow(p + 240, 1, n + 28, 6, 2, false));
    r->push_back(bitRow(p + 244, 2, n + 29, 0, 3, false, 3));
    r->push_back(bitRow(p + 252, 1, n + 29, 6, 2, false));
    r->push_back(bitRow(p + 256, 8, n + 30, 0, 1, false, 1));
    for (std::uint32_t b = 0; b < 2; ++b) {
        r->push_back(bitRow(p + 288 + 8 * b, 1, n + 31 + b, 0, 7, false));
        r->push_back(bitRow(p + 292 + 8 * b, 1, n + 31 + b, 7, 1, false));
    }
    r->push_back(bitRow(p + 304, 1, n + 33, 0, 3, false));
    r->push_back(bitRow(p + 308, 1, n + 33, 3, 2, false));
    r->push_back(bitRow(p + 312, 1, n + 33, 5, 1, false));
    r->push_back(bitRow(p + 316, 1, n + 33, 6, 2, false));
    r->push_back({p + 320, 1, n + 34, 1, C::Z8});
    r->push_back(bitRow(p + 324, 3, n + 35, 0, 1, false, 1));
    r->push_back(bitRow(p + 336, 1, n + 35, 3, 2, false));
    r->push_back(bitRow(p + 340, 3, n + 35, 5, 1, false, 1));
    // These ten cells end at p + 395, so a record spans 396 packed bytes. entryRows() relies on
    // that figure to place the second record and the rows after it.
    r->push_back({p + 356, 10, n + 36, 1, C::B0});
}

// The cells of a squad entry save image after the tag (packed 4..2035).
const gameCellLayout& entryRows()
{
    static const gameCellLayout rows = [] {
        // Native offsets here count from the start of the save image, whose four-byte tag puts
        // each one 4 above the same byte in image: image[444] is native 448.
        gameCellLayout r = {
            {4, 4, 12, 1, C::S8},     {20, 3, 20, 1, C::B0},    {32, 7, 24, 1, C::S8},   {60, 1, 34, 1, C::B0},
            {64, 4, 40, 4, C::BE32},  {92, 4, 68, 1, C::B0},    {108, 1, 72, 4, C::BE32}, {124, 62, 76, 1, C::B0},
            {372, 1, 138, 2, C::H0},  {376, 1, 141, 1, C::B0},  {380, 1, 140, 1, C::B0},  {396, 25, 142, 1, C::B0},
            {496, 1, 168, 2, C::H0},  {500, 2, 170, 1, C::B0},  {508, 1, 172, 4, C::BE32}, {512, 3, 176, 1, C::B0},
            {524, 1, 180, 2, C::H0},  {528, 1, 184, 4, C::BE32}, {540, 32, 188, 1, C::B0}, {668, 1, 220, 4, C::BE32},
            {672, 6, 224, 1, C::B0},  {696, 2, 230, 2, C::H0},  {704, 1, 234, 1, C::B0},
        };
        r.push_back(bitRow(708, 5, 236, 0, 1, false, 1));
        // With the five flags before it this field fills one 32-bit word: bits 0 to 4, then 27
        // bits from bit 5.
        r.push_back(bitRow(728, 1, 236, 5, 27, false));
        r.push_back({732, 7, 240, 2, C::H0});
        r.push_back(bitRow(764, 1, 256, 0, 6, false));
        r.push_back(bitRow(768, 1, 256, 6, 2, false));
        r.push_back(bitRow(772, 1, 257, 0, 7, false));
        r.push_back(bitRow(776, 1, 257, 7, 1, false));
        r.push_back(bitRow(780, 1, 258, 0, 4, false));
        r.push_back(bitRow(784, 1, 258, 4, 4, true));
        r.push_back(bitRow(788, 1, 259, 0, 4, false));
        r.push_back(bitRow(792, 1, 259, 4, 2, false));
        r.push_back(bitRow(796, 2, 259, 6, 1, false, 1));
        // Eleven bits run over into byte 261 and take its bits 0 to 2, which is why the next field
        // starts at bit 3 there.
        r.push_back(bitRow(804, 1, 260, 0, 11, false));
        r.push_back(bitRow(808, 1, 261, 3, 5, true));
        r.push_back(bitRow(812, 1, 262, 0, 11, false));
        r.push_back(bitRow(816, 1, 263, 3, 5, true));
        r.push_back(bitRow(820, 1, 264, 0, 7, false));
        r.push_back(bitRow(824, 1, 264, 7, 1, false));
        r.push_back(bitRow(828, 1, 265, 0, 5, true));
        r.push_back(bitRow(832, 1, 265, 5, 3, false));
        r.push_back(bitRow(836, 2, 266, 0, 5, true, 5));
        r.push_back(bitRow(844, 1, 267, 2, 6, false));
        r.push_back(bitRow(848, 1, 268, 0, 1, false));
        r.push_back(bitRow(852, 1, 268, 1, 2, false));
        r.push_back(bitRow(856, 2, 268, 3, 5, true, 5));
        r.push_back(bitRow(864, 1, 269, 5, 3, false));
        for (std::uint32_t k = 0; k < 8; ++k) {  // native 270..285: pairs of SF5 and an F6
            // The second field covers bits 5 to 9 and so crosses into the next byte, leaving the
            // 6-bit field to start at bit 2 of it. For k = 1 the three cells are packed at 880,
            // 884 and 888 from native bytes 272 and 273.
            r.push_back(bitRow(868 + 12 * k, 2, 270 + 2 * k, 0, 5, true, 5));
            r.push_back(bitRow(876 + 12 * k, 1, 271 + 2 * k, 2, 6, false));
        }
        r.push_back(bitRow(964, 1, 286, 0, 5, true));
        r.push_back(bitRow(968, 1, 286, 5, 3, false));
        r.push_back(bitRow(972, 1, 287, 0, 5, true));
        r.push_back(bitRow(976, 1, 287, 5, 3, false));
        for (std::uint32_t k = 0; k < 4; ++k) {  // native 288..295: three SF5 and an F1
            r.push_back(bitRow(980 + 16 * k, 3, 288 + 2 * k, 0, 5, true, 5));
            r.push_back(bitRow(992 + 16 * k, 1, 289 + 2 * k, 7, 1, false));
        }
        for (std::uint32_t k = 0; k < 3; ++k) {  // native 296..298
            r.push_back(bitRow(1044 + 8 * k, 1, 296 + k, 0, 5, true));
            r.push_back(bitRow(1048 + 8 * k, 1, 296 + k, 5, 3, false));
        }
        r.push_back(bitRow(1068, 2, 299, 0, 4, false, 4));
        r.push_back(bitRow(1076, 1, 300, 0, 5, true));
        r.push_back(bitRow(1080, 1, 300, 5, 7, false));
        r.push_back(bitRow(1084, 1, 301, 4, 4, false));
        r.push_back(bitRow(1088, 12, 302, 0, 4, true, 4));
        r.push_back(bitRow(1136, 3, 308, 0, 5, true, 5));
        r.push_back(bitRow(1148, 1, 309, 7, 1, false));
        r.push_back(bitRow(1152, 1, 310, 0, 2, false));
        r.push_back(bitRow(1156, 1, 310, 2, 3, false));
        r.push_back(bitRow(1160, 1, 310, 5, 1, false));
        r.push_back(bitRow(1164, 1, 310, 6, 2, false));
        r.push_back({1168, 1, 311, 1, C::Z8});
        r.push_back(bitRow(1172, 1, 312, 0, 9, false));
        r.push_back(bitRow(1176, 1, 313, 1, 5, false));
        r.push_back(bitRow(1180, 1, 313, 6, 2, false));
        r.push_back({1184, 1, 314, 2, C::Z16});
        r.push_back({1200, 5, 316, 4, C::BE32});
        r.push_back({1220, 1, 336, 2, C::H0});
        r.push_back({1224, 1, 340, 4, C::BE32});
        abilityRows(&r, 1228, 344);
        // The second record lies one record further on both sides: packed 1624, native 392. It
        // ends at packed 2019 and native 439, just before the next row.
        abilityRows(&r, 1228 + 396, 344 + 48);
        r.push_back({2020, 2, 440, 4, C::BE32});
        r.push_back({2028, 2, 448, 2, C::H0});
        return r;
    }();
    return rows;
}

gameCellLayout singleLayout()
{
    // The tag that save() writes is a cell of its own here. The team record's layout leaves it out
    // and takes only the entry rows.
    gameCellLayout r = {{0, 1, 0, 4, C::BE32}};
    gameSquadEntryLayout(&r, 0, 4);
    return r;
}

}  // namespace

// Appends the entry rows to out, moved to where the caller keeps the entry; rows already in out
// stay. The team record passes 444 and 2032 for its second entry, so the first row goes from
// native 12, packed 4 to native 456, packed 2032.
void gameSquadEntryLayout(gameCellLayout* out, std::int64_t nativeShift, std::uint32_t packedBase)
{
    for (gameCellRow row : entryRows()) {
        row.packed = row.packed - 4 + packedBase;
        // The shift can be negative, hence the signed 64-bit sum: the first entry of a team record
        // passes -4, which turns native 12 into 8.
        row.native = static_cast<std::uint32_t>(static_cast<std::int64_t>(row.native) + nativeShift);
        out->push_back(row);
    }
}

SquadEntry::SquadEntry() = default;

// Writes kEntryBytes + 4 bytes to d, because the tag in front moves every image byte up by 4.
// teamEntryFlag lies outside image and is not written.
void SquadEntry::save(std::uint8_t* d) const
{
    gamePutLe32(d, 244);
    std::memset(d + 4, 0, 8);  // the table pointer and retry id never go into an image
    std::memcpy(d + 12, &image[8], kEntryBytes - 8);
}

// Reads back what save() laid out. The entry keeps its own first eight bytes and its
// teamEntryFlag, and the tag is not looked at.
void SquadEntry::takeImage(const std::uint8_t* d)
{
    std::memcpy(&image[8], d + 12, kEntryBytes - 8);
}

// Converts a save image at src, not this entry's own data. The layout is built on the first call
// and reused after that.
void SquadEntry::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = singleLayout();
    gamePackCells(rows, dst, kPackedSize, src, kSize);
}

void SquadEntry::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = singleLayout();
    gameUnpackCells(rows, dst, kSize, src, kPackedSize);
}

// Leaves the first eight bytes of image alone, so the entry keeps its table pointer and retry id.
// teamEntryFlag needs its own line because it is not part of image.
void SquadEntry::reset()
{
    std::memset(&image[kPlayerRecord], 0, 244);
    gameSquadDefaultAppearance(&image[kAppearance]);
    setWord(312, 0xFFFFFFFFu);
    setWord(316, 0xFFFFFFFFu);
    setWord(320, 0xFFFFFFFFu);
    setWord(332, 0);
    gameSquadAbilityInit(&image[kWorkingAbility]);
    gameSquadAbilityInit(&image[kBaseAbility]);
    setWord(436, 0);
    setWord(kTimer, gameFps() * 1000u);
    gamePutLe16(&image[444], 0);
    gamePutLe16(&image[446], 0);
    teamEntryFlag = 0;
}

namespace {
constexpr std::uint32_t kEntryLeftMatch = 64;
}  // namespace

// Takes over the database player. What reset() set outside the player record, appearance and
// ability records, such as the timer, mostly stays, so an entry is expected to have been reset
// first, as the TeamManager constructor does.
void SquadEntry::fill(const datmanPlayerEntry& src)
{
    std::memcpy(&image[kPlayerRecord], src.personal, 244);
    // Entry byte 64 is where the match marks a player who has left it; the
    // database keeps its own flag at that place of the record, set by every
    // reset. A player taken from the database has not left the match yet.
    image[kEntryLeftMatch] = 0;
    // The appearance is the last 60 bytes of the ability-and-appearance block.
    std::memcpy(&image[kAppearance], src.block + 36, 60);
    // Word 180 and byte 162 come from the player record copied above, so that copy has to come
    // first.
    gameSquadMatchAbility(src, word(180), &image[kWorkingAbility]);
    image[kWorkingAbility + 42] = image[162];
    image[307] = image[162];
    // Must stay last: the base record has to include byte 42 as just patched, or the first
    // refreshAbility() would bring back the unpatched value.
    std::memcpy(&image[kBaseAbility], &image[kWorkingAbility], 48);
}

void SquadEntry::refreshAbility(std::int32_t a, std::int32_t b)
{
    // Starting again from the base record keeps repeated calls from adding one adjustment on top
    // of another.
    std::memcpy(&image[kWorkingAbility], &image[kBaseAbility], 48);
    gameSquadAbilityAdjust(this, a, b);
}

// Returns the amount to add to the counter, in whole hundredths of the maximum. With maximum
// 10000, counter 6000, ability value 80, byte 167 at 3 and c = 15: (8 - 6 + 10) * 80 / 100 gives
// 9, and 100 * (9 + 15) gives 2400.
std::int32_t gameSquadRecovery(const SquadEntry& e, std::int32_t c)
{
    const std::int32_t a = static_cast<std::int32_t>(e.word(SquadEntry::kCounter));
    const std::int32_t d = static_cast<std::int32_t>(e.word(SquadEntry::kMaximum));
    // Dividing this by 2560 below leaves a tenth of the upper byte's low seven bits; the lower
    // byte never affects the result.
    const std::int32_t v = gameLe16(&e.image[344]) & 0x7FFF;
    const std::int32_t y = e.byte(167);
    const std::int32_t hundredth = d / 100;
    // Integer division makes this 0 for any maximum below 100 too, not just for 0.
    if (hundredth <= 0)
        return 0;  // no maximum to recover toward (the original divided by zero)
    // The second factor is a percentage that rises from 50 with an empty counter to 100 with a
    // full one. Every division truncates, so regrouping the terms would change results.
    const std::int32_t e2 = ((v / 2560) - 2 * y + 10) * (a / hundredth * 50 / 100 + 50) / 100;
    return hundredth * (e2 + c);
}

// Kinds 1 and 2 differ only in the constant they pass. Any other kind adds nothing, yet still
// applies the cap and restarts the timer.
void SquadEntry::recover(std::int32_t t)
{
    std::int32_t add = 0;
    if (t == 1)
        add = gameSquadRecovery(*this, 19);
    else if (t == 2)
        add = gameSquadRecovery(*this, 15);
    // Summed in 64 bits so that a large counter cannot overflow before the cap is applied.
    std::int64_t v = static_cast<std::int32_t>(word(kCounter)) + static_cast<std::int64_t>(add);
    const std::int32_t cap = static_cast<std::int32_t>(word(kCap));
    if (v > cap)
        v = cap;
    setWord(kCounter, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
    setWord(kTimer, gameFps() * 1000u);
}

// Copies from byte 8 on, so this entry keeps its own table pointer and retry id; teamEntryFlag is
// outside image and is copied separately.
void SquadEntry::assign(const SquadEntry& other)
{
    std::memcpy(&image[8], &other.image[8], kEntryBytes - 8);
    teamEntryFlag = other.teamEntryFlag;
}

}  // namespace game

void gameSquadDefaultAppearance(std::uint8_t* appearance60)
{
    if (appearance60 == nullptr)
        return;
    // The database sets the default fields over what is there: start clean.
    std::memset(appearance60, 0, 60);
    datmanDefaultAppearance(appearance60);
}

void gameSquadAbilityInit(std::uint8_t* ability48) { datmanAbilityInit(ability48); }

void gameSquadMatchAbility(const datmanPlayerEntry& source, std::uint32_t value, std::uint8_t* ability48)
{
    datmanMatchAbility(ability48, source.block, value);
}

// Changes the working record in place, so it should start as a fresh copy of the base record, as
// refreshAbility() arranges. The base record is not passed on.
void gameSquadAbilityAdjust(game::SquadEntry* entry, std::int32_t a, std::int32_t b)
{
    if (entry == nullptr)
        return;
    // The injury record leads the player record (entry bytes 8 on); its main
    // part's duration gives the class, entry byte 167 the condition level.
    const std::uint8_t* record = &entry->image[game::SquadEntry::kPlayerRecord];
    const int impairClass = datmanImpairLevel(false, record);
    const bool fixed = record[2] == 2;
    datmanAbilityAdjust(&entry->image[game::SquadEntry::kWorkingAbility], entry->byte(167), impairClass, fixed, a, b);
}
