#pragma once
// The graphics backend interface: what the engine's graphics core asks of a
// graphics device (adapter queries, the device and its lost/reset life,
// resources and their locks, states, bindings, clears, copies, present) and
// of the window it shows in while switching between a window and the full
// screen. The numeric codes of formats, states and results are the ones the
// engine's tables carry; a backend maps them to what it drives.
//
// Backends: the recording backend (pfGpuRecording.h; tests, CI, headless
// runs) and, later, an OpenGL one. Device thread only.
#include <cstdint>

#include "platform/pfWindow.h"

namespace pf {

// ---- results ---------------------------------------------------------------
constexpr std::uint32_t kGpuOk = 0;
constexpr std::uint32_t kGpuErrInvalidCall = 0x8876086C;
constexpr std::uint32_t kGpuErrDeviceLost = 0x88760868;
constexpr std::uint32_t kGpuErrDeviceNotReset = 0x88760869;
constexpr std::uint32_t kGpuErrNotAvailable = 0x8876091A;
constexpr std::uint32_t kGpuErrOutOfVideoMemory = 0x8876017C;

// ---- device types ----------------------------------------------------------
constexpr std::uint32_t kGpuDeviceHal = 1;
constexpr std::uint32_t kGpuDeviceRef = 2;

// ---- surface formats (device format values) --------------------------------
namespace gpufmt {
constexpr std::uint32_t Unknown = 0;
constexpr std::uint32_t R8G8B8 = 20;
constexpr std::uint32_t A8R8G8B8 = 21;
constexpr std::uint32_t X8R8G8B8 = 22;
constexpr std::uint32_t R5G6B5 = 23;
constexpr std::uint32_t X1R5G5B5 = 24;
constexpr std::uint32_t A1R5G5B5 = 25;
constexpr std::uint32_t A4R4G4B4 = 26;
constexpr std::uint32_t R3G3B2 = 27;
constexpr std::uint32_t A8 = 28;
constexpr std::uint32_t A8R3G3B2 = 29;
constexpr std::uint32_t X4R4G4B4 = 30;
constexpr std::uint32_t A2B10G10R10 = 31;
constexpr std::uint32_t A8B8G8R8 = 32;
constexpr std::uint32_t X8B8G8R8 = 33;
constexpr std::uint32_t G16R16 = 34;
constexpr std::uint32_t A2R10G10B10 = 35;
constexpr std::uint32_t A16B16G16R16 = 36;
constexpr std::uint32_t A8P8 = 40;
constexpr std::uint32_t P8 = 41;
constexpr std::uint32_t L8 = 50;
constexpr std::uint32_t A8L8 = 51;
constexpr std::uint32_t A4L4 = 52;
constexpr std::uint32_t V8U8 = 60;
constexpr std::uint32_t L6V5U5 = 61;
constexpr std::uint32_t X8L8V8U8 = 62;
constexpr std::uint32_t Q8W8V8U8 = 63;
constexpr std::uint32_t V16U16 = 64;
constexpr std::uint32_t A2W10V10U10 = 67;
constexpr std::uint32_t D16Lockable = 70;
constexpr std::uint32_t D32 = 71;
constexpr std::uint32_t D15S1 = 73;
constexpr std::uint32_t D24S8 = 75;
constexpr std::uint32_t D24X8 = 77;
constexpr std::uint32_t D24X4S4 = 79;
constexpr std::uint32_t D16 = 80;
constexpr std::uint32_t L16 = 81;
constexpr std::uint32_t D32FLockable = 82;
constexpr std::uint32_t D24FS8 = 83;
constexpr std::uint32_t Q16W16V16U16 = 110;
constexpr std::uint32_t R16F = 111;
constexpr std::uint32_t G16R16F = 112;
constexpr std::uint32_t A16B16G16R16F = 113;
constexpr std::uint32_t R32F = 114;
constexpr std::uint32_t G32R32F = 115;
constexpr std::uint32_t A32B32G32R32F = 116;
constexpr std::uint32_t CxV8U8 = 117;
constexpr std::uint32_t fourCC(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
}
constexpr std::uint32_t UYVY = fourCC('U', 'Y', 'V', 'Y');
constexpr std::uint32_t YUY2 = fourCC('Y', 'U', 'Y', '2');
constexpr std::uint32_t G8R8G8B8 = fourCC('G', 'R', 'G', 'B');
constexpr std::uint32_t R8G8B8G8 = fourCC('R', 'G', 'B', 'G');
constexpr std::uint32_t DXT1 = fourCC('D', 'X', 'T', '1');
constexpr std::uint32_t DXT2 = fourCC('D', 'X', 'T', '2');
constexpr std::uint32_t DXT3 = fourCC('D', 'X', 'T', '3');
constexpr std::uint32_t DXT4 = fourCC('D', 'X', 'T', '4');
constexpr std::uint32_t DXT5 = fourCC('D', 'X', 'T', '5');
}  // namespace gpufmt

// ---- render states, values -------------------------------------------------
namespace gpurs {
constexpr std::uint32_t ZEnable = 7;
constexpr std::uint32_t ZWriteEnable = 14;
constexpr std::uint32_t AlphaTestEnable = 15;
constexpr std::uint32_t SrcBlend = 19;
constexpr std::uint32_t DestBlend = 20;
constexpr std::uint32_t CullMode = 22;
constexpr std::uint32_t ZFunc = 23;
constexpr std::uint32_t AlphaRef = 24;
constexpr std::uint32_t AlphaFunc = 25;
constexpr std::uint32_t AlphaBlendEnable = 27;
constexpr std::uint32_t SpecularEnable = 29;
constexpr std::uint32_t StencilEnable = 52;
constexpr std::uint32_t StencilFail = 53;
constexpr std::uint32_t StencilZFail = 54;
constexpr std::uint32_t StencilPass = 55;
constexpr std::uint32_t StencilFunc = 56;
constexpr std::uint32_t StencilRef = 57;
constexpr std::uint32_t StencilMask = 58;
constexpr std::uint32_t StencilWriteMask = 59;
constexpr std::uint32_t Lighting = 137;
constexpr std::uint32_t ScissorTestEnable = 174;
constexpr std::uint32_t ColorWriteEnable = 168;
constexpr std::uint32_t BlendOp = 171;
constexpr std::uint32_t ColorWriteEnable1 = 190;
constexpr std::uint32_t ColorWriteEnable2 = 191;
constexpr std::uint32_t ColorWriteEnable3 = 192;
}  // namespace gpurs

namespace gpublend {
constexpr std::uint32_t Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5,
                        InvSrcAlpha = 6, DestAlpha = 7, InvDestAlpha = 8, DestColor = 9,
                        InvDestColor = 10;
constexpr std::uint32_t OpAdd = 1, OpSubtract = 2, OpRevSubtract = 3, OpMin = 4, OpMax = 5;
}  // namespace gpublend

namespace gpucmp {
constexpr std::uint32_t Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5,
                        NotEqual = 6, GreaterEqual = 7, Always = 8;
}

namespace gpustencilop {
constexpr std::uint32_t Keep = 1, Zero = 2, Replace = 3, IncrSat = 4, DecrSat = 5, Invert = 6,
                        Incr = 7, Decr = 8;
}

namespace gpucull {
constexpr std::uint32_t None = 1, CW = 2, CCW = 3;
}

// Sampler states and their values.
namespace gpusamp {
constexpr std::uint32_t AddressU = 1, AddressV = 2, AddressW = 3, BorderColor = 4, MagFilter = 5,
                        MinFilter = 6, MipFilter = 7, MaxMipLevel = 9, MaxAnisotropy = 10;
constexpr std::uint32_t Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5;
constexpr std::uint32_t FilterNone = 0, FilterPoint = 1, FilterLinear = 2, FilterAnisotropic = 3;
// The first vertex-texture sampler.
constexpr std::uint32_t VertexSampler0 = 257;
}  // namespace gpusamp

// Present intervals.
constexpr std::uint32_t kGpuIntervalDefault = 0;
constexpr std::uint32_t kGpuIntervalOne = 1;
constexpr std::uint32_t kGpuIntervalTwo = 2;
constexpr std::uint32_t kGpuIntervalThree = 4;
constexpr std::uint32_t kGpuIntervalFour = 8;
constexpr std::uint32_t kGpuIntervalImmediate = 0x80000000u;

// Clear flags.
constexpr std::uint32_t kGpuClearTarget = 1;
constexpr std::uint32_t kGpuClearZBuffer = 2;
constexpr std::uint32_t kGpuClearStencil = 4;

// Usages, pools, resource types.
constexpr std::uint32_t kGpuUsageRenderTarget = 1;
constexpr std::uint32_t kGpuUsageDepthStencil = 2;
constexpr std::uint32_t kGpuUsageAutoGenMipMap = 0x400;
constexpr std::uint32_t kGpuPoolDefault = 0;
constexpr std::uint32_t kGpuPoolManaged = 1;
constexpr std::uint32_t kGpuPoolSystemMem = 2;
constexpr std::uint32_t kGpuResourceSurface = 1;
constexpr std::uint32_t kGpuResourceTexture = 3;

// Device capability bits.
constexpr std::uint32_t kGpuDevCapsHwTransformAndLight = 0x10000;

// Creation behaviour flags.
constexpr std::uint32_t kGpuCreateMultithreaded = 4;
constexpr std::uint32_t kGpuCreateSoftwareVertexProcessing = 0x20;
constexpr std::uint32_t kGpuCreateMixedVertexProcessing = 0x80;

// Presentation flags and swap effects.
constexpr std::uint32_t kGpuPresentFlagLockableBackBuffer = 1;
constexpr std::uint32_t kGpuSwapEffectDiscard = 1;

// Texture kinds.
constexpr std::uint32_t kGpuTexture2D = 0;
constexpr std::uint32_t kGpuTextureCube = 1;
constexpr std::uint32_t kGpuTextureVolume = 2;

// A resource of the backend; 0 is none. Each handle a call hands out holds
// one reference, given back with release().
using GpuHandle = std::uint32_t;
constexpr GpuHandle kGpuNone = 0;

struct GpuCaps {
    std::uint32_t deviceType = 0;
    std::uint32_t devCaps = 0;
    std::uint32_t presentationIntervals = 0;
    std::uint32_t numSimultaneousRTs = 1;
    std::uint32_t maxTextureWidth = 0;
    std::uint32_t maxTextureHeight = 0;
    // Shader versions: 0xFFFF0000 | major << 8 | minor for pixel shaders,
    // 0xFFFE0000 | ... for vertex shaders.
    std::uint32_t pixelShaderVersion = 0xFFFF0300u;
    std::uint32_t vertexShaderVersion = 0xFFFE0300u;
};

struct GpuDisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t format = 0;
};

