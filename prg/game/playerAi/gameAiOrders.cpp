// The per-player orders: each side's 22 entries in its team record, the
// store operations over them, the dispatcher the think runs while a player
// moves, and the fall-back order the behaviour hand-over issues.
#include <cstdint>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Side 1's record for the id kind bits 1, side 0's for anything else.
gameAiTeam* sideRecord(const game::Player* p)
{
    // A null player gives a null record, so callers that test the record may then use the player
    // without a check of their own.
    return p != nullptr ? gameAiTeamOf((p->st.playerId & 7) == 1 ? 1 : 0) : nullptr;
}

void markChanged(game::Player* p)
{
    // Bit 0 of the flag word is the change mark; the other bits are kept. A player without a team
    // player record is passed over.
    if (auto* t = game::teamPlayerOf(p))
        t->aiRecord.setFlagWord(t->aiRecord.flagWord() | 1u);
}

// Code 0 marks a free entry, so a slot number alone does not make an entry his.
bool isMine(const gameAiPlayerOrder& o, const game::Player* p) { return o.code != 0 && o.slot == p->st.slot; }

// One second of frames at the present frame step.
std::int32_t secondFrames() { return static_cast<std::int32_t>(gameScaleFrames(60)); }

// Answer 1 makes plAiOrderServe wipe the entry, so a code that lands here is dropped the first
// time it is served.
std::int32_t answerClear(std::int32_t, game::Player*, gameAiPlayerOrder*) { return 1; }

// Indexed by code % 19, so a handler's position is its order number: plAiOrderStandOff must stay
// at 17 to match the kind plAiIssueStandOff stores. Moving a row sends stored codes to the wrong
// handler.
constexpr plAiOrderHandler kHandlers[19] = {
    answerClear,          plAiOrderStepOut,    plAiOrderKeepOff,     plAiOrderStepUp,      plAiOrderWingRun,
    plAiOrderDropToLine,  plAiOrderAttackRun,  plAiOrderLoseMarker,  plAiOrderCurlRun,     answerClear,
    plAiOrderChannelRun,  plAiOrderThroughRun, plAiOrderFallBack,    plAiOrderGoalMouth,   plAiOrderGoalSide,
    plAiOrderGoToPoint,   plAiOrderCentreForward, plAiOrderStandOff, plAiOrderHoldCourse,
};

// The common start of every issuer: a free entry for a player who holds no
// entry of that kind, filled with slot, code and start point; the player's
// behaviour counts as changed. Null when refused.
gameAiPlayerOrder* issue(game::Player* p, std::int32_t kind, bool raised)
{
    // One entry per kind and player: a repeated request is refused and leaves the running entry
    // and its countdown alone.
    if (p == nullptr || plAiOrderHas(kind, p))
        return nullptr;
    gameAiPlayerOrder* e = plAiOrderFreeEntry(p);
    if (e == nullptr)
        return nullptr;
    // plAiOrderServe works from the highest level down. With levels 0 and 1 in the side's table, a
    // raised order gets 2 and runs first; otherwise those two become 1 and 2 and the new order
    // takes 0, to run last.
    std::uint8_t level = 0;
    if (raised)
        level = static_cast<std::uint8_t>(plAiOrderMaxLevel(p) + 1);
    else
        plAiOrderRaiseAll(p);
    *e = gameAiPlayerOrder{};
    e->slot = p->st.slot;
    e->code = kind;
    e->startX = p->st.pos[0];
    e->startZ = p->st.pos[2];
    e->level = level;
    markChanged(p);
    return e;
}

// The kind's own fields sit in the entry's tail from raw byte 44 on,
// little-endian like the rest of the raw image.
void putTail16(gameAiPlayerOrder* e, std::uint32_t raw, std::uint16_t v)
{
    // raw counts from the start of the entry image, so 44 is tail[0]. Writing 0x1234 at 44 puts
    // 0x34 in tail[0] and 0x12 in tail[1]. The writers do not check raw; callers must keep the
    // whole value inside the tail.
    e->tail[raw - 44] = static_cast<std::uint8_t>(v);
    e->tail[raw - 43] = static_cast<std::uint8_t>(v >> 8);
}

