// Match phase 7, the restart sequence: the teams are prepared, the taker's
// restart motions loaded, every player placed and the restart set up; the
// placement of all 23 actors goes through the event queue (event 12) so that
// every machine applies the same one; then the camera, the fades and the
// notifications run until the referee lets the restart be taken.
#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameRestartServices.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// Drives the restart from team set-up to the kick through the manager's sub-phase: 0, 1, 2, 8, 9,
// for a kick-off 7, then 13, 21 and 22. gameRestartSequence runs once per step and stops in 22
// after posting the placement. gameApplyRestartPlacement, which takes the posted request, moves it
// on to 14 (kick-off camera) or 16 (ready steps). Within a sub-phase the step is kept in
// phaseWork[0]. A retake sends it all back to sub-phase 0, and the last functions keep and put
// back the motion archive slot the sequence loads.
constexpr std::uint32_t kRestartArchiveSlot = 4;
// Set-piece record bytes of the ready step: the wall's first number, the
// wall notification sent, and the byte the free kick's set-up sets once
// its wall is formed (byte 6).
constexpr std::uint32_t kWallFirst = 13;
constexpr std::uint32_t kWallNoticeSent = 33;
constexpr std::uint32_t kWallFormed = 6;

// Clears the step byte along with the two work bytes after it, so a sub-phase entered this way
// begins at step 0. Set subPhase by hand and the new sub-phase would start at the step the old one
// had reached.
void setSubPhase(game::Manager* m, std::uint8_t v)
{
    m->subPhase = v;
    std::memset(m->phaseWork, 0, 3);
}

// Clears the byte after the step but leaves phaseWork[2] as it was; setSubPhase clears that one
// too.
void setStep(game::Manager* m, std::uint8_t v)
{
    m->phaseWork[0] = v;
    m->phaseWork[1] = 0;
}

// The default blend of a start: 3 frames in mode 2 below motion 2230, else
// 1 frame in mode 0.
void startWithDefaultBlend(gameAnime* c, std::int32_t motion, float frame, bool mirror)
{
    if (c == nullptr)
        return;
    // The motion the channel is playing now decides the blend, not the one being started, so this
    // has to be read before startMotionAt. A channel on motion 2229 blends over 3 frames in mode
    // 2, one on 2230 over 1 frame in mode 0.
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, frame, mirror, late ? 1.0f : 3.0f, late ? 0 : 2);
}

// The taker's entry: none for the none id (the slot would read player 1),
// the ball's id reads slot 0.
game::Player* takerPlayer(game::Manager* m)
{
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    return slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}

void postNotification25(std::uint8_t b0)
{
    gameEventNotify n;
    n.kind = 25;
    n.payload.assign(12, 0);
    // Payload layout: two little-endian words (19 and 3), then the caller's byte, 2 and 0; the
    // last byte stays zero from the assign. The size of 32 is these 12 bytes plus 20, just as the
    // notifications with 4 payload bytes give 24.
    gamePutLe32(n.payload.data(), 19);
    gamePutLe32(n.payload.data() + 4, 3);
    n.payload[8] = b0;
    n.payload[9] = 2;
    n.payload[10] = 0;
    n.bytes = 32;
    gameMsgPostCopy32(n);
}

void setCameraMode(game::Manager* m, std::int32_t mode)
{
    // A mode that already runs is not set again, so callers may ask for the same mode repeatedly.
    if (m->camera != nullptr && m->camera->getMode() != mode)
        m->camera->setMode(mode);
}

