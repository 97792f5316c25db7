/*
 * Decodes a menu layout file into an mnOpd and keeps two registries, one of layouts by name and
 * one of texture handles. mnDataLoad drives the main path: shorten the name, look for an entry
 * already loaded, parse and check the bytes, link the textures and fonts registered so far, then
 * publish the entry. The parser reads names, then key records, then nodes, because each stage is
 * checked against the one before. Each registry is a global pointer with its own recursive lock,
 * and its entries are reference counted. Handles whose count runs out wait for mnTexFlushUploads
 * to delete them.
 */
#include "prg/mn/mnOpd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <new>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnRead.h"
#include "zq/gpuTex.h"

// ---- checked decoding ----------------------------------------------------------------------

namespace {

constexpr std::uint32_t kNodeFormVersion = 0x1000;

// Returns false in every case, so a failed check can report and leave in one statement. A null why
// drops the message. Callers that hand why to a nested reader just return false afterwards, which
// keeps the innermost reason.
bool fail(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
    return false;
}

// {count, offset of count offsets} read into `offsets` (an empty table for
// a table offset of 0).
bool offsetTable(const mnRead& r, std::uint32_t table, std::vector<std::uint32_t>* offsets, std::uint32_t* array = nullptr)
{
    offsets->clear();
    if (table == 0)
        return true;
    if (!r.has(table, 8))
        return false;
    const std::uint32_t count = r.u32(table), at = r.u32(table + 4);
    if (array)
        *array = at;
    if (count == 0)
        return true;
    // The product is formed in 64 bits: a count of 0x40000001 times 4 would wrap to 4 in 32 bits
    // and pass. Checking before the reserve also bounds the allocation by the file size. The
    // offsets themselves are not checked here; each caller checks what they point to.
    if (!r.has(at, std::uint64_t(count) * 4))
        return false;
    offsets->reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        offsets->push_back(r.u32(at + std::uint64_t(i) * 4));
    return true;
}

bool names(const mnRead& r, std::uint32_t table, std::vector<std::string>* out)
{
    std::vector<std::uint32_t> offsets;
    if (!offsetTable(r, table, &offsets))
        return false;
    for (std::uint32_t o : offsets) {
        std::string s;
        // A name offset of 0 is an error rather than a skipped entry, because parts and texts
        // refer to textures and fonts by position and a gap would shift the later ones.
        if (o == 0 || !r.str(o, &s))
            return false;
        out->push_back(std::move(s));
    }
    return true;
}

// Reads a 28-byte part record, then the arrays it points to: 6 bytes of shape and 4 bytes of
// texture coordinates per vertex. A part of 4 vertices therefore needs 24 and 16 bytes inside the
// file. A part without vertices is valid and its array offsets are not looked at.
bool part(const mnRead& r, std::uint32_t at, mnPartRec* p, std::size_t textureCount, std::string* why)
{
    if (!r.has(at, 28))
        return fail(why, "a part record lies outside the file");
    p->visible = r.u8(at);
    p->colourMode = r.u8(at + 2);
    p->texture = r.u8(at + 3);
    for (int c = 0; c < 4; ++c)
        p->rgba[c] = r.u8(at + 4 + std::uint32_t(c));
    p->x = r.s16(at + 8);
    p->y = r.s16(at + 10);
    p->depth = r.s16(at + 12);
    p->vertexCount = r.u16(at + 14);
    // A layout with no texture names accepts any index here; mnOpd::texture answers null for an
    // index beyond its arrays.
    if (p->texture >= textureCount && textureCount != 0)
        return fail(why, "a part names texture " + std::to_string(p->texture) + " of " + std::to_string(textureCount));
    const std::uint32_t n = p->vertexCount;
    if (n == 0)
        return true;
    const std::uint32_t shapes = r.u32(at + 16), uvs = r.u32(at + 20), cols = r.u32(at + 24);
    if (shapes == 0 || uvs == 0 || !r.has(shapes, std::uint64_t(n) * 6) || !r.has(uvs, std::uint64_t(n) * 4))
        return fail(why, "a part's vertices lie outside the file");
    p->shapes.resize(n);
    p->uvs.resize(n);
    for (std::uint32_t v = 0; v < n; ++v) {
        p->shapes[v] = {r.s16(shapes + v * 6), r.s16(shapes + v * 6 + 2), r.s16(shapes + v * 6 + 4)};
        p->uvs[v] = {r.s16(uvs + v * 4), r.s16(uvs + v * 4 + 2)};
    }
    // Only colour mode 1 carries a colour per vertex. In the other modes the array offset is
    // ignored and colours is not filled, so code reading it must test the mode or the size first.
    if (p->colourMode == 1) {
        if (cols == 0 || !r.has(cols, std::uint64_t(n) * 4))
            return fail(why, "a part's vertex colours lie outside the file");
        p->colours.resize(n);
        for (std::uint32_t v = 0; v < n; ++v)
            p->colours[v] = r.u32(cols + v * 4);
    }
    return true;
}

// Needs the version and both name lists of l filled in already, since the texture and font indexes
// are checked against them and the text alpha depends on the version.
bool keyRecord(const mnRead& r, std::uint32_t at, mnKeyRec* k, const mnOpd& l, std::string* why)
{
    if (at == 0 || !r.has(at, 24))
        return fail(why, "a key record lies outside the file");
    const std::uint32_t parts = r.u16(at), texts = r.u16(at + 2), slots = r.u16(at + 4);
    k->x = r.s16(at + 6);
    k->y = r.s16(at + 8);
    k->depth = r.s16(at + 10);
    const std::uint32_t partArray = r.u32(at + 12), textArray = r.u32(at + 16), slotArray = r.u32(at + 20);
    // All three lists are bounds-checked before any vector is resized. A part list holds 4-byte
    // offsets to records elsewhere, while texts (28 bytes each) and slots (20 bytes each) lie
    // inline.
    if (parts && (partArray == 0 || !r.has(partArray, std::uint64_t(parts) * 4)))
        return fail(why, "a key's part list lies outside the file");
    if (texts && (textArray == 0 || !r.has(textArray, std::uint64_t(texts) * 28)))
        return fail(why, "a key's texts lie outside the file");
    if (slots && (slotArray == 0 || !r.has(slotArray, std::uint64_t(slots) * 20)))
        return fail(why, "a key's slots lie outside the file");
    k->parts.resize(parts);
    for (std::uint32_t i = 0; i < parts; ++i)
        if (!part(r, r.u32(partArray + i * 4), &k->parts[i], l.textureNames.size(), why))
            return false;
    k->texts.resize(texts);
    for (std::uint32_t i = 0; i < texts; ++i) {
        const std::uint32_t t = textArray + i * 28;
        mnTextRec& x = k->texts[i];
        x.visible = r.u8(t + 2);
        x.font = r.u8(t + 3);
        x.align = r.u8(t + 4);
        x.style = r.u8(t + 5);
        x.colour = r.u8(t + 6);
        // Up to and including version 0x1000 the alpha byte is not used and the text is opaque.
        // Version 0x1000 already has the new node form, so the two format switches do not fall on
        // the same version.
        x.alpha = l.version <= 0x1000 ? 255 : r.u8(t + 7);
        x.scale = r.f32(t + 8);
        x.textId = r.u32(t + 12);
        x.x = r.s16(t + 16);
        x.y = r.s16(t + 18);
        x.depth = r.s16(t + 20);
        x.width = r.s16(t + 22);
        x.height = r.s16(t + 24);
        // Unlike the texture check in part, this one has no exception for an empty list: a layout
        // without font names cannot contain a text.
        if (x.font >= l.fontNames.size())
            return fail(why, "a text names font " + std::to_string(x.font) + " of " + std::to_string(l.fontNames.size()));
    }
    k->slots.resize(slots);
    for (std::uint32_t i = 0; i < slots; ++i) {
        const std::uint32_t s = slotArray + i * 20;
        mnSlotRec& x = k->slots[i];
        x.value = r.u16(s);
        x.visible = r.u8(s + 2);
        x.kind = r.u8(s + 3);
        x.param = r.u8(s + 4);
        x.alpha = r.u8(s + 5);
        x.columns = r.u8(s + 6);
        x.rows = r.u8(s + 7);
        x.copied = r.u16(s + 8);
        x.x = r.s16(s + 10);
        x.y = r.s16(s + 12);
        x.depth = r.s16(s + 14);
        x.width = r.s16(s + 16);
        x.height = r.s16(s + 18);
    }
    return true;
}

// Reads a node record in either form: 24 bytes with animations, or 20 bytes without, where the key
// and child lists sit at offsets 8 and 16 instead of 12 and 20. In the old form drawFlags and
// moveAnims keep the values the record was constructed with. The keys of l must be parsed before
// this runs.
bool nodeRecord(const mnRead& r, std::uint32_t at, bool newForm, mnNodeRec* n, const mnOpd& l, std::string* why)
{
    if (at == 0 || !r.has(at, newForm ? 24 : 20))
        return fail(why, "a node record lies outside the file");
    n->field0 = r.u16(at);
    const std::uint32_t keyCount = r.u16(at + 2);
    n->kind = r.u8(at + 4);
    std::uint32_t animCount = 0, keyList, animList = 0, childList;
    const std::uint32_t childCount = r.u8(at + 7);
    if (newForm) {
        n->drawFlags = r.u8(at + 5);
        animCount = r.u8(at + 6);
        for (std::uint32_t m = 0; m < 3; ++m)
            n->moveAnims[m] = r.u8(at + 8 + m);
        keyList = r.u32(at + 12);
        animList = r.u32(at + 16);
        childList = r.u32(at + 20);
    } else {
        keyList = r.u32(at + 8);
        childList = r.u32(at + 16);
    }
    if (keyCount && (keyList == 0 || !r.has(keyList, std::uint64_t(keyCount) * 4)))
        return fail(why, "a node's key list lies outside the file");
    if (animCount && (animList == 0 || !r.has(animList, std::uint64_t(animCount) * 8)))
        return fail(why, "a node's animations lie outside the file");
    if (childCount && (childList == 0 || !r.has(childList, std::uint64_t(childCount) * 4)))
        return fail(why, "a node's children lie outside the file");
    n->keys.resize(keyCount);
    for (std::uint32_t i = 0; i < keyCount; ++i) {
        n->keys[i] = {r.u16(keyList + i * 4), r.u16(keyList + i * 4 + 2)};
        // This check has to come before the comparison of the keys below, which indexes l.keys
        // with these values unchecked.
        if (n->keys[i].key >= l.keys.size())
            return fail(why, "a node names key " + std::to_string(n->keys[i].key) + " of " + std::to_string(l.keys.size()));
    }
    n->anims.resize(animCount);
    for (std::uint32_t i = 0; i < animCount; ++i) {
        const std::uint32_t a = animList + i * 8;
        n->anims[i] = {r.u8(a), r.u8(a + 1), r.u8(a + 2), r.u16(a + 4), r.u16(a + 6)};
    }
    // Child node numbers are stored as read. mnOpdParse checks their range once every node is in,
    // and before acyclic and treesBounded use them as indexes.
    n->children.resize(childCount);
    for (std::uint32_t i = 0; i < childCount; ++i)
        n->children[i] = {r.u16(childList + i * 4), r.u16(childList + i * 4 + 2)};
    // The node's vertex array is sized from its first key: every key must
    // carry the same parts with the same vertex counts.
    if (!n->keys.empty()) {
        const mnKeyRec& first = l.keys[n->keys[0].key];
        for (const mnKeyEntry& e : n->keys) {
            const mnKeyRec& k = l.keys[e.key];
            if (k.parts.size() != first.parts.size())
                return fail(why, "the keys of a node differ in their parts");
            for (std::size_t p = 0; p < k.parts.size(); ++p)
                if (k.parts[p].vertexCount != first.parts[p].vertexCount)
                    return fail(why, "the keys of a node differ in their vertex counts");
        }
    }
    return true;
}

// Depth-first: a child entry that leads back to a node on the current path
// would build nodes for ever.
bool acyclic(const mnOpd& l)
{
    std::vector<std::uint8_t> mark(l.nodes.size(), 0);  // 0 new, 1 on the path, 2 done
    // Each stack element holds a node and the position of its next child to visit. Keeping the
    // path here rather than in recursive calls means a deep layout does not use up the call stack.
    std::vector<std::pair<std::uint32_t, std::size_t>> stack;
    for (std::uint32_t root = 0; root < l.nodes.size(); ++root) {
        if (mark[root])
            continue;
        stack.push_back({root, 0});
        mark[root] = 1;
        while (!stack.empty()) {
            // These names refer into the stack's last element, so neither may be used after the
            // push or pop below. That is why next is advanced while the child is being fetched,
            // before anything is pushed.
            auto& [n, next] = stack.back();
            if (next < l.nodes[n].children.size()) {
                const std::uint32_t c = l.nodes[n].children[next++].node;
                // Only a node on the current path is a cycle: with 0 to 1 to 2 to 0, node 0 still
                // has mark 1 when it is met again. Two parents sharing a child is fine, as the
                // child has mark 2 by the second visit.
                if (mark[c] == 1)
                    return false;
                if (mark[c] == 0) {
                    mark[c] = 1;
                    stack.push_back({c, 0});
                }
            } else {
                mark[n] = 2;
                stack.pop_back();
            }
        }
    }
    return true;
}

// The nodes one node record builds: itself and, per child entry, one
// child tree (slot 0xFFFF) or a grid of them (the slot of its first key).
// Saturates at `limit`.
bool treesBounded(const mnOpd& l, std::uint64_t limit)
{
    // Children have lower depth in the acyclic graph: evaluate by repeated
    // passes until stable (the graph is small).
    std::vector<std::uint64_t> size(l.nodes.size(), 0);
    std::vector<std::uint8_t> done(l.nodes.size(), 0);
    // A node is sized once all its children are. Without cycles each pass finishes at least one
    // node, so as many passes as there are nodes always suffice. This relies on acyclic having
    // succeeded.
    for (std::size_t pass = 0; pass <= l.nodes.size(); ++pass) {
        bool changed = false;
        for (std::size_t i = 0; i < l.nodes.size(); ++i) {
            if (done[i])
                continue;
            const mnNodeRec& n = l.nodes[i];
            const mnKeyRec* key0 = n.keys.empty() ? nullptr : l.key(n.keys[0].key);
            std::uint64_t total = 1;
            bool ready = true;
            for (const mnChildEntry& c : n.children) {
                if (!done[c.node]) {
                    ready = false;
                    break;
                }
                std::uint64_t count = 1;
                // A child placed by a slot is counted once per grid cell. A 3 by 4 slot holding a
                // child tree of 2 nodes adds 24, which gives 25 with the node itself. A node
                // without keys, or a slot number its first key lacks, contributes nothing.
                if (c.slot != 0xFFFF)
                    count = key0 != nullptr && c.slot < key0->slots.size()
                                ? std::uint64_t(key0->slots[c.slot].columns) * key0->slots[c.slot].rows
                                : 0;
                // Clamping to limit cannot hide an excess: total starts at 1, so adding a clamped
                // term still takes it over the limit.
                total += std::min<std::uint64_t>(count * size[c.node], limit);
                if (total > limit)
                    total = limit + 1;
            }
            if (!ready)
                continue;
            size[i] = total;
            done[i] = 1;
            changed = true;
            if (total > limit)
                return false;
        }
        if (!changed)
            break;
    }
    return true;
}

}  // namespace

