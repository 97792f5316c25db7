/*
 * Puts two team choices on one page, runs them through to a decision or a cancel, and stores and
 * reports the result. isReadyToOpen() builds the window and both side controls once the layouts
 * are loaded, and leaves both sides held. After that resultFromCode() drives everything through
 * subState: while it is kChoosing, choose() reads the result of the side controls and moves step
 * on, and decided() or cancelled() then picks the closing path. beforeControls() and
 * updateActive() pass the current teams between the sides, to the parent and to the pentagons.
 * hold() and activate() decide which side takes input.
 */
#include "prg/select/slTeamSelectPage.h"

#include <cstdio>
#include <new>

#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/select/slHomeAwayFrame.h"
#include "prg/select/slTeamData.h"
#include "prg/select/slTeamPentagon.h"
#include "prg/select/slTeamSelectControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqClock.h"

namespace {

constexpr std::int32_t kFooterHelpIndex = 12;
constexpr std::int32_t kFooterHelpText = 0x006C003A;
constexpr std::uint32_t kCancelQuestion = 0x006C0099;
constexpr std::int32_t kSoundCancel = 3;
constexpr std::uint32_t kAnimSecondSide = 5, kAnimDecided = 6, kAnimBothSides = 7, kAnimBackToFirst = 8;
constexpr std::int32_t kMsgTeam = 0x4000003, kMsgStored = 0x4000006, kMsgCancelled = 0x4000001;
constexpr std::uint32_t kMainControllerClass = 0x10;
// The same ids as slTeamSelectControl::kSide0Own and kSide1Own; the two places must stay equal,
// because isOwn() filters what the controls return.
constexpr std::int32_t kOwnTeams[2] = {298, 299};

bool isOwn(std::int32_t team) { return team == kOwnTeams[0] || team == kOwnTeams[1]; }

// A side's port byte of the saved side assignment: a port 0 to 3, else none.
std::int32_t sidePortByte(int side)
{
    // A missing option record and a byte above 3 both give kPortNone, so callers have a single
    // value to test.
    const std::uint8_t* b = slOptionLive(kSlRecControllingPorts + side);
    if (b == nullptr || *b > 3)
        return slTeamSelectPage::kPortNone;
    return *b;
}

}  // namespace

slTeamSelectPage::slTeamSelectPage(std::int32_t mode) : pageMode(std::uint8_t(mode))
{
    renew();
    sidePorts[0] = sidePortByte(0);
    sidePorts[1] = sidePortByte(1);
    // Both sides need a port of their own for simultaneous choosing. Port bytes 0 and 1 give mode
    // 1; 0 and 255 give mode 0, where sideSetup() puts both sides on kPortCurrent and they take
    // turns.
    controllerMode = sidePorts[0] != kPortNone && sidePorts[1] != kPortNone ? 1 : 0;
    useTexturePackage(sysFileIdMenuFlowTextures);
    useTexturePackage(sysFileIdMenuSelectTextures);
    useLayoutPackage(sysFileIdMenuFlowLayouts);
    useLayoutPackage(sysFileIdMenuSelectLayouts);
    setFooterHelp(kFooterHelpIndex, kFooterHelpText);
}

slTeamSelectPage::~slTeamSelectPage()
{
    // The controls go with the page base; the windows are the page's own.
    if (root == pageWindow)
        root = nullptr;
    // The base destructor runs after this body, so root has to be cleared first or it would still
    // point at the deleted window.
    delete pageWindow;
    pageWindow = nullptr;
}

slTeamSelectPage* slTeamSelectPage::create(std::int32_t mode) { return new (std::nothrow) slTeamSelectPage(mode); }

void slTeamSelectPage::renew() { stamp = zqGetTimeMs(); }

void slTeamSelectPage::sendValue(std::int32_t code, std::int32_t value)
{
    sysActorMessage m;
    m.code = code;
    // The cast through intptr_t keeps the sign: -1 for "no team" arrives with all bits set and
    // reads as -1 again when cast back to a signed type.
    m.param = std::uintptr_t(std::intptr_t(value));
    m.force = 1;
    sysActorSendToParent(&m, this);
}

void slTeamSelectPage::playPage(std::uint32_t anim)
{
    if (pageWindow != nullptr)
        pageWindow->setAnimeTree(anim, true);
}

void slTeamSelectPage::showPentagon1(bool on)
{
    if (slHomeAwayFrame* f = slHomeAwayFrame::current())
        if (slTeamPentagon* p = f->pentagon(1))
            p->setShown(on ? 1 : 0);
}

