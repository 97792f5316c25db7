// The covering decision, run at the start of every frame of the positioning
// run: it ends the run when play stops, when a controller takes the player
// over or when the covering job is not needed any more; it may turn the run
// into a press or a challenge; otherwise it puts the covering position
// (between the ball and the own goal) into the move target.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

using namespace defend;

namespace {

// Works as a chain of early exits, where the first that applies ends the frame's decision,
// followed by two ways of finding a point: one for a ball under control, one for a loose ball. The
// interception plans, setResult and adjustCoverPoint share the result point R, so a value needed
// later is copied out before the next call. Q serves twice, first as the wish to leave the job,
// then as a bar on going for the ball. A frame that takes none of the exits ends in
// postTargetPoint.
constexpr float kCoverX = 9776.0f;  // the cover point, 3689 in front of the goal line

bool local(Player& p)
{
    // Without a manager or a network the player counts as local; in a network match only the sync
    // owner decides for him.
    const Manager* m = Manager::current();
    return m == nullptr || m->network == 0 || p.isSyncOwner();
}

std::uint8_t holdModeOf(const Player& p)
{
    TeamPlayer** e = gameTeamPlayerEntry(p.st.slot);
    return e != nullptr && *e != nullptr ? static_cast<std::uint8_t>((*e)->aiRecord.workWords[0]) : 0;
}

// The player's interception point and frame, planned when he has none.
void planOwnTarget(Player& p)
{
    if (p.getBallTarget(&p))
        return;
    // Moving more than 63 off the ball's direction, he cannot carry his present speed into the
    // run, so a fixed 4352 is planned with.
    const std::int32_t v = d8(p.st.moveDir, p.st.ballAngle) > 63 ? 4352 : p.st.speed;
    p.findInterceptFrame(v, p.isBallOvertaking() ? 1 : 0, 96, -256);
    p.storeBallTarget();
}

}  // namespace

