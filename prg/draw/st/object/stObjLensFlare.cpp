/*
 * Draws a chain of textured sprites along the line from a light source through the centre of the
 * view, fading it as the source comes into sight or is lost. In each frame beginFrame() forgets
 * the source, setSource() must give it again, update() computes and writes the sprites, and draw()
 * submits them and issues the occlusion probe. The probe's answer is read by update() and drives
 * the fade, so visibility always comes from an earlier draw(). Shapes and colours are rolled only
 * when the object is made or a set is selected; positions, sizes and alpha follow the camera on
 * each update that has a source and a lit fade.
 */
#include "prg/draw/st/object/stObjLensFlare.h"

#include <algorithm>
#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjLightSprite.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

stObjLensFlare* stObjLensFlare::instance = nullptr;

// The last number of a row is its place along the flare axis: 0 on the source, 0.5 at the view
// centre, negative beyond the source. Rows must stay in rising order of it, because
// buildElements() treats the rows before and after as neighbours on the axis.
const stLensFlareEntry kStLensFlareSets[2][14] = {
    {{0.056f, 1, 0, -0.05f}, {0.028f, 1, 0, 0.14f}, {0.084f, 0, 0, 0.17f}, {0.126f, 0, 0, 0.22f},
     {0.084f, 0, 0, 0.26f},  {0.049f, 0, 0, 0.33f}, {0.063f, 1, 0, 0.34f}, {0.119f, 0, 0, 0.65f},
     {0.126f, 0, 0, 0.69f},  {0.133f, 0, 0, 0.72f}, {0.175f, 0, 0, 0.75f}, {0.245f, 0, 0, 0.83f},
     {0.294f, 0, 0, 0.87f},  {0.49f, 0, 0, 0.89f}},
    {{0.22f, 0, 0, 0.02f}, {0.1f, 0, 0, 0.1f},   {0.05f, 1, 0, 0.13f}, {0.24f, 0, 0, 0.2f},  {0.08f, 1, 0, 0.22f},
     {0.08f, 1, 0, 0.28f}, {0.26f, 0, 0, 0.35f}, {0.09f, 1, 0, 0.47f}, {0.09f, 1, 0, 0.58f}, {0.16f, 0, 0, 0.65f},
     {0.18f, 0, 0, 0.73f}, {0.22f, 0, 1, 0.81f}, {0.52f, 0, 0, 0.87f}, {0.62f, 0, 0, 0.91f}}};

namespace {

constexpr std::uint8_t kBlue[3] = {64, 162, 255};
constexpr std::uint8_t kOrange[3] = {255, 160, 43};
constexpr std::uint8_t kGreen[3] = {54, 169, 57};

std::uint8_t scaled(std::uint8_t c, float f)
{
    const float v = float(c) * f;
    return std::uint8_t(v <= 0.0f ? 0.0f : v >= 255.0f ? 255.0f : v);
}

}  // namespace

// ---- the fade and the element values

void stLensFlareFade::step(bool visible)
{
    // State 0 is dark, 1 rises, 2 is full, 3 holds at full strength after the source is lost, and
    // 4 falls. From dark, a source in sight enters state 1 with factor 0; the next four calls give
    // 0.25, 0.5, 0.75 and 1, and the fifth enters state 2.
    switch (state) {
    case 0:
        if (visible) {
            state = 1;
            counter = 0;
        }
        break;
    case 1:
        if (!visible) {
            state = 4;
        } else if (++counter == 5) {
            state = 2;
            counter = 0;
        }
        break;
    case 2:
        if (!visible) {
            state = 3;
            counter = 0;
        }
        break;
    case 3:
        if (visible) {
            // Seen again during the hold, the flare returns to full without a new rise, so a brief
            // cover of the source causes no flicker.
            state = 2;
            counter = 0;
        } else if (++counter == delay) {
            state = 4;
            counter = 0;
        }
        break;
    case 4:
        if (visible) {
            state = 1;
        } else if (++counter > 4) {
            state = 0;
            counter = 0;
        }
        break;
    default: state = 0; counter = 0; break;
    }
}

