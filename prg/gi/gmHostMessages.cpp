// The match host's messages: what the match, the presentation side and the
// sub-screens tell or ask the host, the opening and closing of each
// sub-screen with the records that pass between host and page, the pause
// by a lost controller and the frame-rate timer.
//
// Questions carry their answer byte in the match's answer record
// (gameMsgAnswer); the host reads those codes' records as that record.
#include <cstring>
#include <new>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/replay/gameReplayStatus.h"
#include "prg/gameSound/sndButtonActor.h"
#include "prg/gi/gmBase.h"
#include "prg/gi/gmLater.h"
#include "prg/gi/gmQuestions.h"
#include "prg/gi/gmResultStats.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

// Offset in the match settings of four bytes, one for each port, holding the side that port plays:
// 0 or 1 is a side, anything above means none.
constexpr int kSideBytes = 222;

// A null target is skipped, which lets callers pass child pointers such as breakPage or
// overlayDirector without testing them first.
void postCode(zqNode* to, std::int32_t code, bool force, std::uintptr_t param = 0)
{
    if (to == nullptr)
        return;
    sysActorMessage m;
    m.code = code;
    m.force = force ? 1 : 0;
    m.param = param;
    sysActorPostMessage(&m, to);
}

// The cast is unchecked: use it only under codes whose sender passes a gameMsgAnswer, since a
// plain sysActorMessage has no such byte.
std::uint8_t& answerOf(sysActorMessage* m) { return static_cast<gameMsgAnswer*>(m)->answer; }

// Compares addresses and never looks into the actor, so dropMissingChildren can ask about a child
// that may already be gone.
bool inList(const std::list<sysActor*>& l, const sysActor* a)
{
    for (const sysActor* x : l)
        if (x == a)
            return true;
    return false;
}

// Two presentation tables the router takes with 0x2020006: the first while
// a pause is open, the second when play resumes.
constexpr std::uint32_t kPresentationTables[2][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}};

// Four colour bytes as they lie in memory, packed into one 32-bit colour
// (byte 0 in the low bits): 200, 200, 0, 255 is 0xFF00C8C8, which the
// stadium's line reads as red 200, green 200, blue 0.
std::uint32_t packColourBytes(const std::uint8_t b[4])
{
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// Sends the table twice, once as word 0 and once as word 1. The receiver gets the table's address
// in param, so a table passed here should be a constant like the two above and not a local.
void presentation(const std::uint32_t* table)
{
    for (std::uintptr_t word : {0u, 1u}) {
        // The stadium takes 0x2020006 as its goal-net command and reads a
        // command pointer after the header: the record carries a null one,
        // so the stadium neither reads past it nor takes the table for a net.
        struct : sysActorMessage {
            const void* netCommand = nullptr;
            std::uint32_t word = 0;
        } m;
        m.code = 0x2020006;
        m.force = 1;
        m.word = std::uint32_t(word);
        m.param = reinterpret_cast<std::uintptr_t>(table);
        gmRouterPost(&m);
    }
}

}  // namespace

