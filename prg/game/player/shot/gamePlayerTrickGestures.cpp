// The trick gestures: the reader turns the controlled player's buttons and
// aim stick into a bit set (double presses, taps, rolls, flicks, the
// standing press, the three-button fall), and the trick start turns the
// bit set into a trick of the trick action (64), the hop over a sliding
// tackle or the fall. The drag-back and the tackle hop start here too.
#include "prg/game/player/shot/gamePlayerTrickGestures.h"

#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

// There is one static record, so the reference stays valid for the whole run, while its contents
// are replaced when the match count changes. The reset happens on the first call after the change,
// whoever makes it.
plTrickGestures& gameTrickGestures()
{
    static plTrickGestures record;
    static std::uint32_t forMatch = 0xFFFFFFFFu;
    const MatchState* m = gameMatch();
    // Without a match the id is 0xFFFFFFFE, which differs from the starting 0xFFFFFFFF, so the
    // very first call takes the reset branch too.
    const std::uint32_t id = m != nullptr ? m->matchCount : 0xFFFFFFFEu;
    if (id != forMatch) {
        record = plTrickGestures{};
        forMatch = id;
    }
    return record;
}

namespace {

using namespace plshot;

// The tricks share this work word as their direction. readAim copies it into flickAngle when a
// trick motion arms the flick, the push on takes its mirror side from it, and the drag-back and
// tackle hop set it to the facing.
inline std::uint16_t& kickDir(Player& p) { return p.st.workWordA; }

// The analog aim A with its push level (0 not pushed, 4 and more far) and
// the pad's own unrotated angle.
struct AimA {
    std::uint16_t angle = 0;
    std::int32_t level = 0;
    std::uint16_t raw = 0;
};
AimA readAimA(Player& p)
{
    AimA a;
    a.angle = gamePlayerSticks(&p)->stick2Angle;
    a.level = p.checkPadOption(0);
    a.raw = p.st.padIndex < 4 ? padStick2Angle(p.st.padIndex) : 0;
    return a;
}
// held needs all the given bits in stickInput, while pressed below is content with one of them in
// buttonInput.
bool held(const Player& p, std::uint32_t bits) { return (p.st.stickInput & bits) == bits; }
bool pressed(const Player& p, std::uint32_t bits) { return (p.st.buttonInput & bits) != 0; }

// Counts a timer down; true when it has run out (it was 1 or 0).
bool countDown(std::uint8_t& t)
{
    // A timer at 0 stays there instead of wrapping to 255, and still answers true. A timer set to
    // 8 answers true on the eighth call, so seven calls remain for the awaited input.
    if (t > 0)
        --t;
    return t == 0;
}

// Gives up control only if this player has it, so another player's control is left alone. It does
// not touch ballHolderId, which is what hasBallAtFeet tests.
void releaseBall(Player& p)
{
    MatchState* s = gameMatch();
    Ball* b = plMatchBall();
    if (s != nullptr && s->ballControllerId == p.st.playerId) {
        s->ballControllerId = 0xFF;
        if (b != nullptr)
            b->state = 1;
    }
}

bool hasBallAtFeet(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballHolderId == p.st.playerId;
}

// Advances the roll, the two taps, the flick and the lift side by side from one stick reading.
// Each call spends one tick of the running timers, so it must run once per frame.
void readAim(Player& p, plTrickGestures& g)
{
    const AimA a = readAimA(p);
    const bool pushed = a.level != 0;
    const bool far = a.level >= 4;
    // Roll.
    const std::int32_t d = d8(static_cast<std::uint16_t>(g.rollAngle), a.angle);
    const std::int32_t side = atOrLeftOf(static_cast<std::uint16_t>(g.rollAngle), a.angle) ? 1 : 0;
    bool stepped = false;
    // rollAngle stays at the first far push and all later stages are measured from it, in 256ths
    // of a turn. Starting at 0, the stick must pass 32 to 64 away, then 96 to 128, then 64 to 96
    // on the opposite side, which makes about three quarters of a circle.
    switch (g.rollState) {
    case 0:
        if (far) {
            g.rollState = 1;
            g.rollAngle = a.angle;
            g.rollTimer = frames(4);
        }
        stepped = true;
        break;
    case 1:
        if (far && d >= 32 && d <= 64) {
            g.rollState = 2;
            g.rollSide = side;
            g.rollTimer = frames(8);
            stepped = true;
        }
        break;
    case 2:
        if (far && d >= 96 && d <= 128) {
            g.rollState = 3;
            g.rollTimer = frames(8);
            stepped = true;
        }
        break;
    default:
        // The distance alone cannot tell going on round from coming back, since both pass 64 to
        // 96. The side must differ from the one stored at the first step.
        if (far && d >= 64 && d <= 96 && side != g.rollSide) {
            g.mask |= 0x10;
            g.rollState = 0;
            stepped = true;
        }
        break;
    }
    // A frame that reaches a stage does not spend the timer it has just set. Other frames do, and
    // running out drops the roll back to its start.
    if (!stepped && g.rollState != 0 && --g.rollTimer <= 0)
        g.rollState = 0;
    // Taps forward (within 32/256 of the facing) and back (96/256 or more).
    auto tap = [&](std::uint8_t& state, std::uint8_t& timer, bool inWindow, std::uint32_t bit) {
        // A tap is push, release, push: state 1 waits for the release and state 2 for the second
        // push inside the window. The timer is tested first, so input arriving on the frame it
        // runs out is lost.
        switch (state) {
        case 0:
            if (pushed && inWindow) {
                timer = static_cast<std::uint8_t>(frames(8));
                state = 1;
            }
            break;
        case 1:
            if (countDown(timer))
                state = 0;
            else if (!pushed) {
                timer = static_cast<std::uint8_t>(frames(8));
                state = 2;
            }
            break;
        default:
            if (countDown(timer))
                state = 0;
            else if (pushed && inWindow) {
                g.mask |= bit;
                state = 0;
            }
            break;
        }
    };
    const std::int32_t off = d8(a.angle, p.st.facing);
    // Bits 0x2 and 0x8 are also set by the double presses of 0x400 and 0x200, so the trick start
    // treats a double tap and a double press alike.
    tap(g.tapForward, g.tapForwardTimer, off <= 32, 0x2);
    tap(g.tapBack, g.tapBackTimer, off >= 96, 0x8);
    // Side flick, and the push on or pull back after a trick motion.
    const std::int32_t m = motionId(p);
    // Arms the push on or pull back while the trick motion is still before its key frame,
    // overriding a side flick in progress. The limit of 3 keeps states 3 and 4 from being armed
    // again each frame. The switch below runs in the same call and already spends one tick.
    if ((m == 894 || m == 895 || m == 1172 || m == 1184) && plMotionFrame(p.anime) < plMotionKey(p.anime) &&
        hasBallAtFeet(p) && g.flick < 3) {
        g.flick = 3;
        g.flickTimer = static_cast<std::uint8_t>(frames(8));
        g.flickAngle = kickDir(p);
    }
    const bool sideways = off >= 32 && off <= 96;
    switch (g.flick) {
    case 0:
        if (pushed && sideways) {
            g.flick = 1;
            g.flickAngle = a.angle;
            g.flickTimer = static_cast<std::uint8_t>(frames(8));
        }
        break;
    case 1:
        if (countDown(g.flickTimer))
            g.flick = 0;
        else if (!pushed) {
            g.flick = 2;
            g.flickTimer = static_cast<std::uint8_t>(frames(8));
        }
        break;
    case 2:
        if (countDown(g.flickTimer))
            g.flick = 0;
        else if (pushed && sideways && d8(a.angle, g.flickAngle) <= 48) {
            g.mask |= atOrLeftOf(a.angle, p.st.facing) ? 0x20 : 0x40;
            g.flick = 0;
        }
        break;
    case 3:
        // The direction bits must first be let go. Otherwise a direction held since before the
        // trick would count at once as the push on or pull back.
        if (countDown(g.flickTimer))
            g.flick = 0;
        else if ((p.st.stickInput & 0xF0u) == 0) {
            g.flick = 4;
            g.flickTimer = static_cast<std::uint8_t>(frames(12));
        }
        break;
    default:
        if (countDown(g.flickTimer)) {
            g.flick = 0;
        } else if ((p.st.stickInput & 0xF0u) != 0) {
            // The new direction is compared with the one stored at arming: within 32 asks for the
            // push on (0x200), 96 or more for the drag-back (0x400). Anything between, or a speed
            // of 4352 and up, ends the flick without a bit.
            const std::uint16_t in = plInputDirection(&p);
            if (d8(in, g.flickAngle) <= 32 && p.st.speed < 4352) {
                g.mask |= 0x200;
            } else if (d8(in, g.flickAngle) >= 96 && p.st.speed < 4352) {
                g.mask |= 0x400;
                g.flickTimer = static_cast<std::uint8_t>(frames(24));
            }
            g.flick = 0;
        }
        break;
    }
    // Lift flick on the pad's own angle.
    const std::uint16_t R = p.st.padIndex < 4 ? a.raw : 0;
    if (g.lift == 0) {
        if (hasBallAtFeet(p) && far && d8(R, 0xC000) <= 16) {
            g.lift = 1;
            g.liftTimer = static_cast<std::uint8_t>(frames(20));
        }
    } else {
        // The finishing push is tested before the timeout, so it still counts on the last frame.
        // An aim 48 to 80 away from 0x4000 cancels: the stick has to cross from 0xC000 through the
        // middle, not round the side.
        const bool out = countDown(g.liftTimer);
        if (far && d8(R, 0x4000) <= 16) {
            g.mask |= 0x80;
            g.lift = 0;
        } else if (out || (a.level >= 2 && d8(R, 0x4000) >= 48 && d8(R, 0x4000) <= 80)) {
            g.lift = 0;
        }
    }
}

}  // namespace

