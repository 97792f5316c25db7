// The stick entries: timed instructions that move the computer's ball
// carrier through his virtual stick (carry at goal, weave, take a man on,
// keep a course, dribble with bursts, run free, go past, run wide), their
// maker and the helpers they share.
#include <cstdint>

#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

using namespace carry;
using namespace aientry;

namespace {

// Returns 0 when no entry has an owner, so the first entry the maker adds gets level 1. Entries
// are judged here by their owner slot, while the maker finds a free place by a type of 0.
std::uint8_t topLevel(const gameAiTeam* t)
{
    std::uint8_t top = 0;
    for (const gameAiTacticEntry& e : t->tacticEntries)
        if (e.ownerSlot != 0 && e.level > top)
            top = e.level;
    return top;
}

// Whether the player, not in possession, comes within 256 of the ball's
// path in one of the next n frames.
bool meetsBall(const game::Player* p, std::uint32_t n)
{
    const game::Ball* b = ball();
    if (b == nullptr)
        return false;
    // The second bound keeps the index inside the stored ball path whatever n asks for; n of 0
    // gives false. The player is moved in a straight line at his present velocity, while the ball
    // follows its stored path.
    for (std::uint32_t i = 0; i < n && i < static_cast<std::uint32_t>(game::kBallPathFrames); ++i) {
        const float fi = static_cast<float>(i);
        const float dx = p->st.pos[0] + fi * p->st.vel[0] - b->pathX[i];
        const float dz = p->st.pos[2] + fi * p->st.vel[2] - b->pathZ[i];
        // 65536 is 256 squared, which spares the root. Offsets of 200 and 150 give 62500 and meet
        // the ball; 200 and 160 give 65600 and do not.
        if (dx * dx + dz * dz < 65536.0f)
            return true;
    }
    return false;
}

// The step byte is the small state machine of a sub-kind, and its values mean something different
// in each handler. The weave and the take-on treat 0 as not yet set up and choose their first step
// then.
std::uint8_t step(const gameAiTacticEntry* e) { return e->tail[kStickStep]; }
void setStep(gameAiTacticEntry* e, std::uint8_t s) { e->tail[kStickStep] = s; }

// The player stands goal-side of the opponent in a slot.
bool goalSideOf(const game::Player* p, std::uint32_t slot)
{
    // The slot must be valid, because the player found is read without a test. Callers pass slots
    // that nearestTwo has accepted.
    const game::Player* o = slotPlayer(slot);
    // Both distances are to the same goal: the one the player attacks is the one the opponent
    // defends. Equal distances count as not goal-side.
    return static_cast<std::uint32_t>(p->st.goalDistSq) < static_cast<std::uint32_t>(o->st.ownGoalDistSq);
}

// The two nearest opponents, both valid, else false.
bool nearestTwo(const game::Player* p, std::uint8_t* first, std::uint8_t* second)
{
    *first = nearestOpponent(p, 0);
    *second = nearestOpponent(p, 1);
    // Both outputs are written even when the answer is false, so a caller must not use them before
    // testing the result.
    return validSlot(*first) && validSlot(*second);
}

}  // namespace

// ------------------------------------------------------------ maker

std::int32_t gameAiAddStickEntry(game::Player* player, std::int32_t subKind, std::uint16_t angle)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return 0;
    // Without the ball at his feet the player still gets an entry if he is about to reach it, so
    // that a carry can be prepared just before the first touch.
    if (!holds(p) && !meetsBall(p, S(10)))
        return 0;
    // The first free place is taken. When all are in use the maker returns 0 and displaces
    // nothing, and most handlers here ignore that result.
    gameAiTacticEntry* e = nullptr;
    for (gameAiTacticEntry& c : t->tacticEntries)
        if (c.type == 0) {
            e = &c;
            break;
        }
    if (e == nullptr)
        return 0;
    // The level must be read before the new entry is filled in. Each new stick entry goes one
    // above the highest owned level, so of two added in a row the later one has the higher level.
    const std::uint8_t level = topLevel(t);
    *e = gameAiTacticEntry{};
    const std::uint8_t rate = gameAiMemoryRateStick(p, subKind);
    e->tail[kStickRate] = rate;
    e->ownerSlot = p->st.slot;
    // Lifetimes are multiples or percentages of f. For the rated kinds, f = 60 and a rate of 80
    // give 48; a rate of 40 gives 24, which the floor of f / 2 below lifts to 30.
    const std::int32_t f = static_cast<std::int32_t>(F());
    std::int32_t life = 2 * f;
    switch (subKind) {
    case 0: case 8: life = 4 * f; break;
    case 1: case 5: case 6: case 9: case 10: life = rate * f / 100; break;
    case 2: life = 2 * f; break;
    case 3: case 4: case 7: life = 3 * f; break;
    default: break;
    }
    if (life < f / 2)
        life = f / 2;
    e->timer = life;
    e->level = static_cast<std::uint8_t>(level + 1);
    e->type = 1;
    e->subKind = subKind;
    // Sub-kinds 4 and 8 keep the exact angle. For sub-kind 4 this matters doubly, as its handler
    // reads a stored 0xFFFF as a request to choose the course itself, and that marker must arrive
    // unchanged.
    const std::uint16_t a = subKind == 4 || subKind == 8 ? angle : snap(angle);
    setU16(*e, kStickAngle, a);
    e->tail[kStickMade] = 1;
    e->startX = p->st.pos[0];
    e->startZ = p->st.pos[2];
    e->startFacing = p->st.facing;
    // 0xFFFF means that no direction is held yet. Handlers that refresh the held direction at
    // intervals test for it, so that they choose one on their first run instead of waiting for the
    // interval.
    setU16(*e, kStickHeld, 0xFFFF);
    // Adding half an octant rounds to the nearest one, and the remainder closes the circle: 0x0FFF
    // gives octant 0, 0x1000 gives 1, and 0xF000 gives 8, which becomes 0. The run handler later
    // compares this cost with the current one.
    e->tail[kStickCost] = t->octantCost[((a + 0x1000u) / 0x2000u) % 8];
    // The costs of all eight octants are kept as they were at the start, so that the run handler
    // can notice when the direction the player first faced has become cheaper.
    for (int i = 0; i < 8; ++i)
        e->costSnapshot[i] = t->octantCost[i];
    e->tail[kStickAction] = p->st.action;
    return 1;
}

