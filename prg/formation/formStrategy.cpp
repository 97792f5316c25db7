#include "prg/formation/formStrategy.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"

namespace {

// Ends the window: a child of the task tree is ended there, a free one is
// deleted at once.
void endWindow(formStrategyWindow* w)
{
    if (w != nullptr)
        w->kill();
}

}  // namespace

formStrategy::~formStrategy() { endWindow(window); }

formStrategy* formStrategyCreate(std::uint8_t variant)
{
    auto* s = new (std::nothrow) formStrategy();
    if (s == nullptr)
        return nullptr;
    s->window = formStrategyWindowCreate(variant);
    if (s->window == nullptr) {
        delete s;
        return nullptr;
    }
    return s;
}

void formStrategy::setup(formStrategy* s, const std::uint8_t assigned[4], std::int32_t current, std::int32_t cursor)
{
    if (s == nullptr || s->window == nullptr)
        return;
    for (int k = 0; k < 4 && assigned != nullptr; ++k)
        if (assigned[k] < kFormStrategies)
            s->window->setAssigned(assigned[k]);
    if (current >= 0 && current < kFormStrategies)
        s->window->setCurrent(current);
    s->cursor = std::uint8_t(((cursor % kFormStrategies) + kFormStrategies) % kFormStrategies);
    s->window->refresh(s->cursor);
    if (mnChoice* l = s->window->listWidget()) {
        const mnNode* item = l->item(s->cursor);
        if (item != nullptr && item->disabled != 1)
            l->scrollTo(s->cursor, 0);
    }
}

void formStrategy::setCursor(formStrategy* s, std::int32_t row)
{
    if (s == nullptr)
        return;
    s->cursor = std::uint8_t(((row % kFormStrategies) + kFormStrategies) % kFormStrategies);
    if (s->window != nullptr)
        s->window->refresh(s->cursor);
}

std::int32_t formStrategy::input(formStrategy* s, std::uint32_t code)
{
    if (s == nullptr)
        return 0;
    switch (code) {
    case 0x1:
    case 0x2:
        setCursor(s, s->cursor + (code == 0x1 ? 11 : 1));
        formMenuSound(10, s->side);
        return 3;
    case 0x100: formMenuSound(0, s->side); return 2;
    case 0x20000: formMenuSound(0, s->side); return 6;
    case 0x200: formMenuSound(3, s->side); return 1;
    default: return 0;
    }
}

void formStrategy::show(formStrategy* s, bool visible)
{
    if (s == nullptr || s->window == nullptr)
        return;
    const std::uint8_t v = visible ? 1 : 0;
    if (auto* l = s->window->list)
        l->visible = v;
    if (s->window->body != nullptr)
        s->window->body->visible = v;
    if (s->window->frame != nullptr)
        if (mnNode* b = formChild(s->window->frame, 0))
            b->visible = v;
}
