// The ball object: creation, reset, messages, the per-step update, placing,
// the landing puff, the rebound at the pitch surroundings and the state
// block as a snapshot record.
#include "prg/game/ball/gameBall.h"

#include <cmath>
#include <cstring>
#include <new>

#include "prg/game/ball/gameBallModel.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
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
    model->load(m != nullptr ? ballKind : 0);
}

bool Ball::createMarker()
{
    if (model == nullptr)
        return false;
    float p[3];
    getPosition(p);
    model->setPosition(p);
    // The landing marker is drawn by the stadium side from landingPoint and
    // landingMarkerOn; it starts hidden.
    landingMarkerOn = 0;
    return true;
}

bool Ball::isReady()
{
    if (loaded != 0)
        return true;
    if (model == nullptr || !model->ensureBuilt())
        return false;
    loaded = createMarker() ? 1 : 0;
    return loaded != 0;
}

bool Ball::canEnd()
{
    BallModel::release(model);
    model = nullptr;
    landingMarkerOn = 0;
    gameRetryUnregister(this);
    return true;
}

void Ball::getPosition(float* out) const
{
    const MatchState* st = gameMatch();
    if (st != nullptr && st->gameReplayBallFlag != 0) {
        out[0] = replayPosition[0];
        out[1] = replayPosition[1];
        out[2] = replayPosition[2];
        return;
    }
    out[0] = pos[0];
    out[1] = pos[1];
    out[2] = pos[2];
}

void Ball::updateModel()
{
    if (model == nullptr)
        return;
    float p[3];
    getPosition(p);
    model->setPosition(p);
    model->setVisible(visible != 0);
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
        if (model != nullptr)
            model->setVisible(on != 0);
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
        if (model != nullptr)
            model->setVisible(false);
        markerShown = 0;
        break;
    case 0x300001E:
    case 0x3000021:
        if (model != nullptr) {
            model->setVisible(visible != 0);
            float p[3];
            getPosition(p);
            model->setPosition(p);
        }
        markerShown = landingMarkerOn;
        break;
    default:
        break;
    }
    return true;
}

void Ball::frameUpdate()
{
    update();
    const MatchState* st = gameMatch();
    if (model != nullptr && (st == nullptr || st->gameReplayBallFlag == 0))
        model->setSpin(visualSpin[0], static_cast<std::uint16_t>(visualSpin[1]), visualSpin[2]);
}

// ------------------------------------------------------------ the update

void Ball::update()
{
    if (state == 5) {
        setSpinVisual(-0.0f, 0, 0.0f);
        return;
    }
    MatchState* st = gameMatch();
    Manager* mgr = Manager::current();
    if (st != nullptr)
        st->aiEvents.ballBouncedFlag = 0;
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
    frameCollision();
    if (mgr != nullptr && mgr->phase != 0)
        reboundAtSurroundings();
    goalLineWatch();
    predictPath(kBallPathFrames);
}

void Ball::frameCollision()
{
    Manager* mgr = Manager::current();
    Goal* g = mgr != nullptr ? mgr->goals[pos[0] > 0.0f ? 0 : 1] : nullptr;
    Goal::frameCollision(this, g);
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
    // The puff itself is a draw request of the stadium side.
    ++landingPuffs;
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
    applyRebound(q);
}

