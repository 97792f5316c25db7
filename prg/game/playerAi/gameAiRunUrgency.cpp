// How hard a computer player runs to his move target: the urgency chosen by
// his behaviour each time he is sent somewhere, the caps from fatigue, and
// whether he breaks into a dash. Also the small questions these rules ask
// of the player (fatigue class, pace reached) and of the sides (the offside
// line a few frames ahead, the designated role holders).
#include <cmath>
#include <cstdint>

#include "prg/game/gameEnds.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Turns a computer player's move target into an urgency, a small number kept in his aiRecord, and
// decides whether he dashes. plAiRunTo is the main path: it shifts and clamps the target, stores
// it, takes the squared distance D, then has plAiUpdateRunUrgency pick the urgency before
// plAiDashTest reads it. The behaviour rules work on a RunView, whose reference writes straight
// into the record, so many of them step up or down from the value the last call left. Level and
// fatigue caps come after the rules and so have the last word. plAiDirectRunUrgency is a separate,
// shorter choice that skips those caps.
constexpr float sq(float v) { return v * v; }

// The penalty costs 12 units a point: 50 points give 5800. plAiPaceReached takes a third of this
// figure and plAiDashTest compares the current speed with it.
std::int32_t topSpeedOf(const game::Player* p) { return 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty); }

bool sideDefends(std::uint8_t side)
{
    // Without a match state neither side counts as defending. The mask keeps the index at 0 or 1.
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[side & 1] != 0;
}

// The player's move target and the quantities every rule reads.
struct RunView {
    game::TeamPlayer* p;
    std::uint8_t side;
    // Multiplying both sides of an x comparison by d makes larger mean further upfield, whichever
    // way the side plays.
    float d;       // attack direction
    float x, z;    // the player
    float tx, tz;  // his move target
    float bx, bz;  // the ball
    // Squared distance to the target, so it is compared with sq(...) and never with a plain
    // length.
    float D;
    // Bound to the player's record: a rule that returns without writing keeps the urgency of the
    // previous call.
    std::uint8_t& u;

    // Strict, like targetBehind: a target level with the player is neither ahead nor behind.
    bool targetAhead() const { return d * tx > d * x; }
    bool targetBehind() const { return d * tx < d * x; }
    bool ballAhead() const { return d * bx > d * x; }
    bool beyond(float line) const { return d * x > d * line; }
    bool shortOf(float line) const { return d * x < d * line; }
    float oppLine() const { return game::gameAiOffsideLine(side ^ 1); }
    // The same line as oppLine, but with the defenders moved 100 frames on by gameAiOffsideLineX.
    float oppLine100() const { return gameAiOffsideLineX(static_cast<std::uint8_t>(side ^ 1), 100); }
    void atLeast(std::uint8_t k) { if (u < k) u = k; }
    void atMost(std::uint8_t k) { if (u > k) u = k; }
};

// Runs where the ball is: the side's attacking supporters (19, 22, 23, 28).
void supportRule(RunView& v)
{
    game::TeamPlayer* p = v.p;
    const gameAiTeam* t = gameAiTeamOf(v.side);
    // Slows one step per call, 7 to 6 to 5. At 5 the test fails and the steps below decide.
    if (v.D < sq(2048) && v.targetBehind() && v.shortOf(v.oppLine100()) && v.u > 5) {
        --v.u;
        return;
    }
    if (v.D > sq(512) && v.targetAhead()) {
        // The wider box is tried first: a zero count within 2560 earns 7, while a zero count only
        // within 2048 earns 6 further down.
        if (gameAiCountInBox(v.side, v.tx, v.tz, 2560) == 0) {
            v.u = 7;
            return;
        }
        if (plAiRunToGoalOpen(p) != 0 || (t != nullptr && t->goalPathOpen != 0)) {
            v.u = 7;
            return;
        }
        if (gameAiCountInBox(v.side, v.tx, v.tz, 2048) == 0 || v.D > sq(4096)) {
            v.u = 6;
            return;
        }
    }
    if (static_cast<float>(p->st.ballDistSq) < sq(3072) && v.D > sq(2048)) {
        v.u = 6;
        return;
    }
    // Only a standing player within 1024 of his target gets less than 5.
    if (v.D >= sq(1024) || p->st.speed != 0)
        v.u = 5;
    else
        v.u = v.shortOf(gameAiMidLineX(v.side)) ? 2 : 3;
}