void slTeamSelectPage::sideSetup(std::int32_t ports[2], const std::int8_t* descriptors[2])
{
    for (int s = 0; s < 2; ++s) {
        ports[s] = controllerMode == 1 ? sidePorts[s] : kPortCurrent;
        descriptors[s] = kSlTeamSideDescriptor;
    }
}

// Returns false while either layout is not loaded yet, and nothing has been built by then, so a
// later call starts afresh. Once the window exists or broken is set, it returns true without
// building again.
bool slTeamSelectPage::isReadyToOpen()
{
    if (pageWindow != nullptr || broken != 0)
        return true;
    mnOpd* exhibition = mnDataFind("tmsl_exhibition");
    mnOpd* common = mnDataFind("tmsl_common");
    if (exhibition == nullptr || common == nullptr)
        return false;
    mnTex::resolve(exhibition);
    mnTex::resolve(common);
    // A refusal also answers true: the page counts as ready, and resultFromCode() then sees broken
    // and backs out. Returning false would leave the page waiting for a layout that cannot be
    // used.
    const auto refuse = [this](const char* what) {
        std::fprintf(stderr, "team selection: %s\n", what);
        broken = 1;
        delete pageWindow;
        pageWindow = nullptr;
        return true;
    };
    pageWindow = mnWindowCreate(exhibition, 0);
    if (pageWindow == nullptr)
        return refuse("layout \"tmsl_exhibition\" has no node 0");
    // Side 0 hangs on the page window itself and side 1 on its second child, which is why index 1
    // must exist.
    if (pageWindow->childNodes.size() < 2)
        return refuse("layout \"tmsl_exhibition\" has no second child node for side 1");
    std::int32_t ports[2];
    const std::int8_t* descriptors[2];
    sideSetup(ports, descriptors);
    slHomeAwayFrame* frame = slHomeAwayFrame::current();
    if (frame == nullptr) {
        frame = slHomeAwayFrame::create(this);
        if (frame != nullptr)
            frame->show(true, 2, false);
    }
    if (frame == nullptr || frame->windowNode == nullptr || frame->nameBox(1) == nullptr ||
        frame->emblemBox(1) == nullptr)
        return refuse("layout \"home_away\" lacks the side boxes (two names, two emblems)");
    mnChoiceGroup* groups[2] = {};
    // Both groups are checked before the first control is created, so an unsuitable layout is
    // refused while sides[] is still empty.
    for (int s = 0; s < 2; ++s) {
        mnNode* parent = s == 0 ? static_cast<mnNode*>(pageWindow) : pageWindow->childNodes[1];
        groups[s] = mnChoiceGroupCreate(parent, common, 0, 0);
        // Parts 0 to 4: the team grid and the four category lists.
        if (groups[s] == nullptr || groups[s]->choices.size() < 5)
            return refuse("layout \"tmsl_common\" lacks the choice group of a team grid and four category lists");
        if (groups[s]->choices[0]->cursorWidget() == nullptr)
            return refuse("layout \"tmsl_common\" has no cursor on the team grid");
    }
    for (int s = 0; s < 2; ++s) {
        mnLogo* emblem = nullptr;
        mnTextNode* name = nullptr;
        frame->sideWidgets(s, &emblem, &name);
        sides[s] = slTeamSelectControl::create(groups[s], ports[s], descriptors[s], emblem, name, s);
        if (sides[s] == nullptr)
            return refuse("no memory for a side's control");
        controls.push_back({sides[s], 1});
        sides[s]->keepSoundsOnCancel = 0;
    }
    // Only mode 2 starts from the teams already in the match set-up; in other modes presetTeams
    // stays at -1 and the controls keep their own starting cell.
    if (pageMode == 2)
        for (int s = 0; s < 2; ++s) {
            presetTeams[s] = datmanSideGivenTeamId(s);
            sides[s]->preset(presetTeams[s]);
        }
    // Both sides start held, and step 0 of chooseOne() or chooseTwo() lets them go. With one
    // controller both sit on the same port, so an early release of side 1 would let one input move
    // both cursors.
    for (int s = 0; s < 2; ++s) {
        hold(s);
        sides[s]->showParts(true, false);
    }
    openKind = closeKind = reopenKind = hideKind = 4;
    root = pageWindow;
    if (frame->mode != 2)
        frame->setMode(2);
    frame->transition(4);
    // With two controllers side 1 is in play from the start, so its part of the page, its marker
    // and its pentagon are switched on here instead of after side 0's decision.
    if (controllerMode == 1) {
        playPage(kAnimSecondSide);
        secondActive = 1;
        showPentagon1(true);
    } else {
        showPentagon1(false);
    }
    return true;
}

