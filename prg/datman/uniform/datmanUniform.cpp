/*
 * Turns 5:5:5 colour words and raw 128-byte uniform records into kit decisions for a match. The
 * lower half converts words, edits records and finds a team's stored set. The upper layer reads
 * colours through these helpers, passes them as RGB kits to the comparisons in datmanKitColour and
 * writes the answers back to the side records. The low six bits of a side's kitChoice carry the
 * outcome: datmanSideKitChoice sets them first, and datmanSideShirtColours then reads bit 0, so
 * that order must stay. A side without a stored set falls back to the built-in one.
 */
#include "prg/datman/uniform/datmanUniform.h"

#include <array>
#include <cstring>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanKitColour.h"

namespace {

// Black is just the opaque bit 15. White also sets all fifteen colour bits, so each channel reads
// back as 31 x 8 = 248, not 255.
constexpr std::uint16_t kBlack = 0x8000;
constexpr std::uint16_t kWhite = 0xFFFF;

// Colour words of the built-in set by record: shirt main (0), shirt second
// (3), shorts (5), socks (9); every other word black. Records 0 and 1 white
// shirts with black shorts, records 2 and 3 the reverse.
constexpr std::uint16_t kDefaultWords[4][4] = {
    {kWhite, kWhite, kBlack, kWhite},
    {kWhite, kWhite, kBlack, kWhite},
    {kBlack, kBlack, kWhite, kBlack},
    {kBlack, kBlack, kWhite, kBlack},
};
// Column k of kDefaultWords goes to this colour word: k = 3 is word 9, at byte 8 + 4 * 9 = 44 of
// the record.
constexpr int kDefaultWordIndex[4] = {0, 3, 5, 9};

// The referee's four candidate kits, as two pairs: black and yellow, red
// and green.
constexpr std::uint32_t kRefereeCandidates[4] = {0x8000, 0x83FF, 0x801F, 0x83E0};

// The built-in uniform set, built once at load.
const std::array<std::uint8_t, kDatmanUniformSetSize> gDefaultSet = [] {
    std::array<std::uint8_t, kDatmanUniformSetSize> set{};
    for (int r = 0; r < 4; ++r) {
        std::uint8_t* rec = set.data() + r * kDatmanUniformSize;
        // The reset must come first: it blacks every colour word and clears the own-colours flag
        // and the field that the lines below set.
        datmanUniformReset(rec);
        for (int k = 0; k < 4; ++k)
            datmanPut16(rec + kDatmanUniColours + 4 * kDefaultWordIndex[k], kDefaultWords[r][k]);
        rec[kDatmanUniDesign] = 0;
        rec[kDatmanUniOwnColours] = 1;
        datmanPut16(rec + kDatmanUniField, kDatmanUniDefinedBit);
    }
    return set;
}();

// The index is not checked; callers pass 0 to 3.
const std::uint8_t* record(const std::uint8_t* set, int i) { return set + i * kDatmanUniformSize; }

// The set a side wears: by its given id, with 298/299 read from the given
// match setup; the built-in set when the id has none.
const std::uint8_t* sideSet(const datmanTeamInfo* setup, int given)
{
    // The mask turns a given id of -1 into 65535, which has no stored set, so such a side gets the
    // built-in one.
    const int id = given & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        // The side comes from the setup passed in, whereas datmanUniformSetOf asks
        // datmanSideRecordOf for it.
        const datmanSideRecord* side = setup->sides[id - kDatmanSide0Id];
        return side ? side->uniforms[0] : gDefaultSet.data();
    }
    const std::uint8_t* set = datmanUniformSetOf(id);
    return set ? set : gDefaultSet.data();
}

kitRgb rgbOf(const std::uint8_t* rec, int word) { return kitRgbFrom555(datmanUniformColour(rec, word)); }

// Kit colour n (1 to 3) of a team as a colour word.
std::uint32_t kitColour(int team, int n)
{
    // Record 1 counts only when it is defined and its own-colours flag is 1; in every other case
    // the team list answers.
    const std::uint8_t* set = datmanUniformSetOf(datmanReservedIdOf(team));
    const std::uint8_t* rec = set ? record(set, 1) : nullptr;
    if (rec && datmanUniformIsDefined(rec) && rec[kDatmanUniOwnColours] == 1) {
        switch (n) {
        case 1: return datmanUniformColour(rec, 0);
        // A plain design shows one shirt colour, so colour 2 repeats word 0. datmanSecondKitColour
        // relies on this equality to move on to colour 3.
        case 2: return datmanUniformColour(rec, datmanUniformDesignIsPlain(rec[kDatmanUniDesign]) ? 0 : 3);
        default: return datmanUniformColour(rec, 5);
        }
    }
    return datmanTeamColourWord(team, n);
}

}  // namespace

