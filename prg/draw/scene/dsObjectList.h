#pragma once
// The object list of a display scene: the objects it owns the entries of,
// and the working lists each frame's eight steps build from them.
//   0 gather: additions from other threads join; the frame snapshot is the
//     object vector; every live object gets frameStart.
//   1 begin: the working list is the snapshot; beginFrame.
//   2 draw list: the working list, then the world objects (groups 0x10000
//     and 0x12000) of a source list.
//   3 culling: visible, not hidden objects (world objects left out when the
//     scene excludes them).
//   4 sort with the caller's order.
//   5 prepare: scene id, view matrix, computeDepth, update.
//   6 draw: preDraw, draw, postDraw of every visible live object.
//   7 clean-up: lists emptied, dead objects taken out and deleted.
// Steps run one at a time on the thread the scene manager chooses; only
// addPending may be called from any thread.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"
#include "zq/zqSync.h"

class dsSceneObj;

class dsObjectList {
public:
    // true when a is drawn before b.
    using Order = bool (*)(const dsSceneObj* a, const dsSceneObj* b);

    dsObjectList();
    ~dsObjectList();
    dsObjectList(const dsObjectList&) = delete;
    dsObjectList& operator=(const dsObjectList&) = delete;

    void add(dsSceneObj* object) { objects.push_back(object); }
    // Erases the first entry of the object; false when it was not there.
    bool remove(dsSceneObj* object);
    // From any thread; joins in the next step 0.
    void addPending(dsSceneObj* object);
    // Runs step n (0..7); any other value does nothing.
    void run(std::int32_t n, Order order = nullptr);
    void setOverlaySource(dsObjectList* source) { overlaySource = source; }
    // Drops the object from this frame's working lists (an object that
    // goes away during the frame).
    void forget(const dsSceneObj* object);
    // Every object's in-scene byte cleared and scene id set to -1.
    void resetObjects();
    // Takes the first dead object out and deletes it: false when one was
    // removed, true when none was dead.
    bool removeFirstDead();

    // The list the draw steps read: the draw list once built, else the
    // working list.
    const std::vector<dsSceneObj*>& drawSource() const { return drawListBuilt ? drawList : working; }

    std::vector<dsSceneObj*> objects;
    std::vector<dsSceneObj*> snapshot;
    std::vector<dsSceneObj*> working;
    std::vector<dsSceneObj*> drawList;
    std::vector<dsSceneObj*> visibleList;
    std::vector<dsSceneObj*> pending;
    std::int32_t step = 8;
    std::uint8_t drawListBuilt = 0;
    std::uint8_t visibleListBuilt = 0;
    dsObjectList* overlaySource = nullptr;
    std::int32_t sceneId = -1;
    zqCriticalSection lock;
    zqMatrix viewMatrix{};
};

// The scene's draw order: larger flag words first; equal words in sort mode
// 8 nearer first, in another mode and group 0x10000 farther first; else the
// list order.
bool dsDrawsBefore(const dsSceneObj* a, const dsSceneObj* b);
