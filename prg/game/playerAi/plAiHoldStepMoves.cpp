// The moves of holding steps 2, 3, 6, 8 and 9 of holding mode 1: each
// picks the holder's direction, may make an entry or change the step, and
// either ends the frame or hands the direction back to the common tail.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHoldSteps.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"

using namespace carry;
using namespace holdstep;

// Picks a heading for the ball holder in five holding steps, trying passes, shots and move entries
// first and moving on to another step when the situation calls for it. Angles are 16-bit turns
// (0x4000 is a quarter) and 0xFFFF stands for no direction. The three moves that return bool
// answer false only after writing *dir, so the caller may steer with it; true ends the frame. A
// step change goes through setStep, which sets the step and then its countdown. Step 3 leads to 0,
// 1, 8 or 9, steps 6 and 8 lead to each other, and step 9 leads back to 3 or to 0.
bool plAiHoldStepTwoMove(game::Player* player, std::uint16_t* dir)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return true;
    if (t->attackSituation == 13)
        gameAiWidePlayFlag(t) = 1;
    const float x = p->st.pos[0], z = p->st.pos[2];
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    std::uint16_t a = 0xFFFF;
    // Close to either goal line the search starts from the inward direction; the ordinary row
    // search below runs only if this finds nothing.
    if (absf(x) > 10800.0f)
        a = gameAiLeastCostOctant(inward(p), p, 1);
    if (a == 0xFFFF) {
        // The cost limit rises to 50 only after 30 has found nothing, so a cheap octant is
        // preferred over a merely passable one.
        for (std::uint32_t limit : {30u, 30u, 50u}) {
            a = gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 5, limit);
            if (a != 0xFFFF)
                break;
        }
        // A holder facing forward is not sent straight into a turn of 112 degrees or more. With f
        // = 0 and a = 0x6000 he gets the quarter turn 0x4000 instead, provided its cost is at most
        // 90.
        if (a != 0xFFFF && diff(f, B) < 0x1000 && diff(a, f) >= 0x5000) {
            const std::uint16_t l = toward(f, a, 0x4000);
            if (cost(p, l) <= 90)
                a = l;
        }
    }
    if (a != 0xFFFF && plAiDirectionStillGood(p, a) && diff(a, G) < 0x2000 && diff(f, G) > 0x4000) {
        gameAiAddMoveTactic(p, 7);
        return true;
    }
    // This also replaces an a of 0xFFFF, so the tests below then work with his present facing as a
    // real direction.
    if (t->comLevel >= 4 && p->st.action == 14 && diff(f, B) < 0x2000 && clearSq(p, B, 0x3000, 1792.0f * 1792.0f))
        a = f;
    if (a != 0xFFFF && diff(a, f) > 0x4000) {
        std::uint8_t flag = 0;
        a = gameAiTurnLimitedDirection(a, p, &flag);
    }
    if (plAiHoldPassOrRun(p, a))
        return true;
    // Heading within about 67 degrees of the nearer touchline, he first looks for a pass an eighth
    // of a turn from the goal angle toward his own goal.
    const std::uint16_t touch = z >= 0.0f ? 0xC000 : 0x4000;
    if (a != 0xFFFF && diff(a, touch) < 0x3000) {
        const std::uint16_t back = toward(G, p->st.ownGoalAngle, 0x2000);
        if (gameAiTryPass(p, back, 50, 0x2000) != 0)
            return true;
    }
    // An expired countdown with a costly direction moves to step 1, yet the direction is still
    // handed back so that this frame has steering.
    if (a != 0xFFFF) {
        if (plAiHoldCountdown(p) == 0 && cost(p, a) > 80)
            setStep(p, 1, fr(48));
        *dir = a;
        return false;
    }
    plAiSetHoldMode(p, roleClass(p) == 4 ? 3 : 1);
    return true;
}