float stLensFlareFade::factor() const
{
    // Dark state 0 also returns 1, so callers must test for that state themselves, as updateFor()
    // and draw() do.
    if (state == 1)
        return std::min(1.0f, 0.25f * float(counter));
    if (state == 4)
        return std::max(0.0f, 1.0f - 0.25f * float(counter));
    return 1.0f;
}

void stLensFlareShapeRect(std::uint32_t shape, float out[4])
{
    // Each row is left u, right u, top v, bottom v. Shapes 0 and 1 share one image, as do 5 and 6;
    // a shape of 7 or more falls back to row 0.
    static constexpr float kRects[7][4] = {{0.0f, 0.25f, 0.0f, 0.25f}, {0.0f, 0.25f, 0.0f, 0.25f},
                                           {0.0f, 0.25f, 0.25f, 0.5f}, {0.25f, 0.5f, 0.25f, 0.5f},
                                           {0.5f, 1.0f, 0.0f, 0.5f},   {0.5f, 1.0f, 0.5f, 1.0f},
                                           {0.5f, 1.0f, 0.5f, 1.0f}};
    const float* r = kRects[shape < 7 ? shape : 0];
    for (int k = 0; k < 4; ++k)
        out[k] = r[k];
}

// Full strength when looking level, half at a pitch of 0.785 up or down, and none when looking
// straight up or down.
float stLensFlarePitchFactor(float pitch) { return std::clamp(1.0f - std::fabs(pitch) / 1.57f, 0.0f, 1.0f); }

// Brightness up to 0.7 gives 0, 0.85 gives a half, and 1 or more gives 1.
float stLensFlareBrightnessFactor(float b) { return std::clamp((b - 0.7f) / 0.3f, 0.0f, 1.0f); }

std::uint32_t stLensFlareAlpha(std::uint32_t set, float t, float m, float o, float q, std::uint32_t baseAlpha)
{
    // 1 - a for the attenuation a: 0.6 - t before the source, t past the
    // middle, else 1 - t (set 0) or min(0.5, 1.2 (0.5 - t)) (set 1).
    float keep;
    if (t < 0.0f)
        keep = 0.4f + t;
    else if (t > 0.5f)
        keep = 1.0f - t;
    else
        keep = set == 0 ? t : 1.0f - std::min(0.5f, 1.2f * (0.5f - t));
    // With m, o and q all 1 and t = 0.25, set 0 keeps 0.25 of its base alpha 160, which is 40; set
    // 1 keeps 0.7 of 96, which is 67 after truncation.
    const float v = m * o * float(baseAlpha) * keep * q;
    return v <= 0.0f ? 0u : v >= 255.0f ? 255u : std::uint32_t(v);
}

// ---- the object

stObjLensFlare::stObjLensFlare() : stObj(kStObjLensFlare) {}

stObjLensFlare::~stObjLensFlare()
{
    if (instance == this)
        instance = nullptr;
}

stObjLensFlare* stObjLensFlare::create()
{
    return stObjCreate(instance, [](stObjLensFlare* o) {
        o->quads = std::make_unique<dsRingBatch>(0, kElements, false);
        o->quads->states.blendMode = 2;
        o->quads->states.depthOn = 0;
        o->quads->states.textureOn = 1;
        o->probe = std::make_unique<stOcclusionRing>(0.0f);
        if (gStCore != nullptr)
            o->texture = gStCore->findTexture(15003);
        o->sourceSet = 0;
        o->fade = {};
        o->set = 0;
        o->baseAlpha = 160;
        o->buildElements();
        o->enterScene(2, "LensFlare");
        return true;
    });
}

void stObjLensFlare::dispose()
{
    quads.reset();
    probe.reset();
    stObj::dispose();
}

void stObjLensFlare::setSource(const zqVec3& position, float value)
{
    source = position;
    sourceSet = 1;
    // The value arrives with its sign reversed: -0.85 is stored as 0.85.
    brightness = -value;
}

