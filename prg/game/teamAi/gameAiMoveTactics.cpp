// The move entries of the team AI: short manoeuvres of the ball carrier (a
// side step, a turn away from a challenger, a kick feint and a cut to the
// freer side, a spin). The handlers only ask for them through the stick,
// the buttons, the move request and the feint option word; the actions
// carry them out.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotFields.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

// Each handler advances one manoeuvre by one call, reading the player's action and sub-state to
// see how far the request has got and then steering again. Progress between calls lives in the
// tactic entry's tail (a step byte, a side flag, a work angle and a counter), and the stepped
// handlers expect the step to start at 0. Result 3 goes with the paths that carry the manoeuvre
// on, 1 and 4 with those that finish or give it up. Many handlers also stop once the chosen
// direction has become much cheaper than when the entry was made. Angles are 16-bit and wrap, so
// 0x8000 is a half turn and 0x2000 is 45 degrees.
std::uint32_t plFeintOptionBits = 0;

namespace {

// The move request of each slot (index 0 takes anything out of range).
std::uint8_t gMoveCode[23] = {};
std::uint16_t gMoveAngle[23] = {};
// A null player, slot 0 and slots above 22 all share index 0, so the accessors can return a
// reference in every case, but what one such caller writes the next one sees.
std::uint32_t slotIndex(const game::Player* p) { return p != nullptr && p->st.slot <= 22 ? p->st.slot : 0; }

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
gameAiTeam* teamOf(const game::Player* p) { return gameAiTeamOf(sideOf(p)); }
std::int32_t fps() { return static_cast<std::int32_t>(game::gameFps()); }
std::int32_t sf(std::uint32_t n) { return static_cast<std::int32_t>(gameAiStepFrames(n)); }
std::uint8_t cost(game::Player* p, std::uint16_t a) { return gameAiOctantCost(a, p); }
void push(game::Player* p, std::uint16_t a, std::uint8_t dash) { plAiPushStick(a, p, dash); }
std::uint16_t add(std::uint16_t a, std::int32_t d) { return static_cast<std::uint16_t>(a + d); }

bool randomSwitchOn()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// The switch is tested first: while it is off no number is drawn, the random sequence does not
// move and the answer is false.
bool oddDraw() { return randomSwitchOn() && (sysRandomNext() & 1u) != 0; }

bool isHolder(const game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) && s->ballControllerId == p->st.playerId;
}

// The AI's own copy of the stick word (the carrier's saved stick word);
// a player without an AI block keeps it in the stick word itself.
std::uint32_t aiStick(game::Player* p)
{
    game::TeamPlayer* tp = game::teamPlayerOf(p);
    return tp != nullptr ? static_cast<std::uint32_t>(tp->aiRecord.workWords[3]) : p->st.stickInput;
}
void setAiStick(game::Player* p, std::uint32_t w)
{
    if (game::TeamPlayer* tp = game::teamPlayerOf(p); tp != nullptr)
        tp->aiRecord.workWords[3] = static_cast<std::int32_t>(w);
    // Written in both cases, so the player's stick word and the AI's copy agree after every call.
    p->st.stickInput = w;
}

std::uint8_t& step(gameAiTacticEntry* e) { return gameAiTail::byte(*e, gameAiMoveTail::kStep); }
std::uint8_t& sideFlag(gameAiTacticEntry* e) { return gameAiTail::byte(*e, gameAiMoveTail::kSideFlag); }
std::uint16_t workAngle(const gameAiTacticEntry* e) { return gameAiTail::word(*e, gameAiMoveTail::kWorkAngle); }
void setWorkAngle(gameAiTacticEntry* e, std::uint16_t a) { gameAiTail::setWord(*e, gameAiMoveTail::kWorkAngle, a); }
std::int32_t counter(const gameAiTacticEntry* e) { return gameAiTail::dword(*e, gameAiMoveTail::kCounter); }
void setCounter(gameAiTacticEntry* e, std::int32_t v) { gameAiTail::setDword(*e, gameAiMoveTail::kCounter, v); }
// Returns the value after counting, so the first call on a cleared counter gives 1.
std::int32_t bumpCounter(gameAiTacticEntry* e)
{
    setCounter(e, counter(e) + 1);
    return counter(e);
}

