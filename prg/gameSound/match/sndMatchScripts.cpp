// The crowd script system and the 29 crowd scripts.
#include "prg/gameSound/match/sndMatchScripts.h"

#include <cmath>

#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/supporterManager.h"

namespace {

using S = sndGameStats;
using D = sndScriptData;
namespace F = sndStat;

constexpr std::uint8_t kNone = 255;

// How a held sound is let go: after its time, once its situation is over,
// after its time and once over, or at whichever comes first.
enum class Release { Timed, Until, TimedAndUntil, TimedOrUntil };

struct Def {
    std::int32_t id;
    std::uint8_t (*watch)(const S& s, D& d);
    std::int32_t (*sound)(std::uint8_t variant);
    std::int32_t (*big)(std::uint8_t variant);   // big crowd layer, -1 none
    std::uint32_t (*holdMs)(std::uint8_t variant);
    Release release;
    bool (*over)(const S& s, const D& d);
    void (*tick)(const S& s, D& d);    // each held frame
    void (*onStop)(const S& s, D& d);
    std::uint32_t after;               // frames before watching again
};

std::uint32_t frames(std::uint32_t ms) { return ms * static_cast<std::uint32_t>(sndMatchFps()) / 1000u; }
std::uint32_t rnd(std::uint32_t n) { return n == 0 ? 0 : sndMatchRandom() % n; }
bool home(std::int32_t side) { return sndMatchHomeSide(side & 1); }
std::int32_t sideOf(std::uint8_t actor) { return actor == 0xFF ? 0 : actor & 1; }
std::int32_t slotSide(std::int32_t slot) { return slot >= 12 ? 1 : 0; }
bool inPlay(const S& s) { return s.has(F::kInPlay); }
// A restart of type t announced or prepared and not yet over.
bool restartOn(const S& s, std::uint8_t t)
{
    return s.restart.state != 0 && s.restart.type == t && !inPlay(s);
}
bool fresh(const S& s, const sndTouchRecord& r, std::uint32_t within)
{
    return r.type != 0 && s.age(r) <= within;
}
std::int32_t none(std::uint8_t) { return -1; }
std::uint32_t noHold(std::uint8_t) { return 0; }

void stopExtras(D& d)
{
    for (std::int32_t& e : d.extra) {
        if (e >= 0)
            sndStopIndex(e);
        e = -1;
    }
}
void playExtra(D& d, std::int32_t index)
{
    for (std::int32_t& e : d.extra)
        if (e < 0) {
            e = index;
            sndPlayIndex(index);
            return;
        }
}

// ------------------------------------------------------------ the scripts

// 0: the normal crowd while the gate has passed and it is not half time;
// let go on half time or a fresh type-12 touch.
const Def kScript0 = {
    0,
    [](const S& s, D&) -> std::uint8_t { return s.has(F::kHalfTime) ? kNone : 0; },
    [](std::uint8_t) -> std::int32_t { return 0; },
    none, noHold, Release::Until,
    [](const S& s, const D& d) {
        return s.has(F::kHalfTime) || (s.latestTouch().type == 12 && s.age(s.latestTouch()) < d.elapsed);
    },
    nullptr, nullptr, 60,
};

bool startTest(const S& s) { return s.has(F::kOverlay3) || s.has(F::kStart800) || s.has(F::kStart1000); }
// 6: the start roar; let go when the test holds again after it had gone, or
// after 120 frames.
const Def kScript6 = {
    6,
    [](const S& s, D& d) -> std::uint8_t {
        d.scratch[0] = 0;
        return startTest(s) ? 0 : kNone;
    },
    [](std::uint8_t) -> std::int32_t { return 4; },
    none, [](std::uint8_t) -> std::uint32_t { return 2000; }, Release::TimedOrUntil,
    [](const S& s, const D& d) { return d.scratch[0] != 0 && startTest(s); },
    [](const S& s, D& d) {
        if (!startTest(s))
            d.scratch[0] = 1;
    },
    nullptr, 120,
};

// 7: half time (0 or 1 by the last actor's side) or full time (2 when the
// home side won, else 3), from the period end notifications.
const Def kScript7 = {
    7,
    [](const S& s, D&) -> std::uint8_t {
        if (s.periodEnd == 0 || s.has(F::kHalfTime) || s.pauseByte == 1)
            return kNone;
        if (s.periodEnd == 1)
            return home(sideOf(s.lastActor)) ? 0 : 1;
        const std::int32_t w = sndMatchQuery(sndQuery::MatchWinner);
        return (w == 0 || w == 1) && home(w) ? 2 : 3;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[4] = {70, 71, 34, 35};
        return k[v & 3];
    },
    none, noHold, Release::Until,
    [](const S& s, const D&) { return s.has(F::kHalfTime) || s.pauseByte == 1; },
    nullptr, nullptr, 0,
};

// 15: a defender closing in (kind 1) or cutting the ball out (kind 2); far
// means the ball at least -6,732.5 deep in the defender's attacking frame.
const Def kScript15 = {
    15,
    [](const S& s, D&) -> std::uint8_t {
        if (!inPlay(s))
            return kNone;
        const std::int32_t slot = sndMatchQuery(sndQuery::DefencePlayer);
        if (slot < 1 || slot > 22)
            return kNone;
        const std::int32_t side = slotSide(slot);
        const std::int32_t kind = sndMatchQuery(sndQuery::DefenceKind, slot);
        const bool far = static_cast<float>(sndMatchQuery(sndQuery::AttackDepth, side)) >= -6732.5f;
        if (kind == 1) {
            if (home(side))
                return far ? static_cast<std::uint8_t>(8 + rnd(2)) : static_cast<std::uint8_t>(rnd(4));
            return far ? static_cast<std::uint8_t>(10 + rnd(2)) : static_cast<std::uint8_t>(4 + rnd(3));
        }
        if (kind == 2)
            return home(side) ? (far ? 1 : 12) : (far ? 7 : 13);
        return kNone;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[14] = {80, 81, 82, 33, 85, 86, 87, 40, 78, 79, 83, 84, 88, 89};
        return v < 14 ? k[v] : -1;
    },
    none, [](std::uint8_t) -> std::uint32_t { return 4000; }, Release::Timed, nullptr, nullptr, nullptr, 0,
};

// 16: a clearance (a type-2 touch by a player among the three latest within
// two seconds), or the pattern 7, 1, 1, 4 (newest first) within one second.
const Def kScript16 = {
    16,
    [](const S& s, D&) -> std::uint8_t {
        for (int i = 0; i < 3; ++i) {
            const sndTouchRecord& r = s.history[i];
            if (r.type == 2 && r.actor != 0xFF && fresh(s, r, frames(2000)))
                return home(r.side) ? static_cast<std::uint8_t>(rnd(2)) : 2;
        }
        const std::uint8_t pattern[4] = {7, 1, 1, 4};
        bool match = fresh(s, s.history[0], frames(1000));
        for (int i = 0; i < 4 && match; ++i)
            match = s.history[i].type == pattern[i];
        if (match)
            return home(s.history[0].side) ? 4 : 3;
        return kNone;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[5] = {46, 47, 48, 42, 37};
        return v < 5 ? k[v] : -1;
    },
    none, [](std::uint8_t v) -> std::uint32_t { return v == 2 ? 5000 : 3000; }, Release::Timed, nullptr, nullptr,
    nullptr, 0,
};

// 17: a type-1 touch of touch kind 7 or 8 within 2 frames while the ball is
// in play; let go once the ball rolls or flies forward (ball state 2 to 4,
// its x speed above 0 and its z speed below 0), or after five seconds.
const Def kScript17 = {
    17,
    [](const S& s, D&) -> std::uint8_t {
        const sndTouchRecord& r = s.latestTouch();
        return inPlay(s) && r.type == 1 && (r.touchKind == 7 || r.touchKind == 8) && fresh(s, r, 2) ? 0 : kNone;
    },
    [](std::uint8_t) -> std::int32_t { return 38; },
    none, [](std::uint8_t) -> std::uint32_t { return 5000; }, Release::TimedOrUntil,
    [](const S& s, const D&) {
        return s.ballState >= 2 && s.ballState <= 4 && s.ballVel[0] > 0.0f && s.ballVel[2] < 0.0f;
    },
    nullptr, nullptr, 0,
};

// 18: a shot (type-3 touch within 2 frames by a player) closer to the goal
// it attacks than 5,120 (26,214,400 squared); SHOT_01 for the home side,
// SHOT_02 for the away side, SHOT_03 when the shot is on target.
const Def kScript18 = {
    18,
    [](const S& s, D&) -> std::uint8_t {
        const sndTouchRecord& r = s.latestTouch();
        if (r.type != 3 || r.actor == 0xFF || !fresh(s, r, 2))
            return kNone;
        const float depth = static_cast<float>(sndMatchQuery(sndQuery::AttackDepth, r.side));
        const float dx = 13440.0f - depth;
        if (dx * dx + r.z * r.z >= 26214400.0f)
            return kNone;
        if ((r.flag & 1) != 0)
            return 2;
        return home(r.side) ? 0 : 1;
    },
    [](std::uint8_t v) -> std::int32_t { return 49 + (v % 3); },
    none, [](std::uint8_t) -> std::uint32_t { return 2000; }, Release::Timed, nullptr, nullptr, nullptr, 0,
};

// 19: near misses within 3 frames of the latest touch while the ball is in
// play: the post or bar (type 11, value 1, 2 or 4): OH_01..03 for the
// attacking home side, CLAP_04 or MORI_05 for the away side; a keeper's save
// (type 7): OH_CLAP_01 (5; OH_04 half the time) or OH_CLAP_02 (6) by home,
// GKSAVE_01 (7) when the keeper held it (value 2); a ball over the bar
// (type 11, value 6 or 7): OH_CLAP_04 (8) home, CLAP_04 (9) or MORI_02 (10)
// away. Held a second and until a goal kick or corner has gone.
const Def kScript19 = {
    19,
    [](const S& s, D&) -> std::uint8_t {
        const sndTouchRecord& r = s.latestTouch();
        if (!inPlay(s) || !fresh(s, r, 3))
            return kNone;
        // The touch's side is the side that played the ball last.
        const bool h = home(r.side);
        if (r.type == 11 && (r.kickKind == 1 || r.kickKind == 2 || r.kickKind == 4))
            return h ? static_cast<std::uint8_t>(rnd(3)) : static_cast<std::uint8_t>(3 + rnd(2));
        if (r.type == 11 && (r.kickKind == 6 || r.kickKind == 7))
            return h ? 8 : static_cast<std::uint8_t>(9 + rnd(2));
        if (r.type == 7) {
            if (r.kickKind == 2)
                return 7;
            // The keeper's side is the one defending: the home crowd claps
            // a save of its keeper.
            const std::uint8_t v = h ? 5 : 6;
            return v == 5 && rnd(2) == 0 ? 11 : v;
        }
        return kNone;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[12] = {11, 12, 13, 42, 40, 14, 15, 52, 16, 42, 37, 116};
        return v < 12 ? k[v] : -1;
    },
    [](std::uint8_t v) -> std::int32_t { return v <= 4 ? 112 : v <= 8 ? 113 : 114; },
    [](std::uint8_t) -> std::uint32_t { return 1000; }, Release::TimedAndUntil,
    [](const S& s, const D&) { return !restartOn(s, 2) && !restartOn(s, 3); },
    nullptr, nullptr, 0,
};

// 20: a goal kick prepared.
const Def kScript20 = {
    20,
    [](const S& s, D&) -> std::uint8_t {
        if (!s.restartPrepared(2))
            return kNone;
        const bool h = home(s.restart.side);
        if (s.restartSubPhase == 3)
            return h ? 0 : 1;
        return h ? 3 : 2;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[4] = {18, 97, 120, 121};
        return k[v & 3];
    },
    none, [](std::uint8_t) -> std::uint32_t { return 2000; }, Release::TimedAndUntil,
    [](const S& s, const D& d) {
        if (d.variant == 2 || d.variant == 3)
            return s.restart.state == 3 || inPlay(s);
        return !restartOn(s, 2);
    },
    nullptr, nullptr, 0,
};

bool foulRestart(const S& s)
{
    return s.has(F::kFoulRestart) && (restartOn(s, 4) || restartOn(s, 5));
}
// 21: a foul stoppage (home is the side that takes the restart).
const Def kScript21 = {
    21,
    [](const S& s, D&) -> std::uint8_t {
        if (!foulRestart(s))
            return kNone;
        const bool h = home(s.restart.side);
        if (s.restart.type == 5)
            return h ? 2 : 0;
        if (std::fabs(s.foul.pos[0]) > 10032.0f && std::fabs(s.foul.pos[2]) < 5928.0f)
            return h ? 3 : 1;
        return h ? 7 : static_cast<std::uint8_t>(4 + rnd(3));
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[8] = {19, 20, 21, 22, 23, 24, 25, 54};
        return k[v & 7];
    },
    [](std::uint8_t) -> std::int32_t { return 109; }, noHold, Release::Until,
    [](const S& s, const D&) { return !foulRestart(s); }, nullptr, nullptr, 0,
};

// 22: a player of the side other than the last actor's lies down (state
// byte 20): home MORI_02, away one of three boos; BUMP beside it unless the
// position query says the fall is harmless.
const Def kScript22 = {
    22,
    [](const S& s, D& d) -> std::uint8_t {
        const std::int32_t other = sideOf(s.lastActor) ^ 1;
        for (int i = 0; i < 32; ++i)
            if (s.playerState[other][i] == 20) {
                d.scratch[1] = other;
                return home(other) ? 0 : static_cast<std::uint8_t>(1 + rnd(3));
            }
        return kNone;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[4] = {37, 6, 7, 18};
        return k[v & 3];
    },
    [](std::uint8_t) -> std::int32_t { return 111; }, [](std::uint8_t) -> std::uint32_t { return 2000; },
    Release::Timed, nullptr,
    [](const S&, D& d) {
        if (d.elapsed == 1 && sndMatchQuery(sndQuery::BumpSafe) == 0)
            playExtra(d, 98);
    },
    nullptr, 0,
};

// 23: a corner prepared.
const Def kScript23 = {
    23,
    [](const S& s, D&) -> std::uint8_t {
        if (!s.restartPrepared(3))
            return kNone;
        const bool h = home(s.restart.side);
        if (s.restartSubPhase == 3)
            return h ? 0 : 1;
        return h ? 4 : 3;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[5] = {61, 62, 96, 118, 119};
        return v < 5 ? k[v] : -1;
    },
    none, noHold, Release::Until,
    [](const S& s, const D& d) {
        if (d.variant >= 3)
            return s.restart.state == 3 || inPlay(s);
        return !restartOn(s, 3);
    },
    nullptr,
    [](const S&, D& d) {
        if (d.variant == 0)
            sndPlayIndex(96);
    },
    0,
};

bool advantageOn(const S& s) { return s.has(F::kAdvantageRestart) && s.restart.state != 0 && s.restart.state != 3; }
// 24: play on after a foul (home 1, away 0).
const Def kScript24 = {
    24,
    [](const S& s, D&) -> std::uint8_t { return advantageOn(s) ? (home(s.restart.side) ? 1 : 0) : kNone; },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 28 : 18; },
    [](std::uint8_t) -> std::int32_t { return 107; }, [](std::uint8_t) -> std::uint32_t { return 5000; },
    Release::TimedAndUntil,
    [](const S& s, const D&) { return !(s.has(F::kAdvantageRestart) && restartOn(s, 4)); }, nullptr, nullptr, 0,
};

