// How a goalkeeper reads an opponent about to play the ball: whether he is
// committed to it, whether his motion strikes it within the next frames,
// and the timing class of the coming strike. Pure tests: nothing changes.
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

namespace {

using namespace plshot;

// The strike word of a diving header (motion 794): the diver's last strike
// result, which every strike starter sets to 0x1000 (a miss) and the strike
// at the contact frame to the contact distance, or 0x800 for a ball won
// from its holder. Only a close contact (below 64) counts as a strike.
std::int32_t strikeWord(const Player& o) { return o.strikeResult; }

bool inWindowGroup(std::int32_t m)
{
    return m == 10 || m == 12 || m == 13 || m == 203 || m == 236 || m == 239 || m == 257 || m == 259 || m == 701 ||
           m == 1052 || (m >= 1054 && m <= 1057);
}

bool inLateGroup(std::int32_t m)
{
    static const std::int32_t late[] = {201, 204, 206, 207, 208, 213, 215, 216, 217, 220, 221, 222, 223, 224, 225, 226,
                                        228, 231, 232, 238, 240, 241, 244, 245, 246, 248, 250, 251, 252, 258, 262, 431,
                                        833, 834, 837, 923, 924, 925, 926, 928, 929};
    for (std::int32_t v : late)
        if (v == m)
            return true;
    return false;
}

std::uint16_t touchState()
{
    const Ball* b = plMatchBall();
    return b != nullptr ? b->touchKind : 0;
}

// The loose ball struck within the last S(16) frames: no strike to read.
bool freshLooseBall(const Player& o) { return touchState() == 11 && o.st.kickClock <= static_cast<float>(frames(16)); }

std::int32_t distSqTo(const Player& o, const plBallPathPoint& p)
{
    return gameSquaredDistanceInt(o.st.pos[0], o.st.pos[2], p.x, p.z);
}

bool oneTouch(std::uint8_t a) { return (a >= 30 && a <= 34) || a == 41 || a == 42 || a == 66; }

// The 98 and 99 feints fool a keeper who faces away from the shooter.
bool feintFools(const Player& o, const Player& K, std::int32_t lo, std::int32_t F, std::int32_t hi)
{
    return d8(K.st.facing, o.st.facing) > 96 && F >= lo && F <= hi && d8(o.st.facing, o.st.goalAngle) <= 80 &&
           !pct(o.st.skillC - 30);
}

}  // namespace

bool Player::isOpponentCommitted(Player* o, Player* keeper, std::int32_t n)
{
    if (o == nullptr || keeper == nullptr)
        return false;
    const std::uint8_t a = o->st.action;
    const std::int32_t d = o->st.ballDistSq;
    const std::int32_t kd = keeper->st.ballDistSq;
    bool group = false;
    switch (a) {
    case 4:
        if (keeper->ability2(27) >= 75 && keeper->st.ballDist >= 640 && kickKind(*o) != 0)
            return false;
        if (d < 409600 && o->st.subState > 3)
            return true;
        break;
    case 9:
        if (d < 147456 && o->st.subState > 2)
            return true;
        break;
    case 13:
    case 68:
        if (kd > 1048576)
            return false;
        group = true;
        break;
    case 33:
    case 39:
        if (n >= 16)
            return true;
        if (kd > 262144)
            return false;
        group = true;
        break;
    case 30:
    case 31:
    case 32:
    case 34:
    case 41:
    case 66:
        group = true;
        break;
    default:
        break;
    }
    if (group) {
        if (d < 262144 || n >= 16)
            return true;
        if (d > 1048576)
            return false;
    }
    const std::uint16_t t = touchState();
    if (t == 11)
        return false;
    return t == 4 && o->st.kickClock <= static_cast<float>(frames(4));
}

