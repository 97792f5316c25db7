// The per-player order handlers: each kind steers its player toward a
// point of its own (a run behind the line, a step up, a point given by a
// behaviour) and answers 3 to keep the order or 1 to let it go. The kind's
// own fields live in the entry's tail (raw offsets from 44).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/system/utility/sysRandom.h"

using namespace op;

namespace {

// The tail of an entry by raw offset (44..67).
std::uint8_t u8(const gameAiPlayerOrder* e, std::uint32_t raw) { return e->tail[raw - 44]; }
// raw must lie in 44..67, as nothing checks it; the two-byte setter needs raw up to 66 and the
// four-byte ones up to 64.
void setU8(gameAiPlayerOrder* e, std::uint32_t raw, std::uint8_t v) { e->tail[raw - 44] = v; }
std::uint16_t u16(const gameAiPlayerOrder* e, std::uint32_t raw) { return plAiOrderTail16(e, raw); }
void setU16(gameAiPlayerOrder* e, std::uint32_t raw, std::uint16_t v)
{
    e->tail[raw - 44] = static_cast<std::uint8_t>(v);
    e->tail[raw - 43] = static_cast<std::uint8_t>(v >> 8);
}
std::int32_t i32(const gameAiPlayerOrder* e, std::uint32_t raw) { return static_cast<std::int32_t>(plAiOrderTail32(e, raw)); }
// Writes the low byte first, a byte at a time, so raw need not be aligned.
void setI32(gameAiPlayerOrder* e, std::uint32_t raw, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (std::uint32_t i = 0; i < 4; ++i)
        e->tail[raw - 44 + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
float f32(const gameAiPlayerOrder* e, std::uint32_t raw) { return plAiOrderTailFloat(e, raw); }
// Copies the float's bits unchanged through an integer, so no rounding or conversion takes place.
void setF32(gameAiPlayerOrder* e, std::uint32_t raw, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    setI32(e, raw, static_cast<std::int32_t>(u));
}

void pace(game::Player* p, std::uint8_t n) { plAiSetUrgencyCapped(n, p); }

// Strict in either attack direction: a player exactly on x is not ahead of it.
bool ahead(const game::Player* p, float x) { return dirOf(p) * p->st.pos[0] > dirOf(p) * x; }

// The player's position plus len along an angle.
void along(const game::Player* p, std::uint16_t a, float len, float* x, float* z)
{
    *x = p->st.pos[0] + gameAngleXf(a, len);
    *z = p->st.pos[2] + gameAngleZf(a, len);
}

std::uint8_t nearestMate(const game::Player* p) { return p->st.nearBySide[sideOf(p)][0]; }
// A slot outside 1..22 counts as immensely far, so the "is he close" tests fail without a separate
// check.
float mateDistSq(const game::Player* p, std::uint8_t slot) { return slot >= 1 && slot <= 22 ? p->st.distSqTo[slot] : 1e30f; }

// The run radius of the wide and attacking runs: narrower deep in the half
// they attack.
float crowdRadius(const game::Player* p)
{
    // Past 6732.5 the radius loses 1 for every 4 travelled: at 8732.5 it is 1548, and from 9804.5
    // on it stays at 1280.
    const float x = dirOf(p) * p->st.pos[0];
    if (x > 6732.5f) {
        const float r = 2048.0f - (absf(p->st.pos[0]) - 6732.5f) / 4.0f;
        return r < 1280.0f ? 1280.0f : r;
    }
    return 2048.0f;
}

std::uint8_t other(const game::Player* p) { return static_cast<std::uint8_t>(sideOf(p) ^ 1); }

// Gives null, with nothing changed, when the player already has an order of this kind or no entry
// is free; the issuers turn that into 0. On success the caller still has to fill the tail.
gameAiPlayerOrder* issueEntry(game::Player* p, std::int32_t kind, bool raised, std::int32_t countdown)
{
    if (p == nullptr || plAiOrderHas(kind, p))
        return nullptr;
    gameAiPlayerOrder* e = plAiOrderFreeEntry(p);
    if (e == nullptr)
        return nullptr;
    std::uint8_t level = 0;
    // A raised order goes one level above those he holds; otherwise the others move up and the new
    // one takes level 0. This is settled before the entry is written, so the new order does not
    // count among the old ones.
    if (raised)
        level = static_cast<std::uint8_t>(plAiOrderMaxLevel(p) + 1);
    else
        plAiOrderRaiseAll(p);
    *e = gameAiPlayerOrder{};
    // The entry has just been reset, so the handlers can read a state byte of 0 as their first
    // call. The position stored here is the origin from which they measure how far he has run.
    e->slot = p->st.slot;
    e->code = kind;
    e->startX = p->st.pos[0];
    e->startZ = p->st.pos[2];
    e->level = level;
    e->countdown = countdown;
    // Sets the lowest bit and keeps the other flags.
    if (auto* t = game::teamPlayerOf(p))
        t->aiRecord.setFlagWord(t->aiRecord.flagWord() | 1u);
    return e;
}

}  // namespace

// ------------------------------------------------------------ issuers of the runs the behaviours start

std::int32_t plAiIssueChannelRun(game::Player* player, std::int32_t choice)
{
    gameAiPlayerOrder* e = issueEntry(player, 10, false, 5 * second());
    if (e == nullptr)
        return 0;
    // The mask turns -1 into 255, which the handler treats as neither side and so keeps the
    // player's own z.
    setI32(e, 44, choice & 0xFF);
    return 1;
}

std::int32_t plAiIssueGoalMouth(game::Player* player)
{
    if (player == nullptr)
        return 0;
    // Three seconds for a formationByte below 31, five otherwise.
    gameAiPlayerOrder* e = issueEntry(player, 13, false, (player->formationByte < 31 ? 3 : 5) * second());
    if (e == nullptr)
        return 0;
    // Aims across the centre: a player at z = 2000 is sent to -939, one at z = 0 or below to 939.
    setF32(e, 44, player->st.pos[2] > 0.0f ? -939.0f : 939.0f);
    return 1;
}

std::int32_t plAiIssueLoseMarker(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr)
        return 0;
    // The marker when he is close, else the nearest opponent.
    std::uint8_t o = p->markedBy;
    // 2359296 is 1536 squared: a marker that far off or farther is passed over for the nearest
    // opponent.
    if (o < 1 || o > 22 || p->st.distSqTo[o] >= 2359296.0f)
        o = p->st.nearBySide[other(p)][0];
    if (o < 1 || o > 22)
        return 0;
    // Issued raised, so it sits above the run he is already making instead of pushing that run up
    // a level.
    gameAiPlayerOrder* e = issueEntry(p, 7, true, 3 * second());
    if (e == nullptr)
        return 0;
    setI32(e, 44, o);
    return 1;
}

bool plAiLoseMarkerTest(game::Player* player)
{
    if (player == nullptr)
        return false;
    // The number is drawn before the other tests, so a call with a player uses one up even when a
    // flag settles the answer.
    const std::uint32_t r = sysRandomNext() % 100;
    // Either flag passes at once; otherwise the scaled ability works as a percentage, so 85 passes
    // for draws 0 to 84.
    const bool a = topBit(player, 18) || topBit(player, 22) ||
                   static_cast<std::int32_t>(r) < datmanScaleAbove(player->ability(2), 20);
    return plAiRunToGoalOpen(player) == 0 && a && plAiRoleClass(player) == 4 &&
           dirOf(player) * player->st.pos[0] > 9264.0f && absf(player->st.pos[2]) < 4136.0f;
}

// ------------------------------------------------------------ handlers

std::int32_t plAiOrderStepOut(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    // The order has two legs: out to 1536 ahead of the start, then back to 1024 behind it. With d
    // = 1 and a start at 2000 the points are 3536 and 976.
    const float d = dirOf(p);
    const std::int32_t F = second();
    float x = e->startX + d * 1536.0f, z = e->startZ;
    if (u8(e, 44) == 0) {
        // He turns after three seconds or once over 1024 from the start, short of the outward
        // point. The check below sees the new state in the same call, so the way back begins at
        // once.
        if (e->age > 3 * F || distTo(p, e->startX, e->startZ) > 1024.0f)
            setU8(e, 44, 1);
    }
    if (u8(e, 44) != 0) {
        x = e->startX - d * 1024.0f;
        if (e->age > 6 * F || distTo(p, x, z) < 512.0f)
            return 1;
    }
    pace(p, 5);
    plAiMoveTo(p, x, z);
    return 3;
}

// Moves the player round another one, c, on a circle: the target is c's position plus a radius v
// along dir, and the state decides how dir turns. The tail holds c's slot, the state, the wanted
// angle, the wanted point and the distance to keep.
std::int32_t plAiOrderKeepOff(std::int32_t, game::Player* player, gameAiPlayerOrder* e)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    game::Player* c = e != nullptr ? slotPlayer(e->tail[0]) : nullptr;
    if (p == nullptr || c == nullptr)
        return 1;
    const float d = dirOf(p);
    const std::uint8_t opp = other(p);
    const std::uint16_t f = c->angleToPoint(p->st.pos[0], p->st.pos[2]);
    const float Z = distTo(c, p->st.pos[0], p->st.pos[2]);
    float Px = f32(e, 48);
    const float Pz = f32(e, 52);
    // The wanted point is pulled back to 128 short of the offside line if it lies beyond that.
    const float lim = C(opp) - d * 128.0f;
    if (d * Px > d * lim)
        Px = lim;
    const std::uint16_t g = c->angleToPoint(Px, Pz);
    const float G = distTo(c, Px, Pz);
    const float keep = f32(e, 64);
    // The radius is at least 256 more than the distance to keep and never less than the present
    // gap, so the target does not draw him toward c. With keep at 1024, a gap of 900 gives 1280
    // and a gap of 2000 stays 2000.
    float v = keep + 256.0f > Z ? keep + 256.0f : Z;

