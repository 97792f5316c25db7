/*
 * Draws the large field: markers, movement arrows, awareness badges, name plates, labels, zones,
 * an opponent and the cursor, each kind of sprite in a layer of its own. redraw reads a formation
 * block, clamps it and rebuilds the slot sprites from the screen points that drawSlots computes
 * first. setMode chooses which layers may be seen, and setCursor rebuilds the cursor and ends in
 * applyLayers, which alone turns those choices into visibility. flashCursor recolours existing
 * sprites and relies on their order within the cursor and line layers. The edit-form window reuses
 * all this by switching the kind for the length of a call.
 */
#include "prg/formation/formLargeFieldWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextFit.h"
#include "prg/mn/mnTextNode.h"

namespace {

// Arrow offsets and sizes by direction (x, y, w, h from the marker point).
const float kArrows[8][4] = {{-19.0f, -7.0f, 14.0f, 14.0f}, {-16.5f, -16.0f, 15.0f, 14.0f},
                             {-7.0f, -19.5f, 14.0f, 14.0f}, {2.0f, -16.0f, 15.0f, 14.0f},
                             {5.5f, -7.0f, 14.0f, 14.0f},   {2.0f, 2.0f, 15.0f, 14.0f},
                             {-7.0f, 5.5f, 14.0f, 14.0f},   {-16.5f, 2.0f, 15.0f, 14.0f}};

// The editor's textures and rectangle tables the field draws from.
constexpr std::int32_t kFieldTexture = 3;
constexpr std::int32_t kArrowTable = 3, kFieldTable = 4;
// The bar cell serves for everything that is stretched: zone frames, the role zone's fill and the
// marking line.
constexpr std::int32_t kMarkerCell = 0, kCursorCell = 1, kBarCell = 2;
// The marker picture is 32 x 32; the sprite is half of it, centred.
constexpr float kMarkerImage = 32.0f;
constexpr float kBadgeW = 29.0f, kBadgeH = 16.0f;

// One layout entry serves as the pattern for the slot labels, the name plates and the role
// caption.
constexpr std::uint32_t kMarkerEntry = 5;

// Zones (first, second, length, width) in formation units.
const std::uint8_t kGroupZones[4][4] = {{0, 5, 0, 94}, {1, 5, 14, 94}, {15, 5, 19, 94}, {34, 5, 13, 94}};
// Indexed by the role class from datmanPositionRole, in the same order as kRoleNames; the two
// tables must grow together.
const std::uint8_t kRoleZones[17][4] = {
    {34, 5, 13, 94}, {1, 29, 14, 46}, {1, 29, 14, 46}, {1, 29, 14, 46}, {1, 5, 14, 30},   {1, 69, 14, 30},
    {15, 29, 13, 46}, {15, 5, 19, 30}, {15, 69, 19, 30}, {18, 17, 13, 70}, {15, 5, 19, 30}, {15, 69, 19, 30},
    {21, 29, 13, 46}, {34, 5, 13, 30}, {34, 69, 13, 30}, {34, 17, 9, 70},  {34, 29, 13, 46}};
// Zone colours by group: keeper and defence, midfield, attack.
const std::uint8_t kZoneColours[4][3] = {{40, 120, 100}, {40, 120, 100}, {56, 120, 56}, {120, 80, 30}};

// The names of the role classes (the small field's role view shows the same).
const std::uint32_t kRoleNames[17] = {0x650001, 0x650007, 0x650005, 0x650007, 0x65000D, 0x65000F,
                                      0x650013, 0x650036, 0x650038, 0x650015, 0x650019, 0x65001B,
                                      0x65001D, 0x650025, 0x650027, 0x650032, 0x650021};
// The per-slot labels by the caller's value 0..3.
const std::uint32_t kSlotLabels[4] = {0x3F001A, 0x3F001B, 0x3F001C, 0x3F001C};

const std::uint8_t kBlack[4] = {0, 0, 0, 255};
const std::uint8_t kWhite[4] = {255, 255, 255, 255};

// Compares the distance of the centres with half the summed sizes. The test is strict, so plates
// that merely touch do not overlap: widths 20 and 30 with centres 25 apart are clear.
bool overlaps(const formPlate& a, const formPlate& b)
{
    const float dx = (a.x + a.w * 0.5f) - (b.x + b.w * 0.5f);
    const float dy = (a.y + a.h * 0.5f) - (b.y + b.h * 0.5f);
    return std::fabs(dx) < (a.w + b.w) * 0.5f && std::fabs(dy) < (a.h + b.h) * 0.5f;
}

// Looks only at plates earlier in the sorted order, since those already have their final place.
bool overlapsAnyBefore(const std::vector<formPlate>& p, std::size_t j)
{
    for (std::size_t i = 0; i < j; ++i)
        if (overlaps(p[j], p[i]))
            return true;
    return false;
}

// Finds the largest x or y among the shapes of the node's first part, in sixteenths, so 4800 gives
// 300. The answer 0 means nothing could be measured, and build then keeps its default size.
float partExtent(const mnNode* n, int axis)
{
    if (n == nullptr || n->currentKey == nullptr || n->currentKey->parts.empty())
        return 0.0f;
    float m = 0.0f;
    for (const mnPos& s : n->currentKey->parts[0].shapes)
        m = std::max(m, (axis == 0 ? float(s.x) : float(s.y)) / 16.0f);
    return m;
}

}  // namespace

