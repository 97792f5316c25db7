// The dead-ball sequence between the entry into the dead-ball state and the
// restart sequence: phase 3 (takers, presentation, follow-up), phase 4 (a
// restart ordered directly), phase 8 (team changes) and phase 6 (the final
// taker, then phase 7).
#include <algorithm>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiPlanHandOver.h"

using game::gameEventMaskOthers;
using game::gameEventMaskTest;

namespace {

// Clears the three work bytes along with the move, so the entered sub-phase starts at step 0.
// stoppageWaitStep keeps its step in the first of them; writing subPhase directly would let it
// start on a stale step.
void setSubPhase(game::Manager* m, std::uint8_t v)
{
    m->subPhase = v;
    std::memset(m->phaseWork, 0, 3);
}

// Player numbers run from 1 to 22, side 0 holding 1 to 11 and side 1 holding 12 to 22. A number
// outside that range, or one without a player, gives gameNoneId, so callers need no check of their
// own.
std::uint8_t idOfNumber(game::Manager* m, std::uint32_t n)
{
    if (n < 1 || n > 22)
        return gameNoneId;
    const game::Player* p = m->getPlayerRef(n);
    return p != nullptr ? p->st.playerId : gameNoneId;
}

std::uint8_t reasonOf(const game::Manager* m) { return m->state.status.byte(game::MatchStatus::kStoppageReason); }

void postToSelf(game::Manager* m, std::int32_t code)
{
    sysActorMessage msg;
    msg.code = code;
    zqNode::sendMessage(m, code, &msg);
}

// The match step of a frame that waits: the dead-ball walk (with the
// cursors' step and the players' step).
void playersStep(game::Manager* m) { gameDeadBallStep(m); }

// True as soon as one of the codes is noted; an empty list gives false.
bool anyNoted(std::initializer_list<std::uint32_t> codes)
{
    for (std::uint32_t c : codes)
        if (gameEventMaskTest(c))
            return true;
    return false;
}

// The restart takers, the side bytes of the restart, and the player AI's
// placement of the restart.
void takersForAiPlacement(game::Manager* m)
{
    game::MatchState& s = m->state;
    // The takers come first: the side bytes below are derived from the taker this call stores.
    m->chooseTakers(reasonOf(m), s.outKind);
    const std::uint8_t taker = gameRestartTaker(0);
    // Kind 1 means side 1 restarts. Any other kind, and no taker at all, counts as side 0.
    const int side = taker != gameNoneId && gameActorKind(taker) == 1 ? 1 : 0;
    // The restarting side gets 0 and the other side 1, so a taker of side 1 leaves {1, 0}. The
    // restart's flags and their mirrors are copied from this pair and must stay equal to it.
    s.gameSideLostBall[side] = 0;
    s.gameSideLostBall[1 - side] = 1;
    s.restart.sideFlags[0] = s.restart.sideFlagsMirror[0] = s.gameSideLostBall[0];
    s.restart.sideFlags[1] = s.restart.sideFlagsMirror[1] = s.gameSideLostBall[1];
    // Skipped just when network is set and netJudge is 0; a match with network 0 places its
    // restart here regardless of netJudge.
    if (!(m->network != 0 && m->netJudge == 0))
        gameAiRestartPlacement(s.restartType);
}

// A base weight for the kind of stoppage plus a fixed extra for each group of notes. A group
// counts once however many of its codes are noted: a penalty with 20, 21 and 30 noted weighs 10 +
// 5 + 5 = 20. The largest possible sum is 55, so it fits the byte.
std::uint8_t stoppageWeight(std::uint8_t reason, std::uint8_t outKind, std::uint8_t type)
{
    std::uint32_t w = 0;
    switch (reason) {
    case kStoppageGoal: w = 8; break;
    case kStoppageOut:
        // Throw-ins (kinds 1 and 2) weigh 1, kinds 3 and 4 weigh 3, kinds 5 and 6 weigh 4; another
        // kind adds nothing.
        w = (outKind == 1 || outKind == 2) ? 1 : (outKind == 3 || outKind == 4) ? 3 : (outKind == 5 || outKind == 6) ? 4 : 0;
        break;
    case kStoppageFoul: w = type == kRestartPenalty ? 10 : 6; break;
    case kStoppageOffside: w = 5; break;
    default: break;
    }
    if (anyNoted({20, 21, 24, 25, 28}))
        w += 5;
    if (anyNoted({22, 26}))
        w += 15;
    if (anyNoted({23, 27, 29}))
        w += 10;
    if (gameEventMaskTest(30))
        w += 5;
    if (gameEventMaskTest(32))
        w += 10;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(w, 255));
}

