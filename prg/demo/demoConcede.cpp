// The side that conceded: dejected walks and stands, gestures, consoling
// pairs, and the goalkeeper fetching the ball or going to a post. Their
// targets keep away from the scorer's celebration.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoGoalFacts.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/referee/gameReferee.h"
#include "zq/zqUnbuilt.h"

namespace game {

using namespace celebration;

namespace {

// Any side value above 1 counts as side 0, so the result can be used as a two-entry index.
std::uint8_t sideOf(const Player* p) { return p->st.side <= 1 ? p->st.side : 0; }
bool keeper(const DemoPlayer* a) { return a->st.role == 0; }

// Position class of the playing position: 0 the goalkeeper, 1 for 1-9, 2
// for 10-28, 3 above.
std::uint8_t positionClass(const DemoPlayer* a)
{
    const std::uint8_t r = a->st.role;
    return r == 0 ? 0 : r <= 9 ? 1 : r <= 28 ? 2 : 3;
}

// Type 10 is bit 0x400 of word 0. Types of 64 and up are refused, which keeps the word index at 0
// or 1.
bool incident(std::uint32_t type)
{
    demoManager* m = manager();
    return m != nullptr && type < 64 && (m->state.events.mask[type / 32] & (1u << (type % 32))) != 0;
}

// The scorer's referee mark of kind 1: the referee manager's rule bit of
// that kind, asked for both of its side entries (the current kick's and the
// one before).
bool demoScorerRefereeMarkKind1(const DemoPlayer* f)
{
    demoManager* m = manager();
    if (f == nullptr || m == nullptr || m->referees == nullptr)
        return false;
    Player* p = const_cast<DemoPlayer*>(f);
    return m->referees->isOffsideCategory(p, 0, 1) || m->referees->isOffsideCategory(p, 1, 1);
}
// Which of the team record's designated-player bytes holds the player who
// may not console is not said (the team AI keeps several); until it is,
// nobody is held out.
bool demoConcedeDesignatedPlayer(const DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
// Bit 0x400 of the match's first flag word (incident type 10) blocks the
// consoling pairs.
bool demoConcedePairsBlocked() { return incident(10); }
// The match state word whose value 9 keeps the conceding side's closing
// turns back has no writer in the match yet: never 9 until it does.
bool demoMatchStateIs9()
{
    KLV_UNBUILT();
    return false;
}
bool matchModeIs15()
{
    demoManager* m = manager();
    return m != nullptr && m->controlMode() == 15;
}
// The ball's last-toucher value is the touch kind its last toucher left
// (Ball::setLastToucher).
bool demoBallLastToucherIs9()
{
    demoManager* m = manager();
    return m != nullptr && m->ball != nullptr && m->ball->touchKind == 9;
}

// Positions have 256 units to the metre, so the limits are about 52.6 m and 34.1 m from the centre
// spot.
void clampPitch(float* x, float* z)
{
    *x = *x > 13465.0f ? 13465.0f : (*x < -13465.0f ? -13465.0f : *x);
    *z = *z > 8729.0f ? 8729.0f : (*z < -8729.0f ? -8729.0f : *z);
}

// Scene kinds 1 to 3 mark a consoling pair. The search covers both sides, so one pair at a time is
// the rule; 0 and 255 mean no pair.
bool anyPair()
{
    demoManager* m = manager();
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        const DemoPlayer* p = demoCastAt(m, i);
        if (p != nullptr && p->demo.sceneKind >= 1 && p->demo.sceneKind <= 3)
            return true;
    }
    return false;
}

// Looks at the motion playing, the closing motion planned and motionB, so a motion that another
// player has only reserved counts as taken too.
bool closingTaken(std::uint16_t motion)
{
    demoManager* m = manager();
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        const DemoPlayer* p = demoCastAt(m, i);
        if (p != nullptr && (motionOf(p) == motion || p->demo.closingMotion == motion || p->demo.motionB == motion))
            return true;
    }
    return false;
}

// The result is in position units: the 512 its callers compare with is 2 m.
std::int32_t roundedDist(const DemoPlayer* a) { return static_cast<std::int32_t>(std::lround(std::sqrt(d2Target(a)))); }

}  // namespace