// Splits the codes into ranges: 0 is the keeper, 1 to 9 defence, 10 to 28 midfield and the rest
// attack. Negative codes count as the keeper, so the result always fits the group tables.
std::int32_t formRoleGroup(std::int32_t code) { return code <= 0 ? 0 : code <= 9 ? 1 : code <= 28 ? 2 : 3; }

// Spreads the plates so that they overlap as little as possible. It reorders the vector, so
// callers must find a plate's owner by its slot and not by its index.
void formPlatesLayout(std::vector<formPlate>& p, const float centre[2], const float fieldRect[4])
{
    // Nearest the centre first (the plates nearer the middle keep their place).
    std::stable_sort(p.begin(), p.end(), [&](const formPlate& a, const formPlate& b) {
        // Squared distances give the same order as real ones, and the stable sort keeps slot order
        // among plates equally far from the centre.
        const float da = (a.point[0] - centre[0]) * (a.point[0] - centre[0]) +
                         (a.point[1] - centre[1]) * (a.point[1] - centre[1]);
        const float db = (b.point[0] - centre[0]) * (b.point[0] - centre[0]) +
                         (b.point[1] - centre[1]) * (b.point[1] - centre[1]);
        return da < db;
    });
    // The first plate never moves here; each later one gives way to all those before it.
    for (std::size_t j = 1; j < p.size(); ++j) {
        int restarts = 0;
        std::size_t i = j;
        while (i > 0) {
            formPlate& a = p[j];
            const formPlate& b = p[i - 1];
            if (!overlaps(a, b)) {
                --i;
                continue;
            }
            const float dx = (a.x + a.w * 0.5f) - (b.x + b.w * 0.5f);
            const float dy = (a.y + a.h * 0.5f) - (b.y + b.h * 0.5f);
            // The depth of the overlap on each axis; the shallower one needs the shorter push. Two
            // plates 28 wide and 15.4 high with centres 20 across and 2 down overlap by 8 and
            // 13.4, so the plate moves 8 along x.
            const float ox = (a.w + b.w) * 0.5f - std::fabs(dx);
            const float oy = (a.h + b.h) * 0.5f - std::fabs(dy);
            // The push is a trial: if it lands on another settled plate, the plate goes back here
            // before the larger jump.
            const formPlate saved = a;
            const bool alongX = ox < oy;
            // Away from the other plate; at the same place, toward the
            // larger coordinate.
            if (alongX)
                a.x += dx < 0.0f ? -ox : ox;
            else
                a.y += dy < 0.0f ? -oy : oy;
            if (!overlapsAnyBefore(p, j)) {
                --i;
                continue;
            }
            a = saved;
            // Ten jumps are allowed. At the eleventh failed push the plate stays at its saved
            // place, even though it still overlaps, so a crowded field cannot loop forever.
            if (++restarts > 10)
                break;
            // Along the other axis by the plate's own size, away from the
            // field's centre.
            if (alongX)
                a.y += (a.y + a.h * 0.5f) < centre[1] ? -a.h : a.h;
            else
                a.x += (a.x + a.w * 0.5f) < centre[0] ? -a.w : a.w;
            // A jump may land on a plate that was already passed, so the comparison starts again
            // from the nearest earlier one.
            i = j;
        }
    }
    for (formPlate& a : p) {
        // The right edge is handled before the left, so a plate wider than the field ends up flush
        // with the left edge.
        if (a.x + a.w > fieldRect[0] + fieldRect[2])
            a.x = fieldRect[0] + fieldRect[2] - a.w;
        if (a.x < fieldRect[0])
            a.x = fieldRect[0];
    }
}

// ---- the large field --------------------------------------------------------

formLargeFieldWindow::~formLargeFieldWindow()
{
    // The layers own their sprites' prims and the arrays below own their nodes, so each is
    // released here exactly once.
    for (auto* layer : {&markerLayer, &arrowLayer, &badgeLayer, &opponentLayer, &zoneLayer, &roleZoneLayer,
                        &lineLayer, &cursorLayer})
        clearLayer(*layer);
    for (mnNode*& n : labelNodes) {
        delete n;
        n = nullptr;
    }
    for (mnNode*& n : plateNodes) {
        delete n;
        n = nullptr;
    }
    delete captionNode;
}

void formLargeFieldWindow::clearLayer(std::vector<mnPrim*>& layer)
{
    // The vector holds plain pointers, so the prims have to be deleted before it is emptied.
    for (mnPrim* p : layer)
        delete p;
    layer.clear();
}

