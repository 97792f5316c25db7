#pragma once
// Small shared steps of the ball's contact code (the check, the contact
// test and the reactions).
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/plHelpers.h"

namespace game::contact {

inline std::uint32_t sf(std::uint32_t n) { return gameScaleFrames(n); }
inline std::int32_t diff8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// The running motion's id and kind (the animator's class byte); -1 and 0
// without a channel.
std::int32_t motionOf(const Player* p);
std::int32_t kindOf(const Player* p);
// The player's stature byte (ability 40).
std::int32_t statureOf(const Player* p);
// The ball's y is above the player's reach at factor n.
bool ballAbove(const Ball* b, const Player* p, std::int32_t n);
// The controller id names a player; the player is that controller.
bool hasController(const MatchState* st);
bool isController(const MatchState* st, const Player* p);
// The player is gameToucherLog entry 0.
bool isLastToucher(const MatchState* st, const Player* p);
// The last toucher is a player of this player's side.
bool touchedLastBySide(const MatchState* st, const Player* p);
// The side of the player (0 for slots 1..11, 1 for 12..22).
int sideOf(const Player* p);
// This machine plays the ball: a local match, or the ball's owner.
bool ownsBall();
// A machine that does not own the ball leaves contacts to the owner while
// the remote-control flag is set or the ball has no controller.
bool leavesContactsToOwner(const MatchState* st);
// The referee manager of the current match (null without one).
RefereeManager* referees();
// The offside step after a touch: the touch is noted, and when it was not
// an offside touch the positions are marked for the next pass.
void offsideStep(Player* p);
// The player's channel is active and his action is none of the busy ones.
bool isFreeForAction(Player* p);

}  // namespace game::contact
