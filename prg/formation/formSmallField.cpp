/*
 * Draws a small pitch with eleven slot markers and keeps its own copy of what it needs from a team
 * sheet. load copies and clamps the sheet bytes, turns formation points into screen points and
 * then calls redraw, as do the setters for the view, the cursors and the slot flags. redraw works
 * out labels, colours and pair lines from that copy, has drawView rebuild the temporary sprites,
 * and places the markers last. setup must succeed first, since it creates the nodes; input and
 * setHelpKind choose which view the next redraw shows.
 */
#include "prg/formation/formSmallField.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextFit.h"
#include "prg/mn/mnTextNode.h"

namespace {

// Team sheet positions the field reads.
constexpr std::size_t kSheetTeamId = 0, kSheetLimits = 516, kSheetSubsLeft = 1680, kSheetSelector = 1792,
                      kSheetOrder = 1812, kSheetAvailable = 163, kSheetSets = 1991, kSheetSetSize = 82,
                      kSheetPending = 2240, kSheetFreeEditing = 2360, kSheetEnd = 2361;
// Within a formation set: points of slots 1..10, codes, direction bits,
// awareness (the icon code), marking types and mark targets.
constexpr std::size_t kSetPoints = 1, kSetCodes = 21, kSetDirections = 32, kSetIcons = 43, kSetMarkTypes = 54,
                      kSetMarkTargets = 65;
// A formation set stores points for slots 1 to 10 only, so slot 0 gets this fixed point wherever
// points are read.
constexpr std::uint8_t kKeeperX = 2, kKeeperY = 52;
// The field's rectangle on the screen (the field plate of the layout).
constexpr float kFieldW = 200.0f, kFieldH = 300.0f;
constexpr std::uint32_t kSlotMarkerEntry = 5, kZoneMarkerEntry = 6;
constexpr std::uint8_t kGrey[4] = {192, 192, 192, 255};

// Each row lists the zones of one position code and ends with 255. The longest rows hold seven
// zones and fill all eight columns, so a longer one needs a wider table: showPositions walks on
// until it meets the 255.
const std::uint8_t kZoneRows[13][8] = {
    {0, 255},
    {2, 3, 255},
    {2, 3, 255},
    {2, 3, 255},
    {1, 2, 255},
    {6, 7, 8, 11, 12, 13, 255},
    {4, 5, 6, 7, 8, 9, 10, 255},
    {5, 7, 8, 9, 12, 13, 14, 255},
    {4, 5, 6, 7, 8, 9, 10, 255},
    {8, 9, 10, 13, 14, 15, 255},
    {16, 17, 19, 20, 255},
    {16, 17, 18, 255},
    {17, 18, 20, 21, 255},
};

// Indexed by the result of datmanPositionRole, which redraw checks against 0 to 16 before the
// lookup.
const std::uint32_t kRoleNames[17] = {0x650001, 0x650007, 0x650005, 0x650007, 0x65000D, 0x65000F,
                                      0x650013, 0x650036, 0x650038, 0x650015, 0x650019, 0x65001B,
                                      0x65001D, 0x650025, 0x650027, 0x650032, 0x650021};

std::uint8_t at(const formFieldSource& s, std::size_t offset)
{
    // Offsets past the end and a missing sheet read as 0, so load and setOpponent need no size
    // checks of their own.
    return s.sheet != nullptr && offset < s.size ? s.sheet[offset] : 0;
}

// The registered mark of a position code: bit 7 of entry byte 2 for code
// 0, of byte 3 for codes 1 and 2, of byte code + 1 for codes 3 to 12.
bool registered(const std::uint8_t* entry, std::int32_t code)
{
    // Code 3 reads byte 4 and code 12 reads byte 13.
    const std::int32_t b = code == 0 ? 2 : code <= 2 ? 3 : code + 1;
    return (entry[b] & 0x80) != 0;
}

// Groups position codes for mnRoleColor. Code 9 gives 1, code 10 gives 2 and code 29 gives 3.
std::int32_t roleGroup(std::uint8_t code) { return code == 0 ? 0 : code <= 9 ? 1 : code <= 28 ? 2 : 3; }

// Turns a pair value into a line band: 70 gives 2 and 91 gives 5. Band 0 does not reach the pair
// lines, because redraw drops values of 34 and below first.
std::int32_t band(std::uint8_t v)
{
    return v >= 91 ? 5 : v >= 83 ? 4 : v >= 75 ? 3 : v >= 67 ? 2 : v >= 35 ? 1 : 0;
}

}  // namespace

