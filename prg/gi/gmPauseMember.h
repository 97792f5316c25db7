#pragma once
// The pause menu's substitution page (layout "pause_member"): the eleven
// on the pitch and the substitutes of the pausing side. Two players of the
// same group swap positions; a substitute and a player on the pitch make a
// planned substitution, which is taken back by choosing either of them
// again. The page edits the pausing side's sheet inside the pause menu's
// copy; the match carries the planned substitutions out after play
// resumes.
#include <cstdint>

#include "prg/gi/gmPauseSquad.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class giPauseMemberPage;
class mnChoice;
class mnChoiceGroup;
struct gameTeamSheet;

class giPauseMemberControl : public mnControl {
public:
    static constexpr std::int32_t kPitch = 0, kBench = 1, kButton = 2;

    explicit giPauseMemberControl(giPauseMemberPage* p) : page(p) {}
    void onDecide() override;
    void onCancel() override;
    void onChoiceChanged() override;

    // The page's controls without the pad: the same steps as the
    // operations above, on the current list and row.
    void decide();
    void cancel();
    void focusChanged(std::int32_t list);

    // Runs the pending command; true when the page is to close.
    bool runCommand();
    // Selectable, pending-mark and movable bytes of every slot and the
    // remaining count, from the squad.
    void readSlots();
    // The slot of a list's row (the bench rows follow the eleven).
    std::int32_t slotOf(std::int32_t list, std::int32_t row) const;

    giPauseMemberPage* page;
    std::int32_t list = kPitch;
    std::int32_t rows[3] = {0, 0, 0};
    std::int16_t firstChoice = -1;
    std::uint8_t selectable[giPauseSquad::kSlots] = {};
    std::uint8_t pendingMark[giPauseSquad::kSlots] = {};
    std::uint8_t movable[giPauseSquad::kSlots] = {};
    // The rows' disabled flags as the page last set them (by slot).
    std::uint8_t rowOff[giPauseSquad::kSlots] = {};
    // Whether the rules between pitch and bench, and from the pitch list to
    // the button, are on.
    std::uint8_t pitchBenchRules = 0, pitchButtonRules = 1;
    std::int32_t remaining = 0;
    std::int32_t command = 0;
    // The sound slot last asked for the port (0 none; 4 "ERROR").
    std::int32_t soundAsked = 0;

private:
    void mark(std::int32_t cmd);
    void apply(std::int32_t cmd, std::int32_t v);
    void takeBack(std::int32_t v);
    void moveToFirstFree(std::int32_t l);
    void setRow(std::int32_t slot, bool off);
    std::int32_t count(std::int32_t l) const;
    bool onPitch(std::int32_t slot) const { return slot < giPauseSquad::kPitch; }
    std::int32_t current() const { return slotOf(list, rows[list]); }
};

class giPauseMemberPage : public mnPage {
public:
    giPauseMemberPage(gameTeamSheet* sheet, std::int32_t port, std::uint8_t kind4);
    ~giPauseMemberPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onHidden() override;
    bool canEndStep() override;

    // The rows drawn again from the squad and the controller's marks.
    void drawRows();
    // The squad back into the sheet.
    void store();
    // The layout's rows (null without the layout).
    mnChoice* listOf(std::int32_t l) const;
    void focusList(std::int32_t l, std::int32_t row);
    void setRuleEnabled(std::int32_t which, std::uint8_t on);
    // Posts 8 to the owner (once).
    void tellOwner();

    mnWindowContainer* container = nullptr;
    mnChoiceGroup* group = nullptr;
    std::int32_t padPort = 0;
    std::uint8_t kind4 = 0;
    gameTeamSheet* sheet = nullptr;
    giPauseSquad squad;
    std::int32_t edgeRules[4] = {-1, -1, -1, -1};
    giPauseMemberControl* controller = nullptr;
    // The controller went into the page's controls (which then own it).
    std::uint8_t controllerListed = 0;
    // The layout was found but lacks a node the page needs: the page
    // closes at once and says so.
    std::uint8_t damaged = 0;
    std::uint8_t told = 0;
};

giPauseMemberPage* giPauseMemberPageCreate(gameTeamSheet* sheet, std::int32_t port, std::uint8_t kind4);
