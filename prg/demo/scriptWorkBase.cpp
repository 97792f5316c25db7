#include "prg/demo/scriptWorkBase.h"

#include "prg/system/utility/sysMath.h"
#include "zq/zqMath.h"

namespace {

// Degrees to radians by the single-precision factor, worked in double.
float radians(std::int32_t degrees) { return float(double(degrees) * double(0.017453292f)); }

}  // namespace

void scriptWorkBase::setRotationDegrees(std::int32_t x, std::int32_t y, std::int32_t z)
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    zqMatrixRotationXYZ(&m, radians(x), radians(y), radians(z));
    zqQuaternion q;
    sysMatrixToQuaternion(&m, &q);
    rotation[0] = q.x;
    rotation[1] = q.y;
    rotation[2] = q.z;
    rotation[3] = q.w;
}
