// The handler of the ball reach (actions 36 and 37): the run into the
// contact and the strike at the contact frame (3), the flight after it (4)
// and the landing and recovery (5).
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerReach.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Asked again after the motion step, the strike and the landing reaction, because those calls may
// put the player into another action, whose state the rest of this handler must not overwrite.
bool inReach(const Player& p) { return p.st.action == 36 || p.st.action == 37; }

// A ball about to cross the goal line inside the goal mouth and above the
// bar's reach is left alone.
bool ballEntersGoalMouth()
{
    // y is negative upward, so b.y < -592 means higher than 592. With x 13400 and z -900, a ball
    // at y -700 is left alone, while one at y -500 may still be struck.
    const plBallPathPoint b = plBallPathAt(1);
    return std::fabs(b.x) > 13320.0f && std::fabs(b.z) <= 1024.0f && b.y < -592.0f;
}

void strike(Player& p)
{
    if (p.strikeBallAtContact(1) != 0)
        p.strikeFollowUp();
}

}  // namespace

void Player::doBallReach()
{
    Ball* ball = plMatchBall();
    if (anime == nullptr || ball == nullptr)
        return;
    switch (st.subState) {
    case 3: {
        setHeadLook(0);
        setEyeLook(2);
        if (!getBallTarget(this) || st.ballDist <= 288)
            ballTargetStep(-640, 1);
        stepMotion();
        if (!inReach(*this))
            return;
        const float frame = anime->currentFrame();
        motionContactPoint(plMotionId(anime), plcTrunc(frame), st.facing, anime->f.mirror);
        const std::int32_t a = contactDistanceNow();
        const std::int32_t b = contactDistanceAtStart();
        const bool atContact = anime->isAtFrame(static_cast<float>(st.contactFrame));
        // Nothing is struck before frame 11.5. With a = 70 and b = 90 the closing test strikes;
        // with a = 50 and b = 40 only the contact frame or the last test can, and the last test
        // needs the opponent within 288 units, since 0x14400 is 288 squared.
        if (frame >= 11.5f && !ballEntersGoalMouth() &&
            (atContact || (a < 96 && a < b) || (distToOpponentLead() < 0x14400 && a < 64 && b > 24)))
            strike(*this);
        if (!inReach(*this))
            return;
        if (atContact || anime->isAtKeyFrame()) {
            // The flight begins whether or not the ball was struck. motionEndPos sets the vertical
            // speed that brings him down by the landing frame, so it belongs at this switch.
            motionEndPos();
            st.waitTimer = static_cast<std::uint8_t>(plcT(8));
            st.subState = 4;
            const std::uint8_t side = st.slot > 11 ? 1 : 0;
            if (Player* first = plcPlayerAt(gameSideBallPlayer(side, 0)))
                first->makeTeamMatesGiveWay(0);
        }
        break;
    }
    case 4: {
        if (st.waitTimer == 0) {
            setHeadLook(1);
            setEyeLook(2);
        }
        stepMotion();
        if (!inReach(*this))
            return;
        if (plcHolderSlot() == st.slot &&
            anime->isAtFrame(static_cast<float>(plMotionKey(anime)) + gameFrameFactor())) {
            Manager* mgr = Manager::current();
            const bool called = mgr != nullptr && mgr->referees != nullptr && mgr->referees->judge();
            if (!called)
                handCursorToBallChasers(1);
        }
        if (anime->isAtFrame(17.0f))
            strike(*this);
        if (!inReach(*this))
            return;
        st.speed = st.speed * 99 / 100;
        if (anime->currentFrame() >= static_cast<float>(plMotionRecover(anime))) {
            // The planned fall can end a little off the ground, so landing sets height and
            // vertical speed to exactly zero.
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
            st.speed = st.speed * 95 / 100;
            st.motionSpeed = st.speed;
            st.subState = 5;
        }
        if (Manager* mgr = Manager::current()) {
            mgr->actors.ballResultPoint[0] = st.pos[0];
            mgr->actors.ballResultPoint[2] = st.pos[2];
        }
        updateBallChase();
        break;
    }
    case 5: {
        setHeadLook(1);
        setEyeLook(2);
        const bool faster = (sysRandomNext() & 1u) != 0;
        const auto spread = static_cast<float>(sysRandomNext() % 30u);
        // Drawn anew on each call: the step lies between 71 and 129 percent, so a spread of 20
        // gives 1.2 or 0.8 at a frame factor of 1.
        anime->f.frameStep = (faster ? 100.0f + spread : 100.0f - spread) * gameFrameFactor() / 100.0f;
        tryLandingReaction();
        if (st.action == 16)
            return;
        // Unlike action 16 above, any other new action still gets the goal frame check and the
        // sync event at the end.
        if (!inReach(*this))
            break;
        const bool runOn = ball->touchKind != 4 && ball->touchKind != 8 && runToBallAfterRelease() != 0;
        if (!runOn) {
            stepMotion();
            checkMotionEnd();
            ballTargetReachWith(-640);
            updateBallChase();
        }
        break;
    }
    default:
        break;
    }
    avoidGoalFrame();
    postSyncEvent(41);
}

}  // namespace game
