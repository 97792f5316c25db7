#pragma once
// What the replay manager and its channels use of the rest of the match,
// the camera and the animation, in one place.
#include <cstdint>

class sysPadController;
struct gameMatchSummary;

namespace game {

class Manager;
class Player;
class ReplayManager;
class ReplayCamera;
class ReplayBallChannel;
class ReplayPlayerChannel;
struct ReplayNode;

// The character of frame entry e (0..10 home, 11..21 away in squad order,
// 22 the referee, 23 and 24 the linesmen); null when absent.
Player* gameReplayCharacter(Manager* m, std::uint32_t e);
// Notification kind 22 with a value.
void gameReplayNotify(std::uint32_t value);
// The display messages to the stadium's scene owner: a frame's
// presentation byte (0x2040001, as its flags) and the object kinds to show
// (0x2040002, with its flags word).
void gameReplayPostPresentation(std::uint8_t presentation);
void gameReplayPostObjectKinds(std::uint32_t flags, std::uint32_t show);
// The first analog value of a pad with at least two axes; 0 without.
float gameReplayPadAnalog(const sysPadController* pad);
// True when controller 0 or 1 is assigned to a cursor.
bool gameReplayPadsActive(Manager* m);

// While a screen transition is still in its first part the play head
// stands.
bool gameReplayFadeHoldsHead();

// What the replay shows of a character at a frame: its model placed at the
// channel's position and facing, and its motion started on the frame's
// recorded snapshot.
void gameReplayPoseCharacter(ReplayPlayerChannel* c, const ReplayNode* a, float fraction);
// Shows or hides the borrowed character's model for the replay.
void gameReplayShowCharacter(ReplayPlayerChannel* c, bool on);

// ---- still to come elsewhere (placeholders)

// Characters of the replay's own, rebuilt from the match snapshot's player
// records: true while they are still being built. The snapshot's player
// records come with the match summary's replay form; until then the
// replay borrows the live characters (answers false).
bool gameReplayRebuildCharacters(ReplayManager* r);

// The animation rebuild of a character from its recorded snapshots (the
// animation player's tracks and part tracks).
void gameReplayRebuildAnimation(ReplayPlayerChannel* c, const ReplayNode* node, float fraction, float distance,
                                bool firstFrame, bool primary, bool unblended);
// A linesman's flag put into the recorded hand (the right hand when set).
void gameReplayLinesmanFlag(ReplayPlayerChannel* c, bool rightHand);
// The ball placed in the holder's hand (the holder's hand bone matrix).
void gameReplayBallInHand(ReplayBallChannel* c, const ReplayNode* node, float fraction);
// The goal nets' replayed contact (a radius below 0: a character's seven
// body points) and the goal objects' moving or still step.
void gameReplayGoalNet(const float* point, std::uint8_t net, std::int32_t side, float radius, bool moving);
// The menu layer's current dialog lets the replay be skipped.
bool gameReplayDialogAllowsSkip();
// The motion archive of a recorded archive index, required into an
// animation archive slot (4..6); true when one was asked for.
bool gameReplayRequireArchive(std::uint32_t slot, std::uint32_t index);
// The replay information overlay (0x3000031) with the target's name.
void gameReplayInfoOverlay(ReplayManager* r);
// The replay camera of the match camera (gameReplayCamera.cpp): its types' work, its
// per-frame operations, its pad control and the copy of the match view.
void gameReplayCameraTypeWork(ReplayCamera* c);
void gameReplayCameraUpdate(ReplayCamera* c);
void gameReplayCameraSecondUpdate(ReplayCamera* c);
bool gameReplayCameraPad(ReplayCamera* c, std::uint8_t pad);
void gameReplayCameraCopyView(ReplayCamera* c);
// The match's referee facts a foul replay reads (foul slot, spot, marker,
// R) and the stoppage facts of the last-stoppage clip.
void gameReplayRefereeFacts(Manager* m, std::uint8_t* foulSlot, float spot[2], std::uint32_t* length);
void gameReplayFoulMarker(std::uint32_t frame, float value, bool on);
// The pad that controls a replay about a player, chosen through the
// cursors (16: none).
std::uint8_t gameReplayChoosePad(Manager* m, std::uint8_t focusSlot);
// The match's side-swap flag.
bool gameReplaySideSwap();
// The store's match snapshot (the replay record's header): the scene code
// of the last request, and the two team records, each starting with the
// side's team id.
constexpr std::uint32_t kReplaySnapshotSceneCode = 6;
constexpr std::uint32_t kReplaySnapshotTeams = 8;
constexpr std::uint32_t kReplaySnapshotTeamSize = 76;
// The team id of a side's team record in the snapshot.
std::int32_t gameReplaySnapshotTeamId(int side);
// The player, kit and official records of a match summary put into the
// snapshot, from which the replay's own characters are rebuilt.
void gameReplaySnapshotRecords(const gameMatchSummary& summary);

// The match display object's mode byte that a frame record notes as its
// presentation byte (0 until the display object exists).
std::uint8_t gameReplayPresentationByte(Manager* m);
// The highlight candidate of a replay request.
void gameReplayOfferHighlight(Manager* m, std::int32_t type);

// The replay of an incident that the cut-scene system asks for once the
// incident's scene has ended: form 1 replays the live recording, form 2 a
// kept highlight clip (index); type is the incident's replay type.
void gameReplayIncidentRequest(Manager* m, std::int32_t form, std::uint8_t type, std::uint8_t index);
// What an incident request uses of highlight selection: letting go of the
// incident's arming and of the kept clips, and choosing a kept clip.
void gameHighlightIncidentRelease(Manager* m);
bool gameHighlightChooseClip(Manager* m, std::uint8_t index);
// Whether the stoppage facts of the foul and stoppage replays are taken
// from the match.
bool gameReplayStoppageFactsReady();

}  // namespace game
