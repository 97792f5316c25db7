/*
 * Turns a font file into a glyph table, glyph bitmaps and finished text textures. One shared
 * manager holds the font slots: the first load call of a slot creates its font and starts the file
 * load, and later calls share it by reference count. When the data arrives, bind checks it and
 * fills the table that lookup searches. A text is then laid out by its own rebuild, composed from
 * its glyph images into one paletted image, and handed to a texture handle for upload. Composing
 * only peeks at the manager, so without a font already loaded there is no image.
 */
#include "prg/mn/mnFont.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <new>

#include "prg/mn/mnOpd.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"

// ---- font files -------------------------------------------------------------------------------

bool mnFontData::bind(const std::uint8_t* data, std::size_t size)
{
    const mnRead r(data, size);
    if (data == nullptr || !r.has(0, 24) || std::memcmp(data, "TNFK", 4) != 0)
        return false;
    const std::uint8_t bits = r.u8(8);
    if (bits != 4 && bits != 8)
        return false;
    // The counts and offsets come from the file, so palette and table are range-checked before
    // use. The palette has 4 bytes per colour: 64 bytes at 4 bits, 1024 at 8. The 64-bit product
    // keeps a huge glyph count from wrapping round to a small one.
    const std::uint32_t count = r.u32(12), paletteAt = r.u32(16), tableAt = r.u32(20);
    const std::uint32_t paletteBytes = (1u << bits) * 4;
    if (!r.has(paletteAt, paletteBytes) || !r.has(tableAt, std::uint64_t(count) * 16))
        return false;
    // The glyphs go into a local table first. A refusal anywhere in the loop therefore leaves the
    // object's current font as it was.
    std::vector<mnGlyph> table(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = tableAt + std::uint64_t(i) * 16;
        mnGlyph& g = table[i];
        g.code = r.u32(at);
        // The metrics are signed bytes. Offsets and advance may be negative, while a size byte
        // above 127 reads as negative and is refused below.
        g.cellWidth = std::int8_t(r.u8(at + 4));
        g.cellHeight = std::int8_t(r.u8(at + 5));
        g.width = std::int8_t(r.u8(at + 6));
        g.height = std::int8_t(r.u8(at + 7));
        g.xOffset = std::int8_t(r.u8(at + 8));
        g.yOffset = std::int8_t(r.u8(at + 9));
        g.advance = std::int8_t(r.u8(at + 10));
        g.bitmap = r.u32(at + 12);
        // Equal codes are refused as well as descending ones, so a code has at most one glyph.
        if (i > 0 && table[i - 1].code >= g.code)
            return false;  // the look-up is a binary search
        if (g.width < 0 || g.height < 0 || g.cellWidth < 0 || g.cellHeight < 0 || g.width > g.cellWidth ||
            g.height > g.cellHeight)
            return false;
        // A 4-bit row is padded to whole bytes: a glyph 5 pixels wide takes 3 bytes a row. Glyphs
        // without pixels need no valid bitmap offset.
        const std::uint64_t rowBytes = bits == 8 ? std::uint64_t(g.width) : (std::uint64_t(g.width) + 1) / 2;
        if (g.width > 0 && g.height > 0 && !r.has(g.bitmap, rowBytes * std::uint64_t(g.height)))
            return false;
    }
    file.assign(data, data + size);
    bitsPerPixel = bits;
    lineHeight = std::int8_t(r.u8(9));
    palette.assign(data + paletteAt, data + paletteAt + paletteBytes);
    glyphs = std::move(table);
    // The remembered glyph points into the table that was just replaced, so it must be forgotten
    // here.
    lastGlyph = nullptr;
    // The table is sorted, so this is the advance of the lowest code in the font.
    spaceAdvance = glyphs.empty() ? 0 : glyphs[0].advance;
    return true;
}

