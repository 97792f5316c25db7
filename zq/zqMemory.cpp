/*
 * Replaces the global operator new and delete, so blocks come from posix_memalign and go back
 * through free. The throwing forms alternate between an attempt and the installed new handler
 * until a block is had or no handler is left. The no-throw forms wrap the same loops and turn an
 * exception into null. The zlib hooks share the aligned allocation but try it just once.
 */
#include "zq/zqMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// std::bad_alloc says "std::bad_alloc"; the engine's failure text is ours.
class zqBadAlloc : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

void* alignedAlloc(std::size_t size)
{
    void* p = nullptr;
    if (posix_memalign(&p, zq::kAllocAlign, size) != 0)
        return nullptr;
    return p;
}

void* allocOrThrow(std::size_t size)
{
    // operator new must give a non-null pointer even for 0 bytes, while posix_memalign may answer
    // null for that size, which the loop would take for a failure.
    if (size == 0)
        size = 1;
    for (;;) {
        if (void* p = alignedAlloc(size))
            return p;
        // A handler is taken out of its slot before it is called, as the
        // run-time does; without one the heap is exhausted for good.
        std::new_handler handler = std::set_new_handler(nullptr);
        if (!handler)
            throw zqBadAlloc();
        // The slot is empty while the handler runs. Unless it installs itself or another handler,
        // the next failed attempt throws, which is what ends the loop.
        handler();
    }
}

void* allocAligned(std::size_t size, std::size_t align)
{
    if (size == 0)
        size = 1;
    // posix_memalign demands a power of two that is a multiple of the pointer size. Raising small
    // requests meets that and keeps the engine's minimum: 4 becomes 16, 64 stays 64.
    if (align < zq::kAllocAlign)
        align = zq::kAllocAlign;
    for (;;) {
        void* p = nullptr;
        if (posix_memalign(&p, align, size) == 0)
            return p;
        std::new_handler handler = std::set_new_handler(nullptr);
        if (!handler)
            throw zqBadAlloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) { return allocOrThrow(size); }
void* operator new[](std::size_t size) { return allocOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would end the program, so those thrown by a handler
    // are caught here too.
    try {
        return allocOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t al)
{
    return allocAligned(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al)
{
    return allocAligned(size, static_cast<std::size_t>(al));
}
// The aligned no-throw forms too, so that every form of new pairs with the
// deletes below whatever runtime supplies the rest.
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    try {
        return allocAligned(size, static_cast<std::size_t>(al));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    try {
        return allocAligned(size, static_cast<std::size_t>(al));
    } catch (...) {
        return nullptr;
    }
}

// free takes a posix_memalign block of any alignment and ignores null, so the size and alignment
// arguments are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace zq {

void* zlibAlloc(void*, unsigned items, unsigned size)
{
    // The product is formed in 64 bits because 65536 * 65536 would wrap to 0 in 32 bits and yield
    // a block far too small.
    std::uint64_t total = static_cast<std::uint64_t>(items) * size;
    if (total > SIZE_MAX)
        return nullptr;
    return alignedAlloc(total == 0 ? 1 : static_cast<std::size_t>(total));
}

void zlibFree(void*, void* block) { std::free(block); }

// The block must come from operator new. Clearing the holder makes a second call do nothing.
void freeHeld(void** holder)
{
    if (holder && *holder) {
        ::operator delete(*holder);
        *holder = nullptr;
    }
}

}  // namespace zq
