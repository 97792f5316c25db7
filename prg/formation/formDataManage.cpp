// The formation editor's data manager: creation, the two load paths, the
// message handler, the run machine, the write-back and the close.
#include "prg/formation/formDataManage.h"
#include "prg/formation/formEditStatusLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formChange.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formHelpPages.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formMessage.h"
#include "prg/formation/formMenuWindow.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formWindow.h"
#include "prg/formation/formState.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnSystem.h"
#include "prg/formation/formHelpText.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnCursorFixed.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadKeyboard.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysActorGroup.h"
#include "zq/zqUnbuilt.h"

std::uint8_t formIntroShown[2] = {};

namespace {

formDataManage* gCurrent = nullptr;
std::uint32_t gSerial = 0;

constexpr int kMatchRecordSize = kFormSheetSize + kFormMembers * kFormMemberEntrySize;
static_assert(kMatchRecordSize == 3892);

// A port's chosen side in the player settings: 0 left, 1 right, else none.
int portSide(int port)
{
    const std::uint8_t* b = slOptionLive(kSlRecSideRecord + port);
    return b != nullptr && *b <= 1 ? *b : -1;
}

// The lead port a side chose in the player settings, 0xFF none.
std::uint8_t chosenPort(int side)
{
    const std::uint8_t* b = slOptionLive(kSlRecControllingPorts + side);
    return b != nullptr && *b <= 3 ? *b : kFormNone;
}

// The slot code a key record's row gives code c (8..15 the first row of
// eight, 16..19 the second), or c itself when the row lacks it.
std::uint8_t keyCodeMap(const std::uint8_t* keyRecord, int c)
{
    if (keyRecord == nullptr)
        return std::uint8_t(c);
    const std::uint8_t* row = keyRecord + 15 + (c >= 16 ? 8 : 0);
    const int base = c >= 16 ? 16 : 8;
    const int n = c >= 16 ? 4 : 8;
    for (int i = 0; i < n; ++i)
        if (row[i] == c)
            return std::uint8_t(base + i);
    return std::uint8_t(c);
}

void sendOwner(formDataManage* d, std::int32_t code, std::uintptr_t param)
{
    sysActorMessage m;
    m.code = code;
    m.param = param;
    m.force = 1;
    sysActorSendToParent(&m, d);
}

void broadcastChildren(formDataManage* d, std::int32_t code)
{
    sysActorMessage m;
    m.code = code;
    m.param = reinterpret_cast<std::uintptr_t>(d);
    m.force = 1;
    for (int side = 0; side < 2; ++side) {
        if (formEditScreen* s = d->work[side].screen)
            s->handleMessage(&m);
        // The small fields hear the close notices too: they start closing.
        mnWindow* f = d->work[side].fieldView;
        if ((code == kFormMsgDecide || code == kFormMsgCancel) && f != nullptr && sysActorGroupContains(d, f))
            f->handleMessage(&m);
    }
}

// With KLV_LOG_STATUS set, the first twelve of each side's order (member
// indices: the eleven, then the first substitute) as the editor opened them and as it writes them back, for whoever
// watches the game run.
void logElevens(const formDataManage* d, const char* when)
{
    if (std::getenv("KLV_LOG_STATUS") == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        std::fprintf(stderr, "formation: side %d %s order", side, when);
        for (int p = 0; p < 12; ++p)
            std::fprintf(stderr, " %u", unsigned(d->work[side].team[kFsOrder + p]));
        std::fprintf(stderr, "\n");
    }
}

}  // namespace

formDataManage* formDataManageCurrent() { return gCurrent; }

bool formDataManage::fieldsClosed()
{
    for (auto& w : work) {
        if (w.fieldView == nullptr || !sysActorGroupContains(this, w.fieldView))
            return true;
        const auto* f = static_cast<const formSmallFieldWindow*>(w.fieldView);
        if (f->closing != 0 && f->transitionFinished())
            return true;
    }
    return false;
}

// Stands for the flag of the current competition record (the league or cup
// the match belongs to), read in manager modes 1 to 3 and 9; it comes with
// the competition modes. Until then no competition is running: 0.
std::uint8_t formCompetitionFlag()
{
    KLV_UNBUILT();
    return 0;
}

void formSound(const formTeamWork* work, std::int32_t k)
{
    mnSoundRequest(work != nullptr && work->port <= 3 ? work->port : kMnSoundNoPort, k);
}

