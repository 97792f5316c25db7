#pragma once
// Movie objects: a movie found in the data folders, played by its player
// into a texture that the title and menu screens draw. Main thread only.
#include <cstdint>

class sysMoviePlayer;

class sysMovie {
public:
    sysMoviePlayer* player = nullptr;  // one reference
    std::uint32_t frameCounter = 0;    // frames the movie has been playing
    float volume = 1.0f;               // 0.0 to 1.0
    std::uint8_t mode = 0;             // given at creation; 1: the movie screen shows it
    std::uint8_t created = 1;
    std::uint8_t open = 0;
};

// A movie object with a new player, its volume set to the game's movie
// volume (the movie manager's volume value, full volume while that is
// unset), appended to the movie manager's list.
sysMovie* sysMovieCreate(std::uint8_t mode);
// Finds `name` in the movie manager's folders ("folder/name" through the
// "LOCAL" device), else takes the name itself, and plays it from the start
// at full volume. False, leaving the movie as it was, for a null or empty
// name or one that would leave its folder (absolute, "..", a drive); false
// when no file is found or the player refuses it.
bool sysMovieOpen(sysMovie* movie, const char* name);
// Takes it off the manager's list (the manager goes when its list becomes
// empty), stops and releases its player, deletes it.
void sysMovieDestroy(sysMovie* movie);
// Clamped to 0.0 .. 1.0; an unchanged value changes nothing.
void sysMovieSetVolume(sysMovie* movie, float v);
// Plays again from the start at full volume.
void sysMovieRewind(sysMovie* movie);
// The player has finished (played to its end or aborted).
bool sysMovieIsFinished(const sysMovie* movie);
// The video width and height and the texture's UV scale; then the player
// takes a new picture when one arrived.
void sysMovieGetSize(sysMovie* movie, std::int32_t sizeOut[2], float uvOut[2]);
