// What the challenge families share: the touch at the motion's key frame
// and the exits by which a player leaves the challenge (charged dribble,
// dribble start, resuming a saved kick, the take test, the chase, the
// finish of the motion).
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"

namespace plcha {

using game::Ball;
using game::Player;

std::int32_t sa(const Player& p) { return datmanScaleAbove(p.ability(10), 40); }
std::int32_t sb(const Player& p) { return datmanScaleAbove(p.ability(11), 40); }
std::int32_t scOf(const Player& p) { return datmanScaleAbove(p.ability(24), 40); }
std::int32_t s4Of(const Player& p)
{
    // Ability 4 counts from 50 upward and is stretched to a percentage: 50 or less gives 0, 75
    // gives 50 and 100 gives 100.
    const std::int32_t v = p.ability(4);
    return v > 50 ? (v - 50) * 100 / 50 : 0;
}
std::int32_t mirrorSign(const Player& p) { return gamePlayerMirrorSign(p.anime); }
bool otherIsController(const Player& p) { return game::plcPossessorIsPlayer() && !game::plcIsPossessor(p); }
bool hasSaved(const Player& p) { return p.st.savedAction != 255; }
std::uint16_t inputDir(const Player& p) { return plInputDirection(&p); }

void lateStance3(Player& p, const Frame& fr)
{
    if (fr.f0 > fr.K && otherIsController(p))
        plact::ballStance(p) = 3;
}

// False means that no touch took place, so callers tie what follows from a touch to a true result.
// On the remote side true is returned without a kick: the motion carries on there, while speed,
// spin and control are left as they are.
bool keyTouch(Player& p, const Touch& t)
{
    Ball* b = game::plcBall();
    game::MatchState* ms = game::gameMatch();
    if (b == nullptr || ms == nullptr || p.situationEvalE(t.evalMode) == 0)
        return false;
    if (t.setHeight)
        b->pos[1] = b->pathY[0];
    std::int32_t h = t.height;
    std::int32_t v = t.power;
    if (t.contactStep) {
        // contactBallSpeed returns the new height and leaves the matching speed in
        // gameContactSpeed. The speed must be read right after the call, before another contact
        // overwrites it.
        h = p.contactBallSpeed(t.power, static_cast<float>(t.height));
        v = gameContactSpeed;
    }
    if (game::gameIsRemoteSide())
        return true;
    // Callers that have already put their power through kickValueVariance clear varied; otherwise
    // the spread would be applied twice.
    const std::int32_t power = t.varied ? p.kickValueVariance(v, t.dir) : v;
    b->kick(&p, power, t.dir, static_cast<float>(h));
    ms->ballControllerId = p.st.playerId;
    plAiAssessOnBall(&p);
    if (t.timing)
        p.setBallTouchTiming(&p);
    if (t.holdState)
        b->state = 4;
    // A negative timer leaves the counter as it is. The counter is one byte, so the value is held
    // to 255; 300 would otherwise wrap to 44.
    if (t.timer >= 0)
        b->touchFrameCounter = static_cast<std::uint8_t>(std::min(frames(t.timer), 255));
    if (!t.keepSpin)
        b->spin = t.spin;
    gameTeamWorkSet(t.teamWork);
    if (t.predict)
        b->predictPath(static_cast<std::int32_t>(game::kBallPathFrames));
    p.postBallSyncEvent(1);
    return true;
}

void chargedDribble(Player& p)
{
    p.st.facing = p.st.moveDir = plact::holdAngle(p);
    plact::startMotion(p, 49, 8.0f, 8);
    p.setAction(25, 0);
    p.postSyncEvent(2);
}

void dribbleStart(Player& p, std::int32_t code)
{
    p.setAction(19, 0);
    p.postSyncEvent(code);
}

void resume704(Player& p, std::int32_t t, std::int32_t blend)
{
    plMotionPlayAtWrapped(p.anime, 704, t);
    p.anime->setBlend(blend, 2);
    p.st.moveDir = p.st.facing;
    p.resumeSavedAction();
}

std::int32_t& touchDueSteps()
{
    // The value is shared by takeTest, which sets it, and touchComesSooner, which the commits ask.
    // Zero means that no touch is pending and that a technique may start at whatever step it
    // likes.
    static std::int32_t steps = 0;
    return steps;
}

bool touchComesSooner(std::int32_t steps) { return touchDueSteps() <= 0 || steps < touchDueSteps(); }

bool takeTest(Player& p)
{
    // Before the touch of the technique that plays, the steps to its key
    // frame at the pace it plays, rounded up: only a technique that meets
    // the ball sooner may take its place.
    std::int32_t due = 0;
    if (p.anime != nullptr && p.anime->f.frameStep > 0.0f) {
        // The animation time is in seconds, so 60 turns it into frames. With the key at frame 20,
        // a time of 0.2 and a step of 1.5, (20 - 12) / 1.5 = 5.33 becomes 6 steps. Past the key
        // the result is not positive and due stays 0.
        const float left = (static_cast<float>(plMotionKey(p.anime)) - p.anime->f.time * 60.0f) / p.anime->f.frameStep;
        if (left > 0.0f)
            due = std::max(1, static_cast<std::int32_t>(std::ceil(left)));
    }
    touchDueSteps() = due;
    const std::int32_t started = p.decideTakeBall();
    // The value must be cleared again after the decision. If it stayed, a later take-ball decision
    // made outside takeTest would be measured against a touch that is long over.
    touchDueSteps() = 0;
    if (started == 0)
        return false;
    p.postSyncEvent(2);
    return true;
}

bool chase(Player& p) { return p.runToBallTarget() == 1; }

void lateResume(Player& p, const Frame& fr, std::int32_t bound)
{
    p.tryResumeOrChallenge();
    const Ball* b = game::plcBall();
    // tryResumeOrChallenge may already have moved the player to another action. The saved action
    // is then not resumed a second time.
    if (p.st.action != 2 || !hasSaved(p) || b == nullptr)
        return;
    if ((plAngleDiff8(b->dir, p.st.ballAngle) <= 16 || b->speed < 4096) && fr.f0 <= bound) {
        // The resumed action starts at the mean of motion speed and run speed: 4000 and 6000 give
        // 5000, which softens the change of pace.
        p.st.speed = (p.st.motionSpeed + p.st.speed) / 2;
        p.resumeSavedAction();
    }
}

void finish(Player& p)
{
    if (p.anime != nullptr && p.anime->isFinished())
        p.finishTouchMotion();
}

void finishFrame(Player& p)
{
    finish(p);
    // finish may have ended the motion and changed the action, so the common tail runs just while
    // the player is still in action 2.
    if (p.st.action == 2)
        commonTail(p);
}

void resumeAndFinishFrame(Player& p)
{
    p.tryResumeOrChallenge();
    if (p.st.action != 2)
        return;
    finishFrame(p);
}

}  // namespace plcha

namespace game {

// The other side's lead player, when he stands within 1.5 m, reacts to the
// challenger's push with the motion given.
void Player::pushLeadOpponent(std::int32_t motion, std::int32_t mirror)
{
    Player* o = plcPlayerAt(gameSideBallPlayer(st.slot > 11 ? 0 : 1, 0));
    if (o == nullptr || o == this)
        return;
    const float dx = o->st.pos[0] - st.pos[0], dz = o->st.pos[2] - st.pos[2];
    if (dx * dx + dz * dz <= 147456.0f)
        o->reactToContact(motion, mirror);
}

}  // namespace game
