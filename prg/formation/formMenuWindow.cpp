/*
 * Copies a menu list record into the nodes of one window. A sync call is the way in: it makes the
 * window once, adds it to the current data manager's group, and then draws the title, items and
 * cursor bar from the record. Release takes the window out of the record and ends it. The window
 * pointer and the tried mark live in the record.
 */
#include "prg/formation/formMenuWindow.h"

#include <new>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formState.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnTextNode.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

// Item colours: enabled items in full, disabled ones faded.
constexpr std::uint8_t kEnabled[4] = {248, 248, 248, 255};
constexpr std::uint8_t kDisabled[4] = {248, 248, 248, 77};

}  // namespace

bool formMenuWindow::setup(std::uint8_t v)
{
    variant = v;
    result = kFormOpen;
    if (!formWindowSetup(this, this, kFormMenuEntry[v & 1]) || body == nullptr)
        return false;
    cursorBar = formChild(body, 0);
    title = formChild(body, 1);
    for (int i = 0; i < 9; ++i)
        items[i] = formChild(body, std::size_t(i) + 2);
    frame->visible = 0;
    return true;
}

void formMenuWindow::draw(const formMenuList& m)
{
    if (frame == nullptr)
        return;
    frame->visible = m.framesShown != 0 && hiddenBySide == 0 ? 1 : 0;
    formSetText(formNodeText(title), formTextOf(std::int32_t(m.title)));
    for (int i = 0; i < 9; ++i) {
        if (items[i] == nullptr)
            continue;
        const bool used = i < m.count;
        items[i]->visible = used ? 1 : 0;
        mnTextNode* t = formNodeText(items[i]);
        formSetText(t, used ? formTextOf(std::int32_t(m.items[i])) : " ");
        if (t != nullptr)
            t->setColor(used && m.enabled[i] == 0 ? kDisabled : kEnabled);
    }
    if (cursorBar != nullptr) {
        const bool on = m.cursorShown != 0 && m.cursor < m.count;
        cursorBar->visible = on ? 1 : 0;
        // The bar's frame number is the item index, so cursor 3 sets frame 3; a cursor at or past
        // the count hides the bar instead.
        if (on)
            cursorBar->setFrame(float(m.cursor));
    }
}

void formMenuWindow::showNodes(std::uint8_t visible)
{
    // Hiding acts at once, while showing only clears the flag: the frame comes back at the next
    // draw, if the list still asks for it.
    hiddenBySide = visible == 0 ? 1 : 0;
    if (frame != nullptr && visible == 0)
        frame->visible = 0;
}

formMenuWindow* formMenuWindowCreate(std::uint8_t variant)
{
    auto* w = new (std::nothrow) formMenuWindow();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant)) {
        delete w;
        return nullptr;
    }
    return w;
}

void formMenuWindowSync(formMenuList* m)
{
    if (m == nullptr)
        return;
    formDataManage* d = formDataManageCurrent();
    if (m->window == nullptr) {
        // Made once, when the menu first shows; a layout without the entry
        // leaves the menu undrawn.
        if (d == nullptr || m->framesShown == 0 || m->windowTried != 0)
            return;
        // Set before the attempt, so a failed creation is not tried again at each later sync.
        m->windowTried = 1;
        formMenuWindow* w = formMenuWindowCreate(m->variant);
        if (w == nullptr)
            return;
        m->window = w;
        sysActorGroupAdd(d, w);
    }
    if (auto* w = dynamic_cast<formMenuWindow*>(m->window))
        w->draw(*m);
}

void formMenuWindowRelease(formMenuList* m)
{
    if (m == nullptr || m->window == nullptr)
        return;
    mnWindow* w = m->window;
    // Cleared before the kill, so the record cannot lead back to an ending window. The kill itself
    // needs the manager to still list the window.
    m->window = nullptr;
    formDataManage* d = formDataManageCurrent();
    if (d != nullptr && sysActorGroupContains(d, w))
        w->kill();
}
