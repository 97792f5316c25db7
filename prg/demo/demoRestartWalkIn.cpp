// Scene action 71: the walk-in to a restart. Every actor walks, jogs or
// turns toward his place for the restart the match has set up, the taker
// walks to the ball, and the actors leave for the match's own actions once
// the restart has been taken.
#include <cmath>
#include <cstdlib>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorMood.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRestartPoses.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Gives an actor his walking target for the pending restart and picks the arrival motion that ends
// his current movement. demoRestartTarget runs before the move is set up, because walkInArrival
// compares the direction to the target with his facing. The entry functions weigh speed, distance,
// angle, mood and random draws into one motion id, where 0 means none. walkInArrival turns that id
// into move flags and sub-state 4, while demoGoalKickRunner does the same work inline. Some cases
// leave earlier with a halt motion, a reaction in sub-state 2 or another action.
constexpr float kDeg50 = 9102.22f;
// Angles are 16-bit with 65536 to the turn, so 100 degrees is 100 * 65536 / 360 = 18204.4.
constexpr float kDeg100 = 18204.445f;

// An actor without an anime reports motion 0, which standingMotion counts as standing.
std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : 0; }

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// Looks a player up by his playerId, not by his slot. Slot 0 is left out of the search, and id
// 0xFF stands for nobody, so callers must expect null.
Player* playerById(std::uint8_t id)
{
    Manager* m = Manager::current();
    if (m == nullptr || id == 0xFF)
        return nullptr;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        Player* p = m->getPlayerRef(n);
        if (p != nullptr && p->st.playerId == id)
            return p;
    }
    return nullptr;
}

Player* taker() { return playerById(gameRestartTaker(0)); }

// Compares ids without a lookup. The 0xFF test keeps a player whose own id is 0xFF from passing as
// taker when there is none.
bool isTaker(const Player* p)
{
    const std::uint8_t t = gameRestartTaker(0);
    return t != 0xFF && p->st.playerId == t;
}

Player* referee()
{
    demoManager* m = demoManager::instance();
    return m != nullptr && m->castList != nullptr ? m->castList->cast[0] : nullptr;
}

const Ball* ball()
{
    Manager* m = Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

std::uint16_t lastTouchKind()
{
    const Ball* b = ball();
    return b != nullptr ? b->touchKind : 0;
}

bool touchKindIn(std::initializer_list<std::uint16_t> kinds)
{
    const std::uint16_t k = lastTouchKind();
    for (std::uint16_t v : kinds)
        if (k == v)
            return true;
    return false;
}

// The ball's predicted point n (its position without a ball).
void ballPoint(std::uint32_t n, float* x, float* z)
{
    // Without a ball the point becomes 0, 0, and distances and angles are then taken to the pitch
    // centre. The index n must lie inside the path arrays; the callers pass 0 or 1.
    const Ball* b = ball();
    *x = b != nullptr ? b->pathX[n] : 0.0f;
    *z = b != nullptr ? b->pathZ[n] : 0.0f;
}

// Squared distance over the ground, height ignored, so limits are squares too: 589824 is 768 * 768
// (3 m at 256 units a metre) and 4194304 is 2048 * 2048 (8 m).
float distSqTo(const Player* p, float x, float z)
{
    const float dx = x - p->st.pos[0];
    const float dz = z - p->st.pos[2];
    return dx * dx + dz * dz;
}

std::uint16_t angleTo(Player* p, float x, float z) { return p->angleToPoint(x, z); }

// The angle differs from the facing by more than `limit`.
bool beyond(const Player* p, std::uint16_t angle, float limit)
{
    return static_cast<float>(plAngleDiff(angle, p->st.facing)) > limit;
}

bool unused(std::int32_t motion) { return demoCountMotion(motion) == 0; }

// Meaningful once demoRestartTarget has written the target, so call it after that.
std::uint16_t toTarget(DemoPlayer* a) { return angleTo(a, a->st.targetX, a->st.targetZ); }

std::uint8_t celebrationStyle(const Player* p)
{
    // Takes bits 11 and 12 of the word as a value from 0 to 3: 0x1800 gives 3, 0x0800 gives 1.
    return p->data != nullptr ? static_cast<std::uint8_t>((p->data->word(SquadEntry::kAvailable) >> 11) & 3u) : 0;
}

void startBlend8(DemoPlayer* a, std::int32_t motion, float frame = 0.0f)
{
    // The current mirror flag is handed on, so the new motion blends in on the same side as the
    // old one.
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, frame, a->anime->f.mirror != 0, 8.0f, 2);
}

