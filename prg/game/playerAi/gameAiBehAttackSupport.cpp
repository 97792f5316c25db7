// Attacking players in supporting places while their side has the ball:
// the role position, the angle round the ball player, the front of the
// box, the wide channel, the forward run, the edge of the box and working
// off a marker.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"

using namespace op;

namespace {

// Each behaviour handles one player per call, keeping its step in subStep and its remembered
// choices in workWords between calls. Apart from the forward run, which has no steps, a behaviour
// begins at step 0, where it sets itself up, and carries on in the same call. Target points are
// worked out afresh on each call, often by adjusting the role position, and then passed on as a
// run or go-to order. A step chosen late in a call usually shapes the target only on the next one.
game::gamePlayerAiRecord& rec(game::Player* p) { return squad(p)->aiRecord; }
std::uint8_t sub(game::Player* p) { return rec(p).subStep; }
void setSub(game::Player* p, std::uint8_t s) { rec(p).subStep = s; }
std::uint8_t opp(const game::Player* p) { return static_cast<std::uint8_t>(sideOf(p) ^ 1); }
// Both sides of the comparison are multiplied by the attack direction, so one test serves both
// teams. With direction -1, a player at -3000 is ahead of -2000 because 3000 > 2000.
bool ahead(const game::Player* p, float x) { return dirOf(p) * p->st.pos[0] > dirOf(p) * x; }
std::uint8_t roleClass(const game::Player* p) { return plAiRoleClass(p); }

// Step 1 of behaviours 8 and 23: true when the behaviour has ended.
bool leaveWhenOver(game::Player* p)
{
    if (!plAiAttackRoleOver(p))
        return false;
    if (isFirstBallPlayer(p)) {
        plAiEndBehaviour(p);
        return true;
    }
    // Once the role is over, a player who is not the first ball player may still stay on, but only
    // while this chance holds.
    if (!plAiStayForwardChance(p)) {
        plAiEndBehaviour(p);
        return true;
    }
    return false;
}

}  // namespace

void plAiBehAttackShape(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    if (leaveWhenOver(p))
        return;
    // Must come before the target is read below, since the hold test and the run both start from
    // the role position.
    plAiRolePositionTarget(p, 0);
    if (sub(p) == 0) {
        setSub(p, 1);
        p->aiRecord.workWords[1] = 0;
    }
    const float tx = op::tx(p), tz = op::tz(p);
    // Just behind the line and already past his place: a short hold.
    if (!ahead(p, C(opp(p))) && ahead(p, tx) && absf(tx - p->st.pos[0]) < 768.0f) {
        // With direction 1, the line at 8000, the player at 7500 and his place at 7000, the 500
        // overshoot is under 768, so he holds instead of turning back.
        plAiIssueStandOff(p, 0);
        return;
    }
    plAiAvoidCrowding(p, 2048.0f);
    // The target is read again after the crowding check rather than taken from the copies made
    // earlier.
    plAiRunTo(p, op::tx(p), op::tz(p));
    (void)tz;
}

