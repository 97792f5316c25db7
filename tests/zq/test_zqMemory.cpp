/*
 * Checks allocation through the global operators and the zlib hooks: 16-byte alignment, distinct
 * blocks for size zero, failure reported as an exception, and frees that accept null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <set>

#include "zq/zqMemory.h"

#if defined(__SANITIZE_ADDRESS__)
// The exhaustion tests ask for more than any machine has: under the address
// sanitizer that must answer "no memory", as it does without it.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

bool aligned16(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 15u) == 0; }

TEST(zqMemory, EveryBlockIsAlignedAndSizeZeroIsDistinct)
{
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(aligned16(a));
    EXPECT_TRUE(aligned16(b));
    ::operator delete(a);
    ::operator delete(b);

    std::set<void*> blocks;
    for (std::size_t size : {1u, 3u, 15u, 16u, 17u, 100u, 4097u}) {
        char* p = new char[size];
        EXPECT_TRUE(aligned16(p)) << size;
        // Blocks stay allocated until the loop ends, so no address can be reused and the set holds
        // one entry per size.
        blocks.insert(p);
    }
    for (void* p : blocks)
        delete[] static_cast<char*>(p);
    ::operator delete(nullptr);  // ignored
}

TEST(zqMemory, ExhaustionThrowsBadAllocation)
{
    try {
        // Half the address range cannot be granted, so the call has to throw.
        void* p = ::operator new(static_cast<std::size_t>(-1) / 2);
        ::operator delete(p);
        FAIL() << "expected bad_alloc";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

TEST(zqMemory, ZlibHooks)
{
    void* p = zq::zlibAlloc(nullptr, 3, 5);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(aligned16(p));
    // 3 items of 5 bytes make 15, so index 14 is the last byte.
    static_cast<char*>(p)[14] = 1;
    zq::zlibFree(nullptr, p);
    zq::zlibFree(nullptr, nullptr);

    void* held = ::operator new(8);
    // Takes the pointer's address, frees the block and clears the pointer, which makes the
    // repeated call below harmless.
    zq::freeHeld(&held);
    EXPECT_EQ(held, nullptr);
    zq::freeHeld(&held);
}

}  // namespace
