/*
 * Answers small questions about the match in progress and changes small parts of it, mostly by
 * fetching the current manager on each call and giving a neutral result when it is missing. Player
 * look-ups split an id into a kind and an index: kinds 0 and 1 pick the team, the index picks the
 * squad entry, and the set-piece and cursor searches compare that same index. The state-byte
 * setters all end in one function that clears the later bytes, so the top state has to be set
 * before the phase. The only state kept here is the word of the fixed generator.
 */
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchSeed.h"

#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/system/utility/sysRandom.h"

using game::Manager;

namespace {

constexpr float kTwoPi = 6.283185307179586f;
constexpr float kPi = 3.14159265358979f;

// The fixed generator that stands for the C library's rand(): the usual
// linear congruential step, 15-bit results.
std::uint32_t gCrtState = 1;

// A full turn is 65536 units, and the result lies above -pi and up to pi: 16384 gives pi/2, 32768
// stays at pi, and 49152 comes out as 3pi/2 and is brought down to -pi/2.
float angleRadians(std::uint16_t a)
{
    float t = static_cast<float>(a) * kTwoPi / 65536.0f;
    if (t > kPi)
        t -= kTwoPi;
    return t;
}

}  // namespace

// ------------------------------------------------------------ draws

std::uint32_t gameMatchRandom(std::uint32_t n)
{
    Manager* m = Manager::current();
    // Returning before the draw leaves the generator where it was, so a refused call does not
    // shift the values that later callers get. It also keeps n = 0 away from the modulo.
    if (m == nullptr || m->randomSwitch == nullptr || n == 0)
        return 0;
    return sysRandomNext() % n;
}

// The result takes the sign of n and stays short of it: 5 gives 0 to 4, -5 gives 0 to -4. Zero
// answers 0 without using up a draw.
std::int32_t gameRandomBelow(std::int32_t n)
{
    if (n == 0)
        return 0;
    const std::uint32_t r = sysRandomNext();
    if (n > 0)
        return static_cast<std::int32_t>(r % static_cast<std::uint32_t>(n));
    // Negating as unsigned keeps the lowest 32-bit value defined, since its magnitude does not fit
    // a signed integer.
    const std::uint32_t m = 0u - static_cast<std::uint32_t>(n);
    return -static_cast<std::int32_t>(r % m);
}

// A p of 0 is never true, and 100 or more is always true.
bool gameRandomPercent(std::uint16_t p) { return (sysRandomNext() % 100u) < p; }

// Takes one draw for the sign and then one for the size, so the order of the two matters for a
// repeatable sequence. For n = 5 the range is -4 to 4; n = 0 still uses up the sign draw.
std::int32_t gameRandomSigned(std::int32_t n)
{
    if ((sysRandomNext() % 100u) >= 50u)
        return -gameRandomBelow(n);
    return gameRandomBelow(n);
}

std::int32_t gameCrtRand()
{
    // The step relies on unsigned wrap-around at 32 bits. From state 1 it gives 1103527590, whose
    // upper half is 16838, and that is the first value answered.
    gCrtState = gCrtState * 1103515245u + 12345u;
    const std::int32_t v = static_cast<std::int32_t>((gCrtState >> 16) & 0x7FFFu);
    // Without a match the generator still moves on; only the copy of the last value is skipped.
    if (game::MatchState* s = game::gameMatch())
        s->crtRandValue = v;
    return v;
}

// Declared with the match seeding (gameMatchSeed.h).
void gameCrtSeed(std::uint32_t seed) { gCrtState = seed; }
// A reference, so a caller can read the state and also put an earlier one back.
std::uint32_t& gameCrtState() { return gCrtState; }

std::uint32_t gameRandomMod(std::uint32_t n)
{
    sysRandomState* g = sysRandomGenerator(1);
    if (n == 0)
        return 0;
    return sysRandomNext(g) % n;
}

// ------------------------------------------------------------ angles, scaling

std::int32_t gameAngleX(std::uint16_t a, std::int32_t length)
{
    // The cast cuts toward zero, so short lengths lose their fraction in both directions.
    return static_cast<std::int32_t>(std::cos(angleRadians(a)) * static_cast<float>(length));
}

// The sine is negated, so angles in the first half turn point to negative z: 16384 with length 100
// gives z -100 and x 0.
std::int32_t gameAngleZ(std::uint16_t a, std::int32_t length)
{
    return static_cast<std::int32_t>(-std::sin(angleRadians(a)) * static_cast<float>(length));
}

