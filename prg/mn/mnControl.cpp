/*
 * Turns the buttons of one pad port into at most one action per update and offers it to a chain of
 * handlers: edge rules, key rules, a cursor or window move, and last the overridable hook of that
 * action. A handler with no use for the action clears `acted`, which lets evaluate() deliver it
 * again to the next one, so the order in update() is the priority. syncFocus() starts the item
 * animations of a focus change, and an animation that has to be waited for sets `busy`, which
 * blocks input until it ends. `current` and the group's own index name the same list and are
 * changed together.
 */
#include "prg/mn/mnControl.h"

#include <algorithm>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnScrbar.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"

namespace {

// Button index and default test mode of actions 1 to 14 (index 0 unused).
constexpr std::int32_t kButtons[15] = {0, 8, 9, 16, 17, 0, 1, 2, 3, 10, 11, 12, 13, 18, 19};
// By default actions 1 and 2 fire on a press, 5 to 8 repeat while held, and the rest are off until
// a page sets their entry in `modes`.
constexpr std::int32_t kDefaultModes[15] = {3, 1, 1, 3, 3, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3};

constexpr std::int32_t kUp = 5, kDown = 6, kLeft = 7, kRight = 8;

bool test(mnPadPort* port, std::int32_t mode, std::int32_t button)
{
    switch (mode) {
    case mnControl::kRepeat: return mnPadRepeatTest(port, button);
    case mnControl::kPress: return mnPadPressTest(port, button);
    case mnControl::kHold: return mnPadHoldTest(port, button);
    default: return false;
    }
}

}  // namespace

mnControl::mnControl() { setModes(); }

mnControl::~mnControl()
{
    if (port != nullptr)
        mnPadPortRelease(port);
}

void mnControl::setModes() { std::copy(std::begin(kDefaultModes), std::end(kDefaultModes), modes); }

// The port handle is acquired once and released by the destructor. A later call can swap the
// group, but its portIndex is then ignored.
void mnControl::setChoiceGroup(mnChoiceGroup* g, std::int32_t portIndex)
{
    group = g;
    if (port == nullptr)
        port = mnPadPortAcquire(portIndex);
}

std::int32_t mnControl::addKeyRule(std::int32_t a, std::int32_t from, std::int32_t to, std::int16_t fromCol,
                                   std::int16_t fromRow, std::int16_t toRow)
{
    // The 0 is toCol: a key rule added here enters column 0 of the target list. A fromCol or
    // fromRow of -1 matches any column or row.
    keyRules.push_back({a, from, to, fromCol, fromRow, 0, toRow});
    return std::int32_t(keyRules.size()) - 1;
}

std::int32_t mnControl::addKeyRule(std::int32_t a, std::int32_t from, std::int32_t to, std::int16_t fromRow,
                                   std::int16_t toRow)
{
    return addKeyRule(a, from, to, -1, fromRow, toRow);
}

std::int32_t mnControl::addEdgeRule(std::int32_t a, std::int32_t from, std::int32_t to)
{
    edgeRules.push_back({a, from, to});
    return std::int32_t(edgeRules.size()) - 1;
}

void mnControl::setKeyRuleEnabled(std::int32_t i, std::uint8_t on)
{
    if (i >= 0 && std::size_t(i) < keyRules.size())
        keyRules[std::size_t(i)].enabled = on;
}

void mnControl::setEdgeRuleEnabled(std::int32_t i, std::uint8_t on)
{
    if (i >= 0 && std::size_t(i) < edgeRules.size())
        edgeRules[std::size_t(i)].enabled = on;
}

// Changes only the rules that exist at the time of the call, so add a list's rules before calling
// this.
void mnControl::setRememberForChoice(std::int32_t choice, std::uint8_t on)
{
    for (KeyRule& r : keyRules)
        if (r.from == choice)
            r.remember = on;
    for (EdgeRule& r : edgeRules)
        if (r.from == choice)
            r.remember = on;
}

