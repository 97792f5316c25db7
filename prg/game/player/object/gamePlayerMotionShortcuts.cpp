/*
 * Starts motions on a player's channel, places the player and reads whether his model is hidden.
 * Each function tests its pointers first and does nothing, or returns false, when one it needs is
 * null. Both motion starters keep the channel's mirror flag.
 */
#include "prg/game/player/object/gamePlayerMotionShortcuts.h"

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/plBase.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

void gamePlayerSetMotionP(std::int32_t motion, game::Player* player, float startFrame)
{
    gameAnime* a = player != nullptr ? player->anime : nullptr;
    if (a == nullptr)
        return;
    const bool match = a->f.motionId < 2230;
    a->startMotionAt(motion, startFrame, a->f.mirror != 0, match ? 3.0f : 1.0f, match ? 2 : 0);
}

void gamePlayerSetMotion(gameAnime* channel, std::int32_t motion, float startFrame, float blendFrames)
{
    if (channel != nullptr)
        channel->startMotionAt(motion, startFrame, channel->f.mirror != 0, blendFrames, 2);
}

void gamePlayerSetPosition(game::Player* player, float x, float y, float z)
{
    if (player == nullptr)
        return;
    player->st.pos[0] = x;
    player->st.pos[1] = y;
    player->st.pos[2] = z;
    // The fourth component is set here, while gamePlayerCopyPosition leaves it as it was.
    player->st.pos[3] = 1.0f;
}

void gamePlayerCopyPosition(const float* v, game::Player* player)
{
    if (player == nullptr || v == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        player->st.pos[i] = v[i];
}

void gamePlayerResetMotionById(const std::uint8_t* id)
{
    game::Player* p = id != nullptr ? gameGetPlayerById(id) : nullptr;
    if (p == nullptr || p->anime == nullptr)
        return;
    p->anime->resetMotion();
    // The channel can exist without a track player, so this is tested separately after the reset.
    if (p->anime->player != nullptr)
        p->anime->player->stop();
}

bool gamePlayerModelHidden(const game::Player* player)
{
    const gameAnime* a = player != nullptr ? player->anime : nullptr;
    // The cast gives null for a null model and for one that is not a plBase, so both read as not
    // hidden.
    const auto* drawn = a != nullptr ? dynamic_cast<const plBase*>(a->model) : nullptr;
    return drawn != nullptr && drawn->isHidden != 0;
}
