#include "tools/datagen/datagenMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <iterator>
#include <set>
#include <string>

#include "prg/draw/anm/anmBodySkeleton.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/draw/anm/anmMotionIds.h"
#include "tools/lib/klvMotionWriter.h"

namespace datagen {

namespace {

using namespace anmids;
using klvtools::MotionBytes;

constexpr float kPi = 3.14159265358979f;
// The keeper's high saves: the finger tips beyond the hand bone, the rise
// on his toes, the spring of his jump and the lean of a tip (metres,
// radians).
constexpr float kFingerTips = 0.2f;
constexpr float kToes = 0.2f;
constexpr float kSpring = 0.6f;
constexpr float kLean = 0.3f;
// The side volleys' foot mark: beside and ahead of the pelvis, at a height
// by motion (metres); the diving header's head mark, low in front.
constexpr float kVolleySide = 0.4f;
constexpr float kVolleyAhead = 0.25f;
constexpr float kDiveHeight = 0.55f;
constexpr float kDiveAhead = 0.6f;
float sideVolleyHeight(std::uint32_t id) { return id == 271 ? 0.8f : (id == 272 ? 1.0f : 1.22f); }

// The keeper's low catch: the palms (a little below the hand bones) at the
// ball lying on the grass, its centre a ball's radius up, in front of him
// and between his hands.
constexpr float kBallRadius = 0.11f;
constexpr float kPalm = 0.08f;

// The turning receptions: the code aims them by the turn they make before
// the ball is met (turn kind 3), in degrees; 1028 and 1031 turn the other
// way.
std::int16_t receptionTurn(std::uint32_t id)
{
    switch (id) {
    case 534: case 535: case 537: return 135;
    case 536: return 110;
    case 987: return 70;
    case 356: case 986: case 988: case 992: case 993: case 994: case 1029: return 90;
    case 1028: case 1031: return -90;
    default: return 0;
    }
}

// The cut-scene actors' turns: on the spot (1505, 1506 short, 1451, 1452
// long) and in the first strides of a walk (1370, 1374, 1398 by size). The
// scene turns them by their turn keys (turn kind 4), in degrees.
std::int16_t sceneTurn(std::uint32_t id)
{
    switch (id) {
    case 1505: case 1506: case 1374: return 90;
    case 1451: case 1452: case 1398: return 180;
    case 1370: return 45;
    default: return 0;
    }
}

struct V3 {
    float x = 0, y = 0, z = 0;
};
struct Q {
    float x = 0, y = 0, z = 0, w = 1;
};

V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Q axisAngle(float ax, float ay, float az, float a)
{
    const float s = std::sin(a * 0.5f);
    return {ax * s, ay * s, az * s, std::cos(a * 0.5f)};
}

// q1 applied first, then q2 (the matrix library's order).
Q mul(const Q& q1, const Q& q2)
{
    const Q& p = q2;
    const Q& q = q1;
    return {p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y), p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z),
            p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x), p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z)};
}

V3 rotate(V3 v, const Q& q)
{
    // v + 2 w (u x v) + 2 u x (u x v)
    const V3 u{q.x, q.y, q.z};
    const V3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
    return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
            v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
}

struct Pose {
    Q rot[anmbody::kMotionBones];
    V3 root{0.0f, anmbody::kRest[0].y, 0.0f};
};

struct World {
    V3 pos[anmbody::kBoneCount];
    Q rot[anmbody::kBoneCount];
};

World forward(const Pose& p)
{
    World w;
    for (std::uint32_t i = 0; i < anmbody::kBoneCount; ++i) {
        const anmbody::RestBone& r = anmbody::kRest[i];
        const Q local = i < anmbody::kMotionBones ? p.rot[i] : Q{};
        if (r.parent < 0) {
            w.rot[i] = local;
            w.pos[i] = p.root;
        } else {
            const std::uint32_t pa = std::uint32_t(r.parent);
            w.rot[i] = mul(local, w.rot[pa]);
            w.pos[i] = add(w.pos[pa], rotate({r.x, r.y, r.z}, w.rot[pa]));
        }
    }
    return w;
}

