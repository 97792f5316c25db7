// The referee's foul judgement: the contact events the players post, the
// foul score of a contact, the hand on the ball that keeps it out of a
// goal, and every step's decision on a freshly recorded foul: blow now or
// play on with the advantage.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// ------------------------------------------------------------ record fields

std::uint8_t refByte(const std::uint8_t* r, std::uint32_t at) { return r[at]; }
void refSetByte(std::uint8_t* r, std::uint32_t at, std::uint8_t v) { r[at] = v; }
std::uint16_t refHalf(const std::uint8_t* r, std::uint32_t at) { return gameLe16(&r[at]); }
void refSetHalf(std::uint8_t* r, std::uint32_t at, std::uint16_t v) { gamePutLe16(&r[at], v); }
std::uint32_t refWord(const std::uint8_t* r, std::uint32_t at) { return gameLe32(&r[at]); }
void refSetWord(std::uint8_t* r, std::uint32_t at, std::uint32_t v) { gamePutLe32(&r[at], v); }

// The pointer leads straight into the match state, so a write through it moves the stoppage spot
// itself. It is null when there is no match.
float* gameStoppageFoulSpot()
{
    MatchState* s = gameMatch();
    return s != nullptr ? s->stoppageSpot : nullptr;
}

namespace {

bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Angles here are 16-bit, so a limit of 0x1000 is a sixteenth of the range and 0x4000 a quarter.
std::int32_t diff(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }

// Folds any non-zero side to 1, so that callers can use the result as an index and flip it with ^
// 1.
int sideOf(const Player* p) { return p->st.side != 0 ? 1 : 0; }

Player* byId(std::uint8_t id) { return gameGetPlayerById(&id); }

// Slots run from 1 to 22. An empty toucher log entry of 0 therefore gives null, and callers test
// for that instead of checking the slot first.
Player* numbered(std::uint8_t n)
{
    Manager* m = Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

std::int32_t motionOf(const Player* p) { return plMotionId(p->anime); }
std::int32_t classOf(const Player* p) { return plMotionContactKind(p->anime); }
std::int32_t frameOf(const Player* p) { return plMotionFrame(p->anime); }

// The slot 0 test keeps a player without a slot from matching an empty entry in the toucher log.
bool isHolder(const MatchState& s, const Player* p) { return p->st.slot != 0 && s.gameToucherLog[0] == p->st.slot; }
bool isController(const MatchState& s, const Player* p) { return p->st.playerId == s.ballControllerId; }

// Inside the penalty area the player attacks.
bool inAttackingArea(const Player* p, float x, float z)
{
    // Both limits count as inside. The sign of x must agree with attackDir, and x = 0 is taken as
    // the negative side.
    return std::fabs(x) >= static_cast<float>(kGamePenaltyAreaX) && std::fabs(z) <= static_cast<float>(kGamePenaltyAreaZ) &&
           (x > 0.0f ? 1 : -1) == p->st.attackDir;
}

std::uint8_t refParam(const RefereeManager* rm, int i) { return rm->officialData[0].params[i]; }

// True on a networked machine that is not the judge. Such a machine still works out the judgements
// but must not record or apply them.
bool lanBlocked(const Manager* m) { return m->network != 0 && m->netJudge == 0; }

// A score adjusted by the contact frame, not below 0 and truncated.
std::int32_t byContactFrame(float s, std::int32_t c)
{
    // Frame 40 leaves the score alone, and each 20 frames away from it shift the score by a tenth.
    // A score of 50 becomes 55 at frame 60 and 40 at frame 0.
    const float v = s + static_cast<float>(c - 40) / 20.0f * s * 0.1f;
    return v > 0.0f ? static_cast<std::int32_t>(v) : 0;
}

// The fraction is dropped after each factor, so a chain of factors depends on its order. A
// severity of 1 stays 1 under any factor below 2.
std::uint32_t truncMul(std::uint32_t v, float k) { return static_cast<std::uint32_t>(static_cast<float>(v) * k); }

}  // namespace

// ------------------------------------------------------------ the foul score

std::int32_t gameRefereeAdjustedScore(std::int32_t s, float mean)
{
    // A mean of 49.5 is neutral, 99 adds 30 percent and 0 takes 30 percent off, so 50 becomes 65
    // at a mean of 99. Because the result is truncated, a score of 1 drops to 0 for any mean below
    // 49.5.
    const float a = static_cast<float>(s) + static_cast<float>(s) * (mean / 49.5f - 1.0f) * 0.3f;
    return a > 0.0f ? static_cast<std::int32_t>(a) : 0;
}

// The base falls from 50 at w = 0 by 4 for each step of w, and the situation factors then scale
// it. With w = 5, behind set, the victim fallen, speed 5000, the victim marked and c = 40, the
// base is 30 and the result 45.
std::int32_t gameTripScore(std::int32_t w, bool behind, bool notFallen, bool inArea, std::int32_t speed, bool marksVictim,
                           std::int32_t c)
{
    const float k1 = behind ? (w < 7 ? 1.5f : 2.0f) : 1.0f;
    const float k2 = notFallen ? (inArea ? 0.2f : 0.5f) : 1.0f;
    const float k3 = speed < 4608 ? 0.8f : 1.0f;
    const float k4 = marksVictim ? 1.0f : 0.7f;
    return byContactFrame(k3 * ((10.0f - 0.8f * static_cast<float>(w)) / 10.0f * 50.0f * k1 * k2) * k4, c);
}

// Works like the trip score on a lower base that falls faster: about 33.3 at w = 0, less a tenth
// of that for each step of w. A fallen victim at w = 0 and c = 40 gives 33, or 16 when inAction27
// is set.
std::int32_t gameStandingChallengeScore(std::int32_t w, bool notFallen, bool inArea, bool inAction27, std::int32_t c)
{
    const float k2 = notFallen ? (inArea ? 0.2f : 0.5f) : 1.0f;
    const float k5 = inAction27 ? 0.5f : 1.0f;
    return byContactFrame(static_cast<float>(10 - w) / 10.0f * 33.333332f * k2 * k5, c);
}

// Scores a contact with r as the offender and q as the victim, c being the contact frame. Early
// tests return the untouched default result. After them come the position flags, the tackle group,
// the raw score and finally the factors on the severity. It is not a pure query: it also writes
// the contact type of both players.
gameFoulScore gameContactFoulScore(Player* r, Player* q, std::int32_t c)
{
    gameFoulScore out;
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr || m->referees == nullptr || m->ball == nullptr || r == nullptr || q == nullptr)
        return out;
    RefereeManager* rm = m->referees;
    const Ball& b = *m->ball;
    const std::int32_t fps = gameFps();
    // The slot bounds must be tested before the next condition, which uses q's slot as an index
    // into distSqTo.
    if (!m->areFoulsOn() || r->st.side == q->st.side || r->st.slot == 0 || q->st.slot == 0 ||
        r->st.slot >= kGameSlots || q->st.slot >= kGameSlots)
        return out;
    // Beyond 1280 units no contact is scored. The distance is held squared, hence the squared
    // limit.
    if (!rm->canJudge() || r->st.distSqTo[q->st.slot] > 1280.0f * 1280.0f)
        return out;
    if (rm->isIncidentalContact(q, r))
        return out;
    if (isHolder(*s, q) && inList(b.touchKind, {1, 2, 3, 4, 7, 8}))
        return out;
    const std::int32_t rMotion = motionOf(r);
    // A player in control of the ball is not judged as the offender, except in motions 924 and
    // 925.
    if (isController(*s, r) && rMotion != 924 && rMotion != 925)
        return out;
    // Just received the ball.
    const bool justReceived =
        (inList(b.touchKind, {1, 2, 3, 4, 5, 8}) && isHolder(*s, r) && gamePlayerBallHoldTime(r) < fps / 2) ||
        (b.touchKind == 11 && b.toucherLog[0] == r->st.slot && s->gameToucherLog[1] == r->st.slot &&
         s->gameToucherFrames[1] < fps / 6 && inList(b.touchKindLog[0], {10, 11, 14, 15}));
    // Having just received the ball excuses r only if q came in at speed while r was still below
    // 5120.
    if (justReceived && q->st.speed > 2048 && r->st.speed < 5120)
        return out;
    if ((r->st.action == 16 || r->st.action == 20) && !isController(*s, q) && !(classOf(r) == 20 && frameOf(r) <= 10))
        return out;
    if (!plMotionContactTest(r, q) && classOf(q) == 20 && frameOf(q) < 11)
        return out;

