#include "tools/datagen/datagenOverlay.h"

#include <cstdio>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvOverlayLayouts.h"
#include "tools/lib/klvSevenSegment.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSheetW = klvtools::kOverlayDigitSheetWidth, kSheetH = klvtools::kOverlayDigitSheetHeight;

// A 32-bit picture as a record of kind 3 (its own palette and pixels): a
// record of pixels alone (kind 2) names parts of another image and is never
// uploaded. The palette goes unused at this depth.
Bytes ownImage(std::uint16_t id, int w, int h, const Bytes& pixels)
{
    return klvtools::writeImageRecord(id, 32, std::uint16_t(w), std::uint16_t(h), Bytes(1024, 0), pixels);
}

// A picture of the ten digits in the sheet's cells, drawn as seven
// segments, white on clear.
Bytes digitSheet(std::uint16_t id)
{
    Bytes px(std::size_t(kSheetW) * kSheetH * 4, 0);
    static const std::uint8_t white[4] = {255, 255, 255, 255};
    for (int d = 0; d < 10; ++d) {
        const int cx = 24 * (d % 8), cy = 33 * (d / 8);
        klvtools::drawSevenSegmentDigit(px, kSheetW, {cx + 5, cy + 3, cx + 19, cy + 29, cy + 16, 3}, d, white);
    }
    return ownImage(id, kSheetW, kSheetH, px);
}

// The "position" icon sheet: 58 x 32 cells, eight down each column, four
// columns; each cell a frame in a colour of its own with a bar pattern
// that is the cell's number, so that every icon differs.
Bytes positionSheet(std::uint16_t id)
{
    constexpr int w = 256, h = 256;
    Bytes px(std::size_t(w) * h * 4, 0);
    for (int cell = 0; cell < 32; ++cell) {
        const int cx = (cell / 8) * 58, cy = (cell % 8) * 32;
        const std::uint8_t r = std::uint8_t(60 + (cell * 53) % 190), g = std::uint8_t(60 + (cell * 97) % 190),
                           b = std::uint8_t(60 + (cell * 31) % 190);
        for (int y = 2; y < 30; ++y)
            for (int x = 2; x < 56; ++x) {
                const bool edge = x < 5 || x > 52 || y < 5 || y > 26;
                const int bit = (x - 8) / 8;
                const bool bar = !edge && x >= 8 && bit < 5 && ((cell >> bit) & 1) && y > 10 && y < 22 && (x - 8) % 8 < 5;
                if (!edge && !bar)
                    continue;
                std::uint8_t* p = &px[(std::size_t(cy + y) * w + std::size_t(cx + x)) * 4];
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = 255;
            }
    }
    return ownImage(id, w, h, px);
}

Bytes plainPicture(std::uint16_t id)
{
    Bytes px(64 * 64 * 4, 200);
    return ownImage(id, 64, 64, px);
}

}  // namespace

bool addOverlayFiles(const MenuFileSink& add, std::string* error)
{
    const auto pack = [&](sysFileId id, const std::vector<std::string>& names, std::vector<klvtools::MenuPackageEntry> extra) {
        std::vector<klvtools::MenuPackageEntry> e = std::move(extra);
        for (const std::string& n : names) {
            std::vector<klvtools::MenuLayout> list;
            std::string why;
            if (!klvtools::menuLayoutParse(klvtools::overlayLayoutSource(n), &list, &why)) {
                *error = n + ": " + why;
                return false;
            }
            for (const klvtools::MenuLayout& l : list)
                e.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
        }
        char file[48];
        std::snprintf(file, sizeof file, "menu/overlay%07x.bin", unsigned(id));
        add(id, file, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(e)));
        return true;
    };
    using Names = std::vector<std::string>;
    using Entries = std::vector<klvtools::MenuPackageEntry>;
    Entries hud;
    hud.push_back({"game_00.tex", digitSheet(0x32)});
    hud.push_back({"position.tex", positionSheet(0x33)});
    Entries replay;
    replay.push_back({"replay.tex", plainPicture(869)});
    return pack(sysFileIdMenuGameLayouts, Names{"game_00", "game_01", "game_02"}, Entries()) &&
           pack(sysFileIdMenuHudTextures, Names(), std::move(hud)) &&
           pack(sysFileIdMenuEnterLayouts, Names{"enter"}, Entries()) &&
           pack(sysFileIdMenuReplayLayouts, Names{"replay"}, Entries()) &&
           pack(sysFileIdMenuReplayTextures, Names(), std::move(replay)) &&
           pack(sysFileIdMenuPkScoreLayouts, Names{"pk_score"}, Entries());
}

}  // namespace datagen
