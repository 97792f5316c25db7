// Where an off-ball runner runs: the decision to take the ball point of the
// opponent who gets there first (or a cover point between it and the own
// goal) instead of the planned interception, the planning of the run's
// point, the stick's pull on it, the wide mode of the run, whether a run
// target is worth keeping, and whether a new run-up target replaces the
// old one.
//
// In the chase's record (gamePlayerChaseFields.h): the run's planned height
// is the reach, its kept height the planned height, the planned frame the
// chase frame, the replaced-plan mark the first plan, the wait countdown
// the chase lock, the stick offset the wait point, the mode timer the mode
// hold, and the off-ball mode is the chase kind.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

// Multiplied by attackDir, this gives the x of the goal a player attacks; with the sign turned
// round, the x of his own goal. The pitch's centre is therefore x 0, and attackDir times x is
// positive in the half he attacks.
constexpr std::int32_t kGoalX = 13465;

// Squared distance of the truncated differences, as a 64-bit value so that
// points far off the pitch cannot overflow.
std::int64_t truncSq(float x1, float z1, float x2, float z2) { return intDistSq(x1, z1, x2, z2); }

// A negative input counts as 0, so the root is never taken of a negative number. The result is cut
// down to a whole unit.
std::int32_t isqrt(std::int64_t v) { return static_cast<std::int32_t>(std::sqrt(static_cast<double>(std::max<std::int64_t>(v, 0)))); }

bool kickTargetPending()
{
    const MatchState* s = gameMatch();
    // 0x7FFF in the first element marks that no kick target is set. Without a match state none is
    // pending either.
    return s != nullptr && s->kickTarget[0] != 0x7FFF;
}

std::uint8_t controlId()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->ballControllerId : 0xFF;
}

bool someoneControls()
{
    const std::uint8_t id = controlId();
    return gameIsPlayerId(&id);
}

Player* controller()
{
    const std::uint8_t id = controlId();
    return gameIsPlayerId(&id) ? gameGetPlayerById(&id) : nullptr;
}

// A goalkeeper in one of his own actions (codes from 128 up).
bool keeperInOwnAction(const Player& p) { return p.st.role == 0 && p.st.action >= 128; }

// Heights are negative upward, so the first test means less than 160 units (0.625 m) above the
// ground. The vertical speed must be small in both directions.
bool ballLow(const Ball& b) { return b.pathY[0] > -160.0f && std::fabs(b.vspeed) < 3760.0f; }

// The side of the line from an opponent to a point on which a direction
// lies (the upper half-turn of the wrapped difference).
bool leftOf(std::uint16_t dir, std::uint16_t line) { return static_cast<std::uint16_t>(dir - line) <= 0x8000; }

// The planned point and frame the decision came in with.
struct SavedPlan {
    // The result point and the ball's target frame are shared working storage, which the target
    // services called during the decision overwrite. This copy is what lets a rejected change put
    // the runner's own plan back.
    float x, y, z;
    std::uint8_t frame;
    void restore(float* tp, Ball& b) const
    {
        tp[0] = x;
        tp[1] = y;
        tp[2] = z;
        b.targetFrame = frame;
    }
};

// Frames are stored in a byte, and clamping keeps a long run long: 300 becomes 255, where a plain
// cast would wrap it to 44.
std::uint8_t frameByte(std::int32_t f) { return static_cast<std::uint8_t>(std::clamp(f, 0, 255)); }

}  // namespace

