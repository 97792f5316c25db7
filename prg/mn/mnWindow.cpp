/*
 * Drives menu windows from their per-frame update: wait for packages, open with a transition, poll
 * for a result, then close or hide and tell the parent. The state field carries control between
 * updates; startTransition sets the moving states and transitionFinished lets them end. A page
 * takes its poll result from its controls. Package sets are only recorded when requested and are
 * acquired by a later update, while packages taken through the use functions are acquired at once
 * and must load before the window opens. Header commands, black covers and footer texts are
 * counted or stored so that canEnd can undo them.
 */
#include "prg/mn/mnWindow.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "prg/mn/mnLoading.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// Order counts: {1, 2} and {2, 1} are different lists. The size is compared first so that
// std::equal stays within ids, and n of 0 allows a null pointer.
bool sameIds(const std::vector<std::uint32_t>& v, const std::uint32_t* ids, std::uint8_t n)
{
    return v.size() == n && (n == 0 || std::equal(v.begin(), v.end(), ids));
}

// The layer-0 transition does not hold a window back while it is idle,
// covering, or one of the two plain fades.
bool layerSettled()
{
    const transManager* m = transManagerPeek();
    // Transitions 0 and 1, or a negative number for none, pass whatever their state; higher ones
    // hold the window while coming in or going out.
    if (m == nullptr || m->rows[0].current < 0 || m->rows[0].current <= 1)
        return true;
    const std::int32_t s = transCurrentState(0);
    return s != kTransComingIn && s != kTransGoingOut;
}

struct Accumulator {
    std::uint32_t textures[16], layouts[16], texts[16];
    std::uint8_t textureCount = 0, layoutCount = 0, textCount = 0;
};
// One accumulator serves all windows, so a reset must come before a new set is gathered.
Accumulator gAcc;

void append(std::uint32_t* list, std::uint8_t* count, std::uint32_t n, const std::uint32_t* ids)
{
    // Each list holds 16 ids and the rest are dropped: with 14 held, adding 4 stores the first 2.
    // A null list adds nothing.
    for (std::uint32_t i = 0; i < n && ids != nullptr && *count < 16; ++i)
        list[(*count)++] = ids[i];
}

}  // namespace

// ---- package sets -----------------------------------------------------------------------------

std::int32_t mnPackageSet::request(mnWindow* w) const
{
    if (w == nullptr)
        return -1;
    w->started = 1;
    // A set equal in all three lists is not added again; its existing index is the answer.
    for (const mnPackageSetEntry& e : w->packageSets)
        if (sameIds(e.textures, textures, textureCount) && sameIds(e.layouts, layouts, layoutCount) &&
            sameIds(e.texts, texts, textCount))
            return e.index;
    mnPackageSetEntry e;
    // The index comes from a running 8-bit counter, not from the position in the list, so it stays
    // valid when older sets are removed. It wraps to 0 after 255.
    e.index = w->setCounter++;
    e.textures.assign(textures, textures + (textures != nullptr ? textureCount : 0));
    e.layouts.assign(layouts, layouts + (layouts != nullptr ? layoutCount : 0));
    e.texts.assign(texts, texts + (texts != nullptr ? textCount : 0));
    w->packageSets.push_back(std::move(e));
    return w->packageSets.back().index;
}

void mnPackageSetReset() { gAcc = Accumulator(); }
void mnPackageSetAddTextures(std::uint32_t n, const std::uint32_t* ids) { append(gAcc.textures, &gAcc.textureCount, n, ids); }
void mnPackageSetAddLayouts(std::uint32_t n, const std::uint32_t* ids) { append(gAcc.layouts, &gAcc.layoutCount, n, ids); }
void mnPackageSetAddTexts(std::uint32_t n, const std::uint32_t* ids) { append(gAcc.texts, &gAcc.textCount, n, ids); }

void mnPackageSetAdd(const mnPackageSet& s)
{
    mnPackageSetAddTextures(s.textureCount, s.textures);
    mnPackageSetAddLayouts(s.layoutCount, s.layouts);
    mnPackageSetAddTexts(s.textCount, s.texts);
}

// The answer points into the accumulator instead of copying the ids. Request the set before the
// next reset or add, which changes what the pointers show; request makes its own copies.
void mnPackageSetCurrent(mnPackageSet* out)
{
    if (out == nullptr)
        return;
    out->textures = gAcc.textures;
    out->layouts = gAcc.layouts;
    out->texts = gAcc.texts;
    out->textureCount = gAcc.textureCount;
    out->layoutCount = gAcc.layoutCount;
    out->textCount = gAcc.textCount;
}

