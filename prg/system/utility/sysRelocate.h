#pragma once
// Relocatable data blocks, as loaded from the archives (texture packs,
// motion archives and other packed data). Little-endian layout:
//   0  u32 entry count
//   4  u32 offset of the entry table from the block start
//   entries of 12 bytes: u32 item offset (0 = empty entry), u32 value,
//   u32 offset of the item's second part.
//
// The block is never rewritten: its 32-bit words cannot hold addresses on
// a 64-bit machine. It is checked once, and the accessors turn the offsets
// into pointers on demand.
#include <cstddef>
#include <cstdint>

struct sysRelocateHolder {
    std::uint8_t* block = nullptr;
    std::size_t size = 0;
    std::uint8_t done = 0;
};

// Checks the block of `size` bytes and marks the holder done. Nothing
// happens when the holder is already done (answers true). A null block, or
// one whose header, entry table or any offset of a non-empty entry lies
// outside it, is refused: the holder stays not done and the answer is false.
bool sysRelocateBlock(void* block, std::size_t size, sysRelocateHolder* holder);

// Each answers 0 / null while the holder is not done or i is not below the
// entry count. An empty entry has neither item nor second part.
std::uint32_t sysRelocateCount(const sysRelocateHolder* holder);
void* sysRelocateItem(const sysRelocateHolder* holder, std::uint32_t i);
std::uint32_t sysRelocateValue(const sysRelocateHolder* holder, std::uint32_t i);
void* sysRelocateSecond(const sysRelocateHolder* holder, std::uint32_t i);