// Compares the runner P's planned arrival with that of an opponent O at O's own ball point Q. It
// answers 1 when the shared point and frame now hold a replacement, and 0 when P's interception
// stands. One late exit answers 0 with a new frame in place. Distances run 256 to the metre and
// plcD8 differences reach 128 at a half turn.
std::int32_t Player::decideOffBallMove(Player* playerP, std::int32_t flagG)
{
    Player& P = playerP != nullptr ? *playerP : *this;
    Ball* b = theBall();
    if (b == nullptr)
        return 0;
    float* tp = resultPoint();
    const std::uint8_t side = sideOf(P), other = side ^ 1;

    // Gates: the plan stays as it is.
    if (std::int64_t{plcTrunc(tp[0]) - P.st.attackDir * kGoalX} * (plcTrunc(tp[0]) - P.st.attackDir * kGoalX) +
            std::int64_t{plcTrunc(tp[2])} * plcTrunc(tp[2]) <=
        16777216)
        return 0;
    const bool ownBall = !P.isOffBall();
    if (ownBall && b->touchKind == 1 && b->pathLength > 1)
        return 0;
    // While the ball is controlled, the decision goes on only if P sees the ball within 32 of its
    // own direction of travel and less than 112 off its goal angle. Action 157 is exempt.
    if (P.st.action != 157 && someoneControls() &&
        (plcD8(b->goalAngle, P.st.ballAngle) >= 112 || plcD8(b->dir, P.st.ballAngle) > 32))
        return 0;
    // Behind another player's controlled ball, P must be at least 256 units (1 m) farther from it
    // than the controller, or his plan stays.
    if (Player* c = controller(); c != nullptr && c != &P && P.st.ballDist < c->st.ballDist + 256)
        return 0;
    // The search is made around P's planned point, not around P. It must run before the pair is
    // read, since the pair is where its result is picked up; slot 255 there means nobody was
    // found.
    gameAiFindNearestTwo(other, tp[0], tp[2], 0, 1);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* O = pair != nullptr && pair[0] != 255 ? plcPlayerAt(pair[0]) : nullptr;
    if (O == nullptr || O == &P)
        return 0;
    // 82944 is 288 squared, so O is within about 1.1 m, sees the ball in nearly the same
    // direction, and has less than a 64-unit lead over P. Such a duel leaves the plan alone.
    if (P.st.ballDist < O->st.ballDist + 64 && plcTrunc(P.st.distSqTo[O->st.slot]) <= 82944 &&
        plcD8(O->st.ballAngle, P.st.ballAngle) <= 32)
        return 0;
    if (P.st.kickClock <= static_cast<float>(frames(32)) && plcD8(P.st.facing, P.st.ballAngle) >= 96)
        return 0;
    if (const MatchState* ms = gameMatch(); ms != nullptr && ms->runCheckMode == 4) {
        const std::uint8_t lead = gameSideBallPlayer(other, 0);
        if (lead == 255 || lead == 0)
            return 0;
    }
    if (P.st.ballDist < 288 && P.st.ballDist < O->st.ballDist + 64)
        return 0;

    // Action 7 is a run on his team's plan rather than at the ball, so the opposing lead, if there
    // is one, is measured instead.
    if (O->st.action == 7) {
        if (Player* lead = opposingLead(P); lead != nullptr)
            O = lead;
    }
    // Taken before O's ball point is worked out in the same shared storage. Exits above this line
    // need no restore; a later exit that rejects the change has to call it.
    const SavedPlan saved{tp[0], tp[1], tp[2], b->targetFrame};
    std::int32_t savedF = saved.frame;
    if (O->st.action == 16 || O->st.action == 24 || !plIsActiveAction(&P))
        return 0;

    // O's ball point Q and its frame fO.
    if (b->touchKind == 1 && gameBallTrajLen() > 1) {
        // Only x, z and the frame are replaced here. The height stays the one from P's plan, so qy
        // below equals saved.y in this case.
        const MatchState* ms = gameMatch();
        tp[0] = ms != nullptr ? static_cast<float>(ms->passTarget[0]) : tp[0];
        tp[2] = ms != nullptr ? static_cast<float>(ms->passTarget[1]) : tp[2];
        b->targetFrame = frameByte(gameBallTrajLen());
    } else if (!O->getBallTarget(&P)) {
        O->ballTargetStep(-544, 0);
        if (O->st.action == 7)
            O->storeBallTarget();
    }
    // Q is copied out because the shared point is rewritten further down, by the cover point and
    // by the path search.
    const float qx = tp[0], qy = tp[1], qz = tp[2];
    const std::int32_t fO = b->targetFrame;
    const std::int32_t dO = O->distSqToPoint(qx, qz);
    const std::uint16_t aO = O->angleToPoint(qx, qz);
    // When O is 1 m or more from Q and turned a quarter turn or more away from it, or half that at
    // high speed, he is not treated as a rival for it and P keeps his plan.
    if (dO >= 65536 &&
        (plcD8(aO, O->st.facing) >= 64 || (O->st.speed > 6400 && plcD8(aO, O->st.facing) >= 32))) {
        saved.restore(tp, *b);
        return 0;
    }

    // Margin and reasons.
    const std::int64_t dP = truncSq(P.st.pos[0], P.st.pos[2], saved.x, saved.z);
    const std::uint16_t aQ = P.angleToPoint(qx, qz);
    const std::uint16_t toO = P.st.angleTo[O->st.slot];
    const std::int32_t toOSq = plcTrunc(P.st.distSqTo[O->st.slot]);
    const float qAhead = static_cast<float>(P.st.attackDir) * qx;
    // M is the margin in frames added to O's arrival. At 1 a tie goes to P. At minus frames(8),
    // for a deep Q with O in the way, P must beat O by more than that to keep his plan. The last
    // case starts from frames(8) and loses one frame per 24 of angle between their views of the
    // ball: a difference of 72 takes off 3.
    std::int32_t M = 0;
    if (qAhead > 0.0f || keeperInOwnAction(P))
        M = 1;
    else if (plcD8(toO, aQ) <= 32 && qAhead < -5120.0f && fO > frames(16) && dP > toOSq)
        M = -frames(8);
    else if ((b->touchKind == 1 && P.st.ballDist > O->st.ballDist + 128) || qy <= -544.0f)
        M = 1;
    else
        M = frames(8) - plcD8(O->st.ballAngle, P.st.ballAngle) / 24;
    std::uint32_t R = 0;
    // Set when O lies well off both P's way to Q and P's present movement, so that he does not
    // stand in P's path.
    if (plcD8(toO, aQ) > 48 && plcD8(toO, P.st.moveDir) > 48)
        R |= 1;
    // Set when P's planned frame comes before O's frame plus the margin. With fO 40 and M 6, a
    // plan of 45 sets it and 46 does not; 46 means O counts as the first there.
    if (savedF < fO + M)
        R |= 2;

    if (R == 0) {
        // P gets to his own point no later than O.
        const std::int32_t dq = isqrt(P.distSqToPoint(qx, qz));
        // Q is above P's stature-scaled height, and the speed needed to cover dq in fO frames is
        // under his top speed with 128 to spare. The shared point still holds Q, so he can contest
        // it there. The added 1 keeps a frame of 0 from dividing by zero.
        if (qy < static_cast<float>(P.scaleByStature(-240)) && dq * speedScale() / (fO + 1) < P.st.topSpeed - 128) {
            b->targetFrame = frameByte(fO);
            if (P.st.action == 27)
                reach(P) = plcTrunc(-qy);
            return 1;
        }
        if (ownBall && qy < -512.0f) {
            saved.restore(tp, *b);
            return 0;
        }
        const std::int64_t oGoalToQ = truncSq(static_cast<float>(O->st.attackDir * kGoalX), 0.0f, qx, qz);
        // On a ball heading toward P's own goal, Q lies farther from that goal than O does, so O
        // has to come back for it. P then covers O's position instead of Q.
        if (b->touchKind == 1 && P.isOffBall() && plcD8(P.st.ownGoalAngle, b->dir) <= 48 &&
            oGoalToQ > O->st.goalDistSq) {
            tp[0] = O->st.pos[0];
            tp[2] = O->st.pos[2];
        } else {
            tp[0] = qx;
            tp[2] = qz;
        }
        if (O->st.ownGoalDistSq < 9437184 && tp[1] < -384.0f) {
            b->targetFrame = frameByte(fO);
            return 1;
        }
        if (plcD8(b->dir, P.st.ballAngle) >= 96 && P.st.ownGoalDistSq <= 16777216 && qy < -256.0f &&
            savedF - fO <= 8) {
            saved.restore(tp, *b);
            return 0;
        }
        const std::int32_t dT = P.distSqToPoint(tp[0], tp[2]);
        // Each bit is a reason to leave P's action as it is. Only with none set, and in action 27,
        // may the block below switch him to another action.
        std::uint32_t B = 0;
        if (flagG == 0)
            B |= 1;
        if (b->touchKind != 1 && P.st.ownGoalDistSq <= 12845056)
            B |= 2;
        if (savedF >= frames(64) && fO >= frames(64))
            B |= 4;
        if (P.st.speed > 5376 && plcD8(P.st.moveDir, plInputDirection(&P)) >= 64)
            B |= 8;
        if (P.st.slot != gameSideBallPlayer(side, 0))
            B |= 16;
        // None of these branches returns: whichever action P ends up in, the cover point is still
        // worked out below.
        if (B == 0 && P.st.action == 27) {
            const bool lateControl = (b->touchKind != 1 && P.st.kickClock <= static_cast<float>(frames(40))) ||
                                     P.st.kickClock <= static_cast<float>(frames(16)) || P.st.savedAction != 255;
            const bool backToGoal = plcD8(P.st.ownGoalAngle, P.angleToPoint(saved.x, saved.z)) <= 32 && dT > 1048576;
            const std::uint16_t tk = b->touchKind;
            const bool ownRun = O->st.ballDist > 384 && plcD8(b->dir, P.st.ballAngle) >= 32 && ownBall &&
                                (tk == 1 || tk == 2 || tk == 3 || tk == 7 || tk == 8);
            if (lateControl || backToGoal || ownRun) {
                // straight to the cover point
            } else if (P.st.controlKind == 0 && gameIsCursorPlayer(&P)) {
                if (plcD8(b->dir, P.st.ballAngle) < 96) {
                    P.setAction(1, 0);
                } else {
                    if (P.st.action != 1)
                        P.st.actionStep = 0;
                    P.st.action = 1;
                    P.st.subState = 33;
                }
                P.postSyncEvent(3);
            } else {
                TeamPlayer** entry = gameTeamPlayerEntry(P.st.slot);
                if (plAiMarkKickChoice(entry != nullptr ? *entry : nullptr) != 0) {
                    chaseLock(P) = frameByte(fO + frames(4));
                    P.setAction(22, 0);
                    P.postSyncEvent(3);
                }
            }
        }
        // The cover point between Q and the own goal.
        const float ownX = static_cast<float>(-P.st.attackDir * kGoalX);
        const std::uint16_t aG = plAngleBetween(ownX, 0.0f, tp[0], tp[2]);
        const std::int32_t g = plcD8(aQ, aG);
        std::int32_t D = P.coverSpacing(O, 80) + 128;
        const std::int32_t late = (savedF - fO) * 20;
        // The unsigned comparison lets a negative value pass without effect: a plan 3 frames ahead
        // of O gives -60, which reads as a huge number and leaves D alone. A plan 30 frames behind
        // gives 600 and caps a larger D.
        if (static_cast<std::uint32_t>(late) < static_cast<std::uint32_t>(D))
            D = late;
        // 544 is the least spacing, so a cap of 400 is raised again. It is also the fixed spacing
        // when P's way to Q already runs nearly along the line out from his own goal.
        if (g <= 16 || D < 544)
            D = 544;
        const bool towardGoal =
            plcD8(P.st.goalAngle, aQ) <= 32 && static_cast<float>(P.st.attackDir) * saved.x > 4096.0f;
        // Close to the goal P attacks (8192 units, 32 m) or running at it, he goes to the point
        // itself instead of dropping off, and takes over O's frame to match.
        if (towardGoal || truncSq(tp[0], tp[2], static_cast<float>(P.st.attackDir * kGoalX), 0.0f) <= 67108864) {
            D = 0;
            savedF = fO;
        }
        // aG points from P's own goal to the point, so subtracting moves the point D units back
        // toward that goal.
        tp[0] -= static_cast<float>(gameAngleX(aG, D));
        tp[2] -= static_cast<float>(gameAngleZ(aG, D));
        // The cover run is dropped if it needs a sharp turn close to the ball, if the ball reaches
        // Q within 8 frames while coming at P and the cover point is 2 m or more away, or if O is
        // still facing well away from Q.
        if ((P.st.ballDist < 640 && plcD8(P.angleToPoint(tp[0], tp[2]), P.st.moveDir) >= 52) ||
            (fO < 8 && plcD8(b->dir, P.st.ballAngle) >= 112 && P.distSqToPoint(tp[0], tp[2]) >= 262144) ||
            (dO > 65536 && plcD8(aO, O->st.facing) >= 80)) {
            saved.restore(tp, *b);
            return 0;
        }
        chaseLock(P) = frameByte(fO + frames(4));
        b->targetFrame = frameByte(savedF);
        return 1;
    }

    // O gets to the ball first, or is not on P's way.
    if (keeperInOwnAction(P) || (ownBall && qy < -512.0f)) {
        saved.restore(tp, *b);
        return 0;
    }
    const std::uint16_t oToP = O->st.angleTo[P.st.slot];
    // O sees P in the same direction in which P sees Q, so P is already between O and the point
    // and has nothing to cover.
    if (plcD8(oToP, aQ) <= 16) {
        saved.restore(tp, *b);
        return 0;
    }
    // The exception for a P who is well ahead: the ball runs roughly his way, his lead is under 16
    // frames, and from O the ball and P lie on opposite sides of the line toward Q.
    const bool X = plcD8(b->dir, aQ) <= 48 && savedF + 16 > fO && leftOf(oToP, aQ) != leftOf(O->st.ballAngle, aQ);
    if (someoneControls() || plcD8(P.st.moveDir, b->dir) > 64 || ownBall || (savedF + frames(4) <= fO && !X) ||
        plcD8(P.st.ownGoalAngle, b->dir) > 64) {
        saved.restore(tp, *b);
        return 0;
    }
    // O is between P and a low ball and moving roughly along with it. If this fails, a ball
    // running almost straight at O also counts, unless it is coming back at P.
    bool Y = ballLow(*b) && plcD8(toO, P.st.ballAngle) <= 32 && toOSq < P.st.ballDistSq &&
             plcD8(b->dir, O->st.moveDir) <= 80;
    if (!Y)
        Y = plcD8(b->dir, O->st.ballAngle) >= 112 && plcD8(b->dir, P.st.ballAngle) <= 96;
    // These bits are doubts that O will really cut P off: moving across the ball, over 4 m away, Q
    // over 8 m from P's point, slow, or with P and the ball on the same side of his movement. They
    // count only when Y is false.
    std::uint32_t Z = 0;
    if (plcD8(b->dir, O->st.moveDir) > 48)
        Z |= 1;
    if (toOSq > 1048576)
        Z |= 2;
    if (truncSq(qx, qz, saved.x, saved.z) > 4194304)
        Z |= 4;
    if (O->st.speed <= 5376)
        Z |= 8;
    if (leftOf(oToP, O->st.moveDir) == leftOf(O->st.ballAngle, O->st.moveDir))
        Z |= 16;
    if (!Y && Z != 0) {
        saved.restore(tp, *b);
        return 0;
    }
    // Can P reach the ball himself, where it comes down to his height?
    const std::int32_t k = b->findPathFrame(plcReach(P, 352), 4);
    // Measured to the shared point as findPathFrame has left it, so the search has to come first.
    const std::int32_t dk = isqrt(P.distSqToPoint(tp[0], tp[2]));
    // P can reach the ball himself in k frames with speed to spare. The answer is 0, yet the saved
    // plan is not restored: frame k stays for the caller.
    if (dk * speedScale() / (k + 1) < P.st.topSpeed - 128) {
        b->targetFrame = frameByte(k);
        return 0;
    }
    // The cover point on the ground between Q and the own goal.
    tp[0] = qx;
    tp[2] = qz;
    if (b->touchKind == 1 && b->pathLength > 1) {
        if (const MatchState* ms = gameMatch(); ms != nullptr) {
            tp[0] = static_cast<float>(ms->passTarget[0]);
            tp[2] = static_cast<float>(ms->passTarget[1]);
        }
    }
    const float ownX = static_cast<float>(-P.st.attackDir * kGoalX);
    const std::uint16_t aG = plAngleBetween(ownX, 0.0f, tp[0], tp[2]);
    const std::int32_t g = plcD8(aQ, aG);
    // The drop shrinks as P's line to Q turns away from the line out of his goal, and is halved at
    // the end. With a distance of 2000, g 10 gives 1000, g 40 gives 600 and then 300, and g 60
    // gives 500. It is never under 256.
    std::int32_t d = isqrt(static_cast<std::int64_t>(P.distSqToPoint(tp[0], tp[2])));
    if (g >= 56)
        d /= 2;
    else if (g > 16)
        d = (g - 16) * d / 80;
    d = std::max(d / 2, 256);
    tp[0] -= static_cast<float>(gameAngleX(aG, d));
    tp[2] -= static_cast<float>(gameAngleZ(aG, d));
    tp[1] = -28.0f;
    b->targetFrame = frameByte(savedF);
    chaseLock(P) = frameByte(frames(16));
    offBallMode(P) = 5;
    return 1;
}

