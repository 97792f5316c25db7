#pragma once
// Unique object ids 1000..9999 for software images and other graphics
// objects, and the process-wide lock that the graphics registries share.
#include <cstdint>


constexpr std::uint32_t kUniqueIdFirst = 1000;
constexpr std::uint32_t kUniqueIdSlots = 9000;

// Hands out the next free id, searching from the slot handed out last.
// Answers 0 when all 9000 ids are in use (the search would never end).
std::uint32_t zqAllocUniqueId();

// Gives an id back; ids outside 1000..9999 are ignored.
void zqFreeUniqueId(std::uint32_t id);

// Test hook: clears every slot and puts the cursor back at slot 0, as at
// program start.
void zqUniqueIdResetForTest();