void putTail32(gameAiPlayerOrder* e, std::uint32_t raw, std::uint32_t v)
{
    for (std::uint32_t i = 0; i < 4; ++i)
        e->tail[raw - 44 + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void putTailFloat(gameAiPlayerOrder* e, std::uint32_t raw, float v)
{
    // The bits are copied, not converted, so plAiOrderTailFloat gets back exactly the same float.
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    putTail32(e, raw, u);
}

// An issuer of a kind without fields of its own: the countdown in seconds.
std::int32_t issuePlain(game::Player* p, std::int32_t kind, bool raised, std::int32_t seconds)
{
    gameAiPlayerOrder* e = issue(p, kind, raised);
    if (e == nullptr)
        return 0;
    e->countdown = seconds * secondFrames();
    return 1;
}

}  // namespace

std::uint16_t plAiOrderTail16(const gameAiPlayerOrder* e, std::uint32_t raw)
{
    // A two-byte read at 66 ends at tail[23], the same last byte a four-byte read reaches from 64.
    // Outside the range the answer is 0, which can't be told from a stored 0.
    if (e == nullptr || raw < 44 || raw > 66)
        return 0;
    return static_cast<std::uint16_t>(e->tail[raw - 44] | e->tail[raw - 43] << 8);
}

std::uint32_t plAiOrderTail32(const gameAiPlayerOrder* e, std::uint32_t raw)
{
    if (e == nullptr || raw < 44 || raw > 64)
        return 0;
    std::uint32_t v = 0;
    for (std::uint32_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(e->tail[raw - 44 + i]) << (8 * i);
    return v;
}

float plAiOrderTailFloat(const gameAiPlayerOrder* e, std::uint32_t raw)
{
    // A null entry or an offset out of range comes through as zero bits, hence 0.0f.
    const std::uint32_t u = plAiOrderTail32(e, raw);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Takes the kind, already reduced modulo 19, not a full code with a parameter in it.
plAiOrderHandler plAiOrderHandlerOf(std::uint32_t slot) { return slot < 19 ? kHandlers[slot] : nullptr; }

bool plAiOrderHas(std::int32_t code, game::Player* player) { return plAiOrderFind(player, code) != nullptr; }

gameAiPlayerOrder* plAiOrderFind(game::Player* player, std::int32_t code)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return nullptr;
    // The whole code is compared, parameter included: an entry with code 21 (kind 2, parameter 1)
    // is not found by asking for 2.
    for (gameAiPlayerOrder& o : t->playerOrders)
        if (isMine(o, player) && o.code == code)
            return &o;
    return nullptr;
}

std::int32_t plAiOrderCountOnSide(std::int32_t code, game::Player* player)
{
    const gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return 0;
    // Side 0 holds slots 1 to 11 and side 1 slots 12 to 22. The player himself is counted too if
    // he holds the code.
    const std::uint32_t first = (player->st.playerId & 7) == 1 ? 12 : 1;
    std::int32_t n = 0;
    for (const gameAiPlayerOrder& o : t->playerOrders)
        if (o.code == code && o.slot >= first && o.slot < first + 11)
            ++n;
    return n;
}

gameAiPlayerOrder* plAiOrderFreeEntry(game::Player* player)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return nullptr;
    // The entry is not reserved: it stays free until a code is written, so the caller must fill it
    // before asking for another.
    for (gameAiPlayerOrder& o : t->playerOrders)
        if (o.code == 0)
            return &o;
    return nullptr;
}

std::uint8_t plAiOrderMaxLevel(game::Player* player)
{
    // The maximum runs over the whole side, not just this player's entries, and is 0 for an empty
    // table.
    const gameAiTeam* t = sideRecord(player);
    std::uint8_t top = 0;
    if (t != nullptr)
        for (const gameAiPlayerOrder& o : t->playerOrders)
            if (o.slot != 0 && o.level > top)
                top = o.level;
    return top;
}

void plAiOrderRaiseAll(game::Player* player)
{
    // Shifting the side's entries together keeps their order among themselves and leaves level 0
    // to the newcomer.
    if (gameAiTeam* t = sideRecord(player))
        for (gameAiPlayerOrder& o : t->playerOrders)
            if (o.slot != 0)
                ++o.level;
}

void plAiOrderClear(gameAiPlayerOrder* entry)
{
    if (entry != nullptr)
        *entry = gameAiPlayerOrder{};
}

void plAiOrderClearPlayer(game::Player* player)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return;
    for (gameAiPlayerOrder& o : t->playerOrders)
        if (isMine(o, player))
            o = gameAiPlayerOrder{};
}

