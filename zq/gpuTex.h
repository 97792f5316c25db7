#pragma once
// Textures whose pixels live in system memory (gpuTex) and the texture job
// queue that turns them into device textures.
//
// A texture owns a pixel block in one of four pixel formats, or an image
// record holding a DDS file. `update` queues the job that makes its device
// texture (converted to 32-bit, optionally reduced, with a mip chain or DXT
// compressed); `requestUpload` queues the job that binds the device texture
// to the key {0, 0, id, 0} in the texture key registry; `release` queues its
// deletion once every earlier job of the texture has finished. Jobs wait in
// three lists that the main thread drains once per frame (gpuTexJobPump);
// only the pixel work of deferred mip chains runs elsewhere, on the one
// worker of the texture job queue.
#include <atomic>
#include <cstddef>
#include <cstdint>

class zqGpuTexture;
class zqTexBinding;
class zqFifoJobQueue;

// Pixel formats: 0 palette indices (1024-byte palette of R, G, B, A before
// the pixels), 1 16-bit (bits 0-4, 5-9, 10-14, alpha bit 15), 2 R, G, B,
// 3 R, G, B, A.
constexpr std::int32_t kGpuTexPaletted = 0;
constexpr std::int32_t kGpuTex16 = 1;
constexpr std::int32_t kGpuTex24 = 2;
constexpr std::int32_t kGpuTex32 = 3;

// Source kinds: 0 an encoded file, 1..3 raw parts (bit 0 palette, bit 1
// pixels; own memory is 3), 4 a device texture made elsewhere.
constexpr std::int32_t kGpuTexKindFile = 0;
constexpr std::int32_t kGpuTexKindOwn = 3;
constexpr std::int32_t kGpuTexKindWrapped = 4;

// The header of an encoded (DDS) file before its pixels.
constexpr std::size_t kGpuTexFileHeaderBytes = 128;

// The largest pixel part an image record may ask for without carrying it
// (zero-filled): a 4096 x 4096 image of 32 bits.
constexpr std::size_t kGpuTexMaxFilledBytes = std::size_t{4096} * 4096 * 4;

// Load states.
constexpr std::int32_t kGpuTexLoadNone = 0;
constexpr std::int32_t kGpuTexLoadQueued = 1;
constexpr std::int32_t kGpuTexLoadRunning = 2;
constexpr std::int32_t kGpuTexLoadDone = 3;

// Flags.
constexpr std::uint8_t kGpuTexReleased = 1;
constexpr std::uint8_t kGpuTexPublishQueued = 2;

// Device format codes the jobs make.
constexpr std::uint32_t kGpuTexDeviceFormat = 16;
constexpr std::uint32_t kGpuTexDeviceFormatAlt = 17;

struct gpuTexLoadParams {
    std::int32_t freeAfterLoad = 0;  // 1: free the pixel block once loaded
    std::int32_t singleLevel = 1;    // 1: no mip chain
    std::int32_t compression = 3;    // 0 DXT1, 1 DXT3, 2 DXT5, 3 none
    std::int32_t reduction = 0;      // 0 global level, 1 full, 2 half, 3 quarter
    std::int32_t deferred = 0;       // 0 immediate list, else deferred list
    std::int32_t mipLevels = 0;      // most levels (0: 12)
    std::uint8_t altFormat = 0;      // non-zero: device code 17 instead of 16
    std::int32_t ownerValue = 0;
};

// The global texture reduction level (0 full, 1 half, 2 quarter) and the
// global deferred-load switch that every new texture copies.
extern std::int32_t gpuTexReductionLevel;
extern std::int32_t gpuTexDeferredLoad;

