// Possession bookkeeping: the saved on-ball action, taking and letting go
// of the ball, the first touch of a dribble, the short pushes of a held
// ball and the hand-over of each side's ball players (and the cursor).
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

// Works out who has the ball, how hard and which way a dribble touch sends it, and which action
// the player runs next. dribblePush and startDribble both build a power from his speeds and scaled
// abilities, pass it through kickValueVariance and kick only where the ball is driven on this
// machine. takeBall makes the player the holder; the saved-action functions let go through
// releaseIfHolder, which does nothing for a non-holder. The two hand-over functions search for
// candidates first, because sendBallPlayer reads the pair from the match state, copies it to the
// cursor's pair and puts the first free candidate into action 27.
std::int32_t scaled40(const Player& p, int n) { return datmanScaleAbove(p.ability(n), 40); }

std::int32_t framesAt(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : -1; }

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

// The dribble-style bits (8-9) of the first ability word.
std::int32_t dribbleStyle(const Player& p) { return static_cast<std::int32_t>((plcAbilityWord(p.abilities, 0) >> 8) & 3u); }

// Hk: a height proportional to the player's stature (negative upward).
float statureHeight(const Player& p, std::int32_t k) { return static_cast<float>(-(p.ability(40) + 148) * k / 180); }

// The default start blend: 3 frames mode 2, or a cut after a cut-scene motion.
void startWithDefaultBlend(Player& p, std::int32_t m, float frame, bool mirror)
{
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, frame, mirror, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

bool randomSwitchOn()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

}  // namespace

// Both answers are the network sync's.
bool plHoldsBallToken() { return ::gameIsSyncHost(); }

bool gameIsRemoteSide() { return ::gameIsRemoteSide(); }

// Sorts the current action into groups: those that leave a pending save alone, those that save
// themselves, those that also reset the kick power, and the rest, which wipe the save and let go
// of the ball.
void Player::saveBallAction()
{
    switch (st.action) {
    case 1: case 2: case 11: case 14: case 15: case 19: case 22: case 23: case 25: case 27: case 67:
        // 255 stands for nothing saved. While an action is still saved, power and technique must
        // survive these actions, so the clearing runs only when there is nothing to lose.
        if (st.savedAction == 255)
            clearSavedAction();
        return;
    case 4: case 5: case 6: case 8:
        st.savedAction = st.action;
        return;
    case 9: case 10: case 65:
        st.savedAction = st.action;
        st.kickPower = 0;
        return;
    case 42:
        st.kickPower = 0;
        // Multiplying by the attack direction lets one test serve both sides: with direction -1
        // and x at -5000 the product is 5000 and 9 is saved, while x at 3000 gives -3000 and saves
        // 10.
        st.savedAction = static_cast<float>(st.attackDir) * st.pos[0] > 4096.0f ? 9 : 10;
        return;
    default:
        st.kickPower = 0;
        st.savedAction = 255;
        st.touchTechnique = 0;
        releaseIfHolder();
        return;
    }
}

void Player::clearSavedAction()
{
    st.kickPower = 0;
    st.touchTechnique = 0;
    // Actions 11, 14 and 16 keep their saved action, yet power and technique are reset and the
    // ball is released for them too.
    if (st.action != 11 && st.action != 14 && st.action != 16)
        st.savedAction = 255;
    releaseIfHolder();
}

void Player::releaseIfHolder()
{
    Ball* ball = plcBall();
    if (ball == nullptr || !plcIsHolder(*this))
        return;
    ball->state = 0;
    ball->predictPath(kBallPathFrames);
    ball->retouchDelay = static_cast<std::uint8_t>(framesAt(2));
}

// A non-zero answer means the ball was not taken: 1 for the phase 5 case, otherwise the restart
// kind, 3 or 6. Zero also comes back when the manager, match or ball is missing, so it does not by
// itself prove that the player now has the ball.
std::int32_t Player::takeBall()
{
    Manager* m = Manager::current();
    MatchState* ms = gameMatch();
    Ball* ball = plcBall();
    if (m == nullptr || ms == nullptr || ball == nullptr)
        return 0;
    // In phase 5 the manager's restart query may keep the ball where it is.
    if (m->phase == 5 && m->isControlMode(5))
        return 1;
    if (ms->restartKind == 3 || ms->restartKind == 6)
        return ms->restartKind;
    // The history and the holder id are written before takeByPlayer runs, so the match state
    // already names this player during that call.
    ball->touchHistoryPush(st.slot);
    ms->ballHolderId = st.playerId;
    ball->takeByPlayer(this);
    return 0;
}