void Ball::applyRebound(const gameBallSurroundQuery& q)
{
    if (q.hitKind == 0)
        return;
    // Back to pitch units (height sign turned back).
    const float hit[3] = {q.hitPoint[0] * 256.0f, -q.hitPoint[1] * 256.0f, q.hitPoint[2] * 256.0f};
    const float n[3] = {q.normal[0], -q.normal[1], q.normal[2]};
    // Away along the surface normal (x = cos, z = -sin of a direction).
    dir = gameAngleOfVector(gameBallToInt(100.0f * n[0]), gameBallToInt(-100.0f * n[2]));
    spin = 0;
    const float* prev = posHistory[0];
    const float mv[3] = {pos[0] - prev[0], pos[1] - prev[1], pos[2] - prev[2]};
    const float L = std::sqrt(mv[0] * mv[0] + mv[1] * mv[1] + mv[2] * mv[2]) / 256.0f;
    const float hv[3] = {hit[0] - prev[0], hit[1] - prev[1], hit[2] - prev[2]};
    const float l = std::sqrt(hv[0] * hv[0] + hv[1] * hv[1] + hv[2] * hv[2]) / 256.0f;
    if (L <= 1.8666667f) {
        const float k = (L - l) * 256.0f;
        pos[0] = hit[0] + n[0] * k;
        pos[1] = hit[1] + n[1] * k;
        pos[2] = hit[2] + n[2] * k;
        if (pos[1] > -28.0f)
            pos[1] = -28.0f;
        vspeed = n[1] * (L - l);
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
        if (q.hitKind == 1 || q.hitKind == 2)
            lastReboundEvent = q.hitKind == 1 ? 5 : 12;
    }
}

// ------------------------------------------------------------ the image

namespace {

void putF(std::uint8_t* d, std::uint32_t at, float v) { gamePutLeFloat(d + at, v); }
float getF(const std::uint8_t* d, std::uint32_t at) { return gameLeFloat(d + at); }

}  // namespace

