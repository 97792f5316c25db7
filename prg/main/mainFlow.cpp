/*
 * Runs the top-level flow as two step machines, boot and reset, whose step number is the value of
 * a stopwatch owned by the current scene. Creating the flow root sends it the start message, which
 * puts the boot scene in place; scene updates then work through the steps, and a final step sends
 * a message that makes the root swap scenes. The steps load and unload through mainFlowServices,
 * fetched anew on every call, so an installed replacement takes effect at the next step. The flow
 * root, the boot scene and the start-up file request are file-level pointers, cleared when their
 * objects go.
 */
#include "prg/main/mainFlow.h"

#include <new>

#include "prg/datman/core/datmanDatabase.h"
#include "prg/main/mainDirector.h"
#include "prg/main/mainServices.h"
#include "prg/gi/gmPauseCtrl.h"
#include "prg/save/saveManager.h"
#include "prg/select/slPlayerSetting.h"
#include "prg/select/slSysMenu.h"
#include "prg/select/slSysSave.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/file/sysPatchInfo.h"
#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/pad/sysPadConfig.h"

namespace {

mainFlowRoot* gFlowRoot = nullptr;
mainBootScene* gBootScene = nullptr;

mainFlowServices gDefaultServices;
mainFlowServices* gServices = nullptr;

// The start-up file request and whether the file layer refused to start it
// (a refused request will never be done: the boot does not wait for it).
sysFileRequest* gStartupRequest = nullptr;
bool gStartupRefused = false;

// A request may be deleted only once no file thread holds it.
void disposeRequest(sysFileRequest* request)
{
    if (request == nullptr)
        return;
    // An answer of 2 means a file thread still has the request, so the file layer takes it over
    // instead of it being deleted here. Either way the caller's pointer is dead afterwards and has
    // to be overwritten or cleared.
    if (request->cancel() == 2) {
        sysFileDropRequest(request);
        return;
    }
    request->releaseBuffer();
    delete request;
}

void advance(zqStopwatch* watch)
{
    watch->value += 1;
    watch->reset();
}

}  // namespace

// ------------------------------------------------------------ default calls

void mainFlowServices::fileEnable(bool on)
{
    sysFileControlGet()->enable.store(on ? 1 : 0);
}

void mainFlowServices::padConfigLoad()
{
    // Records read from the file ask the pad manager for a rebind.
    sysPadConfig::get()->loadAndRebind();
}

void mainFlowServices::menuStarted()
{
    if (mnFlowModeRecord* record = mnFlowModeRecordGet())
        record->started = 1;
}

bool mainFlowServices::patchLoadStep()
{
    return sysFilePatchLoadStep(sysFilePatchTableGet());
}

void mainFlowServices::menuStartupDataRequest()
{
    mnStartupDataRequest();
}

bool mainFlowServices::menuStartupDataLoaded()
{
    return mnStartupDataLoaded();
}

void mainFlowServices::menuStartupDone()
{
    if (transRowCount() > 2)
        transRequest(0, 2, 0.0f);
    mnSystemSetReady();
}

void mainFlowServices::shaderRequestLoad()
{
    shaderLibraryRequestLoad();
}

bool mainFlowServices::shaderLoaded()
{
    return shaderLibraryLoaded();
}

bool mainFlowServices::soundReady()
{
    return sndHardwareReady();
}

void mainFlowServices::soundNextPhase()
{
    sndHardwareNextPhase();
}

std::int32_t mainFlowServices::menuFlowMode()
{
    mnFlowModeRecord* record = mnFlowModeRecordGet();
    // No record counts as mode 0, which lets boot step 10 start the database.
    return record != nullptr ? record->mode : 0;
}

void mainFlowServices::databaseStart()
{
    datmanStartSecondStage();
}

bool mainFlowServices::databaseReady()
{
    return datmanIsSecondStageComplete();
}

void mainFlowServices::cameraPrepare()
{
    cameraStackPrepare();
}

void mainFlowServices::menuLoad()
{
    mnSharedTableLoad();
    mnSystemLoad();
}

