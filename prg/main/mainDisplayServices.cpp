// The graphics core's and the display scenes' services as the game object,
// the resident actors and the boot call them.
#include <algorithm>
#include <new>
#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/pm/startup/mdlStartup.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/st/stDrawRoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsThreadPool.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/main/mainServices.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/task/sysActorGroup.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuResource.h"
#include "zq/zqRefObject.h"

namespace {
class DisplayItemObj;
// The wrappers the scenes hold for display items: a scene only deletes the
// objects that died, so those still shown when the scenes go are freed at
// the shut-down.
std::vector<DisplayItemObj*> gItemObjs;
void releaseDisplayItemObjs();
}  // namespace

// ------------------------------------------------------------- graphics core

namespace {

// The shared graphics state: a counted object the game holds from its
// initialisation to its shut-down, and the holder keeps while it lives.
class SharedGraphicsState : public zqRefObject {};

SharedGraphicsState* gShared = nullptr;

// The holder lives as long as the program.
struct HolderSlot {
    zqGpuContextHolder* holder = nullptr;
    ~HolderSlot()
    {
        if (holder != nullptr)
            holder->release();
    }
} gHolder;

// The texture code's actor of the resident group: each update moves the
// texture jobs on.
class TextureResident : public sysActor {
public:
    void update() override { gpuTexJobPump(); }
};

}  // namespace

void gpuSharedStateAddRef()
{
    if (gShared == nullptr)
        gShared = new (std::nothrow) SharedGraphicsState();
    else
        gShared->addRef();
}

void gpuSharedStateRelease()
{
    // The last reference deletes it; the pointer goes with it.
    if (gShared != nullptr && gShared->release() == 0)
        gShared = nullptr;
}

void gpuStateHolderCreate()
{
    if (gHolder.holder == nullptr && gShared != nullptr)
        gHolder.holder = new (std::nothrow) zqGpuContextHolder(gShared);
}

void cameraStackPrepare() { cameraStackGet(); }

void gpuVertexDeclsCreate() { shaderCreateEffectVertexFormats(); }

// The graphics core's list of render-target sets with their clear values.
void gpuDrawListManagerCreate() { gpuPrimManagerCreate(); }

void gpuDrawListManagerRelease() { gpuPrimManagerDestroy(); }

sysActor* gpuTextureResidentCreate() { return new (std::nothrow) TextureResident(); }

// ------------------------------------------------------------ display scenes

void dsManagerCreate()
{
    dsThreadPoolCreate();
    dsSceneManagerCreate();
}

void dsManagerShutdown()
{
    if (dsSceneManager* m = dsSceneManagerGet())
        m->destroyScene(1);
    dsSceneManagerDestroy();
    releaseDisplayItemObjs();
    dsThreadPoolDestroy();
    dsDrawObjectsRelease();
}

void dsManagerClearFrameByte()
{
    if (dsSceneManager* m = dsSceneManagerGet())
        m->updatedThisFrame = 0;
}

void dsManagerFrame()
{
    if (dsSceneManager* m = dsSceneManagerGet())
        m->beginFrame();
}

// The match's stadium requests (the cameras' presets, the turf effects) go
// to the draw-request actor.
void dsRouterCreate()
{
    dsRouterMake();
    gameCameraStadiumTarget = dsRouterGet();
    gameAnimeEffectsActor = dsRouterGet();
}

void dsRouterRelease()
{
    gameCameraStadiumTarget = nullptr;
    gameAnimeEffectsActor = nullptr;
    dsRouterFree();
}

void dsDisplayModeSetup() { mdlLayerStartup(); }

void dsDisplayModeRelease() { dsModelLayerShutdown(); }

void dsDrawObjectsLoad() { dsBlobShadowTexture(); }

void dsRootSet(sysActorGroup* group)
{
    // The stadium's draw root attaches the stadium manager and the
    // display-frame node (which sets up scene 1).
    stDrawRootAttach(group);
}

dsScene* dsManagerFindScene(std::int32_t n) { return dsSceneFind(n); }

std::uint32_t dsSceneDrawValue(dsScene* scene) { return scene != nullptr ? scene->orderKey : 0; }

namespace {

// A display item in a scene's object list: it mirrors the item's visible
// byte and depth, and deletes the item once its owner has finished with it.
class DisplayItemObj : public dsSceneObj {
public:
    explicit DisplayItemObj(dsDisplayItem* i) : item(i)
    {
        drawFlags = 0x100C;
        gItemObjs.push_back(this);
    }
    ~DisplayItemObj() override
    {
        gItemObjs.erase(std::remove(gItemObjs.begin(), gItemObjs.end(), this), gItemObjs.end());
        delete item;
    }
    void frameStart() override
    {
        if (item->finished != 0)
            dead = 1;
        visible = item->visible;
    }
    void computeDepth(const zqMatrix& m) override
    {
        item->computeDepth(m);
        depth = item->depth;
    }
    void draw() override { mainMovieItemDraw(item); }
    dsDisplayItem* item;
};

void releaseDisplayItemObjs()
{
    while (!gItemObjs.empty())
        delete gItemObjs.back();
}

}  // namespace

void dsSceneAddItem(dsScene* scene, dsDisplayItem* item)
{
    if (scene == nullptr || item == nullptr)
        return;
    scene->addObject(new (std::nothrow) DisplayItemObj(item));
}