    const std::uint16_t toR = q->angleToPoint(r->st.pos[0], r->st.pos[2]);
    const std::uint16_t toQ = r->angleToPoint(q->st.pos[0], q->st.pos[2]);
    // The angle between q's facing and the direction to r, rounded to steps of 16, so a difference
    // of 40 gives 3. It is 0 when q faces r and grows as q turns away. Both score formulas give
    // less for a larger w.
    const std::int32_t w = (plAngleDiff8(q->st.facing, toR) + 8) / 16;
    bool behind = false;
    bool skipStep10 = false;
    if (inList(rMotion, {875, 876, 879, 880, 883, 884, 889})) {
        // These motions raise the trip factor to 1.5, or to 2 from w = 7. They also escape the
        // rule below that lets off a holder of the ball once w is above 4.
        behind = true;
        skipStep10 = !(w >= 2 && w <= 4);
    } else if (w > 4 && isHolder(*s, r)) {
        return out;
    }
    if (!skipStep10 && !isHolder(*s, r) && s->gameToucherLog[1] == r->st.slot && b.touchKind == 11 &&
        s->gameToucherFrames[0] < s->clock.framesTable[5] && s->gameToucherFrames[1] < s->clock.framesTable[5])
        return out;

    // Flags.
    const int rSide = sideOf(r);
    // Holds the severity at 1 at most, applied after all the factors further down.
    const bool capOne = s->clock.modeByte1 == 4;
    const Player* line = numbered(gamePlayerLineSlot(static_cast<std::uint8_t>(rSide)));
    // Multiplying x by attackDir makes a smaller value mean nearer to r's own goal, whichever way
    // r plays. With attackDir 1, r at -9000 is behind a line player at -8000 and counts as the
    // last man.
    const bool lastMan = line != nullptr && line != r &&
                         r->st.attackDir * r->st.pos[0] < r->st.attackDir * line->st.pos[0] &&
                         std::fabs(r->st.pos[2]) < static_cast<float>(kGamePenaltyAreaZ);
    // Used as a number to widen the angle limits below by one more 0x1000 for a last man.
    const std::int32_t lm = lastMan ? 1 : 0;
    // The victim may be up to 256 units short of the line: with attackDir 1 and a line at 8000,
    // any x above 7744 will do. He must also face the goal closely enough, and the offender must
    // be the last man or face much the same way.
    const bool chance = std::fabs(q->st.pos[2]) < static_cast<float>(kGamePenaltyAreaZ) &&
                        q->st.attackDir * q->st.pos[0] > q->st.attackDir * gameAiOffsideLine(rSide) - 256.0f &&
                        diff(q->st.facing, q->st.goalAngle) < (2 + lm) * 0x1000 &&
                        (lastMan || diff(r->st.facing, q->st.facing) < (2 + lm) * 0x1000);
    bool goalward = false;
    if (chance || gameAiAttackMode(rSide) != 0)
        goalward = diff(q->st.facing, q->st.baseFacing) < (2 + lm) * 0x1000 ||
                   diff(q->st.facing, q->st.goalAngle) < (4 + lm) * 0x1000;
    // In the first 40 frames of these two motions a contact is tested as a trip, whatever group
    // the action belongs to.
    const bool early = (rMotion == 924 || rMotion == 925) && frameOf(r) <= 40;

