// The linesmen: where each stands along his touch line, his step (walk, run,
// stop, flag signals) and the signals asked of him at a stoppage.
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Magnitudes measured from the pitch centre: the code multiplies them by a sign, or compares them
// with an absolute coordinate, so one value serves both ends and both touch lines.
constexpr float kGoalLineX = 13465.0f;
constexpr float kPenaltyLineX = 9264.0f;
constexpr float kBoxWideZ = 7961.0f;

// Sub-states of the linesman's body.
enum : std::uint16_t {
    // The order matters: isFree treats every value up to kStop as available, so a new sub-state
    // placed among the first three would count as free too.
    kWalk = 0, kRun = 1, kStop = 2, kPose = 3, kHoldFlag = 4, kDeadBall = 5, kDutyWalk = 8, kDutyStop = 9,
    kDutyStand = 10, kHold11 = 11, kToGoalLine = 12, kShootOut = 13
};
// Paces of the run (sub-state 1), kept in the body's work word B.
enum : std::uint16_t { kPaceFast = 3, kPaceSlow = 4, kPaceWalkUp = 10 };
// The flag poses are the officials' gesture motions.
constexpr std::int32_t kFlagPoseBase = 780;
constexpr std::int32_t kKickOffMotion = 1800;

// Zero counts as positive, so a point exactly on the halfway line is given the +x end.
float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

MatchState* match() { return gameMatch(); }

// Without a match state the ball counts as in play.
bool ballDead()
{
    const MatchState* s = match();
    return s != nullptr && s->status.byte(MatchStatus::kStoppageActive) != 0;
}

std::uint8_t stoppageReason()
{
    const MatchState* s = match();
    return s != nullptr ? s->status.byte(MatchStatus::kStoppageReason) : 0;
}

const Ball* theBall()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

// Each linesman keeps his half of the pitch (linesman 0 the -x half); the
// side whose offside line he watches is the one defending that half, which
// changes with the ends.
std::uint8_t sideOfHalf(std::uint8_t half)
{
    const std::uint8_t h = half != 0 ? 1 : 0;
    return gameEndsChanged() ? static_cast<std::uint8_t>(1 - h) : h;
}

Player* playerOfId(std::uint8_t id)
{
    // The id is checked before the lookup, so an id that names no player gives null and callers
    // need just one test.
    if (!gameIsPlayerId(&id))
        return nullptr;
    return gameGetPlayerById(&id);
}

// The default blend of a motion start: 3 frames (mode 2) below the
// cut-scene motions, else 1 frame (mode 0).
void startDefault(gameAnime* a, std::int32_t motion, bool mirror)
{
    if (a == nullptr)
        return;
    // The id tested is the motion the channel holds now, not the one about to start.
    if (a->f.motionId < 2230)
        a->startMotionAt(motion, 0.0f, mirror, 3.0f, 2);
    else
        a->startMotionAt(motion, 0.0f, mirror, 1.0f, 0);
}

}  // namespace

