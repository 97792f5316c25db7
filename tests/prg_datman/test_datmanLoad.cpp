// The database loaded through file requests from a temporary "img/" folder:
// a small database written with the tools' writers, both load stages, the
// look-ups on what was loaded, and data files that do not fit their slots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/pfKitFs.h"
#include "prg/datman/core/datmanCore.h"
#include "prg/datman/core/datmanDataLoad.h"
#include "prg/datman/core/datmanDatabase.h"
#include "prg/datman/core/datmanSecondStage.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanPlAIData.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysPatchInfo.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "test_datmanFixture.h"

using klvtools::Bytes;
using datmantest::Database;

namespace {

// The files of the small database, by file id; tests may replace one.
struct SmallDatabase {
    // Filled once by the constructor and searched by id in replace(). The order here does not
    // matter, because write() sorts the files by archive index.
    std::vector<std::pair<sysFileId, Bytes>> files;

    // Ids start at 100 and step by 50 per team, so the 18 slots of one team cannot run into the
    // next: team 0 holds 100 to 117, team 1 holds 150 to 167.
    static std::uint32_t playerId(int team, int slot) { return 100u + std::uint32_t(team) * 50u + std::uint32_t(slot); }

    SmallDatabase()
    {
        std::vector<Bytes> players;
        // Of the 224 roster rows, 0, 1 and 219 receive players; the rest stay empty, and a look-up
        // past a team's players is expected to answer 0.
        std::vector<klvtools::DatmanRosterRow> rosters(224);
        std::vector<klvtools::DatmanPlayerAi> ai;
        for (int team = 0; team < 2; ++team) {
            for (int slot = 0; slot < 18; ++slot) {
                klvtools::DatmanPlayerFields f;
                f.id = playerId(team, slot);
                f.name = "Player " + std::to_string(f.id);
                f.shortName = std::to_string(f.id);
                // With 18 slots and 26 abilities, slot + i stays at 42 or below, so the modulo
                // never wraps and the stored value is 40 + slot + i. Slot 0 therefore holds 40 to
                // 65.
                for (int i = 0; i < 26; ++i)
                    f.abilities[i] = std::uint8_t(40 + (slot + i) % 50);
                // The set bit and the registered type below use the same number, so they agree for
                // an outfield player: slot 9 gives bit 3 and type 3, slot 17 gives bit 11 and type
                // 11.
                f.topBits = slot == 0 ? 0x1u : (1u << (3 + slot % 9));  // keeper F(2), others a type
                f.registeredType = slot == 0 ? 0 : std::uint8_t(3 + slot % 9);
                f.setStature(std::uint8_t(20 + slot));
                f.setCode(std::uint16_t(team + 1), 2);
                players.push_back(klvtools::datmanPlayerRecord(f));
                rosters[team].push_back({f.id, std::uint8_t(slot + 1)});
                klvtools::DatmanPlayerAi a;
                a.id = f.id;
                // Id times ten plus the value's index is unique per player and value, so a look-up
                // that lands on a wrong record or column shows up. Player 152, value 3, is 1523.
                for (int v = 0; v < 6; ++v)
                    a.values[v] = int(f.id) * 10 + v;
                ai.push_back(a);
            }
        }
        // This player has a roster place in row 219 but no AI record, so the AI count stays at 2 *
        // 18 = 36.
        klvtools::DatmanPlayerFields roster290;
        roster290.id = 4000;
        players.push_back(klvtools::datmanPlayerRecord(roster290));
        rosters[219].push_back({4000, 44});
        files.push_back({sysFileIdDbPlayers,
                         klvtools::datmanPlayerFile(klvtools::datmanPlayerTable(players), klvtools::datmanRosterIds(rosters),
                                                    klvtools::datmanRosterShirts(rosters))});
        files.push_back({sysFileIdDbPlayerAi, klvtools::datmanPlayerAiFile(ai)});

        // Rows start out as zeros and four get a name: the two teams with players, row 191 that
        // unknown ids fall back to, and 297, the last row of the table.
        std::vector<Bytes> records(298, Bytes(146, 0)), entries;
        records[0] = klvtools::datmanTeamRecord("Kestholt Rovers", "Kestholt");
        records[1] = klvtools::datmanTeamRecord("Varrmoor Town", "Varrmoor");
        records[191] = klvtools::datmanTeamRecord("Row 191", "");
        records[297] = klvtools::datmanTeamRecord("Row 297", "");
        entries.resize(298, klvtools::datmanTeamEntry(klvtools::DatmanTeamEntry{}));
        klvtools::DatmanTeamEntry e0;
        e0.valueA = 6;
        e0.valueB = 0x1234;
        e0.flags = 2;
        e0.colours[0] = klvtools::datmanColour555(200, 16, 32);
        entries[0] = klvtools::datmanTeamEntry(e0);
        klvtools::DatmanTeamEntry e191;
        // The row's own number as its value lets the test recognise row 191 when it asks for the
        // unknown id 65535.
        e191.valueB = 191;
        entries[191] = klvtools::datmanTeamEntry(e191);
        std::vector<Bytes> bytes12(298, klvtools::datmanTeamBytesDefault());
        // One byte of one row differs from the default; the test reads it back as the region of
        // team 1, and again through side id 299.
        bytes12[1][2] = 3;
        std::vector<Bytes> pairs(298, klvtools::datmanTeamPair(0, 0));
        pairs[0] = klvtools::datmanTeamPair(500, 1);
        files.push_back({sysFileIdDbTeams, klvtools::datmanTeamFile(records, entries, bytes12, pairs, {})});

        klvtools::DatmanFileFormation f442 = klvtools::datmanDefaultFileFormation();
        const std::uint8_t codes[10] = {8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
        std::memcpy(f442.codes, codes, 10);
        // The 255 at index 2 stands for a kind without a taker. The test later expects the taker
        // selection to fill it, while the first two entries must survive.
        const std::uint8_t takers0[6] = {6, 7, 255, 1, 4, 9};
        Bytes tactics0(44, 0);
        // Distinct non-zero bytes show where the tactics end up in the squad: 0xAA opens its
        // tactics area, and 4 and 6 are read at bytes 77 and 80 of its formation area.
        tactics0[12] = 0xAA;
        tactics0[37] = 4;
        tactics0[39] = 1;
        tactics0[40] = 6;
        // With a single settings record, team 0 is the one team that has its own; team 1 must get
        // defaults. The pair of formations puts the default first and 4-4-2 second, so reading the
        // wrong one gives another record.
        files.push_back({sysFileIdDbDefaultForm,
                         klvtools::datmanDefaultFormFile({klvtools::datmanTeamSettings(takers0, 2)},
                                                         {klvtools::datmanFileFormation(f442)},
                                                         {klvtools::datmanFileFormation(klvtools::datmanDefaultFileFormation()), klvtools::datmanFileFormation(f442)},
                                                         {tactics0},
                                                         {}, {})});

        klvtools::DatmanUniform u;
        u.colours[0] = klvtools::datmanColour555(200, 16, 32);
        u.ownColours = 1;
        u.field126 = 0x8000;
        // One set is four uniform records back to back. The same record is repeated, so the colour
        // can be checked in any of the four.
        Bytes set0;
        for (int i = 0; i < 4; ++i) {
            const Bytes r = klvtools::datmanUniformRecord(u);
            set0.insert(set0.end(), r.begin(), r.end());
        }
        files.push_back({sysFileIdDbUniforms, klvtools::datmanUniformFile({set0}, {})});

        std::vector<Bytes> templates;
        for (int d = 0; d < 3; ++d) {
            klvtools::DatmanUniform t;
            // Designs count from 1 while templates are indexed from 0, so template 2 carries
            // design 3.
            t.design = std::uint8_t(d + 1);
            templates.push_back(klvtools::datmanUniformRecord(t));
        }
        files.push_back({sysFileIdDbUniformTemplates, klvtools::datmanUniTemplateFile(templates)});
        // Four bytes make one 32-bit word, the size the test expects for block 3. Block 9 is
        // overwritten with the key list, so the order of this vector matters.
        std::vector<Bytes> blocks(10, Bytes{1, 2, 3, 4});
        blocks[9] = klvtools::datmanKeyList({0x11, 0x22, 0x33});
        files.push_back({sysFileIdDbBlockList, klvtools::datmanBlockListFile(blocks)});
    }

    // Ids must be unique in the list: the content is moved into the first match, and a second
    // match would receive what the move left behind. An id that is not listed changes nothing.
    void replace(sysFileId id, Bytes content)
    {
        for (auto& f : files)
            if (f.first == id)
                f.second = std::move(content);
    }

    // Writes the archive the file requests read. Files are found by position, so each one is
    // compressed and placed at its index.
    bool write(const std::string& path) const
    {
        // The map sorts by index, which the loop below needs because the builder can only append.
        std::map<std::uint32_t, Bytes> byIndex;
        for (const auto& f : files)
            byIndex[sysFileIdIndex(f.first)] = klvtools::compressedBlockDeflate(f.second);
        klvtools::AfsArchiveBuilder builder;
        // Positions count from 1, so an index must be at least 1. Every gap is filled with an
        // empty unnamed entry: for indices 3 and 5, positions 1, 2 and 4 are fillers. Without them
        // later files would move forward and answer to the wrong id.
        std::uint32_t next = 1;
        for (auto& [index, bytes] : byIndex) {
            while (next < index) {
                builder.addUnnamed({});
                ++next;
            }
            builder.addFile("db/" + std::to_string(index), bytes);
            ++next;
        }
        return builder.save(path);
    }
};

const char* text(const std::uint8_t* p) { return reinterpret_cast<const char*>(p); }

}  // namespace

TEST_F(Database, BothStagesLoadAndAnswerTheLookups)
{
    // An assertion rather than an expectation, since everything below reads through pointers that
    // are valid only after loading.
    ASSERT_TRUE(load(SmallDatabase()));
    datmanCore* core = datmanCoreGet();
    // State 2 is the loaded state; a reload drops it to 1 until its files have arrived.
    EXPECT_EQ(core->state, 2);

    // Teams by id, unknown ids reading row 191.
    EXPECT_STREQ(text(datmanTeamRecordAt(0)), "Kestholt Rovers");
    // The second string given to the record writer starts at byte 70 of the 146-byte record.
    EXPECT_STREQ(text(datmanTeamRecordAt(0) + 70), "Kestholt");
    EXPECT_STREQ(text(datmanTeamRecordAt(297)), "Row 297");
    EXPECT_STREQ(text(datmanTeamRecordAt(300)), "Row 191");
    EXPECT_EQ(datmanTeamWord(0), 0x1234);
    EXPECT_EQ(datmanTeamValueA(0), 6);
    // The stored flags byte is 2 and the look-up answers 1, so it does not hand out the raw byte.
    EXPECT_EQ(datmanTeamFlag(0), 1);
    EXPECT_EQ(datmanTeamWord(65535), 191);
    EXPECT_EQ(datmanTeamRegion(1), 3);
    EXPECT_EQ(datmanTeamValue16(0), 500);
    // A colour in 555 form takes 16 bits; the mask leaves the upper half of the returned word out
    // of the comparison.
    EXPECT_EQ(datmanTeamColourWord(0, 1) & 0xFFFF, klvtools::datmanColour555(200, 16, 32));

    // The match sides 298 and 299.
    datmanFillSideRecord(0, datmanSideRecordOf(0));
    datmanFillSideRecord(1, datmanSideRecordOf(1));
    // Ids 298 and 299 answer for sides 0 and 1, so both sides have to be filled first. Here they
    // stand for teams 0 and 1, hence team 0's word and team 1's region.
    EXPECT_EQ(datmanTeamWord(298), 0x1234);
    EXPECT_EQ(datmanTeamRegion(299), 3);
    EXPECT_EQ(datmanRosterPlayerId(298, 5), SmallDatabase::playerId(0, 5));
    EXPECT_EQ(datmanRosterShirtNumber(299, 5), 6);
    EXPECT_EQ(datmanSideGivenTeamId(1), 1);

    // Players by id, rosters, edit players, the roster-only row.
    const std::uint8_t* p = datmanPlayerRecord(SmallDatabase::playerId(1, 17));
    EXPECT_EQ(datmanPlayerRecordId(p), SmallDatabase::playerId(1, 17));
    EXPECT_STREQ(text(p + 4), ("Player " + std::to_string(SmallDatabase::playerId(1, 17))).c_str());
    // An id that no record has answers with the first row of the table, not with null.
    EXPECT_EQ(datmanPlayerRecord(99999), datmanPlayerTable());
    // Edit players have ids from 0x100000 upwards and are found although the player file does not
    // contain them.
    EXPECT_EQ(datmanPlayerRecordId(datmanPlayerRecord(0x100009)), 0x100009u);
    // Team id 290 reads row 219 of the file's rosters, where player 4000 was placed.
    EXPECT_EQ(datmanRosterPlayerId(290, 0), 4000u);
    EXPECT_EQ(datmanRosterShirtNumber(290, 0), 44);
    EXPECT_EQ(datmanRosterPlayerId(0, 18), 0u);

    // Player AI values reach the side's entries.
    const datmanPlayerEntry* entry = datmanPlayerEntryOfSide(1, 2);
    const std::uint32_t id = SmallDatabase::playerId(1, 2);
    EXPECT_EQ(datmanPersonalPlayerId(entry->personal), id);
    EXPECT_EQ(datmanPersonalAi(entry->personal, 3), std::int32_t(id * 10 + 3));
    EXPECT_EQ(datmanPlAICount(), 36u);
    // As with the player records, an unknown id falls back to the first AI record.
    EXPECT_EQ(datmanPlAIRecord(12345), datmanPlAIRecord(0));

    // Squads: the team settings, tactics and formation from the files.
    const std::uint8_t* squad = core->squadBlock(0) + kDatmanSquadOffset;
    // A squad block opens with the team id in 16 bits, then the name at byte 2; the squad itself
    // starts at kDatmanSquadOffset.
    EXPECT_EQ(datmanLe16(core->squadBlock(0)), 0);
    EXPECT_STREQ(text(core->squadBlock(0) + 2), "Kestholt Rovers");
    const std::uint8_t takers[6] = {6, 7, 255, 1, 4, 9};
    EXPECT_EQ(std::memcmp(squad + kDatmanSquadTakers, takers, 6), 0);
    EXPECT_EQ(squad[kDatmanSquadCaptain], 2);
    EXPECT_EQ(squad[kDatmanSquadTactics], 0xAA);
    const std::uint8_t* form = squad + kDatmanSquadFormations;
    EXPECT_EQ(form[0], 1);
    EXPECT_EQ(form[77], 4);
    EXPECT_EQ(form[80], 6);
    EXPECT_EQ(form[76], 0);
    char name[16];
    datmanFormationName(form + kDatmanFormLayout, name, sizeof name);
    EXPECT_STREQ(name, "4-4-2");
    // Position codes of the loaded formation.
    EXPECT_EQ(datmanPositionGroup(form[kDatmanFormLayout + kDatmanLayoutCodes + 1]), 4);
    EXPECT_EQ(datmanPositionRole(form[kDatmanFormLayout + kDatmanLayoutCodes + 10]), 16);
    // Team 1 has no settings in the file: the defaults; team 211's for 272.
    EXPECT_EQ(core->squadBlock(1)[kDatmanSquadOffset + kDatmanSquadTakers + 2], 255);
    // The block keeps its own id and an empty name even though its formation is taken from
    // elsewhere.
    EXPECT_EQ(datmanLe16(core->squadBlock(272)), 272);
    EXPECT_STREQ(text(core->squadBlock(272) + 2), "");
    datmanFormationName(core->squadBlock(272) + kDatmanSquadOffset + kDatmanSquadFormations + kDatmanFormLayout,
                        name, sizeof name);
    EXPECT_STREQ(name, "4-4-2");  // the second extra formation record

    // Takers and captain chosen again on the loaded players.
    datmanLineup lineup{};
    const datmanSideRecord* side = datmanSideRecordOf(0);
    // The order is the identity and the first eleven are the only ones available, so anyone chosen
    // below has to be a starter.
    for (int i = 0; i < 32; ++i) {
        lineup.order[i] = std::uint8_t(i);
        lineup.blocks[i] = side->players[i].block;
        lineup.available[i] = i < 11;
    }
    std::memcpy(lineup.codes, form + kDatmanFormLayout + kDatmanLayoutCodes, 11);
    std::memcpy(lineup.takers, squad + kDatmanSquadTakers, 6);
    lineup.captain = squad[kDatmanSquadCaptain];
    // Reads the order, codes and availability set above and updates the takers in place, so the
    // lineup must be complete before this call.
    datmanTeamSetPieceTakers(&lineup);
    EXPECT_EQ(std::memcmp(lineup.takers, takers, 2), 0);  // available starters keep their kinds
    EXPECT_NE(lineup.takers[2], 255);
    // Player 2 is among the available eleven, so the captain from the file keeps the post.
    EXPECT_EQ(datmanChooseCaptain(&lineup), 2);

    // Grades and ratings on a loaded player: slot 0 is a keeper.
    datmanAbilityBlock keeper;
    datmanBuildAbilityBlock(&keeper, side->players[0].block, SmallDatabase::playerId(0, 0));
    // Slot 0 was written with registered type 0 and the lowest top bit alone, so it fits position
    // 0 and has no grade for 12.
    EXPECT_EQ(datmanPositionFit(&keeper, 0), 11);
    EXPECT_EQ(datmanPositionGrade(&keeper, 12), 0);
    EXPECT_EQ(keeper.stature, 20);
    EXPECT_EQ(keeper.codeByte, 1);
    int weights = 0;
    // Formula 1 is A(5): stored 40 + (0 + 3) % 50 = 43.
    EXPECT_EQ(datmanRate(&keeper, &weights, 1), 44);

    // The second stage's tables.
    EXPECT_EQ(datmanBlockListKeyIndex(0x22), 1);
    EXPECT_EQ(datmanBlockListKeyIndex(0x44), -1);
    EXPECT_EQ(datmanBlockListKeyIndex(0), -1);
    std::uint32_t words = 0;
    ASSERT_NE(datmanBlockListBlock(3, &words), nullptr);
    EXPECT_EQ(words, 1u);
    EXPECT_EQ(datmanUniTemplateCount(), 3u);
    ASSERT_NE(datmanUniTemplateAt(2), nullptr);
    EXPECT_EQ(datmanUniTemplateAt(2)[120], 3);
    // An index equal to the count is already out of range and gives null.
    EXPECT_EQ(datmanUniTemplateAt(3), nullptr);

    // Uniforms of team 0 and the extra teams' defaults.
    EXPECT_EQ(datmanLe16(core->uniformSet(0) + 128 + 8), klvtools::datmanColour555(200, 16, 32));
    EXPECT_EQ(datmanLe16(core->uniformSet(280) + 126), 0);
}

TEST_F(Database, SecondStartWhileReadyReloadsAndCreationIsIdempotent)
{
    ASSERT_TRUE(load(SmallDatabase()));
    datmanCore* core = datmanCoreGet();
    datmanTeamList* list = datmanTeamListGet();
    // Calling this again must not replace the holders: pointers such as core and list stay valid,
    // which the two comparisons below check.
    datmanCreateAll();  // existing holders stay
    EXPECT_EQ(datmanCoreGet(), core);
    EXPECT_EQ(datmanTeamListGet(), list);

    // A reload resets every table before the files are read again.
    std::strcpy(reinterpret_cast<char*>(core->players[1] + 4), "changed");
    // Both marks go straight into the loaded tables, so they can disappear only if the reload
    // really rewrites them.
    datmanPut32(core->rosterIds[0], 0xDEAD);
    // The false here does not mean that nothing happened: the state drops to 1 and the files are
    // read again. Callers have to wait for isReady() before using the tables.
    EXPECT_FALSE(core->startLoad());
    EXPECT_EQ(core->state, 1);
    ASSERT_TRUE(waitFor([core] { return core->isReady(); }));
    EXPECT_STRNE(text(core->players[1] + 4), "changed");
    EXPECT_EQ(datmanRosterPlayerId(0, 0), SmallDatabase::playerId(0, 0));
}

TEST_F(Database, FilesThatDoNotFitTheirSlotsAreClippedOrRefused)
{
    // Starts from the well-formed database and replaces four files; the others stay as they are.
    SmallDatabase db;
    // Team file: the entries block is 1,000 bytes longer than its slot; the
    // 12-byte block claims more bytes than the file holds.
    std::vector<Bytes> blocks = {Bytes(298 * 146, 0x41), Bytes(298 * 24 + 1000, 0x07), Bytes(298 * 12, 9),
                                 Bytes(298 * 4, 0), Bytes(298 * 4, 0)};
    Bytes teams = klvtools::datmanDataFile(blocks);
    // The directory starts at byte 8 with 12 bytes per entry, and the size is the second word of
    // an entry. Entry 2 is thus at 32 and its size at 36.
    datmanPut32(teams.data() + 8 + 12 * 2 + 4, 0x7FFFFFFF);
    db.replace(sysFileIdDbTeams, teams);
    // Player file: more records than the table holds.
    std::vector<Bytes> many;
    Bytes table;
    for (int i = 0; i < 6000; ++i) {
        // The id equals the row number, so the last row kept identifies itself: 5299 when the
        // table is cut at 5,300 records.
        const Bytes r = klvtools::datmanEmptyPlayerRecord(std::uint32_t(i));
        table.insert(table.end(), r.begin(), r.end());
    }
    // Ten bytes of roster ids hold two whole 32-bit ids and half of a third, so slot 3 has no data
    // and must read 0. The shirt block is empty.
    db.replace(sysFileIdDbPlayers, klvtools::datmanPlayerFile(table, Bytes(10, 0), Bytes()));
    // Uniform templates: not a block directory at all.
    db.replace(sysFileIdDbUniformTemplates, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Block list: block 3 claims more bytes than the file holds; the key
    // list stays block 9.
    std::vector<Bytes> listBlocks(10, Bytes{1, 2, 3, 4});
    listBlocks[9] = klvtools::datmanKeyList({0x11, 0x22, 0x33});
    Bytes blockList = klvtools::datmanBlockListFile(listBlocks);
    // Same layout as above: entry 3 starts at 8 + 36 = 44, so its size is at 48. The blocks around
    // it keep valid entries and must still load.
    datmanPut32(blockList.data() + 8 + 12 * 3 + 4, 0x7FFFFFFF);
    db.replace(sysFileIdDbBlockList, blockList);
    ASSERT_TRUE(load(db));

    datmanCore* core = datmanCoreGet();
    datmanTeamList* list = datmanTeamListGet();
    EXPECT_EQ(list->entries[297][23], 0x07);                  // clipped at the end of its slot
    // The file's bytes are 9 and the default at this place is 1, so a 1 proves that nothing of the
    // refused block was copied.
    EXPECT_EQ(list->bytes12[0][4], 1);                          // refused: the defaults stay
    // The first block fits its slot exactly and is loaded up to its last byte, although another
    // block of the same file is refused.
    EXPECT_EQ(core->teamRecords[297][145], 0x41);
    EXPECT_EQ(datmanLe32(core->players[5299]), 5299u);          // clipped to 5,300 records
    EXPECT_EQ(datmanLe32(core->players[5300]), 0x100000u);      // the edit players untouched
    EXPECT_EQ(datmanRosterPlayerId(0, 3), 0u);                  // a short block copies what it has
    EXPECT_EQ(datmanUniTemplateCount(), 0u);
    EXPECT_EQ(datmanBlockListBlock(3, nullptr), nullptr);
    EXPECT_NE(datmanBlockListBlock(4, nullptr), nullptr);
    EXPECT_EQ(datmanBlockListKeyIndex(0x33), 2);
    // A refused block or file does not hold up the stage; it still counts as complete.
    EXPECT_TRUE(datmanIsSecondStageComplete());
}

TEST_F(Database, DestroyingWhileTheStagesLoadLeavesNothingBehind)
{
    // The archive is written and the file system started by hand, because this test has to act
    // while requests are still under way.
    ASSERT_TRUE(SmallDatabase().write("img/cv_1.img"));
    sysFileStart(sysFileControlGet());
    // Requests still queued or completing when the database goes away are
    // cancelled; their completions no longer reach the freed tables.
    for (int round = 0; round < 8; ++round) {
        // Creation itself requests the first stage's files. Odd rounds add the second stage's
        // requests on top, so destruction meets both situations four times.
        datmanCreateAll();
        if (round % 2)
            datmanStartSecondStage();
        datmanDestroyAll();
        EXPECT_EQ(datmanCoreGet(), nullptr);
        EXPECT_EQ(datmanBlockListGet(), nullptr);
    }
    // A full load after the eight rounds shows that the cancelled requests do not block or spoil
    // later ones.
    datmanCreateAll();
    ASSERT_TRUE(waitFor([] { return datmanCoreGet()->isReady(); }));
    datmanStartSecondStage();
    ASSERT_TRUE(waitFor([] { return datmanIsSecondStageComplete(); }));
    EXPECT_STREQ(text(datmanTeamRecordAt(0)), "Kestholt Rovers");
    EXPECT_EQ(datmanBlockListKeyIndex(0x33), 2);
}

TEST(datmanDataLoadBlocks, DirectoryChecks)
{
    std::uint8_t a[8], b[4];
    // The slots hold 8 and 4 bytes against blocks of 12, 2 and 5: the first is clipped, the second
    // leaves the rest of its slot alone, the third has nowhere to go.
    datmanDataSlot slots[2] = {{a, sizeof a}, {b, sizeof b}};
    Bytes file = klvtools::datmanDataFile({Bytes(12, 1), Bytes(2, 2), Bytes(5, 3)});
    // Clearing first gives the check on b[2] its meaning: a 0 there shows that nothing was written
    // past the two bytes of the block.
    std::memset(a, 0, sizeof a);
    std::memset(b, 0, sizeof b);
    // The result counts the blocks copied, and a clipped one counts too.
    EXPECT_EQ(datmanCopyBlocks(file.data(), file.size(), slots, 2), 2);  // block 2 has no slot
    EXPECT_EQ(a[7], 1);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 0);
    // A null slot receives nothing; a directory outside the file copies nothing.
    datmanDataSlot none[1] = {};
    EXPECT_EQ(datmanCopyBlocks(file.data(), file.size(), none, 1), 0);
    Bytes broken = file;
    // The word at byte 4 is the offset of the directory. A value close to the 32-bit limit also
    // tests that adding to it does not wrap round to a place inside the file.
    datmanPut32(broken.data() + 4, 0xFFFFFFF0);
    EXPECT_EQ(datmanCopyBlocks(broken.data(), broken.size(), slots, 2), 0);
    EXPECT_EQ(datmanCopyBlocks(nullptr, 0, slots, 2), 0);
    int first = 0, last = 0;
    EXPECT_TRUE(datmanDataSlotRange(sysFileIdDbTeams, &first, &last));
    EXPECT_EQ(first, 11);
    EXPECT_EQ(last, 16);
    EXPECT_FALSE(datmanDataSlotRange(0, &first, &last));
}

TEST(datmanLanguageRecord, OnlyIndexZeroRefreshesSpeech)
{
    // Static storage lets the lambda below count without a capture, which it needs to convert to a
    // plain function pointer. The reset that follows keeps repeated runs in one process
    // independent.
    static int refreshes = 0;
    refreshes = 0;
    // Registered before creation, because creation already calls it once.
    datmanSetSpeechRefresh([] { ++refreshes; });
    datmanCreateAll();
    EXPECT_EQ(refreshes, 1);  // at creation
    // The value comes first and the index second: this stores 1 at index 1.
    datmanSetLanguage(1, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(datmanLanguageGet()->index[1], 1u);
    datmanSetLanguage(2, 0);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(datmanLanguageGet()->index[0], 2u);
    datmanSetLanguage(3, 2);
    EXPECT_EQ(refreshes, 2);
    datmanDestroyAll();
    // Takes the hook out again so that databases created by later tests do not call it.
    datmanSetSpeechRefresh(nullptr);
    EXPECT_EQ(datmanCoreGet(), nullptr);
}