    // The tackle group by the offender's action.
    bool standing = false, trip = false, plain = false, halve = false, handContact = false;
    bool tripStep = false;
    const std::int32_t act = r->st.action;
    // A class 19 motion that has reached its mark frame skips the trip test. Since plain stays
    // false as well, such a contact can still score only in the last scoring branch, where its
    // factor is 5.
    auto slideGroup = [&]() {
        if (classOf(r) == 19 && frameOf(r) >= plMotionContactMarkFrameOf(plMotionId(r->anime)) && !early)
            return;
        tripStep = true;
    };
    if (inList(act, {12, 15, 27, 67})) {
        if (early)
            tripStep = true;
        else
            standing = rm->isTackleFoul(r, q, 1);
    } else if (inList(act, {13, 68})) {
        slideGroup();
    } else if (inList(act, {138, 143, 145})) {
        const Player* holder = numbered(s->gameToucherLog[0]);
        // The victim's side counts as having the ball if he holds it himself, or if he is the
        // first ball player of his side while a team mate holds it with touch kind 1.
        const bool teamHolds = isHolder(*s, q) || (m->cursors != nullptr &&
                                                   m->cursors->ballPlayerPair(sideOf(q))[0] == q->st.slot &&
                                                   holder != nullptr && sideOf(holder) == sideOf(q) && b.touchKind == 1);
        // A ball distance of 147457 or more means further than 384 units, as the value is squared.
        bool outOfPosition = plIsMotionWindowB(r->anime) || diff(r->st.facing, r->st.ballAngle) > 0x3000 ||
                             q->st.ballDistSq >= 147457;
        handContact = r->contactTest(q, 7);
        if (handContact && act == 145 && classOf(r) == 24 && isHolder(*s, q) && plAngleDiff8(toQ, q->st.facing) < 105)
            outOfPosition = true;
        // For these three actions there is no foul unless the victim's side has the ball and the
        // offender is out of position.
        if (!teamHolds || !outOfPosition)
            return out;
        slideGroup();
    } else if (early) {
        tripStep = true;
    } else {
        plain = true;
    }
    if (tripStep) {
        trip = rm->isTackleFoul(r, q, 0);
        // An offender with no marked slot also takes the 0.7 factor in the trip score, so a base
        // of 50 becomes 35 there and 17 after this halving.
        if (trip)
            halve = r->markedSlot == 0;
    }

    // The fouled player's situation and the obstruction rule.
    const std::int32_t qMotion = motionOf(q);
    // A victim in one of these motions can still be tripped or fouled by a standing challenge, but
    // the obstruction rule and the general contact branch are closed to him.
    const bool inReaction = q->st.action == 16 && inList(qMotion, {389, 1069, 1070, 1075});
    const bool qInArea = inAttackingArea(q, q->st.pos[0], q->st.pos[2]);
    if (!inReaction) {
        const Player* holder = numbered(s->gameToucherLog[0]);
        if (!qInArea && !isController(*s, q) && holder != nullptr && sideOf(holder) == sideOf(q) && b.touchKind != 11 &&
            act == 1) {
            const std::int64_t d = r->distSqToPoint(q->st.pos[0], q->st.pos[2]);
            const std::int64_t bd = q->st.ballDistSq;
            // The offender has to be nearer to the victim than the ball is, slow and turned toward
            // him, while the victim runs and the ball is more than 384 units away. The random draw
            // comes last, so it is made only when everything else fits.
            if (!standing && !trip && plain && d < bd && w >= 6 && diff(r->st.facing, toQ) < 0x4000 &&
                q->st.ballDistSq >= 147457 && q->st.speed > 4096 && r->st.speed <= 4096 &&
                gameMatchRandom(99) < refParam(rm, 8)) {
                // Obstruction leaves at once with the lowest severity, so none of the factors
                // below can raise it.
                out.decision = 3;
                out.severity = 1;
                out.impactOffender = out.impactVictim = 1;
                gamePlayerSetContactType(r, 0);
                gamePlayerSetContactType(q, 0);
                return out;
            }
        }
    }

