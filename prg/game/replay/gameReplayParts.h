#pragma once
// What the replay manager and its channels use of the rest of the match,
// the camera and the animation, in one place.
#include <cstdint>
#include <string>

class sysPadController;
struct gameReplayStatusMsg;
struct gameMatchSummary;
struct gameAnimeRequest;

namespace game {

class Manager;
class Player;
class ReplayManager;
struct ReplayMatchFacts;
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

// The motion a frame records for a character: what the animation rebuild
// compares between neighbouring frames.
struct ReplayMotionKey {
    std::uint16_t motion = 0;
    float time = 0.0f;
    bool mirror = false;
    std::int16_t counter = 0;  // blend counter, counting down to 0
    std::int16_t length = 0;   // blend length
    std::int16_t mode = 0;     // blend mode
};
ReplayMotionKey gameReplayMotionKey(const ReplayNode* n, std::int32_t entry);
// How the pose at the play head is made when no blend of the recording is
// running: base's motion, with second's laid over it by weight. Pattern 1
// the next frame repeats the one after it, 2 the head's frame repeats the
// next, 3 a motion change ahead, 4 a motion change behind, 0 none (and
// always without blending).
struct ReplayMotionBlend {
    std::int32_t pattern = 0;
    const ReplayNode* base = nullptr;
    const ReplayNode* second = nullptr;
    float weight = 0.0f;
};
ReplayMotionBlend gameReplayMotionPattern(const ReplayNode* c, std::int32_t entry, float h, bool blending);
// While the recording shows a blend (a positive counter at the head's frame
// or the next): the frame the blend began from, the last cut after it with
// its weight, and the next frame with its weight (null: none). False when
// no blend runs.
struct ReplayHistoryBlend {
    const ReplayNode* base = nullptr;
    const ReplayNode* cut = nullptr;
    float cutWeight = 0.0f;
    const ReplayNode* next = nullptr;
    float nextWeight = 0.0f;
};
bool gameReplayHistoryBlend(const ReplayNode* c, std::int32_t entry, float h, bool blending, ReplayHistoryBlend* out);

// The animation rebuild of a character from its recorded snapshots: the
// body's pose from the recorded motions around the play head, the head,
// face, reaches and hands blended between the two frames, and the part
// motions (see gameReplayRebuild.cpp).
void gameReplayRebuildAnimation(ReplayPlayerChannel* c, const ReplayNode* node, float fraction, float distance,
                                bool firstFrame, bool primary, bool unblended);

// A linesman's flag put into the recorded hand (the right hand when set);
// the prop as it was is put back with the borrowed character.
void gameReplayLinesmanFlag(ReplayPlayerChannel* c, bool rightHand);
void gameReplayRestoreProp(ReplayPlayerChannel* c);
// The ball placed at its holder's hand (the frame's holder channel of the
// replay manager and its hand selector), turned by the recorded rotation in
// the hand's frame; false when there is no such hand to hold it.
bool gameReplayBallInHand(ReplayBallChannel* c, const ReplayNode* node, ReplayManager* r);
// The ball's replayed contact with the net of a side (0 the goal at
// positive x); the goal objects' moving or still step.
void gameReplayGoalNet(const float* point, std::uint8_t net, std::int32_t side, float radius, bool moving);

// The replay's own characters, made channel by channel from the match
// snapshot's records (the ball of its kind, the players and the officials
// in their looks and kits): true while a channel before the next one is
// not ready yet (the next call goes on from there).
bool gameReplayRebuildCharacters(ReplayManager* r);
// The replay's head coaches (gameReplayCoaches.cpp): made after the
// channels; bound and their props' files asked for with the channels'
// creation; part of the channels' readiness; placed at their benches when
// the replay sets up; posed with every played frame; released with the
// channels (true once everything is gone).
void gameReplayBuildCoaches(ReplayManager* r);
void gameReplayCoachesLoad(ReplayManager* r);
bool gameReplayCoachesReady(ReplayManager* r);
void gameReplayCoachSetup(ReplayManager* r);
void gameReplayCoachesFrame(ReplayManager* r);
bool gameReplayReleaseCoaches(ReplayManager* r);
// At the replay manager's end: released, or dropped when they cannot be.
void gameReplayDropCoaches(ReplayManager* r);

// The menu layer's current dialog lets the replay be skipped.
bool gameReplayDialogAllowsSkip();
// The motion archive of a recorded archive index, required into an
// animation archive slot (4..6); true when one was asked for.
bool gameReplayRequireArchive(std::uint32_t slot, std::uint32_t index);
// The replay information overlay (0x3000031) with the target's name.
void gameReplayInfoOverlay(ReplayManager* r);
// How far the play head stands from the replay's start towards its end
// (0..1, around the ring; 0 for an empty range).
float gameReplayProgress(const ReplayManager& r);
// The replay's status as the information overlay posts it; the followed
// player's name is kept in `name`, at which the message points.
void gameReplayStatusOf(const ReplayManager& r, gameReplayStatusMsg* msg, std::string* name);
// The name and shirt number in the snapshot's record of the player of a
// channel (1..22); false when the channel has no named player.
bool gameReplaySnapshotPlayer(std::uint8_t channel, std::string* name, std::uint8_t* number);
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
// The foul replay's line on the pitch shown at a place (on) or taken away,
// told to the replay's owner.
void gameReplayFoulMarker(ReplayManager* r, bool on, float value);
// The referee's marker value of the last offside: the place of the line
// its replay shows.
float gameReplayRefereeMarkerValue(const Manager* m);
// The pad that controls a replay about a player, chosen through the
// cursors (16: none).
std::uint8_t gameReplayChoosePad(Manager* m, std::uint8_t focusSlot);
// The match's side-swap flag.
bool gameReplaySideSwap();
// The store's match snapshot: the replay record's 3,232-byte header, from
// which the replay's own characters are made. It travels with a saved
// replay record, so every value read from it is checked. Little-endian:
//
//    0 display value              1 ball kind
//    4 frame word (16 bits)       6 scene code of the last request
//    7 rate byte: bit 7 recorded at half rate, bits 0..6 the mode value
//      (0: the sides wear the substitute kits 0xd4 and 0xd5, no head
//      coaches come)
//    8 the home team record, 84 the away one, 76 bytes each:
//        0 team id (32 bits)      4 kit choice (the uniform the side wears)
//       12 head coach model byte  13 head coach looks (60 bytes)
//       73 line-up position of the captain (255: not on the pitch)
//  160 22 player records of 128 bytes, home line-up positions 0..10 then
//      the away ones, each as the side's team set-up dresses his model:
//        0 looks (the 60-byte packed appearance)
//       60 shirt name (16 bytes, as printed)    76 name (46 bytes)
//      122 shirt number   123 goalkeeper (his outfit)   124 present
// 2976 officials byte (the officials' costume variant)
// 2977 3 official records of 85 bytes (referee, first and second
//      linesman): 0 looks (60 bytes), 60 present
constexpr std::uint32_t kReplaySnapshotDisplay = 0;
constexpr std::uint32_t kReplaySnapshotBallKind = 1;
constexpr std::uint32_t kReplaySnapshotFrameWord = 4;
constexpr std::uint32_t kReplaySnapshotSceneCode = 6;
constexpr std::uint32_t kReplaySnapshotRate = 7;
constexpr std::uint32_t kReplaySnapshotTeams = 8;
constexpr std::uint32_t kReplaySnapshotTeamSize = 76;
constexpr std::uint32_t kReplayTeamKit = 4, kReplayTeamCoachModel = 12, kReplayTeamCoachLooks = 13,
                        kReplayTeamCaptain = 73;
constexpr std::uint32_t kReplaySnapshotPlayers = 160;
constexpr std::uint32_t kReplaySnapshotPlayerSize = 128;
constexpr std::uint32_t kReplayPlayerLooks = 0, kReplayPlayerShirtName = 60, kReplayPlayerName = 76,
                        kReplayPlayerNumber = 122, kReplayPlayerKeeper = 123, kReplayPlayerPresent = 124;
constexpr std::uint32_t kReplayLooksSize = 60, kReplayShirtNameSize = 16, kReplayNameSize = 46;
constexpr std::uint32_t kReplaySnapshotOfficialsByte = 2976;
constexpr std::uint32_t kReplaySnapshotOfficials = 2977;
constexpr std::uint32_t kReplaySnapshotOfficialSize = 85;
constexpr std::uint32_t kReplayOfficialLooks = 0, kReplayOfficialPresent = 60;
static_assert(kReplaySnapshotPlayers == kReplaySnapshotTeams + 2 * kReplaySnapshotTeamSize);
static_assert(kReplaySnapshotOfficialsByte == kReplaySnapshotPlayers + 22 * kReplaySnapshotPlayerSize);
static_assert(kReplaySnapshotOfficials + 3 * kReplaySnapshotOfficialSize == 3232);
// The team id of a side's team record in the snapshot.
std::int32_t gameReplaySnapshotTeamId(int side);
// The match's records put into the snapshot when a replay is asked for:
// the display value, the ball kind and the rate byte, each side's kit and
// captain, the 22 players' and the three officials' looks (the captain's
// line-up position is the summary's).
void gameReplaySnapshotRecords(const gameMatchSummary& summary);
// The same into any header (kDatmanReplayHeaderSize bytes) from a match.
void gameReplayWriteSnapshotRecords(std::uint8_t* header, Manager* m, const gameMatchSummary* summary);
// A highlight scene's players in the store's snapshot: each line-up
// position of a side present gets the record of the squad member the
// scene's line-up names there (not whoever stands there now), the side's
// captain is the position holding its side byte's member (255: none), and
// the frame word takes the live record's write index.
void gameReplaySceneSnapshotRecords(Manager* m, const std::uint8_t lineUp[22], const std::uint8_t sideBytes[2]);
// The model request of the character of a channel (1..22 the players,
// 23..25 the officials) from a header's records: the looks, the shirt name
// (copied into shirt, 17 bytes, which the model keeps), the outfit, and
// the side's team and kit. False (the request untouched) when the record
// is not present.
bool gameReplaySnapshotRequest(const std::uint8_t* header, std::uint32_t channel, gameAnimeRequest* request,
                               char* shirt);

// The match display object's mode byte that a frame record notes as its
// presentation byte and a replay saves and gives back.
std::uint8_t gameReplayPresentationByte(Manager* m);
// The highlight candidate of a replay request.
void gameReplayOfferHighlight(Manager* m, std::int32_t type);
// The highlight store's record of the referee's incident while its scene
// plays: the incident's foul is offered as its foul replay would offer it.
void gameHighlightRecordIncident(Manager* m);

// The replay of an incident that the cut-scene system asks for once the
// incident's scene has ended: form 1 replays the live recording, form 2 a
// kept highlight clip (index); type is the incident's replay type.
void gameReplayIncidentRequest(Manager* m, std::int32_t form, std::uint8_t type, std::uint8_t index);
// What an incident request uses of highlight selection: letting go of the
// incident's arming (ended when replays were counted under it; the count
// starts again), and choosing a kept clip. The emptying of stored clips
// that an unarmed release asks for is left out (gameReplayPending.cpp).
void gameHighlightIncidentRelease(Manager* m);
// Arms the replay manager for the incident replays unless it is armed.
void gameReplayArm(Manager* m);
bool gameHighlightChooseClip(Manager* m, std::uint8_t index);
// The players the replay kinds follow, taken from the last stoppage, the
// referee's foul record and the current highlight: the reference player,
// the reference side's recorded touch player, the referee record's player
// and the highlight's main player.
void gameReplayFocusFacts(Manager* m, ReplayMatchFacts* f);

}  // namespace game
