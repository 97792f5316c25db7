#include "prg/mn/mnScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

mnBootScene* gBootScene = nullptr;
// The start-up background object while the boot scene holds it. The first
// top menu takes it over as its own child and it ends with that page; from
// then on the scene keeps only the package requests the object was made
// with (gBackgroundRequests) and gives them back once.
sysActor* gBackground = nullptr;
bool gBackgroundRequests = false;

constexpr std::uint32_t kLogoTextures[] = {sysFileIdMenuLogoTextures};
constexpr std::uint32_t kLogoLayouts[] = {sysFileIdMenuLogoLayouts};
constexpr std::uint32_t kBackgroundTextures = sysFileIdMenuTopBackTextures;
constexpr std::uint32_t kBackgroundLayouts = sysFileIdMenuTopBackLayouts;

// Start values of the top menu page: its first visit after the title, and
// a visit after the reload window.
constexpr std::int32_t kTopMenuFirst = 0, kTopMenuAgain = 1;

// A page that took the background object over owns it now: the scene must
// not touch it again, not even once it is gone.
void forgetBackgroundTakenOver(const mnBootScene* scene)
{
    if (gBackground != nullptr && gBackground->owner != scene)
        gBackground = nullptr;
}

void giveBackBackgroundRequests()
{
    if (!gBackgroundRequests)
        return;
    gBackgroundRequests = false;
    if (mnTxsManager* t = mnTxsManagerPeek())
        t->release(kBackgroundTextures);
    if (mnOpsManager* o = mnOpsManagerPeek())
        o->release(kBackgroundLayouts);
}

}  // namespace

const mnPackageSet kMnLogoPackageSet = {kLogoTextures, kLogoLayouts, nullptr, 1, 1, 0};

// ---- scenes --------------------------------------------------------------------------

mnScene::mnScene() = default;

mnScene::~mnScene() { children.clear(); }

void openChild(mnScene* scene, mnWindow* window, const mnPackageSet& set)
{
    if (scene == nullptr || window == nullptr)
        return;
    scene->children.push_back(window);
    sysActorGroupAdd(scene, window);
    // A page without packages of the scene's adds no empty set.
    if (set.textureCount + set.layoutCount + set.textCount > 0)
        set.request(scene);
}

void mnEndChildAndResume(mnScene* scene)
{
    if (scene == nullptr || scene->children.empty())
        return;
    mnWindow* ended = scene->children.back();
    scene->children.pop_back();
    sysActorGroupRemove(scene, ended);
    ended->kill();
    if (!scene->children.empty())
        scene->children.back()->resume();
}

void sceneKillAllChildren(mnScene* scene)
{
    if (scene == nullptr)
        return;
    while (!scene->children.empty()) {
        mnWindow* w = scene->children.back();
        scene->children.pop_back();
        sysActorGroupRemove(scene, w);
        w->kill();
    }
}

// ---- boot scene ------------------------------------------------------------------------

mnBootScene::mnBootScene()
{
    openKind = closeKind = reopenKind = hideKind = 0;
    root = nullptr;
    started = 1;
}

mnBootScene::~mnBootScene()
{
    // Deleted without its end step: what it held of the background goes
    // too.
    if (gBootScene == this) {
        gBootScene = nullptr;
        giveBackBackgroundRequests();
        gBackground = nullptr;
    }
}

mnBootScene* mnBootSceneCreate()
{
    mnBootScene* scene = new (std::nothrow) mnBootScene();
    if (scene != nullptr)
        gBootScene = scene;
    return scene;
}

mnBootScene* mnBootScenePeek() { return gBootScene; }

sysActor* mnTopBackgroundActor() { return gBackground; }

bool mnTopBackgroundReady() { return gBackground == nullptr || mnSceneScreensGet().backgroundLoaded(gBackground); }

