// The pause menu.
#include "prg/gi/gmPauseCtrl.h"

#include <cstdio>
#include <new>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/game/gameManager.h"
#include "prg/gi/gmLater.h"
#include "prg/gi/gmPauseKicker.h"
#include "prg/gi/gmPauseMember.h"
#include "prg/gi/gmPauseOperation.h"
#include "prg/gi/gmPauseSquad.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/mnUtility/mnCursorFixed.h"
#include "prg/online2D/mnOverlay.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// Default message ids by item index. makeSubmenu copies all ten and then replaces entry 1 for
// control state 6 and entry 8 for match kinds 1 to 4.
constexpr std::uint32_t kItemTexts[giPauseCtrlPage::kItems] = {0xC0004u,  0xC001Cu, 0xB002Eu, 0xC0019u,  0x6C005Eu,
                                                              0xC0053u,  0xC001Du, 0x440000u, 0xA005Eu, 0x6C005Au};
// The instant replay comes with the replays' playback: until then the menu
// never starts one, so that the host never waits for a replay that cannot
// play.
constexpr bool kElsewhere[giPauseCtrlPage::kItems] = {false, false, false, false, false, false, true, false, false, false};

// Both creators may stay null. setItem keeps items 7 and 3 off while they are, and openSubPage
// tests them again before the call.
giPauseSystemMenuCreator gSystemMenuCreator = nullptr;
giPausePlayerSettingCreator gPlayerSettingCreator = nullptr;
// The header's title is cut to this many characters.
constexpr std::size_t kHeaderMax = 256;
// Indexes into the controller's modes, switched to kOff once an item is chosen and back to kPress
// when the menu returns.
constexpr std::int32_t kDecide = 1, kCancel = 2;
constexpr std::int32_t kPauseSound = 5;

const std::uint8_t* settings() { return slOptionMatchSettings(); }

// The stored cursor level of a port (byte 0 of its cursor word in the
// option block) and its live cursor word in the match settings.
std::uint8_t storedCursorLevel(std::int32_t port)
{
    // Level 0 means a fixed cursor. A missing option block or a port outside 0 to 7 gives 1, so it
    // counts as not fixed. Port 3 reads the byte at kSlOptCursorWords + 12.
    const std::uint8_t* o = slOptionBlock();
    return o != nullptr && port >= 0 && port < 8 ? o[kSlOptCursorWords + 4 * port] : 1;
}

const std::uint8_t* liveCursorWord(std::int32_t port)
{
    // Null stands for no settings or no such port; the callers treat it as a cursor that is not
    // fixed.
    const std::uint8_t* s = settings();
    return s != nullptr && port >= 0 && port < 8 ? s + kDatmanCondPadWords + 4 * port : nullptr;
}

std::uint8_t sideOfPort(std::int32_t port)
{
    // Only ports 0 to 3 have a side byte. Everything else gives 2, meaning neither side, so the
    // upper four entries of portSides start as 2.
    const std::uint8_t* s = settings();
    return s != nullptr && port >= 0 && port < 4 ? s[kDatmanCondPadSide + port] : 2;
}

// Neither side is played by a person: both sides' controlling-port bytes
// are 255.
bool noPersonPlays()
{
    // Without settings the answer is false, which leaves the menu's items as the other rules set
    // them.
    const std::uint8_t* s = settings();
    return s != nullptr && s[kDatmanCondComputerSide0] == 255 && s[kDatmanCondComputerSide1] == 255;
}

std::int32_t managerPhase()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? m->phase : 0;
}

}  // namespace

// ---- the controller -------------------------------------------------------------------------------

void giPauseCtrlControl::resumeByPad()
{
    // A press counts only while the result is kStay, so it cannot overwrite a state that still
    // waits to be worked off.
    if (result != kStay)
        return;
    mnSoundRequest(page->pause.pausePort, kPauseSound);
    // 277 leads resultFromCode to cancel the submenu and go on to 255. quitConfirmed stays 0 on
    // that path, which makes onClosed post 7 instead of a quit message.
    setResult(277);
}

