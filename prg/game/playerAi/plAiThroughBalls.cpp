// The through-ball family of the ball holder: the through pass with its
// searches for a team-mate ahead, the scored through ball, the pass to a
// runner and the lane test that classes a chosen receiver. Like the other
// pass decisions they answer true once they have left a pass entry (and
// maybe shot entries for the receiver and his nearest team-mate).
//
// The team AI's receiver tests asked here, by the names the searches use:
//   gameAiPassTestA = plAiCanWallPass       gameAiPassTestD = plAiCanPassForward
//   gameAiPassTestB = plAiCanPassWide       gameAiPassTestE = plAiCanPassToRunner
//   gameAiPassTestC = plAiCanPassIntoRun    gameAiPassTestF = plAiThroughPassKind
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/plAiHolderCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

using namespace hold;

namespace {

using Test = std::int32_t (*)(game::Player*, game::Player*);

// The first outfield team-mate (from the last slot down, or the first up)
// that the test accepts, null when none.
game::Player* search(game::Player* p, Test test, bool downward)
{
    const std::uint8_t side = sideOf(p);
    for (std::uint32_t i = 0; i < 10; ++i) {
        // The first accepted man wins, so slot order and not quality decides between several; the
        // test is not asked again after that.
        const std::uint32_t n = downward ? outfieldFirst(side) + 9 - i : outfieldFirst(side) + i;
        game::Player* q = slotPlayer(n);
        if (active(q) && q != p && test(p, q) != 0)
            return q;
    }
    return nullptr;
}

std::int32_t zoneClass(const game::Player* p) { return ballZoneClass(p); }

}  // namespace

// Answers 0 for a plain lane, 1 for a receiver deeper than 11033 and 2 for a lane that is blocked
// only in its far part. plAiTryThroughPassB turns the code into the kind of pass entry. A null
// player also gives 0.
std::int32_t plAiReceiverLane(game::Player* p, game::Player* R)
{
    if (p == nullptr || R == nullptr)
        return 0;
    const std::uint16_t toR = angTo(p, R);
    const std::uint16_t c = diff(toR, p->st.goalAngle);
    // Squared reach to just beyond the receiver: at 2048 it is 4194304 + 262144, a reach of about
    // 2111. The quarter used below is half that reach, about 1055.
    const float r = dSq(p, R) + sq(512.0f);
    std::int32_t result = 0;
    // The lanes lean from the receiver towards the goal, where the ball would run: with the goal
    // 0x1000 away from him this one turns by 0x800 and the second by 0x555.
    const std::uint16_t A = toward(toR, p->st.goalAngle, static_cast<std::uint16_t>(c / 2));
    if (!clearSq(p, A, 0x800, r) && clearSq(p, A, 0x800, r / 4.0f))
        result = 2;
    const std::uint16_t B = toward(toR, p->st.goalAngle, static_cast<std::uint16_t>(c / 3));
    if (!clearSq(p, B, 0xC00, r) && clearSq(p, B, 0xC00, r / 4.0f))
        result = 2;
    // Comes last on purpose, since a very deep receiver overrides a blocked lane.
    if (dirOf(p) * R->st.pos[0] > 11033.0f)
        result = 1;
    return result;
}

