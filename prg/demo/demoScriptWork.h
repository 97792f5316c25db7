#pragma once
// The animated model work (kind 1): the script work node that the demo
// event scenes use for characters and props. It carries its drawn model,
// the animation player that poses it and the motion source it plays; the
// motion's root keys carry the node along and its turn windows turn it,
// and the motion's key events aim its limbs and its look at other work
// objects.
//
// The model and the player are the owner's, reached through the small
// interfaces below; the motion source is read from the motion data by the
// animation archives' reader.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "prg/demo/scriptWorkBase.h"

// The drawn model of a work object.
class scriptWorkModel {
public:
    virtual ~scriptWorkModel() = default;
    // The root in game units (1/256 m, height down) and its rotation.
    virtual void setRootPosition(float x, float y, float z) = 0;
    virtual void setRootRotation(const scriptWorkQuat& q) = 0;
    // A bone's position and rotation in the model's space; false without.
    virtual bool bone(std::int32_t /*index*/, scriptWorkVec* /*position*/, scriptWorkQuat* /*rotation*/) const
    {
        return false;
    }
    virtual std::int32_t subModelCount() const { return 0; }
    virtual void setPartVisibleBits(std::uint32_t /*mask*/) {}
    virtual void applyParam(const char* /*name*/, float /*value*/) {}
    // A limb's target (game units) and its weight.
    virtual void setLimbTarget(std::int32_t /*limb*/, const float /*target*/[4], float /*weight*/) {}
    // The look point (game units); `on` false clears the look.
    virtual void setLook(bool /*on*/, const float /*point*/[4]) {}
    std::uint8_t held = 0;
};

// What a work object plays: the motion's turn rule and windows, its root
// keys by frame, its speed, its start record, and its key events and look
// keys. Windows and frames count 30 a second.
struct scriptWorkMotion {
    struct TurnWindow {
        std::int32_t start, end;
        float degrees;
    };
    struct RootKey {
        std::uint16_t direction, share;
    };
    struct StartRecord {
        float x, z, angle, y;
    };
    struct KeyEvent {
        std::int32_t kind, target, bone;
        float offset[3];
        // Seconds: the event enters, is full, stays full until, leaves.
        float enter, full, fullEnd, leave;
    };
    struct LookKey {
        std::int32_t frame, next, value;
    };
    std::int32_t turnType = 0;
    std::vector<TurnWindow> turns;
    std::vector<RootKey> rootKeys;
    float speed = 0.0f;
    bool hasStart = false;
    StartRecord start{};
    std::uint32_t info = 0;
    std::vector<KeyEvent> events;
    std::vector<LookKey> looks;
};

// The animation player of a work object.
class scriptWorkAnimator {
public:
    virtual ~scriptWorkAnimator() = default;
    virtual bool playing() const = 0;
    // One step of the clock and of its blend.
    virtual void advance(float seconds) = 0;
    virtual float time() const = 0;
    // Remembers its current motion as the previous one and starts the
    // source at the time (no blend).
    virtual void start(const scriptWorkMotion* source, float time) = 0;
    // Poses the model (the player's four update calls).
    virtual void refresh() = 0;
};

// The work objects a scene registers by id, for the limb and look targets.
using scriptWorkRegistry = std::map<std::int32_t, scriptWorkBase*>;

class demoScriptWork : public scriptWorkBase {
public:
    // The owner's model and player (the model's held flag is set).
    demoScriptWork(scriptWorkModel* model, scriptWorkAnimator* animator);
    ~demoScriptWork() override;

    // Takes the source (owned from here on) and plays it from `startTime`.
    void playMotion(const void* motion, float startTime) override;
    void playSource(scriptWorkMotion* source, float startTime);
    void update(float time) override;
    // Degrees to the 16-bit heading: (a without its top byte) x 65536 / 360.
    void setHeading(std::int32_t degrees) override;
    void computeTransform() override;
    scriptWorkVec boneTransform(std::int32_t bone, const scriptWorkVec& offset) const override;
    scriptWorkQuat boneRotation(std::int32_t bone) const override;
    // Shows or hides every sub-model.
    void setPartsVisible(bool visible);
    void applyParam(const char* name, float value);

    std::uint32_t words[4] = {0, 0, 0, 0};
    std::uint16_t heading = 0;
    scriptWorkModel* model = nullptr;
    scriptWorkAnimator* animator = nullptr;
    std::unique_ptr<scriptWorkMotion> source;
    std::uint32_t info = 0;
    // The registry the limb and look targets are found in (may be null).
    const scriptWorkRegistry* registry = nullptr;
    // The look: its point (game units) and flag 0x20 while set.
    float lookPoint[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t lookFlags = 0;

private:
    void rootStep();
    void limbTargets(float time);
    void lookTarget();
};

// Reads a work object's motion source from motion data; null when the data
// gives none. Set by the animation archives' reader.
using scriptWorkMotionReader = scriptWorkMotion* (*)(const void* motion);
extern scriptWorkMotionReader scriptWorkReadMotion;