const std::uint8_t* formZoneRow(std::int32_t code) { return code >= 0 && code <= 12 ? kZoneRows[code] : nullptr; }

// Combines the top two bits of byte 29 with bit 0 of byte 0. The value 0 means the side that bit 0
// selects, 1 the opposite side, 2 both and 3 none. With bit 0 set, 0 therefore gives 1 and 1 gives
// 2. A null entry has no side.
std::uint8_t formEntrySides(const std::uint8_t* entry)
{
    if (entry == nullptr)
        return 0;
    const std::uint8_t p = std::uint8_t(entry[29] >> 6);
    const bool f = (entry[0] & 1) != 0;
    switch (p) {
    case 0: return f ? 1 : 2;
    case 1: return f ? 2 : 1;
    case 2: return 3;
    default: return 0;
    }
}

formSmallFieldWindow::~formSmallFieldWindow()
{
    // The markers live under the field, which goes with the frame; the
    // view's sprites go first.
    clearView();
}

// Deletes the sprites of the last drawView and forgets them, so a pointer to one must not be used
// after the next redraw.
void formSmallFieldWindow::clearView()
{
    for (mnPrim* p : viewPrims)
        delete p;
    viewPrims.clear();
}

// Creates a sprite under the field and lists its primitive in viewPrims, which is how clearView
// finds it later; a view sprite made without this helper would not be removed with the others.
// Answers null when there is no field yet or the creation fails.
mnPrimUnit* formSmallFieldWindow::sprite(float x, float y, float w, float h, std::int32_t texture, std::int32_t table,
                                         std::int32_t cell)
{
    if (field == nullptr)
        return nullptr;
    const mnRectS source = mnEditorSourceRect(table, cell);
    mnPrimUnit* u = mnEditorSpriteCreate(field, mnRectF{x, y, w, h}, texture, &source);
    if (u != nullptr)
        viewPrims.push_back(u->prim);
    return u;
}

// Arrow offsets and sizes by direction (x, y, w, h from the marker point).
namespace {
const float kArrows[8][4] = {{-19.0f, -7.0f, 14.0f, 14.0f}, {-16.5f, -16.0f, 15.0f, 14.0f},
                             {-7.0f, -19.5f, 14.0f, 14.0f}, {2.0f, -16.0f, 15.0f, 14.0f},
                             {5.5f, -7.0f, 14.0f, 14.0f},   {2.0f, 2.0f, 15.0f, 14.0f},
                             {-7.0f, 5.5f, 14.0f, 14.0f},   {-16.5f, 2.0f, 15.0f, 14.0f}};
// The editor's textures and rectangle tables.
constexpr std::int32_t kMarkerTexture = 0, kIconTexture = 1, kIconTable = 0, kMarkerTable = 2;
}  // namespace