    std::uint8_t state = u8(e, 45);
    if (state == 0) {
        // Chosen on the first call only: 1 when the wanted point is behind c along the attack, 2
        // when it is level or ahead, 3 for a low formationByte in front of c in his own half.
        state = d * Px < d * c->st.pos[0] ? 1 : 2;
        if (plAiBallInOwnHalf(p) && p->formationByte < 8 && plAngleDiff(f, c->st.facing) < 8192)
            state = 3;
        // The wanted angle is fixed here; later calls steer by this stored value even after c has
        // moved.
        setU16(e, 46, g);
        setF32(e, 56, Z);
    }
    if (plAngleDiff(c->st.goalAngle, f) < 2048 && plAiInAttackedPenaltyArea(p))
        state = 3;
    const std::uint16_t angle = u16(e, 46);
    std::uint16_t dir = f;
    switch (state) {
    case 1:
    case 2:
        // Starting from his present bearing, dir turns by at most 4096 or 8192, which takes him
        // round c instead of straight across him.
        dir = plTurnToward(angle, f, state == 1 ? 4096 : 8192);
        // Once nearly lined up, the radius grows to the wanted point's distance, so the target can
        // reach that point.
        if (plAngleDiff(dir, angle) < 2048 && v < G)
            v = G;
        break;
    case 3: dir = plTurnToward(c->st.ownGoalAngle, f, 8192); break;
    default:
        // State 4 applies after he has been too far up: he turns toward his own goal until he is
        // more than 256 short of the line, then holds his bearing.
        dir = d * p->st.pos[0] < d * C(opp) - 256.0f ? f : plTurnToward(c->st.ownGoalAngle, f, 4096);
        break;
    }
    const float x = c->st.pos[0] + gameAngleXf(dir, v);
    const float z = c->st.pos[2] + gameAngleZf(dir, v);
    // Set after dir has been worked out, so it first steers on the next call.
    if (d * p->st.pos[0] > d * (C(opp) - d * 128.0f))
        state = 4;
    setU8(e, 45, state);

