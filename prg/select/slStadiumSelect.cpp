/*
 * Runs the stadium page: a browser steps through the carousel or picks a position at random, and a
 * sub-page edits the four condition entries. The page requests its packages, is not ready while
 * they are awaited, then builds its nodes and controls. Control codes go through resultFromCode,
 * which opens the sub-page or answers that the page closes or goes back. The sub-page writes
 * straight into the page's conditions and keeps a copy to restore if the user drops the changes.
 * Closing the page saves the conditions and applies them with the position.
 */
#include "prg/select/slStadiumSelect.h"

#include <cstdio>
#include <new>

#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/select/slStadiumBackdrop.h"
#include "prg/select/slStadiumEnv.h"
#include "prg/select/slStadiumPackages.h"
#include "prg/system/task/sysActorMessage.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqClock.h"

std::uint32_t (*slStadiumClock)() = &zqGetTimeMs;

namespace {

// Text ids in entry order, one per entry counted in kSlConditionCount; the shared last id,
// 0x000200B4, stands at the random entry.
constexpr std::uint32_t kCondition0[] = {0x00020000, 0x00020134, 0x00020001, 0x000200B4};
constexpr std::uint32_t kCondition1[] = {0x00020003, 0x00020004, 0x000200B4};
constexpr std::uint32_t kCondition2[] = {0x00020008, 0x00020009, 0x000200B4};
constexpr std::uint32_t kCondition3[] = {0x006C0038, 0x0002012D, 0x0002012E, 0x0002012F, 0x00020130, 0x000200B4};

constexpr std::int32_t kCurrentDevicePort = 16;
constexpr std::uint32_t kPanelNode = 4;
// Browser animations: rest, step forward, step back.
constexpr std::uint8_t kSpinIds[3] = {9, 7, 8};
constexpr std::int32_t kCells = 9;
// Menu sound slots: the random pick, a step, opening the conditions.
constexpr std::int32_t kSoundRandom = 10, kSoundStep = 11, kSoundOpen = 6;
// Footer lines of the page.
constexpr std::int32_t kFooterLineA = 13, kFooterLineB = 12;
// The message texts of the conditions' rows (0..3) in the sub-panel.
constexpr std::uint32_t kFirstValueText = 4;

// Follows the first child at each level down to a node without children; a null node gives null.
mnNode* innermost(mnNode* node)
{
    while (node != nullptr && !node->childNodes.empty())
        node = node->childNodes.front();
    return node;
}

void sendUp(sysActor* from, std::int32_t code, std::uintptr_t param)
{
    sysActorMessage m;
    m.code = code;
    m.param = param;
    m.force = 1;
    sysActorSendToParent(&m, from);
}

}  // namespace

const std::uint32_t* const kSlConditionTexts[4] = {kCondition0, kCondition1, kCondition2, kCondition3};

// ---- browser --------------------------------------------------------------------------------

slStadiumBrowser::slStadiumBrowser(mnNode* n, std::int32_t p) : node(n)
{
    setChoiceGroup(nullptr, p);
    // The browser times its own steps: left, right and the random pick are
    // read while held, the fourth button once per press.
    modes[7] = kHold;
    modes[8] = kHold;
    modes[3] = kHold;
    modes[4] = kPress;
}

void slStadiumBrowser::showPosition()
{
    spin.current = position;
    // The refresh stops the resting animation at its end, which puts the
    // row back in its resting pose after a slide.
    mnSpinListUpdate(&spin);
    // Positions count from 0 and the text from 1, so position 0 reads "1/15".
    char counter[24];
    std::snprintf(counter, sizeof counter, "%d/%d", position + 1, kSlStadiumPositions);
    mnNodeSetText(node, 0, counter);
    const std::uint8_t id = position < kSlStadiumPositions ? kSlStadiumOrder[position] : 0;
    mnNodeSetText(node, 1,
                  position == kSlStadiumRandomPosition ? mnStrGet(kSlStadiumRandomText) : datmanStadiumName(id));
}

