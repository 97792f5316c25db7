/*
 * Bends two-bone chains analytically towards requested targets, and lays out the linked points of
 * an accessory rig. For an effector, solve reads the skeleton's world matrices, works out a new
 * bend and a turn of the whole chain in world space, and writes local rotations back from the
 * upper joint down, so the world matrices must be current before the call. step and solveWith both
 * go through solve and differ in what they do to the stored entry. The rig part only places and
 * links its points; it moves nothing.
 */
#include "prg/draw/anm/anmReach.h"

#include <cmath>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPoseMath.h"
#include "prg/draw/anm/anmSkeleton.h"

using namespace anmpose;

namespace {

// Bone numbers of one chain. root gives the frame for the straight-chain bend axis and for the
// head's limit; base is the bone a relative target is measured from. The head has end equal to
// lower, because its tip is an offset from that bone rather than a bone of its own.
struct Effector {
    std::uint32_t root, upper, lower, end, base;
    float bend;  // which way a straight chain bends
};

// Left hand, right hand, left foot, right foot, head. Knees bend the foot
// backwards, elbows the hand forwards.
constexpr Effector kChains[5] = {
    {11, 14, 17, 19, 19, -1.0f}, {12, 15, 18, 20, 20, -1.0f}, {0, 1, 4, 7, 7, 1.0f},
    {0, 2, 5, 8, 8, 1.0f},       {10, 13, 16, 16, 16, 1.0f},
};

zqQuaternion worldRotation(anmSkeleton* s, std::uint32_t b) { return quatOf(*s->worldMatrix(b)); }

zqQuaternion parentWorldRotation(anmSkeleton* s, std::uint32_t b)
{
    const std::uint16_t p = s->definition()->parents[b];
    return p < s->boneCount() ? worldRotation(s, p) : quatOf(s->rootMatrix());
}

}  // namespace

anmReachSet::anmReachSet(anmSkeleton* subset, anmModel* model)
{
    bind(model, subset ? subset : (model ? model->bodySkeleton() : nullptr));
}

void anmReachSet::bind(anmModel* model, anmSkeleton* skeleton)
{
    model_ = model;
    // The chains name bones up to 20, so a skeleton without a definition or with 20 bones or fewer
    // is refused, and solve then does nothing.
    skeleton_ = skeleton && skeleton->definition() && skeleton->boneCount() > 20 ? skeleton : nullptr;
}

void anmReachSet::zeroWeights()
{
    for (anmReachEntry& e : entries_)
        e.weight = 0.0f;
}

