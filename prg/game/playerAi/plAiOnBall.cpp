// The decisions that describe a touch of the ball in the decision record's
// current entry: passes, shots, dribbling touches, first contacts, plain
// touches, keeper play and clearances, each first tested as a regain or an
// interception of the other side's ball.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

using namespace aidec;
using plai::absf;
using plai::entry;
using plai::isNumber;

namespace {

// Fills the decision record's current entry with one kind and the payload bytes that belong to it.
// Most of the setters pass the decision gate and then the precheck, which may write a regain or an
// interception in place of the caller's own kind and so end the call. The tests read the history,
// where entry 0 is the newest, to judge what led up to the touch. Flag bits and sub-kinds stored
// in one decision are read back from that history by later ones, so their values must agree
// between writer and reader.
gameAiDecisionEntry* cur()
{
    gameAiDecision* d = plai::record();
    return d != nullptr ? &d->current : nullptr;
}

// A new kind for the current entry: the payload of the old one goes.
void newKind(gameAiDecisionEntry& c, std::int32_t kind)
{
    // Writing the same kind again keeps the old payload, so a setter that skips a field leaves the
    // value of the previous write there.
    if (c.kindValue() != kind)
        for (std::uint32_t i = 0; i < 24; ++i)
            c.setP8(i, 0);
    c.setKind(kind);
}

void setState(std::uint32_t v)
{
    if (gameAiDecision* d = plai::record(); d != nullptr)
        d->state = v;
}

bool byPlayer(const gameAiDecisionEntry& e, const game::Player* p) { return e.slot() == p->st.slot; }
bool onBallBy(const gameAiDecisionEntry& e, const game::Player* p) { return byPlayer(e, p) && e.kindValue() == kOnBall; }

std::int32_t ballSpeed()
{
    const game::Ball* b = plai::ball();
    return b != nullptr ? b->speed : 0;
}

std::uint8_t keeperNumber(std::uint8_t side) { return side == 0 ? 1 : 12; }

std::uint8_t gameEventSecondSlot()
{
    const game::MatchState* s = plai::match();
    return s != nullptr ? s->gameToucherLog[1] : 0;
}

// ---- tests of the regain (n: the newest toucher, of the other side)

std::uint32_t turnTest(const game::Player* n)
{
    // A turn counts once the base facing is more than a quarter turn (0x4000) from the facing
    // stored with the last on-ball entry, and the present facing has come within 0x2000 of that
    // base.
    const gameAiDecisionEntry& e0 = entry(0);
    if (e0.kindValue() != kOnBall || plAngleDiff(e0.p16(kHeldFacing), n->st.baseFacing) <= 0x4000 ||
        plAngleDiff(n->st.facing, n->st.baseFacing) >= 0x2000)
        return 0;
    // The newest entry by somebody else settles the result: 1 when it is a pass of type 1 or 4
    // less than a second old, otherwise 2. Finding no such entry also gives 2.
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        const std::uint8_t s = e.slot();
        if (s == n->st.slot || s == 0 || s == 255)
            continue;
        const std::uint8_t type = e.p8(kPassType);
        if (e.kindValue() == kPass && (type == 1 || type == 4) && plai::frameNow() - e.frame() < plai::fps())
            return 1;
        break;
    }
    return 2;
}

bool oneTwoTest(const game::Player* p, const game::Player* n)
{
    const gameAiDecisionEntry& e0 = entry(0);
    if (plai::sideOf(p) == plai::sideOf(n) || e0.kindValue() != kPass || e0.p8(kPassType) != 4)
        return false;
    const std::int32_t r = plAiRunToGoalOpen(const_cast<game::Player*>(n));
    return r == 1 || r == 2;
}

std::uint32_t boxRunTest(const game::Player* n)
{
    // Walks back through the toucher's unbroken on-ball entries. Meeting one outside the penalty
    // areas gives 1, a break before that gives 0, and twenty entries all inside give 2.
    if (gameAiTouchZone(plai::sideOf(n), n->st.pos[0], n->st.pos[2]) != 2)
        return 0;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (!byPlayer(e, n) || e.kindValue() != kOnBall)
            return 0;
        if (gameAiPenaltyAreaSide(e.x(), e.z()) == 0)
            return 1;
    }
    return 2;
}

