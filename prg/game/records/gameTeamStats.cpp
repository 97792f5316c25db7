// The team statistics blocks counted live from the event sources, the
// member slots that name a player's record, and the mark index.
#include "prg/game/records/gameTeamStats.h"

#include <cstring>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameRecords.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Counts match events into one statistics block per side, holding a team header and a record per
// squad member. Listeners on the referee, play and holder signals split the player byte into side
// and squad number, look up the member's slot and call the matching add function.
// gameTeamSlotTablesInit must run before events are counted, since the zeroed tables would send
// every number to slot 0. The slot tables are then kept up with substitutions, and they can be
// saved and restored as an image. Separately, the mark index remembers which log entry belongs to
// each clock mark.
gameTeamStatsBlock g_blocks[2];
gameMarkIndexTable g_marks;

// member maps a squad number to its record slot, with 255 for none, and keeps it after the player
// goes off. memberCount is the next slot to hand out, and onPitch marks the numbers of the eleven
// last seen.
struct SlotTables {
    std::uint8_t member[2][32];
    std::uint8_t memberCount[2];
    std::uint8_t onPitch[2][32];
};
SlotTables g_slots;

gameTeamStatsPlayer* playerOf(int side, int slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= kTeamStatsSlots)
        return nullptr;
    return &g_blocks[side].players[slot];
}

// Applies one change to the team header and the player's record through their shared counts type.
// Without a player record neither is touched, so the team total does not move either; goals are
// handled differently.
template <typename F>
void bothRecords(int side, int slot, F f)
{
    gameTeamStatsPlayer* p = playerOf(side, slot);
    if (p == nullptr)
        return;
    f(g_blocks[side].header);
    f(static_cast<gameTeamStatsCounts&>(*p));
}

int period()
{
    // The mask keeps the index into periodGoals within 0 to 3.
    return gameRecordPeriod() & 3;
}

// Bit 5 is the side and the low five bits the squad number: 42 is side 1, number 10. No player
// (255) gives side -1, which the add functions reject.
int sideOf(std::uint8_t player) { return player == 255 ? -1 : (player >> 5) & 1; }
int slotOf(std::uint8_t player)
{
    return player == 255 ? 255 : gameTeamMemberSlot(sideOf(player), player & 31);
}

std::uint8_t roleClass(std::uint8_t r)
{
    return r == 0 ? 0 : (r <= 9 ? 1 : (r <= 28 ? 2 : 3));
}

// ------------------------------------------------------------ live counting

void holderCounter(std::int32_t, const void* data)
{
    const auto* d = static_cast<const gameHolderData*>(data);
    gameTeamStatsAddPossession(sideOf(d->player), slotOf(d->player));
}

void cards(std::uint8_t player, std::uint8_t bits)
{
    // Bits 1 and 2 together still count one yellow, while a value of 5 counts a yellow and a red.
    if ((bits & 3) != 0)
        gameTeamStatsAddYellow(sideOf(player), slotOf(player));
    if ((bits & 4) != 0)
        gameTeamStatsAddRed(sideOf(player), slotOf(player));
}

void refereeCounter(std::int32_t type, const void* data)
{
    const std::uint8_t* b = static_cast<const gameRefereeEventRecord*>(data)->bytes;
    switch (type) {
    case 1: gameTeamStatsAddOffside(sideOf(b[0]), slotOf(b[0])); break;
    case 2:
        gameTeamStatsAddFoul(sideOf(b[1]), slotOf(b[1]));
        cards(b[1], b[3]);
        break;
    case 3: cards(b[1], b[3]); break;
    case 5:
        if (b[0] != 255)
            gameTeamStatsAddOwnGoal(1 - sideOf(b[0]));
        break;
    case 6:
        gameTeamStatsAddGoal(sideOf(b[0]), slotOf(b[0]));
        if (b[1] != 255)
            gameTeamStatsAddAssist(sideOf(b[1]), slotOf(b[1]));
        break;
    case 7: gameTeamStatsAddPenaltyGoal(sideOf(b[0]), slotOf(b[0])); break;
    case 11:
        if (b[2] != 0 && b[0] != 255)
            gameTeamStatsAddEvent11(sideOf(b[0]));
        break;
    default: break;
    }
}

