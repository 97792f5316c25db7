/*
 * Turns textures held in memory into device textures through jobs run by gpuTexJobPump. A gpuTex
 * gets its pixels from a record or a blank allocation; update() queues a load job, requestUpload()
 * a job that enters the result in the texture registry, and release() a job that deletes the
 * object. Each queued job counts in pendingJobs, which keeps the object alive until the others are
 * done. The loadState and flags fields stop a second load and tell jobs that a texture was
 * released. The three job lists are shared under gpuTextureJobLock.
 */
#include "zq/gpuTex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <new>
#include <vector>

#include "platform/pfGpuBackend.h"
#include "zq/zqDds.h"
#include "zq/zqGlobals.h"
#include "zq/zqGpuResource.h"
#include "zq/zqJob.h"
#include "zq/zqTexKey.h"

std::int32_t gpuTexReductionLevel = 0;
// Copied into a texture's params by its constructor, so a later change does not reach textures
// that already exist.
std::int32_t gpuTexDeferredLoad = 0;

namespace {

void logToStderr(const char* line) { std::fprintf(stderr, "%s\n", line); }

void report(const char* line);

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A side stops at 1 while the other goes on shrinking: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
std::uint32_t halfSide(std::uint32_t s) { return s > 1 ? s / 2 : 1; }
std::uint32_t shifted(std::uint32_t s, std::uint32_t by)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, hence the test. A side of 8
    // shifted by 2 gives 2, and by 5 gives 1.
    const std::uint32_t v = by >= 32 ? 0 : s >> by;
    return v ? v : 1;
}
// Counts the levels down to and including 1 x 1, so 8 x 2 has four. gpuTexChainLevels leaves the 1
// x 1 level out and gives three.
std::uint32_t fullChain(std::uint32_t w, std::uint32_t h)
{
    std::uint32_t n = 1;
    for (std::uint32_t s = std::max(w, h); s > 1; s >>= 1)
        ++n;
    return n;
}

}  // namespace

// May be replaced by another function, or set to null to silence the messages.
gpuTexLogFn gpuTexLog = &logToStderr;

namespace {
void report(const char* line)
{
    if (gpuTexLog)
        gpuTexLog(line);
}
}  // namespace

// ---- helpers -----------------------------------------------------------------------------

std::int32_t gpuTexFormatOfDepth(std::uint32_t bits)
{
    switch (bits) {
    case 16: return kGpuTex16;
    case 24: return kGpuTex24;
    case 32: return kGpuTex32;
    default: return kGpuTexPaletted;
    }
}

// Allocation, bounds checks and row offsets all rest on these sizes, so they must match what
// gpuTexConvertPixels reads per pixel.
std::uint32_t gpuTexBytesPerPixel(std::int32_t format)
{
    switch (format) {
    case kGpuTex16: return 2;
    case kGpuTex24: return 3;
    case kGpuTex32: return 4;
    default: return 1;
    }
}

