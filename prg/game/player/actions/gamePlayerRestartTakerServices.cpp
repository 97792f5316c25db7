// The small services the restart takers, the corner's post guards and the
// post guard ask of the rest of the match: a person's ground-pass receiver
// for a throw, the scene's answer for a point beyond the touch line, the
// post guard's spread, the penalty's placement roll, the keeper readied for
// a penalty, the outfield hold, the manager's restart-state tests, the goal
// kick's receiver and the team's pass tendency. Where the match names a
// service without giving its rule, the rule chosen is written at it.
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameSurroundings.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace {

game::Player* playerOfId(std::uint8_t id)
{
    const std::uint8_t n = gameRestartSlotOfId(id);
    game::Manager* m = game::Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

}  // namespace

// A person's ground-pass receiver in the direction he throws: the pass
// target choice of an ordinary ground pass, which reads his stick (or his
// facing without one). It may leave its own marks in the pass work fields;
// the thrower keeps his throw kind across the call.
std::uint8_t gamePickGroundPassReceiver(game::Player* player)
{
    if (player == nullptr)
        return 255;
    const std::int32_t r = player->choosePassReceiver();
    return r >= 1 && r <= 22 ? static_cast<std::uint8_t>(r) : 255;
}

// The scene's obstacle query for a point off the pitch: the point is
// rejected when the way to it from the nearest point of the pitch's edge
// meets the boards or a stand at a player's hip height (half a metre), as
// the stadium's collision set (or, without a stadium, the default one)
// answers the ball's segment queries. A point on the pitch is never
// rejected.
bool gameSceneRejectsPoint(float x, float z)
{
    const float ex = std::clamp(x, -13465.0f, 13465.0f);
    const float ez = std::clamp(z, -8729.0f, 8729.0f);
    if (ex == x && ez == z)
        return false;
    stCollisionSet* set = stCollisionSet::current();
    if (set == nullptr)
        set = &stCollisionSet::fallback();
    // Metres, height upward.
    const float from[3] = {ex / 256.0f, 0.5f, ez / 256.0f};
    const float move[3] = {(x - ex) / 256.0f, 0.0f, (z - ez) / 256.0f};
    float hit[3], reflected[3];
    return set->collide(move, from, hit, reflected) != 0;
}

namespace game {

// 688 plus a spread of up to ability value 18 and half the angle between
// the facing and the attacked goal (in 1/256 turn), each with a sign drawn
// at random (the spread drawn within its bound, the half angle whole).
std::int32_t Player::randomAimSpread()
{
    const std::int32_t spread = gameRandomSigned(ability(18));
    const std::int32_t half = plAngleDiff8(st.facing, st.goalAngle) / 2;
    return 688 + spread + (gameMatchRandom(2) != 0 ? -half : half);
}

// After a kick toward a point (x, z): the keeper-ball flag is cleared and
// each side's two players nearest the point become its current ball
// players. The two mode words the kickers pass name no rule of their own;
// the cursors follow the new ball players by the cursor manager's own
// switch, so nothing is handed over here.
void Player::setPieceHelperA(std::int32_t modeA, std::int32_t modeB, float x, float z)
{
    (void)modeA;
    (void)modeB;
    Manager* m = Manager::current();
    plShared().keeperBallFlag = 0;
    if (m == nullptr || m->cursors == nullptr)
        return;
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiFindNearestTwo(side, x, z, 0, 0);
        const std::uint8_t* pair = gameAiCandidatePair(side);
        std::uint8_t* ball = m->cursors->ballPlayerPair(side);
        if (pair == nullptr || ball == nullptr)
            continue;
        ball[0] = pair[0];
        ball[1] = pair[1];
    }
}

// The final direction correction of a kick before its launch (a cross, a
// pass kick): the match gives it no rule of its own, so the kick keeps the
// direction it was aimed at.
std::uint16_t Player::situationEvalJ(std::uint16_t direction) { return direction; }

}  // namespace game

// The placement of a placed penalty holds with a chance in 100 of the mean
// of the taker's abilities 16 and 24 (each scaled above 30), 10 more with
// the skill flag that ability byte 16 carries in its top bit. Without
// random play the draw is 0 and the placement always holds.
bool gamePenaltyPlacementRoll(game::Player* taker)
{
    if (taker == nullptr)
        return false;
    std::int32_t chance = (datmanScaleAbove(taker->ability(16), 30) + datmanScaleAbove(taker->ability(24), 30)) / 2;
    if (taker->abilities != nullptr && (taker->abilities[16] & 0x80u) != 0)
        chance += 10;
    return static_cast<std::int32_t>(gameMatchRandom(100)) < chance;
}

// The goalkeeper facing the kick is readied as the run-up starts: at a
// penalty in the match by the penalty keeper's set-up (his stance and his
// guess), in a shoot-out by the stance of the shoot-out keeper.
void gameReadyKeeperForKick()
{
    const game::MatchState* s = game::gameMatch();
    game::Player* taker = playerOfId(gameRestartTaker(0));
    if (s == nullptr || taker == nullptr)
        return;
    if (s->restartKind == 8)
        taker->startPenaltyKeeperStance();
    else
        taker->setKeeperForPenalty();
}

// While set, outfield players hold their ball play. Nothing in the match
// sets it yet: the byte lives in the match state, cleared with it.
bool gameOutfieldHoldFlag()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->outfieldHold != 0;
}

// The manager's four restart-state tests of a restart in progress: the
// match manager answers false to all four (only a scene manager would hold
// a restart in them, and none does).
bool gameManagerRestartStateTests() { return false; }

// The receiver of a goal kick played to a team-mate: the restart partner
// the goal-kick placement stood beside the taker when he is of the taker's
// side, else the receiver the kick already names.
std::uint8_t gameGoalKickReceiverSlot(game::Player* p)
{
    if (p == nullptr)
        return 0;
    const game::Player* partner = playerOfId(gameRestartTaker(1));
    if (partner != nullptr && partner != p && partner->st.side == p->st.side)
        return partner->st.slot;
    return p->st.targetSlot;
}

// The team's pass tendency in the computer's set-piece decision, in 100:
// the team tactics keep no such setting, so the decision takes even odds.
std::int32_t gameTeamPassTendency(std::uint8_t side)
{
    (void)side;
    return 50;
}