// Sets how many frames stoppageWaitStep holds the stoppage. The lengths scale with the frame rate:
// at 60 frames a second a period's start or end gets 90, a goal 150, an out 180. The
// multiplication comes before the division so that the half seconds survive integer arithmetic.
void stoppagePresentation(game::Manager* m, std::uint8_t reason)
{
    game::RestartFlow& f = m->state.restart;
    const std::int32_t fps = game::gameFps();
    switch (reason) {
    case kStoppagePeriodStart:
    case kStoppagePeriodEnd: f.presentationCountdown = fps * 3 / 2; break;
    case kStoppageGoal: f.presentationCountdown = fps * 5 / 2; break;
    case kStoppageOut:
        gameHighlightStart(m, 0.0f);
        f.presentationCountdown = 3 * fps;
        break;
    case kStoppageFoul:
        // A foul with a preferred player number holds for three seconds and starts no highlight
        // here; otherwise the highlight starts and the wait is one second.
        if (f.preferredNumber >= 1 && f.preferredNumber <= 22) {
            f.presentationCountdown = 3 * fps;
        } else {
            gameHighlightStart(m, 0.0f);
            f.presentationCountdown = fps;
        }
        break;
    case kStoppageOffside:
        gameHighlightStart(m, 0.5f);
        f.presentationCountdown = fps * 3 / 2;
        break;
    // With no countdown the wait step passes straight through on its first call.
    default: f.presentationCountdown = 0; break;
    }
}

void stoppageSetUp(game::Manager* m)
{
    game::MatchState& s = m->state;
    // Must run before the rest: the taker's note, the placement and the stoppage time below read
    // the restart's kind and type after it.
    gameRestartPrepare(m);
    const std::uint8_t reason = reasonOf(m);
    // The taker's note belongs to an offside's free kick and a goal kick
    // only; at the other kinds its hook, and the hook's draws, are not asked.
    const bool takerKind = s.restartKind == 5 || s.restartKind == 6;
    // wantsNote4 stands last so that it is asked only when the reason, the restart kind and the
    // event mask have all let it through.
    if (reason == kStoppageOut && takerKind && !gameEventMaskOthers(4) && m->wantsNote4()) {
        game::gameSituationNote n;
        n.code = 4;
        n.firstId = gameRestartTaker(0);
        s.events.post(n);
    }
    gameAiRestartPlacement(s.restartType);
    s.status.timer.addStoppageTime(stoppageWeight(reason, s.outKind, s.restartType), s.status.settings.matchLength);
    stoppagePresentation(m, reason);
}