float smooth(float t)
{
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

// 0 before a, 1 at b, smoothly.
float ramp(float f, float a, float b) { return b > a ? smooth((f - a) / (b - a)) : (f >= b ? 1.0f : 0.0f); }

// Planar two-bone reach of a leg: the ankle to (y, z) below an unrotated,
// upright pelvis; the foot stays level. side 1 left, 2 right.
void legTo(Pose& p, int side, float ty, float tz)
{
    const int thigh = side, shin = side + 3, foot = side + 6;
    const float hy = p.root.y + anmbody::kRest[thigh].y, hz = p.root.z;
    const float dz = tz - hz, dy = ty - hy;
    const float phi = std::atan2(dz, -dy);
    const float reach = 0.879f;
    float d = std::sqrt(dz * dz + dy * dy);
    d = d < 0.05f ? 0.05f : (d > reach ? reach : d);
    const float gamma = std::acos(d / 0.88f);
    const float alpha = phi + gamma, beta = phi - gamma;
    p.rot[thigh] = axisAngle(1, 0, 0, -alpha);
    p.rot[shin] = axisAngle(1, 0, 0, alpha - beta);
    p.rot[foot] = axisAngle(1, 0, 0, beta);
}

// An arm: forward swing about x (negative raises it forward), sideways
// about z (outwards when positive for the right arm), elbow bend.
void arm(Pose& p, int side, float forwardAngle, float outwards, float elbow)
{
    const int upper = side == 1 ? 14 : 15, fore = upper + 3;
    const float out = side == 1 ? -outwards : outwards;
    p.rot[upper] = mul(axisAngle(1, 0, 0, forwardAngle), axisAngle(0, 0, 1, out));
    p.rot[fore] = axisAngle(1, 0, 0, -elbow);
}

// The tracked point: a bone and an offset in its frame.
struct Tracked {
    std::uint16_t bone = 0;
    V3 offset;
};

V3 trackedPoint(const World& w, const Tracked& t) { return add(w.pos[t.bone], rotate(t.offset, w.rot[t.bone])); }

struct Spec {
    Family family = kGeneric;
    std::uint8_t cls = anmfmt::kClassIdle;
    bool loop = false;
    int c = 30;  // stored frames (30 Hz)
    int key = 0, recover = 0, release = 0;
    int windowFirst = 0, windowLast = 0;
    std::uint16_t speed = 0;
    std::uint8_t dir = 0;
    std::uint8_t turnKind = 0;
    std::int16_t turn = 0;
    Tracked tracked;
    bool effect = false;
    int limit = 0;
    std::uint16_t marks[anmfmt::kMarkFieldCount] = {};
    int variant = 0;
    // Turn keys of kind 4: first and last stored frame.
    int turnFirst = 0, turnLast = 0;
    // The tracked point before the contact window holds the window's first
    // point (where the motion meets the ball).
    bool holdMarkFromStart = false;
    // The first range's end (stored frames): the loop end of a run cycle
    // that goes on into something else; 0 for none.
    int mark = 0;
    // Stored frames after the mark over which a run that stops brakes.
    int brake = 0;
    // An injured player's motion on the grass: posed by its row.
    const Ground* ground = nullptr;
    // Runs on at the full recorded travel past the key (a touch at a run);
    // stillToKey: no travel up to the key.
    bool runOn = false;
    bool stillToKey = false;
    // A slide tackle: the stored frames by which he is down with the leg
    // out, and from which he gets up; 0 for the other motions.
    int slideDown = 0, slideUp = 0;
    // A slide tackle that slows on the grass from its start (his search
    // works its speed from the motion's own travel); false for the slides
    // whose search plans a run at one speed to the contact.
    bool slideSlows = false;
};

bool isGait(Family f) { return f == kWalk || f == kJog || f == kRun || f == kSprint || f == kBackPedal || f == kRefereeRun; }

// The touches a running player plays on a ball he runs onto: the take's
// first touches (620, 892, 893, 1237) and its running touches, the running
// first touches on either foot and their re-aimed forms (69, 70, 85, 86, 87,
// 703, 715, 1193, 1194) and the turning one of the running block (923). He
// meets the ball at the key frame and runs on after it at the run's pace, so
// that he is still within reach of the ball he has just knocked on and
// dribbles on at its end; their speed rules accelerate him toward a running
// or sprinting speed, or cap that pace (by his own speed, by the ball's when
// he runs beside it), but need a recorded run past the key to play it. Their
// motion steps never read the travel before the key, which stays as the
// family has it (but see the ball-touch pair below).
constexpr std::uint16_t kRunOnTouches[] = {61,  62,  63,  65,  66,  67,  69,  70,   85,   86,   87,   598,
                                           599, 620, 675, 703, 715, 892, 893, 923, 1193, 1194, 1237};
constexpr std::uint16_t kRunOnSpeed = 4864;  // the run loop's base speed
constexpr std::uint16_t kRunLoopMotion = 2;   // the run loop itself

bool runsOnAfterTouch(std::uint32_t id)
{
    for (const std::uint16_t t : kRunOnTouches)
        if (t == id)
            return true;
    return false;
}

// The turns of the run after a pass (647 and 649 by the side of the run,
// 648 right round), which their starter picks by the turn to the run's
// direction (80 to 111 of 256, about 135 degrees; 112 and more, about 180):
// the motion's own turn is all that turns him while it plays, so a turn of
// none left him running on facing away from where he meant to go. Degrees,
// 0 for none.
std::int16_t runAfterPassTurn(std::uint32_t id)
{
    switch (id) {
    case 647: return 135;
    case 648: return 180;
    case 649: return -135;
    default: return 0;
    }
}

// 1193 and 1194 play the ball as 598 and 599 do (the same touch, the same
// speed rule), but they are ball-touch motions: up to the key the travel
// step sets his speed from the record itself, so with no run-in recorded he
// would halt the moment the touch starts. They carry the running touches'
// run-in instead.
bool runsInToTouch(std::uint32_t id) { return id == 1193 || id == 1194; }

// The dribble touches across the ball (955, 961, their far and turning forms
// 378 and 1163) meet it six frames in: their selector times them to that
// path frame and runs him at the speed that gets him there, and the reach
// test judges the run its key frame gives. A later key let that test pass
// a run three or four times the one he was then set to.
constexpr int kDribbleTouchKey = 3;  // stored frames: 6 at 60 Hz
bool isDribbleTouch(std::uint32_t id) { return id == 378 || id == 955 || id == 961 || id == 1163; }

// The low poke (895) plays a ball off to his side with the foot. Its
// selector times his run to carry the contact point (the point at frame 0,
// clamped into the contact window) onto the ball and the motion to reach
// its key there: so the window opens at the key and the point holds the
// contact (the foot 0.3 m ahead) from the start, and it travels up to the
// key (the lunge divides by that travel). After the touch his handler plays
// the ball on from frame 22, and the step aims him at the ball over the
// last 14 frames: the key comes at 14 and the motion lasts 30.
constexpr std::uint32_t kLowPoke = 895;

Spec specOf(std::uint32_t id)
{
    Spec s;
    s.family = familyOf(id);
    s.variant = int(id % 7);
    const int v = s.variant;
    // The right foot's ball-contact bone (mirrored, the left one's).
    const Tracked foot{70, {}};
    const Tracked head{16, {0.0f, 0.1f, 0.1f}};
    const Tracked rightHand{20, {}};
    const Tracked leftHand{19, {}};
    switch (s.family) {
    case kStand:
        s.loop = true;
        s.c = 60;
        break;
    case kKeeperStance:
        s.loop = true;
        s.c = 30;
        break;
    case kKeeperSet:
        // Played once: the code that starts it waits for its end.
        s.c = 30;
        break;
    case kSetStance:
        // Played once and looped by the taker's code while he waits.
        s.c = 60;
        break;
    case kWalk:
    case kBackPedal:
    case kRefereeRun:
        s.cls = anmfmt::kClassWalk;
        s.loop = true;
        s.c = s.family == kRefereeRun ? 22 : 34;
        s.speed = s.family == kRefereeRun ? 3584 : 1280;
        // The walks of the walking step (the slow gaits and the walk while
        // play is on) go at its walk speed.
        if (id == 277 || id == 279 || id == 281 || id == 1065)
            s.speed = 1664;
        s.dir = s.family == kBackPedal ? 128 : 0;
        break;
    case kJog:
        s.cls = anmfmt::kClassRun;
        s.loop = true;
        s.c = 22;
        s.speed = 3584;
        break;
    case kRunToStand:
        // Played once. Frames 0 to the mark (44) are one run cycle, which
        // the runners loop while they run on (a loop of the first range)
        // and switch into at the same phase. A stop starts it at the mark:
        // the travel falls off as (1 - t)^2 over the next 16 frames, about
        // a third of that stretch at the entry speed (0.5 m from 6160, the
        // stop distance the run's stop test allows), and the body settles
        // into the stand by frame 68. It stands from there to its end at
        // frame 92, so the switch to the motion's own speed at frame 80
        // carries nobody, and the stand waits for that end.
        s.cls = anmfmt::kClassRun;
        s.c = 46;
        s.mark = 22;
        s.brake = 8;
        s.speed = 4864;
        break;
    case kRun:
        s.cls = anmfmt::kClassRun;
        s.loop = true;
        s.c = 19;
        s.speed = 4864;
        break;
    case kSprint:
        s.cls = anmfmt::kClassRun;
        s.loop = true;
        s.c = 17;
        s.speed = 6400;
        break;
    case kTurn:
        s.cls = anmfmt::kClassTurn;
        s.c = 16 + 2 * (v % 3);
        s.key = s.c / 2;
        s.recover = s.c - 4;
        s.speed = 2048;
        // 606, the sprint's turn into a run (taken above 6400), has no speed
        // rule of its own and so plays at its base speed: the sprint's.
        if (id == 606)
            s.speed = 6400;
        s.turnKind = (id & 1) ? anmfmt::kTurnAfterKey : anmfmt::kTurnWhole;
        s.turn = std::int16_t((id % 5 == 0 ? 180 : 90) * ((id & 2) ? -1 : 1));
        s.marks[anmfmt::kMarkTurnEnd] = std::uint16_t(s.c - 4);
        break;
    case kRunTurn:
        // Taken at a run and played once: the code that starts it turns the
        // facing itself and waits for its end; it travels at the run's speed.
        s.cls = anmfmt::kClassTurn;
        s.c = 20;
        s.recover = s.c - 4;
        s.speed = 4864;
        break;
    case kStop:
        s.cls = anmfmt::kClassTurn;
        s.c = 16;
        s.recover = s.c - 5;
        s.speed = 4864;
        s.marks[anmfmt::kMarkBrake] = std::uint16_t(s.c / 2);
        break;
    case kArrival:
        // A linear slow-down over 48 frames travels 24.5 frames of the base
        // speed: most of the reach, short of it by a stride.
        s.cls = anmfmt::kClassTurn;
        s.c = 24;
        s.recover = s.c - 5;
        s.speed = std::uint16_t(arrivalReach(id) * 256 * 9 / 10 / 24);
        break;
    case kKick:
    case kSetPiece:
        s.cls = (id & 1) ? anmfmt::kClassStrike : anmfmt::kClassKick;
        // A kick is struck ten frames in at the earliest; the far dribble
        // touch among the kicks' ids is a touch.
        if (isDribbleTouch(id))
            s.cls = anmfmt::kClassDribbleTouch;
        s.c = s.family == kSetPiece ? 40 : 26 + 2 * (v % 4);
        s.key = s.family == kSetPiece ? 16 : isDribbleTouch(id) ? kDribbleTouchKey : 10 + v % 3;
        s.recover = s.key + 6;
        // The break-off comes a frame after the contact: the channel's frame
        // is its time rounded, so a break-off at the contact frame itself is
        // reached up to half a frame early, and a slowly played kick was
        // left before the foot met the ball.
        s.release = s.key + 1;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = std::uint16_t(2048 + 512 * (v % 5));
        s.tracked = foot;
        s.effect = true;
        s.limit = s.key + 3;
        s.marks[anmfmt::kMarkRetime] = std::uint16_t(s.key - 3);
        break;
    case kTouch: {
        static const std::uint8_t classes[4] = {anmfmt::kClassTrapSole, anmfmt::kClassDribbleTouch,
                                                anmfmt::kClassTrapThigh, anmfmt::kClassTrapChest};
        s.cls = classes[id % 4];
        s.c = 18 + 2 * (v % 3);
        s.key = 4 + v % 6;
        s.recover = s.key + 5;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = std::uint16_t(1536 + 256 * (v % 6));
        s.tracked = s.cls == anmfmt::kClassTrapChest ? Tracked{9, {0.0f, 0.0f, 0.12f}}
                    : s.cls == anmfmt::kClassTrapThigh ? Tracked{5, {0.0f, 0.0f, 0.08f}}
                                                       : foot;
        s.effect = true;
        if (id == kLowPoke) {
            s.cls = anmfmt::kClassDribbleTouch;
            s.tracked = foot;
            s.c = 15;
            s.key = 7;
            s.recover = s.key + 5;
            s.windowFirst = s.key;
            s.windowLast = s.key + 2;
            s.speed = 2048;
            s.holdMarkFromStart = true;
        }
        break;
    }
    case kHeaderStand:
    case kHeaderJump:
    case kHeaderDive:
        s.cls = s.family == kHeaderStand ? anmfmt::kClassTouch : anmfmt::kClassHeader;
        s.c = s.family == kHeaderStand ? 22 : (s.family == kHeaderJump ? 28 : 30);
        s.key = s.family == kHeaderStand ? 10 : (s.family == kHeaderJump ? 12 : 9);
        s.recover = s.key + 8;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = s.family == kHeaderStand ? 1024 : (s.family == kHeaderJump ? 2048 : 4352);
        s.tracked = head;
        s.effect = true;
        s.marks[anmfmt::kMarkFirst] = std::uint16_t(s.recover);
        s.marks[anmfmt::kMarkTakeOff] = std::uint16_t(s.family == kHeaderStand ? 0 : s.key - 6);
        break;
    case kSlide:
        s.cls = anmfmt::kClassSlide;
        s.speed = 6400;
        s.tracked = foot;
        s.effect = true;
        if (const std::uint16_t meet = slideMeetFrame(id); meet != 0) {
            // A slide tackle: down by frame 40 with the right leg out along
            // the grass, the foot at the ball's centre height 1.4 m ahead,
            // held there to frame 72 (through every frame at which the
            // slide tests for a miss), then up again by frame 94. The foot
            // meets the ball at the key frame, the first of the contact
            // window, which runs 8 frames on. The slide decisions plan a
            // slide from the foot's point at one frame or another, so the
            // tracked point holds the meeting point from the first frame.
            // The slow-run slides (883, 884) and the block (924) keep the
            // speed their slide was started with up to the contact, as
            // their search plans them; the others slow on the grass from
            // the start, as their search reads from their travel.
            s.key = meet / 2;
            s.windowFirst = s.key;
            s.windowLast = s.key + 4;
            s.slideDown = 20;
            s.slideUp = 36;
            s.recover = s.slideUp;
            s.c = s.slideUp + 12;
            s.holdMarkFromStart = true;
            s.slideSlows = id != 883 && id != 884 && id != 924;
            s.marks[anmfmt::kMarkContact] = std::uint16_t(s.key);
            s.marks[anmfmt::kMarkGetUp] = std::uint16_t(s.recover);
            break;
        }
        s.c = 40;
        s.key = 12;
        s.windowFirst = 8;
        s.windowLast = 20;
        s.recover = 28;
        s.marks[anmfmt::kMarkContact] = 12;
        s.marks[anmfmt::kMarkGetUp] = 28;
        break;
    case kTackle:
    case kBlock:
        s.cls = s.family == kBlock ? anmfmt::kClassTrapChest : ((id & 1) ? anmfmt::kClassShoulder : anmfmt::kClassTackle);
        s.c = 24;
        s.key = 10;
        s.recover = 18;
        s.windowFirst = 8;
        s.windowLast = 12;
        s.speed = 3072;
        s.tracked = s.family == kBlock ? Tracked{9, {0.0f, 0.0f, 0.12f}} : foot;
        s.effect = true;
        break;
    case kKeeperDive:
        s.cls = anmfmt::kClassTouch;
        s.c = 45;
        s.key = 7 + v;
        s.recover = 30;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = std::uint16_t(2048 + 256 * v);
        s.dir = (id & 1) ? 192 : 64;
        s.tracked = (id & 1) ? leftHand : rightHand;
        s.effect = true;
        s.marks[anmfmt::kMarkGetUp] = 30;
        break;
    case kKeeperReach:
    case kKeeperTip:
        // The save is judged at frame 18 (60 Hz), the top of the jump; the
        // hands are tracked to the finger tips.
        s.cls = anmfmt::kClassTouch;
        s.c = 40;
        s.key = 9;
        s.recover = 26;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = std::uint16_t(s.family == kKeeperTip ? 2560 : 1024);
        // A tip goes to his left (mirrored, to his right) on the left
        // hand; the reach takes the ball between both hands.
        s.dir = s.family == kKeeperTip ? 192 : 0;
        s.tracked = s.family == kKeeperTip ? Tracked{19, {0.0f, -kFingerTips, 0.0f}}
                                           : Tracked{20, {-0.2f, -kFingerTips, 0.0f}};
        s.effect = true;
        s.marks[anmfmt::kMarkGetUp] = 26;
        break;
    case kKeeperCatch:
        s.cls = anmfmt::kClassTouch;
        s.c = 25;
        s.key = 8 + v % 3;
        s.recover = s.key + 8;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = 512;
        s.tracked = rightHand;
        s.effect = true;
        break;
    case kKeeperThrow:
    case kThrowIn:
        s.cls = anmfmt::kClassTouch;
        s.c = s.family == kThrowIn ? 36 : 30;
        s.key = s.family == kThrowIn ? 18 : 10;
        s.release = s.key + 5;
        s.recover = s.key + 10;
        s.windowFirst = s.key - 2;
        s.windowLast = s.key + 2;
        s.speed = 768;
        s.tracked = rightHand;
        s.effect = true;
        break;
    case kFall:
        s.cls = id % 3 == 0 ? anmfmt::kClassStumble : anmfmt::kClassFallen;
        s.c = 40;
        s.recover = s.c - 10;
        s.speed = 1664;
        s.marks[anmfmt::kMarkGetUp] = std::uint16_t(s.c - 10);
        break;
    case kGetUp:
        s.cls = anmfmt::kClassStumble;
        s.c = 40;
        s.recover = s.c - 10;
        break;
    case kGesture:
    case kCutscene:
        s.c = s.family == kCutscene ? 120 : 60 + 10 * (v % 3);
        s.key = s.c / 2;
        s.tracked = rightHand;
        break;
    case kGestureLoop:
    case kCutsceneLoop:
        s.loop = true;
        s.c = 60;
        s.tracked = rightHand;
        break;
    case kSideVolley:
        // Timed as a plain one-shot (K 30, no recover frame), the jump and
        // the run come from the player. The tracked point is where the
        // raised foot meets the ball beside the body: it stays there from
        // the first frame, so that the start test's contact point at frame
        // 0, carried by the run and the jump, is the strike's at frame 16.
        s.c = 30;
        s.key = 15;
        s.tracked = Tracked{0, {kVolleySide, sideVolleyHeight(id) - anmbody::kRest[0].y, kVolleyAhead}};
        break;
    case kDivingHeader:
        // Strikes in frames 10 to 13, then lands (K 16, R 24). The tracked
        // point is where the head meets the ball low in front of him: it
        // stays there from the first frame, as for the side volleys.
        s.c = 24;
        s.key = 8;
        s.recover = 12;
        s.windowFirst = 5;
        s.windowLast = 7;
        s.tracked = Tracked{0, {0.0f, kDiveHeight - anmbody::kRest[0].y, kDiveAhead}};
        break;
    case kKeeperLowCatch:
        // Down to the ball by frame 10 and there until frame 22 (60 Hz):
        // the catch takes the ball from frame 18 (K), the contact window
        // runs to 22. Between the hands, at the palms.
        s.cls = anmfmt::kClassTouch;
        s.c = 25;
        s.key = 9;
        s.recover = 17;
        s.windowFirst = s.key;
        s.windowLast = 11;
        s.speed = 512;
        s.tracked = Tracked{20, {-(anmbody::kRest[12].x + anmbody::kRest[15].x), -kPalm, 0.0f}};
        s.effect = true;
        // The choice by height, made at frame 0, sees the hands where the
        // catch takes the ball.
        s.holdMarkFromStart = true;
        break;
    case kGeneric:
    default:
        s.c = 30;
        s.key = isDribbleTouch(id) ? kDribbleTouchKey : 15;
        break;
    }
    if (const std::int16_t t = receptionTurn(id); t != 0) {
        s.turnKind = anmfmt::kTurnBeforeKey;
        s.turn = t;
    }
    if (const std::int16_t t = sceneTurn(id); t != 0) {
        s.turnKind = anmfmt::kTurnKeyed;
        s.turn = t;
        s.turnFirst = 2;
        s.turnLast = s.c - 4;
    }
    // The substitution scene lasts as long as its shortest motion and shows
    // the second change's numbers 1.8 s in, before its closing fade half a
    // second from the end: its motions run five seconds.
    if (((id >= 2354 && id <= 2471) || (id >= 3223 && id <= 3228)) && s.c < 150)
        s.c = 150;
    if (const Ground* g = groundOf(id)) {
        s.ground = g;
        if (g->frames != 0)
            s.c = g->frames / 2;
        // Only a motion that lies to its end may loop by itself: the others
        // get him up, and the scene loops them where he lies or stands.
        if (g->shape != kGroundFall && (g->shape != kGroundLie || g->rise != 0))
            s.loop = false;
    }
    const std::uint32_t minimum = minFramesOf(id);
    if (minimum && std::uint32_t(2 * s.c) <= minimum)
        s.c = int(minimum / 2 + 1);
    // A celebration loop plays on past its key.
    if (const LoopFrames loop = loopFramesOf(id); loop.key != 0 && s.c < loop.key + 20)
        s.c = loop.key + 20;
    if (const std::int16_t t = runAfterPassTurn(id); t != 0) {
        s.turnKind = anmfmt::kTurnWhole;
        s.turn = t;
    }
    if (runsOnAfterTouch(id) && s.key > 0) {
        s.runOn = true;
        s.stillToKey = s.speed == 0 && !runsInToTouch(id);
        s.speed = kRunOnSpeed;
    }
    return s;
}

// The keeper's low catch at full depth: the back bent forward, the arms
// hanging a little forward of straight down, the knees bent until the
// palms reach the ball on the grass.
struct LowCatch {
    float bend = 1.4f;   // spine, forward (radians)
    float drop = 0.0f;   // pelvis, down (metres)
};

void lowCatchPose(Pose& p, const LowCatch& lc, float t)
{
    const float restY = anmbody::kRest[0].y - 0.02f - 0.88f;
    p.root.y = anmbody::kRest[0].y - lc.drop * t;
    legTo(p, 1, restY, 0.0f);
    legTo(p, 2, restY, 0.0f);
    p.rot[3] = axisAngle(1, 0, 0, 0.6f * lc.bend * t);
    p.rot[6] = axisAngle(1, 0, 0, 0.4f * lc.bend * t);
    const float forward = -(lc.bend + 0.15f) * t;
    arm(p, 1, forward, 0.0f, 0.0f);
    arm(p, 2, forward, 0.0f, 0.0f);
}

// The depth at which the tracked point (between the palms) is at the ball's
// centre; found by halving, the same on every run.
LowCatch lowCatchOf(const Spec& s)
{
    LowCatch lc;
    float lo = 0.0f, hi = 0.7f;
    for (int i = 0; i < 40; ++i) {
        lc.drop = 0.5f * (lo + hi);
        Pose p;
        lowCatchPose(p, lc, 1.0f);
        if (trackedPoint(forward(p), s.tracked).y > kBallRadius)
            lo = lc.drop;
        else
            hi = lc.drop;
    }
    lc.drop = 0.5f * (lo + hi);
    return lc;
}

// ---- an injured player on the grass

// A pose by a few numbers, so that the poses between two of them are
// their mixes: the pelvis' lean (about x; -pi/2 lays him on his back) and
// roll (about his length once he lies), its height and place along z, the
// bend of the back and of the neck, where each ankle is (height, z; the leg
// reaches it), how far the feet keep level with the grass (1) rather than
// in line with the pelvis (0), and the arms (forward, outwards, elbow).
constexpr float kRestAnkle = 0.08f;

struct GroundPose {
    float lean = 0.0f, roll = 0.0f, h = anmbody::kRest[0].y, z = 0.0f, spine = 0.0f, head = 0.0f;
    float ankleY[2] = {kRestAnkle, kRestAnkle}, ankleZ[2] = {0.0f, 0.0f};
    float level = 1.0f;
    float armForward[2] = {}, armOut[2] = {}, elbow[2] = {};
};

GroundPose mix(const GroundPose& a, const GroundPose& b, float t)
{
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    GroundPose g;
    g.lean = m(a.lean, b.lean);
    g.roll = m(a.roll, b.roll);
    g.h = m(a.h, b.h);
    g.z = m(a.z, b.z);
    g.spine = m(a.spine, b.spine);
    g.head = m(a.head, b.head);
    g.level = m(a.level, b.level);
    for (int i = 0; i < 2; ++i) {
        g.ankleY[i] = m(a.ankleY[i], b.ankleY[i]);
        g.ankleZ[i] = m(a.ankleZ[i], b.ankleZ[i]);
        g.armForward[i] = m(a.armForward[i], b.armForward[i]);
        g.armOut[i] = m(a.armOut[i], b.armOut[i]);
        g.elbow[i] = m(a.elbow[i], b.elbow[i]);
    }
    return g;
}

// Lying on his back, his head behind where he stood: the pelvis and the
// chest a body's half thickness above the grass, the right knee drawn up,
// the hands at his middle.
GroundPose lyingPose()
{
    GroundPose g;
    g.lean = -kPi / 2;
    g.h = 0.11f;
    g.z = -0.45f;
    g.head = 0.3f;
    g.ankleY[0] = 0.11f, g.ankleZ[0] = 0.45f;
    g.ankleY[1] = 0.10f, g.ankleZ[1] = 0.12f;
    g.level = 0.0f;
    g.armForward[0] = -0.3f, g.armOut[0] = 0.3f, g.elbow[0] = 0.9f;
    g.armForward[1] = -0.5f, g.armOut[1] = 0.2f, g.elbow[1] = 1.2f;
    return g;
}

// Sitting up on the grass, leaning back on his left hand, the right knee
// up and the right hand on it.
GroundPose sittingPose()
{
    GroundPose g;
    g.lean = -0.25f;
    g.h = 0.13f;
    g.z = -0.45f;
    g.spine = 0.5f;
    g.ankleY[0] = 0.09f, g.ankleZ[0] = 0.35f;
    g.ankleY[1] = 0.09f, g.ankleZ[1] = 0.0f;
    g.armForward[0] = 0.5f, g.armOut[0] = 0.3f, g.elbow[0] = 0.2f;
    g.armForward[1] = -0.6f, g.armOut[1] = 0.1f, g.elbow[1] = 1.0f;
    return g;
}

// Crouched over his feet, on his way up or down.
GroundPose crouchingPose()
{
    GroundPose g;
    g.lean = 0.4f;
    g.h = 0.5f;
    g.z = -0.2f;
    g.spine = 0.4f;
    g.ankleY[0] = 0.09f, g.ankleZ[0] = 0.0f;
    g.ankleY[1] = 0.09f, g.ankleZ[1] = 0.02f;
    for (int i = 0; i < 2; ++i)
        g.armForward[i] = -0.6f, g.armOut[i] = 0.2f, g.elbow[i] = 0.4f;
    return g;
}

// On his feet again, bent a little and keeping the weight off his right
// leg.
GroundPose favouringPose()
{
    GroundPose g;
    g.spine = 0.15f;
    g.ankleY[1] = 0.12f, g.ankleZ[1] = 0.06f;
    g.armForward[1] = -0.3f, g.elbow[1] = 0.5f;
    return g;
}

// Part of the way down in the push reactions' fall backwards (t of it):
// leaning back with straight legs, the feet kept on the grass.
GroundPose fallingPose(float t)
{
    GroundPose g;
    g.lean = -1.5f * t;
    g.h = anmbody::kRest[0].y - 0.83f * t;
    const float hip = g.h + anmbody::kRest[1].y;
    for (int i = 0; i < 2; ++i) {
        g.ankleY[i] = std::max(0.09f, hip - 0.88f * std::cos(g.lean));
        g.ankleZ[i] = -0.88f * std::sin(g.lean);
        g.armForward[i] = -0.8f * t, g.armOut[i] = 0.4f * t, g.elbow[i] = 0.2f;
    }
    g.level = 0.0f;
    return g;
}

// A leg to its ankle's place: the two-bone reach in the frame of the
// pelvis (lean about x), the foot level with the grass or in line with the
// pelvis as the pose asks.
void legReach(Pose& p, int side, const GroundPose& g)
{
    const int thigh = side, shin = side + 3, foot = side + 6;
    const float dy = g.ankleY[side - 1] - (g.h + anmbody::kRest[thigh].y), dz = g.ankleZ[side - 1] - g.z;
    const float c = std::cos(g.lean), sn = std::sin(g.lean);
    const float ly = dy * c + dz * sn, lz = dz * c - dy * sn;
    const float phi = std::atan2(lz, -ly);
    float d = std::sqrt(ly * ly + lz * lz);
    d = d < 0.05f ? 0.05f : (d > 0.879f ? 0.879f : d);
    const float gamma = std::acos(d / 0.88f);
    const float alpha = phi + gamma, beta = phi - gamma;
    p.rot[thigh] = axisAngle(1, 0, 0, -alpha);
    p.rot[shin] = axisAngle(1, 0, 0, alpha - beta);
    p.rot[foot] = axisAngle(1, 0, 0, beta - g.lean * g.level);
}

Pose poseOf(const GroundPose& g)
{
    Pose p;
    p.root = {0.0f, g.h, g.z};
    p.rot[0] = mul(axisAngle(1, 0, 0, g.lean), axisAngle(0, 0, 1, g.roll));
    p.rot[3] = axisAngle(1, 0, 0, 0.6f * g.spine);
    p.rot[6] = axisAngle(1, 0, 0, 0.4f * g.spine);
    p.rot[10] = axisAngle(1, 0, 0, g.head);
    legReach(p, 1, g);
    legReach(p, 2, g);
    arm(p, 1, g.armForward[0], g.armOut[0], g.elbow[0]);
    arm(p, 2, g.armForward[1], g.armOut[1], g.elbow[1]);
    return p;
}

struct GroundKey {
    float frame;
    GroundPose pose;
};

GroundPose along(const std::vector<GroundKey>& keys, float frame)
{
    if (frame <= keys.front().frame)
        return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (frame <= keys[i].frame)
            return mix(keys[i - 1].pose, keys[i].pose, ramp(frame, keys[i - 1].frame, keys[i].frame));
    return keys.back().pose;
}

// Down from `from` onto his back by frame d (60 Hz), starting at frame s.
void goDown(std::vector<GroundKey>& keys, const GroundPose& from, float s, float d)
{
    keys.push_back({s, from});
    if (from.h > 0.9f) {
        keys.push_back({s + 0.3f * (d - s), crouchingPose()});
        keys.push_back({s + 0.7f * (d - s), sittingPose()});
    } else {
        keys.push_back({s + 0.5f * (d - s), sittingPose()});
    }
    keys.push_back({d, lyingPose()});
}

// Up from his back onto his feet between frames r and u (60 Hz).
void getUp(std::vector<GroundKey>& keys, float r, float u, const GroundPose& standing)
{
    keys.push_back({r, lyingPose()});
    keys.push_back({r + 0.4f * (u - r), sittingPose()});
    keys.push_back({r + 0.7f * (u - r), crouchingPose()});
    keys.push_back({u, standing});
}

// The pose of an injured player's motion at stored frame f. While he lies
// (or sits, or stands hurt) a slow sway runs once round each pass of the
// loop, so that the loop closes on itself.
Pose groundPoseAt(const Spec& s, float f)
{
    const Ground& g = *s.ground;
    const float frame = 2.0f * f, n = 2.0f * float(s.c);
    std::vector<GroundKey> keys;
    float still = 0.0f, stillEnd = n;  // the stretch he lies, sits or stands in
    switch (g.shape) {
    case kGroundFall: {
        const float d = float(g.down), from = std::max(0.0f, d - 40.0f);
        keys.push_back({0.0f, GroundPose{}});
        goDown(keys, GroundPose{}, from, d);
        still = d;
        break;
    }
    case kGroundLie:
        if (g.start >= 100)
            keys.push_back({0.0f, lyingPose()});
        else
            goDown(keys, g.start == 0 ? GroundPose{} : fallingPose(float(g.start) / 100.0f), 0.0f, float(g.down));
        still = float(g.down);
        if (g.rise != 0) {
            getUp(keys, float(g.rise), float(g.up), GroundPose{});
            stillEnd = float(g.rise);
        }
        break;
    case kGroundGetUp:
        getUp(keys, 0.0f, float(g.up), favouringPose());
        still = float(g.up);
        break;
    case kGroundSitUp:
        keys.push_back({0.0f, lyingPose()});
        keys.push_back({float(g.up), sittingPose()});
        still = float(g.up);
        break;
    }
    GroundPose pose = along(keys, frame);
    // The sway: over the loop, faded in before it and out after it; without
    // a loop, once over the stretch.
    float wave = 0.0f;
    if (g.loopEnd > g.loopStart) {
        const float a = float(g.loopStart), b = float(g.loopEnd);
        const float in = a > still ? ramp(frame, still, a) : (frame >= still ? 1.0f : 0.0f);
        const float out = stillEnd > b ? 1.0f - ramp(frame, b, stillEnd) : (frame <= stillEnd ? 1.0f : 0.0f);
        wave = in * out * std::sin(2 * kPi * (frame - a) / (b - a));
    } else if (stillEnd > still && frame >= still && frame <= stillEnd) {
        wave = std::sin(2 * kPi * (frame - still) / (stillEnd - still));
    }
    if (g.shape == kGroundGetUp) {
        pose.spine += 0.05f * wave;
    } else if (g.shape == kGroundSitUp) {
        pose.spine += 0.08f * wave;
    } else if (frame >= still && frame <= stillEnd) {
        pose.roll += 0.12f * wave;
        pose.ankleZ[1] += 0.08f * wave;
        pose.elbow[1] += 0.2f * wave;
        pose.head += 0.1f * wave;
    }
    return poseOf(pose);
}

// A slide tackle at stored frame f: the pelvis drops and moves ahead, the
// back leans back and the right leg reaches out along the grass, its
// ball-contact point (0.05 below and 0.06 ahead of the ankle) at the ball's
// centre height 1.4 m ahead; the left leg folds under him. Held from
// slideDown to slideUp, back to the stand by two frames before the end.
void slidePose(Pose& p, const Spec& s, float f)
{
    const float in = ramp(f, 0, float(s.slideDown)), out = ramp(f, float(s.slideUp), float(s.c - 2));
    const float w = in * (1.0f - out);
    p.root.y -= 0.72f * w;
    p.root.z += 0.55f * w;
    p.rot[3] = axisAngle(1, 0, 0, -0.6f * w);
    const float restY = anmbody::kRest[0].y - 0.02f - 0.88f;
    const float ay = kBallRadius + 0.05f, az = 1.40f - 0.06f;
    legTo(p, 2, restY + (ay - restY) * w, az * w);
    legTo(p, 1, restY, -0.1f * w);
    arm(p, 1, 0.0f, 0.5f * w, 0.3f);
}

// The pose of a motion at stored frame f.
Pose poseAt(const Spec& s, float f)
{
    if (s.ground != nullptr)
        return groundPoseAt(s, f);
    Pose p;
    const float c = float(s.c), k = float(s.key);
    switch (s.family) {
    case kWalk:
    case kJog:
    case kRun:
    case kSprint:
    case kBackPedal:
    case kRefereeRun:
    case kRunTurn:
    case kRunToStand: {
        const float cycle = s.mark > 0 ? float(s.mark) : c;
        const float phase = 2 * kPi * f / cycle;
        // A run that stops: the stride dies away over 12 frames after the
        // mark, down to the stand.
        const float settle = s.mark > 0 ? 1.0f - ramp(f, float(s.mark), float(s.mark + 12)) : 1.0f;
        const float a = settle * (s.family == kWalk || s.family == kBackPedal ? 0.35f : (s.family == kSprint ? 0.75f : 0.6f));
        const float sign = s.family == kBackPedal ? -1.0f : 1.0f;
        const float sw = std::sin(phase) * sign;
        p.rot[1] = axisAngle(1, 0, 0, -a * sw);
        p.rot[2] = axisAngle(1, 0, 0, a * sw);
        p.rot[4] = axisAngle(1, 0, 0, a * (0.6f + 0.6f * std::cos(phase)));
        p.rot[5] = axisAngle(1, 0, 0, a * (0.6f - 0.6f * std::cos(phase)));
        arm(p, 1, a * sw, 0.1f, a * 1.2f);
        arm(p, 2, -a * sw, 0.1f, a * 1.2f);
        p.root.y -= settle * 0.02f + a * 0.03f * (1 - std::cos(2 * phase));
        break;
    }
    case kStand:
    case kKeeperStance:
    case kKeeperSet:
    case kSetStance: {
        const float phase = 2 * kPi * f / c;
        p.rot[3] = axisAngle(0, 0, 1, 0.02f * std::sin(phase));
        if (s.family == kKeeperStance || s.family == kKeeperSet) {
            p.root.y -= 0.15f;
            legTo(p, 1, 0.08f, 0.05f);
            legTo(p, 2, 0.08f, 0.05f);
            arm(p, 1, -0.5f, 0.5f, 0.6f);
            arm(p, 2, -0.5f, 0.5f, 0.6f);
        }
        break;
    }
    case kTurn:
    case kStop: {
        const float step = std::sin(kPi * f / c);
        p.rot[2] = axisAngle(1, 0, 0, -0.3f * step);
        p.rot[5] = axisAngle(1, 0, 0, 0.4f * step);
        p.root.y -= 0.04f * step;
        break;
    }
    case kSlide:
        if (s.slideUp > 0) {
            slidePose(p, s, f);
            break;
        }
        [[fallthrough]];
    case kKick:
    case kSetPiece:
    case kTackle:
    case kTouch: {
        // Right leg: back-swing, contact at K, follow-through, back to stand.
        float cy = 0.11f, cz = 0.35f;
        if (s.family == kTouch) {
            cy = s.cls == anmfmt::kClassTrapSole ? 0.05f : 0.11f;
            cz = 0.30f;
        }
        if (s.family == kTackle)
            cy = 0.10f, cz = 0.75f;
        if (s.family == kSlide)
            cy = 0.10f, cz = 1.40f;
        const float down = s.family == kSlide ? 0.72f : (s.family == kTackle ? 0.25f : 0.03f);
        const float ahead = s.family == kSlide ? 0.55f : (s.family == kTackle ? 0.2f : 0.0f);
        const float in = ramp(f, 0, k), out = ramp(f, k, float(s.recover) + 2);
        const float drop = down * (in - out * in);
        p.root.y -= drop;
        p.root.z += ahead * (in - out * in);
        if (s.family == kSlide)
            p.rot[3] = axisAngle(1, 0, 0, -0.6f * (in - out * in));  // leaning back
        if (s.family == kTouch && (s.cls == anmfmt::kClassTrapThigh || s.cls == anmfmt::kClassTrapChest)) {
            const float lift = std::sin(kPi * ramp(f, 0, 2 * k));
            if (s.cls == anmfmt::kClassTrapThigh) {
                p.rot[2] = axisAngle(1, 0, 0, -1.0f * lift);
                p.rot[5] = axisAngle(1, 0, 0, 1.2f * lift);
            } else {
                p.rot[3] = axisAngle(1, 0, 0, -0.25f * lift);
                arm(p, 1, 0.0f, 0.6f * lift, 0.4f);
                arm(p, 2, 0.0f, 0.6f * lift, 0.4f);
            }
            break;
        }
        // Contact target of bone 70 at K; the ankle sits 0.05 up, 0.06 back.
        const float ay = cy + 0.05f, az = cz - 0.06f;
        // The leg's path: rest, back-swing (K - 4), contact (K), follow-through.
        const float restY = anmbody::kRest[0].y - 0.02f - 0.88f, restZ = 0.0f;
        float ty, tz;
        const float back = k - 4;
        if (f <= back) {
            const float t = ramp(f, 0, back);
            ty = restY + (0.35f - restY) * t;
            tz = restZ + (-0.35f - restZ) * t;
        } else if (f <= k) {
            const float t = (f - back) / 4.0f;
            ty = 0.35f + (ay - 0.35f) * t;
            tz = -0.35f + (az + 0.35f) * t;
            if (t > 0.0f && t < 1.0f)
                ty -= 0.1f * std::sin(kPi * t);
        } else {
            const float t = ramp(f, k, k + 4), back2 = ramp(f, k + 4, float(s.recover));
            ty = ay + 0.2f * t;
            tz = az + 0.25f * t;
            ty = ty + (restY - ty) * back2;
            tz = tz + (restZ - tz) * back2;
        }
        legTo(p, 2, ty, tz + p.root.z * 0.0f);
        if (drop > 0.0f)
            legTo(p, 1, restY, -0.1f * in);
        arm(p, 1, 0.0f, 0.5f * std::sin(kPi * ramp(f, 0, float(s.recover))), 0.3f);
        break;
    }
    case kHeaderStand:
    case kHeaderJump:
    case kHeaderDive: {
        const float t = std::sin(kPi * ramp(f, k - 6, k + 6));
        if (s.family == kHeaderStand) {
            p.root.y += 0.04f * t;
            p.rot[10] = axisAngle(1, 0, 0, 0.2f * std::sin(kPi * ramp(f, k - 4, k + 2)));
        } else if (s.family == kHeaderJump) {
            p.root.y += 0.55f * t;
            p.rot[4] = axisAngle(1, 0, 0, 0.5f * t);
            p.rot[5] = axisAngle(1, 0, 0, 0.5f * t);
            arm(p, 1, -0.6f * t, 0.6f * t, 0.5f);
            arm(p, 2, -0.6f * t, 0.6f * t, 0.5f);
        } else {
            const float d = ramp(f, k - 6, k), land = ramp(f, k + 4, k + 10);
            p.root.y += -0.35f * d - 0.4f * land;
            p.root.z += 0.5f * d;
            p.rot[0] = axisAngle(1, 0, 0, 1.25f * d + 0.3f * land);
            arm(p, 1, -1.2f * d, 0.2f, 0.2f);
            arm(p, 2, -1.2f * d, 0.2f, 0.2f);
        }
        break;
    }
    case kKeeperDive: {
        const float side = (s.tracked.bone == 19) ? -1.0f : 1.0f;
        const float up = ramp(f, 0, k), land = ramp(f, k + 4, k + 14), rise = ramp(f, float(s.recover), c);
        const float air = up * (1 - land);
        p.root.y += 0.2f * air - 0.7f * land * (1 - rise);
        p.rot[0] = axisAngle(0, 0, 1, -side * (1.1f * up + 0.4f * land) * (1 - rise));
        arm(p, side > 0 ? 2 : 1, 0.0f, 2.6f * up * (1 - rise), 0.1f);
        arm(p, side > 0 ? 1 : 2, 0.0f, -1.8f * up * (1 - rise), 0.3f);
        break;
    }
    case kKeeperReach:
    case kKeeperTip: {
        // Arms straight up from the first frame, stretched up on his toes:
        // the standing reach (about 2.37 m for the 1.80 m body, just above
        // the 2.31 m where the save choice starts); the spring lifts him to
        // the top at the key frame (about 2.97 m, a tip 2.86 m), then he
        // comes down. The tip also leans out to his left.
        const float up = std::sin(0.5f * kPi * ramp(f, 0, k)), down = ramp(f, k, float(s.recover));
        const float lift = kToes + kSpring * up * (1 - down);
        p.root.y += lift;
        arm(p, 1, -3.0f * (1 - ramp(f, float(s.recover), c)), 0.0f, 0.0f);
        arm(p, 2, -3.0f * (1 - ramp(f, float(s.recover), c)), 0.0f, 0.0f);
        if (s.family == kKeeperTip)
            p.rot[0] = axisAngle(0, 0, 1, kLean * up * (1 - ramp(f, float(s.recover), c)));
        break;
    }
    case kKeeperCatch: {
        const float t = ramp(f, 0, k) * (1 - ramp(f, float(s.recover), c));
        arm(p, 1, -1.4f * t, 0.0f, 0.4f * t);
        arm(p, 2, -1.4f * t, 0.0f, 0.4f * t);
        break;
    }
    case kKeeperThrow:
    case kThrowIn: {
        const float wind = ramp(f, 0, k), throwing = ramp(f, k, float(s.release)), done = ramp(f, float(s.release), c);
        const float a = -2.8f * wind + 1.8f * throwing;
        arm(p, 2, a * (1 - done), 0.1f, 0.3f);
        if (s.family == kThrowIn)
            arm(p, 1, a * (1 - done), 0.1f, 0.3f);
        break;
    }
    case kFall:
    case kGetUp: {
        float t = ramp(f, 0, c * 0.5f);
        if (s.family == kGetUp)
            t = 1 - ramp(f, c * 0.25f, float(s.recover));
        p.root.y -= 0.83f * t;
        p.rot[0] = axisAngle(1, 0, 0, -1.5f * t);
        arm(p, 1, -0.8f * t, 0.4f * t, 0.2f);
        arm(p, 2, -0.8f * t, 0.4f * t, 0.2f);
        break;
    }
    case kSideVolley: {
        // The kicking (right) leg rises to the foot's mark by frame 16 and
        // comes down from frame 20; the body leans away from it.
        const float raise = ramp(f, 0, 8) * (1 - ramp(f, 10, 20));
        const float restY = anmbody::kRest[0].y - 0.02f - 0.88f;
        const float mark = s.tracked.offset.y + anmbody::kRest[0].y;
        legTo(p, 2, restY + (mark - restY) * raise, kVolleyAhead * raise);
        p.rot[3] = axisAngle(0, 0, 1, 0.5f * raise);
        break;
    }
    case kDivingHeader: {
        // The body bends forward and down to the ball by frame 10 and
        // stays down; the pelvis keeps its place (the dive itself is the
        // player's run and drop), so the head's mark stays put.
        const float d = ramp(f, 0, 5);
        p.rot[3] = axisAngle(1, 0, 0, 1.3f * d);
        p.rot[1] = axisAngle(1, 0, 0, -0.4f * d);
        arm(p, 1, -1.2f * d, 0.2f, 0.2f);
        arm(p, 2, -1.2f * d, 0.2f, 0.2f);
        break;
    }
    case kKeeperLowCatch: {
        const LowCatch lc = lowCatchOf(s);
        lowCatchPose(p, lc, ramp(f, 0, 5) * (1 - ramp(f, 11, float(s.recover))));
        break;
    }
    case kGesture:
    case kGestureLoop:
    case kCutscene:
    case kCutsceneLoop:
    case kGeneric:
    default: {
        const bool looping = s.loop;
        const float wave = looping ? 0.5f - 0.5f * std::cos(4 * kPi * f / c) : std::sin(kPi * f / c);
        const float lift = s.family == kGeneric ? 0.6f : 2.4f;
        arm(p, 2, 0.0f, lift * wave, 0.3f);
        if (s.family == kCutscene || s.family == kCutsceneLoop) {
            arm(p, 1, 0.0f, lift * wave, 0.3f);
            p.root.y += (s.family == kCutscene ? 0.25f : 0.05f) * wave;
        }
        p.rot[3] = axisAngle(0, 0, 1, 0.05f * wave);
        break;
    }
    }
    return p;
}

std::int16_t toUnits(float v)
{
    const float s = std::round(v * 256.0f);
    return std::int16_t(s > 32767.0f ? 32767.0f : (s < -32768.0f ? -32768.0f : s));
}

// Packed axis-angle key (format 22) of a unit quaternion.
void putPackedKey(MotionBytes& out, Q q)
{
    if (q.w < 0)
        q = {-q.x, -q.y, -q.z, -q.w};
    std::uint32_t angle = 0, ax = 0, ay = 0, signs = 0;
    const float sum = std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z);
    if (sum > 1e-7f) {
        const double w = q.w > 1.0f ? 1.0 : double(q.w);
        angle = std::uint32_t(std::floor(std::acos(w) * 2.0 / 3.14159265358979323846 * 1048575.0 + 0.5));
        ax = std::uint32_t(std::floor(std::fabs(q.x) / sum * 1048575.0f + 0.5f));
        ay = std::uint32_t(std::floor(std::fabs(q.y) / sum * 1048575.0f + 0.5f));
        if (ax + ay > 1048575u)
            ay = 1048575u - ax;
        signs = (q.x < 0 ? 1u : 0u) | (q.y < 0 ? 2u : 0u) | (q.z < 0 ? 4u : 0u);
    }
    const std::uint32_t w0 = (angle & 0xFFFFFu) | ((ax & 0xFFFu) << 20);
    const std::uint32_t w1 = ((ax >> 12) & 0xFFu) | ((ay & 0xFFFFFu) << 8) | (signs << 28);
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(w0 >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(w1 >> (8 * i)));
}

