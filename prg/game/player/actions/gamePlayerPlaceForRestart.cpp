// A restart's taker placed behind the ball: aside and behind it by the
// kind of placement and his kick style, in the stance of his kick, and made
// the ball's player of his side.
#include <algorithm>
#include <cstring>

#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

// The camera manager's ready word, told 0x8000 when a restart's ball is put
// at rest behind its taker (what it does with it is the camera's matter).
void gameCameraReadyWord(std::uint32_t value);

namespace {

constexpr std::uint32_t kPartnerHold = 32;
constexpr std::uint32_t kNoticePosted = 33;

// The placement mode: 1 a penalty, 2 the special kick-off, 0 any other.
std::int32_t placementMode(const game::Manager& m, const game::MatchState& s)
{
    if (m.topState != 2)
        return 0;
    if (m.phase == 1 || (m.phase == 7 && s.specialMode == 1 && s.restartType == kRestartPenalty))
        return 1;
    if (m.phase == 7 && s.specialMode == 1 && s.restartType == kRestartKickOff)
        return 2;
    return 0;
}

bool restartSpecialWait(const game::Manager& m, const game::MatchState& s, std::uint8_t type)
{
    return m.topState == 2 && m.phase == 7 && s.specialMode == 1 && s.restartType == type;
}

// The run-up motion of the taker's kick: the penalty's, the special
// kick-off's, else by his kick style, styles 0 and 1 by the kind of
// restart.
std::int32_t runUpMotion(std::int32_t mode, std::uint32_t style, std::uint8_t kind)
{
    if (mode == 1)
        return 2007;
    if (mode == 2)
        return 1984;
    static constexpr std::int32_t kByStyle[8] = {1957, 1961, 1940, 1952, 1942, 1954, 1958, 1956};
    if (style >= 2 && style <= 9)
        return kByStyle[style - 2];
    switch (kind) {
    case 1: return 1941;
    case 3: return 1935;
    case 6: return 1966;
    default: return 1970;
    }
}

}  // namespace

namespace game {

// The run-up is played through on the player himself, frame by frame, and
// everything it changed is put back afterwards. The contact point is taken
// at the frame where the walk-through stopped (the run-up's contact), which
// is where the foot must meet the ball.
std::int32_t Player::simulateRunUp()
{
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (s == nullptr || m == nullptr || m->ball == nullptr || anime == nullptr)
        return 0;
    const std::uint16_t f0 = st.facing;
    const std::int32_t keptMotionSpeed = st.motionSpeed;
    float keptVel[3];
    std::memcpy(keptVel, st.vel, sizeof keptVel);
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    st.pos[0] = bx;
    st.pos[2] = bz;
    st.speed = 0;
    anime->syncPlayer();
    const gameAnimeFields keptFields = anime->f;
    const gameAnimeState keptState = anime->state;
    std::uint8_t kept[anmPlayerStateSize] = {};
    const bool havePlayer = anime->player != nullptr && anime->player->snapshot(kept) >= anmPlayerStateSize;

    const std::int32_t mode = placementMode(*m, *s);
    const std::int32_t r = runUpMotion(mode, kickStyle, s->restartKind);
    const bool mirror = anime->f.mirror != 0;
    const bool late = anime->f.motionId >= 2230;
    anime->startMotionAt(r, 0.0f, mirror, late ? 1.0f : 3.0f, late ? 0 : 2);
    const std::int32_t frames = std::max(1, plMotionFrameCount(plMotionLength(anime), anime->f.frameStep));
    st.turnRate = static_cast<std::int16_t>(plMotionTurnDegrees(anime) * 182 / frames);

    for (int i = 0; i < 255; ++i) {
        updateMotionSpeed();
        validatePosition();
        const std::int32_t id = plMotionId(anime);
        const std::int32_t frame = plMotionFrame(anime);
        if (id == 1954) {
            if (anime->isFinished()) {
                anime->startMotionAt(1953, 0.0f, mirror, 1.0f, 0);
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(23));
            }
        } else if (id == 1957) {
            if (frame >= 140) {
                anime->startMotionAt(238, 0.0f, mirror, 1.0f, 0);
                st.motionSpeed = st.speed;
            }
        } else if (id == 1970) {
            if (frame >= 40) {
                anime->startMotionAt(1934, 0.0f, mirror, 1.0f, 0);
                st.motionSpeed = st.speed;
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
            }
        } else if (frame >= plMotionKey(anime)) {
            break;
        }
        anime->syncAndStep();
        st.facing = static_cast<std::uint16_t>(st.facing + (mirror ? -st.turnRate : st.turnRate));
    }

