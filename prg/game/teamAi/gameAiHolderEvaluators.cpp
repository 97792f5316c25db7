// What the computer's ball holder asks before he acts: whether to go to
// holding mode 3, whether he is closed down, the turn delay, whether the
// ball keeps him busy, hold chances, whether his direction is still good,
// whether to run at goal, and the attempt to beat his man.
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

using namespace carry;

namespace {

// The player's skill roll: a skill flag, a high ability, or one of two
// draws on dribbling and balance.
bool skillRoll(const game::Player* p)
{
    // The fixed tests come first, so a player who passes them uses up no random draw.
    if ((abilityWord(p, 8) & 0x4000000u) != 0 || p->ability(24) >= 90 || p->ability(10) >= 90)
        return true;
    // Ability 70 gives 30 chances in 100. At 40 or below the draw cannot pass, and the cast to
    // signed keeps a negative difference from comparing as a huge number.
    if (randomOn() && static_cast<std::int32_t>(sysRandomNext() % 100) < p->ability(24) - 40)
        return true;
    const std::int32_t c = p->ability(10) - 40;
    // The check for a positive value has to precede the cast, which would turn a negative chance
    // into a large one.
    return c > 0 && gameRandomPercent(static_cast<std::uint16_t>(c));
}

std::int32_t heldSpotDistSq(const game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    // Without a match state the distance counts as 0, which passes the caller's test, as that
    // refuses only distances over 1024.
    if (s == nullptr)
        return 0;
    return p->distSqToPoint(static_cast<float>(s->aiFrame.heldBallSpot[0]),
                            static_cast<float>(s->aiFrame.heldBallSpot[1]));
}

}  // namespace