bool sameQ(const Q& a, const Q& b)
{
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f &&
           std::fabs(a.w - b.w) < 1e-6f;
}

MotionBytes keyFramesOf(const Spec& s, const std::vector<Pose>& poses)
{
    // Keys every other stored frame, at the key frame and at the end; long
    // gestures every fourth.
    std::set<int> frames;
    const int step = s.c > 80 && s.ground == nullptr ? 4 : 2;
    for (int f = 0; f < s.c; f += step)
        frames.insert(f);
    frames.insert(s.c);
    if (s.key > 0 && s.key < s.c)
        frames.insert(s.key);
    std::vector<klvtools::KeyChannel> channels;
    for (std::uint32_t b = 0; b < anmbody::kMotionBones; ++b) {
        klvtools::KeyChannel ch;
        ch.format = 22;
        ch.target = std::uint8_t(b);
        bool moving = false;
        for (int f : frames)
            moving = moving || !sameQ(poses[std::size_t(f)].rot[b], poses[0].rot[b]);
        for (int f : frames) {
            ch.frames.push_back(std::uint16_t(f));
            putPackedKey(ch.keys, poses[std::size_t(f)].rot[b]);
            if (!moving)
                break;
        }
        channels.push_back(std::move(ch));
    }
    klvtools::KeyChannel root;
    root.format = 4;
    root.target = 0;
    for (int f : frames) {
        root.frames.push_back(std::uint16_t(f));
        const V3& r = poses[std::size_t(f)].root;
        klvtools::putVectorKey(root.keys, r.x, r.y, r.z);
    }
    channels.push_back(std::move(root));
    return klvtools::keyFrameBlock(std::uint32_t(s.c), channels);
}