void stObjLensFlare::selectSet(std::int32_t index)
{
    const stCore* core = gStCore;
    // With this stadium parameter set, the call leaves the current set and its elements as they
    // are.
    if (core != nullptr && core->params != nullptr && core->params->four[2] != 0)
        return;
    const stManager* m = stManagerGet();
    // These stadium values force set 0 whatever was asked for; any index other than 1 also ends up
    // as set 0.
    if (m != nullptr && m->reserved1 >= 58 && m->reserved1 <= 62)
        index = 0;
    set = index == 1 ? 1u : 0u;
    baseAlpha = set == 1 ? 96 : 160;
    // The elements are rolled from the table of the chosen set, so they must be rebuilt after set
    // changes; selecting the same set again also rolls new shapes and colours.
    buildElements();
}

void stObjLensFlare::buildElements()
{
    const stLensFlareEntry* table = kStLensFlareSets[set];
    for (std::uint32_t k = 0; k < kElements; ++k) {
        const stLensFlareEntry& e = table[k];
        stLensFlareElement& el = elements[k];
        // Clearing the element also zeroes its colour word, so update() skips it until updateFor()
        // has filled it in.
        el = {};
        // The last element has a fixed shape. Coloured ones take shape 0 or 1, the others 0 to 5
        // in set 0 and 2 to 4 in set 1.
        if (k == kElements - 1)
            el.shape = 6;
        else if (e.coloured != 0)
            el.shape = stObjRandomBelow(2);
        else if (set == 0)
            el.shape = stObjRandomBelow(6);
        else
            el.shape = 2 + stObjRandomBelow(3);
        if (e.jitter != 0) {
            const float f = 0.5f + 0.5f * stObjRandomUnit();
            const float prev = table[k > 0 ? k - 1 : k].position, self = e.position,
                        next = table[k + 1 < kElements ? k + 1 : k].position;
            el.jitter = stObjRandomBelow(2) == 0 ? prev + (self - prev) * f : self + (next - self) * f;
        }
        if (e.coloured != 0 && stObjRandomPercent(70)) {
            // Red stays full while green and blue are each scaled by 0.63 to 0.9, so green lands
            // between about 100 and 144.
            el.colour[0] = kOrange[0];
            el.colour[1] = scaled(kOrange[1], 0.9f * (0.7f + 0.3f * stObjRandomUnit()));
            el.colour[2] = scaled(kOrange[2], 0.9f * (0.7f + 0.3f * stObjRandomUnit()));
        } else {
            const std::uint8_t* base = stObjRandomPercent(30) ? kGreen : kBlue;
            // Each channel gets its own factor from 0.45 to 0.9, so the hue varies as well as the
            // brightness.
            for (int c = 0; c < 3; ++c)
                el.colour[c] = scaled(base[c], 0.9f * (0.5f + 0.5f * stObjRandomUnit()));
        }
    }
}

void stObjLensFlare::beginFrame()
{
    if (active == 0)
        return;
    quads->reset();
    written = 0;
    updated = 0;
    // A source lasts for one frame: unless setSource() is called after this, no flare is written
    // or drawn.
    sourceSet = 0;
}

void stObjLensFlare::update()
{
    if (active == 0)
        return;
    // Tested before the updated mark, so every call sets the hidden flag for its own scene while
    // the fade advances at most once a frame.
    if ((std::uint32_t(frameSceneId) & 0x7E000u) == 0x10000u) {
        hidden = 1;
        return;
    }
    hidden = 0;
    if (updated != 0)
        return;
    cameraView* v = frameSceneView();
    // Returns without setting the updated mark, so a later call in the same frame that has a view
    // can still do the work.
    if (v == nullptr)
        return;
    zqVec3 f{v->target.x - v->eye.x, v->target.y - v->eye.y, v->target.z - v->eye.z};
    const float l = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    f = l > 0.0f ? zqVec3{f.x / l, f.y / l, f.z / l} : zqVec3{0.0f, 0.0f, -1.0f};
    // Rounding can push a unit vector's component slightly past 1, where asin would return NaN;
    // the clamp prevents that.
    const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f));
    const bool seen = probe->anyVisible();
    updateFor(v->eye, f, pitch, seen);
    // Written in view space for the draw.
    const zqMatrix& view = v->getView();
    quads->reset();
    written = 0;
    for (std::uint32_t k = 0; k < kElements && sourceSet != 0 && fade.state != 0; ++k) {
        const stLensFlareElement& e = elements[k];
        if ((e.argb >> 24) == 0)
            continue;
        const zqVec3& p = e.centre;
        const zqVec3 c{p.x * view.m[0][0] + p.y * view.m[1][0] + p.z * view.m[2][0] + view.m[3][0],
                       p.x * view.m[0][1] + p.y * view.m[1][1] + p.z * view.m[2][1] + view.m[3][1],
                       p.x * view.m[0][2] + p.y * view.m[1][2] + p.z * view.m[2][2] + view.m[3][2]};
        if (quads->write(kZqIdentity, c, e.width * 0.5f, e.height * 0.5f, 0.0f, e.argb, e.uv))
            ++written;
    }
    updated = 1;
}

