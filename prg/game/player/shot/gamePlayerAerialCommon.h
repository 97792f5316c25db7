#pragma once
// What the aerial actions share: the volley (34), the headers (38, 39, 40)
// and their starters. The motion-choice record the volley's helpers fill,
// the work fields these actions keep in the player's state block, and the
// small rating and random helpers of their rules.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// The vertical speed the take-off planner leaves beside the run speed it
// leaves in plContactRunSpeed.
extern std::int32_t plReachVSpeedOut;

namespace plair {

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
inline std::int32_t d8(std::int32_t a, std::int32_t b) { return plAngleDiff8(u16(a), u16(b)); }
// (a - b) as u16 at most half a turn.
inline bool atOrLeftOf(std::int32_t a, std::int32_t b) { return u16(a - b) <= 0x8000; }
inline std::int32_t r100() { return static_cast<std::int32_t>(sysRandomNext() % 100u); }
inline std::uint32_t rnd32() { return sysRandomNext(); }
// A draw 0..n (inclusive).
inline std::int32_t upTo(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n + 1)) : 0; }
inline std::int32_t below(std::int32_t n) { return n > 0 ? gameRandomBelow(n) : 0; }
inline bool pct(std::int32_t p) { return p > 0 && gameRandomPercent(static_cast<std::uint16_t>(std::min(p, 65535))); }
inline std::int32_t signedDraw(std::int32_t n) { return n > 0 ? gameRandomSigned(n) : 0; }

// rating(b, f) and the plain rating (floor 50) of the 7-bit ability byte b.
inline std::int32_t rating(const game::Player& p, int b, std::int32_t f) { return datmanScaleAbove(p.ability(b) & 0x7F, f); }
inline std::int32_t plain(const game::Player& p, int b) { return rating(p, b, 50); }
// Byte b of the second ability block.
inline std::int32_t abilityB(const game::Player& p, int b) { return p.ability2(b); }

inline std::int32_t frames(std::int32_t n) { return game::plcT(n); }
inline float speedScale() { return game::plcSpeedScale(); }
inline std::int32_t motionOf(const game::Player& p) { return plMotionId(p.anime); }
inline std::int32_t mirrorOf(const game::Player& p) { return p.anime != nullptr ? p.anime->f.mirror : 0; }
inline float frameNow(const game::Player& p) { return p.anime != nullptr ? p.anime->currentFrame() : 0.0f; }

// ---- the motion-choice record (plMotionChoice): the chosen motion's
// direction and mirror, the run direction and speed, and the vertical
// speed.
inline std::uint16_t& choiceDir() { return plShared().motionChoiceDir; }
inline std::uint8_t& choiceMirror() { return plShared().motionChoiceMirror; }
inline std::uint16_t& choiceRunDir() { return plContactRunDir; }
inline std::int32_t& choiceSpeed() { return plContactRunSpeed; }
inline std::int32_t& choiceVSpeed() { return plReachVSpeedOut; }

// ---- work fields of the aerial actions in the state block
// The run speed at the start of the play (plTakeoffSpeed, aerialStartSpeed).
inline std::uint16_t& takeoffSpeed(game::Player& p) { return p.st.reachSpeed; }
// The strike's aim (plAimDir; the stretch reach's wanted direction).
inline std::uint16_t aimDir(const game::Player& p) { return static_cast<std::uint16_t>(p.st.kickAim); }
inline void setAimDir(game::Player& p, std::uint16_t a) { p.st.kickAim = a; }
// The motion's planned facing at the contact (plStrikeDir, kickDir).
inline std::uint16_t& strikeDir(game::Player& p) { return p.st.workWordA; }
// The short countdown after a contact (plContactCountdown).
inline std::uint8_t& contactCountdown(game::Player& p) { return p.st.countG; }

// The contact point the last motion probe left.
inline const float* contact() { return game::plcContactPoint(); }
// Integer horizontal distance from the contact point to path point i and
// the speed that covers it in i + 1 frames.
inline std::int32_t contactNeedTo(float x, float z, std::int32_t i)
{
    const float dx = x - contact()[0], dz = z - contact()[2];
    const auto d = static_cast<float>(game::plcTrunc(std::sqrt(dx * dx + dz * dz)));
    return game::plcTrunc(d * speedScale() / static_cast<float>(i + 1));
}
inline std::uint16_t contactAngleTo(float x, float z) { return plAngleBetween(contact()[0], contact()[2], x, z); }

// The opposing side's first ball player (null none).
inline std::uint8_t sideOf(const game::Player& p) { return p.st.slot > 11 ? 1 : 0; }
inline game::Player* opposingLead(const game::Player& p) { return game::plcPlayerAt(gameSideBallPlayer(sideOf(p) ^ 1, 0)); }
// The opposing keeper: slot 12 for a player of slots 1..11, else slot 1.
inline game::Player* opposingKeeper(const game::Player& p)
{
    return game::plcPlayerAt(p.st.slot >= 1 && p.st.slot <= 11 ? 12 : 1);
}

// The side's first ball player is this player.
inline bool isFirstLead(const game::Player& p) { return gameSideBallPlayer(sideOf(p), 0) == p.st.slot; }

// plAction written directly: the step count is cleared when the code changes.
inline void setActionDirect(game::Player& p, std::uint8_t action, std::uint16_t sub)
{
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = sub;
}

}  // namespace plair