// Gives 1 for a slow or idle player, 0 for one too fast or in motion 854 or 842, and 2 in between.
// The slow test comes first: speed 1000 in motion 854 gives 1, speed 5000 gives 0 unless the
// motion is in the first list, and speed 3000 in an unlisted motion gives 2.
std::uint8_t demoConcedePairReady(const DemoPlayer* s)
{
    const std::int32_t m = motionOf(s);
    if (s->st.speed <= 1664 || m == 0 || m == 274 || m == 302 || m == 447 || m == 1390 || m == 1461)
        return 1;
    if (s->st.speed > 4352 || m == 854 || m == 842)
        return 0;
    return 2;
}

// Changes the target in place and tells whether it moved. The scorer's own side is left alone, as
// is everyone when there is no scorer or goal scene.
bool demoConcedeAvoid(const DemoPlayer* a, float* x, float* z)
{
    DemoPlayer* f = scorer();
    const demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr || sideOf(a) == sideOf(f))
        return false;
    const float ox = *x, oz = *z;
    // A target within 8 m (2048 units) of the celebration's goes to a quarter of the pitch width
    // from the middle, on the side where the actor is now.
    if (d2(*x, *z, gs->targetX, gs->targetZ) < static_cast<float>(0x400000))
        *z = a->st.pos[2] < 0.0f ? -4364.5f : 4364.5f;
    const float s0[2] = {a->st.pos[0], a->st.pos[2]};
    const float s1[2] = {*x, *z};
    const float c0[2] = {f->st.pos[0], f->st.pos[2]};
    const float c1[2] = {gs->targetX, gs->targetZ};
    // When the straight walk would cross the scorer's path to his celebration, the target is
    // mirrored to the other half of the width. A player at z = -300 sent to -4364.5 would then go
    // to 4364.5.
    if (demoSegmentsCross(s0, s1, c0, c1))
        *z = -*z;
    // Clamping alone also counts as a change for the return value.
    clampPitch(x, z);
    return *x != ox || *z != oz;
}

// The goalkeeper keeps his plain home target, whatever the celebration does.
void demoConcedeHomeTarget(DemoPlayer* a)
{
    homeTarget(a);
    if (!keeper(a))
        demoConcedeAvoid(a, &a->st.targetX, &a->st.targetZ);
}

