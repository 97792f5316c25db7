// Who drives a player this frame, as the computer side sees it: whether a
// free outfield player must think now or may repeat his last stick word,
// which of the goalkeeper's control paths runs, the close-support pair and
// the small behaviour and ball-busy tests these rest on.
#include <cstdint>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Slots end at 22, so an empty place holding this value can never match a player's slot.
constexpr std::uint8_t kNone = 255;

// The team AI's side of a player: id kind bits 1 are side 1, anything
// else side 0.
std::uint8_t aiSide(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

game::TeamPlayer* squad(game::Player* p) { return game::teamPlayerOf(p); }

gameAiTeam* teamRecord(std::uint8_t side)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && side < 2 ? m->teamWork[side] : nullptr;
}

bool isFirstBallPlayer(const game::Player* p) { return p->st.slot == gameSideBallPlayer(aiSide(p), 0); }

// The cells the free run keeps its wanted speed and its arrival allowance
// in (the allowance is a signed 16-bit value added to 1 m squared).
std::int32_t wantedSpeed(const game::Player* p) { return p->st.workInt; }
std::int16_t arrivalAllowance(const game::Player* p) { return static_cast<std::int16_t>(p->st.actionWork[4]); }

}  // namespace

// ------------------------------------------------------------ close support

void gameAiFindCloseSupport(std::uint8_t firstSlot)
{
    // The scan covers ten slots from firstSlot, so 13 is the last start that stays within slot 22;
    // a start of 2 covers 2 to 11.
    game::Manager* m = game::Manager::current();
    if (m == nullptr || firstSlot < 1 || firstSlot > 13)
        return;
    const game::Player* first = m->getPlayerRef(firstSlot);
    const std::uint8_t side = first != nullptr ? aiSide(first) : (firstSlot > 11 ? 1 : 0);
    std::uint8_t* pair = plShared().closeSupport[side];
    // Emptied before the search, so a side with nobody close reads 255 instead of the pair found
    // last time.
    pair[0] = pair[1] = kNone;
    const std::uint8_t lead = gameSideBallPlayer(side, 0), second = gameSideBallPlayer(side, 1);
    std::int32_t d0 = 0, d1 = 0;
    for (std::uint8_t slot = firstSlot; slot < firstSlot + 10; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        // 0x40000 is 512 squared, or 2 m at 256 units a metre. The side's two ball players are
        // left out, so the pair names only others near the ball.
        if (p == nullptr || !p->isActive() || slot == lead || slot == second || p->st.ballDistSq >= 0x40000)
            continue;
        const std::int32_t d = p->st.ballDistSq;
        // Keeps the two nearest in one pass. With slots 4, 7 and 9 at 90000, 40000 and 60000, slot
        // 4 enters first, 7 pushes it to second place and 9 replaces it there, leaving 7 and 9. d0
        // and d1 mean nothing until their place is filled, hence the kNone tests. On equal
        // distances the lower slot stays ahead.
        if (pair[0] == kNone) {
            pair[0] = slot;
            d0 = d;
        } else if (d < d0) {
            pair[1] = pair[0];
            d1 = d0;
            pair[0] = slot;
            d0 = d;
        } else if (pair[1] == kNone || d < d1) {
            pair[1] = slot;
            d1 = d;
        }
    }
}

std::uint8_t gameAiCloseSupportSlot(std::uint8_t side, int which)
{
    if (side > 1 || which < 0 || which > 1)
        return kNone;
    return plShared().closeSupport[side][which];
}

// ------------------------------------------------------------ orders and behaviours

std::int32_t plAiOrderFirstCode(game::Player* player)
{
    const gameAiTeam* team = player != nullptr ? teamRecord(aiSide(player)) : nullptr;
    if (team == nullptr)
        return 0;
    // The first matching entry in table order wins. Entries with code 0 are skipped, which lets 0
    // also mean that he has no order.
    for (const gameAiPlayerOrder& o : team->playerOrders)
        if (o.code != 0 && o.slot == player->st.slot)
            return o.code;
    return 0;
}

void plAiSetBehaviour(game::Player* player, std::int32_t behaviour)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    if (p == nullptr)
        return;
    // Starts the behaviour from its first step even if it already runs. The raised bit 0 makes the
    // flag word non-zero, so plAiNeedsThink answers 1 until plAiClearFrameFlags takes the bit
    // away.
    p->aiRecord.behaviour = static_cast<std::uint8_t>(behaviour);
    p->aiRecord.subStep = 0;
    p->aiRecord.setFlagWord(p->aiRecord.flagWord() | 1u);
}

void plAiChangeBehaviour(game::Player* player, std::int32_t behaviour)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    // An unchanged behaviour keeps its subStep, so callers can ask for the same one every frame
    // without restarting it.
    if (p != nullptr && p->aiRecord.behaviour != static_cast<std::uint8_t>(behaviour))
        plAiSetBehaviour(p, behaviour);
}

// A pad drives the player now: the AI's wish that he look at a team-mate ends.
void plAiClearLookAt(game::Player* player)
{
    if (game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr)
        p->lookAtSlot = 0;
}

bool plAiInOwnSetPiece(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    const game::MatchState* s = game::gameMatch();
    if (p == nullptr || s == nullptr)
        return false;
    const std::uint8_t b = p->aiRecord.behaviour;
    // Only behaviours 1 and 2 count, and only while his side is not marked as having lost the
    // ball; the throw-in behaviour 3 answers false.
    return (b == 1 || b == 2) && s->gameSideLostBall[aiSide(p)] == 0;
}

