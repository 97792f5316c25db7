/*
 * Keeps the debug displays as single instances: each getter that makes one does so on first use,
 * and the destructor clears the pointer again. The manager's constructor attaches the displays and
 * lists them as children; its update feeds process memory figures to the memory bar and switches
 * visibility through draw holds on that list. The draw methods compute only values and rectangles,
 * placed by debugSafeAreaMap from the current screen size.
 */
#include "prg/debug/debugManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "prg/debug/debugCapture.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

debugManager* gManager = nullptr;
debugSafeArea* gSafeArea = nullptr;
debugFrameSkip* gFrameSkip = nullptr;
debugLoadMeter* gLoadMeter = nullptr;
debugMemoryMeter* gMemoryMeter = nullptr;

constexpr float kSafeNear = 0.05f;
constexpr float kSafeFar = 0.95f;
constexpr std::uint64_t kMemoryBarMaximum = 512ull << 20;

struct GraphKind {
    std::uint32_t argb;
    const char* label;
};
constexpr GraphKind kGraphs[6] = {
    {0xFFFF0000u, "APP LOOP"},   {0xFF00FF00u, "APP UPDATE"}, {0xFF0000FFu, "APP RENDER"},
    {0xFF00FFFFu, "APP FLIP"},   {0xFFFFFFFFu, "TEST1"},      {0xFFFFFF00u, "TEST2"},
};

bool updateHeld(const sysActor* actor) { return (actor->flags & zqNode::kUpdateHold) != 0; }

}  // namespace

// Width and height are taken as a pair: if either applied size is zero or less, both come from the
// requested buffer. Without an environment the result is 0 by 0, and a null pointer skips that
// output.
void debugScreenSize(std::int32_t* width, std::int32_t* height)
{
    std::int32_t w = 0, h = 0;
    if (sysEnv* env = sysEnv::get()) {
        w = env->appliedBackBuffer.width;
        h = env->appliedBackBuffer.height;
        if (w <= 0 || h <= 0) {
            w = env->backBuffer.width;
            h = env->backBuffer.height;
        }
    }
    if (width)
        *width = w > 0 ? w : 0;
    if (height)
        *height = h > 0 ? h : 0;
}

// On a 1280 by 720 screen the safe area runs from (64, 36) to (1216, 684). The load meter's
// rectangle {1, -1, 64, 128} lands at x = 1 + 64 = 65 and y = -1 + 684 - 128 = 555, which puts its
// bottom edge at 683.
debugRect debugSafeAreaMap(const debugRect& rect)
{
    std::int32_t sw = 0, sh = 0;
    debugScreenSize(&sw, &sh);
    const float w = static_cast<float>(sw);
    const float h = static_cast<float>(sh);
    debugRect out = rect;
    out.x = rect.x >= 0.0f ? rect.x + kSafeNear * w : rect.x + kSafeFar * w - rect.w;
    out.y = rect.y >= 0.0f ? rect.y + kSafeNear * h : rect.y + kSafeFar * h - rect.h;
    return out;
}

// ---------------------------------------------------------------- manager

debugManager::debugManager()
{
    try {
        // gManager is still null while this constructor runs, so the actor is added to this
        // directly; calling debugManagerGet here would start building another manager.
        debugManagerAdd(this, debugSafeAreaGet());
        debugSafeAreaGet()->childKind = 0;
        for (sysActor* child : {static_cast<sysActor*>(debugFrameSkipGet()),
                                static_cast<sysActor*>(debugLoadMeterGet()),
                                static_cast<sysActor*>(debugMemoryMeterGet()),
                                static_cast<sysActor*>(debugScreenCaptureGet())}) {
            sysActor::attachTo(this, child);
            childActors.push_back(child);
        }
    } catch (const std::bad_alloc&) {
        // What was built goes with the manager that could not be made.
        sysActor::killChildren(this);
        throw;
    }
}

debugManager::~debugManager()
{
    // Cleared before the member list is destroyed, so an actor that goes later finds no manager in
    // debugManagerForget instead of a dead list.
    if (gManager == this)
        gManager = nullptr;
}