// ---- the page ---------------------------------------------------------------------------------

giPauseCtrlPage::giPauseCtrlPage(const gmPauseRecord& record)
{
    pause = record;
    // Takes the starting picture that rereadPorts compares with later: which ports play with a
    // fixed cursor and on which side. Without it, a port that was fixed all along would be
    // prompted for its player after the first visit to the settings.
    for (std::int32_t p = 0; p < 8; ++p) {
        const std::uint8_t* live = liveCursorWord(p);
        fixedCursor[p] = live != nullptr && live[0] == 0 ? 1 : 0;
        portSides[p] = sideOfPort(p);
    }
    useLayoutPackage(sysFileIdMenuPauseLayouts);
    // The texts of the pause pages follow the language: they are in the
    // language's common text package.
    textPackages.push_back(sysFileIdMenuLangTexts);
}

giPauseCtrlPage::~giPauseCtrlPage()
{
    // The controller is one of these entries, so it is destroyed by the loop and afterwards only
    // its pointer is cleared.
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    // A page that has ended gave its root, the container, back already.
    if (ended)
        container = nullptr;
    // Reached with a live container only when the page never ended. root is cleared as well, so
    // that nothing that runs later in the destruction finds the deleted window through it.
    delete container;
    container = nullptr;
    root = nullptr;
}

gmSubScreenPage* giPauseCtrlPageCreate(sysActor*, const gmPauseRecord& record)
{
    return new (std::nothrow) giPauseCtrlPage(record);
}

// Without a controller the page reports 276, the same state a new controller starts in.
std::int32_t giPauseCtrlPage::state() const { return controller != nullptr ? controller->result : 276; }

void giPauseCtrlPage::setState(std::int32_t s)
{
    if (controller != nullptr)
        controller->setResult(s);
}

void giPauseCtrlPage::post(std::int32_t code) { sendToParent(code); }

std::uint8_t giPauseCtrlPage::controlStateOf(std::int32_t side) const
{
    // Any side other than 0 or 1 gives state 0 and never indexes teams.
    return side == 0 || side == 1 ? giPauseControlState(pause.teams[side]) : 0;
}

void giPauseCtrlPage::createController()
{
    // The allocation may fail. controller then stays null, which is why state, setState and the
    // key switching test it first.
    controller = new (std::nothrow) giPauseCtrlControl(this);
    if (controller == nullptr)
        return;
    controller->setChoiceGroup(nullptr, pause.pausePort);
    controller->modes[14] = mnControl::kPress;
    controls.push_back({controller, 1});
    // The first state: resultFromCode turns 276 into 275, 275 builds the submenu and header, and
    // 253 then waits for a choice.
    controller->setResult(276);
}

bool giPauseCtrlPage::isReadyToOpen()
{
    // Makes a repeated call harmless: the container and controller are built once. damaged is
    // tested too, because the controller may be missing after a failed allocation.
    if (controller != nullptr || damaged)
        return true;
    mnOpd* l = mnDataFind("pause_ctrl");
    // The layout is not there yet; false leaves everything unbuilt, so a later call starts afresh.
    if (l == nullptr)
        return false;
    mnTex::resolve(l);
    container = mnWindowCreateRoot(l);
    if (container == nullptr || container->childNodes.size() < 2) {
        // A page without its layout cannot be shown: the match resumes.
        std::fprintf(stderr, "pause: layout \"pause_ctrl\" lacks its two sub-nodes; play resumes\n");
        delete container;
        container = nullptr;
        damaged = 1;
        // The damaged page still needs a controller, since setState has nowhere else to keep the
        // 255 that ends it.
        createController();
        setState(255);
        return true;
    }
    // From here on a non-null container has at least two sub-nodes, so the other methods index
    // childNodes[0] without a size test.
    container->childNodes[0]->stopAnimeAtEndTree(1);
    container->childNodes[0]->visible = 0;
    // The frozen match shows through: the captured picture is not used.
    container->childNodes[1]->visible = 0;
    setTransitions(4, 4, 4, 4, container);
    createController();
    return true;
}

