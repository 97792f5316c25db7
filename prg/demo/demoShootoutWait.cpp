// Scene action 73: the starters while the shoot-out waits. A per-player
// state machine picks at random what each does next, with caps that keep
// the picture varied: at most three jog in on 1058, three pairs, one player
// per ball exercise and one or two players per waiting spot.
#include "prg/demo/demoShootoutWait.h"

#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoGestures.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using game::DemoPlayer;

constexpr std::int32_t kFlagWaiting = 1;  // may choose activities
constexpr std::int32_t kFlagHeading = 2;  // heading for a target (may leave)
constexpr std::int32_t kFlagTakesPart = 4;
constexpr float kWithin100Degrees = 18204.44f;
// The ball prop's model file: the warm-up balls share it.
constexpr std::uint32_t kBallResource = sysFileIdIndex(sysFileIdWarmUpBall);
constexpr std::uint8_t kBallPropType = 4;

// The six waiting spots of a team: base x, base z, x range.
constexpr float kSpots[6][3] = {
    {512.0f, 384.0f, 896.0f},   {-512.0f, 384.0f, 1024.0f},  {-1152.0f, 384.0f, 896.0f},
    {512.0f, 1152.0f, 896.0f},  {-512.0f, 1152.0f, 1024.0f}, {-1152.0f, 1152.0f, 896.0f},
};

std::uint32_t fps() { return game::gameFps(); }

// Without a match this is 0, so the 30-second test in demoWarmUpStep does not fire.
std::uint32_t phaseFrames()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->phaseFrames : 0;
}

// 0 live, 1 run 30 s ahead at the opening, 2 placed at the spots and shown
// at 30 s: the shoot-out's fast-forward byte.
std::uint8_t waitingMode() { return demoShootoutByte(game::ShootoutState::kFastForward); }

float R(float n) { return demoRandomBelow(n); }

std::int32_t motionOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }
bool ended(const DemoPlayer* p) { return p->anime != nullptr && p->anime->isFinished(); }

std::int32_t endFrameOf(std::int32_t motion)
{
    // An unknown motion gives end frame 0 rather than a failure.
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(motion));
    return m != nullptr ? m->rangeEnd() : 0;
}

// Both bytes must be 0 for the player to count as present, whatever the name of the first
// suggests. A player without squad data is not present.
bool present(const game::Player* p)
{
    return p->data != nullptr && p->data->byte(game::SquadEntry::kAvailable) == 0 && p->data->byte(64) == 0;
}

bool keeper(const DemoPlayer* p) { return p->st.role == 0; }
std::uint32_t teamRow(const DemoPlayer* p) { return p->st.slot >= 12 ? 1u : 0u; }

// The default blend: 3 frames in mode 2 below motion 2230, else 1 frame.
void playDefault(DemoPlayer* p, std::int32_t m, float start = 0.0f)
{
    if (p->anime == nullptr)
        return;
    // The motion now playing selects the blend, not the new one: going from 3015 to 1461 takes 1
    // frame in mode 0, going from 1461 to 3015 takes 3 frames in mode 2. The current mirror is
    // carried over, so callers that need another side must set it themselves.
    const bool cut = p->anime->f.motionId >= 2230;
    p->anime->startMotionAt(m, start, p->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

void setBlend8(DemoPlayer* p)
{
    if (p->anime != nullptr)
        p->anime->setBlend(8, 2);
}

void faceToward(DemoPlayer* p, float x, float z) { p->st.targetFacing = p->angleToPoint(x, z); }

void turn(DemoPlayer* p) { game::demoActorTurnByMotion(p); }

void cappedTurn(DemoPlayer* p) { game::demoActorTurnByMotionCapped(p); }

void nextMotion(DemoPlayer* p)
{
    if (p->anime != nullptr)
        plMotionReplay(p->anime);
}

// The frames of the motion the channel plays (at least 0).
std::int32_t framesOf(const DemoPlayer* p)
{
    return p->anime != nullptr ? anmArcEntryFrames(static_cast<std::uint32_t>(p->anime->f.motionId)) : 0;
}

// Visits both teams in line-up order, skipping missing teams and players that are not DemoPlayers.
// There is no early exit, so a search has to remember its hit and ignore the rest.
template <typename F>
void forStarters(F f)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (game::TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos)
            if (DemoPlayer* p = dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(t, pos)))
                f(p, pos);
    }
}

DemoPlayer* bySlot(std::int32_t slot)
{
    // Slot 0 means no partner, which is why it gives null here together with anything outside
    // 1..22.
    game::Manager* m = game::Manager::current();
    if (m == nullptr || slot <= 0 || slot > 22)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->getPlayerRef(static_cast<std::uint32_t>(slot)));
}

void pickIdle(DemoPlayer* p);
void startStretch(DemoPlayer* p);