// ---- windows ----------------------------------------------------------------------------------

mnWindow::mnWindow()
{
    // -1 marks a footer slot without text; the clear and show functions skip such slots.
    std::fill(std::begin(footerHelp), std::end(footerHelp), -1);
    std::fill(std::begin(footerShown), std::end(footerShown), -1);
}

mnWindow::~mnWindow()
{
    // Peek is used here, and a manager that is not there is passed over. Each listed id stands for
    // one successful acquire and is released once.
    if (mnOpsManager* m = mnOpsManagerPeek())
        for (std::uint32_t id : layoutPackages)
            m->release(id);
    if (mnTxsManager* m = mnTxsManagerPeek())
        for (std::uint32_t id : texturePackages)
            m->release(id);
    if (mnStrDataManager* m = mnStrDataManagerPeek())
        for (std::uint32_t id : textPackages)
            m->release(id);
    layoutPackages.clear();
    texturePackages.clear();
    textPackages.clear();
    while (!packageSets.empty())
        removeOldestPackageSet();
}

void mnWindow::sendToParent(std::int32_t code)
{
    sysActorMessage m;
    m.code = code;
    m.param = reinterpret_cast<std::uintptr_t>(this);
    m.force = 1;
    sysActorSendToParent(&m, this);
}

// A null message and code 0 are answered with true, though acceptMessage still sees code 0. Any
// other code gets acceptMessage's own answer.
bool mnWindow::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    const bool ok = acceptMessage(message->code, message->param);
    if (message->code == 2 || (message->code != 0 && !ok))
        return ok;
    return true;
}

void mnWindow::kill()
{
    killed = 1;
    // State 9 has no case in update and lies outside 2 to 8, so no further transition starts and
    // no package set is acquired.
    state = 9;
    sysActorGroup::kill();
}

// Takes back what the window put on the shared header, black cover and footer. The counters reach
// 0, so repeated calls undo nothing twice. This happens even when canEndStep then answers false.
bool mnWindow::canEnd()
{
    while (headerCommands > 0) {
        mnHeaderPopCommand();
        --headerCommands;
    }
    while (blackCovers > 0)
        releaseBlackCover();
    clearAllFooterHelp();
    return canEndStep();
}

void mnWindow::draw()
{
    drawStep1();
    drawStep2();
    drawStep3();
}

void mnWindow::setTransitions(std::int32_t open, std::int32_t close, std::int32_t reopen, std::int32_t hide, mnNode* r)
{
    openKind = open;
    closeKind = close;
    reopenKind = reopen;
    hideKind = hide;
    root = r;
    // Until started is set, update runs only updateStep2; from here on it runs the state machine.
    started = 1;
}

void mnWindow::setTransitions2(std::int32_t closeReopen, std::int32_t openHide, mnNode* r)
{
    // The close kind comes first in this function's arguments but second in setTransitions.
    // Passing (2, 3) gives open 3, close 2, reopen 2 and hide 3.
    setTransitions(openHide, closeReopen, closeReopen, openHide, r);
}

namespace {

template <class M>
bool usePackage(M* m, sysFileId id, std::vector<std::uint32_t>* list, std::uint8_t* started)
{
    // The id is listed only after a successful acquire, so the destructor never releases a package
    // this call failed to get.
    if (m == nullptr || m->acquire(id) == nullptr)
        return false;
    list->push_back(id);
    *started = 1;
    return true;
}

}  // namespace

bool mnWindow::useLayoutPackage(sysFileId id) { return usePackage(mnOpsManagerGet(), id, &layoutPackages, &started); }
bool mnWindow::useTexturePackage(sysFileId id) { return usePackage(mnTxsManagerGet(), id, &texturePackages, &started); }
bool mnWindow::useCommonTextPackage()
{
    return usePackage(mnStrDataManagerGet(), sysFileIdMenuCommonTexts, &textPackages, &started);
}

void mnWindow::removeOldestPackageSet()
{
    if (packageSets.empty())
        return;
    // Copied because the entry is erased before its ids are released. A set that update has not
    // acquired yet has nothing to give back.
    const mnPackageSetEntry e = packageSets.front();
    packageSets.erase(packageSets.begin());
    if (!e.acquired)
        return;
    if (mnOpsManager* m = mnOpsManagerPeek())
        for (std::uint32_t id : e.layouts)
            m->release(id);
    if (mnTxsManager* m = mnTxsManagerPeek())
        for (std::uint32_t id : e.textures)
            m->release(id);
    if (mnStrDataManager* m = mnStrDataManagerPeek())
        for (std::uint32_t id : e.texts)
            m->release(id);
}

