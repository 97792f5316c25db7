/*
 * Runs the page on which the ten conditions of the next match are chosen. The choice widget turns
 * pad input into a row and an entry, keeps the entries in the page's `entries` array and has the
 * page redraw itself through refresh. The constructor requests the packages, isReadyToOpen builds
 * the nodes once the layout can be found, and canEndStep deletes them again. resultFromCode
 * decides whether the page stays, leaves or opens the system settings menu, with `subScreen`
 * holding the state of that menu between calls. The entries go back to the option block and the
 * match settings when onClosed runs slEnvSettingStore.
 */
#include "prg/select/slEnvSetting.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slStadiumBackdrop.h"
#include "prg/select/slStadiumPackages.h"
#include "prg/system/task/sysActorMessage.h"

namespace {

constexpr std::int32_t kCurrentDevicePort = 16;
constexpr std::int32_t kSoundStep = 11;
// The rows' texts: 0 the label, 1 the entry.
constexpr std::uint32_t kEntryText = 1;
// Animations of a row: focused, not focused.
constexpr std::uint32_t kRowFocus = 6, kRowRest = 5;
// The stadium counter's animation is 7 + the stadium's id.
constexpr std::uint32_t kCounterAnimBase = 7;

// The parameter carries the sender's address, so a receiver can tell which child spoke, as
// acceptMessage does with message 2 below.
void sendUp(sysActor* from, std::int32_t code)
{
    sysActorMessage m;
    m.code = code;
    m.param = reinterpret_cast<std::uintptr_t>(from);
    m.force = 1;
    sysActorSendToParent(&m, from);
}

// Besides the places where the page goes away, showHelp comes here for a row without help, so this
// runs again on nearly every cursor move.
void hideHelpAndFooter()
{
    mnEasyHelpHide();
    if (mnFooter* f = mnFooterPeek())
        if (f->root != nullptr)
            f->root->setAnimeTree(8, true);
}

}  // namespace

// Items 0, 1, 3 and 4 have consecutive text ids, so the entry is added to a base: item 3, entry 2
// gives 0x00020060. Item 9 needs a table because its ids have a gap. Item 6 answers 0, since
// refresh takes stadium names from elsewhere.
std::uint32_t slEnvEntryText(std::int32_t item, std::int32_t entry)
{
    static constexpr std::uint32_t kOnOff[2] = {0x006C000A, 0x006C000B};
    static constexpr std::uint32_t kLevel[7] = {0x000200DC, 0x000200DD, 0x000200DE, 0x0002004A,
                                                0x0002004B, 0x0002004C, 0x0002004D};
    // This check also bounds the tables: the items that reach the default case (2, 5, 7 and 8)
    // have two entries, as kOnOff does.
    if (item < 0 || item >= kSlEnvItems || entry < 0 || entry >= kSlEnvCounts[item])
        return 0;
    switch (item) {
    case 0:
        return 0x00020112u + std::uint32_t(entry);
    case 1:
        return 0x0002000Bu + std::uint32_t(entry);
    case 3:
    case 4:
        return 0x0002005Eu + std::uint32_t(entry);
    case 6:
        return 0;
    case 9:
        return kLevel[entry];
    default:
        return kOnOff[entry];
    }
}

// ---- the choice widget --------------------------------------------------------------------

slEnvSettingChoice::slEnvSettingChoice(slEnvSetting* p, std::int32_t port) : page(p) { setChoiceGroup(nullptr, port); }

void slEnvSettingChoice::move(std::int32_t d)
{
    // There are eleven positions, the ten items and the leave row. Adding 11 keeps the dividend
    // from going negative, as % would then give a negative row: up from row 0 is (0 - 1 + 11) % 11
    // = 10, down from row 10 is 22 % 11 = 0.
    row = (row + d + kLeaveRow + 1) % (kLeaveRow + 1);
    // With KLV_LOG_STATUS set, the row under the cursor is logged as it
    // changes, for whoever watches the game run.
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "conditions: cursor on %d\n", int(row));
    page->refresh();
    page->showHelp();
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundStep);
}

void slEnvSettingChoice::change(std::int32_t d)
{
    // The leave row is 10 and has no entries; without this return it would index past
    // kSlEnvCounts.
    if (row < 0 || row >= kSlEnvItems)
        return;
    const std::int32_t n = kSlEnvCounts[row];
    // Wraps like the row does: left from entry 0 of item 1, which has six entries, gives (0 - 1 +
    // 6) % 6 = 5.
    page->entries[row] = (page->entries[row] + d + n) % n;
    page->refresh();
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundStep);
}

void slEnvSettingChoice::onDecide() { result = row == kLeaveRow ? kClose : kSystemSettings; }

// ---- the page ---------------------------------------------------------------------------

slEnvSetting* slEnvSettingCreate() { return new (std::nothrow) slEnvSetting(); }

