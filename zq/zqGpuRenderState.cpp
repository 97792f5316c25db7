/*
 * Translates small engine codes into device render states and remembers the last value bound to
 * each slot, so that repeated work is dropped. Setters write zqGpuRenderState and mark a group
 * dirty; zqGpuFlushRenderState later sends whole groups through the lookup tables. Bindings skip
 * that wait: they compare with zqGpuBindings and call the device at once on a difference. The
 * caches hold only while they match the device, so init, a device reset and the start of a drawn
 * frame set them to invalid values that force the next call through. Both globals are unlocked,
 * which ties the writes to one thread.
 */
#include "zq/zqGpuRenderState.h"

#include <cstring>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuTransform.h"

// Zeroed at start, which would read as nothing dirty and nothing bound; zqGpuInitRenderState has
// to run before either global can be relied on.
zqGpuRenderStateBlock zqGpuRenderState;
zqGpuBindingCaches zqGpuBindings;
// Address 1 is distinct from null and from any real format object, so a comparison with it fails
// for both. It is a marker to compare with and must not be dereferenced.
const void* const kZqGpuInvalidDecl = reinterpret_cast<const void*>(std::uintptr_t{1});

namespace {

namespace b = pf::gpublend;

// Indexed by the engine's factor code, so the order of entries is the meaning of the codes: 4
// gives SrcAlpha and 5 gives InvSrcAlpha. Reordering a row changes what existing callers get.
constexpr std::uint32_t kCustomBlend[10] = {b::Zero,      b::One,       b::SrcColor,
                                            b::InvSrcColor, b::SrcAlpha, b::InvSrcAlpha,
                                            b::DestColor, b::InvDestColor, b::DestAlpha,
                                            b::InvDestAlpha};
// Used for custom blending only; the numbered modes compute their operation in zqGpuBlendModeOp.
constexpr std::uint32_t kBlendOp[5] = {b::OpAdd, b::OpSubtract, b::OpRevSubtract, b::OpMin,
                                       b::OpMax};
// Source and destination factors of the numbered modes. The 12 pairs repeat for each of five
// operations, which gives modes 0 to 59.
constexpr std::uint32_t kModePair[12][2] = {
    {b::SrcAlpha, b::InvSrcAlpha},  {b::InvSrcAlpha, b::SrcAlpha},  {b::SrcAlpha, b::One},
    {b::InvSrcAlpha, b::One},       {b::One, b::SrcAlpha},          {b::One, b::InvSrcAlpha},
    {b::DestAlpha, b::InvDestAlpha}, {b::InvDestAlpha, b::DestAlpha}, {b::DestAlpha, b::One},
    {b::InvDestAlpha, b::One},      {b::One, b::DestAlpha},         {b::One, b::InvDestAlpha},
};
namespace c = pf::gpucmp;
// Shared by the depth, stencil and alpha tests. Code 1 is Always and code 7 is LessEqual, the
// values that zqGpuResetRenderState relies on.
constexpr std::uint32_t kCompare[8] = {c::Never,   c::Always,       c::Equal, c::NotEqual,
                                       c::Greater, c::GreaterEqual, c::Less,  c::LessEqual};
namespace s = pf::gpustencilop;
// Code 0 keeps the stencil value and code 1 zeroes it, so a zero-filled field and a reset field
// mean different operations.
constexpr std::uint32_t kStencilOp[8] = {s::Keep, s::Zero,  s::Replace, s::Invert,
                                         s::Incr, s::Decr,  s::IncrSat, s::DecrSat};
constexpr std::uint32_t kCull[3] = {pf::gpucull::None, pf::gpucull::CW, pf::gpucull::CCW};
constexpr std::uint32_t kAddress[5] = {pf::gpusamp::Wrap, pf::gpusamp::Mirror, pf::gpusamp::Clamp,
                                       pf::gpusamp::MirrorOnce, pf::gpusamp::Border};
// Engine sampler state codes 0..8 and their device states.
constexpr std::uint32_t kSamplerState[9] = {
    pf::gpusamp::AddressU,  pf::gpusamp::AddressV,    pf::gpusamp::AddressW,
    pf::gpusamp::MagFilter, pf::gpusamp::MinFilter,   pf::gpusamp::MipFilter,
    pf::gpusamp::BorderColor, pf::gpusamp::MaxAnisotropy, pf::gpusamp::MaxMipLevel};

// The table's length is deduced from the argument, so a table can grow without a change here. A
// code past the end yields 0 instead of reading out of bounds.
template <std::size_t N>
std::uint32_t lookup(const std::uint32_t (&table)[N], std::uint32_t code)
{
    return code < N ? table[code] : 0;
}

// Marks without comparing: writing a value that is already in the block still causes its group to
// be sent again at the next flush.
void dirty(std::uint32_t group) { zqGpuRenderState.dirty[group] = 1; }

// Common path of the pixel and vertex samplers. The cache argument is the row of one stage, while
// sampler is the device's number for it, which differs for vertex stages. State codes of 9 and
// above are ignored.
void samplerState(pf::GpuBackend* backend, std::uint8_t* cache, std::uint32_t sampler,
                  std::uint32_t state, std::uint32_t value)
{
    // Only the low byte of a cached state is kept, compared and sent. 0xFF is the fill of an
    // invalid row, so it cannot serve as a real code. For example, state 0 with value 2 stores 2
    // and sends AddressU as Clamp.
    if (state < kZqGpuSamplerCached) {
        // Cached, mapped: address codes for 0..2, filter codes for 3..5.
        const std::uint8_t v = static_cast<std::uint8_t>(value);
        if (cache[state] == v)
            return;
        // Stored even when there is no device, so an equal call made later is skipped until the
        // sampler caches are invalidated.
        cache[state] = v;
        const std::uint32_t mapped = state < 3 ? lookup(kAddress, v) : v;
        if (backend)
            backend->setSamplerState(sampler, kSamplerState[state], mapped);
    } else if (state < 9) {
        // Border colour, anisotropy and mip level go out on each call with all 32 bits; a
        // byte-wide cache entry could not hold a colour.
        if (backend)
            backend->setSamplerState(sampler, kSamplerState[state], value);
    }
}

// Records the handle before looking for a device, so a bind made without one counts as done until
// the cache is invalidated.
void bindTexture(pf::GpuHandle* cache, std::uint32_t sampler, pf::GpuHandle texture)
{
    if (*cache == texture)
        return;
    *cache = texture;
    if (pf::GpuBackend* backend = zqGpuBackendIfDevice())
        backend->setTexture(sampler, texture);
}

// Adapters to the callback signature; the context pointer is unused because the caches are
// globals. After a reset the remembered bindings no longer describe the device, and without these
// the next equal bind would be skipped.
void onPostResetSamplers(void*) { zqGpuInvalidateSamplerCaches(); }
void onPostResetStreams(void*) { zqGpuInvalidateStreamCaches(); }
void onPostResetDecl(void*) { zqGpuBindings.vertexDecl = kZqGpuInvalidDecl; }
void onPostResetShaders(void*) { zqGpuInvalidateShaderCaches(); }

}  // namespace

