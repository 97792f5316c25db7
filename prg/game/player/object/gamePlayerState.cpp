// The player's state queries (play state, possession, readiness, motion
// and action classes), the ball target table, the counted handles, the sync
// precedence rule and the angle helpers.
#include <algorithm>
#include <iterator>
#include <new>

#include "prg/datman/player/datmanAbility.h"

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

// ------------------------------------------------------------ match-wide values

plMatchShared& plShared()
{
    // One per match: a new match (the match counter moved on) starts from
    // the defaults.
    static plMatchShared shared;
    // The two start values differ, so the first call resets the values even when no match exists.
    // Having no match counts as an id of its own: leaving a match clears the shared values, ball
    // target table included, and the next match clears them again. The returned reference stays
    // good, but what it refers to can be reset by a later call.
    static std::uint32_t forMatch = 0xFFFFFFFFu;
    const game::MatchState* m = game::gameMatch();
    const std::uint32_t id = m != nullptr ? m->matchCount : 0xFFFFFFFEu;
    if (id != forMatch) {
        shared = plMatchShared{};
        forMatch = id;
    }
    return shared;
}

// ------------------------------------------------------------ counted handles

sysRefHandle gamePlayerHandleMake(void* value)
{
    // Allocation failure comes back as a null handle rather than an exception. The comparisons
    // below read a null handle as a null value, and the release ignores it.
    auto* b = new (std::nothrow) sysRefBlock;
    if (b == nullptr)
        return nullptr;
    b->value = value;
    b->alive = 1;
    // The caller starts with the one reference and gives it back through sysRefHandleRelease.
    b->count = 1;
    return b;
}

void sysRefHandleRelease(sysRefHandle* handle)
{
    if (handle == nullptr || *handle == nullptr || (*handle)->alive == 0)
        return;
    // Deletes the block and clears the caller's handle only when the last reference goes. While
    // others remain, the caller's pointer is left set although its reference is spent, so it must
    // not be released a second time.
    if (--(*handle)->count <= 0) {
        delete *handle;
        *handle = nullptr;
    }
}

void gamePlayerHandleRelease(sysRefHandle* handle) { sysRefHandleRelease(handle); }

// Compares the values behind the handles, not the handles, so two blocks around one object count
// as equal. The call uses up the reference passed in b and leaves a alone. As b is a copy, the
// caller's own variable is not cleared and must not be used again unless another reference is
// held.
bool sysRefHandleDiffers(sysRefHandle a, sysRefHandle b)
{
    // Both values are read before the release, which may delete the block that b points to.
    const void* av = a != nullptr ? a->value : nullptr;
    const void* bv = b != nullptr ? b->value : nullptr;
    sysRefHandleRelease(&b);
    return av != bv;
}

// The counterpart of sysRefHandleDiffers, with the same rule: b's reference is spent by the call,
// a's is kept.
bool sysRefHandleEquals(sysRefHandle a, sysRefHandle b)
{
    const void* av = a != nullptr ? a->value : nullptr;
    const void* bv = b != nullptr ? b->value : nullptr;
    sysRefHandleRelease(&b);
    return av == bv;
}

// Decides whether code n may take the place of the pending code p. The tests run from the
// strictest p to the general case, so their order is the precedence. With p = 8, n = 4 passes, n =
// 3 is refused by the last test and n = 5 by the one before it.
bool gameSyncCodeMayReplace(std::uint16_t p, std::uint16_t n)
{
    if (p == 0)
        return true;
    // These two give way only to a repeat of themselves.
    if (p == 2 || p == 69)
        return n == p;
    // These hold against every new code, their own repeat included.
    if (p == 47 || p == 48 || (p >= 61 && p <= 66))
        return false;
    // Weak newcomers: they get in only over an empty p, which was answered at the top.
    if (n == 5 || n == 6 || n == 7 || n == 9 || n == 10 || (n >= 50 && n <= 58))
        return false;
    if (n == 3)
        return p != 8;
    return true;
}

void gameStoppageRequestInit(gameEventRequest* request, std::uint8_t origin)
{
    if (request == nullptr)
        return;
    gameEventBuildHeader(request, origin, 6);
    request->tag = 1;
}

// ------------------------------------------------------------ angles

std::uint16_t plAngleDiff(std::uint16_t a, std::uint16_t b)
{
    // Angles are 16 bits with 65536 to the full turn, so the subtraction wraps by itself. For a =
    // 100 and b = 65436, d is 200; swapped, d is 65336 and folds back to 200. The result lies
    // between 0 and 32768, half a turn.
    const std::uint16_t d = static_cast<std::uint16_t>(a - b);
    return d > 32768 ? static_cast<std::uint16_t>(65536 - d) : d;
}

// The same difference in 256ths of a turn, rounded down, from 0 to 128. The thresholds used below
// read as 32 for 45 degrees, 48 for 67.5 and 80 for 112.5.
std::uint16_t plAngleDiff8(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(plAngleDiff(a, b) >> 8); }

