#pragma once
// The shared pieces of the system menu's pages: the system background
// layout "bg_system" behind them, the option application, the page
// messages that ask the page to close, and the restart of a page.
#include <cstdint>
#include <vector>

#include "prg/mn/mnWindow.h"

class mnBlind;
class mnNode;

// The list a page of the family may show: the 16-bit value of its current
// item, and the answer of its default handler, which stands in for an item
// whose value is 0.
class mnPageSysList {
public:
    virtual ~mnPageSysList() = default;
    virtual std::uint16_t currentValue() const = 0;
    virtual std::int32_t defaultSelection() = 0;
};

class mnPageSys : public mnPage {
public:
    static constexpr std::uint32_t kHasBackground = 0x40, kUsesBlind = 0x80;

    // Flags 1024 and the owner given.
    explicit mnPageSys(std::int32_t owner);
    // Flags 4226; the owner is the port of the first main pad (class
    // 0x10), -1 without one.
    mnPageSys();
    ~mnPageSys() override;

    void init(std::int32_t owner, std::uint32_t flags);
    // With the background flag: the "bg_system" tree, animation 0 held at
    // its end. Nothing when the layout is not loaded.
    void openBackground();
    // Deletes the background node (background flag), then the window's
    // close; answers 1.
    std::int32_t close();
    // 2: closes (or, while closing, marks the close pending and answers 0);
    // 7 and 8: close request 1 or 2 unless closing; 0x4000018 to the page's
    // helper; any other code answers 1.
    std::int32_t onPageMessage(std::int32_t code);
    // The restart step on the first link, the close request cleared, with
    // the blind flag the blind's transition step, state 0 and the start
    // time now. Without a blind (mnBlindGet null) the blind step is skipped:
    // there is nothing for it to work on.
    void reset();
    // Sound, screen and colour options, in this order.
    static void applyOptions();
    // 0 without a list; else the value of the list's current item, or the
    // list's default handler's answer when that value is 0.
    std::int32_t selection() const;

    std::uint32_t pageFlags = 0;
    std::int32_t owner = -1;
    // Menu windows the page is linked to (the restart step resumes the first).
    void* links[2] = {nullptr, nullptr};
    std::int32_t closeRequest = 0;
    std::uint8_t closePending = 0;
    mnNode* background = nullptr;
    std::int32_t pageState = 0;
    std::uint32_t startTime = 0;
    std::vector<std::uint32_t> sounds[2];
    std::uint8_t soundListed = 0;
    // The page's list, when it shows one (not owned).
    mnPageSysList* list = nullptr;
};

// What the page family calls of the framework and the menu sound banks.
struct mnPageSysServices {
    // Whether a sound id is in the first / second sound registry.
    bool (*soundKnown)(std::int32_t registry, std::uint32_t id) = nullptr;
    // The framework's restart step of a page's first link (a menu window:
    // it resumes).
    void (*restartLink)(void* link) = nullptr;
    // The framework's blind transition step: the page holds cover kind 1
    // of the blind, counted among its black covers (given back when the
    // page ends).
    void (*blindStep)(mnPageSys* page, mnBlind* blind) = nullptr;
    // Passes a code to the page's helper (mnCallHelper: its owner node);
    // answers the code without one.
    std::int32_t (*callHelper)(std::int32_t code, mnPageSys* page) = nullptr;
};
// Null puts the defaults back.
void mnPageSysServicesSet(const mnPageSysServices* services);

// The connected byte of the pad behind a port's menu handle; false when
// the port has no handle.
bool mnPadPortFlag(std::int32_t port);
