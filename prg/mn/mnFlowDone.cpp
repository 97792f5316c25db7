#include "prg/mn/mnScene.h"

#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysActorMessage.h"

// The menus' flow object is the boot scene's newest page (the top menu,
// with the exhibition flow and its pages under it). Its 7 makes the boot
// scene end it and open the reload window, which builds the header, the
// help line and the footer again from the common packages of the language
// now selected, and then the top menu again.
void mnFlowDone()
{
    mnBootScene* boot = mnBootScenePeek();
    if (boot == nullptr || boot->children.empty())
        return;
    mnWindow* flow = boot->children.back();
    if (flow == nullptr)
        return;
    sysActorMessage m;
    m.code = 7;
    m.param = reinterpret_cast<std::uintptr_t>(flow);
    m.force = 1;
    sysActorSendToParent(&m, flow);
}
