/*
 * Reads and changes fields of raw uniform and option records by byte offset, and hands out one
 * built-in tactics record. The uniform calls work on a record the caller passes in; both template
 * calls end in datmanUniformCopyKitBytes, which does the range checks. The option calls fetch the
 * current record themselves. datmanOptionResetSequence ties those together, and its order decides
 * which pad settings are left in the condition block.
 */
#include "prg/datman/option/datmanRecordAccess.h"

#include <cstring>

#include "prg/datman/core/datmanSecondStage.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/uniform/datmanUniform.h"

namespace {

// The array size is fixed by the constant, so a row left short would be filled with zeros without
// a compile error.
constexpr std::uint8_t kDefaultTactics[kDatmanDefaultTacticsSize] = {
    30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40,  // 0-11
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,   // 12-23
    0,  0,  0,  0,  7,  7,  7,  0,  0,  0,  50, 50, // 24-35
    1,  1,  1,  1,  1,  0,  0,  0,                  // 36-43
};

}  // namespace

void datmanUniformSetKitByte(std::uint8_t* record, std::uint8_t i, std::uint8_t value)
{
    if (record && i < kDatmanKitByteCount)
        record[kDatmanUniKitBytes + i] = value;
}

std::uint8_t datmanUniformKitByte(const std::uint8_t* record, std::uint8_t i)
{
    return (record && i < kDatmanKitByteCount) ? record[kDatmanUniKitBytes + i] : 0;
}

bool datmanUniformIsUndefined(const std::uint8_t* record) { return !record || !datmanUniformIsDefined(record); }

std::uint8_t* datmanUniformColourWords(std::uint8_t* record) { return datmanUniformColourAt(record, 0); }

std::uint8_t* datmanUniformShirtSecondColour(std::uint8_t* record)
{
    if (!record)
        return nullptr;
    return datmanUniformColourAt(record, datmanUniformSecondColourIndex(record));
}

void datmanUniformCopyKitBytes(std::uint8_t* destination, const std::uint8_t* source, std::uint8_t first,
                               std::uint8_t last)
{
    if (!destination || !source || last < first || first >= kDatmanKitByteCount)
        return;
    // Cuts the range at kit byte 19: first 18 and last 40 copies bytes 18 and 19 only.
    const int end = last < kDatmanKitByteCount ? last : kDatmanKitByteCount - 1;
    for (int k = first; k <= end; ++k)
        destination[kDatmanUniKitBytes + k] = source[kDatmanUniKitBytes + k];
}

void datmanUniformTakeTemplatePart(std::uint8_t* record, int part, int templ)
{
    // A negative number has to stop here, since the cast below would turn -1 into 4294967295.
    if (!record || templ < 0)
        return;
    const std::uint8_t* source = datmanUniTemplateAt(std::uint32_t(templ));
    if (!source)
        return;
    // This range stands for a part other than 0 to 2 and is the only one that includes kit byte 0.
    // Kit bytes 10 to 19 are not touched by any part.
    int first = 0, last = 4;
    switch (part) {
    case 0: first = 1; last = 4; break;
    case 1: first = 5; last = 7; break;
    case 2: first = 8; last = 9; break;
    default: break;
    }
    datmanUniformCopyKitBytes(record, source, std::uint8_t(first), std::uint8_t(last));
}

void datmanUniformTakeTemplateParts(std::uint8_t* record)
{
    if (!record)
        return;
    for (int p = 0; p < 3; ++p)
        datmanUniformTakeTemplatePart(record, p, record[kDatmanUniTemplateIndices + p]);
}

std::uint16_t datmanUniformFieldValue(const std::uint8_t* record)
{
    if (!record)
        return 0;
    const std::uint16_t field = datmanLe16(record + kDatmanUniField);
    // The cast drops the upper bits that ~ gains by promotion to int; 0xFFFE gives 1, and the
    // result never exceeds 0x7FFF.
    return (field & 0x8000) ? std::uint16_t(~field) : field;
}

void datmanUniformColourToWord(int i, const std::uint8_t* record, std::uint32_t* destination)
{
    if (!destination || !record || i < 0 || i >= kDatmanUniformColours)
        return;
    const std::uint32_t word = datmanUniformColour(record, i);
    *destination = (*destination & 0xFFFF0000u) | (word & 0xFFFFu);
}

void datmanRestorePerPadSettings()
{
    datmanOptionRecord* r = datmanOptionCurrent();
    if (!r)
        return;
    std::memcpy(r->condition + kDatmanCondPadBlocks, r->block + kDatmanOptPadBlocks,
                kDatmanOptionPads * kDatmanPadBlockSize);
    std::memcpy(r->condition + kDatmanCondPadWords, r->block + kDatmanOptPadWords, kDatmanOptionPads * 4);
}

// The pad settings are copied after the condition block reset, so the option block's values are
// what remains there whatever the reset wrote. Each block is fetched and tested separately, so a
// missing one skips only its own step.
void datmanOptionResetSequence()
{
    if (std::uint8_t* c = datmanConditionBlock())
        datmanConditionReset(c);
    datmanLCInfoReset();
    datmanLCInfoClearResults();
    datmanRestorePerPadSettings();
    if (std::uint8_t* b = datmanOptionBlock())
        b[43] = b[44] = 0;
}

datmanPlayerEntry* datmanSidePlayer(int side, int slot)
{
    // Only the side is checked here; the slot goes on to datmanPlayerEntryOfSide as it came.
    if (side != 0 && side != 1)
        return nullptr;
    return datmanPlayerEntryOfSide(side, slot);
}

const std::uint8_t* datmanDefaultTactics() { return kDefaultTactics; }
