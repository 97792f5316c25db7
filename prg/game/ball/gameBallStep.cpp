// The ball's physics step: flight, bounce, roll, carry and the visual spin.
// One code path serves the real ball and its predictions; prediction mode
// touches nothing outside the motion record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecisionToucher.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmModel.h"
#include "zq/zqMath.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr float kRestY = -28.0f;
constexpr float kGravity = 188.0f;
constexpr std::int32_t kDragKnee = 22528;
constexpr std::int32_t kStopSpeed = 256;
// The body's hand bones: the left hand, then the right.
constexpr std::uint32_t kHandBone = 19;

// Products of 32-bit integers keep their low 32 bits, as signed values.
std::int32_t mul32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Float to int toward zero; values out of range (never in play) saturate so
// no conversion is undefined.
std::int32_t toInt(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

float dragDivisor()
{
    const MatchState* s = gameMatch();
    return (s != nullptr && s->clock.clockConstA > 0.0f) ? s->clock.clockConstA : 4551266.0f;
}

float dipDivisor()
{
    const MatchState* s = gameMatch();
    return (s != nullptr && s->clock.clockConstB > 0.0f) ? s->clock.clockConstB : 1400000.0f;
}

void hideLandingPoint()
{
    if (MatchState* s = gameMatch())
        s->ballLandingPoint[0] = 32767;
}

}  // namespace

std::int32_t gameBallToInt(float v) { return toInt(v); }

float Ball::rollFriction() const
{
    // The divisor is set at match start; a value that would stop the ball
    // dead or divide by zero is taken as the clock's 180.
    return ballRollFriction > 1.0f ? ballRollFriction : 180.0f;
}

void Ball::loadMotion(BallMotion* m) const
{
    m->state = state;
    m->speed = speed;
    m->vspeed = vspeed;
    m->x = pos[0];
    m->y = pos[1];
    m->z = pos[2];
    m->spin = spin;
    m->dir = dir;
    m->curl = curl;
    m->curlLeft = curlLeft;
}

void Ball::storeMotion(const BallMotion& m)
{
    state = m.state;
    speed = m.speed;
    vspeed = m.vspeed;
    pos[0] = m.x;
    pos[1] = m.y;
    pos[2] = m.z;
    spin = m.spin;
    dir = m.dir;
    curl = m.curl;
    curlLeft = m.curlLeft;
}

void Ball::step(BallMotion* m) { step(m, gameFrameFactor(), false); }

void Ball::step(BallMotion* m, float f, bool predict)
{
    if (m == nullptr)
        return;
    if (f == 0.0f || !(f == f))
        f = 1.0f;
    if (!predict && m->state >= 1 && m->state <= 3)
        postSync();

    switch (m->state) {
    case 4:
        m->state = (m->vspeed != 0.0f || m->y < -36.0f) ? 1 : 2;
        return;
    case 1: {
        if (m->curl != 0) {
            const float q = static_cast<float>(m->speed) * (f * 2048.0f / 28672.0f) / static_cast<float>(m->curl);
            const auto d = static_cast<std::uint16_t>(toInt(q));
            m->dir = static_cast<std::uint16_t>(m->curlLeft != 0 ? m->dir + d : m->dir - d);
        }
        m->x += f * static_cast<float>(gameAngleX(m->dir, m->speed)) / 256.0f;
        m->y += f * m->vspeed / 256.0f;
        m->z += f * static_cast<float>(gameAngleZ(m->dir, m->speed)) / 256.0f;
        if (!predict)
            updateSpinVisual(*m);
        if (m->y <= kRestY)
            airStep(m, f);
        else
            bounce(m, predict, f);
        // Quadratic air drag with a knee: hard shots use a fixed speed.
        const std::int32_t sq = mul32(m->speed, m->speed);
        std::int32_t s = toInt(std::sqrt(static_cast<float>(sq) + m->vspeed * m->vspeed));
        if (s > kDragKnee)
            s = 15769;
        float k = static_cast<float>(s) * f / dragDivisor();
        if (k > 1.0f)
            k = 1.0f;
        m->speed = toInt(static_cast<float>(m->speed) * (1.0f - k));
        m->vspeed = m->vspeed * (1.0f - k);
        return;
    }
    case 3:
        if (carryStep(m, predict))
            return;
        rollStep(m, f, predict);
        return;
    case 2:
        rollStep(m, f, predict);
        return;
    default:
        m->vspeed = 0.0f;
        m->speed = 0;
        m->y = kRestY;
        if (!predict) {
            setSpinVisual(-0.0f, 0, 0.0f);
            postSync();
        }
        return;
    }
}

