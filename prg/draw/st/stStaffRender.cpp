/*
 * Places figures of 13 kinds beside the pitch and draws them as full models, reduced models or
 * flat quads over ground shadows. Control starts in init, which builds the sets; place then turns
 * placement records or fixed formulas into the figures array and uploads the shadows once. Each
 * active update empties the sets and sorts the figures into them by projected size, and draw shows
 * what the last update sorted. Spots, kinds and some facings come from one random sequence, so
 * stStaffRandomSeed has to run before place for a repeatable layout, and the order of the draws is
 * part of that layout.
 */
#include "prg/draw/st/stStaffRender.h"

#include <cmath>
#include <cstring>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/light.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPlacement.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

// Until stStaffRandomSeed is called the sequence is the one of stadium 0, since 5489 + 0 is the
// same seed.
sysRandomState gStStaffRandom = sysRandomSeeded(5489u);

void stStaffRandomSeed(std::uint32_t stadiumNo) { sysRandomSeed(&gStStaffRandom, 5489u + stadiumNo); }
std::uint32_t stStaffRandomNext() { return sysRandomNext(&gStStaffRandom); }
float stStaffRandomUnit() { return sysRandomFloat(&gStStaffRandom); }

namespace {

constexpr float kPi = 3.14159265358979f;

// Copied byte for byte into the batches and the shadow store, so order and size are a format: 12
// bytes of position, 4 of colour and 8 of texture coordinates, the 24 of kVertexSize.
struct Vertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

// The casts to 32 bits come before the shifts, as an alpha of 128 or more shifted by 24 would not
// fit a signed int. argb(255, 16, 16, 16) gives 0xFF101010.
std::uint32_t argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// The meshes' material colour becomes (shade, shade, shade); the colours
// they had go to `saved`.
void tintModel(zqModel* model, float shade, std::vector<zqVec4>* saved)
{
    saved->clear();
    if (model == nullptr)
        return;
    for (std::uint32_t i = 0; i < model->meshCount(); ++i) {
        zqModelMesh* m = model->mesh(i);
        const zqVec4 was = m != nullptr ? m->parameter(7) : zqVec4{};
        // A missing mesh still gets an entry, so that saved[i] belongs to mesh i when untintModel
        // walks the list.
        saved->push_back(was);
        if (m != nullptr)
            m->setParameter(7, {shade, shade, shade, was.w});
    }
}

// The second bound makes a call with an empty list restore nothing. The list has to come from
// tintModel on the same model.
void untintModel(zqModel* model, const std::vector<zqVec4>& saved)
{
    if (model == nullptr)
        return;
    for (std::uint32_t i = 0; i < model->meshCount() && i < saved.size(); ++i)
        if (zqModelMesh* m = model->mesh(i))
            m->setParameter(7, saved[i]);
}

// Depth test and write on, alpha test and blending off.
void defaultStates()
{
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendOff();
}

// The crowd texture sits in a field of its own in the core, the others are found by id. The sets
// ask once, in their constructors, so a texture has to be in the core before init; one added later
// is not picked up.
gpuTex* coreTexture(std::uint32_t id)
{
    const stCore* c = gStCore;
    if (c == nullptr)
        return nullptr;
    return id == kStTexCrowd ? c->crowdTexture : c->findTexture(id);
}

}  // namespace

// Kinds fall into the groups 0-2, 3-5, 6-9 and 10-12, and a, b and c name the one kind of the
// first three groups that wears the alternate texture. With a = 1, b = 0, c = 2, kinds 1, 3 and 8
// give 12191, 12193 and 12195, while kind 0 gives 12190. The callers keep a and b below 3 and c
// below 4, because an a of 4 would match a kind of the second group.
std::uint32_t stStaffBillboardTexture(std::uint32_t kind, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    if (kind == a)
        return 12191;
    if (kind == 3 + b)
        return 12193;
    if (kind == 6 + c)
        return 12195;
    return kind < 3 ? 12190 : kind < 6 ? 12192 : kind < 10 ? 12194 : 12199;
}

// ---- model set ----------------------------------------------------------------------------

stStaffRenderModel::stStaffRenderModel(zqModel* m) : model(m), instances(kStStaffPerKind)
{
    // The ten instances share one model, which the set does not own; the destructor deletes just
    // the zqModelInstance objects made here.
    for (Instance& i : instances) {
        i.world = kZqIdentity;
        i.model = model;
        i.drawn = zqModelInstance::create(model);
    }
}

