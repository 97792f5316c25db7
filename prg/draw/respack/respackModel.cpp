/*
 * Runs a texture pack's script as an actor: it reads the pack, makes its textures, waits for them
 * and for an optional model, then runs the script once per update. Objects, textures, labels and
 * the pack live in a context shared between an actor and its sub-actors. One actor is the
 * context's owner; it alone steps the shared objects and frees them. Ending goes through canEnd,
 * which refuses while a file read is in progress.
 */
#include "prg/draw/respack/respackModel.h"

#include <cstdio>
#include <cstring>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/mnModelNode.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileRequest.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"

namespace {

constexpr const char kTexSuffix[] = ".tex";

bool endsInTex(const char* name)
{
    // The length test comes first, so that a short name is not read before its start. For "a.tex"
    // the last four of five characters are compared.
    const std::size_t n = std::strlen(name);
    return n >= 4 && std::memcmp(name + n - 4, kTexSuffix, 4) == 0;
}

}  // namespace

respackContext::~respackContext()
{
    // dropObject erases from the map, so the loop takes the first entry anew each time instead of
    // holding an iterator.
    while (!objects.empty())
        dropObject(objects.begin()->first);
}

void respackContext::dropObject(std::int8_t number)
{
    const auto it = objects.find(number);
    if (it == objects.end())
        return;
    respackNode* gone = it->second;
    // Erased before the loop below, which then visits just the surviving nodes and clears their
    // links to the one going. Otherwise linkedTo and attached would keep a dangling pointer.
    objects.erase(it);
    for (auto& [n, node] : objects) {
        if (node->linkedTo == gone)
            node->linkedTo = nullptr;
        node->attached.erase(gone);
    }
    if (gone != nullptr && gone->model != nullptr && gone->model->sceneModel != nullptr)
        gone->model->sceneModel->leaveAllScenes();
    delete gone;
}

respackModel::respackModel()
{
    if (dsSceneManager* m = dsSceneManagerGet())
        sceneId = m->currentSceneId;
    context = std::make_shared<respackContext>();
    context->owner = this;
}

// A sub-actor shares the parent's context without becoming its owner. Its script position starts
// at the parent's script base, not at the point the parent has reached.
respackModel::respackModel(respackModel* parent)
{
    if (dsSceneManager* m = dsSceneManagerGet())
        sceneId = m->currentSceneId;
    if (parent == nullptr) {
        context = std::make_shared<respackContext>();
        context->owner = this;
        return;
    }
    context = parent->context;
    scriptBase = ip = parent->scriptBase;
    scriptEnd = parent->scriptEnd;
}

respackModel::~respackModel()
{
    if (request != nullptr && request->isInProgress()) {
        // Destroyed without canEnd's agreement: the file threads still hold
        // the request, so it is handed to them to cancel and drop.
        if (request->cancel() == 2) {
            sysFileDropRequest(request);  // deleted once the file threads let go
            request = nullptr;
        }
    }
    releaseOwned();
}

// Runs from canEnd and again from the destructor. Each step clears what it has freed, so the
// second run finds nothing left to free.
void respackModel::releaseOwned()
{
    if (request != nullptr) {
        request->releaseBuffer();
        delete request;
        request = nullptr;
    }
    if (ownsRequest != 0) {
        ownsRequest = 0;
        // A sub-actor must leave the shared objects and textures alone, as others may still use
        // them. Entries with wait set are released here; those put in by respackAddTexture have it
        // clear and are merely forgotten.
        if (context != nullptr && context->owner == this) {
            while (!context->objects.empty())
                context->dropObject(context->objects.begin()->first);
            for (auto& [name, t] : context->textures)
                if (t.wait != 0 && t.texture != nullptr)
                    t.texture->release();
            context->textures.clear();
            context->pack.reset();
        }
    }
    block.clear();
    block.shrink_to_fit();
    if (displayScene != nullptr) {
        if (dsSceneManager* m = dsSceneManagerGet()) {
            // Models still in the display scene leave it before it can be destroyed. The scene
            // itself goes only when this actor created it and the manager still holds the same one
            // under that id.
            if (context != nullptr)
                for (auto& [n, node] : context->objects)
                    if (node->model != nullptr && node->model->sceneModel != nullptr &&
                        node->model->sceneModel->sceneId == displayScene->id)
                        node->model->sceneModel->leaveAllScenes();
            if (ownsDisplayScene != 0 && m->find(kRespackDisplayScene) == displayScene)
                m->destroyScene(kRespackDisplayScene);
        }
        displayScene = nullptr;
    }
    delete modelObject;
    modelObject = nullptr;
    // Sub-actors can keep the context alive after its owner has gone, so the owner pointer must
    // not be left behind.
    if (context != nullptr && context->owner == this)
        context->owner = nullptr;
    context.reset();
}

