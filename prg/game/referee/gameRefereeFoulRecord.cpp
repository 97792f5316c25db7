// The referee's bookkeeping between a judged contact and the whistle: the
// foul record, the card level, the advantage played on, the foul whistle,
// the card helpers, and the dead-ball test of every open-play step.
#include "prg/game/referee/gameRefereeFoulRecord.h"

#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

using namespace refrec;

namespace {

// The squad entry bytes of a player's discipline: accumulated and pending
// foul points (16-bit) and his cautions and dismissals.
constexpr std::uint32_t kEntryFoulPoints = 44;
// recordFoul writes only this pending value and cardLevelFor reads only the accumulated one, so a
// foul does not count towards later cards until the accumulated value is set. Each takes two
// bytes, 44 to 45 and 46 to 47.
constexpr std::uint32_t kEntryPendingFoulPoints = 46;
constexpr std::uint32_t kEntryCautions = 65;
constexpr std::uint32_t kEntryDismissals = 66;

// Low byte first, so the result is 0 to 65535 and not negative. A player without data reads as 0,
// the same as one with no points.
std::int32_t entry16(const Player* p, std::uint32_t at)
{
    if (p == nullptr || p->data == nullptr)
        return 0;
    return p->data->byte(at) | (p->data->byte(at + 1) << 8);
}

// Keeps the low 16 bits in the byte order that entry16 reads: 300 is stored as 44, then 1.
void setEntry16(Player* p, std::uint32_t at, std::int32_t v)
{
    if (p == nullptr || p->data == nullptr)
        return;
    p->data->setByte(at, static_cast<std::uint8_t>(v));
    p->data->setByte(at + 1, static_cast<std::uint8_t>(v >> 8));
}

std::uint8_t entryByte(const Player* p, std::uint32_t at)
{
    return (p == nullptr || p->data == nullptr) ? 0 : p->data->byte(at);
}

bool lanWithoutJudge(const Manager* m) { return m->network != 0 && m->netJudge == 0; }

// The judging-owner byte of this machine: the sync block sets it together
// with netJudge when a LAN match starts, so it follows netJudge.
bool judgingOwner(const Manager* m) { return m->network == 0 || m->netJudge != 0; }

// The referee's error draw: 0..range-1, none for a range of 0 or below.
std::int32_t errorDraw(const RefereeManager& r)
{
    // A range of 0 or below takes no number from the match random source at all.
    const std::int32_t range = offsideErrorRange(r);
    return range > 0 ? static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(range))) : 0;
}

// True when the player stands in the penalty area at the negative end
// (end flag set) or at the positive end (clear).
bool inPenaltyAreaAt(const Player* p, std::int32_t endFlag)
{
    const float x = p->st.pos[0];
    // The limits differ at the edge: a z of exactly 5160 is still inside, an x of exactly 9264 is
    // not.
    if (std::fabs(p->st.pos[2]) > 5160.0f)
        return false;
    return endFlag != 0 ? x < -9264.0f : x > 9264.0f;
}

// A clock whose rate is not set yet counts as 60 frames per second, so divisions and delays based
// on it stay meaningful.
std::int32_t fpsOf(const Manager* m) { return m->state.clock.fps != 0 ? m->state.clock.fps : 60; }

// One and a third seconds in frames, 80 at 60 fps. The result fits its byte for rates up to 191.
std::uint8_t freshness(const Manager* m) { return static_cast<std::uint8_t>(4 * fpsOf(m) / 3); }

}  // namespace

// ------------------------------------------------------------ foul state

void RefereeManager::resetFoulState()
{
    advantageRecord.bytes[kAdvantageOutcome] = 0;
    advantageRecord.bytes[kAdvantageWork] = 0;
    gameReplayNoticeFlush(Manager::current());
    advantageRecord.bytes[kAdvantageRunning] = 0;
    foulRecord.bytes[kFoulByte2] = 0;
    foulRecord.bytes[kFoulByte12] = 0;
    // The whistle countdown here and the offside delay below both have to be 0 before canJudge
    // lets another foul through.
    set16(foulRecord, kWhistleCountdown, 0);
    foulRecord.bytes[kNewFoul] = 0;
    setOffsideMask(*this, 0);
    setOffsideDelay(*this, 0);
}