stStaffRenderModel::~stStaffRenderModel()
{
    for (Instance& i : instances)
        delete i.drawn;
}

// The instances are kept for reuse. Clearing visible matters as much as the count, because draw
// walks the whole pool and does not look at used.
void stStaffRenderModel::reset()
{
    for (Instance& i : instances)
        i.visible = 0;
    used = 0;
}

bool stStaffRenderModel::place(float ax, float ay, float az, const zqVec3& p, float shade, bool high)
{
    if (used >= capacity)
        return false;
    Instance& i = instances[used];
    zqMatrixRotationXYZ(&i.world, ax, ay, az);
    // Row 3 holds the translation, the same row-vector layout that formFor relies on.
    i.world.m[3][0] = p.x;
    i.world.m[3][1] = p.y;
    i.world.m[3][2] = p.z;
    i.enabled = 1;
    i.visible = 1;
    i.highDetail = high ? 1 : 0;
    // An unshaded figure arrives with 0.7 and a low model then gets 0.7 x 0.8 + 0.3 = 0.86; a
    // figure with 0.2 gets 0.46.
    i.shade = high ? shade : shade * 0.8f + 0.3f;
    ++used;
    return true;
}

// The tint goes on the model that the other instances share, so postDraw has to follow before the
// next preDraw. Otherwise the next tintModel would save the tinted colours as the original ones.
void stStaffRenderModel::Instance::preDraw()
{
    // Both the high models' tint and the low models' multiplier act on the
    // material colour (see the header).
    tintModel(model, shade, &saved);
    zqGpuSetAlphaTest(1);
    zqGpuSetBlendOn();
    zqGpuSetBlendMode(0);
}

void stStaffRenderModel::Instance::postDraw()
{
    untintModel(model, saved);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendOff();
    zqGpuSetBlendMode(0);
}

void stStaffRenderModel::draw()
{
    // One scratch array serves the whole pool; it is resized to the bone count of the instance
    // about to be drawn.
    std::vector<zqMatrix> bones;
    for (Instance& i : instances) {
        if (i.enabled == 0 || i.visible == 0 || i.skip != 0 || i.drawn == nullptr)
            continue;
        i.preDraw();
        i.drawn->world = i.world;
        bones.resize(i.drawn->boneCount());
        i.drawn->drawImmediate(bones.data());
        i.postDraw();
    }
}

// ---- billboard set ------------------------------------------------------------------------

stStaffRenderBillboard::stStaffRenderBillboard(std::uint32_t textureId)
    : texture(coreTexture(textureId)), batch(new dsPrimBatch(3, kDsBatchTriangles, 2 * kStStaffPerKind))
{
    // The figure cut out of its clear ground: alpha blended, alpha above 0
    // drawn, depth tested and written, seen from both sides.
    primStateBlock& s = batch->states;
    s.blendOn = 1;
    s.blendMode = 0;
    s.referenceOn = 1;
    s.referenceValue = 0;
    s.depthOn = 1;
    s.depthValues[0] = 7;
    s.depthValues[1] = 1;
    s.furtherValue = 0;
    s.textureOn = 1;
}

stStaffRenderBillboard::~stStaffRenderBillboard() { delete batch; }

void stStaffRenderBillboard::reset()
{
    count = 0;
    if (batch != nullptr)
        batch->reset();
}

// A shade of 0.5 gives 95 + 60 = 155 and 1.0 gives 190 + 60 = 250. Shades are expected to lie in 0
// to 1: a product of 196 or more would carry the sum past 255 and wrap in the byte.
std::uint8_t stStaffRenderBillboard::grey(float shade)
{
    return std::uint8_t((std::uint32_t(std::int32_t(shade * 190.0f)) % 256u) + 60u);
}

