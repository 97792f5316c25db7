// The run entries: the computer's ball carrier runs at goal, wide, down the
// flank, round an opponent, back, into space, on a counter-attack, straight
// or knocks the ball on; their maker and the four helpers they share.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMemory.h"

using namespace carry;
using namespace aientry;

namespace {

// Returns 0 when no entry has an owner, so the first run entry made gets level 1 and each later
// one sits above the highest owned level.
std::uint8_t topLevel(const gameAiTeam* t)
{
    std::uint8_t top = 0;
    for (const gameAiTacticEntry& e : t->tacticEntries)
        if (e.ownerSlot != 0 && e.level > top)
            top = e.level;
    return top;
}

bool quickPlayer(game::Player* p)
{
    // The 30 to 100 part of the ability is rescaled to 0 to 100, so the test passes from 93 up: 63
    // * 100 / 70 = 90, while 92 gives 88. One strong ability or one of the three role keys is
    // enough, and it shortens the default run timer from 3 * f to f.
    const std::int32_t b12 = p->ability(12);
    return (b12 > 30 && (b12 - 30) * 100 / 70 >= 90) || scale(p, 14, 40) >= 90 || roleKey(p, 6) || roleKey(p, 7) ||
           roleKey(p, 9);
}

// O: the opposing side's first ball player (slot 1 when none).
game::Player* firstOpponent(const game::Player* p)
{
    const std::uint8_t s = gameSideBallPlayer(sideOf(p) ^ 1, 0);
    return slotPlayer(validSlot(s) ? s : 1);
}

// The ball's predicted |x| at its stored ball-target step; false when none.
bool targetStepX(float* ax)
{
    // The stored step is checked against the path length before it indexes pathX. On false, ax is
    // left untouched, so callers read it only after a true result.
    const game::Ball* b = ball();
    if (b == nullptr || b->targetFrame >= game::kBallPathFrames)
        return false;
    *ax = absf(b->pathX[b->targetFrame]);
    return true;
}

// Angles are 16-bit with 0x10000 as a full turn, so the two results are opposite headings, and z =
// 0 counts as the positive side.
std::uint16_t nearTouchline(const game::Player* p) { return p->st.pos[2] >= 0.0f ? 0xC000 : 0x4000; }

// Repeat the held input while its frames run, else store the new one.
void heldInput(gameAiTacticEntry* e, std::uint16_t* a, bool* dash, std::uint32_t frames)
{
    // With frames = 4 a choice is stored on one call and replayed on the next four, then the sixth
    // call stores a fresh one. The caller's new angle and dash are overwritten while the hold
    // lasts, which stops the stick flickering between close options.
    if (e->tail[kRunHold] > 0) {
        --e->tail[kRunHold];
        *a = u16(*e, kRunHeldAngle);
        *dash = e->tail[kRunHeldDash] != 0;
    } else {
        e->tail[kRunHold] = static_cast<std::uint8_t>(frames);
        setU16(*e, kRunHeldAngle, *a);
        e->tail[kRunHeldDash] = *dash ? 1 : 0;
    }
}

}  // namespace

// Returns 1 only when a run entry was filled. A null player, a missing team or a full table gives
// 0, and so does a low computer level, where a plain stick entry is added instead.
std::int32_t gameAiAddRunEntry(game::Player* player, std::int32_t subKind, std::uint16_t angle)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return 0;
    if (t->comLevel <= 1) {
        gameAiAddStickEntry(p, 1, angle);
        return 0;
    }
    gameAiTacticEntry* e = nullptr;
    // Type 0 marks a free entry, and the first one found is taken.
    for (gameAiTacticEntry& c : t->tacticEntries)
        if (c.type == 0) {
            e = &c;
            break;
        }
    if (e == nullptr)
        return 0;
    // Read before the entry is filled, so the new entry's own level cannot count towards the
    // maximum.
    const std::uint8_t level = topLevel(t);
    *e = gameAiTacticEntry{};
    e->tail[kRunRate] = gameAiMemoryRateRun(p, subKind);
    setU16(*e, kRunAngle, snap(angle));
    e->ownerSlot = p->st.slot;
    const std::int32_t f = static_cast<std::int32_t>(F());
    switch (subKind) {
    case 5:
        // 0xFFFF means no heading chosen yet. gameAiRunIntoSpace tests for it and picks a heading
        // on its first call instead of reusing this one.
        e->timer = 2 * f;
        setU16(*e, kRunAngle, 0xFFFF);
        break;
    case 7: e->timer = f; break;
    case 8: e->timer = f / 2; break;
    default: e->timer = quickPlayer(p) ? f : 3 * f; break;
    }
    e->level = static_cast<std::uint8_t>(level + 1);
    e->type = 5;
    e->startX = p->st.pos[0];
    e->startZ = p->st.pos[2];
    e->startFacing = p->st.facing;
    e->subKind = subKind;
    // The octant costs are copied as they stand when the run starts, next to the start position
    // and facing.
    for (int i = 0; i < 8; ++i)
        e->costSnapshot[i] = t->octantCost[i];
    gameAiKeepRunEntry(p->st.slot);
    return 1;
}

