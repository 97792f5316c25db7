// The pause menu's substitution page.
#include "prg/gi/gmPauseMember.h"
#include "prg/gi/gmPausePageRelease.h"

#include <cstdio>
#include <new>

#include "prg/game/gameMatchSetup.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mnUtility/mnPanelValue.h"
#include "prg/system/file/sysFileIds.h"

namespace {

constexpr std::int32_t kLeft = 7, kRight = 8, kUp = 5, kDown = 6;
constexpr std::uint8_t kWhite[4] = {248, 248, 248, 255};
constexpr std::uint8_t kDim[4] = {248, 248, 248, 77};
// The row's child nodes: the condition icon and the stamina gauge.
constexpr std::size_t kConditionNode = 0, kGaugeNode = 1;

// Gives null for a null node, an index past the end of widget list 3, or a widget that is not a
// text node, so a result has to be tested before it is dereferenced.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

}  // namespace

// ---- the controller -------------------------------------------------------------------------------

std::int32_t giPauseMemberControl::count(std::int32_t l) const
{
    if (l == kPitch)
        return giPauseSquad::kPitch;
    // A squad smaller than the eleven gives 0 bench rows, not a negative count; a squad of 18
    // gives 7.
    if (l == kBench)
        return page != nullptr ? std::max(0, page->squad.squadSize - giPauseSquad::kPitch) : 0;
    return 1;
}

// Bench row 2 is slot 13. The button's row passes through unchanged and would look like a pitch
// slot, so callers deal with the button list before they use the result.
std::int32_t giPauseMemberControl::slotOf(std::int32_t l, std::int32_t row) const
{
    return l == kBench ? row + giPauseSquad::kPitch : row;
}

// Rebuilds the marks from the squad alone. It has to run again after each change to the slots or
// the substitution list, since decide(), mark() and the drawing read only these copies.
void giPauseMemberControl::readSlots()
{
    const giPauseSquad& q = page->squad;
    for (std::int32_t s = 0; s < giPauseSquad::kSlots; ++s) {
        const std::uint8_t m = q.slots[s];
        // Cleared before the tests, so a slot past the squad's size or without a valid member ends
        // up with every mark off.
        selectable[s] = movable[s] = pendingMark[s] = 0;
        if (s >= q.squadSize || m >= giPauseSquad::kMembers)
            continue;
        pendingMark[s] = q.inPending(m) ? 1 : 0;
        // A member of a pending pair stays selectable (choosing him takes
        // the pair back); one of a substitution already carried out is
        // done with.
        if (q.listed[m] && q.mayPlay[m]) {
            selectable[s] = q.inCarriedOut(m) ? 0 : 1;
            movable[s] = q.condition[m] != 12 ? 1 : 0;
        }
    }
    // Planned pairs use up the allowance as well as those carried out: 3 allowed, 1 carried out
    // and 1 planned leaves 1.
    remaining = std::int32_t(q.subsAllowed) - q.carriedOut() - q.pending();
}

// The flag is kept by slot even when there is no layout node to disable, because decide() and
// moveToFirstFree() test rowOff and not the node.
void giPauseMemberControl::setRow(std::int32_t slot, bool off)
{
    if (slot < 0 || slot >= giPauseSquad::kSlots)
        return;
    rowOff[slot] = off ? 1 : 0;
    const std::int32_t l = onPitch(slot) ? kPitch : kBench;
    if (mnChoice* c = page->listOf(l))
        if (mnNode* n = c->item(l == kBench ? slot - giPauseSquad::kPitch : slot))
            n->setDisabled(off ? 1 : 0);
}

void giPauseMemberControl::onDecide() { decide(); }
void giPauseMemberControl::onCancel() { cancel(); }

void giPauseMemberControl::onChoiceChanged()
{
    // Entering a player list queues a move to its first free row; entering the button only records
    // the list, as it has no rows to search.
    const std::int32_t l = mnControl::current;
    if (l == kPitch || l == kBench)
        focusChanged(l);
    else
        list = l;
}

