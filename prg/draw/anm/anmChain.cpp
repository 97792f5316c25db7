/*
 * Simulates three linked points hanging from the head and turns bone 1 of the attached part to
 * follow them. A step first compares the body root with its last position and hangs the chain
 * afresh after a jump. Otherwise it updates the collision shapes from the body, moves the points,
 * applies the constraints, pushes the points out of the shapes, and renews the velocities before
 * orienting the bone. Reset runs the same sequence to settle the chain, so both rely on that
 * order.
 */
#include "prg/draw/anm/anmChain.h"

#include <cmath>

#include "prg/draw/anm/anmSkeleton.h"

namespace {

// Metres a second of steady sinking on top of what integrate does: 0.016 m in a tick of 1/60 s.
constexpr float kDrift = 0.96f;
constexpr float kMargin = 0.05f;
// A root moving faster than this (metres a second) is a cut or a jump.
constexpr float kJumpSpeed = 12.0f;
// No tick is longer than this: a longer step (a stalled frame, a bad clock)
// would throw the points far beyond what the constraints can bring back.
constexpr float kMaxStep = 0.1f;

float length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

bool finite4(const zqVec4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keeps p within `limit` of `spot`.
void holdNear(zqVec4* p, const zqVec4& spot, float limit)
{
    const float dx = p->x - spot.x, dy = p->y - spot.y, dz = p->z - spot.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    // Written as a negated test so that a distance that is not a number also leaves the point
    // alone.
    if (!(d2 > limit * limit))
        return;
    const float k = limit / std::sqrt(d2);
    p->x = spot.x + dx * k;
    p->y = spot.y + dy * k;
    p->z = spot.z + dz * k;
}

}  // namespace

anmChain::anmChain(anmSkeleton* body, anmSkeleton* chainPart)
    : anchorShape({0.0f, 0.0f, 0.0f, 1.0f}, 13, 0.1f, 0.1f, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 1.0f, 1.0f),
      bodyShape(9, {0.0f, 0.0f, 0.0f, 1.0f}, 0.18f)
{
    // Bones 9, 13 and 16 of the body and bone 1 of the part are used later; if either skeleton is
    // too small both pointers stay null and the chain is inert.
    if (body != nullptr && body->boneCount() > 16 && chainPart != nullptr && chainPart->boneCount() >= 2) {
        body_ = body;
        chain_ = chainPart;
    }
    bodyShape.margin = kMargin;
    for (int i = 0; i < kLinks; ++i) {
        // The links point into this object's own array, which is why the chain must not be copied.
        links[i].a = &points[i];
        links[i].b = &points[i + 1];
        links[i].stiffness = 0.8f;
    }
    reset(true);
}

zqVec4 anmChain::rootPosition() const
{
    const zqMatrix& r = body_->rootMatrix();
    return {r.m[3][0], r.m[3][1], r.m[3][2], 1.0f};
}

void anmChain::reset(bool remeasure)
{
    if (inert())
        return;
    anchorShape.update(body_);
    bodyShape.update(body_);
    const zqVec4 a = anchorShape.center();
    const float drop[kPoints] = {0.0f, -0.1f, -0.14f};
    for (int i = 0; i < kPoints; ++i) {
        points[i].position = {a.x, a.y + drop[i], a.z, 1.0f};
        points[i].previous = points[i].position;
        points[i].velocity = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // The drops above give rest lengths of 0.1 and 0.04. The constructor's call measures them, and
    // the resets made by step keep them.
    if (remeasure)
        for (anmSimLink& l : links) {
            const zqVec4& p = l.a->position;
            const zqVec4& q = l.b->position;
            l.restLength = length3(p.x - q.x, p.y - q.y, p.z - q.z);
        }
    // Storing the root here makes the next step measure from the new place, so one jump does not
    // cause a second reset.
    anchor = rootPosition();
    for (int s = 0; s < 14; ++s) {
        integrateAndDrift(1.0f / 60.0f);
        constrain();
        collide();
        for (anmSimPoint& p : points)
            p.updateVelocity(1.0f / 60.0f);
    }
    orient();
}

void anmChain::integrateAndDrift(float dt)
{
    for (anmSimPoint& p : points) {
        p.integrate(dt);
        p.position.y -= kDrift * dt;
    }
}

void anmChain::constrain()
{
    const zqMatrix* head = body_->worldMatrix(16);
    // Row 1 of the head's matrix is its up axis; it is normalised because the rest lengths are
    // laid out along it below.
    zqVec4 down{-head->m[1][0], -head->m[1][1], -head->m[1][2], 0.0f};
    const float dl = length3(down.x, down.y, down.z);
    if (dl > 0.0f) {
        down.x /= dl;
        down.y /= dl;
        down.z /= dl;
    } else {
        down = {0.0f, -1.0f, 0.0f, 0.0f};
    }
    // Each correction can upset another, so the set is repeated, with point 0 pinned to the
    // capsule's centre again at the start of every round.
    for (int round = 0; round < 4; ++round) {
        points[0].position = anchorShape.center();
        for (anmSimLink& l : links)
            l.satisfy();
        // Point 1 hangs below point 0 along the head's down axis, point 2
        // on along the line from 0 to 1.
        const zqVec4& p0 = points[0].position;
        const float r0 = links[0].restLength, r1 = links[1].restLength;
        // Point 1 may swing at most 3 cm from its straight-hanging spot, and point 2 half that
        // from its own.
        holdNear(&points[1].position, {p0.x + down.x * r0, p0.y + down.y * r0, p0.z + down.z * r0, 1.0f}, 0.03f);
        const zqVec4& p1 = points[1].position;
        float ux = p1.x - p0.x, uy = p1.y - p0.y, uz = p1.z - p0.z;
        const float ul = length3(ux, uy, uz);
        if (ul > 0.0f) {
            ux /= ul;
            uy /= ul;
            uz /= ul;
        } else {
            ux = down.x;
            uy = down.y;
            uz = down.z;
        }
        holdNear(&points[2].position, {p1.x + ux * r1, p1.y + uy * r1, p1.z + uz * r1, 1.0f}, 0.015f);
    }
}

void anmChain::collide()
{
    // Point 0 is left out because it is pinned inside the anchor capsule. The last point is tested
    // against the body sphere only.
    for (int i = kPoints - 1; i >= 1; --i) {
        anmSimPoint& p = points[i];
        if (bodyShape.pushOut(&p.position, &p.previous, 0.0f)) {
            // Moving the previous position along with the point and clearing its velocity drops
            // the motion it had before the contact.
            p.previous = p.position;
            p.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
        }
        if (i != kPoints - 1)
            anchorShape.pushOut(&p.position, &p.previous, 0.0f);
    }
}

void anmChain::step(float dt)
{
    if (inert())
        return;
    dt = std::isfinite(dt) ? std::fmin(std::fabs(dt), kMaxStep) : 0.0f;
    const zqVec4 root = rootPosition();
    // A cut or teleport: the body went further than it can in the step. A
    // paused step allows a tick's worth, so a cut made during a pause is
    // not missed.
    const float moved = length3(root.x - anchor.x, root.y - anchor.y, root.z - anchor.z);
    // At 1/60 s the limit is 0.2 m, at the longest step 1.2 m. The negated test also sends a
    // distance that is not a number to the reset.
    if (!(moved <= kJumpSpeed * std::fmax(dt, 1.0f / 60.0f))) {
        reset(false);
        return;
    }
    anchor = root;
    if (dt <= 0.00001f)
        return;
    anchorShape.update(body_);
    bodyShape.update(body_);
    integrateAndDrift(dt);
    constrain();
    collide();
    for (anmSimPoint& p : points)
        p.updateVelocity(dt);
    for (const anmSimPoint& p : points)
        if (!finite4(p.position) || !finite4(p.velocity)) {
            // A damaged pose: hang straight again rather than carry it on.
            reset(false);
            return;
        }
    orient();
}

void anmChain::orient()
{
    const zqVec4& p1 = points[1].position;
    const zqVec4& p2 = points[2].position;
    zqVec3 y{p1.x - p2.x, p1.y - p2.y, p1.z - p2.z};
    const float yl = length3(y.x, y.y, y.z);
    const zqMatrix* head = body_->worldMatrix(16);
    const zqVec3 hx{head->m[0][0], head->m[0][1], head->m[0][2]};
    // With points 1 and 2 together, or the chain parallel to the head's x axis below, no frame can
    // be built, and the bone keeps its last transform.
    if (!(yl > 1e-6f))
        return;
    y = {y.x / yl, y.y / yl, y.z / yl};
    zqVec3 z;
    zqVec3Cross(&y, &hx, &z);
    const float zl = length3(z.x, z.y, z.z);
    if (!(zl > 1e-6f))
        return;
    z = {z.x / zl, z.y / zl, z.z / zl};
    zqVec3 x;
    zqVec3Cross(&y, &z, &x);
    zqMatrix frame;
    zqMatrixSet(&frame, x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, p1.x, p1.y, p1.z, 1.0f);
    zqMatrix inverseHead, local;
    if (zqMatrixInverse(&inverseHead, head) == nullptr)
        return;
    // The frame stands at point 1 in skeleton space; multiplying by the head's inverse expresses
    // it relative to the head for the local matrix, while the world matrix takes it as it is.
    zqMatrixMultiply(&local, &frame, &inverseHead);
    chain_->copyLocal(1, local);
    chain_->copyWorld(1, frame);
}
