// Match moments, the logged-event scorer, the stretch scorer and the
// player ratings.
#include "prg/game/records/gameRatings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/game/gameMatchResult.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {
// Turns the logged events between two stoppages into scored moments, and the moments into player
// ratings. A stoppage clears the moment list, runs the stretch scorer and then the event, shot and
// goal scorers over the new entries, adds what the list holds to the running raw scores and
// rescales those for publishing. The list, the raw scores and the published table are file-wide
// state, so the stretch scorer, which empties the list, has to run before the others. Score states
// and player roles are not kept between calls but replayed from the log when needed.
gameMomentListRecord g_list;
gameRatingsRecord g_ratings;
// Indexed by side and player number, whereas the raw scores and bytes in g_ratings go by squad
// slot; publishing has to map a slot back to its number.
float g_published[2][32] = {};

std::uint8_t kindOf(gameEventEntry e)
{
    const gameEventLogIndexEntry* i = gameEventLogIndex(e);
    return i != nullptr ? i->kind : 0;
}
// A missing index entry gives 255, the "no player" value tested throughout, because 0 is a valid
// player byte (side 0, number 0).
std::uint8_t playerOf(gameEventEntry e)
{
    const gameEventLogIndexEntry* i = gameEventLogIndex(e);
    return i != nullptr ? i->player : 255;
}
// Bounds the read by the length of the record's kind, so a short record yields 0 instead of bytes
// of its neighbour. A result of 0 can therefore mean either a stored zero or an absent byte.
std::uint8_t byteOf(gameEventEntry e, int at)
{
    const std::uint8_t* r = gameEventLogRecord(e);
    return r != nullptr && at < gameEventLogKindLength(r[0]) ? r[at] : 0;
}
std::uint16_t cellOf(gameEventEntry e) { return std::uint16_t(byteOf(e, 2) | (byteOf(e, 3) << 8)); }
// Bit 5 is the side and bits 0 to 4 the number: 37 is side 1, number 5. The value 255 also yields
// side 1, so test for it first where the side matters.
int sideOf(std::uint8_t p) { return (p >> 5) & 1; }

void moment(std::uint8_t category, std::uint8_t player, float score)
{
    // Scorers may pass on an unknown player without checking; the moment is simply dropped here.
    if (player == 255)
        return;
    gameMoment m;
    m.category = category;
    m.side = std::uint8_t(sideOf(player));
    m.number = std::uint8_t(player & 31);
    m.score = score;
    gameMomentInsert(m);
}

float cellDistance(std::uint16_t a, std::uint16_t b)
{
    float ax, az, bx, bz;
    gameStatsCellPosition(a, &ax, &az);
    gameStatsCellPosition(b, &bx, &bz);
    return std::sqrt((ax - bx) * (ax - bx) + (az - bz) * (az - bz));
}

// The foul of a span: fouler and fouled player's moments.
void foulMoment(gameEventEntry i, float w2, std::uint8_t foulerCategory)
{
    const std::uint8_t card = byteOf(i, 5);
    // The factors multiply: a card in the low three bits, a flag in 0x30 and a spot beyond the
    // limit give -12 * 1.2 * 1.2 = -17.28 before the weight.
    float base = (card & 7) != 0 ? -12.0f : -10.0f;
    if (card & 0x30)
        base *= 1.2f;
    float x, z;
    gameStatsCellPosition(cellOf(i), &x, &z);
    const std::uint8_t fouler = playerOf(i);
    const float s = float(gameSideSign(i, sideOf(fouler)));
    // Multiplying x by the side's sign lets one limit serve both directions of play.
    if (s * x < -7411.2f)
        base *= 1.2f;
    moment(foulerCategory, fouler, base * w2);
    // The fouled player gains exactly what the fouler loses, under the next category number: 22 is
    // paired with 23, and 9 with 10.
    if (byteOf(i, 4) != 255)
        moment(std::uint8_t(foulerCategory + 1), byteOf(i, 4), -base * w2);
}

// The next entry after a pass that is not quiet; none when it is a mark
// kind or missing.
gameEventEntry passTarget(gameEventEntry i)
{
    const gameEventEntry n = gameEventLogFindNextNotInSet(i, quietKinds.kinds, quietKinds.count);
    if (n == kEventLogNone || markKinds.has(kindOf(n)))
        return kEventLogNone;
    return n;
}

