#pragma once
// A player's work fields that his record image leaves out but that carry
// from one frame to the next (the mark and marking block, the meeting of
// the ball, the goalkeeper's work, the set-piece bytes). A retry frame
// keeps them beside the player's record.
#include <cstdint>
#include <vector>

namespace game {
class Player;
}

// Appends the player's work image (little-endian, fixed length).
void gameRetryPlayerWorkSave(const game::Player& p, std::vector<std::uint8_t>& out);
// Puts an image back; one of another length or kind (a squad player's
// image for a bare player or the reverse), or with a slot, grid cell, zone
// class or distance out of range, is refused whole and changes nothing.
bool gameRetryPlayerWorkLoad(game::Player& p, const std::uint8_t* image, std::uint32_t n);
