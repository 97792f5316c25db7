// The human motion channel's retry snapshot and its replay display helper.
#include "prg/gameAnime/gameAnimeChannelSnapshot.h"

#include "prg/draw/anm/anmModel.h"
#include "prg/gameAnime/gameAnime.h"

// Word i goes to byte 4 * i, so `dst` needs room for kSize bytes.
void gameAnimeChannelSnapshot::save(std::uint8_t* dst) const
{
    for (int i = 0; i < 3; ++i)
        gamePutLe32(dst + 4 * i, words[i]);
}

// Mirrors save and reads all twelve bytes, so the image must be complete.
void gameAnimeChannelSnapshot::takeImage(const std::uint8_t* img)
{
    for (int i = 0; i < 3; ++i)
        words[i] = gameLe32(img + 4 * i);
}

void gameAnimeReplayDisplay(std::int32_t a, gameAnime* channel, std::uint8_t b)
{
    if (channel == nullptr || channel->model == nullptr)
        return;
    anmModel* m = channel->model;
    // Mode and byte are set before the cue, so replayCue already finds them in the model.
    m->displayMode = 192;
    m->replayByte = b;
    if (a != 0)
        m->replayCue(a);
}
