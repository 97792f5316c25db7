// Top state 5: the person at the controls puts the ball down for a set
// piece. The players stand switched off, the ball rests on the spot, the
// pad moves the spot a quarter metre at a time inside the allowed area, and
// confirming starts a direct free kick there, or a penalty kick when the
// spot lies in the penalty area at positive x. Every step tells the owner
// how far the ball is from that goal.
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActorMessage.h"

namespace {

constexpr std::int32_t kSpotStep = 64;
constexpr std::uint32_t kConfirmBits = 0x4000008;
constexpr std::int32_t kStoppageEnteredCode = 0x3000014;
constexpr std::int32_t kSpotDistanceCode = 0x3000039;
constexpr std::uint8_t kFreeKick = 4;
constexpr std::uint8_t kPenaltyKick = 5;

void nextStep(game::Manager* m)
{
    ++m->subPhase;
    std::memset(m->phaseWork, 0, 3);
}

void tellOwner(game::Manager* m, std::int32_t code, std::uintptr_t param)
{
    if (m->owner == nullptr)
        return;
    sysActorMessage msg;
    msg.code = code;
    msg.param = param;
    zqNode::sendMessage(m->owner, msg.code, &msg);
}

// The controller that moves the spot: side 0's key pad, else the first
// cursor held by a person, else controller 0.
std::uint32_t spotController(const game::Manager* m)
{
    const game::CursorManager* c = m->cursors;
    if (c == nullptr)
        return 0;
    if (c->keyPad[0] <= 7)
        return c->keyPad[0];
    for (const gameCursor& k : c->cursor)
        if (k.controller <= 7)
            return k.padRecord;
    return 0;
}

// Whole metres from the ball to the centre of the goal at positive x.
std::uint32_t metresToGoal()
{
    const std::uint32_t s = static_cast<std::uint32_t>(gameBallDistSqToPoint(13465, 0));
    const float r = std::sqrt(static_cast<float>(s));
    return static_cast<std::uint32_t>(r) / 256;
}

void switchPlayersOff(game::Manager* m)
{
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        p->st.active = 0;
        if (p->anime != nullptr)
            p->anime->f.ready = 0;
    }
}

void moveSpot(game::Manager* m)
{
    game::MatchStatus& st = m->state.status;
    float p[4] = {st.spotPoint[0], st.spotPoint[1], st.spotPoint[2], st.spotPoint[3]};
    const std::uint32_t pad = spotController(m);
    const gamePadState rec = gamePadRecord(pad);
    const std::uint32_t pressed = rec.words[0];
    const std::uint32_t held = rec.words[2];
    std::uint32_t d = held | (padStickBits(pad) & 0xF0u);
    if (gameFadeIsOff() && (pressed & kConfirmBits) != 0) {
        nextStep(m);
        return;
    }
    const std::uint8_t view = gamePadCamera().viewType;
    if (view >= 9 && view <= 11)
        d = plPadDirForCamera(d, pad);
    // All four bits are tested: two neighbours move diagonally, opposite
    // ones cancel.
    if ((d & 0x80u) != 0)
        p[0] -= kSpotStep;
    if ((d & 0x20u) != 0)
        p[0] += kSpotStep;
    if ((d & 0x10u) != 0)
        p[2] -= kSpotStep;
    if ((d & 0x40u) != 0)
        p[2] += kSpotStep;
    // A move that would leave the area is dropped whole.
    if (!m->spotAllowed(p))
        return;
    st.spotPoint[0] = p[0];
    st.spotPoint[2] = p[2];
    if (m->ball != nullptr) {
        m->ball->pos[0] = p[0];
        m->ball->pos[2] = p[2];
    }
}

void setUpKick(game::Manager* m)
{
    game::MatchState& s = m->state;
    game::MatchStatus& st = s.status;
    s.stoppageSpot[0] = st.spotPoint[0];
    s.stoppageSpot[2] = st.spotPoint[2];
    const float bx = st.spotPoint[0], bz = st.spotPoint[2];
    if (m->ball != nullptr) {
        m->ball->pos[0] = bx;
        m->ball->pos[2] = bz;
    }
    std::uint8_t type = kFreeKick;
    if (m->penaltyFromSpot() && gamePenaltyAreaSide(static_cast<std::int32_t>(bx), static_cast<std::int32_t>(bz)) > 0)
        type = kPenaltyKick;
    gameSetRestartType(type);
    for (int i = 0; i < 5; ++i)
        s.restart.preferredTakers[i] = gameNoneId;
    s.restart.preferredTakers[5] = 0;
    game::Player* first = m->getPlayerRef(1);
    st.setByte(game::MatchStatus::kRestartTakers, first != nullptr ? plSetPieceTakerOf(first) : gameNoneId);
    st.setByte(game::MatchStatus::kRestartTakers + 1, gameNoneId);
    const std::uint8_t side = first != nullptr && first->st.side == 1 ? 1 : 0;
    s.gameSideLostBall[side] = 0;
    s.gameSideLostBall[side ^ 1] = 1;
    if (m->cursors != nullptr)
        m->cursors->prepareCursors();
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            p->initPosition();
    st.setByte(game::MatchStatus::kStoppageActive, 1);
    st.setByte(game::MatchStatus::kStoppageReason, 4);
    gameSetSetPieceByte(kSetPieceSkipCeremony, 0);
    s.restart.indirectFreeKick = 0;
    tellOwner(m, kStoppageEnteredCode, 4);
    gameRestartPrepare(m);
    gameSetTopState(m, 2);
    m->phase = 0;
    m->subPhase = 0;
    std::memset(m->phaseWork, 0, 3);
    gameSetRestartTypeAndPhase4(m, type);
}

}  // namespace

std::uint8_t plSetPieceTakerOf(game::Player* player)
{
    // The team's own choice, not a taker a previous restart left (who may
    // be of the other side).
    gameSetRestartTaker(0, gameNoneId);
    std::uint8_t out = gameNoneId;
    const std::uint8_t id = player != nullptr ? gameChooseRestartTaker(&out, player) : gameNoneId;
    return id != gameNoneId ? id : out;
}

void gameTopPlaceSpot(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    bool finished = false;
    switch (m->subPhase) {
    case 0:
        s.clock.stopFlag = 0;
        gameFadeStart(1, m, 0.5f);
        nextStep(m);
        [[fallthrough]];
    case 1:
        if (!gameFadeIsIdle())
            break;
        if (m->camera != nullptr && m->camera->getMode() != 25)
            m->camera->setMode(25);
        switchPlayersOff(m);
        if (m->ball != nullptr) {
            m->ball->speed = 0;
            m->ball->state = 0;
            m->ball->placeAt(s.status.spotPoint[0], s.status.spotPoint[2]);
            m->ball->landingMarkerOn = 0;
        }
        nextStep(m);
        break;
    case 2:
        if (gameFadeSetParam(0.5f))
            moveSpot(m);
        break;
    case 3:
        gameFadeStart(1, m, 0.5f);
        nextStep(m);
        [[fallthrough]];
    case 4:
        if (!gameFadeIsIdle())
            break;
        setUpKick(m);
        finished = true;
        break;
    default: break;
    }
    tellOwner(m, kSpotDistanceCode, finished ? 0u : metresToGoal());
}

namespace game {

bool Manager::spotAllowed(const float point[4])
{
    return point != nullptr && std::fabs(point[2]) <= 8633.0f && point[0] >= -12057.0f && point[0] <= 13369.0f;
}

bool Manager::penaltyFromSpot() { return true; }

}  // namespace game
