// The penalty kick: the set-up puts the ball on the spot, the taker behind
// it (action 54) and the goalkeeper on his line in his stance (action 49).
// The taker's choice travels as game event 22 so that every machine
// applies it; its handler sets the target, the power and the run-up, and
// the strike at the kick motion's contact frame makes the keeper guess.
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rtk;


namespace {

// Drives a penalty as a chain of sub-states under action 54, from placing the players to the end
// of the strike. gameSetupPenaltyKick leaves the taker in sub-state 1, where runPenaltyTaker
// counts the wait and posts the choice; gameSpecialType22 turns it into aim, power and run-up and
// moves him to 6. penaltyRunUp then starts or retimes the kick motion, stores its contact frame in
// the restart state and moves him to 2, where penaltyStrike hits the ball on that frame. The
// goalkeeper is found from the taker's slot and stepped through his own sub-states alongside. The
// penalty phase must be 0 before the strike, since that is what lets the ball be hit once.
constexpr std::uint32_t kShot = 0x8000;

// Phase 1 is handled as the shoot-out. With no manager the answer is false, so callers take the
// path of a penalty in play.
bool shootOut()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->phase == 1;
}

game::Player* keeperFacing(const game::Player* taker)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || taker == nullptr)
        return nullptr;
    // Slots 1 to 11 are one side and 12 to 22 the other, and the first slot of the opposite eleven
    // is fetched: a taker in slot 7 gets 12, one in slot 15 gets 1. The role is not checked here.
    return m->getPlayerRef(taker->st.slot < 12 ? 12 : 1);
}

// With random off the generator is not advanced and the result is 0. A mask of 0xFF gives 0 to
// 255.
std::uint32_t drawIf(bool random, std::uint32_t mask) { return random ? (sysRandomNext() & mask) : 0u; }

}  // namespace

std::int32_t gamePenaltyStanceMotion()
{
    // Draws 0 and 4 both end in 1999, so it comes up two times in five, and it is the fixed answer
    // with random off. holdPenaltyKeeper freezes only this stance.
    const std::uint32_t r = randomPlay() ? sysRandomNext() % 5u : 0u;
    switch (r) {
    case 1: return 1996;
    case 2: return 2030;
    case 3: return 2031;
    default: return 1999;
    }
}

std::int32_t gamePenaltyTargetClass()
{
    const game::MatchState* s = game::gameMatch();
    // 0 is also the class of stick code 0x80, so a caller cannot tell that class from the absence
    // of a match.
    return s != nullptr ? s->restart.penaltyTargetClass : 0;
}

void gamePenaltyFlagClear()
{
    // The flag is raised by event 22 when a shot to one side loses its placement roll.
    if (game::MatchState* s = game::gameMatch())
        s->restart.penaltyKickFlag = 0;
}

