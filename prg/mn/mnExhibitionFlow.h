#pragma once
// The exhibition flow: the scene that the top menu starts and that leads
// through the controller sides, team selection, uniform, stadium and
// environment set-up into the pre-match formation screen, hosts the match
// and shows the result screen after it.
//
// Steps: 0 waiting to open, 1 controller sides, 2 team selection, 3
// uniform, 4 stadium, 5 environment, 6 formation editor, 7 start of the
// match, 8 the match, 9 result, 10 team selection again (coming back from
// a match), 11 second uniform, 12 and 13 formation editor, 100 ending.
#include <cstdint>

#include "prg/mn/mnScene.h"

class mnExhibitionFlow : public mnScene {
public:
    mnExhibitionFlow();
    ~mnExhibitionFlow() override;

    void update() override;
    bool isReadyToOpen() override;
    bool canEndStep() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    // The messages of the children, passed on by acceptMessage.
    virtual bool onChildMessage(std::int32_t code, std::uintptr_t param);

    // The step operation, run with every update.
    void stepOperation();
    void logStep();
    // The match preparation of kind 0, 1 or 2 (formation editor modes 5, 3
    // and 4).
    void prepareMatch(std::int32_t kind);
    // Leaves the menus for the match (after the formation editor).
    void returnToTitle();
    // Ends every child, releases the owned object, step 100 and a closing
    // window as the last child.
    void endFlow();
    void backToTeamSelection();

    std::int32_t uniformValues[2] = {0, 0};
    std::int32_t values[2] = {-1, -1};
    std::uint8_t inFlow[3] = {0, 1, 0};
    std::uint16_t step = 0;
    std::uint16_t loggedStep = 0xFFFF;
    std::uint8_t skipCeremony = 0;
    std::uint8_t marked = 0;
    // A match was played to its end in this flow (for the status log).
    std::uint8_t matchPlayed = 0;
    sysActorGroup* owned = nullptr;
    void* pending = nullptr;

private:
    void openUniform(std::int32_t option, bool second);
    void hideMenus(bool all);
};

// Sends 7 to its parent on its second update and then kills itself.
class mnClosingWindow : public mnWindow {
public:
    mnClosingWindow() { started = 1; }
    void update() override;
    std::int32_t updates = 0;
};

mnExhibitionFlow* mnExhibitionFlowCreate();
// Set while an exhibition flow is open.
extern std::uint8_t mnExhibitionInFlow;

// The package sets of the flow and its pages.
extern const mnPackageSet kMnExhibitionPackageSet;
extern const mnPackageSet kMnTeamSelectPackageSet;
extern const mnPackageSet kMnUniformSetA;
extern const mnPackageSet kMnUniformSetB;
extern const mnPackageSet kMnEnvironmentPackageSet;
