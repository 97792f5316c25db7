/*
 * Packs ten team records into the option data behind the option section and takes them back. Both
 * directions find their place through datmanStoredTeamsOffset, which computes it from the packed
 * size in the option section's header. That section must therefore be written first, and if its
 * packed size changes later, the teams have to be written again.
 */
#include "prg/datman/option/datmanStoredTeamSave.h"

#include <cstring>
#include <vector>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/option/datmanOptionSave.h"
#include "prg/system/file/sysCompress.h"

namespace {

constexpr std::uint8_t kMagic[4] = {'K', 'D', 'T', 'S'};
constexpr std::uint8_t kOptionMagic[4] = {'K', 'D', 'O', 'B'};
constexpr std::uint16_t kRecords = 10;
constexpr std::uint32_t kRecordSize = kDatmanSquadBlockSize;
constexpr std::size_t kAllRecords = std::size_t(kRecords) * kRecordSize;

}  // namespace

std::size_t datmanStoredTeamsOffset(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < kDatmanSaveSectionOffset + kDatmanSaveSectionHeader)
        return 0;
    const std::uint8_t* s = data + kDatmanSaveSectionOffset;
    if (std::memcmp(s, kOptionMagic, 4) != 0)
        return 0;
    // Summed in 64 bits because the packed size comes from the data and could wrap a 32-bit sum.
    // Rounding up then turns an end of 1001 into 1004 and leaves 1004 as it is.
    const std::uint64_t end = std::uint64_t(kDatmanSaveSectionOffset) + kDatmanSaveSectionHeader + datmanLe32(s + 20);
    const std::uint64_t at = (end + 3) / 4 * 4;
    // The strict comparison leaves at least one byte behind the header, so the capacity
    // subtractions in the callers cannot go below zero.
    return at + kDatmanStoredTeamsHeader < size ? std::size_t(at) : 0;
}

bool datmanStoredTeamsWrite(std::uint8_t* data, std::size_t size, const std::uint8_t* records)
{
    const std::size_t at = datmanStoredTeamsOffset(data, size);
    if (at == 0 || records == nullptr)
        return false;
    const std::size_t capacity = size - at - kDatmanStoredTeamsHeader;
    // Compresses into a buffer of its own, so a stream that fails or does not fit leaves the
    // option data unchanged.
    std::vector<std::uint8_t> packed(std::size_t(sysCompressBound(kAllRecords)));
    std::uint64_t produced = 0;
    if (!sysCompressCompress(records, kAllRecords, packed.data(), packed.size(), &produced) || produced > capacity)
        return false;
    std::uint8_t* s = data + at;
    std::memcpy(s, kMagic, 4);
    datmanPut16(s + 4, kDatmanStoredTeamsVersion);
    datmanPut16(s + 6, kRecords);
    datmanPut32(s + 8, kRecordSize);
    datmanPut32(s + 12, std::uint32_t(produced));
    std::memcpy(s + kDatmanStoredTeamsHeader, packed.data(), std::size_t(produced));
    return true;
}

bool datmanStoredTeamsRead(const std::uint8_t* data, std::size_t size, std::uint8_t* records)
{
    const std::size_t at = datmanStoredTeamsOffset(data, size);
    if (at == 0 || records == nullptr)
        return false;
    const std::uint8_t* s = data + at;
    const std::size_t capacity = size - at - kDatmanStoredTeamsHeader;
    const std::uint32_t packedSize = datmanLe32(s + 12);
    // The stored size is checked against the room left before the stream is read with it.
    if (std::memcmp(s, kMagic, 4) != 0 || datmanLe16(s + 4) != kDatmanStoredTeamsVersion ||
        datmanLe16(s + 6) != kRecords || datmanLe32(s + 8) != kRecordSize || packedSize == 0 || packedSize > capacity)
        return false;
    // One byte of spare room tells a stream that holds more than the ten.
    std::vector<std::uint8_t> out(kAllRecords + 1);
    std::uint64_t produced = 0;
    if (!sysCompressUncompress(s + kDatmanStoredTeamsHeader, packedSize, out.data(), out.size(), &produced) ||
        produced != kAllRecords)
        return false;
    // The caller's records are touched only here, after every check has passed.
    std::memcpy(records, out.data(), kAllRecords);
    return true;
}
