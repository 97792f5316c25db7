#pragma once
// The actor message record and the queue that delivers collected messages to
// one node later.
#include <cstdint>
#include <deque>

class zqNode;

// Message record, passed by address as the param of onMessage. Senders that
// need more words derive their own records from it; a receiver may write its
// answers into the record.
struct sysActorMessage {
    // Codes the actor layer itself uses.
    static constexpr std::int32_t kEnd = -1;           // end request
    static constexpr std::int32_t kKilled = 2;         // an actor was killed (param: it, or 0)
    static constexpr std::int32_t kLinkerGone = 3;     // an actor that linked to the receiver is gone
    static constexpr std::int32_t kLinkTargetGone = 4; // an actor the receiver linked to is gone

    std::int32_t code = 0;
    std::uintptr_t param = 0;  // value or pointer that goes with the code
    std::uint8_t force = 0;    // 1: deliver even to a held node and pass it on to its children
};

// Collects message records and delivers all of them to one node later, in
// the order queued. The records stay owned by the sender and must outlive the
// queue's use of them. Main thread only.
class zqMessageQueue {
public:
    // Appends the record and its value.
    void push(sysActorMessage* message, std::uint32_t value);
    // Sends every queued record, front first, to the target with
    // zqNode::sendMessageEx: forced when the record's own force byte is set or
    // its code is -1, 3 or 4. The queue keeps its records in the same order,
    // so a second delivery sends them again. A null target does nothing.
    // Records queued by a receiver during the delivery wait for the next one;
    // a receiver that destroys the queue ends the delivery.
    void deliverAll(zqNode* target);
    // Frees both queues' storage and leaves them empty.
    void destroy();

    std::deque<sysActorMessage*> messages;
    std::deque<std::uint32_t> values;  // one per message, in step with messages

private:
    std::uint32_t generation_ = 0;  // counts destroy calls
};
