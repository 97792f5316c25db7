/*
 * Derives helper bones and deform weights from the pose a skeleton already holds. Rest data is
 * computed once per definition and kept there; the bone functions compare local matrices with it
 * and write local matrices or positions back. anmSecondaryBones places helper bones of the 71-bone
 * layout and sets model weights 4 to 6, while anmCorrectiveBones shifts bones of the 23-bone
 * layout and sets weights 0 to 3. On a detailed skeleton the second reads bones the first places,
 * so it sees the current pose's values only when it runs after it. Results start from rest data,
 * so repeated calls do not add up.
 */
#include "prg/draw/anm/anmSecondary.h"

#include <cmath>
#include <memory>
#include <vector>

#include "prg/draw/anm/anmMath.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPoseMath.h"
#include "prg/draw/anm/anmSkeleton.h"

using namespace anmpose;

// Degrees of lean that anmSecondaryBones ignores to either side before its first weight responds.
float anmTiltDegrees = 0.0f;

namespace {

constexpr float kDeg = 57.295776f;
constexpr std::uint32_t kDetailedBones = 71;
constexpr std::uint32_t kPlainBones = 23;
// Logical bones 0 to 17 of the corrective code in the detailed layout.
constexpr std::uint32_t kDetailedTable[18] = {0, 19, 35, 47, 20, 21, 22, 36, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The rest data of one skeleton definition: rest rotations, their inverses
// and the rest matrices. Every player has a definition of his own, so it is
// kept with the definition rather than worked out again each time another
// player's bones are placed.
struct RestCache {
    std::vector<zqQuaternion> rest;
    std::vector<zqQuaternion> inverseRest;
    std::vector<zqMatrix> restMatrix;
    // Rotation only: built from inverseRest, it carries no rest position.
    std::vector<zqMatrix> inverseRestMatrix;
    // Stays identity for skeletons with fewer than 71 bones.
    zqQuaternion bindProduct[2]{{0, 0, 0, 1}, {0, 0, 0, 1}};
};

// Builds the cache on the first call for a definition and returns the kept one from then on, so
// later changes to the rest poses are not picked up. The skeleton must have a definition; callers
// check this first.
RestCache& cacheFor(anmSkeleton* s)
{
    anmDoll* d = s->definition();
    if (d->restCache)
        return *static_cast<RestCache*>(d->restCache.get());
    auto cache = std::make_shared<RestCache>();
    const std::uint32_t n = s->boneCount();
    cache->rest.assign(n, {0, 0, 0, 1});
    cache->inverseRest.assign(n, {0, 0, 0, 1});
    cache->restMatrix.resize(n);
    cache->inverseRestMatrix.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const anmBonePose* r = s->rest(i);
        // A bone without a rest pose gets the default pose, so every index below the bone count is
        // valid.
        const anmBonePose pose = r ? *r : anmBonePose{};
        cache->rest[i] = pose.rotation;
        cache->inverseRest[i] = inverse(pose.rotation);
        cache->restMatrix[i] = anmPoseMatrix(pose.rotation, pose.position);
        cache->inverseRestMatrix[i] = matrixOf(cache->inverseRest[i]);
    }
    // The products read bones 31 to 34, which smaller layouts need not have.
    if (n >= kDetailedBones) {
        // Bones 33 and 34 lean halfway between the thigh's full turn and the
        // hip bone's rest.
        cache->bindProduct[0] = anmQuatMultiply(anmQuatMultiply(cache->rest[33], cache->rest[31]), cache->rest[1]);
        cache->bindProduct[1] = anmQuatMultiply(anmQuatMultiply(cache->rest[34], cache->rest[32]), cache->rest[2]);
    }
    d->restCache = cache;
    return *cache;
}

zqMatrix mul(const zqMatrix& a, const zqMatrix& b)
{
    zqMatrix out;
    zqMatrixMultiply(&out, &a, &b);
    return out;
}

// The bone's local matrix against its rest rotation.
zqMatrix againstRest(anmSkeleton* s, const RestCache& c, std::uint32_t b)
{
    zqMatrix m = mul(*s->localMatrix(b), c.inverseRestMatrix[b]);
    return m;
}

zqQuaternion localRotation(anmSkeleton* s, std::uint32_t b) { return quatOf(*s->localMatrix(b)); }

void setRest(anmSkeleton* s, const RestCache& c, std::uint32_t b) { s->copyLocal(b, c.restMatrix[b]); }

// Sets the rotation part of bone b, keeping its rest position.
void setRotationAtRest(anmSkeleton* s, const RestCache& c, std::uint32_t b, const zqQuaternion& q)
{
    zqMatrix m = matrixOf(q);
    for (int k = 0; k < 4; ++k)
        m.m[3][k] = c.restMatrix[b].m[3][k];
    s->copyLocal(b, m);
}

void setRotationMatrixAtRest(anmSkeleton* s, const RestCache& c, std::uint32_t b, const zqMatrix& r)
{
    zqMatrix m = r;
    for (int k = 0; k < 4; ++k)
        m.m[3][k] = c.restMatrix[b].m[3][k];
    // The product handed in may carry rounding in its fourth column; clearing it keeps the matrix
    // affine.
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
    s->copyLocal(b, m);
}

// The swing of bone b: the rotation turning `from` onto the x axis of its
// local matrix against rest, as a frame. False when degenerate.
bool swingFrame(anmSkeleton* s, const RestCache& c, std::uint32_t b, const zqVec3& from, zqMatrix* frame)
{
    zqVec3 x = row(againstRest(s, c, b), 0);
    if (anmVec3LengthSq(x) <= 1e-12f)
        return false;
    anmVec3Normalize(&x);
    // The shortest turn from one direction to the other adds no twist about the bone. Callers
    // compare this frame with the bone's full rotation to separate the twist.
    const zqQuaternion q = between(from, x, 0.000001f);
    return anmFrameFromAxis(x, q, frame);
}

zqVec4 anglesXYZ(const zqMatrix& m)
{
    zqVec4 v;
    anmAnglesXYZ(m, &v);
    return v;
}

// Maps an angle to -1 to 1 with a different reach on each side: 30 degrees gives 1 and -20 degrees
// gives -1, so 15 gives 0.5 and -10 gives -0.5.
float weightOfZ(float z)
{
    z = clampf(z, -0.34906584f, 0.5235988f);
    return z > 0.0f ? z / 0.5235988f : z / 0.34906584f;
}

// How far the z axis tips towards y, between -90 and 90 degrees. The square root is never
// negative, which keeps it in that range.
float pitchOfMatrix(const zqMatrix& m)
{
    return std::atan2(-m.m[2][1], std::sqrt(m.m[2][0] * m.m[2][0] + m.m[2][2] * m.m[2][2]));
}

}  // namespace

