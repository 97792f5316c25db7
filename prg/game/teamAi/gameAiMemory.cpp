// The match memory: the per-frame step that notes a tactic entry whose
// player lost the ball, the rates the entry makers take from it, the flank
// statistics of a person's attacks, and the saved block that carries both
// tables from match to match.
#include "prg/game/teamAi/gameAiMemory.h"

#include <cmath>
#include <cstring>

#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

// The header and data add up to the block size of 12840. The data is two tables of 200 entries at
// 32 bytes, 6400 bytes each, so a change to the entry count or size has to be carried through all
// of these constants.
constexpr std::uint32_t kHeaderSize = 40;
constexpr std::uint32_t kDataSize = 12800;
constexpr std::uint32_t kEntrySize = 32;

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

// Stretches the part above the floor to 0..100 in whole numbers: 70 over a floor of 40 gives 30 *
// 100 / 60 = 50, and a value at or below the floor gives 0.
std::uint8_t scaleAbove(std::int32_t v, std::int32_t floor)
{
    return static_cast<std::uint8_t>(v > floor ? (v - floor) * 100 / (100 - floor) : 0);
}

bool competitionOn()
{
    const gameAiCompetitionView c = gameAiCompetitionNow();
    return c.present && c.kind != 0;
}

// The touch history as the memory reads it: the toucher of entry i (0 the
// newest) and its kind.
std::uint8_t touchSlot(std::uint32_t i)
{
    const game::MatchState* s = game::gameMatch();
    // The toucher's slot is the byte four places after the start of the kind field. Without a
    // match, or past entry 19, the answer is 0, which isPlayerSlot rejects.
    return s != nullptr && i < 20 ? (&s->aiDecision.history[i].kind)[4] : 0;
}
std::int32_t touchKind(std::uint32_t i)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && i < 20 ? static_cast<std::int32_t>(gameLe32(&s->aiDecision.history[i].kind)) : 0;
}

bool isPlayerSlot(std::uint8_t slot) { return slot >= 1 && slot <= 22; }

// The player lost the ball with his last touch: the newest touch is the
// other side's, the one before it his, of a kind that gives the ball away.
bool justLostBall(const game::Player* p)
{
    if (p == nullptr)
        return false;
    const std::uint8_t t = touchSlot(0);
    // Slots 12 to 22 belong to side 1. A newest touch by a team-mate, or by no player, is no loss.
    if (!isPlayerSlot(t) || (t > 11 ? 1 : 0) == sideOf(p))
        return false;
    if (touchSlot(1) != p->st.slot)
        return false;
    const std::int32_t k = touchKind(1);
    return k == 1 || k == 4 || k == 5 || k == 6 || k == 13 || k == 14;
}

// The parameter byte that holds an entry's rate, by its type.
std::uint8_t entryRate(const gameAiTacticEntry& e)
{
    // Indexed by entry type, each value being a position in the tail: type 2 reads tail[3]. Index
    // 0 only fills the place of type 0, which the next test turns away, whereas the 0 for type 6
    // is a real position.
    static constexpr std::uint8_t at[7] = {0, 16, 3, 10, 8, 6, 0};
    if (e.type < 1 || e.type > 6)
        return 0;
    const std::uint8_t v = e.tail[at[e.type]];
    return v > 100 ? 100 : v;
}

bool finite(float v) { return std::isfinite(v); }

}  // namespace

gameAiMatchMemory& gameAiMemoryObject()
{
    static gameAiMatchMemory memory;
    return memory;
}

// Storing and matching both scale through here, which keeps remembered and current values
// comparable. Another floor or order would also change how entries already saved compare. The
// player is dereferenced untested.
void gameAiMemoryAbilities(const game::Player* p, std::uint8_t out[4])
{
    out[0] = scaleAbove(p->ability(10), 40);
    out[1] = scaleAbove(p->ability(11), 40);
    out[2] = scaleAbove(p->ability(7), 50);
    out[3] = scaleAbove(p->ability(4), 50);
}

