/*
 * Builds the formation editor's sprites, texts, nodes and windows from a replaceable set of three
 * data functions. The helpers reach textures, source rectangles and the layout through gData,
 * which starts with the editor's own functions. A missing function or a null answer makes the
 * helper return null, false or a zero rectangle. Showing and hiding widgets does not use that set.
 */
#include "prg/mn/mnEditorDraw.h"

#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWindow.h"

// The editor's own data: mnEditorData.cpp.
gpuTex* mnEditorTextureListEntry(std::int32_t index);
const mnRectS* mnEditorRectTable(std::int32_t table, std::int32_t* count);
const mnOpd* mnEditorLayout();

namespace {

mnEditorDrawData defaults()
{
    mnEditorDrawData d;
    d.texture = &mnEditorTextureListEntry;
    d.rectTable = &mnEditorRectTable;
    d.layout = &mnEditorLayout;
    return d;
}

mnEditorDrawData gData = defaults();

// Textured vertices (kind 1), no layout slot.
constexpr std::int32_t kTexturedKind = 1;

}  // namespace

// The set is copied, so the caller's struct may go after the call; the functions it points to must
// stay callable.
void mnEditorDrawDataSet(const mnEditorDrawData* data) { gData = data != nullptr ? *data : defaults(); }

mnPrimUnit* mnEditorSpriteCreate(mnObject* parent, const mnRectF& position, std::int32_t texture,
                                 const mnRectS* source)
{
    if (parent == nullptr)
        return nullptr;
    mnPrim* prim = mnPrimCreate(parent, kTexturedKind, 0xFFFF);
    if (prim == nullptr)
        return nullptr;
    mnPrimUnit* unit = mnPrimUnitCreate(prim);
    if (unit == nullptr) {
        // Without its unit the primitive would stay under the parent with nothing to draw.
        delete prim;
        return nullptr;
    }
    unit->setRect(position);
    // The result is ignored on purpose: a sprite without its texture is still returned and can get
    // one later.
    mnEditorSpriteSetTexture(unit, texture);
    // The source rectangle is in the texture's pixels: it needs the texture.
    if (source != nullptr)
        unit->setUvRect(*source);
    return unit;
}

bool mnEditorSpriteSetTexture(mnPrimUnit* sprite, std::int32_t texture)
{
    if (sprite == nullptr || gData.texture == nullptr)
        return false;
    gpuTex* t = gData.texture(texture);
    if (t == nullptr)
        return false;
    sprite->setTextureHandle(t);
    return true;
}

void mnEditorTextSet(mnTextNode* node, const char* text)
{
    if (node != nullptr)
        node->str.setString(text != nullptr ? text : "");
}

// An id for which mnStrGet answers null empties the node, since mnEditorTextSet turns null into an
// empty text.
void mnEditorTextSetId(mnTextNode* node, std::uint32_t textId) { mnEditorTextSet(node, mnStrGet(textId)); }

mnNode* mnEditorNodeCreate(mnObject* parent, std::uint32_t nodeIndex)
{
    const mnOpd* layout = gData.layout != nullptr ? gData.layout() : nullptr;
    if (layout == nullptr)
        return nullptr;
    return mnNodeCreate(parent, layout, nodeIndex, kMnEditorNodeId);
}

mnNode* mnEditorWindowCreate(std::uint32_t nodeIndex)
{
    const mnOpd* layout = gData.layout != nullptr ? gData.layout() : nullptr;
    if (layout == nullptr)
        return nullptr;
    return mnWindowCreate(layout, nodeIndex);
}

mnRectS mnEditorSourceRect(std::int32_t table, std::int32_t index)
{
    // The count starts at 0, so a table function that leaves it unwritten makes each index fail.
    // With the editor's own table 5 of three badges, index 2 gives {64, 0, 32, 32} and index 3 the
    // zero rectangle.
    std::int32_t count = 0;
    const mnRectS* rects = gData.rectTable != nullptr ? gData.rectTable(table, &count) : nullptr;
    if (rects == nullptr || index < 0 || index >= count)
        return mnRectS{0, 0, 0, 0};
    return rects[index];
}

void mnWidgetShow(mnObject* widget, bool show)
{
    if (widget == nullptr)
        return;
    // The old state is read before it is overwritten: only a change from hidden to shown restarts
    // the repeat, so showing a visible widget again leaves a held direction running.
    const bool wasHidden = widget->visible == 0;
    widget->visible = show ? 1 : 0;
    if (show && wasHidden)
        mnPadRepeatRestart();
}
