// The editor's flow: per-side state stacks, keys, the controller hand-over,
// the footer's guide line, the start of editing and a side's frame.
#include "prg/formation/formFlow.h"

#include <cstdio>
#include <cstring>

#include "prg/formation/formHelpPages.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formWindow.h"
#include "prg/formation/formPlayerParam.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/formation/formStoredSettings.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSound.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

constexpr std::int32_t kGuideText = 0x6C0030;
constexpr std::int32_t kGuideLine = 14;

void guideLine(bool shown)
{
    // Without a footer the request is dropped and not kept for later.
    mnFooter* f = mnFooterPeek();
    if (f == nullptr)
        return;
    if (shown)
        mnFooterSetLine(kGuideText, f, kGuideLine);
    else
        mnFooterClearLine(f, kGuideLine);
}

void enterTop(formTeamWork* w)
{
    // A state with no handler is entered silently. The stack still holds it, and its frames answer
    // 0.
    if (formStateHandler h = formStateLookup(w->stateStack[w->depth]))
        h(w, kFormEnter);
}

void leaveTop(formTeamWork* w)
{
    if (formStateHandler h = formStateLookup(w->stateStack[w->depth]))
        h(w, kFormLeave);
}

}  // namespace

// ---- stacks -------------------------------------------------------------------

void formPushState(formTeamWork* w, std::int32_t id)
{
    // The old state is left while the depth, cursor and step still describe it.
    leaveTop(w);
    // Ids below 32 go one level deeper, while 32 to 39 replace the top. From depth 1, state 24
    // lands on level 2 but state 36 takes over level 1, so going back from it skips the state it
    // replaced.
    const int level = id < 32 ? w->depth + 1 : w->depth;
    // With a full stack or an id outside 1 to 39 nothing is stored, and the state just left is
    // entered again.
    if (level < kFormStackLevels && id > 0 && id < 40) {
        w->stateStack[level] = std::uint8_t(id);
        w->depth = std::uint8_t(level);
        w->step = 0;
    }
    enterTop(w);
}

void formPopState(formTeamWork* w)
{
    leaveTop(w);
    if (w->depth > 0) {
        // The level given up has its cursor cleared, so the next state pushed there starts on item
        // 0. The parent's cursor is kept and its menu reopens where it was.
        w->cursor[w->depth] = 0;
        --w->depth;
        w->step = 0;
    }
    // At depth 0 nothing is removed, so the bottom state is left and entered again.
    enterTop(w);
}

bool formFrameStep(formTeamWork* w)
{
    // 0 means stay, and it is also the answer for a state without a handler.
    std::int32_t answer = 0;
    if (formStateHandler h = formStateLookup(w->stateStack[w->depth]))
        answer = h(w, kFormFrame);
    // Cleared after the handler has run, so the flag is visible to one frame step at most.
    w->frameFlag = 0;
    if (answer == kFormFinished)
        return true;
    if (answer == kFormBack) {
        formPopState(w);
        return false;
    }
    if (answer >= 1 && answer <= 37) {
        formPushState(w, answer);
        const formDataManage* d = formDataManageCurrent();
        // Moving to state 23 finishes the side in this same frame, unless bit 0x80 of the kind is
        // set. Then the side goes on and state 23 gives its own answer in a later frame.
        return answer == 23 && (d == nullptr || (d->kind & 0x80) == 0);
    }
    return false;
}

std::uint8_t formCursorGet(const formTeamWork* w) { return w->cursor[w->depth]; }
void formCursorSet(formTeamWork* w, std::uint8_t v) { w->cursor[w->depth] = v; }
// At the bottom there is no parent, so the level's own cursor is returned.
std::uint8_t formCursorParent(const formTeamWork* w) { return w->cursor[w->depth > 0 ? w->depth - 1 : 0]; }
std::uint8_t formTopState(const formTeamWork* w) { return w->stateStack[w->depth]; }

// ---- guide line ----------------------------------------------------------------