// The angle from the player straight across to the line z = 0.
std::uint16_t towardMiddle(const game::Player* p) { return plAngleBetween(p->st.pos[0], p->st.pos[2], p->st.pos[0], 0.0f); }

// Gives 8 whenever the random switch is off.
std::uint32_t feintOption() { return oddDraw() ? 2u : 8u; }

}  // namespace

std::uint8_t& plAiMoveCode(const game::Player* player) { return gMoveCode[slotIndex(player)]; }
std::uint16_t& plAiMoveAngle(const game::Player* player) { return gMoveAngle[slotIndex(player)]; }
void plAiClearMoveRequests()
{
    for (std::uint32_t i = 0; i < 23; ++i) {
        gMoveCode[i] = 0;
        gMoveAngle[i] = 0;
    }
}

bool gameAiMoveSpaceOpened(std::uint16_t a, const gameAiTacticEntry* e, const game::Player* p)
{
    const gameAiTeam* t = p != nullptr ? teamOf(p) : nullptr;
    if (t == nullptr || e == nullptr)
        return false;
    const std::uint32_t o = gameAiOctantOf(a);
    // Compares the cost saved in the entry with the team's present cost for the same octant. A
    // saved 90 counts as opened once the present cost is 40 or less; 41 is not enough.
    return e->costSnapshot[o] >= t->octantCost[o] + 50;
}

// Step 0 asks for the feint once, step 1 waits for action 4 or 64, and step 2 marks that the
// action was seen. Leaving the action with step 2 therefore means the feint is over and ends the
// entry.
std::int32_t gameAiMoveFeintCut(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint16_t h = plAiHeading(p);
    // Keeps the heading for the first third of a second: at 60 frames that is up to age 20, and
    // from 21 the cheapest octant is used.
    const std::uint16_t a = e->age > fps() / 3 ? gameAiLeastCostOctant(h, p, 5) : h;
    const std::uint8_t act = p->st.action;
    if (act != 4 && act != 64) {
        if (step(e) == 0) {
            plFeintOptionBits = feintOption();
            step(e) = 1;
        }
        if (step(e) == 2)
            return 4;
    } else {
        if (step(e) == 1)
            step(e) = 2;
        if (bumpCounter(e) > sf(8) && cost(p, a) > 80) {
            const gameAiTeam* t = teamOf(p);
            if (t != nullptr && t->comLevel >= 5 && gameAiHasTacticEntry(3, p))
                return 4;
            // The cut goes 45 degrees to the side whose octant costs less, a tie taking +0x2000.
            // The middle of the pitch replaces it when the heading is at least 45 degrees off that
            // line and the way there is clear for 1280 units.
            const std::uint16_t c = towardMiddle(p);
            std::uint16_t target = cost(p, add(p->st.facing, -0x2000)) < cost(p, add(p->st.facing, 0x2000))
                                       ? add(a, -0x2000)
                                       : add(a, 0x2000);
            if (plAngleDiff(h, c) >= 0x2000 && gameAiIsDirectionClear(p, c, 0x1400, 1280.0f * 1280.0f))
                target = c;
            gameAiAddStickEntry(p, 1, target);
            return 4;
        }
    }
    if (gameAiMoveSpaceOpened(a, e, p))
        return 4;
    push(p, a, 0);
    return 3;
}