// Works in three stages: position and action gates, a score S built from abilities and settings,
// then cones toward goal whose width depends on S. With f at 0 extra gates apply; with f at 1 the
// score is forced to 100.
bool plAiCheckModeThree(game::Player* player, std::int32_t f)
{
    game::Player* P = player;
    gameAiTeam* t = P != nullptr ? team(P) : nullptr;
    const game::Ball* b = ball();
    if (t == nullptr || b == nullptr)
        return false;
    switch (b->touchKind) {
    case 0: case 1: case 2: case 5: case 8: break;
    default: return false;
    }
    const float x = P->st.pos[0], z = P->st.pos[2], dir = dirOf(P);
    const std::uint16_t facing = P->st.facing, B = P->st.baseFacing, G = P->st.goalAngle;
    // The two lowest levels must be further from the halfway line: 9264 at level 0, 8240 at level
    // 1.
    if (f == 0) {
        if (t->comLevel == 0 && absf(x) < 9264.0f)
            return false;
        if (t->comLevel == 1 && absf(x) < 8240.0f)
            return false;
    }
    if (!gameAiBallLowCentral())
        return false;
    if (t->goalPathOpen != 0 && absf(x) < 12057.0f)
        return false;
    if (absf(z) < 2344.0f || diff(B, G) < 0x1800)
        return false;
    // R feeds the score and the wider turn limit, and the last line refuses when it is 0. Only the
    // facingTest shortcuts can give true without it.
    const std::int32_t R = gameAiFindFrontReceiver(P, 1);
    if (f == 0 && t->ballPlayerFacesBack != 0 && R < 2 && t->framesSinceKick < gameScaleFrames(128))
        return false;
    const std::uint16_t turn = diff(facing, B);
    // The allowed turn grows with the level: level 3 gives 3 * 512 + 256 = 1792, about 10 degrees.
    // Success skips the score and the lanes altogether.
    auto facingTest = [&](float edge) {
        return absf(x) > edge && turn < static_cast<std::uint16_t>(t->comLevel * 512 + 256) && turn < 0x1000;
    };
    switch (P->st.action) {
    case 1: case 19:
        if (facingTest(12569.0f))
            return true;
        break;
    case 2:
        if (plAiIsBallControlBusy(P))
            return false;
        if (facingTest(12569.0f))
            return true;
        break;
    case 3: case 25:
        if (facingTest(11289.0f))
            return true;
        break;
    case 11:
        if (heldSpotDistSq(P) > 1024 * 1024)
            return false;
        // Multiplying by dir makes the attacked direction positive for both sides, so this reads
        // as the player being further forward than the ball.
        if (dir * x > dir * b->pos[0] && diff(facing, b->dir) < 0x2000)
            return false;
        break;
    case 14:
        if (diff(facing, G) > 0x4000)
            return false;
        break;
    default: break;
    }
    if (f == 0 && absf(x) < 11801.0f) {
        // With the flag at 1 the pressure radius grows from 640 to 1408.
        const float q = 640.0f + 768.0f * static_cast<float>(t->ballPlayerFacesBack);
        const bool pressed = near(P, q);
        const std::uint8_t sit = t->attackSituation;
        if ((sit == 3 || sit == 6 || sit == 13) && !pressed && clear(P, G, 0x3000, 2048.0f))
            return false;
        if (!pressed && plAiCountInConeCore(P, G, 0x2000, 1280.0f * 1280.0f, 2) != 0)
            return false;
        if (!holds(P) && diff(b->dir, G) < 0x2000)
            return false;
    }
    std::int32_t S = 0;
    const std::uint8_t side = sideOf(P);
    if (R != 0) {
        S = gameAiThroughBallSetting(side) / 10;
        const std::uint32_t w7 = abilityWord(P, 7);
        if (((w7 >> 3) & 7) == 7) {
            S += 20;
        } else {
            const bool footBit = P->abilities != nullptr && (P->abilities[0] & 1) != 0;
            // The test compares the side of the pitch, as seen along the attack, with the foot
            // bit; ballPlayerFacesBack swaps the result.
            bool footFlag = footBit ? dir * z < 0.0f : dir * z > 0.0f;
            if (t->ballPlayerFacesBack != 0)
                footFlag = !footFlag;
            // Without the flag the three-bit field costs 20 for each point below 7: a 5 takes off
            // 40, a 0 takes off 140, and a 7 nothing.
            if (footFlag)
                S += 20;
            else
                S += 20 * (static_cast<std::int32_t>((w7 >> 11) & 7) - 7);
        }
        if (!clear(P, sideAngle(P), 0x4000, 1792.0f) && diff(facing, G) < 0x2000)
            S += 2 * R;
    }
    if (diff(facing, G) < 0x2000)
        S += scale(P, 25, 40) / 10;
    // The second role is drawn only when the first fails, so the pair adds 10 at most.
    if (draw(50) < gameCheckSetPieceRole(P, 1))
        S += 10;
    else if (draw(50) < gameCheckSetPieceRole(P, 13))
        S += 10;
    if (diff(facing, t->carrierStickAngle) > 0x4000)
        S += 10;
    const std::uint8_t r6 = gameFindRole6Player(side);
    if (validSlot(r6)) {
        game::Player* q = slotPlayer(r6);
        if (q->st.role != 0 && plAiInAttackedPenaltyArea(q))
            S += 4 * gameCheckSetPieceRole(q, 6);
    }
    if (absf(x) >= 12057.0f && diff(B, facing) < 0x1800)
        S += 10;
    // The bounds matter for the lanes below: at 100 each of them still keeps a positive width, and
    // at -200 their widening stops.
    S = S < -200 ? -200 : S > 100 ? 100 : S;
    // Replaces whatever was scored, though the draws above have already been made.
    if (f == 1)
        S = 100;

    const std::uint16_t g = P->angleToPoint(dir * 10649.0f, 0.0f);
    // He may normally stand up to 0x4600 (about 98 degrees) off the side angle. The limit rises to
    // 0x5800 (about 124) when he is well forward with a receiver and a clear narrow cone to the
    // point, plus a blocked wide cone or a won roll.
    std::uint16_t limit = 0x4600;
    if (absf(x) > 9264.0f && t->supportFlag == 0 && R != 0 && clear(P, g, 0x1000, 1280.0f) &&
        (!clear(P, g, 0x3000, 1280.0f) || (t->goalPathOpen == 0 && gameRandomPercent(static_cast<std::uint16_t>(S > 0 ? S / 2 : 0)))))
        limit = 0x5800;
    if (diff(sideAngle(P), facing) > limit)
        return false;
    // A better score narrows the cone that must be clear. For the first lane S = 50 gives 2048 -
    // 512 = 1536, while S = -100 gives 2048 + 1024 = 3072.
    auto lane = [&](std::int32_t base, std::int32_t div, float r) {
        const std::int32_t w = base - 256 * S / div;
        return clear(P, g, static_cast<std::uint16_t>(w < 0 ? 0 : w), r);
    };
    // The four cones go from long and narrow to short and wide, and one blocked cone is enough to
    // refuse.
    if (!lane(0x800, 25, 1280.0f) || !lane(0xC00, 20, 1024.0f) || !lane(0x1800, 15, 640.0f) || !lane(0x2800, 10, 384.0f))
        return false;
    // The roll is drawn either way, but it can refuse only while ballPlayerFacesBack is set.
    const std::int32_t v = roll(50 - scale(P, 14, 40) / 4 - scale(P, 25, 40) / 4);
    if (v > S && t->ballPlayerFacesBack != 0)
        return false;
    return R != 0;
}

