// Walking the players of a pending corner, free kick, throw-in or goal kick
// to their places every frame: the spot the kind's placement gives, shaped
// by the side's push level, its lines and the ball; and the throw-in's own
// small machine of offer runs for the listed receivers.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rp;

namespace {

// The index counts from one, so work(t, 1) is the first element of workWords; an n of 0 would
// reach in front of the array.
std::int32_t& work(game::TeamPlayer* t, int n) { return t->aiRecord.workWords[n - 1]; }

// The previous stick word again and no buttons: the frame of a player who
// does not think.
void repeatInput(game::Player* p)
{
    // commandCopy holds the stick word saved on the last frame plAiRestartPositioning let him
    // think, so he keeps running the same way between decisions.
    p->st.stickInput = p->st.commandCopy;
    p->st.buttonInput = 0;
}

bool possessesBall(const game::Player* p)
{
    // gameNoneId is ruled out first, so a ball without a controller never counts as held, whatever
    // id the player has.
    const game::MatchState* s = match();
    return s != nullptr && s->ballControllerId != gameNoneId && s->ballControllerId == p->st.playerId;
}

std::uint8_t abilityByte(const game::Player* p, int i)
{
    return p->abilities != nullptr ? p->abilities[i] : 0;
}

// The other side's team manager has more than one of its eleven player
// bits set.
bool otherSideHasPlayers(std::uint8_t side)
{
    // side ^ 1 gives the other side only for a side of 0 or 1.
    game::Manager* m = manager();
    if (m == nullptr || m->teams[side ^ 1] == nullptr)
        return false;
    // The mask keeps the low eleven bits, and each pass of the loop clears the lowest bit still
    // set. Bits 10110 take three passes and give n = 3, which passes the test for more than one.
    std::uint32_t bits = m->teams[side ^ 1]->activeMask & 0x7FFu;
    int n = 0;
    for (; bits != 0; bits &= bits - 1)
        ++n;
    return n > 1;
}

// The side of the restart's second player; without one, the taker's side.
std::uint8_t partnerSide()
{
    const game::Player* q = at(gameRestartSlotOfId(partnerId()));
    return q != nullptr ? sideOf(q) : takerSide();
}

}  // namespace