// 0 side 0 ahead, 1 behind, 2 level.
int compare(int a, int b) { return a > b ? 0 : (a < b ? 1 : 2); }
int legAware(int g0, int g1, const gameCompetitionRules& rules)
{
    if (!rules.isSecondLeg())
        return compare(g0, g1);
    const int t0 = g0 + rules.firstLegGoals[0], t1 = g1 + rules.firstLegGoals[1];
    // With level totals the goals are weighed again, first-leg goals double for side 0 and
    // second-leg goals double for side 1. A first leg of 1-2 and a second of 1-0 total 2-2; the
    // comparison is then 1 + 2 = 3 against 2 + 0 = 2, so side 0 is ahead.
    if (rules.awayGoals != 0 && t0 == t1)
        return compare(g0 + 2 * rules.firstLegGoals[0], rules.firstLegGoals[1] + 2 * g1);
    return compare(t0, t1);
}
// The goal class of the goal at entry `goal`, with one comparison.
int goalClass(gameEventEntry goal, bool leg)
{
    const gameCompetitionRules rules = leg ? gameCompetitionRead() : gameCompetitionRules{};
    int g[2] = {0, 0};
    int C = 2, B = 2;
    int goals = 0;
    int stateBeforePrevious = 2;  // the state before the previous goal
    int stateNow = 2;
    const gameEventEntry end = gameStatsLogEnd();
    for (gameEventEntry i = 0; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        if (k != 3 && k != 4 && k != 5)
            continue;
        // Kind 4 counts for the side opposite to the player it names, so the side bit is flipped.
        const int side = sideOf(playerOf(i)) ^ (k == 4 ? 1 : 0);
        ++goals;
        if (i > goal)
            continue;
        // Both states must be taken before the update below, which overwrites them with the result
        // of this goal.
        if (i == goal) {
            C = stateBeforePrevious;
            B = stateNow;
        }
        stateBeforePrevious = stateNow;
        ++g[side];
        stateNow = legAware(g[0], g[1], rules);
        if (i == goal)
            break;
    }
    (void)goals;
    const int A = stateNow;
    // The order of these tests matters: an unchanged leader is ruled out first, then an equaliser,
    // so from here on A means that a side has newly gone ahead.
    if (A == B)
        return 4;
    if (A == 2)
        return 2;
    if (A == C)
        return 1;
    if (B == 2 && C != 2)
        return 0;
    int total = 0;
    for (gameEventEntry i = 0; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        total += (k == 3 || k == 4 || k == 5) ? 1 : 0;
    }
    // This total runs to the current end of the log, not just to the goal being classed. A goal
    // that opens the scoring is class 3 while it is the sole goal and class 5 once another is
    // logged.
    return total == 1 ? 3 : 5;
}
float classValue(int c, bool late)
{
    static const float value[5] = {25.0f, 21.0f, 21.0f, 25.0f, 17.0f};
    static const float lateFactor[5] = {1.25f, 1.04f, 1.15f, 1.25f, 1.0f};
    // Class 5 has no table entry and is worth nothing.
    if (c < 0 || c > 4)
        return 0.0f;
    return late ? value[c] * lateFactor[c] : value[c];
}

void goalItself(gameEventEntry goal, float w)
{
    const std::uint8_t k = kindOf(goal);
    const gameEventEntry mark = gameStatsLastClockMark(goal);
    const bool late = mark != kEventLogNone && (byteOf(mark, 1) & 127) >= 80;
    const int plain = goalClass(goal, false);
    const int leg = goalClass(goal, true);
    // The goal is valued twice, by the score of this match alone and by the score with the first
    // leg. A sole goal in minute 80 or later that is class 3 both ways scores 2 * 25 * 1.25 =
    // 62.5.
    float score = classValue(plain, late) + classValue(leg, late);
    if (k == 5)
        score *= 0.3f;
    else if (k == 4)
        score *= -0.3f;
    score *= w;
    const std::uint8_t scorer = playerOf(goal);
    // The category comes from the leg-aware class: 0 to 4 become categories 2 to 6, and class 5
    // becomes 0.
    moment(leg == 5 ? 0 : std::uint8_t(2 + leg), scorer, score);
    if (byteOf(goal, 5) != 255)
        moment(7, byteOf(goal, 5), 0.7f * score);
    if (k == 3) {
        const int other = sideOf(scorer) ^ 1;
        // The keeper is looked up as of the goal's entry, so a later change of keeper does not
        // move the blame.
        moment(12, gameSideKeeperAt(other, goal), -0.4f * score);
    }
}

// Fades from 1 at distance 0 to 0 at distance L; with L = 20, an entry 15 back weighs sqrt(5 / 20)
// = 0.5. Beyond L the root would be of a negative number, so callers must skip such entries.
float weight(int a, float L) { return std::sqrt((L - float(a)) / L); }

