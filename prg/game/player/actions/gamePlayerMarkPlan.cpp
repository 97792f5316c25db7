// The marking plan, run at the start of every frame of the marking run: it
// ends the run when play stops, when a controller takes the player over or
// when enough team-mates are on the job, sends a team-mate to press when
// the marking has dragged on, and otherwise puts the marking point (a mark
// distance goal-side of the opponent with the ball) into the move target.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

using namespace defend;

namespace {

using pldef::kickKind;

bool local(Player& p)
{
    const Manager* m = Manager::current();
    return m == nullptr || m->network == 0 || p.isSyncOwner();
}

bool cursorLocked(Player& p)
{
    const Manager* m = Manager::current();
    return m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(&p);
}

// Both slots of the side's candidate pair are its keeper, the player or none.
bool onlyKeeperBehind(const Player& p)
{
    const std::uint8_t side = sideOf(p);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    if (pair == nullptr)
        return false;
    for (int i = 0; i < 2; ++i)
        if (pair[i] != keeperSlot(side) && pair[i] != p.st.slot && pair[i] != 255)
            return false;
    return true;
}

std::uint8_t holdModeOf(const Player& p)
{
    TeamPlayer** e = gameTeamPlayerEntry(p.st.slot);
    return e != nullptr && *e != nullptr ? static_cast<std::uint8_t>((*e)->aiRecord.workWords[0]) : 0;
}

// The mark distance of the last defender.
std::int32_t lastDefenderDistance(Player& p, Player* C)
{
    std::int32_t m;
    if (d8(p.st.ownGoalAngle, p.st.ballAngle) < 96) {
        const std::int32_t g = plcTrunc(std::sqrt(static_cast<float>(static_cast<std::uint32_t>(p.st.ownGoalDistSq))));
        m = std::clamp(g / 5, 512, 1024);
    } else {
        m = C != nullptr ? dist(p.st.pos[0], p.st.pos[2], C->st.pos[0], C->st.pos[2]) : 512;
        if (m > 512 && C != nullptr &&
            (static_cast<std::uint32_t>(C->st.goalDistSq) < 26214400u ||
             static_cast<std::uint32_t>(p.st.ownGoalDistSq) < 21233664u))
            m = std::min(m - 512, 1024);
    }
    return m;
}

}  // namespace

