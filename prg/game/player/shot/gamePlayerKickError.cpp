// What makes a kick imperfect: the swerve the ball takes (its curl divisor
// and side), the spread of the shot's direction, and the power a computer
// player puts into a kick at goal.
#include <cmath>

#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using namespace plshot;

std::uint32_t rnext() { return sysRandomNext(); }

// The match's set-piece flag and byte that a computer's free kick weighs
// are the two choices of his shot aim in the set-piece record: the flag
// says the shot side was flipped to the far post, the byte is the curl
// side (1 or 2; 0 before any computer aim of this free kick).
bool setPieceFlag() { return gameSetPieceByte(kSetPieceFarPostFlag) != 0; }
std::int32_t setPieceByte() { return gameSetPieceByte(kSetPieceCurlSide); }

// The motions of the kick-motion group, whose run-up does not pull the
// error toward the run.
bool inKickMotionGroup(std::int32_t m)
{
    return m == 209 || m == 213 || m == 214 || m == 215 || m == 244 || m == 246 || m == 730 || m == 747 ||
           m == 1079 || m == 1085;
}

}  // namespace

// The divisor the curl turns the ball by: the larger the error, the harder
// it bends. It lands within 56..2047 before the contact and jitter scaling.
std::uint16_t plCurlDivisorFor(std::int32_t c, std::uint32_t draw)
{
    // With c = 0 the result is 209 to 256; with c = 32 it is 128 less a draw of 0 to 175. A
    // negative difference wraps to a large unsigned value, which the range test below turns into
    // 56, the strongest bend.
    const auto v = static_cast<std::uint16_t>((64 - c) * 4 - static_cast<std::int32_t>(draw % static_cast<std::uint32_t>(4 * c + 48)));
    return (v < 57 || v >= 2048) ? 56 : v;
}

// Gathers one error figure c, turns it into the ball's curl divisor and picks the curl side. The
// steps are order-dependent, since each scales or limits what the earlier ones left. The result is
// 0 on every path; the effect is in ball->curl and ball->curlLeft.
std::int32_t Player::applyKickError(std::uint16_t a, Player* player, std::int32_t b)
{
    Ball* ball = plMatchBall();
    if (player == nullptr || ball == nullptr)
        return 0;
    Player& p = *player;
    std::int32_t c = std::max(b, static_cast<std::int32_t>(d8(a, p.st.facing)));
    // The side choice below needs the error as it was before the motion, height and mirror
    // adjustments.
    const std::int32_t c0 = c;
    const std::int32_t m = plshot::motionId(p);
    // This limit comes before the scaling, so c can still grow past it: 16 may become 24 for a
    // high ball and then 56 for a mirror mismatch.
    if ((m == 1940 || m == 1952 || m == 1959) && c > 16)
        c = 16;
    // Height is negative upward. With ability(40) at 32 the limit is -64, and a ball higher than
    // that scales the error by 1.0 to 1.5.
    if (plBallPathAt(0).y < static_cast<float>(-(p.ability(40) + 148) * 64 / 180))
        c = c * (10 + static_cast<std::int32_t>(rnext() % 6u)) / 10;
    const std::int32_t mir = plshot::mirror(p);
    if (mir != (atOrLeftOf(p.st.facing, a) ? 1 : 0))
        c = 2 * c + 8;
    const bool curled = p.st.action == 4 && (plshot::shotMarks(p) & 1) != 0;
    if (curled && c < 32)
        c = 32;
    const bool contactBit = (motionContactFlags(p.anime) & 2) != 0;
    std::uint8_t side;
    if (contactBit || curled)
        side = static_cast<std::uint8_t>(mir);
    else if (c0 <= 12)
        side = static_cast<std::uint8_t>(mir ^ 1);
    else
        side = atOrLeftOf(a, p.st.facing) ? 1 : 0;
    std::uint32_t div = plCurlDivisorFor(c, rnext());
    if (contactBit)
        div = div * 13 / 10;
    // Adds less than an eighth: 56 becomes 56 to 62. The divisor cannot end at 0, which
    // curlAimOffset reads as no curl.
    if (div / 8 != 0)
        div += rnext() % (div / 8);
    ball->curl = static_cast<std::uint16_t>(div);
    ball->curlLeft = side;
    return 0;
}