// ------------------------------------------------------------ helpers

bool plAiRunFinished(game::Player* player, float A)
{
    // A is a squared distance, so the limits it meets here and in the handlers are squared too.
    // The tests run in order: goal line, keeper, then length of run.
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    // At full speed the run ends earlier, at |x| above 10521 instead of 11033, as more ground is
    // needed to stop. It applies only while facing within 0x2800 of the attacking direction.
    const float r = fullSpeed(p) ? 1536.0f : 1024.0f;
    if (absf(p->st.pos[0]) > 12057.0f - r && diff(p->st.baseFacing, p->st.facing) <= 0x2800)
        return true;
    // 16777216 is 4096 squared.
    if (perceivedSq(p, keeperSlotAgainst(p)) < 16777216.0f)
        return true;
    // Space ahead lifts only the length limit below; the goal line and keeper tests have already
    // been applied.
    if (t != nullptr && t->spaceAhead != 0)
        return false;
    // A scaled ability of 50 gives 2048 + 3200 = 5248 units of run.
    const float lim = 2048.0f + 64.0f * static_cast<float>(scale(p, 25, 40));
    return A > lim * lim;
}

bool plAiRoomToTouchline(game::Player* player)
{
    // The higher the scaled ability, the sooner the room counts as used up: a value of 50 puts the
    // limit at 7043.
    return absf(player->st.pos[2]) <= 7193.0f - 3.0f * static_cast<float>(scale(player, 6, 40));
}

bool plAiKnockOnSpace(game::Player* player, std::uint16_t a)
{
    game::Player* p = player;
    if (!possession())
        return false;
    // In action 25 both lanes below are lengthened by twice the ball distance plus 640, so a ball
    // distance of 100 asks for 840 more units of clear ground.
    const float L = p->st.action == 25 ? 2.0f * static_cast<float>(p->st.ballDist) + 640.0f : 0.0f;
    if (gameAiComLevel(p) <= 2)
        return false;
    if (!clear(p, a, 0x3000, L + 2560.0f) || !clear(p, a, 0x2A00, L + 6144.0f))
        return false;
    if (!near(p, 384.0f))
        return false;
    // A heading that carries a cost is accepted only in the attack zone, with a wide clear wedge
    // close in, and when the nearest opponent exists and is slower at this moment.
    if (cost(p, a) != 0) {
        if (!gameAiBallInAttackZone(p) || !clear(p, a, 0x4000, 1536.0f))
            return false;
        const std::uint8_t o = nearestOpponent(p, 0);
        if (!validSlot(o) || slotPlayer(o)->st.speed >= p->st.speed)
            return false;
    }
    // The ball's target step must not lie too near the goal line. From level 4 the limit drops
    // from 9264 to 6192 while the player is in the central strip.
    float ax = 0.0f;
    if (possession() && targetStepX(&ax)) {
        if (ax > 9264.0f)
            return false;
        if (level(p) >= 4 && absf(p->st.pos[2]) < 5160.0f && ax > 6192.0f)
            return false;
    }
    // Near the goal line or a touchline, headings within 0x3000 of that line are refused, as the
    // ball would run out of play.
    const float x = p->st.pos[0], z = p->st.pos[2];
    if (absf(x) > 8240.0f && diff(p->st.baseFacing, a) < 0x3000)
        return false;
    if (z > 4648.0f && diff(0xC000, a) < 0x3000)
        return false;
    if (z < -4648.0f && diff(0x4000, a) < 0x3000)
        return false;
    // The knock is made only almost straight ahead, within 0x800 or about 11 degrees of the
    // facing.
    return diff(a, p->st.facing) < 0x800;
}

