#pragma once
// The large pitch of the formation editor: the eleven of the team being
// edited as markers at the points of a formation block, their direction
// arrows and awareness badges, optionally the opponent's eleven, name
// plates, the formation's name, the zones of a role, a cursor on one slot
// and a marking line. The edit-form field is the same pitch with its own
// redraw and selectable slots.
//
// Formation block (53 bytes): +0 the points of slots 1..10 (two bytes: along
// the pitch 0..48 from the own goal line, across it 0..104), +20 position
// codes of slots 0..10, +31 direction bits, +42 awareness levels 0..2. The
// goalkeeper has no stored point: he stands at (2, 52).
//
// Frame: entry 30 (variant 0) or 34; its body is the field plate, whose
// first child holds the formation's name and whose second child shows the
// view (times 0..6). Entry 5 is the marker node used for name plates and
// per-slot labels (a plate and its label).
#include <cstdint>
#include <string>
#include <vector>

#include "prg/formation/formWindow.h"

class mnPrim;
class mnPrimUnit;

constexpr std::uint8_t kFormKeeperX = 2, kFormKeeperY = 52;
constexpr int kFormBlockPoints = 0, kFormBlockCodes = 20, kFormBlockDirections = 31, kFormBlockAwareness = 42;
constexpr int kFormBlockSize = 53;

// The role group of a position code: 0 keeper, 1 defence (1..9), 2
// midfield (10..28), 3 attack (29 and above).
std::int32_t formRoleGroup(std::int32_t code);
// The text id of a role class's name (0 for a class outside 0..16).
std::uint32_t formRoleNameId(std::int32_t roleClass);

// A name plate being laid out: its rectangle (x, y the top left) and the
// point of its slot.
struct formPlate {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    float point[2] = {0.0f, 0.0f};
    std::uint8_t slot = 0;
};
// Lays the plates out so that none covers another: nearest the field's
// centre first, each later plate pushed out of the earlier ones, then kept
// inside the field horizontally (field: x, y, w, h).
void formPlatesLayout(std::vector<formPlate>& plates, const float centre[2], const float field[4]);

class formLargeFieldWindow : public formEditorWindow {
public:
    // A sprite the field drew, for reading back: its rectangle and picture.
    struct Drawn {
        std::uint8_t slot = 0;
        std::int32_t image = 0;
        float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };
    // What the cursor shows.
    enum CursorKind : std::uint8_t { kCursorNone, kCursorPlain, kCursorBadge, kCursorLabel, kCursorMarking };

    formLargeFieldWindow() = default;
    ~formLargeFieldWindow() override;

    virtual void flashCursor(std::int32_t roleKind, bool highlighted, const std::uint8_t* opponentBlock,
                             const std::uint8_t* opponentFlags);
    // flags, values: eleven bytes each (none: all 0); names: eleven texts
    // for the name plates (none: no plates).
    virtual void redraw(const std::uint8_t* block, const std::uint8_t* flags, const std::uint8_t* values,
                        const char* const* names);
    virtual void setCursor(std::uint8_t slot);

    bool build(std::uint8_t kind, std::int32_t variant, std::uint8_t mirrored);
    void setMode(std::uint8_t mode);
    // Seen from the other end unless `sameEnd` (another set of the own team).
    void setOpponent(const std::uint8_t* block, const std::uint8_t* flags, bool sameEnd = false);
    void drawMarkLine(std::int32_t own, std::int32_t opponent);
    void showRoleZone(std::int32_t code);
    void setMarkTargets(const std::uint8_t targets[11]);
    void showRoleName(const std::uint8_t point[2], std::int32_t code);
    // The three outfield group zones shown or hidden.
    void showGroupZones(bool visible);
    // Moves one marker to a formation point (the position editor's marker).
    void moveMarker(std::int32_t slot, const std::uint8_t point[2]);
    // A pop-up's rectangle (x, y, w, h) moved beside the cursor's marker and
    // kept inside the field.
    void placePopup(float rect[4]) const;