// False means the message ends here; true gives it back to the caller, as for null and for codes
// that match nothing below. Several questions arrive with an answer already set by the sender, and
// the host writes only when it wants to change that answer.
bool gmBase::filterMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    const std::int32_t code = m->code;
    switch (code) {
    case 3: dropMissingChildren(); return false;
    case 7: takeResultBack(); return false;
    case 8: forward(cutScene, m); return false;
    case 0x3000009: readinessQuestion(m); return false;
    case 0x300000A:
        mnLoadingTransitionInIfShown();
        forward(soundStatus, m);
        return false;
    // The players' own updates: the match has sent them to its children
    // already, so they go no further than the listeners here.
    case 0x300000B:
    case 0x300000C:
    case 0x300000D:
    case 0x300001D:
    case 0x3000020:
        forward(soundStatus, m);
        forward(overlayDirector, m);
        return false;
    case 0x3000013:
        forward(soundStatus, m);
        halfTimeBegins(m);
        return false;
    case 0x3000015:
    case 0x3000044: return false;
    case 0x3000018:
        forward(soundStatus, m);
        shootOutBegins(m);
        return false;
    // Only a no is written here. The sender's answer stands unless shootOutAnswer is 0, the value
    // shootOutBegins gives it when the order page opens.
    case 0x3000019:
        if (shootOutAnswer == 0)
            answerOf(m) = 0;
        return false;
    case 0x300001A: formationBegins(m); return false;
    // The answer is no from the opening of the editor (state 23) through the step after its result
    // is taken back (state 24); in other states the sender's answer stands.
    case 0x300001B:
        if (state == 23 || state == 24)
            answerOf(m) = 0;
        return false;
    case 0x300001E: replayEnded(m); return false;
    case 0x3000021: highlightsEnded(m); return false;
    // The manager gets a fresh record with just the code and the force flag; whatever else the
    // sender's record carries is not passed on.
    case 0x300002A: {
        sysActorMessage d;
        d.code = 0x300002A;
        d.force = 1;
        deliverToManager(&d);
        return false;
    }
    case 0x300002F:
    case 0x3000030:
    case 0x3000031:
    case 0x3000037:
    case 0x3000039:
    case 0x4000018:
    case 0x6005005: forward(overlayDirector, m); return false;
    // The answer byte carries a value in here, not a reply out: it is copied into the loading
    // controller and left as it was.
    case 0x3000038:
        if (mnLoadingController* c = mnSystemPeek())
            c->forceShow = answerOf(m);
        return false;
    case 0x300003B:
    case 0x300003C:
    case 0x300003D:
    case 0x300003E:
    case 0x300003F:
    case 0x3000040:
    case 0x3000041:
    case 0x3000042:
    case 0x3000043:
    case 0x3000046:
    case 0x300004B: presentationQuestion(m); return false;
    // The state test makes a repeated request harmless. The manager was held by pauseBegin, so
    // tickWaits comes before the post, and no new hold follows it.
    case 0x4000012:
        if (state != 9) {
            if (manager != nullptr) {
                sysActor::tickWaits(manager);
                struct : sysActorMessage {
                    std::int32_t port = 0, side = 0;
                } r;
                r.code = 0x300001C;
                r.force = 1;
                r.port = pausePort;
                r.side = pauseSide;
                sysActorPostMessage(&r, manager);
            }
            setState(9);
        }
        return false;
    // These codes go up to the owner under their own number. Force is cleared in the sender's own
    // record, so pauseSound sees it cleared too, and the host then falls back to state 0.
    case 0x4000014:
    case 0x4000015:
    case 0x4000022:
        m->force = 0;
        if (owner != nullptr)
            zqNode::sendMessage(owner, code, m);
        forward(pauseSound, m);
        setState(0);
        return false;
    // The manager is ticked, given the option byte and held again, in that order, so that it is
    // still held once the message is out. The word stays 0 when there is no option block.
    case 0x4000016:
    case 0x4000017:
        if (manager != nullptr) {
            struct : sysActorMessage {
                std::uint32_t word = 0;
            } r;
            r.code = 0x300002E;
            if (const std::uint8_t* o = slOptionBlock())
                r.word = o[kSlOptOther1];
            sysActor::tickWaits(manager);
            sysActorPostMessage(&r, manager);
            sysActorHold(manager);
        }
        forward(overlayDirector, m);
        return false;
    // The settings are applied before the manager refreshes, so the refresh works from the new
    // values. The overlay gets 0x4000018 ahead of the message itself.
    case 0x400001A:
        applyMatchSettings();
        if (manager != nullptr)
            manager->refreshAfterMenu(true);
        postCode(overlayDirector, 0x4000018, true);
        forward(overlayDirector, m);
        return false;
    // The cut scene is held here and the matching tickWaits is in highlightsEnded; the state test
    // keeps a second request from holding it twice.
    case 0x4000025:
        if (state != 17) {
            if (cutScene != nullptr)
                sysActorHold(cutScene);
            if (manager != nullptr) {
                sysActor::tickWaits(manager);
                gamePauseSummaryMsg r;
                r.code = 0x300001F;
                r.a = 1;
                r.c = 0;
                sysActorPostMessage(&r, manager);
            }
            setState(17);
        }
        return false;
    // An answer of 0 ends the cut scene, and the pointer is cleared at once so that nothing
    // reaches the killed actor before message 3 tidies up. Both listeners hear the message
    // whatever the answer.
    case 0x6005004:
        if (answerOf(m) == 0 && cutScene != nullptr) {
            cutScene->kill();
            cutScene = nullptr;
        }
        forward(soundStatus, m);
        forward(overlayDirector, m);
        return false;
    case 0x8000002:
    case 0x8000003: gmTeamAiQuestion(code, m); return false;
    default: break;
    }
    // The router handles these in place, on the sender's own record, so an answer it writes is
    // there when this call returns. Without a router they are still swallowed, not handed back.
    if (code >= 0x2020001 && code <= 0x2040004) {
        if (sysActor* r = gmRouter())
            r->handleMessage(m);
        return false;
    }
    return true;
}

