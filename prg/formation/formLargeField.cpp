/*
 * Edits the position of one outfield slot on the large field. load takes a checked copy of the
 * sheet's current set, beginSlot picks a slot and works out which groups it may move to, and input
 * then moves a working point each frame and reports the outcome. Nothing reaches the sheet until
 * storePoint is called. The window only mirrors this state, so the editing also runs when no
 * window could be made.
 */
#include "prg/formation/formLargeField.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formSubMenu.h"
#include "prg/system/env/sysEnv.h"

namespace {

// The zones' first x (keeper, defence, midfield, attack).
const std::int32_t kZoneX[4] = {0, 1, 15, 34};
// Players a position group may hold at most and must keep at least
// (groups 0..3; group 4 holds none).
const std::int32_t kGroupMax[5] = {1, 5, 6, 5, 1};
// Indexed by formRoleGroup's result, which stays within 0 to 3, so no entry for group 4 is needed.
const std::int32_t kGroupMin[4] = {1, 2, 2, 1};

void placeBesideMarker(void* context, std::int32_t, float rect[4])
{
    const auto* f = static_cast<const formLargeField*>(context);
    if (f != nullptr && f->window != nullptr && rect != nullptr)
        f->window->placePopup(rect);
}

// Grid units a frame: one along the pitch at 60 frames a second.
std::int32_t stepSize()
{
    const sysEnv* e = sysEnv::get();
    const std::uint32_t fps = e != nullptr ? e->frameRate() : 60;
    // Keeps the marker's pace the same at lower rates: 60 frames a second give 1 unit a frame, 30
    // give 2.
    return fps == 0 ? 60 : std::int32_t(60 / fps);
}

}  // namespace

std::int32_t formZoneGroup(std::int32_t x)
{
    // Each limit still belongs to the zone before it: x 15 stops at i = 2 and gives group 1, x 16
    // gives group 2, and anything past 34 falls through to group 3.
    for (std::int32_t i = 0; i < 4; ++i)
        if (x <= kZoneX[i])
            return std::max(i - 1, 0);  // the keeper's own line counts as his zone
    return 3;
}

formLargeField::~formLargeField()
{
    delete window;
    delete subMenu;
}

formLargeField* formLargeFieldCreate(std::uint8_t kind, std::uint8_t mirrored)
{
    auto* f = new (std::nothrow) formLargeField();
    if (f == nullptr)
        return nullptr;
    f->subMenu = formSubMenuCreate();
    if (f->subMenu != nullptr) {
        // The sub-menu keeps a plain pointer to this editor for its placing, so the editor has to
        // outlive it; the destructor deletes it.
        f->subMenu->place = &placeBesideMarker;
        f->subMenu->placeContext = f;
    }
    f->kind = kind;
    f->mirrored = mirrored;
    f->slot = 0xFF;
    f->window = formLargeFieldWindowCreate(0, kind, mirrored);
    return f;
}

void formLargeField::load(const std::uint8_t* sheet)
{
    // Without a line-up beginSlot sets only the slot number, and input does no more than flash the
    // cursor.
    if (sheet == nullptr) {
        lineup = nullptr;
        return;
    }
    copy = Lineup();
    std::memcpy(copy.order, sheet + kFsOrder, 32);
    std::memcpy(copy.available, sheet + kFsAvailable, 32);
    const std::uint8_t* set = formSetRecord(const_cast<std::uint8_t*>(sheet), formCurrentSet(sheet));
    for (int i = 0; i < 11; ++i) {
        const std::uint8_t c = set[kFormSetCodes + i];
        // Codes above 40 become 0, so the later group and role look-ups stay in range.
        copy.codes[i] = c <= 40 ? c : 0;
        if (i == 0) {
            copy.points[0][0] = kFormKeeperX;
            copy.points[0][1] = kFormKeeperY;
        } else {
            // The set stores no point for slot 0, so slot 3 reads bytes 5 and 6; both values are
            // held to the 48 by 104 grid.
            copy.points[i][0] = std::min<std::uint8_t>(set[1 + 2 * (i - 1)], 48);
            copy.points[i][1] = std::min<std::uint8_t>(set[2 + 2 * (i - 1)], 104);
        }
    }
    lineup = &copy;
    if (window != nullptr) {
        std::uint8_t flags[11] = {};
        for (int i = 0; i < 11; ++i)
            flags[i] = copy.order[i] < 32 ? copy.available[copy.order[i]] : 0;
        window->redraw(set + 1, flags, nullptr, nullptr);
    }
}

