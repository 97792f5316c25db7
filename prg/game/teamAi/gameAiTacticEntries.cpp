// The side's tactic entries: queries, clearing and the move, shot and pass
// entry makers. An entry copies the owner's position, facing and octant
// costs of the moment so that its handler can tell how far he has come and
// whether the space around him has changed since.
#include <cmath>
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

// Keeps the table of tactic entries that each side's players share. A maker takes the first entry
// of type 0, fills the common fields, then the timer and the tail that belongs to its type: 2 for
// passes, 3 for shots, 4 for moves. Each new entry gets a level one above the highest in the
// table, so it is handled before the older ones. Makers return 1 on success and 0 when there is no
// team, no free entry or another condition fails.
std::int32_t gameAiPlayerEntryType(game::Player* player);

namespace {

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
gameAiTeam* teamOf(const game::Player* p) { return p != nullptr ? gameAiTeamOf(sideOf(p)) : nullptr; }

// Reads p without a null check, so callers test the player first. With anyKind set, subKind is
// ignored.
bool owns(const gameAiTeam* t, const game::Player* p, std::int32_t type, std::int32_t subKind, bool anyKind)
{
    if (t == nullptr)
        return false;
    for (const gameAiTacticEntry& e : t->tacticEntries)
        if (e.type == type && e.ownerSlot == p->st.slot && (anyKind || e.subKind == subKind))
            return true;
    return false;
}

bool randomSwitchOn()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

// The fields every maker fills alike.
void fillCommon(gameAiTacticEntry& e, const game::Player* p, const gameAiTeam* t, std::int32_t type,
                std::int32_t subKind, std::uint8_t level)
{
    // A type other than 0 is what marks the entry as taken. Timer and tail are not touched here
    // and must be set by the maker.
    e.type = type;
    e.startX = p->st.pos[0];
    e.startZ = p->st.pos[2];
    e.ownerSlot = p->st.slot;
    e.level = level;
    e.startFacing = p->st.facing;
    e.age = 0;
    for (int i = 0; i < 8; ++i) {
        // Copies the costs, because the team's own values go on changing while the entry lives.
        e.costSnapshot[i] = t->octantCost[i];
        e.spare[i] = 0;
    }
    e.subKind = subKind;
}

// The side a side turn or cut starts to: 1 or 0.
std::uint8_t chooseSideFlag(game::Player* p)
{
    // Near the edges, or with a clear way to goal, the position alone decides: x 5000 with z -7000
    // gives 1, x 5000 with z 7000 gives 0. Otherwise the player's ability bits decide, with a
    // small chance of a random pick.
    const float x = p->st.pos[0];
    const float z = p->st.pos[2];
    const bool wide = std::fabs(z) > 6681.0f ||
                      (std::fabs(x) > 9264.0f && plAngleDiff(p->st.baseFacing, p->st.goalAngle) > 0x1000);
    if (wide || gameAiIsDirectionClear(p, p->st.goalAngle, 0x2000, 1536.0f * 1536.0f))
        return ((x > 0.0f && z < 0.0f) || (x <= 0.0f && z > 0.0f)) ? 1 : 0;
    // Bits 3..5 of ability word 7 (its first byte is ability byte 28).
    const auto chance = static_cast<std::uint16_t>((p->ability(28) >> 3) & 7);
    // The random pick is 0 whenever the random switch is off, and then no random number is drawn.
    if (gameRandomPercent(chance))
        return randomSwitchOn() && (sysRandomNext() & 1u) != 0 ? 1 : 0;
    return (p->ability(0) & 1) == 0 ? 1 : 0;
}

// Returns frames. The limits in seconds scale with the frame rate: at 60 frames per second kind 1
// gets 120 and kind 7 gets 60.
std::int32_t moveTimer(std::int32_t k)
{
    const auto fps = static_cast<std::int32_t>(game::gameFps());
    const auto sf = [](std::uint32_t n) { return static_cast<std::int32_t>(gameAiStepFrames(n)); };
    switch (k) {
    case 0: return sf(32);
    case 1: case 15: case 18: case 12: case 5: case 16: return 2 * fps;
    case 2: case 6: case 10: return sf(16);
    case 3: return sf(20);
    case 4: return sf(8);
    case 9: return sf(10);
    default: return fps;  // 7, 8, 11, 13, 14, 17 and any other
    }
}

}  // namespace

// ------------------------------------------------------------ queries

bool gameAiHasTacticEntry(std::int32_t type, game::Player* player)
{
    return player != nullptr && owns(teamOf(player), player, type, 0, true);
}

bool gameAiHasMoveTactic(std::int32_t k, game::Player* player)
{
    return player != nullptr && owns(teamOf(player), player, 4, k, false);
}

bool gameAiHasPassTactic(std::int32_t k, game::Player* player)
{
    return player != nullptr && owns(teamOf(player), player, 2, k, false);
}

bool gameAiHasShotTactic(std::int32_t k, game::Player* player)
{
    return player != nullptr && owns(teamOf(player), player, 3, k, false);
}

std::int32_t gameAiPlayerTacticType(game::Player* player) { return gameAiPlayerEntryType(player); }

// Looks at the entries of the whole side, not just this player's, and gives 0 when there are none.
// With levels 1 and 2 in use, the next entry made gets 3.
std::uint8_t gameAiTopTacticLevel(game::Player* player)
{
    const gameAiTeam* t = teamOf(player);
    std::uint8_t top = 0;
    if (t != nullptr)
        for (const gameAiTacticEntry& e : t->tacticEntries)
            if (e.ownerSlot != 0 && e.level > top)
                top = e.level;
    return top;
}

