/*
 * Builds images whose pixels live in memory and paints them pixel by pixel. The gpuImageCreate
 * functions are the way in: they construct the image and give it an id once it is usable. The
 * copies, scalings and blends all pass through readPixel and writePixel, which translate between
 * four bytes of red, green, blue and alpha and the stored format. Both find their bytes through
 * pixelAt, which alone decides whether a pixel exists, so the loops above them may run past an
 * edge. The rectangle copies share copyCore and differ just in the mode they hand it.
 */
#include "zq/gpuSoftImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "zq/zqDds.h"
#include "zq/zqGpuResource.h"
#include "zq/zqUniqueId.h"

gpuImage::gpuImage(std::int32_t ownerValue) : gpuTex(ownerValue) {}

gpuImage::gpuImage(std::int32_t fmt, std::uint16_t w, std::uint16_t h, std::int32_t ownerValue)
    : gpuTex(fmt, w, h, ownerValue)
{
}

gpuImage::gpuImage(zqGpuTexture* texture) : gpuTex(texture, 0) {}

// An id of 0 means none was allocated, as for an image that gpuImageCreate throws away after a
// failed initFromImage; nothing goes back to the table then.
gpuImage::~gpuImage()
{
    // Free the id before the texture goes (the table has its own lock).
    if (uniqueId != 0)
        zqFreeUniqueId(uniqueId);
    uniqueId = 0;
}

gpuImage* gpuImageCreate(const std::uint8_t* record, std::size_t size, std::int32_t ownerValue)
{
    // The length test must come first, since the depth is read from byte 7 of the 16-byte header.
    if (!record || size < 16)
        return nullptr;
    const std::uint8_t depth = record[7];
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32 && depth != 255)
        return nullptr;
    auto* image = new gpuImage(ownerValue);
    if (!image->initFromImage(record, size)) {
        delete image;
        return nullptr;
    }
    // The id is taken after the record has been accepted, so a rejected record uses none up.
    image->uniqueId = zqAllocUniqueId();
    return image;
}

// A format outside 0..3 falls back to paletted in the gpuTex constructor. The caller owns the
// returned image.
gpuImage* gpuImageCreateBlank(std::int32_t format, std::int32_t ownerValue, std::uint16_t width,
                              std::uint16_t height)
{
    auto* image = new gpuImage(format, width, height, ownerValue);
    image->uniqueId = zqAllocUniqueId();
    return image;
}

// The image has no pixel block here, so its pixels read as zeros and writes do nothing. No
// reference is taken on construction and none is dropped by the gpuTex destructor, so the texture
// has to outlive the image.
gpuImage* gpuImageCreateOnTexture(zqGpuTexture* texture)
{
    auto* image = new gpuImage(texture);
    image->uniqueId = zqAllocUniqueId();
    return image;
}

// ---- readers and writers -------------------------------------------------------------------

