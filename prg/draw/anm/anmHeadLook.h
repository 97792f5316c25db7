#pragma once
// The head and eye look controller of one character: it turns the neck and
// head (bones 10, 13 and 16, measured against the chest bone 9) towards a
// head target and moves the two free eye bones of the face towards an eye
// target, on top of the body motion. Targets are per-update requests in game
// units (1/256 m, height down); without them the look fades back to the
// animated pose over the ramp time.
//
// The match's look code writes the targets, the flag bits 0x08 (head
// target given) and 0x20 (eye target given), the requested head limits, the
// eye limits and the two rates directly before an update; everything it
// writes is set back after the update that used it.
#include <cstdint>

#include "prg/draw/anm/anmMath.h"
#include "zq/zqMath.h"

class anmModel;
class anmSkeleton;

class anmHeadLook {
public:
    static constexpr std::uint32_t kRestart = 0x01;
    static constexpr std::uint32_t kStoredPending = 0x04;
    static constexpr std::uint32_t kHeadTarget = 0x08;
    static constexpr std::uint32_t kEyeOffsets = 0x10;
    static constexpr std::uint32_t kEyeTarget = 0x20;

    static constexpr float kRamp = 0.16f;
    static constexpr float kHeadYawLimit = 0.69813168f;
    static constexpr float kHeadPitchMin = -0.52359879f;
    static constexpr float kHeadPitchMax = 0.17453292f;
    static constexpr float kEyeYawLimit = 0.52359879f;
    static constexpr float kEyePitchLimit = 0.34906584f;
    static constexpr float kHeadSmoothing = 0.2f;
    static constexpr float kEyeSmoothing = 0.3f;
    static constexpr float kHeadSpeed = 9.8174772f;
    static constexpr float kEyeSpeed = 15.707963f;

    anmHeadLook();
    explicit anmHeadLook(anmModel* model);

    // Keeps the model, its body skeleton and its face part (null: unbound,
    // the updates then do nothing).
    void bind(anmModel* model);
    // Re-initialisation of the channels (the head smoothing factor stays).
    void reset();
    // Forgets every look: the values the records carry are cleared and the
    // next update starts over.
    void clear();

    void setHeadTarget(const float* position);
    void setEyeTarget(const float* position);
    void setEyeOffsets(float leftX, float leftY, float rightX, float rightY);

    void update(float dt);
    // The eye bones are bones `left` and `right` of `eyes` (the face subset).
    void updateEyes(float dt, anmSkeleton* eyes, std::uint32_t left, std::uint32_t right);

    // The head's pitch and yaw as the match code measures them.
    float headPitchAngle() const;
    float headYawAngle() const;
    // The point between the eyes, in skeleton space.
    zqVec3 eyePoint() const;

    void packRotations(anmPackedRotation out[3]) const;
    void unpackRotations(const anmPackedRotation in[3]);

    // ---- what the match code and the records read and write
    zqVec3 headTarget{0.0f, 0.0f, 0.0f};
    zqVec3 eyeTarget{0.0f, 0.0f, 0.0f};
    zqVec3 eyeTargetUsed{0.0f, 0.0f, 0.0f};
    std::uint32_t flags = 0;
    // Requested head limits for the next update: yaw limit, lowest and
    // highest pitch.
    float headLimits[3] = {kHeadYawLimit, kHeadPitchMin, kHeadPitchMax};
    // Eye limits for the next update: the yaw limit and the pitch limit (the
    // pitch range is symmetric about 0).
    float eyeLimits[2] = {kEyeYawLimit, kEyePitchLimit};
    // The head smoothing factor and the eye pose request.
    float eyeRates[2] = {kHeadSmoothing, 0.0f};

    // Head channel.
    // 1 keeps the model's head, 2 follows the chest, others keep the
    // present head; set back to 2 after every update.
    std::uint16_t headMode = 2;
    std::uint16_t headPreviousMode = 2;
    std::uint16_t headWeight = 255;
    float headAmount = 0.0f;
    std::uint16_t headSide = 1;
    float headYaw = 0.0f, headPitch = 0.0f;              // current
    float headTargetYaw = 0.0f, headTargetPitch = 0.0f;  // stored target
    float headYawLimit = kHeadYawLimit, headPitchMin = kHeadPitchMin, headPitchMax = kHeadPitchMax;
    float headRamp = kRamp;
    float headSpeed = kHeadSpeed;

    // Eye channel.
    std::uint16_t eyeWeight = 255;
    float eyeAmount = 0.0f;
    std::uint16_t eyeSide = 1;
    float eyeYaw = 0.0f, eyePitch = 0.0f;
    float eyeTargetYaw = 0.0f, eyeTargetPitch = 0.0f;
    float eyeDistance = 2.0f;
    float eyeRamp = kRamp;
    float eyeSmoothing = kEyeSmoothing;
    float eyeSpeed = kEyeSpeed;
    float eyePoseWeight = 0.0f;
    float eyeOffsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // Rotations of bones 10, 13 and 16 from a replay record.
    zqQuaternion stored[3] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};

    anmModel* model() const { return model_; }
    anmSkeleton* skeleton() const { return skeleton_; }

    static constexpr std::uint32_t kChest = 9, kNeckBase = 10, kNeck = 13, kHead = 16;

private:
    bool shown() const;
    // The direction of the head target in the frame of bone 3.
    zqVec3 headDirection() const;
    void chooseHeadTarget(const zqVec3& direction);
    void pose(float w);
    zqMatrix bone3ToChest() const;

    anmModel* model_ = nullptr;
    anmSkeleton* skeleton_ = nullptr;
    anmSkeleton* face_ = nullptr;
    zqQuaternion restProduct_{0.0f, 0.0f, 0.0f, 1.0f};
    // The side class of this update's target, stored once the pose is set.
    std::uint16_t headSideNew_ = 1;
};