void giPauseMemberControl::decide()
{
    // One command waits at a time. Until runCommand() has taken it, a further press changes
    // nothing and only gets the cancel sound.
    if (command != 0) {
        mnSoundCancelPort(page->padPort);
        return;
    }
    // The layout's cursor is where the person put it.
    if (mnChoice* c = page->listOf(list))
        rows[list] = c->cursorRow;
    if (list == kButton) {
        command = 11;
        return;
    }
    const std::int32_t v = current();
    if (v < 0 || v >= page->squad.squadSize || rowOff[v])
        return;
    // The first press only remembers the slot and picks how the rows are to be marked: 4 for a
    // member of a planned pair, 1 for one who can be swapped or substituted, 2 or 3 for one on the
    // pitch or bench who can at most swap inside his own group.
    if (firstChoice < 0) {
        firstChoice = std::int16_t(v);
        if (selectable[v] && movable[v] && pendingMark[v])
            command = 4;
        else if (selectable[v] && movable[v])
            command = 1;
        else
            command = onPitch(v) ? 2 : 3;
        return;
    }
    const std::int32_t a = firstChoice;
    const bool apart = onPitch(a) != onPitch(v);
    // The order of the tests matters: a first choice with a planned pair always leads to taking
    // back, even if the second row is in his own group. Only after that is a choice across the
    // groups tried as a substitution.
    if (selectable[a] && pendingMark[a]) {
        command = 7;
    } else if (selectable[a] && apart) {
        // The player leaving the pitch must be one who can be moved, and a
        // substitution is planned only while one is left.
        const std::int32_t pitchSide = onPitch(a) ? a : v;
        // If this fails, no command is queued and the first choice stays, so another row can still
        // be picked.
        if (!pendingMark[v] && selectable[v] && movable[pitchSide] && remaining > 0)
            command = 6;
    } else if (!apart) {
        // Two rows of one group swap. Choosing the same row twice also lands here: the swap with
        // itself changes nothing, and the first choice is dropped.
        command = 5;
    } else {
        soundAsked = 4;
        if (page->padPort >= 0)
            mnSoundRequest(page->padPort, 4);
    }
}

// Backs out one step at a time: a first choice is dropped, then the cursor goes to the button,
// then a cancel on the button closes the page. On the button it closes even if a first choice is
// still held.
void giPauseMemberControl::cancel()
{
    if (command != 0)
        return;
    if (list == kButton) {
        command = 11;
    } else if (firstChoice < 0) {
        page->focusList(kButton, 0);
    } else {
        firstChoice = -1;
        command = 8;
    }
}

void giPauseMemberControl::focusChanged(std::int32_t l)
{
    list = l;
    // A command already queued, such as a decision made just before the cursor moved, is not
    // overwritten; only the list changes.
    if (command == 0)
        command = l == kPitch ? 10 : 9;
}

