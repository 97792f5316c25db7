// The parameter window's six radar ratings, as the database rates a
// player's abilities: a member entry starts with the player's packed
// ability words, which are all the database's composite ratings read.
#include <cstring>

#include "prg/datman/player/datmanAbility.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formPlayerParam.h"

float datmanRadarRating(const std::uint8_t* entry, std::int32_t category)
{
    if (category < 0 || category > 5)
        return 70.0f;
    if (entry == nullptr)
        return 0.0f;
    static_assert(kDatmanAbilityWords <= kFormMemberEntrySize);
    datmanAbilityBlock block{};
    std::memcpy(block.bytes, entry, kDatmanAbilityWords);
    return datmanAbilityComposite(&block, category);
}
