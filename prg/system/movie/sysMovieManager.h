#pragma once
// The movie manager: the list of movie objects, the folders searched for
// movie files and a volume value that the movie screen sets. One instance,
// created on first use; main thread only.
#include <cstdint>
#include <string>
#include <vector>

class sysMovie;

class sysMovieManager {
public:
    // 1 while a listed movie has mode byte 1; recomputed when the list
    // changes.
    std::uint32_t flagWord = 0;
    // The volume the update gives every movie; -1.0 leaves them alone.
    float volume = -1.0f;
    std::vector<sysMovie*> movies;
    std::vector<std::string> folders;

    void recomputeFlag();
};

// The manager, created on first use with the program's movie folders.
sysMovieManager* sysMovieManagerGet();
// The manager when it exists, else null.
sysMovieManager* sysMovieManagerCurrent();
// Stops every movie and deletes the manager (the movie objects stay with
// their owners).
void sysMovieManagerDestroy();
// The folders searched for movie files, in order: kept for the program and
// given to the manager (now and whenever one is created).
void sysMovieSetSearchFolders(const std::vector<std::string>& folders);

// Once per frame: gives every listed movie the manager's volume (unless it
// is -1.0), runs its player's update, and counts a frame on every movie that
// plays. Answers the flag word.
std::uint32_t sysMovieManagerUpdate();
// Stops every listed movie's player and empties the lists.
void sysMovieManagerStopAll();
// The first listed movie whose mode byte is 1, or null.
sysMovie* sysMovieManagerMainMovie();
// The player state of that movie (0 without one).
std::uint32_t sysMovieManagerState();