// Rebuilds the sprites of the current view from the slots. The read-back records are reset first,
// so a view without a branch here, such as 0 or 4, leaves them empty and draws no sprites.
void formSmallFieldWindow::drawView()
{
    clearView();
    markLines.clear();
    opponentShown = 0;
    for (std::int32_t i = 0; i < 11; ++i) {
        arrowCount[i] = 0;
        iconShown[i] = -1;
    }
    if (view == 1)
        for (std::int32_t i = 0; i < 11; ++i)
            for (std::int32_t n = 0; n < 8; ++n) {
                if (!((slots[i].direction >> n) & 1))
                    continue;
                // Direction bits are stored unmirrored. A mirrored field turns them by half a
                // circle, so bit 1 draws arrow 5 and bit 6 draws arrow 2.
                const std::int32_t d = mirrored ? (n + 4) % 8 : n;
                sprite(slots[i].point[0] + kArrows[d][0], slots[i].point[1] + kArrows[d][1], kArrows[d][2],
                       kArrows[d][3], kMarkerTexture, kMarkerTable, d);
                ++arrowCount[i];
            }
    if (view == 2)
        for (std::int32_t i = 0; i < 11; ++i) {
            iconShown[i] = slots[i].icon;
            sprite(slots[i].point[0] - 14.5f, slots[i].point[1] - 8.0f, 29.0f, 16.0f, kIconTexture, kIconTable,
                   slots[i].icon);
        }
    const auto line = [&](std::int32_t from, std::int32_t to) {
        // The pair is recorded before the sprite is made, so markLines holds the line even when
        // the sprite can't be created.
        markLines.push_back({std::uint8_t(from), std::uint8_t(to)});
        if (mnPrimUnit* u = sprite(0.0f, 0.0f, 1.0f, 1.0f, kMarkerTexture, kMarkerTable, 7))
            mnArrowSprite(slots[from].point, opponentPoints[to], u, 2.0f);
    };
    // The opponent appears only while the cursor slot itself has marking type 2 or 3. The cursor
    // is compared with 11 first, because 255 stands for no cursor and would index past the slots.
    if (view == 3 && opponent != nullptr && cursor < 11 &&
        (slots[cursor].markType == 2 || slots[cursor].markType == 3) && slots[cursor].markTarget < 11) {
        opponentShown = 1;
        for (std::int32_t i = 0; i < 11; ++i)
            sprite(opponentPoints[i][0] - 6.0f, opponentPoints[i][1] - 6.0f, 12.0f, 12.0f, kMarkerTexture,
                   kMarkerTable, 6);
        // Lines are drawn for all slots with such a marking, not just the cursor slot. Target 0
        // stands for no target, so the range starts at 1.
        for (std::int32_t i = 0; i < 11; ++i)
            if ((slots[i].markType == 2 || slots[i].markType == 3) && slots[i].markTarget >= 1 &&
                slots[i].markTarget <= 10)
                line(i, slots[i].markTarget);
    }
    // View 6 draws a single line from the cursor slot to the opponent slot in second, whatever
    // marking is stored.
    if (view == 6 && opponent != nullptr && cursor < 11 && second < 11) {
        opponentShown = 1;
        line(cursor, second);
    }
}

bool formSmallFieldWindow::setup(std::uint8_t v, std::uint8_t m)
{
    variant = v % 2;
    mirrored = m;
    cursor = second = third = 255;
    storedViews[1] = 4;
    storedViews[2] = 5;
    // The other nodes hang under the body, so setup fails without it and
    // formSmallFieldWindowCreate then deletes the object.
    if (!formWindowSetup(this, this, variant == 0 ? 4 : 7) || body == nullptr)
        return false;
    field = body;
    field->visible = 1;
    nameNode = formChild(field, 0);
    counterPlate = formChild(field, 1);
    createCaption(0, 2 + variant, 0);
    showField(0);
    // If the layout lacks the entry, the markers stay null. redraw skips null markers, so setup
    // can still succeed.
    if (formLayoutHasEntry(kSlotMarkerEntry, "the field's slot markers"))
        for (Slot& s : slots)
            s.marker = mnNodeCreate(field, formLayout(), kSlotMarkerEntry, 0xFFFF);
    if (formLayoutHasEntry(kZoneMarkerEntry, "the field's zone markers"))
        for (std::int32_t k = 0; k < kZoneMarkers; ++k) {
            // Zones run from the own goal (zone 0) up the pitch, in two
            // halves across it (side 0 left, side 1 right).
            mnNode*& z = zones[k];
            z = mnNodeCreate(field, formLayout(), kZoneMarkerEntry, 0xFFFF);
            if (z == nullptr)
                continue;
            // Marker 5 is zone 2 on side 1: it lands at x 120 and y 300 - 26 - 24 = 250.
            z->setOffset(k % 2 == 0 ? 40.0f : 120.0f, kFieldH - 26.0f - 12.0f * float(k / 2), 0.0f, 0.0f);
            z->visible = 0;
        }
    return true;
}

