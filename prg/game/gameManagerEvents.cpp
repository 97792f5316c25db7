// The manager's match messages and the dispatch of game event requests.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameWallEvents.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"

namespace game {

namespace {

bool linked(const sysActor* m, const void* p)
{
    // The pointer is only compared with the link list, never followed, so it may be asked about an
    // actor that has already ended.
    return std::find(m->linksTo.begin(), m->linksTo.end(), p) != m->linksTo.end();
}

// The payload of a request, or null when the request carries another (or
// none): a request of the wrong shape is consumed without effect.
template <class T>
const T* payload(const gameEventRequest* r)
{
    // A null request also gives null here, as a dynamic cast of a null pointer does.
    return dynamic_cast<const T*>(r);
}

void forwardToOwner(Manager* m, sysActorMessage* msg)
{
    // The owner gets the caller's own message object, not a copy made here, which is how pauseOpen
    // can read back an answer the owner wrote into it. With no owner the fields keep the values
    // the caller put in.
    if (m->owner != nullptr)
        zqNode::sendMessage(m->owner, msg->code, msg);
}

// A match stands its pitch-side staff at the two benches (the stadium's
// staff placement kind 6: scene type 4) once its stadium is up.
void postStaffPlacement()
{
    if (sysActor* router = dsRouterGet()) {
        stDrawFlagsRequest request;
        request.placement = 6;
        zqNode::sendMessageEx(router, true, request.code, &request);
    }
}

}  // namespace

bool Manager::handleMessage(sysActorMessage* msg)
{
    // A null message is reported as true without touching any state. For the rest the code alone
    // decides the type: the static casts below are unchecked, so a sender must pair each code with
    // its own message struct.
    if (msg == nullptr)
        return true;
    const std::int32_t code = msg->code;
    switch (code) {
    case gameMsg::kChildEnded:
    case sysActorMessage::kLinkTargetGone:
        // Owned actors that are no longer linked have ended.
        for (TeamManager*& t : teams)
            if (t != nullptr && !linked(this, t))
                t = nullptr;
        if (referees != nullptr && !linked(this, referees))
            referees = nullptr;
        if (ball != nullptr && !linked(this, ball))
            ball = nullptr;
        if (eventQueue != nullptr && !linked(this, eventQueue))
            eventQueue = nullptr;
        return false;
    case gameMsg::kFrameTick:
        // The match steps run first, then the replay frame, and the teams get the tick last, so
        // they see the state those steps left behind.
        tick();
        gameReplayFrame(this);
        for (TeamManager* t : teams)
            if (t != nullptr)
                zqNode::sendMessage(t, code, msg);
        return false;
    case gameMsg::kNotify:
        eventNote(*static_cast<gameEventNotify*>(msg));
        gameCameraForward(this, msg);  // the director camera listens too
        return false;
    case gameMsg::kRecordSummary:
        recordSummary(4, static_cast<std::uint32_t>(msg->param));
        return false;
    case gameMsg::kRefresh:
        refresh(msg);
        return true;
    case gameMsg::kEventRequest:
        dispatchEvent(static_cast<gameEventRequest*>(msg));
        return false;
    case gameMsg::kSetUp:
        postStaffPlacement();
        // Besides sending kSetUp on to the children, this sets runState to 1, so the following
        // ticks begin by asking whether the run may start.
        broadcastStop();
        return true;
    case gameMsg::kPauseSummary: {
        const auto* p = static_cast<gamePauseSummaryMsg*>(msg);
        pauseSummary(p->a, p->b, p->c);
        return false;
    }
    case gameMsg::kStartQuery:
        // Only a refusal is written. When askStart agrees the answer stays as it came in, so a no
        // given earlier by another receiver is not overwritten.
        if (!askStart())
            static_cast<gameMsgAnswer*>(msg)->answer = 0;
        return true;
    case 0x300001D:
    case 0x300001E:
        // These two codes go both ways, to the owner first and then down to the children, while
        // the group below is passed to the owner only.
        forwardToOwner(this, msg);
        zqNode::broadcast(this, msg, code);
        return true;
    case 0x3000031:
    case 0x3000032:
    case 0x3000035:
    case 0x300003F:
    case 0x3000040:  // the foul replay's line, for the stadium
    case 0x3000041:
    case 0x3000042:
    case 0x3000043:
    case 0x3000044:
        forwardToOwner(this, msg);
        return false;
    case gameMsg::kRestored: {
        // The owner gets a new message carrying just the code; the fields of the incoming one are
        // not passed on.
        sysActorMessage out;
        out.code = gameMsg::kRestored;
        forwardToOwner(this, &out);
        return true;
    }
    default: break;
    }
    // Reached only by codes that no case above took. Codes in this range go to the owner; the
    // others are ignored with the same result.
    if (code >= 0x2020001 && code <= 0x2040004) {
        forwardToOwner(this, msg);
        return true;
    }
    return true;
}

// ------------------------------------------------------------ pause requests

// Pause from the pads: a request of the side whose cursor pressed pause,
// then the pause screen for the first side still asking.
std::uint8_t Manager::padPause()
{
    if (!isStopFlagSet())
        return 0;
    // This may return without noting a request, for instance while the button is held. pauseOpen
    // runs all the same, finds no side asking and answers 0, unless a request was already
    // standing.
    pauseRequest();
    return pauseOpen();
}

void Manager::pauseRequest()
{
    std::uint8_t side = 0;
    std::int32_t cursor = 0;
    // Without cursors, or when neither side has a human, the checks are skipped and the request is
    // made for side 0 with cursor 0.
    if (cursors != nullptr && (cursors->sideHasHuman(0) || cursors->sideHasHuman(1))) {
        cursor = cursors->pausingCursor();
        // A negative cursor means nobody is pressing. That releases the latch, so a button held
        // over many calls counts as one press and the next press counts again.
        if (cursor < 0) {
            pauseButtonLatched = false;
            return;
        }
        if (pauseButtonLatched || cursor > 7)
            return;
        pauseButtonLatched = true;
        const gameCursor& e = cursors->cursor[cursor];
        // A cursor whose side is neither 0 nor 1 falls back to its keySide. If that is no side
        // either, the press is dropped, with the latch already set until the button is released.
        side = e.side > 1 ? e.keySide : e.side;
        if (side > 1)
            return;
    }
    // A second press before the screen opens withdraws the request.
    std::int8_t& request = state.pauseRequests[side];
    // The value is the asking cursor, or -1 for none. With -1 stored, a press by cursor 3 stores 3
    // and sends on = 1; another press puts back -1 and sends on = 0.
    request = request == -1 ? static_cast<std::int8_t>(cursor) : std::int8_t{-1};
    gamePauseStateMsg msg;
    msg.code = gameMsg::kPauseState;
    msg.side = side;
    msg.on = request != -1 ? 1 : 0;
    msg.countdown = 30;
    forwardToOwner(this, &msg);
}

std::uint8_t Manager::pauseOpen()
{
    // First pass: both sides' pause state is switched off at the owner, which may refuse a side by
    // setting countdown to 0 during the call. Untouched it stays 30 and the request stands.
    for (std::uint8_t side = 0; side < 2; ++side) {
        gamePauseStateMsg msg;
        msg.code = gameMsg::kPauseState;
        msg.side = side;
        msg.on = 0;
        msg.countdown = 30;
        forwardToOwner(this, &msg);
        if (msg.countdown == 0)
            state.pauseRequests[side] = -1;  // the owner refused
    }
    std::uint8_t answer = 0;
    // Second pass: the loop ends after the first side with a request, so side 0 wins when both
    // ask.
    for (std::uint8_t side = 0; side < 2; ++side) {
        const std::int8_t request = state.pauseRequests[side];
        if (request == -1)
            continue;
        gameOpenPauseMsg open;
        open.code = gameMsg::kOpenPause;
        open.side = side;
        if (cursors != nullptr && request >= 0 && request <= 7) {
            std::int32_t c = request;
            // A busy cursor is replaced by the lowest free one: if request is 2 and cursors 0 and
            // 2 are busy, cursor 1 lends its pad. If all eight are busy, c stays -1 and the
            // message goes out with its pad field not filled in.
            if (cursors->cursor[c].busyWord != 0) {
                c = -1;
                for (std::int32_t i = 0; i < 8 && c < 0; ++i)
                    if (cursors->cursor[i].busyWord == 0)
                        c = i;
            }
            if (c >= 0)
                open.pad = cursors->cursor[c].padRecord;
        }
        forwardToOwner(this, &open);
        answer = open.answer;
        break;
    }
    // Both requests are cleared, including one from a side that was not served, so that side has
    // to press again.
    state.pauseRequests[0] = -1;
    state.pauseRequests[1] = -1;
    state.clock.stopFlag2 = 0;
    return answer;
}

void Manager::pauseReset()
{
    const std::uint8_t mode = state.status.byte(0);
    // In these three modes nothing is reset: standing requests stay and no message is sent.
    if (mode == 36 || mode == 38 || mode == 40)
        return;
    for (std::uint8_t side = 0; side < 2; ++side) {
        state.pauseRequests[side] = -1;
        gamePauseStateMsg msg;
        msg.code = gameMsg::kPauseState;
        msg.side = side;
        msg.on = 0;
        msg.countdown = 30;
        forwardToOwner(this, &msg);
    }
    gamePauseSummaryMsg summary;
    summary.code = gameMsg::kPauseSummary;
    summary.force = 1;
    // The summary is sent to the manager itself and comes back through handleMessage, which passes
    // its three values to pauseSummary.
    zqNode::sendMessageEx(this, true, summary.code, &summary);
}

// ------------------------------------------------------------ event dispatch

void Manager::dispatchEvent(gameEventRequest* r)
{
    // A request counts as done once handled is 1; one left unhandled stays at the head of the
    // queue, comes round again and holds up those behind it. Cases that don't set it here hand the
    // request to their helper.
    if (r == nullptr)
        return;
    MatchState& s = state;
    switch (r->type) {
    case 0:
        gameEnterStoppage(this, r);
        // Lowers the gate of type 19, which drops judge requests while a judgement is pending.
        judgePending = 0;
        return;
    case 1: gameOnOutOfPlayEvent(this, r); return;
    case 2: gameOnOffsideEvent(this, r); return;
    case 3: gameOnFoulWhistleEvent(this, r); return;
    case 4:
        gameDecideStoppage(this, kStoppagePeriodEnd);
        r->handled = 1;
        return;
    case 6:
        gamePauseMenuStoppage(this);
        gameRestartStoppageStep(this);
        s.clock.stopFlag = 1;
        if (ball != nullptr) {
            ball->holdId = gameNoneId;
            // A thrown ball keeps its throw kind: it leaves the hands beyond
            // the touch line, and only that kind keeps it from being called
            // out again on the first frame of play.
            if (ball->touchKind != 6)
                ball->touchKind = 5;
        }
        // Both gates are lowered, so that types 19 and 10 can act again after this stoppage.
        judgePending = 0;
        restartPending = 0;
        r->handled = 1;
        return;
    case 7:
        gameSetSetPieceByte(kSetPieceSkipCeremony, 1);
        s.restartRequested = 1;
        // The phase is set directly instead of through gameSetPhase. The next phaseStep notices
        // the change and counts the phase's frames from 0. The first three work bytes are cleared
        // so that sub-phase 5 does not start on leftovers.
        phase = 3;
        subPhase = 5;
        std::memset(phaseWork, 0, 3);
        r->handled = 1;
        return;
    case 8: gameRestartType8(this, r); return;
    case 9: gameRestartType9(this, r); return;
    case 10: {
        r->handled = 1;
        // A restart request is turned into a type 11 of the same kind, one at a time. Of two in a
        // row, the first posts and sets restartPending; the second is consumed without effect,
        // until type 12 or type 6 clears the flag.
        if (restartPending == 0 && s.restartRequested == 0) {
            gameEventKindRequest next;
            gameEventBuildHeader(&next, localPeer, 11);
            const auto* k = payload<gameEventKindRequest>(r);
            // A request without a kind becomes kind 0, which starts the restart when type 11
            // arrives.
            next.kind = k != nullptr ? k->kind : 0;
            gameEventPostKind(next);
            restartPending = 1;
        }
        return;
    }
    case 11: {
        r->handled = 1;
        const auto* k = payload<gameEventKindRequest>(r);
        // Here a missing kind gives -1 instead of 0, so a malformed type 11 does nothing rather
        // than start the restart.
        switch (k != nullptr ? k->kind : -1) {
        case 0: gameRestartStart(this); break;
        case 1: gameAddWallPlayer(); break;
        case 2: gameRemoveWallPlayer(); break;
        case 3:
            s.clock.pauseFlag = 0;
            subPhase = 18;
            std::memset(phaseWork, 0, 3);
            break;
        default: break;
        }
        return;
    }
    case 12:
        gameApplyRestartPlacement(this, r);
        restartPending = 0;
        return;
    case 13:
        // A request without a contact payload takes the same path as subKind 0, the one with
        // impact.
        if (const auto* c = payload<gameEventContactRequest>(r); c != nullptr && c->subKind != 0)
            gameOnContactEvent(this, r);
        else
            gameOnContactEventWithImpact(this, r);
        return;
    case 14: {
        r->handled = 1;
        const auto* a = payload<gameEventActorRequest>(r);
        if (a == nullptr)
            return;
        std::uint8_t id = a->actor;
        const std::uint8_t number = gamePlayerNumberOfId(&id);
        // The number is checked before the lookup, so only 1 to 22 reach getPlayerRef; other ids
        // end here with the request consumed.
        Player* p = (number >= 1 && number <= 22) ? getPlayerRef(number) : nullptr;
        if (p == nullptr)
            return;
        const std::int32_t action = gameActionForDownPlayer(p);
        // The action is not applied here. It is posted as a request of its own, and type 15 sets
        // it on the player; -1 means there is nothing to do.
        if (action != -1) {
            gameEventActionRequest next;
            gameEventBuildAction(&next, localPeer, action, id);
            gameEventPostAction(next);
        }
        return;
    }
    case 15: {
        r->handled = 1;
        const auto* a = payload<gameEventActionRequest>(r);
        if (a == nullptr)
            return;
        std::uint8_t id = a->actor;
        const std::uint8_t number = gamePlayerNumberOfId(&id);
        if (Player* p = (number >= 1 && number <= 22) ? getPlayerRef(number) : nullptr)
            p->setAction(static_cast<std::uint16_t>(a->action), 0);
        return;
    }
    case 16:
        // Waits (stays at the head) while the restart code's request byte
        // is taken.
        if (s.restartRequestByte == 0xFF) {
            r->handled = 1;
            if (const auto* a = payload<gameEventActorRequest>(r))
                s.restartRequestByte = a->actor;
        }
        return;
    case 17: {
        r->handled = 1;
        if (const auto* b = payload<gameEventTwoBytesRequest>(r)) {
            s.restartSelection[0] = b->bytes[0];
            s.restartSelection[1] = b->bytes[1];
        }
        return;
    }
    case 18: gameSetRestartTakers(this, r); return;
    case 19: {
        const auto* j = payload<gameEventJudgeRequest>(r);
        // Dropped, not kept for later: while a judgement is pending or a stoppage is active, a
        // further judge request has no effect.
        if (j == nullptr || judgePending != 0 || s.status.byte(MatchStatus::kStoppageActive) != 0) {
            r->handled = 1;
            return;
        }
        // Returning without setting handled makes the request come round again. This test follows
        // the one above, so a request that is to be dropped never waits for the peers.
        if (network != 0 && netJudge != 0 && !gameLanPeersReady())
            return;  // waits for the peers
        r->handled = 1;
        switch (j->subKind) {
        case 0: {
            gameEventRequest next;
            gameEventBuildJudge(&next, localPeer);
            zqEventPostCopy(next);
            judgePending = 1;
            break;
        }
        case 1: {
            gameEventPlaceRequest next;
            gameEventBuildPlace(&next, localPeer, j->place);
            gameEventPostPlace(next);
            judgePending = 1;
            break;
        }
        case 2: {
            gameEventAreaRequest next;
            gameEventBuildArea(&next, localPeer, j->area);
            gameEventPostArea(next);
            judgePending = 1;
            break;
        }
        case 3: {
            const std::uint8_t outKind = j->decision.bytes[0];
            // Time is tested before advantage. If the period ends on this outKind, a plain judge
            // request replaces the decision, and gameEndAdvantage is not called.
            if (gameTimeUpEndTest(this, outKind)) {
                gameEventRequest next;
                gameEventBuildJudge(&next, localPeer);
                zqEventPostCopy(next);
                break;
            }
            // The decision is posted only when gameEndAdvantage returns false. Otherwise nothing
            // is posted and judgePending stays 0, so a later judge request can still get through.
            if (!gameEndAdvantage(this, outKind)) {
                gameEventDecisionRequest next;
                gameEventBuildDecision(&next, localPeer, j->decision);
                gameEventPostDecision(next);
                judgePending = 1;
            }
            break;
        }
        default: break;
        }
        return;
    }
    case 20: gameSetEndOfPeriodAnswers(this, r); return;
    case 21: gameRestartType21(this, r); return;
    case 22: gameSpecialType22(this, r); return;
    case 23:
        gameRestartPrepare(this);
        // Type 7 sets this byte to 1. A free kick puts it back to 0 here, while other restart
        // types keep what was set.
        if (s.restartType == kRestartFreeKick)
            gameSetSetPieceByte(kSetPieceSkipCeremony, 0);
        gameReplayStop(this);
        // From the next phaseStep on, phase 7 runs gameRestartSequence.
        gameSetPhase(this, 7);
        r->handled = 1;
        return;
    case 24: gameSceneEvent24(this, r); return;
    case 25: {
        r->handled = 1;
        gameEventRequest next;
        // The follow-up carries the origin of this request, not localPeer as the other requests
        // built in this function do.
        gameEventBuildHeader(&next, r->origin, 26);
        zqEventPostCopy(next);
        return;
    }
    case 26:
        r->handled = 1;
        gameOnRefereeSignalEnd(this);
        return;
    case 27: gameSceneEvent27(this, r); return;
    default:
        // Type 5 (nobody posts it) and unknown types would hold every later
        // request for good: they are dropped.
        std::fprintf(stderr, "match: event type %u dropped\n", static_cast<unsigned>(r->type));
        r->handled = 1;
        return;
    }
}

}  // namespace game