// Turns a command into the set of open rows and the ways the cursor may leave a list. Commands 1
// to 4 depend on firstChoice, so it must still be set then; any other command goes to the default
// case, which does not use it.
void giPauseMemberControl::mark(std::int32_t cmd)
{
    const giPauseSquad& q = page->squad;
    const std::int32_t bench = count(kBench);
    const std::int32_t a = firstChoice;
    auto rules = [&](std::uint8_t pb, std::uint8_t pbtn) {
        pitchBenchRules = pb;
        pitchButtonRules = pbtn;
        page->setRuleEnabled(0, pb);
        page->setRuleEnabled(1, pb);
        page->setRuleEnabled(2, pbtn);
        page->setRuleEnabled(3, pbtn);
    };
    switch (cmd) {
    case 1: {
        bool benchOpen = false;
        // From the bench, a pitch row is open only if its player could really leave the pitch.
        // From the pitch, all eleven stay open, since a swap of positions is possible with each of
        // them.
        if (!onPitch(a)) {
            for (std::int32_t s = 0; s < giPauseSquad::kPitch; ++s)
                setRow(s, !(selectable[s] && !pendingMark[s] && movable[s]));
        } else {
            for (std::int32_t s = 0; s < giPauseSquad::kPitch; ++s)
                setRow(s, false);
        }
        for (std::int32_t r = 0; r < bench; ++r) {
            const std::int32_t s = slotOf(kBench, r);
            const bool open = selectable[s] && !pendingMark[s];
            benchOpen = benchOpen || open;
            // With a first choice on the bench, the bench rows keep the flags they had, so a swap
            // between two substitutes stays possible.
            if (onPitch(a))
                setRow(s, !open);
        }
        // Crossing between the lists is allowed only with a substitution left and a bench row to
        // land on; otherwise the cursor stays in its list, where swaps still work.
        if (remaining > 0)
            rules(benchOpen ? 1 : 0, 0);
        else
            rules(0, 0);
        break;
    }
    case 2:
        for (std::int32_t r = 0; r < bench; ++r)
            setRow(slotOf(kBench, r), true);
        // Slot 0 is closed here, so a pitch player who cannot be substituted may swap with any
        // pitch slot but that one.
        for (std::int32_t s = 0; s < giPauseSquad::kPitch; ++s)
            setRow(s, s == 0);
        rules(0, 0);
        break;
    case 3:
        for (std::int32_t r = 0; r < bench; ++r) {
            const std::int32_t s = slotOf(kBench, r);
            setRow(s, !(selectable[s] && !pendingMark[s]));
        }
        for (std::int32_t s = 0; s < giPauseSquad::kPitch; ++s)
            setRow(s, true);
        rules(0, 0);
        break;
    case 4: {
        const std::uint8_t m = q.slots[a];
        std::int32_t partner = -1;
        for (std::int32_t i = 0; i < q.pending(); ++i) {
            // Finds the other half of the pair from either side: with 5 out and 14 in, member 14
            // gives 5 and member 5 gives 14. A pair without this member gives 255 and is skipped.
            const std::uint8_t other = q.pendingIn(i) == m ? q.pendingOut(i) : (q.pendingOut(i) == m ? q.pendingIn(i) : 255);
            if (other == 255)
                continue;
            // The pair names members, not slots, and swaps move members about, so the partner's
            // present slot has to be searched for on the other side.
            for (std::int32_t s = 0; s < q.squadSize; ++s)
                if (q.slots[s] == other && onPitch(s) != onPitch(a))
                    partner = s;
        }
        for (std::int32_t s = 0; s < q.squadSize; ++s)
            setRow(s, s != a && s != partner);
        rules(0, 0);
        // The cursor jumps to the partner, so a second press there queues command 7 and takes the
        // pair back. A partner in slot 13 becomes bench row 2.
        if (partner >= 0) {
            const std::int32_t l = onPitch(partner) ? kPitch : kBench;
            rows[l] = onPitch(partner) ? partner : partner - giPauseSquad::kPitch;
            page->focusList(l, rows[l]);
            list = l;
        }
        break;
    }
    // The resting state after a swap, a plan or a dropped choice: all rows open, no crossing
    // between pitch and bench, and the button reachable from the pitch again.
    default:
        for (std::int32_t s = 0; s < q.squadSize; ++s)
            setRow(s, false);
        rules(0, 1);
        break;
    }
}

// Removes a plan only if the two chosen members form one. With any other second row the list stays
// as it is, and the caller just drops the first choice.
void giPauseMemberControl::takeBack(std::int32_t v)
{
    giPauseSquad& q = page->squad;
    if (firstChoice < 0 || v < 0 || v >= giPauseSquad::kSlots)
        return;
    const int i = q.pendingPair(q.slots[firstChoice], q.slots[v]);
    if (i >= 0)
        datmanSubstitutionRemove(q.subs, i);
}