// Gives 0 when he neither holds the ball nor is one of his side's two ball players, 2 when an
// opponent within 400 is moving toward him, and 1 when none is.
std::int32_t plAiCarrierClosedDown(game::Player* player)
{
    game::Player* P = player;
    if (P == nullptr)
        return 0;
    const std::uint8_t side = sideOf(P);
    if (!holds(P) && P->st.slot != gameSideBallPlayer(side, 0) && P->st.slot != gameSideBallPlayer(side, 1))
        return 0;
    std::uint8_t list[22] = {};
    const std::uint8_t n = plAiListInCone(P, side ^ 1, 0, 0x8000, 400.0f, list);
    for (std::uint8_t i = 0; i < n && i < 22; ++i) {
        const game::Player* o = slotPlayer(list[i]);
        if (o->st.action == 24)
            continue;
        // Less than a quarter turn between the opponent's run and his direction to the player
        // counts as closing in; one such opponent settles it.
        if (diff(perceivedAngle(o, P->st.slot), o->st.moveDir) < 0x4000)
            return 2;
    }
    return 1;
}

// A result of 1 means the saved stick has been put back over the current input, so the new
// direction does not take effect yet. With 0 the input is left as it was.
std::int32_t plAiTurnDelayStep(game::Player* player)
{
    game::Player* P = player;
    game::TeamPlayer* tp = P != nullptr ? squad(P) : nullptr;
    gameAiTeam* t = tp != nullptr ? team(P) : nullptr;
    if (t == nullptr)
        return 0;
    const std::int32_t L = t->comLevel;
    const std::int32_t s = scale(P, 10, 40);
    const std::int32_t mode = tp->aiRecord.workWords[0], step = tp->aiRecord.workWords[1];
    if (((mode == 1 || mode == 3) && step == 0) || P->st.action == 0)
        return 0;
    // The flag is used up here: it lets one call through and leaves the running delay as it is.
    if (t->carrierStopFlag != 0) {
        t->carrierStopFlag = 0;
        return 0;
    }
    std::int32_t& delay = plAiTurnDelay(P);
    if (delay == 0) {
        // Higher ability shortens the delay. With s = 80, level 0 gives 84, level 2 gives 60,
        // level 3 gives 44 and level 5 gives 2, before scaling to frames.
        std::int32_t a = L == 0 ? 100 - s / 5 : L == 3 ? 64 - s / 4 : L >= 4 ? 10 - s / 10 : 100 - s / 2;
        if (gameSetPieceRoleOf(P) != 255)
            a = a * 8 / 10;
        // At level 4 with s = 99 the formula gives 1, and the set-piece factor cuts that to 0.
        // Zero is also the mark for no delay chosen, hence the floor.
        if (a < 1)
            a = 1;
        delay = static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(a)));
        return 0;
    }
    if ((P->st.action == 1 || P->st.action == 19) && mode != 0) {
        const std::uint16_t e = plPadDirectionAngle(P->st.commandCopy);
        // 0xFFFF stands for no pad direction; otherwise a turn of more than 0x1800, about 34
        // degrees, is held back at once.
        if (e != 0xFFFF && diff(e, P->st.facing) > 0x1800) {
            P->st.stickInput = savedStick(P);
            // From level 2 up a costly direction ends the delay, but this call still uses the
            // saved stick.
            if (!gameAiOctantCostAtMost(e, P, 75) && L >= 2)
                delay = 0;
            return 1;
        }
    }
    const game::Ball* b = ball();
    if (b != nullptr && P->st.ballDistSq > 512 * 512) {
        // An index beyond the predicted path falls back to its first point, which keeps the reads
        // inside the arrays.
        const std::uint32_t k = S(1) < game::kBallPathFrames ? S(1) : 0;
        const std::int32_t ahead = gameAiSquaredDistanceInt(P->st.pos[0] + P->st.vel[0], P->st.pos[2] + P->st.vel[2],
                                                            b->pathX[k], b->pathZ[k]);
        // If the ball will be further from him after his next step than it is now, the delay is
        // lengthened by one.
        if (P->st.ballDistSq < ahead)
            ++delay;
    }
    P->st.stickInput = savedStick(P);
    if (delay > static_cast<std::int32_t>(gameScaleFrames(128)) || cost(P, t->carrierStickAngle) >= 99)
        delay = 0;
    const game::MatchState* ms = game::gameMatch();
    // With this option bit set, levels 4 and up drop the delay after a single held call. Levels 2
    // and 3 halve it on each call, so 5 becomes 2, then 1, then 0.
    if (ms != nullptr && (ms->aiFrame.matchOptionFlags & 1u) != 0) {
        if (L >= 4)
            delay = 0;
        else if (L == 2 || L == 3)
            delay /= 2;
    }
    return 1;
}