// Zero follows the global level, while 1 to 3 fix a reduction of 0 to 2. With the global level at
// 2, a setting of 0 gives 2 but a setting of 1 keeps the full size.
std::int32_t gpuTexReductionOf(std::int32_t reduction)
{
    switch (reduction) {
    case 0: return gpuTexReductionLevel >= 0 && gpuTexReductionLevel <= 2 ? gpuTexReductionLevel : 0;
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

// Writes 4 * width * height bytes with no gaps between rows. A caller whose target has a pitch
// must convert one row at a time, as convertPlain does. Paletted pixels without a palette become
// zeros.
void gpuTexConvertPixels(std::uint8_t* dest, std::uint32_t height, std::int32_t format,
                         const std::uint8_t* src, const std::uint8_t* palette, std::uint32_t width)
{
    if (format < 0 || format > 3 || !dest || !src)
        return;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t a = 0, r = 0, g = 0, b = 0;
        switch (format) {
        case kGpuTexPaletted:
            if (palette) {
                const std::uint8_t* e = palette + 4 * src[i];
                r = e[0];
                g = e[1];
                b = e[2];
                a = e[3];
            }
            break;
        case kGpuTex16: {
            // The same bit layout as gpuImage's 16-bit reader: 0x83E0 has the alpha bit and all
            // five green bits set, giving alpha 255 and green 248.
            const std::uint32_t x = le16(src + 2 * i);
            a = (x & 0x8000) ? 255 : 0;
            r = (x & 31) << 3;
            g = ((x >> 5) & 31) << 3;
            b = ((x >> 10) & 31) << 3;
            break;
        }
        case kGpuTex24:
            a = 255;
            r = src[3 * i];
            g = src[3 * i + 1];
            b = src[3 * i + 2];
            break;
        default:
            r = src[4 * i];
            g = src[4 * i + 1];
            b = src[4 * i + 2];
            a = src[4 * i + 3];
            break;
        }
        zqStoreArgb(dest + 4 * i, a << 24 | r << 16 | g << 8 | b);
    }
}

// For 8 x 2 this counts 8 x 2, 4 x 1 and 2 x 1. The result is at least 1, even for a 1 x 1 image
// or a limit of 0, so a caller can rely on a base level.
std::uint32_t gpuTexChainLevels(std::uint32_t width, std::uint32_t height, std::uint32_t limit)
{
    std::uint32_t levels = 0;
    std::uint32_t w = std::max(1u, width), h = std::max(1u, height);
    while (levels < limit && !(w == 1 && h == 1)) {
        ++levels;
        w = halfSide(w);
        h = halfSide(h);
    }
    return std::max(1u, levels);
}

// Sums the pixels of the levels gpuTexChainLevels counts, 16 + 4 + 2 = 22 for 8 x 2, except that a
// 1 x 1 image gives 0 here and one level there.
std::size_t gpuTexChainPixels(std::uint32_t width, std::uint32_t height, std::uint32_t limit)
{
    if (width <= 1 && height <= 1)
        return 0;
    std::size_t sum = 0;
    std::uint32_t w = width, h = height;
    for (std::uint32_t l = 0; l < limit && !(w == 1 && h == 1); ++l) {
        sum += static_cast<std::size_t>(w) * h;
        w = halfSide(w);
        h = halfSide(h);
    }
    return sum;
}

// The palette and pixels pointers lead into the block, so they are cleared with it. The delete
// must name the same alignment of 16 as the new in allocateBlock. A second call finds no block and
// returns.
void gpuTexFreePixels(gpuTex* t)
{
    if (!t || !t->block)
        return;
    ::operator delete(t->block, std::align_val_t(16));
    t->block = nullptr;
    t->blockSize = 0;
    t->palette = nullptr;
    t->pixels = nullptr;
}

// ---- construction --------------------------------------------------------------------------

gpuTex::gpuTex(std::int32_t ownerValue) : userValue(ownerValue)
{
    params.deferred = gpuTexDeferredLoad;
    params.ownerValue = ownerValue;
}

// Even zero bytes get an allocation, because update() and startLoad() take a null block to mean
// that the pixels are gone. blockSize still records 0, so no pixel passes a bounds check.
void gpuTex::allocateBlock(std::size_t bytes)
{
    gpuTexFreePixels(this);
    block = static_cast<std::uint8_t*>(::operator new(bytes ? bytes : 1, std::align_val_t(16)));
    std::memset(block, 0, bytes ? bytes : 1);
    blockSize = bytes;
}

gpuTex::gpuTex(std::int32_t fmt, std::uint16_t w, std::uint16_t h, std::int32_t ownerValue)
    : gpuTex(ownerValue)
{
    kind = kGpuTexKindOwn;
    format = fmt >= 0 && fmt <= 3 ? fmt : kGpuTexPaletted;
    width = w;
    height = h;
    // The palette of 256 four-byte entries comes first and the pixels follow it: a 4 x 2 paletted
    // image takes 1024 + 8 bytes.
    const std::size_t pixelBytes = static_cast<std::size_t>(w) * h * gpuTexBytesPerPixel(format);
    const std::size_t paletteBytes = format == kGpuTexPaletted ? 1024 : 0;
    allocateBlock(paletteBytes + pixelBytes);
    if (format == kGpuTexPaletted)
        palette = block;
    pixels = block + paletteBytes;
}

gpuTex::gpuTex(zqGpuTexture* device, std::int32_t ownerValue) : gpuTex(ownerValue)
{
    kind = kGpuTexKindWrapped;
    deviceTexture = device;
    if (device) {
        // The size fields are 16 bits wide, so larger device sizes are capped rather than wrapped.
        width = static_cast<std::uint16_t>(std::min<std::uint32_t>(device->width, 0xFFFF));
        height = static_cast<std::uint16_t>(std::min<std::uint32_t>(device->height, 0xFFFF));
    }
}

// Reads a 16-byte little-endian header: id at 4, kind at 6, depth at 7. Kind 0 holds a file size
// at 8 and the file from 16; the others hold width, height, palette offset and pixel offset from 8
// to 15. Each check comes before allocateBlock, so a rejected record allocates nothing.
bool gpuTex::initFromImage(const std::uint8_t* rec, std::size_t size)
{
    char line[160];
    if (!rec || size < 16) {
        report("texture: image record shorter than its header");
        return false;
    }
    id = le16(rec + 4);
    const std::uint8_t recordKind = rec[6];
    format = gpuTexFormatOfDepth(rec[7]);
    if (recordKind == 0) {
        const std::uint32_t fileSize = le32(rec + 8);
        // The header is taken off size, which is known to be at least 16; adding 16 to a file size
        // from the record could wrap around.
        if (fileSize > size - 16) {
            std::snprintf(line, sizeof line,
                          "texture %u: encoded file of %u bytes does not fit its record", id,
                          fileSize);
            report(line);
            return false;
        }
        std::uint16_t w = 0, h = 0;
        // Height sits at offset 12 and width at 16 of the file, so 20 bytes must be there to read
        // both. A shorter file is kept with a size of 0 x 0.
        if (fileSize >= 20) {
            h = static_cast<std::uint16_t>(std::min<std::uint32_t>(le32(rec + 16 + 12), 0xFFFF));
            w = le16(rec + 16 + 16);
        }
        // Whole-image work walks every pixel the header declares, so the file
        // must carry them: at least the first level in the densest format it
        // may hold (DXT1, 8 bytes a block of 4 x 4) after its 128-byte header.
        const std::size_t carried = fileSize > kGpuTexFileHeaderBytes ? fileSize - kGpuTexFileHeaderBytes : 0;
        // Sides round up to whole blocks: 5 x 8 pixels take 2 * 2 blocks, so 32 bytes.
        const std::size_t needed = (static_cast<std::size_t>(w) + 3) / 4 * ((static_cast<std::size_t>(h) + 3) / 4) * 8;
        if (w != 0 && h != 0 && needed > carried) {
            std::snprintf(line, sizeof line,
                          "texture %u: encoded file declares %ux%u pixels but carries %zu bytes of them", id,
                          w, h, carried);
            report(line);
            return false;
        }
        kind = kGpuTexKindFile;
        // The header is stored along with the file, because the decode job reads the file size at
        // block + 8 and the file at block + 16.
        allocateBlock(static_cast<std::size_t>(fileSize) + 16);
        std::memcpy(block, rec, static_cast<std::size_t>(fileSize) + 16);
        pixels = block;
        width = w;
        height = h;
        return true;
    }
    if (recordKind > 3) {
        std::snprintf(line, sizeof line, "texture %u: unknown record kind %u", id, recordKind);
        report(line);
        return false;
    }
    kind = recordKind;
    width = le16(rec + 8);
    height = le16(rec + 10);
    const std::uint32_t paletteOffset = le16(rec + 12);
    const std::uint32_t pixelOffset = le16(rec + 14);
    // Bit 0 of the kind stands for a palette and bit 1 for pixels. The palette bit has no effect
    // on formats that store colours directly.
    const bool hasPalette = (recordKind & 1) && format == kGpuTexPaletted;
    const bool hasPixels = (recordKind & 2) != 0;
    const std::size_t paletteBytes = hasPalette ? 1024 : 0;
    const std::size_t pixelBytes =
        hasPixels ? static_cast<std::size_t>(width) * height * gpuTexBytesPerPixel(format) : 0;
    // An offset of 0 means that the record carries no such data, so there is nothing to check
    // against its size. Otherwise the whole range must fit: 64 x 64 pixels of 16 bits at offset 16
    // need 8208 bytes.
    if ((hasPalette && paletteOffset != 0 && paletteOffset + paletteBytes > size) ||
        (hasPixels && pixelOffset != 0 && pixelOffset + pixelBytes > size)) {
        std::snprintf(line, sizeof line, "texture %u: palette or pixels beyond the record", id);
        report(line);
        return false;
    }
    // Pixels the record does not carry are zero-filled, so their size comes
    // from the header alone: bound it.
    if (hasPixels && pixelOffset == 0 && pixelBytes > kGpuTexMaxFilledBytes) {
        std::snprintf(line, sizeof line, "texture %u: %ux%u image too large to fill", id, width, height);
        report(line);
        return false;
    }
    // The block comes back zeroed, which is what gives a palette or pixels with offset 0 their
    // content.
    allocateBlock(paletteBytes + pixelBytes);
    if (hasPalette) {
        palette = block;
        if (paletteOffset != 0)
            std::memcpy(palette, rec + paletteOffset, paletteBytes);
    }
    if (hasPixels) {
        pixels = block + paletteBytes;
        if (pixelOffset != 0)
            std::memcpy(pixels, rec + pixelOffset, pixelBytes);
    }
    return true;
}

gpuTex* gpuTex::gpuTexFromImage(const std::uint8_t* record, std::size_t size,
                                std::int32_t ownerValue)
{
    auto* t = new gpuTex(ownerValue);
    if (!t->initFromImage(record, size)) {
        delete t;
        return nullptr;
    }
    return t;
}

// The binding leaves the registry before it is deleted, so that the registry never holds a pointer
// to a dead one.
gpuTex::~gpuTex()
{
    if (binding) {
        zqTextureRegistryGet()->remove(binding);
        delete binding;
        binding = nullptr;
    }
    // A wrapped device texture belongs to whoever made it: the constructor took no reference, so
    // none is dropped.
    if (kind != kGpuTexKindWrapped) {
        if (deviceTexture)
            deviceTexture->release();
        gpuTexFreePixels(this);
    }
    deviceTexture = nullptr;
}

// ---- job lists -------------------------------------------------------------------------------

namespace {

// The caller must hold gpuTextureJobLock for as long as it uses the returned list.
std::list<gpuTexJob*>& jobList(std::int32_t index)
{
    static std::list<gpuTexJob*> lists[3];
    return lists[index];
}

void queueJob(gpuTexJob* job, std::int32_t list)
{
    zqLockGuard guard(gpuTextureJobLock());
    job->list = list;
    jobList(list).push_back(job);
}

std::int32_t loadList(const gpuTex* t)
{
    return t->params.deferred == 0 ? kGpuTexListImmediate : kGpuTexListDeferred;
}

// The state is stored before the count drops, because once the count is down to the release job's
// own share the texture may be deleted. A job must not touch its texture after this call.
void finishJob(gpuTex* t)
{
    t->loadState.store(kGpuTexLoadDone);
    t->pendingJobs.fetch_sub(1);
}

// Common start of a load job: false (and the job finished) when there is
// nothing to load.
bool startLoad(gpuTex* t, bool needsNoDevice = false)
{
    // A texture can be released between queueing and running, and release() then frees its block
    // at once, so both are tested here. File loads also stop if a device texture is already
    // present.
    if ((t->flags & kGpuTexReleased) || !t->block || (needsNoDevice && t->deviceTexture)) {
        finishJob(t);
        return false;
    }
    // From here on release() leaves the block alone, since a job or worker task may be reading it.
    t->loadState.store(kGpuTexLoadRunning);
    return true;
}

// Takes over the caller's reference. Null is accepted, and leaves the texture without a device
// texture.
void storeDeviceTexture(gpuTex* t, zqGpuTexture* device)
{
    if (t->deviceTexture)
        t->deviceTexture->release();
    t->deviceTexture = device;
}

// The texture owns the binding; it is deleted in refreshBinding or in the destructor.
void publish(gpuTex* t)
{
    zqTextureKey key;
    key.w[2] = t->id;
    t->binding = new zqTexBinding(t->deviceTexture, key);
    zqTextureRegistryGet()->add(t->binding);
}

// A binding is built around one device texture, so after a reload an already published texture
// needs a new one. Textures not yet published are left to the publish job.
void refreshBinding(gpuTex* t)
{
    if (!t->binding)
        return;
    zqTextureRegistryGet()->remove(t->binding);
    delete t->binding;
    t->binding = nullptr;
    publish(t);
}

std::uint32_t deviceCode(const gpuTexLoadParams& p)
{
    return p.altFormat ? kGpuTexDeviceFormatAlt : kGpuTexDeviceFormat;
}

zqGpuTexture* createManaged(std::uint32_t w, std::uint32_t h, std::uint32_t levels,
                            zqGpuFormat code)
{
    return zqGpuCreateTexture(w, h, levels, 0, code, pf::kGpuPoolManaged);
}

// Reads a level of a device texture as A8R8G8B8 values.
bool readLevel(zqGpuTexture* t, std::uint32_t level, std::uint32_t face,
               std::vector<std::uint32_t>* out)
{
    const std::uint32_t w = t->levelWidth(level), h = t->levelHeight(level);
    std::uint32_t pitch = 0;
    const std::uint8_t* bits = t->lockLevel(level, face, 0, &pitch);
    if (!bits)
        return false;
    // Rows are copied without their padding because zqImageToArgb takes no pitch. The smaller of
    // the two row lengths keeps the copy inside both buffers.
    const std::uint32_t rowBytes = t->levelPitch(level), rows = t->levelRows(level);
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(rowBytes) * rows);
    for (std::uint32_t y = 0; y < rows; ++y)
        std::memcpy(packed.data() + static_cast<std::size_t>(y) * rowBytes,
                    bits + static_cast<std::size_t>(y) * pitch, std::min(rowBytes, pitch));
    t->unlockLevel(level, face);
    out->assign(static_cast<std::size_t>(w) * h, 0);
    return zqImageToArgb(t->format, packed.data(), w, h, out->data());
}

// Brings A8R8G8B8 values of size w x h to size tw x th: halvings while both
// sides allow, then point sampling for whatever is left.
std::vector<std::uint32_t> resample(std::vector<std::uint32_t> px, std::uint32_t w,
                                    std::uint32_t h, std::uint32_t tw, std::uint32_t th)
{
    // Halving stops before either side would fall below its target. From 10 x 10 to 3 x 3 it goes
    // to 5 x 5, since 2 would be too small, and the sampling below then picks columns 0, 1 and 3.
    while ((w != tw || h != th) && halfSide(w) >= tw && halfSide(h) >= th && (w > tw || h > th)) {
        const std::uint32_t nw = halfSide(w), nh = halfSide(h);
        std::vector<std::uint32_t> half(static_cast<std::size_t>(nw) * nh);
        // The destination's pitch is the second argument and the source's the fourth, both in
        // bytes; the size given is the source's.
        zqHalveArgb(reinterpret_cast<const std::uint8_t*>(px.data()), nw * 4,
                    reinterpret_cast<std::uint8_t*>(half.data()), w * 4, w, h);
        px.swap(half);
        w = nw;
        h = nh;
    }
    if (w == tw && h == th)
        return px;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(tw) * th);
    for (std::uint32_t y = 0; y < th; ++y)
        for (std::uint32_t x = 0; x < tw; ++x)
            out[static_cast<std::size_t>(y) * tw + x] =
                px[static_cast<std::size_t>(y * h / th) * w + x * w / tw];
    return out;
}

