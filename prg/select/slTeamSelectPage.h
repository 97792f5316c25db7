#pragma once
// The team selection page: both sides choose the match teams, one after the
// other with one controller, at the same time when each side has its own
// port. The page shows "tmsl_exhibition", one "tmsl_common" team choice per
// side and the shared home/away frame with the two parameter pentagons,
// writes the chosen teams into the match set-up and tells its parent:
// 0x4000003 + side the team under a side's cursor (every frame), 0x4000006
// + side the stored team, 0x4000001 cancelled, 7 ended after a decision, 8
// left by its cancel transition.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnDialogAgreement;
class slHomeAwayFrame;
class slTeamSelectControl;
struct mnSceneScreens;

class slTeamSelectPage : public mnPage {
public:
    // Sub-states.
    static constexpr std::int32_t kChoosing = 0, kDialog = 1;
    static constexpr std::int32_t kPortNone = 255, kPortCurrent = 16;

    explicit slTeamSelectPage(std::int32_t pageMode);
    ~slTeamSelectPage() override;

    static slTeamSelectPage* create(std::int32_t pageMode);

    void onResume() override;
    void suspend() override;
    void onClosed() override;
    void onReopened() override;
    void onHidden() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void updateActive() override;
    bool canEndStep() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void beforeControls() override;
    virtual bool answersTrue() { return true; }
    // The two ports and the two side descriptors (21 bytes each).
    virtual void sideSetup(std::int32_t ports[2], const std::int8_t* descriptors[2]);

    void sendValue(std::int32_t code, std::int32_t value);
    void renew();
    void activate(std::int32_t side);
    void hold(std::int32_t side);
    void choose();
    void chooseOne();
    void chooseTwo();
    void decided();
    void cancelled();
    void playPage(std::uint32_t anim);
    void showPentagon1(bool on);
    // The side whose port is the first main controller's (two controllers).
    std::int32_t leadSide() const;

    std::uint32_t stamp = 0;
    std::int32_t subState = kChoosing;
    std::int32_t step = 0;
    slTeamSelectControl* sides[2] = {nullptr, nullptr};
    std::int32_t presetTeams[2] = {-1, -1};
    std::uint8_t secondActive = 0;
    std::uint8_t controllerMode = 0;
    std::uint8_t pageMode = 0;
    std::int32_t sidePorts[2] = {kPortNone, kPortNone};
    mnWindowContainer* pageWindow = nullptr;
    std::uint8_t dialogOpen = 0;
    mnDialogAgreement* dialog = nullptr;
    // Set when a layout lacks a node the page builds: the page backs out.
    std::uint8_t broken = 0;
};

// The flow's entries of the team selection: the page (the flow's mode 0, or
// its second mode when coming back from a match), the two teams' settings
// stored before the match and their names handed to the name textures.
void slTeamSelectInstall(mnSceneScreens& screens);
void slTeamSelectStoreSettings();
void slTeamSelectNamesToLookup();
