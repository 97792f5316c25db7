/*
 * Keeps a locked set of the channels that hold motion records and, when a motion is released,
 * clears that record in each channel of the set. Channels join before taking a record and must
 * leave before they are deleted, because the release hook writes through the stored pointers.
 */
#include "prg/gameAnime/gameAnimeHeldRecords.h"

#include <mutex>
#include <unordered_set>

#include "prg/draw/anm/anmReleaseHook.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

struct Holders {
    std::mutex lock;
    std::unordered_set<gameAnime*> channels;
};

Holders& holders()
{
    static Holders h;
    return h;
}

// Compares addresses only and never reads the motion itself.
void released(const anmMotion* motion)
{
    Holders& h = holders();
    std::lock_guard<std::mutex> g(h.lock);
    for (gameAnime* c : h.channels)
        if (c->motionRecord == motion)
            c->motionRecord = nullptr;
}

}  // namespace

void gameAnimeHoldsRecords(gameAnime* channel)
{
    if (channel == nullptr)
        return;
    Holders& h = holders();
    std::lock_guard<std::mutex> g(h.lock);
    // Only a channel new to the set gets here, so repeated calls register nothing more.
    if (h.channels.insert(channel).second)
        anmAddMotionReleaseHook(&released);
}

void gameAnimeDropsRecords(gameAnime* channel)
{
    Holders& h = holders();
    std::lock_guard<std::mutex> g(h.lock);
    // Erasing a channel that is not in the set does nothing.
    h.channels.erase(channel);
}
