/*
 * Simulates jets of smoke sprites and draws them as camera-facing quads. For an active object,
 * beginFrame steps each jet once and writes its sprites into one shared batch in view space; draw
 * then only submits what was written. Each jet reuses a fixed pool of sprites in which a life of 0
 * marks a free slot. An outside call can re-aim a jet at any time, which affects only sprites born
 * afterwards.
 */
#include "prg/draw/st/object/stObjSmokeJet.h"

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

stObjSmokeJet* stObjSmokeJet::instance = nullptr;

namespace {

zqVec3 add(zqVec3 a, zqVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zqVec3 scale(zqVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// Ring corners (-1,-1), (1,-1), (1,1), (-1,1) with y up.
constexpr float kUnit[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
constexpr float kMirrored[4][2] = {{1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};

}  // namespace

// The length of aiming becomes the strength and its direction the axis. The four spread vectors
// lean away from the axis by the given angle, two opposite pairs at right angles, and spawn mixes
// them. Sprites already in flight keep their velocity.
void stSmokeJet::aim(const zqVec3& position, const zqVec3& aiming, float spreadDegrees)
{
    origin = position;
    strength = std::sqrt(aiming.x * aiming.x + aiming.y * aiming.y + aiming.z * aiming.z);
    const float a = spreadDegrees * 0.017453292f;
    const zqVec3 base[4] = {{std::sin(a), 0.0f, std::cos(a)},
                            {-std::sin(a), 0.0f, std::cos(a)},
                            {0.0f, std::sin(a), std::cos(a)},
                            {0.0f, -std::sin(a), std::cos(a)}};
    const zqMatrix r = stObjTurnOnto(stObjUnit(aiming));
    for (int k = 0; k < 4; ++k)
        spread[k] = stObjTurn(base[k], r);
}

void stSmokeJet::spawn(stSmokeSprite& s)
{
    const float a = stObjRandomUnit(), b = stObjRandomUnit();
    // Each pair is blended with weights that add up to 1, and the two blends are added, so d is
    // about 2 long for a narrow cone. A strength of 0.8 therefore gives speeds from about 0.016 to
    // 0.89 per step.
    const zqVec3 d = add(add(scale(spread[0], a), scale(spread[1], 1.0f - a)),
                         add(scale(spread[2], b), scale(spread[3], 1.0f - b)));
    s.velocity = scale(d, strength * (0.01f + 0.55f * stObjRandomUnit()));
    s.startSpeed2 = s.velocity.x * s.velocity.x + s.velocity.y * s.velocity.y + s.velocity.z * s.velocity.z;
    s.position = origin;
    s.life = 1.0f;
    s.flip = stObjRandomBelow(2) == 0 ? 1u : 2u;
}

// At most one sprite is born per step, in the first free slot reached, and it already moves in
// that same step. Other free slots are passed over.
void stSmokeJet::step()
{
    bool spawned = false;
    for (stSmokeSprite& s : sprites) {
        if (s.life == 0.0f) {
            if (spawned)
                continue;
            spawn(s);
            spawned = true;
            if (live < capacity)
                ++live;
        }
        const float s2 = s.velocity.x * s.velocity.x + s.velocity.y * s.velocity.y + s.velocity.z * s.velocity.z;
        // The test avoids dividing by zero for a sprite that was born without speed.
        if (s2 > 0.0f && s.startSpeed2 > 0.0f) {
            // Life is the squared speed relative to birth. Damping of 0.92 multiplies it by 0.8464
            // a step, so it starts at 1 and drops below 0.001 after 42 further steps, when it is
            // set to exactly 0 to free the slot.
            s.life = s2 / s.startSpeed2;
            if (s.life < 0.001f)
                s.life = 0.0f;
        }
        // Moving before damping gives the first step full speed. The whole path approaches 12.5
        // times the starting velocity, about 11 units for the fastest sprite at strength 0.8.
        s.position = add(s.position, s.velocity);
        s.velocity = scale(s.velocity, damping);
    }
    // The ramp fades a whole jet in over its first 80 steps and is not restarted by a new aim.
    if (ramp < rampMax)
        ++ramp;
}

std::uint32_t stSmokeJet::colourOf(const stSmokeSprite& s) const
{
    // At full ramp a new sprite gets alpha 230, so 0xE6A0A0A0; with the ramp at 40 of 80 and life
    // 0.5 it is 57.
    const float f = (s.life > 0.0f ? s.life : 0.0f) * float(ramp) / float(rampMax);
    const std::uint32_t a = std::uint32_t(f * 230.0f);
    return (a > 255 ? 255u : a) << 24 | 0xA0A0A0u;
}

// ---- the object

stObjSmokeJet::stObjSmokeJet() : stObj(kStObjJetSmoke) {}

stObjSmokeJet::~stObjSmokeJet()
{
    if (instance == this)
        instance = nullptr;
}

stObjSmokeJet* stObjSmokeJet::create()
{
    return stObjCreate(instance, [](stObjSmokeJet* o) {
        // One batch serves all the jets, with room for 3 x 400 = 1200 quads.
        o->batch = std::make_unique<dsRingBatch>(0, kJets * 400, false);
        o->batch->states.blendMode = 2;
        o->batch->states.depthValues[1] = 0;
        o->batch->states.textureOn = 1;
        if (gStCore != nullptr)
            o->texture = gStCore->findTexture(15010);
        for (std::uint32_t j = 0; j < kJets; ++j) {
            stSmokeJet& jet = o->jets[j];
            jet.index = j;
            jet.sprites.assign(400, stSmokeSprite{});
            // The jets start in a row at x -60 with z 40, 20 and 0, pointing straight up with
            // strength 0.8 and a 3 degree spread.
            jet.aim({-60.0f, 0.0f, 40.0f - 20.0f * float(j)}, {0.0f, 0.8f, 0.0f}, 3.0f);
        }
        o->enterScene(2, "Jet Smoke");
        return true;
    });
}

void stObjSmokeJet::dispose()
{
    batch.reset();
    for (stSmokeJet& j : jets)
        j.sprites.clear();
    stObj::dispose();
}

bool stObjSmokeJet::aimJet(const zqVec3& position, const zqVec3& aiming, std::uint32_t jet, float spread)
{
    if (jet >= kJets)
        return false;
    jets[jet].aim(position, aiming, spread);
    return true;
}

// An inactive object is not stepped, so its smoke stands still and continues from the same state.
// Without a scene view the identity matrix is used.
void stObjSmokeJet::beginFrame()
{
    if (active == 0)
        return;
    cameraView* v = frameSceneView();
    stepAndWrite(v != nullptr ? v->getView() : kZqIdentity);
}

void stObjSmokeJet::stepAndWrite(const zqMatrix& view)
{
    batch->reset();
    written = 0;
    for (stSmokeJet& j : jets) {
        j.step();
        for (std::uint32_t i = 0; i < j.live && i < j.sprites.size(); ++i) {
            const stSmokeSprite& s = j.sprites[i];
            // A sprite without alpha adds nothing to the picture (blend mode 2
            // adds the source times its alpha, and no depth is written), and
            // most of the first `live` are such: `live` counts rebirths too, so
            // once it reaches 400 the slots past the 42 or so living sprites
            // were never born and sit at the origin. Drawn, those 1,000-odd
            // quads cost a software renderer seconds a frame.
            const std::uint32_t colour = j.colourOf(s);
            if ((colour >> 24) == 0)
                continue;
            // A sprite grows as it fades, from 1.4 at birth towards 2.8.
            const float size = (2.0f - s.life) * j.spriteSize;
            const zqVec3& p = s.position;
            // The centre is taken into view space by hand, as a row vector times the matrix. The
            // quad can then be written with the identity and lies parallel to the screen.
            const zqVec3 c{p.x * view.m[0][0] + p.y * view.m[1][0] + p.z * view.m[2][0] + view.m[3][0],
                           p.x * view.m[0][1] + p.y * view.m[1][1] + p.z * view.m[2][1] + view.m[3][1],
                           p.x * view.m[0][2] + p.y * view.m[1][2] + p.z * view.m[2][2] + view.m[3][2]};
            if (batch->write(kZqIdentity, c, size * 0.5f, size * 0.5f, 0.0f, colour,
                             s.flip == 2 ? kMirrored : kUnit))
                ++written;
        }
    }
}

void stObjSmokeJet::draw()
{
    // With nothing written, the device states are left untouched.
    if (active == 0 || written == 0)
        return;
    stDrawInViewSpace(*batch, texture);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}

// Hands a draw request to the live object and drops it if there is none. Only the first three
// values of emitter are read; their length sets the jet's strength. A jet number of 3 or more is
// refused by aimJet.
void stObjJetSmokeAim(stObjEntry*, std::int32_t jet, const float point[3], const float emitter[4], float spread)
{
    stObjSmokeJet* o = stObjSmokeJet::instance;
    if (o == nullptr || jet < 0 || point == nullptr || emitter == nullptr)
        return;
    o->aimJet({point[0], point[1], point[2]}, {emitter[0], emitter[1], emitter[2]}, std::uint32_t(jet), spread);
}