std::string giPauseCtrlPage::headerText() const
{
    // Ports count from 0 but are shown from 1: port 0 reads as 1.
    const std::string port = mnFormatInt(mnStrGet(0x6C0067), long(pause.pausePort) + 1);
    std::string s = std::string(mnStrGet(0xC000C)) + " " + port;
    // A text of 300 characters is cut to 255, one of 255 stays whole.
    if (s.size() >= kHeaderMax)
        s.resize(kHeaderMax - 1);
    return s;
}

void giPauseCtrlPage::pushHeader()
{
    // Rebuilt, not stacked: the page's title is on the header once.
    while (headerPushes > 0)
        popHeader();
    // Kept in a member so that the pointer handed to pushTitle stays valid after this call. It
    // changes only here, after the old title has been popped.
    header = headerText();
    if (mnHeader* h = mnHeaderGet())
        h->pushTitle(header.c_str());
    // Both counts rise even when there is no header object, so each push still has its matching
    // popHeader.
    ++headerCommands;
    ++headerPushes;
}

void giPauseCtrlPage::popHeader()
{
    // Popping with nothing pushed does nothing, so an item may pop the header without knowing
    // whether it is there.
    if (headerPushes == 0)
        return;
    mnHeaderPopCommand();
    if (headerCommands > 0)
        --headerCommands;
    --headerPushes;
}

void giPauseCtrlPage::showBlind()
{
    // The flag lets this be called again and again while taking a single hold on the cover, which
    // a single releaseBlind then gives back.
    if (!blindHeld) {
        holdBlackCover(2);
        blindHeld = 1;
    }
}

void giPauseCtrlPage::releaseBlind()
{
    if (blindHeld) {
        releaseBlackCover();
        blindHeld = 0;
    }
}

void giPauseCtrlPage::setItem(std::int32_t item, bool available)
{
    // Indexes outside the ten items are ignored, which protects itemOff.
    if (item < 0 || item >= kItems)
        return;
    // Asking for an item is not enough: item 6 stays off through kElsewhere whatever the record
    // says, and items 7 and 3 stay off until their creators are installed.
    const bool off = !available || kElsewhere[item] || (item == 7 && gSystemMenuCreator == nullptr) ||
                     (item == 3 && gPlayerSettingCreator == nullptr);
    // Stored before the submenu is told, and also without a submenu, because itemAvailable and the
    // cursor rules read this array.
    itemOff[item] = off ? 1 : 0;
    if (submenu != nullptr)
        submenu->setChoiceDisabled(item, off);
}

void giPauseCtrlPage::cursorTo(std::int32_t item)
{
    // A move to an item that is off is dropped and the cursor stays where it was. Callers must
    // therefore set an item's availability before moving to it.
    if (!itemAvailable(item))
        return;
    cursorItem = item;
    if (submenu != nullptr)
        submenu->setCursor(item);
}