bool feintTest(const game::Player* p)
{
    const std::uint8_t o = plai::nearestOpponent(p, 0);
    if (!isNumber(o))
        return false;
    const game::Player* q = plai::player(o);
    // The limit is a squared distance: 262144 is 512 units.
    return (q->st.action == 33 || q->st.action == 34) && p->st.distSqTo[o] < 262144.0f;
}

// ---- tests of the on-ball assessment

bool advanceTest(const game::Player* p)
{
    // Multiplying x by dir makes it grow toward the attacked goal for either side, so one set of
    // limits serves both.
    const float dir = plai::dirOf(p);
    bool mark = false;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (!onBallBy(e, p))
            break;
        // The mark is given once per unbroken run on the ball. The loop therefore goes on after
        // finding enough ground gained, since an older entry may already carry the bit. Moving
        // from -1000 to 4200 gains 5200 and passes the 5120 limit; stopping at 4000 does not.
        if ((e.p8(kOnBallBits) & 0x02) != 0)
            return false;
        if (dir * p->st.pos[0] - dir * e.x() > 5120.0f)
            mark = true;
    }
    return mark;
}

bool keeperThrowTest(const game::Player* p)
{
    const std::uint8_t side = plai::sideOf(p);
    const float dir = plai::dirOf(p);
    // The second toucher in the log must be the own keeper, and the player must stand no deeper
    // than 2048 units inside his own half and no farther back than the other side's front line.
    if (gameEventSecondSlot() != keeperNumber(side) || dir * p->st.pos[0] < -2048.0f ||
        dir * p->st.pos[0] < dir * gameAiFrontLineX(side ^ 1))
        return false;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        // The player's own touches since the throw are skipped; the first entry by anyone else
        // must be the keeper's pass of type 15.
        if (byPlayer(e, p))
            continue;
        return e.slot() == keeperNumber(side) && e.kindValue() == kPass && e.p8(kPassType) == 15;
    }
    return false;
}

bool finalZoneTest(const game::Player* p)
{
    if (plAiBallInOwnHalf(p) || gameAiTouchZone(plai::sideOf(p), p->st.pos[0], p->st.pos[2]) != 1)
        return false;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (!onBallBy(e, p))
            break;
        // Mask 0x06 joins the advance bit and the dangerous-attack bit that plAiAssessOnBall
        // stored on earlier touches of the same run.
        if ((e.p8(kOnBallBits) & 0x06) != 0)
            return true;
    }
    return false;
}

bool challengeTest(const game::Player* p)
{
    const std::uint8_t o = plai::nearestOpponent(p, 0);
    if (!isNumber(o))
        return false;
    const game::Player* n = plai::player(o);
    const std::int32_t motion = plMotionId(n->anime);
    const float d = p->st.distSqTo[o];
    // The three motions count within 256 units, while action 12 counts within 512.
    return ((motion == 40 || motion == 42 || motion == 910) && d < 65536.0f) || (d < 262144.0f && n->st.action == 12);
}

std::uint32_t beatenTest(const game::Player* p, std::uint8_t c)
{
    if (!isNumber(c) || plAiBallInOwnHalf(p))
        return 0;
    const game::Player* cp = plai::player(c);
    // Both figures measure to the same goal, so an opponent who is nearer to it than the player
    // has not been beaten.
    if (static_cast<std::uint32_t>(p->st.goalDistSq) > static_cast<std::uint32_t>(cp->st.ownGoalDistSq))
        return 0;
    const float dir = plai::dirOf(p);
    // The share of the half already covered, in percent, sets how the aim point's z is blended
    // between the player's z and the middle: at x 6732.5 it is 50.
    const float t = absf(p->st.pos[0]) / 13465.0f * 100.0f;
    const float zg = gameAiBlend(p->st.pos[2], 0.0f, t);
    const std::uint16_t a = p->angleToPoint(dir * 13465.0f, zg);
    // The opponent must lie at least 0x5800, about 124 degrees, away from the line to the aim
    // point, so he is well behind. The last limit is 307.2 units squared.
    if (plAngleDiff(p->st.angleTo[c], a) < 0x5800 || plAngleDiff(p->st.facing, p->st.goalAngle) > 0x2800 ||
        dir * cp->st.pos[0] > dir * p->st.pos[0] || plai::opponentWithin(p, 94371.84f))
        return 0;
    bool entries = false, beatenBefore = false, beatenTwice = false;
    std::uint8_t remembered = 0, found = 0;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (!onBallBy(e, p))
            break;
        entries = true;
        const std::uint8_t bits = e.p8(kOnBallBits);
        if ((bits & 0x10) != 0) {
            beatenBefore = beatenTwice = true;
            remembered = e.p8(kOpponent);
        } else if ((bits & 0x08) != 0) {
            beatenBefore = true;
            // An unmarked entry naming this opponent proves he was once in front: he stood farther
            // up the pitch than the player, roughly along the present base facing, and is still
            // within 1536 units.
            remembered = e.p8(kOpponent);
        } else if (e.p8(kOpponent) == c) {
            const auto ox = static_cast<float>(static_cast<std::int16_t>(e.p16(kOpponentX)));
            const auto oz = static_cast<float>(static_cast<std::int16_t>(e.p16(kOpponentZ)));
            if (dir * e.x() < dir * ox && plAngleDiff(plAngleBetween(e.x(), e.z(), ox, oz), p->st.baseFacing) < 0x3D00 &&
                p->st.distSqTo[c] < 1536.0f * 1536.0f)
                found = c;
        }
    }
    // With earlier on-ball entries the opponent must have been seen in front; a first touch has
    // none to show and goes on to give 1.
    if (found == 0 && entries)
        return 0;
    // If 14 was remembered as beaten and 16 is found now, the result is 2. The same man again, or
    // a run that already holds a second beat, gives 0.
    if (remembered != 0)
        return remembered == found || beatenTwice ? 0 : 2;
    return beatenBefore ? 0 : 1;
}

