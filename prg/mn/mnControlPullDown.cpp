// The page controller's side of the pull-downs attached to items: decide on
// such an item opens its pull-down, and while it is open the frame's input
// steps, accepts or restores its value.
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"

namespace {

constexpr std::int32_t kDecide = 1, kCancel = 2, kUp = 5, kDown = 6, kLeft = 7, kRight = 8;

void setItemCursor(mnChoice* c, std::int32_t state)
{
    if (mnCursor* cursor = c != nullptr ? c->cursorWidget() : nullptr)
        cursor->setState(state);
}

}  // namespace

// A value outside the help table counts as -1, which hides the help. `value` is an entry index of
// the pull-down, not a cell of the list.
void mnControl::showPullDownHelp(const PullDown& entry, std::int32_t value)
{
    // A pull-down without help texts leaves the item's help shown.
    if (entry.help.empty())
        return;
    const std::int32_t id = value >= 0 && std::size_t(value) < entry.help.size() ? entry.help[std::size_t(value)] : -1;
    if (id != -1) {
        mnEasyHelpShow(mnStrGet(std::uint32_t(id)));
    } else {
        mnEasyHelpHide();
        mnFooterPlayAnimation(8);
    }
}

bool mnControl::openFocusedPullDown()
{
    mnNode* focus = focusedItem();
    if (focus == nullptr)
        return false;
    // An entry counts only if its widget really is an mnPullDown; otherwise the search goes on,
    // and with no match decide goes to onDecide().
    for (std::size_t i = 0; i < pullDowns.size(); ++i) {
        auto* w = dynamic_cast<mnPullDown*>(pullDowns[i].widget);
        if (pullDowns[i].item != focus || w == nullptr)
            continue;
        pullDownOpen = 1;
        openPullDown = std::int32_t(i);
        setItemCursor(currentChoice(), 1);
        w->setClosed(0);
        // Kept so that cancel can put back the value the pull-down had when it opened.
        savedValue = w->current;
        onPullDownOpened(savedValue);
        showPullDownHelp(pullDowns[i], savedValue);
        // The two step modes are saved because pullDownInput() rewrites them every frame. They are
        // read after onPullDownOpened(), so modes set by that hook are the ones restored on
        // closing.
        const bool vertical = w->stepsVertically();
        savedIncreaseMode = modes[vertical ? kDown : kRight];
        savedDecreaseMode = modes[vertical ? kUp : kLeft];
        return true;
    }
    return false;
}

// Needs a valid openPullDown. The step modes are restored after onPullDownClosed(), so a change
// that hook makes to those two modes is overwritten.
void mnControl::closePullDown(std::int32_t value)
{
    PullDown& entry = pullDowns[std::size_t(openPullDown)];
    auto* w = dynamic_cast<mnPullDown*>(entry.widget);
    const bool vertical = w != nullptr && w->stepsVertically();
    if (w != nullptr)
        w->setClosed(1);
    pullDownOpen = 0;
    openPullDown = -1;
    setItemCursor(currentChoice(), 0);
    onPullDownClosed(value);
    modes[vertical ? kDown : kRight] = savedIncreaseMode;
    modes[vertical ? kUp : kLeft] = savedDecreaseMode;
}

void mnControl::pullDownInput()
{
    // The open entry no longer exists, so the open state is dropped without calling any hook.
    if (openPullDown < 0 || std::size_t(openPullDown) >= pullDowns.size()) {
        pullDownOpen = 0;
        openPullDown = -1;
        return;
    }
    PullDown& entry = pullDowns[std::size_t(openPullDown)];
    auto* w = dynamic_cast<mnPullDown*>(entry.widget);
    if (w == nullptr) {
        closePullDown(savedValue);
        return;
    }
    const bool vertical = w->stepsVertically();
    const std::int32_t decrease = vertical ? kUp : kLeft, increase = vertical ? kDown : kRight;
    // At the ends a held direction does not step on: a new press is asked.
    const std::int32_t row = w->cursorRow();
    // With 5 entries, row 4 puts the increasing action on press while the decreasing one keeps its
    // saved mode; back on row 3 both have their saved modes again. This has to happen before
    // evaluate(), which tests the button by the current mode.
    modes[decrease] = row <= 0 ? kPress : savedDecreaseMode;
    modes[increase] = row >= w->entryCount - 1 ? kPress : savedIncreaseMode;
    const std::int32_t a = evaluate();
    if (a == kDecide) {
        // Commit comes first, so that the value passed to closePullDown() is the accepted one.
        w->commit();
        closePullDown(w->current);
    } else if (a == kCancel) {
        w->setCurrent(savedValue);
        closePullDown(savedValue);
    } else if (a == decrease || a == increase) {
        w->moveCursor(a == decrease ? -1 : 1);
        const std::int32_t value = w->cursorRow();
        // Nothing is reported if the step left the row unchanged. `entry` refers into pullDowns,
        // so onPullDownChanged() must not add pull-downs.
        if (value != row) {
            onPullDownChanged(value);
            showPullDownHelp(entry, value);
        }
    }
}
