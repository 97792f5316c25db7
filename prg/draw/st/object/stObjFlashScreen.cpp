/*
 * Covers the view with two four-corner strips, one that darkens the picture and one that tints it.
 * update() rolls once a frame whether the effect is hidden and refills both strips, and draw()
 * submits them with the view and projection replaced by identity. Clearing flickerOn stops both
 * update() and draw().
 */
#include "prg/draw/st/object/stObjFlashScreen.h"

#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

stObjFlashScreen* stObjFlashScreen::instance = nullptr;

namespace {

// Four clip-space corners at the near plane with their colours, as a strip.
void fill(dsPrimBatch& quad, const std::uint32_t colours[4])
{
    // Strip order: top-left, top-right, bottom-left, bottom-right. Each vertex is 16 bytes, 12 of
    // position and then 4 of colour.
    static constexpr float kCorners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    std::uint8_t v[4][16];
    for (int i = 0; i < 4; ++i) {
        const float p[3] = {kCorners[i][0], kCorners[i][1], 0.0f};
        std::memcpy(v[i], p, 12);
        std::memcpy(v[i] + 12, &colours[i], 4);
    }
    quad.reset();
    quad.append(v, 4);
}

void drawOnScreen(dsPrimBatch& quad)
{
    // Copied by value, so the identity matrices set next cannot overwrite what is put back after
    // the draw.
    const zqMatrix view = zqGpuTransforms().view, projection = zqGpuTransforms().projection;
    zqGpuSetView(&kZqIdentity);
    zqGpuSetProjection(&kZqIdentity);
    quad.draw();
    zqGpuSetView(&view);
    zqGpuSetProjection(&projection);
}

}  // namespace

stObjFlashScreen::stObjFlashScreen() : stObj(kStObjFlashScreen) {}

stObjFlashScreen::~stObjFlashScreen()
{
    if (instance == this)
        instance = nullptr;
}

stObjFlashScreen* stObjFlashScreen::create()
{
    return stObjCreate(instance, [](stObjFlashScreen* o) {
        o->tintQuad = std::make_unique<dsPrimBatch>(1, kDsBatchTriangleStrip, 2);
        o->tintQuad->states.blendMode = 2;
        o->tintQuad->states.depthOn = 0;
        o->gradientQuad = std::make_unique<dsPrimBatch>(1, kDsBatchTriangleStrip, 2);
        o->gradientQuad->states.blendMode = kGradientBlendMode;
        o->gradientQuad->states.depthValues[1] = 0;
        o->gradientDepth = 30.0f;
        o->flickerOn = 1;
        o->enterScene(2, "ObjFlashScreen");
        return true;
    });
}

void stObjFlashScreen::dispose()
{
    tintQuad.reset();
    gradientQuad.reset();
    stObj::dispose();
}

void stObjFlashScreen::beginFrame()
{
    if (active != 0)
        updated = 0;
}

void stObjFlashScreen::update()
{
    if (flickerOn == 0 || !takeUpdate())
        return;
    // Values 0 to 15 of 100 show the effect; the quads are refilled either way.
    hidden = stObjRandomBelow(100) >= 16 ? 1 : 0;
    gradientColours[0] = 0xFF262626u;
    gradientColours[1] = 0xFF141414u;
    gradientColours[2] = 0xFF262626u;
    gradientColours[3] = 0xFF141414u;
    fill(*gradientQuad, gradientColours);
    const std::uint32_t k = stObjRandomBelow(16);
    // One k from 0 to 15 lowers all three channels together, so blue stays 8 above red and green:
    // 0xFF303038 at k = 0, 0xFF212129 at k = 15. No channel can borrow from its neighbour.
    tintColour = 0xFF000000u | (0x30u - k) << 16 | (0x30u - k) << 8 | (0x38u - k);
    const std::uint32_t tint[4] = {tintColour, tintColour, tintColour, tintColour};
    fill(*tintQuad, tint);
}

void stObjFlashScreen::draw()
{
    if (active == 0 || flickerOn == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    // The order matters where the target clamps at 0: a channel of 0x10 less 0x26 stops at 0 and
    // ends at 0x30 after a tint of 0x30, while adding first would leave 0x1A.
    drawOnScreen(*gradientQuad);
    drawOnScreen(*tintQuad);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}