// The target of a penalty by the stick code c (bits 5 to 7): point on the
// goal line, class, power and kick type, for a taker attacking along v.
gamePenaltyTarget gamePenaltyTargetFor(game::Player* t, std::uint32_t c, std::int32_t v)
{
    gamePenaltyTarget r;
    const bool random = randomPlay();
    // v is the attacking sign. At -1 the goal line lies at x = -13465, and the sides passed to the
    // lambdas flip with it, so a stick code keeps its meaning as seen by the taker.
    r.x = static_cast<float>(v * 13465);
    const auto lowSide = [&](std::int32_t sign) {
        r.z = static_cast<float>(sign * (640 + gameRandomSigned(64)));
        r.power = 19;
        // A won roll gives one gain, not both: power 20 to 23 with z left near 640, or z moved out
        // to 835 to 1090 with power left at 19. With random off the wider spot at 835 is taken. A
        // lost roll keeps the plain values and raises the flag.
        if (gamePenaltyPlacementRoll(t)) {
            if (random && (sysRandomNext() & 1u) != 0)
                r.power = static_cast<std::uint8_t>(20 + (sysRandomNext() & 3u));
            else
                r.z = static_cast<float>(sign * (835 + static_cast<std::int32_t>(drawIf(random, 0xFF))));
        } else {
            r.flag = 1;
        }
    };
    const auto highSide = [&](std::int32_t sign) {
        // A won roll puts z between 899 and 1154, a lost one near 640 with the flag raised. Power
        // 6 and type 2 hold either way, and type 2 later selects the other set of kick motions.
        if (gamePenaltyPlacementRoll(t)) {
            r.z = static_cast<float>(sign * (899 + static_cast<std::int32_t>(drawIf(random, 0xFF))));
        } else {
            r.z = static_cast<float>(sign * (640 + gameRandomSigned(64)));
            r.flag = 1;
        }
        r.power = 6;
        r.type = 2;
    };
    // The codes combine: 0x60 is 0x20 with 0x40 and 0xC0 is 0x80 with 0x40, the 0x40 bit turning a
    // low shot into a high one. No direction, or a mix such as 0xA0, falls to the default.
    switch (c & 0xE0u) {
    case 0x20: r.cls = 2; lowSide(v); break;
    case 0x80: r.cls = 0; lowSide(-v); break;
    case 0x40:
        r.cls = 4;
        r.z = static_cast<float>(gameRandomSigned(128));
        r.power = 6;
        r.type = 2;
        break;
    case 0x60: r.cls = 5; highSide(v); break;
    case 0xC0: r.cls = 3; highSide(-v); break;
    default: {
        r.cls = 1;
        // The middle shot lands within 63 of the centre, on either side by an even draw. A won
        // roll gives power 25 to 28, a lost one 16, which penaltyStrike still counts as a hard
        // kick.
        const auto off = static_cast<std::int32_t>(sysRandomNext() & 0x3Fu);
        r.z = static_cast<float>(sysRandomNext() % 100u > 49 ? -off : off);
        r.power = gamePenaltyPlacementRoll(t) ? static_cast<std::uint8_t>(25 + drawIf(random, 3)) : 16;
        break;
    }
    }
    // Whole-number division makes this a small bound: a scaled ability of 19 gives 80 / 40 = 2,
    // and one from 60 to 99 gives 0. Weaker takers therefore get more stray power.
    const auto scale = static_cast<std::uint32_t>((99 - datmanScaleAbove(t->ability(16), 30)) / 40);
    r.power = static_cast<std::uint8_t>(r.power + gameMatchRandom(scale));
    return r;
}

