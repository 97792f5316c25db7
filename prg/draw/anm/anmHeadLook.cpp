/*
 * Turns the neck and head bones towards a target and shifts the eye bones, working on a skeleton
 * that the motion has already posed. update() makes a yaw and pitch in bone 3's frame,
 * chooseHeadTarget() limits them against the chest, and pose() blends the result into the three
 * bones. updateEyes() measures from the head's world matrix, so it belongs after update().
 * Targets, limits, ramps and speeds are requests for one update: they are dropped or set back once
 * used, so a caller writes them again each time.
 */
#include "prg/draw/anm/anmHeadLook.h"

#include <cmath>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPoseMath.h"
#include "prg/draw/anm/anmSkeleton.h"

using namespace anmpose;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHeadBehind = 2.7925267f;  // 160 degrees
constexpr float kEyeBehind = 2.9670596f;   // 170 degrees
constexpr float kLimitRate = 6.5449848f;   // radians a second
constexpr float kStoredYawLimit = 1.6755161f;

std::uint16_t sideClass(float yaw, float behind)
{
    if (yaw > behind)
        return 3;
    if (yaw < -behind)
        return 4;
    return yaw > 0.0f ? 1 : 2;
}

bool behindBoth(std::uint16_t a, std::uint16_t b) { return a >= 3 && b >= 3; }

// A direction just behind the shoulders, where the look would flip over.
bool overTheBack(const zqVec3& d) { return std::fabs(d.x) < 0.15f && d.z > -0.5f && d.z < 0.01f; }

// Stops at the target instead of passing it: from 0.70 to 0.50 in steps of 0.11 gives 0.59, then
// 0.50.
float moveTowards(float value, float target, float step)
{
    if (value < target)
        return value + step < target ? value + step : target;
    return value - step > target ? value - step : target;
}

zqQuaternion restRotation(const anmSkeleton* s, std::uint32_t b)
{
    const anmBonePose* r = s->rest(b);
    return r ? r->rotation : zqQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
}

zqQuaternion localRotation(anmSkeleton* s, std::uint32_t b)
{
    const zqMatrix* m = s->localMatrix(b);
    return m ? quatOf(*m) : zqQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
}

// The head bone's point scaled about where the body stands (x and z about
// the root's, y about 0) by the model's scale for that bone.
zqVec3 scaledBonePosition(const anmModel* model, anmSkeleton* s, std::uint32_t bone)
{
    const zqVec3 p = position(*s->worldMatrix(bone));
    const float k = model ? model->boneScale(bone) : 1.0f;
    const zqVec3 root = position(s->rootMatrix());
    return {root.x + (p.x - root.x) * k, p.y * k, root.z + (p.z - root.z) * k};
}

}  // namespace

anmHeadLook::anmHeadLook() { reset(); }

anmHeadLook::anmHeadLook(anmModel* model)
{
    reset();
    bind(model);
}

// A skeleton is kept only with more than 16 bones, so the code below can use bones up to kHead.
// The channels are left alone; reset() is a separate step.
void anmHeadLook::bind(anmModel* model)
{
    model_ = model;
    skeleton_ = model ? model->bodySkeleton() : nullptr;
    face_ = model ? model->partSkeleton(anmModel::kPartFace) : nullptr;
    if (skeleton_ && skeleton_->boneCount() <= kHead)
        skeleton_ = nullptr;
    restProduct_ = {0.0f, 0.0f, 0.0f, 1.0f};
    if (skeleton_)
        restProduct_ = anmQuatMultiply(
            anmQuatMultiply(restRotation(skeleton_, kHead), restRotation(skeleton_, kNeck)),
            restRotation(skeleton_, kNeckBase));
}

