#pragma once
// Game event requests (match message 0x3000010 with an event type 0..27),
// their payloads, builders and sized posters; the match event queue that
// hands them to the manager in posting order; the match notifications
// (0x300000F) and the listener registry that delivers them.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "prg/game/gameTypes.h"
#include "prg/system/task/sysActor.h"

// ------------------------------------------------------------ requests

// The header of every request (32 bytes on the wire). Code, param and force
// are the actor message's own fields, so the manager receives a request as
// an ordinary message record.
struct gameEventRequest : sysActorMessage {
    static constexpr std::uint32_t kWireSize = 32;
    std::uint8_t origin = 0;      // the poster's localPeer (on the LAN layer: the side byte)
    std::uint8_t handled = 0;     // set by the handler that consumes it
    std::uint32_t size = 0;       // stored by the queue
    std::uint32_t postTimeMs = 0; // the manager's playTimeMs when built. The
                                  // restart actions describe an event-target
                                  // pointer here; a pointer never travels in
                                  // a request, so this stays the time.
    std::uint32_t type = 0;       // 0..27
    std::uint32_t tag = 0;        // time-up judgements 3; the restart actions
                                  // keep their count word (3, 1 or 0) here

    gameEventRequest() { code = gameMsg::kEventRequest; }
    virtual ~gameEventRequest() = default;
    // The posted copy (each payload kind copies itself whole).
    virtual std::unique_ptr<gameEventRequest> clone() const { return std::make_unique<gameEventRequest>(*this); }
    virtual std::uint32_t wireSize() const { return kWireSize; }
};

// Type 10, 11 (and 9, 22, 24, 27): one 32-bit kind value (36 bytes).
struct gameEventKindRequest : gameEventRequest {
    std::int32_t kind = 0;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventKindRequest>(*this); }
    std::uint32_t wireSize() const override { return 36; }
};

// Types 14 and 16: an actor id (type 16: a byte value) (36 bytes).
struct gameEventActorRequest : gameEventRequest {
    std::uint8_t actor = 0;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventActorRequest>(*this); }
    std::uint32_t wireSize() const override { return 36; }
};

// Type 15: an action code for the actor (40 bytes).
struct gameEventActionRequest : gameEventRequest {
    std::int32_t action = 0;
    std::uint8_t actor = 0;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventActionRequest>(*this); }
    std::uint32_t wireSize() const override { return 40; }
};

// Type 17: two bytes (36 bytes).
struct gameEventTwoBytesRequest : gameEventRequest {
    std::uint8_t bytes[2] = {0, 0};
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventTwoBytesRequest>(*this); }
    std::uint32_t wireSize() const override { return 36; }
};

// Type 13: the contact event (40 bytes): sub-kind word, then the first
// actor (who made the contact) and the second (who falls or reacts).
struct gameEventContactRequest : gameEventRequest {
    std::int32_t subKind = 0;
    std::uint8_t first = 0xFF;
    std::uint8_t second = 0xFF;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventContactRequest>(*this); }
    std::uint32_t wireSize() const override { return 40; }
};

// The blocks of the judgement kinds.
struct gameEventPlaceBlock {  // offside (28 bytes)
    float pos[3] = {};
    std::uint8_t a = 0, b = 0;
    std::uint16_t word = 0;
    std::uint8_t c = 0, d = 0;
    float f[2] = {};
};
struct gameEventAreaBlock {  // foul (40 bytes)
    float pos[3] = {};
    std::int32_t words[7] = {};
};
struct gameEventDecisionBlock {  // out of play (40 bytes)
    std::uint8_t bytes[6] = {};  // bytes[0] the out kind
    std::uint16_t word = 0;
    float pos[3] = {};
    std::uint16_t word2 = 0;
    std::int32_t words[3] = {};
    std::uint8_t tail[4] = {};
};

