#pragma once
// Occlusion queries of the device: how many pixels of the draws between a
// query's begin and its end passed the depth test. A query slot is made when
// asked; its owner gives the device query back before a device reset and
// makes it again after it (the next query then starts fresh). Device
// (main) thread only.
#include <cstdint>

#include "platform/pfGpuBackend.h"

class gpuOcclusionQuery {
public:
    gpuOcclusionQuery() = default;
    ~gpuOcclusionQuery();
    gpuOcclusionQuery(const gpuOcclusionQuery&) = delete;
    gpuOcclusionQuery& operator=(const gpuOcclusionQuery&) = delete;

    // False when the device makes none (the slot stays unavailable).
    bool create();
    void release();
    bool available() const { return handle != pf::kGpuNone; }
    // Around the draws to count; false when the device refused.
    bool begin();
    bool end();
    // The pixels that passed in the slot's last ended query: read from the
    // device once (waiting for it), then the same answer until the slot
    // counts again. False, pixels untouched, when the slot is unavailable,
    // has no ended query, or the device gave no result (lost, or not in
    // time).
    bool read(std::uint32_t* pixels);

    enum class State : std::uint8_t { Idle, Counting, Ended, Read };
    pf::GpuHandle handle = pf::kGpuNone;
    pf::GpuBackend* backend = nullptr;
    State state = State::Idle;
    std::uint32_t pixels = 0;

    // How long a read waits for a result that is not there yet before it
    // gives up (the query is then asked again at the next read).
    static constexpr std::uint32_t kReadWaitMs = 100;
};

// The slot's pixel count as read(); 0 when it has none.
std::uint32_t gpuOcclusionQueryResult(gpuOcclusionQuery& slot);

// Two device occlusion queries, made together and given back together with
// their owner, and around every device reset. The sun and lens-flare
// objects count their probes through one; the two slots let one count this
// frame's draw while the other's result is read.
class gpuOcclusionQueryPair {
public:
    gpuOcclusionQueryPair();
    ~gpuOcclusionQueryPair();
    gpuOcclusionQueryPair(const gpuOcclusionQueryPair&) = delete;
    gpuOcclusionQueryPair& operator=(const gpuOcclusionQueryPair&) = delete;

    // Whether both device queries exist.
    bool available() const { return slots[0].available() && slots[1].available(); }
    // Makes both (again); false when the device makes either not.
    bool create();
    void release();

    gpuOcclusionQuery slots[2];

private:
    static void onPreReset(void* user);
    static void onPostReset(void* user);
};