void mainFlowServices::animationLoad()
{
    // plDataPrepare() runs even without an animation manager; the archives and the draw objects
    // are loaded only when there is one. What an earlier boot loaded is released before the four
    // motion slots are filled again.
    plDataPrepare();
    if (!anmManagerExists())
        return;
    anmManagerReleaseLoaded();
    anmManagerCreateArchive(0, sysFileIdMotionSlot0);
    anmManagerCreateArchive(1, sysFileIdMotionSlot1);
    anmManagerCreateArchive(2, sysFileIdMotionSlot2);
    anmManagerCreateArchive(3, sysFileIdMotionSlot3);
    dsDrawObjectsLoad();
}

void mainFlowServices::startupFileStart()
{
    // A request left from an earlier boot goes first.
    disposeRequest(gStartupRequest);
    gStartupRequest = new (std::nothrow) sysFileRequest();
    // Refusal is assumed first and taken back only when both setup() and startRead() succeed. A
    // failed allocation or a refused read therefore leaves the flag set, and startupFileDone()
    // answers true instead of holding boot step 13 forever.
    gStartupRefused = true;
    if (gStartupRequest == nullptr)
        return;
    if (gStartupRequest->setup(sysFileIdStartup) && gStartupRequest->startRead())
        gStartupRefused = false;
}

// The leading :: names the global function; without it this member would call itself without end.
void mainFlowServices::saveRecordReset()
{
    ::saveRecordReset();
}

bool mainFlowServices::menuSharedReady()
{
    return mnSharedTableReady();
}

bool mainFlowServices::menuSecondDataLoaded()
{
    return mnSecondDataLoaded();
}

bool mainFlowServices::startupFileDone()
{
    if (gStartupRequest == nullptr || gStartupRefused)
        return true;
    return gStartupRequest->readState() == sysFileRequest::kDone;
}

sysActorGroup* mainFlowServices::titleScene()
{
    return titleSceneCreate();
}

void mainFlowServices::fileCancelAll()
{
    for (std::uint32_t i = 0; i < sysFileThreadSetCount; ++i)
        sysFileCancelAll(sysFileThreadSetGet(i));
}

bool mainFlowServices::fileThreadsIdle()
{
    return sysFileThreadsIdle();
}

void mainFlowServices::animationCancelIdle()
{
    anmManagerCancelIdleArchives();
}

bool mainFlowServices::soundChannelActive(std::int32_t channel, std::int32_t position)
{
    return sndChannelActive(channel, position);
}

void mainFlowServices::soundStop(std::uint32_t requestId)
{
    sndStopRequest(requestId);
}

void mainFlowServices::moviesStop()
{
    sysMovieManagerStopAll();
    sysMovieManagerDestroy();
}

void mainFlowServices::padConfigRelease()
{
    sysPadConfig::get();
    sysPadConfig::release();
}

bool mainFlowServices::animationRelease()
{
    // No manager counts as released, since reset step 8 would otherwise wait forever.
    if (!anmManagerExists())
        return true;
    return anmManagerReleaseLoaded();
}

void mainFlowServices::startupFileDelete()
{
    mainStartupRequestRelease();
}

void mainFlowServices::menuUnload()
{
    // Goes in the reverse order of menuLoad(): the menu system first, then the shared table that
    // was loaded before it.
    mnSystemUnload();
    mnSharedTableRelease();
}

mainFlowServices* mainFlowServicesGet()
{
    return gServices != nullptr ? gServices : &gDefaultServices;
}

void mainFlowServicesInstall(mainFlowServices* services)
{
    gServices = services;
}

sysFileRequest* mainStartupRequest()
{
    return gStartupRequest;
}

void mainStartupRequestRelease()
{
    // With no request this only clears the flag, so the reset and the shut-down may both call it.
    disposeRequest(gStartupRequest);
    gStartupRequest = nullptr;
    gStartupRefused = false;
}

// ---------------------------------------------------------------- flow root