// Leaves the flags, targets, ramps and eyeRates[0] as they are, so a target set before a restart
// still counts in the update that performs it.
void anmHeadLook::reset()
{
    headMode = headPreviousMode = 2;
    headWeight = eyeWeight = 255;
    headSide = eyeSide = 1;
    headAmount = eyeAmount = 0.0f;
    headYaw = headPitch = headTargetYaw = headTargetPitch = 0.0f;
    eyeYaw = eyePitch = eyeTargetYaw = eyeTargetPitch = 0.0f;
    eyeDistance = 2.0f;
    eyeLimits[0] = kEyeYawLimit;
    eyeLimits[1] = kEyePitchLimit;
    headYawLimit = headLimits[0] = kHeadYawLimit;
    headPitchMin = headLimits[1] = kHeadPitchMin;
    headPitchMax = headLimits[2] = kHeadPitchMax;
    eyePoseWeight = 0.0f;
    eyeRates[1] = 0.0f;
    eyeSmoothing = kEyeSmoothing;
    headSpeed = kHeadSpeed;
    eyeSpeed = kEyeSpeed;
}

void anmHeadLook::clear()
{
    headTarget = eyeTarget = eyeTargetUsed = {0.0f, 0.0f, 0.0f};
    for (zqQuaternion& q : stored)
        q = {0.0f, 0.0f, 0.0f, 1.0f};
    // reset() comes first because it sets weights, sides and modes to non-zero values. The zeros
    // below last until the next update that sees kRestart and runs reset() again.
    reset();
    headWeight = eyeWeight = 0;
    headSide = eyeSide = 0;
    headMode = headPreviousMode = 0;
    // Assigned, not or-ed: requests and stored rotations still pending are dropped.
    flags = kRestart;
}

void anmHeadLook::setHeadTarget(const float* p)
{
    headTarget = {p[0], p[1], p[2]};
    flags |= kHeadTarget;
}

void anmHeadLook::setEyeTarget(const float* p)
{
    eyeTarget = {p[0], p[1], p[2]};
    flags |= kEyeTarget;
}

void anmHeadLook::setEyeOffsets(float leftX, float leftY, float rightX, float rightY)
{
    eyeOffsets[0] = leftX;
    eyeOffsets[1] = leftY;
    eyeOffsets[2] = rightX;
    eyeOffsets[3] = rightY;
    flags |= kEyeOffsets;
}

// While this is false the updates return before clearing flag bits, so a request waits until the
// model is visible again.
bool anmHeadLook::shown() const { return model_ && skeleton_ && model_->visible; }

zqMatrix anmHeadLook::bone3ToChest() const
{
    // Rotation only: bone 3's world rotation times the chest's inverse.
    const zqMatrix a = matrixOf(quatOf(*skeleton_->worldMatrix(3)));
    const zqMatrix c = matrixOf(inverse(quatOf(*skeleton_->worldMatrix(kChest))));
    zqMatrix out;
    zqMatrixMultiply(&out, &a, &c);
    return out;
}

// The look starts 0.35 along the chest's own y axis, so its origin moves with a leaning chest. The
// result need not have unit length; only its angles are used.
zqVec3 anmHeadLook::headDirection() const
{
    const zqMatrix& chest = *skeleton_->worldMatrix(kChest);
    const zqVec3 origin = add(scaledBonePosition(model_, skeleton_, kChest), turn({0.0f, 0.35f, 0.0f}, chest));
    const zqVec3 target = toSkeleton(headTarget.x, headTarget.y, headTarget.z);
    return turnBack(sub(target, origin), *skeleton_->worldMatrix(3));
}

