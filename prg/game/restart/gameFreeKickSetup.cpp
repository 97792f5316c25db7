// The free kick's set-up: the ball on the spot, the taker behind it with his
// kick direction toward the attacked goal, the keepers on their places, the
// wall members in the wall and, for a two-man free kick, the second player
// beside the ball; and the helpers the free-kick actions call back into:
// whether the takers are ready, the hand-over to the second player, the
// notification of the free kick and the clearing of the penalty area.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameControllerRecords.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gameSetPieceFields.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

const std::uint8_t* gameAiCandidatePair(int side);
void gameAiFindNearestTwo(std::uint8_t side, float x, float z, std::uint8_t n, std::int32_t mode);

namespace {

// Set-piece record bytes this file writes or reads.
constexpr std::uint32_t kWallMarker = 5;
constexpr std::uint32_t kSetUpFlag = 6;
// Both ends are included, which makes ten wall entries. These are byte positions in the record,
// not player numbers.
constexpr std::uint32_t kWallFirst = 13;
constexpr std::uint32_t kWallLast = 22;
constexpr std::uint32_t kByte35 = 35;
constexpr std::uint32_t kMode = 36;
constexpr std::uint32_t kSignal = 37;
constexpr std::uint32_t kSkipCeremony = 48;

// Unsigned distance from the centre of the pitch; multiply by a player's attackDir for the goal he
// attacks.
constexpr float kGoalLineX = 13465.0f;

void startWithDefaultBlend(gameAnime* c, std::int32_t motion, bool mirror)
{
    if (c == nullptr)
        return;
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, 0.0f, mirror, late ? 1.0f : 3.0f, late ? 0 : 2);
}

game::Player* playerOfId(std::uint8_t id)
{
    if (id == gameNoneId)
        return nullptr;
    const std::uint8_t number = gamePlayerNumberOfId(&id);
    game::Manager* m = game::Manager::current();
    return m != nullptr && number >= 1 && number <= 22 ? m->getPlayerRef(number) : nullptr;
}

// Looked up afresh on each call, so after gameRestartSwapTakers it gives the new taker.
game::Player* takerOf() { return playerOfId(gameRestartTaker(0)); }

// The direction from (x, z) toward (tx, tz) in the pitch's angles (x along
// the cosine, z along the negated sine).
std::uint16_t directionTo(float x, float z, float tx, float tz)
{
    // The differences are cut to whole units before the angle is taken, and z is negated to fit
    // the angle convention.
    return gameAngleOfVector(static_cast<std::int32_t>(tx - x), -static_cast<std::int32_t>(tz - z));
}

bool listedInWall(std::uint8_t number)
{
    // Player numbers start at 1, so zero is refused before the scan; otherwise a wall entry
    // holding zero would match it.
    if (number == 0)
        return false;
    for (std::uint32_t i = kWallFirst; i <= kWallLast; ++i)
        if (gameSetPieceByte(i) == number)
            return true;
    return false;
}

// The key code of a kick style for the cursor's pad: the first of the eight
// button places that the pad's configuration gives the code (8..15; the
// code itself when none does), then the database's code map.
std::uint32_t kickStyleKey(std::uint8_t pad, std::uint8_t code)
{
    std::uint32_t k = code;
    // A pad number outside the table skips the configuration and keeps the code. When two places
    // hold the same code the lower one wins: code 10 found at place 3 gives 11, and entry 11 of
    // the code map is returned.
    if (pad < kGameControllerCount)
        for (std::uint32_t i = 0; i < 8; ++i)
            if (gameControllerKeyConfig[pad][i] == code) {
                k = 8 + i;
                break;
            }
    // The bound keeps the lookup inside the 28 entries; a larger value is returned unmapped.
    return k < 28 ? datmanCodeMap28[k] : k;
}

}  // namespace

