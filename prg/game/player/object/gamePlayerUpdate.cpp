// The per-frame step of the players: the players step of the match, the
// pre-update (channel tick, sync, think), the control modes, the update
// (dispatch, timers, channel), setAction and the countdowns.
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

bool stoppage()
{
    const MatchState* m = gameMatch();
    return m != nullptr && m->status.byte(MatchStatus::kStoppageActive) != 0;
}

// Either hold byte alone is enough to lock the input, and without a match nothing is locked.
bool inputLocked()
{
    const MatchState* m = gameMatch();
    return m != nullptr && (m->clock.inputHoldA != 0 || m->clock.inputHoldB != 0);
}

// While an input-lock byte is set the command words keep their stick bits
// only and the restart frame counter starts again.
void applyInputLock(plState& s)
{
    if (!inputLocked())
        return;
    // The mask clears the low four bits: a word of 0x93 becomes 0x90.
    s.stickInput &= 0xF0u;
    s.buttonInput &= 0xF0u;
    gameRestartFrameCounterClear();
}

// Returns a reference that think() both writes and reads. Without a match it refers to a static
// dummy, so callers need no null test. The word is shared by the players, not kept per player.
std::uint32_t& currentStick()
{
    static std::uint32_t none = 0;
    MatchState* m = gameMatch();
    return m != nullptr ? m->plSteerOverride : none;
}

void sendToChildren(Manager* m, std::int32_t code)
{
    // Forced, so that the team managers pass it on to their players.
    sysActorMessage msg;
    msg.code = code;
    msg.force = 1;
    zqNode::broadcast(m, &msg, code);
}

}  // namespace

void Player::playersStep()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    plMatchShared& shared = plShared();
    // Counted before the switch is tested, so the frame counter advances even on frames where the
    // rest of the step is skipped.
    ++shared.frameCounter;
    if (shared.playerStepSwitch == 0) {
        // The sync records of a network match are the sync code's to clear.
        return;
    }
    gameAiTeamUpdate();
    gameUpdateBallCallLevels();
    copyTargetSlots();
    gameAiRestartStep();
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        // The sense pass covers every present player before the first broadcast goes out. An empty
        // slot is skipped together with its two countdowns, which otherwise stop at zero.
        plAiSense(p, 0);
        if (TeamPlayer** e = gameTeamPlayerEntry(slot); e != nullptr && *e != nullptr) {
            if ((*e)->aiRecord.pairTimer() != 0)
                --(*e)->aiRecord.pairTimer();
            if ((*e)->st.frameCountdown != 0)
                --(*e)->st.frameCountdown;
        }
    }
    sendToChildren(m, 0x300000E);
    // Restart kind 8 wins over the stoppage byte. Otherwise byte 0 selects 0x300000B and byte 1
    // selects 0x300000C. With no match, or another byte value, the code stays 0 and no state
    // message is sent between the two fixed broadcasts.
    std::int32_t code = 0;
    const MatchState* s = gameMatch();
    if (s != nullptr && s->restartKind == 8)
        code = 0x300000D;
    else if (s != nullptr && s->status.byte(MatchStatus::kStoppageActive) == 0)
        code = 0x300000B;
    else if (s != nullptr && s->status.byte(MatchStatus::kStoppageActive) == 1)
        code = 0x300000C;
    if (code != 0) {
        sendToChildren(m, code);
        // The broadcast goes to the manager's children, so the owner is sent the same code
        // separately.
        if (m->owner != nullptr) {
            sysActorMessage msg;
            msg.code = code;
            msg.force = 1;
            zqNode::sendMessage(m->owner, code, &msg);
        }
    }
    sendToChildren(m, 0x3000003);
    gameLocomotionAfterStep();
}