void formSmallFieldWindow::showField(std::uint8_t v)
{
    if (field != nullptr)
        field->visible = v;
}

// Reads the order in the copy, so it answers 255 until load has accepted a sheet.
std::uint8_t formSmallFieldWindow::memberOf(std::int32_t slot) const
{
    if (copyPointer == nullptr || slot < 0 || slot >= 11)
        return 255;
    const std::uint8_t m = copy.order[slot];
    return m < 32 ? m : 255;
}

void formSmallFieldWindow::screenPoint(std::uint8_t p, std::uint8_t q, float out[2]) const
{
    std::int32_t a = p, b = q;
    // Mirroring turns the point by half a circle on its 48 by 104 grid: the keeper's (2, 52)
    // becomes (46, 52). The work is done in int, so a value beyond the grid goes negative instead
    // of wrapping.
    if (mirrored) {
        a = 48 - a;
        b = 104 - b;
    }
    out[0] = (kFieldW - 1.0f) * float(a) / 48.0f;
    out[1] = (kFieldH - 1.0f) * float(b) / 104.0f;
}

// Copies what it needs, so the source need not outlive the call. The order at the end matters:
// copyPointer is set before redraw, showFormationName and updateCounter, which test it, and the
// screen points are filled before redraw uses them.
void formSmallFieldWindow::load(const formFieldSource& s)
{
    copy = Copy();
    copy.teamId = std::uint16_t(at(s, kSheetTeamId) | (at(s, kSheetTeamId + 1) << 8));
    copy.setting[0] = at(s, kSheetLimits);
    // The second limit is capped at 23, and 0 falls back to the first limit. redraw checks the
    // cursor against the second for pair lines and against the first for pair labels.
    copy.setting[1] = std::min<std::uint8_t>(at(s, kSheetLimits + 1), 23);
    if (copy.setting[1] == 0)
        copy.setting[1] = copy.setting[0];
    copy.selector = at(s, kSheetSelector);
    // A damaged selector shows the first set.
    if (copy.selector > 2)
        copy.selector = 0;
    copy.subsLeft = at(s, kSheetSubsLeft);
    copy.subsPending = at(s, kSheetPending);
    const bool freeEditing = at(s, kSheetFreeEditing) != 0;
    for (std::size_t i = 0; i < 32; ++i) {
        const std::uint8_t m = at(s, kSheetOrder + i);
        copy.order[i] = m < 32 ? m : 255;
        if (m >= 32)
            continue;
        // With free editing on, a member is available when the lock flag is clear; otherwise the
        // sheet's own byte decides. The result is stored by place in the order, not by member
        // number, so the views can index it by slot.
        copy.available[i] = freeEditing ? (s.lock[m] == 0 ? 1 : 0) : (at(s, kSheetAvailable + m) != 0 ? 1 : 0);
        copy.perPlayer[i] = s.perPlayer[m];
    }
    // Pair values move from member numbers to places in the order. With member 5 in place 0 and
    // member 9 in place 1, pairs[0][1] takes the source's pairs[5][9]. Places without a member get
    // 0.
    for (std::size_t i = 0; i < 32; ++i)
        for (std::size_t j = 0; j < 32; ++j) {
            const std::uint8_t a = copy.order[i], b = copy.order[j];
            copy.pairs[i][j] = a < 32 && b < 32 ? s.pairs[a][b] : 0;
        }
    const std::size_t set = kSheetSets + kSheetSetSize * copy.selector;
    for (std::size_t i = 0; i < 11; ++i) {
        Slot& sl = slots[i];
        const std::uint8_t code = at(s, set + kSetCodes + i);
        sl.code = code <= 40 ? code : 0;
        // Points start with slot 1, two bytes each: slot 3 reads bytes 5 and 6 of the set.
        sl.x = i == 0 ? kKeeperX : at(s, set + kSetPoints + 2 * (i - 1));
        sl.y = i == 0 ? kKeeperY : at(s, set + kSetPoints + 2 * (i - 1) + 1);
        sl.direction = at(s, set + kSetDirections + i);
        sl.icon = at(s, set + kSetIcons + i);
        sl.markType = at(s, set + kSetMarkTypes + i);
        const std::uint8_t target = at(s, set + kSetMarkTargets + i);
        sl.markTarget = target >= 1 && target <= 10 ? target : 0;
        sl.flag = 1;
        const std::uint8_t m = copy.order[i];
        sl.sheetBytes[0] = 1;
        sl.sheetBytes[1] = m < 32 && s.perPlayer[m] == 12 ? 0 : 1;
    }
    copyPointer = s.sheet != nullptr && s.size > kSheetEnd ? &copy : nullptr;
    for (Slot& sl : slots)
        screenPoint(sl.x, sl.y, sl.point);
    redraw();
    showFormationName();
    updateCounter();
}