void anmReachSet::solve(std::uint32_t n)
{
    if (n >= kEffectors || !skeleton_)
        return;
    const anmReachEntry& req = entries_[n];
    // The negated comparison also turns away a NaN weight.
    if (!(req.weight >= 0.001f))
        return;
    const float w = req.weight > 1.0f ? 1.0f : req.weight;
    const Effector& f = kChains[n];
    const bool head = n == kHeadEffector;
    anmSkeleton& s = *skeleton_;

    if (!std::isfinite(req.target.x) || !std::isfinite(req.target.y) || !std::isfinite(req.target.z))
        return;
    zqVec3 target = toSkeleton(req.target.x, req.target.y, req.target.z);
    if (req.relative)
        target = add(target, position(*s.worldMatrix(f.base)));
    const zqMatrix& rootWorld = *s.worldMatrix(f.root);
    const zqVec3 rootPos = position(rootWorld);
    if (head) {
        // The head never reaches below its neck.
        zqVec3 r = turnBack(sub(target, rootPos), rootWorld);
        // The limit is taken in the root bone's own frame, so it leans with the body: a height of
        // 0.1 there becomes 0.32 while x and z stay.
        if (r.y < 0.32f)
            r.y = 0.32f;
        target = add(rootPos, turn(r, rootWorld));
    }

    const zqMatrix& upperWorld = *s.worldMatrix(f.upper);
    const zqMatrix& lowerWorld = *s.worldMatrix(f.lower);
    const zqVec3 p0 = position(upperWorld), p1 = position(lowerWorld);
    const zqVec3 headEnd{headOffset.x, headOffset.y, headOffset.z};
    // With end equal to lower, the head's second bone would have no length, so headOffset supplies
    // its tip.
    const zqVec3 p2 = head ? add(p1, turn(headEnd, lowerWorld)) : position(*s.worldMatrix(f.end));
    const zqVec3 u = sub(p1, p0), l = sub(p2, p1);
    const float a = anmVec3Length(u), b = anmVec3Length(l);
    if (a < 1e-6f || b < 1e-6f)
        return;
    const zqQuaternion upperRot = worldRotation(&s, f.upper), lowerRot = worldRotation(&s, f.lower);
    // Read before anything is written: the updateBone calls below change the world matrices, and
    // the end bone's orientation from the motion is needed afterwards.
    const zqQuaternion endRot = worldRotation(&s, f.end);

    // The present bend and the plane it bends in.
    const float bend0 = std::acos(clampf(dot(u, l) / (a * b), -1.0f, 1.0f));
    zqVec3 normal = anmVec3Cross(u, l);
    if (anmVec3LengthSq(normal) < 1e-10f) {
        // A straight chain bends about the side axis of the chain's root.
        normal = scale(anmVec3Cross(row(rootWorld, 2), u), f.bend);
        if (anmVec3LengthSq(normal) < 1e-10f)
            normal = scale(row(upperWorld, 0), f.bend);
    }
    anmVec3Normalize(&normal);

    // The distance to reach, softened near full stretch so that a straight
    // limb does not snap.
    const zqVec3 toTarget = sub(target, p0);
    float d = anmVec3Length(toTarget);
    const float full = a + b - 0.01f;
    if (d > full) {
        // soft runs from 0 at a bend of 1 degree or less to 1 at 3 degrees. With a + b = 0.6 and d
        // = 0.6, a straight limb gets over = 1 and stays at 0.6, while a bent one gets over = 0.5
        // and d = 0.595. However far the target is, d never passes a + b by more than rounding.
        const float soft = clampf(bend0 / 0.034906585f - 0.5f, 0.0f, 1.0f);
        const float over = (d - full) / ((soft + 1.0f) * 0.01f);
        d = full + 0.01f * (over < 1.0f ? over : 1.0f);
    }
    // A distance of 0 always falls into the folded case below, and the aim is skipped because no
    // usable direction is left.
    if (d < 0.01f)
        d = 0.0f;
    // The angle between the two bones' directions: 0 is straight, pi folded back. For a = b = d =
    // 0.3 the law of cosines gives an inner angle of 60 degrees and so a bend of 120.
    float bend;
    if (d >= a + b)
        bend = 0.0f;
    else if (d <= std::fabs(a - b))
        bend = 3.14159265f;  // folded back completely
    else
        bend = 3.14159265f - std::acos(clampf((a * a + b * b - d * d) / (2.0f * a * b), -1.0f, 1.0f));
    const zqQuaternion bendTurn = axisAngle(normal.x, normal.y, normal.z, bend - bend0);

    // Then the whole chain turns about the upper joint onto the target.
    zqQuaternion aim{0.0f, 0.0f, 0.0f, 1.0f};
    if (d >= 0.01f) {
        // Where the end lies from the upper joint once the lower bone has bent. The bend has
        // already set the distance, so only the direction is left to correct.
        zqVec3 e = sub(add(p1, turnByQuat(l, bendTurn)), p0);
        zqVec3 t = toTarget;
        if (anmVec3LengthSq(e) > 1e-12f && anmVec3LengthSq(t) > 1e-12f) {
            anmVec3Normalize(&e);
            anmVec3Normalize(&t);
            aim = between(e, t, 0.0001f);
        }
    }
    const zqQuaternion upperNew = anmQuatMultiply(upperRot, aim);
    const zqQuaternion lowerNew = anmQuatMultiply(anmQuatMultiply(lowerRot, bendTurn), aim);
    const zqQuaternion upperLocal = anmQuatMultiply(upperNew, inverse(parentWorldRotation(&s, f.upper)));
    // In these products the left factor acts first, so a local rotation is the world one followed
    // by the parent's inverse. The parent here is the upper bone's new rotation, which the
    // skeleton does not hold yet.
    const zqQuaternion lowerLocal = anmQuatMultiply(lowerNew, inverse(upperNew));

    // Mixes in local space and refreshes the bone at once, so that the next bone down builds on
    // the new matrices.
    auto apply = [&s, w](std::uint32_t bone, const zqQuaternion& solved) {
        const zqQuaternion now = quatOf(*s.localMatrix(bone));
        s.setLocalRotation(bone, w >= 0.999f ? solved : slerp(now, solved, w));
        s.updateBone(bone);
    };
    apply(f.upper, upperLocal);
    if (f.lower != f.upper)
        apply(f.lower, lowerLocal);

    // The hand or foot keeps the world orientation the motion gave it.
    const float bw = req.blendWeight;
    if (!head && bw > 0.001f) {
        // Uses the lower bone's world rotation as it is after the weighted apply, so the
        // orientation is kept at partial weights too.
        const zqQuaternion keep = anmQuatMultiply(endRot, inverse(worldRotation(&s, f.lower)));
        const zqQuaternion now = quatOf(*s.localMatrix(f.end));
        s.setLocalRotation(f.end, bw > 0.999f ? keep : slerp(now, keep, bw));
    }
    s.updateBone(f.end);
}