    // The score.
    const float n = qInArea ? 0.2f : 0.5f;
    const bool notFallen = classOf(q) != 21;
    const float k2 = notFallen ? n : 1.0f;
    std::int32_t raw = 0, sev = 0;
    // Averages the chosen parameter bytes of the referee. Each kind of contact picks its own
    // bytes, so one referee can be strict on trips and mild on standing challenges.
    auto mean = [&](std::initializer_list<int> bytes) {
        float sum = 0.0f;
        for (int i : bytes)
            sum += static_cast<float>(refParam(rm, i));
        return sum / static_cast<float>(bytes.size());
    };
    if (trip) {
        raw = gameTripScore(w, behind, notFallen, qInArea, r->st.speed, r->markedSlot == q->st.slot, c);
        if (halve)
            raw /= 2;
        sev = gameRefereeAdjustedScore(raw, mean({0, 1}));
        gamePlayerSetContactType(r, 2);
        gamePlayerSetContactType(q, 2);
    } else if (standing) {
        raw = gameStandingChallengeScore(w, notFallen, qInArea, act == 27, c);
        sev = gameRefereeAdjustedScore(raw, mean({3, 4, 5}));
        gamePlayerSetContactType(r, 1);
        gamePlayerSetContactType(q, 1);
    } else if (!inReaction && rm->isTackleFoul(r, q, 1)) {
        // Gives 7 - w up to w = 5 and 2 from there on, so it does not fall below 2.
        const float v = static_cast<float>(w < 6 ? 7 - w : 2);
        // Stays 0, and with it the whole score, unless the offender runs into the victim at speed
        // or the ball is within 1280 units of the victim with touch kind 14. A plain contact at
        // speed 5000 with w = 1, a fallen victim and c = 40 gives 4.5, cut to 4.
        float k6 = 0.0f;
        if (plain && r->st.speed > 4608)
            k6 = 1.0f;
        else if (q->st.ballDistSq < 0x190000 && b.touchKind == 14)
            k6 = 1.0f;
        const float k7 = plain ? 1.0f : 5.0f;
        raw = byContactFrame(k7 * (v / 10.0f * 7.5f * k2 * k6), c);
        sev = gameRefereeAdjustedScore(raw, mean({0, 1, 3, 4, 5}));
        gamePlayerSetContactType(r, 0);
        gamePlayerSetContactType(q, 0);
    }
    std::uint32_t severity = static_cast<std::uint32_t>(sev);
    // The impact comes from the raw score, before the referee's parameters and the severity
    // factors, so a strict referee does not make a contact hit harder.
    out.impactOffender = out.impactVictim = static_cast<std::uint16_t>(raw);

    // A slow offender in plain contact commits no foul, whatever the score said. The impact is
    // still 1.
    if (r->st.speed < 2560 && plain && !standing) {
        severity = 0;
        out.impactOffender = out.impactVictim = 1;
    } else if (!trip && !standing && w >= 7 && diff(r->st.facing, q->st.facing) < 10922 &&
               diff(r->st.moveDir, q->st.moveDir) < 10922 && q->st.speed - r->st.speed < 1280) {
        // Two players running the same way at about the same speed, with the victim turned from
        // the offender, are treated as fair contact.
        severity = 0;
        out.impactOffender = out.impactVictim = 1;
    } else if (severity > 0) {
        // A trip with w = 1 and a severity of 30 goes to 46 here, to 96 with a clear chance and to
        // 144 if the offender is also the last man.
        if (goalward) {
            severity = truncMul(severity, 1.55f);
            if (chance) {
                if (w < 2 && trip)
                    severity = truncMul(severity, 2.1f);
                else if (w >= 4 || notFallen)
                    severity = truncMul(severity, 1.5f);
                else
                    severity = truncMul(severity, 1.8f);
            }
        }
        if (lastMan)
            severity = truncMul(severity, 1.5f);
        if (handContact)
            severity *= 3;
        if (capOne)
            severity = std::min<std::uint32_t>(severity, 1);
    } else if (trip) {
        // A trip that the referee's parameters reduced to 0 is still recorded as the mildest foul.
        severity = 1;
        out.impactOffender = out.impactVictim = 2;
    }

    if (isHolder(*s, r)) {
        // Clears the severity for an offender who holds the ball but has no hold time yet, even
        // after a trip, unless the victim is in action 20.
        if (gamePlayerBallHoldTime(r) <= 0 && q->st.action != 20)
            severity = 0;
    } else {
        out.frontalFlag = diff(toQ, q->st.facing) > 0x2000 ? 1 : 0;
    }
    // Placed after all the rules that can clear the severity, so these two motions still yield a
    // foul, marked by decision 2.
    if (severity == 0 && (rMotion == 926 || rMotion == 927)) {
        out.decision = 2;
        severity = 1;
        gamePlayerSetContactType(r, 0);
        gamePlayerSetContactType(q, 0);
    }
    // Clamped before it is narrowed: without this, 65536 would wrap to 0 and read as no foul.
    out.severity = static_cast<std::uint16_t>(std::min<std::uint32_t>(severity, 0xFFFF));
    return out;
}