bool mnControl::addPullDown(mnNode* item, mnObject* widget)
{
    pullDowns.push_back({item, widget, 0, {}});
    return true;
}

void mnControl::setHelpTexts(std::int32_t choice, const std::int32_t* ids, std::size_t count)
{
    if (choice < 0 || ids == nullptr)
        return;
    // The table is indexed by list, so it grows to reach `choice`: setting list 2 on an empty
    // table makes three entries, and lists 0 and 1 stay without help.
    if (helpTexts.size() <= std::size_t(choice))
        helpTexts.resize(std::size_t(choice) + 1);
    helpTexts[std::size_t(choice)].assign(ids, ids + count);
}

bool mnControl::usesHelp() const
{
    for (const auto& h : helpTexts)
        if (!h.empty())
            return true;
    for (const PullDown& p : pullDowns)
        if (!p.help.empty())
            return true;
    return false;
}

mnChoice* mnControl::currentChoice() const { return group != nullptr ? group->choice(current) : nullptr; }

mnNode* mnControl::focusedItem() const
{
    const mnChoice* c = currentChoice();
    // Cells are numbered row by row: row 1, column 2 of a list with 4 columns is item 1 * 4 + 2 =
    // 6. Help texts and `previousCell` use the same numbering.
    return c != nullptr ? c->item(c->cursorRow * c->cols + c->cursorCol) : nullptr;
}

void mnControl::selectChoice(std::int32_t choice)
{
    current = choice;
    if (group != nullptr)
        group->select(choice);
}

// The lowest action number wins: with decide (1) and cancel (2) pressed in one frame, only 1 is
// reported. Once an action is taken, further calls return 0 until `acted` is cleared, by a handler
// that declines it or at the end of update().
std::int32_t mnControl::evaluate()
{
    if (port == nullptr || busy || acted)
        return 0;
    for (std::int32_t a = 1; a <= 14; ++a) {
        if (modes[a] == kOff)
            continue;
        if (test(port, modes[a], kButtons[a])) {
            action = a;
            acted = 1;
            return a;
        }
    }
    return 0;
}

// Climbs from the group through its parents for as long as they are nodes, and returns the last
// one, or null without a group.
mnNode* mnControl::topNode() const
{
    mnNode* top = group;
    while (top != nullptr) {
        auto* up = dynamic_cast<mnNode*>(top->parent);
        if (up == nullptr)
            break;
        top = up;
    }
    return top;
}

// `move` picks one of the item's three animations: 0 when it gains focus, 1 when it is decided on,
// 2 when it loses focus. The id 255 means no animation. A decision closes at once if its animation
// is missing or not flagged for waiting; otherwise update() sets the result when the animation
// ends.
void mnControl::playItemAnimation(mnNode* item, std::int32_t move)
{
    if (item == nullptr || item->nodeRec == nullptr || move < 0 || move > 2)
        return;
    const std::uint8_t id = item->nodeRec->moveAnims[move];
    const bool waited = id != 255 && item->getAnimeFlag(id);
    if (move == 1) {
        if (id == 255) {
            result = kClose;
            return;
        }
        pendingDecide = id;
        if (!waited)
            result = kClose;
    }
    if (id == 255)
        return;
    // A decision animates the whole tree above the group, while a focus change animates just the
    // item.
    mnNode* on = move == 1 ? topNode() : item;
    if (on == nullptr)
        return;
    on->setAnimeTree(id, true);
    if (waited) {
        busy = 1;
        waiting.push_back({on, id});
    }
}

void mnControl::playGroupAnimation5()
{
    if (mnNode* top = topNode())
        top->setAnimeTree(5, true);
}