// Outside action 64 the handler requests a quarter turn and remembers its angle; once the action
// runs it pushes that angle until the count passes sf(32) or the decision record's low flag is
// set.
std::int32_t gameAiMoveSideTurn(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint16_t h = plAiHeading(p);
    std::uint16_t dir = h;
    const std::uint8_t act = p->st.action;
    if (act == 64) {
        const std::int32_t n = bumpCounter(e);
        step(e) = 2;
        dir = workAngle(e);
        const gameAiDecision* r = gameAiDecisionRecord();
        if (n > sf(32) || (r != nullptr && (r->flags & 1u) != 0))
            return 4;
    } else if (!(act == 2 && step(e) == 0)) {
        // Keeps the counter at zero until the turn starts, so that it measures the time in action
        // 64 alone.
        setCounter(e, 0);
        if (step(e) == 0)
            step(e) = 1;
        if (step(e) == 2 && gameAiHolderFeintKind() == 255)
            return 4;
        // The request is renewed only on calls where the timer is odd.
        if ((e->timer & 1) != 0) {
            plAiMoveCode(p) = 1;
            const std::uint16_t w = add(p->st.facing, sideFlag(e) != 0 ? -0x4000 : 0x4000);
            setWorkAngle(e, w);
            plAiMoveAngle(p) = w;
            game::Manager* m = game::Manager::current();
            const float bz = m != nullptr && m->ball != nullptr ? m->ball->pos[2] : 0.0f;
            // Points from the middle line out through the player to his own touch line. The test
            // below averages his z with the ball's, so 7400 and 7000 give 7200, just past the
            // limit of 7193.
            const std::uint16_t away = plAngleBetween(p->st.pos[0], 0.0f, p->st.pos[0], p->st.pos[2]);
            // Near a touch line the turn goes the other way round.
            if (std::fabs(p->st.pos[2] + bz) / 2.0f > 7193.0f && plAngleDiff(w, away) < 0x3000) {
                // Only the flag changes here; the angle for the other side is worked out on a
                // later call that reaches this block with an odd timer.
                sideFlag(e) = sideFlag(e) != 0 ? 0 : 1;
                return 3;
            }
        }
    }
    push(p, dir, 0);
    if (act == 64)
        return 3;
    return gameAiMoveSpaceOpened(dir, e, p) ? 4 : 3;
}

// Presses the kick with kind 3, then, while that kind stands in the action, pushes to one side.
// The counter test near the end has to keep its order: bumpCounter comes first in the condition,
// so it counts every call made in the action, even while the timer is still 2 or more.
std::int32_t gameAiMoveKickFeint(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint16_t h = plAiHeading(p);
    const std::uint8_t act = p->st.action;
    std::uint16_t b = 0;
    if (act != 4 && act != 64) {
        if (step(e) != 0)
            return 4;
        // The radius is compared squared: the holder must be less than 512 units from the ball
        // before the button is pressed.
        if (isHolder(p) && static_cast<std::uint32_t>(p->st.ballDistSq) < 512u * 512u) {
            p->st.buttonInput = 0x8000;
            plshot::kickKind(*p) = 3;
        }
        b = p->st.ballAngle;
    } else {
        if (plshot::kickKind(*p) == 3) {
            if (step(e) == 0) {
                b = cost(p, add(h, -0x4000)) < cost(p, add(h, 0x4000)) ? add(h, -0x4000) : add(h, 0x4000);
                step(e) = 1;
                // For role class 5 facing within 0x3000 of the goal, the low bit of ability 0
                // picks the side instead of the costs: even goes -0x4000, odd +0x4000.
                if (plAngleDiff(p->st.goalAngle, p->st.facing) < 0x3000 && plAiRoleClass(p->st.slot) == 5)
                    b = (p->ability(0) & 1) == 0 ? add(h, -0x4000) : add(h, 0x4000);
                setWorkAngle(e, b);
            } else {
                b = workAngle(e);
            }
        } else {
            step(e) = 2;
            b = p->st.goalAngle;
        }
        // The feint is not cut short by the entry's expiry.
        if (bumpCounter(e) < sf(24) && e->timer < 2)
            e->timer = 2;
    }
    push(p, b, 0);
    return gameAiMoveSpaceOpened(b, e, p) ? 4 : 3;
}

