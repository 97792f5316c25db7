/*
 * Turns menu rectangles into vertex buffers and draws them. A primitive owns units, each a quad of
 * four corners, whose setters store values and mark dirty bits: 1 for position, 2 for colour, 4
 * for texture coordinates. Adding or removing a unit marks 0x10 on the primitive, and refresh must
 * then rebuild the buffer before update will work on it. Update combines parent, placement and own
 * values, refills the buffer if a unit changed and queues the primitive, and draw issues one strip
 * per visible unit. Emblems and advertisements add their pictures on top of this.
 */
#include "prg/mn/mnPrim.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnUnbuilt.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuVertex.h"

namespace {

constexpr float kEpsilon = 1.1920929e-07f;  // 2^-23
constexpr std::uint32_t kPlainFormat = 10;     // pre-transformed, colour
constexpr std::uint32_t kTexturedFormat = 12;  // pre-transformed, colour, one texture
// Update copies only this many leading bytes of each mnVertex for an untextured primitive, so
// position and colour must stay at the front of that struct.
constexpr std::size_t kPlainStride = 20;

const mnScreen& currentScreen()
{
    static const mnScreen kNone;
    const mnEnv* e = mnEnvPeek();
    return e != nullptr ? e->current() : kNone;
}

// Colour {255, 128, 0} with alpha 64 packs to 0x40FF8000. The fourth byte of c is ignored in
// favour of a.
std::uint32_t argb(const std::uint8_t c[4], std::uint8_t a)
{
    return (std::uint32_t(a) << 24) | (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
}

// Answers whether anything changed. The setters mark a unit dirty only then, so setting the same
// value every frame does not cause a buffer refill.
template <class T, std::size_t N>
bool assign(T (&dst)[N], const T* src)
{
    if (std::equal(dst, dst + N, src))
        return false;
    std::copy(src, src + N, dst);
    return true;
}

}  // namespace

// ---- units ------------------------------------------------------------------------------------

mnPrimUnit::mnPrimUnit(mnPrim* owner) : prim(owner) {}

mnPrimUnit::~mnPrimUnit()
{
    // The unit takes itself out of its primitive's list, and the 0x10 mark has the buffer rebuilt
    // for the smaller count. Only the texture object is released; a plain texture handle is not
    // owned.
    if (prim != nullptr) {
        auto& u = prim->units;
        u.erase(std::remove(u.begin(), u.end(), this), u.end());
        prim->dirty |= 0x10;
    }
    if (textureObject != nullptr)
        mnTexRelease(textureObject);
}

void mnPrimUnit::setColor(const std::uint8_t rgba[4])
{
    for (auto& c : cornerColours)
        if (assign(c, rgba))
            dirty |= 2;
}

void mnPrimUnit::setAlpha(std::uint8_t a)
{
    for (auto& c : cornerColours)
        if (c[3] != a) {
            c[3] = a;
            dirty |= 2;
        }
}

void mnPrimUnit::setRect(const mnRectF& r)
{
    // Corner order is the strip order draw relies on: left and right at y, then left and right at
    // y + h. A rectangle at (10, 20) of 100 by 50 gives (10, 20), (110, 20), (10, 70), (110, 70).
    const float p[4][4] = {
        {r.x, r.y, 0.0f, 0.0f}, {r.x + r.w, r.y, 0.0f, 0.0f}, {r.x, r.y + r.h, 0.0f, 0.0f}, {r.x + r.w, r.y + r.h, 0.0f, 0.0f}};
    setCornerPositions(p);
}

void mnPrimUnit::setCornerPosition(std::uint32_t i, const float p[4])
{
    if (i < 4 && assign(corners[i], p))
        dirty |= 1;
}

void mnPrimUnit::setCornerPositions(const float (&p)[4][4])
{
    for (std::uint32_t i = 0; i < 4; ++i)
        setCornerPosition(i, p[i]);
}

// Corners 1 and 3 are placed from corners 0 and 2, so the left edge stays where it is. With corner
// 0 at x 10, a width of 100 puts corner 1 at 110.
void mnPrimUnit::setWidth(float w)
{
    const float c1[4] = {corners[0][0] + w, corners[0][1], corners[0][2], corners[0][3]};
    const float c3[4] = {corners[2][0] + w, corners[2][1], corners[2][2], corners[2][3]};
    setCornerPosition(1, c1);
    setCornerPosition(3, c3);
}

// Corners 2 and 3 are placed from corners 0 and 1, so the edge through those two stays. Corner 3
// takes its x from corner 1, and therefore keeps a width set just before.
void mnPrimUnit::setHeight(float h)
{
    const float c2[4] = {corners[0][0], corners[0][1] + h, corners[0][2], corners[0][3]};
    const float c3[4] = {corners[1][0], corners[1][1] + h, corners[1][2], corners[1][3]};
    setCornerPosition(2, c2);
    setCornerPosition(3, c3);
}

void mnPrimUnit::setScale(float x, float y)
{
    const float s[3] = {x, y, 1.0f};
    if (assign(scale, s))
        dirty |= 1;
}

void mnPrimUnit::setRotation(const float r[3])
{
    if (assign(rotation, r))
        dirty |= 1;
}

void mnPrimUnit::setPivotCentre()
{
    if (pivot != 1) {
        pivot = 1;
        dirty |= 1;
    }
}

void mnPrimUnit::setCornerColor(std::uint32_t i, const std::uint8_t rgba[4])
{
    if (i < 4 && assign(cornerColours[i], rgba))
        dirty |= 2;
}

void mnPrimUnit::setCornerRgb(std::uint32_t i, const std::uint8_t rgb[3])
{
    if (i >= 4)
        return;
    const std::uint8_t c[4] = {rgb[0], rgb[1], rgb[2], cornerColours[i][3]};
    setCornerColor(i, c);
}

void mnPrimUnit::setCornerAlpha(std::uint32_t i, std::uint8_t a)
{
    if (i < 4 && cornerColours[i][3] != a) {
        cornerColours[i][3] = a;
        dirty |= 2;
    }
}

void mnPrimUnit::setRgb(const std::uint8_t rgb[3])
{
    for (std::uint32_t i = 0; i < 4; ++i)
        setCornerRgb(i, rgb);
}

void mnPrimUnit::setColorIndex(std::uint32_t n)
{
    // A number without a table entry leaves the colours as they are.
    if (const std::uint8_t* c = mnColourTableEntry(n))
        for (std::uint32_t i = 0; i < 4; ++i)
            setCornerColor(i, c);
}

void mnPrimUnit::setCornerUv(std::uint32_t i, float u, float v)
{
    if (i < 4 && (uvs[i][0] != u || uvs[i][1] != v)) {
        uvs[i][0] = u;
        uvs[i][1] = v;
        dirty |= 4;
    }
}

void mnPrimUnit::setUvs(const float uv[8])
{
    for (std::uint32_t i = 0; i < 4; ++i)
        setCornerUv(i, uv[2 * i], uv[2 * i + 1]);
}

void mnPrimUnit::resetUv()
{
    static const float kUnit[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    setUvs(kUnit);
}

// Converts a rectangle in texture pixels to 0..1 coordinates. On a 256 by 128 texture, x 64, y 32,
// 128 by 64 gives 0.25 to 0.75 both ways. Call it after setting the texture: it needs the
// texture's size, and both texture setters reset the coordinates to the whole picture.
void mnPrimUnit::setUvRect(const mnRectS& r)
{
    const gpuTex* t = textureHandle != nullptr ? textureHandle
                                               : (textureObject != nullptr ? textureObject->texture : nullptr);
    if (t == nullptr || t->width == 0 || t->height == 0)
        return;
    const float W = float(t->width), H = float(t->height);
    const float x0 = float(r.x) / W, y0 = float(r.y) / H;
    const float x1 = float(r.x + r.w) / W, y1 = float(r.y + r.h) / H;
    const float uv[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    setUvs(uv);
}

void mnPrimUnit::setTextureHandle(gpuTex* t)
{
    // Null is ignored, so this cannot be used to remove a picture. The pointer is borrowed and
    // must outlive its use here.
    if (t == nullptr)
        return;
    textureHandle = t;
    if (textureObject != nullptr)
        mnTexRelease(textureObject);
    textureObject = nullptr;
    resetUv();
}

void mnPrimUnit::setTextureObject(mnTexHandle* t)
{
    if (t == nullptr)
        return;
    // The unit holds its own reference.
    t->refCount.fetch_add(1);
    // The old reference is dropped only after the new one is taken, so setting the object the unit
    // already holds cannot free it in between.
    if (textureObject != nullptr)
        mnTexRelease(textureObject);
    textureObject = t;
    textureHandle = nullptr;
    resetUv();
}

gpuTex* mnPrimUnit::texture() const
{
    if (textureHandle != nullptr)
        return textureHandle;
    return textureObject != nullptr ? textureObject->texture : nullptr;
}

void mnPrimUnit::update()
{
    // Returning here keeps the dirty bits, so changes made to a hidden unit are applied when it is
    // next shown.
    if (!visible || prim == nullptr)
        return;
    if (dirty & 1) {
        float px = 0.0f, py = 0.0f;
        // Pivot 1 makes the mean of the corners the origin for scale and rotation. With corners at
        // x 10 and 110, px is 60: the points become -50 and 50, and the 60 goes back in through
        // the translation below. Otherwise the unit's own origin serves.
        if (pivot == 1) {
            px = (corners[0][0] + corners[1][0] + corners[2][0] + corners[3][0]) * 0.25f;
            py = (corners[0][1] + corners[1][1] + corners[2][1] + corners[3][1]) * 0.25f;
        }
        float pts[4][4];
        for (int i = 0; i < 4; ++i) {
            pts[i][0] = corners[i][0] - px;
            pts[i][1] = corners[i][1] - py;
            pts[i][2] = corners[i][2];
            pts[i][3] = 0.0f;
        }
        mnXform xf;
        for (int c = 0; c < 3; ++c) {
            position[c] = offset[c] + prim->position[c];
            xf.translate[c] = position[c];
            xf.scale[c] = scale[c];
            xf.rotate[c] = rotation[c];
        }
        xf.translate[0] += px;
        xf.translate[1] += py;
        mnBuildQuad(pts, xf, currentScreen(), vertices, sizeof(mnVertex));
    }
    if (dirty & 2)
        for (int i = 0; i < 4; ++i) {
            float a = float(cornerColours[i][3]) * prim->effectiveAlpha;
            // The clamp comes before the cast because a float outside the byte's range has no
            // defined conversion. Alpha 200 at an effective alpha of 0.5 becomes 100.
            a = a > 255.0f ? 255.0f : (a > 0.0f ? a : 0.0f);
            vertices[i].colour = argb(cornerColours[i], std::uint8_t(a));
        }
    if ((dirty & 4) && prim->textured())
        for (int i = 0; i < 4; ++i) {
            vertices[i].u = uvs[i][0];
            vertices[i].v = uvs[i][1];
        }
    dirty = 0;
}

// ---- primitives -------------------------------------------------------------------------------

mnPrim::mnPrim(mnObject* parent, std::int32_t kind, std::uint16_t objectId)
    : mnLayoutItem(parent, objectId), vertexKind(kind)
{
}

mnPrim::~mnPrim()
{
    // Units go while the primitive's list still exists, since each unit's destructor edits it.
    destroyUnits();
    if (vertexBuffer != nullptr)
        vertexBuffer->release();
    vertexBuffer = nullptr;
}

void mnPrim::destroyUnits()
{
    // Each delete removes the unit from the list through its destructor, which is what ends this
    // loop.
    while (!units.empty())
        delete units.back();
}

void mnPrim::setColor(const std::uint8_t rgba[4])
{
    for (mnPrimUnit* u : units)
        u->setColor(rgba);
}

void mnPrim::setAlpha(std::uint8_t a)
{
    for (mnPrimUnit* u : units)
        u->setAlpha(a);
}

void mnPrim::refresh()
{
    if (!(dirty & 0x10))
        return;
    if (vertexBuffer != nullptr)
        vertexBuffer->release();
    vertexBuffer = nullptr;
    // Sized for all units, hidden ones included: three untextured units need 3 * 4 * 20 = 240
    // bytes. Without units there is no buffer, and update takes that as nothing to draw.
    const std::size_t stride = textured() ? sizeof(mnVertex) : kPlainStride;
    if (!units.empty())
        vertexBuffer = zqGpuCreateVertexBuffer(1, std::uint32_t(units.size() * 4 * stride));
    // Every unit writes its vertices into the new buffer.
    for (mnPrimUnit* u : units)
        u->dirty = 0xFF;
    dirty = std::uint8_t(dirty & ~0x10);
}

void mnPrim::init()
{
    if (parent == nullptr || id == 0xFFFF)
        return;
    parent->lerpKey(id, &placement);
    const std::uint32_t k = placement.kind;
    // Only placements of these kinds get units here.
    if (k != 7 && k != 9 && k != 11 && k != 13 && k != 14)
        return;
    std::uint32_t count = 1;
    // A placement may refer to a second one that describes a grid, with one unit per cell: 4
    // columns and 3 rows give 12 units. If that second placement cannot be read, no units are
    // made.
    if (placement.copied != 0xFFFF) {
        mnPlacement grid;
        count = parent->lerpKey(placement.copied, &grid) ? std::uint32_t(grid.columns) * grid.rows : 0;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        mnPrimUnitCreate(this);
}

void mnPrim::layoutUnitGrid(const mnPlacement& grid)
{
    std::size_t n = 0;
    // Cells are filled row by row until the units run out. In a grid of 4 columns with cells of 32
    // by 16, unit 5 is column 1 of row 1 and gets offset (32, 16).
    for (std::uint32_t r = 0; r < grid.rows; ++r)
        for (std::uint32_t c = 0; c < grid.columns && n < units.size(); ++c, ++n) {
            mnPrimUnit* u = units[n];
            const float x = float(c) * grid.width, y = float(r) * grid.height;
            if (u->offset[0] != x || u->offset[1] != y) {
                u->offset[0] = x;
                u->offset[1] = y;
                u->dirty |= 1;
            }
        }
}

void mnPrim::refreshPlacement()
{
    // This method only ever clears drawn. Update sets it afresh each time, so the tests here and
    // at the end must run even when the placement is not read again.
    if (parent != nullptr && !parent->drawn)
        drawn = 0;
    if (id == 0xFFFF)
        return;
    if ((dirty & 8) && parent != nullptr && parent->lerpKey(id, &placement)) {
        for (mnPrimUnit* u : units) {
            if (sizeFlags & 1)
                u->setWidth(placement.width);
            if (sizeFlags & 2)
                u->setHeight(placement.height);
        }
        mnPlacement grid;
        if (placement.copied != 0xFFFF && parent->lerpKey(placement.copied, &grid))
            layoutUnitGrid(grid);
    }
    if (placement.visible == 0)
        drawn = 0;
}

void mnPrim::update()
{
    drawn = visible;
    // Leaves the dirty bits alone, so nothing is lost while the primitive is hidden or waits for
    // refresh.
    if ((dirty & 0x10) || !visible || vertexBuffer == nullptr) {
        drawn = 0;
        return;
    }
    // currentScreen reads this, so it must be set before the positions and the units' quads are
    // worked out.
    if (mnEnv* e = mnEnvPeek())
        e->currentScreen = screenIndex;
    // Must come before the position and alpha steps, which use the placement it reads. The
    // parent's position, alpha and drawn flag are used as they stand, so the parent has to be
    // updated first.
    refreshPlacement();
    if (dirty & 1) {
        for (int c = 0; c < 4; ++c)
            position[c] = offset[c];
        // Inherit bit 1 adds the parent's x and y, bit 2 its depth and bit 4 multiplies by its
        // alpha. Without bit 1 or a parent, x alone is scaled by the screen's hs.
        if (parent != nullptr && (inherit & 1)) {
            position[0] += parent->position[0];
            position[1] += parent->position[1];
            if (id != 0xFFFF) {
                position[0] += placement.x;
                position[1] += placement.y;
            }
        } else {
            position[0] *= currentScreen().hs;
        }
        if (parent != nullptr && (inherit & 2)) {
            position[2] += parent->position[2];
            if (id != 0xFFFF)
                position[2] += placement.depth;
        }
    }
    if (dirty & 2) {
        effectiveAlpha = ownAlpha;
        if (parent != nullptr && (inherit & 4)) {
            effectiveAlpha *= parent->effectiveAlpha;
            // Placement alpha runs from 0 to 255: own alpha 1, parent 0.5 and placement 128 give
            // about 0.25.
            if (id != 0xFFFF)
                effectiveAlpha *= float(placement.alpha) / 255.0f;
        }
    }
    if (effectiveAlpha <= kEpsilon)
        drawn = 0;
    if (drawn) {
        bool any = false;
        for (mnPrimUnit* u : units) {
            // A move or fade of the primitive changes the vertices of every unit, so its bits 1
            // and 2 are passed down. The test for changes has to precede the unit's update, which
            // clears the bits.
            u->dirty |= dirty & 3;
            any = any || u->dirty != 0;
            u->update();
        }
        if (any) {
            const std::size_t stride = textured() ? sizeof(mnVertex) : kPlainStride;
            std::vector<std::uint8_t> bytes;
            bytes.reserve(units.size() * 4 * stride);
            // Visible units are packed without gaps, in the order draw counts them. Changing a
            // unit's visible flag therefore needs a dirty bit as well, or the buffer keeps the
            // former packing.
            for (const mnPrimUnit* u : units) {
                if (!u->visible)
                    continue;
                for (const mnVertex& v : u->vertices) {
                    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
                    bytes.insert(bytes.end(), p, p + stride);
                }
            }
            if (!bytes.empty())
                vertexBuffer->fill(bytes.data(), std::uint32_t(bytes.size()));
        }
        mnRenderListAdd(this);
    }
    dirty = 0;
}

void mnPrim::draw()
{
    if (vertexBuffer == nullptr)
        return;
    const bool tex = textured();
    const zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(tex ? kTexturedFormat : kPlainFormat);
    zqGpu::setStreamSource(0, vertexBuffer->handle(), 0, std::uint32_t(tex ? sizeof(mnVertex) : kPlainStride));
    // Unbinds the texture a previous draw may have left on the stage.
    if (!tex)
        zqGpu::setTexture(0, nullptr);
    std::uint32_t drawnUnits = 0;
    for (const mnPrimUnit* u : units) {
        if (!u->visible)
            continue;
        if (tex) {
            const gpuTex* t = u->texture();
            zqGpu::setTexture(0, t != nullptr ? t->deviceTexture : nullptr);
        }
        // The start vertex counts visible units only: with the second of three units hidden, the
        // third starts at vertex 4.
        zqGpu::drawPrimitive(format, zqGpuTriangleStrip, 4, 4 * drawnUnits);
        ++drawnUnits;
    }
}

mnPrim* mnPrimCreate(mnObject* parent, std::int32_t vertexKind, std::uint16_t id)
{
    auto* p = new (std::nothrow) mnPrim(parent, vertexKind, id);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parent);
    p->init();
    return p;
}

mnPrimUnit* mnPrimUnitCreate(mnPrim* prim)
{
    if (prim == nullptr)
        return nullptr;
    auto* u = new (std::nothrow) mnPrimUnit(prim);
    if (u == nullptr)
        return nullptr;
    prim->units.push_back(u);
    // The primitive is not drawn again until refresh has made a buffer that includes the new unit.
    prim->dirty |= 0x10;
    return u;
}

// ---- emblem pictures --------------------------------------------------------------------------

const std::uint32_t mnFlag::kSizes[4] = {128, 128, 64, 64};
const std::uint32_t mnLogo::kSizes[4] = {256, 256, 128, 128};

mnEmblemPrim::mnEmblemPrim(mnObject* parent, std::uint16_t id, const std::uint32_t (&s)[4])
    : mnPrim(parent, 1, id), sizes(s)
{
}

namespace {

// The shadow lives in the parent's children like its emblem: whichever goes
// first, the emblem never keeps a pointer to a deleted shadow.
class mnEmblemShadow : public mnPrim {
public:
    mnEmblemShadow(mnObject* parent, std::uint16_t id, mnEmblemPrim* o) : mnPrim(parent, 1, id), owner(o) {}
    ~mnEmblemShadow() override
    {
        // Runs when the shadow is deleted first, for instance along with the parent's children.
        if (owner != nullptr)
            owner->shadow = nullptr;
    }
    mnEmblemPrim* owner;
};

}  // namespace

mnEmblemPrim::~mnEmblemPrim()
{
    if (shadow != nullptr) {
        // Cutting the link first keeps the shadow's destructor from writing back into the emblem
        // being destroyed. The cast holds because init stores no other type here.
        static_cast<mnEmblemShadow*>(shadow)->owner = nullptr;
        delete shadow;
    }
    shadow = nullptr;
}

void mnEmblemPrim::init()
{
    mnPrim::init();
    // Needs the placement read by the base init. A flag 64 wide or less, or a logo 128 wide or
    // less, takes its pictures from the small set.
    small = placement.width <= float(sizes[2]) ? 1 : 0;
    if (placement.param != 1 || shadow != nullptr || parent == nullptr)
        return;
    // Sharing the emblem's id makes the shadow follow the same placement. Its offset grows with
    // the size: 5 units at a width of 128, 2.5 at 64.
    shadow = new (std::nothrow) mnEmblemShadow(parent, id, this);
    if (shadow == nullptr)
        return;
    mnObjectAttach(shadow, parent);
    shadow->init();
    shadow->offset[0] = placement.width * 5.0f / 128.0f;
    shadow->offset[1] = placement.height * 5.0f / 128.0f;
    shadow->offset[2] = 1.0f;
    static const std::uint8_t kShade[4] = {0, 0, 0, 128};
    for (std::size_t i = 0; i < shadow->units.size(); ++i) {
        shadow->units[i]->setColor(kShade);
        if (i < units.size() && units[i]->textureObject != nullptr)
            shadow->units[i]->setTextureObject(units[i]->textureObject);
    }
}

void mnEmblemPrim::setEmblem(std::uint32_t unit, std::uint32_t symbol)
{
    if (unit >= units.size())
        return;
    mnPrimUnit* u = units[unit];
    // The former picture goes before the lookup, so a symbol without a picture leaves this unit
    // with no texture object.
    if (u->textureObject != nullptr)
        mnTexRelease(u->textureObject);
    u->textureObject = nullptr;
    gpuTex* image = mnSymbolFind(small, 6, symbol);
    if (image == nullptr)
        return;
    mnTexHandle* h = mnTexAcquireObject(image);
    if (h == nullptr)
        return;
    mnTexUpload(h);
    u->setTextureObject(h);
    if (shadow != nullptr && unit < shadow->units.size())
        shadow->units[unit]->setTextureObject(h);
    mnTexRelease(h);  // the units hold it
}

void mnEmblemPrim::setEmblems(std::uint32_t first)
{
    for (std::uint32_t i = 0; i < units.size(); ++i) {
        const std::uint32_t n = first + i;
        // Numbers from 57 on restart at 0 with 0x1000 set: starting at 55, four units get 55, 56,
        // 0x1000 and 0x1001.
        setEmblem(i, n < 57 ? n : ((n - 57) | 0x1000));
    }
}

void mnEmblemPrim::setTeamEmblem(std::uint32_t unit, std::uint16_t team)
{
    setEmblem(unit, mnTeamEmblemNumber(team));
}

void mnEmblemPrim::setTeamEmblems(std::uint16_t firstTeam)
{
    for (std::uint32_t i = 0; i < units.size(); ++i)
        setTeamEmblem(i, std::uint16_t(firstTeam + i));
}

void mnEmblemPrim::setVisible(std::uint8_t v)
{
    visible = v;
    // The shadow is a separate child of the parent, so hiding the emblem alone would leave it on
    // screen.
    if (shadow != nullptr)
        shadow->visible = v;
}

mnFlag* mnFlagCreate(mnObject* parent, std::uint16_t id)
{
    // Stricter than mnPrimCreate, since picture size and shadow are both decided from a placement.
    if (parent == nullptr || id == 0xFFFF)
        return nullptr;
    auto* p = new (std::nothrow) mnFlag(parent, id);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parent);
    p->init();
    return p;
}

mnLogo* mnLogoCreate(mnObject* parent, std::uint16_t id)
{
    if (parent == nullptr || id == 0xFFFF)
        return nullptr;
    auto* p = new (std::nothrow) mnLogo(parent, id);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parent);
    p->init();
    return p;
}

// ---- advertisement pictures -------------------------------------------------------------------

mnAdvertise::~mnAdvertise()
{
    // This reference is separate from the one the unit holds, which the unit's own destructor
    // releases.
    if (textureObject != nullptr)
        mnTexRelease(textureObject);
    textureObject = nullptr;
}

void mnAdvertise::init()
{
    if (parent == nullptr || id == 0xFFFF)
        return;
    parent->lerpKey(id, &placement);
    mnPrimUnit* u = mnPrimUnitCreate(this);
    state &= std::uint8_t(~1u);
    const auto* a = dynamic_cast<const mnAnime*>(parent);
    const mnOpd* layout = a != nullptr ? a->layout : nullptr;
    // The placement's columns field serves here as the index into the layout's textures, not as a
    // grid size. An index past the end, an empty entry or a parent that is not an mnAnime leaves
    // the unit without a picture.
    const std::uint32_t n = placement.columns;
    if (u == nullptr || layout == nullptr || n >= layout->textures.size() || layout->textures[n] == nullptr)
        return;
    u->setTextureObject(layout->textures[n]);
}

mnAdvertise* mnAdvertiseCreate(mnObject* parent, std::uint16_t id)
{
    auto* p = new (std::nothrow) mnAdvertise(parent, id);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parent);
    p->init();
    return p;
}
