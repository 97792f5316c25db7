#pragma once
// The per-frame present and the frame pacer: the game's draw ends with the
// present, which closes the scene, holds the frame to the wanted rate,
// presents, resets a device that was lost once it may be reset, applies
// pending display changes and opens the next scene.
//
// The pacer holds a rate in one of three ways: a fixed frame rate (waiting
// after the present against a running base time); a cadence of vertical
// blanks per frame for a nominal 60 Hz display that really refreshes at 60
// to 240 Hz, its table row found by measuring the presents; or plain sleeps
// towards one refresh period. Times are microseconds of the engine clock.
// Device thread only.
#include <cstdint>

// The cadence table: one row per real refresh rate, each with a pattern per
// divider 1..4; a pattern is its length L then L vertical-blank counts.
constexpr std::uint32_t kZqGpuCadenceRows = 15;
struct zqGpuCadenceRow {
    std::uint32_t rate;
    std::uint8_t patterns[4][13];
};
extern const zqGpuCadenceRow zqGpuCadenceTable[kZqGpuCadenceRows];

struct zqGpuPacerRecord {
    std::uint64_t presents[16];
    std::uint32_t nextSlot;
    std::uint32_t lastSlot;
    std::uint32_t count;
    std::uint32_t syncMode;
    std::uint32_t refreshRate;
    bool fullScreen;
    bool hardwareInterval;
    std::uint64_t cycleStart;
    std::uint32_t vblankPeriod;
    const std::uint8_t* pattern;
    std::uint32_t position;
    std::uint32_t row;
    std::uint32_t total;
    std::uint8_t lastStep;
    std::uint32_t deviationCount;
    std::uint64_t search;
    std::uint32_t bestRow;
    std::uint32_t smallestDeviation;
    // Cycles the search measured the current row again.
    std::uint32_t rowRepeats;
    float fixedRate;
    std::uint64_t base;
};

zqGpuPacerRecord& zqGpuPacer();

// The clock and sleeps the pacer uses (tests give a fake clock): now in
// microseconds, a sleep of whole milliseconds, and one turn of a spin.
struct zqGpuPaceHooks {
    std::uint64_t (*now)();
    void (*sleep)(std::uint32_t ms);
    void (*spin)();
};
// null: the engine clock, zqSleep and a processor pause.
void zqGpuPaceSetHooks(const zqGpuPaceHooks* hooks);

// Clears the record: no fixed rate, sync mode 1, refresh 60, window, the
// hardware-interval flag set; then restarts.
void zqGpuPaceInit();
// Restarts pacing (also after every device reset).
void zqGpuPaceReset();
void zqGpuPaceSetHardwareInterval(bool on);

// The per-frame present (the game draw's zqGpuPresent does its device work
// here).
void zqGpuPresentFrame();
// Its steps (tests).
bool zqGpuPaceBeforePresent();
void zqGpuPaceAfterPresent();
