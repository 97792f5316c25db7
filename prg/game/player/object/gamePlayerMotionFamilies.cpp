// The later families of the motion state machine: aims, braking, airborne,
// dribbling and control motions and the single-motion steps. The keeper's
// stance and rush turn and most single-motion steps are stepped here; the
// others go to their own step.
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionContext.h"
#include "prg/game/player/object/gamePlayerMotionSteps.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace motionStep;

// A holder's contactState is left as it was, so callers that need it cleared for the holder must
// write 0 themselves.
void contactUnlessHolder(Player& p)
{
    if (!isHolder(p))
        p.st.contactState = 3;
}

// Brake p%: integer, once per update, so repeated braking compounds.
void brake(Player& p, std::int32_t percent) { p.st.speed = p.st.speed * percent / 100; }

// The update just past the key frame, where the kick motions take their aim.
bool justPastKey(const Player& p, const Ctx& c)
{
    // The test frame is the key plus gameFrameFactor(), which is also the channel's frame step at
    // a speed change of 0 percent, so it lies one normal step past the key.
    return p.anime != nullptr && p.anime->isAtFrame(static_cast<float>(c.K) + gameFrameFactor());
}

// Aim at the key frame: the target and the rate that reaches it over the
// rest of the motion.
void aimAt(Player& p, std::uint16_t angle)
{
    // Both values that toward() works with are replaced here. Callers therefore aim before they
    // call toward(), so that the same update already turns by the new target and rate.
    p.st.wantDir = angle;
    p.setTurnRateToAngle(angle);
}

// Without a manager or a ball the result is 0, which is also a valid angle, so a caller cannot
// tell the two apart and will turn toward angle 0.
std::uint16_t ballDirection()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->dir : 0;
}

std::uint16_t ballTouchState()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->touchKind : 0;
}

// Steady turn while the facing is `threshold`/256 turn or more off the
// target, toward it when closer.
void closeIn(Player& p, const Ctx& c, std::int32_t threshold)
{
    // The difference is in 256ths of a turn: a threshold of 96 is 135 degrees and one of 16 is
    // 22.5 degrees.
    if (plAngleDiff8(p.st.facing, p.st.wantDir) >= threshold)
        steadyTurn(p, c, 1);
    else
        toward(p);
}