// Builds rows from the axis, which must have unit length, and the y axis turned by q. When those
// two are parallel there is no side direction: the second and third rows become zero and the
// answer is false, so the matrix must not be used as a rotation. With the x axis and no turn the
// result is the identity.
bool anmFrameFromAxis(const zqVec3& axis, const zqQuaternion& q, zqMatrix* out)
{
    zqMatrixIdentity(out);
    const zqVec3 ref = turnByQuat({0.0f, 1.0f, 0.0f}, q);
    zqVec3 r2 = anmVec3Cross(axis, ref);
    const bool ok = anmVec3LengthSq(r2) > 1e-12f;
    if (ok)
        anmVec3Normalize(&r2);
    else
        r2 = {0.0f, 0.0f, 0.0f};
    const zqVec3 r1 = anmVec3Cross(r2, axis);
    const zqVec3 rows[3] = {axis, r1, r2};
    for (int r = 0; r < 3; ++r) {
        out->m[r][0] = rows[r].x;
        out->m[r][1] = rows[r].y;
        out->m[r][2] = rows[r].z;
    }
    return ok;
}

// Unlike the matrix form, this leaves a usable identity rotation on failure.
bool anmFrameFromAxis(const zqVec3& axis, const zqQuaternion& q, zqQuaternion* out)
{
    zqMatrix m;
    const bool ok = anmFrameFromAxis(axis, q, &m);
    *out = ok ? quatOf(m) : zqQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
    return ok;
}