// Answers 1 only when a new target was planned; a target that could be reused, or no ball, gives
// 0.
std::int32_t Player::planOffBallTarget(std::int32_t a1, std::int32_t a2, std::int32_t a3)
{
    Ball* b = theBall();
    if (b == nullptr)
        return 0;
    if (getBallTarget(this)) {
        b->targetHeight = height(*this);
        return 0;
    }
    float* tp = resultPoint();
    // reach is kept as a positive height, while the search takes heights as negative upward, hence
    // the sign.
    findInterceptFrame(a1, a2, a3, -reach(*this));
    // Read before the decision below, which may change the ball's target frame, so the chase frame
    // remains that of the interception.
    chaseFrame(*this) = b->targetFrame;
    tp[0] = std::clamp(tp[0], -kPitchX, kPitchX);
    tp[2] = std::clamp(tp[2], -kPitchZ, kPitchZ);
    // The clamped interception is kept apart because the decision may overwrite the shared point.
    // Both get stored: the decided point first, then this one, except for slot 0.
    const float kx = tp[0], ky = tp[1], kz = tp[2];
    const std::int32_t f = b->targetFrame;
    if (decideOffBallMove(this, 1) == 1)
        firstPlan(*this) = kNoPlan;
    storeBallTarget();
    if (st.slot != 0)
        storeBallTargetFor(kx, ky, kz, f);
    // Taken from the interception, not from the decided point, whose height may be that of a cover
    // point on the ground.
    b->targetHeight = plcTrunc(ky);
    // Runs after the storing, so the stick's pull is added once the plan has already been saved.
    steerOffBallTarget();
    if (moveMode(*this) != 0 && moveMode(*this) != 3)
        moveModeHold(*this) = 0;
    return 1;
}