// Makes one sprite under the field node and hands its prim to the layer, which owns it from then
// on. The returned unit is for colouring or moving only; it is null when there is no field node or
// the sprite could not be made.
mnPrimUnit* formLargeFieldWindow::sprite(std::vector<mnPrim*>& layer, const float r[4], std::int32_t texture,
                                         std::int32_t table, std::int32_t cell)
{
    if (fieldNode == nullptr)
        return nullptr;
    const mnRectS source = mnEditorSourceRect(table, cell);
    mnPrimUnit* u = mnEditorSpriteCreate(fieldNode, mnRectF{r[0], r[1], r[2], r[3]}, texture, &source);
    if (u != nullptr)
        layer.push_back(u->prim);
    return u;
}

void formLargeFieldWindow::mapPoint(std::int32_t p, std::int32_t q, float out[2]) const
{
    // Mirroring turns the field half way round by counting both coordinates from the far end.
    if (mirrored) {
        p = 48 - p;
        q = 104 - q;
    }
    // One pixel is taken off the size so that the last grid line falls on the field's last pixel.
    // On a field 289 wide, p 12 lies 72 from the left edge, and mirrored it counts as 36 and lies
    // at 216.
    out[0] = field[0] + (field[2] - 1.0f) * float(p) / 48.0f;
    out[1] = field[1] + (field[3] - 1.0f) * float(q) / 104.0f;
}

void formLargeFieldWindow::mapZone(const std::uint8_t z[4], float out[4]) const
{
    float a[2], b[2];
    // The first coordinate starts one unit in, because formZoneGroup counts the limit itself to
    // the zone before. The defence zone 1, 5, 14, 94 therefore spans 2 to 15 along the pitch and 5
    // to 99 across.
    mapPoint(z[0] + 1, z[1], a);
    mapPoint(z[0] + z[2], z[1] + z[3], b);
    // Mirroring swaps the two corners, so the smaller values give the origin and the absolute
    // differences the size.
    out[0] = std::min(a[0], b[0]);
    out[1] = std::min(a[1], b[1]);
    out[2] = std::fabs(b[0] - a[0]);
    out[3] = std::fabs(b[1] - a[1]);
}

bool formLargeFieldWindow::build(std::uint8_t k, std::int32_t v, std::uint8_t m)
{
    kind = k;
    layoutVariant = v;
    mirrored = m;
    // No slot is selected yet; setMode at the end of build already reads this through setCursor.
    cursorSlot = 0xFF;
    if (!formWindowSetup(this, this, v == 0 ? 30 : 34) || body == nullptr)
        return false;
    fieldNode = body;
    nameNode = formChild(fieldNode, 0);
    viewNode = formChild(fieldNode, 1);
    // The measured size replaces the default only when there is one. It has to be known before the
    // zones below are mapped, since mapPoint scales by it.
    if (const float w = partExtent(fieldNode, 0); w > 0.0f)
        field[2] = w;
    if (const float h = partExtent(fieldNode, 1); h > 0.0f)
        field[3] = h;
    // The three outfield group zones, hidden until a position is edited.
    for (int g = 1; g <= 3; ++g) {
        float r[4];
        mapZone(kGroupZones[g], r);
        const std::uint8_t c[4] = {kZoneColours[g][0], kZoneColours[g][1], kZoneColours[g][2], 255};
        // The frame is four bars two pixels thick, laid just inside the zone's rectangle: top,
        // bottom, left and right.
        const float bars[4][4] = {{r[0], r[1], r[2], 2.0f},
                                  {r[0], r[1] + r[3] - 2.0f, r[2], 2.0f},
                                  {r[0], r[1], 2.0f, r[3]},
                                  {r[0] + r[2] - 2.0f, r[1], 2.0f, r[3]}};
        for (const auto& bar : bars)
            if (mnPrimUnit* u = sprite(zoneLayer, bar, kFieldTexture, kFieldTable, kBarCell))
                u->setColor(c);
    }
    for (mnPrim* p : zoneLayer)
        p->visible = 0;
    // Without the layout entry the nodes stay null, and every later use checks for that. Slot 0
    // gets a label node only for kind 1.
    if (formLayoutHasEntry(kMarkerEntry, "the large field's plates and labels"))
        for (int i = 0; i < 11; ++i) {
            if (kind == 1 || i > 0)
                if ((labelNodes[i] = mnNodeCreate(fieldNode, formLayout(), kMarkerEntry, 0xFFFF)) != nullptr)
                    labelNodes[i]->visible = 0;
            if ((plateNodes[i] = mnNodeCreate(fieldNode, formLayout(), kMarkerEntry, 0xFFFF)) != nullptr)
                plateNodes[i]->visible = 0;
        }
    if (kind == 0) {
        if (fieldNode != nullptr)
            fieldNode->setFrame(0.0f);
    } else {
        formSetText(formNodeText(nameNode), " ");
        if (fieldNode != nullptr)
            fieldNode->setFrame(3.0f);
    }
    // Comes last because it sets the view's frame and the visibility of the nodes made above.
    setMode(0);
    return true;
}

