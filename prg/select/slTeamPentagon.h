#pragma once
// A team's five parameters drawn as a filled pentagon in its side's colour
// on the home/away frame. The six points (centre, then the five corners in
// drawing order) are elements of the "tmsl_teampara" node that carries the
// pentagon; each corner is pulled towards the centre by its value (1.0 =
// the layout's corner). A new team grows to its values over ten updates.
#include <cstdint>

#include "prg/mn/mnPrim.h"

class slTeamPentagon : public mnPrim {
public:
    static constexpr std::int32_t kSteps = 10;

    slTeamPentagon(mnNode* parentNode, std::int32_t side);
    ~slTeamPentagon() override;

    // Builds a pentagon of a side under the "tmsl_teampara" node.
    static slTeamPentagon* create(std::int32_t side, mnNode* parentNode);
    // The five values of a team (corner order), each parameter x 0.01.
    static void teamValues(std::int32_t team, float out[5]);

    void setTeamNow(std::int32_t team);
    void setTeamAnimated(std::int32_t team);
    void setShown(std::uint8_t flag);
    void setVisible(std::uint8_t flag);
    void refresh() override;

    // One animation step (the first part of refresh).
    void animate();
    void updateVisibility();
    // The points from the parent's animation and the outline and fill
    // geometry from them.
    void buildGeometry();

    mnNode* parentNode;
    std::uint16_t elementIds[6] = {0, 1, 3, 5, 4, 2};
    float current[5] = {}, target[5] = {}, steps[5] = {};
    mnPrimUnit* outline[5] = {};
    mnPrim* fill = nullptr;
    mnPrimUnit* fillUnits[5] = {};
    std::int8_t pointCount = 6;
    std::uint8_t stepCounter = 0;
    std::uint8_t animating = 0;
    std::uint8_t shown = 1;
    std::int32_t lastTeam = -1;
    std::uint16_t side = 0;
    // The points last read (centre first).
    float points[6][2] = {};
};