void slStadiumBrowser::step(std::int32_t direction)
{
    spin.current = position;
    if (direction > 0)
        mnSpinListNext(&spin);
    else
        mnSpinListPrev(&spin);
    // Read before position changes, so it names the stadium being left; the modulo keeps the index
    // within the 15 reachable slots.
    previousStadium = kSlStadiumOrder[position % kSlStadiumPositions];
    // The spin list works out the neighbour, and the new position is taken back from it.
    position = std::uint8_t(spin.current);
    changed = 1;
    // The texts follow at once; the pictures once the slide has ended.
    char counter[24];
    std::snprintf(counter, sizeof counter, "%d/%d", position + 1, kSlStadiumPositions);
    mnNodeSetText(node, 0, counter);
    mnNodeSetText(node, 1, datmanStadiumName(kSlStadiumOrder[position]));
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundStep);
}

void slStadiumBrowser::pickRandom()
{
    // One of the fourteen other positions.
    std::uint32_t r = sysRandomNext() % (kSlStadiumPositions - 1);
    // Skips the current position: at position 4, a draw of 3 stays 3, 4 becomes 5 and 13 becomes
    // 14.
    if (r >= position)
        ++r;
    previousStadium = kSlStadiumOrder[position % kSlStadiumPositions];
    position = std::uint8_t(r);
    changed = 1;
    // Unlike a step, a random pick has no slide to wait for, so the whole display is refreshed at
    // once.
    showPosition();
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundRandom);
}

void slStadiumBrowser::onAction4()
{
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundOpen);
    // resultFromCode of the page turns this code into openConditions.
    result = kOpenConditions;
}

// Gets the current action and turns a held one into timed repeats. Each of the three actions has
// its own slot in repeat, holding how often it has acted and when it last did.
void slStadiumBrowser::afterInput(std::int32_t a)
{
    const std::uint32_t now = slStadiumClock != nullptr ? slStadiumClock() : 0;
    const std::int32_t actions[3] = {7, 8, 3};
    // An action that is no longer held loses its count, so its next press acts without delay.
    for (int i = 0; i < 3; ++i)
        if (a != actions[i])
            repeat[i] = slStadiumRepeat{};
    if (a == 7 || a == 8) {
        slStadiumRepeat& r = repeat[a == 7 ? 0 : 1];
        // A slide still moving is waited for.
        if (carouselBusy(&spin))
            return;
        // The first step comes at once and the second no sooner than kSecondStepMs after it; from
        // the third on, only the moving slide holds the steps back. The unsigned subtraction stays
        // right when the clock wraps.
        if (r.count == 0) {
            // A pending slide has ended: its pictures are shown first.
        } else if (r.count == 1 && now - r.last < kSecondStepMs) {
            return;
        }
        step(a == 7 ? -1 : 1);
        ++r.count;
        r.last = now;
        return;
    }
    if (a == 3) {
        slStadiumRepeat& r = repeat[2];
        // The first pick is immediate; while the action stays held, another follows after each
        // kRandomPickMs, whether or not the carousel is moving.
        if (r.count > 0 && now - r.last < kRandomPickMs)
            return;
        pickRandom();
        ++r.count;
        r.last = now;
    }
    // A slide that has ended shows the pictures around the new position.
    if (spin.pending != 255 && !carouselBusy(&spin))
        showPosition();
}

// ---- conditions sub-page ------------------------------------------------------------------------

slStadiumEnvChoice::slStadiumEnvChoice(slStadiumEnvPage* p, std::int32_t portIndex) : page(p)
{
    setChoiceGroup(nullptr, portIndex);
}

void slStadiumEnvChoice::move(std::int32_t d)
{
    // Without the sky feature the sky row cannot be reached.
    const std::int32_t rows = slStadiumSkySelectable() ? 4 : 3;
    // The row being left is remembered because the sky animation is started both on reaching the
    // sky row and on leaving it.
    const bool onSky = item == 3;
    // Adding rows keeps the sum from going negative: with four rows, one up from row 0 gives (0 -
    // 1 + 4) % 4 = 3.
    item = (item + d + rows) % rows;
    if (onSky || item == 3)
        page->playSky();
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundStep);
}