void giPauseCtrlPage::makeSubmenu()
{
    // The old submenu goes first, so that the page never has two children answering for the menu.
    if (submenu != nullptr) {
        submenu->kill();
        submenu = nullptr;
    }
    const std::int32_t kind = pause.matchMode;
    for (std::int32_t i = 0; i < kItems; ++i)
        itemTexts[i] = kItemTexts[i];
    // State 6 on either side is enough to change the text of item 1, not only on the pausing side.
    if (controlStateOf(0) == 6 || controlStateOf(1) == 6)
        itemTexts[1] = 0xC0029;
    if (kind >= 1 && kind <= 3)
        itemTexts[8] = 0x6C005A;
    else if (kind == 4)
        itemTexts[8] = 0xD0005;
    // Kinds 1 to 4 have no item 9. With a count of 9, itemAvailable(9) is false and a selection of
    // 9 is turned into -1 by acceptMessage.
    itemCount = kind >= 1 && kind <= 4 ? 9 : 10;

    submenu = mnSubmenuCreate(pause.pausePort);
    // Availability and cursor below are worked out even if the submenu could not be made.
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        submenu->setUp();
        submenu->setChoiceIds(itemTexts, itemCount);
    }
    for (std::int32_t i = 0; i < kItems; ++i)
        itemOff[i] = i < itemCount ? 0 : 1;
    // No item yet: -1 is never available, so the search at the end runs if none of the moves below
    // takes effect.
    cursorItem = -1;

    setItem(6, pause.replayAvailable != 0);
    // The rules below run from general to special, and a later one overrides an earlier one.
    // Moving the match kind, phase or no-person rules above this choice would let it switch their
    // items on again.
    if (pause.restrictedPause) {
        setItem(0, false);
        setItem(1, false);
        setItem(2, false);
        setItem(7, true);
        setItem(3, true);
        cursorTo(7);
    } else {
        setItem(0, true);
        setItem(1, controlStateOf(pause.pauseSide) < 7);
        setItem(2, true);
        cursorTo(0);
        setItem(7, true);
        setItem(3, true);
    }
    const std::int32_t port = pause.pausePort;
    // Item 4 needs both a stored level of 0 and a side. Level 0 on side 1 opens it; level 0 on
    // side 2, or level 1 on side 0, does not.
    setItem(4, !(storedCursorLevel(port) != 0 || sideOfPort(port) >= 2));
    setItem(5, true);
    if (kind == 4)
        setItem(2, false);
    // In phase 1 items 0, 1, 2 and 6 are closed and the cursor tries item 3. If no creator is
    // installed for item 3 that move is dropped, and the cursor is left on a closed item for the
    // search below.
    if (managerPhase() == 1) {
        for (std::int32_t i : {0, 1, 2, 6})
            setItem(i, false);
        cursorTo(3);
    }
    if (noPersonPlays()) {
        for (std::int32_t i : {0, 1, 2})
            setItem(i, false);
        // Comes after the phase rule, so item 5 wins when both apply.
        cursorTo(5);
    }
    // The cursor never rests on an item that cannot be chosen: the one
    // chosen last when it still can be, else the first that can.
    if (!itemAvailable(cursorItem)) {
        // chosenItem brings the cursor back to the item the player came from, if that is still
        // open.
        if (itemAvailable(chosenItem))
            cursorTo(chosenItem);
        // Ends at the first open item. With items 0 to 3 closed and chosenItem still -1, the
        // cursor lands on 4 if it is open, otherwise on 5.
        for (std::int32_t i = 0; i < itemCount && !itemAvailable(cursorItem); ++i)
            cursorTo(i);
    }

    cursorOnPitch = computeCursorOnPitch();
}

std::uint8_t giPauseCtrlPage::computeCursorOnPitch() const
{
    // No live word, or a level other than 0, means a free cursor and answers 1 at once.
    const std::uint8_t* live = liveCursorWord(pause.pausePort);
    if (live == nullptr || live[0] != 0)
        return 1;
    const gameTeamSheet& sheet = pause.teams[pause.pauseSide == 1 ? 1 : 0];
    // Byte 2 of the cursor word is looked for in the first eleven entries of the order only, so a
    // member further down gives 0.
    for (std::int32_t s = 0; s < 11; ++s)
        if (sheet.setup.order[s] == live[2])
            return 1;
    return 0;
}

