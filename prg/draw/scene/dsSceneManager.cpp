/*
 * Keeps the display scenes in one map by id and runs them through a frame. beginFrame starts the
 * active scenes and then, unless updateLocked has already marked the frame, has update refresh
 * every scene's draw view. drawOrder then picks the scenes to draw and sorts them by key. The
 * global pointer is set by the constructor and cleared on destruction, and dsSceneFind and the
 * reset callback both go through it.
 */
#include "prg/draw/scene/dsSceneManager.h"

#include <algorithm>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "zq/zqClock.h"
#include "prg/system/env/sysEnv.h"

namespace {
dsSceneManager* gManager = nullptr;
}

dsSceneManager* dsSceneManagerGet() { return gManager; }

dsSceneManager* dsSceneManagerCreate()
{
    if (!gManager)
        gManager = new dsSceneManager();
    return gManager;
}

void dsSceneManagerDestroy()
{
    // The pointer stays set while the destructor runs, because scenes being torn down still look
    // each other up through it.
    delete gManager;
    gManager = nullptr;
}

dsScene* dsSceneFind(std::int32_t id) { return gManager ? gManager->find(id) : nullptr; }

dsSceneManager::dsSceneManager()
{
    gManager = this;
    if (sysEnv* env = sysEnv::get())
        env->addResetCallback(&dsSceneManager::onDisplayReset);
}

dsSceneManager::~dsSceneManager()
{
    // A callback left behind would run against a manager that is gone.
    if (sysEnv* env = sysEnv::get()) {
        auto& cbs = env->resetCallbacks;
        cbs.erase(std::remove(cbs.begin(), cbs.end(), &dsSceneManager::onDisplayReset), cbs.end());
    }
    // Scenes unregister from each other through the global while they go.
    while (!scenes_.empty())
        destroyScene(scenes_.begin()->first);
    if (gManager == this)
        gManager = nullptr;
}

dsScene* dsSceneManager::createScene(std::int32_t id, std::int32_t kind)
{
    if (scenes_.count(id) != 0)
        return nullptr;
    // The scene enters the map before makeOverlay runs, so a look-up of its id already succeeds
    // there.
    dsScene* scene = scenes_.emplace(id, std::make_unique<dsScene>(id, kind)).first->second.get();
    if ((id & kDsChildMask) == 0)
        scene->effects.makeOverlay();
    return scene;
}

bool dsSceneManager::destroyScene(std::int32_t id)
{
    auto it = scenes_.find(id);
    if (it == scenes_.end())
        return true;
    // Taking the scene out of the map first means find no longer returns it while its children go.
    std::unique_ptr<dsScene> scene = std::move(it->second);
    scenes_.erase(it);
    for (std::int32_t slot = 0; slot < 6; ++slot) {
        // Each slot is looked up afresh, so no iterator is held across detachChild.
        const auto c = scene->children.find(slot);
        if (c == scene->children.end())
            continue;
        const std::int32_t childId = c->second;
        if (find(childId) == nullptr)
            continue;
        scene->detachChild(childId);
        destroyScene(childId);
    }
    scene->clearObjects();
    scene.reset();
    return true;
}

dsScene* dsSceneManager::find(std::int32_t id) const
{
    const auto it = scenes_.find(id);
    return it == scenes_.end() ? nullptr : it->second.get();
}

void dsSceneManager::update()
{
    for (auto& [id, scene] : scenes_) {
        scene->update();
        dsCopyView(scene->drawView, scene->view);
        scene->widenView();
        if (scene->viewSink)
            *scene->viewSink = 1;
    }
}

void dsSceneManager::updateLocked()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    update();
    updatedThisFrame = 1;
}

void dsSceneManager::beginFrame()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (auto& [id, scene] : scenes_) {
        if (!scene->isActive())
            continue;
        scene->objects.run(0);
        scene->layers.beginFrame();
    }
    if (updatedThisFrame == 0) {
        update();
        updatedThisFrame = 1;
    }
}

std::vector<dsScene*> dsSceneManager::drawOrder()
{
    std::vector<dsScene*> list;
    for (auto& [id, scene] : scenes_) {
        if (!scene->drawableType() || scene->enabled == 0)
            continue;
        if (scene->parentId != -1)
            if (const dsScene* p = find(scene->parentId); p && !p->isActive())
                continue;
        list.push_back(scene.get());
    }
    std::uint32_t counter = 0xFFF;
    // Scenes with their own sequence are numbered first, because the next loop copies the parent's
    // key. The counter falls while the sort is descending.
    for (dsScene* s : list)
        if (s->parentId == -1 || s->inheritOrder == 0)
            s->setSequence(counter--);
    for (dsScene* s : list) {
        if (s->parentId == -1 || s->inheritOrder == 0)
            continue;
        // Bits 8 to 27 come from the parent and the rest stay the child's: child 0x20000003 under
        // parent 0x1FFF0010 becomes 0x2FFF0003. A child whose parent is not registered gets
        // sequence 0.
        if (const dsScene* p = find(s->parentId))
            s->orderKey = (s->orderKey & 0xF00000FFu) | (p->orderKey & 0x0FFFFF00u);
        else
            s->setSequence(0);
    }
    // Being stable, the sort leaves scenes with equal keys in id order.
    std::stable_sort(list.begin(), list.end(),
                     [](const dsScene* a, const dsScene* b) { return a->orderKey > b->orderKey; });
    return list;
}

void dsSceneManager::onDisplayReset()
{
    if (!gManager)
        return;
    for (auto& [id, scene] : gManager->scenes_)
        scene->resizeTargets();
}
