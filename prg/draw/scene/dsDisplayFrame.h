#pragma once
// The display-frame task node: its draw runs the display scenes' frame,
// its end test the scene manager's shut-down steps. Starting it makes the
// ground shadow projector and display scene 1 (the match and stadium
// scene: its own display-size target, composed onto the back buffer) with
// the seven effects of its effect set.
#include "prg/system/task/sysActor.h"

class dsDisplayFrame : public sysActor {
public:
    dsDisplayFrame();
    void draw() override;
    bool canEnd() override;
    std::uint8_t ending = 0;
};

// Makes the projector and scene 1 (once); answers scene 1.
struct dsScene;
dsScene* dsDisplayFrameStart();