// Fills out from the file bytes and copies everything it keeps, so data may be freed afterwards.
// On failure out is left partly filled and should be discarded, as mnDataLoad does. An explicit
// null check on data comes first, since the header is compared through the raw pointer.
bool mnOpdParse(const std::uint8_t* data, std::size_t size, mnOpd* out, std::string* why)
{
    const mnRead r(data, size);
    if (data == nullptr || !r.has(0, 16))
        return fail(why, "the file is shorter than its header");
    std::uint32_t textureTable, keyTable, nodeTable, fontTable, flagTable = 0;
    // Files with this tag have a 28-byte header with a version and an animation flag table. The
    // others start directly with the four table offsets in 16 bytes; they count as version 0 and
    // have no flags.
    if (std::memcmp(data, "DPOK", 4) == 0) {
        if (!r.has(0, 28))
            return fail(why, "the file is shorter than its header");
        out->version = r.u32(4);
        out->version0 = false;
        textureTable = r.u32(8);
        keyTable = r.u32(12);
        nodeTable = r.u32(16);
        fontTable = r.u32(20);
        flagTable = r.u32(24);
    } else {
        out->version = 0;
        out->version0 = true;
        textureTable = r.u32(0);
        keyTable = r.u32(4);
        nodeTable = r.u32(8);
        fontTable = r.u32(12);
    }
    out->textureNames.clear();
    out->fontNames.clear();
    if (!names(r, textureTable, &out->textureNames))
        return fail(why, "the texture name table lies outside the file");
    if (!names(r, fontTable, &out->fontNames))
        return fail(why, "the font name table lies outside the file");
    std::vector<std::uint32_t> offsets;
    if (!offsetTable(r, keyTable, &offsets))
        return fail(why, "the key table lies outside the file");
    out->keys.resize(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (!keyRecord(r, offsets[i], &out->keys[i], *out, why))
            return false;
    const bool newForm = !out->version0 && out->version >= kNodeFormVersion;
    if (!offsetTable(r, nodeTable, &offsets))
        return fail(why, "the node table lies outside the file");
    // The new form has a second array offset at byte 8 of the table, which offsetTable has not
    // covered, as it checked 8 bytes only. The array must lie inside the file, one 4-byte entry
    // per node, but its contents are not kept.
    if (newForm && nodeTable != 0 && !offsets.empty()) {
        if (!r.has(nodeTable, 12))
            return fail(why, "the node table lies outside the file");
        const std::uint32_t second = r.u32(nodeTable + 8);
        if (second != 0 && !r.has(second, std::uint64_t(offsets.size()) * 4))
            return fail(why, "the node table lies outside the file");
    }
    out->nodes.resize(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (!nodeRecord(r, offsets[i], newForm, &out->nodes[i], *out, why))
            return false;
    for (const mnNodeRec& n : out->nodes)
        for (const mnChildEntry& c : n.children)
            if (c.node >= out->nodes.size())
                return fail(why, "a child entry names node " + std::to_string(c.node) + " of " +
                                     std::to_string(out->nodes.size()));
    // The order matters: the range check above makes the child numbers usable as indexes, and the
    // absence of cycles is what lets treesBounded finish sizing every node.
    if (!acyclic(*out))
        return fail(why, "the child entries form a cycle");
    if (!treesBounded(*out, kMnMaxTreeNodes))
        return fail(why, "a node would build more than " + std::to_string(kMnMaxTreeNodes) + " nodes");
    out->animFlags.clear();
    if (flagTable != 0) {
        if (!r.has(flagTable, 12))
            return fail(why, "the animation flag table lies outside the file");
        const std::uint32_t count = r.u32(flagTable), bytes = r.u32(flagTable + 4), second = r.u32(flagTable + 8);
        if (count && (bytes == 0 || !r.has(bytes, count)))
            return fail(why, "the animation flags lie outside the file");
        if (count && second != 0 && !r.has(second, std::uint64_t(count) * 4))
            return fail(why, "the animation flag table lies outside the file");
        out->animFlags.assign(data + bytes, data + bytes + (count ? count : 0));
    }
    out->dataSize = std::uint32_t(std::min<std::size_t>(size, 0xFFFFFFFFu));
    return true;
}

// Makes the registry key: at most 31 characters, zero-filled to 32, with a three-letter extension
// cut off. For "title.opd" the length is 9, out[5] is the dot, and the key becomes "title".
// Extensions of other lengths stay, and so does any directory part. A null, empty or longer name
// is refused, not truncated.
bool mnDataName(const char* name, char (&out)[32])
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const std::size_t n = ::strnlen(name, 32);
    if (n >= 32)
        return false;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, name, n);
    if (n >= 4 && out[n - 4] == '.')
        out[n - 4] = '\0';
    return true;
}