// Type 2: the place record (60 bytes).
struct gameEventPlaceRequest : gameEventRequest {
    gameEventPlaceBlock block;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventPlaceRequest>(*this); }
    std::uint32_t wireSize() const override { return 60; }
};
// Type 3: the area record (72 bytes).
struct gameEventAreaRequest : gameEventRequest {
    gameEventAreaBlock block;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventAreaRequest>(*this); }
    std::uint32_t wireSize() const override { return 72; }
};
// Type 1: the decision record (72 bytes).
struct gameEventDecisionRequest : gameEventRequest {
    gameEventDecisionBlock block;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventDecisionRequest>(*this); }
    std::uint32_t wireSize() const override { return 72; }
};
// Type 19: a judgement request, sub-kind 0..3 and its block (up to 76 bytes).
struct gameEventJudgeRequest : gameEventRequest {
    std::int32_t subKind = 0;
    gameEventPlaceBlock place;        // sub-kind 1
    gameEventAreaBlock area;          // sub-kind 2
    gameEventDecisionBlock decision;  // sub-kind 3
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventJudgeRequest>(*this); }
    std::uint32_t wireSize() const override
    {
        return subKind == 1 ? 64 : (subKind == 2 || subKind == 3) ? 76 : 36;
    }
};
// Free-kick events of the restart actions: 44 bytes (type 8) and 48 bytes
// (type 21); their fields belong to the restart actions.
struct gameEventWordsRequest : gameEventRequest {
    std::int32_t words[4] = {};
    std::uint32_t bytes = 44;
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventWordsRequest>(*this); }
    std::uint32_t wireSize() const override { return bytes; }
};
// The stoppage request (type 0, 492 bytes); its fields belong to the
// stoppage decision. Offsets on the wire in comments.
struct gameEventStoppageRequest : gameEventRequest {
    std::uint8_t events[48] = {};        // 32: the event register's image
    std::uint8_t clockByte = 0;          // 80
    std::uint8_t reason = 0;             // 81
    std::uint8_t periodResult = 0;       // 82
    // 83 + 145 x side: the network blocks. The original kept a pointer at
    // +66; a request never carries one, so those bytes stay zero.
    std::uint8_t sides[2][145] = {};
    std::uint8_t foulClass = 0;          // 373
    std::uint8_t carried[2] = {0, 0};    // 374: player numbers, 0 none
    std::uint8_t carriedData[2][56] = {};  // 376
    std::uint8_t cardState = 0;          // 488
    std::unique_ptr<gameEventRequest> clone() const override { return std::make_unique<gameEventStoppageRequest>(*this); }
    std::uint32_t wireSize() const override { return 492; }
};

// Builders: the header (code, param 0, force 0, origin, handled 0, size 0,
// postTimeMs = the manager's play time, type, tag 0) and the payload.
void gameEventBuildHeader(gameEventRequest* r, std::uint8_t origin, std::uint32_t type);
void gameEventBuildJudge(gameEventRequest* r, std::uint8_t origin);  // type 4
void gameEventBuildPlace(gameEventPlaceRequest* r, std::uint8_t origin, const gameEventPlaceBlock& b);
void gameEventBuildArea(gameEventAreaRequest* r, std::uint8_t origin, const gameEventAreaBlock& b);
void gameEventBuildDecision(gameEventDecisionRequest* r, std::uint8_t origin, const gameEventDecisionBlock& b);
void gameEventBuildAction(gameEventActionRequest* r, std::uint8_t origin, std::int32_t action, std::uint8_t actor);
// The restart actions' type-10 request: tag 3 and the kind value w.
void gameEventBuildRestartRequest(gameEventKindRequest* r, std::uint8_t origin, std::int32_t w);

