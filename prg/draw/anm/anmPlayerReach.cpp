// The animation player's contact overrides, foot ground correction and the
// bone queries of the match code (where a bone is now, where it will be at a
// time of a motion with a given reach).
#include <utility>
#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPoseMath.h"
#include "prg/draw/anm/anmSkeleton.h"

using namespace anmpose;

namespace {

constexpr float kGround = -0.025f;  // how far a toe may sink
constexpr float kToeLength = 0.1f;
// 80 degrees. The bend reaches this once the tip has to rise about 0.0985 of the toe's 0.1 length.
constexpr float kMaxToeBend = 1.3962634f;
constexpr float kContactReach = 0.15f;
constexpr float kContactFade = 0.1f;

// A point scaled about where the body stands: x and z about the root's, y
// about the ground.
zqVec3 scaleAbout(const zqVec3& p, const zqVec3& root, float k)
{
    // The height is scaled from zero and not from root.y, so a body whose root is raised keeps its
    // feet on the ground.
    return {root.x + (p.x - root.x) * k, p.y * k, root.z + (p.z - root.z) * k};
}

zqVec3 restPosition(const anmSkeleton* s, std::uint32_t b)
{
    const anmBonePose* r = s->rest(b);
    return r ? zqVec3{r->position.x, r->position.y, r->position.z} : zqVec3{0.0f, 0.0f, 0.0f};
}

}  // namespace

void anmPlayer::setContactOverride(std::uint32_t side, float x, float y, float z, float fade)
{
    if (side > 1)
        return;
    // The target is in the contact bone's local space, because fadeContacts hands it straight to
    // setLocalPosition.
    contacts[side].target = {x, y, z, 1.0f};
    contacts[side].fade = fade < 0.0f ? 0.0f : fade;
}

// Aims contact bone 69 or 70 at the ball and returns the point of contact in game coordinates. The
// aim is left in contacts, and the bone itself moves only when fadeContacts runs. A bad bone, a
// null ball or a missing skeleton gives the origin, also with w of 1, so the result alone does not
// show a failure.
zqVec4 anmPlayer::contactPoint(std::uint32_t b, const float* ball)
{
    if ((b != 69 && b != 70) || !ball || !skeleton_ || skeleton_->boneCount() <= b)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    anmSkeleton& s = *skeleton_;
    // Bone 3's world matrix from the pelvis and the spine.
    zqMatrix w0, w3;
    zqMatrixMultiply(&w0, s.localMatrix(0), &s.rootMatrix());
    zqMatrixMultiply(&w3, s.localMatrix(3), &w0);
    const zqVec3 root = position(s.rootMatrix());
    const float kb = model_ ? model_->boneScale(b) : 1.0f;
    const float k3 = model_ ? model_->boneScale(3) : 1.0f;
    const zqVec3 rest = restPosition(&s, b);
    const zqVec3 c = scaleAbout(transform(rest, w3), root, kb);
    const zqVec3 spine = scaleAbout(position(w3), root, k3);

    // The ball's point, no further than the contact bone can reach.
    zqVec3 d = sub(toSkeleton(ball[0], ball[1], ball[2]), c);
    // A ball 0.6 away has its offset scaled by 0.25, down to 0.15. The division is reached only
    // for lengths above the limit, so a length of zero never divides.
    const float len = anmVec3Length(d);
    if (len > kContactReach)
        d = scale(d, kContactReach / len);
    zqVec3 point = add(c, d);
    // Not beyond the front of the foot.
    zqVec3 local = turnBack(sub(point, spine), w3);
    // The offset is now along bone 3's axes, the space the rest position is given in, so the two z
    // values can be compared. Only z is limited.
    if (local.z > rest.z + 0.02f)
        local.z = rest.z + 0.02f;
    point = add(spine, turn(local, w3));

    // The bone is aimed 1.6 times as far from its centre as the contact point, at most 0.24, while
    // the caller gets the point without this pull.
    const zqVec3 pull = add(c, scale(sub(point, c), 1.6f));
    const zqVec3 target = turnBack(sub(pull, spine), w3);
    contacts[b - 69].target = {target.x, target.y, target.z, 1.0f};
    contacts[b - 69].fade = kContactFade;
    const zqVec3 g = toGame(point);
    return {g.x, g.y, g.z, 1.0f};
}