void playCounter(std::int32_t type, const void* data)
{
    const auto& d = *static_cast<const gamePlayEventRecord*>(data);
    const int side = sideOf(d.player), slot = slotOf(d.player);
    if (type == 4 && d.situation == 2) {
        // Multiplying by the attack sign makes the test the same for both directions of play: z =
        // -20 with sign 1 and z = 20 with sign -1 both count as near. The clamp of side only
        // serves the sign lookup; the add functions still get -1 and drop it.
        if (d.z * static_cast<float>(gameRecordAttackSign(side < 0 ? 0 : side)) < 0.0f)
            gameTeamStatsAddCornerNear(side, slot);
        else
            gameTeamStatsAddCornerFar(side, slot);
    } else if (type == 5) {
        if (d.situation == 4) {
            if (d.flagA != 0)
                gameTeamStatsAddPenaltyShotOnTarget(side, slot);
            else
                gameTeamStatsAddPenaltyShot(side, slot);
        } else if (d.flagA != 0) {
            gameTeamStatsAddShotOnTarget(side, slot);
        } else {
            gameTeamStatsAddShot(side, slot);
        }
    }
}

}  // namespace

// The mask keeps the index in range but turns a bad side into a real one: 2 reads side 0 and -1
// reads side 1.
gameTeamStatsBlock& gameTeamStats(int side) { return g_blocks[side & 1]; }

void gameTeamStatsReset()
{
    for (int side = 0; side < 2; ++side) {
        g_blocks[side] = gameTeamStatsBlock{};
        // Must follow the clearing of the block, which would wipe it. The random byte gives a
        // rating from 128 - 255 = -127 to 128.
        for (gameTeamStatsPlayer& p : g_blocks[side].players)
            p.rating = static_cast<float>(128 - static_cast<int>(sysRandomNext() & 0xFF));
    }
}

void gameTeamStatsAddPossession(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.possession; });
}
void gameTeamStatsAddRed(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.red; });
}
void gameTeamStatsAddYellow(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.yellow; });
}
void gameTeamStatsAddCornerFar(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.cornersFar; });
}
void gameTeamStatsAddCornerNear(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.cornersNear; });
}
void gameTeamStatsAddFoul(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.fouls; });
}
void gameTeamStatsAddOnTarget(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.onTarget; });
}
void gameTeamStatsAddShot(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) { ++c.shots; });
}
void gameTeamStatsAddShotOnTarget(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) {
        ++c.onTarget;
        ++c.shots;
    });
}
void gameTeamStatsAddOffside(int side, int slot)
{
    // An offside raises fouls as well, so the foul count includes offsides.
    bothRecords(side, slot, [](gameTeamStatsCounts& c) {
        ++c.offsides;
        ++c.fouls;
    });
}
void gameTeamStatsAddPenaltyShot(int side, int slot)
{
    bothRecords(side, slot, [](gameTeamStatsCounts& c) {
        ++c.penaltyShots;
        ++c.shots;
    });
}
void gameTeamStatsAddPenaltyShotOnTarget(int side, int slot)
{
    // A penalty on target is also a shot and a shot on target, so callers must not add those
    // separately.
    bothRecords(side, slot, [](gameTeamStatsCounts& c) {
        ++c.penaltyShots;
        ++c.onTarget;
        ++c.shots;
    });
}
// A goal always counts for the team's score, also when its scorer has no
// squad slot (and so no record of his own).
void gameTeamStatsAddGoal(int side, int slot)
{
    if (side < 0 || side > 1)
        return;
    // The period is read once, so the team and the player book the goal under the same one.
    const int p = period();
    auto add = [p](gameTeamStatsCounts& c) {
        ++c.periodGoals[p];
        ++c.goals;
    };
    add(g_blocks[side].header);
    // The team manager's score word has to rise with the header's goals; it goes up even when the
    // scorer has no record.
    gameTeamScoreAddGoal(side);
    if (gameTeamStatsPlayer* r = playerOf(side, slot))
        add(*r);
}
void gameTeamStatsAddPenaltyGoal(int side, int slot)
{
    if (side < 0 || side > 1)
        return;
    const int p = period();
    // This books the whole goal, not just its penalty part, so the same goal must not also go
    // through gameTeamStatsAddGoal.
    auto add = [p](gameTeamStatsCounts& c) {
        ++c.penaltyGoals;
        ++c.periodGoals[p];
        ++c.goals;
    };
    add(g_blocks[side].header);
    gameTeamScoreAddGoal(side);
    if (gameTeamStatsPlayer* r = playerOf(side, slot))
        add(*r);
}
void gameTeamStatsAddOwnGoal(int side)
{
    if (side < 0 || side > 1)
        return;
    // No player record is touched, so the players' goals can add up to less than the team's.
    ++g_blocks[side].header.periodGoals[period()];
    ++g_blocks[side].header.goals;
    gameTeamScoreAddGoal(side);
}
void gameTeamStatsAddAssist(int side, int slot)
{
    gameTeamStatsPlayer* p = playerOf(side, slot);
    if (p != nullptr)
        ++p->assists;
}
void gameTeamStatsAddEvent11(int side)
{
    // The header's assists field holds this count; a player's assist does not raise it, so it is
    // not the sum of the players' assists.
    if (side >= 0 && side <= 1)
        ++g_blocks[side].header.assists;
}