// Order matters here: the received record is applied before gameSyncSlotReset clears the slot's
// record, and think() comes last so that it works on the corrected state.
void Player::preUpdate()
{
    if (st.loaded == 0)
        return;
    if (anime != nullptr)
        anime->syncAndStep();
    applyReceivedSync();
    gameSyncSlotReset(st.slot);
    // The slot is checked against kGameSlots because it indexes syncOwner directly. The entry
    // reads 0 while decideSyncOwner runs and becomes 1 only on a true answer.
    if (const Manager* m = Manager::current(); m != nullptr && m->network != 0 && st.slot < kGameSlots) {
        std::uint8_t& owner = plShared().syncOwner[st.slot];
        owner = 0;
        if (decideSyncOwner())
            owner = 1;
    }
    think();
}

void Player::applyReceivedSync()
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->network == 0)
        return;
    stepSyncCorrection();
    gamePlayerApplyReceivedRecord(this);
}

// Turns the mode from controlMode() into this frame's command words. Mode 0 is the goalkeepers, 1
// to 8 a pad, 9 and 10 the computer, and 11 repeats the last command without new thinking.
void Player::think()
{
    updateBallCall();
    // Slot 0 gets mode 15, which matches no branch below, so its command words are left as they
    // are.
    const std::int32_t mode = st.slot == 0 ? 15 : controlMode();
    st.frameFlags = 0;
    // The side's team-AI record takes the attack direction; the match's
    // kick clock is not touched here.
    if (st.slot >= 1 && st.slot <= 22)
        if (gameAiTeam* t = gameAiTeamOf(st.slot > 11 ? 1 : 0); t != nullptr)
            t->attackDir = static_cast<float>(st.attackDir);
    std::uint32_t& stick = currentStick();
    if (mode == 0) {
        st.stickInput = 0;
        st.buttonInput = 0;
        stick = 0;
        // Both words are already zero here, so the lock's remaining effect is to restart the
        // restart frame counter. Commands produced further down in this branch are not masked by
        // it.
        applyInputLock(st);
        std::int32_t answer = 0;
        keeperControlSource(&answer);
        // Stays true for the answers the computer handles, whose stick is then recorded in
        // commandCopy and the shared word. With the pad or an unknown answer commandCopy is kept
        // and the shared word stays 0.
        bool copy = true;
        switch (answer) {
        case 0: plAiChangeBehaviour(this, 37); break;
        case 1: computerThink(); break;
        case 2:
            plAiChangeBehaviour(this, 12);
            computerThink();
            break;
        case 3: gameAiOffBallStep(this); break;
        case 4:
            plPadToCommands(this);
            st.controlKind = 0;
            plAiClearLookAt(this);
            copy = false;
            break;
        default: copy = false; break;
        }
        if (copy) {
            st.commandCopy = st.stickInput;
            stick = st.stickInput & 0xF0u;
        }
        keeperThink();
    } else if (mode >= 1 && mode <= 8) {
        plPadToCommands(this);
        st.controlKind = 0;
        plAiClearLookAt(this);
        if (gameIsPlayOn())
            plAiChangeBehaviour(this, 37);
    } else if (mode == 9 || mode == 10) {
        if (mode == 9)
            st.controlKind = 2;
        // While inputHoldTime runs, the recorded command is replayed instead of thinking anew.
        // tickTimers() counts it down, so thinking resumes once it reaches zero.
        if (st.inputHoldTime != 0)
            st.stickInput = st.commandCopy;
        else
            computerThink();
        stick = st.stickInput & 0xF0u;
        if (mode == 10) {
            applyInputLock(st);
            // Recorded after the lock, so a later replay repeats the masked command and not the
            // one computerThink produced.
            st.commandCopy = st.stickInput;
        }
    } else if (mode == 11) {
        if (st.stickInput != st.commandCopy)
            st.stickInput = st.commandCopy;
        applyInputLock(st);
    }
    // Modes 1 to 8, 11 and 15 do not write the shared word in this function, so they pick up the
    // value already in it.
    st.stickBits = stick;
}