void defaultRule(RunView& v)
{
    const gameAiTeam* t = gameAiTeamOf(v.side);
    // Past the opposing line a slow run gains one step per call until it reaches 5. From then on
    // the later cases apply, so their order matters.
    if (v.beyond(v.oppLine()) && v.u < 5)
        ++v.u;
    else if (t != nullptr && t->ballPlayerFacesBack != 0)
        v.u = 5;
    else if (v.D < sq(2048) && plAiPaceReached(v.p) == 0)
        v.u = 2;
    else if (plAiFatigueClass(v.p) == 0)
        v.u = 5;
    else
        v.u = v.D < sq(3072) ? 3 : 5;
}

// The closing steps of the marking rule.
void markClosing(RunView& v, const game::Player* T, std::uint8_t th)
{
    const float Tx = T->st.pos[0];
    // Applies to the top threat band only: a long run with the marked man less than 512 units
    // upfield of the player, or behind him.
    if (v.D > sq(3072) && std::fabs(v.x - v.tx) > 2048.0f && v.d * Tx < v.d * v.x + 512.0f && th >= 67) {
        v.u = 6;
        return;
    }
    // The marked man and the target are both upfield and the target is near, so an easy pace
    // replaces what markRule chose.
    if (v.D < sq(1536) && v.d * Tx > v.d * v.x && v.targetAhead())
        v.u = 3;
}

// Behaviour 39: by how dangerous the marked man is.
void markRule(RunView& v)
{
    game::TeamPlayer* p = v.p;
    const std::int32_t slot = p->aiRecord.behaviourTarget();
    // A slot outside 1 to 22 means there is no marked man, and distance alone then sets the pace.
    game::TeamPlayer* T = slot >= 1 && slot <= 22 ? mk::at(static_cast<std::uint32_t>(slot)) : nullptr;
    if (T == nullptr) {
        if (v.D < sq(1536) || (v.D < sq(3072) && v.targetAhead()))
            v.u = 3;
        else
            v.u = 5;
        return;
    }
    const std::uint8_t th = T->threatLevel;
    const float Tx = T->st.pos[0];
    const std::uint16_t a = p->angleToPoint(v.tx, v.tz);
    // Threat falls into bands: 67 and up, 34 to 66, and 1 to 33. At 0 no band applies and only
    // markClosing may change the urgency.
    if (th >= 67) {
        // On levels up to 2, players of control kind 1 skip the sprint to 7 and the early exit
        // below it.
        const bool easy = p->st.controlKind == 1 && gameComLevelSetting() <= 2;
        if (!easy && v.D > sq(768) && (v.D >= sq(2048) || v.d * v.bx - 5120.0f <= v.d * v.x)) {
            // Angles are 16-bit with 0x10000 as a full turn, so 0x2000 is 45 degrees. The target
            // must lie within that of the direction opposite to baseFacing.
            if (plAngleDiff(a, static_cast<std::uint16_t>(p->st.baseFacing + 0x8000)) < 0x2000 &&
                v.d * Tx < v.d * v.x + 64.0f) {
                v.u = 7;
                return;
            }
            // Leaves the urgency as it stands: he is far across from his man but nearly level with
            // the ball.
            if (std::fabs(v.z - T->st.pos[2]) > 2560.0f && std::fabs(v.z - v.bz) < 2560.0f)
                return;
        }
        if (plAiRunToGoalOpen(T) != 0 && v.D > sq(2048)) {
            // atLeast keeps a 7 set earlier, where a plain assignment would lower it.
            v.atLeast(6);
            return;
        }
        if (plAiInOwnPenaltyAreaById(p) && T->st.speed < 4096 && v.D < sq(2048) && std::fabs(v.x - v.tx) < 1536.0f) {
            v.u = 3;
            return;
        }
        const gameAiTeam* o = gameAiTeamOf(v.side ^ 1);
        if (o != nullptr && o->spaceAhead != 0 && v.D > sq(1536)) {
            v.atLeast(5);
            return;
        }
        v.u = v.D < sq(1024) && plAngleDiff(p->st.baseFacing, p->st.facing) < 0x4000 ? 3 : 5;
    } else if (th >= 34) {
        if (v.d * Tx < v.d * v.x) {
            v.u = 6;
            return;
        }
        if (v.D < sq(1536) && v.targetAhead()) {
            v.u = 3;
            return;
        }
        if (v.u < 3) {
            v.u = 3;
            return;
        }
        // Comes down a step per call, so a 7 needs two calls to settle at 5.
        if (v.u > 5) {
            --v.u;
            return;
        }
        if (v.D > sq(2560)) {
            v.atLeast(5);
            return;
        }
    } else if (th >= 1) {
        if (v.D < sq(512)) {
            v.u = 3;
            return;
        }
        if (v.D < sq(1536) && v.targetAhead()) {
            v.u = 3;
        } else {
            v.u = 5;
            // The role is looked up on the marked man's own side, since plAiHoldsTeamRole derives
            // the side from the player it is given.
            if (plAiHoldsTeamRole(T) && v.d * Tx < v.d * v.x)
                v.u = 6;
        }
    }
    // Reached only by the cases that did not return above, so markClosing adjusts their result and
    // leaves the others alone.
    markClosing(v, T, th);
}