void giPauseMemberControl::apply(std::int32_t cmd, std::int32_t v)
{
    giPauseSquad& q = page->squad;
    const std::int32_t a = firstChoice;
    if (a < 0 || v < 0 || v >= giPauseSquad::kSlots)
        return;
    // Only the slots change places. Planned substitutions are stored by member, so they still name
    // the same players after the swap.
    if (cmd == 5) {
        std::swap(q.slots[a], q.slots[v]);
        return;
    }
    // Plan: a pair planned already is dropped instead.
    const std::int32_t benchSlot = onPitch(a) ? v : a, pitchSlot = onPitch(a) ? a : v;
    const int i = q.pendingPair(q.slots[a], q.slots[v]);
    if (i >= 0) {
        datmanSubstitutionRemove(q.subs, i);
        return;
    }
    // A full list (carried out and pending together seven) takes nothing.
    if (q.carriedOut() + q.pending() >= kDatmanSubstitutionEntries)
        return;
    // The counts are read again after the add, so the total less one is the index of the new
    // entry: with 1 carried out and 2 now planned, entry 2.
    if (datmanSubstitutionAdd(q.subs, q.slots[pitchSlot], q.slots[benchSlot], 0))
        if (std::uint8_t* e = datmanSubstitutionEntry(q.subs, q.carriedOut() + q.pending() - 1))
            e[4] = 0;
}

// Searches from the remembered row and wraps round: on the pitch from row 9 it tries 9, 10, 0, 1
// and so on. An empty list skips the loop, so there is no division by zero. With no free row it
// goes to the other list at its remembered row, without testing that row.
void giPauseMemberControl::moveToFirstFree(std::int32_t l)
{
    const std::int32_t n = count(l);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t row = (rows[l] + k) % n;
        const std::int32_t s = slotOf(l, row);
        if (selectable[s] && !pendingMark[s] && (l == kBench || movable[s]) && !rowOff[s]) {
            rows[l] = row;
            page->focusList(l, row);
            return;
        }
    }
    const std::int32_t other = l == kPitch ? kBench : kPitch;
    list = other;
    page->focusList(other, rows[other]);
}

// The pad handlers only queue; the work is done here, called from resultFromCode(). Only commands
// 5, 6 and 7 write to the sheet; the others change marks and focus.
bool giPauseMemberControl::runCommand()
{
    const std::int32_t cmd = command;
    // Cleared before the work, so a command queued while this one runs, for instance by a focus
    // change, is kept for the next call.
    command = 0;
    // The button has no slot; -1 makes apply() and takeBack() return without touching the squad.
    const std::int32_t v = list == kButton ? -1 : current();
    switch (cmd) {
    case 1:
    case 2:
    case 3:
    case 4:
        mark(cmd);
        page->drawRows();
        break;
    case 5:
    case 6:
        mark(cmd);
        // The order matters: apply() needs the first choice, the marks must be read from the
        // changed squad, and the rows are drawn last because they show both the marks and the
        // cleared choice.
        apply(cmd, v);
        firstChoice = -1;
        page->store();
        readSlots();
        page->drawRows();
        list = kPitch;
        page->focusList(kPitch, rows[kPitch]);
        break;
    case 7:
        takeBack(v);
        page->store();
        readSlots();
        [[fallthrough]];
    case 8:
        mark(8);
        firstChoice = -1;
        page->drawRows();
        list = kPitch;
        page->focusList(kPitch, rows[kPitch]);
        break;
    case 9: moveToFirstFree(kBench); break;
    case 10: moveToFirstFree(kPitch); break;
    case 11:
        page->tellOwner();
        return true;
    default: break;
    }
    return false;
}

// ---- the page ---------------------------------------------------------------------------------

