// The loose-ball decision: whether a player without the ball steps in
// against a ball that is loose or held by the other side. The options are
// tried in a fixed order (block the kicker, clear off the own goal line,
// the goal-line slide decision, a sliding save, a quick touch, a block run,
// a block reaction, a slide at the kicker); the first that starts
// something ends the decision.
//
// Work fields read on other players, by their action:
//   shot (4): the aim across the goal line is aimOffset (actionWork[2]);
//   pass (5, 6, 8): kickAim;
//   run into the cross (9): its kick direction, workWordA;
//   clearance (10, 65): clearDir (workWordC);
//   own keeper: actionWordB (plannedDir), 0 while he has no second
//   direction prepared.
// The services it calls, under the names they are built with: the
// goal-line slide decision is decideSlideAtBall(1); the quick touch's
// aerial starter is startHeader; the slide at the kicker is the slide
// motion search (883/884 from a slow run, else 879/880); "a cursor holds
// him" is the cursor manager's isHumanPlayer. The slide at the kicker and
// the block reactions of the stretch count as a start only when they
// started something. The quick touch (action 10, sub-state 7) writes the
// clearance's fields: start facing and direction := facing, run speed :=
// plRunSpeed, lane flag and tally 0, power factor 256.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerClearanceFields.h"
#include "prg/game/player/shot/gamePlayerShotFields.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

extern float gameTargetPoint[3];
extern std::uint16_t gameMotionDirOut;

namespace game {

namespace {

// F(k): k frames of 1/60 s at the current rate, as a path index.
std::int32_t F(std::int32_t k) { return plBallPathIndex(plact::frames(k)); }
std::int32_t framesOf(std::int32_t k) { return plact::frames(k); }
// Slots outside 1..22 name nobody.
Player* at(std::uint32_t slot) { return (slot >= 1 && slot <= 22) ? plact::playerAt(slot) : nullptr; }
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
std::int64_t sq(std::int64_t v) { return v * v; }
std::int32_t itrunc(float v) { return static_cast<std::int32_t>(v); }
std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : 0; }
std::int32_t motionFrameOf(const Player& p) { return p.anime != nullptr ? plMotionFrame(p.anime) : 0; }

struct PathPoint {
    float x, y, z;
};
PathPoint pathAt(const Ball& b, std::int32_t i) { return {b.pathX[i], b.pathY[i], b.pathZ[i]}; }

// The aim of the opposing lead, by his action.
std::uint16_t aimOf(Player& O, const Ball& b)
{
    switch (O.st.action) {
    case 4:
        if (b.touchKind == 4 && plact::holderSlot() == O.st.slot)
            return b.dir;
        if (O.st.subState == 0 || O.st.subState == 1)
            return O.st.goalAngle;
        return plAngleBetween(O.st.pos[0], O.st.pos[2], static_cast<float>(O.st.attackDir * 13465),
                              static_cast<float>(plshot::aimOffset(O)));
    case 5: case 6: case 8:
        return static_cast<std::uint16_t>(O.st.kickAim);
    case 9:
        return O.st.workWordA;
    case 10: case 65:
        return plclear::clearDir(O);
    default:
        return O.st.goalAngle;
    }
}

bool passing(std::uint8_t a) { return a == 5 || a == 6 || a == 8; }
bool feintMotion(std::int32_t m) { return m == 98 || m == 99 || m == 101; }

}  // namespace