// The direction passed in is a wish: the motion being played, the steer override or the ball's own
// direction may replace or bend it.
void Player::dribblePush(std::uint16_t dir)
{
    MatchState* ms = gameMatch();
    Ball* ball = plcBall();
    if (ms == nullptr || ball == nullptr || anime == nullptr)
        return;
    // 1.
    const std::int32_t m = motionOf(*this);
    // The touch frame counter is set again after each kick below, which shuts out another push
    // until it is back at zero.
    if (st.speed == 0 || !plcIsPossessor(*this) || m == 394 || m == 965 || ball->touchFrameCounter != 0)
        return;
    // The goal-line question is asked only in motion 518 or with the ball farther off than 64; a
    // close ball skips it.
    if ((m == 518 || st.ballDist > 64) && evalGoalLineBall(27, st.facing, 0, 0, 255, 0) == 0)
        return;
    // 2.
    Manager* mgr = Manager::current();
    if (mgr != nullptr && mgr->referees != nullptr && !mgr->referees->advantageTest())
        mgr->referees->judge();
    // 3.
    const plBallPathPoint b0 = plBallPathAt(0);
    float lift;
    // Heights are negative upward, so a larger y is a lower ball. With ability 40 at 32 the
    // stature is 180 and the limit is -48: a ball at -30 with little vertical speed gets a random
    // lift of 2 to 4. Otherwise the lift follows the vertical speed, 1880 giving -10.
    if (b0.y > statureHeight(*this, 48) && std::abs(ball->vspeed) <= 752.0f)
        lift = static_cast<float>(2 + static_cast<std::int32_t>(sysRandomNext() % 3));
    else
        lift = static_cast<float>(plcTrunc(-ball->vspeed / 188.0f));
    // 4.
    std::uint16_t d = dir;
    std::int32_t o = 0;
    // Motions 65 and 77 keep the requested direction and a zero offset. The empty branch is
    // needed, as without it they would drop into the steering cases at the end of the chain.
    if (m == 65 || m == 77) {
    } else if (m == 73) {
        o = 512;
    } else if (m == 96) {
        d = st.workWordC;  // giveWayDir
        o = -512;
    } else if (m == 487 || m == 1155) {
        o = -512;
    } else if (m == 602) {
        d = st.wantDir;
        o = -1536;
    } else if (m == 892 || m == 893) {
        o = -1024;
    } else if (m == 934) {
        d = st.wantDir;
        o = 1024;
    } else if (inList(m, {486, 895, 930, 932, 933, 935, 936, 937, 986})) {
        d = ball->dir;
    } else if (ms->plSteerOverride != 0) {
        d = plInputDirection(this);
    } else {
        d = plTurnToward(dir, ball->dir, 4096);
    }
    // 5.
    const std::int32_t p = (st.baseSpeed + st.speed) / 2 + o + 2 * (1280 - scaled40(*this, 10) + scaled40(*this, 11));
    std::int32_t power = kickValueVariance(p, d);
    // A ball above four fifths of the player's stature (144 of 180) is pushed with 70 percent:
    // 7560 becomes 5292.
    if (b0.y < statureHeight(*this, 144))
        power = power * 7 / 10;
    // With an action saved, motion 96 may not send the ball off faster than 110 percent of the
    // player's speed: at speed 5000 the cap is 5500.
    if (m == 96 && st.savedAction != 255)
        power = std::min(power, st.speed * 11 / 10);
    // 6.
    if (gameIsRemoteSide())
        return;
    ball->kick(this, power, d, lift);
    ms->ballControllerId = st.playerId;
    plAiAssessOnBall(this);
    setBallTouchTiming(this);
    // The spin is -3072, or anywhere from there down to -4095 with the random switch on; no number
    // is drawn when it is off.
    ball->spin = -3072 - (randomSwitchOn() ? static_cast<std::int32_t>(sysRandomNext() & 1023u) : 0);
    ball->touchFrameCounter = static_cast<std::uint8_t>(framesAt(2));
    // The kick has made the earlier path stale, so it is predicted anew before the sync event goes
    // out.
    ball->predictPath(kBallPathFrames);
    postBallSyncEvent(1);
}