    motionContactPoint(plMotionId(anime), plMotionFrame(anime), st.facing, mirror ? 1 : 0);
    const float cx = s->gameMotionContactPoint[0];
    const float cz = s->gameMotionContactPoint[2];
    if (havePlayer)
        anime->readBackPlayer(kept, anmPlayerStateSize, false);
    anime->f = keptFields;
    anime->state = keptState;
    st.facing = f0;
    st.speed = 0;
    st.motionSpeed = keptMotionSpeed;
    std::memcpy(st.vel, keptVel, sizeof keptVel);
    st.pos[1] = 0.0f;
    st.pos[0] = bx - (cx - bx);
    st.pos[2] = bz - (cz - bz);
    return 1;
}

void Player::placeForRestart(std::uint16_t a)
{
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (s == nullptr || m == nullptr || m->ball == nullptr)
        return;
    const std::uint8_t mirror = abilities != nullptr ? (abilities[0] & 1u) : 0;
    if (anime != nullptr)
        anime->f.mirror = mirror;
    // Every restart but a free kick has one taker who may run up.
    if (s->restartKind != 1)
        gameSetPieceSetMode(0);
    const std::int32_t mode = placementMode(*m, *s);
    const std::uint32_t style = kickStyle;
    std::uint16_t b = 6144;
    std::int32_t c = 256;
    if (mode == 1) {
        switch (style) {
        case 1: b = 6144, c = 752; break;
        case 2: b = 2048, c = 960; break;
        case 3:
        case 4: b = 2048, c = 1280; break;
        default: b = 5120, c = 752; break;
        }
    } else if (mode == 2) {
        b = 0, c = 128;
    } else {
        const bool cornerWait = restartSpecialWait(*m, *s, kRestartCorner);
        switch (style) {
        case 2: b = 0; break;
        case 3: b = 7424; break;
        case 4: b = cornerWait ? 2048 : 7680; break;
        case 5: b = 4608; break;
        case 6: b = 5120; break;
        case 7: b = 3072; break;
        case 8: b = 12288; break;
        default: b = cornerWait ? 1024 : restartSpecialWait(*m, *s, kRestartGoalKick) ? 8192 : 6144; break;
        }
    }
    const std::uint16_t l = static_cast<std::uint16_t>(mirror == 0 ? a - b : a + b);
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    st.pos[0] = bx - static_cast<float>(gameAngleX(l, c));
    st.pos[2] = bz - static_cast<float>(gameAngleZ(l, c));
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    st.speed = 0;
    st.workByteG = 0;  // the run-up step
    st.facing = st.moveDir = angleToPoint(bx, bz);
    if ((mode == 1 && style == 1) || mode == 2 || (mode == 0 && style <= 9))
        simulateRunUp();

    std::int32_t stance = 1951;
    if (mode == 1) {
        switch (style) {
        case 1: stance = 2008; break;
        case 2: stance = 1951; break;
        case 3: stance = 2010; break;
        case 4: stance = 2006; break;
        default: stance = 1950; break;
        }
    } else if (mode == 2) {
        stance = 1989;
    } else {
        switch (style) {
        case 0:
        case 1: stance = s->restartKind == 3 ? 1938 : 1950; break;
        case 2: stance = 2010; break;
        case 3:
        case 9: stance = 1950; break;
        case 8: stance = 2006; break;
        default: stance = 1951; break;  // 4..7 and above 9
        }
    }
    if (anime != nullptr) {
        const bool late = anime->f.motionId >= 2230;
        anime->startMotionAt(stance, 0.0f, mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
        anime->setBlend(0, 0);
    }

    st.targetX = st.pos[0];
    st.targetZ = st.pos[2];
    st.contactState = 0;
    st.kickFlag = 0;
    st.speed = 0;
    st.kickPower = 0;
    st.waitTimer = 0;
    st.workByteA = 0;
    const int side = st.side <= 1 ? st.side : 0;
    s->restart.defendingSide[side] = 0;
    s->restart.defendingSide[1 - side] = 1;
    gameSetSetPieceByte(kPartnerHold, 0);
    gameSetSetPieceByte(kNoticePosted, 0);
    gameTeamWorkSet(128.0f);
    s->restart.ballPlayers[side][0] = st.slot;
    for (std::uint8_t& holder : s->gameToucherLog)
        holder = 255;
    m->ball->touchHistoryPush(st.slot);
    s->ballControllerId = gameNoneId;
    s->ballHolderId = st.playerId;
    gameCameraReadyWord(0x8000);
    m->ball->placeAt(bx, bz);
}

}  // namespace game