void behaviourRule(RunView& v)
{
    game::TeamPlayer* p = v.p;
    const gameAiTeam* t = gameAiTeamOf(v.side);
    const std::uint8_t code = p->formationByte;
    switch (p->aiRecord.behaviour) {
    case 1:
        v.u = 5;
        return;
    case 2:
        if (p->st.action == 53)
            v.u = 2;
        else if (plAiSideAttacking(p))
            v.u = v.ballAhead() ? 2 : 5;
        else
            v.u = v.d * v.x > v.d * v.bx ? 2 : 5;
        return;
    case 6:
        v.u = 2;
        return;
    case 7:
        // In these two sub-steps the pace rises with distance: 2 below 2048, 3 below 3072,
        // otherwise 5.
        if (p->aiRecord.subStep == 3 || p->aiRecord.subStep == 5)
            v.u = v.D < sq(2048) ? 2 : (v.D < sq(3072) ? 3 : 5);
        else if (v.D < sq(2048))
            v.u = 3;
        else
            v.u = sideDefends(v.side) && std::fabs(v.tx - game::gameAiOffsideLine(v.side)) < 4096.0f ? 6 : 5;
        return;
    case 8: {
        if (code <= 7 && t != nullptr && t->roleCooldownA != 0) {
            v.u = 6;
            return;
        }
        // The target lies more than 2048 back: ease off one step per call until 5.
        if (v.d * v.x - 2048.0f > v.d * v.tx && v.u > 5) {
            --v.u;
            return;
        }
        if (v.targetBehind() && v.ballAhead() && plAiDutyClass(p, true) == 2 && v.u > 2) {
            v.u = 2;
            return;
        }
        if (v.u < 5) {
            // The radius beyond which a slow player is lifted to 5. Each line group takes 512 off
            // it, so group 1 with the 2816 base gives 2304.
            float r = plAiRoleClass(p) == 4 && std::fabs(v.x) < 9264.0f ? 2048.0f : 2816.0f;
            r -= 512.0f * static_cast<float>(plAiLineGroup(p));
            if (v.D > r * r)
                v.u = 5;
            else if (v.beyond(v.oppLine100()))
                ++v.u;
            return;
        }
        // Between 1280 and 2048 units a 7 steps to 6 and then 5. At any other distance the drop to
        // 5 is immediate.
        if (v.D >= sq(1280) && v.D < sq(2048) && v.u > 5)
            --v.u;
        else
            v.u = 5;
        return;
    }
    case 9:
    case 10:
    case 11:
        if (std::fabs(v.z - v.bz) >= 8729.0f)
            v.u = v.D <= sq(2048) ? 3 : 5;
        else if (v.u < 5)
            v.u = 5;
        else if (v.D < sq(1024))
            v.u = 3;
        else if (v.D <= sq(2048))
            v.u = 5;
        else
            v.u = t != nullptr && t->spaceAhead != 0 ? 7 : 6;
        return;
    case 13:
        if (plAngleDiff(p->st.moveDir, p->st.baseFacing) < 0x2000 && std::fabs(v.bx) > 6732.5f &&
            std::fabs(v.x) < 9264.0f && v.u < 7) {
            v.u = 7;
            return;
        }
        if (v.beyond(v.oppLine()))
            v.u = 5;
        if (v.targetAhead() && v.D > sq(1024))
            v.atLeast(5);
        else if (v.u > 3 && v.D < sq(1024) && static_cast<float>(p->st.ballDistSq) > sq(4096))
            --v.u;
        return;
    case 15:
        if (code <= 9 && sideDefends(v.side) && v.D > sq(2048) && v.targetBehind() && v.u < 6) {
            ++v.u;
            return;
        }
        supportRule(v);
        return;
    case 16:
    case 51:
    case 53: {
        // Players of control kind 1 on levels up to 2 never take the pressing branch and go by
        // distance alone.
        if (!(p->st.controlKind == 1 && gameComLevelSetting() <= 2)) {
            const gameAiTeam* o = gameAiTeamOf(v.side ^ 1);
            const bool f = (o != nullptr && o->spaceAhead != 0) || (t != nullptr && t->pressingCountdown == 5) ||
                           gameAiObservedFlank(p) == 1;
            // 0x6000 is 135 degrees, so the angle test fails only when the ball lies nearly
            // opposite to the own goal. Any one of the three signs in f overrides it.
            if (plAngleDiff(p->st.ownGoalAngle, p->st.ballAngle) < 0x6000 || f) {
                v.u = v.D > sq(1024) ? 7 : 6;
                return;
            }
        }
        if (v.D > sq(4096))
            v.u = 6;
        else if (v.D >= sq(2048))
            v.u = 5;
        else
            v.u = v.ballAhead() ? 3 : 5;
        return;
    }
    case 17:
        v.u = v.D < sq(4096) ? 3 : 5;
        return;
    case 18: {
        // The ability bit widens the margins before the opposing line from 32 to 160 and from 256
        // to 896 units, so a player who has it slows sooner.
        const float k = (p->ability(25) & 0x80) != 0 ? 1.0f : 0.0f;
        const float L = v.d * v.oppLine();
        if (v.d * v.x + 32.0f + 128.0f * k > L && v.u >= 5)
            --v.u;
        else if (v.d * v.x + 256.0f + 640.0f * k > L && v.u > 5)
            --v.u;
        else if (v.D < sq(1024) && v.u > 5)
            --v.u;
        else if (v.D > sq(1536) && v.targetAhead() && v.u < 6)
            v.u = 6;
        else if (v.u < 5)
            v.u = 5;
        return;
    }
    case 19:
    case 22:
    case 23:
    case 28:
        supportRule(v);
        return;
    case 20:
        if (static_cast<float>(p->st.ballDistSq) > sq(8729))
            v.u = v.D < sq(1024) ? 2 : (v.D < sq(2048) ? 3 : 5);
        else
            v.u = 5;
        return;
    case 32:
        if (v.D > sq(4096) && v.u < 6) {
            v.u = 6;
            return;
        }
        // A target more than 1024 upfield lifts the urgency a step per call up to 5. After that
        // defaultRule takes over.
        if (v.d * v.tx - 1024.0f > v.d * v.x && v.u < 5) {
            ++v.u;
            return;
        }
        defaultRule(v);
        return;
    case 33:
        // Beyond 1536 from the target the ball decides: 7 when it is closer than 4096 to the
        // player, otherwise 6.
        if (v.D <= sq(1536))
            v.u = 3;
        else
            v.u = static_cast<float>(p->st.ballDistSq) >= sq(4096) ? 6 : 7;
        return;
    case 36:
    case 40:
        v.u = code <= 9 && v.D > sq(3072) ? 6 : 5;
        return;
    case 39:
        markRule(v);
        return;
    case 45:
        v.u = v.D > sq(3072) ? 6 : 5;
        return;
    default:
        defaultRule(v);
        return;
    }
}

