// The ball holder's pass decisions: the pass by kind, the one-two, the
// switch of play, the forward pass to the nearest runner, the safe-pass
// chain and the pass to a team-mate with a special role. Each looks at one
// kind of pass and, when it finds the moment and a receiver, leaves a pass
// entry for the side and answers true; none keeps state of its own.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/plAiHolderCommon.h"

using namespace hold;

namespace {

// Carries out pass choices as gates first, then a scan or a direction, then the pass. A choice
// ends either in passEntry with a named receiver or in tryPass with a direction, and the order of
// tests decides which pass wins, since the first success returns. The longest chain,
// plAiTryPassKindD, ends by handing over to plAiTryRolePass. Distances are mostly compared
// squared, angles are 16-bit with 0x4000 a quarter turn, and x is multiplied by dirOf so that a
// larger product is further forward for either side.
bool randomOnNow() { return randomOn(); }

// The common step of the square passes into the box (kinds 3 and 4): the
// last qualifying team-mate in slot order, not the nearest.
bool squareIntoBox(game::Player* p)
{
    // The absolute value lets one set of limits serve both flanks.
    const float pz = absf(p->st.pos[2]);
    if (!plAiBallInAttackDeep(p) || !(pz > 2344.0f))
        return false;
    const std::uint8_t side = sideOf(p);
    game::Player* pick = nullptr;
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (!active(q) || q == p)
            continue;
        const std::uint8_t c = passClass(q);
        if ((c != 1 && c != 4) || rating(q) < 20)
            continue;
        // The receiver must be at least 1536 nearer the long axis than the passer, no more than
        // 3072 away along the pitch, and at least 6732.5 from the halfway line. A passer at 4000
        // out therefore needs a receiver within 2464 of the axis, on either side of it.
        if (absf(q->st.pos[2]) + 1536.0f > pz || absf(p->st.pos[0] - q->st.pos[0]) > 3072.0f ||
            absf(q->st.pos[0]) < 6732.5f)
            continue;
        if (near(q, 256.0f) || !clearSq(q, q->st.goalAngle, 0x2000, sq(1792.0f)))
            continue;
        pick = q;
    }
    if (pick == nullptr)
        return false;
    passEntry(p, 10, pick->st.slot);
    return true;
}

}  // namespace

