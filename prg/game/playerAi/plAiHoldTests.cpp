// The yes/no questions the holding modes ask about the computer's ball
// holder before they pick a step, make an entry or steer; and the run
// direction he would take.
#include <cstdint>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHoldSteps.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"

using namespace carry;
using namespace holdstep;

namespace {

// Answers the holder's tactical questions by combining pitch position, opponent distance, team
// state, abilities and random rolls. Early returns settle the clear cases, so the order of the
// tests decides both the answer and whether a random number is drawn. Most questions leave the
// team state alone, but the run direction pick writes carrierDash and carrierStickAngle and may
// add entries, and the break-forward test calls it. Asking twice in a frame can therefore give
// different answers or repeat those effects.
std::int32_t seconds(std::int32_t n) { return n * static_cast<std::int32_t>(F()); }
std::int32_t sinceKick(const gameAiTeam* t) { return static_cast<std::int32_t>(t->framesSinceKick); }
// Toward the pitch's long axis from the player's half across.
std::uint16_t inwardOf(const game::Player* p) { return p->st.pos[2] > 0.0f ? 0x4000 : 0xC000; }

}  // namespace

// ------------------------------------------------------------ rows

std::uint32_t plAiHoldEndRow(const game::Player* player)
{
    // Angle 0 points along +x, so facings within a quarter turn of it count as plus x. A base
    // facing of 0x8000 with z = 100 gives row 5; z = 0 falls on the minus side.
    const bool plusX = player->st.baseFacing < 0x4000 || player->st.baseFacing >= 0xC000;
    const bool plusZ = player->st.pos[2] > 0.0f;
    if (plusX)
        return plusZ ? 3 : 2;
    return plusZ ? 5 : 4;
}

std::uint32_t plAiHoldAcrossRow(const game::Player* player) { return player->st.pos[2] > 0.0f ? 6 : 7; }

std::uint32_t plAiHoldAheadRow(const game::Player* player)
{
    return player->st.baseFacing < 0x4000 || player->st.baseFacing >= 0xC000 ? 0 : 1;
}

// ------------------------------------------------------------ tests

bool plAiHoldAheadOfTeam(game::Player* player)
{
    game::Player* p = player;
    const float d = dirOf(p);
    // Multiplying both sides by d lets one comparison serve both attacking directions: with d =
    // -1, x = -3000 and a mid line of -1000, 3000 > 1000 holds.
    if (d * p->st.pos[0] > d * gameAiMidLineX(sideOf(p)))
        return true;
    return plAiCountInConeCore(p, p->st.baseFacing, 0x4000, 13465.0f * 13465.0f, 2) > 3;
}

bool plAiHoldWideRunRoll(game::Player* player)
{
    game::Player* p = player;
    // Role key 9 settles the answer without a roll. Otherwise each match takes 20 off, with a
    // floor of one percent: 50 with two matches leaves 10, and with three it becomes 1.
    std::int32_t v = scale(p, 14, 40);
    if (roleKey(p, 9))
        return true;
    if (trait(p, 16))
        v -= 20;
    if (roleKey(p, 2))
        v -= 20;
    if (roleKey(p, 3))
        v -= 20;
    if (v < 2)
        v = 1;
    return static_cast<std::int32_t>(sysRandomNext() % 100) < v;
}

