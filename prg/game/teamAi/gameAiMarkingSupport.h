#pragma once
// Small shared pieces of the marking code: the players of a side by slot,
// their marking fields, the ball and the sides' records.
#include <cmath>
#include <cstdint>

#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace mk {

inline game::Manager* manager() { return game::Manager::current(); }

// The squad player in a slot 1..22 (null for other slots or none).
inline game::TeamPlayer* at(std::uint32_t slot)
{
    game::Manager* m = manager();
    if (m == nullptr || slot == 0 || slot > 22)
        return nullptr;
    return game::teamPlayerOf(m->getPlayerRef(slot));
}

// A stored slot as the team AI reads it: 0 and slots above 22 read slot 1.
inline game::TeamPlayer* stored(std::uint32_t slot) { return at(slot == 0 || slot > 22 ? 1 : slot); }

inline game::TeamPlayer* squad(game::Player* p) { return game::teamPlayerOf(p); }
// The meeting behaviours' common start: on the first frame the meet's
// mode, control step and timer start afresh; the timer then runs down by
// one a frame.
inline void startMeetStep(game::TeamPlayer* p)
{
    if (p->aiRecord.subStep == 0) {
        p->aiRecord.subStep = 1;
        p->meetMode = 0;
        p->controlStep = 0;
        p->meetTimer = 0;
    }
    if (p->meetTimer > 0)
        --p->meetTimer;
}

inline std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
inline std::uint32_t firstOutfield(std::uint8_t side) { return side == 0 ? 2 : 13; }
inline std::uint32_t firstSlot(std::uint8_t side) { return side == 0 ? 1 : 12; }
inline bool available(const game::Player* p) { return p != nullptr && p->isActive(); }
inline float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
inline float x(const game::Player* p) { return p->st.pos[0]; }
inline float z(const game::Player* p) { return p->st.pos[2]; }
// Sign with 0 counted as positive.
inline int sign(float v) { return v >= 0.0f ? 1 : -1; }

inline std::uint8_t& target(game::TeamPlayer* p) { return p->aiRecord.markTarget(); }
inline std::uint8_t& kind(game::TeamPlayer* p) { return p->aiRecord.markKind(); }
inline std::uint8_t behaviour(const game::TeamPlayer* p) { return p->aiRecord.behaviour; }
inline std::uint8_t subStep(const game::TeamPlayer* p) { return p->aiRecord.subStep; }
// The formation position code: 0 keeper, small codes defenders.
inline std::uint8_t code(const game::Player* p) { return p->st.role; }

inline bool isFirstBallPlayer(const game::Player* p) { return gameSideBallPlayer(sideOf(p), 0) == p->st.slot; }
inline bool isBallPlayer(const game::Player* p)
{
    return gameSideBallPlayer(sideOf(p), 0) == p->st.slot || gameSideBallPlayer(sideOf(p), 1) == p->st.slot;
}

inline float distSq(const game::Player* from, std::uint32_t slot) { return slot <= 22 ? from->st.distSqTo[slot] : 0.0f; }

inline bool keeperHoldsBall()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

inline std::uint8_t restartKind()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restartKind : 7;
}

inline void ball(float* bx, float* bz)
{
    game::Manager* m = manager();
    *bx = *bz = 0.0f;
    if (m != nullptr && m->ball != nullptr) {
        *bx = m->ball->pos[0];
        *bz = m->ball->pos[2];
    }
}

// (100 - t) % of a and t % of b.
inline float blend(float a, float b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 100.0f)
        return b;
    return ((100.0f - t) * a + t * b) / 100.0f;
}

// A byte rate stepped by a three-way setting: 0 adds 50, 2 takes 50 off,
// the result within 0..99.
inline std::int32_t stepRate(std::int32_t rate, std::uint8_t setting)
{
    if (setting == 0)
        rate += 50;
    else if (setting == 2)
        rate -= 50;
    return rate < 0 ? 0 : (rate > 99 ? 99 : rate);
}

// The side's line rate 0..7.
inline std::int32_t lineRate(std::uint8_t side)
{
    const std::int32_t s = gameAiTeamSetting(side, gameAiLineSettingId::lineSetting);
    return stepRate(5 * s + 33, gameAiTeamSetting(side, gameAiLineSettingId::lineShift)) / 14;
}

}  // namespace mk

// Clears the defending side's marks that have lost their point: a marker who
// cannot mark, a target no longer threatening, a marker yielding to a
// team-mate. Run after the assignment's list is made and by the upkeep.
void gameAiDropStaleMarks(std::uint8_t defend);