// On success `a` is the one who waits and the found player `s` walks to him. This function sets up
// only the walk of `s`; the caller must put `a` into motion 1485 and sub-state 36, where he stays
// until `s` arrives.
bool demoConcedePairStart(DemoPlayer* a)
{
    if (demoConcedeDesignatedPlayer(a) || demoConcedePairsBlocked())
        return false;
    demoManager* m = manager();
    const std::uint16_t d = a->angleToPoint(0.0f, a->st.pos[2]);
    // He must face within 67.5 degrees (0x3000) of the direction straight to the halfway line.
    // Position class 3 takes no part in a pair, neither here nor as partner below.
    if (diff(a->st.facing, d) >= 0x3000 || positionClass(a) == 3 || anyPair())
        return false;
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        DemoPlayer* s = demoCastAt(m, i);
        if (s == nullptr || s == a || sideOf(s) != sideOf(a) || s->st.active == 0)
            continue;
        // Sub-states from 36 up are taken by pairs, gestures and the keeper's ball work, so only
        // players below that may be called over.
        if (s->st.action != 51 || s->st.subState >= 36)
            continue;
        const float g = d2(a, s);
        // The lower bound is just under 1792 units squared, so the partner has at least 7 m to
        // walk and the approach has room to settle.
        if (!(g < sq(15.0f) && g > static_cast<float>(0x30FFFF)))
            continue;
        if (demoConcedePairReady(s) == 0 || positionClass(s) == 3)
            continue;
        // The link goes both ways: id38 and id39 find the waiting player through the slot stored
        // in `s`.
        partnerSlot(a) = s->st.slot;
        partnerSlot(s) = a->st.slot;
        anchored(a) = 255;
        anchored(s) = 255;
        const std::uint16_t toS = dirTo(a, s);
        const std::uint16_t f = diff(a->st.facing, toS);
        // The kind tells where the partner comes from, relative to the way `a` faces: 157.5
        // degrees or more is from behind (1), 67.5 or more from the side (2), less from the front
        // (3). It selects the contact offset here and the motions in id39.
        const std::uint8_t kind = f >= 0x7000 ? 1 : f >= 0x3000 ? 2 : 3;
        a->demo.sceneKind = s->demo.sceneKind = kind;
        // Both get the same mirror, chosen by the side the partner is on, so that the two motions
        // fit together. The sideways offset below is negated to match.
        setMirror(a, ccw(toS, a->st.facing));
        setMirror(s, mirrorOf(a));
        static constexpr float kOffset[4][2] = {{0, 0}, {415.1f, 299.2f}, {357.4f, 40.9f}, {392.6f, -155.0f}};
        float ox = kOffset[kind][0], oz = kOffset[kind][1];
        if (mirrorOf(s))
            ox = -ox;
        float tx = 0.0f, tz = 0.0f;
        demoOffsetPoint(a->st.pos[0], a->st.pos[2], a->st.facing, false, ox, oz, 1.0f, &tx, &tz);
        a->st.targetX = tx;
        a->st.targetZ = tz;
        // The first target lies 3 m (768 units) beyond the contact point, on the line from `a`
        // through it. The partner thus comes in from outside, and id38 then sends him to the point
        // itself.
        const std::uint16_t toT = a->angleToPoint(tx, tz);
        s->st.targetX = tx + static_cast<float>(gameAngleX(toT, 768));
        s->st.targetZ = tz + static_cast<float>(gameAngleZ(toT, 768));
        setUp(s, 1, 0, s->demo.moveKind, 2);
        if (s->st.action != 51)
            s->setAction(51, 38);
        s->st.subState = 38;
        return true;
    }
    return false;
}

// Sets up the first action after the goal: the keeper's walk, a consoling pair, or a walk that may
// carry a closing motion. Scene kind 255 is written first so that an old pair mark does not block
// a new pair.
void demoConcedeStart(DemoPlayer* a)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return;
    a->demo.sceneKind = 255;
    if (keeper(a)) {
        demoConcedeWalkStart(a);
        return;
    }
    const std::int32_t m = motionOf(a);
    // Only a player at rest or in one of these motions may become the waiting half, since his
    // speed is set to 0 at once.
    if ((a->st.speed == 0 || m == 274 || m == 447 || m == 899) && demoConcedePairStart(a)) {
        startBlend(a, 1485, 8.0f, 2);
        a->st.speed = 0;
        a->st.subState = 36;
        return;
    }
    demoConcedeHomeTarget(a);
    // 9102 is 50 degrees: the first argument of setUp is 1 only when the target lies nearer than
    // that to the way he faces.
    const bool ahead = diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) < 9102;
    setUp(a, ahead ? 1 : 0, 0x6D, 5, 2);
    if (sysRandomNext() % 3 == 0)
        a->demo.flags |= 0x80;
    a->st.subState = 34;
    if (!demoScorerRefereeMarkKind1(f) || demoMatchStateIs9() || gs->pattern == 14)
        return;
    // Speed 0 picks 1399 and speeds above 4351 pick 1329. Anything between, such as 2000, has no
    // closing motion and keeps the walk set up above.
    std::uint16_t closing = 0;
    if (a->st.speed == 0)
        closing = 1399;
    else if (a->st.speed > 4351)
        closing = 1329;
    if (closing == 0 || closingTaken(closing))
        return;
    a->demo.closingMotion = closing;
    if (closing == 1329)
        demoActorSetGait(a, 1, false);
    // Of the two directions 0x4000 and 0xC000 he gets the one at least a quarter turn away: facing
    // 0x3000 is within a quarter turn of 0x4000, so he ends facing 0xC000.
    a->st.targetFacing = diff(a->st.facing, 0x4000) < 0x4000 ? 0xC000 : 0x4000;
    a->demo.flags |= 0x80;
}