bool plAiHoldFreeDribbleChance(game::Player* player, std::uint16_t dir)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    if (near(p, 768.0f) || !possession())
        return false;
    // From level 5 up he goes on only if the goal run chance fails and his action is not 25.
    if (!(t->comLevel < 5 || (!plAiGoalRunChance(p, 0) && p->st.action != 25)))
        return false;
    if (plAiBallInOwnHalf(p)) {
        bool recent = plAiConsecutiveTouches(p) < 5 && sinceKick(t) < seconds(3);
        if (t->passCount > 2)
            recent = false;
        if (recent && !near(p, 1536.0f)) {
            bool rated = false;
            // Side 0 owns slots 1 to 11 and side 1 slots 12 to 22. He keeps the ball here only if
            // no team-mate has a pass rating above 35.
            const std::uint32_t first = sideOf(p) == 0 ? 1 : 12;
            for (std::uint32_t n = first; n < first + 11; ++n) {
                game::Player* q = slotPlayer(n);
                if (q != nullptr && q != p && gameAiPassRatingOf(q) > 35)
                    rated = true;
            }
            if (!rated)
                return true;
        }
    }
    // His own level: the match's setting moved by his dribbling ability.
    const std::int32_t L = gameAiComLevel(p);
    // The speed needed drops by 12 for each point of penalty, so a penalty of 100 lowers it from
    // 6272 to 5072.
    if (L == 5 && diff(p->st.facing, p->st.baseFacing) < 0x1000 && !near(p, 1536.0f) &&
        p->st.speed > 6272 - 12 * static_cast<std::int32_t>(p->st.speedPenalty) &&
        gameAiHolderPossessionTime(gameAiDecisionRecord()) > gameScaleFrames(16))
        return true;
    // Levels above 3 keep q at 0, which no draw can fall below, so this roll can only succeed at
    // levels 0 to 3.
    std::int32_t q = 0;
    if (L == 0)
        q = plAiLevelPenaltyPercent(p) + 50;
    else if (L <= 3)
        q = plAiLevelPenaltyPercent(p);
    if (static_cast<std::int32_t>(sysRandomNext() % 100) < q)
        return true;
    if (t->goalPathOpen == 0) {
        // With role key 4 and both ability bits v goes from 99 to 123, and level 5 brings it to
        // 93. A negative result is raised to 0 before the roll.
        std::int32_t v = scale(p, 10, 40);
        if (roleKey(p, 4))
            v = 99;
        if ((abilityWord(p, 0) & 0x300u) == 0x300u)
            v += v / 4;
        if (t->comLevel >= 5)
            v -= 30;
        const std::uint16_t B = p->st.baseFacing;
        // The two tests together ask for the nearest obstacle ahead to lie between 1536 and 1792
        // units away.
        if (clearSq(p, B, 0x3000, 1536.0f * 1536.0f) && !clearSq(p, B, 0x3000, 1792.0f * 1792.0f) &&
            gameRandomPercent(static_cast<std::uint16_t>(v < 0 ? 0 : v)))
            return true;
        if (dir != 0xFFFF && diff(dir, B) > 0x4800)
            return true;
    }
    return false;
}

// Position and support must hold before anything else counts. With a equal to 1 the answer is then
// yes, without the run pick or the roll; otherwise a percentage is built up and rolled.
bool plAiHoldBreakForwardChance(game::Player* player, std::int32_t a)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::int32_t s = scale(p, 25, 40);
    const std::int32_t r = datmanPositionRole(p->st.role);
    const std::uint8_t side = sideOf(p);
    const float x = p->st.pos[0], d = dirOf(p);
    if ((t->goalPathOpen == 0 && t->ballPlayerFacesBack != 0) || plAiBallInOwnZone(p) ||
        absf(x - game::gameAiOffsideLine(side)) < 1024.0f)
        return false;
    if (!gameAiBallInAttackZone(p)) {
        // Two team-mates behind him, no farther back than his own goal.
        const float own = p->distSqToPointF(-d * 13465.0f, 0.0f);
        if (plAiCountInConeCore(p, add(p->st.baseFacing, 0x8000), 0x1000, own, 2) < 2)
            return false;
    }
    if (!(t->playTicks > gameAiStepFrames(10)))
        return false;
    if (a == 1)
        return true;
    bool sure = false;
    // Role class 4 needs room toward goal in three cones that widen as their range shrinks, from
    // 768 to 256 units. Passing them makes q 100 further down, whatever the trait penalties took
    // off.
    if (roleClass(p) == 4) {
        const std::uint16_t G = p->st.goalAngle;
        if (absf(x) <= 6704.0f || !clearSq(p, G, 0x2000, 768.0f * 768.0f) || !clearSq(p, G, 0x4000, 512.0f * 512.0f) ||
            !clearSq(p, G, 0x6000, 256.0f * 256.0f))
            return false;
        sure = true;
    }
    if (plAiHoldPickRunDirection(p) == -1) {
        t->carrierDash = 0;
        return false;
    }
    // With s = 60, push level 1 and level 5, c is 30 - 10 + 10 + 20 = 50. An s11 of 60 takes off
    // 19, leaving 31, so q starts at 31 / 20 + 1 = 2, and attack situation 3 later adds the whole
    // 31.
    std::int32_t c = s / 2 - 10 + 10 * static_cast<std::int32_t>(gameAiPushLevel(side));
    if (t->comLevel == 5)
        c += 20;
    const std::int32_t s11 = scale(p, 11, 40);
    if (s11 <= 80)
        c -= (99 - s11) / 2;
    t->carrierDash = 0;
    std::int32_t q = c / 20 + 1;
    if (gameAiWidePlayFlag(t) != 0)
        q += 10;
    if (trait(p, 17))
        q -= 20;
    if (trait(p, 24))
        q -= 20;
    if (trait(p, 21))
        q -= 20;
    if (r == 16 && roleClass(p) != 5 && !trait(p, 16))
        q -= 20;
    if ((r == 1 || r == 2 || r == 3 || r == 6 || r == 9) && d * game::gameAiOffsideLine(side ^ 1) - d * x >= 3840.0f)
        q -= 20;
    if (sure)
        q = 100;
    if ((t->attackSituation == 3 || t->attackSituation == 13) && c >= 0)
        q += c;
    // Role keys 2 and 3 are applied after the penalties because they override them; moved earlier,
    // they would lose points again.
    if (roleKey(p, 2))
        q = 100;
    else if (trait(p, 16))
        q += 30;
    if (roleKey(p, 3))
        q = 100;
    if (q < 0)
        q = 0;
    const game::Ball* b = ball();
    // The roll is only part of the answer: both the holder and the ball must also be short of 9264
    // units along the pitch.
    return gameRandomPercent(static_cast<std::uint16_t>(q > 0xFFFF ? 0xFFFF : q)) && absf(x) < 9264.0f &&
           b != nullptr && absf(b->pos[0]) < 9264.0f;
}