void Ball::save(std::uint8_t* d) const
{
    using namespace ballImage;
    std::memset(d, 0, kSize);
    for (int i = 0; i < 3; ++i)
        putF(d, kVisualSpin + 4 * i, visualSpin[i]);
    for (int i = 0; i < 4; ++i)
        putF(d, kPos + 4 * i, pos[i]);
    for (int e = 0; e < 20; ++e)
        for (int i = 0; i < 4; ++i)
            putF(d, kPosHistory + 16 * e + 4 * i, posHistory[e][i]);
    putF(d, kVspeed, vspeed);
    d[kVisible] = visible;
    gamePutLe32(d + kSpeed, static_cast<std::uint32_t>(speed));
    gamePutLe16(d + kDir, dir);
    gamePutLe16(d + kPrevDir, prevDir);
    gamePutLe16(d + kGoalAngle, goalAngle);
    d[kState] = state;
    d[kPrevState] = prevState;
    d[kRetouchDelay] = retouchDelay;
    d[kCarryFrames] = carryFrames;
    d[kContactDelay] = contactDelay;
    gamePutLe16(d + kCurl, curl);
    d[kCurlLeft] = curlLeft;
    gamePutLe16(d + kPathLength, pathLength);
    gamePutLe32(d + kSpin, static_cast<std::uint32_t>(spin));
    gamePutLe32(d + kPrevSpeed, static_cast<std::uint32_t>(prevSpeed));
    gamePutLe16(d + kTouchKind, touchKind);
    gamePutLe32(d + kTouchKindFrames, static_cast<std::uint32_t>(touchKindFrames));
    for (int i = 0; i < 10; ++i) {
        d[kTouchKindLog + i] = touchKindLog[i];
        d[kToucherLog + i] = toucherLog[i];
        gamePutLe16(d + kKindHistory + 2 * i, kindHistory[i]);
        gamePutLe32(d + kKindDurations + 4 * i, static_cast<std::uint32_t>(kindDurations[i]));
        d[kFirstTouchKinds + i] = firstTouchKinds[i];
    }
    putF(d, kRollFriction, ballRollFriction);
    for (int i = 0; i < kBallPathFrames; ++i) {
        gamePutLe32(d + kPathSpeed + 4 * i, static_cast<std::uint32_t>(pathSpeed[i]));
        putF(d, kPathX + 4 * i, pathX[i]);
        putF(d, kPathY + 4 * i, pathY[i]);
        putF(d, kPathZ + 4 * i, pathZ[i]);
        gamePutLe16(d + kPathDir + 2 * i, pathDir[i]);
        gamePutLe32(d + kPathVspeed + 4 * i, static_cast<std::uint32_t>(pathVspeed[i]));
    }
    gamePutLe32(d + kLastSpeed, static_cast<std::uint32_t>(lastSpeed));
    putF(d, kLastVspeed, lastVspeed);
    gamePutLe16(d + kLastDir, lastDir);
    for (int i = 0; i < 3; ++i)
        putF(d, kLineCrossPoint + 4 * i, lineCrossPoint[i]);
    d[kOverLine] = overLine;
    d[kTouchFrameCounter] = touchFrameCounter;
    d[kLoaded] = loaded;
    d[kLandingMarkerOn] = landingMarkerOn;
    for (int i = 0; i < 4; ++i)
        putF(d, kLandingPoint + 4 * i, landingPoint[i]);
    d[kHoldId] = holdId;
    d[kHoldKind] = holdKind;
    for (int i = 0; i < 16; ++i)
        putF(d, kHoldMatrix + 4 * i, holdMatrix[i]);
    gamePutLe32(d + kNetMode, static_cast<std::uint32_t>(netMode));
    gamePutLe32(d + kFrameHitKind, static_cast<std::uint32_t>(frameHitKind));
    for (int i = 0; i < 4; ++i)
        putF(d, kLinePrevPos + 4 * i, linePrevPos[i]);
    d[kTargetFrame] = targetFrame;
    d[kKeeperState] = keeperState;
    d[kKickMark] = kickMark;
    d[kKickMark2] = kickMark2;
    gamePutLe32(d + kProbeFrame, static_cast<std::uint32_t>(probeFrame));
    gamePutLe32(d + kFirstReachY, static_cast<std::uint32_t>(firstReachY));
    d[kCameraFlag] = cameraFlag;
    d[kBallLostTouch] = ballLostTouch;
    d[kBallTakeTimer] = ballTakeTimer;
    d[kBallSpinSide] = ballSpinSide;
    gamePutLe32(d + kCameraEffect, static_cast<std::uint32_t>(cameraEffect[0]));
    gamePutLe32(d + kCameraEffect + 4, static_cast<std::uint32_t>(cameraEffect[1]));
    gamePutLe32(d + kBallTargetHeight, static_cast<std::uint32_t>(ballTargetHeight));
    d[kBallHandDelay] = ballHandDelay;
    d[kCarryBlendFrames] = carryBlendFrames;
    gamePutLe32(d + kSpin2, static_cast<std::uint32_t>(spin2));
}

void Ball::load(std::uint32_t n, const std::uint8_t* src)
{
    loadTolerant(n, src);
    markerShown = landingMarkerOn;
}

