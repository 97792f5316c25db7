// The goal-net reset the shoot-out sends before each kick.
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/game/restart/gameShootoutServices.h"

void gameGoalNetCommand3(game::Manager*, std::int32_t goal)
{
    if (goal < 0 || goal > 1)
        return;
    sysActor* router = dsRouterGet();
    if (router == nullptr)
        return;
    stGoalnetCommand command(goal, 3);
    stGoalnetRequest request;
    request.command = &command;
    request.value = std::uint32_t(goal);
    zqNode::sendMessageEx(router, true, request.code, &request);
}
