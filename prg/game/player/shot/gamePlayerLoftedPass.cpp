// The lofted pass (action 8): the charge, the choice of receiver or of a
// point in space, the kick motion timed to the ball, and the lofted kick
// at its key frame with its height, speed, curl and spin. The kick itself
// (all its kinds) also serves the free kick, the kick feint and the
// one-touch kick.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using plshot::d8;
using plshot::frames;
using plshot::mirror;
using plshot::motionId;
using plshot::rnd;
using plshot::strongFoot;

// Angles are 16-bit with a full turn at 65536, so the narrowing does the wrap: 0x12000 becomes
// 0x2000, and a small negative difference becomes a large angle.
inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

bool inSet(std::int32_t m, std::initializer_list<std::int32_t> set)
{
    return std::find(set.begin(), set.end(), m) != set.end();
}

// Ratings above a floor on a 0..99 scale (0 at or below it).
std::int32_t rating(const Player& p, int byte, std::int32_t floor)
{
    // With floor 40 an ability of 70 gives 30 * 100 / 60 = 50. An ability of 99 gives 98 for each
    // floor used here (30, 40 and 50), so the error terms of the form 99 - rating do not quite
    // reach zero.
    const std::int32_t v = p.ability(byte);
    return v > floor ? (v - floor) * 100 / (100 - floor) : 0;
}

bool randomOn()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// With the switch off no number is drawn at all, so the spin that uses this becomes a fixed value.
std::int32_t rndOn(std::int32_t n) { return randomOn() ? rnd(n) : 0; }

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// The controller's pass assist (0 for a player without a controller).
std::uint8_t passAssist(const Player& p)
{
    const Manager* m = Manager::current();
    // Also keeps padIndex inside the four pad setups. The 0 returned here is a real assist level
    // to the callers, so a player without a pad is treated like one with assist 0.
    if (m == nullptr || p.st.padIndex >= 4)
        return 0;
    return m->padSetups[p.st.padIndex].record[1];
}

// Plain ground distance. Many tests in this code compare squared distances instead, so check which
// of the two a limit is meant for.
float distOf(float ax, float az, float bx, float bz) { return std::sqrt(gameSquaredDistance(ax, az, bx, bz)); }

void setCode(Player& p, std::uint8_t action, std::uint16_t sub) { plshot::setActionDirect(p, action, sub); }

// A team-mate told to chase the ball the kick sends him.
void sendChaser(Player& r, std::int32_t entry)
{
    // The entry is 2 or 32 for the receiver of a kind 2 pass, and 255 for the chasers sent in the
    // follow-up of kickLofted.
    r.setAction(27, 0);
    plsp::entrySubState(r) = entry;
    r.postSyncEvent(2);
}

// Starts the timed kick motion q from frame j if the contact test accepts
// it at that play speed.
bool startTimed(Player& p, std::int32_t q, std::int32_t j, std::int32_t foot, std::uint16_t dir)
{
    if (q <= 0 || p.anime == nullptr)
        return false;
    const float f = p.motionSpeedFactor();
    // nf is the number of frames from start frame j to the key frame at play speed f. The contact
    // test is asked about that moment, so the foot and the ball have to meet on the key frame.
    const std::int32_t nf = plMotionFrameCount(plMotionKeyFrameOf(q) - j, f);
    if (p.situationEvalA(u16(q), foot, j, nf, dir, p.st.topSpeed, f, 0) == 0)
        return false;
    plshot::startKickMotion(p, q, j, foot, nf, dir, std::max(1.0f, static_cast<float>(nf) * gameFrameFactor()));
    // Written only on success, so a caller trying several start frames keeps the old kickDir until
    // one of them is accepted.
    plsp::kickDir(p) = dir;
    return true;
}

}  // namespace

// The launch speed of a chip over a length: the base speed the caller drew.
// The length is carried by the lift the caller gives the chip (a longer
// chip flies higher), so no rule of its own reshapes the speed.
std::int32_t Player::chipSpeed(std::int32_t length, std::int32_t baseSpeed, std::int32_t flag)
{
    (void)length;
    (void)flag;
    return baseSpeed;
}

// ------------------------------------------------------------ lift

std::int32_t Player::loftedKickLift(std::uint16_t dir, std::int32_t b, std::int32_t mode)
{
    Ball* ball = plMatchBall();
    const std::int32_t r12 = rating(*this, 12, 30), r14 = rating(*this, 14, 40), r15 = rating(*this, 15, 50);
    // 1.
    std::int32_t d = 0;
    // While stick bit 0x200 is held d stays 0, which lowers f and so raises the lift. The rating
    // of the weaker foot is divided by the class percentage: if classPercent(256) gives 512, a
    // rating of 60 counts as 30.
    if ((st.stickInput & 0x200) == 0) {
        if (strongFoot(*this))
            d = r15;
        else {
            const std::int32_t cp = classPercent(256);
            d = cp != 0 ? r15 * 256 / cp : r15;
        }
    }
    // 2.
    std::int32_t f = (d + d8(st.facing, dir) / 4) * 4;
    // 3.
    std::int32_t c = 0;
    // A fast ball moving nearly opposite to ballAngle is harder to keep down. The r14 rating is
    // the percentage chance of losing only up to a quarter of f; otherwise f is redrawn below half
    // its value. Either way c adds at least 8 to the lift.
    if (ball != nullptr && ball->speed > 4096 && d8(ball->dir, st.ballAngle) >= 96) {
        if (gameRandomPercent(static_cast<std::uint16_t>(std::max(0, r14))))
            f -= rnd(f / 4);
        else
            f = rnd(f / 2);
        c = 8 + rnd(5);
    }
    const std::int32_t m = motionId(*this);
    if (m == 237 || m == 255)
        c += (99 - r15) / 10 + 8;
    const bool near = hasNearOpponent(st.facing, 0x8000, 0x40000) ;
    // 4.
    std::int32_t result;
    if (mode == 1) {
        result = (99 - r15) / 10 + rnd(5) + b / std::max(1, f + 480) + 32;
    } else if (mode == 2) {
        // The base lift comes from kickLift. The term added for the length shrinks as r14 and r15
        // rise, and a low result with an opponent near is raised before the final 20 per cent is
        // added.
        const std::int32_t h = kickLift(384, this, b);
        const std::int32_t div = (r14 + 2048 + 2 * r15) * 2 - rnd(2 * r12);
        const std::int32_t mm = b / std::max(1, div);
        std::int32_t t = rnd(r12 / 14) + h + mm + 28;
        if (t < 44 && near)
            t += b / 4096 + r12 / 30 + 2;
        result = t * 12 / 10;
    } else {
        // The base is 18 for a length up to 10240 or with an opponent near, and 12 otherwise.
        // Shorter kicks get extra height below: at b = 2048 that is (10240 - 2048) / 640 = 12.
        result = b / std::max(1, f + 576) + rnd(5) + ((b <= 10240 || near) ? 18 : 12);
        if (b < 10240)
            result += (10240 - b) / 640;
    }
    // 5.
    const std::int32_t bb = std::min(b, 8192);
    // From b = 8192 on, both (400 - f) terms are worth about the same, since 8192 / 0x50000 is 1 /
    // 40. With f = 280 they add 3 each. With f above 400 they turn negative and flatten the kick.
    result += (400 - f) / 40 + c + (400 - f) * bb / 0x50000;
    result = std::clamp(result, 32, 96);
    // 6.
    if (mode == 0) {
        if (b < 6144)
            result = std::max(result, 46);
        // A side effect of mode 0: the backspin goes straight onto the ball, growing with the
        // length up to 8192. At b = 4096 it is -1280 before the random part. kickLofted reads
        // ball->spin after the call, so its copy must be taken after this function has run.
        if (ball != nullptr)
            ball->spin = (-2560 - rndOn(1024)) * std::min(b, 8192) / 8192;
    }
    return result;
}