void formLargeFieldWindow::setMode(std::uint8_t m)
{
    mode = m;
    const bool k1 = kind == 1;
    // Kind 1 knows modes 0 to 3, other kinds 0 to 2. An unknown mode hides the markers, plates,
    // arrows, badges and labels and leaves the view node on its last frame.
    const bool known = m <= (k1 ? 3 : 2);
    showMarkers = known && m != 2;
    showPlates = known && k1 && m == 0;
    showArrows = known && m == 1;
    showBadges = known && m == 2;
    showLabels = known && k1 && m == 3;
    showMarking = known && k1 && m == 3;
    // The view node's frames run on from one kind to the other: kind 0 uses frames 0 to 2 and kind
    // 1 frames 3 to 6.
    if (viewNode != nullptr && known)
        viewNode->setFrame(float(k1 ? 3 + m : m));
    if (k1 && m == 0)
        formSetText(formNodeText(nameNode), formationName.empty() ? " " : formationName.c_str());
    // Redraws the cursor in the new mode's form and, through applyLayers, puts the flags set above
    // into effect.
    setCursor(cursorSlot);
}

void formLargeFieldWindow::applyLayers()
{
    for (int i = 0; i < 11; ++i) {
        // The selected marker gives way to the cursor.
        const bool selected = i == cursorSlot;
        // Slot 0 is never labelled, so the keeper keeps his marker in the mode where the other
        // slots show labels.
        const bool labelled = showLabels && i >= 1;
        markerShown[i] = showMarkers && !selected && !labelled;
        if (markers[i] != nullptr)
            markers[i]->prim->visible = markerShown[i];
        if (labelNodes[i] != nullptr)
            labelNodes[i]->visible = std::uint8_t(labelled && !selected);
        if (plateNodes[i] != nullptr)
            plateNodes[i]->visible = std::uint8_t(showPlates && !names[i].empty());
    }
    for (mnPrim* p : arrowLayer)
        p->visible = showArrows;
    for (mnPrim* p : badgeLayer)
        p->visible = showBadges;
    // The opponent can be seen for two reasons, the marking mode or an opponent that was set, and
    // either is enough.
    for (mnPrim* p : opponentLayer)
        p->visible = std::uint8_t(showMarking || opponentShown);
    for (mnPrim* p : lineLayer)
        p->visible = showMarking;
}

// Works out markerPoint for every slot. Arrows, badges, plates, labels and the cursor all read it,
// so this has to run before them after any change of points.
void formLargeFieldWindow::drawSlots()
{
    clearLayer(markerLayer);
    for (int i = 0; i < 11; ++i) {
        mapPoint(points[i][0], points[i][1], markerPoint[i]);
        mnRoleColor(markerColour[i], formRoleGroup(codes[i]), flags[i] != 0, false);
        const float s = kMarkerImage * 0.5f;
        // The sprite is 16 by 16 and starts a quarter of the picture, 8 pixels, up and left of the
        // point: a point at 100, 50 gives the rectangle 92, 42, 16, 16.
        const float r[4] = {markerPoint[i][0] - kMarkerImage / 4.0f, markerPoint[i][1] - kMarkerImage / 4.0f, s, s};
        markers[i] = sprite(markerLayer, r, kFieldTexture, kFieldTable, kMarkerCell);
        if (markers[i] != nullptr)
            markers[i]->setColor(markerColour[i]);
    }
}

void formLargeFieldWindow::drawArrowsAndBadges()
{
    clearLayer(arrowLayer);
    clearLayer(badgeLayer);
    arrows.clear();
    badges.clear();
    for (int i = 0; i < 11; ++i)
        for (int n = 0; n < 8; ++n) {
            // Each direction is one bit, so a slot may have anything from no arrow to eight.
            if (!((directions[i] >> n) & 1))
                continue;
            // On a mirrored field every arrow turns half way round, four of the eight steps:
            // direction 1 is drawn as 5 and 6 as 2.
            const int d = mirrored ? (n + 4) % 8 : n;
            Drawn a;
            a.slot = std::uint8_t(i);
            a.image = d;
            a.rect[0] = markerPoint[i][0] + kArrows[d][0];
            a.rect[1] = markerPoint[i][1] + kArrows[d][1];
            a.rect[2] = kArrows[d][2];
            a.rect[3] = kArrows[d][3];
            sprite(arrowLayer, a.rect, kFieldTexture, kArrowTable, d);
            arrows.push_back(a);
        }
    for (int i = 0; i < 11; ++i) {
        Drawn b;
        b.slot = std::uint8_t(i);
        // The value picks the badge's cell directly, so it is capped at the last one, 2.
        b.image = std::min<int>(awareness[i], 2);
        b.rect[0] = markerPoint[i][0] - kBadgeW * 0.5f;
        b.rect[1] = markerPoint[i][1] - kBadgeH * 0.5f;
        b.rect[2] = kBadgeW;
        b.rect[3] = kBadgeH;
        sprite(badgeLayer, b.rect, kMnEditorBadgeTexture, kMnEditorBadgeTable, b.image);
        badges.push_back(b);
    }
}

