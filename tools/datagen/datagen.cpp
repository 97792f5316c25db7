// Builds the free default data set: the archives below "img/" that the game
// reads, with an invented league in the database files. Every file id named
// in the shared header of file ids must be present, or the build fails.
//
// Usage: datagen <path of sysFileIds.h> <output folder>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "prg/system/file/sysFileIds.h"
#include "tools/datagen/datagenAppearance.h"
#include "tools/datagen/datagenDemoEvent.h"
#include "tools/datagen/datagenLeague.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/datagen/datagenSound.h"
#include "tools/datagen/datagenModel.h"
#include "tools/datagen/datagenStadium.h"
#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlay.h"
#include "tools/datagen/datagenPause.h"
#include "tools/datagen/datagenPlayerSetting.h"
#include "tools/datagen/datagenSysPages.h"
#include "tools/datagen/datagenTeamSelect.h"
#include "tools/datagen/datagenParticle.h"
#include "tools/datagen/datagenStadiumSelect.h"
#include "tools/datagen/datagenTitle.h"
#include "tools/lib/klvTitleClipWriter.h"
#include "tools/datagen/datagenTopModel.h"
#include "tools/datagen/datagenOverlayTexts.h"
#include "tools/datagen/datagenResult.h"
#include "tools/datagen/datagenUniform.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvBallDataWriter.h"
#include "tools/lib/klvCameraPackWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDatmanWriter.h"
#include "tools/shaderpack/shaderpack.h"

using klvtools::Bytes;