// The remembered slot is not compared, so one player's failure also counts for another with
// similar abilities near the same spot. Each ability must differ by less than 20, and the distance
// must be below 5120, whose square is the limit used.
bool gameAiMemoryMatches(const game::Player* p, const gameAiLostMove& e)
{
    if (p == nullptr)
        return false;
    std::uint8_t v[4];
    gameAiMemoryAbilities(p, v);
    for (int i = 0; i < 4; ++i)
        if (std::abs(static_cast<int>(v[i]) - static_cast<int>(e.moveAbility[i])) >= 20)
            return false;
    return p->distSqToPointF(e.moveX, e.moveZ) < 26214400.0f;
}

std::uint8_t gameAiMemoryRate(const game::Player* p, std::int32_t type, std::int32_t subKind, std::uint8_t start)
{
    std::uint8_t r = start;
    for (const gameAiLostMove& e : gameAiMemoryObject().lostMoves) {
        if (e.moveType == 0 || e.moveType != type || e.moveSubKind != subKind || !gameAiMemoryMatches(p, e))
            continue;
        // The result depends on table order. From 100, failures rated 70 then 60 give 50, since 60
        // is above the running 50 and is ignored; met as 60 then 70 they give 40. A rate below 20
        // brings the result to 0.
        if (r >= e.moveRate)
            r = e.moveRate >= 20 ? static_cast<std::uint8_t>(e.moveRate - 20) : 0;
    }
    return r;
}

std::uint8_t gameAiMemoryRateStick(const game::Player* p, std::int32_t k) { return gameAiMemoryRate(p, 1, k, 100); }
// Starts at 80 instead of 100, so failures rated above 80 have no effect here.
std::uint8_t gameAiMemoryMinimum(const game::Player* p, std::int32_t key) { return gameAiMemoryRate(p, 2, key, 80); }
std::uint8_t gameAiMemoryRateShot(const game::Player* p, std::int32_t k) { return gameAiMemoryRate(p, 3, k, 100); }
std::uint8_t gameAiMemoryRateHold(const game::Player* p, std::int32_t k) { return gameAiMemoryRate(p, 4, k, 100); }
std::uint8_t gameAiMemoryRateRun(const game::Player* p, std::int32_t k) { return gameAiMemoryRate(p, 5, k, 100); }
// The sub-kind argument is ignored and 0 is looked up, so type 6 failures stored under another
// sub-kind do not count.
std::uint8_t gameAiMemoryRateType6(const game::Player* p, std::int32_t) { return gameAiMemoryRate(p, 6, 0, 100); }

std::int32_t gameAiMemoryPickSlot()
{
    const gameAiMatchMemory& mem = gameAiMemoryObject();
    std::uint32_t count[7] = {};
    for (const gameAiLostMove& e : mem.lostMoves)
        ++count[e.moveType % 7];
    // The last test that holds decides, not the largest count: with 70 of type 1 and 25 of type 3
    // the choice is 3. The quotas 60, 60 and four times 20 add up to the 200 entries, so a table
    // full of types 1 to 6 with none over its quota holds exactly 60 of type 1, and the starting
    // value 1 still finds an entry.
    std::uint8_t c = 1;
    if (count[0] > 0)
        c = 0;
    if (count[1] > 60)
        c = 1;
    if (count[2] > 60)
        c = 2;
    for (std::uint8_t t = 3; t <= 6; ++t)
        if (count[t] > 20)
            c = t;
    std::int32_t pick = -1;
    for (std::uint32_t i = 0; i < gameAiMatchMemory::kEntries; ++i) {
        const gameAiLostMove& e = mem.lostMoves[i];
        if (e.moveType % 7 != c)
            continue;
        if (pick < 0) {
            pick = static_cast<std::int32_t>(i);
            continue;
        }
        // A high rate pulls a later rate down least, so dropping it loses the least effect. On
        // equal rates the older goes, and on equal ages the lower index stays picked.
        const gameAiLostMove& b = mem.lostMoves[pick];
        if (e.moveRate > b.moveRate || (e.moveRate == b.moveRate && e.moveAge > b.moveAge))
            pick = static_cast<std::int32_t>(i);
    }
    return pick;
}