// The owner is kept because a cleared owner would make readTrickGestures take the same player for
// a new one and spend a frame on clearing again.
void Player::clearTrickGestures()
{
    const std::uint8_t owner = gameTrickGestures().owner;
    gameTrickGestures() = plTrickGestures{};
    gameTrickGestures().owner = owner;
    gamePlayerSticks(this)->aimLatch = 0;
}

// Bits gather in the mask from call to call, and most stay until a trick start or a clear removes
// them. The timers count calls, so call it once per frame for the player being read.
std::int32_t Player::readTrickGestures()
{
    plTrickGestures& g = gameTrickGestures();
    // 1. a new player's first frame only clears the record
    if (g.owner != st.slot) {
        g = plTrickGestures{};
        g.owner = st.slot;
        return 0;
    }
    // Holding 0x200 and 0x800 together wipes the record each frame, so no gesture can build up
    // meanwhile.
    if (held(*this, 0x200) && held(*this, 0x800)) {
        clearTrickGestures();
        return 0;
    }
    // 2. idle
    if ((st.stickInput & 0xF0u) != 0 && !held(*this, 0x200)) {
        g.idle = 0;
        g.mask &= ~0x1u;
    } else {
        // The counter stops at 255 so that it cannot wrap to 0 and lose the idle state. Bit 0x1
        // comes on at the fourth idle call, or at once in motion 51; holding 0x200 counts as idle
        // even with a direction pushed.
        if (g.idle < 255)
            ++g.idle;
        if (g.idle >= 4 || motionId(*this) == 51)
            g.mask |= 0x1;
    }
    // 3. the hop over a sliding tackle
    if (pressed(*this, 0x200) && !held(*this, 0x100) && tackleThreatNear() != 0)
        g.mask |= 0x4;
    // 4. the three-button combination
    if (held(*this, 0x100 | 0x400 | 0x800))
        g.mask |= 0x800;
    // 5.-9. the aim stick's gestures
    readAim(*this, g);
    // 10. double press of 0x400
    if (g.pressA != 0 && countDown(g.timerA)) {
        // When the timer runs out, the pending first press and the recognised bit go together.
        g.pressA = 0;
        g.mask &= ~0x2u;
    }
    if (pressed(*this, 0x400) && !held(*this, 0x100)) {
        if (g.pressA == 0) {
            g.pressA = 1;
            g.timerA = static_cast<std::uint8_t>(frames(16));
        } else {
            // pressA stays set, so the longer timer now limits how long the bit lives before step
            // 10 removes it. The pressed button is taken out of the copied command.
            g.mask |= 0x2;
            st.commandCopy = st.stickInput & ~0x400u;
            st.inputHoldTime = static_cast<std::uint8_t>(frames(4));
            g.timerA = static_cast<std::uint8_t>(gameScaleFrames(48));
        }
    }
    // 11. the standing press
    const Ball* b = plMatchBall();
    // 0x14400 is 288 squared, so the ball must be nearer than 288 units and almost at rest, with
    // the player slow as well.
    if (st.speed < 1024 && st.ballDistSq < 0x14400 && b != nullptr && b->speed < 512 && motionId(*this) != 304 &&
        held(*this, 0x400 | 0x800))
        g.mask |= 0x100;
    // 12. double press of 0x200 (the second press keeps the timer)
    if (g.pressB != 0 && countDown(g.timerB)) {
        g.pressB = 0;
        g.mask &= ~0x8u;
    }
    if (pressed(*this, 0x200) && !held(*this, 0x100)) {
        if (g.pressB == 0) {
            g.pressB = 1;
            g.timerB = static_cast<std::uint8_t>(frames(16));
        } else {
            // The bit lives only for what the first press left: with a timer of 16 and a second
            // press ten calls later, about six calls remain.
            g.mask |= 0x8;
            st.commandCopy = st.stickInput & ~0x200u;
            st.inputHoldTime = static_cast<std::uint8_t>(frames(4));
        }
    }
    return static_cast<std::int32_t>(g.mask);
}

