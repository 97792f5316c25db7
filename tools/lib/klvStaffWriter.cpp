/*
 * Assembles the staff data by nesting stadium packs: motions and figure models are each packed
 * first, and the result becomes a single item of an outer pack. Readers find items by position, so
 * the order of the initialiser lists is part of the format.
 */
#include "tools/lib/klvStaffWriter.h"

#include <cstring>

namespace klvtools {

namespace {

void putFloat(StadiumBytes* out, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    // Appends the low byte first whatever the host's byte order; 1.0f gives 00 00 80 3F.
    for (int k = 0; k < 4; ++k)
        out->push_back(std::uint8_t(v >> (8 * k)));
}

}  // namespace

StadiumBytes staffPersonPlaces(const std::vector<StaffPersonPlace>& places)
{
    StadiumBytes out;
    for (const StaffPersonPlace& p : places) {
        putFloat(&out, p.x);
        putFloat(&out, p.y);
        putFloat(&out, p.z);
        putFloat(&out, p.yaw);
    }
    // No count is stored; the pack entry's size gives it, at 16 bytes a place.
    return out;
}

StadiumBytes staffPersonBlock(const StadiumBytes& model, const std::vector<StadiumBytes>& motions,
                              const std::vector<StaffPersonPlace>& places)
{
    std::vector<StadiumPackItem> list;
    // List order becomes the motion number, so an empty motion must keep its slot.
    for (const StadiumBytes& m : motions)
        list.push_back({m, 0});
    return stadiumPack({{model, 0}, {stadiumPack(list), 0}, {staffPersonPlaces(places), 0}});
}

StadiumBytes staffFile(const StadiumBytes& persons, const StadiumBytes& packedKitImages,
                       const std::vector<StadiumBytes>& figureModels)
{
    std::vector<StadiumPackItem> figures;
    for (const StadiumBytes& m : figureModels)
        figures.push_back({m, 0});
    return stadiumPack({{persons, 0}, {packedKitImages, 0}, {stadiumPack(figures), 0}});
}

StadiumPlacementRecord staffArea(const std::array<float, 3>& p0, const std::array<float, 3>& p1,
                                 const std::array<float, 3>& p2, std::uint8_t class0, std::uint8_t class1,
                                 std::uint8_t class2)
{
    StadiumPlacementRecord r;
    // Three corners fill values 0 to 8; values 9 to 11 keep their zero default.
    for (int k = 0; k < 3; ++k) {
        r.values[std::size_t(k)] = p0[std::size_t(k)];
        r.values[std::size_t(3 + k)] = p1[std::size_t(k)];
        r.values[std::size_t(6 + k)] = p2[std::size_t(k)];
    }
    r.small = {class0, class1, class2, 0};
    return r;
}

}  // namespace klvtools
