// The formation screen's member picks: takers, captain, three marks; row
// and page stepping.
#include "prg/formation/formScreenPick.h"

#include <algorithm>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formPositionStates.h"
#include "prg/formation/formScreen.h"

namespace {

// Runs the picking of members from the first eleven positions, with its state held in the screen's
// `pick`. A begin function sets the kind and start cursor and draws the list; key input then goes
// through singlePickInput, whose answer code the sound wrappers turn into sounds, callbacks and
// mark changes. The three-member pick keeps its choice in two forms, a flag per position and a
// short list of positions, converted by the tripleMarks functions. Page and row stepping are
// separate and use other key bits.
constexpr std::int32_t kPositions = 11;

void sound(const formEditScreen* s, std::int32_t k)
{
    if (s->shown != nullptr)
        formSound(s->shown, k);
}

// Hands over the pick cursor as it stands, so the cursor must be updated before this is called.
void runChange(formEditScreen* s)
{
    if (s->pick.onChange != nullptr)
        s->pick.onChange(s->pick.user, s->pick.cursor);
}

// The list shows the marks of the taker slot being chosen.
void showSlotMarks(formEditScreen* s)
{
    if (s->list != nullptr)
        s->list->showTakers(clampTakerSlot(s->pick.slot));
}

void showMarks(formEditScreen* s)
{
    if (s->list != nullptr)
        s->list->setHighlights(s->pick.marks);
}

void cursorToScreen(formEditScreen* s)
{
    // With the top at 0 the pick cursor's position and the list's absolute row are the same
    // number. The sync comes last because it copies the screen's cursor and top into the list.
    s->top = 0;
    s->cursorShown = 1;
    formScreenSetCursor(s, s->pick.cursor);
    formScreenSyncList(s);
}

}  // namespace

// Limits the upper end alone: 7 becomes 5, while a negative slot would pass through. The callers
// here pass an unsigned byte.
std::int32_t clampTakerSlot(std::int32_t slot) { return std::min(slot, 5); }

std::uint8_t pickCursorMember(const formEditScreen* s)
{
    if (s == nullptr || s->shown == nullptr || s->pick.cursor >= kPositions)
        return kFormNone;
    return formOrderMember(s->shown->team, s->pick.cursor);
}

void pickSlotSet(formEditScreen* s, std::int32_t slot)
{
    if (s == nullptr)
        return;
    // Clamped to fit the byte, not to the taker table; a slot of 7 is stored as 7 and brought down
    // to 5 where it is used.
    s->pick.slot = std::uint8_t(std::clamp(slot, 0, 255));
    showSlotMarks(s);
}

void pickDisplayReset(formEditScreen* s)
{
    if (s == nullptr)
        return;
    s->pick.markerShown = 0;
    if (s->list != nullptr) {
        const std::int32_t mode = s->list->displayMode;
        // Modes 1, 2 and 3 are kept as they are; any other mode is replaced by 3 with no single
        // taker shown.
        if (mode != 1 && mode != 2 && mode != 3) {
            s->list->setDisplay(3);
            s->list->showTaker(-1);
        }
    }
    if (s->pick.kind == 3)
        showMarks(s);
    else
        showSlotMarks(s);
    runChange(s);
}

void takerPickBegin(formEditScreen* s)
{
    if (s == nullptr)
        return;
    s->pick.slot = 0;
    s->pick.kind = 0;
    // The marker is shown from the start only on a screen without pages.
    s->pick.markerShown = s->pick.pageCount == 0 ? 1 : 0;
    // The initial 0xFF fails this test, so without an earlier pick the cursor and list position
    // stay where they were.
    if (s->pick.savedRow < kPositions) {
        s->pick.cursor = s->pick.savedRow;
        cursorToScreen(s);
    }
    showSlotMarks(s);
}

