// The small tests of the defensive runs: how soon a player reacts, whether
// the ball overtakes him, whether he holds off the opposing ball player or
// goes for the ball, whether he may challenge him now, whether he dashes or
// keeps pressing, whether he plans anew, and the computer's clearance call.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace pldef;

namespace {

// Turns the current state of the player, the ball and the opposing lead player into timings and
// yes-or-no answers for the defensive runs. The decision methods are chains in which the first
// matching test returns, so the order of the ifs is part of the rule, and they answer false when
// there is no ball. Distances come precomputed from the player's state, partly squared, and frame
// counts mostly pass through F() before they meet the kick clock. mayReplan and decideDash are
// more than questions: the first arms a timer and the second can take the ball from its holder, so
// an extra call can change play.
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }

bool inList(std::int32_t m, std::initializer_list<std::int32_t> l) { return std::find(l.begin(), l.end(), m) != l.end(); }

std::int32_t distSqToSlot(const Player& p, const Player* o)
{
    // A missing opponent or a slot outside the table counts as infinitely far. Tests such as
    // "nearer to the ball than to him" then pass, while "closer than" limits fail.
    return o != nullptr && o->st.slot < kGameSlots ? static_cast<std::int32_t>(p.st.distSqTo[o->st.slot]) : 0x7fffffff;
}
std::uint16_t angleToSlot(const Player& p, const Player* o)
{
    // The fallback 0 is also a real angle, so callers must check the pointer before they trust the
    // result.
    return o != nullptr && o->st.slot < kGameSlots ? p.st.angleTo[o->st.slot] : 0;
}

bool isCaptain(const Player& q)
{
    Manager* m = Manager::current();
    const std::uint8_t side = sideOf(q);
    // The low three bits of the player id are dropped before it is compared with the captain entry
    // of his own side.
    return m != nullptr && m->teams[side] != nullptr && m->teams[side]->captain == (q.st.playerId >> 3);
}

}  // namespace

std::int32_t plAbility8Bonus(const Player* player)
{
    if (player == nullptr)
        return 0;
    const std::int32_t v = player->ability(8);
    // Integer division makes steps of five points: ability 55 gives 1, 75 gives 25 * 100 / 50 / 10
    // = 5, and 99 gives 9. decideDash subtracts the result from its waiting time.
    return v <= 50 ? 0 : (v - 50) * 100 / 50 / 10;
}

bool Player::isBallOvertaking()
{
    const Ball* b = plcBall();
    if (b == nullptr || controlled())
        return false;
    // All parts must hold together: the kick is recent, ball and player move roughly the same way,
    // he is running, the ball lies behind his line of movement, and it is fast.
    return st.kickClock <= static_cast<float>(F(32)) && d8(st.moveDir, b->dir) <= 32 && st.speed > 4352 &&
           d8(st.ballAngle, st.moveDir) >= 96 && b->speed > 8192;
}

std::int32_t Player::reactionFrames()
{
    const Ball* b = plcBall();
    const std::int32_t bd = d8(st.ballAngle, st.facing);
    // A slow player who already faces a ball more than 256 away gets a flat 4. This return skips
    // the level factors and the frame scaling below.
    if (bd <= 40 && st.ballDistSq > 65536 && st.speed < 4352)
        return 4;
    const std::int32_t s = pldef::s3(*this);
    // Kept in a byte from here on, as the step counts are.
    std::uint8_t l = static_cast<std::uint8_t>(st.speedPenalty / 4 + 2 + (99 - s) / 20);
    // Each full 768 of speed above 4352 costs one more frame, so 5888 adds 2.
    if (st.speed > 4352)
        l = static_cast<std::uint8_t>(l + (st.speed - 4352) / 768);
    if (bd >= 80 && b != nullptr)
        l = static_cast<std::uint8_t>(l + d8(b->dir, st.moveDir) / 16);
    // Only computer players are scaled by level. A value of 10 becomes 28, 21, 10, 9, 7 or 6 from
    // level 0 up to level 5.
    if (computer(*this)) {
        switch (pldef::level()) {
        case 0: l = static_cast<std::uint8_t>(2 * l + 8); break;
        case 1: l = static_cast<std::uint8_t>(l * 16 / 10 + 5); break;
        case 2: break;
        case 3: l = static_cast<std::uint8_t>(l * 9 / 10); break;
        case 4: l = static_cast<std::uint8_t>(l * 7 / 10); break;
        default: l = static_cast<std::uint8_t>(l * 6 / 10); break;
        }
    }
    // Skill trims the delay by up to half, and this cut and the next can both apply. With s = 50,
    // a value of 10 falls to 7 and then to 5.
    if (st.ballDistSq > 1048576 && bd <= 64)
        l = static_cast<std::uint8_t>(l * (200 - s) / 200);
    if (b != nullptr && d8(b->dir, st.ballAngle) <= 48)
        l = static_cast<std::uint8_t>(l * (200 - s) / 200);
    if (inList(motionOf(*this), {0, 276, 302, 420, 421, 422})) {
        l = static_cast<std::uint8_t>(l * 6 / 10);
        // The floor at zero has to come before the subtraction, because a byte would wrap to a
        // large delay. A start of 10 becomes 6 and then 2; a start of 6 becomes 3 and then 0.
        l = static_cast<std::uint8_t>(l <= 4 ? 0 : l - 4);
    }
    const float f = gameFrameFactor();
    // Adding half of f before dividing rounds to the nearest frame: f = 2 and l = 9 give (1 + 9) /
    // 2 = 5. The test on f also prevents a division by zero, and the cap keeps the result within a
    // byte's range.
    if (f != 1.0f && f > 0.0f)
        return std::min(255, static_cast<std::int32_t>((f / 2.0f + static_cast<float>(l)) / f));
    return l;
}

