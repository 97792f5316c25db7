// The situation notes of cards, injuries and a player coming back, the two
// players whose match data a stoppage request carries, the consequences the
// entry into the dead-ball state draws from the notes, and the helpers the
// replay and highlight code read the notes with.
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// A squad entry's in-match bytes 16..71: availability, playing, the
// injury and leave bytes and times, foul points, impacts and cards. This is
// the match data a stoppage request carries for a noted player.
constexpr std::uint32_t kMatchData = 16;
constexpr std::uint32_t kMatchDataSize = 56;

bool noted(const game::MatchState& s, std::uint32_t code)
{
    return code < 48 && ((s.events.mask[code / 32] >> (code % 32)) & 1u) != 0;
}

void post(std::uint32_t code, std::uint8_t first, std::uint8_t second = gameNoneId, std::uint32_t value1 = 13,
          std::uint32_t value2 = 6)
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

game::Player* playerOfNumber(game::Manager* m, std::uint8_t n)
{
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

// The injury grade of a player: 0 none, 1 up to 20, 2 above 20 (what is
// left of his injury).
std::uint8_t injuryGrade(game::Player* p)
{
    const game::gameInjuryViewRecord v = game::gameInjuryView(p);
    if (v.record == nullptr || v.classSecondary == 0)
        return 0;
    return v.classSecondary > 20 ? 2 : 1;
}

void releaseCursorsOf(game::Manager* m, const game::Player* p)
{
    if (m->cursors == nullptr || p == nullptr)
        return;
    for (gameCursor& c : m->cursors->cursor)
        if (c.held == p->st.slot) {
            c.held = 255;
            c.request = 1;  // the nearest player next
        }
}

void setFoulAward(game::MatchState& s, std::uint8_t award, const game::Player* p)
{
    game::RestartFlow& f = s.restart;
    f.foulAward[0] = award;
    f.foulAward[1] = p != nullptr ? p->st.side : 255;
    f.foulAward[2] = p != nullptr ? static_cast<std::uint8_t>(p->st.playerId >> 3) : 255;
    f.foulAward[3] = 1;
}

}  // namespace

void gameClearInjuryMarker(game::Player* p)
{
    const game::gameInjuryViewRecord v = game::gameInjuryView(p);
    if (v.downState != nullptr)
        *v.downState = 0;
}

void gameClearInjuryMarkers(int side)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint8_t n = 1; n <= 22; ++n)
        if (side < 0 || (n > 11 ? 1 : 0) == side)
            gameClearInjuryMarker(m->getPlayerRef(n));
}

// ============================================================ collectors

// The card of the stoppage: 20 + 4f + g, f 0 only for the fouled player of
// a foul stoppage. The grade comes from the player's cards: a first caution
// 0, a second caution 1, a sending-off 2 (the foul record's card level 4).
void gameNoteCard(game::Manager* m, std::uint8_t reason, bool withF)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    if (s.start.card.present == 0 || s.start.card.id == gameNoneId)
        return;
    std::uint8_t id = s.start.card.id;
    game::Player* p = gameGetPlayerById(&id);
    if (p == nullptr)
        return;
    std::uint8_t f = 1;
    if (withF && reason == kStoppageFoul && m->referees != nullptr &&
        m->referees->foulRecord.bytes[game::refrec::kVictimId] == id)
        f = 0;
    const std::uint8_t level = m->referees != nullptr ? m->referees->foulRecord.bytes[game::refrec::kCardLevel] : 0;
    std::uint8_t g = 0;
    if (level >= 4)
        g = 2;
    else if (gameCautions(p) >= 1)
        g = 1;
    // The second value: the highlight store's foul candidate of the carded
    // player (255 none).
    post(20 + 4 * f + g, id, gameNoneId, 11, gameHighlightQuery(m, 1, id, 0));
}

// The player to be replaced for his injury: 28 for a light one, 29 for a
// grave one.
void gameNoteInjury(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::Player* p = game::gamePickReplacement();
    if (p == nullptr)
        return;
    const std::uint8_t grade = injuryGrade(p);
    if (grade == 0)
        return;
    post(27 + grade, p->st.playerId);
}

