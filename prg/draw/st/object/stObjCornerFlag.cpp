// Choices made here:
// - The simple flag of a corner is one quad hanging from the pole top
//   towards -x (the detailed flag's rest shape, unbent); the pole is two
//   crossed quads of the pole's width. Both are textured with 15000's
//   whole image (the flag) or drawn in the pole colour.
// - The detailed flag's column of a vertex is its distance from the pole in
//   tenths of the flag's width (0 to 10); bending turns each column's
//   segment and everything beyond it about the vertical axis.
// - The corner's shadow factor times 0.3 darkens its two lighting colours
//   towards black before the cloth's light term blends them.
#include "prg/draw/st/object/stObjCornerFlag.h"

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/light.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

// Draws a pole and flat flag at each enabled corner in view, plus one lit, wind-bent cloth at the
// nearest of them. update() passes the scene's camera to updateFor(), which tests the corners, has
// buildCloth() step the wind and write the cloth vertices, then refills the batches that draw()
// submits. One wind state serves all corners, so the flutter carries on when the nearest corner
// changes. beginFrame() has to clear frameUpdated before the batches can be filled again.
stObjCornerFlag* stObjCornerFlag::instance = nullptr;

// Bit 1 of the index gives the sign of x and bit 0 the sign of z, so corner 2 is (+x, -z).
// setValid() and the shadow array use the same index.
const zqVec3 stObjCornerFlag::kCornerPositions[kCorners] = {{-52.5390625f, 0.0f, -33.984375f},
                                                             {-52.5390625f, 0.0f, 33.984375f},
                                                             {52.5390625f, 0.0f, -33.984375f},
                                                             {52.5390625f, 0.0f, 33.984375f}};

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr std::uint32_t kPoleColour = 0xFFE0E0E0u;

// Must keep the layout of a clothVertices row, six 4-byte values, because buildCloth() copies it
// there byte for byte.
struct Vertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

// Takes r, g, b, a and puts alpha in the top byte. Clamping first keeps the conversion to unsigned
// in range; fractions are cut, so 0.5 becomes 127.
std::uint32_t argbOf(const float c[4])
{
    auto b = [](float f) { return std::uint32_t(f <= 0.0f ? 0.0f : f >= 1.0f ? 255.0f : f * 255.0f); };
    return b(c[3]) << 24 | b(c[0]) << 16 | b(c[1]) << 8 | b(c[2]);
}

std::uint32_t sceneMode()
{
    return gStCore != nullptr && gStCore->objectSet != nullptr ? std::uint32_t(gStCore->objectSet->sceneMode) : 0;
}

}  // namespace

// ---- the wind

float stObjCornerWind::amplitude(std::int32_t lv, int i)
{
    // Columns below the level bend by just 4 degrees, so a stronger wind holds more of the cloth
    // straight.
    if (i < lv)
        return 0.06981317f;
    // Past the level the bend starts at up to 80 degrees and shrinks by 0.6 a column. Level 1
    // gives column 1 1.396 x 0.81 = 1.131 and column 2 0.679; level 10 makes c zero, so column 10
    // does not bend.
    const float c = 1.0f - float(lv) / 10.0f;
    return 1.3962634f * c * c * std::pow(0.6f, float(i - lv));
}

std::int32_t stObjCornerWind::gustLevel(std::uint32_t c)
{
    if (c == 0)
        return 10;
    // The largest divisor wins: 12 fails for 10, 9, 8 and 7 and gives level 6, while 11 has none
    // in range and gives 1.
    for (std::int32_t d = 10; d >= 2; --d)
        if (c % std::uint32_t(d) == 0)
            return d;
    return 1;
}