struct Built {
    MotionBytes block;
    MotionPlan plan;
};

// The placement records of the shoot-out's end celebration (motions 2515 to
// 2548): where a joiner stands to the lead (a to the side and b forward, in
// hundreds of position units), the sync count n (the lead's frame 2n starts
// a held motion) and his facing from the lead's in degrees. The joiner of
// row k (the k-th to join) stands on alternate sides, the later ones a step
// further out and back, turned toward the lead; the leads' own motions
// carry an empty record.
struct Placement {
    float a, b;
    std::uint16_t n;
    std::int16_t degrees;
};

bool celebrationPlacement(std::uint32_t id, Placement* out)
{
    if (id < 2515 || id > 2548)
        return false;
    int row = -1;
    switch (id) {
    case 2516: case 2521: case 2526: case 2532: case 2537: case 2540: case 2545: row = 0; break;
    case 2517: case 2522: case 2527: case 2533: case 2538: case 2541: case 2546: row = 1; break;
    case 2518: case 2523: case 2528: case 2534: case 2542: case 2547: row = 2; break;
    case 2519: case 2524: case 2529: case 2535: case 2543: case 2548: row = 3; break;
    default: break;  // 2515, 2520, 2525, 2530, 2531, 2536, 2539, 2544: leads
    }
    if (row < 0) {
        *out = {0.0f, 0.0f, 0, 0};
        return true;
    }
    const float side = (row & 1) == 0 ? -1.0f : 1.0f;
    out->a = side * (2.5f + 1.5f * float(row / 2));
    out->b = 1.5f - float(row / 2);
    out->n = std::uint16_t(20 + 5 * row);
    out->degrees = std::int16_t((row & 1) == 0 ? 150 : -150);
    return true;
}