formDataManage::formDataManage(std::int32_t m, std::uint16_t k)
{
    gCurrent = this;
    serial = ++gSerial;
    started = 1;
    mode = m;
    if (m == 4)
        k = 6;
    useTexturePackage(sysFileIdMenuEnvTextures);
    useLayoutPackage(sysFileIdMenuEnvLayouts);
    useCommonTextPackage();
    kind = k;
    if (datmanSideGivenTeamId(0) < 0 || datmanSideGivenTeamId(1) < 0 || (k & 0x0F) == 9)
        kind = std::uint16_t(kind | 0x40);
    for (int side = 0; side < 2; ++side)
        work[side].init();
}

formDataManage::~formDataManage()
{
    releaseSideObjects();
    if (headerHidden != 0)
        if (mnHeader* h = mnHeaderPeek())
            h->popCommand();
    if (gCurrent == this)
        gCurrent = nullptr;
}

bool formDataManage::isPreMatch() const { return kindLow() >= 3 && kindLow() <= 5; }
bool formDataManage::sideIsFree(int side) const { return !isPerSide() && work[side & 1].port == kFormNone; }

void formDataManage::initWork()
{
    for (int side = 0; side < 2; ++side) {
        formTeamWork& w = work[side];
        w.side = std::uint8_t(side);
        w.memberTable = memberEntries[side * kFormMembers];
        w.screen = formEditScreenCreate();
        if (w.screen != nullptr) {
            w.screen->shown = &w;
            sysActorGroupAdd(this, w.screen);
        }
        w.list = formMenuCreate(std::uint8_t(side));
        w.help = new (std::nothrow) formHelpPages();
    }
    work[0].other = &work[1];
    work[1].other = &work[0];
    runWord = 0xFFFF;
}

void formDataManage::assignPortsFromSettings()
{
    // A side with no chosen port shares the other side's (the current
    // device's when neither chose one): one controller then edits both
    // teams, side 1 waiting for the hand-over.
    const std::uint8_t chosen[2] = {chosenPort(0), chosenPort(1)};
    std::uint8_t current = 0;
    if (const sysPadController* pad = sysPadManagerFindPad(0, kSysPadClassMain); pad != nullptr && pad->padNumber <= 3)
        current = std::uint8_t(pad->padNumber);
    for (int side = 0; side < 2; ++side) {
        std::uint8_t p = chosen[side];
        if (p == kFormNone)
            p = chosen[side ^ 1] != kFormNone ? chosen[side ^ 1] : current;
        port[side] = p;
    }
}

void formDataManage::assignPortsFromOpener(std::int32_t opener)
{
    const std::uint8_t p = opener >= 0 && opener <= 3 ? std::uint8_t(opener) : 0;
    const int own = portSide(p) == 1 ? 1 : 0;
    const std::uint8_t chosen[2] = {chosenPort(0), chosenPort(1)};
    port[own] = (kindLow() == 2 && chosen[own] != kFormNone) ? chosen[own] : p;
    const int other = own ^ 1;
    if (isPerSide())
        port[other] = p;
    else
        port[other] = chosen[other] != kFormNone ? chosen[other] : kFormNone;
}

void formDataManage::setupSide(int side)
{
    formTeamWork& w = work[side];
    w.side = std::uint8_t(side);
    w.port = port[side];
    if (side == 0) {
        int n = 0;
        for (int p = 0; p < 4; ++p)
            if (portSide(p) == 0)
                ++n;
        w.portCount = std::uint8_t(n < 2 ? 2 : n);
    } else {
        w.portCount = 0;
    }
    if (padHandle[side] == nullptr)
        padHandle[side] = mnPadPortAcquire(w.port <= 3 ? w.port : 16);
    if (w.port <= 3)
        w.team[kFsKeyCode] = keyCodeMap(slOptionLiveKeyRecord(w.port), 8);
    if (datmanTeamInfo* info = datmanTeamInfoGet())
        std::memcpy(storedRecords, info->squads, sizeof storedRecords);
    w.setupBlock = storedRecords[0];
    formTeamNameBuild(&w);
    w.hasControl = w.port != kFormNone ? 1 : 0;
    if (kindLow() == 8 || kindLow() == 9) {
        w.freeEditing = 1;
        formOrderCompact(w.team, 0);
    }
}

