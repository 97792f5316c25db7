#pragma once
// Display objects: an actor that shows one 3D model of a resource id in the
// menu's display scene, lit by the model object of the same id, seen through
// a camera that moves between the model's camera positions. The top menu's
// 3D object is one.
//
// Where the model lives: the file of the resource id (kind 0) is a pack
// whose items 0 and 1 are the model object's (the 280-byte description and
// an optional texture, prg/draw/pm/mdlObj.h) and whose further items are
// the model node's:
//   item 2  the model (ZQMDL);
//   item 3  its motion archive (0xFF010001), empty for none;
//   item 4  its texture animation (material block 0xFF010008), empty for none;
//   item 5  an image record for the model's texture slots, empty for none.
// A file that is missing, is no pack or whose model is refused fails the
// object visibly: a log line names the id and dispObjFailed answers true, so
// a caller can go on without the object instead of waiting for it.
#include <cstdint>

#include "prg/system/task/sysActor.h"
#include "zq/zqCamera.h"

class zqGpuTexture;
class zqModelInstance;
class dispObjModel;

// The message that starts the play of a display object: it plays its camera
// move once and then sends message 7 to its owner.
constexpr std::int32_t kDispObjMsgPlay = 0x7000001;
// The code the object sends to its owner when a play has ended.
constexpr std::int32_t kDispObjMsgPlayed = 7;
// The resource state of a loaded object.
constexpr std::int32_t kDispObjStateReady = 7;
// The resource state of a failed object.
constexpr std::int32_t kDispObjStateFailed = -1;
// Camera parameter slots: slot 0 the camera position (0..4) the camera goes
// to; the others are kept for the caller's camera values and move nothing.
constexpr std::uint32_t kDispObjParamSlots = 4;

class dispObj : public sysActor {
public:
    dispObj();
    ~dispObj() override;

    // Loads, builds once the file is in, moves the camera and the play.
    void update() override;
    // kDispObjMsgPlay starts the play; other codes are the actor's.
    bool handleMessage(sysActorMessage* message) override;

    dispObjModel* model = nullptr;  // null until dispObjLoadModel
    float params[kDispObjParamSlots] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t cameraJump = 0;  // 1: the next camera step jumps to its target
    std::uint8_t playing = 0;     // the play switch of the parts
    std::uint8_t acknowledge = 0; // a play asked by message waits for its end
    float playTime = 0.0f;        // 60ths of a second the parts have played
    float camera[6] = {0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f};      // eye, target
    float cameraFrom[6] = {0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f};  // where the move began
    std::int32_t cameraTarget = -1;  // the position the camera goes to
    float moveFrame = 0.0f;          // frames of the move done
    // The object is drawn only while it is shown: then its camera (metres,
    // the eye and target above) is pushed on the camera stack so that the
    // menu's display scene is seen through it; hidden, it is taken off
    // again wherever it stands.
    std::uint8_t shown = 0;
    ::camera eye;
};

// A new, empty display object (null when memory runs out).
dispObj* dispObjCreate();
// Gives the object the model of a resource id (any model it held goes).
void dispObjLoadModel(dispObj* object, std::uint32_t resourceId);
// The play switch of every part of the object: non-zero plays.
void dispObjSetPlay(dispObj* object, std::int32_t value);
// kDispObjStateReady once the model, its lights and its textures are in;
// kDispObjStateFailed when the file is missing or refused; 0 while loading or
// without a model.
std::int32_t dispObjResourceState(const dispObj* object);
// The model is in and built (resource state kDispObjStateReady).
bool dispObjIsLoaded(const dispObj* object);
// The model failed (missing or refused); the object then shows nothing.
bool dispObjFailed(const dispObj* object);
// Writes a camera parameter slot (slots past kDispObjParamSlots are ignored).
void dispObjSetParam(dispObj* object, std::uint32_t slot, float value);
// The next camera step jumps to its position instead of moving there.
void dispObjCameraJump(dispObj* object);
// Shows or hides the object (and its camera); a new object is hidden.
void dispObjShow(dispObj* object, bool on);
// The model instance of the main draw object (null until built).
zqModelInstance* dispObjMainInstance(const dispObj* object);
// Draws `texture` wherever the model uses the texture slot named `name`
// (e.g. "top3d_tex04.tex"); null gives the model's own texture back. False
// when the model is not built or has no slot of that name.
bool dispObjReplaceTexture(dispObj* object, const char* name, zqGpuTexture* texture);