void mnWindow::setFooterHelp(std::uint32_t index, std::int32_t textId)
{
    if (index >= 16)
        return;
    // Slot 14 has a fixed text: the caller's id is ignored.
    if (index == 14)
        textId = 0x6C0030;
    if (footerHelp[index] == textId)
        return;
    footerHelp[index] = textId;
    // Only an opening or open window writes to the footer at once. In other states the text is
    // just stored, and showFooterHelp sends it when the window has opened or reopened.
    if (state == 2 || state == 3) {
        mnFooterSetItem(index, std::uint32_t(textId));
        footerShown[index] = textId;
    }
}

void mnWindow::clearFooterHelp(std::uint32_t index)
{
    if (index >= 16 || footerHelp[index] == -1)
        return;
    mnFooterClearItem(index);
    footerHelp[index] = -1;
    footerShown[index] = -1;
}

void mnWindow::clearAllFooterHelp()
{
    for (std::uint32_t i = 0; i < 16; ++i)
        clearFooterHelp(i);
}

void mnWindow::showFooterHelp()
{
    for (std::uint32_t i = 0; i < 16; ++i)
        if (footerHelp[i] != -1) {
            mnFooterSetItem(i, std::uint32_t(footerHelp[i]));
            footerShown[i] = footerHelp[i];
        }
}

void mnWindow::pushHeaderCommand(std::int32_t value)
{
    mnHeaderPushCommand(value);
    ++headerCommands;
}

void mnWindow::holdBlackCover(std::int32_t arg)
{
    mnBlindHold(arg);
    ++blackCovers;
}

void mnWindow::releaseBlackCover()
{
    // Keeps the 8-bit count from wrapping below 0 and leaves covers alone that this window does
    // not hold.
    if (blackCovers == 0)
        return;
    mnBlindRelease();
    --blackCovers;
}

void mnWindow::showRoot()
{
    if (root == nullptr)
        return;
    root->visible = 1;
    root->setDisabled(0);
}

void mnWindow::hideRoot()
{
    if (root == nullptr)
        return;
    root->visible = 0;
    root->setDisabled(1);
}

void mnWindow::resume()
{
    // A started window goes through state 5 and stays undrawn until its packages are loaded again;
    // update then starts the reopen transition. One that is not started has no state machine to
    // wait in, so it is shown at once. The pause is lifted because a paused update would never
    // leave state 5.
    if (started) {
        zqNode::flags &= ~kUpdateHold;
        state = 5;
        paused = 0;
    } else {
        zqNode::flags &= ~(kUpdateHold | kDrawHold);
        startTransition(2);
        showRoot();
    }
    onResume();
}

void mnWindow::suspend()
{
    zqNode::flags |= kUpdateHold | kDrawHold;
    hideRoot();
    onSuspend();
}

void mnWindow::closeNow()
{
    clearAllFooterHelp();
    startTransition(1);
    // Sent as the closing starts; 7 follows from onClosed once the transition has finished. A
    // close asked for by pollResult sends only the 7.
    sendToParent(0x400002B);
}

void mnWindow::onClosed()
{
    // The window is held and its root hidden before the parent hears of it. onHidden, in contrast,
    // only sends its message.
    suspend();
    sendToParent(7);
}

void mnWindow::onHidden() { sendToParent(8); }

bool mnWindow::packagesLoaded()
{
    // The check goes on after the first package that is not ready, so one call asks for every
    // absent one. A manager that is null counts as having nothing to wait for.
    bool all = true;
    const auto check = [&](mnPackageManager* m, const std::vector<std::uint32_t>& ids) {
        if (m == nullptr)
            return;
        for (std::uint32_t id : ids) {
            if (m->find(id) == nullptr) {
                m->acquire(id);
                all = false;
                continue;
            }
            if (m->readyState(id) == kMnPackageLoaded)
                continue;
            all = false;
            // failedPackage keeps the first failed id and doubles as the logged mark, so later
            // failures are not printed. The answer stays false, which keeps the window in state 0
            // or 5.
            if (m->failed(id) && failedPackage == 0) {
                failedPackage = id;
                std::fprintf(stderr, "menu: a window waits for data package 0x%08X, which will never load\n",
                             unsigned(id));
            }
        }
    };
    check(mnOpsManagerGet(), layoutPackages);
    check(mnTxsManagerGet(), texturePackages);
    check(mnStrDataManagerGet(), textPackages);
    return all;
}

