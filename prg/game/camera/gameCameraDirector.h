#pragma once
// The automatic camera director: turns one camera work (one television shot)
// into frame-by-frame requests on the view record. A camera work comes with a
// rule set built by the camera-work script: each rule is a short list of
// conditions over the measured match situation and a short list of actions
// on the view. The director also keeps the camera-work clock with which the
// scripts decide when to cut. One director for the program, main thread only.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

class gameCameraMoveItem;
struct gameCameraMoveKey;
struct gameCameraCutsceneInfo;
class camera;

struct gameCameraRule {
    std::uint8_t firstCondition = 0;
    std::uint8_t conditionCount = 0;
    std::uint8_t firstAction = 0;
    std::uint8_t actionCount = 0;
};

struct gameCameraCondition {
    enum : std::uint32_t { kOnce = 1u << 20, kOnRelease = 1u << 21, kLastResult = 1u << 22 };
    std::uint32_t word = 0;
    float value = 0.0f;
};

struct gameCameraAction {
    std::int32_t op = 0;
    float a = 0.0f;
    float b = 0.0f;
};

struct gameCameraRuleSet {
    std::vector<gameCameraRule> rules;
    std::vector<gameCameraCondition> conditions;
    std::vector<gameCameraAction> actions;
    void clear()
    {
        rules.clear();
        conditions.clear();
        actions.clear();
    }
};

struct gameCameraWorkClock {
    std::uint8_t kind = 0;  // 0 none, 1 position, 2 follow, 3 path, 4 cut-scene
    float time = 0.0f;
    float end = 0.0f;
    float sequenceTime = 0.0f;
    float sequenceLength = 60.0f;
    std::int32_t workCount = 0;
    std::uint32_t usedSubjects = 0;
};

struct gameCameraSituation {
    zqVec4 subjectPos{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 eyePos{0.0f, 0.0f, 0.0f, 1.0f};
    float goalLineMargin = 0.0f;
    float touchLineMargin = 0.0f;
    float viewDistance = 0.0f;
    std::uint16_t facingAngle = 0;
    float groupMeasure = 0.0f;
    float mainSubjectSpeed = 0.0f;
    float liftHeight = 0.0f;
    float boxA = 0.0f;
    float boxB = 0.0f;
    std::uint8_t cutsceneFlag = 0;
    float goalShare = 0.0f;
    std::uint8_t playState = 17;
    std::uint16_t playFrame = 0;
    std::uint16_t playMark = 0;
};

struct gameCameraBlend {
    float target = 0.0f;
    float remaining = 0.0f;
};

struct gameCameraDriftChannel {
    float factor = 1.0f;
    float target = 1.0f;
    float rate = 0.0f;
};

namespace gameCameraDirector {

constexpr std::uint8_t kNoSubject = 29;
// Byte indices address the rule arrays: a set never holds more than this.
constexpr std::size_t kMaxItems = 255;

// The director's state (static storage; exposed for the scripts and tests).
struct State {
    gameCameraWorkClock clock;
    std::uint8_t slots[8] = {29, 29, 29, 29, 29, 29, 29, 29};
    gameCameraRuleSet rules;
    std::uint8_t frameFlags = 0;
    float ruleTime = -1.0f;
    gameCameraBlend frameSizeBlend;
    gameCameraBlend framingScaleBlend;
    float driftAmount = 0.0f;
    gameCameraDriftChannel drift[4];
    gameCameraSituation situation;
    bool situationMeasured = false;
};
State& state();

void reset();
void beginRules(std::uint8_t main, std::uint8_t second);
// Rule building; false when the set would exceed kMaxItems conditions or
// actions (the item is then refused), or an action has no rule to join.
bool addCondition(gameCameraRuleSet* set, std::uint32_t word, float value);
bool addAction(gameCameraRuleSet* set, std::int32_t op, float a, float b);
void commitRules(const gameCameraRuleSet& set);

// The per-frame step, installed as the view's frame hook.
void frame();
bool testCondition(gameCameraCondition* c);
void runAction(const gameCameraAction& a);
void measureSituation();

void startFollowWork(std::uint8_t main, std::uint8_t preset, std::uint8_t option);
void startPathWork(gameCameraMoveItem* keys, std::uint8_t main, std::uint8_t second, float duration,
                   std::uint32_t flags, float start);
void startPositionWork(std::uint8_t main, std::uint8_t second, std::uint32_t position, float frameSize,
                       float duration, float start);
void startCutsceneWork(std::uint8_t subject, float duration);
// A two-key path from the draw camera's pose to the given camera's pose.
void startPathFromView(const camera& to, float duration, float fov);
std::uint8_t sideOf(std::uint8_t subject);
std::int32_t followMainSubject(std::uint8_t main, std::uint8_t preset);

void stopWork();
void stopWorkKeepTime();
void resetSequence();
std::uint32_t workStatus();
bool workEnded();
void advanceClock();

void setDrift(float percent);
void blendFrameSize(float size, float seconds);
void blendFramingScale(float scale, float seconds);

std::uint32_t usedSubjects();
void setUsedSubjects(std::uint32_t m);
std::int32_t workCount();
float sequenceLength();
void setSequenceLength(float s);
float sequenceTime();
float time();
float end();
void setEnd(float e);
float sequenceShare();
float workShare();
float focusDistance();

}  // namespace gameCameraDirector

namespace gameCameraDirector {
// The cut-scene sequences' event scripts: the family base of a cut-scene
// kind (-1 none; focusMotion is the cut-scene focus actor's motion id) and
// the start of one of its six variants, never the one played last. Answers
// 0 when the kind has no family, else 1 (with start false nothing starts).
std::int32_t eventScriptBase(std::int32_t kind, std::int32_t focusMotion);
std::int32_t startEventScript(std::uint8_t subject, bool start, std::int32_t kind, std::int32_t focusMotion);
std::int32_t lastEventVariant();
void setLastEventVariant(std::int32_t v);
// The card scene's foul view shown last (0..5).
std::int32_t lastFoulView();
void setLastFoulView(std::int32_t v);
// Puts the camera manager into mode 22 unless it is there.
void keepMode22();
// Lets the cut-scenes take the view: the view is reset, the pooled files
// waiting for deletion go, and the manager leaves no camera of its own on
// the stack (mode 1).
void releaseForCutscene();

// The close-ups of the cut-scene sequences (one working state for the game).
struct CloseUpState {
    std::uint8_t closeUpSubject = 0;
    std::uint8_t nextSubject = 0;
    std::uint8_t closeUpCount = 0;
    std::uint8_t closeUpLimit = 0;
    std::uint8_t zoomDone = 0;
    std::uint8_t startDelay = 0;
    std::uint8_t delay = 0;
};
CloseUpState& closeUps();
// The celebration motions that make a player a close-up candidate.
bool isCelebrationMotion(std::int32_t motionId);
// Slots 0 and above 22 are taken as they are. Otherwise the first player of
// the slot's side celebrating for at least a random 0..59 frames is found
// (false when none), and the slot becomes one of the side's first six
// players (6 chances in 15) or that player.
bool pickCelebrant(std::uint8_t* slot);
void startCloseUp(std::uint8_t subject);
void startFallbackCloseUp(std::uint8_t subject);
// Stores the subject in *slot when the view has it present.
void setSubjectIfPresent(std::uint8_t* slot, std::uint8_t subject);
// One step of the sequence: flags bit 0 fall-back allowed, bit 1 close-up
// allowed, bit 2 start the event script.
void closeUpSequenceStep(std::uint32_t flags, const gameCameraCutsceneInfo& scene);
}  // namespace gameCameraDirector
