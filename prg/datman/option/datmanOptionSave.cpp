/*
 * Packs the saved option block into a section of the save storage's option data and takes it back
 * from there. Writing first refreshes the saved record from the current one, then compresses it
 * and fills in the header; reading checks and unpacks into a temporary buffer, then fills the
 * saved record and from it the current one. Both need the two records to exist already. The save
 * storage reaches them through two hooks, which have to be installed first.
 */
#include "prg/datman/option/datmanOptionSave.h"

#include <cstring>
#include <vector>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/stats/datmanStats.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/storage/sysOptionBlock.h"

namespace {

constexpr std::uint8_t kMagic[4] = {'K', 'D', 'O', 'B'};

// Compresses into a buffer of worst-case size and judges the fit afterwards; false means either a
// compression error or a result larger than capacity.
bool pack(const std::uint8_t* block, std::vector<std::uint8_t>* out, std::size_t capacity)
{
    out->resize(std::size_t(sysCompressBound(kDatmanOptionBlockSize)));
    std::uint64_t produced = 0;
    if (!sysCompressCompress(block, kDatmanOptionBlockSize, out->data(), out->size(), &produced))
        return false;
    out->resize(std::size_t(produced));
    return produced <= capacity;
}

// A team AI record is either empty (never filled) or carries the stamp and
// its own header and table sizes.
bool teamAiValid(const std::uint8_t* record)
{
    const std::uint32_t stamp = datmanLe32(record);
    // A record fresh from datmanTeamAiReset has stamp 0 and passes here, without a look at its
    // size fields.
    if (stamp == 0)
        return true;
    return stamp == kDatmanTeamAiStamp && datmanLe32(record + 8) == kDatmanTeamAiHeaderSize &&
           datmanLe32(record + 12) == kDatmanTeamAiTablesSize;
}

// The hooks return nothing, so the save storage is not told of a refusal; a refused write leaves
// its data unchanged.
void hookWrite(std::uint8_t* data, std::size_t size) { datmanOptionWriteSave(data, size); }
void hookRead(const std::uint8_t* data, std::size_t size) { datmanOptionReadSave(data, size); }

}  // namespace

bool datmanOptionWriteSave(std::uint8_t* data, std::size_t size)
{
    datmanSavedOptionRecord* saved = datmanOptionSaved();
    if (!data || size != kSysOptionBlockSize || !datmanOptionCurrent() || !saved)
        return false;
    datmanOptionCopyCurrentToSaved();
    // 16,368 - 112 - 24 = 16,232 bytes, so the block has to shrink by at least 136 to fit.
    const std::size_t capacity = size - kDatmanSaveSectionOffset - kDatmanSaveSectionHeader;
    std::vector<std::uint8_t> packed;
    if (!pack(saved->block, &packed, capacity)) {
        // Only a team AI record full of noise could make the block this
        // large: it is the one part the team tactics rebuild by themselves.
        std::vector<std::uint8_t> copy(saved->block, saved->block + kDatmanOptionBlockSize);
        // This works on a copy, so the saved record keeps its team AI data; the memset covers the
        // bytes that datmanTeamAiReset skips.
        std::memset(copy.data() + kDatmanOptTeamAi, 0, kDatmanTeamAiSize);
        datmanTeamAiReset(copy.data() + kDatmanOptTeamAi);
        if (!pack(copy.data(), &packed, capacity))
            return false;
    }
    // The section is first touched here, once the packed size is known to fit.
    std::uint8_t* s = data + kDatmanSaveSectionOffset;
    std::memcpy(s, kMagic, 4);
    datmanPut16(s + 4, kDatmanSaveSectionVersion);
    datmanPut16(s + 6, 0);
    datmanPut32(s + 8, kDatmanOptionBlockSize);
    datmanPut32(s + 12, kStatsSize);
    datmanPut32(s + 16, kDatmanTeamAiSize);
    datmanPut32(s + 20, std::uint32_t(packed.size()));
    std::memcpy(s + kDatmanSaveSectionHeader, packed.data(), packed.size());
    return true;
}

bool datmanOptionReadSave(const std::uint8_t* data, std::size_t size)
{
    datmanSavedOptionRecord* saved = datmanOptionSaved();
    if (!data || size != kSysOptionBlockSize || !datmanOptionCurrent() || !saved)
        return false;
    const std::uint8_t* s = data + kDatmanSaveSectionOffset;
    const std::size_t capacity = size - kDatmanSaveSectionOffset - kDatmanSaveSectionHeader;
    const std::uint32_t packedSize = datmanLe32(s + 20);
    if (std::memcmp(s, kMagic, 4) != 0 || datmanLe16(s + 4) != kDatmanSaveSectionVersion ||
        datmanLe32(s + 8) != std::uint32_t(kDatmanOptionBlockSize) ||
        datmanLe32(s + 12) != std::uint32_t(kStatsSize) ||
        datmanLe32(s + 16) != std::uint32_t(kDatmanTeamAiSize) || packedSize == 0 ||
        packedSize > capacity)
        return false;
    std::vector<std::uint8_t> block(kDatmanOptionBlockSize + 1);
    std::uint64_t produced = 0;
    // One byte of spare room tells a stream that holds more than one block.
    if (!sysCompressUncompress(s + kDatmanSaveSectionHeader, packedSize, block.data(), block.size(),
                               &produced) ||
        produced != std::uint64_t(kDatmanOptionBlockSize))
        return false;
    std::uint8_t* ai = block.data() + kDatmanOptTeamAi;
    if (!teamAiValid(ai)) {
        std::memset(ai, 0, kDatmanTeamAiSize);
        datmanTeamAiReset(ai);
    }
    std::uint8_t* stats = block.data() + kDatmanOptStats;
    if (stats[kStatsLastAchievement] >= kStatsAchievements)
        stats[kStatsLastAchievement] = 0;
    // The saved record has to be filled first: the next call reads from it and gives absent pads
    // their defaults in the current record.
    std::memcpy(saved->block, block.data(), kDatmanOptionBlockSize);
    datmanOptionCopySavedToCurrent();
    return true;
}

void datmanOptionFillSaveHooks(sysOptionBlockHooks* hooks)
{
    if (!hooks)
        return;
    hooks->databaseWrite = &hookWrite;
    hooks->databaseRead = &hookRead;
}

void datmanOptionInstallSaveHooks()
{
    // Starts from the hooks now installed, so the entries other than the database's two are handed
    // back as they were.
    sysOptionBlockHooks hooks = sysOptionBlockGetHooks();
    datmanOptionFillSaveHooks(&hooks);
    sysOptionBlockSetHooks(hooks);
}
