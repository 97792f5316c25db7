// The keeper's reaction to a shot about to be struck near his box, or to a
// box-save run that would need more speed than he has: a close save or a
// covering side-step toward the ball or a post, or, against a strike he
// stays in line with, a standing reaction in place.
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"

using namespace gameKeeper;

namespace {

// The opponent's shot kind (plKickKind).
std::uint8_t shotKindOf(const game::Player* o) { return o->st.workBytes5[1]; }

}  // namespace

namespace game {

// The tests run in order and the first that fits decides. 0 means no covering move, 1 an ordinary
// one, and 128 and 129 the posts at z -939 and +939, which keeperShotReaction turns into target
// angles. f is the frame at which the later steps read the ball's height.
std::int32_t Player::keeperShotReactionSide(std::int32_t a, std::int32_t f)
{
    const Ball* b = ball();
    Player* o = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (b == nullptr || o == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    // 1. Already in line between the ball and his goal.
    const std::int32_t f8 = frames(8);
    const float p8x = pathX(f8), p8z = pathZ(f8);
    const std::uint16_t g = plAngleBetween(p8x, p8z, -static_cast<float>(kGoalLine) * dir, 0.0f);
    // g runs from the ball to the goal centre and the other angle from the keeper to the ball, so
    // for a keeper on that line the two are nearly opposite. That is why a large difference, not a
    // small one, ends the method.
    if (d8(g, angleToPoint(p8x, p8z)) >= 112)
        return 0;
    // 2.
    const float kx = st.pos[0] + static_cast<float>(frames(4)) * st.vel[0];
    const float kz = st.pos[2] + static_cast<float>(frames(4)) * st.vel[2];
    // The offset is measured at the ball, between his position frames(4) ahead and the goal
    // centre, and can only raise the caller's a. The caller passes at least half of the same
    // offset: 30 measured gives it 15, and 30 here. As a is a copy, the caller goes on with 15.
    a = std::max(a, d8(plAngleBetween(p8x, p8z, kx, kz), g));
    if (a <= 16)
        return 0;
    // 3. The opponent does not face the goal he attacks.
    if (d8(o->st.baseFacing, o->st.goalAngle) >= 48)
        return 0;
    // 4. He aims at a post.
    const float dO = static_cast<float>(o->st.attackDir);
    if (a <= 24 && d8(o->st.goalAngle, o->st.facing) >= 40) {
        const std::int32_t pR = d8(o->angleToPoint(13337.0f * dO, 939.0f), o->st.facing);
        const std::int32_t pL = d8(o->angleToPoint(13337.0f * dO, -939.0f), o->st.facing);
        // He must face well off one post and close to the other. With pR 45 and pL 20 he faces the
        // post at z -939, so 128 is returned.
        if (pR >= 40 && pL <= 32) {
            keeper.motionMirror = sideOf(st.ballAngle, static_cast<std::uint16_t>(pL));
            return 128;
        }
        if (pL >= 40 && pR <= 32) {
            keeper.motionMirror = sideOf(st.ballAngle, static_cast<std::uint16_t>(pL));
            return 129;
        }
    }
    // 5. A team-mate between the opponent and the ball.
    if (Player* d = slotPlayer(o->st.nearBySide[sideOf(this)][0]); d != nullptr && d->st.slot < kGameSlots) {
        if (d8(o->st.angleTo[d->st.slot], o->st.ballAngle) <= 32 && o->st.ballDist > d->st.ballDist)
            return 0;
    }
    // 6.
    if (a >= 56 || a < 8 || (a >= 40 && st.ballDist > 2048))
        return 0;
    // 7.
    const std::int32_t gd = d8(o->st.facing, o->angleToPoint(static_cast<float>(kGoalLine) * dO, 0.0f));
    if (gd >= 96)
        return 0;
    // 8. Far post: he may guess it.
    if (gd >= 20 && st.ballDist <= 2560) {
        const float sO = o->st.pos[2] >= 0.0f ? 1.0f : -1.0f;
        const std::uint16_t pa = o->angleToPoint(static_cast<float>(kGoalLine) * dO, -939.0f * sO);
        const std::int32_t k = d8(angleToPoint(o->st.pos[0], o->st.pos[2]), pa);
        if (k >= 8) {
            std::uint32_t r;
            // A zero r means the keeper does not guess. With evenly spread draws that is one case
            // in three for k 8 to 13, but one in twelve from 14 up, since a zero out of four must
            // be followed by a zero out of three.
            if (k >= 14) {
                r = rnd() & 3u;
                if (r == 0)
                    r = rnd() % 3u;
            } else {
                r = rnd() % 3u;
            }
            if (r != 0 && d8(o->st.facing, pa) <= 24)
                return 1;
        }
    }
    // 9.
    const std::int32_t run = d8(st.ballAngle, st.moveDir);
    if (st.speed >= 5888 && run >= 48 && run <= 96)
        a += 16;
    // 10.
    if (a <= 16 || st.ballDist > 2560)
        return 0;
    // 11.
    if (st.ballDist >= 1024 && pathY(f) < reachHeight(this, 144))
        return 0;
    // 12.
    if (a >= 24 && st.ballDist > 256)
        return 1;
    // 13.
    if (st.ballDist <= 1152 && pathY(f) > reachHeight(this, 96))
        return 1;
    // 14.
    if (st.speed > 6400 && d8(st.baseFacing, st.moveDir) >= 56)
        return 1;
    // 15.
    if (d8(b->dir, st.moveDir) <= 64 && st.speed > 2048)
        return d8(b->dir, o->st.moveDir) <= 64 ? 1 : 0;
    // 16.
    return st.ballDist > 1280 ? 1 : 0;
}

// record must point to a KeeperPlan, which the save and side-step planners fill. Mode 1 skips the
// side choice and takes side 1; only mode 0 may end in the standing reaction. The result is 1 once
// an action is set. A 0 can come after plan fields and flags have been changed, so it does not
// mean that nothing was written.
std::int32_t Player::keeperShotReaction(Player* o, void* record, std::int32_t a, std::int32_t mode)
{
    const Ball* b = ball();
    auto* rec = static_cast<KeeperPlan*>(record);
    if (b == nullptr || o == nullptr || rec == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    const std::uint16_t att = st.baseFacing;
    const std::int32_t f = frames(18);
    // 1. Team-mates of a person on the easiest levels do not react.
    if (st.controlKind == 1 && gameComLevelSetting() <= 1)
        return 0;
    // 2.
    if (mode == 1 && (holder() == nullptr || !isOffBall()))
        return 0;
    // 3.
    const std::int32_t bd = d8(b->dir, st.ballAngle);
    if (mode == 1 && (bd <= 32 || bd >= 96) && st.ballDist > 384 && st.ballDist > o->st.ballDist + 128)
        return 0;
    // 4.
    const std::int32_t f8 = frames(8);
    const float p8x = pathX(f8), p8z = pathZ(f8);
    // Heights grow toward negative values, so a y below the reach height is a ball above it.
    // Within 640 of the point the height is not asked.
    if (distSqToPoint(p8x, p8z) >= 640 * 640 && pathY(f8) < reachHeight(this, 144))
        return 0;
    // 5.
    const float kx = st.pos[0] + static_cast<float>(frames(4)) * st.vel[0];
    const float kz = st.pos[2] + static_cast<float>(frames(4)) * st.vel[2];
    const std::uint16_t g = plAngleBetween(p8x, p8z, -static_cast<float>(kGoalLine) * dir, 0.0f);
    a = std::max(a, d8(plAngleBetween(p8x, p8z, kx, kz), g) / 2);
    // 6.
    const std::int32_t e = d8(att, w);
    const std::uint16_t toO = angleToPoint(o->st.pos[0], o->st.pos[2]);
    // 7.
    std::int32_t side;
    if (mode == 1) {
        if (st.ballDist < isqrt(static_cast<float>(distSqToPoint(pathX(f), pathZ(f)))) || d8(b->dir, att) <= 64)
            return 0;
        side = 1;
    } else {
        side = keeperShotReactionSide(a, f);
    }
    bool standing = side == 0;
    if (!standing) {
        // 8. Turn target.
        waitFrames(this) = 0;
        std::uint16_t t;
        if (mode == 1) {
            t = angleToPoint(pathX(f), pathZ(f));
        } else if (side == 128 || side == 129) {
            const float pz = side == 128 ? -939.0f : 939.0f;
            t = plTurnToward(angleToPoint(-static_cast<float>(kGoalLine) * dir, pz), toO, 0x4000);
        } else {
            const std::uint16_t u = plTurnToward(toO, st.ownGoalAngle, 0x4000);
            t = plTurnToward(u, static_cast<std::uint16_t>(att + 0x8000), 0x4000);
        }
        // Above speed 3072 a target far off his run is dropped. Mode 1 gives up here, the rest go
        // on to the tests of the standing reaction.
        if (d8(t, st.moveDir) > 72 && st.speed > 3072) {
            if (mode == 1)
                return 0;
            standing = true;
        } else {
            // 9. Dive set-up.
            if (side == 1)
                keeper.motionMirror = sideOf(t, st.ballAngle);
            if (st.speed > 5888 && a >= 32)
                t = plTurnToward(t, st.moveDir, 0x2000);
            const std::uint16_t u = angleToPostPoint(t);
            if (d8(u, st.ballAngle) <= 32 && d8(t, att) > d8(u, att))
                t = u;
            if (mode == 1 && d8(t, st.facing) <= 32)
                return 0;
            if (d8(st.facing, t) >= 96)
                return 0;
            planFacing(this) = t;
            // A meetFlag of 1 makes keeperCoverPlan skip its own covering tests and refusals, so
            // the flag has to be set before that call.
            meetFlag(this) = 1;
            gameKeeper::coverFlag(this) = 1;
            contactLock(this) = 0;
            const float h4 = pathY(frames(4));
            if (d8(t, st.facing) <= 32) {
                // 10. Close save.
                if (std::fabs(pathX(f)) > 13849.0f)
                    return 0;
                const float tx = st.pos[0] + static_cast<float>(gameAngleX(t, 896));
                const float tz = st.pos[2] + static_cast<float>(gameAngleZ(t, 896));
                setTarget(this, tx, h4, tz);
                planFacing(this) = t;
                const float h8 = pathY(f8), h0 = pathY(0);
                // The draws happen only when the tests before them pass, so the order shapes the
                // odds. Once the first two cases have failed, a ball above the reach height for 64
                // gets 972 in 2 of 3 draws plus a fifth of the rest, 11 in 15; a lower one gets
                // 413 in 4 of 5.
                std::int32_t m;
                if (std::fabs(tx) > 13209.0f && h8 >= -256.0f && d8(att, t) >= 72) {
                    m = 413;
                } else if (h8 <= -480.0f && (h0 <= -480.0f || (h0 <= -336.0f && st.ballDist < 512 && rnd() % 5u == 0))) {
                    m = 808;
                } else if (h8 < reachHeight(this, 64) && rnd() % 3u != 0) {
                    m = 972;
                } else {
                    m = rnd() % 5u != 0 ? 413 : 972;
                }
                keeper.planMotion = m;
                if (keeperCloseSaveTurn(rec) == 0)
                    return 0;
                keeper.planMotion = rec->motion;
                // The limit compares the old move direction with the new one, so it must run
                // before the next line overwrites st.moveDir.
                st.speed = limitSpeedByTurn(rec->speed, st.moveDir, rec->moveDir, 64, 0);
                st.moveDir = rec->moveDir;
                keeper.motionMirror = rec->mirror;
                planFacing(this) = rec->facing;
                setAction(173, 0);
                st.vel[1] = static_cast<float>(keeperLift());
                return 1;
            }
            // Side-step.
            setTarget(this, st.pos[0] + static_cast<float>(gameAngleX(t, 768)), h4,
                      st.pos[2] + static_cast<float>(gameAngleZ(t, 768)));
            const std::uint8_t s = sideOf(t, st.ballAngle);
            keeper.motionMirror = s;
            // His body is a quarter circle off the step direction. For t 0x1000 side 1 gives
            // 0xD000 through 16-bit wrap, any other side 0x5000.
            planFacing(this) = static_cast<std::uint16_t>(s == 1 ? t - 0x4000 : t + 0x4000);
            if (keeperCoverPlan(rec) == 0)
                return 0;
            // The speed is not copied, because keeperCoverMotionB has already stored the same
            // value in st.speed while planning.
            keeper.planMotion = rec->motion;
            st.moveDir = rec->moveDir;
            keeper.motionMirror = rec->mirror;
            planFacing(this) = rec->facing;
            st.turnRate = static_cast<std::int16_t>(facingDiffDiv(rec->facing, frames(18)));
            setAction(143, 0);
            st.vel[1] = static_cast<float>(keeperLift());
            return 1;
        }
    }
    // 11. Standing reaction.
    if (mode != 0)
        return 0;
    if (a >= 40)
        return 0;
    // Outside the normal window a fast keeper almost in line gets a second chance. With a 6, speed
    // 5000 and distance 1500 he still reacts in half the draws; with a 30 never.
    if (!(st.ballDist <= 1280 && a <= 24)) {
        if (!(a <= 8 && st.speed > 4864 && st.ballDist <= 1664 && (rnd() & 1u) == 0))
            return 0;
    }
    // Multiplying by dir puts his own goal at negative x for both directions of play. His run must
    // not carry him past -13337 within frames(16).
    if ((st.pos[0] + static_cast<float>(frames(16)) * st.vel[0]) * dir < -13337.0f)
        return 0;
    const float h8 = pathY(f8), h0 = pathY(0);
    std::int32_t m = 0;
    if (h8 <= -480.0f && (h0 <= -480.0f || (h0 <= -336.0f && st.ballDist < 512 && rnd() % 5u == 0))) {
        if (isBallPathBlocked(0) == 0)
            return 0;
        m = 339;
    } else {
        const bool mv = st.speed > 3072 && d8(st.moveDir, st.facing) <= 32 && d8(st.ballAngle, st.moveDir) <= 32;
        const bool sk = o->st.action == 4 && shotKindOf(o) != 0;
        const bool turning = st.speed > 4352 && d8(planFacing(this), st.moveDir) >= 48;
        auto choiceB = [&]() { return a >= 12 || turning ? 343 : (mv ? 749 : 1240); };
        if (h0 > -160.0f && !sk) {
            // Up to 768 with a below 12, choice B needs a zero out of three and then either a
            // distance of 544 or more or a zero out of four: one in three from 544, one in twelve
            // below.
            enum { kChoiceA, kChoiceB, kChosen } choice = kChoiceA;
            if (st.ballDist > 768) {
                choice = kChoiceB;
            } else if (a >= 12) {
                m = 343;
                choice = kChosen;
            } else if (rnd() % 3u == 0) {
                if ((rnd() & 3u) == 0 || st.ballDist >= 544)
                    choice = kChoiceB;
            }
            if (choice == kChoiceB) {
                m = choiceB();
            } else if (choice == kChoiceA) {
                if (!mv)
                    m = 340;
                else if ((rnd() & 3u) == 0)
                    m = 748;
                else
                    m = rollPercent(reflexOf(this) - 30) ? 411 : 748;
            }
        } else if (h8 <= -320.0f) {
            m = 339;
        } else if (st.ballDist < 768 && rnd() % 3u != 0) {
            m = 315;
        } else if (a > 12 || sk || turning) {
            // Here a must exceed 12, while the branch above already takes 343 at 12 exactly.
            m = 343;
        } else {
            m = mv ? 749 : 1240;
        }
    }
    // Mirror.
    std::uint8_t s;
    // When e is small, the watch angle and base facing nearly coincide and the side between them
    // says little, so half the draws use the opponent's facing at once. With the later draw that
    // makes two in three, against one in three for a larger e.
    if (m == 749) {
        s = sideOf(o->st.facing, w);
    } else if (e < 16 && (rnd() & 1u) == 0) {
        s = sideOf(w, o->st.facing);
    } else if (rnd() % 3u != 0) {
        s = sideOf(w, att);
    } else {
        s = sideOf(w, o->st.facing);
    }
    meetFlag(this) = 1;
    std::uint16_t sub = 8;
    if (m == 343 || m == 749 || m == 1240) {
        sub = 48;
        // planFacing has not been set by this method on the way here, since the covering branch
        // that sets it returns; it is the facing planned before the call.
        st.facing = planFacing(this);
    }
    contactLock(this) = 0;
    keeper.planMotion = m;
    keeper.motionMirror = s;
    setAction(137, sub);
    return 1;
}

}  // namespace game
