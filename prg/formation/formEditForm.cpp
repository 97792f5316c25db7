/*
 * Runs the formation field's controller and the three-way switch it opens beside a marker.
 * refresh() copies the team's sheet into the controller's own view, and select() and openSwitch()
 * then read points and levels from that copy, so refresh() has to come first and again after the
 * sheet changes. Input handlers take one key word and answer a small code, leaving any further
 * action to the caller. The switch keeps its level in its own bits and does not write it to the
 * sheet. Both objects go on stepping when no field or node could be made.
 */
#include "prg/formation/formEditForm.h"

#include <cstring>
#include <new>

#include "prg/formation/formDataManage.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::uint32_t kSwitchEntry = 223;
// The texts by shown value; a reversed switch reads them backwards so that
// each stored level keeps its text.
const std::uint32_t kSwitchTexts[3] = {0x3D001D, 0x3D001E, 0x3D001F};

void sound(const formTeamWork* team, std::int32_t k)
{
    if (team != nullptr)
        formSound(team, k);
    else
        formMenuSound(k);
}

}  // namespace

// ---- the three-way switch -----------------------------------------------------

formDefAwarenessWindow::~formDefAwarenessWindow() { delete node; }

// Only the low four bits change, so the variant above them survives: 0x21 set to level 2 becomes
// 0x22.
void formDefAwarenessWindow::setLevel(std::uint8_t l) { bits[1] = std::uint8_t((bits[1] & 0xF0) | (l & 0x0F)); }

std::uint32_t formDefAwarenessWindow::textId() const
{
    // Four bits can hold up to 15, so the clamp keeps the index inside the three texts. A reversed
    // switch showing 0 reads text 2, the one that belongs to its stored level 2.
    const std::uint8_t v = std::min<std::uint8_t>(shown(), 2);
    return kSwitchTexts[kind() != 0 ? 2 - v : v];
}

void formDefAwarenessWindow::setShown(std::uint8_t value)
{
    value = std::min<std::uint8_t>(value, 2);
    // Byte 0 is rebuilt with its kind kept: value 2 on kind 1 gives 0x21, and the stored level
    // becomes 0.
    bits[0] = std::uint8_t((value << 4) | kind());
    setLevel(shownToLevel(value));
    if (node != nullptr)
        node->setFrame(float(value));
    formSetText(text, mnStrGet(textId()));
}

void formDefAwarenessWindow::stepUp()
{
    if (shown() < 2)
        setShown(std::uint8_t(shown() + 1));
}

void formDefAwarenessWindow::stepDown()
{
    if (shown() > 0)
        setShown(std::uint8_t(shown() - 1));
}

std::int32_t formDefAwarenessWindow::handleInput(std::uint32_t keys)
{
    // The whole word is compared, so two directions held together match no case and answer 0.
    switch (keys) {
    case 0x4: {
        // The step functions stop silently at the ends, so comparing the value before and after
        // tells a real step from a key pressed at the limit.
        const std::uint8_t was = shown();
        stepDown();
        return shown() != was ? 3 : 0;
    }
    case 0x8: {
        const std::uint8_t was = shown();
        stepUp();
        return shown() != was ? 3 : 0;
    }
    case 0x100: return 2;
    case 0x200: return 1;
    default: return 0;
    }
}

formDefAwarenessWindow* formDefAwarenessCreate(std::uint8_t kind, std::uint8_t level, std::uint8_t variant,
                                               const float point[2], const float field[4])
{
    auto* w = new (std::nothrow) formDefAwarenessWindow();
    if (w == nullptr)
        return nullptr;
    // The kind must be in place before setShown() below, which reads it to derive the stored level
    // and to pick the text.
    w->bits[0] = std::uint8_t(kind & 0x0F);
    w->bits[1] = std::uint8_t((variant & 0x0F) << 4);
    if (formLayoutHasEntry(kSwitchEntry, "the awareness switch")) {
        w->node = mnEditorWindowCreate(kSwitchEntry);
        if (w->node != nullptr) {
            w->node->setFrame(38.0f);
            w->text = formNodeText(formChild(w->node, 0));
            // The arrows point the other way round on a reversed switch.
            if (kind != 0)
                if (mnNode* arrows = formChild(w->node, 1))
                    arrows->rotation[2] = 3.14159265f;
        }
    }
    // At the marker, kept inside the field.
    if (point != nullptr && field != nullptr) {
        // With a field at x 100, 400 wide, and the switch 120 wide, a marker at 450 is pulled back
        // to 380. In a field narrower than the switch the outer max wins and pins it to the
        // field's left edge.
        w->rect[0] = std::max(field[0], std::min(point[0], field[0] + field[2] - w->rect[2]));
        w->rect[1] = std::max(field[1], std::min(point[1], field[1] + field[3] - w->rect[3]));
    }
    if (w->node != nullptr)
        w->node->setOffset(w->rect[0], w->rect[1], 0.0f, 0.0f);
    const std::uint8_t l = std::min<std::uint8_t>(level, 2);
    // A reversed switch opened with level 0 is given the shown value 2, which setShown() turns
    // back into level 0, so opening leaves a level of 0 to 2 as it was.
    w->setShown(kind != 0 ? std::uint8_t(2 - l) : l);
    return w;
}

