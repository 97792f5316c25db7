#pragma once
// The layer set of a display scene: the pool of its render targets (the
// scene's own colour and depth targets and the intermediate targets of its
// post-processing layers, shared between owners whose descriptions match,
// given back by owner), and its layers, scene objects each named by one
// flag bit that read the scene's picture and draw a quad into another
// target of the pool.
#include <cstdint>
#include <map>
#include <vector>

#include "prg/draw/scene/dsQuad.h"
#include "prg/draw/scene/dsSceneObj.h"

class zqGpuRenderTargetTexture;
class zqGpuSurface;
class zqGpuTexture;
class gpuPrim;
struct dsScene;
class dsLayerSet;

// Width, height, levels, format code, multisample code (the key), how many
// targets, how many of them the owner's own.
struct dsTargetDesc {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t levels = 1;
    std::uint32_t format = 0;
    std::uint32_t multisample = 0;
    std::uint32_t count = 0;
    std::uint32_t exclusive = 0;
};

// Owner bit of the scene's own targets.
constexpr std::uint32_t kDsSceneOwner = 0x8000;

struct dsTargetEntry {
    std::uint32_t key[5] = {};
    std::uint32_t exclusiveOwner = 0;
    std::uint32_t owners = 0;
    zqGpuRenderTargetTexture* texture = nullptr;
    zqGpuSurface* surface = nullptr;
    // No resource could be made for it: never handed to a pass.
    bool usable() const { return surface != nullptr; }
};

struct dsLayerParams {
    std::uint8_t blurOn = 0;
    std::uint8_t blurRestart = 0;
    float blurAlpha = 0.5f;
    std::uint8_t atmosphereOn = 0;
    float nearStart = 1.0f, nearEnd = 5.0f, farStart = 50.0f, farEnd = 70.0f;
    float nearValueA = 1.5f, farValueA = 0.5f, nearValueB = 1.1f, farValueB = 0.9f;
    std::uint8_t dofOn = 0;
    float dofCurve[256] = {};
    float dofDepthParam[2] = {1.0f, 1.0f};
    std::uint8_t capture8 = 0;
    std::uint8_t capture16 = 0;
    std::uint32_t capture16Index = 0;
    std::uint8_t create16 = 0;
    std::uint8_t release16 = 0;
    std::uint32_t width16 = 0, height16 = 0, format16 = 0, count16 = 0;
    std::uint8_t capture32 = 0;
    std::uint8_t capture128 = 0;

    void setBlurOn(std::uint8_t on)
    {
        blurOn = on;
        if (on == 1)
            blurRestart = 1;
    }
    void requestCapture16(std::uint32_t index)
    {
        capture16 = 1;
        capture16Index = index;
    }
    void clearOneFrame()
    {
        blurRestart = capture8 = capture16 = create16 = release16 = capture32 = capture128 = 0;
    }
};

class dsLayer : public dsSceneObj {
public:
    explicit dsLayer(std::int32_t flagBit);
    ~dsLayer() override;

    virtual void attach(dsLayerSet* owner) { set = owner; }
    virtual void setSize(std::uint32_t w, std::uint32_t h)
    {
        width = w;
        height = h;
    }
    void targets(dsTargetDesc** descs, std::uint32_t* n) const
    {
        *descs = targetDescs;
        *n = targetDescCount;
    }
    virtual zqGpuTexture* texture(std::uint32_t index);
    virtual void buildTargets() {}

    void setTargetDescs(std::uint32_t n, const dsTargetDesc* descs);
    void freeTargetDescs();

    std::int32_t flag;
    dsLayerParams params;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    dsLayerSet* set = nullptr;
    gpuPrim* targetSet = nullptr;
    dsTargetDesc* targetDescs = nullptr;
    std::uint32_t targetDescCount = 0;
    std::uint32_t request = 0;

protected:
    // The pass protocol: binds `to` as the only colour target, depth test
    // and write off, draws the quad reading `from`, states back on.
    void drawPass(const dsTargetEntry* from, const dsTargetEntry* to, const dsQuad& quad, std::uint32_t filter);
};

// Layer bit 4: blends the picture into an accumulation image of its own and
// shows that, so that movement leaves a trail.
class dsBlurLayer : public dsLayer {
public:
    dsBlurLayer();
    void setSize(std::uint32_t w, std::uint32_t h) override;
    void buildTargets() override;
    void draw() override;
    dsQuad quad;
    std::uint8_t accumulated = 0;
};

// Layer bits 64 and 512: brings the picture back into a target of the
// scene's size and the display's format after a layer pass moved it.
class dsResolveLayer : public dsLayer {
public:
    explicit dsResolveLayer(std::int32_t flagBit);
    void setSize(std::uint32_t w, std::uint32_t h) override;
    void buildTargets() override;
    void draw() override;
    dsQuad quad;
};

class dsLayerSet {
public:
    dsLayerSet();
    ~dsLayerSet();
    dsLayerSet(const dsLayerSet&) = delete;
    dsLayerSet& operator=(const dsLayerSet&) = delete;

    void beginFrame();
    void beginDraw();
    void rebuildTargets();
    void requestRestoreAll();
    void allocTargets(const dsTargetDesc* descs, std::uint32_t n, std::uint32_t owner);
    void releaseTargets(const dsTargetDesc* descs, std::uint32_t n, std::uint32_t owner);
    void purgeLayerTargets();
    // The index-th entry (from 0) with the description's key and that
    // exclusive owner (0: shared targets); null when there are fewer.
    dsTargetEntry* findEntry(const dsTargetDesc& desc, std::uint32_t exclusiveOwner, std::uint32_t index);
    // A usable entry of the description other than currentEntry: the
    // owner's own one when it has one, else the first or second shared.
    dsTargetEntry* passTarget(const dsTargetDesc& desc, std::uint32_t owner);
    // The surface of the first shared entry of a description.
    zqGpuSurface* sharedSurface(const dsTargetDesc& desc);
    dsLayer* layer(std::int32_t bit) const;
    // Width and height for layers, by the scene's type.
    void layerSize(std::uint32_t* w, std::uint32_t* h) const;

    dsScene* scene = nullptr;
    dsLayerSet* self = nullptr;
    dsLayerParams pending;
    dsLayerParams current;
    std::map<std::int32_t, dsLayer*> layers;
    std::uint32_t present = 0;
    // Entries are kept by pointer so that currentEntry and lastEntry stay
    // valid while the pool grows.
    std::vector<dsTargetEntry*> pool;
    dsTargetEntry* currentEntry = nullptr;
    dsTargetEntry* lastEntry = nullptr;

private:
    dsTargetEntry* makeEntry(const dsTargetDesc& d, std::uint32_t exclusiveOwner, std::uint32_t owner);
    void dropUnowned();
};

// The failure hook of target creation: called with 0 when a pool texture
// or surface cannot be made (none installed by default).
using dsTargetFailureHook = void (*)(std::int32_t);
extern dsTargetFailureHook gDsTargetFailureHook;

// True when the description's key equals the entry's (levels compared too
// unless ignoreLevels).
bool dsSameKey(const dsTargetEntry& e, const dsTargetDesc& d, bool ignoreLevels = false);