// The restart motion archive the taker needs (0 none or already loaded).
std::uint32_t restartArchiveToLoad(const game::MatchState& s, const game::Player* taker)
{
    // The index picks an entry of sysFileMotionSets and -1 means the kind needs no archive. A kind
    // 1 restart with style 2 takes entry 34; kind 4 or 8 with style 3 takes 46 + 3 = 49, and with
    // a style outside 1 to 4 takes 46. Without a taker, style and variant count as 0.
    std::int32_t index = -1;
    const std::uint32_t style = taker != nullptr ? taker->kickStyle : 0;
    const std::uint32_t variant = taker != nullptr ? taker->st.workWords[0] : 0;
    switch (s.restartKind) {
    case 1: {
        static const std::int32_t kFree[10] = {31, 39, 34, 35, 32, 33, 36, 37, 40, 41};
        index = style <= 9 ? kFree[style] : 31;
        break;
    }
    case 2: index = 51; break;
    case 3: index = style == 4 ? 29 : 28; break;
    case 4:
    case 8: index = (style >= 1 && style <= 4) ? static_cast<std::int32_t>(46 + style) : 46; break;
    case 6: index = variant == 1 ? 44 : 43; break;
    case 7: index = 45; break;
    default: break;
    }
    if (index < 0)
        return 0;
    const std::uint32_t set = sysFileMotionSets[index];
    return anmArcLoadedSet(kRestartArchiveSlot) == set ? 0 : set;
}

void prepareTeams(game::Manager* m)
{
    game::MatchState& s = m->state;
    if (m->referees != nullptr)
        m->referees->resetFoulState();
    s.restart.preferredTakers[1] = gameNoneId;
    const std::uint8_t taker = gameRestartTaker(0);
    // The low three bits of the taker's id give the side: 1 is side 1, anything else, the none id
    // included, is side 0. The taking side gets flag 0 and the other flag 1, so an id with low
    // bits 1 leaves sideFlags as {1, 0}.
    const int side = taker != gameNoneId && (taker & 7u) == 1 ? 1 : 0;
    s.restart.sideFlags[side] = 0;
    s.restart.sideFlags[1 - side] = 1;
    s.restart.sideFlagsMirror[0] = s.restart.sideFlags[0];
    s.restart.sideFlagsMirror[1] = s.restart.sideFlags[1];
    // Kinds without a case keep -1, and their players keep the behaviour they had. Kind 5 does not
    // need a case because sub-phase 0 has already turned it into kind 1.
    std::int32_t behaviour = -1;
    switch (s.restartKind) {
    case 1: behaviour = 2; break;
    case 2: behaviour = 3; break;
    case 3: behaviour = 1; break;
    case 6: behaviour = 4; break;
    default: break;
    }
    if (behaviour >= 0)
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiChangeBehaviour(m->getPlayerRef(n), behaviour);
    s.status.setByte(1243, 0);  // the ball-netted byte
    gameTeamAiRestartReset();
}

void loadTakerMotions(game::Manager* m)
{
    game::MatchState& s = m->state;
    game::Player* taker = takerPlayer(m);
    s.restart.takerIdCopy = taker != nullptr ? taker->st.playerId : gameNoneId;
    // The taker's style for the archive: each set piece's own choice.
    if (taker != nullptr) {
        // This must come before restartArchiveToLoad, which reads kickStyle to pick the motion
        // set; with the order reversed the archive would match the style of an earlier kick.
        switch (s.restartType) {
        case kRestartGoalKick: taker->chooseGoalKickStyle(taker->st.slot); break;
        case kRestartCorner: taker->chooseCornerStyle(taker->st.slot); break;
        case kRestartFreeKick: gameRestartResetTaker(taker->st.slot); break;
        case kRestartPenalty:
            if (taker->abilities != nullptr)
                taker->kickStyle = (static_cast<std::uint32_t>(taker->abilities[0]) >> 5) & 7u;
            break;
        default: break;
        }
    }
    const std::uint32_t set = restartArchiveToLoad(s, taker);
    if (set != 0) {
        // Players on a motion above 1933 are moved to motion 447 before the new set is asked for,
        // since the slot is not let go while a channel still plays from it. setBlend comes after
        // the start because the start passes a blend of its own, which would otherwise keep the
        // old motion in the mix.
        for (std::uint32_t n = 0; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            if (p == nullptr || p->anime == nullptr || p->anime->f.motionId <= 1933)
                continue;
            startWithDefaultBlend(p->anime, 447, 0.0f, p->anime->f.mirror != 0);
            p->anime->setBlend(0, 0);
            p->st.motionSpeed = 0;
        }
        // Remembered so that waitMotions can repeat the request; the one made here may not be
        // granted while the slot is still in use.
        s.restart.wantedArchive = set;
        anmArcRequire(kRestartArchiveSlot, set);
    }
    setSubPhase(m, 9);
}

