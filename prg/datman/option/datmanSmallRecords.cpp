/*
 * Resets, looks up and exchanges entries of small fixed-layout byte records. The button calls
 * share one layout, in which row and place give the index row * 8 + place, and the default table
 * has the same shape, so a place found in a record also indexes the defaults.
 */
#include "prg/datman/option/datmanSmallRecords.h"

#include <cstring>
#include <utility>

std::uint8_t datmanNoActorId = 255;

namespace {

constexpr std::uint8_t kButtonDefaults[2][8] = {
    {8, 9, 10, 11, 12, 13, 14, 15},
    {8, 9, 10, 11, 16, 17, 18, 19},
};

constexpr std::uint8_t kButtonFunctions[28] = {9, 10, 11, 8,  12, 13, 14, 15, 4, 5, 6, 7, 0, 1,
                                               2, 3,  0,  1,  2,  3,  1,  2,  3, 0, 7, 5, 24, 25};

}  // namespace

void datmanButtonRecordReset(std::uint8_t* r)
{
    std::memcpy(r, kButtonDefaults, 16);
    std::memset(r + 16, 0, 5);
}

// Finds the place by the current code, then answers the default of that place: if code 17 stands
// at place 6 of row 1, the answer is 18. Codes 8 to 11 occur in both default rows but are looked
// up in row 0 only.
std::uint8_t datmanButtonDefault(const std::uint8_t* r, std::uint8_t code)
{
    if (code < 8 || code > 19)
        return code;
    const int row = code >= 16 ? 1 : 0;
    for (int p = 0; p < 8; ++p)
        if (r[row * 8 + p] == code)
            return kButtonDefaults[row][p];
    return code;
}

std::uint8_t datmanButtonFunction(int index)
{
    return (index >= 0 && index < 28) ? kButtonFunctions[index] : 0;
}

void datmanButtonRecordCopy(std::uint8_t* destination, const std::uint8_t* padBlock)
{
    std::memcpy(destination, padBlock + 15, 21);
}

void datmanButtonRecordExchange(std::uint8_t* x, std::uint8_t* y, int row, int place)
{
    if (!x || !y || row < 0 || row > 1 || place < 0 || place > 7)
        return;
    const int at = row * 8 + place;
    // Codes up to 11 are common to both default rows, so they move in both rows together. With row
    // 1, place 4, codes 16 and 17 swap index 12 alone; if one of them is 9, indexes 4 and 12 are
    // both swapped.
    if (x[at] > 11 && y[at] > 11) {
        std::swap(x[at], y[at]);
        return;
    }
    std::swap(x[place], y[place]);
    std::swap(x[8 + place], y[8 + place]);
}

void datmanBits3(std::uint8_t* byte, int flag)
{
    if (flag == 1)
        *byte |= 0x07;
    else if (flag == 0)
        *byte &= std::uint8_t(~0x07);
}

void datmanBits6(std::uint8_t* byte, int flag)
{
    if (flag == 1)
        *byte |= 0x3F;
    else if (flag == 0)
        *byte &= std::uint8_t(~0x3F);
}

int datmanIndexRecordReset(std::uint8_t* record)
{
    std::memset(record, 255, 6 * 256);
    std::memset(record + 6 * 256, 0, 6);
    return -1;
}