bool plAiDashLaneFree(game::Player* player, std::uint16_t a)
{
    game::Player* p = player;
    if (level(p) <= 1)
        return false;
    // 0x3000 is 67.5 degrees; a sharper turn than that is refused at full speed.
    const std::uint16_t t = diff(a, p->st.facing);
    if (t > 0x3000 && fullSpeed(p))
        return false;
    if (absf(p->st.pos[2]) > 6425.0f && diff(a, nearTouchline(p)) < 0x2800)
        return false;
    if (absf(p->st.pos[0]) > 10137.0f && diff(p->st.baseFacing, a) < 0x2800)
        return false;
    // For a real turn, the octants 45 degrees to either side of the heading must not have cost 99,
    // since the turn may swing through them.
    if (t > 0x1000 &&
        (cost(p, static_cast<std::uint16_t>(a + 0x2000)) == 99 || cost(p, static_cast<std::uint16_t>(a - 0x2000)) == 99))
        return false;
    if (!clear(p, a, 0x400, 3072.0f))
        return false;
    // This refuses only when the wedge is clear to 512 but blocked before 2304. One already
    // blocked inside 512 does not fail here.
    if (!clear(p, a, 0x1000, 2304.0f) && clear(p, a, 0x1000, 512.0f))
        return false;
    const game::Ball* b = ball();
    // A blocked lane along the present facing matters only while the ball is moving fast.
    if (!clear(p, p->st.facing, 0x400, 1280.0f) && b != nullptr && b->speed > 0x1000)
        return false;
    return true;
}

// ------------------------------------------------------------ handlers

std::int32_t gameAiRunToGoal(game::Player* player, float A, gameAiTacticEntry*)
{
    game::Player* p = player;
    const std::uint16_t G = p->st.goalAngle;
    // The dash waits until the player faces within 0x1800 of the goal, so he turns first. The
    // handlers return 3 to go on with the run and 1 to end it.
    push(p, G, diff(G, p->st.facing) <= 0x1800);
    return plAiRunFinished(p, A) ? 1 : 3;
}

std::int32_t gameAiRunWide(game::Player* player, float A, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const std::uint16_t B = p->st.baseFacing;
    std::uint16_t d = B;
    bool dash = true;
    const std::uint32_t n = sideOf(p);
    // A diagonal towards the near touchline: for z >= 0 it is 0xE000 for side 0 and 0xA000 for
    // side 1, each 0x2000 from the touchline heading 0xC000. It replaces the straight heading only
    // when its wedge is clear.
    const auto b = static_cast<std::uint16_t>(p->st.pos[2] >= 0.0f ? 0xE000 - n * 0x4000 : 0x2000 + n * 0x4000);
    if (clear(p, b, 0x3000, 2304.0f))
        d = b;
    if (absf(p->st.pos[2]) > 7193.0f && diff(p->st.facing, B) > 0x1800)
        dash = false;
    else if (level(p) >= 4 && p->st.action != 25 && !clear(p, d, 0x3800, 1536.0f))
        d = plAiHeading(p);
    if (cost(p, p->st.facing) == 99 || cost(p, p->st.moveDir) == 99)
        dash = false;
    // The heading bent 45 degrees towards the own goal wins only when strictly cheaper; on a tie
    // the original stays.
    const std::uint16_t t = toward(d, p->st.ownGoalAngle, 0x2000);
    std::uint16_t a = cost(p, t) < cost(p, d) ? t : d;
    heldInput(e, &a, &dash, S(4));
    push(p, a, dash);
    // 4194304 is 2048 squared, a shorter limit than the general one can give for a non-negative
    // ability, and it holds even with space ahead.
    if (A > 4194304.0f || plAiRunFinished(p, A))
        return 1;
    return 3;
}

