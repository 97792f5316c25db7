#pragma once
// The menu root: the list of top-level menu objects (those without a
// parent) and the list of frame hooks, run once per frame in registration
// order by the root's actor.
#include <cstdint>
#include <list>

#include "prg/system/task/sysActor.h"

class mnObject;

class mnFrameHook {
public:
    // Appends the hook to the root's list.
    mnFrameHook();
    // Takes it out again.
    virtual ~mnFrameHook();
    mnFrameHook(const mnFrameHook&) = delete;
    mnFrameHook& operator=(const mnFrameHook&) = delete;
    virtual void tick() = 0;
};

class mnRoot {
public:
    mnRoot();
    ~mnRoot();
    mnRoot(const mnRoot&) = delete;
    mnRoot& operator=(const mnRoot&) = delete;

    void tickHooks();
    void clearFrameMarks();

    std::list<mnObject*> nodes;
    std::list<mnFrameHook*> hooks;
    std::uint8_t enabled = 1;
};

mnRoot* mnRootGet();
mnRoot* mnRootPeek();
void mnRootDelete();
void mnFrameHookRemove(mnFrameHook* hook);
void mnRootAppend(mnObject* object);
void mnRootRemove(mnObject* object);

// The root's actor: each frame runs the frame hooks, then resets the draw
// marks; on its first frames it also puts the menu's objects into display
// scene 1 once that scene exists.
class mnRootTask : public sysActor {
public:
    void update() override;
    bool sceneObjectsAdded = false;
};
