// Shared reads of the team tasks: the squad player's AI block, the ball,
// the side's lines and small counts and tests over the players.
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/gameEnds.h"
#include "prg/game/teamAi/gameAiMarking.h"

#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"

namespace aitask {

// Answers small questions about players, the ball and the two sides so that team decisions can be
// built from them. Queries about a player go through recordOf and blockByte, which turn a missing
// squad block into 0, while slot queries go through playerAt, which turns a bad slot or a missing
// manager into null. Larger judgements such as runToGoalOpen and behaviourShouldEnd combine these
// reads with the side shapes, so the shape has to be measured before they are asked. Apart from
// the random draw in traitRoll, the functions here only read match state.
gameAiFrameGlobals* globals()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? &s->aiFrame : nullptr;
}

// Slots run from 1 to 22, side 0 holding 1 to 11 and side 1 holding 12 to 22. Slot 0, the 255 used
// for "none" and a missing manager give null, so callers may pass a raw slot byte and need only
// test the result.
game::Player* playerAt(std::uint32_t slot)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}

game::TeamPlayer* asTeamPlayer(game::Player* p) { return game::teamPlayerOf(p); }
game::TeamPlayer* teamPlayerAt(std::uint32_t slot) { return asTeamPlayer(playerAt(slot)); }

// Reads the direction from the first outfield player and falls back to the side's own setting when
// that slot is empty, so the result stays usable as a multiplier on x.
float sideDir(std::uint8_t side)
{
    const game::Player* p = playerAt(firstOutfield(side));
    if (p != nullptr)
        return dirOf(p);
    return static_cast<float>(gameSideAttackDir(side));
}

namespace {
const game::gamePlayerAiRecord* recordOf(const game::Player* p)
{
    const auto* tp = game::teamPlayerOf(p);
    return tp != nullptr ? &tp->aiRecord : nullptr;
}
// The block's byte at raw offset n (0 for a player without a block).
std::uint8_t blockByte(const game::Player* p, int n)
{
    const game::gamePlayerAiRecord* r = recordOf(p);
    if (r == nullptr)
        return 0;
    if (n == 0)
        return r->condition;
    if (n < 24)
        return r->bytes1[n - 1];
    if (n == 24)
        return r->behaviour;
    // The readable ranges are 0 to 25 and 56 to 87. An offset in the gap, 26 to 55, gives 0 just
    // as a missing block does, so a 0 from here cannot tell the two cases apart.
    if (n == 25)
        return r->subStep;
    return n >= 56 && n < 88 ? r->rest[n - 56] : 0;
}
}  // namespace

std::uint8_t attackDrive(const game::Player* p) { return blockByte(p, 0); }
std::uint8_t pairTimer(const game::Player* p) { return blockByte(p, 16); }
std::uint8_t markTarget(const game::Player* p) { return blockByte(p, 17); }
std::uint8_t pairSlot(const game::Player* p) { return blockByte(p, 21); }
std::uint8_t runOption(const game::Player* p) { return blockByte(p, 23); }
std::uint8_t behaviour(const game::Player* p) { return blockByte(p, 24); }
std::uint8_t runOptions(const game::Player* p) { return blockByte(p, 56); }
std::uint8_t passRating(const game::Player* p) { return blockByte(p, 62); }
std::uint8_t roleClass(const game::Player* p) { return blockByte(p, 73); }
std::int32_t markingSlot(const game::Player* p)
{
    const game::gamePlayerAiRecord* r = recordOf(p);
    return r != nullptr ? r->workWords[2] : 0;
}

// Looks the player up with gameAiPlayerOfSlot instead of playerAt, because an out-of-range slot
// must read slot 1 here and not come back empty.
std::uint8_t roleClassOfSlot(std::uint32_t slot)
{
    const game::Player* p = gameAiPlayerOfSlot(slot);
    return p != nullptr ? roleClass(p) : 0;
}

// Without a manager or a ball the answer is 0, which the zone tests would read as a ball on the
// halfway line.
float ballX()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->pos[0] : 0.0f;
}

float ballZ()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->pos[2] : 0.0f;
}

// The controller id is tested before the lookup because it need not name a player while the ball
// is loose.
game::Player* possessor()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballControllerId))
        return nullptr;
    return gameGetPlayerById(&s->ballControllerId);
}

std::uint8_t ballPlayer(std::uint8_t side, int which) { return gameSideBallPlayer(side, which); }

bool isBallPair(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    return p->st.slot == ballPlayer(side, 0) || p->st.slot == ballPlayer(side, 1);
}

std::uint8_t strategyLevel(std::uint8_t side)
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr && side < 2 ? g->strategyLevel[side] : 2;
}

