#pragma once
// What the goalkeeper's think, situation, target and ready code share: frame
// counts, the AI ball point, the holder and taker, the side's lead players
// and the small geometry of his own goal.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace gameKeeper {

constexpr std::uint32_t kRushCmd = 0x10000;  // plKeeperRushCmd
constexpr std::int32_t kGoalLine = 13465;
constexpr std::int32_t kPost = 939;
constexpr std::int32_t kBoxDepth = 9264;
constexpr std::int32_t kBoxHalfWidth = 5160;

inline std::int32_t frames(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n < 0 ? 0 : n))); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
// |a - b| folded to 0..0x8000.
inline std::int32_t diff16(std::uint16_t a, std::uint16_t b)
{
    const std::int32_t d = static_cast<std::uint16_t>(a - b);
    return d > 0x8000 ? 0x10000 - d : d;
}
inline std::int32_t trunc(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    if (v <= -2147483520.0f)
        return -2147483647;
    return static_cast<std::int32_t>(v);
}
inline std::int32_t isqrt(float sq) { return sq > 0.0f ? trunc(std::sqrt(sq)) : 0; }

inline game::Manager* mgr() { return game::Manager::current(); }
inline game::Ball* ball()
{
    game::Manager* m = mgr();
    return m != nullptr ? m->ball : nullptr;
}
// The ball lies still in his box and he may take it in his hands. His
// catches keep a margin inside the box's front and side lines, so that a
// moving ball is not caught as it leaves the box; a still ball does not
// leave it, and one lying in that margin would otherwise be taken by
// nobody: the think step keeps him in his keeper actions for it, and coming
// out he leaves a ball in his box to his hands.
inline bool stillBallInHisBox(const game::Player* k)
{
    const game::Ball* b = ball();
    return b != nullptr && b->speed == 0 && k->keeper.mayHandle != 0;
}
// The AI ball point: the actor table's result point (x, y, z).
inline float* aiPoint()
{
    static float none[3] = {};
    game::Manager* m = mgr();
    return m != nullptr ? m->actors.ballResultPoint : none;
}
inline void setAiPoint(float x, float z)
{
    float* p = aiPoint();
    p[0] = x;
    p[2] = z;
}

// The ball's path point n steps ahead (clamped into the path).
inline float pathX(std::int32_t n)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathX[plBallPathIndex(n)] : 0.0f;
}
inline float pathY(std::int32_t n)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathY[plBallPathIndex(n)] : 0.0f;
}
inline float pathZ(std::int32_t n)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathZ[plBallPathIndex(n)] : 0.0f;
}

inline std::uint8_t sideOf(const game::Player* p) { return gameActorKind(p->st.playerId) == 1 ? 1 : 0; }
inline game::Player* slotPlayer(std::uint32_t slot)
{
    game::Manager* m = mgr();
    if (m == nullptr || slot == 0 || slot > 22)
        return nullptr;
    return m->getPlayerRef(slot);
}
// A cursor of a person's controller (0 to 7) holds him; the computer's own
// cursor (controller 8) and one without a controller do not count.
inline bool personCursorHolds(const game::Player* p)
{
    const game::Manager* m = mgr();
    return m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(p);
}

// The side's lead ball player (which 0) or its second (which 1).
inline game::Player* ballPlayer(std::uint8_t side, int which) { return slotPlayer(gameSideBallPlayer(side, which)); }

// The player in possession (piece of code that means possession calls him
// the holder), null when nobody holds the ball.
inline game::Player* holder()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballControllerId))
        return nullptr;
    return gameGetPlayerById(&s->ballControllerId);
}
// The player who took the ball at his feet (the taker), null for none.
inline game::Player* taker()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballHolderId))
        return nullptr;
    return gameGetPlayerById(&s->ballHolderId);
}
inline std::uint8_t holderSlot()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->gameToucherLog[0] : 255;
}
inline std::uint8_t& catchFlag(std::uint8_t side)
{
    static std::uint8_t none = 0;
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->gameSideLostBall[side & 1] : none;
}
inline std::uint8_t restartKind()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restartKind : 0;
}
inline std::uint8_t matchPhase()
{
    const game::Manager* m = mgr();
    return m != nullptr ? m->phase : 0;
}

