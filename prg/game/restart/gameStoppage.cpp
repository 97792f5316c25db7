// The stoppage decision and the entry into the dead-ball state: what
// happened is gathered into the event register, posted as a stoppage
// request (event 0) and, when the queue delivers it, the restart type and
// kind are fixed and phase 3 begins. Also the takers event (18), the
// end-of-period answers (20), the request builders and the record
// converters.
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiPlanHandOver.h"

namespace {

// Match status bytes of the goal bookkeeping.
constexpr std::uint32_t kOwnGoal = 260;
// Both bytes hold player numbers, which gameNoteGoal turns into player ids through idOfNumber.
constexpr std::uint32_t kGoalAssist = 1547;
constexpr std::uint32_t kGoalScorer = 1845;

// Turns a player number from 1 to 22 into that player's id. A number outside the range, or one
// with no player behind it, gives gameNoneId, so 0 can stand for nobody.
std::uint8_t idOfNumber(game::Manager* m, std::uint8_t n)
{
    if (n < 1 || n > 22)
        return gameNoneId;
    const game::Player* p = m->getPlayerRef(n);
    return p != nullptr ? p->st.playerId : gameNoneId;
}

// Wraps a situation code and its arguments in a note and posts it to the shared register. Without
// a register the note is dropped silently.
void note(std::uint32_t code, std::uint8_t first = gameNoneId, std::uint8_t second = gameNoneId,
          std::uint32_t value1 = 13, std::uint32_t value2 = 6)
{
    game::EventRegister* r = game::EventRegister::instance();
    if (r == nullptr)
        return;
    game::gameSituationNote n;
    n.code = code;
    n.firstId = first;
    n.secondId = second;
    n.value1 = value1;
    n.value2 = value2;
    r->post(n);
}

}  // namespace

// ============================================================ situation notes

void gameNoteEndOfPeriod(game::Manager* m)
{
    if (m == nullptr)
        return;
    const std::int32_t p = m->state.status.timer.period;
    // The code depends on the pair of current and next period: going from 1 to 4 gives 36, from 1
    // to 5 gives 34. Pairs not listed, and period 4, keep 48.
    const std::int32_t r = gameNextPeriod(p);
    std::uint32_t code = 48;
    switch (p) {
    case 0: code = r == 1 ? 33 : 48; break;
    case 1: code = r == 2 ? 35 : r == 4 ? 36 : r == 5 ? 34 : 48; break;
    case 2: code = r == 3 ? 38 : r == 5 ? 37 : 48; break;
    case 3: code = r == 4 ? 40 : r == 5 ? 39 : 48; break;
    case 5: code = r == 5 ? 39 : 48; break;
    default: break;
    }
    note(code);
}

void gameNoteGoal(game::Manager* m)
{
    if (m == nullptr)
        return;
    const game::MatchStatus& st = m->state.status;
    const std::uint8_t scorer = st.byte(kGoalScorer);
    const std::uint8_t second = st.byte(kGoalAssist);
    // A nonzero own-goal byte selects code 1 instead of 0. Either id becomes gameNoneId when its
    // number is not from 1 to 22.
    note(st.byte(kOwnGoal) != 0 ? 1 : 0, idOfNumber(m, scorer), idOfNumber(m, second), 0, 6);
}

void gameNoteShootout(game::Manager* m)
{
    if (m == nullptr)
        return;
    const std::int32_t p = m->state.status.timer.period;
    if (p != 2 && p != 3)
        return;
    const game::MatchState::ResultSettings& r = m->state.result;
    // The setting must be exactly 2, and level shoot-out goals post nothing: 3 to 3 is silent, 4
    // to 3 posts code 41, which gameDecideStoppage then looks for.
    if (r.penaltiesEnabled == 2 && r.shootOutGoals[0] != r.shootOutGoals[1])
        note(41);
}

// ============================================================ restart tables