std::int32_t countBehaviour(std::uint8_t side, std::uint8_t id)
{
    std::int32_t n = 0;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p != nullptr && p->isActive() && behaviour(p) == id)
            ++n;
    }
    return n;
}

// The line is the side's own offside line, and the 4096 limit is exclusive. With lineX at -6000, a
// defender at x -2000 counts as near and one at -1900 does not.
std::int32_t countDefenders(std::uint8_t side, bool near)
{
    const float line = gameAiShapeOf(side).lineX;
    std::int32_t n = 0;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.role >= 10)
            continue;
        if (near && !(std::fabs(p->st.pos[0] - line) < 4096.0f))
            continue;
        ++n;
    }
    return n;
}

std::int32_t countForwards(std::uint8_t side, bool near)
{
    const float line = gameAiShapeOf(side ^ 1).lineX;
    std::int32_t n = 0;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.role <= 28)
            continue;
        if (near && !(std::fabs(p->st.pos[0] - line) < 6144.0f))
            continue;
        ++n;
    }
    return n;
}

namespace {
// The AI ball point's x seen from the side: positive toward the goal it attacks.
float ballAhead(std::uint8_t side) { return sideDir(side) * gameAiBallPointX(); }
}  // namespace

// The comparisons are strict and leave a middle band: a ball point from -3008 to 3008 is in
// neither the attack zone nor the own zone. A ball past the own line at -6016 is in the own zone
// as well, so callers that treat the two differently must test the deeper one first.
bool ballInAttackZone(std::uint8_t side) { return ballAhead(side) > 3008.0f; }
bool ballInOwnZone(std::uint8_t side) { return ballAhead(side) < -3008.0f; }
bool ballInAttackHalf(std::uint8_t side) { return ballAhead(side) > 0.0f; }
bool ballPastOwnLine(std::uint8_t side) { return ballAhead(side) < -6016.0f; }

bool opponentWithin(const game::Player* p, float rangeSq)
{
    const std::uint8_t other = sideOf(p) ^ 1;
    for (int k = 0; k < 2; ++k) {
        // Entries outside 1 to 22 mean no such opponent and are skipped before they can index
        // distSqTo. That table holds squared distances, so the range must be passed squared too.
        const std::uint8_t slot = p->st.nearBySide[other][k];
        if (slot < 1 || slot > 22)
            continue;
        if (p->st.distSqTo[slot] < rangeSq)
            return true;
    }
    return false;
}

bool directionClear(const game::Player* p, std::uint16_t angle, std::uint16_t halfWidth, float rangeSq)
{
    // Only the player is moved two frames ahead; the opponents are taken where they stand now.
    const float px = p->st.pos[0] + 2.0f * p->st.vel[0];
    const float pz = p->st.pos[2] + 2.0f * p->st.vel[2];
    const std::uint8_t other = sideOf(p) ^ 1;
    for (std::uint32_t slot = keeperSlot(other); slot < keeperSlot(other) + 11; ++slot) {
        const game::Player* o = playerAt(slot);
        if (o == nullptr || !o->isActive())
            continue;
        const float dx = o->st.pos[0] - px;
        const float dz = o->st.pos[2] - pz;
        const float d = dx * dx + dz * dz;
        if (!(d < rangeSq))
            continue;
        // A close opponent blocks a wider angle. With a half width of 2048, one at distance 900
        // blocks up to 3072, one at 1500 up to 2560 and one at 3000 just the 2048, the edge itself
        // counting as blocked.
        std::uint32_t w = halfWidth;
        if (d < 1024.0f * 1024.0f)
            w += 1024;
        else if (d < 2048.0f * 2048.0f)
            w += 512;
        const std::uint16_t a = plAngleBetween(px, pz, o->st.pos[0], o->st.pos[2]);
        if (plAngleDiff(a, angle) <= w)
            return false;
    }
    return true;
}

// The chance grows with the drive: 2 passes on 22 draws out of 100, and 80 or more passes on every
// draw. A drive of 0 or 1 fails before the draw, so it does not advance the random sequence.
bool traitRoll(const game::Player* p)
{
    const std::uint8_t t = attackDrive(p);
    return t > 1 && sysRandomNext() % 100u < static_cast<std::uint32_t>(t) + 20u;
}

std::int32_t behaviourClass(const game::Player* p)
{
    switch (behaviour(p)) {
    case 1: case 2: case 6: case 13: case 15: case 16: case 17: case 18: case 19: case 20:
    case 22: case 23: case 24: case 28: case 32:
        return 2;
    case 9: case 10: case 11:
        return 1;
    default:
        return 0;
    }
}