// 25: a throw-in prepared (home 1, away 0).
const Def kScript25 = {
    25,
    [](const S& s, D&) -> std::uint8_t {
        return s.restartPrepared(1) ? (home(s.restart.side) ? 1 : 0) : kNone;
    },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 42 : 7; },
    [](std::uint8_t) -> std::int32_t { return 108; }, noHold, Release::Until,
    [](const S& s, const D&) { return !restartOn(s, 1); },
    [](const S&, D& d) {
        if (d.variant == 1 && d.elapsed == 1)
            playExtra(d, 42);
    },
    nullptr, 0,
};

std::uint8_t cardVariant(const S& s)
{
    if (sndMatchQuery(sndQuery::TopState) != 2 || s.bookedActor == 0xFF)
        return kNone;
    const std::uint32_t f = static_cast<std::uint32_t>(sndMatchQuery(sndQuery::BookingFlags));
    const bool h = home(sideOf(s.bookedActor));
    if ((f & 0x12000) != 0)
        return h ? 3 : 0;
    if ((f & 0x48000) != 0)
        return h ? 4 : 1;
    if ((f & 0x24000) != 0)
        return h ? 5 : 2;
    return kNone;
}
// 26: a booking shown.
const Def kScript26 = {
    26,
    [](const S& s, D&) -> std::uint8_t { return cardVariant(s); },
    [](std::uint8_t v) -> std::int32_t { return 63 + (v % 6); },
    [](std::uint8_t) -> std::int32_t { return 110; }, noHold, Release::Until,
    [](const S& s, const D& d) {
        return cardVariant(s) != d.variant || s.has(F::kOverlayOff) || s.has(F::kReplay);
    },
    nullptr, nullptr, 0,
};