    // Ends the order when the side's defending state no longer matches the one in byte 60.
    if ((sideDefends(sideOf(p)) ? 1 : 0) != u8(e, 60))
        return 1;
    // After a second it lasts only while c is the first ball player of either side and this player
    // marks nobody, is within 1280 of his start, is still 512 or more from the target and has the
    // wanted gap.
    if (e->age > second()) {
        const std::uint8_t cs = c->st.slot;
        const bool ballPlayer = cs == gameSideBallPlayer(0, 0) || cs == gameSideBallPlayer(1, 0);
        if (!ballPlayer || p->aiRecord.markTarget() != 0 || distTo(p, e->startX, e->startZ) > 1280.0f ||
            distTo(p, x, z) < 512.0f || Z < keep)
            return 1;
    }
    const float Dsq = distSqTo(p, x, z);
    pace(p, Dsq > 2048.0f * 2048.0f ? 6 : 5);
    if (p->st.ballDist < 1024)
        ++e->countdown;
    plAiMoveTo(p, x, z);
    const std::uint16_t toTarget = p->angleToPoint(x, z);
    if (Dsq >= 1024.0f * 1024.0f && (absf(z) > 8217.0f || (G > 5120.0f && plAngleDiff(toTarget, dir) < 8192)))
        plAiOrderDash(p);
    return 3;
}

std::int32_t plAiOrderStepUp(std::int32_t, game::Player* p, gameAiPlayerOrder*)
{
    if (p == nullptr)
        return 1;
    const gameAiTeam* t = team(p);
    bool active = false;
    // The order lives only while one of the four phase flags is 9; without a team the loop does
    // not run and the order ends.
    for (std::uint32_t i = 0; t != nullptr && i < 4; ++i)
        active = active || t->phaseFlags[i] == 9;
    if (!active)
        return 1;
    const float d = dirOf(p);
    const float a = A(other(p));
    // The limit of 1024 lies beyond both targets, 768 and 896, so reaching the point does not end
    // the order; he goes on following the line.
    if (d * p->st.pos[0] >= d * a + 1024.0f)
        return 1;
    float x = a + d * 768.0f;
    if (p->formationByte > 7)
        x += d * 128.0f;
    pace(p, 5);
    plAiMoveTo(p, x, p->st.pos[2]);
    return 3;
}

std::int32_t plAiOrderWingRun(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const std::uint8_t opp = other(p);
    const std::int32_t F = second();
    const float x = p->st.pos[0];
    const float h = gameAiOffsideLineX(opp, 20);
    // For two seconds he aims 2048 ahead of himself, then at a point 256 short of the line h.
    float l = e->age < 2 * F ? x + d * 2048.0f : h - d * 256.0f;
    l = limitAbs(l, 12057.0f);
    float lz = e->startZ;
    std::uint8_t kind = 0, slot = 0;
    std::int32_t frame = 0;
    // When touch entry 0 is of kind 10, the turn back below begins 256 before the offside line
    // instead of on it.
    const float m = gameAiTouchEntry(0, &kind, &slot, &frame) && kind == 10 ? 1.0f : 0.0f;
    const gameAiTeam* t = team(p);
    if (ahead(p, C(opp) - d * 256.0f * m)) {
        if (e->countdown > 5 * F && t != nullptr && t->goalPathOpen == 0)
            plAiIssueCurlRun(p);
        // Beyond the line he aims 1024 along a course bent toward his own goal, at most 8192 off
        // the way he moves, so he curves back.
        const std::uint16_t back = plTurnToward(p->st.ownGoalAngle, p->st.moveDir, 8192);
        along(p, back, 1024.0f, &l, &lz);
    }
    const std::uint16_t D = p->angleToPoint(l, lz);
    std::uint16_t E;
    // Adding 20 times his velocity looks ahead, so he begins to turn before he crosses the line.
    if (d * (x + 20.0f * p->st.vel[0]) > d * h)
        E = plTurnToward(p->st.ownGoalAngle, p->st.moveDir, 8192);
    else
        E = plTurnToward(D, p->st.moveDir, 8192);
    // The course is kept in the tail and turns at most 2048 a call, so a sudden change of target
    // does not jerk the run.
    std::uint16_t course = plTurnToward(E, u16(e, 48), 2048);
    setU16(e, 48, course);
    float tx, tz;
    along(p, course, 2048.0f, &tx, &tz);
    plAiAvoidCrowding(p, crowdRadius(p));
    plAiMoveTo(p, tx, tz);

    // Dash behind the line unless the ball player already sees him free.
    bool dash = !ahead(p, C(opp)) && distTo(p, tx, tz) > 1536.0f;
    if (game::Player* M = slotPlayer(gameSideBallPlayer(sideOf(p), 0)); dash && M != nullptr && M != p) {
        const std::uint16_t seen = M->st.angleTo[p->st.slot];
        if (plAngleDiff(seen, D) < 8192 && plAngleDiff(seen, M->st.facing) < 0x4000)
            dash = false;
    }
    pace(p, 7);
    // The urgency is read back after the pace has been set, because the setter caps it and 7 may
    // not have been granted.
    if (dash && game::teamPlayerOf(p) != nullptr && game::teamPlayerOf(p)->aiRecord.urgency() >= 5)
        plAiOrderDash(p);

    if (plAiOrderStop(p, e))
        return 1;
    if (plAiLoseMarkerTest(p))
        plAiIssueLoseMarker(p);
    if (u8(e, 50) != 0 && !sideDefends(sideOf(p)))
        ++e->countdown;

    // A team-mate in the way: he is told to step aside.
    const std::uint8_t mate = nearestMate(p);
    game::Player* q = slotPlayer(mate);
    // Only a mate within 1280 who holds no kind-15 order is moved, and only when the runner is
    // well ahead of the ball, still onside and already facing along his course.
    if (q != nullptr && !plAiOrderHas(15, q) && dirOf(p) * x >= d * ballX() + 1280.0f && !ahead(p, C(opp)) &&
        plAngleDiff(p->st.baseFacing, course) < 16384 && mateDistSq(p, mate) < 1280.0f * 1280.0f) {
        const std::uint16_t a = plTurnToward(q->st.angleTo[p->st.slot], course, 8192);
        float qx, qz;
        along(q, a, 1024.0f, &qx, &qz);
        plAiIssueGoToPoint(q, qx, qz, 0);
    }
    return 3;
}

