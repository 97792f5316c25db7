/*
 * Collects vertices in a CPU array and draws them together. The base batch sizes the array once
 * from a primitive count; the append methods then refuse whatever does not fit, and draw counts
 * whole primitives from what was actually stored. Sprite, ring, item, vertex and mesh batches
 * mainly choose the kind and capacity, and the first two also build their own triangles. Next to
 * them stand two texel converters, a box test against a camera's side planes and a small owner of
 * an animation player.
 */
#include "prg/draw/scene/dsPrimBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmPlayer.h"
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModelInstance.h"

// Sizes are worked out in 64 bits, so a huge count cannot wrap to a small one: 3 quads need 12
// vertices with indices and 18 without.
std::uint64_t dsBatchVertexCount(std::uint32_t kind, std::uint32_t n, bool indexed)
{
    const std::uint64_t v = n;
    switch (kind) {
    case kDsBatchLines: return 2 * v;
    case kDsBatchLineStrip: return v + 1;
    case kDsBatchTriangles: return 3 * v;
    case kDsBatchTriangleStrip:
    case kDsBatchTriangleFan:
    case kDsBatchFanTwoSided: return v + 2;
    case kDsBatchQuads: return indexed ? 4 * v : 6 * v;
    default: return 0;
    }
}

const zqGpuVertexFormat* dsBatchVertexFormat(std::uint32_t format)
{
    static const std::uint32_t kEffect[5] = {0, 1, 2, 3, 6};
    return format < 5 ? shaderEffectVertexFormats[kEffect[format]] : nullptr;
}

namespace {

std::uint32_t drawKindOf(std::uint32_t kind)
{
    switch (kind) {
    case kDsBatchLines: return zqGpuLineList;
    case kDsBatchLineStrip: return zqGpuLineStrip;
    case kDsBatchTriangleStrip: return zqGpuTriangleStrip;
    case kDsBatchTriangleFan:
    case kDsBatchFanTwoSided: return zqGpuTriangleFan;
    default: return zqGpuTriangleList;
    }
}

}  // namespace

dsPrimBatch::dsPrimBatch(std::uint32_t f, std::uint32_t k, std::uint32_t cap, bool withIndices)
    : primBuffer(f, 0), kind(k), capacity(cap), indexed(withIndices && k == kDsBatchQuads)
{
    const std::uint64_t n = dsBatchVertexCount(kind, capacity, indexed);
    // A batch too large for one allocation holds nothing.
    vertexCapacity = n * stride <= 0x7FFFFFFFu ? std::uint32_t(n) : 0;
    cpu.assign(std::size_t(vertexCapacity) * stride, 0);
    if (kind == kDsBatchFanTwoSided)
        states.furtherValue = 1;
}

void dsPrimBatch::reset()
{
    vertices = 0;
    indices.clear();
}

// Division drops an unfinished primitive: 7 vertices of a triangle list give 2. An unindexed quad
// counts as 2 triangles, so 12 vertices give 4.
std::uint32_t dsPrimBatch::primitives() const
{
    if (indexed)
        return std::uint32_t(indices.size() / 3);
    if (kind == kDsBatchQuads)
        return vertices / 3;
    switch (kind) {
    case kDsBatchLines: return vertices / 2;
    case kDsBatchLineStrip: return vertices > 1 ? vertices - 1 : 0;
    case kDsBatchTriangles: return vertices / 3;
    default: return vertices > 2 ? vertices - 2 : 0;
    }
}

bool dsPrimBatch::append(const void* data, std::uint32_t count)
{
    // No method here lets vertices pass vertexCapacity, so the subtraction cannot wrap. With room
    // for 12 and 9 stored, a request for 4 is refused whole and nothing is copied.
    if (data == nullptr || count > vertexCapacity - vertices)
        return false;
    std::memcpy(cpu.data() + std::size_t(vertices) * stride, data, std::size_t(count) * stride);
    vertices += count;
    return true;
}

bool dsPrimBatch::appendQuad(const void* corners)
{
    const auto* c = static_cast<const std::uint8_t*>(corners);
    if (c == nullptr || kind != kDsBatchQuads)
        return false;
    if (indexed) {
        // Indices count from the start of the batch: with 8 vertices stored, the quad adds 8, 9,
        // 10, 8, 10, 11.
        const std::uint32_t first = vertices;
        if (!append(c, 4))
            return false;
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + i);
        return true;
    }
    // Tested before the first copy, so the six single appends cannot stop halfway and leave a
    // broken triangle.
    if (vertices + 6 > vertexCapacity)
        return false;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        append(c + std::size_t(i) * stride, 1);
    return true;
}

