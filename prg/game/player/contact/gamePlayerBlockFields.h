#pragma once
// The work fields of the block action (12) beyond those its lead-opponent
// poke already names (gamePlayerBlockLead.h): the target's slot is
// workByteC, the open ball contact workBytes5[1], the first flag
// workBytes5[3] and the tried body contact contactState. The marking
// countdown of the step-in lives in workBytes5[4], the reach frame of the
// turning reach in workByteD and the stretch's needed speed in
// actionWork[2]. countF is the hold countdown, countG the touch cooldown,
// heldFacing the kept run direction.
#include <cstdint>

#include "prg/game/player/contact/gamePlayerBlockLead.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

inline std::uint8_t& blockTarget(Player& p) { return p.st.workByteC; }
inline std::uint8_t& blockBodyTried(Player& p) { return p.st.contactState; }
inline std::uint8_t& blockMarkCount(Player& p) { return p.st.workBytes5[4]; }
inline std::uint8_t& blockHoldTimer(Player& p) { return p.st.countF; }
inline std::uint8_t& blockTouchCooldown(Player& p) { return p.st.countG; }
inline std::uint8_t& blockReachFrame(Player& p) { return p.st.workByteD; }
inline std::int32_t& blockNeedSpeed(Player& p) { return p.st.actionWork[2]; }

// The player a block is aimed at: its stored slot, or the opposing side's
// lead player when the slot names nobody (outside 1..22).
Player* blockTargetOf(Player& p);
// The opposing side's lead player, or none.
Player* blockOpposingLead(const Player& p);
// The player is his own side's lead player.
bool blockIsLead(const Player& p);
// The player's contact step put him into a contact reaction (16 or 20).
bool plInContactReaction(const Player& p);

// The team-entry flag of the player's entry in his team manager (set by
// the computer side's team management; it bars the turning reach).
std::uint8_t gameTeamEntryFlagOf(const Player& p);

// The player is in one of the challenge's contact steps (action 2).
bool plInChallengeSteps(const Player& p);

// Room for the contact record that the contact queries fill and read.
struct BlockContactRecord {
    alignas(8) std::uint8_t bytes[256] = {};
};

}  // namespace game

// The block direction a caller writes before asking for a block reaction
// in mode 4.
extern std::uint16_t gameMotionDirOut;

// The point the ball-target and block decisions leave for the block run
// (x, y, z).
extern float gameTargetPoint[3];

// Asks the match camera for an effect lasting the given number of frames.
void gameCameraRequestEffect(std::int32_t steps);
