// Placeholders of the later subsystems' services; see mainServices.h.
#include "prg/main/mainServices.h"


#include <new>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/pm/plModelTask.h"
#include "prg/main/mainDirector.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/main/mainHardware.h"
#include "zq/gpuTex.h"
#include "prg/gameSound/sndChannel.h"
#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndStream.h"
#include "prg/gameSound/sndSystem.h"
#include "prg/main/mainStartup.h"
#include "prg/main/mainWindowProc.h"
#include "prg/mn/mnDispObj.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/select/slPlayerSettingFlow.h"
#include "prg/select/slTitle.h"
#include "prg/select/slTopMenu.h"
#include "prg/select/slUniformSelect.h"
#include "prg/select/slStadiumInstall.h"
#include "prg/select/slTeamSelectPage.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/transManager.h"
#include "platform/pfMessageBox.h"

#include <cstdio>
#include <string>

#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------- graphics core

// gpuSharedStateAddRef, gpuSharedStateRelease, gpuStateHolderCreate,
// cameraStackPrepare, gpuVertexDeclsCreate, gpuDrawListManagerCreate and
// Release, gpuTextureResidentCreate: mainDisplayServices.cpp.

// cameraStackGet, cameraStackDestroy, cameraUpdateView: zq/zqCameraStack.cpp.

void zqTextureJobQueueGet()
{
    // The start-up checks have chosen the quality level by now: textures
    // follow its reduction step.
    gpuTexReductionLevel = mainTextureStep();
    gpuTexJobQueueInit();
}

void zqTextureJobsCompletionStep()
{
    gpuTexJobPump();
}

// zqGpuMarkRenderStatesChanged and zqGpuSetScissor: zq/zqGpuRenderState.cpp.

// zqGpuFrameIndex: zq/gpuPrim.cpp.

// shaderLibraryCreate, shaderLibraryRequestLoad, shaderLibraryLoaded:
// prg/main/mainShaders.cpp.

// ----------------------------------------------------------------- animation

bool anmManagerExists()
{
    return anmManager::peek() != nullptr;
}

void anmManagerCancelIdleArchives()
{
    if (anmManager* m = anmManager::peek())
        m->cancelPending();
}

bool anmManagerReleaseLoaded()
{
    anmManager* m = anmManager::peek();
    return m ? m->releaseAll() : true;
}

void anmManagerCreateArchive(std::uint32_t slot, sysFileId id)
{
    anmManager* m = anmManager::instance();
    m->createArchive(slot, id);
    // The match load step also makes sure of the face and hand poses.
    m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
}

void anmManagerDestroy()
{
    anmManager::destroy();
}

void anmFirstArchive()
{
    anmManager::instance()->createTables();
}

void anmPlayerUpdaterCreate()
{
    anmPlayerUpdater::instance();
}

void anmPlayerUpdaterFlush()
{
    anmPlayerUpdater::flushIfAny();
}

void anmPlayerUpdaterEndFrame()
{
    if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
        u->endFrame();
    anmPlayerQueuedMask = 0;
}

void anmPlayerUpdaterDestroy()
{
    anmPlayerUpdater::destroy();
}

// anmFrameStep: mainAnimFrame.cpp.

void plDataPrepare()
{
    // The player-model task lives with the resident actors; the manager of
    // the shared appearance loads starts under it once.
    plModelTaskEnsure(mainResidentGroup())->ensureManager();
}

// ------------------------------------------------------------ display scenes

// The display scenes' and graphics core's services: mainDisplayServices.cpp.

void dsDisplayItem::computeDepth(const zqMatrix& m)
{
    if (is3d == 0) {
        depth = 0.0f;
        return;
    }
    depth = position.x * m.m[0][2] + position.y * m.m[1][2] + position.z * m.m[2][2] +
            position.w * m.m[3][2];
}

// mainMovieItemDraw: mainMovieItem.cpp.

// -------------------------------------------------------------- sound system

// sndSystemStart, sndSystemStop, sndSystemFree and sndStopRequest are the
// sound system's own (prg/gameSound).

void sndFrame()
{
    sndSystemFrame();
}

void sndCriStop()
{
    sndHardShutdown();
}

bool sndHardwareReady()
{
    return sndSystemReady();
}

void sndHardwareNextPhase()
{
    sndStartupProgramme();
}

