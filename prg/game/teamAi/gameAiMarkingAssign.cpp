// Who marks whom: every twenty frames the side without the ball lists the
// attackers with a high threat level, keeps the marks that still fit and
// gives each listed attacker the cheapest free defender.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeJudge.h"

namespace {

// Fills unused and used-up places in the attacker and free-defender lists. Player slots run from 1
// to 22, so 255 cannot be mistaken for one.
constexpr std::uint8_t kEmpty = 255;

bool oneOf(std::uint32_t v, std::initializer_list<std::uint32_t> set)
{
    for (std::uint32_t s : set)
        if (v == s)
            return true;
    return false;
}

// Mean of the ball point x and the live ball (the restart spot while one
// is taken) on the side's own half.
bool ballInOwnHalf(const game::Player* p)
{
    float bx = 0.0f, bz = 0.0f;
    // Without a match state the kind reads as 7, which takes the live ball branch, so this works
    // outside a restart as well.
    const std::uint8_t k = mk::restartKind();
    if (k == 1 || k == 2 || k == 3 || k == 6)
        gameGetRestartPosition(&bx, &bz);
    else
        mk::ball(&bx, &bz);
    // With a ball point x of -1000 and a ball x of 400 the mean is -300, which is the own half of
    // a side attacking toward +x. A mean of exactly 0 counts as neither side's own half.
    const float m = (gameAiBallPointX() + bx) * 0.5f;
    return p->st.attackDir >= 0 ? m < 0.0f : m > 0.0f;  // the half the side defends this period
}

// Players of a side inside the square of half-side r around (x, z).
std::int32_t countInBox(std::uint8_t side, float x, float z, float r)
{
    // The keeper counts too, because the walk starts at the side's first slot. The edges of the
    // square do not count.
    std::int32_t n = 0;
    for (std::uint32_t k = 0; k < 11; ++k) {
        const game::Player* p = mk::at(mk::firstSlot(side) + k);
        if (p != nullptr && std::fabs(x - mk::x(p)) < r && std::fabs(z - mk::z(p)) < r)
            ++n;
    }
    return n;
}

float offsideLine(std::uint8_t side) { return game::gameAiOffsideLine(side); }

// The situation of one assignment pass, filled once by gameAiAssignMarkers so that every cost and
// exclusion test judges the same ball and zone. dD is the attack direction of the defending side:
// dD * x grows with the distance from the goal being defended, and the tests written with it hold
// for both directions of play.
struct Scene {
    std::uint8_t attack = 0, defend = 1;
    float dD = 1.0f;
    float bx = 0.0f, bz = 0.0f;
    float z0 = 0.0f;
    std::uint8_t zc = 0;
    bool flagA = false, flagB = false;
    gameAiTeam* A = nullptr;
    gameAiTeam* D = nullptr;
};

// A low cost means an urgent attacker, who gets the first choice of defender. Being near the
// marking centre and near the offside line counts as urgent; standing farther from the defended
// goal than the ball, or moving away from that goal, makes him less so. An attacker 1000 from the
// centre and 500 from the line costs 1000 + 2000 = 3000; a speed of 10 away from the goal adds
// 160.
float attackerCost(const Scene& c, const game::Player* a)
{
    const float xa = mk::x(a), va = a->st.vel[0];
    float cost = std::fabs(c.z0 - mk::z(a)) + 4.0f * std::fabs(xa - offsideLine(c.defend));
    if (c.dD * xa > c.dD * c.bx)
        cost += 4.0f * std::fabs(xa - c.bx);
    if (c.dD * va > 0.0f)
        cost += 16.0f * std::fabs(va);
    return cost;
}

// Measures nearness to the marking centre alone, with a fourfold charge for the distance a
// defender is caught upfield of the ball.
float defenderCost(const Scene& c, const game::Player* p)
{
    float cost = std::fabs(c.z0 - mk::z(p));
    if (c.dD * mk::x(p) > c.dD * c.bx)
        cost += 4.0f * std::fabs(mk::x(p) - c.bx);
    return cost;
}

// Smallest cost first: each position takes any later entry that costs
// strictly less than the entry now there.
template <typename Cost>
void exchangeSort(std::uint8_t* list, int n, Cost cost)
{
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // Emptied entries stay where they are and are skipped, because mk::at gives null for
            // 255 and the cost functions read the player without a test.
            if (list[i] == kEmpty || list[j] == kEmpty)
                continue;
            if (cost(mk::at(list[i])) > cost(mk::at(list[j]))) {
                const std::uint8_t t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
        }
}

// Whether p, a free defender, leaves marking this time (his mark cleared).
bool excludedByCode(const Scene& c, game::TeamPlayer* p)
{
    // Codes 4 and 5 mark only while their ball zone class is 4 or 5.
    const std::uint8_t cd = mk::code(p);
    if ((cd == 4 || cd == 5) && p->ballZoneClass != 4 && p->ballZoneClass != 5)
        return true;
    // The limit is -5160 in the defending side's own direction, so a ball wider than that on the
    // far flank releases these codes. With flagA set the limit moves in to 1024 - 5160 = -4136,
    // and they leave sooner. The next test mirrors this for the other flank with flagB.
    if (oneOf(cd, {8, 15, 22}) && c.dD * c.bz < 1024.0f * (c.flagA ? 1.0f : 0.0f) - 5160.0f)
        return true;
    if (oneOf(cd, {9, 16, 23}) && c.dD * c.bz > 5160.0f - 1024.0f * (c.flagB ? 1.0f : 0.0f))
        return true;
    return false;
}

bool excludedByLevel(const game::TeamPlayer* p)
{
    // Players with another control kind are exempt, so the level setting limits only those whose
    // control kind is 1.
    if (p->st.controlKind != 1)
        return false;
    const std::uint8_t cd = mk::code(p);
    switch (gameComLevelSetting()) {
    case 0: return cd >= 10;
    case 1: return cd >= 17;
    // The first ability test also keeps values of 20 and below away from the scaling call. Levels
    // 3 and up exclude nobody.
    case 2: return cd >= 17 && (p->ability(3) <= 20 || datmanScaleAbove(p->ability(3), 20) < 60);
    default: return false;
    }
}

// Decides whether an existing mark survives the new assignment. A tight mark is the starting
// answer and the zone rules then change it; in zone classes other than 2 to 5 the tight mark alone
// decides.
bool keepsMark(const Scene& c, game::TeamPlayer* p, const game::Player* t)
{
    bool keep = plAiIsTightMarking(p);
    const float xp = mk::x(p), zp = mk::z(p), xt = mk::x(t), zt = mk::z(t);
    if (c.zc == 2 || c.zc == 3) {
        // Applies only when this pass rated the marking 2. The marker may be less than 1280
        // farther upfield than his target, and must also be near the ball's z or on its side of
        // the pitch within 5160.
        if (c.D->markingFlag >= 2 && mk::code(p) <= 9 && c.dD * xp < c.dD * xt + 1280.0f && std::fabs(zp - zt) < 2560.0f) {
            if (std::fabs(zp - c.bz) < 3072.0f || (mk::sign(zp) == mk::sign(c.bz) && std::fabs(zp) < 5160.0f))
                keep = true;
        }
        if (std::fabs(xp - offsideLine(c.defend)) < 1536.0f && std::fabs(zp) < 2344.0f)
            keep = true;
    } else if (c.zc == 4 || c.zc == 5) {
        if (c.dD * xt + 768.0f > c.dD * xp && std::fabs(zp - zt) < 2560.0f)
            keep = true;
        // Comes last on purpose of effect: it overrides even a tight mark, so codes up to 7 are
        // released from a target who has gone wider than 5160.
        if (mk::code(p) <= 7 && std::fabs(zt) > 5160.0f)
            keep = false;
    }
    return keep;
}

// The cost of giving attacker a to free defender p; false when p is not
// considered.
bool pairCost(const Scene& c, game::TeamPlayer* p, const game::TeamPlayer* a, float* out)
{
    const float xp = mk::x(p), zp = mk::z(p), xa = mk::x(a), za = mk::z(a);
    const float aza = std::fabs(za);
    float zr = zp;
    // While the goal path is closed a defender is judged half by where he stands and half by his
    // home place. With zp 1000, home 3000 and the attacker at 2500 the cost is |2500 - 2000| =
    // 500. An attacker more than 8729 from that home place is refused. With the path open only the
    // present position counts.
    if (c.D->goalPathOpen == 0) {
        zr = p->aiRecord.homeZ();
        if (std::fabs(zr - za) > 8729.0f)
            return false;
    }
    float cost = std::fabs(za - (zp + zr) / 2.0f);
    // The first 2048 away from the offside line are free; a gap of 3000 adds 952.
    const float lineGap = std::fabs(xp - offsideLine(mk::sideOf(p)));
    if (lineGap >= 2048.0f)
        cost += lineGap - 2048.0f;
    // Favours the pairs that already exist, so marks do not flip between passes over small
    // differences. At a running cost of 2000 the current marker pays 1500 under rating 1 or 1000
    // under rating 2, while any other defender pays 3536. The charges added below are not
    // discounted.
    if (mk::target(p) == a->st.slot) {
        if (c.D->markingFlag == 1)
            cost = cost * 3.0f / 4.0f;
        else if (c.D->markingFlag == 2)
            cost = cost / 2.0f;
    } else {
        cost += 1536.0f;
    }
    const std::uint8_t cd = mk::code(p);
    // These codes are kept from being drawn wide. In zone classes 2 and 3 an attacker at 4500 adds
    // 2 * 748 = 1496 and one beyond 5160 is refused; in classes 4 and 5 the refusal already starts
    // at 3752.
    if (cd == 1 || cd == 3 || cd == 7) {
        if (c.zc == 2 || c.zc == 3) {
            if (aza > 3752.0f)
                cost += 2.0f * (aza - 3752.0f);
            if (aza > 5160.0f)
                return false;
        } else if ((c.zc == 4 || c.zc == 5) && aza > 3752.0f) {
            return false;
        }
    } else if (cd == 8 || cd == 9) {
        // Codes 8 and 9 pay for attackers nearer the middle than 2344, and pay a further 4364.5
        // when the flank flag that goes with their code is set.
        if (aza < 2344.0f)
            cost += 2344.0f - aza;
        if (cd == 8 ? c.flagA : c.flagB)
            cost += 4364.5f;
    }
    // A defender upfield of the attacker has to get back past him, so the x distance between them
    // is charged.
    if (c.dD * xp > c.dD * xa)
        cost += std::fabs(xp - xa);
    if (cd >= 17 && a->presetDuty == 2)
        cost += 1536.0f;
    // Codes from 24 up also passed the test above, but for preset duty 2 the refusal here makes
    // that charge irrelevant.
    if (cd >= 24) {
        if (a->presetDuty == 1)
            cost += 2048.0f;
        else if (a->presetDuty == 2)
            return false;
    }
    if (c.zc < 3 && cd >= 10)
        cost += 1024.0f;
    *out = cost;
    return true;
}

}  // namespace