// ---- mnOpd accessors ------------------------------------------------------------------------

const mnKeyEntry* mnOpd::keyEntry(std::uint32_t nodeIndex, std::uint32_t k) const
{
    const mnNodeRec* n = node(nodeIndex);
    return n != nullptr && k < n->keys.size() ? &n->keys[k] : nullptr;
}

const mnSlotRec* mnOpd::slot(std::uint32_t keyIndex, std::uint32_t s) const
{
    const mnKeyRec* k = key(keyIndex);
    return k != nullptr && s < k->slots.size() ? &k->slots[s] : nullptr;
}

const mnTextRec* mnOpd::text(std::uint32_t keyIndex, std::uint32_t t) const
{
    const mnKeyRec* k = key(keyIndex);
    return k != nullptr && t < k->texts.size() ? &k->texts[t] : nullptr;
}

const mnAnimRec* mnOpd::anim(std::uint32_t nodeIndex, std::uint32_t a) const
{
    const mnNodeRec* n = node(nodeIndex);
    return n != nullptr && a < n->anims.size() ? &n->anims[a] : nullptr;
}

// Setting an override also drops the handle at that index, so passing null later leaves the slot
// empty instead of bringing the old texture back. The bounds test on one array serves for both
// because mnTex::resolve gives them the same length.
void mnOpd::setTextureOverride(std::uint32_t index, gpuTex* t)
{
    if (index >= overrides.size())
        return;
    overrides[index] = t;
    textures[index] = nullptr;
}

