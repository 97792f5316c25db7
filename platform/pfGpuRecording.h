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
    // Occlusion queries: whether the device makes them, the pixel count an
    // ended query answers (taken at its end), and how many reads of each
    // ended query answer "not yet" before the result.
    bool queriesAvailable = true;
    std::uint32_t queryPixels = 0;
    std::uint32_t queryPendingReads = 0;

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
    // A draw as it reached the device: the primitive type and counts, the
    // declaration's elements, the vertex bytes read from stream 0 (from
    // memory for a draw from memory) and the index bytes read.
    struct Draw {
        enum class Kind { Vertices, Indexed, Memory } kind = Kind::Vertices;
        std::uint32_t type = 0;
        std::uint32_t primitives = 0;
        std::uint32_t startVertex = 0;
        std::int32_t baseVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t startIndex = 0;
        std::uint32_t stride = 0;
        GpuHandle declaration = kGpuNone;
        std::vector<GpuVertexElement> elements;
        GpuHandle vertexShader = kGpuNone;
        GpuHandle pixelShader = kGpuNone;
        std::vector<std::uint8_t> vertices;
        std::vector<std::uint8_t> indices;
    };
    const std::vector<Draw>& draws() const { return draws_; }
    void clearDraws() { draws_.clear(); }
    // Device shaders that fail to compile: sources containing this text.
    std::string failingShaderText = "#error";
    // The source of a device shader (empty when none).
    std::string shaderSource(GpuHandle shader) const;
    // Bytes of a vertex or index buffer.
    std::vector<std::uint8_t> bufferBytes(GpuHandle buffer) const;

    // Pixels of a surface / level (empty when never written).
    std::vector<std::uint8_t> pixels(GpuHandle resource, std::uint32_t level = 0,
                                     std::uint32_t face = 0) const;
    // Scripts what a surface / level holds, as if the device had drawn it
    // (a render target's read-back answers these bytes). The bytes are cut
    // or zero-padded to the level's size; false for a handle without pixels.
    bool setPixels(GpuHandle resource, const std::vector<std::uint8_t>& bytes, std::uint32_t level = 0,
                   std::uint32_t face = 0);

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
        // Geometry and shader objects (store[0] holds a buffer's bytes).
        enum class Object { Image, Declaration, VertexBuffer, IndexBuffer, Shader, Query };
        Object object = Object::Image;
        std::vector<GpuVertexElement> elements;
        std::string source;
        // Queries: 0 made, 1 counting, 2 ended; the result and the reads
        // still to answer "not yet".
        std::uint32_t queryState = 0;
        std::uint32_t queryPixels = 0;
        std::uint32_t queryPending = 0;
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
    // What the draws read.
    struct StreamState {
        GpuHandle buffer = kGpuNone;
        std::uint32_t offset = 0, stride = 0;
    };
    StreamState stream0_;
    GpuHandle indices_ = kGpuNone;
    GpuHandle declaration_ = kGpuNone;
    GpuHandle vertexShader_ = kGpuNone;
    GpuHandle pixelShader_ = kGpuNone;
    std::vector<Draw> draws_;
    // The query counting now.
    GpuHandle activeQuery_ = kGpuNone;
    void recordDraw(Draw draw);
    void logValues(const char* name, std::uint32_t first, const float* f, const std::int32_t* i,
                   std::uint32_t n);
};

}  // namespace pf