void stObjCornerWind::changeTo(std::int32_t to)
{
    // transitionCounter stays 0 here, so drawing the current level starts no hold and step() may
    // draw again next frame.
    if (to == level)
        return;
    const std::int32_t from = level;
    previousLevel = from;
    previousStrength = strength;
    for (int i = 0; i < kColumns; ++i)
        previousAmp[i] = amp[i];
    // Slot 1 keeps the old wave running so that angle() can fade it out. The copy has to come
    // before slot 0 is overwritten below.
    wavePeriod[1] = wavePeriod[0];
    phase[1] = phase[0];
    level = to;
    strength = float(to) / 10.0f;
    complement = 1.0f - strength;
    // Wind rises quickly and dies slowly: 1 to 5 takes 10 + 16 = 26 frames, 5 to 1 takes 100 + 40
    // = 140.
    transitionLength = to > from ? 10u + std::uint32_t(40.0f * float(to - from) / 10.0f)
                                 : 100u + std::uint32_t(100.0f * float(from - to) / 10.0f);
    // Stronger wind flutters faster: 35 frames a wave at level 10, 35 + 58 = 93 at level 1. The
    // period cannot reach 0, which angle() needs for its division.
    wavePeriod[0] = 35u + std::uint32_t(65.0f * (1.0f - float(to) / 10.0f));
    phase[0] = 0;
    transitionCounter = 1;
}

void stObjCornerWind::step()
{
    ++frame;
    if (frame % period == 0)
        gusty ^= 1;
    // A draw happens only with no transition or hold running, at 1 chance in 20 a frame. Calm
    // spells ask for level 1.
    if (transitionCounter == 0 && stObjRandomBelow(20) == 0)
        changeTo(gusty != 0 ? gustLevel(stObjRandomBelow(110)) : 1);
    if (transitionCounter != 0) {
        if (transitionCounter < transitionLength) {
            const float w = float(transitionCounter) / float(transitionLength);
            for (int i = 0; i < kColumns; ++i)
                amp[i] = previousAmp[i] + (amplitude(level, i) - previousAmp[i]) * w;
        } else if (transitionCounter == transitionLength) {
            for (int i = 0; i < kColumns; ++i)
                amp[i] = amplitude(level, i);
        }
        ++transitionCounter;
        // Counting on for 180 frames past the end holds the level steady; the reset to 0 then
        // permits the next change.
        if (transitionCounter > transitionLength + 180)
            transitionCounter = 0;
    }
    for (int k = 0; k < 2; ++k)
        if (++phase[k] >= wavePeriod[k])
            phase[k] = 0;
}

float stObjCornerWind::angle(int i) const
{
    if (enabled == 0)
        return amp[i];
    // f falls from 1 at column 0 through 0.625 at column 5 to 0.5 at column 10. It scales the
    // swing and also shifts the phase, so neighbouring columns are out of step and a ripple runs
    // along the cloth.
    const float e = 1.0f - float(i) / 10.0f;
    const float f = 0.5f + 0.5f * e * e;
    const auto wave = [f](float s, std::uint32_t ph, std::uint32_t per) {
        return f * 0.6981317f * s * std::sin(kTwoPi * (f + float(ph) / float(per)));
    };
    float w = wave(strength, phase[0], wavePeriod[0]);
    // The new wave fades in as the old one fades out: at counter 13 of 26 each counts half.
    if (transitionCounter != 0 && transitionCounter < transitionLength) {
        const float t = float(transitionCounter) / float(transitionLength);
        w = t * w + (1.0f - t) * wave(previousStrength, phase[1], wavePeriod[1]);
    }
    return amp[i] + w;
}

// ---- the object

stObjCornerFlag::stObjCornerFlag() : stObj(kStObjCornerFlag)
{
    // These bends match the initial level of 1, so the cloth has its rest shape before any
    // transition.
    for (int i = 0; i < stObjCornerWind::kColumns; ++i)
        wind.amp[i] = wind.previousAmp[i] = stObjCornerWind::amplitude(1, i);
}

