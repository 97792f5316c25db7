#pragma once
// Name and number textures: the glyph layout of the kit fonts, the text
// metrics and placement of a `plStr`, the font files and palettes chosen by
// a kit's text settings, and the program-wide table of render slots that
// bounds how many texts render at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "prg/system/file/sysFileIds.h"

// The text settings of a kit that the name and number textures read (the
// uniform record's fonts and text colours). Colours keep only their low
// 16 bits: three 5-bit channels and the opaque flag in bit 15.
struct plTextStyle {
    std::uint16_t fontNumber = 0;
    std::uint8_t numberFontKind = 0;
    std::uint8_t nameFontKind = 0;
    std::array<std::uint16_t, 8> textColour{};
    bool operator==(const plTextStyle&) const = default;
};

// ---- glyphs: u, v, width, height in 1/256 of the font image
struct plGlyph {
    std::uint8_t u, v, w, h;
};
constexpr std::uint32_t kPlGlyphCount = 39;
constexpr std::uint32_t kPlGlyphOther = 26;
// Letters A..Z (0..25), other (26), "_" (27), "." (28), digits 0..9 (29..38).
inline constexpr plGlyph kPlGlyphs[kPlGlyphCount] = {
    {2, 4, 18, 120},    {24, 4, 14, 120},   {42, 4, 16, 120},   {62, 4, 16, 120},   {82, 4, 12, 120},
    {98, 4, 12, 120},   {114, 4, 16, 120},  {134, 4, 14, 120},  {152, 4, 6, 120},   {162, 4, 12, 120},
    {178, 4, 14, 120},  {196, 4, 14, 120},  {214, 4, 18, 120},  {236, 4, 16, 120},  {2, 132, 18, 120},
    {24, 132, 14, 120}, {42, 132, 18, 120}, {64, 132, 16, 120}, {84, 132, 14, 120}, {102, 132, 16, 120},
    {122, 132, 14, 120}, {140, 132, 18, 120}, {162, 132, 20, 120}, {186, 132, 16, 120}, {206, 132, 16, 120},
    {226, 132, 16, 120}, {0, 0, 3, 120},     {0, 0, 1, 120},     {246, 132, 4, 120},  {0, 0, 32, 128},
    {34, 0, 20, 128},   {64, 0, 32, 128},   {96, 0, 32, 128},   {128, 0, 32, 128},  {0, 128, 32, 128},
    {32, 128, 32, 128}, {64, 128, 32, 128}, {96, 128, 32, 128}, {128, 128, 32, 128},
};
// "A".."Z" 0..25, "_" 27, "." 28, "0".."9" 29..38, any other byte 26.
std::uint32_t plGlyphIndex(std::uint8_t c);

// ---- texts
// A plStr holds at most this many characters (and a terminating zero).
constexpr std::size_t kPlStrMaxText = 99;
// A name as a plStr may take it: cut after 99 characters, and never read
// past `capacity` bytes of a source that may lack its terminator.
std::string plStrCutText(const char* text, std::size_t capacity = std::size_t(-1));
// The number's text: "%d", empty from 128 up (no number printed).
std::string plNumberText(std::uint8_t number);

// Advance of byte c followed by n (0 after the last byte) as a fraction of
// the font image: a kerned pair's pixels over the font's width, else the
// glyph's width.
float plStrAdvance(std::uint8_t c, std::uint8_t n, std::uint32_t fontWidth);
// Sum of the advances of every byte.
float plStrTextWidth(const std::string& text, std::uint32_t fontWidth);

// The horizontal fit of a text: gap between glyphs, scale g (below 1 when
// glyphs and gaps would take more than 0.73 of the target) and the total
// width T, all as fractions.
struct plStrFit {
    float gap = 0.0f;
    float scale = 1.0f;
    float total = 0.0f;
};
constexpr float kPlStrMaxFill = 0.73f;
plStrFit plStrFitOf(const std::string& text, std::int32_t spacing, std::uint32_t targetWidth, std::uint32_t fontWidth);

// One glyph as drawn: its four corners (x, y after the glyph's placement;
// order top-left, top-right, bottom-left, bottom-right before the
// placement) and texture coordinates.
struct plStrQuad {
    std::uint8_t glyph = 0;
    float x[4] = {}, y[4] = {};
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};
// Lays the text out glyph by glyph (spaces take their advance but draw
// nothing). Mode -1 and 0 straight, 1..3 on arcs of radius 672, 336, 232,
// any other mode unplaced. Answers the number of quads written (at most
// `capacity`).
std::size_t plStrLayout(const std::string& text, std::int32_t mode, std::int32_t spacing, std::uint32_t targetWidth,
                        std::uint32_t targetHeight, std::uint32_t fontWidth, std::uint32_t fontHeight, plStrQuad* out,
                        std::size_t capacity);
// Point filtering for a negative layout mode, linear otherwise.
inline bool plStrPointFilter(std::int32_t mode) { return mode < 0; }

// ---- fonts
constexpr std::uint32_t kPlNameFontFile = sysFileIdIndex(sysFileIdPlNameFontBase);
constexpr std::uint32_t kPlNameFontAltFile = sysFileIdIndex(sysFileIdPlNameFontAltBase);
constexpr std::uint32_t kPlNumberFontFile = sysFileIdIndex(sysFileIdPlNumberFontBase);
constexpr std::uint32_t kPlNumberFontAltFile = sysFileIdIndex(sysFileIdPlNumberFontAltBase);
std::uint32_t plNameFontFile(const plTextStyle& style);
struct plNumberFontKey {
    std::uint32_t file = 0;
    std::uint32_t subIndex = 0;
    bool operator==(const plNumberFontKey&) const = default;
};
// `regionChoice1` is the kit's second region choice; it picks the number
// font's third image.
plNumberFontKey plNumberFontOf(const plTextStyle& style, std::uint8_t regionChoice1);

// The texture sizes of the name and the three numbers.
constexpr std::uint32_t kPlNameTexW = 512, kPlNameTexH = 128;
constexpr std::uint32_t kPlNumberTexSize[3] = {128, 64, 64};

// ---- palettes (256 entries of bytes 0..3, byte 3 alpha)
// A 16-bit kit colour as 8-bit channels: c x 255 / 31, alpha 255 when
// bit 15 is set, else 0.
std::array<std::uint8_t, 4> plKitColour8(std::uint16_t colour);
// Recolours a font palette with start colour S and end colour E: when
// entry 7 is opaque, entries 1..7 (name) or 0..7 (numbers) are tinted by S
// and entries 8..15 run from S to E; otherwise every entry is tinted by E.
void plFontPalettePrepare(std::uint8_t* palette, std::uint16_t s, std::uint16_t e, bool forNumber);
// The colour pair of number texture i (0..2): colours (2, 3), (4, 5), (6, 7).
inline std::uint32_t plNumberColourFirst(std::uint32_t i) { return 2 + 2 * i; }

// ---- render slots: at most 10 texts render at the same time
constexpr std::int32_t kPlStrRenderSlots = 10;
// The display scene of a slot.
constexpr std::uint32_t kPlStrSceneBase = 4608;
// The first free slot, now taken; -1 when all are taken (try again later).
std::int32_t plStrRenderSlotTake();
void plStrRenderSlotFree(std::int32_t slot);
std::int32_t plStrRenderSlotsInUse();
