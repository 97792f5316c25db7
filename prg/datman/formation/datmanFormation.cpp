/*
 * Builds and reworks formations, squads and set-piece choices held as byte blocks with fixed
 * offsets. Position codes 0 to 40 index one table of standard spots, groups and roles, on which
 * the counting, placing and recoding steps rest. Squad blocks are filled from the team record and
 * the default-formation table. datmanCountGroups() must fill its summary before
 * datmanFormationPlace() reads it. The takers and the captain are chosen from the lineup's
 * starters by scores read out of their player blocks.
 */
#include "prg/datman/formation/datmanFormation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanDefaultForm.h"
#include "prg/datman/team/datmanTeam.h"

std::uint8_t datmanFormationArea[2] = {kDatmanNone, kDatmanNone};

namespace {

// x and y are the standard spot, with y growing from left to right. Mirrored codes may share a
// group but differ in role: 8 and 9 are both group 4, with roles 4 and 5.
struct PositionInfo {
    std::uint8_t x, y, group, role;
};

// The row number is the position code, so the order of rows is fixed; the tables and switches
// below use the same numbers.
const PositionInfo kPositions[kDatmanPositionCodes] = {
    {0, 0, 0, 0},     {9, 32, 3, 1},    {12, 19, 3, 1},   {9, 52, 3, 1},    {7, 52, 2, 2},
    {7, 52, 1, 3},    {12, 85, 3, 1},   {9, 72, 3, 1},    {12, 17, 4, 4},   {12, 87, 4, 5},
    {18, 43, 5, 6},   {18, 27, 5, 6},   {18, 52, 5, 6},   {18, 77, 5, 6},   {18, 61, 5, 6},
    {24, 24, 6, 7},   {24, 80, 6, 8},   {26, 43, 7, 9},   {26, 27, 7, 9},   {26, 52, 7, 9},
    {26, 77, 7, 9},   {26, 61, 7, 9},   {29, 24, 8, 10},  {29, 80, 8, 11},  {34, 43, 9, 12},
    {34, 27, 9, 12},  {34, 52, 9, 12},  {34, 77, 9, 12},  {34, 61, 9, 12},  {43, 32, 10, 13},
    {43, 72, 10, 14}, {39, 38, 11, 15}, {39, 26, 11, 15}, {39, 52, 11, 15}, {39, 78, 11, 15},
    {39, 66, 11, 15}, {43, 38, 12, 16}, {43, 24, 12, 16}, {43, 52, 12, 16}, {43, 80, 12, 16},
    {43, 66, 12, 16},
};

// Lines 0 to 5, codes from far left to far right.
const std::uint8_t kLines[6][5] = {
    {2, 1, 3, 7, 6},      {11, 10, 12, 14, 13}, {18, 17, 19, 21, 20},
    {25, 24, 26, 28, 27}, {32, 31, 33, 35, 34}, {37, 36, 38, 40, 39},
};
// The role shared by the five codes of each line. Other roles, such as those of codes 8 and 9,
// belong to no line.
const int kLineRoles[6] = {1, 6, 9, 12, 15, 16};

// Pairs of x and y for slots 1 to 10; slot 0 has a code but no spot.
const std::uint8_t kDefaultSpots[20] = {10, 72, 9, 52, 10, 32, 17, 62, 20, 41,
                                        25, 79, 28, 26, 34, 55, 43, 66, 39, 38};
const std::uint8_t kDefaultCodes[11] = {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36};

// True for a roster slot that is marked available and stands among the first eleven of the order.
// kDatmanNone fails the range test before it can index the array.
bool availableStarter(const datmanLineup* r, std::uint8_t s)
{
    if (s >= kDatmanRosterSlots || !r->available[s])
        return false;
    for (int i = 0; i < 11; ++i)
        if (r->order[i] == s)
            return true;
    return false;
}

std::uint32_t word(const std::uint8_t* block, int k) { return datmanLe32(block + k); }

}  // namespace

int datmanPositionGroup(int code)
{
    return code >= 0 && code < kDatmanPositionCodes ? kPositions[code].group : 0;
}