// Refuses a new foul during a stoppage, while a whistle is counting down or while an offside is
// pending, so one decision is finished before the next starts. Without a manager there is no
// stoppage to respect.
bool RefereeManager::canJudge()
{
    const Manager* m = Manager::current();
    const bool dead = m != nullptr && m->state.status.byte(MatchStatus::kStoppageActive) != 0;
    return !dead && whistleCountdown(*this) == 0 && offsideDelay(*this) == 0;
}

// Frames to wait before the whistle, with a random part. It only computes the number; recordFoul
// stores it.
std::int32_t RefereeManager::whistleDelay(Player* offender)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr || offender == nullptr)
        return 0;
    const std::int32_t fps = fpsOf(m);
    const float x = m->ball->pos[0], z = m->ball->pos[2];
    if (std::fabs(x) > 9264.0f && std::fabs(z) < 5160.0f) {
        // The offender's side flag selects which end's area is tested. If he stands in it, the
        // whistle comes after a single frame.
        if (inPenaltyAreaAt(offender, offender->st.side))
            return 1;
        // At 60 fps this is 6 to 15 frames, against 30 to 44 when the ball is outside both areas.
        return static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(fps / 6))) + fps / 10;
    }
    return static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(fps / 4))) + fps / 2;
}

namespace {

// The card level of a foul of severity s by R, and R's new foul points.
std::int32_t cardLevelFor(const RefereeManager& r, const Manager* m, const Player* offender, std::int32_t kind,
                          std::int16_t s, std::int16_t* points)
{
    // a holds the foul point totals at which a level is reached, b the severity that a single foul
    // must exceed to earn it.
    std::int16_t a[4] = {35, 50, 100, 100};
    std::int16_t b[4] = {10, 40, 40, 100};
    for (int i = 0; i < 4; ++i) {
        const float t = refereeParam(r, 14 + i);
        // A parameter of 49.5 leaves the limits alone and 0 raises them by a quarter. The fraction
        // is cut off, so 35 becomes 35 + 8 = 43.
        const float k = (49.5f - t) / 49.5f;
        a[i] = static_cast<std::int16_t>(a[i] + static_cast<std::int32_t>(k * a[i] * 0.25f));
        b[i] = static_cast<std::int16_t>(b[i] + static_cast<std::int32_t>(k * b[i] * 0.25f));
    }
    const std::int16_t v = static_cast<std::int16_t>(entry16(offender, kEntryFoulPoints));
    // Levels go by crossing: a limit counts only if the old total v lies below it and the new
    // total n reaches it, so points already held do not earn the same level twice.
    std::int16_t n = static_cast<std::int16_t>(v + s);
    std::int32_t level = 1;
    const MatchTimer& timer = m->state.status.timer;
    const bool early =
        timer.period == 0 ||
        (timer.period == 1 &&
         timer.remainingFrames > 15 * gameFramesPerGameMinute(1, m->state.status.settings.matchLength));
    // With the base limits, an early foul of severity 20 on top of 20 points gives 40, which is
    // past 35 but short of 50, so the level is 2.
    if (early && v < a[0] && a[0] <= n && n < a[1] && s > b[0])
        level = 2;
    const std::uint8_t cautions = entryByte(offender, kEntryCautions);
    if (cautions == 0) {
        if (v < a[1] && a[1] <= n && n < a[3]) {
            // A foul that crosses the limit without being severe enough leaves the total one short
            // of it. With 30 points and severity 25 the sum of 55 becomes 49, and the next foul
            // can cross again.
            if (s > b[1])
                level = 3;
            else
                n = static_cast<std::int16_t>(a[1] - 1);
        }
    } else if (v < a[2] && a[2] <= n) {
        // A player already cautioned is measured against the higher third limit in place of the
        // second, with the same cap if the foul is too mild.
        if (s > b[2])
            level = 3;
        else
            n = static_cast<std::int16_t>(a[2] - 1);
    }
    if (v < a[3] && a[3] <= n) {
        // Level 4 needs both the total and a single foul above the last severity limit. Otherwise
        // an uncautioned player gets level 3 and the total stops one short.
        if (s > b[3]) {
            level = 4;
        } else {
            if (cautions == 0)
                level = 3;
            n = static_cast<std::int16_t>(a[3] - 1);
        }
    }
    // Done last so that the steps above cannot lower it. Only the level is raised; the points keep
    // their computed value.
    if (kind == 4 && level < 3)
        level = 3;
    *points = n;
    return level;
}

}  // namespace

