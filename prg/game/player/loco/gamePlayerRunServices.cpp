// What the running code asks of its neighbours that no other code answers
// yet: the motion source's marks, the local match's sync answers, the
// turn-rate rules, the run-motion tests and turn starters of the player
// queries, and the player AI's run classification.
#include "prg/game/player/loco/gamePlayerRunServices.h"

#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace plrun {

namespace {

// Gives the archive entry of the motion being played, or null when the player has no animation or
// the entry holds no data. The mark queries below turn that null into 0, so their callers cannot
// tell a missing motion from a mark that is really 0.
const anmMotion* sourceOf(const game::Player& p)
{
    if (p.anime == nullptr)
        return nullptr;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(p.anime->f.motionId));
    return (m != nullptr && m->hasData()) ? m : nullptr;
}

}  // namespace

std::uint8_t movementKind(const game::Player& p)
{
    const auto* t = game::teamPlayerOf(&p);
    return t != nullptr ? t->aiRecord.bytes1[20] : 0;
}

// For a player without a team record the write is dropped silently, and movementKind goes on
// answering 0 for him.
void setMovementKind(game::Player& p, std::uint8_t kind)
{
    if (auto* t = game::teamPlayerOf(&p))
        t->aiRecord.bytes1[20] = kind;
}

std::uint8_t watchedPlayer(const game::Player& p, int which)
{
    const auto* t = game::teamPlayerOf(&p);
    // Slots sit in bytes 21 and 22, right behind the movement kind in byte 20; any non-zero which
    // reads the second.
    return t != nullptr ? t->aiRecord.bytes1[21 + (which != 0 ? 1 : 0)] : 0;
}

std::int32_t startMark(const game::Player& p)
{
    const anmMotion* m = sourceOf(p);
    return m != nullptr ? m->startFrame() : 0;
}

std::int32_t mark(const game::Player& p)
{
    const anmMotion* m = sourceOf(p);
    return m != nullptr ? m->rangeEnd() : 0;
}

std::int32_t limit(const game::Player& p)
{
    const anmMotion* m = sourceOf(p);
    return m != nullptr ? m->rangeLimit() : 0;
}

std::int32_t sourceKind(const game::Player& p)
{
    const anmMotion* m = sourceOf(p);
    return m != nullptr ? m->classByte() : 0;
}

std::int32_t sourceSpeed(const game::Player& p)
{
    const anmMotion* m = sourceOf(p);
    return m != nullptr ? m->baseSpeed() : 0;
}

std::int32_t frameCount(std::int32_t motion) { return anmArcEntryFrames(static_cast<std::uint32_t>(motion)); }

// Without a match the count passes through unscaled. The result is cut to 8 bits either way, so
// 300 would come back as 44.
std::uint8_t frames(std::int32_t n)
{
    const game::MatchState* m = game::gameMatch();
    if (m == nullptr)
        return static_cast<std::uint8_t>(n);
    return static_cast<std::uint8_t>(m->clock.frames(static_cast<std::uint32_t>(n)));
}

bool isNetworkMatch()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->network != 0;
}

bool restartStateTest(game::Player& p)
{
    const std::int32_t m = plMotionId(p.anime);
    if (m == 0 || m == 447 || m == 1047 || m == 1049 || m == 1050)
        return true;
    // Motion 188 lets go from frame 16 on, before it has finished; motions not named here must
    // play out.
    if (m == 188 && plMotionFrame(p.anime) > 15)
        return true;
    return p.anime != nullptr && p.anime->isFinished();
}

bool isRunMotion(game::Player& p)
{
    const std::int32_t m = plMotionId(p.anime);
    if ((m >= 20 && m <= 23) || m == 34 || m == 35 || m == 49 || m == 104 || m == 106 || m == 107 || m == 109 ||
        m == 110 || m == 182 || m == 183 || m == 187 || m == 190 || m == 191 || (m >= 194 && m <= 200) || m == 704 ||
        (m >= 842 && m <= 845) || m == 848 || m == 854)
        return true;
    // A motion outside the list still counts when its class A is non-zero and he faces within 8448
    // (about 46 degrees) of his movement.
    return p.motionClassA() == 0 ? false : plAngleDiff(p.st.facing, p.st.moveDir) < 8448;
}