// Weighs the frame counts fP of this player and fO of O against each other, together with
// distances and angles. True means he holds off, false means he goes for the ball. Moving a test
// changes which of two conflicting reasons wins.
bool Player::pressHoldsOff(Player* o, std::int32_t fP, std::int32_t fO)
{
    const Ball* b = plcBall();
    if (o == nullptr || b == nullptr)
        return false;
    const bool mine = o->st.ballDist < st.ballDist;  // O nearer the ball than P
    // Within 8192 of the goal measured by goalDistSq he goes for the ball unless he is at least
    // F(32) behind O. This comes first so that no later reason to hold off can override it.
    if (st.goalDistSq < 67108864 && fP < fO + F(32))
        return false;
    if (d8(o->st.moveDir, st.moveDir) >= 16 && st.kickClock <= static_cast<float>(F(8)) && fP >= fO)
        return true;
    if (mine && plcIsPossessor(*o) && o->st.speed > b->speed)
        return true;
    // A lead of more than F(8) wins the race outright. The position tests below only settle closer
    // cases.
    if (fP + F(8) < fO)
        return false;
    if (d8(o->st.ballAngle, st.ballAngle) <= 64 && st.ballDist > o->st.ballDist + 32)
        return true;
    if (fO < fP && b->speed > 2048 && d8(st.ownGoalAngle, st.ballAngle) >= 80 && o->st.action == 2)
        return true;
    // Here fP and fO are compared with plain numbers, without F(), so this limit does not follow
    // the frame scale.
    if (((fO >= 8 && st.ballDist > 384) || controlled()) && fP < 24)
        return false;
    if (st.ownGoalDistSq > 26214400 && fP <= fO + F(8))
        return false;
    if (st.ballDist < o->st.ballDist + 384 && d8(b->dir, st.facing) <= 48 && d8(b->dir, st.moveDir) <= 48 && fP <= 40)
        return false;
    if (st.ballDist < o->st.ballDist && st.ballDist < 384)
        return false;
    if (controlled() && d8(o->st.goalAngle, o->st.facing) >= 64)
        return false;
    if (b->speed == 0 && d8(st.ownGoalAngle, st.ballAngle) >= 96)
        return false;
    // Being sooner than O is not enough alone; he also needs one sign that the ball is his, by
    // distance or by the ball's direction.
    if (fO > fP &&
        (st.ballDist < o->st.ballDist || st.ballDistSq < distSqToSlot(*this, o) || d8(b->dir, st.ballAngle) <= 96))
        return false;
    // With nothing decided so far he holds off, unless the ball is closer than 256 and both angles
    // are 64 or more.
    return d8(st.ownGoalAngle, st.ballAngle) < 64 || d8(b->dir, st.ballAngle) < 64 || st.ballDist >= 256;
}