void captainPickBegin(formEditScreen* s)
{
    if (s == nullptr)
        return;
    s->pick.kind = 1;
    if (s->list != nullptr)
        s->list->setDisplay(9);
    s->pick.cursor = 0;
    if (s->shown != nullptr) {
        const std::uint8_t captain = s->shown->team[kFsCaptain];
        // An unset captain must not match an empty position, as both are kFormNone. With no match
        // the cursor stays at 0.
        for (int p = 0; p < 13 && p < kPositions; ++p)
            if (formOrderMember(s->shown->team, s->top + p) == captain && captain != kFormNone) {
                s->pick.cursor = std::uint8_t(p);
                break;
            }
    }
    s->pick.markerShown = 1;
    cursorToScreen(s);
    runChange(s);
}

void tripleMarkBegin(formEditScreen* s)
{
    if (s == nullptr)
        return;
    s->pick.kind = 3;
    s->pick.cursor = 0;
    cursorToScreen(s);
    showMarks(s);
    runChange(s);
}

// Opens on the member who now holds the chosen slot, or on position 0 when the slot is empty or
// its taker is outside the eleven. The slot must be set beforehand; onChange is not called here.
void takerPickStart(formEditScreen* s)
{
    if (s == nullptr)
        return;
    s->pick.kind = 2;
    s->pick.cursor = 0;
    if (s->shown != nullptr) {
        const std::uint8_t taker = s->shown->team[kFsTakers + clampTakerSlot(s->pick.slot)];
        for (int p = 0; p < kPositions; ++p)
            if (taker != kFormNone && formOrderMember(s->shown->team, p) == taker) {
                s->pick.cursor = std::uint8_t(p);
                break;
            }
    }
    s->pick.markerShown = 1;
    cursorToScreen(s);
}

std::int32_t singlePickInput(formEditScreen* s, std::uint32_t key)
{
    if (s == nullptr)
        return 0;
    // The screen's cursor is the starting point, so moves made outside the pick are taken in. A
    // row beyond the eleven is pulled to 10.
    s->pick.cursor = std::uint8_t(std::clamp(formScreenCursorSlot(s), 0, kPositions - 1));
    if (key & 0x1) {
        // Adding 10 modulo 11 is one step up without going negative: 4 gives 14 and then 3, and 0
        // wraps to 10.
        s->pick.cursor = std::uint8_t((s->pick.cursor + 10) % kPositions);
        cursorToScreen(s);
        return 3;
    }
    if (key & 0x2) {
        s->pick.cursor = std::uint8_t((s->pick.cursor + 1) % kPositions);
        cursorToScreen(s);
        return 3;
    }
    // Movement is tested first, so a decide key pressed together with a direction is not acted on
    // in that call. The answer is 2 or 5.
    if (key & 0x100)
        return formScreenRowPickable(s, s->pick.cursor);
    if (key & 0x200)
        return 1;
    return 0;
}

void tripleMarkToggle(formEditScreen* s, std::int32_t position)
{
    if (s == nullptr || position < 0 || position >= kPositions)
        return;
    std::uint8_t& mark = s->pick.marks[position];
    // Taking a mark away is tested before the count, so it works even when three are set. Picks
    // and list are not updated here; the caller does that.
    if (mark != 0) {
        mark = 0;
        sound(s, 0);
        return;
    }
    const auto marked = std::count_if(std::begin(s->pick.marks), std::end(s->pick.marks),
                                      [](std::uint8_t m) { return m != 0; });
    // With two marked a third is accepted; with three the flag stays clear and the refusal sound
    // plays.
    if (marked < 3) {
        mark = 1;
        sound(s, 0);
    } else {
        sound(s, 4);
    }
}

namespace {

std::int32_t pickSounds(formEditScreen* s, std::uint32_t key, bool triple)
{
    const std::int32_t answer = singlePickInput(s, key);
    switch (answer) {
    case 1: sound(s, 3); break;
    case 2:
        if (triple) {
            // The toggle plays its own sound. The picks are rebuilt from the flags before the list
            // is redrawn, and the answer stays 2 even if a fourth mark was refused.
            tripleMarkToggle(s, s->pick.cursor);
            tripleMarksToPicks(s);
            showMarks(s);
            cursorToScreen(s);
        } else {
            sound(s, 0);
        }
        break;
    case 3:
        // singlePickInput has already moved the cursor, so the callback receives the new position.
        runChange(s);
        sound(s, 10);
        break;
    case 5: sound(s, 4); break;
    default: break;
    }
    return answer;
}

}  // namespace

