#pragma once
// The hardware probe, which answers what the start-up checks ask of the
// graphics adapter (tests replace those answers), and a small stand-alone
// recording device that counts scenes and presents at the pace of a 60 Hz
// display. The game's graphics device layer draws through the backend
// interface instead (pfGpuBackend.h, recording backend in pfGpuRecording.h);
// GpuDevice serves only the back-buffer image of pfGpuTexture.h.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pfWindow.h"

namespace pf {

// Vertex declaration type bits.
constexpr std::uint32_t kGpuDeclTypeUByte4 = 0x1;
// Primitive capability bits.
constexpr std::uint32_t kGpuMiscColorWriteEnable = 0x80;
constexpr std::uint32_t kGpuMiscIndependentWriteMasks = 0x4000;

struct GpuAdapterIdentifier {
    std::string description;
    std::uint32_t vendorId = 0;
    // The 64-bit driver version as its high and low words.
    std::uint32_t driverVersionHigh = 0;
    std::uint32_t driverVersionLow = 0;
};

// A shader model version as the device reports it: major and minor bytes.
struct GpuShaderVersion {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
};

struct GpuProbe {
    // Whether the graphics interface can be opened at all.
    bool available = true;
    // Whether the adapter identifier and the capabilities can be read.
    bool identifierReadable = true;
    GpuAdapterIdentifier adapter;
    bool capsReadable = true;
    GpuShaderVersion vertexShader;
    GpuShaderVersion pixelShader;
    std::uint32_t declTypes = 0;
    std::uint32_t primitiveMiscCaps = 0;
    // The display modes of the primary display: (width, height), repeats
    // allowed.
    std::vector<std::pair<std::int32_t, std::int32_t>> displayModes;
    // Whether the video memory figures can be read; bytes.
    bool videoMemoryReadable = true;
    std::int64_t totalVideoMemory = 0;
    std::int64_t freeVideoMemory = 0;
};

// What the recording device reports: shader model 3.0 for both stages,
// UBYTE4 vertex data, colour write enable and independent write masks,
// 512 MB of video memory (all free), and the display modes of SDL's primary
// display when a real video driver runs, else a fixed list of common sizes.
GpuProbe gpuRecordingProbe();

// The probe the start-up checks read: the override when one is set, else the
// recording device's.
GpuProbe gpuProbe();
void setGpuProbeOverride(std::optional<GpuProbe> probe);

// A stand-alone recording device (not the game's display device).
class GpuDevice {
public:
    struct Params {
        WindowHandle window = kNoWindow;
        std::int32_t backBufferWidth = 640;
        std::int32_t backBufferHeight = 480;
        // 0 presents at once; 1 to 4 wait for the next 1st to 4th vertical
        // blank of a 60 Hz display, as a real device with that interval does.
        std::uint32_t presentInterval = 1;
    };

    explicit GpuDevice(const Params& params);
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    const Params& params() const { return params_; }

    // 0 when the device is usable (the recording device always is).
    std::uint32_t testCooperativeLevel() const { return 0; }
    void beginScene();
    void endScene();
    // Presents the frame; answers 0.
    std::uint32_t present();

    std::uint64_t beginSceneCount() const { return beginScenes_.load(); }
    std::uint64_t endSceneCount() const { return endScenes_.load(); }
    std::uint64_t presentCount() const { return presents_.load(); }

private:
    void waitForBlank();

    Params params_;
    std::atomic<std::uint64_t> beginScenes_{0};
    std::atomic<std::uint64_t> endScenes_{0};
    std::atomic<std::uint64_t> presents_{0};
    std::int64_t epochNs_;
};

}  // namespace pf