bool dsPrimBatch::draw()
{
    const std::uint32_t prims = primitives();
    const zqGpuVertexFormat* f = dsBatchVertexFormat(format);
    if (prims == 0 || f == nullptr)
        return false;
    primApplyStates(states);
    zqGpuSetWorld(&kZqIdentity);
    primSetColour(colour, *this);
    gpuSelectLightShader(*this);
    const std::uint32_t passes = secondPass != nullptr ? 2 : 1;
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        // With a hook set, it is called with 2 before the first draw, 1 after it and 1 again
        // before the second; both draws use the same vertices.
        if (secondPass != nullptr)
            secondPass(pass == 0 ? 2 : 1);
        if (indexed) {
            // Indices through a device buffer of the frame's parity; past
            // 16 bits they are written 32 bits wide.
            const bool wide = vertices > 0xFFFFu;
            // Appended indices are below the vertex count, so 65535 vertices still fit 16 bits
            // (highest index 65534) and 65536 switch to 32; six indices take 12 or 24 bytes.
            const std::uint32_t bytes = std::uint32_t(indices.size()) * (wide ? 4u : 2u);
            zqGpuVertexBuffer* vb = zqGpuCreateVertexBuffer(1, vertices * stride);
            zqGpuIndexBuffer* ib = zqGpuCreateIndexBuffer(1, bytes, wide ? pf::kGpuIndex32 : pf::kGpuIndex16);
            bool ok = vb != nullptr && ib != nullptr && vb->fill(cpu.data(), vertices * stride);
            if (ok) {
                std::vector<std::uint8_t> raw(bytes);
                for (std::size_t i = 0; i < indices.size(); ++i) {
                    if (wide)
                        std::memcpy(raw.data() + i * 4, &indices[i], 4);
                    else {
                        const std::uint16_t v = std::uint16_t(indices[i]);
                        std::memcpy(raw.data() + i * 2, &v, 2);
                    }
                }
                ok = ib->fill(raw.data(), bytes);
            }
            if (ok) {
                zqGpu::setStreamSource(0, vb->handle(), 0, stride);
                zqGpu::setIndices(ib->handle());
                zqGpuDrawIndexed(f, zqGpuTriangleList, vertices, std::uint32_t(indices.size()), 0, 0);
                // Both buffers are unbound before their release below, so the device is not left
                // pointing at them.
                zqGpu::setStreamSource(0, pf::kGpuNone, 0, 0);
                zqGpu::setIndices(pf::kGpuNone);
                // The model draws keep their own note of the bound index buffer.
                zqModelDrawCacheReset();
            }
            if (vb != nullptr)
                vb->release();
            if (ib != nullptr)
                ib->release();
        } else {
            zqGpu::drawPrimitiveUP(f, drawKindOf(kind), vertices, cpu.data());
        }
        if (secondPass != nullptr && pass == 0) {
            secondPass(1);
            secondPassRan = true;
        }
    }
    zqGpu::setVertexShader(pf::kGpuNone);
    zqGpu::setPixelShader(pf::kGpuNone);
    if (clearAfterDraw)
        reset();
    return true;
}

// ---- screen sprites -------------------------------------------------------------------

const float dsSpriteBatch::kCorners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};

// Two triangles to a sprite: a capacity of 10 sprites becomes 20 triangles, or 60 vertices.
dsSpriteBatch::dsSpriteBatch(std::uint32_t cap, bool turn) : dsPrimBatch(3, kDsBatchTriangles, cap * 2), rotate(turn)
{
    clearAfterDraw = true;
}