struct GpuPresentParams {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    std::uint32_t backBufferFormat = 0;
    std::uint32_t backBufferCount = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t multiSampleQuality = 0;
    std::uint32_t swapEffect = 0;
    WindowHandle window = kNoWindow;
    std::uint32_t windowed = 0;
    std::uint32_t enableAutoDepthStencil = 0;
    std::uint32_t autoDepthStencilFormat = 0;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRate = 0;
    std::uint32_t presentationInterval = 0;
};

struct GpuViewport {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// Description of a surface or texture level.
struct GpuLevelDesc {
    std::uint32_t format = 0;
    std::uint32_t usage = 0;
    std::uint32_t pool = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 1;  // volumes
};

struct GpuLocked {
    std::uint32_t pitch = 0;       // bytes per row
    std::uint32_t slicePitch = 0;  // bytes per slice (volumes)
    std::uint8_t* bits = nullptr;
};

struct GpuRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Window placement: outer rectangle's left and top, style words.
struct GpuWindowPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
};

// ---- geometry, shaders, draws ----------------------------------------------
// Vertex element types of a declaration.
namespace gpudecltype {
constexpr std::uint8_t Float1 = 0, Float2 = 1, Float3 = 2, Float4 = 3, Color = 4, UByte4 = 5,
                       Short2 = 6, Short4 = 7, UByte4N = 8, Short2N = 9, Short4N = 10,
                       UShort2N = 11, UShort4N = 12, UDec3 = 13, Dec3N = 14, Float16x2 = 15,
                       Float16x4 = 16, Unused = 17;
}
// Vertex element usages.
namespace gpuusage {
constexpr std::uint8_t Position = 0, BlendWeight = 1, BlendIndices = 2, Normal = 3, PSize = 4,
                       TexCoord = 5, Tangent = 6, Binormal = 7, TessFactor = 8, PositionT = 9,
                       Color = 10, Fog = 11, Depth = 12, Sample = 13;
}
// Primitive types.
namespace gpuprim {
constexpr std::uint32_t PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4,
                        TriangleStrip = 5, TriangleFan = 6;
}
// Buffer usages, lock flags and index formats.
constexpr std::uint32_t kGpuUsageWriteOnly = 8;
constexpr std::uint32_t kGpuUsageDynamic = 0x200;
constexpr std::uint32_t kGpuLockDiscard = 0x2000;
constexpr std::uint32_t kGpuLockNoOverwrite = 0x1000;
constexpr std::uint32_t kGpuIndex16 = 101;
constexpr std::uint32_t kGpuIndex32 = 102;
// Texture stage states and their values (the fixed-function pixel stage).
namespace gputss {
constexpr std::uint32_t ColorOp = 1, ColorArg1 = 2, ColorArg2 = 3, AlphaOp = 4, AlphaArg1 = 5,
                        AlphaArg2 = 6;
constexpr std::uint32_t OpModulate = 4;
constexpr std::uint32_t ArgCurrent = 1, ArgTexture = 2;
}  // namespace gputss