void demoConcedeWalkStart(DemoPlayer* a)
{
    // This word remembers the last gesture. Clearing it lets id35 start a new one after the walk.
    a->demo.words[1] = 0;
    homeTarget(a);
    if (!keeper(a))
        demoConcedeAvoid(a, &a->st.targetX, &a->st.targetZ);
    setUp(a, 0, 0x41, 5, 2);
    if (demoBallLastToucherIs9())
        a->demo.flags |= 0x80;
    a->st.subState = 34;
}

// Sets the target to the spot beside the nearer post from which the gesture is played, and the
// facing toward that spot. A gesture without an offset gives the post position itself.
void demoGoalPostPoint(DemoPlayer* a, std::uint16_t gesture)
{
    const float x = a->st.pos[0], z = a->st.pos[2];
    // The sideways offset changes sign with the quadrant so that the four posts get mirrored
    // spots. For 1470 at x > 0, z > 0 the offsets -249.6 and -110 give the target (13191.4, 841);
    // at z < 0 it is (13191.4, -841).
    const bool same = (x >= 0.0f) == (z >= 0.0f);
    float side = 0.0f, fwd = 0.0f;
    switch (gesture) {
    case 1469: side = same ? 87.2f : -87.2f, fwd = -423.7f; break;
    case 1470: side = same ? 110.0f : -110.0f, fwd = -249.6f; break;
    case 1471: side = same ? -24.4f : 24.4f, fwd = -490.3f; break;
    default: break;
    }
    // A quarter turn about the vertical axis: +90 degrees for x >= 0.
    float ox = 0.0f, oz = 0.0f;
    if (x >= 0.0f)
        ox = fwd, oz = -side;
    else
        ox = -fwd, oz = side;
    a->st.targetX = (x < 0.0f ? -13441.0f : 13441.0f) + ox;
    a->st.targetZ = (z < 0.0f ? -951.0f : 951.0f) + oz;
    a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
}

namespace {

// `spare` is the closing motion, booked only when he has more than 2 m to go; on a shorter way he
// walks without one.
void walkHome(DemoPlayer* a, std::uint16_t spare)
{
    demoConcedeHomeTarget(a);
    a->demo.sceneKind = 0;
    a->demo.words[1] = 0;
    setUp(a, 1, 0x01, 5, 2);
    if (roundedDist(a) > 512) {
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
        a->demo.flags |= 0x80;
        a->demo.closingMotion = spare;
    }
    a->st.subState = 34;
}

// Within 2 m of the target he stops and stands (35), otherwise he walks (34). The target must be
// set before the call.
void normalCase(DemoPlayer* a)
{
    if (roundedDist(a) <= 512) {
        a->st.speed = 0;
        a->st.subState = 35;
        return;
    }
    setUp(a, 1, 0x4D, 5, 2);
    demoManager* m = manager();
    if (m != nullptr && m->ball != nullptr &&
        diff(a->angleToPoint(m->ball->pathX[0], m->ball->pathZ[0]), a->st.facing) < 0x3000)
        a->demo.flags |= 0x20;
    a->st.subState = 34;
}

bool fetchTest(DemoPlayer* a, const demoGoalScene& gs)
{
    demoManager* m = manager();
    if (m == nullptr || m->ball == nullptr || gs.pattern == 49)
        return false;
    // The ball must be 3 m or more away, between the posts and at most 470 units past the end
    // line. The keeper must also be nearer the middle of the goal than the ball is.
    const float bx = std::fabs(m->ball->pos[0]), bz = std::fabs(m->ball->pos[2]);
    return d2(a->st.pos[0], a->st.pos[2], m->ball->pos[0], m->ball->pos[2]) >= static_cast<float>(0x90000) &&
           bx > 13465.0f && bx < 13935.0f && bz < 951.0f && std::fabs(a->st.pos[2]) < bz;
}

// Uses the ball without a null test, so call it only after fetchTest() has returned true.
void goFetch(DemoPlayer* a)
{
    demoManager* m = manager();
    a->st.targetX = m->ball->pos[0];
    a->st.targetZ = m->ball->pos[2];
    setUp(a, 1, 0x10, a->demo.moveKind, 2);
    a->st.subState = 46;
}

void postGesture(DemoPlayer* a)
{
    static constexpr std::uint16_t kG[3] = {1471, 1470, 1469};
    const std::uint16_t g = kG[sysRandomNext() % 3];
    // The gesture is stored because id43 needs it to work out the final spot again.
    a->demo.words[1] = g;
    demoGoalPostPoint(a, g);
    // The first leg ends 2 m infield of the gesture's spot. If that point lies behind him, he is
    // already close to the goal line, or it is nearer than 3 m, he walks home instead. For 1470
    // the leg ends at x = 12679.4, so a keeper at 12700 goes home.
    a->st.targetX += a->st.pos[0] >= 0.0f ? -512.0f : 512.0f;
    if (std::fabs(a->st.targetX) < std::fabs(a->st.pos[0]) || std::fabs(a->st.pos[0]) > 12825.0f ||
        d2Target(a) < sq(3.0f)) {
        walkHome(a, (sysRandomNext() & 1u) != 0 ? 1436 : 1320);
        return;
    }
    setUp(a, 1, 0x10, a->demo.moveKind, 2);
    a->st.subState = 43;
}

}  // namespace