void stObjLensFlare::updateFor(const zqVec3& eye, const zqVec3& forward, float pitch, bool visible)
{
    // Stepped before the source test, so the fade keeps running in frames that have no source.
    fade.step(visible);
    if (fade.state == 0 || sourceSet == 0)
        return;
    zqVec3 u{source.x - eye.x, source.y - eye.y, source.z - eye.z};
    const float d = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    if (d > 0.0f)
        u = {u.x / d, u.y / d, u.z / d};
    // Scaled so that t = 0.5 lands on eye + d * forward, the middle of the view, and t = 1 on the
    // source's mirror image about the view direction. A source at the very centre gives a zero
    // axis and all elements coincide.
    const zqVec3 axis{(forward.x - u.x) * 2.0f * d, (forward.y - u.y) * 2.0f * d, (forward.z - u.z) * 2.0f * d};
    const float m = stLensFlarePitchFactor(pitch);
    const float o = stLensFlareBrightnessFactor(brightness);
    const float q = fade.factor();
    const stLensFlareEntry* table = kStLensFlareSets[set];
    for (std::uint32_t k = 0; k < kElements; ++k) {
        stLensFlareElement& e = elements[k];
        const float t = table[k].position;
        e.centre = {source.x + t * axis.x, source.y + t * axis.y, source.z + t * axis.z};
        // Set 1 shrinks as the source brightens, down to 0.1 of the table size; set 0 goes from
        // 1.5 down to 0.8. Multiplying by d below keeps the apparent size independent of the
        // source's distance, as the centres are spread in proportion to d too.
        const float g = set == 1 ? 1.0f - 0.9f * (t > 0.5f ? m * o : o) : 0.8f + 0.7f * (1.0f - m * o);
        e.width = e.height = table[k].size * g * d;
        const std::uint32_t a = stLensFlareAlpha(set, t, m, o, q, baseAlpha);
        e.argb = a << 24 | std::uint32_t(e.colour[0]) << 16 | std::uint32_t(e.colour[1]) << 8 | e.colour[2];
        float r[4];
        stLensFlareShapeRect(e.shape, r);
        // Ring corners (-1,-1), (1,-1), (1,1), (-1,1) in view space, y up.
        const float uv[4][2] = {{r[0], r[3]}, {r[1], r[3]}, {r[1], r[2]}, {r[0], r[2]}};
        for (int c = 0; c < 4; ++c) {
            e.uv[c][0] = uv[c][0];
            e.uv[c][1] = uv[c][1];
        }
    }
}

void stObjLensFlare::draw()
{
    if (active == 0)
        return;
    if (sourceSet != 0 && fade.state != 0 && written != 0) {
        stDrawInViewSpace(*quads, texture);
        zqGpuRestoreDefaultState();
        stDrawStatesRestore();
    }
    // Issued even when no flare is drawn: the fade leaves state 0 only on a visible answer, so
    // probing only while the flare shows would keep it dark for good.
    probe->issue(source);
}

void stObjLensFlareSelect(stObjEntry*, std::int32_t set)
{
    // Does nothing while no lens flare exists.
    if (stObjLensFlare* f = stObjLensFlare::instance)
        f->selectSet(set);
}