bool sndChannelActive(std::int32_t channel, std::int32_t position)
{
    // Positions 4 to 7 select the stream records, the others the playback
    // channels.
    if (position >= 4 && position <= 7)
        return sndStreamSlotBusy(channel);
    return sndChannelBusy(channel);
}

// --------------------------------------------------------------------- menus

namespace {

// A menu data file of the boot that will never load: the boot says which
// and ends, instead of waiting for ever.
void menuDataFailed(sysFileId id)
{
    char text[160];
    std::snprintf(text, sizeof text, "The menu data file 0x%08X could not be loaded from the data archives.",
                  unsigned(id));
    std::fprintf(stderr, "%s\n", text);
    mainMessageBoxWithCursor(text, pf::MbIconError);
    mainExitFatal();
}

}  // namespace

// mnSystemStart and mnSystemStop: prg/mn/mnSystem.cpp.

void mnSystemLoad()
{
    mnCommonLoadStage2();
}

void mnSystemUnload()
{
    mnSystemCloseCommon();
}

void mnSystemSetReady()
{
    mnLoadingLightAllow();
}

// mnSharedTableCreate, mnSharedTableLoad, mnSharedTableReady and
// mnSharedTableRelease: prg/mn/mnLoader.cpp.

void mnStartupDataRequest()
{
    mnCommonLoadStage1();
}

bool mnStartupDataLoaded()
{
    if (const sysFileId failed = mnCommonStage1FailedId())
        menuDataFailed(failed);
    return mnCommonStage1Ready();
}

bool mnSecondDataLoaded()
{
    if (const sysFileId failed = mnCommonStage2FailedId())
        menuDataFailed(failed);
    return mnCommonStage2Ready();
}

std::uint32_t transRowCount()
{
    // The boot's "more than two" asks for the kinds, not the two rows.
    return std::uint32_t(transKindCount());
}

void transRequest(std::int32_t row, std::int32_t kind, float duration)
{
    transIn(row, kind, duration);
}

sysActor* transResidentActorCreate()
{
    return transTaskGet();
}

namespace {

// The boot scene's screens: the logo and licence, the title and the top
// menu, and the top menu's 3D object as its background actor.
mnWindow* titleLogoPage() { return slTitleLogoCreate(); }

mnWindow* titleMainPage(std::int32_t entryMode)
{
    // Entry mode 4 shows the title with notice 2.
    return slTitleMainCreate(entryMode == 4 ? 2 : entryMode);
}

mnWindow* titleTopMenuPage(std::int32_t mode) { return slTopMenuCreate(mode); }

sysActor* titleBackgroundCreate()
{
    if (slTopModel == nullptr)
        slTopModel = slTopModelCreate();
    return slTopModel;
}

bool titleBackgroundLoaded(sysActor* actor) { return slTopModelReady(static_cast<dispObj*>(actor)); }

void titleBackgroundRelease(sysActor* actor)
{
    dispObj* object = static_cast<dispObj*>(actor);
    slTopModelRelease(&object);
}

}  // namespace

sysActorGroup* titleSceneCreate()
{
    mnSceneScreens screens = mnSceneScreensGet();
    screens.logoPage = &titleLogoPage;
    screens.titlePage = &titleMainPage;
    screens.topMenuPage = &titleTopMenuPage;
    screens.backgroundCreate = &titleBackgroundCreate;
    screens.backgroundLoaded = &titleBackgroundLoaded;
    screens.backgroundRelease = &titleBackgroundRelease;
    slUniformInstall(screens);
    slPlayerSettingInstall(screens);
    slStadiumInstall(screens);
    slTeamSelectInstall(screens);
    mnSceneScreensSet(&screens);
    return mnBootSceneCreate();
}

sysActor* mnResidentActorCreate()
{
    return new (std::nothrow) mnRootTask();
}

namespace {
mnFlowModeRecord* gFlowMode = nullptr;
}  // namespace

mnFlowModeRecord* mnFlowModeRecordGet()
{
    if (gFlowMode == nullptr)
        gFlowMode = new (std::nothrow) mnFlowModeRecord();
    return gFlowMode;
}

void mnFlowModeRecordRelease()
{
    delete gFlowMode;
    gFlowMode = nullptr;
}

// LAN play: mpStartup, mpCleanup and lanShutdownHooks live in prg/net/multiplay.