// There are two ways to true: a leading side soon after the kick in its own half, or a central
// player near the front line with both opposing ball players goalward of him.
bool plAiCheckHoldChance(game::Player* player)
{
    game::Player* P = player;
    gameAiTeam* t = P != nullptr ? team(P) : nullptr;
    game::Manager* m = manager();
    const game::MatchState* ms = game::gameMatch();
    if (t == nullptr || m == nullptr || ms == nullptr)
        return false;
    if (P->st.ballDistSq > 384 * 384 || !clear(P, P->st.baseFacing, 0x3000, 2048.0f))
        return false;
    const std::uint8_t side = sideOf(P);
    // A side without a team object counts as having scored 0.
    const std::int32_t own = m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
    const std::int32_t other = m->teams[side ^ 1] != nullptr ? m->teams[side ^ 1]->scoreWord : 0;
    // The facing must equal the base facing exactly; the slightest turn sends the call on to the
    // second set of tests.
    if (t->framesSinceKick < S(24) && plAiBallInOwnHalf(P) && ms->status.timer.period >= 1 && other < own &&
        P->st.facing == P->st.baseFacing && !near(P, 1280.0f))
        return true;
    if (scale(P, 10, 40) < 50 || t->supportFlag != 0 || absf(P->st.pos[2]) > 3112.0f || !plAiBallInAttackMid(P))
        return false;
    if (absf(P->st.pos[0] - gameAiFrontLineX(side)) >= 256.0f)
        return false;
    const std::uint8_t o1 = gameSideBallPlayer(side ^ 1, 0), o2 = gameSideBallPlayer(side ^ 1, 1);
    for (std::uint8_t o : {o1, o2})
        if (diff(perceivedAngle(P, validSlot(o) ? o : 1), P->st.goalAngle) >= 0x2800)
            return false;
    // The space required grows by 8 for each frame since the kick and shrinks with ability: 64
    // frames and a scaled value of 60 give 512 + 1024 - 120 = 1416.
    const float r = 8.0f * static_cast<float>(t->framesSinceKick) + 1024.0f - 2.0f * static_cast<float>(scale(P, 12, 30));
    if (near(P, r) || diff(P->st.facing, P->st.baseFacing) > 0x4000)
        return false;
    const game::Player* O1 = slotPlayer(o1);
    const float k = static_cast<float>(S(5));
    return P->distSqToPointF(O1->st.pos[0] + k * O1->st.vel[0], O1->st.pos[2] + k * O1->st.vel[2]) <= 1536.0f * 1536.0f;
}

