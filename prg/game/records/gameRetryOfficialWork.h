#pragma once
// A linesman's own signal bytes (the signal he shows, his flag pose, the
// hand he holds the flag in and the pending-flag byte) that his body's
// record leaves out but that carry from one frame to the next. A retry
// frame keeps them beside his body's record.
#include <cstdint>
#include <vector>

class gameAnime;

namespace game {
class Linesman;
class Player;
}

constexpr std::uint32_t kRetryLinesmanBytes = 4;

// The linesman whose body the player is, or none.
game::Linesman* gameRetryLinesmanOf(const game::Player* body);
// Appends his image (kRetryLinesmanBytes bytes).
void gameRetryLinesmanSave(const game::Linesman& l, std::vector<std::uint8_t>& out);
// Puts an image back; one of another length, or with a signal or pose
// code he never shows, is refused whole and changes nothing.
bool gameRetryLinesmanLoad(game::Linesman& l, const std::uint8_t* image, std::uint32_t n);

// The match's own visible byte of a motion channel. A replay that a retry
// put back on screen goes on on the live characters' channels (it borrows
// them, where the replay first shown had figures of its own) and poses
// them, hiding those the recording has away; while it holds a channel the
// match's byte is the one the replay keeps to give back. Otherwise it is
// the channel's own.
std::uint8_t gameRetryChannelShown(const gameAnime& channel);
