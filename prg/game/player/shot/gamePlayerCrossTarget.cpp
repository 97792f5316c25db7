// Where a cross goes: to the run of a team-mate in or near the attacked
// penalty area, or to a point in front of goal; the receiver may be sent on
// his run into the box toward it. Also the cut-back to a team-mate near the
// side's line.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

using plshot::d8;
using plshot::frames;

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
inline std::uint32_t rnd32() { return sysRandomNext(); }

// Several choices below compare a percent draw with this value less a fixed amount, so it works as
// odds: at 70, the test "draw below s14 - 20" passes half the time, and at 20 or less it cannot
// pass.
std::int32_t s14Of(const Player& p) { return datmanScaleAbove(p.ability(14), 40); }

float dist(float ax, float az, float bx, float bz) { return std::sqrt(gameSquaredDistance(ax, az, bx, bz)); }

// Slots run from 1 to 11 for side 0 and from 12 for side 1, so a loop over a team starts here and
// not at zero; slot 0 stands for nobody.
std::uint32_t firstSlotOf(const Player& p) { return plcSideIndex(p) == 0 ? 1 : 12; }

std::uint8_t restartKind()
{
    // Without a match the result is 0, which chooseCrossTarget treats like open play, since it
    // gathers candidates for kinds 0 and 1.
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

std::uint32_t steerWord()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->plSteerOverride : 0;
}

// The first of the side's candidate pair, else the second when the first
// is the crosser or none, else the crosser.
Player* pairPick(Player& crosser, std::uint8_t side)
{
    // The pair is shared state: both callers run gameAiFindNearestTwo for the same side just
    // before, and a stale pair would name the wrong men. Entries 0 and 255 both mean nobody. The
    // fallback is the crosser and not null, so callers compare the result with this.
    const std::uint8_t* pair = gameAiCandidatePair(side);
    if (pair != nullptr) {
        for (int i = 0; i < 2; ++i) {
            if (pair[i] == 255 || pair[i] == 0 || pair[i] == crosser.st.slot)
                continue;
            if (Player* q = plcPlayerAt(pair[i]))
                return q;
        }
    }
    return &crosser;
}

}  // namespace

// The side's line: the foremost of its players' target x (the largest for
// the side attacking +x), the line the tactics move the team up to.
float gameCrossTeamLineX(std::uint8_t side)
{
    const std::uint32_t first = side == 0 ? 1 : 12;
    const Player* lead = plcPlayerAt(first);
    const float dir = lead != nullptr && lead->st.attackDir < 0 ? -1.0f : 1.0f;
    // The maximum is taken along the attack, with x multiplied by dir, and turned back on return.
    // For a side attacking -x, targets -3000 and -5000 become 3000 and 5000, and the line returned
    // is -5000. If no active player with a role other than 0 is found, the start value comes back
    // as -13465 * dir.
    float line = -13465.0f;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        const Player* q = plcPlayerAt(n);
        if (q != nullptr && q->st.active != 0 && q->st.role != 0)
            line = std::max(line, q->st.targetX * dir);
    }
    return line * dir;
}

// Tells whether c can be this player's receiver: free to act, at least 4096 away (0x1000000 is
// 4096 squared), far enough up the attack, not too wide, and within the angle this player can turn
// the cross through.
bool Player::isCrossReceiver(Player* c)
{
    if (c == nullptr || c == this || c->isBusyForAction() || !c->isActive())
        return false;
    const float dir = static_cast<float>(st.attackDir);
    if (gameSquaredDistance(st.pos[0], st.pos[2], c->st.pos[0], c->st.pos[2]) < 0x1000000)
        return false;
    if (c->st.pos[0] * dir < 7216.0f || std::fabs(c->st.pos[2]) > 6184.0f)
        return false;
    const std::uint16_t toC = st.angleTo[c->st.slot];
    if (st.frameCountdown != 0 && d8(toC, st.facing) >= 96)
        return false;
    // The permitted angle grows with s14 and with the relation to the receiver. With s14 at 49 and
    // a relation of 39 it is 40 / 4 - 10 + 92 = 92; an action speed of 4352 or less adds 16 and
    // makes it 108.
    const std::int32_t e = (99 - s14Of(*this)) / 5;
    const std::int32_t f = relationTo(c);
    std::int32_t lim = (f + 1) / 4 - e + 92;
    if (plsp::actionSpeed(*this) <= 4352)
        lim += 16;
    if (d8(toC, st.facing) >= lim)
        return false;
    // For control kind 0 the checks end here; the comparison of sides and widths below applies to
    // the other kinds.
    if (st.controlKind == 0)
        return true;
    const bool crosserLeft = st.pos[2] >= 0.0f, cLeft = c->st.pos[2] >= 0.0f;
    return crosserLeft != cLeft || std::fabs(st.pos[2]) <= std::fabs(c->st.pos[2]);
}