// The substitution motion of the player going off (his kind in the scene's
// type rows) and the motion of the player coming on in the same row, who
// stands in the line; 0 for every other motion.
std::uint32_t substitutionPartner(std::uint32_t id)
{
    // (going off, coming on): kinds 4/3, 6/5, 12/11, 15/14, 18/17, 21/20
    // and 25/24.
    static const std::uint32_t kPairs[][2] = {{2460, 2459}, {2462, 2461}, {3223, 2434}, {2355, 2354},
                                              {2373, 2372}, {3226, 3225}, {2370, 2368}};
    for (const auto& pair : kPairs)
        if (pair[0] == id)
            return pair[1];
    return 0;
}

// Where the four medical staff kneel round a player lying on his back
// (motions 3188-3191 on one side of the pitch, 3193-3196 on the other): one
// at each shoulder and each knee, about a metre out (x to the side, z along
// him, in hundreds of position units). False for every other motion.
bool injuryStaffPlacement(std::uint32_t id, float* a, float* b)
{
    if (!((id >= 3188 && id <= 3191) || (id >= 3193 && id <= 3196)))
        return false;
    static const float kPlace[4][2] = {{-2.5f, -2.0f}, {2.5f, -2.0f}, {-2.5f, 2.0f}, {2.5f, 2.0f}};
    const std::uint32_t k = id <= 3191 ? id - 3188 : id - 3193;
    *a = kPlace[k][0];
    *b = kPlace[k][1];
    return true;
}

