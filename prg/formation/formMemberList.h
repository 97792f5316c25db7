#pragma once
// The list of a team's members on the formation screen: one row per member
// with shirt number, position icon and name, a cursor, a first-selection
// mark, a scroll range, per-mode row extras (condition, numbers, marking)
// and the set-piece taker markers. Filled from the formation screen's
// display copy of the team sheet.
//
// Frames: entries 146 and 150 (list kind 0), 157 and 161 (kinds 1 and 2,
// whose first row is a heading), by variant. A row's children: 0 the
// number, 1 the icon, 2 the name, 3 and 4 the condition marks, 5 the extra
// marker, 6 the highlight, 7 the cursor mark, 8 the gauge.
#include <cstdint>
#include <string>

#include "prg/formation/formWindow.h"

class mnChoice;
class mnPrimUnit;

// What the formation screen shows of the team sheet (one side).
struct formMemberDisplay {
    struct Member {
        std::uint8_t shirt = 0;
        std::uint8_t withdrawn = 0;
        std::uint8_t available = 1;
        std::uint8_t mayPlay = 1;
        std::uint8_t condition = 0;   // condition code
        std::uint8_t stateCode = 0;
        std::uint8_t value = 0;       // the gauge and plate value
        std::uint8_t limit = 0;
        std::uint8_t further = 0;
        std::uint8_t activeSet = 0;   // marked in the active-set table
        std::string name;
        // The member's player entry (48 bytes; the first 32-bit word holds
        // the registered position in bits 12 to 15), or none.
        const std::uint8_t* entry = nullptr;
    };
    std::uint8_t order[32] = {};
    std::uint8_t memberCount = 0;
    std::uint8_t squadSize = 0;
    Member members[32];
    // The eleven line-up slots of the current formation set.
    std::uint8_t slotPosition[11] = {};
    std::uint8_t slotFlag[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::uint8_t markType[11] = {};
    std::uint8_t markTarget[11] = {};
    std::uint8_t captain = 255;
    std::uint8_t takers[6] = {255, 255, 255, 255, 255, 255};
    std::string takerLabels[6];
    std::uint8_t gaugeFlag = 0;
    // The editor runs in a match.
    std::uint8_t inMatch = 0;
};

class formMemberListWindow : public formEditorWindow {
public:
    static constexpr std::int32_t kRows = 11;

    formMemberListWindow();
    ~formMemberListWindow() override;

    bool setup(std::uint8_t variant);
    void bind(formMemberDisplay* display);
    virtual void drawRows();
    void reset();
    void setDisplay(std::int32_t mode);
    void setCursorRow(std::int32_t row);
    void refreshColours();
    void colourFirstSelection();
    void setTop(std::int32_t top);
    void createExtraNode(std::int32_t kind);
    void setExtraTexts(const char* const texts[6]);
    void buildRowNodes();
    // The rectangle beside a row for a pop-up: x, y, w, h.
    void rowRect(std::int32_t row, float out[4]) const;
    void setCursorState(std::int32_t kind);
    void setHighlights(const std::uint8_t flags[11]);
    void showTaker(std::int32_t k);
    void showTakers(std::int32_t k);
    void createTakerMarkers();
    void showMarkers(std::uint8_t visible);
    void blinkMarkers();
    void placeCursor(std::int32_t row);
    void releaseOwnNodes();
    bool message(std::int32_t code, const formShowRecord* record) override;
    void showNodes(std::uint8_t visible) override;

    // The list widget, its row `r` (counting the heading row of kinds 1 and
    // 2) and the rows drawn.
    mnChoice* listWidget() const;
    mnNode* row(std::int32_t widgetRow) const;
    std::int32_t rowsShown() const;
    std::int32_t drawnRows() const;
    // The colour of visible row `r` (Part of the list's look).
    void rowColour(std::int32_t r, std::uint8_t out[4]) const;

    std::uint8_t listKind = 0;
    std::uint8_t visibleRows = kRows;
    std::uint8_t takerPair = 3;
    std::uint8_t itemCount = kRows;
    std::uint8_t cursor = 0;
    std::uint8_t firstSelection = 255;
    std::int32_t top = 0;
    std::int32_t displayMode = 0;
    std::uint8_t listVisible = 1;
    std::uint8_t cursorShown = 0;
    std::uint8_t cursorKind = 0;
    std::uint8_t flags3[3] = {0, 0, 0};
    std::uint8_t rowEnabled[32];
    std::uint8_t highlight[kRows] = {};
    std::uint8_t cursorFlags[kRows] = {};
    formMemberDisplay* display = nullptr;
    mnPrimUnit* icons[kRows] = {};
    mnPrimUnit* gauges[kRows][2] = {};
    mnNode* extraMarkers[kRows] = {};
    mnNode* takerMarkers[7] = {};
    mnWindowContainer* furtherNode = nullptr;
    mnNode* extraNode = nullptr;
    mnNode* currentTaker = nullptr;
    mnNode* cursorNameNode = nullptr;
    // The scroll range: members and rows in view.
    std::int32_t scrollCount = 0;
    std::int32_t scrollVisible = kRows;
    std::uint8_t listCreated = 0;
    // What the rows show now, for reading back: number text, icon cell (-1
    // hidden), colour, condition class, plate code, marking cell (-1 none)
    // and marking number.
    std::string numberText[kRows];
    std::int32_t iconCell[kRows];
    std::uint8_t colour[kRows][4] = {};
    std::int32_t conditionClass[kRows];
    std::int32_t plateCode[kRows];
    std::int32_t markCell[kRows];
    std::string markText[kRows];
    mnPrimUnit* markSprites[kRows] = {};
};

formMemberListWindow* formMemberListCreate(std::uint8_t variant);

// The icon cell of a role class (0..16) and of a registered position
// (0..15); 0 for others.
std::int32_t formRoleIcon(std::int32_t roleClass);
std::int32_t formRegisteredIcon(std::int32_t position);
// The shirt number as the list shows it: "%d" for 1..99 unless withdrawn,
// else "-".
std::string formShirtText(std::uint8_t shirt, std::uint8_t withdrawn);
// The source rectangle of icon cell n (58 x 32 cells, eight a column).
void formIconCellRect(std::int32_t n, std::int16_t out[4]);
