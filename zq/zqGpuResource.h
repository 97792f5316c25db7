#pragma once
// Device resources that survive a device reset. Every object holding a
// default-pool resource is in a resource list; before a reset the lists'
// device resources are released, after it they are made again from what the
// objects recorded. Here: the two reset callback lists, the deferred call
// queue (releases made off the device thread), device textures with their
// level access, surfaces, render-target textures and level views, the five
// target slots, render-target sets and the clear.
#include <atomic>
#include <cstdint>

#include "platform/pfGpuBackend.h"
#include "zq/zqGpuFormat.h"
#include "zq/zqRefObject.h"

// ---- reset callbacks -----------------------------------------------------------
using zqGpuResetCallback = void (*)(void* user);
void zqGpuAddPreResetCallback(zqGpuResetCallback callback, void* user);
void zqGpuAddPostResetCallback(zqGpuResetCallback callback, void* user);
// Remove the first entry equal in callback and user data.
void zqGpuRemovePreResetCallback(zqGpuResetCallback callback, void* user);
void zqGpuRemovePostResetCallback(zqGpuResetCallback callback, void* user);
// Deferred calls, every pre-reset callback in order, deferred calls again.
void zqGpuRunPreResetCallbacks();
void zqGpuRunPostResetCallbacks();

// ---- deferred calls --------------------------------------------------------------
using zqGpuDeferredFunction = void (*)(void* argument);
// Queues function(argument) for the device thread; a null argument is
// ignored. Answers the argument.
void* zqGpuDeferCall(zqGpuDeferredFunction function, void* argument);
// Device thread only: runs what was queued, in order.
void zqGpuRunDeferredCalls();
std::size_t zqGpuDeferredCount();

// ---- device textures -------------------------------------------------------------
class zqGpuTexture : public zqRefObject {
public:
    zqGpuTexture() = default;
    // Wraps an existing device texture (taking over its reference); the size,
    // format and level count are read from it on the device thread.
    zqGpuTexture(pf::GpuHandle texture, std::uint32_t kind);
    ~zqGpuTexture() override;

    // Makes the device texture from the fields: 0 on success, 1 on failure.
    std::uint32_t create();

    // Level access (2D; a cube takes its face, a volume the slice).
    std::uint8_t* lockLevel(std::uint32_t level, std::uint32_t face, std::uint32_t flags,
                            std::uint32_t* pitch);
    std::uint8_t* lockLevel(std::uint32_t level, std::uint32_t* pitch)
    {
        return lockLevel(level, 0, 0, pitch);
    }
    // A volume level's slice; the pitch answered is the row pitch.
    std::uint8_t* lockVolumeLevel(std::uint32_t level, std::uint32_t slice, std::uint32_t flags,
                                  std::uint32_t* rowPitch);
    void unlockLevel(std::uint32_t level, std::uint32_t face = 0);
    // 0, or 1 on failure.
    std::uint32_t levelDesc(std::uint32_t level, pf::GpuLevelDesc* desc) const;
    // Copies rows of the source into the level (a source pitch of 0 is the
    // level's own row size).
    void writeLevel(std::uint32_t level, std::uint32_t face, const void* source,
                    std::uint32_t sourcePitch);
    // Loads the level from an image whose level-0 size is width x height in
    // the given format, converting; 0 or the failing call's code.
    std::uint32_t loadLevel(std::uint32_t level, std::uint32_t face, const void* source,
                            std::uint32_t width, std::uint32_t height, zqGpuFormat format);

    // Width and height of a level (at least 1), its source row bytes and rows.
    std::uint32_t levelWidth(std::uint32_t level) const;
    std::uint32_t levelHeight(std::uint32_t level) const;
    std::uint32_t levelPitch(std::uint32_t level) const;
    std::uint32_t levelRows(std::uint32_t level) const;

    // Release before a reset and making again after it.
    virtual void releaseDeviceResource();
    virtual void recreateDeviceResource();

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 1;
    zqGpuFormat format = 0;
    std::uint8_t levels = 0;
    std::atomic<pf::GpuHandle> texture{pf::kGpuNone};
    std::uint32_t usage = 0;
    std::uint32_t pool = pf::kGpuPoolDefault;
    std::uint32_t kind = pf::kGpuTexture2D;
    bool registered = false;
    // The backend that made the device texture.
    pf::GpuBackend* owner = nullptr;
};

pf::GpuHandle zqGpuTextureHandle(const zqGpuTexture* texture);

// null for a code without device format or a failed creation. Default-pool
// textures join the texture list.
zqGpuTexture* zqGpuCreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                 std::uint32_t usage, zqGpuFormat format, std::uint32_t pool);
zqGpuTexture* zqGpuCreateCubeTexture(std::uint32_t size, std::uint32_t levels,
                                     std::uint32_t usage, zqGpuFormat format, std::uint32_t pool);
zqGpuTexture* zqGpuCreateVolumeTexture(std::uint32_t width, std::uint32_t height,
                                       std::uint32_t depth, std::uint32_t levels,
                                       std::uint32_t usage, zqGpuFormat format,
                                       std::uint32_t pool);

// ---- surfaces, render-target textures, level views -------------------------------
class zqGpuRenderTargetTexture;