// ---- tests of the shot

std::uint8_t shotContext(const game::Player* p, const gameAiDecisionEntry& c)
{
    const gameAiDecisionEntry& e0 = entry(0);
    const gameAiDecisionEntry& e1 = entry(1);
    // The second half covers a shot after the player's own touch: the keeper's entry has then
    // moved back to place 1. Result 2 is also what plAiSetKeeperDecision looks for in the last
    // shot.
    if ((e0.kindValue() == kKeeper && e0.p8(kKeeperSub) == 2) ||
        (e1.kindValue() == kKeeper && e1.p8(kKeeperSub) == 2 && byPlayer(e0, p)))
        return 2;
    if (e0.kindValue() == kRestart && (c.p8(kShotSub) == 1 || c.p8(kShotSub) == 2))
        return 1;
    if (e0.kindValue() == kTouch && isNumber(e0.slot()) && plai::sideOfNumber(e0.slot()) != plai::sideOf(p))
        return 3;
    return 0;
}

bool boxEntryTest(const game::Player* p)
{
    if (!plAiInAttackedPenaltyArea(p))
        return false;
    const float dir = plai::dirOf(p);
    const std::uint32_t window = 10u * plai::fps();
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        // The run ends at another kind, another player or an entry older than ten seconds. An
        // earlier touch short of x 8240 toward the goal shows that he carried the ball in.
        if (!onBallBy(e, p) || plai::frameNow() - e.frame() > window)
            break;
        if (dir * e.x() < 8240.0f)
            return true;
    }
    return false;
}

}  // namespace

void plAiSetInterceptDecision(std::uint8_t flag)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || !gameAiDecisionGate())
        return;
    newKind(*c, kIntercept);
    setState(0);
    c->setP8(kRegainSub, flag != 0 ? 2 : 1);
}

// Neither the decision gate nor the precheck is consulted here, so it is up to the caller when a
// clearance may replace the current entry.
void plAiSetClearanceDecision(game::Player* player, std::uint8_t subKind)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr)
        return;
    newKind(*c, kClearance);
    setState(0);
    c->setP8(kClearSub, subKind);
    c->setP8(kChallenged, plAiWasChallengedOnBall(player) ? 1 : 0);
}