std::uint16_t plTurnToward(std::uint16_t target, std::uint16_t current, std::uint16_t step)
{
    // Landing on the target when it is within one step keeps the angle from swinging back and
    // forth around it.
    if (plAngleDiff(target, current) <= step)
        return target;
    // The wrapped difference tells the shorter way. From 65000 to 1000 it is 1536, so the angle
    // climbs through zero: with a step of 500 it goes 65500, 464, 964, then 1000. An exact half
    // turn goes upward.
    const std::uint16_t up = static_cast<std::uint16_t>(target - current);
    return up <= 32768 ? static_cast<std::uint16_t>(current + step) : static_cast<std::uint16_t>(current - step);
}

// Takes its step as an amount per update at 60 updates a second and stretches it for other rates:
// 300 becomes 600 at 30. The argument order differs from plTurnToward, with the step first and the
// target last.
std::uint16_t plTurnTowardScaled(std::uint16_t step, std::uint16_t current, std::uint16_t target)
{
    const std::uint8_t fps = game::gameFps();
    std::uint32_t s = step;
    if (fps != 0)
        s = s * 60u / fps;
    // The limit comes before the narrowing cast, which would otherwise wrap a large step into a
    // small one.
    return plTurnToward(target, current, static_cast<std::uint16_t>(s > 0xFFFFu ? 0xFFFFu : s));
}

// Turns the way the caller names, even if it is the longer one: direction 0 adds the step, any
// other value subtracts it.
std::uint16_t plTurnTowardDir(std::uint16_t target, std::uint16_t current, std::int32_t direction, std::uint16_t step)
{
    // side is 1 when the target lies upward, while direction 0 means upward, so equal values mean
    // turning away from the target. From 900 to 1000 with a step of 200, direction 0 stops at
    // 1000, but direction 1 moves on to 700 without the landing test, which would cut the long way
    // round short.
    const std::int32_t side = static_cast<std::uint16_t>(target - current) <= 32768 ? 1 : 0;
    const std::uint16_t moved = direction == 0 ? static_cast<std::uint16_t>(current + step)
                                               : static_cast<std::uint16_t>(current - step);
    if (side == direction)
        return moved;
    if (plAngleDiff(target, current) <= step)
        return target;
    return moved;
}

std::int32_t plMotionFrameCount(std::int32_t frames, float step)
{
    // With 30 frames and a factor of 2, a step of 2 gives (30 + 1) / 2, cut to 15. A step of 3 has
    // its end at 29 and passes it on the tenth update, at 30.
    const float F = game::gameFrameFactor();
    // At the motion's own speed: the frames over the frame factor, rounded
    // to the nearest update, uncapped.
    if (step == F)
        return static_cast<std::int32_t>((static_cast<float>(frames) + F / 2.0f) / F);
    // Any other speed: the first update whose summed frames pass the end
    // less half a frame factor; a start at or past the end takes one.
    const float last = static_cast<float>(frames) - F / 2.0f;
    float sum = 0.0f;
    for (std::int32_t k = 1; k < 255; ++k) {
        sum += step;
        if (sum > last)
            return k;
    }
    // The bound also ends the loop for a step of zero or below, whose sum would never pass a
    // positive end.
    return 255;
}

// ------------------------------------------------------------ motion classes

namespace {

template <std::size_t N>
bool inList(std::uint32_t v, const std::uint16_t (&list)[N])
{
    for (std::uint16_t x : list)
        if (x == v)
            return true;
    return false;
}

// Equal neighbours fail too, so the check catches a motion entered twice as well as one out of
// place.
template <std::size_t N>
constexpr bool strictlyAscending(const std::uint16_t (&list)[N])
{
    for (std::size_t i = 1; i < N; ++i)
        if (list[i - 1] >= list[i])
            return false;
    return true;
}

}  // namespace

// Asked on every touch-motion test of every player: a binary search over
// the ascending list.
bool plIsBallTouchMotion(std::uint32_t id)
{
    static constexpr std::uint16_t kTouch[] = {
        7, 8, 10, 11, 12, 13, 15, 28, 31, 32, 54, 55, 57, 62, 66, 71, 73, 75, 77, 79, 81, 82, 84, 88, 99, 137, 201,
        203, 204, 206, 208, 209, 210, 211, 212, 214, 217, 219, 221, 227, 228, 235, 236, 237, 238, 239, 240, 241,
        244, 245, 246, 247, 248, 250, 251, 252, 253, 255, 256, 262, 267, 280, 313, 345, 356, 359, 360, 366, 368,
        374, 382, 392, 403, 418, 431, 442, 443, 445, 449, 459, 460, 468, 483, 487, 490, 502, 503, 504, 505, 554,
        556, 557, 587, 588, 592, 597, 598, 599, 612, 615, 621, 658, 659, 661, 662, 674, 675, 693, 694, 695, 696,
        697, 698, 699, 701, 702, 713, 714, 716, 731, 733, 737, 783, 787, 802, 835, 856, 860, 875, 876, 877, 878,
        879, 880, 881, 882, 907, 908, 912, 918, 919, 920, 924, 928, 933, 934, 937, 938, 943, 977, 989, 993, 995,
        1026, 1056, 1057, 1065, 1083, 1084, 1155, 1157, 1173, 1174, 1183, 1185, 1186, 1193, 1194, 1234, 1235,
        1236, 1256, 1279, 1280, 1934, 1941, 1943, 1952, 1955, 1959, 1960, 1961, 1962, 1965, 1966, 1967, 2004,
    };
    static_assert(strictlyAscending(kTouch), "the touch motions must stay in ascending order");
    // The search relies on the order asserted above. A new motion has to go in at its sorted place
    // or the build stops.
    return std::binary_search(std::begin(kTouch), std::end(kTouch), id);
}

