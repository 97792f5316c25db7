#pragma once
// The draw camera: the viewpoint everything drawn in 3D is seen through.
// Position, unit direction and distance to the point looked at, roll, field
// of view, near and far; pitch, yaw and the camera-to-world matrix are
// derived on demand and cached (flags). Draw units are metres with y up.
//
// Kinds: the plain camera, the look-at camera (with a depth-of-field model;
// the kind of the game-wide default camera) and the animated camera, whose
// values are played from animation channels. Main thread only.
#include <cstdint>

#include "zq/zqMath.h"

class camera {
public:
    enum : std::uint32_t {
        kPitchCached = 1u << 0,
        kYawCached = 1u << 1,
        kWorldValid = 1u << 2,
    };

    camera() { setDefaults(); }
    virtual ~camera() = default;
    camera(const camera&) = delete;
    camera& operator=(const camera&) = delete;

    virtual void update() {}
    // Called when pushed on and popped off the camera stack.
    virtual void activate() {}
    virtual void deactivate() {}
    virtual void notify(std::int32_t, std::int32_t) {}
    // Kept by the camera stack each frame.
    virtual std::int32_t frameResult(std::int32_t) { return 0; }
    virtual void applyToScene(struct cameraDofScene* scene, std::int32_t flag)
    {
        (void)scene;
        (void)flag;
    }

    void setDefaults();
    // Looks at a point; looking at the own position keeps the direction.
    void lookAt(const zqVec3& point);
    zqVec3 getTarget() const;
    void setPosition(const zqVec3& v) { position = v; }
    // Taken as given (not normalised); every cache is dropped.
    void setDirection(const zqVec3& v);
    float getPitch();
    float getYaw();
    void setRoll(float angle);
    void setAngles(float pitchAngle, float yawAngle);
    // Angle offsets laid over the camera (a shake clip): the sums are
    // wrapped only when strictly outside -pi..pi; pitch is not clamped.
    void setPitchYaw(float pitchAngle, float yawAngle) { setAngles(pitchAngle, yawAngle); }
    void addPitchYaw(float pitchOffset, float yawOffset);
    void addRoll(float rollOffset);
    const zqMatrix& getWorldMatrix();
    void setWorldMatrix(const zqMatrix& m, bool takePosition);
    void setFov(float v);
    void setNearDistance(float v);
    void setFarDistance(float v);
    void setDistance(float v);
    void setCentre(float x, float y);
    // Every field and the matrix.
    void copy(const camera& from);
    // frameHeight / (2 tan(fov / 2)), or -1 for an orthographic camera.
    float focalLength(float frameHeight) const;
    void setFocalLength(float focal, float frameHeight);

    std::uint32_t flags = 0;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    // Vertical, radians; negative selects an orthographic projection.
    float fov = 0.0f;
    float orthoWidth = 0.0f;
    float orthoHeight = 0.0f;
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 direction{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    float pitchCos = 0.0f;
    zqMatrix worldMatrix{};
};

// The depth-of-field blur table of the look-at camera, read by the display
// scenes: 256 entries, 0.5 sharp, towards 0 in front and 1 behind.
extern float cameraDofTable[256];

class cameraLookAt : public camera {
public:
    cameraLookAt() { setLookAtDefaults(); }
    void setLookAtDefaults();
    void update() override;
    void applyToScene(cameraDofScene* scene, std::int32_t flag) override;
    void copy(const cameraLookAt& from);

    void setDofEnabled(bool on) { dofEnabled = on ? 1 : 0; }
    void setFNumber(float v) { fNumber = v; }
    void setMaxBlur(float v) { maxBlur = v; }
    void setNearExtra(float v) { nearExtra = v < 0.0f ? 0.0f : v; }
    void setFarExtra(float v) { farExtra = v < 0.0f ? 0.0f : v; }

    std::uint8_t dofEnabled = 0;
    float fNumber = 2.8f;
    float maxBlur = 0.002f;
    float nearExtra = 0.0f;
    float farExtra = 0.0f;
    float dofNear = 0.0f;
    float dofFar = 0.0f;
};

// What the display scenes offer the look-at camera's depth of field: a
// switch that may refuse to be set, and the table with its range.
struct cameraDofScene {
    virtual ~cameraDofScene() = default;
    virtual bool dofSwitchSettable() = 0;
    virtual void setDofSwitch(bool on) = 0;
    virtual void takeDofTable(const float* table, float nearDistance, float farDistance) = 0;
};

// One sample of a camera animation channel: kind 0 a rotation (quaternion)
// and translation, 1 a position, 2 a field of view in degrees, 3 the near
// and 4 the far distance (in value[0]).
struct cameraAnimSample {
    std::int32_t kind = -1;
    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec3 translation{0.0f, 0.0f, 0.0f};
    float value[3] = {0.0f, 0.0f, 0.0f};
};

// The animation data a camera plays: the frame count, its own rate when bit
// 0 of flags is set, and six channels sampled at a time.
class cameraAnimData {
public:
    virtual ~cameraAnimData() = default;
    virtual std::uint32_t frameCount() const = 0;
    virtual std::uint32_t flags() const = 0;
    virtual float frameRate() const = 0;
    virtual bool sample(std::uint32_t channel, float time, cameraAnimSample* out) const = 0;
};

// The rate of animations that carry none.
extern float cameraAnimDefaultRate;

class cameraAnim : public camera {
public:
    cameraAnim() = default;
    // Plays data (not owned; null for none).
    void setAnimation(const cameraAnimData* data);
    // Answers the time actually used.
    float evaluate(float t);

    const cameraAnimData* animData = nullptr;
    float length = 0.0f;
    float frameRate = 0.0f;
    std::uint8_t loop = 0;
};

// ---- the game-wide default camera ------------------------------------------
cameraLookAt& cameraGlobal();
// The near distance cameraGlobalReset starts from (match units).
extern float cameraGlobalNearSetting;
void cameraGlobalSetFocalLength(float x);
void cameraGlobalSetNearFar(float n, float f);
void cameraGlobalSetRoll(float a);
void cameraGlobalLookAt(float x, float y, float z);
// Moves the eye, keeping the point looked at.
void cameraGlobalSetPosition(float x, float y, float z);
void cameraGlobalReset();

// ---- units -----------------------------------------------------------------
// Match units (1/256 m, y down) and draw units (m, y up).
zqVec3 drawFromMatch(const zqVec3& v, float scale);
zqVec3 matchFromDraw(const zqVec3& v, float scale);
// m = m Ry(angle).
void matrixRotateYaw(zqMatrix* m, float angle);