std::int32_t plAiOrderDropToLine(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr)
        return 1;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    // The defensive line's depth (the line setting and its shift, as in the
    // engage test): the depth setting's 0..99 would wrap in the rate.
    const std::int32_t r = gameAiStepRate(
        static_cast<std::uint8_t>(5 * gameAiTeamSetting(side, gameAiLineSettingId::lineSetting) + 33),
        gameAiTeamSetting(side, gameAiLineSettingId::lineShift));
    // A rate of 0 puts the line at 10032 on his own side of x = 0, and a step of 100 moves it up
    // by 800, to 9232.
    const float x = d * (8.0f * static_cast<float>(r) - 10032.0f);
    pace(p, 5);
    plAiAvoidCrowding(p, 1536.0f);
    plAiMoveTo(p, x, p->st.pos[2]);
    // He is done from 512 short of the line onward. The move is set before this test, so his last
    // target is the line itself.
    if (d * p->st.pos[0] + 512.0f > d * x)
        return 1;
    return plAiOrderStop(p, e) ? 1 : 3;
}

// A state machine kept in the tail: 0xFF goes round a team-mate, 0 runs at the line, 1 picks a
// side, then 16 runs inward and 32 outward. cd counts frames for the detour and for the sideways
// part of the run.
std::int32_t plAiOrderAttackRun(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const std::uint8_t opp = other(p);
    const std::int32_t F = second();
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float Pl = gameAiOffsideLineX(opp, 20);
    const bool pass = d * (x + 20.0f * p->st.vel[0]) > d * Pl;
    std::int32_t cd = i32(e, 48);
    if (cd >= 1)
        --cd;
    std::uint8_t state = u8(e, 44);
    std::uint16_t course = u16(e, 52);
    const std::uint8_t mate = nearestMate(p);
    game::Player* mp = slotPlayer(mate);
    // The detour starts only more than 1024 short of the line, where there is still room to go
    // round the mate.
    if (d * x < d * Pl - 1024.0f && state != 0xFF && mp != nullptr && mateDistSq(p, mate) < 1280.0f * 1280.0f) {
        cd = F;
        state = 0xFF;
        // The first course leads away from the mate, bent toward the goal by up to a quarter turn.
        course = plTurnToward(p->st.goalAngle, mp->st.angleTo[p->st.slot], 0x4000);
    }
    float Dx = 0.0f, Cz = z;
    if (state == 0xFF) {
        // Round the team-mate first.
        const std::uint16_t old = course;
        // Within 256 of the line the course swings back quickly, 1024 a call; elsewhere it eases
        // toward the goal by 128.
        if (d * x > d * Pl - 256.0f)
            course = plTurnToward(p->st.ownGoalAngle, course, 1024);
        else
            course = plTurnToward(p->st.goalAngle, course, 128);
        float tx, tz;
        along(p, old, 1024.0f, &tx, &tz);
        plAiMoveTo(p, tx, tz);
        // Leaves the detour once its second is over and the mate is gone or more than 1152 away.
        // He skips state 0 if he is about to cross the line.
        if (cd <= 0 && (mp == nullptr || mateDistSq(p, mate) > 1152.0f * 1152.0f))
            state = pass ? 1 : 0;
        setU8(e, 44, state);
        setI32(e, 48, cd);
        setU16(e, 52, course);
        // Returning here means that pace, dash and the ending tests below are not run during the
        // detour.
        return 3;
    }
    if (state == 0) {
        Dx = Pl + d * 1024.0f;
        // Moving to state 1 takes effect at once, since the next block tests the new value and
        // replaces the target beyond the line.
        if (d * x > 9264.0f || pass)
            state = 1;
    }
    if (state >= 1 && state <= 32) {
        Dx = Pl - d * 256.0f;
        Cz = z;
        // The side is picked once: inward if the way to goal is clear, else outward. A player
        // moving more than about 135 degrees away from the centre line goes outward in either
        // case.
        if (state < 16) {
            state = gameAiIsDirectionClear(p, p->st.goalAngle, 8192, 2048.0f * 2048.0f) ? 16 : 32;
            if (plAngleDiff(p->angleToPoint(x, 0.0f), p->st.moveDir) >= 24577)
                state = 32;
            cd = 3 * F;
        }
        if (cd > 0) {
            if (state == 16) {
                // Halving z brings him inward, from 4000 to 2000; the other branch pushes the
                // target 1024 farther from the centre. When cd has run out, z stays as it is.
                Cz = z / 2.0f;
            } else {
                Cz = z + sgn(z) * 1024.0f;
                // A wide player who is poorly placed for a pass switches to the inward run; it
                // shows from the next call, as this call's z is already set.
                if (e->countdown > 2 * F && aitask::passRating(p) < 2 && absf(z) > 5160.0f)
                    state = 16;
            }
        }
        // The run itself goes 1024 at a time, turning no more than a
        // quarter-turn off the way he runs once at speed.
        std::uint16_t a = p->angleToPoint(Dx, Cz);
        if (p->st.speed >= 2048)
            a = plTurnToward(a, p->st.moveDir, 8192);
        along(p, a, 1024.0f, &Dx, &Cz);
    }
    // While his side has lost the ball the target is held 512 farther back.
    if (sideDefends(sideOf(p)))
        Dx -= d * 512.0f;
    const float dsq = distSqTo(p, Dx, Cz);
    std::uint8_t level = 7;
    if (dsq < 512.0f * 512.0f)
        level = 3;
    else if (dsq < 1024.0f * 1024.0f || absf(x) > 9264.0f)
        level = 5;
    // Comes after the distance steps so that it can overrule them: with an opponent within 1024
    // and the target still ahead, he goes at full pace.
    if (d * x < d * Dx && plAiOpponentWithin(p, 1024.0f * 1024.0f) && dsq > 512.0f * 512.0f)
        level = 7;
    pace(p, level);
    plAiAvoidCrowding(p, d * x > 6732.5f ? 2048.0f - (absf(x) - 6732.5f) / 4.0f : 2048.0f);
    plAiMoveTo(p, Dx, Cz);
    if (level == 7)
        plAiOrderDash(p);
    setU8(e, 44, state);
    setI32(e, 48, cd);
    setU16(e, 52, course);

    if (plAiLoseMarkerTest(p))
        plAiIssueLoseMarker(p);
    if (plAiOrderStop(p, e))
        return 1;
    game::Player* M = slotPlayer(gameSideBallPlayer(sideOf(p), 0));
    game::Ball* b = ball();
    // With both him and the ball player in the box and the ball's direction well off his facing, a
    // goal-mouth run takes over and this order ends.
    if (M != nullptr && b != nullptr && plAiInAttackedPenaltyArea(p) && plAiInAttackedPenaltyArea(M) &&
        plAngleDiff(b->dir, p->st.baseFacing) > 0x2C00) {
        plAiIssueGoalMouth(p);
        return 1;
    }
    if (plAiRunToGoalOpen(p) != 0)
        ++e->countdown;
    return 3;
}