float gameAngleXf(std::uint16_t a, float length) { return std::cos(angleRadians(a)) * length; }
float gameAngleZf(std::uint16_t a, float length) { return -std::sin(angleRadians(a)) * length; }
float gameWrapAngleRadians(std::uint16_t a) { return angleRadians(a); }

std::int32_t gameScaleStep(std::int32_t n)
{
    const float f = game::gameFrameFactor();
    // The early return also keeps large counts exact, since a float holds whole numbers exactly
    // only up to 2^24.
    if (f == 1.0f)
        return n;
    return static_cast<std::int32_t>(static_cast<float>(n) * f);
}

std::uint32_t gameScaleFrames(std::uint32_t n)
{
    const float f = game::gameFrameFactor();
    if (f == 1.0f)
        return n;
    // Equals n / f + 0.5 before the cut, which rounds to the nearest frame: with a factor of 2, 5
    // frames become 3 and 4 stay at 2.
    return static_cast<std::uint32_t>((f * 0.5f + static_cast<float>(n)) / f);
}

// ------------------------------------------------------------ pitch zones

int gameGoalAreaSide(std::int32_t x, std::int32_t z)
{
    // Both limits are strict, and x has no outer limit, so a point behind the goal line within the
    // same width still counts. The sign of x names the side.
    if (std::abs(z) < kGameGoalAreaZ && std::abs(x) > kGameGoalAreaX)
        return x > 0 ? 1 : -1;
    return 0;
}

int gamePenaltyAreaSide(std::int32_t x, std::int32_t z)
{
    // These limits enclose the goal area's, so a point for which gameGoalAreaSide() answers a side
    // gets the same side here.
    if (std::abs(z) < kGamePenaltyAreaZ && std::abs(x) > kGamePenaltyAreaX)
        return x > 0 ? 1 : -1;
    return 0;
}

int gameBallPathGoalSide(std::int32_t n, std::int32_t a, std::int32_t b, std::int32_t c)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 0;
    const game::Ball& ball = *m->ball;
    // Keeps the loop inside the stored path; zero or a negative n looks at nothing and answers 0.
    if (n > game::kBallPathFrames)
        n = game::kBallPathFrames;
    for (std::int32_t i = 0; i < n; ++i) {
        // Samples short of the line are passed over. A positive margin a moves the line toward the
        // middle: with a = 100 it lies at 13365 instead of 13465.
        const float x = ball.pathX[i];
        if (std::fabs(x) <= static_cast<float>(kGameGoalLineX - a))
            continue;
        const float z = ball.pathZ[i];
        // Up is negative y in the path, hence the sign change. With b and c at 0 the sample must
        // have |z| below 939 and a height from 28 up to, but not including, 624.
        const float height = -ball.pathY[i];
        if (std::fabs(z) < static_cast<float>(kGameGoalMouthHalf + b) &&
            height >= static_cast<float>(c + kGameBallRadius) && height < static_cast<float>(c + kGameCrossbarHeight))
            return x > 0.0f ? 1 : -1;
        // The first sample past the line decides alone; a later one inside the mouth does not
        // count.
        return 0;
    }
    return 0;
}

// Maps 'A' to 'Z' onto 0 to 25 and '0' to '9' onto 29 to 38, so 'C' gives 2 and '7' gives 36.
// Everything else but the dot, lower case included, shares 26, and 27 is never answered.
int gameCharIndex(char c)
{
    if (c == '.')
        return 28;
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= '0' && c <= '9')
        return 29 + (c - '0');
    return 26;
}

// ------------------------------------------------------------ actor table

game::Player* gameActorIterNext(int* cursor)
{
    Manager* m = Manager::current();
    if (cursor == nullptr || m == nullptr || *cursor < 0 || *cursor >= kGameSlots)
        return nullptr;
    // An empty entry answers null too, so null alone does not mark the end; a caller has to count
    // the slots or look at the cursor.
    return m->actors.entries[(*cursor)++].actor;
}

void gameStoreActorPositions()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    int cursor = 0;
    for (int i = 0; i < kGameSlots; ++i) {
        // The cursor moves on by one per call, empty slots included, which keeps it level with i
        // and puts each position in its own slot's row. A skipped slot keeps the row it had.
        game::Player* p = gameActorIterNext(&cursor);
        if (p == nullptr)
            continue;
        float pos[4];
        p->getPosition(pos);
        s->actorPositions[i][0] = pos[0];
        s->actorPositions[i][1] = pos[1];
        s->actorPositions[i][2] = pos[2];
    }
}

