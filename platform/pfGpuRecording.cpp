/*
 * Stands in for a graphics device and its window in memory: calls are written as text lines to a
 * log, and textures and surfaces live as byte vectors in a table keyed by handle. A script decides
 * what the pretend adapter reports and which calls fail, so a caller can be driven through failed
 * creation, device loss and refused resets. Create calls put a Resource in the table through add,
 * lock and the copy calls reach its bytes through storage, and release takes it out when its count
 * ends. Device calls expect createDevice first, and a lost device must pass through allowReset
 * before reset can succeed. The mutex has to stay recursive, because methods that hold it call
 * others that lock it again. gpuBackend hands out one shared instance unless setGpuBackend has
 * installed another backend.
 */
#include "platform/pfGpuRecording.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/pfGpu.h"

namespace pf {
namespace {

// Also the stride of the keys for stored bytes and lock flags, level * 6 + face, for plain
// textures as well as cubes. Level 2, face 3 gives key 15, and no two pairs share a key as long as
// face stays below 6.
constexpr std::uint32_t kFaces = 6;

// Halves a side once per mip level and stops at 1, so a 5-texel side at level 3 (5 >> 3 = 0) still
// gives 1.
std::uint32_t levelSide(std::uint32_t side, std::uint32_t level)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such levels are turned into 0
    // here and then into 1 below.
    std::uint32_t s = level >= 32 ? 0 : side >> level;
    return s == 0 ? 1 : s;
}

// createDepthStencilSurface asks this as well as the script's own list, so a colour format placed
// in that list still cannot become a depth surface.
bool isDepthFormat(std::uint32_t f)
{
    switch (f) {
    case gpufmt::D16Lockable:
    case gpufmt::D32:
    case gpufmt::D15S1:
    case gpufmt::D24S8:
    case gpufmt::D24X8:
    case gpufmt::D24X4S4:
    case gpufmt::D16:
    case gpufmt::D32FLockable:
    case gpufmt::D24FS8:
        return true;
    default:
        return false;
    }
}

// Pixels as 32-bit A8R8G8B8 words, for the formats the recording device
// converts between.
bool decodeTexel(std::uint32_t format, const std::uint8_t* p, std::uint32_t* argb)
{
    // 16-bit texels are stored low byte first, the order in which gpuEncodeTexel's put16 writes
    // them.
    auto w16 = [&] { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); };
    // Widens a channel to 8 bits by repeating its top bits in the low end, so that full intensity
    // stays full. Five bits: 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132; a plain shift
    // would stop at 248.
    auto expand = [](std::uint32_t v, int bits) {
        return (v << (8 - bits)) | (v >> (2 * bits - 8 > 0 ? 2 * bits - 8 : 0));
    };
    // A format outside this list returns false and leaves *argb as it was. loadSurfaceFromMemory
    // relies on that result to refuse a conversion before it writes any pixels.
    switch (format) {
    case gpufmt::A8R8G8B8:
        *argb = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        return true;
    case gpufmt::X8R8G8B8:
        *argb = p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
        return true;
    case gpufmt::R5G6B5: {
        std::uint32_t v = w16();
        *argb = 0xFF000000u | (expand((v >> 11) & 31, 5) << 16) | (expand((v >> 5) & 63, 6) << 8) |
                expand(v & 31, 5);
        return true;
    }
    case gpufmt::X1R5G5B5:
    case gpufmt::A1R5G5B5: {
        std::uint32_t v = w16();
        // The X variant has no alpha, so its top bit is ignored and the texel counts as opaque. In
        // the A variant the one bit becomes 0 or 255.
        std::uint32_t a = format == gpufmt::X1R5G5B5 || (v & 0x8000) ? 0xFFu : 0u;
        *argb = (a << 24) | (expand((v >> 10) & 31, 5) << 16) | (expand((v >> 5) & 31, 5) << 8) |
                expand(v & 31, 5);
        return true;
    }
    case gpufmt::A4R4G4B4:
    case gpufmt::X4R4G4B4: {
        std::uint32_t v = w16();
        // Multiplying a 4-bit value by 17 repeats it in both halves of the byte: 15 gives 255 and
        // 8 gives 136. The X variant takes 15, which comes out as full alpha.
        std::uint32_t a = format == gpufmt::X4R4G4B4 ? 15u : (v >> 12) & 15;
        *argb = (a * 17u << 24) | (((v >> 8) & 15) * 17u << 16) | (((v >> 4) & 15) * 17u << 8) |
                (v & 15) * 17u;
        return true;
    }
    default:
        return false;
    }
}


}  // namespace

// Writes one A8R8G8B8 word as a texel of the given format, cutting off low bits without rounding.
// Opaque red 0xFFFF0000 in R5G6B5 is 31 << 11 = 0xF800, stored as the bytes 00 F8. The caller must
// provide gpuFormatTexelBytes(format) bytes at p; an unsupported format returns false with p
// untouched.
bool gpuEncodeTexel(std::uint32_t format, std::uint32_t argb, std::uint8_t* p)
{
    const std::uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    auto put16 = [&](std::uint32_t v) {
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
    };
    switch (format) {
    case gpufmt::A8R8G8B8:
    case gpufmt::X8R8G8B8:
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
        // The unused byte of an X format is written as 0xFF whatever alpha came in, so stored
        // bytes do not depend on it.
        p[3] = static_cast<std::uint8_t>(format == gpufmt::A8R8G8B8 ? a : 0xFF);
        return true;
    case gpufmt::A8B8G8R8:
    case gpufmt::X8B8G8R8:
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
        p[3] = static_cast<std::uint8_t>(format == gpufmt::A8B8G8R8 ? a : 0xFF);
        return true;
    case gpufmt::R5G6B5:
        put16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        return true;
    case gpufmt::X1R5G5B5:
    case gpufmt::A1R5G5B5:
        // One bit of alpha: 128 and above sets it, 127 and below clears it. The X variant stores
        // the bit set.
        put16(((format == gpufmt::X1R5G5B5 || a >= 128) ? 0x8000u : 0u) | ((r >> 3) << 10) |
              ((g >> 3) << 5) | (b >> 3));
        return true;
    case gpufmt::A4R4G4B4:
    case gpufmt::X4R4G4B4:
        put16(((format == gpufmt::X4R4G4B4 ? 15u : a >> 4) << 12) | ((r >> 4) << 8) |
              ((g >> 4) << 4) | (b >> 4));
        return true;
    default:
        return false;
    }
}

