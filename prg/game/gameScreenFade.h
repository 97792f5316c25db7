#pragma once
// The match's screen transitions: a thin layer over the menus' transition
// manager. The match names transitions by kind (kick-off, stoppage, replay,
// cut-scene); the layer maps kinds to the manager's transition ids, starts
// one only when none runs, and answers whether the screen is still covered.
// gameFadeStart and gameFadeIsBusy are declared with the match's other work
// in gameManagerHooks.h.
#include <cstdint>

#include "prg/system/task/sysActor.h"

// What the match reads and drives of the menus' transition manager. The
// menus install theirs with gameFadeSetTransitions; without one the match
// runs with no transitions at all (every start answers "done").
class gameFadeTransitions {
public:
    // States of an entry: 4 holding (the screen covered), 5 closing, 6 idle.
    static constexpr std::int32_t kHold = 4;
    static constexpr std::int32_t kClosing = 5;
    static constexpr std::int32_t kIdle = 6;

    virtual ~gameFadeTransitions() = default;
    // The number of transition ids.
    virtual std::uint32_t count() const = 0;
    // The current id; count() or above when none is current.
    virtual std::uint32_t currentId() const = 0;
    // The state of an id's entry.
    virtual std::int32_t state(std::uint32_t id) const = 0;
    // How far the current transition has got, 0 to 1.
    virtual float progress() const = 0;
    virtual void setFlag(std::uint8_t value) = 0;
    // Starts id with a duration in seconds.
    virtual void request(std::uint32_t id, float duration) = 0;
    // Lets the current transition go on from its hold with a duration.
    virtual void proceed(float duration) = 0;
    // Gets id ready for the screen of `actor`.
    virtual void prepare(std::uint32_t id, sysActor* actor) = 0;
    virtual void stop(std::uint32_t id) = 0;
    // The manager's companion actor (the one that hears when a screen's
    // frame ran), or null.
    virtual sysActor* companion() const = 0;
};

// The installed manager (null: none). The caller keeps ownership.
void gameFadeSetTransitions(gameFadeTransitions* transitions);
gameFadeTransitions* gameFadeTransitionsGet();

// The class of a transition id (ids above 31 count as class 1).
std::int32_t gameFadeClass(std::uint32_t id);
// The transition id of a match kind; kinds 4..6 take the id of the current
// screen's fade actor.
std::uint32_t gameFadeKindToId(std::int32_t kind);

// True without a manager, when none runs, or while the current one holds.
bool gameFadeIsIdle();
// True without a manager or when none runs (a hold counts as running).
bool gameFadeIsOff();
// While the current transition holds, lets it go on with the duration;
// answers whether the screen is free again.
bool gameFadeSetParam(float duration);
// Posts 0x2000001 to the manager's companion actor, when it exists.
void gameFadeNotifyOwner();

// The actor a screen keeps for its transition: it holds the screen's
// transition id and relays the frame tick to the manager's companion. One
// exists at a time; the match reads its id for kinds 4 to 6.
class gameFadeActor : public sysActor {
public:
    static constexpr std::int32_t kRelayCode = 0x2000001;

    // Null for a null parent or when memory runs out. Kind -1 stands for
    // the screen's own transition, id 4.
    static gameFadeActor* create(sysActor* parent, std::int32_t kind);
    static gameFadeActor* current();

    gameFadeActor();
    ~gameFadeActor() override;  // stops the actor's transition id
    bool handleMessage(sysActorMessage* message) override;
    // Run by the creator once the actor is attached.
    virtual bool start();

    std::uint8_t fadeId = 4;
};
