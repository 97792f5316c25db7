#pragma once
// The OpenGL graphics backend: the graphics core's device over an OpenGL 3.3
// core context made through SDL, so that it runs on any driver with 3.3,
// Mesa's software renderer included.
//
// How the device's rules are kept on GL:
// - Every target, the back buffer too, is a texture drawn through a frame
//   buffer object, with its first row at the top as the device's surfaces
//   have it; the vertex stage turns its clip space over (and maps depth from
//   0..1 to GL's -1..1), and present copies the back buffer onto the window
//   the right way up. Locks, read-backs and uploads therefore move rows as
//   they are, and viewports and scissor rectangles keep their top-left
//   origin.
// - Pixel centres sit on whole coordinates, as the device's callers expect:
//   the vertex stage moves its output by half a pixel.
// - Shaders are GLSL of one stage (zq/zqShaderObject.h tells their
//   conventions); a vertex and a pixel shader are linked into a program at
//   the first draw that uses the pair. The register files are uniform arrays
//   (`vc`, `vi`, `vb`, `pc`, `pi`, `pb`), samplers `ps<n>` and `vs<n>` are
//   bound to texture units by stage, vertex inputs take the locations of
//   pfGpuGlAttributes.h. The alpha test is done in the pixel stage.
// - Resources may be made, locked and released on any thread; the GL work
//   (uploads, deletes) happens on the thread that made the context, at the
//   resource's next use there.
// - A GL device is never lost; a reset resizes the window and its back
//   buffer or switches between a window and the full screen, and every
//   resource lives through it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pfGpuBackend.h"

namespace pf {

// Which backend the game draws with: KLV_GPU=gl or KLV_GPU=record decides;
// otherwise GL whenever a display is there (the SDL video driver is not the
// dummy or offscreen one). When GL is chosen and a 3.3 core context can be
// made on the window, a process-wide GL backend becomes the backend and the
// answer is true; otherwise the backend stays as it was (the recording one
// by default) and the reason goes to standard error when GL was asked for.
bool gpuSelectBackend(WindowHandle window);

class GpuGlBackend : public GpuBackend {
public:
    GpuGlBackend();
    ~GpuGlBackend() override;
    GpuGlBackend(const GpuGlBackend&) = delete;
    GpuGlBackend& operator=(const GpuGlBackend&) = delete;

    // Makes the context on the window's SDL window, or on a hidden window of
    // its own for kNoWindow. False, with the reason in error(), when no 3.3
    // core context can be made (nothing is left open then).
    bool open(WindowHandle window);
    bool isOpen() const;
    const std::string& error() const;
    // The driver's renderer string, and whether it draws in software.
    const std::string& renderer() const;
    bool softwareRenderer() const;
    // Programs linked so far (each vertex and pixel shader pair once).
    std::size_t programCount() const;
    // Draw calls that reached GL since the device was made.
    std::uint64_t drawCount() const;