// The keeper skill: ability 25 above 40 scaled to 0..100, +20 for a
// goalkeeper by role and -20 for anyone else in goal.
inline std::int32_t skill(const game::Player* k)
{
    const std::int32_t v = k->ability(25);
    std::int32_t s = v <= 40 ? 0 : (v - 40) * 100 / 60;
    return k->st.role == 0 ? s + 20 : s - 20;
}
inline std::int32_t stature(const game::Player* k) { return k->ability(40); }

// Stores an action directly: the step counter is cleared when it changes.
inline void storeAction(game::Player* p, std::uint8_t action, std::uint16_t subState)
{
    if (p->st.action != action)
        p->st.actionStep = 0;
    p->st.action = action;
    p->st.subState = subState;
}

inline std::uint8_t& keeperSaveFlagCopy() { return plShared().keeperSaveFlagCopy; }
inline std::uint8_t& claimFlags(std::uint8_t side) { return plShared().keeperClaimFlags[side & 1]; }

// The keeper's behaviour test of the player AI: behaviour 1 while his
// side's catch flag is clear.
inline bool resumeTest(game::Player* k)
{
    auto* tp = game::teamPlayerOf(k);
    return tp != nullptr && tp->aiRecord.behaviour == 1 && catchFlag(sideOf(k)) == 0;
}

inline bool holds(const game::Player* k)
{
    const game::Player* h = holder();
    return h == k;
}
// The ball point the covering code works from (gamePathPointScratch).
inline float* scratch()
{
    static float point[2] = {};
    return point;
}

// The actions in which a player strikes the ball: shots, volleys, headers,
// slides and clearances, the ones a keeper must react to.
inline bool isStrikeAction(std::uint8_t a)
{
    switch (a) {
    case 4: case 9: case 13: case 30: case 31: case 32: case 33: case 34: case 39: case 41: case 66: case 68:
        return true;
    default:
        return false;
    }
}

}  // namespace gameKeeper

// Team AI values the keeper reads: whether the lane from the ball to the
// side's goal is free of its own players, the side's defensive line x, and
// the computer skill setting.
std::uint8_t gameAiGoalLaneOpen(std::uint8_t side);
float gameAiSideLineX(std::uint8_t side);
std::int32_t gameComLevelSetting();
// The match mode (4: the special set-piece mode of a free kick).
std::uint8_t gameKeeperMatchMode();
// Set while the penalty shoot-out runs.
bool gameShootoutFlag();
// The team AI's nearest-two searches: they fill a side's candidate pair
// (gameAiCandidatePair) with the two nearest players to a point, or from a
// player's distance-sorted list of a side.
void gameAiFindNearestTwo(std::uint8_t side, float x, float z, std::uint8_t n, std::int32_t mode);
void plAiPickNearestTwoOfSide(game::Player* player, std::uint8_t side, std::int32_t flag);
void plAiPickNearestTwoToPoint(std::int32_t withKeeper, game::Player* player, float x, float z, std::int32_t mode);
// The keeper style of the player's team entry (0, 1 or 2).
std::int32_t gameTeamKeeperStyle(game::Player* player);
// The special match mode (set pieces) and the AI's pass-lane test for the
// keeper.
bool gameKeeperSpecialMode();
std::int32_t gameKeeperPassLaneTest(game::Player* keeper);
// The kind of the last kick, and the chase test of a player on a loose
// ball.
std::int32_t gameLastKickKind();
bool gameKeeperBallChaseTest(game::Player* player);
// What the rush decision and the give-way ask of other areas: the
// direction of the frame record helper, whether the keeper is drawn out of
// his box, and the two committed-keeper tests (his side's, the other
// side's).
std::uint16_t gameKeeperFrameRecordHelper(game::Player* keeper, std::int32_t a, std::uint16_t facing);
std::int32_t gameKeeperDrawnOutOfBox(game::Player* keeper);
bool plSideKeeperCommitted(game::Player* keeper);
bool plKeeperCommitted(game::Player* keeper);
// The opponents within a box of half-size n around a point.
std::int32_t gameAiCountInBox(std::uint8_t side, float x, float z, std::int32_t n);