// The position is set before the fade is reduced, so the first call shows the full target. With a
// fade of 0.1 and steps of 0.05, the first call puts the bone on the target, the second halfway to
// rest, and the third at rest.
void anmPlayer::fadeContacts(float dt)
{
    if (!skeleton_)
        return;
    for (anmContactOverride& o : contacts) {
        if (o.bone >= skeleton_->boneCount())
            continue;
        // Written as a negation so that a NaN fade also counts as run out.
        if (!(o.fade > 0.0f)) {
            // The fade has run out: the bone is back at rest, not left
            // where the last step of the fade put it.
            if (o.held) {
                const zqVec3 rest = restPosition(skeleton_, o.bone);
                skeleton_->setLocalPosition(o.bone, {rest.x, rest.y, rest.z, 1.0f});
                // Rest is written just once. Later calls leave the bone's local position alone
                // until a new fade starts.
                o.held = 0;
            }
            continue;
        }
        o.held = 1;
        // At the target first, back at rest after 0.1 s.
        const float l = 1.0f - o.fade / kContactFade;
        const zqVec3 rest = restPosition(skeleton_, o.bone);
        const zqVec3 t{o.target.x, o.target.y, o.target.z};
        const zqVec3 p = add(t, scale(sub(rest, t), l));
        skeleton_->setLocalPosition(o.bone, {p.x, p.y, p.z, 1.0f});
        // The absolute value makes the fade run out when time steps backwards too.
        o.fade -= std::fabs(dt);
        if (o.fade < 0.0f)
            o.fade = 0.0f;
    }
}

void anmPlayer::groundCorrection(std::uint32_t toe)
{
    if ((toe != 21 && toe != 22) || !skeleton_ || skeleton_->boneCount() <= toe)
        return;
    anmSkeleton& s = *skeleton_;
    s.updateBone(toe);
    const zqMatrix& w = *s.worldMatrix(toe);
    const float tip = transform({0.0f, 0.0f, kToeLength}, w).y;
    const float height = w.m[3][1];
    // How far the toe's tip lies below the limit. A toe at height 0 with its tip at -0.075 gives
    // 0.05, half the toe's length, and so a bend of 30 degrees.
    float c = kGround - tip;
    if (height < kGround) {
        // The toe itself is in the ground: lift the whole foot.
        const std::uint32_t foot = toe == 21 ? 7 : 8;
        zqVec3 base = position(*s.worldMatrix(foot));
        base.y += kGround - height;
        reachA.solveWith(base, toe == 21 ? 2 : 3, 1.0f, 1.0f);
        // The lift has already raised the tip by this much. With the toe at -0.045 and the tip at
        // -0.095, the foot goes up 0.02 and c drops from 0.07 to 0.05.
        c += height - kGround;
    }
    const anmBonePose* r = s.rest(toe);
    const zqQuaternion rest = r ? r->rotation : zqQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
    if (c > 0.0f) {
        const float x = c / kToeLength;
        // A ratio above 1 would make asin return NaN.
        float angle = std::asin(x < 1.0f ? x : 1.0f);
        if (angle > kMaxToeBend)
            angle = kMaxToeBend;
        // The bend is built on the rest rotation and not on the current one, so bends do not add
        // up over frames.
        s.setLocalRotation(toe, anmQuatMultiply(axisAngle(1.0f, 0.0f, 0.0f, -angle), rest));
    } else {
        s.setLocalRotation(toe, rest);
    }
}

anmBone* anmPlayer::boneNode(std::uint32_t i)
{
    if (!bodySubset_ || i > 20 || i == 13)
        return nullptr;
    return bodySubset_->bone(i);
}

