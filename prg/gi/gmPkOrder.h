#pragma once
// The penalty shoot-out order page ("pk"): both teams side by side, eleven
// rows each (order number, shirt number, position icon, condition icon,
// name). Each side played by a person reorders its kickers by picking two
// rows, which swaps them, and then confirms on its top line; a side played
// by the computer is ready at once. When both are ready the page closes
// and the match host takes the order back.
//
// Its text package comes from a word: the language texts package that the
// menus keep loaded. Its layout package lies beside it.
#include <cstdint>

#include "prg/gi/gmBase.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/file/sysFileIds.h"

class mnChoiceGroup;
class giPkOrderPage;

extern sysFileId giPkOrderLayoutPackage;
extern sysFileId giPkOrderTextPackage;

// The page's record: the host's orders and role rows, and what it reads of
// each side's players and controls.
struct giPkOrderRecord {
    std::uint8_t order[2][32] = {};
    std::uint8_t roles[2][32] = {};
    std::uint8_t shirt[2][32] = {};
    std::uint8_t condition[2][32] = {};
    // The member may take a penalty: a member the squad holds.
    std::uint8_t mayTake[2][32] = {};
    std::uint8_t port[2] = {255, 255};
    std::uint8_t computer[2] = {1, 1};
};

// The record of the host's shoot-out record and the match set-up's squads.
giPkOrderRecord giPkOrderRecordOf(const gmShootOutRecord& shootOut);
// Kickers among the first eleven order positions that may take a penalty.
std::int32_t giPkOrderEligible(const giPkOrderRecord& r, std::int32_t side);
// Swaps two order positions of a side (and their roles among the first
// eleven); positions outside 0-31 change nothing.
void giPkOrderSwap(giPkOrderRecord* r, std::int32_t side, std::int32_t a, std::int32_t b);
// The condition icon's animation: 0-4 -> 5-9, 10 -> 13, 11 -> 12, 12 -> 11;
// -1 for any other value.
std::int32_t giPkOrderConditionAnim(std::uint8_t condition);

class giPkOrderControl : public mnControl {
public:
    giPkOrderControl(giPkOrderPage* p, std::int32_t s) : page(p), side(s) {}
    void onDecide() override;
    void onCancel() override;
    // The pick test: a row of the row list below the eligible rows.
    bool acceptsPick(std::int32_t row) const;

    giPkOrderPage* page;
    std::int32_t side;
};

class giPkOrderPage : public mnPage {
public:
    static constexpr std::int32_t kTopList = 0, kRowList = 1;

    explicit giPkOrderPage(const giPkOrderRecord& record);
    ~giPkOrderPage() override;

    bool isReadyToOpen() override;
    void update() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onClosed() override;
    bool canEndStep() override { return true; }
    // Makes both controllers (side 0, then side 1).
    virtual void createControllers();
    // Highlights (or not) the first five rows of a side.
    virtual void highlightRows(std::int32_t side, bool on);

    // Rows of a side drawn from the record.
    void drawRows(std::int32_t side);
    void setReady(std::int32_t side, bool ready);
    std::int32_t currentRow(std::int32_t side) const;

    giPkOrderRecord record;
    std::int32_t eligible[2] = {0, 0};
    std::int32_t shown = 0;
    giPkOrderControl* controllers[2] = {nullptr, nullptr};
    mnChoiceGroup* halves[2] = {nullptr, nullptr};
    std::int32_t firstPick[2] = {-1, -1};
    std::uint8_t picked[2] = {0, 0};
    std::int32_t keyRules[2][5] = {};
    mnWindowContainer* container = nullptr;
    std::uint8_t ready = 0;
    std::uint8_t refused = 0;
    std::uint8_t answered = 0;
    std::uint8_t highlighted[2] = {0, 0};
    // What the rows show (for the tests): the order number text of each
    // row ("" when hidden) and whether the row is unavailable.
    char orderText[2][11][4] = {};
    std::uint8_t rowDisabled[2][11] = {};

private:
    void refuse(const char* why);
};

// The holder the match host keeps: its shoot-out record takes the chosen
// order when the page closes, and the page's 7 goes on to the host.
class giPkOrderHolder : public gmSubScreenPage {
public:
    ~giPkOrderHolder() override;
    void update() override;
    bool handleMessage(sysActorMessage* message) override;
    giPkOrderPage* page = nullptr;
    std::uint8_t pageAdded = 0;
};