void gameStoreActorPositionsReset()
{
    if (game::MatchState* s = game::gameMatch())
        std::memset(s->actorPositions, 0, sizeof s->actorPositions);
}

// ------------------------------------------------------------ ids, numbers

bool plIdEquals(const std::uint8_t* a, const std::uint8_t* b)
{
    // Null matches nothing, not even another null, so plIdDiffers() answers true whenever either
    // side is null.
    if (a == nullptr || b == nullptr)
        return false;
    return gameActorKind(*a) == gameActorKind(*b) && gameActorIndex(*a) == gameActorIndex(*b);
}

bool plIdDiffers(const std::uint8_t* a, const std::uint8_t* b) { return !plIdEquals(a, b); }

bool gameIsPlayerId(const std::uint8_t* id)
{
    if (id == nullptr || *id == gameNoneId)
        return false;
    return gameActorKind(*id) <= 1;
}

game::Player* gameGetPlayerById(const std::uint8_t* id)
{
    if (id == nullptr || *id == gameNoneId || Manager::current() == nullptr)
        return nullptr;
    const std::uint8_t kind = gameActorKind(*id);
    if (kind > 1)
        return nullptr;
    // The kind serves directly as the team side here, which is why kinds above 1 are turned away
    // first.
    return gameTeamSquadPlayer(gameActorIndex(*id), kind);
}

// 255 means no id at all. 0 stands for kind 2 with index 0, but also for an id whose player cannot
// be found, so callers cannot tell those two apart.
std::uint8_t gamePlayerNumberOfId(const std::uint8_t* id)
{
    if (id == nullptr || *id == gameNoneId)
        return 255;
    if (gameActorKind(*id) == 2 && gameActorIndex(*id) == 0)
        return 0;
    const game::Player* p = gameGetPlayerById(id);
    return p != nullptr ? p->st.slot : 0;
}

game::TeamPlayer* gameTeamLineupPlayer(std::uint32_t n, int side)
{
    Manager* m = Manager::current();
    if (m == nullptr || (side != 0 && side != 1) || m->teams[side] == nullptr)
        return nullptr;
    const game::TeamManager* t = m->teams[side];
    if (n >= 11)
        n = 0;
    // Goes through the order table: if order[3] holds 17, position 3 answers squad entry 17. A
    // position or table entry out of range falls back to 0 instead of failing.
    std::uint32_t index = t->order[n];
    if (index >= 32)
        index = 0;
    return t->players[index];
}

game::TeamPlayer* gameTeamSquadPlayer(std::uint32_t n, int side)
{
    Manager* m = Manager::current();
    if (m == nullptr || (side != 0 && side != 1) || m->teams[side] == nullptr)
        return nullptr;
    if (n >= 32)
        n = 0;
    return m->teams[side]->players[n];
}

game::TeamPlayer** gameTeamPlayerEntry(std::uint32_t number)
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return nullptr;
    // Numbers run from 1 to 22 over entries 0 to 21. Any other number answers the first entry, so
    // null comes back only without a match. The result points at the entry itself, so writing
    // through it changes the table.
    if (number == 0 || number > 22)
        number = 1;
    return &m->squadPlayers[number - 1];
}

std::uint8_t gameTeamSquadByte(const game::TeamManager* team, std::uint32_t n)
{
    if (team == nullptr)
        return 0;
    if (n >= 32)
        n = 0;
    return team->squadBytes[n];
}

namespace {

using Assignment = game::gameSetPieceAssignment;

bool assignmentOf(const game::TeamManager* t, int k, Assignment* out)
{
    // Refusing a null team here lets the callers pass one for ids whose kind is not a team side;
    // their loops then find nothing.
    if (t == nullptr || k < 0 || k > 2)
        return false;
    *out = t->setPieceAssignments[k];
    return true;
}

}  // namespace

// Answers the value of the first of the three assignments that fits both player and role. 0 means
// either no such assignment or one whose value is 0.
std::uint8_t gameCheckSetPieceRole(const game::Player* p, std::uint8_t role)
{
    Manager* m = Manager::current();
    if (p == nullptr || m == nullptr)
        return 0;
    const std::uint8_t kind = gameActorKind(p->st.playerId);
    const game::TeamManager* t = kind <= 1 ? m->teams[kind] : nullptr;
    for (int k = 0; k < 3; ++k) {
        Assignment a{};
        if (assignmentOf(t, k, &a) && a.index == gameActorIndex(p->st.playerId) && a.role == role)
            return a.value;
    }
    return 0;
}