RunView viewOf(game::TeamPlayer* p, float D)
{
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    // The braces fill RunView by position, so this order must follow its fields. The last entry
    // binds u to the record.
    return RunView{p,           mk::sideOf(p),  mk::dirOf(p), p->st.pos[0], p->st.pos[2], p->st.targetX, p->st.targetZ,
                   bx,          bz,             D,            p->aiRecord.urgency()};
}

}  // namespace

void plAiAdjustUrgency(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    // Marking players are exempt from the fatigue caps.
    if (p == nullptr || p->aiRecord.markTarget() != 0 || p->aiRecord.behaviour == 39)
        return;
    std::uint8_t& u = p->aiRecord.urgency();
    const std::uint8_t c = plAiFatigueClass(p);
    // Class 4 is held to 2 wherever the ball is. Class 3 is held to 3 only when the ball is over
    // 4096 away: an urgency of 6 drops to 3 at 5000 units but stays at 4000.
    if (c == 4 && u > 2)
        u = 2;
    if (c >= 3 && u > 3 && static_cast<float>(p->st.ballDistSq) > sq(4096))
        u = 3;
}

void plAiSetUrgencyCapped(std::uint8_t level, game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr)
        return;
    // The level is stored first because plAiAdjustUrgency caps the value it finds in the record.
    p->aiRecord.urgency() = level;
    plAiAdjustUrgency(p);
}

