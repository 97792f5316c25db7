// Questions about where a player stands and about the touch history: none
// of them changes anything.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

using namespace aidec;
using plai::absf;
using plai::entry;
using plai::isNumber;

namespace {

// History entries are matched by slot number, so a "touch by the player" below means an entry
// whose slot equals his.
bool by(const gameAiDecisionEntry& e, std::uint8_t n) { return e.slot() == n; }
// Slots 0 and 255 name no toucher, so the scans that use this test pass over such entries.
bool isToucher(std::uint8_t s) { return s != 0 && s != 255; }
// A value that isNumber rejects is looked up as slot 1, so sideOfNumber always gets a valid
// number.
std::uint8_t sideOfToucher(std::uint8_t s) { return plai::sideOfNumber(isNumber(s) ? s : 1); }

}  // namespace

// ------------------------------------------------------------ positions

namespace game {

// end picks a fixed end of the pitch: nonzero the negative x end, 0 the positive one. The player's
// attack direction plays no part.
bool plAiInPenaltyAreaAt(Player* player, std::int32_t end)
{
    if (player == nullptr)
        return false;
    const float x = player->st.pos[0];
    return absf(player->st.pos[2]) <= 5160.0f && (end != 0 ? x < -9264.0f : x > 9264.0f);
}

}  // namespace game

bool plAiInAttackedPenaltyArea(const game::Player* player)
{
    // Multiplying by the attack direction makes the attacked goal lie at positive x for both
    // sides. With a direction of -1, x = -10000 becomes 10000 and passes the 9264 limit.
    return player != nullptr && plai::dirOf(player) * player->st.pos[0] > 9264.0f && absf(player->st.pos[2]) < 5160.0f;
}

bool plAiInOwnPenaltyArea(const game::Player* player)
{
    return player != nullptr && plai::dirOf(player) * player->st.pos[0] < -9264.0f && absf(player->st.pos[2]) < 5160.0f;
}

// The sign tells the end of the pitch, not the team that defends it; 0 means outside both areas.
std::int32_t gameAiPenaltyAreaSide(float x, float z)
{
    if (absf(z) >= 5160.0f)
        return 0;
    return x < -9264.0f ? -1 : x > 9264.0f ? 1 : 0;
}

bool plAiGuardsOwnGoal(const game::Player* player)
{
    const game::Ball* b = plai::ball();
    if (player == nullptr || b == nullptr || absf(player->st.pos[2]) >= 5160.0f)
        return false;
    const float dir = plai::dirOf(player);
    const float e = dir * player->st.pos[0];
    const float bx = dir * b->pos[0];
    // Either of the two being deep enough will do: a player at -10000 with the ball at 0 passes,
    // while both short of -9456 fails. Only the player's width is tested, not the ball's.
    if (e > -9456.0f && bx > -9456.0f)
        return false;
    // The answer turns false again once player and ball are both past their limits near the goal
    // line; one of them alone does not change it.
    return !(e < -13593.0f && bx < -13465.0f);
}

bool plAiOpponentWithin(const game::Player* player, float rangeSq) { return plai::opponentWithin(player, rangeSq); }

std::uint8_t plAiRoleClass(std::uint8_t number)
{
    // 255 is no player's number here; it stands for the player gameAiTeamPlayers(1) names. Both
    // branches end in the overload that takes a player.
    if (number == 255)
        return plAiRoleClass(plai::player(gameAiTeamPlayers(1)));
    return plAiRoleClass(plai::player(number));
}

// ------------------------------------------------------------ the touch history

std::int32_t gameAiCountHistoryKind(std::int32_t kind, std::int32_t subKind)
{
    std::int32_t n = 0;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (!isToucher(e.slot()) || e.kindValue() != kind)
            continue;
        // subKind narrows the count for keeper entries only, and 0 accepts every keeper entry;
        // with other kinds it is ignored.
        if (kind == kKeeper && subKind != 0 && e.p8(kKeeperSub) != subKind)
            continue;
        ++n;
    }
    return n;
}