void plAiSetKeeperDecision(game::Player* player, std::int32_t subKind, std::int32_t value)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate())
        return;
    // Repeated keeper touches would flood the history. Once three of sub-kind 2 are counted and
    // the newest entry is his own, the current entry is emptied instead.
    if (subKind == 2 && byPlayer(entry(0), player) && gameAiCountHistoryKind(kKeeper, 2) >= 3) {
        c->clear();
        return;
    }
    newKind(*c, kKeeper);
    c->setP32(kKeeperValue, value);
    setState(0);
    c->setP8(kKeeperSub, static_cast<std::uint32_t>(subKind));
    std::uint8_t level = 1;
    const std::uint16_t a = player->st.action;
    // Actions 140 and 144 give the top level outright; 138 and 143 reach level 2 only with one of
    // the listed motions, and everything else stays at 1.
    if (a == 140 || a == 144) {
        level = 3;
    } else if (a == 138 || a == 143) {
        const std::int32_t m = plMotionId(player->anime);
        if (m == 568 || m == 770 || m == 777 || (m >= 1113 && m <= 1118) || (m >= 1125 && m <= 1127))
            level = 2;
    }
    c->setP8(kKeeperLevel, level);
    std::uint8_t bits = 0;
    const gameAiDecisionEntry& e0 = entry(0);
    if (e0.kindValue() == kShot && e0.p8(kKeeperState) == 2)
        bits |= 1;
    // More than 0x5000, or 112.5 degrees, between his facing and the direction of his own goal.
    if (plAngleDiff(player->st.ownGoalAngle, player->st.facing) > 0x5000)
        bits |= 2;
    c->setP8(kKeeperBits, bits);
}

bool plAiWasChallengedOnBall(const game::Player* player)
{
    if (player == nullptr)
        return false;
    // Looks back at most four entries while they are his own. Interception entries are stepped
    // over, and any other kind apart from on-ball ends the search. Bit 0x80 is the one
    // challengeTest supplies.
    for (std::uint32_t i = 0; i < 4; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (!byPlayer(e, player))
            return false;
        if (e.kindValue() == kOnBall) {
            if ((e.p8(kOnBallBits) & 0x80) != 0)
                return true;
        } else if (e.kindValue() != kIntercept) {
            return false;
        }
    }
    return false;
}

// Returns 1 when it has written a regain or an interception, which tells the caller to leave the
// entry alone, and 0 when the caller may write its own kind. A nonzero refuse holds back
// interceptions but not regains, so a first-time pass can still be recorded as a pass.
std::int32_t plAiPrecheck(game::Player* player, std::uint8_t refuse)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate())
        return 0;
    const std::uint8_t side = plai::sideOf(player);
    const gameAiDecisionEntry& e0 = entry(0);
    const std::uint8_t n = e0.slot();
    // Winning the ball needs a newest toucher from the other side and an opponent within 3072
    // units.
    if (!isNumber(n) || !plai::opponentWithin(player, 3072.0f * 3072.0f) || plai::sideOfNumber(n) == side) {
        if (c->kindValue() == 0)
            c->setKind(kNone);
        return 0;
    }
    const game::Player* np = plai::player(n);
    const std::uint16_t action = player->st.action;
    // Actions 12 and 13 skip the interception test, so they end as regains whatever the newest
    // entry is.
    if (action != 12 && action != 13) {
        bool intercept = false;
        switch (e0.kindValue()) {
        case kOnBall:
        case kContact:
            break;
        case kPass: {
            const std::uint8_t type = e0.p8(kPassType);
            if (type == 9 || type == 10) {
                intercept = true;
            } else if ((type >= 1 && type <= 4) || (type >= 13 && type <= 15)) {
                // For these pass types the entry before the pass must belong to the player's own
                // side. A type 3 pass by an opponent straight after a team-mate's touch is an
                // interception; after another opponent's touch it is a regain.
                const std::uint8_t s1 = entry(1).slot();
                intercept = s1 != 0 && plai::sideOfNumber(isNumber(s1) ? s1 : 1) == side;
            }
            break;
        }
        default:
            intercept = true;
            break;
        }
        if (intercept) {
            if (refuse != 0)
                return 0;
            plAiSetInterceptDecision(0);
            return 1;
        }
    }
    newKind(*c, kRegain);
    setState(0);
    std::uint8_t sub = action == 12 ? 2 : action == 13 ? 3 : 1;
    // A pass outranks the action, so action 12 after an opponent's pass stores 4 and not 2.
    if (e0.kindValue() == kPass)
        sub = 4;
    c->setP8(kRegainSub, sub);
    // The wider test comes second and overwrites the first. With the nearest opponent 1200 units
    // behind him and the way to goal clear, the 1024 test passes and the 1536 one fails, leaving
    // 2.
    std::uint8_t space = 1;
    if (!plai::opponentWithin(player, 1024.0f * 1024.0f) &&
        gameAiIsDirectionClearFor(0x2000, player->st.goalAngle, player, 1536.0f * 1536.0f))
        space = 2;
    if (!plai::opponentWithin(player, 1536.0f * 1536.0f) &&
        gameAiIsDirectionClearFor(0x2000, player->st.goalAngle, player, 2048.0f * 2048.0f))
        space = 3;
    c->setP8(kSpace, space);
    // The parts do not overlap: the turn result takes bits 0 and 1, the one-two bit 2, the box run
    // bits 3 and 4, the feint bit 5, and the action list below bit 6.
    std::uint32_t bits = turnTest(np) | (oneTwoTest(player, np) ? 4u : 0u) | (boxRunTest(np) << 3) |
                         (feintTest(player) ? 0x20u : 0u);
    if (action == 4 || action == 5 || action == 6 || action == 8 || action == 9 || action == 10)
        bits |= 0x40;
    c->setP8(kRegainBits, bits);
    return 1;
}

