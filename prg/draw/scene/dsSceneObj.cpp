/*
 * Implements the life of a scene object: its defaults, its entry into and exit from scenes, and
 * its view depth. inScene and sceneId record membership, while frameSceneId names the scene whose
 * draw view is asked for. Scenes are reached by id through the manager, so each look-up copes with
 * a scene that is gone.
 */
#include "prg/draw/scene/dsSceneObj.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "zq/zqRefObject.h"

dsSceneObj::dsSceneObj() { reset(); }

dsSceneObj::dsSceneObj(dsRegisterInCurrentScene)
{
    reset();
    if (dsSceneManager* m = dsSceneManagerGet())
        if (dsScene* s = m->find(m->currentSceneId); s != nullptr && inScene == 0)
            s->addObject(this);
}

dsSceneObj::~dsSceneObj()
{
    if (model != nullptr) {
        model->release();
        model = nullptr;
    }
    if (inScene != 0)
        leaveAllScenes();
}

// With an identity matrix, a position z of -5 and positionW 1, the depth is 5; points behind the
// eye come out negative.
void dsSceneObj::computeDepth(const zqMatrix& m)
{
    if (depthOn == 0) {
        depth = 0.0f;
        return;
    }
    // Our views look down -z: the depth is the distance in front of the eye.
    depth = -(position.x * m.m[0][2] + position.y * m.m[1][2] + position.z * m.m[2][2] + positionW * m.m[3][2]);
}

void dsSceneObj::reset()
{
    // During construction this reaches the base version, since the derived part does not exist
    // yet.
    resetHook();
    visible = 1;
    hidden = 0;
    // Group 0x10000, order byte 128 and sort mode 0xC.
    drawFlags = 0x1080C;
    depth = 0.0f;
    inScene = 0;
    position = {0.0f, 0.0f, 0.0f};
    dead = 0;
    depthOn = 0;
    derivedByte = 0;
    model = nullptr;
    derivedByte2 = 0;
    positionW = 1.0f;
    sceneId = -1;
    derivedWord = 0x4000;
}

void dsSceneObj::leaveAllScenes()
{
    inScene = 0;
    sceneId = -1;
    // Every scene is visited, not just sceneId, so no list keeps a pointer to an object about to
    // be destroyed.
    if (dsSceneManager* m = dsSceneManagerGet())
        for (auto& [id, s] : m->scenes()) {
            s->objects.remove(this);
            s->objects.forget(this);
        }
}

dsScene* dsSceneObj::scene() const { return sceneId == -1 ? nullptr : dsSceneFind(sceneId); }

cameraView* dsSceneObj::frameSceneView() const
{
    dsScene* s = dsSceneFind(frameSceneId);
    return s != nullptr ? &s->drawView : nullptr;
}

bool dsSceneObj::frameSceneHasDepth() const
{
    const dsScene* s = dsSceneFind(frameSceneId);
    return s != nullptr && s->depthCreated != 0;
}

bool dsSceneObjAddToMainScene(dsSceneObj* object, std::int32_t mode)
{
    // Both checks come before any change, so a false answer leaves the object untouched.
    dsScene* s = dsSceneFind(1);
    if (s == nullptr || object == nullptr)
        return false;
    s->addObject(object);
    if (mode == 1)
        object->setSortBackToFront();
    else
        object->setSortFrontToBack();
    return true;
}

bool dsSceneObjMoveToWideCopy(dsSceneObj* object, std::int32_t sceneId)
{
    dsScene* s = dsSceneFind(sceneId);
    if (s == nullptr || object == nullptr)
        return false;
    dsScene* wide = s->effects.wideCopyScene();
    if (wide == nullptr)
        return false;
    if (dsScene* from = object->scene())
        from->removeObject(object);
    else
        object->leaveAllScenes();
    wide->addObject(object);
    return true;
}