bool goalOn(const S& s) { return s.situation == 1 || s.has(F::kOverlay2); }
std::uint8_t goalVariant(const S& s)
{
    const std::int32_t side = s.has(F::kGoalSide) ? s.goalSide : sideOf(s.lastActor);
    const bool own = s.has(F::kKind5);
    return home(side) ? (own ? 2 : 0) : (own ? 3 : 1);
}
// 4: the goal.
const Def kScript4 = {
    4,
    [](const S& s, D&) -> std::uint8_t { return goalOn(s) ? goalVariant(s) : kNone; },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[4] = {29, 30, 69, 31};
        return k[v & 3];
    },
    none, noHold, Release::Until, [](const S& s, const D&) { return !goalOn(s); }, nullptr, nullptr, 0,
};

// 5: the announcement eight seconds into the goal situation.
const Def kScript5 = {
    5,
    [](const S& s, D&) -> std::uint8_t { return goalOn(s) ? 0 : kNone; },
    [](std::uint8_t) -> std::int32_t { return -1; },
    none, noHold, Release::Until, [](const S& s, const D&) { return !goalOn(s); },
    [](const S&, D& d) {
        if (d.elapsed == frames(8000))
            playExtra(d, 32);
    },
    nullptr, 0,
};

// 27: the marked player of the side without the ball in his own half with
// the side under pressure.
const Def kScript27 = {
    27,
    [](const S& s, D& d) -> std::uint8_t {
        if (!inPlay(s) || !s.has(F::kMarked) || s.markedPlayer == 0xFF)
            return kNone;
        const std::int32_t side = sideOf(s.markedPlayer);
        d.scratch[2] = side;
        return sndMatchQuery(sndQuery::AttackDepth, side) <= 0 && sndMatchQuery(sndQuery::Pressure, side ^ 1) != 0
                   ? 0
                   : kNone;
    },
    [](std::uint8_t) -> std::int32_t { return 27; },
    none, noHold, Release::Until,
    [](const S& s, const D& d) {
        return !inPlay(s) || !s.has(F::kMarked) || sndMatchQuery(sndQuery::AttackDepth, d.scratch[2]) > 0 ||
               sndMatchQuery(sndQuery::Pressure, d.scratch[2] ^ 1) == 0;
    },
    nullptr, nullptr, 0,
};

