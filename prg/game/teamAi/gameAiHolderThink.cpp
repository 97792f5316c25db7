// The computer ball holder's first think (holding mode 0): a pass on the
// opponents' set-up, keeping the ball when ahead, the long ball, a quick
// clearance, the choice of the holding mode that thinks from the next frame
// on, the return pass, the direction orders and the fallback.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"

using namespace aitask;

namespace {

bool randomOn()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// A draw 0..99, 0 while the match's random switch is off.
std::int32_t r100() { return randomOn() ? static_cast<std::int32_t>(sysRandomNext() % 100u) : 0; }

game::Ball* theBall()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

std::uint16_t angDiff(std::uint16_t a, std::uint16_t b)
{
    // The subtraction wraps at a full turn of 0x10000, and the larger half is folded back: 0xFF00
    // against 0x0100 gives 0xFE00, hence 0x200. The result never exceeds 0x8000.
    const auto d = static_cast<std::uint16_t>(a - b);
    return d > 0x8000u ? static_cast<std::uint16_t>(0x10000u - d) : d;
}

std::int32_t goalsOf(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && side < 2 && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

// The byte as stored, without the scaling that s() applies; callers mask bits out of it. A player
// without abilities reads as 0.
std::int32_t rawByte(const game::Player* p, int n) { return p->abilities != nullptr ? p->abilities[n] : 0; }

// The first three entries of the touch history (the AI event list): kind
// of the newest, slots of all three.
struct Events {
    std::uint8_t kind0 = 0;
    std::uint8_t slot[3] = {};
};
Events events()
{
    Events e;
    for (std::uint32_t i = 0; i < 3; ++i) {
        std::uint8_t kind = 0, slot = 0;
        std::int32_t frame = 0;
        // An entry that cannot be read leaves its slot at 0, which gameAiOwnHalfThreat takes as
        // outside 1 to 22.
        if (gameAiTouchEntry(i, &kind, &slot, &frame)) {
            if (i == 0)
                e.kind0 = kind;
            e.slot[i] = slot;
        }
    }
    return e;
}

// Whether p will be within 256 of the ball's predicted path in one of the
// next stepFrames[16] frames, moving on as he runs.
bool nearPath(const game::Player* p)
{
    const game::Ball* b = theBall();
    if (b == nullptr)
        return false;
    std::uint32_t n = gameAiStepFrames(16);
    // The look-ahead must not run past the end of the predicted path arrays.
    if (n > static_cast<std::uint32_t>(game::kBallPathFrames))
        n = game::kBallPathFrames;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The player is moved on by i frames of his present velocity, so each path point is
        // compared with where he would be in that same frame.
        const float px = p->st.pos[0] + static_cast<float>(i) * p->st.vel[0];
        const float pz = p->st.pos[2] + static_cast<float>(i) * p->st.vel[2];
        const float dx = b->pathX[i] - px, dz = b->pathZ[i] - pz;
        // Squared distance against 256 * 256 = 65536, which spares the square root.
        if (dx * dx + dz * dz < 65536.0f)
            return true;
    }
    return false;
}

std::int32_t s(const game::Player* p, int n, int floor) { return scaled(p, n, floor); }

// Step 13: the direction search orders by where the holder stands.
void loadOrders(game::Player* p, const gameAiTeam* o)
{
    const std::uint8_t side = sideOf(p);
    // The order sets of a side attacking -x (2) or +x (3).
    gameAiLoadOrderSet(p, p->st.attackDir < 0 ? 2 : 3);
    const float x = p->st.pos[0], z = p->st.pos[2];
    // Only an unpressed holder away from the edges looks both ways; the rest take the set by the
    // sign of z in the last line.
    if (o->pressingCountdown == 0 && std::fabs(z) < 3368.0f && std::fabs(x) < 7216.0f) {
        const bool up = gameAiIsDirectionClear(p, 0x4000, 0x1400, 4096.0f * 4096.0f);
        if (up)
            gameAiLoadOrderSet(p, 0);
        // With both ways clear, set 0 has been loaded already and set 1 is loaded after it; the
        // order of the two calls is kept.
        if (gameAiIsDirectionClear(p, 0xC000, 0x1400, 4096.0f * 4096.0f)) {
            gameAiLoadOrderSet(p, 1);
            return;
        }
        if (up)
            return;
        // Neither way is clear: turn toward the side with fewer opponents
        // beyond him.
        std::int32_t H = 0, L = 0;
        for (std::uint32_t slot = firstOutfield(side ^ 1); slot < firstOutfield(side ^ 1) + 10u; ++slot) {
            const game::Player* q = playerAt(slot);
            if (q == nullptr || !q->isActive() || !(std::fabs(q->st.pos[0]) > std::fabs(x)))
                continue;
            if (q->st.pos[2] > z)
                ++H;
            else
                ++L;
        }
        // A tie, including no opponents counted at all, goes to set 1.
        gameAiLoadOrderSet(p, H >= L ? 1 : 0);
        return;
    }
    gameAiLoadOrderSet(p, z < 0.0f ? 1 : 0);
}

}  // namespace