// Finds the exact direction from the ball to the aim point, adds up an error e from the kicker's
// ratings and situation, and last turns the direction by a random part of e. E weighs the run-up,
// keeper and weaker-foot terms.
std::uint16_t Player::computeShotDirection(std::int32_t base, std::int32_t E)
{
    if (st.action == 251)
        return st.facing;
    const Ball* b = plMatchBall();
    if (b == nullptr)
        return st.facing;
    const plBallPathPoint p0 = plBallPathAt(0);
    float tx = static_cast<float>(st.attackDir) * 13481.0f;
    // Close to the goal line between the posts the fixed target would be beside or behind the
    // ball, so it moves to 256 beyond the ball: from 13300 to 13556.
    if (b->pos[0] * static_cast<float>(st.attackDir) + 256.0f >= 13465.0f && std::fabs(b->pos[2]) < 939.0f)
        tx = b->pos[0] + static_cast<float>(st.attackDir) * 256.0f;
    std::uint16_t u = plAngleBetween(p0.x, p0.z, tx, static_cast<float>(plshot::aimOffset(*this)));
    const std::int32_t s16 = sc(*this, 16, 30), s18 = sc(*this, 18, 30);
    const std::int32_t run = plshot::runUpSpeed(*this);
    std::int32_t e = static_cast<std::uint16_t>((99 - s16) * 16 + base);
    if (run >= 0x1D00 && st.kickClock <= static_cast<float>(frames(32)) && E > 256)
        e += (run - 0x1500) / 2 + (163 - s18) * E * 8 / 256;
    if (keeperBlocksPath(this) != 0)
        e += (E * 2048) / (rnd(sc(*this, 4, 50)) + s18 + 256);
    const float vs = b->vspeed;
    if (st.kickClock < static_cast<float>(frames(40)) &&
        (b->speed > 0x2000 || p0.y <= -160.0f || std::fabs(vs) >= 3760.0f))
        e += 1024 + rnd((99 - s16) * 10);
    if (!plshot::strongFoot(*this) && ((plcAbilityWord(abilities, 28) >> 11) & 7u) <= 5)
        e += classPercent(12 * E) - 12 * E;
    e += (18 - s18 / 25) * plshot::kickTurn(*this);
    const MatchState* s = gameMatch();
    const bool held = s != nullptr && gameIsPlayerId(&s->ballHolderId);
    if ((ability(30) & 1) == 0 && !held && p0.y > static_cast<float>(-(ability(40) + 148) * 96 / 180) && !pct(s16))
        e += ((198 - s16) / 2) * static_cast<std::int32_t>(vs / 376.0f);
    if (d8(b->dir, st.facing) >= 32 && b->speed > 0x2000)
        e += std::min(b->speed, 0x4000) / 8;
    if (d8(b->dir, u) < 32 && b->speed > 0x1800 && vs < -3008.0f)
        e = static_cast<std::int32_t>(static_cast<float>(e) - vs * 64.0f / 188.0f);
    const std::uint8_t kind = plshot::kickKind(*this);
    // The factors act on the whole sum, so they must follow the additions. For e = 1000 and run =
    // 6000, kind 1 gives 1234 and kind 2 gives 1200.
    if (kind == 1)
        e = e * 12 / 10 + run / 200 + 4;
    else if (kind == 2)
        e = e * 12 / 10;
    else if ((plshot::shotMarks(*this) & 2) != 0)
        e = e * 7 / 10;
    // An e of 0 or less leaves the exact aim untouched.
    if (e > 0) {
        const std::int32_t g = d8(st.moveDir, u);
        const bool pull = (g >= 88 && run > 0xA00) || (g >= 48 && run > 0x1200) ||
                          (run > 0x1700 && (st.kickClock <= static_cast<float>(frames(48)) || distToOpponentLead() < 0x10000) &&
                           !inKickMotionGroup(plshot::motionId(*this)) && g >= 16);
        if (pull)
            u = atOrLeftOf(u, st.moveDir) ? static_cast<std::uint16_t>(u - rnd(e)) : static_cast<std::uint16_t>(u + rnd(e));
        else
            u = static_cast<std::uint16_t>(u + gameRandomSigned(e));
    }
    return u;
}

