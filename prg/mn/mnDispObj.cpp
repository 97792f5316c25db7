/*
 * Shows a model from a resource file through a camera of its own, as an actor that its parent can
 * message. Loading runs in the background: the read callbacks just copy the bytes and set an
 * atomic, and step, called from update, dispObjShow and the state queries, builds the node once
 * the file and the model object are both in. The state leaves 0 once, for ready or failed. From
 * then on update plays a ready model, moves the camera to the position named by parameter slot 0
 * and answers a waiting play message. Replacement textures are bound per model slot and go away
 * with the model.
 */
#include "prg/mn/mnDispObj.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/st/stPackView.h"
#include "prg/mn/mnModelNode.h"
#include "prg/system/file/sysFileRequest.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"
#include "zq/zqCameraStack.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

namespace {

// Items of the model file past the model object's two.
constexpr std::uint32_t kItemModel = 2;
// Motion, texture animation and texture are optional: step skips an empty item, while a missing
// model item fails the load.
constexpr std::uint32_t kItemMotion = 3;
constexpr std::uint32_t kItemUvAnime = 4;
constexpr std::uint32_t kItemTexture = 5;

// The object's lens: a vertical field of view that keeps a 3.2 m wide face
// whole at 3 m on a 4:3 display, and the depth range around it.
constexpr float kEyeFov = 0.8f;
constexpr float kEyeNear = 0.1f;
constexpr float kEyeFar = 100.0f;

// Frames a camera move takes.
constexpr float kCameraMoveFrames = 30.0f;

// Camera positions by slot 0 (eye, then target), metres, y up. Position 0
// looks at the model's face; 1 to 3 step back and around; 4 is the zoom that
// runs into the surface.
const float kCameraTable[5][6] = {
    {0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f},  {0.4f, 0.2f, 3.4f, 0.0f, 0.0f, 0.0f},
    {-0.4f, 0.2f, 3.4f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 3.8f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.6f, 0.0f, 0.0f, 0.0f},
};

// Shared by all display objects so that no two replacement textures get the same key; the keys run
// -1, -2, -3 and so on.
std::atomic<std::uint32_t> gReplaceKeyCounter{0};

}  // namespace

// The model side of a display object: its file, its model object (lights),
// its model node and the textures bound to its slots.
class dispObjModel : public sysFileRequest {
public:
    explicit dispObjModel(std::uint32_t id) : resourceId(id) {}
    ~dispObjModel() override;

    bool onLoaded() override
    {
        // Copied before releaseBuffer gives up the read buffer that data points into.
        if (data != nullptr && dataSize > 0)
            bytes.assign(data, data + dataSize);
        releaseBuffer();
        // Stored last, so a step that sees 1 finds bytes complete.
        arrived.store(1);
        return true;
    }
    bool onCancelled() override
    {
        releaseBuffer();
        // A cancelled read counts as a failure, which step reports as a missing file.
        arrived.store(2);
        return true;
    }

    void fail(const char* why)
    {
        // Prints for the first failure only. Failed is final for this model, as step returns at
        // once for a state other than 0; another dispObjLoadModel starts afresh.
        if (state != kDispObjStateFailed)
            std::fprintf(stderr, "display object: model %u (0x%08X) failed: %s\n", resourceId, resourceId, why);
        state = kDispObjStateFailed;
    }
    // Builds the node from the file once it and the model object are in.
    void step();
    void unbind(std::uint32_t slot);

    std::uint32_t resourceId;
    // 0 while loading, then kDispObjStateReady or kDispObjStateFailed.
    std::int32_t state = 0;
    std::atomic<std::uint8_t> arrived{0};  // 1 loaded, 2 failed
    // step hands the node pointers into this buffer for motion and texture animation, so it must
    // not change after arrival. The destructor deletes the node in its body, before this member
    // goes.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> modelBytes;  // 16-byte aligned copy is not needed: the model copies its header
    mdlObj* lights = nullptr;
    mnModelNode* node = nullptr;
    gpuTex* ownTexture = nullptr;
    // Binds ownTexture under the key of the model's texture slot 0.
    zqTexBinding* ownBinding = nullptr;
    std::vector<zqTexBinding*> replaced;  // one per texture slot (null: none)
};