int datmanPositionRole(int code)
{
    return code >= 0 && code < kDatmanPositionCodes ? kPositions[code].role : 0;
}

// On an unknown code the outputs are left unwritten, so callers must test the answer.
bool datmanPositionSpot(int code, std::uint8_t* x, std::uint8_t* y)
{
    if (code < 0 || code >= kDatmanPositionCodes)
        return false;
    *x = kPositions[code].x;
    *y = kPositions[code].y;
    return true;
}

int datmanLineOfRole(int role)
{
    for (int l = 0; l < 6; ++l)
        if (kLineRoles[l] == role)
            return l;
    return -1;
}

int datmanLineCode(int line, int place)
{
    if (line < 0 || line > 5 || place < 0 || place > 4)
        return 0;
    return kLines[line][place];
}

void datmanSetDefaultFormation(std::uint8_t* layout)
{
    std::memcpy(layout + kDatmanLayoutSpots, kDefaultSpots, 20);
    std::memcpy(layout + kDatmanLayoutCodes, kDefaultCodes, 11);
    std::memset(layout + kDatmanLayoutRowA, 0, 11);
    std::memset(layout + kDatmanLayoutRowB, 1, 11);
}

void datmanFormationRecordReset(std::uint8_t* record)
{
    datmanSetDefaultFormation(record + kDatmanFormLayout);
    std::memset(record + kDatmanFormSlotOn, 1, 11);
    std::memset(record + kDatmanFormSlotRow, 255, 11);
    record[kDatmanFormByte76] = 0;
    std::memset(record + kDatmanFormTactics, 1, 4);  // bytes 77 to 80
}

void datmanFormationCopyLayout(std::uint8_t* record, const std::uint8_t* layout)
{
    std::memcpy(record + kDatmanFormLayout, layout, kDatmanFormationLayoutSize);
}

void datmanTeamDefaultFormation(std::uint8_t* record, int team)
{
    // The reset comes first because the file record does not cover every field, such as the slot
    // rows.
    datmanFormationRecordReset(record);
    record[kDatmanFormFlag] = 1;
    std::uint8_t* layout = record + kDatmanFormLayout;
    const std::uint8_t* f = datmanTeamFileFormation(team);
    // The file record starts at slot 1, so slot 0's code is set here.
    layout[kDatmanLayoutCodes] = 0;
    for (int i = 0; i < 10; ++i) {
        layout[kDatmanLayoutCodes + 1 + i] = f[i];
        layout[kDatmanLayoutSpots + 2 * i] = f[10 + i];
        layout[kDatmanLayoutSpots + 2 * i + 1] = f[20 + i];
    }
    std::memcpy(layout + kDatmanLayoutRowA, f + 30, 11);
    std::memcpy(layout + kDatmanLayoutRowB, f + 41, 11);
    // A slot is switched off when its code is 4 and on for every other code.
    for (int i = 0; i < 11; ++i)
        record[kDatmanFormSlotOn + i] = layout[kDatmanLayoutCodes + i] != 4 ? 1 : 0;
    const std::uint8_t* t = datmanTeamTactics(team);
    record[77] = t[37];
    record[78] = t[38];
    record[79] = t[39];
    record[kDatmanFormByte76] = t[39] == 0 ? 2 : 0;
    record[kDatmanFormByte80] = t[40];
}

void datmanSetMissingFlags(std::uint8_t* flags)
{
    for (int i = 0; i < 10; ++i)
        if (flags[i] == 0)
            flags[i] = 1;
}

// Starts from zero, then sets the order to 0 to 31, so each place names the roster slot of the
// same number. All three formations get the built-in default.
void datmanInitSquad(std::uint8_t* squad)
{
    std::memset(squad, 0, kDatmanSquadSize);
    for (int i = 0; i < kDatmanRosterSlots; ++i)
        squad[kDatmanSquadOrder + i] = std::uint8_t(i);
    std::memset(squad + kDatmanSquadRoles, kDatmanNone, 3);
    squad[169] = 2;
    static const std::uint8_t kTakers[kDatmanTakerKinds] = {0, 0, kDatmanNone, 0, 0, 0};
    std::memcpy(squad + kDatmanSquadTakers, kTakers, kDatmanTakerKinds);
    squad[kDatmanSquadCaptain] = 0;
    for (int f = 0; f < 3; ++f)
        datmanFormationRecordReset(squad + kDatmanSquadFormations + f * kDatmanFormationRecordSize);
}

