/*
 * Keeps a display scene's place in a tree of scenes, its camera and view, and its links to the
 * scenes it draws from. Scenes refer to each other by id and look the pointer up at each use, so
 * every lookup has to be ready for null. Each update takes a camera from the camera stack, the
 * parent or setCamera, and turns it into the scene's view. Scene 1 mirrors the camera stack, and
 * following children take their camera from their parent, so a parent should be updated before its
 * children.
 */
#include "prg/draw/scene/dsScene.h"

#include <algorithm>

#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsSceneTarget.h"
#include "zq/gpuPrim.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqCamera.h"
#include "zq/zqCameraStack.h"

void dsCopyView(cameraView& to, const cameraView& from)
{
    to.view = from.view;
    to.invView = from.invView;
    to.projection = from.projection;
    to.invProjection = from.invProjection;
    to.viewProjection = from.viewProjection;
    to.invViewProjection = from.invViewProjection;
    to.projectionGL = from.projectionGL;
    to.projectionD3D = from.projectionD3D;
    std::copy(std::begin(from.planes), std::end(from.planes), std::begin(to.planes));
    to.eye = from.eye;
    to.target = from.target;
    to.up = from.up;
    to.projDistance = from.projDistance;
    to.left = from.left;
    to.right = from.right;
    to.bottom = from.bottom;
    to.top = from.top;
    to.windowWidth = from.windowWidth;
    to.windowHeight = from.windowHeight;
    to.nearDistance = from.nearDistance;
    to.farDistance = from.farDistance;
    to.cam.copy(from.cam);
    std::copy(std::begin(from.lastDepth), std::end(from.lastDepth), std::begin(to.lastDepth));
    std::copy(std::begin(from.viewport), std::end(from.viewport), std::begin(to.viewport));
    // The dirty flags are raised rather than copied, whatever state the source view was in.
    to.viewDirty = 1;
    to.projectionDirty = 1;
    to.testPlanesDirty = 1;
}

dsScene::dsScene(std::int32_t sceneId, std::int32_t sceneKind)
    : id(sceneId), effects(sceneId), autoUnits(sceneId == 1), kind(sceneKind)
{
    layers.scene = this;
    objects.sceneId = id;
    colourDesc = dsTargetDesc{0, 0, 1, 0, 0, 0, 0};
    depthDesc = dsTargetDesc{0, 0, 1, 0, 0, 0, 0};
    // Scenes with this id bit get neither a clear primitive nor a target object, so both pointers
    // can be null elsewhere.
    if ((id & 0x40000) == 0) {
        clearSet = new gpuPrim();
        gpuPrim::begin(clearSet);
        const gpuPrimManager* pm = gpuPrimManagerGet();
        clearSet->setClear(0.0f, 0.0f, 0.0f, 0.0f, pm != nullptr ? pm->values.depth : 1.0f);
        targetObj = new dsSceneTargetObj(id);
        addObject(targetObj);
    }
}

dsScene::~dsScene()
{
    if (targetsCreated != 0)
        releaseTargets();
    if (clearSet != nullptr) {
        gpuPrim::end(clearSet);
        delete clearSet;
        clearSet = nullptr;
    }
    if (dsSceneManager* m = dsSceneManagerGet()) {
        if (dsScene* p = parent())
            p->detachChild(id);
        // The entry is erased first so the loop advances even if the child is no longer found, and
        // the child's parentId is cleared so that its destructor does not call back into this
        // scene's detachChild.
        while (!children.empty()) {
            const std::int32_t childId = children.begin()->second;
            children.erase(children.begin());
            if (dsScene* c = m->find(childId))
                c->parentId = -1;
            m->destroyScene(childId);
        }
        if (dsScene* s = source())
            s->removeSourceUser(id);
    }
    // Objects marked dead go with the scene.
    objects.run(7);
    objects.resetObjects();
}

bool dsScene::isActive() const
{
    // Activity is inherited: one inactive ancestor switches off the whole branch. A parent id that
    // finds no scene does not block.
    if (parentId != -1)
        if (const dsScene* p = parent())
            if (!p->isActive())
                return false;
    return drawableType() && enabled != 0;
}

std::int32_t dsScene::width() const
{
    if (type == 1 || type == 5)
        return sysEnv::get() ? sysEnv::get()->backBuffer.width : 0;
    if (type == 3 || type == 4)
        return targetWidth;
    return 0;
}

std::int32_t dsScene::height() const
{
    if (type == 1 || type == 5)
        return sysEnv::get() ? sysEnv::get()->backBuffer.height : 0;
    if (type == 3 || type == 4)
        return targetHeight;
    return 0;
}

float dsScene::aspectRatio() const
{
    const dsScene* s = this;
    // Climbs to the topmost scene being followed, so an aspect override set on a following child
    // has no effect while its parent exists.
    while (s->parentId != -1 && s->followParent != 0) {
        const dsScene* p = s->parent();
        if (!p)
            break;
        s = p;
    }
    if (s->aspectOverride != 0)
        return s->aspect;
    const std::int32_t h = s->height();
    // A scene without a size yet has no ratio to give; keep the square one.
    return h != 0 ? static_cast<float>(s->width()) / static_cast<float>(h) : 1.0f;
}

void dsScene::setAspect(float value)
{
    aspectOverride = 1;
    aspect = value;
}

void dsScene::setCamera(camera* c, bool inMatchUnits)
{
    cam = c;
    unitsInMatch = inMatchUnits ? 1 : 0;
    // An explicit choice of units ends the automatic one, which would otherwise set unitsInMatch
    // again in update.
    autoUnits = false;
    dsScene* p = parent();
    // The camera acts on the parent's effects when there is a parent, and on the scene's own
    // otherwise; the last argument tells the two cases apart.
    if (c != nullptr)
        c->applyToScene(p != nullptr ? &p->effects : &effects, p != nullptr ? 0 : 1);
}