// A treated player who may come back.
void gameNoteInjuryReturn(game::Manager* m)
{
    if (m == nullptr)
        return;
    if (game::Player* p = game::gamePickReturning())
        post(30, p->st.playerId);
}

void gameNoteOffside(game::Manager* m)
{
    if (m == nullptr)
        return;
    post(7, gameNoneId, gameNoneId, 1);
}

// The substitution note and the referee's stoppage judgement.
void gameNoteDiscipline(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return;
    switch (m->referees->resultByte) {
    case 2: post(31, gameNoneId); break;
    case 1: post(43, gameNoneId); break;
    default: break;
    }
}

// ============================================================ carried players

void gameStoppageCarryPlayers(game::Manager* m, gameEventStoppageRequest* r)
{
    if (m == nullptr || r == nullptr)
        return;
    const game::MatchState& s = m->state;
    int carried = 0;
    // Two places in the request: the first two noted players only.
    for (std::uint32_t code = 20; code <= 29 && carried < 2; ++code) {
        if (!noted(s, code))
            continue;
        const std::uint8_t n = s.events.firstNumbers[game::gameEventCategory(code)];
        game::Player* p = playerOfNumber(m, n);
        if (p == nullptr || p->data == nullptr)
            continue;
        r->carried[carried] = n;
        for (std::uint32_t i = 0; i < kMatchDataSize; ++i)
            r->carriedData[carried][i] = p->data->byte(kMatchData + i);
        ++carried;
    }
}

void gameStoppageRestoreCarried(game::Manager* m, const gameEventStoppageRequest& r)
{
    for (int i = 0; i < 2; ++i) {
        game::Player* p = playerOfNumber(m, r.carried[i]);
        if (p == nullptr || p->data == nullptr)
            continue;
        for (std::uint32_t k = 0; k < kMatchDataSize; ++k)
            p->data->setByte(kMatchData + k, r.carriedData[i][k]);
    }
}

// ============================================================ consequences

