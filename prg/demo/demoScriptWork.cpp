/*
 * Drives an animated model from a script motion, as one node in a tree of parents and children.
 * Starting a motion sets the node's start position and heading; each update then advances the
 * animator, moves the root, and aims the limbs and the look at other nodes found through the
 * registry. Node positions are in metres with y up and are converted to game units on their way to
 * the model. The heading is a 16-bit angle that wraps at 65536, a full circle.
 */
#include "prg/demo/demoScriptWork.h"

#include <cmath>

#include "zq/zqUnbuilt.h"

scriptWorkMotionReader scriptWorkReadMotion = nullptr;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kStartScale = 0.385f;

// Metres (y up) to game units (1/256 m, height down).
void toGame(const scriptWorkVec& v, float out[4])
{
    // A point 1 m along x and 2 m up becomes 256 and -512.
    out[0] = v.x * 256.0f;
    out[1] = -v.y * 256.0f;
    out[2] = v.z * 256.0f;
    out[3] = 1.0f;
}

}  // namespace

demoScriptWork::demoScriptWork(scriptWorkModel* m, scriptWorkAnimator* a)
    : scriptWorkBase(kAnimatedModel), model(m), animator(a)
{
    if (model != nullptr)
        model->held = 1;
}

demoScriptWork::~demoScriptWork() = default;

void demoScriptWork::setHeading(std::int32_t degrees)
{
    const std::uint32_t a = static_cast<std::uint32_t>(degrees) & 0x00FFFFFFu;
    // The product needs 64 bits, since a 24-bit angle times 65536 overflows 32. The cast then
    // drops whole turns: 90 degrees gives 16384, and 450 gives 81920, which wraps to 16384 too.
    heading = static_cast<std::uint16_t>(std::uint64_t(a) * 65536u / 360u);
}

void demoScriptWork::playMotion(const void* motion, float startTime)
{
    if (scriptWorkReadMotion == nullptr) {
        // Stands for the animation archives' reader of a motion's root keys,
        // turn windows and key events: without it the node keeps its motion.
        KLV_UNBUILT();
        return;
    }
    playSource(scriptWorkReadMotion(motion), startTime);
}

void demoScriptWork::playSource(scriptWorkMotion* s, float startTime)
{
    // `source` takes ownership of `s` and lets go of the former motion, so the animator is handed
    // the new pointer at once. A null `s` is passed on as well and leaves `info` at 0.
    source.reset(s);
    if (animator != nullptr) {
        animator->start(source.get(), startTime);
        animator->refresh();
    }
    info = source != nullptr ? source->info : 0;
    if (source != nullptr && source->hasStart) {
        const scriptWorkMotion::StartRecord& r = source->start;
        position = {r.x * kStartScale, r.y * kStartScale, r.z * kStartScale, 1.0f};
        // The cast through a signed integer lets a negative angle wrap: -90 degrees becomes -16384
        // and then 49152. Position and heading must both be set before computeTransform reads
        // them.
        heading = static_cast<std::uint16_t>(static_cast<std::int32_t>(r.angle * 65536.0f / 360.0f));
        scriptWorkBase::setHeading(static_cast<std::int32_t>(r.angle));
        computeTransform();
    }
}