// ------------------------------------------------------------ contacts

std::int32_t RefereeManager::judgeContact(Player* offender, Player* victim, bool withImpact, std::uint32_t* severity)
{
    // Set before the score is known, so the record also shows contacts that turned out to be no
    // foul.
    refSetByte(foulRecord.bytes, refFoul::kContactJudged, 1);
    const std::int32_t c = victim != nullptr ? plMotionContactFrame(victim->anime) : 0;
    const gameFoulScore r = gameContactFoulScore(offender, victim, c);
    const MatchState* s = gameMatch();
    const bool dead = s != nullptr && s->status.byte(MatchStatus::kStoppageActive) != 0;
    // The impact is handed on only in live play, with neither a foul whistle nor an offside
    // decision pending.
    if (withImpact && !dead && refHalf(foulRecord.bytes, refFoul::kWhistleCountdown) == 0 &&
        refHalf(offsideRecord.bytes, refOffside::kDelay) == 0)
        gameInjuryHandOff({r.impactOffender, r.impactVictim}, offender, victim);
    if (r.severity > 0) {
        refSetByte(foulRecord.bytes, refFoul::kContactMark, 0);
        refSetByte(foulRecord.bytes, refFoul::kContactFrame, static_cast<std::uint8_t>(c));
    }
    if (severity != nullptr)
        *severity = r.severityWord();
    return r.decision;
}

namespace {

// Both handlers: the players of the request (none for a missing, ball or
// none id), the judgement and the recording.
void onContact(game::Manager* m, gameEventRequest* r, bool withImpact)
{
    // Marked first, so a request that is dropped below still counts as handled.
    r->handled = 1;
    if (m == nullptr || m->referees == nullptr)
        return;
    // A request of another type gives null and is ignored.
    const auto* c = dynamic_cast<const gameEventContactRequest*>(r);
    if (c == nullptr)
        return;
    Player* first = byId(c->first);
    Player* second = byId(c->second);
    if (first == nullptr || second == nullptr)
        return;
    RefereeManager* rm = m->referees;
    std::uint32_t severity = 0;
    std::int32_t decision = rm->judgeContact(first, second, withImpact, &severity);
    Player* offender = first;
    Player* fouled = second;
    if (!withImpact) {
        // Without impact the claim itself is tested: either it is genuine, or the roles are
        // swapped further down.
        const std::int64_t d = first->distSqToPoint(second->st.pos[0], second->st.pos[2]);
        const std::int32_t k = classOf(first);
        bool genuine = false;
        if (second->st.speed > 1664) {
            if (k == 18 || k == 19) {
                // 102400 is 320 squared, so these two motion classes must be within 320 units.
                genuine = d < 102400;
            } else if (first->st.speed > 0 && d <= 65535) {
                // Two bits of the ability byte give t from 0 to 3, and so a chance of 5, 13, 21 or
                // 29 in 100. With the ball in the area the second player attacks this is halved to
                // 2, 6, 10 or 14.
                const std::int32_t t = second->abilities != nullptr ? (second->abilities[35] >> 3) & 3 : 0;
                std::uint32_t chance = static_cast<std::uint32_t>(8 * t + 5);
                if (m->ball != nullptr && inAttackingArea(second, m->ball->pos[0], m->ball->pos[2]))
                    chance /= 2;
                genuine = gameMatchRandom(100) < chance;
            }
        }
        if (!genuine) {
            // A claim that is not genuine turns against the second player: he becomes the offender
            // and decision 4 replaces the judged one. The severity from the judgement is kept.
            decision = 4;
            offender = second;
            fouled = first;
        }
    }
    // Tested only after the judgement, so a machine that is not the judge still gets the contact
    // types and the impact but records no foul.
    if (lanBlocked(m))
        return;
    // The delay is asked for the offender as he stands after a possible swap.
    rm->recordFoul(offender, fouled, decision, static_cast<std::int16_t>(severity & 0xFFFF), rm->whistleDelay(offender));
}

}  // namespace

}  // namespace game

void gameOnContactEvent(game::Manager* m, gameEventRequest* r) { game::onContact(m, r, false); }

// With impact the first player stays the offender and the test of the claim is skipped.
void gameOnContactEventWithImpact(game::Manager* m, gameEventRequest* r) { game::onContact(m, r, true); }