std::int32_t Player::decideLooseBall(std::int32_t a32)
{
    Ball* ball = plact::ball();
    MatchState* ms = plact::match();
    if (ball == nullptr || ms == nullptr || anime == nullptr)
        return 0;
    const Ball& b = *ball;
    const std::uint16_t a = static_cast<std::uint16_t>(a32);
    const std::uint8_t own = plcSideIndex(*this);
    const std::uint8_t other = static_cast<std::uint8_t>(own ^ 1);
    const bool owned = plact::controllerIsPlayer();
    const bool computer = st.controlKind != 0;
    const std::uint8_t first = gameSideBallPlayer(own, 0);
    const std::uint8_t second = gameSideBallPlayer(own, 1);
    const bool isFirstLead = first == st.slot;
    const std::uint8_t oppLead = gameSideBallPlayer(other, 0);
    Player* O = at(oppLead);
    Player* M = at(isFirstLead ? second : first);
    if (M == this)
        M = nullptr;
    Player* K = at(st.slot <= 11 ? 1u : 12u);

    // 1. The ball gate.
    if (b.touchKind != 11 && !isOffBall())
        return 0;
    // 2. A lost chase: the ball runs away toward the own goal with O in line.
    if (O != nullptr && d8(st.ballAngle, b.dir) <= 32 && d8(st.angleTo[O->st.slot], st.ballAngle) <= 16 &&
        d8(O->st.moveDir, st.moveDir) <= 32 && d8(st.ownGoalAngle, st.ballAngle) <= 32)
        return 0;
    // 3.
    if (tryBlockKicker())
        return 1;
    // 4.
    if (isBallOutOfReach() || b.pathY[0] <= -624.0f)
        return 0;
    // 5. How far the ball will be from the own goal line 16 frames ahead.
    const PathPoint P16 = pathAt(b, F(16));
    const std::int32_t w = std::abs(itrunc(P16.x + static_cast<float>(st.attackDir * 13465)));

    // 6. Clearing a loose ball off the own goal line.
    if (!owned) {
        bool tryLine = true;
        if (computer) {
            if (restartEvalB() != 0) {
                postSyncEvent(3);
                return 1;
            }
        } else {
            Manager* mgr = Manager::current();
            const bool cursor = mgr != nullptr && mgr->cursors != nullptr && mgr->cursors->isHumanPlayer(this);
            if (w >= 256 && cursor && st.action != 15)
                tryLine = false;
        }
        if (tryLine) {
            const std::int32_t ba = getBallAction();
            const PathPoint raw16 = pathAt(b, plBallPathIndex(16));
            if (!(ba == 10 || ba == 40 || ba == 65) && w <= 512 && raw16.y > -624.0f &&
                std::abs(itrunc(P16.z)) < 939 && distSqToPoint(P16.x, P16.z) <= 262144) {
                plact::writeAction(*this, 10, 16);
                postSyncEvent(3);
                return 1;
            }
        }
    }

    // 7. The goal-line slide decision.
    if (computer) {
        const std::int32_t level = gameComLevelSetting();
        if (level <= 2 || (st.ownGoalDistSq > 12845056 && level <= 3))
            return 0;
        if (st.ownGoalDistSq < 21233664 && O != nullptr && d8(O->st.facing, st.facing) > 72) {
            if (decideSlideAtBall(1) != 0)
                return 1;
            if (owned)
                return 0;
        }
    } else {
        const PathPoint P8 = pathAt(b, F(8));
        const float limit = static_cast<float>(plcReach(*this, 64));
        if (P16.y >= limit && st.ownGoalDistSq < 4194304 &&
            ((w < 256 && std::abs(itrunc(P8.z)) < 939) || distToOpponentLead() < 4194304) &&
            situationEvalB(F(16), 262144) == 0) {
            if (decideSlideAtBall(1) != 0)
                return 1;
            if (owned)
                return 0;
        }
    }

    // 8. The distance gate.
    if (st.role != 0 && st.ballDist > 2048 && first != st.slot && second != st.slot)
        return 0;
    // 9. A team-mate just going to ground.
    plAiPickNearestTwoOfSide(this, own, 0);
    if (M != nullptr && M->st.action == 13 && !isFirstLead &&
        (motionFrameOf(*M) < 3 || st.distSqTo[M->st.slot] <= 65536.0f))
        return 0;

    // 10. A sliding save on the own goal line.
    const PathPoint P17 = pathAt(b, F(17));
    const std::uint16_t A17 = angleToPoint(P17.x, P17.z);
    const std::int64_t D17 = distSqToPoint(P17.x, P17.z);
    if (st.kickClock > static_cast<float>(framesOf(16)) && P17.y >= -384.0f &&
        static_cast<float>(st.attackDir) * P17.x <= -13401.0f && std::abs(itrunc(P17.z)) < 907) {
        if (M != nullptr && M->st.action == 13 && itrunc(st.distSqTo[M->st.slot]) <= 1048576)
            return 0;
        const std::int32_t u = d8(b.dir, a);
        const std::int64_t L = (288 - u) * 4;
        const bool keeperThatWay =
            K != nullptr && K != this && d8(st.angleTo[K->st.slot], A17) < 24;
        const bool keeperIdle = K == nullptr || plact::actionWordB(*K) == 0;
        if (!keeperThatWay && !keeperIdle && D17 < L * L && D17 > 82944 && d8(A17, st.facing) <= 80) {
            setAction(13, 0);
            postSyncEvent(3);
            return 1;
        }
    }

    // 11. A team-mate better placed.
    if (O != nullptr && M != nullptr && itrunc(st.distSqTo[O->st.slot]) > itrunc(st.distSqTo[M->st.slot]) &&
        d8(st.angleTo[M->st.slot], A17) <= 32)
        return 0;

    // 12-13. The kicker's aim, or the free ball.
    std::uint16_t aim = O != nullptr ? aimOf(*O, b) : b.dir;
    bool free = false;
    PathPoint R = P17;
    std::int64_t D = D17;
    if ((O != nullptr && O->restartEvalA(1) != 0) || owned) {
        if (st.ownGoalDistSq > 67108864)
            return 0;
    } else {
        O = at(plact::holderSlot());
        aim = b.dir;
        R = pathAt(b, F(10));
        D = distSqToPoint(R.x, R.z);
        free = true;
        if (R.y < -320.0f || b.speed < 12288 || d8(b.dir, st.ballAngle) <= 96)
            return 0;
    }
    // Nobody to read the kick from.
    if (O == nullptr || O == this)
        return 0;
    const std::uint16_t toR = angleToPoint(R.x, R.z);

    // 14. Timing and aim gates.
    if (D >= sq(608) && st.kickClock <= static_cast<float>(framesOf(40)) && !owned)
        return 0;
    if (free && d8(toR, b.dir) >= 64)
        return 0;
    if (D >= 640000 && d8(O->st.angleTo[st.slot], aim) >= 24)
        return 0;
    bool committed = true;
    if (passing(O->st.action)) {
        if (owned || st.ownGoalDistSq > 16777216 || st.speed > 4352)
            return 0;
        committed = false;
    }
    switch (O->st.action) {
    case 4: case 5: case 6: case 8: case 9: case 10: case 30: case 32: case 33: case 41: case 66: case 68:
        break;
    case 64:
        if (O->st.subState != 2 && O->st.subState != 3)
            return 0;
        break;
    default:
        if (b.speed > 22528)
            break;
        if (b.speed <= 16384 || st.kickClock > static_cast<float>(framesOf(48)))
            return 0;
        break;
    }

    // 15.
    const PathPoint P5 = pathAt(b, F(5));
    const PathPoint P10 = pathAt(b, F(10));
    const std::int32_t ai = d8(aim, angleToPoint(P5.x, P5.z));
    if (O->st.action == 9) {
        const std::uint16_t t = O->st.angleTo[st.slot];
        if (d8(aim, t) >= 64 && d8(O->angleToPoint(P10.x, P10.z), t) >= 48)
            return 0;
    }
    const std::uint16_t ah = angleToPoint(P10.x, P10.z);
    const std::uint16_t toO = st.angleTo[O->st.slot];

    // 16. Confirmation.
    if (owned || (committed && O->st.ballDist < 512)) {
        if (d8(toO, ah) >= 56 || O->restartEvalA(1) == 0)
            return 0;
    } else if (free) {
        if (d8(st.ballAngle, st.facing) >= 64 || st.kickClock <= static_cast<float>(framesOf(2)) ||
            st.kickClock >= static_cast<float>(framesOf(30)) || b.speed < 12288)
            return 0;
    }
    // 17.
    if (st.ballDistSq > 1638400)
        return 0;

    // 18. A quick touch.
    if (d8(toO, ah) <= 32) {
        const std::int32_t side = static_cast<std::uint16_t>(ah - toO) <= 0x8000 ? 1 : 0;
        if (startHeader(static_cast<float>(side), ah, ah, 1) != 0) {
            plact::writeAction(*this, 10, 7);
            plclear::startFacing(*this) = st.facing;
            plclear::clearDir(*this) = st.facing;
            plclear::runSpeed(*this) = st.speed;
            plclear::laneFlag(*this) = 0;
            plclear::tally(*this) = 0;
            plclear::power(*this) = 256;
            postSyncEvent(2);
            return 1;
        }
    }

    // 19. The point ahead of the aim.
    const PathPoint P8 = pathAt(b, F(8));
    const float px = P8.x + static_cast<float>(gameAngleX(aim, 320));
    const float pz = P8.z + static_cast<float>(gameAngleZ(aim, 320));
    std::uint16_t ap = angleToPoint(px, pz);
    const std::int32_t m = d8(toO, aim);
    const std::int64_t dp = distSqToPoint(px, pz);

    // 20. A free ball: a block run into its path.
    if (free) {
        gameTargetPoint[0] = px;
        gameTargetPoint[2] = pz;
        return startBlockRun(O->st.slot, st.ballAngle, aim, m, ap, 1);
    }

    const auto challenge = [&]() -> std::int32_t {
        // The slide at the opposing lead; only a started slide counts.
        if (!slideMotionSearch(st.slot, oppLead))
            return 0;
        postSyncEvent(2);
        return 1;
    };

    // 21. A kick threat: which branch.
    const bool intercept = (D < 147456 && ai >= 50) || ai >= 96 || st.speed <= 512 || O->st.action == 9;
    if (!intercept) {
        if (!isFirstLead && M != nullptr) {
            if (M->st.action == 13 && ai <= 48)
                return 0;
            const std::int32_t mm = motionOf(*M);
            if ((mm == 877 || mm == 879 || mm == 883) && D > M->st.ballDistSq)
                return startBlockRun(M->st.slot, st.ballAngle, aim, m, ap, 0);
        }
        if (K != nullptr) {
            const PathPoint K16 = P16;
            if (K->distSqToPoint(K16.x, K16.z) < 147456 && static_cast<float>(K->st.attackDir) * K16.x > -13401.0f)
                return 0;
        }
        if (!committed)
            return 0;

        // 22. The stretch toward the ball: only the contact point of
        // motion 883 is worked out; the motion itself is not started.
        float tpx = px, tpz = pz;
        const PathPoint P4 = pathAt(b, F(4));
        if (feintMotion(motionOf(*O)) && gameRandomPercent(static_cast<std::uint16_t>(std::max(st.skillB - 20, 0)))) {
            tpx = P4.x;
            tpz = P4.z;
            ap = angleToPoint(P4.x, P4.z);
        }
        motionContactPoint(883, 16, ap, plcStrongFoot(*this));
        const float* cp = ms->gameMotionContactPoint;
        const std::int32_t c = itrunc(std::sqrt((cp[0] - tpx) * (cp[0] - tpx) + (cp[2] - tpz) * (cp[2] - tpz)));
        const std::int32_t m2 = d8(ap, st.moveDir);
        if (d8(ap, st.facing) >= 64 || distSqToPoint(P4.x, P4.z) + 16384 < O->distSqToPoint(P4.x, P4.z) ||
            (m2 >= 80 && st.speed > (256 - m2) * 16))
            return 0;
        if (itrunc(st.distSqTo[O->st.slot]) >= 262144 && distSqToPoint(P4.x, P4.z) >= 262144) {
            if (d8(aim, ap) <= 16) {
                if (!(isSyncOwner() && (sysRandomNext() & 1u) == 0))
                    return 0;
                return startBlockReaction(2) != 0 ? 1 : 0;
            }
            if ((c > 512 && d8(b.dir, ap) <= 48) || d8(b.dir, ap) <= 32) {
                if (isSyncOwner() && sysRandomNext() % 6u == 0 && startBlockReaction(2) != 0)
                    return 1;
            }
            if (d8(toO, st.ballAngle) <= 32 && d8(O->st.facing, st.ballAngle) <= 32 && d8(b.dir, st.ballAngle) >= 80) {
                gameMotionDirOut = ap;
                return startBlockReaction(4) != 0 ? 1 : 0;
            }
        }
        // 23. Closing in on the kicker.
        if (d8(O->st.facing, ap) <= 40)
            return 0;
        if (m >= 112) {
            gameTargetPoint[0] = tpx;
            gameTargetPoint[2] = tpz;
            return startBlockRun(O->st.slot, st.ballAngle, aim, m, ap, 0);
        }
        return challenge();
    }

    // 24. The intercept branch.
    if ((O->st.action == 9 && (sysRandomNext() & 3u) != 0) || (ai > 104 && dp < 512)) {
        // 25. Into the ball's line.
        const PathPoint Q = pathAt(b, F(16));
        const std::uint32_t r = sysRandomNext() % 3u;
        float tx = Q.x, tz = Q.z;
        if (!(r == 0 && O->st.action == 9)) {
            tx += static_cast<float>(gameAngleX(b.dir, 240));
            tz += static_cast<float>(gameAngleZ(b.dir, 240));
        }
        const std::uint16_t at2 = angleToPoint(tx, tz);
        if (dp > 495616 && D > 262144 && ai <= 80)
            return 0;
        if (M == nullptr)
            return 0;
        gameTargetPoint[0] = tx;
        gameTargetPoint[2] = tz;
        return startBlockRun(M->st.slot, st.ballAngle, aim, m, at2, 0);
    }

    // 26. Covering the aim.
    if (dp >= 1048576 && itrunc(st.distSqTo[O->st.slot]) >= 262144)
        return 0;
    if (m >= 112 || d8(O->st.facing, ap) <= 48) {
        gameTargetPoint[0] = px;
        gameTargetPoint[2] = pz;
        return startBlockRun(O->st.slot, st.ballAngle, aim, m, ap, 0);
    }
    std::uint16_t tg;
    if (ai >= 112) {
        tg = static_cast<std::uint16_t>(aim - st.ballAngle) > 0x8000 ? static_cast<std::uint16_t>(aim + 0x4000)
                                                                      : static_cast<std::uint16_t>(aim + 0xC000);
    } else {
        float tx = P8.x, tz = P8.z;
        if (!(feintMotion(motionOf(*O)) &&
              gameRandomPercent(static_cast<std::uint16_t>(std::max(st.skillB - 20, 0))))) {
            const std::int32_t k = itrunc(std::sqrt(static_cast<float>(D))) * 7 / 10;
            tx += static_cast<float>(gameAngleX(aim, k));
            tz += static_cast<float>(gameAngleZ(aim, k));
        }
        tg = angleToPoint(tx, tz);
    }
    if (d8(tg, st.facing) >= 64 || (st.speed > 4352 && d8(tg, st.moveDir) >= 64) || !committed)
        return 0;
    return challenge();
}

