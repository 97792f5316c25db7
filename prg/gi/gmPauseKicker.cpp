// The pause menu's set-piece kicker page.
#include "prg/gi/gmPauseKicker.h"
#include "prg/gi/gmPausePageRelease.h"

#include <cstdio>
#include <new>

#include "prg/game/gameManager.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mnUtility/mnPanelValue.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

// Keys for the rules that lead between the slot list and the button.
constexpr std::int32_t kCancel = 2, kUp = 5, kDown = 6;
// The root's texts: the two headings, the foot and the special line, then
// the six kicking values.
constexpr std::size_t kHeading = 0, kHeading2 = 1, kFoot = 2, kSpecial = 3, kValues = 4;

// Texts sit in widget group 3. Null comes back for a missing node, an index past the end or a
// widget that is not a text.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

}  // namespace

// ---- the controller -------------------------------------------------------------------------------

std::int32_t giPauseKickerControl::list() const { return group != nullptr ? current : focusList; }

// The list on screen has the true cursor; rows is the stand-by while there is no choice to ask. l
// must be a valid list index, as rows is read without a test.
std::int32_t giPauseKickerControl::row(std::int32_t l) const
{
    if (const mnChoice* c = page->listOf(l))
        return c->cursorRow;
    return rows[l];
}

void giPauseKickerControl::focus(std::int32_t l, std::int32_t r)
{
    // Stored before the group is touched, so the focus is also known while no group is attached.
    focusList = l;
    rows[l] = r;
    if (group != nullptr) {
        selectChoice(l);
        if (mnChoice* c = page->listOf(l))
            c->setCursor(r);
    }
}

void giPauseKickerControl::onDecide()
{
    switch (list()) {
    case kSlots:
        page->currentSlot = row(kSlots);
        // The focus moves before the result is set, because the handling of 259 already works on
        // the player list.
        focus(kPlayers, row(kPlayers));
        setResult(259);
        break;
    case kPlayers:
        // A closed row ignores the key: the focus stays on the players and no result is set.
        if (!page->rowOpen(row(kPlayers)))
            return;
        // The focus returns to the slots first, yet the player list keeps its own cursor, and 256
        // reads the chosen row from there.
        focus(kSlots, row(kSlots));
        setResult(256);
        break;
    default:
        // busy is 1 while the question is up, which stops the button from closing the page behind
        // it.
        if (!busy)
            setResult(254);
        break;
    }
}

void giPauseKickerControl::onCancel()
{
    switch (list()) {
    case kPlayers:
        focus(kSlots, row(kSlots));
        // Leaves the slot unchanged; 258 only redraws the values and lifts the marks from the
        // player rows.
        setResult(258);
        break;
    case kButton:
        // Goes to 260, which asks before changes are thrown away, while deciding on the button
        // closes through 254 and keeps them.
        if (!busy)
            setResult(260);
        break;
    default:
        // Cancel on the slot list leads to the button.
        focus(kButton, 0);
        break;
    }
}

void giPauseKickerControl::onChoiceChanged()
{
    if (list() == kSlots)
        setResult(257);
}

// ---- the page ---------------------------------------------------------------------------------

giPauseKickerPage::giPauseKickerPage(const gameTeamSheet& sheet, std::int32_t s, std::int32_t port, std::uint8_t state)
    : record(sheet), side(s), controlState(state), padPort(port)
{
    // Read from the page's own copy of the sheet, so nothing reaches the pause record before the
    // page has closed.
    giPauseSquadRead(record, &squad);
    squad.controlState = controlState;
    // Modes 0 and 1 keep slot B in taker entry 2.
    if (twoSlots())
        squad.kickerB = squad.takers[2];
    // Taken after slot B was filled in, so that an untouched page compares equal in 260 and a
    // discard restores the same picture.
    saved = squad;
    savedA = squad.kickerA;
    savedB = squad.kickerB;
    for (std::int32_t r = 0; r < 11; ++r) {
        const std::uint8_t m = rowMember(r);
        // The range test comes first and keeps an empty row's 255 from indexing mayPlay.
        rowOff[r] = m >= giPauseSquad::kMembers || !squad.mayPlay[m] ? 1 : 0;
    }
    // In control state 6 row 0 can never be chosen; isReadyToOpen hides it as well.
    if (controlState == 6)
        rowOff[0] = 1;
    controller = new (std::nothrow) giPauseKickerControl(this);
    useLayoutPackage(sysFileIdMenuPauseLayouts);
    textPackages.push_back(sysFileIdMenuLangTexts);
}

