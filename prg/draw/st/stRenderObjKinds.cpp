/*
 * Wraps the base object's draw in the depth, blend, alpha-test and write-mask states that each
 * kind of stadium piece needs. The states are global, and the steps after a draw set fixed values
 * instead of the ones found on entry, so the classes depend on common defaults: depth test and
 * writes on, less-or-equal, blending and alpha test off. Work done before the draw hides an object
 * or computes the shade factors, part mask and shader parameters. draw takes its depth choice from
 * the running scene, while drawAlt and drawWithDepth take it from the caller.
 */
#include "prg/draw/st/stRenderObjKinds.h"

#include <cmath>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

// Index 0 follows the sine of the camera's yaw and index 1 the cosine. There is one pair for all
// shaded objects, so the last one updated decides the values.
float gStShadeFactors[2] = {0.0f, 0.0f};

namespace {

// Codes of the graphics core's state cache: comparisons (0 never, 1
// always, ..., 4 greater, 7 less-or-equal), blend factors (0 zero, 1 one,
// ..., 5 inverse source alpha, 6 destination colour, 8 destination alpha,
// 9 inverse destination alpha) and blend operations (0 add).
constexpr std::uint8_t kFuncAlways = 1;
constexpr std::uint8_t kFuncGreater = 4;
constexpr std::uint8_t kFuncLessEqual = 7;
constexpr std::uint8_t kOpAdd = 0;
constexpr std::uint8_t kZero = 0;
constexpr std::uint8_t kInvSrcAlpha = 5;
constexpr std::uint8_t kDestColour = 6;
constexpr std::uint8_t kDestAlpha = 8;
constexpr std::uint8_t kInvDestAlpha = 9;
constexpr std::uint8_t kWriteRgb = 7;
constexpr std::uint8_t kWriteAlpha = 8;
constexpr std::uint8_t kWriteAll = 15;

// Without a manager or an option block the word is 0, so every option reads as clear.
std::uint32_t options()
{
    const stManager* m = stManagerGet();
    return m != nullptr && m->options != nullptr ? m->options->word : 0u;
}

// With option bit 0x4 set, the class A and B draws leave the colour write mask alone. The same
// test guards the narrowing and the widening, so both must stay paired.
bool colourMaskFree() { return (options() & 0x4u) == 0; }

// Class A's draw and restore around the base draw.
void classADraw(stRenderObj* o, bool passFlag)
{
    // The flag changes only the comparison, so depth enable and depth writes keep what was set
    // before. Without it the piece neither tests nor writes depth.
    if (passFlag) {
        zqGpuSetDepthFunc(kFuncAlways);
    } else {
        zqGpuSetDepthEnable(0);
        zqGpuSetDepthWrite(0);
    }
    zqGpuSetBlendOn();
    zqGpuSetBlendMode(0);
    // Greater than 0 drops fully transparent pixels before they reach the blend.
    zqGpuSetAlphaTest(1);
    zqGpuSetAlphaFunc(kFuncGreater);
    zqGpuSetAlphaRef(0);
    if (colourMaskFree())
        zqGpuSetColorWriteMask(kWriteRgb);
    o->stRenderObj::draw();
}

}  // namespace

// Each table entry is 0x400 plus one bit for the index. An index outside 0 to 7 falls back to
// entry 2. Index 4 gives 0x600, or 0x200 when option 0x1 is set; index 9 gives 0x408, or 0x008
// with the option.
std::uint32_t stPartMaskFor(std::int32_t index, std::uint32_t opts)
{
    static const std::uint32_t kMasks[8] = {0x402, 0x404, 0x408, 0x410, 0x600, 0x420, 0x440, 0x480};
    std::uint32_t mask = index >= 0 && index < 8 ? kMasks[index] : kMasks[2];
    if ((opts & 0x1u) != 0)
        mask &= ~0x400u;
    return mask;
}

// ---- classes A to G --------------------------------------------------------------------