void plAiOrderClearAll()
{
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side))
            for (gameAiPlayerOrder& o : t->playerOrders)
                o = gameAiPlayerOrder{};
}

// When he holds no such order the find gives null, which plAiOrderClear accepts.
void plAiOrderClearGoToPoint(game::Player* player) { plAiOrderClear(plAiOrderFind(player, 15)); }

bool plAiHasOrderTwo(game::Player* player) { return plAiOrderHas(2, player); }

std::int32_t plAiOrderServe(game::Player* player)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return 0;
    // Most players hold no order: then no handler runs at any level.
    bool any = false;
    for (const gameAiPlayerOrder& o : t->playerOrders)
        any = any || isMine(o, player);
    if (!any)
        return 0;
    std::int32_t handled = 0;
    // Levels are shared by the side, so the top one may belong to a team-mate; such levels simply
    // match nothing here.
    const std::uint8_t top = plAiOrderMaxLevel(player);
    // The counter is signed and wider than the stored level, since a std::uint8_t could never drop
    // below 0 and end the loop.
    for (std::int32_t level = top; level >= 0; --level) {
        for (gameAiPlayerOrder& o : t->playerOrders) {
            if (!isMine(o, player) || o.level != level)
                continue;
            // Codes are kind + 19 x parameter; a negative code (damaged
            // entry) is served by the clearing slot.
            const std::int32_t code = o.code;
            // Code 40 is 2 x 19 + 2, so it goes to handler 2 with parameter 2.
            const std::uint32_t slot = code > 0 ? static_cast<std::uint32_t>(code % 19) : 0u;
            const std::int32_t parameter = code > 0 ? code / 19 : 0;
            // The handler gets the live entry and may rewrite it, as plAiOrderStandOff does with
            // its course. Its answer decides what follows: 1 drops the entry and goes on, 2 keeps
            // it and notes the player as handled, 3 keeps it and ends the serving, 4 drops it and
            // ends the serving. Any other value keeps it and goes on.
            switch (kHandlers[slot](parameter, player, &o)) {
            case 1: o = gameAiPlayerOrder{}; break;
            case 2: handled = 1; break;
            case 3: return 1;
            case 4: o = gameAiPlayerOrder{}; return 1;
            default: break;
            }
        }
    }
    return handled;
}

std::int32_t plAiIssueFallBack(game::Player* player)
{
    // A non-null entry also proves the player is non-null, which the reads below rely on.
    gameAiPlayerOrder* e = issue(player, 12, false);
    if (e == nullptr)
        return 0;
    const std::int32_t f = secondFrames();
    const int role = datmanPositionRole(player->formationByte);
    // The additions come before the doublings, so the duty share is doubled as well. Role 10 with
    // duty 1 gives 3 + 1 = 4 seconds; a scaled ability of 80 makes it 8, and a high speed penalty
    // on top makes it 16.
    std::int32_t n = role >= 13 ? 5 * f : role >= 9 ? 3 * f : role >= 6 ? 2 * f : f;
    const std::int32_t duty = plAiDutyClass(player, 1);
    if (duty == 1)
        n += f;
    else if (duty == 2)
        n += 10 * f;
    if (datmanScaleAbove(player->ability(25), 40) >= 80)
        n *= 2;
    // Doubling the penalty instead of halving the frame count keeps the integer comparison exact.
    if (2 * static_cast<std::int32_t>(player->st.speedPenalty) >= static_cast<std::int32_t>(gameAiStepFrames(20)))
        n *= 2;
    e->countdown = n;
    return 1;
}