// ---- children ---------------------------------------------------------------------------------

void gmBase::dropMissingChildren()
{
    // The child pointers own nothing: one whose actor is no longer in linksFrom is set to null. A
    // child therefore has to be linked when it is opened, by adopt or addLink, or the next message
    // 3 would clear its pointer while it still lives. A new child pointer belongs in this list
    // too.
    sysActor** pointers[] = {reinterpret_cast<sysActor**>(&pausePage),
                             reinterpret_cast<sysActor**>(&breakPage),
                             reinterpret_cast<sysActor**>(&manager),
                             reinterpret_cast<sysActor**>(&shootOutPage),
                             &formationEditor,
                             &overlayDirector,
                             &pauseSound,
                             &soundStatus,
                             &cutScene};
    for (sysActor** p : pointers)
        if (*p != nullptr && !inList(linksFrom, *p))
            *p = nullptr;
}

// The state tells which page or phase has just ended, and each pick-up moves on to its own next
// state: 6 to 15, 7 to 8, 13 to 14, 19 to 20 and 23 to 24. In other states the message changes
// nothing, so a repeated one is not picked up twice.
void gmBase::takeResultBack()
{
    switch (state) {
    case 6:
        gameInPlay = 0;
        // State 15 is entered even if no event could be made; cutScene then keeps its former
        // value.
        if (sysActor* task = demoTaskCreate(this, 9, matchMode)) {
            cutScene = task;
            adopt(task);
        }
        if (fadeActor != nullptr) {
            fadeActor->kill();
            fadeActor = nullptr;
        }
        setState(15);
        return;
    case 7:
        // The page's edited teams are only copied into teamSetup here. The page itself stays open
        // until endPause, which applies them to the match and kills it.
        if (pausePage != nullptr) {
            teamSetup[0] = pausePage->pause.teams[0];
            teamSetup[1] = pausePage->pause.teams[1];
        }
        setState(8);
        return;
    case 13:
        // The teams are copied out before the page is killed, because they live in the page's own
        // record.
        if (breakPage != nullptr) {
            teamSetup[0] = breakPage->breakRecord.teams[0];
            teamSetup[1] = breakPage->breakRecord.teams[1];
            breakPage->kill();
            breakPage = nullptr;
        }
        // demoTaskFinish starts an event that is still waiting (phase 4 or lower) and skips one
        // that is already playing, so this call ends a half-time loop that would otherwise run on.
        if (cutScene != nullptr)
            demoTaskFinish(cutScene);
        applyMatchSettings();
        setState(14);
        return;
    case 19:
        // shootOutBegins has already stored the match's own order, so without a page or a manager
        // that order stands.
        if (shootOutPage != nullptr && manager != nullptr)
            std::memcpy(shootOutOrder, shootOutPage->shootOut.order, sizeof shootOutOrder);
        setState(20);
        return;
    case 23:
        // An editor from formEditorCreate was given teamSetup as the target of its result and
        // needs no copying. The cast picks out an editor that is a sub-screen page, from which
        // just the tactics are taken.
        if (formationEditor != nullptr)
            if (auto* page = dynamic_cast<gmSubScreenPage*>(formationEditor))
                for (int side = 0; side < 2; ++side)
                    std::memcpy(teamSetup[side].tactic, page->formation[side].tactic, sizeof teamSetup[side].tactic);
        setState(24);
        return;
    default: return;
    }
}