// Stores the yaw and pitch the head may turn to, in bone 3's frame like the input. The limits hold
// relative to the chest, so the angles are clamped in the chest's frame and converted back only if
// something changed; an allowed target keeps its exact angles.
void anmHeadLook::chooseHeadTarget(const zqVec3& direction)
{
    float yaw = yawOf(direction), pitch = pitchOf(direction);
    std::uint16_t side = sideClass(yaw, kHeadBehind);
    bool changed = false;
    // Behind the back twice running: keep the side the head already turned
    // to instead of swinging across.
    if (behindBoth(headSide, side)) {
        yaw = headTargetYaw;
        pitch = headTargetPitch;
        side = headSide;
        changed = true;
    }
    const zqMatrix toChest = bone3ToChest();
    zqVec3 inChest = turn(directionOf(yaw, pitch), toChest);
    if (overTheBack(inChest)) {
        yaw = headTargetYaw;
        pitch = headTargetPitch;
        side = headSide;
        changed = true;
        inChest = turn(directionOf(yaw, pitch), toChest);
    }
    float cy = yawOf(inChest), cp = pitchOf(inChest);
    // Near the back the chest yaw can have the opposite sign to yaw. A full turn keeps the clamp
    // on the same side: yaw 2.0 with cy -3.0 becomes 3.28 and clamps to +0.70, not -0.70.
    if (cy < -2.5132742f && yaw > 1.5707964f)
        cy += kTwoPi;
    else if (cy > 2.5132742f && yaw < -1.5707964f)
        cy -= kTwoPi;
    const float ly = clampf(cy, -headYawLimit, headYawLimit);
    const float lp = clampf(cp, headPitchMin, headPitchMax);
    if (ly != cy || lp != cp)
        changed = true;
    if (changed) {
        const zqVec3 back = turnBack(directionOf(ly, lp), toChest);
        yaw = yawOf(back);
        pitch = pitchOf(back);
    }
    headTargetYaw = yaw;
    headTargetPitch = pitch;
    headSideNew_ = side;
}

void anmHeadLook::update(float dt)
{
    if (!shown())
        return;
    const float a = std::fabs(dt);
    // Stored rotations win over targets and pauses: this update applies them and returns without
    // moving the channels.
    if (flags & kStoredPending) {
        flags &= ~kStoredPending;
        const zqQuaternion h = anmQuatMultiply(anmQuatMultiply(stored[2], stored[1]), stored[0]);
        // The three rotations combined show where the head would face. Past 96 degrees to either
        // side they are dropped and the bones keep the motion's pose.
        const float yaw = yawOf(turnByQuat({0.0f, 0.0f, 1.0f}, h));
        if (yaw >= -kStoredYawLimit && yaw <= kStoredYawLimit) {
            const std::uint32_t bones[3] = {kNeckBase, kNeck, kHead};
            for (std::uint32_t i = 0; i < 3; ++i) {
                skeleton_->setLocalRotation(bones[i], stored[i]);
                skeleton_->updateBone(bones[i]);
            }
        }
        return;
    }
    if (a == 0.0f) {
        // Paused: the look stays as it was.
        headMode = headPreviousMode;
        headSideNew_ = headSide;
        pose(float(headWeight) / 255.0f * headAmount);
        return;
    }
    if (flags & kRestart) {
        reset();
        flags &= ~kRestart;
    }
    zqVec3 direction;
    const bool given = (flags & kHeadTarget) != 0;
    flags &= ~kHeadTarget;
    // A target with a NaN or infinite coordinate counts as none, which keeps it out of the
    // smoothed angles.
    if (given && std::isfinite(headTarget.x) && std::isfinite(headTarget.y) && std::isfinite(headTarget.z)) {
        direction = headDirection();
        headAmount += a / headRamp;
    } else {
        // Without a target the head keeps facing its current way while the weight fades. With the
        // 0.16 s ramp and steps of 1/60 s the amount falls by 0.104 each time, so a full look is
        // gone after 10 updates.
        direction = directionOf(headYaw, headPitch);
        headAmount -= a / headRamp;
    }
    headAmount = clampf(headAmount, 0.0f, 1.0f);
    headRamp = kRamp;

    // Requested limits are approached, not taken at once: at 1/60 s the step is 0.109 rad, so a
    // tighter limit does not make the head jump.
    const float step = kLimitRate * a;
    headYawLimit = moveTowards(headYawLimit, headLimits[0], step);
    headPitchMin = moveTowards(headPitchMin, headLimits[1], step);
    headPitchMax = moveTowards(headPitchMax, headLimits[2], step);

    chooseHeadTarget(direction);

    // Each update covers the fraction k of the gap, capped by the speed: a gap of 1.0 at k 0.2
    // asks for 0.2, but at 1/60 s the cap is 9.82 / 60 = 0.164.
    const float s = a * headSpeed;
    const float k = eyeRates[0];
    headYaw += clampf((headTargetYaw - headYaw) * k, -s, s);
    headPitch += clampf((headTargetPitch - headPitch) * k, -s, s);
    eyeRates[0] = kHeadSmoothing;
    headSpeed = kHeadSpeed;

    pose(float(headWeight) / 255.0f * headAmount);
}

