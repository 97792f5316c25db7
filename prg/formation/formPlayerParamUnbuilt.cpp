// What the parameter window needs of the database that is not there yet.
#include "prg/formation/formPlayerParam.h"
#include "zq/zqUnbuilt.h"

// The six radar ratings come with the database's player ratings: until
// then every category rates 0 (70 outside the six, as the database
// answers).
float datmanRadarRating(const std::uint8_t*, std::int32_t category)
{
    KLV_UNBUILT();
    return category >= 0 && category < 6 ? 0.0f : 70.0f;
}
