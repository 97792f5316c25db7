// The goal kick (action 45): the set-up puts the ball on the goal-kick spot
// and the taker behind it (or the keeper with the ball in his hands, who
// puts it down first); the taker then plays a short pass from the ground
// himself or hands a long kick to the free-kick taker's long-kick step.
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rtk;

namespace {

// Both bits are tested in buttonInput while the taker waits and in stickInput while the keeper
// puts the ball down. The computer writes one of them into buttonInput itself, so both kinds of
// control share one path.
constexpr std::uint32_t kShortPass = 0x2000;
constexpr std::uint32_t kLongKick = 0x4000;

// Selects the mirrored form of the kick motion. A player without an ability table counts as
// unmirrored.
bool footBit(const game::Player* p) { return p->abilities != nullptr && (p->abilities[0] & 1u) != 0; }

}  // namespace

namespace game {

namespace {

// The short goal kick at the key frame of motion 1962.
void shortGoalKickStrike(Player& p, Manager& m, MatchState& s)
{
    // The ball is dereferenced unchecked here, because actGoalKick returns early when there is
    // none.
    Ball& b = *m.ball;
    const bool random = randomPlay();
    // With randomness on, spin falls between -5120 and -7679 and curl between 113 and 160; with it
    // off they stay at -5120 and 160.
    b.spin = -5120 - (random ? static_cast<std::int32_t>(sysRandomNext() % 2560u) : 0);
    b.curlLeft = random ? static_cast<std::uint8_t>(sysRandomNext() & 1u) : 0;
    b.curl = static_cast<std::uint16_t>(160 - (random ? static_cast<std::int32_t>(sysRandomNext() % 48u) : 0));
    // The base speed is 114 to 123 percent of reachSpeed, so 1000 gives 1140 to 1230 before the
    // match draw, bounded by an eighth of that, is taken off.
    std::int32_t v = (static_cast<std::int32_t>(sysRandomNext() % 10u) + 114) * static_cast<std::int32_t>(p.st.reachSpeed) / 100;
    v -= static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(v / 8)));
    // With randomness off the ability check is made on each kick, otherwise on one kick in four.
    // Failing it costs four percent of the speed.
    if (!random || (sysRandomNext() & 3u) == 0) {
        if (!gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(p.ability(16), 30))))
            v = v * 96 / 100;
    }
    const std::int32_t sRand = random ? static_cast<std::int32_t>(sysRandomNext() % 5u) : 0;
    // A better scaled ability narrows the draw: 99 gives a bound of 8, while 49 gives 50 / 10 + 8
    // = 13.
    const std::int32_t J = static_cast<std::int32_t>(
        gameMatchRandom(static_cast<std::uint32_t>((99 - datmanScaleAbove(p.ability(14), 40)) / 10 + 8)));
    const std::int32_t lift = sRand + J + 88;
    // Extra lift is paid for in speed. With J at 5 and a signed draw of 0, v drops by 940, so a
    // higher ball also leaves slower.
    v -= (188 + gameRandomSigned(64)) * J;
    // The aim is the angle set up with the restart and then steered in sub-state 1; it is read
    // only now, at the strike.
    const auto aim = static_cast<std::uint16_t>(plActionClockRef(&p));
    b.launch(&p, aim, v, static_cast<float>(lift), false);
    if (m.network == 0 || gameNetAiOverride())
        plAiSetPassDecision(&p, 0, 10, 0);
    p.setBallTouchTiming(&p);
    b.state = 4;
    setKickClocks(0.0f);
    s.gameToucherLog[0] = p.st.slot;
    b.setLastToucher(7);
    b.notifyCamera();
    // The path must be predicted after the launch, since it depends on the new flight.
    b.predictPath(game::kBallPathFrames);
    p.setPieceHelperA(1, 1, m.actors.ballResultPoint[0], m.actors.ballResultPoint[2]);
    if (m.referees != nullptr)
        m.referees->judge();
    p.postBallSyncEvent(1);
    postRestartEnd();
}

