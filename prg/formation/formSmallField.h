#pragma once
// The small pitch beside the editor's lists: the team's eleven at the
// points of the current formation set in one of several views, an
// optional opponent, the count of substitutions still open and the zones
// a player under a list cursor is registered for.
//
// Frame: entry 4 (variant 0) or 7 (variant 1); its body is the field (its
// first child the formation name, its second the counter plate and its
// text). Entry 5 is a slot marker (a plate and a label), entry 6 a zone
// marker; zone z (0 to 21) of side s is zone marker 2z + s.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/formation/formWindow.h"

// What the field takes of a team sheet. `sheet` is the sheet's bytes (team
// id, restriction limits, member count, substitutions, formation sets,
// order, flags); the per-member lock flags, per-player bytes and pair
// values are the data manager's.
struct formFieldSource {
    const std::uint8_t* sheet = nullptr;
    std::size_t size = 0;
    std::uint8_t lock[32] = {};
    std::uint8_t perPlayer[32] = {};
    std::uint8_t pairs[32][32] = {};
};

class formSmallFieldWindow : public formEditorWindow {
public:
    struct Slot {
        float point[2] = {0.0f, 0.0f};
        std::uint8_t code = 0;
        std::uint8_t flag = 1;
        std::uint8_t x = 0, y = 0;
        std::uint8_t direction = 0, icon = 0, markType = 0, markTarget = 0;
        std::uint8_t sheetBytes[2] = {0, 0};
        mnNode* marker = nullptr;
    };
    struct Copy {
        std::uint16_t teamId = 0xFFFF;
        std::uint8_t setting[2] = {0, 0};
        std::uint8_t selector = 0;
        std::uint8_t subsLeft = 255;
        std::uint8_t subsPending = 0;
        std::uint8_t order[32] = {};
        std::uint8_t available[32] = {};
        std::uint8_t perPlayer[32] = {};
        std::uint8_t pairs[32][32] = {};
    };
    // A line of the pair view: from the cursor slot to `to`, in band 1..5.
    struct PairLine {
        std::uint8_t to = 0;
        std::uint8_t band = 0;
    };

    formSmallFieldWindow() = default;
    ~formSmallFieldWindow() override;

    bool setup(std::uint8_t variant, std::uint8_t mirrored);
    void showField(std::uint8_t visible);
    void load(const formFieldSource& source);
    void showFormationName();
    // A formation block: positions of slots 1..10 from +0, codes from +20.
    void setFormation(const std::uint8_t* block);
    void setOpponent(const formFieldSource* source);
    // The per-slot flags (views 4, 7 and 8 draw by them); a load sets all.
    void setSlotFlags(const std::uint8_t flags[11]);
    void setCursor(std::uint8_t slot);
    void setSecond(std::uint8_t slot);
    void setThird(std::uint8_t slot);
    void setView(std::uint8_t view);
    void setHelpKind(std::uint8_t kind);
    std::int32_t input(std::uint32_t keys);
    // A 48-byte member entry, or none.
    void showPositions(const std::uint8_t* entry);
    void updateCounter();
    void redraw();
    bool message(std::int32_t code, const formShowRecord* record) override;
    void showNodes(std::uint8_t visible) override;
    bool canEndStep() override;

    // The screen point of a formation point.
    void screenPoint(std::uint8_t p, std::uint8_t q, float out[2]) const;
    // The slot colour of the pair and role views.
    void slotColour(std::int32_t slot, std::uint8_t out[4]) const;
    // The sheet member of slot i (none: 255).
    std::uint8_t memberOf(std::int32_t slot) const;

    std::uint8_t mirrored = 0;
    Slot slots[11];
    std::uint8_t cursor = 255, second = 255, third = 255;
    std::uint8_t helpKind = 0;
    std::uint8_t view = 0;
    std::uint8_t storedViews[3] = {0, 4, 5};
    std::uint8_t storedIndex = 0;
    Copy copy;
    Copy* copyPointer = nullptr;
    const formFieldSource* opponent = nullptr;
    mnNode* field = nullptr;
    mnNode* nameNode = nullptr;
    mnNode* counterPlate = nullptr;
    // Zone z of side s is marker 2z + s: zones 0 to 21 on two sides.
    static constexpr std::int32_t kZoneMarkers = 44;
    mnNode* zones[kZoneMarkers] = {};
    std::uint8_t closing = 0;
    // What the view shows, for reading back: per-slot labels, their
    // colours, the pair lines in drawing order and the counter text.
    std::string labels[11];
    std::uint8_t labelColours[11][4] = {};
    std::vector<PairLine> pairLines;
    std::string counterText;
    std::string formationName;
    // The views' drawing: arrows per slot (view 1), the icon cell per slot
    // (view 2, -1 none), the opponent's points (views 3 and 6, mirrored to
    // the other end) and the marking lines (slot, opponent slot).
    std::int32_t arrowCount[11] = {};
    std::int32_t iconShown[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    float opponentPoints[11][2] = {};
    std::uint8_t opponentShown = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> markLines;
    // The sprites the current view drew (deleted with the next view).
    std::vector<class mnPrim*> viewPrims;

private:
    void clearView();
    class mnPrimUnit* sprite(float x, float y, float w, float h, std::int32_t texture, std::int32_t table,
                             std::int32_t cell);
    void drawView();
};

formSmallFieldWindow* formSmallFieldWindowCreate(std::uint8_t variant, std::uint8_t mirrored);

// The zone markers of a position code's row (0..12; none for others),
// 255-ended.
const std::uint8_t* formZoneRow(std::int32_t code);
// The sides a member entry plays on for the zone overlay: bit 0 side 0,
// bit 1 side 1.
std::uint8_t formEntrySides(const std::uint8_t* entry);
