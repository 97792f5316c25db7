#pragma once
// The match work the manager's frame, set-up and event dispatch call into:
// the match start and pre-match steps, the phase handlers, the stoppage and
// restart work, the referee's tests, the players' sync and restart passes,
// the team AI steps, the records side and the screen transitions. Those not
// built yet are placeholders in gameManagerUnbuilt.cpp.
#include <cstdint>

#include "prg/game/gameTypes.h"

struct gameEventRequest;
class sysActor;
struct sysActorMessage;

// ---- set-up and teardown
void gameSyncReset();
void gameSyncMarkAllLocal();
void gamePlayerAiEventInit();
void gameReplayCreate(game::Manager* m);
void gameAiLearningRegister(game::Manager* m);
void gameStatsCreate(game::Manager* m);
// Gives up the match's hold on the statistics block (teardown).
void gameStatsRelease(game::Manager* m);
void gameAnimeManagerAddUser();
void gameAiLoadDirectionOrders(game::Manager* m);
bool gameAnimeArchivesLoading();
void gameRestartEndPending();
void gameRestartCountdownStart(game::Manager* m);
void gameStatsStart();

// ---- screen transitions (gameScreenFade.h has the rest): starts the
// transition of a match kind unless one runs, and answers whether the screen
// is free (true at once without a transition manager or for kind 0).
bool gameFadeStart(std::int32_t kind, sysActor* actor, float duration);
bool gameFadeIsBusy();

// ---- match start, phases and per-step helpers
void gameTopInit(game::Manager* m);
void gameTopPreMatch(game::Manager* m);
void gameTopPlaceSpot(game::Manager* m);
// The entry into top state 5 (match mode 4, the set-piece mode): a spot
// outside the allowed area starts at the centre spot.
void gameEnterSpotPlacement(game::Manager* m);
void gameShootoutStep(game::Manager* m);
bool gamePhaseStoppage(game::Manager* m);
bool gamePhaseDirectRestart(game::Manager* m);
void gamePhaseRestartPrepare(game::Manager* m);
void gameRestartSequence(game::Manager* m);
bool gamePhaseTeamChanges(game::Manager* m);
void gamePlayersLookStep(game::Manager* m);
void gameMotionEventStep(game::Manager* m);
void gameWatchBallNetted(game::AiEventRecord* record);
void gameClockAddedTimeStep(game::Manager* m);
void gameOpenPlayCursorStep(game::Manager* m);
void gameCheckDownPlayers(game::Manager* m);
bool gameRefereeDeadBallTest(game::Manager* m);
void gamePlayersRestartReset();
void gameSyncApplyStep(int which);
void gameSyncSendStep();
void gameSyncReceive();
// A network match's sync frame of the match frame: what this machine posted
// since the last one goes out and the peers' frames are taken up, in every
// phase (a restart's placings travel as much as open play's runs).
void gameSyncFrameStep();
// The network halves of the three sync steps above: the message records set
// to none, one received record applied (ball, token, cursor, team), the
// posted records sent.
void gameSyncResetRecords();
void gameSyncApplyReceived(int which);
void gameSyncSendPosted();
void gameTeamManagementStep(game::Manager* m);
void gameTeamSupportStep(game::Manager* m);
void gameReplayStepRecord(game::Manager* m);
void gameEventLogStep(game::Manager* m);
void gameAnimeUpdaterFlush();
void gameDisplaySceneUpdate();
void gameCameraEnsureMode(game::Manager* m, std::int32_t mode);
// The camera side: a message handed on to the camera manager; the restart
// code's camera step of a refresh (true when it changed the camera mode).
void gameCameraForward(game::Manager* m, sysActorMessage* message);
bool gameRestartCameraStep(game::Manager* m);
// What hears of sheets applied from the screens: the in-match menu, the
// LAN side's substitution check and the team AI. The LAN side's check goes
// by a name of its own: `gameSubstitutionCheck` is the dead-ball sequence's
// answer whether a substitution is due at this stoppage.
void gameMatchMenuRefresh();
void gameLanSubstitutionCheck(game::Manager* m);
bool gameSubstitutionCheck(game::Manager* m);
// The team AI hears that a side's sheet was applied (its line-up, takers
// and substitutions edited on a screen): the side's plan takes the team's
// substitution record again and drops a pending change that no longer
// agrees with the team's line-up: the re-sync a team runs after a team
// change of its own, and all the notice does.
void gameAiTeamSheetApplied(int side);
// The set-piece and injury work of the event notes.
void gameClearPenaltyArea(game::Manager* m);
void gameUpdateInjuryDisplay(game::TeamManager* team, std::uint8_t squadIndex);
bool gameCameraCanStep(game::Manager* m);
void gameSendTeamData(game::Manager* m, std::int32_t a, std::int32_t b, sysActor* target);
// The database's statistics byte of a squad entry for the team data.
std::uint8_t gameTeamFieldByte(const game::SquadEntry& entry);
void gamePauseReset(game::Manager* m);
// Both sides' kicking orders for a shoot-out, built with the smaller of the
// two sides' counts of players who may take part.
void gameBuildShootOutOrders(game::Manager* m);
// The players of a side who may take part in a shoot-out: those on the
// pitch (line-up positions 0..10) who are neither sent off nor gone.
std::int32_t gameShootOutCount(const game::TeamManager* t);