// The first group of returns rules the choice out; after it each test can only answer yes, and
// false remains when none matches.
bool plAiHoldStepChoice(game::Player* player, std::int32_t a)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* o = gameAiTeamOf(side ^ 1);
    const bool select = o != nullptr && o->planFlag != 0;
    const std::int32_t rc = roleClass(p);
    const float z = p->st.pos[2], d = dirOf(p);
    const std::int32_t since = sinceKick(t);
    if (!(rc == 4 || gameAiWidePlayFlag(const_cast<gameAiTeam*>(t)) == 0))
        return false;
    if (plAiBallInOwnDeep(p))
        return false;
    if (!(t->comLevel < 5 || (!plAiBallInOwnHalf(p) && p->st.role > 7)))
        return false;
    if (gameAiFirstCheapOctant(p, plAiHoldAcrossRow(p), 3, 75) == 0xFFFF)
        return false;
    // With a equal to 1 he must be at least 2048 units off the long axis, and once four seconds
    // have passed since the kick, at least 5160.
    if (a == 1 && !(absf(z) >= 2048.0f && (since <= seconds(4) || absf(z) >= 5160.0f)))
        return false;
    if (!plAiBallInAttackMid(p) && t->spaceAhead == 0 && !select && absf(z) > 7705.0f && since < seconds(2))
        return true;
    if (absf(z) > 8217.0f && t->ballPlayerFacesBack != 0)
        return true;
    // The remainder test opens a window of two frames every two seconds. If F() is 60, it passes
    // at 0, 1, 120 and 121; the two > 0 check guards the division.
    const std::int32_t two = seconds(2);
    if (t->goalPathOpen == 0 && two > 0 && since % two < 2 && absf(z) > 2344.0f &&
        clearSq(p, inwardOf(p), 0x2000, 1536.0f * 1536.0f))
        return true;
    bool ahead = false;
    if (rc == 4 || (t->spaceAhead == 0 && absf(z) > 4136.0f)) {
        bool outer = false, inner = false;
        const std::uint32_t first = side == 0 ? 1 : 12;
        // Starts one past the side's first slot, so that player is never counted. Only active
        // team-mates farther up the pitch in the same half across matter, split by whether they
        // stand nearer the touchline than the holder.
        for (std::uint32_t n = first + 1; n < first + 11; ++n) {
            game::Player* q = slotPlayer(n);
            if (q == nullptr || q == p || !q->isActive() || q->st.action == 255)
                continue;
            if (!(d * q->st.pos[0] > d * p->st.pos[0]) || (q->st.pos[2] > 0.0f) != (z > 0.0f))
                continue;
            if (absf(q->st.pos[2]) > absf(z))
                outer = true;
            else
                inner = true;
        }
        ahead = outer || inner;
        if (outer && !inner)
            return true;
        if (!outer && !inner && !select) {
            const std::uint32_t n = plAiCountInConeCore(p, p->st.baseFacing, 0x2800, 3072.0f * 3072.0f, 1);
            if (n >= 2 || (n == 1 && t->ballPlayerFacesBack != 0))
                return true;
        }
    }
    // ahead is also false when the scan above was skipped, so it doesn't prove that nobody is in
    // front.
    if ((trait(p, 21) || trait(p, 20) || trait(p, 16) || roleKey(p, 3)) &&
        diff(p->st.facing, p->st.baseFacing) < 0x800 && !near(p, 768.0f) && !ahead)
        return true;
    if (absf(z) > 6681.0f && since > seconds(4) && diff(p->st.facing, inwardOf(p)) < 0x2000)
        return true;
    return false;
}