void giPauseCtrlPage::rereadPorts()
{
    // Cleared first: afterwards a 1 can only mean that this call opened a prompt.
    promptPending = 0;
    const std::int32_t port = pause.pausePort;
    // (The submenu is built afresh on the way back, which applies the same
    // rules to items 1 and 4 from the record kept here.)
    if (storedCursorLevel(port) != 0 || sideOfPort(port) >= 2) {
        setItem(4, false);
        cursorOnPitch = 1;
    } else {
        setItem(4, true);
        cursorOnPitch = computeCursorOnPitch();
    }
    // The pausing port may have changed sides in the settings. The sub-pages pick their sheet by
    // pauseSide, so it follows; a port now without a side (2) leaves it as it was.
    const std::uint8_t side = sideOfPort(port);
    if (side < 2 && std::int32_t(side) != pause.pauseSide) {
        pause.pauseSide = side;
        setItem(1, controlStateOf(side) < 7);
    }
    for (std::int32_t p = 0; p < 4; ++p) {
        const std::uint8_t s = sideOfPort(p);
        const bool fixedAndSided = storedCursorLevel(p) == 0 && s < 2;
        bool prompt = false;
        // Three changes matter here. A port newly fixed is recorded and prompted, one no longer
        // fixed is only recorded, and one still fixed but moved from side 0 to side 1 is prompted
        // again.
        if (fixedAndSided && fixedCursor[p] == 0) {
            fixedCursor[p] = 1;
            portSides[p] = s;
            prompt = true;
        } else if (fixedCursor[p] != 0 && !fixedAndSided) {
            fixedCursor[p] = 0;
        } else if (fixedCursor[p] != 0 && s != portSides[p]) {
            portSides[p] = s;
            prompt = true;
        }
        if (!prompt)
            continue;
        // Every port that now plays with a fixed cursor chooses its player,
        // one after another, on both sides' cursor blocks.
        slFixedCursorOpenerRecord opener;
        // The prompt gets both sides' cursor blocks and squad sizes, read from the record's sheets
        // and so including the edits made during this pause.
        for (std::int32_t d = 0; d < 2; ++d) {
            giPauseCursorBlock(pause.teams[d], opener.sides[d].data());
            giPauseSquad q;
            giPauseSquadRead(pause.teams[d], &q);
            opener.sideBytes[d] = q.squadSize;
        }
        // If the sequence cannot be made, promptPending stays 0 and afterPortsReread goes straight
        // back to the menu.
        if (slFixedCursorSequence* seq = slFixedCursorSequenceCreate(opener, 1)) {
            fixedCursorPrompt = seq;
            sysActorGroupAdd(this, seq);
            promptPending = 1;
        }
        break;
    }
}

void giPauseCtrlPage::buildSubmenu()
{
    makeSubmenu();
    pushHeader();
    showBlind();
}

void giPauseCtrlPage::backToMenu(bool withBlind)
{
    // Built anew instead of shown again, because the sheets, the pausing side or the port settings
    // may have changed on the page just left.
    makeSubmenu();
    pushHeader();
    if (withBlind)
        showBlind();
    // Undoes what openSubPage hid.
    if (container != nullptr)
        container->visible = 1;
    if (controller != nullptr) {
        // acceptMessage switched both keys off when the item was chosen; without this the pad
        // could not resume the match from the returned menu.
        controller->modes[kDecide] = mnControl::kPress;
        controller->modes[kCancel] = mnControl::kPress;
    }
    // The submenu's choice is accepted only in this state, so it is set last, once the menu is
    // complete.
    setState(253);
}