// Everything up to the weight test runs even at zero weight, so requests expire and the side is
// tracked while the look is faded out.
void anmHeadLook::pose(float w)
{
    headLimits[0] = kHeadYawLimit;
    headLimits[1] = kHeadPitchMin;
    headLimits[2] = kHeadPitchMax;
    const std::uint16_t mode = headMode;
    headPreviousMode = headMode;
    headMode = 2;
    // A change straight from 3 to 4 or back is not stored; the side switches only by way of 1 or
    // 2.
    if (headSideNew_ < 3 || headSide < 3)
        headSide = headSideNew_;
    // Without weight the look leaves the bones as the motion posed them, and
    // the turn worked out below would go nowhere.
    if (!(w > 0.001f))
        return;

    zqQuaternion base;
    if (mode == 1) {
        base = anmQuatMultiply(restRotation(skeleton_, kHead), restRotation(skeleton_, kNeckBase));
    } else if (mode == 2) {
        const zqMatrix& chest = *skeleton_->worldMatrix(kChest);
        // The y components of the chest's three axes, which is the skeleton's up direction as the
        // chest sees it. An upright chest gives (0, 1, 0), so with the default limits both angles
        // are 0 and the base is restProduct_.
        const zqVec3 u{chest.m[0][1], chest.m[1][1], chest.m[2][1]};
        const float p = clampf(std::atan2(u.z, std::sqrt(u.x * u.x + u.y * u.y)), headPitchMin, headPitchMax);
        const float t = clampf(std::atan2(u.x, u.y), -0.5235988f, 0.5235988f);
        base = anmQuatMultiply(anmQuatMultiply(axisAngle(1.0f, 0.0f, 0.0f, p), axisAngle(0.0f, 0.0f, 1.0f, -t)),
                               restProduct_);
    } else {
        base = anmQuatMultiply(localRotation(skeleton_, kHead), localRotation(skeleton_, kNeckBase));
    }
    // The look direction seen from the base rotation.
    const zqVec3 d = turnByQuat(turn(directionOf(headYaw, headPitch), bone3ToChest()), inverse(base));
    zqQuaternion h = base;
    // The shortest turn that brings the z axis onto d. Within about 0.6 degrees of it, or with d
    // straight behind, the axis is too short to normalise well and the base rotation stays.
    const zqVec3 axis = anmVec3Cross({0.0f, 0.0f, 1.0f}, d);
    if (anmVec3LengthSq(axis) > 0.0001f) {
        zqVec3 n = axis;
        anmVec3Normalize(&n);
        h = anmQuatMultiply(axisAngle(n.x, n.y, n.z, std::acos(clampf(d.z, -1.0f, 1.0f))), base);
    }

    // Spread over the three bones: a third of the yaw and pitch for the neck
    // base and the neck each, the rest for the head.
    const zqMatrix hm = matrixOf(h);
    const zqVec3 z = row(hm, 2);
    const float yaw = yawOf(z), pitch = pitchOf(z);
    zqMatrix rx, ry, t, tt, tti, head;
    zqMatrixRotationX(&rx, 0.3333f * pitch);
    zqMatrixRotationY(&ry, -0.3333f * yaw);
    zqMatrixMultiply(&t, &rx, &ry);
    zqMatrixMultiply(&tt, &t, &t);
    // The transpose of a rotation is its inverse. The head gets what is left of h after both neck
    // turns, so head times t times t is h again, roll included. A yaw of 0.6 puts about 0.2 on
    // each neck bone.
    zqMatrixTranspose(&tti, &tt);
    zqMatrixMultiply(&head, &hm, &tti);
    const zqQuaternion tq = quatOf(t);
    const zqQuaternion target[3] = {tq, tq, quatOf(head)};

    const std::uint32_t bones[3] = {kNeckBase, kNeck, kHead};
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Blends from the rotation the bone has now, so the motion has to pose the skeleton before
        // each call; otherwise a partial weight would add up from update to update.
        const zqQuaternion q = w >= 0.999f ? target[i] : slerp(localRotation(skeleton_, bones[i]), target[i], w);
        skeleton_->setLocalRotation(bones[i], q);
        skeleton_->updateBone(bones[i]);
    }
}

