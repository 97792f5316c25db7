#pragma once
// The edit data's named-entry slots: eighteen of the core's 77-byte records
// (a 76-byte name, then a flag byte that is 1 once the user has named the
// entry). The menus map their named entries onto the slots.
#include <cstdint>

constexpr std::uint32_t kDatmanNamedSlots = 18;
constexpr std::uint32_t kDatmanNamedSlotSize = 77;

// Slot `slot` (0 to 17) of the core's records, null for another slot or
// before the core exists.
const std::uint8_t* datmanEditNamedSlot(std::uint32_t slot);
