// Stand-ins until the large field's position editor and its sub-menu are
// built: no editor is made, so the position screen skips its calls.
#include "prg/formation/formLargeField.h"

#include "zq/zqUnbuilt.h"

std::int32_t formSubMenu::input(std::uint32_t)
{
    KLV_UNBUILT();  // waits for formSubMenu
    return 0;
}
void formSubMenu::setCheck(std::int32_t (*)(void*, std::int32_t, std::int32_t), void*) { KLV_UNBUILT(); }

formLargeField* formLargeField::create(std::uint8_t, std::uint8_t)
{
    KLV_UNBUILT();  // waits for formLargeField and formLargeFieldWindow
    return nullptr;
}
void formLargeField::destroy(formLargeField*) { KLV_UNBUILT(); }
void formLargeField::load(const std::uint8_t*) { KLV_UNBUILT(); }
void formLargeField::beginSlot(std::int32_t) { KLV_UNBUILT(); }
std::int32_t formLargeField::input(std::uint32_t)
{
    KLV_UNBUILT();
    return 0;
}
void formLargeField::storePoint(std::uint8_t*) { KLV_UNBUILT(); }
mnWindow* formLargeField::window() const
{
    KLV_UNBUILT();
    return nullptr;
}
formSubMenu* formLargeField::subMenu() const
{
    KLV_UNBUILT();
    return nullptr;
}
std::int32_t formLargeField::markerGroup() const
{
    KLV_UNBUILT();
    return 0;
}
