#pragma once
// Pixels of the recording graphics device: plain images, the back buffer the
// screen capture reads, and textures (one level, reference counted) that the
// movie player writes its frames into. The recording device keeps every
// surface in memory, so a texture can be read back by whoever holds it.
// Main thread only, like the device itself.
#include <atomic>
#include <cstdint>
#include <vector>

namespace pf {

class GpuDevice;

// Surface formats, with the numeric values the game's code uses.
enum GpuFormat : std::uint32_t {
    GpuFormatUnknown = 0,
    GpuFormatA8R8G8B8 = 21,  // bytes blue, green, red, alpha
    GpuFormatX8R8G8B8 = 22,  // bytes blue, green, red, unused
    GpuFormatR5G6B5 = 23,    // 16-bit little-endian words
    GpuFormatA1R5G5B5 = 25,  // 16-bit little-endian words
};

// Bytes per pixel of a format; 0 for one the device does not know.
std::uint32_t gpuFormatBytes(std::uint32_t format);

// The largest side of a surface the recording device makes.
constexpr std::int32_t kGpuMaxSurfaceSide = 4096;

// Plain pixels: `height` rows of `pitch` bytes, top row first.
struct GpuImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t pitch = 0;
    std::uint32_t format = GpuFormatA8R8G8B8;
    std::vector<std::uint8_t> pixels;

    // Makes the image width x height of the format, cleared to zero bytes,
    // with rows packed (pitch = width x bytes per pixel). False, leaving the
    // image empty, for an unknown format or a side outside 1 .. 4096.
    bool reset(std::int32_t w, std::int32_t h, std::uint32_t fmt);
    std::uint8_t* row(std::int32_t y) { return pixels.data() + static_cast<std::size_t>(y) * pitch; }
    const std::uint8_t* row(std::int32_t y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * pitch;
    }
};

// The back buffer of the recording device: the program has one device, so
// this is one process-wide A8R8G8B8 image, made (black) at the device's
// back-buffer size on first use and made again when that size changes. What
// the frame shows is written into it by the drawing code (tests write it
// directly).
GpuImage& gpuBackBuffer(const GpuDevice& device);

// Texture requirements: the size and format the device makes for the ones
// asked. The recording device takes any side from 1 to 4096 and the formats
// above; false for anything else.
bool gpuCheckTextureRequirements(std::int32_t* width, std::int32_t* height, std::uint32_t* format);

// A texture of one level.
class GpuTexture {
public:
    // A new texture with count 1, cleared; null when the requirements check
    // refuses the size or format, or when the size would change.
    static GpuTexture* create(std::int32_t width, std::int32_t height, std::uint32_t format);

    void addRef() { refs_.fetch_add(1); }
    // Deletes the texture at the last release.
    void release();
    std::int32_t refCount() const { return refs_.load(); }

    // Gives the pixels to write and the row pitch; false while it is locked
    // already. Every lock is paired with an unlock.
    bool lock(std::uint8_t** bits, std::uint32_t* pitch);
    void unlock();

    std::int32_t width() const { return image_.width; }
    std::int32_t height() const { return image_.height; }
    std::uint32_t format() const { return image_.format; }
    // The content as it stands (read it outside a lock).
    const GpuImage& image() const { return image_; }
    // How many times it was unlocked after a write.
    std::uint64_t updates() const { return updates_; }

private:
    GpuTexture() = default;
    ~GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    std::atomic<std::int32_t> refs_{1};
    GpuImage image_;
    bool locked_ = false;
    std::uint64_t updates_ = 0;
};

}  // namespace pf