std::int32_t plAiOrderLoseMarker(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    // storedPlayer reads an out-of-range slot as slot 1, but the issuer above stores only 1..22.
    game::Player* o = storedPlayer(i32(e, 44));
    if (o == nullptr)
        return 1;
    const float d = dirOf(p);
    const std::int32_t F = second();
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float bz = ballZ();
    std::int32_t hold = i32(e, 56);
    // While hold is above 0 his course is frozen.
    if (hold > 0)
        --hold;
    std::uint8_t state = u8(e, 48);
    std::uint16_t course = u16(e, 50), aim = u16(e, 52);
    const std::uint8_t rc = plAiRoleClass(p);
    if (state == 0) {
        // c1 means he should go to the ball's side. That is so for role classes other than 4; a
        // class 4 player does it when he is wide on the ball's side, or when he is central and at
        // least two are counted in the cone that way.
        bool c1 = rc != 4;
        if (!c1) {
            if (absf(z) > 2344.0f)
                c1 = sgn(bz) == sgn(z);
            else
                c1 = plAiCountInConeCore(p, p->angleToPoint(x, sgn(bz) * 8729.0f), 0x1000, 8729.0f * 8729.0f, 2) >= 2;
        }
        // s is positive when the ball lies on the positive side of him as seen along his attack,
        // so the states mean the same for both directions.
        const float s = d * (bz - z);
        state = (c1 && s > 0.0f) || (!c1 && s < 0.0f) ? 1 : 2;
    }
    const std::uint16_t oToP = o->angleToPoint(x, z);
    if (state == 1 || state == 2) {
        // 0xD000 is -0x3000 in 16 bits, so the two states pick mirrored points round the marker,
        // each 1024 from him.
        const auto t = static_cast<std::uint16_t>(oToP + (state == 1 ? 0x3000 : 0xD000));
        aim = p->angleToPoint(o->st.pos[0] + gameAngleXf(t, 1024.0f), o->st.pos[2] + gameAngleZf(t, 1024.0f));
        course = plTurnToward(oToP, p->st.moveDir, 0x4000);
        // State 3 keeps this block from running again, so aim and course develop from these first
        // values.
        state = 3;
    }
    // The target starts from the midpoint between his start and his present place, plus 2048 along
    // the course: a start at 1000 and a position of 1400 give a base of 1200.
    const float tx = (e->startX + x) / 2.0f + static_cast<float>(gameAngleX(course, 2048));
    const float tz = (e->startZ + z) / 2.0f + static_cast<float>(gameAngleZ(course, 2048));
    // The course does not turn until he actually moves within 2047 of it, which makes him commit
    // to the first direction before bending toward aim.
    std::uint16_t G = plAngleDiff(course, p->st.moveDir) > 2047 ? 0 : 256;
    // A target beyond the offside line turns the course 512 faster, and aim swings toward his own
    // goal unless he faces too far from it; then he holds for a quarter second.
    if (d * tx > d * C(other(p))) {
        G = static_cast<std::uint16_t>(G + 512);
        if (plAngleDiff(aim, p->st.baseFacing) < 0x4800)
            aim = plTurnToward(p->st.ownGoalAngle, aim, 2048);
        else
            hold = F / 4;
    }
    if (!moving(p))
        hold = F / 2;
    // Tested last so that a hold started in this very call also stops the turning.
    if (hold > 0)
        G = 0;
    course = plTurnToward(aim, course, G);
    setU8(e, 48, state);
    setU16(e, 50, course);
    setU16(e, 52, aim);
    setI32(e, 56, hold);

    pace(p, 7);
    if (p->st.ballDistSq < 4096 * 4096)
        plAiAvoidCrowding(p, 1536.0f);
    plAiMoveTo(p, tx, tz);
    if (p->st.ballDistSq < 2048 * 2048)
        return 1;
    if (rc == 4 && e->age > F && absf(z - bz) < 2560.0f)
        return 1;
    // After a second it ends when the ball has got ahead of him or he has dropped more than 1536
    // behind his start.
    if (e->age > F && (d * ballX() > d * x || d * x < d * e->startX - 1536.0f))
        return 1;
    return plAiOrderStop(p, e) ? 1 : 3;
}