stObjCornerFlag::~stObjCornerFlag()
{
    if (instance == this)
        instance = nullptr;
    for (Corner& c : corners) {
        delete c.flag;
        delete c.pole;
        c.flag = c.pole = nullptr;
    }
    delete cloth;
    cloth = nullptr;
}

stObjCornerFlag* stObjCornerFlag::create()
{
    return stObjCreate(instance, [](stObjCornerFlag* o) {
        if (gStCore != nullptr)
            o->texture = gStCore->findTexture(15000);
        // Lighting.
        zqVec3 d{-0.2f, -1.0f, -1.0f};
        zqVec3DivScalar(&d, zqVec3Length(&d));
        o->lightDirection = d;
        const stManager* m = stManagerGet();
        // This option bit, or a missing shade map, leaves each shadow factor at its initial 1.0.
        const bool globalLight = m != nullptr && m->options != nullptr && (m->options->word & 0x2u) != 0;
        const bool shaded = gStCore != nullptr && gStCore->model != nullptr && gStCore->model->shadeMap != nullptr;
        for (int i = 0; i < kCorners; ++i) {
            Corner& c = o->corners[i];
            c.position = kCornerPositions[i];
            c.centre = {c.position.x, c.position.y + kPoleHeight * 0.5f, c.position.z};
            // The radius, 0.78125 + 0.390625 = 1.171875 from the pole's middle, covers both pole
            // ends and the flag's far edge, so a partly visible corner passes the view test.
            c.radius = kPoleHeight * 0.5f + kFlagSize;
            // The sizes 2, 4 and 24 equal the triangles updateFor() puts into the flag, pole and
            // cloth batches.
            c.flag = new dsPrimBatch(3, kDsBatchTriangles, 2);
            c.flag->states.textureOn = 1;
            c.pole = new dsPrimBatch(3, kDsBatchTriangles, 4);
            c.pole->states.textureOn = 0;
            // The global light value is 1.0 (full light) in our stadiums.
            if (!globalLight && shaded)
                o->shadow[i] = lightShadeAt(*gStCore->model->shadeMap, c.position.x, c.position.z);
            c.colours[0] = argbOf(o->ambient);
            c.colours[1] = argbOf(o->diffuse);
        }
        // The detailed flag's rest outline (n = 6).
        const float w = kFlagSize, h = kFlagSize;
        // Point 0 is the pole top, 1 to 7 follow the lower edge outwards and 8 to 13 climb the far
        // edge. updateFor() fans its triangles from point 0 and depends on this order.
        o->outline[0] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i <= 6; ++i)
            o->outline[1 + i] = {-(float(i) / 6.0f) * w, -h, 0.0f};
        for (int i = 1; i <= 6; ++i)
            o->outline[7 + i] = {-w, -(1.0f - float(i) / 6.0f) * h, 0.0f};
        o->cloth = new dsPrimBatch(3, kDsBatchTriangles, 24, true);
        o->cloth->states.textureOn = 1;
        o->cloth->states.furtherValue = 1;  // both faces are given
        const stStadiumParams* p = gStCore != nullptr ? gStCore->params : nullptr;
        o->wind.enabled = p != nullptr && p->four[1] != 0 ? 1 : 0;
        zqMatrixIdentity(&o->world);
        o->enterScene(1, "CornerFlag");
        return true;
    });
}

void stObjCornerFlag::dispose()
{
    // Nulling the pointers matters because the destructor deletes the same batches and must find
    // nothing left to free.
    for (Corner& c : corners) {
        delete c.flag;
        delete c.pole;
        c.flag = c.pole = nullptr;
    }
    delete cloth;
    cloth = nullptr;
    stObj::dispose();
}

void stObjCornerFlag::setValid(std::uint8_t value, std::int32_t corner)
{
    // valid governs the cloth at whichever corner it stands, enabled just the named corner. An
    // index outside 0 to 3 changes valid alone.
    if (valid != value)
        valid = value;
    if (corner >= 0 && corner < kCorners && corners[corner].enabled != value)
        corners[corner].enabled = value;
}

