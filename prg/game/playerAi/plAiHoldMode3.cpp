// Holding mode 3 of the computer's ball holder: a wide player plays down
// the wing, crosses, cuts back, turns or takes the ball to the corner flag,
// and goes back to mode 1 once he is no longer wide.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHoldSteps.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

using namespace carry;
using namespace holdstep;

namespace {

// Toward the pitch's long axis, and toward the near touch line.
std::uint16_t inwardOf(const game::Player* p) { return p->st.pos[2] >= 0.0f ? 0x4000 : 0xC000; }
// Exactly opposite to inwardOf, with z = 0 counted on the same side in both.
std::uint16_t touchOf(const game::Player* p) { return p->st.pos[2] >= 0.0f ? 0xC000 : 0x4000; }
// Angle 0 points along +x, so the quarter turns on either side of it, below 0x4000 and from 0xC000
// up, attack that end.
bool attacksPlusX(const game::Player* p) { return p->st.baseFacing < 0x4000 || p->st.baseFacing >= 0xC000; }
// The cut-back row: back and inward from the holder's wing.
std::uint32_t cutBackRow(const game::Player* p)
{
    // The row depends on both the wing and the direction of attack, since the same wing needs
    // mirrored octants at the other end.
    const bool plusZ = p->st.pos[2] > 0.0f;
    if (attacksPlusX(p))
        return plusZ ? 5 : 4;
    return plusZ ? 3 : 2;
}
// A lane toward a point is tried as far as the point.
bool laneClear(const game::Player* p, float x, float z, std::int32_t w)
{
    // A width of zero or less counts as blocked, not as a free line. Callers that subtract from a
    // width rely on this.
    if (w <= 0)
        return false;
    return gameAiIsDirectionClear(p, p->angleToPoint(x, z), static_cast<std::uint16_t>(w > 0xFFFF ? 0xFFFF : w),
                                  p->distSqToPointF(x, z));
}
// Gives the holder the pass and the receiver his own tactic 4. The second part is skipped for an
// invalid slot, and the slot is returned unchanged.
std::uint8_t passTo(game::Player* p, std::uint8_t r)
{
    gameAiAddPassTactic(0, p, r);
    if (game::Player* q = validSlot(r) ? slotPlayer(r) : nullptr)
        gameAiAddPassTactic(4, q, 255);
    return r;
}

}  // namespace

// ------------------------------------------------------------ helpers

bool plAiHoldModeThreeExit(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    // The mode cannot be left while the countdown runs, which gives each step set with one a
    // minimum duration.
    if (t == nullptr || plAiHoldCountdown(p) != 0)
        return false;
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::int32_t rc = roleClass(p);
    if (rc == 3) {
        if (absf(z) <= 5160.0f) {
            plAiSetHoldMode(p, 1);
            return true;
        }
        // The holder goes back to mode 1 with an extra argument of 2 and a fresh countdown,
        // written after the mode call so that fr(48) stands.
        if (t->ballPlayerFacesBack != 0 && absf(x) < 7216.0f) {
            plAiSetHoldMode(p, 1, 2);
            plAiHoldCountdown(p) = fr(48);
            return true;
        }
    }
    // A class 3 player who met neither test above leaves here as well. Those who remain in mode 3
    // are class 4, and class 5 from 2344 off the long axis.
    if ((rc != 4 && rc != 5) || (rc == 5 && absf(z) < 2344.0f)) {
        plAiSetHoldMode(p, 1);
        return true;
    }
    return false;
}