// Picks a random team-mate near the line and writes a kick target ahead of him. Returns the slot
// of the man used, or 0 when there is none. A return of 0 can leave a rejected point in the kick
// target, so the caller has to write its own afterwards, as chooseCrossTarget does.
std::int32_t Player::tryCutbackTarget()
{
    const float dir = static_cast<float>(st.attackDir);
    const std::uint8_t side = plcSideIndex(*this);
    const float line = gameCrossTeamLineX(side);
    const std::uint32_t first = firstSlotOf(*this);
    const std::uint16_t steer = plInputDirection(this);
    Player* list[11];
    int count = 0;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        Player* q = plcPlayerAt(n);
        if (q == nullptr || q == this)
            continue;
        // Keeps men within 2048 of the team's line on either side of it and no wider than 5160.
        if (std::fabs(q->st.pos[0] - line) > 2048.0f || std::fabs(q->st.pos[2]) > 5160.0f)
            continue;
        // With control kind 0, an active steer word and stick bit 0x400 clear, the steering
        // filters the list: men more than 32 off the steered direction drop out.
        if (st.controlKind == 0 && steerWord() != 0 && (st.stickInput & 0x400) == 0 &&
            d8(st.angleTo[q->st.slot], steer) > 32)
            continue;
        list[count++] = q;
    }
    if (count == 0)
        return 0;
    Player* C = count == 1 ? list[0] : list[rnd32() % static_cast<std::uint32_t>(count)];
    const float d = dist(st.pos[0], st.pos[2], C->st.pos[0], C->st.pos[2]);
    // The lead grows with distance and levels off without a jump: 4000 away gives 500 + 1024 =
    // 1524, and from 8192 on it stays at 2048.
    const float lead = d / 8.0f > 1024.0f ? 2048.0f : d / 8.0f + 1024.0f;
    plsp::kickTargetX(*this) = std::round(C->st.pos[0] + dir * lead);
    // The width is scaled by 0.8, 0.9, 1.0 or 1.1, so a man at z 4000 gets the ball somewhere
    // between 3200 and 4400.
    plsp::kickTargetZ(*this) = std::round(C->st.pos[2] * static_cast<float>(8 + (rnd32() & 3)) / 10.0f);
    // 0x400000 is 2048 squared. A point no farther than that from the crosser is too short a pass,
    // and the search goes on with a man in front of goal.
    if (gameSquaredDistance(st.pos[0], st.pos[2], plsp::kickTargetX(*this), plsp::kickTargetZ(*this)) > 0x400000)
        return C->st.slot;
    // The search point lies across the centre from the crosser: from z below 0 it is +1172,
    // otherwise -1172.
    const float zs = st.pos[2] < 0.0f ? 1172.0f : -1172.0f;
    gameAiFindNearestTwo(side, dir * 12057.0f, zs, 0, 1);
    Player* Y = pairPick(*this, side);
    if (Y != C && Y != this && d8(st.angleTo[Y->st.slot], st.facing) <= 96) {
        const float dY = dist(st.pos[0], st.pos[2], Y->st.pos[0], Y->st.pos[2]);
        const float leadY = dY / 8.0f > 2048.0f ? 3072.0f : dY / 8.0f + 1024.0f;
        plsp::kickTargetX(*this) = std::round(Y->st.pos[0] + dir * leadY);
        plsp::kickTargetZ(*this) = std::round(Y->st.pos[2] * static_cast<float>(8 + (rnd32() & 3)) / 10.0f);
        return Y->st.slot;
    }
    return 0;
}