// Runs a contact through its gates, settles where it happened, adjusts the severity and only then
// fills the foul record. Returns true only when a foul was recorded; after a false the previous
// foul's data is still in place.
bool RefereeManager::recordFoul(Player* offender, Player* fouled, std::int32_t kind, std::int16_t severity,
                                std::uint16_t delay)
{
    // Read and cleared ahead of every gate, so that a rejected contact cannot leave the flag set
    // for the next one.
    const std::uint8_t judged = foulRecord.bytes[kContactJudged];
    foulRecord.bytes[kContactJudged] = 0;
    Manager* m = Manager::current();
    if (m == nullptr || offender == nullptr || fouled == nullptr)
        return false;
    if (lanWithoutJudge(m))
        return false;
    std::int16_t s = severity;
    // Kind 4 ignores the severity passed in; any other kind needs at least 1.
    if (kind == 4)
        s = 50;
    else if (s < 1)
        return false;
    if (!canJudge() || !m->areFoulsOn())
        return false;
    // Kinds 1 and 4 are placed where the offender stands, the others where the fouled player
    // stands.
    const Player* at = (kind == 1 || kind == 4) ? offender : fouled;
    float p[3] = {at->st.pos[0], at->st.pos[1], at->st.pos[2]};
    // The product is negative in the offender's own half. With attack direction 1, an x of -9100
    // and a z near the middle, kind 4 is dropped.
    if (kind == 4 && std::fabs(p[2]) < 5416.0f && offender->st.attackDir * p[0] < -9008.0f)
        return false;
    // The referee's bias for or against the offender's side.
    const std::int32_t e0 = errorDraw(*this);
    if (e0 != 0) {
        const std::int32_t sign = offender->st.side == 1 ? -1 : 1;
        // Integer division makes draws below 9 harmless. A draw of 20 gives 2, which takes 5 off
        // the severity, or adds 5 for an offender of side 1.
        const std::int32_t e = sign * e0 / 9;
        s = static_cast<std::int16_t>(s + static_cast<std::int32_t>(-2.5f * static_cast<float>(e)));
        if (s < 0)
            s = 0;
    }
    // Lenience inside the offender's own penalty area.
    if (s < 20 && gamePenaltyAreaSide(static_cast<std::int32_t>(p[0]), static_cast<std::int32_t>(p[2])) ==
                      -offender->st.attackDir) {
        const std::uint32_t r = m->randomSwitch != nullptr ? sysRandomNext() % 99 : 0;
        // Severities below 9 are always reduced, which brings them to 0. From 9 to 19 the draw
        // must exceed the referee's parameter, and then 15 becomes 5.
        if (s < 9 || r > refereeParam(*this, 18)) {
            s = static_cast<std::int16_t>(s - 10);
            if (s < 0)
                s = 0;
        }
    }
    // Set after the reductions, so in a special match a foul that got this far is not dropped by
    // the check below.
    if (m->isSpecialMatch())
        s = 1;
    if (s <= 0)
        return false;

    // Every gate has been passed, so the writes start here. The spot goes into the match state,
    // where blowForFoul picks it up.
    m->state.stoppageSpot[0] = p[0];
    m->state.stoppageSpot[1] = p[1];
    m->state.stoppageSpot[2] = p[2];
    foulRecord.bytes[kOffenderId] = offender->st.playerId;
    foulRecord.bytes[kVictimId] = fouled->st.playerId;
    set32(foulRecord, kFoulWork0, 0);
    set32(foulRecord, kFoulWork1, 0);
    foulRecord.bytes[kFoulByte2] = 0;
    foulRecord.bytes[kFoulByte12] = 0;
    foulRecord.bytes[kNewFoul] = 1;
    set16(foulRecord, kWhistleCountdown, 0);
    // The delay is only stored, with the countdown left at 0. endAdvantage later turns it into a
    // countdown.
    set16(foulRecord, kWhistleDelay, delay);
    // If the contact was judged beforehand, its mark and frame are kept. Otherwise the frame is
    // taken from the fouled player's motion as it stands now.
    if (judged == 0) {
        foulRecord.bytes[kContactMark] = 0;
        foulRecord.bytes[kContactFrame] = static_cast<std::uint8_t>(plMotionFrame(fouled->anime));
    }
    if (kind == 4) {
        foulRecord.bytes[kContactMark] = 0;
        foulRecord.bytes[kContactFrame] = 0;
    }
    foulRecord.bytes[kFoulKind] = static_cast<std::uint8_t>(kind);
    foulRecord.bytes[kHumanCursor] = 0;
    if (m->cursors != nullptr)
        for (const gameCursor& c : m->cursors->cursor)
            if (c.held == fouled->st.slot) {
                // Stored plus one so that controller 0 can be told from 0, which means that no
                // cursor holds the fouled player.
                foulRecord.bytes[kHumanCursor] = static_cast<std::uint8_t>(c.controller + 1);
                break;
            }
    std::int16_t points = 0;
    // Works with the severity after bias and lenience, not with the one passed in.
    const std::int32_t level = cardLevelFor(*this, m, offender, kind, s, &points);
    foulRecord.bytes[kCardLevel] = static_cast<std::uint8_t>(m->isSpecialMatch() ? 1 : level);
    // The accumulated points stay untouched, so a foul that is never punished leaves the player's
    // total as it was.
    setEntry16(offender, kEntryPendingFoulPoints, points);
    foulRecord.bytes[kFoulFreshness] = freshness(m);
    foulRecord.bytes[kHolderWindow] = 0;
    return true;
}