// The walk back from an entry over the move's touches.
gameEventEntry spanStart(gameEventEntry from, gameEventEntry first, int side)
{
    gameEventEntry start = from;
    int other = 0;
    // A lone opposing touch does not end the move, but two with no own touch between them do. The
    // start moves only onto touches of the given side, so the opposing ones that end the walk stay
    // outside the span.
    for (gameEventEntry i = from - 1; i >= first && i >= 0; --i) {
        if (!touchKinds.has(kindOf(i)))
            continue;
        const std::uint8_t p = playerOf(i);
        if (p == 255)
            continue;
        if (sideOf(p) == side) {
            start = i;
            other = 0;
        } else if (++other >= 2) {
            break;
        }
    }
    return start;
}
}  // namespace

// ------------------------------------------------------------ moment list

gameMomentListRecord& gameMomentList() { return g_list; }

void gameMomentClear() { g_list = gameMomentListRecord{}; }

// Keeps the moments in an index-linked chain from the largest |score| at head to the smallest at
// tail, so -12 ranks before 10. Array order is just the order in which slots were filled. The
// tail's link is not maintained: walk from head and stop at tail, not at a link value.
void gameMomentInsert(const gameMoment& in)
{
    gameMomentListRecord& l = g_list;
    gameMoment m = in;
    const float b = std::fabs(m.score);
    if (l.count == 0) {
        l.moments[0] = m;
        l.count = 1;
        l.head = l.tail = 0;
        return;
    }
    std::uint8_t slot;
    if (l.count >= 96) {
        // A full list accepts a newcomer only if it is strictly stronger than the weakest moment;
        // a tie is dropped.
        if (!(b > std::fabs(l.moments[l.tail].score)))
            return;
        // The tail leaves the chain; its slot takes the new moment.
        slot = l.tail;
        std::uint8_t prev = l.head;
        // Links run one way, so the tail's predecessor has to be searched from the head. This must
        // happen before the slot is overwritten, since the copy below replaces its link.
        while (l.moments[prev].link != l.tail)
            prev = l.moments[prev].link;
        l.tail = prev;
    } else {
        slot = l.count++;
    }
    l.moments[slot] = m;
    if (b > std::fabs(l.moments[l.head].score)) {
        l.moments[slot].link = l.head;
        l.head = slot;
        return;
    }
    // In front of the first moment in chain order with a smaller |score|.
    std::uint8_t prev = l.head;
    while (prev != l.tail) {
        const std::uint8_t next = l.moments[prev].link;
        // The strict comparison places a new moment behind those of equal strength.
        if (std::fabs(l.moments[next].score) < b) {
            l.moments[slot].link = next;
            l.moments[prev].link = slot;
            return;
        }
        prev = next;
    }
    l.moments[prev].link = slot;
    l.tail = slot;
}

// ------------------------------------------------------------ scorers