bool Player::canChallengeHolder(Player* o, std::int32_t d)
{
    const Ball* b = plcBall();
    if (o == nullptr || b == nullptr)
        return false;
    const std::int32_t m = motionOf(*o);
    const bool groupA = inList(m, {54, 55, 58, 88, 502, 505, 887, 888, 891, 896});
    // The first motion group gets this extra chance with the shorter reach of 384. If it fails,
    // the same motions still go through the wider test below.
    if (groupA && d8(st.ownGoalAngle, st.ballAngle) >= 80 && d < 384)
        return true;
    if (groupA || inList(m, {89, 93, 100, 101, 102, 717, 718, 807, 874, 1088, 1206})) {
        if ((d8(b->dir, st.ballAngle) >= 112 || d8(o->st.facing, st.ballAngle) >= 112) && d < 512)
            return true;
    }
    // This last chance does not depend on O's motion. It needs a slow ball within 320 that is
    // nearer to this player than O is.
    return b->pathY[0] < -256.0f && st.ballDist < 320 && b->speed < 2048 && st.ballDistSq < distSqToSlot(*this, o);
}

bool Player::decideAutoDash(std::int32_t d)
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const std::int32_t u = d8(st.ownGoalAngle, st.ballAngle);
    const std::int32_t w = d8(b->dir, st.ballAngle);
    const Player* O = opposingLead(*this);
    // The slower O moves, the wider the zone in which a dash is refused: at speed 4096 it reaches
    // (8192 - 4096) / 16 + 512 = 768, at 6144 only 640.
    if (O != nullptr && u >= 96 && O->st.speed < 6400 && d < (8192 - O->st.speed) / 16 + 512)
        return false;
    if (!controlled())
        return true;
    const float ahead = st.pos[0] + static_cast<float>(F(32)) * st.vel[0];
    // Looks F(32) frames ahead along his present velocity, so that a dash does not carry him past
    // the end line at his own side, wide of the middle.
    if (attackX(*this, ahead) < -13465.0f && std::fabs(st.pos[2]) > 1195.0f)
        return false;
    if ((d >= 512 && w <= 64 && b->speed >= 4096) || w <= 32)
        return true;
    if (w < 80 && (d > 768 || u <= 48))
        return true;
    // The worse the two angles, the more distance a dash needs: w = 96 and u = 32 require d above
    // 128 * 4 + 640 = 1152.
    return w >= 80 && (w + u) * 4 + 640 < d;
}

bool Player::mayReplan()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const float T = st.kickClock;
    const std::int32_t d = st.ballDist;
    const std::int32_t lvl = pldef::level();
    const bool com = computer(*this);
    // With a free ball the evaluation alone decides, and none of the waiting times below apply.
    if (!controlled())
        return situationEvalD() != 0;
    if (!(com && lvl < 3) && d8(st.facing, st.ballAngle) <= 56 && T > static_cast<float>(F(8)) && d > 640 &&
        d8(b->dir, st.facing) <= 56)
        return true;
    // A non-zero timer, such as the one armed further down, allows a new plan from F(2) on, well
    // before the regular waits.
    if (T >= static_cast<float>(F(2)) && cutTimer(*this) != 0)
        return true;
    const Player* O = opposingLead(*this);
    if (d < 512 && b->speed <= 3072)
        return true;
    if (lvl >= 2 && d8(st.facing, st.ballAngle) <= 40 && (st.speed < 3584 || isInMotionGroup0())) {
        // Arming the timer here lets later calls pass the early timer test even when this branch
        // no longer matches.
        cutTimer(*this) = static_cast<std::uint8_t>(F(8));
        return true;
    }
    if (st.speed >= 4352 &&
        distSqToPoint(static_cast<float>(runTargetX(*this)), static_cast<float>(runTargetZ(*this))) <= 384 &&
        d8(b->dir, st.ballAngle) <= 32 && d8(b->dir, st.facing) <= 32 && T >= static_cast<float>(F(4)))
        return true;
    const bool along = d8(b->dir, st.facing) <= 64;
    // Computer players up to level 3 must also wait until F(12) when the ball is 1024 or more
    // away. The other branch has no such extra wait but asks for 384 instead of 192 when the ball
    // is not moving his way.
    if (com && lvl <= 3) {
        if (!(T < static_cast<float>(F(8)) || (T < static_cast<float>(F(12)) && d >= 1024) ||
              d8(st.facing, st.ballAngle) > 72)) {
            if (along || d >= 192)
                return true;
        }
    } else if (!(T < static_cast<float>(F(8)) || d8(st.facing, st.ballAngle) > 72)) {
        if (along || d >= 384)
            return true;
    }
    if ((!com || lvl >= 4) && O != nullptr && d8(O->st.facing, st.facing) <= 48 && T >= static_cast<float>(F(8)) &&
        d8(b->dir, st.facing) <= 48 && d8(angleToSlot(*this, O), st.ballAngle) <= 32 &&
        (distSqToSlot(*this, O) >= 102400 || d > 384))
        return true;
    static constexpr std::int32_t kWait[6] = {26, 18, 14, 4, 2, 2};
    // The clamp keeps the level inside the table. The three waits build on each other and the
    // longest that applies counts: a level 2 computer player waits F(14), F(18) with the ball
    // within 512, and F(22) when he faces away from it. For a human player these are F(2), F(6)
    // and F(10).
    const std::int32_t t = com ? kWait[std::clamp(lvl, 0, 5)] : 2;
    if (T < static_cast<float>(F(t)))
        return false;
    if (d < 512 && T < static_cast<float>(F(t + 4)))
        return false;
    if (d8(st.ballAngle, st.facing) >= 96 && T < static_cast<float>(F(t + 8)))
        return false;
    return true;
}

