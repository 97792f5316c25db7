// Referee event records of fouls, cards and shoot-out kicks.
#include "prg/game/records/gameRefereeRecords.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameRecordsInternal.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"

#include <initializer_list>

// Flags 0 to 31 sit in the first word and 32 to 47 in the second, so flag 45 is bit 13 of mask[1].
// Any other number tests as unset, which also keeps the shifts in range.
bool gameEventFlagCopy::test(int f) const
{
    if (f < 0 || f > 47)
        return false;
    return f < 32 ? ((mask[0] >> f) & 1u) != 0 : ((mask[1] >> (f - 32)) & 1u) != 0;
}

// Changes this copy only; the match's own event flags stay set.
void gameEventFlagCopy::clear(int f)
{
    if (f < 0 || f > 47)
        return;
    if (f < 32)
        mask[0] &= ~(1u << f);
    else
        mask[1] &= ~(1u << (f - 32));
}

// Several flags share one pair of player numbers, so flags 11 to 18 all name the same two players.
// Flags not listed, such as 25 and 27, use pair 7.
int gameEventFlagCopy::pair(int f) const
{
    switch (f) {
    case 0: case 1: case 4: case 10: case 45: return 0;
    case 2: case 3: case 5: case 6: case 8: case 9: case 19: return 1;
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18: return 2;
    case 20: case 21: case 22: case 23: return 3;
    case 28: case 29: return 4;
    case 30: return 5;
    case 31: case 32: return 6;
    case 7: case 44: return 8;
    case 46: return 9;
    default: return 7;
    }
}

// The pair's order turns round for flags 11 to 18: first(13) reads x[2], but first(21) reads y[3].
// Callers should go through first and second, not the arrays.
std::uint8_t gameEventFlagCopy::first(int f) const
{
    const int p = pair(f);
    return (f >= 11 && f <= 18) ? x[p] : y[p];
}

std::uint8_t gameEventFlagCopy::second(int f) const
{
    const int p = pair(f);
    return (f >= 11 && f <= 18) ? y[p] : x[p];
}

gameEventFlagCopy gameEventFlagsNow()
{
    gameEventFlagCopy c;
    if (const game::MatchState* s = game::gameMatch()) {
        c.mask[0] = s->events.mask[0];
        // Keeps just the bits of flags 32 to 47, the range the copy handles.
        c.mask[1] = s->events.mask[1] & 0xFFFFu;
        for (int i = 0; i < 10; ++i) {
            c.x[i] = s->events.firstNumbers[i];
            c.y[i] = s->events.secondNumbers[i];
        }
    }
    return c;
}

// Gives -1 for a number that is no player, such as 0 or 255, so check it before using it as an
// index.
int gameActorSide(std::uint8_t actor)
{
    if (actor >= 1 && actor <= 11)
        return 0;
    if (actor >= 12 && actor <= 22)
        return 1;
    return -1;
}

// The flags' numbers win when one of flags 11 to 18 is set and names a valid first player;
// otherwise the referees' foul record is asked. Numbers outside 1 to 22 come out as 0, and either
// output pointer may be null.
void gameStoppageFoulPlayers(game::Manager* m, const gameEventFlagCopy& flags, std::uint8_t* offender,
                             std::uint8_t* fouled)
{
    auto valid = [](std::uint8_t n) { return n >= 1 && n <= 22; };
    std::uint8_t a = 0, b = 0;
    bool named = false;
    for (int f = 11; f <= 18; ++f)
        named = named || flags.test(f);
    if (named && valid(flags.x[2])) {
        a = flags.x[2];
        // Taken even if it is out of range: the fouled player is then reported as 0, with no
        // second look in the foul record.
        b = flags.y[2];
    } else if (m != nullptr && m->referees != nullptr) {
        std::uint8_t id = m->referees->foulRecord.bytes[game::refrec::kOffenderId];
        a = gamePlayerNumberOfId(&id);
        id = m->referees->foulRecord.bytes[game::refrec::kVictimId];
        b = gamePlayerNumberOfId(&id);
    }
    if (offender != nullptr)
        *offender = valid(a) ? a : 0;
    if (fouled != nullptr)
        *fouled = valid(b) ? b : 0;
}

namespace {
// Tests a group for a player (as the flags' first or second player) and
// clears the group's flags for him at once.
bool group(gameEventFlagCopy* f, std::initializer_list<int> flags, std::uint8_t player, bool asFirst)
{
    bool hit = false;
    for (int fl : flags)
        if (f->test(fl) && (asFirst ? f->first(fl) : f->second(fl)) == player)
            hit = true;
    // One hit clears the player's flags of the whole group, so the same card is not reported again
    // by a later record built from this copy.
    if (hit)
        for (int fl : flags)
            if (f->test(fl) && (asFirst ? f->first(fl) : f->second(fl)) == player)
                f->clear(fl);
    return hit;
}

// Adds to the bits passed in and uses up the flags it finds. The first three groups look for the
// flags' first player, the last two for the second.
std::uint8_t cardBits(gameEventFlagCopy* f, std::uint8_t first, std::uint8_t second, std::uint8_t bits)
{
    if (group(f, {13, 16}, first, true))
        bits |= 1;
    if (group(f, {14, 17}, first, true))
        bits |= 6;
    if (group(f, {15, 18}, first, true))
        bits |= 4;
    if (group(f, {21, 25}, second, false))
        bits |= 0x10;
    if (group(f, {23, 27}, second, false))
        bits |= 0x20;
    return bits;
}

void stopPosition(game::Manager* m, gameRefereeEventRecord* rec)
{
    if (m == nullptr)
        return;
    // Words 1 and 2 are where the log writer reads x and z for types 2 and 3; word 0 keeps the
    // player bytes. Without a manager both stay 0.
    rec->setWord(1, m->state.stoppageSpot[0]);
    rec->setWord(2, m->state.stoppageSpot[2]);
}
}  // namespace

