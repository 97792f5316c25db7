#pragma once
// The display device's state that the window procedure and the fatal-error
// handler share with it: the full-screen bytes, and the display sizes that
// the display driver lists (filled by the hardware probe at start-up).
#include <atomic>
#include <cstdint>
#include <set>
#include <utility>

struct zqGpuFullScreenBytes {
    // Set by the display device once it may switch between window and full
    // screen.
    std::atomic<std::uint8_t> switchAllowed{0};
    // 1 asks for full screen, 0 for the window mode; the display device
    // performs the switch at its next present.
    std::atomic<std::uint8_t> requested{0};
    // The device is in exclusive full screen now.
    std::atomic<std::uint8_t> active{0};
};

extern zqGpuFullScreenBytes zqGpuFullScreenState;

using zqDisplaySize = std::pair<std::int32_t, std::int32_t>;  // width, height

// The display sizes the driver lists; empty until the hardware probe fills
// it.
std::set<zqDisplaySize>& zqDriverDisplaySizes();