void mnOpd::setTextureHandle(std::uint32_t index, mnTexHandle* handle)
{
    if (index >= textures.size())
        return;
    textures[index] = handle;
    overrides[index] = nullptr;
}

// An override wins over a handle. Null means that the index is out of range, or that neither is
// set, or that the handle has no texture.
gpuTex* mnOpd::texture(std::uint32_t index) const
{
    if (index < overrides.size() && overrides[index] != nullptr)
        return overrides[index];
    if (index < textures.size() && textures[index] != nullptr)
        return textures[index]->texture;
    return nullptr;
}

// ---- the layout registry ----------------------------------------------------------------------

namespace {

struct DataManager {
    std::recursive_mutex lock;
    std::list<mnOpd*> entries;
};
DataManager* gData = nullptr;

// The caller must hold gData->lock and have checked that gData exists. Stored names are 32-byte
// keys, so comparing 32 characters covers the whole name.
mnOpd* findLocked(const char* name)
{
    for (mnOpd* e : gData->entries)
        if (std::strncmp(e->name, name, 32) == 0)
            return e;
    return nullptr;
}

}  // namespace

void mnDataManagerCreate()
{
    if (gData == nullptr)
        gData = new (std::nothrow) DataManager();
}

// Deletes every layout whatever its reference count, so no layout pointer may be used or released
// afterwards. The global pointer is tested and cleared without a lock; creation and destruction
// must not overlap with other calls on the registry.
void mnDataManagerDestroy()
{
    if (gData == nullptr)
        return;
    for (mnOpd* e : gData->entries)
        delete e;
    delete gData;
    gData = nullptr;
}

