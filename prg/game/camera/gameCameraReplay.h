#pragma once
// The replay camera: the camera a replay is seen through. Its type chooses
// how it moves: orbit views around the followed subject that the viewer
// turns, zooms and tilts with a pad (0..4), the broadcast views played from
// the recorded positions (5..7), camera work of the view record and its fixed
// positions that the viewer steps through (8..21), scripted camera work
// started by the replay or a cut-scene (22..29), and a neutral type (30).
//
// Positions are match units (1/256 m, y negative upwards). Main thread only.
#include <cstdint>
#include <vector>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraRails.h"

class sysPadController;

namespace game {
class Manager;
class ReplayChannel;
class ReplayManager;
}

class gameCameraReplay : public cameraLookAt {
public:
    static constexpr std::int32_t kNeutral = 30;
    static constexpr float kDefaultPitch = 0.37699112f;

    gameCameraReplay();
    ~gameCameraReplay() override;
    gameCameraReplay(const gameCameraReplay&) = delete;
    gameCameraReplay& operator=(const gameCameraReplay&) = delete;

    void activate() override;
    void deactivate() override;

    void reset();
    void setType(std::int32_t t);
    void setSubject(std::uint8_t s, const game::ReplayChannel* object);
    // The user's broadcast view for types 5..7.
    void copyBroadcastOptions(const gameCameraBroadcast& from);
    // The per-frame start-up of the camera-work types; answers the subject
    // (a playback channel) the camera follows.
    std::uint8_t prepare();
    // The per-frame placement.
    void place();
    // The viewer's controls; true when anything changed. A null pad does
    // nothing.
    bool handlePad(const sysPadController* pad);
    void toggleFreeView();
    void cycleType();
    // True when no raw pack is still loading.
    bool isReady() const;

    std::int32_t type = kNeutral;
    std::int32_t typeFrames = 0;
    float endEase = 1.0f;
    float speed = 1.0f;
    std::uint16_t yaw = 0;
    // The orbit distance (the draw camera's own `distance` is the eye's
    // distance to the point looked at).
    float orbitDistance = 6144.0f;
    float orbitPitch = kDefaultPitch;
    float smoothDistance = 0.0f;
    float lastDistance = 0.0f;
    float frameWidth = 0.0f;
    std::uint8_t replayFlag = 1;
    std::uint8_t subject = 0;
    std::uint8_t previousSubject = 26;
    const game::ReplayChannel* target = nullptr;
    gameCameraBroadcast broadcast;
    gameCameraGoalMouth* goalMouth = nullptr;
    std::int32_t scriptChoice = 0;
    std::uint16_t segmentFrames = 0;
    std::uint16_t scriptPhase = 0;
    std::uint16_t spare = 0;

private:
    void placeOrbit();
    void placeBroadcast();
    void stepCameraWork(bool fixedTypes);
    void placeScripted();
    void startScript();
    void finishOrbit(zqVec3 aim, zqVec3 eye, float fieldOfView);
    bool orbitControls(const sysPadController* pad);
    bool fixedControls(const sysPadController* pad);
    bool scriptControls(const sysPadController* pad);
};

// The orbit distance limits of a type; `withSubject` when the camera follows
// a player or an official rather than the ball.
void gameCameraReplayDistanceLimits(std::int32_t type, bool withSubject, float* low, float* high);

// Keeps a replay eye inside the stadium: the aim point is pulled inside the
// pitch box (the eye moves with it), then an eye outside the outer box is
// moved back along the line from 5 m above the aim point through it.
void gameCameraClampEye(zqVec3* aim, zqVec3* eye);

// ------------------------------------------------------------ replayed scenes

// One recorded frame of the scene as the scripted types read it: the ball's
// state byte and its x.
struct gameCameraSceneFrame {
    std::uint8_t state = 0;
    float x = 0.0f;
};

