// The cross (action 9): a few frames of carry out wide, then a target in
// front of goal, a technique and motion from the turn between body and
// target, and at the key frame the strike that brings the ball down at the
// target with its height, speed, lift and spin.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

// Runs the cross as a state machine on st.subState. Steps 0 to 2 set up and carry the ball until
// tryStartCross picks a target, measures the turn to it and starts a motion, whose step number (16
// to 176) tells actCross how to play it. At the motion's key frame executeCross works out height,
// direction, lift, spin and speed, in that order, and launches the ball. The plsp fields carry
// kind, turn, target and carry speed from the early steps to the strike. plShared() is scratch
// space that helpers overwrite, so its values must be read before the next helper runs.
std::int32_t plKickSpeedFloor(std::int32_t motion, std::int32_t sp);

namespace {

using plshot::d8;
using plshot::frames;
using plshot::mirror;
using plshot::motionId;
using plshot::rnd;

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
inline std::uint32_t rnd32() { return sysRandomNext(); }

bool inSet(std::int32_t m, std::initializer_list<std::int32_t> set)
{
    return std::find(set.begin(), set.end(), m) != set.end();
}

bool randomOn()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

std::int32_t plain(const Player& p, int byte) { return datmanScaleAbove(p.ability(byte), 50); }
std::int32_t s14Of(const Player& p) { return datmanScaleAbove(p.ability(14), 40); }

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

float dist(float ax, float az, float bx, float bz) { return std::sqrt(gameSquaredDistance(ax, az, bx, bz)); }

// The height above which the ball counts as high for the crosser.
float highReach(const Player& p) { return static_cast<float>(-(p.ability(40) + 148) * 96 / 180); }

// A timed start of motion q at frame j toward the motion direction.
void startTimedCross(Player& p, std::int32_t q, std::int32_t j, std::int32_t nf, std::uint16_t md, std::int32_t foot)
{
    if (p.anime == nullptr)
        return;
    plshot::startKickMotion(p, q, j, foot, nf, md, 4.0f);
    p.st.workWordA = md;
}

}  // namespace

// ------------------------------------------------------------ direction error

std::uint16_t Player::crossDirWithError(std::uint16_t a)
{
    const std::int32_t s14 = s14Of(*this);
    // Cleared first because the caller reads it back as extra lift; here it becomes 16 when an
    // opponent is found in the lane.
    plShared().motionChoiceLift = 0;
    const std::int32_t m = motionId(*this);
    const std::int32_t actSpeed = plsp::actionSpeed(*this);
    // 1.
    std::int32_t c = 0;
    // c is the widest error, in 1/65536 turn. For a carry at speed it shrinks with ability: s14 =
    // 50 gives 844, s14 = 99 gives 256.
    if (actSpeed > 6912 - 12 * st.speedPenalty)
        c = 1444 - 12 * s14;
    else if (m == 925)
        c = 2048;
    // 2.
    if (mirror(*this) != plcStrongFoot(*this))
        c += classPercent(2048) - 1536;
    // 3.
    const std::int32_t e = 990 - 10 * s14;
    // A keeper in the path of a moving player adds e a second time; the next statement adds it in
    // any case.
    if (st.speed > 2048 && keeperBlocksPath(this) != 0)
        c += e;
    // The turn from facing to aim costs accuracy, less so for a higher s14. With s14 = 60 and a
    // quarter turn: 16384 / 20 = 819, plus e = 390, makes 1209, or about 6.6 degrees.
    c += static_cast<std::int32_t>(plAngleDiff(a, st.facing)) / (s14 / 5 + 8) + e;
    // 4.
    if (m == 925)
        c = c * (256 + 128 + static_cast<std::int32_t>(rnd32() & 0xFF)) / 256;
    // The weak-foot step subtracts 1536 and can leave the sum below zero; c is the bound of the
    // random draws below, so it must not be negative.
    c = std::max(c, 0);
    // 5. A blocked lane.
    if (actSpeed < 6400 && plsp::kickKind(*this) != 2) {
        const std::uint8_t other = static_cast<std::uint8_t>(plcSideIndex(*this) ^ 1);
        // The result is tested just for 255, nobody found; the opponent himself is taken from the
        // candidate pair. Squared distances run at 256 units to the metre, so 0x640000 is 10 m.
        if (gameAiFindNearestTwoInCone(other, st.pos[0], st.pos[2], a, 8, 0x640000) != 255) {
            plShared().motionChoiceLift = 16;
            const std::uint8_t* pair = gameAiCandidatePair(other);
            Player* O = pair != nullptr && pair[0] >= 1 && pair[0] <= 22 ? plcPlayerAt(pair[0]) : nullptr;
            if (O != nullptr) {
                const std::uint16_t toO = st.angleTo[O->st.slot];
                // An opponent within 4 m and 1/32 turn of the aim is passed on the side the aim
                // already lies. With toO = 0x4000 and a = 0x4100, away is 1 and the kick goes at
                // 0x4800 or more.
                if (plAngleDiff(toO, a) < 2048 && st.distSqTo[O->st.slot] <= static_cast<float>(0x100000)) {
                    const std::int32_t away = u16(a - toO) <= 0x8000 ? 1 : -1;
                    // One draw a statement: the order of the draws must not be
                    // left to the compiler, or two builds would play two
                    // different matches.
                    const std::int32_t e1 = gameRandomBelow(10 * s14);
                    const std::int32_t e2 = gameRandomBelow(c);
                    return u16(toO + away * (2048 + e1 + e2));
                }
            }
            // With somebody in the lane but not that close, the direction stays exact: c is not
            // applied, and the lift of 16 is the sole change.
            return a;
        }
    }
    // 6.
    if (st.speed > 6400 && (rnd32() & 3) != 0 && (d8(st.moveDir, a) > 31 || d8(st.facing, a) > 31))
        return plTurnToward(st.moveDir, a, u16(gameRandomBelow(c)));
    // The sign is drawn before the size, and the conditional evaluates just one of the two size
    // draws, so the sequence of random numbers stays fixed.
    return u16(a + ((rnd32() % 100) > 49 ? gameRandomBelow(c) : -gameRandomBelow(c)));
}

