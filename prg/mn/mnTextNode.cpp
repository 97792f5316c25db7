/*
 * Turns a string into textured glyph quads in a vertex buffer and draws them within the menu's
 * object tree. Setters only mark dirty bits; refresh rebuilds the glyphs and the buffer, and
 * update does the layout, writes the vertices and queues the node for drawing. refresh has to run
 * before update, which hides the node and returns while glyphs are outstanding. A node with an id
 * takes its placement from the matching text record of the parent's current animation key, blended
 * toward the next key, while id 0xFFFF means no record.
 */
#include "prg/mn/mnTextNode.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnStr.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuVertex.h"

namespace {

constexpr float kEpsilon = 1.1920929e-07f;  // 2^-23
constexpr std::uint32_t kMenuVertexFormat = 12;  // pre-transformed, colour, one texture
constexpr std::uint8_t kPositions = 0x01, kColours = 0x02, kUvs = 0x04, kRecord = 0x08, kGlyphs = 0x10,
                       kLayout = 0x40;

std::uint8_t toByte(float v)
{
    // The negated test also sends NaN to 0. Both limits come before the cast because converting a
    // float outside the byte's range is undefined.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return std::uint8_t(v);
}

std::uint32_t argb(const std::uint8_t c[4], std::uint8_t a)
{
    // Colours are stored red, green, blue, alpha and packed with alpha on top: {255, 128, 0} with
    // alpha 255 becomes 0xFFFF8000.
    return (std::uint32_t(a) << 24) | (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
}

const mnScreen& screenOf(std::int32_t index)
{
    // A default screen stands in when there is no environment or the index is outside 0 to 7, so
    // callers always get a valid reference.
    static const mnScreen kNone;
    const mnEnv* e = mnEnvPeek();
    return e != nullptr && index >= 0 && index < 8 ? e->screens[index] : kNone;
}

}  // namespace

// ---- glyph quads ------------------------------------------------------------------------------

mnFontCharQuad::~mnFontCharQuad() { mnFontCharTexRelease(texture); }

bool mnFontCharQuad::init(std::uint32_t c, std::int32_t fontId)
{
    const bool found = mnFontResolve(c, fontId, this, nullptr) != nullptr;
    // The old texture is given back before another is fetched, so repeated calls leave one
    // reference held. After a failed lookup texture is null, which place and draw both accept.
    mnFontCharTexRelease(texture);
    texture = found ? mnFontCharTexGet(font, style, code, textColour, edgeColour) : nullptr;
    return found;
}

// Corners run low x, high x at the low y, then the same at the high y; the triangle strip, the
// texture coordinates and the visibility test rely on this order. With pen (10, 20), offsets 1 and
// 2, scale 2 and a 16 by 16 texture, they span (12, 24) to (44, 56). Without a texture the quad
// has no area.
void mnFontCharQuad::place(float penX, float penY, float scale)
{
    const gpuTex* t = texture != nullptr ? texture->texture : nullptr;
    const float w = t != nullptr ? float(t->width) : 0.0f, h = t != nullptr ? float(t->height) : 0.0f;
    corners[0][0] = penX + xOffset * scale;
    corners[0][1] = penY + yOffset * scale;
    corners[1][0] = corners[0][0] + w * scale;
    corners[1][1] = corners[0][1];
    corners[2][0] = corners[0][0];
    corners[2][1] = corners[0][1] + h * scale;
    corners[3][0] = corners[1][0];
    corners[3][1] = corners[2][1];
}

void mnFontCharQuad::shiftX(float dx)
{
    for (auto& c : corners)
        c[0] += dx;
}

void mnFontCharQuad::shiftY(float dy)
{
    for (auto& c : corners)
        c[1] += dy;
}

// Scales about x = 0, so position and width shrink together: at ratio 0.5 a quad from 40 to 60
// ends up from 20 to 30.
void mnFontCharQuad::squeeze(float ratio)
{
    corners[0][0] *= ratio;
    corners[1][0] *= ratio;
    corners[2][0] = corners[0][0];
    corners[3][0] = corners[1][0];
}

// ---- the node's font string -------------------------------------------------------------------

mnFontChar* mnTextFontStr::glyph(std::uint32_t i) { return i < owner->glyphs.size() ? &owner->glyphs[i] : nullptr; }

std::uint32_t mnTextFontStr::glyphCount() const { return std::uint32_t(owner->glyphs.size()); }

// The bits are raised only on a real change, so applyRecord can pass the same values again without
// causing a new layout. integerPitch also asks for new glyphs, because makeGlyphs takes the edge
// style from it.
#define MN_TEXT_SETTER(name, type, field, bits)  \
    void mnTextFontStr::name(type v)             \
    {                                            \
        if (field != v) {                        \
            field = v;                           \
            owner->dirty |= (bits);              \
        }                                        \
    }
MN_TEXT_SETTER(setScale, float, scale, kPositions | kLayout)
MN_TEXT_SETTER(setBoxWidth, float, boxWidth, kPositions | kLayout)
MN_TEXT_SETTER(setBoxHeight, float, boxHeight, kPositions | kLayout)
MN_TEXT_SETTER(setExtraPitch, float, extraPitch, kPositions | kLayout)
MN_TEXT_SETTER(setLineGap, float, lineGap, kPositions | kLayout)
MN_TEXT_SETTER(setMode, std::int32_t, mode, kPositions | kLayout)
MN_TEXT_SETTER(setAlign, std::uint8_t, align, kPositions | kLayout)
MN_TEXT_SETTER(setVAlign, std::uint8_t, verticalAlign, kPositions | kLayout)
MN_TEXT_SETTER(setIntegerPitch, std::int32_t, integerPitch, kPositions | kColours | kUvs | kGlyphs | kLayout)
#undef MN_TEXT_SETTER

void mnTextFontStr::setString(const char* t)
{
    // A null text leaves the present one in place.
    if (t == nullptr)
        return;
    mnFontStr::setString(t);
    owner->dirty |= kPositions | kColours | kUvs | kGlyphs | kLayout;
}

void mnTextFontStr::freeGlyphs() { owner->glyphs.clear(); }

void mnTextFontStr::makeGlyphs()
{
    // Glyphs in text order; a colour escape colours the glyphs after it
    // (which then keep their colour), icons keep fixed white.
    std::vector<mnFontCharQuad>& out = owner->glyphs;
    // Counting first lets the vector be sized once and its quads be filled in place; the count
    // also bounds the loop below.
    std::uint32_t count = 0;
    for (std::uint32_t c : glyphCodes()) {
        (void)c;
        ++count;
    }
    out = std::vector<mnFontCharQuad>(count);
    // An integerPitch that is no valid edge style falls back to style 0.
    const std::int32_t style = integerPitch >= 0 && integerPitch < kMnEdgeStyles ? integerPitch : 0;
    std::uint8_t current[4];
    std::memcpy(current, owner->textColour, 4);
    bool coloured = false;
    std::uint32_t i = 0;
    mnTextElement e;
    for (const char* p = text.c_str(); i < count;) {
        mnFontScan(p, &e, false);
        // With a red escape between "a" and "b", "a" gets the node's colour and ownColour 0, while
        // "b" gets red and ownColour 1.
        if (e.kind == mnTextElement::kColour) {
            std::memcpy(current, e.colour, 4);
            coloured = true;
        } else if (e.isGlyph && e.code != 0x20) {
            // Spaces get no quad, so i counts drawn glyphs and not characters.
            mnFontCharQuad& g = out[i++];
            g.style = style;
            if (mnFontIsIconCode(e.code)) {
                static const std::uint8_t kWhite[4] = {255, 255, 255, 255}, kClear[4] = {0, 0, 0, 0};
                std::memcpy(g.textColour, kWhite, 4);
                std::memcpy(g.edgeColour, kClear, 4);
                std::memcpy(g.colour, kWhite, 4);
                // Marked as own colour so that a later setColor changes the icon's alpha and
                // leaves its white alone.
                g.ownColour = 1;
            } else {
                std::memcpy(g.textColour, current, 4);
                std::memcpy(g.edgeColour, owner->edgeColour, 4);
                std::memcpy(g.colour, coloured ? current : owner->colour, 4);
                g.ownColour = coloured ? 1 : 0;
            }
            // Style, text colour and edge colour must be set by now, since init fetches the
            // texture by them; colour goes into the vertices instead.
            g.init(e.code, 0);
            mnFontCharTexUpload(g.texture);
        } else if (!e.isGlyph && (e.kind == mnTextElement::kEnd || e.consumed == 0)) {
            // The end of the text, or a scan that cannot advance, stops the loop even if fewer
            // quads than counted were filled.
            break;
        }
        p += e.consumed;
    }
}

// ---- the text node ----------------------------------------------------------------------------

mnTextNode::mnTextNode(mnObject* p, std::uint16_t objectId) : mnObject(p, objectId), str(this) {}

mnTextNode::~mnTextNode()
{
    glyphs.clear();
    if (vertexBuffer != nullptr)
        vertexBuffer->release();
    vertexBuffer = nullptr;
}

void mnTextNode::setColor(const std::uint8_t rgba[4])
{
    std::memcpy(colour, rgba, 4);
    // Glyphs coloured by an escape and icons follow only the new alpha.
    for (mnFontCharQuad& g : glyphs) {
        if (g.ownColour)
            g.colour[3] = rgba[3];
        else
            std::memcpy(g.colour, rgba, 4);
    }
    dirty |= kColours;
}

void mnTextNode::setAlpha(std::uint8_t a)
{
    colour[3] = a;
    for (mnFontCharQuad& g : glyphs)
        g.colour[3] = a;
    dirty |= kColours;
}

void mnTextNode::setColors(const std::uint8_t text[4], const std::uint8_t edge[4])
{
    // The alphas passed in are ignored and replaced by 255 and 191 before the comparison, so equal
    // colours with another alpha cause no rebuild. A real change needs new glyphs, because these
    // colours select the textures.
    const std::uint8_t t[4] = {text[0], text[1], text[2], 255};
    const std::uint8_t e[4] = {edge[0], edge[1], edge[2], 191};
    if (std::memcmp(t, textColour, 4) != 0 || std::memcmp(e, edgeColour, 4) != 0) {
        std::memcpy(textColour, t, 4);
        std::memcpy(edgeColour, e, 4);
        dirty |= kPositions | kColours | kUvs | kGlyphs | kLayout;
    }
}

void mnTextNode::setColorIndices(std::uint32_t text, std::uint32_t edge)
{
    const std::uint8_t* t = mnColourTableEntry(text);
    const std::uint8_t* e = mnColourTableEntry(edge);
    if (t != nullptr && e != nullptr)
        setColors(t, e);
}

void mnTextNode::setNumber(std::int32_t n)
{
    // The longest value, -2147483648, needs 11 characters and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", int(n));
    str.setString(buffer);
}

bool mnTextNode::readRecord(mnTextPlacement* out) const
{
    // The record exists only under an mnAnime parent whose current key has an entry for this id.
    // On false, out is left untouched.
    const auto* a = dynamic_cast<const mnAnime*>(parent);
    if (a == nullptr || id == 0xFFFF || a->currentKey == nullptr || id >= a->currentKey->texts.size())
        return false;
    const mnTextRec& r = a->currentKey->texts[id];
    // Positions and sizes are stored in sixteenths: 40 means 2.5.
    out->x = float(r.x) * 0.0625f;
    out->y = float(r.y) * 0.0625f;
    out->depth = float(r.depth);
    out->zero = 0.0f;
    out->width = float(r.width) * 0.0625f;
    out->height = float(r.height) * 0.0625f;
    out->visible = r.visible;
    out->font = r.font;
    out->align = r.align;
    out->style = r.style;
    out->colourIndex = r.colour;
    out->alpha = r.alpha;
    out->scale = r.scale;
    out->textId = r.textId;
    // Position, size, scale and alpha are blended; depth, visibility, font, alignment, style,
    // colour and text stay those of the current key. At blend 0.25, x from 10 to 20 gives 12.5 and
    // alpha from 200 to 100 gives 175, worked out in int because the difference can be negative.
    if (a->blend != 0.0f && a->nextKey != nullptr && id < a->nextKey->texts.size()) {
        const mnTextRec& n = a->nextKey->texts[id];
        const float t = a->blend;
        out->x += (float(n.x) * 0.0625f - out->x) * t;
        out->y += (float(n.y) * 0.0625f - out->y) * t;
        out->width += (float(n.width) * 0.0625f - out->width) * t;
        out->height += (float(n.height) * 0.0625f - out->height) * t;
        out->scale += (n.scale - out->scale) * t;
        out->alpha = std::uint8_t(int(r.alpha) + int(float(int(n.alpha) - int(r.alpha)) * t));
    }
    return true;
}

void mnTextNode::applyRecord(bool creation)
{
    if (parent == nullptr || id == 0xFFFF)
        return;
    mnTextPlacement r;
    if (!readRecord(&r))
        return;
    record = r;
    recordHidden = r.visible == 0 ? 1 : 0;
    // After creation only the scale follows the record, and the box width and height where bits 0
    // and 1 of sizeFlags allow it. Font, text, colours and alignment are left alone, so what a
    // screen has set since then survives the animation.
    if (!creation) {
        str.setScale(r.scale);
        if (sizeFlags & 1)
            str.setBoxWidth(r.width);
        if (sizeFlags & 2)
            str.setBoxHeight(r.height);
        return;
    }
    str.setFontId(r.font);
    str.setScale(r.scale);
    str.setBoxWidth(r.width);
    str.setBoxHeight(r.height);
    str.setIntegerPitch(r.style);
    const std::uint8_t* c = mnColourTableEntry(r.colourIndex);
    // With an edge style both colours go into the glyph textures, and the edge takes entry 1, or 0
    // when the text itself uses 1, so the two never share an entry. Without one the colour goes
    // into the vertices.
    if (r.style != 0) {
        const std::uint8_t* e = mnColourTableEntry(r.colourIndex != 1 ? 1 : 0);
        if (c != nullptr && e != nullptr)
            setColors(c, e);
    } else if (c != nullptr) {
        setColor(c);
    }
    str.setString(mnStrGet(r.textId));
    // Bits 0 to 2 are the alignment, bit 3 forbids breaks and bits 4 and 5 are the vertical
    // alignment: 0x1A gives 2, no break and 1.
    std::uint8_t align = r.align & 7;
    if (r.align & 8)
        align |= mnFontStr::kNoBreak;
    str.setAlign(align);
    str.setVAlign((r.align >> 4) & 3);
}

void mnTextNode::refresh()
{
    if (!(dirty & kGlyphs))
        return;
    str.freeGlyphs();
    str.makeGlyphs();
    const std::size_t n = glyphs.size() * 4;
    vertices.assign(n, mnVertex{});
    if (vertexBuffer != nullptr)
        vertexBuffer->release();
    // The size depends on the glyph count, so the old buffer cannot be kept. An empty text gets no
    // buffer, which makes update leave the node undrawn.
    vertexBuffer = n != 0 ? zqGpuCreateVertexBuffer(1, std::uint32_t(n * sizeof(mnVertex))) : nullptr;
    // The new vertices are blank, so every vertex part has to be written again; a pending record
    // bit is kept.
    dirty = std::uint8_t((dirty & ~kGlyphs) | kPositions | kColours | kUvs | kLayout);
}

void mnTextNode::placeVertices()
{
    const float s = str.scale;
    float base[3] = {offset[0], offset[1], offset[2]};
    if (str.integerPitch != 0) {
        base[0] -= 2.0f * s;
        base[1] -= 2.0f * s;
    }
    const mnScreen& screen = screenOf(screenIndex);
    // Bit 1 of inherit adds the parent's x and y, bit 2 its depth and bit 4, in colourVertices,
    // its alpha. The record's share comes only together with the matching bit, and the parent's
    // values are taken as they stand at this moment.
    if (parent != nullptr && (inherit & 1)) {
        base[0] += parent->position[0];
        base[1] += parent->position[1];
        if (id != 0xFFFF) {
            base[0] += record.x;
            base[1] += record.y;
        }
    } else {
        base[0] *= screen.hs;
    }
    if (parent != nullptr && (inherit & 2)) {
        base[2] += parent->position[2];
        if (id != 0xFFFF)
            base[2] += record.depth;
    }
    position[0] = base[0];
    position[1] = base[1];
    position[2] = base[2];
    mnXform xf;
    xf.translate[0] = base[0];
    xf.translate[1] = base[1];
    xf.translate[2] = base[2];
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        mnFontCharQuad& g = glyphs[i];
        float pts[4][4];
        for (int c = 0; c < 4; ++c) {
            pts[c][0] = g.corners[c][0];
            pts[c][1] = g.corners[c][1];
            pts[c][2] = 0.0f;
            pts[c][3] = 1.0f;
        }
        // Relies on refresh having made four vertices for each glyph.
        mnVertex* v = &vertices[i * 4];
        mnBuildVector(pts, 4, xf, screen, v, sizeof(mnVertex));
        // Drawn only when the quad overlaps the display.
        g.visible = (v[0].x <= float(screen.X) && v[1].x >= 0.0f && v[0].y <= float(screen.Y) && v[2].y >= 0.0f) ? 1 : 0;
    }
}