std::uint8_t gameRestartTypeFor(std::uint8_t reason, std::uint8_t outKind, std::uint8_t foulClass, std::int32_t dir,
                                std::int32_t areaSide)
{
    // Reason 3 depends on outKind alone, reason 4 on foulClass and the area test. An outKind
    // outside 1 to 6 and an unlisted reason both fall back to the kick-off.
    switch (reason) {
    case 3:
        if (outKind == 1 || outKind == 2)
            return kRestartThrowIn;
        if (outKind == 3 || outKind == 4)
            return kRestartGoalKick;
        if (outKind == 5 || outKind == 6)
            return kRestartCorner;
        return kRestartKickOff;
    // The product is negative when the spot's area lies opposite to the offender's attack
    // direction, so in the area he defends. With dir 1 and areaSide -1 it is -1 and foul classes 0
    // and 1 give a penalty; areaSide 0 makes it 0 and leaves a free kick.
    case 4: return (foulClass <= 1 && dir * areaSide < 0) ? kRestartPenalty : kRestartFreeKick;
    case 5: return kRestartFreeKick;
    default: return kRestartKickOff;
    }
}

// Companion of gameRestartTypeFor, called with the same arguments; the conditions must stay in
// step or type and kind will disagree. It separates cases the type merges: reason 5 gives 5 where
// a foul's free kick gives 1, and the kick-off is 0 for an unknown outKind but 7 for other
// reasons.
std::uint8_t gameRestartKindFor(std::uint8_t reason, std::uint8_t outKind, std::uint8_t foulClass, std::int32_t dir,
                                std::int32_t areaSide)
{
    switch (reason) {
    case 3:
        if (outKind == 1 || outKind == 2)
            return 2;
        if (outKind == 3 || outKind == 4)
            return 6;
        if (outKind == 5 || outKind == 6)
            return 3;
        return 0;
    case 4: return (foulClass <= 1 && dir * areaSide < 0) ? 4 : 1;
    case 5: return 5;
    default: return 7;
    }
}

// Picks between 3 and 8 for the notification at a period's end. Periods 0 and 2 give 3 unless over
// is set. Periods 1 and 3 need winner 2 and a rule: after period 1 either rule will do, after
// period 3 only ruleB counts. So period 3 with ruleA alone gives 8.
std::uint8_t gameEndOfPeriodValue(std::int32_t period, std::uint8_t winner, bool ruleA, bool ruleB, bool over)
{
    if (over)
        return 8;
    switch (period) {
    case 0:
    case 2: return 3;
    case 1: return (winner == 2 && (ruleA || ruleB)) ? 3 : 8;
    case 3: return (winner == 2 && ruleB) ? 3 : 8;
    default: return 8;
    }
}

// ============================================================ builders

void gameBuildStoppageRequest(gameEventStoppageRequest* r, std::uint8_t origin, std::uint8_t reason,
                              std::uint8_t periodResult, const game::EventRegister& events, std::uint8_t foulClass,
                              std::uint8_t cardState)
{
    if (r == nullptr)
        return;
    *r = gameEventStoppageRequest{};
    gameEventBuildHeader(r, origin, 0);
    // The register travels inside the request, and gameEnterStoppage loads it from there, so every
    // note has to be posted before this call.
    events.save(r->events);
    r->clockByte = 0;
    r->reason = reason;
    r->periodResult = periodResult;
    r->foulClass = foulClass;
    r->cardState = cardState;
}

void gameBuildTakersRequest(gameEventWordsRequest* r, std::uint8_t origin, const std::uint8_t* preferred6,
                            std::uint8_t taker, std::uint8_t second, std::uint8_t preferredNumber)
{
    if (r == nullptr)
        return;
    *r = gameEventWordsRequest{};
    gameEventBuildHeader(r, origin, 18);
    // The nine argument bytes from offset 32: taker, second, the six
    // preferred bytes and the preferred number, packed into the words.
    std::uint8_t b[16] = {};
    b[0] = taker;
    b[1] = second;
    // Without a preferred list these six bytes stay 0, not gameNoneId.
    if (preferred6 != nullptr)
        std::memcpy(b + 2, preferred6, 6);
    b[8] = preferredNumber;
    // The bytes are packed lowest first, and gameSetRestartTakers unpacks them in the same order.
    // Taker 5, second 9 and preferred bytes starting 1, 2 make the first word 0x02010905.
    for (int i = 0; i < 4; ++i)
        r->words[i] = static_cast<std::int32_t>(gameLe32(b + 4 * i));
    r->bytes = 44;
}

