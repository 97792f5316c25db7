#pragma once
// Vertical dialogs: `mnDialogV` (layout "cmn_dialog_v") asks with a
// message above a column of up to eight choices; `mnSubmenu` (layout
// "cmn_submenu") offers up to twelve choices without a message. Both
// darken the screen behind them while open and answer their owner with 7
// (decided; the owner then reads `selected`) or 8 (cancelled). Longer
// lists of choices are cut to these counts.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class mnChoice;
class mnTextNode;
class mnVerticalDialog;

class mnVerticalDialogControl : public mnControl {
public:
    explicit mnVerticalDialogControl(mnVerticalDialog* d) : dialog(d) {}
    void onDecide() override;
    void onCancel() override;
    mnVerticalDialog* dialog;
};

// What the two pages share: the list, the choice texts, the footer kept
// while open and the black cover.
class mnVerticalDialog : public mnPage {
public:
    mnVerticalDialog(std::int32_t port, std::int32_t maxChoices, std::uint8_t flags);
    ~mnVerticalDialog() override;

    void setChoiceIds(const std::uint32_t* ids, std::int32_t count);
    void setChoiceTexts(const char* const* texts, std::int32_t count);
    void setCursor(std::int32_t index);
    void setChoiceDisabled(std::int32_t index, bool disabled);
    void restoreFooter();

    void onFirstOpened() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onHidden() override;

    mnVerticalDialogControl* controller = nullptr;
    mnWindowContainer* container = nullptr;
    mnChoice* list = nullptr;
    std::int32_t padPort;
    std::int32_t maxChoices;
    std::int32_t choiceCount = 0;
    std::uint8_t dialogFlags;
    std::uint8_t coverRequests = 0;
    std::uint8_t headerRequests = 0;
    std::int32_t savedFooter[16];

protected:
    // Builds the tree of the layout and the list; false without it.
    bool build(const char* layoutName);
    // The flag bit that makes a cancel end silently.
    virtual std::uint8_t silentCancelBit() const = 0;
    virtual void onChoicesChanged() {}
};

class mnDialogV : public mnVerticalDialog {
public:
    static constexpr std::int32_t kMaxChoices = 8;
    static constexpr std::int32_t kMaxLines = 8;
    explicit mnDialogV(std::int32_t port);
    ~mnDialogV() override;

    void setUp();
    void setMessageId(std::uint32_t textId);
    void setMessage(const char* const* lines, std::int32_t count);
    // Bit 0 of the flags, then the key settings again.
    void setKeyModeFlag();
    void applyKeyModes();
    // The list's current choice, 0 while there are none.
    std::int32_t selected() const;
    // Places the message and the choices (when the layout is dirty).
    void layoutPass();
    void beforeControls() override { layoutPass(); }

    mnTextNode* lines[kMaxLines] = {};
    std::int32_t lineCount = 0;
    float messageHeight = 0.0f;
    float choiceHeight = 0.0f;
    float choiceBlockY = 0.0f;
    float listY = 0.0f;
    std::uint8_t layoutDirty = 0;

protected:
    std::uint8_t silentCancelBit() const override { return 8; }
    void onChoicesChanged() override;
};

class mnSubmenu : public mnVerticalDialog {
public:
    static constexpr std::int32_t kMaxChoices = 12;
    explicit mnSubmenu(std::int32_t port);
    void setUp();
    // 0x7FFFFFFF while there is no list.
    std::int32_t selected() const;
    // Ends on the cancelled path without telling the owner.
    void cancel();
    // Holds the submenu (neither updated nor drawn) and hides it and the
    // opener's cursor while something else is shown over it.
    void hold();
    // Ends the hold. A submenu still setting up only takes its update hold
    // off and resumes; an open one takes both holds off, puts its footer
    // texts back and shows itself and the opener's cursor again.
    void release();

    // The opener's cursor node, which the hold hides (none: nothing).
    mnNode* ownerCursor = nullptr;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;

protected:
    std::uint8_t silentCancelBit() const override { return 1; }
};

mnDialogV* mnDialogVCreate(std::int32_t port);
mnSubmenu* mnSubmenuCreate(std::int32_t port);