// Posters: a copy of the request goes into the current manager's queue; a
// record whose code is not 0x3000010 is not posted. Nothing to rely on is
// answered.
void zqEventPostCopy(const gameEventRequest& r);
void gameEventPostKind(const gameEventKindRequest& r);
void gameEventPostAction(const gameEventActionRequest& r);
void gameEventPostPlace(const gameEventPlaceRequest& r);
void gameEventPostArea(const gameEventAreaRequest& r);
void gameEventPostDecision(const gameEventDecisionRequest& r);
void gameEventPost(const gameEventRequest& r);  // any kind, by its own size
// Any kind, as `size` bytes on the wire. Every post goes through here, so a
// LAN member's own judgement requests never reach its queue.
void gameEventPostSized(const gameEventRequest& r, std::uint32_t size);
void gamePostEventRequest44(const gameEventWordsRequest& r);
void gamePostEventRequest48(const gameEventWordsRequest& r);

// ------------------------------------------------------------ hang hooks

// The process-wide registry of hang callbacks. Registering has no effect in
// this game: it is kept so that the ball's creation has somewhere to register.
class gameHangHookRegistry {
public:
    static gameHangHookRegistry* get();
    virtual ~gameHangHookRegistry() = default;
    virtual void first() {}
    virtual void second() {}
    virtual void add(void* /*callback*/) {}
};

// ------------------------------------------------------------ queue

// The match event queue: an actor under the manager keeping owned requests
// first in, first out. drain() offers the front request to the parent (the
// manager) and frees it once handled; an unhandled front holds back every
// request behind it until a later drain finds it handled.
class gameEventQueue : public sysActor {
public:
    // Null without an owner; else built and attached under it.
    static gameEventQueue* create(sysActor* owner);
    ~gameEventQueue() override;

    // Takes the request, stores the length and appends it. Nothing is
    // delivered now.
    void post(std::unique_ptr<gameEventRequest> request, std::uint32_t length);
    void drain();
    // Frees every queued request undelivered.
    void clear();
    std::size_t pending() const { return requests.size(); }
    const gameEventRequest* front() const { return requests.empty() ? nullptr : requests.front().get(); }

    std::uint32_t spare = 0;
    std::deque<std::unique_ptr<gameEventRequest>> requests;
};

// ------------------------------------------------------------ notifications

// A match notification (0x300000F): header then the payload of its kind.
// Kind payloads belong to the records side; posters copy whole records.
struct gameEventNotify : sysActorMessage {
    std::uint32_t kind = 0;
    std::uint32_t klass = 0;
    std::vector<std::uint8_t> payload;  // bytes after the 20-byte header
    std::uint32_t bytes = 20;           // the size posted
    gameEventNotify() { code = gameMsg::kNotify; }
};

// The listener registry: an actor that sends every notification to the
// objects registered with it, at once or queued until its next update.
class gameListenerRegistry : public sysActor {
public:
    ~gameListenerRegistry() override;
    // With no actor: none. Existing registry: it. Else builds it under the
    // actor (none when that fails).
    static gameListenerRegistry* create(sysActor* parent);
    static gameListenerRegistry* instance();

    // Delivers every queued notification, those posted during the pass
    // included, in posting order, then frees them all.
    void update() override;
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;  // onMessage of the registry

    std::vector<zqNode*> listeners;
    struct Queued {
        std::unique_ptr<gameEventNotify> message;
        std::uint32_t size;
    };
    std::deque<Queued> queue;
    bool hasQueue = true;
};

void gameListenerAdd(gameListenerRegistry* registry, zqNode* object);
void gameListenerRemove(gameListenerRegistry* registry, zqNode* object);
// Takes the copy and its size into the queue (dropped without a queue).
void gameListenerMapAdd(gameListenerRegistry* registry, std::unique_ptr<gameEventNotify> message, std::uint32_t size);
// Copy the first n bytes of a notification (code 0x300000F only) and queue
// it with the single registry.
void gameMsgPostCopy20(const gameEventNotify& m);
void gameMsgPostCopy24(const gameEventNotify& m);
void gameMsgPostCopy28(const gameEventNotify& m);
void gameMsgPostCopy32(const gameEventNotify& m);
void gameMsgPostCopy36(const gameEventNotify& m);
void gameMsgPostCopy60(const gameEventNotify& m);
void gameMsgPostCopySized(const gameEventNotify& m, std::uint32_t size);