void gameBuildTeamEventRequest(gameEventPlacementRequest* r, std::uint8_t origin)
{
    if (r == nullptr)
        return;
    *r = gameEventPlacementRequest{};
    // The last argument is the event number: 12 here, 0 for a stoppage and 18 for the takers.
    gameEventBuildHeader(r, origin, 12);
    r->tag = 2;
}

// ============================================================ converters

void gameRecord31ToWords(const std::uint8_t* b, std::uint32_t* w)
{
    for (int i = 0; i < 31; ++i)
        w[i] = b[i];
}

// Inverse of gameRecord31ToWords. Only the low eight bits of each word survive, so 300 would come
// back as 44.
void gameWordsToRecord31(const std::uint32_t* w, std::uint8_t* b)
{
    for (int i = 0; i < 31; ++i)
        b[i] = static_cast<std::uint8_t>(w[i]);
}

void gameRecord50ToWords(const std::uint8_t* b, std::uint32_t* w)
{
    // Words 4..7 are left as they are.
    for (int i = 0; i < 4; ++i)
        w[i] = b[i];
    // The 50 bytes spread over 54 words: bytes 4 to 28 go to words 8 to 32, and bytes 29 to 49 to
    // words 33 to 53. The caller's word buffer must be that long.
    for (int i = 0; i < 25; ++i)
        w[8 + i] = b[4 + i];
    for (int i = 0; i < 21; ++i)
        w[33 + i] = b[29 + i];
}

// Inverse of gameRecord50ToWords: words 4 to 7 are skipped, so their content never reaches the
// bytes.
void gameWordsToRecord50(const std::uint32_t* w, std::uint8_t* b)
{
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(w[i]);
    for (int i = 0; i < 25; ++i)
        b[4 + i] = static_cast<std::uint8_t>(w[8 + i]);
    for (int i = 0; i < 21; ++i)
        b[29 + i] = static_cast<std::uint8_t>(w[33 + i]);
}

// ============================================================ the decision

void gameDecideStoppage(game::Manager* m, std::uint8_t reason)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    // The register is emptied first so that notes of an earlier stoppage are not sent with this
    // one. The tests on the masks below rely on that too.
    s.events.mask[0] = s.events.mask[1] = 0;
    switch (reason) {
    case kStoppagePeriodEnd: gameNoteEndOfPeriod(m); break;
    case kStoppageGoal:
        gameNoteGoal(m);
        gameNoteShootout(m);
        // Code 41 is bit 9 of the second mask word. The shoot-out note therefore has to come
        // before this test, which leaves out the injury note once the shoot-out is decided.
        if ((s.events.mask[1] & (1u << (41 - 32))) == 0)
            gameNoteInjury(m);
        break;
    case kStoppageOut:
        gameNoteAdvantageFoul(m);
        gameNoteCard(m, reason, true);
        gameNoteInjury(m);
        // Code 44 is added only while code 2 is absent from the register, so the check belongs
        // after the notes gathered above.
        if (m->goalLineCheck() && (s.events.mask[0] & (1u << 2)) == 0)
            note(44, gameNoneId, gameNoneId, 2);
        gameNoteInjuryReturn(m);
        break;
    case kStoppageFoul:
        gameNoteFoul(m);
        gameNoteCard(m, reason, true);
        gameNoteInjury(m);
        gameNoteInjuryReturn(m);
        break;
    case kStoppageOffside:
        gameNoteOffside(m);
        gameNoteAdvantageFoul(m);
        gameNoteCard(m, reason, false);
        gameNoteInjury(m);
        gameNoteInjuryReturn(m);
        break;
    default: break;
    }
    // The card state stays 0 without a card record (the cards' collectors
    // write it with their notes).
    s.restart.cardState = 0;
    gameEventStoppageRequest r;
    gameBuildStoppageRequest(&r, m->localPeer, reason, game::gameGetPeriodResultCode(), s.events, s.restart.foulClass,
                             s.restart.cardState);
    // Has to run before the post: gameEnterStoppage passes the delivered request to
    // gameStoppageRestoreCarried. The match phase is not touched here; it changes on delivery.
    gameStoppageCarryPlayers(m, &r);
    gameEventPost(r);
}

