/*
 * Lets one side pick a team in two stages: category lists, then a grid of team emblems.
 * slTeamListPage holds the teams behind the grid, and slTeamSelectControl drives it with a state:
 * 1 for the category lists, 2 for the grid, 3 once decided. The constructor ends in state 2;
 * onDecide moves on to 3 and locks the input, and reactivate goes back to the state before.
 * Handlers mostly mark what has changed, and refreshCaption or slTeamListPage::refresh then
 * redraws it. The control deletes its slTeamListPage, but not the choice group, emblem or name it
 * was given.
 */
#include "prg/select/slTeamSelectControl.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnScrbar.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWidget.h"
#include "prg/select/slTeamData.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqClock.h"

// The constructor reads four triples of part, present and enabled, then the grid's part at index
// 12. Here categories 0 to 2 use parts 1 to 3, category 3 is absent and the grid is part 0.
const std::int8_t kSlTeamSideDescriptor[21] = {1, 1, 1, 2, 1, 1, 3, 1, 1, 4, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0};
const std::uint16_t kSlExhibitionTeams[6] = {45, 19, 44, 26, 8, 29};
const std::uint32_t kSlCategory0Texts[5] = {0x0066007D, 0x0066007E, 0x0066007F, 0x00660080, 0x00660081};
// Item 0 is the name of league 14.
const std::uint32_t kSlCategory1Texts[8] = {0,          0x0066006A, 0x0066006C, 0x0066006D,
                                            0x0066006E, 0x00660095, 0x00660096, 0x006600AC};

namespace {

constexpr std::int16_t kCategoryShape[4][3] = {{1, 5, 5}, {2, 4, 8}, {1, 1, 1}, {1, 1, 1}};  // rows, cols, items
constexpr std::uint32_t kCategoryTitles[2] = {0x006C006E, 0x006C006F};
constexpr std::uint32_t kColourDimmed = 10, kColourNormal = 13;
constexpr std::int32_t kSoundCancel = 3, kSoundRandom = 10, kSoundList = 11;
constexpr std::int32_t kActionUp = 5, kActionDown = 6, kActionRandom = 3;
constexpr std::int32_t kLeagueOfCategory1 = 14;

mnLogo* logoOf(const mnNode* n)
{
    return n != nullptr && !n->widgets[9].empty() ? dynamic_cast<mnLogo*>(n->widgets[9][0]) : nullptr;
}

// Cells are counted row by row: row 1, column 2 of a four-column choice is 1 * 4 + 2 = 6. A
// missing choice counts as item 0.
std::int32_t cursorIndexOf(const mnChoice* c)
{
    return c != nullptr ? c->cursorRow * c->cols + c->cursorCol : 0;
}

void setCursorState(mnChoice* c, std::int32_t s)
{
    if (c != nullptr)
        if (mnCursor* k = c->cursorWidget())
            k->setState(s);
}

}  // namespace

// ---- team lists -------------------------------------------------------------------------------

slTeamListPage::slTeamListPage(mnChoice* g, const std::uint16_t* ids, std::int32_t count, std::uint32_t textId,
                               const char* literal)
    : grid(g)
{
    if (grid != nullptr)
        grid->layout(kRows, kCols, kCells);
    slTeamList list;
    for (std::int32_t i = 0; ids != nullptr && i < count; ++i)
        list.items.push_back({ids[i], 0});
    list.textId = textId;
    if (literal != nullptr) {
        list.literal = literal;
        list.hasLiteral = true;
    }
    lists.push_back(std::move(list));
    selectList(0);
    if (grid != nullptr) {
        mnNodeSetText(grid, 0, lists[0].hasLiteral ? lists[0].literal.c_str() : mnStrGet(lists[0].textId));
        for (int axis = 0; axis < 2; ++axis)
            if (mnScrbar* b = grid->bar(axis))
                b->visible = 0;
        for (mnObject* arrow : grid->widgets[7])
            arrow->visible = 0;
    }
}

void slTeamListPage::setTargets(mnLogo* e, mnTextNode* n)
{
    emblem = e;
    name = n;
}