// On false nothing has been released and the caller has to ask again. On true everything is gone,
// the context pointer included, which is why other functions test it for null.
bool respackModel::canEnd()
{
    if (request != nullptr && request->isInProgress())
        return false;
    releaseOwned();
    return true;
}

bool respackModel::handleMessage(sysActorMessage* message)
{
    // Ends just the wait numbered 5; other waits are untouched, and the base class sees the
    // message in either case.
    if (message != nullptr && message->code == kRespackMsgRelease && waitFlag == 5)
        waitFlag = 0;
    return sysActor::handleMessage(message);
}

void respackModel::loadPackage(sysFileId id)
{
    if (request != nullptr)
        return;
    fileId = id;
    request = new sysFileRequest();
    ownsRequest = 1;
    state = kStateLoading;
    // After a failed start the state is still kStateLoading with no request, so update passes on
    // without a block. ownsRequest stays set, so the owner still frees its objects and textures at
    // the end.
    if (!request->setup(id) || !request->startRead()) {
        // Never started: the actor goes on without a pack.
        std::fprintf(stderr, "texture pack %08x: cannot be read\n", id);
        delete request;
        request = nullptr;
    }
}

void respackModel::requestModel(sysFileId id)
{
    if (modelObject != nullptr)
        return;
    modelObject = new mdlObj(id);
}

void respackModel::requestDisplayScene()
{
    dsSceneManager* m = dsSceneManagerGet();
    if (m == nullptr || displayScene != nullptr)
        return;
    displayScene = m->find(kRespackDisplayScene);
    // A scene found under the id belongs to someone else, so ownsDisplayScene is set just for one
    // created here.
    if (displayScene == nullptr) {
        displayScene = m->createScene(kRespackDisplayScene, 7);
        ownsDisplayScene = displayScene != nullptr ? 1 : 0;
    }
    if (displayScene != nullptr && displayScene->targetsCreated == 0)
        displayScene->setRenderTarget(kRespackDisplayWidth, kRespackDisplayHeight);
}

bool respackModel::isLoaded()
{
    // A model object whose file failed or was refused never becomes ready:
    // it holds nothing (it shows nothing either).
    if (modelObject != nullptr && modelObject->refused.load() == 0 && !mdlObjIsLoaded(modelObject))
        return false;
    // kDone says that the read is over, not that it worked; update asks failed() for that. No
    // request at all counts as loaded.
    return request == nullptr || request->readState() == sysFileRequest::kDone;
}

// Second half of a palette change: respackSetTextureEntry writes the bytes and sets pending, and
// this sends each changed texture once, however many entries were written.
void respackModel::uploadPendingTextures()
{
    if (context == nullptr)
        return;
    for (auto& [name, t] : context->textures) {
        if (t.pending == 0 || t.texture == nullptr)
            continue;
        t.texture->params.deferred = 0;
        t.texture->update();
        t.texture->requestUpload();
        t.pending = 0;
    }
}

std::int32_t respackModel::select(std::uint32_t) { return 0; }
respackModel* respackModel::createSubActor() { return nullptr; }
std::int32_t respackModel::stepTest(respackNode*, std::int32_t) { return 0; }
std::int32_t respackModel::stepTestSecond(respackNode*, std::int32_t) { return 0; }