void gamePlayerScoreEntry(gameEventEntry e)
{
    const std::uint8_t k = kindOf(e);
    const std::uint8_t p = playerOf(e);
    switch (k) {
    case 6: {
        moment(18, byteOf(e, 1), -5.0f);
        // The player named in the entry loses 5, and the other side's line-up of that moment is
        // rebuilt from the log to reward its players of role class 1.
        const int other = sideOf(byteOf(e, 1)) ^ 1;
        std::uint8_t lineUp[11];
        std::memset(lineUp, 255, sizeof lineUp);
        for (gameEventEntry i = 0; i < e; ++i) {
            const std::uint8_t ki = kindOf(i);
            if (byteOf(i, 1) != other)
                continue;
            if (ki == 30) {
                for (int s = 0; s < 11; ++s)
                    lineUp[s] = byteOf(i, 4 + s);
            } else if (ki == 31) {
                // Kind 31 changes roles but not players: the four bytes form a little-endian word
                // with two bits per slot, slot 3 using bits 6 and 7. The mask 0x9F clears bits 5
                // and 6 of the line-up byte, where the role class sits.
                const std::uint32_t word = std::uint32_t(byteOf(i, 4)) | (std::uint32_t(byteOf(i, 5)) << 8) |
                                           (std::uint32_t(byteOf(i, 6)) << 16) | (std::uint32_t(byteOf(i, 7)) << 24);
                for (int s = 0; s < 11; ++s)
                    if (lineUp[s] != 255)
                        lineUp[s] = std::uint8_t((lineUp[s] & 0x9F) | (((word >> (2 * s)) & 3) << 5));
            }
        }
        for (int s = 0; s < 11; ++s)
            if (lineUp[s] != 255 && ((lineUp[s] >> 5) & 3) == 1) {
                const int n = lineUp[s] & 31;
                // In a line-up byte bit 5 belongs to the role, not the side, so a proper player
                // byte is built from side and number before scoring.
                moment(19, gameEventPlayerByte(other, n), gamePlayerRecordBit21(other, n) ? 10.0f : 7.0f);
            }
        break;
    }
    case 7: {
        const std::uint8_t card = byteOf(e, 5);
        // The worst case is -20 - 15 = -35, and the mildest is -5.
        float s = (card & 6) != 0 ? -20.0f : -5.0f;
        if (card & 0x30)
            s -= 15.0f;
        moment(16, byteOf(e, 1), s);
        const std::uint8_t fouled = byteOf(e, 4);
        if (fouled != 255) {
            const std::uint16_t d = cellOf(e);
            // Unpacks the cell number: the remainder by 312 is the column along x and the quotient
            // the row along z, both shifted so that the origin is the centre. Columns 0 to 311
            // cover -13465 to 13465.
            float x = float(d % 312) * 86.59163987138264f - 13465.0f;
            const float z = float(d / 312) * 83.5311004784689f - 8729.0f;
            x *= float(gameSideSign(e, sideOf(fouled)));
            float score;
            if (x >= 9264.0f && std::fabs(z) <= 5160.0f)
                score = 18.0f;
            else {
                // Grows with the distance from the halfway line, from 3 to 15, with a tenth more
                // in the positive half. At x = 6732.5 it is (6 + 3) * 1.1 = 9.9, at x = -6732.5 it
                // is 9.
                score = std::fabs(x) / 13465.0f * 12.0f + 3.0f;
                if (x > 0.0f)
                    score *= 1.1f;
            }
            moment(17, fouled, score);
        }
        break;
    }
    case 11:
        moment(15, p, gameStatsPassReached(e) == kEventLogNone ? -1.5f : 1.5f);
        break;
    case 12:
    case 16:
    case 17:
    case 18:
        moment(14, p, 5.0f);
        break;
    case 20:
    case 21:
    case 23:
    case 24: {
        // The same kinds logged for a player who was not the keeper at that entry score nothing.
        if (p == 255 || p != gameSideKeeperAt(sideOf(p), e))
            break;
        bool kept = true;
        const gameEventEntry end = gameStatsLogEnd();
        // Looks up to three entries ahead for a goal by a player of the other side; a later goal
        // no longer counts against the keeper. The entries must already be logged, which holds for
        // a stretch scored at its closing stoppage unless the log ends sooner.
        for (gameEventEntry i = e + 1; i <= e + 3 && i < end; ++i) {
            const std::uint8_t ki = kindOf(i);
            if ((ki == 3 || ki == 4 || ki == 5) && sideOf(playerOf(i)) != sideOf(p))
                kept = false;
        }
        static const float keptScore[4] = {10.0f, 2.0f, 4.0f, 10.0f};
        static const float lostScore[4] = {-2.0f, -5.0f, -6.0f, -4.0f};
        const int idx = k == 20 ? 0 : (k == 21 ? 1 : (k == 23 ? 2 : 3));
        moment(13, p, kept ? keptScore[idx] : lostScore[idx]);
        break;
    }
    default:
        break;
    }
}

// Shares out credit for a shot over the move before it, fading over 15 entries. Opponents' fouls
// and kind 6 entries cost them points, while passes and dribbles pay the attackers and charge
// opponents.
void gameMomentShotSpan(gameEventEntry first, gameEventEntry last)
{
    const std::uint8_t shooter = playerOf(last);
    const int side = sideOf(shooter);
    for (gameEventEntry i = first; i <= last; ++i) {
        const int a = last - i;
        // Distance 15 still passes with weight 0; 16 would put a negative value under the root.
        if (a >= 16)
            continue;
        const float w = weight(a, 15.0f);
        const std::uint8_t k = kindOf(i);
        const std::uint8_t p = playerOf(i);
        if (k == 6 && p != 255 && sideOf(p) != side) {
            moment(21, p, -6.0f * w * w);
        } else if (k == 7 && p != 255 && sideOf(p) != side) {
            foulMoment(i, w * w, 22);
        } else if (k == 10 && i == last) {
            moment(20, shooter, 12.0f * w);
        } else if (k == 11) {
            const gameEventEntry t = passTarget(i);
            if (t == kEventLogNone)
                continue;
            // The square root flattens long passes: a quarter of 13465 already earns half the full
            // value, 3.5 before the weight. An opponent's pass is charged one and a half times its
            // worth.
            float s = 7.0f * w * w * std::sqrt(cellDistance(cellOf(i), cellOf(t)) / 13465.0f);
            if (p == 255 || sideOf(p) != side)
                s *= -1.5f;
            moment(24, p, s);
        } else if (k == 15) {
            // The dribble run that starts here.
            gameEventEntry runEnd = i;
            for (gameEventEntry j = i + 1; j <= last; ++j) {
                // Entries of kinds 15 and 27 by the same player extend the run, quiet kinds are
                // stepped over, and anything else ends it.
                const std::uint8_t kj = kindOf(j);
                if ((kj == 15 || kj == 27) && playerOf(j) == p)
                    runEnd = j;
                else if (!quietKinds.has(kj))
                    break;
            }
            gameEventEntry from = i;
            gameEventEntry lastShot = kEventLogNone;
            for (int s = 0; s < 2; ++s) {
                const gameEventEntry f = gameStatsFindTeamBack(s, runEnd, 6, 0);
                if (f != kEventLogNone && (lastShot == kEventLogNone || f > lastShot))
                    lastShot = f;
            }
            // The later of the two sides' search results moves the start forward, so touches
            // before it are not counted in the run.
            if (lastShot != kEventLogNone && lastShot > from)
                from = lastShot;
            float sum = 0.0f;
            for (gameEventEntry j = from; j <= runEnd; ++j) {
                const std::uint8_t kj = kindOf(j);
                if (playerOf(j) != p)
                    continue;
                if (kj == 15) {
                    // The bonuses add up: byte 5 equal to 3 with bits 0 and 3 set in byte 4 gives
                    // 7 + 3 + 3.5 = 13.5.
                    const std::uint8_t b4 = byteOf(j, 4);
                    if (byteOf(j, 5) == 3)
                        sum += 7.0f;
                    if (b4 & 1)
                        sum += 3.0f;
                    if (b4 & 2)
                        sum += 5.0f;
                    sum += (b4 & 8) ? 3.5f : 2.0f;
                } else if (kj == 27) {
                    sum += 2.0f;
                }
            }
            if (p == 255 || sideOf(p) != side)
                sum = std::max(sum * -0.5f, -20.0f);
            moment(25, p, sum);
            // Continues after the run, otherwise its later touches would each start a run of their
            // own and be paid again.
            i = runEnd;
        }
    }
}

