// The ball player's team-mates who chase the same ball or stand in his way
// are sent into the give-way action, near ones away from him, far ones (in
// a pass) away from the point where he will play the ball.
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The give-way fields of the action-69 player.
std::uint8_t& giveWayMode(Player& q) { return q.st.workByteB; }
std::int32_t& giveWayCause(Player& q) { return q.st.actionWork[0]; }
// The point and the direction are filled only in the far case, mode 1. After a near order they may
// hold something else, so check the mode before reading them.
std::int32_t& giveWayPointX(Player& q) { return q.st.actionWork[1]; }
std::int32_t& giveWayPointZ(Player& q) { return q.st.actionWork[2]; }
std::int32_t& giveWayFrom(Player& q) { return q.st.actionWork[3]; }
std::uint16_t& giveWayDir(Player& q) { return q.st.workWordC; }

std::int64_t truncDistSq(const Player& a, const Player& b)
{
    // Height is ignored, and each difference loses its fraction before squaring: 300.9 counts as
    // 300.
    const std::int64_t dx = plcTrunc(a.st.pos[0] - b.st.pos[0]), dz = plcTrunc(a.st.pos[2] - b.st.pos[2]);
    return dx * dx + dz * dz;
}

// The planned ball frame of `of` as asked by `asker`.
std::int32_t targetFrame(Player& of, Player& asker)
{
    // Called for its side effect on the ball's targetFrame, which the next call overwrites;
    // callers must copy each result before asking again. It also overwrites the manager's work
    // point.
    of.getBallTarget(&asker);
    const Ball* ball = plcBall();
    return ball != nullptr ? ball->targetFrame : 255;
}

// q is the team-mate told to move and p the player he makes room for.
void fileGiveWayEvent(const Player& q, const Player& p)
{
    const std::uint32_t number = static_cast<std::uint32_t>(q.st.slot);
    plAiGiveOrder(gameTeamPlayerEntry(number), p.st.slot, -1.0f);
}

}  // namespace

