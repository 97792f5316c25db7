// Small image and texture helpers of the graphics layer.
#include "zq/gpuImageHelpers.h"

#include <algorithm>
#include <vector>

// ---- picture on a frame ---------------------------------------------------------------------

gpuImage* gpuImageFramePicture(const gpuImage* source, const std::uint8_t frame[4],
                               std::int32_t ownerValue)
{
    // The frame colour is needed for every pixel, so a null one is turned away before an image is
    // created.
    if (frame == nullptr)
        return nullptr;
    gpuImage* picture = gpuImageCreateBlank(kGpuTex32, ownerValue, kGpuFramePictureWidth,
                                            kGpuFramePictureHeight);
    if (picture == nullptr)
        return nullptr;
    // A null source counts as 0 x 0, so the window test below fails for every pixel and the
    // pointer is not used. From a larger source only the first 64 columns and rows are read.
    const int sourceWidth = source ? std::min<int>(source->width, kGpuFramePictureSource) : 0;
    const int sourceHeight = source ? std::min<int>(source->height, kGpuFramePictureSource) : 0;
    for (int y = 0; y < kGpuFramePictureHeight; ++y) {
        for (int x = 0; x < kGpuFramePictureWidth; ++x) {
            std::uint8_t out[4] = {frame[0], frame[1], frame[2], frame[3]};
            const int sx = x - kGpuFramePictureInset;
            const int sy = y - kGpuFramePictureInset;
            // The window is clipped to the picture by the loop bounds: its
            // rows below 79 are never visited.
            if (sx >= 0 && sy >= 0 && sx < sourceWidth && sy < sourceHeight) {
                std::uint8_t px[4];
                source->readPixel(sx, sy, px);
                // The two weights add up to 255, so the quotient fits a byte: source 200, frame
                // 100 and alpha 51 give (200 * 204 + 100 * 51) / 255 = 180. The loop leaves out[3]
                // at the frame's alpha.
                const unsigned a = px[3];
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>((px[c] * (255u - a) + frame[c] * a) / 255u);
            }
            picture->writePixel(x, y, out);
        }
    }
    return picture;
}

// ---- image conversion job --------------------------------------------------------------------

gpuImageConvertJob::gpuImageConvertJob(std::shared_ptr<gpuImage> source, std::int32_t format,
                                       std::int32_t scale, std::int32_t ownerValue)
    : source_(std::move(source)), format_(format), scale_(scale > 0 ? scale : 100),
      ownerValue_(ownerValue)
{
}

// The job owns the image until takeResult clears target_; a result nobody took is deleted here.
gpuImageConvertJob::~gpuImageConvertJob() { delete target_; }

// The first call creates the target and also converts the first band. With 40 rows the bands are 0
// to 15, 16 to 31 and 32 to 39, so the third call answers true.
bool gpuImageConvertJob::step()
{
    if (done_)
        return true;
    if (target_ == nullptr) {
        const bool writable = format_ == kGpuTex16 || format_ == kGpuTex24 || format_ == kGpuTex32;
        if (source_ && writable)
            target_ = gpuImageCreateBlank(format_, ownerValue_, source_->width, source_->height);
        // A null source, a format outside the three and a failed creation all end here: the job is
        // done, the source is dropped and takeResult will give null.
        if (target_ == nullptr) {
            source_.reset();
            done_ = true;
            return true;
        }
    }
    const int height = target_->height;
    const int width = target_->width;
    const int end = std::min(height, nextRow_ + kGpuImageConvertRowsPerStep);
    for (int y = nextRow_; y < end; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t px[4];
            source_->readPixel(x, y, px);
            if (scale_ != 100) {
                for (int c = 0; c < 3; ++c) {
                    // The product is formed in 64 bits so that a large percentage cannot overflow
                    // it. At 150 percent, 200 becomes 300 and is capped at 255; at 50 percent, 101
                    // becomes 50. Alpha stays as read.
                    const std::int64_t v = std::int64_t{px[c]} * scale_ / 100;
                    px[c] = static_cast<std::uint8_t>(std::min<std::int64_t>(v, 255));
                }
            }
            target_->writePixel(x, y, px);
        }
    }
    nextRow_ = end;
    // An image without rows also gets here on its first step, since nextRow_ and height are both
    // 0.
    if (nextRow_ >= height) {
        source_.reset();
        done_ = true;
    }
    return done_;
}