giPauseKickerPage::~giPauseKickerPage()
{
    giPausePageRelease(*this, controller, controllerListed, container);
}

giPauseKickerPage* giPauseKickerPageCreate(const gameTeamSheet& sheet, std::int32_t side, std::int32_t port,
                                           std::uint8_t controlState)
{
    auto* p = new (std::nothrow) giPauseKickerPage(sheet, side, port, controlState);
    // A page without its controller is never handed out, which is why the methods use the pointer
    // without a test.
    if (p != nullptr && p->controller == nullptr) {
        delete p;
        return nullptr;
    }
    return p;
}

mnChoice* giPauseKickerPage::listOf(std::int32_t l) const { return group != nullptr ? group->choice(l) : nullptr; }

std::uint8_t giPauseKickerPage::rowMember(std::int32_t r) const
{
    // 255 stands for no member; callers compare with kMembers before indexing.
    return r >= 0 && r < 11 ? squad.slots[r] : 255;
}

void giPauseKickerPage::showValues()
{
    const std::int32_t l = controller->list();
    // On the button no member is picked, so m stays 255 and the values shown last remain.
    std::uint8_t m = 255;
    // Row 1 means slot B only when there are two slots.
    if (l == giPauseKickerControl::kSlots)
        m = slotMember(controller->row(giPauseKickerControl::kSlots) == 1 && twoSlots() ? 1 : 0);
    else if (l == giPauseKickerControl::kPlayers)
        m = rowMember(controller->row(giPauseKickerControl::kPlayers));
    if (m >= giPauseSquad::kMembers)
        return;
    for (std::int32_t i = 0; i < 6; ++i) {
        shownValues[i] = squad.kicking[m][i];
        mnPanelShowValue(textOf(container, kValues + std::size_t(i)), shownValues[i]);
    }
    footText = squad.strongerFoot[m] ? 0xF0005u : 0xF0007u;
    mnPanelSetTextId(textOf(container, kFoot), footText);
    specialText = 0;
    // The special line is filled on the slot list, and in control state 6 on the player list too.
    // Elsewhere the id stays 0 and the line is emptied without looking up a text.
    if (l == giPauseKickerControl::kSlots || controlState == 6)
        specialText = squad.specialKick[m] ? 0xF0010u : 0u;
    mnPanelSetText(textOf(container, kSpecial), specialText != 0 ? mnStrGet(specialText) : "");
}

// Closes, or opens again, the rows of members already taken by another slot while a slot is being
// filled. It is called with true on entering the player list and with false on leaving it.
void giPauseKickerPage::greyMarks(bool set)
{
    if (!twoSlots())
        return;
    const auto mark = [&](std::uint8_t member) {
        if (member >= giPauseSquad::kMembers)
            return;
        for (std::int32_t r = 0; r < 11; ++r) {
            if (rowMember(r) != member)
                continue;
            // A row that may not be chosen anyway stays closed.
            const std::uint8_t m = rowMember(r);
            // Worked out afresh from mayPlay, since rowOff may hold a mark from an earlier call
            // and cannot tell why the row is closed.
            const bool closed = !squad.mayPlay[m] || (controlState == 6 && r == 0);
            rowOff[r] = set || closed ? 1 : 0;
            if (mnChoice* c = listOf(giPauseKickerControl::kPlayers))
                if (mnNode* n = c->item(r))
                    n->setDisabled(rowOff[r]);
        }
    };
    // While slot B is filled and slot A holds member 7, the row of member 7 closes. Filling B also
    // closes the members in taker entries 0 and 1.
    mark(slotMember(currentSlot == 0 ? 1 : 0));
    if (currentSlot == 1) {
        mark(squad.takers[1]);
        mark(squad.takers[0]);
    }
}