namespace game {

namespace {

Manager* mgr() { return Manager::current(); }

bool stoppageSet(const MatchState* s) { return s != nullptr && s->status.byte(MatchStatus::kStoppageActive) != 0; }

// The newest entry of the toucher log is a slot number, whereas possessor below gives a player id.
// The two are different numberings: compare the first with st.slot and the second with
// st.playerId.
std::uint8_t holderSlot(const MatchState* s) { return s != nullptr ? s->gameToucherLog[0] : 255; }

// Filters out both 0 and the 255 that holderSlot gives without a match, so it has to come before a
// lookup by holder slot.
bool isSlot(std::uint8_t v) { return v >= 1 && v <= 22; }

std::uint8_t possessor(const MatchState* s) { return s != nullptr ? s->ballControllerId : 0xFF; }

bool keeperHolds(const MatchState* s) { return s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0; }

std::int32_t motionOf(const Player* p) { return plMotionId(p->anime); }

// Guards code that reads the animator directly, as it covers both a missing animator and one that
// is not ready yet.
bool bound(const Player* p) { return p->anime != nullptr && p->anime->isReady(); }

std::uint32_t frames(std::uint32_t n) { return gameScaleFrames(n); }

}  // namespace

}  // namespace game

bool gameIsPlayOn()
{
    using namespace game;
    const MatchState* s = gameMatch();
    // During a stoppage the phase is not consulted: play counts as on only for reason 5, once the
    // restart counter is at 0 and the rule bit is set. Without a stoppage, phase 1 alone turns
    // play off, and a missing manager leaves it on.
    if (stoppageSet(s)) {
        return s->status.byte(MatchStatus::kStoppageReason) == 5 && gameRestartCounter() == 0 &&
               gameRefereeDesignatedRuleBit(2);
    }
    const Manager* m = mgr();
    return m == nullptr || m->phase != 1;
}

std::uint8_t gamePlayMode()
{
    using namespace game;
    const MatchState* s = gameMatch();
    // A keeper's hold is asked first because it gives 1 whether or not play is on. After it, 0
    // covers open play and a type 4 restart with a waiting slot, and 2 is what remains.
    if (keeperHolds(s))
        return 1;
    if (gameIsPlayOn())
        return 0;
    if (s != nullptr && s->restartType == 4 && s->restartWaitSlot != 255)
        return 0;
    return 2;
}

std::int32_t gameCountPlayersInAction(std::uint8_t side, std::uint8_t action)
{
    using namespace game;
    const Manager* m = mgr();
    if (m == nullptr)
        return 0;
    std::int32_t n = 0;
    // Slots count from 1. Players whose animator is not ready are left out even if their action
    // matches.
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const Player* p = m->getPlayerRef(slot);
        if (p != nullptr && bound(p) && p->st.side == side && p->st.action == action)
            ++n;
    }
    return n;
}