// Chooses what a player does once his current action is over. The order matters: getting out of
// the goal comes before pairs, and pairs before the keeper's choices and the plain walk.
void demoConcedeNext(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    if (gs == nullptr)
        return;
    const std::int32_t m = motionOf(a);
    // After these motions no new choice is made: he comes out of the goal to a point 5 m in front
    // of the line, or just walks on to the target he has.
    if (m == 1058 || (m >= 1466 && m <= 1468)) {
        if (demoActorAheadInGoal(a, 0)) {
            a->st.targetX = a->st.pos[0] < 0.0f ? -12185.0f : 12185.0f;
            a->st.targetZ = 0.0f;
            setUp(a, 1, 0x01, a->demo.moveKind, 2);
        } else {
            setUp(a, 1, 0x4D, 5, 2);
        }
        a->st.subState = 34;
        return;
    }
    // Other motions are left to run; the call then changes nothing.
    if (m != 0 && m != 447 && m != 1461)
        return;
    demoConcedeHomeTarget(a);
    // An outfield player within 1.5 m of home would have nowhere to go, so he gets a point 5 m
    // away in a random direction between 0x4000 and 0xFFFF. Avoidance is applied again because the
    // target is new.
    if (!keeper(a) && d2Target(a) <= static_cast<float>(0x24000)) {
        const std::uint16_t ang = static_cast<std::uint16_t>(0x4000 + sysRandomNext() % 0xC000);
        a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(ang, 1280));
        a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(ang, 1280));
        demoConcedeAvoid(a, &a->st.targetX, &a->st.targetZ);
    }
    a->demo.words[1] = 0;
    a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    if (demoActorAheadInGoal(a, 0)) {
        const float ax = std::fabs(a->st.pos[0]), az = std::fabs(a->st.pos[2]);
        // The way round the goal is walked one leg at a time. From (14000, 300) he first goes
        // sideways to (14000, 1463), clear of the post; from there the next leg leads forward to x
        // = 13209. From elsewhere he goes straight out to 5 m in front of the line.
        if (ax > 13935.0f && az <= 951.0f) {
            a->st.targetX = a->st.pos[0];
            a->st.targetZ = a->st.pos[2] < 0.0f ? -1463.0f : 1463.0f;
        } else if (ax > 13935.0f) {
            a->st.targetX = a->st.pos[0] < 0.0f ? -13209.0f : 13209.0f;
            a->st.targetZ = a->st.pos[2];
        } else {
            a->st.targetX = a->st.pos[0] < 0.0f ? -12185.0f : 12185.0f;
            a->st.targetZ = 0.0f;
        }
        setUp(a, 1, 0x01, a->demo.moveKind, 2);
        a->st.subState = 34;
        return;
    }
    if (!keeper(a) && demoConcedePairStart(a)) {
        startBlend(a, 1485, 8.0f, 2);
        a->st.speed = 0;
        a->st.subState = 36;
        return;
    }
    // In mode 15 or pattern 14 the keeper makes no post gesture: he fetches the ball if it lies
    // right, else walks home.
    if (matchModeIs15() || gs->pattern == 14) {
        if (keeper(a)) {
            if (fetchTest(a, *gs))
                goFetch(a);
            else
                walkHome(a, 1321);
        } else {
            normalCase(a);
        }
        return;
    }
    // Half of the time he goes to a post. In the other half he fetches the ball when fetchTest()
    // allows it and walks home when it does not. A keeper near home, or with incident 10 set, gets
    // the normal case.
    if (keeper(a) && d2Target(a) > static_cast<float>(0x24000) && !incident(10)) {
        if ((sysRandomNext() & 1u) == 0)
            postGesture(a);
        else if (fetchTest(a, *gs))
            goFetch(a);
        else
            walkHome(a, (sysRandomNext() & 1u) != 0 ? 1436 : 1321);
        return;
    }
    normalCase(a);
}