void giPauseCtrlPage::chooseItem(std::int32_t item)
{
    // Remembered beyond this call: it places the cursor on the way back, sets the style of the
    // quit question and selects the quit message in onClosed and onHidden.
    chosenItem = item;
    switch (item) {
    // Items 0 to 5 and 7 set the state that resultFromCode hands to openSubPage. Items 3, 5 and 7
    // keep the black cover held, while 0, 1, 2 and 4 give it back first.
    case 0: releaseBlind(); setState(257); break;
    case 1: releaseBlind(); setState(260); break;
    case 2: releaseBlind(); setState(258); break;
    case 3: setState(261); break;
    case 4: releaseBlind(); setState(259); break;
    case 5: setState(265); break;
    case 6:
        releaseBlind();
        popHeader();
        if (container != nullptr)
            container->childNodes[0]->visible = 0;
        // Nothing is opened here; the page waits in 266 until message 0x4000013 brings the menu
        // back.
        setState(266);
        post(0x4000012);
        break;
    case 7: setState(262); break;
    case 8:
    case 9:
        popHeader();
        // Kind 4 leaves at once through 254, while the other kinds go to 267 and are asked first.
        setState(pause.matchMode == 4 ? 254 : 267);
        break;
    // acceptMessage passes -1 for a selection outside the list, which ends up here and closes the
    // menu as a resume.
    default: setState(255); break;
    }
}

void giPauseCtrlPage::openSubPage(std::int32_t s)
{
    const std::int32_t side = pause.pauseSide == 1 ? 1 : 0;
    mnWindow* page = nullptr;
    switch (s) {
    case 257:
        // The formation editor edits both sides' sheets of the pause record
        // and writes them back when it closes.
        page = dynamic_cast<mnWindow*>(formEditorCreate(pause.teams, pause.matchMode, pause.pausePort));
        break;
    case 258:
        // This page works through a pointer into the record, whereas the kicker page below copies
        // the sheet and has its result copied back by acceptMessage.
        page = memberPage = giPauseMemberPageCreate(&pause.teams[side], pause.pausePort, pause.matchMode == 4 ? 1 : 0);
        break;
    case 260:
        page = kickerPage = giPauseKickerPageCreate(pause.teams[side], side, pause.pausePort, controlStateOf(side));
        break;
    case 265: page = controlsPage = giPauseOperationPageCreate(pause.pausePort); break;
    case 259: {
        giPauseSquad q;
        giPauseSquadRead(pause.teams[side], &q);
        mnSideRecord block{};
        giPauseCursorBlock(pause.teams[side], block.data());
        page = fixedCursorPage = slFixedCursorPageCreate(block, q.squadSize, pause.pausePort, side);
        break;
    }
    case 261:
        if (gPlayerSettingCreator != nullptr) {
            const std::int32_t kind = pause.matchMode;
            const std::int32_t mode = kind >= 1 && kind <= 3 ? 2 : (kind == 4 ? 4 : 1);
            page = playerSetting = gPlayerSettingCreator(pause.pausePort, mode);
        }
        break;
    case 262:
        if (gSystemMenuCreator != nullptr)
            page = systemMenu = gSystemMenuCreator(pause.pausePort);
        break;
    default: break;
    }
    // Covers a missing creator, a failed allocation and a state without a page. Staying on would
    // leave the menu with its keys off and no child to end the wait.
    if (page == nullptr) {
        // Nothing to open: the menu is in front again.
        backToMenu(true);
        return;
    }
    if (container != nullptr)
        container->visible = 0;
    if (submenu != nullptr)
        submenu->hold();
    // As a child, the page sends its end here as message 7 or 8, and 266 is the state in which the
    // general branches of acceptMessage take it.
    sysActorGroupAdd(this, page);
    setState(266);
}

void giPauseCtrlPage::openQuitQuestion()
{
    const std::int32_t kind = pause.matchMode;
    // Item 8 gives style 3 and item 9 style 2, but only kind 0 uses it; the other kinds ask a
    // different text in style 2.
    quitStyle = chosenItem == 8 ? 3 : 2;
    std::uint32_t text = 0x12B0082;
    std::int32_t style = 2;
    if (kind == 0) {
        text = 0x440018;
        style = quitStyle;
    }
    questionText = text;
    mnDialogAgreement* d = mnDialogAgreementCreate(text, pause.pausePort);
    if (d == nullptr) {
        // Back in state 253 with quitDialog still null, which is how resultFromCode knows not to
        // move on to 274.
        backToMenu(false);
        return;
    }
    d->setStyle(style);
    quitDialog = d;
    sysActorGroupAdd(this, d);
}