namespace {

// The league is built from this fixed seed, not from a clock, so a rebuild asks for the same teams
// and players. A new value can change every database file.
constexpr std::uint64_t kSeed = 0x4B4C5647414D4501ull;

// The files of each archive kind: index -> (name, packed bytes).
struct ArchiveFiles {
    // Keyed by index, so storing under an index that is in use silently replaces the earlier file.
    // That is why main tests for clashes where a family of files might overlap another.
    std::map<std::uint32_t, std::pair<std::string, Bytes>> files;
    // Indexes that serve the bytes of another file: index -> (name, file).
    std::map<std::uint32_t, std::pair<std::string, std::uint32_t>> shared;
};

// Expects three bytes in the order red, green, blue.
std::uint32_t rgbWord(const std::uint8_t* c) { return klvtools::datmanColour555(c[0], c[1], c[2]); }

Bytes uniformSet(const datagen::Team& t)
{
    // First kit outfield and goalkeeper, then the second kit's two.
    const datagen::Kit* kits[4] = {&t.home, &t.keeperHome, &t.away, &t.keeperAway};
    // The four records are joined without a header or a gap, so a reader finds a kit by its
    // position alone and the order above is part of the format.
    Bytes set;
    for (const datagen::Kit* k : kits) {
        // A fresh record for each kit, so colour slots that are not set below keep their defaults
        // and nothing carries over from the kit before.
        klvtools::DatmanUniform u;
        u.colours[0] = rgbWord(k->shirt);
        u.colours[3] = rgbWord(k->trim);
        u.colours[5] = rgbWord(k->shorts);
        u.colours[9] = rgbWord(k->socks);
        u.design = 1;  // shirt and trim
        u.ownColours = 1;
        u.field126 = 0x8000;
        // Composed kits: the name is printed (value 111), straight (the
        // layout byte 113 is 0), in the font's own colours (font kinds 0).
        u.kit[11] = 1;
        const Bytes r = klvtools::datmanUniformRecord(u);
        set.insert(set.end(), r.begin(), r.end());
    }
    return set;
}

Bytes formationOf(const datagen::Team& t)
{
    // Starts from the default formation, so whatever is not set in the loop keeps a valid value.
    // The loop covers ten positions.
    klvtools::DatmanFileFormation f = klvtools::datmanDefaultFileFormation();
    const datagen::Formation& preset = datagen::formations()[t.formation];
    for (int i = 0; i < 10; ++i) {
        f.codes[i] = preset.codes[i];
        // The spot is worked out from the code, so the code and the coordinates of a position
        // cannot disagree.
        datagen::codeSpot(preset.codes[i], &f.x[i], &f.y[i]);
    }
    return klvtools::datmanFileFormation(f);
}

// Each invented team gets its own tactics, drawn from its id, around the
// built-in record's values: rates within 30..70 of 0..100, the coded bytes
// within a step or two of the middle, each three-way setting 0, 1 or 2 (the
// byte layout is the match's, prg/game/gameTeamSettings.h).
Bytes tacticsOf(const datagen::Team& team)
{
    // The multiplication is done before the xor, so id 0 starts from the first constant. The start
    // value must not be 0, because the shifts and xors below would then give 0 for ever.
    std::uint32_t h = 0x9E3779B9u ^ static_cast<std::uint32_t>(team.id) * 0x85EBCA6Bu;
    // A xorshift step that keeps its state in h and answers 0 to n - 1. Each draw depends on all
    // the draws before it, so adding, removing or moving one changes the later values of every
    // team.
    const auto draw = [&h](std::uint32_t n) {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return h % n;
    };
    // Bytes that no line below sets stay 0: 14, 15, 25, 33 and 41 to 43.
    Bytes t(44, 0);
    // draw(21) gives 0 to 20, so each weight lies between 20 and 40.
    for (int i = 0; i < 3; ++i)
        t[i] = static_cast<std::uint8_t>(20 + draw(21));         // flank weights
    for (int i = 3; i <= 9; ++i)
        t[i] = static_cast<std::uint8_t>(30 + draw(41));         // the rates
    t[10] = static_cast<std::uint8_t>(draw(3));                  // forward-pass shift
    t[11] = static_cast<std::uint8_t>(30 + draw(21));            // holder setting
    t[26] = static_cast<std::uint8_t>(1 + draw(10));             // key player: an outfield index
    t[27] = static_cast<std::uint8_t>(draw(3));                  // tactics advice mode
    // Gives -20 to 20 as a signed byte: a draw of 0 becomes -20 and is stored as 0xEC, a draw of
    // 40 becomes 20. The reader has to take the byte as signed.
    const auto around50 = [&draw] {
        return static_cast<std::uint8_t>(static_cast<std::int8_t>(static_cast<int>(draw(41)) - 20));
    };
    t[31] = around50();                                          // depth
    t[32] = around50();                                          // pass risk
    for (int i = 16; i <= 19; ++i)                               // sliders
        t[i] = around50();
    // Signed like the values above, from -2 to 2; a draw of 0 is stored as 0xFE.
    t[20] = static_cast<std::uint8_t>(static_cast<std::int8_t>(static_cast<int>(draw(5)) - 2));  // line
    for (int i = 21; i <= 23; ++i)
        t[i] = static_cast<std::uint8_t>(draw(3));               // keeper, tackle, run after pass
    t[24] = static_cast<std::uint8_t>(30 + draw(41));            // keeper's throw share
    t[28] = t[29] = t[30] = 7;
    t[34] = static_cast<std::uint8_t>(30 + draw(41));            // wing settings
    t[35] = static_cast<std::uint8_t>(30 + draw(41));
    for (int i = 36; i <= 40; ++i)
        t[i] = static_cast<std::uint8_t>(draw(3));               // steps, shifts, hold, pressing
    // Two strategy slots: a line or wing strategy and a pressing or push-up
    // one; codes 6, 10 and 11 need a formation set up for them, so no
    // invented team starts with them.
    static constexpr std::uint8_t kLineOrWing[] = {1, 2, 3, 4, 5};
    static constexpr std::uint8_t kPressOrPush[] = {7, 8, 9};
    // The bounds 5 and 3 are the lengths of the two tables, so a code added to a table needs its
    // bound raised too, or it is never drawn.
    t[12] = kLineOrWing[draw(5)];
    t[13] = kPressOrPush[draw(3)];
    return t;
}

Bytes playerRecord(const datagen::Player& p)
{
    klvtools::DatmanPlayerFields f;
    f.id = p.id;
    f.name = p.name;
    f.shortName = p.shortName;
    f.strongFoot = p.foot;
    f.registeredType = p.registeredType;
    for (int i = 0; i < 26; ++i)
        f.abilities[i] = p.abilities[i];
    // The skill bits and the aptitude bits share one word. Aptitude t = 0 goes to bit 0 and t = 2
    // to 12 go to bits 1 to 11: t = 12 gives byte 13 and so bit 11. They are or-ed in, so a skill
    // bit in that range would read as an aptitude.
    std::uint32_t top = p.skills;
    for (int t = 0; t <= 12; ++t) {
        // Aptitude 1 has no bit of its own here and is left out even when the player has it.
        if (!(p.aptitude & (1u << t)) || t == 1)
            continue;
        const int byte = t == 0 ? 2 : t + 1;
        top |= 1u << (byte - 2);
    }
    f.topBits = top;
    f.weakX = p.weakX;
    f.weakY = p.weakY;
    f.conditionClass = p.conditionClass;
    f.sideMode = p.sideMode;
    f.w7Skills = p.w7Skills;
    f.setStature(p.stature);
    f.setCode(p.code, p.codeGroup);
    // Looked up by player id and written straight into the record's appearance bytes, which
    // addDatabase later copies out again for the check in main.
    datagen::appearanceFor(p.id, f.appearance);
    return klvtools::datmanPlayerRecord(f);
}

Bytes templateRecord(int design, int a, int b)
{
    // The arguments a and b pick rows of this table, so they must lie between 0 and 5. Row a
    // colours shirt and shorts, row b trim and socks.
    static const std::uint8_t kColours[][3] = {{240, 240, 240}, {24, 24, 24},  {200, 16, 32},
                                               {16, 48, 176},   {248, 208, 24}, {16, 128, 48}};
    klvtools::DatmanUniform u;
    u.colours[0] = rgbWord(kColours[a]);
    u.colours[3] = rgbWord(kColours[b]);
    u.colours[5] = rgbWord(kColours[a]);
    u.colours[9] = rgbWord(kColours[b]);
    u.design = std::uint8_t(design);
    u.ownColours = 1;
    u.field126 = 0x8000;
    return klvtools::datmanUniformRecord(u);
}

void addDatabase(ArchiveFiles& cv1, std::vector<Bytes>* appearances)
{
    // The league is made once and all the tables below are filled from it, so ids, rosters and
    // player records agree with each other.
    const datagen::League league = datagen::makeLeague(kSeed);

    std::vector<Bytes> players;
    // Indexed by team id without a check, so every team in league.teams needs an id below 224. Ids
    // without a team keep an empty row.
    std::vector<klvtools::DatmanRosterRow> rosters(224);
    std::vector<klvtools::DatmanPlayerAi> ai;
    // Records and entries have one slot for each of 298 team ids, and unused ids keep a zeroed
    // record. The last three lists are passed on empty.
    std::vector<Bytes> records(298, Bytes(146, 0)), entries, bytes12, pairs, quads;
    std::vector<Bytes> settings, forms, extraForms, tactics, extraTactics, sets, extraSets;
    // Ids without a team need a well-formed entry as well, so the table is first filled with
    // default ones.
    entries.resize(298, klvtools::datmanTeamEntry(klvtools::DatmanTeamEntry{}));
    // The team's name record and its entry (nation, home kit colours).
    auto writeTeam = [&](const datagen::Team& t) {
        // Stored by team id, not by place in the league, so two teams with the same id would
        // overwrite each other.
        records[t.id] = klvtools::datmanTeamRecord(t.name, t.shortName);
        klvtools::DatmanTeamEntry e;
        e.valueA = std::uint16_t(t.nation);
        e.colours[0] = rgbWord(t.home.shirt);
        e.colours[1] = rgbWord(t.home.trim);
        e.colours[2] = rgbWord(t.home.shorts);
        entries[t.id] = klvtools::datmanTeamEntry(e);
    };
    for (const datagen::Team& t : league.teams) {
        // Players are numbered through all teams in league order. The player record, its
        // appearance, the roster row and the AI row are all added in this one pass, so none can be
        // missed for a player.
        for (std::size_t s = 0; s < t.players.size(); ++s) {
            const datagen::Player& p = t.players[s];
            players.push_back(playerRecord(p));
            // Bytes 108 to 163 of the finished record. Taking them from there, not from the source
            // fields, means main checks what is really written.
            appearances->emplace_back(players.back().begin() + 108, players.back().begin() + 108 + 56);
            rosters[t.id].push_back({p.id, p.shirt});
            klvtools::DatmanPlayerAi a;
            a.id = p.id;
            for (int v = 0; v < 6; ++v)
                a.values[v] = p.ai[v];
            ai.push_back(a);
        }
        writeTeam(t);
        // From here on the lists are filled in league order with one row per team, unlike the
        // records above that go by id. All four must grow together, or the rows of different files
        // no longer belong to the same team.
        settings.push_back(klvtools::datmanTeamSettings(t.takers, t.captain));
        forms.push_back(formationOf(t));
        tactics.push_back(tacticsOf(t));
        sets.push_back(uniformSet(t));
    }
    for (const datagen::Team& t : league.extraTeams) {
        // Extra teams get a name, an entry, a formation, tactics and uniforms, but no players,
        // roster or settings.
        writeTeam(t);
        extraForms.push_back(formationOf(t));
        extraTactics.push_back(tacticsOf(t));
        extraSets.push_back(uniformSet(t));
    }

    // Packs the content and stores it by index alone. The kind in the id is not looked at, so it
    // has to be an id of the archive passed in.
    const auto add = [&cv1](sysFileId id, const char* name, const Bytes& content) {
        cv1.files[sysFileIdIndex(id)] = {name, klvtools::compressedBlockDeflate(content)};
    };
    // The roster ids and the shirt numbers are two tables made from the same rows, so a place in
    // one belongs to the same place in the other.
    add(sysFileIdDbPlayers, "db/players.bin",
        klvtools::datmanPlayerFile(klvtools::datmanPlayerTable(players), klvtools::datmanRosterIds(rosters),
                                   klvtools::datmanRosterShirts(rosters)));
    add(sysFileIdDbPlayerAi, "db/playerai.bin", klvtools::datmanPlayerAiFile(ai));
    // Ten blocks, nine of them without a byte. The last one is a key list with no keys, which
    // still has its own format.
    std::vector<Bytes> blockList(10);
    blockList[9] = klvtools::datmanKeyList({});
    add(sysFileIdDbBlockList, "db/blocks.bin", klvtools::datmanBlockListFile(blockList));
    add(sysFileIdDbDefaultForm, "db/formations.bin",
        klvtools::datmanDefaultFormFile(settings, forms, extraForms, tactics, extraTactics, {}));
    add(sysFileIdDbTeams, "db/teams.bin", klvtools::datmanTeamFile(records, entries, bytes12, pairs, quads));
    std::vector<Bytes> templates;
    // Two neighbouring rows of the six colours, so the two always differ: d = 5 uses rows 5 and 0,
    // d = 6 rows 0 and 1.
    for (int d = 0; d < 8; ++d)
        templates.push_back(templateRecord(d, d % 6, (d + 1) % 6));
    add(sysFileIdDbUniformTemplates, "db/unitemplates.bin", klvtools::datmanUniTemplateFile(templates));
    add(sysFileIdDbUniforms, "db/uniforms.bin", klvtools::datmanUniformFile(sets, extraSets));
}

// The file ids the code names: every "constexpr sysFileId NAME =
// sysFileIdMake(KIND, INDEX);" of the shared header.
struct NamedId {
    std::string name;
    std::uint32_t kind;
    std::uint32_t index;
};

// Fails when the header cannot be opened or names a kind not in the table. A header without a
// match succeeds with an empty list, so the caller has to test for that as well.
bool readNamedIds(const char* path, std::vector<NamedId>* out)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Ties the names in the header's text to the constants compiled into this tool. A new archive
    // kind has to be added here, or the first id that uses it stops the build.
    static const std::map<std::string, std::uint32_t> kKinds = {
        {"sysFileKindCv0", sysFileKindCv0}, {"sysFileKindCs", sysFileKindCs}, {"sysFileKindRv", sysFileKindRv},
        {"sysFileKindRs", sysFileKindRs},   {"sysFileKindCv1", sysFileKindCv1}};
    // The three groups are the name, the kind and the index. \s also matches line breaks, so a
    // declaration split over two lines is found. The index must be a plain hexadecimal or decimal
    // number to match.
    const std::regex pattern(
        R"(constexpr\s+sysFileId\s+(\w+)\s*=\s*sysFileIdMake\(\s*(\w+)\s*,\s*(0[xX][0-9A-Fa-f]+|\d+)\s*\))");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), pattern); it != std::sregex_iterator(); ++it) {
        const auto kind = kKinds.find((*it)[2].str());
        if (kind == kKinds.end()) {
            std::fprintf(stderr, "datagen: %s names an unknown archive kind %s\n", (*it)[1].str().c_str(),
                         (*it)[2].str().c_str());
            return false;
        }
        // Base 0 lets the prefix decide, as in the source itself: 0x10 is read as 16 and 10 as 10.
        out->push_back({(*it)[1].str(), kind->second, std::uint32_t(std::stoul((*it)[3].str(), nullptr, 0))});
    }
    return true;
}

