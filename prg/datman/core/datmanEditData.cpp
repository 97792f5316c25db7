/*
 * Gives read-only access to the core's named slots, answering null without a core or for a slot
 * out of range; the compile-time checks tie the slot size and count to the table.
 */
#include "prg/datman/core/datmanEditData.h"

#include "prg/datman/core/datmanCore.h"

static_assert(sizeof(datmanCoreBase::records77[0]) == kDatmanNamedSlotSize);
static_assert(sizeof(datmanCoreBase::records77) / kDatmanNamedSlotSize >= kDatmanNamedSlots);

const std::uint8_t* datmanEditNamedSlot(std::uint32_t slot)
{
    const datmanCore* core = datmanCoreGet();
    return core != nullptr && slot < kDatmanNamedSlots ? core->records77[slot] : nullptr;
}