void debugManager::update()
{
    // Uses the pointer and not the getter, so a meter that is gone is not made again.
    if (debugMemoryMeter* meter = gMemoryMeter)
        meter->refresh();
    if (sysPadManagerFindAnswering(1, 9) && sysPadManagerFindAnswering(0, 11))
        debugManagerSetVisible(this, visible == 0);
}

// Returns null when memory runs out while the manager is being built; the next call tries again.
debugManager* debugManagerGet()
{
    if (!gManager) {
        try {
            gManager = new debugManager;
        } catch (const std::bad_alloc&) {
            gManager = nullptr;
        }
    }
    return gManager;
}

debugManager* debugManagerCurrent() { return gManager; }

void debugManagerAdd(debugManager* manager, debugActor* actor)
{
    if (!manager || !actor)
        return;
    actor->childKind = 1;
    sysActor::attachTo(manager, actor);
    manager->childActors.push_back(actor);
    // This gives the same single hold that hiding gives the other children, so one show can lift
    // it.
    if (!manager->visible)
        sysActor::hold(actor, sysActor::kWaitDraw);
}

void debugManagerSetVisible(debugManager* manager, bool show)
{
    if (!manager)
        return;
    manager->visible = show ? 1 : 0;
    for (sysActor* child : manager->childActors) {
        if (show) {
            if (!updateHeld(child) && child->drawWait != 0)
                sysActor::unhold(child, sysActor::kWaitDraw);
        } else if (child->drawWait == 0) {
            // Only a count of 0 is raised, so hiding twice does not stack holds.
            child->flags |= zqNode::kDrawHold;
            child->drawWait = 1;
        }
    }
}

void debugManagerForget(sysActor* actor)
{
    if (!gManager)
        return;
    auto& list = gManager->childActors;
    list.erase(std::remove(list.begin(), list.end(), actor), list.end());
}

// ---------------------------------------------------------------- safe area

debugSafeArea::debugSafeArea() : debugActor("SAFE AREA") {}

debugSafeArea::~debugSafeArea()
{
    if (gSafeArea == this)
        gSafeArea = nullptr;
}

void debugSafeArea::draw()
{
    std::int32_t w = 0, h = 0;
    debugScreenSize(&w, &h);
    left = kSafeNear * static_cast<float>(w);
    top = kSafeNear * static_cast<float>(h);
    right = kSafeFar * static_cast<float>(w);
    bottom = kSafeFar * static_cast<float>(h);
}

debugSafeArea* debugSafeAreaGet()
{
    if (!gSafeArea)
        gSafeArea = new debugSafeArea;
    return gSafeArea;
}

// ---------------------------------------------------------------- frame skip

debugFrameSkip::debugFrameSkip() : debugActor("FRAME SKIP") { sysActor::hold(this, kWaitUpdate); }

debugFrameSkip::~debugFrameSkip()
{
    if (gFrameSkip == this)
        gFrameSkip = nullptr;
}

void debugFrameSkip::update()
{
    // Steps 0, 1, 2 and back to 0; the hold below makes each release of the update worth one step.
    mode = (mode + 1) % 3;
    displayTimer = 180;
    sysActor::hold(this, kWaitUpdate);
}

void debugFrameSkip::draw()
{
    // The timer is unsigned, so the test keeps 0 from wrapping round.
    if (displayTimer > 0)
        --displayTimer;
}

debugFrameSkip* debugFrameSkipGet()
{
    if (!gFrameSkip)
        gFrameSkip = new debugFrameSkip;
    return gFrameSkip;
}

// ---------------------------------------------------------------- load meter

debugLoadGraph::debugLoadGraph(const debugRect& r, std::uint32_t argb, const char* text)
    : debugActor("LOAD METER PARTS"), rect(r), label(text)
{
    // Alpha is the top byte of argb but the last of colour: 0xFFFF0000 becomes {255, 0, 0, 255}.
    colour[0] = static_cast<std::uint8_t>(argb >> 16);
    colour[1] = static_cast<std::uint8_t>(argb >> 8);
    colour[2] = static_cast<std::uint8_t>(argb);
    colour[3] = static_cast<std::uint8_t>(argb >> 24);
}

