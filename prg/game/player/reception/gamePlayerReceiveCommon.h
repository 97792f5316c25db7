#pragma once
// Small values the reception and touch decisions share: angle halves and
// sides, the stick bits of a direction, the ball's path heights against a
// motion's contact point, and the common start of a reception motion.
#include <cmath>
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/reception/gamePlayerReceiveFields.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

// The limb a mid-height picker chose, next to gameContactDir.
extern std::uint32_t gameContactMirror;

// The running reception's technique code for the ball's height class V
// (0..14) and reach class R (0..16), both in eighteenths of the player's
// height; 255 (no technique) outside the table.
std::int32_t plRunningReceiveTechnique(std::int32_t V, std::int32_t R);

}  // namespace game

namespace plrecv {

inline std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n < 0 ? 0 : n))); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
inline std::int32_t dFull(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }
inline std::uint16_t turn(std::uint16_t from, std::uint16_t toward, std::int32_t step)
{
    return plTurnToward(toward, from, static_cast<std::uint16_t>(step < 0 ? 0 : (step > 0xFFFF ? 0xFFFF : step)));
}
// 1 when (x - y) mod 65536 is at most 32768.
inline std::int32_t sideOf(std::uint16_t x, std::uint16_t y) { return static_cast<std::uint16_t>(x - y) <= 0x8000 ? 1 : 0; }
// x moved toward y by half their difference; x - 0x4000 for opposite angles.
inline std::uint16_t bisector(std::uint16_t x, std::uint16_t y)
{
    const std::int32_t d = plAngleDiff(x, y);
    if (d == 0x8000)
        return static_cast<std::uint16_t>(x - 0x4000);
    return plTurnToward(y, x, static_cast<std::uint16_t>(d / 2));
}
// The stick bits of the octant of an angle.
inline std::uint32_t octantBits(std::uint16_t angle)
{
    static const std::uint32_t bits[8] = {32, 48, 16, 144, 128, 192, 64, 96};
    return bits[static_cast<std::uint16_t>(angle + 4096) >> 13];
}
inline void setStick(std::uint32_t bits)
{
    if (game::MatchState* s = game::gameMatch())
        s->plSteerOverride = bits;
}
inline float yAt(std::int32_t i) { return plBallPathAt(i).y; }
// The contact point's height of the last set-up.
inline float contactY() { return game::plcContactPoint()[1]; }
// The ball at path frame i lies more than n above / below the contact point.
inline bool aboveContact(std::int32_t i, float n) { return yAt(i) < contactY() - n; }
inline bool belowContact(std::int32_t i, float n) { return yAt(i) > contactY() + n; }
// The angle from the contact point to path point i and the run speed the
// motion needs to get there: distance x speed scale / (i + 1).
inline std::uint16_t contactAngleTo(std::int32_t i)
{
    const plBallPathPoint b = plBallPathAt(i);
    return plAngleBetween(game::plcContactPoint()[0], game::plcContactPoint()[2], b.x, b.z);
}
inline std::int32_t contactNeed(std::int32_t i)
{
    const plBallPathPoint b = plBallPathAt(i);
    const float dx = b.x - game::plcContactPoint()[0], dz = b.z - game::plcContactPoint()[2];
    const auto d = static_cast<float>(game::plcTrunc(std::sqrt(dx * dx + dz * dz)));
    return game::plcTrunc(d * game::plcSpeedScale() / static_cast<float>(i + 1));
}
inline std::int32_t mirrorOf(const game::Player& p) { return p.anime != nullptr ? p.anime->f.mirror : 0; }
// Sets motion m up on the player: its contact point for an aim and limb.
inline void setUp(game::Player& p, std::int32_t m, std::uint16_t aim, std::int32_t mirror)
{
    p.motionContactPoint(m, 0, aim, mirror);
}
// The kicking limb (3, or 2 when the channel plays mirrored) reaches for
// the ball's point at path frame i (plAimLimbAtBall).
inline void aimLimbAtBall(game::Player& p, std::int32_t i)
{
    p.setPartTargetAtBallPath(i, 0.0f, mirrorOf(p) != 0 ? 2 : 3, p.st.targetFacing);
}
// The play speed that brings the motion just started to its contact frame
// in S steps (motionProgress); a motion without a frame range is timed by
// its key frame, and one already past it plays at its own pace.
inline float progress(game::Player& p, std::int32_t S)
{
    const float v = p.motionProgress(S);
    if (v > 0.0f)
        return v;
    const std::int32_t k = plMotionKey(p.anime), f = plMotionFrame(p.anime);
    if (k > f && S > 0)
        return static_cast<float>(k - f) / static_cast<float>(S);
    return 1.0f;
}
// The default start blend: 3 frames in mode 2 below motion 2230, else 1
// frame in mode 0.
inline void startDefault(game::Player& p, std::int32_t m, float frame, std::int32_t mirror)
{
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, frame, mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}
// The 8-frame blend of a reception start (0.001 s without a bound model).
inline void blendEight(game::Player& p)
{
    p.anime->f.baseAngle = p.anime->f.angle;
    const bool bound = p.anime->isReady();
    p.anime->f.blend = bound ? 8.0f / 60.0f : 0.001f;
    p.anime->f.blendMode = bound ? 2 : 0;
}

}  // namespace plrecv
