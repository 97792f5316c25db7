// Kicks, taking the ball and the touch records, and the small helpers the
// kick code of the actions uses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/playerAi/gameAiDecisionToucher.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

// Sends the ball off a player, puts it into a player's hold and logs who touched it and how. kick
// sets the spin and hands over to launch, which writes the touch logs, stores the new motion and
// picks the state; takeByPlayer turns motion into hold. setLastToucher keeps the ball's own logs
// in step with the match's gameToucherLog by comparing their newest entries. angleToPlayer,
// randomDeflect and velocityToPoint work out rebounds and speeds without changing the ball's
// fields. Angles are 16-bit, 65536 to the turn, and wrap.
std::int32_t gameBallToInt(float v);

namespace {

// The newest entry sits at index 0 and the oldest drops out: pushing 9 on {5, 3, 2} leaves {9, 5,
// 3}.
template <typename T, std::size_t N>
void pushLog(T (&log)[N], T value)
{
    // Runs downward so that each entry is copied before its place is overwritten.
    for (std::size_t i = N - 1; i > 0; --i)
        log[i] = log[i - 1];
    log[0] = value;
}

// Angle difference in 1/256 turn, 0..128.
std::int32_t diff8(std::uint16_t a, std::uint16_t b)
{
    // The subtraction wraps, so angles on either side of zero stay close: 256 minus 65280 gives
    // 512, a result of 2.
    std::uint16_t d = static_cast<std::uint16_t>(a - b);
    if (d > 32768)
        d = static_cast<std::uint16_t>(65536 - d);
    return d >> 8;
}

// The program's generator itself (not the match's switch): the draws of
// the ball's own physics and deflections. The generator is saved with the
// retry records, so these draws repeat like every other.
std::uint32_t systemRandom(std::uint32_t n) { return sysRandomBelow(n); }

// Set while a kick records its plain kind 0.
bool g_inLaunch = false;

// The kick fields are the decision record's current entry: the kicker or
// taker, his position and facing, his side. Only the machine that plays the
// ball writes them; a LAN peer that does not own it leaves them to the owner.
void writeKickFields(MatchState* st, const Player* p, bool take)
{
    // st and p are dereferenced unchecked; launch and takeByPlayer test both, and ball ownership,
    // before calling.
    gameAiDecisionRecordToucher(st->aiDecision, *p, take);
}

}  // namespace

// The sign of kickSpeed survives only in spin: -8000 gives spin -2000 and a launch speed of 8000.
void Ball::kick(Player* player, std::int32_t kickSpeed, std::uint16_t kickDir, float lift)
{
    spin = kickSpeed / 4;  // a negative speed kicks with back spin
    cameraBallMode = 0;
    curl = 0;
    launch(player, kickDir, kickSpeed < 0 ? -kickSpeed : kickSpeed, lift, true);
}