// ------------------------------------------------------------ issuers

std::int32_t plAiIssueStandOff(game::Player* player, std::int32_t raise)
{
    gameAiPlayerOrder* e = issue(player, 17, raise != 0);
    if (e == nullptr)
        return 0;
    e->countdown = 3 * secondFrames();
    // Away from the ball, but no more than 8192 off the way he moves.
    const auto away = static_cast<std::uint16_t>(player->st.ballAngle + 0x8000u);
    // Adding 0x8000 turns the angle by half a circle and the cast wraps it to 16 bits: 0xC000
    // becomes 0x4000. The result is the course plAiOrderStandOff reads back from raw byte 44.
    putTail16(e, 44, plTurnToward(away, player->st.moveDir, 8192));
    return 1;
}

std::int32_t plAiIssueCentreForward(game::Player* player) { return issuePlain(player, 16, false, 3); }

std::int32_t plAiIssueGoToPoint(game::Player* player, float x, float z, std::int32_t mode)
{
    gameAiPlayerOrder* e = issue(player, 15, true);
    if (e == nullptr)
        return 0;
    e->countdown = 3 * secondFrames();
    // A positive mode falls back to 0 for control kind 1 while the com level is 0 or less; the
    // order itself is still issued.
    if (mode > 0 && player->st.controlKind == 1 && gameAiComLevel() <= 0)
        mode = 0;
    putTailFloat(e, 44, x);
    putTailFloat(e, 48, z);
    putTail32(e, 52, static_cast<std::uint32_t>(mode));
    return 1;
}

std::int32_t plAiIssueGoalSide(game::Player* player, std::int32_t target)
{
    gameAiPlayerOrder* e = issue(player, 14, true);
    if (e == nullptr)
        return 0;
    e->countdown = 3 * secondFrames();
    // Just the low byte of the target is kept, stored as a 32-bit value with the upper bytes zero.
    putTail32(e, 44, static_cast<std::uint32_t>(target) & 0xFFu);
    return 1;
}

// The through, attack and drop-to-line orders enter at level 0, behind what is already held; the
// curl run is raised and served ahead of it.
std::int32_t plAiIssueThroughRun(game::Player* player) { return issuePlain(player, 11, false, 5); }
std::int32_t plAiIssueCurlRun(game::Player* player) { return issuePlain(player, 8, true, 2); }
std::int32_t plAiIssueAttackRun(game::Player* player) { return issuePlain(player, 6, false, 5); }
std::int32_t plAiIssueDropToLine(game::Player* player) { return issuePlain(player, 5, false, 3); }

std::int32_t plAiIssueWingRun(game::Player* player, std::int32_t value)
{
    gameAiPlayerOrder* e = issue(player, 4, true);
    if (e == nullptr)
        return 0;
    e->countdown = 10 * secondFrames();
    // The direction is the one he has at issue time; later turns don't change it. Bytes 44 to 47
    // stay zero.
    putTail16(e, 48, player->st.moveDir);
    e->tail[50 - 44] = static_cast<std::uint8_t>(value);
    return 1;
}

std::int32_t plAiIssueStepUp(game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t other = (player->st.playerId & 7) == 1 ? 0 : 1;
    // Multiplying by d makes larger mean further along his attack, whichever way he plays. With d
    // = -1, x = -5000 and a line at -2000 the test is 5000 > 2000 + 2048, so the order is refused.
    const float d = player->st.attackDir < 0 ? -1.0f : 1.0f;
    if (d * player->st.pos[0] > d * gameAiFrontLineX(other) + 2048.0f)
        return 0;
    return issuePlain(player, 3, true, 10);
}

