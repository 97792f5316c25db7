#pragma once
// The queue of animation players waiting for this frame's evaluation.
// Players are queued whenever their state changes and evaluated once, late
// in the frame, when the game update flushes the queue; a per-frame mask of
// the players' slots keeps a player from being queued twice.
#include <cstdint>
#include <vector>

class anmPlayer;

class anmPlayerUpdater {
public:
    static constexpr std::uint32_t kQueueSize = 64;

    static anmPlayerUpdater* instance();
    static anmPlayerUpdater* peek();
    static void destroy();
    // Flushes the updater when it exists.
    static void flushIfAny();

    void enqueue(anmPlayer* player);
    // Evaluates the queued players from the last to the first.
    void flush();
    // Clears the queued mask for the next frame.
    void endFrame();
    // Forgets the queue without evaluating it, as between two frames: a
    // put-back of saved records has set every player as it stood then.
    void dropQueued();
    // Takes the waiting players out of the queue without evaluating them,
    // in queue order (the frame's mask stays as it is), and puts such a
    // list back in place of whatever the queue then holds: work that must
    // not evaluate players that wait (a replay giving back the characters
    // it posed) runs in between.
    std::vector<anmPlayer*> setAside();
    void putBack(const std::vector<anmPlayer*>& players);
    // True while the player waits in the queue.
    bool holds(const anmPlayer* player) const;
    // Puts a player back in the queue as a saved image had it, waiting from
    // an earlier frame: this frame's mask is left alone.
    void requeue(anmPlayer* player);
    std::uint32_t count() const { return count_; }

private:
    anmPlayerUpdater() = default;
    anmPlayer* queue_[kQueueSize] = {};
    std::uint32_t count_ = 0;
    std::uint64_t frame_ = 1;
};

// The 64 player slots in use, and the slots queued this frame.
extern std::uint64_t anmPlayerSlotsUsed;
extern std::uint64_t anmPlayerQueuedMask;
