// The airborne first-time strikes: the jumping side volley (action 31),
// the turning jumping volley with the back to goal (action 32) and the
// diving header (action 66). The player is in the air on a motion that
// carries his contact point to the ball; at the strike frame the ball is
// launched toward the aim, then the landing and the motion's end follow.
#include <algorithm>

#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"
#include "prg/game/playerAi/plAi.h"

namespace game {

using namespace plone;

namespace {

std::int32_t rbits(std::uint32_t mask) { return static_cast<std::int32_t>(sysRandomNext() & mask); }

// The frame at which a jumping motion has landed: its recover frame, or
// its end without one.
std::int32_t landedAt(const gameAnime* a)
{
    const std::int32_t r = plMotionRecover(a);
    return r > 0 ? r : plMotionLength(a);
}

void landNow(Player& p)
{
    p.st.vel[1] = 0.0f;
    p.st.pos[1] = 0.0f;
}

// The launch and the notices every airborne strike ends with.
void launchStrike(Player& p, Ball& ball, std::uint16_t d, std::int32_t P, std::int32_t lift, std::int32_t notice,
                  std::int32_t kind)
{
    ball.launch(&p, d, P, static_cast<float>(lift), false);
    p.setBallTouchTiming(&p);
    ball.state = 4;
    p.notifyKick(notice);
    plAiSetShotDecision(&p, kind);
    p.postBallSyncEvent(1);
}

void sideVolleyStrike(Player& p, Ball& ball)
{
    const float cy = C()[1], h0 = plBallPathAt(0).y;
    // Met more than 48 below the ball: no kick.
    if (h0 < cy - 48.0f)
        return;
    const std::int32_t sigma = mirror(p) != 0 ? -1 : 1;
    const std::uint16_t d = turnFrom(u16(p.st.facing + sigma * 0x4000), p.kickDirectionError(u16(p.st.kickAim), 2048, 1), 9216);
    const std::int32_t k = p.st.reachSpeed;
    const std::int32_t a = p.computeAiKickPower();
    std::int32_t P, t;
    const bool low = h0 > cy + 32.0f ||
                     (h0 > cy + 8.0f && rbits(3) == 0 && gameRandomBelow((99 - S(p, 24, 40)) / 10 + 3) == 0);
    if (low) {
        P = k * 8 / 10 + rbits(0x1FF) + 512;
        t = rbits(3) - 15;
    } else {
        P = k * 8 / 10 + rbits(0x3FF);
        if (std::abs(cy - h0) < 8.0f)
            P = P * (100 + static_cast<std::int32_t>(sysRandomNext() % 10u)) / 100;
        const std::int32_t u = gameRandomBelow((99 - S(p, 21, 50)) / 3 + 16);
        const std::int32_t c = plcTrunc((cy - h0) / 4.0f) + u + a / 8 - 6;
        t = h0 < cy - 8.0f ? plcTrunc((cy - 8.0f - h0) / 4.0f) + 8 + c : c;
        t = std::min(t, 40);
    }
    if (mirror(p) != strongBit(p))
        P = P * 9 / 10;
    ball.curlLeft = static_cast<std::uint8_t>(rbits(1));
    ball.curl = u16(128 - static_cast<std::int32_t>(sysRandomNext() % 48u));
    ball.spin = (h0 > cy && ball.spin2 > 3008) ? 3072 + rbits(0x7FF) : -4096 - rbits(0x7FF);
    launchStrike(p, ball, d, P, 2 * t, 11, 2);
}

void turnVolleyStrike(Player& p, Ball& ball)
{
    const float cy = C()[1], h0 = plBallPathAt(0).y;
    const std::uint16_t d = p.kickDirectionError(u16(p.st.kickAim), 3072, 1);
    const std::int32_t k = p.st.reachSpeed;
    const std::int32_t a = p.computeAiKickPower();
    const std::int32_t m = plshot::motionId(p);
    std::int32_t P, t;
    if (h0 > cy + 16.0f && m != 840) {
        P = k * 208 / 256 + rbits(0x3FF) + 1024;
        t = rbits(3) - 13;
    } else {
        P = rbits(0x3FF) + k * 208 / 256;
        t = gameRandomBelow((99 - S(p, 21, 50)) / 3 + 18) + a / 8 - 8;
        if (m == 840) {
            t = std::max(t, 20);
            P -= 5536 + rbits(7) * 188;
        } else if (sysRandomNext() % 3u == 0 && t > 32 && plshot::pct(S(p, 24, 40) - 10)) {
            P -= t * (40 + static_cast<std::int32_t>(sysRandomNext() % 20u)) * 188 / 100;
        }
    }
    ball.curlLeft = sideFlag(d, p.st.facing) ? 1 : 0;
    ball.curl = u16(128 - gameRandomBelow(64));
    ball.spin = -1024 - static_cast<std::int32_t>(gameMatchRandom(1024));
    launchStrike(p, ball, d, P, 2 * t, 3, 5);
}

void divingHeaderStrike(Player& p, Ball& ball)
{
    const float cy = C()[1], h0 = plBallPathAt(0).y;
    const std::uint16_t d = turnFrom(p.st.facing, p.kickDirectionError(u16(p.st.kickAim), 3072, 1), 12800);
    const std::int32_t a = p.computeAiKickPower();
    const std::int32_t f = d8(d, p.st.facing);
    std::int32_t P = rbits(0x3FF) - 8 * f + 21504;
    if (d8(ball.dir, d) <= 32)
        P = P * 7 / 10;
    else if (f < 24 && p.st.speed > 2048)
        P += (p.st.speed - 2048) / 2 + 1024;
    std::int32_t t;
    if (rbits(1) != 0 && gameRandomBelow((99 - S(p, 24, 40)) / 10 + 2) == 0)
        t = rbits(7) | 8;
    else
        t = gameRandomBelow(222 - 2 * S(p, 16, 30)) + a / 8 + 2;
    const float o = (cy - h0) / 4.0f;
    t = h0 > cy ? std::min(t, plcTrunc(o)) : plcTrunc(o + static_cast<float>(t));
    ball.curlLeft = sideFlag(d, p.st.facing) ? 1 : 0;
    ball.curl = u16(144 - d8(p.st.facing, d) / 4 - gameRandomBelow(32));
    ball.spin = -512 - static_cast<std::int32_t>(gameMatchRandom(512));
    launchStrike(p, ball, d, P, std::min(t, 28), 10, 2);
}

}  // namespace

void Player::actOneTouch31() { actSideVolley(); }
void Player::actOneTouch32() { actTurnVolley(); }
void Player::actOneTouch66() { actDivingHeader(); }

std::int32_t Player::actSideVolley()
{
    Ball* ball = plMatchBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    stepMotion();
    if (st.subState == 0) {
        if (anime->isAtFrame(16.0f)) {
            if (strikeBallAtContact(1) != 0)
                sideVolleyStrike(*this, *ball);
            motionEndPos();
            st.subState = 1;
        }
    } else {
        if (anime->currentFrame() > static_cast<float>(landedAt(anime)))
            landNow(*this);
        if (plcHolderSlot() != st.slot)
            situationEvalC();
        if (anime->isFinished()) {
            // The side volley always ends in the halt.
            const bool restart = isRestartPhase();
            plshot::setActionDirect(*this, 17, restart ? 64 : 65);
            anime->startMotionAt(restart ? 828 : 831, 0.0f, anime->f.mirror != 0, 3.0f, 2);
        }
    }
    showKickPower(st.kickPower);
    isContactFrame();
    if (!(ball->touchKind == 4 && plcHolderSlot() == st.slot))
        ballStance(*this) = 3;
    avoidGoalFrame();
    postSyncEvent(37);
    return 0;
}

std::int32_t Player::actTurnVolley()
{
    Ball* ball = plMatchBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    stepMotion();
    switch (st.subState) {
    case 0:
        if (plMotionKey(anime) == 0) {
            // A bump's reaction (no strike in it) has taken over the
            // motion: with no key frame to strike at, the volley is
            // missed and he lands out of the reaction.
            ballStance(*this) = 3;
            if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                ms->ballControllerId = 0xFF;
            st.subState = 1;
        } else if (anime->isAtKeyFrame()) {
            if (strikeBallAtContact(1) != 0)
                turnVolleyStrike(*this, *ball);
            ballStance(*this) = 3;
            if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                ms->ballControllerId = 0xFF;
            st.subState = 1;
        }
        break;
    case 1:
        ballPlayHelperA(0);
        if (anime->currentFrame() >= static_cast<float>(landedAt(anime))) {
            landNow(*this);
            st.subState = 2;
        }
        break;
    default:
        checkMotionEnd();
        break;
    }
    isContactFrame();
    avoidGoalFrame();
    postSyncEvent(38);
    return 0;
}

std::int32_t Player::actDivingHeader()
{
    Ball* ball = plMatchBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    if (st.subState != 0) {
        setHeadLook(1);
        setEyeLook(1);
    }
    stepMotion();
    const float frame = anime->currentFrame();
    switch (st.subState) {
    case 0:
        if (plMotionKey(anime) == 0) {
            // A bump's reaction (no header in it) has taken over the
            // motion: with no key frame to head by, the header is missed
            // and he lands out of the reaction.
            if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                ms->ballControllerId = 0xFF;
            motionEndPos();
            st.subState = 1;
            break;
        }
        // Every frame of the window 10 to 13 tries the contact.
        if (frame >= 10.0f && frame < 14.0f && strikeBallAtContact(1) != 0)
            divingHeaderStrike(*this, *ball);
        if (anime->isAtKeyFrame()) {
            motionEndPos();
            st.subState = 1;
        }
        break;
    case 1:
        if (frame >= static_cast<float>(landedAt(anime))) {
            landNow(*this);
            st.subState = 2;
        }
        break;
    default:
        checkMotionEnd();
        break;
    }
    if (frame > 9.0f)
        ballStance(*this) = 3;
    isContactFrame();
    avoidGoalFrame();
    postSyncEvent(45);
    return 0;
}

}  // namespace game
