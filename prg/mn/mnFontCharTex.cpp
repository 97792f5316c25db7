/*
 * Builds one texture per character and shares it between users by reference count. Entries sit in
 * buckets by font and edge style, where a get looks first. Plain characters of the main font are
 * also listed in a cache that outlives their textures and remembers how often each was asked for.
 * A flush ranks that cache and flags the entries whose textures stay when nobody uses them. Other
 * entries are deleted with their last user, and entries still in use when the manager is destroyed
 * are deleted by their last release.
 */
#include "prg/mn/mnFontCharTex.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/mn/mnFont.h"
#include "zq/gpuTex.h"

namespace {

mnFontCharTexManager* gCharTex = nullptr;

// 5 x 5 stamps, rows top to bottom, bit 4 the leftmost column.
constexpr std::uint8_t kStamps[kMnEdgeStyles][5] = {
    {0, 0, 0, 0, 0},
    {0b00000, 0b00000, 0b00011, 0b00111, 0b00110},
    {0b01110, 0b11111, 0b11011, 0b11111, 0b01110},
};

// Column j counts from the left, so row 0b00011 sets columns 3 and 4. With the stamp's centre at
// row 2, column 2, style 1 falls to the right and below, and style 2 surrounds the centre.
bool stampSet(std::int32_t style, int i, int j) { return ((kStamps[style][i] >> (4 - j)) & 1) != 0; }

void dropTexture(mnFontCharTex* e)
{
    if (e->texture != nullptr)
        e->texture->release();
    // Null marks the texture as gone; a later get of a cached entry builds it again on seeing
    // this.
    e->texture = nullptr;
}

// The bucket index must be formed just as in the get, or the entry would be sought in the wrong
// list.
void leaveBucket(mnFontCharTexManager* m, mnFontCharTex* e)
{
    if (!e->inBucket)
        return;
    m->buckets[e->font * kMnEdgeStyles + e->style].remove(e);
    e->inBucket = false;
}

// Names the entries that are also in the cache list. It must agree with the conditions in the get:
// an entry taken for any other kind is deleted on its last release, and the cache would keep a
// dead pointer.
bool mainPlain(const mnFontCharTexManager* m, const mnFontCharTex* e)
{
    return e->font == m->mainFont && e->style == 0;
}

}  // namespace

