#pragma once
// The moment a display test's cue falls due: the n-th frame of open play
// (counted from the first kick-off) of the running match, n read from an
// environment switch. Unset, or not a number from 1 to 1000000, the cue
// never falls due.
namespace game {
class Manager;
}

class gameScriptedCue {
public:
    explicit gameScriptedCue(const char* variable) : variable_(variable) {}
    // Once a frame, before the match steps: true on the one frame of each
    // match the cue falls due.
    bool due(game::Manager* m);

private:
    long askedFrame();

    const char* variable_;
    bool read_ = false;
    long asked_ = 0;
    const game::Manager* match_ = nullptr;
    bool started_ = false;
    long openPlayFrames_ = 0;
    bool done_ = false;
};
