#pragma once
// The debug manager and its displays: the safe area, the frame-skip
// selector, the load meter with six graphs, the memory meter and the screen
// capture (debugCapture.h). All are actors made on first use; the manager
// runs only once something attaches it under a node a task group reaches.
// Main thread only.
#include <cstdint>
#include <vector>

#include "prg/debug/debugActor.h"

class debugScreenCapture;

// A screen rectangle.
struct debugRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// The screen size of the environment record: the applied back buffer, or
// the requested one before it is applied (0 when neither is set).
void debugScreenSize(std::int32_t* width, std::int32_t* height);
// Keeps w and h; non-negative x and y count from the top-left corner of the
// safe area, negative ones from its bottom-right corner.
debugRect debugSafeAreaMap(const debugRect& rect);

class debugManager : public sysActor {
public:
    debugManager();
    ~debugManager() override;

    // Refreshes the memory meter; pad control 9 held with control 11 newly
    // pressed toggles the visibility.
    void update() override;

    std::uint8_t visible = 1;
    std::vector<sysActor*> childActors;
};

// The manager, made with its children on first use.
debugManager* debugManagerGet();
// The manager when it exists, else null.
debugManager* debugManagerCurrent();
// Child kind 1, attached under the manager, appended to its children; its
// draw held once when the manager is hidden.
void debugManagerAdd(debugManager* manager, debugActor* actor);
// Shows or hides the children: showing lifts one draw hold from every child
// whose update is not held; hiding holds the draw of every child whose draw
// is not held.
void debugManagerSetVisible(debugManager* manager, bool visible);
// Takes an actor off the manager's child list (actors that go call it).
void debugManagerForget(sysActor* actor);

class debugSafeArea : public debugActor {
public:
    debugSafeArea();
    ~debugSafeArea() override;
    // Computes the safe rectangle of the screen.
    void draw() override;

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class debugFrameSkip : public debugActor {
public:
    debugFrameSkip();
    ~debugFrameSkip() override;
    // Runs once each time its update hold is lifted: the next mode, the mode
    // shown for 180 frames, and the hold again.
    void update() override;
    // Counts the display timer down.
    void draw() override;

    std::int32_t mode = 0;  // 0 to 2
    std::uint32_t displayTimer = 0;
};

constexpr int kDebugGraphSamples = 64;
constexpr float kDebugGraphFullScale = 16666.666f;  // one frame at 60 Hz, microseconds
constexpr float kDebugGraphClamp = 66666.664f;

class debugLoadGraph : public debugActor {
public:
    debugLoadGraph(const debugRect& rect, std::uint32_t argb, const char* label);
    // Lays the samples out as points inside the graph's rectangle.
    void draw() override;

    std::uint32_t sampleCount = kDebugGraphSamples;
    float samples[kDebugGraphSamples] = {};
    float points[kDebugGraphSamples][2] = {};
    debugRect rect;
    float fullScale = kDebugGraphFullScale;
    float clamp = kDebugGraphClamp;
    std::uint32_t spare = 0;
    std::uint8_t colour[4] = {};  // red, green, blue, alpha
    const char* label;
};

class debugLoadMeter : public debugActor {
public:
    debugLoadMeter();
    ~debugLoadMeter() override;

    debugRect rect{1.0f, -1.0f, 64.0f, 128.0f};
    debugLoadGraph* graphs[6] = {};
};

struct debugMemoryBarValue {
    std::uint64_t maximum = 0;
    std::uint64_t current = 0;
    std::uint64_t peak = 0;
};

class debugMemoryBar : public debugActor {
public:
    debugMemoryBar();
    // Lays out each bar's current and peak rectangles.
    void draw() override;

    std::uint8_t enabled = 1;
    debugRect rect{-15.0f, -1.0f, 4.0f, 128.0f};
    debugMemoryBarValue bars[3];
    debugRect currentRects[3];
    debugRect peakRects[3];
};

class debugMemoryMeter : public debugActor {
public:
    debugMemoryMeter();
    ~debugMemoryMeter() override;
    // Bar 0 from the process's memory use: current, and a peak that never
    // goes down.
    void refresh();

    debugRect rect{-1.0f, -1.0f, 21.0f, 128.0f};
    debugMemoryBar* bar = nullptr;
};

// The process's memory use in bytes (resident now, and the most it has
// been); false when it cannot be read.
bool debugReadProcessMemory(std::uint64_t* current, std::uint64_t* peak);

// The single instances, made on first use.
debugSafeArea* debugSafeAreaGet();
debugFrameSkip* debugFrameSkipGet();
debugLoadMeter* debugLoadMeterGet();
debugMemoryMeter* debugMemoryMeterGet();