void slStadiumEnvChoice::change(std::int32_t d)
{
    if (item < 0 || item > 3 || page->owner == nullptr)
        return;
    // This is a reference into the page's own conditions, so the change takes effect at once; the
    // copy in saved is what allows it to be undone.
    std::uint8_t& v = page->owner->conditions[item];
    const std::int32_t n = kSlConditionCount[item];
    // The entries wrap as the rows do: in a condition of three, one back from entry 0 gives entry
    // 2, the random one.
    v = std::uint8_t((v + d + n) % n);
    page->refresh();
    if (item == 3)
        page->playSky();
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundStep);
}

// The panel is borrowed: slStadiumSelect creates it, passes it in and deletes it.
slStadiumEnvPage::slStadiumEnvPage(std::int32_t p, slStadiumSelect* o, mnNode* n, std::uint8_t d)
    : owner(o), panel(n), ownDefault(d), port(p)
{
    openKind = closeKind = reopenKind = hideKind = 0;
}

slStadiumEnvPage::~slStadiumEnvPage()
{
    // Lets go of the borrowed panel, so that the base class is not left with a pointer to a node
    // it doesn't own.
    if (root == panel)
        root = nullptr;
}

bool slStadiumEnvPage::isReadyToOpen()
{
    // The control is made only once, however often this is called; a failed allocation answers not
    // ready.
    if (choice == nullptr) {
        choice = new (std::nothrow) slStadiumEnvChoice(this, port);
        if (choice == nullptr)
            return false;
        controls.push_back({choice, 1});
    }
    // The copy is taken before the user can edit, and resultFromCode compares against it to find
    // changes.
    if (owner != nullptr)
        for (int i = 0; i < 4; ++i)
            saved[i] = owner->conditions[i];
    root = panel;
    if (panel != nullptr) {
        panel->visible = 1;
        panel->setAnimeTree(5, true);
    }
    refresh();
    return true;
}

void slStadiumEnvPage::refresh()
{
    if (owner == nullptr)
        return;
    for (std::uint32_t c = 0; c < 4; ++c) {
        const std::uint8_t v = owner->conditions[c];
        // An entry outside its condition's range shows the text of entry 0 instead of reading past
        // the table.
        const std::uint32_t id = v < kSlConditionCount[c] ? kSlConditionTexts[c][v] : kSlConditionTexts[c][0];
        mnNodeSetText(panel, kFirstValueText + c, mnStrGet(id));
    }
    // The sky row is shown only where the sky can be chosen.
    if (panel != nullptr && panel->childNodes.size() > 3)
        panel->childNodes[3]->visible = slStadiumSkySelectable() ? 1 : 0;
}

void slStadiumEnvPage::playSky()
{
    // The sky node belongs to the stadium page, so the chosen sky is previewed behind this panel.
    if (owner != nullptr && owner->sky != nullptr)
        owner->sky->setAnimeTree(slStadiumSkyAnim(owner->conditions[3], ownDefault), true);
}

// Closing keeps the edits, which are already in the owner's conditions. Hiding with changes takes
// two passes: the first opens the dialog and sets asked, and the second, started by the dialog's
// message 7, restores the saved entries.
std::int32_t slStadiumEnvPage::resultFromCode(std::int32_t code)
{
    // While the dialog is open, no code may end the page under it.
    if (held != 0)
        return 0;
    if (code == mnControl::kClose)
        return 2;
    if (code != mnControl::kHide)
        return 0;
    bool differs = false;
    if (owner != nullptr)
        for (int i = 0; i < 4; ++i)
            differs = differs || owner->conditions[i] != saved[i];
    if (!differs)
        return 2;
    // Reached only after the question was put, so the changes are dropped without asking again.
    if (asked != 0) {
        for (int i = 0; i < 4; ++i)
            owner->conditions[i] = saved[i];
        refresh();
        return 2;
    }
    // Changes would be lost: ask first.
    dialog = mnMsgDialogCreateFor(port);
    // If no dialog can be made, the page goes back as though the user had agreed to lose the
    // changes.
    if (dialog == nullptr) {
        for (int i = 0; i < 4; ++i)
            owner->conditions[i] = saved[i];
        refresh();
        return 2;
    }
    sysActorGroupAdd(this, dialog);
    held = 1;
    for (mnControlEntry& c : controls)
        c.enabled = 0;
    asked = 1;
    // Clears the hide request that led here, so that it isn't still standing when the dialog ends.
    if (choice != nullptr)
        choice->result = mnControl::kStay;
    return 0;
}

