/*
 * Creates, opens, rewinds and destroys movie objects, each pairing a sysMoviePlayer with the
 * volume and frame count the manager works on. A created movie joins the manager's list, which the
 * per-frame update walks; opening looks for the file, hands it to the player and starts it from
 * zero. Destroying the last listed movie also destroys the manager. A movie has to be opened
 * before rewinding has something to play.
 */
#include "prg/system/movie/sysMovie.h"

#include <algorithm>
#include <string>

#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/movie/sysMoviePlayer.h"
#include "zq/zqFileDevice.h"

namespace {

constexpr const char* kDevice = "LOCAL";

// Movie names come from data: they must stay below the folder they are
// looked up in.
bool nameStaysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    // Walks the name part by part between slashes of either kind and compares whole parts, so
    // "a/../b" is refused at its second part while "a..b" passes.
    std::size_t begin = 0;
    while (begin <= name.size()) {
        std::size_t end = name.find_first_of("/\\", begin);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(begin, end - begin, "..") == 0)
            return false;
        begin = end + 1;
    }
    return true;
}

bool fileExists(const std::string& path)
{
    zqFileObject* file = zqFileOpen(kDevice, path.c_str());
    if (!file)
        return false;
    std::uint8_t exists = 0;
    const bool answer = file->exists(&exists) == zqFileResultOk && exists != 0;
    file->release();
    return answer;
}

}  // namespace

sysMovie* sysMovieCreate(std::uint8_t mode)
{
    sysMovieManager* manager = sysMovieManagerGet();
    auto* movie = new sysMovie;
    movie->player = new sysMoviePlayer;
    movie->mode = mode;
    movie->created = 1;
    movie->open = 0;
    // A negative manager volume, such as the initial -1.0, counts as unset and gives 1.0; a value
    // of 3.0 is cut to 1.0.
    const float volume = manager && manager->volume >= 0.0f ? std::min(manager->volume, 1.0f) : 1.0f;
    movie->volume = volume;
    movie->player->setVolume(volume);
    if (manager) {
        manager->movies.push_back(movie);
        manager->recomputeFlag();
    }
    return movie;
}

bool sysMovieOpen(sysMovie* movie, const char* name)
{
    if (!movie || !name || !*name)
        return false;
    const std::string wanted(name);
    if (!nameStaysInside(wanted))
        return false;
    std::string found;
    if (sysMovieManager* manager = sysMovieManagerCurrent()) {
        for (const std::string& folder : manager->folders) {
            const std::string path = folder + "/" + wanted;
            if (fileExists(path)) {
                found = path;
                break;
            }
        }
    }
    // The bare name is tried last, so a file in a search folder wins over one of the same name
    // outside them.
    if (found.empty() && fileExists(wanted))
        found = wanted;
    if (found.empty())
        return false;
    if (movie->player->open(kDevice, found.c_str()) != kSysMovieOk)
        return false;
    // The player's open just prepares the source; setting the position is what starts decoding.
    movie->player->setPosition(0);
    movie->frameCounter = 0;
    sysMovieSetVolume(movie, 1.0f);
    movie->open = 1;
    return true;
}

void sysMovieDestroy(sysMovie* movie)
{
    if (!movie)
        return;
    // Asks for the current manager, since the creating getter would build a new one just to search
    // its empty list.
    if (sysMovieManager* manager = sysMovieManagerCurrent()) {
        auto it = std::find(manager->movies.begin(), manager->movies.end(), movie);
        if (it != manager->movies.end()) {
            manager->movies.erase(it);
            manager->recomputeFlag();
            // This deletes the manager, so neither it nor the iterator may be used afterwards.
            if (manager->movies.empty())
                sysMovieManagerDestroy();
        }
    }
    if (movie->player)
        movie->player->release();
    delete movie;
}

void sysMovieSetVolume(sysMovie* movie, float v)
{
    if (!movie)
        return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == movie->volume)
        return;
    movie->player->setVolume(v);
    movie->volume = v;
}

void sysMovieRewind(sysMovie* movie)
{
    if (!movie)
        return;
    movie->player->setPosition(0);
    movie->frameCounter = 0;
    sysMovieSetVolume(movie, 1.0f);
}

bool sysMovieIsFinished(const sysMovie* movie)
{
    return movie && movie->player->state() == kSysMovieStateFinished;
}

void sysMovieGetSize(sysMovie* movie, std::int32_t sizeOut[2], float uvOut[2])
{
    if (!movie)
        return;
    if (sizeOut) {
        sizeOut[0] = movie->player->videoWidth();
        sizeOut[1] = movie->player->videoHeight();
    }
    if (uvOut) {
        uvOut[0] = movie->player->uScale();
        uvOut[1] = movie->player->vScale();
    }
    // Refreshing comes after the reads, so a size change brought in by this picture is answered on
    // the next call.
    movie->player->refresh();
}