namespace {

// A player the computer's cursor held and has let go, on a side where no
// person holds a cursor, is the computer's again (as every player of such
// a side is after a restart): left marked as steered beside a person, he
// and his side's ball-player choice would keep waiting for a person who
// is not there, and a loose ball could lie unplayed for the rest of the half.
void releaseFromComputerCursor(plState& st, const CursorManager* cursors, std::uint8_t side)
{
    if (st.controlKind != 2 || cursors == nullptr)
        return;
    bool computerCursor = false;
    for (const gameCursor& c : cursors->cursor) {
        if (c.controller == 0xFF)
            continue;
        // Two cases end the release at once: some cursor still holds this player, or a controller
        // from 0 to 7 has a cursor on his side. Controller 0xFF marks an entry to skip.
        if (c.held == st.slot || (c.side == side && c.controller < 8))
            return;
        if (c.side == side && c.controller == 8)
            computerCursor = true;
    }
    if (computerCursor)
        st.controlKind = 1;
}

}  // namespace

// A cursor holding an outfield player gives controller + 1: controller 2 returns 3, a pad mode,
// and controller 8 returns 9, a computer mode. The call also writes padIndex and may change
// controlKind, so it is more than a query.
std::int32_t Player::controlMode()
{
    Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    CursorManager* cursors = m != nullptr ? m->cursors : nullptr;
    const std::uint8_t side = st.slot > 11 ? 1 : 0;
    releaseFromComputerCursor(st, cursors, side);
    if (st.slot == 1 || st.slot == 12) {
        // The cursor loop below can overrule this: a holding cursor sets kind 0 for controllers up
        // to 7 and kind 2 above.
        if (s != nullptr && s->ballHolderId == st.playerId && st.controlKind != 1)
            st.controlKind = 2;
        st.padIndex = 8;
        if (cursors != nullptr)
            for (const gameCursor& c : cursors->cursor)
                if (c.held == st.slot) {
                    st.padIndex = c.controller;
                    st.controlKind = c.controller > 7 ? 2 : 0;
                }
        return 0;
    }
    // Decides whether cursors count at all during this restart kind. Without a scan, human stays
    // false, so the result can only be 10 or 11.
    bool scan = false;
    switch (s != nullptr ? s->restartKind : 0) {
    case 0: scan = true; break;
    case 1:
    case 2:
    case 3:
    case 6:
    case 7: scan = st.controlKind == 0; break;
    case 5: scan = plShared().optionByte != 0 || !gamePlayerRestartTest(this); break;
    default: scan = false; break;
    }
    bool human = false, other = false;
    if (scan && cursors != nullptr) {
        for (const gameCursor& c : cursors->cursor) {
            if (c.controller == 0xFF || c.side != side)
                continue;
            if (c.mode <= 1)
                human = true;
            else
                other = true;
            if (c.held == st.slot) {
                st.padIndex = c.padRecord;
                return c.controller + 1;
            }
        }
    }
    st.padIndex = 8;
    if (!gamePlayerIsLeadOrTaker(this) && !gamePlayerAcceptsControl(this))
        return 11;
    if (m != nullptr && m->isExtraStopFlag())
        return 11;
    if (st.action == 46)
        return 11;
    const bool keeperHolds = s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0;
    // Mode 9 needs a side whose cursors all have mode 0 or 1, with at least one present. A single
    // higher mode, control kind 1 or a keeper holding the ball gives 10.
    if (human && !other && st.controlKind != 1 && !keeperHolds)
        return 9;
    return 10;
}

void Player::stepUpdate()
{
    if (st.loaded == 0 || st.active == 0)
        return;
    // The action runs before the timers, so a timer it sets to 16 already stands at 15 when this
    // update ends.
    dispatchAction();
    tickTimers();
    if (anime != nullptr)
        anime->syncPlayer();
}