// ------------------------------------------------------------ free lane

float Player::freestLane(float x, float z)
{
    // The given z is the answer when no lane qualifies, so the caller gets a usable value in every
    // case.
    float best = z;
    std::int32_t bestValue = -1;
    for (float dz : {-1024.0f, -512.0f, 0.0f, 512.0f, 1024.0f}) {
        const float c = z + dz;
        if (std::fabs(c) > 8729.0f)
            continue;
        const std::int32_t o = nearestOpponentTo(x, c);
        if (o > 0x400000)
            continue;
        // The test is strict, so between equal lanes the one tried first, with the lower z, is
        // kept.
        if (o > bestValue) {
            bestValue = o;
            best = c;
        }
    }
    return best;
}

// ------------------------------------------------------------ receiver

std::int32_t Player::pickPassReceiver(std::uint16_t ref)
{
    // Set before any return, so a result of 0 leaves kind 3, the pass into space, and
    // startLoftedPass relies on that.
    plsp::kickKind(*this) = 3;
    const bool computer = st.controlKind != 0;
    std::int32_t L;
    Player* preset = nullptr;
    if (computer) {
        // A computer player does not choose here: his receiver was already put in targetSlot. Only
        // the kind and the target point are worked out for him, and ref is replaced by the angle
        // to that receiver.
        preset = st.targetSlot >= 1 && st.targetSlot <= 22 ? plcPlayerAt(st.targetSlot) : nullptr;
        if (preset == nullptr)
            return 0;
        L = preset->st.ballDist;
        ref = angleToPoint(preset->st.pos[0], preset->st.pos[2]);
    } else {
        const std::uint8_t assist = passAssist(*this);
        // These two assist levels skip the search, so the pass goes into space with kind 3.
        if (assist == 1 || assist == 4)
            return 0;
        // The wanted length in steps of 1024: power 60 gives 7 * 1024 = 7168, and full power gives
        // 16384. The floor of 2048 keeps a light tap from asking for no length at all.
        L = st.kickPower >= 128 ? 0x4000 : std::max((st.kickPower >> 3) * 1024, 2048);
    }
    const std::int32_t n32 = frames(32);
    const float dir = static_cast<float>(st.attackDir);
    // Slots 1 to 11 belong to side 0 and 12 to 22 to the other side.
    const std::uint32_t first = plcSideIndex(*this) == 0 ? 1 : 12;
    const auto react = [&](Player& q) {
        // A team-mate too close to the kick gets action 27 with the kick's direction instead of
        // being a candidate. This happens while the loop runs, so the search changes players even
        // when it finds no receiver.
        q.st.workWordA = ref;
        setCode(q, 27, 64);
    };
    std::int64_t best = 0x7FFFFFFF;
    Player* R = nullptr;
    std::uint8_t bestKind = 3;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        Player* q = plcPlayerAt(n);
        if (q == nullptr || q == this || !q->isActive() || q->data == nullptr || q->st.action == 255)
            continue;
        // Candidates are judged by angle at the place they reach in 32 frames, while their length
        // uses the present ballDist.
        const float px = q->st.pos[0] + q->st.vel[0] * static_cast<float>(n32);
        const float pz = q->st.pos[2] + q->st.vel[2] * static_cast<float>(n32);
        const std::uint16_t ang = angleToPoint(px, pz);
        const std::int32_t u = d8(ang, ref);
        // Stands before the filters below, so that for a computer player too the team-mates other
        // than the preset one react when they are close to the line of the kick.
        if (q->st.ballDist <= 2560 && st.ballDist <= 640 && u <= 32 && !q->isBusyForAction()) {
            react(*q);
            continue;
        }
        if (!computer && (u > 16 || d8(ang, st.facing) >= 72))
            continue;
        if (computer && q != preset)
            continue;
        const std::int32_t l = q->st.ballDist;
        const float X = q->st.pos[0] * dir;
        const std::int32_t h = d8(st.baseFacing, ang);
        if (l <= 2560 && st.ballDist < 640 && (h >= 48 || l <= 1536) && u <= 32 && !q->isBusyForAction()) {
            react(*q);
            continue;
        }
        const std::int32_t o = std::abs(L - l);
        // The length may miss the wanted one by 4096 and by 40 per cent of it, whichever is
        // smaller. For L = 5120 the limit is 2048; for L = 16384 it is 4096.
        if (o > 4096 || o > (4 * L) / 10)
            continue;
        std::uint8_t kind;
        // Kind 2 plays the ball ahead of the receiver. The allowed length shrinks with his angle
        // off baseFacing: 12288 straight ahead, but only 2048 at h = 80.
        if (X > -6144.0f && X < 9776.0f && h <= 80 && l < (96 - h) * 128) {
            if (o <= 2048)
                kind = 2;
            else {
                if (st.ballDist < 640 && l < 1536)
                    react(*q);
                continue;
            }
        } else {
            if (st.ballDist < 640 && l < 1536) {
                react(*q);
                continue;
            }
            if (l < 2048)
                continue;
            if (!computer && (d8(ang, st.facing) >= 56 || u >= 32))
                continue;
            // Kind 1 is the pass to the side or over a short length, outside the deep own half;
            // the rest become kind 0, aimed at the man himself.
            kind = (((h >= 40 && h < 80) || l < 4096) && X > -2048.0f) ? 1 : 0;
        }
        // Angle and length errors are multiplied; the + 1 keeps the length error counting for a
        // man exactly on the line. Angle 0 with error 1000 costs 1000 and beats angle 4 with error
        // 300, which costs 1500.
        const std::int64_t cost = static_cast<std::int64_t>(u + 1) * o;
        if (computer || cost < best) {
            best = cost;
            R = q;
            bestKind = kind;
        }
    }
    if (R == nullptr)
        return 0;
    // From here the kind also decides which target fields are filled: kinds 0 and 1 set only the x
    // and kickLofted takes the z from the receiver, while kind 2 sets both.
    plsp::kickKind(*this) = bestKind;
    const float rx = R->st.pos[0] + R->st.vel[0] * static_cast<float>(n32);
    switch (bestKind) {
    case 0:
        plsp::kickTargetX(*this) = std::round(rx);
        break;
    case 1: {
        float g = 0.0f;
        const std::int32_t rd = R->st.ballDist;
        const std::int32_t on = R->distToNearestOpponent();
        if (std::abs(L) >= 20 * 256 && R->st.pos[0] * dir <= 7728.0f && on > 0x400000 &&
            d8(st.baseFacing, angleToPoint(R->st.pos[0], R->st.pos[2])) <= 80 && std::fabs(R->st.pos[0]) < 9264.0f) {
            // The lead grows with the room around the receiver: an opponent 3072 away allows (3072
            // - 1024) / 2 = 1024, up to 1536. It is then cut by the distance left to x = 9520.
            float Lm = std::min((std::sqrt(static_cast<float>(on)) - 1024.0f) / 2.0f, 1536.0f);
            Lm = std::min(Lm, 9520.0f - std::fabs(R->st.pos[0]));
            const std::uint16_t toR = angleToPoint(R->st.pos[0], R->st.pos[2]);
            // The lead is lengthened in steps of 512 while the next step would turn the pass by no
            // more than 16. As g is tested before the addition, it can end up to one step beyond
            // Lm.
            while (g < Lm && d8(angleToPoint(R->st.pos[0] + dir * (g + 512.0f), R->st.pos[2]), toR) <= 16)
                g += 512.0f;
            // A receiver not facing the attack gets a shorter lead: a difference of 64 leaves
            // three quarters of it.
            g = g * static_cast<float>(256 - d8(st.baseFacing, R->st.facing)) / 256.0f;
        }
        (void)rd;
        plsp::kickTargetX(*this) = std::round(rx + dir * g);
        break;
    }
    default: {
        const float D = distOf(st.pos[0], st.pos[2], R->st.pos[0], R->st.pos[2]);
        const std::int32_t k = rating(*this, 14, 40);
        // The lead is drawn up to a bound that grows with the distance and with a poor r14 rating.
        // For k = 50 and D = 5000 the bound is 490 + 1400 + 512 = 2402.
        float g = static_cast<float>(rnd((99 - k) * 10 + static_cast<std::int32_t>(28.0f * D / 100.0f) + 512));
        g = g * static_cast<float>(256 - d8(st.baseFacing, R->st.facing)) / 256.0f;
        g = std::min(g, gameIsPlayOn() ? 2560.0f : 2048.0f);
        const float x = R->st.pos[0] + R->st.vel[0] * static_cast<float>(frames(8)) + dir * g;
        plsp::kickTargetX(*this) = std::round(x);
        // The lane is chosen at the x just stored, so the x has to be set first.
        plsp::kickTargetZ(*this) = freestLane(plsp::kickTargetX(*this), R->st.pos[2]);
        break;
    }
    }
    return R->st.slot;
}

