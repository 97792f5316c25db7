#pragma once
// The match effects manager: kicks, headers, traps, tackles and slides, the
// ball on the post, the boards or the net, referee whistles, rain and player
// voices; the half-time music under ducking; the situation music on stream
// slot 6. It owns the two ceremony music managers.
#include <cstdint>

#include "prg/system/task/sysActor.h"

struct gameEventNotify;

// The situation music: class 0..3 from the stadium's music attribute (class 3
// has no pieces and plays nothing), state 0 first piece, 1 second piece,
// 2 fade out, 3 idle, and a wait in frames. It starts idle.
struct seSituationMusic {
    std::uint8_t musicClass = 0;
    std::uint8_t state = 3;
    std::uint32_t wait = 0;
    // Goals seen: from the third on, a goal brings the second piece.
    std::uint32_t count = 0;
    static std::uint8_t classOf(std::int32_t attribute);
    void step();
    void set(std::uint8_t state, std::uint32_t waitFrames);
};

class seManager : public sysActor {
public:
    explicit seManager(std::int32_t mode);
    ~seManager() override;
    void update() override;
    bool handleMessage(sysActorMessage* message) override;
    bool canEnd() override;
    bool ready() const;

    void ballEvent(const gameEventNotify& n);
    void whistle(std::uint32_t type);
    void halfTimeCallback();
    void stopHalfTimeMusic();

    std::int32_t mode = 0;
    bool rain = false;
    std::uint32_t tackleGuard = 0;
    std::uint32_t voiceGuard = 0;
    std::uint32_t slideGuard = 0;
    bool sliding = false;
    bool halfTimeInstalled = false;
    bool chantsHeld = false;
    std::uint32_t lastEventType = 0;
    std::uint32_t lastEventTime = 0;
    // Side + 1 of the counter-attack announced, 0 none: a side's counter is
    // announced once, however many touches it takes.
    std::uint8_t counterSide = 0;
    std::uint32_t frames = 0;
    bool hasMusic = false;
    seSituationMusic music;
    sysActor* ceremony[2] = {nullptr, nullptr};
};

seManager* seManagerCurrent();
sysActor* seManagerCreate(sysActor* owner, std::int32_t mode);