// The manager's note hooks of a waiting step; true when one gave a note.
bool noteHooks(game::Manager* m, std::uint8_t step)
{
    // Notes are asked for only while the countdown runs (step 1). Once note 4 is in the mask, none
    // of the hooks below is asked.
    if (step != 1 || gameEventMaskTest(4))
        return false;
    game::EventRegister& r = m->state.events;
    // Returns true in every case, so that a hook's branch can post and leave in one statement.
    auto post = [&](std::uint32_t code, std::uint8_t first, std::uint8_t second, std::uint32_t value1 = 13) {
        game::gameSituationNote n;
        n.code = code;
        n.firstId = first;
        n.secondId = second;
        n.value1 = value1;
        r.post(n);
        return true;
    };
    // The holder's notes name his nearest team-mate second.
    auto postWithMate = [&](std::uint32_t code, std::uint8_t first) {
        // This note is only a question: it carries the first id to the nearest-mate search, and
        // post builds the one that is registered.
        game::gameSituationNote n;
        n.firstId = first;
        return post(code, first, game::gameEventNearestMate(n));
    };
    auto idOf = [](const game::Player* p) { return p != nullptr ? p->st.playerId : gameNoneId; };
    const std::uint8_t holder = m->state.ballHolderId;
    // A holder who is the player of a held-back foul or an injury already
    // noted is not asked about again.
    bool holderNoted = false;
    if (holder != gameNoneId) {
        // The number lookup takes the id by pointer, so it gets a copy and the holder posted below
        // stays as it was read.
        std::uint8_t id = holder;
        const std::uint8_t n = gamePlayerNumberOfId(&id);
        // Both must match: the code is noted and its category's first player is the holder. Number
        // 0 is left out so that an id without a player matches no entry.
        for (std::uint32_t c : {16u, 17u, 18u, 28u, 29u})
            if (gameEventMaskTest(c) && n != 0 && r.firstNumbers[game::gameEventCategory(c)] == n)
                holderNoted = true;
    }
    // From here the order of the hooks is their priority. The first one that answers posts and
    // returns, so one call gives at most one note and the later hooks are not asked.
    if (!holderNoted && m->wantsNote2())
        return post(2, holder, gameNoneId, 2);
    // Notes 8 and 10 are about the player the referee names (the one his
    // offside watch keeps), whom their hooks looked at.
    if (m->wantsNote8())
        return post(8, idOf(gameRefereeDesignatedPlayer()), gameNoneId);
    if (m->wantsNote9())
        return post(9, gameNoneId, gameNoneId);
    if (m->wantsNote10())
        return post(10, idOf(gameRefereeDesignatedPlayer()), gameNoneId);
    if (m->wantsNote5())
        return postWithMate(5, holder);
    if (m->wantsNote6())
        return postWithMate(6, holder);
    if (game::Player* p = m->pickNote3Player())
        return post(3, p->st.playerId, gameNoneId);
    if (m->wantsNote45()) {
        // The fouler and the fouled of the referee's foul record.
        const std::uint8_t* foul = m->referees != nullptr ? m->referees->foulRecord.bytes : nullptr;
        // Without referees there is no foul record, and the note goes out with both ids set to
        // gameNoneId.
        return post(45, foul != nullptr ? foul[game::refrec::kOffenderId] : gameNoneId,
                    foul != nullptr ? foul[game::refrec::kVictimId] : gameNoneId);
    }
    return false;
}

// Returns true when the wait is over, either because the countdown ran out or because a hook gave
// a note. With a countdown of 90 the 90th call moves to step 2 and the 91st returns true; a note
// ends it sooner.
bool stoppageWaitStep(game::Manager* m)
{
    game::MatchState& s = m->state;
    game::RestartFlow& f = s.restart;
    const std::uint32_t fps = game::gameFps();
    // A reference into the manager's work bytes, so the step lasts from frame to frame until
    // setSubPhase clears it.
    std::uint8_t& step = m->phaseWork[0];
    bool done = false;
    if (step == 0) {
        // Caps the remaining wait at two seconds: at 60 frames a second 300 becomes 120, while 90
        // stays.
        s.restartWait = std::min<std::uint32_t>(s.restartWait, 2 * fps);
        if (reasonOf(m) == kStoppageFoul && f.preferredNumber == 255 && m->camera != nullptr)
            m->camera->setMode(11);
        step = 1;
    }
    // Not an else branch: the call that leaves step 0 already counts its first frame down.
    if (step == 1) {
        if (f.presentationCountdown > 0)
            --f.presentationCountdown;
        if (f.presentationCountdown <= 0)
            step = 2;
    } else if (step == 2) {
        step = 3;
        done = true;
    } else if (step == 3) {
        done = true;
    }
    // Asked after the step has moved, so the call on which the countdown reaches zero passes step
    // 2 and asks no hook.
    const bool noted = noteHooks(m, step);
    if (step == 1 && reasonOf(m) == kStoppageFoul)
        m->onFoulWait();
    return noted || done;
}

// Picks the fade that leads out of the stoppage and moves to sub-phase 6, which waits for it.
// Noted events take precedence over the restart type. When the presentation is skipped there is no
// fade, and sub-phase 8 follows directly.
void stoppageTransition(game::Manager* m)
{
    game::RestartFlow& f = m->state.restart;
    f.restartDone = 1;
    if (m->skipPresentation(4)) {
        setSubPhase(m, 8);
        return;
    }
    std::int32_t kind = 0;
    if (gameEventMaskTest(44) || gameEventMaskTest(7)) {
        kind = 6;
    } else if (anyNoted({24, 25, 26, 28, 29, 30})) {
        // These notes ask for kind 10, unless one of the codes 11 to 16 or 19 is noted as well;
        // then it is kind 0.
        kind = anyNoted({11, 12, 13, 14, 15, 16, 19}) ? 0 : 10;
    } else {
        switch (m->state.restartType) {
        case kRestartKickOff: kind = 7; break;
        case kRestartThrowIn: kind = 9; break;
        case kRestartGoalKick:
        case kRestartCorner: kind = m->controlMode() > 1 ? 11 : 10; break;
        default: kind = 0; break;
        }
    }
    gameFadeStart(kind, m, 0.5f);
    setSubPhase(m, 6);
}