void demoScriptWork::rootStep()
{
    if (source == nullptr || animator == nullptr)
        return;
    // The animator's time is counted in sixtieths of a second, while turn windows and look keys
    // count in thirtieths, hence their factor of 2.
    const std::int32_t c = static_cast<std::int32_t>(std::lround(animator->time() * 60.0f));
    if (source->turnType == 4) {
        bool any = false;
        float perFrame = 0.0f;
        for (const scriptWorkMotion::TurnWindow& w : source->turns) {
            // The start is excluded and the end included, so a window from 10 to 20 covers counts
            // 21 to 40. Ninety degrees is 16384 units over 20 counts, or 819 a step after
            // truncation. Where windows overlap, the last in the list wins.
            if (2 * w.start < c && c <= 2 * w.end) {
                const float units = w.degrees * 65536.0f / 360.0f;
                const std::int32_t span = 2 * (w.end - w.start);
                perFrame = span != 0 ? units / float(span) : units;
                any = true;
            }
        }
        if (any)
            heading = static_cast<std::uint16_t>(heading + static_cast<std::int32_t>(perFrame));
    }
    if (c >= 0 && static_cast<std::size_t>(c) < source->rootKeys.size()) {
        const scriptWorkMotion::RootKey& k = source->rootKeys[static_cast<std::size_t>(c)];
        // The turn above is already in the heading, so the step follows the new direction; angle 0
        // points along +z.
        const double h = double(std::uint16_t(k.direction + heading)) * kTwoPi / 65536.0;
        // `share` is a fraction of the motion's speed with 65535 as the whole, and the result is
        // in 1/65536 m: full share at speed 65536 moves the node 1 m. Past the last key the root
        // stays where it is.
        const float m = float(k.share) * source->speed / 65535.0f;
        position.x += float(std::sin(h)) * m / 65536.0f;
        position.z += float(std::cos(h)) * m / 65536.0f;
    }
    computeTransform();
}

void demoScriptWork::limbTargets(float t)
{
    if (source == nullptr || model == nullptr || registry == nullptr)
        return;
    for (const scriptWorkMotion::KeyEvent& e : source->events) {
        // `t` is the time given to update, not the animator's own time that the root and the look
        // use.
        if (t < e.enter || t > e.leave)
            continue;
        float weight = 1.0f;
        // The weight rises from `enter` to `full` and falls from `fullEnd` to `leave`: with enter
        // 1 and full 2, time 1.5 gives 0.5. The second test in each condition keeps a ramp of no
        // length from dividing by zero.
        if (t < e.full && e.full > e.enter)
            weight = (t - e.enter) / (e.full - e.enter);
        else if (t > e.fullEnd && e.leave > e.fullEnd)
            weight = (e.leave - t) / (e.leave - e.fullEnd);
        const std::int32_t limb = e.kind == 0 ? 1 : e.kind == 2 ? 3 : e.kind == 3 ? 2 : 0;
        const auto it = registry->find(e.target);
        if (it == registry->end() || it->second == nullptr)
            continue;
        const scriptWorkVec offset{e.offset[0] / 2.56f, e.offset[1] / 2.56f, e.offset[2] / 2.56f, 1.0f};
        float target[4];
        toGame(it->second->boneTransform(e.bone, offset), target);
        model->setLimbTarget(limb, target, weight);
    }
    if (animator != nullptr)
        animator->refresh();
}

void demoScriptWork::lookTarget()
{
    if (source == nullptr || model == nullptr || animator == nullptr)
        return;
    const std::int32_t c = static_cast<std::int32_t>(std::lround(animator->time() * 60.0f));
    // Searching from the back finds the latest key already reached, which relies on the keys being
    // in frame order. Only that key acts. Value -3, or a target that the registry does not hold,
    // leaves the present look as it is.
    for (auto it = source->looks.rbegin(); it != source->looks.rend(); ++it) {
        if (2 * it->frame > c)
            continue;
        if (it->value == -1) {
            lookFlags &= ~0x20u;
            model->setLook(false, lookPoint);
        } else if (it->value == -2) {
            // Ahead along the heading, unless the key's next frame passed.
            if (!(it->next >= 0 && 2 * it->next < c)) {
                const double h = double(heading) * kTwoPi / 65536.0;
                // The point is carried on from its last place, moving 10 game units along the
                // heading with each update, not set afresh from the node.
                lookPoint[0] += float(std::sin(h)) * 10.0f;
                lookPoint[2] += float(std::cos(h)) * 10.0f;
            }
            lookFlags |= 0x20u;
            model->setLook(true, lookPoint);
        } else if (it->value != -3 && registry != nullptr) {
            const auto r = registry->find(it->value);
            if (r != registry->end() && r->second != nullptr) {
                toGame(r->second->boneTransform(16, {0.0f, 0.05f, 0.1f, 1.0f}), lookPoint);
                lookFlags |= 0x20u;
                model->setLook(true, lookPoint);
            }
        }
        return;
    }
}