void Ball::rollStep(BallMotion* m, float f, bool predict)
{
    m->speed = toInt(static_cast<float>(m->speed) - f * static_cast<float>(m->speed - m->spin) / 32.0f);
    m->spin = toInt(f * static_cast<float>(m->speed / 20 + 384) + static_cast<float>(m->spin));
    m->x += f * static_cast<float>(gameAngleX(m->dir, m->speed)) / 256.0f;
    m->z += f * static_cast<float>(gameAngleZ(m->dir, m->speed)) / 256.0f;
    if (predict) {
        m->curl = 0;
        m->y = kRestY;
    } else {
        updateSpinVisual(*m);
        hideLandingPoint();
        if (m->curl != 0)
            m->curl = static_cast<std::uint16_t>(m->curl + 1);
        m->vspeed = 0.0f;
        m->y = kRestY;
        // A fast ball with top spin bobbles up to 9 units. The draw is the
        // program's generator itself, not the match's switch; it is saved
        // with the retry records, so the bobble repeats.
        if (m->speed > 6144 && m->spin > 0)
            m->y = kRestY - static_cast<float>(sysRandomBelow(10));
    }
    m->speed = toInt(static_cast<float>(m->speed) - static_cast<float>(m->speed) * f / rollFriction());
    if (m->speed >= 20)
        m->speed -= 20;
    const std::int32_t s = m->speed <= kDragKnee ? m->speed : kDragKnee + (m->speed - kDragKnee) / 3;
    m->speed = toInt(static_cast<float>(m->speed) - static_cast<float>(s) * (f * static_cast<float>(s)) / dragDivisor());
    if (m->spin > m->speed)
        m->spin = m->speed;
    if (m->speed < kStopSpeed)
        m->state = 0;
}

void Ball::airStep(BallMotion* m) { airStep(m, gameFrameFactor()); }

void Ball::airStep(BallMotion* m, float f)
{
    const std::int32_t s = m->spin;
    // The 32-bit product keeps the dip term small (its wrap is intended).
    const std::int32_t p = mul32(mul32(m->speed, m->speed), s);
    m->spin = static_cast<std::int32_t>(static_cast<std::int64_t>(s) * 997 / 1000);
    const float bracket = static_cast<float>(p) / dipDivisor() / 24576.0f + kGravity;
    m->vspeed += f * bracket;
}

void Ball::bounce(BallMotion* m) { bounce(m, false, gameFrameFactor()); }