// The placement records of the choreographed goal celebrations (motions
// 2401 to 2425 and 2657 to 2757): each member's own motion carries record 0,
// where he stands to the leader (x to the side and z forward, in hundreds
// of position units), the leader's frame (in half frames) at which he
// starts when he has to run in first (0: he starts with the leader), his
// facing from the leader's in degrees and the frames (half frames) of his
// paired placement. The leader's motion carries the frames of the group
// slots' hug points (one record per slot; for patterns 1, 2, 48, 103 and
// 104 behind a record of his own). Members stand round the leader on
// alternate sides, the later ones further out and behind; those that run
// in (a gait class in the member table) start at the leader's half frame
// 10 + 6 k.
struct Choreo {
    std::uint16_t first;     // the member motions, leader first
    std::uint8_t n;          // members
    std::uint8_t runners;    // bit k: member k runs in first
    bool ownFirstRecord;     // the leader's hug points start at record 1
};
constexpr Choreo kChoreos[] = {
    {2657, 4, 0x8, true},  {2662, 4, 0x0, true},  {2667, 4, 0x0, true},  {2738, 4, 0xC, true},
    {2743, 4, 0x8, true},  {2748, 4, 0x0, true},  {2421, 5, 0x00, false}, {2411, 5, 0x1C, false},
    {2416, 5, 0x1E, false}, {2401, 5, 0x1F, false}, {2718, 4, 0xC, true},  {2728, 4, 0x8, true},
    {2723, 4, 0x0, true},  {2733, 4, 0x8, true},  {2697, 5, 0x18, false}, {2702, 5, 0x00, false},
    {2692, 5, 0x18, false}, {2708, 5, 0x00, false}, {2713, 5, 0x10, false}, {2672, 6, 0x30, false},
    {2678, 6, 0x30, false}, {2684, 5, 0x18, false}, {2753, 5, 0x18, false},
};

