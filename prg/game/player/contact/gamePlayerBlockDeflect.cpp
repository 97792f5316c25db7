// The ball meets a block: where it goes, how fast and how high, by the
// block motion and with random spread; then what the block does to the
// opponent it was aimed at.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Gives 0 to n - 1; when n is 0 or less it returns 0 without drawing, so no random number is used
// up.
std::int32_t rnd(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)) : 0; }
// The mask has to be a power of two less one for an even spread: rmask(1023) gives 0 to 1023.
std::int32_t rmask(std::uint32_t m) { return static_cast<std::int32_t>(sysRandomNext() & m); }
// Maps 20..100 onto 0..100 with whole-number division: 60 gives 40 * 100 / 80 = 50, and 20 or less
// gives 0.
std::int32_t scaleAbove20(std::int32_t v) { return v > 20 ? (v - 20) * 100 / 80 : 0; }
// The same idea from 50 upward: 75 gives 25 * 100 / 50 = 50.
std::int32_t scaleAbove50(std::int32_t v) { return v > 50 ? (v - 50) * 100 / 50 : 0; }
// gameRandomBelow of a value that may be 0 or less draws nothing.
std::int32_t below(std::int32_t n) { return n > 0 ? gameRandomBelow(n) : 0; }

// Both offsets are cut to whole units before the angle is taken, so a gap of less than one unit on
// an axis counts as none.
std::uint16_t wholeUnitAngle(float fx, float fz, float tx, float tz)
{
    const float dx = static_cast<float>(static_cast<std::int32_t>(tx - fx));
    const float dz = static_cast<float>(static_cast<std::int32_t>(tz - fz));
    return plAngleBetween(0.0f, 0.0f, dx, dz);
}

// Each axis is cut to whole units and squared in 64 bits, so far-apart points can't overflow.
// Points 64 units apart give 4096, the limit used for the ball below.
std::int64_t sqIntDist(float ax, float az, float bx, float bz)
{
    const std::int64_t dx = static_cast<std::int64_t>(ax - bx);
    const std::int64_t dz = static_cast<std::int64_t>(az - bz);
    return dx * dx + dz * dz;
}

}  // namespace

bool plInChallengeSteps(const Player& p)
{
    // The sub-state numbers are tested only under action 2, because other actions number their own
    // steps and may use the same values.
    if (p.st.action != 2)
        return false;
    switch (p.st.subState) {
    case 8: case 16: case 24: case 25: case 40: case 48: case 57: case 112: case 116: case 136: case 152:
        return true;
    default:
        return false;
    }
}

