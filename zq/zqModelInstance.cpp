/*
 * Holds the state of one use of a model and draws it, either at once or into a command list; a
 * null list selects the device throughout. A pose flows from the bone palette through lazily
 * computed skin matrices into the caller's bone buffer. Each draw refreshes the matrices and
 * contexts, clears the set-up caches, then takes the visible meshes one by one: state flags,
 * program choice, streams and indices, and finally the passes. The state flags last sent are
 * remembered from mesh to mesh, so only differences go out, and they return to zero at the end of
 * the draw. Override textures are shared with texture teardown through a lock and a set of live
 * instances.
 */
#include "zq/zqModelInstance.h"

#include <cstring>
#include <unordered_set>

#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelTextureCache.h"
#include "zq/zqSync.h"
#include "zq/zqTechniqueChooser.h"

namespace {

// The override-texture arrays of every instance, and the set of live
// instances, stand under one lock, set up by whichever thread uses it first
// and never torn down: textures still go during the program's static
// teardown. Nothing else is taken while it is held, so it sits below every
// other lock (a texture's release job holds none of its own when it runs).
zqCriticalSection& overrideLock()
{
    static zqCriticalSection* cs = [] {
        static zqCriticalSection s;
        s.init();
        return &s;
    }();
    return *cs;
}


// The mesh's shading record index as the chooser reads it.
bool readFacts(const shaderDrawContext* c, shaderMeshFacts* out)
{
    if (!c || !c->instance || !c->model || !c->mesh)
        return false;
    const zqModelInstance* in = c->instance;
    return shaderMeshFactsOf(c->model, c->mesh, in->flags, in->textureMatrixBytes.data(),
                             std::uint32_t(in->textureMatrixBytes.size()), out);
}

// The index buffer last sent to the device. Validity needs its own flag because null is a value
// that can itself be bound.
const zqGpuIndexBuffer* gLastIndices = nullptr;
bool gIndicesValid = false;

// Every live instance, so that a texture that goes can leave their
// override caches (under overrideLock()).
// Never destroyed: textures still go during the program's static teardown.
std::unordered_set<zqModelInstance*>& liveInstances()
{
    static auto* instances = new std::unordered_set<zqModelInstance*>();
    return *instances;
}

}  // namespace

// Clears the texture from the override arrays of all live instances. It only compares pointers and
// never follows the texture, so the object may already be partly torn down.
void zqModelInstancesForgetTexture(const zqGpuTexture* texture)
{
    if (texture == nullptr)
        return;
    zqLockGuard guard(overrideLock());
    for (zqModelInstance* in : liveInstances())
        for (std::size_t i = 0; i < in->overrideTextures.size() && i < in->overrideValid.size(); ++i)
            if (in->overrideTextures[i] == texture) {
                // Pointer and valid byte go together, so that cacheEntry() answers null for this
                // material until a new texture is set.
                in->overrideTextures[i] = nullptr;
                in->overrideValid[i] = 0;
            }
}

void zqModelInstanceInstallReader() { shaderSetMeshFactsReader(readFacts); }

// ---- life ----------------------------------------------------------------------------