// Step 0 picks a reference player and a lane, step 1 places him on that lane, step 2 moves him off
// a crowding team-mate and step 3 ends the behaviour. Step 3 is tested after the others, so a step
// that gives up ends within the same call.
void plAiBehSupportAngle(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    std::int32_t* w = p->aiRecord.workWords;
    plAiRolePositionTarget(p, 0);
    float u = op::tx(p), tt = op::tz(p);
    if (sub(p) == 0) {
        setSub(p, 1);
        game::Player* H = holder();
        game::Player* r = H != nullptr ? H : slotPlayer(gameSideBallPlayer(sideOf(p), 0));
        // Zero stands for no reference player and makes step 1 give up.
        w[3] = r != nullptr ? r->st.slot : 0;
        w[2] = 0;
        if (r != nullptr && r != p) {
            const std::uint16_t g = r->st.angleTo[p->st.slot];
            // The squared distance is stretched by a quarter plus 65536, so the lane is tested a
            // little beyond him. At 2048 away this gives 5308416, which is 2304 squared.
            const float R = r->st.distSqTo[p->st.slot] * 5.0f / 4.0f + 65536.0f;
            // Lanes are tried in order: his present bearing, then 45 degrees to one side, then to
            // the other. If none is clear the word stays 0 and step 1 uses the reference player's
            // goal angle.
            if (gameAiIsDirectionClear(r, g, 8192, R))
                w[2] = 3;
            else if (gameAiIsDirectionClear(r, static_cast<std::uint16_t>(g + 8192), 8192, R))
                w[2] = 1;
            else if (gameAiIsDirectionClear(r, static_cast<std::uint16_t>(g - 8192), 8192, R))
                w[2] = 2;
        }
    }
    if (sub(p) == 1) {
        game::Player* r = slotPlayer(static_cast<std::uint32_t>(w[3]));
        if (w[3] == 0 || r == nullptr || r == p) {
            setSub(p, 3);
        } else {
            // The bearing is read anew on each call, so a sideways lane stays 45 degrees ahead of
            // where he now is and leads him round the reference player.
            const std::uint16_t g = r->st.angleTo[p->st.slot];
            std::uint16_t Bd = r->st.goalAngle;
            if (w[2] == 1)
                Bd = static_cast<std::uint16_t>(g + 8192);
            else if (w[2] == 2)
                Bd = static_cast<std::uint16_t>(g - 8192);
            else if (w[2] == 3)
                Bd = g;
            float D = std::sqrt(r->st.distSqTo[p->st.slot]);
            // Keeps the distance between 3072 and 8729: a player 2048 away is sent out to 3072,
            // one 9000 away is drawn in to 8729.
            D = D < 3072.0f ? 3072.0f : (D > 8729.0f ? 8729.0f : D);
            u = r->st.pos[0] + gameAngleXf(Bd, D);
            tt = r->st.pos[2] + gameAngleZf(Bd, D);
            const float c = C(opp(p));
            // Keeps the point at least 512 short of the line. With direction 1 and c at 8000, a u
            // of 7800 becomes 7488.
            if (d * u > d * c - 512.0f)
                u = c - d * 512.0f;
            tt = limitAbs(tt, 5160.0f);
            std::int32_t quad = -1;
            // His index among the four slots gives the quarter of the circle in which he must see
            // the ball, centred on index times 90 degrees. For index 1 the centre is 0x4000, so a
            // ball angle of 0x5000 passes and 0x6000, exactly 45 degrees off, does not.
            for (std::int32_t i = 0; i < 4; ++i)
                if (t->roleSlot17[i] == p->st.slot) {
                    quad = i;
                    break;
                }
            if (quad < 0) {
                setSub(p, 3);
            } else if (plAngleDiff(p->st.ballAngle, static_cast<std::uint16_t>(quad * 0x4000)) < 8192) {
                if (plAiCountMatesWithin(p, 1280.0f * 1280.0f) >= 1)
                    setSub(p, 2);
            } else {
                setSub(p, 3);
            }
        }
    } else if (sub(p) == 2) {
        std::uint8_t fs = p->st.nearBySide[sideOf(p)][0];
        if (fs < 1 || fs > 22)
            fs = gameSideBallPlayer(sideOf(p), 0);
        game::Player* f = slotPlayer(fs);
        if (f != nullptr && p->st.distSqTo[fs] < 1536.0f * 1536.0f) {
            // The bearing runs from the team-mate to him, so the point lies straight out through
            // his own position, 1664 from that team-mate.
            const std::uint16_t a = f->st.angleTo[p->st.slot];
            u = f->st.pos[0] + static_cast<float>(gameAngleX(a, 1664));
            tt = f->st.pos[2] + static_cast<float>(gameAngleZ(a, 1664));
        } else {
            u = p->st.pos[0] + p->st.vel[0] * static_cast<float>(gameAiStepFrames(11));
            tt = p->st.pos[2];
        }
        if (aitask::passRating(p) < 80)
            setSub(p, 3);
    }
    if (sub(p) == 3) {
        plAiEndBehaviour(p);
        return;
    }
    if (plAiRoleCheckFor(p, 17)) {
        plAiEndBehaviour(p);
        return;
    }
    // He is led in short legs: a point 5000 away yields an order only 1024 along the way. Within
    // 1024, or with nobody holding the ball, no new order is given.
    if (holder() != nullptr && distTo(p, u, tt) > 1024.0f) {
        const std::uint16_t a = p->angleToPoint(u, tt);
        plAiIssueGoToPoint(p, p->st.pos[0] + gameAngleXf(a, 1024.0f), p->st.pos[2] + gameAngleZf(a, 1024.0f), 0);
    }
}