bool formDataManage::loadFromSetup()
{
    if (datmanTeamInfoGet() == nullptr)
        return false;
    initWork();
    assignPortsFromSettings();
    for (int side = 0; side < 2; ++side) {
        formTeamWork& w = work[side];
        formTeamBlockLoad(&w, datmanSideRecordOf(side));
        w.team[kFsSide] = std::uint8_t(side);
        for (int p = 0; p < 11; ++p)
            startStarters[side][p] = w.team[kFsOrder + p];
        startCaptain[side] = w.team[kFsCaptain];
        setupSide(side);
    }
    if (mode == 0)
        formIntroShown[0] = formIntroShown[1] = 0;
    logElevens(this, "opened");
    return true;
}

bool formDataManage::loadFromMatch(const std::uint8_t* records)
{
    if (records == nullptr)
        return false;
    const int low = kindLow();
    for (int side = 0; side < 2; ++side) {
        formTeamWork& w = work[side];
        formTeamBlockCopy(&w, records + side * kMatchRecordSize, port[side] == kFormNone);
        std::uint8_t* s = w.team;
        if ((low == 1 || low == 2) && s[kFsMemberCount] > s[kFsSquadSize])
            s[kFsMemberCount] = s[kFsSquadSize];
        if (s[kFsMemberCount] > kFormMembers)
            s[kFsMemberCount] = kFormMembers;
        if (isPerSide()) {
            if (side == 1)
                s[kFsMemberCount] = 11;
            else if (s[kFsMemberCount] < 22)
                s[kFsMemberCount] = 22;
        }
        if (low != 1 && low != 2)
            s[kFsSubsLeft] = kFormNone;
    }
    return true;
}

std::uint32_t formDataManage::pollInput(int side)
{
    if (inputBlocked != 0)
        return 0;
    const mnPadPort* h = padHandle[side & 1];
    if (h == nullptr || h->pad == nullptr)
        return 0;
    // As the menu pages read a port: a controller without a device of its
    // own is played on the keyboard, whose live key map numbers its keys
    // as the pad's controls. Read here without the menu pad's sound
    // feedback.
    const sysPadController* pad = h->pad;
    const sysPadKeyboard* keys = nullptr;
    if (!pad->connected())
        if (const sysPadKeyboard* k = sysPadManagerKeyboard(); k != nullptr && k->ready() && !sysPadInputSuspended())
            keys = k;
    if (!pad->connected() && keys == nullptr)
        return 0;
    formKeyReading r;
    for (std::uint32_t c = 0; c < kSysPadControlCount; ++c) {
        r.repeated[c] = keys != nullptr ? keys->isRepeated(c) : pad->isRepeated(c);
        r.pressed[c] = keys != nullptr ? keys->isPressed(c) : pad->isPressed(c);
    }
    // The two menu actions the editor reads beyond the directions and the
    // decide and cancel keys take two face buttons that no editor key uses
    // (D and A on the keyboard): controls 16 and 19 are the directions'
    // second reading, which would turn every step up into the automatic
    // line-up and every step right into a hand-over, and which the keyboard
    // does not map at all, so one keyboard could never hand over.
    r.action16 = r.pressed[kFormAction16Control];
    r.action19 = r.pressed[kFormAction19Control];
    return formKeysCompose(r);
}

std::int32_t formDataManage::idleFrame(formTeamWork* w, std::int32_t phase) { return formStateIdle(w, phase); }

bool formDataManage::stepSides()
{
    const bool a = formSideFrame(this, &work[0]);
    const bool b = formSideFrame(this, &work[1]);
    return anyCancelled() || leaving != 0 || (a && b);
}