void gameAiRecordLostMove(const gameAiTacticEntry& e, game::Player* p)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    // The same two newest touches can be read on many frames in a row; the cooldown keeps one loss
    // from filling the table with copies.
    if (p == nullptr || mem.recordCooldown > 0)
        return;
    // The opposing keeper, slot 12 against side 0 and slot 1 against side 1, stands for the
    // control of his whole side. Nothing is stored when both he and the player have a nonzero
    // control kind.
    const game::Player* keeper = gameAiPlayerOfSlot(sideOf(p) == 0 ? 12 : 1);
    if (p->st.controlKind != 0 && keeper != nullptr && keeper->st.controlKind != 0)
        return;
    if (!competitionOn())
        return;
    gameAiMemoryStore(e, p);
}

void gameAiMemoryStore(const gameAiTacticEntry& e, const game::Player* p)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    if (p == nullptr)
        return;
    // Only indexes inside the table are written; a table without a free
    // entry and without one of the dominant type gives up its oldest.
    std::int32_t i = mem.nextMoveIndex;
    if (i < 0 || i >= static_cast<std::int32_t>(gameAiMatchMemory::kEntries))
        i = 0;
    // The next index is only a first guess. When it is taken, the first free entry is used, and
    // only a full table gives one up.
    if (mem.lostMoves[i].moveType != 0) {
        std::int32_t free = -1;
        for (std::uint32_t k = 0; k < gameAiMatchMemory::kEntries && free < 0; ++k)
            if (mem.lostMoves[k].moveType == 0)
                free = static_cast<std::int32_t>(k);
        i = free >= 0 ? free : gameAiMemoryPickSlot();
        if (i < 0) {
            i = 0;
            for (std::uint32_t k = 1; k < gameAiMatchMemory::kEntries; ++k)
                if (mem.lostMoves[k].moveAge > mem.lostMoves[i].moveAge)
                    i = static_cast<std::int32_t>(k);
        }
    }
    // Ageing comes before the write, so the new entry starts at age 0 while the others move on by
    // one. The stop at 255 keeps the byte from wrapping round and making the oldest entry look
    // new.
    for (gameAiLostMove& old : mem.lostMoves)
        if (old.moveAge < 255)
            ++old.moveAge;
    gameAiLostMove& w = mem.lostMoves[i];
    w = gameAiLostMove{};
    w.moveType = static_cast<std::uint8_t>(e.type);
    w.moveSubKind = static_cast<std::uint8_t>(e.subKind);
    w.moveRate = entryRate(e);
    w.moveSlot = p->st.slot;
    w.moveX = e.startX;
    w.moveZ = e.startZ;
    gameAiMemoryAbilities(p, w.moveAbility);
    w.moveAge = 0;
    ++mem.movesRecorded;
    mem.nextMoveIndex = (i + 1) % static_cast<std::int32_t>(gameAiMatchMemory::kEntries);
    mem.recordCooldown = static_cast<std::int32_t>(gameAiStepFrames(16));
}

void gameAiLostMoveStep()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || (s->aiFrame.matchOptionFlags & 1u) == 0)
        return;
    gameAiMatchMemory& mem = gameAiMemoryObject();
    // The player who lost the ball is the one before the newest toucher, since the newest touch of
    // a loss is already the opponent's.
    const std::uint8_t last = touchSlot(1);
    game::Player* lastPlayer = isPlayerSlot(last) ? gameAiPlayerOfSlot(last) : nullptr;
    const bool lost = justLostBall(lastPlayer);
    bool recorded = false;
    for (std::uint8_t side = 0; side < 2; ++side) {
        const gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr || lastPlayer == nullptr || !lost)
            continue;
        for (const gameAiTacticEntry& e : t->tacticEntries) {
            // An entry must belong to the loser and be at least 16 step frames old. The first that
            // fits on a side is taken, and the step counts it as recorded even if the cooldown or
            // another gate in gameAiRecordLostMove refuses it.
            if (e.type == 0 || (e.type == 1 && e.subKind == 1) ||
                e.age < static_cast<std::int32_t>(gameAiStepFrames(16)) || e.ownerSlot != last)
                continue;
            gameAiRecordLostMove(e, lastPlayer);
            recorded = true;
            break;
        }
    }
    // The kept run or pass entry is the fallback when no live entry of the team explains the loss.
    if (!recorded && (mem.pendingEntry.type == 2 || mem.pendingEntry.type == 5) && lost) {
        gameAiRecordLostMove(mem.pendingEntry, lastPlayer);
        recorded = true;
    }
    // This has to follow the fallback above: at a loss the newest toucher is the opponent, so
    // clearing first would wipe the entry just when it is needed.
    if (mem.pendingEntry.ownerSlot != touchSlot(0))
        mem.pendingEntry.type = 0;
    if (!recorded && mem.pendingEntry.type == 0)
        for (std::uint8_t side = 0; side < 2; ++side) {
            const std::uint8_t first = gameSideBallPlayer(side, 0);
            if (isPlayerSlot(first) && justLostBall(gameAiPlayerOfSlot(first)))
                ++mem.lossesUnattributed;
        }
    // Counts down only on frames that pass the match and option test at the top, and after the
    // recording, so a cooldown started in this step loses its first frame at once.
    if (mem.recordCooldown > 0)
        --mem.recordCooldown;
}

