// The restart state record, the throw-in record's packed form, the stoppage
// clock, and what the restart framework keeps between the stoppage and the
// kick: taker ids, the restart type, the resets, the kick-taken event and
// the reset after the restart.
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartServices.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"

namespace game {

namespace {

// Cells of the restart state: the four head bytes, waitTimer, the four
// bytes after it, restartTimer, the five bytes from kickAllowed (the sixth,
// reserved21, has no cell) and the 16-bit freeKickTimer.
const gameCellLayout kRestartStateCells = {
    {0, 4, 0, 1, gameCell::B0},   {16, 1, 4, 4, gameCell::BE32}, {20, 4, 8, 1, gameCell::B0},
    {36, 1, 12, 4, gameCell::BE32}, {40, 5, 16, 1, gameCell::B0}, {60, 1, 22, 2, gameCell::H0},
};

const gameCellLayout kThrowInCells = {
    {0, 1, 0, 1, gameCell::B0},
    {4, 1, 2, 2, gameCell::H0},
    {8, 10, 4, 1, gameCell::B0},
};

}  // namespace

void RestartState::save(std::uint8_t* d) const
{
    std::memcpy(d, head, 4);
    gamePutLe32(d + 4, waitTimer);
    d[8] = waitDone;
    d[9] = whistleMsgState;
    d[10] = standPending;
    d[11] = spare11;
    gamePutLe32(d + 12, restartTimer);
    d[16] = kickAllowed;
    d[17] = takerIdAtSetUp;
    d[18] = kickTaken;
    d[19] = setUpDone;
    d[20] = notificationSent;
    d[21] = reserved21;
    gamePutLe16(d + 22, freeKickTimer);
}

void RestartState::takeImage(const std::uint8_t* d)
{
    std::memcpy(head, d, 4);
    waitTimer = gameLe32(d + 4);
    waitDone = d[8];
    whistleMsgState = d[9];
    standPending = d[10];
    spare11 = d[11];
    restartTimer = gameLe32(d + 12);
    kickAllowed = d[16];
    takerIdAtSetUp = d[17];
    kickTaken = d[18];
    setUpDone = d[19];
    notificationSent = d[20];
    reserved21 = d[21];
    freeKickTimer = gameLe16(d + 22);
}

void RestartState::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    gamePackCells(kRestartStateCells, dst, kPackedSize, src, kSize);
}

void RestartState::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(kRestartStateCells, dst, kSize, src, kPackedSize);
}

void RestartState::clearFields()
{
    std::memset(head, 0, sizeof head);
    waitTimer = restartTimer = 0;
    waitDone = whistleMsgState = standPending = spare11 = 0;
    kickAllowed = takerIdAtSetUp = kickTaken = setUpDone = notificationSent = reserved21 = 0;
    freeKickTimer = 0;
}

void ThrowInRecord::save(std::uint8_t* d) const { std::memcpy(d, data.data(), kSize); }
void ThrowInRecord::takeImage(const std::uint8_t* d) { std::memcpy(data.data(), d, kSize); }

void ThrowInRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    gamePackCells(kThrowInCells, dst, kPackedSize, src, kSize);
}

void ThrowInRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(kThrowInCells, dst, kSize, src, kPackedSize);
}

void StoppageClock::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, 8);
    dst[0] = src[0];
    dst[4] = src[1];
}

void StoppageClock::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    dst[0] = src[0];
    dst[1] = src[4];
}