void gameSetupPenaltyKick()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    game::Ball& b = *m->ball;
    float bx = 0.0f, bz = 0.0f;
    gameGetRestartPosition(&bx, &bz);
    // The ball goes down first, because placeForRestart measures the taker's spot from it.
    b.placeAt(bx, bz);
    plAiPlacePenalty();
    plAiSetAllBehaviours(6);
    // Cleared for now; placeForRestart below makes the taker the holder.
    s->ballHolderId = gameNoneId;
    game::Player* t = taker();
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        const game::TeamManager* team = p->st.side <= 1 ? m->teams[p->st.side] : nullptr;
        // Both elevens use bits 0 to 10: slot 12 maps to bit 0 and slot 22 to bit 10. A side above
        // 1 has no team and counts as outside the mask. The taker is kept even when his bit is
        // clear.
        const bool inMask = team != nullptr && ((team->activeMask >> ((n - 1) % 11)) & 1u) != 0;
        if (!inMask && p != t) {
            p->initPosition();
            continue;
        }
        if (p->st.action == 255 && p->st.active == 0)
            continue;
        // Players are put straight onto their targets and do not run there, so the targets must be
        // filled in before this loop.
        p->st.pos[0] = p->st.targetX;
        p->st.pos[1] = 0.0f;
        p->st.pos[2] = p->st.targetZ;
        p->st.speed = 0;
        startStand(p->anime, 447);
        // In a special mode a role 0 player remembers his spot as 16-bit whole numbers, dropping
        // any fraction. The keeper facing the taker gets action 49 further down in place of this
        // one.
        if (p->st.role == 0 && s->specialMode != 0) {
            p->setAction(163, 0);
            p->st.waitX = static_cast<std::int16_t>(p->st.targetX);
            p->st.waitZ = static_cast<std::int16_t>(p->st.targetZ);
            plKeeperModeRef(p) = 0;
        } else {
            p->setAction(7, 0);
        }
    }
    // Without a taker the others stay placed, but the cursors, the ball players and the wait
    // counter are left untouched.
    if (t == nullptr)
        return;
    b.dir = t->st.baseFacing;
    plActionClockRef(t) = t->st.baseFacing;
    if (t->anime != nullptr)
        t->anime->f.mirror = (t->abilities != nullptr && (t->abilities[0] & 1u) != 0) ? 1 : 0;
    // This must follow the loop, which would otherwise move him back to his target. It steps him
    // back from the ball along this angle, to the side set by his mirror bit, and clears his kick
    // power.
    t->placeForRestart(b.dir);
    const int side = t->st.side <= 1 ? t->st.side : 0;
    f.ballPlayers[side][0] = t->st.slot;
    // Phase 0 arms the strike; penaltyStrike sets it to 3 once the ball is hit.
    plPenaltyPhaseRef(t) = 0;
    t->setAction(54, 1);
    game::Player* k = keeperFacing(t);
    if (k != nullptr) {
        gameSetRestartTaker(1, k->st.playerId);
        rtk::startStand(k->anime, gamePenaltyStanceMotion());
        k->st.moveDir = k->st.facing = k->st.baseFacing;
        k->st.speed = 0;
        // Sub-state 7 is the one in which runPenaltyKeeperWait loops his stance.
        k->setAction(49, 7);
        f.ballPlayers[1 - side][0] = k->st.slot;
    }
    if (m->cursors != nullptr) {
        if (f.state.restartCount() != 0) {
            m->cursors->assignAtRestart();
        } else {
            m->cursors->request(t, 7);
            m->cursors->prepareCursors();
        }
    }
    gamePickRestartBallPlayers(b.pos[0], b.pos[2]);
    updateAnglesToBall();
    // runPenaltyTaker counts the taker's time from here.
    f.waitFrames = 0;
}

// Game event 22: the penalty kick decided, the stick code in the payload.
void gameSpecialType22(game::Manager* m, gameEventRequest* r)
{
    if (r == nullptr)
        return;
    // Marked before the checks, so an event turned down below still counts as handled.
    r->handled = 1;
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->ball == nullptr)
        return;
    // A peer's event is only taken for a taker who waits for it.
    game::Player* t = taker();
    // 25 is the taker whose choice was posted on this machine, 1 one still waiting. Once the
    // run-up has begun he is in neither, so a repeated event cannot change the aim or restart the
    // motion.
    if (t == nullptr || t->st.action != 54 || (t->st.subState != 25 && t->st.subState != 1))
        return;
    const auto* kind = dynamic_cast<const gameEventKindRequest*>(r);
    // An event of another type gives code 0, which is the shot down the middle.
    const std::uint32_t code = kind != nullptr ? static_cast<std::uint32_t>(kind->kind) : 0u;
    game::RestartFlow& f = s->restart;
    f.state.kickTaken = 1;
    f.restartKickFlag = 1;
    s->restart.penaltyKickFlag = 0;
    // In a shoot-out both sides kick at the goal at negative x, whatever their attacking
    // direction.
    const std::int32_t v = shootOut() ? -1 : t->st.attackDir;
    const gamePenaltyTarget target = gamePenaltyTargetFor(t, code, v);
    s->restart.penaltyTargetClass = target.cls;
    s->restart.penaltyKickFlag = target.flag;
    t->st.kickPower = target.power;
    plPenaltyKickTypeRef(t) = target.type;
    const game::Ball& b = *m->ball;
    // x goes in as target minus ball but z as ball minus target. The opposite signs belong to the
    // angle's convention and must be kept together.
    plAimPointAngleRef(t) = gameAngleOfVector(static_cast<std::int32_t>(target.x - b.pos[0]),
                                              static_cast<std::int32_t>(b.pos[2] - target.z));
    f.waitFrames = 0;
    std::int32_t runUp = 0;
    // Styles 1 to 4 have run-ups of their own. Any other leaves 0, which below becomes 1971 for
    // kick type 2 and 1970 otherwise. penaltyRunUp later tests for 2007 and 2005 by number.
    switch (t->kickStyle) {
    case 1: runUp = 2007; break;
    case 2: runUp = 2003; break;
    case 3: runUp = 2009; break;
    case 4: runUp = 2005; break;
    default: break;
    }
    if (t->anime != nullptr) {
        if (runUp != 0) {
            t->anime->startMotionAt(runUp, 0.0f, t->anime->f.mirror != 0, 0.0f, 0);
        } else {
            runUp = plPenaltyKickTypeRef(t) == 2 ? 1971 : 1970;
            rtk::startStand(t->anime, runUp);
        }
        readyBlend(t->anime, 0.0667f);
    }
    t->holdPenaltyKeeper();
    t->st.moveDir = t->st.facing;
    t->setAction(54, 6);
    t->postSyncEvent(61);
}

