#pragma once
// The players a slot may mark, for the man-marking screen: shirt number,
// name and position icon of the opponent's outfield slots (row r the slot
// r + 1), a cursor row and the rows of unavailable players dimmed. Entry
// 157 (flag set) or 161; a heading row above the ten rows shows the own
// player being edited.
#include <cstdint>
#include <string>

#include "prg/formation/formMemberList.h"

constexpr int kFormMarkRows = 10;

class formManMarkWindow : public formEditorWindow {
public:
    bool setup(std::uint8_t flag);
    // A copy of the team's player list block.
    void setData(const formMemberDisplay* block);
    void refresh();
    void refreshRow(std::int32_t row);
    // The cursor row becomes row mod 10.
    void setCursor(std::int32_t row);
    void setHeaderVisible(std::uint8_t visible);
    void setText(const char* text);
    // The heading row's shirt number ("%d").
    void setHeaderNumber(std::int32_t number);
    // Decide and cancel only (no show message).
    bool message(std::int32_t code, const formShowRecord* record) override;
    mnChoice* listWidget() const;
    // The rows with a player, at most ten.
    std::int32_t rowCount() const;
    // The member of row r (its slot r + 1), 0xFF none.
    std::uint8_t memberOf(std::int32_t row) const;
    // Whether row r's player may be chosen.
    bool rowAvailable(std::int32_t row) const;

    formMemberDisplay block;
    std::uint8_t hasBlock = 0;
    std::uint8_t headerVisible = 1;
    std::uint16_t cursorRow = 0;
    mnNode* header = nullptr;
    mnPrimUnit* icons[kFormMarkRows + 1] = {};
    // What the rows show, for reading back.
    std::string numberText[kFormMarkRows], nameText[kFormMarkRows];
    std::int32_t iconCell[kFormMarkRows] = {};
    std::uint8_t colour[kFormMarkRows][4] = {};
    std::string headerText, headerNumber;
};

formManMarkWindow* formManMarkWindowCreate(std::uint8_t flag);

// The marking rows of a team's block: at most ten, row r the slot r + 1;
// its member (0xFF none) and whether he may be chosen.
std::int32_t formMarkRowCount(const formMemberDisplay& block);
std::uint8_t formMarkRowMember(const formMemberDisplay& block, std::int32_t row);
bool formMarkRowAvailable(const formMemberDisplay& block, std::int32_t row);