std::int32_t slTeamListPage::itemCount() const
{
    return currentList >= 0 && std::size_t(currentList) < lists.size()
               ? std::int32_t(lists[std::size_t(currentList)].items.size())
               : 0;
}

// An index outside lists is refused and leaves the page as it was. The grid gets at most kCells
// cells even when the list holds more teams, and the new emblems appear only at the next refresh.
bool slTeamListPage::selectList(std::int32_t i)
{
    if (i < 0 || std::size_t(i) >= lists.size())
        return false;
    currentList = std::int8_t(i);
    if (grid != nullptr)
        grid->layout(kRows, kCols, std::int16_t(std::min<std::int32_t>(itemCount(), kCells)));
    return true;
}

void slTeamListPage::stepList(std::int32_t step)
{
    const std::int32_t n = std::int32_t(lists.size());
    if (n == 0)
        return;
    std::int32_t i = currentList;
    // At most n moves are made, skipping empty lists and wrapping at both ends: from list 2 of 3,
    // a step of 1 gives 3 and wraps to 0. If no list has items, steps of 1 or -1 end on the
    // starting list.
    for (std::int32_t k = 0; k < n; ++k) {
        i += step;
        if (i >= n)
            i = 0;
        if (i < 0)
            i = n - 1;
        if (!lists[std::size_t(i)].items.empty())
            break;
    }
    selectList(i);
}

// Searches the lists in order and stops at the first match, switching lists if needed. True means
// the team was found; the cursor moves only if its cell can be selected.
bool slTeamListPage::findTeam(std::int32_t id)
{
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (std::size_t k = 0; k < lists[l].items.size(); ++k) {
            if (std::int32_t(lists[l].items[k].key) != id)
                continue;
            if (std::int32_t(l) != currentList)
                selectList(std::int32_t(l));
            if (grid != nullptr && grid->cols > 0 && grid->isSelectable(std::int32_t(k)))
                grid->scrollTo(std::int32_t(k) / grid->cols, std::int32_t(k) % grid->cols);
            return true;
        }
    return false;
}

std::int32_t slTeamListPage::cursorIndex() const { return grid != nullptr ? cursorIndexOf(grid) : -1; }

std::int32_t slTeamListPage::currentKey() const
{
    const std::int32_t i = cursorIndex();
    if (i < 0 || i >= itemCount())
        return -1;
    return std::int32_t(lists[std::size_t(currentList)].items[std::size_t(i)].key);
}

// A flag of 1 dims all items but the one under the cursor, and 0 brings them back. The colours
// change at the next refresh.
void slTeamListPage::dimAllBut(std::uint8_t flag)
{
    if (itemCount() == 0)
        return;
    const std::int32_t cursor = cursorIndex();
    auto& items = lists[std::size_t(currentList)].items;
    for (std::size_t k = 0; k < items.size(); ++k)
        items[k].dimmed = std::int32_t(k) == cursor ? 0 : flag;
    dirty = 1;
}

// With no team under the cursor the key is -1: the name is still looked up and set, while the
// emblem keeps its last picture, since -1 as a 16-bit id would be 65535.
void slTeamListPage::showName()
{
    const std::int32_t key = currentKey();
    if (name != nullptr) {
        char buffer[71];
        name->str.setString(slTeamNameOf(key, buffer));
    }
    if (emblem != nullptr && key >= 0)
        emblem->setTeamEmblem(0, std::uint16_t(key));
}

// Unless forced, each part is redrawn only when its own trigger has changed: the grid's emblems
// and title with the list, the name and separate emblem with the key, the colours with dirty.
void slTeamListPage::refresh(bool force)
{
    if (grid == nullptr || itemCount() < 0)
        return;
    const slTeamList* list = currentList >= 0 && std::size_t(currentList) < lists.size()
                                 ? &lists[std::size_t(currentList)]
                                 : nullptr;
    if (list == nullptr)
        return;
    if (force || std::uint8_t(currentList) != lastShownList) {
        for (std::size_t k = 0; k < list->items.size() && k < grid->items.size(); ++k)
            if (mnLogo* l = logoOf(grid->items[k]))
                l->setTeamEmblem(0, std::uint16_t(list->items[k].key));
        mnNodeSetText(grid, 0, list->hasLiteral ? list->literal.c_str() : mnStrGet(list->textId));
    }
    const std::uint32_t key = std::uint32_t(currentKey());
    if (force || key != lastShownKey)
        showName();
    if (force || dirty != 0)
        for (std::size_t k = 0; k < list->items.size() && k < grid->items.size(); ++k)
            if (auto* a = dynamic_cast<mnAnime*>(grid->items[k]))
                a->setColorIndex(list->items[k].dimmed != 0 ? kColourDimmed : kColourNormal);
    lastShownKey = key;
    lastShownList = std::uint8_t(currentList);
    dirty = 0;
}

