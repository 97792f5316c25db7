#pragma once
// The pause menu (layout "pause_ctrl"): a page over the frozen match with
// a submenu of up to ten items, from which the pausing player opens the
// kicker, substitution and controls pages or quits the match. It works on
// its own copy of both sides' sheets; when it closes normally the match
// host takes both back.
//
// The items whose screens come with other work stay unavailable until
// those screens exist: the player setting page (3), the fixed-cursor page
// (4), the instant replay (6) and the system menu (7). Item 0 opens the
// formation editor on the record's two sheets.
#include <cstdint>
#include <string>

#include "prg/gi/gmBase.h"
#include "prg/mn/mnControl.h"

class giPauseCtrlPage;
class giPauseKickerPage;
class giPauseMemberPage;
class giPauseOperationPage;
class mnSubmenu;

class giPauseCtrlControl : public mnControl {
public:
    explicit giPauseCtrlControl(giPauseCtrlPage* p) : page(p) {}
    // The submenu decides; the page's own controller does not.
    void onDecide() override {}
    void onCancel() override { resumeByPad(); }
    void onAction14() override { resumeByPad(); }
    void resumeByPad();

    giPauseCtrlPage* page;
};

class giPauseCtrlPage : public gmSubScreenPage {
public:
    static constexpr std::int32_t kItems = 10;

    explicit giPauseCtrlPage(const gmPauseRecord& record);
    ~giPauseCtrlPage() override;

    bool isReadyToOpen() override;
    void onClosed() override;
    void onHidden() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    bool handleMessage(sysActorMessage* message) override;
    bool canEndStep() override { return true; }

    // Builds the submenu and the header (state 275).
    void buildSubmenu();
    // The submenu afresh: its texts, count, availability and cursor.
    void makeSubmenu();
    void pushHeader();
    void popHeader();
    // The header's text: 0xC000C, then 0x6C0067 with the port number.
    std::string headerText() const;
    void createController();
    std::int32_t state() const;
    void setState(std::int32_t s);
    // Item availability as the submenu shows it.
    void setItem(std::int32_t item, bool available);
    bool itemAvailable(std::int32_t item) const { return item >= 0 && item < itemCount && itemOff[item] == 0; }
    void cursorTo(std::int32_t item);
    void chooseItem(std::int32_t item);
    void openSubPage(std::int32_t s);
    void openQuitQuestion();
    void backToMenu(bool withBlind);
    void post(std::int32_t code);
    void showBlind();
    void releaseBlind();
    std::uint8_t controlStateOf(std::int32_t side) const;

    std::uint8_t fixedCursor[8] = {};
    std::uint8_t portSides[8] = {};
    std::uint8_t promptPending = 0;
    std::uint8_t cursorOnPitch = 1;
    std::uint8_t quitConfirmed = 0;
    mnSubmenu* submenu = nullptr;
    mnWindow* quitDialog = nullptr;
    giPauseKickerPage* kickerPage = nullptr;
    giPauseMemberPage* memberPage = nullptr;
    giPauseOperationPage* controlsPage = nullptr;
    mnWindow* systemMenu = nullptr;
    giPauseCtrlControl* controller = nullptr;
    std::uint32_t itemTexts[kItems] = {};
    std::int32_t itemCount = kItems;
    std::uint8_t itemOff[kItems] = {};
    std::int32_t cursorItem = 0;
    std::int32_t chosenItem = -1;
    std::uint8_t quitStyle = 3;
    std::string header;
    std::uint8_t headerPushes = 0;
    std::uint8_t blindHeld = 0;
    mnWindowContainer* container = nullptr;
    std::uint8_t damaged = 0;
    // For a test: the question's message and style.
    std::uint32_t questionText = 0;
};

// The system menu that item 7 opens for the pausing port: its screens live
// with the set-up screens, which install the creator at start. Without one
// the item stays off.
using giPauseSystemMenuCreator = mnWindow* (*)(std::int32_t padPort);
void giPauseSetSystemMenuCreator(giPauseSystemMenuCreator creator);

// The page for the host; null when it cannot be made.
gmSubScreenPage* giPauseCtrlPageCreate(sysActor* owner, const gmPauseRecord& record);
