#include "prg/system/task/sysActorMessage.h"

#include <vector>

#include "zq/zqNode.h"

void zqMessageQueue::push(sysActorMessage* message, std::uint32_t value)
{
    messages.push_back(message);
    values.push_back(value);
}

void zqMessageQueue::deliverAll(zqNode* target)
{
    if (target == nullptr)
        return;
    // The queue keeps its records; the delivery works on a copy, so records
    // that a receiver queues meanwhile wait at the back for the next delivery.
    const std::vector<sysActorMessage*> records(messages.begin(), messages.end());
    const std::uint32_t generation = generation_;
    for (sysActorMessage* message : records) {
        if (generation_ != generation)
            break;  // a receiver emptied the queue: its records may be gone
        if (message == nullptr)
            continue;
        const std::int32_t code = message->code;
        const bool force = message->force != 0 || code == sysActorMessage::kEnd ||
                           code == sysActorMessage::kLinkerGone || code == sysActorMessage::kLinkTargetGone;
        zqNode::sendMessageEx(target, force, code, message);
    }
}

void zqMessageQueue::destroy()
{
    std::deque<sysActorMessage*>().swap(messages);
    std::deque<std::uint32_t>().swap(values);
    ++generation_;
}