// Does for a goal what the shot span does for a shot, but over 20 entries and with passes fading
// by w instead of w * w. Goals of kinds 4 and 5 score the goal alone, with no share for the move
// before it.
void gameMomentGoalSpan(gameEventEntry first, gameEventEntry last)
{
    const std::uint8_t k = kindOf(last);
    if (k == 4 || k == 5) {
        goalItself(last, 1.0f);
        return;
    }
    const int side = sideOf(playerOf(last));
    for (gameEventEntry i = first; i <= last; ++i) {
        const int a = last - i;
        if (a > 20)
            continue;
        const float w = weight(a, 20.0f);
        const std::uint8_t ki = kindOf(i);
        const std::uint8_t p = playerOf(i);
        if (ki == 3 || ki == 4 || ki == 5) {
            // An earlier goal inside the span is left out, so the goal is scored at distance 0
            // with the full weight 1.
            if (i == last)
                goalItself(i, w);
        } else if (ki == 6 && p != 255 && sideOf(p) != side) {
            moment(8, p, -12.0f * w * w);
        } else if (ki == 7 && p != 255 && sideOf(p) != side) {
            foulMoment(i, w * w, 9);
        } else if (ki == 11) {
            const gameEventEntry t = passTarget(i);
            if (t == kEventLogNone)
                continue;
            float s = 10.0f * w * std::sqrt(cellDistance(cellOf(i), cellOf(t)) / 13465.0f);
            if (p == 255 || sideOf(p) != side)
                s *= -1.0f;
            moment(11, p, s);
        }
    }
}

void gameMomentStretch(gameEventEntry first, gameEventEntry end)
{
    // Has to come first, because it clears the moment list before adding its own moments. It stops
    // before the entry end, while the loop below includes it.
    gameStretchScorer(first, end);
    for (gameEventEntry e = first; e <= end && e >= 0 && e < gameStatsLogEnd(); ++e) {
        const std::uint8_t k = kindOf(e);
        // Sorts the entry into a class; of these, 2 goes to the single-entry scorer, 7 to the shot
        // span and 8 to the goal span. The other classes score nothing here and keep their entries
        // out of class 2.
        int cls;
        if (k == 3)
            cls = 8;
        else if (k == 7)
            cls = 11;
        else if (k == 9)
            cls = 10;
        else if (k == 20)
            cls = 9;
        else if (k == 10) {
            static const int byRestart[4] = {7, 5, 4, 3};
            cls = byRestart[byteOf(e, 5) & 3];
        } else if (k == 11) {
            // The low two bits of byte 5 decide first, then bits 4 to 6. A value of 0x20 gives 0
            // and 2, hence class 6 and no score; 0x30 gives 0 and 3, hence class 2.
            const int r = byteOf(e, 5) & 3;
            if (r != 0)
                cls = r == 1 ? 5 : (r == 2 ? 4 : 3);
            else {
                const int outcome = (byteOf(e, 5) >> 4) & 7;
                cls = (outcome == 1 || outcome == 2) ? 6 : 2;
            }
        } else if (quietKinds.has(k))
            cls = 1;
        else
            cls = 2;
        if (cls == 2)
            gamePlayerScoreEntry(e);
        else if (cls == 7)
            gameMomentShotSpan(spanStart(e, first, sideOf(playerOf(e))), e);
        else if (cls == 8)
            gameMomentGoalSpan(spanStart(e, first, sideOf(playerOf(e))), e);
    }
}