// The placement for his behaviour writes the side's placePoint, which is then shaped and handed to
// plAiRunDirect. An attacking side works on the copies px and pz and writes them back; a defending
// side changes placePoint in place. The point is shared by the whole side, so it has to be placed,
// shaped and used within one player's call.
void plAiRestartPositioning(game::Player* player)
{
    game::TeamPlayer* t = squad(player);
    gameAiTeam* side = t != nullptr ? teamOf(t) : nullptr;
    if (t == nullptr || side == nullptr || possessesBall(t))
        return;
    game::Player* p = t;
    if (plAiNeedsThink(p) == 0) {
        repeatInput(p);
        return;
    }
    // Saved before the run below is worked out, because repeatInput copies this word back on
    // frames when he does not think.
    p->st.commandCopy = p->st.stickInput;
    const std::uint8_t s = sideOf(p);
    const float d = dirOf(p);
    side->attackDir = d;
    const std::int32_t L = gameAiPushLevel(s);
    const std::uint8_t beh = t->aiRecord.behaviour;
    const std::uint8_t r = code(p);
    const game::Manager* m = manager();
    float bx = 0.0f, bz = 0.0f;
    ballPos(&bx, &bz);

    if (restartSideDefending(s) == 0) {
        if (m != nullptr && m->ball != nullptr && m->ball->touchKind == 3 && m->ball->landingMarkerOn != 0) {
            repeatInput(p);
            return;
        }
        // k selects one of four small offsets. Behaviours 1 and 3 read it from the work words
        // drawn on arrival further down; the others keep 0.
        std::int32_t k = 0;
        switch (beh) {
        case 1: plAiPlaceRestart3(p); k = work(t, 3); break;
        case 2: plAiPlaceRestart1(p, partnerSide()); break;
        case 3: plAiPlaceRestart2(p); k = work(t, 6); break;
        case 4: plAiPlaceRestart6(p); break;
        default: break;
        }
        float ox = 0.0f, oz = 0.0f;
        switch (k) {
        // The offset goes along one axis at a time: 0 is +512 in x, 2 is -512 in x, 3 is -512 in
        // z, and the rest +512 in z. The x offsets are not multiplied by d, so they do not turn
        // with the attacking direction.
        case 0: ox = 512.0f; break;
        case 2: ox = -512.0f; break;
        case 3: oz = -512.0f; break;
        default: oz = 512.0f; break;
        }
        if (plAiBallInOwnHalf(p))
            oz /= 2.0f;
        t->aiRecord.setTargetOffset(ox, oz);
        float px = side->placePoint[0], pz = side->placePoint[1];
        const float Lf = static_cast<float>(L);
        if (beh == 3) {
            const float front = gameAiFrontLineX(s);
            if (r >= 29 && r <= 40) {
                // Each push level moves him 512 towards the goal he attacks, so level 3 adds 1536,
                // and the weight that draws z to the middle rises along with it.
                px += Lf * 512.0f * d;
                pz = gameAiBlendTenths(pz, 0.0f, Lf / 2.0f);
            } else if (r == 8 || r == 9 || r == 15 || r == 16 || r == 22 || r == 23) {
                px = gameAiBlend(px, front, 5.0f * Lf);
            } else if (r == 0 || r == 5 || (r >= 10 && r <= 14) || (r >= 17 && r <= 21) || (r >= 24 && r <= 28) ||
                       r > 40) {
                px = gameAiBlend(px, front, 5.0f * Lf);
                pz = gameAiBlendTenths(pz, 0.0f, Lf / 2.0f);
            }
            px = clampAbs(px, 10195.0f);
        }
        if (beh == 1) {
            // Only players without a restart role get a new x here, which replaces the one from
            // the placement; role holders keep theirs.
            if (restartRole(p) == 0) {
                if (r == 1 || r == 2 || r == 3 || r == 6 || r == 7)
                    px = 0.0f;
                else if (r == 8 || r == 9 || r == 22 || r == 23)
                    px = side->setPieceGroupCount < 4 ? 0.0f : d * 1536.0f;
                else if (r == 4 || r == 5)
                    px = -1024.0f * d;
            }
            pz = gameAiBlendTenths(pz, 0.0f, Lf / 2.0f);
        }
        px += t->aiRecord.targetOffsetX();
        pz += t->aiRecord.targetOffsetZ();
        // Codes up to 16 stop at 11545 from the centre and the others at 12057, which is 1408
        // short of the goal's x of 13465.
        if (r <= 16)
            px = clampAbs(px, 11545.0f);
        px = clampAbs(px, 12057.0f);
        // He has arrived when he stands still within 256 units, 65536 being 256 squared. A new
        // variant is then drawn for the next pass, 0 when match random is off, so he shifts about
        // his place instead of freezing. A draw of 3, for example, later gives a z offset of -512.
        if (p->st.frameCountdown == 0 && p->st.speed == 0 &&
            gameAiPlanarDistSq(p->st.pos[0], p->st.pos[2], px, pz) <= 65536.0f) {
            const std::int32_t draw = matchRandomOn() ? static_cast<std::int32_t>(sysRandomNext() & 3u) : 0;
            if (beh == 1)
                work(t, 3) = draw;
            else if (beh == 3)
                work(t, 6) = draw;
            p->st.frameCountdown = static_cast<std::uint8_t>(game::gameFps() / 2);
            const float n4 = static_cast<float>(gameAiStepFrames(4));
            // The target becomes his own position carried on by four steps of velocity, so he
            // stays put for now. The ball-to-goal and line checks below still apply to this point.
            px = p->st.pos[0] + n4 * p->st.vel[0];
            pz = p->st.pos[2] + n4 * p->st.vel[2];
            if (!(beh == 4 && isPartner(p)))
                plAiIssueStandOff(p, 0);
        }
        // Keeps the place out of the line from ball to goal when the ball is within 10240 of the
        // goal, 104857600 being 10240 squared. The angles are 16 bits to the full turn, so 0xC00
        // is about 17 degrees.
        if (beh == 2 && plAiRoleClass(p->st.slot) >= 2 && m != nullptr && m->ball != nullptr) {
            const std::uint16_t goal = m->ball->goalAngle;
            const std::uint16_t diff = plAngleDiff(p->st.baseFacing, goal);
            if (diff <= 0x1000) {
                const float gx = d * 13465.0f;
                const std::uint16_t g = plAngleBetween(bx, bz, gx, 0.0f);
                if (gameAiPlanarDistSq(bx, bz, gx, 0.0f) <= 104857600.0f &&
                    plAngleDiff(plAngleBetween(bx, bz, px, pz), g) <= 0xC00) {
                    // The shift goes to the flank he stands on now, not the one his target is on.
                    // If 256 leaves the place inside the angle, another 512 makes 768 in all, and
                    // the clamp then stops it at 2344.
                    pz += sgn(p->st.pos[2]) * 256.0f;
                    if (plAngleDiff(plAngleBetween(bx, bz, px, pz), g) <= 0xC00)
                        pz += sgn(p->st.pos[2]) * 512.0f;
                    pz = clampAbs(pz, 2344.0f);
                }
            }
        }
        bool lineStep = true;
        // The line limit holds in every mode except 4, where it also needs the control mode test
        // and more than one player bit on the other side.
        if (matchModeByte() == 4)
            lineStep = m != nullptr && const_cast<game::Manager*>(m)->isControlMode(1) && otherSideHasPlayers(s);
        if (lineStep) {
            const float B = game::gameAiOffsideLine(s ^ 1);
            // Multiplying by d lets one comparison serve both directions. With d = -1 and B =
            // -5000, an x of -6000 gives 6000 > 4744 and is brought back to -4744, 256 short of
            // the line.
            if (d * px > d * B - 256.0f)
                px = B - 256.0f * d;
        }
        side->placePoint[0] = px;
        side->placePoint[1] = pz;
    } else {
        switch (beh) {
        case 2:
            plAiPlaceRestart1(p, partnerSide());
            side->placePoint[0] = clampAbs(side->placePoint[0], 10660.5f);
            break;
        case 3: plAiPlaceRestart2(p); break;
        case 1: {
            plAiPlaceRestart3(p);
            bool phase8 = false;
            // The code may sit in any of the four phase slots, so all of them are searched before
            // players with code 22 or more go 1536 further up.
            for (int i = 0; i < 4; ++i)
                phase8 = phase8 || side->phaseFlags[i] == 8;
            if (phase8 && r >= 22)
                side->placePoint[0] += d * 1536.0f;
            break;
        }
        case 4: plAiPlaceRestart6(p); break;
        default: break;
        }
        if (r >= 10) {
            // A higher push level moves him further up and lowers the weight of the line: level 1
            // adds 512 with weight 15, level 3 adds 1536 with weight 5.
            float px = side->placePoint[0] + static_cast<float>(L) * 512.0f * d;
            px = gameAiBlend(px, game::gameAiOffsideLine(s), static_cast<float>(20 - 5 * L));
            side->placePoint[0] = px;
        }
    }
    // The attacking branch has already added the offset to the point, so it is cleared before the
    // run and does not carry over to a later reader.
    t->aiRecord.setTargetOffset(0.0f, 0.0f);
    plAiRunDirect(p, side->placePoint[0], side->placePoint[1]);
}