dispObjModel::~dispObjModel()
{
    // The callbacks write to bytes and arrived, so a read still under way has to finish before
    // those members are destroyed. The wait belongs in this body, where onCancelled still resolves
    // to this class.
    if (readState() != kDone && cancel() == 2)
        while (readState() != kDone)
            std::this_thread::yield();
    for (std::uint32_t s = 0; s < replaced.size(); ++s)
        unbind(s);
    delete node;
    node = nullptr;
    if (ownBinding != nullptr)
        if (zqTextureRegistry* r = zqTextureRegistryGet())
            r->remove(ownBinding);
    delete ownBinding;
    if (ownTexture != nullptr) {
        if (ownTexture->loadState.load() == kGpuTexLoadNone)
            delete ownTexture;
        else
            ownTexture->release();
    }
    if (lights != nullptr) {
        // Clears the global pointer if it names this object, so that it does not dangle after the
        // delete.
        if (mdlObjCurrent == lights)
            mdlObjCurrent = nullptr;
        delete lights;
    }
    releaseBuffer();
}

void dispObjModel::unbind(std::uint32_t slot)
{
    // An empty or unknown slot is ignored, which lets the destructor and dispObjReplaceTexture
    // call this without a test.
    if (slot >= replaced.size() || replaced[slot] == nullptr)
        return;
    // Taken out of the registry before the delete, so the registry is not left with a pointer to a
    // freed binding.
    if (zqTextureRegistry* r = zqTextureRegistryGet())
        r->remove(replaced[slot]);
    delete replaced[slot];
    replaced[slot] = nullptr;
}

void dispObjModel::step()
{
    if (state != 0)
        return;
    // Tested ahead of the file, so a refused model object fails the load even while the read is
    // still running.
    if (lights != nullptr && lights->refused.load() != 0) {
        fail("its model object is missing or refused");
        return;
    }
    const std::uint8_t got = arrived.load();
    if (got == 2) {
        fail("its file is missing");
        return;
    }
    // Nothing is waited for here: the state stays 0 and the next call looks again.
    if (got == 0 || lights == nullptr || !mdlObjIsLoaded(lights))
        return;
    // The node is built once. While its texture is still loading, later calls skip this block and
    // go on to the test below.
    if (node == nullptr) {
        stPackView pack;
        if (!pack.open(bytes.data(), bytes.size())) {
            fail("its file is not a pack");
            return;
        }
        const stPackItem model = pack.item(kItemModel);
        if (model.data == nullptr || model.size == 0) {
            fail("its file holds no model");
            return;
        }
        modelBytes.assign(model.data, model.data + model.size);
        node = mnModelNodeCreate(modelBytes.data(), modelBytes.size());
        if (node == nullptr) {
            fail("its model is refused");
            return;
        }
        const stPackItem motion = pack.item(kItemMotion);
        if (motion.data != nullptr && motion.size > 0)
            node->setMotion(motion.data, motion.size, 0);
        const stPackItem uv = pack.item(kItemUvAnime);
        if (uv.data != nullptr && uv.size > 0 && !node->setUvAnime(uv.data, uv.size)) {
            fail("its texture animation is refused");
            return;
        }
        const stPackItem tex = pack.item(kItemTexture);
        if (tex.data != nullptr && tex.size > 0) {
            ownTexture = gpuTex::gpuTexFromImage(tex.data, tex.size, 1);
            if (ownTexture == nullptr) {
                fail("its texture is refused");
                return;
            }
            if (ownTexture->kind != kGpuTexKindFile)
                ownTexture->kind = kGpuTexKindOwn;
            ownTexture->update();
        }
        node->setEnabled(0);  // shown once everything is in
    }
    if (ownTexture != nullptr) {
        // The model is not ready until its own texture is, so it does not appear untextured; a
        // file without a texture skips this wait.
        if (ownTexture->loadState.load() != kGpuTexLoadDone)
            return;
        // The model's slots draw the file's texture under their own keys.
        pmModel* main = node->mainDraw();
        const zqModel* model = main != nullptr && main->instance != nullptr ? main->instance->model : nullptr;
        if (model != nullptr && ownBinding == nullptr && model->textureSlotCount() > 0) {
            if (const zqTextureKey* key = model->textureSlotKey(0)) {
                // Uses the key that slot 0 already carries, so the instance needs no override,
                // unlike in dispObjReplaceTexture. If the registry refuses the binding, the model
                // still becomes ready.
                ownBinding = new zqTexBinding(ownTexture->deviceTexture, *key);
                if (zqTextureRegistry* r = zqTextureRegistryGet())
                    if (!r->add(ownBinding)) {
                        delete ownBinding;
                        ownBinding = nullptr;
                    }
            }
        }
    }
    if (lights->partsBuilt == 0) {
        lights->buildParts();
        lights->partsBuilt = 1;
    }
    state = kDispObjStateReady;
}

// ---------------------------------------------------------------- the object

dispObj::dispObj()
{
    // Entries 0 to 2 of camera are the eye and 3 to 5 the target, the same order as in
    // kCameraTable.
    eye.setFov(kEyeFov);
    eye.setNearDistance(kEyeNear);
    eye.setFarDistance(kEyeFar);
    eye.setPosition({camera[0], camera[1], camera[2]});
    eye.lookAt({camera[3], camera[4], camera[5]});
}