bool mnWindow::transitionFinished() const
{
    if (root != nullptr) {
        // A frame range is finished when the root stops playing, or at once if it is invisible.
        // Otherwise the tree must have left currentAnim, which is one of 0 to 3, whereas the
        // resting tree is on 4.
        if (frameRange) {
            if (root->visible && root->playing())
                return false;
        } else if (root->isAnimeTree(currentAnim)) {
            return false;
        }
    }
    return layerSettled();
}

void mnWindow::startTransition(std::int32_t p)
{
    // Positions are 0 open, 1 close, 2 reopen and 3 hide; p must stay in that range, as it also
    // indexes frames. Kinds of 4 and up animate the root, and only if there is one.
    std::int32_t k = p == 0 ? openKind : p == 1 ? closeKind : p == 2 ? reopenKind : hideKind;
    if (k >= 4 && root != nullptr) {
        if (frameRange) {
            root->startFrame = frames[p][0];
            root->endFrame = frames[p][1];
            root->animFlags |= mnAnime::kPlaying | mnAnime::kRestart;
        } else {
            currentAnim = std::uint8_t(p);
            root->setAnimeTree(std::uint32_t(p), true);
        }
        // What remains is the screen part of a combined kind: 5 animates and then acts as kind 3,
        // 6 animates without a screen transition. So closing with kind 5 plays the root's
        // animation 1 and brings in transition 2 over 0.15.
        if (k == 5)
            k = 3;
        else if (k == 6)
            k = 0;
    } else if (k < 4 && root != nullptr && (p == 0 || p == 2)) {
        // Without an animation of its own, an opening root jumps straight to its resting look: the
        // last frame of the range, or animation 4.
        if (frameRange)
            root->setFrame(float(frames[p][1]));
        else
            root->setAnimeTree(4, true);
    }
    const transManager* m = transManagerPeek();
    // Opening and reopening remove whatever covers the screen, except transitions 0 and 1. Closing
    // and hiding bring a cover in, provided that enough transition kinds exist.
    if ((p == 0 || p == 2) && k != 0) {
        if (m != nullptr && m->rows[0].current != 0 && m->rows[0].current != 1)
            transOutCurrent(0, 0.15f);
    } else if (k == 2) {
        if (transKindCount() > 3)
            transIn(0, 3, 0.0f);
    } else if (k == 3) {
        if (transKindCount() > 2)
            transIn(0, 2, 0.15f);
    }
    static const std::uint8_t kStates[4] = {2, 4, 6, 7};
    state = kStates[p & 3];
}

void mnWindow::update()
{
    // Tested before the pause, so a paused window still ends. From 10 the counter goes to 11, then
    // 12, and the third update kills the window.
    if (state >= 10) {
        if (++state >= 13)
            kill();
        return;
    }
    if (!paused) {
        if (!started) {
            updateStep2();
        } else {
            // updateOpen runs from state 3 on and updateTransit from 4 on. The state is read again
            // between them, so a change made by updateOpen counts at once.
            if (state > 2) {
                updateOpen();
                if (state != 3)
                    updateTransit();
            }
            switch (state) {
            case 0:
                if (packagesLoaded())
                    state = 1;
                break;
            case 1:
                if (isReadyToOpen())
                    startTransition(0);
                break;
            case 2:
                if (!transitionFinished())
                    break;
                if (!frameRange && root != nullptr)
                    root->setAnimeTree(4, true);
                // Set before the hooks so that footer texts they set go out directly.
                // showFooterHelp then sends those stored earlier, and the first poll follows in
                // the same update.
                state = 3;
                onOpened();
                onFirstOpened();
                showFooterHelp();
                [[fallthrough]];
            case 3: {
                const std::int32_t r = pollResult();
                // Result 1 closes (position 1) and 2 hides (position 3); any other value leaves
                // the window open.
                if (r == 1 || r == 2) {
                    clearAllFooterHelp();
                    startTransition(r == 1 ? 1 : 3);
                    if (mnEasyHelp* help = mnEasyHelpPeek())
                        help->hide();
                }
                break;
            }
            case 4:
                if (transitionFinished()) {
                    // Stored before the call, so that a new state set from within onClosed is not
                    // overwritten.
                    state = 8;
                    onClosed();
                }
                break;
            case 5:
                if (packagesLoaded() && isReadyToResume()) {
                    zqNode::flags &= ~kDrawHold;
                    startTransition(2);
                    showRoot();
                    onResume();
                }
                break;
            case 6:
                if (transitionFinished()) {
                    state = 3;
                    onOpened();
                    onReopened();
                    showFooterHelp();
                }
                break;
            case 7:
                if (transitionFinished()) {
                    state = 8;
                    onHidden();
                }
                break;
            default:
                break;
            }
            if (state >= 2 && state <= 7)
                updateActive();
        }
    }
    // Outside the pause and started tests, so sets are acquired even while paused. Only
    // packagesLoaded holds up the opening, and it does not look at these sets.
    if (state >= 2 && state <= 8)
        for (mnPackageSetEntry& e : packageSets) {
            if (e.acquired)
                continue;
            if (mnTxsManager* m = mnTxsManagerGet())
                for (std::uint32_t id : e.textures)
                    m->acquire(id);
            if (mnOpsManager* m = mnOpsManagerGet())
                for (std::uint32_t id : e.layouts)
                    m->acquire(id);
            if (mnStrDataManager* m = mnStrDataManagerGet())
                for (std::uint32_t id : e.texts)
                    m->acquire(id);
            e.acquired = 1;
        }
}

