/*
 * Moves a cursor over twelve strategies and turns pad codes into result numbers, while the list
 * window held by the controller does the drawing. Creation gives either a controller with a
 * working window or null. The setup call marks the assigned and current rows first, because the
 * refresh that follows colours the rows from those marks.
 */
#include "prg/formation/formStrategy.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"

formStrategy::~formStrategy() { formWindowEnd(list); }

formStrategy* formStrategy::create(std::uint8_t variant) { return formStrategyCreate(variant); }

void formStrategy::destroy(formStrategy* s) { delete s; }

formStrategy* formStrategyCreate(std::uint8_t variant)
{
    auto* s = new (std::nothrow) formStrategy();
    if (s == nullptr)
        return nullptr;
    s->list = formStrategyWindowCreate(variant);
    if (s->list == nullptr) {
        delete s;
        return nullptr;
    }
    return s;
}

void formStrategy::setup(formStrategy* s, const std::uint8_t assigned[4], std::int32_t current, std::int32_t cursor)
{
    if (s == nullptr || s->list == nullptr)
        return;
    // An entry of 12 or more marks no row, and a null array marks none at all.
    for (int k = 0; k < 4 && assigned != nullptr; ++k)
        if (assigned[k] < kFormStrategies)
            s->list->setAssigned(assigned[k]);
    if (current >= 0 && current < kFormStrategies)
        s->list->setCurrent(current);
    // A remainder can be negative in C++, so twelve is added and the remainder taken again: -1
    // gives 11 and 12 gives 0.
    s->cursor = std::uint8_t(((cursor % kFormStrategies) + kFormStrategies) % kFormStrategies);
    s->list->refresh(s->cursor);
    if (mnChoice* l = s->list->listWidget()) {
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
    if (s->list != nullptr)
        s->list->refresh(s->cursor);
}

std::int32_t formStrategy::input(formStrategy* s, std::uint32_t code)
{
    if (s == nullptr)
        return 0;
    switch (code) {
    case 0x1:
    case 0x2:
        // Up adds 11 instead of taking 1 away, which is the same step modulo twelve: row 5 gives
        // 16, wrapped to 4.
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
    if (s == nullptr || s->list == nullptr)
        return;
    const std::uint8_t v = visible ? 1 : 0;
    if (auto* l = s->list->list)
        l->visible = v;
    // The frame keeps its own flag; just its first child is switched.
    if (s->list->body != nullptr)
        s->list->body->visible = v;
    if (s->list->frame != nullptr)
        if (mnNode* b = formChild(s->list->frame, 0))
            b->visible = v;
}