// Tries one kind of pass, 0 to 4, and answers false for a bad kind, a missing team or a holder who
// may keep dribbling. Kinds 0 and 1 pass in a direction through tryPass, kind 2 to a receiver
// picked near the goal angle, and kinds 3 and 4 share squareIntoBox behind different gates.
bool plAiTryPassKind(game::Player* p, std::int32_t kind)
{
    if (p == nullptr || plAiMayKeepDribbling(p))
        return false;
    // This range check is what lets the default branch below stand for kind 4 alone.
    if (kind < 0 || kind > 4)
        return false;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing;
    switch (kind) {
    case 0: {
        if (t->goalPathOpen != 0)
            return false;
        // Soon after the kick a stopped carrier passes without the percentage test, provided he is
        // skilled enough or the near test holds at 512. If both tries fail, the percentage below
        // still gets its turn.
        if (t->framesSinceKick < gameScaleFrames(128) && t->carrierStopFlag != 0 &&
            (sa(p, 12, 30) >= 70 || near(p, 512.0f))) {
            const std::uint16_t a = toward(facing, t->ballPlayerFacesBack != 0 ? p->st.goalAngle : base, 0x4000);
            // A pass request the first try cleared lets the second succeed.
            if (tryPass(p, a, 80, 0x2800) || tryPass(p, a, 80, 0x2800))
                return true;
        }
        // The chance is a sum: push level 0 gives 5, a style below 30 gives the shortfall, and an
        // attack setting above 60 gives half the excess. Push level 0, style 10 and attack 80 make
        // 5 + 20 + 10 = 35; a style of 30 or more adds nothing.
        std::int32_t c = gameAiPushLevel(side) == 0 ? 5 : 0;
        const std::int32_t style = gameAiPassStyleSetting(side);
        if (style <= 30)
            c += 30 - style;
        const std::int32_t attack = gameAiAttackSetting(side);
        if (attack >= 60)
            c += (attack - 60) / 2;
        if (percent(c))
            return tryPass(p, facing, 80, 0x4000);
        return false;
    }
    case 1:
        // Wants a holder in his own half with no space ahead, moving more than 0x1000 (22.5
        // degrees) off his base facing; the pass then goes along that base facing.
        if (t->goalPathOpen != 0 || !plAiBallInOwnHalf(p) || t->spaceAhead != 0 || diff(p->st.moveDir, base) <= 0x1000 ||
            !near(p, 1024.0f))
            return false;
        return tryPass(p, base, 35, 0x2800);
    case 2: {
        // The holder must be wide, beyond 12057 along the pitch and facing within 45 degrees of
        // the goal.
        if (t->goalPathOpen != 0 || !gameAiBallInAttackZone(p) || absf(p->st.pos[2]) <= 2344.0f ||
            absf(p->st.pos[0]) <= 12057.0f || diff(p->st.goalAngle, facing) >= 0x2000)
            return false;
        const std::uint8_t r = gameAiPickPassReceiver(p, p->st.goalAngle, 0x3000, 20);
        if (!validSlot(r))
            return false;
        game::Player* R = slotPlayer(r);
        // The receiver has to be more central than the passer's own minimum width. The lane test
        // reaches exactly as far as the receiver, so what lies beyond him does not count; distSqTo
        // is already squared and must not go through sq again.
        if (R == nullptr || absf(R->st.pos[2]) >= 2344.0f || !clearSq(R, base, 0x3000, sq(1024.0f)) ||
            !clearSq(p, p->st.angleTo[r], 0xC00, p->st.distSqTo[r]))
            return false;
        passEntry(p, 10, r);
        return true;
    }
    case 3:
        if (absf(p->st.pos[0] - gameAiFrontLineX(side)) < 10.0f || t->goalPathOpen != 0)
            return false;
        // With randomness on, only a draw of 0 goes further; with it off this gate is always open.
        if (randomOnNow() && draw(10) != 0)
            return false;
        if (!(sa(p, 12, 30) > 70 || trait(p, 24) || trait(p, 20) || trait(p, 21)))
            return false;
        return squareIntoBox(p);
    default:  // 4
        // Kind 4 is for a holder who is hindered: it goes on when the way to goal is not clear to
        // 2048 or the near test holds at 1280.
        if (clearSq(p, p->st.goalAngle, 0x2000, sq(2048.0f)) && !near(p, 1280.0f))
            return false;
        return squareIntoBox(p);
    }
}

// Offers outfield team-mates within 4096 to gameAiTryOneTwo in slot order and stops at the first
// it accepts, so the lowest slot wins rather than the nearest. A nonzero flag waives the open goal
// path and facing back tests, but not possession or the limit along the pitch.
bool plAiTryOneTwo(game::Player* p, std::int32_t flag)
{
    if (p == nullptr)
        return false;
    if (flag == 0 && (goalPathOpen(p) || facesBack(p)))
        return false;
    if (!possession() || absf(p->st.pos[0]) > 8752.0f)
        return false;
    const std::uint8_t side = sideOf(p);
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (!active(q) || q == p || q->isInMotionGroupC() || rating(q) <= 1)
            continue;
        const float d = p->st.distSqTo[n];
        if (d > sq(4096.0f))
            continue;
        if (gameAiTryOneTwo(p, q, d) != 0)
            return true;
    }
    return false;
}

