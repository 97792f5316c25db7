/*
 * Drives the logo, licence and title screens as small state machines, each advanced by its own
 * updateStep2, with a millisecond stamp marking when the current wait began. The constructors
 * request the packages, a later step builds the nodes from them, and the destructors delete the
 * nodes before they give the packages back. Pad input and the demonstration go through two
 * replaceable function tables, gPads and gDemo. The free functions at the end make, test and
 * release the 3D object shared through slTopModel.
 */
#include "prg/select/slTitle.h"
#include "prg/select/slSysSave.h"

#include <cstdio>
#include <new>

#include "prg/gameSound/sndStream.h"
#include "prg/gi/gmDemo.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnDispObj.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadOwner.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/transManager.h"
#include "prg/select/slTransitions.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/pad/sysPadKeyboardPort.h"
#include "zq/zqClock.h"

dispObj* slTopModel = nullptr;

namespace {

constexpr std::int32_t kMainStatusProfileSetting = 3;
// The title's frame step is finished once it has reported its end.
constexpr std::int32_t kTitleDone = 14;

bool padConnected(std::int32_t pad) { return sysPadPortAnswers(pad); }

bool padHeld(std::int32_t pad, std::uint32_t control)
{
    if (const sysPadKeyboard* k = sysPadKeyboardPlaying(pad))
        return k->isHeld(control);
    const sysPadController* p = sysPadManagerGetPad(pad);
    return p != nullptr && p->isHeld(control);
}

bool padLocked() { return sysPadInputSuspended(); }

slPadReader gPads{&padConnected, &padHeld, &padLocked};

sysActor* demoStart(sysActor* owner, std::uint8_t argument) { return gmDemoCreate(owner, argument); }

slDemoLink gDemo{&demoStart, &gmDemoCount};

// A match host lives (the demonstration, or a match opened under the title
// by the test switch): the title screens stand aside, hidden and deaf,
// until it is gone.
bool matchHostLives() { return gmBase::s_createCount > 0; }

// Hands the node over hidden, so the caller shows it when its picture is due; the caller also owns
// it and deletes it. Null means that the layout or the node is missing, which is logged, or that
// the node could not be made. show accepts null.
mnNode* makeNode(const char* layout, std::uint32_t node)
{
    mnOpd* l = mnDataFind(layout);
    if (l == nullptr || l->node(node) == nullptr) {
        std::fprintf(stderr, "title: layout \"%s\" has no node %u\n", layout, unsigned(node));
        return nullptr;
    }
    mnTex::resolve(l);
    mnNode* n = mnNodeCreate(nullptr, l, node, 0xFFFF);
    if (n != nullptr)
        n->visible = 0;
    return n;
}

void show(mnNode* n, bool on)
{
    if (n != nullptr)
        n->visible = on ? 1 : 0;
}

// The menu's music tracks (the streams of the music partition before the
// supporters' chants) in playlist row 0, once.
void slMenuMusicRow()
{
    // Set only after the row has taken its length, so a failed sndPlaylistSetCount is tried again
    // by the next startIntro.
    static bool done = false;
    if (done)
        return;
    constexpr std::int32_t kTracks = 0x18;
    if (!sndPlaylistSetCount(0, kTracks))
        return;
    for (std::int32_t i = 0; i < kTracks; ++i)
        sndPlaylistSetKey(0, i, kSndMusicFirstKey + std::uint32_t(i));
    done = true;
}

bool request(mnLoader* loader, sysFileId id) { return loader != nullptr && loader->request(id); }

// held is the flag stored from the request's result, so a refused request is not given back.
// Clearing it makes a second call do nothing.
void giveBack(mnLoader* loader, sysFileId id, std::uint8_t* held)
{
    if (*held != 0 && loader != nullptr)
        loader->giveBack(id);
    *held = 0;
}

}  // namespace

// The table is copied, so the caller's structure need not stay alive. All three pointers have to
// be set, because the screens call them without a test.
void slPadReaderSet(const slPadReader* reader) { gPads = reader != nullptr ? *reader : slPadReader{&padConnected, &padHeld, &padLocked}; }

void slDemoLinkSet(const slDemoLink& link) { gDemo = link; }

// ---- maker logo and licence ---------------------------------------------------------------

slTitleLogo::slTitleLogo()
{
    // The window runs its own frame step and takes no transitions of the base.
    started = 0;
    openKind = closeKind = reopenKind = hideKind = 0;
    requested[0] = request(mnPackLoader(), kSlLogoTextures) ? 1 : 0;
    requested[1] = request(mnLayoutLoader(), kSlLogoLayouts) ? 1 : 0;
    stateTime = zqGetTimeMs();
}

