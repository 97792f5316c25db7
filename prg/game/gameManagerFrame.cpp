// The match frame: the run states, one to four match steps a frame, the top
// states, the phases and the open-play step, and the start and stop of a run.
#include <cstring>
#include <memory>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchWideRecords.h"
#include "prg/game/gameScriptedFoul.h"
#include "prg/game/gameScriptedGoal.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/sync/gameSyncMeet.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "zq/zqClock.h"

namespace game {

namespace {

void sendSelf(Manager* m, std::int32_t code)
{
    sysActorMessage msg;
    msg.code = code;
    msg.force = 1;
    zqNode::sendMessageEx(m, true, code, &msg);
}

void sendOwner(Manager* m, std::int32_t code, sysActorMessage* msg)
{
    if (m->owner != nullptr)
        zqNode::sendMessage(m->owner, code, msg);
}

}  // namespace

// ------------------------------------------------------------ run

void Manager::tick()
{
    if (ticker != nullptr && ticker->running)
        run();
}

void Manager::run()
{
    switch (runState) {
    case 1:
        if (!askStart())
            return;
        if (!mayProceed(0, 0))
            return;
        gameStatsStart();
        state.clock.endFlag = 0;
        state.clock.pauseFlag = 0;
        gameAiMemoryLoad();
        onStarted();
        runState = 2;
        [[fallthrough]];
    case 2:
        if (!gameFadeIsBusy())
            gameFadeStart(1, this, 0.5f);
        if (gameFadeIsBusy())
            return;
        runState = 3;
        [[fallthrough]];
    case 3:
        frameStep();
        if (state.clock.endFlag != 0) {
            runState = 0;
            gameAiMemorySave();
            sysActorMessage msg;
            msg.code = gameMsg::kRunEnded;
            sendOwner(this, msg.code, &msg);
        }
        return;
    default: return;
    }
}

void Manager::frameStep()
{
    updatePlayTime();
    // While a replay is on screen the match stands still: no step runs, no
    // pad is taken and nothing is counted, so that the match goes on after
    // the replay exactly where it stopped.
    if (gameIsPlaybackStore())
        return;
    if (!canStep())
        return;
    // The pads are read once a frame and go through the retry recorder's
    // input ring (a retry plays them back from it); the pad step of every
    // match step reads them.
    gamePadRecordsFill();
    gameRetryInputHandOff(this);
    gameSyncFrameStep();
    gameScriptedGoalStep(this);
    gameScriptedFoulStep(this);
    state.clock.stepsThisFrame = 0;
    const int repeats = state.clock.doubleStep != 0 ? 2 : 1;
    for (int i = 0; i < repeats; ++i)
        matchStep();
    if (state.status.settings.extraStepMode == 1 && topState >= 2)
        for (int i = 0; i < repeats; ++i)
            matchStep();
    gameSyncMeetFrameEnd();
    if (!gameIsPlaybackStore())
        afterFrameStep();
}

bool Manager::canStep() { return gameCameraCanStep(this) || camera == nullptr; }

void Manager::matchStep()
{
    MatchClock& c = state.clock;
    ++c.stepCount;
    ++c.stepCount2;
    gamePadSticksUpdate();
    if (!gameIsPlaybackStore()) {
        if (state.clockRunning == 1)
            gameClockAddedTimeStep(this);
        topStateStep();
        sendSelf(this, gameMsg::kStepDone);
        if (camera != nullptr) {
            sysActorMessage cameraStep;
            cameraStep.code = gameMsg::kCameraStep;
            cameraStep.force = 1;
            gameCameraForward(this, &cameraStep);
        }
        gameDisplaySceneUpdate();
        sendSelf(this, gameMsg::kStepPosted);
    }
    ++c.stepsThisFrame;
}

void Manager::afterFrameStep()
{
    if (ticker != nullptr && ticker->skipAfterFrame())
        return;
    gameAnimeUpdaterFlush();
    sendSelf(this, gameMsg::kFrameDone);
    publishMatchInfo();
}

}  // namespace game

void gameEventMarkerInit(gameMatchMarker* marker)
{
    if (marker != nullptr)
        *marker = gameMatchMarker{};
}

void gameEventMessageInit(gameMatchInfo* info)
{
    if (info == nullptr)
        return;
    *info = gameMatchInfo{};
    info->code = gameMsg::kMatchInfo;
    info->param = 0;
    for (gameMatchMarker& mk : info->markers)
        gameEventMarkerInit(&mk);
    for (gameMatchMarker& mk : info->extraMarkers)
        gameEventMarkerInit(&mk);
}