std::int32_t gameAiMoveSideStep(game::Player* p, gameAiTacticEntry* e)
{
    // Differences are rounded to whole units and squared in 64 bits, so a long distance cannot
    // overflow.
    const std::int64_t dx = std::lround(p->st.pos[0] - e->startX);
    const std::int64_t dz = std::lround(p->st.pos[2] - e->startZ);
    const std::int64_t d2 = dx * dx + dz * dz;
    const std::uint16_t h = plAiHeading(p);
    std::uint16_t b = 0;
    // The side is chosen once and stored, so later cost changes cannot make the player swing back
    // and forth.
    if (step(e) == 0) {
        step(e) = 1;
        const std::uint8_t side = sideOf(p);
        const float z = p->st.pos[2];
        b = ((side == 0 && z >= 0.0f) || (side == 1 && z < 0.0f)) ? add(h, 0x4000) : add(h, -0x4000);
        // A dear side is swapped for the opposite one only if that is cheaper: 85 against 60
        // swaps, 70 against 10 does not.
        if (cost(p, b) >= 80 && cost(p, b) > cost(p, add(b, 0x8000)))
            b = add(b, 0x8000);
        setWorkAngle(e, b);
    } else {
        b = workAngle(e);
    }
    const std::uint8_t act = p->st.action;
    if (e->age > sf(16) && (act == 2 || act == 25))
        return 1;
    push(p, b, 0);
    // Bit 0x800 is added until action 3 or 25 runs; from then on the AI's stick word is passed on
    // unchanged.
    if (act != 3 && act != 25)
        setAiStick(p, aiStick(p) | 0x800u);
    else
        p->st.stickInput = aiStick(p);
    if (d2 > 384 * 384)
        return 1;
    // Facing within 0x800, about 11 degrees, of the step's angle finishes the manoeuvre.
    return plAngleDiff(b, p->st.facing) >= 0x800 ? 3 : 1;
}

std::int32_t gameAiMoveDrift(game::Player* p, gameAiTacticEntry*)
{
    const std::uint16_t h = plAiHeading(p);
    // The product mirrors the side with the attack direction: z -500 gives -0x4000 when attacking
    // in +1 and +0x4000 when attacking in -1.
    const float side = p->st.pos[2] * static_cast<float>(p->st.attackDir);
    push(p, add(h, side < 0.0f ? -0x4000 : 0x4000), 1);
    return 3;
}

std::int32_t gameAiMoveSpin(game::Player* p, gameAiTacticEntry* e)
{
    push(p, plAiHeading(p), 0);
    plAiMoveCode(p) = 4;
    // Each call asks for 45 degrees more, so eight calls make a full turn. The step byte wraps at
    // 256, a multiple of eight, and the angle runs on without a jump.
    plAiMoveAngle(p) = static_cast<std::uint16_t>(step(e) * 0x2000 + p->st.baseFacing);
    ++step(e);
    return gameAiMoveSpaceOpened(p->st.baseFacing, e, p) ? 4 : 3;
}

// Brakes with stick word 0x200, then pushes opposite to the heading held at that moment, and stops
// a short while after sub-state 241 was seen or as soon as an opponent is within 768 units.
std::int32_t gameAiMoveTurnBack(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint8_t act = p->st.action;
    const std::uint16_t sub = p->st.subState;
    if (step(e) == 0) {
        setAiStick(p, 0x200);
        if (act == 2 && (sub == 112 || sub == 116))
            ++step(e);
        if (p->st.speed == 0)
            step(e) = 1;
        if (p->st.speed < 4096 && act == 14 && sub == 112)
            step(e) = 1;
        return 3;
    }
    if (step(e) == 1) {
        step(e) = 2;
        // Rounds the facing to the nearest 45 degrees: 0x2FFF becomes 0x2000 and 0x3000 becomes
        // 0x4000.
        const auto faced = static_cast<std::uint16_t>((p->st.facing + 0x1000u) & 0xE000u);
        if (plAngleDiff(faced, p->st.ballAngle) > 0x1000)
            return 1;
        setWorkAngle(e, add(plAiHeading(p), 0x8000));
    }
    if (step(e) == 2 && act == 2 && sub == 241) {
        step(e) = 3;
        // Here the counter keeps the age as a time stamp, to which the last test adds sf(16).
        setCounter(e, e->age);
    }
    push(p, workAngle(e), 0);
    setAiStick(p, aiStick(p) | 0x200u);
    if (step(e) == 3 && (counter(e) + sf(16) < e->age || plAiOpponentWithin(p, 768.0f * 768.0f)))
        return 1;
    return 3;
}

