/*
 * Shows the twelve strategies as a coloured list and records how the player left it. Setup builds
 * the window, caption and row texts; the row setters only store marks, and nothing changes on
 * screen until refresh turns them into colours. Decide and cancel messages end up in the result
 * field, which starts as open.
 */
#include "prg/formation/formStrategyWindow.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::int32_t kCaptionText = 0x3F0035;
constexpr std::uint32_t kStrategyNames = 0x3D0010;
constexpr std::uint8_t kCurrent[4] = {140, 58, 0, 255};
constexpr std::uint8_t kAssigned[4] = {49, 120, 49, 255};
constexpr std::uint8_t kNormal[4] = {248, 248, 248, 255};

}  // namespace

bool formStrategyWindow::setup(std::uint8_t v)
{
    variant = v;
    result = kFormOpen;
    if (!formWindowSetup(this, this, v == 0 ? 133 : 136))
        return false;
    createCaption(kCaptionText, v == 0 ? 4 : 5, 1);
    mnChoice* l = listWidget();
    if (l == nullptr)
        return false;
    l->layout(kFormStrategies, 1, kFormStrategies);
    // Row i takes the text with number base + i, so row 11 reads 0x3D001B.
    for (std::int32_t i = 0; i < kFormStrategies; ++i)
        formSetText(formNodeText(l->item(i)), mnStrGet(kStrategyNames + std::uint32_t(i)));
    l->setWindow(0, 0);
    return true;
}

mnChoice* formStrategyWindow::listWidget() const
{
    // The cast gives null for a missing list or a node of another type, so callers must test the
    // answer.
    auto* g = dynamic_cast<mnChoiceGroup*>(list);
    return g != nullptr ? g->choice(0) : nullptr;
}

void formStrategyWindow::setCurrent(std::int32_t row)
{
    if (row >= 0 && row < kFormStrategies)
        current = std::uint8_t(row);
}

// This only sets a mark and clears none, so several rows can be marked at once.
void formStrategyWindow::setAssigned(std::int32_t row)
{
    if (row >= 0 && row < kFormStrategies)
        assigned[row] = 1;
}

void formStrategyWindow::refresh(std::int32_t cursorRow)
{
    mnChoice* l = listWidget();
    for (std::int32_t i = 0; i < kFormStrategies; ++i) {
        const std::uint8_t* c = i == current ? kCurrent : assigned[i] != 0 ? kAssigned : kNormal;
        // The colour is recorded even when the row has no text node to show it.
        for (int k = 0; k < 4; ++k)
            rowColour[i][k] = c[k];
        if (mnTextNode* t = formNodeText(l != nullptr ? l->item(i) : nullptr))
            t->setColor(c);
    }
    if (l != nullptr)
        l->setCursor(cursorRow);
}

bool formStrategyWindow::message(std::int32_t code, const formShowRecord* record)
{
    // Both messages hide the plate and stop here; other codes go on to the base window.
    if (code == kFormMsgDecide || code == kFormMsgCancel) {
        if (mnNode* p = plate(); p != nullptr && p->visible != 0)
            p->visible = 0;
        result = code == kFormMsgDecide ? kFormDecide : kFormCancel;
        return true;
    }
    return formEditorWindow::message(code, record);
}

formStrategyWindow* formStrategyWindowCreate(std::uint8_t variant)
{
    auto* w = new (std::nothrow) formStrategyWindow();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant)) {
        delete w;
        return nullptr;
    }
    return w;
}
