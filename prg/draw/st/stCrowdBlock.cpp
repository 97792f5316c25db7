// Crowd blocks: the share of a stand under one box of its quad tree,
// prebuilt once as ribbons, billboards and a model pool, and the level of
// detail chosen every frame from the block's scale on the screen.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCrowd.h"
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqShaderManager.h"

namespace {

// The render-state layer's comparison codes.
constexpr std::uint8_t kFuncGreater = 4;
constexpr std::uint8_t kFuncLessEqual = 7;
// Sampler states and their values, as the device layer numbers them.
constexpr std::uint32_t kSamplerAddressU = 1, kSamplerAddressV = 2, kSamplerMagFilter = 5, kSamplerMinFilter = 6,
                        kSamplerMipFilter = 7;
constexpr std::uint32_t kAddressWrap = 1, kAddressClamp = 3, kFilterNone = 0, kFilterLinear = 2;

// Copies through memcpy, so the target needs no alignment; the bytes land in the machine's own
// order.
void put32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
void putFloat(std::uint8_t* p, float v) { std::memcpy(p, &v, 4); }

std::uint32_t channel(float c)
{
    // The fraction is cut before the clamp: 200.9 gives 200, -3 gives 0 and 300 gives 255. The
    // value must fit a 32-bit integer, as the cast happens first.
    const std::int32_t v = std::int32_t(c);
    return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

zqVec3 add(const zqVec3& a, const zqVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The strip indices of quads [0, n): quad i uses 4i .. 4i+3, joined to the
// next by repeating 4i+3 and 4i+4.
void stripIndices(std::vector<std::uint32_t>* out, std::uint32_t quads)
{
    out->clear();
    out->reserve(stAudiMesh::indexCountFor(quads));
    for (std::uint32_t i = 0; i < quads; ++i) {
        if (i != 0) {
            // The two repeated indices make triangles without area between quads. Two quads give 0
            // 1 2 3, 3 4, 4 5 6 7: ten indices, or 6n - 2 for n quads. The strip of the first n
            // quads is also the beginning of the longer strip, which lets draw() show fewer quads
            // by shortening the index count.
            out->push_back(4 * i - 1);
            out->push_back(4 * i);
        }
        for (std::uint32_t k = 0; k < 4; ++k)
            out->push_back(4 * i + k);
    }
}

// Walks the lines of the groups of a node's own items.
template <typename F>
void forEachLine(const stQuadTreeNode* node, F f)
{
    for (const stQuadItem* it = node->items; it != nullptr; it = it->next) {
        stAudiGroup* g = it->group;
        for (std::uint32_t l = 0; l < g->lineCount; ++l)
            f(g, g->lines[l]);
    }
}

zqGpuTexture* effectTexture(bool large)
{
    // Yields null until scene 1, its child scene and that child's targets exist, so callers must
    // be ready to ask again; stAudiBlock::draw() does so each frame while it holds null.
    dsScene* main = dsSceneFind(1);
    dsScene* child = main == nullptr ? nullptr : large ? main->effects.largeTextureScene()
                                                       : main->effects.smallTextureScene();
    return child != nullptr && child->targetsCreated != 0 ? child->targetTexture() : nullptr;
}

}  // namespace

// ---- meshes -------------------------------------------------------------------------

float stAudiPackColour(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    // The sum must stay below 2. A float between 1 and 2 has steps of 1/8388608, so 255, 255, 255
    // would round up to 2.0 and lose the colour; with blue at 254 it stays just under. For the
    // same reason an odd blue is rounded to an even neighbour.
    const std::uint32_t blue = b == 255 ? 254 : b;
    return 1.0f + float(r) / 256.0f + float(g) / 65536.0f + float(blue) / 16777216.0f;
}

// Sets up the memory side only: zeroed vertices, four to a quad, and the strip for the full quad
// count. The device buffers are made by the first refill().
stAudiMesh::stAudiMesh(std::uint32_t f, std::uint32_t quads, bool isDynamic)
    : format(f), stride(strideOf(f)), quadCount(quads), vertexCount(quads * 4), dynamic(isDynamic)
{
    vertices.assign(std::size_t(vertexCount) * stride, 0);
    stripIndices(&indices, quads);
}

stAudiMesh::~stAudiMesh() { releaseDevice(); }

// Drops the device buffers but keeps vertices and indices in memory. Setting dirty makes the next
// draw() create and fill the buffers again.
void stAudiMesh::releaseDevice()
{
    if (vb != nullptr)
        vb->release();
    if (ib != nullptr)
        ib->release();
    vb = nullptr;
    ib = nullptr;
    uploaded = false;
    dirty = true;
}

// Copies the whole mesh from memory to the device, creating a buffer only where none is held, so
// it can be called repeatedly. Returns false for an empty mesh, without a device, or when a buffer
// can't be made or filled.
bool stAudiMesh::refill()
{
    if (vertexCount == 0 || zqGpuBackendIfDevice() == nullptr)
        return false;
    const bool wide = wideIndices();
    const std::uint32_t vbytes = vertexCount * stride;
    const std::uint32_t ibytes = std::uint32_t(indices.size()) * (wide ? 4u : 2u);
    if (vb == nullptr)
        vb = zqGpuCreateVertexBuffer(dynamic ? 1u : 0u, vbytes);
    if (ib == nullptr)
        ib = zqGpuCreateIndexBuffer(0, ibytes, wide ? pf::kGpuIndex32 : pf::kGpuIndex16);
    // If just one buffer could be made it stays held, and the next call creates the one that is
    // lacking.
    if (vb == nullptr || ib == nullptr)
        return false;
    std::vector<std::uint8_t> raw(ibytes);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (wide) {
            std::memcpy(raw.data() + i * 4, &indices[i], 4);
        } else {
            // The narrowing keeps the index intact only up to 65535; wideIndices() has to choose
            // the 32-bit form beyond that.
            const std::uint16_t v = std::uint16_t(indices[i]);
            std::memcpy(raw.data() + i * 2, &v, 2);
        }
    }
    // A failed vertex fill skips the index fill. Either failure leaves dirty set, so the next
    // draw() tries again.
    uploaded = vb->fill(vertices.data(), vbytes) && ib->fill(raw.data(), ibytes);
    dirty = !uploaded;
    return uploaded;
}

// Draws the first quads of the mesh, at most quadCount. Shaders, vertex format, device and buffers
// are all checked before any render state is touched, so a false return leaves the state as it
// was.
bool stAudiMesh::draw(const zqGpuTexture* texture, std::uint32_t quads)
{
    const std::uint32_t n = std::min(quads, quadCount);
    if (n == 0 || gShaderSharedSet == nullptr)
        return false;
    const zqGpuVertexFormat* f = shaderEffectVertexFormats[format == 0 ? 3 : 11];
    const std::uint32_t mode = shaderOutputMode();
    zqGpuShader* vs = gShaderSharedSet->findVertexShader(mode, format == 0 ? kStAudiRibbonVs : kStAudiBillboardVs);
    zqGpuShader* ps = gShaderSharedSet->findPixelShader(mode, kStAudiBillboardPs);
    pf::GpuBackend* backend = zqGpuBackendIfDevice();
    if (f == nullptr || vs == nullptr || ps == nullptr || backend == nullptr)
        return false;
    // Changed vertices reach the device here: whoever writes to them after an upload must set
    // dirty, as selectModels() does.
    if (dirty && !refill())
        return false;
    // The vertices already hold world positions, so the world matrix must be identity before the
    // combined matrix is read in the next step; otherwise the last model's placement would move
    // the crowd.
    zqGpuSetWorld(&kZqIdentity);
    zqMatrix rows;
    zqMatrixTranspose(&rows, zqGpuGetWorldViewProjection());
    zqGpu::setVertexShader(zqGpuShaderHandle(vs));
    zqGpu::setPixelShader(zqGpuShaderHandle(ps));
    backend->setVertexShaderConstantF(0, &rows.m[0][0], 4);
    if (format == 1) {
        // The camera's right and up axes in the world: the billboards'
        // corners open along them, 1 m each way.
        const zqMatrix& v = zqGpuTransforms().view;
        // Vectors are multiplied as rows, so the world axes stand in the columns of the view
        // matrix, hence m[0][0], m[1][0], m[2][0] for the first. The three registers follow the
        // four that hold the combined matrix.
        const float axes[12] = {v.m[0][0], v.m[1][0], v.m[2][0], 0.0f, v.m[0][1], v.m[1][1], v.m[2][1], 0.0f,
                                1.0f,      1.0f,      0.0f,      0.0f};
        backend->setVertexShaderConstantF(4, axes, 3);
    }
    zqGpu::setTexture(0, texture);
    // The crowd textures are drawn every frame: sampled from their first
    // level only, so that no smaller levels are made again each frame; the
    // ribbons repeat the texture along their length.
    zqGpu::setSamplerState(0, kSamplerAddressU, kAddressWrap);
    zqGpu::setSamplerState(0, kSamplerAddressV, kAddressClamp);
    zqGpu::setSamplerState(0, kSamplerMagFilter, kFilterLinear);
    zqGpu::setSamplerState(0, kSamplerMinFilter, kFilterLinear);
    zqGpu::setSamplerState(0, kSamplerMipFilter, kFilterNone);
    zqGpuSetBlendOff();
    // With blending off, a texel is either drawn whole or dropped: alpha 129 passes, 128 does not.
    // The quads therefore need no sorting by distance.
    zqGpuSetAlphaTest(1);
    zqGpuSetAlphaFunc(kFuncGreater);
    zqGpuSetAlphaRef(128);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthFunc(kFuncLessEqual);
    zqGpuSetCullMode(0);
    zqGpu::setStreamSource(0, vb->handle(), 0, stride);
    zqGpu::setIndices(ib->handle());
    // The vertex range stays that of the whole mesh; the index count alone limits the draw to n
    // quads.
    zqGpuDrawIndexed(f, zqGpuTriangleStrip, vertexCount, indexCountFor(n), 0, 0);
    zqGpu::setStreamSource(0, pf::kGpuNone, 0, 0);
    zqGpu::setIndices(pf::kGpuNone);
    zqModelDrawCacheReset();
    zqGpu::setVertexShader(pf::kGpuNone);
    zqGpu::setPixelShader(pf::kGpuNone);
    return true;
}

// Writes the four 24-byte vertices of one ribbon quad in strip order: start top, start bottom, end
// top, end bottom. The mesh must be of format 0 and hold the quad; the caller marks it dirty if it
// was uploaded before.
void stAudiWriteRibbon(stAudiMesh* mesh, std::uint32_t quad, const stAudiLineRun& run)
{
    const zqVec3 lift{0.0f, 2.0f, 0.0f};
    const zqVec3 points[4] = {add(run.start, lift), run.start, add(run.end, lift), run.end};
    const float v0 = 0.5f * float(run.tall);
    for (std::uint32_t k = 0; k < 4; ++k) {
        std::uint8_t* p = mesh->vertex(4 * quad + k);
        const zqVec3& c = k < 2 ? run.startColour : run.endColour;
        putFloat(p, points[k].x);
        putFloat(p + 4, points[k].y);
        putFloat(p + 8, points[k].z);
        put32(p + 12, 0xFF000000u | (channel(c.x) << 16) | (channel(c.y) << 8) | channel(c.z));
        // Each cell takes one eighth of the texture's width. Variant 3 with 10 cells runs from
        // 0.375 to 1.625, which is why draw() wraps this coordinate.
        putFloat(p + 16, float(k < 2 ? run.variant : run.variant + run.cells) / 8.0f);
        // Even k are the top points. A run that isn't tall uses 0 to 0.5 of the texture's height,
        // a tall one 0.5 to 1.
        putFloat(p + 20, (k % 2) == 0 ? v0 : v0 + 0.5f);
    }
}

void stAudiWriteBillboard(stAudiMesh* mesh, std::uint32_t quad, const zqVec3& centre, const zqVec3& colour,
                          std::int32_t kind, std::int32_t column)
{
    const float packed = stAudiPackColour(channel(colour.x), channel(colour.y), channel(colour.z));
    const float uL = float(column) / 8.0f, vT = float(kind) / 4.0f;
    const float corners[4][4] = {{uL, vT, -1.0f, 1.0f},
                                 {uL, vT + 0.25f, -1.0f, -1.0f},
                                 {uL + 0.125f, vT, 1.0f, 1.0f},
                                 {uL + 0.125f, vT + 0.25f, 1.0f, -1.0f}};
    for (std::uint32_t k = 0; k < 4; ++k) {
        std::uint8_t* p = mesh->vertex(4 * quad + k);
        putFloat(p, centre.x);
        putFloat(p + 4, centre.y);
        putFloat(p + 8, centre.z);
        putFloat(p + 12, packed);
        for (int e = 0; e < 4; ++e)
            putFloat(p + 16 + 4 * e, corners[k][e]);
    }
}

// ---- the model pool ---------------------------------------------------------------------

void stAudiModelInstance::prepare()
{
    // The tint goes in as the material colour of the model's meshes; the
    // pool puts the model's own colours back after its draw.
    if (source == nullptr)
        return;
    // The meshes belong to the model and are shared by the instances of its list, so this must run
    // right before each instance's own draw. The fourth component is kept from the mesh.
    for (std::uint32_t i = 0; i < source->meshCount(); ++i)
        if (zqModelMesh* m = source->mesh(i)) {
            const zqVec4 was = m->parameter(7);
            m->setParameter(7, {tint[0], tint[1], tint[2], was.w});
        }
}

// Deletes the instances and their holders, but not the models, which the pool merely points to.
stAudiRenderModel::~stAudiRenderModel()
{
    for (std::uint32_t l = 0; l < kStAudiLists; ++l)
        for (stAudiModelInstance*& i : instances[l]) {
            if (i != nullptr)
                delete i->instance;
            delete i;
            i = nullptr;
        }
}

void stAudiRenderModel::addList(zqModel* model, std::uint32_t list)
{
    // The first model given for a list stays; a later one for the same list is ignored.
    if (list >= kStAudiLists || model == nullptr || models[list] != nullptr)
        return;
    models[list] = model;
    for (stAudiModelInstance*& i : instances[list]) {
        i = new stAudiModelInstance(zqModelInstance::create(model));
        i->source = model;
        i->world = kZqIdentity;
        i->on = 1;
        i->visibleThisFrame = 0;
    }
    capacity[list] = kStAudiListCapacity;
    count[list] = 0;
    ++listsCreated;
}

// Takes the next free slot of the list for this frame. False means the list has no room left, and
// selectModels() then draws that person as a billboard.
bool stAudiRenderModel::place(std::uint32_t list, const zqVec3& p, float yaw, const zqVec3& colour)
{
    if (list >= kStAudiLists || count[list] >= capacity[list])
        return false;
    stAudiModelInstance* i = instances[list][count[list]];
    const float c = std::cos(yaw), s = std::sin(yaw);
    zqMatrix& w = i->world;
    w = kZqIdentity;
    // Turns the model about the vertical axis and widens it by a quarter along its own x. Its z
    // axis becomes (sin yaw, 0, cos yaw), which is the group's facing: facing (0.6, 0.8) gives an
    // angle whose sine is 0.6 and cosine 0.8.
    w.m[0][0] = 1.25f * c;
    w.m[0][2] = -1.25f * s;
    w.m[2][0] = s;
    w.m[2][2] = c;
    w.m[3][0] = p.x;
    w.m[3][1] = p.y;
    w.m[3][2] = p.z;
    const float rgb[3] = {colour.x, colour.y, colour.z};
    for (int k = 0; k < 3; ++k) {
        const float v = std::fmax(0.0f, std::fmin(255.0f, rgb[k]));
        // The colour is darkened and cut to a whole step before scaling to 0..1: 255 becomes
        // 172.125, then 172, then about 0.675.
        i->tint[k] = float(std::uint32_t(v * 0.675f)) / 255.0f;
    }
    i->tint[3] = 1.0f;
    i->on = 1;
    i->visibleThisFrame = 1;
    ++count[list];
    return true;
}

// Empties the lists without deleting an instance, so place() starts again from slot 0.
void stAudiRenderModel::clearFrame()
{
    for (std::uint32_t l = 0; l < kStAudiLists; ++l) {
        for (stAudiModelInstance* i : instances[l])
            if (i != nullptr)
                i->visibleThisFrame = 0;
        count[l] = 0;
    }
}

void stAudiRenderModel::draw()
{
    std::vector<zqMatrix> bones;
    std::vector<zqVec4> saved;
    for (std::uint32_t l = 0; l < kStAudiLists; ++l) {
        zqModel* model = models[l];
        if (model == nullptr || count[l] == 0)
            continue;
        saved.clear();
        // A null mesh still adds an entry, which keeps saved[m] in step with mesh m when the
        // colours are put back.
        for (std::uint32_t m = 0; m < model->meshCount(); ++m)
            saved.push_back(model->mesh(m) != nullptr ? model->mesh(m)->parameter(7) : zqVec4{});
        for (stAudiModelInstance* i : instances[l]) {
            if (i == nullptr || i->instance == nullptr || i->on == 0 || i->visibleThisFrame == 0)
                continue;
            i->prepare();
            i->instance->world = i->world;
            // The bone buffer is shared by the instances and sized anew for each, since models may
            // differ in bone count.
            bones.resize(i->instance->boneCount());
            i->instance->drawImmediate(bones.data());
            i->finish();
        }
        for (std::uint32_t m = 0; m < model->meshCount(); ++m)
            if (zqModelMesh* mesh = model->mesh(m))
                mesh->setParameter(7, saved[m]);
    }
}

// ---- blocks ---------------------------------------------------------------------------

stAudiBlock* stAudiBlock::create(stQuadTreeNode* node, std::uint32_t standBit, std::uint32_t options)
{
    // A null node still gives a block, with present at 0; the frame methods and build() then do
    // nothing. Option bit 0x1000 is read here once, so changing it later doesn't affect an
    // existing block.
    auto* b = new stAudiBlock();
    b->node = node;
    b->present = node != nullptr ? 1 : 0;
    b->standBit = standBit;
    b->ribbonsOnly = (options & 0x1000u) != 0 ? 1 : 0;
    if (node != nullptr)
        for (int k = 0; k < 3; ++k)
            b->centre[k] = node->centre[k];
    return b;
}

stAudiBlock::~stAudiBlock() = default;

zqGpuTexture* stAudiBlock::ribbonTextureNow() { return effectTexture(false); }
zqGpuTexture* stAudiBlock::billboardTextureNow() { return effectTexture(true); }

// Counts first and writes afterwards, because a mesh gets its size at creation. Both passes walk
// the lines in the same order, and runCount must equal the number of runs or the writes would not
// match the count.
void stAudiBlock::build()
{
    if (node == nullptr)
        return;
    // r counts runs, a the runs of ribbon-only lines, b the cells of the other lines. One normal
    // line with a run of 6 cells and one ribbon-only line with one run give r = 2, a = 1, b = 6.
    // With ribbonsOnly set, a and b stay 0 and just the full ribbon mesh is made.
    std::uint32_t r = 0, a = 0, b = 0;
    forEachLine(node, [&](stAudiGroup*, const stAudiLine& line) {
        r += std::uint32_t(line.runCount);
        if (ribbonsOnly != 0)
            return;
        if (line.ribbonOnly != 0)
            a += std::uint32_t(line.runCount);
        else
            for (const stAudiLineRun& run : line.runs)
                b += std::uint32_t(run.cells);
    });
    if (a > 0) {
        ribbonOnlyMesh = std::make_unique<stAudiMesh>(0, a, false);
        std::uint32_t q = 0;
        forEachLine(node, [&](stAudiGroup*, const stAudiLine& line) {
            if (line.ribbonOnly != 0)
                for (const stAudiLineRun& run : line.runs)
                    stAudiWriteRibbon(ribbonOnlyMesh.get(), q++, run);
        });
    }
    if (r > 0) {
        allRibbonMesh = std::make_unique<stAudiMesh>(0, r, false);
        std::uint32_t q = 0;
        forEachLine(node, [&](stAudiGroup*, const stAudiLine& line) {
            for (const stAudiLineRun& run : line.runs)
                stAudiWriteRibbon(allRibbonMesh.get(), q++, run);
        });
        ribbonTexture = ribbonTextureNow();
    }
    if (b > 0) {
        billboardMesh = std::make_unique<stAudiMesh>(1, b, false);
        std::uint32_t q = 0;
        forEachLine(node, [&](stAudiGroup*, const stAudiLine& line) {
            if (line.ribbonOnly != 0)
                return;
            for (const stAudiLineRun& run : line.runs)
                for (std::int32_t i = 0; i < run.cells; ++i)
                    stAudiWriteBillboard(billboardMesh.get(), q++, run.cellCentre(i), run.cellColour(i), run.kind,
                                         (run.variant + i) % 8);
        });
        billboardTexture = billboardTextureNow();
        hasModels = 1;
        models = std::make_unique<stAudiRenderModel>();
        // Sized for every billboard cell of the block, so that even if no model can be placed each
        // cell has a quad.
        dynamicBillboards = std::make_unique<stAudiMesh>(1, b, true);
        dynamicBillboards->vertices = billboardMesh->vertices;
        dynamicQuads = b;
    }
}

void stAudiBlock::beginFrame()
{
    if (present == 0)
        return;
    // Call this before chooseLevel(), while state still tells what the last frame used. place()
    // appends, so without the clearing the old people would stay visible and use up the slots.
    if (state == 4 && hasModels != 0)
        models->clearFrame();
    nearCount = 0;
}

// Sets state: 0 nothing, 1 ribbons, 2 and 3 billboards, 4 models with billboards. The early exits
// for ribbons leave screenScale at its former value.
void stAudiBlock::chooseLevel(cameraView& camera, bool forceRibbons, std::int32_t mode)
{
    if (present == 0 || node->visible == 0) {
        state = 0;
        screenScale = 0.0f;
        return;
    }
    if (ribbonsOnly != 0 || forceRibbons) {
        state = 1;
        return;
    }
    const zqMatrix& v = camera.getView();
    const float vz = centre[0] * v.m[0][2] + centre[1] * v.m[1][2] + centre[2] * v.m[2][2] + v.m[3][2];
    // In view space the camera looks along negative z, so a centre in front gives a positive scale
    // that shrinks with distance, and one behind gives a negative scale.
    screenScale = camera.projectScale(480.0f) / -vz;
    // A mode outside 1 to 4 keeps the earlier state; 3 and 4 both go on to choose by scale.
    if (mode < 1 || mode > 4)
        return;
    if (mode == 1) {
        state = 1;
        return;
    }
    if (mode == 2) {
        state = screenScale < 0.0f ? 0 : 2;
        return;
    }
    const float s = screenScale;
    // standBit is 1 shifted by the stand's number, so 0xAA picks stands 1, 3, 5 and 7. They stay
    // on ribbons up to scale 48: at 40 an odd stand gets level 1, an even one level 3.
    const bool oddStand = (standBit & 0xAAu) != 0;
    std::int32_t level;
    if (s < 0.0f)
        level = 0;
    else if (s < 10.0f)
        level = 1;
    else if (s < 32.0f)
        level = oddStand ? 1 : 2;
    else if (s < 48.0f)
        level = oddStand ? 1 : 3;
    else
        level = hasModels != 0 ? 4 : 3;
    if (level == 0 || level == 1 || level == 3) {
        state = level;
        return;
    }
    if (level == 2) {
        const zqMatrix& inv = camera.getInvView();
        const float dx = centre[0] - inv.m[3][0], dy = centre[1] - inv.m[3][1], dz = centre[2] - inv.m[3][2];
        const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float fx = -v.m[0][2], fy = -v.m[1][2], fz = -v.m[2][2];
        // d is the cosine between the view direction and the direction to the block. Billboards
        // are used from about 42 degrees off the axis, ribbons nearer to it. A camera exactly at
        // the centre counts as 1 and gets ribbons.
        const float d = len > 0.0f ? (dx * fx + dy * fy + dz * fz) / len : 1.0f;
        state = d > -0.74f && d < 0.74f ? 2 : 1;
        return;
    }
    selectModels(camera);
}

// Picks groups in view, then turns each of their cells into a pooled model or, failing that, a
// moving billboard. It needs the pool cleared by beginFrame(), and falls back to state 3 if no
// group qualifies.
void stAudiBlock::selectModels(cameraView& camera)
{
    state = 4;
    const zqMatrix& v = camera.getView();
    nearCount = 0;
    for (const stQuadItem* it = node->items; it != nullptr && nearCount < std::int32_t(kStAudiNearGroups);
         it = it->next) {
        stAudiGroup* g = it->group;
        const float vz =
            g->centroid[0] * v.m[0][2] + g->centroid[1] * v.m[1][2] + g->centroid[2] * v.m[2][2] + v.m[3][2];
        // Looking at the first line is enough, since buildLine() sets ribbonOnly from the group's
        // type. Such groups are drawn by ribbonOnlyMesh instead.
        if (vz >= 0.0f || g->lineCount == 0 || g->lines[0].ribbonOnly != 0)
            continue;
        zqVec3 corners[4] = {g->corner[0], g->corner[1], g->corner[2], g->corner[3]};
        // Raises the edge of the last rows by the height of a ribbon, so a group whose people
        // still reach into the view isn't dropped for its ground alone.
        corners[0].y += 2.0f;
        corners[1].y += 2.0f;
        if (stAudiPointsOutside(camera, corners, 4))
            continue;
        nearGroups[nearCount++] = g;
    }
    // Lowest groups first: the pool's lists are limited and filled in this order, so the lower
    // groups get models before the higher ones.
    for (std::int32_t i = 0; i < nearCount; ++i)
        for (std::int32_t j = i + 1; j < nearCount; ++j)
            if (nearGroups[j]->corner[2].y < nearGroups[i]->corner[2].y)
                std::swap(nearGroups[i], nearGroups[j]);
    if (nearCount == 0) {
        state = 3;
        return;
    }
    dynamicVertexCount = 0;
    std::fill(dynamicBillboards->vertices.begin(), dynamicBillboards->vertices.end(), std::uint8_t(0));
    std::uint32_t quads = 0;
    for (std::int32_t n = 0; n < nearCount; ++n) {
        stAudiGroup* g = nearGroups[n];
        for (std::uint32_t l = 0; l < g->lineCount; ++l) {
            const stAudiLine& line = g->lines[l];
            if (line.ribbonOnly != 0)
                continue;
            for (const stAudiLineRun& run : line.runs)
                for (std::int32_t i = 0; i < run.cells; ++i) {
                    const zqVec3 ground = run.cellGround(i);
                    const zqVec3 colour = run.cellColour(i);
                    const std::int32_t column = (run.variant + i) % 8;
                    const zqVec3 probe[6] = {add(ground, {0.0f, 1.2f, 0.0f}),    add(ground, {0.0f, -1.2f, 0.0f}),
                                             add(ground, {1.2f, -1.2f, 0.0f}),   add(ground, {-1.2f, -1.2f, 0.0f}),
                                             add(ground, {-1.2f, -1.2f, -1.2f}), add(ground, {-1.2f, -1.2f, 1.2f})};
                    const bool out = stAudiPointsOutside(camera, probe, 6);
                    // The list number joins kind and column: kind 2, column 5 is list 21. A cell
                    // outside the view is not offered to the pool, so it takes no slot from a
                    // visible one; it is still written as a billboard.
                    if (!out && models->place(std::uint32_t(run.kind * 8 + column), ground, g->facingAngle, colour))
                        continue;
                    if (quads < dynamicBillboards->quadCount)
                        stAudiWriteBillboard(dynamicBillboards.get(), quads++, run.cellCentre(i), colour, run.kind,
                                             column);
                }
        }
    }
    dynamicQuads = quads;
    dynamicVertexCount = std::int32_t(quads * 4);
    // The vertices changed in memory, so the next draw of this mesh must upload them.
    dynamicBillboards->dirty = true;
}

void stAudiBlock::draw()
{
    if (present == 0 || node->visible == 0)
        return;
    // The scene's targets may not have existed when build() ran, so a texture still null is asked
    // for again.
    if (ribbonTexture == nullptr)
        ribbonTexture = ribbonTextureNow();
    if (billboardTexture == nullptr)
        billboardTexture = billboardTextureNow();
    switch (state) {
    case 1:
        if (allRibbonMesh) {
            zqGpuSetDepthWrite(1);
            allRibbonMesh->draw(ribbonTexture);
        }
        break;
    // States 2 and 3 draw alike. Ribbon-only lines have no billboards, so their ribbons are added
    // here and in state 4.
    case 2:
    case 3:
        if (billboardMesh)
            billboardMesh->draw(billboardTexture);
        if (ribbonOnlyMesh)
            ribbonOnlyMesh->draw(ribbonTexture);
        break;
    case 4:
        if (hasModels == 0)
            break;
        models->draw();
        // Limits the draw to the quads written this frame; the mesh has room for the whole block.
        dynamicBillboards->draw(billboardTexture, dynamicQuads);
        if (ribbonOnlyMesh)
            ribbonOnlyMesh->draw(ribbonTexture);
        break;
    default:
        break;
    }
}
