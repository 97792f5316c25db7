/*
 * Fills menu labels with texts, numbers, coloured ratings and names with icons. Texts and numbers
 * are formatted into a local buffer and then handed to the label's string. An entry's name is
 * looked up first and then shown through labelSetIconAndName, which also covers the case without a
 * name.
 */
#include "prg/mn/mnLabel.h"

#include <cstdio>

#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnScissor.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr char kNoName[] = "----";
// The icon table's second argument of a name's icon.
constexpr std::int32_t kIconNumber = 10;

}  // namespace

void labelSetString(mnTextNode* label, const char* text)
{
    if (label == nullptr)
        return;
    char buffer[1024];
    // A null text becomes an empty one, so the label is cleared and does not keep its old text.
    std::snprintf(buffer, sizeof buffer, "%s", text != nullptr ? text : "");
    label->str.setString(buffer);
}

void labelSetText(mnTextNode* label, std::uint32_t textId) { labelSetString(label, mnStrGet(textId)); }

void labelSetNumber(mnTextNode* label, std::int32_t number)
{
    if (label == nullptr)
        return;
    // Room for the longest value, -2147483648, which takes eleven characters and the end mark.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    label->str.setString(buffer);
}

void labelRatingColour(std::int32_t value, std::uint8_t rgba[4])
{
    const auto set = [rgba](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        rgba[0] = r;
        rgba[1] = g;
        rgba[2] = b;
        rgba[3] = 255;
    };
    // The bands are tested from the top down, so a lower bound is enough: 89 fails the first two
    // tests and takes the colour of 80 and above.
    if (value >= 95)
        set(240, 120, 96);
    else if (value >= 90)
        set(248, 184, 48);
    else if (value >= 80)
        set(240, 248, 48);
    else if (value >= 75)
        set(176, 248, 0);
    else
        set(248, 248, 248);
}

void labelSetRating(mnTextNode* label, std::int32_t value)
{
    if (label == nullptr)
        return;
    std::uint8_t rgba[4];
    labelRatingColour(value, rgba);
    label->setColor(rgba);
    label->str.setString("");
    labelSetNumber(label, value);
}

void labelSetIconAndName(const char* name, mnPosition* iconLabel, mnTextNode* nameLabel, std::uint32_t iconIndex)
{
    if (name != nullptr) {
        labelSetString(nameLabel, name);
        if (iconLabel != nullptr)
            iconLabel->setIconCell(iconIndex, kIconNumber);
        mnWidgetShow(nameLabel, true);
        mnWidgetShow(iconLabel, true);
    } else {
        // The name label's visibility is not touched here, unlike in the branch with a name.
        labelSetString(nameLabel, kNoName);
        mnWidgetShow(iconLabel, false);
    }
}

void labelSetEntryName(std::uint32_t entry, mnPosition* iconLabel, mnTextNode* nameLabel)
{
    mnEntryInfo info;
    // Entry 0 is not looked up at all, and an entry found without a name is shown like a missing
    // one.
    if (entry != 0 && mnEntryLookUp(entry, &info) && info.name != nullptr) {
        labelSetIconAndName(info.name, iconLabel, nameLabel, info.iconIndex);
        return;
    }
    labelSetIconAndName(nullptr, iconLabel, nameLabel, 0);
}
