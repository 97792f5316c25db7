// The submenu's hold and release.
#include "prg/mn/mnDialogV.h"

void mnSubmenu::hold()
{
    zqNode::flags |= zqNode::kDrawHold | zqNode::kUpdateHold;
    if (ownerCursor != nullptr) {
        ownerCursor->visible = 0;
        ownerCursor->setDisabled(1);
    }
    hideRoot();
}

void mnSubmenu::release()
{
    // Still loading or opening: only the update hold goes.
    if (state < 3) {
        zqNode::flags &= ~zqNode::kUpdateHold;
        state = 5;
        return;
    }
    zqNode::flags &= ~(zqNode::kDrawHold | zqNode::kUpdateHold);
    showFooterHelp();
    if (ownerCursor != nullptr) {
        ownerCursor->setDisabled(0);
        ownerCursor->visible = 1;
    }
    showRoot();
}