namespace {

// The last of the side's entries of a type for the slot that passes the
// sub-kind test, copied into the pending entry; false when none.
template <class Accept>
bool keepEntry(std::uint8_t slot, std::int32_t type, Accept accept)
{
    const game::Player* p = gameAiPlayerOfSlot(slot);
    const gameAiTeam* t = p != nullptr ? gameAiTeamOf(sideOf(p)) : nullptr;
    if (t == nullptr)
        return false;
    const gameAiTacticEntry* found = nullptr;
    // The loop runs on after a match, which makes the last fitting entry the one kept.
    for (const gameAiTacticEntry& e : t->tacticEntries)
        if (e.type == type && e.ownerSlot == slot && accept(e.subKind))
            found = &e;
    if (found == nullptr)
        return false;
    // Copied by value, so the pending entry stays intact when the team's own table changes before
    // the loss is seen.
    gameAiMemoryObject().pendingEntry = *found;
    return true;
}

}  // namespace

// When no run entry fits, the earlier pending entry stays, unlike in gameAiKeepPassEntry, which
// clears it.
void gameAiKeepRunEntry(std::uint8_t slot)
{
    keepEntry(slot, 5, [](std::int32_t k) { return k != 7; });
}

void gameAiKeepPassEntry(std::uint8_t slot)
{
    if (!keepEntry(slot, 2, [](std::int32_t k) { return k == 0 || k == 5; }))
        gameAiMemoryObject().pendingEntry.type = 0;
}

std::uint8_t gameAiPitchZone12(std::uint8_t slot, float x, float z)
{
    // Turning both axes for slots from 12 up puts both sides in one frame, so a zone means the
    // same for either: slot 15 at (-8000, 3000) is read as (8000, -3000) and gives zone 8.
    if (slot >= 12) {
        x = -x;
        z = -z;
    }
    const float az = std::fabs(z);
    if (x <= 0.0f)
        return z <= -5160.0f ? 0 : z >= 5160.0f ? 2 : 1;
    // The order of the tests shapes the zones. This one takes the middle up to 6732.5 first, so 8,
    // 9 and 10 begin only beyond that depth, while the wide zones 3 and 5 run the whole way from 0
    // to 9264.
    if (x <= 6732.5f && az <= 5160.0f)
        return 4;
    if (x <= 9264.0f) {
        if (az <= 2344.0f)
            return 9;
        if (z <= -5160.0f)
            return 3;
        if (z >= 5160.0f)
            return 5;
        return z <= 0.0f ? 8 : 10;
    }
    return z <= -5160.0f ? 6 : z >= 5160.0f ? 7 : 11;
}