// ------------------------------------------------------------ helpers

bool plAiBurstAllowed(game::Player* player, std::uint16_t a, const gameAiTacticEntry* entry)
{
    // A burst is a short dash out of a turn. The tests go from the player's class, through his
    // position and movement, to the ball and the space, and the octant costs decide last.
    game::Player* p = player;
    const std::int32_t L = level(p);
    if (L < 4)
        return false;
    if (L == 4) {
        // Rescales an ability so that 40 is 0 percent and 100 is 100 percent. A need of 50 is met
        // from 70 upward; a need of 70 is met at 82 but not at 81, where integer division gives
        // 68. These demands apply to level 4 alone.
        auto band = [p](int n, std::int32_t need) {
            const std::int32_t v = p->ability(n);
            return v > 40 && (v - 40) * 100 / 60 >= need;
        };
        if (!band(25, 50) || !band(10, 70) || !band(24, 70))
            return false;
    }
    // Close to the touchline, no burst within 0x2800 (about 56 degrees) of straight outward, since
    // the dash would carry the ball out of play.
    if (absf(p->st.pos[2]) > 6425.0f && diff(a, static_cast<std::uint16_t>(inward(p) + 0x8000)) < 0x2800)
        return false;
    // Sub-kind 10 is the slowed turn and must not dash. The speed limit falls with the penalty: a
    // penalty of 50 lowers it from 6656 to 6056.
    if ((entry != nullptr && entry->subKind == 10) || p->st.action == 25 ||
        p->st.speed > 6656 - 12 * static_cast<std::int32_t>(p->st.speedPenalty))
        return false;
    const game::Ball* b = ball();
    if (b == nullptr)
        return false;
    // The ball has to come within 204.8 units (41943.04 is that squared) during the next S(4)
    // frames, otherwise the player would dash away from it.
    bool atFeet = false;
    for (std::uint32_t i = 0; i < S(4) && i < static_cast<std::uint32_t>(game::kBallPathFrames); ++i) {
        const float fi = static_cast<float>(i);
        const float dx = p->st.pos[0] + fi * p->st.vel[0] - b->pathX[i];
        const float dz = p->st.pos[2] + fi * p->st.vel[2] - b->pathZ[i];
        if (dx * dx + dz * dz < 41943.04f) {
            atFeet = true;
            break;
        }
    }
    if (!atFeet)
        return false;
    // The burst is for a real change of direction: the turn must lie strictly between 0x1800 and
    // 0x4800, about 34 to 101 degrees, with the way ahead clear.
    const std::uint16_t t = diff(p->st.facing, a);
    if (!clear(p, a, 0x400, 1792.0f) || t <= 0x1800 || t >= 0x4800)
        return false;
    if (cost(p, a) > 80)
        return true;
    // A cost of exactly 80 toward the angle passes neither this test nor the one before it. It
    // then depends on the entry being a sub-kind 9 run, which may burst at any cost.
    if (cost(p, p->st.facing) > 80 && cost(p, a) < 80)
        return true;
    return entry != nullptr && entry->type == 1 && entry->subKind == 9;
}

// False does not mean that the way is clear. It is also the answer for a turn under 0x1000, for a
// player slower than his running cap, and for a level 5 player in action 25; the space is looked
// at after these.
bool plAiCourseBlocked(game::Player* player, std::uint16_t a)
{
    game::Player* p = player;
    if (diff(plAiHeading(p), a) < 0x1000 || p->st.speed < runCap(p) || (level(p) == 5 && p->st.action == 25))
        return false;
    return !clear(p, a, 0x1000, 2304.0f);
}

// Decides whether a blocked run should also get move tactic 5. The chance is 0, 10, 50 or 60
// percent, from the role key and the trait.
bool plAiRollHoldDash(game::Player* player, std::uint16_t a)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr || t->goalPathOpen != 0 || plAiGoalRunChance(p, 1) || !plAiBallInAttackMid(p))
        return false;
    std::int32_t chance = roleKey(p, 4) ? 50 : 0;
    if (trait(p, 17))
        chance += 10;
    // With randomness off the roll is 0, so any chance above 0 succeeds and a chance of 0 still
    // fails. The number is drawn before the space tests, so those tests do not alter how many
    // numbers are used.
    const std::int32_t r = randomOn() ? static_cast<std::int32_t>(sysRandomNext() % 100) : 0;
    return r < chance && clear(p, a, 0x2000, 1024.0f) && !near(p, 256.0f);
}

// The cone toward the goal reaches exactly as far as the goal itself, and one man in it is
// tolerated. 51380224 is 7168 squared, so from farther out the answer is no, and nobody may be
// within 1536.
bool plAiFreeRunAtGoal(game::Player* player)
{
    game::Player* p = player;
    const float D = static_cast<float>(static_cast<std::uint32_t>(p->st.goalDistSq));
    if (count(p, p->st.goalAngle, 0x2000, D) >= 2)
        return false;
    if (D > 51380224.0f)
        return false;
    return !near(p, 1536.0f);
}