// One element of a vertex declaration (the terminator is not passed).
struct GpuVertexElement {
    std::uint16_t stream = 0;
    std::uint16_t offset = 0;
    std::uint8_t type = 0;
    std::uint8_t method = 0;
    std::uint8_t usage = 0;
    std::uint8_t usageIndex = 0;
};

// Queries: the occlusion kind counts the samples that pass the depth and
// stencil tests between its begin and its end. A read answers kGpuFalse
// while the result is not there yet; with the flush flag it first sends the
// work still waiting.
constexpr std::uint32_t kGpuQueryOcclusion = 9;
constexpr std::uint32_t kGpuIssueEnd = 1;
constexpr std::uint32_t kGpuIssueBegin = 2;
constexpr std::uint32_t kGpuGetDataFlush = 1;
constexpr std::uint32_t kGpuFalse = 1;

// Shader stages.
constexpr std::uint32_t kGpuVertexStage = 0;
constexpr std::uint32_t kGpuPixelStage = 1;

// Where a window goes in the z order.
enum class GpuZOrder : std::uint32_t { Keep = 0, Top = 1, TopMost = 2, NoTopMost = 3 };

class GpuBackend {
public:
    virtual ~GpuBackend() = default;

    // ---- adapter (no device needed) ----
    virtual std::uint32_t getDeviceCaps(std::uint32_t deviceType, GpuCaps* caps) = 0;
    virtual std::uint32_t getAdapterDisplayMode(GpuDisplayMode* mode) = 0;
    virtual std::uint32_t getAdapterModeCount(std::uint32_t format) = 0;
    virtual std::uint32_t enumAdapterModes(std::uint32_t format, std::uint32_t index,
                                           GpuDisplayMode* mode) = 0;
    virtual std::uint32_t checkDeviceType(std::uint32_t deviceType, std::uint32_t displayFormat,
                                          std::uint32_t backBufferFormat, bool windowed) = 0;
    virtual std::uint32_t checkDeviceFormat(std::uint32_t deviceType, std::uint32_t adapterFormat,
                                            std::uint32_t usage, std::uint32_t resourceType,
                                            std::uint32_t format) = 0;
    virtual std::uint32_t checkDepthStencilMatch(std::uint32_t deviceType,
                                                 std::uint32_t adapterFormat,
                                                 std::uint32_t targetFormat,
                                                 std::uint32_t depthFormat) = 0;
    virtual std::uint32_t checkMultiSampleType(std::uint32_t deviceType, std::uint32_t format,
                                               bool windowed, std::uint32_t type) = 0;