void Player::steerOffBallTarget()
{
    if (st.controlKind != 0)
        return;
    const Ball* b = theBall();
    float* tp = resultPoint();
    const bool fine = (st.stickInput & 0x200u) != 0;
    // Small offsets drop to 0 and the rest shrink by num tenths per call. With 128 and 6, an
    // offset of 512 goes 307, 184, 110 and then 0.
    const auto decay = [this](std::int32_t zeroBelow, std::int32_t num) {
        std::int32_t x = st.waitX, z = st.waitZ;
        if (std::abs(x) <= zeroBelow)
            x = 0;
        if (std::abs(z) <= zeroBelow)
            z = 0;
        st.waitX = static_cast<std::int16_t>(x * num / 10);
        st.waitZ = static_cast<std::int16_t>(z * num / 10);
    };
    // With the stick released and 0x200 held, the offset is kept unchanged but not added to the
    // point.
    if (plcStickWord() == 0) {
        if (!fine)
            decay(128, 6);
        return;
    }
    if (b == nullptr)
        return;
    const std::uint16_t a = plInputDirection(this);
    const std::int32_t e = plcD8(b->dir, a);
    std::uint16_t s = a;
    // A stick almost along the ball's line, either way, is snapped to that line, so small errors
    // of the hand do not pull the run sideways.
    if (e <= 8)
        s = b->dir;
    else if (e >= 112)
        s = static_cast<std::uint16_t>(b->dir + 0x8000);
    if (fine) {
        // The offset is set afresh to 2 m along the stick, not added to the previous one, so
        // holding the stick does not make it grow.
        st.waitX = static_cast<std::int16_t>(gameAngleX(s, 512));
        st.waitZ = static_cast<std::int16_t>(gameAngleZ(s, 512));
        tp[0] += static_cast<float>(st.waitX);
        tp[2] += static_cast<float>(st.waitZ);
        return;
    }
    decay(64, 9);
    // Only a stick held sideways to a fairly fast ball, at least 288 units off, shifts the point,
    // and then by just 96 units (0.375 m).
    if (st.ballDist >= 288 && b->speed >= 4096 && e >= 32 && e <= 96) {
        const std::uint16_t t = plTurnToward(static_cast<std::uint16_t>(b->dir + 0x8000), s, 20480);
        tp[0] -= static_cast<float>(gameAngleX(t, 96));
        tp[2] -= static_cast<float>(gameAngleZ(t, 96));
    }
}

