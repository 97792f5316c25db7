#pragma once
// Small free helpers of the player code: angles and turns, squared
// distances, powers, the motion-window tests and the motion turn values.
#include <cstdint>

class gameAnime;
namespace game {
struct Ball;
class Player;
}

// ------------------------------------------------------------ angles

// current moved a step the short way when target is more than 1/16 turn
// away; current unchanged within that.
std::uint16_t plTurnStepUnlessNear(std::uint16_t current, std::uint16_t step, std::uint16_t target);
// Direction from point 1 to point 2 (differences truncated to integers).
std::uint16_t plAngleBetween(float x1, float z1, float x2, float z2);
// The angle halfway from a toward b the short way (b when the halves meet).
std::uint16_t plAngleMidway(std::uint16_t a, std::uint16_t b);
// ------------------------------------------------------------ arithmetic

float gameSquaredDistance(float x1, float z1, float x2, float z2);
std::int32_t gameSquaredDistanceInt(float x1, float z1, float x2, float z2);
std::int32_t gameAbsInt(std::int32_t a);
// n-th powers for n >= 1, wrapping at 32 bits.
std::int32_t plPow512(std::int32_t n);
std::int32_t plPow640(std::int32_t n);
std::int32_t plPow1536(std::int32_t n);
// {v.x, 0, v.z, 1}.
void plGroundPoint(const float* v, float out[4]);
std::int32_t plNone();

// ------------------------------------------------------------ motion windows

bool plIsMotionSetA(const gameAnime* channel);
bool plIsMotionWindowA(const gameAnime* channel);
bool plIsMotionWindowB(const gameAnime* channel);
bool plIsMotionClassRange(const gameAnime* channel);
// The hold time of the side-step motions for a type (0 for other motions).
std::int32_t plMotionHoldTime(const gameAnime* channel, std::int32_t type);
// The first and second frame mark and the class value of a motion (0 when
// the motion has none).
std::int32_t plMotionFirstMarkOf(std::int32_t motion);
// The take-off frame of a jump motion (0 none).
std::int32_t plMotionTakeOffOf(std::int32_t motion);
std::int32_t plMotionSecondMarkOf(std::int32_t motion);
std::int32_t plMotionClassValueOf(std::int32_t motion);
// The frame a slide tackle (contact kind 19) has passed its contact at:
// twice its contact mark, which is kept in pairs of frames (0 when the
// motion has none).
std::int32_t plMotionContactMarkFrameOf(std::int32_t motion);
// The frame at which a set-piece run-up may be re-timed to meet the ball
// (0 none).
std::int32_t plMotionRetimeFrameOf(std::int32_t motion);
// The length of the ball's predicted path (at most 223).
std::int32_t gameBallTrajLen();
// The current match's ball (null without a match) and an index clamped into
// the ball's predicted path.
game::Ball* plMatchBall();
std::int32_t plBallPathIndex(std::int32_t i);

// ------------------------------------------------------------ motion turns

// The motion's turn in degrees, with the three motions whose recorded
// value is not the one played.
std::int32_t plMotionTurnDegrees(std::int32_t motion);
std::int32_t plMotionTurnAbs(std::int32_t motion);
// The 16-bit turn of a motion.
std::uint16_t plMotionTurnAngleById(std::int32_t motion);
// a moved by b in the motion's turning sense (mirrored: the other way).
std::uint16_t plMotionTurnStep(std::int32_t motion, std::uint16_t a, std::uint16_t b, std::int32_t mirror);

// ------------------------------------------------------------ separation

// Once a frame after the players moved: every overlapping pair of the 23
// actors is pushed apart and each pushed player reacts to the contact.
void gamePlayersSeparate();
// ------------------------------------------------------------ ball queries

// Direction and integer squared distance from the ball (its recorded
// position while a replay plays back) to a point.
std::uint16_t gameBallAngleToPoint(float x, float z);
std::int32_t gameBallDistSqToPoint(std::int32_t x, std::int32_t z);
// a, at most the ball's present speed (a itself without a ball).
std::int32_t gameCapByBallSpeed(std::int32_t a);

// The replay's note of a hard kick of a special action: flag 1 and a
// camera value (at least 1). Kept here until the replay manager holds it.
struct gameReplayKickNote {
    std::uint8_t flag = 0;
    std::uint8_t value = 0;
};
gameReplayKickNote& gameReplayKickNoteRecord();

// The focus actor of the current event back to none; the camera's focus
// timing restarts.
void gameCameraFocusReset();
// Nobody in possession any more; the match's ball-hold timer restarts.
void gameBallHolderClear();
// The computer player logic's decision after a ball event.
void plAiDecideFromEvents(game::Player* player);