void formLargeField::beginSlot(std::uint8_t s)
{
    slot = s;
    if (s < 1 || s > 10 || lineup == nullptr)
        return;
    // The lower limits are exclusive and the upper ones inclusive, so input keeps x within 2 to 47
    // and y within 6 to 99.
    minX = 1;
    minY = 5;
    rangeX = 46;
    rangeY = 94;
    const std::int32_t g0 = formRoleGroup(lineup->codes[s]);
    std::int32_t count[5] = {};
    for (int i = 0; i < 11; ++i)
        ++count[formRoleGroup(lineup->codes[i])];
    // A full group takes nobody else, but the slot's own group is allowed again below because
    // staying adds no player. With only two defenders, for example, either of them may be placed
    // in the defence zone alone.
    for (int g = 0; g < 5; ++g)
        allowed[g] = count[g] < kGroupMax[g] ? 1 : 0;
    // A slot its group cannot spare stays in its group's zone.
    if (count[g0] <= kGroupMin[g0])
        std::fill(std::begin(allowed), std::end(allowed), std::uint8_t(0));
    allowed[g0] = 1;
    point[0] = lineup->points[s][0];
    point[1] = lineup->points[s][1];
    if (window != nullptr) {
        window->showGroupZones(true);
        window->setCursor(s);
        window->showRoleZone(lineup->codes[s]);
        window->showRoleName(point, lineup->codes[s]);
    }
}

bool formLargeField::slotAvailable() const
{
    if (lineup == nullptr || slot > 10)
        return false;
    const std::uint8_t m = lineup->order[slot];
    return m < 32 && lineup->available[m] != 0;
}

void formLargeField::flashCursor()
{
    // The colour follows the zone under the working point, not the stored role code, so it changes
    // as the marker crosses a line.
    if (window != nullptr)
        window->flashCursor(formZoneGroup(point[0]), slotAvailable(), nullptr, nullptr);
}

std::int32_t formLargeField::input(std::uint32_t pad)
{
    flashCursor();
    if (lineup == nullptr || slot < 1 || slot > 10)
        return 0;
    // Deciding only checks the zone; the caller still has to store the point.
    if (pad & 0x100) {
        if (allowed[formZoneGroup(point[0])]) {
            formMenuSound(0, side);
            return 2;
        }
        formMenuSound(4, side);
        return 5;
    }
    // The first cancel puts a moved marker back and answers 3; only a cancel at the starting point
    // answers 1 and leaves.
    if (pad & 0x200) {
        formMenuSound(3, side);
        if (point[0] == lineup->points[slot][0] && point[1] == lineup->points[slot][1])
            return 1;
        point[0] = lineup->points[slot][0];
        point[1] = lineup->points[slot][1];
        if (window != nullptr)
            window->moveMarker(slot, point);
        return 3;
    }
    std::uint32_t d = pad & 0xF;
    if (d == 0)
        return 0;
    // On a mirrored field each direction bit trades places with its opposite, 1 with 2 and 4 with
    // 8, so the marker moves the way the key points on screen.
    if (mirrored)
        d = ((d & 0x1) << 1) | ((d & 0x2) >> 1) | ((d & 0x4) << 1) | ((d & 0x8) >> 1);
    const std::int32_t s = stepSize();
    std::int32_t x = point[0], y = point[1];
    if (d & 0x1)
        y -= 2 * s;
    else if (d & 0x2)
        y += 2 * s;
    if (d & 0x4)
        x -= s;
    else if (d & 0x8)
        x += s;
    x = x <= minX ? minX + 1 : std::min<std::int32_t>(x, minX + rangeX);
    y = y <= minY ? minY + 1 : std::min<std::int32_t>(y, minY + rangeY);
    // A push against the edge ends here, with no sound and no report of a move.
    if (x == point[0] && y == point[1])
        return 0;
    point[0] = std::uint8_t(x);
    point[1] = std::uint8_t(y);
    if (window != nullptr)
        window->moveMarker(slot, point);
    formMenuSound(10, side);
    return 3;
}

void formLargeField::storePoint(std::uint8_t* sheet) const
{
    if (sheet == nullptr || slot < 1 || slot > 10)
        return;
    // Only the two point bytes change. The loaded copy keeps the old point, so a cancel returns
    // there until load runs again.
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    set[1 + 2 * (slot - 1)] = point[0];
    set[2 + 2 * (slot - 1)] = point[1];
}

void formLargeField::showSet(const std::uint8_t* set)
{
    if (window == nullptr || set == nullptr)
        return;
    static const std::uint8_t kAll[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    window->setOpponent(set + 1, kAll, true);
}
