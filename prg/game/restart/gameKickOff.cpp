// The kick-off set-up: all 22 players in their kick-off places, the ball on
// the centre spot, the kicker and his partner chosen and started in their
// kick-off motions, everyone in the kick-off action, and the human cursor
// handed to the kicker.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameRestartPerson.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

constexpr float kCircleRadius = 2406.0f;
constexpr float kCircleThreshold = 5790760.5f;  // the radius squared, compared as a float
constexpr float kKeeperLineX = -13209.0f;

bool channelLive(const game::Player* p) { return p != nullptr && p->anime != nullptr && p->st.loaded != 0; }

void startWithDefaultBlend(gameAnime* c, std::int32_t motion, float frame, bool mirror)
{
    if (c == nullptr)
        return;
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, frame, mirror, late ? 1.0f : 3.0f, late ? 0 : 2);
}

std::uint8_t takerNumber()
{
    const std::uint8_t id = gameRestartTaker(0);
    if (id == gameNoneId)
        return 255;
    return gameRestartSlotOfId(id);
}

}  // namespace

void gameKickOffSortByRole(game::Manager* m, std::uint8_t numbers[11])
{
    // Roles 29 and 30 go last; otherwise descending role. A stable order:
    // equal roles keep the order they were given in.
    auto key = [m](std::uint8_t n) -> std::int32_t {
        const game::Player* p = m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
        const std::int32_t role = p != nullptr ? p->st.role : 0;
        return (role == 29 || role == 30) ? -1 : role;
    };
    std::stable_sort(numbers, numbers + 11, [&](std::uint8_t a, std::uint8_t b) { return key(a) > key(b); });
}

namespace game {

void Player::placeForKickOff(std::uint8_t& counter, bool defending, std::int32_t n)
{
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (s == nullptr || m == nullptr || data == nullptr)
        return;
    if (data->byte(SquadEntry::kLeavingA) != 0)
        return;
    const std::uint8_t playing = data->byte(SquadEntry::kInPlay) != 0 ? 1 : 0;
    st.active = playing;
    st.loaded = playing;
    const float d = static_cast<float>(st.attackDir);
    const TeamManager* team = st.side <= 1 ? m->teams[st.side] : nullptr;
    const int index = (n >= 1 && n <= 11) ? n - 1 : 0;
    const float tableX = team != nullptr ? static_cast<float>(team->kickOffPositions[index][0]) : 0.0f;
    const float tableZ = team != nullptr ? static_cast<float>(team->kickOffPositions[index][1]) : 0.0f;
    const bool keeper = st.slot == 1 || st.slot == 12;
    bool ordinary = true;

    // An outfield player in his own half, outside the centre circle.
    auto placeOutfield = [&](bool twoThirds) {
        const bool walk = gameRandomPercent(50);
        const float frame = static_cast<float>((gameCrtRand() % 5) * 2);
        if (anime != nullptr)
            startWithDefaultBlend(anime, walk ? 2035 : 447, frame, anime->f.mirror != 0);
        float x = d * tableX;
        float z = d * tableZ;
        if (twoThirds)
            z = 2.0f * z / 3.0f;
        st.pos[0] = x;
        st.pos[2] = z;
        const float distSq = static_cast<float>(gameSquaredDistanceInt(x, z, 0.0f, 0.0f));
        if (distSq < kCircleThreshold) {
            const std::uint16_t a = plAngleBetween(0.0f, 0.0f, x, z);
            st.pos[0] = static_cast<float>(gameAngleX(a, static_cast<std::int32_t>(kCircleRadius)));
            st.pos[2] = static_cast<float>(gameAngleZ(a, static_cast<std::int32_t>(kCircleRadius)));
        }
        st.pos[0] -= static_cast<float>((st.slot % 10) * st.attackDir * 32);
        st.pos[1] = 0.0f;
        // Up the pitch toward the end his side attacks (a bare 0 would turn
        // the side defending +x to face its own goal).
        st.facing = st.moveDir = st.baseFacing;
    };
    auto placeKeeper = [&](bool setOnly) {
        if (anime != nullptr) {
            if (setOnly)
                anime->setMotion(302);
            else
                startWithDefaultBlend(anime, 302, 0.0f, anime->f.mirror != 0);
        }
        st.pos[0] = d * kKeeperLineX;
        st.pos[1] = 0.0f;
        st.pos[2] = 0.0f;
        st.facing = st.moveDir = st.baseFacing;
        // The angle he compares a rival's bearing with until he first rushes
        // out: up the pitch, whichever end he keeps.
        st.workWordC = st.baseFacing;
    };

    if (defending) {
        if (keeper)
            placeKeeper(false);
        else
            placeOutfield(true);
        if (counter == 0)
            counter = 1;
    } else if (counter == 0) {
        // The kicker, at the ball.
        const std::uint16_t facing = static_cast<std::uint16_t>(st.baseFacing + 0x2000);
        placeForRestart(facing);
        if (anime != nullptr)
            anime->startMotionAt(1989, 0.0f, false, 0.0f, 0);
        st.motionSpeed = 0;
        st.facing = st.moveDir = facing;
        s->restart.lastHolder[0] = s->restart.lastHolder[1] = st.playerId;
        gameSetRestartTaker(0, st.playerId);
        st.subState = 17;
        counter = 1;
        ordinary = false;
    } else if (counter == 1) {
        // The partner, beside the ball.
        if (anime != nullptr)
            startWithDefaultBlend(anime, 1993, 180.0f, anime->f.mirror != 0);
        st.pos[0] = 0.0f;
        st.pos[1] = 0.0f;
        st.pos[2] = d * -311.75f;
        st.facing = st.moveDir = static_cast<std::uint16_t>(st.baseFacing - 0x3000);
        gameSetRestartTaker(1, st.playerId);
        st.subState = 32;
        kickOffFlag = 1;
        counter = 2;
        ordinary = false;
    } else {
        if (keeper)
            placeKeeper(true);
        else
            placeOutfield(false);
    }
    if (ordinary) {
        if (!inTeamMask()) {
            initPosition();
            return;
        }
        st.facing = angleToPoint(0.0f, 0.0f);
        st.subState = 0;
    }
    st.targetX = st.pos[0];
    st.targetZ = st.pos[2];
    st.speed = 0;
    st.motionSpeed = 0;
    st.vel[0] = st.vel[1] = st.vel[2] = 0.0f;
    st.kickPower = 0;
    st.action = 43;
    st.workFlag = 0;
    st.waitTimer = static_cast<std::uint8_t>((gameCrtRand() % 3 + 2) * gameFps());
    if (TeamPlayer** e = gameTeamPlayerEntry(st.slot); e != nullptr && *e != nullptr) {
        TeamPlayer* t = *e;
        t->aiRecord.behaviour = 0;
        t->aiRecord.subStep = 0;
        t->aiRecord.setFlagWord((t->aiRecord.flagWord() & ~1u) | 1u);
    }
}

}  // namespace game