// ------------------------------------------------------------ the lofted kick

void Player::kickLofted()
{
    Ball* ball = plMatchBall();
    Manager* mgr = Manager::current();
    if (ball == nullptr)
        return;
    if (st.kickPower > 128)
        st.kickPower = 128;
    const float dirSign = static_cast<float>(st.attackDir);
    const bool playOn = gameIsPlayOn();
    const std::int32_t r14 = rating(*this, 14, 40), r15 = rating(*this, 15, 50), r19 = rating(*this, 19, 50);
    const std::int32_t r20 = rating(*this, 20, 50);
    // Slot numbers outside 1 to 22, such as 0 for no receiver and the marker 128, give a null R
    // here.
    Player* R = st.targetSlot >= 1 && st.targetSlot <= 22 ? plcPlayerAt(st.targetSlot) : nullptr;
    const std::uint8_t kind = plsp::kickKind(*this);
    const plBallPathPoint b0 = plBallPathAt(0);
    const std::int32_t m = motionId(*this);
    std::uint16_t dir = st.facing;
    std::int32_t d = 0, lift = 32, speed = 0x4000;
    // Kinds 7 and 8 do not change this copy, so they launch with the spin the ball already had.
    std::int32_t spin = ball->spin;

    // The curl of kinds 1 to 4: the kick error, the motion's own curl side,
    // and a bent ball for a strong-footed kick with no keeper in the way.
    const auto curlAsKind1 = [&](std::uint16_t a) {
        // kickSpread was left by startLoftedPass: the angle between the planned swing and the kick
        // direction, divided by 256.
        applyKickError(a, this, plsp::kickSpread(*this));
        if ((plshot::motionKickFlags(anime) & 1) != 0)
            ball->curlLeft = static_cast<std::uint8_t>(mirror(*this) == 0 ? 1 : 0);
    };
    const auto tryBend = [&](std::int32_t L) {
        if (strongFoot(*this) && m != 925 && keeperBlocksPath(this) == 0 && plshot::pct(r14 + 30)) {
            setCurlAmount();
            scaleCurlBySpeed(30720, L);
            // The better the r20 rating, the more likely the bend is trimmed to 70 per cent: a
            // rating of 70 gives a 50 per cent chance.
            if (plshot::pct(r20 - 20))
                ball->curl = u16(ball->curl * 7 / 10);
        }
    };
    // The speed search flies the kick with its own spin; the ball keeps the
    // spin, curl and side it has now.
    const auto search = [&](std::int32_t mode, std::int32_t dd, std::int32_t L, float H) {
        const std::int32_t keepSpin = ball->spin;
        const std::uint16_t keepCurl = ball->curl;
        const std::uint8_t keepSide = ball->curlLeft;
        ball->spin = spin;
        // dir and spin are captured by reference, so each case must set them before it calls the
        // search.
        const std::int32_t v = kickSpeedToPoint(mode, this, dir, dd, L, H);
        ball->spin = keepSpin;
        ball->curl = keepCurl;
        ball->curlLeft = keepSide;
        return v;
    };

    switch (kind) {
    case 0:
    case 1: {
        if (R != nullptr) {
            if (kind == 0) {
                // The receiver has moved since the motion began, so in open play his point is
                // worked out afresh at the moment of the kick. At a restart he is aimed at where
                // he stands, no deeper than 10288 toward the attacked end.
                if (playOn)
                    plsp::kickTargetX(*this) = std::round(R->st.pos[0] + R->st.vel[0] * static_cast<float>(frames(32)));
                else
                    plsp::kickTargetX(*this) =
                        dirSign * std::min(R->st.pos[0] * dirSign, 10288.0f);
            }
            const float tz = R->st.pos[2];
            dir = plAngleBetween(b0.x, b0.z, plsp::kickTargetX(*this), tz + R->st.vel[2] * 32.0f);
            d = static_cast<std::int32_t>(distOf(ball->pos[0], ball->pos[2], plsp::kickTargetX(*this), tz));
            plsp::kickTargetZ(*this) = tz;
        } else {
            dir = u16(plsp::aimDir(*this));
            d = static_cast<std::int32_t>(distOf(ball->pos[0], ball->pos[2], plsp::kickTargetX(*this), plsp::kickTargetZ(*this)));
        }
        d = std::clamp(d, 2048, playOn ? 14336 : 16384);
        curlAsKind1(dir);
        lift = loftedKickLift(dir, d, 0);
        // Must follow loftedKickLift, which has just written the spin for this length onto the
        // ball. The search needs it, and puts the old ball value back afterwards.
        spin = ball->spin;
        tryBend(lift);
        speed = search(3, d, lift, -352.0f);
        // The launch uses the lift found in the shared field after the search, not the one that
        // was passed in.
        lift = plShared().motionChoiceLift;
        break;
    }
    case 2: {
        const float tx = dirSign * std::min(plsp::kickTargetX(*this) * dirSign, 10800.0f);
        const float tz = plsp::kickTargetZ(*this);
        dir = plAngleBetween(b0.x, b0.z, tx, tz);
        d = static_cast<std::int32_t>(distOf(ball->pos[0], ball->pos[2], tx, tz));
        lift = loftedKickLift(dir, d, 2);
        if (d < 6144)
            lift = std::max(lift, 36);
        curlAsKind1(dir);
        tryBend(lift);
        spin = -3584 - rndOn(1024);
        speed = search(0, d, lift, -128.0f);
        lift = plShared().motionChoiceLift;
        // An error that goes in one direction: the kick climbs higher and loses speed, so it drops
        // short. With r = 3 the lift gains 3 and the speed loses about 564.
        const std::int32_t r = rnd((99 - r14) / 10);
        lift += r;
        speed -= r * (188 + gameRandomSigned(64));
        if (R != nullptr) {
            const std::uint8_t side = plcSideIndex(*this);
            // Asks who stands nearest to a point 1536 short of the target. If that is the receiver
            // himself he is sent with entry 2; otherwise the flight is predicted first and he goes
            // with entry 32.
            gameAiFindNearestTwo(side, tx - dirSign * 1536.0f, tz, 0, 1);
            const std::uint8_t* pair = gameAiCandidatePair(side);
            if (pair != nullptr && pair[0] == R->st.slot) {
                sendChaser(*R, 2);
            } else {
                ball->predictPath(kBallPathFrames);
                sendChaser(*R, 32);
            }
            st.targetSlot = R->st.slot;
            R->postSyncEvent(2);
        }
        break;
    }
    case 3:
    case 4: {
        dir = u16(plsp::aimDir(*this));
        // Only the power sets the length here: 64 gives 8192, and a full 128 gives 16384, which is
        // cut to 14336.
        d = std::clamp((st.kickPower >> 3) * 1024, 2048, 14336);
        lift = loftedKickLift(dir, d, 0);
        spin = ball->spin;
        curlAsKind1(dir);
        tryBend(lift);
        speed = search(3, d, lift, -128.0f);
        lift = plShared().motionChoiceLift;
        const std::uint8_t side = plcSideIndex(*this);
        gameAiFindNearestTwo(side, b0.x + gameAngleXf(dir, static_cast<float>(d)), b0.z + gameAngleZf(dir, static_cast<float>(d)),
                             0, 1);
        const std::uint8_t* pair = gameAiCandidatePair(side);
        // The team-mate nearest to the landing point becomes the receiver. Zero means there is
        // none, and the follow-up then looks for a chaser by the predicted path.
        st.targetSlot = pair != nullptr && pair[0] != st.slot ? pair[0] : 0;
        break;
    }
    case 7: {
        // For kinds 5, 6, 7 and above kickTargetZ holds a direction, not a coordinate. Going
        // through a signed integer lets a negative angle wrap round.
        dir = u16(static_cast<std::int32_t>(plsp::kickTargetZ(*this)));
        d = std::clamp((st.kickPower >> 3) * 1024, 2048, 14336);
        speed = chipSpeed(d, 0x4000 + rnd(0x800), 0);
        // The lift rises with the length and stops at 20: 2048 gives 8, and 5120 or more gives 20.
        // No speed search is run for this kind.
        lift = std::min(d / 256, 20);
        st.targetSlot = 0;
        break;
    }
    case 8: {
        // The direction error for this kind is drawn here, which is why the common tail leaves it
        // out. With t = 3 the turn is 115 * 16 = 1840, about 10 degrees.
        const std::int32_t t = gameRandomSigned((99 - r14) / 10 + 1);
        std::int32_t w = (t * 384 / 10) * 16;
        if (gameRandomPercent(50) != (mirror(*this) != 0))
            w = -w;
        dir = u16(st.facing + w);
        speed = 6784 - 12 * st.speedPenalty;
        const std::int32_t full = 6400 - 12 * st.speedPenalty;
        // A fast runner pushes the ball further ahead so as not to overrun it. At speed 6900
        // without penalty the extra is drawn from 500 / 5 = 100.
        if (st.speed >= full)
            speed += rnd(std::abs(st.speed + 12 * st.speedPenalty - 6400) / 5);
        lift = 38 + rnd(4) - (st.speed >= 2048 ? 14 : 0);
        lift = std::max(lift, 15);
        applyKickError(st.moveDir, this, 0);
        st.targetSlot = 0;
        break;
    }
    default: {
        // 5, 6 and above: a lob along a given direction.
        dir = u16(static_cast<std::int32_t>(plsp::kickTargetZ(*this)));
        d = std::clamp((st.kickPower >> 3) * 1024, 2048, 16384);
        if (kind == 6)
            lift = d / (768 + 3 * r15 / 2) + rnd(5) + 16;
        else
            lift = loftedKickLift(dir, d, 0);
        lift = std::clamp(lift, 32, 96);
        spin = -3584 - rndOn(1024);
        // The less curl on the ball, the more backspin is taken off. Without the random parts a
        // curl of 64 gives -3584 + 32 * 28 + 512 = -2176, and no curl gives -384.
        if (ball->curl < 96)
            spin += (96 - ball->curl) * (28 + rnd(16)) + 512;
        speed = search(0, d, lift, -512.0f);
        lift = plShared().motionChoiceLift;
        const std::int32_t r = rnd((99 - r19) / 10);
        lift += r;
        speed -= r * (188 + gameRandomSigned(64));
        st.targetSlot = 0;
        break;
    }
    }
    plShared().lastKickKind = 21;

    // Common tail. 1. Direction error.
    std::int32_t g;
    if (playOn)
        g = strongFoot(*this) ? 2492 - 20 * r14 : classPercent(2492 - 20 * r14);
    else
        g = 1980 - 20 * r19;
    if (kind != 8)
        dir = u16(dir + gameRandomSigned(std::max(0, g)));
    // 2. Speed by the kick motion.
    speed = std::min(speed, 0x8800 + 40 * r15 - lift * 188 / 3);
    if (m == 263) {
        // This motion cannot play a low ball. The lift is brought up to at least 80 and paid for
        // in speed: from lift 60 the kick loses 2632.
        if (lift < 80) {
            speed += (lift - 80) * 1316 / 10;
            lift = 80 + rnd(8);
        }
        speed = std::min(speed, 10240);
    } else if (m == 818) {
        if (lift < 96) {
            speed += (lift - 96) * 1316 / 10;
            lift = 96 + rnd(8);
        }
        speed = std::min(speed, 14336);
        const float reachH = static_cast<float>(plcReach(*this, 1));
        if (ball->pos[1] > reachH)
            ball->pos[1] = reachH;
    } else if (inSet(m, {445, 516, 834})) {
        speed = std::min(speed, 22528);
    } else if (inSet(m, {305, 360, 442, 443, 517, 833, 835, 836, 837, 838})) {
        speed = computeKickSpeed(std::min(speed, 20480), lift, 9216, 6144);
    }
    // 3.
    dir = situationEvalJ(dir);
    if (kind != 8)
        ball->pos[1] = b0.y;
    if (playOn)
        dir = curlAimOffset(dir, 2 * lift);
    // 4.
    const std::int32_t cap = m == 734 ? 0x4400 : m == 735 ? 0x5000 : 0xA000;
    // Applied after all the cuts above, so whatever the motion or the errors took away, the ball
    // leaves with at least 6144.
    speed = std::clamp(speed, 6144, cap);
    const std::int32_t strength = plshot::motionKickFlags(anime) != 0 ? 0 : 0;
    (void)strength;
    // 5. The launch.
    ball->spin = spin;
    ball->launch(this, dir, speed, static_cast<float>(lift), false);
    if (kind == 8)
        plAiAssessOnBall(this);
    else
        plAiSetPassDecision(this, 1, st.targetSlot, restartKind() == 1 ? 12 : restartKind() == 3 ? 6 : 5);
    setBallTouchTiming(this);
    if (kind != 7)
        ball->notifyCamera();
    ball->state = kind == 8 ? 1 : 4;
    // The harder the kick, the shorter this time: at 6144 the speed takes away 1, and from 16384
    // on the result is zero.
    gameTeamWorkSet(static_cast<float>(frames(std::max(0, 2 + rnd(2) - speed / 4096))));
    ball->retouchDelay = static_cast<std::uint8_t>(frames(2));
    ball->touchFrameCounter = 1;
    st.contactState = 3;
    plShared().lastKickKind = 21;
    ball->setLastToucher(2);
    postBallSyncEvent(1);
    // targetSlot must be final for this kick by now, since the marker release is given that slot.
    plAiReleaseMarkers(st.targetSlot);

    // 6. Follow-up.
    if (mgr != nullptr && mgr->isControlMode(5))
        return;
    const std::uint8_t side = plcSideIndex(*this);
    // Works from the end point of the predicted path, so predictPath has to run first, as it does
    // before both uses. The kicker himself is not accepted.
    const auto nearestMate = [&]() -> Player* {
        const float* bp = mgr != nullptr ? mgr->actors.ballResultPoint : nullptr;
        if (bp == nullptr)
            return nullptr;
        gameAiFindNearestTwo(side, bp[0], bp[2], 0, 1);
        const std::uint8_t* pair = gameAiCandidatePair(side);
        if (pair == nullptr || pair[0] < 1 || pair[0] > 22 || pair[0] == st.slot)
            return nullptr;
        return plcPlayerAt(pair[0]);
    };
    if (kind <= 4) {
        if (kind == 0) {
            ball->predictPath(kBallPathFrames);
            // The receiver of kind 0 may be replaced by whoever stands nearest to where the ball
            // will really come down. If nobody qualifies, the first choice stays.
            if (Player* q = nearestMate())
                st.targetSlot = q->st.slot;
        }
        Player* r = st.targetSlot >= 1 && st.targetSlot <= 22 ? plcPlayerAt(st.targetSlot) : nullptr;
        // The receiver of kind 2 is left out because his own case has already sent him with entry
        // 2 or 32, which 255 would overwrite.
        if (r != nullptr && kind != 2) {
            sendChaser(*r, 255);
        } else if (r == nullptr) {
            ball->predictPath(kBallPathFrames);
            Player* q = kind != 2 ? nearestMate() : nullptr;
            if (q != nullptr)
                sendChaser(*q, 255);
            if (q != nullptr && mgr != nullptr && mgr->cursors != nullptr)
                mgr->cursors->request(q, 4);
            // Comes after the prediction, so that the path belongs to this kick when the referees
            // are asked.
            if (mgr != nullptr && mgr->referees != nullptr)
                mgr->referees->judge();
            const float* bp = mgr != nullptr ? mgr->actors.ballResultPoint : nullptr;
            if (bp != nullptr)
                setPieceHelperA(2, 1, bp[0], bp[2]);
        }
    } else if (kind <= 7) {
        ball->predictPath(kBallPathFrames);
        const float* bp = mgr != nullptr ? mgr->actors.ballResultPoint : nullptr;
        if (bp != nullptr) {
            // A ball predicted to end deep at the attacked end and between z -5160 and 5160 is
            // marked with toucher 3 in place of the 2 set at launch.
            if (bp[0] * dirSign > 8240.0f && std::fabs(bp[2]) < 5160.0f) {
                ball->setLastToucher(3);
                plAiReleaseMarkers(st.targetSlot);
            }
            setPieceLanding(static_cast<std::int32_t>(bp[0]), static_cast<std::int32_t>(bp[2]));
        }
        if (mgr != nullptr && mgr->referees != nullptr)
            mgr->referees->judge();
    } else if (mgr != nullptr && mgr->referees != nullptr) {
        mgr->referees->judge();
    }
}