// A target of 0 means no mark. The mark kind keeps its last value until it is written again.
void plAiClearMarking(game::Player* player)
{
    if (game::TeamPlayer* p = mk::squad(player); p != nullptr && mk::target(p) != 0)
        mk::target(p) = 0;
}

// Writes the marker's side of the pair only. The attacker's markedBy is not touched, and nothing
// here stops two defenders from holding the same target.
void plAiSetMark(game::Player* player, std::uint8_t target, std::uint8_t kind)
{
    if (game::TeamPlayer* p = mk::squad(player); p != nullptr) {
        mk::target(p) = target;
        mk::kind(p) = kind;
    }
}

bool plAiIsTightMarking(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return false;
    // Kinds 0 and 2, which the assignment and the crossed-mark swap write, do not count as tight
    // by themselves; the behaviour and its sub-step can still make them so.
    if (mk::behaviour(p) == 39 && oneOf(mk::subStep(p), {5, 7, 8, 9, 10}))
        return true;
    return mk::kind(p) == 1 || mk::kind(p) == 4;
}

bool plAiSideAttacking(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = mk::sideOf(player);
    // If the newest touch is of kind 10 by this player's own side, with the ball in its own half,
    // a player behind the side's mid line does not count as attacking. This is tested first
    // because it overrides the lost-ball state below.
    std::uint8_t touchSlot = 0;
    if (gameAiNewestTouchKind(&touchSlot) == 10 && touchSlot >= 1 && touchSlot <= 22) {
        const game::Player* toucher = mk::at(touchSlot);
        if (toucher != nullptr && mk::sideOf(toucher) == side && ballInOwnHalf(player) &&
            mk::dirOf(player) * mk::x(player) < mk::dirOf(player) * gameAiMidLineX(side))
            return false;
    }
    const game::MatchState* s = game::gameMatch();
    // While the side has not lost the ball, an off-ball player still counts as attacking only if
    // he is the side's first ball player.
    if (s != nullptr && s->gameSideLostBall[side] == 0)
        return !player->isOffBall() || mk::isFirstBallPlayer(player);
    return false;
}