void Player::blockDeflectBall(std::int32_t t)
{
    Manager* mgr = Manager::current();
    MatchState* s = plact::match();
    Ball* b = plact::ball();
    // A slot outside 1..22 gives no target, and the whole deflection is then dropped before
    // anything is changed.
    Player* T = (t >= 1 && t <= 22) ? plact::playerAt(static_cast<std::uint32_t>(t)) : nullptr;
    if (mgr == nullptr || s == nullptr || b == nullptr || T == nullptr || anime == nullptr)
        return;
    if (mgr->cursors != nullptr)
        mgr->cursors->request(this, 4);
    // Callers must have the blocker's contact point in the match state already, as
    // blockKickContactStep does through motionContactPoint. The copy keeps that point fixed for
    // the direction and for the distance to the target further down.
    const float C[3] = {s->gameMotionContactPoint[0], s->gameMotionContactPoint[1], s->gameMotionContactPoint[2]};
    const std::int32_t motion = plMotionId(anime);
    const bool mirrored = anime->f.mirror != 0;
    const std::int32_t R = st.speed;

    // In a network match only the sync owner decides the ball's path and sends the event. The
    // reaction of the target further down runs on either side of this test.
    if (!(mgr->network != 0 && !isSyncOwner())) {
        // 3-4: the direction.
        const std::uint16_t aBall = wholeUnitAngle(C[0], C[2], b->pathX[0], b->pathZ[0]);
        const std::uint16_t aT = wholeUnitAngle(C[0], C[2], T->st.pos[0], T->st.pos[2]);
        std::uint16_t h = 0;
        bool wide = false;
        // Motion 1077 has two forms: with the target less than 56 off the blocker's facing it
        // steers like 915, otherwise it takes the wide form with its own speed formula.
        const bool charge1077Near = motion == 1077 && plAngleDiff8(st.angleTo[T->st.slot], st.facing) < 56;
        switch (motion) {
        case 556: case 557:
            // A mirrored motion swings to the other side, so the offset changes sign. Of 65536 to
            // a full turn, 9216 is about 51 degrees; the 16-bit cast wraps the result.
            h = static_cast<std::uint16_t>(mirrored ? st.facing - 9216 : st.facing + 9216);
            break;
        case 366: case 912:
            h = static_cast<std::uint16_t>(
                plTurnToward(T->st.angleTo[st.slot], anime->getBodyAngle(), 6144) + gameRandomSigned(2048));
            break;
        case 976: case 978:
            h = st.facing;
            break;
        case 938:
            h = static_cast<std::uint16_t>((mirrored ? st.facing + 4096 : st.facing - 4096) + gameRandomSigned(1024));
            break;
        case 706: case 900: case 1229:
            h = static_cast<std::uint16_t>(mirrored ? st.facing - 8192 : st.facing + 8192);
            break;
        default:
            if (motion == 915 || charge1077Near) {
                std::uint16_t r = 0;
                // 4096 is 64 units squared. A ball that close to the contact point takes its
                // direction from that point, with spread; a farther one uses the ball's own angle
                // to the player.
                if (sqIntDist(C[0], C[2], b->pathX[0], b->pathZ[0]) <= 4096)
                    r = static_cast<std::uint16_t>(aBall + gameRandomSigned(4096));
                else
                    r = b->angleToPlayer(this);
                h = steerAwayFromTouchline(plTurnToward(r, st.facing, 4096));
            } else if (motion == 1077) {
                // The spread is written into the facing itself, not just into h, so the curl side
                // and the player's pose later agree with the direction drawn here.
                st.facing = static_cast<std::uint16_t>(st.facing + gameRandomSigned(2048));
                h = st.facing;
                wide = true;
            } else {
                st.facing = static_cast<std::uint16_t>(st.facing + gameRandomSigned(2048));
                h = st.facing;
                // Keeps the ball from going straight at the target. With aT = 0, h = 4096 lies on
                // the plus side and becomes 12288, while h = 61440 lies on the minus side and
                // becomes 53248.
                if (plAngleDiff8(aT, h) <= 32) {
                    // Turned 8192 away from the opponent.
                    h = static_cast<std::uint16_t>(h - aT) <= 0x8000 ? static_cast<std::uint16_t>(h + 8192)
                                                                      : static_cast<std::uint16_t>(h - 8192);
                }
            }
            break;
        }

        // 5.
        std::int32_t L = rmask(3) + 2;
        std::int32_t S = 0;
        std::int32_t d = 0;
        // A function rather than a stored value, because some cases change h first; each use
        // measures the turn from the ball's old direction to the h of that moment.
        auto o = [&]() { return static_cast<std::int32_t>(plAngleDiff8(b->dir, h)); };
        // q varies the share of the ball's speed that survives: (q + 5) / 10 is 50, 60 or 70
        // percent.
        const std::int32_t q = rnd(3);
        const std::int32_t q2 = rnd(3);
        const std::int32_t vs = static_cast<std::int32_t>(b->vspeed);

        // 6: an opponent caught late in his kick just loses the ball.
        const bool late = plMotionId(T->anime) == 531 && plMotionFrame(T->anime) >= 20;
        if (late) {
            // No kick follows on this path: the ball is left without holder or controller (0xFF),
            // and the claim passes from the blocker's side to the other.
            b->state = 0;
            s->ballHolderId = 0xFF;
            s->ballControllerId = 0xFF;
            plSideBallClaim[plcSideIndex(*this)] = 0;
            plSideBallClaim[plcSideIndex(*this) ^ 1] = 1;
        } else {
            // 7.
            const std::int32_t bh = b->speed;
            auto sideKick = [&](std::int32_t tt, bool plusWhenTest) {
                // Heights grow downward into negative values, so this holds for a ball lower than
                // 256 units. A higher one goes along its angle to the player instead of being
                // turned aside.
                if (b->pathY[0] > -256.0f) {
                    const bool test = static_cast<std::uint16_t>(st.facing - b->dir) <= 0x8000;
                    // The flag picks the side: with true the turn is added when the facing lies in
                    // the half turn on the plus side of the ball's direction, with false it is
                    // subtracted there.
                    const bool plus = test == plusWhenTest;
                    h = static_cast<std::uint16_t>(plus ? st.facing + tt : st.facing - tt);
                } else {
                    h = b->angleToPlayer(this);
                }
                L = b->randomDeflect(h, this);
                // The surviving speed shrinks with the turn, then pays for the change in vertical
                // speed at 188 per step of lift. With bh = 8192, q = 0 and o() = 64, 4096 * 128 /
                // 160 gives 3276 before that cost. L and h must be set first.
                S = ((q + 5) * bh / 10) * 128 / (o() / 2 + 128) - std::abs(static_cast<std::int32_t>(-b->vspeed - 188.0f * static_cast<float>(L)));
                d = 0;
            };
            auto dTurn = [&](std::int32_t minSpeed) {
                // Extra lift needs a ball coming nearly against the facing and faster than
                // minSpeed; -1 drops the speed test. A ball at 8192 draws below 16, and one under
                // 512 gets none.
                d = (plAngleDiff8(b->dir, st.facing) >= 96 && bh > minSpeed) ? below(bh / 512) : 0;
            };
            switch (motion) {
            case 4: case 5:
                // A turn of 13312 to 24575, about 73 to 135 degrees off the facing.
                sideKick(rnd(11264) + 13312, true);
                break;
            case 7: case 8:
                // A turn of 2048 to 10239, about 11 to 56 degrees, to the opposite side from
                // motions 4 and 5.
                sideKick(rmask(8191) + 2048, false);
                break;
            case 366:
                S = rmask(511) + 1024;
                dTurn(-1);
                break;
            case 912:
                S = rmask(1023) + 2048;
                dTurn(4096);
                break;
            case 938:
                S = 1024;
                d = 0;
                break;
            case 557: case 918:
                // Flag 5 marks the stretch, which picks its own side for a low ball here and later
                // leaves the target alone.
                if (blockFlagA(*this) == 5) {
                    if (b->pathY[0] > -160.0f) {
                        const std::int32_t tt = rnd(12288) + 4096;
                        h = static_cast<std::uint16_t>(mirrored ? st.facing - tt : st.facing + tt);
                    } else {
                        h = b->angleToPlayer(this);
                    }
                    L = b->randomDeflect(h, this);
                    d = (bh > 12288 && vs < -6016) ? rmask(15) : 0;
                } else {
                    L = b->randomDeflect(h, this) + 4;
                    d = bh > 12288 ? below(R / 512) : 0;
                }
                // With bh = 10240, q = 0, a zero mask draw and no turn, 3072 + 5120 gives 8192; a
                // run speed of 4096 adds 1024, so S is 9216.
                S = (((q + 3) * bh / 10 + rmask(511) + 5120) * 128) / (o() / 2 + 128) + R / 4;
                break;
            case 976: case 978:
                S = (((q + 4) * bh / 10 + R * R / 10240) * 128) / (o() / 2 + 128) + 3 * R / 10 + 512;
                // The ball leaves faster when the target is already moving roughly its way.
                if (plAngleDiff8(T->st.moveDir, h) <= 96)
                    S += 2048;
                L = rmask(3);
                // The lift grows with the turn: no change of direction gives none, and o() = 64
                // halves the draw.
                d = below(bh / 640) * o() / 128;
                break;
            case 706: case 900: case 1229:
                S = (((q + 5) * bh / 10 + R * R / 6144) * 128) / (o() / 2 + 128) + 6 * R / 10 + 1536;
                if (plAngleDiff8(T->st.moveDir, h) <= 96)
                    S += 1536;
                if (T->st.ballDist < 256)
                    S += rmask(1023) + 2048;
                L = rmask(3);
                // S already holds the bonuses above, so they also widen the range of the lift.
                d = below((bh + S) / 512) * o() / 128;
                break;
            default:
                if (motion == 1077 && wide) {
                    S = ((q + 5) * bh / 10 * 128) / (o() / 2 + 128) + R + 1536;
                    L = rmask(3);
                    d = below((bh + S) / 512) * o() / 128;
                } else if (motion == 1077 || motion == 1078) {
                    // Dividing the turn by 3 instead of 2 costs less speed: o() = 96 leaves 128 /
                    // 160 here against 128 / 176 elsewhere.
                    S = (((q + 5) * bh / 10 + R * R / 8192) * 128) / (o() / 3 + 128) + 6 * R / 10 + 1536;
                    L = rmask(3);
                    d = below((bh + S) / 608) * o() / 128;
                } else {
                    S = (((q + 5) * bh / 10 + 7 * R / 10) * 128) / (o() / 2 + 128) + R * R / 5120;
                    // The floor comes before the bonus for a ball close to the target, so that
                    // case reaches at least 5632.
                    S = std::max(S, 3584);
                    if (T->st.ballDist < 256)
                        S += 2048;
                    dTurn(-1);
                }
                break;
            }
            d = std::max(d, 0);

            // 8: finish and kick.
            S -= (q2 + 5) * 188 * d / 10;
            L += d;
            L = std::clamp(L, -32, 24);
            S = std::clamp(S, 1024, 22528);
            // While the kick clock is at 16 frames or less, all but the three poke and leg-out
            // motions get extra spread. A successful roll on ability 3 keeps the speed gain to
            // 0..4 percent; a failed one gives 0..9 percent and 5..14 percent more lift.
            if (motion != 366 && motion != 912 && motion != 938 && st.kickClock <= static_cast<float>(plact::frames(16))) {
                h = static_cast<std::uint16_t>(h + gameRandomSigned(4096));
                if (gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(ability(3), 20)))) {
                    S = S * (100 + rnd(5)) / 100;
                    L = L * (100 + rnd(5)) / 100;
                } else {
                    S = S * (100 + rnd(10)) / 100;
                    L = L * (105 + rnd(10)) / 100;
                }
            }
            setBallTouchTiming(this);
            b->kick(this, S, h, static_cast<float>(L));
            plAiPrecheck(this, 0);
            if (mgr->referees != nullptr)
                mgr->referees->judge();
            gameCameraRequestEffect(plact::frames(6));
            // Besides crediting the blocker, this ends the test in blockKickContactStep, which
            // needs the target's slot here, so the same kick isn't met twice.
            s->gameToucherLog[0] = st.slot;
            b->setLastToucher(15);
            b->pos[0] = b->pathX[0];
            b->pos[1] = b->pathY[0];
            b->pos[2] = b->pathZ[0];
            b->state = 4;
            b->spin = -3072 - (mgr->randomSwitch != nullptr ? rmask(1023) : 0);
            // Curl follows the side of the facing on which the ball leaves; a ball straight along
            // the facing counts as 1.
            b->curlLeft = static_cast<std::uint16_t>(h - st.facing) <= 0x8000 ? 1 : 0;
            b->curl = static_cast<std::uint16_t>(rmask(31) + 32);
            gameTeamWorkSet(static_cast<float>(-plact::frames(4)));
            b->lostTouch = static_cast<std::uint8_t>(plact::frames(8));
            b->retouchDelay = static_cast<std::uint8_t>(plact::frames(2));
        }
        // 9: a poke or a leg-out keeps the ball for the blocker.
        if (motion == 366 || motion == 912 || motion == 938) {
            // Runs after the late-kick branch too, so for these motions it replaces the cleared
            // controller with the blocker.
            s->ballControllerId = st.playerId;
            s->gameToucherLog[0] = st.slot;
            b->setLastToucher(0);
        }
        // Sent last, once direction, owner and touch log are settled.
        postBallSyncEvent(5);
    }

    // 10: a stretch from the block run never touches the target.
    if (blockFlagA(*this) == 5)
        return;
    // 11: what the block does to the target.
    if (!T->isInMotionGroupC()) {
        // Squared distance from the target to the contact point, compared below with 192, 128 and
        // 64 units squared.
        const std::int32_t dTC = T->distSqToPoint(C[0], C[2]);
        if (motion == 366 || motion == 912) {
            if (dTC >= 36864 && T->isOffBalance()) {
                T->setAction(24, 0);
            } else if (contactTest(T, 3)) {
                BlockContactRecord rec;
                // The record must be filled from the blocker before chooseFallSide reads it.
                fillContactRecord(rec.bytes, this);
                T->anime->f.mirror = T->chooseFallSide(T, rec.bytes) ? 1 : 0;
                // Without a penalty the limit is 3200; a slower target still gets the fast form
                // one time in three.
                const bool fast = T->st.speed > (6400 - 12 * T->st.speedPenalty) / 2 || rnd(3) == 0;
                const std::uint8_t tMirror = T->anime->f.mirror;
                // The percent roll happens only after the one-in-three draw succeeds. With ability
                // 60 the scaled value is 50, so about one contact in six ends in 745 or 746.
                if (rnd(3) == 0 && !gameRandomPercent(static_cast<std::uint16_t>(scaleAbove20(ability(2))))) {
                    T->reactToContact(fast ? 746 : 745, tMirror);
                } else {
                    // Read before the new motion starts, since that replaces the motion id the
                    // blend choice depends on.
                    const std::int32_t cur = plMotionId(T->anime);
                    const bool oldBlend = cur < 2230;
                    T->anime->startMotionAt(fast ? 1067 : 1066, fast ? 12.0f : 0.0f, tMirror != 0,
                                            oldBlend ? 3.0f : 1.0f, oldBlend ? 2 : 0);
                    T->anime->f.mirror = tMirror;
                    T->st.pos[1] = 0.0f;
                    T->st.vel[1] = 0.0f;
                    T->st.motionSpeed = T->st.speed;
                    T->st.facing = T->anime->getBodyAngle();
                    T->st.skillA = static_cast<std::uint8_t>(scaleAbove20(T->ability(2)));
                    T->st.skillC = static_cast<std::uint8_t>(scaleAbove50(T->ability(4)));
                    T->ballContactMode() = 3;
                    T->st.turnRate = static_cast<std::int16_t>(T->turnPerFrame(plMotionTurnDegrees(T->anime)));
                    const std::int32_t sg = tMirror != 0 ? -1 : 1;
                    // The fast form starts at frame 12, so the turn for frames already skipped is
                    // added at once. At a turn rate of 100, unmirrored, that is 1200 - 5120 =
                    // -3920.
                    T->st.facing = static_cast<std::uint16_t>(T->st.facing + sg * plMotionFrame(T->anime) * T->st.turnRate -
                                                              sg * 5120);
                    T->setAction(16, 2);
                    // A nearly standing target would hardly move at his own speed, so the motion's
                    // base speed takes over.
                    if (T->st.speed <= 1024)
                        T->st.motionSpeed = plMotionBaseSpeed(T->anime);
                    // A controlling target with the ball more than 320 units away loses hold of
                    // it.
                    if (plact::isController(*T) && T->st.ballDist > 320)
                        gameBallHolderClear();
                    T->postSyncEvent(2);
                }
                T->anime->setBlend(8, 2);
            }
        } else if (motion == 938) {
            // 82944 is 288 units squared; beyond that the leg-out leaves the target alone.
            if (static_cast<std::int32_t>(st.distSqTo[T->st.slot]) < 82944) {
                BlockContactRecord rec;
                fillContactRecord(rec.bytes, this);
                const std::uint8_t tMirror = T->chooseFallSide(T, rec.bytes) ? 1 : 0;
                T->anime->f.mirror = tMirror;
                if (T->st.speed > 4864)
                    T->contactReaction(rnd(100) < 50 ? 1075 : 1070, tMirror);
                else if (rnd(3) == 0 && !gameRandomPercent(static_cast<std::uint16_t>(scaleAbove20(ability(2)))))
                    T->reactToContact(745, tMirror);
                else
                    T->contactReaction(1066, tMirror);
                T->anime->setBlend(4, 2);
            }
        } else {
            if (T->isOffBalance() && !T->isBusyForAction() && dTC >= 16384) {
                T->setAction(24, 0);
            } else if (dTC <= 4096) {
                // Within 64 units, a blocker running the way the target faces gets the full
                // contact. Otherwise a roll follows, but only if the target moves at 2048 or more
                // or stands within 256 units.
                if (plAngleDiff8(st.moveDir, T->st.facing) < 32)
                    resolveContact(this, T, 0);
                else if (T->st.speed >= 2048 || static_cast<std::int32_t>(st.distSqTo[T->st.slot]) < 65536)
                    contactRoll(T, this, 20, 0);
            } else if ((T->isBusyForAction() || plInChallengeSteps(*T)) && T->isOffBalance()) {
                // Reached only beyond 64 units, for a target who is busy or in a challenge step
                // and already off balance.
                T->setAction(24, 0);
            }
        }
    }
    // 12: a final push on a head-on run.
    if (std::fabs(T->st.pos[0]) < 9520.0f && plAngleDiff8(T->st.facing, st.facing) >= 96 && st.speed > T->st.speed + 1024)
        contactRoll(this, T, 50, 0);
}

}  // namespace game
