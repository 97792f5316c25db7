#pragma once
// What the director reads of the cut-scene system and the replay store.
#include <cstdint>

class camera;
// The stadium's display scene takes the director camera while it is
// pushed (on) and lets it go when it is popped (off).
void gameCameraStadiumSceneCamera(camera* cam, bool on);
// The running cut-scene as the director reads it: its state byte (2 when
// it starts), its kind byte (-1 none), its length in frames, the current
// motion of its focus actor, its number (3, 4, 5, 6, 17 and 18 are read),
// whether its event player is the one shown, and the camera it holds (null
// none).
class camera;
struct gameCameraCutsceneInfo {
    std::uint8_t state = 0;
    std::int32_t kind = -1;
    std::uint32_t lengthFrames = 0;
    std::int32_t focusMotion = -1;
    std::int32_t number = -1;
    bool eventPlayerShown = false;
    camera* heldCamera = nullptr;
};
// False (and the neutral answer) when no cut-scene runs.
bool gameCameraCutsceneQuery(gameCameraCutsceneInfo* out);
// The match's key player (subject id; 29 none).
std::uint8_t gameCameraKeyPlayer();
// The cut-scene system's special case of the referee as main subject.
bool gameCameraCutsceneSpecialCase();
// The cut-scene camera actors of a cut-scene camera work: start, per-frame
// step and release, answered by the cut-scene system's extras once it has
// registered them (nothing while none are registered).
void gameCameraCutsceneActorsStart();
void gameCameraCutsceneActorsStep();
void gameCameraCutsceneActorsRelease();
struct gameCameraCutsceneActorOps {
    void (*start)();
    void (*step)();
    void (*release)();
};
// Registers the operations (kept by pointer; null unregisters).
void gameCameraSetCutsceneActors(const gameCameraCutsceneActorOps* ops);
// The replayed scene's touch state (17 when not valid), the frame within the
// recorded ring and, on a camera work's first frame (firstFrame true), the
// mark of the last entry into state 4; false when no replay is playing.
bool gameCameraReplayPlayState(bool firstFrame, std::uint8_t* state, std::uint16_t* frame, std::uint16_t* mark);
// A player's attack parity ((second team ? 1 : 0) + side byte, mod 2) and
// the 3-bit class value of its team entry, for the shot plan.
std::uint8_t gameCameraPlayerAttackParity(std::uint8_t id);
std::int32_t gameCameraPlayerClassValue(std::uint8_t id);

// The match event being shown: its two players, the card, the foul, the
// event flags, the event's player list and whether the event player's team
// entry marks it.
struct gameCameraMatchEvent {
    std::uint8_t eventPlayer = 29;
    std::uint8_t otherPlayer = 29;
    std::int32_t cardKind = 0;
    std::int32_t foulKind = 0;
    std::uint32_t eventFlags = 0;
    std::uint8_t list[3] = {29, 29, 29};
    std::int32_t listCount = 0;
    bool eventPlayerMarked = false;
};
bool gameCameraMatchEventQuery(gameCameraMatchEvent* out);
// The highlight and replay summary program (director mode 12), which
// waits for the replay's summary record.
void gameCameraHighlightSummaryPending();
// The card scene's next foul view: base by foul kind plus an index that
// never repeats the last one (r a match random value).
std::int32_t gameCameraCardFoulScript(std::int32_t foulKind, std::int32_t* last, std::uint32_t r);

// The cut-scene side's answers for the event programs: the injury query
// (its word starts as 3 and stays so when nobody answers), the foul query's
// kind with its two player bytes (255 none) and the shoot-out's flag.
std::int32_t gameCameraInjuryQuery();
std::int32_t gameCameraFoulQuery(std::uint8_t pair[2]);
std::int32_t gameCameraShootoutFlag();
// The event programs' scripts: by the injury answer and the event player's
// motion (mode 8), by the reaction motion (modes 9 and 10; script 0 for any
// other), by the foul query's kind (mode 11; script 0 for any other). rmValue
// is a value of the match random stream.
std::int32_t gameCameraInjuryScript(std::int32_t answer, std::int32_t eventMotion, std::uint32_t rmValue);
std::int32_t gameCameraReactionScript(std::int32_t mode, std::int32_t eventMotion, std::uint32_t rmValue);
std::int32_t gameCameraFoulViewScript(std::int32_t kind, std::uint32_t rmValue);

// The shoot-out's bytes the penalty scene reads: its phase, the side flag,
// the kicker and penalty flags, the taker's and the keeper's slots and the
// player list (first the taker).
struct gameCameraShootout {
    std::uint8_t phase = 0;
    std::uint8_t sideFlag = 0;
    std::uint8_t kickerFlag = 0;
    std::uint8_t penaltyFlag = 0;
    std::uint8_t taker = 29;
    std::uint8_t keeper = 29;
    std::uint8_t list[11] = {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29};
    std::int32_t count = 0;
};
bool gameCameraShootoutQuery(gameCameraShootout* out);
// The match's set-piece word and the word read beside it.
void gameCameraSetPieceWords(std::int32_t* setPiece, std::int32_t* second);
// The cut-scene side told of the penalty view's progress, with the
// notification that goes with it.
void gameCameraPenaltyNotice();
// The penalty scripts: the run-up by the motion set of animation slot 5,
// the shot by the shoot-out's side flag and that set (rmValue of the match
// random stream).
std::int32_t gameCameraPenaltyRunUpScript(std::uint32_t motionSet, std::uint32_t rmValue);
std::int32_t gameCameraPenaltyShotScript(std::uint8_t sideFlag, std::uint32_t motionSet, std::uint32_t rmValue);