void startJog(DemoPlayer* p)
{
    playDefault(p, 1466, static_cast<float>(gameRandomBelow(2 * endFrameOf(1058))));
    demoWarmUpPickTarget(p);
    p->st.facing = p->angleToPoint(p->st.targetX, p->st.targetZ);
    p->st.moveDir = p->st.facing;
    p->st.targetFacing = p->st.facing;
    p->st.subState = 2;
    game::demoActorResetMove(p, 1);
}

void startBallDrill(DemoPlayer* p, std::int32_t motion, std::uint16_t facing, std::uint32_t extra, std::uint8_t mirror)
{
    // playDefault keeps the old mirror, so the wanted side is written after the motion has
    // started.
    playDefault(p, motion);
    if (p->anime != nullptr)
        p->anime->f.mirror = mirror;
    // The turn spread over twice the motion's first key window.
    std::int32_t window = 0;
    if (const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(motion)))
        window = m->rangeEnd() - m->startFrame();
    demoSetTurnRate(p->st.targetFacing, p, 2 * window);
    // With R(512) between 0 and 511 the start z lies between 7962 and 8473.
    p->st.pos[2] = 8729.0f - R(512.0f) - 256.0f;
    p->st.facing = facing;
    p->st.moveDir = facing;
    demoWarmUpPickTarget(p);
    faceToward(p, p->st.targetX, p->st.targetZ);
    p->demo.bytes[1] = 255;
    p->st.subState = 6;
    // The ball is optional: without the extras or the prop the player still goes through the drill
    // in sub-state 6, just with no ball attached.
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    demoCompanion* ball = dynamic_cast<demoCompanion*>(x->prop(extra >= 30 ? 0 : extra));
    if (ball == nullptr)
        return;
    ball->attach(p);
    ball->setKeep();
    ball->play(static_cast<std::int32_t>(sysFileIdIndex(sysFileIdWarmUpBallAnim0) + extra), 0.0f, false, 0.0f);
    ball->animating = 1;
    ball->setVisible(true);
}

// The timed move: false before the side's time limit.
bool timedMove(DemoPlayer* p, float limit0, float limit1, int mode)
{
    // Side 1 uses limit1 and the other side limit0. With limits 0 and 10, side 0 may move at once,
    // while side 1 waits 10 seconds, or 600 frames at 60 a second.
    const float limit = p->st.side == 1 ? limit1 : limit0;
    if (static_cast<float>(demoWarmUpFrames(p)) < static_cast<float>(fps()) * limit)
        return false;
    if (mode == 0) {
        demoWarmUpPickTarget(p);
        faceToward(p, p->st.targetX, p->st.targetZ);
        demoWarmUpFlags(p) |= kFlagWaiting;
        // One draw in ten gives scene kind 0, which startStretch plays in place first through
        // 1370. The other nine give kind 2 and the heading flag that tryLeave asks for.
        if (sysRandomNext() % 10u == 0) {
            p->demo.sceneKind = 0;
        } else {
            demoWarmUpFlags(p) |= kFlagHeading;
            p->demo.sceneKind = 2;
            p->st.gaitState = 0;
        }
        startStretch(p);
        return true;
    }
    // The target doubles as the marker that the move has been made: it is set to -12825, which is
    // below -10649, so a later call falls through and returns false.
    if (mode == 1 && p->st.targetX > -10649.0f) {
        p->st.targetX = -12825.0f;
        p->st.targetZ = p->st.slot == 1 ? -5160.0f : 0.0f;
        faceToward(p, p->st.targetX, p->st.targetZ);
        game::demoActorResetMove(p, (sysRandomNext() & 1u) != 0 ? 2 : 1);
        p->demo.flags |= 1u;
        p->demo.faceX = 0.0f;
        p->demo.faceZ = p->st.targetZ;
        game::demoActorSetAnimMode(p, 4);
        p->st.subState = 3;
        return true;
    }
    return false;
}

void startStretch(DemoPlayer* p)
{
    // The mirror must be set before the motion starts, because demoPlayMotionBlend8 passes on the
    // mirror the channel has at that moment.
    demoFaceTurnSide(p);
    if (p->demo.sceneKind == 0) {
        demoPlayMotionBlend8(p, 1370, 0.0f);
        p->st.subState = 10;
    } else if (p->demo.sceneKind == 2) {
        // Angles run 65536 to the full turn, so 100 degrees is 18204.44. A target within that
        // angle gets 1418, a wider turn 1420.
        const bool near = static_cast<float>(plAngleDiff(p->st.targetFacing, p->st.facing)) < kWithin100Degrees;
        demoPlayMotionBlend8(p, near ? 1418 : 1420, 0.0f);
        p->st.subState = 11;
    }
}

