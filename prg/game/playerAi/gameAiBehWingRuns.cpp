// The runs of attacking players into places where they can receive the
// ball: the two wide players, the player on the other side's line, the run
// maker, the striker, the run in behind and the overlap. Each sub-step has
// a hold test that widens by 512 while it is the current one, so that a
// choice once made is held a little longer.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"

using namespace op;

namespace {

// On each call, turns the stored sub-step, the ball, the lines and nearby players into a target
// point for an attacking player, then runs him there or issues him an order. The sub-step lives in
// his aiRecord and carries over between calls; in the wide, striker, in-behind and overlap
// handlers, 0 asks for a fresh choice. The handlers mostly set the target for the present step
// first and test afterwards, so a changed step usually takes effect on the next call. The tests
// read the same sub-step to see whether they are judging a new choice or one already held, so the
// order of setSub and test calls matters. The wide, on-the-line, run maker and striker handlers
// also compare the team's role slot with his own to see whether the role is still his.
game::gamePlayerAiRecord& rec(game::Player* p) { return squad(p)->aiRecord; }
std::uint8_t sub(game::Player* p) { return rec(p).subStep; }
void setSub(game::Player* p, std::uint8_t s) { rec(p).subStep = s; }
float flagE(std::int32_t k, game::Player* p) { return k == sub(p) ? 512.0f : 0.0f; }
bool isCurrent(std::int32_t k, game::Player* p) { return k == sub(p); }
std::uint8_t opp(const game::Player* p) { return static_cast<std::uint8_t>(sideOf(p) ^ 1); }
// Both sides are multiplied by the attack direction, so one comparison serves both ends. With
// direction -1, a player at x -5000 is ahead of -3000, because 5000 > 3000.
bool ahead(const game::Player* p, float x) { return dirOf(p) * p->st.pos[0] > dirOf(p) * x; }
bool sameSign(float a, float b) { return sgn(a) == sgn(b); }

}  // namespace

// ------------------------------------------------------------ wide players (9, 10)

bool plAiWingTest(std::int32_t k, game::Player* p)
{
    if (p == nullptr || squad(p) == nullptr)
        return false;
    // A player already in step k keeps it for as long as he is moving; the distances below decide
    // only for a new step or once he stands still.
    if (isCurrent(k, p) && moving(p))
        return true;
    const float e = flagE(k, p);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float bx = ballX(), bz = ballZ();
    switch (k) {
    case 3: return ahead(p, gameAiOffsideLineX(opp(p), 50));
    // A new choice needs a sideways gap to the ball above 8729; a standing player already in step
    // 4 keeps it down to 8217.
    case 4: return absf(z - bz) > 8729.0f - e;
    case 5: {
        // The order counts here: a ball far enough forward passes at once, a ball in his own half
        // fails at once, and only between those are the two crowd counts made.
        if (d * bx > 9264.0f - e)
            return true;
        if (plAiBallInOwnHalf(p))
            return false;
        const float r = (4096.0f + e) * (4096.0f + e);
        const bool flag = e != 0.0f;
        if (d * x < d * bx - (2048.0f - e) &&
            plAiCountInConeCore(p, p->st.moveDir, flag ? 9216 : 8192, r, 2) > 1)
            return true;
        // The second count looks from him toward the attacked goal line on his own side of the
        // pitch. Angles are 16-bit and wrap at 65536, so 0x4000 is a quarter turn.
        const std::uint16_t corner = p->angleToPoint(d * 13465.0f, sgn(z) * 8729.0f);
        return plAiCountInConeCore(p, corner, flag ? 0x4400 : 0x4000, r, 2) > 1;
    }
    case 6: {
        const float gz = absf(z - bz);
        // To enter, he must stand still with a pass rating of 0 or less and a sideways gap to the
        // ball between 1024 and 3072. Once in the step, a rating up to 20 and a gap between 512
        // and 3584 are enough.
        return absf(x - C(opp(p))) < e + 2048.0f && aitask::passRating(p) <= (e != 0.0f ? 20 : 0) &&
               (!moving(p) || e != 0.0f) && 1024.0f - e < gz && gz < e + 3072.0f;
    }
    case 7: {
        if (!sameSign(bz, z))
            return false;
        const float r = static_cast<float>(p->st.ballDistSq) + e;
        return !gameAiIsDirectionClear(p, p->st.ballAngle, e != 0.0f ? 7168 : 6144, r * r);
    }
    case 8: return sameSign(bz, z);
    case 9: return !sameSign(bz, z);
    default: return false;
    }
}

