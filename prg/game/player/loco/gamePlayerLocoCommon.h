#pragma once
// Shared small steps of the standing, stopping, walking and turning code:
// the player's locomotion work fields under their own names, motion starts
// with the usual blends and the frame-rate scaled brakes.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

class gameAnime;

namespace plloco {

// Frames during which a stop or turn blocks new turns (the turn-lock).
inline std::uint8_t& turnLock(game::Player& p) { return p.st.countH; }
// Non-zero (2 to 4 frames) while a running transition is played out.
inline std::uint8_t& turnFrames(game::Player& p) { return p.st.countD; }
// The decision countdown of the free run.
inline std::uint8_t& decisionCountdown(game::Player& p) { return p.st.countA; }
// The run direction of the free run's last decision.
inline std::uint16_t& savedRunDir(game::Player& p) { return p.st.workHalf2[1]; }
// The look direction of the free run.
inline std::uint16_t& lookDir(game::Player& p) { return p.st.workHalf2[0]; }

// Frames that make n steps of 1/60 s at the current rate.
std::uint8_t frames(std::int32_t n);
// Starts a motion from a frame, mirror kept, with the default blend of the
// motion being left (3 frames mode 2; 1 frame mode 0 after a cut-scene id).
void startDefault(gameAnime* c, std::int32_t motion, float frame);
// The same, then the blend restarted over n frames.
void startBlend(gameAnime* c, std::int32_t motion, float frame, std::int32_t blend);
// The exit mark and the limit frame of a motion, and the running motion's
// source kind (0 when unknown).
std::int32_t markOf(std::int32_t motion);
std::int32_t limitOf(std::int32_t motion);
std::int32_t kindOf(const gameAnime* c);
// Run speed down by the whole part of 1024 x the frame factor, not below 0.
void brake(game::Player& p);
// +1 while the channel plays unmirrored, -1 mirrored.
std::int32_t sign(const gameAnime* c);
// Whether (a - b) as an angle is at most a half turn.
inline bool sideUp(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) <= 32768; }
inline std::uint16_t add(std::uint16_t a, std::int32_t b) { return static_cast<std::uint16_t>(a + b); }

}  // namespace plloco
