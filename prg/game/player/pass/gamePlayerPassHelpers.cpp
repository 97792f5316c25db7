// The small operations the pass shares with its kick, its follow-up, the
// pass starter and the resumption of a saved pass: the aim preparation,
// the gauge distance, the run-on request, the kick skill and lift, and the
// receiver test.
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

using plshot::sc;

bool inSet(std::int32_t m, std::initializer_list<std::int32_t> set)
{
    for (std::int32_t v : set)
        if (v == m)
            return true;
    return false;
}

}  // namespace

// Starts from the facing with no distance. A player with a nonzero controlKind keeps the receiver
// and kind already chosen unless pad option 1 asks for a free pass; for controlKind 0 the receiver
// is dropped and the kind comes from the input.
void Player::preparePassAim()
{
    plpass::setKickAim(*this, st.facing);
    plpass::kickDistance(*this) = 0;
    if (st.controlKind != 0) {
        if (checkPadOption(1) != 0) {
            st.targetSlot = 255;
            plpass::kickKind(*this) = 8;
            plpass::setKickAim(*this, plStickAngle(this));
        }
        return;
    }
    st.targetSlot = 255;
    if (getBallAction() == 6) {
        // Bit 10 of the input lands on bit 1, so the kind is 1 without it and 3 with it; the last
        // branch gives 0 or 2 in the same way.
        plpass::kickKind(*this) = static_cast<std::uint8_t>(((st.stickInput >> 9) & 2u) | 1u);
    } else if (checkPadOption(1) != 0) {
        plpass::kickKind(*this) = 8;
        plpass::setKickAim(*this, plStickAngle(this));
    } else {
        plpass::kickKind(*this) = static_cast<std::uint8_t>((st.stickInput >> 9) & 2u);
    }
}

// The gauge counts in whole steps of 8, each worth 2 m: a power of 20 gives 2 * 512 = 1024.
void Player::setPassDistanceFromGauge() { plpass::kickDistance(*this) = (st.kickPower / 8) * 512; }

bool Player::runsOnAfterPass()
{
    return plpass::kickKind(*this) == 2 || (plpass::flag(*this, 1) & plpass::kRunOn) != 0;
}

// Only ever sets the run-on bit, so a request once made holds when later calls find no button
// pressed. Besides the passer's own buttons, those of his side's first ball player count if that
// man is already in action 11 and the cursor is not on the passer.
void Player::checkPassRunRequest()
{
    if (st.controlKind != 0 || plpass::kickKind(*this) == 2)
        return;
    const auto setRunOn = [this] { plpass::setFlag(*this, 1, plpass::flag(*this, 1) | plpass::kRunOn); };
    if ((st.buttonInput & 0x600u) != 0) {
        setRunOn();
        return;
    }
    if (gameIsCursorPlayer(this))
        return;
    const Player* lead = plcPlayerAt(gameSideBallPlayer(st.side & 1u, 0));
    if (lead != nullptr && lead->st.action == 11 && (lead->st.buttonInput & 0x600u) != 0)
        setRunOn();
}

// Used by the kick as a factor in sixteenths: 16 leaves the direction error as it is and 32
// doubles it.
std::int32_t Player::passMotionLiftCap()
{
    return inSet(plshot::motionId(*this), {713, 923, 924, 925}) ? 32 : 16;
}

// Nothing up to ability 50, then steeper by bands: ability 80 gives 60, raised to 72, so 2160;
// ability 95 gives 90, doubled to 180, so 5400. With the weaker foot the result is divided by the
// class percentage: 2160 at 120 percent becomes 1800.
std::int32_t Player::passSkill()
{
    const std::int32_t v = ability(13);
    std::int32_t k = v <= 50 ? 0 : (v - 50) * 100 / 50;
    if (k > 50)
        k = k < 80 ? k * 12 / 10 : k < 90 ? k * 16 / 10 : k * 2;
    if (plshot::strongFoot(*this))
        return 30 * k;
    const std::int32_t c = classPercent(100);
    return c != 0 ? 3000 * k / c : 30 * k;
}

