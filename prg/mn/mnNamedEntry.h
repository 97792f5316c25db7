#pragma once
// The 32 named entries the menus show: each has a text of text unit 0x66,
// and 18 of them a slot in the edit data (a 76-byte name and a flag byte,
// 1 when the user has named the entry).
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kNamedEntries = 32;
constexpr std::size_t kNamedEntryNameSize = 76;
constexpr std::size_t kNamedEntrySlotSize = 77;
constexpr std::uint32_t kNamedEntrySlots = 18;

// The text id of an entry (0x66 x 65536 + its number); 0 above 31.
std::uint32_t namedEntryTextId(std::uint32_t entry);
// The edit slot of an entry, -1 when it has none (or above 31).
std::int32_t namedEntrySlot(std::uint32_t entry);
// The entry's text, null above 31.
const char* namedEntryText(std::uint32_t entry);
// The name of a slot as a text: at most 75 bytes of its 76 and always a
// terminator (a stored name need not end in one).
void namedEntryCopyName(const std::uint8_t* slot77, char* out76);
// The edited name when the entry's slot has its flag set, else its text,
// in a shared 76-byte buffer (copied into `out`, 76 bytes, when given).
const char* namedEntryName(std::uint32_t entry, char* out);

// The edit data's named-entry slot (77 bytes), null when there is none.
const std::uint8_t* datmanEditNamedSlot(std::uint32_t slot);
