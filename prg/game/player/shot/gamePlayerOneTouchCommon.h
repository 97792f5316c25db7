#pragma once
// What the first-time strikes share: the one-touch shot, the volleys, the
// headers and the one-touch kick. Their start tests time a motion so that
// its contact point meets the ball at a frame of its predicted path; their
// handlers strike at the contact frame. The work fields they keep in the
// player's state block are named here (each says which field holds it).
#include <cmath>
#include <cstdint>

#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

// Set while a pass has been chosen and not yet struck.
extern std::uint8_t gamePassPending;

namespace plone {

using game::Player;

// ---- work fields
// plBallStance: 0 while the motion runs to the ball, 3 once it is played.
inline std::uint8_t& ballStance(Player& p) { return p.st.workBytes6[3]; }
// plCountdownA of the one-touch shot: frames before the head follows the ball.
inline std::uint8_t& lookDelay(Player& p) { return p.st.waitTimer; }
// plActionWordB: the turn between the aim and the struck direction (1/256 turn).
inline std::uint16_t& aimTurn(Player& p) { return p.st.workWordD; }
// plActFlagB: the header's contact frame; the diving header's and the
// first-time shot's frame count F(4).
inline std::uint8_t& contactMark(Player& p) { return p.st.workBytes5[4]; }
// plActFrame: the turning volley's planned contact path frame.
inline std::uint8_t& plannedFrame(Player& p) { return p.st.workByteD; }
// plActDistance: the diving header's gap to the ball at its contact frame.
inline std::int32_t& diveGap(Player& p) { return p.st.actionWork[2]; }
// plActArgA and plActArgB of the one-touch kick: the run speed when it
// started and the direction it means to play the ball in.
inline std::int32_t& startSpeed(Player& p) { return p.st.actionWork[0]; }
inline std::int32_t& wantedDir(Player& p) { return p.st.actionWork[1]; }

// ---- values
inline std::int32_t F(std::int32_t n) { return game::plcT(n); }
inline std::int32_t S(const Player& p, int b, std::int32_t f) { return plshot::sc(p, b, f); }
inline std::int32_t R(const Player& p, std::int32_t k) { return game::plcReach(p, k); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
// from turned toward `toward` by at most step (0..65535).
inline std::uint16_t turnFrom(std::uint16_t from, std::uint16_t toward, std::int32_t step)
{
    return plTurnToward(toward, from, u16(step < 0 ? 0 : (step > 0xFFFF ? 0xFFFF : step)));
}
// (a - b) taken as 16 bits is at most half a turn.
inline bool sideFlag(std::uint16_t a, std::uint16_t b) { return u16(a - b) <= 0x8000; }
inline std::int32_t rnd() { return static_cast<std::int32_t>(sysRandomNext() & 0x7FFFFFFFu); }
inline std::int32_t roundF(float v) { return plshot::roundHalf(v); }
inline const float* C() { return game::plcContactPoint(); }
// The horizontal distance from the contact point to path point i, rounded.
inline std::int32_t contactGap(const plBallPathPoint& b)
{
    const float dx = b.x - C()[0], dz = b.z - C()[2];
    return roundF(std::sqrt(dx * dx + dz * dz));
}
inline std::uint16_t contactAngle(const plBallPathPoint& b) { return plAngleBetween(C()[0], C()[2], b.x, b.z); }
// The run speed that covers the gap over n + 1 frames.
inline std::int32_t needOver(std::int32_t gap, std::int32_t n)
{
    return roundF(static_cast<float>(gap) * game::plcSpeedScale() / static_cast<float>(n + 1));
}
// The contact point moved by n + 1 frames of a run (speed x along v) and
// of a jump (vertical speed y per second-unit).
inline void moveContact(std::int32_t x, std::uint16_t v, std::int32_t y, std::int32_t n)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    const float k = static_cast<float>(n + 1) / game::plcSpeedScale();
    s->gameMotionContactPoint[0] += static_cast<float>(gameAngleX(v, x)) * k;
    s->gameMotionContactPoint[1] += static_cast<float>(y) * k;
    s->gameMotionContactPoint[2] += static_cast<float>(gameAngleZ(v, x)) * k;
}
inline bool isController(const Player& p) { return game::plcIsPossessor(p); }
inline std::int32_t mirror(const Player& p) { return plshot::mirror(p); }
inline std::int32_t strongBit(const Player& p) { return game::plcStrongFoot(p); }
// Starts motion m at a frame with the mirror flag and a blend of n frames
// (mode 2).
inline void startMotion(Player& p, std::int32_t m, std::int32_t frame, std::int32_t mirrorFlag, std::int32_t blend)
{
    p.anime->startMotionAt(m, static_cast<float>(frame), mirrorFlag != 0, static_cast<float>(blend), 2);
}
// plSyncBallX: the predicted ball x at the contact frame, kept only in a
// network match.
inline void noteSyncBall(Player& p, std::int32_t i)
{
    if (plrun::isNetworkMatch())
        p.st.syncBallX = plBallPathAt(i).x;
}
// The accuracy roll of the one-touch shot and the side volley: on success
// the kicking limb reaches for the ball at path frame i.
void accuracyRoll(Player& p, std::int32_t i);

}  // namespace plone