// The fouled player's reaction to a cautionable foul and to a held-back
// foul booked now (the first player of a foul code is the fouled one).
void stoppageFollowUp(game::Manager* m)
{
    game::MatchState& s = m->state;
    game::RestartFlow& f = s.restart;
    // Gives the first player noted for a code, or null when the noted number is outside 1 to 22.
    auto playerOf = [m](std::uint32_t code) -> game::Player* {
        const std::uint8_t n = gameSituationFirstPlayer(code);
        return n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
    };
    if (anyNoted({13})) {
        game::Player* p = playerOf(13);
        gameStartFoulReaction(p, m->referees != nullptr ? m->referees->foulRecord.bytes[game::refrec::kFoulKind] : 0);
        f.foulAward[0] = 3;
        f.foulAward[1] = p != nullptr ? p->st.side : 255;
        // The id without its low three bits, so an id of 43 gives 5; 255 stands for no player.
        f.foulAward[2] = p != nullptr ? static_cast<std::uint8_t>(p->st.playerId >> 3) : 255;
        f.foulAward[3] = 1;
    }
    // Applies when codes 1 and 16 are both noted and code 0 is not. The kind of foul then comes
    // from the advantage record, where the held-back foul is kept, and not from the foul record.
    if (!anyNoted({0}) && anyNoted({1}) && anyNoted({16})) {
        f.reactionPending = 1;
        gameStartFoulReaction(playerOf(16),
                              m->referees != nullptr ? m->referees->advantageRecord.bytes[game::refrec::kSavedFoul] : 0);
    }
    f.pauseMenuOpen = 0;
}

void applyTeamChanges(game::Manager* m)
{
    game::MatchState& s = m->state;
    bool changed = false;
    bool fewer = false;
    for (std::uint8_t side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        // Newcomers are looked at only for a side whose pending changes applied nothing; either
        // result counts as a change.
        if (gameTeamApplyPendingChanges(t, true)) {
            changed = true;
            gameAiPlanTeamChangeApplied(side);
        } else if (game::gameTeamApplyNewcomers(t)) {
            changed = true;
        }
        // Read after the side's changes have been applied. One side below three is enough: counts
        // of 3 and 2 leave the flag at 1, 3 and 3 clear it. A side without a team manager does not
        // count.
        fewer = fewer || t->subsDone < 3;
    }
    s.start.changesLeft = fewer ? 1 : 0;
    // An outstanding substitution request rebuilds the table too, even if no change was applied,
    // and is cleared with it.
    if (changed || s.restart.substitutionRequest != 0) {
        m->buildActorTable();
        s.restart.substitutionRequest = 0;
    }
    // A player who came on stands parked off the pitch until the dead-ball
    // walk stands him at his place.
    if (changed)
        s.restart.state.standPending = 1;
}

}  // namespace

// ============================================================ takers