    // ---- the device ----
    // Creates the one device; the parameters may be adjusted (the back-buffer
    // count the device made).
    virtual std::uint32_t createDevice(std::uint32_t deviceType, WindowHandle window,
                                       std::uint32_t behaviourFlags, GpuPresentParams* params) = 0;
    virtual void releaseDevice() = 0;
    virtual bool hasDevice() const = 0;
    virtual std::uint32_t testCooperativeLevel() = 0;
    virtual std::uint32_t reset(GpuPresentParams* params) = 0;
    virtual std::uint32_t beginScene() = 0;
    virtual std::uint32_t endScene() = 0;
    virtual std::uint32_t present() = 0;
    // Whether a present waits for the display's blank (else the caller paces
    // its frames itself).
    virtual bool presentWaitsForBlank() const = 0;
    virtual std::uint32_t clear(std::uint32_t flags, std::uint32_t colour, float z,
                                std::uint32_t stencil) = 0;

    // ---- states and bindings ----
    virtual void setRenderState(std::uint32_t state, std::uint32_t value) = 0;
    virtual void setTexture(std::uint32_t sampler, GpuHandle texture) = 0;
    virtual void setSamplerState(std::uint32_t sampler, std::uint32_t state,
                                 std::uint32_t value) = 0;
    virtual void setVertexShader(GpuHandle shader) = 0;
    virtual void setPixelShader(GpuHandle shader) = 0;
    virtual void setStreamSource(std::uint32_t stream, GpuHandle buffer, std::uint32_t offset,
                                 std::uint32_t stride) = 0;
    virtual void setIndices(GpuHandle buffer) = 0;
    virtual void setFVF(std::uint32_t fvf) = 0;
    virtual void setViewport(const GpuViewport& viewport) = 0;
    virtual void setScissorRect(const GpuRect& rect) = 0;
    virtual void setVertexShaderConstantF(std::uint32_t first, const float* values,
                                          std::uint32_t count4) = 0;
    virtual std::uint32_t setRenderTarget(std::uint32_t index, GpuHandle surface) = 0;
    virtual std::uint32_t setDepthStencilSurface(GpuHandle surface) = 0;
    // The device's back buffer (index 0) and own depth surface; none when the
    // device has none. Each answer holds a reference.
    virtual GpuHandle getRenderTarget(std::uint32_t index) = 0;
    virtual GpuHandle getDepthStencilSurface() = 0;