// Writes A8R8G8B8 values into a level, encoding them in the texture's format.
bool writeArgbLevel(zqGpuTexture* t, std::uint32_t level, std::uint32_t face,
                    const std::vector<std::uint32_t>& px)
{
    const std::uint32_t w = t->levelWidth(level), h = t->levelHeight(level);
    // The level is encoded into a buffer of its own first, so a failed conversion leaves the
    // device level untouched.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(t->levelPitch(level)) *
                                    t->levelRows(level));
    if (!zqImageFromArgb(t->format, px.data(), w, h, bytes.data()))
        return false;
    t->writeLevel(level, face, bytes.data(), 0);
    return true;
}

// The device texture's filtered copy of one level into another, converting
// to the destination's format (DXT included).
bool filteredCopy(zqGpuTexture* src, std::uint32_t srcLevel, zqGpuTexture* dst,
                  std::uint32_t dstLevel, std::uint32_t face = 0)
{
    std::vector<std::uint32_t> px;
    if (!readLevel(src, srcLevel, face, &px))
        return false;
    // Levels of equal size pass through resample unchanged, which makes this a plain format
    // conversion, as the compress job uses it.
    px = resample(std::move(px), src->levelWidth(srcLevel), src->levelHeight(srcLevel),
                  dst->levelWidth(dstLevel), dst->levelHeight(dstLevel));
    return writeArgbLevel(dst, dstLevel, face, px);
}

