#pragma once
// The uniform selection page: which kit (first or second) each team wears
// in the next match. Two team models show the kits in a random pose and
// colour swatches show each kit's colours. With a lead controller on both
// sides (two people) each side chooses its own kit; otherwise one list
// offers the four combinations of the two teams' kits.
//
// Layouts "uniform_select" (root node 0; its first child the combined
// list, second and third the side lists; model pictures in texture slots 2
// and 3) and "uniform_mdltex" (node j shows model view j). Both live in
// layout package 0x350 (the flow's set A), which the page also asks for
// itself, so that it finds them on every way in.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/file/sysFileIds.h"

class slTeamModel;
class slUniformSelect;
class mnTextNode;

constexpr std::uint32_t kSlUniformKitText[2] = {0x006B0003, 0x006B0004};
// Kit combinations of the combined list: (first team's kit, second's).
constexpr std::uint8_t kSlUniformCombo[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
// Pose table: motion id, start frame / 2.
constexpr std::int32_t kSlUniformPoseCount = 17;
extern const std::int32_t kSlUniformPose[kSlUniformPoseCount][2];
// Packages the page asks for itself.
constexpr sysFileId kSlUniformPackTextures[2] = {sysFileIdMenuTeamTextures, sysFileIdMenuSelectTextures};
constexpr sysFileId kSlUniformPackLayouts[3] = {sysFileIdMenuTeamLayouts, sysFileIdMenuSelectLayouts,
                                                sysFileIdMenuUniformALayouts};

class slUniformChoice : public mnControl {
public:
    slUniformChoice(slUniformSelect* page, std::uint8_t side, std::uint8_t kind, std::uint8_t mayCancel);
    void onLeft() override;
    void onRight() override;
    void onDecide() override;
    void onCancel() override;

    // Entries of the list: four combinations, or the two kits.
    std::int32_t count() const { return kind == 0 ? 4 : 2; }
    void listChange(std::int32_t e);

    slUniformSelect* page;
    std::uint8_t side;
    std::uint8_t kind;  // 0 combined, 1 first side, 2 second side
    std::uint8_t mayCancel;
    std::uint8_t choiceState = 0;  // 0 choosing, 2 decided
    std::uint8_t entry = 0;
    std::uint8_t changed = 1;
    std::uint8_t redraw = 0;
    std::int32_t lastResult = kStay;
    mnNode* node = nullptr;
};

class slUniformSelect : public mnPage {
public:
    slUniformSelect(std::int32_t mode, slTeamModel* first, slTeamModel* second);
    ~slUniformSelect() override;

    bool isReadyToOpen() override;
    void updateOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onOpened() override;
    void onResume() override;
    void onClosed() override;
    void onHidden() override;
    bool canEndStep() override;
    bool acceptMessage(std::int32_t, std::uintptr_t) override { return true; }

    // Builds the page on a layout; false (with a line naming the missing
    // node) when the layout lacks a node the page makes.
    bool build();
    // One frame of the page's own work while it is shown.
    void frame();
    // Writes the kit bytes into both teams and refreshes their data.
    void apply();
    // Draws the two poses once both views have loaded.
    void choosePoses();
    void updateSwatches();
    void updateTexts();

    std::int32_t mode = 0;
    slTeamModel* views[2] = {nullptr, nullptr};
    std::int32_t lead[2] = {255, 255};
    std::uint8_t twoPeople = 0;
    slUniformChoice* widgets[2] = {nullptr, nullptr};
    std::uint8_t kit[2] = {0, 0};
    std::uint8_t savedKit[2] = {0, 0};
    mnNode* pageRoot = nullptr;
    mnNode* mdlNodes[2] = {nullptr, nullptr};
    mnNode* swatches[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    float swatchColour[2][2][3] = {};
    std::int32_t pose[2] = {-1, -1};
    std::uint8_t poseChosen = 0;
    std::string texts[2];
    std::uint8_t built = 0;
    std::uint8_t refused = 0;
    std::uint8_t requested[5] = {};
};

slUniformSelect* slUniformSelectCreate(std::int32_t mode, slTeamModel* first, slTeamModel* second);
// The page's kit bytes into both teams (bits 0-5 of a team's kit byte all
// set for the second kit, all clear for the first) and the team data
// refreshed.
void slUniformApply(const std::uint8_t kit[2]);
// The lead controller of a side read from the controller assignment (255
// none; a saved value that names no port reads as none).
std::int32_t slUniformLead(std::int32_t side);
// Installs the flow's uniform entries (uniformPage, uniformSetB,
// destroySelectionBackground).
struct mnSceneScreens;
void slUniformInstall(mnSceneScreens& screens);
