#pragma once
// The option block: the system-option pages keep their state in one block of
// 0x3FF0 bytes that goes into save data and comes back from it. The layout of
// the program's own part (little-endian):
//   0x000  64-bit time stamp of the last save (seconds, the C library's time)
//   0x008  32-bit play-time counters in seconds, one per main status (16)
//   0x048  the merge slot: a record of 9 words and one further word
//   0x070  the rest: the game database's part and the pages' settings (the
//          team AI's match memory travels inside the database's part, as
//          its option block's team AI record)
// The game database and the option pages reach their parts through hooks
// that they install.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kSysOptionBlockSize = 0x3FF0;
constexpr std::size_t kSysOptionOffTimeStamp = 0x000;
constexpr std::size_t kSysOptionOffPlayTime = 0x008;
constexpr std::size_t kSysOptionPlayTimeCount = 16;
constexpr std::size_t kSysOptionOffMergeSlot = 0x048;
constexpr std::size_t kSysOptionMergeSlotSize = 10 * 4;
constexpr std::size_t kSysOptionOffRest = 0x070;

struct sysOptionBlockHooks {
    // The current main status and the seconds since it last changed; false
    // when there is no main director.
    bool (*statusClock)(std::uint32_t* status, std::uint64_t* seconds) = nullptr;
    // The game database writes its part into / reads it from the option data.
    void (*databaseWrite)(std::uint8_t* optionData, std::size_t size) = nullptr;
    void (*databaseRead)(const std::uint8_t* optionData, std::size_t size) = nullptr;
    // The option pages re-apply their settings (screen page into the
    // environment record, colour page).
    void (*pagesApply)(const std::uint8_t* optionData, std::size_t size) = nullptr;
};

void sysOptionBlockSetHooks(const sysOptionBlockHooks& hooks);
// The hooks installed now, so that one installer can add its own without
// dropping the others'.
sysOptionBlockHooks sysOptionBlockGetHooks();

// The live option data (kSysOptionBlockSize bytes).
std::uint8_t* sysOptionData();

// Each does nothing unless size is kSysOptionBlockSize (and the buffer is
// not null).
void sysOptionBlockSave(std::uint8_t* buffer, std::size_t size);
void sysOptionBlockLoad(const std::uint8_t* buffer, std::size_t size);
void sysOptionBlockMerge(const std::uint8_t* block, std::size_t size);

// Readers of the program's own fields in a block of kSysOptionBlockSize bytes.
std::int64_t sysOptionTimeStamp(const std::uint8_t* block);
std::uint32_t sysOptionPlayTime(const std::uint8_t* block, std::uint32_t status);
