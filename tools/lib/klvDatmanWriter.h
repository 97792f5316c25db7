#pragma once
// Writers of the database files (players, teams, default formations,
// uniforms, player AI, block list, uniform templates) and of their records,
// byte for byte in the layouts the game reads (little-endian).
//
// A database file, once unpacked, is a relocatable block: u32 block count,
// u32 offset of the directory (8), then per block {u32 offset, u32 size in
// bytes, u32 0}; the blocks follow, each on a 16-byte boundary. The archive
// entry holding it is a compressed block (klvCompressedBlockWriter.h).
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

using Bytes = std::vector<std::uint8_t>;

// ------------------------------------------------------------------ files

// The relocatable block of a database file with these blocks in order.
Bytes datmanDataFile(const std::vector<Bytes>& blocks);

// ------------------------------------------------------------------ players

constexpr std::uint32_t kDatmanPlayerRecordBytes = 168;
constexpr std::uint32_t kDatmanPlayerTableRecords = 5300;
constexpr std::uint32_t kDatmanPlayerSearchedRecords = 5166;
constexpr std::uint32_t kDatmanRosterRowCount = 224;
constexpr std::uint32_t kDatmanRosterSlotCount = 32;
// Id of the filler records after the last player: above every player id
// and below the edit-player bit, so that the table stays in ascending order.
constexpr std::uint32_t kDatmanFillerPlayerId = 0x000FFFFF;

struct DatmanPlayerFields {
    std::uint32_t id = 0;
    std::string name;        // record bytes 4-49, zero-terminated
    std::string shortName;   // record bytes 50-65, zero-terminated
    std::int16_t value66 = -1;
    std::uint8_t byte68 = 2;
    std::uint8_t byte69 = 0;
    std::uint8_t strongFoot = 0;      // 0 or 1
    std::uint8_t registeredType = 12; // 0 to 12
    std::uint8_t abilities[26];       // stored values of ability bytes 2-27 (0-99)
    std::uint32_t topBits = 0x00000800;  // bit n-2: bit 7 of ability byte n (default: F(13))
    std::uint8_t weakY = 3;
    std::uint8_t conditionClass = 3;
    std::uint8_t weakX = 3;
    std::uint8_t sideMode = 0;
    std::uint32_t w7Skills = 0;       // bits 16 and 18-23 of W7
    std::uint32_t w8 = 0x00010800;
    std::uint8_t appearance[60];      // the default appearance record unless changed
    DatmanPlayerFields();
    // The stature (bits 0-5 of the appearance's first word) and the 9-bit
    // code with its group (bits 0-8 and 9-13 of bytes 56-57).
    void setStature(std::uint8_t stature);
    void setCode(std::uint16_t code9, std::uint8_t group);
};

Bytes datmanPlayerRecord(const DatmanPlayerFields& fields);
// The default appearance record (60 bytes).
Bytes datmanDefaultAppearanceRecord();
// An empty player record (the defaults) with the given id.
Bytes datmanEmptyPlayerRecord(std::uint32_t id);

// Block 0 of the player file: record 0 the empty player, then the given
// records (sorted here by ascending id), then fillers up to 5,300 records.
// Throws std::invalid_argument for more than 5,165 players or an id of 0.
Bytes datmanPlayerTable(std::vector<Bytes> records);
// Roster blocks from rows of 32 (id, shirt number) pairs; missing rows and
// slots are empty.
struct DatmanRosterSlot {
    std::uint32_t playerId = 0;
    std::uint8_t shirt = 0;
};
using DatmanRosterRow = std::vector<DatmanRosterSlot>;
Bytes datmanRosterIds(const std::vector<DatmanRosterRow>& rows);
Bytes datmanRosterShirts(const std::vector<DatmanRosterRow>& rows);
// The player file: the table, the roster ids and the shirt numbers.
Bytes datmanPlayerFile(const Bytes& table, const Bytes& rosterIds, const Bytes& shirts);

struct DatmanPlayerAi {
    std::uint32_t id = 0;
    std::int32_t values[6] = {0, 0, 0, 0, 0, 0};
};
// One block of 28-byte records, sorted here by ascending id.
Bytes datmanPlayerAiFile(std::vector<DatmanPlayerAi> records);