// A follow-up motion with the default blend of the motion being left.
void startWithDefaultBlend(gameAnime* a, std::int32_t motion)
{
    // The blend depends on the motion being left, so its id has to be read before startMotionAt
    // puts the new one in. Leaving motion 9 gives 3 frames in mode 2.
    const bool cut = a->f.motionId >= 2230;
    a->startMotionAt(motion, 0.0f, a->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

}  // namespace

// Each case turns the player first and then picks how he moves: stop(), touchSpeed(), speed(),
// accelerate() or a brake. The key frame K usually separates the two halves of a motion and the
// recover frame R ends the braking. Ids without a case fall through to stepAimFlightControlMotion,
// so a new motion needs an entry here to be stepped in this method.
std::int32_t Player::stepMotionLaterFamily(std::int32_t motion)
{
    Player& p = *this;
    // The context is a copy taken once. A case that starts a follow-up motion still sees the frame
    // and finished flag of the motion being left.
    const Ctx c = gamePlayerMotionContextOf(p);
    // The key frame itself counts as the first half: with K = 12, frame 12 still takes the upToKey
    // branch and frame 13 is the first one past it.
    const bool upToKey = c.F <= c.K;
    switch (motion) {
    // ---- on-ball control
    case 100: case 101: case 102: case 717:
        // A player whose on-ball work is 7 just plays the motion out.
        if (st.workByteB == 7)
            return speed(p);
        // On the key frame the turn toward the ball's direction already runs while the
        // acceleration below still waits, because this test and upToKey both include F == K.
        if (c.F >= c.K) {
            st.facing = plTurnTowardScaled(512, st.facing, ballDirection());
            st.moveDir = plTurnTowardScaled(512, st.moveDir, ballDirection());
        }
        // The scaled ability lowers the second argument in whole steps of ten: with no penalty, a
        // scaled value of 50 gives 28 - 5 = 23, and 59 gives the same.
        if (!upToKey)
            accelerate(st.baseSpeed, st.speedPenalty - datmanScaleAbove(ability(7), 50) / 10 + 28);
        return stop();
    case 996: case 1001: case 1002: case 1003: case 1005: case 1006: case 1007: case 1011: case 1012:
    case 1016: case 1026: case 1215: {
        if (upToKey) {
            toward(p);
            return touchSpeed(p, c);
        }
        // The holder keeps the ball under control unless it has just been
        // knocked loose; anyone else is in contact.
        const bool holder = isHolder(p);
        st.contactState = holder && ballTouchState() != 11 ? 0 : 3;
        switch (motion) {
        case 1003: case 1007: case 1011:
            toward(p);
            break;
        case 1002:
            steadyTurn(p, c, -1);
            break;
        case 1006:
            if (holder && c.F >= 14)
                st.facing = plTurnTowardScaled(1024, st.facing, st.ballAngle);
            break;
        case 1012: case 1026:
            // Motion 1012 starts following the ball at frame 30, while 1026 does so over its last
            // ten frames: with N = 60 that is from frame 50. wantDir is renewed each update before
            // toward() uses it, and 1026 also fixes the rate at 1024 where 1012 keeps its own.
            if (holder && (motion == 1012 ? c.F >= 30 : c.F >= c.N - 10)) {
                st.wantDir = plTurnToward(st.ballAngle, st.facing, 1024);
                if (motion == 1026)
                    st.turnRate = 1024;
                toward(p);
            }
            break;
        // Motions 996, 1001, 1005, 1016 and 1215 get no turn of their own past the key and just
        // run on by the speed rules.
        default:
            break;
        }
        return speed(p);
    }
    case 1013: case 1080: case 1083: case 1086: case 1087:
        if (upToKey) {
            toward(p);
            return touchSpeed(p, c);
        }
        if (motion == 1080 || motion == 1083) {
            speed(p);
            st.contactState = 0;
            return 1;
        }
        // A penalty lowers the first argument and raises the second: speedPenalty 10 gives 5256
        // and 42, against 5376 and 32 without one. Motions 1080 and 1083 have already returned
        // above.
        accelerate(5376 - 12 * st.speedPenalty, st.speedPenalty + 32);
        if (c.F >= 30) {
            st.facing = plTurnTowardScaled(512, st.facing, st.ballAngle);
            st.moveDir = plTurnTowardScaled(512, st.moveDir, st.ballAngle);
        }
        st.contactState = 0;
        return stop();
    case 148:
        if (upToKey) {
            toward(p);
            return stop();
        }
        if (c.F < c.R)
            return stop();
        // Movement leaves at 0x3800, or 78.75 degrees, from the facing. With M > 0 the sum is
        // 0xC800, which in 16 bits equals minus 0x3800, so the mirror sign picks the same angle on
        // the other side.
        st.moveDir = static_cast<std::uint16_t>(st.facing + 0x3800 + (c.M > 0 ? 0x9000 : 0));
        accelerate(2048, 16);
        return stop();
    case 1045:
        // The turn stands before the key test, so it runs through the whole motion, not just past
        // the key.
        wholeTurn(p, c, -90);
        return upToKey ? stop() : speed(p);

    // ---- single motions with a follow-up or a key-frame aim
    case 9:
        // The mirror sign sets the side of the turn, and the cast wraps the angle at 65536. At 600
        // an update this is about 3.3 degrees, through frame 30.
        if (c.F < 31)
            st.facing = static_cast<std::uint16_t>(st.facing + c.M * 600);
        st.contactState = 3;
        speed(p);
        // The follow-up starts inside the step itself. Action 17, 35 is the same one
        // checkMotionEnd gives when motion 795 finishes.
        if (c.finished && anime != nullptr) {
            startWithDefaultBlend(anime, 795);
            setAction(17, 35);
        }
        return 1;
    case 378: case 955: case 961: case 1163:
        // A player without the ball keeps the wantDir he had. The finished test follows the aim
        // but precedes toward(), so the last update neither turns him nor clears contactState.
        if (isHolder(p) && justPastKey(p, c))
            aimAt(p, ballDirection());
        if (c.finished)
            return stop();
        toward(p);
        st.contactState = 0;
        return upToKey ? stop() : speed(p);
    case 906:
        if (upToKey) {
            toward(p);
        } else {
            absoluteRecordedTurn(p, c, 1);
            speed(p);
        }
        // Then the holder's key-frame aim and the after-key speed rules
        // once more (toward the target and stop before it).
        if (isHolder(p) && justPastKey(p, c))
            aimAt(p, ballDirection());
        if (upToKey) {
            toward(p);
            return stop();
        }
        return speed(p);

    case 923:
        // The running block's turning touch: in the challenge it steps as
        // the mirrored block touch does, elsewhere (a clearance) it plays
        // up to its key and then runs by the speed rules.
        if (endTest(p))
            return stop();
        // Just the number used to choose the step changes to 63; the channel goes on playing 923.
        if (st.action == 2)
            return stepAimFlightControlMotion(63);
        if (upToKey) {
            toward(p);
            return stop();
        }
        return speed(p);

    // ---- aim at the key frame
    case 53: case 56:
        // Both motions aim at the angle in workWordC. They differ up to the key, where 56 moves at
        // touch speed and 53 stops.
        if (justPastKey(p, c))
            aimAt(p, st.workWordC);
        toward(p);
        if (motion == 56 && upToKey)
            return touchSpeed(p, c);
        return upToKey ? stop() : speed(p);
    case 58:
        if (justPastKey(p, c))
            aimAt(p, st.workWordC);
        if (upToKey) {
            toward(p);
            return stop();
        }
        steadyTurn(p, c, 1);
        return speed(p);
    case 31: case 32: case 75: case 81: case 82: case 714: case 1187:
        // The target stays as it is here. Passing wantDir back in serves to work out the turn rate
        // again from the facing reached at the key.
        if (justPastKey(p, c))
            aimAt(p, st.wantDir);
        toward(p);
        return speed(p);
    case 28: case 588: case 702:
        // The aim is set 1536, about 8.4 degrees, to the side given by the mirror sign. closeIn()
        // runs before the key as well, with the steady turn from 135 degrees off.
        if (justPastKey(p, c))
            aimAt(p, static_cast<std::uint16_t>(st.workWordC + c.M * 1536));
        closeIn(p, c, 96);
        return speed(p);
    case 57: case 88: case 487: case 716: case 1155:
        if (justPastKey(p, c))
            aimAt(p, st.workWordC);
        // Past the key, 57 keeps the steady turn while the facing is 135 degrees or more off; the
        // other motions keep it down to 22.5 degrees.
        if (upToKey)
            toward(p);
        else
            closeIn(p, c, motion == 57 ? 96 : 16);
        return speed(p);
    case 67:
        if (justPastKey(p, c))
            aimAt(p, plTurnToward(st.workWordC, st.facing, 16384));
        toward(p);
        return upToKey ? stop() : speed(p);
    case 371: case 373: case 1019: case 1032: case 988: case 994: case 1031:
        if (isHolder(p) && justPastKey(p, c))
            aimAt(p, ballDirection());
        if (upToKey) {
            toward(p);
            return stop();
        }
        if (motion == 988 || motion == 994 || motion == 1031)
            wholeTurn(p, c, -90);
        return speed(p);
    case 1018:
        // Every player aims here: the holder along the ball's direction, anyone else at workWordC.
        if (justPastKey(p, c))
            aimAt(p, isHolder(p) ? ballDirection() : st.workWordC);
        toward(p);
        return upToKey ? stop() : speed(p);

    case 1150:
    case 419: {
        // The keeper's stance and rush motions keep turning toward the
        // facing they were given: the stance by a fixed 4,096, the rush by
        // the rate its starter worked out.
        const std::uint16_t step = motion == 1150 ? 4096 : static_cast<std::uint16_t>(std::abs(st.turnRate));
        st.facing = plTurnTowardScaled(step, st.facing, st.targetFacing);
        return speed(p);
    }
    case 10:
        if (c.finished)
            return stop();
        if (upToKey)
            toward(p);
        else if (c.F < 36)
            turnBy(p, c, 455, 1);
        return speed(p);
    case 14:
        if (upToKey) {
            toward(p);
            return stop();
        }
        if (c.F < 31)
            turnBy(p, c, 546, 1);
        return speed(p);
    case 15: case 403: case 907:
        if (endTest(p))
            return stop();
        if (upToKey)
            toward(p, 4096);
        return speed(p);
    case 60: case 612:
        if (upToKey) {
            toward(p);
            return stop();
        }
        speed(p);
        contactUnlessHolder(p);
        return 1;
    case 72: case 711:
        // This test is strict, unlike upToKey, so the speed rules already run on the key frame
        // itself. endTest() comes after them and its result is not used, so the update in which
        // the motion ends still moves the player.
        if (c.F < c.K) {
            toward(p);
            return stop();
        }
        speed(p);
        endTest(p);
        return 1;
    case 91: case 602:
        toward(p);
        if (upToKey)
            return touchSpeed(p, c);
        speed(p);
        contactUnlessHolder(p);
        return 1;
    case 93:
        toward(p);
        if (upToKey)
            return stop();
        speed(p);
        contactUnlessHolder(p);
        return 1;
    case 201:
        if (endTest(p))
            return stop();
        if (upToKey)
            toward(p);
        return speed(p);
    case 208: case 220: case 222: case 661: case 731: case 218: case 235: case 237: case 253: case 263:
    case 801: case 802: case 926: case 928:
        if (endTest(p))
            return stop();
        if (!upToKey)
            return speed(p);
        if (motion == 218 || motion == 235)
            toward(p, 4096);
        else
            toward(p);
        return touchSpeed(p, c);
    case 209: case 210: case 399: case 515: case 603: case 604: case 605: case 1234: case 1239: case 223:
    case 232:
        // The order of the two conditions matters: for 232 endTest() is not called at all, which
        // also leaves out whatever it does besides returning a result.
        if (motion != 232 && endTest(p))
            return stop();
        if (upToKey) {
            toward(p);
            return stop();
        }
        if (motion == 223 || motion == 232)
            wholeTurn(p, c, 90);
        return speed(p);
    case 249: case 841:
        if (c.finished)
            return stop();
        toward(p);
        return upToKey ? stop() : speed(p);
    case 250:
        if (upToKey)
            toward(p);
        // Both ends count, which makes 17 frames. At one frame per update the turn adds up to 17 *
        // 511 = 8687, a little under 48 degrees.
        if (c.F >= 42 && c.F <= 58)
            st.facing = static_cast<std::uint16_t>(st.facing + c.M * 511);
        return speed(p);
    case 434:
        // A keeper's motion that draws him back to his line: x closes a
        // sixteenth of the way toward it each update.
        speed(p);
        // x settles at -13425 * attackDir. With attackDir 1 and x = -12000 the gap of 1425 shrinks
        // to about 1336, giving x = -12089; later steps get smaller and do not overshoot.
        if (c.F >= 20 && c.F <= 100)
            st.pos[0] = (st.pos[0] * 15.0f - 13425.0f * static_cast<float>(st.attackDir)) / 16.0f;
        return 1;
    case 449: case 927:
        if (upToKey)
            toward(p);
        else
            wholeTurn(p, c, -45);
        speed(p);
        endTest(p);
        return 1;
    case 451: case 452: case 453: case 941: case 942: case 953: case 957: case 959: case 962: case 963:
    case 964: case 965: case 1161: case 1162:
        if (c.finished)
            return stop();
        toward(p);
        st.contactState = 0;
        return upToKey ? stop() : speed(p);
    case 747:
        if (endTest(p))
            return stop();
        if (upToKey) {
            toward(p, 4096);
            return stop();
        }
        return speed(p);
    case 807: case 1206:
        if (upToKey) {
            toward(p);
            return stop();
        }
        recordedTurn(p, c);
        speed(p);
        contactUnlessHolder(p);
        return stop();
    case 862:
        if (!upToKey)
            return speed(p);
        toward(p, 4096);
        return touchSpeed(p, c);
    case 875: case 876: case 877: case 878: case 879: case 880: case 881: case 882: case 883: case 884:
        if (upToKey) {
            // The facing approaches wantDir by the turn rate.
            toward(p);
            // 883 and 884 stand still up to the key, while 875 to 882 already move by the speed
            // rules there.
            if (motion >= 883)
                return stop();
        } else {
            recordedTurn(p, c);
        }
        return speed(p);
    case 900:
        if (upToKey) {
            toward(p);
            return stop();
        }
        wholeTurn(p, c, 30);
        return speed(p);
    case 989: case 995:
        if (upToKey)
            toward(p);
        return c.finished ? stop() : speed(p);
    case 1077: case 1078:
        if (upToKey) {
            toward(p);
            // The copy is renewed each update up to the key and then left alone by this step, so
            // past the key it holds the last speed from before it.
            st.motionSpeed = st.speed;
            return stop();
        }
        return speed(p);

    // ---- braking and boosting
    case 112: case 113: case 114: case 115: case 116: case 117:
        if (upToKey) {
            toward(p, 4096);
            return stop();
        }
        // The loss is light up to the recover frame and heavier after it. Integer division rounds
        // down at each step: 1000 at 99 percent goes to 990, 980, 970, and then at 95 percent to
        // 921.
        brake(p, c.F > c.R ? 95 : 99);
        return stop();
    case 154: case 155: case 156: case 158: case 159: case 162: case 163: case 169: case 174: case 177:
    case 726: case 945:
        toward(p);
        // Three phases: up to the key he just turns, up to and including R he brakes, and past R
        // the speed rules take over. endTest() runs in all three.
        if (c.F > c.K && c.F <= c.R)
            brake(p, 98);
        else if (c.F > c.R)
            speed(p);
        endTest(p);
        return 1;
    case 157: case 160: case 161: case 167: case 170: case 171: case 176:
        if (upToKey) {
            toward(p);
            return stop();
        }
        if (c.F <= c.R) {
            brake(p, 98);
            return stop();
        }
        return speed(p);
    case 417:
        // Here the braking belongs to the first half: speed falls up to the key and the speed
        // rules run after it, while the turn goes on throughout.
        wholeTurn(p, c, -90);
        if (upToKey) {
            brake(p, 98);
            return stop();
        }
        return speed(p);
    case 1020:
        toward(p);
        if (!upToKey)
            brake(p, 90);
        return stop();
    case 205:
        if (c.finished) {
            // The follow-up motion its record names, blended in.
            plMotionReplay(anime);
            if (anime != nullptr)
                anime->setBlend(4, 2);
            setAction(17, 35);
            return stop();
        }
        wholeTurn(p, c, 90);
        brake(p, c.F < 20 ? 95 : 90);
        return stop();
    case 271: case 272: case 273:
        if (upToKey) {
            toward(p, 4096);
            return stop();
        }
        wholeTurn(p, c, motion == 271 ? 225 : 180);
        if (c.F <= c.R) {
            brake(p, 98);
            return stop();
        }
        return speed(p);
    case 614: {
        // Speed gains at least 2 percent an update while below 6400: from 5000, a result of 5040
        // is lifted to 5100. The limit is tested before the lift, so one lift can pass 6400. Below
        // 50 the division gives no gain, so the lift cannot start a player from rest.
        const std::int32_t before = st.speed;
        speed(p);
        const std::int32_t boosted = before * 102 / 100;
        if (st.speed < 6400 && st.speed < boosted)
            st.speed = boosted;
        return 1;
    }

    // ---- steps of other parts
    case 768: case 769: case 772: case 773: case 776: case 1113: case 1115: case 1119: case 1121: case 1125:
    case 1134: case 1136: case 1139: case 1141: case 1145: case 1212: case 1217: case 1223: case 1226:
    case 1227:
        return stepMotionTurnDecay();
    case 376: case 413: case 437: case 607: case 618: case 627: case 640: case 753: case 758: case 759:
    case 760: case 761: case 762: case 767: case 805: case 808: case 972: case 1043: case 1090: case 1092:
    case 1093:
        return stepTurnPassMotion();
    case 1319:
        st.turnRate = static_cast<std::int16_t>(motionTurnStep());
        steadyTurn(p, c, 1);
        return speed(p);

    default:
        return stepAimFlightControlMotion(motion);
    }
}

// The turn-and-pass motions: toward the target up to the key frame, then
// each its own turn and braking.
std::int32_t Player::stepTurnPassMotion()
{
    Player& p = *this;
    // The motion is taken from the context's id rather than a parameter, so it is the channel's
    // motion that picks the case below. A motion needs its number in the caller's case list to get
    // here.
    const Ctx c = gamePlayerMotionContextOf(p);
    if (c.F <= c.K) {
        toward(p);
        return stop();
    }
    // The recover frame itself does not count as past. Cases 376 and 761 test F < R instead, so
    // they run the speed rules one frame earlier, on R itself.
    const bool pastRecover = c.F > c.R;
    switch (c.id) {
    case 376:
        brake(p, 98);
        absoluteRecordedTurn(p, c, -1);
        return c.F < c.R ? stop() : speed(p);
    case 437:
        brake(p, 98);
        builtInTurn(p, c);
        return speed(p);
    case 627:
        builtInTurn(p, c);
        if (!pastRecover) {
            brake(p, 98);
            return stop();
        }
        return speed(p);
    case 758:
        if (c.F < 44)
            turnBy(p, c, 744, -1);
        return speed(p);
    case 759:
        // Brake and turn both go on past the recover frame; there the speed rules follow the brake
        // in the same update.
        brake(p, 98);
        wholeTurn(p, c, -90);
        return pastRecover ? speed(p) : stop();
    case 760: case 767:
        brake(p, 98);
        return speed(p);
    case 761:
        brake(p, 98);
        recordedTurn(p, c);
        return c.F < c.R ? stop() : speed(p);
    case 762:
        brake(p, 98);
        turnBy(p, c, motionTurnStep(), 1);
        return speed(p);
    case 805: case 1043:
        if (pastRecover)
            return speed(p);
        brake(p, 98);
        return stop();
    case 1092: case 1093:
        if (c.id == 1092)
            brake(p, 98);
        // Up to the recover frame 1093 works out its turn step anew each update from wantDir,
        // while 1092 holds its facing and brakes.
        if (!pastRecover) {
            if (c.id == 1093)
                turnBy(p, c, turnPerFrameLeft(st.wantDir), -1);
            return stop();
        }
        // 16380, just under a quarter turn, is spread over the updates between the recover frame
        // and the end. If updatesOf gives 30, each update turns 546.
        turnBy(p, c, 16380 / updatesOf(static_cast<float>(c.N - c.R), c.step), -1);
        return speed(p);
    // Motions 413, 607, 618, 640, 753, 808, 972 and 1090 come here: no turn or brake past the key,
    // just a stop until the recover frame has passed.
    default:
        return pastRecover ? speed(p) : stop();
    }
}

}  // namespace game