// The help id stays -1 when the list has no texts or the cell lies beyond them, and the help is
// then hidden just as for an explicit -1.
void mnControl::showHelp()
{
    std::int32_t id = -1;
    if (const mnChoice* c = currentChoice()) {
        const std::int32_t cell = c->cursorRow * c->cols + c->cursorCol;
        if (current >= 0 && std::size_t(current) < helpTexts.size()) {
            const auto& h = helpTexts[std::size_t(current)];
            if (cell >= 0 && std::size_t(cell) < h.size())
                id = h[std::size_t(cell)];
        }
    }
    if (id != -1) {
        mnEasyHelpShow(mnStrGet(std::uint32_t(id)));
    } else {
        mnEasyHelpHide();
        mnFooterPlayAnimation(8);
    }
}

// With keepOld the list being left still shows its cursor, in state 1; otherwise that cursor is
// hidden. Lists without a cursor widget need nothing.
void mnControl::leaveChoice(std::int32_t old, std::uint8_t keepOld)
{
    mnChoice* c = group != nullptr ? group->choice(old) : nullptr;
    mnCursor* cursor = c != nullptr ? c->cursorWidget() : nullptr;
    if (cursor == nullptr)
        return;
    if (keepOld) {
        cursor->setVisible(1);
        cursor->setState(1);
    } else {
        cursor->setVisible(0);
    }
}

// Enters the list from the side the move comes from: Up lands on the last row, Left on the last
// column. The other coordinate is the remembered one, or the target's own cursor while none was
// ever stored, cut to the grid: remembered column 5 in a list of 3 columns becomes 2. If no cell
// on that line is selectable, the cursor stays where it was.
void mnControl::placeOnEdge(mnChoice* c, std::int32_t a)
{
    if (c->rows <= 0 || c->cols <= 0)
        return;
    std::int32_t row = 0, col = 0, dRow = 0, dCol = 0;
    if (a == kUp || a == kDown) {
        row = a == kUp ? c->rows - 1 : 0;
        dRow = a == kUp ? -1 : 1;
        col = std::min<std::int32_t>(rememberedCol >= 0 ? rememberedCol : c->cursorCol, c->cols - 1);
    } else {
        col = a == kLeft ? c->cols - 1 : 0;
        dCol = a == kLeft ? -1 : 1;
        row = std::min<std::int32_t>(rememberedRow >= 0 ? rememberedRow : c->cursorRow, c->rows - 1);
    }
    // The nearest selectable cell along the line in the move's direction.
    for (std::int32_t r = row, k = col; r >= 0 && r < c->rows && k >= 0 && k < c->cols; r += dRow, k += dCol)
        if (c->isCellSelectable(k, r)) {
            c->scrollTo(r, k);
            return;
        }
}

bool mnControl::edgeRulesStep()
{
    const std::int32_t a = evaluate();
    mnChoice* c = currentChoice();
    // Whenever a step declines, it must clear `acted`, or the later steps and the hooks would get
    // 0 from evaluate() and the button would be lost.
    if (a == 0 || c == nullptr || disabled || locked || pullDownOpen) {
        acted = 0;
        return false;
    }
    // Only the outer border of the grid counts, so a cursor on row 1 does not leave upwards even
    // if row 0 is disabled.
    const bool atEdge = (a == kUp && c->cursorRow == 0) || (a == kDown && c->cursorRow == c->rows - 1) ||
                        (a == kLeft && c->cursorCol == 0) || (a == kRight && c->cursorCol == c->cols - 1);
    for (const EdgeRule& r : edgeRules) {
        if (r.action != a || r.from != current || !r.enabled || !atEdge)
            continue;
        // `group` needs no check here, since currentChoice() is null without one.
        mnChoice* target = group->choice(r.to);
        if (target == nullptr)
            continue;
        leaveChoice(current, r.keepOld);
        if (r.remember) {
            rememberedCol = c->cursorCol;
            rememberedRow = c->cursorRow;
        }
        current = r.to;
        group->current = r.to;
        target->setCursorVisible(1);
        placeOnEdge(target, a);
        return true;
    }
    acted = 0;
    return false;
}