std::int32_t gameAiRunFlank(game::Player* player, float A, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t B = p->st.baseFacing, I = inward(p);
    bool dash = p->st.action != 2;
    const game::Player* O = firstOpponent(p);
    // Multiplying x by dir lets one comparison mean "further forward" for either side.
    const float z = p->st.pos[2], oz = O->st.pos[2], dir = dirOf(p);
    std::uint16_t a;
    // Outside the opponent, the player goes straight once he is 128 past him or over 1536 wide of
    // him; otherwise he bends 45 degrees outwards if there is room. When not outside by at least
    // 32, he bends inwards instead.
    if (absf(z) - 32.0f > absf(oz)) {
        if (dir * p->st.pos[0] - 128.0f > dir * O->st.pos[0] || absf(z - oz) > 1536.0f)
            a = B;
        else
            a = plAiRoomToTouchline(p) ? toward(B, static_cast<std::uint16_t>(I + 0x8000), 0x2000) : B;
    } else {
        a = toward(B, I, 0x2000);
    }
    // At top running speed with the way ahead blocked, he turns 45 degrees back and drops the dash
    // rather than run into the obstacle.
    if (p->st.speed >= runCap(p) && a == B && cost(p, p->st.facing) == 99) {
        a = toward(B, p->st.ownGoalAngle, 0x2000);
        dash = false;
    }
    if (diff(a, p->st.facing) > 0x1000)
        dash = false;
    // The cost that ends the run is the remembered rate less 20, but at least 60: a rate of 95
    // gives 75, and 50 gives 60. The cast to a signed type keeps rates under 20 from wrapping.
    std::int32_t m = static_cast<std::int32_t>(e->tail[kRunRate]) - 20;
    if (m < 60)
        m = 60;
    // The run is given two thirds of f before a costly heading can end it. A stick entry towards
    // the cheapest octant around the goal angle then takes over.
    if (e->age > 2 * f / 3 && cost(p, a) >= m) {
        gameAiAddStickEntry(p, 1, gameAiLeastCostOctant(p->st.goalAngle, p, 1));
        return 1;
    }
    if (gameAiComLevel(p) >= 3 && e->age > 2 * f / 3 && !clear(p, B, 0x2000, 2560.0f))
        return 1;
    push(p, a, dash);
    return plAiRunFinished(p, A) ? 1 : 3;
}

std::int32_t gameAiRunOverlap(game::Player* player, float A, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t B = p->st.baseFacing;
    const game::Player* O = firstOpponent(p);
    const float z = p->st.pos[2], oz = O->st.pos[2], dir = dirOf(p);
    std::uint16_t a;
    // Unlike the flank run, a player not outside the opponent heads for goal, and 768 of sideways
    // distance is enough to go straight.
    if (absf(z) <= absf(oz))
        a = p->st.goalAngle;
    else if (dir * p->st.pos[0] - 128.0f > dir * O->st.pos[0] || absf(z - oz) > 768.0f)
        a = B;
    else
        a = plAiRoomToTouchline(p) ? toward(B, nearTouchline(p), 0x2000) : B;
    push(p, a, true);
    if (A > 4194304.0f)
        return 1;
    // After half of f, a ball due to arrive beyond |x| 10288 ends the run.
    float ax = 0.0f;
    if (e->age > f / 2 && possession() && targetStepX(&ax) && ax > 10288.0f)
        return 1;
    return plAiRunFinished(p, A) ? 1 : 3;
}

std::int32_t gameAiRunBack(game::Player* player, float A, gameAiTacticEntry*)
{
    game::Player* p = player;
    const auto back = static_cast<std::uint16_t>(p->st.baseFacing + 0x8000);
    const std::uint16_t a = p->st.action == 3 || p->st.action == 25 ? plAiHeading(p) : back;
    push(p, a, false);
    // Ends after 768 units (589824 is its square) or as soon as he faces within 45 degrees of
    // backwards. The input has already been pushed, so the last frame still steers.
    if (A > 589824.0f || diff(p->st.facing, back) < 0x2000)
        return 1;
    return plAiRunFinished(p, A) ? 1 : 3;
}

