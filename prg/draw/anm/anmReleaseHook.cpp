/*
 * Keeps one list of distinct, non-null hooks and calls them in the order they were added.
 */
#include "prg/draw/anm/anmReleaseHook.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<anmMotionReleaseHook>& hooks()
{
    // Built on first use, so a hook can be added even during static initialisation.
    static std::vector<anmMotionReleaseHook> list;
    return list;
}

}  // namespace

void anmAddMotionReleaseHook(anmMotionReleaseHook hook)
{
    std::vector<anmMotionReleaseHook>& list = hooks();
    if (hook != nullptr && std::find(list.begin(), list.end(), hook) == list.end())
        list.push_back(hook);
}

void anmMotionReleased(const anmMotion* motion)
{
    if (motion == nullptr)
        return;
    for (anmMotionReleaseHook hook : hooks())
        hook(motion);
}