void mnWindowEndDelayed(mnWindow* w)
{
    if (w == nullptr)
        return;
    // Writing the state directly skips the closing transition, so update sends no 7 for this
    // window.
    w->state = 10;
    if (transKindCount() >= 4)
        transIn(0, 3, 0.0f);
}

// ---- pages ------------------------------------------------------------------------------------

mnPage::mnPage() { started = 1; }

mnPage::~mnPage()
{
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
}

// The window's part runs on each call, the page's teardown only once, guarded by ended. Since the
// teardown does not wait for the base answer, a canEndStep that is asked again finds root null and
// no controls.
bool mnPage::canEnd()
{
    const bool r = mnWindow::canEnd();
    if (!ended) {
        bool pending = false;
        for (const mnControlEntry& c : controls)
            pending = pending || (c.control != nullptr && mnControlPending(c.control));
        if (pending)
            if (mnEasyHelp* help = mnEasyHelpPeek())
                help->hide();
        for (mnControlEntry& c : controls)
            mnControlDestroy(c.control);
        controls.clear();
        delete root;
        root = nullptr;
        ended = 1;
    }
    return r;
}

void mnPage::onReopened()
{
    // 253 is the neutral result. A 254 or 255 left from before would close or hide the page again
    // on its next poll.
    for (mnControlEntry& c : controls)
        if (c.control != nullptr)
            mnControlSetResult(c.control, 253);
}

// Updates every enabled control first and then compares all results. They must agree: 254 and 254
// close the page, 254 and 253 become 253 and keep it open. A disabled control is not updated but
// its result still counts, and a page without controls stays open.
std::int32_t mnPage::pollResult()
{
    beforeControls();
    for (mnControlEntry& c : controls)
        if (c.enabled && c.control != nullptr)
            mnControlUpdate(c.control);
    std::int32_t code = -1;
    for (const mnControlEntry& c : controls) {
        if (c.control == nullptr)
            continue;
        const std::int32_t r = mnControlResult(c.control);
        if (code == -1)
            code = r;
        else if (code != r) {
            code = 253;
            break;
        }
    }
    return resultFromCode(code == -1 ? 253 : code);
}

void mnPage::updateTransit()
{
    for (mnControlEntry& c : controls)
        if (c.control != nullptr)
            mnControlSyncFocus(c.control);
}

void mnPage::onOpened()
{
    for (mnControlEntry& c : controls)
        if (c.control != nullptr)
            mnControlRestoreCursor(c.control);
}

// 254 asks to close and 255 to hide, in the numbers that update's state 3 expects.
std::int32_t mnPage::resultFromCode(std::int32_t code)
{
    if (code == 254)
        return 1;
    if (code == 255)
        return 2;
    return 0;
}

// ---- layout containers ------------------------------------------------------------------------

void mnWindowContainer::createChild(const mnChildEntry& entry)
{
    const mnNodeRec* rec = layout != nullptr ? layout->node(entry.node) : nullptr;
    if (rec != nullptr && rec->kind == 2) {
        // A group that could not be made is not stored, so choiceGroup indexes count only existing
        // groups. Kind 2 never reaches the base version.
        if (mnObject* g = mnChoiceGroupCreate(this, layout, entry.node, entry.slot))
            groups.push_back(g);
        return;
    }
    mnNode::createChild(entry);
}

mnWindowContainer* mnWindowCreate(const mnOpd* layout, std::uint32_t nodeIndex)
{
    auto* c = new (std::nothrow) mnWindowContainer();
    if (c == nullptr)
        return nullptr;
    // Attached without a parent, so the caller has to delete it; a page does so for its root in
    // canEnd.
    mnObjectAttach(c, nullptr);
    c->initFromLayout(layout, nodeIndex);
    return c;
}

mnWindowContainer* mnWindowCreateRoot(const mnOpd* layout) { return mnWindowCreate(layout, 0); }