// 28: the side on the ball presses near the box.
const Def kScript28 = {
    28,
    [](const S& s, D& d) -> std::uint8_t {
        if (!inPlay(s))
            return kNone;
        const std::int32_t side = sideOf(s.lastActor);
        d.scratch[2] = side;
        if (sndMatchQuery(sndQuery::Pressure, side) == 0)
            return kNone;
        return home(side) ? 0 : 3;
    },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 44 : 41; },
    none, noHold, Release::Until,
    [](const S& s, const D& d) { return !inPlay(s) || sndMatchQuery(sndQuery::Pressure, d.scratch[2]) == 0; },
    [](const S&, D& d) {
        if (d.variant == 0 && d.elapsed == 1)
            playExtra(d, rnd(2) == 0 ? 38 : 39);
    },
    nullptr, 0,
};

// 29: a player through on goal with only the keeper to beat.
const Def kScript29 = {
    29,
    [](const S& s, D& d) -> std::uint8_t {
        if (!inPlay(s))
            return kNone;
        const std::int32_t slot = sndMatchQuery(sndQuery::ChanceSlot);
        if (slot < 1 || slot > 22 || sndMatchQuery(sndQuery::KeeperOnly, slot) == 0)
            return kNone;
        d.scratch[3] = slot;
        d.scratch[4] = 0;
        return home(slotSide(slot)) ? 0 : 1;
    },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 90 : 93; },
    [](std::uint8_t) -> std::int32_t { return 106; }, [](std::uint8_t) -> std::uint32_t { return 2000; },
    Release::TimedAndUntil,
    [](const S& s, const D& d) { return !inPlay(s) || sndMatchQuery(sndQuery::KeeperOnly, d.scratch[3]) == 0; },
    [](const S&, D& d) {
        const std::int32_t slot = d.scratch[3];
        const bool h = d.variant == 0;
        if ((d.scratch[4] & 1) == 0 && sndMatchQuery(sndQuery::ChanceNear, slot) != 0) {
            d.scratch[4] |= 1;
            playExtra(d, h ? 92 : 95);
        }
        if ((d.scratch[4] & 2) == 0 &&
            static_cast<float>(sndMatchQuery(sndQuery::AttackDepth, slotSide(slot))) > 6732.5f) {
            d.scratch[4] |= 2;
            playExtra(d, h ? 91 : 94);
        }
    },
    nullptr, 0,
};