// May run more than once for a restart. When restartCount is 0 it chooses the two-man mode and
// stores the kick direction; later runs leave the mode as it is and reuse the stored direction.
// The order matters: ball first, then the keepers and the wall, the taker, the second player, and
// last the angles to the ball.
void gameSetupFreeKick(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    gameSetSetPieceByte(kSkipCeremony, 0);
    gameFreeKickPrepare();
    // The second and third preferred-taker bytes name the second player and
    // the wall's first player of the previous set-up: both go.
    f.preferredTakers[1] = gameNoneId;
    f.preferredTakers[2] = gameNoneId;
    game::Player* taker = takerOf();
    // Without a taker the direction falls back to 1, so that goalX still has a value.
    const std::int32_t D = taker != nullptr ? taker->st.attackDir : 1;
    const float goalX = static_cast<float>(D) * kGoalLineX;

    if (f.state.restartCount() == 0) {
        const float sx = s->stoppageSpot[0], sz = s->stoppageSpot[2];
        const std::uint16_t toGoal = directionTo(sx, sz, goalX, 0.0f);
        // 40 * 256 is 10240 of the 65536 units in a circle, or 56.25 degrees, measured from the
        // taker's base facing.
        const bool inAngle = taker != nullptr && plAngleDiff(toGoal, taker->st.baseFacing) <= 40 * 256;
        // 0x6400000 is 10240 squared, 40 metres at 256 units each. It is measured from where the
        // taker stands now, since he is not placed until later, while the angle above is taken
        // from the stoppage spot.
        const bool inRange = taker != nullptr && taker->distSqToPoint(goalX, 0.0f) <= 0x6400000;
        if (f.indirectFreeKick == 1 && inAngle && inRange && gameFreeKickNearGoal())
            gameSetPieceSetMode(1);
        else
            gameSetPieceSetMode(0);
    }

    float spotX = 0.0f, spotZ = 0.0f;
    gameGetRestartPosition(&spotX, &spotZ);
    if (m->ball != nullptr) {
        m->ball->pos[0] = spotX;
        m->ball->pos[2] = spotZ;
    }
    gameFreeKickSpotStep();
    // Read back from the ball after gameFreeKickSpotStep, so that a shift of the ball made there
    // reaches the directions and angles below.
    const float bx = m->ball != nullptr ? m->ball->pos[0] : spotX;
    const float bz = m->ball != nullptr ? m->ball->pos[2] : spotZ;

    bool otherKeeperPlaced = false;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || p->st.active == 0)
            continue;
        // Tested before the role, so a listed player joins the wall whatever his role and is not
        // given action 7.
        if (s->restartKind == 1 && listedInWall(static_cast<std::uint8_t>(n))) {
            p->joinWall();
            continue;
        }
        if (p->st.role != 0) {
            if (p->st.action != 7 && p->st.action != 255)
                p->setAction(7, 0);
            continue;
        }
        const bool takersSide = taker != nullptr && p->st.side == taker->st.side;
        if (takersSide) {
            // The minus sign puts him at his own goal, 13465 - 12953 = 512 units in front of the
            // line and in the middle.
            p->st.targetX = static_cast<float>(p->st.attackDir) * -12953.0f;
            p->st.targetZ = 0.0f;
            startWithDefaultBlend(p->anime, 447, p->anime != nullptr && p->anime->f.mirror != 0);
        } else {
            // The AI places the defending keeper by his wall (into his move
            // target) once for the free kick.
            if (!otherKeeperPlaced)
                plAiPlaceKeeperAtFreeKick();
            otherKeeperPlaced = true;
            startWithDefaultBlend(p->anime, 0, p->anime != nullptr && p->anime->f.mirror != 0);
        }
        // Both branches leave the place in the move target, which is copied here. The position
        // must be set before angleToPoint, because the facing is measured from where he stands.
        p->st.pos[0] = p->st.targetX;
        p->st.pos[2] = p->st.targetZ;
        p->st.facing = p->angleToPoint(bx, bz);
        // The wait place is 16 bits wide; pitch coordinates such as 12953 fit with room to spare.
        p->st.waitX = static_cast<std::int16_t>(p->st.targetX);
        p->st.waitZ = static_cast<std::int16_t>(p->st.targetZ);
        p->st.inputHoldTime = 0;
        if (p->st.action != 163)
            p->setAction(163, 0);
        p->st.subState = 0;
        // The restart hold: the frames he would keep a restart target.
        p->restartTargetHold = 0;
    }

    gameSetSetPieceByte(kSignal, 1);
    gameSetSetPieceByte(kWallMarker, 0xFF);
    gameSetSetPieceByte(kSetUpFlag, 1);
    gameSetSetPieceByte(kSetPieceFarPostFlag, 0);
    gameSetSetPieceByte(kSetPieceCurlSide, 0);
    gameSetSetPieceByte(kByte35, 1);

    // Aims from the ball's final place at the middle of the attacked goal.
    std::uint16_t kickDir = directionTo(bx, bz, goalX, 0.0f);
    if (taker != nullptr) {
        plKickKindRef(taker) = 0;
        taker->restartStep = static_cast<std::uint32_t>(taker->resetForRestart());
        taker->st.targetSlot = 255;
        taker->restartFlags = 0;
        if (m->ball != nullptr)
            m->ball->touchHistoryPush(255);
        // The first set-up stores the direction and a repeat takes the stored one, so the taker
        // keeps his facing between runs.
        if (f.state.restartCount() == 0)
            f.takerFacing = kickDir;
        else
            kickDir = f.takerFacing;
        // The same direction goes to the taker's work word, his action clock field and the ball;
        // gameRestartSwapTakers later hands the taker's copies on to the second player.
        taker->st.workWordA = kickDir;
        plActionClockRef(taker) = kickDir;
        if (m->ball != nullptr)
            m->ball->dir = kickDir;
    }
    if (m->ball != nullptr)
        m->ball->placeAt(m->ball->pos[0], m->ball->pos[2]);
    if (taker != nullptr) {
        taker->placeForRestart(kickDir);
        // Leaves him in action 48, which is why the later kick events mostly need to change just
        // his sub-state.
        taker->setAction(48, 1);
    }
    // Comes after the mode has been chosen and the taker placed. The call may itself set the mode
    // back to 0 when no second player is found.
    if (s->restartType == kRestartFreeKick && gameSetPieceModeActive())
        gameFreeKickSecondPlayer(m);

    if (taker != nullptr) {
        // A side above 1 is taken as 0, so that both side and 1 - side stay inside the two-entry
        // table.
        const int side = taker->st.side <= 1 ? taker->st.side : 0;
        f.ballPlayers[side][0] = taker->st.slot;
        // Fills the pair for the other side, which is read on the next line; keep the two calls
        // together. When no pair comes back, that side's entries stay as they were.
        gameAiFindNearestTwo(static_cast<std::uint8_t>(1 - side), bx, bz, 0, 1);
        const std::uint8_t* pair = gameAiCandidatePair(1 - side);
        if (pair != nullptr) {
            f.ballPlayers[1 - side][0] = pair[0];
            f.ballPlayers[1 - side][1] = pair[1];
        }
    }
    m->onFreeKickSetUp();

    if (m->cursors != nullptr) {
        // A repeated set-up reassigns the cursors, while the first asks for a cursor on the taker
        // and marks him.
        if (f.state.restartCount() != 0) {
            m->cursors->assignAtRestart();
        } else {
            if (taker != nullptr)
                m->cursors->request(taker, 6);
            m->cursors->markRestartTaker();
        }
    }
    if (taker != nullptr)
        gamePlaceAllForRestart(taker->st.pos[0], taker->st.pos[2]);
    f.readyFrames = 0;
    // Done after the placing above, so that the angles are measured from the new places. Inactive
    // players get one as well.
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            p->st.ballAngle = p->angleToPoint(bx, bz);

    f.aimDisplay = 0;
    if (taker != nullptr && taker->noAim == 0 && gameFreeKickNearGoal() && m->mayShowFreeKickAim())
        f.aimDisplay = 1;
    // The product is zero or more when the ball is in the half the taker attacks, the halfway line
    // included. The notification goes out for an indirect kick there; its 24 bytes are a 20-byte
    // header and 4 of payload.
    if (bx * static_cast<float>(D) >= 0.0f && f.indirectFreeKick != 0) {
        gameEventNotify n;
        n.kind = 17;
        n.payload.assign(4, 0);
        n.payload[0] = 3;
        n.bytes = 24;
        gameMsgPostCopy24(n);
    }
    // The two bytes are opposites, so exactly one of them is set.
    f.freeKickDisplay[0] = f.indirectFreeKick != 0 ? 1 : 0;
    f.freeKickDisplay[1] = f.indirectFreeKick != 0 ? 0 : 1;
    // The touch rule of the kick: an indirect free kick that goes straight
    // into a goal is no goal, a direct one straight into the kicker's own
    // goal gives a corner. The taker already stands on the toucher log (his
    // placement pushed him), so his kick keeps the byte; the next player to
    // touch the ball clears it.
    s->status.setByte(game::outplay::kIndirectFreeKickTouch, f.indirectFreeKick != 0 ? 1 : 0);
    s->status.setByte(game::outplay::kDirectFreeKickTouch, f.indirectFreeKick != 0 ? 0 : 1);
}

