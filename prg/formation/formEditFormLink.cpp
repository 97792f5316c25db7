// Each side's edit-form controller, held here between the slot setting
// states and ended with the editor's side objects.
#include "prg/formation/formEditFormLink.h"

#include "prg/formation/formDataManage.h"
#include "prg/formation/formEditForm.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

formEditForm* gForms[2] = {nullptr, nullptr};
// The field was given to the data manager as a child.
bool gFieldAdded[2] = {false, false};

// The reference lets open and close store straight into the table. A null side falls to entry 0,
// so callers test for null first, as controller() does.
formEditForm*& formOf(const formTeamWork* w) { return gForms[w != nullptr ? (w->side & 1) : 0]; }

formEditForm* controller(const formTeamWork* w) { return w != nullptr ? formOf(w) : nullptr; }

std::int32_t clampSlot(std::int32_t slot) { return slot < 0 ? 0 : slot > 10 ? 10 : slot; }

}  // namespace

bool formEditFormOpen(formTeamWork* w)
{
    if (w == nullptr)
        return false;
    formEditForm*& c = formOf(w);
    // Opening again answers true and leaves the slot, view mode and field as they are.
    if (c != nullptr)
        return true;
    c = formEditFormCreate(std::uint8_t(w->side & 1), w->team[kFsSide], w);
    if (c == nullptr)
        return false;
    // Cleared before the attempt: with no manager to take the field the flag stays false, and the
    // controller deletes the field itself.
    gFieldAdded[w->side & 1] = false;
    if (c->field != nullptr)
        if (formDataManage* d = formDataManageCurrent())
            gFieldAdded[w->side & 1] = sysActorGroupAdd(d, c->field);
    // The refresh comes first because select() takes slot 1's point from the copied block, which
    // holds zeros until then.
    c->refresh();
    c->select(1);
    return true;
}

bool formEditFormExists(const formTeamWork* w) { return controller(w) != nullptr; }

const formLargeFieldWindow* formEditFormFieldOf(const formTeamWork* w)
{
    const formEditForm* c = controller(w);
    return c != nullptr ? c->field : nullptr;
}

void formEditFormClose(formTeamWork* w)
{
    if (w == nullptr)
        return;
    formEditForm*& c = formOf(w);
    if (c == nullptr)
        return;
    // A field the manager holds ends as its child (one the manager has
    // already ended is left alone); one never given to it goes with the
    // controller.
    formEditFormWindow* field = c->field;
    if (gFieldAdded[w->side & 1]) {
        // The controller lets go of the field before it is deleted, so its destructor cannot
        // delete an object the manager owns. The saved pointer may already be stale and is only
        // looked up in the group before it is used.
        c->field = nullptr;
        formDataManage* d = formDataManageCurrent();
        if (d != nullptr && sysActorGroupContains(d, field))
            field->kill();
    }
    gFieldAdded[w->side & 1] = false;
    delete c;
    c = nullptr;
}

std::int32_t formEditFormInput(formTeamWork* w, std::uint32_t keys)
{
    formEditForm* c = controller(w);
    return c != nullptr ? c->handleInput(keys) : 0;
}

std::int32_t formEditFormViewMode(const formTeamWork* w)
{
    const formEditForm* c = controller(w);
    return c != nullptr ? c->viewMode : 0;
}

void formEditFormSetViewMode(formTeamWork* w, std::int32_t mode)
{
    formEditForm* c = controller(w);
    // A mode outside 0 to 2 is ignored, not clamped, and the old view stays.
    if (c == nullptr || mode < 0 || mode > 2)
        return;
    c->viewMode = std::uint8_t(mode);
    // refresh() hands the new mode to the field and redraws it, without the sound that a view key
    // makes.
    c->refresh();
}

void formEditFormRefresh(formTeamWork* w)
{
    if (formEditForm* c = controller(w))
        c->refresh();
}

void formEditFormFollowCursor(formTeamWork* w, std::int32_t slot)
{
    formEditForm* c = controller(w);
    // An unchanged slot returns early, which spares a redraw while the list's cursor stays where
    // it is.
    if (c == nullptr || slot < 0 || slot > 10 || slot == c->slot)
        return;
    c->select(slot);
    c->refresh();
}

void formEditFormShowFrames(formTeamWork* w, bool visible)
{
    formEditForm* c = controller(w);
    if (c == nullptr || c->field == nullptr)
        return;
    if (c->field->root != nullptr)
        c->field->root->visible = visible ? 1 : 0;
}

void formEditFormSelect(formTeamWork* w, std::int32_t slot, bool keeperSelectable)
{
    formEditForm* c = controller(w);
    if (c == nullptr)
        return;
    if (c->field != nullptr)
        c->field->setKeeperSelectable(keeperSelectable ? 1 : 0);
    // Here a slot out of range is clamped, so 14 selects 10. select() does not ask whether the
    // slot is selectable, so slot 0 can be set even when the keys could not reach it.
    c->select(clampSlot(slot));
}

std::int32_t formEditFormSelected(const formTeamWork* w)
{
    const formEditForm* c = controller(w);
    return c != nullptr ? c->slot : 0;
}

bool formEditFormMarkerRect(const formTeamWork* w, std::int32_t slot, float rect[4])
{
    const formEditForm* c = controller(w);
    // The caller fills in the width and height beforehand, since only x and y are written. On
    // false the rectangle is left untouched.
    if (c == nullptr || c->field == nullptr || rect == nullptr || slot < 0 || slot > 10)
        return false;
    // The rectangle keeps its size and is centred on the marker.
    rect[0] = c->field->markerPoint[slot][0] - rect[2] * 0.5f;
    // A marker at y 200 with a height of 40 gives a top of 180.
    rect[1] = c->field->markerPoint[slot][1] - rect[3] * 0.5f;
    return true;
}

void formEditFormSwitchOpen(formTeamWork* w)
{
    if (formEditForm* c = controller(w))
        c->openSwitch();
}

std::int32_t formEditFormSwitchLevel(const formTeamWork* w)
{
    const formEditForm* c = controller(w);
    // 0 is also a real level, so this answer alone does not tell whether a switch is open.
    return c != nullptr && c->awarenessSwitch != nullptr ? c->awarenessSwitch->level() : 0;
}

std::int32_t formEditFormSwitchInput(formTeamWork* w, std::uint32_t keys)
{
    formEditForm* c = controller(w);
    return c != nullptr && c->awarenessSwitch != nullptr ? c->awarenessSwitch->handleInput(keys) : 0;
}

void formEditFormSwitchMove(formTeamWork* w, std::int32_t slot)
{
    formEditForm* c = controller(w);
    if (c == nullptr || slot < 0 || slot > 10)
        return;
    // On the same slot the switch keeps the level being set; on another it
    // opens with that slot's stored level.
    if (c->awarenessSwitch != nullptr && slot == c->slot)
        return;
    // The slot is set first because openSwitch() takes both the level and the marker from it. It
    // also replaces a switch still open on the old slot.
    c->select(slot);
    c->openSwitch();
}