void gameChooseTakers(game::Manager* m, std::uint8_t reason, std::uint8_t outKind)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    std::uint8_t taker = gameNoneId;
    // The set-piece taker of the side whose first player number is `first`.
    auto setPieceTaker = [&](std::uint32_t first) {
        // The side's first player stands for his side in the search. If the search returns no id,
        // the value it left in out is used, which is still gameNoneId when there is no such
        // player.
        game::Player* rep = m->getPlayerRef(first);
        std::uint8_t out = gameNoneId;
        const std::uint8_t id = rep != nullptr ? gameChooseRestartTaker(&out, rep) : gameNoneId;
        return id != gameNoneId ? id : out;
    };
    // A free kick in the taking side's own goal area is taken from its edge.
    auto goalAreaRule = [&](std::uint8_t id) {
        // A reference to the stored spot: the clamp and the move below change where the restart is
        // taken. The clamp applies even when no taker was found.
        float& x = s.stoppageSpot[0];
        if (x > 13493.0f)
            x = 13493.0f;
        if (x < -13493.0f)
            x = -13493.0f;
        const int h = gameGoalAreaSide(static_cast<std::int32_t>(x), static_cast<std::int32_t>(s.stoppageSpot[2]));
        std::uint8_t copy = id;
        const game::Player* t = gameGetPlayerById(&copy);
        // The spot lies in the taker's own goal area when its end is opposite to his attacking
        // direction. With h = 1 and a taker attacking towards -1, x becomes 12057; a taker
        // attacking towards +1 leaves x alone.
        if (h != 0 && t != nullptr && -h == t->st.attackDir)
            x = static_cast<float>(h * 12057);
    };
    switch (reason) {
    case kStoppagePeriodStart:
    case kStoppagePeriodEnd:
        // The side of the period's kick-off byte kicks off; the sides keep
        // their slot halves, so side 1's first player is slot 12.
        taker = idOfNumber(m, (s.status.byte(game::MatchStatus::kKickOffSide) & 1u) != 0 ? 12 : 1);
        break;
    case kStoppageGoal: {
        // The side that defends the goal the ball went into (out kind 7:
        // the goal at +x) kicks off; which side that is follows the ends.
        const std::int32_t goalEnd = outKind == 7 ? 1 : -1;
        // A side defends the end it attacks away from. For out kind 7 goalEnd is 1, so side 1
        // kicks off if it attacks towards -1, and otherwise side 0 does.
        taker = idOfNumber(m, gameSideAttackDir(1) == -goalEnd ? 12 : 1);
        break;
    }
    case kStoppageOut: {
        // The side that did not touch the ball last restarts: a last toucher of 7 gives side 1
        // (first number 12), one of 15 gives side 0 (first number 1).
        const std::uint32_t first = s.gameToucherLog[0] < 12 ? 12 : 1;
        if (outKind == 1 || outKind == 2) {
            const std::uint8_t n = gameThrowInTakerFor(static_cast<std::uint8_t>(first));
            taker = n < 23 ? idOfNumber(m, n) : gameNoneId;
        } else if (outKind == 3 || outKind == 4) {
            taker = idOfNumber(m, first);
        } else if (outKind == 5 || outKind == 6) {
            taker = setPieceTaker(first);
        }
        break;
    }
    case kStoppageFoul: {
        std::uint8_t fouled = m->referees != nullptr ? m->referees->foulRecord.bytes[game::refrec::kVictimId] : gameNoneId;
        // The fouled player's side takes the kick: number 5 gives first number 1, number 16 gives
        // 12. A victim id equal to the ball's gives side 0; no victim leaves side 1.
        std::uint32_t first = 12;
        if (fouled == kGameBallId)
            first = 1;
        else if (fouled != gameNoneId)
            first = gamePlayerNumberOfId(&fouled) > 11 ? 12 : 1;
        taker = setPieceTaker(first);
        // The rule needs the taker's attacking direction, so it follows the choice of the taker.
        goalAreaRule(taker);
        break;
    }
    case kStoppageOffside: {
        const std::uint8_t offside =
            m->referees != nullptr ? m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] : 0;
        // The side opposite the flagged player takes the kick: slot 9 gives side 1, slot 14 gives
        // side 0.
        taker = setPieceTaker(offside < 12 ? 12 : 1);
        goalAreaRule(taker);
        break;
    }
    default: break;
    }
    // Written for every reason, so an unknown one clears the first taker instead of keeping an old
    // one. The second taker starts empty each time.
    gameSetRestartTaker(0, taker);
    gameSetRestartTaker(1, gameNoneId);
}

// Sub-phases 5 and 8 of the stoppage both call this, since a skipped presentation goes round
// sub-phase 5. The clockStopped mark turns repeated calls into no-ops.
void gameStopClockOnce(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::StoppageClock& c = m->state.restart.stoppageClock;
    if (c.clockStopped != 0)
        return;
    m->state.clock.stopFlag = 0;
    m->state.clockRunning = 0;
    c.clockStopped = 1;
}