zqModelInstance* zqModelInstance::create(zqModel* model)
{
    if (!model || !model->loaded)
        return nullptr;
    auto* in = new zqModelInstance;
    in->model = model;
    // This reference keeps the model alive as long as the instance; the destructor gives it back.
    model->addRef();
    in->loaded = model->loaded;
    const std::uint32_t bones = model->boneCount();
    // The palette starts as the model's initial pose. The skin matrices start as identity but are
    // marked dirty, so the first skinMatrices() call computes them.
    in->palette.assign(model->initialMatrices(), model->initialMatrices() + bones);
    in->skin.assign(bones, kZqIdentity);
    in->work4.assign(std::size_t(bones) * 4, 0);
    in->work16.assign(std::size_t(bones) * 16, 0);
    // Both visibility tables start with everything shown.
    in->visibility1.assign(model->visibilityCount(), 1);
    in->visibility2.assign(model->groupCount(), 1);
    in->slotOverridden.assign(model->textureSlotCount(), 0);
    in->slotKeys.assign(model->textureSlotCount(), zqTextureKey{});
    in->weights.assign(model->weightCount(), 0.0f);
    in->textureMatrixBytes.assign(model->shadingCount(), 0);
    in->textureMatrices.assign(model->shadingCount(), kZqIdentity);
    in->morphs.assign(model->meshCount(), zqModelMorph{});
    for (std::uint32_t i = 0; i < model->meshCount(); ++i)
        in->contexts.push_back(std::make_unique<zqModelDrawContext>());
    in->resetDrawCaches();
    {
        // Joins the live set last, once the instance is fully built, since from here on another
        // thread may reach its override arrays.
        zqLockGuard guard(overrideLock());
        liveInstances().insert(in);
    }
    return in;
}

zqModelInstance::~zqModelInstance()
{
    {
        // Leaves the live set first, so a texture going on another thread cannot touch the arrays
        // while they are destroyed.
        zqLockGuard guard(overrideLock());
        liveInstances().erase(this);
    }
    // The contexts hold raw pointers to the model and its meshes, so they end before the model's
    // reference is released.
    for (auto& c : contexts)
        if (c)
            c->endDraw();
    if (model)
        model->release();
}

bool zqModelInstance::copyFrom(const zqModelInstance& o)
{
    if (&o == this)
        return true;
    if (o.model != model)
        return false;
    loaded = o.loaded;
    world = o.world;
    ownWorld = o.ownWorld;
    // The other's pose is copied by value even when it lives in a caller's palette, so the two
    // instances never come to share that pointer. If this instance itself uses a caller's palette,
    // neither that palette nor its own is written.
    if (!callerPalette)
        palette = o.callerPalette ? std::vector<zqMatrix>(o.callerPalette, o.callerPalette + o.boneCount())
                                  : o.palette;
    // Clean skin matrices are taken over as they are. Stale ones are copied only for a model with
    // sorted meshes; otherwise the dirty mark is enough and the next use computes them.
    if (!o.skinDirty || model->sortedMeshCount() > 0) {
        skin = o.skin;
        skinDirty = o.skinDirty;
    } else {
        skinDirty = true;
    }
    visibility1 = o.visibility1;
    visibility2 = o.visibility2;
    flags = o.flags;
    slotOverridden = o.slotOverridden;
    slotKeys = o.slotKeys;
    weights = o.weights;
    textureMatrixBytes = o.textureMatrixBytes;
    textureMatrices = o.textureMatrices;
    morphs = o.morphs;
    {
        // The lock covers reading the other's arrays as well as writing these. The pointers are
        // copied without a reference, which works because both instances are in the live set and a
        // texture that goes is cleared from both.
        zqLockGuard guard(overrideLock());
        overrideTextures = o.overrideTextures;
        overrideValid = o.overrideValid;
    }
    // Fresh contexts carry no pointers or cached data over from earlier draws.
    for (auto& c : contexts) {
        c->endDraw();
        c = std::make_unique<zqModelDrawContext>();
    }
    resetDrawCaches();
    return true;
}

std::uint32_t zqModelInstance::boneCount() const { return model ? model->boneCount() : 0; }

const zqMatrix* zqModelInstance::bonePalette() const { return callerPalette ? callerPalette : palette.data(); }

// Copies one matrix for each palette entry, so the array must hold at least boneCount() of them.
// With a caller's palette in use, or a null argument, nothing is copied but the skin still turns
// dirty; a caller that has rewritten its own palette in place can use this to have the skin
// recomputed.
void zqModelInstance::setBonePalette(const zqMatrix* m)
{
    if (!callerPalette && m)
        std::memcpy(palette.data(), m, palette.size() * sizeof(zqMatrix));
    skinDirty = true;
}