// ---- questions --------------------------------------------------------------------------------

void gmBase::readinessQuestion(sysActorMessage* m)
{
    // The sound status has nothing to load before the match: it counts as
    // ready, and the router is asked.
    bool answered = false;
    gameMsgAnswer ask;
    ask.code = 0x2020004;
    ask.force = 1;
    ask.answer = 0;
    if (gmRouter() != nullptr) {
        // The answer is read straight after the post, so the router has to write it during the
        // call. It was preset to 0, so silence counts as no, and so does having no router.
        gmRouterPost(&ask);
        answered = ask.answer != 0;
    }
    // Two yeses in a row are needed. The first finds the latch at 0, turns the stadium's scenes on
    // and sets the latch, but still answers 0; the next leaves the sender's answer alone. A no in
    // between clears the latch, and the count starts again.
    if (readyLatch != 0 && answered)
        return;
    answerOf(m) = 0;
    if (readyLatch != 0 && !answered) {
        readyLatch = 0;
    } else if (readyLatch == 0 && answered) {
        if (gStManager != nullptr) {
            gStManager->scenesOn = 1;
            gStManager->showScene(true);
        }
        readyLatch = 1;
    }
}

void gmBase::presentationQuestion(sysActorMessage* m)
{
    sysActor* router = gmRouter();
    struct RouterAsk : gameMsgAnswer {
        std::uint32_t words[6] = {};
    };
    switch (m->code) {
    case 0x300003C: gmStadiumPositionQuestion(m); return;
    // Exactly one of the two top bits is set, chosen by whether param is zero. Nothing is written
    // back to the sender's record.
    case 0x300003F: {
        RouterAsk r;
        r.code = 0x2040002;
        r.force = 1;
        r.words[0] = m->param != 0 ? 0x80000000u : 0x40000000u;
        if (router != nullptr)
            sysActorPostMessage(&r, router);
        return;
    }
    case 0x3000041:
        // The match sends its situation code (a kick in the attacking third,
        // a throw-in, a goal kick: 50 and above) under this number. Passed on
        // as the stadium's display flags, most codes would switch the
        // stadium's scenes off in open play, so the code stops here.
        return;
    case 0x3000042:
        if (gStManager != nullptr)
            gStManager->presetFlag = answerOf(m);
        return;
    case 0x3000043: presentation(kPresentationTables[1]); return;
    case 0x3000040: {
        // The foul replay's line goes to the stadium's offside line: shown,
        // coloured and placed (1 | 4 | 8) with the record's colour and
        // place, or switched off (2).
        const auto* line = static_cast<const gameReplayMarkerMsg*>(m);
        stOffsideRequest r;
        if (line->shown != 0) {
            r.flags = 1 | 4 | 8;
            r.colour = packColourBytes(line->colour);
            r.position = line->position;
        } else {
            r.flags = 2;
        }
        gmRouterPost(&r);
        return;
    }
    // The options are posted before 0x4000016 so that the overlay has them when that code arrives;
    // without an option block they are three zeros. The code goes directly to the overlay, so the
    // manager is not held as in filterMessage's own 0x4000016 case.
    case 0x3000046:
        if (overlayDirector != nullptr) {
            struct : sysActorMessage {
                std::uint32_t words[3] = {};
            } r;
            r.code = 0x3000024;
            if (const std::uint8_t* o = slOptionBlock()) {
                r.words[0] = o[kSlOptOther1];
                r.words[1] = o[kSlOptOther2];
                r.words[2] = o[kSlOptSoundSwitch];
            }
            sysActorPostMessage(&r, overlayDirector);
            postCode(overlayDirector, 0x4000016, true);
        }
        return;
    case 0x300004B: mnRenderListsEnable(answerOf(m) != 0); return;
    default: {
        // The display questions the router answers: their answer byte comes
        // back into the match's record.
        RouterAsk r;
        // Three codes reach this point: 0x300003B becomes 0x2020009, 0x300003D becomes 0x2020008
        // and 0x300003E becomes 0x202000B. A code added to filterMessage's list without a case
        // here would also go out as 0x202000B.
        r.code = m->code == 0x300003B   ? 0x2020009
                 : m->code == 0x300003D ? 0x2020008
                                        : 0x202000B;
        r.force = 1;
        r.answer = 0;
        if (router != nullptr)
            sysActorPostMessage(&r, router);
        // This overwrites the sender's preset, so without a router the answer is 0.
        answerOf(m) = r.answer;
        return;
    }
    }
}