std::int32_t plAiPaceReached(const game::Player* player)
{
    // Outside action 7, or with a sub-state above 128, the pace counts as reached, so defaultRule
    // does not hold such a player to 2.
    if (player == nullptr || player->st.action != 7 || player->st.subState > 128)
        return 1;
    switch (player->st.subState) {
    case 0:
    case 1:
        // With a speed penalty of 50 the top speed is 5800 and the pace is reached from 1933.
        return player->st.speed >= topSpeedOf(player) / 3 ? 1 : 0;
    case 4: case 5: case 6: case 13: case 14: case 19: case 20: case 27: case 28: case 29: case 30: case 40:
        return 0;
    case 7:
    case 8:
    case 9:
        return 2;
    default:
        return 1;
    }
}

bool plAiInOwnPenaltyAreaById(const game::Player* player)
{
    // After multiplying by the attack direction a player's own goal is always on the negative
    // side, so one test serves both sides.
    return player != nullptr && mk::dirOf(player) * player->st.pos[0] < -9264.0f && std::fabs(player->st.pos[2]) < 5160.0f;
}

bool plAiHoldsTeamRole(const game::Player* player)
{
    // Slot 0 is turned away first, otherwise it would match a role field that holds 0.
    if (player == nullptr || player->st.slot == 0)
        return false;
    const gameAiTeam* t = gameAiTeamOf(mk::sideOf(player));
    const std::uint8_t slot = player->st.slot;
    return t != nullptr && (t->roleSlot9 == slot || t->roleSlot10 == slot || t->roleSlot11 == slot);
}