bool gameFreeKickMayShowAim()
{
    game::Manager* m = game::Manager::current();
    const game::Player* taker = takerOf();
    if (m == nullptr || taker == nullptr || taker->noAim != 0 || !gameFreeKickNearGoal())
        return false;
    return m->mayShowFreeKickAim();
}

void gameFreeKickSecondPlayer(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    game::Player* taker = takerOf();
    // Cleared first, so that the early return below leaves no second taker behind.
    gameSetRestartTaker(1, gameNoneId);
    game::Player* second = nullptr;
    if (taker != nullptr && taker->st.side <= 1 && m->teams[taker->st.side] != nullptr) {
        const std::uint8_t index = gameTeamRefreshTaker(m->teams[taker->st.side]);
        // An id holds the squad index above three low bits that carry the side: index 9 on side 1
        // gives 73. Below 32 the result still fits in a byte, at most 249.
        if (index < 32) {
            const auto id = static_cast<std::uint8_t>((index << 3) | taker->st.side);
            s->restart.preferredTakers[1] = id;
            second = playerOfId(id);
        }
    }
    // A taker cannot play the ball to himself, so the free kick falls back to mode 0, the one-man
    // form.
    if (second == nullptr || second == taker) {
        gameSetPieceSetMode(0);
        return;
    }
    gameSetRestartTaker(1, second->st.playerId);
    // The foot bit is the taker's, not the second player's, and it is flipped in mode 2. The
    // result decides the mirroring of the second player's motion and the side of the ball he
    // stands on.
    std::uint8_t mirror = taker->abilities != nullptr ? (taker->abilities[0] & 1u) : 0;
    if (gameSetPieceByte(kMode) == 2)
        mirror ^= 1u;
    if (second->anime != nullptr)
        second->anime->f.mirror = mirror;

    float spotX = 0.0f, spotZ = 0.0f;
    gameGetRestartPosition(&spotX, &spotZ);
    const float goalX = static_cast<float>(second->st.attackDir) * kGoalLineX;
    const std::uint16_t a = directionTo(spotX, spotZ, goalX, 0.0f);
    // Works out where motion 1948 meets the ball when he faces a quarter turn from the goal
    // direction, 0x4000 one way and 0xC000 the other. The result is left in the match state's
    // shared contact point, so it must be read before another call replaces it.
    second->motionContactPoint(1948, 0, static_cast<std::uint16_t>(a + (mirror != 0 ? 0x4000 : 0xC000)), mirror);
    const float* c = s->gameMotionContactPoint;
    // Adding half a circle turns the direction from him to the contact point into the direction
    // back from it. Set off from the spot by that direction and distance, he stands where the
    // contact point falls on the ball: a contact point 100 units ahead along x puts him at spotX -
    // 100.
    const std::uint16_t b = static_cast<std::uint16_t>(second->angleToPoint(c[0], c[2]) + 0x8000);
    const auto r = static_cast<std::int32_t>(std::sqrt(static_cast<double>(second->distSqToPoint(c[0], c[2]))));
    second->st.pos[0] = spotX + static_cast<float>(gameAngleX(b, r));
    second->st.pos[1] = 0.0f;
    second->st.pos[2] = spotZ + static_cast<float>(gameAngleZ(b, r));
    // Measured after the move, since the angle depends on his new place.
    second->st.facing = second->st.moveDir = second->angleToPoint(spotX, spotZ);
    second->st.speed = 0;
    second->restartStep = 0;
    if (second->anime != nullptr) {
        startWithDefaultBlend(second->anime, 1949, mirror != 0);
        second->anime->setBlend(0, 0);
    }
    if (second->st.action != 48)
        second->setAction(48, 59);
    second->st.subState = 59;
}