void formSmallFieldWindow::showFormationName()
{
    if (copyPointer == nullptr || copy.teamId == 0xFFFF) {
        formationName.clear();
        if (nameNode != nullptr)
            nameNode->visible = 0;
        return;
    }
    // datmanFormationName takes a formation block, so the current codes are put in their place in
    // an otherwise zero block.
    std::uint8_t block[64] = {};
    for (std::size_t i = 0; i < 11; ++i)
        block[kDatmanLayoutCodes + i] = slots[i].code;
    char text[32] = {};
    datmanFormationName(block, text, sizeof text);
    formationName = text;
    formSetText(formNodeText(nameNode), text);
    if (nameNode != nullptr)
        nameNode->visible = 1;
}

// Replaces points and codes and sets all slot flags again; directions, icons and marking stay as
// loaded. The formation name is not refreshed here, so it keeps its text until showFormationName
// runs.
void formSmallFieldWindow::setFormation(const std::uint8_t* block)
{
    if (block == nullptr)
        return;
    for (std::size_t i = 0; i < 11; ++i) {
        Slot& sl = slots[i];
        sl.x = i == 0 ? kKeeperX : block[2 * (i - 1)];
        sl.y = i == 0 ? kKeeperY : block[2 * (i - 1) + 1];
        sl.code = block[20 + i] <= 40 ? block[20 + i] : 0;
        sl.flag = 1;
        screenPoint(sl.x, sl.y, sl.point);
    }
    redraw();
}

// Keeps the pointer, which drawView only tests for null; the points are worked out here. A change
// in the opponent's sheet therefore shows only after another call.
void formSmallFieldWindow::setOpponent(const formFieldSource* s)
{
    opponent = s;
    // The opponent's current set, seen from the other end.
    if (s != nullptr) {
        std::uint8_t selector = at(*s, kSheetSelector);
        if (selector > 2)
            selector = 0;
        const std::size_t set = kSheetSets + kSheetSetSize * selector;
        for (std::size_t i = 0; i < 11; ++i) {
            const std::uint8_t x = i == 0 ? kKeeperX : at(*s, set + kSetPoints + 2 * (i - 1));
            const std::uint8_t y = i == 0 ? kKeeperY : at(*s, set + kSetPoints + 2 * (i - 1) + 1);
            // screenPoint reads the mirrored member, so it is flipped for the call and flipped
            // straight back.
            mirrored = std::uint8_t(!mirrored);
            screenPoint(x, y, opponentPoints[i]);
            mirrored = std::uint8_t(!mirrored);
        }
    }
    if (view == 3 || view == 6)
        redraw();
}

void formSmallFieldWindow::setSlotFlags(const std::uint8_t flags[11])
{
    if (flags == nullptr)
        return;
    for (std::size_t i = 0; i < 11; ++i)
        slots[i].flag = flags[i] != 0 ? 1 : 0;
    redraw();
}

void formSmallFieldWindow::setCursor(std::uint8_t slot)
{
    cursor = slot;
    redraw();
}

void formSmallFieldWindow::setSecond(std::uint8_t slot)
{
    second = slot;
    redraw();
}