namespace game {

void Manager::chooseTakers(std::uint8_t reason, std::uint8_t outKind) { gameChooseTakers(this, reason, outKind); }

void Manager::goalLineOutHook()
{
    // Covers out kinds 3 to 6; throw-ins (1 and 2) and goals leave the highlight store untouched.
    if (state.status.byte(MatchStatus::kStoppageReason) == kStoppageOut && state.outKind >= 3 && state.outKind <= 6)
        gameHighlightGoalLineOut(this, 1);
}

void Manager::chooseRestartTaker()
{
    MatchState& s = state;
    RestartFlow& f = s.restart;
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    // No taker: nothing to re-read or replace (the slot would read player 1).
    if (slot < 1 || slot > 22)
        return;
    Player* p = getPlayerRef(slot);
    if (p == nullptr)
        return;
    // Stores the id of the player who holds the slot now, which may differ from the earlier one
    // after a team change.
    gameSetRestartTaker(0, p->st.playerId);
    const std::uint32_t first = slot > 11 ? 12 : 1;
    switch (s.restartType) {
    case kRestartGoalKick:
        // A goal kick goes to the side's first player, whoever was chosen before.
        if (Player* k = getPlayerRef(first); k != nullptr && k != p) {
            gameSetRestartTaker(0, k->st.playerId);
            p = k;
        }
        break;
    case kRestartCorner:
    case kRestartFreeKick:
    case kRestartPenalty: {
        const std::uint8_t preferred = f.preferredTakers[0];
        std::uint8_t copy = preferred;
        // The preferred taker replaces the chosen one only if he is a different player and his id
        // still finds one; otherwise the earlier choice stands.
        if (preferred != gameNoneId && plIdDiffers(&p->st.playerId, &preferred)) {
            if (Player* q = gameGetPlayerById(&copy)) {
                gameSetRestartTaker(0, q->st.playerId);
                p = q;
                f.takerChanged = 1;
            }
        }
        break;
    }
    default: break;
    }
    // Checks the player settled on above, so a preferred taker who is not active is replaced as
    // well. Throw-ins search again through the throw-in rule, corners to penalties through the
    // set-piece choice.
    if (!p->isActive()) {
        std::uint8_t id = gameNoneId;
        if (s.restartType == kRestartThrowIn) {
            const std::uint8_t n = gameThrowInTakerFor(static_cast<std::uint8_t>(first));
            if (n >= 1 && n <= 22)
                if (const Player* q = getPlayerRef(n))
                    id = q->st.playerId;
        } else if (s.restartType >= kRestartCorner && s.restartType <= kRestartPenalty) {
            // Emptied before the new search, so that the inactive player does not remain as taker
            // if the search finds nobody.
            gameSetRestartTaker(0, gameNoneId);
            std::uint8_t out = gameNoneId;
            id = gameChooseRestartTaker(&out, getPlayerRef(first));
        }
        if (id != gameNoneId)
            gameSetRestartTaker(0, id);
        f.takerChanged = 1;
    }
}

}  // namespace game

// ============================================================ phases

bool gamePhaseStoppage(game::Manager* m)
{
    if (m == nullptr)
        return false;
    // Called once a frame; true means that the stoppage is finished. The usual path is 1, 2, 3, 4,
    // 5, 6, 7, 8. Skipped presentations jump to 8 from sub-phases 3, 5 or 6.
    game::MatchState& s = m->state;
    game::RestartFlow& f = s.restart;
    bool done = false;
    switch (m->subPhase) {
    case 0: break;
    case 1:
        if (m->mayProceed(0, 0)) {
            // The request carries the chosen takers, so they must be settled before it is built
            // and posted.
            takersForAiPlacement(m);
            gameEventWordsRequest r;
            gameBuildTakersRequest(&r, m->localPeer, f.preferredTakers, gameRestartTaker(0), gameRestartTaker(1),
                                   f.preferredNumber);
            gameEventPost(r);
            setSubPhase(m, 2);
        }
        break;
    case 2:
        // Nothing in this function leaves sub-phase 2: the players keep walking until the
        // sub-phase is set from outside.
        playersStep(m);
        return false;
    case 3:
        if (!m->mayProceed(0, 0)) {
            playersStep(m);
            return false;
        }
        stoppageSetUp(m);
        m->gameRestartCountdownInit();
        f.pauseMenuOpen = 0;
        if (m->skipPresentation(1)) {
            f.restartDone = 1;
            setSubPhase(m, 8);
        } else {
            setSubPhase(m, 4);
        }
        if (reasonOf(m) == kStoppageFoul)
            postToSelf(m, 0x6040000);
        break;
    case 4:
        if (stoppageWaitStep(m))
            setSubPhase(m, 5);
        break;
    case 5:
        if (m->mayProceed(0, 0)) {
            m->goalLineOutHook();
            if (f.replayRequest != 0) {
                // The match stands still while the replay plays; the
                // sequence goes on from here once it has closed, so that
                // the restart is still set up after it.
                ++f.replayCount;
                // Cleared before the replay is asked for, and the sub-phase stays at 5. The next
                // pass through here therefore takes the other branch and goes on to the
                // transition.
                f.replayRequest = 0;
                m->requestReplay(0, 0);
            } else {
                gameStopClockOnce(m);
                gameHighlightStoppageEnd(m);
                stoppageTransition(m);
            }
        }
        break;
    case 6:
        // Holds until the fade started by stoppageTransition is over, then shows the restart
        // presentation or skips it.
        if (!gameFadeIsBusy())
            setSubPhase(m, m->skipPresentation(6) ? 8 : 7);
        break;
    case 7:
        if (gameRestartPresentationDone(m))
            setSubPhase(m, 8);
        break;
    case 8:
        stoppageFollowUp(m);
        gameStopClockOnce(m);
        if (reasonOf(m) == kStoppageFoul)
            postToSelf(m, 0x6040001);
        // While holdsStoppage answers true the sub-phase stays at 8, and the steps above run again
        // on the next frame.
        done = !m->holdsStoppage();
        break;
    default: setSubPhase(m, 0); break;
    }
    // A restart cut scene takes the place of the players' step for this frame; the result is still
    // handed on.
    if (s.start.cutSceneRequest != 0 && m->wantsRestartCutScene())
        return done;
    playersStep(m);
    return done;
}