void gameAiMemoryStatistics()
{
    if (!competitionOn())
        return;
    gameAiMatchMemory& mem = gameAiMemoryObject();
    std::uint32_t n = 0, neg = 0, pos = 0, mid = 0;
    for (const gameAiAttackRecord& a : mem.attackMemory) {
        if (a.attackKind == 0)
            continue;
        ++n;
        // Zones 1, 4, 9 and 11 fall to the default and count as central. Negative and positive z
        // are meant after the turn in gameAiPitchZone12.
        switch (gameAiPitchZone12(a.attackSlot, a.attackStartX, a.attackStartZ)) {
        case 0: case 3: case 6: case 8: ++neg; break;
        case 2: case 5: case 7: case 10: ++pos; break;
        default: ++mid; break;
        }
    }
    // Under 30 attacks the shares and the flank keep their earlier values. The test also keeps the
    // divisions below away from zero.
    if (n < 30)
        return;
    mem.flankShares[0] = static_cast<std::int32_t>(neg * 100 / n);
    mem.flankShares[1] = static_cast<std::int32_t>(pos * 100 / n);
    mem.flankShares[2] = static_cast<std::int32_t>(mid * 100 / n);
    // The order decides between flanks: shares of 40 negative, 35 positive and 25 central give 2,
    // because positive is tested first. When no limit is passed, as with 20, 20 and 60, the
    // earlier flank stays.
    if (mem.flankShares[2] > 60)
        mem.observedFlank = 1;
    else if (mem.flankShares[1] > 30)
        mem.observedFlank = 2;
    else if (mem.flankShares[0] > 30)
        mem.observedFlank = 3;
}

std::int32_t gameAiObservedFlank(const game::Player* p)
{
    // An answer comes only for a player of control kind 1 whose opposing keeper is of another
    // kind; otherwise 0, the value for no known flank.
    if (p == nullptr || p->st.controlKind != 1)
        return 0;
    const game::Player* keeper = gameAiPlayerOfSlot(sideOf(p) == 0 ? 12 : 1);
    if (keeper == nullptr || keeper->st.controlKind == 1)
        return 0;
    return gameAiMemoryObject().observedFlank;
}

// ------------------------------------------------------------ the saved block

void gameAiMemorySaveBlock(std::uint8_t* dst, std::size_t n)
{
    if (dst == nullptr || n < gameAiMatchMemory::kBlockSize)
        return;
    const gameAiMatchMemory& mem = gameAiMemoryObject();
    // Entries do not fill their 32 bytes and the header uses 24 of its 40, so clearing first keeps
    // whatever the buffer held before out of the saved block.
    std::memset(dst, 0, gameAiMatchMemory::kBlockSize);
    std::uint32_t used = 0;
    for (const gameAiLostMove& e : mem.lostMoves)
        used += e.moveType != 0 ? 1 : 0;
    gamePutLe32(dst + 0, gameAiMatchMemory::kVersion);
    gamePutLe32(dst + 4, used);
    gamePutLe32(dst + 8, kHeaderSize);
    gamePutLe32(dst + 12, kDataSize);
    gamePutLe32(dst + 16, mem.movesRecorded);
    gamePutLe32(dst + 20, mem.lossesUnattributed);
    for (std::uint32_t i = 0; i < gameAiMatchMemory::kEntries; ++i) {
        const gameAiLostMove& e = mem.lostMoves[i];
        // Entry 5 starts at 40 + 32 * 5 = 200. The byte positions written here must agree with
        // those in gameAiMemoryLoadBlock.
        std::uint8_t* p = dst + kHeaderSize + kEntrySize * i;
        p[0] = e.moveType;
        p[1] = e.moveSubKind;
        p[2] = e.moveRate;
        p[3] = e.moveSlot;
        gamePutLeFloat(p + 4, e.moveX);
        gamePutLeFloat(p + 8, e.moveZ);
        std::memcpy(p + 12, e.moveAbility, 4);
        p[16] = e.moveAge;
    }
    for (std::uint32_t i = 0; i < gameAiMatchMemory::kEntries; ++i) {
        const gameAiAttackRecord& a = mem.attackMemory[i];
        // The second table begins at 40 + 6400 = 6440, right after the first.
        std::uint8_t* p = dst + kHeaderSize + kDataSize / 2 + kEntrySize * i;
        p[0] = a.attackKind;
        p[2] = a.attackKind != 0 ? 1 : 0;
        p[3] = a.attackSlot;
        gamePutLeFloat(p + 4, a.attackStartX);
        gamePutLeFloat(p + 8, a.attackStartZ);
        std::memcpy(p + 12, a.carrier, 4);
        p[16] = a.attackAge;
        std::memcpy(p + 17, a.feeder, 4);
        gamePutLeFloat(p + 24, a.attackEndX);
        gamePutLeFloat(p + 28, a.attackEndZ);
    }
}

