#pragma once
// One side's team choice on the team selection page: a set of parts built
// from "tmsl_common" (a team grid and up to four category lists) driven by
// one controller port. The cursor picks a team, a decision locks it, the
// random input draws teams (never the cell under the cursor, nor the
// opponent's team while another is free), and the lists can be stepped.
//
// States: 1 choosing a category item, 2 choosing a team in the grid, 3
// decided. Results as every page control: 253 running, 254 decided, 255
// cancelled.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/mn/mnControl.h"

class mnChoice;
class mnChoiceGroup;
class mnLogo;
class mnTextNode;

struct slTeamListItem {
    std::uint32_t key = 0;  // the 16-bit team id
    std::uint8_t dimmed = 0;
};

struct slTeamList {
    std::vector<slTeamListItem> items;
    std::uint32_t textId = 0;
    std::string literal;
    bool hasLiteral = false;
};

// The team lists behind one team grid.
class slTeamListPage {
public:
    static constexpr std::int16_t kRows = 5, kCols = 4, kCells = 20;

    slTeamListPage(mnChoice* grid, const std::uint16_t* ids, std::int32_t count, std::uint32_t textId,
                   const char* literal);

    void setTargets(mnLogo* emblem, mnTextNode* name);
    bool selectList(std::int32_t i);
    void stepList(std::int32_t step);
    bool findTeam(std::int32_t id);
    // The cell under the grid cursor (-1 without a grid).
    std::int32_t cursorIndex() const;
    std::int32_t currentKey() const;
    std::int32_t itemCount() const;
    void dimAllBut(std::uint8_t flag);
    void refresh(bool force);
    void showName();

    std::vector<slTeamList> lists;
    mnChoice* grid;
    std::int8_t currentList = 0;
    std::uint8_t lastShownList = 255;
    std::uint8_t dirty = 1;
    std::uint32_t lastShownKey = 0xFFFFFFFFu;
    mnLogo* emblem = nullptr;
    mnTextNode* name = nullptr;
};

class slTeamSelectControl : public mnControl {
public:
    static constexpr std::int32_t kSide0Own = 298, kSide1Own = 299;
    static constexpr std::uint32_t kRandomRepeatMs = 66;
    static constexpr std::int32_t kRandomTries = 30;

    slTeamSelectControl(mnChoiceGroup* parts, std::int32_t port, const std::int8_t* descriptor21, mnLogo* emblem,
                        mnTextNode* name, std::int32_t side);
    ~slTeamSelectControl() override;

    static slTeamSelectControl* create(mnChoiceGroup* parts, std::int32_t port, const std::int8_t* descriptor21,
                                       mnLogo* emblem, mnTextNode* name, std::int32_t side);

    void afterInput(std::int32_t action) override;
    void onDecide() override;
    void onCancel() override;
    void onAction3() override;
    void onAction9() override;
    void onAction10() override;
    void onCursorMoved() override;
    void onChoiceChanged() override;

    void resultOf(std::int32_t* category, std::int32_t* team) const;
    std::int32_t currentTeam() const;
    void setOpponent(std::int32_t category, std::int32_t team);
    void preset(std::int32_t team);
    void setHeld(bool flag);
    void reactivate();
    void showParts(bool visible, bool cursorVisible);
    void refreshCaption();
    void enterGrid();
    void lockDisplay();
    void undimDisplay();
    // One team draw on the current list (the cell index moved to).
    std::int32_t drawTeam();
    std::int32_t ownTeam() const { return side == 0 ? kSide0Own : kSide1Own; }
    mnChoice* categoryList(std::int32_t category) const;
    mnChoice* gridPart() const;
    // The team list a category item stands for, clamped to the lists held.
    std::int32_t listOfItem(std::int32_t category, std::int32_t item) const;

    mnChoiceGroup* parts = nullptr;
    std::int32_t currentPart = 0;
    std::uint32_t randomStamp = 0;
    std::int32_t randomMode = 0;
    std::int32_t opponentCategory = -1, opponentTeam = -1;
    std::uint16_t heldBits = 0;
    std::uint16_t disabledMask = 0;
    std::int8_t state = 2;
    std::uint8_t previousState = 0;
    std::int8_t category = 0;
    std::uint8_t captionDirty = 1;
    std::uint8_t side = 0;
    std::int8_t gridIndex = 0;
    std::int8_t categoryIndex[4] = {-1, -1, -1, -1};
    slTeamListPage* teams = nullptr;
    mnLogo* emblem = nullptr;
    mnTextNode* name = nullptr;
    std::uint8_t lastShownCategory = 200, lastShownItem = 200;
    std::uint8_t keepSoundsOnCancel = 1;
};

// The side descriptor of the exhibition: category lists 0 to 2 in parts 1
// to 3, list 3 absent, the team grid in part 0.
extern const std::int8_t kSlTeamSideDescriptor[21];
// The exhibition's team list.
extern const std::uint16_t kSlExhibitionTeams[6];
// Category captions.
extern const std::uint32_t kSlCategory0Texts[5];
extern const std::uint32_t kSlCategory1Texts[8];