bool formAnyGuideActive(const formTeamWork* w)
{
    const formDataManage* d = formDataManageCurrent();
    if (d == nullptr)
        return false;
    // In per-side mode only the side in control can light the line. Otherwise the line is shared
    // and either side's guide keeps it on.
    if (d->isPerSide())
        return w->hasControl != 0 && d->guideActive[w->side & 1] != 0;
    return d->guideActive[0] != 0 || d->guideActive[1] != 0;
}

void formSetGuideCode(formTeamWork* w, std::uint8_t code)
{
    formDataManage* d = formDataManageCurrent();
    if (d == nullptr || (d->kind & 0x80) != 0)
        return;
    // Only a change between zero and non-zero touches the footer. Going from 14 to 25 just stores
    // the new code.
    if (w->guideCode == 0 && code != 0) {
        // Asked before this side's flag is set, so the line is written only when no guide was
        // active yet.
        if (!formAnyGuideActive(w))
            guideLine(true);
        d->guideActive[w->side & 1] = 1;
    } else if (w->guideCode != 0 && code == 0) {
        // Cleared before the question below, so the line goes away only if the other side does not
        // need it.
        d->guideActive[w->side & 1] = 0;
        if (!formAnyGuideActive(w))
            guideLine(false);
    }
    w->guideCode = code;
}

// ---- keys -------------------------------------------------------------------------

std::uint32_t formKeysCompose(const formKeyReading& r)
{
    // Directions are combined, so controls 12 and 15 together give 0x5. A button drops them and
    // leaves its own bit alone in the word.
    std::uint32_t keys = 0;
    if (r.repeated[12] || r.repeated[16])
        keys |= 0x1;
    if (r.repeated[14] || r.repeated[17])
        keys |= 0x2;
    if (r.repeated[15] || r.repeated[18])
        keys |= 0x4;
    if (r.repeated[13] || r.repeated[19])
        keys |= 0x8;
    // Each later control replaces the word: one button a frame.
    const struct {
        int control;
        std::uint32_t bit;
    } buttons[] = {{24, 0x100}, {25, 0x200}, {0, 0x20000}, {7, 0x800},
                   {6, 0x400},  {5, 0x2000}, {4, 0x1000},  {9, 0x40000}};
    // The order of the table is the priority: with controls 24 and 4 pressed together, 4 comes
    // later and the word is 0x1000.
    for (const auto& b : buttons)
        if (r.pressed[b.control])
            keys = b.bit;
    if (r.action16)
        keys = 0x10000;
    // Tested last, so this action wins over everything read before it.
    if (r.action19)
        keys = 0x80000;
    return keys;
}

std::uint32_t formIntroFrames(std::uint32_t rate, std::uint32_t divisor)
{
    // A zero divisor returns the full rate and avoids a division by zero. A rate of 60 with
    // divisor 4 gives 15.
    return divisor == 0 ? rate : rate / divisor;
}

std::uint32_t formIntroFramesNow()
{
    // One second's worth of frames at the current rate, or 60 when there is no environment to ask.
    if (const sysEnv* e = sysEnv::get())
        return e->frameRate();
    return 60;
}

std::int32_t formHelpTopic(const formTeamWork* w)
{
    std::int32_t topic = w->guideCode;
    // Only code 14 is split further by the screen's mode. Other codes are their own topic, as is
    // 14 while the side has no screen.
    if (topic != 14 || w->screen == nullptr)
        return topic;
    switch (w->screen->mode) {
    case 0: topic = 15; break;
    case 1: topic = 16; break;
    case 2: topic = 18; break;
    case 3: topic = 20; break;
    default: return topic;
    }
    // Topics 16 and 18 have a competition variant one number higher, which is why the mapping
    // above leaves out 17 and 19.
    if (w->competitionFlag != 0 && (topic == 16 || topic == 18))
        ++topic;
    return topic;
}

// ---- start of editing --------------------------------------------------------------