// Plain conversion with reduction: a one-level device texture, or null.
zqGpuTexture* convertPlain(gpuTex* t, const gpuTexLoadParams& p)
{
    const std::int32_t r = gpuTexReductionOf(p.reduction);
    const std::uint32_t w = t->width, h = t->height;
    zqGpuTexture* device = nullptr;
    if (r == 0) {
        device = createManaged(w, h, 1, deviceCode(p));
        std::uint32_t pitch = 0;
        std::uint8_t* bits = device ? device->lockLevel(0, &pitch) : nullptr;
        if (bits) {
            const std::uint32_t bpp = gpuTexBytesPerPixel(t->format);
            // One row per call, because the locked level's pitch may be larger than the row
            // itself.
            for (std::uint32_t y = 0; y < h; ++y)
                gpuTexConvertPixels(bits + static_cast<std::size_t>(y) * pitch, 1, t->format,
                                    t->pixels + static_cast<std::size_t>(y) * w * bpp, t->palette,
                                    w);
            device->unlockLevel(0);
        }
    } else if (w > 0 && h > 0) {
        // Levels 0..r in one buffer, each halving the one before.
        std::vector<std::size_t> offsets;
        // For 16 x 8 and a reduction of 2 the levels take 512, 128 and 32 bytes at offsets 0, 512
        // and 640. Just the last, 4 x 2, goes to the device.
        std::size_t total = 0;
        std::uint32_t lw = w, lh = h;
        for (std::int32_t k = 0; k <= r; ++k) {
            offsets.push_back(total);
            total += static_cast<std::size_t>(lw) * lh * 4;
            lw = halfSide(lw);
            lh = halfSide(lh);
        }
        std::vector<std::uint8_t> buffer(total);
        gpuTexConvertPixels(buffer.data(), h, t->format, t->pixels, t->palette, w);
        lw = w;
        lh = h;
        for (std::int32_t k = 0; k < r; ++k) {
            zqHalveArgb(buffer.data() + offsets[k], halfSide(lw) * 4,
                        buffer.data() + offsets[k + 1], lw * 4, lw, lh);
            lw = halfSide(lw);
            lh = halfSide(lh);
        }
        device = createManaged(lw, lh, 1, deviceCode(p));
        if (device)
            device->writeLevel(0, 0, buffer.data() + offsets[r], lw * 4);
    }
    // Must follow the conversion, which reads these pixels. With the block gone, update() queues
    // no further load for the texture.
    if (p.freeAfterLoad == 1)
        gpuTexFreePixels(t);
    return device;
}