// ------------------------------------------------------------------ teams

constexpr std::uint32_t kDatmanTeamRowCount = 298;
constexpr std::uint32_t kDatmanFullTeamCount = 219;
constexpr std::uint32_t kDatmanExtraTeamCount = 16;

Bytes datmanTeamRecord(const std::string& name, const std::string& secondName, std::uint32_t value = 0,
                       std::uint8_t byte144 = 0, std::uint8_t byte145 = 0);

struct DatmanTeamEntry {
    std::uint16_t valueA = 0;
    std::uint16_t word2 = 0;
    std::uint16_t valueB = 0;
    std::uint16_t flags = 0;     // bit 1 the team flag
    std::uint32_t valueC = 0x01000000;  // bytes 8-11 (byte 11 is 1 by default)
    std::uint32_t colours[3] = {0x8000, 0x8000, 0x8000};  // 5:5:5 with bit 15
};
Bytes datmanTeamEntry(const DatmanTeamEntry& entry);
// The per-team 12-byte entry's defaults.
Bytes datmanTeamBytesDefault();
Bytes datmanTeamPair(std::uint16_t first, std::uint16_t second);
// 5:5:5 colour word of an 8-bit RGB colour, bit 15 set.
std::uint32_t datmanColour555(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The team file: 298 records, entries, 12-byte entries, pairs and 4-byte
// entries (each vector holds the rows in order; short vectors are padded
// with the defaults).
Bytes datmanTeamFile(const std::vector<Bytes>& records, const std::vector<Bytes>& entries,
                     const std::vector<Bytes>& bytes12, const std::vector<Bytes>& pairs,
                     const std::vector<Bytes>& quads);

// ------------------------------------------------------------------ formations

struct DatmanFileFormation {
    std::uint8_t codes[10];   // slots 1-10
    std::uint8_t x[10];
    std::uint8_t y[10];
    std::uint8_t rowA[11];    // slots 0-10
    std::uint8_t rowB[11];
};
Bytes datmanFileFormation(const DatmanFileFormation& f);
// The built-in default formation in the file's form.
DatmanFileFormation datmanDefaultFileFormation();
// Team settings: six set-piece takers and the captain (squad numbers).
Bytes datmanTeamSettings(const std::uint8_t takers[6], std::uint8_t captain);
// The default-formation file: settings (219), formations (219), extra
// formations (16), tactics (219 × 44), extra tactics (16 × 44), 16-byte
// records (219).
Bytes datmanDefaultFormFile(const std::vector<Bytes>& settings, const std::vector<Bytes>& formations,
                            const std::vector<Bytes>& extraFormations, const std::vector<Bytes>& tactics,
                            const std::vector<Bytes>& extraTactics, const std::vector<Bytes>& records16);

// ------------------------------------------------------------------ uniforms

struct DatmanUniform {
    std::uint8_t pairs[6] = {255, 255, 255, 255, 255, 255};
    std::uint32_t colours[23];  // 0x8000 by default
    std::uint8_t kit[20] = {};
    std::uint8_t design = 0;
    std::uint8_t templates[2] = {0, 0};
    std::uint8_t ownColours = 0;
    std::uint8_t byte124 = 0;
    std::uint8_t byte125 = 0;
    std::uint16_t field126 = 0;  // bit 15: defined
    DatmanUniform();
};
Bytes datmanUniformRecord(const DatmanUniform& u);
// The uniform file: sets of teams 0-218 and of the 16 extra teams (512
// bytes each: four records).
Bytes datmanUniformFile(const std::vector<Bytes>& sets, const std::vector<Bytes>& extraSets);
// The uniform template file: one block of 128-byte records.
Bytes datmanUniTemplateFile(const std::vector<Bytes>& templates);

// ------------------------------------------------------------------ block list

// The block list file: the blocks as given; block 9 holds the key list.
Bytes datmanBlockListFile(const std::vector<Bytes>& blocks);
// A zero-terminated list of 32-bit keys.
Bytes datmanKeyList(const std::vector<std::uint32_t>& keys);

}  // namespace klvtools