void Player::decideMarkSwitch()
{
    Ball* b = plcBall();
    if (b == nullptr || !local(*this))
        return;
    if (plcIsPossessor(*this) && d8(st.ballAngle, st.facing) <= 16) {
        startDribble();
        return;
    }
    // The ball his to control but not in front of him: nobody marks
    // himself. He settles on it (the stand on the ball turns him to it and
    // his next action plays it); marking on, he would wait beside his own
    // ball for good, his marking point laid out from himself.
    if (plcIsPossessor(*this) && !playStopped()) {
        settleOnBall();
        return;
    }
    if (playStopped()) {
        stopForStoppage(*this);
        return;
    }
    const std::uint8_t side = sideOf(*this);
    if (!computer(*this) && pldef::pressSlot(*this) == 0 && gameIsCursorPlayer(this)) {
        if (st.savedAction != 255) {
            resumeSavedAction();
        } else {
            setAction(1, 0);
            postSyncEvent(3);
        }
        const plBallPathPoint p8 = plBallPathAt(frames(8));
        if (!someoneControls() && distSqToPointF(p8.x, p8.z) < 1048576.0f) {
            st.targetFacing = st.facing;
            decideGoForBall();
        }
        return;
    }

    // ---- the run released to team-mates
    if (st.subState == 0) {
        pldef::runTargetX(*this) = plcTrunc(st.pos[0] + st.vel[0] * static_cast<float>(frames(32)));
        pldef::runTargetZ(*this) = plcTrunc(st.pos[2] + st.vel[2] * static_cast<float>(frames(32)));
    }
    bool F = st.subState != 0 && pldef::pressSlot(*this) == 0 &&
             ((st.stickInput & 0x40000u) == 0 || (someoneControls() && !isOffBall()));
    if (F) {
        Player* P1 = lead(side, 0);
        const bool close = P1 != nullptr && plcTrunc(st.distSqTo[P1->st.slot]) < 4194304;
        if (P1 == this || (teamFlagB(side ^ 1) == 0 && close && !gameAiSideFlag(side) && teamFlagA(side) == 0)) {
            // step 3 with F = 1
        } else if (P1 != nullptr) {
            const std::int32_t th = P1->st.ballDist < 1024 ? 88 : P1->st.ballDist < 1536 ? 96 : 104;
            const std::int32_t dP = d8(P1->st.ballAngle, P1->st.ownGoalAngle);
            if (!(dP > th && P1->st.ballDist <= st.ballDist)) {
                Player* P2 = lead(side, 1);
                if (P2 == this || dP <= th || (P2 != nullptr && P2->st.ballDist > st.ballDist))
                    F = false;
            }
            if (countInAction(side, 22) >= 3)
                F = true;
            if (!F && countInAction(side, 67) < 2)
                F = false;
            else
                F = true;
        }
        if (F && isSyncOwner() && lead(side, 0) != this && st.subState != 0) {
            if (holdModeOf(*this) != 39) {
                st.targetX = st.pos[0] + st.vel[0] * static_cast<float>(frames(32));
                st.targetZ = st.pos[2] + st.vel[2] * static_cast<float>(frames(32));
            }
            setAction(7, 0);
            postSyncEvent(3);
            return;
        }
    }

    // ---- the last-defender test
    bool LAST = false;
    if (static_cast<std::uint32_t>(st.ownGoalDistSq) > 9437184u && d8(b->dir, st.ballAngle) > 79) {
        const plBallPathPoint p0 = plBallPathAt(0);
        gameAiFindNearestTwoInCone(side, p0.x + static_cast<float>(gameAngleX(st.ownGoalAngle, 128)),
                                   p0.z + static_cast<float>(gameAngleZ(st.ownGoalAngle, 128)), st.ownGoalAngle, 32,
                                   st.ownGoalDistSq);
        LAST = onlyKeeperBehind(*this);
    }
    const std::int32_t s3 = datmanScaleAbove(ability(3), 20);
    float* R = resultPoint();
    float mx = static_cast<float>(pldef::runTargetX(*this));
    float mz = static_cast<float>(pldef::runTargetZ(*this));

    if (Player* C = controller(); C != nullptr) {
        kickKind(*this) = 4;
        const float a0 = distSqToPointF(static_cast<float>(pldef::runTargetX(*this)),
                                        static_cast<float>(pldef::runTargetZ(*this)));
        std::int32_t h = 0;
        if (d8(b->dir, st.facing) < 32 || b->speed <= 5120 || st.speed <= 4352 || st.ballDist > 255) {
            if (!mayReplan() && ((st.ballDist < 256 && a0 > 262144.0f) || d8(b->dir, st.ballAngle) > 63))
                h = 2;
            else if (a0 > 65536.0f &&
                     (pldef::holdTimer(*this) != 0 || static_cast<float>(reactionFrames()) > st.kickClock))
                h = 3;
        } else {
            h = 1;
        }
        if (h != 0) {
            pldef::reactDelay(*this) = static_cast<std::uint8_t>(frames((99 - s3) / 10 + 8));
        } else {
            const std::int32_t fC = C->keeperBallFrame();
            const std::int32_t fP = keeperBallFrame();
            if (fP + frames(12) < fC) {
                // He gets there well before the opponent: go for the ball,
                // or run at his own ball point.
                if (decideGoForBall() != 0)
                    return;
                ballTargetReach();
                kickKind(*this) = 8;
                mx = R[0];
                mz = R[2];
            } else {
            std::int32_t m;
            if (LAST) {
                pldef::coverTimer(*this) = 2;
                m = lastDefenderDistance(*this, C);
            } else {
                m = std::min(markLimitByZone(), std::max(256, (fP - fC) * 20 * static_cast<std::int32_t>(gameFrameFactor())));
                m = std::max(m, markSpacing(0));
                m = std::min(m, markLimitByOpponent(C, m));
            }
            pldef::markDist(*this) = m;
            if (!C->getBallTarget(this))
                C->ballTargetReach();
            placeMarkPoint(m, st.ballAngle);
            mx = R[0];
            mz = R[2];
            }
        }
        if (d8(st.facing, st.ballAngle) <= 56 && d8(b->dir, st.facing) <= 56 && st.kickClock <= static_cast<float>(frames(16))) {
            mx += C->st.vel[0] * static_cast<float>(frames(8));
            mz += C->st.vel[2] * static_cast<float>(frames(8));
        }
        const std::uint16_t cToMe = C->angleToPoint(st.pos[0], st.pos[2]);
        if (d8(C->st.ballAngle, st.ballAngle) <= 32 && st.kickClock >= static_cast<float>(frames(32)) &&
            st.ballDistSq + 128 < C->st.ballDistSq && d8(cToMe, C->st.ballAngle) <= 16)
            gameBallHolderClear();
        // The marking has dragged on against a standing ball player: the
        // nearest team-mate goes to press.
        Player* second = lead(side, 1);
        if (pldef::runFrames(*this) > 15 * fps() && b->speed < 1024 && C->st.speed < 1024 &&
            st.kickClock >= static_cast<float>(frames(32)) && (second == nullptr || second->st.action != 67)) {
            gameAiFindNearestTwoPlain(0, side, b->pos[0] + static_cast<float>(3072 * st.attackDir), b->pos[2]);
            const std::uint8_t* pair = gameAiCandidatePair(side);
            Player* T = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
            if (T != nullptr && T != this && holdModeOf(*T) == 0 &&
                static_cast<std::uint32_t>(T->st.ownGoalDistSq) < static_cast<std::uint32_t>(st.ownGoalDistSq)) {
                pldef::runFrames(*this) = 255;
                T->setAction(67, 0);
                T->postSyncEvent(66);
            }
        }
    } else {
        if (!getBallTarget(this)) {
            const std::int32_t dirDiff = std::max(d8(b->dir, st.moveDir), d8(b->dir, st.facing));
            findInterceptFrame(speedRuleA(dirDiff), isBallOvertaking() ? 1 : 0, 160, scaleByStature(-384));
            storeBallTarget();
        }
        const float qx = R[0], qz = R[2];
        const std::int32_t v = b->targetFrame + d8(angleToPoint(qx, qz), st.heldFacing) / 8;
        Player* O = opposingLead(*this);
        if (O == nullptr || O->st.slot == 0 || O->st.slot > 22) {
            if (cursorLocked(*this))
                setAction(1, 0);
            else
                setAction(7, 0);
            postSyncEvent(3);
            return;
        }
        if (!O->getBallTarget(this)) {
            O->findInterceptFrame(O->st.speed, 0, 64, O->scaleByStature(-544));
            O->storeBallTarget();
        }
        const std::int32_t fO = b->targetFrame;
        if (situationEvalD() != 0) {
            const bool far18 = static_cast<std::uint32_t>(st.ownGoalDistSq) > 21233664u;
            const bool oTight = kickKind(*this) == 1 && (plShared().frameCounter % std::max(frames(8), 1)) != 0;
            // A ball lying still is the nearer one's, as the ball-winning
            // judgement has it: he does not mark the farther opponent off
            // it because the opponent's meeting frame, planned to a longer
            // reach, looks earlier. Marking him, he would stand by a ball
            // the opponent, who cannot win it, never comes to.
            const bool nearerToStillBall = b->speed == 0 && b->vspeed == 0.0f && st.ballDist < O->st.ballDist;
            if (nearerToStillBall) {
                kickKind(*this) = 2;
                pldef::holdTimer(*this) = 0;
                mx = qx;
                mz = qz;
            } else if (O->isInActionGroupA() && (far18 || fO + frames(4) < v) && fO + frames(2) < v &&
                ((LAST && fO < v + frames(20)) || fO < v + frames(8) ||
                 (fO < v + frames(4) && static_cast<std::uint32_t>(st.goalDistSq) > 21233663u &&
                  (oTight || canCutIn(O, st.ballAngle, qx, qz))))) {
                kickKind(*this) = 1;
                std::int32_t t, l;
                if (LAST) {
                    pldef::coverTimer(*this) = 2;
                    t = lastDefenderDistance(*this, O);
                    l = st.ballDistSq < O->st.ballDistSq ? st.ballDist : -1;
                } else {
                    const std::int32_t og = d8(st.ownGoalAngle, st.ballAngle);
                    if (static_cast<std::uint32_t>(st.ownGoalDistSq) <= 67108864u && og >= 32 && og <= 96)
                        pldef::coverTimer(*this) = 2;
                    setResult(b->pos[0], b->pos[2]);
                    if (st.distSqTo[O->st.slot] > 262144.0f || d8(st.moveDir, O->st.moveDir) > 32) {
                        t = (v - fO) * 32;
                        if (plBallPathAt(fO).speed > 4096)
                            t += 4 * d8(b->dir, st.ballAngle);
                    } else {
                        t = st.ballDist - O->st.ballDist;
                    }
                    t = std::min(t, 1024);
                    if (!computer(*this))
                        t = std::min(t, fO >= v ? 256 : std::max(256, (v - fO) * 20 * static_cast<std::int32_t>(gameFrameFactor())));
                    if ((plShared().frameCounter % std::max(frames(10), 1)) != 0 && st.subState != 0 &&
                        pldef::markDist(*this) <= 192)
                        t = 64;
                    t = std::max(t, markSpacing(0));
                    l = markLimitByOpponent(O, t);
                }
                t = static_cast<std::int32_t>(std::min(static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(l)));
                pldef::markDist(*this) = t;
                placeMarkPoint(t, st.ballAngle);
                mx = R[0];
                mz = R[2];
                if (fO <= frames(32)) {
                    if (static_cast<std::uint32_t>(O->st.goalDistSq) < 4194304u) {
                        mx += O->st.vel[0] * static_cast<float>(frames(16));
                        mz += O->st.vel[2] * static_cast<float>(frames(16));
                    } else {
                        mx += static_cast<float>(gameAngleX(O->st.goalAngle, 64));
                        mz += static_cast<float>(gameAngleZ(O->st.goalAngle, 64));
                    }
                }
            } else {
                // Not the one to mark him tight: the marking point is what
                // the result point holds, the opposing ball player's own
                // meeting point with the ball.
                kickKind(*this) = 2;
                pldef::holdTimer(*this) = 0;
                mx = R[0];
                mz = R[2];
            }
        } else {
            pldef::holdTimer(*this) = static_cast<std::uint8_t>(frames(2));
            mx = st.pos[0] + st.vel[0] * static_cast<float>(frames(8));
            mz = st.pos[2] + st.vel[2] * static_cast<float>(frames(8));
        }
    }
    // The run reads the marking point back from the result point as well.
    setResult(mx, mz);
    postTargetPoint(mx, mz);
}

}  // namespace game