void setAction71(DemoPlayer* a, std::uint8_t sub)
{
    // Tested before setAction, while st.action still names the old action: a change of sub-action
    // inside 71 keeps its step count, a fresh entry starts at 0.
    if (a->st.action != 71)
        a->st.actionStep = 0;
    a->setAction(71, sub);
}

// The common end of a walk-in body once its arrival motion e (0 none) and
// the direction that chose it are known.
void walkInArrival(DemoPlayer* a, std::uint16_t e, std::uint16_t chosenBy, bool haveChooser, std::uint8_t moveKind,
                   bool goalKickTaker)
{
    const std::uint16_t target = toTarget(a);
    const bool wide = beyond(a, target, kDeg50);
    // The conditional applies to the whole or-expression. A target 60 degrees off with no arrival
    // motion passes 0; the same angle with a motion at speed 5000 passes 1; speed 7424 passes 0
    // either way. The reset comes first because the flags below are or-ed onto what it leaves.
    demoActorResetMove(a, (wide && e == 0) || a->st.speed > 7423 ? 0 : 1);
    DemoFields& d = a->demo;
    d.flags |= 0x01;
    d.moveKind = moveKind;
    // The reference direction is the one that chose the motion, or the target's direction when
    // nothing chose.
    const std::uint16_t l = haveChooser ? chosenBy : target;
    float px = 0.0f, pz = 0.0f;
    ballPoint(0, &px, &pz);
    // 0x4FFF is about 112.5 degrees: flag 0x40 marks a ball lying well behind the reference
    // direction.
    if (plAngleDiff(angleTo(a, px, pz), l) > 0x4FFF)
        d.flags |= 0x40;
    // A goal-kick taker gets 0x20 in two draws of three and 0x80 otherwise. The others get 0x20 in
    // three draws of four and otherwise neither flag.
    if (goalKickTaker)
        d.flags |= sysRandomNext() % 3 < 2 ? 0x20u : 0x80u;
    else if (sysRandomNext() % 4 < 3)
        d.flags |= 0x20;
    // The turn direction and closing motion are written just for a real arrival motion, so e = 0
    // leaves both fields as the reset left them.
    if (e != 0) {
        d.flags |= 0x80;
        a->st.targetDir2 = l;
        d.closingMotion = e;
    }
    d.faceX = px;
    d.faceZ = pz;
    a->st.subState = 4;
}

// The arrival of a player who is not T's side (or of T's side in mood 5):
// the turn toward the referee L chooses it.
std::uint16_t refereeSideArrival(DemoPlayer* a, std::uint16_t l, float d)
{
    // When there is no referee the caller passes the actor's own facing as l, the difference is
    // zero and this test ends the choice.
    if (isTaker(a) || touchKindIn({2, 7, 9}) || !beyond(a, l, kDeg100))
        return 0;
    if (a->st.speed > 4864) {
        static constexpr std::uint16_t kPool[4] = {1433, 1329, 1410, 1409};
        const std::uint16_t e = kPool[sysRandomNext() % 4];
        // One motion is drawn and tried. If it is already in use or the ball is over 8 m away, the
        // result is 0 and the other three are not tried.
        return unused(e) && !(d > 4194304.0f) ? e : 0;
    }
    // 1399 also needs him to face within 80 degrees (14563.556) of this direction, which depends
    // on the sign of x. demoRestartWalkIn repeats the same two values as chooser, so change them
    // together.
    const std::uint16_t way = a->st.pos[0] > 0.0f ? 0xC000 : 0x4000;
    if (unused(1399) && d < 4194304.0f && !beyond(a, way, 14563.556f))
        return 1399;
    return 0;
}

// A player exactly on x = 0 counts with the positive half, since the test is x < 0.
bool sameHalf(const Player* a, const Player* b)
{
    // The half test: both stand in the same half of the pitch.
    return (a->st.pos[0] < 0.0f) == (b->st.pos[0] < 0.0f);
}

void restartSpot(float* x, float* z) { gameGetRestartPosition(x, z); }

}  // namespace

// ------------------------------------------------------------ restart target