void datmanResetSquadBlock(std::uint8_t* block)
{
    // The same id that datmanBuildSquadBlock() stores for team -1, cut to 16 bits.
    datmanPut16(block + kDatmanBlockTeamId, 0xFFFF);
    std::memset(block + kDatmanBlockName, 0, kDatmanTeamNameSize);
    datmanInitSquad(block + kDatmanSquadOffset);
}

// Fills the block for a team, or for -1 a nameless one. Team -1 keeps the takers and captain of
// datmanInitSquad(), yet its formations come from the fallback row 211.
void datmanBuildSquadBlock(int team, std::uint8_t* block)
{
    datmanPut16(block + kDatmanBlockTeamId, std::uint16_t(team));
    std::memset(block + kDatmanBlockName, 0, kDatmanTeamNameSize);
    if (team != -1) {
        const std::uint8_t* record = datmanTeamRecordAt(team);
        // One byte less than the field is copied, so the zero written above still ends a name that
        // fills it.
        if (record)
            std::memcpy(block + kDatmanBlockName, record, kDatmanTeamNameSize - 1);
    }
    std::uint8_t* squad = block + kDatmanSquadOffset;
    datmanInitSquad(squad);
    squad[169] = 2;
    for (int f = 0; f < 3; ++f)
        datmanTeamDefaultFormation(squad + kDatmanSquadFormations + f * kDatmanFormationRecordSize, team);
    if (team != -1) {
        std::memcpy(squad + kDatmanSquadTactics, datmanTeamTactics(team) + 12, 4);
        const std::uint8_t* settings = datmanTeamSettings(team);
        // The first six settings bytes are the takers and byte 6 is the captain.
        std::memcpy(squad + kDatmanSquadTakers, settings, kDatmanTakerKinds);
        squad[kDatmanSquadCaptain] = settings[6];
    }
}

void datmanSetSpecialRoleSlot(std::uint8_t* squad, int role, int slot)
{
    if (role < 0 || role > 2)
        return;
    // Slots 0 to 10 are stored as they are; 11 or -1, for example, becomes kDatmanNone.
    squad[kDatmanSquadRoles + role] = (slot > 10 && slot != kDatmanNone) || slot < 0 ? kDatmanNone : std::uint8_t(slot);
}

// Stores a slot whose code in the first formation is 1 to 7. With the default codes, slot 5 has
// code 10, so choosing takes slot 1, which has code 7. Without choose, or when no slot qualifies,
// the given slot is stored unchanged.
void datmanChooseBackLineSlot(std::uint8_t* squad, int slot, bool choose)
{
    const std::uint8_t* codes = squad + kDatmanSquadFormations + kDatmanFormLayout + kDatmanLayoutCodes;
    auto isBack = [codes](int s) { return s >= 0 && s <= 10 && codes[s] >= 1 && codes[s] <= 7; };
    int chosen = slot;
    if (choose && !isBack(slot)) {
        for (int s = 0; s <= 10; ++s)
            if (isBack(s)) {
                chosen = s;
                break;
            }
    }
    squad[kDatmanSquadBackLine] = std::uint8_t(chosen);
}

// Exchanges entries 0 to 10 with 11 to 21 and keeps the last ten. The local buffer lets the
// destination be the table itself.
void datmanSwapHalves(const std::uint8_t* table, std::uint8_t* destination)
{
    std::uint8_t out[32];
    std::memcpy(out, table + 11, 11);
    std::memcpy(out + 11, table, 11);
    std::memcpy(out + 22, table + 22, 10);
    std::memcpy(destination, out, 32);
}

// Works on a copy, so the formation itself is not changed. The answer counts slots with a code up
// to 40, code 0 included; 11 means that every slot is valid.
int datmanFormationNormalise(const std::uint8_t* formation, std::uint8_t* out53)
{
    std::memcpy(out53, formation + kDatmanFormLayout, kDatmanFormationLayoutSize);
    datmanFormationCheck(out53 + kDatmanLayoutCodes, out53 + kDatmanLayoutSpots);
    int valid = 0;
    for (int slot = 0; slot < 11; ++slot)
        if (out53[kDatmanLayoutCodes + slot] <= 40)
            ++valid;
    return valid;
}