void pickIdle(DemoPlayer* p)
{
    // Only a player with the waiting flag can skip the idle motion; one time in five he goes
    // straight to the choosing sub-state 4. The others enter sub-state 1 and reach 4 when their
    // motion has ended.
    if ((demoWarmUpFlags(p) & kFlagWaiting) != 0 && sysRandomNext() % 5u == 0) {
        playDefault(p, 1461);
        p->st.speed = 0;
        p->st.subState = 4;
        return;
    }
    // Only the remainder 99 passes, so an outfield player gets 2561 in 1 of 100 draws. Keepers do
    // not use up a draw here.
    if (!keeper(p) && sysRandomNext() % 100u > 98u) {
        playDefault(p, 2561);
        p->st.subState = 1;
        return;
    }
    static const std::int32_t kIdle[4] = {3015, 3005, 3053, 3055};
    playDefault(p, kIdle[sysRandomNext() % 4u]);
    p->st.subState = 1;
}

std::uint16_t towardCentreSpread(DemoPlayer* p, std::uint32_t mask)
{
    // The spread is up to mask units either side of the direction to (-13465, 0), so mask must be
    // a power of two less one. 4095 gives about 22.5 degrees, 255 about 1.4. The cast wraps the
    // result into one full turn.
    const std::uint16_t a = p->angleToPoint(-13465.0f, 0.0f);
    const std::uint32_t d = sysRandomNext() & mask;
    return static_cast<std::uint16_t>(sysRandomNext() % 100u >= 50u ? a + d : a - d);
}

// Runs after pickIdle, so returning without a choice leaves the player in the idle already picked
// for him; a jog or a drill overrides it.
void firstChoice(DemoPlayer* p)
{
    if ((demoWarmUpFlags(p) & kFlagTakesPart) == 0)
        return;
    const std::uint32_t r = sysRandomNext() % 10u;
    const float dir = static_cast<float>(p->st.attackDir);
    if (waitingMode() == 2) {
        // Places the player directly instead of letting him walk. For a keeper with attackDir 1
        // this gives x from -1024 to -1279 and z from -384 to -1663.
        if (keeper(p)) {
            p->st.pos[0] = -1024.0f - R(256.0f);
            p->st.pos[2] = -dir * (384.0f + R(1280.0f));
        } else {
            demoWarmUpPickTarget(p);
            p->st.pos[0] = p->st.targetX;
            p->st.pos[2] = p->st.targetZ;
        }
        p->st.speed = 0;
        const std::uint16_t a = p->angleToPoint(-13465.0f, 0.0f);
        const std::uint32_t d = sysRandomNext() % 6144u;
        p->st.facing = static_cast<std::uint16_t>(sysRandomNext() % 100u >= 50u ? a + d : a - d);
        p->st.moveDir = p->st.facing;
        // Two draws in ten send an outfield player jogging from the spot he was just placed on.
        // His own spot already counts him, so startJog picks a different one if any has room.
        if (r <= 1 && !keeper(p))
            startJog(p);
        return;
    }
    // The first player of side 0 keeps his idle.
    if (p->st.slot == 1)
        return;
    const std::int32_t jogging = demoWarmUpMotionCount(1058);
    if (r >= 7 && jogging < 3) {
        p->st.targetX = -dir * (2048.0f + 640.0f * static_cast<float>(jogging) + static_cast<float>(gameRandomSigned(512)));
        p->st.targetZ = 8729.0f - R(1536.0f) - 768.0f;
        demoWarmUpFlags(p) |= kFlagWaiting | kFlagHeading;
        startJog(p);
        return;
    }
    // Reached by draws 3 to 6, and by 7 to 9 once the jog limit is met. Testing that nobody plays
    // the exercise keeps it to one player. The third argument is the ball prop's index and must
    // match the mapping in ballStep.
    if (r >= 3 && waitingMode() == 0 && demoLaneFree(p)) {
        const std::uint8_t b = static_cast<std::uint8_t>(sysRandomNext() & 1u);
        if (demoWarmUpMotionCount(2558) == 0)
            startBallDrill(p, 2558, 49152, 0, 0);
        else if (demoWarmUpMotionCount(2560) == 0)
            startBallDrill(p, 2560, b != 0 ? 32768 : 0, 2, b);
        else if (demoWarmUpMotionCount(2559) == 0)
            startBallDrill(p, 2559, static_cast<std::uint16_t>(8192 + 16384 * b), 1, b);
    }
}