// Enters action 19 first and then leaves in one of three ways: a standing start without a kick, a
// slow change into motion 484 without a kick, or a running touch that may kick the ball.
void Player::startDribble()
{
    MatchState* ms = gameMatch();
    Ball* ball = plcBall();
    if (ms == nullptr || ball == nullptr || anime == nullptr)
        return;
    // 1.
    setAction(19, st.subState);
    // A slow player is put into motion 0 before the motion is read again below, which leads him to
    // the standing start. Motion 704 is spared.
    if (st.speed < 1024 && motionOf(*this) != 704) {
        startWithDefaultBlend(*this, 0, 0.0f, anime->f.mirror != 0);
        anime->setBlend(4, 2);
    }
    const bool foot = plcStrongFoot(*this) != 0;
    const std::int32_t m = motionOf(*this);
    // 2. A standing start only sets up the start motion and the move target.
    if (inList(m, {0, 25, 103, 111, 274, 447, 531, 949})) {
        // The style is masked to two bits, so the index stays within these four entries.
        static const std::int32_t kStart[4] = {484, 1153, 491, 1154};
        anime->startMotionAt(kStart[dribbleStyle(*this)], 4.0f, anime->f.mirror != 0, 3.0f, 2);
        anime->setBlend(8, 2);
        if (st.speed > 3072)
            anime->setFrame(10.0f);
        else if (st.speed > 1536)
            anime->setFrame(5.0f);
        st.facing = plTurnToward(st.ballAngle, st.facing, 4096);
        st.moveDir = st.ballAngle;
        st.contactState = 0;
        st.subState = 16;
        // The target lies 512 units ahead along the facing, so the facing has to be turned toward
        // the ball first.
        st.targetX = st.pos[0] + gameAngleXf(st.facing, 512.0f);
        st.targetZ = st.pos[2] + gameAngleZf(st.facing, 512.0f);
        postSyncEvent(2);
        return;
    }
    // 3.
    if (!inList(m, {106, 109, 110, 484, 491, 704, 705, 712, 842, 1153, 1154})) {
        // From an unlisted motion a player below 3072 only starts running here; a faster one swaps
        // to motion 484 and goes on to the touch in the same call.
        if (st.speed < 3072) {
            anime->startMotionAt(484, 10.0f, foot, 6.0f, 2);
            st.contactState = 0;
            if (plcIsPossessor(*this))
                st.subState = 16;
            else
                setAction(1, 0);
            postSyncEvent(2);
            return;
        }
        anime->setMirrorKeepPhase(484, 0, foot);
    }
    // 4.
    setHeadLook(0);
    setEyeLook(2);
    st.moveDir = st.facing;
    std::uint16_t d = st.facing;
    // Up to speed 6400 the stick may bend the touch by 2048, or 11.25 degrees; above that it goes
    // straight ahead. The signed 16-bit difference handles the wrap: facing 65000 and input 500
    // give an offset of 1036, and the sum wraps back to 500.
    if (st.speed <= 6400) {
        const std::uint16_t in = plInputDirection(this);
        const auto off = static_cast<std::int16_t>(static_cast<std::uint16_t>(in - st.facing));
        d = static_cast<std::uint16_t>(st.facing + std::clamp<std::int32_t>(off, -2048, 2048));
    }
    // 5.
    const std::int32_t p = ((st.baseSpeed + st.speed) / 2 + 2 * (scaled40(*this, 11) - scaled40(*this, 10)) + 2560) * 8 / 10;
    const std::int32_t v = kickValueVariance(p, d);
    std::int32_t power;
    if (plShared().playCounter == 0) {
        // The power never drops below 120 percent of the player's speed here. At speed 6000 and a
        // value of 6048 the choice is between 9048 and 7200, so 9048 is used.
        power = std::max(st.speed * 50 / 100 + v, st.speed * 12 / 10);
        if (plcD8(ball->dir, st.moveDir) <= 48 && distToOpponentLead() <= 65536 &&
            st.kickClock < static_cast<float>(framesAt(64)))
            power += st.speed / 4;
    } else {
        power = v;
        if (st.ballDist < 64)
            power += 1024;
    }
    // 6.
    if (plcIsHolder(*this) && !gameIsRemoteSide()) {
        // The lift is a quarter of the one a push takes from the vertical speed: -1880 gives 2.5,
        // cut to 2. A player who is not the holder skips the kick but still goes through the state
        // changes below.
        ball->kick(this, power, d, static_cast<float>(plcTrunc(-ball->vspeed / 188.0f * 0.25f)));
        ms->ballControllerId = st.playerId;
        plAiAssessOnBall(this);
        setBallTouchTiming(this);
        ball->retouchDelay = static_cast<std::uint8_t>(framesAt(6));
        gameTeamWorkSet(0.0f);
        postBallSyncEvent(7);
    }
    // 7.
    st.waitTimer = static_cast<std::uint8_t>(framesAt(5));
    // Possession is asked again after the kick; without it the dribble is dropped for action 1.
    if (plcIsPossessor(*this))
        st.subState = 1;
    else
        setAction(1, 0);
    postSyncEvent(2);
}