// Member k of a choreography: its motion id (the first has a gap after the
// leader in the tables of patterns 1, 2, 48, 103 and 104).
std::uint32_t choreoMotion(const Choreo& c, int k)
{
    if (k == 0 || !c.ownFirstRecord)
        return c.first + std::uint32_t(k);
    return c.first + std::uint32_t(k) + 1;
}

std::vector<MotionBytes> choreoRecords(std::uint32_t id)
{
    auto record = [](float x, float z, std::uint16_t start, std::int16_t degrees, std::uint16_t frames) {
        const MotionBytes tail{std::uint8_t(start), std::uint8_t(start >> 8), 0, 0,
                               std::uint8_t(degrees), std::uint8_t(std::uint16_t(degrees) >> 8),
                               std::uint8_t(frames), std::uint8_t(frames >> 8)};
        return klvtools::motionContact(x, z, 0.0f, tail);
    };
    for (const Choreo& c : kChoreos) {
        for (int k = 0; k < c.n; ++k) {
            if (choreoMotion(c, k) != id)
                continue;
            if (k == 0) {
                std::vector<MotionBytes> r;
                if (c.ownFirstRecord)
                    r.push_back(record(0.0f, 0.0f, 0, 0, 0));
                for (int slot = 0; slot + 1 < c.n; ++slot)
                    r.push_back(record(0.0f, 0.0f, 0, 0, std::uint16_t(10 + 10 * slot)));
                return r;
            }
            const int row = k - 1;
            const float side = (row & 1) == 0 ? -1.0f : 1.0f;
            const float x = side * (2.5f + 1.0f * float(row / 2));
            const float z = 1.0f - 1.5f * float(row / 2);
            const std::uint16_t start = (c.runners >> k) & 1u ? std::uint16_t(10 + 6 * k) : 0;
            const std::int16_t degrees = std::int16_t((row & 1) == 0 ? 120 : -120);
            return {record(x, z, start, degrees, 20)};
        }
    }
    return {};
}

// The members' table of the time-up pair (the leader's group motion 2635
// carries it in its contact table, one 20-byte record per member, leader
// first): where the member stands to the group's place (to the side and
// ahead, hundreds of position units), the leader's frame at which he starts
// (60 Hz; 0 with the block), his motion, his facing from the leader's in
// degrees and the frames the group holds him. The partner stands a metre in
// front of the leader, face to face, and starts a moment after him.
std::vector<MotionBytes> timeUpGroupRecords(std::uint32_t id)
{
    if (id != 2635)
        return {};
    auto record = [](float side, float ahead, std::uint16_t cue, std::uint16_t motion, std::int16_t degrees,
                     std::uint16_t frames) {
        const MotionBytes tail{std::uint8_t(cue),     std::uint8_t(cue >> 8),
                               std::uint8_t(motion),  std::uint8_t(motion >> 8),
                               std::uint8_t(degrees), std::uint8_t(std::uint16_t(degrees) >> 8),
                               std::uint8_t(frames),  std::uint8_t(frames >> 8)};
        return klvtools::motionContact(side, ahead, 0.0f, tail);
    };
    return {record(0.0f, 0.0f, 0, 2635, 0, 120), record(0.0f, 2.5f, 12, 2636, 180, 120)};
}

// The kind code (byte 2) that the fixed kind table turns into the motion's
// class, so the match's kind tests see the class. A class the table cannot
// answer (6, 13, 21, 22, 24) keeps code 0, the table's default.
std::uint8_t kindCodeOf(std::uint8_t cls)
{
    for (std::uint8_t code = 0; code < std::size(anmfmt::kKindMap); ++code)
        if (anmfmt::kKindMap[code] == cls)
            return code;
    return 0;
}