    // ---- resources ----
    // kind 2D, cube or volume; depth for volumes. levels 0 = full chain.
    virtual GpuHandle createTexture(std::uint32_t kind, std::uint32_t width,
                                    std::uint32_t height, std::uint32_t depth,
                                    std::uint32_t levels, std::uint32_t usage,
                                    std::uint32_t format, std::uint32_t pool) = 0;
    virtual GpuHandle createRenderTarget(std::uint32_t width, std::uint32_t height,
                                         std::uint32_t format, std::uint32_t multiSample,
                                         std::uint32_t quality, bool lockable) = 0;
    virtual GpuHandle createDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                std::uint32_t format, std::uint32_t multiSample,
                                                std::uint32_t quality, bool discard) = 0;
    virtual GpuHandle createOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                  std::uint32_t format, std::uint32_t pool) = 0;
    // A level (and cube face) of a texture as a surface.
    virtual GpuHandle getSurfaceLevel(GpuHandle texture, std::uint32_t level,
                                      std::uint32_t face) = 0;
    virtual std::uint32_t levelCount(GpuHandle texture) = 0;
    virtual std::uint32_t levelDesc(GpuHandle resource, std::uint32_t level,
                                    GpuLevelDesc* desc) = 0;
    // Locks a texture level (face for cubes) or a surface (level 0).
    virtual std::uint32_t lock(GpuHandle resource, std::uint32_t level, std::uint32_t face,
                               std::uint32_t flags, GpuLocked* locked) = 0;
    virtual std::uint32_t unlock(GpuHandle resource, std::uint32_t level,
                                 std::uint32_t face) = 0;
    // Fills a level surface from memory of the given format, converting.
    virtual std::uint32_t loadSurfaceFromMemory(GpuHandle surface, const void* source,
                                                std::uint32_t sourceFormat,
                                                std::uint32_t sourcePitch,
                                                const GpuRect& sourceRect) = 0;
    virtual std::uint32_t colorFill(GpuHandle surface, std::uint32_t colour) = 0;
    virtual std::uint32_t stretchRect(GpuHandle source, GpuHandle dest, std::uint32_t filter) = 0;
    virtual std::uint32_t getRenderTargetData(GpuHandle target, GpuHandle systemSurface) = 0;
    virtual void addRef(GpuHandle resource) = 0;
    virtual void release(GpuHandle resource) = 0;

    // ---- geometry, shaders, draws ----
    // count elements, without terminator.
    virtual GpuHandle createVertexDeclaration(const GpuVertexElement* elements,
                                              std::uint32_t count) = 0;
    virtual void setVertexDeclaration(GpuHandle declaration) = 0;
    virtual GpuHandle createVertexBuffer(std::uint32_t size, std::uint32_t usage,
                                         std::uint32_t pool) = 0;
    virtual GpuHandle createIndexBuffer(std::uint32_t size, std::uint32_t usage,
                                        std::uint32_t format, std::uint32_t pool) = 0;
    // Locks size bytes at offset (size 0: to the end).
    virtual std::uint32_t lockBuffer(GpuHandle buffer, std::uint32_t offset, std::uint32_t size,
                                     std::uint32_t flags, void** data) = 0;
    virtual std::uint32_t unlockBuffer(GpuHandle buffer) = 0;
    // Whether the GLSL source of one stage compiles (the shader objects'
    // text form).
    virtual bool compileShader(std::uint32_t stage, const char* source, std::uint32_t length) = 0;
    // A device shader from the GLSL source of one stage; none on failure.
    virtual GpuHandle createShader(std::uint32_t stage, const char* source,
                                   std::uint32_t length) = 0;
    virtual void setTextureStageState(std::uint32_t stage, std::uint32_t state,
                                      std::uint32_t value) = 0;
    virtual void setVertexShaderConstantI(std::uint32_t first, const std::int32_t* values,
                                          std::uint32_t count4) = 0;
    virtual void setVertexShaderConstantB(std::uint32_t first, const std::int32_t* values,
                                          std::uint32_t count) = 0;
    virtual void setPixelShaderConstantF(std::uint32_t first, const float* values,
                                         std::uint32_t count4) = 0;
    virtual void setPixelShaderConstantI(std::uint32_t first, const std::int32_t* values,
                                         std::uint32_t count4) = 0;
    virtual void setPixelShaderConstantB(std::uint32_t first, const std::int32_t* values,
                                         std::uint32_t count) = 0;
    virtual std::uint32_t drawPrimitive(std::uint32_t type, std::uint32_t startVertex,
                                        std::uint32_t primitiveCount) = 0;
    virtual std::uint32_t drawIndexedPrimitive(std::uint32_t type, std::int32_t baseVertex,
                                               std::uint32_t minIndex,
                                               std::uint32_t vertexCount,
                                               std::uint32_t startIndex,
                                               std::uint32_t primitiveCount) = 0;
    virtual std::uint32_t drawPrimitiveUP(std::uint32_t type, std::uint32_t primitiveCount,
                                          const void* data, std::uint32_t stride) = 0;

    // ---- queries ----
    // A query of the kind; none when the device makes none of it. Queries
    // live in the default pool: they go before a reset. One query counts at
    // a time: a begin while another one counts is refused.
    virtual GpuHandle createQuery(std::uint32_t kind) = 0;
    // kGpuIssueBegin or kGpuIssueEnd; an end without its begin is refused.
    virtual std::uint32_t issueQuery(GpuHandle query, std::uint32_t flags) = 0;
    // The result of the query's last end: kGpuOk with it, kGpuFalse while it
    // is not there yet, an error for a query never ended or a lost device.
    virtual std::uint32_t getQueryData(GpuHandle query, std::uint32_t* result,
                                       std::uint32_t flags) = 0;

    // ---- the window the device shows in ----
    virtual bool getWindowPlacement(WindowHandle window, GpuWindowPlacement* placement) = 0;
    // Restores a minimised window, brings it on top and gives it the popup
    // style of the full screen.
    virtual void setWindowFullScreenStyle(WindowHandle window) = 0;
    virtual void setWindowStyle(WindowHandle window, std::uint32_t style,
                                std::uint32_t exStyle) = 0;
    // Redraws the frame after a style change.
    virtual void redrawWindowFrame(WindowHandle window) = 0;
    virtual void setWindowPos(WindowHandle window, GpuZOrder order, std::int32_t x,
                              std::int32_t y, std::int32_t width, std::int32_t height,
                              bool moveAndSize, bool show) = 0;
    // Grows a client rectangle to the outer one for the style words.
    virtual void adjustWindowRect(GpuRect* rect, std::uint32_t style, std::uint32_t exStyle) = 0;
    virtual void screenSize(std::int32_t* width, std::int32_t* height) = 0;
    virtual void hideCursor() = 0;
    // High in full screen, normal otherwise; best effort.
    virtual void setProcessPriority(bool high) = 0;
    virtual void bringToForeground(WindowHandle window) = 0;
};

// The backend the graphics core uses: the one set, else a process-wide
// recording backend.
GpuBackend* gpuBackend();
// Sets the backend (null: back to the process-wide recording one).
void setGpuBackend(GpuBackend* backend);

// Bytes per texel of a device format (0 for block-compressed and unknown),
// and bytes per 4x4 block of a block-compressed one (0 otherwise).
std::uint32_t gpuFormatTexelBytes(std::uint32_t format);
// Writes one texel of a plain format from an A8R8G8B8 colour; false for
// formats that are not plain texels.
bool gpuEncodeTexel(std::uint32_t format, std::uint32_t argb, std::uint8_t* p);
std::uint32_t gpuFormatBlockBytes(std::uint32_t format);

// Bytes of a vertex element type (0 for unused), and how many vertices a
// draw of the primitive type and count reads.
std::uint32_t gpuDeclTypeBytes(std::uint8_t type);
std::uint64_t gpuPrimitiveVertices(std::uint32_t type, std::uint32_t primitiveCount);

}  // namespace pf
