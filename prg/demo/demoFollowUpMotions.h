#pragma once
// The grouped motions of the injury follow-up scenes (scene action 78): the
// focus player's motion by the scene's type, his two partners' motions
// placed against him, and the referee joining one of them.
#include <cstdint>

namespace game {

class DemoPlayer;

// The focus player plays 3176 (type 2), 3170 (type 3) or 3173 (type 4);
// false for another type.
bool demoFollowUpFocusByType(DemoPlayer* focus, std::uint8_t type);
// For types 2..4 the actors of the two slots play the partner motions of
// the type, copying the focus player's mirror; false for another type.
bool demoFollowUpPairByType(DemoPlayer* focus, std::uint8_t type, std::uint32_t slotA, std::uint32_t slotB);
// The referee plays 2360 against the actor of the slot, with his mirror.
bool demoFollowUpRefereeJoins(std::uint32_t slot);

}  // namespace game
