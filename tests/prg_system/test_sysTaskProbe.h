/*
 * Wraps a task base class so that its overridden calls append a short tag and the actor's name to
 * a log; a log shared by several actors shows the order of their calls.
 */
#pragma once
// A test actor that records what happens to it.
#include <functional>
#include <string>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysActorGroup.h"

namespace tasktest {

using Log = std::vector<std::string>;

template <class Base>
class ProbeOf : public Base {
public:
    // The log is borrowed: it must outlive the actor, whose destructor still writes to it, or be
    // null to record nothing.
    ProbeOf(std::string name, Log* log, std::uint16_t prio = zqNode::kDefaultPriority)
        : name(std::move(name)), log_(log)
    {
        this->priority = prio;
    }
    ~ProbeOf() override
    {
        say("~");
        if (alive != nullptr)
            *alive = false;
    }

    void update() override
    {
        say("u:");
        if (onUpdate)
            onUpdate();
    }
    void draw() override { say("d:"); }
    bool canEnd() override
    {
        say("c:");
        return endOk;
    }
    void kill() override
    {
        // Logged before the base runs, so entries caused by Base::kill() come after "k:".
        say("k:");
        Base::kill();
    }
    bool handleMessage(sysActorMessage* message) override
    {
        say("m" + std::to_string(message->code) + ":");
        received.push_back(*message);
        return accept;
    }

    std::string name;
    std::function<void()> onUpdate;
    bool endOk = true;
    bool accept = true;
    bool* alive = nullptr;
    std::vector<sysActorMessage> received;

private:
    void say(const std::string& what)
    {
        if (log_ != nullptr)
            log_->push_back(what + name);
    }
    Log* log_;
};

using Probe = ProbeOf<sysActor>;

}  // namespace tasktest
