/*
 * Carries a scene's objects through one frame, each list being copied or filtered from an earlier
 * one: pending joins objects, objects become the snapshot, and from that come the working, draw
 * and visible lists. Steps 0 to 3 must therefore run in that order, or a later list is built from
 * stale contents. An object marked dead during the frame is passed over by the callback loops but
 * stays allocated until step 7, since several lists hold bare pointers to it.
 */
#include "prg/draw/scene/dsObjectList.h"

#include <algorithm>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsSceneObj.h"

namespace {

bool isWorldGroup(std::uint32_t flags)
{
    // The low 12 bits are cleared first, so 0x12008 still counts as group 0x12000.
    const std::uint32_t g = flags & ~0xFFFu;
    return g == kDsGroupWorld || g == kDsGroupShared;
}

}  // namespace

bool dsDrawsBefore(const dsSceneObj* a, const dsSceneObj* b)
{
    // The rules below run only on equal flag words, so testing a's mode and group covers b as
    // well.
    if (a->drawFlags != b->drawFlags)
        return a->drawFlags > b->drawFlags;
    if ((a->drawFlags & 0xFu) == 8u)
        return a->depth < b->depth;
    if (a->group() == kDsGroupWorld)
        return a->depth > b->depth;
    // Answering false both ways marks the two as equal, which the sort requires and which lets the
    // stable sort keep their list order.
    return false;
}

dsObjectList::dsObjectList()
{
    zqMatrixIdentity(&viewMatrix);
    lock.init();
}

dsObjectList::~dsObjectList() { lock.destroy(); }

bool dsObjectList::remove(dsSceneObj* object)
{
    if (object != nullptr) {
        object->inScene = 0;
        object->sceneId = -1;
    }
    const auto it = std::find(objects.begin(), objects.end(), object);
    if (it == objects.end())
        return false;
    objects.erase(it);
    return true;
}

void dsObjectList::addPending(dsSceneObj* object)
{
    zqLockGuard hold(lock);
    pending.push_back(object);
}

void dsObjectList::forget(const dsSceneObj* object)
{
    for (std::vector<dsSceneObj*>* v : {&snapshot, &working, &drawList, &visibleList, &pending})
        v->erase(std::remove(v->begin(), v->end(), object), v->end());
}

void dsObjectList::resetObjects()
{
    for (dsSceneObj* o : objects) {
        o->inScene = 0;
        o->sceneId = -1;
    }
}

bool dsObjectList::removeFirstDead()
{
    const auto it = std::find_if(objects.begin(), objects.end(), [](const dsSceneObj* o) { return o->dead != 0; });
    if (it == objects.end())
        return true;
    dsSceneObj* o = *it;
    objects.erase(it);
    // This frame's lists may still be read by a scene that takes this one
    // as its source.
    forget(o);
    o->inScene = 0;
    o->sceneId = -1;
    delete o;
    return false;
}

void dsObjectList::run(std::int32_t n, Order order)
{
    step = n;
    switch (n) {
    case 0: {
        {
            zqLockGuard hold(lock);
            for (dsSceneObj* o : pending) {
                // An object queued twice joins once, because its first turn sets this byte.
                if (o->inScene != 0)
                    continue;
                o->inScene = 1;
                o->sceneId = sceneId;
                objects.push_back(o);
            }
            pending.clear();
        }
        snapshot = objects;
        // The size is read anew on each turn, so a callback that shrinks the list through forget
        // does not leave the loop running past its end.
        for (std::size_t i = 0; i < snapshot.size(); ++i)
            if (snapshot[i]->dead == 0)
                snapshot[i]->frameStart();
        break;
    }
    case 1:
        working = snapshot;
        for (std::size_t i = 0; i < working.size(); ++i)
            if (working[i]->dead == 0)
                working[i]->beginFrame();
        break;
    case 2:
        drawList = working;
        // Read from the source's working list, so the source must have run its own step 1 for this
        // frame first.
        if (overlaySource != nullptr)
            for (dsSceneObj* o : overlaySource->working)
                if (o->dead == 0 && isWorldGroup(o->drawFlags))
                    drawList.push_back(o);
        drawListBuilt = 1;
        break;
    case 3: {
        const dsScene* s = dsSceneFind(sceneId);
        const bool leaveWorld = s != nullptr && s->excludeWorld != 0;
        visibleList.clear();
        for (dsSceneObj* o : drawSource()) {
            if (o->visible == 0 || o->hidden != 0)
                continue;
            if (leaveWorld && o->group() == kDsGroupWorld)
                continue;
            visibleList.push_back(o);
        }
        visibleListBuilt = 1;
        break;
    }
    case 4:
        if (order != nullptr) {
            std::vector<dsSceneObj*>& v = visibleListBuilt ? visibleList : working;
            std::stable_sort(v.begin(), v.end(), order);
        }
        break;
    case 5:
        for (std::size_t i = 0; i < drawSource().size(); ++i) {
            dsSceneObj* o = drawSource()[i];
            if (o->dead != 0)
                continue;
            // A world object borrowed from another list is prepared here with this scene's id and
            // view, replacing what its own scene wrote.
            o->frameSceneId = sceneId;
            o->viewMatrix = viewMatrix;
            o->computeDepth(viewMatrix);
            o->update();
        }
        break;
    case 6:
        for (std::size_t i = 0; i < (visibleListBuilt ? visibleList : working).size(); ++i) {
            dsSceneObj* o = (visibleListBuilt ? visibleList : working)[i];
            if (o->visible == 0 || o->hidden != 0 || o->dead != 0)
                continue;
            o->preDraw();
            o->draw();
            o->postDraw();
        }
        break;
    case 7:
        drawList.clear();
        visibleList.clear();
        drawListBuilt = 0;
        visibleListBuilt = 0;
        // The source holds for one frame only; setOverlaySource has to be called again before the
        // next step 2.
        overlaySource = nullptr;
        while (!removeFirstDead()) {
        }
        break;
    default:
        break;
    }
}