// Runs one frame of a wide player's step machine. Steps 4, 5 and 9 are entered only from step 0,
// while 3 and 6 are entered from step 2. When a hold test fails, steps 3, 4 and 6 go back to 0,
// and 7, 8 and 9 go back to 2.
void plAiWingPlay(game::Player* player, std::int32_t side)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || team(p) == nullptr)
        return;
    const float d = dirOf(p);
    // The sideways sign is always used together with d, so each wide role keeps the same wing
    // relative to the attack. Side 0 gets z -7705 in step 2 when d is 1, and +7705 when d is -1.
    const float s = side == 1 ? 1.0f : -1.0f;
    const std::uint8_t o = opp(p);
    // This must come before the choice below: if he may not go forward he stays in step 0, no case
    // replaces the target, and he runs to this role position.
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 0) {
        rec(p).workWords[3] = 0;
        if (plAiMayGoForward(p, 1)) {
            setSub(p, 2);
            // Test 4 takes precedence over test 5. When test 5 passes, a ball on the other side of
            // the middle gives step 9 and a ball on his side gives step 5.
            if (plAiWingTest(4, p))
                setSub(p, 4);
            else if (plAiWingTest(5, p))
                setSub(p, plAiWingTest(9, p) ? 9 : 5);
        }
    }
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float bx = ballX();
    game::Player* H = holder();
    std::int32_t k = -1, m = 0;
    // Step 5 is only a passing state, resolved to 7 or 8 before the switch. That choice then
    // stands until the shared hold test fails, since 7 and 8 do not choose between each other
    // again.
    if (sub(p) == 5)
        setSub(p, plAiWingTest(7, p) ? 7 : 8);
    switch (sub(p)) {
    case 2: {
        const std::uint8_t rc = plAiRoleClass(static_cast<const game::Player*>(p));
        // The role class sets how far short of the line he waits: 128 for classes 2 and 3, 512 for
        // 4 and 5, 1024 for the others.
        const float back = rc == 2 || rc == 3 ? 128.0f : rc == 4 || rc == 5 ? 512.0f : 1024.0f;
        tx = gameAiOffsideLineX(o, 50) - d * back;
        tz = s * d * 7705.0f;
        plAiAvoidCrowding(p, 1536.0f);
        // Both tests may pass, and then step 6 wins because it is checked last. The target of step
        // 2 is still used for this call.
        if (plAiWingTest(3, p))
            setSub(p, 3);
        if (plAiWingTest(6, p))
            setSub(p, 6);
        break;
    }
    case 3:
        tx = gameAiOffsideLineX(o, 50) - d * 1024.0f;
        // The point 1024 short of the line is not allowed to fall behind B of his own side.
        if (d * tx < d * B(sideOf(p)))
            tx = B(sideOf(p));
        tz = z;
        k = 3;
        m = 0;
        break;
    case 4: {
        tz = s * d * 5160.0f;
        // A holder facing within a quarter turn of him draws him wider, from 5160 to 6450.
        if (H != nullptr && plAngleDiff(H->st.angleTo[p->st.slot], H->st.facing) < 0x4000)
            tz = tz * 5.0f / 4.0f;
        // With no opponent within 1792 he keeps his present z, which overrides both widths above.
        if (!plAiOpponentWithin(p, 1792.0f * 1792.0f))
            tz = z;
        const game::MatchState* ms = game::gameMatch();
        if (ms != nullptr && ms->clock.modeByte1 == 4) {
            // This lies a third of the way from the ball to A: with the ball at 6000 and A at 0,
            // the target is 4000.
            tx = (A(sideOf(p)) + 2.0f * bx) / 3.0f;
        } else {
            game::Ball* b = ball();
            // Without a holder the ball's own direction stands in for the facing. A direction 8192
            // or more away from his base facing adds 2 to g, so line group 2 gives 6 instead of 4.
            const std::uint16_t f = H != nullptr ? H->st.facing : (b != nullptr ? b->dir : 0);
            float g = 2.0f * static_cast<float>(plAiLineGroup(p));
            if (plAngleDiff(f, p->st.baseFacing) > 8191)
                g += 2.0f;
            tx = T(bx, C(o), g);
        }
        // With the ball in his own half he is not sent back to a target behind him. He holds his
        // x, or drops to 128 short of C when he is already beyond it.
        if (plAiBallInOwnHalf(p) && ahead(p, tx))
            tx = ahead(p, C(o)) ? C(o) - d * 128.0f : x;
        k = 4;
        m = 0;
        break;
    }
    case 7:
    case 8: {
        // He trails the ball by 2048 until it reaches 9776 in attack direction, then waits at
        // 7728. The two formulas meet there, as 9776 - 2048 = 7728, so the target does not jump.
        tx = d * bx < 7728.0f + 2048.0f ? bx - d * 2048.0f : d * 7728.0f;
        tz = s * d * (sub(p) == 7 ? 7720.0f : 5928.0f);
        if (H != nullptr && plAiRoleClass(static_cast<const game::Player*>(p)) == 4 &&
            !plAiOpponentWithin(H, 1536.0f * 1536.0f))
            tz = s * d * 2344.0f;
        k = 5;
        m = 2;
        break;
    }
    case 6:
        // The target is measured from his present x, so it moves back with him on each call until
        // B of his own side stops it.
        tx = x - d * 1024.0f;
        if (d * tx < d * B(sideOf(p)))
            tx = B(sideOf(p));
        tz = z;
        k = 6;
        m = 0;
        break;
    case 9:
        tz = s * d * 2344.0f;
        tx = d * 9264.0f;
        k = 9;
        m = 2;
        break;
    default: break;
    }
    if (k >= 0) {
        // The deep wide places hold on t(5) without the widening.
        bool keep;
        if (k == 5) {
            const std::uint8_t cur = sub(p);
            // 0xFF matches no step number, which turns off both the widening and the rule that a
            // moving player keeps his step. The real step must be put back before anything else
            // reads it.
            setSub(p, 0xFF);
            keep = plAiWingTest(5, p);
            setSub(p, cur);
        } else {
            keep = plAiWingTest(k, p);
        }
        // A failed hold changes only the stored step; the run below still goes to the target
        // worked out for the old one.
        if (!keep)
            setSub(p, static_cast<std::uint8_t>(m));
    }
    plAiRunTo(p, tx, tz);
}

