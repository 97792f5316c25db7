// The goal-net commands: the shoot-out's reset before each kick (3), and
// the replay's freeze (1) and wake (2) of the drawn nets, which hold the
// cloth still while a replay stands and let it move again after.
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/game/restart/gameShootoutServices.h"

namespace {

void postNetCommand(std::int32_t goal, std::int32_t kind)
{
    if (goal < 0 || goal > 1)
        return;
    sysActor* router = dsRouterGet();
    if (router == nullptr)
        return;
    stGoalnetCommand command(goal, kind);
    stGoalnetRequest request;
    request.command = &command;
    request.value = std::uint32_t(goal);
    zqNode::sendMessageEx(router, true, request.code, &request);
}

}  // namespace

void gameGoalNetCommand1(game::Manager*, std::int32_t goal) { postNetCommand(goal, 1); }

void gameGoalNetCommand2(game::Manager*, std::int32_t goal) { postNetCommand(goal, 2); }

void gameGoalNetCommand3(game::Manager*, std::int32_t goal) { postNetCommand(goal, 3); }