// Gives 0 both for block-compressed formats and for unknown ones. Callers tell them apart with
// gpuFormatBlockBytes: formatFails rejects a format only when both sizes are 0, so a format newly
// added to one of the two tables becomes creatable unless the script lists it as failing.
std::uint32_t gpuFormatTexelBytes(std::uint32_t format)
{
    switch (format) {
    case gpufmt::A8R8G8B8: case gpufmt::X8R8G8B8: case gpufmt::A2B10G10R10:
    case gpufmt::A8B8G8R8: case gpufmt::X8B8G8R8: case gpufmt::G16R16:
    case gpufmt::A2R10G10B10: case gpufmt::X8L8V8U8: case gpufmt::Q8W8V8U8:
    case gpufmt::V16U16: case gpufmt::A2W10V10U10: case gpufmt::D32:
    case gpufmt::D24S8: case gpufmt::D24X8: case gpufmt::D24X4S4: case gpufmt::D32FLockable:
    case gpufmt::D24FS8: case gpufmt::G16R16F: case gpufmt::R32F:
        return 4;
    case gpufmt::R8G8B8:
        return 3;
    case gpufmt::R5G6B5: case gpufmt::X1R5G5B5: case gpufmt::A1R5G5B5: case gpufmt::A4R4G4B4:
    case gpufmt::A8R3G3B2: case gpufmt::X4R4G4B4: case gpufmt::A8P8: case gpufmt::A8L8:
    case gpufmt::V8U8: case gpufmt::L6V5U5: case gpufmt::D16Lockable: case gpufmt::D15S1:
    case gpufmt::D16: case gpufmt::L16: case gpufmt::R16F: case gpufmt::CxV8U8:
    // These formats share data between neighbouring texels; 2 is their storage per texel, which is
    // what the pitch calculation in storage needs.
    case gpufmt::UYVY: case gpufmt::YUY2: case gpufmt::G8R8G8B8: case gpufmt::R8G8B8G8:
        return 2;
    case gpufmt::R3G3B2: case gpufmt::A8: case gpufmt::P8: case gpufmt::L8: case gpufmt::A4L4:
        return 1;
    case gpufmt::A16B16G16R16: case gpufmt::Q16W16V16U16: case gpufmt::A16B16G16R16F:
    case gpufmt::G32R32F:
        return 8;
    case gpufmt::A32B32G32R32F:
        return 16;
    default:
        return 0;
    }
}

// Bytes for one block of 4 by 4 texels. A non-zero result is also the sign by which storage and
// loadSurfaceFromMemory switch from texels to blocks when they count rows and row bytes.
std::uint32_t gpuFormatBlockBytes(std::uint32_t format)
{
    switch (format) {
    case gpufmt::DXT1:
        return 8;
    case gpufmt::DXT2: case gpufmt::DXT3: case gpufmt::DXT4: case gpufmt::DXT5:
        return 16;
    default:
        return 0;
    }
}

// Describes an adapter on which a plain caller succeeds; a test then changes the fields it cares
// about.
GpuRecordingScript::GpuRecordingScript()
{
    caps.devCaps = kGpuDevCapsHwTransformAndLight;
    caps.presentationIntervals = kGpuIntervalOne | kGpuIntervalTwo | kGpuIntervalThree |
                                 kGpuIntervalFour | kGpuIntervalImmediate;
    caps.numSimultaneousRTs = 4;
    caps.maxTextureWidth = 4096;
    caps.maxTextureHeight = 4096;
    const std::uint32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720},
                                      {1920, 1080}};
    // Five sizes for each of three formats, 15 modes, grouped by format. enumAdapterModes walks
    // this order, so index 2 of any of these formats is 1024x768.
    for (std::uint32_t f : {gpufmt::X8R8G8B8, gpufmt::R5G6B5, gpufmt::X1R5G5B5})
        for (const auto& s : sizes)
            modes.push_back({s[0], s[1], 60, f});
    // checkDeviceFormat, checkDepthStencilMatch and createDepthStencilSurface all consult this one
    // list, so removing a format here makes queries and creation refuse it together.
    depthFormats = {gpufmt::D24S8, gpufmt::D24X8, gpufmt::D16, gpufmt::D32, gpufmt::D15S1,
                    gpufmt::D24X4S4};
}

GpuRecordingBackend::GpuRecordingBackend() = default;
GpuRecordingBackend::GpuRecordingBackend(const GpuRecordingScript& initial) : script(initial) {}
GpuRecordingBackend::~GpuRecordingBackend() = default;

// Formats into a fixed buffer: text past 255 characters is cut off by vsnprintf. A line that can
// grow longer has to be built as a string and given to append, as setVertexShaderConstantF does.
void GpuRecordingBackend::log(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    append(line);
}

void GpuRecordingBackend::append(std::string line)
{
    // A long headless run must not grow the log without end: the older half
    // goes.
    if (log_.size() >= kLogLimit)
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kLogLimit / 2));
    log_.push_back(std::move(line));
}

std::size_t GpuRecordingBackend::count(const std::string& prefix) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return matching(prefix).size();
}

// Finds lines that start with the prefix and have it end at a word boundary. "Reset" matches
// "Reset 640x480 ..." but not "ResetRefused 1", and "SetTexture 1" does not match "SetTexture 10
// 5". A prefix that itself ends in a space already sits on a boundary, so whatever follows it is
// accepted.
std::vector<std::string> GpuRecordingBackend::matching(const std::string& prefix) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<std::string> out;
    for (const std::string& line : log_)
        if (line.compare(0, prefix.size(), prefix) == 0 &&
            (line.size() == prefix.size() || line[prefix.size()] == ' ' || prefix.back() == ' '))
            out.push_back(line);
    return out;
}

// lostState_ moves 0 to 1 here, 1 to 2 in allowReset, and back to 0 in a successful reset or
// createDevice. Without a device there is nothing to lose and the state stays as it is.
void GpuRecordingBackend::loseDevice()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (device_)
        lostState_ = 1;
}

// Has an effect in state 1 alone, so calling it on a working device changes nothing. From then on
// testCooperativeLevel answers kGpuErrDeviceNotReset and reset no longer turns the call away as
// lost.
void GpuRecordingBackend::allowReset()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (lostState_ == 1)
        lostState_ = 2;
}

// Counts table entries of every sort, including the device's own back buffer and depth surface
// while it has them.
std::size_t GpuRecordingBackend::liveResources() const { return resources_.size(); }

