// The ball object: creation, reset, messages, the per-step update, placing,
// the landing puff, the rebound at the pitch surroundings and the state
// block as a snapshot record.
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/ball/gameSurroundings.h"

#include <cmath>
#include <cstring>
#include <new>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/utility/sysMath.h"

namespace game {

std::int32_t gameBallToInt(float v);

Ball::Ball() = default;

Ball::~Ball()
{
    BallModel::release(model);
    model = nullptr;
}

Ball* Ball::create(sysActor* owner)
{
    if (owner == nullptr)
        return nullptr;
    auto* b = new (std::nothrow) Ball();
    if (b == nullptr)
        return nullptr;
    if (!b->reset()) {
        delete b;
        return nullptr;
    }
    sysActor::attachTo(owner, b);
    return b;
}

std::uint32_t Ball::controllerWordA(std::uint32_t index)
{
    const MatchState* s = gameMatch();
    return (s != nullptr && index <= 4) ? s->padRecords[index][0] : 0;
}

std::uint32_t Ball::controllerWordC(std::uint32_t index)
{
    const MatchState* s = gameMatch();
    return (s != nullptr && index <= 4) ? s->padRecords[index][2] : 0;
}

float gameHorizontalLength(const float* v)
{
    if (v == nullptr)
        return 0.0f;
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

// ------------------------------------------------------------ reset, model

bool Ball::reset()
{
    dir = 0;
    pos[0] = 0.0f;
    pos[1] = -28.0f;
    pos[2] = 0.0f;
    pos[3] = 1.0f;
    holdId = gameNoneId;
    holdKind = 0;
    if (Manager* m = Manager::current(); m != nullptr && m->retryLink != nullptr)
        gameRetryRegister(this, 21);
    return true;
}

void Ball::createModel()
{
    if (model != nullptr || skipModel != 0)
        return;
    model = new (std::nothrow) BallModel();
    if (model == nullptr)
        return;
    const Manager* m = Manager::current();
    BallModel::load(model, m != nullptr ? static_cast<std::int32_t>(ballKind) : 0);
}

bool Ball::createMarker()
{
    if (model == nullptr)
        return false;
    BallModel::setPosition(model, getPosition());
    // The landing marker is drawn by the stadium side from landingPoint and
    // landingMarkerOn; it starts hidden.
    landingMarkerOn = 0;
    return true;
}

bool Ball::isReady()
{
    if (loaded != 0)
        return true;
    if (model == nullptr || !BallModel::ensureBuilt(model))
        return false;
    loaded = createMarker() ? 1 : 0;
    return loaded != 0;
}

bool Ball::canEnd()
{
    gameReplayForgetBorrowed(model, nullptr);
    BallModel::release(model);
    model = nullptr;
    landingMarkerOn = 0;
    gameRetryUnregister(this);
    return true;
}

const float* Ball::getPosition() const
{
    const MatchState* st = gameMatch();
    return (st != nullptr && st->gameReplayBallFlag != 0) ? replayPosition : pos;
}

void Ball::copyPosition(float out[4]) const
{
    const float* p = getPosition();
    for (int i = 0; i < 4; ++i)
        out[i] = p[i];
}

void Ball::updateModel()
{
    if (model == nullptr)
        return;
    BallModel::setPosition(model, getPosition());
    BallModel::setVisible(model, visible != 0);
}

bool Ball::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    switch (message->code) {
    case gameMsg::kIntegrate:
        frameUpdate();
        break;
    case gameMsg::kStepPosted:
        if (state == 1 || state == 2)
            landingEffect(posHistory[0], pos);
        break;
    case gameMsg::kFrameDone:
        updateModel();
        break;
    case gameMsg::kPeriodEnded: {
        // The visibility byte travels in the message's value.
        const auto on = static_cast<std::uint8_t>(message->param & 0xFFu);
        visible = landingMarkerOn = on;
        markerShown = on;
        BallModel::setVisible(model, on != 0);
        break;
    }
    case gameMsg::kSetUp:
        createModel();
        break;
    case gameMsg::kStartQuery:
        if (!isReady())
            static_cast<gameMsgAnswer*>(message)->answer = 0;
        break;
    case 0x300001D:
    case 0x3000020:
        BallModel::setVisible(model, false);
        markerShown = 0;
        break;
    case 0x300001E:
    case 0x3000021:
        BallModel::setVisible(model, visible != 0);
        BallModel::setPosition(model, getPosition());
        markerShown = landingMarkerOn;
        break;
    default:
        break;
    }
    return true;
}

void Ball::frameUpdate()
{
    stepUpdate();
    const MatchState* st = gameMatch();
    if (st == nullptr || st->gameReplayBallFlag == 0)
        BallModel::setSpin(model, visualSpin[0], static_cast<std::uint16_t>(visualSpin[1]), visualSpin[2]);
}

// ------------------------------------------------------------ the update

void Ball::stepUpdate()
{
    if (state == 5) {
        setSpinVisual(-0.0f, 0, 0.0f);
        return;
    }
    MatchState* st = gameMatch();
    Manager* mgr = Manager::current();
    if (st != nullptr)
        st->aiDecision.bounceFlag = 0;
    for (int i = 19; i > 0; --i) {
        posHistory[i][0] = posHistory[i - 1][0];
        posHistory[i][2] = posHistory[i - 1][2];
    }
    posHistory[0][0] = pos[0];
    posHistory[0][1] = pos[1];
    posHistory[0][2] = pos[2];
    prevDir = dir;
    prevState = state;
    if (st != nullptr)
        st->gameToucherFrames[0] += 1;
    touchKindFrames += 1;

    if (st != nullptr) {
        st->status.setByte(MatchStatus::kKeeperHolds, 0);
        if (gameIsPlayerId(&st->ballHolderId)) {
            const Player* h = gameGetPlayerById(&st->ballHolderId);
            if (h != nullptr && h->st.role == 0 && h->st.action >= 128)
                st->status.setByte(MatchStatus::kKeeperHolds, 1);
        }
    }
    if (pathLength > 1 && (touchKind == 1 || touchKind == 2))
        --pathLength;
    else
        pathLength = 1;

    BallMotion m;
    loadMotion(&m);
    const int goalIndex = pos[0] > 0.0f ? 0 : 1;
    if (mgr != nullptr && mgr->goals[goalIndex] != nullptr) {
        mgr->goals[goalIndex]->ballStep(&m, netMode);
        const float p[3] = {m.x, m.y, m.z};
        mgr->goals[goalIndex]->pushNet(p, goalIndex, 28.0f, netMode, 1);
    }
    step(&m, gameFrameFactor(), false);
    storeMotion(m);

    // The goal angle, from the first predicted point to the goal the
    // reference player attacks.
    const Player* ref = nullptr;
    if (st != nullptr) {
        if (gameIsPlayerId(&st->ballControllerId))
            ref = gameGetPlayerById(&st->ballControllerId);
        if (ref == nullptr && mgr != nullptr) {
            std::uint8_t s = st->gameToucherLog[0];
            if (s < 1 || s > 22) {
                const std::uint8_t r = st->status.byte(MatchStatus::kHolderSlot);
                s = (r >= 1 && r <= 22) ? (r <= 11 ? 12 : 1) : 1;
            }
            ref = mgr->getPlayerRef(s);
        }
    }
    const std::int32_t attack = ref != nullptr ? ref->st.attackDir : 1;
    goalAngle = gameAngleOfVector(attack * 13465 - gameBallToInt(pathX[0]), gameBallToInt(pathZ[0]));

    if (contactDelay != 0)
        --contactDelay;
    else
        contactCheck();
    if (retouchDelay != 0)
        --retouchDelay;
    // The mark of a failed re-gather is a frame count like the touch delay
    // (4 or 8 frames, or the one frame of a missed take): left standing, it
    // would refuse every later turn with the ball for the rest of the match.
    if (lostTouch != 0)
        --lostTouch;
    Goal::frameCollision(this);
    if (mgr != nullptr && mgr->phase != 0)
        reboundAtSurroundings();
    goalLineWatch();
    predictPath(kBallPathFrames);
    // The touch of this frame goes into the players' decision history.
    if (st != nullptr) {
        st->aiDecision.commit();
        st->aiDecision.stepFlags();
    }
}

void Ball::placeAt(float x, float z)
{
    visible = 1;
    landingMarkerOn = 0;
    pos[0] = x;
    pos[1] = -28.0f;
    pos[2] = z;
    if (Manager* m = Manager::current()) {
        m->actors.ballResultPoint[0] = 0.0f;
        m->actors.ballResultPoint[1] = -28.0f;
        m->actors.ballResultPoint[2] = 0.0f;
    }
    spin = 0;
    curl = 0;
    speed = 0;
    vspeed = 0.0f;
    state = 0;
    setSpinVisual(0.0f, 0, 0.0f);
    holdId = gameNoneId;
    holdKind = 0;
    for (int i = 0; i < kBallPathFrames; ++i) {
        pathX[i] = x;
        pathY[i] = -28.0f;
        pathZ[i] = z;
        pathSpeed[i] = 0;
    }
    predictPath(100);
}

bool Ball::landingEffect(const float* p, const float* c, float* strength)
{
    if (p == nullptr || c == nullptr || c[1] < -28.0f)
        return false;
    const float d[3] = {c[0] - p[0], c[1] - p[1], c[2] - p[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len <= 2.56f || d[1] < 0.0f)
        return false;
    const float mm = 2.0f * d[1];
    float s = len / std::sqrt(2700.0f);
    if (s >= 1.8f || mm >= 36.0f)
        s = 1.8f;
    if (mm < 12.0f)
        s = s * 90.0f / 100.0f - (12.0f - mm) / 15.0f;
    if (s < 0.3f)
        return false;
    if (strength != nullptr)
        *strength = s;
    // The puff itself is a draw request of the stadium side: the ground
    // point and the direction of travel in metres, and the strength.
    ++landingPuffs;
    if (dsRouter* router = dsRouterGet()) {
        stSplashRequest puff;
        puff.position[0] = puff.position2[0] = c[0] / 256.0f;
        puff.position[1] = puff.position2[1] = 0.0f;
        puff.position[2] = puff.position2[2] = c[2] / 256.0f;
        puff.direction[0] = d[0] / len;
        puff.direction[1] = -d[1] / len;
        puff.direction[2] = d[2] / len;
        puff.scale = s;
        sysActorPostMessage(&puff, router);
    }
    return true;
}

// ------------------------------------------------------------ surroundings

void Ball::reboundAtSurroundings()
{
    if (std::fabs(pos[0]) < 13465.0f && std::fabs(pos[2]) < 8729.0f)
        return;
    Manager* mgr = Manager::current();
    gameBallSurroundQuery q;
    q.code = gameBallSurroundQuery::kCode;
    const float* prev = posHistory[0];
    q.from[0] = prev[0] / 256.0f;
    q.from[1] = -prev[1] / 256.0f;
    q.from[2] = prev[2] / 256.0f;
    q.to[0] = pos[0] / 256.0f;
    q.to[1] = -pos[1] / 256.0f;
    q.to[2] = pos[2] / 256.0f;
    surroundQueries = surroundQueries >= 99999 ? 0 : surroundQueries + 1;
    if (mgr != nullptr)
        sysActorSendToParent(&q, mgr);
    // No screen with a stadium answered (a headless match): the default
    // stadium's surroundings keep the ball in.
    if (q.answered == 0)
        stSurroundingsQuery(&q);
    applyRebound(q);
}

void Ball::applyRebound(const gameBallSurroundQuery& q)
{
    if (q.hitKind == 0)
        return;
    // Back to pitch units (height sign turned back).
    const float hit[3] = {q.hitPoint[0] * 256.0f, -q.hitPoint[1] * 256.0f, q.hitPoint[2] * 256.0f};
    const float n[3] = {q.reflected[0], -q.reflected[1], q.reflected[2]};
    // On along the reflected direction (x = cos, z = -sin of a direction).
    dir = gameAngleOfVector(gameBallToInt(100.0f * n[0]), gameBallToInt(-100.0f * n[2]));
    spin = 0;
    // The movement's length and the part of it before the hit, in pitch
    // units.
    const float* prev = posHistory[0];
    const float mv[3] = {pos[0] - prev[0], pos[1] - prev[1], pos[2] - prev[2]};
    const float L = std::sqrt(mv[0] * mv[0] + mv[1] * mv[1] + mv[2] * mv[2]);
    const float hv[3] = {hit[0] - prev[0], hit[1] - prev[1], hit[2] - prev[2]};
    const float l = std::sqrt(hv[0] * hv[0] + hv[1] * hv[1] + hv[2] * hv[2]);
    if (L <= 1.8666667f) {
        // A creeping ball goes on by the rest of its movement, off the
        // surface and never into the ground.
        const float k = L - l;
        pos[0] = hit[0] + n[0] * k;
        pos[1] = hit[1] + n[1] * k;
        pos[2] = hit[2] + n[2] * k;
        if (pos[1] > -28.0f)
            pos[1] = -28.0f;
        vspeed = n[1] * k;
        speed /= 2;
        if (speed < 1792)
            speed = 1792;
    } else {
        pos[0] = hit[0];
        pos[1] = hit[1] > -28.0f ? -28.0f : hit[1];
        pos[2] = hit[2];
        speed /= 3;
        vspeed = static_cast<float>(speed) * n[1];
        recordBallAsKicker();
        // The players' AI decision event (kind 11) of the rebound: sub-kind
        // 5 off the boards, 12 off the stands.
        if (q.hitKind == 1 || q.hitKind == 2) {
            lastReboundEvent = q.hitKind == 1 ? 5 : 12;
            if (MatchState* ms = gameMatch())
                ms->aiDecision.setMatchRestart(lastReboundEvent, nullptr);
        }
    }
}

void Ball::onRestored()
{
    // The marker shows what the restored block says; the model goes to the
    // restored position.
    markerShown = landingMarkerOn;
    BallModel::setPosition(model, getPosition());
}


}  // namespace game