// Works out the spot he should stand on now. The rules run from general to special, and a later
// one overwrites the x or z of an earlier one, so their order is their priority. Here `side` is
// the linesman's half, not a team; sideOfHalf turns it into the defending team.
void Linesman::target(float* outX, float* outZ) const
{
    const MatchState* s = match();
    const Ball* ball = theBall();
    const float sideSign = side == 0 ? -1.0f : 1.0f;
    float x = 0.0f;
    float z = sideSign * static_cast<float>(kLineDistance);
    // The tracked player: the side's offside-line player, or the ball's
    // controller when he attacks beyond him.
    Player* tracked = nullptr;
    const std::uint8_t lineNumber = gameAiLinePlayer(sideOfHalf(side));
    if (lineNumber >= 1 && lineNumber <= 22)
        if (const Manager* m = Manager::current())
            tracked = m->getPlayerRef(lineNumber);
    if (!ballDead() && s != nullptr) {
        if (Player* c = playerOfId(s->ballControllerId); c != nullptr && c->st.side != sideOfHalf(side)) {
            // Multiplying by the attack direction makes larger mean further forward at either end.
            // With direction -1, a controller at x = -9000 gives 9000 and beats a line player at
            // -8500, who gives 8500.
            const float f = static_cast<float>(c->st.attackDir);
            if (tracked == nullptr || f * c->st.pos[0] > f * tracked->st.pos[0])
                tracked = c;
        }
    }
    if (tracked != nullptr)
        x = tracked->st.pos[0];
    // He stays at least 256 units inside his own half. With nobody tracked x is still 0, so this
    // also supplies his default place.
    if (side == 0 && x > -256.0f)
        x = -256.0f;
    if (side == 1 && x < 256.0f)
        x = 256.0f;
    const float bx = ball != nullptr ? ball->pos[0] : 0.0f;
    const float bz = ball != nullptr ? ball->pos[2] : 0.0f;
    // A ball exactly on the halfway line, or no ball at all, gives 0 here and so belongs to both
    // linesmen.
    const bool ballOnHisHalf = bx * sideSign >= 0.0f;
    const float cx = body != nullptr ? body->st.pos[0] : x;
    if (s != nullptr && ballDead()) {
        // For a penalty the ball need only be in his half, whichever touch line it is nearer.
        // Every other restart must also lie on his own side of the pitch's long axis.
        const bool inQuarter = ballOnHisHalf && (s->restartType == kRestartPenalty || bz * sideSign >= 0.0f);
        if (inQuarter) {
            float rx = 0.0f, rz = 0.0f;
            gameGetRestartPosition(&rx, &rz);
            const float towardHalfway = -sgn(rx);
            switch (s->restartType) {
            case kRestartThrowIn:
                // The test uses where his body stands, not the tracked x. With the throw at x =
                // 5000 and his body at 4600 he is sent to 3976, clear of the thrower.
                if (std::fabs(cx - rx) < 1024.0f)
                    x = rx + towardHalfway * 1024.0f;
                break;
            case kRestartCorner: {
                // The taker's lowest ability(0) bit picks the side of the goal line: 640 beyond it
                // (14105) when clear, 640 short of it (12825) when set.
                float a = 1.0f;
                std::uint8_t takerId = s->status.byte(MatchStatus::kRestartTakers);
                if (const Player* t = playerOfId(takerId); t != nullptr && (t->ability(0) & 1) != 0)
                    a = -1.0f;
                x = sgn(bx) * (kGoalLineX + 640.0f * a);
                break;
            }
            case kRestartFreeKick:
                // For a wide free kick near him he moves 2048 along the line, toward halfway from
                // a deep spot and toward the goal line otherwise: a kick at x = 10000 sends him to
                // 7952, one at 5000 to 7048.
                if (std::fabs(rz) >= kBoxWideZ && std::fabs(cx - rx) < 1024.0f)
                    x = rx + (std::fabs(rx) >= kPenaltyLineX ? towardHalfway : -towardHalfway) * 2048.0f;
                break;
            case kRestartPenalty: x = sideSign * kGoalLineX; break;
            default: break;
            }
        }
    }
    // The shoot-out places replace whatever the tracking and restart rules chose. In sub-phase 12
    // just x changes, so both men stay on their touch lines level with halfway.
    if (s != nullptr && s->restartKind == 8) {
        const Manager* m = Manager::current();
        if (m != nullptr && m->subPhase == 12) {
            x = 0.0f;
        } else if (side == 1) {
            x = -kGoalLineX;
            z = -6944.5f;
        } else {
            x = 1024.0f;
            z = 640.0f;
        }
    }
    if (ballDead() && stoppageReason() == 2) {
        x = side == 0 ? -6732.5f : 6732.5f;
        z = side == 0 ? -9241.0f : 9241.0f;
    }
    const Manager* m = Manager::current();
    // Both linesmen line up with player reference 0, one on each side of him in x and equally
    // offset in z.
    if (ballDead() && stoppageReason() == 1 && m != nullptr && (gameMatchPresentationFlags() & (0x200u | 0x800u)) != 0) {
        const Player* ref = m->getPlayerRef(0);
        if (ref != nullptr) {
            z = ref->st.pos[2] + 512.0f;
            x = ref->st.pos[0] + (side == 1 ? 460.8f : -460.8f);
        }
    }
    if (!ballDead() && ball != nullptr && ball->touchKind == 9 && ballOnHisHalf)
        x = sideSign * kGoalLineX;
    *outX = x;
    *outZ = z;
}