// ---- the control ------------------------------------------------------------------------------

slTeamSelectControl::slTeamSelectControl(mnChoiceGroup* p, std::int32_t port, const std::int8_t* d, mnLogo* e,
                                         mnTextNode* n, std::int32_t s)
    : parts(p), side(std::uint8_t(s & 1)), emblem(e), name(n)
{
    setChoiceGroup(parts, port);
    // Action 3 reads as held, so onAction3 spaces the repeats itself with kRandomRepeatMs.
    modes[kActionRandom] = kHold;
    // Setup from the descriptor.
    for (int c = 0; c < 4; ++c) {
        const std::int8_t part = d[3 * c], present = d[3 * c + 1], enabled = d[3 * c + 2];
        categoryIndex[c] = part < 0 ? std::int8_t(-1) : part;
        // Absent and disabled differ: an absent category loses its index, so categoryList answers
        // null for it, while a disabled one keeps its list, dimmed, and is passed over when the
        // starting category is chosen.
        if (part >= 0 && present == 0) {
            if (parts != nullptr)
                if (mnChoice* list = parts->choice(part))
                    list->visible = 0;
            categoryIndex[c] = -1;
        } else if (part >= 0 && enabled == 0) {
            disabledMask = std::uint16_t(disabledMask | (1u << c));
        }
    }
    gridIndex = d[12];
    int present = 0;
    for (int c = 0; c < 4; ++c) {
        mnChoice* list = categoryList(c);
        if (list == nullptr)
            continue;
        ++present;
        list->layout(kCategoryShape[c][0], kCategoryShape[c][1], kCategoryShape[c][2]);
        if (c < 2)
            mnNodeSetText(list, 0, mnStrGet(kCategoryTitles[c]));
        for (std::int32_t k = 0; k < kCategoryShape[c][2]; ++k) {
            const char* caption = " ";
            if (c == 0)
                caption = mnStrGet(kSlCategory0Texts[k]);
            else if (c == 1)
                caption = k == 0 ? leagueNameGet(kLeagueOfCategory1) : mnStrGet(kSlCategory1Texts[k]);
            else if (c == 2) {
                char buffer[71];
                // The name may point into buffer, which ends with this block, so it is set here
                // instead of by the shared call below.
                caption = slTeamNameOf(ownTeam(), buffer);
                mnNodeSetText(list->item(k), 0, caption);
                continue;
            }
            mnNodeSetText(list->item(k), 0, caption);
        }
    }
    if (present > 1)
        for (int c = 0; c < 4; ++c)
            if (mnChoice* list = categoryList(c))
                list->setDisabled(1);
    // The first category that is present and enabled becomes the starting one; -1 means there is
    // none and the control works on the grid alone.
    std::int32_t first = -1;
    for (int c = 0; c < 4 && first < 0; ++c)
        if (categoryIndex[c] >= 0 && (disabledMask & (1u << c)) == 0)
            first = c;
    if (first >= 0) {
        category = std::int8_t(first);
        selectChoice(categoryIndex[first]);
        currentPart = categoryIndex[first];
        if (mnChoice* list = categoryList(first))
            list->setCursorVisible(1);
    }
    // This can be null when memory runs out, hence the tests of teams in the other methods. Its
    // one list holds the six teams of kSlExhibitionTeams under a blank title.
    teams = new (std::nothrow) slTeamListPage(gridPart(), kSlExhibitionTeams, 6, 0, " ");
    if (teams != nullptr)
        teams->setTargets(emblem, name);
    if (first < 0) {
        if (teams != nullptr)
            teams->refresh(true);
        selectChoice(gridIndex);
        currentPart = gridIndex;
    } else {
        if (mnChoice* g = gridPart())
            g->visible = 0;
        for (int c = 0; c < 4; ++c) {
            mnChoice* list = categoryList(c);
            if (list == nullptr)
                continue;
            const bool off = (disabledMask & (1u << c)) != 0;
            for (mnNode* item : list->items)
                item->setColorIndex(off ? kColourDimmed : kColourNormal);
            if (off)
                continue;
            // Down leads from an enabled category to the next present one, wrapping around, and up
            // leads back. With categories 0, 1 and 2 the down rules are 0 to 1, 1 to 2 and 2 to 0.
            for (int k = 1; k <= 4; ++k) {
                const int next = (c + k) % 4;
                if (categoryIndex[next] >= 0 && next != c) {
                    addEdgeRule(kActionDown, categoryIndex[c], categoryIndex[next]);
                    addEdgeRule(kActionUp, categoryIndex[next], categoryIndex[c]);
                    break;
                }
            }
        }
        for (int c = 0; c < 4; ++c)
            if (categoryIndex[c] >= 0 && (disabledMask & (1u << c)) == 0)
                setRememberForChoice(categoryIndex[c], c < 2 ? 1 : 0);
        captionDirty = 1;
    }
    // enterGrid copies state into previousState, so state has to be 1 before the call. The control
    // therefore opens on the grid.
    state = 1;
    enterGrid();
}

