#pragma once
// The small pop-up of the formation screens: a list of up to ten text rows
// beside the field (rows coloured as available or not), or a box with one
// player's name and shirt number.
//
// List entries: 204 (kind 0) or 207 for two rows, 215 for four, 211 for
// any other count when placed; 204/207 when built in place. Player box
// entries: 198 (kind 0), else 202 beside the screens of kind 4 and 6 and
// 200 otherwise. A missing entry leaves the pop-up empty (no rows).
#include <cstdint>
#include <string>

class mnChoice;
class mnNode;
class mnWindowContainer;

constexpr int kFormSubMenuRows = 10;

class formSubMenuWindow {
public:
    formSubMenuWindow() = default;
    virtual ~formSubMenuWindow();
    formSubMenuWindow(const formSubMenuWindow&) = delete;
    formSubMenuWindow& operator=(const formSubMenuWindow&) = delete;

    // The rows of `texts` from the first row on, up to the first missing
    // text (at most ten). False when the layout lacks the entry.
    bool buildList(const char* const texts[kFormSubMenuRows]);
    // The same, placed at `rect` (x, y, w, h), the entry chosen by the
    // row count.
    bool buildListAt(const float rect[4], const char* const texts[kFormSubMenuRows]);
    // The choice cursor on `row` when it exists and is enabled.
    void selectRow(std::int32_t row);
    // Row (first row + row) in entry `colour` of the sub-menu colours;
    // rows beyond the ten are ignored.
    void colourRow(std::int32_t row, std::int32_t colour);
    // (248,248,248,255) for a set flag, (248,248,248,77) for a clear one.
    void colourRows(const std::uint8_t flags[kFormSubMenuRows]);
    // The player box: the title, `name` and the shirt number ("%d" for
    // 1..99, "--" otherwise) at animation time `value`.
    bool showPlayer(std::int32_t value, const char* name, std::int32_t number);
    bool showPlayerAt(std::int32_t screenKind, std::int32_t value, const char* name, std::int32_t number);
    // The key rectangle of entry 211: its place, a row's width and height
    // (x, y, w, h); false without it.
    bool measure(float out[4]) const;
    void destroy();

    std::uint8_t kind = 0;
    std::uint8_t firstRow = 0;
    std::uint8_t rowCount = 0;
    std::uint8_t built = 0;
    std::uint8_t marked = 0;
    std::uint32_t entry = 0;       // the layout entry taken, 0 none
    mnWindowContainer* group = nullptr;
    mnChoice* listNode = nullptr;
    mnNode* box = nullptr;
    mnNode* rows[kFormSubMenuRows] = {};
    float rowPitch = 0.0f;
    std::int32_t cursor = -1;      // the row the choice cursor is on
    // What the pop-up shows, for reading back.
    std::string rowText[kFormSubMenuRows];
    std::uint8_t rowColour[kFormSubMenuRows][4] = {};
    std::string boxName, boxNumber;

private:
    bool take(std::uint32_t entry);
    bool fillRows(const char* const texts[kFormSubMenuRows]);
};

formSubMenuWindow* formSubMenuWindowCreate(std::uint8_t kind);

// The sub-menu colour table: entry 0 the normal row colour.
const std::uint8_t* formSubMenuColour(std::int32_t index);
// The player box's shirt number text.
std::string formSubMenuNumberText(std::int32_t number);
