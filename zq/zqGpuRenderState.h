#pragma once
// The render-state block and the binding caches. Draw code writes the
// often-changed render states into one block of small codes, applied group
// by group before the next draw; textures, sampler states, shaders, streams
// and the index buffer go through one-entry-per-slot caches that call the
// device only when the value changes. Device thread only.
#include <cstdint>

#include "platform/pfGpuBackend.h"

class zqGpuTexture;

struct zqGpuRenderStateBlock {
    std::uint8_t blendEnable;
    std::uint8_t blendMode;  // 0..59, 255 custom
    std::uint8_t customBlendOp;
    std::uint8_t customSrcBlend;
    std::uint8_t customDestBlend;
    std::uint8_t depthEnable;
    std::uint8_t depthWrite;
    std::uint8_t depthFunc;
    std::uint8_t stencilEnable;
    std::uint8_t stencilRef;
    std::uint8_t stencilWriteMask;
    std::uint8_t stencilFail;
    std::uint8_t stencilDepthFail;
    std::uint8_t stencilPass;
    std::uint8_t stencilFunc;
    std::uint8_t stencilMask;
    std::uint8_t cullMode;  // 0 none, 1 clockwise, 2 counter-clockwise
    std::uint8_t colorWriteMask[4];
    std::uint8_t alphaTestEnable;
    std::uint8_t alphaFunc;
    std::uint8_t alphaRef;
    // Dirty groups: blend, depth and stencil, colour write, cull, alpha test.
    std::uint8_t dirty[5];
};

enum : std::uint32_t {
    zqGpuDirtyBlend = 0,
    zqGpuDirtyDepthStencil = 1,
    zqGpuDirtyColorWrite = 2,
    zqGpuDirtyCull = 3,
    zqGpuDirtyAlphaTest = 4,
};

extern zqGpuRenderStateBlock zqGpuRenderState;

// The block at its defaults, every group dirty.
void zqGpuResetRenderState(zqGpuRenderStateBlock* block);
// Applies the dirty groups to the device and clears every dirty flag.
void zqGpuFlushRenderState(zqGpuRenderStateBlock* block);
bool zqGpuRenderStateDirty(const zqGpuRenderStateBlock* block);

// The block's writes.
void zqGpuSetBlendEnable(std::uint8_t on);
void zqGpuSetBlendOn();
void zqGpuSetBlendOff();
void zqGpuSetBlendMode(std::uint8_t mode);
void zqGpuSetBlendCustom(std::uint8_t op, std::uint8_t src, std::uint8_t dest);
void zqGpuSetBlendCustom(std::uint8_t src, std::uint8_t dest);
void zqGpuSetDepthEnable(std::uint8_t on);
void zqGpuSetDepthWrite(std::uint8_t on);
void zqGpuSetDepthFunc(std::uint8_t code);
void zqGpuSetStencilEnable(std::uint8_t on);
void zqGpuSetStencilRef(std::uint8_t v);
void zqGpuSetStencilWriteMask(std::uint8_t v);
void zqGpuSetStencilMask(std::uint8_t v);
void zqGpuSetStencilFunc(std::uint8_t code);
void zqGpuSetStencilFail(std::uint8_t code);
void zqGpuSetStencilDepthFail(std::uint8_t code);
void zqGpuSetStencilPass(std::uint8_t code);
void zqGpuSetCullMode(std::uint8_t code);
// Target 0's mask = m, target 1's = 0.
void zqGpuSetColorWriteMask(std::uint8_t m);
void zqGpuSetColorWriteMasks(std::uint8_t m0, std::uint8_t m1, std::uint8_t m2, std::uint8_t m3);
void zqGpuSetAlphaTest(std::uint8_t on);
void zqGpuSetAlphaFunc(std::uint8_t code);
void zqGpuSetAlphaRef(std::uint8_t v);

