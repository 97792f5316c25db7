/*
 * Passes the stadium pages' animation and state requests to the current selection backdrop, and on
 * entry switches its mode first when it is in another one.
 */
#include "prg/select/slStadiumBackdrop.h"

#include "prg/select/slTeamModel.h"

void slStadiumBackdropPlay(std::int32_t anim, std::int32_t state)
{
    slSelectBackdropPlay(slSelectBackdropGet(), std::uint32_t(anim), state);
}

void slStadiumBackdropEnter()
{
    slSelectBackdrop* backdrop = slSelectBackdropGet();
    if (backdrop == nullptr)
        return;
    if (backdrop->mode != 3) {
        backdrop->mode = 3;
        slSelectBackdropPlay(backdrop, 11, backdrop->stateWord);
    }
    slSelectBackdropPlay(backdrop, 6, 5);
}