// Marks the control as held and also disables its entry in the page's controls list. activate() is
// the counterpart; it enables the entry before it calls reactivate().
void slTeamSelectPage::hold(std::int32_t s)
{
    if (sides[s] == nullptr)
        return;
    sides[s]->setHeld(true);
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].control == sides[s])
            controls[i].enabled = 0;
}

void slTeamSelectPage::activate(std::int32_t s)
{
    if (sides[s] == nullptr)
        return;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].control == sides[s])
            controls[i].enabled = 1;
    sides[s]->reactivate();
}

void slTeamSelectPage::beforeControls()
{
    if (sides[0] == nullptr || sides[1] == nullptr)
        return;
    std::int32_t category[2], unused;
    // Only the category is used from resultOf(); the team comes from currentTeam(). Each side is
    // handed the other's values, which its random draw needs in order to avoid the opponent's
    // team.
    for (int s = 0; s < 2; ++s)
        sides[s]->resultOf(&category[s], &unused);
    sides[1]->setOpponent(category[0], sides[0]->currentTeam());
    sides[0]->setOpponent(category[1], sides[1]->currentTeam());
}

void slTeamSelectPage::updateActive()
{
    slHomeAwayFrame* frame = slHomeAwayFrame::current();
    for (int s = 0; s < 2; ++s) {
        if (sides[s] == nullptr)
            continue;
        sides[s]->refreshCaption();
        std::int32_t team = sides[s]->currentTeam();
        if (s == 1) {
            if (frame != nullptr)
                if (mnNode* m = frame->marker(1))
                    m->visible = secondActive;
            // Side 1 has no team to report until its turn. While side 0's cursor is on team 12,
            // the parent gets 0x4000003 with 12 and 0x4000004 with -1.
            if (secondActive == 0)
                team = -1;
        }
        if (isOwn(team))
            team = -1;
        // Sub-state 8 sends the stored teams under these same codes, so the cursor's team must not
        // follow and replace them in sub-states 8 and 9.
        if (subState != 8 && subState != 9)
            sendValue(kMsgTeam + s, team);
        if (frame != nullptr)
            if (slTeamPentagon* p = frame->pentagon(s))
                if (team != p->lastTeam)
                    p->setTeamAnimated(team);
    }
}

// Steps: 0 starts side 0, 1 waits for its decision, 2 waits for the page animation towards side 1,
// 4 waits for side 1's decision, and 3 waits for the animation back to side 0. A decision goes 1,
// 2, 4; a cancel by side 1 goes 4, 3, 1.
void slTeamSelectPage::chooseOne()
{
    const std::int32_t r0 = sides[0]->result, r1 = sides[1]->result;
    switch (step) {
    case 0:
        activate(0);
        step = 1;
        renew();
        break;
    case 1:
        if (r0 == mnControl::kClose) {
            hold(0);
            step = 2;
            renew();
            playPage(kAnimSecondSide);
            secondActive = 1;
            showPentagon1(true);
        } else if (r0 == mnControl::kHide) {
            cancelled();
        }
        break;
    case 2:
        // Side 1 gets input only when the animation has ended. A missing window counts as ended,
        // so the step cannot get stuck.
        if (pageWindow == nullptr || !pageWindow->isPlayingTree()) {
            activate(1);
            step = 4;
            renew();
        }
        break;
    case 3:
        if (pageWindow == nullptr || !pageWindow->isPlayingTree()) {
            activate(0);
            sides[0]->undimDisplay();
            step = 1;
            renew();
        }
        break;
    case 4:
        if (r1 == mnControl::kClose) {
            hold(1);
            decided();
        } else if (r1 == mnControl::kHide) {
            mnSoundRequestSlot(mnPadPortIndex(sides[1]->port), kSoundCancel);
            // Side 0 is reset at once, but its entry in the controls list stays disabled until
            // step 3 calls activate(), so it takes no input during the animation back.
            sides[0]->reactivate();
            hold(1);
            sides[1]->showParts(true, false);
            step = 3;
            renew();
            playPage(kAnimBackToFirst);
            secondActive = 0;
            showPentagon1(false);
        }
        break;
    default:
        break;
    }
}