// ------------------------------------------------------------ helpers

bool plAiWantsEarlyClear(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? gameAiTeamOf(sideOf(p)) : nullptr;
    if (t == nullptr || t->goalPathOpen != 0)
        return false;
    // A higher ability narrows the draw: 80 leaves a range of 40, 100 one of 20. The clamp at 0
    // keeps a negative number from turning into a huge unsigned one.
    const std::int32_t n = 120 - s(p, 24, 40);
    if (gameMatchRandom(static_cast<std::uint32_t>(n > 0 ? n : 0)) != 0)
        return false;
    const game::Ball* b = theBall();
    // Distances go to the opponent test squared, so this asks for nobody within 1024.
    return p->st.action == 14 && p->st.speed < 0xA00 && b != nullptr && b->speed < 0x800 &&
           !plAiOpponentWithin(p, 1024.0f * 1024.0f);
}

bool gameAiOwnHalfThreat(game::Player* player)
{
    if (player == nullptr || !plAiBallInOwnMid(player))
        return false;
    // The last three touches must all belong to slots 1 to 22, and at least one to the other side.
    // A history shorter than three gives false. All slots are checked first, so sideOfSlot sees
    // valid ones only.
    const Events e = events();
    for (std::uint8_t slot : e.slot)
        if (slot < 1 || slot > 22)
            return false;
    const std::uint8_t side = sideOf(player);
    for (std::uint8_t slot : e.slot)
        if (sideOfSlot(slot) != side)
            return true;
    return false;
}

