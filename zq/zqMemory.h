#pragma once
// The engine's allocator: every block from operator new is 16-byte aligned,
// so that vector and matrix members can be loaded with aligned access.
#include <cstddef>

namespace zq {

constexpr std::size_t kAllocAlign = 16;

// Allocation hooks handed to every zlib stream: aligned blocks, no retry and
// no exception; zlib reports a null answer as its own memory error.
void* zlibAlloc(void* opaque, unsigned items, unsigned size);
void zlibFree(void* opaque, void* block);

// Frees the block a holder points to, if any, and clears the holder.
void freeHeld(void** holder);

}  // namespace zq