void Ball::bounce(BallMotion* m, bool predict, float f)
{
    m->y = kRestY;
    const std::int32_t s0 = m->speed;
    if (!predict) {
        if (MatchState* st = gameMatch()) {
            st->ballLandingPoint[0] = 32767;
            gameAiDecisionNoteBounce(st->aiDecision);
        }
        landingMarkerOn = 0;
    }
    // |vspeed + 1| is at least 1 only away from -1; a zero divisor is taken as
    // 1 so that a ball falling at exactly that speed cannot divide by zero.
    float div = std::fabs(m->vspeed + 1.0f);
    if (!(div > 0.0f))
        div = 1.0f;
    const std::int32_t r = toInt(static_cast<float>(m->speed) / div);
    const auto g = static_cast<std::int32_t>(40 - std::min<std::int64_t>(4LL * r, 30));
    m->speed -= static_cast<std::int32_t>(static_cast<std::int64_t>(g) * m->speed / 256);
    if (m->vspeed > 6016.0f)
        m->speed = toInt(static_cast<float>(m->speed) -
                         std::min(0.8f * (m->vspeed - 6016.0f), 0.4f * static_cast<float>(m->speed)));
    const std::int32_t h = m->speed;
    const std::int32_t l = std::min(h / 512 + 136, 160);
    if (m->vspeed < 9024.0f)
        m->vspeed = -(static_cast<float>(l) * m->vspeed / 256.0f);
    else
        m->vspeed = -(m->vspeed - 9024.0f) * 184.0f / 256.0f - static_cast<float>((l * 9024) / 256);
    if (m->curl != 0) {
        const std::int32_t k = 49152 / m->curl;
        std::int32_t u;
        if (h > 16384) {
            std::int32_t q = (h - 12288) / 4096;
            u = q != 0 ? k / q : k;
        } else {
            u = static_cast<std::int32_t>(static_cast<std::int64_t>(20480 - h) * k / 6144);
        }
        u = std::min(u, 49152);
        m->dir = static_cast<std::uint16_t>(m->curlLeft != 0 ? m->dir + u : m->dir - u);
        m->curl = static_cast<std::uint16_t>(m->curl + 64);
    }
    {
        const std::int64_t a = (static_cast<std::int64_t>(h / 2) - m->spin) / 8;
        const std::int64_t w = (a * a / 512) * g / 30;
        if (m->spin >= h / 2)
            m->speed = static_cast<std::int32_t>(m->speed + w);
        else
            m->speed = static_cast<std::int32_t>(m->speed - w);
    }
    m->vspeed -= static_cast<float>((static_cast<std::int64_t>(s0) - m->speed) * 28 / 256);
    {
        const std::int64_t v = static_cast<std::int64_t>(m->spin) * 8 / 10 + (m->speed / 2) / 2 + 1024;
        m->spin = static_cast<std::int32_t>(std::min<std::int64_t>(v, m->speed / 2));
    }
    if (!predict)
        cameraBallMode = 0;  // the camera follows play again
    if (m->speed < 0) {
        m->dir = static_cast<std::uint16_t>(m->dir + 32768);
        m->speed = static_cast<std::int32_t>(static_cast<std::int64_t>(-7) * m->speed / 10);
        m->spin = static_cast<std::int32_t>(static_cast<std::int64_t>(-4) * m->spin / 10);
    }
    if (m->vspeed > -564.0f * f) {
        m->state = 2;
        m->vspeed = 0.0f;
    }
}

bool Ball::carryStep(BallMotion* m) { return carryStep(m, false); }

bool Ball::carryStep(BallMotion* m, bool predict)
{
    MatchState* st = gameMatch();
    Player* carrier = nullptr;
    if (st != nullptr) {
        if (gameIsPlayerId(&st->ballControllerId))
            carrier = gameGetPlayerById(&st->ballControllerId);
        if (carrier == nullptr && gameIsPlayerId(&st->ballHolderId))
            carrier = gameGetPlayerById(&st->ballHolderId);
    }
    if (predict) {
        m->state = 2;
        if (carrier != nullptr)
            m->dir = carrier->st.moveDir;
        return false;
    }
    if (carrier == nullptr) {
        // Nobody to carry it: the ball rolls on.
        m->state = 2;
        return false;
    }
    const int side = carrier->st.side & 1;
    st->gameSideLostBall[side] = 0;
    st->gameSideLostBall[side ^ 1] = 1;
    m->dir = carrier->st.facing;
    m->speed = carrier->st.speed;
    m->vspeed = 0.0f;
    m->spin = 0;
    setLastToucher(0);
    st->ballControllerId = st->ballHolderId;
    cameraBallMode = 0;
    st->ballLandingPoint[0] = 32767;
    landingMarkerOn = 0;
    // The dribble-free motions leave the ball where it is, on the ground.
    const std::int32_t motion = carrier->anime != nullptr ? carrier->anime->f.motionId : -1;
    if (motion == 0 || motion == 111 || motion == 531 || motion == 718 || motion == 969) {
        m->y = kRestY;
        holdKind = 5;
        if (carryFrames < 32)
            ++carryFrames;
        return true;
    }
    if (followHand(m, carrier)) {
        if (carryFrames < 32)
            ++carryFrames;
        return true;
    }
    holdKind = 5;
    // The contact point of the carrier's motion, blended in over the first
    // frames of the carry.
    if (carrier->anime != nullptr)
        carrier->motionContactPoint(motion, carrier->anime->f.frame, carrier->st.facing, carrier->anime->f.mirror);
    const float* cp = st->gameMotionContactPoint;
    const std::int32_t n = carryBlendFrames;
    const std::int32_t c = carryFrames;
    if (c > n) {
        m->x = cp[0];
        m->y = cp[1];
        m->z = cp[2];
    } else {
        const float a = static_cast<float>(n - c + 1);
        const float b = static_cast<float>(n - c + 2);
        m->x = (cp[0] + a * m->x) / b;
        m->y = (cp[1] + a * m->y) / b;
        m->z = (cp[2] + a * m->z) / b;
    }
    if (m->y > kRestY)
        m->y = kRestY;
    if (carryFrames < 32)
        ++carryFrames;
    return true;
}

