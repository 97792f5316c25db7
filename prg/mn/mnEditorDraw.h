#pragma once
// Drawing helpers of the formation editor's windows: sprites from the
// editor's texture list with source rectangles from its rectangle tables,
// texts, nodes of the editor's layout, and showing or hiding a widget.
#include <cstdint>

#include "prg/mn/mnPrim.h"

class gpuTex;
class mnNode;
class mnObject;
class mnOpd;
class mnTextNode;

// The editor's data the helpers draw from: entry n of its texture list,
// its rectangle tables (a table and its entry count) and its layout. They
// come with the formation editor; null answers mean "not there".
struct mnEditorDrawData {
    gpuTex* (*texture)(std::int32_t index) = nullptr;
    const mnRectS* (*rectTable)(std::int32_t table, std::int32_t* count) = nullptr;
    const mnOpd* (*layout)() = nullptr;
};
// Null puts the editor's own data back.
void mnEditorDrawDataSet(const mnEditorDrawData* data);

// The id of the nodes made from the editor's layout.
constexpr std::uint16_t kMnEditorNodeId = 155;
// The awareness badges (levels 0 to 2): their texture in the list and
// their rectangle table.
constexpr std::int32_t kMnEditorBadgeTexture = 4;
constexpr std::int32_t kMnEditorBadgeTable = 5;

// A sprite (a textured primitive of one unit) under `parent`, placed on
// `position`, drawing texture `texture` of the editor's list, cut to
// `source` (pixels) when one is given. Null without a parent or when it
// cannot be made; a texture that is not in the list leaves it untextured.
mnPrimUnit* mnEditorSpriteCreate(mnObject* parent, const mnRectF& position, std::int32_t texture,
                                 const mnRectS* source = nullptr);
// The sprite draws texture `texture` of the list; false (sprite unchanged)
// without a sprite or such a texture.
bool mnEditorSpriteSetTexture(mnPrimUnit* sprite, std::int32_t texture);
// A text node's text, given as it is or by text id.
void mnEditorTextSet(mnTextNode* node, const char* text);
void mnEditorTextSetId(mnTextNode* node, std::uint32_t textId);
// Node `nodeIndex` of the editor's layout under `parent`, with id 155;
// null without the layout.
mnNode* mnEditorNodeCreate(mnObject* parent, std::uint32_t nodeIndex);
// A window root made from node `nodeIndex` of the editor's layout; null
// without the layout.
mnNode* mnEditorWindowCreate(std::uint32_t nodeIndex);
// Entry `index` of rectangle table `table`; all zero for a table or an
// entry that is not there.
mnRectS mnEditorSourceRect(std::int32_t table, std::int32_t index);
// Shows or hides the widget; showing a hidden one restarts the menu pad's
// repeat, so that a held direction does not run on into the new widget.
void mnWidgetShow(mnObject* widget, bool show);

// The menu pad's repeat timer starts again (it comes with the menu pad
// module).
void mnPadRepeatRestart();