// subStep drives the machine. Steps 0 and 7 reset the work words and choose: listed receivers go
// to 3, unlisted attackers to 2, unlisted defenders to 1, and 7 leads through a wait in 8 to 1.
// Step 2 may send a player on a run in step 6, which returns him to 2. The taker is left alone.
void plAiThrowInPositioning(game::Player* player)
{
    game::TeamPlayer* t = squad(player);
    gameAiTeam* side = t != nullptr ? teamOf(t) : nullptr;
    if (t == nullptr || side == nullptr || isTaker(t))
        return;
    game::Player* p = t;
    // The partner gets his point directly and skips both the step machine and the target limits at
    // the end.
    if (isPartner(p)) {
        plAiRestartSidePoint(p, 0, &p->st.targetX, &p->st.targetZ);
        return;
    }
    const std::uint8_t s = sideOf(p);
    const float d = dirOf(p);
    const std::int32_t L = gameAiPushLevel(s);
    const std::uint32_t n32 = gameAiStepFrames(32);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    // Word 1 is the wait shared by the steps. It drops once per call before the switch, so a wait
    // set in this call starts to run down on the next.
    if (work(t, 1) > 0)
        --work(t, 1);
    // A reference, so assigning step changes the stored record. The switch has already read the
    // old value, hence a new step first runs on the next call.
    std::uint8_t& step = t->aiRecord.subStep;
    switch (step) {
    case 0:
    case 7:
        // Words 3 and 6 are also the variant words of plAiRestartPositioning, so this starts that
        // function from variant 0 as well.
        work(t, 1) = work(t, 3) = work(t, 4) = work(t, 6) = 0;
        if (step == 7) {
            step = 8;
            work(t, 1) = static_cast<std::int32_t>(n32);
        } else if (gameRestartHasPlayer(p)) {
            const std::uint8_t i = gameRestartListsPlayer(p);
            work(t, 1) = static_cast<std::int32_t>(n32);
            // The start value is one below the first side point, or on one, because step 3 adds
            // one before use. Receiver 1 goes 1, 2, 1, 2; receiver 2 goes 3, 4, 3, 4; receiver 0
            // goes from 0 to 1, which is out of his range, and so joins at 3.
            work(t, 3) = i == 1 ? 1 : (i == 2 ? 3 : 0);
            step = 3;
        } else {
            step = restartSideDefending(s) != 0 ? 1 : 2;
        }
        break;
    case 8: {
        // The point lies 3328 from the spot towards his own goal's side. This step only writes
        // placePoint, issues no run and returns before the target limits.
        const std::uint16_t a = plAngleBetween(sx, sz, -d * 10649.0f, 0.0f);
        side->placePoint[0] = sx + gameAngleXf(a, 3328.0f);
        side->placePoint[1] = sz + gameAngleZf(a, 3328.0f);
        if (work(t, 1) == 0)
            step = 1;
        return;
    }
    case 1: plAiRestartPositioning(p); break;
    case 2: {
        bool runs = false;
        if (work(t, 1) == 0 && plAiBallInAttackMid(p)) {
            std::int32_t inSpace = 0;
            // Numbers 1 to 11 belong to side 0 and 12 to 22 to side 1.
            const std::uint32_t first = s == 0 ? 1 : 12;
            for (std::uint32_t n = first; n < first + 11; ++n) {
                game::TeamPlayer* q = squad(at(n));
                if (q != nullptr && q->isActive() && q->aiRecord.behaviour == 3 && q->aiRecord.subStep == 6)
                    ++inSpace;
            }
            // Integer division sets the quota of runners: none at push levels 0 and 1, one at 2
            // and 3, two at 4.
            if (inSpace < L / 2) {
                const float e = absf(p->st.pos[0] - gameAiFrontLineX(s));
                const std::int32_t c = plAiDutyClass(p, false);
                // At push level 2 and duty class 1 the reach is 1536 + 2048 + 1536 = 5120 from the
                // front line. Beyond it, codes from 17 up may still go on an ability draw; & 0x7F
                // drops the top bit, which step 6 reads as a flag in other ability bytes.
                const bool reach = static_cast<float>(L * 768 + 2048 + c * 1536) > e;
                if (reach || (code(p) >= 17 &&
                              gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(abilityByte(p, 25) & 0x7F, 40))))) {
                    step = 6;
                    work(t, 1) = static_cast<std::int32_t>(n32);
                    work(t, 3) = 0;
                    runs = true;
                }
            }
        }
        if (!runs)
            plAiRestartPositioning(p);
        break;
    }
    case 3: {
        const game::RestartFlow::RestartObject* o = object();
        // Once the restart object's stateFlag is set the receiver stops where he is, and no
        // further offer run starts.
        if (o != nullptr && o->stateFlag != 0) {
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            break;
        }
        game::Player* T = at(takerNumber());
        if (T != nullptr && T->st.action == 44 && work(t, 1) == 0) {
            std::int32_t& w3 = work(t, 3);
            ++w3;
            if (gameRestartListsPlayer(p) == 1) {
                if (w3 > 2 || w3 < 1)
                    w3 = 1;
            } else if (w3 < 3 || w3 > 4) {
                w3 = 3;
            }
            plAiRestartSidePoint(p, w3, &p->st.targetX, &p->st.targetZ);
            t->aiRecord.urgency() = gameRandomPercent(50) ? 7 : 3;
            // The next offer waits one second's frames plus four times a random draw, so the
            // receivers do not change their runs in step.
            const std::uint32_t f = game::gameFps();
            work(t, 1) = static_cast<std::int32_t>(f + 4 * gameMatchRandom(f / 2));
        }
        break;
    }
    case 5: {
        const std::uint16_t a = p->angleToPoint(d * 10649.0f, 0.0f);
        float x = p->st.pos[0] + gameAngleXf(a, 1408.0f);
        const float z = p->st.pos[2] + gameAngleZf(a, 1408.0f);
        // The extra x is added when he moves within about 34 degrees of his base facing or of its
        // opposite, and is left out when he moves across the pitch.
        const std::uint16_t off = plAngleDiff(p->st.moveDir, p->st.baseFacing);
        if (absf(p->st.pos[0]) < 8752.0f && (off <= 0x1800 || off > 0x6800))
            x += d * (p->st.speed <= 0x1300 ? 1024.0f : 2048.0f);
        p->st.targetX = x;
        p->st.targetZ = z;
        t->aiRecord.urgency() = 6;
        break;
    }
    case 6: {
        plAiPlaceRestart2(p);
        float px = side->placePoint[0], pz = side->placePoint[1];
        const float dd = side->attackDir < 0.0f ? -1.0f : 1.0f;
        switch (work(t, 3)) {
        // With the spot at x 0 and dd = 1, variants 0 and 3 aim at 6732.5, variant 1 at about 4488
        // and variant 2 at about 8977. Variants 1 to 3 also draw z towards the throw-in side.
        case 0: px = (dd * 13465.0f + sx) / 2.0f; break;
        case 1:
            px = (dd * 13465.0f + 2.0f * sx) / 3.0f;
            pz = gameAiBlendTenths(pz, sz, 2.0f);
            break;
        case 2:
            px = (2.0f * dd * 13465.0f + sx) / 3.0f;
            pz = gameAiBlendTenths(pz, sz / 2.0f, 3.0f);
            break;
        case 3:
            px = (dd * 13465.0f + sx) / 2.0f;
            pz = gameAiBlendTenths(pz, sz / 5.0f, 5.0f);
            break;
        default: break;
        }
        // On the throw-in's flank, half of what lies beyond 5160 is taken off: a z of 8000 becomes
        // 6580.
        if (sgn(pz) == sgn(sz) && absf(pz) > 5160.0f)
            pz = (sgn(pz) * 5160.0f + pz) / 2.0f;
        px += t->aiRecord.targetOffsetX();
        pz += t->aiRecord.targetOffsetZ();
        // plAiAvoidCrowding works on placePoint, so the point is stored before the call and read
        // again after it.
        side->placePoint[0] = px;
        side->placePoint[1] = pz;
        plAiAvoidCrowding(p, 1536.0f);
        px = side->placePoint[0];
        pz = side->placePoint[1];
        if (p->st.speed == 0 && gameAiPlanarDistSq(p->st.pos[0], p->st.pos[2], px, pz) <= 65536.0f) {
            std::int32_t& w3 = work(t, 3);
            // Later tests overrule earlier ones: with both ability flags set variant 2 wins over
            // 1, and the last draw can replace either with 3.
            w3 = 0;
            if (plAiCountOpponentsWithin(p, 2048.0f * 2048.0f) >= 2) {
                if ((abilityByte(p, 24) & 0x80u) != 0)
                    w3 = 1;
                if ((abilityByte(p, 19) & 0x80u) != 0)
                    w3 = 2;
            }
            if (plAiBallInAttackMid(p) &&
                gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(abilityByte(p, 2) & 0x7F, 20))))
                w3 = 3;
            work(t, 1) = static_cast<std::int32_t>(gameAiStepFrames(4));
            game::Player* T = at(takerNumber());
            // If the taker is turned more than 0x800, about 11 degrees, away from him, the run
            // ends and he goes back to step 2. Otherwise he stays in step 6 and runs the new
            // variant.
            if (T != nullptr && plAngleDiff(T->st.facing, T->angleToPoint(p->st.pos[0], p->st.pos[2])) > 0x800)
                step = 2;
        }
        plAiRunDirect(p, px, pz);
        break;
    }
    default: break;
    }
    // Steps that leave through break pass here, so their target stays inside 13209 in x and 8473
    // in z.
    if (absf(p->st.targetX) >= 13209.0f)
        p->st.targetX = sgn(p->st.targetX) * 13209.0f;
    if (absf(p->st.targetZ) > 8473.0f)
        p->st.targetZ = sgn(p->st.targetZ) * 8473.0f;
}
