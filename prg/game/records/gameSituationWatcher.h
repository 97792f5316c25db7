#pragma once
// The situation watcher: a listener on the match notifications that reduces
// them and the ball's touches to one byte, the situation code, and sends the
// situation message (0x3000041) to its parent whenever the code changes.
// Some codes are followed a few seconds later by a second code; small delay
// tasks count the match ticks for them.
#include <cstdint>
#include <deque>
#include <memory>

#include "prg/system/task/sysActor.h"

struct gameEventNotify;
namespace game {
class Manager;
}

constexpr std::int32_t kGameMsgSituation = 0x3000041;
constexpr std::int32_t kGameMsgSituationTimer = 0x3000025;

// The situation message: at byte 12 the code.
struct gameSituationMsg : sysActorMessage {
    std::uint8_t situation = 0;
    gameSituationMsg() { code = kGameMsgSituation; }
};
// The timer message of a delay task: {1, delay kind}.
struct gameSituationTimerMsg : sysActorMessage {
    std::uint32_t one = 1;
    std::uint32_t kind = 0;
    gameSituationTimerMsg() { code = kGameMsgSituationTimer; }
};

// What the watcher reads of the match. The defaults read the current
// match; tests install their own.
struct gameSituationMatchView {
    // The ball's x and z (the replay's ball while a replay plays).
    void (*ballXZ)(float* x, float* z);
    // True when the side attacks toward positive x.
    bool (*attacksPositive)(std::uint32_t side);
    std::uint32_t (*frameCounter)();
    std::uint32_t (*frameRate)();   // frames per second
    std::uint32_t (*timingRate)();  // the second frames-per-second byte
    // The clock stands or its period-end byte is set.
    bool (*clockStands)();
    // 0 side 0 leads, 1 side 1 leads, other level.
    std::int32_t (*matchResult)();
    bool (*extraTimeRule)();
    bool (*shootOutRule)();
    // The byte of the team's role table at the player index (0 the keeper).
    std::uint8_t (*roleOf)(std::uint32_t side, std::uint8_t index);
    // The 3-bit grade (bits 8-10 of the grade word) of a player.
    std::uint8_t (*gradeOf)(std::uint32_t side, std::uint8_t index);
};
const gameSituationMatchView& gameSituationDefaultView();

// A delay task: counts match ticks and reports once.
class gameSituationDelay : public sysActor {
public:
    gameSituationDelay(std::uint32_t wait, std::uint32_t kind) : framesToWait(wait), delayKind(kind) {}
    bool handleMessage(sysActorMessage* message) override;
    std::uint32_t framesToWait = 0;
    std::uint32_t framesCounted = 0;
    std::uint32_t delayKind = 0;
};

class gameSituationWatcher : public sysActor {
public:
    // Made under the owner. It listens from the match start on (listen),
    // beside the statistics collector, so that the manager stays the last
    // listener a match build registers.
    static gameSituationWatcher* create(sysActor* owner);
    gameSituationWatcher();
    ~gameSituationWatcher() override;
    bool handleMessage(sysActorMessage* message) override;
    // Set code: 0 and the present code are ignored; otherwise stored and sent
    // to the parent.
    void setCode(std::uint8_t code);
    // Listens to the registry (once).
    void listen();

    // The kind-38 value, the kick-off flag and the defence timer start at 0
    // and the side at 2 (none) until their handlers first write them.
    std::uint8_t code = 0;
    std::deque<std::uint8_t> saved;
    std::uint32_t kind38 = 0;
    std::unique_ptr<gameEventNotify> lastTouch;
    std::uint8_t kickOffFlag = 0;
    std::uint32_t defenceTimer = 0;
    std::uint32_t side = 2;
    const gameSituationMatchView* view = nullptr;

    // The zone code of a kind-12 notification (of the last touch without
    // one; 3 without either).
    std::uint8_t zoneCode(const gameEventNotify* n);

private:
    void onNotify(const gameEventNotify& n);
    void onTouch(const gameEventNotify& n);
    void onDelay(std::uint32_t kind);
    void startDelay(std::uint32_t kind);
    void goalKick(const gameEventNotify& n);
    void corner(const gameEventNotify& n);
    void playerEntries(const gameEventNotify& n);
    bool listening = false;
};

void gameSituationWatcherCreate(game::Manager* m);