bool mnDataManagerExists() { return gData != nullptr; }

// Expects the shortened key: the name is compared as given, so "title.opd" does not find a layout
// stored as "title". No reference is added for the caller.
mnOpd* mnDataFind(const char* name)
{
    if (gData == nullptr || name == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(gData->lock);
    return findLocked(name);
}

// Returns the layout with a reference for the caller, to be given back with mnDataRelease. If the
// name is already registered, the existing layout is shared and the new bytes are not parsed.
mnOpd* mnDataLoad(const char* name, const std::uint8_t* data, std::size_t size)
{
    char key[32];
    if (gData == nullptr || data == nullptr || !mnDataName(name, key))
        return nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(gData->lock);
        if (mnOpd* e = findLocked(key)) {
            e->refCount.fetch_add(1);
            return e;
        }
    }
    // Parsing and linking run without the lock, so a long load does not block lookups. The price
    // is the second search below, where the later of two loaders discards its own copy and takes
    // the registered one.
    mnOpd* e = new (std::nothrow) mnOpd();
    if (e == nullptr)
        return nullptr;
    std::string why;
    if (!mnOpdParse(data, size, e, &why)) {
        std::fprintf(stderr, "menu: layout \"%s\" refused: %s\n", key, why.c_str());
        delete e;
        return nullptr;
    }
    mnTex::resolve(e);
    // One slot per font name, in the same order, so a text's font number indexes both lists.
    e->fontSlots.clear();
    for (const std::string& f : e->fontNames)
        e->fontSlots.push_back(mnFontDataManagerFindByName(f.c_str()));
    std::memcpy(e->name, key, sizeof key);
    std::lock_guard<std::recursive_mutex> hold(gData->lock);
    // Another thread may have registered the name meanwhile.
    if (mnOpd* other = findLocked(key)) {
        delete e;
        other->refCount.fetch_add(1);
        return other;
    }
    gData->entries.push_back(e);
    return e;
}