// Fills the cache ahead of time so that the first posed frame does not pay for it. It is optional,
// as the bone functions build the cache themselves.
void anmSecondaryInit(anmSkeleton* detailed)
{
    if (detailed && detailed->definition())
        cacheFor(detailed);
}

void anmCorrectiveInit(anmSkeleton* skeleton)
{
    if (skeleton && skeleton->definition())
        cacheFor(skeleton);
}

// True once the rest data exists, whichever function built it and whichever skeleton sharing the
// definition it was built through.
bool anmSecondaryReady(const anmSkeleton* skeleton)
{
    return skeleton && skeleton->definition() && skeleton->definition()->restCache != nullptr;
}

// Needs the local matrices of the animated bones in place, and works in a set order where one
// helper reads another: 33 and 34 use what was just written to 31 and 32. Without a model the
// bones are still placed and only the weights are skipped.
void anmSecondaryBones(anmModel* model, anmSkeleton* s)
{
    if (!s || !s->definition() || s->boneCount() < kDetailedBones)
        return;
    const RestCache& c = cacheFor(s);
    const zqVec3 xAxis{1.0f, 0.0f, 0.0f};
    const zqQuaternion id{0.0f, 0.0f, 0.0f, 1.0f};

    // 23, 24: the upper arms' swing with a little of their twist.
    const float w = model && model->detailSwitch ? 0.4f : 0.1f;
    for (std::uint32_t k = 0; k < 2; ++k) {
        const std::uint32_t src = 14 + k, dst = 23 + k;
        zqMatrix frame;
        if (!swingFrame(s, c, src, xAxis, &frame)) {
            setRest(s, c, dst);
            continue;
        }
        const zqQuaternion full = localRotation(s, src);
        // The swing alone, led back through the rest rotation, is mixed with the full rotation: w
        // = 0.1 keeps a tenth of the difference, and 0.4 with the model's detail switch set.
        const zqQuaternion blend = slerp(anmQuatMultiply(quatOf(frame), c.rest[src]), full, w);
        // Taking out the arm's full turn makes the result relative to the arm: followed by that
        // turn, it gives the blend.
        setRotationAtRest(s, c, dst, anmQuatMultiply(blend, inverse(full)));
    }

    // 25 to 30: shares of the hands' twist.
    for (std::uint32_t k = 0; k < 2; ++k) {
        const std::uint32_t src = 19 + k;
        zqMatrix frame;
        if (!swingFrame(s, c, src, xAxis, &frame)) {
            setRest(s, c, 25 + k);
            setRest(s, c, 27 + k);
            setRest(s, c, 29 + k);
            continue;
        }
        // What remains of the hand's rotation once swing and rest are removed.
        const zqQuaternion twist =
            anmQuatMultiply(localRotation(s, src), inverse(anmQuatMultiply(quatOf(frame), c.rest[src])));
        // A twist of 80 degrees gives 10 to bone 25, 10 to 27 and 20 to 29. Bone 25 puts its share
        // on top of its rest rotation; the other two take the share as their whole rotation.
        setRotationAtRest(s, c, 25 + k, anmQuatMultiply(slerp(id, twist, 0.125f), c.rest[25 + k]));
        setRotationAtRest(s, c, 27 + k, slerp(id, twist, 0.125f));
        setRotationAtRest(s, c, 29 + k, slerp(id, twist, 0.25f));
    }

    // 31, 32: the thighs' swing measured from straight down.
    for (std::uint32_t k = 0; k < 2; ++k) {
        const std::uint32_t src = 1 + k, dst = 31 + k;
        zqMatrix frame;
        if (!swingFrame(s, c, src, {0.0f, -1.0f, 0.0f}, &frame)) {
            setRest(s, c, dst);
            continue;
        }
        const zqMatrix f = mul(frame, matrixOf(c.rest[src]));
        zqMatrix inv = matrixOf(inverse(localRotation(s, src)));
        setRotationMatrixAtRest(s, c, dst, mul(f, inv));
    }

    // 61, 62: the shins' bend.
    for (std::uint32_t k = 0; k < 2; ++k) {
        zqMatrix r;
        // A z angle of 60 degrees gives a turn of 18 about x. It is applied before the rest
        // matrix, so the rest position is unchanged.
        zqMatrixRotationX(&r, 0.3f * anmAngleZ(*s->localMatrix(4 + k)));
        s->copyLocal(61 + k, mul(r, c.restMatrix[61 + k]));
    }

    // 63, 64: the shoulders lift with the arm.
    for (std::uint32_t k = 0; k < 2; ++k) {
        const std::uint32_t dst = 63 + k;
        const float a = anmAngleZ(againstRest(s, c, 11 + k));
        zqVec4 p{c.restMatrix[dst].m[3][0], c.restMatrix[dst].m[3][1], c.restMatrix[dst].m[3][2], 1.0f};
        // The sides are mirrored, so lifting counts as a positive angle on one and a negative
        // angle on the other; the opposite direction gives no lift. At 40 degrees the bone rises
        // by 40 * 0.15 * 0.01 = 0.06.
        const float lift = k == 0 ? (a > 0.0f ? a : 0.0f) : (a < 0.0f ? -a : 0.0f);
        p.y += lift * kDeg * 0.15f * 0.01f;
        s->setLocalPosition(dst, p);
    }

    // 33, 34: halfway between rest and the hip's full turn.
    for (std::uint32_t k = 0; k < 2; ++k) {
        const zqQuaternion combined = anmQuatMultiply(localRotation(s, 31 + k), localRotation(s, 1 + k));
        // The rotation that, followed by the present chain, gives the product of the rest pose.
        // With the chain at rest it equals the bone's own rest rotation, so the blend then changes
        // nothing.
        const zqQuaternion toward = anmQuatMultiply(c.bindProduct[k], inverse(combined));
        setRotationAtRest(s, c, 33 + k, slerp(c.rest[33 + k], toward, 0.5f));
    }

    // 35, 36: the buttocks follow the thigh's forward swing.
    for (std::uint32_t k = 0; k < 2; ++k) {
        float a = anglesXYZ(againstRest(s, c, 1 + k)).y;
        // Keeps one direction of swing per side; in the other a is 0 and the bone stays at rest.
        a = k == 0 ? (a > 0.0f ? a : 0.0f) : (a < 0.0f ? a : 0.0f);
        zqMatrix half, whole;
        zqMatrixRotationZ(&half, a * 0.5f);
        zqMatrixRotationZ(&whole, a);
        // Half the turn goes before the rest rotation and the whole after it.
        setRotationMatrixAtRest(s, c, 35 + k, mul(mul(half, matrixOf(c.rest[35 + k])), whole));
    }

    // 65, 66: the forearms' roll.
    for (std::uint32_t k = 0; k < 2; ++k) {
        zqMatrix r;
        zqMatrixRotationY(&r, (k == 0 ? 0.2f : -0.2f) * anmAngleZ(*s->localMatrix(17 + k)));
        s->copyLocal(65 + k, mul(r, c.restMatrix[65 + k]));
    }

    // 67, 68: the wrists.
    for (std::uint32_t k = 0; k < 2; ++k) {
        zqVec3 r = row(*s->localMatrix(19 + k), 0);
        // Mirrors the second hand's axis so that both sides measure their angles alike.
        if (k == 1)
            r = scale(r, -1.0f);
        // How far the hand's x axis leans towards y, and on the next line towards z, each between
        // -90 and 90 degrees. Three quarters of the first and half of the second go into the
        // helper with reversed sign.
        const float b = std::atan2(-r.y, std::sqrt(r.x * r.x + r.z * r.z));
        const float cz = std::atan2(-r.z, std::sqrt(r.x * r.x + r.y * r.y));
        zqMatrix rz, rb;
        zqMatrixRotationZ(&rz, -cz * 0.5f);
        if (k == 0)
            zqMatrixRotationX(&rb, -0.75f * b);
        else
            zqMatrixRotationY(&rb, -0.75f * b);
        setRotationMatrixAtRest(s, c, 67 + k, mul(mul(rz, rb), matrixOf(c.rest[67 + k])));
    }

    // Three shading weights of the detailed body.
    if (!model)
        return;
    const zqMatrix& l6 = *s->localMatrix(6);
    const zqMatrix& l9 = *s->localMatrix(9);
    // Adds the turns of bones 6 and 9 about y, read from their z axes.
    float lean = std::atan2(l6.m[2][0], l6.m[2][2]) + std::atan2(l9.m[2][0], l9.m[2][2]);
    const float tilt = anmTiltDegrees / kDeg;
    // A dead band that shrinks the lean towards 0 without changing its sign: with a tilt of 0.05
    // radians, 0.2 becomes 0.15 and 0.03 becomes 0.
    if (lean > 0.0f)
        lean = lean - tilt > 0.0f ? lean - tilt : 0.0f;
    else if (lean < 0.0f)
        lean = lean + tilt < 0.0f ? lean + tilt : 0.0f;
    float first = lean / 0.26075218757960705f;
    const float a11 = anmAngleZ(againstRest(s, c, 11)), a12 = anmAngleZ(againstRest(s, c, 12));
    // Raised arms push the weight in opposite directions: bone 11 at 30 degrees takes 0.5 away,
    // bone 12 at -30 adds 0.5, and both together cancel out.
    if (a11 > 0.0f)
        first -= a11 / 1.0471976f;
    if (a12 < 0.0f)
        first -= a12 / 1.0471976f;
    model->deformWeights[4] = clampf(first, -1.0f, 1.0f);
    // The sign is flipped for one thigh because the two sides are mirrored.
    model->deformWeights[5] = -weightOfZ(anglesXYZ(againstRest(s, c, 1)).z);
    model->deformWeights[6] = weightOfZ(anglesXYZ(againstRest(s, c, 2)).z);
}

