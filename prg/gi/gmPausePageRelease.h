#pragma once
// The tear-down the pause pages share: their controls go first (a control
// may still point into the container), a controller that never reached a
// control entry is the page's own to delete, then the container unless the
// page's end took it as its root. A page's end destroys its controls and
// empties the list, so whether the controller was listed is kept apart:
// an empty list alone does not say the controller is still there.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

template <class Controller>
void giPausePageRelease(mnPage& page, Controller*& controller, std::uint8_t listed, mnWindowContainer*& container)
{
    for (mnControlEntry& c : page.controls)
        mnControlDestroy(c.control);
    if (!listed)
        delete controller;
    page.controls.clear();
    controller = nullptr;
    // A page that has ended gave its root, the container, back already.
    if (page.ended)
        container = nullptr;
    delete container;
    container = nullptr;
    page.root = nullptr;
}
