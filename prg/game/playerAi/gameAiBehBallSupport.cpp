// Players in supporting and covering places round the ball and between it
// and their own goal: the shape while a goalkeeper holds the ball, cover
// for a team-mate, close support round the ball player, the holding
// midfielder, the wide defender and the sweeper.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"

using namespace op;

namespace {

// Places one player per call relative to the ball, a team-mate or his own side's line, with the
// step in subStep and any remembered choices in workWords. Step 0 chooses a starting step, and the
// target is then adjusted in place and handed to a run order. Several behaviours test whether they
// should go on only after working out the target, so a change of step often takes effect on the
// next call. The sweeper has no steps and decides everything afresh.
game::gamePlayerAiRecord& rec(game::Player* p) { return squad(p)->aiRecord; }
std::uint8_t sub(game::Player* p) { return rec(p).subStep; }
void setSub(game::Player* p, std::uint8_t s) { rec(p).subStep = s; }
std::uint8_t opp(const game::Player* p) { return static_cast<std::uint8_t>(sideOf(p) ^ 1); }

bool keeperHolds()
{
    const game::MatchState* s = game::gameMatch();
    // Without a match state the answer is false, which moves the keeper shape on to its ending
    // step.
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

}  // namespace

void plAiBehKeeperBallShape(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    const float d = dirOf(p);
    const std::uint8_t side = sideOf(p);
    // The defending side works in steps 2 and 3, the other side in 4 and 5. Step 6 ends the
    // behaviour for both.
    if (sub(p) == 0)
        setSub(p, sideDefends(side) ? 2 : 4);
    if (holder() == p || p->st.action == 11)
        setSub(p, 6);
    if (sub(p) == 6) {
        plAiEndBehaviour(p);
        plAiRunTo(p, p->st.targetX, p->st.targetZ);
        return;
    }
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    const std::uint8_t code = p->formationByte;
    // Measured before the role position is worked out below, so it is the distance to the target
    // he already had.
    const float mx = absf(p->st.pos[0] - p->st.targetX);
    if (sub(p) == 4 || sub(p) == 5) {
        plAiRolePositionTarget(p, 0);
        if (code > 9)
            tx += d * 2048.0f;
        const float c = C(opp(p));
        // The cap has to follow the 2048 push forward, which could otherwise carry him beyond 512
        // short of the line.
        if (d * tx > d * c - 512.0f)
            tx = c - d * 512.0f;
        const std::uint8_t g = plAiLineGroup(p);
        const float u = g == 0 ? 4.0f : g == 2 ? 1.0f : 2.0f;
        // The allowed gap grows with the multiplier: group 0 gets 8192, other groups 4096. From
        // code 29 on the factor is zero, and as a distance is never below zero the result is step
        // 4.
        setSub(p, mx < 2048.0f * u * (code >= 29 ? 0.0f : 1.0f) ? 5 : 4);
        if (p->st.ballDistSq < 4194304 || g == 2)
            setSub(p, 4);
    } else if (sub(p) == 2 || sub(p) == 3) {
        plAiDefensiveRolePosition(p);
        if (code > 9)
            tx = T(tx, C(side), 1.0f) - d * 2048.0f;
        else
            tx = T(tx, -d * 9264.0f, 5.0f);
        tz *= 0.8f;
        const auto l = static_cast<float>(plAiDutyClass(p, true));
        // Same idea with the duty class as multiplier: class 2 allows 4096. Codes up to 7 and
        // class 0 get a limit of zero and so stay in step 2.
        setSub(p, mx < 2048.0f * l * (code <= 7 ? 0.0f : 1.0f) ? 3 : 2);
        if (p->st.ballDistSq < 2048 * 2048 || l == 0.0f)
            setSub(p, 2);
    }
    if (sub(p) >= 2 && sub(p) <= 5) {
        if (absf(p->st.pos[2] - tz) > 4364.5f)
            setSub(p, sub(p) <= 3 ? 2 : 4);
        // Set after the target is ready, so he still gets this call's run and the behaviour ends
        // on the next call.
        if (!keeperHolds())
            setSub(p, 6);
    }
    plAiRunTo(p, tx, tz);
}

void plAiBehCoverMate(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    if (sub(p) == 0)
        setSub(p, 1);
    // Step 2 is set further down once he has done his job, and is acted on here one call later.
    if (sub(p) == 2) {
        plAiEndBehaviour(p);
        return;
    }
    if (sub(p) >= 3)
        return;
    // The team-mate's slot must already be in this word when the behaviour starts, since nothing
    // here fills it.
    game::Player* m = storedPlayer(p->aiRecord.workWords[0]);
    if (m == nullptr)
        return;
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (plAiAttackRoleOver(p)) {
        plAiDefensiveRolePosition(m);
        if (m->formationByte <= 7)
            tx = T(tx, C(sideOf(p)), 5.0f);
        // Done when he is within 2048 of the team-mate, or when both have stopped moving and the
        // gap would no longer close.
        if (distSqTo(p, m->st.pos[0], m->st.pos[2]) < 2048.0f * 2048.0f || (!moving(p) && !moving(m)))
            setSub(p, 2);
    } else {
        plAiRolePositionTarget(m, 0);
        if (distSqTo(p, m->st.pos[0], m->st.pos[2]) < 3072.0f * 3072.0f)
            setSub(p, 2);
    }
    // Keeps the target out of the opposing half: with direction 1, an x of 700 becomes 0.
    if (dirOf(p) * tx > 0.0f)
        tx = 0.0f;
    tz *= 0.5f;
    plAiRunTo(p, tx, tz);
}

bool plAiBallSupportTest(std::int32_t k, game::Player* p)
{
    if (p == nullptr || squad(p) == nullptr)
        return false;
    // True when k is the step he is already in. The limits are then looser, so a player near a
    // border does not flip between steps.
    const bool flag = k == sub(p);
    const float d = dirOf(p);
    const float bx = ballX(), bz = ballZ();
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint8_t side = sideOf(p);
    switch (k) {
    case 1:
        if (p->formationByte > 14 && d * x - 512.0f * (flag ? 1.0f : 0.0f) > d * bx)
            return false;
        // Wants at least one opponent ahead of the ball on his side of it, searched in a wider box
        // once he is in the step.
        return gameAiCountInBox(opp(p), bx + d * 2048.0f, bz + sgn(z - bz) * 2048.0f, flag ? 2560 : 2048) > 0;
    // Here the looser limit is the smaller box: entry needs 1536 free of his own side, staying
    // only 1024.
    case 2: return gameAiCountInBox(side, bx, bz + sgn(z - bz) * 2048.0f, flag ? 1024 : 1536) == 0;
    case 3:
        return gameAiCountInBox(side, bx - d * absf(bx) / 10.0f, bz + sgn(z - bz) * 2816.0f, flag ? 1536 : 2048) <= 1;
    // He enters below 2816 and stays up to 3328, measured along the attack direction.
    case 4: return d * x < (flag ? 3328.0f : 2816.0f);
    default: return false;
    }
}

void plAiBehBallSupport(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    const float bx = ballX(), bz = ballZ();
    const float z = p->st.pos[2];
    std::int32_t* w = p->aiRecord.workWords;
    game::Player* H = holder();
    if (sub(p) == 0) {
        // The reference player is kept from the entry on.
        game::Player* r = H != nullptr ? H : slotPlayer(gameSideBallPlayer(sideOf(p), 0));
        // Zero is stored when there is no reference player.
        w[3] = r != nullptr ? r->st.slot : 0;
    } else if (gameSideBallPlayer(sideOf(p), 0) != w[3]) {
        // From the second call on, the behaviour lasts only while the side's first ball player is
        // still the recorded slot.
        plAiEndBehaviour(p);
        return;
    }
    if (sub(p) == 0) {
        w[2] = 0;
        // The order matters, as more than one test may pass: 4 comes first, then 2, then 3, and
        // step 1 is left for when none does.
        setSub(p, plAiBallSupportTest(4, p) ? 4 : plAiBallSupportTest(2, p) ? 2 : plAiBallSupportTest(3, p) ? 3 : 1);
    }
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    switch (sub(p)) {
    case 1:
        tx = bx - d * 2048.0f;
        tz = bz + sgn(z - bz) * 2048.0f;
        break;
    case 2:
        tx = bx - d * absf(bx) / 10.0f;
        tz = bz + sgn(z - bz) * 2816.0f;
        break;
    case 3:
        tx = bx + d * 1536.0f;
        tz = (z + bz) / 2.0f;
        // Keeps at least 1536 sideways from the ball. With z 1000 and the ball at 0 the midpoint
        // 500 becomes 1536.
        if (absf(tz - bz) < 1536.0f)
            tz = bz + sgn(tz - bz) * 1536.0f;
        // Halves whatever lies beyond 5160, so 6160 becomes 5660.
        if (absf(tz) > 5160.0f)
            tz = (sgn(tz) * 5160.0f + tz) / 2.0f;
        break;
    case 4: {
        tx = bx + d * 2048.0f;
        tz = bz * 3.0f / 4.0f;
        // The point lies inside the ball, at least 1024 from it: ball z 2000 gives 1500, which is
        // too close and becomes 976.
        if (absf(tz - bz) < 1024.0f)
            tz = bz + sgn(tz - bz) * 1024.0f;
        const game::Ball* b = ball();
        const std::uint16_t a = b != nullptr ? angleFromTo(bx, bz, tx, tz) : 0;
        if (H != nullptr && absf(z - bz) < 4364.5f) {
            // Covers the other side's slots 2 to 11 or 13 to 22, leaving out the first slot of
            // each side.
            const std::uint32_t first = opp(p) == 0 ? 2 : 13;
            for (std::uint32_t n = first; n < first + 10; ++n) {
                game::Player* q = slotPlayer(n);
                // Looks for an active opponent closer to the ball than this player and within
                // 11.25 degrees of the line from ball to target. His ball angle points back to the
                // ball, hence the half turn added to a.
                if (q == nullptr || !q->isActive() || q->st.ballDistSq >= p->st.ballDistSq ||
                    plAngleDiff(q->st.ballAngle, static_cast<std::uint16_t>(a + 0x8000)) >= 2048)
                    continue;
                std::uint16_t e = H->angleToPoint(tx, tz);
                // This bearing runs from the opponent to the holder, so turning e toward it swings
                // the passing line away from the opponent.
                const std::uint16_t a2 = q->st.angleTo[H->st.slot];
                if (gameAiBallInAttackZone(p)) {
                    if (plAngleDiff(e, 0x4000) < 0x1800 || plAngleDiff(e, 0xC000) < 0x1800)
                        e = plTurnToward(p->st.baseFacing, e, 0x800);
                    else
                        e = plTurnToward(a2, e, 0xA00);
                } else {
                    e = plTurnToward(a2, e, 0x800);
                }
                // Keeps the player's present distance from the holder, so only the angle changes.
                const float D = std::trunc(std::sqrt(gameAiPointDistSq(H->st.pos[0], H->st.pos[2], p->st.pos[0], p->st.pos[2])));
                tx = H->st.pos[0] + gameAngleXf(e, D);
                tz = H->st.pos[2] + gameAngleZf(e, D);
                // Only the first opponent found in the way bends the line.
                break;
            }
        }
        break;
    }
    default: break;
    }
    // With nobody holding the ball this check is skipped, and losing the role does not end the
    // behaviour.
    if (H != nullptr && (t->roleSlot19 != p->st.slot || plAiAttackRoleOver(p))) {
        plAiEndBehaviour(p);
        return;
    }
    plAiAvoidCrowding(p, 1536.0f);
    plAiRunTo(p, tx, tz);
}

void plAiBehHoldingMid(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    const std::uint8_t side = sideOf(p);
    const float bz = ballZ();
    std::int32_t* w = p->aiRecord.workWords;
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 0) {
        setSub(p, 1);
        // Word 0 holds the shift chosen below. It is cleared only here, so a shift stays in force
        // on later calls until another replaces it.
        w[0] = w[3] = 0;
    }
    if (sub(p) == 3)
        plAiEndBehaviour(p);
    if (sub(p) == 1) {
        const float mid = (C(side) + B(side)) / 2.0f;
        tx = plAiBallInOwnHalf(p) ? mid : T(mid, ballX(), 1.0f);
        // Keeps him at least 3072 in front of his own side's line.
        if (d * tx < d * C(side) + 3072.0f)
            tx = C(side) + d * 3072.0f;
        // Dividing the sum of two values by three draws him toward the middle: ball 3000 and role
        // position 1500 give 1500.
        tz = (bz + tz) / 3.0f;
        // Into free space when crowded or when the lines behind are thin.
        if (aitask::passRating(p) < 2 && plAiCountBehindCentral(p, 0) < plAiCountBehindCentral(p, 2))
            w[0] = 1;
        // Tried only when he stands still among team-mates. Each further crowded spot moves the
        // choice on by one: straight ahead, ahead toward the ball, then further ahead and away
        // from it.
        if (gameAiCountInBox(side, tx, tz, 2048) > 1 && !moving(p)) {
            w[0] = 1;
            const float M = tx + d * 1024.0f;
            if (gameAiCountInBox(side, M, tz, 2048) > 1) {
                w[0] = 2;
                if (gameAiCountInBox(side, M, tz + sgn(bz - tz) * 1024.0f, 2048) > 1)
                    w[0] = 3;
            }
        }
        // With direction 1, target (1000, 500) and ball z 1500, shift 1 gives (2000, 500), shift 2
        // (2000, 1500) and shift 3 (3000, -500).
        const float toBall = sgn(bz - tz);
        if (w[0] == 1) {
            tx += d * 1024.0f;
        } else if (w[0] == 2) {
            tx += d * 1024.0f;
            tz += toBall * 1024.0f;
        } else if (w[0] == 3) {
            tx += d * 2048.0f;
            tz -= toBall * 1024.0f;
        }
        // The run below still goes out on this call; the ending follows on the next one.
        if (plAiAttackRoleOver(p) || gameAiPushLevel(side) > 3 || t->roleSlot20 != p->st.slot)
            setSub(p, 3);
    }
    plAiAvoidCrowding(p, 1536.0f);
    plAiRunTo(p, tx, tz);
}

