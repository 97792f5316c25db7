/*
 * Carries match event requests and notifications from their posters to their receivers through two
 * separate queues. A request is built, cloned by gameEventPostSized into the current manager's
 * queue, and offered by drain to that queue's parent until it is marked handled. A notification is
 * copied into the single listener registry, whose update sends it to the registry itself, and
 * handleMessage then passes it to the listeners. Posting without a manager's queue or without a
 * registry drops the record silently. Requests wait for an answer and block those behind them,
 * while notifications are delivered once and freed.
 */
#include "prg/game/gameEvent.h"

#include <algorithm>
#include <cstdio>

#include "prg/game/gameManager.h"
#include "prg/game/player/sync/gameSyncJudgement.h"

// ============================================================ builders

void gameEventBuildHeader(gameEventRequest* r, std::uint8_t origin, std::uint32_t type)
{
    r->code = gameMsg::kEventRequest;
    r->param = 0;
    r->force = 0;
    r->origin = origin;
    r->handled = 0;
    // Stays 0 until gameEventQueue::post stores the length that the poster gave.
    r->size = 0;
    game::Manager* m = game::Manager::current();
    r->postTimeMs = m != nullptr ? m->playTimeMs : 0;
    r->type = type;
    r->tag = 0;
}

void gameEventBuildJudge(gameEventRequest* r, std::uint8_t origin) { gameEventBuildHeader(r, origin, 4); }

void gameEventBuildPlace(gameEventPlaceRequest* r, std::uint8_t origin, const gameEventPlaceBlock& b)
{
    gameEventBuildHeader(r, origin, 2);
    r->block = b;
}

void gameEventBuildArea(gameEventAreaRequest* r, std::uint8_t origin, const gameEventAreaBlock& b)
{
    gameEventBuildHeader(r, origin, 3);
    r->block = b;
}

void gameEventBuildDecision(gameEventDecisionRequest* r, std::uint8_t origin, const gameEventDecisionBlock& b)
{
    gameEventBuildHeader(r, origin, 1);
    r->block = b;
}

void gameEventBuildAction(gameEventActionRequest* r, std::uint8_t origin, std::int32_t action, std::uint8_t actor)
{
    gameEventBuildHeader(r, origin, 15);
    r->action = action;
    r->actor = actor;
}

void gameEventBuildRestartRequest(gameEventKindRequest* r, std::uint8_t origin, std::int32_t w)
{
    gameEventBuildHeader(r, origin, 10);
    // Set after the header is built, because the header clears the tag to 0.
    r->tag = 3;
    r->kind = w;
}

// ============================================================ posters

void gameEventPostSized(const gameEventRequest& r, std::uint32_t size)
{
    if (r.code != gameMsg::kEventRequest)
        return;
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->eventQueue == nullptr)
        return;  // nowhere to go: dropped, as an allocation failure would be
    // The host of a LAN match posts its judged events once they have gone
    // out to the other machines; a member's referee asks for no judgement
    // of its own.
    if (gameSyncJudgementWithhold(r))
        return;
    // The virtual clone keeps the whole payload type, so the caller may pass a temporary. The size
    // is only recorded with the request and does not shorten the copy.
    m->eventQueue->post(r.clone(), size);
}

void zqEventPostCopy(const gameEventRequest& r) { gameEventPostSized(r, 32); }
void gameEventPostKind(const gameEventKindRequest& r) { gameEventPostSized(r, 36); }
void gameEventPostAction(const gameEventActionRequest& r) { gameEventPostSized(r, 40); }
void gameEventPostPlace(const gameEventPlaceRequest& r) { gameEventPostSized(r, 60); }
void gameEventPostArea(const gameEventAreaRequest& r) { gameEventPostSized(r, 72); }
void gameEventPostDecision(const gameEventDecisionRequest& r) { gameEventPostSized(r, 72); }
// Asks the request for its size, which matters for kinds whose size varies: a judgement request is
// 36, 64 or 76 bytes depending on its sub-kind.
void gameEventPost(const gameEventRequest& r) { gameEventPostSized(r, r.wireSize()); }

// The length is fixed by the function chosen; the request's own bytes field is not consulted here.
void gamePostEventRequest44(const gameEventWordsRequest& r) { gameEventPostSized(r, 44); }
void gamePostEventRequest48(const gameEventWordsRequest& r) { gameEventPostSized(r, 48); }

gameHangHookRegistry* gameHangHookRegistry::get()
{
    static gameHangHookRegistry registry;
    return &registry;
}

// ============================================================ queue

gameEventQueue* gameEventQueue::create(sysActor* owner)
{
    if (owner == nullptr)
        return nullptr;
    auto* q = new gameEventQueue();
    sysActor::attachTo(owner, q);
    return q;
}

gameEventQueue::~gameEventQueue()
{
    clear();
}

void gameEventQueue::post(std::unique_ptr<gameEventRequest> request, std::uint32_t length)
{
    if (!request)
        return;
    request->size = length;
    requests.push_back(std::move(request));
}