void debugLoadGraph::draw()
{
    const debugRect area = debugSafeAreaMap(rect);
    const std::uint32_t count = std::min<std::uint32_t>(sampleCount, kDebugGraphSamples);
    for (std::uint32_t i = 0; i < count; ++i) {
        points[i][0] = area.x + (area.w / static_cast<float>(kDebugGraphSamples)) * static_cast<float>(i);
        // A sample equal to fullScale reaches the top of the rectangle, and 8333.333 rises 64 in a
        // height of 128. The default clamp is four times fullScale, so a long frame can rise above
        // the rectangle, up to four heights.
        points[i][1] = area.y + area.h - (area.h / fullScale) * std::min(samples[i], clamp);
    }
}

debugLoadMeter::debugLoadMeter() : debugActor("LOAD METERA")
{
    for (int i = 0; i < 6; ++i) {
        // All six graphs share one rectangle, so their curves overlay each other. They hang under
        // the meter and are not on the manager's child list.
        graphs[i] = new debugLoadGraph(rect, kGraphs[i].argb, kGraphs[i].label);
        sysActor::attachTo(this, graphs[i]);
    }
}

debugLoadMeter::~debugLoadMeter()
{
    if (gLoadMeter == this)
        gLoadMeter = nullptr;
}

debugLoadMeter* debugLoadMeterGet()
{
    if (!gLoadMeter)
        gLoadMeter = new debugLoadMeter;
    return gLoadMeter;
}

// ---------------------------------------------------------------- memory meter

debugMemoryBar::debugMemoryBar() : debugActor("USE METER PARTS") { bars[0].maximum = kMemoryBarMaximum; }

void debugMemoryBar::draw()
{
    if (!enabled)
        return;
    for (int b = 0; b < 3; ++b) {
        debugRect r = rect;
        // The default offsets become -15, -9 and -3, all negative, so the three bars are placed
        // from the right edge; an x of 0 or more would count from the left.
        r.x += 6.0f * static_cast<float>(b);
        const float maximum = static_cast<float>(bars[b].maximum);
        // A bar without a maximum stays empty.
        debugRect current = r, peak = r;
        // The height must be set before the mapping, which for a negative y works from the bottom
        // edge, so the bar grows upward. With 256 MiB of 512 MiB the height is 64; on a screen 720
        // high y is 619 and the bottom stays at 683.
        current.h = maximum > 0.0f ? r.h * static_cast<float>(bars[b].current) / maximum : 0.0f;
        peak.h = maximum > 0.0f ? r.h * static_cast<float>(bars[b].peak) / maximum : 0.0f;
        currentRects[b] = debugSafeAreaMap(current);
        peakRects[b] = debugSafeAreaMap(peak);
    }
}

debugMemoryMeter::debugMemoryMeter() : debugActor("MEMORY METERA")
{
    bar = new debugMemoryBar;
    sysActor::attachTo(this, bar);
}

debugMemoryMeter::~debugMemoryMeter()
{
    if (gMemoryMeter == this)
        gMemoryMeter = nullptr;
}

void debugMemoryMeter::refresh()
{
    if (!bar)
        return;
    std::uint64_t current = 0, peak = 0;
    if (!debugReadProcessMemory(&current, &peak))
        return;
    debugMemoryBarValue& v = bar->bars[0];
    v.current = current;
    v.peak = std::max({v.peak, peak, current});
}

// Reads the Linux status file of the process; 2048 kB gives 2097152 bytes. Without a VmRSS line it
// fails and leaves the outputs untouched, while a missing VmHWM makes the peak equal to the
// current use.
bool debugReadProcessMemory(std::uint64_t* current, std::uint64_t* peak)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return false;
    char line[256];
    std::uint64_t rss = 0, hwm = 0;
    bool haveRss = false;
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "VmRSS: %llu kB", &kb) == 1) {
            rss = kb * 1024;
            haveRss = true;
        } else if (std::sscanf(line, "VmHWM: %llu kB", &kb) == 1) {
            hwm = kb * 1024;
        }
    }
    std::fclose(file);
    if (!haveRss)
        return false;
    if (current)
        *current = rss;
    if (peak)
        *peak = std::max(hwm, rss);
    return true;
}

debugMemoryMeter* debugMemoryMeterGet()
{
    if (!gMemoryMeter)
        gMemoryMeter = new debugMemoryMeter;
    return gMemoryMeter;
}
