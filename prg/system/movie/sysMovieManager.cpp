/*
 * Keeps the single manager and drives the listed movies once per frame. The search folders are
 * held apart from the manager, so they survive its destruction and are copied into the next one.
 * The list holds plain pointers: stopping or destroying the manager stops players but deletes no
 * movie.
 */
#include "prg/system/movie/sysMovieManager.h"

#include "prg/system/movie/sysMovie.h"
#include "prg/system/movie/sysMoviePlayer.h"

namespace {

sysMovieManager* gManager = nullptr;

std::vector<std::string>& programFolders()
{
    // Allocated once and not deleted, so the list stays usable until the program ends, whatever
    // the order of static destruction.
    static std::vector<std::string>* folders = new std::vector<std::string>;
    return *folders;
}

}  // namespace

void sysMovieManager::recomputeFlag()
{
    // Starts from zero so that removing the last mode 1 movie clears the flag.
    flagWord = 0;
    for (sysMovie* movie : movies)
        if (movie->mode == 1)
            flagWord = 1;
}

sysMovieManager* sysMovieManagerGet()
{
    if (!gManager) {
        gManager = new sysMovieManager;
        gManager->folders = programFolders();
    }
    return gManager;
}

sysMovieManager* sysMovieManagerCurrent() { return gManager; }

void sysMovieManagerDestroy()
{
    if (!gManager)
        return;
    sysMovieManagerStopAll();
    delete gManager;
    gManager = nullptr;
}

void sysMovieSetSearchFolders(const std::vector<std::string>& folders)
{
    programFolders() = folders;
    if (gManager)
        gManager->folders = folders;
}

std::uint32_t sysMovieManagerUpdate()
{
    // The movie screen area is cleared by the display code that draws it;
    // the recording device has nothing to clear.
    sysMovieManager* manager = sysMovieManagerGet();
    for (sysMovie* movie : manager->movies) {
        // Other values are clamped on the way, so -0.5 would mute the movies instead of leaving
        // them alone.
        if (manager->volume != -1.0f)
            sysMovieSetVolume(movie, manager->volume);
        movie->player->update(movie->volume);
        if (movie->player->state() == kSysMovieStatePlaying)
            ++movie->frameCounter;
    }
    return manager->flagWord;
}

void sysMovieManagerStopAll()
{
    if (!gManager)
        return;
    for (sysMovie* movie : gManager->movies) {
        const std::uint32_t state = movie->player->state();
        // Players in other states are left as they are; stopping a finished one would turn its
        // state into stopped.
        if (state == kSysMovieStatePlaying || state == kSysMovieStateStarting)
            movie->player->stop();
    }
    gManager->movies.clear();
    gManager->folders.clear();
    gManager->recomputeFlag();
}

sysMovie* sysMovieManagerMainMovie()
{
    if (!gManager)
        return nullptr;
    for (sysMovie* movie : gManager->movies)
        if (movie->mode == 1)
            return movie;
    return nullptr;
}

std::uint32_t sysMovieManagerState()
{
    sysMovie* movie = sysMovieManagerMainMovie();
    return movie ? movie->player->state() : 0;
}