// Scene time counts in sixtieths of a second. Mode 4 refreshes fifty times a second, so each frame
// takes 60 / 50 = 1.2 steps, and interval 2 doubles that to 2.4. An index not listed gives 0,
// which stops scene time.
float respackModel::frameStep(std::int32_t displayMode, std::int32_t divisorIndex)
{
    const bool fifty = displayMode == 4;
    switch (divisorIndex) {
    case 0:
    case 1:
    case 5:
        return fifty ? 1.2f : 1.0f;
    case 2:
    case 6:
        return fifty ? 2.4f : 2.0f;
    default:
        return 0.0f;
    }
}

// Needs context->pack to be set. An entry without the suffix, or one refused as an image, is
// passed over and the rest are still made.
void respackModel::makeTextures()
{
    respackPack& pack = *context->pack;
    for (std::uint32_t i = 0; i < pack.count(); ++i) {
        const char* name = pack.name(i);
        if (name == nullptr || !endsInTex(name))
            continue;
        gpuImage* image = gpuImageCreate(pack.data(i), pack.dataSize(i), 1);
        if (image == nullptr) {
            std::fprintf(stderr, "texture pack %08x: image \"%s\" refused\n", fileId, name);
            continue;
        }
        // Keeps the low 16 bits: a unique id of 0x12345 becomes 0x2345.
        image->id = static_cast<std::uint16_t>(image->uniqueId);
        image->params.freeAfterLoad = 0;
        image->params.singleLevel = 0;
        image->params.compression = 3;
        image->update();
        image->requestUpload();
        respackTexture& t = context->textures[name];
        if (t.texture != nullptr && t.wait != 0)
            t.texture->release();  // a second entry of the same name replaces the first
        t = {image, 1, 0};
    }
}

bool respackModel::texturesReady() const
{
    // Only a load that was queued can finish: an image record the texture
    // layer never loads (without both its parts) would hold the scene for
    // ever, so it is not waited for.
    for (const auto& [name, t] : context->textures) {
        if (t.wait == 0 || t.texture == nullptr)
            continue;
        const std::int32_t s = t.texture->loadState.load();
        if (s == kGpuTexLoadQueued || s == kGpuTexLoadRunning)
            return false;
    }
    return true;
}