std::int32_t gameAiRunIntoSpace(game::Player* player, float A, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, facing = p->st.facing;
    std::uint16_t a = plAiHeading(p);
    std::uint16_t tol = 0x1800;
    // Without space the normal heading stays unless its cost reaches 60. With space the player may
    // dash through a wider turn, and bends from his present facing towards goal or straight ahead
    // if those wedges are clear.
    if (t->spaceAhead == 0) {
        if (cost(p, a) >= 60)
            a = gameAiLeastCostOctant(a, p, 1);
    } else {
        tol = 0x2800;
        if (clear(p, B, 0x2000, 2560.0f) && clear(p, B, 0x3000, 1024.0f)) {
            if (!near(p, 384.0f) && clear(p, G, 0x2000, 3072.0f) && clear(p, G, 0x3000, 1536.0f))
                a = toward(facing, G, 0x3000);
            else
                a = toward(facing, B, 0x2000);
        }
    }
    // The fallback to 1 avoids a division by zero in the remainder below. With 4 the heading is
    // chosen anew at ages 0, 4, 8 and so on, and the stored one is used in between.
    const std::uint32_t s4 = S(4) != 0 ? S(4) : 1;
    if (u16(*e, kRunAngle) != 0xFFFF && e->age % static_cast<std::int32_t>(s4) != 0)
        a = u16(*e, kRunAngle);
    else
        setU16(*e, kRunAngle, a);
    a = snap(a);
    bool dash = diff(a, facing) <= tol;
    if (!clear(p, a, 0x1000, 4096.0f) || cost(p, a) == 99 || cost(p, facing) == 99)
        dash = false;
    // A scaled ability of 50 gives R = 1224: the dash stops after 968 units, so he slows before
    // the run ends at 1224.
    const float R = 1024.0f + 4.0f * static_cast<float>(scale(p, 25, 40));
    if (A > (R - 256.0f) * (R - 256.0f))
        dash = false;
    push(p, a, dash);
    // 262144 is 512 squared. Past that, the run ends in the penalty area or when the goal lies
    // over 45 degrees off the attacking direction.
    if (A > 262144.0f && (plAiInAttackedPenaltyArea(p) || diff(B, G) > 0x2000))
        return 1;
    if (A > R * R || plAiRunFinished(p, A))
        return 1;
    return 3;
}

