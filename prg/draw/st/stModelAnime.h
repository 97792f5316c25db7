#pragma once
// A stadium model that loops a motion of its own (moving parts of the
// stadium): an animation holder over its model, the model's motion list and
// the index of the motion it plays.
#include <cstdint>

#include "prg/draw/st/stRenderObj.h"

class anmMotion;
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
    // The motion playing (null when none was started).
    const anmMotion* playing = nullptr;
};
