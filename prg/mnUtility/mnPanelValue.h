#pragma once
// Small helpers the match screens share for their value panels: a number
// coloured by its band, a text node set from a text id, and a member's
// entry in a side's squad list.
#include <cstdint>

class mnTextNode;
struct datmanPlayerEntry;

// The five band colours of a value 0-99: 95 and above, 90-94, 80-89,
// 75-79, below 75 (index 0 to 4).
std::int32_t mnPanelValueBand(std::int32_t value);
const std::uint8_t* mnPanelBandColour(std::int32_t band);
// Colours the node by the value's band and shows the value as "%d".
void mnPanelShowValue(mnTextNode* node, std::int32_t value);
// The node shows the text of the id ("No String" when it is missing), cut
// to 1,024 characters.
void mnPanelSetTextId(mnTextNode* node, std::uint32_t textId);
// The text node shows `text`, cut to 1,024 characters (null: empty).
void mnPanelSetText(mnTextNode* node, const char* text);
// Member `member` (0-31) of side 0 or 1 in the match's squad lists; null
// for another side or member, or before the match's squads exist.
datmanPlayerEntry* plSquadEntry(std::int32_t side, std::int32_t member);