// Fills 20 bytes: s[0] to s[5] hold a code for each of six groups, and s[6 + g] counts the players
// of group g. The default formation has codes 7, 3 and 1 in group 3, so s[9] is 3 and s[0] is 1,
// the code of the last such slot.
void datmanCountGroups(std::uint8_t* s, const std::uint8_t* layout)
{
    static const std::uint8_t kDefaults[6] = {3, 16, 23, 33, 30, 38};
    // These codes stand for groups without a player, so the first six bytes always hold a code.
    std::memcpy(s, kDefaults, 6);
    std::memset(s + 6, 0, 14);
    for (int i = 0; i < 11; ++i) {
        const int code = layout[kDatmanLayoutCodes + i];
        const int g = datmanPositionGroup(code);
        ++s[6 + g];
        int lone = -1;
        switch (g) {
        case 3: lone = 0; break;
        case 6: lone = 1; break;
        case 8: lone = 2; break;
        case 11: lone = 3; break;
        case 10: lone = 4; break;
        case 12: lone = 5; break;
        default: break;
        }
        if (lone >= 0)
            s[lone] = std::uint8_t(code);
    }
}

// Starts from the standard spot of slot n's code and shifts it by how many players the other
// groups have. The summary must come from the same layout. A bad slot or code leaves the stored
// spot as it was.
void datmanFormationPlace(std::uint8_t* s, int n, std::uint8_t* layout)
{
    if (!s || !layout || n < 1 || n > 10)
        return;
    const int c = layout[kDatmanLayoutCodes + n];
    std::uint8_t* spot = layout + kDatmanLayoutSpots + 2 * (n - 1);
    std::uint8_t x, y;
    if (!datmanPositionSpot(c, &x, &y))
        return;
    auto g = [s](int k) { return int(s[6 + k]); };
    // Players in groups 6 to 9; g(7) differs from this sum as soon as one stands in group 6, 8 or
    // 9.
    const int e = g(6) + g(7) + g(8) + g(9);
    // Moves x from the standard 26. With nobody in groups 5 and 9, a player in group 6 or 8 gives
    // 22; a player in group 5 and none in 9 gives 29; group 7 alone stays at 26.
    auto mid = [&]() {  // codes 18 to 20
        if (g(9) > 0) {
            if (g(5) == 0 && g(7) != e)
                x = std::uint8_t(x - 4);
        } else if (g(5) > 0) {
            x = std::uint8_t(x + 3);
        } else if (g(7) != e) {
            x = std::uint8_t(x - 4);
        }
    };
    // Codes 31 and 35 use this too: x goes from 39 to 37 when group 9 is empty and group 12 has
    // fewer than two players.
    auto fwd = [&]() {  // codes 32 to 34
        if (g(12) < 2 && g(9) <= 0)
            x = std::uint8_t(x - 2);
    };
    switch (c) {
    case 1:
        // With two or four players in groups 2 and 3 together, codes 1 and 7 close in from y 32
        // and 72 to 41 and 63, eleven either side of the centre at 52.
        if (g(3) + g(2) == 2 || g(3) + g(2) == 4)
            y = 41;
        break;
    case 3:
        if (g(2) > 0 && g(3) < 2)
            x = std::uint8_t(x + 1);
        break;
    case 4:
    case 5:
        // With a single group 3 player, s[0] is that player's code. Codes 1 and 2 stand left, so
        // this player moves right to 63; codes 6 and 7 send him left to 41, and code 3 leaves him
        // at 52.
        if (g(3) == 1) {
            if (s[0] < 3)
                y = 63;
            else if (s[0] > 5)
                y = 41;
        }
        if (g(3) == 1 || g(3) == 3)
            x = std::uint8_t(x - 1);
        break;
    case 7:
        if (g(3) + g(2) == 2 || g(3) + g(2) == 4)
            y = 63;
        break;
    case 8:
        // Codes 8 and 9 move inwards by 4 when group 3 has fewer than two players: y 17 becomes
        // 21, and 87 becomes 83.
        if (g(3) < 2)
            y = std::uint8_t(y + 4);
        break;
    case 9:
        if (g(3) < 2)
            y = std::uint8_t(y - 4);
        break;
    case 17:
        // Code 17 spreads from y 43 to 34 when groups 6 and 8 are empty, or to 27 in a line of
        // three. Code 21 mirrors it with 70 and 77.
        if (g(7) < 3 && g(6) + g(8) < 1)
            y = 34;
        if (g(7) == 3)
            y = 27;
        mid();
        break;
    case 18:
    case 19:
    case 20:
        mid();
        break;
    case 21:
        mid();
        if (g(7) < 3 && g(6) + g(8) < 1)
            y = 70;
        if (g(7) == 3)
            y = 77;
        break;
    case 22:
    case 23:
        if (g(9) == 0)
            x = std::uint8_t(x + 2);
        break;
    case 24:
        // Unless groups 6 and 8 have two players between them, codes 24 and 28 spread out from y
        // 43 and 61 to 34 and 70.
        if (g(6) + g(8) < 2)
            y = 34;
        if (g(7) == 0)
            x = std::uint8_t(x - 2);
        break;
    case 25:
    case 26:
    case 27:
        // In the default formation group 7 is empty, so code 26 is placed at x 32 instead of 34.
        if (g(7) == 0)
            x = std::uint8_t(x - 2);
        break;
    case 28:
        if (g(7) == 0)
            x = std::uint8_t(x - 2);
        if (g(6) + g(8) < 2)
            y = 70;
        break;
    case 29:
        // Two or more players in group 12 push codes 29 and 30 outwards, from y 32 and 72 to 24
        // and 80.
        if (g(12) >= 2)
            y = 24;
        break;
    case 30:
        if (g(12) >= 2)
            y = 80;
        break;
    case 31:
        if (g(10) + g(11) + g(12) == 3)
            y = 32;
        fwd();
        break;
    case 32:
    case 33:
    case 34:
        fwd();
        break;
    case 35:
        if (g(10) + g(11) + g(12) == 3)
            y = 72;
        fwd();
        break;
    default:
        break;
    }
    spot[0] = x;
    spot[1] = y;
}