// The returned pointer leads into the glyph table and holds only until the next bind. A miss
// leaves the last remembered glyph unchanged.
const mnGlyph* mnFontData::lookup(std::uint32_t code)
{
    // The bounds are signed: an empty table starts with hi at -1 and the loop does not run.
    std::int64_t lo = 0, hi = std::int64_t(glyphs.size()) - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        if (glyphs[std::size_t(mid)].code == code) {
            lastGlyph = &glyphs[std::size_t(mid)];
            return lastGlyph;
        }
        if (glyphs[std::size_t(mid)].code < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

// ---- manager ----------------------------------------------------------------------------------

namespace {

const mnFontDataManager::Name kFontNames[2] = {{sysFileIdMenuFontWkm, "wkm"}, {sysFileIdMenuFontWkb, "wkb"}};
mnFontDataManager* gFonts = nullptr;

}  // namespace

mnFontDataManager::~mnFontDataManager()
{
    for (mnFontSlot& s : slots) {
        mnDataHolder::dispose(s.font);
        s.font = nullptr;
    }
}

void mnFontDataManager::init()
{
    // A second call would otherwise overwrite the slots and lose the fonts they hold.
    if (!slots.empty())
        return;
    names = kFontNames;
    count = 2;
    slots.assign(count, mnFontSlot{});
}

// Every successful call adds one reference and needs its own release. The two options count only
// for the call that creates the font; later callers get the existing one. The font comes back
// while its file may still be loading.
mnFontData* mnFontDataManager::load(std::uint32_t slot, std::uint8_t a, std::uint8_t b)
{
    if (slot >= slots.size())
        return nullptr;
    mnFontSlot& s = slots[slot];
    if (s.font == nullptr) {
        s.font = new (std::nothrow) mnFontData(names[slot].file, a, b);
        if (s.font == nullptr)
            return nullptr;
        s.font->start();
    }
    s.font->refCount += 1;
    return s.font;
}

void mnFontDataManager::release(std::uint32_t slot)
{
    if (slot >= slots.size() || slots[slot].font == nullptr)
        return;
    mnFontData* f = slots[slot].font;
    if (--f->refCount <= 0) {
        // The slot is emptied before the font is disposed of, so a later load starts a new one.
        slots[slot].font = nullptr;
        mnDataHolder::dispose(f);
    }
}

mnFontData* mnFontDataManager::get(std::uint32_t slot) const
{
    return slot < slots.size() ? slots[slot].font : nullptr;
}

std::int32_t mnFontDataManager::findByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (std::uint32_t i = 0; i < count; ++i)
        if (std::strcmp(names[i].name, name) == 0)
            return std::int32_t(i);
    return -1;
}

std::int32_t mnFontDataManager::loaded(std::uint32_t slot) const
{
    mnFontData* f = get(slot);
    if (f == nullptr)
        return 0;
    return f->loaded() ? 2 : 1;
}

bool mnFontDataManager::failed(std::uint32_t slot) const
{
    // Tells a failed load from a running one, which the state number 1 does not.
    const mnFontData* f = get(slot);
    return f != nullptr && f->loadFailed();
}

// Creates the manager on first use and may answer null when memory runs out. Code that must not
// create it uses the peek below.
mnFontDataManager* mnFontDataManagerGet()
{
    if (gFonts == nullptr) {
        gFonts = new (std::nothrow) mnFontDataManager();
        if (gFonts != nullptr)
            gFonts->init();
    }
    return gFonts;
}

mnFontDataManager* mnFontDataManagerPeek() { return gFonts; }

void mnFontDataManagerDestroy()
{
    delete gFonts;
    gFonts = nullptr;
}

std::int32_t mnFontDataManagerFindByName(const char* name)
{
    // The name table is constant: the look-up needs no manager object.
    for (std::int32_t i = 0; i < 2; ++i)
        if (name != nullptr && std::strcmp(kFontNames[i].name, name) == 0)
            return i;
    return -1;
}

// ---- glyphs -----------------------------------------------------------------------------------

bool mnFontIsIconRange(std::uint32_t code) { return code >= 0xEE8080u && code <= 0xEE82B8u; }

gpuTex* mnFontGlyphImage(const mnFontData& font, const mnGlyph& g)
{
    if (g.cellWidth <= 0 || g.cellHeight <= 0)
        return nullptr;
    gpuTex* image = new (std::nothrow) gpuTex(kGpuTexPaletted, std::uint16_t(g.cellWidth), std::uint16_t(g.cellHeight), 0);
    if (image == nullptr)
        return nullptr;
    image->id = kMnGlyphImageId;
    // Rows in the image are a cell apart, rows in the file only a glyph width apart. The two
    // strides must not be mixed.
    const std::size_t cellW = std::size_t(g.cellWidth);
    const mnRead r(font.file.data(), font.file.size());
    if (font.bitsPerPixel == 8) {
        for (int row = 0; row < g.height; ++row)
            for (int c = 0; c < g.width; ++c)
                image->pixels[std::size_t(row) * cellW + std::size_t(c)] =
                    r.u8(g.bitmap + std::uint64_t(row) * std::uint64_t(g.width) + std::uint64_t(c));
    } else if (font.bitsPerPixel == 4) {
        const std::uint64_t rowBytes = (std::uint64_t(g.width) + 1) / 2;
        for (int row = 0; row < g.height; ++row)
            for (int c = 0; c < g.width; ++c) {
                // The high half of a byte is the left pixel: 0xA3 gives index 10, then index 3.
                // Column 5 reads the low half of byte 2.
                const std::uint8_t b = r.u8(g.bitmap + std::uint64_t(row) * rowBytes + std::uint64_t(c) / 2);
                image->pixels[std::size_t(row) * cellW + std::size_t(c)] = (c & 1) ? (b & 15) : (b >> 4);
            }
    }
    return image;
}

mnFontCharImage::~mnFontCharImage()
{
    if (image != nullptr)
        image->release();
    image = nullptr;
}

// May be called again on the same record, since the earlier image is released first. True means a
// glyph was found; the image can still be null, for instance with an empty cell.
bool mnFontCharImage::init(std::uint32_t c, std::int32_t fontId)
{
    if (image != nullptr)
        image->release();
    image = nullptr;
    cellWidth = cellHeight = 0;
    mnFontData* f = nullptr;
    // The resolved font can differ from the one asked for, with icons or the "?" substitute, so
    // the bitmap must be read from f and not from fontId.
    const mnGlyph* g = mnFontResolve(c, fontId, this, &f);
    if (g == nullptr)
        return false;
    cellWidth = g->cellWidth;
    cellHeight = g->cellHeight;
    image = mnFontGlyphImage(*f, *g);
    return true;
}

// ---- text images ------------------------------------------------------------------------------

mnFontStrImage::~mnFontStrImage() { freeGlyphs(); }

void mnFontStrImage::freeGlyphs()
{
    for (mnFontCharImage* g : glyphs)
        delete g;
    glyphs.clear();
}

// Appends to the list, so glyphs of an earlier layout must be freed first.
void mnFontStrImage::makeGlyphs()
{
    const std::vector<std::uint32_t> codes = glyphCodes();
    glyphs.reserve(codes.size());
    for (std::uint32_t c : codes) {
        auto* g = new mnFontCharImage();
        // The result is ignored on purpose of position: a code without a glyph still gets a
        // record, so index i in the list stays code i of the text.
        g->init(c, font);
        glyphs.push_back(g);
    }
}

std::uint32_t mnPowerOfTwoAtLeast2(std::uint32_t v)
{
    std::uint32_t p = 2;
    // Gives 2 for 0, 8 for 5 and 64 for 64. The second test stops at the top bit; one more shift
    // would make p zero and the loop endless.
    while (p < v && p < 0x80000000u)
        p <<= 1;
    return p;
}

namespace {

std::uint32_t truncated(float f)
{
    // Written as a negation so that NaN also becomes 0.
    if (!(f > 0.0f))
        return 0;
    // This is the largest float below 2^32. Converting anything larger to 32 bits would be
    // undefined.
    if (f >= 4294967040.0f)
        return 0xFFFFFF00u;
    return std::uint32_t(f);
}

}  // namespace

// For example, a box 100.5 wide with open height and a measured height of 40 gives 128 x 64.
void mnTextImageSize(float widest, float totalHeight, float boxWidth, float boxHeight, std::uint32_t* w,
                     std::uint32_t* h)
{
    // A dimension the box leaves open takes the measured size: FLT_MAX is no
    // image size.
    *w = mnPowerOfTwoAtLeast2(truncated(boxWidth != FLT_MAX ? boxWidth : widest));
    *h = mnPowerOfTwoAtLeast2(truncated(boxHeight != FLT_MAX ? boxHeight : totalHeight));
}

gpuImage* mnTextImageCompose(const mnFontStrImage& s)
{
    mnFontDataManager* m = mnFontDataManagerPeek();
    // The slot may hold a font whose file has not arrived yet; the bound test below catches that.
    mnFontData* f = m != nullptr && s.font >= 0 ? m->get(std::uint32_t(s.font)) : nullptr;
    if (f == nullptr || !f->bound())
        return nullptr;
    std::uint32_t w = 0, h = 0;
    mnTextImageSize(s.widest, s.totalHeight, s.boxWidth, s.boxHeight, &w, &h);
    if (w > 4096 || h > 4096)
        return nullptr;
    gpuImage* image = gpuImageCreateBlank(kGpuTexPaletted, 0, std::uint16_t(w), std::uint16_t(h));
    if (image == nullptr)
        return nullptr;
    image->id = std::uint16_t(image->uniqueId);
    for (const mnFontCharImage* g : s.glyphs) {
        if (g == nullptr || g->image == nullptr)
            continue;
        // Positions may be fractional or negative. They are cut to whole pixels once per glyph,
        // and the clipping is done per pixel.
        const std::int64_t gx = std::int64_t(g->x), gy = std::int64_t(g->y);
        for (std::int64_t row = 0; row < g->image->height; ++row)
            for (std::int64_t c = 0; c < g->image->width; ++c) {
                const std::int64_t x = gx + c, y = gy + row;
                if (x < 0 || y < 0 || x >= std::int64_t(w) || y >= std::int64_t(h))
                    continue;
                // The whole cell is copied, background indices included. Where two cells overlap,
                // the later glyph replaces the earlier one.
                image->pixels[std::size_t(y) * w + std::size_t(x)] =
                    g->image->pixels[std::size_t(row) * g->image->width + std::size_t(c)];
            }
    }
    std::memcpy(image->palette, f->palette.data(), std::min<std::size_t>(f->palette.size(), 1024));
    if (s.colourFlag) {
        // The colour replaces red, green and blue, while the font's alpha is scaled and so keeps
        // the glyph's shading: alpha 128 with colour alpha 128 gives 64. Entries from 16 upwards
        // keep the font's colours.
        for (int i = 0; i < 16; ++i) {
            std::uint8_t* e = image->palette + i * 4;
            e[0] = s.colour[0];
            e[1] = s.colour[1];
            e[2] = s.colour[2];
            e[3] = std::uint8_t(std::uint32_t(e[3]) * s.colour[3] / 255);
        }
    }
    return image;
}

gpuImage* mnFontTexMake(mnFontStrImage* s)
{
    if (s == nullptr || !s->hasText)
        return nullptr;
    // A text image breaks its lines itself.
    s->align &= std::uint8_t(~0x10u);
    // The layout must be renewed before composing, because the flag change above can move the line
    // breaks. The flag stays cleared in the caller's object.
    s->rebuild();
    return mnTextImageCompose(*s);
}

mnTexHandle* mnFontTexMakeTexture(mnFontStrImage* s)
{
    gpuImage* image = mnFontTexMake(s);
    if (image == nullptr)
        return nullptr;
    mnTexHandle* h = mnTexAcquireObject(image);
    if (h != nullptr && h->texture != image) {
        // Another texture already holds this id (not every texture's id
        // comes from the unique ids): sharing its handle would show that
        // picture for the text and lose the text image.
        mnTexRelease(h);
        h = mnTexAcquireOwn(image);
    }
    if (h == nullptr) {
        // No handle took the image, so it is still owned here and must be released.
        image->release();
        return nullptr;
    }
    // The image is rounded up to powers of two, so the handle also carries the part the text
    // covers: a text 100 wide in an image of 128 gives 100.
    h->usedWidth = std::uint16_t(std::min<std::uint32_t>(truncated(s->widest), image->width));
    h->usedHeight = std::uint16_t(std::min<std::uint32_t>(truncated(s->totalHeight), image->height));
    mnTexUpload(h);
    return h;
}

mnTexHandle* mnFontSetupAndMake(mnFontStrImage* s, const char* text, float boxWidth, float boxHeight)
{
    if (s == nullptr)
        return nullptr;
    const float box[2] = {boxWidth, boxHeight};
    // Scale 1, since text images are made at the font's own size. FLT_MAX as a box dimension
    // leaves that dimension to the measured text.
    s->setup(1.0f, text, box);
    return mnFontTexMakeTexture(s);
}