void giPauseKickerPage::drawSlots()
{
    mnChoice* c = listOf(giPauseKickerControl::kSlots);
    if (c == nullptr)
        return;
    const std::int32_t n = twoSlots() ? 2 : 1;
    for (std::int32_t r = 0; r < n; ++r) {
        mnNode* item = c->item(r);
        // Two slots are labelled separately; a single slot takes its label from the control state.
        std::uint32_t label = r == 0 ? 0xC0066u : 0xC0067u;
        if (!twoSlots())
            label = controlState == 6 ? 0xC006Fu : 0xC0066u;
        mnPanelSetTextId(textOf(item, 0), label);
        const std::uint8_t m = slotMember(r);
        mnPanelSetText(textOf(item, 1), m < giPauseSquad::kMembers ? squad.names[m].c_str() : "");
    }
}

bool giPauseKickerPage::isReadyToOpen()
{
    if (container != nullptr || damaged)
        return true;
    mnOpd* l = mnDataFind("pause_kicker");
    if (l == nullptr)
        return false;
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    group = container != nullptr ? dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0)) : nullptr;
    // All three lists and ten texts, kValues + 6, must exist, because the code below uses the
    // lists without testing them.
    if (group == nullptr || listOf(0) == nullptr || listOf(1) == nullptr || listOf(2) == nullptr ||
        container->widgets[3].size() < kValues + 6) {
        std::fprintf(stderr, "pause: layout \"pause_kicker\" lacks its lists or texts; the page closes\n");
        damaged = 1;
        delete container;
        container = nullptr;
        // The group was obtained from the container just deleted, so its pointer must go too.
        // damaged then makes resultFromCode return 2 for every code.
        group = nullptr;
        return true;
    }
    if (controlState == 6)
        mnPanelSetTextId(textOf(container, kHeading), 0xC0070);
    mnPanelSetTextId(textOf(container, kHeading2), controlState == 6 ? 0xC006Fu : 0xC0071u);
    const std::int16_t slots = twoSlots() ? 2 : 1;
    // From here list 0 has one or two rows, list 1 a single one and list 2 the eleven players.
    listOf(0)->layout(slots, 1, slots);
    listOf(1)->layout(1, 1, 1);
    listOf(2)->layout(11, 1, 11);
    drawSlots();
    for (std::int32_t r = 0; r < 11; ++r) {
        mnNode* item = listOf(2)->item(r);
        const std::uint8_t m = rowMember(r);
        if (item == nullptr || m >= giPauseSquad::kMembers)
            continue;
        mnPanelSetText(textOf(item, 0), squad.names[m].c_str());
        char number[8];
        std::snprintf(number, sizeof number, "%d", int(squad.number[m]));
        mnPanelSetText(textOf(item, 1), number);
        if (!item->childNodes.empty())
            if (const std::uint32_t a = giPauseConditionAnim(squad.condition[m]))
                item->childNodes[0]->setAnimeTree(a, true);
        item->setDisabled(rowOff[r]);
        if (controlState == 6 && r == 0)
            item->visible = 0;
    }
    // The root plays 5 while the match lets the side choose its takers
    // freely, else 6.
    game::Manager* m = game::Manager::current();
    // Without a game manager the page counts as not open and plays 6.
    const bool open = m != nullptr && m->phase != 1 && controlState != 6;
    container->setAnimeTree(open ? 5 : 6, true);
    controller->addKeyRule(kCancel, giPauseKickerControl::kSlots, giPauseKickerControl::kButton, 0, 0);
    controller->addKeyRule(kUp, giPauseKickerControl::kButton, giPauseKickerControl::kSlots, 0, 0);
    controller->addKeyRule(kDown, giPauseKickerControl::kButton, giPauseKickerControl::kSlots, 0, 0);
    controller->addKeyRule(kUp, giPauseKickerControl::kSlots, giPauseKickerControl::kButton, 0, 0);
    // slots - 1 is the last slot row: 1 with two slots, 0 with one.
    controller->addKeyRule(kDown, giPauseKickerControl::kSlots, giPauseKickerControl::kButton, slots - 1, 0);
    // The group is attached before focus is called below, since focus moves the selection on
    // screen only when it has one.
    controller->setChoiceGroup(group, padPort);
    controller->modes[13] = mnControl::kPress;
    controls.push_back({controller, 1});
    // Tells the release in the destructor that the controller is now in controls.
    controllerListed = 1;
    controller->focus(giPauseKickerControl::kSlots, 0);
    // Needs the focus set just before, as the member shown depends on the focused list.
    showValues();
    setTransitions(4, 4, 4, 4, container);
    return true;
}

