#pragma once
// The tear-down the pause pages share: their controls go first (a control
// may still point into the container), a controller that never reached a
// control entry is the page's own to delete, then the container.
#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"

template <class Controller>
void giPausePageRelease(mnPage& page, Controller*& controller, mnWindowContainer*& container)
{
    for (mnControlEntry& c : page.controls)
        mnControlDestroy(c.control);
    if (page.controls.empty())
        delete controller;
    page.controls.clear();
    controller = nullptr;
    delete container;
    container = nullptr;
    page.root = nullptr;
}