// Returns the referee signal's type, 2, or 0 when there is nothing to report. The offender's own
// cards go into this record and leave the flags, so the card records that follow cover the other
// players.
std::int32_t gameRefereeFoulRecord(game::Manager* m, gameRefereeEventRecord* rec, std::uint8_t offender,
                                   std::uint8_t fouled, gameEventFlagCopy* flags)
{
    if (rec == nullptr || offender == 255 || flags == nullptr)
        return 0;
    *rec = gameRefereeEventRecord{};
    rec->bytes[1] = gameRecordActorByte(m, offender);
    rec->bytes[2] = gameRecordActorByte(m, fouled);
    std::uint8_t bits = 0;
    if (flags->test(19)) {
        bits = 8;
        flags->clear(19);
    }
    rec->bytes[3] = cardBits(flags, offender, fouled, bits);
    stopPosition(m, rec);
    // Flags 11 and 12 belong to no card group, so they are cleared here. Flags 16 to 18 of other
    // players stay for gameRefereeCardRecord.
    for (int f = 11; f <= 15; ++f)
        if (flags->test(f) && flags->first(f) == offender)
            flags->clear(f);
    return 2;
}

std::int32_t gameRefereeCardRecord(game::Manager* m, gameRefereeEventRecord* rec, std::uint8_t player,
                                   gameEventFlagCopy* flags)
{
    if (rec == nullptr || flags == nullptr)
        return 0;
    bool named = false;
    for (int f : {16, 17, 18})
        if (flags->test(f) && flags->first(f) == player)
            named = true;
    // Returns before the record is reset, so the caller's record is unchanged when the player has
    // no card flag.
    if (!named)
        return 0;
    *rec = gameRefereeEventRecord{};
    rec->bytes[1] = gameRecordActorByte(m, player);
    rec->bytes[2] = 255;
    // The player is passed in both roles, as some groups name him first and others second.
    rec->bytes[3] = cardBits(flags, player, player, 0);
    stopPosition(m, rec);
    return 3;
}

std::int32_t gameRefereeShootOutRecord(game::Manager* m, gameRefereeEventRecord* rec, const gameBallTouchList& list,
                                       std::uint8_t kicker, std::uint8_t result)
{
    if (rec == nullptr)
        return 0;
    *rec = gameRefereeEventRecord{};
    const int side = gameActorSide(kicker);
    // The other side's first player: actor 1 or 12.
    const std::uint8_t keeper = side == 0 ? 12 : 1;
    rec->bytes[0] = gameRecordActorByte(m, kicker);
    rec->bytes[1] = gameRecordActorByte(m, keeper);
    rec->bytes[2] = result == 1 ? 1 : 0;
    int kick = -1;
    // The list runs newest first, so the first match is the latest penalty kick and smaller
    // indices are later contacts: with the kick at 2, entries 0 and 1 came after it.
    for (int i = 0; i < gameBallTouchList::kEntries; ++i)
        if (list.entries[i].type == 3 && list.entries[i].kickKind == 8) {
            kick = i;
            break;
        }
    std::uint8_t bits = 0;
    if (kick >= 0) {
        for (int i = 0; i < kick; ++i) {
            const gameBallTouchEntry& e = list.entries[i];
            if (e.type != 0 && e.toucher == keeper)
                bits |= 1;
            if (e.type == 11 && (e.kickKind == 1 || e.kickKind == 2))
                bits |= 2;
        }
        if (list.entries[kick].flag & 1)
            bits |= 4;
    }
    rec->bytes[3] = bits;
    return 11;
}

// Looks from the newest touch back to the penalty kick or the first empty entry. The kick ends the
// search before its toucher is compared, so taking it doesn't count as a touch.
bool gameRefereeToucherSearch(const gameBallTouchList& list, std::uint8_t actor)
{
    for (int i = 0; i < gameBallTouchList::kEntries; ++i) {
        const gameBallTouchEntry& e = list.entries[i];
        if (e.type == 0 || (e.type == 3 && e.kickKind == 8))
            return false;
        if (e.toucher == 255)
            continue;
        if (e.toucher == actor)
            return true;
    }
    return false;
}

void gameRefereeLastTouchRebuild(const gameBallTouchList& list)
{
    gameRecordState& st = gameRecords();
    // Goes from oldest to newest so that the newest touch of each side is written last: with
    // touches at 7 and 2, entry 2 remains. A side with no touch in the list keeps its stored one.
    for (int i = gameBallTouchList::kEntries - 1; i >= 0; --i) {
        const gameBallTouchEntry& e = list.entries[i];
        if (e.type == 0 || e.toucher == 255)
            continue;
        const int side = gameActorSide(e.toucher);
        if (side >= 0)
            st.lastTouch[side] = e;
    }
}