// Answers a new texture for the caller to release, or null when the font is not ready or the glyph
// is absent or has no pixels. A glyph of 10 x 12 gives 10 x 12 plain, 10 x 16 with an invisible
// edge and 16 x 16 with a visible one.
gpuTex* mnFontCharTexMake(std::int32_t font, std::int32_t style, std::uint32_t code, const std::uint8_t text[4],
                          const std::uint8_t edge[4])
{
    mnFontDataManager* fm = mnFontDataManagerPeek();
    mnFontData* f = fm != nullptr && font >= 0 ? fm->get(std::uint32_t(font)) : nullptr;
    const mnGlyph* g = f != nullptr && f->bound() ? f->lookup(code) : nullptr;
    if (g == nullptr || g->width <= 0 || g->height <= 0)
        return nullptr;
    gpuTex* cell = mnFontGlyphImage(*f, *g);
    if (cell == nullptr)
        return nullptr;
    const int w = g->width, h = g->height;
    const auto index = [&](int x, int y) { return cell->pixels[std::size_t(y) * cell->width + std::size_t(x)]; };
    std::uint8_t palette[1024] = {};
    // A 4-bit font fills only the first 64 bytes; the other entries stay zero.
    std::memcpy(palette, f->palette.data(), std::min<std::size_t>(f->palette.size(), sizeof palette));

    gpuTex* t = nullptr;
    if (style == 0 || edge[3] == 0) {
        // Plain, or an edge nobody sees: the indices with the font's palette;
        // an edge style keeps its two rows of room above.
        const int rows = style == 0 ? h : int(mnPowerOfTwoAtLeast2(std::uint32_t(h + 4)));
        // With 12 glyph rows in 16, the glyph takes rows 2 to 13, the same height at which the
        // edged form puts it.
        const int top = style == 0 ? 0 : 2;
        t = new (std::nothrow) gpuTex(kGpuTexPaletted, std::uint16_t(w), std::uint16_t(rows), 0);
        if (t != nullptr) {
            std::memcpy(t->palette, palette, sizeof palette);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    t->pixels[std::size_t(y + top) * std::size_t(w) + std::size_t(x)] = index(x, y);
        }
    } else {
        // The extra 4 leave 2 pixels on each side, as much as a 5 x 5 stamp reaches beyond its
        // centre. Without them the last stamps would write outside the image.
        const std::uint32_t W = mnPowerOfTwoAtLeast2(std::uint32_t(w + 4));
        const std::uint32_t H = mnPowerOfTwoAtLeast2(std::uint32_t(h + 4));
        t = new (std::nothrow) gpuTex(kGpuTex32, std::uint16_t(W), std::uint16_t(H), 0);
        if (t != nullptr) {
            // The text colour is multiplied into the palette, as this texture carries its own
            // colours: 200 with 128 gives 100. Alpha stays the font's.
            for (int i = 0; i < 256; ++i)
                for (int c = 0; c < 3; ++c)
                    palette[i * 4 + c] = std::uint8_t(std::uint32_t(palette[i * 4 + c]) * text[c] / 255);
            const auto px = [&](int x, int y) { return t->pixels + (std::size_t(y) * W + std::size_t(x)) * 4; };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t a = palette[index(x, y) * 4 + 3];
                    if (a == 0)
                        continue;
                    // The edge is as faint as the glyph pixel that casts it: edge alpha 255 with
                    // pixel alpha 128 gives 128.
                    const auto m = std::uint8_t(std::uint32_t(edge[3]) * a / 255);
                    for (int i = 0; i < 5; ++i)
                        for (int j = 0; j < 5; ++j) {
                            if (!stampSet(style, i, j))
                                continue;
                            std::uint8_t* p = px(x + j, y + i);
                            // Neighbouring stamps overlap. Keeping the strongest alpha instead of
                            // adding makes the result independent of the order and stops soft
                            // pixels from building up.
                            if (p[3] == 0) {
                                p[0] = edge[0];
                                p[1] = edge[1];
                                p[2] = edge[2];
                                p[3] = m;
                            } else if (p[3] < m) {
                                p[3] = m;
                            }
                        }
                }
            // The glyph goes on in a second pass, because its soft pixels must blend with the
            // finished edge.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* c = palette + index(x, y) * 4;
                    const std::uint32_t a = c[3];
                    if (a == 0)
                        continue;
                    // The offset of 2 is the stamp's centre, so the glyph lies in the middle of
                    // its edge.
                    std::uint8_t* p = px(x + 2, y + 2);
                    if (a == 255) {
                        p[0] = c[0];
                        p[1] = c[1];
                        p[2] = c[2];
                        p[3] = 255;
                    } else {
                        // A soft pixel mixes with the edge colour beneath: white at alpha 128 over
                        // a black edge gives 128.
                        for (int k = 0; k < 3; ++k)
                            p[k] = std::uint8_t(((255 - a) * p[k] + a * c[k]) / 255);
                        p[3] = std::uint8_t(((255 - a) * p[3] + a * a) / 255);
                    }
                }
        }
    }
    // The cell image was only a source and is released even when the texture could not be made.
    cell->release();
    if (t != nullptr)
        t->id = kMnCharTexId;
    return t;
}

mnFontCharTexManager* mnFontCharTexManagerGet()
{
    if (gCharTex == nullptr)
        gCharTex = new (std::nothrow) mnFontCharTexManager();
    return gCharTex;
}

mnFontCharTexManager* mnFontCharTexManagerPeek() { return gCharTex; }

void mnFontCharTexManagerDestroy()
{
    mnFontCharTexManager* m = gCharTex;
    if (m == nullptr)
        return;
    // Entries still referenced belong to their users' glyphs: the cache and
    // the buckets let go of them; those without users go now.
    std::vector<mnFontCharTex*> all(m->cache.begin(), m->cache.end());
    // Plain main-font entries can be in both lists, so each is collected once; otherwise it would
    // be deleted twice. Edged entries and those of other fonts are found only in the buckets.
    for (auto& b : m->buckets)
        for (mnFontCharTex* e : b)
            if (std::find(all.begin(), all.end(), e) == all.end())
                all.push_back(e);
    for (mnFontCharTex* e : all) {
        // The buckets are about to go, so entries that live on must not claim to be in one.
        e->inBucket = false;
        if (e->refs == 0) {
            dropTexture(e);
            delete e;
        }
    }
    delete m;
    gCharTex = nullptr;
}

void mnFontCharTexManagerCreate() { mnFontCharTexManagerGet(); }
void mnFontCharTexManagerDelete() { mnFontCharTexManagerDestroy(); }

// Creates the manager if needed. The limit is the number of cached characters a flush lets keep
// their textures; a negative one counts as 0.
void mnFontCharTexSetup(std::int32_t keepLimit, bool enabled)
{
    if (mnFontCharTexManager* m = mnFontCharTexManagerGet()) {
        m->capacity = keepLimit > 0 ? std::uint32_t(keepLimit) : 0;
        m->enabled = enabled ? 1 : 0;
    }
}