void stRenderObjClass::update()
{
    // Letter G belongs to scene 1 only. In another scene the object is hidden and the base update,
    // with its culling, is skipped.
    if (letter == 'G' && frameSceneId != 1) {
        hidden = 1;
        return;
    }
    stRenderObj::update();
}

void stRenderObjClass::draw()
{
    // A and B share this draw and differ only in drawAlt. C and F test the 0x10000 flag before
    // they touch a state, so the early return leaves nothing to restore.
    switch (letter) {
    case 'A':
    case 'B':
        drawWith(frameSceneHasDepth());
        break;
    case 'C':
        if ((drawFlags & 0x10000u) != 0)
            return;
        zqGpuSetDepthWrite(0);
        stRenderObj::draw();
        zqGpuSetDepthWrite(1);
        break;
    case 'D':
        zqGpuSetDepthWrite(0);
        stRenderObj::draw();
        zqGpuSetDepthWrite(1);
        break;
    case 'E':
        zqGpuSetDepthFunc(kFuncLessEqual);
        zqGpuSetDepthEnable(1);
        zqGpuSetDepthWrite(0);
        stRenderObj::draw();
        zqGpuSetDepthEnable(1);
        zqGpuSetDepthWrite(1);
        zqGpuSetDepthFunc(kFuncLessEqual);
        break;
    case 'F':
        if ((drawFlags & 0x10000u) != 0)
            return;
        zqGpuSetDepthEnable(0);
        stRenderObj::draw();
        zqGpuSetDepthEnable(1);
        break;
    case 'G':
        zqGpuSetDepthEnable(0);
        zqGpuSetDepthWrite(0);
        zqGpuSetAlphaTest(1);
        zqGpuSetAlphaFunc(kFuncGreater);
        zqGpuSetAlphaRef(0);
        zqGpuSetBlendOn();
        // The destination's alpha decides the mix: the source counts by one minus that alpha and
        // the destination by the alpha itself. At a destination alpha of 0.25 the result is 0.75
        // of the source plus 0.25 of the old colour.
        zqGpuSetBlendCustom(kOpAdd, kInvDestAlpha, kDestAlpha);
        stRenderObj::draw();
        zqGpuSetDepthEnable(1);
        zqGpuSetDepthWrite(1);
        zqGpuSetAlphaTest(0);
        zqGpuSetBlendOff();
        zqGpuSetBlendMode(0);
        break;
    default:
        stRenderObj::draw();
        break;
    }
}

void stRenderObjClass::drawWith(bool passFlag)
{
    classADraw(this, passFlag);
    if (colourMaskFree())
        zqGpuSetColorWriteMask(kWriteAll);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetDepthFunc(kFuncLessEqual);
    zqGpuSetBlendOff();
    zqGpuSetAlphaTest(0);
}

// Letter A repeats its normal draw with the caller's flag and B draws an alpha-only pass. Letters
// C to G draw nothing here, so an object of those letters is invisible to a caller that uses only
// drawAlt.
void stRenderObjClass::drawAlt(bool passFlag)
{
    if (letter == 'A') {
        drawWith(passFlag);
        return;
    }
    if (letter != 'B')
        return;
    // The alpha pass: only the alpha channel, cut by the source's alpha.
    if (passFlag) {
        zqGpuSetDepthFunc(kFuncAlways);
    } else {
        zqGpuSetDepthEnable(0);
        zqGpuSetDepthWrite(0);
    }
    zqGpuSetAlphaTest(1);
    zqGpuSetAlphaFunc(kFuncGreater);
    zqGpuSetAlphaRef(0);
    if (colourMaskFree())
        zqGpuSetColorWriteMask(kWriteAlpha);
    zqGpuSetBlendOn();
    // The source adds nothing and the destination is scaled by one minus the source alpha: 0.8
    // under a source alpha of 0.25 becomes 0.6.
    zqGpuSetBlendCustom(kOpAdd, kZero, kInvSrcAlpha);
    stRenderObj::draw();
    // Depth test and writes stay as the draw set them.
    zqGpuSetDepthFunc(kFuncLessEqual);
    zqGpuSetBlendOff();
    zqGpuSetAlphaTest(0);
    if (colourMaskFree())
        zqGpuSetColorWriteMask(kWriteAll);
}