std::int32_t plAiOrderCurlRun(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const float c = C(other(p));
    const float bx = ballX();
    std::uint8_t state = u8(e, 44);
    // State 2 is for a player past the line but still behind the ball; the others start with state
    // 1 and turn back.
    if (state == 0)
        state = ahead(p, c) && d * p->st.pos[0] < d * bx ? 2 : 1;
    float tx = p->st.pos[0], tz = p->st.pos[2];
    if (state == 2) {
        tx = c - d * 128.0f;
        // His target is the farther forward of the ball and a point 128 short of the line.
        if (d * tx < d * bx)
            tx = bx;
        tz = e->startZ;
    } else {
        const std::uint16_t goal = state == 3 ? p->st.goalAngle : p->st.ownGoalAngle;
        const std::uint16_t course = plTurnToward(goal, p->st.moveDir, 8192);
        // The loop is finished once he moves within a quarter turn of the goal again.
        if (state == 3 && plAngleDiff(p->st.goalAngle, p->st.moveDir) < 0x4000)
            return 1;
        along(p, course, 1024.0f, &tx, &tz);
        // He turns for goal only when at least 256 back onside and after half a second, so the
        // curl is not cut short at its start.
        if (state == 1 && d * p->st.pos[0] < d * c - 256.0f && e->age > second() / 2)
            state = 3;
    }
    setU8(e, 44, state);
    pace(p, 5);
    plAiMoveTo(p, tx, tz);
    return 3;
}

std::int32_t plAiOrderChannelRun(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const gameAiTeam* t = team(p);
    float X = limitAbs(C(other(p)) - d * 128.0f, 12057.0f);
    if (sideDefends(sideOf(p)))
        X -= d * 512.0f;
    std::int32_t choice = i32(e, 44);
    if (plAiRunToGoalOpen(p) != 0) {
        // Stored, so that once his way to goal has been open he keeps his own z for the rest of
        // the order.
        choice = 255;
        setI32(e, 44, choice);
    }
    const float z = p->st.pos[2], bz = ballZ();
    // The factor d makes a choice mean the same side relative to the attack in both directions. It
    // is added to his present z, so the target slides on as he runs, up to 5160.
    float Z = choice == 0 ? z - d * 1280.0f : choice == 1 ? z + d * 1280.0f : z;
    Z = limitAbs(Z, 5160.0f);
    // Keeps the run 1280 to the side of the ball: with the ball at z = 500, a target of 900
    // becomes 1780.
    if (t != nullptr && (t->goalPathOpen != 0 || t->spaceAhead != 0) && absf(Z - bz) < 1280.0f)
        Z = bz + sgn(Z - bz) * 1280.0f;
    if (p->st.ballDistSq < 4096 * 4096)
        plAiAvoidCrowding(p, 1536.0f);
    plAiMoveTo(p, X, Z);
    pace(p, 5);
    if (absf(p->st.pos[0]) < 9264.0f && distTo(p, X, Z) > 1024.0f)
        plAiOrderDash(p);
    if (distTo(p, e->startX, e->startZ) > 2560.0f)
        return 1;
    if (e->age <= second())
        return 3;
    if (distTo(p, X, Z) < 256.0f)
        return 1;
    // After the first second only a moving player of a role class below 4 keeps the run.
    return moving(p) && plAiRoleClass(p) < 4 ? 3 : 1;
}