bool plAiCheckHoldTurn(game::Player* player)
{
    game::Player* P = player;
    if (P == nullptr)
        return false;
    std::uint8_t list[22] = {};
    const std::uint8_t n = plAiListInCone(P, sideOf(P) ^ 1, P->st.facing, 0x4000, 1024.0f, list);
    // With nobody in the cone the answer is false; without this check the loop below would let an
    // empty list pass as true.
    if (n == 0)
        return false;
    // Each listed opponent has to pass the test, so one failure is decisive.
    for (std::uint8_t i = 0; i < n && i < 22; ++i)
        if (!plAiChaserBehindChance(P, slotPlayer(list[i])))
            return false;
    return true;
}

// The angle a is the direction under test, with 0xFFFF for none. Most of the body refuses; the
// true results come from the action 11 shortcut and the angle tests at the end.
bool plAiDirectionStillGood(game::Player* player, std::uint16_t a)
{
    game::Player* P = player;
    gameAiTeam* t = P != nullptr ? team(P) : nullptr;
    const game::Ball* b = ball();
    if (t == nullptr || b == nullptr)
        return false;
    const bool h = holds(P);
    const float r = h ? 2048.0f : 2560.0f;
    // Together with the refusal inside 1280 further down, this leaves a ring: the nearest opponent
    // must be between 1280 and 2048 away, or up to 2560 when the player does not hold the ball.
    if (t->comLevel <= 1 || !near(P, r))
        return false;
    if (t->goalPathOpen != 0 || t->spaceAhead != 0)
        return false;
    const std::uint16_t facing = P->st.facing, G = P->st.goalAngle;
    const float x = P->st.pos[0], z = P->st.pos[2];
    switch (P->st.action) {
    case 14:
        if (P->st.subState == 112)
            return false;
        break;
    case 11:
        // This shortcut returns before the ball distance, touchline and pressure tests, so those
        // do not bind a player in action 11 who meets it.
        if (!possession() && fullSpeed(P) && diff(facing, G) >= 0x2C00 && absf(x) > 10521.0f &&
            diff(facing, P->st.baseFacing) <= 0x3000)
            return true;
        break;
    case 2:
        if (diff(plAiHeading(P), G) < 0x2C00)
            return false;
        break;
    default: break;
    }
    // The ball must be within 256 for a holder, but may be up to 1024 away otherwise.
    if (P->st.ballDistSq > (h ? 256 * 256 : 1024 * 1024))
        return false;
    if (dirOf(P) * x < -12057.0f || absf(z) > 8473.0f)
        return false;
    if (absf(b->pos[2]) > 8345.0f && diff(facing, G) > 0x4000)
        return false;
    if (near(P, 1280.0f))
        return false;
    const game::TeamPlayer* tp = squad(P);
    // Role class 4 is measured against the side angle, the others against the goal angle.
    const std::uint16_t B = tp != nullptr && plAiRoleClass(P) == 4 ? sideAngle(P) : G;
    // With no direction given only a holder can pass, and both his facing and the ball must be at
    // least 0x2C00, about 62 degrees, off the reference.
    if (a == 0xFFFF)
        return clear(P, B, 0x3000, 1792.0f) && h && diff(B, facing) >= 0x2C00 && diff(B, P->st.ballAngle) >= 0x2C00;
    if (diff(B, a) < 0x2800 && diff(B, facing) > 0x3000 && diff(B, P->st.ballAngle) > 0x3000)
        return true;
    if (!h)
        return diff(facing, a) > 0x3800 && fullSpeed(P) && !clear(P, facing, 0x2000, 2560.0f);
    return false;
}