// Switches play to the receiver chosen by plAiPickSwitchReceiver. Flag 0 adds the situation and
// near tests, while flag 1 raises the chance and lowers the width needed; any other value gets
// neither.
bool plAiTryPassKindB(game::Player* p, std::int32_t flag)
{
    if (p == nullptr)
        return false;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::uint8_t sit = t->attackSituation;
    if (flag == 0 && (sit == 2 || sit == 3 || sit == 6 || sit == 13))
        return false;
    if (t->holdCount > 0 || !possession())
        return false;
    const std::uint16_t h = plAiHeading(p);
    const std::uint8_t r = plAiPickSwitchReceiver(p);
    // Slot 0 means no receiver was found.
    if (r == 0)
        return false;
    const std::uint16_t a = perceivedAngle(p, r);
    // Half of each role value plus the team's setting forms the base chance. Values 40 and 20 with
    // setting 30 give 20 + 30 + 10 = 60; having no good receiver raises that to 110, and it is
    // then weighed against roll(130).
    std::int32_t c = gameCheckSetPieceRole(p, 1) / 2 + gameAiSwitchPlaySetting(sideOf(p)) + gameCheckSetPieceRole(p, 13) / 2;
    if (plAiCountGoodReceivers(p) == 0)
        c += 50;
    if (t->comLevel <= 1)
        return false;
    if (t->comLevel == 5)
        c += 20;
    float L = 4364.5f;
    if (flag == 1) {
        c += 50;
        // Two thirds of the normal width, so a flagged switch can start from further infield.
        L = 2909.67f;
    }
    if (t->goalPathOpen != 0 || t->spaceAhead != 0)
        return false;
    if (!(roll(130) < c) || plAiBallInAttackDeep(p))
        return false;
    if (flag == 0 && near(p, 1024.0f))
        return false;
    const float z = p->st.pos[2];
    // On the positive z side 0x4000 points inward, so this branch takes a holder who is not
    // heading outward and asks only for a narrow clear lane. The next branch mirrors it with
    // 0xC000.
    if (z > L && diff(h, 0x4000) <= 0x4000 && clearSq(p, a, 0x1000, sq(2304.0f))) {
        passEntry(p, 7, r);
        return true;
    }
    if (z < -L && diff(h, 0xC000) <= 0x4000 && clearSq(p, a, 0x1000, sq(2304.0f))) {
        passEntry(p, 7, r);
        return true;
    }
    if (p->st.action == 14 || absf(z) <= L)
        return false;
    // The remaining cases need more room: a wider cone clear to 3072 and a still wider one clear
    // to 1792.
    if (clearSq(p, a, 0x2000, sq(3072.0f)) && clearSq(p, a, 0x3000, sq(1792.0f))) {
        passEntry(p, 7, r);
        return true;
    }
    return false;
}