// ---- 5:5:5 colour words -------------------------------------------------

void zqColor555Store(std::uint32_t argb, std::uint32_t* word)
{
    if (!word)
        return;
    // Dropping the low three bits of each channel loses detail: 0xFFFF8000 gives red 31, green 16,
    // blue 0 and the opaque bit, which is 0x821F.
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    std::uint32_t v = (r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10);
    if ((argb >> 24) != 0)
        v |= 0x8000;
    *word = (*word & 0xFFFF0000u) | v;
}

std::uint32_t zqColor555Argb(std::uint32_t word)
{
    // Multiplying by 8 undoes the shift by 3 in zqColor555Store, so a word survives the round trip
    // unchanged: 0x83FF becomes 0xFFF8F800 and then 0x83FF again.
    const std::uint32_t r = (word & 31) * 8, g = ((word >> 5) & 31) * 8, b = ((word >> 10) & 31) * 8;
    const std::uint32_t a = (word & 0x8000) ? 0xFFu : 0u;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The detour through ARGB limits the write to the low 16 bits, so whatever sits in the upper half
// of the target stays and the upper half of the source is ignored.
void zqColor555Copy(std::uint32_t source, std::uint32_t* word) { zqColor555Store(zqColor555Argb(source), word); }

void datmanColour555Rgb(std::uint32_t word, std::uint8_t rgb[3])
{
    rgb[0] = std::uint8_t((word & 31) * 8);
    rgb[1] = std::uint8_t(((word >> 5) & 31) * 8);
    rgb[2] = std::uint8_t(((word >> 10) & 31) * 8);
}

// ---- One uniform record ---------------------------------------------------

void datmanUniformConstruct(std::uint8_t* r)
{
    for (int i = 0; i < kDatmanUniformColours; ++i)
        datmanPut16(r + kDatmanUniColours + 4 * i, 0);
}

// Unlike construct, this also sets the opaque bit in the colours, and clears the defined bit, so
// the record counts as undefined afterwards. Bytes 6, 7 and 120 to 122 and the upper halves of the
// colour words keep their values.
void datmanUniformReset(std::uint8_t* r)
{
    std::memset(r, 255, 6);
    for (int i = 0; i < kDatmanUniformColours; ++i)
        datmanPut16(r + kDatmanUniColours + 4 * i, 0x8000);
    std::memset(r + kDatmanUniKitBytes, 0, kDatmanUniKitByteCount);
    r[kDatmanUniOwnColours] = 0;
    r[124] = r[125] = 0;
    datmanPut16(r + kDatmanUniField, 0);
}

void datmanUniformCopy(std::uint8_t* d, const std::uint8_t* s)
{
    std::memcpy(d, s, 6);
    // Two bytes out of every four: a single block copy would overwrite the other data in the upper
    // halves.
    for (int i = 0; i < kDatmanUniformColours; ++i)
        std::memcpy(d + kDatmanUniColours + 4 * i, s + kDatmanUniColours + 4 * i, 2);
    std::memcpy(d + kDatmanUniKitBytes, s + kDatmanUniKitBytes, kDatmanUniKitByteCount);
    // Six bytes from 120 take in the design kind, both template indices, the own-colours flag and
    // the two bytes at 124.
    std::memcpy(d + kDatmanUniDesign, s + kDatmanUniDesign, 6);
    std::memcpy(d + kDatmanUniField, s + kDatmanUniField, 2);
}

std::uint32_t datmanUniformColour(const std::uint8_t* r, int i)
{
    // The answer includes bits 16 to 31, so a caller comparing colours has to mask them off, as
    // datmanSecondKitColour does.
    const std::uint8_t* p = datmanUniformColourAt(r, i);
    return p ? datmanLe32(p) : 0;
}

void datmanUniformSetColour(std::uint8_t* r, int i, std::uint32_t word)
{
    if (std::uint8_t* p = datmanUniformColourAt(r, i))
        datmanPut32(p, word);
}

std::uint8_t* datmanUniformColourAt(std::uint8_t* r, int i)
{
    // A null record and an index outside 0 to 22 both give null, which the getter and setter above
    // turn into 0 and no write.
    return r && i >= 0 && i < kDatmanUniformColours ? r + kDatmanUniColours + 4 * i : nullptr;
}

const std::uint8_t* datmanUniformColourAt(const std::uint8_t* r, int i)
{
    return r && i >= 0 && i < kDatmanUniformColours ? r + kDatmanUniColours + 4 * i : nullptr;
}

bool datmanUniformIsDefined(const std::uint8_t* r) { return (datmanLe16(r + kDatmanUniField) & kDatmanUniDefinedBit) != 0; }

bool datmanUniformDesignIsPlain(std::uint8_t design)
{
    switch (design) {
    case 0: case 4: case 5: case 6: case 9: case 10: case 11: return true;
    default: return false;
    }
}

int datmanUniformSecondColourIndex(const std::uint8_t* r)
{
    // An undefined record answers 3 whatever its design byte holds, because that byte has no
    // meaning until the defined bit is set.
    return datmanUniformIsDefined(r) && datmanUniformDesignIsPlain(r[kDatmanUniDesign]) ? 0 : 3;
}

// ---- Uniform sets -----------------------------------------------------------

void datmanUniformSetConstruct(std::uint8_t* set)
{
    for (int i = 0; i < 4; ++i)
        datmanUniformConstruct(set + i * kDatmanUniformSize);
}

void datmanUniformSetReset(std::uint8_t* set)
{
    for (int i = 0; i < 4; ++i)
        datmanUniformReset(set + i * kDatmanUniformSize);
}

void datmanUniformSetCopy(std::uint8_t* d, const std::uint8_t* s)
{
    for (int i = 0; i < 4; ++i)
        datmanUniformCopy(d + i * kDatmanUniformSize, s + i * kDatmanUniformSize);
}

std::uint8_t* datmanUniformSetOf(int team)
{
    const int id = team & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        datmanSideRecord* side = datmanSideRecordOf(id - kDatmanSide0Id);
        return side ? side->uniforms[0] : nullptr;
    }
    datmanCore* core = datmanCoreGet();
    return core ? core->uniformSet(id) : nullptr;
}