bool plAiTryThroughPass(game::Player* p, std::int32_t k)
{
    if (p == nullptr)
        return false;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::int32_t L = t->comLevel;
    // 1., 2.
    if (L < 5 && plAiMayKeepDribbling(p))
        return false;
    // A running hold or a tactic entry 2 rules the pass out before anything is drawn.
    if (t->holdCount > 0 || gameAiHasTacticEntry(2, p))
        return false;
    if (L == 0)
        return false;
    if (L == 1) {
        if (percent(sa(p, 12, 30) / 10))
            return false;
    } else if (plAiTryThroughPassB(p, k)) {
        // From level 2 on the scored search goes first, and its entry ends the decision; level 1
        // goes without it.
        return true;
    }
    // 3., 4., 5.
    if (t->ratedBallPlayer != p->st.slot)
        return false;
    const std::uint16_t h = plAiHeading(p);
    const std::uint8_t sit = t->attackSituation;
    if (sit == 3 || sit == 6 || sit == 13)
        return false;
    const bool H = sit == 12;
    if (p->st.action == 14)
        return false;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing;
    // 6.
    const std::uint8_t of = gameSideBallPlayer(side ^ 1, 0);
    const game::Player* O = validSlot(of) ? slotPlayer(of) : nullptr;
    if (O != nullptr && zoneClass(p) != 5 && d * O->st.pos[0] > d * p->st.pos[0]) {
        // The better the ability, the narrower the cone that must be clear: a value of 50 takes
        // 1280 off 0x4000 and leaves 15104. This is asked only when the opposing ball player
        // stands deeper than the holder.
        const std::int32_t w = 0x4000 - sa(p, 25, 40) * 256 / 10;
        if (!clearSq(p, base, static_cast<std::uint16_t>(w), sq(1536.0f)) && t->goalPathOpen != 0 && facing == base)
            return false;
    }
    // 7., 8.
    const bool turning = plAiIsTurning(p);
    // A turn with 45 degrees or less left ends the attempt. A longer one goes on, but it bars the
    // forward search and the last search below.
    if (turning && diff(facing, base) <= 0x2000)
        return false;
    if (plAiTryRunnerPass(p))
        return true;
    // 9.
    if (t->supportFlag != 0 && diff(p->st.goalAngle, h) <= 0x4000)
        return false;
    if (zoneClass(p) == 5 && plAiGoalRunChance(p, 0))
        return false;
    if (plAiBallInOwnZone(p))
        return false;
    // 10. The gate size.
    std::int32_t n = (99 - sa(p, 12, 30)) / 5 + 2;
    if (H) {
        n /= 2;
    } else {
        switch (L) {
        case 0:
        case 1: n = 2 * n; break;
        case 2: break;
        case 3: n = 2 * n / 3; break;
        case 4: n = n / 2; break;
        default: n = n / 3; break;
        }
    }
    if (k != 0)
        n /= 2;
    // Set after all the scaling, so these two role keys override level, situation and k.
    if (roleKey(p, 6) || roleKey(p, 7))
        n = 0;
    // 11. The searches.
    const float ax = absf(p->st.pos[0]);
    const bool kicking = p->st.action == 2 && p->st.subState >= 0x40;
    // Each gated search draws afresh, so a failed draw here does not close the later ones.
    if (roll(n) == 0 && ax < 9264.0f) {
        if (game::Player* q = search(p, plAiCanWallPass, true)) {
            passEntry(p, 1, q->st.slot);
            return true;
        }
    }
    // How far short of 9264 the wide pass may start: from 8752 normally, from 7728 when facing
    // back, and from 6704 with trait 24 as well. This search has no draw.
    float lim = facesBack(p) ? 1536.0f : 512.0f;
    if (trait(p, 24))
        lim += 1024.0f;
    if (ax > 9264.0f - lim && t->goalPathOpen == 0) {
        if (game::Player* q = search(p, plAiCanPassWide, true)) {
            passEntry(p, 1, q->st.slot);
            const float g = static_cast<float>(q->st.goalDistSq);
            const std::uint16_t e = diff(q->st.goalAngle, q->st.baseFacing);
            // g is squared. A receiver between 4096 and 6144 from goal may be up to 0x1800 off it,
            // one further out, up to 10240, only 0x1700; inside 4096 he gets no shot entry here.
            if ((g > sq(4096.0f) && g < sq(6144.0f) && e < 0x1800) || (g > sq(4096.0f) && g < sq(10240.0f) && e < 0x1700))
                shotEntry(q, 0);
            return true;
        }
    }
    if (roll(n) == 0 && ax < 9264.0f) {
        if (game::Player* q = search(p, plAiCanPassIntoRun, true)) {
            passEntry(p, 1, q->st.slot);
            return true;
        }
    }
    // The gate is doubled, so this search opens less often than the two above. An open goal path
    // with the holder nearly facing his base direction shuts it.
    if (!(t->goalPathOpen != 0 && diff(facing, base) < 0x2800) && roll(2 * n) == 0 && !turning && !kicking) {
        if (game::Player* q = search(p, plAiCanPassForward, true)) {
            passEntry(p, 1, q->st.slot);
            return true;
        }
    }
    if (!((zoneClass(p) == 4 && t->ballPlayerFacesBack == 0) || kicking)) {
        // The one search that runs from the first slot up, and it needs no draw.
        if (game::Player* q = search(p, plAiCanPassToRunner, false)) {
            passEntry(p, 1, q->st.slot);
            return true;
        }
    }
    // 12. The last search.
    std::int32_t c = sa(p, 14, 40) / 5 + gameAiThroughBallSetting(side);
    if (roll(50) < gameCheckSetPieceRole(p, 1))
        c += 50;
    if (sit == 2 || sit == 3 || sit == 5 || sit == 6 || sit == 13)
        c /= 10;
    if (roleKey(p, 7) || roleKey(p, 8))
        c = 120;
    if (!possession() || p->st.action == 2 || turning)
        return false;
    if (!(roll(120) < c) || diff(h, base) > 0x4000)
        return false;
    // 13.
    game::Player* pick = nullptr;
    std::int32_t pc = 0;
    for (std::uint32_t i = outfieldFirst(side); i < outfieldFirst(side) + 10; ++i) {
        game::Player* q = slotPlayer(i);
        if (!active(q) || q == p)
            continue;
        const std::int32_t r = plAiThroughPassKind(p, q, k);
        if (r == 0)
            continue;
        // Every team-mate is tested and the deepest accepted one kept. On equal depth the lower
        // slot stays, and pc must change together with pick because it chooses the entry kind.
        if (pick == nullptr || d * q->st.pos[0] > d * pick->st.pos[0]) {
            pick = q;
            pc = r;
        }
    }
    if (pick == nullptr)
        return false;
    passEntry(p, pc == 1 ? 3 : 2, pick->st.slot);
    return true;
}

