#pragma once
// The flash screen: in about 16 frames of 100 a flickering tint over the
// whole view, a dark grey gradient taken away from the picture and a dark
// bluish grey added to it.
//
// Choices made here:
// - Blend mode 26 of the render-state table is source alpha and one with
//   the reverse-subtract operation: the gradient darkens the picture.
// - Both quads are drawn in clip space at the near plane; the gradient's
//   depth value (30.0) is kept with its colours but places nothing.
// - The gradient's corner colours go top-left, top-right, bottom-left,
//   bottom-right.
#include <cstdint>
#include <memory>

#include "prg/draw/st/object/stObj.h"

class dsPrimBatch;

class stObjFlashScreen : public stObj {
public:
    static stObjFlashScreen* create();
    static stObjFlashScreen* instance;
    static constexpr std::uint8_t kGradientBlendMode = 26;

    stObjFlashScreen();
    ~stObjFlashScreen() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;

    std::unique_ptr<dsPrimBatch> tintQuad;
    std::unique_ptr<dsPrimBatch> gradientQuad;
    std::uint32_t tintColour = 0;
    std::uint32_t gradientColours[4] = {};
    float gradientDepth = 30.0f;
    std::uint32_t spare = 0;
    std::uint8_t flickerOn = 1;
};
