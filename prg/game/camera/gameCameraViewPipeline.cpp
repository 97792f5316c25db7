// The per-frame view pipeline: the draw camera in, the move, aim, framing,
// chase, look offset and lens steps on the copies, the result back out, the
// shake laid over it and the stand bits posted to the stadium drawing.
#include <algorithm>
#include <cmath>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "zq/zqCameraStack.h"

namespace {

constexpr float kPi = 3.14159265358979f;

bool finite(float v) { return std::isfinite(v); }

float dot3(const float* a, const zqVec4& b) { return a[0] * b.x + a[1] * b.y + a[2] * b.z; }

// A near distance of zero or less is raised to 0.001, since a perspective projection needs a
// positive near plane. A null camera is ignored.
void setNear(cameraLookAt* cam, float n)
{
    if (cam != nullptr)
        cam->setNearDistance(n < 0.001f ? 0.001f : n);
}

}  // namespace

void gameCameraPostViewMessage(std::uint32_t sceneWord, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Without a stadium target the message is dropped, so the caller needs no check of its own.
    if (gameCameraStadiumTarget == nullptr)
        return;
    gameCameraStadiumMaskMsg msg;
    msg.key = static_cast<std::int32_t>(sceneWord);
    msg.mode = 0;
    msg.flagsA = a;
    msg.flagsB = b;
    msg.valueA = c;
    msg.valueB = 0;
    sysActorPostMessage(&msg, gameCameraStadiumTarget);
}

// ------------------------------------------------------------ basis

