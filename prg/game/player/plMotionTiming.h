#pragma once
// Motion step counts, built-in turns and the ball-contact scratch values
// that the kick, touch and header code share: how many game steps a motion
// (or its rest) takes, how much of its built-in turn is done by the key
// frame, and the one clamped read of the ball's predicted path.
#include <cstdint>

namespace game {
class Player;
}

// ------------------------------------------------------------ step counts

// The frame count of a motion (twice the stored count; 0 without data).
std::int32_t plMotionFrames(std::int32_t motion);
// Steps to play the motion from frame `start` to its end at play speed x.
std::int32_t plMotionStepsFrom(std::int32_t motion, std::int32_t start, float x);
// Steps to play the whole motion at play speed x.
std::int32_t plMotionSteps(std::int32_t motion, float x);
// Steps to play the whole motion at its own speed at the current rate.
std::int32_t plMotionDuration(std::int32_t motion);
// The facing moved one step toward the target facing: the direction comes
// from the flag (0 up, else down) and the channel's mirror sign; it snaps
// to the target once within a step.
void plTurnFacingByStep(game::Player* player, std::uint16_t step, std::int32_t flag);

// ------------------------------------------------------------ built-in turns

// The turn (16-bit) done by the key frame when the motion turns n degrees.
std::uint16_t plMotionTurnAngle(std::int32_t motion, std::uint16_t degrees);
// The same rule from the record's values: turn kind, key frame, length and
// turn segment 0 (start and end in half frames).
std::uint16_t plTurnAngleByKind(std::int32_t kind, std::int32_t keyFrame, std::int32_t frames, bool hasSegment,
                                std::int32_t segStart, std::int32_t segEnd, std::uint16_t degrees);
// The facing after the motion's whole built-in turn from `start`.
std::uint16_t plMotionEndFacing(std::uint16_t start, std::int32_t motion, std::int32_t mirror);
// keyFrame x n x 182 / a (0 for a of 0).
std::int32_t plMotionTurnAtKeyFrame(std::int32_t motion, std::int32_t a, std::uint16_t degrees);
// The touch facing that leaves the player facing `dir` once the motion's
// key-frame turn `turn` is done (the turn undone in the motion's sense;
// foot 1 plays it mirrored).
std::uint16_t plMotionSideOffset(std::int32_t motion, std::int32_t foot, std::uint16_t dir, std::uint16_t turn);
// The side offset angle of a kick motion: its turn by the key frame.
std::uint16_t plMotionKeyFrame(std::int32_t motion);
// The kick motion of a motion's family that suits the touch: the motion
// data has one motion per family, so the motion itself.
std::int32_t plKickMotionParams(game::Player* player, std::int32_t motion, std::uint16_t dir, std::int32_t k, float f);
// The turn-end and phase frames of the motion's marks record (0 none).
std::int32_t plMotionTurnEndFrameOf(std::int32_t motion);
std::int32_t plMotionPhaseFrameOf(std::int32_t motion);
// The brake frame of the motion's marks record, from which the end-of-motion
// decay brakes harder (0 none).
std::int32_t plMotionBrakeFrameOf(std::int32_t motion);
// The motion record's kind (its class; 0 without data).
std::int32_t plMotionKindOf(std::int32_t motion);
std::int32_t plMotionKeyFrameOf(std::int32_t motion);

// ------------------------------------------------------------ ball path

// The ball's predicted state at path frame i, i clamped into 0..223 (all
// zero without a match ball). Every path read of the contact code goes
// through here.
struct plBallPathPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t speed = 0;
    std::int32_t vspeed = 0;
    std::uint16_t dir = 0;
};
plBallPathPoint plBallPathAt(std::int32_t i);

// ------------------------------------------------------------ contact scratch

// Left by the contact tests for the starter that applies them.
extern std::uint16_t plContactRunDir;
// Per side the claim byte a timed contact clears.
extern std::uint8_t plSideBallClaim[2];
// The contact motion check's outputs: the needed speed X, its direction,
// the limb gap of the two-limb distance and the give-up flag for callers
// that scan path frames.
extern std::int32_t gameContactSpeed;
extern std::uint16_t gameContactDir;
extern std::int32_t gameContactGap;
extern std::uint8_t gameContactGiveUp;