// The first player found in the opposite role settles the answer, active or not. Both run classes
// count, so a wing run holds the other full-back as much as a forward run does.
bool otherFullBackRunning(const game::Player* p)
{
    const std::uint8_t other = p->st.role == 8 ? 9 : 8;
    const std::uint8_t side = sideOf(p);
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q != nullptr && q->st.role == other)
            return behaviourClass(q) != 0;
    }
    return false;
}

bool engaged(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    if (p->st.slot == ballPlayer(side, 0))
        return true;
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[side] != 0 && isBallPair(p);
}

bool topBit(const game::Player* p, int n)
{
    return p->abilities != nullptr && n >= 0 && n < 48 && (p->abilities[n] & 0x80) != 0;
}

std::int32_t scaled(const game::Player* p, int n, int floor) { return datmanScaleAbove(p->ability(n), floor); }

// A player without an AI block reads option 0 and so lands in group 0.
std::int32_t lineGroup(const game::Player* p)
{
    const std::uint8_t o = runOption(p);
    if (o == 0 || o == 1 || o == 7)
        return 0;
    return o >= 3 && o <= 5 ? 2 : 1;
}

// Measures each opponent's angle away from the line to the goal against a limit that grows with
// distance from the lines and with the opponent's nearness. One opponent inside the limit ends the
// search with 0; one within 4096 beyond it only marks the run tight, and the search goes on
// because a later opponent may still block.
std::int32_t runToGoalOpen(const game::Player* p)
{
    const std::uint8_t rc = roleClass(p);
    const std::int32_t b = rc == 2 || rc == 3 ? 4352 : (rc == 4 || rc == 5 ? 4608 : 4096);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    if (x * d < 0.0f)
        return 0;
    // The aim point narrows toward the goal in proportion to the player's width: from z 8729 he
    // aims at z 2344, from z 0 at the centre of the goal line.
    const std::uint16_t e = plAngleBetween(x, z, d * kPitchEnd, z * 2344.0f / 8729.0f);
    const std::uint8_t side = sideOf(p);
    // For role class 2, a player 800 from his own front line and 1600 from the opposing line gets
    // 4352 + 100 + 400 = 4852.
    const std::int32_t k = b + static_cast<std::int32_t>(std::fabs(gameAiShapeOf(side).frontX - x) / 8.0f) +
                           static_cast<std::int32_t>(std::fabs(gameAiShapeOf(side ^ 1).lineX - x) / 4.0f);
    bool tight = false;
    const std::uint32_t first = firstOutfield(side ^ 1);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* o = playerAt(slot);
        // Opponents more than 1024 behind the player are left out, since they cannot stand in the
        // way. The keeper is outside the ten slots searched and does not block.
        if (o == nullptr || !o->isActive() || x * d - 1024.0f > o->st.pos[0] * d)
            continue;
        const float q = p->st.distSqTo[slot];
        // With the limit of 4852, an opponent closer than 768 blocks below 10996 and makes the run
        // tight below 15092, while one beyond 2304 blocks below 4852 only.
        const std::int32_t a = q < 768.0f * 768.0f ? 6144 : (q < 1792.0f * 1792.0f ? 4096 : (q < 2304.0f * 2304.0f ? 2048 : 0));
        const std::int32_t v = plAngleDiff(p->st.angleTo[slot], e);
        if (v < k + a)
            return 0;
        if (v < k + a + 4096)
            tight = true;
    }
    return tight ? 1 : 2;
}

// An id without a rule of its own answers false, so such a behaviour has to be ended elsewhere.
bool behaviourShouldEnd(const game::Player* p, std::uint8_t id)
{
    const std::uint8_t rc = roleClass(p);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    switch (id) {
    case 17:
        return (rc == 4 && std::fabs(z) < 2344.0f) || engaged(p) || (p->st.role > 28 && x * d < ballX() * d);
    case 22:
        return rc == 4 || std::fabs(z) > 5160.0f || std::fabs(z - ballZ()) > kPitchSide || engaged(p);
    case 23:
        // 5819.3335 is two thirds of kPitchSide, the largest gap across the pitch that this run
        // tolerates.
        return std::fabs(z - ballZ()) > 5819.3335f || rc > 3;
    case 28: {
        // Averages the AI ball point and the real ball, so the two must on balance lie in the own
        // half. At 1000 and -3000 with direction 1 the mean is -1000, which counts.
        const bool ownHalf = d * (gameAiBallPointX() + ballX()) / 2.0f < 0.0f;
        return engaged(p) && (lineGroup(p) == 0 || ownHalf);
    }
    case 51:
        return pressShouldEnd(p);
    case 52:
        return coverShouldEnd(p);
    default:
        return false;
    }
}

}  // namespace aitask

// The one run-at-goal judgement: the marking and the team tasks read the same.
std::int32_t plAiRunToGoalOpen(game::Player* player) { return player != nullptr ? aitask::runToGoalOpen(player) : 0; }