// The tests run in order of priority and the first one that starts something returns 1. With mask
// 0x12 the roll (0x10) wins over the double press (0x2).
std::int32_t Player::startTrickFromGesture()
{
    plTrickGestures& g = gameTrickGestures();
    // This is a snapshot: startDragBack removes 0x400 from the record, but the tests below it
    // still see the bits as they were on entry.
    const std::uint32_t mask = g.mask;
    auto enter = [&](std::uint8_t kind, bool direct) {
        feintKind(*this) = kind;
        if (direct)
            setActionDirect(*this, 64, 0);
        else
            setAction(64, 0);
        st.kickPower = 0;
    };
    if ((mask & 0x80u) != 0) {
        enter(4, true);
        postSyncEvent(3);
        return 1;
    }
    if ((mask & 0x10u) != 0) {
        releaseBall(*this);
        enter(3, true);
        postSyncEvent(3);
        return 1;
    }
    if ((mask & 0x2u) != 0) {
        // Returns at once, so the lower gestures are not tried either while both buttons are held.
        if (held(*this, 0x200) && held(*this, 0x800))
            return 0;
        releaseBall(*this);
        enter(0, false);
        postSyncEvent(3);
        return 1;
    }
    if ((mask & 0x200u) != 0) {
        releaseBall(*this);
        Ball* b = plMatchBall();
        if (b != nullptr && b->speed > 2048)
            b->speed = 2048;
        if (anime != nullptr) {
            // The side comes from the stored trick direction against the facing, and is given both
            // to the motion start and to the mirror field.
            const std::int32_t mir = atOrLeftOf(kickDir(*this), st.facing) ? 1 : 0;
            anime->startMotionAt(718, 0.0f, mir != 0, 4.0f, 2);
            anime->f.mirror = static_cast<std::uint8_t>(mir);
        }
        setActionDirect(*this, 64, 7);
        st.kickPower = 0;
        g.mask = 0;
        postSyncEvent(2);
        return 1;
    }
    if ((mask & 0x400u) != 0) {
        if (startDragBack() != 0)
            return 1;
        if (countDown(g.flickTimer)) {
            g.mask = 0;
            return 0;
        }
    }
    if ((mask & 0x800u) != 0) {
        // Clearing before the fall is harmless to this function, because it goes on reading its
        // own copy of the mask.
        clearTrickGestures();
        // The fall asked for: the default fall (1070), or a body contact with
        // the opposing ball player when he stands within 1.5 m.
        fallNearBallPlayer(1070, mirror(*this));
        return 1;
    }
    if ((mask & 0x100u) != 0) {
        releaseBall(*this);
        enter(5, false);
        g.mask = 0;
        postSyncEvent(3);
        return 1;
    }
    if ((mask & 0x8u) != 0) {
        releaseBall(*this);
        enter(2, false);
        postSyncEvent(3);
        return 1;
    }
    if ((mask & 0x4u) != 0) {
        startTackleHop();
        postSyncEvent(3);
        return 1;
    }
    if ((mask & 0x60u) != 0) {
        feintKind(*this) = 1;
        feintStep(*this) = 0;
        st.kickPower = 0;
        // If both flick bits are set, 0x20 decides and the side is 0.
        feintSide(*this) = (mask & 0x20u) != 0 ? 0 : 1;
        setAction(64, 0);
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

void Player::startTackleHop()
{
    clearTrickGestures();
    releaseBall(*this);
    kickDir(*this) = st.facing;
    setActionDirect(*this, 18, 0);
}

// Looks only at the nearest opponent, whose pair entry is read right after the pick. He counts
// within 384 units (0x24000 is 384 squared) while his motion of kind 19 is more than two frames
// short of its key frame: with key 20, up to frame 17.
std::int32_t Player::tackleThreatNear()
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr)
        return 0;
    const std::uint8_t other = plcSideIndex(*this) == 0 ? 1 : 0;
    plAiPickNearestTwoOfSide(this, other, 0);
    Player* o = plcPlayerAt(m->cursors->ballPlayerPair(other)[0]);
    if (o == nullptr || o->anime == nullptr)
        return 0;
    if (gameSquaredDistanceInt(st.pos[0], st.pos[2], o->st.pos[0], o->st.pos[2]) > 0x24000)
        return 0;
    const std::int32_t om = plMotionId(o->anime);
    return plMotionKindOf(om) == 19 && plMotionFrame(o->anime) < plMotionKey(o->anime) - 2 ? 1 : 0;
}