// What stands in the way of a strict reset. A texture in the default pool and a level surface
// taken from it count separately, since getSurfaceLevel gives the surface the texture's pool.
std::size_t GpuRecordingBackend::liveDefaultPoolResources() const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::size_t n = 0;
    for (const auto& [handle, r] : resources_) {
        if (r.pool != kGpuPoolDefault)
            continue;
        // The device keeps one reference to its own surfaces.
        if (r.implicit ? r.refs > 1 : r.refs > 0)
            ++n;
    }
    return n;
}

bool GpuRecordingBackend::isLive(GpuHandle handle) const { return find(handle) != nullptr; }

// Unknown and already destroyed handles give 0, so a test can ask after the final release.
std::uint32_t GpuRecordingBackend::refCount(GpuHandle handle) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Resource* r = find(handle);
    return r ? r->refs : 0;
}

// Takes over the resource and names it with the next number. Handles are not reused when a
// resource goes, so a stale handle finds nothing rather than a newer resource, until the counter
// wraps.
GpuHandle GpuRecordingBackend::add(Resource resource)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    GpuHandle h = next_++;
    // After wrapping round, the counter must step over the value that means "no resource";
    // otherwise a successful creation would look like a failure.
    if (next_ == kGpuNone)
        next_ = 1;
    resources_.emplace(h, std::move(resource));
    return h;
}

GpuRecordingBackend::Resource* GpuRecordingBackend::find(GpuHandle handle)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    auto it = resources_.find(handle);
    return it == resources_.end() ? nullptr : &it->second;
}

const GpuRecordingBackend::Resource* GpuRecordingBackend::find(GpuHandle handle) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    auto it = resources_.find(handle);
    return it == resources_.end() ? nullptr : &it->second;
}

// True for a format with no known size, whatever the script says, because storage could not work
// out a pitch for it. Formats of known size fail when the script lists them.
bool GpuRecordingBackend::formatFails(std::uint32_t format) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (gpuFormatTexelBytes(format) == 0 && gpuFormatBlockBytes(format) == 0)
        return true;
    return std::find(script.failingTextureFormats.begin(), script.failingTextureFormats.end(),
                     format) != script.failingTextureFormats.end();
}

// Finds the bytes of one level and face, and works out their layout on the way. The three output
// pointers must be valid; they are written just when a vector is returned. Null means an unknown
// handle, a level or face out of range, or a parent that is gone.
std::vector<std::uint8_t>* GpuRecordingBackend::storage(GpuHandle handle, std::uint32_t level,
                                                         std::uint32_t face, std::uint32_t* pitch,
                                                         std::uint32_t* rows,
                                                         std::uint32_t* slicePitch)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Resource* r = find(handle);
    if (!r)
        return nullptr;
    // A surface taken from a texture has no bytes of its own. The level and face passed in are
    // replaced by those it was made with, so writes through the surface show up in the texture and
    // the other way round.
    if (r->parent != kGpuNone) {
        level = r->parentLevel;
        face = r->parentFace;
        r = find(r->parent);
        if (!r)
            return nullptr;
    }
    if (level >= r->levels || face >= (r->kind == kGpuTextureCube ? kFaces : 1))
        return nullptr;
    const std::uint32_t w = levelSide(r->width, level);
    const std::uint32_t h = levelSide(r->height, level);
    const std::uint32_t d = r->kind == kGpuTextureVolume ? levelSide(r->depth, level) : 1;
    // Rows are packed with no padding. For block formats sizes round up to whole blocks: a 10x10
    // DXT1 level is 3 blocks wide and 3 high, so its pitch is 3 * 8 = 24, its rows 3 and its slice
    // 72 bytes.
    const std::uint32_t block = gpuFormatBlockBytes(r->format);
    *pitch = block ? block * ((w + 3) / 4) : gpuFormatTexelBytes(r->format) * w;
    *rows = block ? (h + 3) / 4 : h;
    *slicePitch = *pitch * *rows;
    std::vector<std::uint8_t>& bytes = r->store[level * kFaces + face];
    // Memory is set aside on first use, zeroed, with all depth slices of a volume level one after
    // another. Levels that nobody touches cost nothing.
    if (bytes.empty())
        bytes.assign(static_cast<std::size_t>(*slicePitch) * d, 0);
    return &bytes;
}

// Returns a copy, so later drawing or locking does not change the result. An invalid handle, level
// or face gives an empty vector.
std::vector<std::uint8_t> GpuRecordingBackend::pixels(GpuHandle resource, std::uint32_t level,
                                                      std::uint32_t face) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // storage is not const because it may create the level's zeroed bytes on first access. Reading
    // an untouched level therefore allocates it but does not change what a caller sees.
    auto* self = const_cast<GpuRecordingBackend*>(this);
    std::uint32_t pitch = 0, rows = 0, slice = 0;
    std::vector<std::uint8_t>* bytes = self->storage(resource, level, face, &pitch, &rows, &slice);
    return bytes ? *bytes : std::vector<std::uint8_t>();
}

bool GpuRecordingBackend::setPixels(GpuHandle resource, const std::vector<std::uint8_t>& bytes,
                                    std::uint32_t level, std::uint32_t face)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::uint32_t pitch = 0, rows = 0, slice = 0;
    std::vector<std::uint8_t>* to = storage(resource, level, face, &pitch, &rows, &slice);
    if (!to)
        return false;
    // The stored vector keeps its size, which the pitch and row counts depend on. Surplus input is
    // ignored and a short input leaves the rest of the level zero, not its former contents.
    const std::size_t n = std::min(to->size(), bytes.size());
    std::fill(to->begin(), to->end(), std::uint8_t(0));
    std::copy(bytes.begin(), bytes.begin() + std::ptrdiff_t(n), to->begin());
    return true;
}

// ---- adapter -----------------------------------------------------------------

std::uint32_t GpuRecordingBackend::getDeviceCaps(std::uint32_t deviceType, GpuCaps* caps)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // Logged ahead of the checks, so an attempt that fails is recorded as well.
    log("GetDeviceCaps %u", deviceType);
    const bool readable = deviceType == kGpuDeviceHal   ? script.halReadable
                          : deviceType == kGpuDeviceRef ? script.refReadable
                                                        : false;
    if (!readable || !caps)
        return kGpuErrNotAvailable;
    *caps = script.caps;
    // The script holds one set of capabilities for both device types, so the type asked for is
    // written over the copy.
    caps->deviceType = deviceType;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::getAdapterDisplayMode(GpuDisplayMode* mode)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("GetAdapterDisplayMode");
    if (!script.desktopReadable || !mode)
        return kGpuErrInvalidCall;
    *mode = script.desktop;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::getAdapterModeCount(std::uint32_t format)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::uint32_t n = 0;
    for (const GpuDisplayMode& m : script.modes)
        if (m.format == format)
            ++n;
    return n;
}

