#pragma once
// The network questions of the possession code and the give-way order of
// the player AI.
#include <cstdint>

namespace game {
class Player;
class TeamPlayer;

// This machine drives the ball (always in a local match).
bool plHoldsBallToken();
// The ball is driven by the other machine: no local kick then (never in a
// local match).
bool gameIsRemoteSide();
// The squared distance the last take test measured.
extern std::uint32_t plContactDistSq;

}  // namespace game

// Files an order (a give-way event, kind 2) for the team player's entry
// aimed at the player in the target slot; a negative duration takes the
// default. 0 when one naming that slot is already filed.
std::int32_t plAiGiveOrder(game::TeamPlayer** entry, std::uint8_t targetSlot, float duration);