// Keeps the pointer only, so the matrices must outlive their use here. Null goes back to the
// instance's own palette, which still holds the pose last stored in it.
void zqModelInstance::useCallerPalette(zqMatrix* m)
{
    callerPalette = m;
    skinDirty = true;
}

void zqModelInstance::setNodeMatrix(std::uint32_t i, const zqMatrix& m)
{
    if (i < textureMatrices.size())
        textureMatrices[i] = m;
}

// Recomputes the skin only when a palette change has marked it dirty. The returned array belongs
// to the instance and is overwritten by the next recomputation.
const zqMatrix* zqModelInstance::skinMatrices()
{
    if (skinDirty) {
        const zqMatrix* pose = bonePalette();
        for (std::uint32_t i = 0; i < boneCount(); ++i) {
            zqMatrix inverse = kZqIdentity;
            if (const std::uint8_t* r = model->boneRecord(i)) {
                // Bone record: the inverse bind matrix at byte 80 (16 floats).
                for (int a = 0; a < 4; ++a)
                    for (int b = 0; b < 4; ++b) {
                        // The record is a plain byte pointer with no promised alignment, so each
                        // float is copied bytewise. Row 1, column 2 is read from byte 80 + 4 * 6 =
                        // 104.
                        std::uint32_t v;
                        std::memcpy(&v, r + 80 + 4 * (4 * a + b), 4);
                        std::memcpy(&inverse.m[a][b], &v, 4);
                    }
            }
            // The inverse bind matrix is the first factor and the pose the second; swapping them
            // would give a different result. A bone without a record keeps the identity, so its
            // skin matrix equals its pose.
            zqMatrixMultiply(&skin[i], &inverse, &pose[i]);
        }
        skinDirty = false;
    }
    return skin.data();
}

// The output needs room for boneCount() matrices. A null output writes nothing, though a dirty
// skin is still brought up to date.
void zqModelInstance::skinMatricesTimes(const zqMatrix& m, zqMatrix* out)
{
    const zqMatrix* s = skinMatrices();
    for (std::uint32_t i = 0; out && i < boneCount(); ++i)
        zqMatrixMultiply(&out[i], &s[i], &m);
}

// Stores the pointer without taking a reference; zqModelInstancesForgetTexture() removes it when
// the texture goes. The arrays grow on demand: material 5 on empty arrays makes six entries, of
// which only the last is valid.
void zqModelInstance::setCacheEntry(std::uint32_t material, zqGpuTexture* texture)
{
    zqLockGuard guard(overrideLock());
    if (material >= overrideTextures.size()) {
        overrideTextures.resize(std::size_t(material) + 1, nullptr);
        overrideValid.resize(std::size_t(material) + 1, 0);
    }
    overrideTextures[material] = texture;
    overrideValid[material] = 1;
}

// Null stands for three cases alike: an index past the arrays, an entry never set or since
// cleared, and a null stored on purpose.
zqGpuTexture* zqModelInstance::cacheEntry(std::uint32_t n) const
{
    zqLockGuard guard(overrideLock());
    return n < overrideTextures.size() && overrideValid[n] ? overrideTextures[n] : nullptr;
}

// ---- draw-state helpers --------------------------------------------------------------

