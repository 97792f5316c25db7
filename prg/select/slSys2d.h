#pragma once
// The 2D settings page: nine one-byte options (option block bytes 50 to
// 58, in list order) that take effect while the user changes them, and a
// prompt on leaving with changes that offers to restore the values the
// page was opened with.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnChoice;

// An item's value widget: its value and the value the page opened with.
class slSys2dValue {
public:
    virtual ~slSys2dValue() = default;
    virtual void setValue(std::uint16_t value) = 0;
    virtual std::uint8_t value() const = 0;
    std::uint16_t opening = 0;
};

// The page's list controller. Results: 253 stay, 254 close the page, 256,
// 257 and 258 (257 and 258: the value of the item at the cursor changed),
// 259 the user asks to leave, 260 the prompt is open.
class slSys2dList {
public:
    static constexpr std::int32_t kItems = 9;

    void first() { result = 256; }
    void second() { result = 258; }
    void last() { result = 257; }
    // 254 while the list is shown and no prompt is open.
    void decide();
    // The first cancel shows the list (item 1 selected); then 259 while no
    // prompt is open.
    void cancel();

    mnChoice* list = nullptr;
    slSys2dValue* values[kItems] = {};
    std::uint32_t listState = 0;
    std::int32_t result = 253;
    std::uint8_t promptOpen = 0;
};

class slSys2dPage : public mnPage {
public:
    static constexpr int kFirstOption = 50;

    // Copies option bytes 50..58 into the current and the opening values
    // and requests data file 1022.
    slSys2dPage(std::int32_t owner, std::uint32_t flags);
    ~slSys2dPage() override;

    // True at the first of the nine values that differs from its opening
    // value.
    bool isChanged() const;
    // The prompt's answers: 8 keeps the page open (253); 7 restores the
    // opening values through the widgets, writes the nine to the option
    // block, tells the parent with 0x4000018 when flag 0x400 is set, and
    // closes (254). Answers false.
    bool handleMessage(sysActorMessage* message) override;
    // In place of the window's finish: takes back one pending header
    // command and ends the page without answering the parent.
    void close();
    void onClosed() override { close(); }

    slSys2dList controller;
    std::int32_t owner = 0;
    std::uint32_t pageFlags = 0;
    mnWindow* prompt = nullptr;
    std::uint8_t current[slSys2dList::kItems] = {};
    std::uint8_t opening[slSys2dList::kItems] = {};
    std::uint8_t pendingHeader = 0;
    std::uint8_t hasRequests = 0;
};