bool plAiCutInsideOpen(game::Player* player)
{
    game::Player* p = player;
    const std::uint16_t r = inward(p);
    const std::uint8_t cr = cost(p, r);
    // Read with the negation, all of these must hold: the turn inward exceeds 0x2800, the player
    // is wide and near an end of the pitch, and inward costs under 85 and less than the base
    // course. Inward at 60 against a base course at 70 passes; 60 against 60 does not.
    return !(cr == 99 || diff(r, p->st.facing) <= 0x2800 || absf(p->st.pos[2]) < 2344.0f ||
             absf(p->st.pos[0]) < 10649.0f || cr >= 85 || cr >= cost(p, p->st.baseFacing) ||
             cost(p, p->st.ownGoalAngle) >= 50);
}

bool plAiTurnInsideOpen(game::Player* player)
{
    game::Player* p = player;
    const std::uint8_t o = nearestOpponent(p, 0);
    const std::uint16_t r = inward(p);
    if (!validSlot(o) || cost(p, r) == 99)
        return false;
    // The division is whole: a scaled value of 30 gives 1, so a second consecutive touch is still
    // allowed and a third is not.
    if (plAiConsecutiveTouches(p) > scale(p, 10, 40) / 20)
        return false;
    const game::Player* q = slotPlayer(o);
    // The turn must be more than a right angle and the base course costly. The nearest opponent
    // must neither stand toward the inside nor face that way, so that the turn leaves him behind.
    return diff(r, p->st.facing) > 0x4000 && cost(p, p->st.baseFacing) > 80 && diff(r, perceivedAngle(p, o)) > 0x2800 &&
           diff(r, q->st.facing) > 0x4800;
}

// ------------------------------------------------------------ sub-kind 0: carry at goal

std::int32_t gameAiStickGoalDrive(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t G = p->st.goalAngle, B = p->st.baseFacing;
    // h is the working course of this run and changes many times below. Only the re-aim writes
    // back to the entry, so the other changes are forgotten unless they are passed on in a new
    // entry.
    std::uint16_t h = u16(*e, kStickAngle);
    const std::uint16_t g = plAiHeading(p);
    const float d = distFromOrigin(p, *e);
    bool D = true;
    const std::int32_t L = level(p);
    // 1. Re-aim for the next frame.
    if ((plAiInAttackedPenaltyArea(p) && e->age > f && d > 1024.0f) || (e->age > 2 * f && d > 2048.0f))
        setU16(*e, kStickAngle, toward(h, G, 0x2000));
    if (!possession() && diff(h, B) <= 0x2000)
        h = B;
    if (plAiFreeRunAtGoal(p)) {
        gameAiAddShotTactic(4, p);
        return 1;
    }
    if (L >= 4 && (plAiTryThroughPassB(p, 1) || plAiTryThroughPassB(p, 2)))
        return 1;
    bool toStep8 = false;
    // With the goal more than 90 degrees off the course, the player first turns to a usable octant
    // near the goal and skips the dribbling steps. A cost of 99 marks an octant as unusable
    // throughout these handlers.
    if (diff(G, h) > 0x4000) {
        const std::uint16_t a = gameAiLeastCostOctant(G, p, 1);
        if (cost(p, a) != 99)
            h = a;
        toStep8 = true;
    }
    if (!toStep8) {
        // 6. The goal within 90 degrees of h.
        std::int32_t T = static_cast<std::int32_t>(e->tail[kStickRate]) - 40;
        if (T < 0)
            T = 0;
        // True when the course or a neighbouring octant costs more than T, which means there is
        // something to steer around. A rate of 90 gives T = 50: a course at 50 beside an octant at
        // 60 counts, but a course at 49 is cheap enough to keep.
        bool open = cost(p, h) > T || cost(p, static_cast<std::uint16_t>(h - 0x2000)) > T ||
                    cost(p, static_cast<std::uint16_t>(h + 0x2000)) > T;
        if (cost(p, h) < 50)
            open = false;
        const std::int32_t s = p->st.action == 2 && (p->st.subState == 50 || p->st.subState == 82) ? 0x1000 : 0x800;
        // Steering is also skipped while the player is up to speed, still within 512 of his start,
        // and on a course costing less than T + 25, so that he does not swerve at once.
        const bool skip = (p->st.speed >= s && d <= 512.0f && cost(p, h) < T + 25) || !open;
        if (!skip) {
            if (cost(p, p->st.facing) == 0 && diff(h, p->st.facing) < 0x1000 && t->ballPlayerFacesBack == 0) {
                gameAiAddRunEntry(p, 7, p->st.facing);
                return 3;
            }
            const std::uint16_t a = gameAiLeastCostOctant(h, p, diff(G, h) / 0x800);
            if (cost(p, a) != 99)
                h = a;
            bool toSub8 = p->st.action == 2;
            if (!toSub8) {
                // The counter limits these attempts to turn to goal to two per entry. Step 7 below
                // raises the same counter, so its successes use up attempts here too.
                if (e->tail[kStickDriveTries] < 2 && !near(p, 1024.0f) && cost(p, G) <= 75 &&
                    diff(G, p->st.facing) > 0x3000 && diff(G, g) > 0x3000) {
                    ++e->tail[kStickDriveTries];
                    h = plAiHeading(p);
                    if (squad(p)->ballZoneClass == 4 && gameAiFindFrontReceiver(p, 0) != 0 && !plAiOnStrongFootSide(p)) {
                        gameAiAddPassTactic(4, p, 255);
                        gameAiAddStickEntry(p, 1, t->ballPlayerFacesBack != 0 ? B : static_cast<std::uint16_t>(B + 0x8000));
                        gameAiAddMoveTactic(p, 7);
                        return 4;
                    }
                    if (gameAiAddMoveTactic(p, 7) != 0)
                        return 3;
                }
                if (diff(B, p->st.facing) < 0x800 || diff(G, p->st.facing) < 0x800) {
                    bool ok = possession() && e->tail[kStickSideTries] < scale(p, 10, 40) / 30 + 1;
                    if (plAiCountInConeCore(p, inward(p), 0x3000, 1536.0f * 1536.0f, 2) != 0)
                        ok = false;
                    if (ok && !clear(p, p->st.facing, 0x2000, 1536.0f)) {
                        // The try is counted before the goal path and the distance from the middle
                        // are looked at, so it is used up even when no entry follows.
                        ++e->tail[kStickSideTries];
                        if (t->goalPathOpen == 0 && absf(p->st.pos[2]) > 2344.0f) {
                            gameAiAddStickEntry(p, 5, inward(p));
                            return 3;
                        }
                    }
                }
            }
            if (plAiBallInOwnZone(p))
                return 1;
        }
        // 7.
        if (!possession() && clear(p, G, 0x4000, 1024.0f) && gameAiBallLowCentral() && diff(G, g) > 0x4800 &&
            gameAiAddMoveTactic(p, 7) != 0) {
            ++e->tail[kStickDriveTries];
            return 3;
        }
    }
    // 8.
    if (plAiGoalRunChance(p, 1) && absf(p->st.pos[2]) < 5160.0f && !clear(p, B, 0x1800, 1280.0f)) {
        // When the base course and the goal direction are less than 0x1800 apart the base course
        // is used, otherwise the goal direction.
        gameAiAddStickEntry(p, 7, diff(G, B) < 0x1800 ? B : G);
        return 1;
    }
    if (plAiTurnInsideOpen(p)) {
        gameAiAddStickEntry(p, 1, inward(p));
        return 1;
    }
    if (plAiCutInsideOpen(p)) {
        // Two entries are made in this order on purpose of level: the maker puts the sub-kind 1
        // turn above the sub-kind 5 dribble added just before it.
        gameAiAddStickEntry(p, 5, inward(p));
        gameAiAddStickEntry(p, 1, gameAiLeastCostOctantNear(p, inward(p)));
        return 1;
    }
    D = plAiDashLaneFree(p, h);
    if (D && plAiKnockOnSpace(p, h)) {
        gameAiAddRunEntry(p, 8, h);
        if (absf(p->st.pos[0]) > 8240.0f)
            return 1;
    }
    if (gameAiTryShot(p) != 0)
        return 4;
    if (p->st.action != 2 && e->tail[kStickDriveTries] < scale(p, 10, 40) / 20 && possession() &&
        diff(G, p->st.facing) >= 0x4000 && !near(p, 640.0f) && gameAiAddMoveTactic(p, 7) != 0)
        return 3;
    if (cost(p, h) == 99)
        return 1;
    if (L >= 5 && e->age > f && absf(p->st.pos[0]) > 9264.0f)
        return 1;
    // How far one drive may go from its start. Two or more costly octants, or a keeper nearer than
    // 2560 (6553600 is that squared), shorten it to 512 so that the decision is taken again
    // sooner.
    float limit = 2560.0f;
    const std::int32_t rl = static_cast<std::int32_t>(e->tail[kStickRate]) - 10;
    if (gameAiCountCostlyOctants(p, static_cast<std::uint32_t>(rl < 0 ? 0 : rl)) >= 2 ||
        perceivedSq(p, keeperSlotAgainst(p)) < 6553600.0f)
        limit = 512.0f;
    if (d > limit)
        return 1;
    push(p, h, D);
    // The run entry is added when the lane is free and the player has no entry of kind 4. Below
    // level 5, a player not yet facing the course gets a sub-kind 1 turn instead.
    bool E = D && !gameAiHasTacticEntry(4, p);
    if (E && (p->st.action == 25 || diff(h, g) >= 0x800)) {
        gameAiAddRunEntry(p, 7, h);
        return 3;
    }
    if (L < 5 && !plAiFacesWithin(p, h))
        gameAiAddStickEntry(p, 1, h);
    return 3;
}