// Measures a set of joint angles, shifts bones in the plain layout only, then turns the angles
// into four weights. Layouts other than exactly 23 bones or at least 71 are left untouched.
void anmCorrectiveBones(anmModel* model, anmSkeleton* s)
{
    if (!s || !s->definition())
        return;
    const std::uint32_t n = s->boneCount();
    const bool detailed = n >= kDetailedBones;
    if (!detailed && n != kPlainBones)
        return;
    const RestCache& c = cacheFor(s);
    // The code speaks in plain-layout numbers; the table turns them into detailed ones, so logical
    // bone 4 is bone 20 there.
    auto bone = [detailed](std::uint32_t logical) { return detailed ? kDetailedTable[logical] : logical; };
    auto measured = [&](std::uint32_t logical) { return againstRest(s, c, bone(logical)); };

    anmCorrectiveAngles in;
    // Bones 4, 14 and 1 are read from their local matrices as they stand, the others against their
    // rest rotation.
    anmAnglesZYX(*s->localMatrix(bone(4)), &in.h4);
    anmAnglesZYX(measured(5), &in.h5);
    anmAnglesZXY(measured(8), &in.k8);
    anmAnglesZXY(measured(9), &in.k9);
    in.p14 = pitchOfMatrix(*s->localMatrix(bone(14)));
    in.p15 = pitchOfMatrix(measured(15));
    zqVec4 y1;
    anmAnglesYXZ(*s->localMatrix(bone(1)), &y1);

    if (!detailed) {
        // The shifts below use degrees, and their factor 0.01 scales the coefficients down. Each
        // starts from the rest position.
        const float w = in.h4.y * kDeg, v = in.h5.y * kDeg, d = y1.x * kDeg;
        auto rest = [&c](std::uint32_t b) {
            return zqVec4{c.restMatrix[b].m[3][0], c.restMatrix[b].m[3][1], c.restMatrix[b].m[3][2], 1.0f};
        };
        for (std::uint32_t b : {3u, 7u}) {
            zqVec4 p = rest(b);
            // For example, d = 50 with v and w at 0 moves z by -0.004.
            p.z += (-0.008f * d - 0.005f * v - 0.005f * w) * 0.01f;
            s->setLocalPosition(b, p);
        }
        {
            zqVec4 p = rest(1);
            // Starts from zero at 10 degrees, so there is no jump: at 60 degrees z grows by 0.0348
            // and y drops by 0.0135.
            if (d >= 10.0f) {
                p.z += (d - 10.0f) * 0.058f * 1.2f * 0.01f;
                p.y -= (d - 10.0f) * 0.027f * 0.01f;
            }
            s->setLocalPosition(1, p);
        }
        {
            zqVec4 p = rest(4);
            // The share of w counts only for a positive angle, while the share of d applies either
            // way. Bone 5 below mirrors the signs.
            p.x += in.h4.y > 0.0f ? (0.04f * w - 0.023f * d) * 0.01f : -0.023f * d * 0.01f;
            s->setLocalPosition(4, p);
        }
        {
            zqVec4 p = rest(5);
            p.x += in.h5.y > 0.0f ? (0.023f * d - 0.04f * v) * 0.01f : 0.023f * d * 0.01f;
            s->setLocalPosition(5, p);
        }
        {
            zqVec4 p = rest(8);
            const float x = in.h4.z * kDeg;
            const bool zp = in.h4.z >= 0.0f, yp = in.h4.y >= 0.0f;
            // Each angle's coefficients depend on its own sign alone: x uses 0.006 and 0.005 when
            // not negative, else 0.004 and 0.002; w uses 0.005 and 0.004, else 0.003 and 0.001.
            // The four cases therefore meet without a jump where an angle crosses zero. Keep that
            // when changing a number.
            if (zp && yp) {
                p.z += (0.005f * w + 0.006f * x) * 0.01f;
                p.x += (0.005f * x + 0.004f * w) * 0.01f;
            } else if (zp) {
                p.z += (0.006f * x + 0.003f * w) * 0.01f;
                p.x += (0.005f * x + 0.001f * w) * 0.01f;
            } else if (yp) {
                p.z += (0.004f * x + 0.005f * w) * 0.01f;
                p.x += (0.004f * w + 0.002f * x) * 0.01f;
            } else {
                p.z += (0.003f * w + 0.004f * x) * 0.01f;
                p.x += (0.001f * w + 0.002f * x) * 0.01f;
            }
            s->setLocalPosition(8, p);
        }
        {
            zqVec4 p = rest(9);
            const float x = in.h5.z * kDeg;
            const bool zp = in.h5.z >= 0.0f, yp = in.h5.y >= 0.0f;
            // The coefficients of bone 8 again, with the second shift subtracted from y instead of
            // added to x.
            if (zp && yp) {
                p.z += (0.005f * v + 0.006f * x) * 0.01f;
                p.y -= (0.005f * x + 0.004f * v) * 0.01f;
            } else if (zp) {
                p.z += (0.006f * x + 0.003f * v) * 0.01f;
                p.y -= (0.005f * x + 0.001f * v) * 0.01f;
            } else if (yp) {
                p.z += (0.005f * v + 0.004f * x) * 0.01f;
                p.y -= (0.004f * v + 0.002f * x) * 0.01f;
            } else {
                p.z += (0.003f * v + 0.004f * x) * 0.01f;
                p.y -= (0.001f * v + 0.002f * x) * 0.01f;
            }
            s->setLocalPosition(9, p);
        }
        {
            zqVec4 p = rest(12);
            const float deg = in.p14 * kDeg;
            // At -20 degrees z grows by 0.0028; positive angles pull it back with a weaker factor.
            p.z -= (in.p14 <= 0.0f ? deg * 0.014f : deg * 0.005f) * 0.01f;
            s->setLocalPosition(12, p);
        }
        const zqVec4 knees[2] = {in.k8, in.k9};
        for (std::uint32_t k = 0; k < 2; ++k) {
            zqVec4 p = rest(14 + k);
            const float a = knees[k].x, b = knees[k].y;
            // A positive a and a negative b both push z outwards: 30 and -10 degrees give (2.7 +
            // 0.4) * 0.01 = 0.031. With a negative and b positive no case applies and the bone
            // stays at rest.
            if (a >= 0.0f && b <= 0.0f)
                p.z += (0.09f * a * kDeg - 0.04f * b * kDeg) * 0.01f;
            else if (a < 0.0f && b <= 0.0f)
                p.z -= 0.04f * b * kDeg * 0.01f;
            else if (a >= 0.0f && b > 0.0f)
                p.z += 0.09f * a * kDeg * 0.01f;
            s->setLocalPosition(14 + k, p);
        }
    }
    float weights[4];
    anmDeformWeights(s, in, weights);
    if (model)
        for (std::uint32_t i = 0; i < 4; ++i)
            model->deformWeights[i] = weights[i];
}

