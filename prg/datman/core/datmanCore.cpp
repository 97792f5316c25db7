/*
 * Keeps the fixed tables of players, rosters, teams, uniforms and squads, and answers look-ups
 * with pointers to the live records. startLoad resets the tables, points the load object's slots
 * at them and starts the file requests. isReady is then polled; once the requests are done it
 * hands the team records to the team list and builds the squad blocks. A player look-up that finds
 * nothing answers record 0, while a team look-up answers null.
 */
#include "prg/datman/core/datmanCore.h"

#include <cstring>

#include "prg/datman/core/datmanDataLoad.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanDefaultForm.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/uniform/datmanUniform.h"

namespace {

// A plain pointer: datmanCoreSet neither frees the core it replaces nor takes over the new one, so
// whoever sets it must also delete it.
datmanCore* gCore = nullptr;

bool isExtraTeam(int team)
{
    return team >= kDatmanExtraTeamFirst && team < kDatmanExtraTeamFirst + kDatmanExtraTeams;
}

}  // namespace

datmanCore* datmanCoreGet() { return gCore; }
void datmanCoreSet(datmanCore* core) { gCore = core; }

void datmanPlayerRecordReset(std::uint8_t* r, std::uint32_t id)
{
    // The zeroing must come first, as the lines below fill in the fields whose default is not left
    // to it; the appearance defaults start right behind the ability words.
    std::memset(r, 0, kDatmanPlayerRecordSize);
    datmanPut32(r, id);
    datmanPut16(r + 66, 0xFFFF);
    r[68] = 2;
    r[69] = 0;
    datmanDefaultAbilityWords(r + kDatmanAbilityOffset);
    datmanDefaultAppearance(r + kDatmanAbilityOffset + kDatmanAbilityWords);
}

datmanCoreBase::datmanCoreBase()
{
    std::memset(players, 0, sizeof(players));
    std::memset(uniforms, 0, sizeof(uniforms));
    std::memset(extraUniforms, 0, sizeof(extraUniforms));
    std::memset(furtherUniforms, 0, sizeof(furtherUniforms));
    // Construction happens once per set, here; resetTables, which also runs before each reload,
    // only resets sets already constructed.
    for (auto& set : uniforms)
        datmanUniformSetConstruct(set);
    for (auto& set : extraUniforms)
        datmanUniformSetConstruct(set);
    for (auto& set : furtherUniforms)
        datmanUniformSetConstruct(set);
    resetTables();
}

datmanCoreBase::~datmanCoreBase() = default;

// Leaves the load state alone, which startLoad manages. A loaded block shorter than its table
// overwrites only the front of it, so the rest keeps the defaults written here.
void datmanCoreBase::resetTables()
{
    for (int i = 0; i < kDatmanPlayerCount; ++i)
        datmanPlayerRecordReset(players[i], 0);
    // Each edit record carries the id that baseLookup turns back into its row: the edit bit plus 3
    // belongs to row kDatmanPlayerCount + 3.
    for (int n = 0; n < kDatmanEditPlayers; ++n)
        datmanPlayerRecordReset(players[kDatmanPlayerCount + n], kDatmanEditPlayerBit + std::uint32_t(n));
    for (auto& p : extraPlayers)
        datmanPlayerRecordReset(p, 0);
    std::memset(rosterIds, 0, sizeof(rosterIds));
    std::memset(rosterShirts, 0, sizeof(rosterShirts));
    for (auto& set : uniforms)
        datmanUniformSetReset(set);
    for (auto& set : extraUniforms)
        datmanUniformSetReset(set);
    for (auto& set : furtherUniforms)
        datmanUniformSetReset(set);
    for (auto& s : squads)
        datmanResetSquadBlock(s);
    for (auto& s : extraSquads)
        datmanResetSquadBlock(s);
    std::memset(teamRecords, 0, sizeof(teamRecords));
    std::memset(records97, 0, sizeof(records97));
    std::memset(records77, 0, sizeof(records77));
    twoValues[0] = twoValues[1] = 0;
}

bool datmanCoreBase::startLoad()
{
    switch (state) {
    case 1:
        return isReady();
    case 0:
    case 2:
        resetTables();
        // State 1 is set before the requests go out, so that a further call polls instead of
        // resetting tables that are being filled.
        state = 1;
        issueRequests();
        return false;
    default:
        resetTables();
        state = 0;
        return false;
    }
}