void Ball::launch(Player* player, std::uint16_t kickDir, std::int32_t kickSpeed, float lift, bool record)
{
    MatchState* st = gameMatch();
    const std::uint8_t slot = player != nullptr ? player->st.slot : 0;
    if (st != nullptr && slot != 0)
        st->noteBallTouch(player->st.playerId);
    if (slot != 0 && record) {
        // Here the plain kind 0 still names the previous toucher (the kicker
        // enters the toucher log further down), so the match's touch list
        // takes this kick from the kicker himself below.
        g_inLaunch = true;
        setLastToucher(0);
        g_inLaunch = false;
    }
    if (st != nullptr && player != nullptr && contact::ownsBall())
        writeKickFields(st, player, false);
    dir = kickDir;
    // A positive lift means up, while heights are negative upward: a lift of 10 gives -1880.
    vspeed = lift * -188.0f;
    if (st != nullptr && player != nullptr) {
        const std::uint8_t k = st->restartKind;
        // For these restart kinds the lost-ball flags keep their values while restartWords[0] is
        // 0.
        const bool heldRestart = (k == 1 || k == 2 || k == 3 || k == 6) && st->restartWords[0] == 0;
        if (!heldRestart) {
            const int side = player->st.side & 1;
            st->gameSideLostBall[side] = 0;
            st->gameSideLostBall[side ^ 1] = 1;
        }
    }
    // A second kick by the newest logged slot adds no entry and leaves the free kick flags alone.
    if (st != nullptr && slot != 0 && slot != st->gameToucherLog[0]) {
        touchHistoryPush(slot);
        st->repeatTouchCount = 0;
    }
    if (st != nullptr && slot != 0)
        gameBallTouchKick(slot, st->restartKind, pos[0], pos[2], st->clock.stepCount);
    if (st != nullptr) {
        st->ballHolderId = gameNoneId;
        st->ballControllerId = gameNoneId;
    }
    landingMarkerOn = 0;
    prevSpeed = speed;
    speed = kickSpeed;
    carryFrames = 0;
    contactDelay = 0;
    kickMark = 0;
    // A ball with no speed and no lift gets state 0 near the ground, but at y -50 its height alone
    // gives state 1. A ground kick without lift gets state 2.
    if (kickSpeed == 0 && pos[1] > -36.0f && lift == 0.0f) {
        state = 0;
    } else if (vspeed != 0.0f || pos[1] < -36.0f) {
        state = 1;
        // Called once dir, vspeed, speed and state describe the new motion. The result point is
        // read after it; without a Manager the ball's own position stands in.
        findPathFrame(0, 1);
        if (st != nullptr) {
            const Manager* m = Manager::current();
            const float* r = m != nullptr ? m->actors.ballResultPoint : pos;
            st->ballLandingPoint[0] = static_cast<std::int16_t>(gameBallToInt(r[0]));
            st->ballLandingPoint[1] = static_cast<std::int16_t>(gameBallToInt(r[2]));
        }
    } else {
        state = 2;
        // 32767 in x means no landing point; notifyCamera tests for it.
        if (st != nullptr)
            st->ballLandingPoint[0] = 32767;
    }
    cameraBallMode = 0;
    holdId = gameNoneId;
    holdKind = 5;
}

void Ball::takeByPlayer(Player* player)
{
    if (player == nullptr)
        return;
    // Hands the visual spin to the model before the ball's own is set to zero.
    BallModel::setSpin(model, visualSpin[0], static_cast<std::uint16_t>(visualSpin[1]), visualSpin[2]);
    setSpinVisual(0.0f, 0, 0.0f);
    MatchState* st = gameMatch();
    if (st != nullptr) {
        st->ballControllerId = player->st.playerId;
        st->ballHolderId = player->st.playerId;
        st->noteBallTake(player->st.playerId);
    }
    state = 3;
    holdId = player->st.playerId;
    holdKind = 5;
    // Keeps the model's matrix as it was when the ball was taken, or the identity when no node is
    // built.
    BallModel::worldMatrix(model, holdMatrix);
    if (st != nullptr && contact::ownsBall())
        writeKickFields(st, player, true);
}

// A new toucher or a changed kind adds one entry to both touchKindLog and toucherLog, so equal
// indexes belong together. firstTouchKinds grows only with a new toucher. Without a match the
// toucher counts as slot 0.
void Ball::setLastToucher(std::uint16_t kind)
{
    const MatchState* st = gameMatch();
    const std::uint8_t t = st != nullptr ? st->gameToucherLog[0] : 0;
    const bool newToucher = toucherLog[0] != t;
    if (newToucher)
        pushLog(firstTouchKinds, static_cast<std::uint8_t>(kind));
    if (newToucher || kind != touchKind) {
        pushLog(touchKindLog, static_cast<std::uint8_t>(kind));
        pushLog(toucherLog, t);
    }
    if (kind != touchKind) {
        // A kind that lasted 0 frames is replaced without entering the history; otherwise the old
        // kind and its duration are pushed as a pair.
        if (touchKindFrames == 0) {
            touchKind = kind;
        } else {
            pushLog(kindHistory, touchKind);
            pushLog(kindDurations, touchKindFrames);
            touchKind = kind;
            touchKindFrames = 0;
        }
    }
    // launch reports its kick through gameBallTouchKick, so it is not recorded a second time here.
    if (st != nullptr && !g_inLaunch)
        gameBallTouchRecord(t, kind, st->restartKind, pos[0], pos[2], st->clock.stepCount);
}