// A device mip chain of at most `limit` levels made from a one-level
// texture by filtered copies; null when it cannot be made.
zqGpuTexture* deviceChain(zqGpuTexture* base, std::uint32_t limit, zqGpuFormat code)
{
    // The base remains the caller's to release. An 8 x 2 base under the default limit of 12 gets
    // min(4, 12) = 4 levels.
    const std::uint32_t count = std::min(fullChain(base->width, base->height), limit);
    zqGpuTexture* chain = createManaged(base->width, base->height, count, code);
    if (!chain)
        return nullptr;
    filteredCopy(base, 0, chain, 0);
    // Each level is made from the one before it, so every step is a single halving and the order
    // matters.
    for (std::uint32_t i = 1; i < chain->levels; ++i)
        filteredCopy(chain, i - 1, chain, i);
    return chain;
}

// Zero or a negative setting means 12 levels, which in gpuTexChainLevels is enough to take 4096 x
// 4096 down to 2 x 2.
std::uint32_t levelLimit(const gpuTexLoadParams& p)
{
    return p.mipLevels > 0 ? static_cast<std::uint32_t>(p.mipLevels) : 12u;
}

// ---- the jobs -------------------------------------------------------------------------------------

class gpuTexJobConvert : public gpuTexJob {
public:
    // The load settings are copied when the job is queued, so changing the texture's params
    // afterwards does not affect a load already under way.
    gpuTexJobConvert(gpuTex* t) : gpuTexJob(t), params(t->params) {}
    bool run() override
    {
        if (!startLoad(texture))
            return true;
        storeDeviceTexture(texture, convertPlain(texture, params));
        refreshBinding(texture);
        finishJob(texture);
        return true;
    }
    gpuTexLoadParams params;
};

class gpuTexJobConvertMipmap : public gpuTexJob {
public:
    gpuTexJobConvertMipmap(gpuTex* t) : gpuTexJob(t), params(t->params) {}
    bool run() override
    {
        if (!startLoad(texture))
            return true;
        zqGpuTexture* base = convertPlain(texture, params);
        zqGpuTexture* chain = base ? deviceChain(base, levelLimit(params), deviceCode(params)) : nullptr;
        // The base was just an intermediate step; the texture keeps the chain.
        if (base)
            base->release();
        storeDeviceTexture(texture, chain);
        refreshBinding(texture);
        finishJob(texture);
        return true;
    }
    gpuTexLoadParams params;
};

// Compression comes last: the reduced image and its mip chain are made uncompressed, then each
// level is encoded. Smaller levels are thus not derived from pixels that were already compressed.
class gpuTexJobCompress : public gpuTexJob {
public:
    gpuTexJobCompress(gpuTex* t) : gpuTexJob(t), params(t->params) {}
    bool run() override
    {
        if (!startLoad(texture))
            return true;
        static const zqGpuFormat kCodes[3] = {162, 168, 172};
        // The clamp keeps the table index valid whatever the setting holds.
        const zqGpuFormat code = kCodes[std::clamp(params.compression, 0, 2)];
        zqGpuTexture* source = convertPlain(texture, params);
        const std::uint32_t limit = levelLimit(params);
        // With a limit of one level the converted image itself serves as the source, and no chain
        // is built.
        if (source && limit > 1) {
            zqGpuTexture* chain = deviceChain(source, limit, deviceCode(params));
            source->release();
            source = chain;
        }
        zqGpuTexture* packed = nullptr;
        if (source) {
            packed = createManaged(source->width, source->height, source->levels, code);
            if (packed)
                for (std::uint32_t l = 0; l < packed->levels; ++l)
                    filteredCopy(source, l, packed, l);
            source->release();
        }
        storeDeviceTexture(texture, packed);
        refreshBinding(texture);
        finishJob(texture);
        return true;
    }
    gpuTexLoadParams params;
};

// Worker tasks: the base level converted to 32 bits, and one halving.
class gpuTexConvertTask : public zqFifoJob {
public:
    std::uint32_t execute() override
    {
        gpuTexConvertPixels(dest, height, format, source, palette, width);
        // pending is cleared last, so whoever sees it at 0 finds the texels and the result already
        // in place.
        result.store(0);
        pending.store(0);
        return 0;
    }
    std::uint8_t* dest = nullptr;
    const std::uint8_t* source = nullptr;
    const std::uint8_t* palette = nullptr;
    std::int32_t format = 0;
    std::uint16_t width = 0, height = 0;
};

