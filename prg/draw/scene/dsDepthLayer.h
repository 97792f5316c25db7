#pragma once
// The two layers that read the scene's depth picture (the depth child's
// target, see dsSceneEffect): the depth atmosphere (bit 1) tints and fades
// the picture by distance through a 256-texel curve, the depth of field
// (bit 2) blurs what lies before and behind the focus through a chain of
// half- and quarter-size blurs blended back by a 256-texel depth curve.
//
// The depth picture holds, in every texel, the view depth (the distance
// along the view axis in the scene's units) as a 24-bit fixed-point
// fraction of kDsDepthSpan: red the high byte, green the middle, blue the
// low byte. The depth child clears to red 1, the far end. The programs that
// write and read it are in the shader pack.
#include <cstdint>

#include "prg/draw/scene/dsLayerSet.h"
#include "prg/draw/scene/dsQuad.h"

class zqGpuTexture;

constexpr float kDsDepthSpan = 1024.0f;

// The global limit of the curve values (also the depth of field's blend).
constexpr float kDsCurveLimit = 2.0f;

// How many texels of the atmosphere curve each range wrote.
struct dsAtmosphereCurveCounts {
    std::uint32_t nearTexels = 0;
    std::uint32_t neutralTexels = 0;
    std::uint32_t farTexels = 0;
};
// Fills the 256 texels (bytes blue, green, red, alpha) of the atmosphere
// curve from the parameters. Texels past the last range keep their bytes.
dsAtmosphereCurveCounts dsFillAtmosphereCurve(const dsLayerParams& p, std::uint8_t texels[1024]);
// The depth-of-field curve: one byte per texel for format 40, else four
// bytes per texel with the value in the top (alpha) byte.
void dsFillDofCurve(const float curve[256], std::uint32_t format, std::uint8_t* out);

// The depth picture of a layer's scene: the depth child's picture, or null.
zqGpuTexture* dsLayerDepthPicture(const dsLayerSet* set);

class dsDepthAtmosphereLayer : public dsLayer {
public:
    dsDepthAtmosphereLayer();
    ~dsDepthAtmosphereLayer() override;
    void draw() override;
    void setSize(std::uint32_t w, std::uint32_t h) override;
    void buildTargets() override;

    dsQuad quad;
    zqGpuTexture* curveTexture = nullptr;
};

class dsDepthOfFieldLayer : public dsLayer {
public:
    dsDepthOfFieldLayer();
    ~dsDepthOfFieldLayer() override;
    void draw() override;
    void setSize(std::uint32_t w, std::uint32_t h) override;
    void buildTargets() override;

    dsQuad quad;
    dsQuad halfQuad;
    dsQuad quarterQuad;
    zqGpuTexture* curveTextures[2] = {nullptr, nullptr};
    // 40 (8-bit alpha) when the adapter makes such textures, else 16.
    std::uint32_t curveFormat = 16;
    std::uint32_t curveIndex = 0;
};
