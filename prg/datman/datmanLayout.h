#pragma once
// Sizes and counts of the database's tables and records. The records keep
// the layout of the data files (little-endian) in memory and are read and
// written field by field (datmanBytes.h); these constants are shared with
// the writers under tools/.
#include <cstdint>

// Team ids.
constexpr int kDatmanTeamsFull = 219;        // 0 to 218: rosters, uniforms, squads, formations
constexpr int kDatmanExtraTeamFirst = 271;   // 271 to 286: the extra teams
constexpr int kDatmanExtraTeams = 16;
constexpr int kDatmanRosterOnlyFirst = 290;  // 290 to 294: roster rows 219 to 223
constexpr int kDatmanTeamRows = 298;         // rows of the team tables
constexpr int kDatmanSide0Id = 298;          // the match sides
constexpr int kDatmanSide1Id = 299;
constexpr int kDatmanFallbackTeam = 191;     // ids above the highest table id
constexpr int kDatmanSettingsFallbackTeam = 211;

// Players.
constexpr int kDatmanPlayerRecordSize = 168;
constexpr int kDatmanPlayerCount = 5300;     // loaded records
constexpr int kDatmanPlayerSearched = 5166;  // searched by id
constexpr int kDatmanEditPlayers = 160;
constexpr int kDatmanExtraPlayers = 64;
constexpr std::uint32_t kDatmanEditPlayerBit = 0x100000;
constexpr std::uint32_t kDatmanExtraPlayerBit = 0x1000000;
constexpr int kDatmanRosterRows = 224;
constexpr int kDatmanRosterSlots = 32;
constexpr int kDatmanAbilityOffset = 72;     // record bytes 72 to 167: ability and appearance
constexpr int kDatmanAbilityAppearanceSize = 96;
constexpr int kDatmanPersonalDataOffset = 4;  // record bytes 4 to 69
constexpr int kDatmanPersonalDataSize = 66;
constexpr int kDatmanPlayerAiRecordSize = 28;

// Team records and team list (team file).
constexpr int kDatmanTeamRecordSize = 146;
constexpr int kDatmanTeamNameSize = 70;
constexpr int kDatmanTeamEntrySize = 24;
constexpr int kDatmanTeamBytesSize = 12;
constexpr int kDatmanTeamPairSize = 4;
constexpr int kDatmanTeamQuadSize = 4;

// Uniforms.
constexpr int kDatmanUniformSize = 128;
constexpr int kDatmanUniformSetSize = 4 * kDatmanUniformSize;
constexpr int kDatmanUniformColours = 23;
constexpr int kDatmanFurtherUniformSets = 52;

// Squads and formations.
constexpr int kDatmanSquadBlockSize = 500;
constexpr int kDatmanSquadOffset = 72;       // the squad within a squad block
constexpr int kDatmanSquadSize = 428;
constexpr int kDatmanFormationLayoutSize = 53;
constexpr int kDatmanFormationRecordSize = 82;
constexpr int kDatmanFileFormationSize = 52;
constexpr int kDatmanTeamSettingsSize = 8;
constexpr int kDatmanTacticsSize = 44;
constexpr int kDatmanRecord16Size = 16;
constexpr int kDatmanFormationSummarySize = 20;
constexpr int kDatmanLineupSize = 244;

// Blocks of the database files, in file order.
constexpr int kDatmanPlayerFileBlocks = 3;   // players, roster ids, roster shirt numbers
constexpr int kDatmanFormFileBlocks = 6;     // settings, formations, extra formations, tactics, extra tactics, 16-byte records
constexpr int kDatmanTeamFileBlocks = 5;     // team records, entries, 12-byte, pairs, 4-byte
constexpr int kDatmanUniformFileBlocks = 2;  // sets of teams 0-218, sets of the extra teams