void formLargeFieldWindow::layoutPlates()
{
    plates.clear();
    for (int i = 0; i < 11; ++i) {
        if (names[i].empty())
            continue;
        // The plate's text at 0.7 of its size: ten pixels a character and
        // a line of 22.
        formPlate p;
        p.slot = std::uint8_t(i);
        // A name of six characters gives a plate 42 wide and 15.4 high. The size counts bytes, so
        // a character stored in several bytes widens the plate accordingly.
        p.w = float(names[i].size()) * 10.0f * 0.7f;
        p.h = 22.0f * 0.7f;
        p.point[0] = markerPoint[i][0];
        p.point[1] = markerPoint[i][1];
        p.x = p.point[0] - p.w * 0.5f;
        // The plate is centred on the marker across and hangs down from the marker's middle.
        p.y = p.point[1];
        plates.push_back(p);
    }
    float centre[2];
    // The middle of the 48 by 104 grid, which maps to the same spot whether the field is mirrored
    // or not.
    mapPoint(24, 52, centre);
    formPlatesLayout(plates, centre, field);
    for (const formPlate& p : plates) {
        // The layout sorted the plates, so the slot kept in each one finds its node and name.
        mnNode* n = plateNodes[p.slot];
        if (n == nullptr)
            continue;
        n->setOffset(p.x, p.y, 0.0f, 0.0f);
        formSetText(formFirstChildText(n), names[p.slot].c_str());
    }
}

void formLargeFieldWindow::drawLabels()
{
    for (int i = 1; i < 11; ++i) {
        // Values above 3 read as 3; 2 and 3 share the same text.
        labels[i] = mnStrGet(kSlotLabels[std::min<int>(values[i], 3)]);
        mnNode* n = labelNodes[i];
        if (n == nullptr)
            continue;
        n->setOffset(markerPoint[i][0] - 25.0f, markerPoint[i][1] - 10.0f, 0.0f, 0.0f);
        mnTextNode* t = formFirstChildText(n);
        formSetText(t, labels[i].c_str());
        std::uint8_t c[4];
        mnRoleColor(c, formRoleGroup(codes[i]), false, false);
        if (t != nullptr)
            t->setColor(c);
    }
}

void formLargeFieldWindow::redraw(const std::uint8_t* block, const std::uint8_t* f, const std::uint8_t* v,
                                  const char* const* n)
{
    // Without a block everything stays as it was drawn last.
    if (block == nullptr)
        return;
    for (int i = 0; i < 11; ++i) {
        // A point off the grid or a code beyond the table reads as the
        // nearest allowed value.
        points[i][0] = i == 0 ? kFormKeeperX : std::min<std::uint8_t>(block[kFormBlockPoints + 2 * (i - 1)], 48);
        points[i][1] = i == 0 ? kFormKeeperY : std::min<std::uint8_t>(block[kFormBlockPoints + 2 * (i - 1) + 1], 104);
        codes[i] = block[kFormBlockCodes + i] <= 40 ? block[kFormBlockCodes + i] : 0;
        directions[i] = block[kFormBlockDirections + i];
        awareness[i] = std::min<std::uint8_t>(block[kFormBlockAwareness + i], 2);
        // Flags, values and names are optional: a missing array clears the earlier contents
        // instead of keeping them, and an empty name means no plate.
        flags[i] = f != nullptr ? f[i] : 0;
        values[i] = v != nullptr ? v[i] : 0;
        names[i] = n != nullptr && n[i] != nullptr ? n[i] : "";
    }
    // The markers come first because the other parts are placed from their screen points.
    drawSlots();
    drawArrowsAndBadges();
    if (kind == 1) {
        layoutPlates();
        drawLabels();
        // The formation's name is worked out from the checked codes alone, so the rest of the
        // layout is left zero.
        std::uint8_t layout[kFormBlockSize] = {};
        std::memcpy(layout + kDatmanLayoutCodes, codes, 11);
        char text[32] = {};
        datmanFormationName(layout, text, sizeof text);
        formationName = text;
        // Other modes do not write the name now; setMode takes it from formationName when mode 0
        // returns.
        if (mode == 0)
            formSetText(formNodeText(nameNode), text);
    }
    // The sprites are new, so the cursor is rebuilt at the new points, and applyLayers at its end
    // gives them the visibility of the current mode.
    setCursor(cursorSlot);
}

