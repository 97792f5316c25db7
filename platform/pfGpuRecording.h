#pragma once
// The recording graphics backend: keeps every resource in memory, draws
// nothing, and writes one line per device call into a log that tests read
// ("SetRenderState 27 1", "Clear 7 0xff000000", ...). What the adapter
// offers (capabilities per device type, display modes, formats, multisample
// types) and what fails (device creation, resets, a lost device) is
// scriptable. Every call takes the backend's lock, so that resources may be
// made and released from any thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pfGpuBackend.h"

namespace pf {

struct GpuRecordingScript {
    // Capabilities per device type; a type that is not readable fails its
    // capability query.
    bool halReadable = true;
    bool refReadable = true;
    GpuCaps caps;
    // The desktop mode; a failed read answers an error.
    bool desktopReadable = true;
    GpuDisplayMode desktop{1920, 1080, 60, 22};
    // The display modes the adapter lists, each with its format.
    std::vector<GpuDisplayMode> modes;
    // Device types whose CheckDeviceType fails (bit 1 << type).
    std::uint32_t deviceTypeFailMask = 0;
    // Depth formats the adapter makes and that match every target format.
    std::vector<std::uint32_t> depthFormats;
    // The highest multisample type accepted (0: none).
    std::uint32_t maxMultiSample = 16;
    // How many of the next CreateDevice / Reset calls fail.
    std::uint32_t createFailures = 0;
    std::uint32_t resetFailures = 0;
    // Texture and target creation fails for these formats.
    std::vector<std::uint32_t> failingTextureFormats;
    // Screen size for window placement.
    std::int32_t screenWidth = 1920;
    std::int32_t screenHeight = 1080;
    // Reset refuses while default-pool resources made by the caller are
    // alive, as a real device does.
    bool strictReset = true;

    GpuRecordingScript();
};

class GpuRecordingBackend : public GpuBackend {
public:
    GpuRecordingBackend();
    // With the display modes of a script (the process-wide backend takes the
    // sizes the hardware probe lists, so that the device offers what the
    // start-up checks accepted).
    explicit GpuRecordingBackend(const GpuRecordingScript& initial);
    ~GpuRecordingBackend() override;

    GpuRecordingScript script;

    // ---- the call log ----
    const std::vector<std::string>& calls() const { return log_; }
    void clearCalls() { log_.clear(); }
    // Lines that start with the prefix (a whole word: "Clear" matches
    // "Clear 1 ..." but not "ClearX").
    std::size_t count(const std::string& prefix) const;
    std::vector<std::string> matching(const std::string& prefix) const;

    // ---- lost device ----
    // Loses the device: it answers lost and cannot be reset until
    // allowReset().
    void loseDevice();
    void allowReset();

    // ---- inspection ----
    // Live resources (the device's own surfaces included while held).
    std::size_t liveResources() const;
    std::size_t liveDefaultPoolResources() const;
    bool isLive(GpuHandle handle) const;
    std::uint32_t refCount(GpuHandle handle) const;
    const GpuPresentParams& presentParams() const { return params_; }
    const GpuPresentParams& params() const { return params_; }
    std::uint64_t presentCount() const { return presents_; }
    std::uint64_t beginSceneCount() const { return beginScenes_; }
    std::uint32_t deviceType() const { return deviceType_; }
    std::uint32_t behaviourFlags() const { return behaviour_; }
    const GpuWindowPlacement& windowPlacement() const { return placement_; }
    bool windowTopMost() const { return topMost_; }
    GpuRect windowRect() const { return windowRect_; }
    bool highPriority() const { return highPriority_; }
    // Pixels of a surface / level (empty when never written).
    std::vector<std::uint8_t> pixels(GpuHandle resource, std::uint32_t level = 0,
                                     std::uint32_t face = 0) const;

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
    bool hasDevice() const override { return device_; }
    std::uint32_t testCooperativeLevel() override;
    std::uint32_t reset(GpuPresentParams* params) override;
    std::uint32_t beginScene() override;
    std::uint32_t endScene() override;
    std::uint32_t present() override;
    bool presentWaitsForBlank() const override { return false; }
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

    // Window style words of the recording window.
    static constexpr std::uint32_t kStylePopupVisible = 0x90000000u;
    static constexpr std::uint32_t kStyleOverlapped = 0x10CF0000u;
    // The frame adjustWindowRect adds on each side for a style with a
    // caption (title above).
    static constexpr std::int32_t kFrame = 4;
    static constexpr std::int32_t kCaption = 24;

private:
    struct Resource {
        bool surface = false;  // else a texture
        bool implicit = false;  // the device's own back buffer / depth surface
        std::uint32_t kind = kGpuTexture2D;
        std::uint32_t width = 0, height = 0, depth = 1;
        std::uint32_t levels = 1;
        std::uint32_t usage = 0;
        std::uint32_t format = 0;
        std::uint32_t pool = kGpuPoolDefault;
        std::uint32_t multiSample = 0;
        std::uint32_t refs = 1;
        GpuHandle parent = kGpuNone;  // a level surface's texture
        std::uint32_t parentLevel = 0, parentFace = 0;
        // Pixels per level x face (index level * 6 + face).
        std::map<std::uint32_t, std::vector<std::uint8_t>> store;
        std::map<std::uint32_t, bool> locked;
    };

    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void append(std::string line);
    static constexpr std::size_t kLogLimit = 65536;
    GpuHandle add(Resource resource);
    Resource* find(GpuHandle handle);
    const Resource* find(GpuHandle handle) const;
    // The storage behind a surface or level, made on first use.
    std::vector<std::uint8_t>* storage(GpuHandle handle, std::uint32_t level, std::uint32_t face,
                                       std::uint32_t* pitch, std::uint32_t* rows,
                                       std::uint32_t* slicePitch);
    bool formatFails(std::uint32_t format) const;
    void makeImplicitSurfaces();
    void dropImplicitSurfaces();

    // Resources may be made and released on any thread.
    mutable std::recursive_mutex mutex_;
    std::vector<std::string> log_;
    std::map<GpuHandle, Resource> resources_;
    GpuHandle next_ = 1;
    bool device_ = false;
    std::uint32_t deviceType_ = 0;
    std::uint32_t behaviour_ = 0;
    GpuPresentParams params_;
    // 0 usable, 1 lost, 2 lost but resettable.
    std::uint32_t lostState_ = 0;
    bool inScene_ = false;
    std::uint64_t presents_ = 0;
    std::uint64_t beginScenes_ = 0;
    GpuHandle backBuffer_ = kGpuNone;
    GpuHandle depthSurface_ = kGpuNone;
    GpuWindowPlacement placement_{100, 100, kStyleOverlapped, 0};
    GpuRect windowRect_{100, 100, 100 + 640 + 2 * kFrame, 100 + 480 + kCaption + 2 * kFrame};
    bool topMost_ = false;
    bool highPriority_ = false;
};

}  // namespace pf