// Only his side's first ball player may keep pressing, and slot 0 never counts as that. L32 is an
// angle that is cut to 16 bits before use.
bool Player::keepPressing(std::int32_t L32)
{
    const Ball* b = plcBall();
    if (b == nullptr || !isLead(*this))
        return false;
    const auto L = static_cast<std::uint16_t>(L32);
    const std::int32_t lvl = pldef::level();
    if (!controlled()) {
        if (lvl < 4)
            return false;
        // A free ball that lies behind him, seen in his direction of attack, is not worth
        // pressing.
        if (attackX(*this, b->pos[0]) < attackX(*this, st.pos[0]))
            return false;
        const std::int64_t s = s25(*this);
        // The limit is a squared distance. With s = 50 the first form is 434 * 434 * 16, a reach
        // of 1736; the second is 1048676, a reach of about 1024 on which skill has almost no
        // effect.
        const std::int64_t r = plAiBallInAttackHalf(this) ? (s + 384) * (s + 384) * 16 : 2 * s + 1048576;
        if (st.ballDistSq > r)
            return false;
    }
    const Player* O = opposingLead(*this);
    if (O != nullptr) {
        if (motionOf(*O) == 531)
            return false;
        if (plAiRoleClass(this) == 5) {
            const float qx = O->st.pos[0] + static_cast<float>(F(8)) * O->st.vel[0];
            const float qz = O->st.pos[2] + static_cast<float>(F(8)) * O->st.vel[2];
            // Aims at where O will be in F(8) frames. If that direction is close to the way O
            // faces, he would only be chasing from behind, so he gives up.
            if (d8(angleToPoint(qx, qz), O->st.facing) < 72)
                return false;
        }
        // The angle runs from O to this player, so a large difference from his movement means he
        // is running nearly straight at O. The limit is in full 16-bit units, unlike the d8 values
        // around it.
        if (st.ballDist > 512 && st.slot < kGameSlots && plAngleDiff(st.moveDir, O->st.angleTo[st.slot]) > 0x6000)
            return false;
    }
    // The limit is 448 squared. Once this close he goes on, whatever the angle tests below would
    // say.
    if (st.ballDistSq < 0x31000)
        return true;
    if (O != nullptr && d8(O->st.facing, st.facing) <= 32 && distSqToSlot(*this, O) < 123904)
        return true;
    if (plAiRoleClass(this) == 4 && lvl >= 4) {
        const float gx = -13465.0f * static_cast<float>(st.attackDir);
        // The cone towards his own goal widens as the ball moves out to the side: at a z of 4000
        // the width is 1000 + 6144 = 7144. Its range is 13465 squared.
        const auto w = static_cast<std::uint16_t>(static_cast<std::int32_t>(std::fabs(b->pos[2])) / 4 + 6144);
        if (plAiCountInCone(this, angleToPoint(gx, 0.0f), w, 181306225.0f, 2) >= 2 && dashTimer(*this) != 0 &&
            st.speed > 6400 - 12 * st.speedPenalty && d8(L, b->goalAngle) >= 80 && st.ballDistSq < 1048576)
            return true;
    }
    if (d8(L, b->goalAngle) >= 48)
        return false;
    return d8(b->dir, st.facing) < 48;
}