// Projects the centre alone and adds the corner offsets afterwards, so width and height are screen
// measures that do not shrink with distance. False means the centre was not in front of the camera
// or the batch was full, and no vertex was stored.
bool dsSpriteBatch::write(cameraView& view, const zqVec3& c, float width, float height, float angle, std::uint32_t argb,
                          const float uv[4][2])
{
    const zqMatrix& v = view.getView();
    const float vx = c.x * v.m[0][0] + c.y * v.m[1][0] + c.z * v.m[2][0] + v.m[3][0];
    const float vy = c.x * v.m[0][1] + c.y * v.m[1][1] + c.z * v.m[2][1] + v.m[3][1];
    const float vz = c.x * v.m[0][2] + c.y * v.m[1][2] + c.z * v.m[2][2] + v.m[3][2];
    if (vz > 0.0f)
        return false;
    const zqMatrix& p = view.getProjectionD3D();
    float clip[4];
    for (int k = 0; k < 4; ++k)
        clip[k] = vx * p.m[0][k] + vy * p.m[1][k] + vz * p.m[2][k] + p.m[3][k];
    // The negated form also rejects a NaN, as well as the zero that would break the division
    // below.
    if (!(clip[3] > 0.0f))
        return false;
    // The first sprite after a draw or reset fixes the ratio for the whole batch; a window of
    // height 0 counts as square.
    if (vertices == 0 || aspect == 0.0f)
        aspect = view.windowHeight != 0.0f ? view.windowWidth / view.windowHeight : 1.0f;
    const float sx = clip[0] / clip[3], sy = clip[1] / clip[3], sz = clip[2] / clip[3];
    const float ca = std::cos(angle), sa = std::sin(angle);
    std::uint8_t corner[4][24];
    for (int i = 0; i < 4; ++i) {
        float ox = kCorners[i][0] * width, oy = kCorners[i][1] * height;
        if (rotate) {
            const float rx = ox * ca - oy * sa, ry = ox * sa + oy * ca;
            ox = rx;
            oy = ry;
        }
        // At 1280 by 720 a width of 0.2 becomes 0.1 / 1.778, about 0.056 to each side, or 36
        // pixels, the same as a height of 0.2 gives.
        const float pos[3] = {sx + ox / aspect, sy + oy, sz};
        // Position, colour and texture coordinates fill 12, 4 and 8 bytes; append copies stride
        // bytes, so this must match the layout of format 3.
        std::memcpy(corner[i], pos, 12);
        std::memcpy(corner[i] + 12, &argb, 4);
        std::memcpy(corner[i] + 16, uv[i], 8);
    }
    if (vertices + 6 > vertexCapacity)
        return false;
    for (int i : {0, 1, 2, 0, 2, 3})
        append(corner[i], 1);
    return true;
}

bool dsSpriteBatch::draw()
{
    if (vertices == 0)
        return false;
    // Already projected: identity view and projection for the draw.
    const zqMatrix view = zqGpuTransforms().view, projection = zqGpuTransforms().projection;
    zqGpuSetView(&kZqIdentity);
    zqGpuSetProjection(&kZqIdentity);
    const bool drew = dsPrimBatch::draw();
    zqGpuSetView(&view);
    zqGpuSetProjection(&projection);
    aspect = 0.0f;
    return drew;
}

// ---- rings -------------------------------------------------------------------------