void RefereeManager::recordHandball(Player* player)
{
    Manager* m = Manager::current();
    if (m == nullptr || player == nullptr || lanWithoutJudge(m))
        return;
    // recordFoul needs a fouled player, and a hand foul has none. The first ball player of the
    // other side stands in for him.
    const std::uint8_t other = player->st.side == 0 ? 1 : 0;
    const std::uint8_t number = gameSideBallPlayer(other, 0);
    Player* fouled = (number >= 1 && number <= 22) ? m->getPlayerRef(number) : nullptr;
    if (fouled == nullptr)
        return;  // no one of the other side to award the hand foul to
    recordFoul(player, fouled, 1, 2, static_cast<std::uint16_t>(whistleDelay(player)));
}

bool RefereeManager::handCheckInOwnArea(Player* player)
{
    if (player == nullptr)
        return false;
    // The draw must exceed 35, so an error range of 36 or less can never give true. The player's
    // position is not tested here.
    return std::abs(errorDraw(*this)) > 35 && gameActorKind(player->st.playerId) == 1 && player->st.role != 0;
}

// ------------------------------------------------------------ advantage

void RefereeManager::noteAdvantage(std::int32_t code)
{
    Manager* m = Manager::current();
    // The order must match the list in restoreAdvantageFoul. Other code also relies on it: offset
    // 0 is the card level, 1 the kind and 5 the holder window.
    static constexpr std::uint32_t kFoulFields[6] = {kCardLevel, kFoulKind, kOffenderId, kVictimId, kHumanCursor, kHolderWindow};
    for (int i = 0; i < 6; ++i)
        advantageRecord.bytes[kSavedFoul + i] = foulRecord.bytes[kFoulFields[i]];
    for (int i = 0; i < 3; ++i)
        setF(advantageRecord, kSavedFoulSpot + 4 * i, m != nullptr ? m->state.stoppageSpot[i] : 0.0f);
    advantageRecord.bytes[kAdvantageRunning] = 1;
    // The last toucher and the touch kind are kept as a baseline, and the three change flags start
    // at 0 to go with it.
    advantageRecord.bytes[kHolderAtStart] = m != nullptr ? m->state.gameToucherLog[0] : 0;
    set16(advantageRecord, kTouchKindAtStart, (m != nullptr && m->ball != nullptr) ? (m->ball->touchKind & 0xFF) : 0);
    advantageRecord.bytes[kBallTouched] = 0;
    advantageRecord.bytes[kHolderChanged] = 0;
    advantageRecord.bytes[kTouchKindChanged] = 0;
    set32(advantageRecord, kAdvantageStartTime, m != nullptr ? m->state.status.timer.remainingFrames : 0);
    set32(advantageRecord, kAdvantageKind, static_cast<std::uint32_t>(code));
}