bool gameRestartTakersReady()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return false;
    // Not before the referee's free-kick signal has ended.
    bool ready = gameSetPieceByte(kSignal) == 0;
    for (int i = 0; i < 2 && !ready; ++i) {
        game::Player* p = playerOfId(gameRestartTaker(i));
        if (p == nullptr)
            continue;
        if (p->anime != nullptr) {
            const std::int32_t length = plMotionLength(p->anime);
            const std::int32_t frame = plMotionFrame(p->anime);
            // The motion must have passed its release frame and be within ten frames of its end; a
            // length of zero or less does not count.
            if (length > 0 && frame >= plMotionRelease(p->anime) && frame >= length - 10)
                ready = true;
        }
        if (!ready && i == 0 && p->restartStep == 2 && m->ball != nullptr) {
            // A set free kick's ball lies still: its predicted place is
            // where it lies.
            const std::int32_t reach = p->st.speed / 40 + 192;
            ready = p->distSqToPoint(m->ball->pathX[0], m->ball->pathZ[0]) <= reach * reach;
        }
    }
    return ready;
}

void gameRestartSwapTakers()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    game::Player* taker = playerOfId(gameRestartTaker(0));
    game::Player* second = playerOfId(gameRestartTaker(1));
    // Without two different players there is nothing to swap, and the takers are left as they are.
    if (taker == nullptr || second == nullptr || taker == second)
        return;
    // The second player carries on from the step the taker had reached. At step 1 he receives the
    // aim and the kick kind, at step 2 the kick kind alone.
    second->restartStep = taker->restartStep;
    if (taker->restartStep == 1) {
        plActionClockRef(second) = plActionClockRef(taker);
        plKickKindRef(second) = plKickKindRef(taker);
    } else if (taker->restartStep == 2) {
        plKickKindRef(second) = plKickKindRef(taker);
    }
    second->st.kickPower = taker->st.kickPower;
    second->st.actionStep = 0;
    second->st.workWordA = taker->st.workWordA;
    gameRestartHandOver(second);
    // Set after the hand-over, so that this sub-state stands whatever the hand-over left there.
    second->st.subState = 2;
    const std::uint8_t takerId = taker->st.playerId;
    gameSetRestartTaker(0, second->st.playerId);
    gameSetRestartTaker(1, takerId);
    // Both holder entries and the head of the toucher log now name the new taker, so that the kick
    // is counted as his.
    s->restart.lastHolder[0] = s->restart.lastHolder[1] = second->st.playerId;
    s->gameToucherLog[0] = second->st.slot;
    // The pass target (gamePassTarget) is forgotten.
    s->kickTarget[0] = s->kickTarget[1] = -1;
    if (m->ball != nullptr)
        m->ball->touchHistoryPush(second->st.slot);
    taker->st.subState = 57;
}