// Turns the measured angles, plus a few read from the skeleton here, into four weights that go no
// lower than -1. The output is cleared first, so a skeleton that cannot be used gives zeros. Any
// count from 23 bones up is accepted.
void anmDeformWeights(anmSkeleton* s, const anmCorrectiveAngles& in, float out[4])
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    if (!s || !s->definition())
        return;
    const bool detailed = s->boneCount() >= kDetailedBones;
    if (!detailed && s->boneCount() < kPlainBones)
        return;
    const RestCache& c = cacheFor(s);
    auto bone = [detailed](std::uint32_t logical) { return detailed ? kDetailedTable[logical] : logical; };

    // 1. Knees and shoulders bent.
    float u = 0.0f;
    // Negative angles raise u and positive ones lower it: -0.1 adds 0.55, 0.05 takes away 0.41.
    for (float k : {in.k8.x, in.k9.x})
        u += k <= 0.0f ? k * -5.500395f : k * -8.212395f;
    for (std::uint32_t b : {16u, 17u}) {
        const float p = pitchOfMatrix(againstRest(s, c, bone(b)));
        u += p <= 0.0f ? p * -3.0939722f : p * -4.20169f;
    }
    // Only the lower end is limited; when u is negative the weight turns positive.
    out[0] = -(u < 1.0f ? u : 1.0f);

    // 2. Knees turned in.
    const float kx8 = clampf(in.k8.x, 0.0f, 0.05235988f), kx9 = clampf(in.k9.x, 0.0f, 0.05235988f);
    const float ky8 = clampf(in.k8.y, -0.08726646f, 0.0f), ky9 = clampf(in.k9.y, -0.08726646f, 0.0f);
    // A y angle of -5 degrees adds 0.5 per side and an x angle of 3 degrees adds 0.4, so all four
    // together reach 1.8 and are cut to 1.
    const float v = (ky8 + ky9) * 0.5f / -0.08726646f + (kx8 + kx9) * 0.4f / 0.05235988f;
    out[1] = -(v < 1.0f ? v : 1.0f);

    // 3. Elbows.
    const float p = (clampf(in.p14, -0.17453292f, 0.0f) + clampf(in.p15, -0.17453292f, 0.0f)) * 0.6f / -0.17453292f;
    // Each side adds up to 0.6 at -10 degrees, so one alone gives at most -0.6.
    out[2] = -(p < 1.0f ? p : 1.0f);

    // 4. Hips.
    float h = (clampf(in.h4.y, 0.0f, 0.7853982f) + clampf(in.h5.y, 0.0f, 0.7853982f)) * 0.7f / 0.7853982f;
    // Either direction of z adds to the weight: 0.4 at -15 degrees, 0.7 at 40. The y angles above
    // add 0.7 each at 45.
    for (float k : {in.h4.z, in.h5.z}) {
        k = clampf(k, -0.2617994f, 0.6981317f);
        h += k < 0.0f ? -k * 0.4f / 0.2617994f : k * 0.7f / 0.6981317f;
    }
    const float n = clampf(anmAngleX(againstRest(s, c, bone(6))), -0.20943952f, 0.0f);
    // n is never positive, so this adds as well, up to 0.8 at -12 degrees.
    h -= n * 0.8f / 0.20943952f;
    out[3] = -(h < 1.0f ? h : 1.0f);
}