void demoScriptWork::update(float time)
{
    // The animation moves a fixed sixtieth of a second per call, whatever `time` says, so the pace
    // depends on one call a tick. The root moves and the pose is refreshed before the limb and
    // look targets are set.
    if (animator != nullptr && animator->playing())
        animator->advance(1.0f / 60.0f);
    rootStep();
    if (animator != nullptr)
        animator->refresh();
    limbTargets(time);
    lookTarget();
}

void demoScriptWork::computeTransform()
{
    scriptWorkVec pp{0.0f, 0.0f, 0.0f, 1.0f};
    scriptWorkQuat pr{0.0f, 0.0f, 0.0f, 1.0f};
    if (parent != nullptr) {
        // Bone -1 attaches the node to the parent's own transform; any other index follows that
        // bone.
        if (parentBone == -1) {
            pp = parent->worldPosition;
            pr = parent->worldRotation;
        } else {
            pp = parent->boneTransform(parentBone, {0.0f, 0.0f, 0.0f, 1.0f});
            pr = parent->boneRotation(parentBone);
        }
    }
    double a = double(heading) * kTwoPi / 65536.0;
    // Folding the angle into the half circle either side of 0 keeps the quaternion's w from going
    // negative: heading 49152 is taken as -90 degrees, not 270.
    if (a >= kTwoPi / 2.0)
        a -= kTwoPi;
    const scriptWorkQuat local{0.0f, float(std::sin(a / 2.0)), 0.0f, float(std::cos(a / 2.0))};
    setRotation(local);
    const scriptWorkVec moved = scriptWorkQuatRotate(pr, position);
    worldPosition = {pp.x + moved.x, pp.y + moved.y, pp.z + moved.z, 1.0f};
    worldRotation = scriptWorkQuatMul(pr, local);
    if (model != nullptr) {
        model->setRootPosition(worldPosition.x * 256.0f, -worldPosition.y * 256.0f, worldPosition.z * 256.0f);
        model->setRootRotation(worldRotation);
    }
    // The children read this node's world position and rotation, so they come last; the recursion
    // needs a tree without cycles.
    for (scriptWorkBase* c : children)
        c->computeTransform();
}

scriptWorkVec demoScriptWork::boneTransform(std::int32_t index, const scriptWorkVec& offset) const
{
    scriptWorkVec bp;
    scriptWorkQuat br;
    if (model == nullptr || !model->bone(index, &bp, &br))
        return scriptWorkBase::boneTransform(index, offset);
    // The offset is in the bone's own axes: it is turned into model space, added to the bone's
    // position, and the sum is then turned and moved by the node's world transform.
    const scriptWorkVec inBone = scriptWorkQuatRotate(br, offset);
    const scriptWorkVec local{bp.x + inBone.x, bp.y + inBone.y, bp.z + inBone.z, 1.0f};
    const scriptWorkVec w = scriptWorkQuatRotate(worldRotation, local);
    return {worldPosition.x + w.x, worldPosition.y + w.y, worldPosition.z + w.z, 1.0f};
}

scriptWorkQuat demoScriptWork::boneRotation(std::int32_t index) const
{
    scriptWorkVec bp;
    scriptWorkQuat br;
    // With no model or no such bone the node's own rotation stands in for the bone's.
    if (model == nullptr || !model->bone(index, &bp, &br))
        return worldRotation;
    return scriptWorkQuatMul(worldRotation, br);
}

void demoScriptWork::setPartsVisible(bool visible)
{
    if (model == nullptr)
        return;
    const std::uint32_t count = static_cast<std::uint32_t>(model->subModelCount());
    // The part count sits in the top four bits and the lowest bit of each of the seven nibbles
    // below shows the parts: 2 parts give 0x21111111 shown and 0x20000000 hidden. A count above 15
    // would lose its upper bits.
    model->setPartVisibleBits(visible ? (count << 28) | 0x1111111u : count << 28);
}

void demoScriptWork::applyParam(const char* name, float value)
{
    if (model != nullptr)
        model->applyParam(name, value);
}