bool needsTurnStart(game::Player& p, std::uint16_t a, std::int32_t b)
{
    // Within 4096 (22.5 degrees) of both movement and facing there is nothing to turn; being off
    // either one is enough to go on.
    if (plAngleDiff(a, p.st.moveDir) <= 4096 && plAngleDiff(a, p.st.facing) <= 4096)
        return false;
    const std::int32_t m = plMotionId(p.anime);
    if (m == 51 || m == 52 || m == 198 || m == 199)
        return b > 5120;
    // From these motions a turn needs both speed 4352 or more and b above 16384; whatever passes
    // here also passes the two tests below.
    if (m == 103 || m == 104 || m == 109 || m == 110) {
        if (p.st.speed < 4352 || b <= 16384)
            return false;
    }
    if (b <= 2048)
        return false;
    // A slow player needs a larger b: at speed 800 a b of 4000 starts no turn, at speed 2000 it
    // does.
    if (p.st.speed < 1024 && b <= 5120)
        return false;
    return true;
}

std::int32_t startBackTurn(game::Player& p, std::uint16_t d, std::uint16_t w)
{
    const std::int32_t m = plMotionId(p.anime);
    // Applies to a player running backwards: d lies at least 96/256 (135 degrees) off his facing
    // but within 48/256 of his movement.
    if (p.anime == nullptr || plAngleDiff8(d, p.st.facing) < 96 || plAngleDiff8(d, p.st.moveDir) > 48 ||
        p.st.speed <= 3072 || m == 276 || m == 19)
        return 0;
    // Within 4096 of a half turn the side d lies on is hardly decided, so w picks the mirror
    // instead.
    const bool mirror = plAngleDiff(d, p.st.facing) >= 28672 ? static_cast<std::uint16_t>(w - p.st.facing) <= 32768
                                                             : static_cast<std::uint16_t>(d - p.st.facing) <= 32768;
    p.anime->startMotionAt(3, 0.0f, mirror, 6.0f, 2);
    p.anime->f.frameStep = 1.2f * game::gameFrameFactor();
    // The facing snaps to exactly opposite d, so the rate set next always covers a full half turn.
    // The motion and its frame step must already be set, since that rate is worked out from them.
    p.st.facing = static_cast<std::uint16_t>(d + 32768);
    p.setTurnRateToAngle(d);
    p.st.motionSpeed = p.st.speed * 256 / 190;
    turnTarget(p) = d;
    refDir(p) = p.st.moveDir;
    p.postSyncEvent(4);
    return 1;
}

std::int32_t startLookTurn(game::Player& p, std::uint16_t d)
{
    if (p.anime == nullptr || p.st.speed < 1536 || !isRunMotion(p) || plAngleDiff8(d, p.st.moveDir) <= 32)
        return 0;
    p.st.motionSpeed = p.st.speed;
    const bool mirror = static_cast<std::uint16_t>(p.st.facing - d) <= 32768;
    // The wider the turn and the higher the speed, the different the motion: 100/256 off at speed
    // 5000 gives 189, 70/256 off at 6500 gives 19.
    std::int32_t motion = 0;
    if (plAngleDiff8(d, p.st.moveDir) >= 96)
        motion = p.st.speed <= 5376 ? 189 : 188;
    else
        motion = p.st.speed <= 6400 ? 193 : 19;
    p.anime->startMotionAt(motion, 0.0f, mirror, 4.0f, 2);
    turnTarget2(p) = d;
    turnTarget(p) = d;
    p.setTurnRateToAngle(d);
    p.postSyncEvent(4);
    return 1;
}

std::int32_t startFacingTurn(game::Player& p, std::uint16_t l, std::uint16_t r)
{
    if (p.anime == nullptr || plAngleDiff8(l, p.st.facing) < 80)
        return 0;
    const std::int32_t motion = p.st.speed <= 4864 ? 187 : 183;
    const bool mirror = static_cast<std::uint16_t>(p.st.facing - l) < 32768;
    p.anime->startMotionAt(motion, 4.0f, mirror, 4.0f, 2);
    p.st.motionSpeed = p.st.speed;
    // The pair is stored the other way round from startRunTurn: here turnTarget takes r and
    // turnTarget2 takes l.
    turnTarget2(p) = l;
    turnTarget(p) = r;
    std::int32_t n = frameCount(motion);
    // Spreads about a half turn over the whole motion, whatever the real angle to l. 32760 still
    // fits the signed 16-bit rate when the count falls back to 1.
    p.st.turnRate = static_cast<std::int16_t>(32760 / (n > 0 ? n : 1));
    p.postSyncEvent(4);
    return 1;
}

