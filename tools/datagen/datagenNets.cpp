/*
 * Builds two packed tables, net models and net cloth, by generating the default net afresh from
 * each goal's x, so both tables start from the same input.
 */
#include "tools/datagen/datagenNets.h"

#include "tools/lib/klvGoalnetWriter.h"
#include "tools/lib/klvStadiumWriter.h"

namespace datagen {

namespace {

constexpr float kGoalX[2] = {52.5f, -52.5f};
// Shares its index with kGoalX: side 1 pairs kind 5 with x = -52.5, so reorder both together.
constexpr std::uint8_t kKind[2] = {1, 5};

}  // namespace

std::vector<std::uint8_t> goalnetModelTable()
{
    std::vector<klvtools::StadiumPackItem> items;
    for (int side = 0; side < 2; ++side)
        items.push_back({klvtools::writeModel(klvtools::defaultGoalnet(kGoalX[side]).model),
                         klvtools::stadiumPartAttribute(kKind[side], 2, 0)});
    return klvtools::stadiumPack(items);
}

std::vector<std::uint8_t> goalnetClothTable()
{
    std::vector<klvtools::StadiumPackItem> items;
    // Must visit sides in goalnetModelTable's order, since entries match only by position.
    for (int side = 0; side < 2; ++side)
        items.push_back({klvtools::goalnetClothBlock(klvtools::defaultGoalnet(kGoalX[side]).points), 0});
    return klvtools::stadiumPack(items);
}

}  // namespace datagen