// Works off the state left in the controller. 1 is returned only for 254 and 255, which end the
// page; all others give 0 and mostly set the next state. 253, 266 and 274 fall to the default and
// simply wait for a message.
std::int32_t giPauseCtrlPage::resultFromCode(std::int32_t code)
{
    switch (code) {
    case 276: setState(275); return 0;
    case 275:
        buildSubmenu();
        setState(253);
        return 0;
    // Marked before the page ends, since onClosed tells a quit from a resume by this flag alone.
    case 254: quitConfirmed = 1; return 1;
    case 255: return 1;
    case 277:
        if (submenu != nullptr)
            submenu->cancel();
        post(0x300002A);
        setState(255);
        return 0;
    case 256: setState(266); return 0;
    case 267:
        openQuitQuestion();
        // Only an open dialog moves the page to 274; otherwise openQuitQuestion has already gone
        // back to the menu.
        if (quitDialog != nullptr)
            setState(274);
        return 0;
    case 268: setState(255); return 0;
    case 257:
    case 258:
    case 259:
    case 260:
    case 261:
    case 262:
    case 265: openSubPage(code); return 0;
    default: return 0;
    }
}

bool giPauseCtrlPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // The sender is known by its address in param. A null child never matches, so a page already
    // dropped cannot be mistaken for the sender.
    const auto from = [param](const void* child) {
        return child != nullptr && param == reinterpret_cast<std::uintptr_t>(child);
    };
    if (code == 7) {
        if (from(kickerPage)) {
            const std::int32_t side = pause.pauseSide == 1 ? 1 : 0;
            // Copied before the kill, while the page still exists, and before backToMenu, whose
            // makeSubmenu reads the control states from this sheet.
            pause.teams[side] = kickerPage->record;
            kickerPage->kill();
            kickerPage = nullptr;
            backToMenu(true);
        } else if (from(quitDialog)) {
            // The answer was to quit: the closing transition is changed before 254 ends the page.
            setTransitions2(5, 5, container);
            quitDialog = nullptr;
            setState(254);
        } else if (from(fixedCursorPage)) {
            fixedCursorPage->kill();
            fixedCursorPage = nullptr;
            post(0x400001A);
            backToMenu(true);
        } else if (from(playerSetting)) {
            playerSetting = nullptr;
            rereadPorts();
            afterPortsReread(true);
        } else if (from(submenu) && state() == 253) {
            post(0x300002A);
            // Keeps the pad's cancel from resuming the match while the chosen item is being worked
            // off.
            if (controller != nullptr)
                controller->modes[kDecide] = controller->modes[kCancel] = mnControl::kOff;
            const std::int32_t item = submenu->selected();
            // With nine items, a selection of 9 or a negative one becomes -1.
            chooseItem(item >= 0 && item < itemCount ? item : -1);
        } else if (state() == 266) {
            if (from(fixedCursorPrompt))
                fixedCursorPrompt = nullptr;
            post(0x400001A);
            backToMenu(true);
        }
        return false;
    }
    if (code == 8) {
        if (from(quitDialog) && state() == 274) {
            quitDialog->kill();
            quitDialog = nullptr;
            // Items 8 and 9 never gave the black cover back, so no new hold is needed here.
            backToMenu(false);
        } else if (state() == 266) {
            if (from(memberPage))
                memberPage = nullptr;
            if (from(controlsPage))
                controlsPage = nullptr;
            if (from(kickerPage)) {
                // A cancelled kicker page is dropped without copying its record, so the sheet in
                // pause.teams stays as it was.
                kickerPage->kill();
                kickerPage = nullptr;
            }
            if (from(fixedCursorPrompt))
                fixedCursorPrompt = nullptr;
            if (from(playerSetting)) {
                // The page kills itself after its cancel.
                playerSetting = nullptr;
                rereadPorts();
                post(0x400001A);
                releaseBlind();
                showBlind();
                afterPortsReread(true);
            } else if (from(fixedCursorPage)) {
                // A cancelled fixed-cursor page stays open: it goes here.
                fixedCursorPage->kill();
                fixedCursorPage = nullptr;
                post(0x400001A);
                backToMenu(true);
            } else {
                backToMenu(true);
            }
        } else {
            // A cancel from the menu itself, outside the waiting states, resumes the match by the
            // same 277 as the pad.
            if (controller != nullptr)
                controller->modes[kCancel] = mnControl::kOff;
            setState(277);
        }
        return false;
    }
    if (code == 2 && systemMenu != nullptr && from(systemMenu)) {
        // The system menu ended: the pause menu is in front again, unless
        // a port now asks for its fixed player first.
        systemMenu = nullptr;
        playerSetting = nullptr;
        rereadPorts();
        // With a prompt pending the message is held back; the prompt's own end with code 7 posts
        // it from the branch for state 266.
        if (!promptPending)
            post(0x400001A);
        afterPortsReread(true);
        return false;
    }
    if (code == 0x4000013) {
        showBlind();
        backToMenu(true);
        return false;
    }
    // Everything not handled above is left to the caller.
    return true;
}