bool plAiHoldCutInChance(game::Player* player)
{
    game::Player* p = player;
    if (team(p) == nullptr || cost(p, inward(p)) > 69)
        return false;
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint16_t G = p->st.goalAngle;
    const std::int32_t s10 = scale(p, 10, 40);
    // Scaled values of 60 and 80 give 30 + 40 = 70, and the trait raises this to 100. The role key
    // adds 99 and makes the chance nearly certain by itself.
    std::int32_t q = s10 / 2 + scale(p, 25, 40) / 2 + (trait(p, 16) ? 30 : 0);
    if (roleKey(p, 3))
        q += 99;
    const auto pct = [](std::int32_t v) { return static_cast<std::uint16_t>(v < 0 ? 0 : v); };
    // Wide and near the end, the front receivers decide once the draw has passed. With none, he
    // cuts in. With one, he does so if the goal side is clear and no opponent is within 768.
    // Otherwise, with up to three and a clear goal side, a second draw at half the chance is
    // needed.
    if (absf(z) > 5160.0f && absf(x) > 9264.0f && absf(x) < 12441.0f) {
        const std::int32_t k = gameAiFindFrontReceiver(p, 0);
        if (!gameRandomPercent(pct(q)))
            return false;
        if (k == 0)
            return true;
        const bool goalClear = clearSq(p, G, 0x2000, 1536.0f * 1536.0f);
        if (k == 1 && !near(p, 768.0f) && goalClear)
            return true;
        return k >= 1 && k <= 3 && goalClear && gameRandomPercent(pct(q / 2));
    }
    // Both draws must succeed. With q at 70 and a second threshold of 60, the holder cuts in about
    // 42 times in 100.
    if (plAiInAttackedPenaltyArea(p))
        return static_cast<std::int32_t>(sysRandomNext() % 100) < q &&
               static_cast<std::int32_t>(sysRandomNext() % 100) < s10 + (trait(p, 16) ? 30 : 0);
    return roll(100) < gameCheckSetPieceRole(p, 18);
}

// The preferred wing depends on the foot bit and on the direction of attack, and it is swapped
// when the ball player faces back. A player without ability data is never on his strong side.
bool plAiOnStrongFootSide(const game::Player* player)
{
    const game::Player* p = player;
    if (p == nullptr || p->abilities == nullptr)
        return false;
    // The highest value of this three-bit field makes both wings count as strong.
    if (((p->abilities[28] >> 3) & 7) == 7)
        return true;
    // The factor d mirrors the pitch, so one sign test serves both directions of attack. With the
    // foot bit clear, d = -1 and z = -6000 give 6000, the strong side.
    const float dz = dirOf(p) * p->st.pos[2];
    const bool left = (p->abilities[0] & 1) != 0;
    bool strong = (!left && dz > 0.0f) || (left && dz < 0.0f);
    const gameAiTeam* t = team(p);
    if (t != nullptr && t->ballPlayerFacesBack != 0)
        strong = !strong;
    return strong;
}