bool writeArchive(const std::string& path, const ArchiveFiles& a)
{
    // A file's index is its place in the archive, so files have to be added in rising order and
    // every gap has to be filled.
    klvtools::AfsSharedArchiveBuilder builder;
    // Merges the indexes of real and shared files, sorted and without repeats.
    std::set<std::uint32_t> indexes;
    for (const auto& f : a.files)
        indexes.insert(f.first);
    for (const auto& f : a.shared)
        indexes.insert(f.first);
    // The index the next added entry will get. With files at 2 and 5, the loop adds an empty entry
    // for 1, the file for 2, empty entries for 3 and 4, then the file for 5.
    std::uint32_t next = 1;
    for (std::uint32_t index : indexes) {
        while (next < index) {
            builder.addUnnamed({});  // an index no file uses
            ++next;
        }
        // An index found in both maps is written as a real file, and its shared entry is passed
        // over.
        if (a.files.count(index))
            builder.addFile(a.files.at(index).first, a.files.at(index).second);
        else
            builder.addShared(a.shared.at(index).first, a.shared.at(index).second);
        ++next;
    }
    return builder.save(path);
}

// The motion catalogue: the common motion archives, one archive of the
// match and scene motions served under every motion set number, and the
// part archives.
void addMotions(ArchiveFiles& cv0)
{
    const datagen::MotionCatalogue c = datagen::makeMotionCatalogue();
    for (const auto& [index, bytes] : c.common)
        cv0.files[index] = {"motion/common" + std::to_string(index) + ".bin", klvtools::compressedBlockDeflate(bytes, 1)};
    for (const auto& [index, bytes] : c.parts)
        cv0.files[index] = {"motion/part" + std::to_string(index) + ".bin", klvtools::compressedBlockDeflate(bytes, 1)};
    // The list may name a number more than once; the set drops repeats and sorts.
    std::set<std::uint32_t> sets(std::begin(sysFileMotionSets), std::end(sysFileMotionSets));
    // The lowest number carries the bytes, so the real file comes ahead of the entries that share
    // it. The list must not be empty.
    const std::uint32_t first = *sets.begin();
    cv0.files[first] = {"motion/set" + std::to_string(first) + ".bin", klvtools::compressedBlockDeflate(c.sets, 1)};
    for (std::uint32_t set : sets)
        if (set != first)
            cv0.shared[set] = {"motion/set" + std::to_string(set) + ".bin", first};
}

}  // namespace

