// The formation editor's drawing data: its texture list (pictures of the
// editor's textures package), its rectangle tables and its layout.
#include <cstdio>

#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnOpd.h"

namespace {

// The texture list, in order: the markers, the icon sheet, the button
// cells, the large field's pictures, the awareness badges, the direction
// cells.
const char* const kTextures[] = {"form_marker.tex", "form_icon.tex", "form_button.tex", "form_field.tex",
                                 "form_badge.tex", "form_direction.tex"};
constexpr std::int32_t kTextureCount = 6;

// Table 0: the icon sheet's 32 cells (58 x 32, eight a column).
struct IconTable {
    mnRectS cells[32];
    IconTable()
    {
        for (std::int16_t n = 0; n < 32; ++n)
            cells[n] = {std::int16_t((n / 8) * 58), std::int16_t((n % 8) * 32), 58, 32};
    }
};
const IconTable kIcons;
// Table 1: the four button cells (60 x 18 at y 81).
const mnRectS kButtons[4] = {{0, 81, 60, 18}, {60, 81, 60, 18}, {120, 81, 60, 18}, {180, 81, 60, 18}};
// Table 2: the eight markers (32 x 32, two rows of four).
const mnRectS kMarkers[8] = {{0, 0, 32, 32},  {0, 32, 32, 32},  {32, 0, 32, 32},  {32, 32, 32, 32},
                             {64, 0, 32, 32}, {64, 32, 32, 32}, {96, 0, 32, 32}, {96, 32, 32, 32}};
// Table 5: the awareness badges of levels 0 to 2 (32 x 32, in a row).
const mnRectS kBadges[3] = {{0, 0, 32, 32}, {32, 0, 32, 32}, {64, 0, 32, 32}};

// Table 3: the large field's arrows by direction (0 pointing back toward
// the own goal, then turning by eighths).
const mnRectS kFieldArrows[8] = {{0, 0, 14, 14},  {16, 0, 15, 14}, {32, 0, 14, 14}, {48, 0, 15, 14},
                                 {64, 0, 14, 14}, {80, 0, 15, 14}, {96, 0, 14, 14}, {112, 0, 15, 14}};
// Table 4: the large field's marker, cursor and a plain cell for bars.
const mnRectS kFieldCells[3] = {{0, 32, 32, 32}, {32, 32, 32, 32}, {64, 32, 8, 8}};
// Table 6: the eight direction cells (17 x 17 in a row), by direction.
const mnRectS kDirections[8] = {{0, 0, 17, 17},  {17, 0, 17, 17}, {34, 0, 17, 17},  {51, 0, 17, 17},
                                {68, 0, 17, 17}, {85, 0, 17, 17}, {102, 0, 17, 17}, {119, 0, 17, 17}};

}  // namespace

gpuTex* mnEditorTextureListEntry(std::int32_t index)
{
    if (index < 0 || index >= kTextureCount)
        return nullptr;
    mnTexHandle* h = mnTexFind(kTextures[index]);
    return h != nullptr ? h->texture : nullptr;
}

const mnRectS* mnEditorRectTable(std::int32_t table, std::int32_t* count)
{
    const mnRectS* t = nullptr;
    std::int32_t n = 0;
    switch (table) {
    case 0:
        t = kIcons.cells;
        n = 32;
        break;
    case 1:
        t = kButtons;
        n = 4;
        break;
    case 2:
        t = kMarkers;
        n = 8;
        break;
    case 3:
        t = kFieldArrows;
        n = 8;
        break;
    case 4:
        t = kFieldCells;
        n = 3;
        break;
    case kMnEditorBadgeTable:
        t = kBadges;
        n = 3;
        break;
    case 6:
        t = kDirections;
        n = 8;
        break;
    default:
        break;
    }
    if (count != nullptr)
        *count = n;
    return t;
}

const mnOpd* mnEditorLayout() { return mnDataFind("formation"); }