std::uint8_t* gpuImage::pixelAt(int x, int y) const
{
    // Negative coordinates must be refused before the casts to size_t below, which would turn them
    // into huge offsets.
    if (kind == kGpuTexKindFile || !pixels || !block || pixels < block || x < 0 || y < 0 || x >= width ||
        y >= height)
        return nullptr;
    const std::size_t bpp = gpuTexBytesPerPixel(format);
    // The offset counts from the start of the block, so that the palette in front of the pixels is
    // included when it is compared with blockSize. In a 4 x 2 paletted image pixel (1, 1) lies at
    // 1024 + (1 * 4 + 1) * 1 = 1029 of 1032 bytes.
    const std::size_t at = static_cast<std::size_t>(pixels - block) +
                           (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * bpp;
    if (at + bpp > blockSize)
        return nullptr;
    return block + at;
}

void gpuImage::readPixel(int x, int y, std::uint8_t rgba[4]) const
{
    // Clearing first gives callers defined zeros for a missing pixel and for a paletted image
    // without a palette.
    std::memset(rgba, 0, 4);
    const std::uint8_t* p = pixelAt(x, y);
    if (!p)
        return;
    switch (format) {
    case kGpuTexPaletted:
        if (palette)
            std::memcpy(rgba, palette + 4 * p[0], 4);
        break;
    case kGpuTex16: {
        // Five bits per channel, red lowest, and the top bit as alpha. The shift by 3 leaves the
        // low bits empty, so the brightest value read is 248: 0x801F gives (248, 0, 0, 255).
        const std::uint32_t v = p[0] | p[1] << 8;
        rgba[0] = static_cast<std::uint8_t>((v & 31) << 3);
        rgba[1] = static_cast<std::uint8_t>(((v >> 5) & 31) << 3);
        rgba[2] = static_cast<std::uint8_t>(((v >> 10) & 31) << 3);
        rgba[3] = (v & 0x8000) ? 255 : 0;
        break;
    }
    case kGpuTex24:
        std::memcpy(rgba, p, 3);
        rgba[3] = 255;
        break;
    default: std::memcpy(rgba, p, 4); break;
    }
}

void gpuImage::writePixel(int x, int y, const std::uint8_t rgba[4])
{
    std::uint8_t* p = pixelAt(x, y);
    if (!p)
        return;
    switch (format) {
    case kGpuTexPaletted: break;  // paletted images are read-only
    case kGpuTex16: {
        // The inverse of the 16-bit case in readPixel, with loss: red 205 is stored as 25 and
        // reads back as 200, and alpha 127 reads back as 0 while 128 reads back as 255.
        const std::uint32_t v = (rgba[0] >> 3) | (rgba[1] >> 3) << 5 | (rgba[2] >> 3) << 10 |
                                (rgba[3] >= 128 ? 0x8000u : 0u);
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        break;
    }
    case kGpuTex24: std::memcpy(p, rgba, 3); break;
    default: std::memcpy(p, rgba, 4); break;
    }
}

// ---- copies ----------------------------------------------------------------------------------

void gpuImage::copyCore(int dx, int dy, const gpuImage& src, gpuRect rect, Copy mode,
                        const std::uint8_t* key, std::uint8_t keyIndex)
{
    // A negative width mirrors the columns, while a negative height counts by its size alone and
    // flips nothing.
    const bool mirror = rect.width < 0;
    const int w = std::abs(static_cast<int>(rect.width));
    const int h = std::abs(static_cast<int>(rect.height));
    // The loop bounds clip against this image, not against the source. With dx = -3, a rectangle
    // 10 wide and an image 5 wide, i runs from 3 to 7 and fills columns 0 to 4. Source pixels
    // outside the source read as zeros, and a plain copy writes those zeros.
    const int i0 = std::max(0, -dx), i1 = std::min(w, static_cast<int>(width) - dx);
    const int j0 = std::max(0, -dy), j1 = std::min(h, static_cast<int>(height) - dy);
    static const std::uint8_t kTransparentWhite[4] = {255, 255, 255, 0};
    std::uint8_t px[4];
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            // The mirrored column is counted from the unclipped width, so clipping does not shift
            // the picture: at width 10, i = 3 takes source column 6.
            const int sx = rect.x + (mirror ? w - 1 - i : i);
            const int sy = rect.y + j;
            src.readPixel(sx, sy, px);
            switch (mode) {
            case Copy::Plain: break;
            case Copy::AlphaTest:
                if (px[3] == 0)
                    continue;
                break;
            case Copy::Keyed:
                // The key is compared before the alpha test, so a key whose own alpha is 0 still
                // matches and is written as transparent white rather than skipped.
                if (std::memcmp(px, key, 4) == 0) {
                    writePixel(dx + i, dy + j, kTransparentWhite);
                    continue;
                }
                if (px[3] == 0)
                    continue;
                break;
            case Copy::KeyedPalette: {
                // Only a paletted image holds indices (an encoded file holds
                // none, whatever its depth byte says).
                const std::uint8_t* index = src.format == kGpuTexPaletted ? src.pixelAt(sx, sy) : nullptr;
                // Comparing the stored index tells apart two palette entries of the same colour.
                // Outside the source there is no index; the pixel then reads with alpha 0 and is
                // skipped.
                if (index && *index == keyIndex) {
                    writePixel(dx + i, dy + j, kTransparentWhite);
                    continue;
                }
                if (px[3] == 0)
                    continue;
                break;
            }
            }
            writePixel(dx + i, dy + j, px);
        }
}

void gpuImage::copyRect(int dx, int dy, const gpuImage& source, gpuRect rect)
{
    copyCore(dx, dy, source, rect, Copy::Plain, nullptr, 0);
}

namespace {
// The sides of a gpuRect are signed 16-bit numbers, so a larger side is cut to 32767; a plain cast
// could turn it negative and mirror the copy.
gpuRect whole(const gpuImage& image)
{
    gpuRect r;
    r.width = static_cast<std::int16_t>(std::min<int>(image.width, 0x7FFF));
    r.height = static_cast<std::int16_t>(std::min<int>(image.height, 0x7FFF));
    return r;
}
}  // namespace

