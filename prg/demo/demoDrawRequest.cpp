// The draw request the cut-scenes send to switch the display scene's
// effects.
#include "prg/demo/demoSceneView.h"
#include "prg/draw/scene/dsBoot.h"

void dsLayerRequestInit(dsDrawRequest* r)
{
    if (r == nullptr)
        return;
    r->code = kDsRequestSceneEffects;
    r->param = 0;
    r->force = 1;
    r->sceneId = 1;
    r->switches[0] = r->switches[1] = r->switches[2] = 0;
}
