// Which match-wide values go into which retry record. The match start
// registers two static records of the restart code under 377 and 378, one
// of the play code under 379 and one of the AI code under 407, without
// saying what they hold. Here 377 is the throw-in record (the restart
// code's record with its own 18-byte image); 378 carries the rest of the
// restart and stoppage values and the set the restart's motion archive
// slot holds; 379 the player code's match-wide values and
// the match's ball-play and touch values; 407 the team AI frame's values,
// the AI event record and what the cursor manager keeps beside its own
// record (the AI's ball players among it). Anything a later frame reads back and that no
// other record saves belongs in one of them: a value left out makes a
// retried match play differently from the frame it was put back at.
#include "prg/game/gameMatchWideRecords.h"

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameFieldRecord.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerTrickGestures.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/restart/gameRestartServices.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

namespace {

using game::MatchState;

// The records name every field of these records: a field added to one of
// them must be named below as well (then the size here follows it).
static_assert(sizeof(plMatchShared) == 932, "name the new field in the play values record");
static_assert(sizeof(gameAiFrameGlobals) == 208, "name the new field in the AI values record");
static_assert(sizeof(game::AiEventRecord) == 44, "name the new field in the AI values record");
static_assert(sizeof(game::RestartFlow) == 216, "name the new field in the restart values record");

void nameRestartValues(gameFieldRecord& r, MatchState& s)
{
    r.add(s.restartType);
    r.add(s.restartKind);
    r.add(s.clockRunning);
    r.add(s.restartWaitSlot);
    r.add(s.restartWords);
    r.add(s.restartRequestByte);
    r.add(s.restartSelection);
    r.add(s.restartRequested);
    MatchState::StartRecords& st = s.start;
    r.add(st.addedTimeAnnounced);
    r.add(st.lookMode);
    r.add(st.cutSceneRequest);
    r.add(st.changesLeft);
    r.add(st.restartHold);
    r.add(st.card.present);
    r.add(st.card.id);
    r.add(st.second.flag);
    r.add(st.second.id);
    r.add(st.third.flag);
    r.add(st.third.values);
    r.add(st.third.ids);
    r.add(s.stoppageSpot);
    r.add(s.outKind);
    r.add(s.restartWait);
    r.add(s.outfieldHold);
    r.add(s.goalScorer);
    r.add(s.goalSecond);
    r.add(s.ownGoalFlag);
    r.add(s.injuries.playerDown.flag);
    r.add(s.injuries.playerDown.id);
    r.add(s.injuries.needsReplacing.flag);
    r.add(s.injuries.needsReplacing.id);
    r.add(s.phaseFrames);
    r.add(s.phaseFramesOf);

    game::RestartFlow& f = s.restart;
    r.add(f.indirectFreeKick);
    r.add(f.preferredTakers);
    r.add(f.preferredNumber);
    r.add(f.cardState);
    r.add(f.foulClass);
    r.add(f.answersPresent);
    r.add(f.presentationCountdown);
    r.add(f.restartDone);
    r.add(f.takerChanged);
    r.add(f.pauseMenuOpen);
    r.add(f.substitutionRequest);
    r.add(f.replayRequest);
    r.add(f.replayCount);
    r.add(f.sideFlags);
    r.add(f.sideFlagsMirror);
    r.add(f.aiPlacement);
    r.add(f.takerFacing);
    r.add(f.takerIdCopy);
    r.add(f.ceremonyDone);
    r.add(f.followUp);
    r.add(f.placeNext);
    r.add(f.waitReferee);
    r.add(f.readyFrames);
    r.add(f.readySeconds);
    r.add(f.lastHolder);
    r.add(f.waitFrames);
    r.add(f.kickOffCounter);
    r.add(f.lastContactId);
    r.add(f.restartKickFlag);
    r.add(gameRestartAimFlag());
    r.add(f.defendingSide);
    r.add(f.ballPlayers);
    r.add(f.previousTakers);
    r.add(f.firstTaker);
    r.add(f.firstTakerChanged);
    r.add(f.pendingId);
    r.add(f.specialSubState);
    r.add(f.specialPlayer);
    r.add(f.ballHoldPoint);
    r.add(f.whistlePresentation);
    r.add(f.foulAward);
    r.add(f.reactionPending);
    r.add(f.sentOffCount);
    r.add(f.goalLineAnswer);
    r.add(f.standInPosted);
    r.add(f.cornerPostGuard);
    r.add(f.cornerFarPost);
    r.add(f.penaltyTargetClass);
    r.add(f.penaltyKickFlag);
    r.add(f.penaltyContactFrame);
    r.add(f.aimDisplay);
    r.add(f.freeKickDisplay);
    r.add(f.wallWaitPosted);
    r.add(f.replayArmed);
    r.add(f.wantedArchive);
    r.add(f.object.stateFlag);
    r.add(f.object.noWallFlag);
    r.add(f.object.freeKickNominee);
    r.add(f.object.repeatFlag);

    gameSetPieceValues& sp = gameSetPieceShared();
    r.add(sp.shotSpeed);
    r.add(sp.contactFrame);
    r.add(sp.quickTakerSlot);
    r.add(sp.holdFrames);
    r.add(sp.kickReference);
    r.add(sp.targetX);

    r.add(s.sceneBlock);
    r.add(s.cursorBlockId);
    r.add(s.situationByte);
    r.add(s.restartBallAtRest);
    r.add(s.sideStanding);
    r.add(gameRestartArchiveSet, gameRestartArchiveKeep);
}

void namePlayValues(gameFieldRecord& r, MatchState& s)
{
    plMatchShared& p = plShared();
    for (plBallTargetEntry& e : p.ballTargets) {
        r.add(e.ownFlag);
        r.add(e.reactFlag);
        r.add(e.ownPoint);
        r.add(e.sharedPoint);
        r.add(e.ownFrame);
        r.add(e.sharedFrame);
        r.add(e.stamp);
    }
    r.add(p.frameCounter);
    r.add(p.playerStepSwitch);
    r.add(p.optionByte);
    r.add(p.flagByte436);
    r.add(p.callBlock);
    r.add(p.syncOwner);
    r.add(p.closeSupport);
    r.add(p.motionChoiceDir);
    r.add(p.motionChoiceMirror);
    r.add(p.motionChoiceLift);
    r.add(p.lastKickKind);
    r.add(p.receptionLimitA);
    r.add(p.receptionLimitB);
    r.add(p.contactWindow);
    r.add(p.contactVeto);
    r.add(p.contactHoldOff);
    r.add(p.playCounter);
    r.add(p.defendZone);
    r.add(p.contactHoldOffTime);
    r.add(p.touchStickBits);
    r.add(p.takeTestWord);
    r.add(p.optionWord);
    r.add(p.kickAssist);
    r.add(p.lookSwitch);
    r.add(p.keeperSaveFlagCopy);
    r.add(p.keeperClaimFlags);
    r.add(p.keeperCatchPoint);
    r.add(p.keeperCatchDistance);
    r.add(p.contactAngle);
    r.add(p.contactBone);
    r.add(p.nearestBodyPoint);
    r.add(p.teamTouchFlag);
    r.add(p.keeperPlanValue);
    r.add(p.matchModeBits);
    r.add(p.keeperBallFlag);
    r.add(p.hookSide);
    r.add(p.keeperActVariant);
    r.add(p.dribbleFlags);
    r.add(p.planPoint);
    r.add(p.padHoldCount);
    r.add(p.kickGeometry.contactDist2D);
    r.add(p.kickGeometry.strikeLock);
    r.add(p.kickGeometry.holderSlotNext);
    r.add(p.kickGeometry.sideKeeperFlag);
    r.add(p.kickGeometry.knockPoint);

    r.add(s.selectionCurrent);
    r.add(s.selectionPrevious);
    r.add(s.selectionSingle);
    r.add(s.selectionSixth);
    r.add(s.event17Selection);
    r.add(s.pauseRequests);
    r.add(s.eventPlayerId);
    r.add(s.eventStateByte);
    r.add(s.eventWord);
    r.add(s.crtRandValue);
    // The draw's state, not only its last value: a kick-off after a goal
    // draws from it, and a frame put back before the goal must draw the
    // same numbers again.
    r.add(gameCrtState());
    r.add(s.actorPositions);
    r.add(s.shortSideMarker);
    r.add(s.shortSide);
    r.add(s.lineUpChanged);
    r.add(s.announcedSubs);
    r.add(s.announcedSubsHigh);
    r.add(s.teamChange);
    r.add(s.tacticsChange);
    r.add(s.sideOptions);
    r.add(s.ballHolderId);
    r.add(s.ballControllerId);
    r.add(s.recoverLock);
    r.add(s.gameToucherLog);
    r.add(s.gameToucherFrames);
    r.add(s.repeatTouchCount);
    r.add(s.holderTouchCount);
    r.add(s.holderTouchId);
    // The match's ball-touch list: the touches of a retried frame are
    // pushed onto it as they were the first time.
    gameBallTouchList& touches = *gameBallTouches();
    for (gameBallTouchEntry& e : touches.entries) {
        r.add(e.type);
        r.add(e.toucher);
        r.add(e.flagBits);
        r.add(e.x);
        r.add(e.z);
        r.add(e.frame);
        r.add(e.kickKind);
        r.add(e.touchKind);
        r.add(e.flag);
        r.add(e.playDistanceSq);
        r.add(e.restartKind);
    }
    r.add(touches.flags);
    r.add(touches.open);
    r.add(touches.openToucher);
    r.add(touches.openFrame);
    r.add(touches.openFlags);
    r.add(touches.setPieceTaken);
    r.add(s.gameSideLostBall);
    r.add(s.ballLandingPoint);
    r.add(s.kickTarget);
    r.add(s.passTarget);
    r.add(s.runCheckMode);
    r.add(s.plSteerOverride);
    r.add(s.gameMotionContactPoint);
    r.add(s.kickGauge);
    r.add(s.gameReplayBallFlag);
    r.add(s.gameReplayPlayerFlag);
    r.add(s.padRecords);
    r.add(s.freeRunAllPlayers);
    r.add(s.result.penaltiesEnabled);
    r.add(s.result.forcedResult);
    r.add(s.result.forcedLoser);
    r.add(s.result.shootOutGoals);
    r.add(s.specialMode);
    r.add(s.status.eventActors);
    r.add(s.status.presentationChanged);
    r.add(s.status.preferredCursorSlots);
    r.add(s.status.currentCursorSlot);
    r.add(s.status.spotPoint);

    game::plTrickGestures& t = game::gameTrickGestures();
    r.add(t.owner);
    r.add(t.idle);
    r.add(t.pressA);
    r.add(t.pressB);
    r.add(t.timerA);
    r.add(t.timerB);
    r.add(t.rollState);
    r.add(t.rollSide);
    r.add(t.rollAngle);
    r.add(t.rollTimer);
    r.add(t.tapForward);
    r.add(t.tapForwardTimer);
    r.add(t.tapBack);
    r.add(t.tapBackTimer);
    r.add(t.flick);
    r.add(t.flickTimer);
    r.add(t.flickAngle);
    r.add(t.lift);
    r.add(t.liftTimer);
    r.add(t.mask);
}

void nameShape(gameFieldRecord& r, gameAiShapeSide& s)
{
    r.add(s.frontX);
    r.add(s.midX);
    r.add(s.lineX);
    r.add(s.thirdX);
    r.add(s.lowZ);
    r.add(s.highZ);
    r.add(s.flankFront);
    r.add(s.flankRear);
    r.add(s.lineSlot);
    r.add(s.thirdSlot);
}

// The cursor manager's values beside its own record: the team AI's ball
// players of each side, the pad bindings and count bytes of the set-up and
// the players' stick fields (the aim latch runs on across frames).
void nameCursorValues(gameFieldRecord& r, game::CursorManager& c)
{
    r.add(c.aiBallPairs);
    r.add(c.padSides);
    r.add(c.padExtra);
    r.add(c.countBytes);
    for (gamePlayerStickFields& f : c.playerSticks) {
        r.add(f.stickAngle);
        r.add(f.stick2Angle);
        r.add(f.stickMagnitude);
        r.add(f.stick2Magnitude);
        r.add(f.aimLatch);
    }
}

void nameAiValues(gameFieldRecord& r, MatchState& s)
{
    gameAiFrameGlobals& a = s.aiFrame;
    r.add(a.ballPoint);
    r.add(a.selectTurnCount);
    r.add(a.heldBallSpot);
    r.add(a.strategyActive);
    r.add(a.trapCountdown);
    r.add(a.openMates);
    r.add(a.candidatePair);
    r.add(a.ownHalfThreat);
    r.add(a.firstBeaten);
    r.add(a.coverBehind);
    r.add(a.pushLevel);
    r.add(a.tacticsControl);
    r.add(a.sidePad);
    r.add(a.strategySlots);
    r.add(a.strategyFormation);
    r.add(a.strategyLatch);
    r.add(a.modifierUsed);
    r.add(a.comLevelSetting);
    r.add(a.matchOptionFlags);
    nameShape(r, a.shape[0]);
    nameShape(r, a.shape[1]);
    r.add(a.matchMode);
    r.add(a.aiHold);
    r.add(a.decisionStart);
    r.add(a.strategyLevel);
    r.add(a.buildUpCap);
    r.add(a.goalLineOpen);
    r.add(a.stepUp);

    game::AiEventRecord& e = s.aiEvents;
    r.add(e.flags);
    r.add(e.armed);
    r.add(e.stepNumber);
    r.add(e.ballBounceCount);
    r.add(e.ballBouncedFlag);
    r.add(e.lastKickerSlot);
    r.add(e.lastKickerPos);
    r.add(e.lastKickerFacing);
    r.add(e.kickCountdown);
    r.add(s.teamStrength);
    r.add(s.teamAiMask);
    r.add(s.secondHold);
    r.add(s.thirdHold);
    r.add(s.foulFlagF);
    r.add(s.foulFlagS);
    r.add(s.playerPairing);
    r.add(s.playerFlag);
}

}  // namespace