// ------------------------------------------------------------ sub-kinds 1, 9, 10: run a direction

std::int32_t gameAiStickRun(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t a = u16(*e, kStickAngle);
    const float dist = distFromOrigin(p, *e);
    if (plAiBurstAllowed(p, a, e))
        e->tail[kStickBurst] = static_cast<std::uint8_t>(S(8));
    // The flag is taken before the count goes down, so a burst of n dashes for n runs, the present
    // one included.
    const bool dash = e->tail[kStickBurst] > 0;
    if (e->tail[kStickBurst] > 0)
        --e->tail[kStickBurst];
    const std::int32_t k = e->subKind;
    // A blocked sub-kind 1 run hands over to sub-kind 10, which uses this same handler but holds
    // back while turning. Sub-kind 10 does not repeat this test, so the handover cannot loop.
    if (k == 1 && plAiCourseBlocked(p, a)) {
        gameAiAddStickEntry(p, 10, a);
        if (plAiRollHoldDash(p, a))
            gameAiAddMoveTactic(p, 5);
        return 4;
    }
    if (plAiDirectionStillGood(p, a)) {
        gameAiAddMoveTactic(p, 7);
        return 4;
    }
    push(p, a, dash);
    if (k == 10)
        holding(p);
    // Facing the wanted direction completes the run. The tests below end it early, and not before
    // a third of f has passed.
    if (plAiFacesWithin(p, a))
        return 1;
    if (e->age <= f / 3)
        return 3;
    if (t->goalPathOpen != 0 || cost(p, a) > 95)
        return 1;
    // The course has grown too dear since the entry was made: made at 40, it ends at 71 but not at
    // 70. Sub-kind 10 is exempt.
    if ((k == 1 || k == 9) && cost(p, a) > e->tail[kStickCost] + 30)
        return 1;
    // The direction he first faced has become cheaper by more than 30, so turning away from it has
    // lost its point. From 80 it must fall to 49; 50 is not enough.
    if (cost(p, e->startFacing) + 30 < e->costSnapshot[gameAiOctantOf(e->startFacing)])
        return 1;
    if (e->age > f / 2 && dist > 1024.0f && p->st.action != 2)
        return 1;
    return 3;
}

// ------------------------------------------------------------ sub-kind 2: weave