void demoCornerPlaceClamp(float* x, float* z)
{
    *x = std::copysign(std::fmin(std::fabs(*x), 14489.0f), *x);
    *z = std::copysign(std::fmin(std::fabs(*z), 9753.0f), *z);
}

void demoRestartTarget(DemoPlayer* a)
{
    const std::uint8_t kind = restartKind();
    bool placed = true;
    switch (kind) {
    case 1:
    case 5: {
        // Without a known taker the restart is treated as belonging to the actor's own side.
        const Player* t = taker();
        plAiPlaceRestart1(a, t != nullptr ? t->st.side : a->st.side);
        break;
    }
    case 2: plAiPlaceRestart2(a); break;
    case 3: plAiPlaceRestart3(a); break;
    case 6: plAiPlaceRestart6(a); break;
    default: placed = false; break;  // 4, 7 and no restart keep the target
    }
    if (placed) {
        // The point is read back from his side's shared team record, so it must be copied into the
        // actor before a team-mate is placed.
        if (const gameAiTeam* t = gameAiTeamOf(a->st.side)) {
            float x = t->placePoint[0];
            float z = t->placePoint[1];
            // Corners alone are clamped, with the sign kept: x = -15000 becomes -14489, z = 9900
            // becomes 9753.
            if (kind == 3)
                demoCornerPlaceClamp(&x, &z);
            a->st.targetX = x;
            a->st.targetZ = z;
        }
    }
    // The goal-mouth test looks one look-ahead (1792, as for the pitch's
    // edge) along the movement direction.
    if (!demoActorAheadInGoal(a, 1792))
        return;
    // From here the target is replaced, whatever the placement gave, because he is heading into
    // the goal. In front of the goal area he is sent to |x| = 12185 on the centre line z = 0, on
    // his own side of the pitch.
    const float x = a->st.pos[0], z = a->st.pos[2];
    if (std::fabs(x) > 13935.0f) {
        // Behind |x| = 13935 and close to the middle he first steps out sideways, keeping x: from
        // (14000, 300) to (14000, 1463).
        if (std::fabs(z) <= 951.0f) {
            a->st.targetX = x;
            a->st.targetZ = std::copysign(1463.0f, z);
        } else {
            // Farther out to the side he comes straight back with z unchanged: from (-13950, 2000)
            // to (-13209, 2000).
            a->st.targetX = std::copysign(13209.0f, x);
            a->st.targetZ = z;
        }
    } else {
        a->st.targetX = std::copysign(12185.0f, x);
        a->st.targetZ = 0.0f;
    }
}

// ------------------------------------------------------------ walk-in bodies