bool formDataManage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(param);
    // The fixed-cursor sequence's answer (7 all chosen, 8 backed out of the
    // first choice) ends the wait; either way the match follows with the
    // cursors as they now stand. It is the manager's own, not the owner's.
    if (cursorChoice == 1 && (code == 7 || code == 8)) {
        cursorChoice = 2;
        return false;
    }
    // The leave question's answer: yes ends editing with the edits kept (the
    // owner hears 7 with the result once they are written back), no goes on.
    if (leaveDialog != nullptr && (code == 7 || code == 8)) {
        leaveDialog = nullptr;
        inputBlocked = 0;
        if (code == 7) {
            confirmSkip = 1;
            leaving = 1;
        }
        return false;
    }
    switch (code) {
    case 7:
        if (runPhase == 6) {
            busy = 0;
            runPhase = 7;
            return false;
        }
        confirmSkip = 1;
        inputBlocked = 0;
        return true;
    case 8:
        if (runPhase == 6) {
            runPhase = 5;
            for (auto& w : work) {
                formPopState(&w);
                formMessageClose(&w);
            }
            return false;
        }
        inputBlocked = 0;
        return true;
    case 0x8000001:
        if (bytes != nullptr)
            work[0].sharedFlag = work[1].sharedFlag = bytes[0];
        return true;
    case 0x8000008:
        if (bytes != nullptr) {
            if (bytes[0] == 1)
                screenOpened = 1;
            else if (bytes[0] == 0 && bytes[1] == 1)
                screenReady = 1;
        }
        return false;
    case 0x8000009:
        if (bytes != nullptr)
            showExtra = bytes[0] != 0 ? 1 : 0;
        for (auto& w : work)
            formScreenRefresh(&w);
        return false;
    default: return true;
    }
}

void formDataManage::writeBack()
{
    // In-match editing from the pause menu hands its result back through
    // the owner message only.
    if (kind == 1 || kind == 2)
        return;
    for (int side = 0; side < 2; ++side) {
        const std::uint16_t team = formSheetU16(work[side].team, kFsTeamId);
        if (team == 0xFFFF)
            continue;
        datmanSideRecord* r = datmanSideRecordOf(side);
        if (r == nullptr)
            continue;
        std::uint8_t record[kFormSettingsRecordSize];
        datmanBuildSquadBlock(r->givenTeamId, record);
        std::memcpy(record + 72, work[side].team + kFsSettings, kFormSettingsSize);
        std::memcpy(r->squad, record, kFormSettingsRecordSize);
    }
    if (datmanTeamInfo* info = datmanTeamInfoGet())
        std::memcpy(info->squads, storedRecords, sizeof storedRecords);
    logElevens(this, "written");
}

void formDataManage::buildResult()
{
    std::memset(result, 0, sizeof result);
    result[0] = 7;
    result[8] = 1;
    for (int side = 0; side < 2; ++side)
        std::memcpy(result + 12 + side * kFsResultPartSize, work[side].team + kFsResultPart, kFsResultPartSize);
}

void formDataManage::cleanup()
{
    formTeamListSettingReset();
    busy = 0;
    runPhase = 13;
}

void formDataManage::releaseSideObjects()
{
    for (int side = 0; side < 2; ++side) {
        formTeamWork& w = work[side];
        if (padHandle[side] != nullptr) {
            mnPadPortRelease(padHandle[side]);
            padHandle[side] = nullptr;
        }
        formMenuWindowRelease(w.list);
        delete w.list;
        w.list = nullptr;
        delete w.help;
        w.help = nullptr;
        w.helpOpen = 0;
        formSideWindowsRelease(&w);
        formChangeRelease(&w);
        formSlotObjectsRelease(&w);
        // The screen is a child task: ended here while it is still one.
        if (w.screen != nullptr && sysActorGroupContains(this, w.screen)) {
            formEditScreen* screen = w.screen;
            if (screen->list != nullptr && sysActorGroupContains(this, screen->list))
                screen->list->kill();
            screen->list = nullptr;
            screen->shown = nullptr;
            screen->kill();
        }
        w.screen = nullptr;
    }
    guideActive[0] = guideActive[1] = 0;
    layout = nullptr;
}

void formDataManage::onOpened()
{
    // The editor's own window has opened: its screens are up.
    screenReady = 1;
}