namespace {

void wideRun(game::Player* player, std::int32_t side)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    // The role may have been given to another player since the last call, so ownership is checked
    // before anything is ordered.
    if ((side == 0 ? t->roleSlot9 : t->roleSlot10) != p->st.slot) {
        plAiEndBehaviour(p);
        return;
    }
    if (plAiYieldToBallPlay(p))
        return;
    const float bx = ballX(), bz = ballZ();
    const float z = p->st.pos[2];
    // The forward run needs a holder, space ahead, and a player beyond the ball on the same side
    // who stands nearer the middle than the ball. The normal wing play still follows in the same
    // call.
    if (holder() != nullptr && t->spaceAhead != 0 && plAiCanMakeForwardRun(p) &&
        dirOf(p) * p->st.pos[0] > dirOf(p) * bx && sameSign(z, bz) && absf(bz) > absf(z))
        plAiIssueWingRun(p, 0);
    plAiWingPlay(p, side);
}

}  // namespace

void plAiBehWideRunA(game::Player* player) { wideRun(player, 0); }
void plAiBehWideRunB(game::Player* player) { wideRun(player, 1); }

// ------------------------------------------------------------ on the line (11)

void plAiBehHoldLine(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    if (t->roleSlot11 != p->st.slot) {
        plAiEndBehaviour(p);
        return;
    }
    if (plAiYieldToBallPlay(p))
        return;
    // The target is filled anew on each call, so the scaling below does not build up from frame to
    // frame.
    plAiRolePositionTarget(p, 0);
    if (sub(p) == 0)
        setSub(p, 1);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 1) {
        // Higher classes stand nearer the middle: a role z of 4800 becomes 2400, 1200, 800 or 600
        // for classes 2 to 5, and other classes keep it.
        switch (plAiRoleClass(static_cast<const game::Player*>(p))) {
        case 2: tz *= 0.5f; break;
        case 3: tz *= 0.25f; break;
        case 4: tz /= 6.0f; break;
        case 5: tz *= 0.125f; break;
        default: break;
        }
        tx = gameAiOffsideLineX(opp(p), 50) - dirOf(p) * 128.0f;
        // The run adds the target offset once more.
        tz += p->aiRecord.targetOffsetZ();
    }
    plAiRunTo(p, tx, tz);
}