void gameEnterStoppage(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    // Marked as handled before the checks, so a request of the wrong type or one without a manager
    // is also used up.
    request->handled = 1;
    auto* r = dynamic_cast<gameEventStoppageRequest*>(request);
    if (m == nullptr || r == nullptr)
        return;
    game::MatchState& s = m->state;
    game::MatchStatus& st = s.status;
    game::RestartFlow& f = s.restart;
    // A reason beyond the last known one is treated as the ball going out.
    const std::uint8_t reason =
        r->reason <= kStoppageShootOut ? r->reason : static_cast<std::uint8_t>(kStoppageOut);
    // While a stoppage is active a further request is dropped, so a duplicate cannot reset the
    // restart in progress. Only a period start gets through.
    if (reason != kStoppagePeriodStart && st.byte(game::MatchStatus::kStoppageActive) == 1)
        return;
    f.replayRequest = 0;
    s.events.mask[0] = s.events.mask[1] = 0;
    f.restartDone = 0;
    f.takerChanged = 0;
    f.stoppageClock.byte0 = f.stoppageClock.clockStopped = 0;
    st.setByte(game::MatchStatus::kStoppageActive, 1);
    st.setByte(game::MatchStatus::kStoppageReason, reason);
    if (reason == kStoppagePeriodStart) {
        // The start of the match or of a half: the restart record starts
        // again.
        gameRestartStateReset();
    }
    if (reason == kStoppagePeriodEnd) {
        // -1 means no answer yet; gameSetEndOfPeriodAnswers counts values from 0 up as answers.
        s.clock.gameEndOfPeriodAnswer[0] = s.clock.gameEndOfPeriodAnswer[1] = -1;
        for (std::uint8_t side = 0; side < 2; ++side) {
            gamePauseStateMsg msg;
            msg.code = gameMsg::kPauseState;
            msg.side = side;
            msg.countdown = 30;
            if (m->owner != nullptr)
                zqNode::sendMessage(m->owner, msg.code, &msg);
        }
    }
    // These reasons do not come from the ball leaving the pitch, so an old outKind is cleared
    // before onStoppage and the restart tables read it.
    if (reason == kStoppagePeriodStart || reason == kStoppagePeriodEnd || reason == kStoppageFoul ||
        reason == kStoppageOffside)
        s.outKind = 0;
    m->onStoppage(reason, s.outKind);
    // The fouling player's attack direction and the penalty area of the spot.
    std::int32_t dir = 1;
    // Without referees, or when the offender's id finds no player, dir stays 1.
    if (m->referees != nullptr) {
        std::uint8_t id = m->referees->foulRecord.bytes[game::refrec::kOffenderId];
        if (const game::Player* p = gameGetPlayerById(&id))
            dir = p->st.attackDir;
    }
    const std::int32_t area = gamePenaltyAreaSide(static_cast<std::int32_t>(s.stoppageSpot[0]),
                                                  static_cast<std::int32_t>(s.stoppageSpot[2]));
    const std::uint8_t foulClass = r->foulClass;
    s.restartType = gameRestartTypeFor(reason, s.outKind, foulClass, dir, area);
    if (s.restartType == kRestartFreeKick) {
        static const std::uint8_t kIndirect[5] = {0, 0, 1, 1, 1};
        // A free kick for anything but a foul is indirect. For a foul, classes 0 and 1 are direct
        // and 2 and above indirect; the range test keeps classes from 5 up out of the table.
        f.indirectFreeKick = reason != kStoppageFoul ? 1 : (foulClass < 5 ? kIndirect[foulClass] : 1);
    }
    s.restartKind = gameRestartKindFor(reason, s.outKind, foulClass, dir, area);
    sysActorMessage stopped;
    // setUpKick sends the same code for a placed kick, also with the reason as its parameter.
    stopped.code = 0x3000014;
    stopped.param = reason;
    if (m->owner != nullptr)
        zqNode::sendMessage(m->owner, stopped.code, &stopped);
    gameLinesmanStoppageSignal(m);
    // The request's copy of the register is the one every machine applies.
    s.events.load(game::EventRegister::kSize, r->events);
    // Period result, card state and foul class come from the request and are not worked out again
    // here, so they match what the sender decided.
    game::gameSetPeriodResultCode(r->periodResult);
    f.cardState = r->cardState;
    f.foulClass = r->foulClass;
    f.stoppageClock.byte0 = r->clockByte;
    gameStoppageRestoreCarried(m, *r);
    // Needs the loaded register and the restored players, so it stays behind both steps.
    gameApplySituationConsequences(m);
    gameAiPlanStoppageHandOver(m);
    // A substitution is due at this stoppage, unless a kick-off ends a
    // period without time left in it.
    if (s.restartKind != 7 || m->isSpecialMatch() || st.timer.remainingFrames != 0) {
        bool pending = f.substitutionRequest != 0;
        // One team with substitutions waiting is enough, even without a request in the restart
        // record; an empty team slot is skipped.
        for (const game::TeamManager* t : m->teams)
            pending = pending || (t != nullptr && t->subsPending != 0);
        // Posted after the load, since it is not part of the register the request brought.
        if (pending)
            note(32);
    }
    gameNoteDiscipline(m);
    // The stoppage notification (none at the start of a period).
    std::int32_t value = -1;
    switch (reason) {
    case kStoppagePeriodEnd: {
        const gameCompetitionRules rules = gameCompetitionRead();
        (void)rules;
        // With period 1, winner 2 and extra time on, this gives 3; with a forced result it gives 8
        // whatever the period.
        value = gameEndOfPeriodValue(st.timer.period, static_cast<std::uint8_t>(gameMatchWinner()),
                                     s.status.settings.extraTime != 0, s.result.penaltiesEnabled != 0,
                                     s.result.forcedResult != 0);
        break;
    }
    case kStoppageGoal: value = 6; break;
    case kStoppageOut: value = 7; break;
    case kStoppageFoul: value = 4; break;
    case kStoppageOffside: value = 5; break;
    default: break;
    }
    // A reason without a case above, such as the period start, leaves -1 and sends nothing.
    if (value >= 0) {
        gameEventNotify n;
        n.kind = 15;
        n.payload.assign(4, 0);
        gamePutLe32(n.payload.data(), static_cast<std::uint32_t>(value));
        n.bytes = 24;
        gameMsgPostCopy24(n);
    }
    // Phase 3 is entered at step 1, with the step's work bytes cleared so that nothing from the
    // previous phase is taken for progress.
    m->phase = 3;
    m->subPhase = 1;
    std::memset(m->phaseWork, 0, 3);
    gameMatchMenuRefresh();
    f.pauseMenuOpen = 1;
}