// Works as a chain in which the first match ends the frame: a fallback when no run direction
// exists, corrections to the run angle H, step changes, then a turn or through pass. Only what
// survives all of them reaches *dir.
bool plAiHoldStepThreeMove(game::Player* player, std::uint16_t* dir)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return true;
    const std::uint16_t h = plAiHeading(p);
    gameAiWidePlayFlag(t) = 1;
    const float z = p->st.pos[2];
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    const std::int32_t rc = roleClass(p);
    // Must come before carrierStickAngle is read below, because a successful pick may store its
    // angle there. It can also leave entries of its own.
    const std::int32_t r = plAiHoldPickRunDirection(p);
    if (r == -1) {
        bool fallBack = false;
        if (diff(G, f) > 0x2000 || diff(B, f) > 0x3000) {
            if (plAiDirectionStillGood(p, 0xFFFF) && t->ballPlayerFacesBack != 0 && !near(p, 768.0f) &&
                clearSq(p, G, 0x3000, 1280.0f * 1280.0f)) {
                gameAiAddMoveTactic(p, 7);
                return true;
            }
            fallBack = true;
        } else if (rc == 4 && diff(f, B) < 0x2000) {
            gameAiAddMoveTactic(p, 11);
            gameAiAddMoveTactic(p, 3);
            return true;
        } else if (p->st.speed <= 4096 || near(p, 768.0f)) {
            fallBack = true;
        } else {
            gameAiAddMoveTactic(p, 3);
            return true;
        }
        if (fallBack) {
            // Without possession the fallback adds nothing and only puts the saved stick back.
            if (possession()) {
                if (plAiDirectionStillGood(p, 0xFFFF) && t->ballPlayerFacesBack != 0) {
                    gameAiAddMoveTactic(p, 7);
                } else if (plAiHoldCountdown(p) == 0 && !opposingPlan(p)) {
                    if (!plAiHoldPassOrRun(p, 0xFFFF))
                        plAiSetHoldStep(p, 0);
                } else {
                    const std::uint16_t across = inward(p);
                    // A cost of 99 on the present facing counts as blocked, and the search then
                    // starts from the goal angle instead of the base facing.
                    const bool blocked = cost(p, f) == 99;
                    const std::uint16_t l = blocked ? G : B;
                    std::uint16_t m = gameAiLeastCostOctantNear(p, l);
                    if (!blocked && absf(z) > 6681.0f && diff(m, across) > 0x57FF)
                        m = B;
                    const game::Player* o = opposingLead(p);
                    // The chaser is looked up only when the cheapest octant lies 45 degrees or
                    // more from the wanted one; 0 means nobody, and only the opposing lead player
                    // triggers the run behind him.
                    const std::uint8_t chaser = diff(l, m) > 8191 ? plAiChasingBallPlayer(l, p, 0) : 0;
                    if (chaser != 0 && o != nullptr && chaser == o->st.slot) {
                        const std::uint16_t a = plAiAngleBehindRunner(p, o);
                        gameAiAddRunEntry(p, 7, a);
                        gameAiAddStickEntry(p, 1, a);
                    } else if (t->ballPlayerFacesBack == 0 && plAiHoldPassOrRun(p, 0xFFFF)) {
                        return true;
                    } else {
                        gameAiAddStickEntry(p, 0, m);
                    }
                }
            }
            p->st.stickInput = savedStick(p);
            return true;
        }
    }

    std::uint16_t H = gameAiAdjustRunAngle(t->carrierStickAngle, p);
    if ((rc == 5 || diff(H, B) > 0x3FFF) && plAiHoldPassOrRun(p, H))
        return true;
    game::Player* o = opposingLead(p);
    if (!near(p, 512.0f) && t->comLevel > 1 && gameRandomPercent(static_cast<std::uint16_t>(scale(p, 10, 40))) &&
        o != nullptr) {
        if (o->st.controlKind == 0 && rc > 2 && diff(G, f) > 8191 && diff(B, H) > 0x3FFF) {
            // The own-goal angle turned toward the chosen direction.
            std::uint16_t S = toward(p->st.ownGoalAngle, H, 0x2000);
            // The wider turn of 0x3000 is taken without a clearance test of its own.
            if (!clearSq(p, S, 0x2000, 512.0f * 512.0f))
                S = toward(p->st.ownGoalAngle, H, 0x3000);
            H = S;
        }
        // Looks sixteen velocity steps ahead across the pitch. The cut inward needs an opponent
        // between 768 and 1152 units away who faces nearly the same way.
        const float zAhead = z + 16.0f * p->st.vel[2];
        const float od = perceivedSq(p, o->st.slot);
        if (absf(zAhead) > 4648.0f && diff(o->st.facing, f) < 0x1000 && diff(H, G) > 10240 && od > 768.0f * 768.0f &&
            od < 1152.0f * 1152.0f) {
            const std::uint16_t across = inward(p);
            if (diff(across, h) > 0x5FFF && cost(p, H) <= 75)
                H = across;
        }
    }
    if (plAiHoldFacesAway(p, H)) {
        gameAiAddMoveTactic(p, 7);
        setStep(p, 8, fr(96));
        return true;
    }
    if (plAiHoldCountdown(p) == 0) {
        if (o != nullptr && !o->teamAiQueryB() && absf(z) < 5160.0f && rc >= 2 && t->goalPathOpen != 0 &&
            diff(f, B) < 0x2000) {
            // The cone widens as the run leaves the base facing: a difference of 0x1000 keeps
            // 0x2800, 0x3000 gives 0x3800 and 0x5000 gives 0x4000.
            std::uint16_t w = 0x2800;
            const std::uint16_t hb = diff(H, B);
            if (hb >= 0x2000 && hb <= 0x3FFF)
                w += 0x1000;
            else if (hb >= 0x4000)
                w += 0x1800;
            if (count(p, B, w, 2560.0f * 2560.0f) == 1 || diff(H, G) >= 0x4000) {
                setStep(p, 9, fr(24));
                return true;
            }
        }
        if (t->goalPathOpen == 0 && t->ballPlayerFacesBack != 0) {
            setStep(p, 1, fr(48));
            return true;
        }
    }
    if (plAiCheckHoldTurn(p)) {
        gameAiAddMoveTactic(p, 7);
        return true;
    }
    if (H != 0xFFFF && cost(p, H) >= 75 && plAiTryThroughPass(p, 1))
        return true;
    *dir = H;
    return false;
}