std::int32_t plAiOrderThroughRun(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const std::int32_t F = second();
    std::uint8_t state = u8(e, 48);
    // Judged on the first call and then once a second; the test of F also guards the remainder
    // against a zero divisor.
    if (state == 0 || (F > 0 && e->age % F == 0)) {
        state = aitask::passRating(p) < 20 ? 3 : 2;
        const std::uint16_t g = p->st.goalAngle;
        const float r = 8729.0f * 8729.0f;
        // One empty cone of the three, straight at goal or 4096 to either side, is enough for
        // state 1.
        if (plAiCountInConeCore(p, g, 8192, r, 2) == 0 ||
            plAiCountInConeCore(p, static_cast<std::uint16_t>(g - 4096), 8192, r, 2) == 0 ||
            plAiCountInConeCore(p, static_cast<std::uint16_t>(g + 4096), 8192, r, 2) == 0) {
            state = 1;
            // Stored here as well because the return below skips the common store.
            setU8(e, 48, state);
            if (datmanScaleAbove(p->ability(25), 40) >= 80 || plAiLineGroup(p) == 2) {
                plAiIssueAttackRun(p);
                return 3;
            }
        }
        const std::uint8_t mate = nearestMate(p);
        // The mate is remembered until the next judgement; 0 makes slotPlayer give null, which
        // turns the avoidance off.
        setI32(e, 44, mateDistSq(p, mate) < 1536.0f * 1536.0f ? mate : 0);
    }
    setU8(e, 48, state);
    const float bz = ballZ();
    float t = T(e->startZ, bz / 2.0f, state == 3 ? 8.0f : 5.0f);
    // With an open way he goes up to 128 short of the line, otherwise he waits 2048 short of it.
    const float u = C(other(p)) - d * (state == 1 ? 128.0f : 2048.0f);
    if (absf(t - bz) < 1536.0f)
        t = bz + sgn(t - bz) * 1536.0f;
    pace(p, 5);
    if (d * p->st.pos[0] < d * u && distTo(p, u, t) > 512.0f)
        plAiOrderDash(p);
    if ((e->age > F && !moving(p)) || plAiOrderStop(p, e))
        return 1;
    float x = u, z = t;
    if (game::Player* q = slotPlayer(static_cast<std::uint32_t>(i32(e, 44)))) {
        // Away from the team-mate beside him.
        const float len = distTo(p, u, t);
        const auto away = static_cast<std::uint16_t>(q->st.angleTo[p->st.slot]);
        // The distance stays the same and only the direction bends, by at most 8192, away from the
        // mate.
        const std::uint16_t a = plTurnToward(away, p->angleToPoint(u, t), 8192);
        along(p, a, len, &x, &z);
    }
    plAiMoveTo(p, x, z);
    if (plAiRunToGoalOpen(p) != 0)
        ++e->countdown;
    return 3;
}

std::int32_t plAiOrderFallBack(std::int32_t, game::Player* player, gameAiPlayerOrder* e)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const std::int32_t F = second();
    std::uint8_t state = u8(e, 44);
    // Clears the state once a second so that a new way home is picked; between those moments he
    // keeps the stored heading.
    if (F > 0 && e->age % F == 0)
        state = 0;
    const float hx = p->aiRecord.homeX(), hz = p->aiRecord.homeZ();
    if (state == 0) {
        std::uint16_t h = p->angleToPoint(hx, hz);
        const float r = 1536.0f * 1536.0f;
        if (plAiCountInConeCore(p, h, 0x2000, r, 2) != 0) {
            // When the straight way is occupied he tries 8192 to one side, then to the other; if
            // both are occupied he goes straight home after all.
            const auto l = static_cast<std::uint16_t>(h - 8192);
            const auto u = static_cast<std::uint16_t>(h + 8192);
            if (plAiCountInConeCore(p, l, 0x2000, r, 2) == 0)
                h = l;
            else if (plAiCountInConeCore(p, u, 0x2000, r, 2) == 0)
                h = u;
        }
        state = 1;
        setU16(e, 46, h);
    }
    setU8(e, 44, state);
    float tx, tz;
    along(p, u16(e, 46), 1536.0f, &tx, &tz);
    if (distTo(p, e->startX, e->startZ) > 1024.0f && d * p->st.pos[0] < d * hx)
        return 1;
    plAiMoveTo(p, tx, tz);
    std::int32_t cd = i32(e, 48);
    // Renewed on each call while he is still beyond the line after a second, so he keeps hurrying
    // for about a second after getting back.
    if (e->age > F && ahead(p, C(other(p))))
        cd = F;
    if (cd > 0) {
        --cd;
        pace(p, 5);
    } else {
        pace(p, 1);
    }
    setI32(e, 48, cd);
    // Kept only while his side has lost the ball, he marks nobody and his behaviour is neither 51
    // nor 53.
    if (sideDefends(sideOf(p)) && p->aiRecord.markTarget() == 0 && p->aiRecord.behaviour != 51 &&
        p->aiRecord.behaviour != 53)
        return 3;
    return 1;
}

std::int32_t plAiOrderGoalMouth(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    const float Bm = limitAbs(std::trunc(C(other(p)) - d * 128.0f), 12057.0f);
    float w = f32(e, 44);
    // With the way to goal open he stays in his own lane, limited to 939 off centre, instead of
    // using the stored side.
    if (plAiRunToGoalOpen(p) != 0)
        w = limitAbs(p->st.pos[2], 939.0f);
    if (plAiOrderStop(p, e))
        return 1;
    if (p->st.ballDistSq < 4096 * 4096)
        plAiAvoidCrowding(p, 1536.0f);
    const bool U = ahead(p, C(other(p))) || static_cast<float>(p->st.ballDistSq) > 7680.0f * 7680.0f;
    // -1 means no extra order; 0 sends him midway between the ball and the front point, other
    // values to 1536 short of that point.
    std::int32_t a = -1;
    if (absf(p->st.pos[0] - ballX()) > 5120.0f && plAiCountMatesWithin(p, 2048.0f * 2048.0f) >= 2)
        a = static_cast<std::int32_t>(plAiCountInConeCore(p, p->st.ownGoalAngle, 0x3000, 2560.0f * 2560.0f, 2));
    else if (U)
        a = 1;
    // The go-to-point order is added to this one, which stays in force.
    if (a >= 0)
        plAiIssueGoToPoint(p, a != 0 ? Bm - d * 1536.0f : (ballX() + Bm) / 2.0f, w, 0);
    plAiMoveTo(p, Bm, w);
    return 3;
}