slTitleLogo::~slTitleLogo()
{
    releaseNodes();
    giveBack(mnPackLoader(), kSlLogoTextures, &requested[0]);
    giveBack(mnLayoutLoader(), kSlLogoLayouts, &requested[1]);
}

slTitleLogo* slTitleLogoCreate() { return new (std::nothrow) slTitleLogo(); }

// Clears the pointers without deleting, so it may run only before state 1 has made the nodes.
bool slTitleLogo::build()
{
    for (mnNode*& n : nodes)
        n = nullptr;
    return true;
}

void slTitleLogo::releaseNodes()
{
    for (mnNode*& n : nodes) {
        delete n;
        n = nullptr;
    }
}

bool slTitleLogo::canEndStep()
{
    releaseNodes();
    return true;
}

// State 0 clears, state 1 waits for the files and makes the nodes, and state 2 runs steps 0 to 3
// for each of the two pictures: reveal, wait for the reveal, hold, cover. State 4 has no case, so
// message 7 is sent once.
void slTitleLogo::updateStep2()
{
    if (matchHostLives()) {
        for (mnNode* n : nodes)
            show(n, false);
        aside = 1;
        return;
    }
    // Only the picture of the current screen comes back. stepTime was not moved, so time spent
    // aside counts towards the hold.
    if (aside != 0) {
        aside = 0;
        show(nodes[0], titleState == 2 && screen == 0);
        show(nodes[1], titleState == 2 && screen == 1);
    }
    const std::uint32_t now = zqGetTimeMs();
    switch (titleState) {
    case 0:
        if (build()) {
            titleState = 1;
            stateTime = now;
        }
        break;
    case 1:
        // makeNode is called once and does not retry, so the layouts requested in the constructor
        // must have been read by then.
        if (!sysFileThreadsIdle())
            break;
        nodes[0] = makeNode("title_zorvan", 0);
        for (std::uint32_t k = 0; k < 3; ++k)
            nodes[1 + k] = makeNode("title_licence_00", k);
        slCover(2, 0.0f);
        titleState = 2;
        stateTime = now;
        step = 0;
        stepTime = now;
        break;
    case 2:
        switch (step) {
        case 0:
            show(nodes[0], screen == 0);
            show(nodes[1], screen == 1);
            slReveal(2, 1.0f);
            step = 1;
            stepTime = now;
            break;
        case 1:
            if (transCurrentState(0) != kTransGoingOut) {
                step = 2;
                stepTime = now;
            }
            break;
        case 2: {
            // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to
            // 0x00000100 it gives 0x200, or 512 ms, and the picture stays.
            bool done = now - stepTime >= kSlLogoShowMs;
            // Only the licence can be skipped.
            if (!done && screen == 1 && !gPads.locked())
                for (std::int32_t pad = 0; pad < 4 && !done; ++pad)
                    done = gPads.connected(pad) && (gPads.held(pad, 8) || gPads.held(pad, 2));
            if (done) {
                step = 3;
                stepTime = now;
                // Kind 2 exists only when more than two kinds are registered. Without it no
                // transition starts here, and step 3 has nothing to wait for.
                if (transKindCount() > 2)
                    transIn(0, 2, 1.0f);
            }
            break;
        }
        case 3:
            if (transCurrentState(0) == kTransComingIn)
                break;
            ++screen;
            if (screen >= 2) {
                sendToParent(7);
                titleState = 4;
                stateTime = now;
            } else {
                step = 0;
                stepTime = now;
            }
            break;
        default:
            break;
        }
        break;
    case 3:
        if (transCurrentState(0) != kTransComingIn) {
            sendToParent(7);
            titleState = 4;
        }
        break;
    default:
        break;
    }
}

// ---- title ------------------------------------------------------------------------------

slTitleMain::slTitleMain(std::int32_t r) : request(r)
{
    started = 0;
    openKind = closeKind = reopenKind = hideKind = 0;
    // The leading :: picks the helper above; inside the class the plain name is the member
    // request.
    requested[0] = ::request(mnPackLoader(), kSlTitleTextures) ? 1 : 0;
    requested[1] = ::request(mnLayoutLoader(), kSlTitleLayouts) ? 1 : 0;
    stateTime = zqGetTimeMs();
}

slTitleMain::~slTitleMain()
{
    delete titleRoot;
    titleRoot = nullptr;
    giveBack(mnPackLoader(), kSlTitleTextures, &requested[0]);
    giveBack(mnLayoutLoader(), kSlTitleLayouts, &requested[1]);
}

slTitleMain* slTitleMainCreate(std::int32_t request) { return new (std::nothrow) slTitleMain(request); }

bool slTitleMain::isReadyToOpen() { return slTopModelReady(slTopModel); }

bool slTitleMain::canEndStep()
{
    delete titleRoot;
    titleRoot = nullptr;
    return true;
}