namespace {

bool introDue(formDataManage* d, int side)
{
    const int low = d->kindLow();
    // These kinds return before the mark below is set, so they do not use up the side's one intro.
    if (low == 1 || low == 2 || d->isPerSide())
        return false;
    if (formIntroShown[side] != 0)
        return false;
    // Marked before the search, so a side whose team has no stored record is not looked up again.
    formIntroShown[side] = 1;
    const std::uint16_t team = formSheetU16(d->work[side].team, kFsTeamId);
    // The first record whose leading 16-bit number equals the sheet's team id is used, and later
    // duplicates are not reached.
    for (const auto& r : d->storedRecords)
        if (formSheetU16(r, 0) == team) {
            // The intro shows the team as it was stored.
            formStoredShowRecord(&d->work[side], r);
            return true;
        }
    return false;
}

}  // namespace

bool formStart(formDataManage* d)
{
    // The layout is looked up only while the manager has none, so a second start reuses it.
    if (d->layout == nullptr) {
        d->layout = mnDataFind("formation");
        if (d->layout == nullptr) {
            // Without its layout the editor cannot show: it ends as
            // cancelled rather than wait.
            std::fprintf(stderr, "formation editor: layout \"formation\" is missing; the editor ends\n");
            d->work[0].cancelled = 1;
            d->screenReady = 1;  // no screen will come to wait for
            return true;
        }
        formLayoutSet(static_cast<const mnOpd*>(d->layout));
    }
    // With no port on either side nobody edits, and formSideFrame() answers true for both at once.
    if (d->work[0].port == kFormNone && d->work[1].port == kFormNone)
        d->screenReady = 1;
    d->work[0].step = d->work[1].step = 0;
    for (auto& w : d->work)
        formScreenPrepare(&w);
    // One controller for both sides: side 1 waits for the hand-over.
    if (d->work[0].port != kFormNone && d->work[0].port == d->work[1].port) {
        // Both sides reading one port would act on the same press, so side 1 gives up control
        // until it is handed over.
        d->work[1].hasControl = 0;
        formMessageShowId(&d->work[1], 0x3F0014);
        d->work[1].waitTextSet = 1;
    }
    for (int side = 0; side < 2; ++side) {
        formTeamWork* w = &d->work[side];
        std::int32_t first;
        // The order matters: introDue() marks the intro as shown and loads the stored record, so
        // it must not run for a side without a port. An intro also comes before the lineup check.
        if (w->port == kFormNone)
            first = 23;
        else if (introDue(d, side))
            first = 36;
        else if (w->lineupCheck == 0 || formLineupValid(w))
            first = d->introNextState(side);
        else
            first = 37;
        // From depth 0, state 23 goes to level 1, while 36 and 37 take over level 0.
        formPushState(w, first);
    }
    return true;
}

// ---- one frame of a side ------------------------------------------------------------