bool plAiCannotMark(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    // Covers null as well, so it has to stay ahead of every read of p.
    if (!mk::available(p))
        return true;
    const bool first = mk::isFirstBallPlayer(p);
    // 1048576 is 1024 squared. On the attacking side only the first ball player within that
    // distance of the ball is barred from marking.
    if (plAiSideAttacking(p))
        return first && static_cast<std::uint32_t>(p->st.ballDistSq) < 1048576u;
    const std::uint8_t action = p->st.action;
    if (first && action != 7)
        return true;
    if (mk::isBallPlayer(p) && oneOf(action, {15, 22, 23, 26, 27, 67}))
        return true;
    // Players with a preset mark mode of 2 or more skip this test, so these behaviours do not take
    // them off their man.
    if (p->presetMarkMode < 2) {
        const std::uint8_t b = mk::behaviour(p);
        if (oneOf(b, {15, 16, 51, 52}) || (b == 53 && gameAiObservedFlank(p) == 1))
            return true;
    }
    return action != 12 && action != 253 && p->isInMotionGroupC();
}

// Settles two defenders sharing one target. Below preset mode 2, a player gives way to a team-mate
// with mode 2 or more, or with a smaller position code: of codes 3 and 8 on the same man, 8
// yields. Among players of mode 2 or more the one farther from the target yields. On equal codes
// or distances neither does.
bool plAiYieldsMark(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr || mk::target(p) == 0)
        return false;
    const std::uint8_t side = mk::sideOf(p);
    const std::uint8_t t = mk::target(p);
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* q = mk::at(mk::firstOutfield(side) + k);
        if (!mk::available(q) || q == p || mk::target(q) != t)
            continue;
        if (p->presetMarkMode < 2) {
            if (q->presetMarkMode >= 2 || mk::code(q) < mk::code(p))
                return true;
        } else {
            if (q->presetMarkMode < 2)
                return false;
            if (mk::distSq(q, t) < mk::distSq(p, t))
                return true;
        }
    }
    return false;
}