// ---- kind 1 ----------------------------------------------------------------------------------

stRenderObjShaded::stRenderObjShaded()
{
    // The range is read once, at construction. Without a core or its parameters both fields stay
    // 0, and the factors then come out as 0.
    const stCore* c = gStCore;
    if (c != nullptr && c->params != nullptr) {
        shadeMin = float(c->params->sevenA[6]) / 255.0f;
        // The factors run from value 6 to value 5 of the parameters. With 102 and 204 the minimum
        // is 0.4 and the range 0.4, so they move between 0.4 and 0.8.
        shadeRange = (float(c->params->sevenA[5]) - float(c->params->sevenA[6])) / 255.0f;
    }
}

void stRenderObjShaded::update()
{
    // Without a view the factors of the previous update stay in force.
    if (cameraView* v = frameSceneView()) {
        const zqMatrix& m = v->getView();
        // The camera's yaw from its forward direction in the ground plane.
        const float yaw = std::atan2(m.m[0][2], m.m[2][2]);
        // The absolute values make opposite camera directions shade alike. With minimum and range
        // both 0.4, a yaw of 30 degrees gives 0.5 * 0.4 + 0.4 = 0.6 here and about 0.75 for the
        // cosine.
        gStShadeFactors[0] = std::fabs(std::sin(yaw)) * shadeRange + shadeMin;
        gStShadeFactors[1] = std::fabs(std::cos(yaw)) * shadeRange + shadeMin;
    }
    stRenderObj::update();
}

void stRenderObjShaded::draw() { drawWithDepth(frameSceneHasDepth()); }

// Separate from draw so that stRequestDrawObj can pass its own depth flag. Blending, alpha test
// and the write mask are left as they are.
void stRenderObjShaded::drawWithDepth(bool depthFlag)
{
    if (depthFlag) {
        zqGpuSetDepthFunc(kFuncAlways);
    } else {
        zqGpuSetDepthEnable(0);
        zqGpuSetDepthWrite(0);
    }
    stRenderObj::draw();
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetDepthFunc(kFuncLessEqual);
}

// ---- kind 16 ---------------------------------------------------------------------------------

void stRenderObjVariant::frameStart()
{
    const stCore* c = gStCore;
    // Index 2 stands in when there is no core, which is also the entry stPartMaskFor uses for an
    // index out of range.
    const std::int32_t index = c != nullptr && c->updateControl != nullptr ? c->updateControl->lightingIndex : 2;
    setPartMask(stPartMaskFor(index, options()));
}

void stRenderObjVariant::draw()
{
    if ((frameSceneId & 0x10000) != 0)
        return;
    zqGpuSetDepthEnable(0);
    stRenderObj::draw();
    zqGpuSetDepthEnable(1);
}

// ---- blended ---------------------------------------------------------------------------------

void stRenderObjBlended::draw() { drawWith(frameSceneHasDepth()); }

void stRenderObjBlended::drawAlt(bool passFlag) { drawWith(passFlag); }