namespace {

// Render-state block cull codes.
constexpr std::uint32_t kCullNone = 0, kCullClockwise = 1, kCullCounter = 2;

// Kinds 1, 3 and 4 fix the result whatever the mesh asks. Kind 2 and the default follow the mesh
// and differ only in winding: a mesh that may be culled gives counter-clockwise under kind 2 and
// clockwise under kind 0.
std::uint32_t cullCode(std::uint32_t kind, bool culled)
{
    switch (kind) {
    case 1:
        return kCullNone;
    case 2:
        return culled ? kCullCounter : kCullNone;
    case 3:
        return kCullClockwise;
    case 4:
        return kCullCounter;
    default:
        return culled ? kCullClockwise : kCullNone;
    }
}

constexpr std::uint32_t kFlagDepthAlways = 0x20, kFlagNoDepthWrite = 0x400, kFlagNoBlend = 0x800,
                        kFlagNoAlphaTest = 0x10000;

// The state of one flag, set or clear, at once or into a list.
void flagState(zqGpuCommandBuffer* list, std::uint32_t bit, bool set)
{
    zqGpuRenderStateBlock& b = zqGpuRenderState;
    switch (bit) {
    // This bit moves two states together: set turns blending off with an alpha reference of 128,
    // clear turns it on with a reference of 0. The direct path therefore marks both groups dirty.
    case kFlagNoBlend:
        if (list) {
            list->blend(!set);
            list->alphaRef(set ? 128 : 0);
        } else {
            b.blendEnable = set ? 0 : 1;
            b.alphaRef = set ? 128 : 0;
            b.dirty[zqGpuDirtyBlend] = 1;
            b.dirty[zqGpuDirtyAlphaTest] = 1;
        }
        break;
    case kFlagDepthAlways:
        if (list) {
            list->depthFunc(set ? 1 : 7);
        } else {
            b.depthFunc = set ? 1 : 7;
            b.dirty[zqGpuDirtyDepthStencil] = 1;
        }
        break;
    case kFlagNoDepthWrite:
        if (list) {
            list->depthWrite(!set);
        } else {
            b.depthWrite = set ? 0 : 1;
            b.dirty[zqGpuDirtyDepthStencil] = 1;
        }
        break;
    case kFlagNoAlphaTest:
        if (list) {
            list->alphaTest(!set);
        } else {
            b.alphaTestEnable = set ? 0 : 1;
            b.dirty[zqGpuDirtyAlphaTest] = 1;
        }
        break;
    }
}

constexpr std::uint32_t kStateBits[4] = {kFlagNoBlend, kFlagDepthAlways, kFlagNoDepthWrite, kFlagNoAlphaTest};

// Sends only the states whose bits differ. Going from 0x20 to 0x420 changes just 0x400, so only
// the depth-write state is sent. The whole new word is stored, including bits that stand for no
// state here, such as bit 0, which drawMesh() reads for culling.
void changeFlags(zqGpuCommandBuffer* list, std::uint32_t* current, std::uint32_t next)
{
    if (*current == next)
        return;
    for (std::uint32_t bit : kStateBits)
        if ((*current ^ next) & bit)
            flagState(list, bit, (next & bit) != 0);
    *current = next;
}

// Zero means blending, depth writes and alpha test on, with depth function 7. Only bits now set
// need sending, provided the stored word matches what was really sent.
void resetFlags(zqGpuCommandBuffer* list, std::uint32_t* current)
{
    for (std::uint32_t bit : kStateBits)
        if (*current & bit)
            flagState(list, bit, false);
    *current = 0;
}

}  // namespace

void zqModelInstance::applyCull(bool culled)
{
    zqGpuRenderState.cullMode = std::uint8_t(cullCode(cullKind, culled));
    zqGpuRenderState.dirty[zqGpuDirtyCull] = 1;
}

void zqModelInstance::recordCull(zqGpuCommandBuffer* list, bool culled)
{
    if (list)
        list->cullMode(cullCode(cullKind, culled));
}

void zqModelInstance::applyMeshFlags(std::uint32_t f) { changeFlags(nullptr, &meshFlags, f); }

void zqModelInstance::recordMeshFlags(zqGpuCommandBuffer* list, std::uint32_t f)
{
    // Without a list nothing is recorded, so the remembered word must not move either, or later
    // differences would be taken from a state never sent.
    if (list)
        changeFlags(list, &meshFlags, f);
}

void zqModelInstance::resetMeshFlags() { resetFlags(nullptr, &meshFlags); }

void zqModelInstance::recordResetMeshFlags(zqGpuCommandBuffer* list)
{
    if (list)
        resetFlags(list, &meshFlags);
}