gameFieldRecord& gameRestartValuesRecord()
{
    static gameFieldRecord record;
    return record;
}

gameFieldRecord& gamePlayValuesRecord()
{
    static gameFieldRecord record;
    return record;
}

gameFieldRecord& gameAiValuesRecord()
{
    static gameFieldRecord record;
    return record;
}

void gameMatchWideRecordsRegister(game::Manager* m)
{
    if (m == nullptr)
        return;
    MatchState& s = m->state;
    gameFieldRecord& restart = gameRestartValuesRecord();
    gameFieldRecord& play = gamePlayValuesRecord();
    gameFieldRecord& ai = gameAiValuesRecord();
    restart.clearFields();
    play.clearFields();
    ai.clearFields();
    nameRestartValues(restart, s);
    namePlayValues(play, s);
    nameAiValues(ai, s);
    if (m->cursors != nullptr)
        nameCursorValues(ai, *m->cursors);
    ai.afterRestore = gameAiPairAnglesForget;
    restart.afterRestore = gameRestartArchivePutBack;
    gameRetryRegister(&s.restart.throwIn, kRetryThrowInSlot);
    gameRetryRegister(&restart, kRetryRestartValuesSlot);
    gameRetryRegister(&play, kRetryPlayValuesSlot);
    gameRetryRegister(&ai, kRetryAiValuesSlot);
}