// Nothing is resized: a larger source is clipped, and a smaller one leaves the rest of this image
// as it was.
void gpuImage::copyImage(const gpuImage& source)
{
    copyCore(0, 0, source, whole(source), Copy::Plain, nullptr, 0);
}

void gpuImage::copyAlphaTest(int dx, int dy, const gpuImage& source, gpuRect rect)
{
    copyCore(dx, dy, source, rect, Copy::AlphaTest, nullptr, 0);
}

void gpuImage::copyWholeAlphaTest(int dx, int dy, const gpuImage& source)
{
    copyCore(dx, dy, source, whole(source), Copy::AlphaTest, nullptr, 0);
}

void gpuImage::copyKeyed(const gpuImage& source, gpuRect rect, const std::uint8_t key[4], int dx,
                         int dy)
{
    copyCore(dx, dy, source, rect, Copy::Keyed, key, 0);
}

void gpuImage::copyKeyedPalette(const gpuImage& source, gpuRect rect, std::uint8_t keyIndex,
                                int dx, int dy)
{
    copyCore(dx, dy, source, rect, Copy::KeyedPalette, nullptr, keyIndex);
}

void gpuImage::copyFromBuffer(const std::uint8_t* texels, std::uint32_t pitch, std::uint32_t w,
                              std::uint32_t h)
{
    if (!texels)
        return;
    const std::uint32_t cw = std::min<std::uint32_t>(w, width), ch = std::min<std::uint32_t>(h, height);
    for (std::uint32_t y = 0; y < ch; ++y)
        for (std::uint32_t x = 0; x < cw; ++x) {
            // The pitch is in bytes and may exceed 4 * w, so each row starts from its own multiple
            // of it.
            const std::uint8_t* t = texels + static_cast<std::size_t>(y) * pitch + 4 * x;
            const std::uint8_t rgba[4] = {t[2], t[1], t[0], t[3]};
            writePixel(static_cast<int>(x), static_cast<int>(y), rgba);
        }
}

void gpuImage::copyFromTexture(zqGpuTexture* texture, bool)
{
    // The device keeps no surface of a software image: the fast form copies
    // texel by texel as well.
    if (!texture)
        return;
    const std::uint32_t tw = texture->levelWidth(0), th = texture->levelHeight(0);
    std::uint32_t pitch = 0;
    const std::uint8_t* bits = texture->lockLevel(0, &pitch);
    if (bits) {
        const std::uint32_t rowBytes = texture->levelPitch(0), rows = texture->levelRows(0);
        // The rows are closed up because zqImageToArgb takes no pitch, while the locked level may
        // pad its rows. Copying them out first also lets the level be unlocked before the
        // conversion.
        std::vector<std::uint8_t> packed(static_cast<std::size_t>(rowBytes) * rows);
        for (std::uint32_t y = 0; y < rows; ++y)
            std::memcpy(packed.data() + static_cast<std::size_t>(y) * rowBytes,
                        bits + static_cast<std::size_t>(y) * pitch, std::min(rowBytes, pitch));
        texture->unlockLevel(0);
        std::vector<std::uint32_t> argb(static_cast<std::size_t>(tw) * th);
        if (zqImageToArgb(texture->format, packed.data(), tw, th, argb.data()))
            copyFromBuffer(reinterpret_cast<const std::uint8_t*>(argb.data()), tw * 4, tw, th);
    }
    // Reached also when the lock or the conversion fails, so the caller's reference is used up
    // either way; the image then keeps its old pixels.
    texture->release();
}

// ---- scaling ----------------------------------------------------------------------------------

void gpuImage::scaledCopy(const gpuImage& src, gpuRect from, gpuRect to, int filter)
{
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0)
        return;
    // Source pixels per destination pixel. Going from 10 columns to 4 gives 2.5, so nearest
    // sampling for i = 1 takes column 2.
    const float sx = static_cast<float>(from.width) / static_cast<float>(to.width);
    const float sy = static_cast<float>(from.height) / static_cast<float>(to.height);
    std::uint8_t px[4];
    for (int j = 0; j < to.height; ++j)
        for (int i = 0; i < to.width; ++i) {
            const int dx = to.x + i, dy = to.y + j;
            if (dx < 0 || dy < 0 || dx >= width || dy >= height)
                continue;
            if (filter == 0) {
                src.readPixel(from.x + static_cast<int>(static_cast<float>(i) * sx),
                              from.y + static_cast<int>(static_cast<float>(j) * sy), px);
                writePixel(dx, dy, px);
                continue;
            }
            // Box: the covered source area, partial edge columns and rows
            // weighted by their covered fraction.
            const float x0 = static_cast<float>(i) * sx, x1 = x0 + sx;
            const float y0 = static_cast<float>(j) * sy, y1 = y0 + sy;
            float sum[4] = {0, 0, 0, 0};
            for (int cy = static_cast<int>(y0); static_cast<float>(cy) < y1; ++cy) {
                const float wy = std::min(y1, static_cast<float>(cy + 1)) - std::max(y0, static_cast<float>(cy));
                for (int cx = static_cast<int>(x0); static_cast<float>(cx) < x1; ++cx) {
                    const float wx = std::min(x1, static_cast<float>(cx + 1)) - std::max(x0, static_cast<float>(cx));
                    src.readPixel(from.x + cx, from.y + cy, px);
                    for (int k = 0; k < 4; ++k)
                        sum[k] += static_cast<float>(px[k]) * wx * wy;
                }
            }
            const float area = sx * sy;
            std::uint8_t out[4];
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>(std::min(255.0f, sum[k] / area));
            writePixel(dx, dy, out);
        }
}

