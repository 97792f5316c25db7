#pragma once
// What the goalkeeper's saves share: the work fields of the save actions
// (named over the state block's work fields), the running motion's marks,
// the random draws of the save rules and the neighbour services the saves
// report to.
#include <cstdint>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

namespace gameKeeper {

// ---- the save actions' work fields (see plState)
// plGuardDir: the direction a save is measured from.
inline std::uint16_t& guardDir(game::Player* k) { return k->st.workWordA; }
// plGuardPlanDir: the guard direction the dive set-up plans.
inline std::uint16_t& guardPlanDir(game::Player* k) { return k->st.plannedDir; }
// plSaveRefDir: the reference direction of the deflection side.
inline std::uint16_t& saveRefDir(game::Player* k) { return k->st.workHalf[0]; }
// plDiveFresh: 1 while the dive was planned from its first sub-state.
inline std::uint8_t& diveFresh(game::Player* k) { return k->st.workByteC; }
// plActionClock: the frame counter of the special actions.
inline std::int32_t& actionClock(game::Player* k) { return k->st.actionWork[5]; }
// plActionParam2: the height (y) the planned dive aims the hands at.
inline std::int32_t& diveTargetHeight(game::Player* k) { return k->st.actionWork[6]; }

// ---- the running motion
inline std::int32_t motionOf(const game::Player* k) { return k->anime != nullptr ? k->anime->f.motionId : -1; }
inline std::int32_t frameOf(const game::Player* k) { return k->anime != nullptr ? k->anime->f.frame : 0; }
inline std::int32_t mirrorOf(const game::Player* k) { return k->anime != nullptr && k->anime->f.mirror != 0 ? 1 : 0; }
// s: +1 for an unmirrored motion, -1 for a mirrored one.
inline std::int32_t mirrorSign(const game::Player* k) { return mirrorOf(k) != 0 ? -1 : 1; }
inline const anmMotion* recordOf(std::int32_t motion)
{
    return motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
}
// The running motion's key frame, its end mark (the recover frame) and its
// follow-up motion (0 none).
inline std::int32_t keyOf(const game::Player* k)
{
    const anmMotion* r = recordOf(motionOf(k));
    return r != nullptr ? r->keyFrame() : 0;
}
inline std::int32_t endMarkOf(const game::Player* k)
{
    const anmMotion* r = recordOf(motionOf(k));
    return r != nullptr ? r->recoverFrame() : 0;
}
inline std::int32_t followUpOf(std::int32_t motion)
{
    const anmMotion* r = recordOf(motion);
    return r != nullptr ? r->nextMotion() : 0;
}
inline bool motionDone(const game::Player* k) { return k->anime != nullptr && k->anime->isFinished(); }
inline bool atKeyFrame(const game::Player* k) { return k->anime != nullptr && k->anime->isAtKeyFrame(); }
inline bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t x : list)
        if (x == v)
            return true;
    return false;
}
inline bool inRange(std::int32_t v, std::int32_t a, std::int32_t b) { return v >= a && v <= b; }

// S'(n): n at 60 frames a second, else the count rounded by the frame
// factor (for counts past the frame table).
inline std::int32_t framesDirect(std::int32_t n)
{
    if (game::gameFps() == 60)
        return n;
    const float f = game::gameFrameFactor();
    return trunc((static_cast<float>(n) + 0.5f * f) / f);
}

// Word n of the player's data block (little-endian, 0 without data).
inline std::uint32_t plcWord(const game::Player* k, int n)
{
    const std::uint8_t* a = k->abilities;
    if (a == nullptr || n < 0 || n > 11)
        return 0;
    const int at = 4 * n;
    return static_cast<std::uint32_t>(a[at]) | static_cast<std::uint32_t>(a[at + 1]) << 8 |
           static_cast<std::uint32_t>(a[at + 2]) << 16 | static_cast<std::uint32_t>(a[at + 3]) << 24;
}

// a turned by `by` toward the dive side (the motion's mirror side).
inline std::uint16_t towardDiveSide(const game::Player* k, std::uint16_t a, std::int32_t by)
{
    return static_cast<std::uint16_t>(mirrorOf(k) != 0 ? a + by : a - by);
}

