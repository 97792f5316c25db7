#pragma once
// Writers of the menu data formats: layouts ("DPOK"), string units, package
// blocks, mixed archives and fonts ("TNFK"); and the reader of the layout
// source form under data/menu/.
//
// Layout file (little-endian; every pointer is a 32-bit offset from the
// file start, 0 for none): header {"DPOK", version, texture name table,
// key table, node table, font name table, animation flag table}; tables
// {count, offset of an array of count offsets} (the node table and the flag
// table carry a third word, the offset of a second array); key record {part
// count, text count, slot count, x, y, depth, part pointer array, texts,
// slots}; part record (28 bytes) {visible, 0, colour mode, texture index,
// R, G, B, A, x, y, depth, vertex count, shapes, texture coordinates,
// colours}; node record (24 bytes) {0, key count, kind, draw flags,
// animation count, child count, 255 x3, 0, key list, animations, children}.
// Version-0 files have no magic: four offsets, then 20-byte node records.
//
// String unit: {count, unit number, 0} then 12-byte entries {id, 6 zero
// bytes, text offset}.
//
// Package block: a relocatable block {count, table offset} with 12-byte
// entries {data offset, data size, name offset}.
//
// Font: {"TNFK", 0, bits per pixel, line height, 0, glyph count, palette
// offset, glyph table offset}; 16-byte glyphs {code, cell w, cell h, bitmap
// w, bitmap h, x offset, y offset, advance, 0, bitmap offset}, sorted by
// code; bitmaps of palette indices, rows on byte boundaries.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace klvtools {

struct MenuLayoutPart {
    std::uint8_t visible = 1;
    std::uint8_t colourMode = 0;
    std::uint8_t texture = 0;
    std::array<std::uint8_t, 4> rgba{255, 255, 255, 255};
    std::int16_t x = 0, y = 0, depth = 0;
    // Per vertex: x, y (sixteenths of a pixel), depth; u, v (1/4096); and,
    // in colour mode 1, R, G, B, A.
    std::vector<std::array<std::int16_t, 3>> positions;
    std::vector<std::array<std::int16_t, 2>> uvs;
    std::vector<std::array<std::uint8_t, 4>> colours;
};

struct MenuLayoutText {
    std::uint8_t visible = 1, font = 0, align = 0, style = 0, colour = 0, alpha = 255;
    float scale = 1.0f;
    std::uint32_t textId = 0;
    std::int16_t x = 0, y = 0, depth = 0, width = 0, height = 0;
};

struct MenuLayoutSlot {
    std::uint16_t value = 0;
    std::uint8_t visible = 1, kind = 0, param = 0, alpha = 255, columns = 1, rows = 1;
    std::uint16_t copied = 0;
    std::int16_t x = 0, y = 0, depth = 0, width = 0, height = 0;
};

struct MenuLayoutKey {
    std::int16_t x = 0, y = 0, depth = 0;
    std::vector<MenuLayoutPart> parts;
    std::vector<MenuLayoutText> texts;
    std::vector<MenuLayoutSlot> slots;
};

struct MenuLayoutAnim {
    std::uint8_t id = 0, loop = 0, reverse = 0;
    std::uint16_t start = 0, end = 0;
};

struct MenuLayoutNode {
    std::uint8_t kind = 0, drawFlags = 0;
    // Item animations of the cursor coming, a decision and the cursor
    // leaving (255 none).
    std::array<std::uint8_t, 3> moves{255, 255, 255};
    std::vector<std::pair<std::uint16_t, std::uint16_t>> keys;      // key index, frame
    std::vector<MenuLayoutAnim> anims;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> children;  // node index, slot index
};

struct MenuLayout {
    std::string name;
    std::uint32_t version = 0x1001;
    bool version0 = false;  // written without magic, nodes in the 20-byte form
    std::vector<std::string> textures;
    std::vector<std::string> fonts;
    std::vector<MenuLayoutKey> keys;
    std::vector<MenuLayoutNode> nodes;
    std::vector<std::uint8_t> animFlags;  // by animation id; none when empty
};

std::vector<std::uint8_t> menuLayoutFile(const MenuLayout& layout);

// Reads the layout source form: one statement a line, "#" starts a comment.
//   layout NAME            a new layout
//   version N | version0   its version / the old form
//   texture NAME | font NAME | animflag ID VALUE
//   key X Y DEPTH          a key record (indices count from 0)
//   part TEXTURE R G B A X Y DEPTH [visible V] [colours]
//   v X Y DEPTH U V [R G B A]     a vertex of the last part
//   text FONT TEXTID X Y DEPTH W H [scale S] [alpha A]
//   slot KIND VALUE X Y DEPTH W H [grid C R] [visible V] [alpha A] [param P] [copy S]
//   node KIND DRAWFLAGS [moves FOCUS DECIDE LEAVE]   a node record
//   at KEY FRAME | anim ID START END [loop] [reverse] | child NODE SLOT
// Positions are in pixels (stored in sixteenths), texture coordinates in
// units of 1/4096. False with a message naming the line on an error.
bool menuLayoutParse(const std::string& text, std::vector<MenuLayout>* out, std::string* error);

std::vector<std::uint8_t> menuStringUnit(std::uint16_t unit,
                                         const std::vector<std::pair<std::uint16_t, std::string>>& texts);

struct MenuPackageEntry {
    std::string name;
    std::vector<std::uint8_t> data;
};
std::vector<std::uint8_t> menuPackageBlock(const std::vector<MenuPackageEntry>& entries);

struct MenuFontGlyph {
    std::uint32_t code = 0;
    std::int8_t cellWidth = 0, cellHeight = 0, width = 0, height = 0;
    std::int8_t xOffset = 0, yOffset = 0, advance = 0;
    std::vector<std::uint8_t> pixels;  // width x height palette indices
};
struct MenuFont {
    std::uint8_t bitsPerPixel = 4;
    std::int8_t lineHeight = 0;
    std::vector<std::array<std::uint8_t, 4>> palette;  // 2^bits entries
    std::vector<MenuFontGlyph> glyphs;                 // sorted by code by the writer
};
std::vector<std::uint8_t> menuFontFile(const MenuFont& font);
// A generated font covering printable ASCII ("?" included): 4 bits per
// pixel, a palette of white with an alpha ramp, glyphs drawn from a 5 x 7
// pixel face scaled to the height (bold draws each stroke a pixel wider).
MenuFont menuGeneratedFont(std::int8_t height, bool bold);

}  // namespace klvtools