bool plAiWideDefenderTest(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr || sub(p) == 4 || sub(p) == 5)
        return false;
    const bool flag = sub(p) == 6;
    // The ball player facing back is needed only to enter step 6, not to remain in it.
    if (t->ballPlayerFacesBack == 0 && !flag)
        return false;
    // Entry needs the central box empty of his own side within 2048; staying allows one player
    // within 2560.
    return gameAiCountInBox(sideOf(p), C(sideOf(p)), 0.0f, flag ? 2560 : 2048) <= (flag ? 1 : 0);
}

void plAiBehWideDefender(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    const float d = dirOf(p);
    const float W = 5819.33f;
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 0) {
        switch (p->formationByte) {
        case 1:
        case 2: setSub(p, 2); break;
        case 8: setSub(p, 4); break;
        case 9: setSub(p, 5); break;
        case 6:
        case 7: setSub(p, 3); break;
        // Other formation codes take the side of the pitch he is on at the time.
        default: setSub(p, d * p->st.pos[2] < 0.0f ? 2 : 3); break;
        }
    }
    const float X = C(sideOf(p)) + d * 256.0f;
    const float bz = ballZ();
    switch (sub(p)) {
    case 2:
    case 3:
        tx = T(tx, X, 5.0f);
        tz = T(tz, (sub(p) == 2 ? -d : d) * W, 5.0f);
        break;
    case 4:
    case 5:
        tz = T(tz, (sub(p) == 4 ? -d : d) * 8729.0f, 8.0f);
        tx = T(tx, X, 3.0f);
        // The closer the ball is to his channel, the further forward he goes. A gap of 5000 adds
        // 1843.33 and a level ball 6843.33, while a gap of 5819.33 or more adds nothing.
        if (absf(bz - tz) < W)
            tx += d * (W - absf(bz - tz) + 1024.0f);
        break;
    case 6:
        tx = T(tx, X, 5.0f);
        tz = 0.0f;
        break;
    default: break;
    }
    // The step changes after the target is set, so the central place is taken up on the next call.
    // Leaving step 6 goes back to 0, where the side is chosen anew.
    if (plAiWideDefenderTest(p))
        setSub(p, 6);
    else if (sub(p) == 6)
        setSub(p, 0);
    if (!plAiWideDefenderKeep(p) || plAiAttackRoleOver(p)) {
        plAiEndBehaviour(p);
        return;
    }
    tz = limitAbs(tz, 7705.0f);
    // Copied first so that both orders get the same point, whatever the run order does to the
    // stored target.
    const float x = tx, z = tz;
    plAiRunTo(p, x, z);
    plAiIssueGoToPoint(p, x, z, 0);
}

