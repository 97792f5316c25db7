#pragma once
// The celebration prop: the prop some goal celebrations use (prop slot 0 of
// the demo extras actor), its model, its placement at a corner, at the
// touch line or on a player, and its animation.
#include <cstdint>

namespace game {
class Player;
}
class demoProp;

// The prop of slot 0, or null.
demoProp* demoCelebrationProp();
// Index 0 makes a type-2 prop, 1 and 2 a type-5 prop, then its model
// becomes 426, 423 or 424; other indexes do nothing.
void demoCelebrationPropChoose(std::uint32_t index);
// Mode 0 the touch line, 1 and 2 on the actor, 3 the corner; others
// nothing.
void demoCelebrationPropPlace(std::uint32_t mode, game::Player* actor);
// The corner by the signs of the actor's target point; its corner flag is
// hidden.
void demoCelebrationPropCorner(game::Player* actor);
// At the touch line by the goal scene's celebration point.
void demoCelebrationPropTouchLine();
void demoCelebrationPropAttach(game::Player* actor);
void demoCelebrationPropPlay(bool mirror, std::int32_t animation, float startFrame);
void demoCelebrationPropStep(std::uint32_t mode);

// The corner (x, z) for a target point, and the entry of the stadium's
// corner-flag list that stands there.
void demoCelebrationCorner(float targetX, float targetZ, float* x, float* z, std::uint32_t* flagEntry);
// Hides entry `entry` (0..3) of the stadium's corner-flag list and its
// shared flag object, through the stadium's corner-flag command; entry 0
// stands at (-x, -z), 1 at (-x, +z), 2 at (+x, -z), 3 at (+x, +z).
void demoStadiumHideCornerFlag(std::uint32_t entry);
void demoStadiumShowCornerFlag(std::uint32_t entry);
// Shows again every corner flag the scenes have hidden.
void demoStadiumRestoreCornerFlags();
// The stadium command's kind that names entry `entry`.
std::int32_t demoStadiumCornerFlagKind(std::uint32_t entry);