void gameSetRestartTakers(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    request->handled = 1;
    const auto* r = dynamic_cast<const gameEventWordsRequest*>(request);
    if (m == nullptr || r == nullptr)
        return;
    std::uint8_t b[16];
    // Undoes the packing of gameBuildTakersRequest: byte 0 is the taker, 1 the second, 2 to 7 the
    // preferred list and 8 the preferred number.
    for (int i = 0; i < 4; ++i)
        gamePutLe32(b + 4 * i, static_cast<std::uint32_t>(r->words[i]));
    gameSetRestartTaker(0, b[0]);
    gameSetRestartTaker(1, b[1]);
    game::RestartFlow& f = m->state.restart;
    f.preferredNumber = b[8];
    std::memcpy(f.preferredTakers, b + 2, 6);
    // Moves to step 3 without touching the phase, so the event counts on the dead-ball phase
    // already running.
    m->subPhase = 3;
    std::memset(m->phaseWork, 0, 3);
}

void gameSetEndOfPeriodAnswers(game::Manager* m, gameEventRequest* request)
{
    if (request == nullptr)
        return;
    request->handled = 1;
    const auto* r = dynamic_cast<const gameEventWordsRequest*>(request);
    if (m == nullptr || r == nullptr)
        return;
    game::MatchState& s = m->state;
    s.clock.gameEndOfPeriodAnswer[0] = r->words[0];
    s.clock.gameEndOfPeriodAnswer[1] = r->words[1];
    // One answer is enough: -1 and 2 set the flag, -1 and -1 clear it.
    s.restart.answersPresent = (r->words[0] >= 0 || r->words[1] >= 0) ? 1 : 0;
    // Sets the position inside the current step directly; phase, subPhase and the third work byte
    // stay as they are.
    m->phaseWork[0] = 6;
    m->phaseWork[1] = 0;
}