bool Ball::followHand(BallMotion* m, Player* carrier)
{
    gameAnime* a = carrier->anime;
    if (a == nullptr || a->model == nullptr)
        return false;
    // The hand whose grip the carrier's motion keeps (a keeper's catch).
    std::int32_t hand = -1;
    for (std::int32_t h = 0; h < 2 && hand < 0; ++h)
        if (a->handGrip[h] == 2)
            hand = h;
    zqMatrix handWorld;
    if (hand < 0 || !a->model->boneWorldMatrix(kHandBone + static_cast<std::uint32_t>(hand), &handWorld))
        return false;
    if (holdKind != hand) {
        // The hold begins (or changes hands): the ball's transform in the
        // hand's frame is taken once and kept.
        zqMatrix ball;
        BallModel::worldMatrix(model, &ball.m[0][0]);
        ball.m[3][0] = m->x / 256.0f;
        ball.m[3][1] = -m->y / 256.0f;
        ball.m[3][2] = m->z / 256.0f;
        ball.m[3][3] = 1.0f;
        zqMatrix inverse;
        zqMatrixInverse(&inverse, &handWorld);
        zqMatrix relative;
        zqMatrixMultiply(&relative, &ball, &inverse);
        std::copy(&relative.m[0][0], &relative.m[0][0] + 16, holdMatrix);
        holdKind = static_cast<std::uint8_t>(hand);
    }
    zqMatrix relative;
    std::copy(holdMatrix, holdMatrix + 16, &relative.m[0][0]);
    zqMatrix world;
    zqMatrixMultiply(&world, &relative, &handWorld);
    m->x = world.m[3][0] * 256.0f;
    m->y = -world.m[3][1] * 256.0f;
    m->z = world.m[3][2] * 256.0f;
    BallModel::setRotation(model, &world.m[0][0]);
    return true;
}

void Ball::spinAxis(std::int32_t s, std::uint16_t d, std::uint16_t c, std::uint8_t left, float* tilt,
                    std::uint16_t* heading, float* rate)
{
    const std::int64_t b = c != 0 ? 240000 / c : 0;
    // Squared in 64 bits: in 32 the sum overflows for a strong curl.
    const double rr = std::sqrt(static_cast<double>(s) * s + static_cast<double>(b) * b);
    float r = static_cast<float>(static_cast<std::int64_t>(rr));
    float t = s == 0 ? 14927.645f : std::min(2.0f * static_cast<float>(b), 14927.645f);
    if (left == 0)
        t = -t;
    if (s >= 0) {
        t = -t;
        r = -r;
    }
    *tilt = t;
    *heading = d;
    *rate = r;
}

void Ball::updateSpinVisual(const BallMotion& m)
{
    float t = 0.0f, r = 0.0f;
    std::uint16_t h = 0;
    spinAxis(m.spin, m.dir, m.curl, m.curlLeft, &t, &h, &r);
    setSpinVisual(-t, h, r / 10240.0f);
}

void Ball::setSpinVisual(float tilt, std::uint16_t heading, float rate)
{
    visualSpin[0] = tilt;
    visualSpin[1] = static_cast<float>(heading);
    visualSpin[2] = rate;
}

void Ball::postSync()
{
    // The ball's state goes to the peers through its last toucher. A local
    // match has no peers: the post would record nothing there.
    const MatchState* st = gameMatch();
    const Manager* m = Manager::current();
    if (st == nullptr || m == nullptr || m->network == 0 || st->gameToucherLog[0] == 0)
        return;
    if (!gameIsSyncHost())
        return;
    if (Player* toucher = m->getPlayerRef(st->gameToucherLog[0]))
        toucher->postBallSyncEvent(2);
}

}  // namespace game
