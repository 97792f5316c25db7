// The rail cameras of fixed positions 33-40, the dolly move they share, and
// the replay's goal-mouth camera.
#include "prg/game/camera/gameCameraRails.h"

#include <cmath>

#include "prg/game/camera/gameCameraView.h"
#include "prg/game/replay/gameReplayManager.h"

namespace {

constexpr float kPi = 3.14159265f;

// Zero counts as positive, so the result is never 0 and can be used as a side.
float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
float maxf(float a, float b) { return a > b ? a : b; }
float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The dolly's ramp time: a camera close to where it was heading and now
// told to go back takes the turn gently.
float rampTime(float base, float scale, float c, float rate, float goal, float previousGoal)
{
    const float d = std::fabs(c - previousGoal);
    const bool reverse = rate * (goal - c) < 0.0f;
    // Runs from 11 times scale at d = 0 down to scale at d = 512. Both callers pass base equal to
    // scale, so the value does not jump where this branch ends. A camera at rest is not reversing
    // and gets base.
    if (d < 512.0f && reverse)
        return 563.2f / (d + 51.2f) * scale;
    return base;
}

// Rail coordinates of a point on the corner rail: along the rail from the
// table point, and the distance from it. The rail turns onto the goal line
// after 4224.
struct CornerPoint {
    float u, v;
};
constexpr float kCornerLeg = 4224.0f;

CornerPoint cornerPoint(float x, float z, const zqVec4& B)
{
    const float ex = signOf(B.x), ez = signOf(B.z);
    float u = ex * (x - B.x);
    float v = -ez * (z - B.z);
    // Past the diagonal of the corner, the point is measured from the second leg. With u 4000 and
    // v 1000, 224 is less than 1000, so the result is 5224 along the rail and 224 away from it.
    if (kCornerLeg - u < v) {
        const float along = v + kCornerLeg;
        v = kCornerLeg - u;
        u = along;
    }
    return {u, std::fabs(v)};
}

// An index without an entry gives the origin, so callers need no null check.
zqVec4 tablePoint(std::int32_t index)
{
    const gameCameraPosition::Entry* e = gameCameraPosition::getEntry(index);
    return e != nullptr ? zqVec4{e->x, e->y, e->z, 0.0f} : zqVec4{0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

void gameMotionProfileStep(float* value, float* rate, float goal, float topSpeed, float accel, float dt)
{
    // Without a usable speed, acceleration or time step there is no motion to work out, so the
    // value lands on its goal at rest. The negated tests catch NaN as well.
    if (!(topSpeed > 0.0f) || !(accel > 0.0f) || !(dt > 0.0f)) {
        *value = goal;
        *rate = 0.0f;
        return;
    }
    // The dolly stops on its goal: end speed 0.
    game::gameReplayMoveProfileStep(rate, value, 0.0f, goal - *value, topSpeed, accel, dt);
}

// camera and rate are read and written back. aim is no point in space but the memory between
// calls: x the last goal along the rail, y the height, z the subject's last distance from the
// rail. A dt of 0 or less places the camera at once.
void gameCameraCornerRail(zqVec4* camera, zqVec4* rate, zqVec4* aim, const zqVec4& B, const zqVec4& S, float dt,
                          float topSpeed)
{
    const float ex = signOf(B.x), ez = signOf(B.z);
    const float m = topSpeed > 0.0f ? topSpeed : 1126.4f;
    const CornerPoint s = cornerPoint(S.x, S.z, B);
    float cu = cornerPoint(camera->x, camera->z, B).u;
    // The subject's place is held to the stretch of rail used for goals; s.u itself stays
    // unlimited for the distance tests below.
    const float w = clampf(s.u, 0.0f, 6400.0f);
    float g;
    if (dt > 0.0f) {
        const float d1 = cu > w ? -1.0f : 1.0f;
        // The goal lies on the camera's side of the subject, so the dolly need not pass it. With w
        // 3000, the camera at 3500 and s.v 500, the gap is 396 and the goal 3396; the gap never
        // drops under 256.
        g = w - maxf(896.0f - s.v, 256.0f) * d1;
        // A subject moving deeper into the pitch leaves the dolly where it is.
        if (s.v > aim->z)
            g = cu;
    } else {
        // When placed at once, the camera stands at half of w for a subject on the rail, and the
        // share falls to 0 at a distance of 1536.
        g = w * maxf(1536.0f - s.v, 0.0f) / 3072.0f;
        cu = g;
    }
    // Never closer to the subject along the rail than the distances below.
    const float d2 = cu > s.u ? -1.0f : 1.0f;
    // The gap shrinks as the subject stands farther off: at s.v 300 it is 468, and a camera only
    // 100 away is moved out to 468 on the side it is on.
    const float keep = 768.0f - s.v;
    if (keep > 0.0f && std::fabs(cu - s.u) < keep)
        cu = s.u - d2 * keep;
    // The goal keeps 128 more than the camera does, on the same side.
    const float keepGoal = 896.0f - s.v;
    if (keepGoal > 0.0f && std::fabs(g - s.u) < keepGoal)
        g = s.u - d2 * keepGoal;
    // Up is negative y, so a near subject raises the camera, by at most 51.2.
    const float height = B.y - maxf(1024.0f - s.v, 0.0f) * 0.05f;
    if (dt > 0.0f) {
        // aim->x must still be the previous call's goal here, so aim is overwritten only after
        // this step.
        const float T = rampTime(1.0f, 1.0f, cu, rate->x, g, aim->x);
        gameMotionProfileStep(&cu, &rate->x, g, m, T, dt);
    } else {
        cu = g;
        rate->x = 0.0f;
    }
    *aim = {g, height, s.v, aim->w};
    camera->y = height;
    // Undoes cornerPoint for a point on the rail: cu 5000 becomes 4224 along x and 776 along z,
    // and measuring that again gives 5000.
    if (cu <= kCornerLeg) {
        camera->x = ex * cu + B.x;
        camera->z = B.z;
    } else {
        camera->x = ex * kCornerLeg + B.x;
        camera->z = B.z - (cu - kCornerLeg) * ez;
    }
}

// Works with height counted upward and the rail running along -z, and turns both signs back at the
// end. rate x belongs to the move along the rail, rate y to the height.
void gameCameraGoalEndRail(zqVec4* camera, zqVec4* rate, zqVec4* aim, const zqVec4& B, const zqVec4& S, float dt,
                           float topSpeed)
{
    const float ex = signOf(B.x);
    const float m = topSpeed > 0.0f ? topSpeed : 1024.0f;
    // Along the rail: -z; depth: how far the subject stands in front of it.
    const float w = -S.z;
    const float depth = -ex * (S.x - B.x);
    float c = -camera->z;
    float cameraHeight = -camera->y;
    // Puts the camera on the line from the subject through a point 768 high and 1536 in front of
    // the rail. A subject on the ground at depth 3072 gives 768 + 768 = 1536. The floor of 2.56
    // keeps the divisor positive when the subject is nearer than that point.
    float h = 768.0f - ((-S.y - 768.0f) / maxf(depth - 1536.0f, 2.56f)) * 1536.0f;
    // Outside 768 to 2560 that line is of no use, and the camera goes a little above the subject's
    // height instead, between 435.2 and 768.
    if (!(h >= 768.0f && h <= 2560.0f))
        h = clampf(-S.y + 102.4f, 435.2f, 768.0f);
    const float d = c > w ? -1.0f : 1.0f;
    float g;
    if (dt > 0.0f) {
        // For a subject behind the rail the dolly stays where it is.
        g = depth < 0.0f ? c : w - maxf(896.0f - depth, 384.0f) * d;
    } else {
        // When placed at once, the camera goes half of the way to the subject: from c 1000 with w
        // 0 it lands on 500, and it never comes nearer than 2.
        g = w - d * maxf(std::fabs(w - c) / 2.0f, 2.0f);
    }
    g = clampf(g, -1536.0f, 1536.0f);
    // The gap along the rail is kept only while the camera is within 512 of its wanted height.
    if (std::fabs(h - cameraHeight) < 512.0f) {
        const float keep = 512.0f - depth;
        if (keep > 0.0f && std::fabs(c - w) < keep)
            c = w - d * keep;
        const float keepGoal = 640.0f - depth;
        if (keepGoal > 0.0f && std::fabs(g - w) < keepGoal)
            g = w - d * keepGoal;
    }
    if (dt > 0.0f) {
        // The rail move and the height run as two separate profiles with the same top speed and
        // acceleration, so one can arrive before the other.
        gameMotionProfileStep(&c, &rate->x, g, m, 2.0f, dt);
        gameMotionProfileStep(&cameraHeight, &rate->y, h, m, 2.0f, dt);
    } else {
        c = g;
        cameraHeight = h;
        rate->x = 0.0f;
        rate->y = 0.0f;
    }
    *aim = {g, h, depth, aim->w};
    camera->x = B.x;
    camera->y = -cameraHeight;
    camera->z = -c;
}

void gameCameraSideRail(zqVec4* camera, zqVec4* rate, zqVec4* aim, const zqVec4& B, const zqVec4& S,
                        const zqVec4& V, float dt, float topSpeed)
{
    constexpr float kEnd = 12057.0f;
    const float m = topSpeed > 0.0f ? topSpeed : 1843.2f;
    const float v = std::fabs(B.z - S.z);
    float c = camera->x;
    // The goal lies beyond the subject, away from x = 0: a subject at -2000 with v 300 gives
    // -2468.
    float g = S.x + signOf(S.x) * maxf(768.0f - v, 256.0f);
    const float keep = 768.0f - v;
    if (keep > 0.0f && std::fabs(c - S.x) < keep)
        c = S.x + (c > S.x ? keep : -keep);
    const float keepGoal = 896.0f - v;
    if (keepGoal > 0.0f && std::fabs(g - S.x) < keepGoal)
        g = S.x + (g > S.x ? keepGoal : -keepGoal);
    // Limits the goal, not the camera, after the gap has been applied, so near an end of the rail
    // the gap may be smaller.
    g = clampf(g, -kEnd, kEnd);
    if (dt > 0.0f) {
        const float T = rampTime(2.4f, 2.4f, c, rate->x, g, aim->x);
        gameMotionProfileStep(&c, &rate->x, g, m, T, dt);
    } else {
        // Placed at once, it keeps going with the subject.
        c = g;
        // V.x is scaled by 60 to match a rate that is stepped with dt; a goal at the end of the
        // rail starts at rest.
        rate->x = std::fabs(g) < kEnd ? V.x * 60.0f : 0.0f;
    }
    *aim = {g, B.y, v, aim->w};
    *camera = {c, B.y, B.z, camera->w};
}

namespace {

// Working copies for one rail step, so the rail functions always have a rate and an aim to write
// to.
struct RailInputs {
    zqVec4 B;
    zqVec4 S;
    zqVec4 V;
    zqVec4 rate;
    zqVec4 aim;
};

RailInputs railInputs(const zqVec4* rate, const zqVec4* aim, std::int32_t index, std::uint8_t subject)
{
    const gameCameraView* view = gameCameraView::current;
    RailInputs in{};
    in.B = tablePoint(index);
    in.S = view->subjectPosition(subject);
    in.V = view->subjectVelocity(subject);
    // A caller that passes no rate or aim starts from zeros on each call, and railOutputs then
    // drops the results, so nothing is remembered between its frames.
    in.rate = rate != nullptr ? *rate : zqVec4{0.0f, 0.0f, 0.0f, 0.0f};
    in.aim = aim != nullptr ? *aim : zqVec4{0.0f, 0.0f, 0.0f, 0.0f};
    return in;
}

void railOutputs(const RailInputs& in, zqVec4* rate, zqVec4* aim)
{
    if (rate != nullptr)
        *rate = in.rate;
    if (aim != nullptr)
        *aim = in.aim;
}

}  // namespace

void gameCameraCornerRailHook(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                              float t, float topSpeed)
{
    // base is moved in place, while rate and aim travel through the copies and must be written
    // back for the next frame.
    RailInputs in = railInputs(rate, aim, index, subject);
    gameCameraCornerRail(base, &in.rate, &in.aim, in.B, in.S, t, topSpeed);
    railOutputs(in, rate, aim);
}

void gameCameraGoalEndRailHook(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                               float t, float topSpeed)
{
    RailInputs in = railInputs(rate, aim, index, subject);
    gameCameraGoalEndRail(base, &in.rate, &in.aim, in.B, in.S, t, topSpeed);
    railOutputs(in, rate, aim);
}

void gameCameraSideRailHook(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                            float t, float topSpeed)
{
    RailInputs in = railInputs(rate, aim, index, subject);
    gameCameraSideRail(base, &in.rate, &in.aim, in.B, in.S, in.V, t, topSpeed);
    railOutputs(in, rate, aim);
}

// ------------------------------------------------------------ goal mouth

namespace {

// Angles kept as 16-bit integers count 32768 to the half turn, so a quarter turn is 16384.
constexpr float kToAngle = 32768.0f / kPi;
constexpr float kToRadians = kPi / 32768.0f;

// Takes off 2048, or 11.25 degrees, a call and stops at 0 without crossing it: 5000 goes to 2952,
// 904, then 0.
std::int16_t easeToZero(std::int16_t a)
{
    if (a > 2048)
        return static_cast<std::int16_t>(a - 2048);
    if (a < -2048)
        return static_cast<std::int16_t>(a + 2048);
    return 0;
}

std::uint32_t ringPlace(std::uint16_t frame, std::uint16_t first, std::uint16_t length)
{
    // Counts how far a frame lies after the first one: with length 10 and first 8, frame 1 gives
    // 3. Adding length before subtracting keeps the unsigned sum from wrapping. The length must
    // not be 0.
    return (static_cast<std::uint32_t>(frame) + length - first % length) % length;
}

// Signed turn in the ground plane from direction (ax, az) to (bx, bz),
// positive from +x toward +z.
float groundTurn(float ax, float az, float bx, float bz)
{
    return std::atan2(ax * bz - az * bx, ax * bx + az * bz);
}

}  // namespace

void gameCameraGoalMouthStart(gameCameraGoalMouth* m, const gameCameraMouthReplay& replay)
{
    if (m == nullptr)
        return;
    m->mouthFrame = replay.eventFrame();
    float x = 0.0f, z = 0.0f, xBefore = 0.0f, zBefore = 0.0f;
    // The answer is ignored: without a recorded ball, x and z stay 0 and the positive side is
    // taken.
    replay.ballAt(m->mouthFrame, &x, &z);
    const std::uint16_t length = replay.ringLength();
    // The frame before the event, wrapped at the ring's start: frame 0 of 10 gives 9.
    const std::uint16_t before =
        length != 0 ? static_cast<std::uint16_t>((m->mouthFrame + length - 1u) % length) : m->mouthFrame;
    replay.ballAt(before, &xBefore, &zBefore);
    const float d = signOf(x);
    // e is the way the ball was moving in z, d the end of the pitch it is at. The eye stands on
    // the side e points to and aims back across to the other.
    const float e = z > zBefore ? 1.0f : -1.0f;
    m->mouthBase = {d * 13649.32f, -496.64f, e * 913.4f};
    m->mouthAim = {d * 9064.32f, 2639.36f, -e * 4366.4f};
    m->mouthTurn = 357.5f;
    m->mouthSpan = d * e * 5.0f * 0.017453292f;
    // This offset is the rest view that later steps turn from. The smoothed copy starts equal to
    // it, so the first step has no jump.
    m->mouthOffset = {m->mouthAim.x - m->mouthBase.x, m->mouthAim.y - m->mouthBase.y, m->mouthAim.z - m->mouthBase.z};
    m->mouthOffsetSmooth = m->mouthOffset;
    m->mouthYaw = 0;
    m->mouthPitch = 0;
    m->mouthStarted = 0;
}

// Start must have run first, as it sets the base, the offset and the event frame. While this
// returns false, mouthAim keeps its earlier value.
bool gameCameraGoalMouthStep(gameCameraGoalMouth* m, const gameCameraMouthReplay& replay, const zqVec4& ball)
{
    if (m == nullptr)
        return false;
    if (m->mouthStarted == 0) {
        const std::uint16_t length = replay.ringLength();
        if (length == 0)
            return false;
        const std::uint16_t first = replay.firstFrame();
        const std::uint16_t now = replay.currentFrame();
        // Waits until playback is past the event frame and the ball is still over the line. Frames
        // are compared by their place in the ring, since raw indices wrap. The turning begins on
        // the following call.
        if (ringPlace(now, first, length) > ringPlace(m->mouthFrame, first, length) && replay.marksEvent(now))
            m->mouthStarted = 1;
        return false;
    }
    const zqVec3& base = m->mouthBase;
    const zqVec3& o = m->mouthOffset;
    const float dx = std::fabs(ball.x - base.x);
    const float bx = ball.x - base.x, bz = ball.z - base.z;

    // A ball gone wide of the near post: turn after it, the less the
    // farther it is from the camera.
    float yaw = 0.0f;
    if (std::fabs(ball.z) + 28.0f > 951.0f && ball.z != 0.0f && signOf(ball.z) == signOf(base.z)) {
        // The 1 keeps the division finite for a ball level with the eye in x. A ball 100 past the
        // limit with dx 499 gives 50 / 500 = 0.1 radians. This turn is worked out anew each call,
        // while mouthYaw is carried over.
        const float wide = (std::fabs(ball.z) + 28.0f - 951.0f) * 0.5f / (dx + 1.0f);
        yaw = groundTurn(o.x, o.z, bx, bz) < 0.0f ? -wide : wide;
    }
    // A ball in the net, or beyond the line: face it across the goal and
    // hold that turn; let it go gently once the ball comes back.
    if (std::fabs(ball.x) + 28.0f >= 13906.0f)
        m->mouthYaw = static_cast<std::int16_t>(clampf(groundTurn(o.x, o.z, bx, bz) * kToAngle, -32768.0f, 32767.0f));
    else
        m->mouthYaw = easeToZero(m->mouthYaw);
    // A high ball: tilt up after it.
    if (std::fabs(ball.y) + 28.0f >= 624.0f) {
        const float up = (std::fabs(ball.y) + 28.0f - 624.0f) * 1.5f / (dx + 1.0f) * kToAngle;
        // Limits the tilt to 4096, or 22.5 degrees.
        m->mouthPitch = static_cast<std::int16_t>(clampf(up, -4096.0f, 4096.0f));
    } else {
        m->mouthPitch = easeToZero(m->mouthPitch);
    }

    // The offset turned about the vertical, then tilted, at its own length.
    const float turn = yaw + static_cast<float>(m->mouthYaw) * kToRadians;
    const float cs = std::cos(turn), sn = std::sin(turn);
    const float hx = o.x * cs - o.z * sn;
    const float hz = o.x * sn + o.z * cs;
    const float flat = std::sqrt(hx * hx + hz * hz);
    const float length = std::sqrt(flat * flat + o.y * o.y);
    // The minus makes up positive for the angle, and the y of turned switches it back.
    const float elevation = std::atan2(-o.y, flat) + static_cast<float>(m->mouthPitch) * kToRadians;
    const float newFlat = length * std::cos(elevation);
    // With no ground part there is no direction to scale, so the factor is 0 instead of a division
    // by zero.
    const float k = flat > 0.0f ? newFlat / flat : 0.0f;
    const zqVec3 turned{hx * k, -length * std::sin(elevation), hz * k};
    zqVec3& sm = m->mouthOffsetSmooth;
    // Takes 40 percent of the new offset each call, so after three calls with an unchanged target
    // about 22 percent of the old difference is left. The speed therefore depends on how often the
    // step runs.
    sm = {0.4f * turned.x + 0.6f * sm.x, 0.4f * turned.y + 0.6f * sm.y, 0.4f * turned.z + 0.6f * sm.z};
    m->mouthAim = {base.x + sm.x, base.y + sm.y, base.z + sm.z};
    return true;
}