namespace game {

// The goalkeeper facing the taker held at his stance's release frame until
// the run-up readies him.
void Player::holdPenaltyKeeper()
{
    Player* k = keeperFacing(this);
    if (k == nullptr || k->st.action == 255)
        return;
    // The other stances play on. A 1999 that has not passed its release frame is moved straight to
    // it, while one already past it is left alone.
    if (k->anime != nullptr && k->anime->f.motionId == 1999) {
        const std::int32_t release = plMotionRelease(k->anime);
        if (release > 0 && k->anime->f.frame <= static_cast<float>(release))
            k->anime->startMotionAt(1999, static_cast<float>(release), k->anime->f.mirror != 0, 8.0f, 2);
    }
    // In sub-state 23 only his motion speed is updated, so he holds until the run-up moves him on.
    // Clearing the stick drops whatever was pressed before the kick was decided.
    k->setAction(54, 23);
    k->st.stickInput = 0;
    k->postSyncEvent(65);
}

// The goalkeeper's stance for the strike: motion 1150, then he waits in 54.
void Player::startPenaltyKeeperStance()
{
    Player* k = keeperFacing(this);
    if (k == nullptr || k->st.action == 255)
        return;
    if (k->anime != nullptr)
        k->anime->startMotionAt(1150, 0.0f, k->anime->f.mirror != 0, 4.0f, 2);
    // In sub-state 17 runPenaltyTaker waits for 1150 to end, then starts 423 and moves him to 18.
    k->setAction(54, 17);
}

std::int32_t Player::runPenaltyKeeperWait()
{
    // Other sub-states pass through untouched, and the result is 0 in either case.
    if (st.subState == 7) {
        if (anime != nullptr)
            anime->loopMotion();
        updateMotionSpeed();
    }
    return 0;
}

void Player::actPenaltyKick() { runPenaltyKeeperWait(); }

std::int32_t Player::runPenaltyTaker()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr)
        return 0;
    RestartFlow& f = s->restart;
    const std::uint32_t fps = gameFps();
    const int side = st.side <= 1 ? st.side : 0;
    // Taker and goalkeeper share this switch: 17, 18 and 23 are set on the goalkeeper by the
    // helpers above, while 1, 6, 2 and 5 carry the taker through his kick.
    switch (st.subState) {
    case 0:
        // A missing camera counts as ready, so the kick cannot hang on it.
        if (m->camera == nullptr || m->camera->isReady()) {
            f.waitFrames = 0;
            plPenaltyPhaseRef(this) = 0;
            st.subState = 1;
        }
        break;
    case 1: {
        f.ballPlayers[side][0] = st.slot;
        if (anime != nullptr)
            anime->loopMotion();
        // In play the clock stands still until the kick is allowed, and runs only on the machine
        // that owns the taker. A shoot-out skips the permission, but a machine that is not the
        // owner keeps its clock at 0.
        if (!shootOut() && (f.state.kickAllowed == 0 || !isSyncOwner()))
            break;
        if (!isSyncOwner()) {
            f.waitFrames = 0;
            break;
        }
        ++f.waitFrames;
        // The division order matters: at 60 frames a second this is 90 * 5 / 2 = 225 frames, or
        // 3.75 seconds. Testing for equality makes the choice once, and it comes before the
        // 300-frame limit below.
        if (st.controlKind != 0 && f.waitFrames == (3 * fps / 2 * 5) / 2) {
            // Each of the four side shots has two chances in ten, high and low in the middle one
            // each. With random off the first entry, 0x60, is used.
            static const std::uint32_t kCodes[10] = {0x60, 0x60, 0x20, 0x20, 0xC0, 0xC0, 0x80, 0x80, 0x40, 0};
            const std::uint32_t r = randomPlay() ? sysRandomNext() % 10u : 0u;
            // Only the three direction bits are replaced. The button set next makes the test below
            // post the kick in the same frame.
            st.stickInput = (st.stickInput & ~0xE0u) | kCodes[r];
            st.buttonInput = kShot;
        }
        // When time runs out the stick is sent as it stands, so a taker who holds no direction
        // shoots down the middle.
        if ((st.buttonInput & kShot) != 0 || f.waitFrames > 10 * fps / 2) {
            gameEventKindRequest e;
            gameEventBuildHeader(&e, m->localPeer, 22);
            e.kind = static_cast<std::int32_t>(st.stickInput);
            gameEventPostKind(e);
            // 25 has no case in this switch, so he cannot post again while he waits for the
            // event's handler to move him to 6.
            st.subState = 25;
        }
        break;
    }
    case 6:
        penaltyRunUp();
        break;
    case 2:
    case 3:
        penaltyStrike();
        break;
    case 5:
        if (m->cursors != nullptr && m->cursors->isPlayerLocked(this))
            m->cursors->request(this, 2);
        // He turns to the ball only while he still holds it in phase 0. Otherwise he drops to
        // action 0.
        if (s->ballHolderId == st.playerId && m->phase == 0) {
            if (canStartRun() != 0)
                startTurn(st.ballAngle);
        } else {
            setAction(0, 0);
        }
        break;
    case 16:
        if (anime != nullptr)
            anime->loopMotion();
        updateMotionSpeed();
        break;
    case 23: updateMotionSpeed(); break;
    case 17:
        updateMotionSpeed();
        if (anime != nullptr && anime->f.motionId == 1150 && anime->isFinished()) {
            anime->startMotionAt(423, 0.0f, anime->f.mirror != 0, 4.0f, 2);
            st.subState = 18;
        }
        break;
    // The slowing grows with the frame factor: 1 takes off 1024, 2 takes off 2048, so the loss
    // over time stays the same at either frame rate.
    case 18: reduceSpeed(static_cast<std::int32_t>(gameFrameFactor() * 1024.0f)); break;
    case 24:
        if (anime != nullptr)
            anime->loopMotion();
        break;
    default: break;
    }
    return 0;
}

