#pragma once
// A demo event: a pre-match or award ceremony, a menu background loop or a
// showcase scene, run as a task under the screen actor that created it.
// It chooses the variant of its kind, builds the scene table, the member
// orders and the cast, waits for the stadium, the ball and the characters,
// reports ready to its owner, and once the owner writes `start` plays the
// table's scenes one after another, each preloaded while the previous one
// plays. Only one demo event exists at a time.
#include <cstdint>

#include "prg/demo/event/demoEventCast.h"
#include "prg/system/task/sysActor.h"

namespace game {
class BallModel;
}
class demoEventInfo;
class demoEventScript;
class demoEventTable;
class mdlObj;

// Notices to the owner (code, then up to four values in their order).
constexpr std::int32_t kDemoNoticeScript = 0x6005001;
constexpr std::int32_t kDemoNoticeReady = 0x6005002;
constexpr std::int32_t kDemoNoticeStartEnd = 0x6005004;
constexpr std::int32_t kDemoNoticeFade = 0x6005005;
constexpr std::int32_t kDemoNoticeFeatured = 0x6005006;
constexpr std::int32_t kDemoNoticeEnded = 7;
// Messages to the scenes.
constexpr std::int32_t kDemoSceneStart = 0x7000001;
constexpr std::int32_t kDemoSceneSkip = 0x6000011;
constexpr std::int32_t kDemoSceneEnd = 0x6000012;
// The skip request from a screen.
constexpr std::int32_t kDemoSkip = 8;

struct demoEventNotice : sysActorMessage {
    std::int32_t values[4] = {0, 0, 0, 0};
};
// The start and end notice (0x6005004) is the ceremony switch its owners
// and the match sound read (`demoCeremonySwitch`: the start byte, the kind,
// the side). The featured member's notice (0x6005006) has its byte first,
// where the sound reads its two bytes, then the member word.
struct demoEventFeaturedNotice : sysActorMessage {
    std::uint8_t member = 0;
    std::int32_t word = 0;
};

// The ball a demo event shows: its model, its holder object, ready byte.
struct demoEventBallHolder {
    game::BallModel* model = nullptr;
    void* holder = nullptr;
    std::uint8_t ready = 0;
    // The model's script flag.
    std::uint8_t scriptFlag = 0;
};

class demoEventManager : public sysActor {
public:
    ~demoEventManager() override;
    void update() override;
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    // The running demo event, or null.
    static demoEventManager* running();

    // One run of the script phases; true once finished.
    bool runScript();

    std::int32_t mode = 0;
    std::int32_t kind = 0;
    std::int32_t variant = 0;
    std::int32_t parameter = 0;
    std::int32_t step = 0;
    std::int32_t phase = 0;
    std::uint8_t entry = 0;
    std::int32_t side = 0;
    std::uint8_t skip = 0;
    std::uint8_t start = 0;
    std::uint8_t loop = 0;
    std::uint8_t stadium = 0;
    std::uint8_t stadiumEnd = 0;
    std::uint8_t crowd = 0;
    std::uint8_t crowdEnd = 0;
    std::uint8_t ball = 0;
    std::uint8_t ballEnd = 0;
    std::uint8_t noSkip = 0;
    std::uint8_t noSkipFade = 0;
    std::uint8_t endSent = 0;
    demoEventCast characters;
    demoEventBallHolder* ballHolder = nullptr;
    mdlObj* stadiumModel = nullptr;
    demoEventTable* table = nullptr;
    demoEventScript* currentScene = nullptr;
    demoEventScript* nextScene = nullptr;
    demoEventInfo* info = nullptr;
    std::int32_t savedViewType = -1;
    // Updates spent waiting in steps 1 and 2 (bounded to five seconds).
    std::int32_t loadWait = 0;
    // The fade of the current phase was started; the skip went to the scene.
    std::uint8_t fadeStarted = 0;
    std::uint8_t skipSent = 0;

    // The two variant rules, from the competition record, the mode and the
    // team pairing of the match teams.
    static std::int32_t kind0Variant(std::int32_t mode);
    static std::int32_t kind1Variant(std::int32_t mode);

private:
    friend demoEventManager* demoTaskCreate(sysActor* owner, std::int32_t kind, std::int32_t parameter);
    demoEventManager();
    bool setUp();
    void notify(std::int32_t code, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0,
                std::uint8_t force = 1);
    void makeCurrent(demoEventScript* scene);
    void endCurrent();
    bool sceneFinished();
    bool fadeRunning() const;
    bool entryFadeDone();
    bool padSkip() const;
    demoEventScript* createScene(std::uint8_t index);
    void releaseStadiumModel();
};

// Creates the demo event under the owner; null without an owner, while
// another demo event runs, or when its set-up fails.
demoEventManager* demoTaskCreate(sysActor* owner, std::int32_t kind, std::int32_t parameter);

// The demo texture tag: 1 while a demo event loads or plays a scene.
extern std::uint32_t demoTextureTag;

// The screen fades of the demo events: start covers, running answers
// whether the cover is still coming in, open sends the covering transition
// out with the given duration. They go to the fade target when one is set,
// else to row 0 of the screen transitions; with neither nothing runs.
struct demoEventFadeTarget {
    virtual ~demoEventFadeTarget() = default;
    virtual void start(std::int32_t transition, float seconds) = 0;
    virtual bool running() = 0;
    virtual void open(float seconds) = 0;
};
void demoEventSetFadeTarget(demoEventFadeTarget* target);
bool demoEventFadeExists();
void demoEventFadeStart(std::int32_t transition, float seconds);
bool demoEventFadeRunning();
void demoEventFadeOpen(float seconds);