void slTitleMain::enter(std::int32_t s)
{
    titleState = s;
    stateTime = zqGetTimeMs();
}

void slTitleMain::startIntro()
{
    if (titleRoot != nullptr)
        titleRoot->setAnimeTree(0, true);
    // 0 says that tree 0 is playing; updateStep2 then looks for its end and starts tree 4. The
    // initial 255 keeps that from happening before the first intro.
    loopMarker = 0;
    slReveal(2, 0.15f);
    // The menu music comes in with the title (and again after a
    // demonstration match, which stops it): playlist row 0 holds the menu
    // tracks.
    slMenuMusicRow();
    mnMusicPlayTrack0();
}

// Starts the closing transition and leaves the rest to state 12, which sends message 7 once no
// transition is busy.
void slTitleMain::exit()
{
    if (transKindCount() > 3)
        transIn(0, 3, 0.15f);
    enter(12);
}

// dialogState is 0 for none, 1 for open and 2 for answered; while it is 1, state 8 takes neither a
// press nor idle time. If the dialog cannot be allocated it stays 0, and the title runs on without
// the notice.
void slTitleMain::openNotice(std::uint32_t textId)
{
    mnDialogH* d = new (std::nothrow) mnDialogH(16);
    if (d == nullptr)
        return;
    d->setup();
    d->setMessage(textId);
    d->setButtons(&kSlTitleNoticeButton, 1);
    dialog = d;
    dialogState = 1;
    sysActorGroupAdd(this, d);
}

// Reports a control that is held on pad 0, not a fresh press; the other pads cannot start the
// game.
bool slTitleMain::pressed() const
{
    if (!gPads.connected(0) || gPads.locked())
        return false;
    for (std::uint32_t b : {8u, 0u, 1u, 2u, 3u})
        if (gPads.held(0, b))
            return true;
    return gPads.held(0, kSysPadControlAccept);
}

// The bits 0xF0 are cleared on all four pads before pad 0 gets the main class, so no other pad
// keeps a class there: an id of 0x21 becomes 0x01. State 10 then waits for tree 1 before the title
// closes.
void slTitleMain::takePress()
{
    // The first controller becomes the menus' controller (the current
    // device of port 16).
    for (std::int32_t pad = 0; pad < 4; ++pad)
        if (sysPadController* p = sysPadManagerGetPad(pad))
            p->padId &= ~std::int32_t(0xF0);
    if (sysPadController* p = sysPadManagerGetPad(0))
        p->padId |= std::int32_t(kSysPadClassMain);
    slSysSavePortBecameMain(0);
    mnMainEnterStatus(kMainStatusProfileSetting);
    if (titleRoot != nullptr)
        titleRoot->setAnimeTree(1, true);
    enter(10);
}

void slTitleMain::startDemo()
{
    idleRestarts = 0;
    if (gDemo.start == nullptr)
        return;
    // The counter advances even if the start fails, so the next try uses another argument. It runs
    // 2, 6, 10 up to 254, and then 258 wraps to 2 in the byte.
    const std::uint8_t argument = demoArgument;
    // Only the computer-against-computer sub-mode is played: 4k + 2.
    demoArgument = std::uint8_t(demoArgument + 4);
    suspend();
    if (gDemo.start(this, argument) == nullptr) {
        // No demonstration: the title simply goes on.
        resume();
        return;
    }
    demoRunning = 1;
}

