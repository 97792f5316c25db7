// Byte access to a side's team sheet. Every index taken from the sheet is
// bounded here, where it is read.
#include <algorithm>
#include <cstring>
#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanLineupAuto.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formMember.h"

// Values lie in the sheet low byte first and are joined byte by byte, so neither the host's byte
// order nor an odd address matters: bytes 0x34, 0x12 read as 0x1234. The caller keeps at and at +
// 1 inside the sheet.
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
    // A set outside 0..2 falls back to the first, so the record stays within sheet bytes
    // 1991..2236.
    if (set < 0 || set > 2)
        set = 0;
    return s + kFsFormations + kFormSetSize * set;
}

int formSlotCode(const std::uint8_t* s, int slot)
{
    if (slot < 0 || slot > 10)
        return 0;
    // Set 1, slot 3 reads byte 1991 + 82 + 21 + 3 = 2097.
    const int code = s[kFsFormations + kFormSetSize * formCurrentSet(s) + kFormSetCodes + slot];
    // Position codes run to 40.
    return code <= 40 ? code : 0;
}

// Every field returns to its default, including side (0) and other (null), so both need setting
// again. The screen pointers are overwritten without a delete, so owned screens have to be
// released first.
void formTeamWork::init() { *this = formTeamWork(); }

// ---- the other side's line-up and the normalised formation ------------------------

bool formOtherBlockAutoLineup(formTeamWork* w)
{
    formTeamWork* o = w->other;
    if (o == nullptr)
        return false;
    std::uint8_t* s = w->team;
    datmanLineupWork* lw = formLineupWorkFromSheet(w, false);
    if (lw == nullptr)
        return false;
    const bool done = datmanLineupDefault(lw);
    if (done) {
        std::memcpy(s + kFsOrder, lw->order, kFormMembers);
        // The other sheet: this side's new eleven as its second eleven,
        // this side's second eleven as its own, the rest as they are.
        datmanSwapHalves(s + kFsOrder, o->team + kFsOrder);
        // The slot row is the inverse of the order, so a new order needs it rebuilt on both
        // sheets: member 17 at position 3 puts 3 into byte 131 + 17 = 148.
        for (formTeamWork* x : {w, o})
            for (int p = 0; p < kFormMembers; ++p)
                if (const std::uint8_t m = formOrderMember(x->team, p); m != kFormNone)
                    x->team[kFsSlot + m] = std::uint8_t(p);
    }
    // The order has been copied out by now, so the work is released on failure as well as success.
    datmanLineupWorkRelease(lw);
    return done;
}

bool formFormationNormalise(std::uint8_t* sheet)
{
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    std::uint8_t out[kDatmanFormationLayoutSize];
    // The result goes to a local buffer first, so any answer but 11 returns before the copy into
    // the sheet.
    if (datmanFormationNormalise(set, out) != 11)
        return false;
    std::memcpy(set + kDatmanFormLayout, out, sizeof out);
    return true;
}
