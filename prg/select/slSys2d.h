#pragma once
// The 2D settings page (layout "sys_2d"): nine choice rows that set what
// the match's on-screen display shows, each stored in the option block as
// the user changes it (block bytes 0x2A to 0x32, in row order: radar type,
// radar dot colours of side 0 and side 1, name panels, gauges, level
// panels, clock, score board, lamp panels). Leaving with changes asks
// whether to discard them; yes restores the values the page opened with.
#include <array>
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class mnChoiceGroup;
class slSys2dPage;

constexpr int kSl2dFirstByte = 0x2A;
constexpr int kSl2dRows = 9;
// The view option: 9 to 11 stand the radar upright.
constexpr int kSl2dViewOption = 0x26;
using slSys2dValues = std::array<std::uint8_t, kSl2dRows>;

// The nine bytes of a block; one outside its row's choices reads as the
// row's default (0, 0, 0, 1, 0, 1, 1, 1, 1).
slSys2dValues slSys2dRead(const std::uint8_t* block);
// The number of choices of a row (4, 10, 10, then 2).
std::int32_t slSys2dChoices(std::int32_t row);

class slSys2dControl : public mnControl {
public:
    explicit slSys2dControl(slSys2dPage* page) : page(page) {}
    void onLeft() override;
    void onRight() override;
    void onDecide() override;
    void onCancel() override;
    void onCursorMoved() override;

    slSys2dPage* page;
};

class slSys2dPage : public mnPage {
public:
    static constexpr std::int32_t kTitle = 0xF0000;
    static constexpr std::int32_t kOptionsChanged = 0x4000018;
    // Page modes.
    static constexpr std::uint32_t kInMenu = 0x400;

    // Copies the nine bytes into the current and the opening values and
    // requests data file 1022.
    slSys2dPage(std::int32_t port, std::uint32_t mode);
    ~slSys2dPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    // The prompt's answers: 7 restores the opening values (stored at once)
    // and leaves; 8 goes on editing.
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onClosed() override { close(); }
    void onHidden() override { close(); }

    // True at the first of the nine values that differs from its opening
    // value.
    bool isChanged() const;
    // A row's value steps by d within its choices (no wrap) and the nine
    // go to the option block.
    void step(std::int32_t row, std::int32_t d);
    // The nine current values to the block; 0x4000018 to the helper in
    // the menu's mode.
    void store();
    // The leave request: the prompt when something changed, else close.
    void leave();
    // Takes back the pushed title and ends the page.
    void close();

    std::int32_t port = 16;
    std::uint32_t mode = 0;
    slSys2dValues current{};
    slSys2dValues opening{};
    slSys2dControl* control = nullptr;
    mnChoiceGroup* group = nullptr;
    mnWindow* prompt = nullptr;
    // 0 editing, 1 the prompt is open, 2 it said yes, 3 it said no.
    std::uint8_t promptState = 0;
    std::uint8_t pendingHeader = 0;
    std::uint8_t hasRequests = 0;
    std::uint8_t broken = 0;
};