namespace {

// The cursor request for the chosen ball player: type 1 on the player's
// own side, on the other side 1, or 5 while the ball's camera flag is clear.
void requestCursor(Player& chosen, bool ownSide)
{
    Manager* m = Manager::current();
    const Ball* ball = plcBall();
    if (m == nullptr || m->cursors == nullptr)
        return;
    const std::int32_t type = ownSide || (ball != nullptr && ball->cameraFlag != 0) ? 1 : 5;
    m->cursors->request(&chosen, type);
}

// Sends the first free ball player of the side after the ball; answers him.
Player* sendBallPlayer(Player& p, std::uint8_t side)
{
    Manager* m = Manager::current();
    MatchState* ms = gameMatch();
    if (m == nullptr || ms == nullptr || m->cursors == nullptr || side > 1)
        return nullptr;
    std::uint8_t* pair = m->cursors->ballPlayerPair(side);
    // The cursor's pair is refreshed even when no candidate can be sent afterwards.
    pair[0] = ms->aiFrame.candidatePair[side][0];
    pair[1] = ms->aiFrame.candidatePair[side][1];
    for (int i = 0; i < 2; ++i) {
        Player* q = plcPlayerAt(pair[i]);
        if (q == nullptr)
            continue;
        // This candidate ends the whole search, so the second one is not sent in his place; a busy
        // candidate below is merely passed over.
        if (q->st.controlKind == 1 && ms->aiFrame.comLevelSetting == 0)
            return nullptr;
        if (q == &p || q->isBusy())
            continue;
        q->setAction(27, 0);
        q->st.actionWork[7] = 255;
        return q;
    }
    return nullptr;
}

}  // namespace

// Mode 0 serves the own side, 1 both and 2 the other side. With request 0 the players are still
// sent, but no cursor is asked for.
void Player::handCursorToBallPlayers(std::int32_t mode, std::int32_t request, float x, float z)
{
    const std::uint8_t own = st.side > 1 ? 1 : st.side;
    // The own side is first limited to 0 or 1, so flipping the lowest bit gives a valid other
    // side.
    const std::uint8_t other = own ^ 1u;
    auto run = [&](std::uint8_t side) {
        gameAiFindNearestTwo(side, x, z, 0, 1);
        Player* q = sendBallPlayer(*this, side);
        if (q != nullptr && request != 0)
            requestCursor(*q, side == own);
    };
    if (mode == 0 || mode == 1)
        run(own);
    if (mode == 1 || mode == 2)
        run(other);
}

void Player::handCursorToBallChasers(std::int32_t both)
{
    const std::uint8_t own = st.side > 1 ? 1 : st.side;
    auto run = [&](std::uint8_t side) {
        if (gameAiFindBallChasers(0, side, 35) == 0) {
            Ball* ball = plcBall();
            Manager* m = Manager::current();
            if (ball == nullptr || m == nullptr)
                return;
            // With no chaser found, the ball's path supplies a point and the two players nearest
            // to it become the candidates. The path search must come first because the next line
            // reads the result point.
            ball->findPathFrame(-448, 2);
            gameAiFindNearestTwo(side, m->actors.ballResultPoint[0], m->actors.ballResultPoint[2], 0, 1);
        }
        Player* q = sendBallPlayer(*this, side);
        if (q != nullptr)
            requestCursor(*q, side == own);
    };
    run(own);
    if (both != 0)
        run(own ^ 1u);
}

}  // namespace game