bool penaltyOn(const S& s) { return s.has(F::kPrepared) && s.has(F::kKind30) && s.foul.actor == 0xFF; }
// 30: a penalty of the shoot-out: MORI_UP for the home taker (with
// CTL_MORI_PLUS every two seconds), BOO_FUE for the away taker, until the
// situation changes.
const Def kScript30 = {
    30,
    [](const S& s, D&) -> std::uint8_t { return penaltyOn(s) ? (home(s.restart.side) ? 8 : 9) : kNone; },
    [](std::uint8_t v) -> std::int32_t { return v == 8 ? 44 : 18; },
    none, noHold, Release::Until, [](const S& s, const D&) { return !penaltyOn(s); },
    [](const S&, D& d) {
        if (d.variant == 8 && d.elapsed % frames(2000) == 0)
            sndPlayIndex(41);
    },
    nullptr, 0,
};

// 31: watches the entrance ceremony and ends itself when it is over.
const Def kScript31 = {
    31,
    [](const S& s, D&) -> std::uint8_t { return s.has(F::kEntrance) ? 0 : kNone; },
    [](std::uint8_t) -> std::int32_t { return -1; },
    none, noHold, Release::Until, nullptr, nullptr, nullptr, 0,
};

// 32: the result shown (0x40000000): applause for a home win, boos else.
const Def kScript32 = {
    32,
    [](const S& s, D&) -> std::uint8_t {
        if ((s.flags & 0x40000000u) == 0)
            return kNone;
        const std::int32_t w = sndMatchQuery(sndQuery::MatchWinner);
        if (w != 0 && w != 1)
            return kNone;
        return home(w) ? 1 : 0;
    },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 33 : 18; },
    none, noHold, Release::Until, [](const S& s, const D&) { return (s.flags & 0x40000000u) == 0; },
    [](const S&, D& d) {
        if (d.elapsed == 1)
            playExtra(d, d.variant == 0 ? 8 : 6);
    },
    nullptr, 0,
};