void waitMotions(game::Manager* m)
{
    anmManager* a = anmManager::peek();
    if (a == nullptr)
        return;
    // The slot is let go only once no channel plays its motions any more:
    // until then the archive is asked for again.
    std::uint32_t& wanted = m->state.restart.wantedArchive;
    if (wanted != 0 && (a->archive(kRestartArchiveSlot) == nullptr ||
                        sysFileIdIndex(a->archiveFileId(kRestartArchiveSlot)) != wanted))
        anmArcRequire(kRestartArchiveSlot, wanted);
    if (a->archive(kRestartArchiveSlot) == nullptr || !a->isArchiveLoaded(kRestartArchiveSlot))
        return;
    // Clearing the wish ends the repeated requests. Only a kick-off goes by way of sub-phase 7,
    // which resets the statistics collector and releases the follow-ups before joining the others
    // at 13.
    wanted = 0;
    setSubPhase(m, m->state.restartType != kRestartKickOff ? 13 : 7);
}

// Sends the placement instead of applying it: the positions set in sub-phase 13 take their final
// effect when gameApplyRestartPlacement reads the request. Whatever that function needs to restore
// has to be written here as well.
void postPlacement(game::Manager* m)
{
    m->onPlacementRecord();
    gameEventPlacementRequest r;
    gameBuildTeamEventRequest(&r, m->localPeer);
    if (m->cursors != nullptr) {
        r.currentCursor = m->cursors->currentCursor[0];
        for (int i = 0; i < 8; ++i)
            r.cursorSlots[i] = m->cursors->cursor[i].held;
    }
    int cursor = 0;
    // Entry i is read back for getPlayerRef(i), so the iterator must hand out the actors in slot
    // order. A null actor still uses up its index and its entry keeps the request's initial
    // values.
    for (int i = 0; i < kGameSlots; ++i) {
        game::Player* p = gameActorIterNext(&cursor);
        if (p == nullptr)
            continue;
        gameEventPlacementRequest::Entry& e = r.entries[i];
        e.x = p->st.pos[0];
        e.z = p->st.pos[2];
        e.targetX = p->st.targetX;
        e.targetZ = p->st.targetZ;
        e.motion = p->anime != nullptr ? p->anime->f.motionId : 0;
        e.action = p->st.action;
        e.subState = p->st.subState;
    }
    gameEventPost(r);
}

// One step per call, each repeated until its condition holds: the fade takes its parameter, the
// camera is ready (no camera counts as ready), then mode 5 and the notification, and last the
// hand-over to sub-phase 16.
void cameraSteps(game::Manager* m)
{
    switch (m->phaseWork[0]) {
    case 0:
        if (gameFadeSetParam(0.5f))
            setStep(m, 1);
        break;
    case 1:
        if (m->camera == nullptr || m->camera->isReady())
            setStep(m, 2);
        break;
    case 2:
        setCameraMode(m, 5);
        postNotification25(1);
        setStep(m, 3);
        break;
    case 3:
        gameResumeAfterKickOff(m);
        setSubPhase(m, 16);
        break;
    default: setStep(m, 0); break;
    }
}

