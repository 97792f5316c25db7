#pragma once
// A side's team settings record (TeamManager::teamSettings, 372 bytes): its
// layout, its defaults and the two steps that copy within it.
//
// Layout (byte offsets; 16-bit values little-endian):
//     0  44  tactic bytes; the first fourteen are the strategy bytes the
//            set-ups, sheets and tactic changes write (preset to 2 by the
//            team manager, with byte 14 := 0)
//    44   3  selection bytes
//    47   1  spare
//    48   2  selection word
//    50   1  selection byte
//    51 246  three formation blocks of 82 bytes (the database's formation
//            record: flag, 53-byte layout, 11 + 11 per-slot bytes, byte 76,
//            option bytes 77..79 and byte 80)
//   297   1  spare
//   298  40  ten pairs of 16-bit words
//   338  20  ten working positions: the (x, y) byte pairs of slots 1..10,
//            a 16-bit word each with x in the low byte
//   358  10  ten working role bytes: the position codes of slots 1..10
//   368   4  current option bytes: bytes 77..80 of the selected block
// The strategy bytes share the tactic block because both are set from the
// same tactic record and the record has no room for them apart.
#include <cstdint>

constexpr std::uint32_t kGameTeamSettingsSize = 372;
constexpr std::uint32_t kGameTeamTacticsAt = 0;
constexpr std::uint32_t kGameTeamTacticCount = 44;
constexpr std::uint32_t kGameTeamSelectionAt = 44;
constexpr std::uint32_t kGameTeamSelectionWordAt = 48;
constexpr std::uint32_t kGameTeamSelectionByteAt = 50;
constexpr std::uint32_t kGameTeamPairsAt = 298;
constexpr std::uint32_t kGameTeamWorkingPositionsAt = 338;
constexpr std::uint32_t kGameTeamWorkingRolesAt = 358;
constexpr std::uint32_t kGameTeamCurrentOptionsAt = 368;
// Within a formation block.
constexpr std::uint32_t kGameFormationSpotsAt = 1;
constexpr std::uint32_t kGameFormationCodesAt = 21;
constexpr std::uint32_t kGameFormationOptionsAt = 77;

// The defaults of a whole record (every byte it does not name := 0), then
// the working positions and roles taken from the first formation block.
void gameTeamSettingsInit(std::uint8_t* settings);
// Working positions and roles := those of the first formation block.
void gameTeamSettingsCopyWorking(std::uint8_t* settings);
// Current option bytes := option bytes 77..79 of block `block` and the byte
// that follows them; a block index past the third changes nothing.
void gameTeamSettingsSelect(std::uint8_t* settings, std::uint32_t block);
