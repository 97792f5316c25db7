#include "prg/draw/anm/anmModel.h"
#include "prg/gameAnime/gameAnime.h"

// The motion object of a channel is the model it poses and carries items
// with; a channel made here has the skeletons-only model until a graphics
// model is attached over it.
bool gameAnimeCreateMotionObject(gameAnime* channel)
{
    if (channel == nullptr)
        return false;
    channel->attachModel(new anmSkeletonModel(true));
    return channel->bindPlayer();
}

gameAnime* gameAnimeCreateWithMotionObject()
{
    auto* channel = new gameAnime();
    if (!gameAnimeCreateMotionObject(channel)) {
        delete channel;
        return nullptr;
    }
    return channel;
}