void zqModelInstance::resetDrawCaches()
{
    cachedBoneList = nullptr;
    projection = 0;
    cachedShading = kZqCacheNone;
    for (std::uint32_t& c : colourCache)
        c = kZqCacheNone;
    for (std::uint32_t& c : layerParameterCache)
        c = kZqCacheNone;
    normalCache = specularCache = occlusionCache = reflectionCache = kZqCacheNone;
    // The environment caches hold pointers, for which null is no clear marker, so separate flags
    // tell whether they count.
    diffuseEnvironmentCache = reflectionEnvironmentCache = nullptr;
    diffuseEnvironmentCached = reflectionEnvironmentCached = false;
    for (std::uint32_t& w : drawWords)
        w = 0;
}

// ---- draw helpers ----------------------------------------------------------------------

void zqModelDrawBindStreams(zqGpuCommandBuffer* list, const zqModelMesh* mesh, const zqModelMeshPlugin* plugin,
                            const std::uint32_t* morphList)
{
    if (!mesh)
        return;
    auto bind = [&](std::uint32_t stream, const zqGpuVertexBuffer* buffer, std::uint32_t offset) {
        // The check comes before the stride lookup, which would otherwise read past the mesh's
        // stream table.
        if (stream >= kZqModelStreams)
            return;
        const std::uint32_t stride = mesh->streamBytes[stream];
        // The plug-in replaces the buffer and its offset but not the stride, so its vertices must
        // be as large as the mesh's own in that stream.
        if (plugin && plugin->streamBuffer && plugin->stream == stream) {
            buffer = plugin->streamBuffer;
            offset = plugin->streamOffset;
        }
        if (list)
            list->streamSource(buffer, stream, stride, offset);
        else
            zqGpu::setStreamSource(stream, buffer ? buffer->handle() : pf::kGpuNone, offset, stride);
    };
    for (const zqModelStream& s : mesh->streams) {
        if (s.firstElement >= mesh->elements.size() || s.bufferOffset.empty())
            continue;
        if (s.groups <= 1) {
            bind(mesh->elements[s.firstElement].stream, mesh->vertexBuffer, s.bufferOffset[0]);
            continue;
        }
        // Morph copies: the listed copies, each at its element group's stream.
        const std::uint32_t n = morphList ? morphList[0] : 0;
        // With list {2, 0, 3}, first element 4 and two elements per group, copy 0 goes to the
        // stream of element 4 and copy 3 to that of element 6. A null list binds no copies, and
        // entries outside the tables are skipped.
        for (std::uint32_t k = 0; k < n && k < s.groups; ++k) {
            const std::uint32_t copy = morphList[1 + k];
            const std::uint32_t element = s.firstElement + k * s.perGroup;
            if (copy >= s.bufferOffset.size() || element >= mesh->elements.size())
                continue;
            bind(mesh->elements[element].stream, mesh->vertexBuffer, s.bufferOffset[copy]);
        }
    }
}

// Skips the device call when the same buffer is already bound. Index changes made on the device by
// other means must be followed by zqModelDrawCacheReset(), or a needed bind would be left out.
void zqModelDrawSetIndices(const zqGpuIndexBuffer* buffer)
{
    if (gIndicesValid && gLastIndices == buffer)
        return;
    gLastIndices = buffer;
    gIndicesValid = true;
    zqGpu::setIndices(buffer ? buffer->handle() : pf::kGpuNone);
}

void zqModelDrawCacheReset()
{
    gLastIndices = nullptr;
    gIndicesValid = false;
}

namespace {
// Asks the list to grow when fewer than 1024 units remain before its limit. A list lacking either
// pointer is passed without a check; a failed growth makes the draw commands return false before
// anything is recorded.
bool roomForDraw(zqGpuCommandBuffer* list)
{
    if (list->limit && list->writeEnd && list->limit - list->writeEnd < 1024)
        return list->grow(4096) != nullptr;
    return true;
}
}  // namespace

bool zqDrawCommandDraw(zqGpuCommandBuffer* list, const zqGpuVertexFormat* format, std::uint32_t kind,
                       std::uint32_t vertexCount)
{
    return list && roomForDraw(list) && list->draw(format, kind, vertexCount, 0);
}