void mnTextNode::colourVertices()
{
    // Built from ownAlpha each time, so the factors do not pile up over frames. Own alpha 1,
    // parent 0.5 and record 255 give 0.5, and a glyph alpha of 255 then becomes 127.
    effectiveAlpha = ownAlpha;
    if (parent != nullptr && (inherit & 4)) {
        effectiveAlpha *= parent->effectiveAlpha;
        if (id != 0xFFFF)
            effectiveAlpha *= float(record.alpha) / 255.0f;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const mnFontCharQuad& g = glyphs[i];
        const std::uint8_t a = toByte(effectiveAlpha * float(g.colour[3]));
        for (int c = 0; c < 4; ++c)
            vertices[i * 4 + std::size_t(c)].colour = argb(g.colour, a);
    }
}

void mnTextNode::uvVertices()
{
    // The whole texture belongs to one glyph; the order matches the corners set by place.
    static const float kUv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            vertices[i * 4 + std::size_t(c)].u = kUv[c][0];
            vertices[i * 4 + std::size_t(c)].v = kUv[c][1];
        }
}

void mnTextNode::update()
{
    drawn = visible;
    // dirty is kept on this way out, so the outstanding work is done once the node can be shown.
    if ((dirty & kGlyphs) || !visible || vertexBuffer == nullptr) {
        drawn = 0;
        return;
    }
    if (mnEnv* e = mnEnvPeek())
        e->currentScreen = screenIndex;
    if (parent != nullptr && !parent->drawn)
        drawn = 0;
    // The record comes before the layout because its setters may raise kLayout.
    if (dirty & kRecord)
        applyRecord(false);
    if (recordHidden)
        drawn = 0;
    if (dirty & kLayout)
        str.layout();
    // Follows the layout, as it reads the glyphs' corners.
    if (dirty & (kPositions | kLayout))
        placeVertices();
    if (dirty & kColours)
        colourVertices();
    if (dirty & kUvs)
        uvVertices();
    // Tested after colourVertices, which computes effectiveAlpha; while colours are unchanged, the
    // last value counts.
    if (effectiveAlpha <= kEpsilon)
        drawn = 0;
    if (drawn) {
        if (dirty)
            vertexBuffer->fill(vertices.data(), std::uint32_t(vertices.size() * sizeof(mnVertex)));
        // draw does not look at drawn, so a hidden node is hidden by staying off this list.
        mnRenderListAdd(this);
    }
    dirty = 0;
}