// The index counts modes of the given format, not places in the whole list, and runs from 0 to
// getAdapterModeCount(format) - 1. Past the end it returns kGpuErrInvalidCall. Neither of these
// two calls is logged.
std::uint32_t GpuRecordingBackend::enumAdapterModes(std::uint32_t format, std::uint32_t index,
                                                    GpuDisplayMode* mode)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::uint32_t n = 0;
    for (const GpuDisplayMode& m : script.modes) {
        if (m.format != format)
            continue;
        if (n++ == index) {
            if (mode)
                *mode = m;
            return kGpuOk;
        }
    }
    return kGpuErrInvalidCall;
}

std::uint32_t GpuRecordingBackend::checkDeviceType(std::uint32_t deviceType, std::uint32_t displayFormat,
                                                   std::uint32_t backBufferFormat, bool windowed)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CheckDeviceType %u %u %u %u", deviceType, displayFormat, backBufferFormat, windowed ? 1 : 0);
    // One bit per device type: a mask of 2 makes type 1 fail and leaves type 0 working. The test
    // against 32 keeps the shift defined. The two formats and the windowed flag go to the log but
    // do not affect the answer.
    if (deviceType < 32 && (script.deviceTypeFailMask >> deviceType) & 1)
        return kGpuErrNotAvailable;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::checkDeviceFormat(std::uint32_t, std::uint32_t, std::uint32_t usage,
                                                     std::uint32_t, std::uint32_t format)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // Depth formats are judged by the script's depth list. Any other usage asks whether a texture
    // of the format could be made at all.
    if (usage & kGpuUsageDepthStencil)
        return std::find(script.depthFormats.begin(), script.depthFormats.end(), format) !=
                       script.depthFormats.end()
                   ? kGpuOk
                   : kGpuErrNotAvailable;
    return formatFails(format) ? kGpuErrNotAvailable : kGpuOk;
}

std::uint32_t GpuRecordingBackend::checkDepthStencilMatch(std::uint32_t, std::uint32_t,
                                                          std::uint32_t targetFormat,
                                                          std::uint32_t depthFormat)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (formatFails(targetFormat))
        return kGpuErrNotAvailable;
    return std::find(script.depthFormats.begin(), script.depthFormats.end(), depthFormat) !=
                   script.depthFormats.end()
               ? kGpuOk
               : kGpuErrNotAvailable;
}

std::uint32_t GpuRecordingBackend::checkMultiSampleType(std::uint32_t, std::uint32_t format, bool,
                                                        std::uint32_t type)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CheckMultiSampleType %u %u", format, type);
    return type <= script.maxMultiSample ? kGpuOk : kGpuErrNotAvailable;
}

// ---- device ------------------------------------------------------------------

void GpuRecordingBackend::makeImplicitSurfaces()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Resource back;
    back.surface = true;
    back.implicit = true;
    back.width = params_.backBufferWidth;
    back.height = params_.backBufferHeight;
    back.format = params_.backBufferFormat;
    back.usage = kGpuUsageRenderTarget;
    backBuffer_ = add(back);
    if (params_.enableAutoDepthStencil) {
        // The depth surface starts as a copy of the back buffer description to get the same size
        // and the implicit mark; format and usage are then replaced.
        Resource depth = back;
        depth.format = params_.autoDepthStencilFormat;
        depth.usage = kGpuUsageDepthStencil;
        depthSurface_ = add(depth);
    }
}

// Gives up the device's reference to its surfaces. It must run before makeImplicitSurfaces on a
// reset, because that overwrites the two handles and the old surfaces could then no longer be
// released.
void GpuRecordingBackend::dropImplicitSurfaces()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    for (GpuHandle* h : {&backBuffer_, &depthSurface_}) {
        if (*h != kGpuNone) {
            Resource* r = find(*h);
            if (r) {
                // Still held by the caller: it outlives the device's use.
                r->implicit = false;
                release(*h);
            }
            *h = kGpuNone;
        }
    }
}

// Writes the values it settled on back into *params. The log line comes first and shows the
// request as made: a 0x0 request is logged as 0x0 even though the device becomes 640x480.
std::uint32_t GpuRecordingBackend::createDevice(std::uint32_t deviceType, WindowHandle window,
                                                std::uint32_t behaviourFlags, GpuPresentParams* params)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!params)
        return kGpuErrInvalidCall;
    log("CreateDevice %u 0x%x %ux%u %u windowed=%u depth=%u interval=0x%x refresh=%u", deviceType,
        behaviourFlags, params->backBufferWidth, params->backBufferHeight, params->backBufferFormat,
        params->windowed, params->enableAutoDepthStencil ? params->autoDepthStencilFormat : 0,
        params->presentationInterval, params->fullScreenRefreshRate);
    // Comes ahead of the scripted failures, so a second create on a living device does not use one
    // up.
    if (device_)
        return kGpuErrInvalidCall;
    // A countdown: with createFailures at 2 the first two attempts fail and the third goes
    // through, which exercises a caller's retry path.
    if (script.createFailures > 0) {
        --script.createFailures;
        return kGpuErrNotAvailable;
    }
    if (params->backBufferCount == 0)
        params->backBufferCount = 1;
    // If either side is 0 both are replaced, so 0x720 also becomes 640x480.
    if (params->backBufferWidth == 0 || params->backBufferHeight == 0) {
        params->backBufferWidth = 640;
        params->backBufferHeight = 480;
    }
    (void)window;
    params_ = *params;
    device_ = true;
    deviceType_ = deviceType;
    behaviour_ = behaviourFlags;
    lostState_ = 0;
    inScene_ = false;
    makeImplicitSurfaces();
    return kGpuOk;
}

// Resources the caller still holds stay in the table after the device has gone, so liveResources
// can reveal what was not released.
void GpuRecordingBackend::releaseDevice()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("ReleaseDevice");
    dropImplicitSurfaces();
    device_ = false;
    inScene_ = false;
}

std::uint32_t GpuRecordingBackend::testCooperativeLevel()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!device_)
        return kGpuErrInvalidCall;
    return lostState_ == 0 ? kGpuOk : lostState_ == 1 ? kGpuErrDeviceLost : kGpuErrDeviceNotReset;
}