bool Player::tryBlockKicker()
{
    const Ball* b = plact::ball();
    if (b == nullptr)
        return false;
    // 1. Deep in his own half with the ball toward his goal.
    if (static_cast<float>(st.attackDir) * st.pos[0] < -4096.0f && d8(st.ownGoalAngle, st.ballAngle) <= 112)
        return false;
    // 2.
    const std::uint8_t own = plcSideIndex(*this);
    if (plSideBallClaim[own] == 0 && (b->touchKind == 1 || b->touchKind == 2 || b->touchKind == 3))
        return false;
    // 3-4.
    gameAiPickFirstTwoInOrder(own, 1);
    const std::uint8_t* mine = gameAiCandidatePair(own);
    if (mine == nullptr || mine[0] > 23 || mine[0] != st.slot)
        return false;
    const std::uint8_t other = static_cast<std::uint8_t>(own ^ 1);
    gameAiPickFirstTwoInOrder(other, 1);
    const std::uint8_t* theirs = gameAiCandidatePair(other);
    Player* E = theirs != nullptr ? at(theirs[0]) : nullptr;
    if (E == nullptr || E->anime == nullptr)
        return false;
    // 5. E faces the player from nearer the centre line, close but not on him.
    const std::int64_t dx = itrunc(E->st.pos[0] - st.pos[0]), dz = itrunc(E->st.pos[2] - st.pos[2]);
    const std::uint8_t ea = E->st.action;
    if (!(d8(E->st.angleTo[st.slot], E->st.facing) < 32 && std::fabs(E->st.pos[0]) + 256.0f < std::fabs(st.pos[0]) &&
          d8(E->st.facing, st.facing) > 40 && dx * dx + dz * dz > 147456 &&
          itrunc(st.distSqTo[E->st.slot]) < 4194304 && ea != 2 && ea != 5 && ea != 6 && ea != 14 && ea != 19 &&
          ea != 64))
        return false;
    // 6. Too late into a strike.
    const std::int32_t kind = plMotionContactKind(E->anime);
    const bool striking = kind == 5 || kind == 6;
    if (striking && plMotionFrame(E->anime) >= plMotionKey(E->anime) + 4)
        return false;
    // 7. By E's motion.
    bool start = false;
    switch (motionOf(*E)) {
    case 237:
        start = true;
        break;
    case 238: case 240: case 241: case 244: case 246: case 248: case 251: case 258: case 431:
        start = E->restartEvalA(3) != 0;
        break;
    default:
        start = striking && E->restartEvalA(3) != 0;
        break;
    }
    return start && startBlockReaction(3) != 0;
}

}  // namespace game