// Lift is roughly distance over a divisor, so a larger a gives a flatter ball. With a = 384, skill
// 2160 and a draw of 40 the divisor is 384 + 67 - 40 = 411, and 8192 gives 19.
std::int32_t Player::kickLift(std::int32_t a, Player* player, std::int32_t d)
{
    const Ball* b = plMatchBall();
    const float vs = b != nullptr ? b->vspeed : 0.0f;
    const std::int32_t m = player != nullptr ? plshot::motionId(*player) : 0;
    std::int32_t floor = 0;
    if (m == 232)
        floor = 48;
    else if (m == 263 || m == 818)
        floor = 56;
    else if (m == 666 || m == 673)
        floor = 18;
    std::int32_t lift = 0;
    if (vs > 6016.0f) {
        // A falling ball leaves with half its fall turned upward.
        lift = plcTrunc(-(vs / 188.0f) * 0.5f);
    } else {
        const std::int32_t skill = player != nullptr ? player->passSkill() : 0;
        const std::int32_t a12 = player != nullptr ? sc(*player, 12, 30) : 0;
        std::int32_t g = a + skill / 32 - gameRandomBelow(99 - a12);
        // Keeps the divisor positive and limits the lift to d / 128, whatever the draw.
        if (g < 128)
            g = 128;
        lift = d / g;
        // The negative speed makes this an addition: at -3760 with a factor of 60 the lift grows
        // by 12. This path skips both the short-pass return and the caps below.
        if (vs < -1504.0f) {
            lift = lift - static_cast<std::int32_t>(static_cast<float>(gameRandomBelow(20) + 50) * vs / 18800.0f);
        } else {
            // Returns before the motion's floor is applied, so even motion 232 gives 0 at this
            // range.
            if (d < 2048)
                return 0;
            std::int32_t cap = 32;
            if (inSet(m, {207, 208, 212, 223, 224, 226, 565, 837}))
                cap = 28;
            else if (m == 211 || m == 231)
                cap = 26;
            else if (m == 756)
                cap = 24;
            else if (m == 789 || m == 790)
                lift = lift / 2;
            if (lift > cap)
                lift = cap;
        }
    }
    // The floor has the last word and may exceed the cap: motion 232 leaves with 48 although the
    // cap is 32.
    if (floor != 0 && lift < floor)
        return floor;
    return lift;
}

// The listed actions accept the run without a busy test. Action 16 refuses it, but with ask set
// the man still gets the cursor request.
bool Player::canTakePassRun(Player* receiver, std::int32_t ask)
{
    if (receiver == nullptr)
        return false;
    switch (receiver->st.action) {
    case 4: case 5: case 6: case 8: case 9: case 15: case 18: case 24: case 44: case 48: case 67:
        return true;
    case 16:
        if (ask != 0) {
            Manager* m = Manager::current();
            if (m != nullptr && m->cursors != nullptr)
                m->cursors->request(receiver, 1);
        }
        return false;
    default:
        return !receiver->isBusyForAction();
    }
}

// Returns the first valid candidate that is not the player himself, or his own slot when there is
// none, so callers have to compare the result with the passer.
std::uint8_t Player::otherCandidateSlot()
{
    const std::uint8_t* pair = gameAiCandidatePair(st.side & 1u);
    if (pair != nullptr) {
        for (int i = 0; i < 2; ++i)
            if (pair[i] != st.slot && pair[i] >= 1 && pair[i] <= 22)
                return pair[i];
    }
    return st.slot;
}

}  // namespace game

std::int32_t plpass::contactSteps(std::int32_t m, std::int32_t k, float x)
{
    const std::int32_t key = plMotionKeyFrameOf(m);
    return key > 0 ? plMotionFrameCount(key - k, x) : plMotionStepsFrom(m, k, x);
}