void plAiHoldStepSixMove(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return;
    const std::uint16_t h = plAiHeading(p);
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle;
    std::uint16_t c = t->ballPlayerFacesBack != 0 ? 0xFFFF : gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 3, 30);
    bool steer = true;
    // A usable direction other than straight ahead, away from the goal lines, skips the pass
    // attempt. Otherwise a pass is tried, then the across row at limit 50, and steering is dropped
    // if that fails too.
    if (!(c != 0xFFFF && c != B && absf(x) <= 10649.0f)) {
        if (plAiHoldPassOrRun(p, c))
            return;
        if (c == 0xFFFF) {
            c = gameAiFirstCheapOctant(p, plAiHoldAcrossRow(p), 7, 50);
            if (c == 0xFFFF)
                steer = false;
        }
    }
    if (steer && (diff(B, h) > 4095 || clearSq(p, G, 0x1800, 768.0f * 768.0f))) {
        if (diff(G, h) < 0x3000 && diff(c, G) > 0x3000 && plAiCheckModeThree(p, 1)) {
            plAiSetHoldMode(p, 3);
            return;
        }
        // d * x measures position along the attacking direction for either side, so this shot is
        // tried only centrally and near the attacked end.
        if (absf(z) < 4392.0f && d * x > 9264.0f && gameAiTryShotFrom(p, c) != 0)
            return;
        if (d * x < 9776.0f && diff(c, G) > 8191) {
            gameAiAddRunEntry(p, 7, B);
            return;
        }
        push(p, c, false);
        return;
    }
    std::int32_t q = scale(p, 10, 40);
    if (roleKey(p, 9))
        q += 30;
    if (roleKey(p, 3))
        q += 30;
    // Both role keys add 30, so a scaled value of 50 becomes 110 and always passes a draw of 0 to
    // 99. Either branch ends in step 8.
    if (static_cast<std::int32_t>(sysRandomNext() % 100) < q) {
        if (near(p, 512.0f))
            gameAiAddMoveTactic(p, 7);
        gameAiAddMoveTactic(p, 17);
    } else {
        gameAiAddMoveTactic(p, 7);
    }
    setStep(p, 8, fr(96));
}

// Returns before the push leave *dir untouched, so the caller's value stands on those frames.
void plAiHoldStepEightMove(game::Player* player, std::uint16_t* dir)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    game::TeamPlayer* tp = squad(p);
    if (t == nullptr || tp == nullptr)
        return;
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t B = p->st.baseFacing;
    const std::uint16_t back = add(B, 0x8000);
    const std::int32_t rc = roleClass(p);
    if (rc == 4 && (p->st.action == 3 || p->st.action == 25)) {
        const game::Player* o = opposingLead(p);
        if (o != nullptr && o->st.action == 13 && clearSq(p, B, 0x3000, 1536.0f * 1536.0f)) {
            setStep(p, 6, fr(48));
            return;
        }
    }
    // The limits loosen from 0 to 30 and end at straight back, so the push below always gets a
    // real direction.
    std::uint16_t c = 0xFFFF;
    if (tp->ballZoneClass != 4)
        c = gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 3, 0);
    if (c == 0xFFFF)
        c = gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 3, 30);
    if (c == 0xFFFF)
        c = back;
    if (rc == 4 && diff(inward(p), h) <= 10239 && diff(c, back) <= 4095) {
        setStep(p, 6, fr(48));
        return;
    }
    push(p, c, false);
    *dir = c;
}

bool plAiHoldStepNineMove(game::Player* player, std::uint16_t* dir)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return true;
    // At a speed of 4096 or less the octant search is skipped and the run pick decides; if that
    // answers -1, the holder drops to step 0.
    std::uint16_t c = 0xFFFF;
    if (p->st.speed > 4096)
        c = gameAiFirstCheapOctant(p, plAiHoldEndRow(p), 3, 50);
    if (c == 0xFFFF) {
        if (plAiHoldPickRunDirection(p) == -1) {
            plAiSetHoldStep(p, 0);
            return true;
        }
        c = gameAiAdjustRunAngle(t->carrierStickAngle, p);
    }
    *dir = c;
    // Once the direction is within 22.5 degrees of his facing the turn is done, and step 3 takes
    // over while this frame still steers along c.
    if (diff(c, p->st.facing) < 0x1000)
        setStep(p, 3, fr(64));
    return false;
}