std::int32_t plAiConsecutiveTouches(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    std::int32_t n = 0;
    // Entry 0 is the newest, so this measures his unbroken run up to now and ends at the first
    // entry of another slot.
    while (n < 20 && by(entry(static_cast<std::uint32_t>(n)), player->st.slot))
        ++n;
    return n;
}

std::int32_t plAiCountStraightTouches(const game::Player* player)
{
    const game::Player* h = plai::possessor();
    if (player == nullptr || h == nullptr)
        return 0;
    std::int32_t n = 0;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        // The entries must be the possessor's, but their kept facing is compared with the present
        // facing of the player passed in. The first entry that fails ends the count, so later
        // matches add nothing.
        if (e.kindValue() != kOnBall || !by(e, h->st.slot) ||
            plAngleDiff(e.p16(kHeldFacing), player->st.facing) >= 0x800)
            break;
        ++n;
    }
    return n;
}

// Returns the index of the newest matching entry, pass or shot, or 255 for none. An entry of kind
// 0 ends the search.
std::uint8_t gameAiFindHistoryKick(std::int32_t variant)
{
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        const std::int32_t k = e.kindValue();
        if (k == 0)
            break;
        if (k == kPass && e.p8(kPassType) == (variant == 0 ? 6 : 12))
            return static_cast<std::uint8_t>(i);
        if (k == kShot && e.p32(kShotSub) == (variant == 0 ? 0 : 10))
            return static_cast<std::uint8_t>(i);
    }
    return 255;
}

std::uint32_t gameAiHolderPossessionTime(const gameAiDecision* record)
{
    const game::Player* h = plai::possessor();
    if (record == nullptr || h == nullptr || !by(record->history[0], h->st.slot))
        return 0;
    std::uint32_t i = 0;
    // Walks back to the oldest entry of the holder's unbroken run. If entries 0 to 2 are his and
    // entry 2 has frame 100, the result at frame 160 is 60. A run that fills the history is timed
    // from entry 19.
    while (i + 1 < 20 && by(record->history[i + 1], h->st.slot))
        ++i;
    // The signed 64-bit difference lets an entry frame later than the present one give 0 instead
    // of wrapping to a huge time.
    const std::int64_t d = static_cast<std::int64_t>(plai::frameNow()) - record->history[i].frame();
    return d > 0 ? static_cast<std::uint32_t>(d) : 0;
}

std::int32_t gameAiHolderRunState()
{
    const game::Player* h = plai::possessor();
    if (h == nullptr)
        return 0;
    const std::uint16_t a = h->st.action;
    // Both the action and the speed must fit; otherwise the state is 1. States 2 and 3 differ only
    // in whether entry 1 is an on-ball touch less than a quarter of a second old.
    if (!((a == 2 || a == 19 || a == 25) && h->st.speed > 0x800))
        return 1;
    const gameAiDecisionEntry& e1 = entry(1);
    return e1.kindValue() == kOnBall && plai::frameNow() - e1.frame() < plai::fps() / 4 ? 3 : 2;
}

bool gameAiHolderRecentFeint()
{
    const game::Player* h = plai::possessor();
    if (h == nullptr)
        return false;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        // The look back ends at the first entry that is not the holder's or is over five seconds
        // old, so a feint from an earlier spell does not count.
        if (!by(e, h->st.slot) || plai::frameNow() - e.frame() > 5 * plai::fps())
            break;
        if (e.kindValue() == kOnBall && e.p8(kHolderFeint) != 255)
            return true;
    }
    return false;
}

bool gameAiHolderEnteredBox()
{
    const game::Player* h = plai::possessor();
    const gameAiDecisionEntry& e1 = entry(1);
    // The entry before the latest must lie outside both areas. A move from x = 8000 to 9500 toward
    // the attacked goal counts, given a width inside the area.
    return h != nullptr && plAiInAttackedPenaltyArea(h) && gameAiPenaltyAreaSide(e1.x(), e1.z()) == 0;
}