bool plAiTryRunnerPass(game::Player* p)
{
    if (p == nullptr || goalPathOpen(p) || zoneClass(p) == 4)
        return false;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const float px = p->st.pos[0], pz = p->st.pos[2];
    // Stronger levels and trait 21 skip runners beyond the other side's line; the rest may still
    // play them.
    const bool onsideOnly = comLevel(p) >= 3 || trait(p, 21);
    const float otherLine = offsideLine(side ^ 1);
    const std::int32_t rate = gameAiStepRate(gameAiForwardPassRate(side), gameAiForwardPassShift(side));
    for (std::uint32_t i = 0; i < 10; ++i) {
        game::Player* q = slotPlayer(outfieldFirst(side) + 9 - i);
        if (!active(q) || q == p)
            continue;
        const float qx = q->st.pos[0], qz = q->st.pos[2];
        if (absf(qx) > 11033.0f || absf(px - qx) > 4096.0f)
            continue;
        if (onsideOnly && d * qx > d * otherLine)
            continue;
        // A runner slightly behind can qualify through a quarter of his sideways distance: at
        // depth 4600 and 2000 to the side he counts as 5100, ahead of a holder at 5000.
        if (plAiRunToGoalOpen(q) == 0 || !(d * qx + absf(pz - qz) / 4.0f > d * px))
            continue;
        // The band by pass class and rating; for the forward and wide
        // classes the rating thresholds are taken from the highest down.
        const std::uint8_t cls = passClass(q), r = rating(q);
        // A rating of 60 gives band 2 in class 1 or 4 but band 0 in class 0. Band 0, which every
        // other class also gets, drops the man.
        int band = 0;
        if (cls == 0 && r > 80)
            band = 1;
        else if (cls == 1 || cls == 4)
            band = r > 80 ? 3 : (r > 50 ? 2 : (r > 20 ? 1 : 0));
        if (band == 0)
            continue;
        const float dz = absf(pz - qz);
        // The top band needs no draw, no facing test and no clear lane, just less than 4096 to the
        // side.
        if (band == 3) {
            if (dz >= 4096.0f)
                continue;
            passEntry(p, 0, q->st.slot);
            return true;
        }
        const std::uint16_t a = angTo(p, q);
        if (band == 1 && diff(a, p->st.baseFacing) > 0x3800)
            continue;
        // Two separate chances, either of which is enough: a rate of 60 alone succeeds in 30 of
        // 100 draws. When both fail, the search goes on with the next team-mate.
        if (!(roll(200) < rate) && !(roll(100) < gameCheckSetPieceRole(q, 3)))
            continue;
        const float ds = dSq(p, q);
        if (!(ds < sq(4096.0f)) || dz >= (band == 1 ? 3072.0f : 3584.0f) || !clearSq(p, a, 0x1000, ds))
            continue;
        passEntry(p, 0, q->st.slot);
        return true;
    }
    return false;
}