std::uint8_t gameSetPieceRoleOf(const game::Player* p)
{
    Manager* m = Manager::current();
    if (p == nullptr || m == nullptr)
        return 255;
    const std::uint8_t kind = gameActorKind(p->st.playerId);
    const game::TeamManager* t = kind <= 1 ? m->teams[kind] : nullptr;
    for (int k = 0; k < 3; ++k) {
        Assignment a{};
        if (assignmentOf(t, k, &a) && a.index == gameActorIndex(p->st.playerId))
            return a.role;
    }
    // 255 marks a player without an assignment, so a role of 0 stays distinct. A player with
    // several reports only the first.
    return 255;
}

std::uint8_t gameFindRole6Player(int side)
{
    Manager* m = Manager::current();
    if (m == nullptr || (side != 0 && side != 1))
        return 0;
    const game::TeamManager* t = m->teams[side];
    // Side 0 holds numbers 1 to 11 and side 1 holds 12 to 22. The lowest number that fits wins,
    // and 0 is free to mean nobody.
    const std::uint8_t first = side == 0 ? 1 : 12;
    for (std::uint8_t n = first; n < first + 11; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !p->st.active || !p->isActive() || p->st.action == 255)
            continue;
        for (int k = 0; k < 3; ++k) {
            Assignment a{};
            if (assignmentOf(t, k, &a) && a.index == gameActorIndex(p->st.playerId) && a.role == 6)
                return n;
        }
    }
    return 0;
}

void gameCursorReleasePlayer(int c)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr || c < 0 || c > 7)
        return;
    m->cursors->cursor[c].held = 255;
    m->cursors->cursor[c].firstNumber = 255;
}

void gameCursorBindPlayer(int c)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr || c < 0 || c > 7)
        return;
    gameCursor& e = m->cursors->cursor[c];
    // Such a cursor keeps whatever binding it has; it is not released.
    if (e.mode != 0 || e.controller == 8)
        return;
    for (std::uint8_t n = 1; n <= 22; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        // The side comes from the player's own state, not from the half its number lies in, so all
        // 22 slots are searched.
        if (p == nullptr || p->st.side != e.side || p->anime == nullptr ||
            gameActorIndex(p->st.playerId) != e.wantedSquadIndex)
            continue;
        e.held = n;
        // Each side keeps its slot half for the whole match.
        e.firstNumber = static_cast<std::uint8_t>(e.side == 0 ? 1 : 12);
        return;
    }
    // With no match for the wanted squad index the old binding is dropped, leaving the same values
    // as gameCursorReleasePlayer().
    e.held = 255;
    e.firstNumber = 255;
}

void gameCursorBindAll()
{
    for (int c = 0; c < 8; ++c)
        gameCursorBindPlayer(c);
}

// ------------------------------------------------------------ state bytes

void gameSetTopState(Manager* m, std::uint8_t v)
{
    if (m == nullptr)
        return;
    // This zeroes byte 1 as well, so a phase set before the top state would be lost.
    gameSetStateByte(m->stateBytes, 0, v);
}

void gameSetPhase(Manager* m, std::uint8_t v)
{
    if (m == nullptr)
        return;
    gameSetStateByte(m->stateBytes, 1, v);
}

// Each byte details the ones before it, so a change makes the later ones stale: setting byte 1 to
// 4 in 2 7 1 0 3 0 leaves 2 4 0 0 0 0.
void gameSetStateByte(std::uint8_t* bytes, int k, std::uint8_t v)
{
    if (bytes == nullptr || k < 0 || k > 5)
        return;
    bytes[k] = v;
    gameClearStateBytesAfter(bytes, k);
}

void gameClearStateBytesAfter(std::uint8_t* bytes, int k)
{
    if (bytes == nullptr || k < 0)
        return;
    for (int i = k + 1; i < 6; ++i)
        bytes[i] = 0;
}

// ------------------------------------------------------------ play counters

void gameTeamWorkSet(float x)
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    // Only the upper end is limited; a negative value passes through unchanged.
    const float v = x >= 500.0f ? 500.0f : x;
    m->state.status.setPlayCounter(v);
    for (auto& e : m->actors.entries)
        if (e.actor != nullptr)
            e.actor->st.kickClock = v;
}

void gameTeamWorkAdd(float a)
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    // The limit is tested before adding, so the counter can pass 500 by one last amount: 499 plus
    // 3 gives 502, and further adds are ignored. Each actor's clock is tested by itself and may
    // stop at a different time.
    if (m->state.status.playCounter() <= 500.0f)
        m->state.status.setPlayCounter(m->state.status.playCounter() + a);
    for (auto& e : m->actors.entries)
        if (e.actor != nullptr && e.actor->st.kickClock <= 500.0f)
            e.actor->st.kickClock += a;
}