// Sub-state 6: the run-up, then the kick motion timed to meet the ball.
void Player::penaltyRunUp()
{
    MatchState* s = gameMatch();
    if (s == nullptr || anime == nullptr)
        return;
    stepSetPieceApproach();
    // The angle between aim and body picks the motion. With a full turn of 65536, 0x1400 is about
    // 28 degrees and 0x2400 about 51, so a taker facing 40 degrees off plays 217 or 247.
    const std::uint16_t d = plAngleDiff(plAimPointAngleRef(this), st.facing);
    std::int32_t kick;
    if (plPenaltyKickTypeRef(this) == 2)
        kick = d >= 0x2400 ? 2004 : d >= 0x1400 ? 217 : 216;
    else
        kick = d >= 0x2400 ? 248 : d >= 0x1400 ? 247 : 238;
    // After run-up 2005 the kick is entered at frame 6, which also shortens the blend below.
    const std::int32_t start = anime->f.motionId == 2005 ? 6 : 0;
    const std::int32_t k = keyFrameOf(kick);
    const bool owner = isSyncOwner();
    // Motion 2007 holds run-up and kick in one, so no kick motion is started. From its retime
    // frame on, only the rest is fitted to the ball: a contact at 60 reached from frame 45 leaves
    // 15 frames. The contact frame stored is 2007's own.
    if (anime->f.motionId == 2007) {
        const std::int32_t retime = plMotionRetimeFrameOf(2007);
        if (retime > 0 && anime->f.frame >= static_cast<float>(retime)) {
            gameReadyKeeperForKick();
            const std::int32_t contact = keyFrameOf(2007);
            const std::int32_t left = contact - static_cast<std::int32_t>(anime->f.frame);
            setMotionToBallFrame(st.facing, 0, static_cast<std::int32_t>(gameScaleFrames(left > 0 ? left : 0)));
            s->restart.penaltyContactFrame = contact;
            st.subState = 2;
        }
        // Where this machine does not own the taker, his speed is capped during the run-up; the
        // owner's is left as it is.
        if (!owner) {
            st.speed = std::min(st.speed, 0x1300);
            st.motionSpeed = std::min(st.motionSpeed, 0x1300);
        }
        return;
    }
    if (!anime->isFinished()) {
        if (!owner) {
            st.speed = std::min(st.speed, 0x1500);
            st.motionSpeed = std::min(st.motionSpeed, 0x1500);
        }
        return;
    }
    gameReadyKeeperForKick();
    const bool mirror = anime->f.mirror != 0;
    // Kick 2004 turns the body as it plays, so the direction is worked out for the moment of
    // contact: 10 scaled frames at a rate of 300 turn him by 3000, the other way when mirrored.
    // The 16-bit cast wraps it round the circle. The other kicks keep his present facing.
    if (kick == 2004) {
        st.turnRate = static_cast<std::int16_t>(turnPerFrameOf(2004, 45));
        const std::int32_t turn = static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(k))) * st.turnRate;
        plKickDirRef(this) = static_cast<std::uint16_t>(st.facing + (mirror ? -turn : turn));
    } else {
        plKickDirRef(this) = st.facing;
    }
    startPenaltyKeeperStance();
    anime->startMotionAt(kick, static_cast<float>(start), mirror, 0.0f, 0);
    // The blend is 4 frames shorter than the way to contact: contact 20 from start 6 gives 10.
    // Short kicks are held at 0 so that it cannot go negative.
    const std::int32_t blend = k - start - 4;
    anime->setBlend(blend > 0 ? blend : 0, 2);
    setMotionToBallFrame(plKickDirRef(this), 0, k);
    // penaltyStrike compares the motion with this frame, so it must belong to the motion now
    // playing.
    s->restart.penaltyContactFrame = k;
    st.subState = 2;
}