// The frame's start in the game draw: the blend, depth and stencil, colour
// write and cull groups are sent again at the next flush; and the scissor
// test on the rectangle (left, top, right, bottom).
void zqGpuMarkRenderStatesChanged();
void zqGpuSetScissor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// Device values of the codes (0 for a code outside its table).
std::uint32_t zqGpuBlendModeSrc(std::uint32_t mode);
std::uint32_t zqGpuBlendModeDest(std::uint32_t mode);
std::uint32_t zqGpuBlendModeOp(std::uint32_t mode);

// The binding caches. A cache entry of kZqGpuInvalid forces the next call
// through.
constexpr pf::GpuHandle kZqGpuInvalid = 0xFFFFFFFFu;
constexpr std::uint32_t kZqGpuPixelStages = 16;
constexpr std::uint32_t kZqGpuVertexStages = 4;
constexpr std::uint32_t kZqGpuStreams = 16;
constexpr std::uint32_t kZqGpuSamplerCached = 6;

struct zqGpuStreamBinding {
    pf::GpuHandle buffer;
    std::uint32_t stride;
    std::uint32_t offset;
};

struct zqGpuBindingCaches {
    pf::GpuHandle texture[kZqGpuPixelStages];
    pf::GpuHandle vertexTexture[kZqGpuVertexStages];
    std::uint8_t sampler[kZqGpuPixelStages][kZqGpuSamplerCached];
    std::uint8_t vertexSampler[kZqGpuVertexStages][kZqGpuSamplerCached];
    pf::GpuHandle vertexShader;
    pf::GpuHandle pixelShader;
    zqGpuStreamBinding stream[kZqGpuStreams];
    pf::GpuHandle indices;
    // The last vertex format object; invalid forces its next binding.
    const void* vertexDecl;
};

extern zqGpuBindingCaches zqGpuBindings;
// The vertex-declaration cache's invalid value.
extern const void* const kZqGpuInvalidDecl;

// Binding operations; the shader, stream and index operations take the
// device object that the engine object holds (none = 0).
namespace zqGpu {
void setTexture(std::uint32_t stage, const zqGpuTexture* texture);
void setVertexTexture(std::uint32_t stage, const zqGpuTexture* texture);
// The same with a device texture itself.
void setTextureHandle(std::uint32_t stage, pf::GpuHandle texture);
void setVertexTextureHandle(std::uint32_t stage, pf::GpuHandle texture);
void setSamplerState(std::uint32_t stage, std::uint32_t state, std::uint32_t value);
void setVertexSamplerState(std::uint32_t stage, std::uint32_t state, std::uint32_t value);
void setVertexShader(pf::GpuHandle shader);
void setPixelShader(pf::GpuHandle shader);
void setStreamSource(std::uint32_t stream, pf::GpuHandle buffer, std::uint32_t offset,
                     std::uint32_t stride);
void setIndices(pf::GpuHandle buffer);
// A resource about to go: every slot that holds it is cleared and unbound.
// Off the device thread they do nothing.
void forgetTexture(pf::GpuHandle texture);
void forgetVertexBuffer(pf::GpuHandle buffer);
void forgetIndexBuffer(pf::GpuHandle buffer);
}  // namespace zqGpu

// Unbinds every bound texture, then makes every cache invalid.
void zqGpuInvalidateBindings();
void zqGpuInvalidateSamplerCaches();
void zqGpuInvalidateStreamCaches();  // streams and the index buffer
void zqGpuInvalidateShaderCaches();
void zqGpuInvalidateTextureCaches();
// Start of a drawn frame: bindings invalid, block at its defaults and
// applied, lighting and specular off, target size = render size, screen
// mapping recomputed.
void zqGpuRestoreDefaultState();
// At device creation: block reset, depth range 0..1, caches invalid.
void zqGpuInitRenderState();
// The caches' post-reset callbacks (declaration, stream and index, shader,
// sampler caches invalid), added at device creation in the owners' order;
// shutdown removes them.
void zqGpuAddDeclResetCallbacks();
void zqGpuAddStreamResetCallbacks();
void zqGpuAddShaderResetCallbacks();
void zqGpuAddSamplerResetCallbacks();
void zqGpuShutdownRenderState();
