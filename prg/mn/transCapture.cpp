#include "prg/mn/transCapture.h"

#include <map>
#include <new>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "zq/gpuTex.h"

namespace {
// One menu texture per scene, over that scene's layer-128 target.
std::map<std::int32_t, gpuTex*>& wrappers()
{
    static std::map<std::int32_t, gpuTex*> m;
    return m;
}
}  // namespace

gpuTex* transSceneCapture(std::int32_t sceneId, std::int32_t)
{
    dsScene* scene = dsSceneFind(sceneId);
    if (scene == nullptr)
        return nullptr;
    // The two flags a transition may set mean the same to the scene: a
    // capture of its picture into layer 128's target in the next frame, so
    // that the capture node shows the screen as it was when the transition
    // started. (The second flag has no meaning of its own.)
    scene->layers.pending.capture128 = 1;
    zqGpuTexture* picture = scene->findLayer(128);
    if (picture == nullptr)
        return nullptr;
    gpuTex*& t = wrappers()[sceneId];
    if (t != nullptr && t->deviceTexture == picture)
        return t;
    if (t != nullptr)
        t->release();
    t = new (std::nothrow) gpuTex(picture, 0);
    if (t != nullptr)
        t->requestUpload();
    return t;
}

void transSceneCaptureRelease()
{
    for (auto& [id, t] : wrappers())
        if (t != nullptr)
            t->release();
    wrappers().clear();
}