// The AI's marker pulse and restart-kind step while a set piece waits.
void restartAiPulse(game::Manager* m)
{
    const game::MatchState& s = m->state;
    const std::uint32_t F = game::gameFps();
    const std::uint32_t t = static_cast<std::uint32_t>(plShared().frameCounter);
    // Guards the remainders below against a division by zero.
    if (F == 0)
        return;
    switch (s.restartType) {
    case kRestartFreeKick:
    case kRestartThrowIn:
        // The marker pulse falls on the half second and the kind step on a whole one, so the two
        // do not share a frame at usual rates. At 60 frames a second the pulse comes at counts 30,
        // 90 and 150, the kind step at 0, 240 and 480, or for a corner at 0 and 480.
        if (t % F == F / 2)
            plAiMarkerPulse();
        if (t % (4 * F) == 0) {
            if (s.restartType == kRestartThrowIn)
                plAiRestartKindStep(2, 2);
            else
                plAiRestartKindStep(0, 0);
        }
        break;
    case kRestartCorner:
        if (t % F == F / 2)
            plAiMarkerPulse();
        if (t % (8 * F) == 0)
            plAiRestartKindStep(1, 1);
        break;
    default: break;
    }
}

// The wall and the notifications while a free kick waits: a wall that has
// stood for 15 seconds asks for the restart to be set up again (event 23,
// once); else, once the takers are ready after the restart's follow-up,
// the wall is told (notification 28, once); else a formed wall steps.
// Then, once the ceremony is done and the referee's whistle is quiet, the
// replay manager is armed for the kick.
void freeKickTail(game::Manager* m)
{
    game::MatchState& s = m->state;
    game::RestartFlow& f = s.restart;
    if (s.status.byte(game::MatchStatus::kStoppageActive) != 1 || s.restartType != kRestartFreeKick)
        return;
    // Only one machine may post the events below: the sync host, or the machine itself when there
    // is no network game.
    const bool host = m->network == 0 || gameIsSyncHost();
    const std::uint8_t firstWall = gameSetPieceByte(kWallFirst);
    // The wall's first number is a player slot; a value outside 1 to 22 means there is no wall.
    const bool wall = firstWall >= 1 && firstWall <= 22;
    if (wall && host) {
        const std::uint32_t fps = s.clock.fps != 0 ? s.clock.fps : 60;
        // readyFrames starts at 0 in step 0 of readyStep and is raised after this check. At 60
        // frames a second the limit is 900, so the event goes out on the 901st call of the wait.
        // wallWaitPosted keeps it from being posted again in the calls that follow.
        if (f.wallWaitPosted == 0 && f.readyFrames >= 15 * fps) {
            f.wallWaitPosted = 1;
            gameEventWordsRequest r;
            gameEventBuildHeader(&r, m->localPeer, 23);
            r.tag = 3;
            r.words[0] = gameRestartTaker(0);
            r.words[1] = firstWall;
            r.bytes = 40;
            gameEventPost(r);
        }
    } else if (f.followUp != 0 && host && gameRestartTakersReady()) {
        if (gameSetPieceByte(kWallNoticeSent) == 0) {
            gameSetSetPieceByte(kWallNoticeSent, 1);
            gameEventNotify n;
            n.kind = 28;
            n.payload.assign(4, 0);
            n.bytes = 24;
            gameMsgPostCopy24(n);
        }
    } else if (gameSetPieceByte(kWallFormed) != 0 && m->phaseWork[0] > 6) {
        gameWallStep(m);
    }
    // The whistle is quiet once the referee's whistle countdown has run out.
    const bool whistleQuiet =
        m->referees == nullptr || game::refrec::whistleCountdown(*m->referees) == 0;
    if (whistleQuiet && f.ceremonyDone != 0 && f.replayArmed == 0) {
        f.replayArmed = 1;
        gameStartReplayWork(true);
    }
}