// ------------------------------------------------------------ run maker (13)

bool plAiRunChanceTest(game::Player* player)
{
    if (player == nullptr || squad(player) == nullptr)
        return false;
    // Step 2 relaxes the test: an opponent may come as near as 1024 instead of 1536, and the clear
    // distance needed drops from 2048 to 1536.
    const bool flag = sub(player) == 2;
    game::Player* H = holder();
    if (H != nullptr && (topBit(H, 20) || topBit(H, 21)) &&
        !plAiOpponentWithin(player, flag ? 1024.0f * 1024.0f : 1536.0f * 1536.0f)) {
        const std::int32_t s = datmanScaleAbove(player->ability(25), 40);
        // The angle that must be clear shrinks with the scaled ability. With s at 30 and no flag
        // it is (32 - 3) * 256 = 7424, and bit 19 lowers it to 3328. The floor of 0 below keeps a
        // negative value from wrapping into a huge 16-bit angle.
        const std::int32_t w = (32 - 2 * (flag ? 1 : 0) - (topBit(player, 19) ? 16 : 0) - s / 10) * 256;
        const float r = flag ? 1536.0f : 2048.0f;
        return gameAiIsDirectionClear(player, player->st.baseFacing,
                                      static_cast<std::uint16_t>(w < 0 ? 0 : w), r * r);
    }
    // When the holder branch does not apply, the chance depends on room instead: fewer than two of
    // his own side in a box shifted toward the middle.
    const float h = flag ? 1536.0f : 2048.0f;
    const float z = toward(0.0f, player->st.pos[2], 2048.0f);
    return gameAiCountInBox(sideOf(player), player->st.pos[0], z, static_cast<std::int32_t>(h)) < 2;
}

void plAiBehRunMaker(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    if (plAiYieldToBallPlay(p))
        return;
    // The curl run comes in addition to the wing or attack run below. Repeating these calls each
    // frame does not pile up orders, since an issuer refuses a kind the player already holds.
    if (ahead(p, C(opp(p))))
        plAiIssueCurlRun(p);
    if (plAiRunChanceTest(p) && plAiCanMakeForwardRun(p))
        plAiIssueWingRun(p, 0);
    else
        plAiIssueAttackRun(p);
    // Ownership is checked last here, so the call that ends the behaviour has already issued its
    // orders.
    if (t->roleSlot13 != p->st.slot)
        plAiEndBehaviour(p);
}

// ------------------------------------------------------------ striker (15)