slTeamSelectControl::~slTeamSelectControl() { delete teams; }

slTeamSelectControl* slTeamSelectControl::create(mnChoiceGroup* parts, std::int32_t port, const std::int8_t* d,
                                                 mnLogo* emblem, mnTextNode* name, std::int32_t side)
{
    if (d == nullptr)
        return nullptr;
    return new (std::nothrow) slTeamSelectControl(parts, port, d, emblem, name, side);
}

mnChoice* slTeamSelectControl::categoryList(std::int32_t c) const
{
    if (c < 0 || c > 3 || categoryIndex[c] < 0 || parts == nullptr)
        return nullptr;
    return parts->choice(categoryIndex[c]);
}

mnChoice* slTeamSelectControl::gridPart() const
{
    return parts != nullptr && gridIndex >= 0 ? parts->choice(gridIndex) : nullptr;
}

// Maps a category item to a list of the page. Category 1 follows the five items of category 0, so
// its item 3 gives 8, or 3 when category 0 is disabled; category 3 gives 5. With the one list made
// in the constructor, the clamp turns each of these into 0.
std::int32_t slTeamSelectControl::listOfItem(std::int32_t c, std::int32_t item) const
{
    std::int32_t index = 0;
    if (c == 0)
        index = item;
    else if (c == 1)
        index = (disabledMask & 1u) != 0 ? item : item + 5;
    else if (c == 3)
        index = 5;
    // An item past the last list shows the last list.
    const std::int32_t lists = teams != nullptr ? std::int32_t(teams->lists.size()) : 0;
    if (lists == 0)
        return 0;
    return std::clamp(index, 0, lists - 1);
}

void slTeamSelectControl::enterGrid()
{
    previousState = std::uint8_t(state);
    state = 2;
    selectChoice(gridIndex);
    currentPart = gridIndex;
    for (int c = 0; c < 4; ++c)
        if (mnChoice* list = categoryList(c))
            list->visible = 0;
    const std::int32_t item = cursorIndexOf(categoryList(category));
    if (teams != nullptr)
        teams->selectList(listOfItem(category, item));
    mnChoice* g = gridPart();
    if (g != nullptr)
        g->visible = 1;
    // A random run keeps the grid's cursor where it is; otherwise the grid starts on its first
    // team.
    if (randomMode == 0 && g != nullptr && g->isSelectable(0))
        g->setCursor(0);
    if (emblem != nullptr)
        emblem->setVisible(1);
    if (name != nullptr)
        name->visible = 1;
    if (teams != nullptr) {
        teams->refresh(true);
        // Actions 9 and 10 step between lists, so they are switched on only when there are at
        // least two.
        if (teams->lists.size() >= 2)
            modes[9] = modes[10] = kPress;
    }
}

