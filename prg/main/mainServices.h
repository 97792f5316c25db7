#pragma once
// Services of the subsystems that come later (graphics core, animation,
// display scenes, sound system, menus, LAN play) as far as the game object,
// the resident actors and the boot and reset scenes call them. Until their
// subsystem is built each operation is a placeholder: it says so once and
// answers its neutral value, except that a condition the boot waits for
// answers "ready", so that the boot reaches the title.
//
// The few records these callers read and write directly (the menu flow's
// mode record, the camera stack's two frame fields, the display item, the
// double-buffer indices) are kept here as plain data.
#include <cstdint>

#include "prg/system/file/sysFileId.h"
#include "zq/zqCameraStack.h"
#include "zq/zqMath.h"
#include "zq/zqSync.h"

class sysActor;
class sysActorGroup;

// ------------------------------------------------------------ graphics core

// The shared graphics state: a reference taken at initialisation and given
// back at shut-down; the holder that references it.
void gpuSharedStateAddRef();
void gpuSharedStateRelease();
void gpuStateHolderCreate();

// The camera stack (cameraStackGet, cameraStackDestroy, cameraUpdateView):
// zq/zqCameraStack.h.
void cameraStackPrepare();

void gpuVertexDeclsCreate();
// The texture job queue "zqTextureJobQueue" with its worker.
void zqTextureJobQueueGet();
// The completion step of the texture jobs (game draw, shut-down).
void zqTextureJobsCompletionStep();
void gpuDrawListManagerCreate();
void gpuDrawListManagerRelease();

// The display device's render-state cache and scissor rectangle, set by the
// game draw before the task tree draws.
void zqGpuMarkRenderStatesChanged();
void zqGpuSetScissor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
// The two double-buffer indices that the game draw advances.
extern std::uint32_t zqGpuFrameIndex[2];

// The shader library object: an actor of the resident group; the boot asks
// it to load and waits until its shaders are ready.
sysActor* shaderLibraryCreate();
void shaderLibraryRequestLoad();
bool shaderLibraryLoaded();
// The update-only actor of the texture code in the resident group.
sysActor* gpuTextureResidentCreate();

// ---------------------------------------------------------------- animation

bool anmManagerExists();
void anmManagerCancelIdleArchives();
// True when nothing was left loading.
bool anmManagerReleaseLoaded();
void anmManagerCreateArchive(std::uint32_t slot, sysFileId id);
// Frees its tables, releases its archives and deletes the manager.
void anmManagerDestroy();
void anmFirstArchive();
void anmPlayerUpdaterCreate();
void anmPlayerUpdaterFlush();
// Clears the per-frame words of the animation code.
void anmPlayerUpdaterEndFrame();
void anmPlayerUpdaterDestroy();
void anmFrameStep();
void plDataPrepare();

// ----------------------------------------------------------- display scenes

void dsManagerCreate();
void dsManagerShutdown();
void dsManagerClearFrameByte();
void dsManagerFrame();
void dsRouterCreate();
void dsRouterRelease();
void dsDisplayModeSetup();
// Gives back what dsDisplayModeSetup made on the device.
void dsDisplayModeRelease();
void dsDrawObjectsLoad();
// Attaches the display, match and LAN resident actors to their group.
void dsRootSet(sysActorGroup* group);

// A display item of a scene: what the movie screen sets on its item.
class dsDisplayItem {
public:
    dsDisplayItem() = default;
    virtual ~dsDisplayItem() = default;
    dsDisplayItem(const dsDisplayItem&) = delete;
    dsDisplayItem& operator=(const dsDisplayItem&) = delete;

    void setScale(float s) { scale = s; }
    void setPosition(std::int32_t x, std::int32_t y)
    {
        posX = x;
        posY = y;
    }
    void setTexture(void* t) { texture = t; }
    // The texture rectangle as the pairs (u0, u1) and (v0, v1).
    void setTextureRect(float u0, float u1, float v0, float v1)
    {
        rect[0] = u0;
        rect[1] = u1;
        rect[2] = v0;
        rect[3] = v1;
    }
    virtual void storeByte(std::uint8_t) {}
    // With the 3D flag set the depth is the z of the position transformed
    // by the matrix (row vector), else 0.
    virtual void computeDepth(const zqMatrix& m);

    std::uint8_t visible = 0;
    std::uint8_t registered = 0;
    std::uint8_t finished = 0;
    std::uint32_t drawValue = 0;
    std::uint8_t is3d = 0;
    zqVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    float depth = 0.0f;
    float scale = 1.0f;
    std::int32_t posX = 0;
    std::int32_t posY = 0;
    void* texture = nullptr;
    float rect[4] = {0.0f, 1.0f, 0.0f, 1.0f};
};

struct dsScene;
// Scene n of the display-scene manager's map, or none.
dsScene* dsManagerFindScene(std::int32_t n);
std::uint32_t dsSceneDrawValue(dsScene* scene);
// The item joins the scene's objects; the scene deletes it once finished.
void dsSceneAddItem(dsScene* scene, dsDisplayItem* item);
// Shows a display item's movie picture in the scene being drawn.
void mainMovieItemDraw(dsDisplayItem* item);

// ------------------------------------------------------------- sound system

void sndSystemStart();
void sndFrame();
void sndCriStop();
void sndSystemStop();
void sndSystemFree();
bool sndHardwareReady();
void sndHardwareNextPhase();
bool sndChannelActive(std::int32_t channel, std::int32_t position);
void sndStopRequest(std::uint32_t requestId);

// -------------------------------------------------------------------- menus

void mnSystemStart();
void mnSystemStop();
void mnSystemLoad();
void mnSystemUnload();
void mnSystemSetReady();
void mnSharedTableCreate();
void mnSharedTableRelease();
void mnSharedTableLoad();
bool mnSharedTableReady();
void mnStartupDataRequest();
bool mnStartupDataLoaded();
bool mnSecondDataLoaded();
std::uint32_t transRowCount();
void transRequest(std::int32_t row, std::int32_t kind, float duration);
// The transition task, attached before the menu root's actor.
sysActor* transResidentActorCreate();
// The title scene that follows the boot.
sysActorGroup* titleSceneCreate();
// The update-only actor of the menu layer in the resident group.
sysActor* mnResidentActorCreate();

// The menu flow's mode record: a notification byte (set: the game update
// runs the slot pulse, which resets the game), a started byte, a mode word
// (2: the boot skips the database load) and a lock.
struct mnFlowModeRecord {
    mnFlowModeRecord() { lock.init(); }
    ~mnFlowModeRecord() { lock.destroy(); }
    std::uint8_t notify = 0;
    std::uint8_t started = 0;
    std::int32_t mode = 0;
    zqCriticalSection lock;
};
// Created on first use.
mnFlowModeRecord* mnFlowModeRecordGet();
// Deletes the record (program end, tests).
void mnFlowModeRecordRelease();

// ----------------------------------------------------------------- LAN play

// Winsock 2.2 start-up and clean-up.
bool mpStartup();
void mpCleanup();
// Takes the LAN layer's pair off the observer and releases what it held.
void lanShutdownHooks();