// Rates the current marking from 2 (every threat held) through 1 (someone loose) to 0 (a threat
// with no defender around his path). The rating only falls during the loop, since the step to 1 is
// taken from 2 alone and cannot lift a 0.
std::uint8_t gameAiRateMarking()
{
    const std::uint8_t attack = gameAiTeamPlayersSide(0);
    const std::uint8_t defend = gameAiTeamPlayersSide(1);
    const game::Player* firstA = mk::at(mk::firstOutfield(attack));
    const float dA = firstA != nullptr ? mk::dirOf(firstA) : 1.0f;
    std::uint8_t rating = 2;
    for (std::uint32_t k = 0; k < 10; ++k) {
        const std::uint32_t as = mk::firstOutfield(attack) + k;
        game::TeamPlayer* a = mk::at(as);
        if (!mk::available(a))
            continue;
        const game::TeamPlayer* m = a->markedBy != 0 ? mk::stored(a->markedBy) : nullptr;
        if (m != nullptr && mk::behaviour(m) == 39 && oneOf(mk::subStep(m), {5, 7, 10}))
            continue;
        if (a->st.action == 11 || a->threatLevel <= 66)
            continue;
        if (m == nullptr) {
            rating = rating == 2 ? 1 : rating;
        } else {
            const bool goalSide = dA * mk::x(m) >= dA * mk::x(a);
            // A marker between the attacker and the goal may be up to 2560 away (6553600 squared),
            // one on the wrong side only 1536 (2359296 squared).
            const float limit = goalSide ? 6553600.0f : 2359296.0f;
            if (mk::distSq(a, m->st.slot) > limit)
                rating = rating == 2 ? 1 : rating;
        }
        // The square is centred 768 ahead of the attacker, so it reaches 2304 in front of him and
        // 768 behind. Any defender inside, the keeper included, prevents the 0.
        if (countInBox(defend, mk::x(a) + dA * 768.0f, mk::z(a), 1536.0f) == 0)
            rating = 0;
    }
    return rating;
}