std::int32_t gameAiStickZigZag(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, facing = p->st.facing;
    std::uint16_t d = B;
    bool dash = false;
    // Set-up waits, leaving the step at 0, while the side lacks possession and the player faces
    // more than 0x3000 from the goal. After that the side of the pitch and the direction of play
    // choose the first leg.
    if (step(e) == 0) {
        if (!possession() && diff(G, facing) > 0x3000) {
            setStick(p, 0x200);
            return 3;
        }
        setU16(*e, kStickAngle, B);
        const float side = p->st.pos[2] >= 0.0f ? 1.0f : -1.0f;
        setStep(e, dirOf(p) * side >= 0.0f ? 3 : 1);
        setF32(*e, kStickStepDist, distFromOrigin(p, *e));
    }
    if (game::TeamPlayer* tp = squad(p))
        tp->aiRecord.workWords[3] = 0;
    // This is the change in distance from the entry's origin since the leg began, not the length
    // of the path run.
    const float moved = absf(f32(*e, kStickStepDist) - distFromOrigin(p, *e));
    // One slanted leg, 45 degrees to either side of the base course, or 90 where that octant is
    // cheaper. The step set here takes effect on the next run. The straight step is tested last
    // and so wins when both changes apply; true tells the caller to end the weave.
    auto leg = [&](std::int32_t sgn, std::uint8_t turnStep, std::uint8_t straightStep) -> bool {
        d = static_cast<std::uint16_t>(B + sgn * 0x2000);
        const auto further = static_cast<std::uint16_t>(d + sgn * 0x2000);
        if (cost(p, d) > cost(p, further))
            d = further;
        else if (cost(p, d) < 90)
            dash = true;
        if (moved > 256.0f) {
            if (diff(d, facing) < 0x800 && near(p, 1280.0f) && cost(p, d) > 60) {
                setStep(e, turnStep);
                if (squad(p)->ballZoneClass == 5)
                    return true;
            }
            if (!clear(p, d, 0x1000, 1280.0f))
                setStep(e, turnStep);
            if (cost(p, B) < 70)
                setStep(e, straightStep);
        }
        return false;
    };
    // Swings to the other side while holding back, and starts the next leg once the player faces
    // it or has stopped. Resetting the distance makes the new leg run its own 256 units before it
    // may change.
    auto turn = [&](std::int32_t sgn, std::uint8_t next) {
        d = static_cast<std::uint16_t>(B + sgn * 0x2000);
        if (diff(facing, G) < 0x2000 && p->st.speed <= runCap(p))
            push(p, d, false);
        holding(p);
        if (p->st.speed == 0 || diff(d, facing) < 0x800) {
            setStep(e, next);
            setF32(*e, kStickStepDist, distFromOrigin(p, *e));
        }
    };
    // The legs and turns cycle 1, 2, 3, 4 and back to 1. Steps 5 and 6 are straight stretches that
    // replace a turn for a while and rejoin the cycle at 2 and 4.
    switch (step(e)) {
    case 1:
        if (leg(-1, 2, 5))
            return 1;
        break;
    case 3:
        if (leg(1, 4, 6))
            return 1;
        break;
    case 2: turn(1, 3); break;
    case 4: turn(-1, 1); break;
    case 5: case 6:
        d = B;
        if (diff(d, facing) < 0x800)
            setStep(e, step(e) == 5 ? 2 : 4);
        break;
    default: break;
    }
    // A dash is kept only if the player already roughly faces the leg and the way is clear,
    // whichever step asked for it.
    if (diff(d, facing) > 0x2000 || !clear(p, d, 0x1000, 1280.0f))
        dash = false;
    if (e->age > f) {
        if (gameAiCountOpponentsToward(p, d, 1024.0f * 1024.0f) >= 2 || cost(p, d) <= 30 || t->goalPathOpen != 0)
            return 1;
    }
    if (cost(p, d) >= 99)
        return 1;
    if (!possession())
        dash = false;
    push(p, d, dash);
    return 3;
}

// ------------------------------------------------------------ sub-kind 3: take on

