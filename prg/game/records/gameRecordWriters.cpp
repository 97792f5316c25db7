// The log writers: each listener builds the record of what its source
// reported and appends it to the event log. The kick tracker fills in a
// kick's ball speed once the next contact shows where the ball went, and
// the goal correction turns the scorer's last kick into a shot on target.
#include <cmath>
#include <cstring>

#include "prg/game/gameManager.h"
#include "prg/game/player/sync/gameSyncTouches.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameRecordsInternal.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

// The cell goes in low byte first, so a writer that keeps something else in bytes 2 and 3 has to
// store it after this call.
void putCell(std::uint8_t* r, float x, float z)
{
    const std::uint16_t c = gamePitchCell(x, z);
    r[2] = static_cast<std::uint8_t>(c & 0xFF);
    r[3] = static_cast<std::uint8_t>(c >> 8);
}

bool shootOut()
{
    // Without a current match this is false, and play events are logged as usual.
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->state.restartKind == 8;
}

// Hands the tracker the kind a writer chose and the position it used.
void track(std::uint8_t kind, float x, float z)
{
    // A kick is logged with speed 0, and the next contact that isn't quiet supplies the rest:
    // distance between the two spots over the frames between them. A kick at (0, 0) met at (30,
    // 40) 25 frames later gives 50 / 25, so byte 7 becomes 2.
    gameRecordState& st = gameRecords();
    auto& k = st.kick;
    if (!quietKinds.has(kind)) {
        if (k.pending != 0 && (k.kind == 10 || k.kind == 11) && k.entry != 0) {
            const std::uint32_t frames = st.clock.frames - k.frame;
            float speed = 0.0f;
            // Two contacts in the same frame keep speed 0 instead of dividing by zero.
            if (frames != 0) {
                const float dx = x - k.x, dz = z - k.z;
                speed = std::sqrt(dx * dx + dz * dz) / static_cast<float>(frames);
            }
            // Written as a negated test so that a NaN also ends up as 0; with the cap below, the
            // value fits the byte it is cast to.
            if (!(speed > 0.0f))
                speed = 0.0f;
            if (speed > 255.0f)
                speed = 255.0f;
            const std::uint8_t* old = gameEventLogRecord(k.entry);
            // The stored index is trusted only while it still holds a kick, since byte 7 has
            // another use in other kinds.
            if (old != nullptr && (old[0] == 10 || old[0] == 11)) {
                std::uint8_t r[kEventLogRecordMax] = {};
                std::memcpy(r, old, 8);
                r[7] = static_cast<std::uint8_t>(speed);
                gameEventLogReplace(k.entry, r);
            }
        }
        if (kind == 10 || kind == 11) {
            // Both callers append after tracking, so the kick's own index is one past the present
            // last entry. Appending first would make this point behind the kick.
            const gameEventEntry last = gameEventLogLast();
            k.entry = last == kEventLogNone ? 0 : last + 1;
        }
        k.x = x;
        k.z = z;
        k.frame = st.clock.frames;
        k.kind = kind;
        k.pending = 1;
    }
    // Tested last, so a stopping contact can still give the previous kick its speed before the
    // tracker closes.
    if (stopKinds.has(kind))
        k.pending = 0;
}

// ------------------------------------------------------------ clock, squad, formation

void clockWriter(std::int32_t, const void* data)
{
    const auto* d = static_cast<const gameClockMarkData*>(data);
    // A linked match logs the host's marks on every copy, where its
    // contacts go in.
    const game::MatchState* s = game::gameMatch();
    if (gameSyncClockDivert(d->bytes, s != nullptr ? s->clock.stepCount : 0))
        return;
    std::uint8_t r[kEventLogRecordMax] = {1, d->bytes[0], d->bytes[1], d->bytes[2]};
    gameEventLogAppend(r);
}

void squadWriter(std::int32_t side, const void* data)
{
    const auto* d = static_cast<const gameSquadChangeList*>(data);
    // A damaged count cannot run past the list's eleven changes.
    const std::int32_t n = d->count < 0 ? 0 : (d->count > 11 ? 11 : d->count);
    for (std::int32_t j = 0; j < n; ++j) {
        std::uint8_t r[kEventLogRecordMax] = {};
        r[0] = 29;
        // Side in bit 5, number in bits 0 to 4: number 7 of side 1 becomes 39.
        r[1] = static_cast<std::uint8_t>((side & 1) * 32 + (d->numbers[j] & 31));
        r[2] = d->values[j];
        gameEventLogAppend(r);
    }
}

