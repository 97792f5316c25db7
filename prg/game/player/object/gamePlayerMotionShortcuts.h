#pragma once
// Shortcuts through which player code starts motions on a player's channel
// and places the player.
#include <cstdint>

class gameAnime;
namespace game {
class Player;
}

// Starts a motion on the player's channel with its mirror flag and the
// default blend (3 frames, mode 2 while the channel plays a match motion
// below 2230; 1 frame, mode 0 after a cut-scene motion).
void gamePlayerSetMotionP(std::int32_t motion, game::Player* player, float startFrame);
// Starts a motion with the channel's mirror flag and blend mode 2.
void gamePlayerSetMotion(gameAnime* channel, std::int32_t motion, float startFrame, float blendFrames);
// The position := (x, y, z, 1).
void gamePlayerSetPosition(game::Player* player, float x, float y, float z);
// Copies three floats into the player's position.
void gamePlayerCopyPosition(const float* v, game::Player* player);
// The hidden flag of the player's model; false without a channel or a
// model (or for a model of skeletons only, which is never drawn).
bool gamePlayerModelHidden(const game::Player* player);
// Resets the channel of the player with the id and stops its tracks.
void gamePlayerResetMotionById(const std::uint8_t* id);