void datmanCoreBase::issueRequests()
{
    datmanDataLoad* load = datmanDataLoadGet();
    // Without a load object the state stays 1, and the next isReady goes straight to ready with
    // the default tables.
    if (!load)
        return;
    // The capacity covers the loaded rows only, so a file block that is too long is cut before it
    // reaches the edit players behind them.
    load->setSlot(0, players, std::size_t(kDatmanPlayerCount) * kDatmanPlayerRecordSize);
    load->setSlot(1, rosterIds, sizeof(rosterIds));
    load->setSlot(2, rosterShirts, sizeof(rosterShirts));
    load->setSlot(3, nullptr, 0);
    load->setSlot(11, teamRecords, sizeof(teamRecords));
    datmanTeamList* list = datmanTeamListGet();
    // A holder that does not exist gives a null slot, and the copy then skips that block.
    load->setSlot(12, list ? list->entries : nullptr, list ? sizeof(list->entries) : 0);
    load->setSlot(13, list ? list->bytes12 : nullptr, list ? sizeof(list->bytes12) : 0);
    load->setSlot(14, list ? list->pairs : nullptr, list ? sizeof(list->pairs) : 0);
    load->setSlot(15, list ? list->quads : nullptr, list ? sizeof(list->quads) : 0);
    load->setSlot(16, nullptr, 0);
    load->setSlot(17, uniforms, sizeof(uniforms));
    load->setSlot(18, extraUniforms, sizeof(extraUniforms));
    datmanDefaultForm* form = datmanDefaultFormGet();
    load->setSlot(4, form ? form->settings : nullptr, form ? sizeof(form->settings) : 0);
    load->setSlot(5, form ? form->formations : nullptr, form ? sizeof(form->formations) : 0);
    load->setSlot(6, form ? form->extraFormations : nullptr, form ? sizeof(form->extraFormations) : 0);
    load->setSlot(7, form ? form->tactics : nullptr, form ? sizeof(form->tactics) : 0);
    load->setSlot(8, form ? form->extraTactics : nullptr, form ? sizeof(form->extraTactics) : 0);
    load->setSlot(9, form ? form->records16 : nullptr, form ? sizeof(form->records16) : 0);
    load->setSlot(10, nullptr, 0);
    // The kinds start only after their slots are set, because a completing file copies into
    // whatever the slots hold at that moment.
    for (int kind : {0, 2, 3, 1})
        load->startKind(kind);
}

bool datmanCoreBase::isReady()
{
    if (state == 2)
        return true;
    if (state != 1)
        return false;
    datmanDataLoad* load = datmanDataLoadGet();
    if (load && !load->allDone())
        return false;
    // State 2 makes later calls return early, so the steps below run once per load.
    state = 2;
    if (datmanTeamList* list = datmanTeamListGet()) {
        // The list borrows this table rather than copying it, so the pointer is good only while
        // the core lives.
        list->records = &teamRecords[0][0];
        list->highestId = kDatmanTeamRows;
    }
    for (int t = 0; t < kDatmanTeamsFull; ++t)
        datmanBuildSquadBlock(t, squads[t]);
    for (int i = 0; i < kDatmanExtraTeams; ++i)
        datmanBuildSquadBlock(kDatmanExtraTeamFirst + i, extraSquads[i]);
    return true;
}

std::uint8_t* datmanCoreBase::playerTable() { return players[0]; }

// Never answers null. An id with the extra bit becomes 0, and id 0 is record 0; an edit id is an
// index once its bit is removed; other ids are searched for.
std::uint8_t* datmanCoreBase::baseLookup(std::uint32_t id)
{
    if (id & kDatmanExtraPlayerBit)
        id = 0;
    if (id == 0)
        return players[0];
    if (id & kDatmanEditPlayerBit) {
        const std::uint32_t n = id ^ kDatmanEditPlayerBit;
        // The edit index is the caller's to keep in range; one outside it
        // answers the empty player rather than a record past the table.
        return n < std::uint32_t(kDatmanEditPlayers) ? players[kDatmanPlayerCount + n] : players[0];
    }
    // The search needs the searched rows in ascending id order. With ids 10, 20, 30, looking for
    // 25 tries 20, then 30, leaves low above high and falls through to record 0.
    int low = 0, high = kDatmanPlayerSearched - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const std::uint32_t m = datmanLe32(players[middle]);
        if (m == id)
            return players[middle];
        if (m < id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return players[0];
}

std::uint8_t* datmanCoreBase::playerById(std::uint32_t id) { return baseLookup(id); }
std::uint8_t* datmanCoreBase::playerByIdAlt(std::uint32_t id) { return baseLookup(id); }

// Extra players are scanned one by one, so they need no order. An extra id without a match becomes
// 0 and ends at record 0; a reset extra record has id 0 and so cannot match here.
std::uint8_t* datmanCore::playerById(std::uint32_t id)
{
    if (id & kDatmanExtraPlayerBit) {
        for (auto& p : extraPlayers)
            if (datmanLe32(p) == id)
                return p;
        id = 0;
    }
    return baseLookup(id);
}

std::uint8_t* datmanCore::playerByIdAlt(std::uint32_t id) { return playerById(id); }

// Extra teams have their own table counted from kDatmanExtraTeamFirst, so team 273 is
// extraSquads[2]. Ids between the two ranges, and negative ones, answer null.
std::uint8_t* datmanCoreBase::squadBlock(int team)
{
    if (team >= 0 && team < kDatmanTeamsFull)
        return squads[team];
    if (isExtraTeam(team))
        return extraSquads[team - kDatmanExtraTeamFirst];
    return nullptr;
}

std::uint8_t* datmanCoreBase::uniformSet(int team)
{
    if (team >= 0 && team < kDatmanTeamsFull)
        return uniforms[team];
    if (isExtraTeam(team))
        return extraUniforms[team - kDatmanExtraTeamFirst];
    return nullptr;
}

// Roster-only teams follow the full teams in the same table: kDatmanRosterOnlyFirst + 2 is row
// kDatmanTeamsFull + 2. The row number also indexes rosterShirts; it is written only on success,
// so check the result before using it.
std::uint8_t* datmanCoreBase::rosterRow(int team, int* row)
{
    int r = -1;
    if (team >= 0 && team < kDatmanTeamsFull)
        r = team;
    else if (team >= kDatmanRosterOnlyFirst && team < kDatmanRosterOnlyFirst + (kDatmanRosterRows - kDatmanTeamsFull))
        r = kDatmanTeamsFull + (team - kDatmanRosterOnlyFirst);
    if (r < 0)
        return nullptr;
    *row = r;
    return rosterIds[r];
}
