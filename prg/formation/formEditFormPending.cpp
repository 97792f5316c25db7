// The edit-form controller and its field come with the large field's
// screens (formEditForm, formEditFormWindow, formDefAwarenessWindow): until
// then a side has no controller, and each call below answers as for a
// side without one.
#include "prg/formation/formEditFormLink.h"
#include "zq/zqUnbuilt.h"

bool formEditFormOpen(formTeamWork*)
{
    KLV_UNBUILT();
    return false;
}

bool formEditFormExists(const formTeamWork*)
{
    KLV_UNBUILT();
    return false;
}

void formEditFormClose(formTeamWork*) { KLV_UNBUILT(); }

std::int32_t formEditFormInput(formTeamWork*, std::uint32_t)
{
    KLV_UNBUILT();
    return 0;
}

std::int32_t formEditFormViewMode(const formTeamWork*)
{
    KLV_UNBUILT();
    return 0;
}

void formEditFormSetViewMode(formTeamWork*, std::int32_t) { KLV_UNBUILT(); }

void formEditFormRefresh(formTeamWork*) { KLV_UNBUILT(); }

void formEditFormFollowCursor(formTeamWork*, std::int32_t) { KLV_UNBUILT(); }

void formEditFormShowFrames(formTeamWork*, bool) { KLV_UNBUILT(); }

void formEditFormSelect(formTeamWork*, std::int32_t, bool) { KLV_UNBUILT(); }

std::int32_t formEditFormSelected(const formTeamWork*)
{
    KLV_UNBUILT();
    return 0;
}

bool formEditFormMarkerRect(const formTeamWork*, std::int32_t, float*)
{
    KLV_UNBUILT();
    return false;
}

void formEditFormSwitchOpen(formTeamWork*) { KLV_UNBUILT(); }

std::int32_t formEditFormSwitchLevel(const formTeamWork*)
{
    KLV_UNBUILT();
    return 0;
}

std::int32_t formEditFormSwitchInput(formTeamWork*, std::uint32_t)
{
    KLV_UNBUILT();
    return 0;
}

void formEditFormSwitchMove(formTeamWork*, std::int32_t) { KLV_UNBUILT(); }
