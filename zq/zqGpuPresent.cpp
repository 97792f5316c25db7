/*
 * Paces frames and presents them. zqGpuPresentFrame copies changed device settings into the shared
 * pacer record, waits, closes the scene, presents, stamps the time or waits again, applies display
 * changes and opens the next scene. With a negative fixed rate the wait comes before the present,
 * and at a nominal 60 Hz it can follow a table of blank counts chosen by measuring past presents;
 * with a positive rate the wait comes after it. zqGpuPaceInit has to run before the first frame,
 * as it sets the pattern pointer and the defaults.
 */
#include "zq/zqGpuPresent.h"

#include <algorithm>
#include <cstring>

#include "zq/zqClock.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqSync.h"

// Each pattern holds its length, then the blanks each frame stays up; patterns[n - 1] serves
// frames of n sixtieths of a second. At 75 Hz the first is 2, 1, 1, 1: five blanks for four
// frames, and 5/75 s equals 4/60 s. A length must stay below 16, because cadenceStep looks that
// many presents back in a ring of 16.
const zqGpuCadenceRow zqGpuCadenceTable[kZqGpuCadenceRows] = {
    {60, {{1, 1}, {2, 2, 2}, {2, 3, 3}, {2, 4, 4}}},
    {65, {{12, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {6, 3, 2, 2, 2, 2, 2}, {4, 4, 3, 3, 3}, {3, 5, 4, 4}}},
    {70, {{6, 2, 1, 1, 1, 1, 1}, {3, 3, 2, 2}, {4, 4, 3, 4, 3}, {3, 5, 5, 4}}},
    {75, {{4, 2, 1, 1, 1}, {4, 3, 2, 3, 2}, {4, 4, 4, 4, 3}, {4, 5, 5, 5, 5}}},
    {80, {{3, 2, 1, 1}, {3, 3, 3, 2}, {4, 4, 4, 4, 4}, {3, 6, 5, 5}}},
    {85, {{12, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1}, {6, 3, 3, 3, 3, 3, 2}, {4, 5, 4, 4, 4}, {3, 6, 6, 5}}},
    {90, {{4, 2, 1, 2, 1}, {4, 3, 3, 3, 3}, {4, 5, 4, 5, 4}, {4, 6, 6, 6, 6}}},
    {95, {{12, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2}, {6, 4, 3, 3, 3, 3, 3}, {4, 5, 5, 5, 4}, {3, 7, 6, 6}}},
    {100, {{3, 2, 2, 1}, {3, 4, 3, 3}, {4, 5, 5, 5, 5}, {3, 7, 7, 6}}},
    {105, {{4, 2, 2, 2, 1}, {4, 4, 3, 4, 3}, {4, 6, 5, 5, 5}, {4, 7, 7, 7, 7}}},
    {110, {{6, 2, 2, 2, 2, 2, 1}, {3, 4, 4, 3}, {4, 6, 5, 6, 5}, {3, 8, 7, 7}}},
    {115, {{12, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, {6, 4, 4, 4, 4, 4, 3}, {4, 6, 6, 6, 5}, {3, 8, 8, 7}}},
    {120, {{4, 2, 2, 2, 2}, {4, 4, 4, 4, 4}, {4, 6, 6, 6, 6}, {4, 8, 8, 8, 8}}},
    {180, {{4, 3, 3, 3, 3}, {4, 6, 6, 6, 6}, {4, 9, 9, 9, 9}, {4, 12, 12, 12, 12}}},
    {240, {{4, 4, 4, 4, 4}, {4, 8, 8, 8, 8}, {4, 12, 12, 12, 12}, {4, 16, 16, 16, 16}}},
};

namespace {

zqGpuPacerRecord gPacer;

// Stands for "no row measured yet", and is large so that the first row measured becomes the best.
constexpr std::uint32_t kNoDeviation = 0x7FFFFFFF;

std::uint64_t defaultNow() { return zqGetTimeUs(); }
void defaultSleep(std::uint32_t ms) { zqSleep(ms); }
void defaultSpin() {}

zqGpuPaceHooks gHooks{&defaultNow, &defaultSleep, &defaultSpin};

std::uint64_t now() { return gHooks.now(); }

void sleepMs(std::int64_t ms)
{
    // A sleep of 0xFFFFFFFF would mean "for ever".
    std::uint32_t v = ms <= 0 ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(ms, 0xFFFFFFFEll));
    gHooks.sleep(v);
}

std::uint64_t lastPresent() { return gPacer.presents[gPacer.lastSlot & 15]; }

// Loses only the place within the pattern; the chosen row and its deviation figures stay.
void restartCycle()
{
    gPacer.cycleStart = lastPresent();
    gPacer.position = 0;
    gPacer.total = 0;
}

// Sleeps towards a boundary `left` microseconds away: whole milliseconds,
// then a yield, then a spin for the last millisecond.
void waitRule(std::int64_t left)
{
    // This is one short wait, not the whole of it: callers loop and read the clock again.
    if (left > 2000)
        sleepMs(1);
    else if (left > 1000)
        sleepMs(0);
    else
        gHooks.spin();
}

void periodWait(std::uint32_t n, bool wait)
{
    const std::int64_t period = static_cast<std::int64_t>(n) * 1000000 / 60;
    std::int64_t elapsed = static_cast<std::int64_t>(now() - lastPresent());
    if (elapsed < 0)
        elapsed = 0;
    if (!wait && elapsed >= period)
        return;
    // Rounds up to the next whole period. With n = 1 the period is 16666, so 20000 elapsed gives
    // 33332 and a sleep of 13 ms.
    const std::int64_t next = (elapsed + period - 1) / period * period;
    const std::int64_t ms = (next - elapsed) / 1000;
    if (ms <= 0)
        sleepMs(0);
    else
        sleepMs(std::min<std::int64_t>(ms, 100));
}

void refreshSleep()
{
    // The rate must not be 0 here; zqGpuPaceBeforePresent takes that case away first.
    const std::int64_t target = 1000000 / static_cast<std::int64_t>(gPacer.refreshRate);
    const std::int64_t elapsed = static_cast<std::int64_t>(now() - lastPresent());
    if (elapsed >= target || target - elapsed <= 2000)
        return;
    // Wakes about a millisecond early. At 60 Hz with 4000 elapsed, 12666 remain and the sleep is
    // 11 ms.
    std::int64_t ms = (target - elapsed - 1000) / 1000;
    if (ms > 16)
        ms = 15;
    sleepMs(ms);
}

bool cadenceStep(std::uint32_t n)
{
    zqGpuPacerRecord& p = gPacer;
    const std::int64_t e = static_cast<std::int64_t>(now() - lastPresent());
    const std::int64_t budget = static_cast<std::int64_t>(n) * 1000000 / 60;
    if (e > budget) {
        // A late frame: start the pattern over and show it at once.
        restartCycle();
        return true;
    }
    const std::uint32_t length = p.pattern[0];
    std::int64_t extra = 0;
    // The position reaches the length only after that many presents in a row without a restart, so
    // the average below spans exactly one pattern.
    if (p.position >= length) {
        // A whole cycle: how close did this row come to the wanted time?
        const std::uint64_t before = p.presents[(p.lastSlot + 16 - length) & 15];
        const std::int64_t avg = static_cast<std::int64_t>(lastPresent() - before) / length;
        const std::int64_t wanted = static_cast<std::int64_t>(1000000 / 60) * n;
        const std::uint32_t dev = static_cast<std::uint32_t>(avg > wanted ? avg - wanted : wanted - avg);
        // A nonzero search means the rows are being tried in turn; it starts when row 0 gives its
        // first measurement.
        if (p.row == 0 && p.smallestDeviation == kNoDeviation)
            p.search = static_cast<std::uint64_t>(avg > 0 ? avg : 1) / n;
        std::uint32_t increment = 1;
        // A new best row, or one within 500 microseconds of the best, is held for another
        // measurement before moving on.
        if (dev < p.smallestDeviation) {
            p.smallestDeviation = dev;
            p.bestRow = p.row;
            increment = 0;
        } else if (p.row != p.bestRow &&
                   static_cast<std::uint64_t>(dev) < static_cast<std::uint64_t>(p.smallestDeviation) + 500) {
            increment = 0;
        }
        // A search measures a row at most twice: two rows that come out
        // equally close would otherwise hold it on the second for ever.
        if (p.search != 0 && increment == 0 && ++p.rowRepeats >= 2)
            increment = 1;
        std::uint32_t next = p.row;
        auto startOver = [&] {
            p.bestRow = 0;
            p.smallestDeviation = kNoDeviation;
            next = 0;
        };
        if (p.search != 0) {
            if (p.row + increment < kZqGpuCadenceRows) {
                next = p.row + increment;
            } else {
                // The table is used up, so settle on the best row. If even that missed by more
                // than 1000 microseconds, forget it and search again from row 0.
                p.search = 0;
                next = p.bestRow;
                if (p.smallestDeviation > 1000)
                    startOver();
            }
        } else {
            // Settled: a single bad cycle changes nothing. Eight cycles more than 500 over the
            // best start a new search; one within 100 clears the count, and those between leave it
            // alone.
            const std::int64_t over = static_cast<std::int64_t>(dev) - p.smallestDeviation;
            next = p.bestRow;
            if (over <= 100) {
                p.deviationCount = 0;
            } else if (over > 500) {
                if (p.deviationCount < 8)
                    ++p.deviationCount;
                if (p.deviationCount >= 8) {
                    p.deviationCount = 0;
                    startOver();
                }
            }
        }
        if (next != p.row) {
            p.deviationCount = 0;
            p.rowRepeats = 0;
        }
        p.row = next;
        // Reloaded even when the row stays the same. The position must return to 0 before the step
        // is read below, since it now points past the pattern's end.
        p.pattern = zqGpuCadenceTable[next].patterns[n - 1];
        p.vblankPeriod = 1000000 / zqGpuCadenceTable[next].rate;
        p.position = 0;
        p.total = 0;
    } else {
        const std::int64_t passed =
            static_cast<std::int64_t>(zqGpuCadenceTable[p.row].rate) * e / 1000000;
        // Blanks gone by beyond the last step count against the coming one. On the first frame
        // after a reset in mode 2, 20000 microseconds at 60 Hz are 1 blank against a last step of
        // 0, so the step of 2 shrinks to 1.
        if (passed >= p.lastStep) {
            extra = passed - p.lastStep;
            p.total += static_cast<std::uint32_t>(extra);
        }
    }
    const std::uint8_t* pattern = p.pattern;
    const std::uint32_t len = pattern[0];
    std::int64_t step = pattern[1 + p.position];
    while (extra > 0) {
        if (extra <= step) {
            step -= extra;
            break;
        }
        extra -= step;
        // The delay has eaten the rest of the pattern, so begin it again and present without
        // sleeping.
        if (++p.position >= len) {
            restartCycle();
            return true;
        }
        step = pattern[1 + p.position];
    }
    p.total += static_cast<std::uint32_t>(step);
    p.lastStep = static_cast<std::uint8_t>(step);
    if (pattern[1 + p.position] != 1) {
        // A one-blank step leaves the wait to the present itself.
        const std::int64_t ms = (static_cast<std::int64_t>(p.vblankPeriod) * step - e) / 1000;
        if (ms > 1)
            sleepMs(std::min<std::int64_t>(ms, 100));
    }
    ++p.position;
    return true;
}

}  // namespace

zqGpuPacerRecord& zqGpuPacer() { return gPacer; }

// Null brings the default clock and sleeps back. The struct is copied, so the caller's need not
// outlive the call.
void zqGpuPaceSetHooks(const zqGpuPaceHooks* hooks)
{
    gHooks = hooks ? *hooks : zqGpuPaceHooks{&defaultNow, &defaultSleep, &defaultSpin};
}

void zqGpuPaceInit()
{
    // Clearing alone would leave a fixed rate of 0, which turns off the wait before the present.
    // The settings come before the reset because it reads the sync mode.
    std::memset(&gPacer, 0, sizeof gPacer);
    gPacer.fixedRate = -1.0f;
    gPacer.syncMode = 1;
    gPacer.refreshRate = 60;
    gPacer.fullScreen = false;
    gPacer.hardwareInterval = true;
    zqGpuPaceReset();
}

void zqGpuPaceReset()
{
    zqGpuPacerRecord& p = gPacer;
    const std::uint64_t t = now();
    p.count = 0;
    p.nextSlot = 0;
    p.lastSlot = 0;
    p.presents[0] = t;
    p.cycleStart = t;
    p.vblankPeriod = 16666;
    p.position = 0;
    p.row = 0;
    p.bestRow = 0;
    p.smallestDeviation = kNoDeviation;
    p.total = 0;
    p.search = 0;
    p.deviationCount = 0;
    p.rowRepeats = 0;
    p.lastStep = 0;
    const std::uint32_t blanks = p.syncMode == 2 || p.syncMode == 5   ? 2
                                 : p.syncMode == 3 || p.syncMode == 6 ? 3
                                                                      : 1;
    p.pattern = zqGpuCadenceTable[0].patterns[blanks - 1];
}

void zqGpuPaceSetHardwareInterval(bool on)
{
    // Resets only on a real change, so repeated calls do not throw away a finished search.
    if (gPacer.hardwareInterval != on) {
        gPacer.hardwareInterval = on;
        zqGpuPaceReset();
    }
}

bool zqGpuPaceBeforePresent()
{
    const zqGpuPacerRecord& p = gPacer;
    if (p.fixedRate >= 0.0f)
        return true;
    const std::uint32_t mode = p.syncMode;
    if (mode == 0 || mode > 8)
        return true;
    // Modes 5 to 8 use the same n as 1 to 4 but do not wait once late: mode 6 is n = 2 without
    // that wait.
    const std::uint32_t n = mode <= 4 ? mode : mode - 4;
    const bool wait = mode <= 4;
    if (p.refreshRate == 0) {
        periodWait(n, wait);
        return true;
    }
    if (p.fullScreen && p.hardwareInterval) {
        refreshSleep();
        return true;
    }
    if (p.refreshRate == 60)
        return cadenceStep(n);
    refreshSleep();
    return true;
}

void zqGpuPaceAfterPresent()
{
    zqGpuPacerRecord& p = gPacer;
    if (p.fixedRate < 0.0f) {
        // Advances before writing, so the slot 0 time set by the reset survives as the start of
        // the first interval.
        p.nextSlot = (p.nextSlot + 1) & 15;
        p.presents[p.nextSlot] = now();
        p.lastSlot = p.nextSlot;
        if (p.count < 16)
            ++p.count;
        return;
    }
    if (p.fixedRate == 0.0f)
        return;
    const auto period = static_cast<std::int64_t>(1000000.0f / p.fixedRate);
    if (period <= 0)
        return;
    std::int64_t minimum = 0;
    if (p.syncMode >= 1 && p.syncMode <= 4)
        minimum = p.syncMode * period;
    else if (p.syncMode >= 5 && p.syncMode <= 8)
        minimum = (p.syncMode - 4) * period;
    // A minimum above one second is dropped: rate 2 in mode 3 would ask for 1500000.
    if (minimum > 1000000)
        minimum = 0;
    bool late = p.syncMode >= 1 && p.syncMode <= 4;
    auto elapsed = [&] { return static_cast<std::int64_t>(now() - p.base); };
    std::int64_t e = elapsed();
    while (e >= 0 && e < minimum) {
        waitRule(minimum - e);
        e = elapsed();
        late = false;
    }
    // Having waited above clears late, so this is for frames that arrived past the minimum by over
    // 100 microseconds. At rate 30, 40000 elapsed in mode 1 waits until 66666.
    if (late && e - minimum > 100) {
        // A late frame waits for the next whole period.
        const std::int64_t boundary = (e / period + 1) * period;
        while (e < boundary) {
            waitRule(boundary - e);
            e = elapsed();
        }
    }
    // Moving the base by whole periods carries the remainder over, so small overshoots do not add
    // up to drift: 33400 at rate 30 moves it 33333 and leaves 67.
    const std::int64_t k = e / period;
    if (k > 0)
        p.base += static_cast<std::uint64_t>(k * period);
    else
        p.base = now();
}

void zqGpuPresentFrame()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b)
        return;
    zqGpuDeviceRecord& d = zqGpuDevice();
    zqGpuPacerRecord& p = gPacer;
    // Follow the device's settings; each change starts pacing over.
    if (d.refreshRate != p.refreshRate) {
        p.refreshRate = d.refreshRate;
        zqGpuPaceReset();
    }
    if (d.syncMode != p.syncMode) {
        p.syncMode = d.syncMode;
        zqGpuPaceReset();
    }
    if (zqGpuIsFullScreen() != p.fullScreen) {
        p.fullScreen = zqGpuIsFullScreen();
        zqGpuPaceReset();
    }
    // The base is set only on entering fixed-rate pacing; setting it each frame would lose the
    // carried remainder.
    if (d.frameRate >= 0.0f) {
        if (p.fixedRate < 0.0f)
            p.base = now();
        p.fixedRate = d.frameRate;
    }
    const bool ok = zqGpuPaceBeforePresent();
    zqGpuEndScene();
    if (ok && b->present() != pf::kGpuOk) {
        // Lost: once the device may be reset, reset it; the frame is only
        // opened again.
        if (b->testCooperativeLevel() == pf::kGpuErrDeviceNotReset) {
            // The parameters are refilled before the reset, and the window mode is committed only
            // if it succeeds. This path skips the pacer's stamp, so a failed present is not
            // measured.
            zqGpuFillPresentParameters();
            if (zqGpuResetDevice(&d.params))
                zqGpuCommitWindowMode();
            else
                sleepMs(1);
        }
        zqGpuBeginScene();
        return;
    }
    zqGpuPaceAfterPresent();
    // Display changes go between the closed scene and the next one. Each frame on which they
    // return 1 uses up one foreground attempt.
    if (zqGpuApplyDisplayChanges() == 1 && d.foregroundAttempts > 0) {
        --d.foregroundAttempts;
        zqGpuBringToForeground(d.window);
    }
    zqGpuBeginScene();
}