void demoRestartWalkIn(DemoPlayer* a)
{
    // Motions 820 and 1051 leave before the target is touched: the first hands over to action 17,
    // the second goes to the halt motion.
    const std::int32_t motion = motionOf(a);
    if (motion == 820) {
        if (a->st.action != 17)
            a->st.actionStep = 0;
        a->setAction(17, 64);
        return;
    }
    if (motion == 1051) {
        a->startHaltMotion();
        return;
    }
    demoRestartTarget(a);
    Player* t = taker();
    Player* r = referee();
    float bx = 0.0f, bz = 0.0f;
    // Distances use predicted point 1, while walkInArrival faces him toward point 0.
    ballPoint(1, &bx, &bz);
    const float d = distSqTo(a, bx, bz);
    // The fallback to his own facing makes each later test of l against kDeg100 fail, so no
    // referee-based motion is chosen without a referee.
    const std::uint16_t l = r != nullptr ? angleTo(a, r->st.pos[0], r->st.pos[2]) : a->st.facing;
    std::uint16_t e = 0;
    std::uint16_t chooser = 0;
    bool haveChooser = false;
    const bool takersSide = t != nullptr && t->st.side == a->st.side;
    if (!takersSide) {
        // Style 3 skips the referee motions and, by short-circuit, the random draw as well; the
        // other styles try them half the time.
        if (celebrationStyle(a) != 3 && (sysRandomNext() & 1u) == 0) {
            e = refereeSideArrival(a, l, d);
            if (e == 1399)
                chooser = a->st.pos[0] > 0.0f ? 0xC000 : 0x4000;
            else
                chooser = l;
            haveChooser = e != 0;
        }
    } else {
        const std::uint16_t target = toTarget(a);
        // A team-mate of the taker, within 3 m of the ball, moving and turned over 100 degrees
        // from his target, gets a quick turn in one draw of three. The draw stands last, so it is
        // made when all else holds.
        if (d < 589824.0f && !isTaker(a) && a->st.speed >= 3712 && !touchKindIn({2, 7, 9}) && restartKind() != 3 &&
            beyond(a, target, kDeg100) && sysRandomNext() % 3 == 0) {
            a->loopCount = 0;
            // Speeds 3712 to 4864 take 1564; faster ones take 1331 or 1315 at even odds. A pick
            // already in use leaves e at 0 and the later choices open.
            const std::uint16_t pick = a->st.speed <= 4864 ? 1564 : ((sysRandomNext() & 1u) ? 1331 : 1315);
            if (unused(pick))
                e = pick;
        }
        float sx = 0.0f, sz = 0.0f;
        restartSpot(&sx, &sz);
        // Roles 1 to 9 in the taker's half can take 1434 when the restart spot is more than 6732.5
        // units (about 26 m) from the halfway line.
        if (e == 0 && a->st.role >= 1 && a->st.role <= 9 && t != nullptr && sameHalf(a, t) && a->st.speed > 4864 &&
            !isTaker(a) && std::fabs(sx) > 6732.5f && beyond(a, target, kDeg100) && unused(1434) &&
            sysRandomNext() % 3 == 0)
            e = 1434;
        // Mood has a say just when neither case above produced a motion.
        if (e == 0) {
            switch (demoPlayerMood(a)) {
            case 1:
                if (d <= 589823.0f && sysRandomNext() % 3 == 0 && beyond(a, target, kDeg100) && unused(1432) &&
                    a->st.speed > 4864)
                    e = 1432;
                break;
            case 5:
                e = refereeSideArrival(a, l, d);
                chooser = e == 1399 ? (a->st.pos[0] > 0.0f ? 0xC000 : 0x4000) : l;
                haveChooser = e != 0;
                break;
            case 6:
                if (a->st.speed > 4864 && d < 4194304.0f && beyond(a, l, kDeg100) && unused(1364)) {
                    e = 1364;
                    chooser = l;
                    haveChooser = true;
                }
                break;
            default: break;
            }
        }
    }
    // 1409 is checked against the pitch edge at every speed. The next test covers all motions, but
    // from speed 4864 up and looking 1664 units (6.5 m) ahead.
    if (e == 1409 && demoActorAheadOffPitch(a))
        e = 0;
    if (e != 0 && a->st.speed >= 4864 && a->isAheadOffPitch(1664) != 0)
        e = 0;
    // Once the motion is dropped its direction must go too, or walkInArrival would judge the ball
    // against it instead of the target.
    if (e == 0)
        haveChooser = false;
    walkInArrival(a, e, chooser, haveChooser, 8, false);
}

void demoGoalKickTaker(DemoPlayer* a)
{
    // After touch kind 9, six draws of ten start 1487 at frame 48 and return before a target is
    // set; the rest walk in as usual.
    if (lastTouchKind() == 9 && sysRandomNext() % 10 <= 5) {
        startBlend8(a, 1487, 48.0f);
        a->st.subState = 2;
        return;
    }
    demoRestartTarget(a);
    const std::int32_t motion = motionOf(a);
    const bool halting = motion == 820 || motion == 822 || motion == 827 || motion == 1051;
    std::uint16_t e = 0;
    if (halting) {
        // From a halting motion, mood 0 plays the halt motion and sets up no walk; the other moods
        // go on with 1439 as arrival.
        if (demoPlayerMood(a) == 0) {
            a->startHaltMotion();
            return;
        }
        e = 1439;
    }
    walkInArrival(a, e, toTarget(a), e != 0, 9, true);
}

