/*
 * Turns an entry number into its text id, edit slot and display name through one constant table.
 * namedEntryName() prefers the edited name from the slot, falls back to the text, and builds
 * either in one shared buffer, so its next call overwrites the returned string.
 */
#include "prg/mn/mnNamedEntry.h"

#include <cstdio>
#include <cstring>

#include "prg/mn/mnStr.h"

namespace {

struct Entry {
    std::uint16_t text;
    std::int8_t slot;
};
// Text number and edit slot by entry, -1 for no slot. Entry 4 is {113, -1}: its id is 0x660000 +
// 113 = 0x660071, and its name is taken from the text.
constexpr Entry kEntries[kNamedEntries] = {
    {101, 0},  {102, 1},  {103, 2},  {104, 3},  {113, -1}, {141, -1}, {117, -1}, {119, -1},
    {111, -1}, {142, -1}, {118, -1}, {120, -1}, {69, -1},  {70, -1},  {105, 4},  {134, 5},
    {106, -1}, {135, 6},  {109, -1}, {133, 7},  {108, -1}, {131, 8},  {0, 9},    {148, 10},
    {110, -1}, {132, 11}, {3, 12},   {4, 13},   {5, 14},   {2, 15},   {1, 16},   {7, 17},
};

char gNameBuffer[kNamedEntryNameSize];

}  // namespace

std::uint32_t namedEntryTextId(std::uint32_t entry)
{
    return entry < kNamedEntries ? 0x660000u + kEntries[entry].text : 0;
}

std::int32_t namedEntrySlot(std::uint32_t entry) { return entry < kNamedEntries ? kEntries[entry].slot : -1; }

const char* namedEntryText(std::uint32_t entry)
{
    return entry < kNamedEntries ? mnStrGet(namedEntryTextId(entry)) : nullptr;
}

void namedEntryCopyName(const std::uint8_t* slot, char* out)
{
    if (out == nullptr)
        return;
    std::size_t n = 0;
    if (slot != nullptr)
        while (n + 1 < kNamedEntryNameSize && slot[n] != 0) {
            out[n] = char(slot[n]);
            ++n;
        }
    out[n] = '\0';
}

const char* namedEntryName(std::uint32_t entry, char* out)
{
    const std::int32_t slot = namedEntrySlot(entry);
    const std::uint8_t* s = slot >= 0 ? datmanEditNamedSlot(std::uint32_t(slot)) : nullptr;
    // The flag follows the name bytes, at index 76.
    if (s != nullptr && s[kNamedEntryNameSize] == 1) {
        namedEntryCopyName(s, gNameBuffer);
    } else {
        const char* text = namedEntryText(entry);
        std::snprintf(gNameBuffer, sizeof gNameBuffer, "%s", text != nullptr ? text : "");
    }
    if (out != nullptr)
        std::memcpy(out, gNameBuffer, sizeof gNameBuffer);
    return gNameBuffer;
}