bool mnControl::keyRulesStep()
{
    const std::int32_t a = evaluate();
    mnChoice* c = currentChoice();
    if (a == 0 || c == nullptr) {
        acted = 0;
        return false;
    }
    // The first enabled rule that matches and has an existing target wins, so the order in which
    // rules were added decides between overlapping ones.
    for (const KeyRule& r : keyRules) {
        if (r.action != a || r.from != current || !r.enabled || (r.fromCol != -1 && r.fromCol != c->cursorCol) ||
            (r.fromRow != -1 && r.fromRow != c->cursorRow))
            continue;
        mnChoice* target = group->choice(r.to);
        if (target == nullptr)
            continue;
        if (r.remember) {
            rememberedCol = c->cursorCol;
            rememberedRow = c->cursorRow;
        }
        leaveChoice(current, r.keepOld);
        current = r.to;
        group->current = r.to;
        target->setCursorVisible(1);
        std::int32_t row = r.toRow;
        // Row 0 means the top of what is visible when the target is longer than its window: a list
        // of 20 rows scrolled to row 7 is entered at row 7, so it does not jump back to its start.
        const mnScrbar* bar = target->bar(0);
        if (row == 0 && bar != nullptr && bar->total > bar->visibleCount)
            row = target->firstRow;
        target->scrollTo(row, r.toCol);
        return true;
    }
    acted = 0;
    return false;
}

bool mnControl::moveStep()
{
    const std::int32_t a = evaluate();
    mnChoice* c = currentChoice();
    if (a < kUp || a > kRight || c == nullptr) {
        acted = 0;
        return false;
    }
    if (c->cursorWidget() == nullptr) {
        // A paged list: the window moves by one row or column.
        const mnScrbar* vertical = c->bar(0);
        const mnScrbar* horizontal = c->bar(1);
        const std::int32_t visibleRows = vertical != nullptr ? vertical->visibleCount : c->rows;
        const std::int32_t visibleCols = horizontal != nullptr ? horizontal->visibleCount : c->cols;
        // Everything already fits in the window, so there is nothing to scroll and the action goes
        // on to its hook.
        if (visibleRows >= c->rows && visibleCols >= c->cols) {
            acted = 0;
            return false;
        }
        std::int32_t row = c->firstRow, col = c->firstCol;
        // The window stops where its last row is the list's last: 10 rows with 4 visible allow a
        // first row of 0 to 6. Down at 6 changes nothing, and the action is given back below.
        if (a == kUp || a == kDown)
            row = std::clamp<std::int32_t>(row + (a == kUp ? -1 : 1), 0, std::max(0, c->rows - visibleRows));
        else
            col = std::clamp<std::int32_t>(col + (a == kLeft ? -1 : 1), 0, std::max(0, c->cols - visibleCols));
        if (row == c->firstRow && col == c->firstCol) {
            acted = 0;
            return false;
        }
        c->setWindow(col, row);
        mnSoundRequestSlot(mnPadPortIndex(port), 10);
        return true;
    }
    const std::int32_t dx = a == kLeft ? -1 : (a == kRight ? 1 : 0);
    const std::int32_t dy = a == kUp ? -1 : (a == kDown ? 1 : 0);
    moved = c->moveBy(dx, dy) ? 1 : 0;
    // A cursor that could not move gives the action back, so onUp() to onRight() are reached just
    // when neither a rule nor a move used the direction.
    if (!moved)
        acted = 0;
    return moved != 0;
}

void mnControl::dispatch(std::int32_t a)
{
    switch (a) {
    case 1:
        // A pull-down on the focused item takes precedence, and onDecide() is then not called.
        if (!openFocusedPullDown())
            onDecide();
        break;
    case 2: onCancel(); break;
    case 3: onAction3(); break;
    case 4: onAction4(); break;
    case kUp: onUp(); break;
    case kDown: onDown(); break;
    case kLeft: onLeft(); break;
    case kRight: onRight(); break;
    case 9: onAction9(); break;
    case 10: onAction10(); break;
    case 11: onAction11(); break;
    case 12: onAction12(); break;
    case 13: onAction13(); break;
    case 14: onAction14(); break;
    default: break;
    }
}

