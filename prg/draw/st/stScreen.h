#pragma once
// The stadium's two small per-frame timers: the big screen's content
// record, which chooses what the screen shows and, for the live picture,
// publishes the main scene's screen image (layer 32) as texture 11241; and
// the board scroll, the slowly stepping offset of the scrolling boards.
#include <cstdint>

#include "prg/system/utility/sysRandom.h"

class gpuTex;

// The live picture's texture id.
constexpr std::uint16_t kStTexLiveScreen = 11241;

class stUpdateWorkTv {
public:
    stUpdateWorkTv();
    ~stUpdateWorkTv();
    stUpdateWorkTv(const stUpdateWorkTv&) = delete;
    stUpdateWorkTv& operator=(const stUpdateWorkTv&) = delete;

    // Phase 1 for 26..31, 2 for 60..62, 3 for 89..92, else 0 (low byte);
    // a change makes the next step choose again.
    void setPhaseFromStep(std::uint32_t value);
    // Ignored under stadium option 0x20.
    void setAllowLast(std::uint8_t value);
    void step();
    void release();

    std::int32_t content = 2;
    std::uint32_t counter = 0;
    std::int32_t phase = 0;
    std::uint8_t allowLast = 0;
    gpuTex* liveTexture = nullptr;
    std::uint32_t liveUniqueId = 0;
    // The screen draws from a generator of its own, so that a match plays
    // the same with a stadium standing as without one.
    sysRandomState random = sysRandomSeeded(5489u);
};

class stBoardScroll {
public:
    void step();
    float offset() const { return value; }
    std::uint32_t ticks = 0;
    float value = 0.0f;
};
