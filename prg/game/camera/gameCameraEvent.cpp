// The event camera: views around set pieces (the zoom that eases back out,
// the view from behind the taker, the low side view, the move from the
// corner of the goal area and the high view of the spot).
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/env/sysEnv.h"

// Runs the event camera, one sub-mode step per update. Most steps work out an eye and an aim from
// the ball and the restart taker's facing, or from the stoppage spot, then write position,
// direction and field of view and post the stadium mask for that view. Heights are negative
// upwards. activate must run after subMode is set, because it prepares step, done and this
// counter, which times the goal area move and is shared by all event cameras.
std::int32_t gameCameraEventMoveCounter = 0;

namespace {

// Tangent of half the field of view; doubled as an angle it gives about 19 degrees.
constexpr float kSetPieceTan = 0.16783217f;

game::Manager* match() { return game::Manager::current(); }

// The taker's angle a (set-piece direction + 0x4000) in radians, with the
// constant these views have always used.
float takerAngle(const game::Player* taker)
{
    // A full turn is 65536, so the cast wraps the sum: facing 0xD000 becomes 0x1000. Without a
    // taker the angle is 0x4000, a quarter turn.
    const std::uint16_t a = static_cast<std::uint16_t>((taker != nullptr ? taker->st.facing : 0) + 0x4000u);
    return static_cast<float>(a) * 3.1415f / 32768.0f;
}

game::Player* restartTaker()
{
    game::Manager* m = match();
    if (m == nullptr)
        return nullptr;
    const std::uint8_t id = m->state.status.byte(game::MatchStatus::kRestartTakers);
    return gameGetPlayerById(&id);
}

zqVec3 ballPosition()
{
    game::Manager* m = match();
    if (m == nullptr || m->ball == nullptr)
        return {0.0f, 0.0f, 0.0f};
    const float* p = m->ball->getPosition();
    return {p[0], p[1], p[2]};
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float atanf32(float v) { return zqAtan2f(v, 1.0f); }

}  // namespace

void gameCameraPullEyeInside(zqVec3* eye, const zqVec3& from, float lx, float lz)
{
    if (zqFabsf(eye->x) <= lx && zqFabsf(eye->z) <= lz)
        return;
    float dx = eye->x - from.x;
    float dz = eye->z - from.z;
    if (dx == 0.0f)
        dx = 0.00001f;
    if (dz == 0.0f)
        dz = 0.00001f;
    // The fraction of the way from `from` to the eye at which each wall is
    // met; the nearer wall wins.
    float t = 1.0f;
    if (zqFabsf(eye->x) > lx) {
        const float wall = eye->x > 0.0f ? lx : -lx;
        const float tx = (wall - from.x) / dx;
        if (tx < t)
            t = tx;
    }
    if (zqFabsf(eye->z) > lz) {
        const float wall = eye->z > 0.0f ? lz : -lz;
        const float tz = (wall - from.z) / dz;
        if (tz < t)
            t = tz;
    }
    // A negative t means from itself lies beyond the wall. The eye then lands on from, so the
    // result is inside only when from is.
    if (t < 0.0f)
        t = 0.0f;
    eye->x = from.x + dx * t;
    eye->y = from.y + (eye->y - from.y) * t;
    eye->z = from.z + dz * t;
}

void gameCameraEventClampEye(zqVec3* eye, const zqVec3& aim)
{
    // Both limits lie 1792 beyond the pitch lines at 13465 and 8729.
    gameCameraPullEyeInside(eye, aim, 15257.0f, 10521.0f);
}

gameCameraEvent::gameCameraEvent() = default;

void gameCameraEvent::activate()
{
    nearDistance = 0.977f;
    farDistance = 312.5f;
    step = 0;
    dofEnabled = 0;
    fNumber = 2.8f;
    nearExtra = 0.0f;
    farExtra = 0.0f;
    done = 0;
    // For sub-mode 3 a done of 1 means running: setPieceStep does nothing without it and writes 3
    // when it ends. The zoom and the scripted work use 1 for finished.
    if (subMode == 3)
        done = 1;
    if (subMode == 5) {
        fov = 2.0f * atanf32(0.3356773f);
        gameCameraEventMoveCounter = 0;
    }
}

void gameCameraEvent::deactivate() { gameCameraViewResetAll(); }

void gameCameraEvent::notify(std::int32_t flag, std::int32_t value)
{
    if (flag == 0)
        link = value;
}

std::int32_t gameCameraEvent::frameResult(std::int32_t flag) { return flag == 0 ? link : 0; }

void gameCameraEvent::update()
{
    switch (subMode) {
    case 0:
    case 1: scriptedStep(); break;
    case 2: zoomOutStep(); break;
    case 3: setPieceStep(); break;
    case 4: sideViewStep(); break;
    case 5: goalAreaStep(); break;
    case 6: highViewStep(); break;
    default: break;
    }
}

void gameCameraEvent::zoomOutStep()
{
    if (step == 0) {
        // The distance at which a width of 480 fills the field of view.
        zoomBase = focalLength(480.0f);
        // One and a half times the distance gives a narrower field of view, from which the zoom
        // opens out.
        zoomNow = 1.5f * zoomBase;
        fov = 2.0f * atanf32(480.0f / (2.0f * zoomNow));
        step = 1;
        zoomFrames = 0;
        return;
    }
    if (step != 1)
        return;
    ++zoomFrames;
    const std::int32_t n = static_cast<std::int32_t>(gameScaleFrames(180));
    // Blending alone would only creep towards the base, so the last 20 units go by 1 per frame.
    // Before that the blend share grows with the frame count: with n 180 and base 1000, the first
    // step goes from 1500 to about 1498.6.
    if (zoomBase + 20.0f > zoomNow) {
        zoomNow -= 1.0f;
    } else {
        const float e = (static_cast<float>(zoomFrames) * 0.5f) / static_cast<float>(n);
        zoomNow = (1.0f - e) * zoomNow + e * zoomBase;
    }
    if (zoomFrames < n && zoomBase < zoomNow) {
        fov = 2.0f * atanf32(480.0f / (2.0f * zoomNow));
    } else {
        // Whether time ran out or the base was reached, the view ends exactly on the base
        // distance, and step 255 stops further work.
        fov = 2.0f * atanf32(480.0f / (2.0f * zoomBase));
        step = 255;
        done = 1;
    }
}

void gameCameraEvent::setPieceStep()
{
    if (done != 1)
        return;
    game::Manager* m = match();
    game::Player* taker = restartTaker();
    if (m == nullptr)
        return;
    if ((m->state.restartKind == 1 && gameCameraTakerSetPieceFlag(taker)) || gameCameraSetPieceStops()) {
        done = 3;
        return;
    }
    // Eye and aim lie on the taker's line through the ball: back is the eye's distance behind it,
    // ahead the aim's distance beyond it.
    fov = 2.0f * atanf32(kSetPieceTan);
    float back = 5632.0f, eyeY = -1024.0f, aimY = -320.0f, ahead = 0.0f;
    if (m->state.restartKind == 1) {
        if (gameCameraTakerSetPieceRole(taker) == 2) {
            back = 6656.0f;
            ahead = 2048.0f;
            aimY = -448.0f;
        } else if (m->state.restartType == 4) {
            const std::int32_t count = gameCameraSetPieceCount();
            if (count == 1 || count == 2)
                back = 7168.0f;
        }
    }
    const zqVec3 ball = ballPosition();
    const sysEnv* env = sysEnv::get();
    const bool wide = env != nullptr && env->wideMode() == 1;
    float z;
    float l1, l2;
    if (wide) {
        // The clamped z moves eye and aim together, so a ball near the touch line shifts the view
        // without turning it: z 8500 is treated as 7833. In wide mode the aim is then raised and
        // the eye lowered.
        z = clampf(ball.z, -7833.0f, 7833.0f);
        if (z != ball.z) {
            aimY -= 128.0f;
            eyeY = -896.0f;
        }
        l1 = 0.351f;
        l2 = 0.37f;
    } else {
        z = clampf(ball.z, -8089.0f, 8089.0f);
        l1 = 0.277f;
        l2 = 0.29f;
    }
    const float a = takerAngle(taker);
    const float s = zqSinf(a), c = zqCosf(a);
    zqVec3 eye{ball.x - s * back, eyeY, z - c * back};
    const zqVec3 aim{ball.x - s * ahead, aimY, z - c * ahead};
    if (placeNow != 0) {
        gameCameraEventClampEye(&eye, aim);
        position = eye;
        lookAt(aim);
    }
    // Built from the direction lookAt leaves, so it has to follow the placement. With placeNow 0
    // the camera stays put and the mask is still posted.
    std::uint32_t mask = 0;
    if (direction.z < -l1)
        mask |= 0x2000;
    if (direction.x < -l1)
        mask |= 0x884;
    else if (direction.x > l1)
        mask |= 0x221;
    if (direction.z < -l2)
        mask |= 0x1108;
    else if (direction.z > l2)
        mask |= 0x442;
    gameCameraPostStadiumMask(mask, 1025);
}

void gameCameraEvent::sideViewStep()
{
    const game::Player* taker = restartTaker();
    const zqVec3 ball = ballPosition();
    const float a = takerAngle(taker);
    const zqVec3 eye{ball.x - zqSinf(a) * 2572.0f, -644.0f, ball.z - zqCosf(a) * 2572.0f};
    if (placeNow != 0) {
        position = eye;
        lookAt({ball.x, -250.88f, ball.z});
        fov = 2.0f * atanf32(480.0f / (2.0f * 1127.5f));
    }
    // Depends on where the camera stands, not on its direction: the first mask is 0 unless it is
    // beyond a touch line.
    std::uint32_t first = 0;
    if (position.z > 8729.0f)
        first = 4360;
    else if (position.z < -8729.0f)
        first = 1090;
    const std::uint32_t second = (position.x > 0.0f ? 4u : 16u) | 0x401u;
    gameCameraPostStadiumMask(first, second);
}

void gameCameraEvent::goalAreaStep()
{
    const game::Player* taker = restartTaker();
    const zqVec3 ball = ballPosition();
    const float sx = ball.x < 0.0f ? -1.0f : 1.0f;
    const float tz = ball.z < 0.0f ? -1.0f : 1.0f;
    if (placeNow != 0) {
        const float a = takerAngle(taker);
        const float s = zqSinf(a), c = zqCosf(a);
        zqVec3 eye{sx * 12057.0f - s * 3008.0f, -360.0f, tz * 2344.0f - c * 3008.0f};
        zqVec3 aim{sx * 12057.0f + s * 1024.0f, -364.0f, tz * 2344.0f + c * 1024.0f};
        // The resting pose is set first; while the counter runs, the code below replaces it with
        // an offset one.
        position = eye;
        lookAt(aim);
        const float n = 1.5f * static_cast<float>(game::gameFps());
        if (static_cast<float>(gameCameraEventMoveCounter) < n && done != 1) {
            ++gameCameraEventMoveCounter;
            // k falls to 0 and its square fades the offsets, so the move meets the resting pose
            // without a jump. At 60 frames per second n is 90; after 45 frames k2 is 0.25, the eye
            // is 125 further from the aim, and the aim's height is -489.
            const float k = 1.0f - static_cast<float>(gameCameraEventMoveCounter) / n;
            const float k2 = k * k;
            const float g = 1.0f - k2;
            const bool flagged = gameCameraTakerSetPieceFlag(taker);
            if (flagged) {
                eye.y = -260.0f * k2 - 360.0f * g;
                eye.z += 200.0f * tz * k2;
            } else {
                eye.y = -160.0f * k2 - 360.0f * g;
            }
            float hx = eye.x - aim.x, hz = eye.z - aim.z;
            const float len = zqSqrtf(hx * hx + hz * hz);
            // Guards the division when eye and aim share the same ground point.
            if (len > 0.0f) {
                eye.x += hx / len * 500.0f * k2;
                eye.z += hz / len * 500.0f * k2;
            }
            aim.y = -864.0f * k2 - 364.0f * g;
            if (flagged)
                aim.z += -300.0f * tz * k2;
            position = eye;
            lookAt(aim);
        }
    }
    if (ball.x < 0.0f)
        gameCameraPostStadiumMask(545, 16u | 0x401u);
    else
        gameCameraPostStadiumMask(2180, 4u | 0x401u);
}

void gameCameraEvent::highViewStep()
{
    game::Manager* m = match();
    std::uint16_t yaw = 0x4000;
    if (m != nullptr && m->camera != nullptr) {
        const std::int32_t bm = m->camera->broadcast.mode;
        // Broadcast modes 9 to 12 look along x from the negative side; the others look along z
        // from the positive side, as 0x4000 plus 0x4000 is half a turn.
        if (bm >= 9 && bm <= 12)
            yaw = 0;
    }
    float sx = 0.0f, sz = 0.0f;
    if (m != nullptr) {
        sx = m->state.stoppageSpot[0];
        sz = m->state.stoppageSpot[2];
    }
    // Keeps the spot 1920 inside the pitch lines; with no match it is the centre.
    sx = clampf(sx, -11545.0f, 11545.0f);
    sz = clampf(sz, -6809.0f, 6809.0f);
    const float a = static_cast<float>(static_cast<std::uint16_t>(yaw + 0x4000u)) * 3.1415f / 32768.0f;
    position = {sx - zqSinf(a) * 10240.0f, -6144.0f, sz - zqCosf(a) * 10240.0f};
    lookAt({sx, 0.0f, sz});
    fov = 2.0f * atanf32(kSetPieceTan);
    gameCameraPostStadiumMask(264, 64);
}