// With ports {2, 0} and the first main controller on pad 0, the answer is side 1. Without such a
// pad it is side 0 if that side has a port; chooseTwo() runs with both ports set, so there it is
// side 0.
std::int32_t slTeamSelectPage::leadSide() const
{
    const sysPadController* pad = sysPadManagerFindPad(0, kMainControllerClass);
    if (pad != nullptr && pad->padNumber == sidePorts[0])
        return 0;
    if (pad == nullptr && sidePorts[0] != kPortNone)
        return 0;
    return 1;
}

void slTeamSelectPage::chooseTwo()
{
    if (step == 0) {
        activate(0);
        activate(1);
        step = 1;
        renew();
        return;
    }
    const std::int32_t a = leadSide(), b = 1 - a;
    // The page goes on only when both sides have decided. Until then the lead side's cancel leaves
    // the page, even if the other side has already decided.
    if (sides[a]->result == mnControl::kClose && sides[b]->result == mnControl::kClose) {
        hold(0);
        hold(1);
        decided();
    } else if (sides[a]->result == mnControl::kHide) {
        cancelled();
    } else if (sides[b]->result == mnControl::kHide) {
        // The other side cannot leave the page: its cancel is put back to kStay and it goes on
        // choosing.
        sides[b]->result = mnControl::kStay;
    }
}

void slTeamSelectPage::choose()
{
    if (sides[0] == nullptr || sides[1] == nullptr)
        return;
    if (controllerMode == 1)
        chooseTwo();
    else
        chooseOne();
}

void slTeamSelectPage::decided()
{
    for (int s = 0; s < 2; ++s) {
        std::int32_t category = 0, team = -1;
        sides[s]->resultOf(&category, &team);
        // A negative team is not written, so the side's record keeps the team it had, and
        // sub-state 8 later reports that one.
        if (team >= 0)
            datmanMatchTeamSet(team, datmanSideRecordOf(s));
    }
    subState = 3;
    renew();
    clearAllFooterHelp();
    startTransition(1);
    playPage(kAnimDecided);
}

void slTeamSelectPage::cancelled()
{
    mnSoundRequestSlot(mnPadPortIndex(sides[0] != nullptr ? sides[0]->port : nullptr), kSoundCancel);
    // In mode 2 the page waits in kDialog, where resultFromCode() does nothing, until the answer
    // reaches acceptMessage(). If no dialog can be created, the cancel goes through without a
    // question.
    if (pageMode == 2) {
        dialog = mnDialogAgreementCreate(kCancelQuestion, kPortCurrent);
        if (dialog != nullptr) {
            sysActorGroupAdd(this, dialog);
            subState = kDialog;
            dialogOpen = 1;
            renew();
            return;
        }
    }
    sendValue(kMsgCancelled, 0);
    if (slHomeAwayFrame* f = slHomeAwayFrame::current())
        f->transition(7);
    clearAllFooterHelp();
    startTransition(3);
    if (secondActive != 0)
        playPage(kAnimBackToFirst);
    subState = 2;
    renew();
}

// After a decision subState runs 3, 4, 5, 8, 9, 10, one stage per call: hide the window, let two
// calls pass, report the stored teams, then suspend and tell the parent. Sub-states 2 and 10 have
// no case here, so nothing is repeated once the page is leaving.
std::int32_t slTeamSelectPage::resultFromCode(std::int32_t)
{
    if (broken != 0) {
        // A page that could not be built backs out as if cancelled.
        if (subState == kChoosing) {
            sendValue(kMsgCancelled, 0);
            subState = 2;
            startTransition(3);
        }
        return 0;
    }
    switch (subState) {
    case kChoosing:
        choose();
        break;
    case 3:
        if (pageWindow != nullptr)
            pageWindow->visible = 0;
        subState = 4;
        renew();
        break;
    case 4:
        subState = 5;
        renew();
        break;
    case 5:
        subState = 8;
        renew();
        break;
    case 8: {
        slHomeAwayFrame* frame = slHomeAwayFrame::current();
        for (int s = 0; s < 2; ++s) {
            // Read back from the match set-up and not from the controls, so the parent and the
            // name boxes show what was really stored.
            const std::int32_t team = datmanSideGivenTeamId(s);
            sendValue(kMsgTeam + s, team);
            sendValue(kMsgStored + s, team);
            if (frame != nullptr)
                if (mnTextNode* name = frame->nameBox(s)) {
                    char buffer[71];
                    name->str.setString(slTeamNameOf(team, buffer));
                    name->visible = 1;
                }
        }
        subState = 9;
        renew();
        break;
    }
    case 9:
        suspend();
        sendToParent(7);
        subState = 10;
        renew();
        break;
    default:
        break;
    }
    return 0;
}