zqVec4 anmPlayer::bonePosition(std::uint32_t i)
{
    if (!bodySubset_ || i >= kBodyBones)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const zqVec3 p = position(*bodySubset_->worldMatrix(i));
    const zqVec3 root = position(bodySubset_->rootMatrix());
    const float k = model_ ? model_->boneScale(i) : 1.0f;
    // Unlike scaleAbout, this leaves the height unscaled.
    const zqVec3 scaled{root.x + (p.x - root.x) * k, p.y, root.z + (p.z - root.z) * k};
    const zqVec3 g = toGame(scaled);
    return {g.x, g.y, g.z, 1.0f};
}

zqQuaternion anmPlayer::boneRotation(std::uint32_t i)
{
    if (!bodySubset_ || i >= kBodyBones)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    return quatOf(*bodySubset_->worldMatrix(i));
}

// Poses the body subset from one motion, outside normal playback. It overwrites the subset's root
// matrix and pose as well as slot 2 of the body's pose set. The returned reach set belongs to the
// player, and null means nothing was posed.
anmReachSet* anmPlayer::poseByMotion(const zqQuaternion* rotation, const zqVec4* at, std::uint32_t motionId,
                                     float time, bool mirrored, std::uint32_t flags)
{
    if (!bodySubset_ || !bodySet_)
        return nullptr;
    // The two masks differ only in which side's group they hold: flags of 0x04 give 0x93 for
    // normal and 0x125 for flipped. Flag 0x10 takes precedence over 0x01 and 0x02.
    std::uint32_t normal = 1, flipped = 1;
    if (flags & 0x13u) {
        normal |= 0x249u;
        flipped |= 0x249u;
    }
    if (flags & 0x10u) {
        normal |= 0x2400u;
        flipped |= 0x2400u;
    } else {
        if (flags & 0x01u) {
            normal |= 0xA4800u;
            flipped |= 0x149000u;
        }
        if (flags & 0x02u) {
            normal |= 0x149000u;
            flipped |= 0xA4800u;
        }
    }
    if (flags & 0x04u) {
        normal |= 0x92u;
        flipped |= 0x124u;
    }
    if (flags & 0x08u) {
        normal |= 0x124u;
        flipped |= 0x92u;
    }
    zqMatrix root;
    // Rotation and position count only as a pair; with either one missing the root is the
    // identity.
    if (rotation && at) {
        root = matrixOf(*rotation);
        root.m[3][0] = at->x;
        root.m[3][1] = at->y;
        root.m[3][2] = at->z;
    } else {
        zqMatrixIdentity(&root);
    }
    bodySubset_->setRootMatrix(root);
    const anmManager* m = anmManager::peek();
    const anmMotion* motion = m ? m->motion(motionId) : nullptr;
    const std::uint32_t sampleMask[1] = {mirrored ? flipped : normal};
    // Mirroring is done while sampling, so applying uses the unflipped mask in both cases.
    const std::uint32_t applyMask[1] = {normal};
    bodySet_->sampleMotion(motion, 2, bodySubset_, mirrored, time, sampleMask);
    bodySubset_->applyPose(bodySet_->channelFlags(), std::as_const(*bodySet_).poses(2), kBodyBones, applyMask);
    bodySubset_->updateAll();
    reachB.step(1.0f / 60.0f);
    // Targets set for this query must not pull on the next one, so callers set their reach entries
    // before each call.
    reachB.zeroWeights();
    return &reachB;
}

anmReachSet* anmPlayer::poseByMotionAt(std::uint16_t facing, const zqVec4* at, std::uint32_t motionId, float time,
                                       bool mirrored, std::uint32_t flags)
{
    // A full turn is 65536 steps, and a quarter turn is added: facing 0 gives 90 degrees and 16384
    // gives 180.
    const float angle = float(facing) * 6.2831855f / 65536.0f + 1.5707964f;
    const zqQuaternion q = axisAngle(0.0f, 1.0f, 0.0f, angle);
    return poseByMotion(&q, at, motionId, time, mirrored, flags);
}

