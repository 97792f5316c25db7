/*
 * Plays keyed layout animations on a tree of menu objects and turns the poses into vertices to
 * draw. update() runs from parent to child: it refreshes the placement, advances the time,
 * rebuilds what the dirty bits name, queues the node for drawing and passes bits on to its
 * children. Dirty bit 1 stands for geometry, 2 for colours, 4 for texture coordinates and 8 for a
 * placement to be read from the parent, while 0x20 makes the children do that reading.
 * mnNodeCreate() builds a whole subtree from the layout, and a node deletes the children in its
 * list.
 */
#include "prg/mn/mnNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnRoot.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuVertex.h"

namespace {

constexpr float kEpsilon = 1.1920929e-07f;  // 2^-23
constexpr std::uint32_t kMenuVertexFormat = 12;  // pre-transformed, colour, one texture

std::uint8_t toByte(float v)
{
    // Written as a negated test so that NaN gives 0 as well; a plain v <= 0 would let it through
    // to the conversion. Fractions are cut, so 99.9 gives 99.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return std::uint8_t(v);
}

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    // The difference is signed, so falling values work: 200 to 100 at 0.5 is 200 - 50 = 150. The
    // product is cut toward zero, which keeps the result on the side of a: 10 to 5 at 0.5 gives 8.
    return std::uint8_t(std::int32_t(a) + std::int32_t(float(std::int32_t(b) - std::int32_t(a)) * t));
}

std::uint32_t argb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

const mnScreen& currentScreen()
{
    static const mnScreen kNone{};
    const mnEnv* e = mnEnvPeek();
    return e != nullptr ? e->current() : kNone;
}

}  // namespace

// ---- mnObject ---------------------------------------------------------------------------------

mnObject::mnObject(mnObject* p, std::uint16_t objectId) : parent(p), id(objectId) {}

mnObject::~mnObject()
{
    if (parent != nullptr)
        parent->detachChild(this);
    else
        mnRootRemove(this);
}

void mnObject::setColor(const std::uint8_t rgba[4])
{
    if (std::memcmp(colour, rgba, 4) != 0) {
        std::memcpy(colour, rgba, 4);
        dirty |= 2;
    }
}

void mnObject::setAlpha(std::uint8_t a)
{
    if (colour[3] != a) {
        colour[3] = a;
        dirty |= 2;
    }
}

void mnObject::setScreenAndLayer(std::int32_t n)
{
    screenIndex = n;
    renderLayer = n;
}

void mnObject::setScreen(std::int32_t n) { screenIndex = n; }
void mnObject::setLayer(std::int32_t n) { renderLayer = n; }
bool mnObject::lerpKey(std::uint32_t, mnPlacement*) const { return false; }

void mnObject::setOffset(float x, float y, float depth, float w)
{
    const float v[4] = {x, y, depth, w};
    if (std::memcmp(v, offset, sizeof v) != 0) {
        std::memcpy(offset, v, sizeof v);
        dirty |= 1;
    }
}

void mnObject::setDepthOffset(float depth)
{
    if (std::memcmp(&depth, &offset[2], sizeof depth) != 0) {
        offset[2] = depth;
        dirty |= 1;
    }
}

void mnLayoutItem::setScreenAndLayer(std::int32_t n) { mnObject::setScreenAndLayer(n); }
void mnLayoutItem::setScreen(std::int32_t n) { mnObject::setScreen(n); }
void mnLayoutItem::setLayer(std::int32_t n) { mnObject::setLayer(n); }

// ---- mnAnime ----------------------------------------------------------------------------------

mnAnime::mnAnime(mnObject* p, std::uint16_t objectId) : mnLayoutItem(p, objectId) {}

mnAnime::~mnAnime()
{
    // Each child takes itself out of the list as it goes.
    while (!children.empty())
        delete children.back();
    if (vertexBuffer != nullptr)
        vertexBuffer->release();
    vertexBuffer = nullptr;
}