giPauseMemberPage::giPauseMemberPage(gameTeamSheet* s, std::int32_t port, std::uint8_t k4)
    : padPort(port), kind4(k4), sheet(s)
{
    // The squad has to be filled before the controller reads its marks from it. Without a sheet it
    // keeps its default contents.
    if (sheet != nullptr)
        giPauseSquadRead(*sheet, &squad);
    controller = new (std::nothrow) giPauseMemberControl(this);
    if (controller != nullptr)
        controller->readSlots();
    useLayoutPackage(sysFileIdMenuPauseLayouts);
    // The page's texts follow the language: they live in the language's
    // common text package.
    textPackages.push_back(sysFileIdMenuLangTexts);
}

giPauseMemberPage::~giPauseMemberPage()
{
    giPausePageRelease(*this, controller, controllerListed, container);
}

// Null means that the page or its controller could not be allocated. isReadyToOpen() uses the
// controller without a test, so a page without one must not be handed out.
giPauseMemberPage* giPauseMemberPageCreate(gameTeamSheet* sheet, std::int32_t port, std::uint8_t kind4)
{
    auto* p = new (std::nothrow) giPauseMemberPage(sheet, port, kind4);
    if (p != nullptr && p->controller == nullptr) {
        delete p;
        return nullptr;
    }
    return p;
}

mnChoice* giPauseMemberPage::listOf(std::int32_t l) const { return group != nullptr ? group->choice(l) : nullptr; }

// The controller's list and row are set even without a layout, so the page's steps work without
// one. The row is not checked against the list's length.
void giPauseMemberPage::focusList(std::int32_t l, std::int32_t row)
{
    if (controller == nullptr)
        return;
    controller->list = l;
    controller->rows[l] = row;
    if (group == nullptr)
        return;
    controller->selectChoice(l);
    if (mnChoice* c = listOf(l))
        c->setCursor(row);
}

void giPauseMemberPage::setRuleEnabled(std::int32_t which, std::uint8_t on)
{
    // The entries are -1 until isReadyToOpen() has added the rules, and until then a request is
    // ignored.
    if (controller != nullptr && which >= 0 && which < 4 && edgeRules[which] >= 0) {
        // Each entry names the first of a pair of rules.
        controller->setEdgeRuleEnabled(edgeRules[which], on);
    }
}

void giPauseMemberPage::store()
{
    if (sheet != nullptr)
        giPauseSquadWrite(squad, sheet);
}

void giPauseMemberPage::drawRows()
{
    if (controller == nullptr)
        return;
    for (std::int32_t l : {giPauseMemberControl::kPitch, giPauseMemberControl::kBench}) {
        mnChoice* c = listOf(l);
        if (c == nullptr)
            continue;
        const std::int32_t n = l == giPauseMemberControl::kPitch ? giPauseSquad::kPitch
                                                                 : std::max(0, squad.squadSize - giPauseSquad::kPitch);
        for (std::int32_t row = 0; row < n; ++row) {
            mnNode* item = c->item(row);
            const std::int32_t s = controller->slotOf(l, row);
            const std::uint8_t m = squad.slots[s];
            // A row without an item or a valid member is left as it was drawn before.
            if (item == nullptr || m >= giPauseSquad::kMembers)
                continue;
            if (item->childNodes.size() > kConditionNode)
                if (const std::uint32_t a = giPauseConditionAnim(squad.condition[m]))
                    item->childNodes[kConditionNode]->setAnimeTree(a, true);
            if (item->childNodes.size() > kGaugeNode)
                item->childNodes[kGaugeNode]->setFrame(giPauseStaminaTime(squad.stamina[m]));
            char number[8];
            std::snprintf(number, sizeof number, "%d", int(squad.number[m]));
            mnPanelSetText(textOf(item, 0), number);
            mnPanelSetText(textOf(item, 1), squad.names[m].c_str());
            const bool pending = controller->pendingMark[s] != 0;
            // A planned pair outranks the first choice, so a chosen player who is in a pair still
            // shows 7 and not 8.
            item->setAnimeTree(pending ? 7 : (controller->firstChoice == s ? 8 : 5), true);
            const std::uint8_t* colour = pending ? kDim : kWhite;
            // A row that is neither planned nor selectable keeps the colour it already has.
            for (std::size_t t = 0; t < 2; ++t)
                if (mnTextNode* text = textOf(item, t); text != nullptr && (pending || controller->selectable[s]))
                    text->setColor(colour);
        }
    }
}

