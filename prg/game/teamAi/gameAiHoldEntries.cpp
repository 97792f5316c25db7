// The hold entries of this share: short ball-control instructions for the
// computer's ball carrier (dash through a reception, control and turn,
// stop and go, an angled run, look around, sprint, carry, step over,
// dribble on, cut to a side).
#include <cstdint>

#include "prg/game/teamAi/gameAiCarryCommon.h"

using namespace carry;
using namespace aientry;

namespace {

// An entry's progress sits in its own tail bytes, so the functions below keep no state of their
// own between calls.
std::uint8_t holdStep(const gameAiTacticEntry* e) { return e->tail[kHoldStep]; }
void setHoldStep(gameAiTacticEntry* e, std::uint8_t s) { e->tail[kHoldStep] = s; }
// Read back as signed so that it compares directly with the signed frame limits such as f / 7.
std::int32_t counter(const gameAiTacticEntry* e) { return static_cast<std::int32_t>(u32(*e, kHoldCounter)); }
void setCounter(gameAiTacticEntry* e, std::int32_t v) { setU32(*e, kHoldCounter, static_cast<std::uint32_t>(v)); }

// The opposing side's first player in ball-distance order (slot 1 when
// there is none) is within 1280 of the ball.
bool opponentAtBall(const game::Player* p)
{
    const gameAiTeam* o = gameAiTeamOf(sideOf(p) ^ 1);
    const std::uint8_t s = o != nullptr ? o->ballOrder[0] : 0;
    // The limit is 1280 squared, set against the stored squared distance, so no root is needed.
    return slotPlayer(validSlot(s) ? s : 1)->st.ballDistSq < 1638400;
}

// Looks through the whole team's entries for a type 4 entry of this player with the given subKind;
// a player without a team owns none.
bool ownsHold(const game::Player* p, std::int32_t subKind)
{
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    for (const gameAiTacticEntry& e : t->tacticEntries)
        if (e.type == 4 && e.ownerSlot == p->st.slot && e.subKind == subKind)
            return true;
    return false;
}

}  // namespace

std::int32_t gameAiHoldDashReceive(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const std::int32_t f = static_cast<std::int32_t>(F());
    if (possession())
        setStick(p, 0x800);
    // Only calls that find the player in action 14, sub-state 112 are counted, not the entry's
    // whole age.
    if (p->st.action == 14 && p->st.subState == 112)
        setCounter(e, counter(e) + 1);
    // A moving player outside action 0 gets 3 until enough calls are counted: with F() at 60 the
    // limit is 8, so the ninth counted call gets past. A standing player skips this wait.
    if (p->st.speed != 0 && p->st.action != 0 && counter(e) <= f / 7)
        return 3;
    if (near(p, 1280.0f) || opponentAtBall(p) || ownsHold(p, 8) || ownsHold(p, 11))
        return 1;
    return 3;
}

std::int32_t gameAiHoldControlTurn(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t t = diff(p->st.goalAngle, p->st.facing);
    bool keep = true;
    if (p->st.speed < 0x800 && e->age > f / 4 && p->st.ballDist > 256)
        keep = false;
    // Going to the ball also latches step 1. From then on the test below asks only for age and
    // ball distance, so picking up speed past 0x800 does not switch him back to the 0x200 stick
    // while the ball is over 256 away.
    auto toBall = [&] {
        push(p, p->st.ballAngle, false);
        setHoldStep(e, 1);
    };
    if (holdStep(e) == 1 && e->age > f / 4 && p->st.ballDist > 256)
        toBall();
    else if (keep)
        setStick(p, 0x200);
    else
        toBall();
    // These two sub-states have their own ending and return before the age tests: more than a
    // quarter of F() counted here, and the goal less than 0x2800 (about 56 degrees) off his
    // facing.
    if (p->st.action == 2 && (p->st.subState == 50 || p->st.subState == 82)) {
        setCounter(e, counter(e) + 1);
        return counter(e) > f / 4 && t < 0x2800 ? 1 : 3;
    }
    if (p->st.action == 0 && p->st.subState == 6)
        return 3;
    // Action 0 gets the shorter wait: with F() at 60 it is 10 frames against 30.
    const std::int32_t w = p->st.action == 0 ? f / 6 : f / 2;
    if (e->age <= w)
        return 3;
    if (level(p) >= 5 && counter(e) == 0 && p->st.speed == 0)
        return 1;
    if (t < 0x3000 || near(p, 512.0f))
        return 1;
    return 3;
}

std::int32_t gameAiHoldStopAndGo(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    // The 0xC00 stick follows one call after the standstill, because the call that finds speed 0
    // only moves the step on and sets no stick.
    if (holdStep(e) == 0) {
        if (p->st.speed == 0)
            setHoldStep(e, 1);
        else
            setStick(p, 0x800);
    } else if (holdStep(e) == 1) {
        setStick(p, 0xC00);
    }
    if (near(p, 1280.0f) || opponentAtBall(p) || (p->st.action == 64 && p->st.subState == 6))
        return 1;
    return 3;
}