void formationWriter(std::int32_t type, const void* data)
{
    const auto* d = static_cast<const gameFormationData*>(data);
    std::uint8_t r[kEventLogRecordMax] = {};
    r[1] = d->side;
    putCell(r, static_cast<float>(d->x), static_cast<float>(d->z));
    switch (type) {
    case 1:
    case 2:
        r[0] = 30;
        std::memcpy(r + 4, d->lineUp, 11);
        break;
    case 3: {
        r[0] = 31;
        std::uint32_t roles = 0;
        // Eleven two-bit role classes fill 22 bits, player i at bit 2 * i, stored low byte first.
        // A lineUp[4] of 0x45 has class 2, which lands at bits 8 and 9 and makes r[5] equal 2.
        for (int i = 0; i < 11; ++i)
            roles |= static_cast<std::uint32_t>((d->lineUp[i] >> 5) & 3) << (2 * i);
        for (int b = 0; b < 4; ++b)
            r[4 + b] = static_cast<std::uint8_t>(roles >> (8 * b));
        break;
    }
    case 4: r[0] = 32; break;
    // Leaves before the append, so an unknown type adds no record of kind 0.
    default: return;
    }
    gameEventLogAppend(r);
}

// ------------------------------------------------------------ referee

void refereeWriter(std::int32_t type, const void* data)
{
    // The position words differ by type because types 4 and 8 use word 0 for x, while the others
    // keep player bytes there.
    const auto* d = static_cast<const gameRefereeEventRecord*>(data);
    const std::uint8_t* b = d->bytes;
    std::uint8_t r[kEventLogRecordMax] = {};
    float x = 0.0f, z = 0.0f;
    switch (type) {
    case 1:
        r[0] = 6;
        r[1] = b[0];
        x = d->word(1), z = d->word(2);
        break;
    case 2:
    case 3:
        r[0] = static_cast<std::uint8_t>(type == 2 ? 7 : 8);
        r[1] = b[1];
        x = d->word(1), z = d->word(2);
        r[4] = b[2];
        r[5] = b[3];
        break;
    case 4:
        r[0] = 9;
        r[1] = gameHeightByte(d->word(1));
        x = d->word(0), z = d->word(2);
        break;
    case 5:
    case 6:
    case 7:
        r[0] = static_cast<std::uint8_t>(type == 5 ? 4 : (type == 6 ? 3 : 5));
        r[1] = b[0];
        x = d->word(1), z = d->word(3);
        r[4] = gameHeightByte(d->word(2));
        r[5] = b[1];
        break;
    case 8:
        r[0] = 34;
        x = d->word(0), z = d->word(2);
        break;
    // Bytes 2 and 3 carry the kick's result and its detail bits here instead of a pitch cell, so
    // this case appends by itself and leaves the kick tracker alone.
    case 11:
        r[0] = 28;
        r[1] = b[0];
        r[2] = b[2];
        r[3] = b[3];
        gameEventLogAppend(r);
        return;
    default:
        // Types 9 and 10 come back as type 8 through the repeater.
        track(0, 0.0f, 0.0f);
        return;
    }
    if (r[0] != 28)
        putCell(r, x, z);
    track(r[0], x, z);
    gameEventLogAppend(r);
}

// Fires on the signal it listens to; the nesting ends after one step because type 8 passes neither
// test.
void refereeRepeater(std::int32_t type, const void* data)
{
    if (type == 9 || type == 10)
        gameRefereeSignal.fire(8, data);
}

void goalCorrection(std::int32_t type, const void* data)
{
    if (type != 6 && type != 7)
        return;
    const auto* d = static_cast<const gameRefereeEventRecord*>(data);
    gameEventEntry e = gameEventLogLast();
    while (e != kEventLogNone && !touchKinds.has(gameEventLogIndex(e)->kind))
        --e;
    // One record of kind 25 is stepped over, so that the search goes on to the touch before it.
    if (e != kEventLogNone && gameEventLogIndex(e)->kind == 25) {
        --e;
        while (e != kEventLogNone && !touchKinds.has(gameEventLogIndex(e)->kind))
            --e;
    }
    if (e == kEventLogNone)
        return;
    const std::uint8_t* old = gameEventLogRecord(e);
    // Only a kick by the very player the referee event names is corrected; a touch by anybody else
    // leaves the log as it is.
    if (old == nullptr || (old[0] != 10 && old[0] != 11) || old[1] != d->bytes[0])
        return;
    std::uint8_t r[kEventLogRecordMax] = {};
    std::memcpy(r, old, 8);
    // Both are read before the record changes, because the team statistics need to know what the
    // kick counted as until now.
    const bool wasPass = r[0] == 11;
    const bool wasOnTarget = (r[5] & 4) != 0;
    if (wasPass) {
        r[0] = 10;
        // Drops bits 4 to 6, where a pass keeps its pass result, as a shot reads them differently.
        // A pass with 0x31 becomes 0x01, then 0x05 with the on-target bit.
        r[5] &= 0x8F;
    }
    r[5] |= 4;
    gameEventLogReplace(e, r);
    gameTeamStatsKickCorrected(r[1], wasPass, wasOnTarget);
}

// ------------------------------------------------------------ play