// 35: the manager's query 98 answers 8.
const Def kScript35 = {
    35,
    [](const S&, D&) -> std::uint8_t { return sndMatchQuery(sndQuery::ManagerQuery98) == 8 ? 0 : kNone; },
    [](std::uint8_t) -> std::int32_t { return 55; },
    none, noHold, Release::Until,
    [](const S&, const D&) { return sndMatchQuery(sndQuery::ManagerQuery98) != 8; }, nullptr, nullptr, 0,
};

// 36: the ball holder's situation 1, 2 or 3.
const Def kScript36 = {
    36,
    [](const S&, D&) -> std::uint8_t {
        const std::int32_t k = sndMatchQuery(sndQuery::BallHolderKind);
        return k >= 1 && k <= 3 ? static_cast<std::uint8_t>(k - 1) : kNone;
    },
    [](std::uint8_t v) -> std::int32_t { return 56 + (v % 3); },
    none, noHold, Release::Until, [](const S& s, const D&) { return s.has(F::kOverlay3); }, nullptr, nullptr, 0,
};

// 37: watches a penalty prepared with 0x20000000 until it clears.
const Def kScript37 = {
    37,
    [](const S& s, D&) -> std::uint8_t { return s.restartPreparedWith(5, F::kOverlay3) ? 0 : kNone; },
    [](std::uint8_t) -> std::int32_t { return -1; },
    none, noHold, Release::Until, [](const S& s, const D&) { return !s.has(F::kOverlay3); }, nullptr, nullptr, 0,
};

std::uint8_t steerVariant(const S& s)
{
    if (!inPlay(s) || s.restartPrepared(3))
        return kNone;
    const std::int32_t slot = sndMatchQuery(sndQuery::PlayerControlled);
    if (slot < 1 || slot > 22 || sndMatchQuery(sndQuery::Pressure, slotSide(slot)) == 0)
        return kNone;
    return home(slotSide(slot)) ? 1 : 0;
}
// 42: a person's player attacking: the chant rises every two seconds.
const Def kScript42 = {
    42,
    [](const S& s, D&) -> std::uint8_t { return steerVariant(s); },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 41 : 45; },
    none, noHold, Release::Until, [](const S& s, const D& d) { return steerVariant(s) != d.variant; },
    [](const S&, D& d) {
        if (d.elapsed % frames(2000) == 0)
            sndPlayIndex(d.index);
    },
    nullptr, 0,
};

