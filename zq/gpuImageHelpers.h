#pragma once
// Small image and texture helpers of the graphics layer: the framed portrait
// picture, the image conversion job, the texture holder of a three-entry
// texture pack and the shader set chosen by the quality level.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "zq/gpuSoftImage.h"

// ---- picture on a frame ---------------------------------------------------------------------

constexpr std::uint16_t kGpuFramePictureWidth = 118;
constexpr std::uint16_t kGpuFramePictureHeight = 80;
// The portrait window: source pixel (sx, sy) lands on (32 + sx, 32 + sy).
constexpr int kGpuFramePictureInset = 32;
constexpr int kGpuFramePictureSource = 64;

// A 118 x 80 32-bit picture for the small portrait tiles: the frame colour
// everywhere except the window of columns 32..95 and rows 32..95, where each
// pixel of the 64 x 64 source is laid over the frame colour by its alpha,
// inverted: channel = (source × (255 − a) + frame × a) / 255, so alpha 0
// shows the source and 255 keeps the frame colour.
// The window's lower rows 80..95 lie below the 80-row picture: they are
// clipped (only source rows 0..47 are drawn) and nothing is written outside
// the picture. A source smaller than 64 x 64, or none, leaves the frame
// colour where it has no pixel. Every pixel's alpha is the frame colour's
// alpha (the tile is as opaque as its frame). Null when the picture cannot
// be made.
gpuImage* gpuImageFramePicture(const gpuImage* source, const std::uint8_t frame[4],
                               std::int32_t ownerValue);

// ---- image conversion job --------------------------------------------------------------------

// Rows converted per frame step.
constexpr int kGpuImageConvertRowsPerStep = 16;

// Converts a source image into a new image of the same size and the
// requested pixel format, a band of rows per frame step. The job holds a
// reference to the source until the conversion is done and then drops it.
// `scale` is a percentage applied to the red, green and blue channels
// (truncated, at most 255); 0 or less means none was given and counts as
// 100, which copies the pixels unchanged. The target format is 1, 2 or 3:
// paletted images cannot be written pixel by pixel, so format 0 (or any
// other) gives a job that is done at once without an image, as does a null
// source.
class gpuImageConvertJob {
public:
    gpuImageConvertJob(std::shared_ptr<gpuImage> source, std::int32_t format,
                       std::int32_t scale = 0, std::int32_t ownerValue = 0);
    ~gpuImageConvertJob();
    gpuImageConvertJob(const gpuImageConvertJob&) = delete;
    gpuImageConvertJob& operator=(const gpuImageConvertJob&) = delete;

    // One frame's work; true once the conversion is done.
    bool step();
    bool done() const { return done_; }
    // The converted image, handed to the caller (who then owns it); null
    // before the job is done or when it made none.
    gpuImage* takeResult();
    std::int32_t scale() const { return scale_; }
    // The source while the job still holds it.
    const std::shared_ptr<gpuImage>& source() const { return source_; }

private:
    std::shared_ptr<gpuImage> source_;
    gpuImage* target_ = nullptr;
    std::int32_t format_;
    std::int32_t scale_;
    std::int32_t ownerValue_;
    int nextRow_ = 0;
    bool done_ = false;
};

// ---- texture holder --------------------------------------------------------------------------

// One entry of a loaded texture pack: an image record.
struct gpuTexPackEntry {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// A texture pack as the holder sees it: loaded or not, and its entries.
class gpuTexPackSource {
public:
    virtual ~gpuTexPackSource() = default;
    virtual bool loaded() const = 0;
    virtual std::uint32_t count() const = 0;
    // An empty entry past the count.
    virtual gpuTexPackEntry entry(std::uint32_t index) const = 0;
};

// Holds two textures and a third texture of mode 3 made from the first three
// entries of a texture pack, and the pack itself. The third texture is made
// with record kind 3 whatever raw kind its entry says: its own palette and
// pixel memory (zero-filled where the entry carries none); an entry holding
// an encoded file stays one. An entry that is
// absent or damaged leaves its texture null; the holder still becomes
// ready, so that a screen never waits for ever on a broken pack.
class gpuTexHolder {
public:
    explicit gpuTexHolder(std::unique_ptr<gpuTexPackSource> pack, std::int32_t ownerValue = 0);
    // Releases both textures, the third texture and the pack.
    ~gpuTexHolder();
    gpuTexHolder(const gpuTexHolder&) = delete;
    gpuTexHolder& operator=(const gpuTexHolder&) = delete;

    // Once the pack has loaded, builds the textures and marks the holder
    // ready; answers whether it is ready.
    bool loadStep();
    bool ready() const { return ready_; }

    gpuTex* first = nullptr;
    gpuTex* second = nullptr;
    gpuTex* modeThree = nullptr;

private:
    std::unique_ptr<gpuTexPackSource> pack_;
    std::int32_t ownerValue_;
    bool ready_ = false;
};

// ---- shader set by quality -------------------------------------------------------------------

constexpr std::int32_t kGpuShaderFolderNone = -1;

struct gpuShaderSet {
    // 0 the first folder set, 1 the second, kGpuShaderFolderNone none.
    std::int32_t folderSet = kGpuShaderFolderNone;
    // Appended to every shader name; "" for none.
    const char* suffix = "";
    // Entries of the name table.
    std::int32_t entries = 0;
};

// The suffixes of quality levels 1 and 2 (which of the two is used follows
// the driver switch that also picks the shader pack) and of level 3.
constexpr const char* kGpuShaderSuffixMain = "_30";
constexpr const char* kGpuShaderSuffixAlt = "_30b";
constexpr const char* kGpuShaderSuffixLow = "_20";

// Folder set: level 0 the first, 1 and 2 the second, any other none. Name
// suffix: level 0 none with 48 entries; 1 and 2 the main suffix (the
// alternative one when `alternate`) with 37 entries; 3 "_20" with 37
// entries; any other level none with no entries.
gpuShaderSet gpuShaderSetByQuality(std::int32_t quality, bool alternate);
