#pragma once
// The pause menu (layout "pause_ctrl"): a page over the frozen match with
// a submenu of up to ten items, from which the pausing player opens the
// kicker, substitution and controls pages or quits the match. It works on
// its own copy of both sides' sheets; when it closes normally the match
// host takes both back.
//
// Item 0 opens the formation editor on the record's two sheets, item 4 the
// fixed-cursor page of the pausing port. The player setting page (3) and
// the system menu (7) live with the set-up screens, which install their
// creators at start; without one the item stays unavailable. The instant
// replay (6) stays unavailable until replays can be played.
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
    // After the player setting page and the system menu: the pausing port's
    // side and cursor, and a fixed-cursor prompt for the first port that
    // newly plays with a fixed cursor (or on another side).
    void rereadPorts();
    // Whether the pausing port's fixed member is one of the eleven (1 when
    // its cursor is not fixed).
    std::uint8_t computeCursorOnPitch() const;
    // Back to the menu after the ports were re-read, or, with a prompt
    // opened, wait for it with the menu's keys off.
    void afterPortsReread(bool withBlind);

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
    mnWindow* playerSetting = nullptr;
    mnWindow* fixedCursorPage = nullptr;
    // The fixed-cursor prompt (the selection sequence) while it runs.
    mnWindow* fixedCursorPrompt = nullptr;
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
// The player setting page that item 3 opens for the pausing port, in the
// page mode the match kind asks for (2 for kinds 1 to 3, 4 for kind 4, 1
// otherwise); installed by the set-up screens like the system menu.
using giPausePlayerSettingCreator = mnWindow* (*)(std::int32_t padPort, std::int32_t pageMode);
void giPauseSetPlayerSettingCreator(giPausePlayerSettingCreator creator);

// The page for the host; null when it cannot be made.
gmSubScreenPage* giPauseCtrlPageCreate(sysActor* owner, const gmPauseRecord& record);