// Looks for a runner ahead of the rated ball player and passes to him directly, or through a relay
// when he counts as weak. A weak runner with no relay available gets no pass at all.
bool plAiTryPassKindC(game::Player* p)
{
    if (p == nullptr || !possession())
        return false;
    const gameAiTeam* t = team(p);
    if (t == nullptr || plAiHoldBeatenMarker(p) != 0 || gameAiHasTacticEntry(2, p) || t->ratedBallPlayer != p->st.slot)
        return false;
    if (t->spaceAhead != 0 && !near(p, 1536.0f))
        return false;
    if (t->attackSituation != 2 && t->attackSituation != 10 && t->attackSituation != 11)
        return false;
    // This level only feeds the weak runner test and is 5 unless controlKind is 1; the near radius
    // below uses the team's own comLevel instead.
    const std::int32_t L = p->st.controlKind == 1 ? gameComLevelSetting() : 5;
    // In his own middle area the receiver needs 1024 more clear room in each cone, making 2048,
    // 2560 and 4096.
    const float m = plAiBallInOwnMid(p) ? 1024.0f : 0.0f;
    const float e = t->comLevel > 2 ? m : 0.0f;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const float px = p->st.pos[0], pz = p->st.pos[2];
    const float otherLine = offsideLine(side ^ 1);
    game::Player* R = nullptr;
    std::int32_t best = 0;
    for (int i = 0; i < 11; ++i) {
        const std::uint8_t n = p->st.nearBySide[side][i];
        if (!validSlot(n))
            continue;
        game::Player* q = slotPlayer(n);
        if (!active(q) || q == p || q->st.role <= 7)
            continue;
        const float qx = q->st.pos[0], qz = q->st.pos[2];
        // The runner must be ahead by at least a quarter of the sideways gap: one 4000 to the side
        // has to be 1000 further forward.
        if (d * qx < d * px + absf(pz - qz) / 4.0f || near(q, e + 1024.0f))
            continue;
        const float ds = p->st.distSqTo[n];
        // Keeps runners between 1536 and 9216 away, not past the line of the other side and no
        // further from goal than the passer. Being level with that line is allowed.
        if (ds < sq(1536.0f) || ds > sq(9216.0f) || d * qx > d * otherLine || p->st.goalDistSq < q->st.goalDistSq)
            continue;
        // A standing player is exempt, since his move direction says nothing about a run.
        if (q->st.speed != 0 && diff(q->st.moveDir, q->st.goalAngle) >= 0x6000)
            continue;
        // The cones are nested: the narrower the angle around the base facing, the further it must
        // be clear.
        if (!clearSq(q, p->st.baseFacing, 0x3000, sq(m + 1024.0f)) || !clearSq(q, p->st.baseFacing, 0x2000, sq(m + 1536.0f)) ||
            !clearSq(q, p->st.baseFacing, 0x1000, sq(m + 3072.0f)))
            continue;
        const std::int32_t score = plAiRunToGoalOpen(q) != 0 ? 20 : 10;
        // Scores are only 10 or 20 and the comparison is strict, so the first runner with an open
        // run wins, or failing that the first runner listed.
        if (score > best) {
            best = score;
            R = q;
        }
    }
    if (R == nullptr)
        return false;
    const std::uint8_t rr = rating(R);
    // A rating of 50 or more is never weak and one below 20 always is; between them it depends on
    // pass class, or on level and ball zone.
    const bool weak = (L >= 4 && ballZoneClass(R) == 0 && rr < 50) || (passClass(R) == 0 && rr < 50) || rr < 20;
    if (!weak) {
        passEntry(p, 0, R->st.slot);
        return true;
    }
    // A weak runner gets the ball through a relay player.
    game::Player* A = nullptr;
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (!active(q) || q == p || q == R)
            continue;
        const std::uint8_t qr = rating(q);
        if ((passClass(q) <= 4 && qr < 50) || qr <= 35)
            continue;
        if (d * q->st.pos[0] < d * px + absf(pz - q->st.pos[2]) / 4.0f)
            continue;
        const float pa = p->st.distSqTo[n], ra = R->st.distSqTo[n];
        // The relay must be within reach of both players and his squared distance must be shorter
        // by at least 2048 squared. For a runner 6000 away that leaves a relay within about 5640
        // of the passer. The last match in slot order is kept.
        if (pa < sq(1024.0f) || pa > sq(9216.0f) || ra < sq(1024.0f) || ra > sq(5632.0f) ||
            pa + sq(2048.0f) > p->st.distSqTo[R->st.slot])
            continue;
        A = q;
    }
    if (A == nullptr)
        return false;
    // The relay is used only if he is rated at least as high as the runner. Two entries are then
    // left, holder to relay before relay to runner; otherwise the ball goes straight to the
    // runner.
    if (rating(A) >= rr) {
        passEntry(p, 0, A->st.slot);
        passEntry(A, 0, R->st.slot);
        return true;
    }
    passEntry(p, 0, R->st.slot);
    return true;
}