void mnDataRelease(mnOpd* entry)
{
    if (entry == nullptr || entry->refCount.fetch_sub(1) - 1 != 0)
        return;
    if (gData != nullptr) {
        std::lock_guard<std::recursive_mutex> hold(gData->lock);
        // The entry leaves the list before it is deleted, since findLocked reads the name of every
        // listed entry.
        gData->entries.remove(entry);
    }
    delete entry;
}

std::size_t mnDataCount()
{
    if (gData == nullptr)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(gData->lock);
    return gData->entries.size();
}

// ---- the texture registry ---------------------------------------------------------------------

namespace {

// Handles in handles and released are owned and deleted by the manager; uploads only borrows
// pointers to handles that are still listed.
struct TexManager {
    std::recursive_mutex lock;
    std::list<mnTexHandle*> handles;
    std::vector<mnTexHandle*> uploads;
    // Released handles whose textures go on the main thread (a package that
    // fails on a file thread gives its textures back there).
    std::vector<mnTexHandle*> released;
};
TexManager* gTex = nullptr;

mnTexHandle* texFindLocked(const char* name)
{
    // Handles made by mnTexAcquireOwn are given no name, so empty names are passed over here.
    // Those handles can be found by texture id only.
    for (mnTexHandle* h : gTex->handles)
        if (h->name[0] != '\0' && std::strncmp(h->name, name, 32) == 0)
            return h;
    return nullptr;
}

}  // namespace

