#pragma once
// The game object that the run loop drives. Its initialisation creates every
// game-wide service in a fixed order; its update runs once per frame before
// the draw (pads, sound, file requests, the task tree, the display scenes,
// the animation) and ends with frame pacing; its draw runs the task tree's
// draw and presents; its shutdown takes the services down again. Main
// thread only.
#include <cstdint>

#include "zq/zqApplication.h"

class zqInputModule;
class zqHiResClock;
class zqTaskGroupSlots;
struct sysRandomHolder;

// Frame pacing in ticks of the high-resolution clock.
//
// Each update moves the target time on by one period and measures how late
// the last present was against it: up to 10% of a period is forgiven and
// the schedule restarts from that present; more than 90% skips the draw of
// this frame (answer 2), at most three frames in a row; anything between is
// drawn on the kept schedule.
struct mainFramePacer {
    std::uint32_t lateFrames = 0;
    std::uint64_t frequency = 1;  // ticks per second, at least 1
    std::uint64_t target = 0;     // when the next frame is due
    std::uint64_t lastPresent = 0;  // 0 until the first present
    // The period of the last paced update; 0 while unpaced.
    std::uint64_t period = 0;

    // Frequency (1 when the clock reports 0), target := now, no late frames.
    void start(zqHiResClock& clock);
    // One update's pacing; `viewFlag` 0 leaves the game unpaced. Answers 0,
    // or 2 to skip this frame's draw.
    std::uint32_t pace(std::uint8_t viewFlag, std::uint32_t framesPerSecond);
    // For a device whose present does not wait for the display: sleeps
    // until the frame's present is due (one period after the target), at
    // most one period.
    void waitForPresent(zqHiResClock& clock) const;
    void presented(std::uint64_t now) { lastPresent = now; }
};

// Hook for tests and diagnostics: called with the name of each step of
// init and shutdown just before it runs.
using mainGameStepHook = void (*)(const char* step);
void mainGameSetStepHook(mainGameStepHook hook);

// The game's root slotted task group, created once: slot 0 the resident
// group, slot 1 the flow root (whose creation starts the boot), slot 2 the
// resident actor group of the display and match code.
zqTaskGroupSlots* mainRootGroupGet();
zqTaskGroupSlots* mainRootGroupCurrent();

class mainGame : public zqGameInterface {
public:
    std::uint32_t init() override;
    std::uint32_t beforeRun() override;
    std::uint32_t afterInit() override;
    std::uint32_t shutdown() override;
    std::uint32_t beforeStop() override;
    std::uint32_t beforeShutdown() override;
    // 4 once the quit flag is set; 0 without doing anything while the
    // display device is lost; else the frame's work and its pacing (0, or 2
    // to skip the draw).
    std::uint32_t update() override;
    std::uint32_t draw() override;
    std::uint32_t endFrame() override;
    // Answers 2: the draw of the frame is skipped after a request.
    std::uint32_t handleRequest() override;
    // Event 1 (close) sets the quit flag and answers 4; event 2 (Alt+F4)
    // answers 5; others 0.
    std::uint32_t onEvent(std::uint32_t code) override;

    // The input module the pad manager is made with (set by the entry).
    void setInputModule(zqInputModule* input) { input_ = input; }
    zqInputModule* inputModule() const { return input_; }

    bool quitRequested() const { return quit_ != 0; }
    const mainFramePacer& pacer() const { return pacer_; }

private:
    std::uint8_t quit_ = 0;
    zqInputModule* input_ = nullptr;
    bool holdsGraphicsState_ = false;
    sysRandomHolder* random_ = nullptr;
    std::uint8_t flag_ = 0;
    mainFramePacer pacer_;
    zqHiResClock* clock_ = nullptr;
};
