/*
 * Runs the menu's refresh and update from display scenes and draws its render lists there. Each
 * drawing object ties a render list to a screen record in setup, plays it in draw and gives both
 * back in its destructor. Setup may come before the render lists and the environment exist: it
 * then answers true with bound still 0, and draw tries again. Render-target handles put a layer
 * object into a scene they borrow or own, and bit 0 of their flags decides how they let go of it.
 */
#include "prg/mn/mnDs.h"

#include <new>
#include <vector>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnTextFit.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuTex.h"

// ---- update -----------------------------------------------------------------------------------

void mnRefresh()
{
    if (mnRoot* r = mnRootPeek()) {
        // The loop walks a copy of the list, so an object that adds or removes nodes while
        // refreshing cannot upset the iteration; what it adds waits for the next pass.
        const std::list<mnObject*> nodes = r->nodes;
        for (mnObject* o : nodes)
            o->refresh();
        mnFontCharTexFlush();
    }
}

void mnUpdate()
{
    mnRoot* r = mnRootPeek();
    if (r == nullptr)
        return;
    // The character textures of the frame drawn last are trimmed to the
    // keep limit.
    mnFontCharTexTrim();
    mnTexFlushUploads();
    // This runs even with the root disabled: the lists are then emptied without being refilled by
    // the updates below, while the menu clock still ticks.
    mnRenderListsClear();
    mnEnvTick();
    mnHelperFrameTick();
    if (r->enabled) {
        const std::list<mnObject*> nodes = r->nodes;
        for (mnObject* o : nodes)
            o->update();
    }
    if (mnEnv* e = mnEnvPeek())
        e->currentScreen = 1;
}

void mnUpdateObject::frameStart() { mnRefresh(); }

void mnUpdateObject::beginFrame() { mnUpdate(); }

// ---- fixed-list hooks -------------------------------------------------------------------------

namespace {

void displaySize(std::int16_t* w, std::int16_t* h)
{
    // The environment record's display size (the device's before it knows).
    std::int32_t bw = 0, bh = 0, aa = 0;
    dsScene::displaySize(&bw, &bh, &aa);
    *w = std::int16_t(bw);
    *h = std::int16_t(bh);
}

}  // namespace

mnDs::mnDs(std::int32_t list) : listIndex(list), wanted(list)
{
    if (list == 0)
        drawFlags = 0x1300C;
    else if (list == 1)
        drawFlags = 0x600C;
    else if (list == 3)
        drawFlags = 0x300C;
}

mnDs::~mnDs()
{
    // Until bound is 1, listIndex is only a wished number or the result of a failed create, so
    // giving it back could take a list that another object holds.
    if (bound && listIndex >= 0 && listIndex <= 7) {
        mnEnvClearScreen(listIndex);
        mnRenderListDestroy(listIndex);
    }
}

bool mnDs::setup()
{
    if (mnRenderListsPeek() == nullptr || mnEnvPeek() == nullptr)
        return true;
    // The wish is kept apart in wanted because a failed create overwrites listIndex, and the next
    // try from draw must ask for the same list.
    listIndex = mnRenderListCreate(wanted < 0 ? 8 : wanted);
    if (listIndex == kMnNoList)
        return false;
    mnScreenSetup s;
    displaySize(&s.X, &s.Y);
    s.mode = 1;
    mnEnvSetScreen(s, listIndex);
    bound = 1;
    return true;
}

void mnDs::draw()
{
    // The call that binds draws nothing; the list is first drawn on the following call.
    if (!bound) {
        setup();
        return;
    }
    mnEnvResetState();
    mnRenderListDraw(listIndex);
}

mnDs* mnDsCreate(std::int32_t list)
{
    mnDs* d = new (std::nothrow) mnDs(list);
    if (d != nullptr && !d->setup()) {
        delete d;
        return nullptr;
    }
    return d;
}

mnDsTwoModeHook::mnDsTwoModeHook(std::int32_t m, std::int32_t scene) : mode(m), sceneId(scene)
{
    drawFlags = 0x400C;
}

mnDsTwoModeHook::~mnDsTwoModeHook()
{
    if (bound && listIndex >= 0 && listIndex <= 7) {
        mnEnvClearScreen(listIndex);
        mnRenderListDestroy(listIndex);
    }
}

