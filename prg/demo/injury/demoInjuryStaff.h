#pragma once
// The medical staff and the stretcher of the lying treatment (cut-scene
// kind 9 with a player who cannot walk off): four extra characters of the
// demo extras actor (its character slots 0-3) who kneel round the injured
// player, and the stretcher, the scene prop in its slot 5, which follows
// him.
#include <cstdint>

namespace game {
class DemoPlayer;
class Player;
}  // namespace game

// The characters and the stretcher are made (when missing) and the
// stretcher takes its model; a stretcher whose old model cannot let go yet
// keeps it.
void demoInjuryStaffPrepare();
// The staff start their motions round the focus player at the places their
// motions' sync records give; the stretcher is attached to him. `lyingRight`
// picks the motions of the set-up without the severe flags.
void demoInjuryStaffPlace(game::DemoPlayer* focus, bool lyingRight);
// One frame: the staff's motions loop and their poses go to their models;
// the stretcher follows the player.
void demoInjuryStaffStep();
// The scene is over: the staff and the stretcher leave the picture.
void demoInjuryStaffHide();
// The staff's motion of a slot (0..3) for either set-up.
std::int32_t demoInjuryStaffMotion(std::uint32_t slot, bool lyingRight);

// Puts a player on his place for the pending restart (its set-up type's
// per-player placement) facing the restart spot; nothing at a kick-off or
// for a player who is not in the match.
void demoInjuryPlaceForRestart(game::Player* p);