// The eyes move by local position, not rotation: x and y run from -1 to 1, and 30 degrees of look
// is a full 1.
void anmHeadLook::updateEyes(float dt, anmSkeleton* eyes, std::uint32_t left, std::uint32_t right)
{
    eyeTargetUsed = eyeTarget;
    if (!shown() || !eyes || !eyes->localMatrix(left) || !eyes->localMatrix(right))
        return;
    // Direct offsets bypass the channel: the amount, the angles and a pending eye target stay as
    // they are for the next call.
    if (flags & kEyeOffsets) {
        eyes->setLocalPosition(left, {eyeOffsets[0], eyeOffsets[1], 0.0f, 1.0f});
        eyes->setLocalPosition(right, {eyeOffsets[2], eyeOffsets[3], 0.0f, 1.0f});
        flags &= ~kEyeOffsets;
        return;
    }
    const float a = std::fabs(dt);
    if (a == 0.0f)
        return;
    eyePoseWeight = moveTowards(eyePoseWeight, eyeRates[1], a / 0.2f);
    eyeRates[1] = 0.0f;

    zqVec3 direction{0.0f, 0.0f, 1.0f};
    float distance = 2.0f;
    const bool given = (flags & kEyeTarget) != 0 && std::isfinite(eyeTarget.x) && std::isfinite(eyeTarget.y) &&
                       std::isfinite(eyeTarget.z);
    flags &= ~kEyeTarget;
    if (given) {
        const zqVec3 target = toSkeleton(eyeTarget.x, eyeTarget.y, eyeTarget.z);
        direction = turnBack(sub(target, eyePoint()), *skeleton_->worldMatrix(kHead));
        distance = anmVec3Length(direction);
    }
    // A ramp near zero switches at once, which also avoids dividing by it.
    if (eyeRamp <= 0.001f)
        eyeAmount = given ? 1.0f : 0.0f;
    else
        eyeAmount += given ? a / eyeRamp : -a / eyeRamp;
    eyeAmount = clampf(eyeAmount, 0.0f, 1.0f);
    eyeRamp = kRamp;

    float yaw = -yawOf(direction), pitch = pitchOf(direction);
    std::uint16_t side = sideClass(yaw, kEyeBehind);
    // Behind the head the last target is kept, so the eyes do not swing from one corner to the
    // other.
    if (behindBoth(eyeSide, side) || overTheBack(direction)) {
        yaw = eyeTargetYaw;
        pitch = eyeTargetPitch;
        side = eyeSide;
    }
    yaw = clampf(yaw, -eyeLimits[0], eyeLimits[0]);
    pitch = clampf(pitch, -eyeLimits[1], eyeLimits[1]);
    eyeLimits[0] = kEyeYawLimit;
    eyeLimits[1] = kEyePitchLimit;
    eyeTargetYaw = yaw;
    eyeTargetPitch = pitch;
    // Bounds how far the eyes cross: at 0.1 the 0.03 offset gives atan(0.3), about 17 degrees.
    if (distance < 0.1f)
        distance = 0.1f;

    const float s = a * eyeSpeed;
    eyeYaw += clampf((eyeTargetYaw - eyeYaw) * eyeSmoothing, -s, s);
    eyePitch += clampf((eyeTargetPitch - eyePitch) * eyeSmoothing, -s, s);
    eyeSmoothing = kEyeSmoothing;
    eyeSpeed = kEyeSpeed;

    // Both eyes converge on the point: each sits 3 cm to its side.
    const float w = float(eyeWeight) / 255.0f * eyeAmount;
    const float y = clampf(-eyePitch / 0.5235988f, -1.0f, 1.0f);
    const std::uint32_t bones[2] = {left, right};
    const float offset[2] = {-0.03f, 0.03f};
    for (int e = 0; e < 2; ++e) {
        // For a look straight ahead at distance 2 this gives about -0.03 and 0.03; at distance 0.1
        // it grows to -0.56 and 0.56.
        const float x = clampf(
            std::atan2(distance * std::sin(eyeYaw) + offset[e], distance * std::cos(eyeYaw)) / 0.5235988f, -1.0f,
            1.0f);
        const zqMatrix& m = *eyes->localMatrix(bones[e]);
        const zqVec4 now{m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]};
        eyes->setLocalPosition(bones[e], anmVec4Lerp(now, {x, y, 0.0f, 1.0f}, w));
    }
    eyeDistance = distance;
    if (side < 3 || eyeSide < 3)
        eyeSide = side;
}