// n serves both as the index of the reach entry and as the flag bit that picks the bones to pose.
// The body subset keeps the queried pose afterwards.
bool anmPlayer::boneAtMotion(const anmBoneQuery& q, std::uint32_t n, zqMatrix* out)
{
    if (!out || n >= anmReachSet::kEffectors || !bodySubset_ || q.endBone >= kBodyBones)
        return false;
    const zqVec3 at = toSkeleton(q.position[0], q.position[1], q.position[2]);
    const zqVec4 where{at.x, at.y, at.z, q.position[3]};
    float f = q.contactWeight;
    // A negative weight asks the manager for the motion's own weight at that time, or takes zero
    // if there is no manager.
    if (f < 0.0f) {
        const anmManager* m = anmManager::peek();
        f = m ? m->contactWeight(q.motionId, q.time, q.frameOverride) : 0.0f;
    }
    if (q.reach && q.target) {
        anmReachEntry& e = reachB[n];
        e.target = {q.target[0], q.target[1], q.target[2], 1.0f};
        e.relative = 0;
        e.weight = f;
        // Full contact gives 0.5 and no contact gives 1.
        e.blendWeight = 1.0f - f / 2.0f;
    }
    poseByMotionAt(q.facing, &where, q.motionId, q.time, q.mirrored, 1u << n);
    const zqVec4 p = bonePosition(q.endBone);
    *out = matrixOf(boneRotation(q.endBone));
    // bonePosition answers in game coordinates, so the point is taken back to skeleton space to
    // match the rotation.
    const zqVec3 back = toSkeleton(p.x, p.y, p.z);
    out->m[3][0] = back.x;
    out->m[3][1] = back.y;
    out->m[3][2] = back.z;
    out->m[3][3] = p.w;
    return true;
}

// ------------------------------------------------------------ replay

namespace {

// Assembled byte by byte, so the record needs no alignment. Infinities and NaN become zero before
// they can reach the sampling.
float recordFloat(const std::uint8_t* p)
{
    const std::uint32_t v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                            std::uint32_t{p[3]} << 24;
    float f;
    std::memcpy(&f, &v, 4);
    return std::isfinite(f) ? f : 0.0f;
}

std::uint16_t record16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

const anmMotion* tableMotionOf(std::uint16_t id)
{
    const anmManager* m = anmManager::peek();
    return m ? m->motion(id) : nullptr;
}

}  // namespace

// The previous motion has its time at offset 4, its mirror flag in bit 0 and its id at 22; the
// current one uses offset 0, bit 1 and 20.
bool anmPlayer::replaySamplePrevious(const std::uint8_t* r, std::size_t size)
{
    if (!r || size < anmPlayerReplayStateSize || !bodySet_ || !bodySubset_)
        return false;
    const bool mirrored = (record16(r + 8) & 0x1u) != 0;
    bodySet_->sampleMotion(tableMotionOf(record16(r + 22)), 2, bodySubset_, mirrored, recordFloat(r + 4), nullptr);
    return true;
}

bool anmPlayer::replaySampleCurrent(const std::uint8_t* r, std::size_t size, std::uint32_t slot, bool rootOnly)
{
    if (!r || size < anmPlayerReplayStateSize || !bodySet_ || !bodySubset_ || slot >= anmPoseSet::kSlots)
        return false;
    const bool mirrored = (record16(r + 8) & 0x2u) != 0;
    const std::uint32_t mask[1] = {9};
    // With rootOnly the sample goes to slot 2, the one replaySamplePrevious fills, and the mask
    // limits it to bits 0 and 3. The slot argument is then unused but must still be in range.
    bodySet_->sampleMotion(tableMotionOf(record16(r + 20)), rootOnly ? 2 : slot, bodySubset_, mirrored,
                           recordFloat(r + 0), rootOnly ? mask : nullptr);
    return true;
}

void anmPlayer::replayMix(std::uint32_t destination, std::uint32_t a, std::uint32_t b, float weight)
{
    // An out-of-range slot makes the call do nothing, and the caller is not told.
    if (bodySet_ && destination < anmPoseSet::kSlots && a < anmPoseSet::kSlots && b < anmPoseSet::kSlots)
        bodySet_->mix(destination, a, b, weight);
}
