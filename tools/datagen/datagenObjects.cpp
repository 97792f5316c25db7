// The default stadiums' object data. Choices the data makes:
// - Four floodlight towers stand outside the stands' corners at
//   (+-62, 30, +-44), each with two lamps 2.0 apart along z; every lamp
//   may be the lens flare's source.
// - Side 0's stand flag hangs behind the goal at -x (x = -61), side 1's
//   behind the goal at +x (x = 61): 10 x 10 metres, its top edge at
//   y = 18, facing the pitch, with a pole at each top corner.
#include "tools/datagen/datagenObjects.h"

#include "tools/lib/klvStadiumObjectWriter.h"

namespace datagen {

namespace {

klvtools::StadiumFlagSide standFlag(float x)
{
    klvtools::StadiumFlagSide f;
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            klvtools::StadiumFlagPoint p;
            p.x = x;
            p.y = 18.0f - 0.5f * float(r);
            p.z = -5.0f + 0.5f * float(c);
            p.r = p.g = p.b = std::uint8_t(200 + r);
            f.points.push_back(p);
        }
    f.poles = {{x, 18.0f, -5.0f}, {x, 18.0f, 5.0f}};
    return f;
}

}  // namespace

std::vector<std::uint8_t> stadiumObjectData(bool trainingGround)
{
    if (trainingGround)
        return klvtools::stadiumObjectData({}, {});
    std::vector<klvtools::StadiumObjectLight> lights;
    for (const float x : {-62.0f, 62.0f})
        for (const float z : {-44.0f, 44.0f})
            for (const float dz : {-1.0f, 1.0f})
                lights.push_back({1.0f, 1, x, 30.0f, z + dz});
    return klvtools::stadiumObjectData(lights, {standFlag(-61.0f), standFlag(61.0f)});
}

void stadiumWeather(std::uint32_t stadium, std::uint32_t k, std::uint16_t* rainSwitch, std::uint16_t* sunSwitch)
{
    *rainSwitch = stadium == 1 && (k & 1) != 0 ? 1 : 0;
    *sunSwitch = stadium == 1 && k == 0 ? 1 : 0;
}

}  // namespace datagen
