#pragma once
// Menu list scrolling: a line scroller that moves a text list one line at a
// time and keeps its scroll bar in step (pause and result screens), an
// index window that keeps the visible rows of a list in step with a scroll
// bar and a "more" indicator (the editor's lists), the test of the current
// menu screen's kind, the six item lists of the system options, and the
// editor's look-up of a 14-byte record by key.
#include <cstdint>
#include <string>
#include <vector>

class mnObject;
class mnScrbar;

// A text list as the scroller sees it: a vertical scroll offset with a
// change flag, the measured figures, and the text and layout settings it
// can be measured from again.
struct mnTextList {
    float scrollY = 0.0f;
    std::uint8_t scrollChanged = 0;
    float textHeight = 0.0f;
    float lineSpacing = 0.0f;
    std::int32_t lineCount = 0;
    std::string text;
    std::int32_t font = 0;
    float boxWidth = 3.4e38f;
    float lineGap = 4.0f;

    // Moves the offset; the change flag is set when the value changes.
    void setScroll(float y);
};

struct mnLineScroller {
    mnTextList* list = nullptr;
    mnScrbar* bar = nullptr;
    float viewHeight = 0.0f;
    float textHeight = -1.0f;
    float lineSpacing = -1.0f;
    std::int32_t lineCount = -1;
    std::int32_t step = 0;
    std::int32_t maxStep = 0;
    float lineHeight = 0.0f;

    static void init(mnTextList* list, mnScrbar* bar, float viewHeight, mnLineScroller* s);
    static mnLineScroller* create(mnTextList* list, mnScrbar* bar, float viewHeight);
    // Measures the list's text afresh, sets up and returns to the first line.
    static void attach(mnLineScroller* s, mnTextList* list);
    // Sets up from the figures the list holds.
    static void measure(mnLineScroller* s);
    static bool lineDown(mnLineScroller* s);
    static bool lineUp(mnLineScroller* s);
};

// The list widget of the editor's lists as the index window sees it: its
// scroll bar and its panels (one current), each with a "more" indicator
// and a byte the window clears.
struct mnListPanel {
    mnObject* more = nullptr;
    std::uint8_t mark = 0;
};
struct mnListWidget {
    mnScrbar* bar = nullptr;
    std::vector<mnListPanel> panels;
    std::int32_t currentPanel = 0;
};

struct mnIndexWindow {
    std::int32_t count = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    mnListWidget* owner = nullptr;
    mnListPanel* panel = nullptr;

    static void init(mnListWidget* owner, std::int32_t count, mnIndexWindow* w);
    static mnIndexWindow* create(mnListWidget* owner, std::int32_t count);
    static bool setCount(mnIndexWindow* w, std::int32_t count);
    static bool setFirst(mnIndexWindow* w, std::int32_t first);
};

// The menu screen sequence: its current entry and the kinds of its entries.
struct mnScreenSequence {
    std::int32_t current = 0;
    std::vector<std::uint32_t> kinds;
};
mnScreenSequence& mnScreenSequenceGet();
// True when the sequence has a current entry of kind 3 or 5.
bool mnCurrentScreenKindTest();

// The six item lists of the system options: one block of 1,544 bytes, six
// lists of 64 item ids (list k at byte 256 * k), then the six counts (at
// 1,536 + k) and two spare bytes.
constexpr std::size_t kSysItemListBlockSize = 1544;
constexpr std::int32_t kSysItemListCount = 6;
constexpr std::int32_t kSysItemListRoom = 64;
std::uint8_t* sysOptionsItemListBlock();
// The menu screens' item lists made from the block (room for 59 entries
// each).
struct mnItemLists {
    static constexpr std::int32_t kRoom = 59;
    std::vector<std::int32_t> lists[kSysItemListCount];
    // Refused (false) above the room.
    bool resize(std::int32_t k, std::int32_t count);
    void makeAll();
};
mnItemLists& mnItemListsGet();
void sysOptionsResetItemLists();
void sysOptionsCopyItemLists();

// A 14-byte record: a 16-bit word, eleven values and a zero byte.
struct formKeyRecord {
    std::uint16_t word;
    std::uint8_t values[11];
    std::uint8_t zero;
};
// The record of the key's position in the zero-terminated key list (row 0
// from position 24 on); null for key 0 or a key not in the list.
const formKeyRecord* formKeyRecordLookupIn(const std::uint32_t* keys, std::uint32_t key);
// The same on the edited team's key list.
const formKeyRecord* formKeyRecordLookup(std::uint32_t key);
// The zero-terminated key list of the formation editor's edited team.
const std::uint32_t* formTeamKeyList();
