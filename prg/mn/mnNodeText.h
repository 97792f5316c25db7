#pragma once

#include <cstddef>

class mnNode;
class mnTextNode;

// A node's text widgets in the order its layout key lists them: text
// `index`, or null when the node is null or has no such text.
mnTextNode* mnNodeTextOf(const mnNode* node, std::size_t index = 0);

// Sets text `index` of `node` (null clears it); a missing node or text is
// left alone, so a layout short of a text shows nothing rather than failing.
void mnNodeSetText(const mnNode* node, std::size_t index, const char* text);
