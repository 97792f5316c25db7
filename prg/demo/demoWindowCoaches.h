#pragma once
// The head coaches as the demo window shows them: per side a figure (a
// cut-scene body with the head coach's human model on its motion channel)
// that stands at the side's bench, and the variant model beside him (the
// window shows variant 0 while the bench window is open, 1 otherwise).
//
// The figures are made when the bench window first opens while the head
// coaches are shown (the window switch: the bit of both display option
// words that shows them). They belong to the window and end with it. Main
// thread only.
#include <cstdint>

#include "prg/system/task/sysActor.h"

class demoWindow;
class mdlProp;
namespace game {
class DemoPlayer;
}

// The stadium's bench place of a side (metres), false when unanswered.
bool demoWindowBenchPlace(int side, float out[3]);

class demoWindowCoachFigure : public sysActor {
public:
    // Null when the body or its channel cannot be made.
    static demoWindowCoachFigure* create(int side);
    ~demoWindowCoachFigure() override;
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    game::DemoPlayer* body = nullptr;
    // The model with variants beside the coach: none in this data set (no
    // model file names one), so a switch only keeps its variant.
    mdlProp* prop = nullptr;
    std::int32_t variant = 1;
    std::int32_t side = 0;
    // The window that holds this figure (cleared when either goes).
    demoWindow* window = nullptr;

private:
    demoWindowCoachFigure() = default;
};

// Makes both sides' figures under the window, standing at their benches
// when the stadium answers where they are.
void demoWindowMakeCoaches(demoWindow* window);

// The body id of a side's coach figure: kind 4 (the scene extras), index
// 30 + side, above every extra's index.
constexpr std::uint8_t kDemoWindowCoachIndex = 30;