// First come the cases that rule a cross out, then an immediate yes close to the goal line, and
// then a score that makes the lane test easier to pass. Random draws take part, so two calls in
// one frame can give different answers.
bool plAiHoldCrossChance(game::Player* player, std::int32_t* scoreOut)
{
    game::Player* p = player;
    if (scoreOut != nullptr)
        *scoreOut = 0;
    gameAiTeam* t = team(p);
    const game::Ball* b = ball();
    if (t == nullptr || b == nullptr)
        return false;
    switch (b->touchKind) {
    case 0: case 1: case 2: case 5: case 8: break;
    default: return false;
    }
    const std::int32_t L = t->comLevel;
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    const std::uint8_t side = sideOf(p);
    // The two lowest levels must carry the ball further before crossing: level 0 to 9264 and level
    // 1 to 8240.
    if ((L == 0 && absf(x) < 9264.0f) || (L == 1 && absf(x) < 8240.0f))
        return false;
    if (!gameAiBallLowCentral())
        return false;
    if (b->touchKind == 6 && absf(b->pos[0]) < 6681.0f)
        return false;
    // An open path to goal is worth more than a cross until the holder is almost at the end. Near
    // the long axis, or with the goal less than 33.75 degrees off his base facing, there is
    // nothing to cross from.
    if ((t->goalPathOpen != 0 && absf(x) < 12057.0f) || absf(z) < 2344.0f || diff(G, B) < 0x1800)
        return false;
    const std::int32_t fr2 = gameAiFindFrontReceiver(p, 0);
    const std::int32_t since = static_cast<std::int32_t>(t->framesSinceKick);
    // With his back to play and fewer than two receivers in front, he waits until fr(128) frames
    // have passed since the kick.
    if (t->ballPlayerFacesBack != 0 && fr2 < 2 && since < fr(128))
        return false;
    const std::uint8_t a = p->st.action;
    // The tolerance grows with the level, from 256 (about 1.4 degrees) at level 0 to 2816 (about
    // 15.5 degrees) at level 5.
    const bool facingOk = diff(f, B) < static_cast<std::uint16_t>(512 * L + 256);
    if ((((a == 1 || a == 19) || (a == 2 && !plAiIsBallControlBusy(p))) && absf(x) > 12569.0f) ||
        ((a == 3 || a == 25) && absf(x) > 11289.0f)) {
        if (facingOk) {
            if (scoreOut != nullptr)
                *scoreOut = 100;
            return true;
        }
    }
    if (a == 11) {
        const game::MatchState* s = game::gameMatch();
        const float sx = s != nullptr ? static_cast<float>(s->aiFrame.heldBallSpot[0]) : 0.0f;
        const float sz = s != nullptr ? static_cast<float>(s->aiFrame.heldBallSpot[1]) : 0.0f;
        // The ball spot may be up to 1024 away while the ball moves within 135 degrees of the
        // facing, but just 256 away when it comes back at him.
        const float lim = diff(b->dir, f) < 0x6000 ? 1024.0f : 256.0f;
        if (p->distSqToPointF(sx, sz) > lim * lim)
            return false;
        if (d * b->pos[0] < d * x && diff(b->dir, f) < 0x2000)
            return false;
    }
    if (a == 14 && diff(b->dir, G) > 0x4000)
        return false;
    const std::int32_t fb = t->ballPlayerFacesBack != 0 ? 1 : 0;
    if (absf(x) < 11801.0f && (t->attackSituation == 3 || t->attackSituation == 6 || t->attackSituation == 13)) {
        // The radius is 640, or 1408 when the ball player faces back. With nobody inside it and a
        // clear way to goal, he should carry on instead of crossing.
        const float r = static_cast<float>(768 * fb + 640);
        if (!near(p, r) && clearSq(p, G, 0x3000, 1536.0f * 1536.0f))
            return false;
        if (plAiCountInConeCore(p, G, 0x2000, 1280.0f * 1280.0f, 2) != 0 ||
            plAiCountInConeCore(p, f, 0x2000, 400.0f * 400.0f, 2) != 0)
            return false;
    }
    std::int32_t score = gameAiHolderSetting(side) / 10;
    if (plAiOnStrongFootSide(p))
        score += 20 + 10 * (7 - static_cast<std::int32_t>(p->abilities != nullptr ? (p->abilities[28] >> 3) & 7 : 0));
    else
        score += 10 * (static_cast<std::int32_t>((abilityWord(p, 7) >> 11) & 7u) - 7);
    if (!clearSq(p, touchOf(p), 0x4000, 1536.0f * 1536.0f))
        score += 10 * fr2;
    // Projects the position by 32 times the velocity. A holder about to drift back out of the
    // crossing zone is pushed to cross now.
    if (absf(x) > 9264.0f && absf(x + 32.0f * p->st.vel[0]) < 9264.0f)
        score += 20 * fr2;
    if (diff(f, G) < 0x2000)
        score += scale(p, 25, 40) / 10;
    if (roll(50) < gameCheckSetPieceRole(p, 1) || roll(50) < gameCheckSetPieceRole(p, 13))
        score += 10;
    if (diff(f, G) > 0x4000)
        score += 10;
    const std::uint8_t role6 = gameFindRole6Player(side);
    if (role6 != 0) {
        game::Player* q = slotPlayer(role6);
        if (q != nullptr && plAiInAttackedPenaltyArea(q))
            score += 4 * gameCheckSetPieceRole(q, 6);
    }
    if (absf(x) > 12057.0f && diff(B, G) < 0x1800)
        score += 10;
    if (t->ballPlayerFacesBack != 0 && fr2 > 0 && since > fr(256))
        score += 100;
    if (roleKey(p, 9))
        score += 100;
    // The clamp also keeps the lane widths below positive, because laneClear treats zero or less
    // as blocked.
    score = score < 0 ? 0 : score > 100 ? 100 : score;

    const float px = d * 10649.0f;
    const std::uint16_t lane = p->angleToPoint(px, 0.0f);
    std::uint16_t allowed = absf(x) <= 9264.0f ? 0x4600 : 0x4800;
    // The wider facing limit lets him cross from a more awkward angle, either when a narrow lane
    // is open but a wide one is not, or by a draw on half the score when the lane is wide open and
    // the goal path closed.
    if (fr2 > 0 && gameAiWidePlayFlag(t) == 0 &&
        ((laneClear(p, px, 0.0f, 0x1000) && !laneClear(p, px, 0.0f, 0x3000)) ||
         (laneClear(p, px, 0.0f, 0x3000) && t->goalPathOpen == 0 &&
          gameRandomPercent(static_cast<std::uint16_t>(score / 2)))))
        allowed = 0x5800;
    if (diff(f, lane) < allowed) {
        // A higher score narrows the lanes and makes them easier to find clear: score 0 gives
        // 2048, 3072 and 6144, score 100 gives 1548, 2472 and 4244. All three must be clear toward
        // the same target point.
        const std::int32_t w1 = 0x800 - 5 * score, w2 = (0x200 - score) * 6, w3 = 0x1800 - 19 * score;
        bool open = false;
        for (float tx : {px, d * 12057.0f})
            if (laneClear(p, tx, 0.0f, w1) && laneClear(p, tx, 0.0f, w2) && laneClear(p, tx, 0.0f, w3))
                open = true;
        if (open) {
            const std::int32_t m = 50 - scale(p, 14, 40) / 4 - scale(p, 25, 40) / 4;
            // The last draw can stop the cross only when the ball player faces back. A clear lane
            // still needs at least one front receiver.
            if (!(score < roll(m) && t->ballPlayerFacesBack != 0))
                return fr2 > 0;
        }
    }
    return false;
}