// 43: a free kick taken: for restart 4 by its sub-phase (below 40 or not)
// and home, for restart 5 MORI_UP (home) or MORI_01; steps every two
// seconds and, when the other side is home, ends on MORI_01.
const Def kScript43 = {
    43,
    [](const S& s, D&) -> std::uint8_t {
        if (s.restart.state != 3 || inPlay(s))
            return kNone;
        const bool h = home(s.restart.side);
        if (s.restart.type == 4)
            return s.restartSubPhase < 40 ? (h ? 0 : 1) : (h ? 4 : 2);
        if (s.restart.type == 5)
            return h ? 5 : 3;
        return kNone;
    },
    [](std::uint8_t v) -> std::int32_t {
        static const std::int32_t k[6] = {117, 18, 7, 36, 53, 44};
        return v < 6 ? k[v] : -1;
    },
    none, [](std::uint8_t) -> std::uint32_t { return 2000; }, Release::Timed, nullptr, nullptr,
    [](const S& s, D&) {
        if (!home(s.restart.side))
            sndPlayIndex(36);
    },
    0,
};

// 44: the foul cut-scene flag: by the foul side.
const Def kScript44 = {
    44,
    [](const S& s, D&) -> std::uint8_t {
        return s.has(F::kOverlay11) ? (home(s.foul.side) ? 0 : 1) : kNone;
    },
    [](std::uint8_t v) -> std::int32_t { return v == 0 ? 59 : 60; },
    none, noHold, Release::Until, [](const S& s, const D&) { return !s.has(F::kOverlay11); }, nullptr, nullptr, 0,
};

const Def* const kDefs[29] = {
    &kScript0,  &kScript6,  &kScript7,  &kScript15, &kScript16, &kScript17, &kScript18, &kScript19,
    &kScript20, &kScript21, &kScript22, &kScript23, &kScript24, &kScript25, &kScript26, &kScript4,
    &kScript5,  &kScript27, &kScript28, &kScript29, &kScript30, &kScript31, &kScript32, &kScript35,
    &kScript36, &kScript37, &kScript42, &kScript43, &kScript44,
};

const Def* defOf(std::int32_t id)
{
    for (const Def* d : kDefs)
        if (d->id == id)
            return d;
    return nullptr;
}

// ------------------------------------------------------------ the system

struct System {
    bool running = false;
    sndScriptHook init = nullptr;
    sndScriptHook runner = nullptr;
    sndScriptHook end = nullptr;
    sndScriptBlock blocks[kSndScriptBlocks];
    sndScriptData data[29];
    sndScriptBlock* active = nullptr;
    sndScriptBlock* freeList = nullptr;
    bool gate = false;
};
System gSys;

bool bigCrowd()
{
    return sndMatchIn().competitionTier() >= 1 && supporterCrowdType() == 3;
}

void holdState(sndScriptBlock* b);

void watchState(sndScriptBlock* b)
{
    const S* s = S::current();
    const Def* def = defOf(b->id);
    if (s == nullptr || def == nullptr)
        return;
    D& d = *b->data;
    const std::uint8_t v = def->watch(*s, d);
    if (v == kNone)
        return;
    const std::int32_t index = def->sound(v);
    if (index >= 0 && sndScriptSoundBusy(index, b))
        return;
    d.variant = v;
    d.index = static_cast<std::int16_t>(index);
    d.elapsed = 0;
    d.hold = frames(def->holdMs(v));
    if (index >= 0)
        sndPlayIndex(index);
    if (bigCrowd()) {
        const std::int32_t big = def->big(v);
        if (big >= 0)
            playExtra(d, big);
    }
    b->state = holdState;
}