bool formSideFrame(formDataManage* d, formTeamWork* w)
{
    if (d->work[0].port == kFormNone && d->work[1].port == kFormNone)
        return true;
    // Only the side holding the controller reads it, so two sides never
    // read one port in one frame.
    w->keys = 0;
    if (w->port != kFormNone && w->hasControl != 0)
        w->keys = d->pollInput(w->side);
    formPassiveStoredList(w);
    // A waiting side answers true, the same as a finished one, and its states are not stepped.
    if (w->hasControl == 0)
        return true;
    formTeamWork* o = w->other;
    // The other side must have a port and be waiting, and this side's list must not be lent out.
    // The frame number stops control from bouncing straight back: with one shared port, the other
    // side could read the same press later in this frame.
    if (o != nullptr && o->port != kFormNone && o->hasControl == 0 && w->listLent == 0 &&
        (w->keys & 0x80000) != 0 && d->lastHandOverFrame != d->frames)
        w->handOver = 1;
    if (w->handOver != 0 && o != nullptr) {
        // Control is taken from this side before the other gets it, so the two never hold it
        // together.
        w->hasControl = 0;
        formScreenShowPage(w->screen, false);
        o->hasControl = 1;
        formScreenShowPage(o->screen, true);
        formMessageClose(o);
        o->waitTextSet = 0;
        // Left set, the flag would give control away again as soon as this side got it back.
        w->handOver = 0;
        d->lastHandOverFrame = d->frames;
        formSound(w, 0);
        // Asked after control has moved, because in per-side mode the answer depends on which side
        // holds it.
        guideLine(formAnyGuideActive(o));
        return false;
    }
    // The help pages take the keys while they are open.
    if (w->helpOpen != 0 && w->help != nullptr) {
        if (w->help->step(w->keys) == 0)
            w->helpOpen = 0;
        // The state below still runs its frame, but with no keys, so a press meant for the help
        // pages does not move its menu.
        w->keys = 0;
    } else if (w->keys == 0x40000 && w->help != nullptr) {
        // The opening press is cleared as well, so neither the windows nor the state below see it.
        w->help->start(formHelpTopic(w), w->side, w->side);
        w->helpOpen = 1;
        w->keys = 0;
    }
    // The page keys turn the parameter window's pages and the field's views.
    if (formParam* p = formSideParamWindow(w, false))
        p->input(w->keys);
    // The group is asked first because the pointer may outlast the window. The cast is reached
    // only for a view the manager still holds.
    if (w->fieldView != nullptr && sysActorGroupContains(d, w->fieldView))
        static_cast<formSmallFieldWindow*>(w->fieldView)->input(w->keys);
    return formFrameStep(w);
}

void formFinishSide(formTeamWork* w, std::int32_t* result)
{
    // An invalid lineup leads to the warning state and leaves the cursor on the item. Otherwise
    // the cursor returns to 0 and the side goes to the finished state.
    if (w->lineupCheck != 0 && !formLineupValid(w)) {
        *result = 37;
        return;
    }
    formCursorSet(w, 0);
    *result = 23;
}

// ---- states of the flow -------------------------------------------------------------