// Width and height are those of the source level, and the pitches are in bytes. The task that
// fills the source level must have finished before this one runs.
class gpuTexHalveTask : public zqFifoJob {
public:
    std::uint32_t execute() override
    {
        zqHalveArgb(source, destPitch, dest, sourcePitch, width, height);
        result.store(0);
        pending.store(0);
        return 0;
    }
    std::uint8_t* dest = nullptr;
    const std::uint8_t* source = nullptr;
    std::uint32_t width = 0, height = 0, destPitch = 0, sourcePitch = 0;
};

// Spreads one load over several pump passes. The first run lays out the levels and submits the
// tasks; later runs just ask whether they are done, so the pump does not wait for the worker.
class gpuTexJobWorkerMipmap : public gpuTexJob {
public:
    gpuTexJobWorkerMipmap(gpuTex* t) : gpuTexJob(t), params(t->params) {}
    // Unfinished tasks still write into the buffer member, so they must end before it is
    // destroyed.
    ~gpuTexJobWorkerMipmap() override
    {
        for (zqFifoJob*& task : tasks)
            if (task) {
                task->waitDone();
                task->release();
            }
    }

    bool run() override
    {
        // The level table is filled by phase1 alone, so an empty table marks the first run.
        if (levels.empty())
            return phase1();
        return phase2();
    }

private:
    void submit(zqFifoJob* task)
    {
        zqFifoJobQueue* queue = gpuTexJobQueue();
        // Without a queue (or once its worker has ended) the task runs here.
        if (!queue || queue->enqueue(task) != 0)
            task->execute();
        // Tasks run in place are kept too: execute() clears pending itself, so phase2 treats them
        // like those from the queue.
        tasks.push_back(task);
    }

    bool phase1()
    {
        if (!startLoad(texture))
            return true;
        reduction = gpuTexReductionOf(params.reduction);
        const std::uint32_t w = texture->width, h = texture->height;
        if (w == 0 || h == 0) {
            finishJob(texture);
            return true;
        }
        const std::uint32_t count = gpuTexChainLevels(w, h, levelLimit(params));
        std::size_t total = 0;
        std::uint32_t lw = w, lh = h;
        for (std::uint32_t k = 0; k < count; ++k) {
            // An 8 x 2 image gets levels of 64, 16 and 8 bytes at offsets 0, 64 and 80, in one
            // buffer of 88.
            levels.push_back({total, lw, lh});
            total += static_cast<std::size_t>(lw) * lh * 4;
            lw = halfSide(lw);
            lh = halfSide(lh);
        }
        // The buffer gets its full size before any task receives a pointer into it, and must not
        // be resized until they are all done.
        buffer.assign(total, 0);
        auto* convert = new gpuTexConvertTask;
        convert->dest = buffer.data();
        convert->source = texture->pixels;
        convert->palette = texture->palette;
        convert->format = texture->format;
        convert->width = static_cast<std::uint16_t>(w);
        convert->height = static_cast<std::uint16_t>(h);
        submit(convert);
        // Each halving reads the level that the task before it writes, so the tasks have to be
        // submitted and run in this order.
        for (std::uint32_t k = 1; k < count; ++k) {
            auto* halve = new gpuTexHalveTask;
            halve->dest = buffer.data() + levels[k].offset;
            halve->source = buffer.data() + levels[k - 1].offset;
            halve->width = levels[k - 1].width;
            halve->height = levels[k - 1].height;
            halve->destPitch = levels[k].width * 4;
            halve->sourcePitch = levels[k - 1].width * 4;
            submit(halve);
        }
        return false;
    }

    bool phase2()
    {
        // Finished tasks are released and nulled, so the next poll picks up at the first one still
        // pending.
        for (zqFifoJob*& task : tasks) {
            if (!task)
                continue;
            if (task->isPending())
                return false;
            task->release();
            task = nullptr;
        }
        // The convert task reads the texture's own pixels, so they may go now that the tasks are
        // done and not earlier.
        if (params.freeAfterLoad == 1)
            gpuTexFreePixels(texture);
        const std::uint32_t made = static_cast<std::uint32_t>(levels.size());
        // The reduction just skips the first r levels of the finished chain. With 16 x 16 there
        // are four levels; a reduction of 2 gives a 4 x 4 device texture with two. The cap keeps
        // at least the last level.
        const std::uint32_t r = std::min<std::uint32_t>(static_cast<std::uint32_t>(reduction), made - 1);
        zqGpuTexture* device = createManaged(levels[r].width, levels[r].height, made - r,
                                             deviceCode(params));
        if (device)
            for (std::uint32_t k = r; k < made && k - r < device->levels; ++k)
                device->writeLevel(k - r, 0, buffer.data() + levels[k].offset, levels[k].width * 4);
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        std::vector<std::uint8_t>().swap(buffer);
        storeDeviceTexture(texture, device);
        refreshBinding(texture);
        finishJob(texture);
        return true;
    }

    struct Level {
        std::size_t offset;
        std::uint32_t width, height;
    };
    gpuTexLoadParams params;
    std::int32_t reduction = 0;
    std::vector<Level> levels;
    std::vector<std::uint8_t> buffer;
    std::vector<zqFifoJob*> tasks;
};