// The gates first decide whether this player may give orders at all, then the loop judges each
// team-mate in turn. A nonzero far also allows orders to distant mates.
void Player::makeTeamMatesGiveWay(std::int32_t far)
{
    Manager* mgr = Manager::current();
    MatchState* ms = gameMatch();
    Ball* ball = plcBall();
    if (mgr == nullptr || ms == nullptr || ball == nullptr)
        return;
    Player& P = *this;
    // 1.-3.
    if (!gameIsPlayOn() || (mgr->network != 0 && !isSyncOwner()))
        return;
    const bool someoneHolds = plcPossessorIsPlayer();
    const bool pHolds = plcIsPossessor(P);
    if (someoneHolds && isOffBall())
        return;
    const std::uint8_t own = st.slot > 11 ? 1 : 0;
    // If the other side's first ball player is nearer the ball, no order goes out.
    Player* O = plcPlayerAt(gameSideBallPlayer(own ^ 1u, 0));
    if (O != nullptr && st.ballDist > O->st.ballDist)
        return;
    if (gameSideBallPlayer(own, 0) != st.slot && gameSideBallPlayer(own, 1) != st.slot)
        return;
    // 4.
    if (st.ownGoalDistSq < 26214400 && plcD8(st.ballAngle, ball->dir) <= 96 &&
        !(plcD8(st.moveDir, st.ballAngle) < 32 && st.speed >= 4352))
        return;
    // 5.-6.
    const std::int32_t ck = plMotionContactKind(anime);
    // Contact kinds 5 and 6 count as contact, except in action 12. The flag lifts the
    // ball-distance limits below and makes mates in actions 130 and 157 candidates.
    const bool inContact = (ck == 5 || ck == 6) && st.action != 12;
    const std::uint16_t ts = ball->touchKind;
    if (isOffBall()) {
        if (!inContact && st.ballDist > 288 && (ts == 2 || ts == 3 || ts == 4 || ts == 8 || ts == 15))
            return;
    } else if ((ts == 11 || ts == 15) && st.ballDist > 384 && !inContact) {
        // A ball farther than 384 units is still accepted when the kick clock is past 32 scaled
        // frames, the ball is within 512 units and it is slow.
        if (!(st.kickClock > static_cast<float>(plcT(32)) && st.ballDist < 512 && ball->speed < 8192))
            return;
    }
    // 7.
    const bool passing = (st.action == 5 && st.subState >= 128 && st.subState <= 130) || st.action == 27;
    // 255 matches no slot, so outside these three actions no mate is spared as the receiver.
    const std::uint8_t receiver = (st.action == 5 || st.action == 6 || st.action == 8) ? st.targetSlot : 255;
    // 8. The work point survives the ball-target reads below.
    float* wp = mgr->actors.ballResultPoint;
    // The targetFrame calls in the loop overwrite this point. The far case needs the value from
    // before the loop, and it is put back at the end.
    const float savedX = wp[0], savedZ = wp[2];
    const float pointX = savedX, pointZ = savedZ;
    // 9.
    const std::uint8_t first = own == 0 ? 1 : 12;
    // Covers slots 1 to 11 or 12 to 22. The first slot of each side is the goalkeeper, who is
    // passed over unless this player holds the ball.
    for (std::uint8_t slot = first; slot < first + 11; ++slot) {
        Player* Qp = plcPlayerAt(slot);
        // a.
        if (Qp == nullptr || Qp == this || Qp->anime == nullptr || !Qp->anime->isReady())
            continue;
        Player& Q = *Qp;
        // b.-c.
        if (pHolds && !(plcD8(st.angleTo[slot], ball->dir) < 40 || plcD8(Q.st.moveDir, Q.st.ballAngle) < 32))
            continue;
        // A mate steered by a human is not ordered away.
        if (mgr->cursors != nullptr && mgr->cursors->isHumanPlayer(&Q))
            continue;
        // d.
        std::int64_t L = 768;
        // Players running against each other close the gap faster, so the radius grows: two speeds
        // of 4800 give 9600 / 32 + 768 = 1068 units.
        if (plcD8(st.moveDir, Q.st.moveDir) >= 80)
            L = (Q.st.speed + st.speed) / 32 + 768;
        const std::int64_t d = truncDistSq(P, Q);
        if (!(d < L * L))
            continue;
        // e.
        if (slot == first && !pHolds)
            continue;
        // f.
        bool candidate = false;
        bool skipToReceiverTest = false;
        switch (Q.st.action) {
        case 5:
            candidate = Q.st.subState >= 128 && Q.st.subState <= 130;
            break;
        case 7: case 11: case 15: case 21: case 24: case 67:
            candidate = true;
            break;
        case 22: case 23:
            if (st.ballDist <= 384) {
                // With the ball within 384 units, a mate in action 22 or 23 skips both the
                // candidate and penalty-area tests; farther away, arrival frames decide.
                skipToReceiverTest = true;
            } else {
                const std::int32_t fp = targetFrame(P, Q);
                const std::int32_t fo = O != nullptr ? targetFrame(*O, P) : 255;
                const std::int32_t fq = targetFrame(Q, P);
                // He yields if the opponent is no quicker than this player, or if this player is
                // at most 8 scaled frames behind him. With fp = 20, fo = 15 and fq = 14, the
                // second test passes when 8 frames scale to 8.
                candidate = fo >= fp || fp <= fq + plcT(8);
            }
            break;
        case 27:
            // Leaving the switch here keeps candidate false, so the mate is passed over.
            if (isOffBall() || Q.st.subState == 64)
                break;
            candidate = targetFrame(P, Q) <= (O != nullptr ? targetFrame(*O, P) : 255);
            break;
        case 130: case 157:
            candidate = inContact;
            break;
        default:
            break;
        }
        if (!candidate && !skipToReceiverTest)
            continue;
        // g.
        if (!skipToReceiverTest && st.ballDist > 384 && !inContact && plAiInPenaltyAreaAt(&Q, own ^ 1))
            continue;
        // h.-i.
        if (slot == receiver)
            continue;
        if (d <= 2359296) {
            // j. Near case.
            if (!(d < 262144 || (Q.st.speed > 6400 && d < 409600) || st.ballDist < 288 || (pHolds && d < 331776) ||
                  plcD8(st.angleTo[slot], st.facing) <= 64))
                continue;
            // When the other side had the ball, a mate already running fast along its path keeps
            // his run.
            if (isOffBall() && Q.st.speed > 4352 && plcD8(Q.st.moveDir, ball->dir) <= 32)
                continue;
            if (Q.st.action == 7 && d > 262144 && Q.st.ballDist > 384) {
                const plBallPathPoint b16 = plBallPathAt(plcT(16));
                // Unless this player holds the ball and the mate is within 384 units of where it
                // will be, the order is only filed and the mate's action stays.
                if (!pHolds || Q.distSqToPointF(b16.x, b16.z) > 147456.0f) {
                    fileGiveWayEvent(Q, P);
                    continue;
                }
            }
            // The mode depends on the angle between the mate's bearing to the ball and the ball's
            // own direction: below 80 gives 0, otherwise 2.
            giveWayMode(Q) = plcD8(Q.st.ballAngle, ball->dir) < 80 ? 0 : 2;
            giveWayFrom(Q) = st.slot;
            Q.st.waitTimer = 16;
            Q.setAction(69, 0);
            // Records the action of the player who gave the order, not the mate's new action 69.
            giveWayCause(Q) = st.action;
            fileGiveWayEvent(Q, P);
            Q.postSyncEvent(64);
        } else {
            // l. Far case.
            if (far == 0 || someoneHolds || !passing || distSqToPointF(pointX, pointZ) > 1048576.0f || d >= 4194304 ||
                Q.isLocked())
                continue;
            // A distant mate in action 7 gets the order but stays in his action.
            if (Q.st.action == 7) {
                fileGiveWayEvent(Q, P);
                continue;
            }
            // Half a turn added to his bearing to the point sends him straight away from it. The
            // cast wraps the sum: 0xC000 becomes 0x4000.
            giveWayDir(Q) = static_cast<std::uint16_t>(Q.angleToPoint(pointX, pointZ) + 0x8000);
            giveWayMode(Q) = 1;
            giveWayPointX(Q) = plcTrunc(pointX);
            giveWayPointZ(Q) = plcTrunc(pointZ);
            giveWayFrom(Q) = st.slot;
            Q.setAction(69, 0);
            giveWayCause(Q) = st.action;
            fileGiveWayEvent(Q, P);
            Q.postSyncEvent(64);
        }
    }
    // 10.
    wp[0] = savedX;
    wp[2] = savedZ;
}

}  // namespace game