// Each entry returned needs one release. An entry can come back without a texture, for example for
// a code the font lacks, so users must test for that. A style out of range is treated as plain,
// while a font out of range gives null.
mnFontCharTex* mnFontCharTexGet(std::int32_t font, std::int32_t style, std::uint32_t code, const std::uint8_t text[4],
                                const std::uint8_t edge[4])
{
    mnFontCharTexManager* m = mnFontCharTexManagerGet();
    if (m == nullptr || font < 0 || font >= m->fontCount)
        return nullptr;
    if (style < 0 || style >= kMnEdgeStyles)
        style = 0;
    static const std::uint8_t kZero[4] = {0, 0, 0, 0};
    if (text == nullptr)
        text = kZero;
    // A missing edge colour has alpha 0, so an edge style is then drawn without its edge.
    if (edge == nullptr)
        edge = kZero;
    auto& bucket = m->buckets[font * kMnEdgeStyles + style];
    mnFontCharTex* found = nullptr;
    for (mnFontCharTex* e : bucket) {
        if (e->code != code)
            continue;
        // A plain character is tinted by its vertices; an edged one carries
        // its colours.
        if (style != 0 &&
            (std::memcmp(e->textColour, text, 4) != 0 || std::memcmp(e->edgeColour, edge, 4) != 0))
            continue;
        found = e;
        break;
    }
    if (found == nullptr) {
        // The bucket search failed, but a cached character whose texture was dropped may still be
        // listed here. Using it again keeps its request count; a second entry would split the
        // count.
        if (font == m->mainFont && style == 0)
            for (mnFontCharTex* e : m->cache)
                if (e->code == code) {
                    found = e;
                    break;
                }
        if (found == nullptr) {
            found = new (std::nothrow) mnFontCharTex();
            if (found == nullptr)
                return nullptr;
            found->font = font;
            found->style = style;
            found->code = code;
            std::memcpy(found->textColour, text, 4);
            std::memcpy(found->edgeColour, edge, 4);
            if (font == m->mainFont && style == 0)
                m->cache.push_back(found);
        }
        bucket.push_back(found);
        found->inBucket = true;
        // The texture is made only when an entry enters its bucket. A bucket hit does not try
        // again.
        if (found->texture == nullptr)
            found->texture = mnFontCharTexMake(font, style, code, text, edge);
    }
    // The first counter falls again with each release, the second only rises here and serves as
    // the ranking.
    ++found->refs;
    ++found->acquisitions;
    m->changed = 1;
    return found;
}

void mnFontCharTexRelease(mnFontCharTex* e)
{
    mnFontCharTexManager* m = gCharTex;
    if (e == nullptr)
        return;
    if (m == nullptr) {
        // The manager went first: the last user deletes the entry.
        if (e->refs > 0 && --e->refs == 0) {
            dropTexture(e);
            delete e;
        }
        return;
    }
    m->changed = 1;
    if (e->refs == 0)
        return;
    if (--e->refs != 0)
        return;
    // After the last user there are three outcomes. Entries outside the cache are deleted. Cached
    // ones without the keep flag lose their texture and bucket place but stay listed with their
    // count. Flagged ones keep everything, so the next get finds them ready.
    if (!mainPlain(m, e)) {
        leaveBucket(m, e);
        dropTexture(e);
        delete e;
    } else if (!(e->flags & 1)) {
        dropTexture(e);
        leaveBucket(m, e);
    }
}

void mnFontCharTexUpload(mnFontCharTex* e)
{
    if (e == nullptr || e->texture == nullptr)
        return;
    const std::int32_t s = e->texture->loadState.load();
    // Asks for the update only when no load is queued, running or done, so repeated calls for one
    // character start no second load.
    if (s != kGpuTexLoadQueued && s != kGpuTexLoadRunning && s != kGpuTexLoadDone)
        e->texture->update();
}

void mnFontCharTexFlush()
{
    mnFontCharTexManager* m = gCharTex;
    if (m == nullptr || !m->changed)
        return;
    if (m->cache.size() > m->capacity) {
        // Most requested first; the stable sort leaves equal counts in their former order.
        std::stable_sort(m->cache.begin(), m->cache.end(), [](const mnFontCharTex* a, const mnFontCharTex* b) {
            return a->acquisitions > b->acquisitions;
        });
        for (std::size_t i = 0; i < m->cache.size(); ++i) {
            mnFontCharTex* e = m->cache[i];
            if (i < m->capacity) {
                e->flags |= 1;
                continue;
            }
            // With a limit of 2 and counts of 9, 5 and 1, the third entry loses its flag. If it is
            // still in use its texture stays for now, and its last release drops it.
            e->flags &= std::uint8_t(~1u);
            if (e->refs == 0) {
                dropTexture(e);
                leaveBucket(m, e);
            }
        }
        m->changed = 0;
    } else {
        // Everything fits within the limit, so all cached characters may keep their textures.
        for (mnFontCharTex* e : m->cache)
            e->flags |= 1;
    }
}

void mnFontCharTexTrim() { mnFontCharTexFlush(); }