// Drives bone 1 of the second skeleton from the pitch of the first one's bone 16 as seen from its
// bone 10. The first skeleton's world matrices must be current. Between -5 and 0 degrees the bone
// keeps its rest position and no turn.
void anmKneeHelper(anmSkeleton* first, anmSkeleton* second)
{
    if (!first || !second || first->boneCount() <= 16 || second->boneCount() <= 1 || !second->definition())
        return;
    zqMatrix inv, rel;
    zqMatrixInverse(&inv, first->worldMatrix(10));
    zqMatrixMultiply(&rel, first->worldMatrix(16), &inv);
    const float e = anmAnglePitch(rel);
    const float deg = e * kDeg;
    const anmBonePose* r = second->rest(1);
    zqVec4 p = r ? r->position : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
    float angle = 0.0f;
    // At -10 degrees the turn is 5 * 1.4 = 7 degrees, y grows by 0.007 and z drops by 0.015.
    if (e <= -0.08726646f) {
        angle = (e + 0.08726646f) * -1.4f;
        // Beyond -20 degrees the z shift is held at the -0.03 it has reached there.
        if (e < -0.34906584f) {
            p.y += deg * -0.08f * 0.01f;
            p.z -= 0.03f;
        } else {
            p.y += deg * -0.07f * 0.01f;
            p.z += deg * 0.15f * 0.01f;
        }
    } else if (e > 0.0f) {
        angle = e * -0.6f;
        p.y -= deg * 0.02f * 0.01f;
        p.z += deg * 0.01f * 0.01f;
    }
    second->setLocalRotation(1, axisAngle(1.0f, 0.0f, 0.0f, angle));
    second->setLocalPosition(1, p);
    second->updateBone(1);
}