// Messages matter here only while the dialog is open; then 7 confirms leaving and 8 returns to
// editing.
bool slStadiumEnvPage::acceptMessage(std::int32_t code, std::uintptr_t)
{
    if (held == 0)
        return true;
    switch (code) {
    case 7:
        // Leave without the changes.
        if (choice != nullptr)
            choice->result = mnControl::kHide;
        refresh();
        break;
    case 8:
        // Forgets the question, so a later attempt to leave with changes asks again.
        asked = 0;
        if (choice != nullptr)
            choice->result = mnControl::kStay;
        break;
    default:
        break;
    }
    if (code == 7 || code == 8) {
        // Both answers end the dialog: codes are accepted again and the controls disabled for it
        // are switched back on.
        held = 0;
        dialog = nullptr;
        for (mnControlEntry& c : controls)
            c.enabled = 1;
        return false;
    }
    return true;
}

void slStadiumEnvPage::kill()
{
    // Nothing of this page is left open: the sub-panel goes back to its
    // hidden state with the page.
    if (panel != nullptr)
        panel->visible = 0;
    // The panel outlives this page, so root gives it up before the base class kills the page.
    if (root == panel)
        root = nullptr;
    mnPage::kill();
}

// ---- page -------------------------------------------------------------------------------

slStadiumSelect* slStadiumSelectCreate() { return new (std::nothrow) slStadiumSelect(); }

// Asks for both packages at once and records which requests were accepted; the destructor gives
// back exactly those.
slStadiumSelect::slStadiumSelect()
{
    if (mnLoader* l = mnPackLoader())
        requested[0] = l->request(kSlStadiumTextures) ? 1 : 0;
    if (mnLoader* l = mnLayoutLoader())
        requested[1] = l->request(kSlStadiumLayouts) ? 1 : 0;
}

slStadiumSelect::~slStadiumSelect()
{
    if (root == pageRoot)
        root = nullptr;
    // The panel and the page root are separate trees, so each is deleted on its own, and before
    // the packages they were built from are given back. After canEndStep both pointers are null
    // and the deletes do nothing.
    delete panel;
    panel = nullptr;
    delete pageRoot;
    pageRoot = nullptr;
    if (requested[0] != 0)
        if (mnLoader* l = mnPackLoader())
            l->giveBack(kSlStadiumTextures);
    if (requested[1] != 0)
        if (mnLoader* l = mnLayoutLoader())
            l->giveBack(kSlStadiumLayouts);
}

std::uint8_t slStadiumSelect::stadiumId() const
{
    const std::uint8_t p = browser != nullptr ? browser->position : 0;
    // Without a browser, position 0 gives id 8; a position outside the carousel gives id 0.
    return p < kSlStadiumPositions ? kSlStadiumOrder[p] : 0;
}