    // The screen point of a formation point (mirrored when the team is seen
    // from the other end).
    void mapPoint(std::int32_t p, std::int32_t q, float out[2]) const;
    // A zone (first, second, length, width) as a screen rectangle.
    void mapZone(const std::uint8_t zone[4], float out[4]) const;

    bool message(std::int32_t code, const formShowRecord* record) override;
    void showNodes(std::uint8_t visible) override;

    std::uint8_t kind = 0;
    std::int32_t layoutVariant = 0;
    std::uint8_t mirrored = 0;
    std::uint8_t mode = 0;
    std::uint8_t cursorSlot = 0xFF;
    // The field plate's rectangle in its own coordinates.
    float field[4] = {0.0f, 0.0f, 240.0f, 520.0f};
    mnNode* fieldNode = nullptr;
    mnNode* nameNode = nullptr;
    mnNode* viewNode = nullptr;

    // Per-slot copies taken at redraw.
    std::uint8_t points[11][2] = {};
    std::uint8_t codes[11] = {};
    std::uint8_t directions[11] = {};
    std::uint8_t awareness[11] = {};
    std::uint8_t flags[11] = {};
    std::uint8_t values[11] = {};
    std::uint8_t markTargets[11] = {};
    std::string names[11];
    std::string formationName;

    // What is drawn, for reading back.
    float markerPoint[11][2] = {};
    std::uint8_t markerColour[11][4] = {};
    std::uint8_t markerShown[11] = {};
    std::vector<Drawn> arrows;
    std::vector<Drawn> badges;
    std::vector<formPlate> plates;
    std::string labels[11];
    float opponentPoint[11][2] = {};
    std::uint8_t opponentColour[11][4] = {};
    std::uint8_t opponentShown = 0;
    CursorKind cursorKind = kCursorNone;
    std::uint8_t cursorColour[4] = {255, 255, 255, 255};
    std::uint8_t secondCursor = 0xFF;
    std::int32_t markLine[2] = {-1, -1};
    std::uint8_t groupZonesShown = 0;
    std::int32_t zoneCode = -1;
    float zoneGroupRect[4] = {};
    float zoneRoleRect[4] = {};
    std::uint8_t zoneColour[4] = {};
    std::string roleName;
    // The layers the mode shows.
    std::uint8_t showMarkers = 1, showPlates = 0, showArrows = 0, showBadges = 0, showLabels = 0,
                 showMarking = 0;

protected:
    void clearLayer(std::vector<mnPrim*>& layer);
    mnPrimUnit* sprite(std::vector<mnPrim*>& layer, const float rect[4], std::int32_t texture, std::int32_t table,
                       std::int32_t cell);
    void drawSlots();
    void drawArrowsAndBadges();
    void layoutPlates();
    void drawLabels();
    void applyLayers();

    std::vector<mnPrim*> markerLayer, arrowLayer, badgeLayer, opponentLayer, zoneLayer, roleZoneLayer, lineLayer,
        cursorLayer;
    mnPrimUnit* markers[11] = {};
    mnNode* plateNodes[11] = {};
    mnNode* labelNodes[11] = {};
    mnNode* captionNode = nullptr;
};

formLargeFieldWindow* formLargeFieldWindowCreate(std::uint8_t kind, std::int32_t variant, std::uint8_t mirrored);

// The edit-form field: always kind 0, with a selectable flag per slot (the
// edit-form controller moves only to selectable slots).
class formEditFormWindow : public formLargeFieldWindow {
public:
    void redraw(const std::uint8_t* block, const std::uint8_t* flags, const std::uint8_t* values,
                const char* const* names) override;
    void setCursor(std::uint8_t slot) override;
    bool init(std::int32_t variant, std::uint8_t mirrored);
    // The role colour blended toward white by the colour pulse.
    void markerTint(std::int32_t roleKind, bool highlighted, std::uint8_t out[4]) const;
    void setKeeperSelectable(std::uint8_t on) { selectable[0] = on; }
    void setAllSelectable()
    {
        for (std::uint8_t& s : selectable)
            s = 1;
    }

    std::uint8_t selectable[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

formEditFormWindow* formEditFormWindowCreate(std::int32_t variant, std::uint8_t mirrored);
