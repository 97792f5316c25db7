// The per-player orders: each side's 22 entries in its team record, the
// store operations over them, the dispatcher the think runs while a player
// moves, and the fall-back order the behaviour hand-over issues.
#include <cstdint>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ai/gameAiBehaviour.h"
#include "prg/game/ai/gameAiShared.h"
#include "prg/game/ai/gameAiTeam.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Side 1's record for the id kind bits 1, side 0's for anything else.
gameAiTeam* sideRecord(const game::Player* p)
{
    // A null player gives a null record, so the functions below need only test the record before
    // they read the player.
    return p != nullptr ? gameAiTeamOf((p->st.playerId & 7) == 1 ? 1 : 0) : nullptr;
}

void markChanged(game::Player* p)
{
    // Only a TeamPlayer carries the AI record with the flag word; for another kind of player
    // nothing is marked, but the order still stands.
    if (auto* t = dynamic_cast<game::TeamPlayer*>(p))
        t->aiRecord.setFlagWord(t->aiRecord.flagWord() | 1u);
}

// Code 0 means a free entry, so the slot alone is not enough for a match.
bool isMine(const gameAiPlayerOrder& o, const game::Player* p) { return o.code != 0 && o.slot == p->st.slot; }

// One second of frames at the present frame step.
std::int32_t secondFrames() { return static_cast<std::int32_t>(gameScaleFrames(60)); }

// The answer 1 makes plAiOrderServe empty the entry, so an order of kind 0 or 9 is dropped the
// first time it is served.
std::int32_t answerClear(std::int32_t, game::Player*, gameAiPlayerOrder*) { return 1; }

// The index is the order kind, code % 19. The kinds 2, 12 and 15 are also written as plain numbers
// further down, so the rows must keep their places.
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
    if (p == nullptr || plAiOrderHas(kind, p))
        return nullptr;
    gameAiPlayerOrder* e = plAiOrderFreeEntry(p);
    if (e == nullptr)
        return nullptr;
    // The level sets the serving order, highest first. With levels 0 and 1 in the table, a raised
    // order gets 2 and is served before them; otherwise those two become 1 and 2, and the new one
    // goes in at 0, behind them. The raising has to come before the entry is filled, or the new
    // order would be lifted too.
    std::uint8_t level = 0;
    if (raised)
        level = static_cast<std::uint8_t>(plAiOrderMaxLevel(p) + 1);
    else
        plAiOrderRaiseAll(p);
    *e = gameAiPlayerOrder{};
    e->slot = p->st.slot;
    // The non-zero code is what takes the entry; until it is written, plAiOrderFreeEntry would
    // hand out the same one again.
    e->code = kind;
    e->startX = p->st.pos[0];
    e->startZ = p->st.pos[2];
    e->level = level;
    markChanged(p);
    return e;
}

}  // namespace

plAiOrderHandler plAiOrderHandlerOf(std::uint32_t slot) { return slot < 19 ? kHandlers[slot] : nullptr; }

bool plAiOrderHas(std::int32_t code, game::Player* player) { return plAiOrderFind(player, code) != nullptr; }

gameAiPlayerOrder* plAiOrderFind(game::Player* player, std::int32_t code)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return nullptr;
    // The code is compared whole, parameter included: a search for 12 does not find 31, which is
    // kind 12 with parameter 1.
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
    // Side 1 has the slots 12 to 22, the other side 1 to 11.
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
    for (gameAiPlayerOrder& o : t->playerOrders)
        if (o.code == 0)
            return &o;
    return nullptr;
}

std::uint8_t plAiOrderMaxLevel(game::Player* player)
{
    const gameAiTeam* t = sideRecord(player);
    std::uint8_t top = 0;
    if (t != nullptr)
        for (const gameAiPlayerOrder& o : t->playerOrders)
            if (o.slot != 0 && o.level > top)
                top = o.level;
    return top;
}

// Lifts the orders of the whole side, not just this player's, so their order among themselves
// stays the same.
void plAiOrderRaiseAll(game::Player* player)
{
    if (gameAiTeam* t = sideRecord(player))
        for (gameAiPlayerOrder& o : t->playerOrders)
            if (o.slot != 0)
                ++o.level;
}

// Emptying an entry sets its code back to 0 and moves no other entry, so pointers to the others
// still hold.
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

void plAiOrderClearGoToPoint(game::Player* player) { plAiOrderClear(plAiOrderFind(player, 15)); }

bool plAiHasOrderTwo(game::Player* player) { return plAiOrderHas(2, player); }

// Handler answers: 1 frees the entry and goes on, 2 keeps it and counts as handled, 3 keeps it and
// stops, 4 frees it and stops; with other answers it stays and the walk goes on.
std::int32_t plAiOrderServe(game::Player* player)
{
    gameAiTeam* t = sideRecord(player);
    if (t == nullptr)
        return 0;
    std::int32_t handled = 0;
    const std::uint8_t top = plAiOrderMaxLevel(player);
    // The counter is signed so that it can pass below 0 and end the loop.
    for (std::int32_t level = top; level >= 0; --level) {
        for (gameAiPlayerOrder& o : t->playerOrders) {
            if (!isMine(o, player) || o.level != level)
                continue;
            // Codes are kind + 19 x parameter; a negative code (damaged
            // entry) is served by the clearing slot.
            const std::int32_t code = o.code;
            // Code 50, for example, gives slot 12 and parameter 2.
            const std::uint32_t slot = code > 0 ? static_cast<std::uint32_t>(code % 19) : 0u;
            const std::int32_t parameter = code > 0 ? code / 19 : 0;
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
    gameAiPlayerOrder* e = issue(player, 12, false);
    if (e == nullptr)
        return 0;
    const std::int32_t f = secondFrames();
    const int role = datmanPositionRole(player->formationByte);
    // The base is 5, 3, 2 or 1 seconds by role. Role 10 with duty class 2 gets 3 + 10 = 13
    // seconds; each doubling below works on that sum, so both together make 52.
    std::int32_t n = role >= 13 ? 5 * f : role >= 9 ? 3 * f : role >= 6 ? 2 * f : f;
    const std::int32_t duty = plAiDutyClass(player, 1);
    if (duty == 1)
        n += f;
    else if (duty == 2)
        n += 10 * f;
    if (datmanScaleAbove(player->ability(25), 40) >= 80)
        n *= 2;
    if (2 * static_cast<std::int32_t>(player->st.speedPenalty) >= static_cast<std::int32_t>(gameAiStepFrames(20)))
        n *= 2;
    // Set after issue, which has reset the whole entry.
    e->countdown = n;
    return 1;
}