void Ball::touchHistoryPush(std::uint8_t slot)
{
    MatchState* st = gameMatch();
    if (st == nullptr)
        return;
    pushLog(st->gameToucherLog, slot);
    // Shifts the frame counts along with the slots, then restarts the newest: {40, 12} becomes
    // {40, 40} and then {0, 40}.
    pushLog(st->gameToucherFrames, st->gameToucherFrames[0]);
    st->gameToucherFrames[0] = 0;
    // A new toucher ends the free kick's touch rule.
    st->status.setByte(outplay::kIndirectFreeKickTouch, 0);
    st->status.setByte(outplay::kDirectFreeKickTouch, 0);
}

void Ball::resetKindHistory()
{
    for (std::uint16_t& k : kindHistory)
        k = 255;
}

void Ball::recordBallAsKicker()
{
    MatchState* st = gameMatch();
    if (st != nullptr && contact::ownsBall())
        gameAiDecisionRecordPlacedBall(st->aiDecision, pos, dir);
}

// Has to come after launch, which sets cameraBallMode to 0, turns the marker off and decides the
// landing point.
void Ball::notifyCamera()
{
    const float f = gameFrameFactor();
    // The delay shrinks as the frame factor grows: a factor of 2 gives 15 / 2 = 7.5 before
    // conversion, against 14 at factor 1.
    cameraBallDelay = f == 1.0f ? 14 : gameBallToInt((0.5f * f + 14.0f) / f);
    cameraBallMode = 1;
    const MatchState* st = gameMatch();
    if (st != nullptr && st->ballLandingPoint[0] != 32767) {
        landingPoint[0] = static_cast<float>(st->ballLandingPoint[0]);
        landingPoint[2] = static_cast<float>(st->ballLandingPoint[1]);
        landingMarkerOn = 1;
    }
}