void stRenderObjBlended::drawWith(bool passFlag)
{
    // This return must stay ahead of the state changes, since nothing would restore them.
    if ((drawFlags & 0x10000u) != 0)
        return;
    // Brightness is chosen again at each draw, so a value stored by hand lasts only while
    // fromLighting is 0.
    if (fromLighting != 0) {
        const stManager* m = stManagerGet();
        brightness = m != nullptr && m->stadiumFlag == 1 ? 1.0f : 1.2f;
    }
    if ((options() & 0x4u) == 0 && fullColourWrites == 0)
        zqGpuSetColorWriteMask(kWriteRgb);
    if (passFlag) {
        zqGpuSetDepthEnable(1);
        zqGpuSetDepthFunc(kFuncAlways);
    } else {
        zqGpuSetDepthEnable(0);
        zqGpuSetDepthWrite(0);
    }
    zqGpuSetBlendOn();
    // This multiplies: the source is scaled by the destination colour and the old colour itself is
    // dropped. A source of 0.5 over 0.8 leaves 0.4.
    zqGpuSetBlendCustom(kOpAdd, kDestColour, kZero);
    zqGpuSetAlphaTest(1);
    zqGpuSetAlphaFunc(kFuncGreater);
    zqGpuSetAlphaRef(0);
    stRenderObj::draw();
    zqGpuSetColorWriteMask(kWriteAll);
    zqGpuSetBlendOff();
    zqGpuSetAlphaTest(0);
    zqGpuSetDepthFunc(kFuncLessEqual);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
}

// ---- parameter-animated ------------------------------------------------------------------------

void stRenderObjParam::set(std::uint32_t n, std::uint8_t m, const std::int32_t* s, const float* v)
{
    // Entries past the eighth are dropped. A null slot array means parameter slot 0 for each
    // entry, not "no slot"; a negative slot is what makes beginFrame skip one.
    count = n > 8 ? 8 : n;
    mode = m;
    for (std::uint32_t i = 0; i < count; ++i) {
        slots[i] = s != nullptr ? s[i] : 0;
        values[i] = v != nullptr ? v[i] : 0.0f;
    }
}

void stRenderObjParam::beginFrame()
{
    const stCore* c = gStCore;
    const float shared = c != nullptr && c->updateControl != nullptr ? c->updateControl->sharedTime : 0.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        float value = values[i];
        // The shared time is added to the stored start value, which is never changed, so nothing
        // accumulates here from frame to frame.
        if (mode == 1)
            value += shared;
        // The value wraps: 1.0 and more start again at 0.
        if (value >= 1.0f)
            value = 0.0f;
        // Reaching 1.0 loses the remainder: 0.7 plus a shared time of 0.4 is written as 0.0, not
        // 0.1. Negative values pass through unchanged.
        written[i] = value;
    }
    // Each value at its parameter slot, on every mesh of the model.
    zqModel* data = instance != nullptr ? instance->model : nullptr;
    if (data == nullptr)
        return;
    // The parameters go to the model's meshes and not to the instance, so instances that share a
    // model share the values. The last component carries the sign: 0.25 is sent as (0, 0, 0.25, 1)
    // and -0.5 as (0, 0, -0.5, -1).
    for (std::uint32_t i = 0; i < count; ++i)
        for (std::uint32_t k = 0; k < data->meshCount(); ++k)
            if (zqModelMesh* mesh = data->mesh(k))
                if (slots[i] >= 0)
                    mesh->setParameter(std::uint32_t(slots[i]),
                                       {0.0f, 0.0f, written[i], written[i] < 0.0f ? -1.0f : 1.0f});
}

void stRenderObjParam::update()
{
    if (asClassG && frameSceneId != 1) {
        hidden = 1;
        return;
    }
    stRenderObj::update();
}

void stRenderObjParam::draw()
{
    if (!asClassG) {
        stRenderObj::draw();
        return;
    }
    // The same states as letter G of stRenderObjClass, so a change to one belongs in the other
    // too.
    zqGpuSetDepthEnable(0);
    zqGpuSetDepthWrite(0);
    zqGpuSetAlphaTest(1);
    zqGpuSetAlphaFunc(kFuncGreater);
    zqGpuSetAlphaRef(0);
    zqGpuSetBlendOn();
    zqGpuSetBlendCustom(kOpAdd, kInvDestAlpha, kDestAlpha);
    stRenderObj::draw();
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendOff();
    zqGpuSetBlendMode(0);
}
