// The goalkeeper's situation step: sorts the match situation into one of
// his situation modes and, for several of them, leaves the point he works
// toward in the AI ball point. Who has the ball picks the evaluator: nobody
// (the loose-ball race), an opponent, or a team-mate.
#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

using namespace gameKeeper;

namespace {

// The player's interception point and frame: his stored plan when valid,
// else a new plan that is stored. Leaves them in the AI ball point and the
// ball's frame byte; answers the frame.
std::int32_t planPoint(game::Player* p, game::Player* asker, std::int32_t speed, std::int32_t approach, std::int32_t reach)
{
    // The point and the frame have one shared place each, so every call overwrites the last
    // answer. Callers copy what they need before asking for another player.
    game::Ball* b = ball();
    if (!p->getBallTarget(asker)) {
        p->findInterceptFrame(speed, 0, approach, reach);
        p->storeBallTarget();
    }
    return b != nullptr ? b->targetFrame : 223;
}

std::int32_t ballDistSqTo(float x, float z) { return gameBallDistSqToPoint(trunc(x), trunc(z)); }

}  // namespace

namespace game {

void Player::keeperSituation()
{
    Ball* b = ball();
    std::uint8_t& mode = keeper.situationMode;
    // The first test that fits ends the step, so the order of the tests is their priority.
    if (resumeTest(this)) {
        mode = 26;
        return;
    }
    if (!gameIsPlayOn() && matchPhase() != 3 && !gameShootoutFlag()) {
        mode = restartKind() == 1 && (st.kickPower & 1) != 0 ? 7 : 25;
        return;
    }
    if (holds(this)) {
        mode = 9;
        return;
    }
    if (controlMode() == 0 && isKeeperSteeredByPerson() != 0) {
        mode = (st.stickInput & kRushCmd) != 0 ? 4 : 22;
        return;
    }
    // Times attackDir, the ball's x is positive in the half he attacks, whichever way he plays.
    if (b != nullptr && b->pos[0] * static_cast<float>(st.attackDir) > 0.0f && !gameShootoutFlag()) {
        mode = 8;
        return;
    }
    if (b != nullptr)
        b->keeperState = 0;
    if ((st.stickInput & kRushCmd) != 0) {
        mode = 4;
        return;
    }
    if (holder() == nullptr)
        keeperLooseBall();
    else if (!isOffBall())
        keeperOwnBall();
    else
        keeperOpponentBall();
}

void Player::keeperOpponentBall()
{
    Ball* b = ball();
    float* point = aiPoint();
    const std::int32_t dir = st.attackDir;
    // 1. Watching countdown.
    if (st.ballDist > 10240)
        keeper.stayFrames = 0;
    if (keeper.stayFrames != 0) {
        --keeper.stayFrames;
        // A count outside 0 to two seconds of frames is dropped. A count of 30 becomes 29 and he
        // keeps watching; a count of 1 becomes 0 and the evaluation below runs at once.
        if (keeper.stayFrames > 2 * gameFps() || keeper.stayFrames < 0)
            keeper.stayFrames = 0;
        if (keeper.stayFrames != 0) {
            keeper.situationMode = 7;
            return;
        }
    }
    // The old mode is needed below: after mode 13 he may go on coming out although his own way is
    // no longer the shorter.
    const std::uint8_t previous = keeper.situationMode;
    keeper.situationMode = 0;
    const std::int32_t s = skill(this);
    Player* lead = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (b == nullptr || lead == nullptr)
        return;
    // 3. Far from his goal: cover only when out of the box on a rush.
    const std::int32_t g = isqrt(static_cast<float>(ballDistSqTo(static_cast<float>(dir * -kGoalLine), 0.0f)));
    // Skill moves the limit a little toward his goal: 100 gives 8172.
    if (g > 8192 - s / 5) {
        const bool inBox = st.pos[0] * static_cast<float>(dir) <= -static_cast<float>(kBoxDepth) &&
                           std::fabs(st.pos[2]) <= static_cast<float>(kBoxHalfWidth);
        if (st.action == 157 && !inBox) {
            scratch()[0] = lead->st.pos[0];
            scratch()[1] = lead->st.pos[2];
            keeperCoverPosition(lead);
        }
        return;
    }
    // 4. The opposing lead player's point A.
    const std::int32_t fA = planPoint(lead, this, lead->st.baseSpeed, 0x200, -384);
    const float ax = point[0], az = point[2];
    const std::int32_t dA = lead->distSqToPoint(ax, az);
    std::int32_t bA = ballDistSqTo(ax, az);
    scratch()[0] = ax;
    scratch()[1] = az;
    if (fA > static_cast<std::int32_t>(gameScaleFrames(64))) {
        keeperLooseBall();
        return;
    }
    // 5. His own lead player's point B.
    std::int32_t bB = 0x7FFFFFFF;
    if (Player* mate = ballPlayer(sideOf(this), 0); mate != nullptr) {
        planPoint(mate, this, mate->st.baseSpeed, 0x100, -384);
        // Without a team-mate bB keeps its maximum, so the mate can never be taken as nearer in
        // step 9.
        bB = ballDistSqTo(point[0], point[2]);
    }
    // 6. The keeper's own point K.
    const std::int32_t reach = (-148 - stature(this)) * 584 / 180;
    // Heights grow toward negative values. For a stature of 180 the reach is -328 * 584 / 180, cut
    // to -1064.
    if (MatchState* ms = gameMatch(); ms != nullptr)
        ms->gameMotionContactPoint[1] = static_cast<float>(reach);
    if (st.ballDist < 512 || !getBallTarget(this)) {
        const std::int32_t speed = st.kickClock > static_cast<float>(frames(32)) ? st.baseSpeed : st.speed;
        findInterceptFrame(speed, 0, 0x100, reach);
        storeBallTarget();
    }
    std::int32_t fK = b->targetFrame;
    const float kx = point[0], kz = point[2];
    const std::int32_t dK = distSqToPoint(kx, kz);
    const std::int32_t bK = ballDistSqTo(kx, kz);
    // Skill makes this zone longer and narrower. At 80 it covers x times dir below -8560 and less
    // than 2184 to either side.
    const bool zone = dir * kx < static_cast<float>(20 * s - 10160) && gameAbsInt(trunc(kz)) < 2344 - 2 * s;
    // 8. The ball travelling toward his own goal.
    const std::int32_t e = (0x8000 - diff16(st.baseFacing, b->dir)) >> 5;
    // A ball heading for his goal adds to A's squared distance, which makes bK < bA easier to
    // pass. An e of 112 adds 400 squared, 160000.
    if (e <= 512)
        bA += (512 - e) * (512 - e);
    if (st.ballDist > 512 && d8(lead->st.moveDir, st.ballAngle) <= 104)
        fK += frames(16);
    // 9. Come out?
    const float t = st.kickClock;
    const bool keeperFarther = st.ballDistSq > lead->st.ballDistSq;
    // He must beat the opponent both in distance from the ball and in frames. The last part asks
    // for a longer clock, unless the opponent is nearer the ball than he is or still more than 288
    // from it.
    const bool comeOut = bK < bA && fK < fA && (dK < dA || previous == 13) && t >= static_cast<float>(frames(16)) &&
                         (t >= static_cast<float>(frames(24)) || keeperFarther || lead->st.ballDist > 288);
    const bool weakComputer = st.controlKind == 1 && gameComLevelSetting() <= 1;
    point[0] = kx;
    point[2] = kz;
    if (comeOut) {
        // The mate is left to it if his point is more than 384 nearer to the ball: 500 against 900
        // passes, 600 against 900 does not.
        if (isqrt(static_cast<float>(bB)) + 384 < isqrt(static_cast<float>(bK)) || weakComputer) {
            keeperCoverPosition(lead);
        } else {
            // Only a hold count standing at frames(0) is filled, so one already running is not
            // restarted.
            if (keeper.holdFrames == frames(0))
                keeper.holdFrames = static_cast<std::uint8_t>(gameFps() / 2);
            keeper.situationMode = 13;
        }
        return;
    }
    // 10. The test failed.
    if (!zone) {
        keeperCoverPosition(lead);
        return;
    }
    if (gameAiSideLineX(sideOf(this)) * static_cast<float>(dir) <= pathX(frames(20)) * static_cast<float>(dir) &&
        previous != 13) {
        keeperCoverPosition(lead);
        return;
    }
    // The slot is checked so that the distance table is not read past its end; 0xC4000 below is
    // 896 squared.
    const std::uint32_t ls = lead->st.slot < kGameSlots ? lead->st.slot : 0;
    if ((lead->st.speed > 5376 && st.distSqTo[ls] > static_cast<float>(0xC4000) && d8(b->dir, st.ballAngle) > 24) ||
        weakComputer || st.ballDist < 640 || static_cast<float>(dir) * kx > -9520.0f) {
        keeperCoverPosition(lead);
        return;
    }
    keeper.situationMode = 13;
}

void Player::keeperOwnBall()
{
    Ball* b = ball();
    Player* h = holder();
    if (h == nullptr || b == nullptr)
        return;
    // 1. A holder who is losing the ball leaves it loose.
    if ((h->st.action == 16 && (d8(h->st.ballAngle, h->st.facing) > 16 || h->st.ballDist > 320)) || h->st.action == 20) {
        keeperLooseBall();
        return;
    }
    bool takeOver = false;
    if (st.ballDist < 4096 && distToOpponentLead() <= 0x1000000) {
        const bool goingIn =
            keeper.ballOnTarget != 0 && gameAbsInt(trunc(pathX(frames(18) + frames(10)))) > kGoalLine;
        if (!goingIn && h->st.ballDist >= 512) {
            if (keeper.mayHandle != 0) {
                keeperLooseBall();
                return;
            }
            keeperCoverPosition(this);
            if (st.ballDist >= 768)
                return;
            takeOver = true;
        }
    }
    if (!takeOver) {
        // 3. Who meets the ball first.
        std::int32_t fH = 0;
        // ballTargetReach below leaves the keeper's frame in the same field, so the holder's frame
        // is taken first.
        if (h->getBallTarget(this))
            fH = b->targetFrame;
        else
            fH = h->ballTargetStep(-384, 0);
        if (h->st.ballDist > 384 && h->st.speed < 2048)
            fH += frames(8);
        ballTargetReach();
        const std::int32_t fK = b->targetFrame;
        if (keeper.mayHandle != 0) {
            // He goes when he is first, or nearly level and soon there. If the frame scaling left
            // numbers unchanged, 40 against the holder's 30 would pass: the gap of 10 is under 16
            // and 40 is under 48. Otherwise the mode stays as it was.
            if (fK < fH || (gameAbsInt(fH - fK) < frames(16) && fK < static_cast<std::int32_t>(gameScaleFrames(48))))
                keeperLooseBall();
            return;
        }
        if (st.ballDist < 768 && (st.action == 130 || st.action == 157) &&
            d8(h->st.facing, keeper.watchAngle) >= 80 && fH > fK + frames(8)) {
            takeOver = true;
        } else {
            keeper.situationMode = 0;
            return;
        }
    }
    // 4. Take the ball over from the team-mate.
    st.savedAction = 65;
    // The saved action 65 is in place before the call, and 255 replaces it if the call fails. On
    // success the match's controller id becomes 0xFF, and the former holder gets action 24 unless
    // he is already free for an action.
    if (tryResumeOrChallenge() != 0) {
        if (MatchState* s = gameMatch(); s != nullptr)
            s->ballControllerId = 0xFF;
        if (!game::contact::isFreeForAction(h))
            h->setAction(24, 0);
    } else {
        st.savedAction = 255;
    }
}

}  // namespace game