// Tries to start motion 1088 so that its contact point meets the rolling ball, and returns 0 if no
// start fits. The request bit is taken off first, so each request gets a single attempt.
std::int32_t Player::startDragBack()
{
    plTrickGestures& g = gameTrickGestures();
    if ((g.mask & 0x400u) == 0)
        return 0;
    g.mask &= ~0x400u;
    Ball* b = plMatchBall();
    if (anime == nullptr || b == nullptr || st.savedAction != 255 || !hasBallAtFeet(*this))
        return 0;
    if (plMotionKindOf(motionId(*this)) != 14 || plMotionFrame(anime) >= plMotionKey(anime))
        return 0;
    if (b->speed > 2048) {
        b->speed = 2048;
        // The path must be predicted again after the speed change, since the loop below reads the
        // ball's future places from it.
        b->predictPath(kBallPathFrames);
    }
    const std::uint16_t in = plInputDirection(this);
    const std::int32_t mir = atOrLeftOf(in, st.facing) ? 1 : 0;
    const std::int32_t K = plMotionKeyFrameOf(1088);
    const float f = motionSpeedFactor();
    // Tries later and later start frames, leaving less time to the key frame: with key 20 the
    // spans are 20, 18, 16 and 14 motion frames. For each it finds the speed that brings the
    // contact point to the ball, and the first acceptable one wins.
    for (std::int32_t n = 0; n <= 6; n += 2) {
        const std::int32_t nf = plMotionFrameCount(K - n, f);
        if (nf < 1)
            continue;
        motionContactPoint(1088, n, st.facing, mir);
        const float* c = plcContactPoint();
        const plBallPathPoint q = plBallPathAt(nf);
        const std::int32_t d = static_cast<std::int32_t>(std::sqrt((q.x - c[0]) * (q.x - c[0]) + (q.z - c[2]) * (q.z - c[2])));
        // A motion without travel never reaches the ball: plcSpeedFor
        // answers the largest speed then.
        const std::int32_t G = plcSpeedFor(d, plMotionDistance(1088, static_cast<float>(n), K, f));
        // The drag-back may only slow the player, so a speed equal to his present one is refused
        // too.
        if (G >= st.topSpeed || G >= st.speed)
            continue;
        // This looks at the motion being left, so it has to be read before the new one starts.
        const bool cut = anime->f.motionId >= 2230;
        anime->startMotionAt(1088, static_cast<float>(n), mir != 0, cut ? 2.0f : 3.0f, 2);
        anime->f.mirror = static_cast<std::uint8_t>(mir);
        anime->setBlend(4, 2);
        st.motionSpeed = st.speed = G;
        kickDir(*this) = st.facing;
        feintKind(*this) = 8;
        // He moves toward the place where the ball will be at the key frame, while the trick
        // direction keeps his facing.
        st.moveDir = plAngleBetween(st.pos[0], st.pos[2], q.x, q.z);
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(st.facing, nf));
        st.kickPower = 0;
        setActionDirect(*this, 64, 10);
        g.mask = 0;
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
