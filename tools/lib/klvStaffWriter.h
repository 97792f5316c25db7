#pragma once
// The staff data: the staff file's person block (the person model, its
// motions and the 32 persons' places), the staff figure models, and the
// area records of the staff placement tables.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/lib/klvStadiumWriter.h"

namespace klvtools {

// A person's place: x, y, z and yaw (radians), 16 bytes of little-endian
// floats.
struct StaffPersonPlace {
    float x = 0.0f, y = 0.0f, z = 0.0f, yaw = 0.0f;
};
constexpr std::uint32_t kStaffPersonPlaceSize = 16;
StadiumBytes staffPersonPlaces(const std::vector<StaffPersonPlace>& places);

// The person block (the staff file's first entry): item 0 the model, item
// 1 a pack of the motions (entry n motion n), item 2 the places.
StadiumBytes staffPersonBlock(const StadiumBytes& model, const std::vector<StadiumBytes>& motions,
                              const std::vector<StaffPersonPlace>& places);

// The staff file: the person block, the compressed kit image pack, the
// figure models (13 high then 13 low).
StadiumBytes staffFile(const StadiumBytes& persons, const StadiumBytes& packedKitImages,
                       const std::vector<StadiumBytes>& figureModels);

// An area of a staff placement table: corners P0, P1, P2 (x, y, z each at
// bytes 0, 12 and 24) and the figure counts of classes 0 to 2 (small
// values 0 to 2); small value 3 is 0.
StadiumPlacementRecord staffArea(const std::array<float, 3>& p0, const std::array<float, 3>& p1,
                                 const std::array<float, 3>& p2, std::uint8_t class0, std::uint8_t class1,
                                 std::uint8_t class2);

}  // namespace klvtools