bool plAiStrikerTest(std::int32_t k, game::Player* p)
{
    if (p == nullptr || squad(p) == nullptr)
        return false;
    const float e = flagE(k, p);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float c = C(opp(p));
    switch (k) {
    case 1: return true;
    case 3:
        // He must be short of C, with the ball within 1664 sideways and 4096 lengthwise, and the
        // ball itself within 2344 of the middle.
        return gameAiBallInAttackZone(p) && d * x < e + d * c && absf(z - ballZ()) < e + 1664.0f &&
               absf(x - ballX()) < e + 4096.0f && absf(ballZ()) < 2344.0f;
    // Steps 4 and 5 answer the same crowding on either side of C. Each holds up to 512 past C once
    // current, so a player close to C does not flip between them.
    case 4: return plAiCountMatesWithin(p, 1536.0f * 1536.0f) >= 2 && d * x < e + d * c;
    case 5: return plAiCountMatesWithin(p, 1536.0f * 1536.0f) > 1 && d * x > d * c - e;
    case 6: return d * x > d * c - 512.0f && plAiRoleClass(static_cast<const game::Player*>(p)) > 4;
    default: return false;
    }
}

void plAiBehStrikerRun(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    const float c0 = C(opp(p));
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float bz = ballZ();
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    const std::uint8_t c = plAiRoleClass(static_cast<const game::Player*>(p));
    const bool attacks = !sideDefends(sideOf(p));
    if (sub(p) == 0) {
        setSub(p, 1);
        p->aiRecord.workWords[0] = 0;
    }
    switch (sub(p)) {
    case 1: {
        plAiRolePositionTarget(p, 0);
        float blend = 2.0f;
        float D;
        if (c == 2) {
            D = c0 - d * 2048.0f;
        } else if (c == 3) {
            blend = 5.0f;
            D = c0 - d * 1536.0f;
        } else if (c == 4 || c == 5) {
            blend = 6.0f;
            D = c0 - d * 256.0f;
        } else {
            // A formation byte of 7 or less leaves D equal to the role x, so the comparison below
            // then changes nothing at a push level under 4.
            D = p->formationByte > 7 ? c0 - d * 3072.0f : tx;
        }
        tz = T(tz, 0.0f, blend);
        const float W = gameAiPushLevel(sideOf(p)) < 4 ? D : c0 - d * 256.0f;
        // The line only pulls the target forward. With d 1, C 8000 and role x 5000, class 3 moves
        // it to 6464, while D at 4928 would leave it at 5000.
        if (d * W > d * tx)
            tx = W;
        // With the ball ahead of him, close sideways and a clear way in front, he runs 2048 on
        // from where he stands. The range 4194304 is 2048 squared, the same length as the run.
        if (attacks && c >= 3 && absf(z - bz) < 3072.0f && d * ballX() > d * x &&
            gameAiIsDirectionClear(p, p->st.baseFacing, 5120, 4194304.0f)) {
            tx = x + d * 2048.0f;
            tz = T(z, 0.0f, 1.0f);
        }
        plAiOnsideStep(p);
        if (attacks) {
            if (plAiStrikerTest(3, p))
                setSub(p, 3);
            if (plAiStrikerTest(4, p))
                setSub(p, 4);
            if (plAiStrikerTest(5, p))
                setSub(p, 5);
        }
        break;
    }
    // Step 2 is the exit mark set at the bottom of this function; the behaviour ends on the call
    // after the one that set it.
    case 2: plAiEndBehaviour(p); return;
    case 3:
        tx = c0 + d * 1024.0f;
        tz = z;
        // He keeps at least 1536 sideways from the ball on his own side of it: with the ball at z
        // 1000 and him at 2000, the target is 2536.
        if (absf(tz - bz) < 1664.0f)
            tz = bz + sgn(tz - bz) * 1536.0f;
        if (plAiStrikerTest(6, p))
            setSub(p, 6);
        else if (!plAiStrikerTest(3, p))
            setSub(p, 1);
        break;
    case 6:
        tx = c0 + d * 1024.0f;
        // This caps the target at 11033 in attack direction, since 12057 - 1024 = 11033.
        if (d * tx > 11033.0f)
            tx = sgn(tx) * 12057.0f - d * 1024.0f;
        tz = z / 2.0f;
        if (!plAiStrikerTest(6, p))
            setSub(p, 1);
        break;
    case 4:
    case 5: {
        std::uint16_t h = p->st.goalAngle;
        // He heads for the goal unless he is in step 5 or the way there is occupied; then the
        // heading is turned toward his own goal, with a quarter turn as the limit.
        if (sub(p) == 5 || plAiCountInConeCore(p, h, 0x2000, 2048.0f * 2048.0f, 1) > 0)
            h = plTurnToward(p->st.ownGoalAngle, h, 0x4000);
        if (ahead(p, c0)) {
            // The limit grows with the distance past C: 1000 beyond gives 25600 + 8192 = 33792.
            // From about 2240 it would exceed 16 bits, so it is held at 65535 before the cast.
            const float turn = absf(x - c0) * 25.6f + 8192.0f;
            h = plTurnToward(p->st.ownGoalAngle, h, static_cast<std::uint16_t>(turn > 65535.0f ? 65535.0f : turn));
        }
        tx = x + gameAngleXf(h, 2048.0f);
        tz = z + gameAngleZf(h, 2048.0f);
        if (!plAiStrikerTest(sub(p), p))
            setSub(p, 1);
        break;
    }
    default: break;
    }
    if (plAiAttackRoleOver(p)) {
        setSub(p, 2);
        return;
    }
    // Losing the role slot does not stop a run in progress if the ball is in the attack zone, his
    // class is 3 or more and he is ahead of the ball.
    if (t->roleSlot15 != p->st.slot &&
        (!gameAiBallInAttackZone(p) || c < 3 || !(d * x > d * ballX()))) {
        setSub(p, 2);
        return;
    }
    plAiAvoidCrowding(p, 1536.0f);
    // This comes after every step and the crowding call, and keeps the run 1408 short of the goal
    // line at 13465.
    tx = limitAbs(tx, 12057.0f);
    plAiRunTo(p, tx, tz);
}

