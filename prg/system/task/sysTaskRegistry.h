#pragma once
// The thread registry: every started periodic thread under the lowest free
// index from 1 up. The registry holds a reference to each thread it lists.
// Safe to change from several threads at once (threads take themselves out
// when their loop ends).
#include <cstddef>
#include <cstdint>

class sysPeriodicThread;

class sysTaskRegistry {
public:
    // Highest index: the thread keeps its index in a byte.
    static constexpr std::uint32_t kMaxIndex = 255;

    // Enters the thread under the lowest index not in use, stores the index
    // in the thread and sets it registered; answers the index, or 0 when all
    // indices are taken or the thread is listed already.
    static std::uint32_t add(sysPeriodicThread* thread);
    // Takes the thread out; true when it was listed.
    static bool remove(sysPeriodicThread* thread);
    // Stops every listed thread in index order, then empties the registry.
    static void stopAll();
    static std::size_t count();
    // The thread under an index, or null (no reference is added).
    static sysPeriodicThread* find(std::uint32_t index);
};