// Freezes the display on the choice made: in the enabled category lists only the cursor's item of
// the current category keeps the normal colour. undimDisplay restores the colours and the cursor
// state but leaves locked set; setHeld(false) clears it.
void slTeamSelectControl::lockDisplay()
{
    locked = 1;
    setCursorState(currentChoice(), 1);
    for (int c = 0; c < 4; ++c) {
        mnChoice* list = categoryList(c);
        if (list == nullptr || (disabledMask & (1u << c)) != 0)
            continue;
        const std::int32_t cursor = cursorIndexOf(list);
        for (std::size_t k = 0; k < list->items.size(); ++k)
            list->items[k]->setColorIndex(c == category && std::int32_t(k) == cursor ? kColourNormal : kColourDimmed);
    }
    if (teams != nullptr)
        teams->dimAllBut(1);
}

void slTeamSelectControl::undimDisplay()
{
    for (int c = 0; c < 4; ++c) {
        mnChoice* list = categoryList(c);
        if (list == nullptr)
            continue;
        const bool off = (disabledMask & (1u << c)) != 0;
        for (mnNode* item : list->items)
            item->setColorIndex(off ? kColourDimmed : kColourNormal);
    }
    if (teams != nullptr)
        teams->dimAllBut(0);
    setCursorState(currentChoice(), 0);
}

// Deciding in a category list opens the grid, except for category 2, which stands for the side's
// own team and ends the choice at once. Deciding in the grid ends it too. A locked control or
// another state only gets the cancel sound.
void slTeamSelectControl::onDecide()
{
    if (locked != 0 || (state != 1 && state != 2)) {
        mnSoundCancelPort(mnPadPortIndex(port));
        return;
    }
    if (state == 1) {
        if (mnChoice* list = categoryList(category))
            list->setDisabled(1);
        if (category != 2) {
            enterGrid();
            return;
        }
        previousState = 1;
        state = 3;
        lockDisplay();
        result = kClose;
        return;
    }
    previousState = 2;
    state = 3;
    lockDisplay();
    result = kClose;
    // lockDisplay has only marked the grid's items; this call applies their colours.
    refreshCaption();
}

void slTeamSelectControl::onCancel()
{
    switch (state) {
    case 1:
        result = kHide;
        if (keepSoundsOnCancel == 0)
            mnSoundCancelPort(mnPadPortIndex(port));
        break;
    case 2:
        result = kHide;
        break;
    case 3:
        reactivate();
        break;
    default:
        break;
    }
}

// Draws a new team for the grid's cursor. It avoids the item under the cursor and, when the
// opponent is in the same category, the opponent's team. Answers the item index, or -1 when there
// is nothing to draw from.
std::int32_t slTeamSelectControl::drawTeam()
{
    if (teams == nullptr)
        return -1;
    const std::int32_t n = teams->itemCount();
    if (n <= 0)
        return -1;
    const std::int32_t cursor = teams->cursorIndex();
    const auto& items = teams->lists[std::size_t(teams->currentList)].items;
    std::int32_t index = 0;
    for (std::int32_t k = 1; k <= kRandomTries; ++k) {
        index = std::int32_t(sysRandomNext() % std::uint32_t(n));
        const bool refused = index == cursor || (opponentCategory == category &&
                                                 std::int32_t(items[std::size_t(index)].key) == opponentTeam);
        if (!refused)
            break;
        // After the last refused try the following item is taken, so the loop ends even for a list
        // of one: (0 + 1) % 1 = 0. With six items, 5 leads to 0.
        if (k == kRandomTries)
            index = (index + 1) % n;
    }
    if (mnChoice* g = gridPart())
        g->setCursor(index);
    captionDirty = 1;
    return index;
}