// Collects two scores, A and B, a random spread c and a narrowing w of the goal cone. Bonuses
// raise the scores, and at the end both have to win their own roll.
bool plAiGoalRunChance(game::Player* player, std::int32_t tMode)
{
    game::Player* P = player;
    gameAiTeam* team_ = P != nullptr ? team(P) : nullptr;
    if (team_ == nullptr)
        return false;
    std::int32_t A = scale(P, 25, 40) / 2;
    // Either trait wipes only the starting value; the bonuses below still add to A.
    if (trait(P, 24) || trait(P, 17))
        A = 0;
    std::int32_t B = scale(P, 11, 40);
    const std::int32_t L = gameAiComLevel(P);
    std::int32_t c = 100, w = 0;
    const float D = static_cast<float>(static_cast<std::uint32_t>(P->st.goalDistSq));
    if (team_->comLevel >= 5) {
        // At level 5 and up he must be at least 3840 from both the goal and the place where he
        // perceives the keeper.
        if (D < 3840.0f * 3840.0f || perceivedSq(P, keeperSlotAgainst(P)) < 3840.0f * 3840.0f)
            return false;
    }
    const std::uint16_t G = P->st.goalAngle;
    float r2 = 0.0f;
    // Mode 2 counts opponents within a fixed 3328; the other modes count as far out as the goal
    // itself.
    if (tMode == 2) {
        r2 = 3328.0f * 3328.0f;
        if (count(P, G, 0x2800, r2) > 2)
            return false;
    } else {
        r2 = D;
        if (plAiBallInOwnHalf(P))
            return false;
        if (!gameAiBallInAttackZone(P) && count(P, G, 0x2800, r2) > 2)
            return false;
    }
    // Within 6400 of goal both scores rise and the cone narrows, more strongly from level 5 up.
    if (D < 6400.0f * 6400.0f) {
        if (L >= 5) {
            A += 30;
            B += 30;
            w = 0x400;
        } else {
            A += 10;
            B += 10;
            w = 0x200;
        }
    }
    if (tMode == 1) {
        c = 0;
        A += 30;
    }
    if (trait(P, 16)) {
        c /= 2;
        A += 30;
    }
    if (roleKey(P, 3) || roleKey(P, 2)) {
        A += 30;
        c = 0;
    }
    if (A > 99)
        A = 99;
    // The excess over 80 narrows the cone and reduces the spread: A = 90 adds 1000 to w and takes
    // 30 off c.
    if (A > 80) {
        w += (A - 80) * 100;
        c += 60 - A;
    }
    // Near goal at level 5 with A at 99, w is 1024 + 1900 = 2924, leaving a width of 5268 instead
    // of 8192. A narrower cone lets more defenders stand beside his path.
    const std::int32_t width = 0x2000 - w;
    if (count(P, G, static_cast<std::uint16_t>(width < 0 ? 0 : width), r2) > 2)
        return false;
    // The rolls are separate, so a high A cannot make up for a low B.
    return roll(c) + 30 < A && roll(c) + 30 < B;
}