void Ball::takeImage(const std::uint8_t* d)
{
    using namespace ballImage;
    const auto i32 = [&](std::uint32_t at) { return static_cast<std::int32_t>(gameLe32(d + at)); };
    for (int i = 0; i < 3; ++i)
        visualSpin[i] = getF(d, kVisualSpin + 4 * i);
    for (int i = 0; i < 4; ++i)
        pos[i] = getF(d, kPos + 4 * i);
    for (int e = 0; e < 20; ++e)
        for (int i = 0; i < 4; ++i)
            posHistory[e][i] = getF(d, kPosHistory + 16 * e + 4 * i);
    vspeed = getF(d, kVspeed);
    visible = d[kVisible];
    speed = i32(kSpeed);
    dir = gameLe16(d + kDir);
    prevDir = gameLe16(d + kPrevDir);
    goalAngle = gameLe16(d + kGoalAngle);
    state = d[kState];
    prevState = d[kPrevState];
    retouchDelay = d[kRetouchDelay];
    carryFrames = d[kCarryFrames];
    contactDelay = d[kContactDelay];
    curl = gameLe16(d + kCurl);
    curlLeft = d[kCurlLeft];
    pathLength = gameLe16(d + kPathLength);
    spin = i32(kSpin);
    prevSpeed = i32(kPrevSpeed);
    touchKind = gameLe16(d + kTouchKind);
    touchKindFrames = i32(kTouchKindFrames);
    for (int i = 0; i < 10; ++i) {
        touchKindLog[i] = d[kTouchKindLog + i];
        toucherLog[i] = d[kToucherLog + i];
        kindHistory[i] = gameLe16(d + kKindHistory + 2 * i);
        kindDurations[i] = i32(kKindDurations + 4 * i);
        firstTouchKinds[i] = d[kFirstTouchKinds + i];
    }
    ballRollFriction = getF(d, kRollFriction);
    for (int i = 0; i < kBallPathFrames; ++i) {
        pathSpeed[i] = i32(kPathSpeed + 4 * i);
        pathX[i] = getF(d, kPathX + 4 * i);
        pathY[i] = getF(d, kPathY + 4 * i);
        pathZ[i] = getF(d, kPathZ + 4 * i);
        pathDir[i] = gameLe16(d + kPathDir + 2 * i);
        pathVspeed[i] = i32(kPathVspeed + 4 * i);
    }
    lastSpeed = i32(kLastSpeed);
    lastVspeed = getF(d, kLastVspeed);
    lastDir = gameLe16(d + kLastDir);
    for (int i = 0; i < 3; ++i)
        lineCrossPoint[i] = getF(d, kLineCrossPoint + 4 * i);
    overLine = d[kOverLine];
    touchFrameCounter = d[kTouchFrameCounter];
    loaded = d[kLoaded];
    landingMarkerOn = d[kLandingMarkerOn];
    for (int i = 0; i < 4; ++i)
        landingPoint[i] = getF(d, kLandingPoint + 4 * i);
    holdId = d[kHoldId];
    holdKind = d[kHoldKind];
    for (int i = 0; i < 16; ++i)
        holdMatrix[i] = getF(d, kHoldMatrix + 4 * i);
    netMode = i32(kNetMode);
    frameHitKind = i32(kFrameHitKind);
    for (int i = 0; i < 4; ++i)
        linePrevPos[i] = getF(d, kLinePrevPos + 4 * i);
    targetFrame = d[kTargetFrame];
    keeperState = d[kKeeperState];
    kickMark = d[kKickMark];
    kickMark2 = d[kKickMark2];
    probeFrame = i32(kProbeFrame);
    firstReachY = i32(kFirstReachY);
    cameraFlag = d[kCameraFlag];
    ballLostTouch = d[kBallLostTouch];
    ballTakeTimer = d[kBallTakeTimer];
    ballSpinSide = d[kBallSpinSide];
    cameraEffect[0] = i32(kCameraEffect);
    cameraEffect[1] = i32(kCameraEffect + 4);
    ballTargetHeight = i32(kBallTargetHeight);
    ballHandDelay = d[kBallHandDelay];
    carryBlendFrames = d[kCarryBlendFrames];
    spin2 = i32(kSpin2);
}

void Ball::onRestored()
{
    if (model != nullptr) {
        float p[3];
        getPosition(p);
        model->setPosition(p);
    }
}

// The packed image: the save image's 1,401 words, each big-endian in its own
// cell (bytes and halves in the words' native order first), then zero cells
// up to 6,308 bytes. Unpacking is the exact inverse.
void Ball::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    for (std::uint32_t w = 0; w + 4 <= ballImage::kEnd; w += 4)
        gamePutBe32(dst + w, gameLe32(src + w));
}

void Ball::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    for (std::uint32_t w = 0; w + 4 <= ballImage::kEnd; w += 4)
        gamePutLe32(dst + w, gameBe32(src + w));
    std::memset(dst + ballImage::kEnd, 0, kSize - ballImage::kEnd);
}

}  // namespace game