void game::Manager::gameNotifyFreeKick()
{
    game::MatchState& s = state;
    if (!mayNotifyFreeKick() || s.restartType != kRestartFreeKick)
        return;
    // In a network match the host alone posts the notification.
    if (network != 0 && !gameIsSyncHost())
        return;
    const game::Player* taker = takerOf();
    if (taker == nullptr)
        return;
    const std::int32_t D = taker->st.attackDir;
    const float bx = ball != nullptr ? ball->pos[0] : 0.0f;
    const float bz = ball != nullptr ? ball->pos[2] : 0.0f;
    const bool attackingHalf = bx * static_cast<float>(D) >= 0.0f;
    std::int32_t metres = 0;
    if (attackingHalf) {
        const double dx = static_cast<double>(static_cast<float>(D) * kGoalLineX - bx);
        const double dz = static_cast<double>(bz);
        // 256 units make a metre, and both steps round down. With D = 1 and the ball at x 8345, z
        // 0, the 5120 units to the goal give 20. The value goes out as a single byte.
        metres = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz)) / 256;
    }
    std::uint32_t first = 6, second = 7;
    // Without cursors the index becomes 0xFF and fails the test below 8, which keeps the cursor
    // table from being read through a null pointer. The values 6 and 7 are then sent.
    const std::uint8_t current = cursors != nullptr ? cursors->currentCursor[0] : 0xFF;
    if (taker->noAim == 0 && current < 8) {
        const std::uint8_t pad = cursors->cursor[current].padRecord;
        first = kickStyleKey(pad, 10);
        second = kickStyleKey(pad, 11);
    }
    // Layout after the 20-byte header: +20 the taker's side, +21 the
    // distance in metres (0 in the own half), +22 the no-aim flag, +23 the
    // skip-ceremony byte; words +24 the ball in the attacking half, +28 and
    // +32 the two value words, +36 the taker's strong foot.
    gameEventNotify n;
    n.kind = 27;
    n.payload.assign(20, 0);
    n.payload[0] = taker->st.side;
    n.payload[1] = static_cast<std::uint8_t>(metres);
    n.payload[2] = taker->noAim;
    n.payload[3] = gameSetPieceByte(kSkipCeremony);
    gamePutLe32(n.payload.data() + 4, attackingHalf ? 1u : 0u);
    gamePutLe32(n.payload.data() + 8, first);
    gamePutLe32(n.payload.data() + 12, second);
    gamePutLe32(n.payload.data() + 16, taker->abilities != nullptr ? (taker->abilities[0] & 1u) : 0u);
    // The size is the 20-byte header plus the 20 bytes of payload filled above.
    gameMsgPostCopySized(n, 40);
}