std::int32_t gameAiStickTakeOn(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t B = p->st.baseFacing, facing = p->st.facing;
    if (step(e) == 0) {
        std::uint8_t o1 = 0, o2 = 0;
        if (!nearestTwo(p, &o1, &o2))
            return 1;
        // An opponent already passed is no longer worth taking on, so the second nearest becomes
        // the target.
        std::uint8_t target = o1;
        if (goalSideOf(p, o1))
            target = o2;
        e->tail[kStickTarget] = target;
        const game::Player* O = slotPlayer(target);
        const std::uint16_t o = diff(O->st.facing, B);
        // The side the player already faces is made 10 dearer, which favours going the other way.
        // With both at 60 and the player facing left, 70 against 60 sends him right; equal costs
        // also go right.
        std::int32_t cL = cost(p, static_cast<std::uint16_t>(B - 0x2000));
        std::int32_t cR = cost(p, static_cast<std::uint16_t>(B + 0x2000));
        if (diff(facing, static_cast<std::uint16_t>(B - 0x2000)) < 0x1000)
            cL += 10;
        if (diff(facing, static_cast<std::uint16_t>(B + 0x2000)) < 0x1000)
            cR += 10;
        setStep(e, cL >= cR ? 2 : 1);
        // Three later tests may override the chosen side with step 3, straight on: an opponent
        // heading the same way and far enough off, a cheap base course, or a level 5 player with
        // room ahead.
        if (o < 0x2000 && perceivedSq(p, target) > 1024.0f * 1024.0f)
            setStep(e, 3);
        if (cost(p, B) < (o < 0x4000 ? 75 : 50))
            setStep(e, 3);
        if (level(p) >= 5 && clear(p, B, 0x2000, 1024.0f))
            setStep(e, 3);
        setF32(*e, kStickStepDist, distFromOrigin(p, *e));
    }
    std::uint16_t d = step(e) == 2 ? static_cast<std::uint16_t>(B + 0x2000) : static_cast<std::uint16_t>(B - 0x2000);
    const std::uint16_t other = step(e) == 2 ? static_cast<std::uint16_t>(B - 0x2000) : static_cast<std::uint16_t>(B + 0x2000);
    const float moved = absf(f32(*e, kStickStepDist) - distFromOrigin(p, *e));
    bool hold = false;
    if (step(e) == 1 || step(e) == 2) {
        // The side step is kept for its first 256 units unless it has lasted over f / 2 and is
        // blocked within 512. After that the player goes straight on if the base course has
        // opened, or to the other side if this one is shut.
        if (!(moved <= 256.0f && (e->age <= f / 2 || clear(p, d, 0x1800, 512.0f)))) {
            if (diff(d, facing) < 0x800 && clear(p, B, 0x1800, 1536.0f))
                setStep(e, 3);
            if (!clear(p, d, 0x2100, 1024.0f)) {
                if (t->ballPlayerFacesBack == 0)
                    gameAiAddRunEntry(p, 7, other);
                gameAiAddStickEntry(p, 1, other);
                if (e->age > f)
                    return 1;
            }
        }
    } else if (step(e) == 3) {
        d = B;
        // Going back to step 0 runs the whole choice again on the next run, target included,
        // because the straight way has closed.
        if (diff(B, facing) < 0x800 && !clear(p, B, 0x2000, 1536.0f) && moved > 256.0f)
            setStep(e, 0);
        const std::uint16_t df = diff(B, facing);
        if (level(p) >= 5 && df > 0x1000 && df < 0x6000)
            hold = true;
    }
    // Dash when somebody is in the wide cone but the narrow one is clear: there is a gap to burst
    // through. With nobody in the wide cone there is no need to dash.
    const bool dash = cost(p, d) <= 75 && !clear(p, d, 0x2800, 1536.0f) && clear(p, d, 0x1000, 1536.0f);
    push(p, d, dash);
    if (hold) {
        push(p, d, false);
        holding(p);
    }
    if (cost(p, d) >= 99)
        return 1;
    if (e->age > f) {
        // 12845056 is 3584 squared. After f the duel is over once the target is beaten or the goal
        // is that near.
        if (goalSideOf(p, e->tail[kStickTarget]) || static_cast<std::uint32_t>(p->st.goalDistSq) < 12845056u)
            return 1;
    }
    // The forward limit comes 6 units nearer for each point of the two scaled abilities: a sum of
    // 50 moves it from 8240 to 7940, so abler players leave the take-on earlier.
    if (level(p) >= 5 && absf(p->st.pos[2]) < 4392.0f &&
        dirOf(p) * p->st.pos[0] > 8240.0f - 6.0f * static_cast<float>(scale(p, 25, 40) + scale(p, 17, 30)))
        return 1;
    return 3;
}

// ------------------------------------------------------------ sub-kind 4: keep a course

std::int32_t gameAiStickHoldCourse(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    // A player without an animation gets -1, which matches neither fast motion.
    const std::int32_t motion = p->anime != nullptr ? p->anime->f.motionId : -1;
    const bool fast = motion == 50 || motion == 51;
    const float d = distFromOrigin(p, *e);
    const std::uint16_t facing = p->st.facing;
    std::uint16_t c;
    // The player keeps his present facing until he is in a fast motion or slower than 2048; from
    // the next run on the stored course applies.
    if (step(e) == 0) {
        c = facing;
        if (fast || p->st.speed < 2048)
            setStep(e, 1);
    } else {
        c = u16(*e, kStickAngle);
        if (c == 0xFFFF)
            c = gameAiLeastCostOctant(p->st.goalAngle, p, 3);
    }
    // Sharp changes are taken in stages, with a smaller stage for the lowest levels. A turn of
    // 0x6000 or more is first aimed 0x4000 round from the facing.
    if (level(p) <= 1)
        c = toward(facing, c, 0x2000);
    if (diff(c, facing) >= 0x6000)
        c = toward(facing, c, 0x4000);
    push(p, c, false);
    holding(p);
    const std::uint8_t o = nearestOpponent(p, 0);
    if (!validSlot(o))
        return 1;
    // Past 512 units the course is kept only while the way ahead is clear and the nearest opponent
    // is at least 1024 away.
    if (d > 512.0f && !(clear(p, facing, 0x2000, 1280.0f) && perceivedSq(p, o) >= 1024.0f * 1024.0f))
        return 1;
    if (e->age > f && level(p) >= 4 && (t->goalPathOpen != 0 || t->spaceAhead != 0))
        return 1;
    if (e->age > f / 3 && fast && !clear(p, c, 0x2000, 768.0f))
        return 1;
    return 3;
}

// ------------------------------------------------------------ sub-kind 5: dribble with bursts