// ------------------------------------------------------------ strike

void Player::executeCross()
{
    Ball* ball = plMatchBall();
    Manager* mgr = Manager::current();
    if (ball == nullptr)
        return;
    // sp is the lack of skill: it widens the random spreads of height, distance and technique
    // below, so s14 = 99 gives sp = 0.
    const std::int32_t s14 = s14Of(*this), sp = 99 - s14;
    const std::int32_t s15 = plain(*this, 15), s19p = 99 - plain(*this, 19);
    const std::int32_t b15 = ability2(15);
    const bool playOn = gameIsPlayOn();
    const float dir = static_cast<float>(st.attackDir);
    const std::int32_t m = motionId(*this);
    Player* R = st.targetSlot >= 1 && st.targetSlot <= 22 ? plcPlayerAt(st.targetSlot) : nullptr;

    // 2. The height the ball comes down at.
    float H;
    if (R != nullptr) {
        const std::int32_t hR = R->ability(40) + 148;
        // Heights are negative upward and scaled to the receiver's body, with 180 as the
        // reference. For hR = 180, t(480) is -480, which is 1.875 m; a taller receiver gets a
        // higher ball.
        const auto t = [hR](std::int32_t K) { return static_cast<float>(-hR * K / 180); };
        if (R->distToNearestOpponent() >= 0x400000 && rnd32() % 5 == 0) {
            H = t(480) + static_cast<float>(gameRandomSigned(sp / 2));
        } else {
            Player* O = nullptr;
            const std::uint8_t other = static_cast<std::uint8_t>(plcSideIndex(*R) ^ 1);
            if (const std::uint8_t* pair = gameAiCandidatePair(other))
                O = pair[0] >= 1 && pair[0] <= 22 ? plcPlayerAt(pair[0]) : nullptr;
            const float dRO = O != nullptr ? gameSquaredDistance(R->st.pos[0], R->st.pos[2], O->st.pos[0], O->st.pos[2])
                                           : 1.0e12f;
            const bool fartherThanO =
                O != nullptr && gameSquaredDistance(R->st.pos[0], R->st.pos[2], ball->pos[0], ball->pos[2]) >
                                    gameSquaredDistance(O->st.pos[0], O->st.pos[2], ball->pos[0], ball->pos[2]);
            // The ball comes in higher, at 576 instead of 464, when the opponent is within 4 m and
            // nearer the ball than the receiver, or within 2.5 m wherever he stands. Without an
            // opponent dRO is 1.0e12, so the lower height is used.
            if ((dRO <= 0x100000 && fartherThanO) || dRO <= 0x64000) {
                const std::int32_t r = gameRandomBelow(sp / 2);
                H = t(576) + static_cast<float>(rnd32() % 100 < 50 ? r : -r);
            } else {
                H = t(464) + static_cast<float>(gameRandomSigned(sp / 2));
            }
        }
    } else if (playOn) {
        const std::int32_t r = gameRandomBelow(sp * 16 / 10);
        H = -352.0f + static_cast<float>(rnd32() % 100 < 50 ? r : -r);
    } else {
        const std::int32_t r = gameRandomBelow(2 * sp);
        const std::uint32_t low = rnd32() & 0x7F;
        H = -320.0f - static_cast<float>(low) + static_cast<float>(rnd32() % 100 < 50 ? r : -r);
    }

    // 3.1
    const plBallPathPoint b0 = plBallPathAt(0);
    float tx = plsp::kickTargetX(*this), tz = plsp::kickTargetZ(*this);
    // 3.2
    if (!playOn) {
        // At a restart the presses counted so far are replaced. Outside restart kind 3 the flatter
        // kind 1 comes up more often for a weaker kicker: one time in 12 at sp = 0, one in 7 at sp
        // = 59.
        if (restartKind() == 3)
            plsp::kickKind(*this) = 0;
        else
            plsp::kickKind(*this) = gameRandomBelow(std::max(1, 12 - sp / 10)) == 0 ? 1 : 0;
    }
    // 0 is the lofted ball, 1 a flatter one with lift up to 64, 2 or more the low one with lift up
    // to 20. In open play the value comes from the presses counted in actCross.
    const std::uint8_t kind = plsp::kickKind(*this);
    if (kind >= 2) {
        if (R != nullptr) {
            // The low ball is led along the receiver's run, with more frames the farther he is
            // from the ball: a ballDist of 4800 gives frames(46). Multiplying by dir before and
            // after the min puts the limit of 13209 at the attacked end, whichever way the team
            // plays.
            const float n = static_cast<float>(frames(R->st.ballDist / 160 + 16));
            tx = R->st.pos[0] + R->st.vel[0] * n;
            tz = R->st.pos[2] + R->st.vel[2] * n;
            tx = dir * std::min(tx * dir, 13209.0f);
        } else {
            tz = st.pos[2] > 0.0f ? -2344.0f : 2344.0f;
        }
    }
    std::uint16_t a = plAngleBetween(b0.x, b0.z, tx, tz);
    // 3.3
    const std::int32_t turn = d8(a, st.facing);
    applyKickError(a, this, turn);
    if (m == 244 && turn <= 16)
        ball->curlLeft = static_cast<std::uint8_t>(mirror(*this) == 0 ? 1 : 0);
    // 3.4 Curl.
    const bool strongPlayed = mirror(*this) == plcStrongFoot(*this);
    // Multiplying by dir turns the pitch so that the attack runs toward positive x; the side test
    // for the strong foot then holds for both ends.
    const float zs = b0.z * dir;
    const bool inside = b0.x * dir > 13209.0f && b0.z != 0.0f && (plcStrongFoot(*this) == 0 ? zs > 0.0f : zs < 0.0f);
    if (strongPlayed && !inside && plsp::kickVariant(*this) <= 0x4800 && m != 925 && keeperBlocksPath(this) == 0 &&
        plshot::pct(s14 + 30)) {
        setCurlAmount();
        if (st.pos[0] * dir < 9264.0f && plshot::pct(plain(*this, 20)))
            ball->curl = u16(ball->curl * 7 / 10);
    }
    // The curl and its side are kept here and written back just before the aim is corrected for
    // curl, so that correction and the launch use these values whatever the steps between leave in
    // the ball.
    const std::uint16_t c = ball->curl;
    const std::uint8_t cs = ball->curlLeft;
    // 3.5
    a = crossDirWithError(a);
    // Must be read right after crossDirWithError: kickSpeedToPoint hands its lift back through the
    // same shared field, and the extra lift for a blocked lane would be lost.
    const std::int32_t vs = plShared().motionChoiceLift;
    // 3.6
    const float d = dist(ball->pos[0], ball->pos[2], tx, tz);
    const std::int32_t rspin = randomOn() ? static_cast<std::int32_t>(rnd32() & 0x3FF) : 0;
    // Less means higher here. An ability(40) of 32 gives a limit of -96, so a ball at y = -100
    // counts as high and gets positive spin.
    const bool highBall = b0.y < highReach(*this);
    std::int32_t speed, L, spin;
    if (kind == 0) {
        const std::int32_t dd = std::clamp(static_cast<std::int32_t>(d), 0xC00, 0x3800);
        L = std::clamp(loftedKickLift(a, dd, 1) + vs, 32, 96);
        if (highBall)
            spin = 0x600 + rspin;
        else
            spin = plsp::kickVariant(*this) <= 0x2400 ? -0x400 - rspin : -0xC00 - rspin;
        // Spin makes up for missing curl: each step below 0x60 adds 24 to 31, so a ball with no
        // curl gains 2304 to 2976.
        if (ball->curl < 0x60)
            spin += (0x60 - ball->curl) * (24 + static_cast<std::int32_t>(rnd32() & 7));
        const std::int32_t keep = ball->spin;
        // The planned spin sits in the ball during the speed calculation, and the old one is put
        // back afterwards; the final spin is written shortly before the launch. L must be fetched
        // after the call, because it may come back changed.
        ball->spin = spin;
        speed = std::max(kickSpeedToPoint(0, this, a, dd, L, H), 0x3000);
        ball->spin = keep;
        L = plShared().motionChoiceLift;
    } else if (kind == 1) {
        std::int32_t q;
        if (playOn) {
            q = sp * 4 / 10;
            if (!strongPlayed)
                q += classPercent(q);
            if (keeperBlocksPath(this) != 0)
                q += 32;
        } else {
            q = s19p / 3 + 3;
        }
        // q is the distance spread in 1/256. In open play with the strong foot, no keeper in the
        // path, sp = 40, a carry speed of 5120 and a turn of 32, it is 16 + 20 + 8 = 44, so the
        // length is off by up to 43/256, about 17 percent.
        q += plsp::actionSpeed(*this) / 256 + d8(a, st.facing) / 4;
        const std::int32_t r = gameRandomBelow(q);
        const std::int32_t dd =
            std::clamp(static_cast<std::int32_t>(d) * (256 + (rnd32() % 100 < 50 ? r : -r)) / 256, 0xC00, 0x3800);
        const std::int32_t per = 0x160 + static_cast<std::int32_t>(rnd32() & 0x3F);
        // Lift grows with distance: 7680 (30 m) at per = 352 gives 21 + 18 = 39 before the random
        // stretch of the weaker kicker and the lane's extra lift.
        L = (dd / per + 0x12) * (256 + gameRandomBelow(sp / 5 + 24)) / 256 + vs;
        L = std::clamp(L, 32, 64);
        spin = highBall ? 0x600 + rspin : -0x400 - rspin;
        const std::int32_t keep = ball->spin;
        ball->spin = spin;
        // Kind 1 aims at a fixed height of 1.25 m, not at the H worked out for the receiver.
        speed = kickSpeedToPoint(5, this, a, dd, L, -320.0f);
        ball->spin = keep;
        L = plShared().motionChoiceLift;
    } else {
        std::int32_t q;
        if (playOn) {
            q = sp * 4 / 10;
            if (!strongPlayed)
                q = classPercent(q);
            if (keeperBlocksPath(this) != 0)
                q += 32;
        } else {
            q = s19p / 3 + 3;
        }
        const std::int32_t full = 6400 - 12 * st.speedPenalty;
        if (plsp::actionSpeed(*this) > full)
            q += (plsp::actionSpeed(*this) - full) / 64;
        q = q * sp / 200 + gameRandomBelow(q / 2);
        const std::int32_t r = gameRandomBelow(q);
        const std::int32_t dd = std::max(static_cast<std::int32_t>(d) * (256 + (rnd32() % 100 < 50 ? r : -r)) / 256, 0xC00);
        L = std::min(kickLift(0x180, this, dd), 20);
        spin = -512 - rspin;
        speed = chipSpeed(dd, st.reachSpeed * (50 + static_cast<std::int32_t>(rnd32() % 10)) / 100, spin);
        // Presses can have counted past 2; the kind is brought back to 2 once the low ball is
        // chosen.
        plsp::kickKind(*this) = 2;
    }
    // 3.7
    scaleCurlBySpeed(0x7800, L);
    // 3.8
    const std::int32_t M = 0x8800 + 60 * s15 + (b15 >= 95 ? 0x800 : 0) - 32 * L;
    // M falls as lift rises: s15 = 80, b15 below 95 and L = 64 give 34816 + 4800 - 2048 = 37568.
    speed = std::min(speed, M);
    // Kicking 48/256 turn or more away from the facing stored at the start of the carry may cost
    // speed: at 64 the ball keeps 240/256 of it. The skill roll stands first in the condition, so
    // it is drawn whatever the angle.
    const std::int32_t tAct = d8(a, plsp::actionDir(*this));
    if (static_cast<std::int32_t>(rnd32() % 100) >= s14 + 20 && tAct >= 48)
        speed = speed * (256 - tAct / 4) / 256;
    // 3.9
    if (m == 263) {
        speed = std::min(speed, 0x4000);
        L = std::max(L, 0x40);
    } else if (m == 399 || m == 515) {
        speed = std::min(speed, M * 7 / 10);
    } else if (inSet(m, {236, 255, 261, 442, 698, 701, 731, 732, 733, 734, 735, 833, 835})) {
        speed = std::min(speed, M - 0x800);
    } else if (m == 925) {
        L = std::min(L, 36);
    }
    // 3.10
    a = situationEvalJ(a);
    ball->spin = spin;
    ball->curl = c;
    ball->curlLeft = cs;
    // 3.11 Aim against the curl.
    bool pass;
    // The roll decides whether the aim allows for the curl. In open play with frameCountdown at 0
    // there are two chances: s14 = 70 succeeds in 70 percent, then in half of the rest, 85 percent
    // together. Otherwise just the second roll, 50 percent, counts.
    if (!playOn)
        pass = static_cast<std::int32_t>(rnd32() % 100) < s14 + 20;
    else
        pass = (st.frameCountdown == 0 && static_cast<std::int32_t>(rnd32() % 100) < s14) ||
               static_cast<std::int32_t>(rnd32() % 100) < s14 - 20;
    if (pass)
        a = aimAgainstCurl(a, L, speed, gameSquaredDistanceInt(b0.x, b0.z, tx, tz));
    else
        a = u16(a + (ball->curlLeft == 1 ? -1 : 1) * (256 + gameRandomBelow(3 * s14)));
    // 3.12
    ball->pos[0] = b0.x;
    ball->pos[1] = b0.y;
    ball->pos[2] = b0.z;
    speed = plKickSpeedFloor(m, speed);
    // The inner max keeps the upper bound from falling below 0x2800, since std::clamp is undefined
    // when its bounds are reversed.
    speed = std::clamp(speed, 0x2800, std::max(0x2800, 0x8800 + 60 * s15));
    // 3.13
    ball->launch(this, a, speed, static_cast<float>(L), false);
    // 3.14
    std::uint8_t dk;
    if (restartKind() == 1)
        dk = 12;
    else if (restartKind() == 3)
        dk = 6;
    else {
        const bool wide = std::fabs(st.pos[2]) > 4136.0f && st.pos[0] * dir > 4488.33f;
        dk = wide || gameAiAttackingTeamInState4() ? 7 : 5;
    }
    plAiSetPassDecision(this, 1, st.targetSlot, dk);
    setBallTouchTiming(this);
    ball->setLastToucher(3);
    plAiReleaseMarkers(st.targetSlot);
    if (mgr != nullptr && mgr->referees != nullptr)
        mgr->referees->judge();
    // 3.15
    gameTeamWorkSet(static_cast<float>(-static_cast<std::int32_t>(gameScaleFrames(3 + (rnd32() & 3)))));
    // The landing point reported is the target itself, without the direction error or the distance
    // spread applied to the kick.
    setPieceLanding(static_cast<std::int32_t>(tx), static_cast<std::int32_t>(tz));
    ball->retouchDelay = static_cast<std::uint8_t>(frames(3));
    ball->state = 4;
    ball->pathLength = 1;
    if (plsp::kickKind(*this) < 2)
        ball->notifyCamera();
    st.contactState = 3;
    postBallSyncEvent(1);
}

