/*
 * Shows a team's name and emblem on a plate taken from the editor's layout and keeps that plate in
 * step with the editor's messages. The plate is built once, on the first setup() call, which
 * isReadyToOpen() makes; the team id is read through the source pointer at that moment, so the
 * source must still exist and hold the wanted id by then. Messages only change the result word or
 * the plate's visibility, and canEndStep() frees the nodes.
 */
#include "prg/formation/formTeamName.h"

#include <cstring>
#include <new>

#include "prg/datman/team/datmanTeam.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"

namespace {

// The team record starts with its name; a name never runs past this.
constexpr std::size_t kNameMax = 70;

// The first sprite of a node (a primitive of its slots), or none.
mnPrim* firstSprite(const mnNode* n)
{
    const std::int32_t a = mnWidgetArrayOf(11);
    // The index is tested before use because a negative one would read outside the widget arrays.
    if (n == nullptr || a < 0 || n->widgets[a].empty())
        return nullptr;
    return dynamic_cast<mnPrim*>(n->widgets[a][0]);
}

}  // namespace

formTeamNameWindow::formTeamNameWindow(const std::uint16_t* source, std::uint8_t s)
    : side(s), teamIdSource(source)
{
    mnWindow::flags = 1;
    // It asks for no data of its own: ready to be set up at once.
    started = 1;
}

formTeamNameWindow::~formTeamNameWindow()
{
    // The container belongs to this window, so the root is cleared before the delete; the base
    // destructor runs afterwards and must not find a dangling pointer.
    root = nullptr;
    delete container;
}

bool formTeamNameWindow::setup()
{
    if (setUp)
        return true;
    // Set before the checks, so a failed attempt is not repeated: later calls answer true at once,
    // even without a plate.
    setUp = 1;
    const std::uint32_t entry = side == 0 ? 0 : 2;
    if (!formLayoutHasEntry(entry, "the team name plate"))
        return true;
    container = mnWindowCreate(formLayout(), entry);
    if (container == nullptr)
        return true;
    setTransitions(4, 4, 4, 4, container);
    mnWindow::flags = 1;
    container->setFrame(38.0f);  // the editor's windows stand opened
    plate = formChild(container, 0);
    const std::uint16_t team = teamIdSource != nullptr ? *teamIdSource : 0xFFFF;
    // 0xFFFF means no team, and a missing source pointer counts as the same.
    if (team == 0xFFFF) {
        container->visible = 0;
        return true;
    }
    if (const std::uint8_t* record = datmanTeamRecordAt(team)) {
        char name[kNameMax + 1] = {};
        // Copies a fixed 70 bytes; the zeroed 71st ends the string even when the name fills them
        // all.
        std::memcpy(name, record, kNameMax);
        formSetText(formFirstChildText(plate), name);
    }
    if (mnPrim* emblem = firstSprite(plate))
        if (mnTexHandle* t = mnTexFindById(datmanTeamWord(team)))
            for (mnPrimUnit* u : emblem->units)
                u->setTextureObject(t);
    return true;
}

bool formTeamNameWindow::isReadyToOpen() { return setup(); }

bool formTeamNameWindow::message(std::int32_t code, const formShowRecord* record)
{
    switch (code) {
    case kFormMsgDecide:
        result = kFormDecide;
        return true;
    case kFormMsgCancel:
        result = kFormCancel;
        return true;
    case kFormMsgShow:
        if (record == nullptr)
            return false;
        // Only the plate: a window without a team stays hidden.
        if (record->side == side && plate != nullptr)
            plate->visible = record->visible;
        return true;
    default:
        return false;
    }
}

bool formTeamNameWindow::handleMessage(sysActorMessage* m)
{
    // The parameter is read as a show record for the show code only; other codes pass none.
    if (m != nullptr && message(m->code, m->code == kFormMsgShow ? reinterpret_cast<const formShowRecord*>(m->param)
                                                                 : nullptr))
        return true;
    return mnWindow::handleMessage(m);
}

bool formTeamNameWindow::canEndStep()
{
    // The root is dropped before its node is deleted. Clearing the pointers afterwards keeps the
    // destructor from deleting the container twice and lets a late show message find no plate.
    formWindowRelease(this);
    delete container;
    container = nullptr;
    plate = nullptr;
    return true;
}

formTeamNameWindow* formTeamNameWindowCreate(const std::uint16_t* teamIdSource, std::uint8_t side)
{
    return new (std::nothrow) formTeamNameWindow(teamIdSource, side);
}
