#pragma once
// The capture layers of a scene's layer set (bits 8, 16, 32, 128 and 256):
// they copy the scene's picture into a target of the pool that outlives the
// frame, some of them also into readback textures with a system-memory copy
// that survive a display reset and bring the picture back afterwards.
//
//   8    copies into layer 128's target and reads it back into its texture 0
//   16   own targets and readback textures, size, format and count from the
//        layer parameters (width16 .. count16)
//   32   a 128 x 72 copy (the stadium screen's picture)
//   128  a full-size copy
//   256  a full-size copy every frame that becomes the scene's picture
#include <cstdint>

#include "prg/draw/scene/dsLayerSet.h"
#include "prg/draw/scene/dsQuad.h"

class zqGpuRenderTargetTexture;
class zqGpuTexture;

class dsCaptureLayer : public dsLayer {
public:
    explicit dsCaptureLayer(std::int32_t flagBit);
    ~dsCaptureLayer() override;

    // The restore step when asked, then the capture step when asked.
    void draw() override;
    void setSize(std::uint32_t w, std::uint32_t h) override;
    zqGpuTexture* texture(std::uint32_t index) override;
    void buildTargets() override;
    // The copy of this kind; `index` answers which readback texture to
    // fill. False when nothing was copied.
    virtual bool capture(std::uint32_t* index);

    void makeReadback(std::uint32_t w, std::uint32_t h, std::uint32_t count);
    void freeReadback();
    // The common body of every capture: the picture into target `index` of
    // the source layer's first description.
    bool copyPass(std::uint32_t index);
    // Level 0 of `source` into readback texture `index` (zeros when the
    // sizes differ).
    void readback(std::uint32_t index, zqGpuRenderTargetTexture* source);
    // The readback textures back into their targets.
    void restorePass();
    // The descriptions of the layer whose targets this one writes (its own,
    // or layer 128's for layer 8); null when there are none.
    const dsTargetDesc* sourceDescs() const;

    dsQuad quad;
    std::int32_t sourceFlag;
    std::uint8_t ownsReadback = 0;
    zqGpuTexture** readbackTextures = nullptr;
    std::uint32_t readbackCount = 0;
    std::uint32_t readbackWidth = 0;
    std::uint32_t readbackHeight = 0;
};

// The capture and restore bits of a layer's request word.
constexpr std::uint32_t kDsRequestCapture = 1;
constexpr std::uint32_t kDsRequestRestore = 2;