bool mnDsTwoModeHook::setup()
{
    if (mnRenderListsPeek() == nullptr || mnEnvPeek() == nullptr)
        return true;
    mnScreenSetup s;
    if (mode == 0) {
        listIndex = mnRenderListCreate(2);
        if (listIndex == kMnNoList)
            return false;
        displaySize(&s.X, &s.Y);
    } else {
        // The scene is looked up before a list is taken, so a missing scene leaves no list to give
        // back.
        dsScene* scene = dsSceneFind(sceneId);
        if (scene == nullptr)
            return false;
        listIndex = mnRenderListAlloc();
        if (listIndex == kMnNoList)
            return false;
        s.X = std::int16_t(scene->width());
        s.Y = std::int16_t(scene->height());
    }
    const sysEnv* env = sysEnv::get();
    // W and H do not follow X and Y: wideMode() 1 or no environment gives 1280 x 720, other modes
    // 960 x 720, whatever the real size.
    s.W = std::int16_t(env == nullptr || env->wideMode() == 1 ? 1280 : 960);
    s.H = 720;
    s.mode = 2;
    mnEnvSetScreen(s, listIndex);
    bound = 1;
    return true;
}

void mnDsTwoModeHook::draw()
{
    if (!bound) {
        setup();
        return;
    }
    mnEnvResetState();
    mnRenderListDraw(listIndex);
}

mnDsTwoModeHook* mnDsTwoModeHookCreate(std::int32_t mode, std::int32_t sceneId)
{
    auto* h = new (std::nothrow) mnDsTwoModeHook(mode, sceneId);
    if (h != nullptr && !h->setup()) {
        delete h;
        return nullptr;
    }
    return h;
}

namespace {

// The objects mnSceneObjectsAdd made: the menu system owns them.
std::vector<dsSceneObj*> gSceneObjects;

void addOwned(dsScene* scene, dsSceneObj* object)
{
    // An object that could not be made is passed over, so mnSceneObjectsAdd answers true even when
    // some of its objects are missing.
    if (object == nullptr)
        return;
    scene->addObject(object);
    gSceneObjects.push_back(object);
}

}  // namespace

bool mnSceneObjectsAdd()
{
    dsScene* scene = dsSceneFind(1);
    if (scene == nullptr)
        return false;
    addOwned(scene, new (std::nothrow) mnUpdateObject());
    addOwned(scene, mnDsCreate(0));
    addOwned(scene, mnDsCreate(1));
    addOwned(scene, mnDsTwoModeHookCreate(0, 1));
    addOwned(scene, mnDsCreate(3));
    return true;
}

void mnSceneObjectsRemove()
{
    for (dsSceneObj* o : gSceneObjects) {
        // The scene is looked up for each object because it may be gone already; the object is
        // deleted either way. Taking it out first keeps the scene from holding a deleted pointer.
        if (dsScene* scene = dsSceneFind(1))
            scene->removeObject(o);
        delete o;
    }
    gSceneObjects.clear();
}

// ---- layer objects ----------------------------------------------------------------------------

mnLayerObject::mnLayerObject(std::int32_t id) : sceneId(id) { drawFlags = 0x1300C; }

mnLayerObject::~mnLayerObject()
{
    if (ownsList && listIndex >= 0 && listIndex <= 7) {
        mnEnvClearScreen(listIndex);
        mnRenderListDestroy(listIndex);
    }
}

bool mnLayerObject::setup()
{
    if (mnRenderListsPeek() == nullptr || mnEnvPeek() == nullptr)
        return true;
    dsScene* scene = dsSceneFind(sceneId);
    if (scene == nullptr)
        return false;
    const std::int32_t list = mnRenderListAlloc();
    if (list == kMnNoList)
        return false;
    listIndex = list;
    mnScreenSetup s;
    s.X = std::int16_t(scene->width());
    s.Y = std::int16_t(scene->height());
    s.mode = 0;
    mnEnvSetScreen(s, listIndex);
    ownsList = 1;
    bound = 1;
    return true;
}

void mnLayerObject::draw()
{
    if (!bound) {
        setup();
        return;
    }
    mnRenderListDraw(listIndex);
}

mnLayerObject* mnLayerObjectCreate(std::int32_t sceneId)
{
    mnLayerObject* o = new (std::nothrow) mnLayerObject(sceneId);
    if (o != nullptr && !o->setup()) {
        delete o;
        return nullptr;
    }
    return o;
}

// ---- render-target handles --------------------------------------------------------------------