// Returns false while the layout data is not there, so it can be asked again. Once the container
// exists, or the layout proved damaged, it returns at once; otherwise rules and controls would be
// added twice.
bool giPauseMemberPage::isReadyToOpen()
{
    if (container != nullptr || damaged)
        return true;
    mnOpd* l = mnDataFind("pause_member");
    if (l == nullptr)
        return false;
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    group = container != nullptr ? dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0)) : nullptr;
    if (group == nullptr || listOf(0) == nullptr || listOf(1) == nullptr || listOf(2) == nullptr) {
        std::fprintf(stderr, "pause: layout \"pause_member\" lacks its three lists; the page closes\n");
        // Still answers ready: the page then opens without lists, and resultFromCode() ends it at
        // its first call.
        damaged = 1;
        delete container;
        container = nullptr;
        // The group came out of the container just deleted, so the pointer must go too; listOf()
        // and focusList() take null as no layout.
        group = nullptr;
        return true;
    }
    const std::int32_t bench = std::max(0, squad.squadSize - giPauseSquad::kPitch);
    listOf(0)->layout(giPauseSquad::kPitch, 1, giPauseSquad::kPitch);
    // With an empty bench the first value is held at 1 while the last stays 0; seven substitutes
    // give 7, 1, 7.
    listOf(1)->layout(std::int16_t(std::max(bench, 1)), 1, std::int16_t(bench));
    listOf(2)->layout(1, 1, 1);
    listOf(0)->wrapY = listOf(1)->wrapY = 1;
    // Between the lists: right to the bench, left back to the pitch, down
    // and up from the pitch list to the button and back.
    edgeRules[0] = controller->addEdgeRule(kRight, 0, 1);
    edgeRules[1] = controller->addEdgeRule(kLeft, 1, 0);
    edgeRules[2] = controller->addEdgeRule(kDown, 0, 2);
    edgeRules[3] = controller->addEdgeRule(kUp, 0, 2);
    controller->addEdgeRule(kUp, 2, 0);
    controller->addEdgeRule(kDown, 2, 0);
    // Crossing starts off, which matches the controller's initial pitchBenchRules of 0 and the
    // resting state that mark() sets.
    setRuleEnabled(0, 0);
    setRuleEnabled(1, 0);
    controller->setChoiceGroup(group, padPort);
    // From here the page's control list owns the controller, and the flag has to change with it so
    // the destructor knows who releases it.
    controls.push_back({controller, 1});
    controllerListed = 1;
    drawRows();
    // The focus, and with it the one cursor shown, on the pitch list.
    focusList(0, 0);
    setTransitions(4, 4, 4, 4, container);
    return true;
}

// The code passed in is not used; each call serves as the tick that runs the queued command. The
// result is 2 when the page is to close and 0 while it stays open.
std::int32_t giPauseMemberPage::resultFromCode(std::int32_t)
{
    if (damaged || controller == nullptr)
        return 2;
    return controller->runCommand() ? 2 : 0;
}

void giPauseMemberPage::onHidden() { kill(); }

void giPauseMemberPage::tellOwner()
{
    // The owner hears of the end once.
    if (owner != nullptr && !told)
        sendToParent(8);
    // Set even when there is no owner, so an owner attached later is not told.
    told = 1;
}

bool giPauseMemberPage::canEndStep()
{
    // Covers an end that did not come through command 11; if that command already told the owner,
    // this call sends nothing.
    tellOwner();
    return true;
}