void Player::updateOffBallMode()
{
    const Ball* b = theBall();
    if (b == nullptr || plShared().frameCounter % 16 == 0)
        return;
    std::uint8_t& mode = offBallMode(*this);
    const std::int32_t px = std::abs(plcTrunc(st.pos[0])), pz = std::abs(plcTrunc(st.pos[2]));
    const bool band = b->touchKind == 3 || std::abs(plcTrunc(b->pathX[pathIndex(frames(10))])) > 9264 || px > 8752;
    // The wider limit while in mode 1 stops the mode from flickering: at 4000 units from the
    // centre line a player stays central in mode 1, but would not count as central from another
    // mode.
    const bool central = pz < 2344 || (mode == 1 && pz < 5160);
    const bool across = b->speed > 16384 && (plcD8(0x4000, b->dir) <= 32 || plcD8(0xC000, b->dir) <= 32);
    const bool W = (band && central) || across;
    if (mode == 1) {
        // The value is a squared distance, so mode 1 ends only once the opponents' lead is within
        // 2048 units (8 m) and the conditions for it are gone.
        if (!W && distToOpponentLead() < 4194304)
            mode = 2;
    } else if (W && (st.kickClock <= static_cast<float>(framesPerSecond()) || plcD8(b->dir, st.moveDir) > 48)) {
        mode = 1;
    }
}