void gameTeamStatsKickCorrected(std::uint8_t player, bool wasPass, bool wasOnTarget)
{
    // A kick first taken for a pass has no shot counted yet and needs both counts. One already
    // counted as a shot off target lacks only onTarget, and one counted on target needs nothing.
    if (wasPass)
        gameTeamStatsAddShotOnTarget(sideOf(player), slotOf(player));
    else if (!wasOnTarget)
        gameTeamStatsAddOnTarget(sideOf(player), slotOf(player));
}

void gameTeamStatsRegister()
{
    // Static because the signals are given the addresses of these nodes, which must outlive this
    // call.
    static gameEventListener refereeNode, playNode, holderNode;
    gameRefereeSignal.add(&refereeNode, refereeCounter);
    gamePlaySignal.add(&playNode, playCounter);
    gameHolderSignal.add(&holderNode, holderCounter);
}

// ------------------------------------------------------------ slot tables

void gameTeamSlotTablesInit(game::Manager* m)
{
    std::memset(&g_slots, 0, sizeof g_slots);
    // 0 is a real slot, so an empty entry needs 255 rather than the zero fill.
    std::memset(g_slots.member, 255, sizeof g_slots.member);
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m != nullptr ? m->teams[side] : nullptr;
        if (t == nullptr)
            continue;
        for (int k = 0; k < 11; ++k) {
            const std::uint8_t n = t->order[k] & 31;
            // A number listed twice keeps its first slot; without this check it would use up a
            // second one.
            if (g_slots.member[side][n] != 255)
                continue;
            g_slots.member[side][n] = g_slots.memberCount[side]++;
            g_slots.onPitch[side][n] = 1;
        }
    }
}

std::uint8_t gameTeamMemberSlot(int side, int number)
{
    if (side < 0 || side > 1 || number < 0 || number > 31)
        return 255;
    const std::uint8_t s = g_slots.member[side][number];
    return s < kTeamStatsSlots ? s : 255;
}

void gameTeamSlotTablesSetMember(int side, int number, std::uint8_t slot)
{
    if (side >= 0 && side <= 1 && number >= 0 && number <= 31)
        g_slots.member[side][number] = slot;
}

void gameTeamSlotTablesUpdate(game::Manager* m)
{
    if (m == nullptr)
        return;
    const game::MatchStatus& status = m->state.status;
    // A change during such a stoppage is not lost: onPitch stays as it was, so the first update
    // afterwards still finds the difference.
    if (status.byte(game::MatchStatus::kStoppageActive) != 0 &&
        status.byte(game::MatchStatus::kStoppageReason) == 1)
        return;
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        std::uint8_t now[32] = {};
        for (int k = 0; k < 11; ++k)
            now[t->order[k] & 31] = 1;
        // Compares who is on the pitch, not where, so an exchange of positions is not a change.
        if (std::memcmp(now, g_slots.onPitch[side], sizeof now) == 0)
            continue;
        gameSquadChangeList list;
        int came = 0;
        for (int k = 0; k < 11; ++k) {
            const std::uint8_t n = t->order[k] & 31;
            // Only numbers without a slot count as arrivals; a player who returns keeps his old
            // slot and record.
            if (g_slots.member[side][n] != 255 || came >= 11)
                continue;
            // The role class goes above the five number bits: class 2 with number 7 gives 64 + 7 =
            // 71.
            list.values[came++] =
                static_cast<std::uint8_t>(roleClass(game::gameTeamPositionRole(t, static_cast<std::uint32_t>(k))) << 5 | n);
        }
        int went = 0;
        for (int n = 0; n < 32; ++n) {
            if (g_slots.onPitch[side][n] != 0 && now[n] == 0 && g_slots.member[side][n] != 255 && went < 11)
                list.numbers[went++] = static_cast<std::uint8_t>(n);
        }
        list.count = went;
        // Arrivals are paired with departures in list order, and an arrival without a partner gets
        // no slot here.
        for (int j = 0; j < went && j < came; ++j) {
            std::uint8_t& count = g_slots.memberCount[side];
            // With a full starting eleven the first substitute gets slot 11. Slots run on to 16,
            // and every later arrival gets 17. The count stops at 255, so it cannot wrap back to
            // slots in use.
            g_slots.member[side][list.values[j] & 31] = count > 16 ? 17 : count;
            if (count < 255)
                ++count;
        }
        // Copied only now, because the search for departures needs the old marks.
        std::memcpy(g_slots.onPitch[side], now, sizeof now);
        if (list.count != 0)
            gameSquadSignal.fire(side, &list);
    }
}