// Works strictly from the front. With A and B queued, if A is handled and B is not, A is freed and
// B stays to be offered again by the next drain. Requests posted by the receiver join the back and
// can still be reached in this same call.
void gameEventQueue::drain()
{
    while (!requests.empty()) {
        gameEventRequest* r = requests.front().get();
        // Nobody would ever mark a request of a queue without a receiver:
        // it is dropped (and said) rather than holding every later one.
        if (parent == nullptr) {
            std::fprintf(stderr, "match: event type %u dropped: no receiver\n", static_cast<unsigned>(r->type));
            requests.pop_front();
            continue;
        }
        zqNode::sendMessage(parent, r->code, static_cast<sysActorMessage*>(r));
        // The receiver may have cleared the queue while handling the request.
        if (requests.empty() || requests.front().get() != r)
            return;
        // The test above comes first because a receiver that cleared the queue has also freed r,
        // and its handled byte could no longer be read.
        if (r->handled == 0)
            return;
        requests.pop_front();
    }
}

void gameEventQueue::clear()
{
    requests.clear();
}

// ============================================================ registry

namespace {
gameListenerRegistry* gRegistry = nullptr;

// Messages with these codes are sent forced whatever their own force field says.
bool forcedCode(std::int32_t code)
{
    return code == -1 || code == 3 || code == 4;
}
}  // namespace

gameListenerRegistry* gameListenerRegistry::create(sysActor* parent)
{
    if (parent == nullptr)
        return nullptr;
    // A second call returns the existing registry, which stays under its first parent; the new
    // parent is ignored.
    if (gRegistry != nullptr)
        return gRegistry;
    auto* r = new gameListenerRegistry();
    gRegistry = r;
    sysActor::attachTo(parent, r);
    return r;
}

gameListenerRegistry* gameListenerRegistry::instance() { return gRegistry; }

gameListenerRegistry::~gameListenerRegistry()
{
    // canEnd may already have let go of the pointer and a new registry may have taken its place,
    // so an old one must not wipe it.
    if (gRegistry == this)
        gRegistry = nullptr;
}

void gameListenerRegistry::update()
{
    // The length is read again after every message, so a notification that a
    // listener posts meanwhile is delivered in this same pass, behind those
    // already waiting; then every copy is freed.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // The message is owned through a pointer, so it stays where it is even when a listener's
        // post makes the queue grow during the send.
        gameEventNotify* m = queue[i].message.get();
        if (m != nullptr)
            zqNode::sendMessageEx(this, forcedCode(m->code) || m->force != 0, m->code, static_cast<sysActorMessage*>(m));
    }
    queue.clear();
}

// Agrees to end at once and discards what is still waiting. Clearing hasQueue makes
// gameListenerMapAdd refuse later messages, and clearing the pointer lets create build a new
// registry.
bool gameListenerRegistry::canEnd()
{
    listeners.clear();
    queue.clear();
    hasQueue = false;
    if (gRegistry == this)
        gRegistry = nullptr;
    return true;
}

bool gameListenerRegistry::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && message->code == gameMsg::kNotify) {
        const bool force = forcedCode(message->code) || message->force != 0;
        // A listener may remove itself while being told: walk a copy.
        const std::vector<zqNode*> targets = listeners;
        // The second look at the live list skips a listener that an earlier one removed. One added
        // during the walk is not in the copy and first hears the next notification.
        for (zqNode* l : targets)
            if (std::find(listeners.begin(), listeners.end(), l) != listeners.end())
                zqNode::sendMessageEx(l, force, message->code, message);
    }
    return true;
}

void gameListenerAdd(gameListenerRegistry* r, zqNode* object)
{
    if (r == nullptr || object == nullptr)
        return;
    // An object is entered once, so registering it twice does not deliver a notification twice.
    if (std::find(r->listeners.begin(), r->listeners.end(), object) == r->listeners.end())
        r->listeners.push_back(object);
}

void gameListenerRemove(gameListenerRegistry* r, zqNode* object)
{
    if (r == nullptr)
        return;
    auto it = std::find(r->listeners.begin(), r->listeners.end(), object);
    if (it != r->listeners.end())
        r->listeners.erase(it);
}

void gameListenerMapAdd(gameListenerRegistry* r, std::unique_ptr<gameEventNotify> message, std::uint32_t size)
{
    // A refused message is freed here, since this function already owns it.
    if (r == nullptr || !r->hasQueue || !message)
        return;
    r->queue.push_back({std::move(message), size});
}

void gameMsgPostCopySized(const gameEventNotify& m, std::uint32_t size)
{
    if (m.code != gameMsg::kNotify || gRegistry == nullptr)
        return;
    auto copy = std::make_unique<gameEventNotify>(m);
    // The size counts the 20-byte header: 28 leaves 8 payload bytes, and 20 or less leaves none. A
    // longer payload is cut and a shorter one is filled with zeros.
    const std::uint32_t body = size > 20 ? size - 20 : 0;
    copy->payload.resize(body, 0);  // exactly the bytes the size covers
    copy->bytes = size;
    gameListenerMapAdd(gRegistry, std::move(copy), size);
}

void gameMsgPostCopy20(const gameEventNotify& m) { gameMsgPostCopySized(m, 20); }
void gameMsgPostCopy24(const gameEventNotify& m) { gameMsgPostCopySized(m, 24); }
void gameMsgPostCopy28(const gameEventNotify& m) { gameMsgPostCopySized(m, 28); }
void gameMsgPostCopy32(const gameEventNotify& m) { gameMsgPostCopySized(m, 32); }
void gameMsgPostCopy36(const gameEventNotify& m) { gameMsgPostCopySized(m, 36); }
void gameMsgPostCopy60(const gameEventNotify& m) { gameMsgPostCopySized(m, 60); }
