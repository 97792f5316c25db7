#pragma once
// Pull-down lists: a box (the head) showing one value that the player
// changes while the pull-down is open. Three types take their look from the
// one shared layout "cmn_pulldown": the vertical pull-down opens a list of
// up to 20 rows under the head; the horizontal selector steps through up to
// 32 text entries with left and right arrows; the number selector steps
// through a range of numbers. Layouts place them through slots of kind 10
// (parameter 0, 1 or 2); the page controller opens, moves, commits and
// closes them, and screens fill the entries and read `current`.
//
// A missing "cmn_pulldown" does not stop the set-up: the widget is built
// without look, parts or list, and every operation that would reach a part
// does nothing for it. Rows outside the entries are refused everywhere.
#include <cstdint>
#include <string>

#include "prg/mn/mnNode.h"

class mnChoice;
class mnChoiceGroup;
class mnCursor;
class mnTextNode;

class mnPullDown : public mnNode {
public:
    // The most entries of each type: a larger count is taken as this.
    static constexpr std::int32_t kMaxRows = 20;
    static constexpr std::int32_t kMaxEntries = 32;

    mnPullDown(mnObject* parent, std::uint16_t id) : mnNode(parent, id) {}
    ~mnPullDown() override;

    // As every placed object; with size flag bit 0 the placement width
    // goes to setWidth.
    void refreshPlacement() override;

    virtual void setWidth(float w) = 0;
    // 0 opens, 1 closes (refused while disabled); other values nothing.
    virtual void setClosed(std::int32_t flag);
    // 1 closes first; 0 plays animation 5, 1 animation 6 on the locked
    // tree; other values are only stored. (The flag is the node's own
    // `disabled`.)
    virtual void setDisabled(std::int32_t flag);
    virtual void pointAt(std::int32_t row) = 0;
    // With no entries nothing moves.
    virtual void moveCursor(std::int32_t d) = 0;
    virtual void commit() { setCurrent(cursorRow()); }
    virtual void setCurrent(std::int32_t row) = 0;
    virtual std::int32_t cursorRow() const = 0;
    virtual void setEntryIds(const std::uint32_t*, std::int32_t) {}
    virtual void setEntryStrings(const char* const*, std::int32_t) {}
    virtual void setRangeDecimal(std::int16_t, std::int16_t, std::int32_t) {}
    virtual void setRange(std::int16_t, std::int16_t) {}
    virtual void setZeroText(std::int32_t) {}
    virtual void setEntryColor(std::int32_t, const std::uint8_t[4]) {}
    virtual void setEntryText(std::int32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
    // The base takes the shared layout and counts a user: false without it.
    virtual bool setup();
    // True when up and down step the value (the vertical type), false for
    // left and right.
    virtual bool stepsVertically() const { return false; }

    std::int32_t entryCount = 0;
    std::int32_t closed = 1;
    std::uint16_t current = 0;
    std::uint8_t wrap = 1;

protected:
    // The part shown while open.
    virtual void showOpenPart(bool on) = 0;
    const mnOpd* sharedLayout() const;

private:
    bool counted = false;
};

// The shared layout as the pull-downs hold it (null when none is held).
const mnOpd* mnPullDownLayout();

// The two selector types: an open part (the box with two arrows, a text and
// a cursor) over the head, which always shows the value.
class mnPullDownSelector : public mnPullDown {
public:
    using mnPullDown::mnPullDown;
    bool setup() override;
    void setWidth(float w) override;
    void moveCursor(std::int32_t d) override;
    void setCurrent(std::int32_t row) override;
    std::int32_t cursorRow() const override { return cursor; }

    mnNode* openPart = nullptr;
    mnNode* head = nullptr;
    std::uint16_t cursor = 0;

protected:
    void showOpenPart(bool on) override;
    // Steps 1 and 2 of showing a row (the side sound, the cursor), then the
    // text on both text nodes and the arrows' states.
    void show(std::int32_t row, const char* text);
};

class mnPullDownH : public mnPullDownSelector {
public:
    using mnPullDownSelector::mnPullDownSelector;
    void pointAt(std::int32_t row) override;
    void setEntryIds(const std::uint32_t* ids, std::int32_t n) override;
    void setEntryStrings(const char* const* strings, std::int32_t n) override;

    std::uint32_t ids[kMaxEntries] = {};
    std::string strings[kMaxEntries];
    std::uint8_t entriesAreIds = 1;
};

class mnPullDownNum : public mnPullDownSelector {
public:
    // Decimals are kept within 0..4: a 16-bit bound times 10^4 still fits
    // the 32-bit range, 10^5 would not.
    static constexpr std::int32_t kMaxDecimals = 4;

    using mnPullDownSelector::mnPullDownSelector;
    void pointAt(std::int32_t row) override;
    void setRangeDecimal(std::int16_t min, std::int16_t max, std::int32_t decimals) override;
    void setRange(std::int16_t min, std::int16_t max) override;
    void setZeroText(std::int32_t textId) override;
    // The text a row shows.
    std::string valueText(std::int32_t row) const;

    std::int32_t zeroText = -1;
    std::int32_t decimals = 0;
    std::int32_t minimum = 0, maximum = 0;
    std::uint8_t flags = 0;  // bit 0: decimal mode

private:
    // The count of a range (none when the maximum lies below the minimum;
    // at most what the 16-bit cursor reaches), then the cursor clamped and
    // shown.
    void applyRange(std::int64_t min, std::int64_t max);
};

class mnPullDownV : public mnPullDown {
public:
    using mnPullDown::mnPullDown;
    bool setup() override;
    void setWidth(float w) override;
    // Opening lifts the list by whole rows so that its bottom stays 81
    // layout pixels above the bottom edge.
    void setClosed(std::int32_t flag) override;
    void pointAt(std::int32_t row) override;
    void moveCursor(std::int32_t d) override;
    void setCurrent(std::int32_t row) override;
    std::int32_t cursorRow() const override;
    void setEntryIds(const std::uint32_t* ids, std::int32_t n) override;
    void setEntryStrings(const char* const* strings, std::int32_t n) override;
    void setEntryColor(std::int32_t row, const std::uint8_t rgba[4]) override;
    void setEntryText(std::int32_t row, std::uint32_t textId, std::uint32_t a, std::uint32_t b) override;
    bool stepsVertically() const override { return true; }

    // The first text node of a row's item (null outside the items).
    mnTextNode* rowText(std::int32_t row) const;
    mnObject* listFrame() const;

    mnNode* head = nullptr;
    mnChoiceGroup* group = nullptr;
    mnChoice* list = nullptr;
    float rowPitch = 0.0f;

protected:
    void showOpenPart(bool on) override;

private:
    // Steps 1 to 3 of filling the entries; then the frame and the commit.
    void fill(std::int32_t n, const std::uint32_t* ids, const char* const* strings);
};

// The slot reader's creators; each sets the widget up (a missing layout
// leaves it without look). Null only when memory runs out.
mnPullDownV* mnPullDownVCreate(mnObject* parent, std::uint16_t id);
mnPullDownH* mnPullDownHCreate(mnObject* parent, std::uint16_t id);
mnPullDownNum* mnPullDownNumCreate(mnObject* parent, std::uint16_t id);
// The type of a slot parameter (0 vertical, 1 selector, 2 numbers); null
// for any other parameter.
mnPullDown* mnPullDownCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id);