// Sub-state 0 lasts a single step: pickIdle moves on to 1 or 4, and firstChoice may then change
// that to 2 or 6. The work words are cleared first because the flags, partner and spot are read by
// the choices that follow.
void begin(DemoPlayer* p)
{
    p->st.speed = 0;
    demoWarmUpFrames(p) = 0;
    demoWarmUpFlags(p) = 0;
    if (waitingMode() != 2)
        p->setActive(1);
    demoWarmUpFlags(p) |= kFlagTakesPart;
    p->st.targetX = 0.0f;
    p->st.targetZ = 0.0f;
    demoWarmUpPartner(p) = 0;
    demoWarmUpSpot(p) = 0;
    if (p->anime != nullptr)
        p->anime->f.mirror = 0;
    p->st.targetFacing = 0;
    demoSetTurnRate(0, p, 1);
    p->demo.sceneKind = 0;
    p->st.subState = 0;
    p->st.gaitState = 0;
    p->loopCount = 0;
    // Starts the clock at 45 seconds, beyond the latest keeper limit of 36, so a keeper may take
    // his timed move at his first choice. The waiting flag opens the choices that otherwise wait
    // for timedMove.
    if (waitingMode() == 2) {
        demoWarmUpFlags(p) |= kFlagWaiting;
        demoWarmUpFrames(p) = static_cast<std::int32_t>(fps() * 45u);
    }
    pickIdle(p);
    if (p->anime != nullptr && p->anime->f.motionId != 1058) {
        // A random start frame keeps players who drew the same idle from moving in step.
        const std::int32_t frame = gameRandomBelow(endFrameOf(p->anime->f.motionId));
        p->anime->setFrame(static_cast<float>(frame));
    }
    firstChoice(p);
}

void stop(DemoPlayer* p)
{
    p->st.speed = 1648;
    p->st.targetFacing = towardCentreSpread(p, 4095);
    // The motion is remembered so that the 8-frame blend is set only when playDefault really
    // changed it; a player already on 1058 keeps his blend.
    const std::int32_t before = motionOf(p);
    playDefault(p, 1058);
    p->runToward(p->st.targetFacing);
    p->st.subState = 8;
    if (motionOf(p) != before)
        setBlend8(p);
}

// Turns a jog into a departure through 1317. It needs the heading flag, z above 4608 and a facing
// within 4096 units (22.5 degrees) of the target, and then passes 6 draws in 100.
bool tryLeave(DemoPlayer* p)
{
    const game::Manager* m = game::Manager::current();
    if (p->demo.sceneKind == 1 || m == nullptr || m->phase != 1 || m->subPhase != 3 || p->anime == nullptr)
        return false;
    if (!p->anime->isAtRatio(2058.0f) || (demoWarmUpFlags(p) & kFlagHeading) == 0 || p->st.pos[2] <= 4608.0f)
        return false;
    if (plAngleDiff(p->st.targetFacing, p->st.facing) >= 4096 || sysRandomNext() % 100u > 5u)
        return false;
    demoFaceTurnSide(p);
    demoPlayMotionBlend8(p, 1317, 0.0f);
    p->st.subState = 9;
    return true;
}

float distanceToTarget(const DemoPlayer* p)
{
    const float dx = p->st.targetX - p->st.pos[0], dz = p->st.targetZ - p->st.pos[2];
    return std::sqrt(dx * dx + dz * dz);
}

void jogStep(DemoPlayer* p)
{
    game::demoActorMoveTo(p, p->st.targetX, p->st.targetZ);
    // A successful tryLeave has already changed the sub-state, so the arrival tests must not run
    // after it and call stop.
    if (tryLeave(p))
        return;
    const float d = distanceToTarget(p);
    if (demoWarmUpPartner(p) == 0) {
        if (d < 256.0f) {
            stop(p);
            return;
        }
        // Catches a player who missed the 256-unit circle. With attackDir 1 the spots reach down
        // to z -1919, so -1920 lies just past them; with attackDir -1 they begin at z 384.
        if (!keeper(p) && ((p->st.attackDir == -1 && p->st.pos[2] <= 384.0f) ||
                           (p->st.attackDir == 1 && p->st.pos[2] <= -1920.0f)))
            stop(p);
        return;
    }
    // A paired player has to come closer, within 64 units, since he stands beside his partner.
    // Within 256 he also stops if the target is more than a quarter turn off his facing, so he
    // does not circle it.
    if ((d < 256.0f && plAngleDiff(p->st.targetFacing, p->st.facing) > 16383) || d < 64.0f)
        stop(p);
}

void turnMotion1050(DemoPlayer* p, std::uint16_t target, bool blend8)
{
    if (blend8)
        demoPlayMotionBlend8(p, 1050, 0.0f);
    else
        playDefault(p, 1050);
    // The frame count is read after the motion has started, because framesOf looks at the motion
    // now playing. A motion of 60 frames spreads the turn over 58.
    p->st.targetFacing = target;
    p->st.subState = 5;
    demoSetTurnRate(target, p, framesOf(p) - 2);
}