// ---- the sub-screens --------------------------------------------------------------------------

void gmBase::halfTimeBegins(sysActorMessage* m)
{
    const auto* d = static_cast<gameTeamDataMsg*>(m);
    breakKind = d->values[0];
    if (manager != nullptr)
        manager->fillTeamSheets(teamSetup);
    // The length is that of the host's array, so the message has to carry at least as many bytes.
    std::memcpy(breakBytes, d->players, sizeof breakBytes);
    if (sysActor* task = demoTaskCreate(this, 8, matchMode)) {
        cutScene = task;
        adopt(task);
    }
    // The hold comes after fillTeamSheets, once the manager has given its sheets; the break page's
    // edits come back into the same teamSetup in state 13.
    if (manager != nullptr)
        sysActorHold(manager);
    setState(12);
}

void gmBase::shootOutBegins(sysActorMessage* m)
{
    const auto* d = static_cast<gmShootOutMsg*>(m);
    gmShootOutRecord record;
    for (int side = 0; side < 2; ++side) {
        std::memcpy(record.order[side], d->order[side], 32);
        std::memcpy(record.roles[side], d->roles[side], 11);
        std::memcpy(shootOutOrder[side], d->order[side], 32);
    }
    std::memcpy(record.sides, d->sides, 2);
    gmSubScreenPage* page = openShootOutOrderPage(record);
    // If no page can be made, the state and shootOutAnswer stay as they were; only the stored
    // order has changed.
    if (page == nullptr)
        return;
    shootOutPage = page;
    sysActorGroupAdd(this, page);
    // The link is what keeps shootOutPage from being cleared by dropMissingChildren.
    sysActor::addLink(page, this);
    shootOutAnswer = 0;
    setState(19);
}

sysActor* gmBase::openFormationEditor()
{
    if (manager != nullptr)
        manager->fillTeamSheets(teamSetup);
    sysPadController* pad = sysPadManagerFindPad(0, 0x10);
    // With no pad the id is -1. formEditorCreate takes ids 0 to 3 as the port itself, and for
    // others uses the pad's own number or, failing that, port 0.
    const std::int32_t id = pad != nullptr ? pad->padId : -1;
    // The editor keeps the address of teamSetup and writes its result there later, so the host has
    // to outlive it.
    sysActor* editor = formEditorCreate(teamSetup, matchMode, id);
    if (editor != nullptr)
        adopt(editor);
    return editor;
}

void gmBase::formationBegins(sysActorMessage* m)
{
    formationEditor = openFormationEditor();
    // Without an editor the match plays on: nothing would ever close it.
    if (formationEditor == nullptr)
        return;
    if (manager != nullptr)
        sysActorHold(manager);
    forward(overlayDirector, m);
    setState(23);
}

gmSubScreenPage* gmBase::openPausePage(const gmPauseRecord& record) { return giPauseCtrlPageCreate(this, record); }
gmSubScreenPage* gmBase::openBreakResultPage(const gmBreakRecord& record)
{
    return giResultStatsBreakPageCreate(record);
}
gmSubScreenPage* gmBase::openShootOutOrderPage(const gmShootOutRecord& record)
{
    return giPkOrderPageCreate(this, record);
}

bool gmBase::checkPadLoss()
{
    // With a manager present, a lost pad counts only while the manager's stop flag is set.
    if (manager != nullptr && !manager->isStopFlagSet())
        return false;
    const std::uint8_t* settings = slOptionMatchSettings();
    if (settings == nullptr)
        return false;
    for (std::int32_t port = 0; port < 4; ++port) {
        const std::uint8_t side = settings[kSideBytes + port];
        // A port that plays no side never pauses the match.
        if (side > 1)
            continue;
        sysPadController* pad = sysPadManagerGetPad(port);
        // A pad that was never bound is not a lost one; only a bound pad that has dropped its
        // connection pauses the match.
        if (pad == nullptr || pad->bound == 0 || pad->connected())
            continue;
        pauseBegin(port, side);
        // The lowest such port wins and the others are not looked at. True says that a pause was
        // asked for, not that its page could be made.
        return true;
    }
    return false;
}