bool mnBootScene::isReadyToOpen()
{
    if (prepared != 0)
        return true;
    prepared = 1;
    mnMainEnterStatus(kMnStatusTitleLoop);
    if (mnLoadingController* loading = mnSystemGet()) {
        loading->removeLight();
        loading->hide();
        loading->setLogoDemo(0);
    }
    if (transKindCount() > 2) {
        const transManager* m = transManagerPeek();
        const std::int32_t current = m != nullptr ? m->rows[0].current : -1;
        const std::int32_t shown = transCurrentState(0);
        if (!(current == 2 && (shown == 2 || shown == 5))) {
            if (current >= 0 && current != 2)
                transStopCurrent(0);
            transIn(0, 2, 0.0f);
        }
    }
    mnSoundInit();
    mnSceneScreensGet().stadiumOptionsSetup();
    slSysApplySound();
    slSysApplyScreen();
    slSysApplyColor();
    return true;
}

std::int32_t mnBootScene::pollResult()
{
    if (step == 0) {
        openChild(this, mnSceneScreensGet().logoPage(), kMnLogoPackageSet);
        step = 1;
        if (gBackground == nullptr) {
            gBackground = mnSceneScreensGet().backgroundCreate();
            if (gBackground != nullptr)
                gBackgroundRequests = true;
        }
        if (gBackground != nullptr)
            sysActor::attachTo(this, gBackground);
    }
    return 0;
}

bool mnBootScene::acceptMessage(std::int32_t code, std::uintptr_t)
{
    static const mnPackageSet kNone{};
    switch (code) {
    case 7:
        mnEndChildAndResume(this);
        switch (step) {
        case 1:
            openChild(this, mnSceneScreensGet().titlePage(0), kNone);
            step = 2;
            removeOldestPackageSet();
            break;
        case 2:
            if (gBackground != nullptr)
                sysActor::attachTo(this, gBackground);
            openChild(this, mnSceneScreensGet().topMenuPage(kTopMenuFirst), kNone);
            forgetBackgroundTakenOver(this);
            step = 3;
            break;
        case 3:
            openChild(this, new (std::nothrow) mnReloadWindow(), kNone);
            step = 4;
            break;
        case 4:
            openChild(this, mnSceneScreensGet().topMenuPage(kTopMenuAgain), kNone);
            forgetBackgroundTakenOver(this);
            step = 3;
            break;
        default:
            break;
        }
        return false;
    case 8:
        mnEndChildAndResume(this);
        return false;
    case 0x4000011:
        if (gBackground != nullptr) {
            // Still the scene's: the release gives its requests back too.
            mnSceneScreensGet().backgroundRelease(gBackground);
            gBackground = nullptr;
            gBackgroundRequests = false;
        }
        giveBackBackgroundRequests();
        return true;
    default:
        return true;
    }
}

bool mnBootScene::canEndStep()
{
    if (gBootScene == this)
        gBootScene = nullptr;
    // The object, if still the scene's, ends with it as its child.
    giveBackBackgroundRequests();
    gBackground = nullptr;
    return true;
}

// ---- reload window ------------------------------------------------------------------------

namespace {

// With KLV_LOG_STATUS set, the language the menus were built again in is
// logged, for whoever watches the game run.
void logReloaded()
{
    if (std::getenv("KLV_LOG_STATUS") == nullptr)
        return;
    const std::uint32_t language = mnLanguage().rv;
    const char* name = "another language";
    switch (language) {
    case 0: name = "English"; break;
    case 1: name = "French"; break;
    case 2: name = "German"; break;
    case 3: name = "Italian"; break;
    case 4: name = "Spanish"; break;
    case 10: name = "Portuguese"; break;
    default: break;
    }
    std::fprintf(stderr, "menus: reloaded in %s\n", name);
}

}  // namespace

mnReloadWindow::mnReloadWindow() { started = 1; }

bool mnReloadWindow::isReadyToOpen()
{
    mnHeaderDelete();
    mnEasyHelpDestroy();
    mnFooterDestroy();
    mnCommonLangRelease();
    mnCommonLangAcquire();
    return true;
}

void mnReloadWindow::update()
{
    switch (step) {
    case 0:
        if (isReadyToOpen())
            step = 1;
        break;
    case 1:
        if (sysFileThreadsIdle())
            step = 2;
        break;
    case 2:
        step = 3;
        logReloaded();
        sendToParent(7);
        break;
    default:
        break;
    }
}
