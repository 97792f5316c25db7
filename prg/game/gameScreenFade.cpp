// The match's screen transitions over the menus' transition manager.
#include "prg/game/gameScreenFade.h"

#include <new>

#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameTypes.h"

namespace {

gameFadeTransitions* gTransitions = nullptr;
// Points at the newest fade actor: the constructor sets it, and the destructor clears it. Kinds 4
// to 6 read their transition id through it.
gameFadeActor* gFadeActor = nullptr;

// The class of ids 0..31: 0 never shown, 1 and 4..5 free the screen half
// way through closing, 2 and 3 after a fifth.
constexpr std::int8_t kFadeClass[32] = {0, 3, 1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                                        5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0};

// The state of the current entry, idle when none is current.
std::int32_t currentState(const gameFadeTransitions& t)
{
    const std::uint32_t id = t.currentId();
    if (id >= t.count())
        return gameFadeTransitions::kIdle;
    return t.state(id);
}

void postRelay(sysActor* target)
{
    if (target == nullptr)
        return;
    sysActorMessage message;
    message.code = gameFadeActor::kRelayCode;
    message.param = 0;
    message.force = 0;
    sysActorPostMessage(&message, target);
}

}  // namespace

void gameFadeSetTransitions(gameFadeTransitions* transitions) { gTransitions = transitions; }

gameFadeTransitions* gameFadeTransitionsGet() { return gTransitions; }

std::int32_t gameFadeClass(std::uint32_t id) { return id < 32 ? kFadeClass[id] : 1; }

std::uint32_t gameFadeKindToId(std::int32_t kind)
{
    switch (kind) {
    case 0: return 31;
    case 1: return 2;
    case 2:
    case 8:
    case 9:
    case 10: return 3;
    case 3: return 1;
    case 4:
    case 5:
    case 6:
        // The screen's own transition. Without a fade actor (no screen made
        // one) the match's usual transition stands in.
        return gFadeActor != nullptr ? gFadeActor->fadeId : 2;
    default: return 2;
    }
}

bool gameFadeIsBusy()
{
    if (gTransitions == nullptr)
        return false;
    const std::int32_t s = currentState(*gTransitions);
    // A hold answers not busy although the screen is covered, so a wait on this ends at the hold
    // as well as at idle. A state other than hold, idle or closing is busy whatever its progress.
    if (s == gameFadeTransitions::kHold || s == gameFadeTransitions::kIdle)
        return false;
    if (s != gameFadeTransitions::kClosing)
        return true;
    const float progress = gTransitions->progress();
    // While closing, the class sets the share that must have passed: at progress 0.3 classes 2 and
    // 3 are free, while class 1 stays busy until 0.5 and class 0 until the state changes.
    switch (gameFadeClass(gTransitions->currentId())) {
    case 0: return true;
    case 2:
    case 3: return progress < 0.2f;
    default: return progress < 0.5f;
    }
}

bool gameFadeStart(std::int32_t kind, [[maybe_unused]] sysActor* actor, float duration)
{
    const std::uint32_t id = gameFadeKindToId(kind);
    if (gTransitions == nullptr)
        return true;
    const std::int32_t klass = gameFadeClass(id);
    // Kind 0 becomes id 31, which has class 0, so it answers done without asking the manager for
    // anything.
    if (id <= 31 && klass == 0)
        return true;
    // A running transition is never interrupted.
    if (currentState(*gTransitions) == gameFadeTransitions::kIdle) {
        // Ids of class 2 and above start with duration zero whatever the caller passed. Kind 1
        // gives id 2, which is class 1 and keeps the caller's value.
        if (id <= 31 && klass >= 2)
            duration = 0.0f;
        if (id < gTransitions->count())
            gTransitions->request(id, duration);
    }
    // A caller may repeat the call until it answers true, since a running transition is only asked
    // about. Once the manager is idle again, the same call requests a new transition.
    return !gameFadeIsBusy();
}

bool gameFadeIsIdle()
{
    if (gTransitions == nullptr)
        return true;
    const std::int32_t s = currentState(*gTransitions);
    return s == gameFadeTransitions::kIdle || s == gameFadeTransitions::kHold;
}

bool gameFadeIsOff()
{
    return gTransitions == nullptr || currentState(*gTransitions) == gameFadeTransitions::kIdle;
}

bool gameFadeSetParam(float duration)
{
    if (gTransitions != nullptr && currentState(*gTransitions) == gameFadeTransitions::kHold)
        gTransitions->proceed(duration);
    return !gameFadeIsBusy();
}

void gameFadeNotifyOwner()
{
    if (gTransitions != nullptr)
        postRelay(gTransitions->companion());
}

// ------------------------------------------------------------ fade actor

gameFadeActor* gameFadeActor::create(sysActor* parent, std::int32_t kind)
{
    if (parent == nullptr)
        return nullptr;
    auto* actor = new (std::nothrow) gameFadeActor();
    if (actor == nullptr)
        return nullptr;
    sysActor::attachTo(parent, actor);
    actor->start();
    // The kind here is already a transition id and does not pass through gameFadeKindToId: 3 stays
    // id 3. It must be stored before prepare, which is handed this byte.
    actor->fadeId = static_cast<std::uint8_t>(kind == -1 ? 4 : kind);
    if (gTransitions != nullptr)
        gTransitions->prepare(actor->fadeId, actor);
    return actor;
}

gameFadeActor* gameFadeActor::current() { return gFadeActor; }

gameFadeActor::gameFadeActor() { gFadeActor = this; }

gameFadeActor::~gameFadeActor()
{
    if (gTransitions != nullptr)
        gTransitions->stop(fadeId);
    // A newer actor may have taken the pointer already; the comparison keeps that one from being
    // cleared.
    if (gFadeActor == this)
        gFadeActor = nullptr;
}

bool gameFadeActor::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    // The frame tick is the one message answered with false; null, the end request and other codes
    // answer true.
    if (message->code == gameMsg::kFrameTick) {
        if (gTransitions != nullptr)
            postRelay(gTransitions->companion());
        return false;
    }
    if (message->code == sysActorMessage::kEnd) {
        if (gTransitions != nullptr)
            gTransitions->setFlag(1);
        return true;
    }
    return true;
}

bool gameFadeActor::start()
{
    // create() runs this before prepare, so the flag is down when the manager is handed the id.
    // The end message raises it to 1.
    if (gTransitions != nullptr)
        gTransitions->setFlag(0);
    // End requests come through handleMessage first, which tells the
    // transition manager.
    flags |= zqNode::kAskBeforeEnd;
    return true;
}