void formSmallFieldWindow::setThird(std::uint8_t slot)
{
    third = slot;
    redraw();
}

void formSmallFieldWindow::setView(std::uint8_t v)
{
    view = v;
    redraw();
}

// A slot out of range or with a clear flag is grey; otherwise the colour follows the role group of
// its code.
void formSmallFieldWindow::slotColour(std::int32_t slot, std::uint8_t out[4]) const
{
    if (slot < 0 || slot >= 11 || !slots[slot].flag) {
        for (int i = 0; i < 4; ++i)
            out[i] = kGrey[i];
        return;
    }
    mnRoleColor(out, roleGroup(slots[slot].code), false, true);
}

// Recomputes all labels, colours and lines from the slots and the copy, so a direct change to
// either shows only after a call here.
void formSmallFieldWindow::redraw()
{
    pairLines.clear();
    for (std::int32_t i = 0; i < 11; ++i) {
        labels[i].clear();
        slotColour(i, labelColours[i]);
    }
    const bool haveCopy = copyPointer != nullptr;
    const auto availableSlot = [&](std::int32_t i) { return haveCopy && i < 11 && copy.available[i] != 0; };
    if (view == 5 && haveCopy && cursor < copy.setting[1] && cursor < 11 && availableSlot(cursor)) {
        std::vector<std::pair<float, PairLine>> lines;
        for (std::int32_t j = 0; j < 11 && j < copy.setting[1]; ++j) {
            if (j == cursor || !availableSlot(j))
                continue;
            const std::uint8_t v = copy.pairs[cursor][j];
            if (v <= 34)
                continue;
            const float dx = slots[j].point[0] - slots[cursor].point[0];
            const float dy = slots[j].point[1] - slots[cursor].point[1];
            // The squared distance gives the same order as the distance itself and needs no root.
            lines.push_back({dx * dx + dy * dy, PairLine{std::uint8_t(j), std::uint8_t(band(v))}});
        }
        // The farthest first.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& l : lines)
            pairLines.push_back(l.second);
    }
    if ((view == 4 || view == 5) && haveCopy && cursor < copy.setting[0] && cursor < 11 && availableSlot(cursor)) {
        for (std::int32_t j = 0; j < 11; ++j) {
            if (j == cursor || !availableSlot(j))
                continue;
            const std::uint8_t v = copy.pairs[cursor][j];
            char t[8];
            std::snprintf(t, sizeof t, "%d", int(v));
            // Values of 100 and above show a dash, while 87 shows as its number.
            labels[j] = v >= 100 ? "-" : t;
        }
    }
    if (view == 8)
        for (std::int32_t i = 0; i < 11; ++i) {
            const std::int32_t role = datmanPositionRole(slots[i].code);
            labels[i] = role >= 0 && role < 17 ? mnStrGet(kRoleNames[role]) : "";
        }
    drawView();
    // Every view ends with the markers and labels of all eleven.
    for (std::int32_t i = 0; i < 11; ++i) {
        mnNode* m = slots[i].marker;
        if (m == nullptr)
            continue;
        m->setOffset(slots[i].point[0], slots[i].point[1], 0.0f, 0.0f);
        // View 7 greys the markers whose per-slot flag is clear.
        static const std::uint8_t white[4] = {255, 255, 255, 255};
        m->setColor(view == 7 && !slots[i].flag ? kGrey : white);
        mnTextNode* t = formFirstChildText(m);
        formSetText(t, labels[i].empty() ? " " : labels[i].c_str());
        if (t != nullptr)
            t->setColor(labelColours[i]);
    }
}

// storedViews[0] keeps the view of kind 1 while another kind is active, so a return to kind 1
// restores it. Asking for the current kind again changes nothing.
void formSmallFieldWindow::setHelpKind(std::uint8_t kind)
{
    if (kind == helpKind)
        return;
    const std::uint8_t old = helpKind;
    helpKind = kind;
    setCaptionText(0);
    show(0);
    showField(0);
    if (kind == 0) {
        if (old == 1)
            storedViews[0] = view;
    } else if (kind == 1) {
        if (old == 0 || old == 2)
            view = storedViews[0];
        showField(1);
    } else if (kind == 2) {
        // Place 0 takes the view seen so far, so input can step from it through the stored views 4
        // and 5 and back.
        storedViews[0] = view;
        storedIndex = 0;
    }
    redraw();
}