float gameAiOffsideLineX(std::uint8_t side, std::int32_t frames)
{
    game::Manager* m = mk::manager();
    // Without a manager the line is the side's own goal line.
    if (m == nullptr)
        return static_cast<float>(-gameSideAttackDir(side)) * 13465.0f;
    const float n = static_cast<float>(frames);
    const std::uint32_t first = mk::firstSlot(side != 0 ? 1 : 0);
    // The side defending the high x takes its two highest, the other its two
    // lowest. A defender stepping up counts fully and one dropping back by
    // half, so the line leans toward where the defence is going without
    // outrunning it.
    const float s = static_cast<float>(-gameSideAttackDir(side));
    // Positions are multiplied by s, so the largest is nearest the side's own goal. They can be
    // negative, which is why flags and not a zero mark an empty place.
    bool have1 = false, have2 = false;
    float best1 = 0.0f, best2 = 0.0f;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const game::Player* q = m->getPlayerRef(slot);
        if (q == nullptr || !q->isActive())
            continue;
        // Over 100 frames a defender stepping up at 10 a frame moves the full 1000, and one
        // dropping back moves 500.
        float ahead = q->st.vel[0] * n;
        if (s * q->st.vel[0] >= 0.0f)
            ahead *= 0.5f;
        const float v = s * (q->st.pos[0] + ahead);
        if (!have1 || v > best1) {
            best2 = best1;
            have2 = have1;
            best1 = v;
            have1 = true;
        } else if (!have2 || v > best2) {
            best2 = v;
            have2 = true;
        }
    }
    // The second deepest man sets the line: scaled positions 12000, 8000 and 7500 give 8000. A
    // lone active player is used as he is, and with none the goal line serves.
    float line = have2 ? best2 : (have1 ? best1 : 13465.0f);
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    // A ball nearer the goal than that man takes the line with it.
    if (s * bx > line)
        line = s * bx;
    line *= s;
    // A line exactly on the goal line, or play without active lines, falls back to the other
    // side's front line.
    if (std::fabs(line) != 13465.0f && m->linesActive())
        return line;
    const float front = gameAiFrontLineX(static_cast<std::uint8_t>(side != 0 ? 0 : 1));
    return front - 1024.0f * (front >= 0.0f ? 1.0f : -1.0f);
}

void plAiUpdateRunUrgency(game::Player* player, float D)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    // Returning here leaves the previous urgency in force, caps included.
    if (p == nullptr || plAiOrderHas(2, p) || p->teamAiQueryB())
        return;
    RunView v = viewOf(p, D);
    behaviourRule(v);

    // The computer's easier levels keep a defending side's players from
    // chasing ahead of their line.
    if (p->st.controlKind == 1) {
        const std::int32_t S = gameComLevelSetting();
        const gameAiTeam* t = gameAiTeamOf(v.side);
        const std::uint8_t longFlag = t != nullptr ? t->possessionLongFlag : 0;
        const std::uint8_t shortFlag = t != nullptr ? t->possessionShortFlag : 0;
        // Level 0 is always damped, level 1 while the long flag is off, level 2 while the short
        // flag is off, and higher levels never.
        const bool damp = S <= 0 || (S == 1 && longFlag == 0) || (S == 2 && shortFlag == 0);
        if (damp && sideDefends(v.side) && v.shortOf(v.oppLine())) {
            // The tightest cap needs level 0, the short flag off and a player past his mid line.
            // Other damped players may still reach 3.
            if (S <= 0 && shortFlag == 0 && v.beyond(gameAiMidLineX(v.side)))
                v.atMost(1);
            else
                v.atMost(3);
        }
    }
    // Runs last so that fatigue can lower whatever the rules and the level cap left.
    plAiAdjustUrgency(p);
}

bool plAiDashTest(game::Player* player, float D)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr)
        return false;
    const std::uint8_t u = p->aiRecord.urgency();
    const gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    // A dash needs an urgency of 6 or more, a fatigue class below 3 and, for control kind 1, a
    // level of at least 4.
    if (plAiFatigueClass(p) >= 3 || u <= 5 || (p->st.controlKind == 1 && gameComLevelSetting() <= 3) || t == nullptr ||
        t->playTicks < gameAiStepFrames(16))
        return false;
    const std::uint16_t a = p->angleToPoint(p->st.targetX, p->st.targetZ);
    const bool overTop = p->st.speed > topSpeedOf(p);
    // Someone already above top speed gives up the dash when the target is more than 90 degrees
    // off his facing.
    if (overTop && plAngleDiff(a, p->st.facing) > 0x4000)
        return false;
    const float d = mk::dirOf(p);
    const bool ahead = d * p->st.targetX > d * p->st.pos[0];
    const bool behind = d * p->st.targetX < d * p->st.pos[0];
    std::int32_t k = 0;
    if (plAiSideAttacking(p)) {
        if (behind)
            return false;
        const std::uint8_t duty = plAiDutyClass(p, false);
        // k is the least distance worth a dash. When attacking, duty 0 needs 4096, duty 2 needs
        // 2048 and the rest 3072. When defending, duties 0 and 2 trade places.
        k = duty == 0 ? 0x1000 : (duty == 2 ? 0x800 : 0xC00);
        if (u != 6 && u != 7)
            return false;
    } else {
        const std::uint8_t duty = plAiDutyClass(p, true);
        k = duty == 0 ? 0x800 : (duty == 2 ? 0x1000 : 0xC00);
        // At 7 a defending player dashes from 512 units, whatever his duty.
        if (u == 7)
            k = 0x200;
        else if (u != 6)
            return false;
        // Defending dashes go back or level, while attacking ones go forward or level.
        if (ahead)
            return false;
    }
    // Integer division: a tendency below 20 never dashes.
    if (p->aiTendency / 10 <= 1)
        return false;
    // Once above top speed the distance shrinks by a third, 4096 to 2730, so a dash is not dropped
    // as soon as he nears the limit.
    if (overTop)
        k = 2 * k / 3;
    return D > static_cast<float>(k) * static_cast<float>(k);
}

