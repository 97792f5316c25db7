/*
 * Hands a message to the router that dsRouterGet returns, treating a missing router as nothing
 * delivered.
 */
#include "prg/draw/scene/dsPostRequest.h"

#include "prg/draw/scene/dsBoot.h"
#include "prg/system/task/sysActor.h"

std::uint32_t dsPostRequest(sysActorMessage* message)
{
    dsRouter* router = dsRouterGet();
    if (router == nullptr || message == nullptr)
        return 0;
    return sysActorPostMessage(message, router);
}
