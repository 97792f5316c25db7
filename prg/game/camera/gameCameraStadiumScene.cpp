// The director camera and the stadium's display scene: while the director
// camera is on the stack the stadium scene (scene 1) holds it as its
// camera, its depth of field handed to the scene at once; when it comes off
// the scene lets it go, so that no scene keeps a camera that may be freed
// with its manager before the scene's next update.
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "zq/zqCamera.h"

namespace {

constexpr std::int32_t kStadiumScene = 1;

}  // namespace

void gameCameraStadiumSceneCamera(camera* cam, bool on)
{
    dsSceneManager* sm = dsSceneManagerGet();
    if (sm == nullptr || cam == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> hold(sm->lock());
    dsScene* s = sm->find(kStadiumScene);
    if (s == nullptr)
        return;
    if (on) {
        s->cam = cam;
        dsScene* p = s->parent();
        cam->applyToScene(p != nullptr ? &p->effects : &s->effects, p != nullptr ? 0 : 1);
    } else if (s->cam == cam) {
        s->cam = nullptr;
    }
}