// The checks run in a fixed order: lost, scripted failure, then resources still held. Each refusal
// returns before the implicit surfaces are dropped, so a failed reset leaves surfaces, parameters
// and lostState_ as they were and can be tried again.
std::uint32_t GpuRecordingBackend::reset(GpuPresentParams* params)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!params || !device_)
        return kGpuErrInvalidCall;
    log("Reset %ux%u %u windowed=%u depth=%u interval=0x%x refresh=%u", params->backBufferWidth,
        params->backBufferHeight, params->backBufferFormat, params->windowed,
        params->enableAutoDepthStencil ? params->autoDepthStencilFormat : 0,
        params->presentationInterval, params->fullScreenRefreshRate);
    // State 1 ends here without using up a scripted failure. State 2 goes on, and so does state 0,
    // which is how a working device changes its mode.
    if (lostState_ == 1)
        return kGpuErrDeviceLost;
    if (script.resetFailures > 0) {
        --script.resetFailures;
        return kGpuErrInvalidCall;
    }
    if (script.strictReset && liveDefaultPoolResources() != 0) {
        // Records how many resources blocked the reset. The name is a separate word from "Reset",
        // so counting "Reset" lines does not include refusals.
        log("ResetRefused %zu", liveDefaultPoolResources());
        return kGpuErrInvalidCall;
    }
    dropImplicitSurfaces();
    if (params->backBufferCount == 0)
        params->backBufferCount = 1;
    params_ = *params;
    lostState_ = 0;
    inScene_ = false;
    makeImplicitSurfaces();
    return kGpuOk;
}

// Scenes do not nest: a second begin without an end fails, and so does an end without a begin.
// Both attempts are logged, but beginScenes_ rises for successful begins alone.
std::uint32_t GpuRecordingBackend::beginScene()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("BeginScene");
    if (!device_ || inScene_)
        return kGpuErrInvalidCall;
    inScene_ = true;
    ++beginScenes_;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::endScene()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("EndScene");
    if (!device_ || !inScene_)
        return kGpuErrInvalidCall;
    inScene_ = false;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::present()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("Present");
    if (!device_)
        return kGpuErrInvalidCall;
    // Presents are counted while the device works. In states 1 and 2 alike the caller gets
    // kGpuErrDeviceLost and has to ask testCooperativeLevel which of the two it is.
    if (lostState_ == 0)
        ++presents_;
    return lostState_ == 0 ? kGpuOk : kGpuErrDeviceLost;
}

// Recorded but not carried out: stored pixels stay as they are. colorFill is the call that changes
// them.
std::uint32_t GpuRecordingBackend::clear(std::uint32_t flags, std::uint32_t colour, float z,
                                         std::uint32_t stencil)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("Clear %u 0x%08x %g %u", flags, colour, static_cast<double>(z), stencil);
    return device_ ? kGpuOk : kGpuErrInvalidCall;
}

void GpuRecordingBackend::setRenderState(std::uint32_t state, std::uint32_t value)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetRenderState %u %u", state, value);
}

// The handle is written down as given, with no lookup and no reference taken, so binding a texture
// does not keep it alive.
void GpuRecordingBackend::setTexture(std::uint32_t sampler, GpuHandle texture)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetTexture %u %u", sampler, texture);
}

void GpuRecordingBackend::setSamplerState(std::uint32_t sampler, std::uint32_t state,
                                          std::uint32_t value)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetSamplerState %u %u %u", sampler, state, value);
}

void GpuRecordingBackend::setVertexShader(GpuHandle shader)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetVertexShader %u", shader);
    vertexShader_ = shader;
}

void GpuRecordingBackend::setPixelShader(GpuHandle shader)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetPixelShader %u", shader);
    pixelShader_ = shader;
}

void GpuRecordingBackend::setStreamSource(std::uint32_t stream, GpuHandle buffer,
                                          std::uint32_t offset, std::uint32_t stride)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetStreamSource %u %u %u %u", stream, buffer, offset, stride);
    // Bindings on other streams can be read from the log but are not kept in a member.
    if (stream == 0)
        stream0_ = {buffer, offset, stride};
}

void GpuRecordingBackend::setIndices(GpuHandle buffer)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetIndices %u", buffer);
    indices_ = buffer;
}

void GpuRecordingBackend::setFVF(std::uint32_t fvf) { log("SetFVF %u", fvf); }

void GpuRecordingBackend::setViewport(const GpuViewport& v)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetViewport %u %u %u %u %g %g", v.x, v.y, v.width, v.height, static_cast<double>(v.minZ),
        static_cast<double>(v.maxZ));
}

void GpuRecordingBackend::setScissorRect(const GpuRect& r)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetScissorRect %d %d %d %d", r.left, r.top, r.right, r.bottom);
}

// Builds its line as a string because the values can exceed log's buffer. Each register is four
// floats, so count4 = 2 adds eight numbers after the first register. With null values the line
// ends after that register number.
void GpuRecordingBackend::setVertexShaderConstantF(std::uint32_t first, const float* values,
                                                   std::uint32_t count4)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::string text = "SetVertexShaderConstantF " + std::to_string(first);
    for (std::uint32_t i = 0; values && i < count4 * 4; ++i) {
        char v[32];
        std::snprintf(v, sizeof v, " %g", static_cast<double>(values[i]));
        text += v;
    }
    append(std::move(text));
}

// The surface is logged and not remembered: getRenderTarget(0) goes on returning the back buffer.
// Target 0 may not be empty, while a higher index accepts kGpuNone.
std::uint32_t GpuRecordingBackend::setRenderTarget(std::uint32_t index, GpuHandle surface)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetRenderTarget %u %u", index, surface);
    if (index == 0 && surface == kGpuNone)
        return kGpuErrInvalidCall;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::setDepthStencilSurface(GpuHandle surface)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetDepthStencilSurface %u", surface);
    return kGpuOk;
}

// Adds a reference that the caller has to give back with release, as does getDepthStencilSurface.
// An index other than 0 gives kGpuNone and adds none.
GpuHandle GpuRecordingBackend::getRenderTarget(std::uint32_t index)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("GetRenderTarget %u", index);
    if (index != 0 || backBuffer_ == kGpuNone)
        return kGpuNone;
    addRef(backBuffer_);
    return backBuffer_;
}

GpuHandle GpuRecordingBackend::getDepthStencilSurface()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("GetDepthStencilSurface");
    if (depthSurface_ == kGpuNone)
        return kGpuNone;
    addRef(depthSurface_);
    return depthSurface_;
}

// ---- resources ---------------------------------------------------------------

