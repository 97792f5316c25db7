/*
 * Builds a whole invented league from one seed: 219 teams with kits and 23 players each, then 16
 * extra teams without players. One Rng is passed by reference from makeLeague to makePlayer, so a
 * value depends on how many draws came before it, and adding or removing a draw changes what
 * follows. Position codes tie the tables together: a formation lists codes, kSpots gives the spot
 * and group of a code, roleOfCode turns the group into a Role, and the Role picks the row of
 * kRoles that shapes a player.
 */
#include "tools/datagen/datagenLeague.h"

#include "tools/lib/klvSquadShape.h"

#include <algorithm>
#include <set>

namespace datagen {

// The state only steps by a fixed odd constant and the mixing works on a copy, so any seed will
// do, 0 included.
std::uint64_t Rng::next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// Default spots and groups of the position codes 0 to 40.
const std::uint8_t kSpots[41][3] = {
    {0, 0, 0},    {9, 32, 3},   {12, 19, 3},  {9, 52, 3},   {7, 52, 2},   {7, 52, 1},   {12, 85, 3},
    {9, 72, 3},   {12, 17, 4},  {12, 87, 4},  {18, 43, 5},  {18, 27, 5},  {18, 52, 5},  {18, 77, 5},
    {18, 61, 5},  {24, 24, 6},  {24, 80, 6},  {26, 43, 7},  {26, 27, 7},  {26, 52, 7},  {26, 77, 7},
    {26, 61, 7},  {29, 24, 8},  {29, 80, 8},  {34, 43, 9},  {34, 27, 9},  {34, 52, 9},  {34, 77, 9},
    {34, 61, 9},  {43, 32, 10}, {43, 72, 10}, {39, 38, 11}, {39, 26, 11}, {39, 52, 11}, {39, 78, 11},
    {39, 66, 11}, {43, 38, 12}, {43, 24, 12}, {43, 52, 12}, {43, 80, 12}, {43, 66, 12},
};

// Codes outside 0 to 40 fall into group 0, the group of the keeper's code 0, so roleOfCode makes a
// Keeper of an unknown code and the table is not read past its end.
int groupOf(int code) { return code >= 0 && code <= 40 ? kSpots[code][2] : 0; }

Role roleOfCode(int code)
{
    switch (groupOf(code)) {
    case 0: return Role::Keeper;
    case 1:
    case 2:
    case 3: return Role::CentreBack;
    case 4: return Role::FullBack;
    case 5: return Role::Holding;
    case 6: return Role::SideMid;
    case 7: return Role::Central;
    case 8: return Role::Winger;
    case 9: return Role::Attacking;
    case 10: return Role::WideForward;
    // Groups 11 and 12 both end here; kSpots holds no higher group.
    default: return Role::Striker;
    }
}

// How a Role shapes its players. The numbers in boosts and drops are ability byte numbers from 2
// to 27, kept at index n - 2 of Player::abilities; a byte in neither list stays near the player's
// plain quality.
struct RoleInfo {
    std::uint8_t type;
    std::uint32_t aptitude;  // position types
    int boosts[9];           // ability bytes raised (0 ends)
    int drops[9];            // ability bytes lowered (0 ends)
    int boost, drop;
    // Bounds for Player::stature, which counts from 148 cm: the keeper's 36 to 50 means 184 to 198
    // cm.
    int statureLo, statureHi;
};

// Bit t of an aptitude mask, so T(3) | T(2) is 8 + 4 = 12.
constexpr std::uint32_t T(int t) { return 1u << t; }

// The rows must keep the order of the enum Role, because makePlayer indexes them with int(role).
// The first column is not the row number: it skips 1, 2 and 11.
const RoleInfo kRoles[] = {
    {0, T(0), {3, 7, 8, 22, 27, 0}, {9, 10, 11, 16, 17, 18, 20, 21, 0}, 24, 22, 36, 50},
    {3, T(3) | T(2), {12, 13, 14, 15, 23, 24, 3, 22, 0}, {16, 17, 18, 27, 0}, 14, 12, 32, 46},
    {4, T(4) | T(6), {12, 13, 14, 15, 6, 7, 20, 5, 0}, {18, 25, 27, 0}, 12, 10, 22, 36},
    {5, T(5) | T(7) | T(3), {9, 24, 12, 14, 5, 10, 0}, {27, 0}, 12, 15, 26, 40},
    {6, T(6) | T(8) | T(4), {6, 7, 10, 11, 20, 21, 0}, {27, 0}, 12, 15, 20, 34},
    {7, T(7) | T(5) | T(9), {9, 10, 11, 16, 5, 24, 0}, {27, 0}, 12, 15, 22, 36},
    {8, T(8) | T(6) | T(10), {6, 7, 11, 20, 21, 10, 0}, {27, 12, 13, 0}, 15, 12, 18, 32},
    {9, T(9) | T(7) | T(11), {10, 11, 16, 17, 18, 9, 0}, {27, 12, 13, 0}, 15, 12, 20, 34},
    {10, T(10) | T(8) | T(12), {6, 7, 16, 17, 18, 20, 0}, {27, 12, 13, 0}, 12, 12, 20, 34},
    {12, T(12) | T(11), {2, 4, 16, 17, 18, 25, 21, 22, 0}, {27, 12, 13, 14, 0}, 15, 12, 28, 44},
};

// The lengths of the name lists are repeated as plain numbers in the below() calls. If a list
// shrinks and its number does not, the draw reads past the end; if it grows alone, the new words
// never come up.
const char* const kFirst[] = {"Al", "Bren", "Cas", "Dav", "Ed", "Fal", "Gor", "Hal", "Il", "Jor", "Kas", "Lev",
                              "Mar", "Nil", "Os", "Per", "Quin", "Ros", "Sav", "Tam", "Ul", "Vor", "Wil", "Yan"};
const char* const kFirstEnd[] = {"an", "ric", "o", "en", "is", "as", "em", "ion", "ar", "ek", "ius", "el"};
const char* const kLastStart[] = {"Ab", "Bor", "Cal", "Dun", "Erm", "Fros", "Gal", "Hest", "Ink", "Jask", "Kor",
                                  "Lunn", "Mors", "Nask", "Orv", "Pell", "Quar", "Rusk", "Stav", "Tarn", "Uld",
                                  "Vask", "Wyn", "Zol"};
const char* const kLastEnd[] = {"ander", "erby", "ovic", "strom", "elli", "ard", "ino", "enko", "as", "ley", "ez",
                                "berg", "sen", "ou", "ski", "eau"};
const char* const kTownStart[] = {"Azr", "Bryl", "Caldr", "Dorv", "Elv", "Fenx", "Grav", "Hask", "Ivel", "Jarl",
                                  "Kest", "Lurr", "Mirr", "Nett", "Orv", "Pask", "Quell", "Ravv", "Sull", "Thorv",
                                  "Umb", "Varr", "Wex", "Yarr", "Zell"};
const char* const kTownEnd[] = {"ington", "haven", "mere", "stead", "wold", "brook", "combe", "holt", "garth",
                                "vik", "reach", "moor"};
const char* const kClubForm[] = {"%s FC", "%s Athletic", "%s Rovers", "%s Town", "Sporting %s", "%s Wanderers",
                                 "%s Harriers", "%s Olympic", "%s Union", "%s Rangers"};

// Nations of the ten leagues and the last group (nation table indices).
const int kLeagueNations[11] = {6, 26, 14, 9, 8, 15, 19, 45, 44, 0, 28};

// makeLeague names entries 2 (near white), 3 (near black), 4 and 5 by their index, so new colours
// belong at the end.
const std::uint8_t kPalette[][3] = {
    {200, 16, 32},  {16, 48, 176},  {240, 240, 240}, {24, 24, 24},  {248, 208, 24}, {16, 128, 48},
    {248, 128, 16}, {96, 176, 232}, {120, 24, 56},   {16, 24, 80},  {112, 40, 144}, {184, 152, 64},
};
constexpr int kPaletteSize = int(sizeof(kPalette) / sizeof(kPalette[0]));

// Puts word in the place of "%s" and copies the other characters, a lone % included: "%s FC" with
// "Elvmere" gives "Elvmere FC".
std::string format(const char* pattern, const std::string& word)
{
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += word;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void setColour(std::uint8_t* out, int index)
{
    for (int i = 0; i < 3; ++i)
        out[i] = kPalette[index][i];
}

// The arguments are indices into kPalette and are not checked, so they must lie between 0 and
// kPaletteSize - 1.
Kit makeKit(int shirt, int trim, int shorts, int socks)
{
    Kit k;
    setColour(k.shirt, shirt);
    setColour(k.trim, trim);
    setColour(k.shorts, shorts);
    setColour(k.socks, socks);
    return k;
}

// side is 1 for a left code, 2 for a right one and 0 for the rest. The chosen name is added to
// names; id and shirt are left for the caller to fill.
Player makePlayer(Rng& rng, Role role, int strength, int nation, int side, std::set<std::string>& names)
{
    Player p;
    const RoleInfo& info = kRoles[int(role)];
    p.role = role;
    p.registeredType = info.type;
    p.aptitude = info.aptitude;
    for (int tries = 0;; ++tries) {
        const std::string first = std::string(kFirst[rng.below(24)]) + kFirstEnd[rng.below(12)];
        const std::string last = std::string(kLastStart[rng.below(24)]) + kLastEnd[rng.below(16)];
        p.name = first + " " + last;
        p.shortName = last;
        // A taken full name is drawn again, but the 22nd attempt is accepted even if it is a
        // duplicate, so the loop ends for certain. Short names may repeat.
        if (names.insert(p.name).second || tries > 20)
            break;
    }
    // One quality per player, shared by his abilities and skill chances, so that a good player is
    // good throughout.
    const int quality = strength + rng.range(-7, 7);
    for (int n = 2; n <= 27; ++n) {
        int v = quality + rng.range(-8, 8);
        for (int b : info.boosts) {
            if (b == 0)
                break;
            if (b == n)
                v += info.boost;
        }
        for (int d : info.drops) {
            if (d == 0)
                break;
            if (d == n)
                v -= info.drop;
        }
        // The clamp keeps the sum inside a byte and off the extremes: a keeper of quality 80 with
        // no further offset gets 80 + 24 = 104 in a boosted byte, stored as 97.
        p.abilities[n - 2] = std::uint8_t(std::clamp(v, 15, 97));
    }
    // Skill flags: the better the player, the more he has.
    for (int n = 14; n <= 27; ++n)
        if (int(rng.below(100)) < (quality - 45) / 3)
            p.skills |= 1u << (n - 2);
    // The chance in percent is (quality - 50) / 4, so quality 80 gives 7 and quality 53 or less
    // gives none. These bit numbers are used as they stand, without the n - 2 shift of the skills
    // above.
    static const int kW7Bits[] = {16, 18, 19, 20, 21, 22, 23};
    for (int bit : kW7Bits)
        if (int(rng.below(100)) < (quality - 50) / 4)
            p.w7Skills |= 1u << bit;
    // A sided code fixes the foot without a draw; other players are left-footed in 22 of 100
    // cases. The number of draws thus differs between players.
    if (side == 1) {
        p.foot = 1;
        p.sideMode = 0;
    } else if (side == 2) {
        p.foot = 0;
        p.sideMode = 0;
    } else {
        p.foot = rng.below(100) < 22 ? 1 : 0;
        p.sideMode = std::uint8_t(rng.below(100) < 15 ? 2 : 0);
    }
    p.weakX = std::uint8_t(rng.range(1, 6));
    p.weakY = std::uint8_t(rng.range(1, 6));
    p.conditionClass = std::uint8_t(rng.range(2, 5));
    p.stature = std::uint8_t(rng.range(info.statureLo, info.statureHi));
    // Four in five take the team's nation. The others draw from 56 nations and may still hit the
    // same one.
    p.code = std::uint16_t(rng.below(100) < 80 ? nation : int(rng.below(56)));
    p.codeGroup = 2;
    for (auto& v : p.ai)
        v = rng.range(20, 80);
    return p;
}

}  // namespace

// Team::formation is an index into this list, so its order matters. The codes fill slots 1 to 10;
// makeLeague puts the keeper in slot 0 itself. The list is built once and returned by reference.
const std::vector<Formation>& formations()
{
    static const std::vector<Formation> kFormations = {
        {"4-4-2", {8, 1, 7, 9, 15, 17, 21, 16, 36, 40}},
        {"4-3-3", {8, 1, 7, 9, 12, 17, 21, 29, 38, 30}},
        {"3-4-1-2", {7, 3, 1, 14, 10, 16, 15, 26, 40, 36}},
        {"4-4-1-1", {8, 1, 7, 9, 10, 14, 22, 23, 26, 38}},
        {"4-5-1", {8, 1, 7, 9, 15, 10, 19, 14, 16, 38}},
        {"3-5-2", {1, 3, 7, 15, 17, 12, 21, 16, 36, 40}},
    };
    return kFormations;
}

// Writes both outputs in every case; a code outside 0 to 40 gives 0, 0.
void codeSpot(int code, std::uint8_t* x, std::uint8_t* y)
{
    *x = code >= 0 && code <= 40 ? kSpots[code][0] : 0;
    *y = code >= 0 && code <= 40 ? kSpots[code][1] : 0;
}

League makeLeague(std::uint64_t seed)
{
    Rng rng(seed);
    League league;
    std::set<std::string> teamNames;
    std::set<std::string> playerNames;
    std::uint32_t nextId = 100;
    // Teams 0 to 199 fill ten leagues of 20 and the last 19 form group 10: t = 45 is league 2,
    // rank 5.
    for (int t = 0; t < 219; ++t) {
        Team team;
        team.id = t;
        const int leagueIndex = t / 20;
        const int rank = t % 20;
        team.nation = kLeagueNations[leagueIndex];
        for (int tries = 0;; ++tries) {
            const std::string town = std::string(kTownStart[rng.below(25)]) + kTownEnd[rng.below(12)];
            team.shortName = town;
            team.name = format(kClubForm[rng.below(10)], town);
            // Uniqueness is tested on the full name, so two clubs can share a town and with it a
            // short name. After 42 attempts a duplicate is accepted.
            if (teamNames.insert(team.name).second || tries > 40)
                break;
        }
        // Strength falls by one for each rank and each league: t = 45 gives 82 - 5 - 2 = 75, moved
        // by up to 3 either way.
        team.strength = std::clamp(82 - rank - leagueIndex + rng.range(-3, 3), 48, 86);
        team.formation = int(rng.below(std::uint32_t(formations().size())));
        const int shirt = int(rng.below(kPaletteSize));
        int trim = int(rng.below(kPaletteSize));
        // A trim in the shirt's own colour would not show, so it moves two entries on and wraps:
        // 11 becomes 1.
        if (trim == shirt)
            trim = (trim + 2) % kPaletteSize;
        const int awayShirt = shirt == 2 ? 3 : 2;  // white away, or black for white teams
        team.home = makeKit(shirt, trim, rng.below(2) ? 2 : 3, shirt);
        team.away = makeKit(awayShirt, shirt, awayShirt, awayShirt);
        team.keeperHome = makeKit(5, 3, 3, 5);
        team.keeperAway = makeKit(4, 3, 3, 4);

        const Formation& f = formations()[team.formation];
        int codes[23];
        // Slot 0 is the keeper, 1 to 10 come from the formation and 11 to 22 from the bench. This
        // is the roster order that Team::players promises.
        codes[0] = 0;
        for (int i = 0; i < 10; ++i)
            codes[i + 1] = f.codes[i];
        // The bench: two keepers and cover for every line.
        const int bench[12] = {0, 0, 3, 1, 8, 10, 17, 15, 22, 24, 36, 38};
        for (int i = 0; i < 12; ++i)
            codes[11 + i] = bench[i];
        for (int slot = 0; slot < 23; ++slot) {
            const int code = codes[slot];
            const int side = klvtools::isLeftCode(code) ? 1 : klvtools::isRightCode(code) ? 2 : 0;
            // Substitutes are built from a base five points lower than the starters.
            const int strength = slot < 11 ? team.strength : team.strength - 5;
            Player p = makePlayer(rng, roleOfCode(code), strength, team.nation, side, playerNames);
            // Ids run on through all teams: team t, slot s gets 100 + 23 * t + s, so the last
            // player is 5136.
            p.id = nextId++;
            p.shirt = std::uint8_t(slot + 1);
            team.players.push_back(p);
        }
        // Set-piece takers and captain by the slots of the formation.
        klvtools::setPieceTakersByCodes(codes, team.takers);
        team.captain = 2;
        league.teams.push_back(std::move(team));
    }

    static const char* const kExtraFirst[] = {"Northern", "Southern", "Eastern", "Western"};
    static const char* const kExtraSecond[] = {"Stars", "Select", "Legends", "Rising"};
    // These teams use no draws, so changing them leaves the league above as it is. Their strength
    // stays at the default.
    for (int i = 0; i < 16; ++i) {
        Team team;
        team.id = 271 + i;
        // The two lists are crossed four by four, which gives 16 different names: i = 6 is
        // "Southern Legends".
        team.name = std::string(kExtraFirst[i / 4]) + " " + kExtraSecond[i % 4];
        team.shortName = team.name;
        team.nation = kLeagueNations[i % 11];
        team.formation = i % int(formations().size());
        team.home = makeKit(i % kPaletteSize, (i + 3) % kPaletteSize, 2, i % kPaletteSize);
        team.away = makeKit(2, 3, 2, 2);
        team.keeperHome = makeKit(5, 3, 3, 5);
        team.keeperAway = makeKit(4, 3, 3, 4);
        league.extraTeams.push_back(std::move(team));
    }
    return league;
}

}  // namespace datagen