void gameKickOffPlaceAll(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    gameTeamAiPlacementRefresh();
    const std::uint8_t taker = takerNumber();
    const int kickSide = taker == 0 ? 0 : (taker > 11 ? 1 : 0);
    s.restart.kickOffCounter[0] = s.restart.kickOffCounter[1] = 0;
    for (int side = 0; side < 2; ++side) {
        std::uint8_t numbers[11];
        for (int i = 0; i < 11; ++i)
            numbers[i] = static_cast<std::uint8_t>(1 + 11 * side + i);
        gameKickOffSortByRole(m, numbers);
        for (std::uint8_t n : numbers) {
            game::Player* p = m->getPlayerRef(n);
            if (p == nullptr)
                continue;
            if (side == 0 ? !channelLive(p) : p->st.active == 0)
                continue;
            p->placeForKickOff(s.restart.kickOffCounter[side], side != kickSide, (n - 1) % 11 + 1);
        }
    }
    // Two players of a side closer than 2 m: the one found first steps 2 m
    // back and 2 m aside; the takers stay.
    const std::uint8_t t0 = gameRestartTaker(0), t1 = gameRestartTaker(1);
    auto isTaker = [&](const game::Player* p) {
        return plIdEquals(&p->st.playerId, &t0) || plIdEquals(&p->st.playerId, &t1);
    };
    for (std::uint32_t i = 1; i <= 22; ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr || p->st.active == 0 || p->data == nullptr ||
            p->data->byte(game::SquadEntry::kLeavingA) != 0 || p->st.action == 255 || isTaker(p))
            continue;
        for (std::uint32_t j = 1; j <= 22; ++j) {
            const game::Player* u = m->getPlayerRef(j);
            if (u == nullptr || !channelLive(u) || isTaker(u) || u->st.side != p->st.side || u->st.slot <= p->st.slot)
                continue;
            if (gameSquaredDistanceInt(p->st.pos[0], p->st.pos[2], u->st.pos[0], u->st.pos[2]) >= 0x40000)
                continue;
            p->st.pos[0] -= static_cast<float>(p->st.attackDir * 512);
            p->st.pos[2] += p->st.pos[2] - u->st.pos[2] >= 0.0f ? 512.0f : -512.0f;
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            break;
        }
    }
}

void gameKickOffSetup(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    if (m->ball != nullptr)
        m->ball->placeAt(0.0f, 0.0f);
    gameKickOffPlaceAll(m);
    gameTeamAiTell(2);
    gameTeamAiTell(13);
    if (m->referees != nullptr)
        m->referees->resetFoulState();
    gameHighlightRestart(m, 0);
    s.clock.stopFlag = 0;
    s.restart.substitutionRequest = 0;
    s.restart.lastContactId = gameNoneId;
    // The taker's wait starts with his set-up: the count a previous
    // kick-off left would let the computer press before he has stood.
    s.restart.waitFrames = 0;
    if (m->cursors != nullptr) {
        m->cursors->prepareCursors();
        const std::uint8_t n = takerNumber();
        m->cursors->request(n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr, 3);
        // The re-sort hands the nearest player to the ball, the partner beside
        // it; a person's side could then never take its kick-off, which only
        // the kicker's press starts. A person's cursor of his side takes him.
        if (n >= 1 && n <= 22 && gameRestartPersonSteers(n <= 11 ? 0 : 1))
            m->cursors->assignToPlayer(n, 0);
        m->cursors->assignInputSources();
    }
    sysActorMessage stand;
    stand.code = 0x3000011;
    if (m->owner != nullptr)
        zqNode::sendMessage(m->owner, stand.code, &stand);
}

void gameResumeAfterKickOff(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    if (m->camera != nullptr && m->camera->getMode() != 5)
        m->camera->setMode(5);
    s.restart.waitFrames = 0;
    if (s.status.byte(0) != 4)
        s.clock.stopFlag = 1;
}