// Walks a fixed order of tries in which the first success ends the chain, and several early
// returns mean keep the ball. Moving a step changes which pass wins and which random rolls are
// made.
bool plAiTryPassKindD(game::Player* p)
{
    if (p == nullptr)
        return false;
    const gameAiTeam* t = team(p);
    const game::Ball* b = ball();
    if (t == nullptr || b == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing, goal = p->st.goalAngle;
    const std::uint32_t since = t->framesSinceKick;
    const std::int32_t L = t->comLevel;
    // 1.
    const std::int32_t s = sa(p, 25, 40);
    int M = 1;
    if (t->supportFlag != 0)
        M = 0;
    // Set last, so mode 2 overrides the 0 from the support flag. Mode 0 skips both the passes
    // toward goal and the closing role pass.
    if (t->attackSituation == 2 || p->st.role == 0)
        M = 2;
    // 2. By his action.
    switch (p->st.action) {
    case 11:
    case 27:
        if (static_cast<std::int32_t>(b->pathLength) <= E(16))
            return false;
        break;
    case 14:
        return false;
    case 2:
        if (trait(p, 20) && plAiBallInAttackHalf(p) && since < gameScaleFrames(256))
            return false;
        // With two or more counted in the cone toward his own goal he usually keeps the ball, but
        // only when randomness is on and the draw is not 0.
        if (!plAiBallInOwnHalf(p) && absf(p->st.pos[0] - offsideLine(side)) >= 2048.0f &&
            plAiCountInConeCore(p, p->angleToPoint(-d * 13465.0f, 0.0f), 0x2000, sq(13465.0f), 2) >= 2 && randomOn() &&
            draw(5) != 0)
            return false;
        break;
    default:
        break;
    }
    // 3.
    std::uint16_t h = plAiHeading(p);
    if (M == 2)
        h = toward(h, goal, 0x4000);
    if (t->goalPathOpen != 0)
        return false;
    // 4. The lane allowance.
    float w = 0.0f;
    // The allowance is added to the 1024 that must be clear ahead in step 10, so a larger value
    // makes the way count as blocked sooner. Class 0 on the flank gives 1024, and an opposing ball
    // player in action 15 brings it to 1792.
    const std::int32_t cls = ballZoneClass(p);
    const bool wide = absf(p->st.pos[2]) > 5160.0f;
    if (cls == 0 || cls == 1)
        w = wide ? 1024.0f : 512.0f;
    else if (cls == 2)
        w = wide ? 512.0f : 256.0f;
    const std::uint8_t of = gameSideBallPlayer(side ^ 1, 0);
    if (validSlot(of)) {
        const game::Player* O = slotPlayer(of);
        if (O != nullptr && O->st.action == 15)
            w += 768.0f;
    }
    // Past the threshold the whole unscaled frame count is added, so the longer he holds the ball
    // the sooner he looks for a pass.
    if (since > gameScaleFrames(256))
        w += static_cast<float>(since);
    // 5., 6.
    if (plAiBallInAttackHalf(p) && L < 5 && t->passCount > 2 * L + 3 && roll(sa(p, 12, 30) + 5) == 0 &&
        tryPass(p, goal, 20, 0x2000))
        return true;
    // At level 0 he looks for a pass toward goal once two seconds have gone by since the kick.
    if (L == 0 && since > 2 * game::gameFps() && tryPass(p, goal, 1, 0x3000))
        return true;
    // 7.
    if (t->spaceAhead != 0 && p->st.role != 0)
        return false;
    // 8.
    if (M == 1 || M == 2) {
        if (!clearSq(p, goal, 0x2000, sq(2048.0f))) {
            if (plAiBallInAttackMid(p) && t->ballPlayerFacesBack == 0 && diff(facing, goal) <= 0x4000 &&
                tryPass(p, goal, 80, 0x3800))
                return true;
            if (absf(p->st.pos[2]) > 5160.0f && tryPass(p, base, 80, t->ballPlayerFacesBack != 0 ? 0x4800 : 0x4000))
                return true;
        }
        // Runs whether or not the way to goal was clear, so it is also the last try after the
        // blocked case above.
        if (tryPass(p, goal, 80, 0x3000))
            return true;
    }
    // 9.
    if (M == 2) {
        if (!trait(p, 20) && static_cast<std::int32_t>(since) > E(32) && diff(facing, base) < 0x800 && tryPass(p, h, 80, 0x3000))
            return true;
        if (plAiBallInOwnZone(p) && diff(base, h) <= 0x2000 && tryPass(p, base, 80, 0x3000))
            return true;
    } else if ((trait(p, 16) || trait(p, 20)) && since < gameScaleFrames(512)) {
        // Ends the whole chain, role pass included, so holders with these traits carry the ball
        // longer.
        return false;
    }
    // 10., 11.
    if (!clearSq(p, base, 0x3000, sq(w + 1024.0f))) {
        const std::int32_t rate = gameAiStepRate(gameAiForwardPassRate(side), gameAiForwardPassShift(side));
        if (diff(base, h) < 0x3000) {
            if (tryPass(p, base, 80, 0x4000))
                return true;
            // A higher rate shrinks the range of the roll and makes this try likelier: rate 60
            // compares roll(40) with 20.
            if ((roll(100 - rate) < 20 || (plAiBallInOwnHalf(p) && L >= 5)) && tryPass(p, base, 50, 0x3000))
                return true;
            if (holdingMode(p) == 2 && tryPass(p, base, 80, 0x5000))
                return true;
            if (plAiBallInAttackHalf(p) && tryPass(p, base, 50, 0x3000))
                return true;
        } else if (t->ballPlayerFacesBack == 0 && static_cast<std::int32_t>(since) > G(s / 2 - 3 * rate + 316)) {
            // Reached when his heading is at least 0x3000 off the base facing. Each point of rate
            // takes 3 off the value given to G: s 60 and rate 20 give 30 - 60 + 316 = 286.
            if (tryPass(p, base, 80, 0x4000) || tryPass(p, base, 50, 0x4000))
                return true;
            if (plAiBallInOwnHalf(p) && tryPass(p, toward(facing, base, 0x1000), 80, 0x4000))
                return true;
        }
        // 12. The inward pass, toward the pitch's long axis.
        const std::uint16_t i = p->st.pos[2] >= 0.0f ? 0x4000 : 0xC000;
        // Still inside the blocked case, and the only try left there for a holder who faces back
        // with his heading well off the base facing.
        if (diff(facing, i) <= 0x5000 && static_cast<std::int32_t>(since) > G(2 * s + 16) && roll(s) <= 10 &&
            tryPass(p, i, 80, 0x1800))
            return true;
    }
    // 13.
    if (M == 1 || M == 2)
        return plAiTryRolePass(p);
    return false;
}

// Picks the team-mate with a special role who has the highest sum of rating and role value, after
// giving way to an open goal path or the holder's own run at goal.
bool plAiTryRolePass(game::Player* p)
{
    if (p == nullptr)
        return false;
    const gameAiTeam* t = team(p);
    if (t == nullptr || t->holdCount > 0 || t->goalPathOpen != 0 || plAiRunToGoalOpen(p) != 0 || plAiGoalRunChance(p, 0) ||
        !possession())
        return false;
    const std::uint8_t side = sideOf(p);
    // The rating needed grows with the attack setting: 80 gives 8 + 35 = 43, so a receiver needs
    // at least 44.
    const std::int32_t m = gameAiAttackSetting(side) / 10 + 35;
    const bool o = plAiBallInOwnHalf(p);
    const float d = dirOf(p);
    const float px = p->st.pos[0];
    game::Player* pick = nullptr;
    std::int32_t best = 0;
    for (std::uint32_t n = firstSlot(side); n < firstSlot(side) + 11; ++n) {
        game::Player* q = slotPlayer(n);
        if (!active(q) || q == p || isKeeperSlot(q))
            continue;
        const float qx = q->st.pos[0];
        // In his own half the receiver may not be behind the holder at all; elsewhere the next
        // test allows up to 1024 behind.
        if (o && (d * qx < d * px || near(q, 1536.0f)))
            continue;
        if (d * qx + 1024.0f < d * px)
            continue;
        // Leaves out a team-mate running fast while facing back toward the holder.
        if (q->st.speed > 0x1D00 && diff(angTo(q, p), q->st.facing) < 0x3000)
            continue;
        const std::uint8_t c = gameSetPieceRoleOf(q);
        if (c == 0xFF || rating(q) <= m)
            continue;
        if (o && plAiCountOpponentsWithin(q, sq(1536.0f)) >= 2)
            continue;
        const std::int32_t score = static_cast<std::uint8_t>(rating(q) + gameCheckSetPieceRole(q, c));
        // The strict comparison keeps the lower slot when scores are equal.
        if (pick == nullptr || score > best) {
            pick = q;
            best = score;
        }
    }
    if (pick == nullptr)
        return false;
    const std::uint8_t v = plAiCloserReceiver(p, pick->st.slot);
    if (v != 0) {
        const game::Player* V = slotPlayer(v);
        // A closer receiver with a lower rating cancels the pass; one rated as high or higher does
        // not, and the ball still goes to the original pick.
        if (V != nullptr && rating(V) < rating(pick))
            return false;
    }
    passEntry(p, 0, pick->st.slot);
    return true;
}