// Makes two trees from one layout, node 0 for the browser and node 4 for the conditions panel,
// then connects the carousel and loads the saved conditions. Answers false if anything needed is
// absent.
bool slStadiumSelect::build()
{
    mnOpd* layout = mnDataFind(kSlStadiumLayoutName);
    if (layout == nullptr)
        return false;
    // Every node the page makes must be there: a layout without one is
    // refused by name.
    for (std::uint32_t n : {0u, kPanelNode}) {
        const mnNodeRec* rec = layout->node(n);
        if (rec == nullptr) {
            std::fprintf(stderr, "stadium select: layout \"%s\" has no node %u\n", kSlStadiumLayoutName, n);
            return false;
        }
    }
    mnTex::resolve(layout);
    pageRoot = mnNodeCreate(nullptr, layout, 0, 0xFFFF);
    panel = mnNodeCreate(nullptr, layout, kPanelNode, 0xFFFF);
    if (pageRoot == nullptr || panel == nullptr || pageRoot->childNodes.empty()) {
        std::fprintf(stderr, "stadium select: layout \"%s\" has no browser under node 0\n", kSlStadiumLayoutName);
        return false;
    }
    // The panel stays hidden until the conditions sub-page opens it.
    panel->visible = 0;
    mnNode* browserNode = pageRoot->childNodes.front();
    browser = new (std::nothrow) slStadiumBrowser(browserNode, kCurrentDevicePort);
    if (browser == nullptr)
        return false;
    controls.push_back({browser, 1});
    openKind = closeKind = reopenKind = hideKind = 4;
    root = pageRoot;
    sky = innermost(browserNode);
    browser->spin.cellCount = kCells;
    carouselInit(kSpinIds, layout, &browser->spin, browserNode, kSlStadiumTextures);
    slStadiumEnvLoad(conditions);
    browser->changed = 0;
    // When the sky can't be chosen, entry 4 is fixed: it converts to sky byte 3 and so to
    // animation 13. openConditions passes the same 3 as the stadium's own sky.
    if (!slStadiumSkySelectable())
        conditions[3] = 4;
    browser->showPosition();
    return true;
}

// built is 0 until the first attempt, 1 once the page stands and 2 if it can't be built. Both
// results count as ready, so the page never waits on a failed build.
bool slStadiumSelect::isReadyToOpen()
{
    if (built != 0)
        return true;
    // The layout and the pictures are waited for; a package that will
    // never load is not.
    const bool layoutFailed = mnOpsManagerPeek() != nullptr && mnOpsManagerPeek()->failed(kSlStadiumLayouts);
    const bool picturesFailed = mnTxsManagerPeek() != nullptr && mnTxsManagerPeek()->failed(kSlStadiumTextures);
    // A layout that failed to load doesn't wait here: it goes on to build, which fails and sets
    // built to 2.
    if (mnDataFind(kSlStadiumLayoutName) == nullptr && !layoutFailed)
        return false;
    // Pictures are waited for only while their state is 1; if they have failed, the page is built
    // without them.
    if (mnLoader* tex = mnPackLoader())
        if (tex->state(kSlStadiumTextures) == 1 && !picturesFailed)
            return false;
    if (!build()) {
        // Nothing to show: the page goes back at once instead of waiting.
        std::fprintf(stderr, "stadium select: the page cannot be built\n");
        built = 2;
        return true;
    }
    built = 1;
    return true;
}

void slStadiumSelect::setFooter(bool on)
{
    mnFooter* f = on ? mnFooterGet() : mnFooterPeek();
    if (f == nullptr)
        return;
    if (on) {
        mnFooterSetLine(std::int32_t(kSlStadiumFooterA), f, kFooterLineA);
        mnFooterSetLine(std::int32_t(kSlStadiumRandomText), f, kFooterLineB);
    } else {
        mnFooterClearLine(f, kFooterLineA);
        mnFooterClearLine(f, kFooterLineB);
    }
}

void slStadiumSelect::playSky()
{
    // The sky depends on the stadium as well as on entry 3, because entry 0 takes the sky of the
    // stadium now shown.
    if (sky != nullptr)
        sky->setAnimeTree(slStadiumSkyAnim(conditions[3], slStadiumDefaultSky(stadiumId())), false);
}

void slStadiumSelect::onOpened()
{
    mnPage::onOpened();
    // The nodes are null when the build failed, and the page still opens in that case.
    if (pageRoot != nullptr) {
        pageRoot->visible = 1;
        pageRoot->setAnimeTree(4, true);
    }
    setFooter(true);
    slStadiumBackdropEnter();
    // Clears any code left in the browser from before the page opened.
    if (browser != nullptr)
        browser->result = mnControl::kStay;
}