namespace game {

bool Player::isOffBall()
{
    const MatchState* s = gameMatch();
    if (stoppageSet(s)) {
        // The side that defends the restart.
        const std::uint8_t side = gameActorKind(st.playerId) == 1 ? 1 : 0;
        return s->gameSideLostBall[side] != 0;
    }
    // Outside a stoppage, a ball with no valid holder makes both sides off the ball, and so does a
    // holder who can't be looked up. isOpponentInPossession answers false in those two cases, so
    // the queries can't stand in for each other.
    const std::uint8_t h = holderSlot(s);
    if (!isSlot(h))
        return true;
    const Player* other = mgr() != nullptr ? mgr()->getPlayerRef(h) : nullptr;
    return other == nullptr || other->st.side != st.side;
}

bool Player::isOpponentInPossession()
{
    const std::uint8_t h = holderSlot(gameMatch());
    if (!isSlot(h))
        return false;
    const Player* other = mgr() != nullptr ? mgr()->getPlayerRef(h) : nullptr;
    return other != nullptr && other->st.side != st.side;
}

bool Player::isInBallControl()
{
    const MatchState* s = gameMatch();
    if (possessor(s) == st.playerId)
        return true;
    const Manager* m = mgr();
    const std::uint16_t touch = (m != nullptr && m->ball != nullptr) ? m->ball->touchKind : 0;
    // The limit is 1024 squared, to match the squared distance. The latest toucher keeps control
    // inside it only while the touch kind is 0 or 5; action 1 needs just the distance.
    if (holderSlot(s) == st.slot && (touch == 0 || touch == 5) && st.ballDistSq < 1048576)
        return true;
    return st.action == 1 && st.ballDistSq < 1048576;
}

bool Player::isBallChaser()
{
    // Slots 1 to 11 are side 0 and 12 to 22 side 1. The same split is used wherever a side is
    // taken from a slot.
    const std::uint8_t side = st.slot > 11 ? 1 : 0;
    const std::uint8_t a = gameSideBallPlayer(side, 0), b = gameSideBallPlayer(side, 1);
    if (st.slot == a || st.slot == b)
        return true;
    const Manager* m = mgr();
    if (m == nullptr || m->cursors == nullptr)
        return false;
    const Player* pa = isSlot(a) ? m->getPlayerRef(a) : nullptr;
    const Player* pb = isSlot(b) ? m->getPlayerRef(b) : nullptr;
    // The asking player's own slot plays no part here: when both ball players of his side are
    // human controlled, the answer is true for whoever on that side asks.
    return pa != nullptr && pb != nullptr && m->cursors->isHumanPlayer(pa) && m->cursors->isHumanPlayer(pb);
}

// One of the two players the team AI keeps closest in support of its side's
// ball players.
bool Player::isDesignatedSlot()
{
    const std::uint8_t side = st.slot > 11 ? 1 : 0;
    return st.slot == gameAiCloseSupportSlot(side, 0) || st.slot == gameAiCloseSupportSlot(side, 1);
}

bool Player::isBallOrRestartPlayer()
{
    const std::uint8_t side = st.slot > 11 ? 1 : 0;
    // Unlike isBallChaser, this takes only the first of the side's two ball players, then adds the
    // two support slots.
    return st.slot == gameSideBallPlayer(side, 0) || isDesignatedSlot();
}

namespace {

// The keeper state shared by the own and the opposing keeper's query.
bool keeperOccupied(const Player* self, bool own)
{
    const Manager* m = mgr();
    if (m == nullptr)
        return false;
    const bool firstSide = self->st.slot < 12;
    // Keepers are looked up at slots 1 and 12. For a player in slot 15, firstSide is false, so
    // asking for his own keeper gives 12 and for the opposing one 1.
    const std::uint8_t slot = (firstSide == own) ? 1 : 12;
    const Player* k = m->getPlayerRef(slot);
    if (k == nullptr)
        return false;
    const std::uint8_t a = k->st.action;
    if (a == 48 || a == 131 || a == 132 || a == 158)
        return true;
    // In this action a keeper who touched last, stands within 256 of the ball and has it moving
    // below 4096 counts as free. Otherwise the opposing keeper is occupied at once, while one's
    // own still depends on the motion test below.
    if (a == 137) {
        const MatchState* s = gameMatch();
        const std::int32_t ballSpeed = m->ball != nullptr ? m->ball->speed : 0;
        if (holderSlot(s) == k->st.slot && k->st.ballDist < 256 && ballSpeed < 4096)
            return false;
        if (!own)
            return true;
    }
    const std::int32_t motion = motionOf(k);
    return motion == 440 || motion == 786;
}

}  // namespace

bool Player::isOwnKeeperOccupied() { return keeperOccupied(this, true); }
bool Player::isOpposingKeeperOccupied() { return keeperOccupied(this, false); }

bool Player::isInSideHalf()
{
    const float x = getPositionRef()[0];
    return st.attackDir >= 0 ? x < 0.0f : x >= 0.0f;  // the half his side defends this period
}

std::int32_t Player::staminaPercent()
{
    std::int32_t capacity = 0;
    const std::int32_t stamina = gamePlayerStamina(this, &capacity);
    // An entry without a capacity reads as fresh rather than dividing by 0.
    return capacity != 0 ? stamina * 100 / capacity : 100;
}

bool Player::teamEntryMark() { return data != nullptr && data->byte(SquadEntry::kAvailable + 2) != 0; }

bool Player::isLocked()
{
    // A player without a ready animator counts as locked, and through this as busy. The early
    // return also lets the code below read anime->motionRecord without a null test.
    if (!bound(this))
        return true;
    if (plMotionContactKind(anime) == 19)
        return true;
    static const std::uint16_t kLockedMotions[] = {9,   12,  72,  205, 232, 255,  278,  398,  405,  409,  694,  734,
                                                   735, 794, 824, 839, 840, 860,  883,  924,  925,  926,  928,  1018,
                                                   1019, 1032, 1055, 1084, 1198, 1199, 1239, 1279, 1280, 1399, 1409};
    const std::int32_t motion = motionOf(this);
    if (inList(static_cast<std::uint32_t>(motion), kLockedMotions))
        return true;
    if (motion == 239 || motion == 597 || motion == 615) {
        const std::int32_t release = plMotionRelease(anime);
        const std::int32_t f = plMotionFrame(anime);
        const std::int32_t contact = anime->motionRecord != nullptr ? plMotionContactFrame(anime) : 0;
        // These three motions lock from the contact frame through the release frame, both
        // included. With no release frame they lock for their whole length. Outside the window the
        // action tests still decide.
        if (release == 0 || (contact <= f && f <= release))
            return true;
    }
    static const std::uint16_t kLockedActions[] = {12, 13, 16, 17, 18, 20, 31,  32,  33,  34,  36,  37,  38,
                                                   39, 40, 41, 44, 48, 50, 51,  53,  54,  66,  68,  70,  71,
                                                   72, 79, 131, 135, 137, 138, 140, 143, 144, 145, 173, 255};
    const std::uint8_t a = st.action;
    if (inList(a, kLockedActions))
        return true;
    if (a == 130 || a == 157 || a == 163 || a == 224 || a == 253)
        return false;
    // High actions lock unless excepted above: 129 does, 130 does not. A new action numbered from
    // 128 up is therefore locked by default.
    return a >= 128;
}

bool Player::isBusy()
{
    // Whatever locks a player also makes him busy, so the tests below only widen isLocked and
    // can't undo it.
    if (!bound(this) || isLocked())
        return true;
    static const std::uint16_t kBusy[] = {2,  4,  6,  8,  9,  10, 11,  12,  13,  14,  15,  16,  17,  18,  20,
                                          26, 30, 31, 32, 33, 34, 36,  37,  38,  39,  40,  41,  42,  44,  46,
                                          50, 51, 53, 54, 64, 65, 66,  67,  68,  70,  72,  79,  131, 135, 137,
                                          138, 140, 143, 144, 145, 147, 173, 251, 255};
    const std::uint8_t a = st.action;
    if (inList(a, kBusy))
        return true;
    if (a == 27 || a == 130 || a == 157 || a == 163 || a == 253)
        return false;
    if (a == 5) {
        const std::uint16_t s = st.subState;
        if (s == 1 || s == 128 || s == 129 || s == 130 || s == 144)
            return false;
        const Manager* m = mgr();
        const MatchState* ms = gameMatch();
        // Entry 1 of the log is the touch before the newest one. With the pass state at 1, the
        // player in that entry is not held busy by action 5.
        if (m != nullptr && m->ball != nullptr && m->ball->passState == 1 && ms != nullptr &&
            ms->gameToucherLog[1] == st.slot)
            return false;
        return true;
    }
    if (a == 24) {
        // Action 24 keeps a player busy only while his side is off the ball, and then not in these
        // three motions.
        if (!isOffBall())
            return false;
        const std::int32_t motion = motionOf(this);
        return !(motion == 36 || motion == 856 || motion == 859);
    }
    if (a == 48) {
        Manager* m = mgr();
        return m == nullptr || !m->isControlMode(5);
    }
    return a >= 131;
}

bool Player::isLockedRef(std::int32_t)
{
    // Looked up again by slot, as the handle's player.
    Manager* m = mgr();
    // A slot outside 1 to 22, a missing manager or an empty slot all fall back to this object, so
    // the question still gets an answer.
    Player* p = (m != nullptr && isSlot(st.slot)) ? m->getPlayerRef(st.slot) : this;
    return (p != nullptr ? p : this)->isLocked();
}

bool Player::isBusyRef(std::int32_t)
{
    Manager* m = mgr();
    Player* p = (m != nullptr && isSlot(st.slot)) ? m->getPlayerRef(st.slot) : this;
    return (p != nullptr ? p : this)->isBusy();
}

bool Player::isSettledForPlay()
{
    const MatchState* s = gameMatch();
    if (keeperHolds(s))
        return false;
    const bool freeKick = s != nullptr && s->restartType == 4 && s->restartWaitSlot != 255;
    if (!gameIsPlayOn() && !freeKick)
        return false;
    const std::int32_t motion = motionOf(this);
    // These motions count as settled at any frame, so they are tested before the release frame,
    // whose absence means not settled.
    if (motion == 0 || motion == 447 || motion == 1047 || motion == 1049 || motion == 1050)
        return true;
    const std::int32_t f = plMotionFrame(anime);
    if (motion == 188)
        return f >= 15;
    const std::int32_t release = plMotionRelease(anime);
    if (release == 0)
        return false;
    return f >= release;
}

bool Player::isInterruptible()
{
    // An opponent this near makes the player interruptible whatever he is doing; the motion tests
    // matter only when none is.
    if (distToNearestOpponent() <= 262144)
        return true;
    const std::int32_t motion = motionOf(this);
    const std::int32_t f = plMotionFrame(anime);
    if (motion == 588 && f > 4)
        return false;
    const std::int32_t kind = plMotionContactKind(anime);
    if (kind == 8 || kind == 9 || kind == 10 || kind == 14) {
        const std::int32_t release = plMotionRelease(anime);
        // With a release at frame 20, frames 5 to 19 refuse an interruption. A release of 0 leaves
        // the window empty, so the motion stays open throughout.
        if (f >= 5 && f < release)
            return false;
    }
    return true;
}

bool Player::shouldLeaveBall()
{
    if (st.action == 251)
        return false;
    const MatchState* s = gameMatch();
    Manager* m = mgr();
    const std::uint8_t owner = possessor(s);
    const std::uint8_t side = st.slot > 11 ? 1 : 0;
    // A player of a role other than 0 who doesn't own the ball stays only if he is human
    // controlled or is his side's second ball player.
    if (st.role != 0 && owner != st.playerId) {
        const bool human = m != nullptr && m->cursors != nullptr && m->cursors->isHumanPlayer(this);
        if (!human && st.slot != gameSideBallPlayer(side, 1))
            return true;
    }
    if (m != nullptr && m->ball != nullptr) {
        const Ball* b = m->ball;
        if (b->pathX[0] > 13721.0f || b->pathX[0] < -13721.0f)
            return true;
        // The cast drops the fraction, so 8856.9 still counts as inside and 8857 is the first
        // value out. The x limits compare the float itself and let exactly 13721 pass.
        const auto z = static_cast<std::int32_t>(b->pathZ[0]);
        if (z >= 8857 || z <= -8857)
            return true;
    }
    if (m != nullptr && m->phase == 5 && m->isPlayMode())
        return true;
    const auto f2 = static_cast<float>(frames(2));
    const std::uint16_t touch = (m != nullptr && m->ball != nullptr) ? m->ball->touchKind : 0;
    if (owner != st.playerId && touch == 11 && f2 >= st.kickClock)
        return true;
    // Ball action 65 holds the player on the ball against the tests below, but not against those
    // above, which have already returned.
    if (getBallAction() == 65)
        return false;
    if (plIdEquals(&owner, &st.playerId))
        return false;
    if (keeperHolds(s))
        return true;
    if (gameIsPlayerId(&owner) && owner != st.playerId)
        return true;
    if (holderSlot(s) == st.slot)
        return false;
    // Here no player owns the ball and someone else touched it last. He leaves only while the kick
    // clock is at most two scaled frames.
    return f2 >= st.kickClock;
}

bool Player::hasReactedToBall()
{
    const MatchState* s = gameMatch();
    const Manager* m = mgr();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    const float k = st.kickClock;
    const auto fr = [](std::uint32_t n) { return static_cast<float>(frames(n)); };
    // The distance limit is 2560 squared. The tests that follow are a cascade in which the first
    // match answers, so moving one changes which rule wins.
    if (k >= fr(16) && st.ballDistSq < 6553600)
        return true;
    const std::uint8_t owner = possessor(s);
    const bool none = owner == 0xFF;
    const bool ownerIsPlayer = !none && gameActorKind(owner) <= 1;
    const plBallTargetEntry* e = plBallTargetOf(st.playerId, st.slot);
    // With reactFlag at 1 the clock alone is not enough here: a player has to own the ball. Past
    // this block, either the clock is below 16 scaled frames or the flag is 1 with no player
    // owning the ball, so the later test for 16 or more can pass only in the second case.
    if (e != nullptr && e->reactFlag == 1) {
        if (ownerIsPlayer)
            return true;
    } else if (k >= fr(16)) {
        return true;
    }
    if (!ownerIsPlayer && k <= fr(8))
        return false;
    const std::uint16_t ballDir = b != nullptr ? b->dir : 0;
    const std::int32_t ballSpeed = b != nullptr ? b->speed : 0;
    const float ballV = b != nullptr ? b->vspeed : 0.0f;
    // The limit is 4608 squared. From that distance to his own goal on, running and facing within
    // 67.5 degrees of the ball's direction at speed is enough, as is being off the ball with the
    // base facing at least 112.5 degrees away from it.
    if (st.ownGoalDistSq >= 21233664) {
        if (plAngleDiff8(st.moveDir, ballDir) <= 48 && plAngleDiff8(st.facing, ballDir) <= 48 && st.speed > 5888)
            return true;
        if (isOffBall() && plAngleDiff8(st.baseFacing, ballDir) >= 80)
            return true;
    }
    const std::uint32_t sw = isInMotionGroup0() ? 48 : 56;
    if (ballSpeed > 8192 && k <= fr(sw) && ballV < -1504.0f)
        return false;
    const float ballY = b != nullptr ? b->pos[1] : 0.0f;
    if (k >= fr(16) && ballSpeed < 8192 && ballY > -96.0f)
        return true;
    if (st.speed > 5376 && plAngleDiff8(st.ballAngle, st.facing) >= 80 && st.ballDist > 3584)
        return false;
    if (b != nullptr && b->pathY[0] > -384.0f && (ballV < 6016.0f && ballV > -6016.0f))
        return true;
    // A higher r shortens the waits. At 50 the player needs 28 - 5 = 23 frames here, and at the
    // end 40 - 5 = 35 when slow or 48 - 5 = 43 when moving faster, all scaled to the frame rate.
    const std::int32_t r = datmanScaleAbove(ability(8), 50);
    if (k < fr(static_cast<std::uint32_t>(28 - r / 10)))
        return false;
    if (st.role == 0 && ability2(27) > 80) {
        if (plAngleDiff8(st.ballAngle, st.facing) <= 32 && plAngleDiff8(ballDir, st.ballAngle) >= 120)
            return true;
    }
    if (b != nullptr) {
        std::uint32_t i = frames(static_cast<std::uint32_t>(r / 20));
        // Keeps the look ahead on the path at index 223 or below, the same top value getBallTarget
        // allows for the target frame.
        if (i > 223)
            i = 223;
        if (static_cast<float>(b->pathVspeed[i]) < -2256.0f)
            return false;
    }
    if (st.speed < 2048)
        return k >= fr(static_cast<std::uint32_t>(40 - r / 10));
    return k >= fr(static_cast<std::uint32_t>(48 - r / 10));
}

// ---- motion classes

bool Player::isInMotionGroup0()
{
    static const std::uint16_t k[] = {0, 25, 302, 423, 447, 586, 1150};
    return inList(static_cast<std::uint32_t>(motionOf(this)), k);
}

bool Player::isInMotionGroup46()
{
    const std::int32_t m = motionOf(this);
    return m == 46 || m == 592;
}

bool Player::isInMotionGroup209()
{
    static const std::uint16_t k[] = {209, 213, 214, 215, 244, 246, 730, 747, 1079, 1085};
    return inList(static_cast<std::uint32_t>(motionOf(this)), k);
}

// Returns a class, not a flag. isInContactKindSet rejects only class 1, so a caller that tests for
// nonzero asks a wider question.
std::int32_t Player::isInMotionGroup39()
{
    const std::int32_t m = motionOf(this);
    if ((m >= 39 && m <= 42) || m == 664 || m == 708)
        return 1;
    if ((m >= 864 && m <= 870) || m == 969)
        return 2;
    return 0;
}

// Falls, dives and the long strikes: no new kick starts in them. The three
// instep strikes count only while the animator is between contact and
// release (or has no release frame).
bool Player::isInMotionGroupC()
{
    static const std::uint16_t k[] = {9, 12, 72, 205, 232, 255, 824, 839, 840, 860, 883, 924, 925, 926, 928, 1018, 1019};
    const std::int32_t motion = motionOf(this);
    if (inList(static_cast<std::uint32_t>(motion), k))
        return true;
    // The readiness test is needed here because the contact frame is read through the animator;
    // isLocked has made the same test before its matching window.
    if ((motion == 239 || motion == 597 || motion == 615) && bound(this)) {
        const std::int32_t release = plMotionRelease(anime);
        const std::int32_t f = plMotionFrame(anime);
        const std::int32_t contact = anime->motionRecord != nullptr ? plMotionContactFrame(anime) : 0;
        return release == 0 || (contact <= f && f <= release);
    }
    return false;
}

bool Player::isInMotionGroupB()
{
    // Contact kind 1 rules a motion out before the list is tried. Motions 24 and 408 are ruled out
    // only afterwards, so that speed can't bring them in.
    if (plMotionContactKind(anime) == 1)
        return false;
    static const std::uint16_t k[] = {17, 20, 21, 22, 23, 190, 872, 1201, 1208};
    const std::int32_t m = motionOf(this);
    if (inList(static_cast<std::uint32_t>(m), k))
        return true;
    if (m == 24 || m == 408)
        return false;
    return st.speed > 7424;
}

bool Player::motionClassA()
{
    const std::int32_t m = motionOf(this);
    if (m == 19 || m == 193 || m == 200 || m == 850)
        return true;
    if (m == 367)
        return false;
    return plMotionContactKind(anime) == 1;
}

std::int32_t Player::motionSideClass()
{
    const std::int32_t m = motionOf(this);
    if (m == 46 || m == 592)
        return 2;
    if (m == 193)
        return 1;
    const std::uint16_t d = plAngleDiff8(st.moveDir, st.facing);
    // Moving sideways: the direction of travel lies 67.5 to 112.5 degrees off the facing, to
    // either side, at a speed of 2560 or more.
    return (st.speed >= 2560 && d >= 48 && d <= 80) ? 1 : 0;
}

bool Player::isInContactKindSet()
{
    if (isInMotionGroup39() == 1 || motionOf(this) == 478)
        return false;
    const std::int32_t k = plMotionContactKind(anime);
    return k == 0 || k == 3 || k == 4 || k == 13;
}

bool Player::isMovingAhead()
{
    static const std::uint16_t k[] = {3,   17,  18,  20,  21,  22,  23,  34,  35,  49,  104, 106, 107, 109,
                                      110, 182, 183, 187, 190, 191, 194, 195, 196, 197, 198, 199, 200, 704,
                                      842, 843, 844, 845, 848, 854};
    // The list goes before motionClassA because motion 200 is in both and has to count as moving
    // ahead. Motions 19, 193 and 850 are in that class alone and come out false.
    if (inList(static_cast<std::uint32_t>(motionOf(this)), k))
        return true;
    if (motionClassA())
        return false;
    return plAngleDiff8(st.moveDir, st.facing) <= 32;
}

bool Player::isInActionGroupA()
{
    const std::uint8_t a = st.action;
    return !(a == 5 || a == 6 || a == 16 || a == 17 || a == 20 || a == 24 || a == 69);
}

// ------------------------------------------------------------ ball target table

void Player::clearBallTarget()
{
    // Slot 0 has to stop here: plBallTargetOf would map it to the first place of the side, and
    // another player's entry would be cleared.
    if (st.slot == 0)
        return;
    plBallTargetEntry* e = plBallTargetOf(st.playerId, st.slot);
    // Only the flags go to 255. The points, frames and stamp stay, and others can still read the
    // shared target until it is too old.
    e->ownFlag = 255;
    e->reactFlag = 255;
}

void Player::storeBallTarget()
{
    Manager* m = mgr();
    if (st.slot == 0 || m == nullptr)
        return;
    // Fills both halves of the entry from the match-wide result point. The player reads the own
    // half back, everyone else the shared half, and one stamp dates both.
    plBallTargetEntry* e = plBallTargetOf(st.playerId, st.slot);
    e->ownFlag = 0;
    for (int i = 0; i < 3; ++i)
        e->ownPoint[i] = e->sharedPoint[i] = m->actors.ballResultPoint[i];
    e->stamp = plShared().frameCounter;
    const std::uint8_t f = m->ball != nullptr ? m->ball->targetFrame : 255;
    e->ownFrame = e->sharedFrame = f;
}

void Player::storeBallTargetFor(float x, float y, float z, std::int32_t frame)
{
    if (st.slot == 0)
        return;
    // Writes the shared point and frame only, so the player's own half can hold a different
    // target. The stamp is not renewed here.
    plBallTargetEntry* e = plBallTargetOf(st.playerId, st.slot);
    e->ownFlag = 0;
    e->sharedPoint[0] = x;
    e->sharedPoint[1] = y;
    e->sharedPoint[2] = z;
    e->sharedFrame = static_cast<std::uint16_t>(frame);
}

void Player::stampBallTarget()
{
    Manager* m = mgr();
    if (st.slot == 0)
        return;
    // Renews the stamp and the own frame without touching the points, which keeps the stored
    // target alive. The new stamp makes the shared half look fresh as well.
    plBallTargetEntry* e = plBallTargetOf(st.playerId, st.slot);
    e->ownFlag = 0;
    e->stamp = plShared().frameCounter;
    e->ownFrame = (m != nullptr && m->ball != nullptr) ? m->ball->targetFrame : 255;
}

bool Player::getBallTarget(Player* asker)
{
    Manager* m = mgr();
    Ball* ball = m != nullptr ? m->ball : nullptr;
    auto setFrame = [ball](std::int32_t f) {
        if (ball != nullptr)
            ball->targetFrame = static_cast<std::uint8_t>(f);
    };
    if (st.slot == 0) {
        setFrame(255);
        return false;
    }
    const MatchState* s = gameMatch();
    const bool self = asker == this;
    std::int32_t w = 0;
    // The age a target may reach, in scaled frames: 10 for other askers, 3 for the player himself
    // when he owns the ball or is within 768 of it, and 6 when he is farther off.
    if (!self)
        w = static_cast<std::int32_t>(frames(10));
    else if (possessor(s) == st.playerId || st.ballDist < 768)
        w = static_cast<std::int32_t>(frames(3));
    else
        w = static_cast<std::int32_t>(frames(6));
    const plBallTargetEntry* e = plBallTargetOf(st.playerId, st.slot);
    std::int32_t age = plShared().frameCounter - e->stamp;
    // The counter can stand below the stamp, so the age is taken without its sign.
    if (age < 0)
        age = -age;
    // The result point is overwritten even when the call ends up returning false, so callers must
    // go by the return value before they trust the point.
    if (m != nullptr)
        for (int i = 0; i < 3; ++i)
            m->actors.ballResultPoint[i] = self ? e->ownPoint[i] : e->sharedPoint[i];
    if (age <= w && (!self || e->ownFlag != 255)) {
        // The stored frame counts from the stamp, so the age comes off: 40 stored 4 frames ago
        // gives 36. The limits of 1 and 223 apply before setFrame narrows to 8 bits, where 300
        // would turn into 44.
        const std::int32_t n = (self ? e->ownFrame : e->sharedFrame) - age;
        setFrame(n <= 0 ? 1 : n >= 224 ? 223 : n);
        return true;
    }
    // A stale target falls back on the shared frame, even for the player himself. Once that has
    // run out, the ball's owner gets the nearest frame, 1, and anyone else the farthest, 223.
    const std::int32_t n = e->sharedFrame - age;
    if (n <= 0)
        setFrame(possessor(s) == st.playerId ? 1 : 223);
    else
        setFrame(n >= 224 ? 223 : n);
    return false;
}

}  // namespace game

// The side comes from the player id and the place from the slot, with 11 entries to a side. A side
// 1 player in slot 14 has place 2 and so entry 13. A slot outside 1 to 22 gets place 0, so the
// result is not null but may be another player's entry.
plBallTargetEntry* plBallTargetOf(std::uint8_t playerId, std::uint8_t slot)
{
    const int side = gameActorKind(playerId) == 1 ? 1 : 0;
    const int first = slot >= 12 ? 12 : 1;
    int place = slot >= 1 && slot <= 22 ? slot - first : 0;
    if (place < 0 || place > 10)
        place = 0;
    return &plShared().ballTargets[side * 11 + place];
}