std::int32_t giPauseKickerPage::resultFromCode(std::int32_t code)
{
    if (damaged)
        return 2;
    switch (code) {
    case 254: return 1;
    case 256: {
        const std::uint8_t m = rowMember(controller->row(giPauseKickerControl::kPlayers));
        if (m < giPauseSquad::kMembers) {
            // In mode 0 slots A and B go to taker entries 0 and 2, in mode 1 to entries 1 and 2.
            // Any other mode has an entry of its own, capped at 5: mode 4 writes entry 4 and mode
            // 7 entry 5. Control state 6 changes the kicker alone and leaves the takers.
            const std::int32_t slot = twoSlots() ? currentSlot : 0;
            (slot == 0 ? squad.kickerA : squad.kickerB) = m;
            if (controlState != 6) {
                if (squad.mode == 0)
                    squad.takers[2 * slot] = m;
                else if (squad.mode == 1)
                    squad.takers[1 + slot] = m;
                else
                    squad.takers[std::min<int>(squad.mode, 5)] = m;
            }
        }
        drawSlots();
        // Only the current slot's entry changed above, so this finds the same members that were
        // marked on entry and opens their rows again.
        greyMarks(false);
        controller->setResult(253);
        return 0;
    }
    case 257:
        showValues();
        controller->setResult(253);
        return 0;
    case 258:
        showValues();
        greyMarks(false);
        controller->setResult(253);
        return 0;
    case 259: {
        // Set again from the slot list, because with a single slot the current one must be 0.
        currentSlot = twoSlots() ? controller->row(giPauseKickerControl::kSlots) : 0;
        const std::uint8_t m = slotMember(currentSlot);
        // Starts the cursor on the slot's present member. This runs before greyMarks, so the test
        // for an open row does not see the new marks; if no row fits, the cursor stays.
        for (std::int32_t r = 0; r < 11; ++r)
            if (rowMember(r) == m && rowOpen(r))
                controller->focus(giPauseKickerControl::kPlayers, r);
        showValues();
        controller->setResult(253);
        greyMarks(true);
        return 0;
    }
    case 260:
        // Nothing changed, so the page closes without asking.
        if (squad.kickerA == savedA && squad.kickerB == savedB) {
            controller->setResult(254);
            return 0;
        }
        if (quitDialog == nullptr) {
            if (mnDialogAgreement* d = mnDialogAgreementCreate(0x6C0084, padPort)) {
                d->setStyle(0);
                quitDialog = d;
                sysActorGroupAdd(this, d);
            }
            controller->busy = 1;
        }
        controller->setResult(261);
        return 0;
    default: return 0;
    }
}

bool giPauseKickerPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // Only the question's own answers are handled here; other messages are left to the caller.
    if (quitDialog == nullptr || param != reinterpret_cast<std::uintptr_t>(quitDialog))
        return true;
    if (code == 7) {
        // Discarded: the whole record as it was, takers included.
        squad = saved;
        quitDialog = nullptr;
        controller->busy = 0;
        controller->setResult(254);
    } else if (code == 8) {
        quitDialog = nullptr;
        controller->busy = 0;
        // The player goes on editing: the changes stay and the button works again now that busy is
        // 0.
        controller->setResult(253);
    }
    return false;
}

void giPauseKickerPage::onClosed()
{
    // Written before the base closes the page, since the pause menu copies record when it gets
    // this page's message 7.
    giPauseSquadWrite(squad, &record);
    mnPage::onClosed();
}

// On 8 the waiting pause menu drops this page without taking its record.
void giPauseKickerPage::onHidden() { sendToParent(8); }