void kickRecord(std::uint8_t* r, std::int32_t type, const gamePlayEventRecord& d)
{
    // Fills bytes 1 to 7; the caller sets the kind in byte 0. Byte 5 packs the situation, the two
    // flags and the result: a shot in situation 2 with flagA set and shotResult 3 gives 2 + 4 +
    // 0x30 = 0x36. Play type 15 comes through here too but adds no result.
    r[1] = d.player;
    putCell(r, d.x, d.z);
    r[4] = d.kickSubKind;
    std::uint8_t f = 0;
    switch (d.situation) {
    case 1: f = 0x50; break;
    case 2: f = 2; break;
    case 3: f = 3; break;
    case 4: f = 1; break;
    default: break;
    }
    if (d.flagA != 0)
        f |= 4;
    if (d.flagB != 0)
        f |= 8;
    if (type == 5 && d.shotResult >= 1 && d.shotResult <= 6)
        f = static_cast<std::uint8_t>(f + 0x10 * d.shotResult);
    if (type == 4) {
        // Pass results are renumbered, not shifted: 1 is stored as 3, 2 as 1, 3 as 2 and 4 as 4.
        static const std::uint8_t kPass[5] = {0, 0x30, 0x10, 0x20, 0x40};
        if (d.passResult >= 1 && d.passResult <= 4)
            f = static_cast<std::uint8_t>(f + kPass[d.passResult]);
    }
    r[5] = f;
    // 255 means no player and has bit 5 set, so without this test it would count as side 1.
    const int side = d.player == 255 ? 0 : (d.player >> 5) & 1;
    r[6] = static_cast<std::uint8_t>(gameAttackBearing(d.x, d.z, side, gameRecordPeriod()) >> 8);
    r[7] = 0;
}

void playWriter(std::int32_t type, const void* data)
{
    // Leaves both log and tracker untouched; shoot-out kicks are logged through referee type 11.
    if (shootOut())
        return;
    const auto& d = *static_cast<const gamePlayEventRecord*>(data);
    std::uint8_t r[kEventLogRecordMax] = {};
    r[1] = d.player;
    putCell(r, d.x, d.z);
    switch (type) {
    case 1:
        r[0] = 2;
        // Replaces the cell that putCell has just written to bytes 2 and 3.
        r[2] = d.value;
        r[3] = 0;
        break;
    case 2: r[0] = 13; break;
    case 3: r[0] = 14; break;
    case 4:
        if (d.situation == 5) {
            r[0] = 33;
        } else {
            r[0] = 11;
            kickRecord(r, type, d);
        }
        break;
    case 5:
        r[0] = 10;
        kickRecord(r, type, d);
        break;
    case 6:
        // Only bits 0, 1 and 4 make a record; flags of 0x0C, for example, leave the kind at 0 and
        // nothing is logged.
        if ((d.dribbleFlags & 0x13) != 0) {
            r[0] = 15;
            r[4] = d.dribbleFlags;
            r[5] = d.further;
        }
        break;
    case 7: r[0] = 19; break;
    case 8: r[0] = 22; break;
    case 9: r[0] = 20; break;
    case 10: r[0] = 23; break;
    case 11: r[0] = 24; break;
    case 12: r[0] = 18; break;
    case 14: r[0] = 21; break;
    case 13: r[0] = d.challengeOutcome == 1 ? 17 : (d.challengeOutcome == 2 ? 12 : 16); break;
    case 15:
        r[0] = 11;
        kickRecord(r, type, d);
        break;
    case 16:
        if (d.restartValue != 8) {
            r[0] = 25;
            // The player byte gives way to the restart value in this kind.
            r[1] = d.restartValue;
        }
        break;
    case 17: r[0] = 27; break;
    default: break;
    }
    track(r[0], d.x, d.z);
    if (r[0] != 0)
        gameEventLogAppend(r);
}

}  // namespace

// Copies the bytes instead of casting the pointer, which keeps alignment and aliasing rules. An
// index outside 0 to 3 reads as 0.
float gameRefereeEventRecord::word(int i) const
{
    float v = 0.0f;
    if (i >= 0 && i < 4)
        std::memcpy(&v, bytes + 4 * i, 4);
    return v;
}

// Word 0 shares its bytes with the player numbers, so setting it overwrites them.
void gameRefereeEventRecord::setWord(int i, float v)
{
    if (i >= 0 && i < 4)
        std::memcpy(bytes + 4 * i, &v, 4);
}

void gameRecordKickTrackerReset()
{
    gameRecords().kick = {};
}

void gameRecordWritersRegister()
{
    // Static, so the node addresses given to the signals stay valid after this function returns.
    static gameEventListener clockNode, squadNode, formationNode, refereeNode, correctionNode,
        repeaterNode, playNode;
    gameClockSignal.add(&clockNode, clockWriter);
    gameSquadSignal.add(&squadNode, squadWriter);
    gameFormationSignal.add(&formationNode, formationWriter);
    gameRefereeSignal.add(&refereeNode, refereeWriter);
    gameRefereeSignal.add(&correctionNode, goalCorrection);
    gameRefereeSignal.add(&repeaterNode, refereeRepeater);
    gamePlaySignal.add(&playNode, playWriter);
}