std::int32_t plAiIssueHoldCourse(game::Player* player)
{
    gameAiPlayerOrder* e = issue(player, 18, false);
    if (e == nullptr)
        return 0;
    e->countdown = 2 * secondFrames();
    // The bearing is fixed now, from where he stands to his present target, and does not follow a
    // target that changes later.
    putTail16(e, 44, player->angleToPoint(player->st.targetX, player->st.targetZ));
    return 1;
}

void plAiOrderDash(game::Player* player)
{
    auto* p = game::teamPlayerOf(player);
    if (p == nullptr || p->aiRecord.urgency() < 5)
        return;
    p->st.stickInput |= 0x800u;
    // The value falls with the speed penalty: a penalty of 100 gives 6400 - 1200 = 5200.
    p->st.workInt = 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty);
}

std::int32_t plAiIssueKeepOff(game::Player* player, std::uint8_t slot, float distance)
{
    if (player == nullptr)
        return 0;
    // Unlike the issuers built on issue, this one replaces a held order when it names another
    // slot. The same slot again is refused, so the countdown is not restarted.
    if (gameAiPlayerOrder* held = plAiOrderFind(player, 2)) {
        if (held->tail[0] == slot)
            return 0;
        plAiOrderClear(held);
    }
    gameAiPlayerOrder* e = plAiOrderFreeEntry(player);
    if (e == nullptr)
        return 0;
    // Dropped once a free entry is certain, so a refusal for a full table leaves his go-to-point
    // order standing. It also comes before the level is taken, so the removed entry no longer
    // counts.
    plAiOrderClearGoToPoint(player);
    const std::uint8_t level = static_cast<std::uint8_t>(plAiOrderMaxLevel(player) + 1);
    *e = gameAiPlayerOrder{};
    e->slot = player->st.slot;
    e->code = 2;
    e->startX = player->st.pos[0];
    e->startZ = player->st.pos[2];
    e->level = level;
    e->tail[0] = slot;
    putTailFloat(e, 48, player->st.targetX);
    putTailFloat(e, 52, player->st.targetZ);
    const game::MatchState* s = game::gameMatch();
    e->tail[60 - 44] = s != nullptr ? s->gameSideLostBall[(player->st.playerId & 7) == 1 ? 1 : 0] : 0;
    // A negative distance asks for the default, while 0 is stored as given. Raw byte 64 is the
    // last place where a float still fits.
    putTailFloat(e, 64, distance < 0.0f ? 2342.4f : distance);
    if (gameIsPlayOn()) {
        // Longer while the other player stands between him and the point.
        const game::Player* c = gameAiPlayerOfSlot(slot);
        std::int32_t n = secondFrames();
        if (c != nullptr && plAngleDiff(c->angleToPoint(player->st.targetX, player->st.targetZ),
                                        c->angleToPoint(player->st.pos[0], player->st.pos[2])) < 0x2000)
            n *= 5;
        e->countdown = n;
    } else {
        e->countdown = static_cast<std::int32_t>(gameAiStepFrames(21));
    }
    markChanged(player);
    return 1;
}

bool plAiOrderStop(game::Player* player, const gameAiPlayerOrder* entry)
{
    if (player == nullptr || entry == nullptr)
        return false;
    const std::int32_t f = secondFrames();
    // With 60 frames to the second the limits are 15 frames, 30 for duty 1 and 60 for duty 2.
    // Formation bytes up to 7 stay at 15 whatever their duty.
    std::int32_t limit = f / 4;
    if (player->formationByte > 7) {
        const std::int32_t duty = plAiDutyClass(player, 1);
        if (duty == 1)
            limit = f / 2;
        else if (duty == 2)
            limit = f;
    }
    // The age must be past the limit, not equal to it; until then plAiAttackRoleOver isn't even
    // asked.
    return entry->age > limit && plAiAttackRoleOver(player);
}

// ------------------------------------------------------------ tactic entries

void gameAiClearOwnTacticEntries(game::Player* player)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return;
    // Entries of other owners stay, and type 0 marks one that is already empty.
    for (gameAiTacticEntry& e : t->tacticEntries)
        if (e.type != 0 && e.ownerSlot == player->st.slot)
            e = gameAiTacticEntry{};
}