void demoGoalKickRunner(DemoPlayer* a)
{
    Player* r = referee();
    const std::uint16_t l = r != nullptr ? angleTo(r, a->st.pos[0], a->st.pos[2]) : a->st.facing;
    const MatchState* s = gameMatch();
    // Distance is measured to the ball's landing point, not its path, and to the centre when there
    // is no match state.
    const float lx = s != nullptr ? static_cast<float>(s->ballLandingPoint[0]) : 0.0f;
    const float lz = s != nullptr ? static_cast<float>(s->ballLandingPoint[1]) : 0.0f;
    const float d = distSqTo(a, lx, lz);
    const bool near = d < 4194304.0f;
    demoRestartTarget(a);
    const Player* t = taker();
    const bool takersSide = t != nullptr && t->st.side == a->st.side;
    std::uint16_t e = 0;
    if (takersSide) {
        if (demoPlayerMood(a) == 6 && a->st.speed < 3712 && near && beyond(a, l, kDeg100) && unused(1364))
            e = 1364;
    } else if (beyond(a, l, kDeg100)) {
        if (a->st.speed < 4865) {
            if (unused(1399) && near)
                e = 1399;
        } else {
            const std::uint32_t r3 = sysRandomNext() % 3;
            e = r3 == 1 ? 1329 : r3 == 2 ? 1409 : 1433;
            // The extra comparison makes the limit inclusive: exactly 8 m passes here, while
            // `near` alone is strict.
            if (!unused(e) || (!near && d != 4194304.0f) || (e == 1409 && demoActorAheadOffPitch(a)))
                e = 0;
        }
    }
    const std::uint16_t target = toTarget(a);
    // Same rule as in walkInArrival. What differs below is that the ball angle is always judged
    // against the target, and the 0x20 or 0x80 draw is made just when no motion was chosen.
    demoActorResetMove(a, (beyond(a, target, kDeg50) && e == 0) || a->st.speed > 7423 ? 0 : 1);
    DemoFields& f = a->demo;
    f.flags |= 0x01;
    f.moveKind = takersSide ? 10 : 8;
    float px = 0.0f, pz = 0.0f;
    ballPoint(0, &px, &pz);
    if (plAngleDiff(angleTo(a, px, pz), target) > 0x4FFF)
        f.flags |= 0x41;
    if (e != 0) {
        f.flags |= 0x80;
        a->st.targetDir2 = l;
        f.closingMotion = e;
    } else {
        f.flags |= sysRandomNext() % 3 < 2 ? 0x20u : 0x80u;
    }
    f.faceX = px;
    f.faceZ = pz;
    a->st.subState = 4;
}

namespace {

// A reaction: turn target A, motion m with an 8-frame blend in mode 2,
// sub-state 2.
void reaction(DemoPlayer* a, std::uint16_t towardA, std::int32_t m)
{
    a->st.targetDir2 = towardA;
    startBlend8(a, m);
    a->st.subState = 2;
}

bool inKeyWindow(DemoPlayer* a)
{
    demoManager* m = demoManager::instance();
    return m != nullptr && m->scenePlayerTurn(a);
}

std::int32_t keyCount(DemoPlayer* a)
{
    std::int32_t keys = 0, v = 0;
    // A failed lookup and a motion with no keys both give 0, so callers fall into their low-count
    // motions.
    if (!demoAnimatorKeyOne(a, &keys, &v))
        return 0;
    return keys;
}

bool standingMotion(std::int32_t m)
{
    for (std::int32_t s : {0, 274, 276, 285, 302, 447, 899, 1047, 1049, 1461})
        if (m == s)
            return true;
    return false;
}

}  // namespace