std::int32_t gameAiRunCounter(game::Player* player, float A, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    const game::Ball* b = ball();
    if (t == nullptr || b == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::int32_t L = level(p);
    // While a hold lasts, the stored input is replayed and everything below, the end tests
    // included, is skipped.
    if (e->tail[kRunHold] > 0) {
        --e->tail[kRunHold];
        push(p, u16(*e, kRunHeldAngle), e->tail[kRunHeldDash] != 0);
        return 3;
    }
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, facing = p->st.facing, I = inward(p);
    bool dash = possession();
    // With a high or fast-rising or falling ball and the player facing well away from attack, he
    // is turned half the way first: 0x6000 off gives a turn of 0x3000.
    if (L >= 5 && (b->pathY[0] <= -160.0f || absf(b->vspeed) >= 3760.0f) && diff(B, facing) > 0x3800) {
        const std::uint16_t tt = toward(facing, B, static_cast<std::uint16_t>(diff(B, facing) / 2));
        if (cost(p, tt) < 50) {
            gameAiAddStickEntry(p, 1, tt);
            return 3;
        }
    }
    // Later choices override earlier ones: the cheapest octant, then straight ahead if he can
    // match the nearest opponent, then the goal angle if it costs nothing and lies over 0x1800 off
    // straight.
    std::uint16_t a = gameAiLeastCostOctant(B, p, 20);
    const std::uint8_t o = nearestOpponent(p, 0);
    if (absf(p->st.pos[0]) < 9264.0f && validSlot(o) && scale(p, 6, 40) + 10 >= scale(slotPlayer(o), 6, 40)) {
        if (t->spaceAhead != 0)
            a = B;
        if (L >= 5 && diff(I, a) >= 0x5800 && clear(p, B, 0x4000, 1536.0f))
            a = B;
    }
    if (cost(p, G) == 0 && diff(G, B) > 0x1800)
        a = G;
    // The knock-on becomes an entry of its own; this run ends with it only beyond |x| 8240.
    if (plAiKnockOnSpace(p, a)) {
        gameAiAddRunEntry(p, 8, a);
        if (absf(p->st.pos[0]) > 8240.0f)
            return 1;
    }
    if (cost(p, facing) == 99 || cost(p, a) == 99)
        dash = false;
    const std::uint16_t td = diff(a, facing);
    if ((td > 0x1000 && p->st.action == 25 && cost(p, a) >= 20 && cost(p, facing) < 99) || td > 0x3000 ||
        (td > 0x2800 && absf(p->st.pos[2]) > 6681.0f && diff(facing, I) > 0x6800))
        dash = false;
    // Stored before the end tests, for the replay at the top. A dash through a turn above 0x1C00
    // is held longest, S(32), so that the turn is carried through.
    setU16(*e, kRunHeldAngle, a);
    e->tail[kRunHeldDash] = dash ? 1 : 0;
    e->tail[kRunHold] = static_cast<std::uint8_t>(dash ? (td > 0x1C00 ? S(32) : S(6)) : S(4));
    if (e->age > f) {
        bool ee = false;
        if (absf(p->st.pos[0]) > 9264.0f && (L >= 5 || e->tail[kRunRate] < 20))
            ee = true;
        // The present facing points closer to goal than the chosen heading, so going on would
        // steer him away from goal.
        if ((plAiRoleClass(p) >= 5 || ee) && diff(G, facing) < diff(G, a)) {
            if (L >= 5)
                return 1;
            if (cost(p, facing) < 65)
                gameAiAddStickEntry(p, 1, G);
            return 1;
        }
    }
    push(p, a, dash);
    // A dash still turning by more than 0x1000 skips the end tests below, so it is not cut off
    // halfway.
    if (dash && td > 0x1000)
        return 3;
    // Past 1024 units more clear ground is asked for as the ability falls: a scaled 79 gives w =
    // 20 and lanes of 1576 and 2600.
    if (A > 1048576.0f) {
        const float w = static_cast<float>(99 - scale(p, 10, 40));
        if (!clear(p, B, 0x2800, 1536.0f + 2.0f * w) || !clear(p, B, 0x2000, 2560.0f + 2.0f * w))
            return 1;
        if (plAiBallInOwnHalf(p) && e->tail[kRunRate] < 30 && near(p, 384.0f))
            return 1;
        if (absf(p->st.pos[2]) > 4136.0f && diff(B, a) > 0x1000)
            return 1;
    }
    if ((absf(p->st.pos[0] - game::gameAiOffsideLine(sideOf(p))) < 2560.0f && e->age > f / 2) ||
        absf(p->st.pos[0]) > 9264.0f || plAiRunFinished(p, A))
        return 1;
    if (p->st.action == 25 && diff(a, facing) > 0x1800)
        gameAiAddStickEntry(p, 1, a);
    return 3;
}

std::int32_t gameAiRunStraight(game::Player* player, float, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t a = u16(*e, kRunAngle);
    const std::uint16_t td = diff(a, p->st.facing);
    // Dash by turn size: below 0x1000 yes, up to 0x2D00 if the lane is free, up to 0x3000 only
    // without possession, above that no. The speed test that follows overrides this, so a slow
    // player dashes for turns up to 0x5000.
    bool dash = td < 0x1000;
    if (td >= 0x1000 && td <= 0x2D00)
        dash = plAiDashLaneFree(p, a);
    else if (td > 0x2D00 && td <= 0x3000)
        dash = !possession();
    if (td <= 0x5000 && p->st.speed < 5120)
        dash = true;
    push(p, a, dash);
    // Below full speed this handler never ends the run itself.
    if (fullSpeed(p)) {
        if (e->age > f / 2 && (p->st.action == 25 || (p->st.action == 2 && (p->st.subState == 24 || p->st.subState == 25))))
            return 1;
        if (e->age > f / 3 && t != nullptr && t->goalPathOpen != 0)
            return 1;
    }
    return 3;
}

std::int32_t gameAiRunKnockOn(game::Player* player, float, gameAiTacticEntry* e)
{
    game::Player* p = player;
    // Dash and button alternate in pairs of frames: off at ages 0 and 1, on at 2 and 3, which
    // gives repeated presses instead of one long one.
    const bool dash = ((e->age / 2) & 1) != 0;
    push(p, u16(*e, kRunAngle), dash);
    if (dash)
        p->st.buttonInput |= 0x800u;
    if (e->age > static_cast<std::int32_t>(S(8))) {
        const gameAiDecision* d = gameAiDecisionRecord();
        if ((d != nullptr && (d->flags & 1u) != 0) || absf(p->st.pos[0]) > 9264.0f)
            return 1;
    }
    return 3;
}

std::int32_t gameAiRunClearOrHold(game::Player* player, float, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const std::uint16_t a = u16(*e, kRunAngle);
    // Cost 99 counts as blocked here: a move tactic is added and 4 is returned without pushing any
    // input.
    if (cost(p, a) == 99) {
        gameAiAddMoveTactic(p, 7);
        return 4;
    }
    push(p, a, false);
    // Actions 2 and 25 go on, 19 goes on until he faces within 0x1000 of the heading, and any
    // other action ends the entry.
    switch (p->st.action) {
    case 2: case 25: return 3;
    case 19: return diff(a, p->st.facing) < 0x1000 ? 1 : 3;
    default: return 1;
    }
}