// ------------------------------------------------------------ start test

bool Player::tryStartCross()
{
    const float f = motionSpeedFactor();
    st.targetSlot = static_cast<std::uint8_t>(chooseCrossTarget());
    const float tx = plsp::kickTargetX(*this), tz = plsp::kickTargetZ(*this);
    // Everything is measured from where the ball will be at the key frame, F frames ahead, because
    // it rolls on while the motion runs up to the strike.
    const std::int32_t F = plMotionFrameCount(plMotionKeyFrameOf(12), f);
    const plBallPathPoint bF = plBallPathAt(F);
    const std::uint16_t A = plAngleBetween(bF.x, bF.z, tx, tz);
    std::int32_t D2 = gameSquaredDistanceInt(bF.x, bF.z, tx, tz);
    // A low ball is treated as at least 32 m long, so the branches for targets under 20 m and 22 m
    // below are passed over whatever the true distance.
    if (plsp::kickKind(*this) >= 2)
        D2 = std::max(D2, 0x4000000);
    const std::uint16_t mdir = trajectoryFrameSearch(A, F);
    const std::int32_t u = plAngleDiff(mdir, A);
    plsp::crossDir(*this) = A;
    // The turn between motion and aim is kept for the strike, where executeCross uses it to choose
    // the spin and to rule out curl above 0x4800.
    plsp::kickVariant(*this) = static_cast<std::uint32_t>(u);
    std::int32_t side = u16(mdir - A) <= 0x8000 ? 1 : 0;
    const std::int32_t spd = speedByBallState();
    const std::int32_t reach = static_cast<std::int32_t>(std::sqrt(static_cast<float>(D2)));
    const auto started = [&](std::uint16_t sub) {
        plshot::setActionDirect(*this, 9, sub);
        return true;
    };
    // The turn u chooses the technique, largest first: from 135 degrees the large-turn kick, from
    // 118 the turn-side kick, from 62 a timed motion. A false result leaves the carry running, and
    // a later frame may try again.
    if (u >= 0x6000)
        return startLargeTurnKick(A, st.facing, side, spd) != 0 ? started(48) : false;
    if (u >= 0x2000) {
        if (startContestedTouch(side, A, st.moveDir, spd, 0, reach) != 0)
            return started(144);
        if (u >= 0x5400)
            return startTurnSideKick(A, st.facing, side, spd, D2, 0) != 0 ? started(48) : false;
    }
    if (u >= 0x2C00) {
        const std::int32_t q = pickKickMotion(side, this, st.facing, A, D2);
        const std::uint16_t md = plShared().motionChoiceDir;
        if (q == 701) {
            const std::int32_t r = ballTouchEvalA(A, spd, u16(u), side, 0, D2);
            return r == 1 ? started(160) : r == 2 ? started(176) : false;
        }
        if (side != plcStrongFoot(*this) && u <= 0x3200 && datmanScaleAbove(ability(24), 40) >= 85 &&
            plcClassA(*this) - 1 < 3) {
            // 1 means a motion has started and 2 gives up for this frame; any other result falls
            // through to the timed search.
            const std::int32_t r = startFootKick(A, st.facing, side, spd, D2);
            if (r == 1)
                return started(176);
            if (r == 2)
                return false;
        }
        const Ball* ball = plMatchBall();
        // j is how many frames of the run-up are skipped. The search starts at one per 16/256 turn
        // between the ball's path and the player's, at most 6, and goes down to 0, so the earliest
        // strike that situationEvalA accepts wins. An angle of 64 starts the search at 4.
        const std::int32_t j0 = std::min(ball != nullptr ? d8(ball->dir, st.moveDir) / 16 : 0, 6);
        std::int32_t j = -1;
        for (std::int32_t t = j0; t >= 0; --t) {
            const std::int32_t nf = plMotionFrameCount(plMotionKeyFrameOf(q) - t, f);
            if (situationEvalA(u16(q), side, t, nf, md, st.topSpeed, f, 0) != 0) {
                j = t;
                break;
            }
        }
        // When no frame is accepted the motion still starts, from its beginning, so this branch
        // does not fail for want of a good frame.
        const std::int32_t js = std::max(j, 0);
        startTimedCross(*this, q, js, plMotionFrameCount(plMotionKeyFrameOf(q) - js, f), md,
                        plShared().motionChoiceMirror);
        return started(16);
    }
    // u < 0x2C00 below 0x2000.
    if (u < 0xA00)
        side = plcStrongFoot(*this);
    if (startContestedTouch(side, A, st.moveDir, spd, 0, reach) != 0)
        return started(144);
    if (u > 0x1000 && D2 < 0x1900000) {
        const std::int32_t r = ballTouchEvalA(A, spd, u16(u), side, 0, D2);
        return r == 1 ? started(160) : r == 2 ? started(176) : false;
    }
    // Shorter crosses try the foot kick first. If it neither starts nor gives up, targets under 20
    // m go to ballTouchEvalC and those from 20 to 22 m to ballTouchEvalB.
    if (D2 < 0x1E40000) {
        const std::int32_t r = startFootKick(A, st.facing, side, spd, D2);
        if (r == 1)
            return started(176);
        if (r == 2)
            return false;
    }
    if (D2 < 0x1900000)
        return ballTouchEvalC(A, st.facing, u < 0x1000 ? plcStrongFoot(*this) : side, spd) != 0 ? started(96) : false;
    if (D2 < 0x1E40000)
        return ballTouchEvalB(A, st.facing, side, spd) != 0 ? started(112) : false;
    const std::int32_t g = startStraightKick(A, st.facing, side, spd);
    if (g == 1)
        return started(32);
    if (g == 255)
        return false;
    // n frames to the strike and j frames skipped always make 16: n = 10 skips 6, n = 16 skips
    // none. Counting upward prefers the soonest strike.
    for (std::int32_t n = 10; n <= 16; ++n) {
        const std::int32_t j = 16 - n;
        const std::int32_t q = pickKickMotionAt(mdir, j, A, side);
        const std::int32_t nf = plMotionFrameCount(n, f);
        if (q > 0 && situationEvalA(u16(q), plShared().motionChoiceMirror, j, nf, plShared().motionChoiceDir,
                                    st.topSpeed, f, 0) != 0) {
            startTimedCross(*this, q, j, nf, plShared().motionChoiceDir, plShared().motionChoiceMirror);
            return started(32);
        }
    }
    // Last resort for a player above his top speed with the ball running off by more than 16/256
    // turn; otherwise the carry goes on.
    const Ball* ball = plMatchBall();
    if (ball == nullptr || st.speed <= st.topSpeed || d8(ball->dir, st.ballAngle) <= 16)
        return false;
    return startContestedTouch(side, A, st.moveDir, spd, 1, reach) != 0 ? started(144) : false;
}