void demoKeeperReaction(DemoPlayer* a, std::int32_t mode)
{
    // The point has his own z, so this direction runs straight up the pitch to the halfway line.
    const std::uint16_t towardA = angleTo(a, 0.0f, a->st.pos[2]);
    const std::int32_t k = keyCount(a);
    const Player* t = taker();
    // With no taker this is false: mode 0 then goes on to the full choice and mode 1 stops at the
    // look.
    const bool sameWay = t != nullptr && t->st.attackDir == a->st.attackDir;
    const bool window = inKeyWindow(a);
    // 1. Only a look.
    if ((mode == 0 && sameWay) || (mode == 1 && !sameWay)) {
        if (window)
            reaction(a, towardA, k < 2 ? 1443 : 1584);
        return;
    }
    // 2. The nearest pairs of both sides, afresh.
    plAiPickNearestTwoOfSide(a, 0, 1);
    plAiPickNearestTwoOfSide(a, 1, 1);
    const MatchState* s = gameMatch();
    // Read after both picks, which refresh the shared pairs. Without a match state it stays null,
    // and both the second-candidate test and the distance comparison come out false.
    const std::uint8_t* pair1 = s != nullptr ? s->aiFrame.candidatePair[1] : nullptr;
    if (window) {
        // The test order settled here: the second candidate of the second
        // side first, then the late-minute case, then the quadrant turn.
        const bool second = pair1 != nullptr && pair1[1] == a->st.slot;
        if (!second) {
            if (sysRandomNext() & 1u)
                reaction(a, towardA, k < 2 ? 1377 : 1592);
            else
                reaction(a, towardA, k < 2 ? 1443 : 1584);
            return;
        }
        // The late-minute case (the minute moved on since the stored one,
        // in a late band, level or one up) and the remaining cases take the
        // same reactions, so the minute decides nothing here.
        {
            if (sysRandomNext() % 3 == 0) {
                reaction(a, towardA, k < 2 ? 1815 : 1583);
                return;
            }
            const float x = a->st.pos[0], z = a->st.pos[2];
            // Flipping the sign of z mirrors the direction: 0xB000 and 0x5000 (20480) are opposite
            // angles, as are 0xD000 and 0x3000.
            const std::uint16_t quadrant = x > 0.0f ? (z > 0.0f ? 0xB000 : 20480) : (z > 0.0f ? 0xD000 : 0x3000);
            a->st.targetDir2 = quadrant;
            // The side of the direction: counter-clockwise of the facing
            // counts as the mirrored side.
            const bool dirSide = static_cast<std::uint16_t>(quadrant - a->st.facing) < 0x8000;
            const bool mirror = a->anime != nullptr && a->anime->f.mirror != 0;
            // 1585 needs matching sides and at least one key, 1465 differing sides and none.
            // Otherwise reaction() runs and overwrites the quadrant direction with towardA.
            if (mirror == dirSide && k > 0) {
                startBlend8(a, 1585);
                a->st.subState = 2;
            } else if (mirror != dirSide && k == 0) {
                startBlend8(a, 1465);
                a->st.subState = 2;
            } else {
                reaction(a, towardA, k < 2 ? 1815 : 1583);
            }
            return;
        }
    }
    // 3. Not in the window.
    const std::int32_t motion = motionOf(a);
    const bool holdMotion = motion == 796 || motion == 826 || motion == 827 || motion == 830 || motion == 831;
    bool fartherSecond = false;
    if (pair1 != nullptr && s != nullptr) {
        // The comparison settled here: the keeper's own side's nearest
        // against the other side's nearest, squared, from the keeper.
        const std::uint8_t* pair0 = s->aiFrame.candidatePair[a->st.side & 1];
        const std::uint8_t* other = s->aiFrame.candidatePair[(a->st.side & 1) ^ 1];
        Manager* mm = Manager::current();
        // Slots outside 1 to 22 count as no candidate. Both players must exist, or fartherSecond
        // stays false.
        const Player* p0 = mm != nullptr && pair0[0] >= 1 && pair0[0] <= 22 ? mm->getPlayerRef(pair0[0]) : nullptr;
        const Player* p1 = mm != nullptr && other[0] >= 1 && other[0] <= 22 ? mm->getPlayerRef(other[0]) : nullptr;
        if (p0 != nullptr && p1 != nullptr)
            fartherSecond = distSqTo(a, p1->st.pos[0], p1->st.pos[2]) > distSqTo(a, p0->st.pos[0], p0->st.pos[2]);
    }
    // Half the time, in a hold motion, less than 13337 units from halfway and with his own side's
    // man the nearer, he enters sub-action 3 instead of walking; no target is computed.
    if ((sysRandomNext() & 1u) == 0 && std::fabs(a->st.pos[0]) < 13337.0f && fartherSecond && holdMotion) {
        a->demo.sceneKind = 0;
        setAction71(a, 3);
        return;
    }
    demoRestartTarget(a);
    std::uint16_t e = 0;
    Manager* mm = Manager::current();
    const std::int32_t matchMode = mm != nullptr ? mm->controlMode() : 0;
    // A standing keeper gets a turn motion in 21 draws of 100.
    if (standingMotion(motion) && matchMode != 8 && matchMode != 15 && lastTouchKind() != 9 &&
        sysRandomNext() % 100 < 21) {
        // Up to 3840 (about 21 degrees) off gives 1819, up to 16384 (90 degrees) gives 1436, and a
        // wider angle none.
        const std::uint16_t off = plAngleDiff(towardA, a->st.facing);
        if (off <= 15 * 256)
            e = 1819;
        else if (off <= 64 * 256)
            e = 1436;
    }
    // The chooser is passed as known even when e is 0, so the ball's angle is judged against
    // towardA, not the target.
    walkInArrival(a, e, towardA, true, 8, false);
}

}  // namespace game