bool plAiTryThroughPassB(game::Player* p, std::int32_t k)
{
    if (p == nullptr)
        return false;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const std::int32_t L = t->comLevel;
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing, goal = p->st.goalAngle;
    const float px = p->st.pos[0], pz = p->st.pos[2];
    // 1.
    const std::int32_t s = sa(p, 25, 40);
    // Push level 0 lowers the chance of giving up in step 3: an ability of 50 gives 20 in 100, and
    // one of 30 or less gives none.
    const std::int32_t D = gameAiPushLevel(side) == 0 ? s - 30 : s;
    const std::uint8_t F = L >= 5 ? gameAiFindFreeRunner(p) : 0;
    const bool G = diff(facing, goal) < 0x4000;
    const bool sit12 = t->attackSituation == 12;
    // 2. The holder's own way to goal.
    int mode = 0;
    // Mode 2 means the way to goal is open now, mode 1 only that a run is worth a chance. Both
    // respect the keeper and the role keys, while trait 16 and the base direction count in mode 2
    // alone.
    if (t->goalPathOpen != 0 || plAiRunToGoalOpen(p) != 0)
        mode = 2;
    else if (plAiGoalRunChance(p, 0))
        mode = 1;
    if (mode != 0) {
        if (dSq(p, opposingKeeper(p)) < sq(3072.0f))
            return false;
        if (roleKey(p, 3) || roleKey(p, 2))
            return false;
        if (mode == 2 && (trait(p, 16) || diff(goal, base) < 0x1000))
            return false;
    }
    // 3. This draw does not look at the random switch.
    if (L < 5 && (p->st.action == 25 || (p->st.action == 14 && p->st.subState == 0x80)) &&
        static_cast<std::int32_t>(sysRandomNext() % 100u) < D)
        return false;
    // 4., 5.
    if (k == 0) {
        // Gives up the pass when the way to goal is clear and no team-mate stands in the wider
        // cone up to the goal distance. Code 2 asks for his own side, and goalDistSq fits because
        // the count takes a squared reach.
        if (clearSq(p, goal, 0x2000, sq(2304.0f)) &&
            plAiCountInConeCore(p, goal, 0x3000, static_cast<float>(p->st.goalDistSq), 2) == 0)
            return false;
        if (plAiHoldBeatenMarker(p) != 0)
            return false;
    }
    if (plAiBallInOwnZone(p) || diff(base, goal) >= 0x3000 || L <= 1)
        return false;
    if (L == 2 && !trait(p, 21) && !percent(sa(p, 12, 30) + (sit12 ? 30 : 0)))
        return false;
    // 6.
    std::int32_t B = sa(p, 12, 30) + 20 * (1 + (trait(p, 20) ? 1 : 0) + (trait(p, 21) ? 1 : 0));
    if (gameAiComLevel(p) >= 4)  // his own level: the setting moved by his ability
        B += 50;
    if (roleKey(p, 6) || B > 100)
        B = 100;
    // 7. Team-mates from the last slot down; equal scores replace.
    const float Lo = offsideLine(side ^ 1);
    game::Player* pick = nullptr;
    std::int32_t pickLane = 0, best = 0;
    for (std::uint32_t i = 0; i < 10; ++i) {
        game::Player* q = slotPlayer(outfieldFirst(side) + 9 - i);
        if (!active(q) || q == p)
            continue;
        const float qx = q->st.pos[0], qz = q->st.pos[2];
        if (absf(qx) > 12057.0f)
            continue;
        if (percent(B) && d * qx > d * Lo) {
            // A man beyond the line stays in only if he is within 512 of it, has his target onside
            // and will be back onside in ten steps. When the draw fails, the line is ignored for
            // him.
            if (absf(Lo - qx) > 512.0f || d * q->st.targetX > d * Lo || d * (qx + 10.0f * q->st.vel[0]) > d * Lo)
                continue;
        }
        const float ds = dSq(p, q);
        const float e = absf(px - qx);
        // At B 50 a gap along x of up to 5096 passes freely, at B 100 up to 6096. A longer one
        // needs the receiver free of opponents within that same gap.
        if (ds > sq(7936.0f) || (e > static_cast<float>(20 * B + 4096) && plAiOpponentWithin(q, e * e)) ||
            absf(pz - qz) > 6144.0f)
            continue;
        // Credit for sideways distance when depths are compared: 2000 to the side gives 1000, and
        // 6000 is capped at 2560.
        const float lead = std::min(absf(pz - qz) / 2.0f, 2560.0f);
        if ((G && absf(qz) > 5160.0f) || rating(q) <= 1)
            continue;
        const std::uint16_t a = angTo(p, q);
        // A well-rated man in a cheap direction skips both tests here. The others must be roughly
        // in front, unless they are the free runner F, and at least 2560 from goal.
        if (!(rating(q) > 20 && cost(p, a) < 80)) {
            if (q->st.slot != F && diff(a, facing) > 0x4800)
                continue;
            if (static_cast<float>(q->st.goalDistSq) < sq(2560.0f))
                continue;
        }
        const std::int32_t lane = plAiReceiverLane(p, q);
        if (lane == 2 && zoneClass(p) == 5)
            continue;
        bool ok = false;
        const std::int32_t g = plAiRunToGoalOpen(q);
        // k picks which answer of plAiRunToGoalOpen is wanted: 1 from k 2 on, otherwise 2.
        if (k >= 2)
            ok = g == 1 && d * qx + lead > d * px;
        else
            ok = g == 2 && d * qx + lead > d * px;
        bool k2 = true;
        if (k == 2) {
            const float lead2 = std::max(lead, 1536.0f);
            // For k 2 a free receiver with clear ground before him passes even if the test above
            // failed. The blocked-line test must follow, as it takes back the approval of a man
            // behind the holder.
            if (d * qx + lead2 > d * px && clearSq(q, q->st.goalAngle, 0x1000, sq(2048.0f)) && !near(q, 1024.0f))
                ok = true;
            if (d * qx < d * px && !clearSq(p, a, 0x2000, ds))
                ok = false;
            k2 = static_cast<float>(q->st.goalDistSq) < sq(6144.0f) && diff(q->st.goalAngle, q->st.baseFacing) < 0x1800;
        }
        if (!ok || !k2)
            continue;
        // The pass has to bring the ball closer to the middle, stay within the central strip or
        // get the holder out of a blocked way ahead.
        bool cand = absf(qz) < absf(pz) || (absf(pz) < 5160.0f && absf(qz) < 5160.0f) ||
                    !clearSq(p, base, 0x2000, sq(2048.0f)) || !clearSq(p, base, 0x3000, sq(1536.0f));
        if (zoneClass(p) == 5 && absf(pz) < 2344.0f && absf(qz) > 2344.0f)
            cand = false;
        if (!cand)
            continue;
        // A man on the middle line gains 68, one 4889 from it 30. One who is further from halfway
        // in the same half also gains 1 for each 128 units, so 1280 gives 10.
        std::int32_t score = rating(q) + static_cast<std::int32_t>((8729.0f - absf(qz)) / 128.0f);
        if ((px >= 0.0f) == (qx >= 0.0f) && absf(qx) > absf(px))
            score += static_cast<std::int32_t>(absf(px - qx) / 128.0f);
        if (score >= best && !(diff(q->st.moveDir, q->st.baseFacing) >= 0x4800 && q->st.speed != 0)) {
            best = score;
            pick = q;
            pickLane = lane;
        }
    }
    // 8.
    if (pick != nullptr) {
        passEntry(p, pickLane == 0 ? 1 : (pickLane == 1 ? 10 : 2), pick->st.slot);
        if ((plAiRunToGoalOpen(pick) != 0 && plAiInAttackedPenaltyArea(pick)) || k == 2) {
            shotEntry(pick, 0);
            // The receiver's nearest team-mate may be the passer himself; the second nearest then
            // takes the follow-up shot entry.
            std::uint8_t n = pick->st.nearBySide[side][0];
            if (n == p->st.slot)
                n = pick->st.nearBySide[side][1];
            if (validSlot(n))
                shotEntry(slotPlayer(n), 0);
        }
        return true;
    }
    // 9. A lay-off inside the box.
    if (!plAiInAttackedPenaltyArea(p) || t->ballPlayerFacesBack == 0)
        return false;
    game::Player* last = nullptr;
    for (std::uint32_t i = 0; i < 10; ++i) {
        game::Player* q = slotPlayer(outfieldFirst(side) + 9 - i);
        // The loop does not stop at a match, so counting down leaves the lowest suitable slot in
        // last.
        if (active(q) && q != p && plAiInAttackedPenaltyArea(q) && absf(q->st.pos[2]) <= 2344.0f && rating(q) > 20)
            last = q;
    }
    if (last == nullptr)
        return false;
    passEntry(p, 10, last->st.slot);
    shotEntry(last, 2);
    return true;
}