// ------------------------------------------------------------ ratings

gameRatingsRecord& gameRatings() { return g_ratings; }

// Clears the running totals and the last stoppage together with the moment list; leftovers of
// either would be added to the next match.
void gameRatingsReset()
{
    g_ratings = gameRatingsRecord{};
    std::memset(g_published, 0, sizeof g_published);
    gameMomentClear();
}

float gameRatingRaw(int side, int number)
{
    const std::uint8_t slot = gameTeamMemberSlot(side, number);
    // The slot test also covers 255, the value for a number that is not in the squad.
    return slot < 18 ? g_ratings.raw[side][slot] : 0.0f;
}

std::uint8_t gameRatingByte(int side, int number)
{
    const std::uint8_t slot = gameTeamMemberSlot(side, number);
    return slot < 18 ? g_ratings.bytes[side][slot] : 0;
}

float gameRatingsMean() { return g_ratings.mean; }

const float (&gameRatingsPublished())[2][32] { return g_published; }

// Capped at 18, the width of the per-slot arrays, since callers use the count as a loop limit over
// them.
int gameTeamMemberCount(int side)
{
    int n = 0;
    for (int num = 0; num < 32; ++num)
        if (gameTeamMemberSlot(side, num) != 255)
            ++n;
    return n > 18 ? 18 : n;
}

// Scores the entries since the last handled stoppage, so the stoppages must arrive in log order.
// Raw scores add up over the whole match, while the moment list holds one stretch at a time.
void gameRatingsStoppage(gameEventEntry entry)
{
    if (entry == kEventLogNone)
        return;
    gameMomentClear();
    // One past the stored entry, so that the previous stoppage is not scored twice. After a reset
    // the stored entry is 0 and the first stretch begins at entry 1.
    const gameEventEntry first = gameEventEntry(g_ratings.lastStop) + 1;
    gameMomentStretch(first, entry);
    const gameMomentListRecord& l = g_list;
    // Runs in array order, as a sum does not need the chain. Moments pushed out of a full list are
    // not in the array and do not reach the raw scores.
    for (int i = 0; i < l.count; ++i) {
        const gameMoment& m = l.moments[i];
        const std::uint8_t slot = gameTeamMemberSlot(m.side, m.number);
        if (slot < 18)
            g_ratings.raw[m.side][slot] += m.score;
    }
    float sum = 0.0f;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k)
            sum += g_ratings.raw[s][k];
    const int players = gameTeamMemberCount(0) + gameTeamMemberCount(1);
    // Without players on the pitch there is nothing to average.
    g_ratings.mean = players > 0 ? sum / float(players) : 0.0f;
    g_ratings.lastStop = std::uint16_t(entry);
    gameRatingsPublish();
}

namespace {
// The role class 0..3 in which a player spent the most minutes (formation
// records and clock marks); ties keep the lower class.
int mainRoleClass(int side, int number)
{
    std::uint32_t minutes[4] = {};
    int current = -1;
    std::uint8_t lineUp[11];
    std::memset(lineUp, 255, sizeof lineUp);
    const gameEventEntry end = gameStatsLogEnd();
    for (gameEventEntry i = 0; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        if ((k == 30 || k == 31) && byteOf(i, 1) == side) {
            if (k == 30)
                for (int s = 0; s < 11; ++s)
                    lineUp[s] = byteOf(i, 4 + s);
            else {
                const std::uint32_t word = std::uint32_t(byteOf(i, 4)) | (std::uint32_t(byteOf(i, 5)) << 8) |
                                           (std::uint32_t(byteOf(i, 6)) << 16) | (std::uint32_t(byteOf(i, 7)) << 24);
                for (int s = 0; s < 11; ++s)
                    if (lineUp[s] != 255)
                        lineUp[s] = std::uint8_t((lineUp[s] & 0x9F) | (((word >> (2 * s)) & 3) << 5));
            }
            // Reset before the search, so that a player missing from the new line-up stops
            // collecting minutes.
            current = -1;
            for (int s = 0; s < 11; ++s)
                if (lineUp[s] != 255 && (lineUp[s] & 31) == number)
                    current = (lineUp[s] >> 5) & 3;
        } else if (k == 1 && (byteOf(i, 1) & 0x80) == 0 && current >= 0) {
            ++minutes[current];
        }
    }
    int best = 0;
    for (int c = 1; c < 4; ++c)
        if (minutes[c] > minutes[best])
            best = c;
    return best;
}
}  // namespace

