#pragma once
// The match's per-step feeds of its listeners: the clock minutes and the new
// ball touches, posted to the listener registry.
#include <cstdint>

namespace game {
class Manager;
}

// Posts a kind-0 notification for every clock minute that passed since the
// one reported last (several in one step when several passed), in order.
void gameClockFeedStep(game::Manager* m);
// Posts a kind-12 notification when the ball-touch list has a new entry that
// names a player.
void gameTouchFeedStep(game::Manager* m);
// The 3-bit grade (bits 8-10 of the record word) of a squad player.
std::uint8_t gameSituationPlayerGrade(std::uint32_t side, std::uint8_t index);