class zqGpuSurface : public zqRefObject {
public:
    enum class Kind { DepthStencil, Color, DeviceColor, DeviceDepth, LevelView };
    ~zqGpuSurface() override;

    pf::GpuHandle handle() const { return surface.load(); }
    void releaseDeviceResource();
    void recreateDeviceResource();

    std::atomic<pf::GpuHandle> surface{pf::kGpuNone};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    zqGpuFormat format = 0;
    std::uint32_t multiSample = 0;  // device multisample type
    std::uint32_t quality = 0;
    Kind kind = Kind::Color;
    // Level views: the texture, level and face; whether the view renders
    // into a surface of its own that is copied into the level on unbind.
    zqGpuRenderTargetTexture* texture = nullptr;
    std::uint32_t level = 0;
    std::uint32_t face = 0;
    bool resolves = false;
    bool registered = false;
    pf::GpuBackend* owner = nullptr;
};

class zqGpuRenderTargetTexture : public zqGpuTexture {
public:
    ~zqGpuRenderTargetTexture() override;
    void releaseDeviceResource() override;
    void recreateDeviceResource() override;
    // Copies level 0 into a system-memory surface and locks it for reading;
    // null on failure.
    const std::uint8_t* lockReadback(std::uint32_t* pitch);
    void unlockReadback();

    std::uint32_t multiSample = 0;  // device multisample type
    bool autoMips = false;
    pf::GpuHandle copySurface = pf::kGpuNone;
};

// The device multisample type of a code 0..16 (0 and 1 are none).
std::uint32_t zqGpuMultiSampleType(std::uint32_t code);

// A level count with the top bit set asks for a whole mip chain made by the
// device. kind 0 (2D) or 1 (cube).
zqGpuRenderTargetTexture* zqGpuCreateRenderTargetTexture(std::uint32_t width,
                                                         std::uint32_t height,
                                                         std::uint32_t levels, zqGpuFormat format,
                                                         std::uint32_t multiSample,
                                                         std::uint32_t kind);
zqGpuSurface* zqGpuCreateDepthSurface(std::uint32_t width, std::uint32_t height,
                                      zqGpuFormat format, std::uint32_t multiSample);
zqGpuSurface* zqGpuCreateColorSurface(std::uint32_t width, std::uint32_t height,
                                      zqGpuFormat format, std::uint32_t multiSample);
zqGpuSurface* zqGpuCreateLevelView(zqGpuRenderTargetTexture* texture, std::uint32_t level,
                                   std::uint32_t face);

// ---- target slots -----------------------------------------------------------------
constexpr std::uint32_t kZqGpuDepthSlot = 4;
// Stores the object (or null) in slot 0..4 and sets it on the device.
void zqGpuBindTarget(zqGpuSurface* surface, std::uint32_t slot);
zqGpuSurface* zqGpuBoundTarget(std::uint32_t slot);
// The device's back buffer and depth surface into slots 0 and 4.
void zqGpuReacquireBackBuffer();
zqGpuSurface* zqGpuDefaultColorSurface();
zqGpuSurface* zqGpuDefaultDepthSurface();

std::uint32_t zqGpuCurrentTargetClearFlags();
void zqGpuSetCurrentTargetClearFlags(std::uint32_t flags);

// ---- graphics context holder ---------------------------------------------------
// Keeps one reference to the graphics context object it is given, dropped
// with the holder.
class zqGpuContextHolder : public zqRefObject {
public:
    explicit zqGpuContextHolder(zqRefObject* context);
    ~zqGpuContextHolder() override;
    zqRefObject* context() const { return context_; }

private:
    zqRefObject* context_;
};

// ---- render-target sets -----------------------------------------------------------
class zqGpuRenderTargetSet : public zqRefObject {
public:
    ~zqGpuRenderTargetSet() override;
    void setColor(std::uint32_t index, zqGpuSurface* surface);
    void setDepth(zqGpuSurface* surface);
    void setClear(float red, float green, float blue, float alpha, float depth,
                  std::uint32_t stencil, std::uint32_t mask);

    zqGpuSurface* color[4] = {nullptr, nullptr, nullptr, nullptr};
    zqGpuSurface* depthTarget = nullptr;
    std::uint32_t minWidth = 0;
    std::uint32_t minHeight = 0;
    bool sizesDirty = false;
    bool maskDirty = true;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float clearDepth = 1.0f;
    std::uint32_t clearStencil = 0;
    std::uint32_t clearMask = 0;
    std::uint32_t effectiveMask = 0;
};

// Applies the set (or, with null, the back buffer and its depth surface).
void zqGpuSetRenderTargets(zqGpuRenderTargetSet* set);
// Mask bits 0..3: colour targets 0..3; bits 4..5: depth (1), stencil (2).
void zqGpuClear(float red, float green, float blue, float alpha, float depth,
                std::uint32_t stencil, std::uint32_t mask);

// ---- device creation and shutdown ---------------------------------------------------
// Render targets: lists, reset callbacks, default surfaces bound.
void zqGpuInitRenderTargets();
void zqGpuShutdownRenderTargets();
// Device textures: reset callbacks (the list of textures outlives the
// device).
void zqGpuInitTextures();
void zqGpuShutdownTextures();

// How many listed objects of each family (tests).
std::size_t zqGpuListedTextures();
std::size_t zqGpuListedSurfaces();
std::size_t zqGpuListedTargetTextures();