// Sub-state 3: the keeper with the ball in his hands puts it down (1963
// tosses it, 1964 places it), then stands behind it for the kick.
void keeperPutsBallDown(Player& p, Manager& m, MatchState& s)
{
    Ball& b = *m.ball;
    RestartFlow& f = s.restart;
    // A side above 1 falls back to 0, which keeps the index into ballPlayers within its two sides.
    const int side = p.st.side <= 1 ? p.st.side : 0;
    f.ballPlayers[side][0] = p.st.slot;
    // The mirrored motion turns the other way, so the step changes sign. The cast to 16 bits lets
    // the angle wrap round the full turn.
    const std::int32_t turn = p.turnPerFrame(45);
    if (p.anime != nullptr && p.anime->f.mirror != 0)
        p.st.facing = static_cast<std::uint16_t>(p.st.facing + turn);
    else
        p.st.facing = static_cast<std::uint16_t>(p.st.facing - turn);
    p.updateMotionSpeed();
    const std::int32_t motion = plMotionId(p.anime);
    if (p.anime != nullptr && p.anime->isAtKeyFrame()) {
        if (motion == 1963) {
            b.spin = -3584;
            b.curl = 0;
            b.launch(&p, p.st.facing, 1280, 8.0f, false);
            p.setBallTouchTiming(&p);
            // Both ways of releasing the ball set the same contact delay, scaled from 8 frames.
            b.contactDelay = static_cast<std::uint8_t>(gameScaleFrames(8));
            s.ballControllerId = p.st.playerId;
            p.postBallSyncEvent(1);
        } else if (motion == 1964) {
            b.placeAt(b.pos[0], b.pos[2]);
            b.contactDelay = static_cast<std::uint8_t>(gameScaleFrames(8));
            p.postBallSyncEvent(1);
        }
    }
    // The choice is -1 to go on waiting, 0 when the motion has run out, 1 for a long kick and 2
    // for a short pass. Buttons count only in camera mode 9 and may cut the motion short; if both
    // are held, the long kick wins.
    int choice = -1;
    const bool view9 = m.camera != nullptr && m.camera->getMode() == 9;
    if (view9 && (p.st.stickInput & kLongKick) != 0)
        choice = 1;
    else if (view9 && (p.st.stickInput & kShortPass) != 0)
        choice = 2;
    else if (p.anime == nullptr || p.anime->isFinished())
        choice = 0;
    if (choice < 0)
        return;
    if (p.anime != nullptr) {
        p.anime->startMotionAt(1950, 0.0f, p.anime->f.mirror != 0, 4.0f, 2);
    }
    // This is the default outcome, waiting behind the ball. The two button choices below replace
    // it, so it has to come first.
    p.setAction(45, 1);
    p.st.waitTimer = 0;
    if (choice != 0) {
        if (m.camera != nullptr)
            m.camera->setMode(10);
        // A button may arrive before the key frame has released the ball, so ball and taker are
        // put straight onto their restart places.
        float x = 0.0f, z = 0.0f;
        gameGetRestartPosition(&x, &z);
        b.placeAt(x, z);
        p.placeForRestart(p.st.baseFacing);
        if (choice == 1) {
            p.startLongGoalKick();
        } else {
            gamePostRestartEvent();
            p.st.subState = 5;
        }
    }
    // The wait starts already used up: at 60 fps it is set to 90, sub-state 1 raises it to 91, and
    // a computer taker may choose on the first frame the kick is allowed.
    const std::uint32_t fps = gameFps();
    f.waitFrames = 3 * fps / 2;
    setKickClocks(static_cast<float>(gameScaleFrames(128)));
    // The ball is on the ground from here on, so nobody may remain recorded as its holder.
    s.ballHolderId = gameNoneId;
    p.st.speed = 0;
    plKeeperModeRef(&p) = 0;
}

}  // namespace

// The restart pass choice: the taker's target is his partner; 1 (a short
// pass) unless a 1-in-8 draw falls and the partner is not within 4 m of an
// opponent (then 2 or 0: 0 plays long).
std::int32_t Manager::restartActionQuery()
{
    Player* t = taker();
    if (t == nullptr)
        return 1;
    const std::uint8_t partnerId = gameRestartTaker(1);
    const std::uint8_t slot = partnerId == gameNoneId ? 255 : gameRestartSlotOfId(partnerId);
    // The target is written before the draw, so it is set even when the answer is the plain short
    // pass. 255 means there is no partner.
    t->st.targetSlot = slot;
    const std::uint32_t r = sysRandomNext();
    if ((r & 7u) != 0 || slot == 255)
        return 1;
    // Only slots 1 to 22 are looked up; anything else yields no partner and so a short pass.
    Player* partner = slot >= 1 && slot <= 22 ? getPlayerRef(slot) : nullptr;
    if (partner == nullptr)
        return 1;
    // The limit is a squared distance, 1024 times 1024. An opponent inside it gives 2, which the
    // caller treats like 1 because it tests only for non-zero; otherwise 0 selects the long kick.
    return partner->distToNearestOpponent() <= 1048576 ? 2 : 0;
}

// Leaves action 45 for action 48 at sub-state 55. It posts the sync event itself, so sub-state 1
// returns straight after calling it.
void Player::startLongGoalKick()
{
    setPieceKick = 0;
    restartFlags |= 1u;  // the first-kick flag
    plKickKindRef(this) = 0;
    setAction(48, 55);
    postSyncEvent(69);
}

