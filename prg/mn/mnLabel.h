#pragma once
// Label helpers of the menus: a label (a text node) shows a text by id, a
// string, a number, an ability rating in its band's colour, or a name with
// its icon.
#include <cstdint>

class mnTextNode;
class mnPosition;

// The label's text := the text of `textId`, the string or the number
// ("%d"); texts are cut to 1023 bytes.
void labelSetText(mnTextNode* label, std::uint32_t textId);
void labelSetString(mnTextNode* label, const char* text);
void labelSetNumber(mnTextNode* label, std::int32_t number);
// The RGBA colour of a rating's band: 95 and above, 90-94, 80-89, 75-79,
// below 75 (white).
void labelRatingColour(std::int32_t value, std::uint8_t rgba[4]);
// The rating as a number in its band's colour.
void labelSetRating(mnTextNode* label, std::int32_t value);
// With a name: the name label shows it and the icon label icon cell
// `iconIndex`, both shown; without one the name label shows "----" and the
// icon label is hidden.
void labelSetIconAndName(const char* name, mnPosition* iconLabel, mnTextNode* nameLabel, std::uint32_t iconIndex);

// What the menus answer for an entry: its name and icon index.
struct mnEntryInfo {
    const char* name = nullptr;
    std::uint32_t iconIndex = 0;
};
// The menus' look-up of an entry (its object is deleted after use); false
// when the entry is not found.
bool mnEntryLookUp(std::uint32_t entry, mnEntryInfo* out);
// The name and icon of an entry (0: none) through labelSetIconAndName.
void labelSetEntryName(std::uint32_t entry, mnPosition* iconLabel, mnTextNode* nameLabel);