namespace game {

// ------------------------------------------------------------ handball

bool RefereeManager::checkHandball(Player* p)
{
    Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (p == nullptr || m == nullptr || s == nullptr || m->ball == nullptr)
        return false;
    // A handball is looked for only in live play with no whistle or offside decision waiting.
    if (s->status.byte(MatchStatus::kStoppageActive) != 0 || refHalf(foulRecord.bytes, refFoul::kWhistleCountdown) != 0 ||
        refHalf(offsideRecord.bytes, refOffside::kDelay) != 0)
        return false;
    const int side = sideOf(p);
    if (!handCheckInOwnArea(p) && plAiInPenaltyAreaAt(p, side ^ 1))
        return false;
    Ball& b = *m->ball;
    if (m->areFoulsOn() && !plAiInPenaltyAreaAt(p, side)) {
        if (isController(*s, p))
            return false;
        if (b.touchKind == 11 && b.speed < 5120)
            return false;
        if (isHolder(*s, p) && gamePlayerBallHoldTime(p) >= s->clock.framesTable[32])
            return false;
    }
    // The referee's parameter sets how many frames ahead he reads the ball: 33 gives 74, and
    // kBallPathFrames is the ceiling.
    const std::int32_t n = std::min<std::int32_t>(static_cast<std::int32_t>(refParam(this, 7) / 49.5f * 112.0f), kBallPathFrames);
    // The ball must be far along the side that p's attackDir points to, and the predicted path
    // must enter the goal on that same side. The path is predicted before it is queried, and only
    // once the simple tests have passed.
    if (b.touchPart >= 17 && b.touchPart <= 20 && b.pos[0] * static_cast<float>(p->st.attackDir) > 8976.667f) {
        b.predictPath(n);
        if (gameBallPathGoalSide(n, 0, 0, 0) == p->st.attackDir) {
            recordHandball(p);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ the partner

// The squad player's run partner, kept in the first work word of his AI
// block; its low byte is the slot.
std::uint8_t gamePlayerPartnerSlot(Player* p)
{
    const TeamPlayer* tp = p != nullptr ? p->asTeamPlayer() : nullptr;
    // Only the low byte of the work word is the slot. A null player, or one that is not a squad
    // player, gives 0.
    return tp != nullptr ? static_cast<std::uint8_t>(tp->aiRecord.workWords[0]) : 0;
}

// ------------------------------------------------------------ every step

bool RefereeManager::judge()
{
    std::uint8_t* f = foulRecord.bytes;
    // Stops at 0 rather than wrapping round to 255.
    if (f[refFoul::kFreshness] != 0)
        --f[refFoul::kFreshness];
    refSetWord(offsideRecord.bytes, refOffside::kMarkAge, refWord(offsideRecord.bytes, refOffside::kMarkAge) + 1);
    // Runs on all machines, so the new foul mark is cleared and the foul spot set even where the
    // result is then thrown away.
    const std::int32_t d = decidePlayOn();
    Manager* m = Manager::current();
    if (m != nullptr && lanBlocked(m))
        return false;
    return applyDecision(d);
}

// Returns 0 for no new foul, 1 to blow, and 4 to 7 for the different grounds for playing on. For 2
// and 3 applyDecision starts neither a whistle nor an advantage. The order of the tests matters,
// as the first that fits decides.
std::int32_t RefereeManager::decidePlayOn()
{
    std::uint8_t* f = foulRecord.bytes;
    if (f[refFoul::kNewFoul] == 0)
        return 0;
    // Cleared before anything is decided, so a foul is weighed in one step only.
    f[refFoul::kNewFoul] = 0;
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    Player* v = byId(f[refFoul::kVictimId]);
    Player* o = byId(f[refFoul::kOffenderId]);
    if (m == nullptr || s == nullptr || m->ball == nullptr || v == nullptr)
        return 1;
    const Ball& b = *m->ball;
    const std::int32_t fps = gameFps();
    // Caps the freshness at four thirds of a second, which is 80 at 60 frames per second.
    f[refFoul::kFreshness] = static_cast<std::uint8_t>(std::min<std::int32_t>(f[refFoul::kFreshness], 4 * fps / 3));

    // The foul spot.
    const std::uint8_t kind = f[refFoul::kFoulKind];
    float* spot = s->stoppageSpot;
    // Foul kinds 1 and 4, and a victim inside the area he attacks, keep the spot that is already
    // stored.
    if (kind != 1 && kind != 4 && !inAttackingArea(v, v->st.pos[0], v->st.pos[2])) {
        spot[0] = v->st.pos[0];
        spot[1] = v->st.pos[1];
        spot[2] = v->st.pos[2];
    }
    // A spot on or past the limit is put 128 units inside it: 13500 becomes 13337, while 13400
    // stays as it is.
    if (std::fabs(spot[0]) >= 13465.0f)
        spot[0] = spot[0] > 0.0f ? 13337.0f : -13337.0f;
    if (std::fabs(spot[2]) >= 8729.0f)
        spot[2] = spot[2] > 0.0f ? 8601.0f : -8601.0f;

    // Entries of the toucher log that cover the holder window.
    std::int32_t k = 0;
    // Counts log entries until their frames fill the window. With 20, 30 and 40 frames and a
    // window of 45, k ends at 2. A window of 0 gives 0.
    for (std::int32_t sum = 0; k < 10 && sum < f[refFoul::kHolderWindow]; ++k)
        sum += s->gameToucherFrames[k];

    const std::uint8_t cardLevel = f[refFoul::kCardLevel];
    // Card level 4 rules out playing on. Level 3 does so only for kind 4, a spot in the area the
    // victim attacks, or a victim with the discipline flag.
    if (cardLevel == 4 ||
        (cardLevel == 3 && (kind == 4 || inAttackingArea(v, spot[0], spot[2]) || gamePlayerDisciplineFlag(v))))
        return 1;
    // Advantage is weighed only with offside switched on and no offside decision pending.
    if (!m->isOffsideOn() || refHalf(offsideRecord.bytes, refOffside::kDelay) != 0)
        return 1;

    const std::int32_t range = static_cast<std::int8_t>(offsideErrorRecord.bytes[0]);
    // Takes the sign of the error range, but only the size of u is used below. The number is drawn
    // even if the victim turns out not to hold the ball.
    const std::int32_t u = range >= 0 ? static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(range)))
                                      : -static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(-range)));
    const int vSide = sideOf(v);
    if (kind != 1 && isHolder(*s, v)) {
        // Also accepts touch kind 4 as the previous kind, if it began less than a second ago.
        if (b.touchKind == 4 || (b.kindHistory[0] == 4 && b.kindDurations[0] + b.touchKindFrames < fps)) {
            if (std::abs(u) <= 48)
                return 2;
        } else if ((b.touchKind == 1 && -b.pos[1] > 256.0f) || b.touchKind == 2 || b.touchKind == 3) {
            if (std::abs(u) <= 48)
                return 3;
        }
    }
    bool sameTeamHolder = false;
    // Looks for the victim himself among the earlier touches inside the window. Entry 0 is left
    // out because it is the current holder, tested on his own below.
    for (std::int32_t i = 1; i < k; ++i)
        if (s->gameToucherLog[i] == v->st.slot)
            sameTeamHolder = true;