void stObjCornerFlag::beginFrame()
{
    if (active != 0)
        frameUpdated = 0;
}

void stObjCornerFlag::update()
{
    if (active == 0)
        return;
    if (cameraView* v = frameSceneView())
        updateFor(*v);
}

void stObjCornerFlag::buildCloth(std::int32_t corner)
{
    const stManager* m = stManagerGet();
    // In scene mode 3, or before loading ends, the wind stands still, but the cloth is still
    // rebuilt for the chosen corner.
    if (sceneMode() != 3 && m != nullptr && m->loaded != 0)
        wind.step();
    // Bend: walk out from the pole, each tenth of the width turned by its
    // column's angle added to those before it.
    float heading[stObjCornerWind::kColumns], px[stObjCornerWind::kColumns + 1], pz[stObjCornerWind::kColumns + 1];
    px[0] = pz[0] = 0.0f;
    float sum = 0.0f;
    const float seg = kFlagSize / 10.0f;
    for (int i = 0; i < stObjCornerWind::kColumns; ++i) {
        // At level 1 without the wave, the second segment heads 0.070 + 1.131 = 1.201 radians away
        // from -x.
        sum += wind.angle(i);
        heading[i] = sum;
        px[i + 1] = px[i] - seg * std::cos(sum);
        pz[i + 1] = pz[i] + seg * std::sin(sum);
    }
    const Corner& c = corners[corner];
    // A shadow factor of 1 gives 0.7, and 0 leaves full brightness.
    const float dark = 1.0f - 0.3f * shadow[corner];
    const zqVec3 top{c.position.x, c.position.y + kPoleHeight, c.position.z};
    for (int k = 0; k < 14; ++k) {
        const float d = -outline[k].x / kFlagSize * 10.0f;  // 0 .. 10
        int col = int(d);
        // The far edge has d = 10; capping the column at 9 makes t = 1 and lands on the last point
        // used, px[10]. The lower edge point at i = 1 has d = 1.67: column 1, t = 0.67.
        if (col > 9)
            col = 9;
        const float t = d - float(col);
        const float x = px[col] + (px[col + 1] - px[col]) * t;
        const float z = pz[col] + (pz[col + 1] - pz[col]) * t;
        // The normal of the column's segment (horizontal).
        const float nx = std::sin(heading[col]), nz = std::cos(heading[col]);
        float l = -(lightDirection.x * nx + lightDirection.z * nz);
        // The absolute value lights a segment alike from both sides, so the front and back
        // vertices can share one colour.
        l = l < 0.0f ? -l : l;
        float colour[4];
        for (int ch = 0; ch < 3; ++ch)
            colour[ch] = (ambient[ch] + (diffuse[ch] - ambient[ch]) * l) * dark;
        colour[3] = 1.0f;
        const std::uint32_t argb = argbOf(colour);
        const float u = d / 10.0f, v = -outline[k].y / kFlagSize;
        for (int face = 0; face < 2; ++face) {
            Vertex vx{top.x + x, top.y + outline[k].y, top.z + z, argb, u, v};
            // A byte copy preserves the packed colour's bits, which an assignment to float would
            // convert as a number.
            std::memcpy(clothVertices[k + 14 * face], &vx, sizeof vx);
        }
    }
    // The vertices are already in world space; this matrix records the pole top, with the
    // translation in row 3.
    zqMatrixIdentity(&world);
    world.m[3][0] = top.x;
    world.m[3][1] = top.y;
    world.m[3][2] = top.z;
}

