// The headers (actions 38, 39 and 40): the flight to the ball with the
// strike at the planned contact, the header at goal's own strike (39; the
// other two leave it to the one-touch strike at contact), and the landing.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/shot/gamePlayerAerialCommon.h"
#include "prg/game/playerAi/plAi.h"

namespace game {

using namespace plair;

namespace {

bool decidesBall()
{
    const Manager* mgr = Manager::current();
    return mgr == nullptr || mgr->network == 0 || gameIsSyncHost();
}

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t v : list)
        if (v == m)
            return true;
    return false;
}

// The strike of the header at goal toward the aim.
void headerShotStrike(Player& p, Ball& ball)
{
    const std::int32_t motion = motionOf(p);
    const std::uint16_t aim = aimDir(p);
    const std::int32_t r21 = rating(p, 21, 50);
    const std::int32_t bs = ball.speed;
    const plBallPathPoint P0 = plBallPathAt(0);
    const float cy = contact()[1];
    // 1.
    const std::uint16_t K = p.kickDirectionError(aim, (d8(aim, p.st.facing) + 64) * 8, 0);
    // 2. Speed.
    // One draw (or drawing call) a statement: the order of the draws must
    // not be left to the compiler, or two builds would play two different
    // matches.
    const std::int32_t push = upTo(1023);
    std::int32_t u = 0x5C00 + push - static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>((99 - r21) * 25)));
    if (bs < 0x3000)
        u += (bs - 0x3000) * 11 / 10;
    u = u * 320 / (d8(K, p.st.moveDir) + 320);
    // 3. Lift.
    const std::int32_t m1 = below((99 - r21) / 4);
    const std::int32_t m2 = upTo(7);
    std::int32_t m = m1 + m2 + p.computeAiKickPower() / 8 - 6;
    // 4. A ball won from its holder.
    if (p.strikeResult == 2048) {
        m += upTo(31);
        u = u * 224 / 256 - 4512;
    }
    // 5. The ball's height against the contact point (> 0: above it).
    const std::int32_t hd = plcTrunc(cy - P0.y);
    if (std::abs(hd) > 8)
        m += hd / (4 - upTo(1));
    // 6.
    if (!inList(motion, {170, 364, 465}) && std::abs(hd) > 4)
        m = hd > 0 ? std::max(m, hd) : std::min(m, hd);
    m = std::min(m, 72);
    // 7.
    std::uint16_t dir = p.limitKickDirection(K);
    // 8. By motion.
    const bool ballLower = P0.y > cy;
    switch (motion) {
    case 160: case 161: case 162:
        m = std::min(m, 36);
        u = p.computeKickSpeed(std::min(u, 0x5000) + p.st.speed, m, p.st.speed / 2 + 0x1800, 0x2000);
        break;
    case 176: case 177: case 178:
        m = std::min(m, 36);
        u = std::min(p.computeKickSpeed(std::min(u, 0x4000), m, 0x2800, 0x2000), bs + 0x2000);
        break;
    case 168: case 134: case 135: case 159: case 166:
        if (motion == 168)
            u += 0xC00;
        u = std::min(u, 0x5C00 - static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>((99 - r21) * 25))));
        m = ballLower ? std::min(m, 4) : std::min(m, 32);
        break;
    case 157: case 158: case 164: case 165:
        u = p.computeKickSpeed(std::min(u, 0x6400) + p.st.speed / 4, m, p.st.speed / 2 + 0x3000, 0x400);
        break;
    case 170: case 364: case 465:
        if (ball.pos[1] > cy)
            ball.pos[1] = cy;
        m = std::max(m + 4, 24);
        u = std::min({u, 0x4000, bs + 0x3000});
        break;
    case 173: case 174: case 175: case 541: case 917:
        m = std::min(m, 36);
        u = p.computeKickSpeed(std::min(u, 0x5000), m, 0x2400, 0x2000);
        break;
    default:
        u = std::clamp(u, 0x3000, 0x5000);
        u = p.computeKickSpeed(u, m, 0x2800, 0x2000);
        m = cy - P0.y >= 16.0f ? std::min(m, 48) : std::min(m, 8);
        break;
    }
    // 9. A high or pressed header may be put down.
    const Player* keeper = opposingKeeper(p);
    const bool keeperNear = keeper != nullptr && plcTrunc(p.st.distSqTo[keeper->st.slot]) < 0x40000;
    if (m > 48 || keeperNear || (m > 16 && rnd32() % 3u == 0)) {
        if (u > 0x5000 && rnd32() % 3u == 0 && pct(p.st.skillA - 10))
            u += ((-8 - signedDraw(4)) * 188 / 16) * m;
    }
    // 10.
    bool keep = true;
    if (d8(ball.dir, p.st.moveDir) >= 96 || d8(ball.dir, p.st.ballAngle) >= 96)
        keep = !(bs > 0x2000 && d8(dir, p.st.moveDir) >= 32);
    // 11. Bent toward the ball when the contact point misses it.
    const float dx = P0.x - contact()[0], dz = P0.z - contact()[2];
    const std::int32_t e = plcTrunc(std::sqrt(dx * dx + dz * dz));
    if (keep && e > 24)
        dir = plTurnToward(plAngleBetween(contact()[0], contact()[2], P0.x, P0.z), dir,
                           u16(std::min((e - 24) * 256, 0x2000)));
    // 12.
    if (!decidesBall())
        return;
    ball.spin = -1024 - upTo(511);
    ball.curl = static_cast<std::uint16_t>(192 - static_cast<std::int32_t>(rnd32() % 48u));
    ball.curlLeft = atOrLeftOf(p.st.facing, dir) ? 1 : 0;
    ball.launch(&p, dir, u, static_cast<float>(m), false);
    p.setBallTouchTiming(&p);
    ball.state = 4;
    p.notifyKick(0);
    plAiSetShotDecision(&p, 4);
    const Manager* mgr = Manager::current();
    if (mgr != nullptr && mgr->network != 0)
        p.postBallSyncEvent(6);
}