// ------------------------------------------------------------ in behind (18)

bool plAiRunBehindTest(std::int32_t k, game::Player* p)
{
    if (p == nullptr || squad(p) == nullptr)
        return false;
    const float e = flagE(k, p);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint8_t side = sideOf(p);
    switch (k) {
    case 1: return true;
    case 2: return d * x > d * C(opp(p)) - e;
    case 4: {
        // A new choice needs him within 1536 of A and nobody of his side in a box reaching 1408
        // each way. Once current, 2048 and a box of 896 are enough.
        if (absf(x - A(side)) < 1536.0f + e &&
            gameAiCountInBox(side, x, toward(0.0f, z, 1536.0f), static_cast<std::int32_t>(1408.0f - e)) == 0)
            return true;
        if (absf(z) > 4136.0f + e) {
            const std::uint16_t corner = p->angleToPoint(d * 13465.0f, sgn(z) * 8729.0f);
            return plAiCountInConeCore(p, corner, e != 0.0f ? 6144 : 8192, 8729.0f * 8729.0f, 2) > 1;
        }
        return false;
    }
    case 5: {
        const game::MatchState* ms = game::gameMatch();
        if (ms == nullptr)
            return false;
        const auto& sh = ms->aiFrame.shape[side];
        // The ball's side of the middle selects which edge of his own side's shape he is measured
        // against: lowZ for z of 0 or more, highZ otherwise.
        const float Z = ballZ() >= 0.0f ? sh.lowZ : sh.highZ;
        return ahead(p, B(side)) && absf(z - Z) < 2816.0f;
    }
    default: return false;
    }
}

