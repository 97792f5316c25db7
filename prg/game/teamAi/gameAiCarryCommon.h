#pragma once
// Shorthands the carrier's evaluators, tactic entries and shot decisions
// share. Internal to their sources.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiEntryFields.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

namespace carry {

inline game::Manager* manager() { return game::Manager::current(); }
inline game::Ball* ball()
{
    game::Manager* m = manager();
    return m != nullptr ? m->ball : nullptr;
}
inline std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
inline float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
inline float absf(float v) { return v < 0.0f ? -v : v; }
inline gameAiTeam* team(const game::Player* p) { return gameAiTeamOf(sideOf(p)); }
inline game::TeamPlayer* squad(game::Player* p) { return game::teamPlayerOf(p); }
inline const game::TeamPlayer* squad(const game::Player* p) { return game::teamPlayerOf(p); }
// The player of a slot; slots outside 1..22 read as slot 1.
inline game::Player* slotPlayer(std::uint32_t n)
{
    game::Manager* m = manager();
    return m != nullptr ? m->getPlayerRef(n >= 1 && n <= 22 ? n : 1) : nullptr;
}
inline bool validSlot(std::uint32_t n) { return n >= 1 && n <= 22; }

inline std::uint16_t diff(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }
// a turned toward b by at most s.
inline std::uint16_t toward(std::uint16_t a, std::uint16_t b, std::uint16_t s) { return plTurnToward(b, a, s); }
inline std::uint16_t snap(std::uint16_t a) { return static_cast<std::uint16_t>((a + 0x1000u) & 0xE000u); }

inline std::int32_t scale(const game::Player* p, int n, std::int32_t f) { return datmanScaleAbove(p->ability(n), f); }
// Bit 7 of ability byte n.
inline bool trait(const game::Player* p, int n) { return p->abilities != nullptr && (p->abilities[n] & 0x80) != 0; }
// The 32-bit ability word k (0-based) as four little-endian bytes.
inline std::uint32_t abilityWord(const game::Player* p, int k)
{
    if (p->abilities == nullptr)
        return 0;
    const std::uint8_t* a = p->abilities + 4 * k;
    return static_cast<std::uint32_t>(a[0]) | static_cast<std::uint32_t>(a[1]) << 8 |
           static_cast<std::uint32_t>(a[2]) << 16 | static_cast<std::uint32_t>(a[3]) << 24;
}
inline bool roleKey(game::Player* p, std::int32_t k) { return game::Player::hasRoleKey(k, p); }

inline std::uint32_t F() { return game::gameFps(); }
inline std::uint32_t S(std::uint32_t n) { return gameAiStepFrames(n); }
inline std::int32_t level(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr ? t->comLevel : 0;
}

inline bool randomOn()
{
    const game::Manager* m = manager();
    return m != nullptr && m->randomSwitch != nullptr;
}
// gameMatchRandom: 0..n-1 (0 while the random switch is off, or for n <= 0).
inline std::int32_t roll(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(gameMatchRandom(n)) : 0; }
// sysRandomNext mod n while the switch is on, else 0.
inline std::int32_t draw(std::int32_t n)
{
    return randomOn() && n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)) : 0;
}

inline game::Player* possessor()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) ? gameGetPlayerById(&s->ballControllerId) : nullptr;
}
inline bool possession() { return possessor() != nullptr; }
inline bool holds(const game::Player* p) { return possessor() == p; }

// Direction tests; r is a plain distance, rSq a squared one.
inline bool clear(const game::Player* p, std::uint16_t a, std::uint16_t w, float r)
{
    return gameAiIsDirectionClear(p, a, w, r * r);
}
inline bool clearSq(const game::Player* p, std::uint16_t a, std::uint16_t w, float rSq)
{
    return gameAiIsDirectionClear(p, a, w, rSq);
}
inline std::uint8_t cost(const game::Player* p, std::uint16_t a) { return gameAiOctantCost(a, p); }
// One of the two nearest opponents within r (a plain distance).
inline bool near(const game::Player* p, float r) { return plAiOpponentWithin(p, r * r); }
// Opponents within rSq in a +- w.
inline std::uint32_t count(const game::Player* p, std::uint16_t a, std::uint16_t w, float rSq)
{
    return plAiCountInConeCore(p, a, w, rSq, 1);
}

inline std::int32_t runCap(const game::Player* p) { return 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty); }
inline bool fullSpeed(const game::Player* p) { return p->st.speed > runCap(p); }
inline std::uint16_t sideAngle(const game::Player* p) { return p->st.pos[2] >= 0.0f ? 0x4000 : 0xC000; }
// The angle from the player to (his x, 0): across toward the long axis.
inline std::uint16_t inward(const game::Player* p) { return p->angleToPoint(p->st.pos[0], 0.0f); }

inline std::uint8_t keeperSlotAgainst(const game::Player* p) { return sideOf(p) == 0 ? 12 : 1; }
inline game::Player* opposingKeeper(const game::Player* p) { return slotPlayer(keeperSlotAgainst(p)); }
// The squared distance the player perceives to a slot (0 when not sensed).
inline float perceivedSq(const game::Player* p, std::uint32_t slot)
{
    return validSlot(slot) ? p->st.distSqTo[slot] : 0.0f;
}
inline std::uint16_t perceivedAngle(const game::Player* p, std::uint32_t slot)
{
    return validSlot(slot) ? p->st.angleTo[slot] : 0;
}
inline std::uint8_t nearestOpponent(const game::Player* p, int k) { return p->st.nearBySide[sideOf(p) ^ 1][k]; }
inline float distance(float sq) { return sq > 0.0f ? __builtin_sqrtf(sq) : 0.0f; }

// The stick word toward an angle, and holding (0x200 added to the saved
// stick word, which then becomes the stick word).
inline void push(game::Player* p, std::uint16_t a, bool dash) { plAiPushStick(a, p, dash ? 1 : 0); }
inline void holding(game::Player* p)
{
    if (game::TeamPlayer* tp = squad(p)) {
        tp->aiRecord.workWords[3] |= 0x200;
        p->st.stickInput = static_cast<std::uint32_t>(tp->aiRecord.workWords[3]);
    }
}
// Saved stick word := w, stick word := w.
inline void setStick(game::Player* p, std::uint32_t w)
{
    if (game::TeamPlayer* tp = squad(p))
        tp->aiRecord.workWords[3] = static_cast<std::int32_t>(w);
    p->st.stickInput = w;
}
inline std::uint32_t savedStick(game::Player* p)
{
    const game::TeamPlayer* tp = squad(p);
    return tp != nullptr ? static_cast<std::uint32_t>(tp->aiRecord.workWords[3]) : 0u;
}

inline float distFromOrigin(const game::Player* p, const gameAiTacticEntry& e)
{
    return distance(p->distSqToPointF(e.startX, e.startZ));
}

}  // namespace carry
