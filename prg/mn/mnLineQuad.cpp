/*
 * Turns a line between two points into a rectangle of the given width, draws it filled and hands
 * back its corners.
 */
#include "prg/mn/mnLineQuad.h"

#include <cmath>

bool lineQuad(const mnPoint2& from, const mnPoint2& to, mnPoint2 out[4], float width)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a length that is not a number fails too.
    if (out == nullptr || width == 0.0f || !(length > 0.0f) || !std::isfinite(length) || !std::isfinite(width))
        return false;
    // From (0, 0) to (10, 0) with width 4 the corners are (0, 2), (10, 2), (10, -2) and (0, -2).
    const float h = width * 0.5f;
    const float nx = -dy / length * h, ny = dx / length * h;
    out[0] = {from.x + nx, from.y + ny};
    out[1] = {to.x + nx, to.y + ny};
    out[2] = {to.x - nx, to.y - ny};
    out[3] = {from.x - nx, from.y - ny};
    mnPrimDrawFilledQuad(out);
    return true;
}