void stopStep(DemoPlayer* p)
{
    const std::int32_t m = motionOf(p);
    // The run motion is kept until the speed has fallen to 576. Only then does 1461 blend in with
    // the speed set to 0, and standStill decides when the rest may follow.
    if ((m == 1058 || m == 1065) && p->st.speed <= 576) {
        demoPlayMotionBlend8(p, 1461, 0.0f);
        p->st.speed = 0;
    }
    if (p->standStill(0) == 0)
        return;
    demoWarmUpFlags(p) &= ~kFlagHeading;
    p->st.gaitState = 0;
    if ((demoWarmUpPartner(p) != 0 && demoWarmUpPairedCount() < 3) ||
        plAngleDiff(p->st.targetFacing, p->st.facing) >= 4096) {
        // demoFaceTurnSide comes second because it compares the facing with the targetFacing that
        // turnMotion1050 has just set.
        turnMotion1050(p, towardCentreSpread(p, 255), true);
        demoFaceTurnSide(p);
        p->st.speed = 0;
        return;
    }
    p->st.targetX = 0.0f;
    p->st.targetZ = 0.0f;
    p->st.speed = 0;
    pickIdle(p);
    setBlend8(p);
}

void partnerRule(DemoPlayer* p)
{
    if (demoWarmUpPartner(p) != 0 && demoWarmUpPairedCount() < 3) {
        // The wrapped subtraction tests for facings from 24576 to 40960, which is 45 degrees
        // either side of 32768. Facing 30000 gives 5424 and passes; facing 20000 wraps to 60960
        // and leads to another turn, after which sub-state 5 asks this rule again.
        if (static_cast<std::uint16_t>(p->st.facing - 24576) <= 16384) {
            playDefault(p, 1362);
            p->st.speed = 0;
            p->st.subState = 7;
        } else {
            turnMotion1050(p, 32768, false);
        }
        return;
    }
    playDefault(p, 1461);
    p->st.speed = 0;
    p->st.subState = 4;
}

// Makes one choice each time a motion has ended. The tests are tried in order, each with its own
// draw, so a later branch gets only what the earlier ones left.
void outfieldChoice(DemoPlayer* p)
{
    if (!ended(p))
        return;
    if ((demoWarmUpFlags(p) & kFlagWaiting) == 0) {
        timedMove(p, 0.0f, 10.0f, 0);
        return;
    }
    if (demoWarmUpPartner(p) != 0) {
        DemoPlayer* partner = bySlot(demoWarmUpPartner(p));
        // Once three players stand in sub-state 7, a link to a partner who is not among them is
        // dropped, which lets the player make the choices of an unpaired one again.
        if (demoWarmUpPairedCount() > 2 && (partner == nullptr || partner->st.subState != 7)) {
            demoWarmUpPartner(p) = 0;
            p->demo.bytes[1] = 0;
        }
    }
    if (sysRandomNext() % 100u < 50u) {
        pickIdle(p);
        return;
    }
    const bool partnered = demoWarmUpPartner(p) != 0;
    // The draw comes before the partner test and is used up even for a paired player. Swapping the
    // two would change the random sequence for everything drawn later.
    if (sysRandomNext() % 100u < 2u && !partnered) {
        demoWarmUpPickTarget(p);
        faceToward(p, p->st.targetX, p->st.targetZ);
        p->st.gaitState = 0;
        p->demo.sceneKind = 2;
        startStretch(p);
        return;
    }
    const std::uint8_t pairingSide = demoShootoutByte(demoShootoutBytes::kPairingSide);
    // With the earlier draws counted in, an unpaired player of the pairing side looks for a
    // partner in about 24 of 100 choices (0.5 x 0.98 x 0.5), provided the count allows it.
    if (sysRandomNext() % 100u < 50u && !partnered && demoWarmUpPairedCount() < 3 && p->st.side == pairingSide) {
        if (demoWarmUpFindPartner(p)) {
            faceToward(p, p->st.targetX, p->st.targetZ);
            p->st.subState = 2;
            p->demo.bytes[1] = 255;
            game::demoActorResetMove(p, 1);
        } else {
            pickIdle(p);
        }
        return;
    }
    if (sysRandomNext() % 100u < 50u && partnered && demoWarmUpPairedCount() < 3) {
        DemoPlayer* partner = bySlot(demoWarmUpPartner(p));
        // The partner who was chosen joins only after the other has arrived and stands in
        // sub-state 7. His small turn on 1050 leads through sub-state 5 to partnerRule, which puts
        // him in 7 as well.
        if (partner != nullptr && partner->st.subState == 7) {
            playDefault(p, 1050);
            p->st.targetFacing = static_cast<std::uint16_t>(p->st.facing + gameRandomSigned(1280));
            demoSetTurnRate(p->st.targetFacing, p, framesOf(p) - 2);
            p->st.subState = 5;
        } else {
            pickIdle(p);
        }
        return;
    }
    p->st.targetX = 0.0f;
    p->st.targetZ = 0.0f;
    p->st.speed = 0;
    pickIdle(p);
}

// Plus or minus a draw below n, the sign by a 50/100 draw.
float plusMinus(std::uint32_t n)
{
    const float d = static_cast<float>(sysRandomNext() % n);
    return sysRandomNext() % 100u >= 50u ? d : -d;
}