mnTexHandle::~mnTexHandle()
{
    if (texture != nullptr)
        texture->release();
    texture = nullptr;
}

void mnTexManagerCreate()
{
    if (gTex == nullptr)
        gTex = new (std::nothrow) TexManager();
}

void mnTexManagerDestroy()
{
    if (gTex == nullptr)
        return;
    for (mnTexHandle* h : gTex->handles)
        delete h;
    // A handle moves from one list to the other on its last release, so no handle is deleted twice
    // here.
    for (mnTexHandle* h : gTex->released)
        delete h;
    delete gTex;
    gTex = nullptr;
}

bool mnTexManagerExists() { return gTex != nullptr; }

mnTexHandle* mnTexFind(const char* name)
{
    if (gTex == nullptr || name == nullptr || name[0] == '\0')
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    return texFindLocked(name);
}

mnTexHandle* mnTexFindById(std::uint16_t id)
{
    if (gTex == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    for (mnTexHandle* h : gTex->handles)
        if (h->texture != nullptr && h->texture->id == id)
            return h;
    return nullptr;
}

mnTexHandle* mnTexAcquire(const std::uint8_t* data, std::size_t size, const char* name)
{
    char key[32];
    if (gTex == nullptr || data == nullptr || !mnDataName(name, key))
        return nullptr;
    // The lock is held from the search to the insertion, image decoding included. Two threads
    // asking for the same name therefore cannot both register it, and no second search is needed
    // as in mnDataLoad.
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    if (mnTexHandle* h = texFindLocked(key)) {
        h->refCount.fetch_add(1);
        return h;
    }
    gpuTex* t = gpuTex::gpuTexFromImage(data, size, 0);
    if (t == nullptr)
        return nullptr;
    // A menu texture keeps its mip chain.
    t->params.singleLevel = 0;
    mnTexHandle* h = new (std::nothrow) mnTexHandle();
    if (h == nullptr) {
        delete t;
        return nullptr;
    }
    std::memcpy(h->name, key, sizeof key);
    h->texture = t;
    gTex->handles.push_back(h);
    return h;
}

// Shares the handle of a texture with the same id if there is one, otherwise makes a new one.
// mnTexAcquireOwn takes the lock again while it is held here, which works only because the mutex
// is recursive.
mnTexHandle* mnTexAcquireObject(gpuTex* texture)
{
    if (gTex == nullptr || texture == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    for (mnTexHandle* h : gTex->handles)
        if (h->texture != nullptr && h->texture->id == texture->id) {
            h->refCount.fetch_add(1);
            return h;
        }
    return mnTexAcquireOwn(texture);
}

// Makes a new handle every time, even if the texture already has one. The handle's destructor
// calls release on the texture, so the caller hands over one reference to it.
mnTexHandle* mnTexAcquireOwn(gpuTex* texture)
{
    if (gTex == nullptr || texture == nullptr)
        return nullptr;
    mnTexHandle* h = new (std::nothrow) mnTexHandle();
    if (h == nullptr)
        return nullptr;
    h->texture = texture;
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    gTex->handles.push_back(h);
    return h;
}

void mnTexRelease(mnTexHandle* handle)
{
    if (handle == nullptr || handle->refCount.fetch_sub(1) - 1 > 0)
        return;
    if (gTex != nullptr) {
        std::lock_guard<std::recursive_mutex> hold(gTex->lock);
        gTex->handles.remove(handle);
        // A pending upload is cancelled as well; otherwise the flush would use a handle it has
        // just deleted from the released list.
        gTex->uploads.erase(std::remove(gTex->uploads.begin(), gTex->uploads.end(), handle), gTex->uploads.end());
        gTex->released.push_back(handle);
        return;
    }
    delete handle;
}

// Queues the handle without adding a reference. A handle already waiting is not queued twice, so
// repeated requests before a flush lead to one update.
void mnTexUpload(mnTexHandle* handle)
{
    if (gTex == nullptr || handle == nullptr || handle->texture == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    if (std::find(gTex->uploads.begin(), gTex->uploads.end(), handle) == gTex->uploads.end())
        gTex->uploads.push_back(handle);
}

// Call this on the main thread: it deletes the released handles, and with them gives back their
// textures, before it serves the queued uploads.
void mnTexFlushUploads()
{
    if (gTex == nullptr)
        return;
    std::vector<mnTexHandle*> todo;
    {
        std::lock_guard<std::recursive_mutex> hold(gTex->lock);
        for (mnTexHandle* h : gTex->released)
            delete h;
        gTex->released.clear();
        todo.swap(gTex->uploads);
        for (mnTexHandle* h : todo) {
            const std::int32_t s = h->texture->loadState.load();
            // A texture whose load is queued, running or done gets no update here. Its request is
            // dropped, not kept for the next flush, as the swap has already emptied the queue.
            if (s != kGpuTexLoadQueued && s != kGpuTexLoadRunning && s != kGpuTexLoadDone)
                h->texture->update();
        }
    }
}

std::size_t mnTexCount()
{
    if (gTex == nullptr)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(gTex->lock);
    return gTex->handles.size();
}

// Links each texture name to a handle registered by now; a name not found leaves null, which
// setTextureHandle or setTextureOverride can fill later. No reference is added, so the handles
// must be kept alive by their holders for as long as the layout uses them.
void mnTex::resolve(mnOpd* entry)
{
    if (entry == nullptr || entry->textureNames.empty())
        return;
    const std::size_t n = entry->textureNames.size();
    entry->textures.assign(n, nullptr);
    entry->overrides.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = entry->textureNames[i];
        mnTexHandle* h = mnTexFind(name.c_str());
        // The second try appends ".tex" in a buffer of 128 characters: a
        // name that would not fit is not tried.
        if (h == nullptr && name.size() + 5 <= 128) {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, "%s.tex", name.c_str());
            h = mnTexFind(buffer);
        }
        entry->textures[i] = h;
    }
}