std::int32_t Player::keepsRunTarget()
{
    const Ball* b = theBall();
    const float* tp = resultPoint();
    const auto n = static_cast<float>(frames(48));
    // Projects his present velocity 48 frames on. If that carries him beyond the goal line or the
    // touchline, the target is given up whatever else holds.
    const std::int32_t ax = plcTrunc(st.pos[0] + st.vel[0] * n), az = plcTrunc(st.pos[2] + st.vel[2] * n);
    if (std::abs(ax) > kGoalX || std::abs(az) > 8729)
        return 0;
    const std::int32_t dT = distSqToPoint(tp[0], tp[2]);
    // Both sides are squared distances. The sum is made in 64 bits so that a far target cannot
    // overflow it.
    if (distToOpponentLead() < static_cast<std::int64_t>(dT) + 262144)
        return 1;
    if (std::fabs(tp[0]) > kPitchX || std::fabs(tp[2]) > kPitchZ || (b != nullptr && b->speed >= 6144))
        return 1;
    // With no pressure and a slow ball, a target nearer than 384 units (1.5 m) is as good as
    // reached and is not kept.
    return dT < 147456 ? 0 : 1;
}

// Answers 1 to take the new point (bx, bz) and 0 to stay with the old one (ax, az). The tests run
// in order and the first that applies decides, so moving one changes the outcome.
std::int32_t Player::acceptNewRunTarget(std::uint16_t dir, std::int32_t d2, float ax, float az, float bx, float bz)
{
    const Ball* b = theBall();
    if (b == nullptr)
        return 1;
    const std::int32_t dA = gameBallDistSqToPoint(plcTrunc(ax), plcTrunc(az));
    const std::int32_t dB = gameBallDistSqToPoint(plcTrunc(bx), plcTrunc(bz));
    if (st.action == 27 && (st.waitX != 0 || st.waitZ != 0) && d2 > 256)
        return 1;
    if (plcD8(b->dir, st.ballAngle) <= 56 && plcD8(st.ballAngle, st.moveDir) <= 56 && st.ballDist < 512)
        return 1;
    // While a kick target is pending and his kick clock is still long, a small change that leads
    // farther from the ball than the old point is refused.
    if (kickTargetPending() && d2 < 2048 && dA < dB && st.kickClock > static_cast<float>(frames(50)))
        return 0;
    // 32767 marks an old target that was never set, so anything replaces it.
    if (ax == 32767.0f)
        return 1;
    const std::uint16_t aA = angleToPoint(ax, az), aB = angleToPoint(bx, bz);
    if (plcD8(b->dir, dir) <= 32 && plcD8(dir, st.facing) <= 64) {
        if (st.speed <= 3328 || st.ballDist <= 384 || truncSq(ax, az, bx, bz) > 16384)
            return 1;
        // For points at most 128 units apart, the old one stays only if it lies closer to the
        // ball's line of travel as seen from him; on a tie the new one is taken.
        return plcD8(aA, b->dir) < plcD8(aB, b->dir) ? 0 : 1;
    }
    if (st.action == 4 && plcD8(st.baseFacing, dir) <= 32 && plcD8(dir, st.facing) <= 8)
        return 1;
    if (d2 < 16384)
        return 0;
    // Each point of speedPenalty lowers the ball speed limit by 12: a penalty of 50 brings it from
    // 6400 to 5800.
    if (d2 > 65536 && plcD8(st.moveDir, aB) <= 32 && b->speed < 6400 - 12 * st.speedPenalty)
        return 1;
    if (dA < dB)
        return 1;
    // A point farther from the ball than the old one, or level with it, must pass all of these: a
    // large change, over 2 m from him, no opponent within 8 m of it, nearly straight ahead, and a
    // direction almost opposite to the ball's.
    if (d2 <= 1048576 || distSqToPoint(bx, bz) <= 262144 || nearestOpponentTo(bx, bz) >= 4194304 ||
        plcD8(aB, st.facing) > 32 || plcD8(dir, b->dir) < 120)
        return 0;
    return 1;
}

}  // namespace game