void plAiDecideFromEvents(game::Player* player)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate() || plAiPrecheck(player, 0) != 0)
        return;
    std::int32_t touches = 0;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (e.kindValue() == kTouch && e.slot() != 0 && e.slot() != 255)
            ++touches;
    }
    // Touches by all players are counted. From five on, a further touch by the newest entry's
    // player empties the current entry so plain touches do not push everything else out of the
    // history.
    if (byPlayer(entry(0), player) && touches >= 5) {
        c->clear();
        return;
    }
    newKind(*c, kTouch);
    setState(0);
}

void plAiSetContactDecision(game::Player* player, std::uint8_t value)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate() || plAiPrecheck(player, 0) != 0)
        return;
    setState(0);
    newKind(*c, kContact);
    c->setP8(kContactValue, value);
    const std::int32_t r = plAiRunToGoalOpen(player);
    // Level 2 needs both an open run to goal and no opponent within 1024 units.
    c->setP8(kContactLevel, (r == 1 || r == 2) && !plai::opponentWithin(player, 1024.0f * 1024.0f) ? 2 : 1);
    const game::Ball* b = plai::ball();
    for (std::uint32_t k = 0; k < 3; ++k)
        c->setPf(kContactBall + 4 * k, b != nullptr ? b->pos[k] : 0.0f);
}

void plAiAssessOnBall(game::Player* player)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate() || plAiPrecheck(player, 0) != 0)
        return;
    const std::uint8_t side = plai::sideOf(player);
    setState(0);
    newKind(*c, kOnBall);
    c->setP8(kOnBallSub, 1);
    // turnTest later compares this facing with the player's base facing to see whether he has
    // turned on the ball.
    c->setP16(kHeldFacing, player->st.facing);
    std::uint32_t bits = 0;
    // The speed limit drops by 12 for each point of penalty: a penalty of 100 lowers it from 6400
    // to 5200.
    if (plAngleDiff(player->st.facing, player->st.baseFacing) < 0x1000 &&
        player->st.speed > 6400 - 12 * static_cast<std::int32_t>(player->st.speedPenalty) &&
        plAiCountInCone(player, player->st.goalAngle, 0x2000, 13465.0f * 13465.0f, 1) <= 2 &&
        gameAiBallInAttackZone(player))
        bits |= 0x20;
    if (advanceTest(player))
        bits |= 0x02;
    if (keeperThrowTest(player))
        bits |= 0x01;
    if (gameAiDangerousAttack(side))
        bits |= 0x04;
    if (finalZoneTest(player))
        bits |= 0x40;
    // The opponent in front: the other side's first ball player when he
    // stands ahead, else the nearest opponent.
    std::uint8_t o = gameSideBallPlayer(side ^ 1, 0);
    if (!isNumber(o) || plAngleDiff(player->st.angleTo[o], player->st.baseFacing) >= 0x3000) {
        o = plai::nearestOpponent(player, 0);
        if (!isNumber(o))
            o = 0;
    }
    c->setP8(kOpponent, o);
    if (o != 0) {
        const game::Player* op = plai::player(o);
        // Coordinates are cut to signed 16 bits: -3000.7 is kept as 0xF448, and beatenTest casts
        // back through the signed type to recover -3000.
        c->setP16(kOpponentX, static_cast<std::uint16_t>(static_cast<std::int16_t>(op->st.pos[0])));
        c->setP16(kOpponentZ, static_cast<std::uint16_t>(static_cast<std::int16_t>(op->st.pos[2])));
    }
    std::uint8_t candidate = o;
    const gameAiDecisionEntry& e0 = entry(0);
    const std::uint8_t prev = e0.p8(kOpponent);
    // The opponent of the previous touch is tested instead when he lies nearer to the goal
    // direction, say 0x1000 off against 0x3000. The entry still names the present one.
    if (onBallBy(e0, player) && isNumber(prev) && isNumber(o) &&
        plAngleDiff(player->st.goalAngle, player->st.angleTo[prev]) <
            plAngleDiff(player->st.goalAngle, player->st.angleTo[o]))
        candidate = prev;
    const std::uint32_t beaten = beatenTest(player, candidate);
    if (beaten == 1)
        bits |= 0x08;
    else if (beaten == 2)
        bits |= 0x10;
    c->setP8(kHolderFeint, gameAiHolderFeintKind());
    if (challengeTest(player))
        bits |= 0x80;
    c->setP8(kOnBallBits, bits);
    c->setP32(kOnBallSpeed, ballSpeed());
}

