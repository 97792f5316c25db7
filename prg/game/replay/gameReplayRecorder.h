#pragma once
// The replay recorder: while the match runs it writes one frame record a
// frame into the replay store's current record (the live ring), from which
// replays and highlights are played.
#include <cstdint>

struct datmanReplayRing;

namespace game {
class Manager;

class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    // Drops the recorder's reference of the store.
    virtual ~ReplayRecorder();
    // Clears the live records 0 and 1, the flags and the countdown.
    virtual void reset();
    // One frame: when active, record it; a countdown of 1 stops the recorder.
    virtual void update(Manager* m);
    // References the store, creating it when absent; false without one.
    bool init();

    void start(std::uint8_t displayValue);
    void stop();
    void stopAfter(float seconds, std::uint8_t fps);
    void stopInOneSecond(std::uint8_t fps);

    std::uint8_t active = 0;
    std::uint8_t stopPending = 0;
    std::uint8_t shotKickKind = 0;
    std::uint16_t countdown = 0;
    // The display value the recording was started with.
    std::uint8_t displayValue = 0;
    // A moment the cut-scenes mark while recording (a motion's first event
    // key): the flag, and the match's frame rate at the mark. Nothing reads
    // them back yet, so the retry image leaves them out.
    std::uint8_t markFlag = 0;
    std::uint16_t markValue = 0;

private:
    bool holdsStore_ = false;
};

// Writes the match's present frame into a ring and moves the ring on.
void gameReplayRecordFrame(Manager* m, datmanReplayRing* ring);
}  // namespace game