int main(int argc, char** argv)
{
    // The third argument is optional and replaces the folder data/menu, which is looked up from
    // the current directory. Wrong usage ends with 2, any later failure with 1.
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: datagen <sysFileIds.h> <output folder> [menu source folder]\n");
        return 2;
    }
    const std::string out = std::string(argv[2]) + "/";

    // All archives are gathered in memory and nothing is written until the checks for missing
    // files have passed, so a gap in the data leaves the output folder as it was.
    ArchiveFiles archives[sysFileKindCount];
    std::vector<Bytes> appearances;
    // Also collects the appearance bytes of each player, which are needed again near the end to
    // see whether every file they lead to exists.
    addDatabase(archives[sysFileKindCv1], &appearances);
    addMotions(archives[sysFileKindCv0]);
    // The writers of the file families do not know about archives: they hand over an id, a name
    // and the bytes, and this callback picks the archive by the id's kind. The bytes arrive by
    // value and are moved on, which saves a copy of large files.
    datagen::addSoundFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
        archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
    });
    datagen::addModelFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
        archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
    });
    datagen::addStadiumFiles(
        [&archives](sysFileId id, const std::string& name, Bytes bytes) {
            archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
        },
        [&archives](sysFileId id, const std::string& name, sysFileId same) {
            // Only the index of the other file is kept, not its kind, so both ids must belong to
            // the same archive.
            archives[sysFileIdKind(id)].shared[sysFileIdIndex(id)] = {name, sysFileIdIndex(same)};
        });
    datagen::addParticleFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
        archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
    });
    datagen::addTopModelFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
        archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
    });
    // The appearance data; an id that another family already uses is a
    // fault of the budget.
    {
        // Clashes are counted to the end and reported as one total. Since files are stored as they
        // come, an id used twice within the appearance data counts as well.
        int clashes = 0;
        const auto taken = [&archives](sysFileId id) {
            return archives[sysFileIdKind(id)].files.count(sysFileIdIndex(id)) ||
                   archives[sysFileIdKind(id)].shared.count(sysFileIdIndex(id));
        };
        datagen::addAppearanceFiles(
            [&](sysFileId id, const std::string& name, Bytes bytes) {
                // Tested before the store on the next line; afterwards the id would be found every
                // time.
                clashes += taken(id) ? 1 : 0;
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            },
            [&](sysFileId id, const std::string& name, sysFileId same) {
                clashes += taken(id) ? 1 : 0;
                archives[sysFileIdKind(id)].shared[sysFileIdIndex(id)] = {name, sysFileIdIndex(same)};
            });
        if (clashes) {
            std::fprintf(stderr, "datagen: %d appearance files take ids of other files\n", clashes);
            return 1;
        }
    }
    // The menus' common data, from the sources under data/menu/.
    {
        std::string error;
        // The same choice of folder is made again for the language texts at the end, and the two
        // have to agree.
        const std::string menuFolder = argc == 4 ? argv[3] : "data/menu";
        if (!datagen::addMenuFiles(menuFolder, [&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: menu data: %s\n", error.c_str());
            return 1;
        }
    }
    // The title screens' and the top menu's layouts and pictures.
    {
        std::string error;
        if (!datagen::addTitleFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: title data: %s\n", error.c_str());
            return 1;
        }
    }
    // The stadium and environment pages' layouts and pictures.
    {
        std::string error;
        if (!datagen::addStadiumSelectFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: stadium page data: %s\n", error.c_str());
            return 1;
        }
    }
    // The match overlays' layouts and pictures.
    {
        std::string error;
        if (!datagen::addOverlayFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: overlay data: %s\n", error.c_str());
            return 1;
        }
    }
    // The pause menu's layouts.
    {
        std::string error;
        if (!datagen::addPauseFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: pause data: %s\n", error.c_str());
            return 1;
        }
    }
    // The uniform page's layouts.
    {
        std::string error;
        if (!datagen::addUniformFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: uniform page data: %s\n", error.c_str());
            return 1;
        }
    }
    // The player setting page's layout and picture packages.
    {
        std::string error;
        if (!datagen::addPlayerSettingFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: player setting data: %s\n", error.c_str());
            return 1;
        }
    }
    // The 2D, sound, other, colour and fixed-cursor settings pages.
    {
        std::string error;
        if (!datagen::addSysPageFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: settings page data: %s\n", error.c_str());
            return 1;
        }
    }
    // The team selection page's layouts.
    {
        std::string error;
        if (!datagen::addTeamSelectFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: team selection data: %s\n", error.c_str());
            return 1;
        }
    }
    // The result statistics screen and the shoot-out order page.
    {
        std::string error;
        if (!datagen::addResultFiles([&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            }, &error)) {
            std::fprintf(stderr, "datagen: result screen data: %s\n", error.c_str());
            return 1;
        }
    }
    // The title replay show's clips (synthetic recordings, see
    // tools/lib/klvTitleClipWriter.h), stored as they are: the show reads
    // them raw and inflates them itself.
    for (std::uint32_t c = 0; c < klvtools::kTitleClipCount; ++c) {
        // Clips take consecutive indexes from the first clip's id. Those that follow have no call
        // to a named id here, so a clash is tested for each one.
        const std::uint32_t index = sysFileIdIndex(sysFileIdTitleClipFirst) + c;
        if (archives[sysFileKindCv0].files.count(index) || archives[sysFileKindCv0].shared.count(index)) {
            std::fprintf(stderr, "datagen: title clip %u takes the id of another file\n", index);
            return 1;
        }
        archives[sysFileKindCv0].files[index] = {"title/clip" + std::to_string(index) + ".bin",
                                                 klvtools::titleClipFile(klvtools::titleClipRecord(c))};
    }
    // The camera raw pack.
    archives[sysFileIdKind(sysFileIdCameraPack)].files[sysFileIdIndex(sysFileIdCameraPack)] = {
        "camera/pack231.bin", klvtools::compressedBlockDeflate(klvtools::cameraPackBytes(klvtools::defaultCameraPack()))};
    // The default ball (kind 0).
    archives[sysFileKindCv1].files[sysFileIdIndex(sysFileIdBallModelBase)] = {
        "ball/ball0.bin", klvtools::compressedBlockDeflate(klvtools::ballDataFile(klvtools::defaultBallData(0)))};
    // The other built-in balls of the ball choice (keys 1 to 11).
    for (std::uint32_t k = 1; k <= 11; ++k)
        archives[sysFileKindCv1].files[sysFileIdIndex(sysFileIdBallModelBase) + k] = {
            "ball/ball" + std::to_string(k) + ".bin",
            klvtools::compressedBlockDeflate(klvtools::ballDataFile(klvtools::defaultBallData(k)))};

    // The shader packs of the three quality levels; the second low pack is
    // the same file.
    {
        const std::pair<sysFileId, int> packs[] = {
            {sysFileIdShaderPackLow, 0}, {sysFileIdShaderPackMiddle, 1}, {sysFileIdShaderPackHigh, 2}};
        for (const auto& [id, quality] : packs) {
            std::string error;
            const Bytes pack = shaderpack::packBytes(quality, &error);
            // An empty pack is the sign of failure; the reason is then in error.
            if (pack.empty()) {
                std::fprintf(stderr, "datagen: shader pack %d: %s\n", quality, error.c_str());
                return 1;
            }
            archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {
                "shader/pack" + std::to_string(quality) + ".bin", klvtools::compressedBlockDeflate(pack)};
        }
        // Refers to the low pack by index, so the loop above must have stored that one.
        archives[sysFileIdKind(sysFileIdShaderPackLowNv)].shared[sysFileIdIndex(sysFileIdShaderPackLowNv)] = {
            "shader/pack0nv.bin", sysFileIdIndex(sysFileIdShaderPackLow)};
    }

    // Files whose formats come with their own subsystems: each gets an empty
    // stored block for now, so that no request for it waits.
    const sysFileId kPending[] = {sysFileIdMotionSlot0, sysFileIdMotionSlot1, sysFileIdMotionSlot2,
                                  sysFileIdMotionSlot3, sysFileIdStartup, sysFileIdBallModelBase};
    for (sysFileId id : kPending) {
        auto& files = archives[sysFileIdKind(id)].files;
        // Fills gaps only: an id that already has a real file keeps it. This has to stay behind
        // the writers above, or the empty block would be there first.
        if (!files.count(sysFileIdIndex(id)))
            files[sysFileIdIndex(id)] = {"pending/" + std::to_string(sysFileIdIndex(id)),
                                         klvtools::compressedBlockStored({})};
    }

    // The demo events' scene packages and extra models.
    if (!datagen::addDemoEventFiles(
            [&archives](sysFileId id, const std::string& name, Bytes bytes) {
                archives[sysFileIdKind(id)].files[sysFileIdIndex(id)] = {name, std::move(bytes)};
            },
            [&archives](sysFileId id) {
                // Lets the demo event writer ask whether an id is in use, as a file or as a shared
                // entry. The answer covers just what has been added so far, so this step comes
                // after the other families.
                return archives[sysFileIdKind(id)].files.count(sysFileIdIndex(id)) != 0 ||
                       archives[sysFileIdKind(id)].shared.count(sysFileIdIndex(id)) != 0;
            }))
        return 1;

    std::vector<NamedId> named;
    // An empty list is an error too, since the check below would then pass without having looked
    // at a single id.
    if (!readNamedIds(argv[1], &named) || named.empty()) {
        std::fprintf(stderr, "datagen: cannot read the file ids from %s\n", argv[1]);
        return 1;
    }
    // Gaps are counted and printed one by one before giving up, so a single run shows all of them.
    int missing = 0;
    for (const NamedId& id : named) {
        if (!archives[id.kind].files.count(id.index) && !archives[id.kind].shared.count(id.index)) {
            std::fprintf(stderr, "datagen: the default data set has no file for %s (kind %u, index 0x%06X)\n",
                         id.name.c_str(), id.kind, id.index);
            ++missing;
        }
    }
    // These numbers come from an array and not from single id constants, so the list read from the
    // header does not include them.
    for (std::uint16_t set : sysFileMotionSets) {
        if (!archives[sysFileKindCv0].files.count(set) && !archives[sysFileKindCv0].shared.count(set)) {
            std::fprintf(stderr, "datagen: the default data set has no file for motion set %u\n", unsigned(set));
            ++missing;
        }
    }
    // Every appearance formula reachable from the database lands on a file.
    appearances.push_back(klvtools::datmanDefaultAppearanceRecord());
    // Covers the players of the league and the default record added just above. The result is a
    // set of indexes in the Cv0 archive, tested one by one.
    for (std::uint32_t index : datagen::appearanceFilesReached(appearances)) {
        if (!archives[sysFileKindCv0].files.count(index) && !archives[sysFileKindCv0].shared.count(index)) {
            std::fprintf(stderr, "datagen: the default data set has no appearance file %u\n", index);
            ++missing;
        }
    }
    // The last point at which a run can stop without having written anything.
    if (missing)
        return 1;

    for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind) {
        // Both language archives in each language of the data set: the
        // menus' with the text packages in that language, the speech the
        // same in every language (the game takes the two in one language).
        const int languages = sysFileKindPerLanguage(kind) ? datagen::kDataLanguageCount : 1;
        for (int language = 0; language < languages; ++language) {
            // The name is put together from the base name, the language for archives kept per
            // language, and the extension.
            std::string name = sysFileKindBaseNames[kind];
            if (sysFileKindPerLanguage(kind))
                name += std::string("_") + datagen::kDataLanguages[language];
            name += sysFileImageExtension;
            // A copy for each language, so that texts stored for one do not stay behind in the
            // next.
            ArchiveFiles files = archives[kind];
            // Language 0 keeps the texts that the menu writers stored earlier. The other kind kept
            // per language skips this step and is written with the same content each time.
            if (kind == sysFileKindRv && language > 0) {
                std::string error;
                const std::string menuFolder = argc == 4 ? argv[3] : "data/menu";
                if (!datagen::addLanguageTextFiles(menuFolder, language,
                                                   [&files](sysFileId id, const std::string& file, Bytes bytes) {
                                                       // Replaces the file at the same index in the copy.
                                                       // The id's kind is not looked at, so it must be an
                                                       // id of this archive.
                                                       files.files[sysFileIdIndex(id)] = {file, std::move(bytes)};
                                                   },
                                                   &error)) {
                    std::fprintf(stderr, "datagen: texts of %s: %s\n", name.c_str(), error.c_str());
                    return 1;
                }
            }
            // Stops at the first archive that cannot be saved; those written before it stay in the
            // output folder, so after a failure the set there may be incomplete.
            if (!writeArchive(out + name, files)) {
                std::fprintf(stderr, "datagen: cannot write %s%s\n", out.c_str(), name.c_str());
                return 1;
            }
        }
    }
    return 0;
}
