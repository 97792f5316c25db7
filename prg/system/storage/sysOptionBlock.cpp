/*
 * Keeps one live option block in memory and moves it to and from save buffers. A save first brings
 * the live block up to date (play time, time stamp, then the database's part) and copies it out
 * last. A load overwrites the live block and then lets the hooks take their parts from it. Hooks
 * that are null are skipped. The block and the hooks are shared without a lock, so calls must not
 * overlap in time.
 */
#include "prg/system/storage/sysOptionBlock.h"

#include <array>
#include <cstring>

#include "prg/system/storage/sysStorage.h"

namespace {

sysOptionBlockHooks gHooks;

std::array<std::uint8_t, kSysOptionBlockSize>& liveData()
{
    static std::array<std::uint8_t, kSysOptionBlockSize> data{};
    return data;
}

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put64(std::uint8_t* p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

void sysOptionBlockSetHooks(const sysOptionBlockHooks& hooks) { gHooks = hooks; }

sysOptionBlockHooks sysOptionBlockGetHooks() { return gHooks; }

std::uint8_t* sysOptionData() { return liveData().data(); }

void sysOptionBlockSave(std::uint8_t* buffer, std::size_t size)
{
    if (!buffer || size != kSysOptionBlockSize)
        return;
    std::uint8_t* data = sysOptionData();
    std::uint32_t status = 0;
    std::uint64_t seconds = 0;
    if (gHooks.statusClock && gHooks.statusClock(&status, &seconds) &&
        status < kSysOptionPlayTimeCount) {
        // Status 3 has its counter at 0x008 + 12 = 0x014. Without the range check above, status 16
        // would land on the merge slot at 0x048.
        std::uint8_t* counter = data + kSysOptionOffPlayTime + 4 * status;
        // Saturates rather than wrapping back to a small play time.
        std::uint64_t total = std::uint64_t{get32(counter)} + seconds;
        // The sum is 64-bit so the overflow can be seen: 0xFFFFFFF0 plus 32 seconds gives
        // 0x100000010, stored as 0xFFFFFFFF.
        put32(counter, total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(total));
    }
    put64(data + kSysOptionOffTimeStamp, static_cast<std::uint64_t>(sysTimeNow()));
    // Has to run before the copy below, or the buffer would get the database's old part.
    if (gHooks.databaseWrite)
        gHooks.databaseWrite(data, kSysOptionBlockSize);
    std::memcpy(buffer, data, kSysOptionBlockSize);
}

void sysOptionBlockLoad(const std::uint8_t* buffer, std::size_t size)
{
    if (!buffer || size != kSysOptionBlockSize)
        return;
    std::uint8_t* data = sysOptionData();
    // With memmove the buffer may even be the live block itself; the memcpy in the save does not
    // allow that.
    std::memmove(data, buffer, kSysOptionBlockSize);
    if (gHooks.databaseRead)
        gHooks.databaseRead(data, kSysOptionBlockSize);
    if (gHooks.pagesApply)
        gHooks.pagesApply(data, kSysOptionBlockSize);
}

// Replaces bytes 0x048 to 0x06F of the live block and runs no hook, so play times, time stamp and
// settings stay as they are.
void sysOptionBlockMerge(const std::uint8_t* block, std::size_t size)
{
    if (!block || size != kSysOptionBlockSize)
        return;
    std::memmove(sysOptionData() + kSysOptionOffMergeSlot, block + kSysOptionOffMergeSlot,
                 kSysOptionMergeSlotSize);
}

std::int64_t sysOptionTimeStamp(const std::uint8_t* block)
{
    const std::uint8_t* p = block + kSysOptionOffTimeStamp;
    return static_cast<std::int64_t>(std::uint64_t{get32(p)} | std::uint64_t{get32(p + 4)} << 32);
}

std::uint32_t sysOptionPlayTime(const std::uint8_t* block, std::uint32_t status)
{
    if (status >= kSysOptionPlayTimeCount)
        return 0;
    return get32(block + kSysOptionOffPlayTime + 4 * status);
}