bool formDataManage::run()
{
    switch (runPhase) {
    case 0:
        runByte = 0;
        runWord = 0xFFFF;
        // The footer comes back (the set-up flow took it away when it
        // opened the editor) and is laid out anew: its guide line is the
        // editor's. It keeps no help node of its own to hide.
        if (mnFooter* f = mnFooterPeek()) {
            mnFooterReveal(f);
            f->dirty = true;
        }
        work[0].other = &work[1];
        work[1].other = &work[0];
        for (auto& w : work) {
            w.competitionFlag = (mode >= 1 && mode <= 3) || mode == 9 ? formCompetitionFlag() : 0;
            if (w.help != nullptr)
                w.help->reset();
        }
        // The editor opened over the competition header shows none.
        if (mode == 3 && (kind & 0x08) != 0)
            if (mnHeader* h = mnHeaderPeek()) {
                h->hide(this);
                headerHidden = 1;
            }
        formHelp::init(std::int32_t(mnLanguage().rv), (kind & 0x80) != 0 || kindLow() == 10);
        runPhase = 2;
        return false;
    case 2:
        if (formStart(this)) {
            busy = 1;
            runPhase = 3;
        }
        return false;
    case 3: runPhase = 4; return false;
    case 4:
        if (screenReady != 0)
            runPhase = 5;
        return false;
    case 5:
        ++frames;
        if (!stepSides())
            return false;
        if (isPreMatch() && confirmSkip == 0 && !anyCancelled()) {
            mnDialogAgreement* dialog = mnDialogAgreementCreate(16);
            if (dialog != nullptr) {
                // The question asks to go on: its first answer is the one
                // under the cursor.
                dialog->setCursor(0);
                confirm = dialog;
                sysActorGroupAdd(this, dialog);
                runPhase = 6;
                return false;
            }
        }
        busy = 0;
        runPhase = 7;
        return false;
    case 6: return false;
    case 7:
        if (screenReady != 0)
            runPhase = 8;
        return false;
    case 8:
        broadcastChildren(this, anyCancelled() ? 0x8000005 : 0x8000004);
        runPhase = 9;
        return false;
    case 9: runPhase = anyCancelled() ? 11 : 10; return false;
    case 10:
        writeBack();
        runPhase = 11;
        return false;
    case 11:
        cleanup();
        runPhase = 12;
        return false;
    case 12:
        formTeamListSettingReset();
        runPhase = 13;
        return false;
    default: return true;
    }
}

// With KLV_LOG_STATUS set, the editor's run and window phases are logged
// as they change, for whoever watches the game run.
void formDataManage::logPhases()
{
    if (std::getenv("KLV_LOG_STATUS") == nullptr)
        return;
    // Per side: its top state and its step, the menu's cursor, the member
    // list's cursor (the order position under it) and whether it holds the
    // controller.
    char sides[2][80];
    for (int side = 0; side < 2; ++side) {
        const formTeamWork& w = work[side];
        std::snprintf(sides[side], sizeof sides[side], "side %d state %u step %u menu %d row %d control %u", side,
                      unsigned(w.stateStack[w.depth]), unsigned(w.step), w.list != nullptr ? int(w.list->cursor) : -1,
                      int(formScreenCursorSlot(w.screen)), unsigned(w.hasControl));
    }
    char line[200];
    std::snprintf(line, sizeof line, "formation: window %u/%u run %u %s %s", unsigned(state), unsigned(windowPhase),
                  unsigned(runPhase), sides[0], sides[1]);
    formLogFormationSets(this);
    if (loggedLine == line)
        return;
    loggedLine = line;
    std::fprintf(stderr, "%s\n", line);
}

void formDataManage::update()
{
    mnWindow::update();
    if (killed == 0)
        logPhases();
}

std::int32_t formDataManage::pollResult()
{
    logPhases();
    switch (windowPhase) {
    case 0:
        onLoadBegin();
        windowPhase = 1;
        return 0;
    case 1:
        if (isLoadReady())
            windowPhase = 2;
        return 0;
    case 2:
        if (run())
            windowPhase = 3;
        return 0;
    case 3:
    case 4: ++windowPhase; return 0;
    case 5:
        broadcastChildren(this, (kindLow() == 9 || anyCancelled()) ? 8 : 7);
        windowPhase = 6;
        return 0;
    case 6:
        // The small fields close first; a field that never reports its
        // close is not waited for beyond two seconds.
        if (fieldsClosed() || ++closeFrames >= kFieldCloseFrames)
            windowPhase = 7;
        return 0;
    case 7:
        if (cursorChoicePending())
            return 0;
        windowPhase = 8;
        if (kindLow() == 9 || anyCancelled()) {
            sendOwner(this, 8, reinterpret_cast<std::uintptr_t>(this));
        } else {
            buildResult();
            if (resultSink != nullptr)
                resultSink(resultContext, this);
            sendOwner(this, 7, reinterpret_cast<std::uintptr_t>(result));
        }
        return work[0].cancelled != 0 ? 2 : 1;
    default: return 0;
    }
}