// Built from headPitch and the chest's local rotation, not from the posed head bone. Zero is not
// the neutral value: with headPitch 0 and an unturned chest the vector points straight down and
// the answer is pi / 2.
float anmHeadLook::headPitchAngle() const
{
    if (!skeleton_)
        return 0.0f;
    const zqQuaternion q = anmQuatMultiply(axisAngle(0.0f, 0.0f, 1.0f, -headPitch),
                                           quatOf(*skeleton_->localMatrix(kChest)));
    const zqVec3 d = turnByQuat({0.0f, -1.0f, 0.0f}, q);
    return std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
}

float anmHeadLook::headYawAngle() const
{
    if (!skeleton_)
        return 0.0f;
    const zqQuaternion q = anmQuatMultiply(axisAngle(1.0f, 0.0f, 0.0f, -headYaw),
                                           quatOf(*skeleton_->localMatrix(kChest)));
    const zqVec3 d = turnByQuat({0.0f, -1.0f, 0.0f}, q);
    return std::atan2(-d.z, d.x);
}

zqVec3 anmHeadLook::eyePoint() const
{
    if (!skeleton_)
        return {0.0f, 0.0f, 0.0f};
    return add(scaledBonePosition(model_, skeleton_, kHead), turn({0.0f, 0.057f, 0.095f}, *skeleton_->worldMatrix(kHead)));
}

// The slots run neck base, neck, head, the order in which update() applies stored[]. Unbound gives
// identity rotations.
void anmHeadLook::packRotations(anmPackedRotation out[3]) const
{
    const std::uint32_t bones[3] = {kNeckBase, kNeck, kHead};
    for (std::uint32_t i = 0; i < 3; ++i)
        out[i] = anmPackRotation(skeleton_ ? localRotation(skeleton_, bones[i]) : zqQuaternion{0, 0, 0, 1});
}

// Only stores the rotations; the bones can change in the next update of a visible model.
void anmHeadLook::unpackRotations(const anmPackedRotation in[3])
{
    for (std::uint32_t i = 0; i < 3; ++i)
        stored[i] = anmUnpackRotation(in[i]);
    flags |= kStoredPending;
}