void keeperChoice(DemoPlayer* p)
{
    if (!ended(p))
        return;
    if ((demoWarmUpFlags(p) & kFlagWaiting) == 0) {
        timedMove(p, 0.0f, 10.0f, 0);
        return;
    }
    // The limits are drawn anew at each choice: 21 to 29 seconds for side 0 and 14 to 36 for side
    // 1. Until the limit is met, or once the move has been made, the keeper keeps idling.
    const float limit0 = 25.0f + plusMinus(5);
    const float limit1 = 25.0f + plusMinus(12);
    if (!timedMove(p, limit0, limit1, 1))
        pickIdle(p);
}

void ballStep(DemoPlayer* p)
{
    turn(p);
    const std::int32_t m = motionOf(p);
    if (m == 2558 || m == 2559 || m == 2560) {
        if (demoExtras* x = demoExtras::instance()) {
            const std::uint32_t i = m == 2558 ? 0 : m == 2559 ? 1 : 2;
            if (demoCompanion* ball = dynamic_cast<demoCompanion*>(x->prop(i)))
                if (ball->attached == p) {
                    ball->step();
                    ball->place();
                }
        }
    }
    if (!ended(p))
        return;
    // When the drill ends the player jogs to the target startBallDrill picked for him.
    nextMotion(p);
    p->st.subState = 2;
    p->demo.bytes[1] = 0;
    game::demoActorResetMove(p, 1);
}

void walkOnStep(DemoPlayer* p, bool capped)
{
    if (capped)
        cappedTurn(p);
    else
        turn(p);
}

}  // namespace

// These four words of actionWork hold the state of this action: begin resets them, and
// demoWarmUpPairedCount and demoWarmUpSpotCount also test for action 73 before counting a player.
std::int32_t& demoWarmUpFrames(DemoPlayer* p) { return p->st.actionWork[0]; }
std::int32_t& demoWarmUpFlags(DemoPlayer* p) { return p->st.actionWork[1]; }
std::int32_t& demoWarmUpPartner(DemoPlayer* p) { return p->st.actionWork[2]; }
std::int32_t& demoWarmUpSpot(DemoPlayer* p) { return p->st.actionWork[3]; }

float demoRandomBelow(float bound)
{
    // The bound is cut to a whole number first: 3.9 gives 0 to 2, -3 gives 0 to -2, and 0.5 gives
    // 0 without using a draw. The 64-bit negation keeps the lowest 32-bit value from overflowing.
    const std::int32_t n = static_cast<std::int32_t>(bound);
    if (n > 0)
        return static_cast<float>(sysRandomNext() % static_cast<std::uint32_t>(n));
    if (n < 0)
        return -static_cast<float>(sysRandomNext() % static_cast<std::uint32_t>(-static_cast<std::int64_t>(n)));
    return 0.0f;
}

bool demoLoopMotionCounted(DemoPlayer* p)
{
    gameAnime* ch = p->anime;
    if (ch == nullptr || p->loopCount == 0)
        return false;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    if (m == nullptr || !ch->isAtFrame(static_cast<float>(m->rangeEnd())))
        return false;
    ch->startMotionAt(ch->f.motionId, static_cast<float>(m->startFrame()), ch->f.mirror != 0, 1.0f, 0);
    // A count of 2 gives two restarts and then lets the motion run out; 255 repeats without being
    // counted down, and 0 returned above.
    if (p->loopCount != 255)
        --p->loopCount;
    return true;
}

bool demoFaceTurnSide(DemoPlayer* p)
{
    if (p->st.facing == p->st.targetFacing)
        return false;
    if (p->anime != nullptr)
        p->anime->f.mirror = static_cast<std::uint16_t>(p->st.facing - p->st.targetFacing) <= 32768 ? 1 : 0;
    return true;
}

void demoPointBeside(const DemoPlayer* p, std::uint16_t angle, float* x, float* z)
{
    // The point lies 304 units away, with sine and cosine cut to steps of 1/256. Angle 16384 gives
    // z - 304 and 49152 gives z + 304, the two sides demoWarmUpFindPartner compares.
    const double a = static_cast<double>(angle) * 2.0 * 3.14159265358979323846 / 65536.0;
    const std::int32_t c = static_cast<std::int32_t>(std::cos(a) * 256.0);
    const std::int32_t s = static_cast<std::int32_t>(std::sin(a) * 256.0);
    *x = p->st.pos[0] + static_cast<float>(c * 304 / 256);
    *z = p->st.pos[2] - static_cast<float>(s * 304 / 256);
}

// The lane is 256 units either side in x and runs from the player's own z up to 32768 beyond it.
// Inactive starters do not block it.
bool demoLaneFree(const DemoPlayer* p)
{
    bool free = true;
    forStarters([&](DemoPlayer* o, std::uint32_t) {
        if (o == p || o->st.active == 0)
            return;
        if (std::fabs(o->st.pos[0] - p->st.pos[0]) <= 256.0f && o->st.pos[2] >= p->st.pos[2] &&
            o->st.pos[2] <= p->st.pos[2] + 32768.0f)
            free = false;
    });
    return free;
}

