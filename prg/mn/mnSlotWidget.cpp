/*
 * Turns a layout slot's kind number into the matching widget by handing the owner, the slot's
 * index and, for some kinds, its parameter to that widget's create function. The result is
 * whatever that function returns, so null can mean an unknown kind or a refused parameter.
 */
#include "prg/mn/mnFrame.h"
#include "prg/mn/mnMovie.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnScissor.h"
#include "prg/mn/mnScrbar.h"
#include "prg/mn/mnSlider.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"

// The widget of a layout slot, placed by that slot (its index is the id).
mnObject* mnSlotWidgetCreate(mnNode* owner, const mnSlotRec& slot, std::uint32_t slotIndex)
{
    const auto id = std::uint16_t(slotIndex);
    switch (slot.kind) {
    case 1: return mnArrowCreate(owner, slot.param, id);
    case 2: return mnScissorCreate(owner, id, 0);
    // Kinds 2 and 3 share one create function and differ only in its last argument.
    case 3: return mnScissorCreate(owner, id, 1);
    case 4: return mnCursorCreate(owner, slot.param, id);
    // The parameter is the bar's axis here: 0 or 1, otherwise null.
    case 5: return mnScrbarCreate(owner, id, slot.param);
    case 6: return mnSliderCreate(owner, slot.param, id);
    case 7: return mnFlagCreate(owner, id);
    case 8: return mnFrameCreate(owner, id, slot.param);
    case 9: return mnPositionCreate(owner, id);
    case 10: return mnPullDownCreate(owner, slot.param, id);
    case 11: return mnPrimCreate(owner, 1, id);
    case 12: return mnCheckBoxCreate(owner, id);
    case 13: return mnLogoCreate(owner, id);
    case 14: return mnMovieCreate(owner, id);
    case 15: return mnConditionCreate(owner, id);
    case 16: return mnAdvertiseCreate(owner, id);
    default: return nullptr;  // a kind no slot widget has
    }
}