void mnAnime::detachChild(mnObject* child)
{
    // ~mnAnime relies on this removal: its loop deletes the last child until the list is empty,
    // and would not move on if the entry stayed.
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

void mnAnime::refresh()
{
    for (mnObject* c : children)
        c->refresh();
}

void mnAnime::setScreenAndLayer(std::int32_t n)
{
    mnLayoutItem::setScreenAndLayer(n);
    for (mnObject* c : children)
        c->setScreenAndLayer(n);
}

void mnAnime::setScreen(std::int32_t n)
{
    mnLayoutItem::setScreen(n);
    for (mnObject* c : children)
        c->setScreen(n);
}

void mnAnime::setLayer(std::int32_t n)
{
    mnLayoutItem::setLayer(n);
    for (mnObject* c : children)
        c->setLayer(n);
}

void mnAnime::setSpeed(float s) { speed = s; }

const mnKeyRec* mnAnime::keyOf(const mnKeyEntry* e) const
{
    return e != nullptr && layout != nullptr ? layout->key(e->key) : nullptr;
}

void mnAnime::initFromLayout(const mnOpd* entry, std::uint32_t index)
{
    layout = entry;
    nodeIndex = std::uint16_t(index);
    nodeRec = entry != nullptr ? entry->node(index) : nullptr;
    // Marks no key as current, so that setKey(0) is not stopped by its test for the same key.
    currentKeyIndex = 0xFFFF;
    setKey(0);
    if (nodeRec != nullptr && !nodeRec->keys.empty())
        time = float(nodeRec->keys[0].frame);
    // The vertex array and the buffer get their size from key 0, hidden parts included. Later keys
    // write into the same array, so the apply methods limit each part to the room left.
    std::size_t count = 0;
    if (currentKey != nullptr)
        for (const mnPartRec& p : currentKey->parts)
            count += p.vertexCount;
    vertices.assign(count, mnVertex{});
    if (count != 0 && vertexBuffer == nullptr)
        vertexBuffer = zqGpuCreateVertexBuffer(1, std::uint32_t(count * sizeof(mnVertex)));
    if (nodeRec != nullptr && !nodeRec->keys.empty()) {
        startFrame = nodeRec->keys.front().frame;
        endFrame = nodeRec->keys.back().frame;
    } else {
        startFrame = endFrame = 0xFFFF;
    }
    dirty |= 0x27;
}

void mnAnime::setKey(std::uint32_t k)
{
    if (k == currentKeyIndex)
        return;
    if (nodeRec == nullptr || k >= nodeRec->keys.size())
        return;
    currentEntry = &nodeRec->keys[k];
    currentKey = keyOf(currentEntry);
    currentKeyIndex = std::uint16_t(k);
    if (k + 1 < nodeRec->keys.size()) {
        nextEntry = &nodeRec->keys[k + 1];
        nextKey = keyOf(nextEntry);
    } else {
        nextEntry = nullptr;
        nextKey = nullptr;
    }
    // 0x27 is 0x20 + 4 + 2 + 1: geometry, colours and texture coordinates are rebuilt, and the
    // children read their placement again.
    dirty |= 0x27;
}

std::uint32_t mnAnime::findKey(float t) const
{
    if (nodeRec == nullptr || nodeRec->keys.empty())
        return 0xFFFF;
    // The frame is the time cut to a whole number and held within 16 bits; NaN and negative times
    // give 0. With keys at 0, 10 and 20, time 12.7 is frame 12 and gives key 1, 20 gives key 2
    // through the test for the last key, and 25 lies past the keys and gives 0xFFFF.
    const std::uint16_t f = !(t > 0.0f) ? 0 : t >= 65535.0f ? 0xFFFF : std::uint16_t(t);
    const auto& keys = nodeRec->keys;
    if (f == keys.back().frame)
        return std::uint32_t(keys.size() - 1);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        if (keys[i].frame <= f && f < keys[i + 1].frame)
            return std::uint32_t(i);
    return 0xFFFF;
}

void mnAnime::recomputeBlend()
{
    // Equal frames would divide by zero. Between keys at 10 and 20, time 12.5 gives 2.5 / 10 =
    // 0.25.
    if (nextEntry != nullptr && currentEntry != nullptr && nextEntry->frame != currentEntry->frame)
        blend = (time - float(currentEntry->frame)) / (float(nextEntry->frame) - float(currentEntry->frame));
    else
        blend = 0.0f;
}

void mnAnime::setFrame(float t)
{
    if (std::fabs(t - time) <= kEpsilon)
        return;
    // A time that no key covers leaves the node as it is. The key is set before the blend, which
    // is measured between the current and the next entry.
    const std::uint32_t k = findKey(t);
    if (k == 0xFFFF)
        return;
    setKey(k);
    time = t;
    recomputeBlend();
    dirty |= 0x27;
}

void mnAnime::setAnime(std::uint32_t animId, bool restart)
{
    if ((animFlags & kLocked) || nodeRec == nullptr)
        return;
    for (const mnAnimRec& a : nodeRec->anims) {
        if (a.id != animId)
            continue;
        startFrame = a.start;
        endFrame = a.end;
        // Takes the loop and reverse bits from the record and keeps the others, so a restart still
        // waiting stays set. The time is not moved here: with a restart the next advance() jumps
        // to the first frame, without one the animation goes on from the present time.
        animFlags = std::uint8_t((animFlags & ~(kLoop | kReverse)) | (a.loop ? kLoop : 0) | (a.reverse ? kReverse : 0));
        if (restart)
            animFlags |= kRestart;
        animFlags |= kPlaying;
        currentAnim = std::uint8_t(animId);
        return;
    }
}

void mnAnime::stopAnimeAtEnd(std::uint32_t animId)
{
    if ((animFlags & kLocked) || nodeRec == nullptr)
        return;
    for (const mnAnimRec& a : nodeRec->anims)
        if (a.id == animId) {
            // The end is the last frame in playing direction: a reversed record with start 5 and
            // end 20 stops on frame 5. The record need not be the one that is playing.
            animFlags &= std::uint8_t(~kPlaying);
            currentAnim = 0xFF;
            // The node takes the pose of that frame at once: the key of the
            // animation it left would go on showing the old pose.
            const float t = float(a.reverse ? a.start : a.end);
            const std::uint32_t k = findKey(t);
            if (k != 0xFFFF)
                setKey(k);
            time = t;
            recomputeBlend();
            dirty |= 0x27;
            return;
        }
}

void mnAnime::stopAnimeAtStart(std::uint32_t animId)
{
    if ((animFlags & kLocked) || nodeRec == nullptr)
        return;
    for (const mnAnimRec& a : nodeRec->anims)
        if (a.id == animId) {
            animFlags &= std::uint8_t(~kPlaying);
            currentAnim = 0xFF;
            // The node takes the pose of that frame at once: the key of the
            // animation it left would go on showing the old pose.
            const float t = float(a.reverse ? a.end : a.start);
            const std::uint32_t k = findKey(t);
            if (k != 0xFFFF)
                setKey(k);
            time = t;
            recomputeBlend();
            dirty |= 0x27;
            return;
        }
}

bool mnAnime::getAnimeFlag(std::uint32_t animId) const { return layout != nullptr && layout->animFlag(animId) != 0; }

void mnAnime::setColorIndex(std::uint32_t index)
{
    const std::uint8_t* c = mnColourTableEntry(index);
    if (c == nullptr)
        return;
    setColorScale(float(c[0]) / 255.0f, float(c[1]) / 255.0f, float(c[2]) / 255.0f);
    const float a = float(c[3]) / 255.0f;
    if (a >= 0.0f && a <= 1.0f && a != ownAlpha) {
        ownAlpha = a;
        dirty |= 2;
    }
}

void mnAnime::setColorScale(float r, float g, float b)
{
    if (r != colourScale[0] || g != colourScale[1] || b != colourScale[2]) {
        colourScale[0] = r;
        colourScale[1] = g;
        colourScale[2] = b;
        dirty |= 2;
    }
}

void mnAnime::setScale(float x, float y)
{
    if (x != scale[0] || y != scale[1]) {
        scale[0] = x;
        scale[1] = y;
        scale[2] = 1.0f;
        dirty |= 1;
    }
}

void mnAnime::setId(std::uint16_t newId)
{
    // The id is used as a slot number in the parent's key, so it is not changed without a parent.
    // 0x0B is 8 + 2 + 1: read the new slot's placement, then rebuild position and colours, which
    // both use it.
    if (parent == nullptr)
        return;
    id = newId;
    dirty |= 0x0B;
}

bool mnAnime::lerpKey(std::uint32_t slot, mnPlacement* out) const
{
    if (currentKey == nullptr || currentKey->slots.empty() || slot >= currentKey->slots.size() || out == nullptr)
        return false;
    const mnSlotRec& s = currentKey->slots[slot];
    // Positions and sizes are stored in sixteenths, so 40 becomes 2.5; depth is taken whole.
    out->x = float(s.x) * 0.0625f;
    out->y = float(s.y) * 0.0625f;
    out->depth = float(s.depth);
    out->zero = 0.0f;
    out->width = float(s.width) * 0.0625f;
    out->height = float(s.height) * 0.0625f;
    out->visible = s.visible;
    out->kind = s.kind;
    out->param = s.param;
    out->alpha = s.alpha;
    out->columns = s.columns;
    out->rows = s.rows;
    out->copied = s.copied;
    // Only position, size and alpha move between keys; depth, visibility and the rest hold the
    // current key's value until the key changes. With x at 10 now and 20 next, a blend of 0.25
    // gives 12.5. A slot that the next key lacks is not blended.
    if (blend != 0.0f && nextKey != nullptr && slot < nextKey->slots.size()) {
        const mnSlotRec& n = nextKey->slots[slot];
        out->x += (float(n.x) * 0.0625f - out->x) * blend;
        out->y += (float(n.y) * 0.0625f - out->y) * blend;
        out->width += (float(n.width) * 0.0625f - out->width) * blend;
        out->height += (float(n.height) * 0.0625f - out->height) * blend;
        out->alpha = lerpByte(s.alpha, n.alpha, blend);
    }
    return true;
}

void mnAnime::stepForward()
{
    const mnEnv* e = mnEnvPeek();
    time += (e != nullptr ? e->frameStep : 0.0f) * speed;
    // A loop starts again exactly at startFrame and drops the overshoot: in a range of 0 to 30,
    // 29.5 + 1 gives 0, not 0.5. Without a loop the time is held at 30, so the last frame stays
    // up, and the animation is over.
    if (time >= float(endFrame)) {
        if (animFlags & kLoop) {
            time = float(startFrame);
        } else {
            time = float(endFrame);
            animFlags &= std::uint8_t(~kPlaying);
            currentAnim = 0xFF;
        }
    }
    const std::uint32_t k = findKey(time);
    if (k != 0xFFFF)
        setKey(k);
}

void mnAnime::stepBack()
{
    const mnEnv* e = mnEnvPeek();
    time -= (e != nullptr ? e->frameStep : 0.0f) * speed;
    if (time <= float(startFrame)) {
        if (animFlags & kLoop) {
            time = float(endFrame);
        } else {
            time = float(startFrame);
            animFlags &= std::uint8_t(~kPlaying);
            currentAnim = 0xFF;
        }
    }
    const std::uint32_t k = findKey(time);
    if (k != 0xFFFF)
        setKey(k);
}

void mnAnime::advance()
{
    // A restart spends this update on the first frame without taking a step, so that frame is not
    // passed over. If it is also the last one and there is no loop, the animation ends at once.
    // setFrame() already does the blend and the marking, hence the early return.
    if (animFlags & kRestart) {
        setFrame(float((animFlags & kReverse) ? endFrame : startFrame));
        if (!(animFlags & kLoop) && startFrame == endFrame) {
            animFlags &= std::uint8_t(~kPlaying);
            currentAnim = 0xFF;
        }
        animFlags &= std::uint8_t(~kRestart);
        return;
    }
    if (animFlags & kReverse)
        stepBack();
    else
        stepForward();
    dirty |= 0x27;
    recomputeBlend();
}

void mnAnime::refreshPlacement()
{
    // A node is not drawn under a parent that is not, so the parent must have settled its own flag
    // first; update() sees to that by going from parent to child.
    if (parent != nullptr && !parent->drawn)
        drawn = 0;
    if (id == 0xFFFF)
        return;
    if ((dirty & 8) && parent != nullptr)
        parent->lerpKey(id, &placement);
    if (placement.visible == 0)
        drawn = 0;
}

void mnAnime::applyKey()
{
    if (currentKey == nullptr)
        return;
    const bool blended = blend != 0.0f && nextKey != nullptr;
    float p[3] = {float(currentKey->x) * 0.0625f, float(currentKey->y) * 0.0625f, float(currentKey->depth)};
    if (blended) {
        p[0] += (float(nextKey->x) * 0.0625f - p[0]) * blend;
        p[1] += (float(nextKey->y) * 0.0625f - p[1]) * blend;
        p[2] += (float(nextKey->depth) - p[2]) * blend;
    }
    p[0] += offset[0];
    p[1] += offset[1];
    p[2] += offset[2];
    const mnScreen& screen = currentScreen();
    // Bit 1 of inherit takes x and y from the parent and the slot, bit 2 the depth, and bit 4 in
    // applyColours() the alpha. The screen factor is applied only to an x that does not start from
    // a parent, whose position may already carry it.
    if (parent != nullptr && (inherit & 1)) {
        p[0] += parent->position[0];
        p[1] += parent->position[1];
        if (id != 0xFFFF) {
            p[0] += placement.x;
            p[1] += placement.y;
        }
    } else {
        p[0] *= screen.hs;
    }
    if (parent != nullptr && (inherit & 2)) {
        p[2] += parent->position[2];
        if (id != 0xFFFF)
            p[2] += placement.depth;
    }
    // Stored before the parts are built, since each part is placed relative to it; children add it
    // in their own update.
    position[0] = p[0];
    position[1] = p[1];
    position[2] = p[2];

    const std::uint8_t flags = nodeRec != nullptr ? nodeRec->drawFlags : 0;
    // Hidden parts take no room: with parts of 4, 4 (hidden) and 6 vertices, the third starts at
    // 4. applyUv(), applyColours() and draw() count the same way, so a change to one has to go
    // into the others.
    std::size_t first = 0;
    for (std::size_t i = 0; i < currentKey->parts.size(); ++i) {
        const mnPartRec& part = currentKey->parts[i];
        if (!part.visible)
            continue;
        // The inner min keeps the subtraction from wrapping below zero. With 8 vertices in the
        // array and first at 4, a part of 6 gets 4.
        const std::size_t n = std::min<std::size_t>(part.vertexCount, vertices.size() - std::min(first, vertices.size()));
        const mnPartRec* next = blended && i < nextKey->parts.size() ? &nextKey->parts[i] : nullptr;
        mnXform xf;
        xf.translate[0] = float(part.x) * 0.0625f;
        xf.translate[1] = float(part.y) * 0.0625f;
        xf.translate[2] = float(part.depth);
        if (next != nullptr) {
            xf.translate[0] += (float(next->x) * 0.0625f - xf.translate[0]) * blend;
            xf.translate[1] += (float(next->y) * 0.0625f - xf.translate[1]) * blend;
            // Part depth is blended only for nodes that go through mnBuildDepth(); in the others
            // it holds the current key's value.
            if (flags & 0x80)
                xf.translate[2] += (float(next->depth) - xf.translate[2]) * blend;
        }
        for (int c = 0; c < 3; ++c) {
            xf.translate[c] += position[c];
            xf.scale[c] = scale[c];
            xf.rotate[c] = rotation[c];
        }
        const mnPos* cur = part.shapes.data();
        const mnPos* nxt = next != nullptr ? next->shapes.data() : nullptr;
        void* out = vertices.data() + first;
        if (flags & 0x80)
            mnBuildDepth(cur, nxt, blend, n, xf, screen, out, sizeof(mnVertex));
        else if (flags & 0x40)
            mnBuildPixel(cur, nxt, blend, n, xf, screen, out, sizeof(mnVertex));
        else
            mnBuildPlane(cur, nxt, blend, n, xf, screen, out, sizeof(mnVertex));
        first += n;
    }
}

void mnAnime::applyUv()
{
    // Nothing of the parent enters here, which is why update() does not pass bit 4 on to the
    // children.
    if (currentKey == nullptr)
        return;
    const bool blended = blend != 0.0f && nextKey != nullptr;
    std::size_t first = 0;
    for (std::size_t i = 0; i < currentKey->parts.size(); ++i) {
        const mnPartRec& part = currentKey->parts[i];
        if (!part.visible)
            continue;
        const std::size_t n = std::min<std::size_t>(part.vertexCount, vertices.size() - std::min(first, vertices.size()));
        const mnPartRec* next = blended && i < nextKey->parts.size() ? &nextKey->parts[i] : nullptr;
        mnBuildUv(part.uvs.data(), next != nullptr ? next->uvs.data() : nullptr, blend, n, vertices.data() + first);
        first += n;
    }
}

void mnAnime::applyColours()
{
    // Worked out before the test for a key, because children multiply by it even when this node
    // has nothing to draw. Own alpha 1, parent 0.5 and a slot alpha of 51 give 0.5 * 0.2 = 0.1.
    effectiveAlpha = ownAlpha;
    if (parent != nullptr && (inherit & 4)) {
        effectiveAlpha *= parent->effectiveAlpha;
        if (id != 0xFFFF)
            effectiveAlpha *= float(placement.alpha) / 255.0f;
    }
    if (currentKey == nullptr)
        return;
    const bool blended = blend != 0.0f && nextKey != nullptr;
    std::size_t first = 0;
    for (std::size_t i = 0; i < currentKey->parts.size(); ++i) {
        const mnPartRec& part = currentKey->parts[i];
        if (!part.visible)
            continue;
        const std::size_t n = std::min<std::size_t>(part.vertexCount, vertices.size() - std::min(first, vertices.size()));
        const mnPartRec* next = blended && i < nextKey->parts.size() ? &nextKey->parts[i] : nullptr;
        std::uint8_t c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = next != nullptr ? lerpByte(part.rgba[k], next->rgba[k], blend) : part.rgba[k];
        for (std::size_t v = 0; v < n; ++v) {
            std::uint8_t out[4];
            // In mode 1 the vertex colour multiplies the part colour: scale 0.5, part 255 and
            // vertex 100 give 0.5 * 100 = 50. A vertex without an entry in the list takes the part
            // colour alone.
            if (part.colourMode == 1 && v < part.colours.size()) {
                float vc[4];
                for (int k = 0; k < 4; ++k) {
                    // The stored colours have red in the lowest byte, while argb() puts it in bits
                    // 16 to 23, so the channels are unpacked and packed again rather than copied.
                    vc[k] = float((part.colours[v] >> (8 * k)) & 0xFF);
                    if (next != nullptr && v < next->colours.size())
                        vc[k] += (float((next->colours[v] >> (8 * k)) & 0xFF) - vc[k]) * blend;
                }
                for (int k = 0; k < 3; ++k)
                    out[k] = toByte((colourScale[k] * float(c[k]) / 255.0f) * vc[k]);
                out[3] = toByte((effectiveAlpha * float(c[3]) / 255.0f) * vc[3]);
            } else {
                for (int k = 0; k < 3; ++k)
                    out[k] = toByte(colourScale[k] * float(c[k]));
                out[3] = toByte(effectiveAlpha * float(c[3]));
            }
            vertices[first + v].colour = argb(out[0], out[1], out[2], out[3]);
        }
        first += n;
    }
}

void mnAnime::update()
{
    drawn = visible;
    // A hidden node keeps its dirty bits, as this return comes before they are cleared, so changes
    // made meanwhile are applied once it is shown again. Its animation stands still too.
    if (!visible) {
        for (mnObject* c : children)
            c->drawn = 0;
        return;
    }
    if (mnEnv* e = mnEnvPeek())
        e->currentScreen = screenIndex;
    refreshPlacement();
    if (animFlags & kPlaying)
        advance();
    const std::uint8_t bits = dirty;
    if (bits) {
        if (bits & 1)
            applyKey();
        if (bits & 4)
            applyUv();
        if (bits & 2)
            applyColours();
    }
    if (effectiveAlpha <= kEpsilon)
        drawn = 0;
    const bool hasParts = currentKey != nullptr && !currentKey->parts.empty();
    if (bits && hasParts && drawn && vertexBuffer != nullptr && !vertices.empty())
        vertexBuffer->fill(vertices.data(), std::uint32_t(vertices.size() * sizeof(mnVertex)));
    if (drawn && hasParts) {
        for (const mnPartRec& p : currentKey->parts)
            if (p.visible == 1) {
                mnRenderListAdd(this);
                break;
            }
    }
    // Children take over geometry and colour changes because they can add this node's position and
    // multiply by its alpha. The size is read again on each pass, so a child appended during an
    // update is reached and does not upset the loop.
    for (std::size_t i = 0; i < children.size(); ++i) {
        mnObject* c = children[i];
        c->dirty |= bits & 3;
        if (bits & 0x20)
            c->dirty |= 8;
        c->update();
    }
    dirty = 0;
}

void mnAnime::draw()
{
    if (currentKey == nullptr)
        return;
    const std::uint8_t flags = nodeRec != nullptr ? nodeRec->drawFlags : 0;
    static const std::int32_t kBlend[4] = {0, 2, 26, -1};
    const std::uint32_t mode = flags & 0x3F;
    mnEnvSetBlend(kBlend[mode < 4 ? mode : 0]);
    const std::int32_t filter = (flags & 0x40) ? 1 : 2;
    if (const mnEnv* e = mnEnvPeek(); e != nullptr && e->filter != filter)
        mnEnvSetFilter(filter);
    const zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(kMenuVertexFormat);
    zqGpu::setStreamSource(0, vertexBuffer != nullptr ? vertexBuffer->handle() : pf::kGpuNone, 0, sizeof(mnVertex));
    std::uint32_t first = 0;
    if (textureOverride != nullptr) {
        zqGpu::setTexture(0, textureOverride->deviceTexture);
        for (const mnPartRec& p : currentKey->parts) {
            if (!p.visible)
                continue;
            if (p.vertexCount != 0)
                zqGpu::drawPrimitive(format, zqGpuTriangleStrip, p.vertexCount, first);
            first += p.vertexCount;
        }
    } else {
        std::int32_t lastTexture = -1;
        // Starts as true so that the first part without a texture clears what an earlier draw may
        // have left in the slot; further such parts in a row make no call.
        bool textureSet = true;
        for (const mnPartRec& p : currentKey->parts) {
            if (!p.visible)
                continue;
            if (std::int32_t(p.texture) != lastTexture) {
                lastTexture = p.texture;
                const gpuTex* t = layout != nullptr ? layout->texture(p.texture) : nullptr;
                if (t != nullptr && t->deviceTexture != nullptr) {
                    zqGpu::setTexture(0, t->deviceTexture);
                    textureSet = true;
                } else if (textureSet) {
                    zqGpu::setTexture(0, nullptr);
                    textureSet = false;
                }
            }
            if (p.vertexCount != 0)
                zqGpu::drawPrimitive(format, zqGpuTriangleStrip, p.vertexCount, first);
            first += p.vertexCount;
        }
    }
    // Sets fixed values, not those found on entry, so a node does not pass its own filter or blend
    // on to the next.
    mnEnvSetFilter(2);
    mnEnvSetBlend(0);
}

// ---- mnNode -----------------------------------------------------------------------------------

std::int32_t mnWidgetArrayOf(std::uint32_t kind)
{
    // Kinds 2 to 5 have no array, as initFromLayout() keeps them in single members, and array 3
    // belongs to the texts. Any other kind that initFromLayout() lets through needs a case here,
    // or the -1 would be used as an index.
    switch (kind) {
    case 8: return 0;
    case 7: return 1;
    case 9: return 2;
    case 6: return 4;
    case 10: return 5;
    case 11: return 6;
    case 1: return 7;
    case 12: return 8;
    case 13: return 9;
    case 14: return 10;
    case 15: return 11;
    case 16: return 12;
    default: return -1;
    }
}

mnNode::~mnNode()
{
    // The arrays only refer to children; the children list owns them.
    childNodes.clear();
    for (auto& w : widgets)
        w.clear();
}

void mnNode::detachChild(mnObject* child)
{
    mnAnime::detachChild(child);
    childNodes.erase(std::remove(childNodes.begin(), childNodes.end(), child), childNodes.end());
    // Entries are blanked, not erased, so that the widgets after them keep their place in the
    // array.
    for (auto& w : widgets)
        std::replace(w.begin(), w.end(), child, static_cast<mnObject*>(nullptr));
    for (mnObject*& o : scrollBars)
        if (o == child)
            o = nullptr;
    for (mnObject** o : {&scissorBegin, &scissorEnd, &cursor})
        if (*o == child)
            *o = nullptr;
}

void mnNode::setSpeed(float s)
{
    mnAnime::setSpeed(s);
    for (mnNode* n : childNodes)
        n->setSpeed(s);
}

void mnNode::initFromLayout(const mnOpd* entry, std::uint32_t index)
{
    mnAnime::initFromLayout(entry, index);
    if (currentKey == nullptr || nodeRec == nullptr)
        return;
    // Copies: creating children never changes the layout, but the key
    // record is read through the entry, which outlives this call.
    const mnKeyRec* key0 = currentKey;
    for (std::uint32_t s = 0; s < key0->slots.size(); ++s) {
        const mnSlotRec& slot = key0->slots[s];
        if (slot.kind == 0 || slot.kind > 16)
            continue;
        mnObject* w = mnSlotWidgetCreate(this, slot, s);
        switch (slot.kind) {
        case 2: scissorBegin = w; break;
        case 3: scissorEnd = w; break;
        case 4: cursor = w; break;
        case 5:
            if (slot.param < 2)
                scrollBars[slot.param] = w;
            break;
        default:
            // Sliders and pull-downs are addressed by their place in the
            // array, so a parameter that makes none still takes a place.
            if (w != nullptr || slot.kind == 6 || slot.kind == 10)
                widgets[mnWidgetArrayOf(slot.kind)].push_back(w);
            break;
        }
    }
    for (std::uint32_t t = 0; t < key0->texts.size(); ++t)
        if (mnObject* text = mnTextNodeCreate(this, t))
            widgets[3].push_back(text);
    for (const mnChildEntry& c : nodeRec->children) {
        if (c.slot == 0xFFFF) {
            createChild(c);
            continue;
        }
        // A child with a slot is repeated over the slot's grid: 2 rows of 3 columns with cells of
        // 50 by 20 make six nodes, the last offset by 100 and 20. They share the slot's id. A grid
        // without rows or columns makes none.
        mnPlacement grid;
        if (!lerpKey(c.slot, &grid))
            continue;
        for (std::uint32_t r = 0; r < grid.rows; ++r)
            for (std::uint32_t col = 0; col < grid.columns; ++col) {
                const std::size_t before = childNodes.size();
                createChild(c);
                // If nothing was made, back() would be an earlier child, whose offset must not
                // change.
                if (childNodes.size() > before)
                    childNodes.back()->setOffset(float(col) * grid.width, float(r) * grid.height, 0.0f, 0.0f);
            }
    }
}

// This closes the recursion: mnNodeCreate() runs initFromLayout() on the new node, which creates
// its children in turn. The child lists of the layout must therefore not lead back to the same
// node.
void mnNode::createChild(const mnChildEntry& entry) { mnNodeCreate(this, layout, entry.node, entry.slot); }

void mnNode::setAnimeTree(std::uint32_t animId, bool restart)
{
    setAnime(animId, restart);
    for (mnNode* n : childNodes)
        n->setAnimeTree(animId, restart);
}

bool mnNode::isAnimeTree(std::uint32_t animId) const
{
    // update() does not advance a hidden node or its children, so counting their animations would
    // keep the answer true for as long as the node stays hidden.
    if (!visible)
        return false;
    if (playing() && currentAnim == animId)
        return true;
    for (const mnNode* n : childNodes)
        if (n->isAnimeTree(animId))
            return true;
    return false;
}

bool mnNode::isPlayingTree() const
{
    if (!visible)
        return false;
    if (playing())
        return true;
    for (const mnNode* n : childNodes)
        if (n->isPlayingTree())
            return true;
    return false;
}

void mnNode::stopAnimeAtEndTree(std::uint32_t animId)
{
    stopAnimeAtEnd(animId);
    for (mnNode* n : childNodes)
        n->stopAnimeAtEndTree(animId);
}

void mnNode::stopAnimeAtStartTree(std::uint32_t animId)
{
    stopAnimeAtStart(animId);
    for (mnNode* n : childNodes)
        n->stopAnimeAtStartTree(animId);
}

void mnNode::lockAnimeTree()
{
    // A locked node ignores setAnime() and both stop methods, but an animation already playing
    // runs on, as update() tests only kPlaying.
    animFlags |= kLocked;
    for (mnNode* n : childNodes)
        n->lockAnimeTree();
}

void mnNode::unlockAnimeTree()
{
    animFlags &= std::uint8_t(~kLocked);
    for (mnNode* n : childNodes)
        n->unlockAnimeTree();
}

mnNode* mnNode::findByIndex(std::uint32_t index)
{
    // The node itself comes before its children, depth first. Copies made from a grid share one
    // index, so the first of them is found.
    if (nodeIndex == index)
        return this;
    for (mnNode* n : childNodes)
        if (mnNode* f = n->findByIndex(index))
            return f;
    return nullptr;
}

void mnNode::setDisabled(std::int32_t flag)
{
    disabled = flag;
    if (flag != 0)
        onDisable();
    else
        onEnable();
}

void mnNode::setDepth(float z)
{
    if (z != offset[2]) {
        offset[2] = z;
        dirty |= 1;
    }
}

// ---- creation ---------------------------------------------------------------------------------

void mnObjectAttach(mnObject* object, mnObject* parent)
{
    if (object == nullptr)
        return;
    if (parent != nullptr) {
        // The list makes the parent the owner, since ~mnAnime deletes what is in it. The parent
        // has to be the one the object was constructed with, because the destructor detaches
        // through that member.
        if (auto* a = dynamic_cast<mnAnime*>(parent))
            a->children.push_back(object);
        object->setScreenAndLayer(parent->renderLayer);
    } else {
        mnRootAppend(object);
    }
}

mnNode* mnNodeCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id)
{
    mnNode* n = new (std::nothrow) mnNode(parent, id);
    if (n == nullptr)
        return nullptr;
    // Attached before initFromLayout(), so the node already has its layer when it creates
    // children, which copy it from their parent.
    mnObjectAttach(n, parent);
    if (auto* p = dynamic_cast<mnNode*>(parent))
        p->childNodes.push_back(n);
    n->initFromLayout(entry, nodeIndex);
    return n;
}

mnNode* mnNodeCreateNoId(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex)
{
    return mnNodeCreate(parent, entry, nodeIndex, 0xFFFF);
}