// Picks the angle at which the ball leaves the player. The cases are tried in order, and the last
// one measures its turn d from r, the way straight back. Without a player the ball simply
// reverses.
std::uint16_t Ball::angleToPlayer(Player* player)
{
    if (player == nullptr)
        return static_cast<std::uint16_t>(dir + 32768);
    const std::uint16_t w = player->st.ballAngle;
    const std::uint16_t b = dir;
    const auto r = static_cast<std::uint16_t>(b + 32768);
    if (diff8(w, b) <= 32)
        return w;
    const std::int32_t bw = diff8(b, w);
    // For a player moving and facing towards w and a ball of middle speed, the ball's direction is
    // turned part of the way to a scattered w.
    if (diff8(player->st.moveDir, w) < 32 && diff8(player->st.facing, player->st.moveDir) < 16 && bw >= 33 &&
        bw <= 96 && speed > 4096 && speed < 12288) {
        const auto target = static_cast<std::uint16_t>(w + gameRandomSigned(4096));
        std::uint16_t d = static_cast<std::uint16_t>(target - b);
        // Below half a turn the target is reached by adding, otherwise by subtracting, so the turn
        // takes the shorter way. A span of 16384 with a draw of 10 turns by 70 percent, 11468.
        const bool up = d < 32768;
        const std::uint32_t span = up ? d : static_cast<std::uint32_t>(65536 - d);
        const std::uint32_t turn = span * (60 + systemRandom(30)) / 100;
        return static_cast<std::uint16_t>(up ? b + turn : b - turn);
    }
    if (speed < 4096 && diff8(w, player->st.facing) < 32)
        return static_cast<std::uint16_t>(w + gameRandomSigned(4096));
    std::uint16_t wr = static_cast<std::uint16_t>(w - r);
    // Folds the offset to the shorter side; wr still tells on which side of r the angle w lies.
    std::int32_t d = wr > 32768 ? 65536 - wr : wr;
    d += static_cast<std::int32_t>(systemRandom(6144));
    const auto sp = static_cast<std::uint16_t>(static_cast<std::uint32_t>(speed) * 7u);  // kept 16-bit
    const std::int32_t cap = std::min<std::int32_t>(sp / 10, 14336);
    d = std::min(d, cap);
    // The reach heights scale with the player's stature; heights are y
    // values, negative upward.
    const std::int32_t stature = player->abilities != nullptr ? player->abilities[40] : 0;
    // -1 stands for no animation and falls through to the plain height test below.
    const std::int32_t motion = player->anime != nullptr ? player->anime->f.motionId : -1;
    if (motion == 309) {
        // An overhead motion: a ball above the reach flies off further.
        if (pathY[0] < static_cast<float>((-148 - stature) * 256 / 180))
            d = d * 15 / 10;
    } else if (motion == 896) {
        // The ball controller's low ball close by is knocked on to his side.
        const MatchState* st = gameMatch();
        // 82944 is 288 squared, so the distance is compared without a square root.
        if (st != nullptr && plIdEquals(&st->ballControllerId, &player->st.playerId) &&
            pos[1] > static_cast<float>((-148 - stature) * 96 / 180) && player->st.ballDistSq < 82944) {
            const bool mirrored = player->anime->f.mirror != 0;
            return static_cast<std::uint16_t>(mirrored ? b - 4096 : b + 4096);
        }
    } else if (pathY[0] > static_cast<float>((-148 - stature) * 128 / 180)) {
        // With a stature of 32 the limit is -128, so a ball lower than that turns half as far
        // again: 5600 becomes 8400.
        d = d * 15 / 10;
    }
    d = d * (14 + static_cast<std::int32_t>(systemRandom(11))) / 10;
    d = std::min(d, 26624);
    // t lies 28672 from r on the same side as w. As d is at most 26624, the tests below come down
    // to choosing r + d or r - d.
    const std::uint16_t t = static_cast<std::uint16_t>(wr <= 32768 ? b - 4096 : b + 4096);
    const std::uint16_t tr = static_cast<std::uint16_t>(t - r);
    if (tr < 32768 && d < tr)
        return static_cast<std::uint16_t>(r + d);
    if (tr >= 32768 && d < 65536 - tr)
        return static_cast<std::uint16_t>(r - d);
    return t;
}

// Draws an offset that grows with ball speed and takes either sign; the result stays within -64 to
// 64.
std::int32_t Ball::randomDeflect(std::uint16_t w, Player* player)
{
    std::int32_t e = gameRandomBelow(speed / 1024);
    if (gameRandomPercent(50))
        e = -e;
    // Undoes the -188 scale of launch, so a rising ball raises the result: vspeed -1880 adds 10.
    e -= gameBallToInt(vspeed / 188.0f);
    if (player != nullptr && diff8(w, dir) > 80)
        e += gameRandomBelow(player->st.speed / 1024);
    return std::clamp(e, -64, 64);
}

// Finds the start velocity that brings the ball to the target in nIn steps, rounded to a whole
// number. Zero steps give a zero velocity.
void Ball::velocityToPoint(float nIn, float tx, float ty, float tz, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    if (ty > -28.0f)
        ty = -28.0f;
    const float n = std::round(nIn);
    if (n == 0.0f)
        return;
    const float dx = tx - pos[0];
    const float dz = tz - pos[2];
    const float dh = -ty - -pos[1];
    const float len = std::sqrt(dx * dx + dz * dz);
    const bool low = -pos[1] <= 28.0f && -ty <= 28.0f;
    // On the ground, half the speed lost on the way is added to the average: 1000 in 20 steps with
    // a loss of 2 per step needs 50 + 20 = 70.
    const float r = low ? len / n + n * (1.0f / rollFriction()) * 0.5f : len / n;
    // In the air the fall is 1 per step squared: rising 100 in 20 steps needs 10 + 5 = 15.
    const float o = low ? 0.0f : n * 0.5f + dh / n;
    // A target straight above or below has no horizontal direction, and the test avoids dividing
    // by zero.
    if (len > 0.0f) {
        out[0] = dx / len * r;
        out[2] = dz / len * r;
    }
    out[1] = -o;
}

}  // namespace game