// ------------------------------------------------------------ small accessors

bool gameIsPeriodOver()
{
    for (std::uint32_t k : {34u, 37u, 39u, 41u, 42u, 43u})
        if (game::gameEventMaskTest(k))
            return true;
    return false;
}

void gameCheckShortSides()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    // If both sides answer 1, side 1 is kept because it is written last; if neither does,
    // shortSide keeps its earlier value.
    for (int side = 0; side < 2; ++side)
        if (m->teamShortage(side) == 1)
            m->state.shortSide = static_cast<std::uint8_t>(side);
}

bool gameIsPlaybackStore()
{
    // A replay on screen holds the match still until it has closed.
    const Manager* m = Manager::current();
    return m != nullptr && m->recordStore != nullptr && m->recordStore->state != game::ReplayManager::kIdle;
}

bool gameIsPenaltySetUp()
{
    Manager* m = Manager::current();
    return m != nullptr && m->topState == 2 && m->phase == 7 &&
           m->state.status.byte(game::MatchStatus::kStoppageActive) == 1 && m->state.restartType == kRestartPenalty;
}

void gameSetFormationOrder(int side, const std::uint8_t* order32)
{
    Manager* m = Manager::current();
    if (m == nullptr || (side != 0 && side != 1) || m->teams[side] == nullptr || order32 == nullptr)
        return;
    // Always copies 32 bytes, so the caller's table must be at least that long.
    std::memcpy(m->teams[side]->formationOrder, order32, 32);
}






void gameStoreWord(std::uint32_t* address, std::uint32_t value)
{
    if (address != nullptr)
        *address = value;
}

// ------------------------------------------------------------ officials and records

game::Official* gameRefereeMember(int i)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return nullptr;
    game::RefereeManager* r = m->referees;
    switch (i) {
    case 1: return r->linesmen[0];
    case 2: return r->linesmen[1];
    case 3: return r->fourthOfficial;
    default: return r->referee;
    }
}

std::uint8_t gameRefereeWord(int i)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return 0;
    return m->referees->tableBytes[(i >= 0 && i < 4) ? i : 0];
}

void gameSetRefereeRecord(int i, const game::OfficialData& record)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->referees == nullptr || i < 0 || i > 3)
        return;
    m->referees->officialData[i] = record;
}

void gameSetWord8(snapshotBase* record, std::uint32_t value)
{
    if (record != nullptr)
        record->retryId = value;
}

void gameSetRetryId(snapshotBase* record, std::uint32_t value)
{
    if (record != nullptr)
        record->retryId = value;
}
bool gameAnyTeamFlag()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return false;
    for (game::TeamManager* t : m->teams)
        if (t != nullptr && t->specialFlag != 0)
            return true;
    return false;
}

std::int16_t gameLegGoalDifference(bool a, bool b, bool c, bool awayA, bool awayB)
{
    Manager* m = Manager::current();
    // A missing manager or team counts as no goals.
    const std::int32_t g0 = m != nullptr && m->teams[0] != nullptr ? m->teams[0]->scoreWord : 0;
    const std::int32_t g1 = m != nullptr && m->teams[1] != nullptr ? m->teams[1]->scoreWord : 0;
    // The first leg counts only when a, b and c are all set, and not when awayB is set without
    // awayA; otherwise the current goals alone decide.
    if (a && b && c && (!awayB || awayA)) {
        const std::int32_t f0 = datmanFirstLegGoals(0);
        const std::int32_t f1 = datmanFirstLegGoals(1);
        const std::int32_t d = (g0 + f0) - (g1 + f1);
        if (d != 0)
            return static_cast<std::int16_t>(d);
        // On equal totals, side 0's first-leg goals and side 1's current goals count double, the
        // away goals of each. With 1-0 now and 1-2 in the first leg the totals are 2-2, and (1 +
        // 2) - (0 + 2) puts side 0 ahead by 1.
        return static_cast<std::int16_t>((g0 + 2 * f0) - (2 * g1 + f1));
    }
    return static_cast<std::int16_t>(g0 - g1);
}

std::uint8_t gamePlayerValueClasses(std::uint8_t* record)
{
    if (record == nullptr)
        return 0;
    // Both classes are written into the caller's record, which therefore needs at least 19
    // writable bytes.
    record[18] = static_cast<std::uint8_t>(datmanImpairLevel(false, record));
    record[17] = static_cast<std::uint8_t>(datmanImpairLevel(true, record));
    return record[17];
}