bool plAiHolderFallback(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? gameAiTeamOf(sideOf(p)) : nullptr;
    const game::Ball* b = theBall();
    if (t == nullptr || b == nullptr)
        return false;
    // At the two lowest levels there is no shot and no through ball: just a stick entry toward the
    // cheapest direction, if its cost is under 99, and for role 0 a pass entry of kind 6.
    if (t->comLevel <= 1) {
        const std::uint16_t a = gameAiPreferredDirection(p, p->st.facing);
        if (gameAiOctantCost(a, p) < 99)
            gameAiAddStickEntry(p, 1, a);
        if (p->st.role == 0)
            gameAiAddPassTactic(6, p, 255);
        return true;
    }
    // An ability of 70 lets draws 0 to 70 through and ends here for 71 to 99. With the random
    // switch off the draw is 0 and passes.
    if (r100() > s(p, 10, 40))
        return false;
    // Close to a touchline the aim is the point level with him on the pitch's long axis, z = 0,
    // and no shot is considered.
    if (std::fabs(p->st.pos[2]) > 8473.0f) {
        gameAiAddStickEntry(p, 1, p->angleToPoint(p->st.pos[0], 0.0f));
        return true;
    }

    // The shot.
    const std::int32_t K = gameCheckSetPieceRole(p, 14);
    const std::int32_t bit30 = rawByte(p, 30) & 1;
    // D is a squared distance, so the ranges below are written as squares.
    const float D = static_cast<float>(static_cast<std::uint32_t>(p->st.goalDistSq));
    const std::uint16_t e = angDiff(p->st.baseFacing, p->st.goalAngle);
    // Up is negative y, hence the sign.
    const float height = -b->pos[1];
    const auto goalTest = [&]() {
        // Two ranges: 6144 within an angle of 0x1800, or a shorter one with a wider angle. Ability
        // 17 at 80 gives 4896, and ability 25 at 60 gives (60 + 384) * 16 = 0x1BC0.
        const float far = 10.0f * static_cast<float>(s(p, 17, 30)) + 4096.0f;
        const bool inRange = (D < 6144.0f * 6144.0f && e < 0x1800) ||
                             (D < far * far && e < static_cast<std::uint32_t>((s(p, 25, 40) + 384) * 16));
        if (!inRange)
            return false;
        // The three cones widen as they shorten, so a distant opponent matters only near the line
        // to goal and a close one over a broad angle. A ball higher than 256 skips the cones, but
        // not the range test above.
        const std::uint16_t g = p->st.goalAngle;
        return (gameAiIsDirectionClear(p, g, 0x800, 1536.0f * 1536.0f) &&
                gameAiIsDirectionClear(p, g, 0x2000, 1280.0f * 1280.0f) &&
                gameAiIsDirectionClear(p, g, 0x4000, 1024.0f * 1024.0f)) ||
               height > 256.0f;
    };
    if (possessor() == nullptr) {
        // Still receiving the ball.
        const bool f1 = r100() < s(p, 18, 30) / 2 + K + 30 * bit30;
        // Example with K and bit30 at 0: s17 of 90 gives 45 + 30 = 75, and s25 of 66 brings it to
        // 50. The role key's 50 is added after that weighting, so ability 25 does not reduce it.
        const std::int32_t s17 = s(p, 17, 30);
        std::int32_t c2 = s17 / 2 + K + 30 * bit30;
        if (s17 >= 90)
            c2 += 30;
        c2 = c2 * s(p, 25, 40) / 99;
        if (game::Player::hasRoleKey(10, p))
            c2 += 50;
        const bool f2 = r100() < c2 && plAiChooseReceive(p, b->pos[0], b->pos[2]) == 1;
        if (f1 && goalTest()) {
            gameAiAddShotTactic(0, p);
            return true;
        }
        // This second chance has its own ring, 4096 to 10240 from goal, and does not go through
        // goalTest. It needs both cones clear and the ball lying in roughly the goal's direction.
        if (f2 && D > 4096.0f * 4096.0f && D < 10240.0f * 10240.0f && e < 0x1700 &&
            gameAiIsDirectionClear(p, p->st.goalAngle, 0x1000, 3072.0f * 3072.0f) &&
            gameAiIsDirectionClear(p, p->st.goalAngle, 0x2000, 2048.0f * 2048.0f) &&
            angDiff(p->st.ballAngle, p->st.goalAngle) < 0x1C00 && gameAiBallLowCentral()) {
            gameAiAddShotTactic(0, p);
            return true;
        }
    } else if (p->st.action == 14 && height > static_cast<float>((148 + p->ability(40)) * 256 / 100) &&
               goalTest()) {
        // Once somebody possesses the ball only a high one is shot: ability 40 at 32 needs (148 +
        // 32) * 256 / 100 = 460. That lies above goalTest's 256, so only the range still decides
        // there.
        gameAiAddShotTactic(0, p);
        return true;
    }
    if (gameAiHasTacticEntry(3, p))
        return false;

    // The flag can be set only while the ball is loose. It gets two draws: with s12 at 60, bit30
    // at 0 and comLevel 3 the first has 30 + 30 = 60 in 100, and K is the chance of the second.
    std::int32_t longBall = 0;
    if (possessor() == nullptr) {
        std::int32_t c = s(p, 12, 30) / 2 + 30 * bit30;
        if (t->comLevel >= 3)
            c += 30;
        longBall = r100() < c ? 1 : (r100() < K ? 1 : 0);
    }
    return plAiHolderDecisionC(p, longBall);
}

// ------------------------------------------------------------ the think