// Puts him straight on his target spot without walking there, and drops any signal in progress. He
// is left in kDeadBall, so isFree answers false until a later step moves him on.
void Linesman::placeForKickOff()
{
    if (body == nullptr)
        return;
    Player& b = *body;
    if (b.anime != nullptr)
        startDefault(b.anime, kKickOffMotion, b.anime->f.mirror != 0);
    float x = 0.0f, z = 0.0f;
    // target reads the body's present x for some restarts, so it has to run before the position is
    // overwritten.
    target(&x, &z);
    b.st.pos[0] = x;
    b.st.pos[1] = 0.0f;
    b.st.pos[2] = z;
    b.st.targetX = x;
    b.st.targetZ = z;
    std::uint16_t facing = 0;
    const MatchState* s = match();
    const Ball* ball = theBall();
    const float sideSign = side == 0 ? -1.0f : 1.0f;
    const bool inQuarter = ball != nullptr && ball->pos[0] * sideSign >= 0.0f && ball->pos[2] * sideSign >= 0.0f;
    // He turns to the restart point for the shoot-out or a corner in his own quarter; otherwise he
    // keeps facing 0.
    if (s != nullptr && (s->restartKind == 8 || (ballDead() && s->restartType == kRestartCorner && inQuarter))) {
        float rx = 0.0f, rz = 0.0f;
        gameGetRestartPosition(&rx, &rz);
        facing = b.angleToPoint(rx, rz);
    }
    b.st.facing = facing;
    b.st.moveDir = facing;
    signalKind = 0;
    flagHand = 0;
    flagPending = 1;
    b.st.subState = kDeadBall;
}

bool Linesman::isFree() { return body != nullptr && body->st.subState <= kStop && signalKind == 0; }

// Turns a signal code into a flag pose and decides when it starts: at once, after stopping, or
// after a run to the goal line. Codes outside 1 to 6 are ignored. signalKind stays set until the
// pose ends, which keeps isFree false meanwhile.
void Linesman::signal(std::int32_t code)
{
    if (body == nullptr || code < 1 || code > 6)
        return;
    Player& b = *body;
    signalKind = static_cast<std::uint8_t>(code);
    const float goalX = sgn(b.st.pos[0]) * kGoalLineX;
    switch (code) {
    case 3:
    case 4:
        // Codes 3 and 4 have a second pose for a linesman still far from the goal line. At x =
        // 12000 he is 1465 away and takes pose 1 or 3 here; at 10000 he is 3465 away, so he takes
        // 2 or 4 and runs first.
        if (std::fabs(goalX - b.st.pos[0]) >= 1536.0f) {
            flagPose = code == 3 ? 2 : 4;
            b.st.subState = kToGoalLine;
            return;
        }
        flagPose = code == 3 ? 1 : 3;
        break;
    case 5: flagPose = 6; break;
    case 6: flagPose = 7; break;
    default: flagPose = static_cast<std::uint8_t>(code == 1 ? 8 : 9); break;
    }
    // Nearly standing, or running fast more than 1024 short of the goal line, he starts the pose
    // at once. Otherwise he goes through kStop, which finds signalKind set and starts the same
    // pose once he is still.
    if (b.st.speed <= 1024 || (b.st.speed > 2560 && std::fabs(b.st.pos[0]) < 12441.0f)) {
        if (b.anime != nullptr)
            startDefault(b.anime, kFlagPoseBase + flagPose, false);
        b.st.subState = kPose;
    } else {
        b.st.subState = kStop;
    }
}

