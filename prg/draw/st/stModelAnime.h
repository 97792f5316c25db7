#pragma once
// A stadium model that loops a motion of its own (moving parts of the
// stadium): an animation holder over its model, the model's motion list and
// the index of the motion it plays.
#include <cstdint>
#include <vector>

#include "prg/draw/st/stRenderObj.h"

class anmMotion;
class anmSkeleton;
class dsAnimHolder;

class stModelAnime : public stRenderObj {
public:
    static constexpr float kMotionSpeed = 0.25f;

    explicit stModelAnime(zqModel* model);
    ~stModelAnime() override;

    // The model's motion list (`count` motions; null: none).
    void setMotions(const anmMotion* const* motions, std::uint32_t count);
    void setMotionIndex(std::uint16_t index) { motionIndex = index; }
    // The holder's motion has finished and the object is not held.
    bool finished() const;
    // Restarts a finished motion; at step 0 plays the chosen motion from its
    // start, later steps update the model's nodes with step - 1; then the
    // holder takes the time value and the nodes follow its frame.
    void update() override;

    dsAnimHolder* holder = nullptr;
    const anmMotion* const* motions = nullptr;
    std::uint32_t motionCount = 0;
    std::uint16_t motionIndex = 0;
    std::uint32_t step = 0;
    float playback = 0.0f;
    float timeStep = 1.0f / 60.0f;
    float timeValue = 0.0f;
    // The motion playing (null when none was started) and its index.
    const anmMotion* playing = nullptr;
    std::uint32_t playingIndex = 0;

    // The model's node update at `frame` (steps of the time step) of the
    // motion playing: its key frames over the rest pose of the model's
    // bones, handed to the instance as its palette. A model without bones,
    // or a motion without key frames, is left as it is.
    void pose(float frame);
    // The motions whose key frames pose the model, one for each entry of
    // the motion list (null: the motion list's own).
    void setPoseMotions(const anmMotion* const* list) { poseMotions = list; }
    const anmMotion* const* poseMotions = nullptr;
    anmSkeleton* skeleton = nullptr;  // the model's bones (null: none)
    std::vector<zqMatrix> palette;
};
