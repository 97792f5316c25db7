// What the editor's drawing helpers need of later work.
#include "prg/mn/mnEditorDraw.h"
#include "zq/zqUnbuilt.h"

// The editor's texture list, rectangle tables and layout are the formation
// editor's data: until it exists there is no texture, no table and no
// layout.
gpuTex* mnEditorTextureListEntry(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

const mnRectS* mnEditorRectTable(std::int32_t, std::int32_t* count)
{
    KLV_UNBUILT();
    if (count != nullptr)
        *count = 0;
    return nullptr;
}

const mnOpd* mnEditorLayout()
{
    KLV_UNBUILT();
    return nullptr;
}

// The menu pad's repeat timer comes with the menu pad module: until then a
// newly shown widget leaves the repeat running.
void mnPadRepeatRestart() { KLV_UNBUILT(); }