namespace {

// The object's camera is on the stack exactly while it is shown with its
// model in.
void placeEye(dispObj* o)
{
    // False without a model, while one is loading and after a failure, so all of these hide the
    // node and take the camera off the stack.
    const bool want = o->shown != 0 && o->model != nullptr && o->model->state == kDispObjStateReady;
    if (o->model != nullptr && o->model->node != nullptr)
        o->model->node->setEnabled(want ? 1 : 0);
    cameraStack* stack = cameraStackGet();
    if (stack == nullptr)
        return;
    // update calls this each time it runs with a model, so holds is asked first to keep the camera
    // from being pushed twice.
    if (want && !stack->holds(&o->eye))
        stack->push(0, &o->eye);
    else if (!want && stack->holds(&o->eye))
        stack->remove(&o->eye);
}

}  // namespace

dispObj::~dispObj()
{
    shown = 0;
    // The stack holds a pointer to eye, a member of this object, so it has to come off before the
    // object goes.
    if (cameraStack* stack = cameraStackGet())
        stack->remove(&eye);
    delete model;
    model = nullptr;
}

void dispObj::update()
{
    if (model == nullptr)
        return;
    // Stepping before placeEye makes a shown model appear in the same update in which it becomes
    // ready.
    model->step();
    placeEye(this);
    if (model->state != kDispObjStateReady)
        return;
    // The parts play on while the switch is on.
    if (playing != 0)
        playTime += 1.0f;
    // Called with playing off too: playTime then stands still and the model is updated at the same
    // time value.
    model->node->update(playTime);

    // The camera goes to the position of slot 0: at once after a jump, else
    // over kCameraMoveFrames from where it stood when the position changed.
    std::int32_t target = static_cast<std::int32_t>(params[0]);
    // The cast drops the fraction and the clamp keeps the table index in range: 2.9 gives 2, -1
    // gives 0 and 7 gives 4.
    target = target < 0 ? 0 : (target > 4 ? 4 : target);
    const float* goal = kCameraTable[target];
    if (cameraJump != 0) {
        // Start and current position both take the goal and moveFrame counts as finished, so a
        // waiting play message is answered in this same update.
        for (int i = 0; i < 6; ++i)
            camera[i] = cameraFrom[i] = goal[i];
        moveFrame = kCameraMoveFrames;
        cameraJump = 0;
    } else if (target != cameraTarget) {
        // Starts from where the camera is now, even halfway through another move, so a change of
        // target causes no jerk.
        for (int i = 0; i < 6; ++i)
            cameraFrom[i] = camera[i];
        moveFrame = 0.0f;
    }
    cameraTarget = target;
    if (moveFrame < kCameraMoveFrames) {
        // Counted up before use, so the update that notices the new target already moves. From
        // position 0 to 4 the eye's z goes from 3.0 to 2.92 in the first update, 1.8 in the 15th
        // and 0.6 in the 30th, which takes the goal itself and leaves no rounding error.
        moveFrame += 1.0f;
        const float f = moveFrame / kCameraMoveFrames;
        for (int i = 0; i < 6; ++i)
            camera[i] = moveFrame >= kCameraMoveFrames ? goal[i] : cameraFrom[i] + (goal[i] - cameraFrom[i]) * f;
    }
    const bool arrivedThere = moveFrame >= kCameraMoveFrames;
    eye.setPosition({camera[0], camera[1], camera[2]});
    eye.lookAt({camera[3], camera[4], camera[5]});
    // While there is no ready model update returns earlier, so the answer waits for the load as
    // well as for the camera. The flag is cleared before the send, so a new request made in
    // response would not be lost.
    if (acknowledge != 0 && arrivedThere) {
        acknowledge = 0;
        sysActorMessage done;
        done.code = kDispObjMsgPlayed;
        sysActorSendToParent(&done, this);
    }
}

// The request is a flag, not a count: several play messages before the camera arrives get one
// answer.
bool dispObj::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && message->code == kDispObjMsgPlay) {
        // Answered with message 7 once the camera stands on slot 0's position.
        acknowledge = 1;
        return true;
    }
    return sysActor::handleMessage(message);
}

dispObj* dispObjCreate() { return new (std::nothrow) dispObj(); }

