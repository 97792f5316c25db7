// One frame of running toward the planned ball point (the manager's work
// point): the run direction and facing, the speed with its dash and top
// speed limits, and the running, turning and stopping motions.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : -1; }
std::int32_t frameOf(const Player& p) { return plMotionFrame(p.anime); }
// Used to lower the acceleration rates: a scaled ability of 30 gives 3, which is taken off each
// rate.
std::int32_t a7(const Player& p) { return datmanScaleAbove(p.ability(7), 50) / 10; }
bool finished(const Player& p) { return p.anime != nullptr && p.anime->isFinished(); }

// Turns an angle toward another by at most a step, scaled to the frame rate.
std::uint16_t turnScaled(std::uint16_t from, std::uint16_t to, std::int32_t step)
{
    return plTurnTowardScaled(static_cast<std::uint16_t>(step), from, to);
}

// The speed eased toward v at a rate, up or down.
void toward(Player& p, std::int32_t v, std::int32_t rate) { p.accelerate(v, rate); }

// Switches the running motion keeping its phase, with a blend of 4.
void switchKeep(Player& p, std::int32_t m)
{
    // Doing nothing when the motion is already playing lets this be called every frame without
    // setting the blend again.
    if (p.anime == nullptr || p.anime->f.motionId == m)
        return;
    p.anime->switchMotionKeepPhase(m);
    p.anime->setBlend(4, 2);
}

// Slots from 12 up belong to one side, so slot 14 looks up side 0 and slot 5 looks up side 1. The
// result is tested for null before use.
Player* opponentLead(const Player& p)
{
    const std::uint8_t other = p.st.slot >= 12 ? 0 : 1;
    return plcPlayerAt(gameSideBallPlayer(other, 0));
}

}  // namespace