bool gamePhaseDirectRestart(game::Manager* m)
{
    if (m == nullptr)
        return false;
    // Nothing has been changed yet when the fade is refused, so the caller can simply try again on
    // the next frame.
    if (!gameFadeStart(1, m, 0.5f))
        return false;
    game::MatchState& s = m->state;
    // The old notes go before the substitution check, so that the note 32 posted below is not
    // wiped with them.
    s.events.mask[0] = s.events.mask[1] = 0;
    if (gameSubstitutionCheck(m)) {
        game::gameSituationNote n;
        n.code = 32;
        s.events.post(n);
        s.restart.takerChanged = 1;
    }
    s.restart.restartDone = 1;
    return true;
}

void gamePhaseRestartPrepare(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    // The fouled player is read here because resetFoulState follows; the cursor has to be handed
    // to him first. The ball, no victim or a number outside 1 to 22 leaves the cursor as it is.
    if (reasonOf(m) == kStoppageFoul && m->referees != nullptr && m->cursors != nullptr) {
        std::uint8_t id = m->referees->foulRecord.bytes[game::refrec::kVictimId];
        const std::uint8_t n = gamePlayerNumberOfId(&id);
        if (id != gameNoneId && id != kGameBallId && n >= 1 && n <= 22)
            m->cursors->setCurrentFromReferee(m->getPlayerRef(n));
    }
    if (m->referees != nullptr)
        m->referees->resetFoulState();
    gameHighlightRestart(m, 0);
    // Phase and sub-phase change together, so phase 7 begins at sub-phase 0 with clean work bytes.
    m->phase = 7;
    setSubPhase(m, 0);
    gameStatisticsRestart(m);
    m->buildActorTable();
    m->chooseRestartTaker();
    (void)s;
}

bool gamePhaseTeamChanges(game::Manager* m)
{
    if (m == nullptr)
        return false;
    switch (m->subPhase) {
    case 0:
        // Asked again on each frame of sub-phase 0. The changes below wait until no fade is busy,
        // and they run once because the sub-phase then moves on.
        gameFadeStart(1, m, 0.5f);
        if (gameFadeIsBusy())
            return false;
        // The line-ups change first, so that the cursors bound below meet the players who are now
        // on.
        applyTeamChanges(m);
        gameReleaseFollowUps();
        gameCursorBindAll();
        m->state.status.setEventActors(nullptr);
        if (m->cursors != nullptr)
            m->cursors->assignInputSources();
        setSubPhase(m, 1);
        return false;
    case 1:
        // Polled each frame until the start is granted; onStarted then runs once and the phase
        // ends.
        if (m->askStart()) {
            m->onStarted();
            return true;
        }
        return false;
    default: setSubPhase(m, 0); return false;
    }
}