// Tells whether step k may go on. The caller also uses it with 3 to decide on entering that step,
// so entry and staying share the same limits.
bool plAiBoxFrontTest(std::int32_t k, game::Player* p)
{
    if (p == nullptr || squad(p) == nullptr)
        return false;
    switch (k) {
    case 1: return true;
    case 2: return plAiCountMatesWithin(p, 2048.0f * 2048.0f) > 1;
    case 3:
        return plAiRunToGoalOpen(p) != 0 && squad(p)->threatLevel >= 67 && absf(p->st.pos[0] - ballX()) < 3072.0f;
    default: return false;
    }
}

void plAiBehBoxFront(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    if (leaveWhenOver(p))
        return;
    const float d = dirOf(p);
    const float c = C(opp(p));
    const float bx = ballX(), bz = ballZ();
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 0) {
        p->aiRecord.workWords[0] = p->aiRecord.workWords[2] = p->aiRecord.workWords[3] = 0;
        setSub(p, 1);
    }
    if (sub(p) == 1 || sub(p) == 2) {
        tx = c - d * 1024.0f;
        // Limits the sideways gap to the ball without changing sides: with tz at 4000 and the ball
        // at 1000, tz becomes 2792.
        if (absf(tz - bz) > 1792.0f)
            tz = bz + sgn(tz - bz) * 1792.0f;
        tz = limitAbs(tz, 5160.0f);
        if (sub(p) == 2) {
            tx = (c + bx) / 2.0f - d * 1024.0f;
            if (d * tx > 9264.0f)
                tx = d * 9264.0f;
        }
        plAiAvoidCrowding(p, 1536.0f);
        // The step 3 target is not used until the next call, because its branch has already been
        // passed over.
        if (plAiBoxFrontTest(3, p))
            setSub(p, 3);
    } else if (sub(p) == 3) {
        tx = gameAiOffsideLineX(opp(p), 22) - d * 128.0f;
        const float z = p->st.pos[2];
        // He keeps his own line while within 1536 of the ball sideways. Beyond that he is drawn to
        // 1664 from it on the same side, so z 3000 with the ball at 1000 gives 2664.
        tz = absf(z - bz) > 1536.0f ? bz + sgn(z - bz) * 1664.0f : z;
    } else {
        plAiEndBehaviour(p);
        return;
    }
    // A failed test sends him back to step 1, but the run below still uses the target already
    // worked out.
    if (!plAiBoxFrontTest(sub(p), p))
        setSub(p, 1);
    if (plAiRoleCheckFor(p, 23)) {
        plAiEndBehaviour(p);
        return;
    }
    plAiRunTo(p, tx, tz);
}

void plAiBehWideChannel(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    const float d = dirOf(p);
    if (sub(p) == 0) {
        // Chooses the channel on the ball's side of the pitch at entry and keeps it even if the
        // ball later crosses over. With direction 1 and ball z at -2000, step 2 gives -7705.
        setSub(p, d * ballZ() < 0.0f ? 2 : 3);
        p->aiRecord.workWords[2] = 0;
    }
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 2)
        tz = -d * 7705.0f;
    else if (sub(p) == 3)
        tz = d * 7705.0f;
    // Two thirds of the way from the ball to the line: ball at 0 and line at 9000 give 6000.
    if (sub(p) >= 1 && sub(p) <= 3)
        tx = (2.0f * C(opp(p)) + ballX()) / 3.0f;
    plAiAvoidCrowding(p, 1536.0f);
    const float gz = absf(p->st.pos[2] - ballZ());
    // A wide run he wants is enough by itself to go on; otherwise all four conditions must hold,
    // including a sideways gap to the ball from 2048 to 8729.
    if ((distTo(p, tx, tz) >= 1024.0f && !plAiAttackRoleOver(p) && gz >= 2048.0f && gz <= 8729.0f) ||
        plAiWantsWideRun(p))
        plAiRunTo(p, tx, tz);
    else
        plAiEndBehaviour(p);
}

void plAiBehForwardRun(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    if (plAiRoleCheckFor(p, 28) || plAiAttackRoleOver(p)) {
        plAiEndBehaviour(p);
        return;
    }
    // The role position is only the fallback for when no through run was issued.
    if (plAiIssueThroughRun(p) == 0)
        plAiRolePositionTarget(p, 1);
}

