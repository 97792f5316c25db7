/*
 * Picks set-piece takers by scanning position codes for the first slot that fits each role, with a
 * fixed fallback where none does. fourFourTwo fills a formation block from a constant table and
 * passes the same codes through that rule.
 */
#include "tools/lib/klvSquadShape.h"

namespace klvtools {

bool isLeftCode(int c) { return c == 8 || c == 15 || c == 22 || c == 29; }
bool isRightCode(int c) { return c == 9 || c == 16 || c == 23 || c == 30; }

void setPieceTakersByCodes(const int codes[11], std::uint8_t takers[6])
{
    auto firstSlot = [codes](auto test, int fallback) {
        // Starts at 1 to leave out the keeper; the lowest matching slot wins.
        for (int s = 1; s <= 10; ++s)
            if (test(codes[s]))
                return s;
        return fallback;
    };
    takers[0] = std::uint8_t(firstSlot([](int c) { return c >= 17 && c <= 28; }, 5));
    // Falls back on takers[0], which must therefore be set first.
    takers[1] = std::uint8_t(firstSlot([](int c) { return c >= 24 && c <= 28; }, takers[0]));
    takers[2] = 255;
    takers[3] = std::uint8_t(firstSlot([](int c) { return isLeftCode(c); }, 1));
    takers[4] = std::uint8_t(firstSlot([](int c) { return isRightCode(c); }, 4));
    takers[5] = std::uint8_t(firstSlot([](int c) { return c >= 36; }, 10));
}

void fourFourTwo(std::uint8_t* b, std::uint8_t takers[6])
{
    struct Pos {
        std::uint8_t along, across, code;
    };
    static const Pos kPlaces[10] = {
        {8, 20, 8},   {6, 42, 2},   {6, 62, 6},   {8, 84, 9},   {24, 18, 15},
        {22, 44, 11}, {22, 60, 13}, {24, 86, 16}, {40, 44, 31}, {40, 60, 32},
    };
    int codes[11] = {0};
    for (int p = 1; p <= 10; ++p) {
        // Fills bytes 1 to 20 with coordinate pairs and 22 to 31 with codes; bytes 0 and 21 are
        // left as the caller had them.
        b[2 * p - 1] = kPlaces[p - 1].along;
        b[2 * p] = kPlaces[p - 1].across;
        b[21 + p] = kPlaces[p - 1].code;
        codes[p] = kPlaces[p - 1].code;
    }
    // For these codes the takers come out as 5, 5, 255, 1, 4, 10.
    setPieceTakersByCodes(codes, takers);
}

}  // namespace klvtools
