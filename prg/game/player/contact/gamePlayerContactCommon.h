#pragma once
// Small values the ball-contact code shares: the contact point the motion
// queries leave, the run speed that covers a distance over a motion's
// travel, the ball's holders, the strong foot and the reach heights.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/system/utility/sysMath.h"

namespace game {

// The relaxed needed speed of motions 213, 395, 975 and 1161: d less 16,
// then 32, while above 4096 and the player's speed + 512.
std::int32_t plcRelaxContactSpeed(std::int32_t v, std::int32_t motion, const Player& p, std::int32_t d,
                                  std::int32_t travel);

inline std::int32_t plcTrunc(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    if (v <= -2147483520.0f)
        return -2147483647;
    return static_cast<std::int32_t>(v);
}

inline const float* plcContactPoint()
{
    static const float none[3] = {};
    const MatchState* s = gameMatch();
    return s != nullptr ? s->gameMotionContactPoint : none;
}

inline float plcSpeedScale()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->clock.unitsPerFrame : 256.0f;
}

// trunc(d x speedScale x 256 / travel); a motion without travel never gets
// there (the largest speed).
inline std::int32_t plcSpeedFor(std::int32_t d, std::int32_t travel)
{
    if (travel <= 0)
        return 0x7FFFFFFF;
    const double v = static_cast<double>(static_cast<float>(d) * plcSpeedScale() * 256.0f / static_cast<float>(travel));
    return v >= 2147483647.0 ? 0x7FFFFFFF : static_cast<std::int32_t>(v);
}

// Side index of the claim bytes: 1 for players whose id kind is 1.
inline std::uint8_t plcSideIndex(const Player& p) { return (p.st.playerId & 7u) == 1 ? 1 : 0; }

// Tn: n frames of 1/60 s in game ticks.
inline std::int32_t plcT(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

inline std::int32_t plcD8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

inline Player* plcPlayerAt(std::uint32_t slot)
{
    Manager* m = Manager::current();
    return (m != nullptr && slot >= 1 && slot <= 22) ? m->getPlayerRef(slot) : nullptr;
}

// The player holds the ball at his feet (plBallHolderId).
inline bool plcIsHolder(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballHolderId == p.st.playerId;
}
// gameBallPossessorId names this player / names a player at all.
inline bool plcIsPossessor(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballControllerId == p.st.playerId;
}
inline bool plcPossessorIsPlayer()
{
    const MatchState* s = gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}
// gameBallHolderSlot: the slot of the newest toucher.
inline std::uint8_t plcHolderSlot()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->gameToucherLog[0] : 255;
}
// The consecutive low dribble touch count.
inline std::int32_t plcLowTouchCount()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->repeatTouchCount : 0;
}

inline std::uint32_t plcAbilityWord(const std::uint8_t* a, int at)
{
    if (a == nullptr)
        return 0;
    return static_cast<std::uint32_t>(a[at]) | (static_cast<std::uint32_t>(a[at + 1]) << 8) |
           (static_cast<std::uint32_t>(a[at + 2]) << 16) | (static_cast<std::uint32_t>(a[at + 3]) << 24);
}
// Bit 0 of ability word 0: the strong foot (1 the left, played mirrored).
inline std::int32_t plcStrongFoot(const Player& p) { return static_cast<std::int32_t>(plcAbilityWord(p.abilities, 0) & 1u); }
// The two classes of ability word 28 (bits 3-5 and 11-13, plus 1) and its bit 17.
inline std::int32_t plcClassA(const Player& p) { return static_cast<std::int32_t>((plcAbilityWord(p.abilities, 28) >> 3) & 7u) + 1; }
inline std::int32_t plcClassB(const Player& p) { return static_cast<std::int32_t>((plcAbilityWord(p.abilities, 28) >> 11) & 7u) + 1; }
inline bool plcBit17(const Player& p) { return ((plcAbilityWord(p.abilities, 28) >> 17) & 1u) != 0; }

// rN = -(stature + 148) x N / 180: the ball is high at a path frame when
// its height there is below (above the player by more than) rN.
inline std::int32_t plcReach(const Player& p, std::int32_t n) { return -(p.ability(40) + 148) * n / 180; }
inline float plcHeightAt(std::int32_t i) { return plBallPathAt(i).y; }

inline Ball* plcBall() { return plMatchBall(); }

// gameStickDir: the steering word the pad step leaves.
inline std::uint32_t plcStickWord()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->plSteerOverride : 0;
}

// The direction away from the nearest opponent within the squared range
// (awayFromOpponentDir); false when there is none, out unchanged. side, when
// given, is +1 or -1 for the turn away from an opponent who runs at the
// player (+0x6000 or -0x6000), else 0.
bool plcAwayFromOpponent(Player& p, std::int32_t limit, std::uint16_t& out, std::int32_t* side = nullptr);

}  // namespace game