void plAiBehRunBehind(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    game::Ball* b = ball();
    if (p == nullptr || team(p) == nullptr || b == nullptr)
        return;
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint8_t o = opp(p);
    plAiRolePositionTarget(p, 0);
    float& tx = op::tx(p);
    float& tz = op::tz(p);
    if (sub(p) == 0) {
        p->aiRecord.workWords[2] = 0;
        // Test 4 must be asked first, because test 1 is always true for a valid player and would
        // hide it.
        if (plAiRunBehindTest(4, p))
            setSub(p, 4);
        else if (plAiRunBehindTest(1, p))
            setSub(p, 1);
    }
    const std::uint8_t s0 = sub(p);
    if ((s0 == 1 || s0 == 2 || s0 == 4) && b->touchKind == 3 && plAiRunBehindTest(5, p))
        setSub(p, 5);
    switch (sub(p)) {
    case 1:
    case 4: {
        const float e = gameAiOffsideLineX(o, 44);
        const auto m = static_cast<float>(datmanScaleAbove(p->ability(2), 20));
        // The ability brings the switch forward: with m at 50 he turns to the onside target from
        // 9064 instead of 9264. Before that he aims 512 beyond the line, or at or just short of it
        // when nobody holds the ball and the run to goal is open.
        if (d * x + 4.0f * m > 9264.0f) {
            tx = e - d * 256.0f;
        } else {
            tx = e + d * 512.0f;
            if (holder() == nullptr && plAiRunToGoalOpen(p) != 0)
                tx = topBit(p, 25) ? e - d * 192.0f : e;
        }
        if (sub(p) == 4) {
            const float N = toward(0.0f, z, 1536.0f);
            // He moves in by 1536, or by only 768 when a player of his side is already in the box
            // around that place.
            tz = gameAiCountInBox(sideOf(p), x, N, 1408) > 0 ? toward(0.0f, z, 768.0f) : N;
        } else {
            tz = z;
        }
        if (plAiRoleClass(static_cast<const game::Player*>(p)) >= 4)
            tz = tz * 4.0f / 5.0f;
        if (absf(tz) > 5160.0f)
            tz = T(tz, sgn(tz) * 5160.0f, 8.0f);
        // Step 2 takes precedence. Since test 1 does not fail, only step 4 can fall back to 0
        // here.
        if (plAiRunBehindTest(2, p))
            setSub(p, 2);
        else if (!plAiRunBehindTest(sub(p), p))
            setSub(p, 0);
        break;
    }
    case 2:
        tx = gameAiOffsideLineX(o, 22) - d * 512.0f;
        tz = z;
        if (!plAiRunBehindTest(2, p))
            setSub(p, 0);
        break;
    case 5:
        // Once the touch kind is no longer 3, the target stays at the role position filled in
        // above. Step 5 has no way back to the other steps; it leads only to 6.
        if (b->touchKind == 3) {
            // The ball's own target point for him when it has one, else
            // out wide at the stored landing x.
            if (p->getBallTarget(p)) {
                // The target frame may lie past the stored path, so the index is held to the last
                // entry.
                const std::uint32_t n = b->targetFrame < game::kBallPathFrames ? b->targetFrame : game::kBallPathFrames - 1;
                tx = b->pathX[n];
                tz = b->pathZ[n];
            } else if (const game::MatchState* ms = game::gameMatch(); ms != nullptr) {
                tx = static_cast<float>(ms->ballLandingPoint[0]);
                tz = sgn(z) * 8729.0f;
            }
        }
        break;
    case 6: plAiEndBehaviour(p); return;
    default: break;
    }
    // When the ball travels at least 112.5 degrees away from his base facing, he is held back to C
    // instead of running on beyond it.
    if (plAngleDiff(b->dir, p->st.baseFacing) >= 20481 && d * tx > d * C(o))
        tx = C(o);
    plAiAvoidCrowding(p, plAiOrderHas(2, p) ? 2048.0f : 1280.0f);
    if (plAiAttackRoleOver(p))
        setSub(p, 6);
    // This exit stops at once, while the one above still lets him run this frame. In both cases
    // step 6 ends the behaviour on the next call.
    if (!plAiWantsBehaviour18(p)) {
        setSub(p, 6);
        return;
    }
    // Being within 256 is not enough while he still moves; the run ends only once he has also come
    // to rest.
    if (distSqTo(p, tx, tz) < 256.0f * 256.0f && !moving(p))
        setSub(p, 6);
    else
        plAiRunTo(p, tx, tz);
}