// ---- match start: the card minutes, the follow-ups, the restart code's
// state tests, and the process-wide start-request byte (2 is kept; a
// match mode 6 start sets 1).
extern std::uint8_t gameStartRequest;
void gameReleaseFollowUps();
// slot 0 or 1 of the player's card minutes; a slot already set is kept.
void gameNoteCardMinute(game::Player* player, int slot);
bool gameIsThrowInDead();
bool gameIsCornerSetUp();
bool gameIsFreeKickSetUp();
// What the match start and its per-frame steps call of the officials, the
// team AI, the records side, the players' injuries and the players' looks
// and motion events.
void gameTimeUpCountersClear(game::RefereeManager* referees);
void gameAiTeamManagementInit(game::Manager* m);
// The highlight store's best value to 0x7fffffff and its table cleared.
void gameHighlightReset(game::Manager* m);
void gameStatisticsCollectorReset(game::Manager* m);
void plLookRefresh(game::Player* player);
void plMotionEventStep(game::Player* character);

// ---- restart and stoppage work of the event dispatch
void gameSetClockRunning(std::uint8_t value);
void gameSetRestartTypeAndPhase4(game::Manager* m, std::uint8_t type);
void gameEnterStoppage(game::Manager* m, gameEventRequest* r);
void gameOnOutOfPlayEvent(game::Manager* m, gameEventRequest* r);
void gameOnOffsideEvent(game::Manager* m, gameEventRequest* r);
void gameOnFoulWhistleEvent(game::Manager* m, gameEventRequest* r);
void gameDecideStoppage(game::Manager* m, std::uint8_t reason);
void gameRestartStoppageStep(game::Manager* m);
void gameRestartType8(game::Manager* m, gameEventRequest* r);
void gameRestartType9(game::Manager* m, gameEventRequest* r);
void gameRestartStart(game::Manager* m);
void gameApplyRestartPlacement(game::Manager* m, gameEventRequest* r);
void gameOnContactEvent(game::Manager* m, gameEventRequest* r);
void gameOnContactEventWithImpact(game::Manager* m, gameEventRequest* r);
std::int32_t gameActionForDownPlayer(game::Player* p);
void gameSetRestartTakers(game::Manager* m, gameEventRequest* r);
void gameSetEndOfPeriodAnswers(game::Manager* m, gameEventRequest* r);
void gameRestartType21(game::Manager* m, gameEventRequest* r);
void gameSpecialType22(game::Manager* m, gameEventRequest* r);
void gameRestartPrepare(game::Manager* m);
void gameReplayStop(game::Manager* m);
void gameSceneEvent24(game::Manager* m, gameEventRequest* r);
void gameSceneEvent27(game::Manager* m, gameEventRequest* r);
void gameOnRefereeSignalEnd(game::Manager* m);
bool gameTimeUpEndTest(game::Manager* m, std::uint8_t outKind);
bool gameEndAdvantage(game::Manager* m, std::uint8_t outKind);
bool gameLanPeersReady();
// The LAN session's state word (0 when no session exists).
std::int32_t gameLanLayerState();
void gamePauseMenuStoppage(game::Manager* m);

// ---- the records side of the summaries: the record store, the replay
// manager, the shared replay data and the database's statistics detail.
struct gameMatchSummary;
void gameStatisticsDetailReset(void* statistics);
// Clears the replay manager's two pending flags and its pending count
// (nothing sets them yet: they hold 0). Clearing the shared replay data as
// well when the second flag is clear is left to the replay data's owner
// (gameReplayPending.cpp says why).
void gameReplayResetPending(game::Manager* m);
bool gameReplayFlag(game::Manager* m, int which);  // 0 the first flag, 1 the second
bool gameReplayTest(game::Manager* m);
// The replay manager's pending count: how many frames a type-3 summary keeps.
std::uint32_t gameReplayCount(game::Manager* m);
void gameReplayTellType(game::Manager* m, std::int32_t type);
void gameReplayDataTake(const gameMatchSummary& summary);
void gameReplayDataKeep(std::uint8_t modeByte1, std::uint8_t minute, std::uint8_t slotA, std::uint8_t slotB);
bool gameRecordStorePlaying(game::Manager* m);
void gameRecordStorePause(game::Manager* m, std::uint8_t a, std::uint8_t a2, std::uint8_t b, std::uint32_t c);
void gameRecordStoreScores(game::Manager* m, std::uint16_t side0, std::uint16_t side1);
void gameRecordStoreSetType(game::Manager* m, std::uint8_t type);
void gameRecordStoreStore(game::Manager* m, std::uint32_t argument);
// The referee manager's count that a type-1 record summary adds to half the
// frame rate.
std::uint32_t gameRefereeReplayCount(game::Manager* m);