bool Player::decideDash(std::int32_t L32, std::int32_t R32, std::int32_t d)
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const auto L = static_cast<std::uint16_t>(L32);
    const auto R = static_cast<std::uint16_t>(R32);
    const std::uint8_t side = sideOf(*this);
    const std::int32_t lvl = pldef::level();
    const bool ctrl = controlled();
    const float T = st.kickClock;
    const Player* O = opposingLead(*this);
    const float bx = attackX(*this, b->pos[0]);
    const float bz = std::fabs(b->pos[2]);
    // 1-4: reasons not to dash.
    if (ctrl && !noHoldByte() && T < static_cast<float>(F(8)) && d8(R, st.ownGoalAngle) >= 96 && d < 768)
        return false;
    if (lvl <= 3 && !teamWorkFlagA(side) && st.ballDist > 384 && (d8(st.ballAngle, b->dir) <= 48 || bx > -5120.0f))
        return false;
    if (lvl <= 2 && st.controlKind == 1) {
        if (bz <= 5160.0f && attackX(*this, st.pos[0]) > attackX(*this, clearanceLineX(side)))
            return false;
        if (d8(R, st.ownGoalAngle) >= (isInMotionGroupB() ? 48 : 32))
            return false;
    }
    if (ctrl && std::fabs(st.pos[2]) > 1195.0f &&
        attackX(*this, st.pos[0] + static_cast<float>(F(32)) * st.vel[0]) < -13465.0f)
        return false;
    // 5, 6: a free ball.
    if (!ctrl && st.savedAction != 255 && d8(st.ballAngle, b->dir) <= 80)
        return true;
    if (!ctrl && d > 640 && (st.controlKind == 0 || lvl <= 2 || st.action == 23))
        return true;
    // Like the refusal in decideAutoDash but narrower, as it counts from 6400: an O at speed 4096
    // blocks the dash within 144 + 512 = 656.
    if (O != nullptr && d8(R, st.ownGoalAngle) >= 96 && bx < -4096.0f && O->st.speed < 6400 &&
        d < (6400 - O->st.speed) / 16 + 512)
        return false;
    // 8-10.
    const std::int32_t Fl = st.speed > 6400 ? 1 : 0;
    if (b->touchKind == 12 || lvl <= 1)
        return false;
    const std::int32_t a = d8(b->dir, L);
    if (ctrl && d < 1024 && (a >= 96 || d8(st.ownGoalAngle, L) >= 96))
        return false;
    if ((st.action == 15 || st.action == 67) && lvl >= 3 && st.ownGoalDistSq > 104857600 &&
        (ctrl || (O != nullptr && O->st.ballDist > 512 && T > static_cast<float>(F(32)))) &&
        (d > 1024 || (b->speed > 5120 && a <= 48)))
        return true;
    if (!(isInMotionGroupB() || d >= 512) && a >= 32)
        return false;
    if (d8(R, st.ownGoalAngle) >= 96 && bx < -4096.0f && st.goalDistSq >= 67108864)
        return false;
    // The distance needed grows with the angle between L and the ball's direction: a = 32 asks for
    // 512, a = 64 for 640. A fast ball with a below 64 is exempt, but the next test still applies
    // to it and asks for 128 more.
    const std::int32_t H = 4 * a + 384;
    if (d < H && !(b->speed >= 4096 && a < 64))
        return false;
    if (d8(st.ownGoalAngle, st.ballAngle) >= 104 && d < H + 128)
        return false;
    if (!ctrl) {
        // 11.
        if (holdTimer(*this) != 0)
            return false;
        static constexpr std::int32_t kWait[6] = {80, 64, 40, 32, 24, 24};
        // A speed penalty lengthens the wait and ability 8 shortens it. At level 3 with penalty 4
        // and bonus 5 he waits F(32 + 4 - 5) = F(31).
        if (T <= static_cast<float>(F(kWait[std::clamp(lvl, 0, 5)] + st.speedPenalty - plAbility8Bonus(this))))
            return false;
        // Each quotient estimates the time to the ball from distance and speed, and the added 1
        // prevents a division by zero at rest. He does not dash if he needs longer than O.
        if (st.action == 22 && kickKind(*this) == 1 && d8(L, st.ownGoalAngle) >= 104 + Fl && d < 1024 && O != nullptr &&
            st.ballDist / (std::abs(st.speed / 256) + 1) > O->st.ballDist / (std::abs(O->st.speed / 256) + 1))
            return false;
        if ((O != nullptr && distSqToSlot(*this, O) > 768 * 768 && d8(st.ballAngle, st.ownGoalAngle) <= 80) || d > 2048)
            return true;
    } else {
        // 12: an opponent dribbles the ball; the dashing player may have got
        // between him and it.
        Player* C = controller();
        if (C != nullptr && C != this && isOffBall()) {
            if (st.ballDistSq + 128 < C->st.ballDistSq && st.ballDist < 320 && T >= static_cast<float>(F(32)) &&
                d8(L, st.facing) <= 16 && d8(b->dir, st.facing) <= 32) {
                if (d8(angleToSlot(*this, C), st.facing) >= 112) {
                    if ((C->st.action == 1 || C->st.action == 2 || C->st.action == 3) &&
                        C->st.ownGoalDistSq >= 26214400) {
                        // The holder's chance to keep his footing comes from ability 26: a value
                        // of 84 gives 24 * 100 / 40 = 60, and a captain gets 70. The cap is 99.
                        const std::int32_t keep = std::min(99, scaled(*C, 26, 60) + (isCaptain(*C) ? 10 : 0));
                        if (!gameRandomPercent(static_cast<std::uint16_t>(keep))) {
                            C->setAction(24, 0);
                            C->postSyncEvent(66);
                        }
                    }
                    // The holder is cleared whatever the roll says; the roll only decides whether
                    // C also goes into action 24.
                    gameBallHolderClear();
                }
                return true;
            }
            // Refuses the dash close to the ball when he is already much faster than C.
            if ((d < 768 && st.speed > C->st.speed + 6144) || (d < 512 && st.speed > C->st.speed + 4096))
                return false;
        }
    }
    // 13.
    if (st.action == 15) {
        if (opposingKeeperControls(*this))
            return true;
        if (d > 640 && gameAiSideFlag(side) && d8(b->goalAngle, L) <= 80)
            return true;
        if (attackX(*this, st.pos[0]) > -4096.0f && isChasingGame() != 0)
            return true;
    }
    // 14: the dash window.
    const float x16 = attackX(*this, b->pathX[ballPathIndex(F(16))]);
    const std::int32_t toLine = static_cast<std::int32_t>(std::fabs(bx - 13465.0f));
    const std::int32_t zi = static_cast<std::int32_t>(bz);
    std::int32_t V = 0;
    if (lvl <= 2) {
        if (lvl <= 1 && !gameAiSideFlag(side))
            return false;
        if (d < 384 && (st.speed < 7424 || d < 128))
            return false;
        if (st.action == 15 && bz < 5160.0f && bx < -8752.0f)
            return true;
        if (plAiBallInOwnHalf(this) && x16 > 0.0f)
            return false;
        // V is the widest angle P at which he still dashes. It grows as the ball nears his own end
        // and the side: bx = -13465 and bz = 4000 give 48 + 21 = 69, and bx = 0 gives 24 + 21 =
        // 45.
        V = toLine * 48 / 26930 + zi * 48 / 8729;
        if (x16 > -4096.0f)
            V = std::min(V, 64);
    } else {
        if (st.action == 15 && lvl >= 4 && teamWorkFlagA(side) && ctrl && st.speed > 5376 - 12 * st.speedPenalty &&
            d8(b->goalAngle, st.ballAngle) >= 105)
            return false;
        if (st.action == 15 && ((bz < 5160.0f && bx < -8752.0f) || (st.goalDistSq < 37748736 && st.ballDist < 4096)))
            return true;
        if (lvl == 5 && d > 512 && st.ballDist > 1536)
            return true;
        // Higher levels start from a base of 32: the same two positions give 32 + 32 + 14 = 78 and
        // 16 + 32 + 14 = 62. A ball soon to be past -4096 raises V to at least 64 here, whereas
        // the lower levels cap it at 64.
        V = toLine * 32 / 26930 + 32 + zi * 32 / 8729;
        if (x16 > -4096.0f)
            V = std::max(V, 64);
        if (lvl >= 4 && ctrl && d > 1024) {
            const std::uint16_t g = st.ownGoalAngle;  // the goal O attacks
            // Three cones, each narrower and longer than the last, must all count nobody for the
            // way to be open.
            const bool open = plAiCountInCone(this, g, 8192, 1024.0f * 1024.0f, 2) == 0 &&
                              plAiCountInCone(this, g, 4096, 1536.0f * 1536.0f, 2) == 0 &&
                              plAiCountInCone(this, g, 2048, 2048.0f * 2048.0f, 2) == 0;
            if (teamWorkFlagB(side ^ 1u) || open || (plAiRoleClass(this) == 4 && O != nullptr && O->st.speed >= 6400))
                V = 96;
        }
    }
    // 15.
    if (isInMotionGroupB())
        V = std::min(V + 16, 96);
    const std::int32_t P = d8(L, b->goalAngle);
    if (P < 96 || d >= 512) {
        const MatchState* s = gameMatch();
        const std::uint8_t zone = s != nullptr ? s->defendZone : 0;
        // Zone 3 cuts V for all the comparisons that follow, for example from 78 to 46.
        if (zone == 3)
            V = V * 6 / 10;
        if (V >= P)
            return true;
        if (d8(st.baseFacing, R) >= 64) {
            if (d > 768 && zone < 4 && V >= d8(R, b->dir) &&
                (d8(st.ballAngle, b->goalAngle) < 97 || bz > 5672.0f))
                return true;
            // Works at any distance and in any zone, but asks for 16 more than the test above.
            if (d8(st.baseFacing, b->dir) >= 64 && V >= d8(R, b->dir) + 16)
                return true;
        }
    }
    return false;
}