// A mode splits into a factor pair (mode % 12) and an operation (mode / 12 + 1). Mode 26 takes
// pair 2, SrcAlpha with One, and operation 3. The operation goes to the device as the plain number
// 1 to 5, not through kBlendOp. Modes from 60 up give 0 in all three functions.
std::uint32_t zqGpuBlendModeSrc(std::uint32_t mode) { return mode < 60 ? kModePair[mode % 12][0] : 0; }
std::uint32_t zqGpuBlendModeDest(std::uint32_t mode) { return mode < 60 ? kModePair[mode % 12][1] : 0; }
std::uint32_t zqGpuBlendModeOp(std::uint32_t mode) { return mode < 60 ? mode / 12 + 1 : 0; }

// Changes memory only; the device sees the defaults at the next flush, which sends all five groups
// because every flag is set here.
void zqGpuResetRenderState(zqGpuRenderStateBlock* r)
{
    r->blendEnable = 0;
    r->blendMode = 0;
    // Outside the blend tables, so these would translate to 0; they are read only in mode 255, and
    // zqGpuSetBlendCustom fills them when it selects that mode.
    r->customBlendOp = r->customSrcBlend = r->customDestBlend = 0xFF;
    r->depthEnable = 0;
    // Sent untranslated, so any nonzero value means on. It reaches the device only once the depth
    // test is enabled.
    r->depthWrite = 0xFF;
    r->depthFunc = 7;
    r->stencilEnable = 0;
    r->stencilFunc = 1;
    r->stencilMask = 0;
    r->stencilWriteMask = 0xFF;
    r->stencilFail = r->stencilDepthFail = r->stencilPass = 1;
    r->stencilRef = 0xFF;
    r->colorWriteMask[0] = 15;
    // The flush keeps the low four bits, so 0xFF has the same effect as 15: all channels written.
    r->colorWriteMask[1] = r->colorWriteMask[2] = r->colorWriteMask[3] = 0xFF;
    r->cullMode = 2;
    r->alphaTestEnable = 0;
    r->alphaFunc = 1;
    r->alphaRef = 0;
    std::memset(r->dirty, 1, sizeof r->dirty);
}