// randomMode tells what each repeat redraws: 1 a team of the current list, 2 also the category's
// item, 3 also the category itself. It depends on where the run began: the grid gives 1, a
// category list 2, and category 2 gives 3.
void slTeamSelectControl::onAction3()
{
    if (locked != 0)
        return;
    const std::uint32_t now = zqGetTimeMs();
    if (randomMode == 0)
        randomMode = 1;
    else if (now - randomStamp < kRandomRepeatMs)
        return;
    randomStamp = now;
    if (state != 1 && state != 2)
        return;
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundRandom);
    const auto randomItem = [this](std::int32_t c) {
        mnChoice* list = categoryList(c);
        if (list == nullptr || list->count <= 0)
            return;
        list->setCursor(std::int32_t(sysRandomNext() % std::uint32_t(list->count)));
    };
    if (state == 1) {
        bool drawn = false;
        // Category 2 has no list of teams to draw from, so category 0 or 1 is chosen in its place,
        // minding an absent one.
        if (category == 2) {
            if (categoryIndex[0] < 0)
                category = 1;
            else if (categoryIndex[1] < 0)
                category = 0;
            else
                category = std::int8_t(sysRandomNext() & 1u);
            drawn = true;
        }
        randomItem(category);
        randomMode = drawn ? 3 : 2;
        randomStamp = now;
        // randomMode is already set, so enterGrid leaves the grid's cursor alone. This call draws
        // no team; drawTeam runs from the next repeat.
        enterGrid();
        return;
    }
    if (randomMode == 3)
        category = std::int8_t(sysRandomNext() & 1u);
    if (randomMode == 2 || randomMode == 3) {
        randomItem(category);
        if (teams != nullptr)
            teams->selectList(listOfItem(category, cursorIndexOf(categoryList(category))));
    }
    drawTeam();
}

// Any action other than 3 ends the random run, so the next press of action 3 acts without waiting.
void slTeamSelectControl::afterInput(std::int32_t a)
{
    if (randomMode != 0 && a != kActionRandom) {
        randomMode = 0;
        randomStamp = zqGetTimeMs();
    }
}

void slTeamSelectControl::onAction9()
{
    if (locked != 0 || teams == nullptr)
        return;
    teams->stepList(-1);
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundList);
    captionDirty = 1;
    refreshCaption();
}

void slTeamSelectControl::onAction10()
{
    if (locked != 0 || teams == nullptr)
        return;
    teams->stepList(1);
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundList);
    captionDirty = 1;
    refreshCaption();
}

void slTeamSelectControl::onCursorMoved() { captionDirty = 1; }

// Turns the current part back into its category. With kSlTeamSideDescriptor the grid's part 0
// matches no category, so category still names the list the grid was entered from.
void slTeamSelectControl::onChoiceChanged()
{
    for (int c = 0; c < 4; ++c)
        if (categoryIndex[c] >= 0 && categoryIndex[c] == current) {
            category = std::int8_t(c);
            break;
        }
    currentPart = current;
}

// Either pointer may be null. The team is -1 until state 3 is reached, so a team merely under the
// cursor is not reported as the result.
void slTeamSelectControl::resultOf(std::int32_t* c, std::int32_t* team) const
{
    if (c != nullptr)
        *c = category;
    if (team == nullptr)
        return;
    if (state != 3)
        *team = -1;
    else
        *team = category == 2 ? ownTeam() : (teams != nullptr ? teams->currentKey() : -1);
}

// Unlike resultOf, this follows the cursor before the decision. It gives -1 in the category lists
// and on a held grid; when the grid is hidden the answer is the side's own team.
std::int32_t slTeamSelectControl::currentTeam() const
{
    if (state == 0 || state == 1 || (state == 2 && locked != 0))
        return -1;
    const mnChoice* g = gridPart();
    if (g != nullptr && g->visible != 0)
        return teams != nullptr ? teams->currentKey() : -1;
    return ownTeam();
}

void slTeamSelectControl::setOpponent(std::int32_t c, std::int32_t team)
{
    opponentCategory = c;
    opponentTeam = team;
}

