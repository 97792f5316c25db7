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
// The tactic block is the team's 44-byte tactics record, copied whole when
// the match sets up its sides (its first fourteen bytes double as the
// strategy bytes of the set-up record). The bytes the team and player AI
// read, with the built-in record's value in brackets:
//     0..2  flank weights of the order-set choice (30, 30, 40)
//     3     attack setting (50)
//     4     pass style: low plays the ball short, high long (50)
//     5     the byte after it, weighed against the pass style when the
//           computer chooses its push level (50)
//     6     switch of play (50)
//     7     through balls (50)
//     8     forward-pass rate (50)
//     9     forward-run rate (50)
//    10     forward-pass shift, three-way: 0 up, 1 as set, 2 down (1)
//    11     holder setting: below 40 it lowers the open-direction limit (40)
//    12..15 the four strategy slots: strategy codes 1..11, 0 empty (0); the
//           database's squad block starts from them and the team menu edits
//           them there, and the match set-up brings the edited ones back
//    16..19 sliders A, B, D and E: stored as the signed difference from 50,
//           so that the record's zeros play them at the middle (0)
//    20     line setting: the signed difference from 3 (0)
//    21..23 keeper style, tackle style, run after a pass: three-way values
//           stored as (value + 2) mod 3, so that 0 reads 1 (0)
//    24     the keeper's throw share: the percentage of his distributions
//           that he throws rather than kicks; 0 reads as the middle, 50 (0)
//    25     the keeper's team style (0)
//    26     key player: his index (the upper five bits of his id byte) (0)
//    27     tactics advice mode: 0 none, 1 by the score, 2 by score and clock (0)
//    31, 32 depth setting and pass risk, stored as the signed difference
//           from 50 like the sliders (0)
//    34, 35 the two wing settings (50, 50)
//    36     forward-run step, three-way (1)
//    37     line shift, three-way (1)
//    38     depth shift, three-way (1)
//    39     line hold, three-way (1)
//    40     pressing: 0 presses harder, 1 as the players are, 2 holds back (1)
// The record carries no other home for these values, and the zero bytes of
// the built-in record are coded so that a team without its own values plays
// at the middle.
enum : std::uint32_t {
    kGameTacticFlankA = 0,
    kGameTacticAttack = 3,
    kGameTacticPassStyle = 4,
    kGameTacticPassStyleNext = 5,
    kGameTacticSwitchPlay = 6,
    kGameTacticThroughBall = 7,
    kGameTacticForwardPassRate = 8,
    kGameTacticForwardRunRate = 9,
    kGameTacticForwardPassShift = 10,
    kGameTacticHolder = 11,
    kGameTacticStrategySlots = 12,
    kGameTacticSliderA = 16,
    kGameTacticSliderB = 17,
    kGameTacticSliderD = 18,
    kGameTacticSliderE = 19,
    kGameTacticLine = 20,
    kGameTacticKeeperStyle = 21,
    kGameTacticTackleStyle = 22,
    kGameTacticRunAfterPass = 23,
    kGameTacticKeeperThrowShare = 24,
    kGameTacticKeyPlayer = 26,
    kGameTacticAdviceMode = 27,
    kGameTacticDepth = 31,
    kGameTacticPassRisk = 32,
    kGameTacticWingA = 34,
    kGameTacticWingB = 35,
    kGameTacticForwardRunStep = 36,
    kGameTacticLineShift = 37,
    kGameTacticDepthShift = 38,
    kGameTacticLineHold = 39,
    kGameTacticPressing = 40,
};

// A side's tactic byte as stored (0 for a side or byte outside the record).
std::uint8_t gameTeamTacticByte(std::uint8_t side, std::uint32_t at);
// A rate stored as its difference from a middle value, clamped to lo..hi.
std::uint8_t gameTeamTacticAround(std::uint8_t side, std::uint32_t at, std::int32_t middle, std::int32_t lo,
                                  std::int32_t hi);
// A three-way value (0, 1, 2) read plainly; a stored value above 2 reads 1.
std::uint8_t gameTeamTacticThreeWay(std::uint8_t side, std::uint32_t at);
// A three-way value stored as (value + 2) mod 3.
std::uint8_t gameTeamTacticThreeWayCoded(std::uint8_t side, std::uint32_t at);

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