std::int32_t startRunTurn(game::Player& p, std::uint16_t l, std::uint16_t r)
{
    if (p.anime == nullptr || sourceKind(p) == 1 || plAngleDiff8(l, p.st.facing) < 30)
        return 0;
    // Motion 19 serves both ends, speeds up to 4352 and those above 6400; 193 covers the band
    // between.
    const std::int32_t motion = (p.st.speed > 4352 && p.st.speed <= 6400) ? 193 : 19;
    const bool mirror = static_cast<std::uint16_t>(p.st.facing - l) <= 32768;
    p.anime->startMotionAt(motion, 0.0f, mirror, 6.0f, 2);
    turnTarget(p) = l;
    turnTarget2(p) = r;
    // Part of the turn is taken at once, and the rate then covers only the rest: 16384 off l
    // leaves 10240 for the motion.
    p.st.facing = plTurnToward(l, p.st.facing, 6144);
    p.setTurnRateToAngle(l);
    p.postSyncEvent(4);
    return 1;
}

}  // namespace plrun

namespace game {

// Divides the angle still to turn by the updates the current motion has left. The rate is a size
// without direction, so start the motion first and choose the side separately.
std::uint16_t Player::setTurnRateToAngle(std::uint16_t targetAngle)
{
    std::int32_t turn = plAngleDiff(targetAngle, st.facing);
    const std::int32_t m = plMotionId(anime);
    if (m == 58) {
        // Motion 58 turns to the side its mirror dictates, even the long way: a target 8192 up
        // from the facing becomes 57344 when mirrored.
        const bool shortUp = static_cast<std::uint16_t>(targetAngle - st.facing) <= 32768;
        const bool mirror = anime != nullptr && anime->f.mirror != 0;
        if (shortUp == mirror)
            turn = 65536 - turn;
    } else if (m == 88) {
        // Motion 88 ends with his back to the target, so the angle is measured to the opposite
        // direction.
        turn = plAngleDiff(static_cast<std::uint16_t>(targetAngle + 0x8000), st.facing);
    }
    const std::int32_t left = plMotionLength(anime) - plMotionFrame(anime);
    const float step = anime != nullptr && anime->f.frameStep > 0.0f ? anime->f.frameStep : 1.0f;
    // Frames left become updates through the frame step: 20 frames at step 0.5 are 40 updates, so
    // a quarter turn of 16384 gives 409. The floor of 2 also keeps a half turn, 32768, from
    // overflowing the 16-bit rate.
    std::int32_t updates = static_cast<std::int32_t>(static_cast<float>(left) / step);
    if (updates < 2)
        updates = 2;
    st.turnRate = static_cast<std::int16_t>(turn / updates);
    return static_cast<std::uint16_t>(st.turnRate);
}

// Same division as setTurnRateToAngle, but nothing is stored and motions 58 and 88 get no special
// treatment. With no update left the whole difference is returned, to be turned in one go.
std::uint16_t Player::turnRateOverMotion(std::uint16_t direction)
{
    const std::int32_t d = plAngleDiff(direction, st.facing);
    const std::int32_t left = plMotionLength(anime) - plMotionFrame(anime);
    const float step = anime != nullptr && anime->f.frameStep > 0.0f ? anime->f.frameStep : 1.0f;
    const auto updates = static_cast<std::int32_t>(static_cast<float>(left) / step);
    return static_cast<std::uint16_t>(updates > 0 ? d / updates : d);
}

std::int32_t Player::turnPerFrame(std::int32_t deg)
{
    std::int32_t n = plMotionLength(anime);
    if (n <= 0)
        n = 1;
    // 182 angle units make about one degree: 90 degrees over a 30-frame motion give 546. The full
    // length counts here, not the frames left or the frame step.
    return deg * 182 / n;
}

}  // namespace game