// Steps 0 to 4 fall through into each other, so one call may pass several of them when nothing
// holds them up. A step that has to wait breaks out and is tried again in the next call, while the
// work after the switch still runs.
void readyStep(game::Manager* m)
{
    game::MatchState& s = m->state;
    game::RestartFlow& f = s.restart;
    const std::uint8_t step = m->phaseWork[0];
    bool next = true;
    switch (step) {
    case 0:
        f.readyFrames = 0;
        gameSetSetPieceByte(kWallNoticeSent, 0);
        // With the skip byte set, a free kick jumps straight to step 8, past the fade, the
        // notices, the event and the ceremony.
        if (s.restartType == kRestartFreeKick && gameSetPieceByte(kSetPieceSkipCeremony) != 0) {
            setStep(m, 8);
            next = false;
            break;
        }
        gameFadeSetParam(0.5f);
        m->announceTeamChanges();
        setStep(m, 1);
        [[fallthrough]];
    case 1:
        if (!gameFadeIsOff()) {
            next = false;
            break;
        }
        s.clock.stopFlag = 1;
        setStep(m, 2);
        [[fallthrough]];
    case 2: {
        // Counted down before the test: a value of 3 holds two calls and posts in the third, while
        // 1, 0 or less posts at once. The input holds are lifted only with that notification.
        if (s.clock.noticeCountdown > 0)
            --s.clock.noticeCountdown;
        if (s.clock.noticeCountdown > 0) {
            next = false;
            break;
        }
        gameEventNotify n;
        n.kind = 21;
        n.payload.assign(4, 0);
        n.bytes = 24;
        gameMsgPostCopy24(n);
        s.clock.inputHoldA = 0;
        s.clock.inputHoldB = 0;
        setStep(m, 3);
        [[fallthrough]];
    }
    case 3:
        if (!m->mayProceed(0, 0)) {
            next = false;
            break;
        }
        setStep(m, 4);
        [[fallthrough]];
    case 4: {
        // The wait ends when the countdown set by gameRestartCountdownStart runs out or as soon as
        // either side has answered (a value of 0 or more).
        if (s.clock.restartCountdown > 0)
            --s.clock.restartCountdown;
        const std::int32_t* a = s.clock.gameEndOfPeriodAnswer;
        if (a[0] < 0 && a[1] < 0 && s.clock.restartCountdown > 0) {
            next = false;
            break;
        }
        gameEventWordsRequest r;
        gameEventBuildHeader(&r, m->localPeer, 20);
        // One answer is enough to send both as they stand: {2, -1} goes out as 2 and -1. If
        // neither side has answered, both words are -1, whatever negative values were stored.
        r.words[0] = (a[0] >= 0 || a[1] >= 0) ? a[0] : -1;
        r.words[1] = (a[0] >= 0 || a[1] >= 0) ? a[1] : -1;
        r.bytes = 40;
        gameEventPost(r);
        setStep(m, 5);
        next = false;
        break;
    }
    // Event 20 has been posted and nothing in this function leaves the step, so the count stays
    // here until phaseWork[0] is changed from outside.
    case 5: next = false; break;
    case 6:
        if (f.ceremonyDone == 0 && m->referees != nullptr && m->referees->referee != nullptr)
            gameRefereeStartSignal(m->referees->referee->body);
        setStep(m, 7);
        [[fallthrough]];
    case 7:
        // The first pass holds the ceremony and the next call allows the kick, so the two are one
        // call apart. If ceremonyDone was set beforehand, as gameApplyRestartPlacement may do,
        // steps 6 and 7 skip the signal and the ceremony and allow the kick in the same call.
        if (f.ceremonyDone == 0) {
            if (s.restartType == kRestartFreeKick)
                gameRestartCeremonyStep(m);
            f.ceremonyDone = 1;
            next = false;
            break;
        }
        f.state.kickAllowed = 1;
        setStep(m, 8);
        next = false;
        break;
    case 8:
        gameRestartEndStep(m);
        next = false;
        break;
    default: next = false; break;
    }
    (void)next;
    // Runs in each step, the waiting ones too, so cursors, AI pulses and the wall keep going while
    // a step is held. freeKickTail reads phaseWork[0] after the switch and thus sees the new step.
    if (m->cursors != nullptr)
        m->cursors->update();
    restartAiPulse(m);
    freeKickTail(m);
    // Both counters go up by one per call; readySeconds therefore counts calls as well, and step 0
    // sets back only readyFrames.
    ++f.readyFrames;
    ++f.readySeconds;
}

}  // namespace