void gameClearPenaltyArea(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->isControlMode(5) || m->ball == nullptr)
        return;
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    game::Player* taker = takerOf();
    // 0x7900000 is 11264 squared, so the taker steps when he is within 44 metres of the ball. For
    // kind 8 the work ends there; if he is farther off, the loop below still runs.
    if (taker != nullptr && taker->distSqToPoint(bx, bz) < 0x7900001) {
        if (s->restartKind == 4 || s->restartKind == 8)
            gamePenaltyTakerStep(taker);
        else
            gamePlayerRestartTakerStep(taker);
        if (s->restartKind == 8)
            return;
    }
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || p == taker || p->st.active == 0 || p->anime == nullptr || p->isLocked())
            continue;
        // Players in a restart action, or in 53 or 255, are left alone, so the set-up of the kick
        // is not broken up.
        const std::uint8_t a = p->st.action;
        if (a == 255 || a == 53 || a == 48 || gameIsRestartTakingAction(a))
            continue;
        if (s->restartKind == 3 && p->st.side <= 1 && s->restart.defendingSide[p->st.side] == 1)
            continue;
        const float ax = std::fabs(p->st.pos[0]);
        // The inner edge moves toward the halfway line with the player's reach and position group.
        // A role 5 player with reach 40 gets 6192 - 320 = 5872; with a role above 28 it is 1024
        // less, 4848. The absolute x makes the zone apply at both ends of the pitch.
        const float inner = 6192.0f - 8.0f * static_cast<float>(gameStatureReach(p)) -
                            512.0f * static_cast<float>(gamePositionGroup(p->st.role));
        if (ax < 11312.0f && ax > inner && std::fabs(p->st.pos[2]) < 5160.0f)
            p->setAction(21, 0);
    }
}

bool gameIsRestartTakingAction(std::uint8_t action)
{
    // That is 43, 44, 45, 47, 48, 49 and 54.
    return (action >= 43 && action <= 49 && action != 46) || action == 54;
}

std::int32_t gameStatureReach(const game::Player* p)
{
    if (p == nullptr)
        return 0;
    // The ability is clamped first, so the result stays between 0 and 40. The integer division
    // rounds down: 64 gives 2560 / 127 = 20.
    const std::int32_t v = std::clamp(p->ability(40), 0, 127);
    return v * 40 / 127;
}

std::int32_t gamePositionGroup(std::uint8_t role)
{
    // Roles 0 to 9 give 0, the keeper's role 0 among them; 10 to 28 give 1 and higher ones 2.
    // gameClearPenaltyArea widens its zone by 512 units per group.
    if (role <= 9)
        return 0;
    return role <= 28 ? 1 : 2;
}
