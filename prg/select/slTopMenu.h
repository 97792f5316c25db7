#pragma once
// The top menu: the page after the title. Its 2D layout "top_2d" (node 15)
// is drawn into an off-screen scene of 1024 x 256 whose picture replaces the
// texture "top3d_tex04.tex" of the 3D object (`slTopModel`). Two entries can
// be reached: item 0 leads into the exhibition flow, item 9 asks whether to
// quit and ends the program.
//
// Without a 3D object (none could be made, or its model failed to load) the
// menu still works: the 2D layout is drawn on the screen itself and a
// decision on item 0 goes on at once instead of waiting for the zoom's
// answer.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class dispObj;
class mnDialogAgreement;
struct mnRenderTarget;
class slTopMenu;

// Help text ids of the ten items.
extern const std::int32_t kSlTopHelp[10];
// The quit question.
constexpr std::uint32_t kSlTopQuitQuestion = 0x012C0159;
// The root node of "top_2d" and the animation the shown page holds.
constexpr std::uint32_t kSlTopRootNode = 15;
constexpr std::uint32_t kSlTopShownAnim = 65;
// The move sound and the decide sound of the menu sound object.
constexpr std::int32_t kSlTopMoveSlot = 10;

// The animation id of an item: k = 0 entry after a negative move, 1 leave
// by a negative move, 2 entry after a positive move, 3 leave by a positive
// move, 4 focus, 5 decide.
constexpr std::uint32_t slTopItemAnim(std::int32_t item, std::int32_t k) { return std::uint32_t(5 + 6 * item + k); }

class slTopSelector : public mnControl {
public:
    explicit slTopSelector(slTopMenu* page);
    void onUp() override { move(false); }
    void onLeft() override { move(false); }
    void onDown() override { move(true); }
    void onRight() override { move(true); }
    void onDecide() override;
    // Cancel keeps the base's (result 255).

    void move(bool positive);
    // Selects without a move: the focus animation.
    void setItem(std::int32_t newItem);

    slTopMenu* page;
    std::int32_t item = 0;
};

class slTopMenu : public mnPage {
public:
    explicit slTopMenu(std::int32_t mode);
    ~slTopMenu() override;

    bool isReadyToOpen() override;
    bool isReadyToResume() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onOpened() override;
    void onClosed() override;
    void onResume() override;
    bool canEndStep() override;

    void setCamera(std::int32_t position, bool play);
    bool buildItems(std::int32_t position);
    void select(std::int32_t item);
    void showPage();
    void takeDown();
    // The 3D object is there and usable.
    bool modelUsable() const;
    // Plays an animation of the root when its table has the id.
    void playRoot(std::uint32_t anim);
    // The 3D object goes: its requests are given back when they are the
    // page's.
    void dropModelRequests();

    std::int32_t mode = 0;
    std::int32_t selected = 0;
    std::int32_t word2 = 0;
    mnNode* pageRoot = nullptr;
    mnRenderTarget* offscreen = nullptr;
    dispObj* model = nullptr;
    slTopSelector* selector = nullptr;
    mnDialogAgreement* quitDialog = nullptr;
    std::uint8_t cameraFlag = 0;
    std::uint8_t decided = 0;
    std::uint8_t acknowledged = 0;
    std::uint8_t modelLost = 0;
    std::uint8_t resumeHelp = 0;
    std::uint8_t firstDecide = 0;
    std::uint8_t quitOpen = 0;
    std::uint8_t quitConfirmed = 0;
    std::uint8_t requested[2] = {};
    // Set: the 3D object's two package requests are the page's to give
    // back when the object goes (an object it made, or the title's); the
    // start-up flow gives back those of its background itself.
    std::uint8_t modelHolds = 0;
    // How often the resource lists were handed over (once per entry).
    std::int32_t handOvers = 0;
    // The exhibition flow made by the last decision on item 0.
    mnWindow* flow = nullptr;
};

// The top menu that lives (null when none).
extern slTopMenu* slTopMenuCurrent;
slTopMenu* slTopMenuCreate(std::int32_t mode);
void slTopMenuNotifyOwner();
void slTopMenuTakeDown();
// The page takes `model` when it has none; still without one it makes one
// and attaches it to itself.
void slTopModelAttach(dispObj* model, slTopMenu* page);
// -1 hides the easy-help bar; any other id is shown in it.
void slTopShowHelp(std::int32_t textId);
