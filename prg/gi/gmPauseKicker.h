#pragma once
// The pause menu's set-piece kicker page (layout "pause_kicker"): the one
// or two kicker slots of the set piece the pausing side is about to take,
// the eleven on the pitch with their kicking values, and a done button.
// It works on its own copy of the side's sheet, which the pause menu takes
// when the page closes normally; a discarded change restores the whole
// copy as it was when the page opened.
#include <cstdint>

#include "prg/game/gameMatchSetup.h"
#include "prg/gi/gmPauseSquad.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

class giPauseKickerPage;
class mnChoice;
class mnChoiceGroup;
class mnTextNode;

class giPauseKickerControl : public mnControl {
public:
    static constexpr std::int32_t kSlots = 0, kButton = 1, kPlayers = 2;

    explicit giPauseKickerControl(giPauseKickerPage* p) : page(p) {}
    void onDecide() override;
    void onCancel() override;
    void onAction13() override { setResult(257); }
    void onChoiceChanged() override;

    // The current list and its row (the layout's cursor when there is one).
    std::int32_t list() const;
    std::int32_t row(std::int32_t l) const;
    void focus(std::int32_t l, std::int32_t row);

    giPauseKickerPage* page;
    // Without a layout: the focused list and the rows.
    std::int32_t focusList = kSlots;
    std::int32_t rows[3] = {0, 0, 0};
};

class giPauseKickerPage : public mnPage {
public:
    giPauseKickerPage(const gameTeamSheet& sheet, std::int32_t side, std::int32_t port, std::uint8_t controlState);
    ~giPauseKickerPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onClosed() override;
    void onHidden() override;

    // Whether slot B is in use (modes 0 and 1).
    bool twoSlots() const { return squad.mode < 2; }
    std::uint8_t slotMember(std::int32_t slot) const { return slot == 0 ? squad.kickerA : squad.kickerB; }
    // The member of a player row (the eleven on the pitch).
    std::uint8_t rowMember(std::int32_t row) const;
    // Whether a player row can be chosen.
    bool rowOpen(std::int32_t row) const { return row >= 0 && row < 11 && rowOff[row] == 0; }
    void showValues();
    void greyMarks(bool set);
    void drawSlots();
    mnChoice* listOf(std::int32_t l) const;

    gameTeamSheet record;
    giPauseSquad squad;
    // The whole record as it was when the page opened.
    giPauseSquad saved;
    std::int32_t side = 0;
    std::uint8_t controlState = 0;
    std::int32_t padPort = 0;
    giPauseKickerControl* controller = nullptr;
    // The controller went into the page's controls (which then own it).
    std::uint8_t controllerListed = 0;
    mnWindow* quitDialog = nullptr;
    std::int32_t currentSlot = 0;
    std::uint8_t savedA = 0, savedB = 0;
    std::uint8_t rowOff[11] = {};
    // What the value panel shows: the six values, the foot text and the
    // special line (0: empty).
    std::int32_t shownValues[6] = {};
    std::uint32_t footText = 0, specialText = 0;
    mnWindowContainer* container = nullptr;
    mnChoiceGroup* group = nullptr;
    std::uint8_t damaged = 0;
};

giPauseKickerPage* giPauseKickerPageCreate(const gameTeamSheet& sheet, std::int32_t side, std::int32_t port,
                                           std::uint8_t controlState);
