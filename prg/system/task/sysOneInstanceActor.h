#pragma once
// An actor that exists once: whoever creates it on demand keeps its
// pointer in a global, which the actor's destruction clears (only while
// it still points at this actor), so that the next use makes a new one.
#include "prg/system/task/sysActor.h"

class sysOneInstanceActor : public sysActor {
public:
    // Stores the actor in *global (null: no global).
    explicit sysOneInstanceActor(sysOneInstanceActor** global);
    ~sysOneInstanceActor() override;

private:
    sysOneInstanceActor** global_;
};
