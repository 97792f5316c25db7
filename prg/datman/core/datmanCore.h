#pragma once
// The core tables of the database: players, rosters, uniform sets, squad
// blocks and team records. Creating the core starts the first load stage
// (player, team, uniform and default-formation files); isReady turns true
// once every request of the stage has completed, and then sets up the team
// list and builds every team's squad block.
//
// Load state: 0 idle, 1 loading, 2 ready. A start while ready reloads
// everything; while loading it only polls.
#include <cstdint>

#include "prg/datman/datmanLayout.h"

class datmanCoreBase {
public:
    // Constructs the uniform sets (teams 0-218, the extra teams, the 52
    // further sets).
    datmanCoreBase();
    virtual ~datmanCoreBase();

    // State 1: answers isReady. State 0 or 2: resets every table, state 1,
    // issues the data requests; answers false. Any other state: resets the
    // tables and sets state 0.
    virtual bool startLoad();
    virtual bool isReady();
    virtual std::uint8_t* playerTable();
    // The base look-ups know no extra players: an id with bit 24 set answers
    // record 0.
    virtual std::uint8_t* playerById(std::uint32_t id);
    virtual std::uint8_t* playerByIdAlt(std::uint32_t id);
    virtual void issueRequests();

    // Every table to its defaults.
    void resetTables();
    // The squad block of a team 0-218 or an extra team 271-286, else null.
    std::uint8_t* squadBlock(int team);
    // The uniform set (four 128-byte records) of a team 0-218 or an extra
    // team, else null.
    std::uint8_t* uniformSet(int team);
    std::uint8_t* rosterRow(int team, int* row);

    std::uint8_t state = 0;
    // Loaded records (5,300), then the 160 edit players.
    std::uint8_t players[kDatmanPlayerCount + kDatmanEditPlayers][kDatmanPlayerRecordSize];
    std::uint8_t rosterIds[kDatmanRosterRows][kDatmanRosterSlots * 4];
    std::uint8_t rosterShirts[kDatmanRosterRows][kDatmanRosterSlots];
    std::uint8_t uniforms[kDatmanTeamsFull][kDatmanUniformSetSize];
    std::uint8_t squads[kDatmanTeamsFull][kDatmanSquadBlockSize];
    std::uint8_t teamRecords[kDatmanTeamRows][kDatmanTeamRecordSize];
    std::uint8_t records97[16][97];
    std::uint8_t records77[32][77];
    std::uint16_t twoValues[2] = {0, 0};
    std::uint8_t extraUniforms[kDatmanExtraTeams][kDatmanUniformSetSize];
    std::uint8_t extraSquads[kDatmanExtraTeams][kDatmanSquadBlockSize];
    std::uint8_t furtherUniforms[kDatmanFurtherUniformSets][kDatmanUniformSetSize];
    std::uint8_t extraPlayers[kDatmanExtraPlayers][kDatmanPlayerRecordSize];

protected:
    std::uint8_t* baseLookup(std::uint32_t id);
};

// The only class the database creates: its look-ups also find the 64 extra
// players by their exact id.
class datmanCore : public datmanCoreBase {
public:
    datmanCore() = default;
    ~datmanCore() override = default;
    std::uint8_t* playerById(std::uint32_t id) override;
    std::uint8_t* playerByIdAlt(std::uint32_t id) override;
};

datmanCore* datmanCoreGet();
void datmanCoreSet(datmanCore* core);

// The player record reset: zero, then the defaults (16-bit -1 at 66, byte 2
// at 68, default ability words and appearance), with `id` at 0.
void datmanPlayerRecordReset(std::uint8_t* record, std::uint32_t id);