std::int32_t gameAiPlayerEntryType(game::Player* player)
{
    const gameAiTeam* team = player != nullptr ? teamRecord(aiSide(player)) : nullptr;
    if (team == nullptr)
        return 0;
    for (const gameAiTacticEntry& e : team->tacticEntries)
        if (e.ownerSlot == player->st.slot)
            return e.type;
    return 0;
}

bool gameAiBallLowCentral()
{
    const game::MatchState* s = game::gameMatch();
    if (s != nullptr && gameIsPlayerId(&s->ballControllerId))
        return true;
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return false;
    const game::Ball* b = m->ball;
    const float v = b->vspeed < 0.0f ? -b->vspeed : b->vspeed;
    // Both limits are open: a vspeed of 3007 or -3007 passes, 3008 fails, and so does a pathY[0]
    // of exactly -256.
    return b->pathY[0] > -256.0f && v < 3008.0f;
}

bool plAiBallBusy(game::Player* player)
{
    if (player == nullptr || player->st.controlKind == 0)
        return false;
    const game::MatchState* s = game::gameMatch();
    // With a controller the answer is simply whether it is him; the actions below decide only for
    // a ball that nobody controls.
    if (s != nullptr && gameIsPlayerId(&s->ballControllerId))
        return s->ballControllerId == player->st.playerId;
    switch (player->st.action) {
    case 2: case 5: case 6: case 11: case 14: case 19: case 25: case 64:
        return true;
    case 1:
        return gameAiPlayerEntryType(player) != 0;
    case 27:
        // 1536 is 6 m. No player controls the ball on this path, so gameAiBallLowCentral goes on
        // to its height and speed limits.
        return plAiSideAttacking(player) && player->st.ballDist < 1536 && gameAiBallLowCentral();
    default:
        return false;
    }
}

// ------------------------------------------------------------ the control scan

std::int32_t plAiNeedsThink(game::Player* player)
{
    if (player == nullptr)
        return 0;
    const plState& st = player->st;
    // Every player thinks at least once in N frames, staggered by slot. N is
    // never below 1, whatever the frame step.
    std::uint32_t n = gameAiStepFrames(22);
    if (n == 0)
        n = 1;
    // With n at 22, slot 3 thinks when the counter's remainder is 3 and slot 22 when it is 0, one
    // slot a frame. With n at 11, slots 3 and 14 share a frame.
    if (st.slot % n == gameAiTeamFrameCounter() % n)
        return 1;
    if (const game::TeamPlayer* p = squad(player); p != nullptr && p->aiRecord.flagWord() != 0)
        return 1;
    if (plAiOrderFirstCode(player) != 0)
        return 1;
    if (st.action == 7) {
        if (st.subState == 0)
            return 1;
        const float dx = st.pos[0] - st.targetX, dz = st.pos[2] - st.targetZ;
        // This is a squared distance: an allowance of 0 gives 65536, a radius of 256 units. The
        // signed 16-bit allowance cannot go below -32768, which keeps the limit positive.
        const float radius = static_cast<float>(65536 + static_cast<std::int32_t>(arrivalAllowance(player)));
        // Arrival counts only while he still moves; otherwise a player standing on his target
        // would think on every frame for that reason.
        if (st.speed != 0 && dx * dx + dz * dz < radius)
            return 1;
    }
    return 0;
}

bool gamePlayerIsLeadOrTaker(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = aiSide(player), slot = player->st.slot;
    return slot == gameSideBallPlayer(side, 0) || slot == gameSideBallPlayer(side, 1) ||
           slot == gameAiCloseSupportSlot(side, 0) || slot == gameAiCloseSupportSlot(side, 1);
}

bool gamePlayerAcceptsControl(game::Player* player) { return plAiNeedsThink(player) != 0; }

namespace game {

// The tests run in order and the first that fits writes the answer, so moving one changes who
// wins. A first ball player who is busy with the ball gets 2, not 3, unless the keeper-holds
// status is set. The pointer must be valid, as every path writes through it.
void Player::keeperControlSource(std::int32_t* answer)
{
    const MatchState* s = gameMatch();
    const Manager* m = Manager::current();
    const bool keeperHolds = s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0;
    if (st.controlKind == 0 && gameIsCursorPlayer(this)) {
        *answer = 4;
        return;
    }
    if (!keeperHolds && st.controlKind != 0 && plAiBallBusy(this)) {
        *answer = 2;
        return;
    }
    TeamPlayer* self = squad(this);
    if (!gameIsPlayOn() && m != nullptr && m->phase != 7 && s != nullptr && s->restartType == 3 && self != nullptr &&
        self->aiRecord.restartRole() == 253) {
        *answer = 1;
        return;
    }
    if ((st.action == 7 || st.action == 163) && plAiInOwnSetPiece(this)) {
        *answer = 1;
        return;
    }
    // Must stand before the plain first-ball-player test, which would otherwise give 3 for this
    // case as well. With controlKind 0 he does fall through to 3.
    if (st.action == 27 && isFirstBallPlayer(this) && st.controlKind != 0) {
        *answer = 1;
        return;
    }
    if (isFirstBallPlayer(this)) {
        *answer = 3;
        return;
    }
    if (m != nullptr && m->network != 0 && wantedSpeed(this) != 255 && st.inputHoldTime != 0) {
        *answer = 5;
        return;
    }
    *answer = 0;
}

}  // namespace game
