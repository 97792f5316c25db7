/*
 * Draws a team's five values as a pentagon, with five thin quads for the outline and five
 * triangles for the fill. create makes these units once, and each refresh moves them. A setter
 * stores the new team's values in target; animate then brings current towards it, and both the
 * visibility test and the geometry read current alone. That is why refresh steps the animation
 * first.
 */
#include "prg/select/slTeamPentagon.h"

#include <cmath>
#include <new>

#include "prg/select/slTeamData.h"

namespace {

constexpr std::uint8_t kSideColour[2][4] = {{120, 216, 246, 255}, {239, 140, 174, 255}};
constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr float kShownLimit = 0.001f;

void setQuad(mnPrimUnit* u, const float (&p)[4][2])
{
    if (u == nullptr)
        return;
    const float c[4][4] = {{p[0][0], p[0][1], 0.0f, 1.0f},
                           {p[1][0], p[1][1], 0.0f, 1.0f},
                           {p[2][0], p[2][1], 0.0f, 1.0f},
                           {p[3][0], p[3][1], 0.0f, 1.0f}};
    u->setCornerPositions(c);
}

}  // namespace

slTeamPentagon::slTeamPentagon(mnNode* p, std::int32_t s)
    : mnPrim(p, 0, 0xFFFF), parentNode(p), side(std::uint16_t(s & 1))
{
}

slTeamPentagon::~slTeamPentagon() = default;

slTeamPentagon* slTeamPentagon::create(std::int32_t side, mnNode* parentNode)
{
    if (parentNode == nullptr)
        return nullptr;
    auto* p = new (std::nothrow) slTeamPentagon(parentNode, side);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parentNode);
    p->init();
    p->setColor(kWhite);
    std::copy(std::begin(kWhite), std::end(kWhite), p->colour);
    // The band sits 4 units inside the frame's rectangle.
    p->placement.width -= 4.0f;
    p->dirty |= 8;
    p->fill = mnPrimCreate(parentNode, 0, 0xFFFF);
    if (p->fill != nullptr)
        std::copy(std::begin(kWhite), std::end(kWhite), p->fill->colour);
    const std::uint8_t* c = kSideColour[p->side];
    // The fill keeps the side's colour at a third of its alpha: 255 / 3 = 85.
    const std::uint8_t fillColour[4] = {c[0], c[1], c[2], std::uint8_t(c[3] / 3)};
    for (int i = 0; i < 5; ++i) {
        p->outline[i] = mnPrimUnitCreate(p);
        if (p->outline[i] != nullptr)
            p->outline[i]->setColor(c);
    }
    for (int i = 0; i < 5; ++i) {
        p->fillUnits[i] = mnPrimUnitCreate(p->fill);
        if (p->fillUnits[i] != nullptr)
            p->fillUnits[i]->setColor(fillColour);
    }
    p->updateVisibility();
    return p;
}

void slTeamPentagon::teamValues(std::int32_t team, float out[5])
{
    std::uint32_t w = 0;
    std::uint8_t b = 0;
    datmanTeamParams(team, &w, &b);
    // The values are signed bytes, put in corner order rather than in the order they are packed.
    // With w = 0x50463C32 and b = 90, out becomes 0.70, 0.60, 0.90, 0.80, 0.50.
    const std::int8_t bytes[5] = {std::int8_t(w >> 16), std::int8_t(w >> 8), std::int8_t(b), std::int8_t(w >> 24),
                                  std::int8_t(w)};
    for (int i = 0; i < 5; ++i)
        out[i] = float(bytes[i]) * 0.01f;
}

void slTeamPentagon::setTeamNow(std::int32_t team)
{
    if (team == lastTeam)
        return;
    lastTeam = team;
    teamValues(team, target);
    // With the counter already at kSteps, the next animate call takes its last-step branch and
    // copies target into current.
    stepCounter = kSteps;
    animating = 1;
}

void slTeamPentagon::setTeamAnimated(std::int32_t team)
{
    if (team == lastTeam)
        return;
    lastTeam = team;
    teamValues(team, target);
    // The steps start from the values shown now, so a change of team during a run goes on without
    // a jump. From 0.2 to 0.8 each step is 0.06.
    for (int i = 0; i < 5; ++i)
        steps[i] = (target[i] - current[i]) / float(kSteps);
    stepCounter = 0;
    animating = 1;
}

void slTeamPentagon::setShown(std::uint8_t flag)
{
    shown = flag;
    updateVisibility();
}

void slTeamPentagon::setVisible(std::uint8_t flag)
{
    visible = flag;
    if (fill != nullptr)
        fill->visible = flag;
}

void slTeamPentagon::animate()
{
    if (animating == 0)
        return;
    ++stepCounter;
    // Nine updates add a step and the tenth copies target, so rounding in the sums does not
    // remain.
    if (stepCounter >= kSteps) {
        for (int i = 0; i < 5; ++i)
            current[i] = target[i];
        animating = 0;
    } else {
        for (int i = 0; i < 5; ++i)
            current[i] += steps[i];
    }
}

void slTeamPentagon::updateVisibility()
{
    // One value above the limit is enough; the pentagon stays hidden while all five are at their
    // initial 0.
    bool any = false;
    for (float v : current)
        if (v > kShownLimit)
            any = true;
    setVisible(shown != 0 && any ? 1 : 0);
}

void slTeamPentagon::buildGeometry()
{
    if (parentNode == nullptr)
        return;
    for (int k = 0; k < pointCount && k < 6; ++k) {
        mnPlacement pl;
        // When the key cannot be read, the point keeps its last position.
        if (parentNode->lerpKey(elementIds[k], &pl)) {
            points[k][0] = pl.x;
            points[k][1] = pl.y;
        }
    }
    float corner[5][2];
    for (int i = 0; i < 5; ++i) {
        // Value 0 puts the corner on the centre and 1 on the layout's point: with the centre at x
        // 100, the point at 200 and a value of 0.8, x is 180.
        corner[i][0] = points[0][0] + current[i] * (points[i + 1][0] - points[0][0]);
        corner[i][1] = points[0][1] + current[i] * (points[i + 1][1] - points[0][1]);
    }
    for (int i = 0; i < 5; ++i) {
        const float* a = corner[i];
        const float* b = corner[(i + 1) % 5];
        const float dx = b[0] - a[0], dy = b[1] - a[1];
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0.0f) {
            // A band 2 units wide along the edge.
            const float nx = -dy / len, ny = dx / len;
            const float q[4][2] = {{a[0] + nx, a[1] + ny}, {b[0] + nx, b[1] + ny}, {a[0] - nx, a[1] - ny},
                                   {b[0] - nx, b[1] - ny}};
            setQuad(outline[i], q);
        }
        // A unit takes four corners, so the triangle repeats its last one.
        const float t[4][2] = {{points[0][0], points[0][1]}, {b[0], b[1]}, {a[0], a[1]}, {a[0], a[1]}};
        setQuad(fillUnits[i], t);
    }
}

void slTeamPentagon::refresh()
{
    animate();
    updateVisibility();
    buildGeometry();
    mnPrim::refresh();
}