// Rescales all raw scores against each other, so one player's moment can shift the ratings of
// others too. Depends on the mean being updated first, as the stoppage handler does.
void gameRatingsPublish()
{
    const float c = 60.0f, o = 0.0f, f = 1.0f;
    const int P = gameTeamMemberCount(0), Q = gameTeamMemberCount(1);
    // The 50 stands for imaginary players, 25 at +80 and 25 at -80, who steady the scale while
    // there are few real scores. They average zero, so they pull the mean inward: 36 players with
    // mean 4 give M = 4 * 36 / 86, about 1.67.
    const float N = float(P + Q + 50);
    const float M = (g_ratings.mean + o) * float(P + Q) / N;
    float V = 25.0f * ((80.0f - M) * (80.0f - M) + (-80.0f - M) * (-80.0f - M));
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < (s == 0 ? P : Q); ++k) {
            const float d = g_ratings.raw[s][k] + o - M;
            V += d * d;
        }
    V /= N;
    // The floor keeps the divisor below away from zero.
    const float D = std::max(std::sqrt(V), 0.1f);
    std::memset(g_published, 0, sizeof g_published);
    for (int s = 0; s < 2; ++s) {
        const int goalsAgainst = gameTeamStats(s ^ 1).header.goals;
        for (int k = 0; k < (s == 0 ? P : Q); ++k) {
            float v = g_ratings.raw[s][k] + (s == 0 ? o : -o) - M;
            // Bends scores below the mean: -25 gives u = 0.5 and becomes -37.5. At -50 the curve
            // meets a straight line of slope 0.85, so -100 becomes -92.5 and the order of players
            // is kept.
            if (v < 0.0f) {
                const float u = 1.0f + v / 50.0f;
                const float u2 = u > 0.0f ? u * u : 0.85f * u;
                v = -50.0f * (1.0f - u2);
            }
            // Above 200 further points count half, joining without a jump: 300 becomes 250.
            if (v > 200.0f)
                v = (v + 200.0f) / 2.0f;
            // The mean maps to 60 and one deviation to 10 points. With 36 players all at zero, D
            // is sqrt(320000 / 86), about 61.
            float rating = c + v * f * 10.0f / D;
            // The player of this squad slot.
            int number = -1;
            for (int n = 0; n < 32 && number < 0; ++n)
                if (gameTeamMemberSlot(s, n) == k)
                    number = n;
            const int role = number >= 0 ? mainRoleClass(s, number) : 2;
            // Classes 0 and 1 gain more the fewer goals the other side has: 5 at none, 2.5 at one,
            // 1 at four.
            if (role == 0 || role == 1)
                rating += 5.0f / float(goalsAgainst + 1);
            else if (role == 2) {
                // Taken off only from 65 upwards, so 66 falls to 61 and ends below an untouched
                // 64.
                if (rating >= 65.0f)
                    rating -= 5.0f;
            } else
                rating += 0.5f;
            rating = std::min(std::max(rating, 30.0f), 100.0f);
            // Rounds to steps of 5 and stores 6 to 20, which are half points of the published 3.0
            // to 10.0: 72 gives floor(14.9) = 14, published as 7.0.
            const std::uint8_t byte = std::uint8_t(std::floor(rating / 5.0f + 0.5f));
            g_ratings.bytes[s][k] = byte;
            if (number >= 0)
                g_published[s][number] = float(byte) / 2.0f;
        }
    }
    gameStatsWriteRatings(g_published);
}

// ------------------------------------------------------------ stretch scorer

void gameStretchCentre(gameEventEntry first, gameEventEntry end, float out[3])
{
    // The result stays at the origin when an entry is missing or the stretch holds nothing but
    // mark kinds. The middle element is always 0.
    out[0] = out[1] = out[2] = 0.0f;
    if (first == kEventLogNone || end == kEventLogNone)
        return;
    float sx = 0.0f, sz = 0.0f;
    int n = 0;
    for (gameEventEntry e = first; e < end && e < gameStatsLogEnd(); ++e) {
        if (markKinds.has(kindOf(e)))
            continue;
        const std::uint16_t cell = cellOf(e);
        const float x = float(cell % 312) * 86.59164f - 13465.0f;
        const float z = float(cell / 312) * 83.53110f - 8729.0f;
        // Summed at a hundredth of the size and scaled back at the end, which keeps the float sums
        // small.
        sx += x * 0.01f;
        sz += z * 0.01f;
        ++n;
    }
    if (n == 0)
        return;
    out[0] = sx / float(n) * 100.0f;
    out[2] = sz / float(n) * 100.0f;
}