// Compares the whole key word, so a key pressed together with another is ignored. In kind 1 the
// view runs round 0 to 3: from view 0, 0x1000 gives 3 and 0x2000 gives 1. Answers 3 when a key was
// used, else 0.
std::int32_t formSmallFieldWindow::input(std::uint32_t keys)
{
    if (helpKind == 1 && (keys == 0x1000 || keys == 0x2000)) {
        view = std::uint8_t(keys == 0x1000 ? (view + 3) % 4 : (view + 1) % 4);
    } else if (helpKind == 2 && keys == 0x20000) {
        storedIndex = std::uint8_t((storedIndex + 1) % 3);
        view = storedViews[storedIndex];
    } else {
        return 0;
    }
    redraw();
    formMenuSound(11, variant);
    return 3;
}

// Hides all zones first, so a null entry just clears the overlay. Zones of different codes
// overlap, but the loop only turns markers on, so the order of the codes doesn't matter.
void formSmallFieldWindow::showPositions(const std::uint8_t* entry)
{
    for (mnNode* z : zones)
        if (z != nullptr)
            z->visible = 0;
    if (entry == nullptr)
        return;
    const std::uint8_t sides = formEntrySides(entry);
    for (std::int32_t code = 0; code <= 12; ++code) {
        if (!registered(entry, code))
            continue;
        // Codes 4, 6, 8 and 10, and zone 5 under any code, light only on the entry's own sides;
        // the other zones light on both. With sides equal to 1, code 4 lights markers 2 and 4.
        const bool sided = code == 4 || code == 6 || code == 8 || code == 10;
        for (const std::uint8_t* z = kZoneRows[code]; *z != 255; ++z)
            for (std::uint8_t side = 0; side < 2; ++side) {
                const bool own = (sides >> side) & 1;
                if ((sided || *z == 5) && !own)
                    continue;
                const std::int32_t k = 2 * *z + side;
                if (mnNode* n = k < kZoneMarkers ? zones[k] : nullptr)
                    n->visible = 1;
            }
    }
}

void formSmallFieldWindow::updateCounter()
{
    if (copyPointer == nullptr)
        return;
    // 255 stands for no count, so the plate is hidden instead of showing a digit.
    if (copy.subsLeft == 255) {
        counterText = " ";
        if (counterPlate != nullptr)
            counterPlate->visible = 0;
    } else {
        // Keeps one digit: 3 left with 1 pending shows 2, and 12 left with 1 pending shows 1. The
        // added 10 keeps a negative remainder within 0 to 9.
        counterText = std::to_string(((copy.subsLeft - copy.subsPending) % 10 + 10) % 10);
        if (counterPlate != nullptr)
            counterPlate->visible = 1;
    }
    formSetText(formNodeText(counterPlate), counterText.c_str());
}

// Decide and cancel hide the window and set closing before the base class handles the same
// message.
bool formSmallFieldWindow::message(std::int32_t code, const formShowRecord* record)
{
    if (code == kFormMsgDecide || code == kFormMsgCancel) {
        show(0);
        closing = 1;
    }
    return formEditorWindow::message(code, record);
}

void formSmallFieldWindow::showNodes(std::uint8_t v)
{
    showField(v);
    if (counterPlate != nullptr)
        counterPlate->visible = v;
}

bool formSmallFieldWindow::canEndStep() { return formEditorWindow::canEndStep(); }

// Answers null when memory runs out or setup fails. The partly built window is deleted here, so
// the caller gets one that is set up or none.
formSmallFieldWindow* formSmallFieldWindowCreate(std::uint8_t variant, std::uint8_t mirrored)
{
    auto* w = new (std::nothrow) formSmallFieldWindow();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant, mirrored)) {
        delete w;
        return nullptr;
    }
    return w;
}