bool plAiHoldCutInsideChance(game::Player* player, std::uint16_t a)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const std::int32_t c = scale(p, 25, 40);
    const std::uint16_t across = inward(p);
    const float z = p->st.pos[2];
    if (absf(z) < 939.0f || (plAiBallInOwnHalf(p) && absf(z) < 5160.0f) || gameAiPlayerEntryType(p) != 0)
        return false;
    const game::Player* k = opposingKeeper(p);
    if (k != nullptr && perceivedSq(p, k->st.slot) < 2560.0f * 2560.0f)
        return false;
    if (plAiBallInOwnMid(p) || t->ballPlayerFacesBack != 0)
        return false;
    // The cut line l is the own-goal angle turned 45 degrees toward the base facing. With no
    // direction given, a becomes its exact opposite, so the closing quarter-turn test is sure to
    // pass.
    const std::uint16_t l = toward(p->st.ownGoalAngle, p->st.baseFacing, 0x2000);
    if (a == 0xFFFF)
        a = add(l, 0x8000);
    if (static_cast<std::int32_t>(cost(p, l)) >= c)
        return false;
    if (absf(z) < 2344.0f && gameAiCountOpponentsToward(p, across, 2560.0f * 2560.0f) >= 3)
        return false;
    // A weaker scaled ability can still refuse: c = 10 gives a 20 percent refusal, while c = 30
    // gives none.
    if (c <= 30 && gameRandomPercent(static_cast<std::uint16_t>(30 - c)))
        return false;
    return diff(l, a) >= 0x4000;
}

bool plAiHoldSkillMoveChance(game::Player* player, std::uint16_t dir)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    std::int32_t s = scale(p, 25, 40);
    const std::uint16_t h = plAiHeading(p);
    // The ability bit stretches the time allowed since the kick from one second to three. The
    // squared goal distance limit equals 3689 units.
    const std::int32_t bit = (abilityWord(p, 4) & 0x8000u) != 0 ? 1 : 0;
    if (!possession() || absf(p->st.pos[0]) > 9264.0f ||
        static_cast<std::int32_t>(t->framesSinceKick) > seconds(1 + 2 * bit) || p->st.goalDistSq < 13608721)
        return false;
    if (gameAiPushLevel(sideOf(p)) == 0)
        s -= 30;
    // Above 30 no roll is made; at 30 or less s itself is the percentage. An s of 20 at push level
    // 0 becomes -10 and is raised to 0.
    return t->comLevel > 1 && possession() && p->st.role != 0 && dir != 0xFFFF && cost(p, dir) == 0 &&
           diff(dir, h) < 0x1800 && (s > 30 || gameRandomPercent(static_cast<std::uint16_t>(s < 0 ? 0 : s)));
}

bool plAiHoldBackPassAngle(game::Player* player, std::uint16_t dir)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    return t != nullptr && plAiBallInOwnZone(p) && t->ballPlayerFacesBack == 0 && dir != 0xFFFF &&
           diff(dir, p->st.baseFacing) > 0x4800;
}