std::int32_t gameAiMoveShield(game::Player* p, gameAiTacticEntry* e)
{
    switch (step(e)) {
    case 0: {
        if ((p->st.speed == 0 && plAiOpponentWithin(p, 1024.0f * 1024.0f)) || e->age > fps())
            step(e) = 1;
        setAiStick(p, 0x200);
        const std::uint16_t h = plAiHeading(p);
        std::uint16_t w = (p->ability(0) & 1) == 0 ? add(h, 0x4000) : add(h, -0x4000);
        // Slot of the first opponent in the near list. With him at 0x0000 and w at 0xA000 the
        // difference is 0x6000, so w turns round to 0x2000, on his side.
        const std::uint8_t o = p->st.nearBySide[sideOf(p) ^ 1][0];
        if (o >= 1 && o <= 22 && plAngleDiff(p->st.angleTo[o], w) > 0x4000)
            w = add(w, 0x8000);
        setWorkAngle(e, w);
        // Both ways are needed, since step 1 pushes along w and step 2 along its opposite.
        if (cost(p, w) >= 99 || cost(p, add(w, 0x8000)) >= 99)
            return 1;
        break;
    }
    case 1: {
        push(p, workAngle(e), 0);
        const std::uint16_t sub = p->st.subState;
        if (p->st.action == 2 && (sub == 4 || sub == 208 || sub == 213)) {
            step(e) = 2;
            setWorkAngle(e, add(workAngle(e), 0x8000));
        }
        break;
    }
    case 2:
        push(p, workAngle(e), 0);
        if (gameAiHolderFeintKind() == 8)
            return 1;
        break;
    default:
        break;
    }
    return gameAiMoveSpaceOpened(workAngle(e), e, p) ? 4 : 3;
}

std::int32_t gameAiMoveGoalTurn(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint8_t f = gameAiHolderFeintKind();
    bumpCounter(e);
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t goal = p->st.goalAngle;
    const std::uint8_t act = p->st.action;
    if (step(e) == 0) {
        if (plAngleDiff(goal, h) > 0x3000) {
            setAiStick(p, 0x200);
            return 3;
        }
        step(e) = 1;
        // The goal direction is taken if its cost is 30 or less; otherwise the player keeps his
        // heading.
        setWorkAngle(e, cost(p, goal) <= 30 ? goal : h);
        // and on at once with the turn itself
    }
    if (step(e) == 1) {
        if (plAngleDiff(workAngle(e), p->st.facing) > 0x1000) {
            push(p, workAngle(e), 0);
            return 3;
        }
        if (act == 4 || act == 64)
            step(e) = 2;
        else
            plFeintOptionBits = feintOption();
    }
    if (step(e) <= 2) {
        if (f != 255) {
            step(e) = 3;
            // Restarts the count for the next step, which begins on the following call because
            // this block returns in any case.
            setCounter(e, 0);
        }
        if (p->st.speed != 0)
            push(p, workAngle(e), 0);
        return 3;
    }
    // At 60 frames the stop comes at a count of 16, or earlier if something blocks the facing
    // within 1024 units.
    if (counter(e) > fps() / 4 || !gameAiIsDirectionClear(p, p->st.facing, 0x3000, 1024.0f * 1024.0f)) {
        p->st.buttonInput = 0x200;
        setAiStick(p, 0x200);
    }
    return f == 6 ? 1 : 3;
}