std::int32_t pickWithSounds(formEditScreen* s, std::uint32_t key)
{
    return s == nullptr ? 0 : pickSounds(s, key, false);
}

std::int32_t pickWithSoundsTriple(formEditScreen* s, std::uint32_t key)
{
    return s == nullptr ? 0 : pickSounds(s, key, true);
}

void tripleMarksToPicks(formEditScreen* s)
{
    if (s == nullptr)
        return;
    int n = 0;
    // Emptied first so unused places read kFormNone. Marks on positions 2 and 5 give 2, 5, none,
    // in rising order.
    std::fill(std::begin(s->pick.picks), std::end(s->pick.picks), kFormNone);
    for (int p = 0; p < kPositions && n < 3; ++p)
        if (s->pick.marks[p] != 0)
            s->pick.picks[n++] = std::uint8_t(p);
}

void tripleMarksFromPicks(formEditScreen* s)
{
    if (s == nullptr)
        return;
    int next = 0;
    for (int p = 0; p < kPositions; ++p) {
        // One pass with a single index works because the picks are in rising order, as
        // tripleMarksToPicks leaves them. For 2, 5, none, `next` moves on at 2 and at 5, and the
        // third never matches.
        const bool hit = next < 3 && s->pick.picks[next] == p;
        s->pick.marks[p] = hit ? 1 : 0;
        if (hit)
            ++next;
    }
}

void tripleMarksStore(formEditScreen* s, std::uint8_t* sheet)
{
    if (s == nullptr)
        return;
    tripleMarksToPicks(s);
    showMarks(s);
    // What goes into the sheet is line-up positions, not member numbers. A null sheet still
    // updates the picks and the list.
    if (sheet != nullptr)
        for (int k = 0; k < 3; ++k)
            sheet[kFsThreeMembers + k] = s->pick.picks[k];
}

std::int32_t pageStep(std::uint32_t key, formEditScreen* s)
{
    if (s == nullptr || s->pick.pageCount == 0 || (key & 0xC00) == 0)
        return 0;
    const int n = s->pick.pageCount;
    // Adding n - 1 steps back without going negative: of 3 pages, page 0 goes to 2. Key 0x400 wins
    // if both keys are down.
    s->pick.page = std::uint8_t((key & 0x400) ? (s->pick.page + n - 1) % n : (s->pick.page + 1) % n);
    if (s->list != nullptr)
        s->list->setDisplay(s->pick.page);
    sound(s, 11);
    return 3;
}

std::int32_t listRowStep(formEditScreen* s, std::uint32_t key, const formRowAsk& controller)
{
    if (s == nullptr || (key & 0xC00) == 0)
        return 0;
    const std::int32_t first = s->minRow;
    const std::int32_t last = std::int32_t(s->visibleRows) - 1;
    const std::int32_t at = formScreenCursorSlot(s);
    std::int32_t to = (key & 0x400) ? at - 1 : at + 1;
    // With minRow 0 and 11 visible rows, stepping down from 10 gives 11, which wraps to 0.
    if (to < first || to > last) {
        // The list wraps only while it fits on one page.
        if (s->visibleRows > 11)
            return 0;
        to = to < first ? last : first;
    }
    // Covers a range of one row, where wrapping lands on the same row, and an empty range, where
    // last is below first.
    if (to == at || last < first)
        return 0;
    const auto move = [&] {
        s->top = 0;
        formScreenSetCursor(s, to);
        formScreenSyncList(s);
    };
    if (s->pick.freeMove != 0) {
        sound(s, 11);
        move();
        return 3;
    }
    // The controller is asked about the target row before anything moves. Without one the answer
    // is 0, which ends as a refusal with code 5.
    const std::int32_t asked = controller.ask != nullptr ? controller.ask(controller.context, to) : 0;
    if (asked == 1) {
        sound(s, 11);
        move();
        return 8;
    }
    // The row counts as decided without moving the cursor; 9 tells the caller so, while 8 means a
    // move the controller took.
    if (asked == 2) {
        sound(s, 0);
        return 9;
    }
    sound(s, 4);
    return 5;
}