void RestartFlow::reset()
{
    state.clearFields();
    throwIn.data.fill(0);
    // No receivers listed yet.
    throwIn.data[14] = throwIn.data[15] = throwIn.data[16] = 255;
    stoppageClock.byte0 = stoppageClock.clockStopped = 0;
    indirectFreeKick = 0;
    preferredTakers[0] = preferredTakers[1] = gameNoneId;
    std::memset(preferredTakers + 2, 0, 4);
    preferredNumber = 255;
    cardState = answersPresent = foulClass = 0;
    presentationCountdown = 0;
    restartDone = takerChanged = pauseMenuOpen = substitutionRequest = replayRequest = 0;
    replayCount = 0;
    sideFlags[0] = sideFlags[1] = sideFlagsMirror[0] = sideFlagsMirror[1] = 0;
    aiPlacement = 0;
    takerFacing = 0;
    takerIdCopy = gameNoneId;
    ceremonyDone = followUp = placeNext = waitReferee = 0;
    readyFrames = readySeconds = 0;
    lastHolder[0] = lastHolder[1] = gameNoneId;
    waitFrames = 0;
    kickOffCounter[0] = kickOffCounter[1] = 0;
    lastContactId = gameNoneId;
    restartKickFlag = 0;
    gameRestartAimFlag() = 0;
    defendingSide[0] = 0;
    defendingSide[1] = 1;
    for (auto& pair : ballPlayers)
        pair[0] = pair[1] = 255;
    previousTakers[0] = previousTakers[1] = gameNoneId;
    firstTaker = gameNoneId;
    firstTakerChanged = 0;
    pendingId = gameNoneId;
    specialSubState = specialPlayer = 0;
    ballHoldPoint[0] = 32767;
    ballHoldPoint[1] = 0;
    whistlePresentation[0] = whistlePresentation[1] = 0;
    foulAward[0] = 0;
    foulAward[1] = foulAward[2] = 255;
    foulAward[3] = 0;
    reactionPending = sentOffCount = goalLineAnswer = standInPosted = 0;
    cornerPostGuard[0] = cornerPostGuard[1] = cornerFarPost[0] = cornerFarPost[1] = 0;
    penaltyTargetClass = penaltyKickFlag = 0;
    penaltyContactFrame = 0;
    aimDisplay = wallWaitPosted = replayArmed = 0;
    freeKickDisplay[0] = freeKickDisplay[1] = 0;
    wantedArchive = 0;
    object = RestartObject{};
}

}  // namespace game

// ============================================================ taker ids

std::uint8_t gameRestartTaker(int i)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || i < 0 || i > 1)
        return gameNoneId;
    return s->status.byte(game::MatchStatus::kRestartTakers + static_cast<std::uint32_t>(i));
}

void gameSetRestartTaker(int i, std::uint8_t id)
{
    game::MatchState* s = game::gameMatch();
    if (s != nullptr && i >= 0 && i <= 1)
        s->status.setByte(game::MatchStatus::kRestartTakers + static_cast<std::uint32_t>(i), id);
}

std::uint8_t gameRestartSlotOfId(std::uint8_t id)
{
    if (id == gameNoneId)
        return 255;
    if (id == kGameBallId)
        return 0;
    std::uint8_t copy = id;
    const std::uint8_t n = gamePlayerNumberOfId(&copy);
    return n <= 22 ? n : 0;
}

void gameSetRestartType(std::uint8_t type)
{
    static const std::uint8_t kKind[6] = {7, 2, 6, 3, 1, 4};
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    s->restartType = type;
    s->restartKind = type < 6 ? kKind[type] : 0;
}

bool gameRestartStateReady()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->restart.state.restartCount() != 0 && s->restart.state.setUpDone != 0;
}

// ============================================================ resets

void gameSetPlayersRestartMark(std::uint8_t value)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 0; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            p->restartMark = value;
}

void gameClearPlayersHoldMark()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            p->holdMark = 0;
}

void gameRestartStateClear()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    game::RestartState& r = s->restart.state;
    r.restartCount() = 0;
    r.kickTaken = 0;
    r.notificationSent = 0;
    r.reserved21 = 0;
    s->situationByte = 0;
    s->restartBallAtRest = 0;
    gameSetPlayersRestartMark(0);
}

void gameRestartStateReset()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    gameClearPlayersHoldMark();
    gameRestartStateClear();
    s->restart.state.restartTimer = 0;
    s->restart.state.setUpDone = 1;
    gameRetryRegister(&s->restart.state, game::RestartState::kRetrySlot);
}

// ============================================================ events 6, 10 and 11

void gameOnRestartKickTaken(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    s->restart.state.kickTaken = 1;
    s->restart.restartKickFlag = 1;
    // The manager's restart-kick hook is the cut-scene side's; the base has
    // nothing to do for types 0 to 5.
    (void)m;
}

void gamePostRestartEvent()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    gameEventKindRequest r;
    gameEventBuildRestartRequest(&r, m->localPeer, 0);
    gameEventPostKind(r);
}

void gamePostRestartNotification()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    gameEventNotify n;
    n.kind = 15;
    n.payload.assign(4, 0);
    const std::uint32_t value = s->restartType == kRestartKickOff ? 1u : s->restartType == kRestartThrowIn ? 2u : 0u;
    gamePutLe32(n.payload.data(), value);
    n.bytes = 24;
    gameMsgPostCopy24(n);
}