void dispObjLoadModel(dispObj* object, std::uint32_t resourceId)
{
    if (object == nullptr)
        return;
    // The old model goes first, along with its replaced textures, and this may wait for its read
    // to end. The shown switch, the parameters and the camera carry over to the new model.
    delete object->model;
    object->model = nullptr;
    auto* m = new (std::nothrow) dispObjModel(resourceId);
    if (m == nullptr)
        return;
    object->model = m;
    object->playTime = 0.0f;
    if (!m->setup(resourceId) || !m->startRead()) {
        // The failed model stays attached, so dispObjFailed can report it.
        m->fail("its file cannot be read");
        return;
    }
    m->lights = new mdlObj(resourceId);
    // The new model is not ready yet, so this takes the camera off the stack if the old one had it
    // there.
    placeEye(object);
}

void dispObjShow(dispObj* object, bool on)
{
    if (object == nullptr)
        return;
    object->shown = on ? 1 : 0;
    // Lets a model whose data has already arrived show at once instead of at the next update.
    if (object->model != nullptr)
        object->model->step();
    placeEye(object);
}

void dispObjSetPlay(dispObj* object, std::int32_t value)
{
    if (object != nullptr)
        object->playing = value != 0 ? 1 : 0;
}

std::int32_t dispObjResourceState(const dispObj* object)
{
    if (object == nullptr || object->model == nullptr)
        return 0;
    // The query moves the load on, so polling it is enough without update; it may build the node
    // and is no plain read. The result 0 stands for no model as well as for one still loading.
    const_cast<dispObjModel*>(object->model)->step();
    return object->model->state;
}

bool dispObjIsLoaded(const dispObj* object) { return dispObjResourceState(object) == kDispObjStateReady; }

bool dispObjFailed(const dispObj* object) { return dispObjResourceState(object) == kDispObjStateFailed; }

void dispObjSetParam(dispObj* object, std::uint32_t slot, float value)
{
    if (object != nullptr && slot < kDispObjParamSlots)
        object->params[slot] = value;
}

void dispObjCameraJump(dispObj* object)
{
    // Just a request: the next update with a ready model consumes it, using the value slot 0 has
    // by then.
    if (object != nullptr)
        object->cameraJump = 1;
}

zqModelInstance* dispObjMainInstance(const dispObj* object)
{
    // The node exists before the state is ready, so an instance can be returned while the texture
    // is still loading. Loading another model deletes the node, so fetch the instance again after
    // that.
    if (object == nullptr || object->model == nullptr || object->model->node == nullptr)
        return nullptr;
    pmModel* main = object->model->node->mainDraw();
    return main != nullptr ? main->instance : nullptr;
}

bool dispObjReplaceTexture(dispObj* object, const char* name, zqGpuTexture* texture)
{
    if (object == nullptr || object->model == nullptr || object->model->node == nullptr || name == nullptr)
        return false;
    dispObjModel* m = object->model;
    pmModel* main = m->node->mainDraw();
    zqModelInstance* in = main != nullptr ? main->instance : nullptr;
    const zqModel* model = in != nullptr ? in->model : nullptr;
    if (model == nullptr)
        return false;
    // Takes the first slot with exactly this name; if none matches, slot ends equal to the slot
    // count and the test below returns false.
    std::uint32_t slot = 0;
    while (slot < model->textureSlotCount()) {
        const char* n = model->textureSlotName(slot);
        if (n != nullptr && std::strcmp(n, name) == 0)
            break;
        ++slot;
    }
    if (slot >= model->textureSlotCount() || slot >= in->slotOverridden.size() || slot >= in->slotKeys.size())
        return false;
    if (m->replaced.size() < model->textureSlotCount())
        m->replaced.resize(model->textureSlotCount(), nullptr);
    // The slot's earlier replacement goes before the new one is tried, so a failed bind falls back
    // to the model's own texture and not to the earlier replacement.
    m->unbind(slot);
    // The materials remember the textures they drew with: forget them.
    std::fill(in->overrideValid.begin(), in->overrideValid.end(), std::uint8_t{0});
    // A null texture is the way to undo a replacement, and it succeeds even when there was none.
    if (texture == nullptr) {
        in->slotOverridden[slot] = 0;
        return true;
    }
    // A key of our own that no file uses.
    const zqTextureKey key = zqTextureKeyNumeric(-1 - static_cast<std::int64_t>(gReplaceKeyCounter.fetch_add(1)));
    auto* binding = new zqTexBinding(texture, key);
    zqTextureRegistry* r = zqTextureRegistryGet();
    if (r == nullptr || !r->add(binding)) {
        delete binding;
        in->slotOverridden[slot] = 0;
        return false;
    }
    // Kept so that unbind can remove it later. The slot is switched to the new key only after the
    // registry has accepted the binding.
    m->replaced[slot] = binding;
    in->slotKeys[slot] = key;
    in->slotOverridden[slot] = 1;
    return true;
}
