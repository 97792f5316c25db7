#pragma once
// The replay control panel ("replay"): which replay buttons the
// controlling pad presses or holds, the play state, the position bar and
// the name of the followed player (or of the ball). It never closes
// itself; the overlay director ends it when the replay ends.
#include <cstdint>
#include <string>

#include "prg/mn/mnWindow.h"
#include "prg/online2D/mnOverlay.h"

class sysPadController;

using giReplayStatusMsg = mnReplayStatusMsg;

class giReplayPanel : public mnWindow {
public:
    giReplayPanel();
    ~giReplayPanel() override;
    bool handleMessage(sysActorMessage* message) override;
    std::int32_t pollResult() override;
    bool canEndStep() override;
    bool isReadyToOpen() override;

    // The panel's child node n (N0..N13) and label i (0..3).
    mnNode* child(std::size_t n) const;
    void setLabel(std::size_t i, const char* text);
    bool pressed(std::uint32_t button) const;
    bool held(std::uint32_t button) const;

    sysPadController* controller = nullptr;
    mnNode* panelNode = nullptr;
    float position = 0.0f;
    std::string target;
    bool hasTarget = false;
    std::uint8_t shown = 0;
    std::uint8_t play = 1;
    std::uint8_t secondLabel = 1;
    std::uint8_t wasShown = 1;
    std::string labels[4];
    std::uint8_t labelDimmed = 0;
};

giReplayPanel* giReplayPanelCreate();
