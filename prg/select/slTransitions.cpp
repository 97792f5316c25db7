/*
 * Starts covers and reveals on row 0 of the transition manager, dropping a request when the kind
 * does not exist or is already in or moving towards the wanted state.
 */
#include "prg/select/slTransitions.h"

#include "prg/mn/transManager.h"

namespace {

std::int32_t currentKind()
{
    const transManager* m = transManagerPeek();
    return m != nullptr ? m->rows[0].current : -1;
}

}  // namespace

void slCover(std::int32_t kind, float seconds)
{
    // Kinds count from 0: with three kinds, 2 passes and 3 is dropped.
    if (transKindCount() <= kind)
        return;
    const std::int32_t current = currentKind();
    const std::int32_t state = transCurrentState(0);
    if (current == kind && (state == kTransComingIn || state == kTransCovering))
        return;
    // Without a manager the current kind is -1, so nothing is stopped.
    if (current >= 0 && current != kind)
        transStopCurrent(0);
    transIn(0, kind, seconds);
}

void slReveal(std::int32_t kind, float seconds)
{
    if (transKindCount() <= kind)
        return;
    const std::int32_t state = transCurrentState(0);
    if (currentKind() == kind && (state == kTransGoingOut || state == kTransIdle || state == kTransNone))
        return;
    transOut(0, kind, seconds);
}

bool slTransBusy()
{
    const std::int32_t state = transCurrentState(0);
    return state == kTransComingIn || state == kTransGoingOut;
}
