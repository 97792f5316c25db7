#pragma once
// The team sheet: one team for the team and formation screens, its 32 squad
// entries in parallel arrays, their names, the starting order and a few team
// settings. Names are fixed 32-byte fields that need no terminator; a
// display name is a handle (the index of the player record it was filled
// from, or the literal "test"), never a stored address.
#include <cstdint>
#include <string_view>

constexpr std::uint32_t kSheetEntries = 32;
constexpr std::uint32_t kSheetNameBytes = 32;
constexpr std::uint32_t kSheetFormationBytes = 428;
// Bytes of the fixed part of the sheet's image (offsets 0..2239).
constexpr std::uint32_t kSheetImageBytes = 2240;
// Display name handle of the literal "test".
constexpr std::int8_t kSheetNameTest = -1;

// What a sheet entry takes from a player record.
struct demoSheetPlayer {
    std::uint8_t valueA = 0, valueB = 0;
    std::uint16_t condition = 0, conditionMax = 0, second = 0;
    std::uint8_t rating = 0;  // the player's rating query
    bool absent = false;
    std::uint8_t valueC = 0, valueD = 0, valueE = 0, marker = 0, valueF = 0, valueG = 0;
    std::uint32_t word = 0;
    std::uint8_t byteH = 0, byteI = 0;
    char name[kSheetNameBytes] = {};  // fixed field, not always terminated
};

// A team as the builders hand it over.
struct demoSheetTeam {
    std::uint16_t teamId = 0;
    std::uint8_t formation[kSheetFormationBytes] = {};
    demoSheetPlayer players[kSheetEntries];
};

struct demoTeamSheet {
    std::uint16_t teamId = 0;
    std::uint8_t settingA = 23;
    std::uint8_t valueA[kSheetEntries] = {};
    std::uint8_t valueB[kSheetEntries] = {};
    std::uint8_t condition[kSheetEntries] = {};
    std::uint8_t second[kSheetEntries] = {};
    std::uint8_t rating[kSheetEntries] = {};
    std::uint8_t available[kSheetEntries] = {};
    std::uint8_t valueC[kSheetEntries] = {};
    std::uint8_t valueD[kSheetEntries] = {};
    std::uint8_t valueE[kSheetEntries] = {};
    std::uint8_t valueF[kSheetEntries] = {};
    std::uint8_t absent[kSheetEntries] = {};
    std::uint32_t word[kSheetEntries] = {};
    std::uint8_t valueG[kSheetEntries] = {};
    std::uint8_t settingB = 3;
    std::uint8_t settingC = 3;
    char names[kSheetEntries][kSheetNameBytes] = {};
    std::int8_t displayName[kSheetEntries] = {};
    std::uint32_t reserved = 0;
    std::uint16_t teamIdCopy = 0;
    std::uint8_t availableCount = 32;
    std::uint8_t settings[4] = {5, 255, 0, 0};
    std::uint8_t restartSetting = 7;
    std::uint8_t inPlay[kSheetEntries] = {};
    std::uint8_t order[11] = {};
    std::uint8_t byteH[kSheetEntries] = {};
    std::uint8_t byteI[kSheetEntries] = {};
    std::uint8_t flag = 0;
    std::uint16_t flags = 257;
    std::uint8_t flag2 = 1;
    std::uint16_t value = 0xFFFF;
    std::uint8_t value2 = 0;
    std::uint8_t value3 = 255;
    std::uint32_t value4 = 0;
    std::uint8_t formation[kSheetFormationBytes] = {};
    // The names that display-name handles refer to (null: none filled).
    const demoSheetTeam* source = nullptr;
};

void demoTeamSheetResetEntry(demoTeamSheet* s, std::uint32_t i);
void demoTeamSheetResetHeader(demoTeamSheet* s);
void demoTeamSheetResetAll(demoTeamSheet* s);
void demoTeamSheetFillEntry(demoTeamSheet* s, std::uint32_t i, const demoSheetTeam& team, std::uint32_t record);
// Builds the sheet of a team; `settings` is the match's team settings
// record (null without one).
void demoTeamSheetBuild(demoTeamSheet* s, const demoSheetTeam& team, const std::uint8_t* settings);
// Entry i's name and display name, bounded to their fields.
std::string_view demoTeamSheetName(const demoTeamSheet& s, std::uint32_t i);
std::string_view demoTeamSheetDisplayName(const demoTeamSheet& s, std::uint32_t i);
// The fixed part of the sheet at its offsets, little-endian; display names
// as their handles (0xFFFFFFFF "test"), the shared list as two zero words.
void demoTeamSheetImage(const demoTeamSheet& s, std::uint8_t out[kSheetImageBytes]);
