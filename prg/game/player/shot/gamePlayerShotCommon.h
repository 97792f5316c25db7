#pragma once
// Small values the shot, its strike and the kick helpers share: ratings,
// the random helpers of the kick code, the opposing keeper and the motion
// record's kick bytes.
#include <algorithm>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/shot/gamePlayerShotFields.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plshot {

// sc(v, f) over the player's first and second ability blocks.
inline std::int32_t sc(const game::Player& p, int n, std::int32_t f) { return datmanScaleAbove(p.ability(n), f); }
inline std::int32_t sc2(const game::Player& p, int n, std::int32_t f) { return datmanScaleAbove(p.ability2(n), f); }
// r100: a draw 0..99.
inline std::int32_t r100() { return static_cast<std::int32_t>(sysRandomNext() % 100u); }
inline std::int32_t rnd(std::int32_t n) { return gameRandomBelow(n); }
inline bool pct(std::int32_t p) { return p > 0 && gameRandomPercent(static_cast<std::uint16_t>(p > 65535 ? 65535 : p)); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
// (a - b) taken as u16 at most half a turn: a lies at or anticlockwise of b.
inline bool atOrLeftOf(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) <= 0x8000; }

inline std::int32_t fps()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->clock.fps != 0 ? s->clock.fps : 60;
}
inline std::int32_t frames(std::int32_t n) { return game::plcT(n); }

// The opposing keeper: slot 12 for a player of slots 1 to 11, else slot 1.
inline game::Player* opposingKeeper(const game::Player& p)
{
    return game::plcPlayerAt(p.st.slot >= 1 && p.st.slot <= 11 ? 12 : 1);
}

inline std::int32_t motionId(const game::Player& p) { return plMotionId(p.anime); }
inline std::int32_t mirror(const game::Player& p) { return p.anime != nullptr ? p.anime->f.mirror : 0; }
// The kick uses the strong foot: the mirror flag equals bit 0 of ability word 0.
inline bool strongFoot(const game::Player& p) { return mirror(p) == game::plcStrongFoot(p); }

// The motion record's kick flag byte and contact flags (0 without data).
std::int32_t motionKickFlags(const gameAnime* channel);
std::int32_t motionContactFlags(const gameAnime* channel);

// The ball is above reach(k): its height value lies below reach(k).
inline bool aboveReach(const game::Player& p, float y, std::int32_t k) { return y < static_cast<float>(game::plcReach(p, k)); }

// plAction written directly: the step count is cleared when the code changes.
inline void setActionDirect(game::Player& p, std::uint8_t action, std::uint16_t sub)
{
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = sub;
}

// The ball's late-approach flag (its state byte at 5506): set after a kick
// and when a shot's contact needs more run than the player has.
inline std::uint8_t& lateApproach(game::Ball& b) { return b.spareB0; }

inline std::int32_t roundHalf(float v) { return static_cast<std::int32_t>(v < 0.0f ? v - 0.5f : v + 0.5f); }

}  // namespace plshot

namespace game {
// The curl divisor for a kick error c and a random draw: (64 - c) x 4 less
// draw mod (4c + 48), taken as 16 bits; outside 57..2047 it is 56.
std::uint16_t plCurlDivisorFor(std::int32_t c, std::uint32_t draw);
}  // namespace game