GpuHandle GpuRecordingBackend::createTexture(std::uint32_t kind, std::uint32_t width,
                                             std::uint32_t height, std::uint32_t depth,
                                             std::uint32_t levels, std::uint32_t usage,
                                             std::uint32_t format, std::uint32_t pool)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateTexture %u %ux%ux%u %u 0x%x %u %u", kind, width, height, depth, levels, usage,
        format, pool);
    if (!device_ || kind > kGpuTextureVolume || width == 0 || height == 0 ||
        width > script.caps.maxTextureWidth || height > script.caps.maxTextureHeight ||
        formatFails(format))
        return kGpuNone;
    if (kind == kGpuTextureVolume && (depth == 0 || depth > 512))
        return kGpuNone;
    // Length of the full mip chain, from the longest side down to 1. 256x64 gives 9 levels (256,
    // 128, ... 1) and a side of 5 gives 3 (5, 2, 1). Depth takes part for volumes alone.
    std::uint32_t full = 1;
    for (std::uint32_t s = std::max({width, height, kind == kGpuTextureVolume ? depth : 1u});
         s > 1; s >>= 1)
        ++full;
    Resource r;
    r.kind = kind;
    r.width = width;
    r.height = height;
    r.depth = kind == kGpuTextureVolume ? depth : 1;
    // Zero levels, more than the chain has, or automatic mip generation all end in the full chain.
    // A 256x64 texture asked for 4 levels keeps 4; asked for 20 it gets 9.
    r.levels = (levels == 0 || levels > full || (usage & kGpuUsageAutoGenMipMap)) ? full : levels;
    if (usage & kGpuUsageAutoGenMipMap)
        r.levels = levels == 0 ? full : r.levels;
    r.usage = usage;
    r.format = format;
    r.pool = pool;
    return add(std::move(r));
}

// Unlike createTexture, this does not compare the size with the script's maximum. The sample count
// must not exceed maxMultiSample, the same limit checkMultiSampleType answers from; quality is
// logged without being checked.
GpuHandle GpuRecordingBackend::createRenderTarget(std::uint32_t width, std::uint32_t height,
                                                  std::uint32_t format, std::uint32_t multiSample,
                                                  std::uint32_t quality, bool)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateRenderTarget %ux%u %u %u %u", width, height, format, multiSample, quality);
    if (!device_ || width == 0 || height == 0 || formatFails(format) ||
        multiSample > script.maxMultiSample)
        return kGpuNone;
    Resource r;
    r.surface = true;
    r.width = width;
    r.height = height;
    r.format = format;
    r.usage = kGpuUsageRenderTarget;
    r.multiSample = multiSample;
    return add(std::move(r));
}

// The format has to be a real depth format and also be on the script's list, so D24FS8 fails with
// the default script although isDepthFormat knows it.
GpuHandle GpuRecordingBackend::createDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                         std::uint32_t format,
                                                         std::uint32_t multiSample,
                                                         std::uint32_t quality, bool)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateDepthStencilSurface %ux%u %u %u %u", width, height, format, multiSample, quality);
    if (!device_ || width == 0 || height == 0 || !isDepthFormat(format) ||
        multiSample > script.maxMultiSample ||
        std::find(script.depthFormats.begin(), script.depthFormats.end(), format) ==
            script.depthFormats.end())
        return kGpuNone;
    Resource r;
    r.surface = true;
    r.width = width;
    r.height = height;
    r.format = format;
    r.usage = kGpuUsageDepthStencil;
    r.multiSample = multiSample;
    return add(std::move(r));
}

GpuHandle GpuRecordingBackend::createOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                           std::uint32_t format, std::uint32_t pool)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateOffscreenPlainSurface %ux%u %u %u", width, height, format, pool);
    if (!device_ || width == 0 || height == 0 || formatFails(format))
        return kGpuNone;
    Resource r;
    r.surface = true;
    r.width = width;
    r.height = height;
    r.format = format;
    r.pool = pool;
    return add(std::move(r));
}

// Each call makes a new handle, even for a level asked for before, and the caller must release
// each one. Volumes have no level surfaces, and a surface cannot be asked for a surface of its
// own.
GpuHandle GpuRecordingBackend::getSurfaceLevel(GpuHandle texture, std::uint32_t level,
                                               std::uint32_t face)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Resource* t = find(texture);
    if (!t || t->surface || t->kind == kGpuTextureVolume || level >= t->levels ||
        face >= (t->kind == kGpuTextureCube ? kFaces : 1))
        return kGpuNone;
    Resource r;
    r.surface = true;
    // The size is that of the level, so later calls on this handle can use its width and height
    // directly with the bytes storage finds in the parent.
    r.width = levelSide(t->width, level);
    r.height = levelSide(t->height, level);
    r.format = t->format;
    r.usage = t->usage;
    r.pool = t->pool;
    r.parent = texture;
    r.parentLevel = level;
    r.parentFace = face;
    // The surface holds its texture alive: the caller may release the texture first and go on
    // using the surface. release gives this reference back when the surface goes.
    ++t->refs;
    return add(std::move(r));
}

// Surfaces and unknown handles report 0, so a caller can tell them from a texture.
std::uint32_t GpuRecordingBackend::levelCount(GpuHandle texture)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Resource* t = find(texture);
    return t && !t->surface ? t->levels : 0;
}

std::uint32_t GpuRecordingBackend::levelDesc(GpuHandle resource, std::uint32_t level,
                                             GpuLevelDesc* desc)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Resource* r = find(resource);
    if (!r || !desc || level >= r->levels)
        return kGpuErrInvalidCall;
    desc->format = r->format;
    desc->usage = r->usage;
    desc->pool = r->pool;
    desc->multiSampleType = r->multiSample;
    desc->width = levelSide(r->width, level);
    desc->height = levelSide(r->height, level);
    desc->depth = r->kind == kGpuTextureVolume ? levelSide(r->depth, level) : 1;
    return kGpuOk;
}