namespace {

bool isGesture(std::int32_t m) { return m == 1569 || (m >= 1572 && m <= 1574); }

// The walk. The target is worked out anew on each call, so it follows changes of the celebration's
// target and of the scorer's position.
void id34(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    homeTarget(a);
    if (!keeper(a))
        demoConcedeAvoid(a, &a->st.targetX, &a->st.targetZ);
    // Within 5 m (1280 units) of the scorer the home target gives way to a point 4 m directly away
    // from him, except in pattern 14.
    if (d2(a, f) < 1638401.0f && gs.pattern != 14) {
        const std::uint16_t away = dirTo(f, a);
        a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(away, 1024));
        a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(away, 1024));
    }
    if ((gs.flags & 0x10u) != 0)
        a->demo.flags &= ~0x40u;
    move(a);
    // Move status 6 ends the walk, and he stands in sub-state 35.
    if (a->demo.moveStatus == 6) {
        a->st.speed = 0;
        a->st.subState = 35;
    }
}

// Standing, with an occasional gesture. Six in ten start with 1390, the others with 1461, unless a
// standing or gesture motion is already playing.
void id35(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    if (m != 1461 && m != 1390 && m != 1569 && !(m >= 1572 && m <= 1574))
        startBlend(a, sysRandomNext() % 10 >= 4 ? 1390 : 1461, 8.0f, 2);
    turn(a);
    if (isGesture(motionOf(a))) {
        if (finished(a))
            restartLoop(a);
        return;
    }
    // About one call in 50 starts a gesture. The remembered gesture blocks a second one until
    // demoConcedeNext or a new walk clears the word.
    if (sysRandomNext() % 50 == 0 && !isGesture(a->demo.words[1])) {
        static constexpr std::int32_t kG[4] = {1569, 1574, 1572, 1573};
        const std::int32_t g = kG[sysRandomNext() % 4];
        startBlend(a, g, 8.0f, 2);
        a->demo.words[1] = static_cast<std::uint16_t>(g);
        return;
    }
    float hx = 0.0f, hz = 0.0f;
    demoActorHome(a, &hx, &hz);
    if (!keeper(a))
        demoConcedeAvoid(a, &hx, &hz);
    // He stays while home is nearer than 5 m, apart from one call in 100. The step on takes effect
    // only from the motions demoConcedeNext accepts, and 1390 is not among them.
    if (sysRandomNext() % 100 != 0 && d2(a->st.pos[0], a->st.pos[2], hx, hz) < 1280.0f * 1280.0f)
        return;
    demoConcedeNext(a);
}

// The waiting half of a pair. It has no exit of its own: the partner's id39 moves him on to 37.
void id36(DemoPlayer* a)
{
    turn(a);
    if (a->anime != nullptr && finished(a))
        a->anime->loopMotion();
}

