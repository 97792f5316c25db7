/*
 * Converts between the ability block that the rating and reduction routines work on and the
 * 48-byte record that is kept. Building and adjusting both go through a local block and write the
 * record back whole.
 */
#include "prg/datman/player/datmanMatchAbility.h"

#include <cstring>

// This order must match datmanAbilityFromRecord byte for byte, so change the two together.
void datmanAbilityToRecord(const datmanAbilityBlock& b, std::uint8_t* r)
{
    std::memcpy(r, b.bytes, kDatmanAbilityWords);
    r[36] = b.id163Flag;
    r[37] = b.codeByte;
    r[38] = b.unset0[0];
    r[39] = b.unset0[1];
    r[40] = b.stature;
    r[41] = b.build;
    r[42] = b.unset1;
    r[43] = b.codeGroup;
    r[44] = b.lowCodeFlag;
    r[45] = b.code26Flag;
    r[46] = r[47] = 0;
}

void datmanAbilityFromRecord(datmanAbilityBlock* b, const std::uint8_t* r)
{
    std::memcpy(b->bytes, r, kDatmanAbilityWords);
    b->id163Flag = r[36];
    b->codeByte = r[37];
    b->unset0[0] = r[38];
    b->unset0[1] = r[39];
    b->stature = r[40];
    b->build = r[41];
    b->unset1 = r[42];
    b->codeGroup = r[43];
    b->lowCodeFlag = r[44];
    b->code26Flag = r[45];
}

void datmanAbilityInit(std::uint8_t* record48)
{
    if (record48 == nullptr)
        return;
    datmanAbilityBlock b;
    datmanDefaultAbilityBlock(&b);
    datmanAbilityToRecord(b, record48);
}

std::uint8_t* datmanMatchAbility(std::uint8_t* record48, const std::uint8_t* abilityData, std::uint32_t value)
{
    if (record48 == nullptr)
        return nullptr;
    if (abilityData == nullptr) {
        datmanAbilityInit(record48);
        return record48;
    }
    datmanAbilityBlock b;
    // Defaults go in first, so a field the build leaves alone still holds a defined value.
    datmanDefaultAbilityBlock(&b);
    datmanBuildAbilityBlock(&b, abilityData, value);
    datmanAbilityToRecord(b, record48);
    return record48;
}

void datmanAbilityAdjust(std::uint8_t* record48, int condition, int impairClass, bool fixed, std::int32_t a,
                         std::int32_t b)
{
    if (record48 == nullptr)
        return;
    datmanAbilityBlock block;
    datmanAbilityFromRecord(&block, record48);
    // Classes outside 0..2 have no column: they reduce nothing.
    const int level = impairClass == 1 || impairClass == 2 ? impairClass : 0;
    // The result replaces the input, so a second call starts from the already adjusted values.
    datmanApplyAbilityPasses(&block, condition, level, fixed, a != 0, b != 0);
    // datmanAbilityToRecord zeroes the last two bytes, so they are saved here and put back to
    // survive an adjustment.
    const std::uint8_t tail0 = record48[46], tail1 = record48[47];
    datmanAbilityToRecord(block, record48);
    record48[46] = tail0;
    record48[47] = tail1;
}
