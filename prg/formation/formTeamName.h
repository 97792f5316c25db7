#pragma once
// A team's name plate on the editor's screen: the team's name and emblem
// on a plate, on the left for side 0 (entry 0) and on the right for side 1
// (entry 2). A plain menu window that keeps its own container; it follows
// the editor windows' messages.
#include <cstdint>

#include "prg/formation/formWindow.h"

class formTeamNameWindow : public mnWindow {
public:
    formTeamNameWindow(const std::uint16_t* teamIdSource, std::uint8_t side);
    ~formTeamNameWindow() override;

    // Makes the plate from the team id the source holds now; answers 1.
    bool setup();
    bool isReadyToOpen() override;
    bool handleMessage(sysActorMessage* message) override;
    bool message(std::int32_t code, const formShowRecord* record);
    std::int32_t pollResult() override { return result; }
    bool canEndStep() override;

    std::uint8_t side = 0;
    std::int32_t result = kFormOpen;
    const std::uint16_t* teamIdSource = nullptr;
    mnWindowContainer* container = nullptr;
    mnNode* plate = nullptr;
    std::uint8_t setUp = 0;
};

formTeamNameWindow* formTeamNameWindowCreate(const std::uint16_t* teamIdSource, std::uint8_t side);