void gmBase::pauseBegin(std::int32_t port, std::int32_t side)
{
    if (manager != nullptr)
        manager->fillTeamSheets(teamSetup);
    gmPauseRecord record;
    // The page works on these copies. The edits return to teamSetup through takeResultBack in
    // state 7 and reach the match in endPause.
    record.teams[0] = teamSetup[0];
    record.teams[1] = teamSetup[1];
    record.matchMode = matchMode;
    record.pausePort = port;
    record.replayAvailable = 0;
    record.matchFlow = matchFlowFlag() ? 1 : 0;
    record.restrictedPause = 0;
    record.pauseSide = side;
    gmSubScreenPage* page = openPausePage(record);
    // A pause menu that cannot be made leaves the match playing: nothing
    // would ever close it.
    if (page == nullptr)
        return;
    presentation(kPresentationTables[0]);
    pausePort = port;
    pauseSide = side;
    if (manager != nullptr)
        postCode(manager, side == 0 ? 0x3000026 : 0x3000027, true);
    pausePage = page;
    sysActorGroupAdd(this, page);
    sysActor::addLink(page, this);
    if (gStManager != nullptr)
        gStManager->presetFlag = 0;
    postCode(overlayDirector, 0x3000022, false);
    if (mnSound* s = mnSoundPeek())
        mnSoundRequest(s->currentPort, 5);
    pauseSound = sndButtonActorCreate(this);
    if (pauseSound != nullptr)
        sysActor::addLink(pauseSound, this);
    // The holds come last, after the side's message has been posted to the manager; endPause
    // undoes both with tickWaits.
    if (manager != nullptr)
        sysActorHold(manager);
    if (soundStatus != nullptr)
        sysActorHold(soundStatus);
    setState(7);
}

void gmBase::endPause()
{
    // Only the work tied to an open page depends on this test. The cursors, settings, releases and
    // the overlay's message below run even if the page has already gone.
    if (pausePage != nullptr) {
        if (manager != nullptr)
            game::gameApplyMenuTeams(teamSetup, true);
        if (gStManager != nullptr)
            gStManager->presetFlag = 1;
        // The sound actor is told to end by message and not killed here; the host just forgets its
        // pointer.
        postCode(pauseSound, 7, false);
        pausePage->kill();
        pausePage = nullptr;
        pauseSound = nullptr;
    }
    // Cursors and settings are brought up to date before the manager is let go, so play resumes
    // with them in place.
    if (manager != nullptr && manager->cursors != nullptr)
        manager->cursors->prepareCursors();
    applyMatchSettings();
    if (manager != nullptr)
        sysActor::tickWaits(manager);
    if (soundStatus != nullptr)
        sysActor::tickWaits(soundStatus);
    struct : sysActorMessage {
        std::uint8_t bytes[2] = {};
    } r;
    r.code = 0x3000023;
    r.bytes[0] = teamSetup[0].option;
    r.bytes[1] = teamSetup[1].option;
    if (overlayDirector != nullptr)
        sysActorPostMessage(&r, overlayDirector);
}

void gmBase::replayEnded(sysActorMessage* m)
{
    // An open pause page means that the replay was watched from the pause, so the host goes back
    // to state 7 and holds the manager again. Otherwise play resumes in state 6, and gameInPlay,
    // cleared when state 6 was left, is set again.
    if (pausePage != nullptr) {
        if (gStManager != nullptr)
            gStManager->presetFlag = 0;
        postCode(pausePage, 0x4000013, false);
        if (manager != nullptr)
            sysActorHold(manager);
        setState(7);
    } else if (state != 6) {
        setState(6);
        gameInPlay = 1;
    }
    forward(overlayDirector, m);
    if (manager != nullptr)
        manager->refreshAfterMenu(false);
    forward(soundStatus, m);
}