void anmReachSet::step(float dt)
{
    const float fade = 6.0f * std::fabs(dt);
    for (std::uint32_t n = kEffectors; n-- > 0;) {
        solve(n);
        // Faded after the solve, so this step still uses the old value. At dt = 1/60 it loses 0.1
        // and reaches 0 after ten steps; weight itself is left alone.
        float& b = entries_[n].blendWeight;
        b = b - fade > 0.0f ? b - fade : 0.0f;
    }
}

void anmReachSet::solveWith(const zqVec3& target, std::uint32_t n, float weight, float blendWeight)
{
    if (n >= kEffectors)
        return;
    const anmReachEntry saved = entries_[n];
    // solve converts targets from game units, so the skeleton-space target is converted the other
    // way first.
    const zqVec3 g = toGame(target);
    entries_[n].target = {g.x, g.y, g.z, 1.0f};
    entries_[n].relative = 0;
    entries_[n].weight = weight;
    entries_[n].blendWeight = blendWeight;
    solve(n);
    entries_[n] = saved;
}

// ---------------------------------------------------------- accessory rig

anmAccessoryRig::anmAccessoryRig(anmSkeleton* acc, anmSkeleton* b) { bind(acc, b); }

void anmAccessoryRig::link(std::uint32_t a, std::uint32_t b)
{
    Point& p = points[a];
    for (std::uint32_t k = 0; k < 2; ++k) {
        // Takes the first free of the two link slots; a third link would be dropped silently. The
        // pointers lead into this rig's own points array, so they hold only while the rig stays
        // where it is.
        if (p.links[k] == nullptr) {
            p.links[k] = &points[b];
            const zqVec3 d = sub({points[b].position.x, points[b].position.y, points[b].position.z},
                                 {p.position.x, p.position.y, p.position.z});
            p.restLengths[k] = anmVec3Length(d);
            return;
        }
    }
}

void anmAccessoryRig::bind(anmSkeleton* acc, anmSkeleton* b)
{
    accessory = acc;
    body = b;
    // Clears the old links, since link fills empty slots only.
    for (Point& p : points)
        p = Point{};
    // Two ladders of four points down the accessory's bones.
    const std::uint32_t ladders[2][4] = {{3, 7, 11, 11}, {5, 9, 13, 13}};
    for (std::uint32_t side = 0; side < 2; ++side) {
        zqVec4 at{0.0f, 0.0f, 0.0f, 1.0f};
        // Adds up rest offsets without turning them by the rest rotations. The last bone is listed
        // twice, so the fourth point lies one more offset beyond the third. Without an accessory
        // the points all sit at the origin.
        for (std::uint32_t k = 0; k < 4; ++k) {
            const anmBonePose* r = acc ? acc->rest(ladders[side][k]) : nullptr;
            if (r) {
                at.x += r->position.x;
                at.y += r->position.y;
                at.z += r->position.z;
            }
            points[side * 4 + k].position = at;
        }
    }
    const std::uint32_t links[12][2] = {{1, 0}, {1, 5}, {2, 1}, {2, 6}, {3, 2}, {3, 7},
                                        {5, 4}, {5, 1}, {6, 5}, {6, 2}, {7, 6}, {7, 3}};
    // Runs after the points are placed, because link measures rest lengths from their positions.
    // Points 0 and 4 get no links of their own; the others link first up their ladder, then
    // across.
    for (const auto& l : links)
        link(l[0], l[1]);
}