// Runs the consoling motion to its end for both halves of the pair. Each then walks 8 m straight
// ahead, and scene kind 255 makes room for another pair.
void id37(DemoPlayer* a)
{
    turn(a);
    if (!finished(a))
        return;
    restartLoop(a);
    a->demo.sceneKind = 255;
    a->st.moveDir = a->st.facing;
    a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.facing, 2048));
    a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.facing, 2048));
    anchored(a) = 0;
    setUp(a, 1, 0x04, a->demo.moveKind, 2);
    a->demo.gaitMotion = static_cast<std::uint16_t>(motionOf(a) > 0 ? motionOf(a) : 0);
    a->st.subState = 34;
}

DemoPlayer* partnerOf(DemoPlayer* a) { return demoCastAt(manager(), partnerSlot(a)); }

// The partner's approach. Within about 0.4 m of the outer point, the contact point is taken from
// where the waiting player stands and faces now, and id39 walks the rest.
void id38(DemoPlayer* a)
{
    move(a);
    DemoPlayer* p = partnerOf(a);
    // Without the other player there is no one to console, so he goes back to the ordinary walk.
    if (p == nullptr) {
        a->st.subState = 34;
        return;
    }
    if (d2Target(a) <= 9215.0f) {
        setMirror(a, mirrorOf(p));
        static constexpr float kOffset[4][2] = {{0, 0}, {415.1f, 299.2f}, {357.4f, 40.9f}, {392.6f, -155.0f}};
        const std::uint8_t k = a->demo.sceneKind <= 3 ? a->demo.sceneKind : 0;
        float ox = kOffset[k][0];
        if (mirrorOf(a))
            ox = -ox;
        demoOffsetPoint(p->st.pos[0], p->st.pos[2], p->st.facing, false, ox, kOffset[k][1], 1.0f, &a->st.targetX,
                        &a->st.targetZ);
        a->st.subState = 39;
    }
}

void id39(DemoPlayer* a)
{
    move(a);
    DemoPlayer* p = partnerOf(a);
    if (p == nullptr) {
        a->st.subState = 34;
        return;
    }
    // Contact needs him within 32 units (an eighth of a metre), so that the two bodies line up
    // when the joint motions start.
    if (d2Target(a) >= 1024.0f)
        return;
    setMirror(a, mirrorOf(p));
    std::int32_t pm = 0, hm = 0;
    float angle = 0.0f;
    switch (a->demo.sceneKind) {
    // The angles are 125, 90 and 55 degrees. For kind 2 with the waiting player facing 0x8000, the
    // partner is turned to 0x4000, or to 0xC000 when mirrored; the 16-bit cast wraps the sum.
    case 1: pm = 1479, hm = 1480, angle = 22755.557f; break;
    case 2: pm = 1481, hm = 1482, angle = 16384.0f; break;
    case 3: pm = 1483, hm = 1484, angle = 10012.444f; break;
    default: break;
    }
    if (pm != 0) {
        const std::int32_t ang = static_cast<std::int32_t>(angle);
        a->st.facing = a->st.moveDir = static_cast<std::uint16_t>(mirrorOf(a) ? p->st.facing + ang : p->st.facing - ang);
        startBlend(p, pm, 8.0f, 2);
        startBlend(a, hm, 8.0f, 2);
    }
    // Both leave their waiting states in the same call, so the two motions started above run in
    // step.
    p->st.subState = 37;
    a->st.subState = 40;
}

void id42(DemoPlayer* a)
{
    turn(a);
    if (frameOf(a) < 16.0f) {
        // Loses an eighth of the speed per call while the motion is in its first 16 frames: 800
        // becomes 700.
        a->st.speed -= a->st.speed / 8;
    }
    if (!finished(a))
        return;
    restartLoop(a);
    // Motion 1362 is repeated without choosing a next action.
    if (motionOf(a) != 1362)
        demoConcedeNext(a);
}