// Hands out a pointer straight into the stored bytes, so writes take effect at once and unlock has
// nothing to copy. The pointer is good while the resource lives. For block formats the pitch
// covers a row of blocks, not of texels.
std::uint32_t GpuRecordingBackend::lock(GpuHandle resource, std::uint32_t level, std::uint32_t face,
                                        std::uint32_t flags, GpuLocked* locked)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("Lock %u %u %u %u", resource, level, face, flags);
    Resource* r = find(resource);
    if (!r || !locked)
        return kGpuErrInvalidCall;
    const std::uint32_t key = level * kFaces + face;
    // A level and face can be locked once at a time through a handle; a second lock fails until
    // unlock. Other levels and faces have their own flags.
    if (r->locked[key])
        return kGpuErrInvalidCall;
    std::uint32_t pitch = 0, rows = 0, slice = 0;
    std::vector<std::uint8_t>* bytes = storage(resource, level, face, &pitch, &rows, &slice);
    if (!bytes)
        return kGpuErrInvalidCall;
    // Set after storage has succeeded, so a lock on a level that does not exist fails without
    // leaving a mark behind.
    r->locked[key] = true;
    locked->bits = bytes->data();
    locked->pitch = pitch;
    locked->slicePitch = slice;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::unlock(GpuHandle resource, std::uint32_t level, std::uint32_t face)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("Unlock %u %u %u", resource, level, face);
    Resource* r = find(resource);
    if (!r)
        return kGpuErrInvalidCall;
    const std::uint32_t key = level * kFaces + face;
    if (!r->locked[key])
        return kGpuErrInvalidCall;
    r->locked[key] = false;
    return kGpuOk;
}

// Fills the whole surface from memory. Equal formats are copied as rows, which also serves
// compressed data; different formats are converted texel by texel with scaling. An empty, inverted
// or negative rectangle is refused before its sides are turned into unsigned sizes.
std::uint32_t GpuRecordingBackend::loadSurfaceFromMemory(GpuHandle surface, const void* source,
                                                         std::uint32_t sourceFormat,
                                                         std::uint32_t sourcePitch,
                                                         const GpuRect& rect)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("LoadSurfaceFromMemory %u %u %u", surface, sourceFormat, sourcePitch);
    const Resource* r = find(surface);
    if (!r || !source || rect.right <= rect.left || rect.bottom <= rect.top || rect.left < 0 ||
        rect.top < 0)
        return kGpuErrInvalidCall;
    std::uint32_t pitch = 0, rows = 0, slice = 0;
    std::vector<std::uint8_t>* bytes = storage(surface, 0, 0, &pitch, &rows, &slice);
    if (!bytes)
        return kGpuErrInvalidCall;
    // The bytes of a level surface belong to its texture, so the texture's format is the one that
    // describes them.
    const std::uint32_t destFormat = r->parent ? find(r->parent)->format : r->format;
    const auto* src = static_cast<const std::uint8_t*>(source);
    const std::uint32_t w = static_cast<std::uint32_t>(rect.right - rect.left);
    const std::uint32_t h = static_cast<std::uint32_t>(rect.bottom - rect.top);
    const std::uint32_t destW = r->width, destH = r->height;
    if (sourceFormat == destFormat) {
        // Same layout: rows as they are, as many as both sides hold.
        const std::uint32_t block = gpuFormatBlockBytes(destFormat);
        // Compressed data is counted in rows of blocks: a height of 10 gives 3 rows, and
        // sourcePitch must then be the distance between block rows.
        const std::uint32_t srcRows = block ? (h + 3) / 4 : h;
        const std::uint32_t srcRowBytes = block ? block * ((w + 3) / 4) : gpuFormatTexelBytes(destFormat) * w;
        // The smaller of the two row lengths is copied, so a narrower source leaves the right part
        // of the surface unchanged and a wider one is cut.
        const std::uint32_t n = std::min(srcRowBytes, pitch);
        for (std::uint32_t y = 0; y < std::min(srcRows, rows); ++y)
            std::memcpy(bytes->data() + static_cast<std::size_t>(y) * pitch,
                        src + static_cast<std::size_t>(y) * sourcePitch, n);
        return kGpuOk;
    }
    const std::uint32_t sb = gpuFormatTexelBytes(sourceFormat);
    const std::uint32_t db = gpuFormatTexelBytes(destFormat);
    std::uint32_t probe = 0;
    std::uint8_t zero[16] = {};
    // Tries both conversions on one dummy texel before any output is written, so an unsupported
    // pair fails with the surface unchanged. The 16 bytes hold the largest texel in the size
    // table. Compressed formats drop out here because their texel size is 0.
    if (sb == 0 || db == 0 || !decodeTexel(sourceFormat, zero, &probe) || !gpuEncodeTexel(destFormat, 0, zero))
        return kGpuErrInvalidCall;
    // Point sampling of the source rectangle onto the whole surface.
    for (std::uint32_t y = 0; y < destH; ++y)
        for (std::uint32_t x = 0; x < destW; ++x) {
            // Integer scaling picks the nearest source texel at or before the position. From 256
            // to 128 columns, x = 3 reads column 6; from 2 to 4, the columns read are 0, 0, 1, 1.
            // As x is below destW, the offset stays below w and inside the rectangle.
            const std::uint32_t sx = static_cast<std::uint32_t>(rect.left) + x * w / destW;
            const std::uint32_t sy = static_cast<std::uint32_t>(rect.top) + y * h / destH;
            std::uint32_t argb = 0;
            decodeTexel(sourceFormat, src + static_cast<std::size_t>(sy) * sourcePitch + sx * sb, &argb);
            gpuEncodeTexel(destFormat, argb, bytes->data() + static_cast<std::size_t>(y) * pitch + x * db);
        }
    return kGpuOk;
}

// Takes the colour as A8R8G8B8 and fills level 0, including each slice of a volume. A live surface
// whose format gpuEncodeTexel cannot write returns kGpuOk with its pixels unchanged; an unknown
// handle is an error.
std::uint32_t GpuRecordingBackend::colorFill(GpuHandle surface, std::uint32_t colour)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("ColorFill %u 0x%08x", surface, colour);
    const Resource* r = find(surface);
    if (!r)
        return kGpuErrInvalidCall;
    std::uint32_t pitch = 0, rows = 0, slice = 0;
    std::vector<std::uint8_t>* bytes = storage(surface, 0, 0, &pitch, &rows, &slice);
    const std::uint32_t format = r->parent ? find(r->parent)->format : r->format;
    const std::uint32_t b = gpuFormatTexelBytes(format);
    if (!bytes || b == 0)
        return kGpuOk;
    // The colour is encoded once and then repeated, which works because each texel of these
    // formats takes whole bytes.
    std::uint8_t texel[16] = {};
    if (!gpuEncodeTexel(format, colour, texel))
        return kGpuOk;
    for (std::size_t i = 0; i + b <= bytes->size(); i += b)
        std::memcpy(bytes->data() + i, texel, b);
    return kGpuOk;
}