bool stStaffRenderBillboard::add(const zqVec3& p, float shade, const cameraView* camera)
{
    if (count >= capacity || batch == nullptr)
        return false;
    // The quad's across direction: the camera's right vector on the ground.
    float rx = 1.0f, rz = 0.0f;
    if (camera != nullptr) {
        const float x = camera->view.m[0][0], z = camera->view.m[2][0];
        const float l = std::sqrt(x * x + z * z);
        // The ground part of the right vector is scaled back to length 1, so a rolled camera does
        // not narrow the quad. If almost nothing of it lies on the ground, the +x default stays
        // and the division is avoided.
        if (l > 1e-6f) {
            rx = x / l;
            rz = z / l;
        }
    }
    const float hw = 0.4f, y0 = 0.01f, y1 = 0.01f + 1.6f;
    const std::uint8_t g = grey(shade);
    const std::uint32_t c = argb(255, g, g, g);
    // The first texture row belongs to the head: v is 0 at the upper edge and 1 at the feet.
    const Vertex tl{p.x - rx * hw, y1, p.z - rz * hw, c, 0.0f, 0.0f};
    const Vertex tr{p.x + rx * hw, y1, p.z + rz * hw, c, 1.0f, 0.0f};
    const Vertex br{p.x + rx * hw, y0, p.z + rz * hw, c, 1.0f, 1.0f};
    const Vertex bl{p.x - rx * hw, y0, p.z - rz * hw, c, 0.0f, 1.0f};
    // Two triangles a figure, which is why the constructor asks for twice kStStaffPerKind
    // primitives.
    const Vertex tris[6] = {tl, tr, br, tl, br, bl};
    if (!batch->append(tris, 6))
        return false;
    // Counted after the append succeeded, so count stays the number of quads in the batch and draw
    // can test it for emptiness.
    ++count;
    return true;
}

