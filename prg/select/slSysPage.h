#pragma once
// What every system settings page shares: the pad port and option slot it
// was opened for, its controller, the title it pushed onto the menu
// header, the five key rules around the confirm row, the result rule
// (decide stores and closes; cancel leaves at once when nothing changed,
// else asks through the agreement dialog whether to discard) and the exit.
//
// The pages themselves say what their rows hold: whether a row value
// differs from the stored one, how the rows are stored, and how a preview
// is taken back when the player discards.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnControl;

class slSysPage : public mnPage {
public:
    // Dialog states.
    static constexpr std::int32_t kDialogNone = 0, kDialogWaiting = 1, kDialogYes = 2, kDialogNo = 3;
    // How the exit treats the footer and the easy-help panel.
    enum ExitStyle : std::uint8_t { kExitPlain, kExitEasyHelp, kExitFooterAndEasyHelp };

    // Registers the page's texture and then its layout package (0: none).
    slSysPage(std::int32_t padPort, std::int32_t slot, std::uint32_t texturePackage, std::uint32_t layoutPackage);
    ~slSysPage() override;

    // The result rule: 0 stay, 1 close, 2 hide.
    std::int32_t resultFromCode(std::int32_t code) override;
    // 7 from a child: the dialog said yes; 8: it said no.
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;

    // The five rules between section 0 (first and last reachable rows) and
    // the confirm row of section 1.
    static void addConfirmRules(mnControl* control, std::int16_t firstRow, std::int16_t lastRow);

    // Pushes the title onto the menu header when it is shown (not in
    // NETWORK status); a hidden header is asked to stay hidden.
    void pushTitle(std::int32_t textId);
    // Takes the pushed title back once, clears the footer and hides the
    // easy-help panel as the exit style says, then kills the page.
    void exit();

    // The page's own part.
    virtual bool rowsChanged() { return false; }
    virtual void storeRows() {}
    virtual void undoPreview() {}
    // The discard dialog (the agreement dialog for the page's pad port);
    // null when it cannot be made.
    virtual mnWindow* createDiscardDialog();

    std::int32_t padPort = 16;
    std::int32_t slot = 0;
    mnControl* controller = nullptr;
    std::int32_t dialogState = kDialogNone;
    std::uint8_t titlePushed = 0;
    std::uint8_t ready = 0;
    ExitStyle exitStyle = kExitPlain;

private:
    void setControllerActive(bool on);
};

// The identity table from option slot to per-port array index; -1 outside
// 0..3.
std::int32_t slSysSlotIndex(std::int32_t slot);