Built build(std::uint32_t id)
{
    const Spec s = specOf(id);
    std::vector<Pose> poses;
    for (int f = 0; f <= s.c; ++f)
        poses.push_back(poseAt(s, float(f)));

    klvtools::MotionBlock m;
    m.loop = s.loop ? 1 : 0;
    m.classByte = s.cls;
    m.kindCode = kindCodeOf(s.cls);
    m.kick = s.family == kKick ? 1 : 0;
    m.support = 18;
    m.turnKind = s.turnKind;
    m.trackedBone = s.tracked.bone;
    m.id = std::uint16_t(id);
    m.turnDegrees = s.turn;
    m.nextMotion = s.loop ? std::uint16_t(id) : 0;
    // A touch that he runs on after hands on to the run loop, at the pace
    // it ends with: played to its end it does not stop him dead beside the
    // ball he has just knocked on.
    if (s.runOn)
        m.nextMotion = kRunLoopMotion;
    m.recover = std::uint16_t(s.recover);
    m.release = std::uint16_t(s.release);
    m.windowFirst = std::uint16_t(s.windowFirst);
    m.windowLast = std::uint16_t(s.windowLast);
    m.key = std::uint16_t(s.key);
    m.baseSpeed = s.speed;

    std::vector<std::array<std::int16_t, 3>> points;
    for (const Pose& p : poses) {
        const V3 t = trackedPoint(forward(p), s.tracked);
        points.push_back({toUnits(t.x), toUnits(-t.y), toUnits(-t.z)});
    }
    if (s.holdMarkFromStart)
        for (int f = 0; f < s.windowFirst; ++f)
            points[std::size_t(f)] = points[std::size_t(s.windowFirst)];
    m.tableA = points;
    // The run that stops keeps its mark in the key slot; a celebration's
    // loop has its start and key.
    const LoopFrames loop = loopFramesOf(id);
    m.frameRanges = std::vector<std::array<std::int16_t, 3>>{
        {std::int16_t(loop.start), std::int16_t(loop.key != 0 ? loop.key : s.mark), std::int16_t(s.limit)}};
    if (s.ground != nullptr && s.ground->shape != kGroundFall) {
        // Where he lies (sits, stands) the scene loops him. Played to its
        // end, a motion that leaves him lying or sitting is played again
        // from its loop (the next time 0 is the start of the first range),
        // one that has got him up hands on to the plain get-up's standing
        // loop, and a helped get-up without a loop to the stand.
        const Ground& g = *s.ground;
        m.frameRanges = std::vector<std::array<std::int16_t, 3>>{
            {std::int16_t(g.loopStart / 2), std::int16_t(g.loopEnd / 2), std::int16_t(s.limit)}};
        if (g.shape == kGroundLie && g.rise != 0)
            m.nextMotion = kGroundStandOn;
        else if (g.shape == kGroundGetUp && g.loopEnd == 0)
            m.nextMotion = 0;
        else
            m.nextMotion = std::uint16_t(id);
    }
    if (s.turnKind == anmfmt::kTurnKeyed)
        m.ranges = std::vector<std::array<std::int16_t, 3>>{
            {std::int16_t(s.turnFirst), std::int16_t(s.turnLast), s.turn}};

    // Travel: the share of the base speed in each pair of frames.
    std::vector<std::array<std::uint8_t, 2>> travel;
    for (int f = 0; f <= s.c; ++f) {
        float share = 0.0f;
        if (s.runOn && f > s.key)
            share = 1.0f;
        else if (s.stillToKey)
            share = 0.0f;
        else if (isGait(s.family) || s.family == kRunTurn)
            share = 1.0f;
        else if (s.family == kRunToStand && f <= s.mark)
            share = 1.0f;
        else if (s.family == kRunToStand) {
            const float t = std::min(1.0f, float(f - s.mark) / float(s.brake));
            share = (1.0f - t) * (1.0f - t);
        } else if (s.slideSlows) {
            // A slide on the grass: from the speed its search set it going
            // at, the friction takes it down to a stop a little after he
            // starts getting up, 2.7 m at the base speed, 0.06 of the speed
            // left at the contact.
            const float t = std::min(1.0f, float(f) / float(s.slideUp + 4));
            share = (1.0f - t) * (1.0f - t);
        } else if (s.slideUp > 0) {
            // A slide tackle runs on at the speed its search set up to the
            // contact; then it slows from 0.6 of the base speed to a stop
            // when he gets up.
            const float t = f <= s.key ? 0.0f : std::min(1.0f, float(f - s.key) / float(s.recover - s.key));
            share = f <= s.key ? 1.0f : 0.6f * (1.0f - t) * (1.0f - t);
        } else if (s.family == kStop || s.family == kArrival || s.family == kSlide || s.family == kFall)
            share = 1.0f - float(f) / float(s.c);
        else if (s.family == kTurn && startsRunFromTurn(id))
            share = 0.5f + 0.5f * float(f) / float(s.c);
        else if (s.family == kTurn)
            share = 0.5f * (1.0f - float(f) / float(s.c));
        else if (s.key > 0 && s.speed > 0)
            share = f <= s.key ? 0.8f : 0.8f * (1.0f - ramp(float(f), float(s.key), float(s.recover)));
        const int v = int(std::round(share * 255.0f));
        travel.push_back({s.dir, std::uint8_t(v < 0 ? 0 : v)});
    }
    m.frameTable = klvtools::compactFrameTable(travel);
    if (s.effect) {
        klvtools::MotionEffect e;
        e.v[0] = std::int16_t(std::max(s.key - 4, 0));
        e.v[1] = std::int16_t(s.key);
        e.v[2] = std::int16_t(s.key + 1);
        e.v[3] = std::int16_t(std::min(s.key + 5, s.c));
        m.effects = std::vector<klvtools::MotionEffect>{e};
    }
    // Support ranges: one foot (18) for the first half of a cycle, the
    // other for the second.
    if (isGait(s.family) || s.family == kRunTurn)
        m.subRanges = std::vector<klvtools::MotionSubRange>{
            {0, std::uint16_t(s.c / 2), 18}, {std::uint16_t(s.c / 2), std::uint16_t(s.c), 17}};
    else if (s.family == kRunToStand)
        m.subRanges = std::vector<klvtools::MotionSubRange>{{0, std::uint16_t(s.mark / 2), 18},
                                                            {std::uint16_t(s.mark / 2), std::uint16_t(s.mark), 17},
                                                            {std::uint16_t(s.mark), std::uint16_t(s.c), 18}};
    Placement place;
    const std::vector<MotionBytes> choreo = choreoRecords(id);
    const std::vector<MotionBytes> timeUpGroup = timeUpGroupRecords(id);
    if (!choreo.empty()) {
        m.contacts = choreo;
    } else if (!timeUpGroup.empty()) {
        m.contacts = timeUpGroup;
    } else if (celebrationPlacement(id, &place)) {
        const MotionBytes tail{std::uint8_t(place.n), std::uint8_t(place.n >> 8), std::uint8_t(place.degrees),
                               std::uint8_t(std::uint16_t(place.degrees) >> 8)};
        m.contacts = std::vector<MotionBytes>{klvtools::motionContact(place.a, place.b, 0.0f, tail)};
    } else if (const std::uint32_t partner = substitutionPartner(id); partner != 0) {
        // The player going off is paired with the player coming on, who
        // stands in the line beside the fourth official turned by his
        // motion's first key value: the record puts him twice the line's
        // offset (3.5) across, on the official's other side.
        const float turn = float(specOf(partner).c / 4) * 3.14159265f / 180.0f;
        MotionBytes tail{std::uint8_t(s.key / 2), 0, 0, 0};
        m.contacts = std::vector<MotionBytes>{
            klvtools::motionContact(7.0f * std::cos(turn), -7.0f * std::sin(turn), 0.0f, tail)};
    } else if (float sa = 0.0f, sb = 0.0f; injuryStaffPlacement(id, &sa, &sb)) {
        m.contacts = std::vector<MotionBytes>{klvtools::motionContact(sa, sb, 0.0f, MotionBytes{0, 0, 0, 0})};
    } else if (s.family == kCutscene || s.family == kCutsceneLoop) {
        // The sync record of paired scene motions: side by side, 1 m apart.
        MotionBytes tail{std::uint8_t(s.key / 2), 0, 0, 0};
        if (id & 1)
            tail[2] = 180;
        m.contacts = std::vector<MotionBytes>{klvtools::motionContact((id & 1) ? 1.0f : -1.0f, 0.0f, 0.0f, tail)};
    }
    // The substitution motions carry a key record: the loop of the fourth
    // official's board (first to second value, 30 Hz frames) and the angle
    // a line member turns to (the first value, in degrees).
    if ((id >= 2354 && id <= 2471) || (id >= 3223 && id <= 3228))
        m.boneList = std::vector<std::int16_t>{std::int16_t(s.c / 4), std::int16_t(s.c / 2)};
    MotionBytes marks;
    auto put16 = [&marks](std::uint32_t v) {
        marks.push_back(std::uint8_t(v));
        marks.push_back(std::uint8_t(v >> 8));
    };
    put16(anmfmt::kMarksVersion);
    put16(anmfmt::kMarksSize);
    for (std::uint16_t mark : s.marks)
        put16(mark);
    m.extra = marks;
    m.keyFrames = keyFramesOf(s, poses);

    Built b;
    b.block = klvtools::motionBlock(m);
    MotionPlan& pl = b.plan;
    pl.id = std::uint16_t(id);
    pl.family = s.family;
    pl.classByte = s.cls;
    pl.loop = s.loop;
    pl.frames = 2 * s.c;
    pl.key = 2 * s.key;
    pl.recover = 2 * s.recover;
    pl.release = 2 * s.release;
    pl.trackedBone = s.tracked.bone;
    const World atKey = forward(poses[std::size_t(s.key)]);
    const V3 cp = trackedPoint(atKey, s.tracked);
    pl.contactPoint = {cp.x, cp.y, cp.z};
    pl.baseSpeed = s.speed;
    pl.turnDegrees = s.turn;
    pl.turnKind = s.turnKind;
    pl.lowestFootAtKey = std::min(std::min(atKey.pos[7].y, atKey.pos[8].y), std::min(atKey.pos[21].y, atKey.pos[22].y));
    return b;
}

MotionBytes archiveOf(std::uint32_t first, std::uint32_t last)
{
    std::vector<std::optional<MotionBytes>> entries;
    std::vector<std::string> names;
    for (std::uint32_t id = first; id <= last; ++id) {
        entries.push_back(build(id).block);
        char name[8];
        std::snprintf(name, sizeof name, "M%04u", id);
        names.push_back(name);
    }
    return klvtools::motionArchive(entries, names);
}

MotionBytes neutralPart(std::uint8_t bones)
{
    std::vector<klvtools::KeyChannel> channels;
    for (std::uint8_t b = 0; b < bones; ++b) {
        klvtools::KeyChannel c;
        c.format = 22;
        c.target = b;
        c.frames = {0};
        putPackedKey(c.keys, Q{});
        channels.push_back(std::move(c));
    }
    return klvtools::keyFrameBlock(1, channels);
}

}  // namespace

MotionPlan motionPlan(std::uint32_t id) { return build(id).plan; }

MotionFileBytes motionBlockOf(std::uint32_t id) { return build(id).block; }

MotionCatalogue makeMotionCatalogue()
{
    MotionCatalogue c;
    c.common[5] = archiveOf(0, 483);
    c.common[4] = archiveOf(484, 967);
    c.common[2] = archiveOf(968, 1451);
    c.common[1] = archiveOf(1452, 1933);
    c.sets = archiveOf(1934, anmfmt::kMotionTableSize - 1);
    c.parts[203] = klvtools::motionArchive({klvtools::partSet({{"FAC", neutralPart(20)}})});
    c.parts[204] = klvtools::motionArchive({klvtools::partSet({{"FAC", neutralPart(20)}, {"EYE", neutralPart(2)}})});
    c.parts[205] = klvtools::motionArchive({klvtools::partSet({{"HDL", neutralPart(12)}, {"HDR", neutralPart(12)}})});
    return c;
}

}  // namespace datagen
