// The windows a side's screens show through the editor's states: the
// one-line message box (waiting, intro) and the team's name plate. A
// window the layout cannot make is left out; the calls on it are skipped.
#include "prg/formation/formScreenWindows.h"

#include "prg/formation/formDataManage.h"
#include "prg/formation/formMessage.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formTeamName.h"
#include "prg/system/task/sysActorGroup.h"

void formMessageShow(formTeamWork* w, const char* text)
{
    formMessageClose(w);
    formDataManage* d = formDataManageCurrent();
    if (d == nullptr)
        return;
    formMenuMessage* m = formMenuMessageCreate(w->side, text, 1);
    if (m == nullptr)
        return;
    w->messageWindow = m;
    sysActorGroupAdd(d, m);
}

void formMessageShowId(formTeamWork* w, std::uint32_t textId) { formMessageShow(w, formTextOf(std::int32_t(textId))); }

namespace {

// Ends a window of the manager's: only while it is still the manager's
// child (a window the task tree has already ended is gone).
void endChild(mnWindow** slot)
{
    mnWindow* m = *slot;
    *slot = nullptr;
    formDataManage* d = formDataManageCurrent();
    if (m != nullptr && d != nullptr && sysActorGroupContains(d, m))
        m->kill();
}

}  // namespace

void formMessageClose(formTeamWork* w) { endChild(&w->messageWindow); }

void formTeamNameShow(formTeamWork* w)
{
    formDataManage* d = formDataManageCurrent();
    if (d == nullptr || w->nameWindow != nullptr)
        return;
    w->teamIdShown = formSheetU16(w->team, kFsTeamId);
    if (formTeamNameWindow* n = formTeamNameWindowCreate(&w->teamIdShown, w->side)) {
        w->nameWindow = n;
        sysActorGroupAdd(d, n);
    }
}

void formFieldShow(formTeamWork* w)
{
    formDataManage* d = formDataManageCurrent();
    if (d == nullptr)
        return;
    if (w->fieldView == nullptr) {
        formSmallFieldWindow* f = formSmallFieldWindowCreate(w->team[kFsSide] != 0 ? 1 : 0, w->side);
        if (f == nullptr)
            return;
        w->fieldView = f;
        sysActorGroupAdd(d, f);
    }
    formFieldLoad(w);
}

void formFieldLoad(formTeamWork* w)
{
    formDataManage* d = formDataManageCurrent();
    if (w->fieldView == nullptr || d == nullptr || !sysActorGroupContains(d, w->fieldView))
        return;
    formFieldSource source;
    source.sheet = w->team;
    source.size = kFormSheetSize;
    for (int m = 0; m < kFormMembers; ++m)
        source.lock[m] = w->team[kFsBenchLock + m];
    static_cast<formSmallFieldWindow*>(w->fieldView)->load(source);
}

void formFieldHelpKind(formTeamWork* w, std::uint8_t kind, std::uint8_t view)
{
    formDataManage* d = formDataManageCurrent();
    if (w->fieldView == nullptr || d == nullptr || !sysActorGroupContains(d, w->fieldView))
        return;
    auto* f = static_cast<formSmallFieldWindow*>(w->fieldView);
    f->setHelpKind(kind);
    if (view != 0xFF)
        f->setView(view);
}

void formSideWindowsRelease(formTeamWork* w)
{
    endChild(&w->messageWindow);
    endChild(&w->nameWindow);
    endChild(&w->fieldView);
}