// Rebuilds the cursor for a slot; any number above 10 means no cursor. The mode decides its form,
// and every path ends in applyLayers, so callers also use this to refresh visibility.
void formLargeFieldWindow::setCursor(std::uint8_t slot)
{
    clearLayer(cursorLayer);
    cursorSlot = slot;
    cursorKind = kCursorNone;
    secondCursor = 0xFF;
    if (slot <= 10) {
        const float s = kMarkerImage * 0.5f;
        const float r[4] = {markerPoint[slot][0] - kMarkerImage / 4.0f, markerPoint[slot][1] - kMarkerImage / 4.0f,
                            s, s};
        if (mode == 2) {
            cursorKind = kCursorBadge;
            const float b[4] = {markerPoint[slot][0] - kBadgeW * 0.5f, markerPoint[slot][1] - kBadgeH * 0.5f, kBadgeW,
                                kBadgeH};
            sprite(cursorLayer, b, kMnEditorBadgeTexture, kMnEditorBadgeTable, std::min<int>(awareness[slot], 2));
        } else if (mode == 3 && kind == 1 && markTargets[slot] >= 1 && markTargets[slot] <= 10) {
            // The slot marks an opponent, so both markers get a cursor. The own one must be added
            // first: flashCursor colours the first sprite by the own role and the second by the
            // opponent's.
            cursorKind = kCursorMarking;
            secondCursor = markTargets[slot];
            sprite(cursorLayer, r, kFieldTexture, kFieldTable, kCursorCell);
            const float* o = opponentPoint[secondCursor];
            const float r2[4] = {o[0] - kMarkerImage / 4.0f, o[1] - kMarkerImage / 4.0f, s, s};
            sprite(cursorLayer, r2, kFieldTexture, kFieldTable, kCursorCell);
            drawMarkLine(slot, secondCursor);
        } else if (mode == 3 && kind == 1 && slot >= 1) {
            // Reached by outfield slots without a target; the keeper without one takes the plain
            // cursor below.
            cursorKind = kCursorLabel;
            sprite(cursorLayer, r, kFieldTexture, kFieldTable, kCursorCell);
        } else {
            cursorKind = kCursorPlain;
            sprite(cursorLayer, r, kFieldTexture, kFieldTable, kCursorCell);
        }
    }
    // A line left from an earlier marking cursor would join the wrong players, so any other cursor
    // removes it.
    if (cursorKind != kCursorMarking) {
        clearLayer(lineLayer);
        markLine[0] = markLine[1] = -1;
    }
    applyLayers();
}

void formLargeFieldWindow::setOpponent(const std::uint8_t* block, const std::uint8_t* f, bool sameEnd)
{
    clearLayer(opponentLayer);
    opponentShown = 0;
    // A missing block takes the opponent away. The old sprites are already deleted, so there is
    // nothing left to hide.
    if (block == nullptr)
        return;
    // The opponent is seen from the other end.
    if (!sameEnd)
        mirrored = std::uint8_t(!mirrored);
    // mapPoint reads the mirrored flag, which is turned only for this loop and put back right
    // after, so the own side's later drawing is not affected.
    for (int i = 0; i < 11; ++i) {
        const std::int32_t p = i == 0 ? kFormKeeperX : std::min<std::uint8_t>(block[2 * (i - 1)], 48);
        const std::int32_t q = i == 0 ? kFormKeeperY : std::min<std::uint8_t>(block[2 * (i - 1) + 1], 104);
        mapPoint(p, q, opponentPoint[i]);
    }
    if (!sameEnd)
        mirrored = std::uint8_t(!mirrored);
    for (int i = 0; i < 11; ++i) {
        const std::uint8_t c = block[kFormBlockCodes + i] <= 40 ? block[kFormBlockCodes + i] : 0;
        mnRoleColor(opponentColour[i], formRoleGroup(c), f != nullptr && f[i] != 0, false);
        // The opponent's markers get 160 as their fourth colour value, like the role zone's fill,
        // where the frames use 255.
        opponentColour[i][3] = 160;
        const float s = kMarkerImage * 0.5f;
        const float r[4] = {opponentPoint[i][0] - kMarkerImage / 4.0f, opponentPoint[i][1] - kMarkerImage / 4.0f, s,
                            s};
        if (mnPrimUnit* u = sprite(opponentLayer, r, kFieldTexture, kFieldTable, kMarkerCell))
            u->setColor(opponentColour[i]);
    }
    opponentShown = 1;
    applyLayers();
}