void plAiBehSweeper(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    game::Ball* b = ball();
    if (t == nullptr || b == nullptr)
        return;
    const float d = dirOf(p);
    plAiRolePositionTarget(p, 0);
    const float bx = b->pos[0], bz = b->pos[2];
    const float sx = T(op::tx(p), C(sideOf(p)) / 2.0f, 5.0f);
    float sz = T(op::tz(p), bz, 5.0f);
    // Avoids standing level with the ball: with the ball at 0, a place at 500 is moved out to 1280
    // on the same side.
    if (absf(sz - bz) < 1536.0f)
        sz = bz + sgn(sz - bz) * 1280.0f;
    if (t->roleSlot31 != p->st.slot) {
        plAiEndBehaviour(p);
        return;
    }
    if (aitask::passRating(p) <= 20) {
        // On the line from the ball to the own goal, at his present
        // distance, never more than 45 degrees off his bearing from it.
        const std::uint16_t toGoal = angleFromTo(bx, bz, -d * 13465.0f, 0.0f);
        // Adding a half turn makes his bearing to the ball the ball's bearing to him. If that is
        // 0x4000 and the goal lies at 0x8000, the result stops at 0x6000.
        const std::uint16_t e = plTurnToward(toGoal, static_cast<std::uint16_t>(p->st.ballAngle + 0x8000), 0x2000);
        plAiIssueGoToPoint(p, bx + static_cast<float>(gameAngleX(e, p->st.ballDist)),
                           bz + static_cast<float>(gameAngleZ(e, p->st.ballDist)), 0);
    }
    plAiRunTo(p, sx, sz);
}