void plAiDirectRunUrgency(game::Player* player, float D)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr || plAiOrderHas(2, p))
        return;
    RunView v = viewOf(p, D);
    const auto byDistance = [&] { v.u = D > sq(4096) ? 5 : (D > sq(2048) ? 3 : 2); };
    switch (p->aiRecord.behaviour) {
    case 1:
        if (p->aiRecord.subStep == 2)
            v.u = D > sq(2048) && std::fabs(v.x) < 9264.0f ? 7 : 5;
        else
            byDistance();
        break;
    case 2:
        if (D > sq(4096) || v.beyond(v.oppLine()))
            v.u = 5;
        else
            v.u = D > sq(2048) ? 3 : 2;
        break;
    case 3:
        if (D > sq(768) && p->st.speed != 0 && plAngleDiff(p->st.moveDir, p->st.goalAngle) < 0x2000)
            v.u = 6;
        else
            v.u = D > sq(1536) ? 5 : 2;
        break;
    case 4:
        if (sideDefends(v.side) && p->formationByte >= 29)
            v.u = std::fabs(v.x) > 7216.0f && std::fabs(v.x) < 9264.0f ? 3 : 5;
        else
            v.u = D > sq(2048) ? 6 : 2;
        break;
    case 39:
        // Distances of 2600, 2000, 1000 and 700 give 7, 6, 5 and 3.
        v.u = D > sq(2560) ? 7 : (D > sq(1792) ? 6 : (D >= sq(768) ? 5 : 3));
        break;
    default:
        byDistance();
        break;
    }
}

namespace game {

// No motion of the pass-refusing set is in the catalogue yet, so nothing
// stops a pass to the player on this count.
bool Player::teamAiQueryB() { return false; }

}  // namespace game

void plAiRunTo(game::Player* player, float x, float z)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr || p->st.action != 7)
        return;
    // The record's offsets are added before clamping, so they cannot push the target past the
    // limits.
    float tx = x + p->aiRecord.targetOffsetX();
    float tz = z + p->aiRecord.targetOffsetZ();
    const auto clamp = [](float& v, float lim) {
        if (std::fabs(v) > lim)
            v = v >= 0.0f ? lim : -lim;
    };
    clamp(tz, 8217.0f);
    const bool playOn = gameIsPlayOn();
    if (playOn)
        clamp(tx, gameAiBallInAttackZone(p) ? 12441.0f : 12953.0f);
    else
        clamp(tx, 13337.0f);
    // Stored before the order check, so a player under order 2 still gets the new target but keeps
    // his urgency and speed.
    p->st.targetX = tx;
    p->st.targetZ = tz;
    // Measured to the clamped target, which is the point he will really run to.
    const float D = p->distSqToPointF(tx, tz);
    if (plAiOrderHas(2, p))
        return;
    plAiUpdateRunUrgency(p, D);
    // The dash test reads the urgency written just above, so this order must stay. Outside open
    // play the dash bit is not set.
    if (playOn && plAiDashTest(p, D))
        p->st.stickInput |= 0x800u;
    plAiSetRunSpeed(p, tx, tz);
    plAiCheckHoldCourse(p, D);
}