namespace {

// Nine texts before the closing 0xFF, one more than mainMenu() has targets, so deciding on the
// last item changes no state.
const std::uint32_t kMainMenuTexts[] = {0x3C0000, 0x3C0002, 0x3C0009, 0x3C0003, 0x3C0004, 0x3C001D,
                                        0x3C001E, 0x3C0005, 0x3C002F, 0xFF};
// Differs from the list above in item 3 only.
const std::uint32_t kMainMenuTextsSide1[] = {0x3C0000, 0x3C0002, 0x3C0009, 0x3C000D, 0x3C0004, 0x3C001D,
                                             0x3C001E, 0x3C0005, 0x3C002F, 0xFF};
const std::uint32_t kTeamSettingTexts[] = {0x3C0019, 0x3C0004, 0x3C0015, 0x3C0009, 0x3C002F, 0xFF};
const std::uint32_t kTeamSettingTexts2[] = {0x3C001A, 0x3C0004, 0x3C0015, 0x3C0009, 0x3C002F, 0xFF};
const std::uint32_t kFormMenuTexts[] = {0x3C0000, 0x3C000A, 0x3C0005, 0x3E001C, 0xFF};
const std::uint32_t kFormMenuEndTexts[] = {0x3C0000, 0x3C0002, 0x3C000A, 0x3C0005, 0x3E001C, 0xFF};

void menuShow(formTeamWork* w, const std::uint32_t* texts)
{
    formMenuList* m = w->list;
    if (m == nullptr)
        return;
    m->port = w->port;
    formMenuSetTexts(texts, m);
    // The cursor comes from the stack level, so a menu entered again after a child state stands on
    // the item that led there.
    formMenuSetCursor(m, formCursorGet(w));
    formMenuShowFrame(m, true);
}

// Items leading to a state without a screen yet are disabled.
void disableUnbuilt(formTeamWork* w, const std::int32_t* targets, int n)
{
    // A target of 0 means the item leads to no state, so it is passed over here and stays enabled.
    for (int i = 0; i < n; ++i)
        if (targets[i] > 0 && !formStateBuilt(targets[i]))
            formMenuDisableItem(i, w->list);
}

bool perSideSide1(const formTeamWork* w)
{
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr && d->isPerSide() && w->side == 1;
}

std::int32_t mainMenu(formTeamWork* w, std::int32_t phase, bool second)
{
    formDataManage* d = formDataManageCurrent();
    // Targets by item: 0 the finish, 2 the member change.
    std::int32_t targets[8] = {0, 18, 1, 24, 15, 16, 8, 20};
    // In per-side mode item 2 gets a separate state for each side, though side 1 has that item
    // disabled on entry.
    if (!second && d != nullptr && d->isPerSide())
        targets[2] = w->side == 0 ? 2 : 3;
    if (phase == kFormEnter) {
        menuShow(w, perSideSide1(w) ? kMainMenuTextsSide1 : kMainMenuTexts);
        disableUnbuilt(w, targets, 8);
        if (perSideSide1(w))
            formMenuDisableItem(2, w->list);
        formScreenSetMode(w->screen, 0);
        formSetGuideCode(w, 14);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(w->list, false);
        // The first menu leaves its guide code standing for the state that follows, while the
        // second clears it.
        if (second)
            formSetGuideCode(w, 0);
        return 0;
    }
    formMenuList* m = w->list;
    switch (formMenuInput(w->keys, m)) {
    case 2: {
        // Saved before the state changes, since menuShow() reads it back on return.
        formCursorSet(w, m->cursor);
        if (m->cursor == 0) {
            // The sound plays only before a match, when the other side is free or already rests in
            // state 23.
            if (d != nullptr && d->isPreMatch() && w->other != nullptr &&
                (d->sideIsFree(w->other->side) || (formTopState(w->other) == 23 && w->other->depth <= 1)))
                formSound(w, 0);
            // The result is 23, or 37 when the lineup check fails, and formFrameStep() pushes it
            // like any other target.
            std::int32_t r = 0;
            formFinishSide(w, &r);
            return r;
        }
        if (m->cursor == 3)
            w->entryByte = 1;
        return m->cursor < 8 ? targets[m->cursor] : 0;
    }
    case 1:
        // Cancel first brings the cursor home to item 0. Only a cancel given there opens the leave
        // dialog, and only in the first menu.
        if (m->cursor != 0) {
            formMenuSetCursor(m, 0);
            formCursorSet(w, 0);
            return 0;
        }
        if (!second && d != nullptr)
            d->openLeaveDialog(w);
        return 0;
    case 3: formScreenRefresh(w); return 0;
    default: return 0;
    }
}

}  // namespace

std::int32_t formStateMainMenu(formTeamWork* w, std::int32_t phase) { return mainMenu(w, phase, false); }
std::int32_t formStateMainMenu2(formTeamWork* w, std::int32_t phase) { return mainMenu(w, phase, true); }

std::int32_t formStateTeamSetting(formTeamWork* w, std::int32_t phase)
{
    const std::int32_t targets[4] = {24, 10, 18, 20};
    if (phase == kFormEnter) {
        menuShow(w, w->team[kFsFormSet] == 2 ? kTeamSettingTexts2 : kTeamSettingTexts);
        disableUnbuilt(w, targets, 4);
        formScreenSetMode(w->screen, 17);
        formSetGuideCode(w, 25);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(w->list, false);
        formSetGuideCode(w, 0);
        return 0;
    }
    formMenuList* m = w->list;
    switch (formMenuInput(w->keys, m)) {
    case 2:
        formCursorSet(w, m->cursor);
        if (m->cursor == 0)
            w->entryByte = 1;
        // The fifth item has no target and answers 0, which keeps the menu open.
        return m->cursor < 4 ? targets[m->cursor] : 0;
    case 1: return kFormBack;
    default: return 0;
    }
}

