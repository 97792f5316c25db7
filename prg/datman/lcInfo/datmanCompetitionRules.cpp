/*
 * Stateless readers over the competition record: nothing is cached here, so an answer follows the
 * record as soon as it changes.
 */
#include "prg/datman/lcInfo/datmanCompetitionRules.h"

#include "prg/datman/lcInfo/datmanLCInfo.h"

namespace {

std::uint8_t recordByte(int offset)
{
    // The offset is not range-checked; it must stay below kDatmanLCInfoSize.
    const datmanLCInfo* r = datmanLCInfoGet();
    return r != nullptr ? r->bytes[offset] : 0;
}

}  // namespace

std::uint8_t datmanHomeBias() { return recordByte(kDatmanLCHomeBias); }
std::uint8_t datmanTieEvaluationFlag() { return recordByte(kDatmanLCTieEvaluation); }

std::uint8_t datmanCompetitionTypeBits()
{
    // The side setting answers 3 without a record; the type bits are 0 then.
    return datmanLCInfoGet() != nullptr ? static_cast<std::uint8_t>(datmanLCInfoSideSetting(0)) : 0;
}

std::int32_t datmanCompetitionTier() { return datmanLCInfoPairLevel(); }
std::int32_t datmanCompetitionFlag() { return datmanLCFlagC(); }

const std::uint8_t* datmanCompetitionEntry(std::int32_t key)
{
    return datmanLeagueEntry(key);
}

bool datmanTieEvaluate(std::int32_t index, std::int32_t goalsA, std::int32_t goalsB, std::int32_t order)
{
    // The order flag moves to second place, and the goal counts are narrowed to the 16 bits the
    // callback table takes.
    return datmanCallback(index, order, static_cast<std::int16_t>(goalsA), static_cast<std::int16_t>(goalsB)) != 0;
}