namespace {
const float kSquare[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
const float kDiamond[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
}  // namespace

std::uint32_t dsRingBatch::cornerCount(std::uint32_t s) { return s <= 1 ? 4 : s == 2 ? 5 : s == 3 ? 9 : 0; }

// A fan lists one entry more than it has corners, as the first rim corner comes again to close it:
// shape 2 has a centre and 4 rim corners, and lists 6.
std::uint32_t dsRingBatch::listCount(std::uint32_t s) { return s <= 1 ? 4 : s == 2 ? 6 : s == 3 ? 10 : 0; }

// A list of k corners yields k - 2 triangles, so shape 3 takes 8 of them, or 24 vertices, per
// ring; the test keeps an unknown shape's 0 - 2 from wrapping.
dsRingBatch::dsRingBatch(std::uint32_t s, std::uint32_t cap, bool turn, std::uint32_t queryMode)
    : dsPrimBatch(3, kDsBatchTriangles, cap * (listCount(s) >= 2 ? listCount(s) - 2 : 0)), shape(s), rotate(turn)
{
    if (queryMode == 2)
        createQueries();
}

// Offsets are added to the centre's world x and y, so the ring lies in a plane of constant z and
// does not turn to the camera; v serves only to reject a centre behind it. When given, uv needs
// cornerCount entries.
bool dsRingBatch::write(const zqMatrix& v, const zqVec3& c, float sizeX, float sizeY, float angle, std::uint32_t argb,
                        const float (*uv)[2])
{
    const std::uint32_t corners = cornerCount(shape), k = listCount(shape);
    if (corners == 0)
        return false;
    const float vz = c.x * v.m[0][2] + c.y * v.m[1][2] + c.z * v.m[2][2] + v.m[3][2];
    if (vz > 0.0f)
        return false;
    if (vertices + 3 * (k - 2) > vertexCapacity)
        return false;
    // Corner offsets: the shape's table; the fans have the centre first.
    float off[9][2] = {};
    if (shape <= 1) {
        for (int i = 0; i < 4; ++i) {
            off[i][0] = (shape == 0 ? kSquare : kDiamond)[i][0];
            off[i][1] = (shape == 0 ? kSquare : kDiamond)[i][1];
        }
    } else {
        const std::uint32_t around = corners - 1;
        for (std::uint32_t i = 0; i < around; ++i) {
            const float a = 6.2831853f * float(i) / float(around);
            off[i + 1][0] = std::cos(a);
            off[i + 1][1] = std::sin(a);
        }
    }
    std::uint32_t list[10];
    // Shape 2 gives 0, 1, 2, 3, 4, 1: the modulo brings the last entry back to the first rim
    // corner.
    for (std::uint32_t i = 0; i < k; ++i)
        list[i] = shape <= 1 ? i : (i == 0 ? 0 : (i - 1) % (corners - 1) + 1);
    const float a = zqWrapAngle(angle);
    const float ca = std::cos(a), sa = std::sin(a);
    auto vertexOf = [&](std::uint32_t corner, std::uint8_t* out) {
        float ox = off[corner][0] * sizeX, oy = off[corner][1] * sizeY;
        if (rotate) {
            const float rx = ox * ca - oy * sa, ry = ox * sa + oy * ca;
            ox = rx;
            oy = ry;
        }
        const float pos[3] = {c.x + ox, c.y + oy, c.z};
        std::memcpy(out, pos, 12);
        std::memcpy(out + 12, &argb, 4);
        const float t[2] = {uv != nullptr ? uv[corner][0] : 0.0f, uv != nullptr ? uv[corner][1] : 0.0f};
        std::memcpy(out + 16, t, 8);
    };
    std::uint8_t tri[3][24];
    for (std::uint32_t i = 2; i < k; ++i) {
        vertexOf(list[0], tri[0]);
        vertexOf(list[i - 1], tri[1]);
        vertexOf(list[i], tri[2]);
        append(tri, 3);
    }
    return true;
}

// ---- utilities ---------------------------------------------------------------------

void dsColourModulate(std::uint8_t* texels, std::uint32_t count, std::uint32_t argb)
{
    if (texels == nullptr)
        return;
    // Channels are taken in memory order blue, green, red, alpha. A factor of 255 leaves a value
    // as it is, and 200 with 128 gives 25600 / 255 = 100.
    const std::uint32_t c[4] = {argb & 255u, (argb >> 8) & 255u, (argb >> 16) & 255u, argb >> 24};
    for (std::uint32_t i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            texels[4 * i + k] = std::uint8_t(std::uint32_t(texels[4 * i + k]) * c[k] / 255u);
}

// Expands 16-bit texels to four bytes each, so target needs 4 * count bytes; a 5-bit 16 becomes 16
// * 255 / 31 = 131. The tint is applied last and also scales alpha.
void dsConvert1555(const std::uint16_t* source, std::uint32_t count, std::uint8_t* target, std::uint32_t argb,
                   bool lifted)
{
    if (source == nullptr || target == nullptr)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t v = source[i];
        std::uint32_t b = (v & 31u) * 255u / 31u, g = ((v >> 5) & 31u) * 255u / 31u,
                      r = ((v >> 10) & 31u) * 255u / 31u;
        if (lifted) {
            // A fifth of the brightest channel's distance to 255 goes to all three, so none can
            // pass 255: a brightest value of 131 adds 24, and black becomes 51.
            const std::uint32_t lift = (255u - std::max({r, g, b})) / 5u;
            r += lift;
            g += lift;
            b += lift;
        }
        target[4 * i] = std::uint8_t(b);
        target[4 * i + 1] = std::uint8_t(g);
        target[4 * i + 2] = std::uint8_t(r);
        target[4 * i + 3] = (v & 0x8000u) != 0 ? 255 : 0;
    }
    dsColourModulate(target, count, argb);
}

void dsVisibilityRecord::take(cameraView& v)
{
    v.update();
    view = v.getView();
    planes[0] = v.plane(cameraView::kLeft);
    planes[1] = v.plane(cameraView::kRight);
    planes[2] = v.plane(cameraView::kBottom);
    planes[3] = v.plane(cameraView::kTop);
}

// Says false only when all eight corners lie outside one and the same plane. A box past a corner
// of the view can thus still count as visible, and near and far are not tested.
bool dsVisibilityRecord::boxVisible(const zqVec3& low, const zqVec3& high, const zqMatrix& m) const
{
    zqMatrix mv;
    zqMatrixMultiply(&mv, &m, &view);
    zqVec3 pts[8];
    for (int i = 0; i < 8; ++i) {
        const zqVec3 p{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
        pts[i] = {p.x * mv.m[0][0] + p.y * mv.m[1][0] + p.z * mv.m[2][0] + mv.m[3][0],
                  p.x * mv.m[0][1] + p.y * mv.m[1][1] + p.z * mv.m[2][1] + mv.m[3][1],
                  p.x * mv.m[0][2] + p.y * mv.m[1][2] + p.z * mv.m[2][2] + mv.m[3][2]};
    }
    for (const zqVec4& pl : planes) {
        bool allOut = true;
        for (const zqVec3& p : pts)
            if (pl.x * p.x + pl.y * p.y + pl.z * p.z + pl.w >= 0.0f) {
                allOut = false;
                break;
            }
        if (allOut)
            return false;
    }
    return true;
}

// ---- item, vertex and mesh batches -------------------------------------------------

std::uint32_t dsItemBatch::verticesPerItem(std::uint32_t k) { return k == 0 ? 2 : k == 1 ? 3 : k == 2 ? 6 : 0; }

dsItemBatch::dsItemBatch(std::uint32_t format, std::uint32_t itemKind, std::uint32_t cap)
    : dsPrimBatch(format, itemKind == 0 ? kDsBatchLines : itemKind == 1 ? kDsBatchTriangles : kDsBatchQuads,
                  verticesPerItem(itemKind) != 0 ? cap : 0),
      perItem(verticesPerItem(itemKind))
{
}

namespace {
// Primitives of a kind that hold at least n vertices.
std::uint32_t primitivesFor(std::uint32_t kind, std::uint32_t n)
{
    // Rounds up, so the batch may hold more than asked: 10 vertices make 5 lines, 4 triangles or 2
    // quads, the last two with room for 12.
    switch (kind) {
    case kDsBatchLines: return (n + 1) / 2;
    case kDsBatchLineStrip: return n > 0 ? n - 1 : 0;
    case kDsBatchTriangles: return (n + 2) / 3;
    case kDsBatchQuads: return (n + 5) / 6;
    default: return n > 2 ? n - 2 : 0;
    }
}
}  // namespace

dsVertexBatch::dsVertexBatch(std::uint32_t format, std::uint32_t k, std::uint32_t vertexCap)
    : dsPrimBatch(format, k, primitivesFor(k, vertexCap))
{
    clearAfterDraw = true;
}

// The base turns indices on for the quad kind alone, hence that kind here; the indices themselves
// may describe any triangles. A vertexCap of 10 rounds up to 3 quads, or 12 vertices.
dsMeshBatch::dsMeshBatch(std::uint32_t format, std::uint32_t vertexCap, std::uint32_t indexCap)
    : dsPrimBatch(format, kDsBatchQuads, (vertexCap + 3) / 4, true), indexCapacity(indexCap)
{
}

// Vertices must be appended before the indices that name them, counted from the start of the
// batch. One index out of range refuses the whole list.
bool dsMeshBatch::appendIndices(const std::uint32_t* list, std::uint32_t count)
{
    // The minimum makes the room 0 when quads have already taken the list past indexCapacity,
    // where a plain subtraction would wrap.
    if (list == nullptr || count > indexCapacity - std::min<std::uint32_t>(indexCapacity, std::uint32_t(indices.size())))
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (list[i] >= vertices)
            return false;
    indices.insert(indices.end(), list, list + count);
    return true;
}

// ---- animation holder ----------------------------------------------------------------

dsAnimHolder::dsAnimHolder(anmModel* m) : model(m), player(new anmPlayer())
{
    if (model != nullptr)
        player->attach(model);
}

dsAnimHolder::~dsAnimHolder() { delete player; }

void dsAnimHolder::play(const anmMotion* motion, float s)
{
    // Stored before the null test, so a call without a motion changes only the speed.
    speed = s;
    if (motion != nullptr)
        player->play(motion, 0.0f, false, 0.0f, 0, 0.0f);
}

void dsAnimHolder::setTime(float t) { player->setClock(t); }

bool dsAnimHolder::finished() const { return player->isFinished(); }

// One call advances by a sixtieth of speed: 1.5 gives 0.025.
void dsAnimHolder::step() { player->advance(speed / 60.0f, 0); }