mainFlowRoot* mainFlowRoot::get()
{
    if (gFlowRoot != nullptr)
        return gFlowRoot;
    mainFlowRoot* root = new (std::nothrow) mainFlowRoot();
    if (root == nullptr)
        return nullptr;
    // Stored before the message goes out: handling it creates the boot scene, and a call of get()
    // made meanwhile must find this root rather than build a second one.
    gFlowRoot = root;
    zqNode::sendMessage(root, kMainFlowStart, nullptr);
    return root;
}

mainFlowRoot* mainFlowRoot::current()
{
    return gFlowRoot;
}

mainFlowRoot::~mainFlowRoot()
{
    if (gFlowRoot == this)
        gFlowRoot = nullptr;
}

void mainFlowRoot::setScene(sysActorGroup* scene)
{
    if (scene != nullptr && scene == scene_)
        return;
    // The pointer is cleared before the old scene is removed and killed, so the root never holds a
    // scene that is on its way out, and a later forgetScene() from that scene's destructor finds
    // no match.
    if (sysActorGroup* old = scene_) {
        scene_ = nullptr;
        sysActorGroupRemove(this, old);
        old->kill();
    }
    // The children hear of the switch only when a new scene came in; a null, such as a failed
    // allocation in the caller, just leaves the root empty.
    if (scene != nullptr) {
        sysActorGroupAdd(this, scene);
        scene_ = scene;
        zqNode::broadcast(this, nullptr, kMainFlowSceneChanged);
    }
}

void mainFlowRoot::forgetScene(sysActorGroup* scene)
{
    if (scene_ == scene)
        scene_ = nullptr;
}

bool mainFlowRoot::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return false;
    switch (message->code) {
    case kMainFlowStart:
        // A start while a live boot scene is already current changes nothing, as get() hands back
        // the same scene and setScene() keeps it.
        setScene(mainBootScene::get());
        break;
    case kMainFlowBootDone:
        if (mainDirector* director = mainDirector::get())
            director->setStatus(mainStatus::TITLE_LOOP);
        // The stored settings come in before the title; the pause menu
        // reaches the system menu and the player setting page through
        // their creators.
        slSysSaveLoad();
        giPauseSetSystemMenuCreator(&slSysMenuPageCreate);
        giPauseSetPlayerSettingCreator(
            [](std::int32_t port, std::int32_t mode) -> mnWindow* { return slPlayerSettingCreate(port, mode); });
        setScene(mainFlowServicesGet()->titleScene());
        break;
    case kMainFlowReset:
        setScene(new (std::nothrow) mainResetScene());
        break;
    case kMainFlowPulse:
        // The children get the message while the old scene is still attached, since setScene()
        // then kills it.
        sysActorSendToChildren(message, this);
        setScene(new (std::nothrow) mainResetScene());
        break;
    default:
        break;
    }
    return false;
}

// --------------------------------------------------------------- boot scene

mainBootScene::mainBootScene() : watch_(new (std::nothrow) zqStopwatch(0)) {}

mainBootScene::~mainBootScene()
{
    // A killed boot scene may be deleted after get() has made its successor; the test keeps the
    // old one's destructor from clearing the new pointer.
    if (gBootScene == this)
        gBootScene = nullptr;
    if (mainFlowRoot* root = mainFlowRoot::current())
        root->forgetScene(this);
    delete watch_;
    watch_ = nullptr;
}

mainBootScene* mainBootScene::get()
{
    // A boot scene that was killed but not yet deleted cannot boot again.
    if (gBootScene == nullptr || (gBootScene->flags & zqNode::kEnding) != 0)
        gBootScene = new (std::nothrow) mainBootScene();
    return gBootScene;
}

mainBootScene* mainBootScene::current()
{
    return gBootScene;
}

void mainBootScene::mainUpdate()
{
    if (watch_ != nullptr)
        mainBootStep(watch_);
}

// -------------------------------------------------------------- reset scene

mainResetScene::mainResetScene() : watch_(new (std::nothrow) zqStopwatch(0)) {}

mainResetScene::~mainResetScene()
{
    if (mainFlowRoot* root = mainFlowRoot::current())
        root->forgetScene(this);
    delete watch_;
    watch_ = nullptr;
}

void mainResetScene::mainUpdate()
{
    if (watch_ != nullptr)
        mainResetStep(watch_, this);
}