// Gives each line-up player one moment made of two parts: a deduction for his place being far from
// the centre of the stretch, and the balance of his touches. Works by squad slot and remembers
// each player's line-up byte for his role and number.
void gameStretchScorer(gameEventEntry first, gameEventEntry end)
{
    int N = 0;
    if (first != kEventLogNone && end != kEventLogNone)
        for (gameEventEntry e = first; e < end && e < gameStatsLogEnd(); ++e)
            if (!teamKinds.has(kindOf(e)))
                ++N;
    gameMomentClear();
    float score[2][18] = {};
    std::uint8_t remembered[2][18];
    std::memset(remembered, 255, sizeof remembered);
    std::uint8_t lastPlayer = 255;
    float chain = 0.0f;
    float centre[3];
    gameStretchCentre(first, end, centre);
    const int s0 = gameSideSign(end, 0);
    const int sign[2] = {s0, -s0};
    static const float w[4] = {-0.04f, -0.11f, -0.21f, -0.12f};
    static const float t[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    const gameMarkIndexTable& idx = gameMarkIndex();
    for (int side = 0; side < 2; ++side) {
        gameEventEntry form = kEventLogNone;
        // No early exit: the last listed formation at or before the end wins. A side without one
        // is skipped, and its touches are ignored below as well.
        for (int n = 0; n < idx.formationCount[side] && n < 32; ++n)
            if (idx.formations[side][n] != kEventLogNone && idx.formations[side][n] <= end)
                form = idx.formations[side][n];
        if (form == kEventLogNone)
            continue;
        for (int i = 0; i < 11; ++i) {
            const std::uint8_t b = byteOf(form, 4 + i);
            if (b == 255)
                continue;
            const std::uint8_t m = gameTeamMemberSlot(side, b & 31);
            if (m >= 18)
                continue;
            remembered[side][m] = b;
            const int c = (b >> 5) & 3;
            float px, pz;
            gameStretchSlotPlace(side, i, &px, &pz);
            float d = std::sqrt((px - centre[0]) * (px - centre[0]) + (pz - centre[2]) * (pz - centre[2]));
            d = std::min(d, 8976.667f);
            // The distance is capped, so the factor stays within 0 to 1, and the deduction grows
            // with the length of the stretch. Class 2 at half the cap over 20 entries loses 0.5 *
            // 0.21 * 20 = 2.1.
            score[side][m] += (d / 8976.6667f) * w[c] * float(N);
        }
    }
    if (first != kEventLogNone && end != kEventLogNone) {
        const gameEventEntry count = gameStatsLogEnd();
        for (gameEventEntry e = first; e < end && e < count; ++e) {
            if (e != first && teamKinds.has(kindOf(e)))
                continue;
            const std::uint8_t p = playerOf(e);
            if (p == 255)
                continue;
            const int side = sideOf(p);
            const std::uint8_t m = gameTeamMemberSlot(side, p & 31);
            // Players outside the formation are passed over without touching the chain or the last
            // player.
            if (m >= 18 || remembered[side][m] == 255)
                continue;
            const int c = (remembered[side][m] >> 5) & 3;
            score[side][m] += t[c];
            // The chain restarts when the ball changes sides; within a side it falls by 1 for each
            // touch short of x = 4488 and clears on a touch beyond it.
            if (lastPlayer == 255 || sideOf(lastPlayer) != side) {
                chain = 0.0f;
                lastPlayer = p;
            } else {
                if (!markKinds.has(kindOf(e))) {
                    float x, z;
                    gameStatsCellPosition(cellOf(e), &x, &z);
                    if (x * float(sign[side]) < 4488.3335f)
                        chain -= 1.0f;
                    else
                        chain = 0.0f;
                }
                if (p != lastPlayer) {
                    // A touch by a new player eases the chain slightly: -1 becomes about -0.91.
                    chain /= 1.1f;
                    lastPlayer = p;
                }
            }
            // The chain is never positive, so this only takes away. Three further touches by one
            // player short of the line bring it to -3 and cost 0.45 on the third; the limit of
            // -1.3 applies from about -8.7.
            score[side][m] += std::max(0.15f * chain, -1.3f);
        }
    }
    for (int side = 0; side < 2; ++side)
        for (int m = 0; m < 18; ++m)
            if (score[side][m] != 0.0f) {
                gameMoment mo;
                mo.category = 1;
                mo.side = std::uint8_t(side);
                mo.number = std::uint8_t(remembered[side][m] & 31);
                mo.score = score[side][m];
                gameMomentInsert(mo);
            }
}