bool zqGpuRenderStateDirty(const zqGpuRenderStateBlock* r)
{
    return (r->dirty[0] | r->dirty[1] | r->dirty[2] | r->dirty[3] | r->dirty[4]) != 0;
}

// Sends each dirty group as a whole. Where a test or blending is off, only its switch is sent and
// the other values wait in the block. They are not lost: turning the switch on marks the group
// again, and the flush then sends everything in it.
void zqGpuFlushRenderState(zqGpuRenderStateBlock* r)
{
    pf::GpuBackend* d = zqGpuBackendIfDevice();
    if (d) {
        namespace rs = pf::gpurs;
        if (r->dirty[zqGpuDirtyBlend]) {
            if (r->blendEnable == 0) {
                d->setRenderState(rs::AlphaBlendEnable, 0);
            } else {
                d->setRenderState(rs::AlphaBlendEnable, 1);
                // 255 is the marker for custom factors. It has to be tested before the mode
                // functions are used, since they would return 0 for it.
                if (r->blendMode != 255) {
                    d->setRenderState(rs::SrcBlend, zqGpuBlendModeSrc(r->blendMode));
                    d->setRenderState(rs::DestBlend, zqGpuBlendModeDest(r->blendMode));
                    d->setRenderState(rs::BlendOp, zqGpuBlendModeOp(r->blendMode));
                } else {
                    d->setRenderState(rs::SrcBlend, lookup(kCustomBlend, r->customSrcBlend));
                    d->setRenderState(rs::DestBlend, lookup(kCustomBlend, r->customDestBlend));
                    d->setRenderState(rs::BlendOp, lookup(kBlendOp, r->customBlendOp));
                }
            }
        }
        // Depth and stencil share one flag, so a change to either sends both again.
        if (r->dirty[zqGpuDirtyDepthStencil]) {
            if (r->depthEnable == 0) {
                d->setRenderState(rs::ZEnable, 0);
            } else {
                d->setRenderState(rs::ZEnable, 1);
                d->setRenderState(rs::ZWriteEnable, r->depthWrite);
                d->setRenderState(rs::ZFunc, lookup(kCompare, r->depthFunc));
            }
            if (r->stencilEnable == 0) {
                d->setRenderState(rs::StencilEnable, 0);
            } else {
                d->setRenderState(rs::StencilEnable, 1);
                d->setRenderState(rs::StencilMask, r->stencilMask);
                d->setRenderState(rs::StencilRef, r->stencilRef);
                d->setRenderState(rs::StencilWriteMask, r->stencilWriteMask);
                d->setRenderState(rs::StencilFunc, lookup(kCompare, r->stencilFunc));
                d->setRenderState(rs::StencilPass, lookup(kStencilOp, r->stencilPass));
                d->setRenderState(rs::StencilZFail, lookup(kStencilOp, r->stencilDepthFail));
                d->setRenderState(rs::StencilFail, lookup(kStencilOp, r->stencilFail));
            }
        }
        if (r->dirty[zqGpuDirtyColorWrite]) {
            // One bit per colour channel, hence the mask: 0xFF becomes 15.
            d->setRenderState(rs::ColorWriteEnable, r->colorWriteMask[0] & 15u);
            d->setRenderState(rs::ColorWriteEnable1, r->colorWriteMask[1] & 15u);
            d->setRenderState(rs::ColorWriteEnable2, r->colorWriteMask[2] & 15u);
            d->setRenderState(rs::ColorWriteEnable3, r->colorWriteMask[3] & 15u);
        }
        if (r->dirty[zqGpuDirtyCull])
            d->setRenderState(rs::CullMode, lookup(kCull, r->cullMode));
        if (r->dirty[zqGpuDirtyAlphaTest]) {
            if (r->alphaTestEnable == 0) {
                d->setRenderState(rs::AlphaTestEnable, 0);
            } else {
                d->setRenderState(rs::AlphaTestEnable, 1);
                d->setRenderState(rs::AlphaFunc, lookup(kCompare, r->alphaFunc));
                d->setRenderState(rs::AlphaRef, r->alphaRef);
            }
        }
    }
    // Runs without a device too. Values written in that time stay in the block but are not sent
    // until their group is marked again, as zqGpuRestoreDefaultState does.
    std::memset(r->dirty, 0, sizeof r->dirty);
}