void holdState(sndScriptBlock* b)
{
    const S* s = S::current();
    const Def* def = defOf(b->id);
    if (s == nullptr || def == nullptr)
        return;
    D& d = *b->data;
    ++d.elapsed;
    if (b->id == 31) {
        if (!s->has(F::kEntrance) || s->has(F::kKind37))
            b->finished = true;
        return;
    }
    if (def->tick != nullptr)
        def->tick(*s, d);
    const bool timeUp = d.hold > 0 && d.elapsed >= d.hold;
    const bool over = def->over != nullptr && def->over(*s, d);
    bool let = false;
    switch (def->release) {
    case Release::Timed: let = timeUp; break;
    case Release::Until: let = over; break;
    case Release::TimedAndUntil: let = timeUp && over; break;
    case Release::TimedOrUntil: let = timeUp || over; break;
    }
    if (!let)
        return;
    if (d.index >= 0)
        sndStopIndex(d.index);
    stopExtras(d);
    if (def->onStop != nullptr)
        def->onStop(*s, d);
    d.variant = kNone;
    d.index = -1;
    b->wait = def->after;
    b->state = watchState;
}

}  // namespace

const std::int32_t kSndScriptIds[29] = {0,  6,  7,  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                        4,  5,  27, 28, 29, 30, 31, 32, 35, 36, 37, 42, 43, 44};

void sndScriptStartState(sndScriptBlock* b)
{
    *b->data = sndScriptData{};
    b->state = watchState;
}

void sndScriptSystemStart(sndScriptHook init, sndScriptHook runner, sndScriptHook end)
{
    if (gSys.running)
        return;
    gSys = System{};
    gSys.running = true;
    gSys.init = init;
    gSys.runner = runner;
    gSys.end = end;
    for (int i = 0; i < kSndScriptBlocks; ++i)
        gSys.blocks[i].next = i + 1 < kSndScriptBlocks ? &gSys.blocks[i + 1] : nullptr;
    gSys.freeList = &gSys.blocks[0];
    if (init != nullptr)
        init();
    for (int i = 0; i < 29; ++i)
        sndScriptRegister(sndScriptStartState, kSndScriptIds[i], &gSys.data[i]);
    gSys.gate = true;
}

sndScriptBlock* sndScriptRegister(sndScriptFn state, std::int32_t id, sndScriptData* data)
{
    sndScriptBlock* b = gSys.freeList;
    if (b == nullptr)
        return nullptr;
    gSys.freeList = b->next;
    b->state = state;
    b->id = id;
    b->data = data;
    b->finished = false;
    b->subActive = false;
    b->sub = nullptr;
    b->wait = 0;
    b->next = nullptr;
    sndScriptBlock** tail = &gSys.active;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = b;
    return b;
}

void sndScriptRun()
{
    if (!gSys.running)
        return;
    const S* s = S::current();
    if (gSys.gate) {
        if (s == nullptr)
            return;
        // A kick-off prepared holds the crowd back until the match runs.
        const bool kickOffPrepared = s->restart.state != 0 && s->restart.type == 0;
        if (kickOffPrepared && !s->has(F::kRunning))
            return;
        gSys.gate = false;
    }
    for (sndScriptBlock* b = gSys.active; b != nullptr; b = b->next) {
        if (b->finished)
            continue;
        if (b->wait > 0) {
            --b->wait;
        } else if (b->subActive && b->sub != nullptr) {
            if (b->sub(b))
                b->subActive = false;
        } else if (b->state != nullptr) {
            b->state(b);
        }
    }
    // Finished scripts go back to the free list.
    sndScriptBlock** link = &gSys.active;
    while (*link != nullptr) {
        sndScriptBlock* b = *link;
        if (b->finished) {
            *link = b->next;
            b->next = gSys.freeList;
            gSys.freeList = b;
        } else {
            link = &b->next;
        }
    }
}

bool sndScriptSoundBusy(std::int32_t index, const sndScriptBlock* self)
{
    for (const sndScriptBlock* b = gSys.active; b != nullptr; b = b->next)
        if (b != self && !b->finished && b->data != nullptr && b->data->variant != kNone && b->data->index == index)
            return true;
    return false;
}

void sndScriptSystemEnd()
{
    if (!gSys.running)
        return;
    gSys.running = false;
    if (gSys.end != nullptr)
        gSys.end();
}

bool sndScriptSystemRunning() { return gSys.running; }

const sndScriptBlock* sndScriptFind(std::int32_t id)
{
    for (const sndScriptBlock* b = gSys.active; b != nullptr; b = b->next)
        if (b->id == id)
            return b;
    return nullptr;
}

std::int32_t sndScriptCrowdType() { return supporterCrowdType(); }