// ------------------------------------------------------------ the handler

void Player::actKickToBox() { actCross(); }

void Player::actCross()
{
    Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr)
        return;
    addStamina(-400);
    // Both are read before the switch steps the motion. F is therefore a frame old afterwards,
    // which is why the steps ask plMotionFrame again.
    const std::int32_t k = plMotionKey(anime), F = plMotionFrame(anime);
    setHeadLook(k != 0 && F > k ? 1 : 0);
    setEyeLook(2);
    // Each press moves the cross one kind lower, up to the strike. The stop at 255 keeps the byte
    // from wrapping to 0, which would turn a low ball back into a lofted one.
    const auto count = [&] {
        if (st.controlKind == 0 && (st.stickInput & 0x2000) != 0 && plsp::kickKind(*this) < 255)
            ++plsp::kickKind(*this);
    };
    const auto keyStrike = [&] {
        if (anime != nullptr && anime->isAtKeyFrame() && situationEvalE(1) != 0)
            executeCross();
    };
    const auto leave = [&] {
        if (mayLeaveKick() == 1)
            runToBallTarget();
    };
    const auto deliver = [&](bool first) {
        const std::int32_t tally = plsp::actionTally(*this);
        // Step 1 waits for room or for the ball to near the end of the pitch, then moves to step 2
        // and may try a start in the same frame. Step 2 tries again each frame its conditions
        // hold; the tally carries over from step 1, so a long carry passes the frames(8) test at
        // once.
        if (first) {
            if (ballPlayHelperD(frames(16)) != 0 || std::fabs(plBallPathAt(frames(8)).x) > 13433.0f) {
                st.subState = 2;
                postSyncEvent(3);
                if (!gameIsPlayerId(&s->ballHolderId) && tryStartCross())
                    postSyncEvent(2);
            }
            return;
        }
        if (tally >= frames(8) || std::fabs(plBallPathAt(frames(24)).x) > 13449.0f || plcIsPossessor(*this) ||
            (!plcIsHolder(*this) && d8(st.facing, ball->dir) >= 16)) {
            if (tryStartCross())
                postSyncEvent(2);
        }
    };
    switch (st.subState) {
    case 0:
        // For controlKind 0 the count starts afresh; other kinds keep the value set before the
        // action began.
        if (st.controlKind == 0)
            plsp::kickKind(*this) = 0;
        st.contactState = 4;
        plsp::actionTally(*this) = 0;
        plsp::actionDir(*this) = st.facing;
        plsp::actionSpeed(*this) = std::min(st.speed, st.topSpeed);
        clearBallTarget();
        st.subState = 1;
        break;
    case 1:
    case 2: {
        st.contactState = 4;
        count();
        if (canReceive()) {
            setAction(24, 0);
            postSyncEvent(3);
            break;
        }
        // The possessor's touch is the holder's push: only with the ball
        // at his feet. A ball that has run on ahead of him waits until he
        // takes it again; touched from afar every frame, a ball just off
        // the ground was lifted by its own height each time and climbed
        // without end.
        if (plcIsPossessor(*this) && plcIsHolder(*this))
            dribbleTouch();
        if (onBallStep(1) != 0)
            return;
        if (isSyncOwner() && (st.stickInput & 0x800) != 0 && (st.stickInput & 0x200) != 0) {
            setAction(1, 0);
            postSyncEvent(3);
            break;
        }
        if (st.subState == 2 && isSyncOwner() && (st.stickInput & 0x4000) != 0 && (st.stickInput & 0x100) == 0 &&
            !isInMotionGroupC() && st.ballDist < 512 && plBallPathAt(0).y > -160.0f && std::fabs(ball->vspeed) < 3760.0f) {
            plshot::feintMark(*this) = 1;
            plshot::feintFrames(*this) = 0;
            const std::int32_t mm = motionId(*this);
            const std::uint16_t in = plInputDirection(this);
            std::uint8_t side;
            // The side comes from the running motion for 46 and 90. Otherwise an input within
            // 14/256 turn of the facing points to neither side and falls back to the strong foot,
            // and a wider one picks its own side.
            if (mm == 46 || mm == 90)
                side = static_cast<std::uint8_t>(mirror(*this) == 0 ? 1 : 0);
            else if (d8(in, st.facing) < 14)
                side = static_cast<std::uint8_t>(plcStrongFoot(*this));
            else
                side = u16(st.facing - in) <= 0x8000 ? 1 : 0;
            plshot::kickTurn(*this) = side;
            setAction(64, 0);
            postSyncEvent(3);
            break;
        }
        if (st.subState == 1)
            ++plsp::actionTally(*this);
        deliver(st.subState == 1);
        // deliver may have started a kick and changed the step, so the tally is raised only if the
        // carry is still on.
        if (st.action == 9 && st.subState == 2)
            ++plsp::actionTally(*this);
        break;
    }
    case 16:
        stepMotion();
        count();
        keyStrike();
        // The follow-up is offered on the one frame right after the key frame. It moves to step
        // 128, which has no strike, so the ball is not played twice.
        if (k != 0 && plMotionFrame(anime) == k + static_cast<std::int32_t>(gameFrameFactor())) {
            if (kickFollowOk()) {
                if (anime != nullptr) {
                    anime->startMotionAt(9, 0.0f, anime->f.mirror != 0, 4.0f, 2);
                    anime->setBlend(4, 2);
                }
                st.motionSpeed = st.speed;
                postSyncEvent(2);
                st.subState = 128;
                break;
            }
            leave();
        }
        checkMotionEnd();
        break;
    case 32:
        stepMotion();
        if (plMotionFrame(anime) < k) {
            count();
            clampMotionEnd();
        }
        keyStrike();
        leave();
        checkMotionEnd();
        break;
    case 48:
        stepMotion();
        count();
        // Until the key frame the kick can still be dropped: if he no longer holds the ball but
        // can receive it, he runs to it, and the return skips the strike.
        if (plMotionFrame(anime) < k && !plcIsHolder(*this) && canReceive()) {
            runToBallTarget();
            return;
        }
        keyStrike();
        if (k != 0 && plMotionFrame(anime) == k + static_cast<std::int32_t>(gameFrameFactor()) && kickFollowOk()) {
            if (anime != nullptr) {
                anime->startMotionAt(205, 0.0f, anime->f.mirror != 0, 8.0f, 2);
                anime->setBlend(8, 2);
            }
            postSyncEvent(2);
            st.subState = 128;
            break;
        }
        leave();
        checkMotionEnd();
        kickFootClash(0);
        break;
    case 96:
    case 128:
        stepMotion();
        if (st.subState == 96)
            keyStrike();
        // These leave by the motion's own follow-up. A motion started over
        // it (the low trap of a ball that meets him in the run-on) has
        // none: at its end the action ends, or he would stay in it for good.
        checkMotionEnd();
        break;
    case 112:
        stepMotion();
        clampMotionEnd();
        // Here a press can raise the kind from 0 to 1 but no further, so this motion does not turn
        // a lofted ball into the low one.
        if (st.controlKind == 0 && (st.stickInput & 0x2000) != 0 && plsp::kickKind(*this) == 0)
            plsp::kickKind(*this) = 1;
        keyStrike();
        leave();
        checkMotionEnd();
        break;
    case 144:
        stepMotion();
        keyStrike();
        if (motionId(*this) == 923 && plMotionFrame(anime) > k + 2)
            tryJumpClear(0);
        checkMotionEnd();
        break;
    case 160:
        stepMotion();
        count();
        keyStrike();
        checkMotionEnd();
        break;
    case 176:
        stepMotion();
        // A feint can replace the kick up to and including the key frame, so it is asked before
        // the strike; once it takes over, nothing more of the cross may run.
        if (plMotionFrame(anime) <= k && feintShot() != 0)
            return;
        keyStrike();
        if (plMotionFrame(anime) > k + 4)
            tryJumpClear(0);
        checkMotionEnd();
        break;
    default:
        break;
    }
    // Several steps above hand over to another action and then break; the cross's power display
    // and sync event must not run for that new action.
    if (st.action != 9)
        return;
    updateKickPower();
    showKickPower(st.kickPower);
    isContactFrame();
    avoidGoalFrame();
    postSyncEvent(28);
}

}  // namespace game
