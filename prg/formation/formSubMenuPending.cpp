// Waits for the selection controllers' sub-menu (formSubMenu).
#include "prg/formation/formSubMenu.h"

#include "zq/zqUnbuilt.h"

formSubMenu* formSubMenuCreate()
{
    // Stands for the sub-menu controller's creation; no sub-menu until then.
    KLV_UNBUILT();
    return nullptr;
}
