#pragma once
// The free-running and run-steering values of a player. They live in the
// state block's work fields (the block's layout is the retry snapshot's),
// so the running code reads them through these names only.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plrun {

// The direction the current turn motion ends in, and the facing goal of
// the running turns (183, 187, 188, 193).
inline std::uint16_t& turnTarget(game::Player& p) { return p.st.targetFacing; }
inline std::uint16_t& turnTarget2(game::Player& p) { return p.st.targetDir2; }
// A copy of the movement direction that the run steps keep.
inline std::uint16_t& refDir(game::Player& p) { return p.st.heldFacing; }
// Non-zero (2 to 4) while a turn or stop motion is being played out.
inline std::uint8_t& turnFrames(game::Player& p) { return p.st.countD; }
// Frames during which a run step only loops its motion.
inline std::uint8_t& turnLock(game::Player& p) { return p.st.countH; }
// Frames since a ball touch still count down here (set by the contact code).
inline std::uint8_t& touchCountdown(game::Player& p) { return p.st.countG; }
// 16 while a run step hands over to the step selector.
inline std::uint16_t& holdStep(game::Player& p) { return p.st.workWordD; }
// The per-frame facing change of motion 849 (signed).
inline std::int16_t turnStep(const game::Player& p) { return static_cast<std::int16_t>(p.st.workHalf[0]); }
inline void setTurnStep(game::Player& p, std::int32_t v) { p.st.workHalf[0] = static_cast<std::uint16_t>(v); }
// 0 turn round, 2 sideways, 3 diagonal, 4 straight on, 128 undecided,
// 255 motion chosen.
inline std::uint16_t& runMode(game::Player& p) { return p.st.workHalf[1]; }
// Where to run, where to look, and the run direction of the last decision.
inline std::uint16_t& runDir(game::Player& p) { return p.st.plannedDir; }
inline std::uint16_t& lookDir(game::Player& p) { return p.st.workHalf2[0]; }
inline std::uint16_t& savedRunDir(game::Player& p) { return p.st.workHalf2[1]; }
// The wanted run speed (2816..6400 once the run starts).
inline std::int32_t& targetSpeed(game::Player& p) { return p.st.workInt; }
// Squared distance (1/256 m units) within which the target counts as reached.
inline std::int16_t arrivalRadius(const game::Player& p) { return static_cast<std::int16_t>(p.st.actionWork[4]); }
inline void setArrivalRadius(game::Player& p, std::int32_t v) { p.st.actionWork[4] = static_cast<std::int16_t>(v); }
// Run class of the last decision (0..5, 255 at entry).
inline std::uint8_t& runKind(game::Player& p) { return p.st.workByte1; }
// Countdowns: the decision one is counted down by the timer step, the
// others by the free run itself.
inline std::uint8_t& decisionCountdown(game::Player& p) { return p.st.countA; }
inline std::uint8_t& settleCountdown(game::Player& p) { return p.st.workByte2; }
inline std::uint8_t& walkCountdown(game::Player& p) { return p.st.workByte3; }
inline std::uint8_t& stepCountdown(game::Player& p) { return p.st.workBytes2[0]; }
// The two ability percentages taken at the run's (re)start.
inline std::uint8_t& abilityPercentA(game::Player& p) { return p.st.workBytes6[0]; }
inline std::uint8_t& abilityPercentB(game::Player& p) { return p.st.workBytes6[1]; }
inline std::uint8_t& standFlag(game::Player& p) { return p.st.workBytes6[2]; }
// The kept command word, cleared when a run arrives.
inline std::uint32_t& thirdCommand(game::Player& p) { return p.st.commandCopy; }
// The speed and step count of the sprint start (motion 49).
inline std::int32_t secondTargetSpeed(const game::Player& p) { return p.st.topSpeed; }
inline std::int32_t secondSpeedReduction(const game::Player& p) { return p.st.staminaPenalty2; }

// The squad player's movement kind (0..7, written by the player AI) and
// watched players (slots, 0 none); 0 for any other player.
std::uint8_t movementKind(const game::Player& p);
void setMovementKind(game::Player& p, std::uint8_t kind);
std::uint8_t watchedPlayer(const game::Player& p, int which);

}  // namespace plrun