void gameApplySituationConsequences(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    const game::EventRegister& ev = s.events;
    auto first = [&](std::uint32_t code) { return playerOfNumber(m, ev.firstNumbers[game::gameEventCategory(code)]); };
    auto second = [&](std::uint32_t code) { return playerOfNumber(m, ev.secondNumbers[game::gameEventCategory(code)]); };
    // 1. A period result.
    for (std::uint32_t code = 33; code <= 40; ++code) {
        if (!noted(s, code))
            continue;
        gameClearInjuryMarkers(-1);
        if (m->referees != nullptr)
            m->referees->resultByte = static_cast<std::uint8_t>(code);
        gameHighlightRestart(m, 1);
        break;
    }
    // 2. Extra time decided by the shoot-out counts; 3. a goal.
    if (noted(s, 41))
        gameClearInjuryMarkers(-1);
    for (std::uint32_t code : {0u, 1u})
        if (noted(s, code))
            if (game::Player* p = first(code))
                gameClearInjuryMarker(p);
    // 4. A foul: the fouled player reacts (the second player of codes
    // 11..15); 5. a foul held back for the advantage and booked now.
    const std::uint8_t foulKind = m->referees != nullptr ? m->referees->foulRecord.bytes[game::refrec::kFoulKind] : 0;
    for (std::uint32_t code : {11u, 12u, 14u, 15u}) {
        if (!noted(s, code))
            continue;
        game::Player* fouled = second(code);
        gameStartFoulReaction(fouled, foulKind);
        if (fouled != nullptr && !fouled->isActive())
            releaseCursorsOf(m, fouled);
    }
    for (std::uint32_t code : {13u, 14u, 15u})
        if (noted(s, code))
            setFoulAward(s, code == 15 ? 4 : 3, second(code));
    const std::uint8_t heldClass =
        m->referees != nullptr ? m->referees->advantageRecord.bytes[game::refrec::kSavedFoul] : 0;
    for (std::uint32_t code : {17u, 18u}) {
        if (!noted(s, code))
            continue;
        game::Player* fouled = second(code);
        gameStartFoulReaction(fouled, heldClass);
        if (fouled != nullptr && !fouled->isActive())
            releaseCursorsOf(m, fouled);
        s.restart.reactionPending = 1;
    }
    // 6. Cards; a sending-off takes the player off.
    for (std::uint32_t code = 20; code <= 27; ++code) {
        if (!noted(s, code))
            continue;
        game::Player* p = code <= 23 ? first(code) : playerOfNumber(m, ev.firstNumbers[game::gameEventCategory(code)]);
        if (p == nullptr || m->referees == nullptr)
            continue;
        const std::uint32_t g = (code - 20) % 4;
        m->referees->giveCard(g >= 2 ? 4 : 3, p);
        m->referees->removeIfSentOff(p);
        gameNoteCardMinute(p, g >= 2 ? 1 : 0);
        if (g == 2) {
            if (p->data != nullptr) {
                p->data->setByte(game::SquadEntry::kLeavingB, 1);
                p->data->setByte(game::SquadEntry::kInPlay, 0);
            }
            p->st.active = 0;
            releaseCursorsOf(m, p);
            ++s.restart.sentOffCount;
        }
    }
    // 7. Injuries, and a treated player who comes back.
    for (std::uint32_t code : {28u, 29u})
        if (noted(s, code))
            if (game::Player* p = first(code))
                game::gamePlayerLeaves(p);
    if (noted(s, 30)) {
        if (game::Player* p = first(30)) {
            if (p->data != nullptr) {
                p->data->setByte(game::SquadEntry::kLeavingB, 0);
                p->data->setByte(game::SquadEntry::kInPlay, 1);
            }
            p->st.active = 1;
            game::gameCancelLeave(p);
        }
    }
    // 8. The goal-line check of a ball out: kept for the highlights.
    if (s.status.byte(game::MatchStatus::kStoppageReason) == kStoppageOut) {
        s.restart.goalLineAnswer = noted(s, 44) ? 1 : 0;
        gameHighlightSetGoalLine(m, s.restart.goalLineAnswer);
    }
    // 9. A player who went down and got up again.
    if (noted(s, 10))
        if (game::Player* p = first(10))
            gameClearInjuryMarker(p);
}

// ============================================================ read-back

std::uint8_t gameSituationFirstPlayer(std::uint32_t code)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || code > 46)
        return 0;
    const int c = game::gameEventCategory(code);
    return code >= 11 && code <= 18 ? s->events.secondNumbers[c] : s->events.firstNumbers[c];
}

std::uint8_t gameSituationSecondPlayer(std::uint32_t code)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || code > 46)
        return 0;
    const int c = game::gameEventCategory(code);
    return code >= 11 && code <= 18 ? s->events.firstNumbers[c] : s->events.secondNumbers[c];
}

void gameSituationFlags(std::uint8_t flags[48])
{
    const game::MatchState* s = game::gameMatch();
    for (std::uint32_t c = 0; c < 48; ++c)
        flags[c] = s != nullptr && noted(*s, c) ? 1 : 0;
}