// Scales a point about the root bone's position plus rootOffset turned into the root's
// orientation. A bone without a scale entry uses 1, which leaves the point in place; a bone number
// out of range returns before touching it. With an origin height of 1, a point at 1.6 and a scale
// of 1.1 end at 1.66.
void anmScaleBodyPoint(const anmBodyData& d, zqVec4* point, std::uint32_t logical)
{
    // Body point numbers are bone numbers in both layouts.
    const std::uint32_t b = logical;
    if (!point || !d.skeleton || b >= d.skeleton->boneCount())
        return;
    const float k = d.scales && b < d.scaleCount ? d.scales[b] : 1.0f;
    const anmBone* root = d.skeleton->bone(0);
    zqVec3 origin{0.0f, 0.0f, 0.0f};
    if (root && root->world) {
        origin = add(position(*root->world), turn({d.rootOffset.x, d.rootOffset.y, d.rootOffset.z}, *root->world));
    }
    point->x = origin.x + (point->x - origin.x) * k;
    point->y = origin.y + (point->y - origin.y) * k;
    point->z = origin.z + (point->z - origin.z) * k;
}

void anmOffsetBodyPoint(const zqMatrix& nodeWorld, const anmBodyData& d, zqVec4* point)
{
    if (!point)
        return;
    // The offset is turned by the data's own rotation first, then by the node's. The node's
    // position is not added, so the point must already be in world space.
    const zqQuaternion q = anmQuatMultiply(d.rotation, quatOf(nodeWorld));
    const zqVec3 o = turnByQuat({d.offset.x, d.offset.y, d.offset.z}, q);
    point->x += o.x;
    point->y += o.y;
    point->z += o.z;
}