void plAiSetShotDecision(game::Player* player, std::int32_t kind)
{
    gameAiDecisionEntry* c = cur();
    gameAiDecision* d = plai::record();
    const game::Ball* b = plai::ball();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate())
        return;
    const std::int32_t h = player->ability(40) + 148;
    const float by = b != nullptr ? b->pos[1] : 0.0f;
    std::int32_t s = kind;
    // A more negative ball y is higher. With an ability of 32, h is 180: kind 4 becomes 11 above
    // 198, 12 below 120 and stays 4 between. Kind 2 becomes 1 when the ball is lower than 56.
    if (kind == 2 && by > -56.0f)
        s = 1;
    if (kind == 4) {
        if (by < -static_cast<float>(11 * h / 10))
            s = 11;
        if (by > -static_cast<float>(2 * h / 3))
            s = 12;
    }
    setState(0);
    newKind(*c, kShot);
    c->setP32(kShotSub, s);
    // shotContext reads the shot's sub-kind from the entry, so that has to be stored first.
    c->setP8(kKeeperState, shotContext(player, *c));
    c->setPf(kGoalDistSq, static_cast<float>(static_cast<std::uint32_t>(player->st.goalDistSq)));
    const std::uint8_t o = plai::nearestOpponent(player, 0);
    if (isNumber(o))
        c->setPf(kOpponentDistSq, player->st.distSqTo[o]);
    c->setP32(kShotSpeed, ballSpeed());
    std::uint8_t bits = 0;
    if (by < -static_cast<float>(h / 2))
        bits |= 0x04;
    std::uint8_t view = 1;
    if (plAiFreeToShoot(player)) {
        view = byPlayer(entry(0), player) ? 2 : 1;
        const float dir = plai::dirOf(player);
        // The cone is the angle from the goal direction to a point at z 939 on the goal line,
        // widened by a tenth and at least 0x800: 4096 becomes 4505.
        std::uint32_t w = plAngleDiff(player->st.goalAngle, player->angleToPoint(dir * 13465.0f, 939.0f)) * 11u / 10u;
        if (w < 0x800)
            w = 0x800;
        // The 262144 is added to the squared distance, so the extra reach is small: at 3000 units
        // the test goes to about 3043.
        if (gameAiIsDirectionClearFor(static_cast<std::uint16_t>(w > 0xFFFF ? 0xFFFF : w), player->st.goalAngle, player,
                                      static_cast<float>(static_cast<std::uint32_t>(player->st.goalDistSq)) + 262144.0f))
            view = 3;
    }
    c->setP8(kGoalView, view);
    const std::uint16_t sub = player->st.subState;
    // The change to 9 comes after shotContext has run, so a restart shot is still judged there as
    // sub-kind 1.
    if (s == 1 && player->st.action == 4 && (sub == 22 || sub == 27 || sub == 29 || sub == 36))
        c->setP32(kShotSub, 9);
    if (boxEntryTest(player))
        bits |= 0x02;
    c->setP8(kShotBits, bits);
    c->setP8(kBounces, d != nullptr ? static_cast<std::uint32_t>(d->bounceCount) & 0xFFu : 0u);
}