void formLargeFieldWindow::drawMarkLine(std::int32_t own, std::int32_t opponent)
{
    clearLayer(lineLayer);
    markLine[0] = markLine[1] = -1;
    if (own < 0 || own > 10 || opponent < 0 || opponent > 10)
        return;
    markLine[0] = own;
    markLine[1] = opponent;
    // Both ends sit 6 pixels above the markers' points.
    const float from[2] = {markerPoint[own][0], markerPoint[own][1] - 6.0f};
    const float to[2] = {opponentPoint[opponent][0], opponentPoint[opponent][1] - 6.0f};
    const float none[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The wider black line goes in first and the narrower coloured one second, which leaves a dark
    // border. flashCursor recolours index 1 and counts on this order.
    if (mnPrimUnit* u = sprite(lineLayer, none, kFieldTexture, kFieldTable, kBarCell)) {
        mnArrowSprite(from, to, u, 5.0f);
        u->setColor(kBlack);
    }
    if (mnPrimUnit* u = sprite(lineLayer, none, kFieldTexture, kFieldTable, kBarCell)) {
        mnArrowSprite(from, to, u, 3.0f);
        std::uint8_t c[4];
        mnPulseColor(c);
        u->setColor(c);
    }
}

void formLargeFieldWindow::showGroupZones(bool visible)
{
    groupZonesShown = visible ? 1 : 0;
    // The zone sprites are made once in build; only their visibility changes here.
    for (mnPrim* p : zoneLayer)
        p->visible = groupZonesShown;
}

void formLargeFieldWindow::showRoleZone(std::int32_t code)
{
    clearLayer(roleZoneLayer);
    // The code is kept even when it is out of range; in that case the old zone is gone and no new
    // one is drawn.
    zoneCode = code;
    if (code < 0 || code > 40)
        return;
    const std::int32_t g = formRoleGroup(code);
    const std::int32_t role = datmanPositionRole(code);
    mapZone(kGroupZones[g], zoneGroupRect);
    // A role class outside the table falls back to entry 0, so the look-up stays in range.
    mapZone(kRoleZones[role >= 0 && role < 17 ? role : 0], zoneRoleRect);
    zoneColour[0] = kZoneColours[g][0];
    zoneColour[1] = kZoneColours[g][1];
    zoneColour[2] = kZoneColours[g][2];
    zoneColour[3] = 255;
    const float* r = zoneGroupRect;
    const float bars[4][4] = {{r[0], r[1], r[2], 2.0f},
                              {r[0], r[1] + r[3] - 2.0f, r[2], 2.0f},
                              {r[0], r[1], 2.0f, r[3]},
                              {r[0] + r[2] - 2.0f, r[1], 2.0f, r[3]}};
    // The group's zone is drawn as a frame and the role's own area as a filled, paler rectangle
    // after it.
    for (const auto& bar : bars)
        if (mnPrimUnit* u = sprite(roleZoneLayer, bar, kFieldTexture, kFieldTable, kBarCell))
            u->setColor(zoneColour);
    std::uint8_t fill[4] = {zoneColour[0], zoneColour[1], zoneColour[2], 160};
    if (mnPrimUnit* u = sprite(roleZoneLayer, zoneRoleRect, kFieldTexture, kFieldTable, kBarCell))
        u->setColor(fill);
}

void formLargeFieldWindow::setMarkTargets(const std::uint8_t t[11])
{
    if (t == nullptr)
        return;
    // 0 stands for no target, so a keeper or a number out of range cannot be marked. The cursor
    // shows the new targets only when setCursor runs next.
    for (int i = 0; i < 11; ++i)
        markTargets[i] = t[i] >= 1 && t[i] <= 10 ? t[i] : 0;
}

std::uint32_t formRoleNameId(std::int32_t roleClass)
{
    // 0 tells the caller that the class has no name.
    return roleClass >= 0 && roleClass < 17 ? kRoleNames[roleClass] : 0;
}

void formLargeFieldWindow::showRoleName(const std::uint8_t point[2], std::int32_t code)
{
    // Codes off the scale get 17, one past the last role class, and so end up with an empty name.
    const std::int32_t role = code >= 0 && code <= 40 ? datmanPositionRole(code) : 17;
    roleName = role >= 0 && role < 17 ? mnStrGet(kRoleNames[role]) : "";
    // The caption is made on first use and then kept, so later calls only move it and change its
    // text.
    if (captionNode == nullptr && fieldNode != nullptr && formLayoutHasEntry(kMarkerEntry, "the role's caption"))
        captionNode = mnNodeCreate(fieldNode, formLayout(), kMarkerEntry, 0xFFFF);
    if (captionNode == nullptr)
        return;
    float at[2] = {0.0f, 0.0f};
    if (point != nullptr)
        mapPoint(point[0], point[1], at);
    captionNode->setOffset(at[0], at[1], 0.0f, 0.0f);
    formSetText(formFirstChildText(captionNode), roleName.empty() ? " " : roleName.c_str());
}

// Moves one marker without a full redraw. Arrows, badges, plates and labels keep their old places
// until redraw runs.
void formLargeFieldWindow::moveMarker(std::int32_t slot, const std::uint8_t point[2])
{
    if (slot < 0 || slot > 10 || point == nullptr)
        return;
    points[slot][0] = point[0];
    points[slot][1] = point[1];
    mapPoint(point[0], point[1], markerPoint[slot]);
    if (markers[slot] != nullptr)
        markers[slot]->setRect(mnRectF{markerPoint[slot][0] - kMarkerImage / 4.0f,
                                       markerPoint[slot][1] - kMarkerImage / 4.0f, kMarkerImage * 0.5f,
                                       kMarkerImage * 0.5f});
    // The cursor sprites were placed at the old point, so a selected slot needs them rebuilt.
    if (slot == cursorSlot)
        setCursor(cursorSlot);
}

// Takes the popup's width and height in r[2] and r[3] and fills in its position; with no slot
// selected the rectangle is left as it came.
void formLargeFieldWindow::placePopup(float r[4]) const
{
    if (cursorSlot > 10)
        return;
    // Beside the marker, on the side with more room.
    const float* p = markerPoint[cursorSlot];
    // The right side is tried first. On a field from 0 to 300 with the marker at 250, a popup 100
    // wide would end at 366, so it goes to the left and starts at 134.
    r[0] = p[0] + 16.0f;
    if (r[0] + r[2] > field[0] + field[2])
        r[0] = p[0] - 16.0f - r[2];
    r[1] = p[1] - r[3] * 0.5f;
    // The lower limit is applied last, so a popup larger than the field lines up with its left and
    // top edges.
    r[0] = std::max(field[0], std::min(r[0], field[0] + field[2] - r[2]));
    r[1] = std::max(field[1], std::min(r[1], field[1] + field[3] - r[3]));
}

// Meant to run every frame: it recolours the sprites setCursor left behind and creates nothing.
// Both opponent pointers may be null, and the marked opponent's cursor then keeps its colour.
void formLargeFieldWindow::flashCursor(std::int32_t roleKind, bool highlighted, const std::uint8_t* opponentBlock,
                                       const std::uint8_t* opponentFlags)
{
    std::uint8_t modeColour[4] = {255, 255, 255, 255};
    // In the badge mode the cursor swings toward a colour that itself pulses, with green between
    // 240 and 72 and blue between 240 and 96; elsewhere it swings toward white.
    if (mode == 2) {
        modeColour[0] = 240;
        modeColour[1] = mnPulse(240, 72, 60);
        modeColour[2] = mnPulse(240, 96, 60);
    }
    std::uint8_t role[4];
    mnRoleColor(role, roleKind, highlighted, false);
    mnPulseColorBetween(cursorColour, role, modeColour);
    // Only the first sprite, the own slot's, takes this colour; the second one of a marking cursor
    // is handled below.
    if (!cursorLayer.empty())
        cursorLayer.front()->setColor(cursorColour);
    if (cursorSlot < 1 || cursorSlot > 10)
        return;
    if (cursorKind == kCursorLabel) {
        std::uint8_t c[4];
        std::memcpy(c, role, 4);
        c[3] = mnPulse(role[3], 0, 60);
        if (labelNodes[cursorSlot] != nullptr)
            if (mnTextNode* t = formFirstChildText(labelNodes[cursorSlot]))
                t->setColor(c);
    } else if (cursorKind == kCursorMarking && opponentBlock != nullptr && opponentFlags != nullptr &&
               secondCursor <= 10 && cursorLayer.size() > 1) {
        // The block is read afresh here, so its code gets the same check as in redraw.
        const std::uint8_t code = opponentBlock[kFormBlockCodes + secondCursor];
        std::uint8_t c[4];
        mnRoleColor(c, formRoleGroup(code <= 40 ? code : 0), opponentFlags[secondCursor] != 0, false);
        cursorLayer[1]->setColor(c);
    }
    if (lineLayer.size() > 1) {
        std::uint8_t c[4];
        mnPulseColor(c);
        lineLayer[1]->setColor(c);
    }
}

bool formLargeFieldWindow::message(std::int32_t code, const formShowRecord* record)
{
    // Only the two closing messages: the show message is left to others.
    if (code == kFormMsgShow)
        return false;
    return formEditorWindow::message(code, record);
}

// Deliberately does nothing, as visibility here is decided by setMode and applyLayers.
void formLargeFieldWindow::showNodes(std::uint8_t) {}

formLargeFieldWindow* formLargeFieldWindowCreate(std::uint8_t kind, std::int32_t variant, std::uint8_t mirrored)
{
    auto* w = new (std::nothrow) formLargeFieldWindow();
    if (w == nullptr)
        return nullptr;
    // A window that could not be fully set up is deleted at once, so callers get either a usable
    // window or null.
    if (!w->build(kind, variant, mirrored)) {
        delete w;
        return nullptr;
    }
    return w;
}

// ---- the edit-form field ----------------------------------------------------

bool formEditFormWindow::init(std::int32_t variant, std::uint8_t m)
{
    // The window is always built as kind 0, whatever redraw does with the kind later.
    setAllSelectable();
    return build(0, variant, m);
}

void formEditFormWindow::redraw(const std::uint8_t* block, const std::uint8_t* f, const std::uint8_t* v,
                                const char* const* n)
{
    if (block == nullptr)
        return;
    // Whatever the kind: points, colours, plates, arrows and badges.
    const std::uint8_t k = kind;
    // The base draws plates, labels and the formation's name only for kind 1, so the kind is lent
    // for this call and put back afterwards, because setMode and flashing depend on the rest of
    // the state staying as built.
    kind = 1;
    formLargeFieldWindow::redraw(block, f, v, n);
    kind = k;
}

void formEditFormWindow::setCursor(std::uint8_t slot)
{
    // The cursor rules of a plain field.
    const std::uint8_t k = kind;
    // As kind 0 the base can choose only the badge or the plain cursor, never the label or marking
    // one.
    kind = 0;
    formLargeFieldWindow::setCursor(slot);
    kind = k;
}

void formEditFormWindow::markerTint(std::int32_t roleKind, bool highlighted, std::uint8_t out[4]) const
{
    std::uint8_t role[4];
    mnRoleColor(role, roleKind, highlighted, false);
    // Gives the caller the same role-to-white pulse the cursor has outside the badge mode, without
    // touching any sprite.
    mnPulseColorBetween(out, role, kWhite);
}

formEditFormWindow* formEditFormWindowCreate(std::int32_t variant, std::uint8_t mirrored)
{
    auto* w = new (std::nothrow) formEditFormWindow();
    if (w == nullptr)
        return nullptr;
    if (!w->init(variant, mirrored)) {
        delete w;
        return nullptr;
    }
    return w;
}