// Makes a device texture from the encoded file, and stays in its list to try again when that
// fails.
class gpuTexJobDecodeFile : public gpuTexJob {
public:
    gpuTexJobDecodeFile(gpuTex* t) : gpuTexJob(t), params(t->params) {}
    bool run() override
    {
        // startLoad runs on the first attempt alone; the state then stays at running through the
        // retries, so release() does not free the file.
        if (attempts == 0 && !startLoad(texture, true))
            return true;
        if ((texture->flags & kGpuTexReleased) && attempts > 0) {
            // Released while failing: nothing more to try for.
            finishJob(texture);
            return true;
        }
        ++attempts;
        zqGpuTexture* device = decode();
        if (!device) {
            // After the last attempt the state still becomes done, which keeps update() from
            // queueing the same file again.
            if (attempts < kGpuTexDecodeAttempts)
                return false;  // tried again next frame
            char line[128];
            std::snprintf(line, sizeof line,
                          "texture %u: encoded file not decoded after %d attempts, left without "
                          "a device texture",
                          texture->id, attempts);
            report(line);
            finishJob(texture);
            return true;
        }
        storeDeviceTexture(texture, device);
        // The file may be freed after a success and not before, since a retry reads it again.
        if (params.freeAfterLoad == 1)
            gpuTexFreePixels(texture);
        finishJob(texture);
        return true;
    }

private:
    zqGpuTexture* decode()
    {
        if (!texture->block || texture->blockSize < 16)
            return nullptr;
        const std::uint8_t* file = texture->block + 16;
        // The size in the stored header is capped by what the block holds behind that header.
        const std::size_t fileSize = std::min<std::size_t>(le32(texture->block + 8), texture->blockSize - 16);
        zqDdsInfo info;
        if (!zqDdsParse(file, fileSize, &info))
            return nullptr;
        const std::int32_t r = gpuTexReductionOf(params.reduction);
        const std::uint32_t fw = texture->width, fh = texture->height;
        // Small images are reduced less than asked: with a reduction of 2, a 16 x 8 image fails
        // the test for 16 on both sides and is halved just once.
        std::uint32_t shift = 0;
        if (r == 1)
            shift = fw >= 8 && fh >= 8 ? 1 : 0;
        else if (r == 2)
            shift = fw >= 16 && fh >= 16 ? 2 : fw >= 8 && fh >= 8 ? 1 : 0;
        // Volume textures go their own way and keep their full size, whatever the reduction.
        if (info.kind == pf::kGpuTextureVolume)
            return decodeVolume(file, info);
        const std::uint32_t w = shifted(info.width, shift), h = shifted(info.height, shift);
        const std::uint32_t levels = std::min(info.levels, fullChain(w, h));
        zqGpuTexture* device =
            info.kind == pf::kGpuTextureCube
                ? zqGpuCreateCubeTexture(w, levels, 0, info.format, pf::kGpuPoolManaged)
                : zqGpuCreateTexture(w, h, levels, 0, info.format, pf::kGpuPoolManaged);
        if (!device)
            return nullptr;
        for (std::uint32_t face = 0; face < info.faces; ++face)
            for (std::uint32_t k = 0; k < device->levels; ++k) {
                // The file's own smaller levels serve as the reduced ones. If it has too few, its
                // last level is reused and resampled: a single 64 x 64 level with a shift of 1
                // becomes 32 x 32.
                const std::uint32_t from = std::min(k + shift, info.levels - 1);
                const std::uint8_t* src = file + zqDdsLevelOffset(info, face, from);
                const std::uint32_t sw = shifted(info.width, from), sh = shifted(info.height, from);
                if (sw == device->levelWidth(k) && sh == device->levelHeight(k)) {
                    device->writeLevel(k, face, src, 0);  // the file's own level
                    continue;
                }
                std::vector<std::uint32_t> px(static_cast<std::size_t>(sw) * sh);
                zqImageToArgb(info.format, src, sw, sh, px.data());
                writeArgbLevel(device, k, face,
                               resample(std::move(px), sw, sh, device->levelWidth(k),
                                        device->levelHeight(k)));
            }
        return device;
    }

    zqGpuTexture* decodeVolume(const std::uint8_t* file, const zqDdsInfo& info)
    {
        zqGpuTexture* device = zqGpuCreateVolumeTexture(info.width, info.height, info.depth,
                                                        info.levels, 0, info.format,
                                                        pf::kGpuPoolManaged);
        if (!device)
            return nullptr;
        for (std::uint32_t k = 0; k < device->levels && k < info.levels; ++k)
            device->loadLevel(k, 0, file + zqDdsLevelOffset(info, 0, k), info.width, info.height,
                              info.format);
        return device;
    }

    gpuTexLoadParams params;
    std::int32_t attempts = 0;
};

class gpuTexJobPublish : public gpuTexJob {
public:
    gpuTexJobPublish(gpuTex* t) : gpuTexJob(t), ownerValue(t->params.ownerValue) {}
    bool run() override
    {
        // A released, unloaded or already bound texture is left as it is, and the job just gives
        // its count back.
        if (!(texture->flags & kGpuTexReleased) && texture->deviceTexture && !texture->binding)
            publish(texture);
        // Unlike finishJob this leaves loadState alone, since publishing is not a load.
        texture->pendingJobs.fetch_sub(1);
        return true;
    }
    std::int32_t ownerValue;
};

class gpuTexJobRelease : public gpuTexJob {
public:
    using gpuTexJob::gpuTexJob;
    bool run() override
    {
        // The job's own share is 1, so a higher count means that other jobs still point at the
        // texture. It returns false and is asked again on the next pass.
        if (texture->pendingJobs.load() > 1)
            return false;
        texture->pendingJobs.fetch_sub(1);
        delete texture;
        texture = nullptr;
        return true;
    }
};