void stStaffRenderBillboard::draw()
{
    if (batch == nullptr || count == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    batch->states.textureOn = 1;
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    batch->draw();
    // The texture is unbound and the states go back to the defaults, so that what is drawn next
    // does not inherit the blending of this batch.
    zqGpu::setTexture(0, nullptr);
    defaultStates();
}

// ---- shadow set ---------------------------------------------------------------------------

stStaffRenderShadow::stStaffRenderShadow()
    : vertices(std::size_t(kStStaffKinds * kStStaffPerKind * 4 * kVertexSize)),
      batch(new dsPrimBatch(3, kDsBatchQuads, kStStaffKinds * kStStaffPerKind, true))
{
    primStateBlock& s = batch->states;
    s.depthOn = 1;
    s.depthValues[0] = 7;  // less or equal
    s.depthValues[1] = 1;
    s.referenceOn = 1;     // alpha above 0 passes
    s.referenceValue = 0;
    s.blendOn = 1;
    s.blendMode = 0;       // source alpha, inverse source alpha
    s.textureOn = 1;
    s.furtherValue = 0;
    texture = coreTexture(kStTexStaffShadow);
}

stStaffRenderShadow::~stStaffRenderShadow() { delete batch; }

std::uint8_t stStaffRenderShadow::alpha(float strength) { return std::uint8_t(std::int32_t(strength * 255.0f)); }

// Fills the memory copy and nothing else; the shadow shows after upload. The height of p takes no
// part, as the 1.2 x 1.2 square lies at y = 0.01, just above the ground.
bool stStaffRenderShadow::add(const zqVec3& p, float strength)
{
    if (count >= capacity)
        return false;
    const std::uint32_t c = argb(alpha(strength), 16, 16, 16);
    const float y = 0.01f;
    const Vertex q[4] = {{p.x - 0.6f, y, p.z - 0.6f, c, 0.0f, 0.0f},
                         {p.x - 0.6f, y, p.z + 0.6f, c, 0.0f, 1.0f},
                         {p.x + 0.6f, y, p.z - 0.6f, c, 1.0f, 0.0f},
                         {p.x + 0.6f, y, p.z + 0.6f, c, 1.0f, 1.0f}};
    // The store holds 130 x 4 x 24 = 12480 bytes and capacity is the same 130, so the test above
    // keeps this copy inside it.
    std::memcpy(vertices.data() + std::size_t(count) * 4 * kVertexSize, q, sizeof q);
    ++count;
    return true;
}

void stStaffRenderShadow::upload()
{
    if (batch == nullptr || count == 0)
        return;
    // Emptied first, so a later upload replaces the quads instead of adding to them.
    batch->reset();
    for (std::uint32_t i = 0; i < count; ++i) {
        // The corners were given as a strip (0, 1, 2, 3); the quad batch
        // takes them around the edge.
        const std::uint8_t* v = vertices.data() + std::size_t(i) * 4 * kVertexSize;
        std::uint8_t around[4 * kVertexSize];
        std::memcpy(around, v, kVertexSize);
        std::memcpy(around + kVertexSize, v + kVertexSize, kVertexSize);
        // Corners 2 and 3 change places. The strip runs (-,-), (-,+), (+,-), (+,+); followed as an
        // outline, that order would cross itself like a bow tie.
        std::memcpy(around + 2 * kVertexSize, v + 3 * kVertexSize, kVertexSize);
        std::memcpy(around + 3 * kVertexSize, v + 2 * kVertexSize, kVertexSize);
        batch->appendQuad(around);
    }
}

void stStaffRenderShadow::draw()
{
    if (batch == nullptr || count == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    // Shadows are tested against the depth buffer but do not write to it, so a half-transparent
    // shadow cannot hide the figures drawn after it. The block stays with the batch, hence the
    // value is put back below.
    batch->states.depthValues[1] = 0;
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    batch->draw();
    batch->states.depthValues[1] = 1;
    zqGpu::setTexture(0, nullptr);
    defaultStates();
}

// ---- the renderer -------------------------------------------------------------------------

stStaffRender* stStaffRender::create() { return new stStaffRender(); }

stStaffRender::~stStaffRender()
{
    // Leaving comes first, while the sets still exist, so that no scene keeps a pointer to a
    // renderer being taken apart.
    if (inScene != 0)
        leaveAllScenes();
    delete shadows;
    for (std::uint32_t k = 0; k < kStStaffKinds; ++k) {
        delete billboardSets[k];
        delete highSets[k];
        delete lowSets[k];
        counts[k] = 0;
    }
}

// Meant for one call on a new object, after the core has its models and textures, because the set
// pointers are assigned without a look at earlier ones.
void stStaffRender::init(stCore* core, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // No core or an index past the list gives null. The set of that kind then stays null, and
    // sortFigures leaves out a figure that comes out in that form rather than choosing another
    // form.
    const auto modelAt = [core](std::size_t i) -> zqModel* {
        return core != nullptr && i < core->staffModels.size() ? static_cast<zqModel*>(core->staffModels[i])
                                                               : nullptr;
    };
    for (std::uint32_t k = 0; k < kStStaffKinds; ++k) {
        if (zqModel* m = modelAt(k))
            highSets[k] = new stStaffRenderModel(m);
        if (zqModel* m = modelAt(kStStaffKinds + k))
            lowSets[k] = new stStaffRenderModel(m);
        billboardSets[k] = new stStaffRenderBillboard(stStaffBillboardTexture(k, a, b, c));
    }
    const stManager* m = stManagerGet();
    const std::uint32_t options = m != nullptr && m->options != nullptr ? m->options->word : 0;
    // Bit 1 of the options turns the shadows off: a word of 2 or 3 leaves the pointer null, which
    // rebuildShadows and draw both test. Without a manager or options the word counts as 0 and
    // shadows are made.
    if ((options & 0x2u) == 0)
        shadows = new stStaffRenderShadow();
    drawFlags = (drawFlags & ~0x7F0u) | 0x800u;
    // Scene 1 is also the scene that active() asks for, so joining another one would draw nothing.
    if (inScene == 0)
        if (dsScene* s1 = dsSceneFind(1))
            s1->addObject(this);
}

// Numbers outside 0 to 3 change nothing. place sets the form anew once placement data is loaded,
// so a form chosen before place is lost.
void stStaffRender::setForm(std::int32_t n)
{
    if (n >= 0 && n <= 2)
        forcedForm = n;
    else if (n == 3)
        forcedForm = kByDistance;
}

void stStaffRender::addFigure(std::uint32_t kind, float x, float z, float yaw)
{
    if (kind >= kStStaffKinds || counts[kind] >= kStStaffPerKind)
        return;
    float s = 1.0f;
    const stCore* c = gStCore;
    if (c != nullptr && c->model != nullptr && c->model->shadeMap != nullptr) {
        // The shade map is sampled within 300 units of the centre on both axes; beyond that, or
        // with no map, the figure counts as fully lit.
        const float v = std::fabs(x) < 300.0f && std::fabs(z) < 300.0f ? lightShadeAt(*c->model->shadeMap, x, z) : 0.0f;
        s = 1.0f - v;
    }
    // Each kind owns ten neighbouring slots: the third figure of kind 4 goes to 4 x 10 + 2 = 42.
    Figure& f = figures[kind * kStStaffPerKind + counts[kind]++];
    // The light is squeezed so that no figure turns black: a map value of 0 gives 0.7, 0.4 gives
    // 0.5 and 1 gives 0.2. Shadow strength, tint and billboard grey are derived from this number.
    f = {x, 0.0f, z, yaw, s * 0.5f + 0.2f};
}

void stStaffRender::place(std::int32_t sceneType)
{
    for (std::uint32_t& n : counts)
        n = 0;
    if (!stPlacementLoaded())
        return;
    // Set before the switch, because scene type 6 overrides it with billboards for its loose
    // crowd.
    forcedForm = kByDistance;
    switch (sceneType) {
    case 1: for (std::uint32_t s = 0; s < 4; ++s) placeArea(1, s); break;
    case 2: for (std::uint32_t s = 0; s < 4; ++s) placeArea(0, s); break;
    case 3: placeArea(3, 0); break;
    case 4: placeBenches(); break;
    case 5: for (std::uint32_t s = 0; s < 4; ++s) placeArea(2, s); break;
    case 6:
        placeScattered();
        forcedForm = kBillboard;
        break;
    default: break;
    }
    // The figures stand still, so the shadows are built here once and not in update. A figure
    // added by addFigure alone has no shadow until this runs.
    rebuildShadows();
}

namespace {

// Put together byte by byte, low byte first, so neither the alignment of the record nor the byte
// order of the machine matters. The bytes 00 00 80 3F give 0x3F800000, which is 1.0.
float readFloat(const std::uint8_t* p)
{
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

}  // namespace

// An area record: corner points P0, P1, P2 as (x, y, z) floats at bytes 0,
// 12 and 24; the counts of classes 0, 1 and 2 in its small values 0 to 2
// (bytes 48 to 50).
void stStaffRender::placeArea(std::uint32_t tableKind, std::uint32_t side)
{
    const std::uint32_t records = stPlacementCount(tableKind, side);
    for (std::uint32_t r = 0; r < records; ++r) {
        const std::uint8_t* rec = stPlacementRecord(tableKind, side, r);
        if (rec == nullptr)
            continue;
        float p[3][3];
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                p[i][k] = readFloat(rec + 12 * i + 4 * k);
        const float e1x = p[1][0] - p[0][0], e1z = p[1][2] - p[0][2];
        const float e2x = p[2][0] - p[0][0], e2z = p[2][2] - p[0][2];
        const float l1 = std::sqrt(e1x * e1x + e1z * e1z), l2 = std::sqrt(e2x * e2x + e2z * e2z);
        // The longer edge is the row (P0 -> P2 when both are equal).
        const bool rowIsFirst = l1 > l2;
        const float lr = rowIsFirst ? l1 : l2, ld = rowIsFirst ? l2 : l1;
        // An edge of length 0 gives a zero direction instead of a division by zero, so such an
        // area shrinks to a line or a point.
        const float dx = lr > 0.0f ? (rowIsFirst ? e1x : e2x) / lr : 0.0f;
        const float dz = lr > 0.0f ? (rowIsFirst ? e1z : e2z) / lr : 0.0f;
        const float ex = ld > 0.0f ? (rowIsFirst ? e2x : e1x) / ld : 0.0f;
        const float ez = ld > 0.0f ? (rowIsFirst ? e2z : e1z) / ld : 0.0f;
        // The row starts at the middle of the short edge, 0.75 inside the area.
        const float sx = p[0][0] + ex * ld * 0.5f + dx * 0.75f, sz = p[0][2] + ez * ld * 0.5f + dz * 0.75f;
        // Both ends and both sides keep a margin of 0.75. An area of 12 x 4.5 gives a row of 10.5
        // and up to 1.5 to either side of the middle line; one shorter than 1.5 gives a row of 0
        // and a single spot.
        const float rowEnd = std::fmax(0.0f, lr - 1.5f), depth = std::fmax(0.0f, ld - 1.5f) / 2.0f;
        float spots[20][2];
        std::uint32_t spotCount = 0;
        float a = 0.0f;
        // Walks along the row in steps of 1.5 to 2.0, so neighbours cannot overlap, and shifts
        // each spot sideways by a sine. A row of 10.5 yields 6 to 8 spots. The first spot is made
        // before the end is tested, so spotCount is at least 1 and the remainder taken below is
        // valid.
        while (spotCount < 20) {
            const float theta = 2.0f * kPi * stStaffRandomUnit();
            const float off = std::sin(theta) * depth;
            spots[spotCount][0] = sx + dx * a + ex * off;
            spots[spotCount][1] = sz + dz * a + ez * off;
            ++spotCount;
            const float next = a + 1.5f + 0.5f * stStaffRandomUnit();
            if (next > rowEnd)
                break;
            a = next;
        }
        bool used[20] = {};
        // The classes share the spots in the order 0, 1, 2, so on a short row the later classes go
        // without.
        std::uint32_t free = spotCount;
        for (std::uint32_t cls = 0; cls < 3; ++cls) {
            const std::uint32_t n = rec[48 + cls];
            if (n < 1 || n > 20)
                continue;
            for (std::uint32_t j = 0; j < n; ++j) {
                // Every spot taken: the rest of the class has no place
                // (looking on would never end).
                if (free == 0)
                    break;
                std::uint32_t at = stStaffRandomNext() % spotCount;
                // A taken spot passes the figure on to the next one, going round at the end: with
                // 6 spots and 5 and 0 taken, a draw of 5 ends at 1.
                while (used[at])
                    at = (at + 1) % spotCount;
                used[at] = true;
                --free;
                std::uint32_t kind;
                if (cls == 1) {
                    kind = 3 + stStaffRandomNext() % 3;
                } else if (cls == 2) {
                    kind = 10 + stStaffRandomNext() % 3;
                } else {
                    // Class 0 takes kinds 0 to 2 for the draws 7, 8 and 9, three in ten, and kinds
                    // 6 to 9 otherwise.
                    kind = stStaffRandomNext() % 10 > 6 ? stStaffRandomNext() % 3 : 6 + (stStaffRandomNext() & 3u);
                }
                const float x = spots[at][0], z = spots[at][1];
                float yaw;
                if (cls == 2 && tableKind != 0) {
                    if (tableKind == 3) {
                        yaw = 0.0f;
                    } else {
                        // A yaw of 0 looks along +z and pi / 2 along +x. Class 2 stands square to
                        // its side, and about half of them are turned round.
                        yaw = side == 1 ? kPi / 2.0f : side == 2 ? 0.0f : side == 3 ? kPi : -kPi / 2.0f;
                        if (stStaffRandomNext() % 10 < 5)
                            yaw += kPi;
                    }
                } else {
                    float tx, tz;
                    if (tableKind == 0) {
                        tx = 0.0f;
                        tz = 30.0f;
                    } else if (side <= 1) {
                        tx = 0.0f;
                        // Figures on sides 0 and 1 look at the middle line, at a quarter of their
                        // own z, so the row fans inwards. From (-40, 20) the target is (0, 5) and
                        // the yaw atan2(40, -15), about 1.93. Sides 2 and 3 do the same with x.
                        tz = z / 4.0f;
                    } else {
                        tx = x / 4.0f;
                        tz = 0.0f;
                    }
                    yaw = std::atan2(tx - x, tz - z);
                }
                // The spot stays taken even when addFigure drops the figure because its kind
                // already has ten.
                addFigure(kind, x, z, yaw);
            }
        }
    }
}

void stStaffRender::placeBenches()
{
    // Gives 14 places from x = -4.3 to 4.8, all facing -z. Two kinds share them, so a kind drawn
    // more than ten times leaves gaps.
    for (float a = 0.7f; a < 10.0f; a += 0.7f) {
        const std::uint32_t kind = 3 + (stStaffRandomNext() & 1u);
        const float u = stStaffRandomUnit();
        addFigure(kind, a - 5.0f, 34.5f + 0.5f * u, kPi);
    }
    // A second, longer row behind the first: 22 places from x = -7.3 to 7.4, half from kinds 6 to
    // 9 and half from 0 to 2 on average.
    for (float a = 0.7f; a < 16.0f; a += 0.7f) {
        const float u = stStaffRandomUnit();
        const std::uint32_t kind = (stStaffRandomNext() & 1u) != 0 ? 6 + (stStaffRandomNext() & 3u)
                                                                    : stStaffRandomNext() % 3;
        addFigure(kind, a - 8.0f, 36.0f + 0.5f * u, kPi);
    }
}

void stStaffRender::placeScattered()
{
    for (int i = 0; i < 80; ++i) {
        const float r = stStaffRandomUnit(), q = stStaffRandomUnit();
        const float theta = 2.0f * kPi * q;
        const std::uint32_t kind = stStaffRandomNext() % 13;
        // Squaring r draws the crowd towards x = 0: r = 0.5 reaches at most 5 of the 20 units
        // across, while z stays within 34 to 38. The yaw can be 0 because place shows this scene
        // as billboards, which turn to the camera.
        addFigure(kind, std::sin(theta) * r * r * 20.0f, std::cos(theta) * 2.0f * r + 36.0f, 0.0f);
    }
}

void stStaffRender::rebuildShadows()
{
    if (shadows == nullptr)
        return;
    shadows->reset();
    for (std::uint32_t k = 0; k < kStStaffKinds; ++k)
        for (std::uint32_t i = 0; i < counts[k]; ++i) {
            const Figure& f = figure(k, i);
            shadows->add({f.x, f.y, f.z}, f.shade);
        }
    shadows->upload();
}

bool stStaffRender::active() const
{
    const stManager* m = stManagerGet();
    // The low byte alone decides: 0x101 suspends the figures, 2 does not.
    return m != nullptr && m->scenesOn != 0 && frameSceneId == 1 && (suspended & 0xFFu) != 1;
}

std::int32_t stStaffRender::formFor(const Figure& f, cameraView* camera, float scale) const
{
    // A forced form wins before the camera is looked at, so it holds without a camera and for
    // figures behind it.
    if (forcedForm != kByDistance)
        return forcedForm;
    if (camera == nullptr)
        return -2;
    const zqMatrix& v = camera->getView();
    const float vz = f.x * v.m[0][2] + f.y * v.m[1][2] + f.z * v.m[2][2] + v.m[3][2];
    // In front of the camera the view z is negative, so p is positive and falls with distance.
    // With a scale of 600, a figure 15 away gets 40 and the high model, at 40 it gets 15 and the
    // low one, at 100 it gets 6 and the billboard.
    const float p = scale / -vz;
    // Written as a negation so that a NaN is skipped along with figures behind the camera.
    if (!(p >= 0.0f))
        return -2;
    return p < 10.0f ? kBillboard : p < 30.0f ? kLow : kHigh;
}

void stStaffRender::sortFigures(cameraView* camera)
{
    const float scale = camera != nullptr ? camera->projectScale(480.0f) : -1.0f;
    // The sets are emptied before the sorting. Each holds ten and a kind has at most ten figures,
    // so none can overflow even if the whole kind takes one form.
    for (std::uint32_t k = 0; k < kStStaffKinds; ++k) {
        if (highSets[k] != nullptr)
            highSets[k]->reset();
        if (lowSets[k] != nullptr)
            lowSets[k]->reset();
        if (billboardSets[k] != nullptr)
            billboardSets[k]->reset();
    }
    for (std::uint32_t k = 0; k < kStStaffKinds; ++k)
        for (std::uint32_t i = 0; i < counts[k]; ++i) {
            const Figure& f = figure(k, i);
            const zqVec3 at{f.x, f.y, f.z};
            switch (formFor(f, camera, scale)) {
            case kHigh:
                if (highSets[k] != nullptr)
                    highSets[k]->place(0.0f, f.yaw, 0.0f, at, f.shade, true);
                break;
            case kLow:
                // The set turns the shade into s x 0.8 + 0.3 itself.
                if (lowSets[k] != nullptr)
                    lowSets[k]->place(0.0f, f.yaw, 0.0f, at, f.shade, false);
                break;
            case kBillboard:
                if (billboardSets[k] != nullptr)
                    billboardSets[k]->add(at, f.shade, camera);
                break;
            // A skipped figure enters no set, though its shadow stays in the shadow batch.
            default: break;
            }
        }
}

void stStaffRender::update()
{
    if (!active())
        return;
    sortFigures(frameSceneView());
}

void stStaffRender::draw()
{
    if (!active())
        return;
    // Shadows come first, so that they blend onto the ground and the figures are then drawn over
    // them.
    if (shadows != nullptr)
        shadows->draw();
    for (stStaffRenderModel* s : highSets)
        if (s != nullptr)
            s->draw();
    for (stStaffRenderModel* s : lowSets)
        if (s != nullptr)
            s->draw();
    for (stStaffRenderBillboard* b : billboardSets)
        if (b != nullptr)
            b->draw();
}