// Goes through loading, waiting and running, at most one state per call. A failed read or a
// refused pack does not stop the actor; it goes on with hasBlock at 0 and no textures from the
// pack.
void respackModel::update()
{
    switch (state) {
    case kStateLoading:
        if (request != nullptr) {
            if (request->readState() != sysFileRequest::kDone)
                return;
            if (!request->failed() && request->data != nullptr) {
                // The bytes are copied out because the request's buffer is released just below.
                block.assign(request->data, request->data + request->dataSize);
                hasBlock = 1;
            }
            request->releaseBuffer();
        }
        if (hasBlock != 0) {
            // The block is moved, not copied, into the pack; clear() then puts the moved-from
            // vector into a known empty state.
            auto pack = std::make_shared<respackPack>(std::move(block));
            block.clear();
            // The offsets must be relocated before an entry is read, so the order of the two tests
            // matters. Entry 0 is the script.
            if (pack->relocate() && pack->data(0) != nullptr) {
                context->pack = pack;
                // Script positions are offsets into the pack, not pointers. An entry at offset 64
                // with 256 bytes gives scriptBase 64 and scriptEnd 320.
                scriptBase = ip = pack->dataOffset(0);
                scriptEnd = scriptBase + pack->dataSize(0);
                makeTextures();
            } else {
                std::fprintf(stderr, "texture pack %08x: refused (cut short, bad offsets or no script)\n",
                             fileId);
                hasBlock = 0;
            }
        }
        state = kStateWaiting;
        return;
    case kStateWaiting:
        if (hasBlock != 0 && !texturesReady())
            return;
        // A refused model is not waited for, or the actor would stay in this state for ever.
        if (modelObject != nullptr && modelObject->refused.load() == 0) {
            if (!mdlObjIsLoaded(modelObject))
                return;
            if (modelStarted == 0) {
                // The flag sits on the model object, so parts that were built before are not built
                // twice.
                if (modelObject->partsBuilt == 0) {
                    modelObject->buildParts();
                    modelObject->partsBuilt = 1;
                }
                modelStarted = 1;
            }
        }
        state = kStateRunning;
        return;
    case kStateRunning: {
        dsSceneManager* m = dsSceneManagerGet();
        std::int32_t previous = 0;
        if (m != nullptr) {
            // Scene models enter the manager's current scene when they are constructed, so the
            // actor's own scene is made current while the script runs and the previous one is put
            // back after it.
            previous = m->currentSceneId;
            m->currentSceneId = sceneId;
        }
        runScript();
        if (m != nullptr)
            m->currentSceneId = previous;
        // Just the owner steps the nodes: with two sub-actors on the same context each node would
        // otherwise move three times a frame.
        if (context != nullptr && context->owner == this) {
            for (auto& [n, node] : context->objects)
                node->frame(sceneTime);
            if (displayScene != nullptr) {
                const auto it = context->objects.find(kRespackDisplayObject);
                respackNode* node = it != context->objects.end() ? it->second : nullptr;
                // Tested each frame, since the script may create the display object at any time.
                // Comparing the scene ids keeps a model that is already there from being moved
                // again.
                if (node != nullptr && node->model != nullptr && node->model->sceneModel != nullptr &&
                    node->model->sceneModel->sceneId != displayScene->id)
                    node->model->sceneModel->moveToScene(displayScene);
            }
        }
        const sysEnv* env = sysEnv::get();
        // Time advances after the nodes were stepped, so they see the time at the start of the
        // frame. Without an environment the step is 1.0.
        sceneTime += frameStep(env != nullptr ? env->refreshIndex : 0, env != nullptr ? env->presentInterval : 0);
        return;
    }
    case kStateEnded:
        // The actor stays alive while the file threads may still be using its request.
        if (request == nullptr || !request->isInProgress())
            kill();  // may delete this actor: nothing after it
        return;
    default:
        return;
    }
}

void respackAddTexture(respackModel* actor, const char* name, gpuTex* texture)
{
    if (actor == nullptr || actor->context == nullptr || name == nullptr || texture == nullptr)
        return;
    const std::int32_t s = texture->loadState.load();
    respackTexture& t = actor->context->textures[name];
    // Load states 1, 2 and 3 need no new upload; in another state the texture is marked pending
    // and goes out with the next uploadPendingTextures. wait stays 0, so the scene neither waits
    // for this texture nor releases it.
    t = {texture, 0, static_cast<std::uint8_t>(s == 1 || s == 2 || s == 3 ? 0 : 1)};
}

bool respackSetTextureEntry(const std::uint8_t bytes[4], const char* name, respackModel* actor, std::uint32_t index)
{
    if (actor == nullptr || actor->context == nullptr || name == nullptr || bytes == nullptr)
        return false;
    const auto it = actor->context->textures.find(name);
    if (it == actor->context->textures.end() || it->second.texture == nullptr)
        return false;
    gpuTex* t = it->second.texture;
    // The palette holds 256 entries of four bytes.
    if (t->palette == nullptr || index >= 256)
        return false;
    // Entry 10 covers bytes 40 to 43. The change stays in memory until uploadPendingTextures sends
    // it.
    std::memcpy(t->palette + 4 * index, bytes, 4);
    it->second.pending = 1;
    return true;
}

void respackApplyToAll(float value, respackModel* actor)
{
    if (actor == nullptr || actor->context == nullptr)
        return;
    for (auto& [n, node] : actor->context->objects)
        node->setValue(value);
}

void respackSetLabel(respackModel* actor, std::uint32_t key, std::int32_t index)
{
    // Labels belong to the shared context, so one set by a sub-actor is seen by the others;
    // setting a key again replaces its index.
    if (actor != nullptr && actor->context != nullptr)
        actor->context->labels[key] = index;
}