gpuImage* gpuImageConvertJob::takeResult()
{
    if (!done_)
        return nullptr;
    // Clearing target_ passes ownership on: the destructor then has nothing to delete, and a
    // second call returns null.
    gpuImage* result = target_;
    target_ = nullptr;
    return result;
}

// ---- texture holder --------------------------------------------------------------------------

gpuTexHolder::gpuTexHolder(std::unique_ptr<gpuTexPackSource> pack, std::int32_t ownerValue)
    : pack_(std::move(pack)), ownerValue_(ownerValue)
{
}

gpuTexHolder::~gpuTexHolder()
{
    for (gpuTex* t : {first, second, modeThree}) {
        if (t != nullptr)
            t->release();
    }
    first = second = modeThree = nullptr;
    pack_.reset();
}

// Meant to be called again until it answers true; while the pack is still loading it changes
// nothing.
bool gpuTexHolder::loadStep()
{
    if (ready_)
        return true;
    if (!pack_ || !pack_->loaded())
        return false;
    // Indices are checked against the count first. A pack of one entry leaves b and c empty, and
    // their null data skips the texture creation below.
    const gpuTexPackEntry a = pack_->count() > 0 ? pack_->entry(0) : gpuTexPackEntry{};
    const gpuTexPackEntry b = pack_->count() > 1 ? pack_->entry(1) : gpuTexPackEntry{};
    const gpuTexPackEntry c = pack_->count() > 2 ? pack_->entry(2) : gpuTexPackEntry{};
    if (a.data != nullptr)
        first = gpuTex::gpuTexFromImage(a.data, a.size, ownerValue_);
    if (b.data != nullptr)
        second = gpuTex::gpuTexFromImage(b.data, b.size, ownerValue_);
    // The third texture takes its entry's palette and pixels as raw parts
    // of its own (record kind 3); a copy keeps the pack untouched.
    if (c.data != nullptr && c.size >= 16) {
        std::vector<std::uint8_t> record(c.data, c.data + c.size);
        // The size test above keeps index 6 inside the copy. A zero in this byte is left alone;
        // any other value becomes 3.
        if (record[6] != 0)
            record[6] = 3;
        modeThree = gpuTex::gpuTexFromImage(record.data(), record.size(), ownerValue_);
    }
    // Set even when a texture came out null. Later calls return at the top, so the three pointers
    // are not overwritten by a second set of textures.
    ready_ = true;
    return true;
}

// ---- shader set by quality -------------------------------------------------------------------

gpuShaderSet gpuShaderSetByQuality(std::int32_t quality, bool alternate)
{
    gpuShaderSet set;
    // Level 3 matches neither branch and keeps kGpuShaderFolderNone, although the switch below
    // does give it a suffix and entries.
    if (quality == 0)
        set.folderSet = 0;
    else if (quality == 1 || quality == 2)
        set.folderSet = 1;
    switch (quality) {
    case 0:
        set.suffix = "";
        set.entries = 48;
        break;
    case 1:
    case 2:
        set.suffix = alternate ? kGpuShaderSuffixAlt : kGpuShaderSuffixMain;
        set.entries = 37;
        break;
    case 3:
        set.suffix = kGpuShaderSuffixLow;
        set.entries = 37;
        break;
    // A level such as -1 or 4 keeps the defaults of the struct: no folder set, an empty suffix and
    // 0 entries.
    default:
        break;
    }
    return set;
}