void gameTeamSlotTablesImage(std::uint8_t out[128])
{
    // Bytes 64..127 (change counts, designated players) are not kept by
    // these tables: they travel as zero.
    std::memset(out, 0, 128);
    // Side 0 takes bytes 0 to 31 and side 1 bytes 32 to 63, indexed by squad number.
    std::memcpy(out, g_slots.member, sizeof g_slots.member);
}

void gameTeamSlotTablesTakeImage(const std::uint8_t in[128], game::Manager* m)
{
    std::memcpy(g_slots.member, in, sizeof g_slots.member);
    for (int side = 0; side < 2; ++side) {
        std::uint8_t count = 0;
        for (int n = 0; n < 32; ++n) {
            const std::uint8_t s = g_slots.member[side][n];
            // The image carries no count, so it is rebuilt as the highest valid slot plus one:
            // slots 0 to 11 give 12. Entries of 255 are left out, as they would push it past every
            // slot.
            if (s < kTeamStatsSlots && s + 1 > count)
                count = static_cast<std::uint8_t>(s + 1);
        }
        g_slots.memberCount[side] = count;
        std::memset(g_slots.onPitch[side], 0, sizeof g_slots.onPitch[side]);
        const game::TeamManager* t = m != nullptr ? m->teams[side] : nullptr;
        if (t != nullptr)
            for (int k = 0; k < 11; ++k)
                g_slots.onPitch[side][t->order[k] & 31] = 1;
    }
}

// ------------------------------------------------------------ mark index

const gameMarkIndexTable& gameMarkIndex() { return g_marks; }

void gameMarkIndexReset()
{
    g_marks.formationCount[0] = g_marks.formationCount[1] = 0;
    for (gameEventEntry& e : g_marks.minute)
        e = kEventLogNone;
    for (gameEventEntry& e : g_marks.periodEnd)
        e = kEventLogNone;
    for (auto& side : g_marks.formations)
        for (gameEventEntry& e : side)
            e = kEventLogNone;
}

void gameMarkIndexRecord(gameEventEntry entry)
{
    const std::uint8_t* r = gameEventLogRecord(entry);
    if (r == nullptr)
        return;
    if (r[0] == 1) {
        const std::uint8_t mark = r[1];
        if ((mark & 128) != 0) {
            // Marks with the top bit set count quarter hours from zero: 173 is 128 + 45, and 45 /
            // 15 - 1 = 2. Values below 15 would give -1 and are held at 0. gameMarkIndexEntry must
            // use the same sum to find the entry again.
            const int quarter = (mark & 127) / 15 - 1;
            g_marks.periodEnd[gameClockMarkPeriod(static_cast<std::uint8_t>(quarter < 0 ? 0 : quarter))] = entry;
        } else if (mark <= 120) {
            // A minute recorded again replaces the earlier entry.
            g_marks.minute[mark] = entry;
        }
    } else if (r[0] == 30) {
        const int side = r[1] & 1;
        // Each side keeps its first 32 entries; later ones are dropped.
        if (g_marks.formationCount[side] < 32)
            g_marks.formations[side][g_marks.formationCount[side]++] = entry;
    }
}

gameEventEntry gameMarkIndexEntry(std::uint8_t mark)
{
    const gameEventEntry last = gameEventLogLast();
    // One past the last log entry, or 0 for an empty log. It is also the answer for a mark that
    // was not recorded or lies between 121 and 127.
    const gameEventEntry end = last == kEventLogNone ? 0 : last + 1;
    gameEventEntry e = kEventLogNone;
    // Has to come before the top-bit test, because 255 has that bit set too and would be read as a
    // period end.
    if (mark == 255)
        return end;
    if ((mark & 128) != 0) {
        const int quarter = (mark & 127) / 15 - 1;
        e = g_marks.periodEnd[gameClockMarkPeriod(static_cast<std::uint8_t>(quarter < 0 ? 0 : quarter))];
    } else if (mark <= 120) {
        e = g_marks.minute[mark];
    }
    return e == kEventLogNone ? end : e;
}