// What the scripted types read of the replay being played, taken when a
// type starts. `frames` are the frames with data from the current frame to
// the scene's last.
struct gameCameraReplayScene {
    bool present = false;          // a replay with a ring of recorded frames
    std::uint8_t kind = 0;         // the replay data's kind (its situation byte)
    bool sideFlag = false;         // the home side defends the goal at +x
    std::int32_t current = 0;      // the ring: current and last frame, length
    std::int32_t last = 0;
    std::int32_t ringLength = 0;
    bool ballValid = false;        // the current frame's ball
    float ballX = 0.0f, ballZ = 0.0f;
    float lastBallX = 0.0f;        // the ball in the scene's last frame
    std::vector<gameCameraSceneFrame> frames;
};

// The scene of the replay manager's current playback (present false without
// a playback or with an empty ring).
gameCameraReplayScene gameCameraReplayReadScene(const game::ReplayManager* r);
// Within 2560 (10 m) of a goal line or a touch line.
bool gameCameraReplayNearLine(float x, float z);
// The situation code of a goal scene: 1 ordinary, 2 corner, 3 free kick,
// 4 penalty (0, the goal-mouth view, is the caller's random choice).
std::int32_t gameCameraReplaySituationCode(const gameCameraReplayScene& s);
// The goal-mouth camera's view of a playback: the replay manager's ring,
// its recorded ball, and the event it shows, the ball's first frame over a
// goal line from the start of the replay on. A null manager offers an empty
// ring.
class gameCameraMouthPlayback : public gameCameraMouthReplay {
public:
    explicit gameCameraMouthPlayback(const game::ReplayManager* r) : r_(r) {}
    std::uint16_t currentFrame() const override;
    std::uint16_t firstFrame() const override;
    std::uint16_t ringLength() const override;
    std::uint16_t eventFrame() const override;
    bool ballAt(std::uint16_t frame, float* x, float* z) const override;
    bool marksEvent(std::uint16_t frame) const override;

private:
    const game::ReplayManager* r_;
};

// The first frame of types 25, 26, 27 and 29 on a given scene (`mouth`
// starts the goal-mouth view): answers the script started (0 for none, or
// for the goal-mouth view).
std::int32_t gameCameraReplayStartSceneWith(gameCameraReplay* c, const gameCameraReplayScene& s,
                                            const gameCameraMouthReplay& mouth);

// The first frame of the types that read the replayed scene (25, 26, 27 and
// 29), on the current playback.
void gameCameraReplayStartScene(gameCameraReplay* c);
// A frame of the goal-mouth view (types 26 and 27 with situation code 0).
void gameCameraReplayGoalMouthFrame(gameCameraReplay* c);

// ------------------------------------------------------------ offside replay

// What the offside camera (type 23) reads: from the referee's last offside
// judgement its line's x and, in the recorded frame the judgement marked,
// the judged player's place and the z of the official of channel 25; and
// whether the replayed ball lies at negative x in the current frame.
// `valid` is false when any of it is missing (no judged player, a mark
// outside the ring, a frame or an entry without data).
struct gameCameraOffsideFacts {
    bool valid = false;
    float lineX = 0.0f;
    float playerX = 0.0f;
    float playerZ = 0.0f;
    float officialZ = 0.0f;
    bool ballNegative = false;
};
gameCameraOffsideFacts gameCameraReplayOffsideRead(const game::ReplayManager* r, const game::Manager* m);
// The fixed point the camera frames: on the ground, on the attacked side of
// the line, farther from it the nearer the scene lies to the far touch line.
zqVec3 gameCameraReplayOffsidePoint(const gameCameraOffsideFacts& f);
// The first frame and every frame of type 23 on given facts; invalid facts
// start nothing and leave the camera where it was.
void gameCameraReplayOffsideStartWith(gameCameraReplay* c, const gameCameraOffsideFacts& f);
void gameCameraReplayOffsideFrameWith(gameCameraReplay* c, const gameCameraOffsideFacts& f);
// The same on the current playback and the match's referee.
void gameCameraReplayOffsideStart(gameCameraReplay* c);
void gameCameraReplayOffsideFrame(gameCameraReplay* c);