void plAiSetPassDecision(game::Player* player, std::int32_t mode, std::uint8_t target, std::uint8_t type)
{
    gameAiDecision* d = plai::record();
    if (d == nullptr || player == nullptr || !gameAiDecisionGate() || plAiPrecheck(player, 1) != 0)
        return;
    gameAiDecisionEntry& c = d->current;
    // A kick of type 1 with no receiver is flagged on the record and fills in no pass payload.
    if (target == 255 && type == 1) {
        d->setUntargetedKick();
        return;
    }
    // A pass may hold the commit back four frames; a second pass decision
    // in mode 2 meanwhile only changes the receiver.
    if (d->state == 0) {
        if (mode == 1) {
            d->state = 1;
            d->commitDelay = 4;
        }
    } else if (d->state == 1) {
        if (c.kindValue() == kPass) {
            d->state = static_cast<std::uint32_t>(mode);
            // After a mode 1 pass to 7, a mode 2 call naming 9 moves the state to 2 and changes
            // the receiver alone; type, speed and lane stay as first stored.
            if (mode == 2) {
                if (c.p8(kPassTarget) != target)
                    c.setP8(kPassTarget, target);
                return;
            }
        } else {
            d->state = 0;
        }
    }
    newKind(c, kPass);
    c.setP8(kPassTarget, target);
    c.setP8(kPassType, type);
    c.setP8(kPassZero8, 0);
    c.setP16(kPassZero16, 0);
    c.setP32(kPassSpeed, ballSpeed());
    // Stored before the receiver check, so a pass without a valid receiver still leaves lane 1.
    c.setP8(kLaneBits, 1);
    if (!isNumber(target))
        return;
    const game::Player* r = plai::player(target);
    const float tds = player->st.distSqTo[target];
    c.setPf(kTargetDistSq, tds);
    const std::uint16_t toward = player->st.angleTo[target];
    std::uint8_t lane = 1;
    // Lane 2 asks for cones that widen toward the passer: narrow over the whole distance, wider
    // within 2048 units, widest within 1024, and nobody within 256.
    if (gameAiIsDirectionClearFor(0x1000, toward, player, tds) &&
        gameAiIsDirectionClearFor(0x2000, toward, player, 2048.0f * 2048.0f) &&
        gameAiIsDirectionClearFor(0x3000, toward, player, 1024.0f * 1024.0f) &&
        !plai::opponentWithin(player, 256.0f * 256.0f))
        lane = 2;
    if (type == 1 && !gameAiIsDirectionClearFor(0x800, toward, player, tds))
        lane = 3;
    // This can override lane 2. For a receiver beyond 2304 units the count stops at 2048.
    if (plAiCountInCone(player, toward, 0x800, tds > 2304.0f * 2304.0f ? 2048.0f * 2048.0f : tds, 2) > 0)
        lane = 3;
    std::uint8_t bits = lane;
    const float dir = plai::dirOf(player);
    // The passer's remaining x distance to the goal line, negative short of it. It is used
    // squared, so a passer at 8465 gives a search radius of 5000 around the receiver.
    const float e = dir * player->st.pos[0] - 13465.0f;
    const float rx = dir * r->st.pos[0];
    if (rx > 6732.5f && rx > dir * player->st.pos[0] && !plai::opponentWithin(r, 2048.0f * 2048.0f) &&
        plAiCountInCone(r, r->st.baseFacing, 0x2000, e * e, 1) == 0) {
        // A z of exactly 5160 sets neither bit. The lane value from 1 to 3 keeps to the two lowest
        // bits.
        if (absf(r->st.pos[2]) > 5160.0f)
            bits |= 0x10;
        else if (absf(r->st.pos[2]) < 5160.0f)
            bits |= 0x20;
    }
    c.setP8(kLaneBits, bits);
}

void plAiSetShotFollowDecision(game::Player* player, std::int32_t value)
{
    gameAiDecisionEntry* c = cur();
    if (c == nullptr || player == nullptr || !gameAiDecisionGate())
        return;
    setState(0);
    const std::uint8_t second = gameEventSecondSlot();
    // When the toucher before was a team-mate this is a plain touch, and the precheck inside that
    // call may still turn it into a regain.
    if (isNumber(second) && plai::sideOfNumber(second) == plai::sideOf(player)) {
        plAiDecideFromEvents(player);
        return;
    }
    const bool keeper = player->st.role == 0;
    if (keeper && plAiBallInOwnHalf(player)) {
        plAiSetKeeperDecision(player, 2, value);
        return;
    }
    if (entry(0).kindValue() != kShot) {
        plAiDecideFromEvents(player);
        return;
    }
    newKind(*c, kShotFollow);
    c->setP8(kKeeperSub, keeper && plAiInOwnPenaltyArea(player) ? 2 : 1);
    c->setP32(kKeeperValue, value);
}