std::int32_t gameAiStickBurstDribble(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    if (team(p) == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t facing = p->st.facing;
    if (e->tail[kStickBurst] > 0)
        --e->tail[kStickBurst];
    // During a burst the held direction is pushed and nothing is decided again, so the step and
    // the course stay as they were when it began.
    if (e->tail[kStickBurst] > 0) {
        push(p, u16(*e, kStickHeld), true);
        return 3;
    }
    std::uint16_t d = gameAiLeastCostOctant(u16(*e, kStickAngle), p, 1);
    const std::uint8_t o = nearestOpponent(p, 0);
    switch (step(e)) {
    case 1:
        // Step 1 waits with the facing as its held direction until somebody is within 1024 ahead,
        // then starts the burst along it.
        if (!clear(p, facing, 0x1000, 1024.0f)) {
            setStep(e, 2);
            e->tail[kStickBurst] = static_cast<std::uint8_t>(S(8));
        } else {
            setU16(*e, kStickHeld, facing);
            d = facing;
        }
        break;
    case 2: break;
    case 0: {
        // Both distances together mean that the nearest man ahead is between 1024 and 1280 away:
        // close enough to prepare for, not yet close enough to burst.
        if (diff(d, facing) < 0x800 && !clear(p, facing, 0x1000, 1280.0f) && clear(p, facing, 0x1000, 1024.0f))
            setStep(e, 1);
        const std::uint16_t tt = diff(d, facing);
        // Nearly a reversal, about 113 to 157 degrees. It is not taken in one go: it becomes a
        // sub-kind 9 run through an intermediate angle when an opponent runs alongside, or is bent
        // to that angle when the way ahead is shut.
        if (tt > 0x5000 && tt < 0x7000) {
            bool opponentBeside = false;
            if (validSlot(o)) {
                const float od = perceivedSq(p, o);
                opponentBeside = od > 256.0f * 256.0f && od < 512.0f * 512.0f &&
                                 diff(slotPlayer(o)->st.facing, facing) < 0x1000;
            }
            if (diff(d, inward(p)) < 0x1000 && cost(p, d) >= 80 && !plAiIsBallControlBusy(p) && opponentBeside) {
                setStep(e, 2);
                gameAiAddStickEntry(p, 9, plTurnToward(d, facing, 0x4000));
                return 3;
            }
            if (!clear(p, facing, 0x2000, 1024.0f)) {
                const std::uint16_t u = plTurnToward(d, facing, 0x4000);
                if (clear(p, u, 0x2000, 1024.0f))
                    d = u;
            }
        }
        break;
    }
    default: break;
    }
    // The interval must not be 0, as it divides the timer below. Keeping the direction between
    // refreshes stops the stick from flickering between octants of similar cost.
    const std::uint32_t s4 = S(4) != 0 ? S(4) : 1;
    if (u16(*e, kStickHeld) == 0xFFFF || e->timer % static_cast<std::int32_t>(s4) == 0)
        setU16(*e, kStickHeld, d);
    else
        d = u16(*e, kStickHeld);
    if (plAiBurstAllowed(p, d, e))
        e->tail[kStickBurst] = static_cast<std::uint8_t>(S(8));
    if (e->tail[kStickBurst] == 0 && p->st.action == 2) {
        const game::Player* q = slotPlayer(validSlot(o) ? o : 1);
        if (p->st.subState == 64)
            e->tail[kStickBurst] = static_cast<std::uint8_t>(S(8));
        // When the player and the opponent are both below half their running caps, the first to
        // accelerate gains ground, so a costly but clear course is worth a burst.
        if (p->st.speed < runCap(p) / 2 && q->st.speed < runCap(q) / 2 && cost(p, d) >= 70 &&
            clear(p, d, 0x1800, 2048.0f))
            e->tail[kStickBurst] = static_cast<std::uint8_t>(S(8));
    }
    push(p, d, e->tail[kStickBurst] > 0);
    if (e->age > f / 2 && perceivedSq(p, keeperSlotAgainst(p)) < 2560.0f * 2560.0f)
        return 1;
    return 3;
}

// ------------------------------------------------------------ sub-kind 6: run free

std::int32_t gameAiStickFreeRun(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    // The direction is worked out on every run but adopted at the refresh interval. This handler
    // returns 3 in all cases and never ends the run itself.
    const std::uint16_t a = plAiChooseRunDirection(p);
    const std::uint32_t s4 = S(4) != 0 ? S(4) : 1;
    if (u16(*e, kStickHeld) == 0xFFFF || e->timer % static_cast<std::int32_t>(s4) == 0)
        setU16(*e, kStickHeld, a);
    push(p, u16(*e, kStickHeld), false);
    return 3;
}

// ------------------------------------------------------------ sub-kind 7: go past

std::int32_t gameAiStickGoPast(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    if (team(p) == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::uint16_t g = plAiHeading(p);
    std::uint16_t d = u16(*e, kStickAngle);
    if (step(e) == 0) {
        std::uint8_t o1 = 0, o2 = 0;
        if (!nearestTwo(p, &o1, &o2))
            return 1;
        // While the step is 0 the target is chosen afresh on each run, so it can change until the
        // player is on course in action 19 or 25.
        e->tail[kStickTarget] = goalSideOf(p, o1) ? o2 : o1;
        if ((p->st.action == 19 || p->st.action == 25) && diff(d, g) < 0x800)
            setStep(e, 1);
    }
    if (step(e) == 1) {
        // A successful attempt returns to step 0, so the next run picks a new target before
        // another attempt.
        if (plAiTryBeatOpponent(p, 1) != 0) {
            setStep(e, 0);
            return 3;
        }
        d = gameAiLeastCostOctant(u16(*e, kStickAngle), p, 1);
    } else if (step(e) != 0) {
        return 1;
    }
    push(p, d, false);
    if (cost(p, d) >= 99)
        return 1;
    if (e->age > f / 2) {
        if (goalSideOf(p, e->tail[kStickTarget]))
            return 1;
        if (perceivedSq(p, keeperSlotAgainst(p)) != 0.0f)
            return 1;
    }
    return 3;
}

// ------------------------------------------------------------ sub-kind 8: run wide

std::int32_t gameAiStickWideRun(game::Player* player, gameAiTacticEntry* e)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return 1;
    const std::int32_t f = static_cast<std::int32_t>(F());
    const std::int32_t L = level(p);
    const std::uint16_t g = plAiHeading(p), a = u16(*e, kStickAngle), G = p->st.goalAngle, B = p->st.baseFacing;
    // The aim is a point along the course from where the entry began, not from the present
    // position, so a player who has drifted sideways is steered back toward his line.
    const float px = e->startX + gameAngleXf(a, 2234624.0f), pz = e->startZ + gameAngleZf(a, 2234624.0f);
    const std::uint16_t tAngle = p->angleToPoint(px, pz);
    bool dash = false;
    std::uint16_t dirn = tAngle;
    bool steer = false;
    switch (step(e)) {
    case 0: {
        // Stay on the given course while it costs 75 or less, unless a level 5 player sees the
        // goal path open. Early on, a player already heading that way has his stick released
        // instead.
        if ((L < 5 || t->goalPathOpen == 0) && cost(p, a) <= 75) {
            if (e->age >= f) {
                steer = true;
            } else if (diff(g, a) < 0x1000) {
                plAiReleaseStick(p);
                return 3;
            } else {
                steer = true;
            }
            break;
        }
        const auto left = static_cast<std::uint16_t>(a - 0x4000), right = static_cast<std::uint16_t>(a + 0x4000);
        // Otherwise break off at right angles, to the cheaper side, with ties going right. Within
        // 3840 of the goal (14745600 is that squared) the side toward the own goal is preferred,
        // even if it costs up to 20 more than its opposite.
        std::uint16_t ee = cost(p, left) < cost(p, right) ? left : right;
        if (static_cast<std::uint32_t>(p->st.goalDistSq) < 14745600u) {
            const std::uint16_t s = toward(a, p->st.ownGoalAngle, 0x4000);
            if (cost(p, s) <= cost(p, static_cast<std::uint16_t>(s + 0x8000)) + 20)
                ee = s;
            if (diff(G, B) > 0x1000 && diff(ee, G) > 0x4000)
                ee = s;
        }
        if (p->st.action != 25 && diff(ee, g) < 0x3000)
            gameAiAddRunEntry(p, 7, ee);
        // The extra sub-kind 9 turn is left out deep in the attacking end, where the way is
        // occupied, where it would lead far off the base course near the goal line of play, or in
        // action 25.
        bool side = true;
        if ((dirOf(p) * p->st.pos[0] > 10905.0f && diff(ee, B) <= 0x2800) || !clear(p, ee, 0x1800, 2048.0f) ||
            (diff(G, B) < 0x2000 && diff(B, ee) >= 0x5000) || p->st.action == 25)
            side = false;
        if (diff(ee, p->st.facing) > 0x1800 && side)
            gameAiAddStickEntry(p, 9, ee);
        setStep(e, 1);
        return 3;
    }
    case 1:
        // The octant is chosen once here and then held through step 2, which starts in this same
        // run.
        setU16(*e, kStickHeld, gameAiLeastCostOctant(a, p, 1));
        setStep(e, 2);
        [[fallthrough]];
    case 2: {
        const std::uint16_t d = u16(*e, kStickHeld);
        dash = !(p->st.action == 25 && diff(d, g) > 0x1000);
        if ((p->st.action == 19 || p->st.action == 25) && (diff(d, g) < 0x800 || !clear(p, d, 0x1000, 768.0f))) {
            setStep(e, 3);
            e->tail[kStickWait] = 0;
        }
        if (t->goalPathOpen != 0)
            return 1;
        dirn = d;
        steer = true;
        break;
    }
    case 3: {
        // Counts the runs spent in this step. Each diversion below adds f / 4 more, so a player
        // who keeps being diverted reaches the limit of f sooner.
        ++e->tail[kStickWait];
        if (plAiTryBeatOpponent(p, 1) != 0) {
            plAiReleaseStick(p);
            return 3;
        }
        const std::uint8_t o = plAiChasingBallPlayer(a, p, 1);
        if (plAiCountStraightTouches(p) > 3 && validSlot(o)) {
            const std::uint16_t q = plAiAngleBehindRunner(p, slotPlayer(o));
            gameAiAddRunEntry(p, 7, q);
            gameAiAddStickEntry(p, 1, q);
            // The stored course is bent toward the angle behind the chaser, so later runs aim
            // along the new line.
            setU16(*e, kStickAngle, toward(a, q, 0x2000));
            e->tail[kStickWait] = static_cast<std::uint8_t>(e->tail[kStickWait] + f / 4);
            return 3;
        }
        const std::uint16_t v = tAngle;
        if (p->st.action != 25) {
            // A dear course of 75 or more is swapped for a cheaper octant nearby, after a shot has
            // been tried at level 5. One of 10 or less is simply run; anything between falls
            // through to ordinary steering.
            if (cost(p, v) >= 75) {
                const std::uint16_t w = gameAiLeastCostOctantNear(p, v);
                if (L >= 5 && gameAiTryShot(p) != 0)
                    return 4;
                if (e->age > f && static_cast<std::uint32_t>(p->st.goalDistSq) < 21233664u)
                    return 1;
                gameAiAddRunEntry(p, 7, w);
                e->tail[kStickWait] = static_cast<std::uint8_t>(e->tail[kStickWait] + f / 4);
                return 3;
            }
            if (cost(p, v) <= 10) {
                gameAiAddRunEntry(p, 7, v);
                e->tail[kStickWait] = static_cast<std::uint8_t>(e->tail[kStickWait] + f / 4);
                return 3;
            }
        }
        // The through pass stands last because trying it can act on the game; it is not attempted
        // when an earlier test already ends the run.
        if (!clear(p, p->st.facing, 0x2000, 1024.0f) ||
            (e->tail[kStickWait] > f && diff(g, a) > 0x1800) || (L >= 4 && plAiTryThroughPassB(p, 2)))
            return 1;
        dirn = tAngle;
        steer = true;
        break;
    }
    default:
        return 1;
    }
    if (!steer)
        return 3;
    const std::uint32_t s4 = S(4) != 0 ? S(4) : 1;
    if (u16(*e, kStickHeld) == 0xFFFF || e->timer % static_cast<std::int32_t>(s4) == 0)
        setU16(*e, kStickHeld, dirn);
    else
        dirn = u16(*e, kStickHeld);
    push(p, dirn, dash);
    // The cost is tested after the push, so the direction still goes out on the run that ends the
    // entry.
    return cost(p, dirn) < 99 ? 3 : 1;
}