void gmBase::highlightsEnded(sysActorMessage* m)
{
    // The page that waits is told first: the host's own break page for state 13, the owner for
    // state 16. For any other returnState the message is merely forwarded.
    if (returnState == 13)
        postCode(breakPage, 0x4000026, false);
    else if (returnState == 16 && owner != nullptr) {
        sysActorMessage r;
        r.code = 0x4000026;
        zqNode::sendMessage(owner, r.code, &r);
    }
    if (returnState == 13 || returnState == 16) {
        const std::int32_t back = returnState;
        setState(back);
        if (manager != nullptr)
            sysActorHold(manager);
        if (cutScene != nullptr) {
            sysActor::tickWaits(cutScene);
            // demoTaskState gives 4 for an event that has ended and its phase otherwise, so an
            // ended event gets the command too; only phase 7 goes without it.
            if (demoTaskState(cutScene) != 7) {
                struct : sysActorMessage {
                    std::uint32_t words[6] = {};
                } r;
                r.code = 0x2040003;
                r.force = 1;
                gmRouterPost(&r);
            }
        }
    }
    forward(soundStatus, m);
    forward(overlayDirector, m);
}

// ---- the exhibition host's own messages -------------------------------------------------------

bool gmExhibition::filterMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    // This breaks instead of returning, so that gmBase clears its own child pointers for the same
    // message.
    case 3:
        if (frameRateTimer != nullptr && !inList(linksFrom, frameRateTimer))
            frameRateTimer = nullptr;
        break;
    case 0x3000011: armFrameRateTimer(); return false;
    case gameMsg::kOpenPause: {
        auto* p = static_cast<gameOpenPauseMsg*>(m);
        // A pause is accepted only in state 6; in other states the sender's answer is left
        // untouched.
        if (state == 6) {
            pauseBegin(p->pad, p->side);
            p->answer = 1;
        }
        return false;
    }
    default: break;
    }
    return gmBase::filterMessage(m);
}

// ---- the frame-rate timer ---------------------------------------------------------------------

std::int32_t gmFramesPerSecond()
{
    // A missing environment or an index outside 0 to 4 falls back to entry 0, which gives 60 / 1 =
    // 60. Refresh index 4 with interval 2 gives 50 / 2 = 25; the division drops fractions, so 50 /
    // 4 is 12.
    static constexpr std::int32_t kRate[5] = {60, 60, 60, 60, 50};
    static constexpr std::int32_t kDivisor[5] = {1, 1, 2, 3, 4};
    const sysEnv* env = sysEnv::get();
    const std::int32_t mode = env != nullptr && env->refreshIndex >= 0 && env->refreshIndex < 5 ? env->refreshIndex : 0;
    const std::int32_t div =
        env != nullptr && env->presentInterval >= 0 && env->presentInterval < 5 ? env->presentInterval : 0;
    return kRate[mode] / kDivisor[div];
}

void gmFrameRateTimer::arm()
{
    fps = gmFramesPerSecond();
    // Two seconds' worth of frames, with one count taken for each 0x3000008: 120 at 60 a second,
    // 50 at 25. Arming again restarts the count.
    counter = 2 * fps;
    struct : sysActorMessage {
        std::uint32_t words[2] = {};
    } r;
    r.code = 0x2020012;
    r.force = 1;
    r.words[0] = 1;
    r.words[1] = std::uint32_t(fps);
    gmRouterPost(&r);
}

bool gmFrameRateTimer::handleMessage(sysActorMessage* m)
{
    if (m == nullptr || m->code != 0x3000008)
        return true;
    // A counter of 0 means not armed or already finished, and the test keeps it from going below
    // zero. On the step from 1 to 0 the closing record goes out with the rate stored by arm, and
    // the timer kills itself; the exhibition host drops its pointer on message 3.
    if (counter != 0 && --counter == 0) {
        struct : sysActorMessage {
            std::uint32_t words[2] = {};
        } r;
        r.code = 0x2020012;
        r.force = 1;
        r.words[0] = 2;
        r.words[1] = std::uint32_t(fps);
        gmRouterPost(&r);
        kill();
    }
    return false;
}
