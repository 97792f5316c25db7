#pragma once
// The default-formation table: per team the set-piece takers and captain,
// the default formation, the tactics record and a 16-byte record, filled
// from the default-formation file (blocks in this order: settings of teams
// 0-218, formations of teams 0-218, formations of the extra teams, tactics of
// teams 0-218, tactics of the extra teams, 16-byte records of teams 0-218).
//
// File formation record (52 bytes): codes of slots 1-10, x of slots 1-10,
// y of slots 1-10, byte row A of slots 0-10, byte row B of slots 0-10.
#include <cstdint>

#include "prg/datman/datmanLayout.h"

struct datmanDefaultForm {
    std::uint8_t settings[kDatmanTeamsFull][kDatmanTeamSettingsSize];
    std::uint8_t formations[kDatmanTeamsFull][kDatmanFileFormationSize];
    std::uint8_t extraFormations[kDatmanExtraTeams][kDatmanFileFormationSize];
    std::uint8_t tactics[kDatmanTeamsFull][kDatmanTacticsSize];
    std::uint8_t extraTactics[kDatmanExtraTeams][kDatmanTacticsSize];
    // The extra teams' 16-byte records: no block of the file fills them.
    std::uint8_t extraRecords16[kDatmanExtraTeams][kDatmanRecord16Size];
    std::uint8_t records16[kDatmanTeamsFull][kDatmanRecord16Size];
};

// Defaults before the file is read: takers 0, 0, 255, 0, 0, 0 and captain 0;
// the built-in default formation; zero tactics; the 16-byte records as a
// side record holds them at creation.
void datmanDefaultFormReset(datmanDefaultForm* table);

// The holder (null until the database is created).
datmanDefaultForm* datmanDefaultFormGet();
void datmanDefaultFormSet(datmanDefaultForm* table);

// Team look-ups. Ids from 219 up read team 211's settings; ids from 219 up
// other than the extra teams 271-286 read team 211's formation, tactics and
// 16-byte record. Without a table the built-in defaults answer.
const std::uint8_t* datmanTeamSettings(int team);
const std::uint8_t* datmanTeamFileFormation(int team);
const std::uint8_t* datmanTeamTactics(int team);
const std::uint8_t* datmanTeamRecord16(int team);

// The 16-byte record of a side record at creation.
extern const std::uint8_t kDatmanRecord16Default[kDatmanRecord16Size];