void gameResetAfterRestartEvent(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    const float bx = m->ball != nullptr ? m->ball->pos[0] : 0.0f;
    const float bz = m->ball != nullptr ? m->ball->pos[2] : 0.0f;
    for (std::uint32_t n = 0; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        p->st.ballAngle = p->angleToPoint(bx, bz);
        p->st.savedAction = 255;
        if (s->restartKind == 7 && n >= 1)
            if (game::TeamPlayer** e = gameTeamPlayerEntry(n); e != nullptr && *e != nullptr)
                (*e)->restartPace = 2;
    }
    // The ball is back in play: the restart-kick flag and the dead-ball
    // byte go.
    s->restart.restartKickFlag = 0;
    s->status.setByte(game::MatchStatus::kStoppageActive, 0);
    if (m->camera != nullptr && m->camera->getMode() != 2)
        m->camera->setMode(2);
    gameSetRestartTaker(0, gameNoneId);
    gameSetRestartTaker(1, gameNoneId);
    game::RestartState& r = s->restart.state;
    r.restartCount() = 0;
    r.kickTaken = 0;
    r.notificationSent = 0;
    r.reserved21 = 0;
    s->situationByte = 0;
    s->restartBallAtRest = 0;
    gameSetPlayersRestartMark(0);
    m->resumeClock();
    s->restartKind = 0;
    s->specialMode = 0;
    m->phase = 0;
    m->subPhase = 0;
    std::memset(m->phaseWork, 0, 3);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        if (p->st.action == 253) {
            const bool keeper = s->specialMode == 1 && p->st.role == 0;
            if (keeper) {
                p->st.waitX = static_cast<std::int16_t>(p->st.targetX);
                p->st.waitZ = static_cast<std::int16_t>(p->st.targetZ);
            }
            p->setAction(keeper ? 163 : 7, 0);
        }
        if (game::TeamPlayer** e = gameTeamPlayerEntry(n); e != nullptr && *e != nullptr) {
            game::TeamPlayer* t = *e;
            if (t->aiRecord.behaviour == 55)
                plAiSetBehaviour(p, 0);
        }
    }
}

// The restart code's small accessors the cursors and the players read.
std::uint8_t gameRestartSetupCount()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restart.state.restartCount() : 0;
}

void gameRestartFrameCounterClear()
{
    if (game::MatchState* s = game::gameMatch())
        s->restart.readyFrames = 0;
}

std::uint32_t gameRestartCounter()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restart.readyFrames : 0;
}

void gameRestartStoppageStep(game::Manager* m) { gameResetAfterRestartEvent(m); }
void gameRestartStart(game::Manager* m) { gameOnRestartKickTaken(m); }

// ============================================================ the restart spot

void gameGetRestartPosition(float* x, float* z)
{
    if (x == nullptr || z == nullptr)
        return;
    *x = *z = 0.0f;
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    auto sign = [](float v) { return v < 0.0f ? -1.0f : 1.0f; };
    const float sx = s->stoppageSpot[0], sz = s->stoppageSpot[2];
    // No taker: the spot is still given, without the taker's own shifts
    // (the slot of none would read player 1).
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    const game::Player* taker = slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    switch (s->restartKind) {
    case 1:
    case 5:
        *x = sx;
        *z = sz;
        return;
    case 2:
        *x = std::fabs(sx) <= 13337.0f ? sx : 13337.0f * sign(sx);
        *z = 9049.0f * sign(sz);
        return;
    case 3: {
        *x = 13433.0f * sign(sx);
        *z = 8665.0f * sign(sz);
        if (taker == nullptr)
            return;
        const bool foot = taker->abilities != nullptr && (taker->abilities[0] & 1u) != 0;
        const bool positive = sz >= 0.0f;
        const bool side1 = taker->st.side == 1;
        // Inside the corner arc by the taker's side and footedness.
        if (side1 == foot) {
            if (positive) {
                *x += side1 ? 96.0f : -96.0f;
                *z -= 112.0f;
            } else {
                *z += 208.0f;
            }
        } else {
            if (positive) {
                *z -= 208.0f;
            } else {
                *x += side1 ? 96.0f : -96.0f;
                *z += 112.0f;
            }
        }
        return;
    }
    case 4:
        *x = (taker != nullptr ? static_cast<float>(taker->st.attackDir) : sign(sx)) * 10649.0f;
        *z = 0.0f;
        return;
    case 6:
        *x = 12217.0f * sign(sx);
        *z = 2088.0f * sign(sz);
        return;
    case 8:
        *x = -10649.0f;
        *z = 0.0f;
        return;
    default:
        if (m->ball != nullptr) {
            *x = m->ball->pos[0];
            *z = m->ball->pos[2];
        }
        return;
    }
}