// With the dialog open, 7 means leave and 8 means go on choosing; other codes return true without
// reaching the base class. With no dialog open, everything goes to the base class.
bool slTeamSelectPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    if (dialogOpen == 0)
        return mnPage::acceptMessage(code, param);
    if (code == 7) {
        sendValue(kMsgCancelled, 0);
        if (slHomeAwayFrame* f = slHomeAwayFrame::current())
            f->transition(3);
        clearAllFooterHelp();
        startTransition(3);
        if (secondActive != 0)
            playPage(kAnimBackToFirst);
        dialogOpen = 0;
        dialog = nullptr;
        subState = 2;
        return false;
    }
    if (code == 8) {
        // step is not touched: with one controller the question can only come from step 1, so side
        // 0 carries on there.
        subState = kChoosing;
        renew();
        activate(0);
        dialogOpen = 0;
        dialog = nullptr;
        return false;
    }
    return true;
}

void slTeamSelectPage::onResume()
{
    if (sides[0] == nullptr || sides[1] == nullptr)
        return;
    sides[0]->reactivate();
    sides[0]->undimDisplay();
    sides[1]->undimDisplay();
    if (slHomeAwayFrame* f = slHomeAwayFrame::current())
        for (int s = 0; s < 2; ++s)
            if (slTeamPentagon* p = f->pentagon(s)) {
                const std::int32_t team = sides[s]->currentTeam();
                // With no team or an own team the pentagon is left as it is. setTeamNow() is used
                // here in place of the animated change of updateActive().
                if (team != -1 && !isOwn(team))
                    p->setTeamNow(team);
            }
    if (controllerMode == 0) {
        playPage(kAnimBackToFirst);
        secondActive = 0;
        showPentagon1(false);
        sides[1]->showParts(false, false);
    } else {
        sides[1]->reactivate();
        playPage(kAnimBothSides);
    }
}

void slTeamSelectPage::onReopened()
{
    renew();
    subState = kChoosing;
    activate(0);
    if (controllerMode == 1) {
        activate(1);
    } else if (sides[1] != nullptr) {
        // hold() comes after reactivate(), so side 1 is reset but ends up held, with its parts
        // hidden until its turn.
        sides[1]->reactivate();
        hold(1);
        sides[1]->showParts(false, false);
    }
    // The sides were activated above, so step 0, which would activate them again, is skipped.
    step = 1;
    renew();
}

void slTeamSelectPage::suspend()
{
    if (pageWindow != nullptr) {
        pageWindow->visible = 0;
        pageWindow->setDisabled(1);
    }
    zqNode::flags |= kDrawHold | kUpdateHold;
    onSuspend();
}

void slTeamSelectPage::onClosed()
{
    if (pageWindow != nullptr)
        pageWindow->visible = 0;
    // This is the inherited page state, not subState, which has its own meaning for 3.
    state = 3;
}

void slTeamSelectPage::onHidden() { sendToParent(8); }

bool slTeamSelectPage::canEndStep()
{
    // Only the base's reference is dropped here; the window itself lives until the destructor
    // deletes it through pageWindow.
    if (root == pageWindow)
        root = nullptr;
    return true;
}

// ---- the flow's entries -----------------------------------------------------------------------

void slTeamSelectStoreSettings()
{
    // The match takes the squads, tactics and records of the chosen teams
    // as they stand now.
    for (int s = 0; s < 2; ++s) {
        datmanSideRecord* r = datmanSideRecordOf(s);
        if (r == nullptr)
            continue;
        const int team = r->givenTeamId;
        // Sides without a team and sides with team 298 or 299 are skipped, and their records stay
        // as they are.
        if (team >= 0 && !isOwn(team))
            datmanMatchTeamSet(team, r);
    }
}

void slTeamSelectNamesToLookup() { mnGameTexTeamNames(); }

namespace {

mnWindow* teamSelectionPage(std::int32_t flowMode)
{
    // The flow's second mode (back from a match) starts on the set-up's
    // teams and asks before cancelling.
    return slTeamSelectPage::create(flowMode == 0 ? 0 : 2);
}

}  // namespace

void slTeamSelectInstall(mnSceneScreens& s)
{
    s.teamSelectionPage = &teamSelectionPage;
    s.storeTeamSettings = &slTeamSelectStoreSettings;
    s.teamNamesToLookup = &slTeamSelectNamesToLookup;
}