std::int32_t gameAiHoldAngledRun(game::Player* player, gameAiTacticEntry*)
{
    game::Player* p = player;
    // The angle is worked out afresh on each call, so it follows the goal angles as the player
    // moves.
    push(p, toward(p->st.goalAngle, p->st.ownGoalAngle, 0x2800), false);
    return 3;
}

std::int32_t gameAiHoldLookAround(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    // 0xFFFF marks an angle not chosen yet. The heading is taken once and then kept, so the run
    // holds its line while the goal angle shifts.
    if (u16(*e, kHoldAngle) == 0xFFFF)
        setU16(*e, kHoldAngle, plAiHeading(p));
    push(p, u16(*e, kHoldAngle), false);
    // The step serves as a call counter whose lowest bit picks the look. From 0 the first call
    // gives 1, so code 8 with 0x4000, and the next gives code 4 with 0xC000. The wrap from 255 to
    // 0 keeps the alternation.
    setHoldStep(e, static_cast<std::uint8_t>(holdStep(e) + 1));
    const bool odd = (holdStep(e) & 1) != 0;
    plAiMoveCode(p) = odd ? 8 : 4;
    plAiMoveAngle(p) = odd ? 0x4000 : 0xC000;
    return 3;
}

std::int32_t gameAiHoldSprint(game::Player* player, gameAiTacticEntry*)
{
    setStick(player, 0x800);
    return possession() ? 1 : 3;
}

std::int32_t gameAiHoldCarry(game::Player* player, gameAiTacticEntry*)
{
    game::Player* p = player;
    push(p, p->st.moveDir, false);
    // The bits are ORed into the saved stick, so those already in it survive.
    setStick(p, savedStick(p) | 0xD00u);
    return 3;
}

std::int32_t gameAiHoldStepOver(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const bool side = e->tail[kHoldSide] != 0;
    const std::uint16_t a = u16(*e, kHoldAngle);
    switch (holdStep(e)) {
    case 0:
        if (p->st.speed == 0) {
            setHoldStep(e, 1);
            // The facing at standstill is the base for both pushes. Reading the live facing later
            // would let his own turning shift the second one.
            setU16(*e, kHoldAngle, p->st.facing);
        }
        if (possession())
            setStick(p, 0x800);
        return 3;
    case 1:
        // With the side set and a stored angle of 0x1000 this pushes to 0x5000, and step 3 pushes
        // to 0xD000, half a turn away. The cast wraps the subtraction round the circle.
        push(p, static_cast<std::uint16_t>(side ? a + 0x4000 : a - 0x4000), false);
        setHoldStep(e, 2);
        return 3;
    case 2:
        plAiReleaseStick(p);
        setHoldStep(e, 3);
        return 3;
    case 3:
        push(p, static_cast<std::uint16_t>(side ? a - 0x4000 : a + 0x4000), false);
        // The second push is repeated until the counter has passed S(4); only then can a feint
        // kind or action 19 end the entry.
        if (counter(e) > static_cast<std::int32_t>(S(4))) {
            if (gameAiHolderFeintKind() != 0xFF || p->st.action == 19)
                return 1;
        } else {
            setCounter(e, counter(e) + 1);
        }
        return 3;
    default:
        return 3;
    }
}

std::int32_t gameAiHoldDribbleOn(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    if (p->st.action == 19)
        setStick(p, 0xC00);
    else
        push(p, plAiHeading(p), false);
    switch (holdStep(e)) {
    case 0:
        if (p->st.speed == 0)
            return 1;
        // Step 1 is reached only through action 19, sub-state 48; before that, a standstill ends
        // the entry.
        if (p->st.action == 19 && p->st.subState == 48)
            setHoldStep(e, 1);
        return 3;
    case 1:
        return cost(p, p->st.moveDir) >= 99 || near(p, 512.0f) ? 1 : 3;
    default:
        return 3;
    }
}

std::int32_t gameAiHoldSideCut(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    switch (holdStep(e)) {
    case 0:
        push(p, p->st.facing, false);
        // The cut waits for action 19 at a speed above 4096, then fixes its target a quarter turn
        // from the facing of that moment. A set side subtracts here, while the step over's first
        // push adds.
        if (p->st.action == 19 && p->st.speed > 4096) {
            setHoldStep(e, 1);
            setU16(*e, kHoldAngle,
                   static_cast<std::uint16_t>(e->tail[kHoldSide] != 0 ? p->st.facing - 0x4000 : p->st.facing + 0x4000));
        }
        return 3;
    case 1:
        push(p, u16(*e, kHoldAngle), true);
        // Done once he faces within 0x800, about 11 degrees, of the stored target.
        return diff(u16(*e, kHoldAngle), p->st.facing) < 0x800 ? 1 : 3;
    default:
        return 3;
    }
}