bool plAiIsClearance(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = plai::sideOf(player);
    const float dir = plai::dirOf(player);
    const float f = dir * player->st.pos[0];
    // Only the player's own third counts: 4488.33 is a third of the 13465 from the middle to the
    // goal line.
    if (!plai::opponentWithin(player, 2560.0f * 2560.0f) || f > -4488.33f)
        return false;
    const gameAiDecisionEntry& e0 = entry(0);
    if (!isNumber(e0.slot()))
        return false;
    bool other = false;
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::uint8_t s = entry(i).slot();
        if (s != 0 && s != 255 && plai::sideOfNumber(isNumber(s) ? s : 1) != side)
            other = true;
    }
    // Without an opponent within 1024 units, one of the last six entries must belong to the other
    // side.
    if (!plai::opponentWithin(player, 1024.0f * 1024.0f) && !other)
        return false;
    const game::MatchState* ms = plai::match();
    const game::Ball* b = plai::ball();
    // 0x7FFF in the first coordinate means there is no landing point, and the tests on it are
    // skipped.
    if (ms != nullptr && ms->ballLandingPoint[0] != 0x7FFF) {
        const auto lx = static_cast<float>(ms->ballLandingPoint[0]);
        const auto lz = static_cast<float>(ms->ballLandingPoint[1]);
        const float g = dir * lx;
        bool scan = false;
        // From deep in his own end, a ball landing beyond -6732.5 is a clearance at once. A
        // shorter one, such as -7500, or one sent far out to the side, must also rise above 1024
        // within the scaled 48 ticks.
        if (f < -9264.0f) {
            if (g > -6732.5f)
                return true;
            if (g > -8240.0f)
                scan = true;
            else if (absf(lz - player->st.pos[2]) > 4136.0f && absf(lz) > 4136.0f)
                scan = true;
        }
        if (scan && b != nullptr) {
            std::uint32_t n = gameScaleFrames(48);
            if (n > static_cast<std::uint32_t>(game::kBallPathFrames))
                n = game::kBallPathFrames;
            for (std::uint32_t i = 0; i < n; ++i)
                if (b->pathY[i] < -1024.0f)
                    return true;
        }
        // A player at -8000 needs a landing point beyond -1267.5 here, with his side's front line
        // still in its own half.
        if (f + 6732.5f < g && f < -6732.5f && dir * gameAiFrontLineX(side) < 0.0f)
            return true;
        if (g < -13465.0f || absf(lz) > 8729.0f)
            return true;
    }
    return isNumber(e0.slot()) && plai::sideOfNumber(e0.slot()) != side && e0.kindValue() == kPass &&
           plAiInOwnPenaltyArea(player) && b != nullptr && plAngleDiff(b->dir, player->st.baseFacing) < 0x2000 &&
           b->speed > 0x2500;
}

bool plAiIsPassOnGoal(const game::Player* player, std::uint8_t target)
{
    const game::MatchState* ms = plai::match();
    // A valid receiver rules this out; the question is asked of kicks without one.
    if (player == nullptr || ms == nullptr || isNumber(target))
        return false;
    const std::uint8_t side = plai::sideOf(player);
    const float dir = plai::dirOf(player);
    if (ms->gameSideLostBall[side] == 1 || dir * player->st.pos[0] < 6732.5f)
        return false;
    if (ms->ballLandingPoint[0] != 0x7FFF && dir * static_cast<float>(ms->ballLandingPoint[0]) > 13465.0f &&
        absf(static_cast<float>(ms->ballLandingPoint[1])) < 1963.0f)
        return true;
    const gameAiTeam* t = gameAiTeamOf(side);
    const game::Ball* b = plai::ball();
    if (t == nullptr || b == nullptr || t->goalPathOpen == 0 ||
        plAiCountInCone(player, player->st.goalAngle, 0x1000,
                        static_cast<float>(static_cast<std::uint32_t>(player->st.goalDistSq)), 2) != 0)
        return false;
    // The first path point beyond the goal line decides: a z of 1500 there gives true and 2100
    // gives false, without looking at later points.
    for (int i = 0; i < game::kBallPathFrames; ++i)
        if (dir * b->pathX[i] > 13465.0f)
            return absf(b->pathZ[i]) < 1963.0f;
    return false;
}
