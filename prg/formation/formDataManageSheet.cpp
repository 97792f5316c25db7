// Byte access to a side's team sheet. Every index taken from the sheet is
// bounded here, where it is read.
#include <cstring>

#include "prg/formation/formDataManage.h"

std::uint16_t formSheetU16(const std::uint8_t* s, int at)
{
    return std::uint16_t(s[at] | (s[at + 1] << 8));
}

void formSheetSetU16(std::uint8_t* s, int at, std::uint16_t v)
{
    s[at] = std::uint8_t(v);
    s[at + 1] = std::uint8_t(v >> 8);
}

std::uint32_t formSheetU32(const std::uint8_t* s, int at)
{
    return std::uint32_t(s[at]) | (std::uint32_t(s[at + 1]) << 8) | (std::uint32_t(s[at + 2]) << 16) |
           (std::uint32_t(s[at + 3]) << 24);
}

void formSheetSetU32(std::uint8_t* s, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = std::uint8_t(v >> (8 * i));
}

std::uint8_t formOrderMember(const std::uint8_t* s, int p)
{
    if (p < 0 || p >= kFormMembers)
        return kFormNone;
    const std::uint8_t m = s[kFsOrder + p];
    return m < kFormMembers ? m : kFormNone;
}

std::uint8_t formMemberByte(const std::uint8_t* s, int row, int m)
{
    if (m < 0 || m >= kFormMembers)
        return 0;
    return s[row + m];
}

int formCurrentSet(const std::uint8_t* s)
{
    const int set = s[kFsFormSet];
    return set <= 2 ? set : 0;
}

std::uint8_t* formSetRecord(std::uint8_t* s, int set)
{
    if (set < 0 || set > 2)
        set = 0;
    return s + kFsFormations + kFormSetSize * set;
}

int formSlotCode(const std::uint8_t* s, int slot)
{
    if (slot < 0 || slot > 10)
        return 0;
    const int code = s[kFsFormations + kFormSetSize * formCurrentSet(s) + kFormSetCodes + slot];
    // Position codes run to 40.
    return code <= 40 ? code : 0;
}

void formTeamWork::init() { *this = formTeamWork(); }