// Meant to be called repeatedly while phase 7 lasts; each call does the work of the current
// sub-phase and returns. The sync steps are applied and reset first, before any sub-phase work.
void gameRestartSequence(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    plMatchShared& shared = plShared();
    for (int i = 0; i < 4; ++i)
        gameSyncApplyStep(i);
    gameSyncReset();
    // Only an unknown sub-phase asks for a second round: it is set to 0 and handled in the same
    // call. As 0 has a case, the loop ends after two rounds at most.
    bool again = true;
    while (again) {
        again = false;
        switch (m->subPhase) {
        case 0:
            // From here on kind 5 is handled as kind 1: the players get behaviour 2 and the
            // archive comes from the free kick table.
            if (s.restartKind == 5)
                s.restartKind = 1;
            // Stays off until gameApplyRestartPlacement sets it to 1 with the placed positions.
            shared.playerStepSwitch = 0;
            setSubPhase(m, 1);
            [[fallthrough]];
        case 1:
            if (s.restart.aiPlacement != 0)
                gameAiRestartPlacementCallback(s.restartType);
            setSubPhase(m, 2);
            break;
        case 2:
            // This wait leaves the function, so gamePlayersRestartReset is not reached; the wait
            // in sub-phase 21 does reach it.
            if (!m->mayProceed(0, 0))
                return;
            prepareTeams(m);
            setSubPhase(m, 8);
            break;
        case 8: loadTakerMotions(m); break;
        case 9: waitMotions(m); break;
        case 7:
            gameStatisticsCollectorReset(m);
            gameReleaseFollowUps();
            setSubPhase(m, 13);
            break;
        case 13:
            gameRestartPlacePlayers(m);
            // The listeners hear of the restart once, before its first set-up.
            if (s.restart.state.notificationSent == 0) {
                gamePostRestartNotification();
                s.restart.state.notificationSent = 1;
            }
            gameSetupRestart(m);
            setSubPhase(m, 21);
            [[fallthrough]];
        case 21:
            // The players are placed once in 13; if the machines may not proceed yet, only this
            // check is repeated, without placing them again.
            if (m->mayProceed(0, 0)) {
                postPlacement(m);
                setSubPhase(m, 22);
            }
            break;
        // Waits for the posted placement to be applied, which sets the next sub-phase.
        case 22: break;
        case 14: cameraSteps(m); break;
        case 16: readyStep(m); break;
        case 18:
        case 19:
            // The retakes belong to the free kick and the wall requests.
            gameRestartRetake(m, m->subPhase == 18);
            break;
        default:
            setSubPhase(m, 0);
            again = true;
            break;
        }
    }
    gamePlayersRestartReset();
}