std::int32_t plAiOrderGoalSide(std::int32_t, game::Player* player, gameAiPlayerOrder* e)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || e == nullptr)
        return 1;
    const std::int32_t s = i32(e, 44);
    game::Player* q = storedPlayer(s);
    if (q == nullptr)
        return 1;
    // Being given another man to mark ends the order; marking this same one does not.
    if (p->aiRecord.markTarget() != 0 && p->aiRecord.markTarget() != s)
        return 1;
    const float d = dirOf(p);
    // Stands 2048 on his own goal's side of the other player: with d = 1 and that player at 3000,
    // x is 1000. The z offset of 128 keeps him on the side he is already on.
    const float x = q->st.pos[0] - d * 2048.0f;
    const float z = q->st.pos[2] + sgn(p->st.pos[2] - q->st.pos[2]) * 128.0f;
    plAiMoveTo(p, x, z);
    pace(p, 5);
    bool dash = false;
    // Only players of controlKind 1 dash here, from level 3 up, or at level 2 with a scaled
    // ability of 80 or more.
    if (p->st.controlKind == 1) {
        const std::int32_t lvl = gameAiComLevel();
        dash = lvl >= 3 || (lvl == 2 && datmanScaleAbove(p->ability(3), 20) >= 80);
    }
    const std::uint16_t a = p->angleToPoint(x, z);
    if (absf(p->st.pos[0]) > 11545.0f || plAngleDiff(a, p->st.moveDir) >= 8193 ||
        plAngleDiff(a, p->st.baseFacing) < 0x3000 || distTo(p, x, z) < 1024.0f)
        dash = false;
    if (dash)
        plAiOrderDash(p);
    if (e->age > second()) {
        // After a second it is kept only while the other player is in action 5 with one of these
        // two sub-states and the other side has no space ahead.
        if (!(q->st.action == 5 && (q->st.subState == 129 || q->st.subState == 130)))
            return 1;
        const gameAiTeam* o = otherTeam(p);
        return o != nullptr && o->spaceAhead != 0 ? 1 : 3;
    }
    return 3;
}

std::int32_t plAiOrderGoToPoint(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float near = 256.0f * 256.0f;
    // The first frames are excluded because the target on the player may still be from before this
    // order; the closing test runs after the move has been set.
    if (e->age > static_cast<std::int32_t>(gameAiStepFrames(16)) && distSqTo(p, p->st.targetX, p->st.targetZ) < near)
        return 1;
    const std::int32_t mode = i32(e, 52);
    // The default pace, for mode 0; modes 1, 2 and negative ones replace it just below.
    pace(p, 5);
    if (mode == 1) {
        pace(p, 7);
        plAiOrderDash(p);
    } else if (mode < 0) {
        pace(p, 1);
    } else if (mode == 2) {
        pace(p, 6);
    }
    plAiMoveTo(p, f32(e, 44), f32(e, 48));
    return distSqTo(p, p->st.targetX, p->st.targetZ) < near ? 1 : 3;
}

std::int32_t plAiOrderCentreForward(std::int32_t, game::Player* p, gameAiPlayerOrder* e)
{
    if (p == nullptr || e == nullptr)
        return 1;
    const float d = dirOf(p);
    // The side is picked once, away from the ball: with d = 1 and the ball at z = -2000 it is 1,
    // which gives z = 747.
    if (u8(e, 44) == 0)
        setU8(e, 44, d * ballZ() < 0.0f ? 1 : 2);
    std::int32_t cd = i32(e, 48);
    if (cd > 0)
        setI32(e, 48, --cd);
    // While the delay runs the order is kept but sets no target; the call that brings it to 0 goes
    // straight on to the move.
    if (cd != 0)
        return 3;
    const std::uint8_t opp = other(p);
    const float X = ahead(p, C(opp)) ? C(opp) - d * 256.0f : gameAiOffsideLineX(opp, 50) - d * 128.0f;
    pace(p, 5);
    plAiMoveTo(p, X, u8(e, 44) == 1 ? d * 747.0f : -d * 747.0f);
    // The central run ends once nobody else of the side should make it: the
    // test counts the side's held kind-16 orders, so this player's own entry
    // is set aside while it asks.
    if (e->age > second()) {
        const gameAiPlayerOrder saved = *e;
        e->code = 0;
        const bool keep = plAiWantsCutInside(p);
        *e = saved;
        if (!keep)
            return 1;
    }
    return 3;
}

std::int32_t plAiOrderHoldCourse(std::int32_t, game::Player* player, gameAiPlayerOrder* e)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr || e == nullptr)
        return 1;
    // If the target differs from the one saved on the previous call by more than 25.6 on an axis,
    // something else has redirected him and the order gives way. Byte 46 skips this on the first
    // call, when nothing is saved.
    if (u8(e, 46) != 0 &&
        (absf(p->st.targetX - f32(e, 48)) > 25.6f || absf(p->st.targetZ - f32(e, 52)) > 25.6f))
        return 1;
    float tx, tz;
    along(p, u16(e, 44), 1024.0f, &tx, &tz);
    pace(p, 4);
    plAiMoveTo(p, tx, tz);
    if (e->age > second() &&
        (p->aiRecord.markTarget() != 0 || plAngleDiff(p->st.ballAngle, p->st.facing) > 0x3000))
        return 1;
    // Saves the target as it stands on the player, not tx and tz, so an adjustment made by the
    // move itself is not taken for a foreign one.
    setF32(e, 48, p->st.targetX);
    setF32(e, 52, p->st.targetZ);
    setU8(e, 46, 1);
    return 3;
}