void Player::decidePositionSwitch()
{
    Ball* b = plcBall();
    if (b == nullptr || !local(*this))
        return;
    const std::uint16_t La = st.ballAngle;
    if (plcIsPossessor(*this) && d8(st.ballAngle, st.facing) <= 32) {
        startDribble();
        return;
    }
    if (playStopped()) {
        stopForStoppage(*this);
        return;
    }
    if (!computer(*this) && gameIsCursorPlayer(this)) {
        st.action = 22;
        pldef::pressSlot(*this) = static_cast<std::uint8_t>(frames(16));
        postSyncEvent(3);
        return;
    }
    // Taken only while subState is 0; later frames of the run use the stored value.
    if (st.subState == 0)
        pldef::pressSkill(*this) = skill() * 100 + datmanScaleAbove(ability(3), 20);
    const std::uint8_t side = sideOf(*this);
    Player* C = someoneControls() ? controller() : opposingLead(*this);
    const bool sideFlag = gameAiSideFlag(side);
    const bool keeperBall = keeperBallFlag(side);
    Player* T = lead(side, 1);

    // ---- whether the covering job is still needed
    bool Q = false;
    if (countInAction(side, 23) > 2) {
        Q = true;
    } else if (someoneControls() && !keeperBall && C != nullptr && C->st.ballDist < 320) {
        Q = true;
    } else if (pldef::pressSlot(*this) == 0) {
        if (!sideFlag || (plAiRoleClass(this) == 4 && teamFlagB(side ^ 1) == 0))
            Q = true;
        if (!sideFlag && T != nullptr && T != this && (countInAction(side, 23) > 1 || T->st.action == 67)) {
            const float ad = static_cast<float>(st.attackDir);
            if (plcTrunc(st.distSqTo[T->st.slot]) < 1638400 ||
                (st.pos[0] * ad > T->st.pos[0] * ad && b->pos[0] * ad > T->st.pos[0] * ad))
                Q = true;
        }
    }
    if (st.role > 16 || holdModeOf(*this) != 0)
        Q = true;
    // Q alone does not end the job: when he is the lead T himself and stick bit 0x40000 is set, he
    // goes on while the ball is loose or the keeper's.
    if (cursorFlagOf(*this) == 0 && Q && isSyncOwner() &&
        ((st.stickInput & 0x40000u) == 0 || T != this || (someoneControls() && !keeperBall))) {
        if (holdModeOf(*this) != 39) {
            // The target is put 32 frames ahead along his velocity, so he runs on instead of
            // turning back; hold mode 39 keeps the target it has.
            st.targetX = st.pos[0] + st.vel[0] * static_cast<float>(frames(32));
            st.targetZ = st.pos[2] + st.vel[2] * static_cast<float>(frames(32));
        }
        setAction(7, 0);
        postSyncEvent(3);
        return;
    }

    float* R = resultPoint();
    const float gx = ownGoalX(*this);
    const float sx = -kCoverX * static_cast<float>(st.attackDir);
    float px = 0.0f, pz = 0.0f;
    if (someoneControls() && C != nullptr) {
        Q = false;
        planOwnTarget(*this);
        // ix and iz are his own interception, copied now because R is read again below for C's.
        const float ix = R[0], iz = R[2];
        const std::int32_t fP = b->targetFrame;
        const std::int32_t fS = otherLeadFrame(*this);
        if (!mayReplan() || pldef::holdTimer(*this) != 0 ||
            static_cast<float>(reactionFrames() + 4) > st.kickClock)
            Q = true;
        // The distance kept from C's interception grows with C's distance from goal but starts at
        // 1024: 20000 gives 20000 x 2048 / 26930 = 1520, while the 622 for 8192 is lifted to 1024.
        std::int32_t d = std::max(
            1024, plcTrunc(std::sqrt(static_cast<float>(static_cast<std::uint32_t>(C->st.goalDistSq)))) * 2048 / 26930);
        std::int32_t k = coverSpacing(C, 72);
        if (static_cast<std::uint32_t>(C->st.goalDistSq) > 67108864u)
            k = std::max(k, markSpacing(0));
        // Within 3584 of goal d may fall below 1024, to 97% of the way to his own interception:
        // 800 gives 776. The spacing k is applied afterwards and so remains the lower limit.
        if (static_cast<std::uint32_t>(C->st.goalDistSq) < 12845056u)
            d = std::min(d, dist(st.pos[0], st.pos[2], ix, iz) * 97 / 100);
        pldef::markDist(*this) = k;
        d = std::max(d, k);
        const plBallPathPoint p4 = plBallPathAt(frames(4));
        std::uint16_t a = angleFromTo(p4.x, p4.z, sx, 0.0f);
        const std::uint16_t bAng = angleFromTo(p4.x, p4.z, gx, 0.0f);
        Player* F = lead(side, 0);
        if (d8(bAng, a) > 31 || (F != nullptr && d8(C->st.angleTo[F->st.slot], C->st.ballAngle) > 39))
            a = bAng;
        // He goes for the ball only with frames in hand over F and the other lead. If frames(n) is
        // n, with fP 20, fS 30 and F at 40, 28 < 40 holds and 36 < 30 fails, but 22 < 30 still
        // lets him go if he already moves within 33 of the point.
        if (!Q && F != nullptr && fP + frames(8) < F->keeperBallFrame() &&
            (fP + frames(16) < fS || (fP + frames(2) < fS && d8(angleToPoint(ix, iz), st.moveDir) < 33))) {
            px = ix;
            pz = iz;
            if (static_cast<std::uint32_t>(st.ownGoalDistSq) <= 9437184u && situationEvalB(16, 0x31000) == 0) {
                // The 10 is there for tryResumeOrChallenge to work with; when that answers 0, 255
                // replaces it so that the 10 does not outlive the attempt.
                st.savedAction = 10;
                if (tryResumeOrChallenge() != 0)
                    return;
                st.savedAction = 255;
            }
        } else {
            if (!C->getBallTarget(this)) {
                C->findInterceptFrame(C->st.speed, 0, 64, C->scaleByStature(-544));
                C->storeBallTarget();
            }
            px = R[0] + static_cast<float>(gameAngleX(a, d));
            pz = R[2] + static_cast<float>(gameAngleZ(a, d));
        }
    } else {
        Q = situationEvalD() == 0;
        float bx, bz;
        if (b->touchKind == 1 && b->pathLength > 1 && b->speed > 8192) {
            bx = heldBallX();
            bz = heldBallZ();
        } else {
            const plBallPathPoint p8 = plBallPathAt(frames(8));
            bx = std::nearbyint(p8.x);
            bz = std::nearbyint(p8.z);
        }
        bool covered = false;
        if (!Q) {
            planOwnTarget(*this);
            if (b->targetFrame < otherLeadFrame(*this)) {
                px = std::nearbyint(R[0]);
                pz = std::nearbyint(R[2]);
                const float ad = static_cast<float>(st.attackDir);
                // The opposing lead is nearer the ball and more than 256 upfield, so this player
                // is already goal side and keeps his own z instead of being drawn wider.
                if (C != nullptr && std::fabs(pz) > std::fabs(st.pos[2]) && C->st.ballDist < st.ballDist &&
                    C->st.pos[0] * ad > st.pos[0] * ad + 256.0f)
                    pz = st.pos[2];
                covered = true;
            }
        }
        if (!covered) {
            const std::uint16_t c = angleFromTo(bx, bz, gx, 0.0f);
            std::int32_t r = 2048;
            // Less than 4201 from the own goal line the gap is 768 instead of 2048; wide of 5160,
            // half the way left to the touch line is added: at 7000, 864 + 768 = 1632.
            if (bx * static_cast<float>(st.attackDir) < -9264.0f) {
                r = 768;
                if (std::fabs(bz) > 5160.0f)
                    r = plcTrunc((8729.0f - std::fabs(bz)) / 2.0f) + 768;
            }
            px = bx + static_cast<float>(gameAngleX(c, r));
            pz = bz + static_cast<float>(gameAngleZ(c, r));
            // When he faces well away from the goal direction, a place within 512 of his own z
            // moves across to his other side: from z 1000, 1200 becomes 688.
            if (d8(st.baseFacing, c) > 95 && std::fabs(st.pos[2] - pz) <= 512.0f)
                pz = pz > st.pos[2] ? pz - 512.0f : pz + 512.0f;
        }
    }

    // adjustCoverPoint works on the stored result, so the point goes in first and is read back
    // only when the answer is true.
    setResult(px, pz);
    if (adjustCoverPoint()) {
        px = R[0];
        pz = R[2];
    } else if (!Q && d8(La, b->goalAngle) > 111 && situationEvalL() != 0) {
        if (st.action != 15)
            st.actionStep = 0;
        st.action = 15;
        st.subState = 4;
        postSyncEvent(3);
        return;
    }
    // While the player may not plan again yet he keeps his old run target
    // (taking it always would throw away the covering position above).
    if (someoneControls() && !keeperBall && Q) {
        px = static_cast<float>(pldef::runTargetX(*this));
        pz = static_cast<float>(pldef::runTargetZ(*this));
    }
    postTargetPoint(px, pz);
}

}  // namespace game
