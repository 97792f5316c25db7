#pragma once
// The scene-model side of the prop models: building the scene model and
// its sub-models from the pooled model file, the variant switch, the
// transform and the animation.
#include <cstdint>

#include "prg/draw/anm/anmTrack.h"

class anmMotion;
class anmPoseSet;
class anmSkeleton;
class mdlProp;
struct zqAnimData;

// The animation binding of a prop's skeleton: one track over the prop's
// animation file and the pose buffers that turn it into bone poses. Every
// change of the track poses the skeleton at once: a prop's owner sets its
// time each frame and draws it the same frame.
class mdlPropPlayer {
public:
    explicit mdlPropPlayer(anmSkeleton* skeleton);
    ~mdlPropPlayer();
    mdlPropPlayer(const mdlPropPlayer&) = delete;
    mdlPropPlayer& operator=(const mdlPropPlayer&) = delete;

    // Starts the key frames at `time` (seconds), unmirrored, blending over
    // `blend` seconds from the pose shown, with one 1/60 s step gone; only
    // when another animation or another time plays. False when the data
    // drives bones the skeleton does not have (nothing changes then).
    bool play(const zqAnimData* data, float time, float blend);
    // The track's time, its ended flag cleared.
    void setTime(float t);
    // Samples the track into the skeleton and updates its matrices.
    void pose();

    anmSkeleton* skeleton = nullptr;
    anmTrack track;
    // The motion over the current key frames (owned; the frames are the
    // pool's) and its pose buffers.
    anmMotion* motion = nullptr;
    anmPoseSet* poses = nullptr;
    const zqAnimData* data = nullptr;
};

void mdlPropBuildScene(mdlProp* prop);
void mdlPropSceneActive(mdlProp* prop, std::uint8_t flag);
// Deletes the animation player and the scene model.
void mdlPropDropScene(mdlProp* prop);