class gpuTex {
public:
    // Own zero-filled memory (kind 3).
    gpuTex(std::int32_t format, std::uint16_t width, std::uint16_t height, std::int32_t ownerValue);
    // Wraps a device texture made elsewhere (kind 4): no reference taken,
    // never converted nor freed here.
    gpuTex(zqGpuTexture* device, std::int32_t ownerValue);
    // A texture from an image record of `size` bytes; null (and a logged
    // line) when the record's sizes or offsets do not fit in it.
    static gpuTex* gpuTexFromImage(const std::uint8_t* record, std::size_t size,
                                   std::int32_t ownerValue);
    virtual ~gpuTex();
    gpuTex(const gpuTex&) = delete;
    gpuTex& operator=(const gpuTex&) = delete;

    // Main thread only.
    void update();
    void requestUpload();
    void release();

    std::uint8_t* palette = nullptr;
    std::uint8_t* pixels = nullptr;
    zqGpuTexture* deviceTexture = nullptr;
    std::int32_t kind = kGpuTexKindOwn;
    std::int32_t format = kGpuTexPaletted;
    std::uint16_t id = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t* block = nullptr;
    std::size_t blockSize = 0;
    zqTexBinding* binding = nullptr;
    gpuTexLoadParams params;
    std::int32_t userValue = 0;
    std::atomic<std::int32_t> pendingJobs{0};
    std::atomic<std::int32_t> loadState{kGpuTexLoadNone};
    std::uint8_t flags = 0;

protected:
    // Fields at their initial values; the derived image classes fill them
    // from a record (initFromImage) or by size.
    explicit gpuTex(std::int32_t ownerValue);
    bool initFromImage(const std::uint8_t* record, std::size_t size);
    void allocateBlock(std::size_t bytes);
};

// ---- helpers -----------------------------------------------------------------------------
// Bits per pixel 8/16/24/32 -> format 0..3; anything else 0.
std::int32_t gpuTexFormatOfDepth(std::uint32_t bitsPerPixel);
std::uint32_t gpuTexBytesPerPixel(std::int32_t format);
// The reduction level of a job's reduction parameter.
std::int32_t gpuTexReductionOf(std::int32_t reduction);
// Writes height x width A8R8G8B8 values (bytes B, G, R, A), packed rows;
// other formats write nothing.
void gpuTexConvertPixels(std::uint8_t* dest, std::uint32_t height, std::int32_t format,
                         const std::uint8_t* source, const std::uint8_t* palette,
                         std::uint32_t width);
// Pixels of a halving chain that ends before its first 1 x 1 level and after
// at most `limit` levels; 0 for 1 x 1.
std::size_t gpuTexChainPixels(std::uint32_t width, std::uint32_t height, std::uint32_t limit);
// Levels of that chain (at least 1).
std::uint32_t gpuTexChainLevels(std::uint32_t width, std::uint32_t height, std::uint32_t limit);
void gpuTexFreePixels(gpuTex* texture);

// ---- jobs ----------------------------------------------------------------------------------
class gpuTexJob {
public:
    explicit gpuTexJob(gpuTex* t) : texture(t) {}
    virtual ~gpuTexJob() = default;
    // True when done (the pump then deletes the job).
    virtual bool run() = 0;

    gpuTex* texture;
    std::int32_t list = 0;
};

// List indices.
constexpr std::int32_t kGpuTexListRelease = 0;
constexpr std::int32_t kGpuTexListImmediate = 1;
constexpr std::int32_t kGpuTexListDeferred = 2;

// Runs the queued jobs (main thread, once per frame).
void gpuTexJobPump();
// Jobs waiting in a list.
std::size_t gpuTexJobCount(std::int32_t list);

// How often a failing file decode is tried before the texture is left
// without a device texture.
constexpr std::int32_t kGpuTexDecodeAttempts = 3;

// The texture job queue "zqTextureJobQueue".
zqFifoJobQueue* gpuTexJobQueueCreate();
// Creates it when there is none; answers whether it did.
bool gpuTexJobQueueInit();
zqFifoJobQueue* gpuTexJobQueue();
// Drops the queue (its worker finishes what it holds first).
void gpuTexJobQueueDestroy();

// Where the jobs report problems (one line each); standard error by default,
// nothing when null.
using gpuTexLogFn = void (*)(const char* line);
extern gpuTexLogFn gpuTexLog;