bool Player::isStrikeImminent(Player* o, std::int32_t type)
{
    if (o == nullptr || o->anime == nullptr)
        return false;
    if (freshLooseBall(*o))
        return false;
    Player* K = opposingKeeper(*o);
    if (K == nullptr)
        return false;
    const std::int32_t F = plMotionFrame(o->anime), C = plMotionKey(o->anime);
    const std::int32_t T = std::max(C + o->st.side - 14, 0);
    const std::int32_t hi = C + frames(4);
    const float gx = 13465.0f * static_cast<float>(o->st.attackDir);
    if (type != 3) {
        const plBallPathPoint p0 = plBallPathAt(0);
        if (d8(o->st.angleTo[K->st.slot], o->st.goalAngle) <= 48 &&
            gameSquaredDistanceInt(p0.x, p0.z, gx, 0.0f) >= 26214400)
            return false;
    }
    const Ball* b = plMatchBall();
    const plBallPathPoint p16 = plBallPathAt(frames(16));
    if (type == 2 && b != nullptr && d8(plAngleBetween(o->st.pos[0], o->st.pos[2], p16.x, p16.z), b->dir) >= 64)
        return true;
    const std::int32_t m = motionId(*o);
    if (m == 15)
        return false;
    if (m == 794)
        return strikeWord(*o) < 64 && T <= F && F <= hi;
    if (inWindowGroup(m) || inLateGroup(m))
        return T <= F && F <= hi;
    if (m == 98 || m == 99)
        return feintFools(*o, *K, T, F, hi);
    if (m >= 879 && m <= 884) {
        if (m >= 883 &&
            d8(K->st.facing, plAngleBetween(o->st.pos[0], o->st.pos[2], K->st.pos[0], K->st.pos[2])) >= 56)
            return false;
        if (F > hi)
            return false;
        if ((type == 1 || type == 3) && distSqTo(*o, p16) > 409600)
            return false;
        return F >= T;
    }
    // The motion's class byte: 5 and 6 are the kicks and strikes.
    const std::int32_t kind = plMotionContactKind(o->anime);
    if (kind == 5 || kind == 6)
        return T <= F && F <= hi;
    const std::uint8_t a = o->st.action;
    const std::uint16_t sub = o->st.subState;
    bool near = o->st.ballDist >= 384 && distSqTo(*o, plBallPathAt(frames(8))) > 147456 && type != 2;
    if (!near) {
        if ((a >= 30 && a <= 33) || a == 41 || a == 42 || a == 66 || a == 34) {
            if (a == 34 && (type == 1 || type == 3) && K->st.ballDist > 640)
                return false;
            return type == 2 ? F <= hi : (T <= F && F <= hi);
        }
        if (a >= 36 && a <= 39) {
            if (a >= 38 && (type == 1 || type == 3) && K->st.ballDist > 640)
                return false;
            if (sub >= 3)
                return true;
        }
    }
    if (o->st.distSqTo[K->st.slot] >= 262144.0f)
        return false;
    if (oneTouch(a))
        return true;
    return a >= 36 && a <= 39 && sub >= 3;
}

// The strike test as the keeper chain and the contact decisions ask it of
// the opponent himself: he is the one whose strike is read.
std::int32_t Player::restartEvalA(std::int32_t type) { return isStrikeImminent(this, type) ? 1 : 0; }

std::int32_t Player::strikeTimingClass(Player* o)
{
    if (o == nullptr || o->anime == nullptr)
        return 0;
    if (freshLooseBall(*o))
        return 0;
    Player* K = opposingKeeper(*o);
    if (K == nullptr || K->st.ownGoalDistSq >= 26214400)
        return 0;
    const std::int32_t F = plMotionFrame(o->anime), C = plMotionKey(o->anime);
    const float f = gameFrameFactor();
    auto scaled = [f](std::int32_t v) {
        return f == 1.0f || f == 0.0f ? v : static_cast<std::int32_t>((f / 2.0f + static_cast<float>(v)) / f + 0.5f);
    };
    const std::int32_t Cs = scaled(C), W = scaled(7 - o->st.side), E = Cs - W;
    const std::int32_t hi = Cs + frames(4);
    const std::int32_t m = motionId(*o);
    if (m == 15)
        return 0;
    if (m == 794)
        return strikeWord(*o) < 64 && E <= F && F <= hi ? 7 : 0;
    if (inWindowGroup(m) || inLateGroup(m))
        return E <= F && F <= hi ? 7 : 0;
    if (m == 98 || m == 99)
        return feintFools(*o, *K, E, F, hi) ? 7 : 0;
    if (m >= 879 && m <= 884) {
        if (m >= 883 &&
            d8(K->st.facing, plAngleBetween(o->st.pos[0], o->st.pos[2], K->st.pos[0], K->st.pos[2])) >= 56)
            return 0;
        if (F > hi || F < E)
            return 0;
        return distSqTo(*o, plBallPathAt(frames(16))) <= 409600 ? 7 : 5;
    }
    // The motion's class byte: 5 and 6 are the kicks and strikes.
    const std::int32_t kind = plMotionContactKind(o->anime);
    if (kind == 5 || kind == 6)
        return E <= F && F <= hi ? 7 : 0;
    const std::uint8_t a = o->st.action;
    const std::uint16_t sub = o->st.subState;
    const bool far = o->st.ballDistSq >= 147456 && distSqTo(*o, plBallPathAt(frames(8))) > 147456;
    if (!far) {
        if ((a >= 30 && a <= 34) || a == 41 || a == 42 || a == 66) {
            if (F <= hi) {
                const bool kFar = a == 34 && K->st.ballDist > 640;
                return F >= E ? (kFar ? 5 : 7) : (kFar ? 4 : 6);
            }
        } else if (a == 36 || a == 37) {
            if (sub >= 3)
                return 1;
        } else if (a == 38 || a == 39) {
            if (sub >= 3)
                return K->st.ballDist > 640 ? 5 : 7;
        }
    }
    if (o->st.distSqTo[K->st.slot] >= 262144.0f)
        return 0;
    if (oneTouch(a))
        return 5;
    return a >= 36 && a <= 39 && sub >= 3 ? 5 : 0;
}

}  // namespace game