std::int32_t formStateIdle(formTeamWork* w, std::int32_t phase)
{
    if (phase != kFormFrame)
        return 0;
    // The step is non-zero only once the waiting message is up, so cancel works only then. In
    // per-side mode the message is not shown and the step stays 0.
    if (w->step != 0 && (w->keys & 0x200) != 0) {
        formMessageClose(w);
        formSound(w, 3);
        return kFormBack;
    }
    const formDataManage* d = formDataManageCurrent();
    if (w->step == 0 && d != nullptr && !d->isPerSide() && w->other != nullptr) {
        formMessageShowId(w, 0x3F0012);
        formMenuShowFrame(w->list, false);
        // Counted up so the message is opened once and not on every frame.
        ++w->step;
    }
    return kFormFinished;
}

std::int32_t formStateFormMenu(formTeamWork* w, std::int32_t phase)
{
    const std::int32_t targets[3] = {4, 0, 31};
    if (phase == kFormEnter) {
        menuShow(w, kFormMenuTexts);
        disableUnbuilt(w, targets, 3);
        return 0;
    }
    if (phase == kFormLeave) {
        // Moving the cursor may have switched the screen to mode 5, so leaving puts mode 0 and its
        // page back.
        formScreenSetMode(w->screen, 0);
        formScreenShowPage(w->screen, true);
        formMenuShowFrame(w->list, false);
        return 0;
    }
    formMenuList* m = w->list;
    switch (formMenuInput(w->keys, m)) {
    case 3: formScreenSetMode(w->screen, m->cursor == 1 ? 5 : 0); return 0;
    // The fourth item has no target of its own and borrows entry 1, whose 0 keeps the menu open.
    case 2: formCursorSet(w, m->cursor); return targets[m->cursor < 3 ? m->cursor : 1];
    case 1: return kFormBack;
    default: return 0;
    }
}

std::int32_t formStateFormMenuEnd(formTeamWork* w, std::int32_t phase)
{
    const std::int32_t targets[4] = {0, 4, 0, 31};
    if (phase == kFormEnter) {
        menuShow(w, kFormMenuEndTexts);
        // Its target is 0, which disableUnbuilt() passes over, so the item has to be disabled by
        // hand.
        formMenuDisableItem(2, w->list);
        disableUnbuilt(w, targets, 4);
        formSetGuideCode(w, 14);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(w->list, false);
        return 0;
    }
    formMenuList* m = w->list;
    switch (formMenuInput(w->keys, m)) {
    case 2:
        formCursorSet(w, m->cursor);
        if (m->cursor == 0) {
            std::int32_t r = 0;
            formFinishSide(w, &r);
            return r;
        }
        return m->cursor < 4 ? targets[m->cursor] : 0;
    case 1:
        // Cancel only brings the cursor back to item 0. This menu is not left that way.
        if (m->cursor != 0)
            formMenuSetCursor(m, 0);
        return 0;
    default: return 0;
    }
}

std::int32_t formStateIntro(formTeamWork* w, std::int32_t phase)
{
    if (phase == kFormEnter)
        formMessageShowId(w, 0x3F0013);
    if (phase == kFormLeave) {
        formMessageClose(w);
        // Back to the sheet itself after the stored record's display.
        formFieldLoad(w);
    }
    if (phase != kFormFrame)
        return 0;
    const formDataManage* d = formDataManageCurrent();
    const std::int32_t next = d != nullptr ? const_cast<formDataManage*>(d)->introNextState(w->side) : 32;
    // Any key ends the intro early, with a sound.
    if (w->keys != 0) {
        formSound(w, 0);
        return next;
    }
    // The push set the step to 0, so at 60 frames a second the intro ends by itself on its 60th
    // frame.
    if (++w->step >= formIntroFramesNow())
        return next;
    return 0;
}

std::int32_t formStateLineupWarn(formTeamWork* w, std::int32_t phase)
{
    if (phase != kFormFrame)
        return 0;
    // The warning's message window answers 1 on decide; without the window
    // the decide key answers for it.
    if ((w->keys & 0x100) == 0)
        return 0;
    // This is the bottom level's cursor, so a menu that then takes level 0 opens on item 1 and not
    // on the finishing item 0.
    w->cursor[0] = 1;
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr ? const_cast<formDataManage*>(d)->introNextState(w->side) : 32;
}
