#pragma once
// Two helpers between the device layer and the menus, display scenes and
// effects:
//  - gpuPrimBuffer: a pair of dynamic vertex buffers used alternately, one
//    per frame, so a frame's vertices go into the buffer the device is not
//    reading (the parity is zqGpuFrameIndex[0], flipped by the game draw);
//  - gpuPrim: a render-target set (four colour targets, a depth target and
//    their clear values) kept by the one gpuPrimManager. Binding fills a
//    device render-target set from a pool and applies it; colour targets to
//    be cleared to different colours are cleared by a full-screen quad.
// Main thread only.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/pfGpuBackend.h"

class zqGpuSurface;
class zqGpuVertexBuffer;
class zqGpuVertexFormat;
class zqGpuRenderTargetSet;

// ---- alternating vertex buffers -----------------------------------------------
// The two double-buffer indices the game draw flips after every frame; the
// first is the parity the buffer pairs follow.
extern std::uint32_t zqGpuFrameIndex[2];

class gpuPrimBuffer {
public:
    gpuPrimBuffer(const zqGpuVertexFormat* format, std::uint32_t vertexCount,
                  std::uint32_t stride);
    ~gpuPrimBuffer();
    gpuPrimBuffer(const gpuPrimBuffer&) = delete;
    gpuPrimBuffer& operator=(const gpuPrimBuffer&) = delete;

    // The whole buffer of this frame's parity, or null.
    void* lock();
    void unlock();
    // Copies the whole size from data; false when the buffer is missing or
    // the lock failed.
    bool fill(const void* data);
    void setStream();
    std::uint32_t draw(std::uint32_t kind, std::uint32_t count);
    // Drops both buffers.
    void release();
    zqGpuVertexBuffer* buffer(std::uint32_t i) const { return buffers_[i & 1]; }

    const zqGpuVertexFormat* format = nullptr;
    std::uint32_t byteSize = 0;
    std::uint32_t usageKind = 1;
    std::uint32_t vertexCount = 0;
    std::uint32_t stride = 0;
    std::uint32_t lastUsed = 0;
    std::uint32_t reserved = 0;

private:
    zqGpuVertexBuffer* buffers_[2] = {nullptr, nullptr};
};

// Null when count x stride does not fit or the format is missing.
gpuPrimBuffer* gpuPrimBufferCreate28(std::uint32_t vertexCount);
gpuPrimBuffer* gpuPrimBufferCreate20(std::uint32_t vertexCount);
void gpuPrimBufferDestroy(gpuPrimBuffer* buffer);

// ---- render-target sets ----------------------------------------------------------
struct gpuPrimClear {
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float depth = 1.0f;
    std::int32_t stencil = 0;
    std::int32_t mask = 0;
};

class gpuPrim {
public:
    // Initialises the set and adds it to the manager's list.
    static void begin(gpuPrim* set);
    // Takes it off the list (and unbinds it when it is the current set).
    static void end(gpuPrim* set);
    // Applies the set, or with null the default targets (see gpuPrim.cpp).
    static void bind(gpuPrim* set);

    void setTarget(std::uint32_t i, zqGpuSurface* surface);
    void setDepthTarget(zqGpuSurface* surface);
    void setClear(float r, float g, float b, float a, float depth);
    void setClearFirst(std::int32_t stencil, float r, float g, float b, float a, float depth,
                       std::int32_t mask);
    void setClearAll(std::int32_t mask, float r, float g, float b, float a, float depth,
                     std::int32_t stencil);
    void setClearMask(std::int32_t mask);
    std::int32_t getClearStencil() const { return clearStencil; }
    std::int32_t getClearMask() const { return clearMask; }
    void setClearDepth(float d) { clearDepth = d; }
    void setClearStencil(std::int32_t s) { clearStencil = s; }
    void recount();

    zqGpuSurface* colourTargets[4] = {nullptr, nullptr, nullptr, nullptr};
    zqGpuSurface* depthTarget = nullptr;
    float clearColours[4][4] = {};
    float baseColours[4][4] = {};
    float clearDepth = 1.0f;
    std::int32_t clearStencil = 0;
    std::int32_t clearMask = 0;
    std::uint8_t followsManager = 0;
    std::int32_t targetMask = 0;
    std::int32_t targetCount = 0;
    std::uint8_t sameColours = 1;
    std::uint8_t needsQuadClear = 0;
};

class gpuPrimManager {
public:
    static constexpr std::size_t kInitialPool = 20;
    static constexpr std::int32_t kSavedMax = 4;

    gpuPrimManager();
    ~gpuPrimManager();
    gpuPrimManager(const gpuPrimManager&) = delete;
    gpuPrimManager& operator=(const gpuPrimManager&) = delete;

    void pushClear(float r, float g, float b, float a, float depth);
    void popClear();
    void clearDefault(float r, float g, float b, float a, float depth);
    void resetPool();
    // The pool object to use next, a new one when the pool is exhausted.
    zqGpuRenderTargetSet* nextPooled();

    std::deque<gpuPrim*> sets;
    // kNothingBound until the first bind; null: the default targets.
    gpuPrim* current;
    std::vector<zqGpuRenderTargetSet*> pool;
    std::size_t poolIndex = 0;
    gpuPrimClear values;
    gpuPrimClear saved[kSavedMax];
    std::int32_t savedCount = 0;

    // The position-only format of the quad clear.
    const zqGpuVertexFormat* quadFormat();

private:
    void takeValues();
    zqGpuVertexFormat* quadFormat_ = nullptr;
};

// The marker of "nothing bound yet".
gpuPrim* gpuPrimNothingBound();
void gpuPrimManagerCreate();
void gpuPrimManagerDestroy();
gpuPrimManager* gpuPrimManagerGet();

// The shaders of the quad clear: the vertex shader of technique 512 at a
// shader level and the pixel shader of technique 514 + target count, from
// the technique catalogue once it is there (none without it).
using gpuPrimTechniqueShader = pf::GpuHandle (*)(std::uint32_t technique, std::uint32_t level);
extern gpuPrimTechniqueShader gpuPrimShaderLookup;
extern std::int32_t gpuPrimShaderLevel;
// Draws the quad clear of a set (public for the manager and tests).
void gpuPrimQuadClear(const gpuPrim* set);