// One assignment pass. It updates the marking centre, lists the threats, rates the present marks,
// drops stale ones, splits the defenders into those who keep their man and those who are free, and
// lets each remaining attacker in order of urgency take the cheapest free defender. Crossed pairs
// are untangled at the end.
void gameAiAssignMarkers()
{
    Scene c;
    c.attack = gameAiTeamPlayersSide(0);
    c.defend = gameAiTeamPlayersSide(1);
    c.A = gameAiTeamOf(c.attack);
    c.D = gameAiTeamOf(c.defend);
    game::TeamPlayer* firstD = mk::at(mk::firstOutfield(c.defend));
    if (c.A == nullptr || c.D == nullptr || firstD == nullptr)
        return;
    // Cleared before the early returns, so a stopped game or a keeper holding the ball does not
    // leave an old warning standing.
    c.D->restartMarkingFlag = 0;
    if (!gameIsPlayOn() || mk::keeperHoldsBall())
        return;
    c.dD = mk::dirOf(firstD);
    mk::ball(&c.bx, &c.bz);
    c.zc = firstD->ballZoneClass;
    const std::uint8_t flank = gameAiObservedFlank(firstD);
    c.flagA = flank == 2;
    c.flagB = flank == 3;

    // The marking centre drifts toward the ball's z, within the width of
    // the box, and back to the middle while the attack has room.
    float z0 = c.D->markingDepth;
    // Moves 3 % of the way in each pass: from 0 with the ball at 2000 the centre goes to 60. A
    // ball wider than 5160 puts it straight at the edge.
    if (std::fabs(c.bz) <= 5160.0f)
        z0 = mk::blend(z0, c.bz, 3.0f);
    else
        z0 = c.bz >= 0.0f ? 5160.0f : -5160.0f;
    if (c.A->spaceAhead != 0 || c.A->goalPathOpen != 0 || c.zc >= 4)
        z0 = mk::blend(z0, 0.0f, 3.0f);
    // Stored ahead of the return for well-rated marking, so the centre goes on drifting in passes
    // that assign nobody.
    c.D->markingDepth = z0;
    c.z0 = z0;

    std::uint8_t attackers[10];
    int nA = 0;
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* a = mk::at(mk::firstOutfield(c.attack) + k);
        if (!mk::available(a) || a->st.action == 11 || mk::isFirstBallPlayer(a) || a->threatLevel <= 66)
            continue;
        // In zone class 5 attackers wider than 5160 are left out, as are those on the ball's side
        // who stand wider than both the ball and 2344.
        if (c.zc == 5) {
            const float za = mk::z(a);
            if (std::fabs(za) > 5160.0f)
                continue;
            if (mk::sign(za) == mk::sign(c.bz) && std::fabs(za) > std::fabs(c.bz) && std::fabs(za) > 2344.0f)
                continue;
        }
        attackers[nA++] = a->st.slot;
    }
    for (int i = nA; i < 10; ++i)
        attackers[i] = kEmpty;
    // Leaves a hole rather than closing up the list, and nA stays as it is; the later loops
    // therefore test for kEmpty.
    const auto unlist = [&](std::uint8_t slot) {
        for (int i = 0; i < nA; ++i)
            if (attackers[i] == slot)
                attackers[i] = kEmpty;
    };

    // Has to come before keepsMark and pairCost, which both read this rating.
    c.D->markingFlag = gameAiRateMarking();
    if (c.D->markingFlag == 2) {
        // With a rating of 2 only one pass in four goes on: the count steps 1, 2, 3 and returns,
        // then wraps to 0 and reassigns. A lower rating goes on at once and leaves the count
        // alone.
        c.D->markingCount = static_cast<std::uint8_t>((c.D->markingCount + 1) % 4);
        if (c.D->markingCount != 0)
            return;
    }

    // Runs before the split, so that a mark without a point cannot be kept below and take its
    // attacker off the list.
    gameAiDropStaleMarks(c.defend);

    std::uint8_t* freeList = c.D->markingSlots;
    for (int i = 0; i < 10; ++i)
        freeList[i] = kEmpty;
    int nF = 0;
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(c.defend) + k);
        // Players with a preset mark mode of 2 or more are not dealt a man here and keep the one
        // they have.
        if (p == nullptr || p->presetMarkMode >= 2)
            continue;
        if (plAiCannotMark(p) || excludedByCode(c, p)) {
            plAiClearMarking(p);
            continue;
        }
        if (mk::code(p) >= 24) {
            const std::uint8_t push = gameAiPushLevel(c.defend);
            if (push >= 3) {
                plAiClearMarking(p);
                continue;
            }
            // Unlike the cases around it, this one skips the player without clearing his mark.
            if (push == 2 && (p->ability(3) <= 20 || datmanScaleAbove(p->ability(3), 20) <= 50))
                continue;
        }
        if (excludedByLevel(p)) {
            plAiClearMarking(p);
            continue;
        }
        if (mk::target(p) != 0) {
            const game::TeamPlayer* t = mk::stored(mk::target(p));
            if (t != nullptr && keepsMark(c, p, t)) {
                // The attacker is already covered, so he is taken off the list and no second
                // defender is spent on him.
                unlist(mk::target(p));
                continue;
            }
        }
        freeList[nF++] = p->st.slot;
    }

    // The attackers' order matters because the choice below is greedy: an earlier attacker can
    // take the defender a later one would have wanted.
    exchangeSort(attackers, nA, [&](const game::Player* a) { return attackerCost(c, a); });
    exchangeSort(freeList, nF, [&](const game::Player* p) { return defenderCost(c, p); });

    // Full-backs keep to their own flank among the free defenders.
    for (int i = 0; i < nF; ++i)
        for (int j = i + 1; j < nF; ++j) {
            game::TeamPlayer* pi = mk::at(freeList[i]);
            game::TeamPlayer* pj = mk::at(freeList[j]);
            if (pi == nullptr || pj == nullptr)
                continue;
            const std::uint8_t cj = mk::code(pj), ci = mk::code(pi);
            const bool wrongFlank = (ci == 8 && c.dD * mk::z(pj) > c.dD * mk::z(pi)) ||
                                    (ci == 9 && c.dD * mk::z(pj) < c.dD * mk::z(pi));
            // Only a team-mate with code 1 to 7 who stands farther out on the full-back's flank
            // changes places with him.
            if (cj < 1 || cj > 7 || !wrongFlank)
                continue;
            // The better the relation value, the larger the z gap that still allows the exchange:
            // 50 gives 16 * 50 + 512 = 1312.
            const float r = static_cast<float>(pi->relationTo(pj));
            if (std::fabs(mk::z(pi) - mk::z(pj)) <= 16.0f * r + 512.0f) {
                freeList[i] = pj->st.slot;
                freeList[j] = pi->st.slot;
            }
        }

    for (int i = 0; i < nA; ++i) {
        if (attackers[i] == kEmpty)
            continue;
        const game::TeamPlayer* a = mk::at(attackers[i]);
        if (a == nullptr)
            continue;
        // Also the ceiling for a pair: at a cost of 26930 or more the attacker stays without a new
        // marker.
        float best = 26930.0f;
        int chosen = -1;
        for (int j = 0; j < nF; ++j) {
            if (freeList[j] == kEmpty)
                continue;
            game::TeamPlayer* p = mk::at(freeList[j]);
            float cost = 0.0f;
            if (p == nullptr || !pairCost(c, p, a, &cost))
                continue;
            // Strictly less, so on equal cost the defender earlier in the free list wins.
            if (cost < best) {
                best = cost;
                chosen = j;
            }
        }
        if (chosen >= 0) {
            // Both list entries are read here and must be emptied only afterwards. Emptying them
            // keeps the defender from being dealt twice and the attacker from the check for
            // unmarked men below.
            plAiSetMark(mk::at(freeList[chosen]), attackers[i], 0);
            freeList[chosen] = kEmpty;
            attackers[i] = kEmpty;
        }
    }
    // A free defender may still carry his target from an earlier pass; without this he would go on
    // following a man he was not given.
    for (int j = 0; j < nF; ++j)
        if (freeList[j] != kEmpty)
            plAiClearMarking(mk::at(freeList[j]));

    for (int i = 0; i < nA; ++i) {
        if (attackers[i] == kEmpty)
            continue;
        const game::TeamPlayer* marker = nullptr;
        for (std::uint32_t k = 0; k < 10 && marker == nullptr; ++k) {
            game::TeamPlayer* p = mk::at(mk::firstOutfield(c.defend) + k);
            if (p != nullptr && mk::target(p) == attackers[i])
                marker = p;
        }
        // 4194304 is 2048 squared. A listed attacker may still have a marker who was passed over
        // above, but one that far away counts as none.
        if (marker == nullptr || mk::distSq(marker, attackers[i]) >= 4194304.0f)
            c.D->restartMarkingFlag = 1;
    }
    // Works on the finished targets, so it has to follow the assignment.
    gameAiFixCrossedMarks();
}