void demoPlayMotionBlend8(DemoPlayer* p, std::int32_t motion, float startFrame)
{
    if (p->anime != nullptr)
        p->anime->startMotionAt(motion, startFrame, p->anime->f.mirror != 0, 8.0f, 2);
}

std::int32_t demoWarmUpPairedCount()
{
    std::int32_t n = 0;
    forStarters([&](DemoPlayer* p, std::uint32_t) {
        // Counts players, not couples: two partners who both stand in sub-state 7 count as 2.
        if ((demoWarmUpFlags(p) & kFlagTakesPart) != 0 && p->st.action == 73 && p->st.subState == 7)
            ++n;
    });
    return n;
}

std::int32_t demoWarmUpMotionCount(std::int32_t motion)
{
    // Looks at the motion alone, so a starter counts whatever his action or sub-state is.
    std::int32_t n = 0;
    forStarters([&](DemoPlayer* p, std::uint32_t) {
        if (motionOf(p) == motion)
            ++n;
    });
    return n;
}

std::int32_t demoWarmUpSpotCount(std::uint32_t row, std::int32_t spot)
{
    std::int32_t n = 0;
    forStarters([&](DemoPlayer* p, std::uint32_t pos) {
        // Line-up position 0 is left out, and so are players of the other team, since both teams
        // number their spots 1 to 6.
        if (pos >= 1 && teamRow(p) == row && p->st.action == 73 && (demoWarmUpFlags(p) & kFlagTakesPart) != 0 &&
            demoWarmUpSpot(p) == spot)
            ++n;
    });
    return n;
}

void demoWarmUpPickTarget(DemoPlayer* p)
{
    const float dir = static_cast<float>(p->st.attackDir);
    if (keeper(p)) {
        p->st.targetX = -1024.0f - R(256.0f);
        p->st.targetZ = -dir * (384.0f + R(1280.0f));
        return;
    }
    const std::uint32_t row = teamRow(p);
    std::int32_t spot = 0;
    // An empty spot is preferred. Only when all six are taken does the second pass accept one held
    // by a single other player, which limits a spot to two.
    for (std::int32_t s = 1; s <= 6 && spot == 0; ++s)
        if (demoWarmUpSpotCount(row, s) == 0)
            spot = s;
    for (std::int32_t s = 1; s <= 6 && spot == 0; ++s)
        if (s != demoWarmUpSpot(p) && demoWarmUpSpotCount(row, s) == 1)
            spot = s;
    if (spot == 0)
        return;  // nowhere to go: the target stays
    demoWarmUpSpot(p) = spot;
    const float* k = kSpots[spot - 1];
    // Up to eleven draws look for a point at least 768 units away so that the walk is worth
    // seeing; if none is, the last draw stands. For spot 1 with attackDir 1, x is 512 to 1407 and
    // z -384 to -1151.
    for (int tries = 0; tries <= 10; ++tries) {
        p->st.targetX = k[0] + R(k[2]);
        p->st.targetZ = -dir * (k[1] + R(768.0f));
        const float dx = p->st.targetX - p->st.pos[0], dz = p->st.targetZ - p->st.pos[2];
        if (dx * dx + dz * dz >= 768.0f * 768.0f)
            break;
    }
}

bool demoWarmUpFindPartner(DemoPlayer* p)
{
    if (demoWarmUpPairedCount() >= 3)
        return false;
    DemoPlayer* found = nullptr;
    forStarters([&](DemoPlayer* o, std::uint32_t) {
        if (found != nullptr || o == p || o->st.side != p->st.side)
            return;
        // A partner must be idling in sub-state 1, unpaired and alone on his spot, so that the
        // newcomer makes it two.
        if (demoWarmUpPartner(o) == 0 && o->st.active != 0 && o->st.action == 73 && o->st.subState == 1 &&
            demoWarmUpSpot(o) != 0 && demoWarmUpSpotCount(teamRow(o), demoWarmUpSpot(o)) == 1)
            found = o;
    });
    if (found == nullptr)
        return false;
    float ax = 0.0f, az = 0.0f, bx = 0.0f, bz = 0.0f;
    demoPointBeside(found, 49152, &ax, &az);
    demoPointBeside(found, 16384, &bx, &bz);
    const float da = (ax - p->st.pos[0]) * (ax - p->st.pos[0]) + (az - p->st.pos[2]) * (az - p->st.pos[2]);
    const float db = (bx - p->st.pos[0]) * (bx - p->st.pos[0]) + (bz - p->st.pos[2]) * (bz - p->st.pos[2]);
    p->st.targetX = db < da ? bx : ax;
    p->st.targetZ = db < da ? bz : az;
    // The link is written on both players, and the newcomer takes over the partner's spot. That
    // frees his old one and raises this one to two, so demoWarmUpPickTarget sends no third player
    // there.
    demoWarmUpPartner(p) = found->st.slot;
    demoWarmUpPartner(found) = p->st.slot;
    demoWarmUpSpot(p) = demoWarmUpSpot(found);
    return true;
}

