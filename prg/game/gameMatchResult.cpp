// Who has won, the next period, the added time and the referee's time-up
// judgement.
#include "prg/game/gameMatchResult.h"

#include <cmath>
#include <cstdlib>

#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"

using game::Manager;
using game::MatchState;
using game::MatchStatus;
using game::Player;

namespace {

// Works out who has won and when a period may end, from the live match state and a fresh copy of
// the competition's rules. gameMatchWinner picks the single-match or the aggregate comparison,
// gameMatchIsDecided turns its answer into yes or no, and gameNextPeriod builds on that. The
// time-up part keeps state: gameCanEndPeriod steps counters stored in the referee manager, so
// asking it has an effect. gameCheckTimeUp asks it about ordinary play and, if it agrees, posts a
// judgement event; the period itself is not changed here.
std::int16_t goalsOf(int side)
{
    const Manager* m = Manager::current();
    const game::TeamManager* t = m != nullptr ? m->teams[side] : nullptr;
    return t != nullptr ? static_cast<std::int16_t>(t->scoreWord) : 0;
}

std::int16_t shootOutGoalsOf(int side)
{
    const MatchState* s = game::gameMatch();
    return s != nullptr ? s->result.shootOutGoals[side] : 0;
}

// Gives the winner code: 2 against 1 is 0, 1 against 2 is 1, and equal values are 2, which lets a
// caller go on to the next tie-break.
std::int32_t compare(std::int32_t a, std::int32_t b) { return a > b ? 0 : a < b ? 1 : 2; }

// The forced result: the side that left loses.
bool forced(std::int32_t* winner)
{
    // The winner is written only when true is returned, so a caller must not rely on it after
    // false.
    const MatchState* s = game::gameMatch();
    if (s == nullptr || s->result.forcedResult == 0)
        return false;
    *winner = s->result.forcedLoser == 0 ? 1 : 0;
    return true;
}

std::int32_t period()
{
    const MatchState* s = game::gameMatch();
    return s != nullptr ? s->status.timer.period : 0;
}

// Side 0's goal difference by the leg rules (aggregate in a second leg with
// away goals; in extra time only with the extra-time away-goals flag).
std::int16_t legDifference(const gameCompetitionRules& r)
{
    const bool extra = period() == 2 || period() == 3;
    return gameLegGoalDifference(r.exists && r.kind == 2, r.twoLeg != 0, r.secondLeg != 0 && r.awayGoals != 0,
                                 r.awayGoalsExtraTime != 0, extra);
}

// The referee manager's records read at their field offsets.
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void putLe16(std::uint8_t* p, std::int32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr int kWhistleCountdownAt = 14;  // foul record
constexpr int kOffsideDelayAt = 64;      // offside record

// The three time-up counters, written back when the judgement ends.
struct TimeUpCounters {
    explicit TimeUpCounters(game::RefereeManager* r) : rec(r->gameTimeUpRecord.bytes)
    {
        wait = static_cast<std::int16_t>(le16(rec));
        possession = static_cast<std::int16_t>(le16(rec + 2));
        overrun = static_cast<std::int16_t>(le16(rec + 4));
    }
    // Writing back in the destructor lets every return of gameCanEndPeriod after the counters are
    // loaded store its changes without a call of its own.
    ~TimeUpCounters()
    {
        putLe16(rec, wait);
        putLe16(rec + 2, possession);
        putLe16(rec + 4, overrun);
    }
    TimeUpCounters(const TimeUpCounters&) = delete;
    TimeUpCounters& operator=(const TimeUpCounters&) = delete;
    std::uint8_t* rec;
    // These count calls, not time. The limits they meet are multiples of fps, so they amount to
    // seconds only if the judgement is asked once a frame. wait grows while the whistle is held
    // back, overrun while time is over, and possession restarts when the last two touchers are of
    // different sides.
    std::int16_t wait, possession, overrun;
};

Player* playerNumbered(std::uint8_t n)
{
    const Manager* m = Manager::current();
    return (m != nullptr && n >= 1 && n <= 22) ? m->getPlayerRef(n) : nullptr;
}

Player* playerOfId(std::uint8_t id)
{
    if (!gameIsPlayerId(&id))
        return nullptr;
    return gameGetPlayerById(&id);
}

bool looseKind(std::uint32_t k) { return k == 10 || k == 11 || k == 14 || k == 15; }

// Stops at 32767 instead of wrapping to a negative count, which would put a limit already passed
// out of reach again.
std::int16_t bump(std::int16_t v) { return v == INT16_MAX ? v : static_cast<std::int16_t>(v + 1); }

}  // namespace

gameCompetitionRules gameCompetitionRead()
{
    gameCompetitionRules r;
    if (datmanLCInfoGet() == nullptr)
        return r;
    r.exists = true;
    r.kind = static_cast<std::uint8_t>(datmanLCInfoKind());
    r.twoLeg = static_cast<std::uint8_t>(datmanCupTwoLeg());
    r.secondLeg = static_cast<std::uint8_t>(datmanIsSecondLeg());
    r.firstLegGoals[0] = static_cast<std::int16_t>(datmanFirstLegGoals(0));
    r.firstLegGoals[1] = static_cast<std::int16_t>(datmanFirstLegGoals(1));
    // The leg header's last two bytes: away goals count, and count in extra
    // time too.
    r.awayGoals = static_cast<std::uint8_t>(datmanCupHeaderByte(0));
    r.awayGoalsExtraTime = static_cast<std::uint8_t>(datmanCupHeaderByte(1));
    r.homeBias = datmanHomeBias();
    r.typeBits = static_cast<std::uint8_t>(datmanCompetitionTypeBits() & 7);
    r.tieEvaluation = datmanTieEvaluationFlag();
    return r;
}

// ------------------------------------------------------------ winners

std::int32_t gameMatchWinnerByScore()
{
    std::int32_t w = 0;
    if (forced(&w))
        return w;
    const std::int32_t byGoals = compare(goalsOf(0), goalsOf(1));
    if (byGoals != 2)
        return byGoals;
    return compare(shootOutGoalsOf(0), shootOutGoalsOf(1));
}

std::int32_t gameMatchWinnerTwoLeg(const gameCompetitionRules& rules)
{
    std::int32_t w = 0;
    if (forced(&w))
        return w;
    // Sums are kept in a byte, as the tie tables store them.
    const bool second = rules.isSecondLeg();
    const auto f0 = static_cast<std::uint8_t>(second ? rules.firstLegGoals[0] : 0);
    const auto f1 = static_cast<std::uint8_t>(second ? rules.firstLegGoals[1] : 0);
    const auto s0 = static_cast<std::uint8_t>(goalsOf(0));
    const auto s1 = static_cast<std::uint8_t>(goalsOf(1));
    auto a0 = static_cast<std::uint8_t>(s0 + f0);
    auto a1 = static_cast<std::uint8_t>(s1 + f1);
    // Away goals matter only when the aggregate is level, and are then doubled. With a first leg
    // of 1-2 and 1-0 now, side 0 named first, the aggregate is 2-2; a0 becomes 1 + 2 * 1 = 3 and
    // a1 becomes 2 * 0 + 2 = 2, so side 0 wins.
    if (rules.awayGoals != 0 && a0 == a1) {
        // Side 0 was away in the first leg, side 1 is away now.
        a0 = static_cast<std::uint8_t>(s0 + 2 * f0);
        a1 = static_cast<std::uint8_t>(2 * s1 + f1);
    }
    if (a0 == a1) {
        a0 = static_cast<std::uint8_t>(shootOutGoalsOf(0));
        a1 = static_cast<std::uint8_t>(shootOutGoalsOf(1));
    }
    return compare(a0, a1);
}

std::int32_t gameMatchWinnerTwoLeg() { return gameMatchWinnerTwoLeg(gameCompetitionRead()); }

std::int32_t gameMatchWinner()
{
    const gameCompetitionRules rules = gameCompetitionRead();
    return rules.isSecondLeg() ? gameMatchWinnerTwoLeg(rules) : gameMatchWinnerByScore();
}

bool gameMatchIsDecided()
{
    const MatchState* s = game::gameMatch();
    if (s == nullptr || s->result.forcedResult != 0)
        return true;
    const bool penalties = s->result.penaltiesEnabled != 0;
    const bool extraTime = s->status.settings.extraTime != 0;
    // After periods 1 and 3 only a draw with something left to play keeps the match open, and in a
    // second leg that draw is one on aggregate. Periods 0 and 2 are followed by another half
    // whatever the score, and period 4 falls to the default.
    switch (period()) {
    case 1: return !(gameMatchWinner() == 2 && (extraTime || penalties));
    case 3: return !(gameMatchWinner() == 2 && penalties);
    case 0:
    case 2: return false;
    default: return true;
    }
}

std::int32_t gameNextPeriod(std::int32_t p)
{
    // This test looks at the match's own period and not at p, so p has to be the period that is
    // being left.
    if (gameMatchIsDecided())
        return 5;
    const MatchState* s = game::gameMatch();
    switch (p) {
    case 0: return 1;
    case 1:
        // Extra time goes before penalties when both are on. Case 3 need not test the penalties
        // flag, because a match still undecided in period 3 implies it.
        if (s != nullptr && s->status.settings.extraTime != 0)
            return 2;
        return (s != nullptr && s->result.penaltiesEnabled != 0) ? 4 : 5;
    case 2: return 3;
    case 3: return 4;
    default: return 5;
    }
}

bool gameTieAdvances(const gameCompetitionRules& rules, std::int32_t side, std::int16_t own, std::int16_t other)
{
    if (side != 0 && side != 1)
        return false;
    if (rules.twoLeg != 0 && rules.secondLeg == 0)
        return false;
    const MatchState* s = game::gameMatch();
    if (s != nullptr && s->result.forcedResult != 0)
        return side != s->result.forcedLoser;
    const std::int16_t fOwn = rules.firstLegGoals[side];
    const std::int16_t fOther = rules.firstLegGoals[1 - side];
    const auto d = static_cast<std::int16_t>((fOwn + own) - (fOther + other));
    if (d != 0)
        return d > 0;
    // Level without the away-goals rule is false for both sides. Shoot-out goals are not looked at
    // here, so false does not mean that the other side advances.
    if (rules.awayGoals == 0)
        return false;
    const std::int16_t f0 = rules.firstLegGoals[0];
    // With equal totals the away goals alone settle it: side 0 scored its own in the first leg,
    // side 1 in this one. After 1-2 and then 1-0, side 0 has 1 > 0 and advances.
    return side == 0 ? f0 > other : own > f0;
}

bool gameTieAdvances(std::int32_t key, std::int32_t side, std::int16_t own, std::int16_t other)
{
    const std::uint8_t* entry = datmanCompetitionEntry(key);
    if (entry == nullptr || entry[0] != 2 || entry[1] == 0)
        return false;
    const gameCompetitionRules rules = gameCompetitionRead();
    if (!rules.exists || rules.tieEvaluation == 0)
        return false;
    // The entry belongs to key but the rules to the competition in play. When that one is not of
    // kind 2, the database judges the tie instead.
    if (rules.kind != 2)
        return datmanTieEvaluate(key, own, other, side);
    return gameTieAdvances(rules, side, own, other);
}

// ------------------------------------------------------------ added time

std::uint16_t gameComputeAddedTime(const gameCompetitionRules& rules)
{
    // Works on timer.addedFrames in place, so a second call in the same period would start from
    // its own result. With 300 frames to the game minute and 400 gathered, a level match in period
    // 1 that meets the rules below is raised to 900, and the limit is 2700.
    MatchState* s = game::gameMatch();
    if (s == nullptr)
        return 0;
    game::MatchTimer& timer = s->status.timer;
    const std::int32_t p = timer.period;
    const auto m = static_cast<std::int32_t>(game::gameFramesPerGameMinute(p, s->status.settings.matchLength));
    const std::int32_t cap = 9 * m;
    std::int32_t a = static_cast<std::uint16_t>(timer.addedFrames);
    const std::int16_t j = legDifference(rules);
    // A level match at the end of normal or extra time gets at least three
    // game minutes.
    if (j == 0 && rules.exists && rules.typeBits <= 2 && (p == 1 || p == 3) && a < 3 * m)
        a = 3 * m;
    // With side 0 ahead the time is halved; level or behind, it grows by a random number of whole
    // game minutes. Only the second case draws from the generator.
    if (rules.exists && rules.homeBias != 0) {
        if (j > 0)
            a /= 2;
        else
            a += m * static_cast<std::int32_t>(sysRandomBelow(3));
        if (a == 0)
            a = 1;
    }
    // The limit comes last, so that neither the minimum nor the bias can take the time past nine
    // game minutes.
    if (a > cap)
        a = cap;
    timer.addedFrames = static_cast<std::int16_t>(a);
    return static_cast<std::uint16_t>(a);
}

std::uint16_t gameComputeAddedTime() { return gameComputeAddedTime(gameCompetitionRead()); }

// ------------------------------------------------------------ time up

bool gameCanEndPeriod(const gameCompetitionRules& rules, std::int32_t k)
{
    MatchState* s = game::gameMatch();
    Manager* mgr = Manager::current();
    if (s == nullptr || mgr == nullptr || mgr->referees == nullptr || mgr->ball == nullptr || k < 0)
        return false;
    game::RefereeManager* ref = mgr->referees;
    const game::Ball& ball = *mgr->ball;
    // From here on each return stores the counters, while the refusals above leave them untouched.
    TimeUpCounters c(ref);
    const std::int32_t fps = s->clock.fps;
    const float bx = ball.pos[0];
    const float bz = ball.pos[2];

    // The direction team 0 attacks in this period.
    const float teamSign = static_cast<float>(gameSideAttackDir(0));
    const bool markersDiffer = s->gameSideLostBall[0] != s->gameSideLostBall[1];
    const bool team0Holds = s->gameSideLostBall[0] == 0;
    const bool nearGoal = std::fabs(bx) >= 7264.0f && std::fabs(bz) <= 6160.0f;
    const bool inBox = std::fabs(bx) >= 9264.0f && std::fabs(bz) <= 5160.0f;
    const game::MatchTimer& timer = s->status.timer;
    // Time has not run out while a whistle countdown or an offside delay is still going, so a
    // pending decision is not cut off by the end of the period.
    const bool clockDone = timer.remainingFrames == 0 && le16(ref->foulRecord.bytes + kWhistleCountdownAt) == 0 &&
                           le16(ref->offsideRecord.bytes + kOffsideDelayAt) == 0;
    const bool timeOver = clockDone && timer.addedFrames == 0;
    const bool almostOver = clockDone && timer.addedFrames < 3 * fps;
    const std::int16_t j = legDifference(rules);
    const std::int32_t bias = std::abs(static_cast<std::int8_t>(ref->offsideErrorRecord.bytes[0]));
    const std::int32_t p = timer.period;
    const bool biasing = bias > 25 && p >= 1 && p <= 3;
    const bool biasLeadHome = biasing && team0Holds && j > 0;
    const bool biasTrail = biasing && team0Holds && j <= 0;
    const bool biasNotAhead = biasing && j <= 0;
    const bool homeBias = rules.exists && rules.homeBias != 0;

    if (k > 4 || !timeOver) {
        c.wait = 0;
        return false;
    }
    bool isForced = false;
    // The last resort against a period that finds no good moment to end: with fps at 60 and the
    // counter starting from 0, the 7201st call with time over ends it.
    c.overrun = bump(c.overrun);
    if (c.overrun > 120 * fps) {
        isForced = true;
    } else {
        const Player* h = playerNumbered(s->gameToucherLog[0]);
        const Player* q = playerNumbered(s->gameToucherLog[1]);
        if (h != nullptr && h->st.attackDir * (13465.0f / 3.0f) > h->st.attackDir * bx)
            c.possession = bump(c.possession);
        if (h != nullptr && q != nullptr && h->st.side != q->st.side)
            c.possession = 0;
        isForced = c.possession > 30 * fps;
    }
    if (isForced)
        return true;

    if (k == 1 || k == 2) {
        if (!almostOver)
            return false;
        const Player* t = playerNumbered(gameOutToucher());
        const float sd = t != nullptr ? static_cast<float>(t->st.attackDir) : 1.0f;
        // sd measures bx along the toucher's attack. Without home bias and with attackDir 1, a
        // ball out at 5000 ends the period and one at 8000 does not; with attackDir -1, 8000
        // becomes -8000 and ends it. An unknown toucher counts as direction 1.
        if (sd * bx < 7264.0f) {
            if (homeBias && biasNotAhead) {
                c.wait = 0;
                return false;
            }
            return true;
        }
        if (homeBias && !biasNotAhead && t != nullptr && t->st.side == 0)
            return true;
        c.wait = 0;
        return false;
    }
    if (k == 3 || k == 4)
        return almostOver;

    // k = 0: ordinary play.
    bool wait = false;
    if (markersDiffer && (!homeBias || (bias > 20 && team0Holds))) {
        // The attack-mode flag of the side in possession holds the whistle.
        const std::int32_t holding = team0Holds ? 0 : 1;
        if (gameAiAttackMode(holding) != 0)
            wait = true;
    }
    const Player* controller = playerOfId(s->ballControllerId);
    // A ball close to goal that nobody controls or holds delays the whistle, since what becomes of
    // it is still open.
    if (!wait && controller == nullptr && playerOfId(s->ballHolderId) == nullptr && inBox)
        wait = true;
    if (!wait && homeBias) {
        if (biasLeadHome && markersDiffer && bx * teamSign < 0.0f)
            return true;
        if (biasTrail) {
            if (nearGoal && bx * teamSign > 0.0f) {
                c.wait = 0;
                return false;
            }
            wait = true;
        }
    }
    // The reasons to hold the whistle share one counter, so together they can delay the end only
    // until it passes 60 * fps.
    if (wait) {
        c.wait = bump(c.wait);
        return c.wait > 60 * fps;
    }
    const Player* h = playerNumbered(s->gameToucherLog[0]);
    const Player* q = playerNumbered(s->gameToucherLog[1]);
    if (ball.touchKind == 12)
        return true;
    if (h != nullptr) {
        const float sd = static_cast<float>(h->st.attackDir);
        const float before = sd * ball.posHistory[0][0] + 4488.3335f;
        const float now = sd * bx + 4488.3335f;
        // The signs differ when the ball has crossed the line at -4488.33 along the last toucher's
        // attack, in either direction. With attackDir 1, moving from -4500 to -4480 gives about
        // -11.7 and then 8.3, and the period ends.
        if ((before < 0.0f) != (now < 0.0f))
            return true;
    }
    // A change of possession in midfield ends it, unless the ball is loose
    // and still running.
    if (std::fabs(bx) < 4488.3335f && h != nullptr && q != nullptr && h->st.side != q->st.side &&
        !(looseKind(ball.touchKind) && controller == nullptr) &&
        (looseKind(ball.kindHistory[0]) || s->gameToucherFrames[0] > 30))
        return true;
    if (controller == nullptr && ball.speed < 1024)
        return true;
    // This stands after the tests that end the period at once, so a keeper's hold shields only
    // against the waiting count below.
    if (s->status.byte(MatchStatus::kKeeperHolds) != 0) {
        c.wait = 0;
        return false;
    }
    if (controller != nullptr) {
        // Any one of these signs of play going nowhere keeps the count running, and a call with
        // none of them starts it again. Equal log entries 0 and 2 mean that the ball came back to
        // the player who touched it two entries earlier.
        const bool stalling = controller->st.speed == 0 || controller->st.attackDir * bx < 0.0f ||
                              (ball.posHistory[0][0] == bx && ball.posHistory[0][2] == bz) ||
                              s->gameToucherFrames[0] > 6 * fps || s->gameToucherLog[0] == s->gameToucherLog[2];
        c.wait = stalling ? bump(c.wait) : 0;
    } else if (ball.touchKind >= 1 && ball.touchKind <= 3) {
        c.wait = s->gameToucherLog[0] == s->gameToucherLog[2] ? bump(c.wait) : 0;
    } else {
        c.wait = -ball.pos[1] > 512.0f ? 0 : bump(c.wait);
    }
    return c.wait > 60 * fps;
}

bool gameCanEndPeriod(std::int32_t k) { return gameCanEndPeriod(gameCompetitionRead(), k); }

bool gameCheckTimeUp(Manager* m)
{
    // A null manager is refused before the question is put, because gameCanEndPeriod moves its
    // counters even when it answers false.
    if (m == nullptr || !gameCanEndPeriod(0))
        return false;
    gameEventJudgeRequest r;
    gameEventBuildHeader(&r, m->localPeer, 19);
    r.postTimeMs = m->playTimeMs;
    r.tag = 3;
    r.subKind = 0;  // the end of the period
    gameEventPost(r);
    return true;
}

// An out-of-play judgement is confirmed against the time-up rules.
bool gameTimeUpEndTest(game::Manager*, std::uint8_t outKind) { return gameCanEndPeriod(outKind); }

namespace game {

bool Manager::checkTimeUp() { return gameCheckTimeUp(this); }

}  // namespace game