// Recodes the players of each line by their y, so that codes run from left to right; spots are
// only read. The old code decides just the line: a player whose role is in no line keeps his code.
// Default slots 1, 2 and 3 have y 72, 52 and 32 and so keep codes 7, 3 and 1.
void datmanFormationCheck(std::uint8_t* codes, const std::uint8_t* spots)
{
    struct Entry {
        int y;
        int slot;
    };
    Entry lines[6][10];
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 10; ++i) {
        const int line = datmanLineOfRole(datmanPositionRole(codes[i]));
        if (line < 0)
            continue;
        lines[line][counts[line]++] = {spots[2 * (i - 1) + 1], i};
    }
    for (int l = 0; l < 6; ++l) {
        const int m = counts[l];
        Entry* e = lines[l];
        // The sort is stable, so players with equal y keep their slot order and the result is
        // repeatable.
        std::stable_sort(e, e + m, [](const Entry& a, const Entry& b) { return a.y < b.y; });
        const std::uint8_t* p = kLines[l];  // fl, l, c, r, fr
        const bool outer = l >= 1;
        int places[5] = {0, 0, 0, 0, 0};
        switch (m) {
        case 1:
            places[0] = 2;
            if (outer && e[0].y < 40)
                places[0] = 1;
            else if (outer && e[0].y > 64)
                places[0] = 3;
            break;
        case 2:
            places[0] = 1;
            places[1] = 3;
            if (outer) {
                if (e[0].y > 40 && e[1].y >= 78)
                    places[0] = 2;
                else if (e[0].y <= 37 && e[1].y <= 26)
                    places[1] = 2;
            }
            break;
        case 3:
            places[0] = 1;
            places[1] = 2;
            places[2] = 3;
            if (outer) {
                // Three players shift as a whole: y 45, 60 and 80 take centre to far right, while
                // 20, 40 and 60 take far left to centre.
                if (e[0].y > 40 && e[2].y > 77) {
                    places[0] = 2;
                    places[1] = 3;
                    places[2] = 4;
                } else if (e[2].y < 64 && e[0].y < 27) {
                    places[0] = 0;
                    places[1] = 1;
                    places[2] = 2;
                }
            }
            break;
        case 4:
            places[0] = 0;
            places[1] = 1;
            places[2] = 3;
            places[3] = 4;
            if (outer) {
                // Four players leave the centre free unless an inner one stands there. Inner y of
                // 50 and 70 free the far left place instead, and 30 and 50 free the far right one.
                if (e[1].y > 40 && e[1].y <= 65 && e[2].y >= 67) {
                    places[0] = 1;
                    places[1] = 2;
                } else if (e[1].y <= 37 && e[2].y >= 39 && e[2].y < 64) {
                    places[2] = 2;
                    places[3] = 3;
                }
            }
            break;
        case 5:
            for (int i = 0; i < 5; ++i)
                places[i] = i;
            break;
        default:
            continue;  // an empty line, or more players than places: left alone
        }
        for (int i = 0; i < m; ++i)
            codes[e[i].slot] = p[places[i]];
    }
}

