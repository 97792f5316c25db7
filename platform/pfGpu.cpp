/*
 * Answers the start-up checks with either a stored override or a freshly built description of the
 * recording device, and runs a device that counts scenes and presents. One mutex guards the
 * override for both its setter and its readers. The device draws nothing: a present with a
 * non-zero interval sleeps until a simulated blank, measured from the device's construction, and
 * then counts.
 */
#include "platform/pfGpu.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <time.h>

#include "platform/pfSystem.h"

namespace pf {
namespace {

struct ProbeOverride {
    std::mutex mutex;
    std::optional<GpuProbe> probe;
};

ProbeOverride& probeOverride()
{
    static ProbeOverride* o = new ProbeOverride;  // lives to the end of the process
    return *o;
}

constexpr std::pair<std::int32_t, std::int32_t> kCommonSizes[] = {
    {640, 480},   {720, 480},  {800, 600},   {960, 600},   {1024, 768},
    {1280, 720},  {1280, 800}, {1280, 1024}, {1366, 768},  {1600, 900},
    {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200},
};

constexpr std::int64_t kRecordingVideoMemory = 512LL * 1024 * 1024;
constexpr std::int64_t kBlankPeriodNs = 1000000000LL / 60;

std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

GpuProbe gpuRecordingProbe()
{
    GpuProbe probe;
    probe.adapter.description = "KLV recording device";
    probe.vertexShader = {3, 0};
    probe.pixelShader = {3, 0};
    probe.declTypes = kGpuDeclTypeUByte4;
    probe.primitiveMiscCaps = kGpuMiscColorWriteEnable | kGpuMiscIndependentWriteMasks;
    probe.totalVideoMemory = kRecordingVideoMemory;
    probe.freeVideoMemory = kRecordingVideoMemory;
    bool listed = withDisplayDriver([&] {
        // SDL answers a negative count on failure; the loop then does not run and the list stays
        // empty for the fallback below.
        int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m{};
            if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0)
                probe.displayModes.emplace_back(m.w, m.h);
        }
    });
    if (!listed || probe.displayModes.empty())
        probe.displayModes.assign(std::begin(kCommonSizes), std::end(kCommonSizes));
    return probe;
}

GpuProbe gpuProbe()
{
    {
        ProbeOverride& o = probeOverride();
        std::lock_guard<std::mutex> lock(o.mutex);
        // The copy is made while the lock is held, so a concurrent setGpuProbeOverride cannot
        // change it midway. The lock ends with this block, before SDL is asked for modes.
        if (o.probe)
            return *o.probe;
    }
    return gpuRecordingProbe();
}

// An empty optional removes the override, and gpuProbe builds the recording answer again.
void setGpuProbeOverride(std::optional<GpuProbe> probe)
{
    ProbeOverride& o = probeOverride();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.probe = std::move(probe);
}

GpuDevice::GpuDevice(const Params& params) : params_(params), epochNs_(monotonicNs()) {}

void GpuDevice::beginScene() { beginScenes_.fetch_add(1); }

void GpuDevice::endScene() { endScenes_.fetch_add(1); }

std::uint32_t GpuDevice::present()
{
    if (params_.presentInterval != 0)
        waitForBlank();
    presents_.fetch_add(1);
    return 0;
}

// Needs a non-zero interval, which present checks first, since the period is a divisor here.
// Intervals above 4 count as 4.
void GpuDevice::waitForBlank()
{
    // The next blank of the simulated display that is a multiple of the
    // interval away from the device's start.
    const std::int64_t period = kBlankPeriodNs * (params_.presentInterval > 4 ? 4 : params_.presentInterval);
    const std::int64_t now = monotonicNs();
    const std::int64_t since = now - epochNs_;
    // With interval 2 the period is 33333332 ns; 50000000 ns after the start the division gives 1,
    // so the target is 66666664 ns and the wait 16666664 ns. Exactly on a blank, a whole period is
    // waited.
    const std::int64_t next = epochNs_ + (since / period + 1) * period;
    std::int64_t left = next - now;
    while (left > 0) {
        timespec ts{static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
        // A signal cuts the sleep short: sleep the rest.
        if (nanosleep(&ts, nullptr) == 0)
            break;
        if (errno != EINTR)
            break;
        // Measured again from the fixed target, so repeated signals do not lengthen the wait.
        left = next - monotonicNs();
    }
}

}  // namespace pf
