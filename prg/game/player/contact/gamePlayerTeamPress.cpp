// Whether the side's ball players press the opposing holder (action 67):
// the first on his designated slot, the second on a pad's request or by
// the computer's choice from the game situation and his pressing roll.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace game {

// The pressing byte of a side's team settings (gameAiTeamSettingValues.cpp).
std::uint8_t gameTeamPressingByte(std::uint8_t side);

namespace {

// Frame thresholds such as F(8) pass through gameScaleFrames, so they need not equal the plain
// number.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
// Slots 1 to 11 give side 0, 12 to 22 side 1. Slot 0 would also come out as side 0, so
// tryTeamPress checks the slot's range first.
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// A side without a team record counts as level 0, which stops a computer-run player at the level
// gate of tryTeamPress.
std::int32_t skillLevel(const Player& p)
{
    const gameAiTeam* t = gameAiTeamOf(sideOf(p));
    return t != nullptr ? t->comLevel : 0;
}

// The press cursor word and the press target byte of action 67.
std::uint16_t& pressCursor(Player& p) { return p.st.workWordD; }
std::uint8_t pressTarget(const Player& p) { return p.st.targetSlot; }

// The request bit on the held word of a pad record (0..4).
bool padAsksPress(std::uint32_t pad)
{
    // The bound on pad guards the index into padRecords; a record number above 4 counts as not
    // asking.
    const MatchState* s = gameMatch();
    return s != nullptr && pad <= 4 && (s->padRecords[pad][2] & 0x80000u) != 0;
}

// This machine's pad number (1-based, 0 unknown). The manager does not
// carry it yet: 0 keeps the network branch from reading a cursor.
std::uint8_t localPadNumber() { return 0; }

// Squared distance from the ball to the middle of the goal he defends, in 64 bits so that the
// squares cannot overflow. With attackDir 1 that goal is at x -13465: a ball at x -10393, z 0
// gives 3072 squared, the 9437184 tested below.
std::int64_t ballToOwnGoalSq(const Player& p, const Ball& b)
{
    const auto dx = static_cast<std::int64_t>(b.pos[0] - static_cast<float>(-p.st.attackDir * 13465));
    const auto dz = static_cast<std::int64_t>(b.pos[2]);
    return dx * dx + dz * dz;
}

std::int32_t behaviourOf(Player& p)
{
    const TeamPlayer* tp = teamPlayerOf(&p);
    return tp != nullptr ? tp->aiRecord.behaviour : 0;
}

// A ball exactly on x 0 lies in neither half, so both questions are answered with false.
bool ballInHalf(const Player& p, const Ball& b, bool attacking)
{
    const float x = b.pos[0] * static_cast<float>(p.st.attackDir);
    return attacking ? x > 0.0f : x < 0.0f;
}

}  // namespace

