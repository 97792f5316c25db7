// What the button glyph texts need of later work.
#include "prg/mn/mnButtonGlyph.h"
#include "zq/zqUnbuilt.h"

// The live key-configuration records belong to the option data's live
// tail, which comes with the system settings' option data: until then no
// port has a record, so every game function is its own key code (the
// default assignment's glyph).
const std::uint8_t* slOptionLiveKeyRecord(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}