// Counts slots 1 to 10 in four bands of codes and drops the empty bands. The default codes give
// 3-4-1-2 and true; bands of 4, 4, 0 and 2 give 4-4-2 and false. The answer does not depend on the
// text buffer, which may be null.
bool datmanFormationName(const std::uint8_t* layout, char* text, std::size_t size)
{
    int n[4] = {0, 0, 0, 0};
    for (int i = 1; i <= 10; ++i) {
        const int c = layout[kDatmanLayoutCodes + i];
        if (c == 0)
            continue;
        if (c <= 9)
            ++n[0];
        else if (c <= 23)
            ++n[1];
        else if (c <= 28)
            ++n[2];
        else
            ++n[3];
    }
    int out[4] = {0, 0, 0, 0};
    int k = 0;
    for (int v : n)
        if (v != 0)
            out[k++] = v;
    const bool four = out[3] != 0;
    if (text && size > 0) {
        if (four)
            std::snprintf(text, size, "%d-%d-%d-%d", out[0], out[1], out[2], out[3]);
        else
            std::snprintf(text, size, "%d-%d-%d", out[0], out[1], out[2]);
    }
    return four;
}

void datmanClearFormationArea()
{
    datmanFormationArea[0] = kDatmanNone;
    datmanFormationArea[1] = kDatmanNone;
}

namespace {

// Scores the player of roster slot s, who stands at place i of the order, for one kind of taker.
// Each ability is a 7-bit field of his block. A score of 1 marks someone who already holds a
// competing duty: he still counts as eligible, but nearly anyone else beats him.
int takerScore(const datmanLineup* r, int kind, int i, std::uint8_t s, bool* eligible)
{
    const std::uint8_t* b = r->blocks[s];
    *eligible = b != nullptr;
    if (!b)
        return 0;
    const int code = r->codes[i];
    const std::uint32_t w16 = word(b, 16), w20 = word(b, 20), w12 = word(b, 12);
    switch (kind) {
    case 0:
        if (s == r->takers[2])
            return 1;
        // The first ability counts a fifth: 80 there and 70 in the other three give 16 + 210 =
        // 226.
        return int(w20 & 0x7F) / 5 + (b[14] & 0x7F) + int(w16 >> 24 & 0x7F) + int(w16 >> 8 & 0x7F);
    case 1:
    case 2:
        if (kind == 2 && code == 0) {
            *eligible = false;
            return 0;
        }
        if (kind == 1 ? s == r->takers[2] : (s == r->takers[1] || s == r->takers[0]))
            return 1;
        return int(w16 & 0x7F) / 3 + int(w16 >> 24 & 0x7F) + int(w20 & 0x7F);
    case 3:
    case 4:
        // Kinds 3 and 4 leave out code 0 and the codes from 36 up, which are group 12.
        if (code == 0 || code >= 36) {
            *eligible = false;
            return 0;
        }
        return int(w12 >> 24 & 0x7F) / 5 + int(w12 >> 16 & 0x7F) + int(w20 & 0x7F);
    default:
        // The single bit is worth 90 points, so it usually outweighs differences in the two
        // abilities.
        return ((w12 >> 23) & 1 ? 90 : 0) + (b[26] & 0x7F) + int(w16 & 0x7F);
    }
}

}  // namespace

