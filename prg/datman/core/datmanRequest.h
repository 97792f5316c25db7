#pragma once
// File requests of the database. Their completions run on the file threads
// while the owner may be going away: an owner cancels its requests under the
// completion lock, and a completion reaches its owner only under that lock
// and only when not cancelled, so either it has finished before the cancel
// or it sees the cancel.
#include <mutex>

#include "prg/system/file/sysFileRequest.h"

std::mutex& datmanCompletionLock();

class datmanRequest : public sysFileRequest {
public:
    bool onLoaded() override;
    bool onCancelled() override;

protected:
    // A marker has no data and reaches its owner whether it read or failed;
    // a data request only when it read.
    explicit datmanRequest(bool marker) : marker_(marker) {}
    // Hands the result to the owner; runs under the completion lock.
    virtual void deliver() = 0;

private:
    void reachOwner();
    bool marker_;
};

// Cancels the request under the completion lock and frees it, at once or
// once the file threads let go of it.
void datmanDropRequest(sysFileRequest* r);