// Sub-states 2 and 3: the strike at the contact frame and what follows.
void Player::penaltyStrike()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr || anime == nullptr || m->ball == nullptr)
        return;
    stepMotion();
    Ball& b = *m->ball;
    const bool out = shootOut();
    // The phase test keeps the ball from being hit again if the contact frame is met on more than
    // one update.
    if (anime->isAtKeyFrame(s->restart.penaltyContactFrame) && plPenaltyPhaseRef(this) == 0) {
        const std::int32_t sc = datmanScaleAbove(ability(16), 30);
        const std::int32_t strength = st.reachSpeed;
        std::int32_t speed;
        // Ability works in opposite ways here. With strength 7000 and a scaled ability of 70, a
        // soft kick starts from 6781 and draws its loss with a bound of 700, while a hard one
        // starts from 7218 with a bound of only 290.
        if (st.kickPower < 16) {
            const auto V = static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(sc * strength / 700)));
            speed = strength * 248 / 256 - V;
        } else {
            const auto V =
                static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>((99 - sc) * strength / 700)));
            speed = strength * 264 / 256 - V;
        }
        setPieceKick = 1;
        const bool random = randomPlay();
        // On the remote side the ball is not kicked here, but the touch timing, the phase and the
        // follow-up below still run.
        if (!gameIsRemoteSide()) {
            b.kick(this, speed, plAimPointAngleRef(this), static_cast<float>(st.kickPower * 2));
            plAiSetShotDecision(this, 8);
            // The 16-bit difference wraps, so it stays right across zero: ball 0x0100 and facing
            // 0xFF00 give 0x0200, which counts as left.
            b.curlLeft = static_cast<std::uint16_t>(b.dir - st.facing) <= 0x8000 ? 1 : 0;
            // The straighter the kick, the more curl: a difference of 40 gives 192 - 10 = 182,
            // less up to 31 at random.
            b.curl = static_cast<std::uint16_t>(192 - plAngleDiff8(st.facing, b.dir) / 4 -
                                                static_cast<std::int32_t>(drawIf(random, 0x1F)));
            b.retouchDelay = static_cast<std::uint8_t>(gameScaleFrames(4));
            b.state = 4;
            b.spin = -(random ? static_cast<std::int32_t>(sysRandomNext() % 1536u) : 0);
            s->gameToucherLog[0] = st.slot;
            b.setLastToucher(9);
            postBallSyncEvent(9);
        }
        setBallTouchTiming(this);
        // The dive is decided once, by the machine that owns the taker, and only after the ball
        // has been given its course.
        if (isSyncOwner())
            keeperPenaltyDive();
        plPenaltyPhaseRef(this) = 3;
        // A shoot-out kick has no rebound to play, so the chasers and the end of the restart are
        // for penalties in play.
        if (!out) {
            setPieceHelperA(2, 0, static_cast<float>(s->ballLandingPoint[0]), static_cast<float>(s->ballLandingPoint[1]));
            const int other = st.side <= 1 ? 1 - st.side : 1;
            plAiPickNearestTwoOfSide(this, static_cast<std::uint8_t>(other), 0);
            if (const std::uint8_t* pair = gameAiCandidatePair(other)) {
                s->restart.ballPlayers[other][0] = pair[0];
                s->restart.ballPlayers[other][1] = pair[1];
                // At most one of the two is sent after the ball: the first who is in action 21.
                // Entries outside 1 to 22 are passed over.
                for (int i = 0; i < 2; ++i) {
                    Player* q = pair[i] >= 1 && pair[i] <= 22 ? m->getPlayerRef(pair[i]) : nullptr;
                    if (q == nullptr || q->st.action != 21)
                        continue;
                    if (m->cursors != nullptr)
                        m->cursors->request(q, 1);
                    q->setAction(27, 0);
                    q->st.workInt = 48;
                    q->postSyncEvent(66);
                    break;
                }
            }
            postRestartEnd();
        }
    }
    if (anime->isFinished()) {
        if (out) {
            // After 238 the shoot-out taker first plays 1058 from frame 88. When that ends the
            // motion is no longer 238, so the next pass takes the other branch and hands him to
            // action 74.
            if (anime->f.motionId == 238) {
                anime->startMotionAt(1058, 88.0f, anime->f.mirror != 0, 2.0f, 2);
            } else {
                anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 8.0f, 2);
                setAction(74, 0);
                plRunUpStepRef(this) = 0;
                s->restart.waitFrames = 0;
            }
        } else if (s->ballHolderId == st.playerId && m->phase == 0) {
            canStartRun();
            st.subState = 5;
        } else {
            plMotionReplayBlend(anime);
            setAction(0, 0);
            postTargetPoint(b.pathX[0], b.pathZ[0]);
        }
        return;
    }
    // In play he may break off the follow-through from frame 30 if he no longer holds the ball,
    // without waiting for the motion to end.
    if (!out && m->phase == 0 && s->ballHolderId != st.playerId && anime->f.frame >= 30.0f && mayLeaveKick() == 1)
        runToBallTarget();
}

}  // namespace game