void RefereeManager::restoreAdvantageFoul()
{
    Manager* m = Manager::current();
    // What remains of the freshness once the saved holder window and the frames played on are
    // taken off: 80 - 10 - 30 leaves 40. A negative rest becomes 0, since it would wrap in the
    // byte.
    const std::int32_t left = (m != nullptr ? freshness(m) : 80) - advantageRecord.bytes[kSavedFoul + 5] -
                              static_cast<std::int32_t>(get32(advantageRecord, kAdvantageFrames));
    foulRecord.bytes[kFoulFreshness] = static_cast<std::uint8_t>(left < 0 ? 0 : left);
    // Puts the spot of the original foul back, as blowForFoul reads it from the match state.
    if (m != nullptr)
        for (int i = 0; i < 3; ++i)
            m->state.stoppageSpot[i] = getF(advantageRecord, kSavedFoulSpot + 4 * i);
    static constexpr std::uint32_t kFoulFields[6] = {kCardLevel, kFoulKind, kOffenderId, kVictimId, kHumanCursor, kHolderWindow};
    for (int i = 0; i < 6; ++i)
        foulRecord.bytes[kFoulFields[i]] = advantageRecord.bytes[kSavedFoul + i];
}

// Ends a running advantage and brings the original foul back, either whistled at once (true) or
// left to a countdown (false). False is also the answer when no advantage was running.
bool RefereeManager::endAdvantage(std::int32_t outKind)
{
    if (advantageRecord.bytes[kAdvantageRunning] == 0)
        return false;
    advantageRecord.bytes[kAdvantageEnded] = 1;
    // Cleared at once, so a second call does nothing.
    advantageRecord.bytes[kAdvantageRunning] = 0;
    foulRecord.bytes[kNewFoul] = 0;
    set16(foulRecord, kWhistleCountdown, 0);
    setOffsideDelay(*this, 0);
    // Must come before the whistle, because blowForFoul builds its request from the foul record
    // and the stoppage spot restored here.
    restoreAdvantageFoul();
    if (outKind != 0) {
        blowForFoul();
        return true;
    }
    const Manager* m = Manager::current();
    const std::uint32_t base = m != nullptr ? m->state.clock.framesTable[6] : 0;
    const std::uint32_t delay = get16(foulRecord, kWhistleDelay);
    const std::uint32_t frames = get32(advantageRecord, kAdvantageFrames);
    // Time already played on counts towards the whistle delay. With a delay of 40 and 25 frames
    // played, 15 are added to the base; after 50 frames only the base is left, and the test keeps
    // the unsigned subtraction from wrapping.
    set16(foulRecord, kWhistleCountdown, base + (frames < delay ? delay - frames : 0));
    return false;
}

void RefereeManager::blowForFoul()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    gameEventJudgeRequest r;
    gameEventBuildFoulJudgement(&r, m->state.stoppageSpot, foulRecord.bytes);
    gameEventPostFoulJudgement(r);
}

bool RefereeManager::isHeldBackCardFoul()
{
    const Manager* m = Manager::current();
    const std::uint8_t kind = advantageRecord.bytes[kSavedFoul + 1];
    // Reads the saved copy of the foul, not the live record. A level above 2 means a caution or a
    // dismissal, and without a manager the mode test counts as passed.
    return (kind == 4 || kind == 5) && (m == nullptr || m->state.clock.modeByte1 != 4) &&
           advantageRecord.bytes[kAdvantageOutcome] != 0 && advantageRecord.bytes[kSavedFoul] > 2;
}

// ------------------------------------------------------------ cards

void RefereeManager::noteCardDue(Player* player)
{
    if (player != nullptr)
        gameReplayNoticeAdd(Manager::current(), player->st.playerId);
}