// First leg to the post. On arrival the target becomes the gesture's own spot, worked out from the
// stored gesture and his present position.
void id43(DemoPlayer* a)
{
    move(a);
    if (d2Target(a) < sq(1.0f)) {
        demoGoalPostPoint(a, a->demo.words[1]);
        setUp(a, 1, 0x10, a->demo.moveKind, 2);
        a->st.subState = 44;
    }
}

void id45(DemoPlayer* a)
{
    turn(a);
    if (finished(a)) {
        restartLoop(a);
        demoConcedeNext(a);
    }
}

// The keeper's kick out of his hands. (The value the ball-control step
// reads after it is not kept by our ball; the kick goes without it.)
void kick(DemoPlayer* a, std::int32_t stored, std::int32_t power)
{
    demoManager* m = manager();
    if (m == nullptr || m->ball == nullptr)
        return;
    Ball* b = m->ball;
    // The fields below are written after launch() so that these values are the ones that stand.
    b->launch(a, a->st.targetFacing, power, 0.0f, false);
    b->state = 1;
    b->launchValue = stored;
    b->curl = 0;
    if (gameAiDecision* d = gameAiDecisionRecord())
        d->reset();
    anchored(a) = 0;
}

void id47(DemoPlayer* a)
{
    turn(a);
    // Holds him at most 352 units (about 1.4 m) behind the goal line while the pick-up motion
    // moves him.
    if (std::fabs(a->st.pos[0]) > 13817.0f)
        a->st.pos[0] = a->st.pos[0] < 0.0f ? -13817.0f : 13817.0f;
    const std::int32_t m = motionOf(a);
    demoManager* dm = manager();
    // Until the hands reach the ball, at frame 72 of 1474 or 76 of 1475, the ball is held in state
    // 0; from then on it goes with him.
    if ((m == 1474 && frameOf(a) < 72.0f) || (m == 1475 && frameOf(a) < 76.0f)) {
        if (dm != nullptr && dm->ball != nullptr)
            dm->ball->state = 0;
    } else {
        demoActorBallCarry(a);
    }
    if (!finished(a))
        return;
    // 1477 is possible only with the ball at most 695 units from the middle of the goal, and then
    // on half of the draws. Otherwise he plays 1476.
    const bool small = dm != nullptr && dm->ball != nullptr && std::fabs(dm->ball->pos[2]) <= 695.0f;
    startDefault(a, (sysRandomNext() & 1u) != 0 && small ? 1477 : 1476);
    a->st.subState = 48;
}

// In 1476 the ball leaves the hands at frame 42 with power 2560 and is struck at frame 60 with
// 22528. In 1477 there is a single kick at frame 52. Carrying stops two frames before the first
// launch, so it does not pull the ball back.
void id48(DemoPlayer* a)
{
    turn(a);
    const std::int32_t m = motionOf(a);
    if (m == 1476) {
        if (frameOf(a) <= 40.0f)
            demoActorBallCarry(a);
        if (atFrame(a, 42.0f))
            kick(a, 640, 2560);
        else if (atFrame(a, 60.0f))
            kick(a, 5632, 22528);
    } else if (m == 1477) {
        if (frameOf(a) <= 50.0f)
            demoActorBallCarry(a);
        if (atFrame(a, 52.0f))
            kick(a, 3072, 12288);
    }
    if (!finished(a))
        return;
    // kick() has set this to 0; it is put back to 3 before the next action is chosen.
    anchored(a) = 3;
    restartLoop(a);
    demoConcedeNext(a);
}

}  // namespace

bool demoConcedeHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 34: id34(a, f, *gs); return true;
    case 35: id35(a); return true;
    case 36: id36(a); return true;
    // 37 is the player who waited and 40 the one who came: both finish the same way.
    case 37:
    case 40: id37(a); return true;
    case 38: id38(a); return true;
    case 39: id39(a); return true;
    case 42: id42(a); return true;
    case 43: id43(a); return true;
    case 45: id45(a); return true;
    case 47: id47(a); return true;
    case 48: id48(a); return true;
    // False tells the caller that the sub-state is not run here, as with 44 and 46, which
    // functions above set.
    default: return false;
    }
}

}  // namespace game