const std::uint8_t* datmanUniformDefaultSet() { return gDefaultSet.data(); }

void datmanUniformStoreSet(const std::uint8_t* source, int team)
{
    // The copy goes record by record, so the stored set keeps the bytes that datmanUniformCopy
    // leaves out.
    std::uint8_t* set = datmanUniformSetOf(team);
    if (set && source)
        datmanUniformSetCopy(set, source);
}

// ---- Kit colours of a team ----------------------------------------------

void datmanKitColour1(int team, std::uint32_t* word) { zqColor555Copy(kitColour(team, 1), word); }
void datmanKitColour2(int team, std::uint32_t* word) { zqColor555Copy(kitColour(team, 2), word); }
void datmanKitColour3(int team, std::uint32_t* word) { zqColor555Copy(kitColour(team, 3), word); }

void datmanSecondKitColour(int team, std::uint32_t* word)
{
    const std::uint32_t c1 = kitColour(team, 1), c2 = kitColour(team, 2);
    // With a plain design colours 1 and 2 are the same word, so the result is colour 3, the
    // shorts.
    zqColor555Copy((c1 & 0xFFFF) == (c2 & 0xFFFF) ? kitColour(team, 3) : c2, word);
}

// ---- The two match sides ------------------------------------------------

void datmanSideShirtColours(datmanTeamInfo* setup)
{
    if (!setup || !setup->sides[0] || !setup->sides[1])
        return;
    kitRgb shirt[2];
    for (int s = 0; s < 2; ++s) {
        const datmanSideRecord* side = setup->sides[s];
        const std::uint8_t* set = sideSet(setup, side->givenTeamId);
        const std::uint8_t choice = side->kitChoice;
        // Bit 0 of the choice picks the outfield record: 1 for the first kit, 3 for the second.
        const std::uint8_t* rec = record(set, (choice & 1) ? 3 : 1);
        shirt[s] = rgbOf(rec, 0);
    }
    kitRgb out[2];
    // The results are palette colours near the shirts, already moved apart if they clashed, so the
    // stored bytes can differ from the record's own colour.
    kitClashColours(shirt[0], shirt[1], &out[0], &out[1]);
    for (int s = 0; s < 2; ++s) {
        setup->sides[s]->shirtColour[0] = out[s].r;
        setup->sides[s]->shirtColour[1] = out[s].g;
        setup->sides[s]->shirtColour[2] = out[s].b;
    }
}