void stObjCornerFlag::updateFor(cameraView& view)
{
    std::int32_t best = -1;
    float bestDistance = 0.0f;
    bool any = false;
    for (int i = 0; i < kCorners; ++i) {
        Corner& c = corners[i];
        c.inView = c.enabled != 0 && view.isVisibleSphere(c.centre, c.radius) ? 1 : 0;
        if (c.inView == 0)
            continue;
        any = true;
        const float dx = c.position.x - view.eye.x, dy = c.position.y - view.eye.y, dz = c.position.z - view.eye.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        // The limit is squared, about 316 units. A corner beyond it still sets any, so with none
        // close enough attached keeps its earlier value.
        if (d2 < 100000.0f && (best < 0 || d2 < bestDistance)) {
            best = i;
            bestDistance = d2;
        }
    }
    if (!any)
        attached = 0;
    else if (best >= 0) {
        chosen = best;
        buildCloth(best);
        attached = 1;
    }
    // A second call before the next beginFrame() still refreshes the view flags and can step the
    // wind, but the batches stay as first filled.
    if (frameUpdated != 0)
        return;
    cloth->reset();
    if (attached != 0) {
        cloth->append(clothVertices, 28);
        // The 14 points fan into 12 triangles a face. The back face takes vertices 14 to 27 in
        // reverse winding: the last pass adds (0, 12, 13) and (14, 27, 26), 72 indices in all.
        for (std::uint32_t i = 0; i < 12; ++i)
            for (std::uint32_t k : {0u, i + 1, i + 2, 14u, i + 16, i + 15})
                cloth->indices.push_back(k);
    }
    for (int i = 0; i < kCorners; ++i) {
        Corner& c = corners[i];
        c.flag->reset();
        c.pole->reset();
        if (c.inView == 0)
            continue;
        const zqVec3& p = c.position;
        const float top = p.y + kPoleHeight, low = top - kFlagSize;
        const Vertex flag[6] = {{p.x, top, p.z, c.colours[0], 0.0f, 0.0f},
                                {p.x, low, p.z, c.colours[0], 0.0f, 1.0f},
                                {p.x - kFlagSize, low, p.z, c.colours[0], 1.0f, 1.0f},
                                {p.x, top, p.z, c.colours[0], 0.0f, 0.0f},
                                {p.x - kFlagSize, low, p.z, c.colours[0], 1.0f, 1.0f},
                                {p.x - kFlagSize, top, p.z, c.colours[0], 1.0f, 0.0f}};
        c.flag->append(flag, 6);
        const float r = kPoleRadius;
        // One quad spans x and the other z, so the pole keeps some width from any horizontal
        // direction.
        for (int axis = 0; axis < 2; ++axis) {
            const float ax = axis == 0 ? r : 0.0f, az = axis == 0 ? 0.0f : r;
            const Vertex q[6] = {{p.x - ax, p.y, p.z - az, kPoleColour, 0, 0}, {p.x + ax, p.y, p.z + az, kPoleColour, 0, 0},
                                 {p.x + ax, top, p.z + az, kPoleColour, 0, 0}, {p.x - ax, p.y, p.z - az, kPoleColour, 0, 0},
                                 {p.x + ax, top, p.z + az, kPoleColour, 0, 0}, {p.x - ax, top, p.z - az, kPoleColour, 0, 0}};
            c.pole->append(q, 6);
        }
    }
    frameUpdated = 1;
}

void stObjCornerFlag::draw()
{
    if (active == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    for (Corner& c : corners) {
        if (c.enabled == 0 || c.inView == 0)
            continue;
        c.flag->draw();
        c.pole->draw();
    }
    if (attached != 0 && valid != 0)
        cloth->draw();
    zqGpu::setTexture(0, nullptr);
    stDrawStatesRestore();
}

// The draw request's corner numbering: kind 1 corner 2, kind 2 corner 1,
// kind 3 corner 3, any other corner 0.
void stObjCornerFlagValid(stObjEntry*, std::int32_t kind, std::uint8_t value)
{
    // A request arriving while no flag object exists is dropped, not kept for later.
    if (stObjCornerFlag* f = stObjCornerFlag::instance)
        f->setValid(value, kind == 1 ? 2 : kind == 2 ? 1 : kind == 3 ? 3 : 0);
}
