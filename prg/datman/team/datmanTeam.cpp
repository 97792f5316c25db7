/*
 * Answers look-ups by team id from one shared team list and supplies the nation strings. The table
 * getters pass the id through datmanTeamResolve, which swaps a reserved side id for that side's
 * source team and clamps the result to a table row. The team record and the 16-bit value differ:
 * for a reserved id they read the side record itself. Until datmanTeamListSet installs a list, a
 * default list built on first use gives the answers.
 */
#include "prg/datman/team/datmanTeam.h"

#include <cstring>
#include <new>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace {

datmanTeamList* gList = nullptr;

const std::uint8_t kBytes12Default[kDatmanTeamBytesSize] = {0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 2, 0};

// Answers before the database exists: the defaults of the tables.
const datmanTeamList& defaults()
{
    // Built on the first call and never freed, so references handed out stay valid.
    static const datmanTeamList* list = [] {
        auto* l = new datmanTeamList;
        datmanTeamListReset(l);
        return l;
    }();
    return *list;
}

const datmanTeamList& list() { return gList ? *gList : defaults(); }

// A zero record for look-ups made before the team file has loaded.
const std::uint8_t kZeroRecord[kDatmanTeamRecordSize] = {};

int row(int team) { return datmanTeamResolve(team); }

struct PairRow {
    int a, b, level;
};
// Each pair is stored one way round and the look-up tries both. The -1 row ends the scan, so its
// 255 is never returned.
const PairRow kPairs[] = {
    {75, 74, 1},   {64, 81, 1},   {64, 69, 1},   {97, 92, 1},   {111, 110, 1}, {110, 114, 1}, {119, 112, 1},
    {134, 124, 2}, {134, 127, 2}, {127, 124, 2}, {152, 144, 2}, {152, 151, 1}, {144, 147, 1}, {179, 178, 2},
    {6, 31, 3},    {6, 44, 3},    {26, 49, 3},   {19, 10, 3},   {44, 45, 3},   {54, 56, 3},   {-1, -1, 255},
};

// Nation n has its name at 2n and its code at 2n + 1: nation 2 is "BULGARIA" at 4 and "BUL" at 5.
// The order fixes the nation numbers.
const char* const kNationStrings[2 * kDatmanNationCount] = {
    "AUSTRIA", "AUT", "BELGIUM", "BEL", "BULGARIA", "BUL", "CROATIA", "CRO", "CZECH", "CZE",
    "DENMARK", "DEN", "ENGLAND", "ENG", "FINLAND", "FIN", "FRANCE", "FRA", "GERMANY", "GER",
    "GREECE", "GRE", "HUNGARY", "HUN", "IRELAND", "IRL", "ISRAEL", "ISR", "ITALY", "ITA",
    "NETHERLANDS", "NED", "NORTHERN IRELAND", "NIL", "NORWAY", "NOR", "POLAND", "POL",
    "PORTUGAL", "POR", "ROMANIA", "ROU", "RUSSIA", "RUS", "SCOTLAND", "SCO", "SERBIA", "SER",
    "SLOVAKIA", "SVK", "SLOVENIA", "SVN", "SPAIN", "ESP", "SWEDEN", "SWE", "SWITZERLAND", "SUI",
    "TURKEY", "TUR", "UKRAINE", "UKR", "WALES", "WAL", "ANGOLA", "ANG", "CAMEROON", "CMR",
    "COTE D'IVOIRE", "CIV", "GHANA", "GHA", "NIGERIA", "NGA", "SOUTH AFRICA", "RSA", "TOGO", "TOG",
    "TUNISIA", "TUN", "COSTA RICA", "CRC", "MEXICO", "MEX", "TRINIDAD AND TOB", "TRI",
    "UNITED STATES", "USA", "ARGENTINA", "ARG", "BRAZIL", "BRA", "CHILE", "CHI", "COLOMBIA", "COL",
    "ECUADOR", "ECU", "PARAGUAY", "PAR", "PERU", "PER", "URUGUAY", "URU", "AUSTRALIA", "AUS",
    "IRAN", "IRN", "JAPAN", "JPN", "SAUDI ARABIA", "KSA",
};

datmanNationTable* gNations = nullptr;

}  // namespace

void datmanTeamListReset(datmanTeamList* l)
{
    l->records = nullptr;
    std::memset(l->entries, 0, sizeof(l->entries));
    for (auto& e : l->entries) {
        e[11] = 1;
        // Clears the three 5-bit channels and sets bit 15, so after the zero fill each colour word
        // is 0x8000, which is black.
        for (int w = 12; w <= 20; w += 4)
            datmanPut32(e + w, (datmanLe32(e + w) & ~0x7FFFu) | 0x8000u);
    }
    for (auto& b : l->bytes12)
        std::memcpy(b, kBytes12Default, sizeof(kBytes12Default));
    std::memset(l->pairs, 0, sizeof(l->pairs));
    std::memset(l->quads, 0, sizeof(l->quads));
    // Only team 0 now reads its own row; higher ids go to the fallback row.
    l->highestId = 0;
}

