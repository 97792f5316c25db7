// Two small kick evaluators: the run-speed cap of a reach motion and
// whether a pass is played under pressure.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

namespace {

using namespace plshot;

// Counts only the part above 50, stretched to 0 to 100: 50 gives 0, 75 gives 50.
std::int32_t scale50(std::int32_t v) { return v > 50 ? (v - 50) * 100 / 50 : 0; }
std::int32_t scale20(std::int32_t v) { return v > 20 ? (v - 20) * 100 / 80 : 0; }

}  // namespace

std::int32_t plReachMotionSpeedCap(std::int32_t m)
{
    switch (m) {
    case 118:
    case 129:
    case 136:
        return 6912;
    case 119:
    case 131:
    case 146:
    case 169:
    case 171:
    case 172:
        return 3584;
    case 124:
    case 125:
        return 4352;
    case 721:
        return 7680;
    default:
        return (m >= 140 && m <= 144) ? 7680 : 4864;
    }
}

// The motion's cap is applied first, then ability 22 shifts the result, so a strong player can
// exceed the cap: ability 75 adds 250 - 200 = 50. The floor of 2048 does not bind motion 916,
// which is held to 80 percent of the current speed.
std::int32_t Player::capRunSpeedForMotion(std::int32_t motionId, std::int32_t speed)
{
    const std::int32_t s = std::min(speed, plReachMotionSpeedCap(motionId));
    const std::int32_t r = std::max(s + 5 * scale50(ability(22)) - 200, 2048);
    if (plshot::motionId(*this) == 916 && st.speed * 8 / 10 < r)
        return st.speed * 8 / 10;
    return r;
}

std::int32_t Player::passUnderPressure()
{
    Player* K = opposingKeeper(*this);
    // 0x40000 is 512 squared: the opposing keeper presses only when this close and roughly toward
    // the goal.
    if (K != nullptr && gameSquaredDistanceInt(st.pos[0], st.pos[2], K->st.pos[0], K->st.pos[2]) < 0x40000 &&
        d8(plAngleBetween(st.pos[0], st.pos[2], K->st.pos[0], K->st.pos[2]), st.goalAngle) <= 48)
        return 1;
    Manager* m = Manager::current();
    const std::uint8_t other = static_cast<std::uint8_t>((st.side & 1) ^ 1);
    Player* L = (m != nullptr && m->cursors != nullptr) ? plcPlayerAt(m->cursors->ballPlayerPair(other)[0]) : nullptr;
    if (contactCountdown(*this) != 0)
        return 1;
    if (L == nullptr)
        return 0;
    // A passer better in ability 4 may shrug the opponent off: 100 against 60 scales to 100 - 20 -
    // 20 = 60, the chance in percent.
    if (r100() < scale50(ability(4)) - scale50(L->ability(4)) - 20)
        return 0;
    const std::int32_t dF = d8(plAngleBetween(st.pos[0], st.pos[2], L->st.pos[0], L->st.pos[2]), st.facing);
    const std::int32_t d2 = gameSquaredDistanceInt(st.pos[0], st.pos[2], L->st.pos[0], L->st.pos[2]);
    // Within 256 units the angle is ignored; up to 384 it may reach 80. Beyond that, pressure
    // needs a distance under 768, an angle of at most 48 and a failed ability 2 draw.
    if (d2 >= 0x10000 && (d2 >= 0x24000 || dF > 80)) {
        if (pct(scale20(ability(2))) || d2 >= 0x90000 || dF > 48)
            return 0;
    }
    // Being near is not enough: the opponent must also be in one of these four actions.
    const std::uint8_t a = L->st.action;
    return (a == 12 || a == 13 || a == 53 || a == 68) ? 1 : 0;
}

}  // namespace game