// Raises one counter, cautions for level 3 and dismissals for level 4, and ignores other levels.
// It does not take the player off: removeIfSentOff reads these counters, so it has to run
// afterwards.
void RefereeManager::giveCard(std::int32_t level, Player* player)
{
    if (player == nullptr || player->data == nullptr || (level != 3 && level != 4))
        return;
    const std::uint32_t at = level == 3 ? kEntryCautions : kEntryDismissals;
    player->data->setByte(at, static_cast<std::uint8_t>(player->data->byte(at) + 1));
    gameRefreshBothTeams(Manager::current());
}

void RefereeManager::removeIfSentOff(Player* player)
{
    Manager* m = Manager::current();
    // The side is used as an index into the two teams, so anything above 1 is turned away first.
    if (m == nullptr || player == nullptr || player->st.side > 1)
        return;
    // Two cautions count the same as one dismissal.
    if (entryByte(player, kEntryCautions) >= 2 || entryByte(player, kEntryDismissals) >= 1)
        gameTeamOnPlayerOut(m->teams[player->st.side], gameActorIndex(player->st.playerId));
}

}  // namespace game

std::int32_t gameFoulPoints(const game::Player* p) { return game::entry16(p, game::kEntryFoulPoints); }
// Writes the accumulated total only. The pending points are neither read nor cleared, so a caller
// that wants to settle them has to pass them in.
void gameSetFoulPoints(game::Player* p, std::int32_t points) { game::setEntry16(p, game::kEntryFoulPoints, points); }
std::int32_t gamePendingFoulPoints(const game::Player* p) { return game::entry16(p, game::kEntryPendingFoulPoints); }
std::uint8_t gameCautions(const game::Player* p) { return game::entryByte(p, game::kEntryCautions); }
std::uint8_t gameDismissals(const game::Player* p) { return game::entryByte(p, game::kEntryDismissals); }

// ------------------------------------------------------------ contact events

namespace {

// Posts a contact between two players who both hold a slot. Sub-kind 0 belongs to the first
// player, any other to the second.
void postContact(game::Player* a, game::Player* b, std::int32_t subKind)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || a == nullptr || b == nullptr || a->st.slot == 0 || b->st.slot == 0)
        return;
    if (m->network != 0) {
        // In a network match the event is posted only where the sync table marks the responsible
        // player's slot as owned. The range check has to come before the lookup.
        const std::uint8_t owner = subKind == 0 ? a->st.slot : b->st.slot;
        if (owner >= kGameSlots || plShared().syncOwner[owner] == 0)
            return;
    }
    gameEventContactRequest r;
    gameEventBuildContact(&r, subKind, a->st.playerId, b->st.playerId);
    gameEventPostContact(r);
}

}  // namespace

void gamePostContactEvent(game::Player* first, game::Player* second) { postContact(first, second, 0); }
void gamePostContactImpactEvent(game::Player* first, game::Player* second) { postContact(first, second, 1); }

// ------------------------------------------------------------ the open-play test

bool gameRefereeDeadBallTest(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return false;
    game::RefereeManager& r = *m->referees;
    bool dead = false;
    // Only the judging machine tests for the end of time and for fouls. Once time is up, judge()
    // is not run in that step.
    if (m->network == 0 || m->netJudge != 0)
        dead = m->checkTimeUp() || r.judge();
    if (!dead) {
        // A networked machine that does not judge drops its own offside delay and never declares
        // the ball dead here.
        if (m->network != 0 && !game::judgingOwner(m)) {
            game::refrec::setOffsideDelay(r, 0);
            return false;
        }
        // Offside is stepped before the out-of-play test, which is skipped if offside already
        // stops the game.
        dead = r.stepOffside() || gameRefereeWatchOut(m) > 0;
    }
    if (!dead)
        return false;
    // Reached once per call, whichever test stopped play.
    m->onDeadBall();
    return true;
}

// False does not tell a missing referee from an advantage that ended without an immediate whistle.
bool gameEndAdvantage(game::Manager* m, std::uint8_t outKind)
{
    return m != nullptr && m->referees != nullptr && m->referees->endAdvantage(outKind);
}