namespace {

bool matches(std::uint32_t code, std::uint8_t firstFilter, std::uint8_t secondFilter)
{
    return (firstFilter == 255 || gameSituationFirstPlayer(code) == firstFilter) &&
           (secondFilter == 255 || gameSituationSecondPlayer(code) == secondFilter);
}

template <typename F>
void forCodes(const std::uint8_t* codes, std::uint32_t count, F f)
{
    if (codes == nullptr) {
        for (std::uint32_t c = 0; c < 48; ++c)
            f(c);
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        if (codes[i] < 48)
            f(codes[i]);
}

}  // namespace

void gameSituationClear(const std::uint8_t* codes, std::uint32_t count, std::uint8_t flags[48],
                        std::uint8_t firstFilter, std::uint8_t secondFilter)
{
    forCodes(codes, count, [&](std::uint32_t c) {
        if (flags[c] != 0 && matches(c, firstFilter, secondFilter))
            flags[c] = 0;
    });
}

bool gameSituationAny(const std::uint8_t* codes, std::uint32_t count, const std::uint8_t flags[48],
                      std::uint8_t firstFilter, std::uint8_t secondFilter)
{
    bool any = false;
    forCodes(codes, count, [&](std::uint32_t c) {
        any = any || (flags[c] != 0 && matches(c, firstFilter, secondFilter));
    });
    return any;
}

std::uint32_t gameSituationPlayers(std::uint8_t* out, const std::uint8_t flags[48])
{
    std::uint32_t n = 0;
    auto add = [&](std::uint8_t p) {
        if (p == 0)
            return;
        for (std::uint32_t i = 0; i < n; ++i)
            if (out[i] == p)
                return;
        out[n++] = p;
    };
    for (std::uint32_t c = 0; c < 48; ++c) {
        if (flags[c] == 0)
            continue;
        add(gameSituationFirstPlayer(c));
        add(gameSituationSecondPlayer(c));
    }
    return n;
}

std::uint8_t gameFoulFirstPlayer()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || s->status.byte(game::MatchStatus::kStoppageReason) != kStoppageFoul)
        return 255;
    return gameSituationFirstPlayer(11);
}

std::uint8_t gameFoulSecondPlayer()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || s->status.byte(game::MatchStatus::kStoppageReason) != kStoppageFoul)
        return 255;
    return gameSituationSecondPlayer(11);
}

void gameBallPositionCopy(float out[3])
{
    const game::Manager* m = game::Manager::current();
    for (int i = 0; i < 3; ++i)
        out[i] = m != nullptr && m->ball != nullptr ? m->ball->pos[i] : 0.0f;
}

// ============================================================ goal-line check

namespace {

// A ball that went out past a corner: whether the side that gets the corner
// (its first number k) made the last touch near its own goal or the ball
// came off the frame between two sides.
bool cornerCheck(const game::MatchState& s, const game::Ball& b, std::uint8_t outKind)
{
    const std::uint32_t k = outKind == 5 ? 12 : 1;
    const std::uint8_t n = gameOutToucher();
    const float z = std::fabs(s.stoppageSpot[2]);
    const std::uint16_t state = b.outTouchKind, sub = b.outPrevTouchKind;
    if (state == 11 && (sub == 4 || sub == 9 || sub == 10 || sub == 13)) {
        const std::uint32_t firstOfSide = n >= 12 ? 12 : 1;
        return (n == k && z < 7504.0f) || (n >= 1 && n <= 22 && firstOfSide == k && z < 2580.0f);
    }
    if (state == 13 && sub == 11) {
        const int side = n >= 12 ? 1 : 0;
        for (int i = 0; i < 2; ++i) {
            const std::uint8_t c = s.gameToucherLog[i];
            if (c >= 1 && c <= 22 && (c >= 12 ? 1 : 0) != side)
                return true;
        }
    }
    return false;
}

}  // namespace

namespace game {

// How the ball left over a goal line, as the out-of-play event kept it: the
// touch kind it left with (state), the one before (sub-state) and the kind
// of its last hit on the goal frame; the spot is the stoppage's.
bool Manager::goalLineCheck()
{
    const MatchState& s = state;
    if (ball == nullptr)
        return false;
    const Ball& b = *ball;
    const std::uint8_t outKind = s.outKind;
    const float z = std::fabs(s.stoppageSpot[2]);
    switch (outKind) {
    case 3:
    case 4:
        switch (b.outTouchKind) {
        case 4:
        case 9: return z < 5160.0f;
        case 10: return s.stoppageSpot[1] > -1136.0f && z < 2856.0f;
        case 13: return b.frameHitKind == 2;
        default: return false;
        }
    case 5:
    case 6: return cornerCheck(s, b, outKind);
    default: return false;
    }
}

}  // namespace game