void dsScene::update()
{
    cameraStack* stack = cameraStackGet();
    if (id == 1) {
        dsCopyView(view, stack->view());
        cam = stack->top();
        dsScene* p = parent();
        if (cam != nullptr)
            cam->applyToScene(p != nullptr ? &p->effects : &effects, p != nullptr ? 0 : 1);
        if (autoUnits)
            unitsInMatch = 1;
    }
    const dsScene* p = parent();
    const bool following = followParent != 0 && p != nullptr;
    if (following) {
        // Scene 1's children read the stack's view directly; others copy the parent's drawView,
        // which may differ from its view.
        dsCopyView(view, p->id == 1 ? stack->view() : p->drawView);
        cam = p->cam;
        if (autoUnits && p->id != 1)
            unitsInMatch = 1;
    }
    // Without a camera the scene keeps its previous view and cameraResult.
    if (!cam)
        return;
    // The conversion works on a copy, so the shared camera stays in its own units.
    camera work;
    work.copy(*cam);
    if (unitsInMatch != 0) {
        // Match units are 1/256 m with y pointing down.
        constexpr float s = 1.0f / 256.0f;
        work.flags = 0;
        // Position (512, -256, 1024) becomes (2, 1, 4); the direction only has its y turned, as
        // its length carries no unit.
        work.position = {work.position.x * s, work.position.y * -s, work.position.z * s};
        work.direction.y = -work.direction.y;
        work.distance *= s;
        if (work.distance < 0.0f)
            work.distance = 0.0f;
    }
    cameraResult = cam->frameResult(0);
    // These scenes already hold the stack's view, which must not be rebuilt from the converted
    // camera.
    if (id == 1 || (following && p->id == 1))
        return;
    view.setCamera(work, aspectRatio());
    // Written after setCamera so that the scene's own rectangle has the last word on the viewport.
    if (useViewRect != 0)
        std::copy(std::begin(viewRect), std::end(viewRect), std::begin(view.viewport));
}

void dsScene::widenView()
{
    float f;
    if ((id & 0x2000) != 0)
        f = 0.1f;
    else if ((id & 0x20000) != 0)
        f = effects.scale - 1.0f;
    else
        return;
    // Both sizes are taken before any edge moves, so the growth is split evenly: edges -1 and 1
    // with f = 0.1 become -1.1 and 1.1. An effect scale of 1 changes nothing. Calling this twice
    // on the same drawView widens it twice.
    const float w = drawView.right - drawView.left;
    const float h = drawView.top - drawView.bottom;
    drawView.left -= f * w * 0.5f;
    drawView.right += f * w * 0.5f;
    drawView.bottom -= f * h * 0.5f;
    drawView.top += f * h * 0.5f;
    drawView.windowWidth = drawView.right - drawView.left;
    drawView.windowHeight = drawView.top - drawView.bottom;
    drawView.projectionDirty = 1;
    drawView.testPlanesDirty = 1;
}

void dsScene::setSource(std::int32_t sourceId)
{
    sourceSceneId = sourceId;
    sourceMode = 2;
    if (dsScene* s = source())
        s->sourceUsers.push_back(id);
    // When both ids are free of child bits, the child in slot 5 is linked in parallel to the
    // source's counterpart: source 3 pairs with 0x40003.
    if ((id & kDsChildMask) == 0 && (sourceId & kDsChildMask) == 0) {
        dsScene* mine = child(5);
        if (mine && dsSceneFind(sourceId | 0x40000))
            mine->setSource(sourceId | 0x40000);
    }
}

void dsScene::attachChild(std::int32_t slot, std::uint8_t subOrder, bool follow, dsScene* c)
{
    // An occupied slot is left alone; the old child has to be detached first.
    if (!c || children.count(slot) != 0)
        return;
    children[slot] = c->id;
    c->parentId = id;
    c->followParent = follow ? 1 : 0;
    // Bits 20 to 27 come from the parent and the low byte is the sub-order, the rest stays the
    // child's: 0x10012300 under parent key 0x0AB00000 with sub-order 5 gives 0x1AB12305.
    c->orderKey = (c->orderKey & 0xF00FFF00u) | (orderKey & 0x0FF00000u) | subOrder;
    if (follow) {
        c->autoUnits = autoUnits;
        c->cameraResult = cameraResult;
    }
}

void dsScene::detachChild(std::int32_t childId)
{
    // The map is keyed by slot, so the id has to be searched for; the loop must stop after the
    // erase because the iterator is then invalid.
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->second == childId) {
            children.erase(it);
            break;
        }
    }
    if (dsScene* c = dsSceneFind(childId))
        c->parentId = -1;
}

dsScene* dsScene::child(std::int32_t slot) const
{
    const auto it = children.find(slot);
    return it == children.end() ? nullptr : dsSceneFind(it->second);
}

dsScene* dsScene::parent() const { return parentId == -1 ? nullptr : dsSceneFind(parentId); }

dsScene* dsScene::source() const
{
    return sourceSceneId == -1 ? nullptr : dsSceneFind(sourceSceneId);
}

void dsScene::clearObjects()
{
    // The pointer is dropped along with marking the object dead, so nothing reaches it through the
    // scene after the list is reset.
    if (targetObj != nullptr) {
        targetObj->dead = 1;
        targetObj = nullptr;
    }
    effects.destroy();
    objects.resetObjects();
}

void dsScene::removeSourceUser(std::int32_t userId)
{
    // Removes every entry of the id, as setSource adds one per call without checking for
    // duplicates.
    sourceUsers.erase(std::remove(sourceUsers.begin(), sourceUsers.end(), userId), sourceUsers.end());
}