bool zqDrawCommandDrawIndexed(zqGpuCommandBuffer* list, const zqGpuVertexFormat* format, std::uint32_t kind,
                              std::uint32_t vertexCount, std::uint32_t indexCount)
{
    return list && roomForDraw(list) && list->drawIndexed(format, kind, vertexCount, indexCount, 0, 0);
}

// Returns the index of the first pair matching in both fields, or 0xFFFFFFFF when none does or the
// table is null.
std::uint32_t zqFindPair(const zqPointerPair* pairs, std::uint32_t count, const void* pointer, std::uint32_t number)
{
    for (std::uint32_t i = 0; pairs && i < count; ++i)
        if (pairs[i].pointer == pointer && pairs[i].number == number)
            return i;
    return 0xFFFFFFFFu;
}

void zqVec4Scale(zqVec4* v, float s)
{
    if (!v)
        return;
    v->x *= s, v->y *= s, v->z *= s, v->w *= s;
}

// ---- drawing ---------------------------------------------------------------------------

void zqModelInstance::drawDeferred(zqGpuCommandBuffer* list, zqMatrix* boneBuffer)
{
    // Must stop here, since draw() would take a null list as a request to draw on the device at
    // once.
    if (!list)
        return;
    draw(list, boneBuffer);
}

void zqModelInstance::drawImmediate(zqMatrix* boneBuffer) { draw(nullptr, boneBuffer); }

void zqModelInstance::draw(zqGpuCommandBuffer* list, zqMatrix* boneBuffer)
{
    if (!loaded || !gShaderChooser || !model)
        return;
    const zqMatrix* view = nullptr;
    const zqMatrix* projectionCopy = nullptr;
    if (list) {
        // A list gets no view: the matrix is the world alone, or identity when the instance has no
        // world of its own. The bone buffer filled below is therefore in world space here, but in
        // view space for an immediate draw with a view.
        modelView = ownWorld ? world : kZqIdentity;
    } else {
        view = zqGpuTransformCopyView();
        projectionCopy = zqGpuTransformCopyProjection();
        if (ownWorld && view)
            zqMatrixMultiply(&modelView, &world, view);
        else
            modelView = view ? *view : kZqIdentity;
    }
    // Computed before the bone buffer is filled; the call below then finds the skin clean and
    // reuses it.
    const zqMatrix* skinNow = skinMatrices();
    if (boneBuffer)
        skinMatricesTimes(modelView, boneBuffer);
    // Contexts of hidden meshes are set too. They keep the bare bone buffer pointer, so the buffer
    // has to stay valid while the contexts are in use.
    for (std::uint32_t i = 0; i < contexts.size(); ++i) {
        zqModelDrawContext* c = contexts[i].get();
        c->bones = boneBuffer;
        c->viewToWorld = view;
        c->viewProjection = projectionCopy;
        c->stats = &stats;
    }
    if (listener)
        listener->matrices(world, skinNow, boneCount());
    // The caches describe what this instance last set. Other draws may have changed those bindings
    // since, so nothing is carried over.
    resetDrawCaches();
    // Bit 4 skips the meshes only; the skin, the bone buffer and the listener have been served by
    // now, and the state reset below still runs.
    if (!(flags & 0x10u)) {
        for (std::uint32_t i = 0; i < model->meshCount(); ++i) {
            const zqModelMesh* mesh = model->mesh(i);
            if (!mesh || !mesh->record)
                continue;
            std::uint32_t v1 = 0, v2 = 0;
            // Two words of the mesh record, at bytes 8 and 12, index the two visibility tables;
            // both entries must be nonzero for the mesh to be drawn.
            std::memcpy(&v1, mesh->record + 8, 4);
            std::memcpy(&v2, mesh->record + 12, 4);
            // An index outside the tables hides the mesh.
            if (v1 >= visibility1.size() || v2 >= visibility2.size() || !visibility1[v1] || !visibility2[v2])
                continue;
            zqModelMeshPlugin* plugin = listener ? listener->plugin(i) : nullptr;
            // Runs before drawMesh() reads the plug-in's buffers and offset, so the plug-in may
            // still change them here.
            if (plugin)
                plugin->beforeDraw();
            drawMesh(list, i, plugin);
        }
    }
    // Leaves the states at their zero-flag values and the remembered word at 0, which is where the
    // next draw, immediate or deferred, begins its comparison.
    if (list)
        recordResetMeshFlags(list);
    else
        resetMeshFlags();
    if (list) {
        list->vertexShader(nullptr);
        list->pixelShader(nullptr);
        // Sampler 0 back to clamp addressing and point filters.
        list->samplerAddress(0, 0, 2);
        list->samplerAddress(0, 1, 2);
        list->samplerFilter(0, 3, 1);
        list->samplerFilter(0, 4, 1);
        list->samplerFilter(0, 5, 1);
    }
}

