#include "prg/mn/transCapture.h"

#include <map>
#include <new>
#include <vector>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuResource.h"

namespace {
// A menu texture over a scene's layer-128 target, holding a reference on
// that target's texture so that a capture node never shows a freed one.
struct Wrapper {
    gpuTex* texture = nullptr;
    zqGpuTexture* device = nullptr;
};
// The current wrapper of each scene, and those of targets made again since
// (capture nodes may still show them): all go at menu stop.
std::map<std::int32_t, Wrapper>& current()
{
    static std::map<std::int32_t, Wrapper> m;
    return m;
}
std::vector<Wrapper>& retired()
{
    static std::vector<Wrapper> v;
    return v;
}
void drop(const Wrapper& w)
{
    if (w.texture != nullptr)
        w.texture->release();
    if (w.device != nullptr)
        w.device->release();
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
    Wrapper& w = current()[sceneId];
    if (w.texture != nullptr && w.device == picture)
        return w.texture;
    if (w.texture != nullptr)
        retired().push_back(w);
    w = Wrapper{};
    gpuTex* t = new (std::nothrow) gpuTex(picture, 0);
    if (t == nullptr)
        return nullptr;
    picture->addRef();
    w = Wrapper{t, picture};
    t->requestUpload();
    return t;
}

void transSceneCaptureRelease()
{
    for (auto& [id, w] : current())
        drop(w);
    current().clear();
    for (const Wrapper& w : retired())
        drop(w);
    retired().clear();
}