void slTitleMain::updateStep2()
{
    // demoRunning is tested as well because the title's own demonstration is a match host too;
    // without the test the title would stand aside for it.
    if (demoRunning == 0 && matchHostLives()) {
        if (aside == 0)
            suspend();
        aside = 1;
        return;
    }
    if (aside != 0) {
        aside = 0;
        // resume ends in state 8; entering 7 after it replays the intro and restarts the music.
        // The order matters, since the later enter wins.
        resume();
        enter(7);
        return;
    }
    if (demoRunning != 0) {
        // With a null count the demonstration is taken as over on the next step.
        if (gDemo.count != nullptr && gDemo.count() > 0)
            return;
        demoRunning = 0;
        resume();
        enter(7);
        return;
    }
    if (loopMarker == 0 && (titleRoot == nullptr || !titleRoot->isAnimeTree(0))) {
        if (titleRoot != nullptr)
            titleRoot->setAnimeTree(4, true);
        loopMarker = 4;
    }
    const std::uint32_t now = zqGetTimeMs();
    switch (titleState) {
    case 1:
        if (titleRoot == nullptr) {
            // A missing layout is waited for while files are still being read. Once the threads
            // are idle makeNode runs anyway, logs the missing layout and returns null, and the
            // title goes on without a picture.
            if (mnDataFind("title_main") == nullptr && !sysFileThreadsIdle())
                break;
            titleRoot = makeNode("title_main", 0);
            show(titleRoot, true);
        }
        // Requests 1 to 3 pass through state 7, which sees to the 3D object before the intro;
        // other values start the intro at once.
        if (request == 1 || request == 2) {
            openNotice(request == 1 ? kSlTitleNotice1 : kSlTitleNotice2);
            enter(7);
            request = 0;
        } else if (request == 3) {
            enter(7);
            request = 0;
        } else {
            enter(8);
            startIntro();
        }
        break;
    case 7:
        // The object is attached to the boot scene and not to the title, so it is not this
        // window's child. If it cannot be made the pointer stays null, which counts as ready.
        if (slTopModel == nullptr)
            if ((slTopModel = slTopModelCreate()) != nullptr)
                if (mnBootScene* boot = mnBootScenePeek())
                    sysActor::attachTo(boot, slTopModel);
        if (!slTopModelReady(slTopModel))
            break;
        startIntro();
        enter(8);
        break;
    case 8:
        // The idle wait has been running since state 8 was entered, so the length of the intro
        // counts towards it, but a press is ignored until the intro ends.
        if (slTransBusy() || (titleRoot != nullptr && titleRoot->isAnimeTree(0)))
            break;
        if (dialogState == 1)
            break;
        // acceptMessage only marks the answer; the dialog is removed here, and the idle wait
        // starts afresh.
        if (dialogState == 2) {
            if (dialog != nullptr) {
                sysActorGroupRemove(this, dialog);
                dialog->kill();
            }
            dialog = nullptr;
            dialogState = 0;
            stateTime = now;
            break;
        }
        if (now - stateTime >= kSlTitleIdleMs) {
            stateTime = now;
            if (++idleRestarts >= kSlTitleIdleRestarts)
                startDemo();
            break;
        }
        if (pressed()) {
            idleRestarts = 0;
            takePress();
        }
        break;
    case 10:
        if (titleRoot == nullptr || !titleRoot->isAnimeTree(1))
            exit();
        break;
    case 12:
        if (!slTransBusy()) {
            sendToParent(7);
            enter(kTitleDone);
        }
        break;
    default:
        break;
    }
}

void slTitleMain::resume()
{
    zqNode::flags &= ~(kUpdateHold | kDrawHold);
    showRoot();
    show(titleRoot, true);
    enter(8);
    idleRestarts = 0;
    mnMainEnterStatus(kMnStatusTitleLoop);
}

void slTitleMain::suspend()
{
    // The demonstration runs as the title's child and the title waits for
    // it in its own step: nothing of the title is held, it is only hidden.
    hideRoot();
    show(titleRoot, false);
}

bool slTitleMain::acceptMessage(std::int32_t code, std::uintptr_t)
{
    switch (code) {
    case 2:
        if (titleState == 13) {
            mnPadResetOwner();
            showRoot();
            enter(7);
        }
        return true;
    case 7:
    case 8:
        if (titleState == 8)
            dialogState = 2;
        return false;
    default:
        return true;
    }
}

// ---- the top menu's 3D object -------------------------------------------------------------

dispObj* slTopModelCreate()
{
    // Both requests are taken on behalf of the object and must be matched by one
    // slTopModelGiveBack. Loading only begins here: callers poll slTopModelReady, and they store
    // the pointer in slTopModel themselves.
    if (mnLoader* l = mnPackLoader())
        l->request(kSlTopTextures);
    if (mnLoader* l = mnLayoutLoader())
        l->request(kSlTopLayouts);
    dispObj* o = dispObjCreate();
    if (o == nullptr) {
        std::fprintf(stderr, "top menu: the 3D object of resource %u cannot be made\n", unsigned(kSlTopModelResource));
        // No object holds the requests just taken.
        slTopModelGiveBack();
        return nullptr;
    }
    dispObjLoadModel(o, kSlTopModelResource);
    return o;
}

bool slTopModelReady(const dispObj* object)
{
    return object == nullptr || dispObjIsLoaded(object) || dispObjFailed(object);
}

void slTopModelGiveBack()
{
    if (mnLoader* l = mnPackLoader())
        l->giveBack(kSlTopTextures);
    if (mnLoader* l = mnLayoutLoader())
        l->giveBack(kSlTopLayouts);
}

void slTopModelRelease(dispObj** object)
{
    // Runs before the null test, so the requests are given back even without an object; the caller
    // must still hold them.
    slTopModelGiveBack();
    if (object == nullptr || *object == nullptr)
        return;
    // The pointer passed in may be that of slTopModel itself, so the object is kept in a local
    // before it is cleared.
    dispObj* o = *object;
    *object = nullptr;
    if (slTopModel == o)
        slTopModel = nullptr;
    o->kill();
}