void zqGpuSetBlendEnable(std::uint8_t on) { zqGpuRenderState.blendEnable = on; dirty(zqGpuDirtyBlend); }
void zqGpuSetBlendOn() { zqGpuSetBlendEnable(1); }
void zqGpuSetBlendOff() { zqGpuSetBlendEnable(0); }
void zqGpuSetBlendMode(std::uint8_t mode) { zqGpuRenderState.blendMode = mode; dirty(zqGpuDirtyBlend); }

// Selects mode 255 along with the codes; a later zqGpuSetBlendMode leaves custom blending but
// keeps the three codes in the block.
void zqGpuSetBlendCustom(std::uint8_t op, std::uint8_t src, std::uint8_t dest)
{
    zqGpuRenderState.blendMode = 255;
    zqGpuRenderState.customBlendOp = op;
    zqGpuRenderState.customSrcBlend = src;
    zqGpuRenderState.customDestBlend = dest;
    dirty(zqGpuDirtyBlend);
}

// Operation code 0 is OpAdd in kBlendOp.
void zqGpuSetBlendCustom(std::uint8_t src, std::uint8_t dest) { zqGpuSetBlendCustom(0, src, dest); }
void zqGpuSetDepthEnable(std::uint8_t on) { zqGpuRenderState.depthEnable = on; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetDepthWrite(std::uint8_t on) { zqGpuRenderState.depthWrite = on; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetDepthFunc(std::uint8_t code) { zqGpuRenderState.depthFunc = code; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilEnable(std::uint8_t on) { zqGpuRenderState.stencilEnable = on; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilRef(std::uint8_t v) { zqGpuRenderState.stencilRef = v; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilWriteMask(std::uint8_t v) { zqGpuRenderState.stencilWriteMask = v; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilMask(std::uint8_t v) { zqGpuRenderState.stencilMask = v; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilFunc(std::uint8_t code) { zqGpuRenderState.stencilFunc = code; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilFail(std::uint8_t code) { zqGpuRenderState.stencilFail = code; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilDepthFail(std::uint8_t code) { zqGpuRenderState.stencilDepthFail = code; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetStencilPass(std::uint8_t code) { zqGpuRenderState.stencilPass = code; dirty(zqGpuDirtyDepthStencil); }
void zqGpuSetCullMode(std::uint8_t code) { zqGpuRenderState.cullMode = code; dirty(zqGpuDirtyCull); }

// Targets 2 and 3 keep the masks they had; use zqGpuSetColorWriteMasks to set all four.
void zqGpuSetColorWriteMask(std::uint8_t m)
{
    zqGpuRenderState.colorWriteMask[0] = m;
    zqGpuRenderState.colorWriteMask[1] = 0;
    dirty(zqGpuDirtyColorWrite);
}

void zqGpuSetColorWriteMasks(std::uint8_t m0, std::uint8_t m1, std::uint8_t m2, std::uint8_t m3)
{
    zqGpuRenderState.colorWriteMask[0] = m0;
    zqGpuRenderState.colorWriteMask[1] = m1;
    zqGpuRenderState.colorWriteMask[2] = m2;
    zqGpuRenderState.colorWriteMask[3] = m3;
    dirty(zqGpuDirtyColorWrite);
}

void zqGpuSetAlphaTest(std::uint8_t on) { zqGpuRenderState.alphaTestEnable = on; dirty(zqGpuDirtyAlphaTest); }
void zqGpuSetAlphaFunc(std::uint8_t code) { zqGpuRenderState.alphaFunc = code; dirty(zqGpuDirtyAlphaTest); }
void zqGpuSetAlphaRef(std::uint8_t v) { zqGpuRenderState.alphaRef = v; dirty(zqGpuDirtyAlphaTest); }

// Keeps the block's values and only forces them out again. The alpha-test flag is left as it is.
void zqGpuMarkRenderStatesChanged()
{
    dirty(zqGpuDirtyBlend);
    dirty(zqGpuDirtyDepthStencil);
    dirty(zqGpuDirtyColorWrite);
    dirty(zqGpuDirtyCull);
}

// Bypasses the block and has no cache, so each call reaches the device and nothing is remembered
// for a later flush. Without a device the rectangle is dropped.
void zqGpuSetScissor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    pf::GpuBackend* d = zqGpuBackendIfDevice();
    if (!d)
        return;
    d->setRenderState(pf::gpurs::ScissorTestEnable, 1);
    d->setScissorRect({left, top, right, bottom});
}

// ---- binding caches ------------------------------------------------------------

namespace zqGpu {

void setTextureHandle(std::uint32_t stage, pf::GpuHandle texture)
{
    if (stage < kZqGpuPixelStages)
        bindTexture(&zqGpuBindings.texture[stage], stage, texture);
}

// Vertex stages have their own cache but share the device's sampler numbering, starting at
// VertexSampler0. Stages 4 and up are ignored.
void setVertexTextureHandle(std::uint32_t stage, pf::GpuHandle texture)
{
    if (stage < kZqGpuVertexStages)
        bindTexture(&zqGpuBindings.vertexTexture[stage], pf::gpusamp::VertexSampler0 + stage,
                    texture);
}

void setTexture(std::uint32_t stage, const zqGpuTexture* texture)
{
    setTextureHandle(stage, zqGpuTextureHandle(texture));
}

void setVertexTexture(std::uint32_t stage, const zqGpuTexture* texture)
{
    setVertexTextureHandle(stage, zqGpuTextureHandle(texture));
}

void setSamplerState(std::uint32_t stage, std::uint32_t state, std::uint32_t value)
{
    if (stage < kZqGpuPixelStages)
        samplerState(zqGpuBackendIfDevice(), zqGpuBindings.sampler[stage], stage, state, value);
}

void setVertexSamplerState(std::uint32_t stage, std::uint32_t state, std::uint32_t value)
{
    if (stage < kZqGpuVertexStages)
        samplerState(zqGpuBackendIfDevice(), zqGpuBindings.vertexSampler[stage],
                     pf::gpusamp::VertexSampler0 + stage, state, value);
}

// The format cache is invalidated even when the shader is unchanged, because the last bound format
// may have brought other shaders with it.
void setVertexShader(pf::GpuHandle shader)
{
    if (zqGpuBindings.vertexShader != shader) {
        zqGpuBindings.vertexShader = shader;
        if (pf::GpuBackend* d = zqGpuBackendIfDevice())
            d->setVertexShader(shader);
    }
    // The next draw re-applies its vertex format's own shaders.
    zqGpuBindings.vertexDecl = kZqGpuInvalidDecl;
}

void setPixelShader(pf::GpuHandle shader)
{
    if (zqGpuBindings.pixelShader != shader) {
        zqGpuBindings.pixelShader = shader;
        if (pf::GpuBackend* d = zqGpuBackendIfDevice())
            d->setPixelShader(shader);
    }
    zqGpuBindings.vertexDecl = kZqGpuInvalidDecl;
}

// All three values must match for a call to be skipped, so the same buffer at a new offset is sent
// again. Streams 16 and up are ignored.
void setStreamSource(std::uint32_t stream, pf::GpuHandle buffer, std::uint32_t offset,
                     std::uint32_t stride)
{
    if (stream >= kZqGpuStreams)
        return;
    zqGpuStreamBinding& c = zqGpuBindings.stream[stream];
    if (c.buffer == buffer && c.stride == stride && c.offset == offset)
        return;
    // The binding's fields run buffer, stride, offset, which is not the order of the parameters.
    c = {buffer, stride, offset};
    if (pf::GpuBackend* d = zqGpuBackendIfDevice()) {
        if (buffer == pf::kGpuNone)
            d->setStreamSource(stream, pf::kGpuNone, 0, 0);
        else
            d->setStreamSource(stream, buffer, offset, stride);
    }
}

void setIndices(pf::GpuHandle buffer)
{
    if (zqGpuBindings.indices == buffer)
        return;
    zqGpuBindings.indices = buffer;
    if (pf::GpuBackend* d = zqGpuBackendIfDevice())
        d->setIndices(buffer);
}

// Call before the texture is released. A handle left in a slot would make a later texture with the
// same handle value look already bound, and its bind would be skipped.
void forgetTexture(pf::GpuHandle texture)
{
    // The caches have no lock, hence the thread test. The none handle is refused because it would
    // match every empty slot and unbind it again.
    if (!zqGpuIsDeviceThread() || texture == pf::kGpuNone)
        return;
    pf::GpuBackend* d = zqGpuBackendIfDevice();
    for (std::uint32_t i = 0; i < kZqGpuPixelStages; ++i)
        if (zqGpuBindings.texture[i] == texture) {
            zqGpuBindings.texture[i] = pf::kGpuNone;
            if (d)
                d->setTexture(i, pf::kGpuNone);
        }
    for (std::uint32_t i = 0; i < kZqGpuVertexStages; ++i)
        if (zqGpuBindings.vertexTexture[i] == texture) {
            zqGpuBindings.vertexTexture[i] = pf::kGpuNone;
            if (d)
                d->setTexture(pf::gpusamp::VertexSampler0 + i, pf::kGpuNone);
        }
}

void forgetVertexBuffer(pf::GpuHandle buffer)
{
    if (!zqGpuIsDeviceThread() || buffer == pf::kGpuNone)
        return;
    pf::GpuBackend* d = zqGpuBackendIfDevice();
    for (std::uint32_t i = 0; i < kZqGpuStreams; ++i)
        if (zqGpuBindings.stream[i].buffer == buffer) {
            // The same state that binding no buffer with zero offset and stride leaves, so the
            // cache and the device agree.
            zqGpuBindings.stream[i] = {pf::kGpuNone, 0, 0};
            if (d)
                d->setStreamSource(i, pf::kGpuNone, 0, 0);
        }
}

void forgetIndexBuffer(pf::GpuHandle buffer)
{
    if (!zqGpuIsDeviceThread() || buffer == pf::kGpuNone)
        return;
    if (zqGpuBindings.indices == buffer) {
        zqGpuBindings.indices = pf::kGpuNone;
        if (pf::GpuBackend* d = zqGpuBackendIfDevice())
            d->setIndices(pf::kGpuNone);
    }
}

}  // namespace zqGpu

void zqGpuInvalidateTextureCaches()
{
    for (pf::GpuHandle& t : zqGpuBindings.texture)
        t = kZqGpuInvalid;
    for (pf::GpuHandle& t : zqGpuBindings.vertexTexture)
        t = kZqGpuInvalid;
}

void zqGpuInvalidateSamplerCaches()
{
    // Fills every byte with 0xFF, the value samplerState takes as unknown.
    std::memset(zqGpuBindings.sampler, 0xFF, sizeof zqGpuBindings.sampler);
    std::memset(zqGpuBindings.vertexSampler, 0xFF, sizeof zqGpuBindings.vertexSampler);
}

void zqGpuInvalidateStreamCaches()
{
    // Stride and offset are made impossible as well, so no real binding compares equal.
    for (zqGpuStreamBinding& s : zqGpuBindings.stream)
        s = {kZqGpuInvalid, 0xFFFFFFFFu, 0xFFFFFFFFu};
    zqGpuBindings.indices = kZqGpuInvalid;
}

// Leaves the vertex format cache alone; callers that need it invalid set it themselves, as
// zqGpuInvalidateBindings does.
void zqGpuInvalidateShaderCaches()
{
    zqGpuBindings.vertexShader = kZqGpuInvalid;
    zqGpuBindings.pixelShader = kZqGpuInvalid;
}

void zqGpuInvalidateBindings()
{
    // Must come before the invalidation below, which overwrites the handles that show which slots
    // hold a texture. Empty and unknown slots are skipped.
    if (pf::GpuBackend* d = zqGpuBackendIfDevice()) {
        for (std::uint32_t i = 0; i < kZqGpuPixelStages; ++i)
            if (zqGpuBindings.texture[i] != pf::kGpuNone && zqGpuBindings.texture[i] != kZqGpuInvalid)
                d->setTexture(i, pf::kGpuNone);
        for (std::uint32_t i = 0; i < kZqGpuVertexStages; ++i)
            if (zqGpuBindings.vertexTexture[i] != pf::kGpuNone &&
                zqGpuBindings.vertexTexture[i] != kZqGpuInvalid)
                d->setTexture(pf::gpusamp::VertexSampler0 + i, pf::kGpuNone);
    }
    zqGpuInvalidateTextureCaches();
    zqGpuInvalidateSamplerCaches();
    zqGpuInvalidateShaderCaches();
    zqGpuInvalidateStreamCaches();
    zqGpuBindings.vertexDecl = kZqGpuInvalidDecl;
}

void zqGpuRestoreDefaultState()
{
    // The order matters: invalidation makes later binds go through, the reset marks every group
    // dirty, and the flush can then send the full set of defaults.
    zqGpuInvalidateBindings();
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpuFlushRenderState(&zqGpuRenderState);
    if (pf::GpuBackend* d = zqGpuBackendIfDevice()) {
        // These two have no field in the block, so they are sent directly.
        d->setRenderState(pf::gpurs::Lighting, 0);
        d->setRenderState(pf::gpurs::SpecularEnable, 0);
    }
    zqGpuSetTargetSize(zqGpuRenderWidth(), zqGpuRenderHeight());
    zqGpuUpdateScreenMapping();
}

// Does not flush: the defaults stay dirty in the block until the next zqGpuFlushRenderState.
void zqGpuInitRenderState()
{
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpuTransforms().minDepth = 0.0f;
    zqGpuTransforms().maxDepth = 1.0f;
    zqGpuInvalidateBindings();
}

// The reset callbacks of the caches, added at device creation in the order
// of the owners: declarations, streams, (targets and textures elsewhere),
// shaders, samplers.
void zqGpuAddDeclResetCallbacks() { zqGpuAddPostResetCallback(&onPostResetDecl, nullptr); }
void zqGpuAddStreamResetCallbacks() { zqGpuAddPostResetCallback(&onPostResetStreams, nullptr); }
void zqGpuAddShaderResetCallbacks() { zqGpuAddPostResetCallback(&onPostResetShaders, nullptr); }
void zqGpuAddSamplerResetCallbacks() { zqGpuAddPostResetCallback(&onPostResetSamplers, nullptr); }

// Passes the same function and null context as each add call, so every pair added above has its
// removal here. A new callback needs a line in both places.
void zqGpuShutdownRenderState()
{
    zqGpuRemovePostResetCallback(&onPostResetDecl, nullptr);
    zqGpuRemovePostResetCallback(&onPostResetStreams, nullptr);
    zqGpuRemovePostResetCallback(&onPostResetShaders, nullptr);
    zqGpuRemovePostResetCallback(&onPostResetSamplers, nullptr);
}