    Player* holder = numbered(s->gameToucherLog[0]);
    Player* controller = byId(s->ballControllerId);
    bool toAdvantage = false;
    // Either the holder or the controller can carry the advantage, provided he is on the victim's
    // side.
    for (Player* h : {holder, controller}) {
        if (h == nullptr || sideOf(h) != vSide)
            continue;
        if ((h == holder && (b.touchKind == 1 || b.touchKind == 8)) ||
            (sameTeamHolder && gamePlayerPartnerSlot(h) != v->st.slot)) {
            toAdvantage = true;
            break;
        }
    }
    // With these touch kinds the play may still go on, but only for a card level up to 2 and a
    // victim who was not off the ball.
    if (!toAdvantage && inList(b.touchKind, {10, 11, 14, 15}))
        toAdvantage = cardLevel <= 2 && !v->isOffBall();

    const bool lowCard = cardLevel < 5;
    // A foul without a known offender is charged to the side opposite the victim.
    const int oSide = o != nullptr ? sideOf(o) : vSide ^ 1;
    const bool attackMode = gameAiAttackMode(oSide) != 0;
    // Kept as a lambda so that the random number is drawn only when the tests before it have
    // passed and the free ball will be won. It then blocks the advantage 80 times in 100.
    auto freeBallLost = [&]() { return gameFreeBallWillBeWon() && gameMatchRandom(100) < 80; };
    if (toAdvantage && ballNotDeepInOwnHalf(vSide)) {
        bool shot = false;
        if (holder != nullptr && b.touchKind == 1) {
            Player* target = holder->markedSlot != 0 ? numbered(holder->markedSlot) : nullptr;
            // True when the player the holder has marked stands in the area the holder attacks. It
            // lets even a high card level be played on.
            shot = target != nullptr && inAttackingArea(holder, target->st.pos[0], target->st.pos[2]);
        }
        if ((lowCard || attackMode || shot) && advantageTest() && !freeBallLost())
            return 4;
    }
    const bool lateTouch = v->st.action == 14 || (v->st.action != 20 && inList(b.touchKind, {0, 5, 11}));
    const bool controllerOfSide = controller != nullptr && sideOf(controller) == vSide;
    const bool firstBallPlayer = m->cursors != nullptr && m->cursors->ballPlayerPair(vSide)[0] == v->st.slot;
    // The second ground needs some link between the fouled side and the ball: control, a present
    // or previous touch, the first ball player, or a late touch.
    if (controllerOfSide || isHolder(*s, v) || s->gameToucherLog[1] == v->st.slot || firstBallPlayer || lateTouch) {
        if ((lowCard || gameAiAttackMode(vSide) != 0) && lastTouchAdvantageTest() && ballStaysInPlay() && !freeBallLost())
            return 5;
    }
    if (ballNotDeepInOwnHalf(vSide) && playOnTest())
        return 6;
    if (o != nullptr) {
        const std::int32_t om = motionOf(o);
        const std::int32_t length = plMotionLength(o->anime);
        const bool tackleRuns = om == 924 || om == 925 || (classOf(o) == 19 && length != 0);
        if (tackleRuns && (isHolder(*s, o) || frameOf(o) < length) && inList(om, {876, 878, 881}))
            return 7;
    }
    // With no reason to play on, the whistle is the default.
    return 1;
}