// Height and vertical speed to 0 once the motion has reached its landing
// frame.
void landAtMotionEnd(Player& p)
{
    if (p.anime != nullptr && plMotionFrame(p.anime) >= plMotionRecover(p.anime)) {
        p.st.pos[1] = 0.0f;
        p.st.vel[1] = 0.0f;
    }
}

void ballTargetHead(Player& p)
{
    if (!p.getBallTarget(&p) || p.st.ballDist <= 288)
        p.ballTargetStep(-640, 1);
}

}  // namespace

void Player::headerAction()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return;
    const float f = frameNow(*this);
    switch (st.subState) {
    case 3: {
        stepMotion();
        setHeadLook(0);
        setEyeLook(2);
        // A ball struck (or about to be) by someone else just before the
        // header's fifth frame: the header is called off on the ground.
        if (f < static_cast<float>(st.contactFrame) && !plcIsHolder(*this) && f <= 4.0f &&
            st.kickClock <= static_cast<float>(frames(2))) {
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
            setAction(24, 0);
            return;
        }
        if (plMotionKey(anime) == 0) {
            // A bump's reaction (no header in it) has taken over the
            // motion: with no key frame to head the ball by, the header is
            // missed and goes on as past its key frame, to the landing.
            st.waitTimer = static_cast<std::uint8_t>(frames(8));
            st.motionSpeed = st.speed;
            st.subState = 4;
            break;
        }
        ballTargetHead(*this);
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        const std::int32_t motion = motionOf(*this);
        motionContactPoint(motion, plcTrunc(f), st.facing, mirrorOf(*this));
        const std::int32_t dNow = contactDistanceNow(), dStart = contactDistanceAtStart();
        const bool atContact = anime->isAtFrame(static_cast<float>(st.contactFrame));
        const plBallPathPoint P0 = plBallPathAt(0);
        bool ok = !(motion == 72 && P0.y > contact()[1] + 4.0f) &&
                  !((motion == 159 || motion == 166) && d8(ball->dir, aimDir(*this)) <= 12 && ball->speed > 0x2000) &&
                  !(ball->speed < 3072 && !atContact);
        if (!atContact && (dNow >= 96 || dNow >= dStart)) {
            const Player* L = opposingLead(*this);
            const bool pressed = L != nullptr && plcTrunc(st.distSqTo[L->st.slot]) < 0x14400 && dNow < 32;
            if (!pressed)
                ok = false;
        }
        if (ok && strikeBallAtContact(1) != 0) {
            if (st.action == 39)
                headerShotStrike(*this, *ball);
            else
                strikeAtContact();
            strikeDir(*this) = ball->dir;
            if (isFirstLead(*this))
                makeTeamMatesGiveWay(0);
        }
        if (anime->isAtKeyFrame()) {
            st.waitTimer = static_cast<std::uint8_t>(frames(8));
            st.motionSpeed = st.speed;
            st.subState = 4;
        }
        break;
    }
    case 4:
        motionEndPos();
        st.subState = 5;
        break;
    case 5: {
        setHeadLook(1);
        setEyeLook(2);
        if (plcIsHolder(*this) &&
            anime->isAtFrame(static_cast<float>(plMotionKey(anime)) + gameFrameFactor())) {
            Manager* mgr = Manager::current();
            const bool called = mgr != nullptr && mgr->referees != nullptr && mgr->referees->judge();
            if (!called)
                handCursorToBallChasers(1);
        }
        ballTargetHead(*this);
        if (tryLandingContact()) {
            st.vel[1] = 0.0f;
            st.pos[1] = 0.0f;
            break;
        }
        stepMotion();
        const std::int32_t m = motionOf(*this);
        if (inList(m, {72, 160, 175, 178})) {
            if (tryRecoverToBall()) {
                st.vel[1] = 0.0f;
                st.pos[1] = 0.0f;
            } else {
                checkMotionEnd();
            }
        } else if (m >= 133 && m <= 135) {
            checkMotionEnd();
            if (!tryRecoverToBall() && plMotionFrame(anime) <= plMotionRecover(anime))
                st.speed = st.speed * 98 / 100;
        } else if (inList(m, {157, 161, 166, 167, 168, 170, 171, 172, 176, 364, 465, 722, 723, 724, 725})) {
            tryRecoverToBall();
            checkMotionEnd();
        } else {
            checkMotionEnd();
        }
        landAtMotionEnd(*this);
        if (isFirstLead(*this))
            situationEvalC();
        break;
    }
    default: break;
    }
    // Common tail.
    updateKickPower();
    showKickPower(st.kickPower);
    avoidGoalFrame();
    postSyncEvent(42);
}

// The dispatcher's entry of actions 38, 39 and 40.
void Player::actOneTouch38() { headerAction(); }

}  // namespace game
