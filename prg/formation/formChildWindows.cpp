#include "prg/formation/formChildWindows.h"

#include "prg/formation/formDataManage.h"
#include "prg/formation/formTeamSetting.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

// One panel per side; the manager that holds it, so that a panel of a
// manager already closed is never touched.
struct Panel {
    formTeamSettingWindow* window = nullptr;
    const formDataManage* owner = nullptr;
};
Panel gPanels[2];

Panel& panelOf(const formTeamWork* work) { return gPanels[work->side & 1]; }

// The panel is still a child of the open manager (a manager made later at
// the same address does not hold it).
bool live(const Panel& p)
{
    const formDataManage* d = formDataManageCurrent();
    return p.window != nullptr && p.owner == d && sysActorGroupContains(d, p.window);
}

}  // namespace

bool formChildAdd(mnWindow* window)
{
    formDataManage* d = formDataManageCurrent();
    if (d == nullptr || window == nullptr)
        return false;
    sysActorGroupAdd(d, window);
    return true;
}

void formChildEnd(mnWindow*& window)
{
    mnWindow* m = window;
    window = nullptr;
    formDataManage* d = formDataManageCurrent();
    if (m != nullptr && d != nullptr && sysActorGroupContains(d, m))
        m->kill();
}

formTeamSettingWindow* formTeamSettingOf(const formTeamWork* work)
{
    const Panel& p = panelOf(work);
    return live(p) ? p.window : nullptr;
}

void formTeamSettingShow(formTeamWork* work)
{
    Panel& p = panelOf(work);
    if (!live(p))
        p = Panel();
    if (p.window == nullptr) {
        p.window = formTeamSettingWindowCreate(work->side, work->side);
        if (p.window == nullptr)
            return;
        if (!formChildAdd(p.window)) {
            delete p.window;
            p.window = nullptr;
            return;
        }
        p.owner = formDataManageCurrent();
    }
    const std::uint8_t* set = formSetRecord(work->team, formCurrentSet(work->team));
    std::uint8_t strategies[4];
    for (int k = 0; k < 4; ++k)
        strategies[k] = work->team[1972 + k];
    p.window->setRows(0, strategies);
    p.window->setLetter(1, set[77] % 3);
    p.window->setLetter(2, set[79] % 3);
}

void formTeamSettingRelease(formTeamWork* work)
{
    Panel& p = panelOf(work);
    if (live(p)) {
        mnWindow* w = p.window;
        formChildEnd(w);
    }
    p = Panel();
}
