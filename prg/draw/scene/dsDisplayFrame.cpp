/*
 * Sets up display scene 1 when the task node is constructed, then forwards the node's draw and end
 * test to the scene manager. canEnd raises a flag that later draws pass on, so the manager learns
 * of the shutdown through both calls.
 */
#include "prg/draw/scene/dsDisplayFrame.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/env/sysEnv.h"

dsDisplayFrame::dsDisplayFrame() { dsDisplayFrameStart(); }

void dsDisplayFrame::draw()
{
    if (dsSceneManager* m = dsSceneManagerGet())
        m->drawFrame(ending != 0);
}

bool dsDisplayFrame::canEnd()
{
    ending = 1;
    dsSceneManager* m = dsSceneManagerGet();
    // Without a manager there is nothing to wait for.
    return m == nullptr || m->canEnd();
}

dsScene* dsDisplayFrameStart()
{
    dsSceneManager* m = dsSceneManagerGet();
    if (m == nullptr)
        return nullptr;
    dsShadowProjectorCreate();
    dsScene* s = m->find(1);
    if (s == nullptr) {
        s = m->createScene(1, 1);
        if (s == nullptr)
            return nullptr;
        // Type 4 makes the scene's layer set size its layers by the scene's own target.
        s->type = 4;
        s->setRenderTargetDisplay();
        s->enabled = 1;
        const sysEnv* env = sysEnv::get();
        s->setAspect(env != nullptr && env->wideMode() == 1 ? 16.0f / 9.0f : 4.0f / 3.0f);
    }
    // Runs on every call, also when scene 1 already existed; the settings above are applied at
    // creation alone.
    for (const std::int32_t e : {kDsWideCopy, kDsLargeTexture, kDsSmallTexture, kDsDepthField, kDsDepthFog, kDsShadow,
                                 kDsBlur})
        s->effects.createEffect(e);
    return s;
}