// Returns 0 for no turn, 1 for a turn straight back and 2 for a turn bent from the goal direction.
// Both turns leave a step number that plAiHoldBallMode3 converts on its next call.
std::int32_t plAiHoldWingTurnBack(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 0;
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    if (absf(z) < 5160.0f || t->goalPathOpen != 0)
        return 0;
    // On the wrong foot side the turn is allowed one time in ten, or freely when randomness is
    // switched off.
    if (!(plAiOnFootSide(p) || !randomOn() || sysRandomNext() % 10 == 0))
        return 0;
    const game::Player* o = opposingLead(p);
    // The turn is meant to leave behind an opponent who runs the same way, so he must move within
    // 78.75 degrees of the holder and be more than 512 away. Ability widens the blocked cone that
    // is looked for: a value of 80 gives 8192 + 1280 = 9472.
    if (!(absf(x) > 8752.0f && p->st.ballDist <= 256 &&
          !clearSq(p, G, static_cast<std::uint16_t>(16 * scale(p, 10, 40) + 0x2000), 1792.0f * 1792.0f) &&
          !plAiIsBallControlBusy(p) && o != nullptr && diff(o->st.moveDir, p->st.moveDir) < 0x3800 &&
          perceivedSq(p, o->st.slot) > 512.0f * 512.0f))
        return 0;
    if (diff(f, B) >= 0x2000)
        return 0;
    const std::uint16_t back = add(B, 0x8000);
    if (clearSq(p, back, 9728, 1536.0f * 1536.0f)) {
        gameAiAddStickEntry(p, 1, back);
        if (plAiDirectionStillGood(p, 0xFFFF) && !near(p, 512.0f))
            gameAiAddMoveTactic(p, 7);
        plAiSetHoldModeStep(p, 2);
        plAiHoldCountdown(p) = fr(32);
        return 1;
    }
    // If the way straight back is taken, the goal direction turned 45 degrees toward it is tried.
    // Step 13 steers by the same formula, so the two must stay in agreement.
    const std::uint16_t g = toward(G, back, 0x2000);
    if (clearSq(p, g, 0x2000, 1536.0f * 1536.0f)) {
        gameAiAddStickEntry(p, 1, g);
        plAiSetHoldModeStep(p, 5);
        plAiHoldCountdown(p) = fr(32);
        return 2;
    }
    return 0;
}

