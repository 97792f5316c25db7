// Whether a marking player steps up to press the opposing ball player
// (action 15, sub-state 4, his run target kept), drops back to the free run
// (1), or leaves the frame to the block techniques. The skill level, his
// reaction, how long he has marked, where the ball is, the score and the
// opponent's situation decide it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

std::uint8_t gameTeamPressingByte(std::uint8_t side);

using namespace pldef;

namespace {

// Falls back to 0 when there is no current manager or the side has no team, so the score
// comparison in step 6 still works.
std::int32_t goalsOf(std::uint8_t side)
{
    Manager* m = Manager::current();
    return m != nullptr && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

// The zone plan of the skill level: 0 never presses, 3 presses most.
std::int32_t zonePlan(std::int32_t lvl, std::int32_t s, bool teamPresses, std::uint8_t controlKind)
{
    // Examples for s: at level 1, 69 gives plan 1 and 70 gives plan 2; at level 3, 41 or a
    // pressing team gives plan 3, otherwise 2. Level 2 and any level outside 0 to 5 take the
    // default case.
    std::int32_t p = 0;
    switch (lvl) {
    case 0: p = 0; break;
    case 1: p = s < 70 ? 1 : 2; break;
    case 3: p = (s >= 41 || teamPresses) ? 3 : 2; break;
    case 4:
    case 5: p = 3; break;
    default: p = s >= 70 ? 3 : 2; break;
    }
    // Raises the plan but never lowers it: a level 0 player with controlKind 2 gets plan 2 instead
    // of 0.
    if (controlKind == 2)
        p = std::max(p, 2);
    return p;
}

}  // namespace

// The numbered steps run in order and the first one to return settles the frame, so moving a step
// changes who presses. A result of 0 leaves the current action as it is. The marking run ignores
// the result and looks at st.action afterwards; it passes its own look angle as a, normally the
// angle to the ball.
std::int32_t Player::decideMarkPress(std::uint16_t a)
{
    const Ball* b = plcBall();
    const MatchState* ms = gameMatch();
    if (b == nullptr || ms == nullptr)
        return 0;
    const std::uint8_t side = sideOf(*this);
    const std::int32_t lvl = pldef::level();
    const bool com = computer(*this);
    Player* O = opposingLead(*this);
    Player* C = controller();
    const float T = st.kickClock;
    const std::int32_t s = pldef::s3(*this);
    const auto press = [&]() -> std::int32_t {
        setAction(15, 4);
        postSyncEvent(3);
        return 1;
    };
    const auto dropBack = [&]() -> std::int32_t {
        setAction(1, 0);
        postSyncEvent(3);
        return 1;
    };

    // 1. Tight marking of the last defender.
    bool V = false;
    // The marking plan sets kickKind 1 and the cover timer while nobody controls the ball, so both
    // have to be read after the plan has run for this frame.
    if (st.action == 22 && kickKind(*this) == 1 && coverTimer(*this) != 0) {
        if (!controlled()) {
            getBallTarget(O);
            if (situationEvalC() == 0)
                return dropBack();
            // Remembers that the situation test has passed, so step 3 does not run it a second
            // time.
            V = true;
        }
        // This comes before the person's request in step 2, so with s at 51 or more even a
        // requested press is not taken here.
        if (s >= 51)
            return 0;
    }
    // 2. A person's player presses on his request.
    if (!com && gameIsCursorPlayer(this)) {
        // The general choice of next action goes first; the press bit counts only if that choice
        // took nothing.
        if (decideNextAction(20) != 0)
            return 1;
        if ((st.stickInput & 0x40000u) != 0)
            return press();
    }
    // 3.
    if (!controlled()) {
        getBallTarget(O);
        if (!V && situationEvalC() == 0)
            return dropBack();
    }
    // 4, 5.
    if (d8(a, st.facing) >= 80)
        return 0;
    // A running cover timer ends the decision here in every case: computer players of level 0 and
    // 1 do nothing, the others may only block. None of the later press rules is reached.
    if (coverTimer(*this) != 0)
        return (com && lvl < 2) ? 0 : (selectBlockTechnique() ? 1 : 0);
    // 6. Early in the marking, with a team behind on the score, he keeps
    // his man rather than press.
    const float bz = std::fabs(b->pos[2]);
    // The squares are distances: 16777217 is just over 4096 squared and 26214400 is 5120 squared.
    // With the opponent's goalDistSq between them the score does not matter; from 5120 on, his own
    // side must trail by two or more. At 60 frames per second the limit is 1200 counted frames.
    if (runFrames(*this) < 20 * static_cast<std::int32_t>(gameFps()) && (b->speed != 0 || st.ballDist >= 1024) &&
        O != nullptr && bz < 5672.0f && d8(st.moveDir, O->st.moveDir) >= 16 && O->st.goalDistSq >= 16777217 &&
        (goalsOf(side ^ 1u) - goalsOf(side) >= 2 || O->st.goalDistSq < 26214400))
        return selectBlockTechnique() ? 1 : 0;
    // 7.
    const std::uint8_t pressing = gameTeamPressingByte(side);
    // An s25 of 60 becomes 99 with pressing byte 0 (110, capped), 30 with byte 2 and stays 60 with
    // other values. The result is used only for the distance in step 10.
    std::int32_t f = s25(*this);
    f = pressing == 0 ? f + 50 : pressing == 2 ? f / 2 : f;
    f = std::min(f, 99);
    // 8.
    if (holdTimer(*this) != 0)
        return 0;
    // 9.
    const float gx = -13465.0f * static_cast<float>(st.attackDir);
    const std::uint16_t aG = angleToPoint(gx, 0.0f);
    // The cone widens as the ball moves away from the middle line: bz 0 gives 6144, bz 4000 gives
    // 7144. The same cone is used again for the count in plan 3.
    const auto coneW = static_cast<std::uint16_t>(static_cast<std::int32_t>(bz) / 4 + 6144);
    const bool g = (plAiRoleClass(this) < 5 && plAiBallInOwnHalf(this) && plAiOpponentWithin(this, 2048.0f * 2048.0f) &&
                    plAiCountInCone(this, aG, coneW, 13465.0f * 13465.0f, 2) < 2) ||
                   teamPressByte(side) == 0;
    const bool k = plAiMayPressNow(this);
    // A person's player always leaves here, so everything below decides for computer players only.
    // They go on if they may press now or if g does not hold.
    if ((!k && g) || !com)
        return selectBlockTechnique() ? 1 : 0;
    // 10. Marking has dragged on and the ball is near: press.
    if (T >= static_cast<float>(F(16)) && runAux(*this) != 0 && st.ballDist < runFrames(*this) / 8 + 4 * f + 256) {
        // The reach grows the longer he marks: with 480 run frames and f 50 it is 60 + 200 + 256 =
        // 516. runAux is set in step 11, below this test, so it takes effect on a later frame at
        // the earliest.
        std::uint16_t ref = b->dir;
        if (C != nullptr) {
            if ((C->st.speed == 0 && !teamWorkFlagA(side)) || b->speed == 0 || (C->st.speed == 0 && st.speed == 0))
                return press();
            ref = C->st.facing;
        }
        // a points from him to the ball, so a large difference from ref means that the ball, or
        // the opponent controlling it, is heading towards him.
        if (d8(a, ref) >= 96)
            return press();
    }
    // 11. The marking timeout.
    std::int32_t e = lvl;
    if (st.controlKind == 2 && lvl < 2)
        e = 2;
    static constexpr std::int32_t kSeconds[6] = {15, 12, 5, 4, 3, 3};
    // At 60 frames per second level 0 waits 900 frames, level 2 waits 300 and level 5 waits 180.
    // The clamp keeps the index inside the table.
    const std::int32_t limit = static_cast<std::int32_t>(gameFps()) * kSeconds[std::clamp(e, 0, 5)];
    // Passing the limit does not press by itself: it only arms step 10, and only while no saved
    // action is waiting (255 stands for none).
    if (runFrames(*this) > limit) {
        if (st.savedAction == 255)
            runAux(*this) = 1;
    } else if (!com || e >= 2) {
        // Before the limit the same flag can be set early, when the side's push is at least 128
        // and he stands further forward than the side's second ball player.
        const Player* second = slotPlayer(gameSideBallPlayer(side, 1));
        if (sidePush(side) >= 128 && second != nullptr &&
            attackX(*this, st.pos[0]) > attackX(*this, second->st.pos[0]) && st.savedAction == 255)
            runAux(*this) = 1;
    }
    // 12.
    const std::int32_t h = d8(a, aG);
    if (lvl < 3 && b->speed != 0 && st.ballDist >= 513 && h < 113)
        return 0;
    // 13.
    if (attackX(*this, st.pos[0]) > -4096.0f && isChasingGame() != 0)
        return press();
    // 14. The zone plan.
    const float xb = attackX(*this, b->pathX[0]);
    const bool deep = xb < -10288.0f && bz < 4648.0f;
    const bool pressingNow = st.action == 15 || st.action == 67;
    // Leaving the switch by break is not a refusal: it leads to the final test, which can still
    // press or try a block.
    switch (zonePlan(lvl, s, plAiTeamPresses(this), st.controlKind)) {
    case 0: return 0;
    case 1:
        if (deep)
            return press();
        if (xb > -6732.5f && d8(st.facing, b->goalAngle) < 57)
            return 0;
        break;
    case 2: {
        const std::int32_t rate = gameAiStepRate(
            static_cast<std::uint8_t>(5 * gameAiTeamSetting(side, gameAiLineSettingId::lineSetting) + 33),
            gameAiTeamSetting(side, gameAiLineSettingId::lineShift));
        // The division by 14 drops the remainder, so the radius grows in steps of 160: a rate of
        // 50 gives 3 x 160 + 4201 = 4681.
        const std::int64_t r = static_cast<std::int64_t>(rate / 14) * 160 + 4201;
        if (deep)
            return press();
        if (teamWorkFlagB(side ^ 1u) && plAiRoleClass(this) == 5)
            return press();
        if (!teamWorkFlagB(side ^ 1u) && gameBallDistSqToPoint(plcTrunc(gx), 0) < r * r)
            return press();
        // A small h means that the ball lies in nearly the same direction as the point at gx, so
        // he cannot wait for it to come to him.
        if (h < 25)
            return press();
        if ((bz > 5160.0f || xb > -8240.0f) && d8(a, b->dir) < 49)
            return 0;
        if (st.ballDist < 512 && d8(b->dir, st.moveDir) < 17 && d8(b->dir, st.ballAngle) < 81)
            return press();
        if (st.ballDist < 384 || opposingKeeperControls(*this))
            return press();
        break;
    }
    default: {
        // An action 15 that is already running is left to go on; press() would set it again from
        // sub-state 4.
        if (st.action == 15 && st.ballDist < 512 && d8(b->dir, st.moveDir) < 49)
            return 1;
        if (st.role >= 8 && xb >= -4096.0f)
            return press();
        if (st.action == 22 && kickKind(*this) == 2)
            return press();
        if (h < 25)
            return press();
        // Directions from 25 to 64 always hold him back; from 65 to 96 they do so only when his
        // own goal is more than 6144 away (37748736 is 6144 squared).
        if (h < 65 || (h < 97 && st.ownGoalDistSq > 37748736))
            return 0;
        // Heights are negative upwards, so this asks for a ball above a limit: an ability of 32
        // gives -(180 x 96 / 180) = -96.
        if ((st.ballDist < 512 || controlled()) && b->pathY[0] < static_cast<float>(-(148 + ability(40)) * 96 / 180))
            return press();
        if (h < 113 && st.ballDist >= 1025)
            return 0;
        // Guards the angleTo index: a slot outside the table reads entry 0.
        const std::uint8_t me = st.slot < kGameSlots ? st.slot : 0;
        if (controlled() && O != nullptr && !(!pressingNow && O->st.action == 2)) {
            if (actRegB(*this) >= 9 && static_cast<std::int32_t>(st.distSqTo[O->st.slot]) < 0x40000 &&
                (st.ownGoalDistSq > 26214400 || d8(O->st.angleTo[me], O->st.facing) < 64))
                return press();
        }
        if (xb > -4096.0f && (pressingNow || O == nullptr || O->st.action != 2) && st.ballDist < 1024 && s < 50 &&
            actRegB(*this) >= 49 && st.role < 8)
            return press();
        if (opposingKeeperControls(*this))
            return press();
        if (xb < -7216.0f && controlled()) {
            const std::uint32_t n = plAiCountInCone(this, aG, coneW, 13465.0f * 13465.0f, 2);
            // R is the opponent whose action decides the end of this block. It is the opposing
            // lead unless the second branch replaces it with the controller, which may be null,
            // hence the null checks below.
            Player* R = O;
            if (teamWorkFlagA(side)) {
                if (n < 2 && d8(st.facing, b->dir) <= 64 && d8(b->dir, st.ownGoalAngle) >= 80)
                    return 0;
            } else if (n >= 2 || (O != nullptr && plAngleDiff(st.moveDir, O->st.angleTo[me]) > 0x4000)) {
                R = C;
                if (R != nullptr && bz > 3112.0f && d8(st.facing, b->dir) <= 64 && d8(b->dir, R->st.angleTo[me]) > 64)
                    return 0;
            } else if (bz > 3112.0f && d8(st.facing, b->dir) <= 64) {
                return 0;
            }
            if (st.ballDist > 512)
                return 0;
            if (pressingNow)
                return press();
            if (R == nullptr || R->st.action != 2)
                return press();
            // Against an opponent in action 2 he waits until that motion has finished and the kick
            // clock is past F(8). An opponent without an animation is held to the clock alone.
            if ((R->anime != nullptr && !R->anime->isFinished()) || T <= static_cast<float>(F(8)))
                return 0;
            return press();
        }
        if (d8(b->goalAngle, a) < 81)
            return 0;
        if ((bz > 5160.0f || xb > -7216.0f) && (b->speed > 2048 || (O != nullptr && O->st.speed > 2048)) &&
            d8(a, b->dir) < 49)
            return 0;
        if (st.ballDist < 512 && d8(b->dir, st.moveDir) < 17 && d8(b->dir, st.ballAngle) < 81)
            return press();
        break;
    }
    }
    // 15. The final test.
    if (!plAiIsMarkedTarget(this)) {
        // While either of these two motions plays, no block is tried, so the motion is not cut
        // short from here.
        const std::int32_t m = plMotionId(anime);
        if (m == 868 || m == 869)
            return 0;
        return selectBlockTechnique() ? 1 : 0;
    }
    return press();
}

}  // namespace game