void gpuImage::scaledCopyWhole(const gpuImage& source)
{
    scaledCopy(source, whole(source), whole(*this), 0);
}

void gpuImage::halve(const gpuImage& src)
{
    std::uint8_t px[4];
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            std::uint32_t colour[3] = {0, 0, 0}, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                // k walks the 2 x 2 source block: its low bit picks the column, its high bit the
                // row. Places beyond the source read as zeros and still count in the division by
                // 4.
                src.readPixel(2 * i + (k & 1), 2 * j + (k >> 1), px);
                for (int c = 0; c < 3; ++c)
                    colour[c] += static_cast<std::uint32_t>(px[c]) * px[3] / 255;
                alpha += px[3];
            }
            // The colours are divided by 4 and not by the alpha sum, so they come out scaled by
            // coverage: one opaque pixel of 200 among three transparent ones gives colour 50 and
            // alpha 63.
            const std::uint8_t out[4] = {static_cast<std::uint8_t>(colour[0] / 4),
                                         static_cast<std::uint8_t>(colour[1] / 4),
                                         static_cast<std::uint8_t>(colour[2] / 4),
                                         static_cast<std::uint8_t>(alpha / 4)};
            writePixel(i, j, out);
        }
}

// ---- blending and colour ------------------------------------------------------------------------

void gpuImage::blend(const gpuImage& src, gpuRect rect, int mode)
{
    const int x0 = std::max(0, static_cast<int>(rect.x)), y0 = std::max(0, static_cast<int>(rect.y));
    // A width or height of zero or less means up to the source's far edge. The rectangle applies
    // to both images at the same coordinates, with no offset between them.
    const int w = rect.width > 0 ? rect.width : src.width - rect.x;
    const int h = rect.height > 0 ? rect.height : src.height - rect.y;
    const int x1 = std::min(rect.x + w, static_cast<int>(src.width));
    const int y1 = std::min(rect.y + h, static_cast<int>(src.height));
    std::uint8_t s[4], d[4];
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            src.readPixel(x, y, s);
            readPixel(x, y, d);
            // Mode 1 exchanges the roles: the destination is drawn over the
            // source.
            const std::uint8_t* top = mode == 1 ? d : s;
            const std::uint8_t* under = mode == 1 ? s : d;
            const int a = top[3];
            if (mode == 1 ? a == 255 : a == 0)
                continue;  // the pixel stays
            std::uint8_t out[4];
            // In either mode this is the case where the source shows alone, so it is copied with
            // its alpha.
            if (mode == 1 ? a == 0 : a == 255) {
                std::memcpy(out, s, 4);
            } else {
                // The arithmetic is in int, so a darker top colour gives a negative step: top 100
                // over 200 at alpha 128 is 200 - 50 = 150.
                for (int k = 0; k < 3; ++k)
                    out[k] = static_cast<std::uint8_t>(under[k] + (top[k] - under[k]) * a / 255);
                out[3] = static_cast<std::uint8_t>(std::min(255, under[3] + a));
            }
            writePixel(x, y, out);
        }
}

// The result is stored in the image's own format, so 16-bit images lose the low bits again on each
// call, and paletted ones stay unchanged.
void gpuImage::applyColour(float r, float g, float b, float a)
{
    const float f[4] = {r, g, b, a};
    std::uint8_t px[4];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            readPixel(x, y, px);
            for (int k = 0; k < 4; ++k)
                px[k] = static_cast<std::uint8_t>(
                    std::clamp(static_cast<float>(px[k]) * f[k], 0.0f, 255.0f));
            writePixel(x, y, px);
        }
}