// Called each step on the judging machine, also with d = 0, because a running advantage and a
// whistle countdown move on here. It returns true only in the step that blows for the foul.
bool RefereeManager::applyDecision(std::int32_t d)
{
    std::uint8_t* f = foulRecord.bytes;
    std::uint8_t* a = advantageRecord.bytes;
    Player* o = byId(f[refFoul::kOffenderId]);
    Player* v = byId(f[refFoul::kVictimId]);
    // Clears what an earlier advantage left behind before a new one is started or the whistle is
    // set.
    if (d == 1 || (d >= 4 && d <= 7)) {
        gameReplayNoteFoul(o, v);
        a[refAdvantage::kOutcome] = 0;
        a[refAdvantage::kWorkByte] = 0;
        refSetWord(a, refAdvantage::kFrames, 0);
    }
    if (d == 1) {
        if (f[refFoul::kCardLevel] == 2)
            f[refFoul::kCardLevel] = 1;
        // Half the delay, but at least 1, since 0 means no whistle is pending. The countdown below
        // runs in this same call, so a value of 1 blows at once.
        refSetHalf(f, refFoul::kWhistleCountdown,
                   static_cast<std::uint16_t>(std::max(1, refHalf(f, refFoul::kWhistleDelay) / 2)));
    } else if (d >= 4 && d <= 7) {
        noteAdvantage(d);
        if (f[refFoul::kCardLevel] > 2)
            noteCardDue(o);
    }

    const MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (a[refAdvantage::kRunning] != 0 && s != nullptr && m != nullptr && m->ball != nullptr && v != nullptr) {
        const Ball& b = *m->ball;
        const std::int32_t fps = gameFps();
        const int vSide = sideOf(v);
        refSetWord(a, refAdvantage::kFrames, refWord(a, refAdvantage::kFrames) + 1);
        // These three marks are not taken back here: once the holder has changed, the mark stays
        // even if the ball returns to him.
        if (s->gameToucherLog[0] != a[refAdvantage::kHolderAtStart])
            a[refAdvantage::kHolderChanged] = 1;
        if (byId(s->ballControllerId) != nullptr)
            a[refAdvantage::kBallTouched] = 1;
        if (b.touchKind != refHalf(a, refAdvantage::kTouchKindAtStart))
            a[refAdvantage::kTouchKindChanged] = 1;
        const Player* holder = numbered(s->gameToucherLog[0]);
        const bool changes = a[refAdvantage::kHolderChanged] != 0 || a[refAdvantage::kTouchKindChanged] != 0;
        bool failed = false, stands = false;
        // An opponent on the ball fails the advantage only after the holder or the touch kind has
        // changed, so the situation at the foul itself does not end it.
        if (holder != nullptr && sideOf(holder) != vSide && changes) {
            failed = true;
        } else if (byId(s->ballControllerId) == nullptr && changes) {
            // The prediction only names a winner of the side it is asked
            // for: ask it for the offender's side.
            failed = o != nullptr && sideOf(o) != vSide && gamePredictNextBallWinner(o) != 255;
        }
        const std::uint32_t kindStarted = refWord(a, refAdvantage::kKind);
        // Play-on kind 7 lasts while the offender's motion runs. If that motion ends with the same
        // holder, the foul is called back.
        if (!failed && kindStarted == 7 && o != nullptr && plMotionFrame(o->anime) >= plMotionLength(o->anime) &&
            a[refAdvantage::kHolderChanged] == 0)
            failed = true;
        if (!failed) {
            const bool keeps = holder != nullptr && sideOf(holder) == vSide;
            // The touch that the fouled side keeps the ball after is one of
            // the advantage: a touch from before the foul ended it in its
            // first frame, with the fouled player still on the ground.
            const std::int64_t since = s->gameToucherFrames[0];
            const bool touchedInAdvantage = since < static_cast<std::int64_t>(refWord(a, refAdvantage::kFrames));
            // At 60 frames per second the advantage stands once the fouled side has kept the ball
            // for more than 30 frames, or after 360 frames whoever has it. For kinds 6 and 7 a
            // change of holder within the fouled side is enough.
            stands = (keeps && a[refAdvantage::kBallTouched] != 0 && touchedInAdvantage && since > fps / 2) ||
                     refWord(a, refAdvantage::kFrames) > static_cast<std::uint32_t>(6 * fps) ||
                     (keeps && (kindStarted == 6 || kindStarted == 7) && a[refAdvantage::kHolderChanged] != 0);
        }
        if (failed || stands) {
            a[refAdvantage::kOutcome] = failed ? 1 : 0;
            if (failed) {
                // Come back for the foul while the advantage still counts as
                // running: endAdvantage does nothing once it is cleared. It
                // clears the same fields and sets the whistle.
                endAdvantage(0);
            } else {
                // The foul is now forgiven, so a pending whistle and offside delay are cleared
                // with it. Otherwise the countdown below could still blow for it.
                a[refAdvantage::kRunning] = 0;
                f[refFoul::kNewFoul] = 0;
                refSetHalf(f, refFoul::kWhistleCountdown, 0);
                refSetHalf(offsideRecord.bytes, refOffside::kDelay, 0);
            }
        }
    }

    // Read only now, because both the decision and the end of an advantage above can set or clear
    // it.
    std::uint16_t countdown = refHalf(f, refFoul::kWhistleCountdown);
    if (countdown != 0) {
        --countdown;
        refSetHalf(f, refFoul::kWhistleCountdown, countdown);
        if (countdown == 0) {
            blowForFoul();
            return true;
        }
    }
    return false;
}

}  // namespace game