// ---- draws
// rand: the program's generator.
inline std::uint32_t rnd() { return sysRandomNext(); }
// R&m: the generator masked while the match's random switch is on, else 0.
inline std::int32_t rndSwitch(std::uint32_t mask)
{
    const game::Manager* m = mgr();
    if (m == nullptr || m->randomSwitch == nullptr)
        return 0;
    return static_cast<std::int32_t>(sysRandomNext() & mask);
}

// Ratings of the 7-bit values: handling (value 8 above 50), reflex (value
// 27 above 20) and spring (value 22 above 50).
inline std::int32_t rating(std::int32_t v, std::int32_t floor) { return v > floor ? (v - floor) * 100 / (100 - floor) : 0; }
inline std::int32_t reflexOf(const game::Player* k) { return rating(k->ability(27), 20); }
inline std::int32_t handlingOf(const game::Player* k) { return rating(k->ability(8), 50); }
// Value 27 of the second ability block.
inline std::int32_t reflexB(const game::Player* k) { return k->ability2(27); }

inline bool isLocalMatch()
{
    const game::Manager* m = mgr();
    return m == nullptr || m->network == 0;
}
inline std::uint8_t teamOf(const game::Player* k) { return static_cast<std::uint8_t>(k->st.side & 1); }
inline std::uint8_t& teamTouchFlag(std::uint8_t team) { return plShared().teamTouchFlag[team & 1]; }
inline float* catchPoint() { return plShared().keeperCatchPoint; }
inline float* contactPoint()
{
    static float none[3] = {};
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->gameMotionContactPoint : none;
}
inline bool isPossessor(const game::Player* k)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) && s->ballControllerId == k->st.playerId;
}
inline bool isHolderId(const game::Player* k)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballHolderId) && s->ballHolderId == k->st.playerId;
}
inline bool holderIsPlayer()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballHolderId);
}
// The keeper is the newest toucher (gameBallHolderSlot).
inline bool isHolderSlot(const game::Player* k) { return holderSlot() == k->st.slot; }
// The ball sits on the keeper's ground (height 0, no vertical speed).
inline void toGround(game::Player* k)
{
    k->st.pos[1] = 0.0f;
    k->st.vel[1] = 0.0f;
}

}  // namespace gameKeeper

namespace game {
// The save code of the dive chart at height class v and side class s (-1
// outside the chart).
std::int32_t keeperDiveChartCode(std::int32_t v, std::int32_t s);
}  // namespace game

// ---- neighbour services the saves report to
// The match records: a save with its weight, the save highlight; the
// replay's save flag cleared.
void gameRecordKeeperSave(game::Player* keeper, float weight);
void gameRecordSaveHighlight(game::Player* keeper);
void gameReplayClearSaveFlag();
// The match camera's save reactions: its follow lag and its hold count in
// frames.
void gameCameraFollowLag(float lag);
void gameCameraSaveReaction(std::int32_t frames);
// The player AI's notes: a rebound, the ball gone from the decision, a
// deflection (ball speed) and the save decision record of a deflection off
// the keeper. A catch is noted as keeper play (plAiSetKeeperDecision).
// The AI's note of a ball that rebounded off the player: his contact, with
// the rebound's height as its value.
void plAiNoteRebound(game::Player* player, std::int32_t height);
void gameAiNoteBallGone();
void plAiNoteDeflection(game::Player* player, std::int32_t speed);
void gameAiNoteKeeperSave(game::Player* keeper, std::int32_t level, float height);
// The match manager's hook 27: the goal's cut-scene is playing.
bool gameManagerHook27();
// The referee manager's stop counter.
std::int32_t gameRefereeStopCounter();
// The side's stumble flag (side 0 or 1; any other side has none).
bool gameSideStumbleFlag(std::uint8_t side);
// The keeper's team style byte (teamPlayerStyle).
std::int32_t gameTeamPlayerStyle(game::Player* keeper);