namespace {

constexpr std::int32_t kOwnSceneId = 1024;

// The handle is written only after the layer is made and added, so on false a caller can delete
// the handle without clearing it.
bool attachLayer(mnRenderTarget* h, std::int32_t sceneId)
{
    dsScene* scene = dsSceneFind(sceneId);
    if (scene == nullptr)
        return false;
    mnLayerObject* layer = mnLayerObjectCreate(sceneId);
    if (layer == nullptr)
        return false;
    if (!layer->registered) {
        scene->addObject(layer);
        layer->registered = 1;
    }
    h->layer = layer;
    h->sceneId = sceneId;
    return true;
}

}  // namespace

mnRenderTarget* mnRenderTargetBind(std::int32_t sceneId)
{
    if (dsSceneFind(sceneId) == nullptr)
        return nullptr;
    mnRenderTarget* h = new (std::nothrow) mnRenderTarget();
    if (h == nullptr)
        return nullptr;
    if (!attachLayer(h, sceneId)) {
        delete h;
        return nullptr;
    }
    h->flags &= std::uint8_t(~1u);
    return h;
}

mnRenderTarget* mnRenderTargetCreateOwn()
{
    dsSceneManager* m = dsSceneManagerGet();
    if (m == nullptr)
        return nullptr;
    // In the order key set below, bits 20 to 27 end as 0x82: the mask clears 20 and 22 to 26, and
    // the OR sets 21 and 27, so 0x7D00000 becomes 0x8200000.
    dsScene* scene = m->createScene(kOwnSceneId, 6);
    if (scene == nullptr)
        return nullptr;
    // Priority 0x82 in the order key (the bits 0x7D00000 cleared first).
    scene->orderKey = (scene->orderKey & ~0x7D00000u) | 0x8200000u;
    scene->type = 3;
    if (scene->targetsCreated == 0)
        scene->setRenderTarget(1024, 256, 1, 2, 0, 6, false);
    scene->addLayers(256);
    scene->enabled = 1;
    mnRenderTarget* h = new (std::nothrow) mnRenderTarget();
    // When either step fails no layer has entered the scene, so the scene can be destroyed at
    // once; deleting a null handle does nothing.
    if (h == nullptr || !attachLayer(h, kOwnSceneId)) {
        delete h;
        m->destroyScene(kOwnSceneId);
        return nullptr;
    }
    h->flags |= 1;
    return h;
}

gpuTex* mnRenderTargetTexture(mnRenderTarget* h)
{
    if (h == nullptr)
        return nullptr;
    dsScene* scene = dsSceneFind(h->sceneId);
    zqGpuTexture* picture = scene != nullptr ? scene->findLayer(256) : nullptr;
    if (picture == nullptr)
        return nullptr;
    // Each call makes a new texture and releases the previous one only after that worked, so a
    // failure keeps the old one in the handle. The handle releases the returned texture on the
    // next successful call or when it is cleared.
    gpuTex* t = new (std::nothrow) gpuTex(picture, 0);
    if (t == nullptr)
        return nullptr;
    t->requestUpload();
    if (h->texture != nullptr)
        h->texture->release();
    h->texture = t;
    return t;
}

void mnRenderTargetClear(mnRenderTarget* h)
{
    if (h == nullptr)
        return;
    if (h->texture != nullptr)
        h->texture->release();
    h->texture = nullptr;
    dsScene* scene = h->sceneId != -1 ? dsSceneFind(h->sceneId) : nullptr;
    if ((h->flags & 1) && scene != nullptr) {
        // The scene goes now: its objects are not deleted with it.
        if (h->layer != nullptr) {
            // The layer must leave the scene and be deleted before the scene is destroyed; its
            // destructor also gives back its render list.
            scene->removeObject(h->layer);
            delete h->layer;
        }
        if (dsSceneManager* m = dsSceneManagerGet())
            m->destroyScene(h->sceneId);
    } else if (h->layer != nullptr) {
        // A borrowed scene lives on and still holds the layer, so the layer is only marked dead
        // here, not deleted.
        h->layer->dead = 1;
    }
    // The handle is empty again from here, so clearing it a second time changes nothing.
    h->layer = nullptr;
    h->flags &= std::uint8_t(~1u);
    h->sceneId = -1;
}

void mnRenderTargetDelete(mnRenderTarget* h)
{
    if (h == nullptr)
        return;
    mnRenderTargetClear(h);
    delete h;
}