// Answers -1 when no usable direction exists. 0 means a choice was made, which may be an angle in
// carrierStickAngle, an entry already added, or both, so callers must not expect a fresh stick
// angle in every case.
std::int32_t plAiHoldPickRunDirection(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return -1;
    const std::uint8_t side = sideOf(p);
    std::int32_t s = scale(p, 25, 40);
    if (gameAiPushLevel(side) == 0)
        s -= 20;
    const std::int32_t setting = gameAiHolderSetting(side);
    // A low setting lowers s by its distance from 40: s = 50 with a setting of 20 gives 30.
    if (setting < 40)
        s = s - 40 + setting;
    t->carrierDash = 0;
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, f = p->st.facing;
    if (t->comLevel >= 2) {
        if (turning(p) && diff(f, B) <= 8 && absf(z) > 7705.0f && absf(x) < 10288.0f) {
            if (!plAiHoldCutInsideChance(p, 0xFFFF)) {
                t->carrierStickAngle = B;
                gameAiAddRunEntry(p, 2, B);
            } else {
                gameAiAddStickEntry(p, 5, toward(p->st.ownGoalAngle, B, 0x2000));
            }
            return 0;
        }
        // Here the angle toward the point on the long axis is stored and 0 returned even if the
        // lane is blocked; only the run entry depends on the lane.
        if (plAiBallInAttackDeep(p) && !near(p, 3072.0f)) {
            const std::uint16_t a = p->angleToPoint(d * 10521.0f, 0.0f);
            t->carrierStickAngle = a;
            // No range is given for this lane: it is tried as far as the
            // point itself.
            if (gameAiIsDirectionClear(p, a, 0x2000, p->distSqToPointF(d * 10521.0f, 0.0f)))
                gameAiAddRunEntry(p, 7, a);
            return 0;
        }
    }
    std::uint16_t dir = s < 30 ? gameAiPickOpenDirection(p, 1, 8, 50) : gameAiPickOpenDirection(p, 0, 3, 75);
    if (!plAiHoldCutInsideChance(p, dir)) {
        if (dir == 0xFFFF || cost(p, dir) > 98)
            return -1;
        if (absf(z) < 5160.0f && roleClass(p) > 2 && diff(f, B) < 0x2000 && diff(dir, f) >= 0x6000) {
            const bool skip = !trait(p, 16) && roll(100) > 4 * static_cast<std::int32_t>((abilityWord(p, 5) >> 23) & 1u);
            if (!skip) {
                // Both quarter turns are tried and the later one overwrites the first, so 0xC000
                // wins when both sides are clear.
                for (std::uint16_t turn : {std::uint16_t(0x4000), std::uint16_t(0xC000)}) {
                    const std::uint16_t c = add(f, turn);
                    if (gameAiIsDirectionClear(p, c, 0x2000, 1536.0f * 1536.0f))
                        dir = c;
                }
            }
        }
        if (!possession() && absf(z) > 7193.0f && dir == B && cost(p, dir) > 98)
            dir = toward(dir, inwardOf(p), 0x2000);
        t->carrierStickAngle = dir;
        return 0;
    }
    const std::uint16_t own = p->st.ownGoalAngle;
    // The cut never leaves the base facing by more than 45 degrees: with B = 0 and own = 0x7000, a
    // is 0x2000.
    const std::uint16_t a = diff(own, B) <= 0x2000 ? own : toward(B, own, 0x2000);
    const std::uint16_t c = p->angleToPoint(x, 0.0f);
    const std::uint16_t b = gameAiLeastCostOctant(a, p, 1);
    // A full quarter turn replaces a when the goal line is near and a is costly, or when even the
    // cheapest octant costs 80 or more and either a is blocked close by or the way to the long
    // axis is costly as well.
    const bool turn = (absf(x) > 10800.0f && cost(p, a) >= 80) ||
                      (cost(p, b) >= 80 && (!clearSq(p, a, 0x1000, 512.0f * 512.0f) || cost(p, c) >= 80));
    gameAiAddStickEntry(p, 5, turn ? toward(B, own, 0x4000) : a);
    if (diff(p->st.goalAngle, B) > 0x1C00 && diff(f, B) < 0x1000)
        gameAiAddMoveTactic(p, 17);
    return 0;
}