// The result is signed. The header at goal divides it by 8 for its lift and comes through the
// branch for actions other than 4 and 48, where a negative value keeps the ball down.
std::int32_t Player::computeAiKickPower()
{
    if (st.action == 251)
        return 128;
    const Ball* b = plMatchBall();
    if (b == nullptr)
        return 0;
    const float gx = static_cast<float>(st.attackDir) * 13465.0f;
    const std::int32_t d = plcTrunc(std::sqrt(gameSquaredDistance(b->pos[0], b->pos[2], gx, 0.0f)));
    const std::int32_t s16 = sc(*this, 16, 30), s17 = sc(*this, 17, 30), s18 = sc(*this, 18, 30);
    if (st.action == 48) {
        std::int32_t v;
        if (b->curl <= 64)
            v = 7;
        else if (b->curl <= 80)
            v = 7 - static_cast<std::int32_t>(rnext() % 2u);
        else
            v = 6;
        v -= 1;
        if (plshot::kickKind(*this) == 2) {
            if (setPieceFlag() && pct(50))
                v -= 1;
            v = std::max(v, 5);
        } else {
            // A curl side of 0 lifts v to at least 7, side 1 to at least 6, side 2 to at least 5,
            // so the power is 40 to 56, and 8 more from 5376 away.
            v = std::max(v, 7 - setPieceByte());
            if (d >= 0x1500)
                v += 1;
        }
        v = std::min(v, 11);
        return std::min(8 * v, 128);
    }
    if (st.action != 4) {
        if (d <= 2048)
            return (-5 - static_cast<std::int32_t>(rnext() % 4u)) * 8;
        const std::int32_t dd = d - 2048;
        const std::int32_t r = rnd((99 - s16) / 10 + (99 - sc(*this, 21, 50)) / 10 + 1);
        // Lower ratings widen the range of r, so the higher kick comes up more often. At dd = 7040
        // with draws of 0, it gives -6 against -20 for r = 0.
        std::int32_t P = r != 0 ? dd / (704 - static_cast<std::int32_t>(rnext() % 64u)) - 16
                                : dd / (1536 - static_cast<std::int32_t>(rnext() % 256u)) - 24;
        return std::min(P, 128);
    }
    const std::int32_t dd = std::max(d - 2048, 0);
    Player* k = plshot::opposingKeeper(*this);
    // Without an opposing keeper the distance counts as endless, which rules out the branches for
    // a near keeper.
    const std::int32_t kd = k != nullptr ? static_cast<std::int32_t>(st.distSqTo[k->st.slot]) : 0x7FFFFFFF;
    if (kd < 0x100000 && rnext() % 5u != 0 && dd < 0x1400)
        return 8 + 8 * static_cast<std::int32_t>(rnext() % 3u);
    if (kd < 0x900000 && pct(s18) && s18 > s17) {
        std::int32_t P = dd / 2048 + 8 + 8 * static_cast<std::int32_t>(rnext() % 3u);
        // The chance is rolled again here, apart from the roll that opened this branch.
        if (!pct(s18) && !plshot::strongFoot(*this) && ((plcAbilityWord(abilities, 28) >> 11) & 7u) <= 3)
            P += 8 * (classPercent(dd / 256) - dd / 256);
        const MatchState* s = gameMatch();
        if (s != nullptr && !gameIsPlayerId(&s->ballHolderId)) {
            const std::int32_t level = gameAiComLevel(this);
            if (level == 5)
                P += 24;
            else if (level == 4)
                P += 16;
        }
        return std::min(P, 128);
    }
    // The draw comes first and is used up even when the keeper is far away.
    if (rnext() % 4u == 0 && kd < 0x400000 && k != nullptr && d8(st.angleTo[k->st.slot], b->dir) <= 12)
        return std::min(dd / 2048 + 56, 128);
    bool far;
    std::int32_t P;
    if (kd > 0x900000 && dd > 0xC00) {
        far = true;
        // For dd = 4608 and a draw of 0 this is 48, and the step for more than 4096 below makes it
        // 80.
        P = 8 * dd / (0x480 - static_cast<std::int32_t>(rnext() % 256u)) + 16;
        if (dd > 0x1200)
            P += 40 + static_cast<std::int32_t>(rnext() % 2u);
        else if (dd > 0x1000)
            P += 32;
    } else {
        far = false;
        if (kd <= 0x400000 && dd < 0x1400 && rnext() % 2u == 0)
            return 8;
        if (dd < 0x1400 && rnext() % 3u == 0 && !hasNearOpponent(b->dir, 40, static_cast<float>(0x100000)))
            return 8 + 8 * static_cast<std::int32_t>(rnext() % 3u);
        P = 8 * dd / (0x500 - static_cast<std::int32_t>(rnext() % 96u)) + 16;
    }
    // The shooter's own level: the match's setting moved by his ability.
    const std::int32_t level = gameAiComLevel(this);
    // At the two lowest levels the power is scattered upward, and a failed roll replaces it with 8
    // or adds 40, so such a shooter hits either too weakly or too hard.
    if (level <= 1) {
        if (far)
            P += 8 * rnd((99 - s16) / 33 + 3);
        else
            P += 8 * static_cast<std::int32_t>(rnext() % 6u);
        if (!pct(far ? s16 : s16 + 10 * level))
            P = rnext() % 2u == 0 ? 8 : P + 40;
        if (d8(st.facing, st.goalAngle) <= (far ? 32 : 48) && pct(s17) && pct(sc(*this, 25, 40)))
            P += 16;
    }
    // The same 128 at which isChargingKick stops a person's charge.
    return std::min(P, 128);
}

}  // namespace game