// One update: the target is worked out afresh, one sub-state runs, then timers and motion channel
// follow. The switch is entered once, so a sub-state set here takes effect at the next call.
void Linesman::step()
{
    // The body's own update rests while it has no channel or is not shown;
    // this step stands in for that update and rests with it.
    if (body == nullptr || body->st.loaded == 0 || body->st.active == 0)
        return;
    Player& b = *body;
    const MatchState* s = match();
    float tx = 0.0f, tz = 0.0f;
    target(&tx, &tz);
    b.st.targetX = tx;
    b.st.targetZ = tz;
    const std::int32_t d = b.distToPointInt(tx, tz);
    const std::uint16_t a = b.angleToPoint(tx, tz);
    const Ball* ball = theBall();
    if (ball != nullptr)
        b.st.ballAngle = b.angleToPoint(ball->pathX[0], ball->pathZ[0]);
    // A missing channel counts as finished, so the pose sub-states cannot wait for ever.
    const bool poseEnded = b.anime == nullptr || b.anime->isFinished();
    switch (b.st.subState) {
    case kWalk:
        b.walkToward(a);
        // Running starts at 384 but ends below 128, and the gap keeps him from switching back and
        // forth. Clearing countB makes the first run step choose a pace at once.
        if (d >= 384) {
            b.st.workWordB = kPaceSlow;
            b.st.countB = 0;
            b.st.subState = kRun;
        }
        break;
    case kRun: {
        std::int32_t t = 512;
        const std::uint8_t lineNumber = gameAiLinePlayer(sideOfHalf(side));
        const Manager* m = Manager::current();
        if (const Player* q = (m != nullptr && lineNumber >= 1 && lineNumber <= 22) ? m->getPlayerRef(lineNumber) : nullptr)
            if (q->st.speed > 3839 && (static_cast<std::uint16_t>(q->st.moveDir + 0x1000) & 0x7FFF) < 0x2000)
                t = 320;
        // The pace is reconsidered only when countB is 0. With a table value of 8 it is reloaded
        // with 12, or 20 for the walk-up.
        if (b.st.countB == 0) {
            const std::uint8_t f8 = s != nullptr ? s->clock.framesTable[8] : 8;
            b.st.countB = static_cast<std::uint8_t>(3 * f8 / 2);
            if (d < 192) {
                b.st.workWordB = kPaceWalkUp;
                b.st.countB = static_cast<std::uint8_t>(b.st.countB + f8);
            } else if (b.st.workWordB == kPaceFast) {
                if (d < t)
                    b.st.workWordB = kPaceSlow;
            } else if (b.st.workWordB == kPaceSlow) {
                // The extra 128 separates the two changes of pace: with t = 512, fast drops to
                // slow below 512 and slow rises to fast from 640.
                if (d >= t + 128)
                    b.st.workWordB = kPaceFast;
            } else {
                b.st.workWordB = kPaceSlow;
            }
        }
        if (b.st.workWordB == kPaceWalkUp)
            b.walkToward(a);
        else
            b.steerRun(a, a, b.st.workWordB == kPaceFast ? 5 * t + 5888 : 5 * t + 1280, d);
        if (d < 128)
            b.st.subState = kStop;
        // Tested after the stop check, so it wins when he arrives during such a stoppage.
        if (ballDead() && (stoppageReason() == 2 || stoppageReason() == 4))
            b.st.subState = kDutyWalk;
        break;
    }
    case kStop:
        if (b.standStill(0) != 0) {
            b.st.speed = 0;
            if (signalKind != 0) {
                if (b.anime != nullptr)
                    startDefault(b.anime, kFlagPoseBase + flagPose, false);
                b.st.subState = kPose;
            } else {
                b.st.subState = kWalk;
            }
        }
        break;
    case kPose:
        if (poseEnded) {
            // Clearing the signal here is what makes him free again once he is back in kWalk.
            signalKind = 0;
            b.st.speed = 0;
            b.st.subState = kWalk;
        }
        break;
    case kHoldFlag:
        if (poseEnded)
            b.st.subState = kWalk;
        break;
    // A sorting state: he leaves for kWalk or kShootOut as the restart demands, and waits here for
    // a kick-off or a corner in his own quarter.
    case kDeadBall:
        if (!ballDead()) {
            b.st.subState = kWalk;
        } else if (s != nullptr && s->restartKind == 8) {
            b.st.subState = kShootOut;
        } else if (s != nullptr && s->restartType != kRestartCorner && s->restartType != kRestartKickOff) {
            b.st.subState = kWalk;
        } else if (s != nullptr && s->restartType == kRestartCorner && ball != nullptr) {
            const float sideSign = side == 0 ? -1.0f : 1.0f;
            if (!(ball->pos[0] * sideSign >= 0.0f && ball->pos[2] * sideSign >= 0.0f))
                b.st.subState = kWalk;
        }
        break;
    case kDutyWalk:
        b.walkToward(a);
        if (d < 128) {
            // A signal still waiting is dropped on arrival.
            signalKind = 0;
            b.st.subState = kDutyStop;
        }
        break;
    case kDutyStop:
        if (b.standStill(0) != 0)
            b.st.subState = kDutyStand;
        break;
    case kDutyStand:
    case kHold11:
    case kShootOut:
        // He goes back through kDeadBall, which sends him to kWalk at the next step if the ball is
        // still in play.
        if (!ballDead())
            b.st.subState = kDeadBall;
        break;
    case kToGoalLine: {
        const float goalX = sgn(b.st.pos[0]) * kGoalLineX;
        // Heading 0 points toward +x and 0x8000 toward -x, so he runs parallel to the touch line
        // whatever his target is.
        const std::uint16_t along = goalX > 0.0f ? 0x0000 : 0x8000;
        b.steerRun(along, along, 6400, static_cast<std::int32_t>(std::fabs(goalX - b.st.pos[0])));
        // The same 1536 limit as in signal, which has already chosen the pose for this case.
        if (std::fabs(goalX - b.st.pos[0]) < 1536.0f) {
            if (b.anime != nullptr)
                startDefault(b.anime, kFlagPoseBase + flagPose, false);
            b.st.subState = kPose;
        }
        break;
    }
    default: break;
    }
    b.tickTimers();
    if (b.anime != nullptr)
        b.anime->syncPlayer();
}