// Keeps the current taker while he is an available starter, otherwise takes the best score. Equal
// scores go to the earlier place in the order. A second pass leaves all 32 availability flags set
// in the caller's lineup.
std::uint8_t datmanChooseTaker(datmanLineup* r, int kind)
{
    if (kind < 0 || kind >= kDatmanTakerKinds)
        return kDatmanNone;
    for (int pass = 0; pass < 2; ++pass) {
        // In the second pass everybody counts as available, so a current taker who is still among
        // the first eleven is kept here.
        if (availableStarter(r, r->takers[kind]))
            return r->takers[kind];
        int best = pass == 0 ? -1 : -2;
        std::uint8_t chosen = kDatmanNone;
        for (int i = 0; i < 11; ++i) {
            const std::uint8_t s = r->order[i];
            if (s >= kDatmanRosterSlots || !r->available[s])
                continue;
            bool eligible = false;
            const int score = takerScore(r, kind, i, s, &eligible);
            if (eligible && score > best) {
                best = score;
                chosen = s;
            }
        }
        if (chosen != kDatmanNone) {
            // Kind 2 must differ from takers 0 and 1; if the best candidate is one of them, there
            // is no taker.
            if (kind == 2 && (chosen == r->takers[1] || chosen == r->takers[0]))
                return kDatmanNone;
            return chosen;
        }
        // Nobody fits among the available starters: count every squad
        // player as available and try once more.
        std::memset(r->available, 1, kDatmanRosterSlots);
    }
    return 0;
}

void datmanTeamSetPieceTakers(datmanLineup* r)
{
    const std::uint8_t k = r->takers[2];
    // Cleared first because the scores of kinds 0 and 1 mark down whoever is taker 2. Kind 2 comes
    // last, as it depends on the final takers 0 and 1.
    r->takers[2] = kDatmanNone;
    for (int kind : {0, 1, 3, 4, 5})
        r->takers[kind] = datmanChooseTaker(r, kind);
    r->takers[2] = datmanChooseTaker(r, 2);
    if (k == r->takers[2] || k == r->takers[1] || k == r->takers[0])
        return;
    // The old taker 2 holds none of these three duties, so he is put back and the choice repeated:
    // he stays if he is an available starter. If the repeat finds nobody, his entry remains.
    r->takers[2] = k;
    const std::uint8_t again = datmanChooseTaker(r, 2);
    if (again != kDatmanNone)
        r->takers[2] = again;
}

// Keeps the current captain while he is an available starter, otherwise takes the best score, the
// earlier place winning a tie. Slot 0 is the answer when nobody scores above -10.
std::uint8_t datmanChooseCaptain(datmanLineup* r)
{
    if (availableStarter(r, r->captain))
        return r->captain;
    int best = -10;
    std::uint8_t chosen = 0;
    for (int i = 0; i < 11; ++i) {
        const std::uint8_t s = r->order[i];
        if (s >= kDatmanRosterSlots || !r->available[s] || !r->blocks[s])
            continue;
        const std::uint8_t* b = r->blocks[s];
        // The value is capped at 40, and one below 20 becomes a penalty: b[43] of 12 gives 27 and
        // adds 54 to the score, 30 gives 40 and adds 80, and 3 gives -10 and takes off 20.
        int a = b[43] + 15;
        if (a > 40)
            a = 40;
        else if (a < 20)
            a = -10;
        int score = 2 * a + 4 * int((word(b, 32) >> 8) & 7) + (b[26] & 0x7F) + (b[23] & 0x7F);
        if (i == 0)
            score += 3;
        if ((word(b, 28) >> 21) & 1)
            score += 5;
        if (score > best) {
            best = score;
            chosen = s;
        }
    }
    return chosen;
}