// Each flag in `requested` keeps whether its request was accepted, so that the destructor gives
// back only what was really taken.
slEnvSetting::slEnvSetting()
{
    if (mnLoader* l = mnPackLoader())
        requested[0] = l->request(kSlEnvTextures) ? 1 : 0;
    if (mnLoader* l = mnLayoutLoader())
        requested[1] = l->request(kSlEnvLayouts) ? 1 : 0;
    mnHeaderGet();
}

slEnvSetting::~slEnvSetting()
{
    // `root` points into the tree under layoutRoot, so it is cleared before the tree goes and the
    // base class is not left with a dangling pointer. The nodes are deleted before the packages
    // they came from are given back. After canEndStep the pointers are null and the delete does
    // nothing.
    if (root == pageRoot)
        root = nullptr;
    delete layoutRoot;
    layoutRoot = nullptr;
    pageRoot = nullptr;
    if (requested[0] != 0)
        if (mnLoader* l = mnPackLoader())
            l->giveBack(kSlEnvTextures);
    if (requested[1] != 0)
        if (mnLoader* l = mnLayoutLoader())
            l->giveBack(kSlEnvLayouts);
}

// On failure a layoutRoot already made stays in place; canEndStep or the destructor frees it.
// `root` is set only after all checks have passed.
bool slEnvSetting::build()
{
    mnOpd* layout = mnDataFind(kSlEnvLayoutName);
    if (layout == nullptr)
        return false;
    mnTex::resolve(layout);
    layoutRoot = mnNodeCreate(nullptr, layout, 0, 0xFFFF);
    if (layoutRoot == nullptr || layoutRoot->childNodes.empty()) {
        std::fprintf(stderr, "environment setting: layout \"%s\" has no page root under node 0\n", kSlEnvLayoutName);
        return false;
    }
    pageRoot = layoutRoot->childNodes.front();
    if (pageRoot->childNodes.size() < 3 || pageRoot->childNodes[0]->childNodes.size() < kSlEnvGroup0Items ||
        pageRoot->childNodes[1]->childNodes.size() < kSlEnvGroup1Items) {
        std::fprintf(stderr, "environment setting: layout \"%s\" lacks the rows of its two groups\n",
                     kSlEnvLayoutName);
        return false;
    }
    choice = new (std::nothrow) slEnvSettingChoice(this, kCurrentDevicePort);
    if (choice == nullptr)
        return false;
    controls.push_back({choice, 1});
    // The check must come before the load. A stadium byte of 11 is not in the table and becomes 5
    // here, which loads as entry 5; unchecked, it would load as entry 0.
    slEnvOptionCheck(slOptionBlock());
    slEnvChoicesLoad(slOptionBlock(), entries);
    openKind = closeKind = reopenKind = hideKind = 4;
    root = pageRoot;
    pageRoot->setAnimeTree(5, true);
    refresh();
    return true;
}

bool slEnvSetting::isReadyToOpen()
{
    if (built != 0)
        return true;
    // A failed package must not keep the page waiting for a layout that never comes: it goes on to
    // build, which fails and sets `built` to 2.
    const bool failed = mnOpsManagerPeek() != nullptr && mnOpsManagerPeek()->failed(kSlEnvLayoutPackage);
    if (!failed && mnDataFind(kSlEnvLayoutName) == nullptr)
        return false;
    if (!build()) {
        std::fprintf(stderr, "environment setting: the page cannot be built\n");
        // Ready although nothing was built: resultFromCode then answers 2 at once, so the flow is
        // not held up.
        built = 2;
        return true;
    }
    built = 1;
    return true;
}

// Rows 0 to 6 are children of group 0, rows 7 to 9 children of group 1 (row 8 is its child 1), and
// row 10 is the third group's node itself.
static mnNode* rowNode(mnNode* pageRoot, std::int32_t row)
{
    if (pageRoot == nullptr)
        return nullptr;
    const std::size_t group = row < kSlEnvGroup0Items ? 0 : row < kSlEnvItems ? 1 : 2;
    if (group >= pageRoot->childNodes.size())
        return nullptr;
    mnNode* g = pageRoot->childNodes[group];
    if (group == 2)
        return g;
    const std::size_t index = std::size_t(group == 0 ? row : row - kSlEnvGroup0Items);
    return index < g->childNodes.size() ? g->childNodes[index] : nullptr;
}

void slEnvSetting::refresh()
{
    const std::int32_t focused = choice != nullptr ? choice->row : slEnvSettingChoice::kLeaveRow;
    for (std::int32_t i = 0; i <= kSlEnvItems; ++i) {
        mnNode* n = rowNode(pageRoot, i);
        if (n == nullptr)
            continue;
        n->setAnimeTree(i == focused ? kRowFocus : kRowRest, false);
        if (i == kSlEnvItems)
            continue;
        // Entry 4 is stadium 4: its name, "5 / 12" and animation 11. Entry 11 is id 12: the random
        // text, "12 / 12" and animation 19.
        if (i == kSlEnvStadiumItem) {
            const std::uint8_t id = kSlEnvStadiums[entries[i] % 12];
            mnNodeSetText(n, kEntryText,
                    id == kSlEnvRandomStadium ? mnStrGet(0x000200B4) : datmanStadiumName(id));
            // The stadium counter: its position among the twelve.
            mnNode* counterNode = n->childNodes.empty() ? nullptr : n->childNodes.front();
            char counter[24];
            std::snprintf(counter, sizeof counter, "%d / %d", entries[i] + 1, 12);
            mnNodeSetText(counterNode, 0, counter);
            // Each stadium of the list has an animation of its own: 7 + its id.
            if (counterNode != nullptr)
                counterNode->setAnimeTree(kCounterAnimBase + id, false);
            continue;
        }
        mnNodeSetText(n, kEntryText, mnStrGet(slEnvEntryText(i, entries[i])));
    }
}