bool gameAiMemoryLoadBlock(const std::uint8_t* src, std::size_t n)
{
    // The block comes from the user's saved options: its header must name
    // this layout, and every entry is checked before it is taken.
    if (src == nullptr || n < gameAiMatchMemory::kBlockSize)
        return false;
    // Tested before anything is written, so a refused block leaves the memory untouched. The used
    // count at byte 4 is not consulted.
    if (gameLe32(src) != gameAiMatchMemory::kVersion || gameLe32(src + 8) != kHeaderSize ||
        gameLe32(src + 12) != kDataSize)
        return false;
    gameAiMatchMemory& mem = gameAiMemoryObject();
    for (std::uint32_t i = 0; i < gameAiMatchMemory::kEntries; ++i) {
        const std::uint8_t* p = src + kHeaderSize + kEntrySize * i;
        gameAiLostMove e;
        e.moveType = p[0];
        e.moveSubKind = p[1];
        e.moveRate = p[2] > 100 ? 100 : p[2];
        e.moveSlot = p[3];
        e.moveX = gameLeFloat(p + 4);
        e.moveZ = gameLeFloat(p + 8);
        std::memcpy(e.moveAbility, p + 12, 4);
        for (std::uint8_t& v : e.moveAbility)
            v = v > 100 ? 100 : v;
        e.moveAge = p[16];
        // Free entries carry type 0 and fail here too, so one test both drops damaged entries and
        // resets empty ones to their defaults.
        const bool sound = e.moveType >= 1 && e.moveType <= 6 && isPlayerSlot(e.moveSlot) && finite(e.moveX) &&
                           finite(e.moveZ);
        mem.lostMoves[i] = sound ? e : gameAiLostMove{};
    }
    for (std::uint32_t i = 0; i < gameAiMatchMemory::kEntries; ++i) {
        const std::uint8_t* p = src + kHeaderSize + kDataSize / 2 + kEntrySize * i;
        gameAiAttackRecord a;
        a.attackKind = p[0];
        a.attackSlot = p[3];
        a.attackStartX = gameLeFloat(p + 4);
        a.attackStartZ = gameLeFloat(p + 8);
        std::memcpy(a.carrier, p + 12, 4);
        a.attackAge = p[16];
        std::memcpy(a.feeder, p + 17, 4);
        a.attackEndX = gameLeFloat(p + 24);
        a.attackEndZ = gameLeFloat(p + 28);
        const bool sound = a.attackKind >= 1 && a.attackKind <= 8 && isPlayerSlot(a.attackSlot) &&
                           finite(a.attackStartX) && finite(a.attackStartZ) && finite(a.attackEndX) &&
                           finite(a.attackEndZ);
        mem.attackMemory[i] = sound ? a : gameAiAttackRecord{};
    }
    // The next index is not part of the block and keeps its value; gameAiMemoryStore looks for
    // another entry if that place is taken.
    mem.movesRecorded = gameLe32(src + 16);
    mem.lossesUnattributed = gameLe32(src + 20);
    // The flank and its shares are not saved either, so they are worked out again, which has to
    // wait until the attack table is filled.
    gameAiMemoryStatistics();
    // Each load during a competition lets old failures fade by one point: a rate of 40 brings a
    // matching move down to 20, and after ten such loads, saved in between, 50 brings it to 30.
    if (competitionOn())
        for (gameAiLostMove& e : mem.lostMoves)
            if (e.moveType != 0 && e.moveRate < 100)
                ++e.moveRate;
    return true;
}

void gameAiMemorySave()
{
    // Fails the build if the place in the option record and the block differ in size, since the
    // save below writes the full block size there.
    static_assert(kDatmanTeamAiSize == gameAiMatchMemory::kBlockSize, "the option block keeps the whole memory");
    datmanOptionRecord* r = datmanOptionCurrent();
    if (r == nullptr)
        return;
    gameAiMemorySaveBlock(r->block + kDatmanOptTeamAi, gameAiMatchMemory::kBlockSize);
}

void gameAiMemoryLoad()
{
    const datmanOptionRecord* r = datmanOptionCurrent();
    if (r == nullptr)
        return;
    // The result is dropped on purpose of the contract: after a refused block the game goes on
    // with the memory it already has.
    gameAiMemoryLoadBlock(r->block + kDatmanOptTeamAi, gameAiMatchMemory::kBlockSize);
}