// The team menu of a confirmed pre-match editor hands over to the
// fixed-cursor choices: every person whose cursor is fixed (level 0) picks
// the player it stays on, from the line-ups just written, before the match.
// Nobody at level 0, nothing opens. Opened here, when the editor finishes,
// since no editor screen places it.
bool formDataManage::cursorChoicePending()
{
    if (cursorChoice == 0) {
        cursorChoice = 2;
        if (!isPreMatch() || anyCancelled())
            return false;
        slFixedCursorOpenerRecord record;
        for (int side = 0; side < 2; ++side) {
            std::memcpy(record.sides[side].data(), work[side].team + kFsSettings, kFormSettingsSize);
            record.sideBytes[side] = work[side].team[kFsSquadSize];
        }
        slFixedCursorSequence* sequence = slFixedCursorSequenceCreate(record, 0);
        if (sequence == nullptr)
            return false;
        sequence->buildList();
        if (sequence->count == 0) {
            delete sequence;
            return false;
        }
        sequence->count = 0;
        sysActorGroupAdd(this, sequence);
        cursorChoice = 1;
    }
    return cursorChoice == 1;
}

void formDataManage::onClosed()
{
    // The owner has had its answer: closing reports nothing more.
    suspend();
    cleanup();
    releaseSideObjects();
    onEditorClosed();
    if (gCurrent == this)
        gCurrent = nullptr;
}

void formLeaveDialogText(std::uint16_t kind, std::int32_t mode, std::uint32_t* text, std::int32_t* style)
{
    *style = 0;
    switch (kind & 0x0F) {
    case 3:
        *text = 0x6C0099;
        *style = 2;
        break;
    case 4: *text = 0x3F0049; break;
    case 5: *text = mode == 0 ? 0x3F0045 : mode >= 1 && mode <= 3 ? 0x3F0047 : 0x6C0099; break;
    default: *text = 0x6C0099; break;
    }
}

bool formDataManage::openLeaveDialog(const formTeamWork* w)
{
    if (leaveDialog != nullptr || !isPreMatch() || showExtra == 0)
        return false;
    // Only the person at the main controller or at the side's own chosen
    // port may leave from here.
    std::uint8_t main = kFormNone;
    if (const sysPadController* pad = sysPadManagerFindPad(0, kSysPadClassMain); pad != nullptr && pad->padNumber <= 3)
        main = std::uint8_t(pad->padNumber);
    if (w->port == kFormNone || (w->port != main && w->port != chosenPort(w->side)))
        return false;
    std::uint32_t text = 0;
    std::int32_t style = 0;
    formLeaveDialogText(kind, mode, &text, &style);
    mnDialogAgreement* dialog = mnDialogAgreementCreate(text, w->port <= 3 ? w->port : 16);
    if (dialog == nullptr)
        return false;
    dialog->setStyle(style);
    leaveDialog = dialog;
    inputBlocked = 1;
    sysActorGroupAdd(this, dialog);
    return true;
}

formDataManage* formDataManageGet(std::uint16_t kind)
{
    if (gCurrent != nullptr)
        return gCurrent;
    auto* d = new (std::nothrow) formDataManage(0, kind);
    if (d == nullptr)
        return nullptr;
    if (!d->loadFromSetup()) {
        delete d;
        return nullptr;
    }
    return d;
}

formDataManage* formDataManageOpen(const std::uint8_t* records, std::int32_t mode, std::int32_t opener)
{
    if (gCurrent != nullptr || records == nullptr)
        return nullptr;
    formDataManage* d = mode == 4 ? new (std::nothrow) formDataManagePerSide(mode, 1)
                                  : new (std::nothrow) formDataManage(mode, 1);
    if (d == nullptr)
        return nullptr;
    d->initWork();
    d->assignPortsFromOpener(opener);
    if (!d->loadFromMatch(records)) {
        delete d;
        return nullptr;
    }
    for (int side = 0; side < 2; ++side) {
        formTeamWork& w = d->work[side];
        for (int p = 0; p < 11; ++p)
            d->startStarters[side][p] = w.team[kFsOrder + p];
        d->startCaptain[side] = w.team[kFsCaptain];
        d->setupSide(side);
        w.lineupCheck = formLineupValid(&w) ? 0 : 1;
        w.hasControl = w.port != kFormNone ? 1 : 0;
    }
    return d;
}
