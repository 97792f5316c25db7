#pragma once
// The rail cameras of fixed positions 33-40 and the replay's goal-mouth
// camera.
//
// A rail camera is a dolly on a track beside the pitch: its point slides
// along the rail to follow the subject, accelerating, cruising and braking
// like a real dolly. Positions 33-36 ride the corner rails (16.5 m along the
// touch line from the corner, then along the goal line), 37 and 38 a rail
// across the pitch behind each goal, 39 and 40 a rail along each touch line.
//
// Units: match space (1/256 m, y negative upwards). The time step is in
// seconds; zero or less places the camera at once.
#include <cstdint>

#include "zq/zqMath.h"

// One coordinate moved toward its goal within the time step dt: accelerate
// over the ramp time `accel` (seconds to top speed), cruise at most at
// `topSpeed` per second and brake to arrive at rest on the goal. `rate` is
// the coordinate's speed per second, carried from frame to frame.
void gameMotionProfileStep(float* value, float* rate, float goal, float topSpeed, float accel, float dt);

// The rail routines as pure steps: B the position's table point, S the
// subject's point and V its velocity per frame; the camera point, its rate
// and its aim (rail goal, height, side distance) are read and written. A
// top speed of zero or less takes the rail's own.
void gameCameraCornerRail(zqVec4* camera, zqVec4* rate, zqVec4* aim, const zqVec4& B, const zqVec4& S, float dt,
                          float topSpeed);
void gameCameraGoalEndRail(zqVec4* camera, zqVec4* rate, zqVec4* aim, const zqVec4& B, const zqVec4& S, float dt,
                           float topSpeed);
void gameCameraSideRail(zqVec4* camera, zqVec4* rate, zqVec4* aim, const zqVec4& B, const zqVec4& S,
                        const zqVec4& V, float dt, float topSpeed);

// The hooks of the position table: the subject is read from the view record.
void gameCameraCornerRailHook(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                              float t, float topSpeed);
void gameCameraGoalEndRailHook(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                               float t, float topSpeed);
void gameCameraSideRailHook(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                            float t, float topSpeed);

// ------------------------------------------------------------ goal mouth

// The replay's view from just behind the goal, beside a post, low, looking
// back into the goal area; it turns to follow a ball that goes wide, into
// the net or high.
struct gameCameraGoalMouth {
    std::uint8_t mouthStarted = 0;
    std::uint16_t mouthFrame = 0;  // recorded frame at which it starts
    zqVec3 mouthBase{0.0f, 0.0f, 0.0f};
    zqVec3 mouthAim{0.0f, 0.0f, 0.0f};
    zqVec3 mouthOffset{0.0f, 0.0f, 0.0f};
    zqVec3 mouthOffsetSmooth{0.0f, 0.0f, 0.0f};
    std::int16_t mouthYaw = 0;    // held turns, 65536 to a full turn
    std::int16_t mouthPitch = 0;
    float mouthTurn = 0.0f;
    float mouthSpan = 0.0f;
};

// What the goal-mouth camera reads of the replay being played: its ring of
// recorded frames and the recorded ball. The replay camera supplies it.
class gameCameraMouthReplay {
public:
    virtual ~gameCameraMouthReplay() = default;
    // The ring: current frame, first frame and ring length.
    virtual std::uint16_t currentFrame() const = 0;
    virtual std::uint16_t firstFrame() const = 0;
    virtual std::uint16_t ringLength() const = 0;
    // The recorded frame of the event the replay shows.
    virtual std::uint16_t eventFrame() const = 0;
    // The recorded ball's x and z at a frame; false when the frame holds none.
    virtual bool ballAt(std::uint16_t frame, float* x, float* z) const = 0;
    // Whether a recorded frame marks the event.
    virtual bool marksEvent(std::uint16_t frame) const = 0;
};

// On the replay camera's first frame.
void gameCameraGoalMouthStart(gameCameraGoalMouth* m, const gameCameraMouthReplay& replay);
// Every frame: until it has started, only waits for the replay to pass its
// frame; afterwards turns the view after the ball (the ball's point now).
// Answers whether it had started.
bool gameCameraGoalMouthStep(gameCameraGoalMouth* m, const gameCameraMouthReplay& replay, const zqVec4& ball);