void mnTextNode::draw()
{
    if (vertexBuffer == nullptr)
        return;
    mnEnvSetBlend(0);
    const zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(kMenuVertexFormat);
    zqGpu::setStreamSource(0, vertexBuffer->handle(), 0, sizeof(mnVertex));
    const gpuTex* last = nullptr;
    bool first = true;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const mnFontCharQuad& g = glyphs[i];
        if (!g.visible)
            continue;
        const gpuTex* t = g.texture != nullptr ? g.texture->texture : nullptr;
        // Neighbours with the same texture share one bind. The first flag is needed because a null
        // texture would equal the initial value of last and never be set.
        if (first || t != last) {
            zqGpu::setTexture(0, t != nullptr ? t->deviceTexture : nullptr);
            last = t;
            first = false;
        }
        // Four strip vertices make the two triangles of a quad. Skipped glyphs still own their
        // vertices, so the start is always i * 4.
        zqGpu::drawPrimitive(format, zqGpuTriangleStrip, 4, std::uint32_t(i * 4));
    }
}

mnObject* mnTextNodeCreate(mnNode* owner, std::uint32_t textIndex)
{
    // Index 0xFFFF is refused because as an id it would mean no record.
    if (owner == nullptr || textIndex >= 0xFFFF)
        return nullptr;
    auto* t = new (std::nothrow) mnTextNode(owner, std::uint16_t(textIndex));
    if (t == nullptr)
        return nullptr;
    mnObjectAttach(t, owner);
    // Sets font, text and colours once; the glyphs themselves are made by the next refresh.
    t->applyRecord(true);
    return t;
}

mnTextNode* mnTextNodeCreateNoId(mnObject* parent)
{
    auto* t = new (std::nothrow) mnTextNode(parent, 0xFFFF);
    if (t == nullptr)
        return nullptr;
    mnObjectAttach(t, parent);
    return t;
}
