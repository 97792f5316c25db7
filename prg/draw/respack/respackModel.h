#pragma once
// The pack actor: loads a texture pack, turns its ".tex" entries into
// textures, builds the scene objects its script asks for and runs that
// script once a frame (respackScript.cpp). A second pack actor made from a
// loaded one shares its tables and its script.
//
// States: 0 constructed, 1 loading, 2 waiting for textures and the model
// object, 3 running, 4 ended (by the script's end, or because the script
// was refused). A script is refused, with a log line, when an opcode, an
// object number, a switch entry or a jump target lies outside what the
// pack holds, or when one frame's run does not come to a yield within
// kRespackStepLimit instructions.
//
// Nothing that can never arrive holds the scene: a pack that is missing or
// refused (cut short, offsets outside it, no script) leaves the actor
// running without script or textures, a texture whose load the texture
// layer never queues is not waited for, and a model object whose file
// failed is not either. The actor ends in state 4 once its file request,
// if any, is no longer in progress.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "prg/draw/respack/respackPack.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/task/sysActor.h"

class gpuTex;
class mdlObj;
class respackModel;
class respackNode;
class sysFileRequest;
struct dsScene;

// The display scene a pack actor asks for, and its size.
constexpr std::int32_t kRespackDisplayScene = 4352;
constexpr std::int32_t kRespackDisplayWidth = 1280;
constexpr std::int32_t kRespackDisplayHeight = 720;
// The message that clears the script's wait flag (while it is 5).
constexpr std::int32_t kRespackMsgRelease = 0x07000001;
// The object number whose node goes into the display scene.
constexpr std::int8_t kRespackDisplayObject = -1;  // 255 as a byte
// Instructions one frame's run may execute before the script is refused.
constexpr std::uint32_t kRespackStepLimit = 10000;

// The message of script opcode 8 to the pack's parent: {code, 0, force 1}
// and the value; `sender` is the pack actor whose script sent it (null for
// messages made elsewhere).
struct respackScriptMessage : sysActorMessage {
    std::uint32_t value = 0;
    respackModel* sender = nullptr;
};

// A texture of the pack's texture map.
struct respackTexture {
    gpuTex* texture = nullptr;
    std::uint8_t wait = 0;     // made from the pack: waited for, released at the end
    std::uint8_t pending = 0;  // to be uploaded again
};

// Shared by every actor of one pack.
struct respackContext {
    ~respackContext();
    // Takes the object out of the table and out of every other object's
    // links, then deletes it.
    void dropObject(std::int8_t number);

    std::map<std::int8_t, respackNode*> objects;
    // Switch keys to table indices (opcode 10); key -1 serves missing keys.
    std::map<std::uint32_t, std::int32_t> labels;
    std::map<std::string, respackTexture> textures;
    std::shared_ptr<respackPack> pack;
    respackModel* owner = nullptr;
};

class respackModel : public sysActor {
public:
    static constexpr std::int32_t kStateNew = 0, kStateLoading = 1, kStateWaiting = 2, kStateRunning = 3,
                                  kStateEnded = 4;

    // Own context; draws into the current scene of the display-scene
    // manager (scene 1 without a manager).
    respackModel();
    // Shares the parent's context and pack and starts at its script base.
    explicit respackModel(respackModel* parent);
    ~respackModel() override;

    void update() override;
    // False while the file request runs; else frees what the actor owns
    // (an actor made from a parent leaves the shared tables alone).
    bool canEnd() override;
    // kRespackMsgRelease clears the wait flag when it is 5.
    bool handleMessage(sysActorMessage* message) override;

    // Reads the pack file of this id; state 1.
    void loadPackage(sysFileId fileId);
    // A model object of this file id, waited for in state 2.
    void requestModel(sysFileId fileId);
    // Display scene 4352 as a 1280 x 720 scene (made when missing).
    void requestDisplayScene();
    // False while the model object is not ready; else true once the pack's
    // file request has finished (or when the actor has none).
    bool isLoaded();
    // Every texture of the map marked pending is converted and published
    // again.
    void uploadPendingTextures();

    // Hooks for derived scenes (the pack actor's own answers in brackets).
    // Switch selector of opcode 11 [0].
    virtual std::int32_t select(std::uint32_t value);
    // A sub-actor for opcodes 1 and 2 [none].
    virtual respackModel* createSubActor();
    // The per-object step tests of opcodes 257 and 278 [0].
    virtual std::int32_t stepTest(respackNode* object, std::int32_t sceneId);
    virtual std::int32_t stepTestSecond(respackNode* object, std::int32_t sceneId);

    // Runs the script until an instruction yields (respackScript.cpp).
    void runScript();
    // The scene time's advance of one frame by the display mode and the
    // step divisor index.
    static float frameStep(std::int32_t displayMode, std::int32_t divisorIndex);

    std::int32_t state = kStateNew;
    sysFileRequest* request = nullptr;
    sysFileId fileId = 0;
    // The actor made its own file request (and so owns the shared tables).
    std::uint8_t ownsRequest = 0;
    mdlObj* modelObject = nullptr;
    std::uint8_t modelStarted = 0;
    // The unpacked block as loaded, until it is relocated into the pack.
    std::vector<std::uint8_t> block;
    std::uint8_t hasBlock = 0;
    std::int32_t sceneId = 1;
    dsScene* displayScene = nullptr;
    std::uint8_t ownsDisplayScene = 0;
    // The script: its range in the pack's block and the instruction pointer
    // (offsets from the block's start).
    std::uint32_t scriptBase = 0;
    std::uint32_t scriptEnd = 0;
    std::uint32_t ip = 0;
    float sceneTime = 0.0f;
    std::int32_t waitFlag = 0;
    // Set when the script was refused.
    std::uint8_t scriptError = 0;
    std::shared_ptr<respackContext> context;

private:
    void releaseOwned();
    void makeTextures();
    bool texturesReady() const;
    friend class respackScriptRun;
};

// Stores a menu's own texture in the pack's texture map under the name (not
// waited for and not released by the pack); pending unless its load state
// is already 1, 2 or 3.
void respackAddTexture(respackModel* actor, const char* name, gpuTex* texture);
// Writes the four bytes as palette entry `index` of the named texture and
// marks it pending. False when the name, its palette or the index (0..255)
// is not there.
bool respackSetTextureEntry(const std::uint8_t bytes[4], const char* name, respackModel* actor,
                            std::uint32_t index);
// The value to every object of the pack's object table.
void respackApplyToAll(float value, respackModel* actor);
// Fills the switch table of opcode 10: key to table index.
void respackSetLabel(respackModel* actor, std::uint32_t key, std::int32_t index);