    // ---- GpuBackend ----
    std::uint32_t getDeviceCaps(std::uint32_t deviceType, GpuCaps* caps) override;
    std::uint32_t getAdapterDisplayMode(GpuDisplayMode* mode) override;
    std::uint32_t getAdapterModeCount(std::uint32_t format) override;
    std::uint32_t enumAdapterModes(std::uint32_t format, std::uint32_t index,
                                   GpuDisplayMode* mode) override;
    std::uint32_t checkDeviceType(std::uint32_t deviceType, std::uint32_t displayFormat,
                                  std::uint32_t backBufferFormat, bool windowed) override;
    std::uint32_t checkDeviceFormat(std::uint32_t deviceType, std::uint32_t adapterFormat,
                                    std::uint32_t usage, std::uint32_t resourceType,
                                    std::uint32_t format) override;
    std::uint32_t checkDepthStencilMatch(std::uint32_t deviceType, std::uint32_t adapterFormat,
                                         std::uint32_t targetFormat,
                                         std::uint32_t depthFormat) override;
    std::uint32_t checkMultiSampleType(std::uint32_t deviceType, std::uint32_t format,
                                       bool windowed, std::uint32_t type) override;
    std::uint32_t createDevice(std::uint32_t deviceType, WindowHandle window,
                               std::uint32_t behaviourFlags, GpuPresentParams* params) override;
    void releaseDevice() override;
    bool hasDevice() const override;
    std::uint32_t testCooperativeLevel() override;
    std::uint32_t reset(GpuPresentParams* params) override;
    std::uint32_t beginScene() override;
    std::uint32_t endScene() override;
    std::uint32_t present() override;
    bool presentWaitsForBlank() const override;
    std::uint32_t clear(std::uint32_t flags, std::uint32_t colour, float z,
                        std::uint32_t stencil) override;
    void setRenderState(std::uint32_t state, std::uint32_t value) override;
    void setTexture(std::uint32_t sampler, GpuHandle texture) override;
    void setSamplerState(std::uint32_t sampler, std::uint32_t state, std::uint32_t value) override;
    void setVertexShader(GpuHandle shader) override;
    void setPixelShader(GpuHandle shader) override;
    void setStreamSource(std::uint32_t stream, GpuHandle buffer, std::uint32_t offset,
                         std::uint32_t stride) override;
    void setIndices(GpuHandle buffer) override;
    void setFVF(std::uint32_t fvf) override;
    void setViewport(const GpuViewport& viewport) override;
    void setScissorRect(const GpuRect& rect) override;
    void setVertexShaderConstantF(std::uint32_t first, const float* values,
                                  std::uint32_t count4) override;
    std::uint32_t setRenderTarget(std::uint32_t index, GpuHandle surface) override;
    std::uint32_t setDepthStencilSurface(GpuHandle surface) override;
    GpuHandle getRenderTarget(std::uint32_t index) override;
    GpuHandle getDepthStencilSurface() override;
    GpuHandle createTexture(std::uint32_t kind, std::uint32_t width, std::uint32_t height,
                            std::uint32_t depth, std::uint32_t levels, std::uint32_t usage,
                            std::uint32_t format, std::uint32_t pool) override;
    GpuHandle createRenderTarget(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                 std::uint32_t multiSample, std::uint32_t quality,
                                 bool lockable) override;
    GpuHandle createDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                        std::uint32_t format, std::uint32_t multiSample,
                                        std::uint32_t quality, bool discard) override;
    GpuHandle createOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                          std::uint32_t format, std::uint32_t pool) override;
    GpuHandle getSurfaceLevel(GpuHandle texture, std::uint32_t level, std::uint32_t face) override;
    std::uint32_t levelCount(GpuHandle texture) override;
    std::uint32_t levelDesc(GpuHandle resource, std::uint32_t level, GpuLevelDesc* desc) override;
    std::uint32_t lock(GpuHandle resource, std::uint32_t level, std::uint32_t face,
                       std::uint32_t flags, GpuLocked* locked) override;
    std::uint32_t unlock(GpuHandle resource, std::uint32_t level, std::uint32_t face) override;
    std::uint32_t loadSurfaceFromMemory(GpuHandle surface, const void* source,
                                        std::uint32_t sourceFormat, std::uint32_t sourcePitch,
                                        const GpuRect& sourceRect) override;
    std::uint32_t colorFill(GpuHandle surface, std::uint32_t colour) override;
    std::uint32_t stretchRect(GpuHandle source, GpuHandle dest, std::uint32_t filter) override;
    std::uint32_t getRenderTargetData(GpuHandle target, GpuHandle systemSurface) override;
    void addRef(GpuHandle resource) override;
    void release(GpuHandle resource) override;
    GpuHandle createVertexDeclaration(const GpuVertexElement* elements,
                                      std::uint32_t count) override;
    void setVertexDeclaration(GpuHandle declaration) override;
    GpuHandle createVertexBuffer(std::uint32_t size, std::uint32_t usage,
                                 std::uint32_t pool) override;
    GpuHandle createIndexBuffer(std::uint32_t size, std::uint32_t usage, std::uint32_t format,
                                std::uint32_t pool) override;
    std::uint32_t lockBuffer(GpuHandle buffer, std::uint32_t offset, std::uint32_t size,
                             std::uint32_t flags, void** data) override;
    std::uint32_t unlockBuffer(GpuHandle buffer) override;
    bool compileShader(std::uint32_t stage, const char* source, std::uint32_t length) override;
    GpuHandle createShader(std::uint32_t stage, const char* source,
                           std::uint32_t length) override;
    void setTextureStageState(std::uint32_t stage, std::uint32_t state,
                              std::uint32_t value) override;
    void setVertexShaderConstantI(std::uint32_t first, const std::int32_t* values,
                                  std::uint32_t count4) override;
    void setVertexShaderConstantB(std::uint32_t first, const std::int32_t* values,
                                  std::uint32_t count) override;
    void setPixelShaderConstantF(std::uint32_t first, const float* values,
                                 std::uint32_t count4) override;
    void setPixelShaderConstantI(std::uint32_t first, const std::int32_t* values,
                                 std::uint32_t count4) override;
    void setPixelShaderConstantB(std::uint32_t first, const std::int32_t* values,
                                 std::uint32_t count) override;
    std::uint32_t drawPrimitive(std::uint32_t type, std::uint32_t startVertex,
                                std::uint32_t primitiveCount) override;
    std::uint32_t drawIndexedPrimitive(std::uint32_t type, std::int32_t baseVertex,
                                       std::uint32_t minIndex, std::uint32_t vertexCount,
                                       std::uint32_t startIndex,
                                       std::uint32_t primitiveCount) override;
    std::uint32_t drawPrimitiveUP(std::uint32_t type, std::uint32_t primitiveCount,
                                  const void* data, std::uint32_t stride) override;
    GpuHandle createQuery(std::uint32_t kind) override;
    std::uint32_t issueQuery(GpuHandle query, std::uint32_t flags) override;
    std::uint32_t getQueryData(GpuHandle query, std::uint32_t* result,
                               std::uint32_t flags) override;
    bool getWindowPlacement(WindowHandle window, GpuWindowPlacement* placement) override;
    void setWindowFullScreenStyle(WindowHandle window) override;
    void setWindowStyle(WindowHandle window, std::uint32_t style, std::uint32_t exStyle) override;
    void redrawWindowFrame(WindowHandle window) override;
    void setWindowPos(WindowHandle window, GpuZOrder order, std::int32_t x, std::int32_t y,
                      std::int32_t width, std::int32_t height, bool moveAndSize,
                      bool show) override;
    void adjustWindowRect(GpuRect* rect, std::uint32_t style, std::uint32_t exStyle) override;
    void screenSize(std::int32_t* width, std::int32_t* height) override;
    void hideCursor() override;
    void setProcessPriority(bool high) override;
    void bringToForeground(WindowHandle window) override;

    // Window style words: a full-screen popup, and a captioned window.
    static constexpr std::uint32_t kStylePopupVisible = 0x90000000u;
    static constexpr std::uint32_t kStyleOverlapped = 0x10CF0000u;

    struct State;

private:
    std::unique_ptr<State> s_;
};

}  // namespace pf