datmanTeamList* datmanTeamListGet() { return gList; }
void datmanTeamListSet(datmanTeamList* l) { gList = l; }

int datmanTeamResolve(int team)
{
    int id = team & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        // A missing side gives 0xFFFF, and so does a source id of -1 after a reset; the clamp
        // below turns both into the fallback team.
        const datmanSideRecord* side = datmanSideRecordOf(id - kDatmanSide0Id);
        id = side ? (side->sourceTeamId & 0xFFFF) : 0xFFFF;
    }
    // The second test keeps the row inside the arrays even if highestId is larger than they are.
    if (id > list().highestId || id >= kDatmanTeamRows)
        id = kDatmanFallbackTeam;
    return id;
}

// The result is never null: a zero record stands in when the side or the loaded records are
// absent.
const std::uint8_t* datmanTeamRecordAt(int team)
{
    const int id = team & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        const datmanSideRecord* side = datmanSideRecordOf(id - kDatmanSide0Id);
        return side ? side->teamRecord : kZeroRecord;
    }
    const std::uint8_t* records = list().records;
    return records ? records + row(team) * kDatmanTeamRecordSize : kZeroRecord;
}

std::uint16_t datmanTeamValueA(int team) { return datmanLe16(list().entries[row(team)] + 0); }
std::uint16_t datmanTeamWord(int team) { return datmanLe16(list().entries[row(team)] + 4); }
int datmanTeamFlag(int team) { return (datmanLe16(list().entries[row(team)] + 6) >> 1) & 1; }
std::uint32_t datmanTeamValueC(int team) { return datmanLe32(list().entries[row(team)] + 8); }

std::uint8_t datmanTeamByteAt(int team, int k)
{
    return k >= 0 && k < kDatmanTeamBytesSize ? list().bytes12[row(team)][k] : 0;
}

std::uint8_t datmanTeamByte(int team) { return datmanTeamByteAt(team, 1); }
std::uint8_t datmanTeamRegion(int team) { return datmanTeamByteAt(team, 2); }

std::uint8_t datmanTeamQuadByte(int team, int k)
{
    return k >= 0 && k < kDatmanTeamQuadSize ? list().quads[row(team)][k] : 0;
}

// To get the table's value for the team a side holds, resolve the id first, as
// datmanTeamChantNumber does.
std::uint16_t datmanTeamValue16(int team)
{
    const int id = team & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        const datmanSideRecord* side = datmanSideRecordOf(id - kDatmanSide0Id);
        return side ? side->teamValue : 0;
    }
    return datmanLe16(list().pairs[row(team)]);
}

std::uint32_t datmanTeamColourWord(int team, int n)
{
    if (n < 1 || n > 3)
        return 0;
    // n = 1 reads offset 12 and n = 3 offset 20; n = 0 would land on value C, hence the range
    // check.
    return datmanLe32(list().entries[row(team)] + 8 + 4 * n);
}

// The order of the teams does not matter: 81 against 64 finds {64, 81, 1} and gives 1. Unlisted
// pairs give 0.
int datmanTeamPairLevel(int team1, int team2)
{
    const int a = row(team1), b = row(team2);
    for (const PairRow& p : kPairs) {
        if (p.a < 0)
            break;
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a))
            return p.level;
    }
    return 0;
}

bool datmanIsExtraTeam(int team)
{
    // There is no clamp here, unlike datmanTeamResolve, so an id past the tables still counts as
    // extra, as does a reserved id without a side record.
    int id = team & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        const datmanSideRecord* side = datmanSideRecordOf(id - kDatmanSide0Id);
        id = side ? (side->sourceTeamId & 0xFFFF) : 0xFFFF;
    }
    return id > kDatmanTeamsFull - 1;
}

// The way back from a database team to a reserved id. Only a side that was itself set up from 298
// or 299 matches; if both sides match, side 0 wins.
int datmanReservedIdOf(int team)
{
    for (int s = 0; s < 2; ++s) {
        const datmanSideRecord* side = datmanSideRecordOf(s);
        if (!side)
            continue;
        const int given = side->givenTeamId & 0xFFFF;
        if ((given == kDatmanSide0Id || given == kDatmanSide1Id) && side->sourceTeamId == team)
            return given;
    }
    return team;
}

int datmanSideSelect(int which, const int pair[2])
{
    return which == 0 || which == 1 ? pair[which] : 0;
}

datmanNationTable* datmanNationGet() { return gNations; }
void datmanNationSet(datmanNationTable* t) { gNations = t; }

datmanNationTable* datmanNationCreate()
{
    return new (std::nothrow) datmanNationTable{kNationStrings, 2 * kDatmanNationCount};
}

// Reads the built-in strings directly, so it works before a nation table is installed.
const char* datmanNationName(int n)
{
    return n >= 0 && n < kDatmanNationCount ? kNationStrings[2 * n] : nullptr;
}

const char* datmanNationCode(int n)
{
    return n >= 0 && n < kDatmanNationCount ? kNationStrings[2 * n + 1] : nullptr;
}
