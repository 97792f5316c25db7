/*
 * Plays a motion on a stadium model and turns its key frames into a bone palette. The constructor
 * makes the skeleton and a palette of the same length; update starts the chosen motion, gives the
 * holder its time and reaches pose through stRenderObjNodeUpdate. pose samples the keys over the
 * rest pose, evaluates the skeleton and hands the palette to the instance.
 */
#include "prg/draw/st/stModelAnime.h"

#include <cmath>

#include "prg/draw/anm/anmKeySampler.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

stModelAnime::stModelAnime(zqModel* model) : holder(new dsAnimHolder(nullptr))
{
    setModel(model);
    if (model != nullptr && model->boneCount() != 0) {
        skeleton = pmSkeletonFromModel(model);
        if (skeleton != nullptr)
            palette.assign(skeleton->boneCount(), kZqIdentity);
    }
}

// The holder and the skeleton belong to this object; the motion lists are only borrowed and must
// stay alive while it uses them.
stModelAnime::~stModelAnime()
{
    delete holder;
    anmSkeleton::destroy(skeleton);
}

void stModelAnime::pose(float frame)
{
    if (skeleton == nullptr || instance == nullptr || playing == nullptr || palette.empty())
        return;
    // playingIndex was checked against motionCount only, so a pose list needs as many entries as
    // the motion list.
    const anmMotion* keys = poseMotions != nullptr ? poseMotions[playingIndex] : playing;
    if (keys == nullptr || keys->keyFrames() == nullptr)
        return;
    const std::uint32_t n = skeleton->boneCount();
    std::vector<anmBonePose> poses(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (const anmBonePose* r = skeleton->rest(i))
            poses[i] = *r;
    anmKeySampler sampler;
    sampler.bind(keys->keyFrames());
    // A looping motion (playback 1) wraps round; one played once holds its
    // last key.
    sampler.flags = playback == 1.0f ? anmKeySampler::kWrap : 0u;
    // Frames become seconds: frame 30 at a step of 1/60 is 0.5. A frame that is not finite poses
    // the start.
    sampler.time = std::isfinite(frame) ? frame * timeStep : 0.0f;
    sampler.sample(poses.data(), n, nullptr);
    const std::vector<std::uint8_t> channels(n, 3);  // rotation and position
    skeleton->applyPose(channels.data(), poses.data(), nullptr);
    skeleton->updateAll();
    pmSkeletonEvaluate(skeleton, palette.data(), std::uint32_t(palette.size()));
    // The palette is passed on only when its length matches the instance's bone count.
    if (instance->boneCount() == palette.size())
        instance->setBonePalette(palette.data());
}

// Render objects of other types, and null, are left alone.
void stRenderObjNodeUpdate(stRenderObj* object, float frame)
{
    if (auto* animated = dynamic_cast<stModelAnime*>(object))
        animated->pose(frame);
}

void stModelAnime::setMotions(const anmMotion* const* list, std::uint32_t count)
{
    motions = list;
    motionCount = list != nullptr ? count : 0;
}

bool stModelAnime::finished() const { return holder->finished() && hold == 0; }

void stModelAnime::update()
{
    // Going back to step 0 makes a finished motion start again in this same call.
    if (holder->finished())
        step = 0;
    if (step == 0) {
        if (motions != nullptr && motionIndex < motionCount && motions[motionIndex] != nullptr) {
            playing = motions[motionIndex];
            playingIndex = motionIndex;
            // From its start at a quarter speed; the playback value goes to
            // the player as the time already run, in steps of 1/60.
            holder->speed = kMotionSpeed;
            holder->player->play(playing, 0.0f, false, 0.0f, 0, playback * timeStep);
        }
        step = 1;
    } else {
        stRenderObjNodeUpdate(this, float(step - 1));
    }
    holder->setTime(timeValue);
    stRenderObjNodeUpdate(this, timeStep > 0.0f ? timeValue / timeStep : 0.0f);
    stRenderObj::update();
}