// ------------------------------------------------------------ the starter

std::int32_t Player::startLoftedPass()
{
    Manager* mgr = Manager::current();
    Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    // In a network match only the owner of this player starts the kick; the others get 0 and
    // change nothing.
    if (mgr != nullptr && mgr->netJudge != 0 && !isSyncOwner())
        return 0;
    // This is the kind on entry. pickPassReceiver overwrites the field, so the later tests read
    // the field again rather than this copy. Kind 4 comes with its own direction and skips the
    // receiver search.
    const std::uint8_t kind = plsp::kickKind(*this);
    const bool computer = st.controlKind != 0;
    std::uint16_t ref;
    std::int32_t R = 0;
    if (computer) {
        if (kind == 4) {
            ref = u16(plsp::aimDir(*this));
            st.targetSlot = 0;
        } else {
            if (st.targetSlot == 0 || st.targetSlot == 255) {
                // 128 is not a player but a marker: with the return value 0 it makes runLoftedPass
                // turn the kick into the cross, action 9.
                st.targetSlot = 128;
                return 0;
            }
            ref = st.facing;
            R = pickPassReceiver(st.facing);
            st.targetSlot = static_cast<std::uint8_t>(R);
        }
    } else {
        if (kind == 4) {
            ref = u16(plsp::aimDir(*this));
        } else {
            // With the stick released the direction last held during the charge is used, so
            // letting go just before the kick does not lose the aim.
            ref = (st.stickInput & 0xFF) != 0 ? plInputDirection(this) : u16(plsp::stickDir(*this));
            plsp::aimDir(*this) = ref;
            const std::uint8_t assist = passAssist(*this);
            if (st.kickPower >= 128 && st.pos[0] * static_cast<float>(st.attackDir) > 4096.0f &&
                d8(st.baseFacing, st.facing) >= 96 && assist <= 1) {
                st.targetSlot = 128;
                return 0;
            }
            R = pickPassReceiver(ref);
            st.targetSlot = static_cast<std::uint8_t>(R);
        }
    }
    std::uint16_t direction;
    std::int64_t msq;
    if (R == 0) {
        if (!computer && kind != 4) {
            // Into space: a cross when it would land in front of goal.
            const std::int32_t d = (st.kickPower >> 3) * 1024;
            const plBallPathPoint b0 = plBallPathAt(0);
            const float px = b0.x + gameAngleXf(u16(plsp::aimDir(*this)), static_cast<float>(d));
            const float pz = b0.z + gameAngleZf(u16(plsp::aimDir(*this)), static_cast<float>(d));
            const float gx = static_cast<float>(st.attackDir) * 13465.0f;
            const std::uint8_t assist = passAssist(*this);
            const float X = st.pos[0] * static_cast<float>(st.attackDir);
            bool cross = false;
            // The landing point must lie within 4096 of the middle of the goal line (0x1000000 is
            // 4096 squared) and the aim within 32 of the goal angle.
            if (d8(ref, st.goalAngle) <= 32 && gameSquaredDistance(px, pz, gx, 0.0f) <= 0x1000000 &&
                (std::fabs(px) > 13465.0f || std::fabs(pz) < 5160.0f)) {
                std::int32_t cls = 0;
                if (X > 4096.0f || (X > 0.0f && d8(st.facing, st.baseFacing) <= 48))
                    cls = 1;
                else if (ball->pos[0] * static_cast<float>(st.attackDir) > 5120.0f && std::fabs(ball->pos[2]) > 5160.0f)
                    cls = 2;
                // Assist 0 accepts both classes; assist 1 accepts only class 2, the ball far
                // forward and out wide. Higher levels leave the pass as it is.
                if (cls != 0 && (assist == 0 || (assist == 1 && cls == 2)))
                    cross = true;
            }
            if (!cross && d8(ref, st.goalAngle) <= 48 &&
                (std::fabs(px) > 13209.0f || (std::fabs(px) > 2048.0f && std::fabs(pz) > 10777.0f)) &&
                (assist == 0 || assist == 2))
                cross = true;
            const std::int32_t side = d8(st.baseFacing, ref) & 0x7F;
            if (!cross && side >= 32 && side <= 96 &&
                std::fabs(ball->pos[2] + gameAngleZf(ref, static_cast<float>(d))) > 10777.0f && X > 4096.0f)
                cross = true;
            if (cross) {
                st.targetSlot = 128;
                return 0;
            }
            plsp::kickKind(*this) = 3;
        }
        if (plsp::kickKind(*this) != 3 && plsp::kickKind(*this) != 4)
            return 0;
        const std::int64_t d = static_cast<std::int64_t>(st.kickPower >> 3) * 1024;
        msq = d * d;
        direction = u16(plsp::aimDir(*this));
    } else {
        Player* r = plcPlayerAt(static_cast<std::uint32_t>(R));
        // The ball moves on during the swing, so the direction is measured from where it will be
        // in 16 frames.
        const plBallPathPoint b16 = plBallPathAt(frames(16));
        const float tz = r != nullptr ? r->st.pos[2] : 0.0f;
        direction = plAngleBetween(b16.x, b16.z, plsp::kickTargetX(*this), tz);
        msq = gameSquaredDistanceInt(st.pos[0], st.pos[2], plsp::kickTargetX(*this), tz);
    }
    gameSetPieceShared().kickReference = direction;
    const auto m = static_cast<std::int32_t>(std::min<std::int64_t>(msq, 0x7FFFFFFF));
    // The one-touch play comes before any prepared motion. When it takes the ball, 1 is returned
    // without setting a sub-state of action 8; the 8 is only kept in savedAction.
    if (tryOneTouchPlay(m) != 0) {
        st.savedAction = 8;
        postSyncEvent(2);
        return 1;
    }
    // Technique.
    const std::uint16_t a = trajectoryFrameSearch(direction, 16);
    // theta is how far the kick is turned away from the planned swing, and picks the technique
    // below. kickSpread keeps it in 256ths of a turn: 0x2000 becomes 32.
    const std::int32_t theta = plAngleDiff(a, direction);
    plsp::kickSpread(*this) = static_cast<std::uint16_t>(theta >> 8);
    const std::int32_t mir = u16(a - direction) <= 0x8000 ? 1 : 0;
    const auto started = [&](std::uint16_t sub) {
        setCode(*this, 8, sub);
        return 1;
    };
    const std::int32_t spd = st.speed;
    // The sub-state given to started() must match the branch of runLoftedPass that plays that
    // motion. 0x7000 is about 157 degrees, 0x5000 about 112 and 0x1800 about 34.
    if (theta >= 0x7000)
        return startLargeTurnKick(direction, st.facing, mir, spd) != 0 ? started(7) : 0;
    if (theta >= 0x5000)
        return startTurnSideKick(direction, st.facing, mir, spd, m, 0) != 0 ? started(7) : 0;
    if (theta > 0x1800) {
        // m is a squared length: 0x1900000 is 5120 squared and 0x7900000 is 11264 squared.
        if (m < 0x1900000) {
            const std::int32_t r = ballTouchEvalA(direction, spd, u16(theta), mir, 0, m);
            return r == 1 ? started(9) : r == 2 ? started(10) : 0;
        }
        if (m < 0x7900000 && theta <= 0x3000)
            return ballTouchEvalB(direction, st.facing, mir, spd) != 0 ? started(5) : 0;
        // A long kick with a turn below 0x2C00 passes this test and is played by the straight
        // branches further down.
        if (theta >= 0x2C00) {
            const std::int32_t q = pickKickMotion(mir, this, st.facing, direction, m);
            const std::uint16_t kd = plShared().motionChoiceDir;
            for (std::int32_t j : {6, 4, 2, 0})
                if (startTimed(*this, q, j, mir, kd)) {
                    // startTimed has just stored the direction of the chosen motion, so the real
                    // kick direction is put back after it.
                    plsp::kickDir(*this) = direction;
                    return started(4);
                }
            return 0;
        }
    }
    // Almost straight ahead the strong foot is taken; further round, the side on which the
    // direction lies decides.
    const std::int32_t foot = d8(st.facing, direction) <= 24 ? plcStrongFoot(*this)
                                                             : (u16(direction - st.facing) <= 0x8000 ? 1 : 0);
    if (m < 0x7900000) {
        // The order matters: the second starter is only tried when the first one refuses, and both
        // lead to sub-state 10.
        if (startContestedTouch(foot, direction, st.moveDir, spd, 0,
                                static_cast<std::int32_t>(std::sqrt(static_cast<float>(m)))) != 0 ||
            startFootKick(direction, st.facing, foot, spd, m) == 1)
            return started(10);
        if (m < 0x1900000)
            return ballTouchEvalC(direction, st.facing, foot, spd) != 0 ? started(6) : 0;
        return ballTouchEvalB(direction, st.facing, foot, spd) != 0 ? started(5) : 0;
    }
    const std::int32_t gk = startStraightKick(direction, st.facing, foot, spd);
    if (gk == 1)
        return started(3);
    // 255 ends the attempt for this frame. Any other result except 1 goes on to the search for a
    // timed motion below.
    if (gk == 255)
        return 0;
    for (std::int32_t j : {10, 12, 14}) {
        const std::int32_t q = pickKickMotionAt(st.facing, j, direction, foot);
        const std::int32_t qf = plShared().motionChoiceMirror;
        for (std::int32_t s : {6, 4, 2}) {
            (void)s;
            if (startTimed(*this, q, j, qf, direction))
                return started(3);
        }
    }
    return 0;
}