void zqModelInstance::drawMesh(zqGpuCommandBuffer* list, std::uint32_t i, zqModelMeshPlugin* plugin)
{
    zqModelMesh* mesh = model->mesh(i);
    zqModelDrawContext* c = contexts[i].get();
    // Bit 0 of the mesh flags asks for no culling.
    const bool culled = (mesh->flags & 1u) == 0;
    if (list) {
        recordCull(list, culled);
        recordMeshFlags(list, mesh->flags);
    } else {
        applyCull(culled);
        applyMeshFlags(mesh->flags);
    }
    // The context must be filled before the program is chosen, because the reader of mesh facts
    // fails while the instance, model or mesh is null.
    c->instance = this;
    c->model = model;
    c->mesh = mesh;
    c->prepareWord = &mesh->prepared;
    c->morphWeights = morphs[i].weights();
    gShaderChooser->instance = this;
    gShaderChooser->model = model;
    gShaderChooser->mesh = mesh;
    zqShaderProgram* program = gShaderChooser->choose(c);
    // The cull mode and state flags have already been sent by now; draw() resets the flags
    // afterwards, so leaving here does not upset the next mesh.
    if (!program)
        return;
    const zqGpuIndexBuffer* indices = plugin && plugin->indexBuffer ? plugin->indexBuffer : mesh->indexBuffer;
    zqModelDrawBindStreams(list, mesh, plugin, nullptr);
    if (list)
        list->indices(indices);
    else
        zqModelDrawSetIndices(indices);
    std::uint32_t passes;
    if (list) {
        passes = program->selectDeferred(c, list, mesh->passMask, mesh->declaration);
    } else {
        // The call receives a copy of the elements, so nothing it does to them can reach the mesh.
        std::vector<zqGpuVertexElement> elements = mesh->signatures;
        passes = program->selectImmediate(c, mesh->passMask, mesh->declaration, elements.data(),
                                          std::uint32_t(elements.size()));
    }
    for (std::uint32_t p = 0; p < passes; ++p) {
        if (list)
            program->subPassDeferred(p, c, list);
        else
            program->subPassImmediate(p, c);
        const std::uint32_t vertices = mesh->vertexCount();
        // The pass has been set up by this point; a mesh without vertices skips only the draw
        // call.
        if (vertices == 0)
            continue;
        const std::uint32_t kind = mesh->primitiveKind();
        if (list) {
            // A mesh with an index count of 0 is drawn straight from its vertices.
            if (mesh->indexCount())
                zqDrawCommandDrawIndexed(list, c->declaration, kind, vertices, mesh->indexCount());
            else
                zqDrawCommandDraw(list, c->declaration, kind, vertices);
        } else {
            if (mesh->indexCount())
                zqGpuDrawIndexed(c->declaration, kind, vertices, mesh->indexCount(), 0, 0);
            else
                zqGpu::drawPrimitive(c->declaration, kind, vertices, 0);
        }
    }
    // A deferred draw leaves the context open; copyFrom() and the destructor end it.
    if (!list)
        c->endDraw();
}
