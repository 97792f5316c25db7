/*
 * Simulates three pools of paper squares and draws them all as one triangle strip. create fills
 * the pools, the index list and the batch, which the stepping relies on. Each active beginFrame
 * steps every jet once and then copies the papers' corners and colours into the batch for draw.
 * Motion counts steps, not time, so speeds, drag and gravity are amounts per step.
 */
#include "prg/draw/st/object/stObjPaperJet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

stObjPaperJet* stObjPaperJet::instance = nullptr;

namespace {

constexpr float kDegree = 0.017453292f;

zqVec3 add(zqVec3 a, zqVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zqVec3 scale(zqVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

}  // namespace

std::vector<std::uint16_t> stPaperJetStrip(std::uint32_t quads)
{
    std::vector<std::uint16_t> out;
    for (std::uint32_t q = 0; q < quads; ++q) {
        for (std::uint32_t k = 0; k < 4; ++k)
            out.push_back(std::uint16_t(4 * q + k));
        if (q + 1 < quads) {
            // Repeating this quad's last corner and the next one's first makes triangles without
            // area that join the quads unseen. Two quads give 0 1 2 3 3 4 4 5 6 7, that is 6 x 2 -
            // 2 entries. The 16-bit indices hold up to 16384 quads.
            out.push_back(std::uint16_t(4 * q + 3));
            out.push_back(std::uint16_t(4 * q + 4));
        }
    }
    return out;
}

// Papers already in the air keep their flight; a new aim counts from their next launch.
void stPaperJet::aim(const zqVec3& at, const zqVec3& direction, float spreadDegrees)
{
    position = at;
    speed = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    const float a = spreadDegrees * kDegree;
    // Four unit vectors leaning away from +z by the spread angle, towards +x, -x, +y and -y. They
    // are then turned together so that +z falls on the aim.
    const zqVec3 base[4] = {{std::sin(a), 0.0f, std::cos(a)},
                            {-std::sin(a), 0.0f, std::cos(a)},
                            {0.0f, std::sin(a), std::cos(a)},
                            {0.0f, -std::sin(a), std::cos(a)}};
    const zqMatrix r = stObjTurnOnto(stObjUnit(direction));
    for (int k = 0; k < 4; ++k)
        spread[k] = stObjTurn(base[k], r);
}

void stPaperJet::launch(stPaper& p)
{
    const float u = stObjRandomUnit(), v = stObjRandomUnit(), r = stObjRandomUnit();
    // The two blends are added, not averaged: with u = v = 0.5 and a spread of 10 degrees, d lies
    // along the aim and is about 1.97 long before r * speed scales it.
    const zqVec3 d = add(add(scale(spread[0], u), scale(spread[1], 1.0f - u)),
                         add(scale(spread[2], v), scale(spread[3], 1.0f - v)));
    p.velocity = scale(d, r * speed);
    p.position = position;
    // Corners (-h, -h), (-h, h), (h, -h), (h, h) in x-y.
    p.edge[0] = {0.0f, size, 0.0f};
    p.edge[1] = {size, 0.0f, 0.0f};
    p.drift = 0;
    p.life = 255;
}

void stPaperJet::step(const zqVec3& view)
{
    static constexpr float kDriftSigns[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    bool slowed = false;
    for (std::uint32_t i = 0; i < count && i < papers.size(); ++i) {
        stPaper& p = papers[i];
        // In a jet's first step active stays level with i, so the whole pool is shot at once;
        // later a paper is shot again when its life has run out.
        if (p.life == 0 || i >= active) {
            launch(p);
            if (active < count)
                ++active;
        } else if (p.position.y <= ground) {
            // Only papers on the ground age. From 255 the life falls by 4 a step to 3, reaches 0
            // on the 64th step, and the next step launches the paper. The test below 5 keeps the
            // byte from wrapping.
            p.life = p.life < 5 ? 0 : std::uint8_t(p.life - 4);
        }
        p.position = add(p.position, p.velocity);
        // Gravity shifts the position and never enters the velocity, so papers sink at a steady
        // rate instead of accelerating.
        p.position.y -= gravity;
        if (p.position.y <= ground) {
            // A lying paper comes through here every step, since gravity has just pulled it below
            // the ground again.
            p.position.y = ground;
            p.velocity = {0.0f, 0.0f, 0.0f};
            // The product with down drops the vertical part: an edge (x, y, z) becomes (z, 0, -x)
            // before scaling. A vertical edge gives zero, which would collapse the paper without
            // the fixed edges below.
            const zqVec3 a = stObjUnit(stObjCross(p.edge[0], down)), b = stObjUnit(stObjCross(p.edge[1], down));
            p.edge[0] = a.x == 0.0f && a.z == 0.0f ? zqVec3{size, 0.0f, 0.0f} : scale(a, size);
            p.edge[1] = b.x == 0.0f && b.z == 0.0f ? zqVec3{0.0f, 0.0f, size} : scale(b, size);
            p.colour = 0xFFFFFFFFu;
        } else {
            if (p.drift == 0) {
                slowed = true;
                float* v[3] = {&p.velocity.x, &p.velocity.y, &p.velocity.z};
                // Small components snap to zero, so the test for a standstill below can be met. A
                // component of 4 needs 13 steps at drag 0.63.
                for (float* c : v) {
                    *c *= drag;
                    if (std::fabs(*c) < 0.01f)
                        *c = 0.0f;
                }
                if (p.velocity.x == 0.0f && p.velocity.y == 0.0f && p.velocity.z == 0.0f) {
                    const std::uint32_t k = stObjRandomBelow(4);
                    p.velocity.x = stObjRandomUnit() * 0.63f * 0.2f * kDriftSigns[k][0];
                    p.velocity.y = stObjRandomUnit() * 0.63f * 0.1f;
                    p.velocity.z = stObjRandomUnit() * 0.63f * 0.2f * kDriftSigns[k][1];
                    // From here the velocity is no longer damped and stays the same until landing.
                    // The upward part is at most 0.063 for a random value up to 1, less than
                    // gravity, so the paper still sinks.
                    p.drift = 1;
                }
            }
            const float s2 = p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y + p.velocity.z * p.velocity.z;
            if (s2 > 0.0f) {
                // s2 is a squared speed: above about 0.173 a step the first tumble is used, below
                // 0.1 the third, and the second between them.
                const std::uint32_t m = slowed ? stObjRandomBelow(3) : s2 > 0.03f ? 0u : s2 < 0.01f ? 2u : 1u;
                p.edge[0] = stObjTurn(p.edge[0], tumble[m]);
                p.edge[1] = stObjTurn(p.edge[1], tumble[m]);
                const zqVec3 n = stObjUnit(stObjCross(p.edge[0], p.edge[1]));
                const float d = std::fabs(n.x * view.x + n.y * view.y + n.z * view.z);
                // The grey follows how squarely the paper faces the view, from either side: 63
                // edge-on, 159 at d = 0.5, 255 face-on. The limit stops rounding from spilling
                // into the next channel.
                const std::uint32_t g = std::min(255u, 63u + std::uint32_t(192.0f * d));
                p.colour = 0xFF000000u | g << 16 | g << 8 | g;
            }
        }
        // Stepping back half of both edges makes position the paper's centre.
        const zqVec3 c0 = add(p.position, scale(add(p.edge[0], p.edge[1]), -0.5f));
        p.corners[0] = c0;
        p.corners[1] = add(c0, p.edge[0]);
        p.corners[2] = add(c0, p.edge[1]);
        p.corners[3] = add(p.corners[1], p.edge[1]);
    }
}

// ---- the object

stObjPaperJet::stObjPaperJet() : stObj(kStObjPaperJet) {}

stObjPaperJet::~stObjPaperJet()
{
    if (instance == this)
        instance = nullptr;
}

stObjPaperJet* stObjPaperJet::create()
{
    return stObjCreate(instance, [](stObjPaperJet* o) {
        const std::uint32_t quads = kJets * stPaperJet::kPapers;
        // Longer than the 4500 quads in use; stepAll reads just the leading part, which is the
        // same for any larger number of quads.
        o->indices = stPaperJetStrip(6000);
        // A strip has two triangles fewer than vertices: 26998 vertices for 4500 quads make 26996.
        o->strip = std::make_unique<dsPrimBatch>(1, kDsBatchTriangleStrip, 6 * quads - 4);
        for (std::uint32_t j = 0; j < kJets; ++j) {
            stPaperJet& jet = o->jets[j];
            jet.index = j;
            jet.papers.assign(stPaperJet::kPapers, stPaper{});
            zqMatrixRotateEuler(&jet.tumble[0], 10.0f * kDegree, 7.0f * kDegree, 14.0f * kDegree);
            zqMatrixRotateEuler(&jet.tumble[1], 7.5f * kDegree, 5.25f * kDegree, -10.5f * kDegree);
            zqMatrixRotateEuler(&jet.tumble[2], -5.0f * kDegree, 3.5f * kDegree, 7.0f * kDegree);
            // The jets start at x 50, 20 and -10, shooting straight up.
            jet.aim({50.0f - 30.0f * float(j), 0.0f, -30.0f}, {0.0f, 4.0f, 0.0f}, 10.0f);
        }
        o->enterScene(1, "Paper Jet");
        return true;
    });
}

void stObjPaperJet::dispose()
{
    // After this stepAll must not run: it uses the batch, the papers and the indices without
    // checking them.
    strip.reset();
    for (stPaperJet& j : jets)
        j.papers.clear();
    indices.clear();
    stObj::dispose();
}

void stObjPaperJet::setEmitter(const zqVec3& direction, const zqVec3& position, std::uint32_t jet, float spread)
{
    if (jet < kJets)
        jets[jet].aim(position, direction, spread);
}

void stObjPaperJet::beginFrame()
{
    if (active == 0)
        return;
    // Used when there is no camera stack; the direction affects only the papers' shading.
    zqVec3 view{0.0f, 0.0f, -1.0f};
    if (cameraStack* cs = cameraStackGet()) {
        const cameraView& v = cs->view();
        view = stObjUnit({v.target.x - v.eye.x, v.target.y - v.eye.y, v.target.z - v.eye.z});
    }
    stepAll(view);
}

void stObjPaperJet::stepAll(const zqVec3& view)
{
    for (stPaperJet& j : jets)
        j.step(view);
    strip->reset();
    const std::uint32_t quads = kJets * stPaperJet::kPapers;
    const std::uint32_t n = 6 * quads - 2;
    // 16 bytes a vertex: three floats of position, then the packed colour.
    std::vector<std::uint8_t> v(std::size_t(n) * 16);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Vertex 6001 is corner 1 of paper 1500, the first paper of the second jet.
        const std::uint32_t vertex = indices[i], paper = vertex / 4, corner = vertex % 4;
        const stPaper& p = jets[paper / stPaperJet::kPapers].papers[paper % stPaperJet::kPapers];
        std::memcpy(&v[std::size_t(i) * 16], &p.corners[corner], 12);
        std::memcpy(&v[std::size_t(i) * 16 + 12], &p.colour, 4);
    }
    strip->append(v.data(), n);
}

void stObjPaperJet::draw()
{
    if (active == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    strip->draw();
    stDrawStatesRestore();
}

void stObjPaperJetAim(stObjEntry*, std::int32_t jet, const float point[3], const float emitter[4], float spread)
{
    stObjPaperJet* o = stObjPaperJet::instance;
    // A negative jet must be turned away here, before the cast makes it a large unsigned number.
    if (o == nullptr || jet < 0 || point == nullptr || emitter == nullptr)
        return;
    o->setEmitter({emitter[0], emitter[1], emitter[2]}, {point[0], point[1], point[2]}, std::uint32_t(jet), spread);
}