void mnControl::update()
{
    if (busy) {
        for (std::size_t i = 0; i < waiting.size();) {
            const Waiting w = waiting[i];
            // A wait ends when the node stops playing or has gone on to another animation.
            if (w.node->playing() && w.node->currentAnim == w.anim) {
                ++i;
                continue;
            }
            waiting.erase(waiting.begin() + std::ptrdiff_t(i));
            // The decision's animation has ended. Returning here leaves `busy` set, so no new
            // input is read in the update that reports the close.
            if (w.anim == pendingDecide) {
                result = kClose;
                pendingDecide = 255;
                return;
            }
        }
        if (waiting.empty())
            busy = 0;
    }
    if (busy) {
        afterInput(0);
        syncFocus();
        return;
    }
    // The position is noted before any step runs, because the steps overwrite it and the hooks
    // read it as `previousChoice` and `previousCell`.
    mnChoice* before = currentChoice();
    const std::int32_t choiceBefore = current;
    const std::int32_t cellBefore = before != nullptr ? before->cursorRow * before->cols + before->cursorCol : 0;
    // An open pull-down takes the whole input: the page's cursor stays on
    // its item until it closes.
    if (pullDownOpen) {
        pullDownInput();
    } else if (edgeRulesStep() || keyRulesStep()) {
        previousChoice = choiceBefore;
        previousCell = cellBefore;
        onChoiceChanged();
        showHelp();
    } else if (moveStep()) {
        previousCell = cellBefore;
        onCursorMoved();
        showHelp();
    } else {
        dispatch(evaluate());
    }
    // afterInput() runs before the action is cleared, so it sees the action last read in this
    // update, or 0.
    afterInput(action);
    action = 0;
    acted = 0;
    moved = 0;
    if (mnChoice* c = currentChoice())
        c->edges = 0;
    if (group != nullptr)
        if (mnChoice* p = group->choice(previousChoice))
            p->edges = 0;
    syncFocus();
}

// Compares the focus with the one last animated and plays the leaving and entering animations only
// if it changed. At first both synced values are 255, meaning no previous item, so just the
// entering animation plays.
void mnControl::syncFocus()
{
    const mnChoice* c = currentChoice();
    if (c == nullptr)
        return;
    const std::int32_t cell = c->cursorRow * c->cols + c->cursorCol;
    if (std::uint8_t(current) == syncedChoice && std::uint8_t(cell) == syncedCell)
        return;
    mnChoice* old = group->choice(syncedChoice == 255 ? -1 : std::int32_t(syncedChoice));
    if (old != nullptr && syncedCell != 255)
        playItemAnimation(old->item(syncedCell), 2);
    playItemAnimation(c->item(cell), 0);
    syncedChoice = std::uint8_t(current);
    syncedCell = std::uint8_t(cell);
}

void mnControl::restoreCursor()
{
    if (mnChoice* c = currentChoice())
        c->setCursorVisible(1);
    showHelp();
}

// ---- the page's view of its controllers -------------------------------------------------------

void mnControlDestroy(mnControl* c) { delete c; }
// Reports whether the controller has help texts, not whether input or an animation is outstanding.
bool mnControlPending(mnControl* c) { return c != nullptr && c->usesHelp(); }
void mnControlSetResult(mnControl* c, std::int32_t code)
{
    if (c != nullptr)
        c->setResult(code);
}
void mnControlUpdate(mnControl* c)
{
    if (c != nullptr)
        c->update();
}
std::int32_t mnControlResult(mnControl* c) { return c != nullptr ? c->result : mnControl::kStay; }
void mnControlSyncFocus(mnControl* c)
{
    if (c != nullptr)
        c->syncFocus();
}
void mnControlRestoreCursor(mnControl* c)
{
    if (c != nullptr)
        c->restoreCursor();
}