void slEnvSetting::showHelp()
{
    // Only the fifth item of the first group has a help text.
    if (choice != nullptr && choice->row == 5) {
        const char* text = mnStrGet(kSlEnvHelpItem5);
        mnEasyHelpShow(text != nullptr ? text : "");
    } else {
        hideHelpAndFooter();
    }
}

// With the random stadium chosen, each call draws again, so a second call can give the match
// another stadium while the option block keeps 12.
void slEnvSettingStore(slEnvSetting* page)
{
    if (page == nullptr)
        return;
    // Without a stadium page in the flow this page's stadium is the match's.
    const mnSceneScreens& s = mnSceneScreensGet();
    const bool toRecord = s.hasStadiumChoice == nullptr || !s.hasStadiumChoice();
    slEnvChoicesStore(page->entries, slOptionBlock(), slOptionMatchSettings(), toRecord);
}

void slEnvSetting::onOpened()
{
    mnPage::onOpened();
    mnHeaderGet();
    slStadiumBackdropPlay(0, 0);
    if (choice != nullptr)
        choice->result = mnControl::kStay;
    showHelp();
}

void slEnvSetting::onResume()
{
    if (choice != nullptr)
        choice->result = mnControl::kStay;
    showHelp();
}

// The three state checks run in sequence, not as alternatives, so one call can go from kNone
// through kRequested to kOpen, or, when no menu is made, through kReturned back to kNone. An
// answer of 0 keeps the page.
std::int32_t slEnvSetting::resultFromCode(std::int32_t code)
{
    firstStep = 0;
    if (built == 2)
        return 2;
    std::int32_t answer = 0;
    if (subScreen == kNone) {
        if (code == mnControl::kClose) {
            slStadiumBackdropPlay(1, 1);
            return 1;
        }
        if (code == mnControl::kHide) {
            // The code equals kSlBgMsgBack, which moves the exhibition background back a station.
            sendUp(this, 0x4000001);
            return 2;
        }
        if (code == slEnvSettingChoice::kSystemSettings) {
            subScreen = kRequested;
            if (choice != nullptr)
                choice->result = mnControl::kStay;
            slStadiumBackdropPlay(1, 1);
        }
    }
    if (subScreen == kRequested) {
        hideHelpAndFooter();
        systemMenu = slSysMenuCreate();
        if (systemMenu != nullptr) {
            sysActorGroupAdd(this, systemMenu);
            subScreen = kOpen;
            if (pageRoot != nullptr)
                pageRoot->visible = 0;
            // The page's controls rest while the menu is in front. They are enabled again in the
            // kReturned step below, whereas acceptMessage already makes the page visible.
            for (mnControlEntry& c : controls)
                c.enabled = 0;
        } else {
            // No menu could be made: back as if it had returned.
            subScreen = kReturned;
            slStadiumBackdropPlay(0, 0);
        }
    }
    if (subScreen == kReturned) {
        subScreen = kNone;
        for (mnControlEntry& c : controls)
            c.enabled = 1;
        if (choice != nullptr)
            choice->result = mnControl::kStay;
        showHelp();
    }
    return answer;
}

bool slEnvSetting::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // Only the end of the page's own menu counts, hence the address comparison. The pointer is
    // dropped here, and the next resultFromCode call finishes the return.
    if (code == 2 && systemMenu != nullptr && param == reinterpret_cast<std::uintptr_t>(systemMenu)) {
        systemMenu = nullptr;
        subScreen = kReturned;
        if (pageRoot != nullptr)
            pageRoot->visible = 1;
        slStadiumBackdropPlay(0, 0);
        return false;
    }
    return true;
}

// The entries are stored on this way out; onHidden does not store them.
void slEnvSetting::onClosed()
{
    slEnvSettingStore(this);
    hideHelpAndFooter();
    if (pageRoot != nullptr)
        pageRoot->visible = 0;
    mnPage::onClosed();
}

void slEnvSetting::onHidden()
{
    hideHelpAndFooter();
    mnPage::onHidden();
}

// Frees the nodes but not the packages, which the destructor gives back. With pageRoot null,
// rowNode answers null and a late refresh draws nothing.
bool slEnvSetting::canEndStep()
{
    hideHelpAndFooter();
    if (root == pageRoot)
        root = nullptr;
    delete layoutRoot;
    layoutRoot = nullptr;
    pageRoot = nullptr;
    return true;
}