void plAiBehEdgeOfBox(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    const float z = p->st.pos[2];
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    const std::uint8_t rc = roleClass(p);
    if (sub(p) == 0) {
        p->aiRecord.workWords[2] = 0;
        setSub(p, rc == 4 ? 2 : 1);
    }
    const float c = C(opp(p));
    float h = c;
    if (d * ballX() > d * c)
        h = (c + ballX()) / 2.0f;
    if (sub(p) == 2)
        plAiIssueGoalMouth(p);
    if (sub(p) == 1 || sub(p) == 2) {
        tx = h - d * 256.0f;
        tz = sgn(z) * 2344.0f;
        if (rc == 4)
            setSub(p, 2);
    } else if (sub(p) == 3) {
        tx = h - d * 1024.0f;
        tz = plAiRunToGoalOpen(p) != 0 ? z : toward(0.0f, z, 1024.0f);
        if (!(absf(tx) > 9264.0f && plAiCountMatesWithin(p, 1536.0f * 1536.0f) > 1)) {
            tx = (h + d * 9264.0f) / 2.0f;
            if (absf(tx) < 9264.0f)
                setSub(p, 2);
            if (rc != 4)
                setSub(p, 1);
        }
    }
    plAiAvoidCrowding(p, 1536.0f);
    plAiRunTo(p, tx, tz);
    // Tested after the run order, so the last call still sends him on his way.
    if (t->taskCounter36 == 0)
        plAiEndBehaviour(p);
}

void plAiBehPlayOffMarker(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    const float d = dirOf(p);
    const float z = p->st.pos[2];
    const float bz = ballZ();
    std::int32_t* w = p->aiRecord.workWords;
    if (sub(p) == 0) {
        // The marker is the recorded one, or else the nearest opponent. His slot is stored so that
        // later calls work against the same man.
        std::uint8_t o = p->markedBy;
        if (o == 0)
            o = p->st.nearBySide[opp(p)][0];
        if (o < 1 || o > 22) {
            plAiEndBehaviour(p);
            return;
        }
        w[2] = o;
        game::Player* wp = storedPlayer(w[2]);
        // Steps 1 and 2 put him on one side of the marker, steps 3 and 4 on the other. He starts
        // on the side he already occupies.
        setSub(p, wp != nullptr && d * wp->st.pos[2] > d * z ? 1 : 3);
    } else if (plAiAttackRoleOver(p) || p->threatLevel <= 66 || absf(z) > 5160.0f ||
               absf(z - p->aiRecord.homeZ()) > 5819.33f || plAiCountMatesWithin(p, 2048.0f * 2048.0f) >= 2) {
        // These limits are checked only from the second call on, as the set-up call takes the
        // other branch.
        plAiEndBehaviour(p);
        return;
    }
    game::Player* wp = storedPlayer(w[2]);
    if (wp == nullptr)
        return;
    const float c = C(opp(p));
    const float tx = (c + wp->st.pos[0]) / 2.0f;
    float tz = wp->st.pos[2] - d * 2048.0f;
    const std::uint8_t other = opp(p);
    // Steps 1 and 3 last one call and settle on 2 or 4, which then hold until the behaviour ends.
    // With direction 1 and the marker at z 1000, steps 1 and 2 aim at -1048, steps 3 and 4 at
    // 3048.
    switch (sub(p)) {
    case 1:
        if (d * z < -3072.0f && absf(z - bz) < 3072.0f)
            setSub(p, 4);
        else if (gameAiCountInBox(other, tx, tz, 1024) > 0 && absf(z - bz) < 2048.0f)
            setSub(p, 4);
        else
            setSub(p, 2);
        break;
    case 2: break;
    case 3:
        // The side must be switched before the box count, which looks for opponents round the
        // target itself.
        tz = wp->st.pos[2] + d * 2048.0f;
        if (d * z > 2048.0f && absf(z - bz) < 3072.0f)
            setSub(p, 2);
        else if (gameAiCountInBox(other, tx, tz, 1024) > 0 && absf(z - bz) < 2048.0f)
            setSub(p, 2);
        else
            setSub(p, 4);
        break;
    case 4: tz = wp->st.pos[2] + d * 2048.0f; break;
    default: break;
    }
    plAiRunTo(p, tx, tz);
}
