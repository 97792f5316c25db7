#pragma once
// The key configuration of one controller port: which button performs each
// of eight game actions, in two button sets (A and B), and the option
// bytes. The player pages through three views (set A, set B, options); in a
// button view he picks a row and drops it on another, and the two actions
// exchange their buttons. Every change goes at once into the option block
// and the live record; the record as it was at entry comes back when the
// player discards the changes. A reset dialog offers two presets.
//
// Record (36 bytes): 0 option C, 1 option A, 2 and 4 option D, 3 option B,
// 5-13 zero, 14 kept, 15-22 set A, 23-30 set B, 31-35 zero. The button at
// position p of a set performs action p + 4 for p below 4, else p - 4.
// Codes 8-11 are shared by both sets at equal positions; 12-15 are set A's
// own, 16-19 set B's.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnPadKeyConfig.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysPage.h"

class mnChoiceGroup;
class mnPullDown;
class mnTextNode;
class slSysKeyConfigPage;

constexpr int kSlKeySetA = 15, kSlKeySetB = 23;

// The position in a set that carries an action (0-7), -1 for another.
std::int32_t slSysKeyPositionOf(std::int32_t action);
// The exchange of two positions of set s (0 A, 1 B): codes above 11 at
// both move in that set only, anything else moves in both sets.
void slSysKeyExchange(std::uint8_t* record36, std::int32_t set, std::int32_t p1, std::int32_t p2);
// Whether the actions' buttons may be exchanged: a drop that would move
// button 8 is refused unless it is between rows 4 and 6 of the view (the
// actions 4 and 5).
bool slSysKeySwapAllowed(const std::uint8_t* record36, std::int32_t set, std::int32_t action1,
                         std::int32_t action2);
// The two presets: defaults, and for entry 1 actions 1 and 3 exchanged in
// set A and 1, 3, 2 rotated in set B. Byte 14 is kept.
void slSysKeyPreset(std::uint8_t* record36, std::int32_t entry);
// Option entries <-> record bytes (option index 0 A, 1 B, 2 C, 3 D).
std::int32_t slSysKeyOptionEntry(const std::uint8_t* record36, std::int32_t option);
void slSysKeyOptionStore(std::uint8_t* record36, std::int32_t option, std::int32_t entry);
// The text id of a button code's name (0 for another code).
std::uint32_t slSysKeyButtonName(std::uint8_t code);

class slSysKeyConfigController : public mnControl {
public:
    // Requests, carried out by the page.
    enum : std::int32_t {
        kIdle, kBeginPick, kPicking, kDrop, kEndPick, kPullDownOpened, kPullDownOpen, kPullDownClosed, kReset,
        kNextView, kPreviousView
    };
    explicit slSysKeyConfigController(slSysKeyConfigPage* page) : page(page) {}

    void onDecide() override;
    void onCancel() override;
    void onAction3() override;
    void onAction9() override;
    void onAction10() override;
    void onPullDownOpened(std::int32_t value) override;
    void onPullDownClosed(std::int32_t value) override;
    void onPullDownChanged(std::int32_t value) override;

    slSysKeyConfigPage* page;
    std::int32_t request = kIdle;
    std::int32_t openOption = 0;
    std::int32_t shownPicture = -1;
};

class slSysKeyConfigPage : public slSysPage {
public:
    static constexpr std::uint32_t kTitle = 0x50000;
    static constexpr std::int32_t kDialogNoneKind = 0, kDialogRefused = 1, kDialogDiscard = 2, kDialogReset = 3;
    static constexpr std::int32_t kRules = 13;

    slSysKeyConfigPage(std::int32_t padPort, std::int32_t slot);
    ~slSysKeyConfigPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    bool canEndStep() override;
    void onClosed() override { exit(); }
    void onHidden() override { exit(); }

    bool build();
    // The slot's record in the option block (null without one).
    std::uint8_t* record() const;
    // Writes the block's record into the live record.
    void publish();
    bool changedSinceEntry() const;

    void switchView(std::int32_t view, bool silent);
    void showView();
    void showPicture(std::int32_t entry);
    void showArrows(bool on);
    void beginPick();
    // Answers false (and keeps the pick) when the drop is refused.
    bool drop();
    void endPick();
    void openResetDialog();
    void applyReset(std::int32_t entry);
    void carryOut();
    void handleDialogAnswer();
    void showRowHelp();
    void forceClose();

    slSysKeyConfigController* control = nullptr;
    mnChoiceGroup* group = nullptr;
    mnTextNode* viewTitle = nullptr;
    mnNode* arrowNodes[2] = {};  // previous view, next view
    std::uint8_t arrowShown[2] = {};
    mnPullDown* options[4] = {};  // A, B, C (section 1), D (section 2)
    std::int32_t view = -1;
    std::int32_t rules[kRules] = {};
    std::uint8_t entryCopy[kSlKeyRecordSize] = {};
    std::int32_t pickedRow = -1;
    mnWindow* dialog = nullptr;
    std::int32_t dialogKind = kDialogNoneKind;
    std::int32_t dialogAnswer = 0;
    std::int32_t dialogEntry = 0;
    std::uint8_t refused = 0;
};

slSysKeyConfigPage* slSysKeyConfigPageCreate(std::int32_t padPort, std::int32_t slot);