// Returns the receiver's slot, or 0 when the ball goes to a point. Each path writes the kick
// target before it returns. A successful cut-back also returns 0, so its receiver's slot does not
// reach the caller and only the target written by tryCutbackTarget remains.
std::int32_t Player::chooseCrossTarget()
{
    Ball* ball = plMatchBall();
    const float dir = static_cast<float>(st.attackDir);
    const std::uint8_t side = plcSideIndex(*this);
    const bool playOn = gameIsPlayOn();
    const std::uint8_t kind = restartKind();
    const std::int32_t s14 = s14Of(*this);
    const std::uint16_t steer = plInputDirection(this);
    const float cx = st.pos[0], cz = st.pos[2];

    // 1. Candidates (open play and free kicks only).
    Player* cand[5];
    int count = 0;
    if (kind <= 1) {
        const std::uint32_t first = firstSlotOf(*this);
        // The count test keeps the list inside cand[5]; with more than five fitting men the lowest
        // slots win.
        for (std::uint32_t n = first; n < first + 10 && count < 5; ++n) {
            Player* q = plcPlayerAt(n);
            if (q != nullptr && isCrossReceiver(q))
                cand[count++] = q;
        }
    }
    Player* R = nullptr;
    if (count == 0) {
        // 2. No candidate: the team-mate nearest to the front of goal, or a point.
        gameAiFindNearestTwo(side, dir * 12057.0f, 0.0f, 0, 1);
        Player* X = pairPick(*this, side);
        // X equal to this means the pair named nobody. A man who lies within 96 of the facing and
        // is past 7216 becomes R and goes on to step 4; the other branch returns from every path,
        // so R is set whenever step 4 is reached.
        if (X != this && d8(st.angleTo[X->st.slot], st.facing) <= 96 && X->st.pos[0] * dir > 7216.0f) {
            R = X;
        } else {
            const plBallPathPoint b0 = plBallPathAt(0);
            const float line = gameCrossTeamLineX(side);
            if (playOn) {
                // The steered point lies as far from the ball as the crosser is from a spot 10649
                // up the attack in the centre. It is used only if the crosser is well clear of the
                // team's line and the point falls past 7216 and inside 5160 of the centre.
                const float p = dist(cx, cz, dir * 10649.0f, 0.0f);
                const float px = b0.x + gameAngleXf(steer, p), pz = b0.z + gameAngleZf(steer, p);
                if (std::fabs(cx - line) > 3072.0f && std::fabs(cx) > std::fabs(line) && px * dir > 7216.0f &&
                    std::fabs(pz) < 5160.0f) {
                    plsp::kickTargetX(*this) = std::round(px);
                    plsp::kickTargetZ(*this) = std::round(pz);
                    return 0;
                }
            }
            if (st.controlKind == 0 && (st.stickInput & 0x400) == 0) {
                plsp::kickTargetX(*this) = std::round(dir * 11033.0f + gameAngleXf(steer, 2048.0f));
                plsp::kickTargetZ(*this) = std::round(gameAngleZf(steer, 3072.0f));
                return 0;
            }
            // The order matters: the cut-back is tried only short of 9264, and when it fails the
            // code below overwrites whatever target it left.
            if (cx * dir < 9264.0f && tryCutbackTarget() != 0)
                return 0;
            float tx;
            if (playOn) {
                if (cx * dir > 9264.0f) {
                    const float r = static_cast<float>(rnd32() & 0x3FF);
                    tx = 10905.0f + ((rnd32() % 100) < 50 ? r : -r);
                } else {
                    tx = 9520.0f + static_cast<float>(rnd32() % 768);
                }
                tx *= dir;
                // The point may lead the team's line by 1024 to 2047, unless the crosser himself
                // is too far up. Attacking +x with the line at 7000 and a draw of 500, L is 8524
                // and a tx of 9800 drops to it; with the crosser at 8000, 10000 would then replace
                // it.
                const float L = line + dir * static_cast<float>(1024 + (rnd32() & 0x3FF));
                if (tx * dir > L * dir) {
                    tx = L;
                    if ((cx + dir * 2048.0f) * dir > L * dir)
                        tx = cx + dir * 2048.0f;
                }
            } else {
                tx = dir * (kind == 3 ? 11161.0f + static_cast<float>(rnd32() % 1536)
                                      : 10137.0f + static_cast<float>(rnd32() % 1536));
            }
            float tz;
            const auto pm = [](float v) { return (rnd32() % 100) < 50 ? v : -v; };
            // The ball is sent to the other side of the centre or close to it. From z 1000 the
            // result lies between -1815 and -281; from -1000 it is the mirror image. A crosser
            // exactly at z 0 falls into the third case and gets a positive z.
            if (cz > 0.0f && cz < 2344.0f)
                tz = cz + pm(static_cast<float>(rnd32() % 768)) - 2048.0f;
            else if (cz >= 2344.0f)
                tz = playOn ? static_cast<float>(gameRandomSigned(512) - 512)
                            : 512.0f - static_cast<float>(rnd32() & 0x7FF);
            else if (cz > -2344.0f)
                tz = cz + pm(static_cast<float>(rnd32() % 768)) + 2048.0f;
            else
                tz = playOn ? static_cast<float>(gameRandomSigned(512) + 512)
                            : static_cast<float>(rnd32() & 0x7FF) - 512.0f;
            plsp::kickTargetX(*this) = std::round(tx);
            plsp::kickTargetZ(*this) = std::round(tz);
            return 0;
        }
    } else if (st.controlKind == 0) {
        // 3. A person: the candidate nearest to where he steers.
        float px = dir * 11033.0f, pz = 0.0f;
        if (steerWord() != 0) {
            px += gameAngleXf(steer, 2048.0f);
            pz += gameAngleZf(steer, 3072.0f);
        }
        float best = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float d2 = gameSquaredDistance(cand[i]->st.pos[0], cand[i]->st.pos[2], px, pz);
            // The null test takes the first candidate whatever his distance, so the starting 0 in
            // best is not compared. On a tie the lower slot stays.
            if (R == nullptr || d2 < best) {
                R = cand[i];
                best = d2;
            }
        }
        const Manager* m = Manager::current();
        const std::uint8_t assist =
            m != nullptr && st.padIndex < 4 ? m->padSetups[st.padIndex].record[1] : static_cast<std::uint8_t>(0);
        // With assist setting 1 or 4, a crosser past 8752 whose nearest candidate is over 3584
        // from the steered point gets that point itself and no receiver. The pad index is checked
        // because padSetups is read only for values below 4; otherwise assist is 0.
        if (cx * dir > 8752.0f && st.padIndex < 4 && (assist == 1 || assist == 4) && best > 3584.0f * 3584.0f) {
            plsp::kickTargetX(*this) = std::round(px);
            plsp::kickTargetZ(*this) = std::round(pz);
            return 0;
        }
    } else if (rnd32() % 3 != 0) {
        float best = 0.0f;
        for (int i = 0; i < count; ++i) {
            // Two times in three the most central man wins, with a handicap of 2048 for those
            // short of 9264. A man at z 1000 and x 9000 scores 3048 and loses to one at z 2500 and
            // x 10000.
            const float v = std::fabs(cand[i]->st.pos[2]) + (std::fabs(cand[i]->st.pos[0]) < 9264.0f ? 2048.0f : 0.0f);
            if (R == nullptr || v < best) {
                R = cand[i];
                best = v;
            }
        }
    } else {
        // The loop does not stop at a pick, so the last man picked wins. A larger width gap
        // shortens the draw and raises his chance: a gap of 8192 draws below 17, a gap of 0 below
        // 33. If nobody is picked, one is drawn at random.
        for (int i = 0; i < count; ++i) {
            Player* q = cand[i];
            const float dz = cz - q->st.pos[2];
            if (std::fabs(dz) < 5819.33f && std::fabs(q->st.pos[2]) > 2856.0f)
                continue;
            if (d8(st.angleTo[q->st.slot], st.goalAngle) > 0x28)
                continue;
            bool pick = gameRandomBelow(33 - static_cast<std::int32_t>(std::fabs(dz)) / 512) == 0;
            if (!pick && (rnd32() & 1) != 0 && std::fabs(q->st.pos[2]) < 2344.0f && plAiInAttackedPenaltyArea(q))
                pick = true;
            if (pick)
                R = q;
        }
        if (R == nullptr)
            R = cand[rnd32() % static_cast<std::uint32_t>(count)];
    }

    // 4. The receiver's point.
    const float d = dist(cx, cz, R->st.pos[0], R->st.pos[2]);
    // The time for which the receiver's run is projected: 1600 away gives 10 + 16 = 26 before
    // frames() converts it, and the result is capped at 40.
    const auto n = static_cast<float>(std::min(frames(static_cast<std::int32_t>(d) / 160 + 16), 40));
    float x, z, h;
    if (!playOn) {
        x = R->st.pos[0] + R->st.vel[0] * n;
        z = R->st.pos[2] + R->st.vel[2] * n;
        if (kind == 3) {
            x = R->st.pos[0] + dir * static_cast<float>(1024 + (rnd32() & 0x1FF)) + 18.0f * R->st.vel[0];
            // Kind 3 moves the point 512 from the receiver toward the crosser's z, so he meets the
            // ball in front of him.
            z = R->st.pos[2] + (R->st.pos[2] >= cz ? -512.0f : 512.0f);
        }
        h = d;
    } else {
        std::uint16_t g = R->st.goalAngle;
        float dd = d;
        // A good draw keeps the full distance and may bend the lead toward a fast receiver's run.
        // A bad one quarters dd, which also shortens the leads and h worked out from it below.
        if (static_cast<std::int32_t>(rnd32() % 100) < s14 - 20) {
            if (R->st.speed > 6144 && d8(R->st.moveDir, g) <= 64)
                g = plTurnToward(g, R->st.moveDir, 0x2000);
        } else {
            dd = d / 4.0f;
        }
        float lead;
        // For a receiver level with or ahead of the crosser the lead is about a twelfth of the
        // distance, at most 1024, with a little scatter. At 6000 that is 500, halved to 250 if he
        // already runs that way, because his velocity is added below as well.
        if (R->st.pos[0] * dir >= cx * dir) {
            const float e = std::min(d / 12.0f, 1024.0f), f = std::min(e / 8.0f, 384.0f);
            const auto sgn = [](float v) { return (rnd32() % 100) < 50 ? v : -v; };
            if (d8(R->st.moveDir, g) <= 32 && R->st.speed > 4352)
                lead = e / 2.0f + sgn(static_cast<float>(gameRandomBelow(static_cast<std::int32_t>(f / 2.0f))));
            else
                lead = e + sgn(static_cast<float>(gameRandomBelow(static_cast<std::int32_t>(f))));
            h = dd;
        } else {
            const bool farFromGoal = R->st.goalDistSq >= 0x1000000;
            if (d8(st.baseFacing, R->st.moveDir) <= 40) {
                if (farFromGoal)
                    lead = std::fabs(cx - R->st.pos[0]) / 2.0f + dd / 8.0f;
                else
                    lead = std::clamp(std::fabs(cx - R->st.pos[0]) / 2.0f + dd / 16.0f, 512.0f, 1024.0f);
            } else {
                lead = static_cast<float>(256 + (rnd32() & 0xFF));
                if (static_cast<std::int32_t>(rnd32() % 100) < s14 - 40)
                    lead += dd / 12.0f;
                else
                    lead += static_cast<float>(gameRandomBelow(static_cast<std::int32_t>(dd / 8.0f)));
            }
            h = std::min(dd / 24.0f, 1024.0f);
            lead = std::min(lead + h, farFromGoal ? 2048.0f : 1024.0f);
            // 0x40000 is 512 squared. When the receiver is unmarked but the led point would fall
            // within 512 of an opponent, the lead is dropped or halved, so that the ball is not
            // played to the marker.
            if (R->distToNearestOpponent() >= 0x40000 && lead <= 1024.0f) {
                const float lx = R->st.pos[0] + gameAngleXf(g, lead), lz = R->st.pos[2] + gameAngleZf(g, lead);
                if (R->nearestOpponentTo(lx, lz) < 0x40000)
                    lead = (rnd32() & 1) != 0 ? 0.0f : lead / 2.0f;
            }
        }
        x = R->st.pos[0] + R->st.vel[0] * n + gameAngleXf(g, lead);
        z = R->st.pos[2] + R->st.vel[2] * n + gameAngleZf(g, lead);
    }
    // The limit in front of goal.
    Player* K = plcPlayerAt(st.slot >= 1 && st.slot <= 11 ? 12 : 1);
    float limit;
    // With better odds for a higher s14, the ball is kept 1024 short of the man in the other
    // side's first slot when he stands within 1024 of the receiver.
    if (K != nullptr && static_cast<std::int32_t>(rnd32() % 100) < s14 - 30 &&
        gameSquaredDistance(R->st.pos[0], R->st.pos[2], K->st.pos[0], K->st.pos[2]) <= 0x100000) {
        limit = std::fabs(K->st.pos[0]) - 1024.0f;
    } else {
        limit = std::fabs(R->st.pos[2]) <= 1323.0f ? 11545.0f + h / 16.0f : 12953.0f;
        limit = std::max(limit, std::fabs(R->st.pos[0]) + 128.0f);
    }
    float xa = std::min(x * dir, limit);
    // This must follow the cap, so that the point does not fall behind the receiver. Attacking +x
    // with the receiver at 11800 and a limit of 11476, an x of 12300 is first cut to 11476 and
    // then raised to 11800.
    xa = std::max(xa, R->st.pos[0] * dir);
    x = xa * dir;
    plsp::kickTargetX(*this) = std::round(x);
    plsp::kickTargetZ(*this) = std::round(z);
    // The receiver is sent only to a point at least 512 away, and only as often as the relation to
    // him allows. If he is not sent, the target and the returned slot still hold.
    if (gameSquaredDistance(R->st.pos[0], R->st.pos[2], x, z) >= 0x40000 &&
        static_cast<std::int32_t>(rnd32() % 100) < relationTo(R)) {
        R->st.targetX = std::round(x);
        R->st.targetZ = std::round(z);
        R->setAction(21, 255);
        R->st.subState = 255;
    }
    (void)ball;
    return R->st.slot;
}

}  // namespace game