void gameAiHolderThink(game::Player* player)
{
    // The steps run in a fixed order and many of them end the think. A return before step 10
    // leaves the holding mode unchosen for this frame.
    game::Player* p = player;
    if (p == nullptr)
        return;
    const std::uint8_t side = sideOf(p);
    gameAiTeam* t = gameAiTeamOf(side);
    const gameAiTeam* o = gameAiTeamOf(side ^ 1);
    const game::Ball* b = theBall();
    game::TeamPlayer* tp = asTeamPlayer(p);
    if (t == nullptr || o == nullptr || b == nullptr || tp == nullptr)
        return;
    const float d = dirOf(p);

    // 1. Prologue. The work word the think clears is the behaviour's seventh.
    t->ballPlayerFacesBack = angDiff(p->st.facing, p->st.baseFacing) > 0x4800 ? 1 : 0;
    // ballPlayerFacesBack, just set for more than 0x4800 (about 101 degrees) off baseFacing, is
    // read again in step 11 and by gameAiChooseHolderTempo.
    t->dribbleCount = 0;
    tp->aiRecord.workWords[6] = 0;
    t->carrierStopFlag = 1;
    gameAiHolderSetup(p, 1);

    // 2. The opponents have set up for the ball (event 12): the pass back
    // to a team-mate on the way to the own goal.
    const Events ev = events();
    if (ev.kind0 == 12) {
        const std::uint8_t partner = gameAiPickPassReceiverWith(p, p->st.ownGoalAngle, 50, 0x2000, 0, 0);
        gameAiAddPassTactic(10, p, partner);
        return;
    }

    // 3. The nearest team-mate's place three frames on.
    float d2 = 0.0f;
    {
        // With no team-mate found d2 stays 0 and counts as close by, which rules out both keeping
        // the ball in 6.1 and the long ball in 7.
        const game::Player* N = gameAiPlayerOfSlot(plAiNearestMate(p));
        if (N != nullptr) {
            const float nx = N->st.pos[0] + 3.0f * N->st.vel[0] - p->st.pos[0];
            const float nz = N->st.pos[2] + 3.0f * N->st.vel[2] - p->st.pos[2];
            d2 = nx * nx + nz * nz;
        }
    }

    // 4. Is the ball coming to him?
    bool near = nearPath(p);
    // These actions count as the ball coming whatever its path says. The flag matters twice: the
    // long ball in step 7 needs it false, and everything after step 8 needs it true.
    if (p->st.action == 19 ||
        (p->st.action == 11 && b->touchFrameCounter >= gameAiStepFrames(21)))
        near = true;

    // 5. The mode: 0 nothing special, 1 keep it short, 2 the long ball.
    std::int32_t m = 0;
    // Later tests overwrite earlier ones, so their order is their priority: an open path to goal
    // comes last and puts the mode back to 0 over all the others.
    if (!plAiBallInOwnMid(p)) {
        m = 1;
        if (!plAiBallInOwnZone(p) && gameAiIsDirectionClear(p, p->st.baseFacing, 0xA00, 8192.0f * 8192.0f))
            m = 0;
        if (p->st.action == 11 && p->st.subState == 4)
            m = 0;
        if (t->lineReceiverFlag != 0)
            m = 2;
        // A slider of 70 succeeds for draws 0 to 39; at 30 or less it cannot, even with the random
        // switch off.
        if (r100() < static_cast<std::int32_t>(gameAiTacticSliderA(side)) - 30 && plAiDirectPlayTest(p))
            m = 2;
        if (t->goalPathOpen != 0)
            m = 0;
    }

    if (m == 1) {
        if (d2 > 2304.0f * 2304.0f && t->framesSinceKick < gameScaleFrames(256)) {
            // 6.1 Nobody close by: keep the ball, by the keep-ball mode.
            const std::int32_t mode = plAiKeepBallMode(p);
            if (mode == 0 || mode == 1) {
                // A lead of three or more is enough, a lead of two needs one of the two ability
                // bits, and a lead of one is not enough.
                const std::int32_t L = goalsOf(side) - goalsOf(side ^ 1);
                if (gameMatchTypeByte() >= 1 && L > 0 && !plAiOpponentWithin(p, 2304.0f * 2304.0f) && L != 1 &&
                    (L != 2 || topBit(p, 21) || topBit(p, 20))) {
                    plAiKeepBall(p, 2);
                    return;
                }
            } else if (mode == 2) {
                // Once he is slow enough in that motion set he moves on to 3 and the think
                // continues at step 8. Until then the think ends here, with the stick pushed
                // toward baseFacing if he is more than 45 degrees off it.
                if (plIsMotionSetA(p->anime) && p->st.speed < 0x1000) {
                    plAiKeepBall(p, 3);
                } else {
                    if (angDiff(p->st.baseFacing, p->st.facing) > 0x2000)
                        plAiPushStick(p->st.baseFacing, p, 0);
                    return;
                }
            }
        } else if (d2 <= 768.0f * 768.0f) {
            // 6.2 A team-mate right beside him and the way ahead shut.
            if (p->st.pos[0] * d >= -9264.0f && !plAiBusyTurning(p) && !topBit(p, 16) && !topBit(p, 20)) {
                // The low three bits of byte 28 narrow the cone that must be clear: 0 keeps
                // 0x3000, 5 gives 0x3000 - 0xE00 = 0x2200. A narrower cone is less often blocked,
                // so the one-two is tried less.
                const std::int32_t w = 0x3000 - (rawByte(p, 28) & 7) * 0xE00 / 5;
                if (!gameAiIsDirectionClear(p, p->st.baseFacing, static_cast<std::uint16_t>(w), 1536.0f * 1536.0f) &&
                    plAiHolderDecisionB(p))
                    return;
            }
        }
    } else if (m == 2) {
        // 7. The long ball.
        std::int32_t n = gameAiTacticSliderB(side) / 10 + 4;
        // A smaller n makes the long ball likelier. Slider B at 60 gives 10, and the two halvings
        // bring it to 5 and then 2. This draw is taken directly, whatever the state of the random
        // switch.
        if (static_cast<std::int32_t>(sysRandomNext() % 100u) < s(p, 25, 40) + 5) {
            if (r100() < gameAiTacticSliderA(side))
                n /= 2;
            if (t->attackSituation == 1 || t->attackSituation == 15)
                n /= 2;
        }
        if (game::Player::hasRoleKey(8, p))
            n = 0;
        const std::int32_t kind =
            plAiBallInOwnHalf(p) && std::fabs(p->st.pos[2]) > 4136.0f &&
                    std::fabs(p->st.pos[0] - gameAiShapeOf(side).frontX) > 5120.0f
                ? 12
                : 3;
        // The long ball goes only while the ball is not yet coming to him and no team-mate is
        // within 2048; otherwise the think carries on with step 8.
        if (!near && gameMatchRandom(static_cast<std::uint32_t>(n)) == 0 && d2 > 2048.0f * 2048.0f) {
            gameAiAddPassTactic(kind, p, 0);
            return;
        }
    }

    // 8. A ball still running on toward where he goes: nothing more yet.
    if (p->st.speed != 0 && angDiff(b->dir, p->st.moveDir) < 0x3000 && angDiff(b->dir, p->st.ballAngle) < 0x3000 &&
        p->st.ballDist > 512)
        return;
    if (!near)
        return;

    // 9. The quick clearance.
    const std::int32_t c9 = gameAiClearanceChance(p);
    // No return here: even with the pass entry added, the mode, the orders and the fallback below
    // still run.
    if (plAiDangerTest(p, p->st.pos[0], p->st.pos[2]) ||
        (r100() < c9 && t->goalPathOpen == 0 && gameAiOwnHalfThreat(p)))
        gameAiAddPassTactic(6, p, 255);

    // 10. The holding mode that thinks from the next frame on.
    std::int32_t c = (80 - s(p, 25, 40)) / 4;
    const std::uint8_t tempo = t->attackSituation;
    if (tempo >= 1 && tempo <= 3)
        c /= 10;
    else if (tempo == 4 || tempo == 5 || tempo == 6 || tempo == 12)
        c += 10;
    std::int32_t out = 0;
    const std::int32_t a = plAiHolderDecisionA(p, &out);
    if (a == 1 || a == 2 || o->pressingCountdown != 0 || t->spaceAhead != 0 || game::Player::hasRoleKey(2, p))
        c = 0;
    if (r100() < c && t->goalPathOpen == 0 && t->spaceAhead == 0)
        plAiSetThinkStyle(p, 2);
    else
        plAiSetThinkStyle(p, 1);
    // Asked after the choice between 1 and 2, so that style 3 replaces either.
    if (plAiRoleClass(p) == 4 && gameAiChanceTest(p, 0))
        plAiSetThinkStyle(p, 3);

    // 11. The return pass.
    if (t->goalPathOpen == 0 && gameAiWantReturnPass(p)) {
        // The tempos 5, 7 and 9 add the return pass by themselves; with any other tempo it needs a
        // holder facing back.
        bool f = tempo == 5 || tempo == 7 || tempo == 9;
        bool add = f;
        if (t->ballPlayerFacesBack != 0) {
            if (topBit(p, 24))
                f = true;
            // A value of 15 from the role check succeeds in a quarter of the draws. The switch is
            // looked at first, and with it off r60 is 0, so any value above 0 succeeds.
            const std::int32_t r60 = randomOn() ? static_cast<std::int32_t>(sysRandomNext() % 60u) : 0;
            if (r60 < gameCheckSetPieceRole(p, 4))
                f = true;
            // Even when neither the bit nor the draw succeeded, a holder facing back gets the pass
            // if no space is open ahead and none of the listed traits applies.
            add = f || (t->spaceAhead == 0 && !game::Player::hasRoleKey(2, p) && !game::Player::hasRoleKey(3, p) &&
                        !topBit(p, 16));
        }
        if (add)
            gameAiAddPassTactic(5, p, 255);
    }

    // 12. Just received: a dribble out of the reception, an early clearance.
    if (p->st.action == 14 && gameAiPlayerTacticType(p) == 0) {
        // The tactic type was checked once, before both tests, so one reception may add move 7 and
        // move 12 together.
        if (gameAiReceptionTest(p, 0xFFFF))
            gameAiAddMoveTactic(p, 7);
        if (plAiWantsEarlyClear(p))
            gameAiAddMoveTactic(p, 12);
    }

    // 13, 14.
    loadOrders(p, o);
    // The result is dropped, since nothing follows that depends on whether the fallback found
    // something to do.
    plAiHolderFallback(p);
}