// An own-team id fixes the control on category 2, with the grid hidden and the input locked until
// setHeld(false) or reactivate. Another id opens the grid on that team; if it is not found, the
// cursor stays where enterGrid left it.
void slTeamSelectControl::preset(std::int32_t team)
{
    if (team == kSide0Own || team == kSide1Own) {
        heldBits = std::uint16_t(heldBits | 1u);
        for (int c = 0; c < 4; ++c)
            if (mnChoice* list = categoryList(c))
                list->setDisabled(1);
        category = 2;
        if (categoryIndex[2] >= 0) {
            selectChoice(categoryIndex[2]);
            currentPart = categoryIndex[2];
        }
        if (mnChoice* g = gridPart())
            g->visible = 0;
        state = 1;
        locked = 1;
        return;
    }
    // enterGrid selects a list and may reset the cursor, so it has to run before findTeam, whose
    // position would be lost otherwise.
    enterGrid();
    if (teams != nullptr)
        teams->findTeam(team);
}

// Holding only locks; releasing shows the parts of the current state again, so state has to be
// right before the call. It also clears a lock set by lockDisplay.
void slTeamSelectControl::setHeld(bool flag)
{
    if (flag) {
        heldBits = std::uint16_t(heldBits | 1u);
        locked = 1;
        return;
    }
    heldBits = std::uint16_t(heldBits & ~1u);
    if (state == 2 || state == 3) {
        if (mnChoice* g = gridPart()) {
            g->visible = 1;
            g->setCursorVisible(1);
            setCursorState(g, 0);
        }
    } else if (state == 1) {
        for (int c = 0; c < 4; ++c)
            if (mnChoice* list = categoryList(c))
                list->visible = 1;
        if (mnChoice* list = categoryList(category)) {
            list->setDisabled(0);
            selectChoice(categoryIndex[category]);
            list->setCursorVisible(1);
        }
    }
    captionDirty = 1;
    locked = 0;
}

void slTeamSelectControl::reactivate()
{
    // A choice made in the grid has state 3 and previousState 2; the swap gives 2 and 3. It comes
    // first because setHeld picks what to show by state.
    if (state == 3) {
        const std::int8_t s = state;
        state = std::int8_t(previousState);
        previousState = std::uint8_t(s);
    }
    undimDisplay();
    setCursorState(currentChoice(), 0);
    result = kStay;
    setHeld(false);
}

// Only the parts of the current stage are switched; the lists or grid of the other stage keep
// their flags.
void slTeamSelectControl::showParts(bool v, bool cursorVisible)
{
    const std::uint8_t on = v ? 1 : 0;
    if (state < 2) {
        for (int c = 0; c < 4; ++c)
            if (mnChoice* list = categoryList(c))
                list->visible = on;
    } else if (mnChoice* g = gridPart()) {
        g->visible = on;
    }
    if (emblem != nullptr)
        emblem->setVisible(on);
    if (name != nullptr)
        name->visible = on;
    if (mnChoice* c = currentChoice())
        c->setCursorVisible(v && cursorVisible ? 1 : 0);
}

// Shows the caption for the current stage: in the category lists the name widget carries the text
// of the item under the cursor, and from the grid on the page writes the team's name.
void slTeamSelectControl::refreshCaption()
{
    if (state == 0 || state == 1) {
        mnChoice* list = categoryList(category);
        const std::int32_t item = cursorIndexOf(list);
        if (category == 2 || category == 3) {
            if (name != nullptr) {
                name->str.setString(" ");
                name->visible = 0;
            }
        } else if (name != nullptr) {
            name->visible = 1;
            if (captionDirty != 0 || lastShownCategory != std::uint8_t(category) ||
                lastShownItem != std::uint8_t(item)) {
                const char* caption = " ";
                // The ranges match the sizes of the two text tables, five and eight, and keep the
                // index inside them.
                if (category == 0 && item >= 0 && item < 5)
                    caption = mnStrGet(kSlCategory0Texts[item]);
                else if (category == 1 && item >= 0 && item < 8)
                    caption = item == 0 ? leagueNameGet(kLeagueOfCategory1) : mnStrGet(kSlCategory1Texts[item]);
                name->str.setString(caption != nullptr ? caption : " ");
            }
        }
        lastShownItem = std::uint8_t(item);
    } else if (teams != nullptr) {
        teams->refresh(false);
    }
    lastShownCategory = std::uint8_t(category);
    captionDirty = 0;
}
