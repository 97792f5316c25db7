#pragma once
// The horizontal dialog (layout "cmn_dialog_h"): a page that darkens the
// screen behind it, shows a centred message of up to eight lines and one
// or two buttons side by side, and answers its owner with 7 (decided) or 8
// (cancelled). The agreement dialog asks a yes/no question whose second
// button counts as cancel; the notice dialog tells something and removes
// itself without answering.
//
// Flags: bit 0 cancel allowed, bit 1 buttons active (decide allowed), bit
// 3 close by cancel and delete itself.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnWindow.h"

class mnChoice;
class mnDialogH;
class mnDialogHControl;
class mnTextNode;

class mnDialogHStyleHook : public mnFrameHook {
public:
    explicit mnDialogHStyleHook(mnDialogHControl* c) : owner(c) {}
    void tick() override;
    mnDialogHControl* owner;
};

class mnDialogHControl : public mnControl {
public:
    static constexpr std::int32_t kMaxLines = 8;
    explicit mnDialogHControl(mnDialogH* d);
    ~mnDialogHControl() override;
    void onDecide() override;
    void onCancel() override;
    // The footer's hints as they were when the dialog opened.
    void restoreFooter();
    // Runs while a style is pending: poses the frame in its style and
    // centres the message block.
    void applyStyle();

    mnDialogHStyleHook hook{this};
    mnDialogH* dialog;
    std::int32_t savedFooter[16];
    mnTextNode* lines[kMaxLines] = {};
    std::int32_t lineCount = 1;
    float offset = 0.0f;
    std::int32_t buttonCount = 1;
    std::int32_t style = 3;
    std::uint8_t stylePending = 0;
};

class mnDialogH : public mnPage {
public:
    explicit mnDialogH(std::int32_t port = 16);
    ~mnDialogH() override;

    virtual mnDialogHControl* createController();
    // Once: the node tree, the controller on the pad port and the flags.
    void setup();
    void setMessage(std::uint32_t textId);
    void setLines(const char* const* texts, std::int32_t count);
    // One or two buttons in one row; the root plays 7 for one, 8 for two.
    void setButtons(const std::uint32_t* ids, std::int32_t count);
    void setButtonText(std::int32_t index, const char* text);
    void setCursor(std::int32_t index);
    // The button under the cursor, or `incoming` without a list.
    std::int32_t currentButton(std::int32_t incoming) const;
    void setStyle(std::int32_t style);
    // Answers 8 and deletes itself.
    void closeAsCancel();

    void onFirstOpened() override;
    void onHidden() override;
    bool canEndStep() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;

    mnDialogHControl* controller = nullptr;
    std::int32_t padPort = 16;
    std::uint8_t dialogFlags = 3;
    mnWindowContainer* container = nullptr;
    mnChoice* list = nullptr;
    mnTextNode* lineTemplate = nullptr;
    bool coverHeld = false;
};

class mnDialogAgreementControl : public mnDialogHControl {
public:
    using mnDialogHControl::mnDialogHControl;
    // Decide on the second button counts as cancel.
    void onDecide() override;
};

class mnDialogAgreement : public mnDialogH {
public:
    using mnDialogH::mnDialogH;
    mnDialogHControl* createController() override;
    void onClosed() override;
    void onHidden() override;
};

class mnDialogHNotice : public mnDialogH {
public:
    using mnDialogH::mnDialogH;
    void onClosed() override;
    void onHidden() override;
};

// The agreement dialog for a pad port with message 0x6C0084 or a given
// message; buttons 0x6C0006 and 0x6C0007, the cursor on the second.
mnDialogAgreement* mnDialogAgreementCreate(std::int32_t port);
mnDialogAgreement* mnDialogAgreementCreate(std::uint32_t messageId, std::int32_t port);
// The two-choice question of the other menu screens is the agreement
// dialog.
mnDialogAgreement* mnMsgDialogCreate(std::uint32_t messageId, std::int32_t port);
mnDialogAgreement* mnMsgDialogCreateFor(std::int32_t port);
// The notice: message 0xCC000B and one button 0x6C0078 for a pad port
// (style 0), or one empty line for any controller.
mnDialogHNotice* mnDialogHNoticeCreate(std::int32_t port);
mnDialogHNotice* mnDialogHNoticeCreate();