// Returns true when he starts or goes on pressing. The common refusals come first, then the three
// ways into the press: designated slot, pad request, computer's choice.
bool Player::tryTeamPress()
{
    Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    Ball* b = plcBall();
    if (m == nullptr || s == nullptr || b == nullptr || st.slot < 1 || st.slot > 22)
        return false;
    const std::uint8_t side = sideOf(*this);
    const std::int32_t level = skillLevel(*this);
    const bool holds = plcPossessorIsPlayer();
    // Press with a cursor value; a player already pressing counts on.
    const auto press = [&](std::uint16_t value) {
        // While action 67 runs, the stored cursor stays as it was and just the count in workByteD
        // rises; step f reads that count.
        if (st.action == 67) {
            st.workByteD = static_cast<std::uint8_t>(st.workByteD + 1);  // chaseCount
        } else {
            pressCursor(*this) = value;
            setAction(67, 0);
            postSyncEvent(3);
        }
        return true;
    };
    // 1.
    if (s->status.byte(MatchStatus::kKeeperHolds) != 0)
        return false;
    if (!gameIsPlayOn() && !(s->restartType == 4 && gameRestartTakerSlot() >= 1 && gameRestartTakerSlot() <= 22))
        return false;
    if (plMotionId(anime) == 36 || st.action == 15 || st.action == 27 || st.action == 69)
        return false;
    if (st.controlKind == 1 && level <= 2)
        return false;
    if (m->cursors != nullptr && m->cursors->isPlayerLocked(this))
        return false;
    // 2.
    if (!holds && b->touchKind != 1)
        return false;
    if (!gameIsPlayOn() || !isOffBall())
        return false;
    // Action 67 is exempt from the busy test, or a running press could refuse itself.
    if (isBusy() && st.action != 67)
        return false;
    // 3. The first ball player presses on his designated slot.
    if (gameSideBallPlayer(side, 1) != st.slot) {
        if (!holds || !isDesignatedSlot())
            return false;
        // He goes on without passing through press, so his count does not rise here.
        if (st.action == 67)
            return true;
        // 255 marks a press with no pad cursor behind it; pad presses store an index from 0 to 7.
        return press(255);
    }
    // From here on he is the side's second ball player. With no holder H stays null, so step j
    // turns the computer's choice down, while a pad request can still succeed.
    Player* f1 = plcPlayerAt(gameSideBallPlayer(side, 0));
    Player* H = nullptr;
    if (holds)
        H = gameGetPlayerById(&s->ballControllerId);
    // 4. A pad of his side asks for the press.
    if (st.controlKind != 1) {
        if (m->network != 0) {
            const std::uint8_t pad = localPadNumber();
            const std::uint8_t mine = pad >= 1 ? static_cast<std::uint8_t>(pad - 1) : 255;
            // A machine that does not own this player starts nothing itself: it posts event 60 for
            // its own pad's request and returns false.
            if (!isSyncOwner()) {
                if (mine < 8 && m->cursors != nullptr) {
                    const gameCursor& c = m->cursors->cursor[mine];
                    if (c.side == side && padAsksPress(c.padRecord))
                        postSyncEvent(60);
                }
                return false;
            }
            // A press begun by one pad's cursor is not carried on for another; the value 255 is
            // open to any.
            if (st.action == 67 && pressCursor(*this) != 255 && pressCursor(*this) != mine)
                return false;
        }
        if (m->cursors == nullptr)
            return false;
        // The lowest cursor index wins when several pads of the side ask at once.
        for (std::uint16_t i = 0; i < 8; ++i) {
            const gameCursor& c = m->cursors->cursor[i];
            if (c.controller <= 7 && c.side == side && padAsksPress(c.padRecord))
                return press(i);
        }
        return false;
    }
    // 5. The computer's choice.
    const gameAiTeam* team = gameAiTeamOf(side);
    if (!isSyncOwner() || team == nullptr || team->possessionTicks < F(8))
        return false;
    // With the ball 3072 units or more from his goal, he does not join a press already running on
    // his side. Nearer than that he may. A player in action 67 skips the test, since he would
    // count himself.
    if (st.action != 67 && ballToOwnGoalSq(*this, *b) >= 9437184 && gameCountPlayersInAction(side, 67) != 0)
        return false;
    if (st.countF != 0)  // chaseTimer
        return false;
    // The first ball player is nearer and sees the ball from within 45 degrees (32/256) of the
    // same angle. The second then stays out if he is over 512 away or the ball is running away
    // from him.
    if (f1 != nullptr && d8(f1->st.ballAngle, st.ballAngle) <= 32 && st.ballDistSq > f1->st.ballDistSq) {
        if (st.ballDist > 512 || d8(b->dir, st.ballAngle) <= 32)
            return false;
    }
    // e.
    bool go = false;
    // The rules up to step f overwrite each other, so their order matters. At level 3 with
    // behaviour 53 and the ball 3000 from his goal, go is cleared and then set again, as 9000000
    // is below 9437184.
    if (level >= 4 && plAngleDiff(st.ballAngle, st.ownGoalAngle) > 0x4000 && isChasingGame() != 0)
        go = true;
    if (s->gameSideLostBall[side] == 0 && d8(st.ownGoalAngle, st.ballAngle) <= 56)
        go = true;
    if (ballInHalf(*this, *b, true) && st.role <= 7)
        go = false;
    if (behaviourOf(*this) == 53)
        go = false;
    if (level >= 3 && ballToOwnGoalSq(*this, *b) < 9437184)
        go = true;
    // f.
    if (holds && go) {
        // Past F(8) the press goes on without counting, so the byte stops rising here.
        if (st.action == 67 && st.workByteD > F(8))
            return true;
        return press(255);
    }
    // g. The pressing roll.
    const std::int32_t s25 = datmanScaleAbove(ability(25), 40);
    const std::uint8_t pressing = gameTeamPressingByte(side);
    // With s25 at 40 the three settings give 90, 5 or 50 percent. Level 4 lifts the 90 to 140, and
    // a role up to 9 then cuts it to 7.
    std::uint8_t p = pressing == 0 ? static_cast<std::uint8_t>(s25 + 50)
                                   : (pressing == 2 ? 5 : static_cast<std::uint8_t>(s25 + 10));
    if (level >= 4)
        p = static_cast<std::uint8_t>(p + 50);
    if (level <= 2)
        p = static_cast<std::uint8_t>(p / 20);
    if (st.role <= 9)
        p = static_cast<std::uint8_t>(p / 20);
    go = false;
    // The roll is drawn before action 67 is looked at, so a running press uses up a random number
    // too. Passing here decides nothing yet: go still needs a reason from h or i.
    const bool rolled = gameRandomPercent(p);
    if (rolled || st.action == 67) {
        // h.
        if (holds && H != nullptr && behaviourOf(*this) != 39) {
            if (H->st.jostleTime != 0)  // the holder's kickMode
                go = true;
            // The holder runs at him on the line to goal while the first ball player stands off
            // that line. The speed bar drops with the penalty: at 50 it is 6400 - 600 = 5800.
            if (f1 != nullptr && ballInHalf(*this, *b, false) && plAiRoleClass(this) == 5 &&
                H->st.speed > 6400 - 12 * st.speedPenalty && d8(b->goalAngle, H->st.angleTo[f1->st.slot]) > 32 &&
                d8(b->goalAngle, H->st.angleTo[st.slot]) < 16 && d8(H->st.angleTo[st.slot], H->st.facing) < 32)
                go = true;
            // 4194304 is 2048 squared. Inside that range a holder facing him within 45 degrees is
            // enough, unless he himself is turned 135 degrees or more away from the holder.
            if (level >= 4 && st.distSqTo[H->st.slot] < 4194304.0f) {
                if (plAngleDiff(H->st.angleTo[st.slot], H->st.facing) < 0x2000) {
                    if (plAngleDiff(st.angleTo[H->st.slot], st.facing) < 0x6000)
                        go = true;
                } else if (f1 != nullptr && plAiRoleClass(this) == 4 && std::fabs(H->st.pos[2]) > 5160.0f &&
                           H->st.distSqTo[f1->st.slot] > H->st.distSqTo[st.slot] &&
                           d8(H->st.goalAngle, H->st.angleTo[st.slot]) < 28) {
                    go = true;
                }
            }
            const gameAiTeam* other = gameAiTeamOf(side ^ 1);
            if (plAngleDiff(st.moveDir, st.angleTo[H->st.slot]) < 0x4000 && level >= 4 && other != nullptr &&
                other->spaceAhead != 0 && std::fabs(b->pos[2]) > 5160.0f)
                go = true;
        }
        // i.
        if (st.action == 67 && holds && H != nullptr) {
            // Keeping the same target carries a running press on, but the facing test after it has
            // the last word: both facing the same way within 45 degrees clears go, whatever set
            // it.
            if (pressTarget(*this) == H->st.slot)
                go = true;
            if (plAngleDiff(st.facing, H->st.facing) < 0x2000)
                go = false;
        }
    }
    // j.
    if (isFreeToSupport() != 0 || !go || H == nullptr || !(st.distSqTo[H->st.slot] < 7929856.0f))
        return false;
    // Reached just with a holder less than 2816 units away, as 7929856 is 2816 squared.
    return press(255);
}

}  // namespace game