// ---- the controller -------------------------------------------------------------

formEditForm::~formEditForm()
{
    // The field is owned here unless the pointer was cleared beforehand, as formEditFormClose()
    // does for a field held by the data manager.
    delete field;
    delete awarenessSwitch;
}

formEditForm* formEditFormCreate(std::uint8_t mirrored, std::uint8_t variant, formTeamWork* team)
{
    auto* c = new (std::nothrow) formEditForm();
    if (c == nullptr)
        return nullptr;
    c->mirrored = mirrored;
    c->variant = variant;
    c->team = team;
    // Without its layout the controller still steps; nothing is drawn.
    c->field = formEditFormWindowCreate(variant, mirrored);
    return c;
}

bool formEditForm::selectable(std::int32_t s) const
{
    if (s < 0 || s > 10)
        return false;
    // Without a field there are no flags to ask, so slots 0 to 10 all count as selectable.
    return field == nullptr || field->selectable[s] != 0;
}

void formEditForm::moveTo(std::int32_t s)
{
    select(s);
    sound(team, 10);
}

void formEditForm::select(std::int32_t s)
{
    if (s < 0 || s > 10)
        return;
    slot = std::uint8_t(s);
    if (field != nullptr)
        field->setCursor(slot);
    // The block holds pairs for slots 1 to 10 only, so slot 0 takes the keeper's pair. Slot 3
    // reads offsets 4 and 5 from kFormBlockPoints.
    if (slot == 0) {
        point[0] = view.keeper[0];
        point[1] = view.keeper[1];
    } else {
        point[0] = view.block[kFormBlockPoints + 2 * (slot - 1)];
        point[1] = view.block[kFormBlockPoints + 2 * (slot - 1) + 1];
    }
}

std::int32_t formEditForm::handleInput(std::uint32_t keys)
{
    std::uint32_t k = keys;
    // Seen from the other end, left steps forward and right back.
    if (mirrored && (k == 0x4 || k == 0x8))
        k = k == 0x4 ? 0x8 : 0x4;
    switch (k) {
    case 0x1:
    case 0x4: {
        // Adding 10 modulo 11 is one step back, so slot 5 gives 4. Slot 0 would wrap to 10, but
        // the test below stops it first.
        const std::int32_t to = (slot + 10) % 11;
        if (slot == 0 || !selectable(to))
            return 0;
        moveTo(to);
        return 3;
    }
    case 0x2:
    case 0x8: {
        const std::int32_t to = slot + 1;
        if (slot == 10 || !selectable(to))
            return 0;
        moveTo(to);
        return 3;
    }
    case 0x100: return 2;
    case 0x200: return 1;
    case 0x1000:
    case 0x2000:
        // Adding 2 modulo 3 steps back without a negative value: 0, 2, 1, 0.
        viewMode = std::uint8_t(k == 0x1000 ? (viewMode + 2) % 3 : (viewMode + 1) % 3);
        if (field != nullptr)
            field->setMode(viewMode);
        sound(team, 11);
        return 4;
    default: return 0;
    }
}

void formEditForm::refresh()
{
    if (team == nullptr)
        return;
    const std::uint8_t* sheet = team->team;
    std::memcpy(view.order, sheet + kFsOrder, 32);
    std::memcpy(view.available, sheet + kFsAvailable, 32);
    const std::uint8_t* set = formSetRecord(team->team, formCurrentSet(sheet));
    // The copy starts at the record's byte 1, so an offset in the block is one less than in the
    // set record.
    std::memcpy(view.block, set + 1, kFormBlockSize);
    // Every team's goalkeeper stands on his line in the middle.
    view.keeper[0] = kFormKeeperX;
    view.keeper[1] = kFormKeeperY;
    std::uint8_t flags[11] = {};
    for (int i = 0; i < 11; ++i) {
        const std::uint8_t m = view.order[i];
        // A member number of 32 or more would read past the flags, so such a slot counts as
        // unavailable.
        flags[i] = m < 32 ? view.available[m] : 0;
    }
    if (field != nullptr) {
        field->setMode(viewMode);
        field->redraw(view.block, flags, nullptr, nullptr);
    }
}

void formEditForm::openSwitch()
{
    // An earlier switch is deleted first, otherwise a second open would leak it.
    closeSwitch();
    const std::uint8_t level = view.block[kFormBlockAwareness + std::min<std::uint8_t>(slot, 10)];
    float at[2] = {0.0f, 0.0f};
    const float* fieldRect = nullptr;
    if (field != nullptr) {
        at[0] = field->markerPoint[std::min<std::uint8_t>(slot, 10)][0];
        at[1] = field->markerPoint[std::min<std::uint8_t>(slot, 10)][1];
        fieldRect = field->field;
    }
    awarenessSwitch = formDefAwarenessCreate(mirrored, level, variant, at, fieldRect);
}

void formEditForm::closeSwitch()
{
    delete awarenessSwitch;
    // Cleared so that neither the destructor nor a later close deletes the switch twice.
    awarenessSwitch = nullptr;
}
