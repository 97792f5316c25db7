/*
 * Reaches a node's text widgets through widget array 3; a null node, an index past the end or
 * another widget type changes nothing.
 */
#include "prg/mn/mnNodeText.h"

#include "prg/mn/mnNode.h"
#include "prg/mn/mnTextNode.h"

mnTextNode* mnNodeTextOf(const mnNode* node, std::size_t index)
{
    if (node == nullptr || index >= node->widgets[3].size())
        return nullptr;
    return dynamic_cast<mnTextNode*>(node->widgets[3][index]);
}

void mnNodeSetText(const mnNode* node, std::size_t index, const char* text)
{
    if (mnTextNode* t = mnNodeTextOf(node, index))
        t->str.setString(text != nullptr ? text : "");
}