void giPauseCtrlPage::afterPortsReread(bool withBlind)
{
    // The flag is used up here, and 266 makes the prompt's end arrive in the branches that return
    // to the menu.
    if (promptPending) {
        // The prompt runs first; its end brings the menu back.
        if (controller != nullptr)
            controller->modes[kDecide] = controller->modes[kCancel] = mnControl::kOff;
        setState(266);
        promptPending = 0;
        return;
    }
    backToMenu(withBlind);
}

// A new creator counts from the next setItem, so a menu already on screen keeps the item off until
// it is rebuilt.
void giPauseSetSystemMenuCreator(giPauseSystemMenuCreator creator) { gSystemMenuCreator = creator; }
void giPauseSetPlayerSettingCreator(giPausePlayerSettingCreator creator) { gPlayerSettingCreator = creator; }

bool giPauseCtrlPage::handleMessage(sysActorMessage* message)
{
    // What the sub-pages tell the match goes on to the host with its data.
    if (message != nullptr && (message->code == 0x4000016 || message->code == 0x4000017 ||
                               message->code == 0x4000018 || message->code == 0x8000003)) {
        // The message itself is passed on, because post would send only the code and lose the
        // data. Without an owner it is dropped, but still counts as handled.
        if (owner != nullptr)
            sysActorSendToParent(message, this);
        return false;
    }
    return gmSubScreenPage::handleMessage(message);
}

void giPauseCtrlPage::onClosed()
{
    if (container != nullptr)
        container->childNodes[0]->visible = 1;
    // A resume or a broken layout: the parent gets 7 and none of the quit messages.
    if (!quitConfirmed) {
        post(7);
        return;
    }
    if (pause.matchMode == 4) {
        post(8);
        return;
    }
    if (chosenItem == 8)
        post(0x4000014);
    else if (chosenItem == 9)
        post(0x4000015);
    // Runs only after a confirmed quit of a kind other than 4. More than two kinds must exist for
    // the 2 passed to transIn to be in range.
    if (const transManager* t = transManagerPeek(); t != nullptr && t->kindCount > 2)
        transIn(0, 2, 0.0f);
}

void giPauseCtrlPage::onHidden()
{
    if (container != nullptr)
        container->childNodes[0]->visible = 1;
    // Unlike onClosed, this does not ask quitConfirmed: kind 4 posts 8, items 8 and 9 post their
    // quit message, and any other item posts nothing.
    if (pause.matchMode == 4)
        post(8);
    else if (chosenItem == 8)
        post(0x4000014);
    else if (chosenItem == 9)
        post(0x4000015);
}