bool Linesman::handleMessage(sysActorMessage* message)
{
    if (message == nullptr || body == nullptr)
        return true;
    switch (message->code) {
    case 0x300000B:
    case 0x300000C:
    // Each of these codes runs step instead of reaching the body, so the body's own update does
    // not move him a second time.
    case 0x300000D: step(); return false;
    case 0x300000E: return false;
    default: return Official::handleMessage(message);
    }
}

// The linesmen's signals when the match enters the dead-ball state.
void gameLinesmenSignalStoppage(std::int32_t reason, std::int32_t outKind, float x, float z)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return;
    Linesman* const* l = m->referees->linesmen;
    // Works for x and z alike, because linesman 0 has both the -x half and the -z touch line. A
    // coordinate of exactly 0 goes to linesman 0.
    auto ofHalf = [l](float at) { return l[at > 0.0f ? 1 : 0]; };
    switch (reason) {
    case 3:
        if (outKind == 3 || outKind == 4) {
            if (Linesman* s = ofHalf(x))
                s->signal(4);
        } else if (outKind == 5 || outKind == 6) {
            if (Linesman* s = ofHalf(x))
                s->signal(3);
        } else if (outKind == 1 || outKind == 2) {
            // The flag points the way the side given the throw attacks:
            // code 2 toward +x (side 0's way in the first half), 1 toward -x.
            if (Linesman* s = ofHalf(z))
                s->signal(gameSideAttackDir(outKind == 1 ? 0 : 1) > 0 ? 2 : 1);
        }
        break;
    case 4:
        // He signals only for a spot far enough from the long axis and when he already stands
        // within 1536 of it along the line.
        if (std::fabs(z) >= 4520.0f)
            if (Linesman* s = ofHalf(x); s != nullptr && s->body != nullptr && std::fabs(s->body->st.pos[0] - x) <= 1536.0f)
                s->signal(6);
        break;
    case 5:
        // signal itself would overwrite one in progress, so this code is sent only to a linesman
        // who is free.
        if (Linesman* s = ofHalf(x); s != nullptr && s->isFree())
            s->signal(5);
        break;
    default: break;
    }
}

}  // namespace game