// ------------------------------------------------------------ the handler

void Player::actKickToReceiver() { runLoftedPass(); }

void Player::runLoftedPass()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr)
        return;
    addStamina(-400);
    // Both are read before the motion is stepped, so the later comparisons of f and k use the
    // frame from before this step.
    const std::int32_t k = plMotionKey(anime), f = plMotionFrame(anime);
    setHeadLook(k != 0 && f > k ? 1 : 0);
    setEyeLook(2);
    const auto kick = [&] {
        // The kick is tried only on the key frame, and only if the contact test agrees. If it
        // refuses, the motion goes on without a kick.
        if (anime != nullptr && anime->isAtKeyFrame()) {
            st.contactState = 3;
            if (situationEvalE(1) != 0)
                kickLofted();
        }
    };
    // Steps 1 to 3 of the charge; true when the frame's step is over.
    const auto chargeHead = [&](bool pressedGivesUp) -> bool {
        st.contactState = 4;
        if (st.controlKind == 0 && (st.stickInput & 0xFF) != 0)
            plsp::stickDir(*this) = plInputDirection(this);
        if (onBallStep(1) != 0)
            return true;
        if (canReceive()) {
            setAction(24, 0);
            return true;
        }
        // After setAction the true result makes the caller break, and the check of st.action below
        // the switch then skips the rest of the frame.
        if (!pressedGivesUp && (st.stickInput & 0x200) != 0 && (st.stickInput & 0x800) != 0) {
            setAction(1, 0);
            return true;
        }
        return false;
    };
    const auto toCross = [&] {
        plsp::kickKind(*this) = 0;
        plsp::actionSpeed(*this) = std::min(st.speed, st.topSpeed);
        setCode(*this, 9, 2);
        plsp::actionTally(*this) = 0;
    };
    const auto startKick = [&] {
        if (ballPlayHelperD(16) != 0) {
            // A result of 0 without the marker 128 changes nothing: sub-state 2 stays and the
            // start is tried again on the next frame.
            if (startLoftedPass() != 0) {
                postSyncEvent(2);
                return;
            }
            if (st.targetSlot == 128)
                toCross();
        }
    };

    switch (st.subState) {
    case 0:
        st.kickPower = 16;
        [[fallthrough]];
    case 8:
        // True only when the action was entered with sub-state 8. A start from 0 falls through
        // with its fresh power of 16 and skips this.
        if (st.subState == 8)
            initKickInput();
        st.subState = 1;
        [[fallthrough]];
    case 1: {
        if (chargeHead(false))
            break;
        if (tryCloseClearance() != 0)
            break;
        // The kick feint.
        if ((st.stickInput & 0x100) == 0 && (st.stickInput & 0x4000) != 0 && !isInMotionGroupC() &&
            st.ballDist < 512 && plBallPathAt(0).y > -160.0f && std::fabs(ball->vspeed) < 3760.0f) {
            plshot::feintKind(*this) = 1;
            plshot::feintStep(*this) = 0;
            std::uint8_t fs;
            const std::int32_t mm = motionId(*this);
            const std::uint16_t in = plInputDirection(this);
            if (mm == 46 || mm == 90)
                fs = static_cast<std::uint8_t>(mirror(*this) == 0 ? 1 : 0);
            else if (d8(in, st.facing) >= 14)
                fs = u16(st.facing - in) <= 0x8000 ? 1 : 0;
            else
                fs = static_cast<std::uint8_t>(plcStrongFoot(*this));
            plshot::feintSide(*this) = fs;
            setAction(64, 0);
            break;
        }
        // While the charge runs the possessor keeps dribbling, and the end of the charge is not
        // tested on such a frame.
        if (gameIsPlayerId(&gameMatch()->ballHolderId) && plcIsPossessor(*this)) {
            dribbleTouch();
            break;
        }
        if (plsp::kickKind(*this) != 4) {
            const std::uint16_t b = plInputDirection(this);
            // The aim may turn no more than 0x5000, about 112 degrees, away from the facing. Kind
            // 4 keeps the direction it was given.
            plsp::aimDir(*this) = plTurnToward(b, st.facing, 0x5000);
        }
        const plBallPathPoint p32 = plBallPathAt(32);
        const std::int32_t e = d8(st.baseFacing, st.facing) & 0x7F;
        // The ball will be close to the touchline in 32 frames and he faces across the pitch, so
        // there is no time to charge on. Far enough forward this becomes the cross, elsewhere
        // action 10.
        if (std::fabs(p32.z) > 8729.0f && e >= 32 && e <= 96) {
            if (st.pos[0] * static_cast<float>(st.attackDir) > 4096.0f)
                toCross();
            else
                setCode(*this, 10, 19);
            break;
        }
        // The charge ends when the input is let go, when the power reaches 112, or when a fast
        // ball runs off at an angle.
        const bool over = isChargingKick() == 0 || st.kickPower >= 112 ||
                          (ball->speed >= 4096 && d8(ball->dir, st.ballAngle) > 24);
        if (!over)
            break;
        // Set before the attempt, because a successful start replaces it with the sub-state of its
        // motion.
        st.subState = 2;
        startKick();
        break;
    }
    case 2:
        if (chargeHead(false))
            break;
        if (feintPassTest() != 0)
            break;
        if ((st.buttonInput & 0x200) != 0) {
            setAction(1, 0);
            break;
        }
        startKick();
        break;
    case 3:
    case 6:
    case 9:
        stepMotion();
        clampMotionEnd();
        // Sub-state 3 tries the kick before the feint; 6 and 9 fall through to the shared code,
        // where the feint comes first and can prevent the kick.
        if (st.subState == 3) {
            kick();
            if (feintShot() != 0)
                break;
            checkMotionEnd();
            break;
        }
        [[fallthrough]];
    case 4:
        // Sub-states 6 and 9 have already stepped their motion; without this test they would
        // advance twice in a frame.
        if (st.subState == 4)
            stepMotion();
        if (feintShot() != 0)
            break;
        kick();
        checkMotionEnd();
        break;
    case 5:
        stepMotion();
        clampMotionEnd();
        if (feintShot() != 0)
            break;
        kick();
        if (mayLeaveKick() != 0)
            runToBallTarget();
        else if (k == 0)
            // A bump's reaction has taken the place of the kick: with no key
            // frame left to strike at and no frame to break off from, he would
            // stand on its last frame for good, so its end hands him on.
            checkMotionEnd();
        break;
    case 7:
        stepMotion();
        clampMotionEnd();
        if (anime != nullptr && anime->isAtKeyFrame()) {
            kick();
            // Taken after the kick, so it holds the direction the ball was really given, errors
            // included.
            plsp::kickDir(*this) = ball->dir;
        }
        checkMotionEnd();
        break;
    case 10:
        stepMotion();
        clampMotionEnd();
        // The feint is only open up to the key frame; jumping clear is allowed from the fifth
        // frame after it.
        if (f <= k && feintShot() != 0)
            break;
        kick();
        if (f > k + 4)
            tryJumpClear(0);
        checkMotionEnd();
        break;
    case 11:
        st.contactState = 4;
        onBallStep(1);
        break;
    default:
        break;
    }
    // The switch may have moved him to the cross, the feint or another action, and the power and
    // display work below belongs only to this one.
    if (st.action != 8)
        return;
    isContactFrame();
    updateKickPower();
    if (st.controlKind == 0)
        showKickPower(st.kickPower);
    avoidGoalFrame();
    startAction69(0);
    postSyncEvent(27);
}

}  // namespace game
