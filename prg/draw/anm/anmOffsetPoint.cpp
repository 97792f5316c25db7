/*
 * Keeps a point relative to a base taken once; a null base counts as zero.
 */
#include "prg/draw/anm/anmOffsetPoint.h"

anmOffsetPoint::anmOffsetPoint(const std::int16_t b[3])
{
    for (int i = 0; i < 3; ++i)
        base[i] = b != nullptr ? float(b[i]) : 0.0f;
}

void anmOffsetPoint::setPosition(const float point[3])
{
    for (int i = 0; i < 3; ++i)
        offset[i] = point[i] - base[i];
}