// ----------------------------------------------------------- step machines

void mainBootStep(zqStopwatch* watch)
{
    mainFlowServices* s = mainFlowServicesGet();
    switch (watch->value) {
    case 0:
        // Three advances take the step from 0 to 3 and the case falls through, so file access is
        // switched on and the pad settings are read within the same frame.
        s->fileEnable(true);
        advance(watch);
        advance(watch);
        advance(watch);
        [[fallthrough]];
    case 3:
        s->padConfigLoad();
        advance(watch);
        break;
    case 4:
        s->menuStarted();
        advance(watch);
        break;
    case 5:
        if (!s->patchLoadStep())
            return;
        advance(watch);
        break;
    case 6:
        s->menuStartupDataRequest();
        advance(watch);
        break;
    case 7:
        if (!s->menuStartupDataLoaded())
            return;
        s->menuStartupDone();
        advance(watch);
        break;
    case 8:
        // The request is repeated in every frame of the wait, because the step is entered anew
        // until the shaders are there.
        s->shaderRequestLoad();
        if (!s->shaderLoaded())
            return;
        advance(watch);
        break;
    case 9:
        if (!s->soundReady())
            return;
        s->soundNextPhase();
        advance(watch);
        break;
    case 10:
        if (s->menuFlowMode() != 2)
            s->databaseStart();
        advance(watch);
        break;
    case 11:
        if (!s->databaseReady())
            return;
        advance(watch);
        break;
    case 12:
        s->cameraPrepare();
        s->menuLoad();
        s->animationLoad();
        s->startupFileStart();
        s->saveRecordReset();
        advance(watch);
        break;
    case 13:
        if (!s->menuSharedReady() || !s->menuSecondDataLoaded() || !s->startupFileDone())
            return;
        // Two advances go from 13 to 15, as 14 has no work of its own.
        advance(watch);
        advance(watch);
        break;
    case 15: {
        // Advanced first: the flow root kills this scene while it handles
        // the message.
        advance(watch);
        sysActorMessage message;
        message.code = kMainFlowBootDone;
        message.force = 1;
        if (mainFlowRoot* root = mainFlowRoot::current())
            sysActorPostMessage(&message, root);
        break;
    }
    default:
        advance(watch);
        break;
    }
}

void mainResetStep(zqStopwatch* watch, zqNode* scene)
{
    mainFlowServices* s = mainFlowServicesGet();
    switch (watch->value) {
    case 0:
        // File work is switched off before the running requests are cancelled; in the other order
        // a new request could slip in between. Boot step 0 switches it on again.
        s->fileEnable(false);
        s->fileCancelAll();
        advance(watch);
        break;
    case 1:
        // Nothing loaded is released until no file thread is busy, since a running read could
        // still write into it.
        if (!s->fileThreadsIdle())
            return;
        s->animationCancelIdle();
        advance(watch);
        break;
    case 2:
        if (s->soundChannelActive(4, 4))
            s->soundStop(kMainResetSoundRequest);
        advance(watch);
        break;
    case 3:
        s->moviesStop();
        advance(watch);
        break;
    case 7:
        s->padConfigRelease();
        advance(watch);
        break;
    case 8:
        if (!s->animationRelease())
            return;
        advance(watch);
        break;
    case 9:
        s->startupFileDelete();
        s->menuUnload();
        advance(watch);
        // The parent (the flow root) replaces this scene while it handles
        // the message: nothing of the scene is touched afterwards.
        if (scene != nullptr && scene->parent != nullptr)
            zqNode::sendMessage(scene->parent, kMainFlowStart, nullptr);
        break;
    case 10:
        // Reached only if the scene is still updated after step 9. It does not advance, so the
        // start message is sent again in every frame until the root replaces the scene.
        if (scene != nullptr && scene->parent != nullptr)
            zqNode::sendMessage(scene->parent, kMainFlowStart, nullptr);
        break;
    default:
        // Steps 4 to 6 have no case, so each passes as an idle frame between stopping the movies
        // and releasing the pad settings.
        advance(watch);
        break;
    }
}
