#pragma once
// Position codes, formations and squads.
//
// Position codes 0 to 40 (0 the goalkeeper) each have a default spot on the
// coarse pitch grid (x the depth 0-43, y the width with 52 in the middle), a
// group 0-12 and a role class 0-16. Codes above 40 are group 0, role 0.
//
// Formation layout (53 bytes):
//   0   spots of slots 1-10, (x, y) byte pairs
//   20  position codes of slots 0-10
//   31  byte per slot (0 by default)
//   42  byte per slot (1 by default)
// Formation record (82 bytes): 0 flag, 1 layout, 54 byte per slot (1),
// 65 byte per slot (255), 76 byte, 77 three bytes, 80 byte, 81 unused.
// Squad (428 bytes, from byte 72 of a 500-byte squad block):
//   0   order of the 32 squad players (the first 11 start)
//   32  32 words
//   160 tactics bytes 12-15
//   164 back-line slot, 165 three special-role slots
//   168, 169 (2), 170-171 bytes
//   172 six set-piece takers, 178 captain
//   179 three formation records
// Squad block (500 bytes): 16-bit team id (-1 unused), 70 name bytes, squad.
#include <cstddef>
#include <cstdint>

#include "prg/datman/datmanLayout.h"

constexpr int kDatmanPositionCodes = 41;

// Offsets in a formation layout.
constexpr int kDatmanLayoutSpots = 0;
constexpr int kDatmanLayoutCodes = 20;
constexpr int kDatmanLayoutRowA = 31;
constexpr int kDatmanLayoutRowB = 42;
// Offsets in a formation record.
constexpr int kDatmanFormFlag = 0;
constexpr int kDatmanFormLayout = 1;
constexpr int kDatmanFormSlotOn = 54;
constexpr int kDatmanFormSlotRow = 65;
constexpr int kDatmanFormByte76 = 76;
constexpr int kDatmanFormTactics = 77;
constexpr int kDatmanFormByte80 = 80;
// Offsets in a squad.
constexpr int kDatmanSquadOrder = 0;
constexpr int kDatmanSquadWords = 32;
constexpr int kDatmanSquadTactics = 160;
constexpr int kDatmanSquadBackLine = 164;
constexpr int kDatmanSquadRoles = 165;
constexpr int kDatmanSquadTakers = 172;
constexpr int kDatmanSquadCaptain = 178;
constexpr int kDatmanSquadFormations = 179;
// Offsets in a squad block.
constexpr int kDatmanBlockTeamId = 0;
constexpr int kDatmanBlockName = 2;

constexpr int kDatmanTakerKinds = 6;
constexpr std::uint8_t kDatmanNone = 255;

int datmanPositionGroup(int code);
int datmanPositionRole(int code);
// The default spot of a code; false (spot untouched) above 40.
bool datmanPositionSpot(int code, std::uint8_t* x, std::uint8_t* y);
// The line (0 to 5) of a role class, or -1.
int datmanLineOfRole(int role);
// Code of place p (0 far left to 4 far right) of line l.
int datmanLineCode(int line, int place);

// Formation layouts and records.
void datmanSetDefaultFormation(std::uint8_t* layout);
void datmanFormationRecordReset(std::uint8_t* record);
void datmanFormationCopyLayout(std::uint8_t* record, const std::uint8_t* layout);
// Team t's default formation (the default-formation table, datmanDefaultForm.h).
void datmanTeamDefaultFormation(std::uint8_t* record, int team);
void datmanSetMissingFlags(std::uint8_t* flags10);

// Squads.
void datmanInitSquad(std::uint8_t* squad);
// Builds team t's squad block (t = -1: no team).
void datmanBuildSquadBlock(int team, std::uint8_t* block);
// Resets a squad block: team id -1, zero name, default squad.
void datmanResetSquadBlock(std::uint8_t* block);
void datmanSetSpecialRoleSlot(std::uint8_t* squad, int role, int slot);
// Stores the back-line slot; with `choose`, the given slot when its code (in
// the squad's first formation) is 1 to 7, else the first starting slot whose
// code is 1 to 7, else the given value.
void datmanChooseBackLineSlot(std::uint8_t* squad, int slot, bool choose);
void datmanSwapHalves(const std::uint8_t* table32, std::uint8_t* destination);

// Formation summary (20 bytes): lone-player codes of groups 3, 6, 8, 11, 10,
// 12, then the number of players of groups 0-13.
void datmanCountGroups(std::uint8_t* summary, const std::uint8_t* layout);
void datmanFormationPlace(std::uint8_t* summary, int slot, std::uint8_t* layout);
// Rewrites the codes of the line players (codes: 11 bytes, spots: slots 1-10).
void datmanFormationCheck(std::uint8_t* codes, const std::uint8_t* spots);
// A formation record's 53-byte layout (from its byte 1) normalised into
// `out53`: the line players' codes rewritten by the check above. Answers how
// many of the eleven codes are position codes (0 to 40); 11 means the
// result may replace the formation's layout.
int datmanFormationNormalise(const std::uint8_t* formation, std::uint8_t* out53);
// Writes "a-b-c" or "a-b-c-d" from the layout's codes; true when four.
bool datmanFormationName(const std::uint8_t* layout, char* text, std::size_t size);

// The two bytes the computer line-up reads; the clear operation sets them
// to 255.
extern std::uint8_t datmanFormationArea[2];
void datmanClearFormationArea();

// Line-up record: built by the match's team management from a squad block
// and the match players; the set-piece choice reads and writes it.
struct datmanLineup {
    std::uint8_t order[kDatmanRosterSlots];
    // Each squad player's ability-and-appearance block (the 96 bytes of
    // record bytes 72 to 167), by squad player number; null for none.
    const std::uint8_t* blocks[kDatmanRosterSlots];
    std::uint8_t available[kDatmanRosterSlots];
    std::uint8_t takers[kDatmanTakerKinds];
    std::uint8_t codes[11];
    std::uint8_t present[kDatmanRosterSlots];
    std::uint8_t unused;
    std::uint8_t captain;
};

std::uint8_t datmanChooseTaker(datmanLineup* lineup, int kind);
void datmanTeamSetPieceTakers(datmanLineup* lineup);
std::uint8_t datmanChooseCaptain(datmanLineup* lineup);