std::int32_t gameAiBallPlayerContactState()
{
    const gameAiDecisionEntry& e0 = entry(0);
    const std::uint8_t n = e0.slot();
    // The latest toucher must still be the one gameSideBallPlayer gives for his side, or the
    // contact is treated as over.
    if (!isNumber(n) || gameSideBallPlayer(plai::sideOfNumber(n), 0) != n)
        return 0;
    const game::Player* p = plai::player(n);
    if (e0.kindValue() == kOnBall && p->st.action == 16)
        return 1;
    return p->st.action == 20 ? 2 : 0;
}

std::int32_t gameAiBallBounceStrength()
{
    const game::Ball* b = plai::ball();
    const gameAiDecision* d = plai::record();
    if (b == nullptr || d == nullptr || absf(b->pos[0]) >= 13521.0f || absf(b->pos[2]) >= 8785.0f ||
        d->bounceFlag == 0)
        return 0;
    return b->vspeed < -5264.0f ? 2 : 1;
}

bool gameAiRestartFreshKick()
{
    const gameAiDecision* d = plai::record();
    const game::Ball* b = plai::ball();
    if (d == nullptr || (d->flags & 1u) == 0)
        return false;
    const gameAiDecisionEntry& e0 = d->history[0];
    // The restart counts as fresh through its own bit or through a ball speed above 0x2000;
    // without a ball only the bit can decide.
    return e0.kindValue() == kRestart && e0.p8(kRestartSub) == 11 &&
           ((e0.p8(kRestartBits) & 1u) != 0 || (b != nullptr && b->speed > 0x2000));
}

std::uint8_t gameAiAssistProvider(std::uint8_t number)
{
    std::uint32_t i = 0;
    // Finds the player's newest entry, which must be a shot; an older shot behind another touch of
    // his gives 255.
    while (i < 20 && !by(entry(i), number))
        ++i;
    if (i >= 20 || entry(i).kindValue() != kShot)
        return 255;
    const std::uint32_t f = entry(i).frame();
    std::int32_t counted = 0;
    for (++i; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        if (by(e, number)) {
            // His own kTouch entries are skipped without being counted or timed.
            if (e.kindValue() == kTouch)
                continue;
            // Up to five other touches of his may precede the shot, each within four seconds of
            // it. At 60 frames a second, a shot at frame 1000 allows a touch at 900, since the gap
            // of 100 is under 240.
            const std::int64_t gap = static_cast<std::int64_t>(f) - e.frame();
            if (++counted >= 6 || gap > 4 * static_cast<std::int64_t>(plai::fps()) ||
                gap < -4 * static_cast<std::int64_t>(plai::fps()))
                return 255;
            continue;
        }
        if (e.kindValue() == kRestart)
            return 255;
        const std::uint8_t s = e.slot();
        if (s == 0)
            return 255;
        // The newest entry that is not his decides: an opponent there ends the search, even with a
        // team-mate's touch behind him.
        if (isToucher(s) && sideOfToucher(s) != plai::sideOfNumber(number))
            return 255;
        return s;
    }
    return 255;
}