// Both ways to a true result need a front receiver. The first makes no entry, the second adds move
// tactic 7, and the caller still asks for a cross chance afterwards.
bool plAiHoldWideTurnIn(game::Player* player, std::uint16_t dir)
{
    game::Player* p = player;
    if (gameAiFindFrontReceiver(p, 0) == 0)
        return false;
    const std::uint16_t in = inwardOf(p), f = p->st.facing;
    if (diff(f, in) < 0x4800 && diff(dir, in) > 0x5FFF && plAiCheckModeThree(p, 1))
        return true;
    if (diff(p->st.goalAngle, f) >= 0x4000 && !near(p, 512.0f) && !plAiOnStrongFootSide(p)) {
        gameAiAddMoveTactic(p, 7);
        return true;
    }
    return false;
}

// Searches in order of preference: cut-back row, end row, run direction, then straight back.
// Returns 0 with the result in carrierStickAngle, or -1 when nothing was found.
std::int32_t plAiHoldWingDirection(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return -1;
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    const std::uint16_t back = add(B, 0x8000);
    const std::uint32_t k = diff(f, inwardOf(p)) < 18432 ? 50 : 30;
    const bool nearLine = t->ballPlayerFacesBack != 0 || diff(f, touchOf(p)) < 6144;
    std::uint16_t c = 0xFFFF;
    // The cut-back row opens beyond 12057, or already beyond 11801 when the ball player faces back
    // or the holder faces the touch line.
    if (absf(x) > static_cast<float>(12057 - 256 * (nearLine ? 1 : 0)) && absf(z) < 6184.0f)
        c = gameAiFirstCheapOctant(p, cutBackRow(p), 3, k);
    if (c == 0xFFFF)
        c = gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 3, k);
    if (c == 0xFFFF) {
        if (plAiHoldPickRunDirection(p) == -1)
            return -1;
        // plAiHoldPickRunDirection hands its result over through this shared field, so it must be
        // read before anything else writes the field.
        c = t->carrierStickAngle;
    }
    if (c == 0xFFFF && absf(x) > 9264.0f && gameAiFindFrontReceiver(p, 0) != 0 && diff(f, B) < 0x2000)
        c = back;
    // The mode clears the dash flag before calling this function, so a flag set here lasts until
    // the final push of the same frame.
    if (c != 0xFFFF && c == back && diff(f, back) < 0x2000 && near(p, 192.0f) &&
        clearSq(p, back, 0x2000, 3584.0f * 3584.0f))
        t->carrierDash = 1;
    const game::Player* o = opposingLead(p);
    if (!clearSq(p, G, 0x3000, 1280.0f * 1280.0f) && clearSq(p, back, 0x3000, 1280.0f * 1280.0f) && o != nullptr &&
        o->st.speed > 4352) {
        const std::int32_t f16 = fr(16);
        const std::int32_t since = static_cast<std::int32_t>(t->framesSinceKick);
        // Time is split into windows of fr(16) frames and the holder heads back in every second
        // one, which makes him check and go. The test on f16 prevents a division by zero.
        if (t->ballPlayerFacesBack == 0 && absf(x) > 11056.0f && f16 > 0 && since % (2 * f16) < f16) {
            if (!turning(p))
                c = back;
        } else if (!clearSq(p, G, 0x2000, 1280.0f * 1280.0f) && absf(x) > 11033.0f) {
            c = back;
        }
    }
    if (c == 0xFFFF)
        return -1;
    t->carrierStickAngle = c;
    return 0;
}