// Starts the motion whose key frame strikes the ball and moves to sub-state 2, which watches for
// that frame. It also posts its own sync event, so the caller returns at once.
void Player::startShortGoalKick()
{
    Manager* m = Manager::current();
    if (m != nullptr && m->camera != nullptr && m->camera->getMode() != 10)
        m->camera->setMode(10);
    if (anime != nullptr) {
        startStandMirrored(anime, 1962, footBit(this));
        readyBlend(anime, 0.1f);
    }
    updateMotionSpeed();
    st.subState = 2;
    postSyncEvent(69);
}

// Runs one frame of the action. Sub-state 3 leads to 1, where the taker aims and chooses; a short
// pass goes on to 5 until the kick is released, then to 2 for the strike. Sub-state 0 is for a
// player who is not kicking.
void Player::actGoalKick()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr) {
        postSyncEvent(69);
        return;
    }
    Ball& b = *m->ball;
    RestartFlow& f = s->restart;
    const std::uint32_t fps = gameFps();
    const int side = st.side <= 1 ? st.side : 0;
    switch (st.subState) {
    case 0: {
        st.speed = 0;
        const std::uint8_t partner = gameRestartTaker(1);
        // Anyone but the chosen partner is sent to action 7 at once. The partner stands still
        // until the ball's touch kind becomes 7.
        if (!plIdEquals(&st.playerId, &partner)) {
            if (anime != nullptr) {
                anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
            }
            setAction(7, 0);
        } else {
            if (anime != nullptr && anime->f.motionId != 0 && st.speed == 0)
                anime->setMotion(0);
            if (b.touchKind == 7)
                setAction(7, 0);
        }
        break;
    }
    case 1: {
        setHeadLook(0);
        setEyeLook(1);
        f.ballPlayers[side][0] = st.slot;
        // The count runs even while the kick is not yet allowed, so a computer taker may act as
        // soon as permission comes.
        ++f.waitFrames;
        if (st.controlKind == 0) {
            // Each frame moves the aim by 128, and both bits together cancel out. From the middle
            // it takes 32 frames to reach the limit of 0x1000, which is 22.5 degrees to either
            // side.
            auto aim = static_cast<std::uint16_t>(plActionClockRef(this));
            if ((st.stickInput & 0x80u) != 0)
                aim = static_cast<std::uint16_t>(aim + 128);
            if ((st.stickInput & 0x20u) != 0)
                aim = static_cast<std::uint16_t>(aim - 128);
            // The signed 16-bit difference stays right across the wrap: aim 0x0080 against
            // direction 0xFF00 gives 384, not a huge angle.
            const std::int16_t off = static_cast<std::int16_t>(aim - plKickDirRef(this));
            if (off > 0x1000)
                aim = static_cast<std::uint16_t>(plKickDirRef(this) + 0x1000);
            else if (off < -0x1000)
                aim = static_cast<std::uint16_t>(plKickDirRef(this) - 0x1000);
            plActionClockRef(this) = aim;
        }
        if (anime != nullptr)
            anime->loopMotion();
        updateMotionSpeed();
        // Aiming goes on before the kick is allowed, but only the sync owner may go on to choose.
        if (f.state.kickAllowed == 0 || !isSyncOwner())
            break;
        // After one and a half seconds the computer's answer is written as a button press and
        // handled by the tests below.
        if (st.controlKind != 0 && f.waitFrames > 3 * fps / 2)
            st.buttonInput = m->restartActionQuery() != 0 ? kShortPass : kLongKick;
        if ((st.buttonInput & kShortPass) != 0) {
            gamePostRestartEvent();
            st.subState = 5;
        } else if ((st.buttonInput & kLongKick) != 0) {
            startLongGoalKick();
            return;
        }
        break;
    }
    // The choice is fixed and the aim no longer moves; the motion starts only once kickTaken is
    // set.
    case 5:
        if (f.state.kickTaken != 0) {
            startShortGoalKick();
            return;
        }
        break;
    case 2: {
        setHeadLook(0);
        setEyeLook(2);
        stepMotion();
        if (anime == nullptr)
            break;
        const std::int32_t key = keyFrameOf(anime->f.motionId);
        const std::int32_t retime = plMotionRetimeFrameOf(anime->f.motionId);
        if (retime > 0 && anime->isAtFrame(static_cast<float>(retime))) {
            // The turn is spread over the frames left before the key frame, so the taker faces his
            // base direction when he strikes. A difference of 4096 over 8 frames gives 512 a
            // frame.
            std::int32_t n = plMotionFrameCount(key - static_cast<std::int32_t>(anime->f.frame), anime->f.frameStep);
            if (n < 1)
                n = 1;  // a re-time mark at or past the key frame turns at once
            setMotionToBallFrame(st.baseFacing, 0, 0);
            st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.baseFacing, st.facing) / n);
        }
        // The strike hangs on the key frame alone, so without an animation this sub-state never
        // reaches it.
        if (anime->isAtKeyFrame())
            shortGoalKickStrike(*this, *m, *s);
        if (anime->isFinished())
            stopToStand();
        break;
    }
    case 3:
        keeperPutsBallDown(*this, *m, *s);
        break;
    default: break;
    }
    postSyncEvent(69);
}

}  // namespace game