void gameEventMessageSetTail(gameMatchInfo* info, std::uint16_t a, std::uint8_t b, std::uint8_t c)
{
    if (info == nullptr)
        return;
    info->tailValue = a;
    info->tailBytes[0] = b;
    info->tailBytes[1] = c;
}

namespace game {

void Manager::publishMatchInfo()
{
    auto info = std::make_unique<gameMatchInfo>();
    gameEventMessageInit(info.get());
    if (ball != nullptr) {
        info->ball[0] = ball->pos[0];
        info->ball[1] = ball->pos[1];
        info->ball[2] = ball->pos[2];
    }
    const MatchTimer& t = state.status.timer;
    const std::uint32_t fps = gameFps();
    const std::uint32_t frames = t.elapsed() + 1;
    info->minutes = static_cast<std::uint8_t>(frames / (fps * 60u));
    info->seconds = static_cast<std::uint8_t>((frames % (fps * 60u)) / fps);
    info->clockStopped = t.stopped;
    // The cursors' players and the team information blocks are the
    // cursors' and the team screens' work.
    sendOwner(this, info->code, info.get());
}

void Manager::drainEvents()
{
    if (eventQueue != nullptr)
        eventQueue->drain();
}

void Manager::topStateStep()
{
    switch (topState) {
    case 0:
        gameTopInit(this);
        gameSetTopState(this, 1);
        [[fallthrough]];
    case 1:
        gameTopPreMatch(this);
        drainEvents();
        return;
    case 2:
        phaseStep();
        drainEvents();
        return;
    case 5:
        gameTopPlaceSpot(this);
        drainEvents();
        return;
    default:
        drainEvents();
        return;
    }
}

void Manager::phaseStep()
{
    MatchClock& c = state.clock;
    gamePlayersLookStep(this);
    c.stepPhase = c.stepCount & 3u;
    // A phase entered since the last step (by a handler, an event or the
    // period's start) counts its frames from 0.
    if (state.phaseFramesOf != phase) {
        state.phaseFramesOf = phase;
        state.phaseFrames = 0;
    }
    switch (phase) {
    case 0: openPlayStep(); break;
    case 1: gameShootoutStep(this); break;
    case 2: break;
    case 3:
        if (gamePhaseStoppage(this))
            gameSetPhase(this, 5);
        break;
    case 4:
        if (gamePhaseDirectRestart(this))
            gameSetPhase(this, 5);
        break;
    case 5:
        c.stopFlag = 0;
        if (mayJudge() && !periodEndStep())
            gameSetPhase(this, 8);
        break;
    case 6: gamePhaseRestartPrepare(this); break;
    case 7: gameRestartSequence(this); break;
    case 8:
        if (gamePhaseTeamChanges(this))
            gameSetPhase(this, 6);
        break;
    default: break;
    }
    // The shoot-out counts its phase's frames in its own steps.
    if (phase == state.phaseFramesOf && phase != 1)
        ++state.phaseFrames;
    gameMotionEventStep(this);
    state.aiEvents.pulse(c.stepCount);
    gameWatchBallNetted(&state.aiEvents);
    stepEventLog();
    state.status.setByte(MatchStatus::kPrevHolderSlot, state.status.byte(MatchStatus::kHolderSlot));
    // The cut-scenes are not recorded: the replay asked for after a scene
    // shows the play that led to it, not the scene (which outlasts the
    // ring). Recording goes on when the match leaves the scenes' phase.
    if (c.modeByte1 != 7 && phase != 5)
        gameReplayStepRecord(this);
}

bool Manager::periodEndStep()
{
    MatchStatus& st = state.status;
    if (gameEventMaskTest(33) || gameEventMaskTest(35) || gameEventMaskTest(38)) {
        static const std::uint8_t kickOff[3] = {1, 0, 1};
        if (st.timer.period >= 0 && st.timer.period <= 2) {
            st.data[MatchStatus::kKickOffSide] = kickOff[st.timer.period];
            st.timer.period = static_cast<std::int8_t>(st.timer.period + 1);
        }
        gameSetTopState(this, 0);
        buildActorTable();
        sendSelf(this, gameMsg::kPeriodEnded);
        gamePauseReset(this);
        gameSendTeamData(this, st.timer.period, st.byte(MatchStatus::kKickOffSide), this);
        return true;
    }
    if (gameEventMaskTest(36) || gameEventMaskTest(40)) {
        gameBuildShootOutOrders(this);
        gamePauseReset(this);
        st.timer.period = 4;
        st.data[MatchStatus::kKickOffSide] = 0;
        buildActorTable();
        gameSetPhase(this, 1);
        std::memset(stateBytes + 2, 0, 4);
        sendSelf(this, gameMsg::kPeriodEnded);
        gameSendTeamData(this, 4, 0, this);
        return true;
    }
    if (gameIsPeriodOver() || gameEventMaskTest(31)) {
        gamePauseReset(this);
        if (gameEventMaskTest(31)) {
            for (int side = 0; side < 2; ++side)
                if (teamShortage(side) != 0) {
                    state.shortSideMarker = 1;
                    state.shortSide = static_cast<std::uint8_t>(side);
                }
        }
        if (state.shortSideMarker != 0) {
            gameEventNotify n;
            n.kind = 10;
            gameMsgPostCopySized(n, 52);
        }
        state.clock.endFlag = 1;
        // Full time: nothing more is recorded for replays.
        if (recorder != nullptr)
            recorder->stop();
        sendSelf(this, gameMsg::kPeriodEnded);
        return true;
    }
    return false;
}

void Manager::openPlayStep()
{
    for (int i = 0; i < 4; ++i)
        gameSyncApplyStep(i);
    gameSyncReset();
    gameCameraEnsureMode(this, 2);
    if (cursors != nullptr)
        cursors->update();
    gamePlayersRestartReset();
    if (network == 0)
        gameTeamManagementStep(this);
    if (state.clock.stepPhase == 0)
        gameTeamSupportStep(this);
    gameOpenPlayCursorStep(this);
    gameCheckDownPlayers(this);
    if (subPhase != 1)
        gameSyncSendStep();
    if (gameRefereeDeadBallTest(this)) {
        subPhase = 1;
        std::memset(phaseWork, 0, 3);
    }
}

// ------------------------------------------------------------ start and stop

void Manager::broadcastStop()
{
    buildActorTable();
    sysActorMessage msg;
    msg.code = gameMsg::kSetUp;
    msg.force = 1;
    zqNode::broadcast(this, &msg, msg.code);
    runState = 1;
}

bool Manager::askStart()
{
    gameMsgAnswer msg;
    msg.code = gameMsg::kStartQuery;
    msg.force = 1;
    zqNode::broadcast(this, static_cast<sysActorMessage*>(&msg), msg.code);
    msg.force = 0;
    sendOwner(this, msg.code, &msg);
    return msg.answer == 1;
}

void Manager::onStarted()
{
    sysActorMessage msg;
    msg.code = gameMsg::kStarted;
    msg.force = 1;
    zqNode::broadcast(this, &msg, msg.code);
    sendOwner(this, msg.code, &msg);
    gameRetryRegister(&state.injuries.notice, 375);
    gameRetryRegister(&state.events, 376);
    gameRetryRegister(randomSwitch, 10);
    gameRetryRegister(&state.restart.stoppageClock, 381);
    gameRetryRegister(restartRecord, 382);
    gameRetryRegister(&actorsRecord, 402);
    gameRetryRegister(&state.shootout, ShootoutState::kRetrySlot);
    gameMatchWideRecordsRegister(this);
    buildActorTable();
}

TeamManager* Manager::makeTeam(int side) { return gameTeamCreate(this, side, nullptr); }

bool Manager::makeReferees()
{
    if (referees == nullptr) {
        referees = new RefereeManager();
        sysActor::attachTo(this, referees);
        sysActor::addLink(this, referees);
    }
    return gameRefereesCreate(this, nullptr);
}

void Manager::buildActorTable()
{
    // Each side keeps its half of the slot table for the whole match: the
    // ends change at half time through the players' side, attack direction
    // and facing (the team data message), while the team AI, the cursors
    // and every per-side record pair a side with its slot half. Swapping
    // the halves as well handed the second half's players the other side's
    // ball players, keeper and team records.
    const int first = 0;
    Player* ref = (referees != nullptr && referees->referee != nullptr) ? referees->referee->body : nullptr;
    actors.entries[0].actor = ref;
    if (ref != nullptr)
        ref->st.slot = 0;
    for (int k = 0; k < 2; ++k) {
        const TeamManager* t = teams[k == 0 ? first : 1 - first];
        for (int p = 0; p < kGameLineUp; ++p) {
            const int slot = 1 + 11 * k + p;
            TeamPlayer* pl = t != nullptr ? gameTeamLineupTeamPlayerAt(t, static_cast<std::uint32_t>(p)) : nullptr;
            actors.entries[slot].actor = pl;
            squadPlayers[slot - 1] = pl;
            if (pl != nullptr)
                pl->st.slot = static_cast<std::uint8_t>(slot);
        }
    }
    for (int i = 0; i < kGameSlots; ++i)
        modelSlots[i] = actors.entries[i].actor;
    sysActorMessage msg;
    msg.code = gameMsg::kActorTableBuilt;
    sendOwner(this, msg.code, &msg);
}

}  // namespace game