void gameAiFixCrossedMarks()
{
    const std::uint8_t attack = gameAiTeamPlayersSide(0);
    const std::uint8_t defend = gameAiTeamPlayersSide(1);
    const gameAiTeam* A = gameAiTeamOf(attack);
    const game::TeamPlayer* firstD = mk::at(mk::firstOutfield(defend));
    if (A == nullptr || firstD == nullptr)
        return;
    // Untangling is left alone when the ball is in zone classes 4 or 5 or the attack has an open
    // goal path.
    if (firstD->ballZoneClass == 4 || firstD->ballZoneClass == 5 || A->goalPathOpen != 0)
        return;
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(defend) + k);
        // A swapped pair still acting on its exchange blocks another one, which prevents the two
        // from being swapped back and forth.
        if (mk::available(p) && mk::behaviour(p) == 39 && mk::kind(p) == 2)
            return;
    }
    const auto takesPart = [](game::TeamPlayer* p) {
        return mk::available(p) && mk::target(p) != 0 && mk::code(p) < 10 &&
               !(mk::behaviour(p) == 39 && mk::kind(p) == 1);
    };
    for (std::uint32_t i = 0; i < 10; ++i) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(defend) + i);
        if (!takesPart(p))
            continue;
        for (std::uint32_t j = 0; j < 10; ++j) {
            game::TeamPlayer* q = mk::at(mk::firstOutfield(defend) + j);
            if (q == p || !takesPart(q) || mk::target(q) == mk::target(p))
                continue;
            const game::Player* tp = mk::stored(mk::target(p));
            const game::Player* tq = mk::stored(mk::target(q));
            if (tp == nullptr || tq == nullptr)
                continue;
            // Compares the order of the home places with the order of the targets across the
            // pitch. With p at home at -2000 and q at 2000, targets at 1500 for p and -1500 for q
            // are crossed, and exchanging them gives each the man on his own side.
            const bool crossed = (q->aiRecord.homeZ() > p->aiRecord.homeZ() && mk::z(tq) < mk::z(tp)) ||
                                 (q->aiRecord.homeZ() <= p->aiRecord.homeZ() && mk::z(tq) > mk::z(tp));
            if (crossed && std::fabs(mk::x(p) - mk::x(q)) < 4096.0f) {
                const std::uint8_t t = mk::target(p);
                mk::target(p) = mk::target(q);
                mk::target(q) = t;
                // Kind 2 records the exchange, which the test at the top looks for. One pair is
                // swapped per call.
                mk::kind(p) = mk::kind(q) = 2;
                return;
            }
        }
    }
}