// Prepares the whole restart and leaves the taker in action 45, at sub-state 3 with the ball in
// his hands or at 1 behind it. Without a manager, match or ball nothing is touched; without a
// taker the ball has already been moved and its controller cleared.
void gameSetupGoalKick()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    game::Ball& b = *m->ball;
    s->ballControllerId = gameNoneId;
    f.restartKickFlag = 0;
    gamePrepareRestartPlayers();
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    b.pos[0] = x;
    b.pos[2] = z;
    game::Player* t = taker();
    if (t == nullptr)
        return;
    t->kickStyle = static_cast<std::uint32_t>(t->resetForRestart());
    s->ballControllerId = t->st.playerId;
    // Kick direction and aim start out equal, so the steering limit is centred on the base facing.
    plKickDirRef(t) = t->st.baseFacing;
    plActionClockRef(t) = t->st.baseFacing;
    b.dir = t->st.baseFacing;
    b.placeAt(x, z);
    s->gameToucherLog[0] = t->st.slot;
    b.setLastToucher(0);
    // Starting with the ball in hand is ruled out in a network game, after an earlier restart is
    // counted, or when the taker is already in this action.
    if (t->st.action == 45 || f.state.restartCount() != 0 || m->network != 0)
        plKickVariantRef(t) = 0;
    const std::uint32_t variant = plKickVariantRef(t);
    const bool mirror = t->abilities != nullptr && (t->abilities[0] & 1u) != 0;
    if (variant == 1 || variant == 2) {
        const int side = t->st.side <= 1 ? t->st.side : 0;
        f.ballPlayers[side][0] = t->st.slot;
        b.takeByPlayer(t);
        s->ballHolderId = t->st.playerId;
        t->st.facing = t->st.baseFacing;
        std::int32_t motion = 1963, distance = 256;
        if (variant == 2) {
            motion = 1964;
            distance = 288;
            // Shifts the ball 40 units toward the line z = 0 or 32 away from it, depending on the
            // mirror and the side faced. The taker is placed from this position, so the shift
            // moves him too.
            const float sgn = b.pos[2] >= 0.0f ? 1.0f : -1.0f;
            const std::uint16_t A = gameAngleOfVector(-static_cast<std::int32_t>(std::lround(b.pos[2])), 0);
            const bool left = static_cast<std::uint16_t>(A - t->st.baseFacing) <= 0x8000;
            if (mirror == left)
                b.pos[2] -= 40.0f * sgn;
            else
                b.pos[2] += 32.0f * sgn;
        }
        if (t->anime != nullptr)
            rtk::startStandMirrored(t->anime, motion, mirror);
        // Adding half a turn gives the direction behind the taker; he stands 256 or 288 units back
        // from the ball.
        const auto back = static_cast<std::uint16_t>(t->st.baseFacing + 0x8000);
        t->st.pos[0] = b.pos[0] + static_cast<float>(gameAngleX(back, distance));
        t->st.pos[1] = 0.0f;
        t->st.pos[2] = b.pos[2] + static_cast<float>(gameAngleZ(back, distance));
        // The contact point depends on the taker's place and facing, so it is worked out after
        // both are set. The ball then moves to it, height included.
        t->motionContactPoint(motion, 0, t->st.facing, mirror ? 1 : 0);
        const float* c = s->gameMotionContactPoint;
        b.pos[0] = c[0];
        b.pos[1] = c[1];
        b.pos[2] = c[2];
        t->st.turnRate = static_cast<std::int16_t>(t->turnPerFrame(45));
        t->setAction(45, 3);
    } else {
        t->placeForRestart(t->st.baseFacing);
        t->setAction(45, 1);
    }
    t->updateMotionSpeed();
    if (t->anime != nullptr)
        t->anime->stopBlend();
    if (m->cursors != nullptr)
        m->cursors->request(t, 6);
    // The other players are picked by the taker's final position, so this must follow both
    // branches.
    gamePickRestartBallPlayers(t->st.pos[0], t->st.pos[2]);
    rtk::updateAnglesToBall();
    b.predictPath(game::kBallPathFrames);
    // A taker starting at sub-state 1 waits the full time from here; sub-state 3 later replaces
    // the count with its own.
    f.waitFrames = 0;
}