bool plAiTouchIsOwnPlay(const game::Player* player)
{
    if (player == nullptr)
        return true;
    const std::uint8_t me = player->st.slot;
    const std::uint8_t side = plai::sideOf(player);
    std::uint32_t first = 0;
    while (first < 20 && !by(entry(first), me))
        ++first;
    // With no entry of his own, the newest entry serves as the starting point and time reference.
    if (first >= 20)
        first = 0;
    std::int32_t restart = -1;
    for (std::uint32_t i = first; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        const std::uint8_t s = e.slot();
        // Noted before the skip below, so a restart by the player himself or without a toucher
        // counts too. The oldest one passed is kept.
        if (e.kindValue() == kRestart)
            restart = static_cast<std::int32_t>(i);
        if (!isToucher(s) || s == me)
            continue;
        // The first other toucher settles the answer. False needs an opponent's shot within two
        // seconds of the starting entry, and either no restart in between or one closer than
        // gameAiStepFrames(10).
        if (sideOfToucher(s) == side)
            return true;
        if (e.kindValue() != kShot)
            return true;
        const std::int64_t gap = static_cast<std::int64_t>(e.frame()) - entry(first).frame();
        if (gap > 2 * static_cast<std::int64_t>(plai::fps()) || gap < -2 * static_cast<std::int64_t>(plai::fps()))
            return true;
        if (restart < 0)
            return false;
        const std::int64_t back = static_cast<std::int64_t>(entry(first).frame()) -
                                  entry(static_cast<std::uint32_t>(restart)).frame();
        return (back < 0 ? -back : back) >= static_cast<std::int64_t>(gameAiStepFrames(10));
    }
    return true;
}

std::uint8_t plAiAttributeTouch(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        const std::uint8_t s = e.slot();
        if (!isToucher(s))
            continue;
        const std::int32_t k = e.kindValue();
        // Kinds 1 to 5 count for any toucher, other kinds only for a player whose role is 0.
        if (!(k >= 1 && k <= 5) && plai::player(s)->st.role != 0)
            continue;
        // The first entry that counts decides alone: if it is over a second old or the other
        // side's, the touch goes to the player passed in.
        if (plai::frameNow() - e.frame() > plai::fps() || sideOfToucher(s) != plai::sideOf(player))
            return player->st.slot;
        return s;
    }
    return player->st.slot;
}

bool plAiWonBallFromOpponent(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const gameAiDecisionEntry& e0 = entry(0);
    const gameAiDecisionEntry& e1 = entry(1);
    const gameAiDecisionEntry& e2 = entry(2);
    const std::uint8_t side = plai::sideOf(player);
    if (e0.slot() == 0 || e1.slot() == 0 || e2.slot() == 0 || sideOfToucher(e1.slot()) == side ||
        sideOfToucher(e2.slot()) == side)
        return false;
    if (e1.kindValue() == kClearance && e1.pf(kClearLanding) > 37748736.0f)
        return false;
    if (!by(e0, player->st.slot))
        return false;
    const std::int32_t k = e0.kindValue();
    // A regain is enough by itself; a touch or interception needs the opponent's entry before it
    // to be an on-ball one.
    return k == kRegain || ((k == kTouch || k == kIntercept) && e1.kindValue() == kOnBall);
}

bool plAiJustLostBall(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t t = entry(0).slot();
    const gameAiDecisionEntry& e1 = entry(1);
    const std::int32_t k = e1.kindValue();
    // The loss must be immediate: the newest entry is an opponent's and the one before it his own,
    // of a listed kind.
    return isNumber(t) && plai::sideOfNumber(t) != plai::sideOf(player) && by(e1, player->st.slot) &&
           (k == 1 || k == 4 || k == 5 || k == 6 || k == 13 || k == 14);
}

std::int32_t plAiCountTouchTurns(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    // The mark follows the kept facing of his on-ball touches, oldest
    // first; each change of the mark is a turn.
    std::int32_t turns = 0;
    bool mark = false;
    for (std::int32_t i = 19; i >= 0; --i) {
        const gameAiDecisionEntry& e = entry(static_cast<std::uint32_t>(i));
        if (!by(e, player->st.slot) || e.kindValue() != kOnBall)
            continue;
        const std::uint16_t d = plAngleDiff(e.p16(kHeldFacing), player->st.baseFacing);
        // The gap between 0x3000 and 0x5000 keeps small swings from counting. Differences of
        // 0x1000, 0x6000, 0x4000 and 0x2000, oldest first, give two turns, as 0x4000 leaves the
        // mark alone.
        if (d > 0x5000 && !mark) {
            mark = true;
            ++turns;
        } else if (d < 0x3000 && mark) {
            mark = false;
            ++turns;
        }
    }
    return turns;
}