// Works through stages that may each finish the frame and return: running alongside, motions that
// must play on, the turn check, ordinary locomotion and fast running. allowDash starts from the
// caller's wish and later stages can only take it away, while allowDashArg keeps the wish itself
// for choosing the locomotion call.
void Player::runToBallPoint(std::int32_t speed, std::int32_t allowDashArg, std::int32_t mode)
{
    Manager* mg = Manager::current();
    Ball* b = plcBall();
    // Everything after this line uses all three without testing again.
    if (mg == nullptr || b == nullptr || anime == nullptr)
        return;
    const float* w = mg->actors.ballResultPoint;
    bool allowDash = allowDashArg != 0;
    // 1.
    std::uint16_t wanted = angleToPoint(w[0], w[2]);
    std::uint16_t face = gameIsPlayOn() ? st.ballAngle : wanted;
    if (mode == 3) {
        // The signed 16-bit difference takes the short way round: 1000 against 65000 is +1536. The
        // direction is then held within 4096 (22.5 degrees) of heldFacing, so with 10000 held a
        // wish for 20000 becomes 14096.
        const auto off = static_cast<std::int16_t>(static_cast<std::uint16_t>(wanted - st.heldFacing));
        if (off > 4096)
            wanted = static_cast<std::uint16_t>(st.heldFacing + 4096);
        else if (off < -4096)
            wanted = static_cast<std::uint16_t>(st.heldFacing - 4096);
    } else if (mode == 4 && b->speed > st.speed) {
        face = plTurnToward(wanted, face, 6144);
    }
    // 2.
    const std::int32_t m = motionOf(*this);
    std::int32_t top = st.topSpeed;
    // A scaled ability of 30 lowers the holder's top speed by 1022 - 300 = 722. This reduced value
    // feeds the speed limits below.
    if (plcIsHolder(*this) && isInMotionGroup39() == 0)
        top = top - 1022 + 10 * datmanScaleAbove(ability(11), 40);
    // Dashing needs a requested speed of at least 6400 in group B and 6656 outside it. The raw
    // request is tested here, before it is capped by the top speed.
    if (isInMotionGroupB() ? speed < 6400 : (speed < 6656 || m == 106 || m == 109))
        allowDash = false;
    const std::int32_t v = std::min(speed, top);
    st.plannedDir = wanted;
    std::int32_t e = plcD8(wanted, st.facing);
    std::int32_t dist = plcTrunc(distToPoint(w[0], w[2]));
    const Player* o = opponentLead(*this);
    const bool someone = plcPossessorIsPlayer();
    // 3.
    if (!(st.role == 0 && st.action >= 128)) {
        // The index is capped at the last path entry so that the lookup below stays inside the
        // array.
        const std::int32_t i20 = std::min(plcT(20), kBallPathFrames - 1);
        // A loose ball coming almost straight at the player needs no dash when the opponent is
        // more than 256 further from it. The allowed distance grows with the ball: at speed 6400
        // it is 6400 / 64 + 384 = 484.
        if (!someone && plcHeightAt(0) >= static_cast<float>(plcReach(*this, 432)) &&
            plcD8(b->dir, face) >= 112 && plcD8(st.facing, face) <= 32 && dist < b->speed / 64 + 384 &&
            o != nullptr && o->st.ballDist > st.ballDist + 256)
            allowDash = false;
        if (dist < 512 && b->pathSpeed[i20] < 4096 && std::abs(b->vspeed) > 3008.0f && plcD8(b->dir, face) >= 16)
            allowDash = false;
    }
    // 4.
    if (runAlongside(wanted, v) != 0)
        return;
    const std::int32_t rateHolder = st.staminaPenalty2 - a7(*this) + 48;
    const std::int32_t rate40 = st.staminaPenalty2 - a7(*this) + 40;
    // 5.
    bool general = false;
    // Motions named in this chain handle their own frame. Those that set general, and all others,
    // go on to the common part below.
    if (m == 18) {
        st.facing = turnScaled(st.facing, wanted, 256);
        // Too much speed is shed by 3 percent a frame, so 6400 becomes 6208. Otherwise the goal is
        // capped by the penalty: 50 gives 6400 - 600 = 5800.
        if (st.speed > v)
            st.speed = st.speed * 97 / 100;
        else
            toward(*this, std::min(v, 6400 - 12 * st.speedPenalty), st.speedPenalty + 32);
        if (finished(*this)) {
            plMotionReplay(anime);
            anime->setBlend(4, 2);
        } else if (frameOf(*this) > 14 && e >= 16) {
            // After frame 14 a direction error of 16 or more (22.5 degrees) ends the motion early,
            // entering 842 at its halfway point.
            plMotionPlayAtWrapped(anime, 842, 5000);
            anime->setBlend(4, 2);
        }
    } else if (m == 19 || m == 24) {
        // The first ten frames go through ordinary locomotion; only later may the common part,
        // with its dash, take over.
        if (frameOf(*this) < 10)
            updateLocomotion(wanted, face, v, dist);
        else
            general = true;
    } else if (m == 36) {
        if (frameOf(*this) >= 4 && frameOf(*this) <= plMotionRelease(anime))
            stepMotion();
        else
            general = true;
    } else if (m == 49 || m == 477) {
        st.facing = st.moveDir = turnScaled(st.facing, wanted, 512);
        toward(*this, v, st.speed <= 6400 ? st.speedPenalty - a7(*this) + 28 : rateHolder);
        if (finished(*this)) {
            plMotionReplay(anime);
        } else {
            // The fast motion needs a speed close to the top and above 7296. With top 8000, a v of
            // 7500 passes both tests, while 7200 gets 1170.
            const std::int32_t next =
                (v > top - 1024 && v > 7296) ? substituteFocusMotion(17) : 1170;
            const std::uint8_t foot = abilities != nullptr ? (abilities[0] & 1u) : 0;
            // A holder whose mirror side differs from the lowest ability bit changes sides, and
            // enters the next motion halfway through to match.
            if (plcIsHolder(*this) && anime->f.mirror != foot) {
                anime->f.mirror = foot;
                plMotionPlayAtWrapped(anime, next, 5000);
            } else {
                anime->startMotionAt(next, 0.0f, anime->f.mirror != 0, 6.0f, 2);
            }
            anime->setBlend(6, 2);
        }
    } else if (m == 614) {
        st.facing = turnScaled(st.facing, wanted, 512);
        stepMotion();
        if (finished(*this))
            plMotionReplayBlend(anime);
    } else if (m == 647 || m == 648 || m == 649) {
        stepMotion();
    } else if (m == 1968 || m == 1969) {
        updateMotionSpeed();
        if (finished(*this))
            plMotionReplay(anime);
    } else if (m == 1970 || m == 1971) {
        updateMotionSpeed();
    } else {
        general = true;
    }
    if (!general)
        return;
    // 6.1.
    if (turnPreCheck(wanted, dist) != 0)
        return;
    // 6.2. Keeping the line while the other side has the ball.
    if (someone && isOffBall() && dist < 1024 &&
        (plcD8(b->dir, st.ballAngle) <= 64 || st.kickClock <= static_cast<float>(plcT(16))) &&
        st.kickClock <= static_cast<float>(plcT(52)) && e >= 16 && e <= 64 && o != nullptr &&
        plcD8(o->st.facing, wanted) >= 48 && isInMotionGroupB()) {
        // e is rewritten together with the direction, because the later tests would otherwise
        // still judge the old angle. Close to the kick the line is kept exactly; earlier it may
        // bend a little.
        if (st.kickClock <= static_cast<float>(plcT(32))) {
            wanted = st.moveDir;
            e = 0;
        } else {
            wanted = plTurnToward(st.moveDir, wanted, 1024);
            e = 4;
        }
    }
    // 6.3.
    const bool groupB = isInMotionGroupB();
    // The permitted angle widens with distance: 32 at the point itself and 36 at a distance of
    // 1024. Outside group B much smaller errors already rule out the dash.
    if (e >= dist / 256 + 32 || (!groupB && (e >= 24 || (e >= 16 && dist < 640))) ||
        (e >= 16 && plcD8(st.ballAngle, b->dir) >= 64)) {
        allowDash = false;
    } else if (distToOpponentLead() >= 409600) {
        // Even with the opponent's lead far off, three cases make a dash needless: a ball coming
        // against a slower run, a slow low loose ball running ahead, and an opposing possessor in
        // a bad position for it.
        const std::int32_t cW = plcD8(b->dir, wanted);
        const bool low = plcHeightAt(0) > -160.0f && std::abs(b->vspeed) < 3760.0f;
        if ((cW >= 96 && st.speed <= 6400 && dist < 512) ||
            (cW <= 32 && low && !someone && b->speed < 5888 && dist < 512) ||
            (o != nullptr && plcIsPossessor(*o) && (plcD8(st.ballAngle, o->st.facing) >= 64 || b->speed < 2048) &&
             dist < 640 && plcD8(st.ownGoalAngle, st.ballAngle) >= 80))
            allowDash = false;
    }
    // 6.4.
    const std::int32_t L = markerSpeedLimit(top);
    // 6.5.
    if (!allowDash && st.speed <= 6912) {
        // The caller's original wish is tested here, not allowDash, which is already false at this
        // point.
        if (mode == 0 && allowDashArg == 0)
            moveStartChecked(wanted, face, v, dist);
        else
            updateLocomotion(wanted, face, v, dist);
        return;
    }
    // 6.6.
    bool runOn = true;
    // Straight running at speed, within 8 of 256 (about 11 degrees). A motion that matches none of
    // the branches leaves runOn true and passes on to the last stage.
    if (st.speed >= 5888 && e <= 8 && st.countH == 0) {
        const std::int32_t cur = motionOf(*this);
        const std::int32_t rate = plcIsPossessor(*this) ? rateHolder : rate40;
        if (cur == 17 || cur == 190 || cur == 872 || cur == 1201 || cur == 1208) {
            // The fast motion is given up below top - 1152, but the way back further down asks for
            // more than top - 1024. The gap of 128 stops the two from alternating.
            switchKeep(*this, substituteFocusMotion((v > top - 1152 && v > 7296) ? cur : 20));
            setPlaySpeedByAbility(0.0f);
            st.facing = st.moveDir = st.heldFacing = plTurnToward(wanted, st.facing, 256);
            toward(*this, v, rate);
            runOn = false;
        } else if (cur == 20 || cur == 809 || cur == 1170) {
            setPlaySpeedByAbility(0.0f);
            if (e <= 48) {
                st.facing = st.moveDir = st.heldFacing = plTurnToward(wanted, st.facing, 768);
                // With top 8000 and v 7800 the goal is 6976. With top 7500 the lower bound applies
                // and it is 6912.
                const std::int32_t target = std::max(std::min(v, top - 1024), 6912);
                toward(*this, target, rate);
                // The faster motion waits until both direction and speed have settled at their
                // goals.
                if (st.facing == wanted && st.speed == target && v > top - 1024 && v > 7296)
                    switchKeep(*this, substituteFocusMotion(17));
                runOn = false;
            }
        } else if (cur == 24) {
            st.facing = st.moveDir = turnScaled(st.facing, wanted, 256);
            if (finished(*this)) {
                anime->startMotionAt(842, 0.0f, anime->f.mirror != 0, 4.0f, 2);
                anime->f.frameStep = 2.0f;
            } else {
                st.countH = 1;
            }
            std::int32_t target = st.baseSpeed;
            // Near a slower ball the player matches its speed, so as not to run past it.
            if (b->speed < target && st.ballDist < 320)
                target = b->speed;
            toward(*this, target, rate40);
            runOn = false;
        }
    } else if (dribbleCutStep(wanted, static_cast<std::uint16_t>(e), dist) == 0) {
        const std::int32_t step = motionOf(*this) == 22 ? 384 : 256;
        // All three directions move together. A running countG halves the step, so 384 becomes
        // 192.
        st.facing = st.moveDir = st.heldFacing =
            plTurnToward(wanted, st.facing, static_cast<std::uint16_t>(st.countG != 0 ? step / 2 : step));
        // The smallest of three limits counts; a topSpeed of 8000 allows at most 7600 here.
        toward(*this, std::min({v, L, st.topSpeed * 95 / 100}), rate40);
        runOn = false;
    }
    if (!runOn)
        return;
    // 6.7. Running on.
    const MatchState* ms = gameMatch();
    const bool playCounted = someone && plShared().playCounter != 0;
    // The holder, and anyone during a counted play, skips these extra limits on dashing.
    if (!(playCounted || st.slot == plcHolderSlot())) {
        if (isOffBall() && !someone) {
            // The wait after a kick shrinks as the level rises, from 64 to 8, before plcT converts
            // it. Clamping the level keeps the index inside the six entries.
            static const std::int32_t kByLevel[6] = {64, 56, 48, 32, 8, 8};
            const std::int32_t level = ms != nullptr ? std::clamp<std::int32_t>(gameAiComLevel(), 0, 5) : 0;
            const std::int32_t limit = st.controlKind == 0 ? plcT(8) : plcT(kByLevel[level]);
            if (st.kickClock < static_cast<float>(limit))
                allowDash = false;
        }
        const std::int32_t cur = motionOf(*this);
        if (cur == 103 || cur == 106 || cur == 107 || cur == 109)
            allowDash = false;
        if (st.kickClock <= static_cast<float>(plcT(20)))
            allowDash = false;
    }
    // Setting 512 lifts a short distance above the 256 that the dash below requires. It also
    // replaces a longer one when a fast ball runs the same way.
    if ((groupB && dist < 512) || (b->speed > 6400 && plcD8(b->dir, st.moveDir) <= 16))
        dist = 512;
    // A dash starts only from speed 5888 and with both body and movement within 22.5 degrees of
    // the wanted direction. The new motion takes over the phase, so the stride is not broken.
    if (allowDash && motionOf(*this) != 106 && st.speed >= 5888 && dist > 256 && plcD8(wanted, st.facing) <= 16 &&
        plcD8(wanted, st.moveDir) <= 16) {
        plMotionPlayAtWrapped(anime, substituteFocusMotion(20), static_cast<std::int32_t>(anime->getNormTime() * 10000.0f));
        st.moveDir = st.facing;
        st.countB = static_cast<std::uint8_t>(plcT(8));
        toward(*this, v, rate40);
        anime->setBlend(4, 2);
    } else if (allowDashArg != 0) {
        // Without a dash the speed is capped at 6400, even where the marker limit would allow
        // more.
        updateLocomotion(wanted, face, std::min(L, 6400), dist);
    } else {
        moveStartChecked(wanted, face, std::min(L, 6400), dist);
    }
}

}  // namespace game