void demoWarmUpStep(DemoPlayer* p)
{
    if (p == nullptr)
        return;
    const std::int32_t limit = static_cast<std::int32_t>(fps() * 80u);
    // The test is for equality, so it acts only in the frame the phase reaches 30 seconds. It
    // shows the players that begin left unactivated in mode 2.
    if (phaseFrames() == fps() * 30u && (demoWarmUpFlags(p) & kFlagTakesPart) != 0 && present(p))
        p->setActive(1);
    // Outside sub-state 7 the look is reset on every step. Inside it, the player looks at his
    // partner only once the partner has reached 7 too.
    if (p->st.subState != 7) {
        p->setHeadLook(0);
        p->setEyeLook(3);
    } else if (DemoPlayer* partner = bySlot(demoWarmUpPartner(p))) {
        if (partner->st.action == 73 && partner->st.subState == 7) {
            p->lookAtPlayer(partner);
            p->setEyeLook(1);
        }
    }
    switch (p->st.subState) {
    case 0: begin(p); break;
    case 1:
        turn(p);
        // The draw is made only on the motion's last frame: half the time the idle starts over,
        // otherwise the player goes on to the choices in 4. Without the waiting flag there is no
        // repeat.
        if ((demoWarmUpFlags(p) & kFlagWaiting) != 0 && p->anime != nullptr &&
            p->anime->isAtFrame(static_cast<float>(endFrameOf(p->anime->f.motionId))) && sysRandomNext() % 100u < 50u)
            p->anime->startMotionAt(p->anime->f.motionId, 0.0f, p->anime->f.mirror != 0, 1.0f, 0);
        else if (ended(p)) {
            playDefault(p, 1461);
            p->st.speed = 0;
            p->st.subState = 4;
        }
        break;
    case 2: jogStep(p); break;
    case 3:
        game::demoActorMoveTo(p, p->st.targetX, p->st.targetZ);
        if (p->demo.moveStatus == 6) {
            p->st.speed = 0;
            p->st.subState = 4;
        }
        break;
    case 4:
        if (keeper(p))
            keeperChoice(p);
        else
            outfieldChoice(p);
        break;
    case 5:
        // The sign of the turn rate is dropped because the facing and target passed along already
        // give the direction.
        p->st.facing = plTurnTowardScaled(static_cast<std::uint16_t>(std::abs(p->st.turnRate)), p->st.facing,
                                          p->st.targetFacing);
        p->updateMotionSpeed();
        if (ended(p))
            partnerRule(p);
        break;
    case 6: ballStep(p); break;
    // The paired stance loops, and no step of this switch leads out of it.
    case 7:
        if (p->anime != nullptr)
            p->anime->loopMotion();
        break;
    case 8: stopStep(p); break;
    case 9:
    case 11:
        // Both sub-states wait for the motion to end and start the next. Only 1058 or 1466 leads
        // on to the jog; any other motion is waited out in the same way. Sub-state 9 adds the turn
        // cap and the counted loops.
        walkOnStep(p, p->st.subState == 9);
        if (p->st.subState == 9)
            demoLoopMotionCounted(p);
        if (ended(p)) {
            nextMotion(p);
            const std::int32_t m = motionOf(p);
            if (m == 1058 || m == 1466) {
                p->st.subState = 2;
                game::demoActorResetMove(p, 1);
            }
        }
        break;
    case 10: {
        cappedTurn(p);
        demoLoopMotionCounted(p);
        const std::int32_t m = motionOf(p);
        // 1370 is followed by 1373 or 1372 according to the angle still to turn. When that motion
        // has ended, sub-state 11 starts the next one.
        if (m == 1370 && p->anime != nullptr && p->anime->isAtFrame(static_cast<float>(endFrameOf(1370)))) {
            const bool near = static_cast<float>(plAngleDiff(p->st.targetFacing, p->st.facing)) < kWithin100Degrees;
            demoPlayMotionBlend8(p, near ? 1373 : 1372, 0.0f);
        } else if (m != 1370 && ended(p)) {
            p->st.subState = 11;
        }
        break;
    }
    default: break;
    }
    // The clock stops at 80 seconds, above each limit timedMove is given, so it cannot overflow
    // however long the wait lasts.
    std::int32_t& frames = demoWarmUpFrames(p);
    if (frames < limit)
        ++frames;
    if (frames > limit)
        frames = limit;
}

void demoSceneShootOutWait(DemoPlayer* actor) { demoWarmUpStep(actor); }
