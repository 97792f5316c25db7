/*
 * Passes a message up to the window's parent, with the window itself as parameter so that the
 * parent can tell which one asked.
 */
#include "prg/mn/mnCallHelper.h"

#include "prg/mn/mnWindow.h"
#include "prg/system/task/sysActorMessage.h"

std::int32_t mnCallHelper(std::int32_t code, mnWindow* window)
{
    if (window == nullptr || window->parent == nullptr)
        return code;
    sysActorMessage m;
    m.code = code;
    m.param = reinterpret_cast<std::uintptr_t>(window);
    m.force = 1;
    return static_cast<std::int32_t>(zqNode::sendMessage(window->parent, code, &m));
}