bool Player::decideClearance(void* /*aiSlot*/, float x, float z)
{
    const Ball* b = plcBall();
    if (b == nullptr || !computer(*this))
        return false;
    const std::uint8_t side = sideOf(*this);
    if (pldef::level() <= 2) {
        const float px = attackX(*this, st.pos[0]);
        // The lower levels can clear at once here, before the checks on role, ball speed and
        // control are made.
        if ((b->pathY[0] <= -160.0f || std::fabs(b->vspeed) >= 3760.0f) && px < -4488.3335f &&
            std::fabs(st.pos[0] - clearanceLineX(side)) <= 1024.0f &&
            !gameAiIsDirectionClear(this, st.baseFacing, 0x3000, 1280.0f * 1280.0f))
            return true;
    }
    if (!plAiIsAttackingDefender(this) || b->speed >= 10240 || controlled())
        return false;
    const std::uint32_t g = plAiCountInConeCore(this, st.ownGoalAngle, 4096, static_cast<float>(st.ownGoalDistSq), 2);
    // f widens the danger distances by 256 for role 0 or when fewer than two are counted on the
    // way to his own goal. The reaches become 1536, 896 and 768 instead of 1280, 640 and 512.
    const std::int32_t f = (st.role == 0 || g < 2) ? 1 : 0;
    bool danger = false;
    // Danger is only looked for when the given point is within 1024 and an opponent within 1536;
    // otherwise it stays false.
    if (distSqToPointF(x, z) < 1024.0f * 1024.0f && plAiOpponentWithin(this, 1536.0f * 1536.0f)) {
        const float r5 = static_cast<float>((f + 5) * (f + 5) * 65536);
        const float r6 = static_cast<float>((640 + 256 * f) * (640 + 256 * f));
        bool facesMe = false;
        if (plAiOpponentWithin(this, static_cast<float>((f + 2) * (f + 2) * 65536))) {
            const Player* n = slotPlayer(st.nearBySide[side ^ 1u][0]);
            facesMe = n != nullptr && st.slot < kGameSlots && plAngleDiff(n->st.angleTo[st.slot], n->st.facing) <= 0x3000;
        }
        danger = !gameAiIsDirectionClear(this, st.facing, 8192, r5) || !gameAiIsDirectionClear(this, st.facing, 0x4000, r6) ||
                 facesMe || (f == 1 && !gameAiIsDirectionClear(this, st.baseFacing, 8192, r5));
    }
    // Being turned well away from his base facing within 939 of his own goal counts as much as
    // danger. Either way the evaluation must agree and the ball player must not be in the way.
    if ((plAngleDiff(st.facing, st.baseFacing) > 0x6000 && st.ownGoalDistSq < 881721) || danger)
        return situationEvalH() != 0 && !isBallPlayerInWay();
    return false;
}

}  // namespace game
