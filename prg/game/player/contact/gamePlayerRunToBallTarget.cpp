// Sending a player after the ball once he is done with it: he runs toward
// his ball target and goes into the action that carries on the chase (27,
// 15 when the other side has the ball, 1 after motion 368, 130 for a
// goalkeeper or a special action).
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : -1; }

// The run mode of the chase (4 near, 2 far), the chase hold and the chase
// kind read by the chasing actions, and the pressing point of action 15.
std::uint16_t& runMode(Player& p) { return p.st.workWordB; }
std::uint8_t& chaseHold(Player& p) { return p.st.countF; }
std::int32_t& chaseKind(Player& p) { return p.st.actionWork[7]; }
std::int32_t& pressX(Player& p) { return pldef::runTargetX(p); }
std::int32_t& pressZ(Player& p) { return pldef::runTargetZ(p); }

std::int32_t cap(const Player& p) { return 6400 - 12 * p.st.speedPenalty; }

bool driven(Player& p) { return !plrun::isNetworkMatch() || p.isSyncOwner(); }

std::int32_t distTo(const Player& p, const float* w)
{
    const float dx = w[0] - p.st.pos[0], dz = w[2] - p.st.pos[2];
    return plcTrunc(std::sqrt(dx * dx + dz * dz));
}

}  // namespace

std::int32_t Player::runToBallTarget()
{
    Manager* mg = Manager::current();
    MatchState* ms = gameMatch();
    Ball* b = plcBall();
    if (mg == nullptr || ms == nullptr || b == nullptr || anime == nullptr)
        return 0;
    // 1.
    if (!driven(*this) || (!gameIsPlayOn() && st.action != 135) || motionOf(*this) == 924)
        return 0;
    float* w = mg->actors.ballResultPoint;
    if (st.action < 128 && st.role != 0) {
        // 2. Outfield form.
        const std::int32_t i8 = std::min(plcT(8), kBallPathFrames - 1);
        const std::uint16_t a = angleToPoint(b->pathX[i8], b->pathZ[i8]);
        const std::uint8_t newest = ms->gameToucherLog[0], before = ms->gameToucherLog[1];
        if (st.speed > 1024 && st.action != 12 && b->touchKind != 0 && b->touchKind != 15 &&
            (st.slot == newest || st.slot == before)) {
            if (st.kickClock <= static_cast<float>(plcT(16)))
                return 0;
            if (!(st.action == 2 && st.speed <= 6912) &&
                (st.speed >= 5888 || plcD8(st.moveDir, st.ballAngle) >= 64) && plcD8(st.ballAngle, st.facing) > 40)
                return 0;
        }
        const std::int32_t m = motionOf(*this);
        if (m == 368) {
            setAction(1, 0);
            postSyncEvent(3);
            return 1;
        }
        if (m == 884 || m == 1074) {
            steerRun(a, st.ballAngle, cap(*this), distTo(*this, w));
        } else {
            ballTargetReach();
            const std::uint16_t g = angleToPoint(w[0], w[2]);
            if (isSyncOwner()) {
                st.targetX = w[0];
                st.targetZ = w[2];
            }
            updateLocomotion(g, st.ballAngle, cap(*this), distTo(*this, w));
        }
        anime->setBlend(4, 2);
        if (plcPossessorIsPlayer() && isOffBall()) {
            pressX(*this) = plcTrunc(w[0]);
            pressZ(*this) = plcTrunc(w[2]);
            if (st.action != 15)
                st.actionStep = 0;
            st.action = 15;
            st.subState = 4;
        } else {
            chaseHold(*this) = 0;
            chaseKind(*this) = st.action == 12 ? 98 : 255;
            setAction(27, 0);
        }
        postSyncEvent(3);
        return 1;
    }
    // 3. Goalkeeper and special form.
    if (chaseHold(*this) != 0 || plcIsHolder(*this))
        return 0;
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(std::max(motionOf(*this), 0)));
    if (r != nullptr && r->hasData() && r->tableBCount() >= 2) {
        startFollowUpMotion();
        return 1;
    }
    std::uint16_t g;
    std::int32_t d;
    const bool m828 = motionOf(*this) == 828;
    if (m828) {
        g = st.moveDir;
        d = 1024;
    } else {
        if ((st.stickInput & 0x10000u) == 0) {
            // His decision step, with his mode cleared first: the byte after
            // the previous target slot, and the situation mode the target
            // step reads (kept in his keeper fields here), so that he takes
            // his guarding point and not what an earlier mode left.
            st.workByteB = 0;
            keeper.situationMode = 0;
            keeperReposition();
        }
        g = angleToPoint(w[0], w[2]);
        d = distTo(*this, w);
    }
    if (d < 4096 || m828) {
        runMode(*this) = 4;
        steerRunLimited(g, st.ballAngle, cap(*this), d);
    } else {
        runMode(*this) = 2;
        st.heldFacing = g;
        updateLocomotion(g, st.ballAngle, cap(*this), 4096);
    }
    anime->setBlend(6, 2);
    if (isSyncOwner()) {
        st.targetX = w[0];
        st.targetZ = w[2];
    }
    st.waitX = static_cast<std::int16_t>(plcTrunc(w[0]));
    st.waitZ = static_cast<std::int16_t>(plcTrunc(w[2]));
    st.workByteA = 0;
    setAction(130, 0);
    postSyncEvent(3);
    return 1;
}

}  // namespace game
