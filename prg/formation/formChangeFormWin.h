#pragma once
// The change-form window: a new formation picked in two steps, first a
// family from ten rows (the eight preset families between the return row
// and the team's own formation), then one formation of that family.
//
// Frames: entry 79 (83 for variant 1) holds the family list, entry 96 (100)
// the formation list; each list's body holds ten rows (a row's text is its
// main text, its first child's text the second) and, after them, the
// cursor plate.
#include <cstdint>
#include <string>

#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/formation/formListCursor.h"
#include "prg/formation/formWindow.h"

// The formation choice lists, by mode: 0 and 9 the families, 1..8 the
// formations of a family; a mode of 10 or more reads list 1. A record is
// {formation code, variant, entry number}; the label digit is '1' + entry.
std::int32_t formFormationChoiceCount(std::int32_t mode);
const datmanFormationOption* formFormationChoice(std::int32_t mode, std::int32_t i);

// The paging step of this window's lists: n entries shown ten at a time.
// 3 moved, 4 paged, 0 nothing.
std::int32_t formListCursorPage(formListCursor* cursor, std::uint32_t key, std::int32_t n);

class formChangeFormWin : public formEditorWindow {
public:
    static constexpr std::int32_t kRows = 10;
    struct List {
        std::string main[15];
        std::string second[15];
        std::int32_t count = 0;
        std::int32_t size = 0;   // the rows laid out
        std::int32_t page = 0;   // the scroll bar's page
        formListCursor cursor;
        std::uint8_t shown = 0;
        mnNode* body = nullptr;
    };

    ~formChangeFormWin() override;

    bool setup(std::uint8_t variant);
    void fill(std::int32_t mode, std::int32_t flag, std::int32_t value);
    void setListSize(std::int32_t mode, std::int32_t count);
    std::int32_t cursor() const;
    void setCursor(std::int32_t position);
    void moveCursor(std::int32_t position);
    void showCursor(bool visible);
    // The focused list's rows drawn from its top.
    void drawRows();

    bool message(std::int32_t code, const formShowRecord* record) override;
    bool canEndStep() override;

    std::uint8_t listMode = 0;
    std::uint16_t cursorWord[2] = {0, 0};
    std::uint16_t flagWord = 0;
    std::uint8_t focused = 0;   // 0 the family list, 1 the formation list
    std::uint8_t cursorShown = 0;
    mnWindowContainer* second = nullptr;
    List lists[2];
};

formChangeFormWin* formChangeFormWinCreate(std::uint8_t variant);