int datmanSideKitChoice(datmanTeamInfo* setup, std::uint8_t* conditionBlock)
{
    if (!setup || !setup->sides[0] || !setup->sides[1])
        return 0;
    datmanSideRecord* sides[2] = {setup->sides[0], setup->sides[1]};
    // Outfield holds records 1 and 3 of each side, second holds records 0 and 2; index k is 0 for
    // the first kit and 1 for the other.
    kitColourBlock outfield[2], second[2];
    for (int s = 0; s < 2; ++s) {
        const std::uint8_t* set = sideSet(setup, sides[s]->givenTeamId);
        for (int k = 0; k < 2; ++k) {
            const std::uint8_t* rec = record(set, k == 0 ? 1 : 3);
            kitColours& kit = outfield[s].kits[k];
            kit.parts[kKitShirtMain] = rgbOf(rec, 0);
            kit.parts[kKitShirtSecond] = rgbOf(rec, datmanUniformSecondColourIndex(rec));
            kit.parts[kKitShorts] = rgbOf(rec, 5);
            kit.parts[kKitSocks] = rgbOf(rec, 9);
            // All four parts get the shirt's main colour, so this block is compared by that one
            // colour.
            kitSetColours(&second[s].kits[k], rgbOf(record(set, k == 0 ? 0 : 2), 0));
        }
        // With mixing barred a side's parts come from one kit, which is why parts[0] alone can
        // stand for the whole outfield choice below.
        outfield[s].noMix = 1;
        second[s].noMix = 1;
    }

    const int given0 = sides[0]->givenTeamId, given1 = sides[1]->givenTeamId;
    // Equal ids share one choice: side 1 takes the low six bits of side 0 and keeps its own bits 6
    // and 7. Two ids of -1 also end here, ahead of the test that clears the choice.
    if (given0 == given1) {
        sides[1]->kitChoice = std::uint8_t((sides[1]->kitChoice & ~0x3F) | (sides[0]->kitChoice & 0x3F));
    } else if (given0 == -1 || given1 == -1) {
        for (auto* side : sides)
            side->kitChoice &= std::uint8_t(~0x3F);
    } else {
        kitChoicePair pair;
        kitChooseParts(outfield, &pair, false);
        for (int s = 0; s < 2; ++s) {
            if (pair.team[s].parts[0])
                sides[s]->kitChoice |= 0x3F;
            else
                sides[s]->kitChoice &= std::uint8_t(~0x3F);
        }
        // The outfield pair is settled first, since it is the starting point for choosing the
        // second block. Those choices go to bits 3 to 5, one bit per part.
        kitChoicePair next;
        kitChooseBothSides(second, pair, &next);
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 3; ++k)
                if (next.team[s].parts[k])
                    sides[s]->kitChoice |= std::uint8_t(1 << (3 + k));
    }

    // The referee stands apart from the kits the sides now wear.
    kitChoicePair worn;
    // Read back from the choice bytes because the branches for equal and missing ids fill no pair.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k)
            worn.team[s].parts[k] = (sides[s]->kitChoice >> k) & 1;
    // The index into the candidate list is itself the kit number, so reordering that list changes
    // the stored result.
    int referee = kitChooseThird(outfield, worn, kRefereeCandidates);
    // Both ids must lie in the range, ends included: ids 64 and 210 with candidate 2 give 6.
    if (given0 >= 64 && given0 <= 210 && given1 >= 64 && given1 <= 210)
        referee += 4;
    if (conditionBlock)
        conditionBlock[kDatmanCondRefereeKit] = std::uint8_t(referee);

    // Must follow the choice above, because it looks up the record through bit 0 of kitChoice.
    datmanSideShirtColours(setup);
    return referee;
}

int datmanSideKitChoice(datmanTeamInfo* setup) { return datmanSideKitChoice(setup, datmanConditionBlock()); }
