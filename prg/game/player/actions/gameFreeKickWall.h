#pragma once
// The free-kick wall: who stands in it, the reaction a person orders for it
// and the computer's own choice.
#include <cstdint>

// Recounts the defending side's players in the wall action into the
// set-piece record's ten wall slots and the sides' wall counts.
void gameCountWall();
// The wall count of the side that does not take the free kick.
std::int32_t gameWallSize();
// A person's wall button held by a defending player sets the wall order
// (once per free kick).
void gameTakeWallOrder();
// The computer's reaction for a wall member: 1 jump, 2 hold, 3 charge.
std::int32_t gameAiWallReaction();
// The reaction that the wall buttons in a stick word ask for (255 none).
std::uint8_t gameWallButtonReaction(std::uint32_t stick);
// The set-piece record's wall order byte (255 none).
std::uint8_t gameWallOrder();
void gameSetWallOrder(std::uint8_t order);