void gameCameraView::buildBasis(const zqVec4& from, const zqVec4& to, float* out) const
{
    out[12] = from.x;
    out[13] = from.y;
    out[14] = from.z;
    float f[4] = {to.x - from.x, to.y - from.y, to.z - from.z, to.w - from.w};
    if (f[0] == 0.0f && f[2] == 0.0f) {
        const float dy = f[1];
        if (dy != 0.0f) {
            f[0] = 0.0f;
            f[2] = 0.00001f;
            f[3] = dy;
        } else {
            // Eye and target coincide: forward becomes +z with distance 1, so the divisions below
            // never meet a zero length.
            f[0] = 0.0f;
            f[1] = 0.0f;
            f[2] = 1.0f;
            f[3] = 1.0f;
        }
    }
    const float dist = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    out[15] = dist;
    for (int i = 0; i < 4; ++i)
        out[i] = f[i] / dist;
    // World up less its part along forward. The dot product of (0, -1, 0) with forward is -out[1],
    // which is why the term is added. The result is perpendicular to forward before it is scaled
    // to unit length.
    float up[4] = {0.0f, -1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        up[i] += out[i] * out[1];
    const float ul = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
    if (ul < 0.00006f) {
        up[0] = 0.0f;
        up[1] = -1.0f;
        up[2] = 0.0f;
        up[3] = 1.0f;
    } else {
        for (float& u : up)
            u /= ul;
    }
    for (int i = 0; i < 4; ++i)
        out[8 + i] = up[i];
    // right := up x forward
    out[4] = up[1] * out[2] - up[2] * out[1];
    out[5] = up[2] * out[0] - up[0] * out[2];
    out[6] = up[0] * out[1] - up[1] * out[0];
    out[7] = 0.0f;
}

// View coordinates are x right, y down and z forward, hence the minus on the up axis. The eye is
// subtracted in proportion to w, so a point with w 1 is translated and a direction with w 0 is
// only rotated. The eye used is the one stored in the basis, so the basis must be current.
zqVec4 gameCameraView::toView(const zqVec4& p) const
{
    const float* b = viewBasis;
    const zqVec4 d{p.x - p.w * b[12], p.y - p.w * b[13], p.z - p.w * b[14], 0.0f};
    return {dot3(b + 4, d), -dot3(b + 8, d), dot3(b, d), p.w};
}

// The inverse of toView with the same sign on the up axis and the same use of w; applyLookOffset
// passes w 0 to turn an offset into world axes without adding the eye.
zqVec4 gameCameraView::fromView(const zqVec4& v) const
{
    const float* b = viewBasis;
    zqVec4 r;
    r.x = v.x * b[4] - v.y * b[8] + v.z * b[0] + v.w * b[12];
    r.y = v.x * b[5] - v.y * b[9] + v.z * b[1] + v.w * b[13];
    r.z = v.x * b[6] - v.y * b[10] + v.z * b[2] + v.w * b[14];
    r.w = v.w;
    return r;
}

// ------------------------------------------------------------ frame

bool gameCameraView::frame()
{
    if (drawCamera == nullptr)
        return false;
    cameraLookAt* cam = drawCamera;
    eye = {cam->position.x, cam->position.y, cam->position.z, 1.0f};
    const zqVec3 t = cam->getTarget();
    target = {t.x, t.y, t.z, 1.0f};
    fov = cam->fov;
    // The view keeps roll in degrees and the camera in radians; the write-back below converts it
    // again and wraps it.
    roll = cam->roll * 57.295776f;

    const bool ended = stepMove();
    updateAim();
    chaseStep();
    applyLookOffset();
    updateLens();
    if (frameHook != nullptr)
        frameHook();
    // Advanced only after the steps, so the first frame after a motion reset still sees zero in
    // updateAim, which relies on that to take the subject mask without reporting a change.
    elapsed += frameStep;

    cam->position = {eye.x, eye.y, eye.z};
    cam->lookAt({target.x, target.y, target.z});
    cam->setFov(fov);
    cam->roll = zqWrapAngle(roll * 0.017453292f);
    // Position and roll are stored straight into the camera's fields, so the mark that its world
    // data is valid has to be dropped by hand.
    cam->flags &= ~camera::kWorldValid;
    if ((flags & kFlagFocus) != 0) {
        const float d = focusDistance > 0.0f ? focusDistance : 0.0f;
        cam->setDistance(d);
    }

    shakeStep();

    std::uint32_t a = 0, b = 0, c = 0;
    visibleStands(&a, &b, &c);
    gameCameraPostViewMessage(sceneWord, a, b, c);
    return ended;
}

// Runs the same five steps as frame but leaves elapsed alone and does not copy eye, target, angle
// or roll back to the camera. updateLens still sets the near and far planes on a bound camera.
void gameCameraView::recompute()
{
    stepMove();
    updateAim();
    chaseStep();
    applyLookOffset();
    updateLens();
}

// ------------------------------------------------------------ aim

void gameCameraView::updateAim()
{
    // The aim angle is worked out once per request and then held, so the shot does not swing as
    // the subject turns. With one subject in both roles it is his facing; with two it is the
    // ground direction from the aim subject to the main one.
    if ((flags & kFlagReaim) != 0) {
        if ((subjectFlags & 2u) != 0) {
            if (aimSubject[0] == mainSubject[0]) {
                aimAngle = subjectFacing(mainSubject[0]);
            } else {
                const zqVec4 from = subjectPosition(aimSubject[0]);
                const zqVec4 to = subjectPosition(mainSubject[0]);
                aimAngle = gameCameraGroundAngle(to.x - from.x, to.z - from.z);
            }
        }
        // Freezes the aim centre as a fixed point. This has to follow the angle step, which still
        // needs the real aim subject that is overwritten here.
        if ((subjectFlags & 8u) != 0) {
            aimPoint = aimCentre();
            aimSubject[0] = 28;
            aimCount = 1;
        }
        flags &= ~kFlagReaim;
        syncFocus();
    }
    if ((subjectFlags & 2u) != 0 && (flags & kFlagMoving) != 0) {
        // Angles are 16-bit, 0x10000 to the full turn, so adding 0x4000 is a quarter turn and the
        // cast wraps any overflow.
        const std::uint16_t a16 = static_cast<std::uint16_t>(aimAngle + 0x4000u);
        const float a = zqWrapAngle(static_cast<float>(a16) * (2.0f * kPi / 65536.0f));
        // The row-vector rotation about y of the graphics library.
        const float cs = std::cos(a), sn = std::sin(a);
        auto rot = [&](zqVec4& v) {
            const float x = v.x * cs - v.z * sn;
            const float z = v.x * sn + v.z * cs;
            v.x = x;
            v.z = z;
        };
        // Eye and target are still relative to the subject here: they are turned about the origin
        // first and moved to the aim centre afterwards. The other order would swing them around
        // the centre of the world.
        rot(eye);
        rot(target);
        eye.w = target.w = 1.0f;
        zqVec4 p = aimCentre();
        if (mainSubject[0] <= 26) {
            // Heights are compared with 180 at 2.56 world units each. A subject of 200 gives 20 *
            // -2.56 = -51.2, which raises the shot because up is negative y. A height of zero adds
            // nothing.
            const float h = subjectBodyHeight(mainSubject[0]);
            const float lifted = p.y + (h != 0.0f ? (h - 180.0f) * -2.56f : 0.0f);
            // Holds eye.y + p.y at -10 or less, so the lifted eye stays at least 10 units above
            // the ground at y 0.
            const float cap = -10.0f - eye.y;
            p.y = lifted < cap ? lifted : cap;
        }
        eye = {eye.x + p.x, eye.y + p.y, eye.z + p.z, eye.w + p.w};
        target = {target.x + p.x, target.y + p.y, target.z + p.z, target.w + p.w};
    }
    // These bits report on the current frame only and are cleared before the mask comparison below
    // can set them again.
    framingFlags = static_cast<std::uint16_t>(framingFlags & ~0xE0u);

    const bool frameOn = (subjectFlags & 1u) != 0;
    if (frameOn && mainCount > 0) {
        target = frameTarget(&frameDrift, frameLimits);
        rebuildBasis();
    } else {
        if (!frameOn && mainCount > 0) {
            // Without framing the view direction is kept and only the subject's depth along it is
            // used, at least 50 units. The target slides along the line of sight, giving the frame
            // size a meaningful distance.
            const zqVec4 q = frameTarget(nullptr, nullptr);
            rebuildBasis();
            const float depth = viewBasis[0] * (q.x - eye.x) + viewBasis[1] * (q.y - eye.y) +
                                viewBasis[2] * (q.z - eye.z);
            viewBasis[15] = depth < 50.0f ? 50.0f : depth;
            const float d = viewBasis[15];
            target = {eye.x + viewBasis[0] * d, eye.y + viewBasis[1] * d, eye.z + viewBasis[2] * d,
                      eye.w + viewBasis[3] * d + d};
        } else {
            rebuildBasis();
        }
        for (float& l : frameLimits)
            l = 0.0f;
        frameDrift = {0.0f, 0.0f, 0.0f, 0.0f};
        applyFrameSize(viewBasis[15]);
    }

    // Ids of 32 and above have no bit, and the test also keeps the shift within the word's width.
    std::uint32_t bits = extraSubjectMask;
    for (int i = 0; i < mainCount && i < 2; ++i)
        if (mainSubject[i] < 32)
            bits |= 1u << mainSubject[i];
    if (elapsed == 0.0f)
        subjectMask = bits;
    // Bit 0x40 reports any change of subjects, and 0x80 is added when old and new share none.
    // Going from subject 3 to 3 and 7 sets 0x40 alone; going from 3 to 7 sets both.
    if (bits != subjectMask) {
        framingFlags = static_cast<std::uint16_t>(framingFlags | 0x40u);
        if ((bits & subjectMask) == 0)
            framingFlags = static_cast<std::uint16_t>(framingFlags | 0x80u);
        subjectMask = bits;
    }
    if (frameOn)
        keepInPitch(&target);
}

// ------------------------------------------------------------ frame size and lens

void gameCameraView::applyFrameSize(float d)
{
    if (!finite(d) || d < 1.0f)
        d = 1.0f;
    // An angle request becomes a size once, at the current distance, after which the size is held
    // as the distance changes. An angle of 0.35 at distance 1000 gives tan(0.175) * 1000 * 2 /
    // 2.56, about 138.
    if ((flags & kFlagFrameAngle) != 0) {
        frameSize = std::tan(frameSize / 2.0f) * d * 2.0f / 2.56f;
        flags &= ~kFlagFrameAngle;
        syncFocus();
    }
    // A negative angle from a move carries a frame size: -200 asks for size 200, which at distance
    // 1000 gives 2 * atan(0.256), about 0.50 radians.
    if (fov <= 0.0f && (flags & kFlagMoving) != 0)
        setFrameSize(-fov);
    if (frameSize > 0.0f)
        fov = 2.0f * std::atan(frameSize * 0.5f * 2.56f / d);
    if (fov > maxFov)
        fov = maxFov;
    zoomChaseStep();
    // Measured back from the final angle, because the cap and the zoom chase may leave it
    // different from the requested size.
    const float s = d * std::tan(fov / 2.0f) * 2.0f / 2.56f;
    currentFrameSize = (finite(s) && s > 0.0f) ? s : 0.0f;
}

void gameCameraView::applyLookOffset()
{
    lensWord = 0;
    if ((flags & kFlagMoving) == 0)
        return;
    const float s = getFrameSize();
    // The offset counts once in world units and once as a share of the half frame. An offset of
    // 0.1 with size 200 and aspect 1.5 gives 0.1 + 0.1 * 200 * 1.5 * 1.28 = 38.5 units.
    const float x = lookOffset.x + lookOffset.x * s * aspect * 1.28f;
    const float y = lookOffset.y + lookOffset.y * s * 1.28f;
    if (x == 0.0f && y == 0.0f)
        return;
    const float dist = viewBasis[15];
    const zqVec4 w = fromView({x, -y, 0.0f, 0.0f});
    target = {target.x + w.x, target.y + w.y, target.z + w.z, target.w + w.w};
    // Moving the target sideways lengthens the line to it. The basis is rebuilt for the new
    // direction, then the target is put back at the old distance so the offset only turns the
    // view.
    rebuildBasis();
    target = {eye.x + viewBasis[0] * dist, eye.y + viewBasis[1] * dist, eye.z + viewBasis[2] * dist, 1.0f};
    viewBasis[15] = dist;
}

// Depth along the view axis at which the lower edge of the picture meets the ground at y 0. A
// level view from eye.y -1000 with tan(fov / 2) 0.5 gives -1000 / -0.5 = 2000. Returns 0 when that
// edge never reaches the ground ahead or the view is vertical.
float gameCameraView::groundDistance() const
{
    const float dx = target.x - eye.x, dz = target.z - eye.z;
    const float h = std::sqrt(dx * dx + dz * dz);
    if (h == 0.0f)
        return 0.0f;
    const float dy = target.y - eye.y;
    const float k = dy == 0.0f ? 0.0f : dy / h;
    const float t = std::tan(fov / 2.0f);
    const float e = -t - k;
    if (e == 0.0f || eye.y == 0.0f)
        return 0.0f;
    const float r = std::sqrt(k * k + 1.0f) * eye.y / e;
    return r > 0.0f ? r : 0.0f;
}

void gameCameraView::updateLens()
{
    cameraLookAt* cam = drawCamera;
    const float dist = viewBasis[15];
    float c = viewBasis[0] * (prevTarget.x - eye.x) + viewBasis[1] * (prevTarget.y - eye.y) +
              viewBasis[2] * (prevTarget.z - eye.z);
    // Written as a negated comparison so that a NaN depth also becomes 1.
    if (!(c >= 1.0f))
        c = 1.0f;
    if ((flags & kFlagKeepFocus) == 0)
        focusDistance = dist;
    const float t = std::tan(fov / 2.0f);
    currentFrameSize = t * c * 2.0f / 2.56f;
    float nearPlane = 0.0f;
    if (frameSize <= 0.0f) {
        nearLimit = groundDistance();
        // Here the near plane is in metres: 0.97 at an angle of 0.35, about 0.73 at 0.675 and
        // about 1.75 at 0.175, so a longer lens clips further out.
        float n = fov > 0.35f ? 0.97f * (1.0f - (fov - 0.35f) / 0.65f * 0.5f)
                              : 0.97f * ((0.35f / fov - 1.0f) * 0.8f + 1.0f);
        if (n < 0.2f)
            n = 0.2f;
        nearPlane = n;
    } else if ((flags & kFlagBroadcastRule) != 0) {
        const float s = t * dist * 2.0f / 2.56f;
        currentFrameSize = s;
        // The eye may stand at most this far from the target, less when looking down: a forward y
        // of 0.5 gives 9984 - 1920 = 8064.
        const float limit = viewBasis[1] > 0.0f ? 9984.0f - viewBasis[1] * 3840.0f : 9984.0f;
        if (s < 1430.0f) {
            float C = dist - limit;
            // The push forward is full up to size 130 and fades to nothing at 1430; at 780 it is
            // halved.
            if (s > 130.0f)
                C = C * (1430.0f - s) / 1300.0f;
            if (C > 0.0f) {
                eye = {eye.x + viewBasis[0] * C, eye.y + viewBasis[1] * C, eye.z + viewBasis[2] * C, eye.w};
                focusDistance -= C;
                // The angle is widened for the shorter distance, so the frame size s stays the
                // same while the eye comes closer.
                fov = 2.0f * std::atan(s * 0.5f * 2.56f / (dist - C));
                c -= C;
            }
        }
        // How far in front of the eye the framed man stands (0 unknown).
        float manDepth = 0.0f;
        if ((subjectFlags & 1u) != 0 && mainCount > 0 && subjectPresent(mainSubject[0])) {
            const zqVec4 m = subjectPosition(mainSubject[0]);
            manDepth = viewBasis[0] * (m.x - eye.x) + viewBasis[1] * (m.y - eye.y) + viewBasis[2] * (m.z - eye.z);
        }
        const float f = currentFrameSize;
        // Lowest near plane, leaving a set depth in front of the aim point. The pieces join at
        // 3072 for size 130, 8192 for 260 and 8448 for 780. With c 10000 and size 195 the depth is
        // 5632, so b is 4368.
        float b;
        if ((flags & kFlagNearTenth) != 0)
            b = 0.0f;
        else if (f > 780.0f)
            b = c - ((f - 780.0f) * 1.664f + 8448.0f);
        else if (f > 260.0f)
            b = c - ((f - 260.0f) * 256.0f / 520.0f + 8192.0f);
        else if (f > 130.0f)
            b = c - ((f - 130.0f) * 5120.0f / 130.0f + 3072.0f);
        else
            b = c - 3072.0f;
        float n = 256.0f * (fov > 0.35f ? 0.97f * (1.0f - (fov - 0.35f) / 0.65f * 0.8f) : 0.3395f / fov);
        if (n > c / 2.0f)
            n = c / 2.0f;
        if (n < b)
            n = b;
        // Applied after the floor so that the ground at the bottom of the picture wins over it and
        // is not clipped away.
        nearLimit = groundDistance();
        if (nearLimit > 0.0f && nearLimit < n)
            n = nearLimit;
        // The floor stands a set distance short of the aim point. A
        // position move keeps its aim point at the basis distance along
        // the line through the framed man, which can lie well past him:
        // the floor then cut him out of his own close shot. A near plane
        // within a metre of him or past him comes in to half his distance
        // (never nearer than a metre, so the pitch switch below keeps its
        // rule).
        if (manDepth >= 512.0f && n > manDepth - 256.0f)
            n = std::min(n, manDepth / 2.0f);
        // This branch worked in world units, 256 to the metre, while the camera takes metres.
        nearPlane = n / 256.0f;
    } else {
        const float s = t * dist * 2.0f / 2.56f;
        currentFrameSize = s;
        // Compares the depth with the distance at which the first key's angle would show size s.
        // With an angle of 0.35 and size 200 that is about 1448, so a depth of 2000 moves the eye
        // about 552 forward.
        const float e = c - s * 1.28f / std::tan(keyFov[0] / 2.0f);
        if (e > 0.0f) {
            eye = {eye.x + viewBasis[0] * e, eye.y + viewBasis[1] * e, eye.z + viewBasis[2] * e, eye.w};
            if ((flags & kFlagKeepFocus) == 0)
                focusDistance = getFrameSize();
        }
        nearLimit = groundDistance();
        nearPlane = 0.977f;
    }
    if (nearPlane < 0.001f)
        nearPlane = 0.001f;
    setNear(cam, nearPlane);
    if (cam != nullptr)
        cam->setFarDistance(312.5f);
    // A NaN would pass the minimum below unnoticed, so it is replaced first.
    if (!finite(focusDistance) || focusDistance <= 0.0f)
        focusDistance = 1.0f;
    if (focusDistance < 256.0f)
        focusDistance = 256.0f;
    if (nearPlane < 0.145f || (flags & kFlagPitchOff) != 0) {
        cameraStackGet()->setPitchBlendEnabled(false);
        if ((flags & kFlagNearTenth) != 0)
            setNear(cam, 0.1f);
    } else {
        cameraStackGet()->setPitchBlendEnabled(true);
    }
    if ((flags & kFlagFocus) != 0 && cam != nullptr) {
        cam->setDofEnabled(true);
        cam->setFNumber(focusValue);
        cam->setNearExtra(1.5f);
        cam->setFarExtra(1.5f);
    }
    // The gap between 4000 and 5000 keeps the close flag from flickering when the size hovers near
    // one limit; within it the flag holds its last state.
    const float s = getFrameSize() + t * 1024.0f * 2.0f / 2.56f;
    if ((flags & kFlagClose) != 0 && s > 5000.0f) {
        flags &= ~kFlagClose;
        syncFocus();
    } else if ((flags & kFlagClose) == 0 && s < 4000.0f) {
        flags |= kFlagClose;
        syncFocus();
    }
    if (fov > maxFov * 1.5f)
        fov = maxFov * 1.5f;
}

// ------------------------------------------------------------ stands

void gameCameraView::visibleStands(std::uint32_t* a, std::uint32_t* b, std::uint32_t* c) const
{
    std::uint32_t bits = 0;
    // A position move picks its bits from the position number alone; other moves test the edges of
    // a rectangle on the ground.
    if ((moveMode & 15u) == 5) {
        const std::uint32_t p = movePosition;
        if (p <= 3)
            bits = 0x108;
        else if (p <= 9)
            bits = 0x100;
        else if (p == 12)
            bits = 0x21;
        else if (p == 19)
            bits = 0x84;
        else if (p == 26)
            bits = 0x42;
        else if (p >= 27 && p <= 32)
            bits = 0x40;
    } else {
        static const float corners[4][2] = {{14489.0f, 9753.0f}, {-14489.0f, 9753.0f}, {-14489.0f, -9753.0f},
                                            {14489.0f, -9753.0f}};
        static const std::uint32_t edgeBits[4] = {0x108, 0x21, 0x42, 0x84};
        const float s = getFrameSize();
        float sx[4];
        for (int i = 0; i < 4; ++i) {
            zqVec4 v = toView({corners[i][0], 0.0f, corners[i][1], 1.0f});
            // Corners beside or behind the eye are brought to depth 1, which keeps their left or
            // right sign and throws them far off the picture.
            if (v.z < 1.0f)
                v.z = 1.0f;
            const float den = v.z * s * displayAspect * 1.28f;
            sx[i] = den != 0.0f ? viewBasis[15] / den * v.x : 0.0f;
        }
        // In sx the picture edges are at -1 and 1. An edge counts when its first corner is well
        // past the right and its second well past the left. Looking toward -z, corner 0 falls
        // right and corner 1 left, so the +z edge, on the camera's own side, sets 0x108; the
        // opposite edge runs the other way and fails.
        for (int i = 0; i < 4; ++i)
            if (sx[i] > 1.3f && sx[(i + 1) & 3] < -1.3f)
                bits |= edgeBits[i];
    }
    if ((flags & kFlagGoalEnds) != 0) {
        if (eye.x < -13465.0f)
            bits |= 0x8000;
        if (eye.x > 13465.0f)
            bits |= 0x10000;
    }
    *a = bits;
    *b = 0x801;
    *c = 0;
}