void gameApplyRestartPlacement(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    // Marked before the type is checked, so a request of another type, or one that comes without a
    // manager, also counts as handled.
    request->handled = 1;
    const auto* r = dynamic_cast<const gameEventPlacementRequest*>(request);
    if (m == nullptr || r == nullptr)
        return;
    game::MatchState& s = m->state;
    if (m->cursors != nullptr) {
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t slot = r->cursorSlots[i];
            m->cursors->cursor[i].held = slot <= 22 ? slot : 255;
        }
        m->cursors->currentCursor[0] = r->currentCursor <= 7 ? r->currentCursor : 0xFF;
    }
    // A record from a peer is checked: positions must be finite and on or
    // near the pitch, motion ids inside the motion table.
    auto sane = [](float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kGameSlots); ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr)
            continue;
        const gameEventPlacementRequest::Entry& e = r->entries[i];
        // The four values stand or fall together: if one fails, the player keeps his old position
        // and target, while his motion, action and sub-state are still taken from the entry.
        if (sane(e.x, 20000.0f) && sane(e.z, 20000.0f) && sane(e.targetX, 20000.0f) && sane(e.targetZ, 20000.0f)) {
            p->st.pos[0] = e.x;
            p->st.pos[2] = e.z;
            p->st.targetX = e.targetX;
            p->st.targetZ = e.targetZ;
        }
        // A motion that already plays is left running, so on the machine that posted the placement
        // unchanged players do not start over from frame 0.
        if (p->anime != nullptr && e.motion != p->anime->f.motionId && e.motion >= 0 &&
            e.motion < static_cast<std::int32_t>(anmManager::kTableSize))
            startWithDefaultBlend(p->anime, e.motion, 0.0f, p->anime->f.mirror != 0);
        p->st.action = e.action;
        p->st.subState = e.subState;
    }
    gameRestartPlacementFinish(m);
    // The test relies on the order of the restart types: a type inserted between the throw-in and
    // the corner would get this step too. A free kick gets it only outside control mode 5; a
    // kick-off or a penalty does not.
    if (s.restartType >= kRestartThrowIn && s.restartType <= kRestartCorner)
        gameRestartTakerPositionStep(m, s.restartType);
    else if (s.restartType == kRestartFreeKick && !m->isControlMode(5))
        gameRestartTakerPositionStep(m, s.restartType);
    plShared().playerStepSwitch = 1;
    // The camera manager has no reset of its own: the broadcast camera is
    // told its view changed, so that it settles on the placed restart at
    // once instead of following from where play stopped.
    if (m->camera != nullptr)
        m->camera->getBroadcastCamera()->setChanged();
    gameSetRestartCamera(m);
    gameEventNotify n;
    n.kind = 14;
    n.payload.assign(4, 0);
    n.payload[0] = s.restartType;
    n.bytes = 24;
    gameMsgPostCopy24(n);
    sysActorMessage msg;
    msg.code = 0x3000043;
    if (m->owner != nullptr)
        zqNode::sendMessage(m->owner, msg.code, &msg);
    // The goal nets of both ends.
    if (sysActor* router = dsRouterGet()) {
        for (std::uint32_t goal = 0; goal < 2; ++goal) {
            gameNetDrawRequest net;
            net.code = 0x2020006;
            net.force = 1;
            net.value = goal;
            zqNode::sendMessageEx(router, true, net.code, &net);
        }
    }
    for (game::TeamManager* team : m->teams)
        if (team != nullptr)
            for (game::TeamPlayer* tp : team->players)
                if (tp != nullptr)
                    tp->restartStep = 0;
    if (m->ball != nullptr)
        m->ball->restartWord = 0;
    switch (s.restartType) {
    case kRestartKickOff: {
        // The match's opening kick-off has no time elapsed in period 0 and a status byte 0 other
        // than 4. It gets camera mode 3 and the notification; later kick-offs get mode 4 alone.
        const bool first = s.status.timer.elapsed() == 0 && s.status.timer.period == 0 && s.status.byte(0) != 4;
        setCameraMode(m, first ? 3 : 4);
        if (first)
            postNotification25(0);
        break;
    }
    case kRestartThrowIn: gameRestartSetPieceCameraStep(m, s.restartType); break;
    case kRestartFreeKick:
        if (s.restart.state.restartCount() == 2 && s.restart.ceremonyDone == 0) {
            // Set before the ceremony is run here, so that readyStep does not hold it a second
            // time.
            s.restart.ceremonyDone = 1;
            gameRestartCeremonyStep(m);
        }
        m->gameNotifyFreeKick();
        gameRestartFreeKickObjectStep(m);
        gameRestartSetPieceCameraStep(m, s.restartType);
        break;
    case kRestartCorner:
    case kRestartPenalty: gameRestartSetPieceCameraStep(m, s.restartType); break;
    default: break;
    }
    // Every child actor settles on the placed positions.
    sysActorMessage settle;
    settle.code = gameMsg::kIntegrate;
    settle.force = 1;
    zqNode::broadcast(m, &settle, settle.code);
    // Drops the blend the placed motion was started with and clears the input words, so that a
    // press or a stick held from before the placement does not carry into the restart.
    auto resetChannel = [](game::Player* p) {
        if (p == nullptr)
            return;
        if (p->anime != nullptr)
            p->anime->setBlend(0, 0);
        p->st.motionSpeed = 0;
        p->st.stickInput = p->st.buttonInput = p->st.commandCopy = 0;
        p->st.inputHoldTime = 0;
    };
    for (std::uint32_t n = 1; n <= 22; ++n)
        resetChannel(m->getPlayerRef(n));
    if (m->referees != nullptr) {
        if (m->referees->referee != nullptr)
            resetChannel(m->referees->referee->body);
        for (game::Linesman* l : m->referees->linesmen)
            if (l != nullptr)
                resetChannel(l->body);
        if (m->referees->fourthOfficial != nullptr)
            resetChannel(m->referees->fourthOfficial->body);
    }
    setSubPhase(m, s.restartType == kRestartKickOff ? 14 : 16);
}