// Only finds the entry and doesn't reserve it: until its type is set, a second call returns the
// same one. Null means that the table is full or there is no team.
gameAiTacticEntry* gameAiFreeTacticEntry(game::Player* player)
{
    gameAiTeam* t = teamOf(player);
    if (t != nullptr)
        for (gameAiTacticEntry& e : t->tacticEntries)
            if (e.type == 0)
                return &e;
    return nullptr;
}

// ------------------------------------------------------------ clearing

void gameAiClearTacticEntry(gameAiTacticEntry* entry)
{
    // Resetting the whole entry sets the type back to 0, which makes it free again.
    if (entry != nullptr)
        *entry = gameAiTacticEntry{};
}

void gameAiClearPlayerTactics(game::Player* player)
{
    if (player != nullptr)
        gameAiClearOwnTacticEntries(player);
}

void gameAiClearAllTactics()
{
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side); t != nullptr)
            for (gameAiTacticEntry& e : t->tacticEntries)
                e = gameAiTacticEntry{};
}

// ------------------------------------------------------------ makers

std::int32_t gameAiAddMoveTactic(game::Player* player, std::int32_t k)
{
    gameAiTeam* t = teamOf(player);
    if (t == nullptr || t->comLevel == 0)
        return 0;
    gameAiTacticEntry* e = gameAiFreeTacticEntry(player);
    if (e == nullptr)
        return 0;
    const std::uint8_t level = static_cast<std::uint8_t>(gameAiTopTacticLevel(player) + 1);
    fillCommon(*e, player, t, 4, k, level);
    e->timer = moveTimer(k);
    // The tail has to be zeroed before the special values are written, or they would be lost.
    for (std::uint8_t& b : e->tail)
        b = 0;
    if (k == 10)
        gameAiTail::setWord(*e, gameAiMoveTail::kWorkAngle, 0xFFFF);
    // Only these three kinds choose a side; for the others the flag keeps its 0.
    if (k == 1 || k == 15 || k == 18)
        gameAiTail::byte(*e, gameAiMoveTail::kSideFlag) = chooseSideFlag(player);
    gameAiTail::byte(*e, gameAiMoveTail::kSuccessChance) = gameAiMemoryRateHold(player, k);
    return 1;
}

std::int32_t gameAiAddShotTactic(std::int32_t k, game::Player* player)
{
    gameAiTeam* t = teamOf(player);
    // A second shot entry of the same kind is refused, but entries of different kinds may stand
    // side by side.
    if (t == nullptr || gameAiHasShotTactic(k, player))
        return 0;
    gameAiTacticEntry* e = gameAiFreeTacticEntry(player);
    if (e == nullptr)
        return 0;
    const std::uint8_t level = static_cast<std::uint8_t>(gameAiTopTacticLevel(player) + 1);
    fillCommon(*e, player, t, 3, k, level);
    e->timer = 5 * static_cast<std::int32_t>(game::gameFps());
    for (std::uint8_t& b : e->tail)
        b = 0;
    // A second copy of the octant costs, kept in the tail; at this point it equals costSnapshot.
    for (std::uint32_t i = 0; i < 8; ++i)
        gameAiTail::byte(*e, gameAiShotTail::kCostSnapshot2 + i) = t->octantCost[i];
    gameAiTail::setWord(*e, gameAiShotTail::kGoalAngle, player->st.goalAngle);
    gameAiTail::byte(*e, gameAiShotTail::kSuccessChance) = gameAiMemoryRateShot(player, k);
    return 1;
}

// Refuses a second pass entry of the same kind for the player. The entry runs for three seconds,
// against five for a shot.
std::int32_t gameAiAddPassTactic(std::int32_t k, game::Player* player, std::uint8_t partner)
{
    gameAiTeam* t = teamOf(player);
    if (t == nullptr || gameAiHasPassTactic(k, player))
        return 0;
    gameAiTacticEntry* e = gameAiFreeTacticEntry(player);
    if (e == nullptr)
        return 0;
    const std::uint8_t level = static_cast<std::uint8_t>(gameAiTopTacticLevel(player) + 1);
    fillCommon(*e, player, t, 2, k, level);
    e->timer = 3 * static_cast<std::int32_t>(game::gameFps());
    for (std::uint8_t& b : e->tail)
        b = 0;
    using namespace gameAiPassTail;
    gameAiTail::byte(*e, kSuccessChance) = gameAiMemoryMinimum(player, k);
    gameAiTail::byte(*e, kKindFive) = k == 5 ? 1 : 0;
    gameAiTail::byte(*e, kPartner) = partner;
    // Partner numbers from 23 up name no player, so rating and angle stay 0. A 0 is looked up as
    // slot 1, though kPartner keeps the 0 as given.
    if (partner < 23) {
        const std::uint8_t slot = partner == 0 ? 1 : partner;
        if (const game::Player* q = gameAiPlayerOfSlot(slot); q != nullptr) {
            gameAiTail::byte(*e, kPartnerRating) = gameAiPassRatingOf(q);
            gameAiTail::setWord(*e, kPartnerAngle, q->st.angleTo[slot]);
        }
    }
    // Written after the zeroing, so the work angle starts at 0xFFFF and not at 0, which could be a
    // real angle.
    gameAiTail::setWord(*e, kWorkAngle, 0xFFFF);
    gameAiTail::byte(*e, kLaneOpenAtStart) = t->goalPathOpen;
    const game::MatchState* s = game::gameMatch();
    // Records who has the ball as the pass is planned; 255 stands for no match state.
    gameAiTail::byte(*e, kHolderSlot) = s != nullptr ? gamePlayerNumberOfId(&s->ballControllerId) : 255;
    gameAiKeepPassEntry(player->st.slot);
    return 1;
}