// The marking block as the ball-player selection reads it.
std::uint8_t plAiMarkTarget(const game::Player* player)
{
    const auto* p = game::teamPlayerOf(player);
    // The cast is there because the accessor hands out a writable reference; the value is only
    // read. Anyone who is not a squad player reads as having no mark.
    return p != nullptr ? const_cast<game::TeamPlayer*>(p)->aiRecord.markTarget() : 0;
}

std::uint8_t plAiThreatLevel(const game::Player* player)
{
    const auto* p = game::teamPlayerOf(player);
    return p != nullptr ? p->threatLevel : 0;
}

std::uint8_t plAiPresetMarkMode(const game::Player* player)
{
    const auto* p = game::teamPlayerOf(player);
    return p != nullptr ? p->presetMarkMode : 0;
}

// Clears marks that have lost their point: a marker who cannot mark, a
// target no longer threatening, a marker yielding to a team-mate.
void gameAiDropStaleMarks(std::uint8_t defend)
{
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(defend) + k);
        if (p == nullptr || mk::target(p) == 0)
            continue;
        if (plAiCannotMark(p)) {
            plAiClearMarking(p);
            continue;
        }
        const game::TeamPlayer* t = mk::stored(mk::target(p));
        // Only a level of 0 ends the mark here. An attacker is listed above 66 but keeps his
        // marker on the way down, so a level hovering around 66 does not make marks come and go.
        if (t != nullptr && t->threatLevel == 0)
            plAiClearMarking(p);
        // Clearing takes effect at once, so team-mates later in the loop no longer see this player
        // as sharing their target. If the mark was already cleared above, the test simply answers
        // false.
        if (plAiYieldsMark(p))
            plAiClearMarking(p);
    }
}