void gameRestartCountdownStart(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchClock& c = m->state.clock;
    // A free kick waits up to fpsCopy frames for an answer in step 4 of readyStep; with 0 the
    // other restarts pass that step at once.
    c.restartCountdown = m->state.restartType == kRestartFreeKick ? c.fpsCopy : 0;
}

std::uint8_t gameRestartPreferredNumber()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restart.preferredNumber : 255;
}

void gameRestartRetake(game::Manager* m, bool cycleMode)
{
    if (m == nullptr)
        return;
    // Until the fade is accepted nothing changes: the sub-phase stays at 18 or 19, and the
    // sequence tries again in its next call.
    if (!gameFadeStart(cycleMode ? 8 : 2, m, 0.5f))
        return;
    game::MatchState& s = m->state;
    if (cycleMode)
        gameSetPieceCycleMode();
    // Taken before the sequence starts over and places the players anew. Without a taker the
    // earlier facing stays.
    if (const game::Player* t = takerPlayer(m))
        s.restart.takerFacing = t->st.facing;
    s.restart.placeNext = 0;
    m->phase = 7;
    setSubPhase(m, 0);
}

// ------------------------------------------------------------ retry

namespace {

// What the frame being put back had in the slot, until the records' after-
// load step hands it to the slot (kNoSetKept: nothing came with the frame).
constexpr std::uint32_t kNoSetKept = 0xFFFFFFFFu;
std::uint32_t gSetKept = kNoSetKept;

}  // namespace

// Returns 0 for an empty slot, the same value gameRestartArchivePutBack takes as the order to
// release it. Keep the two meanings in step.
std::uint32_t gameRestartArchiveSet()
{
    const anmManager* a = anmManager::peek();
    const anmMotionArchive* arc = a != nullptr ? a->archive(kRestartArchiveSlot) : nullptr;
    return arc != nullptr ? sysFileIdIndex(arc->archiveFileId) : 0;
}

// Only notes the set; the slot is not touched until gameRestartArchivePutBack runs.
void gameRestartArchiveKeep(std::uint32_t set) { gSetKept = set; }

void gameRestartArchivePutBack()
{
    const std::uint32_t set = gSetKept;
    // Used up even if the function returns early below, so a second call without a new
    // gameRestartArchiveKeep does nothing. Nothing is done either when the slot already holds the
    // kept set.
    gSetKept = kNoSetKept;
    anmManager* a = anmManager::peek();
    if (set == kNoSetKept || a == nullptr || set == gameRestartArchiveSet())
        return;
    // The load runs on the file threads; a set still on its way cannot be
    // let go and stays.
    if (set == 0)
        a->releaseArchive(kRestartArchiveSlot);
    else if (anmArcMotionSetIndex(set) < anmArcMotionSetCount)
        anmArcRequire(kRestartArchiveSlot, set);
}