// Checks that both handles are live and copies no pixels, so a test that needs the result has to
// set the destination itself.
std::uint32_t GpuRecordingBackend::stretchRect(GpuHandle source, GpuHandle dest, std::uint32_t filter)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("StretchRect %u %u %u", source, dest, filter);
    return find(source) && find(dest) ? kGpuOk : kGpuErrInvalidCall;
}

std::uint32_t GpuRecordingBackend::getRenderTargetData(GpuHandle target, GpuHandle systemSurface)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("GetRenderTargetData %u %u", target, systemSurface);
    std::uint32_t p1 = 0, r1 = 0, s1 = 0, p2 = 0, r2 = 0, s2 = 0;
    std::vector<std::uint8_t>* from = storage(target, 0, 0, &p1, &r1, &s1);
    std::vector<std::uint8_t>* to = storage(systemSurface, 0, 0, &p2, &r2, &s2);
    // The test compares byte counts, not width, height or format. Both sides are packed without
    // padding, so equal descriptions give equal counts and the bytes can be copied whole.
    if (!from || !to || from->size() != to->size())
        return kGpuErrInvalidCall;
    *to = *from;
    return kGpuOk;
}

void GpuRecordingBackend::addRef(GpuHandle resource)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (Resource* r = find(resource))
        ++r->refs;
}

// Takes one reference away and destroys the resource at the last one. Unknown handles are ignored,
// so a repeated release after destruction does nothing.
void GpuRecordingBackend::release(GpuHandle resource)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Resource* r = find(resource);
    if (!r || r->refs == 0)
        return;
    if (--r->refs != 0)
        return;
    // Copied out now because r dangles once the entry is erased below.
    const GpuHandle parent = r->parent;
    if (r->object == Resource::Object::Query) {
        log("ReleaseQuery %u", resource);
        // An active query that is destroyed must not stay recorded as active under a dead handle.
        if (activeQuery_ == resource)
            activeQuery_ = kGpuNone;
    }
    resources_.erase(resource);
    // Gives back the reference getSurfaceLevel took. If the caller has already released the
    // texture, this call is the one that destroys it.
    if (parent != kGpuNone)
        release(parent);
}

// ---- window ------------------------------------------------------------------

bool GpuRecordingBackend::getWindowPlacement(WindowHandle, GpuWindowPlacement* placement)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!placement)
        return false;
    *placement = placement_;
    placement->left = windowRect_.left;
    placement->top = windowRect_.top;
    return true;
}

void GpuRecordingBackend::setWindowFullScreenStyle(WindowHandle)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetWindowFullScreenStyle");
    // This exact style is the one adjustWindowRect treats as having no frame, so the two must use
    // the same constant.
    placement_.style = kStylePopupVisible;
    topMost_ = true;
}

void GpuRecordingBackend::setWindowStyle(WindowHandle, std::uint32_t style, std::uint32_t exStyle)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetWindowStyle 0x%x 0x%x", style, exStyle);
    placement_.style = style;
    placement_.exStyle = exStyle;
}

void GpuRecordingBackend::redrawWindowFrame(WindowHandle) { log("RedrawWindowFrame"); }

void GpuRecordingBackend::setWindowPos(WindowHandle, GpuZOrder order, std::int32_t x, std::int32_t y,
                                       std::int32_t width, std::int32_t height, bool moveAndSize,
                                       bool show)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetWindowPos %u %d %d %d %d%s%s", static_cast<std::uint32_t>(order), x, y, width, height,
        moveAndSize ? "" : " keep", show ? " show" : "");
    // Any other order value leaves the topmost state as it was.
    if (order == GpuZOrder::TopMost)
        topMost_ = true;
    else if (order == GpuZOrder::NoTopMost)
        topMost_ = false;
    // Stored as edges, not as a size: position 100,50 with size 640x480 becomes 100, 50, 740, 530.
    // Without moveAndSize the numbers are ignored and the log line carries "keep".
    if (moveAndSize)
        windowRect_ = {x, y, x + width, y + height};
}

// Grows a client rectangle to the outer window: the width by 2 * kFrame and the height by 2 *
// kFrame + kCaption. A rectangle starting at 0,0 ends up with negative left and top, so callers
// should take sizes as differences of the edges.
void GpuRecordingBackend::adjustWindowRect(GpuRect* rect, std::uint32_t style, std::uint32_t)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!rect || style == kStylePopupVisible)
        return;
    rect->left -= kFrame;
    rect->right += kFrame;
    rect->top -= kFrame + kCaption;
    rect->bottom += kFrame;
}

// Either pointer may be null when the caller wants one side alone.
void GpuRecordingBackend::screenSize(std::int32_t* width, std::int32_t* height)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (width)
        *width = script.screenWidth;
    if (height)
        *height = script.screenHeight;
}

void GpuRecordingBackend::hideCursor() { log("HideCursor"); }

void GpuRecordingBackend::setProcessPriority(bool high)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetProcessPriority %s", high ? "high" : "normal");
    highPriority_ = high;
}

void GpuRecordingBackend::bringToForeground(WindowHandle) { log("BringToForeground"); }

// ---- the process-wide backend ------------------------------------------------

namespace {
// Null means that nothing is installed and gpuBackend falls back to the shared recording one.
GpuBackend* gBackend = nullptr;
}

// An installed backend wins. Otherwise the recording backend is built on the first call that needs
// it, and its log and resources are shared by later callers. C++ runs the initialiser of a local
// static once, even with several threads, so gpuProbe is read a single time and later changes to
// the probe have no effect.
GpuBackend* gpuBackend()
{
    if (gBackend)
        return gBackend;
    static GpuRecordingBackend* recording = [] {
        GpuRecordingScript script;
        const GpuProbe probe = gpuProbe();
        // Without probed modes the default list from GpuRecordingScript stays. With them the
        // defaults are replaced: two probed sizes give six modes, each size in three formats at
        // 60.
        if (!probe.displayModes.empty()) {
            script.modes.clear();
            for (std::uint32_t format : {gpufmt::X8R8G8B8, gpufmt::R5G6B5, gpufmt::X1R5G5B5})
                for (const auto& [w, h] : probe.displayModes)
                    if (w > 0 && h > 0)
                        script.modes.push_back({static_cast<std::uint32_t>(w),
                                                static_cast<std::uint32_t>(h), 60, format});
        }
        return new GpuRecordingBackend(script);  // lives to the end of the process
    }();
    return recording;
}

// Stores the pointer without taking ownership, so the backend must outlive its use here. Passing
// null brings the shared recording backend back, with the log and resources it had before.
void setGpuBackend(GpuBackend* backend) { gBackend = backend; }

}  // namespace pf