void slStadiumSelect::openConditions()
{
    // The browser takes no input while the sub-page edits the conditions; conditionsEnded switches
    // it on again.
    for (mnControlEntry& c : controls)
        c.enabled = 0;
    const std::uint8_t own = slStadiumSkySelectable() ? slStadiumDefaultSky(stadiumId()) : 3;
    conditionsPage = new (std::nothrow) slStadiumEnvPage(kCurrentDevicePort, this, panel, own);
    // If the sub-page can't be made, conditionsEnded undoes the disabling above, so the browser
    // stays usable.
    if (conditionsPage == nullptr) {
        conditionsEnded();
        return;
    }
    sysActorGroupAdd(this, conditionsPage);
    subPage = 1;
    setFooter(false);
}

// Puts the page back as it was before openConditions, both after a normal end and when the
// sub-page could not be created.
void slStadiumSelect::conditionsEnded()
{
    for (mnControlEntry& c : controls)
        c.enabled = 1;
    subPage = 0;
    setFooter(true);
    if (panel != nullptr)
        panel->visible = 0;
    if (conditionsPage != nullptr) {
        slStadiumEnvPage* p = conditionsPage;
        // The member is cleared before the kill, so a message sent during it no longer matches in
        // acceptMessage and can't run this a second time.
        conditionsPage = nullptr;
        if (p->killed == 0)
            p->kill();
    }
    if (browser != nullptr) {
        browser->result = mnControl::kStay;
        browser->changed = 1;
    }
}

std::int32_t slStadiumSelect::resultFromCode(std::int32_t code)
{
    // An unbuilt page answers 2 straight away, before anything below is reached.
    if (built == 2)
        return 2;
    // The parent is told the position on each call, even while the sub-page is open.
    sendUp(this, 0x4000005, browser != nullptr ? browser->position : 0);
    // With the sub-page open, its own playSky drives the sky and the codes of this page are
    // ignored.
    if (subPage != 0)
        return 0;
    playSky();
    if (code == slStadiumBrowser::kOpenConditions) {
        // The request is cleared first; otherwise it would still be standing when the sub-page
        // ends.
        if (browser != nullptr)
            browser->result = mnControl::kStay;
        openConditions();
        return 0;
    }
    if (code == mnControl::kClose) {
        setFooter(false);
        return 1;
    }
    if (code == mnControl::kHide) {
        sendUp(this, 0x4000001, 0);
        return 2;
    }
    return 0;
}

bool slStadiumSelect::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // The sub-page reports its end (closed, hidden or killed).
    if (conditionsPage != nullptr && param == reinterpret_cast<std::uintptr_t>(conditionsPage) &&
        (code == 2 || code == 7 || code == 8)) {
        conditionsEnded();
        return false;
    }
    return true;
}

void slStadiumSelect::onClosed()
{
    // Saves the entries as chosen, random ones included; the drawn values go only into the
    // last-applied array and the match record. onHidden does neither, so hiding the page leaves
    // the saved choice alone.
    slStadiumEnvStore(conditions);
    if (pageRoot != nullptr)
        pageRoot->visible = 0;
    mnPage::onClosed();
    slStadiumEnvApply(browser != nullptr ? browser->position : 0, conditions);
}

void slStadiumSelect::onHidden()
{
    setFooter(false);
    mnPage::onHidden();
}

bool slStadiumSelect::canEndStep()
{
    setFooter(false);
    // The sub-page goes first, because its kill still writes to the panel deleted below.
    if (conditionsPage != nullptr && conditionsPage->killed == 0)
        conditionsPage->kill();
    conditionsPage = nullptr;
    if (root == pageRoot)
        root = nullptr;
    delete panel;
    panel = nullptr;
    // sky points into the page root's tree, so it is cleared before that tree is deleted.
    sky = nullptr;
    delete pageRoot;
    pageRoot = nullptr;
    return true;
}