zqFifoJobQueue* gQueue = nullptr;

}  // namespace

// ---- update, publish, release -----------------------------------------------------------------

void gpuTex::update()
{
    const std::int32_t state = loadState.load();
    // A load already queued or running blocks a second one. A finished load does not block
    // textures with their own memory, so pixels changed since then can be loaded again; encoded
    // files stop at the test below.
    if ((flags & kGpuTexReleased) || kind == kGpuTexKindWrapped || state == kGpuTexLoadQueued ||
        state == kGpuTexLoadRunning || !block)
        return;
    gpuTexJob* job = nullptr;
    std::int32_t list = loadList(this);
    if (kind == kGpuTexKindFile) {
        if (state == kGpuTexLoadDone)
            return;
        job = new gpuTexJobDecodeFile(this);
    } else if (kind == kGpuTexKindOwn) {
        // Compression 3 means none, any other value compresses. Uncompressed textures get one
        // level if asked; otherwise the mip chain is built within the pump for immediate loads and
        // by the worker tasks for deferred ones.
        if (params.compression != 3)
            job = new gpuTexJobCompress(this);
        else if (params.singleLevel == 1)
            job = new gpuTexJobConvert(this);
        else if (params.deferred == 0)
            job = new gpuTexJobConvertMipmap(this);
        else
            job = new gpuTexJobWorkerMipmap(this);
    } else {
        return;  // raw parts without their own memory are never loaded
    }
    loadState.store(kGpuTexLoadQueued);
    // Counted before the job enters its list, so a release job cannot delete the texture in
    // between.
    pendingJobs.fetch_add(1);
    queueJob(job, list);
}

void gpuTex::requestUpload()
{
    if (flags & (kGpuTexReleased | kGpuTexPublishQueued))
        return;
    // A texture with pixels of its own needs update() first; a wrapped one has its device texture
    // from the start and may be published at once. The flag set below is not cleared by the
    // publish job, so later calls do nothing.
    const std::int32_t state = loadState.load();
    if (kind != kGpuTexKindWrapped && state != kGpuTexLoadDone && state != kGpuTexLoadQueued &&
        state != kGpuTexLoadRunning)
        return;
    flags |= kGpuTexPublishQueued;
    pendingJobs.fetch_add(1);
    queueJob(new gpuTexJobPublish(this), loadList(this));
}

// Deletion follows in a later pump pass, so callers must treat the pointer as gone from here on.
// Further calls before that have no effect.
void gpuTex::release()
{
    if (flags & kGpuTexReleased)
        return;
    flags |= kGpuTexReleased;
    // A queued load can lose its pixels, since startLoad sees the flag and gives up. A running one
    // may still be reading them, so they stay until the job or the destructor frees them.
    if (loadState.load() != kGpuTexLoadRunning)
        gpuTexFreePixels(this);
    pendingJobs.fetch_add(1);
    queueJob(new gpuTexJobRelease(this), kGpuTexListRelease);
}

// ---- the pump ---------------------------------------------------------------------------------------

namespace {

void runList(std::int32_t index, bool firstAndReleasedOnly)
{
    std::vector<gpuTexJob*> copy;
    {
        // The lock is held for the copy alone, so queueJob is not blocked while jobs run. Jobs
        // added meanwhile wait for the next pass.
        zqLockGuard guard(gpuTextureJobLock());
        copy.assign(jobList(index).begin(), jobList(index).end());
    }
    bool first = true;
    for (gpuTexJob* job : copy) {
        // Limits the deferred list to one job a pass to spread the work out. Jobs of released
        // textures run as well, since each one left waiting would hold back the deletion.
        if (firstAndReleasedOnly && !first && !(job->texture->flags & kGpuTexReleased))
            continue;
        first = false;
        // An unfinished job keeps its place. At the head of the deferred list it is therefore the
        // first again on the next pass, and those behind it wait.
        if (!job->run())
            continue;
        {
            zqLockGuard guard(gpuTextureJobLock());
            auto& list = jobList(index);
            list.erase(std::find(list.begin(), list.end(), job));
        }
        delete job;
    }
}

}  // namespace

// The release list comes last, so a texture whose final load or publish job ends in this call can
// be deleted in the same call.
void gpuTexJobPump()
{
    runList(kGpuTexListImmediate, false);
    runList(kGpuTexListDeferred, true);
    runList(kGpuTexListRelease, false);
}

std::size_t gpuTexJobCount(std::int32_t list)
{
    if (list < 0 || list > 2)
        return 0;
    zqLockGuard guard(gpuTextureJobLock());
    return jobList(list).size();
}

// ---- the queue ---------------------------------------------------------------------------------------

zqFifoJobQueue* gpuTexJobQueueCreate()
{
    // Affinity, stack size and name are set before start() is called on the queue.
    zqFifoJobQueue* queue = zqFifoJobQueue::create();
    queue->setAffinity(0x10);
    queue->setStackSize(0x10000);
    queue->setName("zqTextureJobQueue");
    queue->start(0);
    gQueue = queue;
    return queue;
}

// Returns true just for the call that creates the queue; with one in place it changes nothing and
// returns false.
bool gpuTexJobQueueInit()
{
    if (gQueue)
        return false;
    gpuTexJobQueueCreate();
    return true;
}

zqFifoJobQueue* gpuTexJobQueue() { return gQueue; }

void gpuTexJobQueueDestroy()
{
    zqFifoJobQueue* queue = gQueue;
    // The pointer is cleared before the queue is released, so that submit() finds no queue and
    // runs its tasks in place instead.
    gQueue = nullptr;
    if (queue)
        queue->release();
}