// Runs through the situations in a fixed order, and the first move that wins its roll is added.
// Some branches end the call without a move, so reordering them changes which moves can come up.
std::int32_t plAiTryBeatOpponent(game::Player* player, std::int32_t a)
{
    game::Player* P = player;
    gameAiTeam* t = P != nullptr ? team(P) : nullptr;
    game::TeamPlayer* tp = P != nullptr ? squad(P) : nullptr;
    if (t == nullptr || tp == nullptr)
        return 0;
    // The result is 1 only if the entry was really added. A failed add gives 0 and the later
    // situations are not tried.
    auto hold = [P](std::int32_t k) { return gameAiAddMoveTactic(P, k) != 0 ? 1 : 0; };
    std::int32_t K = (a != 0 ? 99 : scale(P, 24, 40)) + 2 * gameCheckSetPieceRole(P, 15);
    if (K > 99)
        K = 99;
    if (t->comLevel <= 1 || t->possessionTicks <= S(10) || (P->st.action != 19 && P->st.action != 25) || !possession())
        return 0;
    // The trait roll comes ahead of the direction, jostle and space tests, so its move is not
    // bound by them.
    if (plAiTraitMoveRoll(P))
        return hold(14);
    const std::uint8_t zc = tp->ballZoneClass;
    const std::uint16_t facing = P->st.facing, B = P->st.baseFacing, G = P->st.goalAngle;
    const std::uint16_t w = zc <= 3 ? 0x1000 : 0x2000;
    // He is refused only when off both directions; being in line with either the base facing or
    // the goal is enough.
    if (diff(facing, B) > w && diff(facing, G) > w)
        return 0;
    if (P->st.jostleTime != 0)
        return 0;
    const float x = P->st.pos[0], z = P->st.pos[2], dir = dirOf(P);
    // Alone in zone class 5, he acts when the keeper is between 1664 and about 1818 away, moving
    // nearly opposite to the base facing and in line with the goal.
    if (zc == 5 && !near(P, 1280.0f)) {
        const std::uint8_t ks = keeperSlotAgainst(P);
        const game::Player* K_ = slotPlayer(ks);
        const float dk = perceivedSq(P, ks);
        if (absf(z) < 939.0f && diff(facing, B) < 0x800 && dk > 1664.0f * 1664.0f && dk < 3303669.75f &&
            diff(K_->st.moveDir, B) > 0x6000 && diff(perceivedAngle(P, ks), G) < 0x800)
            return hold(2);
    }
    // From here on the moves need a man to beat: an open path, too little room or a position too
    // far along the pitch ends the call.
    if (t->goalPathOpen != 0 || t->spaceAhead != 0 || absf(x) > 12057.0f || near(P, 224.0f) ||
        (P->st.action == 19 && (P->st.subState == 16 || P->st.subState == 48)))
        return 0;
    std::int32_t c = (99 - scale(P, 24, 40)) / 3;
    if (draw(100) < gameCheckSetPieceRole(P, 2))
        c /= 3;
    if (trait(P, 16))
        c /= 3;
    // The floor keeps the products below from vanishing for the best dribblers. As K is at most
    // 99, m cannot fall under 2 * 2 = 4.
    if (c < 2)
        c = 2;
    // m is the bound for the likelier moves and M for the rarer ones. K = 80 and c = 6 give m = 4
    // * 6 = 24 and M = 40 * 6 = 240.
    std::int32_t m = ((120 - K) / 10) * c;
    std::int32_t M = (120 - K) * c;
    const std::uint32_t w9 = abilityWord(P, 8);
    // 8. Through a short gap.
    if (!clear(P, B, 0x3000, 4096.0f) && clear(P, B, 0x3000, 1792.0f) && dir * x < 8752.0f) {
        // An opponent stands ahead between 1792 and 4096. Each path through this block returns, so
        // the later sections are not reached in that case.
        if (!plAiBallInAttackHalf(P) || diff(facing, G) >= 0x1000 || near(P, 1024.0f) || K <= 80)
            return 0;
        if (roll(m) == 0)
            return hold(1);
        if (roll(m) != 0)
            return 0;
        if ((w9 & 0xC000u) != 0)
            return hold(16);
        if ((w9 & 0x40000000u) != 0)
            return hold(18);
        return 0;
    }
    // 9. Side step.
    if (zc == 4 && diff(facing, B) < 0x1000 && !clear(P, B, 0x2000, 1536.0f)) {
        const std::int32_t s = z >= 0.0f ? 1 : -1;
        // A quarter turn whose sign depends on both z and dir: with z positive and dir at -1, a
        // base facing of 0x8000 gives 0x4000.
        const auto turn = static_cast<std::uint16_t>(B + static_cast<std::uint16_t>(s * static_cast<std::int32_t>(dir) * 0x4000));
        if (clear(P, turn, 0x2000, 1536.0f) && K > 60) {
            // Two draws are made in turn, and losing both falls through to the next sections.
            if (roll(m) == 0)
                return hold(2);
            if (roll(m) == 0)
                return hold(1);
        }
    }
    // 10. In the attack zone.
    if (gameAiBallInAttackZone(P) && !near(P, 1280.0f) && K > 60) {
        if (roll(m) == 0) {
            // The stick entry toward goal is an extra beside the move and has no bearing on the
            // returned value.
            if (cost(P, G) < 35 && roll(m) == 0)
                gameAiAddStickEntry(P, 1, G);
            return hold(1);
        }
        if (roll(m) == 0 && !clear(P, B, 0x1000, 1536.0f)) {
            gameAiAddRunEntry(P, 7, G);
            return hold(1);
        }
    }
    // 11. In the attacking middle.
    if (plAiBallInAttackMid(P) && absf(z) < 5160.0f && (absf(x) <= 9264.0f || diff(B, G) <= 0x1000)) {
        // Each use draws again once the path is clear, so the moves below have separate chances
        // rather than sharing one roll.
        auto open = [&] { return clear(P, facing, 0x1800, 1280.0f) && roll(m) == 0; };
        if (K > 50) {
            if (open())
                return hold(0);
            if (open() && (w9 & 0xC000u) != 0)
                return hold(16);
            if (open() && (w9 & 0x40000000u) != 0)
                return hold(18);
        }
        if (K > 50 && !near(P, 512.0f) && open())
            return hold(15);
        // The opposite case to open(): the way ahead is blocked within 1536 while he is roughly in
        // line with the base facing or the goal.
        if (!clear(P, facing, 0x1800, 1536.0f) && (diff(facing, B) < 0x1000 || diff(facing, G) < 0x2000))
            if (K > 50 && roll(m) == 0)
                return hold(2);
        // The bracket excludes level 5 players far forward and facing well off the base direction
        // when the goal is nearly straight ahead.
        if (K > 50 && !(t->comLevel >= 5 && diff(B, G) < 0x1800 && dir * x > 8496.0f && diff(facing, B) >= 0x1800))
            if (roll(m) == 0)
                return hold(P->st.speed >= 0x1000 ? 1 : 2);
    }
    // 12.
    if (possession() && P->st.action != 14 && K > 60 && facing == B && !near(P, 1024.0f) && roll(M) == 0)
        return hold(5);
    // 13.
    if (!gameAiBallInAttackZone(P) || absf(z) >= 6681.0f || absf(x) >= 11417.0f)
        return 0;
    if (K > 40 && diff(facing, B) < 0x2000) {
        // Against exactly one opponent, c is halved, then raised by 30 if the skill roll fails.
        // With K = 80 and c = 6 that makes M 40 * 3 = 120 or 40 * 33 = 1320.
        if (count(P, B, 0x2000, 3072.0f * 3072.0f) == 1 && gameRandomPercent(static_cast<std::uint16_t>(K > 50 ? K - 50 : 0))) {
            c /= 2;
            if (!skillRoll(P))
                c += 30;
            // The new M also applies to the last move, in section 14.
            M = (120 - K) * c;
        }
        if (!clear(P, B, 0x1800, 1792.0f) && !near(P, 768.0f) && roll(M) == 0)
            return hold(6);
        if (plAiBallInAttackDeep(P) && absf(z) < 4136.0f && t->ballPlayerFacesBack == 0 && near(P, 1024.0f) &&
            diff(facing, G) > 0x2000 && clear(P, facing, 0x1800, 1280.0f) && roll(M) == 0)
            return hold(6);
    }
    // 14.
    if (t->goalPathOpen == 0 && !near(P, 1024.0f) && diff(facing, G) < 0x1000 && roll(M) == 0)
        return hold(11);
    return 0;
}
