/*
 * Every text path here ends in mnPanelSetText, which copes with null and overlong text before the
 * node's string is set. A number is first sorted into a band that picks its colour.
 */
#include "prg/mnUtility/mnPanelValue.h"

#include <string>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::size_t kPanelTextMax = 1024;

// Best to worst: gold, green, yellow-green, orange, grey.
constexpr std::uint8_t kBandColours[5][4] = {
    {255, 214, 64, 255}, {96, 232, 96, 255}, {200, 232, 96, 255}, {248, 160, 64, 255}, {200, 200, 200, 255}};

}  // namespace

// The first threshold met from the top wins, so 94 gives 1. Values above 99 give 0 and negative
// ones 4.
std::int32_t mnPanelValueBand(std::int32_t value)
{
    if (value >= 95)
        return 0;
    if (value >= 90)
        return 1;
    if (value >= 80)
        return 2;
    if (value >= 75)
        return 3;
    return 4;
}

// A band out of range gets the last colour. The pointer is to static data and stays valid.
const std::uint8_t* mnPanelBandColour(std::int32_t band)
{
    return kBandColours[band < 0 || band > 4 ? 4 : band];
}

void mnPanelSetText(mnTextNode* node, const char* text)
{
    if (node == nullptr)
        return;
    std::string s = text != nullptr ? text : "";
    // Leaves at most 1,023 bytes plus the terminating zero.
    if (s.size() >= kPanelTextMax)
        s.resize(kPanelTextMax - 1);
    node->str.setString(s.c_str());
}

void mnPanelShowValue(mnTextNode* node, std::int32_t value)
{
    if (node == nullptr)
        return;
    node->setColor(mnPanelBandColour(mnPanelValueBand(value)));
    mnPanelSetText(node, std::to_string(value).c_str());
}

void mnPanelSetTextId(mnTextNode* node, std::uint32_t textId) { mnPanelSetText(node, mnStrGet(textId)); }

datmanPlayerEntry* plSquadEntry(std::int32_t side, std::int32_t member)
{
    if (side < 0 || side > 1 || member < 0 || member > 31)
        return nullptr;
    return datmanPlayerEntryOfSide(side, member);
}