// ------------------------------------------------------------ overlap (22)

void plAiBehOverlap(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float r = 3840.0f * 3840.0f;
    // The two counts cover the directions an eighth of a turn to either side of his base facing,
    // out to 3840. The casts let the sums wrap around the circle.
    const std::uint32_t a = plAiCountInConeCore(p, static_cast<std::uint16_t>(p->st.baseFacing + 8192), 0x3000, r, 2);
    const std::uint32_t bc = plAiCountInConeCore(p, static_cast<std::uint16_t>(p->st.baseFacing - 8192), 0x3000, r, 2);
    std::int32_t* w = p->aiRecord.workWords;
    if (sub(p) == 0) {
        w[1] = 0;
        w[0] = 1;
        // The line code fixes the starting channel for 1 to 3 and 5 to 7. Other codes take step 3
        // only when both counts are equal and he is on the negative side in attack direction, else
        // step 2.
        const std::uint8_t lc = p->lineCode;
        if (lc >= 1 && lc <= 3)
            setSub(p, 3);
        else if (lc >= 5 && lc <= 7)
            setSub(p, 2);
        else
            setSub(p, a == bc && d * z < 0.0f ? 3 : 2);
    }
    gameAiFormationTarget(p);
    float tz = op::tz(p);
    const float R = gameAiOffsideLineX(opp(p), 44);
    float Y = R - d * 128.0f;
    if (w[0] != 0) {
        // w[0] switches with a margin: it drops to 0 once he is more than 256 beyond the line and
        // returns to 1 once he is more than 256 short. Between those it keeps its value.
        if (d * x > d * R + 256.0f)
            w[0] = 0;
        if (absf(x - Y) < 1536.0f)
            Y = x + d * 1536.0f;
    } else {
        if (d * R - 256.0f > d * x)
            w[0] = 1;
        game::Ball* b = ball();
        if (absf(x) > 9264.0f && b != nullptr && plAngleDiff(p->st.baseFacing, b->dir) > 20480)
            Y = R - d * 512.0f;
    }
    bool ordered = false;
    const bool crowded = plAiCountMatesWithin(p, 2048.0f * 2048.0f) >= 1;
    if (sub(p) == 2) {
        plAiIssueChannelRun(p, 1);
        // A team-mate within 2048 moves him on to a sidestep from the next call, its side chosen
        // by the two cone counts. On a tie step 2 leads to 4 and step 3 to 5.
        if (crowded)
            setSub(p, a < bc ? 5 : 4);
        ordered = true;
    } else if (sub(p) == 3) {
        plAiIssueChannelRun(p, 0);
        if (crowded)
            setSub(p, bc < a ? 4 : 5);
        ordered = true;
    } else if (sub(p) == 4 || sub(p) == 5) {
        Y = gameAiOffsideLineX(opp(p), 22) - d * 128.0f;
        // He shifts 1024 sideways only while his side has more than one player in the box around
        // him. With d 1, step 4 adds to z and step 5 subtracts; otherwise he keeps his z.
        if (gameAiCountInBox(sideOf(p), x, z, 1792) > 1)
            tz = sub(p) == 4 ? z + d * 1024.0f : z - d * 1024.0f;
        else
            tz = z;
    }
    plAiAvoidCrowding(p, 1536.0f);
    plAiOnsideStep(p);
    if (plAiRoleCheckFor(p, 22)) {
        plAiEndBehaviour(p);
        return;
    }
    // A channel run issued in this call takes the place of the point order, so only steps 4 and 5
    // send him to the point.
    if (!ordered)
        plAiIssueGoToPoint(p, Y, tz, 0);
}