void Player::setAction(std::uint16_t action, std::uint16_t subState)
{
    // The substitution and the preparation apply only to sub-state 0. An action 7 turned into 163
    // also passes through the 163 branch below, so its wait position is taken from the target.
    if (subState == 0) {
        if (st.role == 0 && action == 7 && stoppage())
            action = 163;
        if (action == 130 || action == 157) {
            st.workByteA = 0;
        } else if (action == 163) {
            st.waitX = static_cast<std::int16_t>(static_cast<std::int32_t>(st.targetX));
            st.waitZ = static_cast<std::int16_t>(static_cast<std::int32_t>(st.targetZ));
            st.workByteA = 0;
        }
    }
    st.subState = subState;
    const auto a = static_cast<std::uint8_t>(action);
    // Setting the action already running keeps actionStep, so its progress is not restarted,
    // though subState is still overwritten.
    if (a != st.action) {
        st.action = a;
        st.actionStep = 0;
    }
}

void Player::tickTimers()
{
    std::uint8_t* const bytes[] = {&st.waitTimer, &st.countA, &st.countG, &st.countH, &st.countD,
                                   &st.countB,    &st.countE, &st.countF, &st.inputHoldTime, &st.workBytes5[2],
                                   &st.touchTechnique, &st.sceneGroup};
    // The zero test keeps an expired byte at 0; decrementing it would wrap to 255 and start the
    // timer again.
    for (std::uint8_t* b : bytes)
        if (*b != 0)
            --*b;
    std::uint8_t& aimLatch = gamePlayerSticks(this)->aimLatch;
    if (aimLatch != 0)
        --aimLatch;
}

void Player::copyTargetSlots()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        Player* p = m->getPlayerRef(slot);
        // An out-of-range target leaves prevTargetSlot alone, so it keeps the last valid slot.
        if (p != nullptr && p->st.targetSlot >= 1 && p->st.targetSlot <= 22)
            p->st.prevTargetSlot = p->st.targetSlot;
    }
}

// Every test comes before the first write, so a false return leaves the player unchanged. The
// tests use the most recent entry of the toucher log, which must name a present player in slots 1
// to 22.
bool Player::tryStartAction24(Player*)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr || m->ball->touchKind != 2)
        return false;
    const MatchState* s = gameMatch();
    const std::uint8_t last = s != nullptr ? s->gameToucherLog[0] : 0;
    if (last < 1 || last > 22)
        return false;
    const Player* toucher = m->getPlayerRef(last);
    if (toucher == nullptr)
        return false;
    const auto frames16 = static_cast<float>(gameScaleFrames(16));
    if (st.kickClock > frames16)
        return false;
    // 0x64000 is 409600, the square of 640, so the limit is a distance of 640 with the boundary
    // included.
    if (static_cast<std::int32_t>(st.distSqTo[last]) > 0x64000)
        return false;
    if (plAngleDiff8(st.angleTo[last], st.moveDir) > 32)
        return false;
    // Sub-state 7 bypasses the special handling setAction has for sub-state 0.
    setAction(24, 7);
    st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(16));
    postSyncEvent(3);
    return true;
}

void Player::lookAtOpposingKeeper(Player*)
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    Player* keeper = m->getPlayerRef(st.slot >= 1 && st.slot <= 11 ? 12 : 1);
    if (keeper == nullptr || keeper == this)
        return;
    // The slot is used as an array index, so one outside the table falls back to entry 0.
    const std::uint32_t k = keeper->st.slot < kGameSlots ? keeper->st.slot : 0;
    // 0x24000 is 147456, the square of 384. Beyond that distance neither head nor eyes are changed
    // here.
    if (static_cast<std::int32_t>(st.distSqTo[k]) > 0x24000)
        return;
    if (anime != nullptr && keeper->anime != nullptr) {
        headLookTarget = keeper;
        lookAtPlayer(keeper);
    }
    // Reached even when either player has no anime object, so the eye look does not depend on the
    // head look.
    setEyeLook(1);
}

}  // namespace game

// Runs the complete players step, so each call also advances the frame counter and, with the step
// switch on, the countdowns and broadcasts.
void gamePlayersRestartReset() { game::Player::playersStep(); }

void gameSyncSlotReset(std::uint8_t slot)
{
    // Only a network match keeps player records.
    const game::Manager* m = game::Manager::current();
    if (m != nullptr && m->network != 0)
        gameSyncClearPlayerRecord(slot);
}