// ------------------------------------------------------------ the mode

void plAiHoldBallMode3(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr || squad(p) == nullptr)
        return;
    if (stepOf(p) == 0) {
        // The chance to cut in picks step 3 or 1, but wasting time overrides both with step 16.
        // The countdown set here also holds off plAiHoldModeThreeExit.
        std::int32_t s = plAiHoldCutInChance(p) ? 3 : 1;
        if (plAiShouldWasteTime(p))
            s = 16;
        setStep(p, s, fr(32));
    }
    if (plAiHoldModeThreeExit(p))
        return;
    t->carrierDash = 0;
    const std::uint16_t across = inward(p);
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing, own = p->st.ownGoalAngle;
    const std::uint16_t back = add(B, 0x8000);
    const std::uint16_t h = plAiHeading(p);
    const std::int32_t L = t->comLevel;

    std::int32_t step = stepOf(p);
    // Steps 2 and 5 are requests left by plAiHoldWingTurnBack. They become the working steps 12
    // and 13, with a countdown of their own.
    if (step == 2 || step == 5) {
        step = step == 2 ? 12 : 13;
        setStep(p, step, fr(16));
    }
    switch (step) {
    case 12: case 13: {
        push(p, step == 12 ? back : toward(G, back, 0x2000), false);
        if (plAiHoldCrossChance(p, nullptr)) {
            gameAiAddPassTactic(4, p, 255);
            return;
        }
        if (gameAiFindFrontReceiver(p, 0) == 0) {
            plAiSetHoldStep(p, 1);
            return;
        }
        if (p->st.action == 2 || diff(f, back) < 0x4000) {
            if (p->st.action != 2 && diff(f, back) < 0x2000) {
                std::uint8_t r = gameAiPickPassReceiver(p, back, 0x2000, 80);
                // A receiver at 4096 or more is too far for the pass. He is noted as the requested
                // slot and the search is repeated, and the pass is made only if the new pick is
                // closer.
                if (r != 255 && perceivedSq(p, r) >= 4096.0f * 4096.0f) {
                    t->passRequestSlot = r;
                    r = gameAiPickPassReceiver(p, back, 0x2000, 80);
                }
                if (r != 255 && perceivedSq(p, r) < 4096.0f * 4096.0f) {
                    passTo(p, r);
                    return;
                }
            }
            // Once he has turned and no pass has come up before the countdown ends, he fixes his
            // facing to a snapped direction and returns to step 1.
            if (plAiHoldCountdown(p) == 0) {
                gameAiAddStickEntry(p, 4, snap(f));
                plAiSetHoldStep(p, 1);
            }
            return;
        }
        gameAiAddPassTactic(4, p, 255);
        return;
    }
    case 3: {
        if (gameAiTryShot(p) != 0)
            return;
        std::uint16_t dir = gameAiLeastCostOctantNear(p, across);
        // A turn above 78.75 degrees is started with a 45 degree piece, provided this costs less
        // than 10 more than the full turn.
        if (dir != 0xFFFF && diff(f, dir) > 0x3800) {
            const std::uint16_t tt = toward(f, dir, 0x2000);
            if (cost(p, tt) < cost(p, dir) + 10)
                dir = tt;
        }
        if (dir == 0xFFFF || !clearSq(p, dir, 0x3000, 1024.0f * 1024.0f)) {
            // Each try replaces the last, so the last limit decides.
            for (std::uint32_t limit : {0u, 30u, 50u, 75u}) {
                if (L >= 4 && limit == 75)
                    break;
                dir = gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 3, limit);
            }
            if (dir == 0xFFFF)
                for (std::uint32_t limit : {0u, 30u, 50u}) {
                    dir = gameAiFirstCheapOctant(p, z > 0.0f ? 6 : 7, 3, limit);
                    if (dir != 0xFFFF)
                        break;
                }
            if (dir == 0xFFFF)
                dir = gameAiLeastCostOctant(across, p, 1);
        }
        const bool cross = diff(across, f) < 0x3000 && gameAiFindFrontReceiver(p, 0) != 0 && diff(h, f) < 0x2000;
        if (holds(p) && cross) {
            gameAiAddPassTactic(11, p, 255);
            return;
        }
        // These stick entries do not end the step; the push at the end still follows.
        if (diff(across, f) < 0x1000 && absf(x) > 9264.0f && absf(z) > 2344.0f)
            gameAiAddStickEntry(p, 0, across);
        else if (absf(z) < 2344.0f)
            gameAiAddStickEntry(p, 0, G);
        if (dir != 0xFFFF) {
            if (diff(f, own) >= 0x6001) {
                if (diff(f, G) >= 0x4001 || (diff(G, B) >= 0x2001 && near(p, 512.0f) && cost(p, dir) >= 80 &&
                                             cost(p, add(G, 0x8000)) == 0))
                    gameAiAddStickEntry(p, 1, own);
            }
            if (plAiDirectionStillGood(p, dir) && diff(dir, G) < 0x2000)
                gameAiAddMoveTactic(p, 7);
            push(p, dir, false);
        }
        return;
    }
    case 4: {
        if (plAiTryPassKind(p, 4))
            return;
        // With the inside blocked, a team-mate on the opposite side is looked for. He must be
        // within 4096, past 8240 along the pitch and have no opponent within 1536.
        if (!clearSq(p, across, 0x1000, 1280.0f * 1280.0f)) {
            const std::uint8_t r = gameAiPickPassReceiver(p, add(across, 0x8000), 0x2000, 80);
            game::Player* q = r != 255 && validSlot(r) ? slotPlayer(r) : nullptr;
            if (q != nullptr && perceivedSq(p, r) < 4096.0f * 4096.0f && absf(q->st.pos[0]) > 8240.0f &&
                !plAiOpponentWithin(q, 1536.0f * 1536.0f)) {
                passTo(p, r);
                return;
            }
        }
        const std::uint16_t tt = gameAiLeastCostOctantNear(p, across);
        // When even the best inward octant costs 51 or more, he crosses. The two conditions add 30
        // each, so move tactic 8 comes along at most 60 times in 100.
        if (cost(p, tt) >= 51) {
            gameAiAddPassTactic(4, p, 255);
            std::int32_t q = 0;
            if (diff(across, f) < 0x2800 && !near(p, 3072.0f) && p->ability2(24) >= 85)
                q = 30;
            if (roleKey(p, 9))
                q += 30;
            if (gameRandomPercent(static_cast<std::uint16_t>(q)))
                gameAiAddMoveTactic(p, 8);
        }
        push(p, tt, false);
        return;
    }
    case 16: {
        plAiTurnDelay(p) = 0;
        if (!validSlot(nearestOpponent(p, 0))) {
            plAiSetHoldStep(p, 1);
            return;
        }
        const float cx = d * 13337.0f;
        // Near the corner's x the target moves halfway toward the holder, so that he aims more at
        // the touch line. With d = 1 and x = 12537 it becomes 12937.
        float tx = cx;
        if (absf(x - cx) < 1024.0f)
            tx = (x + cx) / 2.0f;
        const float tz = z >= 0.0f ? 8601.0f : -8601.0f;
        const std::uint16_t a = p->angleToPoint(tx, tz);
        const float s = p->distSqToPointF(tx, tz);
        // Any opponent in the way, whether toward the corner or along the heading, ends the time
        // wasting and returns him to step 1.
        if (!clearSq(p, a, 0x3000, 1536.0f * 1536.0f) || !clearSq(p, a, 0x4000, 512.0f * 512.0f) ||
            !clearSq(p, h, 0x2000, 768.0f * 768.0f)) {
            plAiSetHoldStep(p, 1);
            return;
        }
        const std::uint16_t af = diff(a, f);
        // He stops within 384 of the target, or earlier when he is already at the edge of the
        // pitch and not facing the target. Without possession he keeps pushing, because he cannot
        // stop a loose ball.
        const bool stop = (af >= 0xC00 && ((absf(x) > 12441.0f && af < 0x3000) || (absf(z) > 7705.0f && af >= 0x1000))) ||
                          s < 384.0f * 384.0f;
        if (possession() && stop) {
            if (p->st.speed == 0)
                plAiReleaseStick(p);
            else
                gameAiAddMoveTactic(p, 5);
            return;
        }
        push(p, a, false);
        return;
    }
    default:
        break;
    }

    // The default rule.
    std::int32_t score = 0;
    // The default rule serves step 1 and any step without a case above. Attempts on goal come
    // before crosses, and crosses before turning back or cutting in.
    if (gameAiTryShot(p) != 0 || plAiTryThroughPass(p, 0) || (absf(z) < 5160.0f && plAiTryPassKindD(p)))
        return;
    if (plAiHoldCrossChance(p, &score)) {
        gameAiAddPassTactic(4, p, 255);
        return;
    }
    if (plAiHoldWingTurnBack(p) != 0 || plAiTryPassKind(p, 3) || plAiPickRunEntry(p) != 0)
        return;
    if (possession() && diff(f, inwardOf(p)) < 0x1000 && gameAiFindFrontReceiver(p, 0) != 0) {
        gameAiAddPassTactic(11, p, 255);
        return;
    }
    if (plAiHoldCutInChance(p)) {
        setStep(p, 3, fr(32));
        return;
    }
    if (score == 0) {
        const std::uint8_t r = gameAiPickPassReceiver(p, B, 0x3000, 50);
        if (r != 255)
            passTo(p, r);
    }
    std::uint16_t dir = 0xFFFF;
    const std::int32_t c = plAiHoldWingDirection(p);
    if (c == 1)
        return;
    if (c == 0)
        dir = t->carrierStickAngle;
    if (dir == 0xFFFF) {
        // With no direction found, the cross is asked for again because its draws may now succeed.
        // Then come the turn back and a pass toward his own goal, and the cheapest octant near the
        // inward direction is the last resort.
        if (plAiHoldCrossChance(p, nullptr)) {
            gameAiAddPassTactic(4, p, 255);
            return;
        }
        if (plAiHoldWingTurnBack(p) != 0)
            return;
        if (gameAiTryPass(p, own, 80, 0x3800) != 0)
            return;
        dir = gameAiLeastCostOctantNear(p, across);
    } else if (p->st.action != 2 && absf(z) < 7705.0f && absf(x) < 12441.0f) {
        const std::uint16_t df = diff(dir, f);
        // Turns between 112.5 and 157.5 degrees are eased by 90 degrees toward the facing, so a
        // turn of 0x6000 leaves 0x2000 for this frame.
        if (df >= 0x5001 && df <= 0x6FFF)
            dir = toward(dir, f, 0x4000);
    }
    if (plAiHoldWideTurnIn(p, dir) && plAiHoldCrossChance(p, nullptr)) {
        gameAiAddPassTactic(4, p, 255);
        return;
    }
    if (gameAiTryShotFrom(p, dir) != 0 || plAiHoldPassOrRun(p, dir) || dir == 0xFFFF)
        return;
    // From about 157.5 degrees the new direction is almost a reversal. It gets pass tactic 4 and a
    // stick entry as well as the push that follows.
    if (diff(dir, f) >= 0x7001) {
        gameAiAddPassTactic(4, p, 255);
        gameAiAddStickEntry(p, 1, dir);
    }
    if (turning(p) && t->carrierDash == 0 && absf(z) < 7705.0f && dir == f && near(p, 768.0f)) {
        // Running straight on under pressure, he veers off: the line from the opponent to the
        // holder, bent by up to 45 degrees back toward the old direction, leads him away from the
        // challenge.
        if (const game::Player* o = opposingLead(p))
            dir = toward(o->angleToPoint(x, z), dir, 0x2000);
    }
    push(p, dir, t->carrierDash != 0);
}
