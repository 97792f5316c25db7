// The replay camera: types, placements and the viewer's controls.
#include "prg/game/camera/gameCameraReplay.h"

#include <algorithm>
#include <cmath>

#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/pad/sysPadController.h"
#include "zq/zqCameraStack.h"

namespace {

// Places the viewer's camera during a replay: an orbit round a subject, a nested broadcast camera,
// a fixed camera work or a scripted scene, as the type number says. setType starts a type, prepare
// does its first-frame set-up and settles the subject, and place then writes the view. handlePad
// changes type, distance and angles for the frames that follow. typeFrames ties these together:
// zero means the set-up is still due, and fixed and scripted pad controls wait for it. The current
// view record is used unchecked, so one must exist even in the destructor.
gameCameraView* view() { return gameCameraView::current; }

// Types 8, 9 and 21 run a camera work and 10 to 20 a position move, but all of them are driven
// through the view record and share its state.
bool fixedType(std::int32_t t) { return t >= 8 && t <= 21; }

// The fixed camera positions of types 10..20.
constexpr std::uint32_t kTypePositions[11] = {22, 21, 19, 20, 29, 28, 27, 13, 12, 14, 15};

// The orbit angle: a quarter turn ahead of the yaw, with 3.1415 for a half
// turn, as the replay has always framed its orbits.
float orbitAngle(std::uint16_t yaw) { return (static_cast<float>(yaw) + 16384.0f) * 3.1415f / 32768.0f; }

// Reads one point of the channel; kind selects which. The origin stands if the channel writes
// nothing.
zqVec3 point(const game::ReplayChannel* t, std::int32_t kind)
{
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    t->getPosition(p, kind);
    return {p[0], p[1], p[2]};
}

// A stick the pad lacks reads as centred, so callers can add the result without checking the stick
// count.
float axisOr(const sysPadController* pad, std::uint32_t stick, bool y)
{
    if (pad->stickCount() <= stick)
        return 0.0f;
    return y ? pad->stickY(stick) : pad->stickX(stick);
}

}  // namespace

// ------------------------------------------------------------ life

gameCameraReplay::gameCameraReplay()
{
    // Follow key 8 is also what placeBroadcast picks for subject 0.
    broadcast.setReplay(1);
    broadcast.setFollowKey(8);
    broadcast.setChanged();
    goalMouth = new gameCameraGoalMouth();
}

gameCameraReplay::~gameCameraReplay()
{
    delete goalMouth;
    goalMouth = nullptr;
    // The view record must not keep a pointer to a destroyed camera. The test leaves the binding
    // alone if another camera has taken over the record.
    gameCameraView* v = view();
    if (v->drawCamera == this)
        v->bindCamera(nullptr, 0);
}

// Clears only what belongs to the running type. Yaw, pitch, orbit distance, frame width and
// subject stay, so the viewer's framing survives a change of type. The zero lastDistance makes the
// first orbit frame take its distance at once instead of easing toward it.
void gameCameraReplay::reset()
{
    smoothDistance = 0.0f;
    lastDistance = 0.0f;
    type = kNeutral;
    typeFrames = 0;
    endEase = 1.0f;
    speed = 1.0f;
    segmentFrames = scriptPhase = spare = 0;
}

void gameCameraReplay::activate()
{
    nearDistance = 0.977f;
    farDistance = 312.5f;
    reset();
    // The record is reset before it is bound to this camera and given its subjects, so that the
    // reset cannot undo either.
    gameCameraView* v = view();
    v->resetAll();
    v->bindCamera(this, 0);
    v->setPlaybackSubjects();
}

void gameCameraReplay::deactivate()
{
    setType(kNeutral);
    view()->resetAll();
}

// ------------------------------------------------------------ types

void gameCameraReplay::setType(std::int32_t t)
{
    // Between two fixed types typeFrames is kept, so prepare does not run its set-up script again.
    // The old type has to be tested here first, because reset overwrites it with kNeutral; for the
    // same reason the new type is stored last.
    if (fixedType(type) && fixedType(t)) {
        // Stepping between fixed views keeps the view record's work.
    } else if (fixedType(type)) {
        view()->reset();
        reset();
    } else {
        reset();
    }
    if (t >= 5 && t <= 7) {
        broadcast.setMode(t == 5 ? 3 : t == 6 ? 4 : 11);
        broadcast.setChanged();
    } else if (t == 8 || t == 9 || t == 21) {
        view()->startCameraWork(t == 8 ? 5u : t == 9 ? 3u : 2u);
    } else if (t >= 10 && t <= 20) {
        // The table is indexed from type 10: type 10 takes position 22 and type 20 position 15.
        view()->startPositionMove(kTypePositions[t - 10]);
    }
    type = t;
}

void gameCameraReplay::setSubject(std::uint8_t s, const game::ReplayChannel* object)
{
    if (previousSubject > 25)
        previousSubject = s;
    // placeBroadcast compares the two subjects to notice a change. Setting the same subject once
    // more makes them equal again. The object is only borrowed: it is not deleted here, and it
    // must live as long as orbits are placed on it.
    previousSubject = subject;
    subject = s;
    target = object;
}

void gameCameraReplay::copyBroadcastOptions(const gameCameraBroadcast& from)
{
    broadcast.setMode(from.getMode());
    if (from.getMode() == 12)
        broadcast.fov = 0.7609635f;
    // Steps above 9 are cut to 9, so 12 becomes 9.
    broadcast.setZoomStep(std::min<std::uint32_t>(from.getZoomStep(), 9));
    broadcast.setChanged();
}

bool gameCameraReplay::isReady() const { return poolAllLoadedRaw(); }

// ------------------------------------------------------------ per frame

std::uint8_t gameCameraReplay::prepare()
{
    // For fixed types the answer comes from the view record, which numbers subjects differently
    // from the replay channels; hence the conversion on the way in and again on the way out.
    gameCameraView* v = view();
    if (fixedType(type)) {
        const std::uint8_t s = static_cast<std::uint8_t>(gameCameraChannelToSubject(subject));
        // Runs once after a fixed type is entered from another kind. Without the library or the
        // named script the rest of the set-up still goes ahead.
        if (typeFrames == 0) {
            gameCameraScript::initInputs();
            gameCameraScript::inputs().subjects[1] = s;
            const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
            if (lib != nullptr) {
                const std::int32_t id = lib->find("Srn_Replay_Manual_Fix");
                if (id >= 0)
                    gameCameraScript::runScript(gameCameraScript::lookupScript(id));
            }
            // Starts the position move again after the script has run, with the position the
            // record now holds.
            v->startPositionMove(v->getMovePosition());
            if (frameWidth > 0.0f) {
                // Keep the picture's width the viewer had in the orbit.
                gameCameraRuleSet rules = gameCameraDirector::state().rules;
                // The rules are edited in a copy and committed only if both the condition and the
                // action could be added, so a half-made rule never reaches the director.
                if (gameCameraDirector::addCondition(&rules, 0x10000Du, 0.0f) &&
                    gameCameraDirector::addAction(&rules, 11, frameWidth, 0.41f))
                    gameCameraDirector::commitRules(rules);
            }
            ++typeFrames;
        }
        if (s != v->getMainSubject()) {
            v->setMainSubject(s);
            v->startPositionMove(v->getMovePosition());
        }
        // Read back from the record rather than kept from the request, so the caller gets the
        // subject the view really follows.
        subject = static_cast<std::uint8_t>(gameCameraSubjectToChannel(v->getMainSubject()));
        return subject;
    }
    // The count goes to 1 here, which lets placeScripted show the goal-mouth view and
    // scriptControls answer the pad. Type 29 goes on counting from this 1.
    if (type >= 23 && type <= 29 && typeFrames == 0) {
        startScript();
        ++typeFrames;
    }
    return subject;
}

void gameCameraReplay::startScript()
{
    using namespace gameCameraScript;
    const std::uint8_t s = static_cast<std::uint8_t>(gameCameraChannelToSubject(subject));
    // Types 24 and 28 run a script by number with the subject in slot 1; type 23 has its own
    // start, and 25, 26, 27 and 29 are started from the replay data.
    switch (type) {
    case 24:
    case 28:
        initInputs();
        inputs().subjects[1] = s;
        runScript(lookupScript(type == 24 ? 11001 : 11032));
        return;
    case 23:
        gameCameraReplayOffsideStart(this);
        return;
    default:
        // The scene's facts (situation, side) come from the replay data.
        gameCameraReplayStartScene(this);
        return;
    }
}

void gameCameraReplay::place()
{
    nearDistance = 0.977f;
    if (type >= 0 && type <= 4)
        placeOrbit();
    else if (type >= 5 && type <= 7)
        placeBroadcast();
    else if (fixedType(type))
        stepCameraWork(true);
    else if (type == 23)
        gameCameraReplayOffsideFrame(this);
    else if (type >= 24 && type <= 29)
        placeScripted();
    // 22 holds the last placement; 30 does nothing.
}

void gameCameraReplay::placeBroadcast()
{
    if (subject != previousSubject) {
        broadcast.setChanged();
        broadcast.setFollowKey(subject == 0 ? 8 : 0);
    }
    // The nested camera must be updated before it is copied, or the picture would lag a frame.
    // Only its look-at part is copied, so the replay's own fields stay untouched.
    broadcast.update();
    static_cast<cameraLookAt&>(*this).copy(broadcast);
}

void gameCameraReplay::stepCameraWork(bool fixedTypes)
{
    gameCameraView* v = view();
    // Fixed views run at least at normal pace whatever the replay does: a speed of -2 gives 2 and
    // a pause gives 1, so the camera still settles on a stopped picture. Only the shake stops when
    // the replay stands still.
    if (fixedTypes) {
        const float s = std::fabs(speed);
        v->setTimeScale(std::max(s, 1.0f));
        v->shakeKind = s < 0.01f ? 0 : 4;
    } else {
        // Scripted scenes follow the replay speed but never stop: a pause or reverse play still
        // advances them at a tenth.
        v->setTimeScale(std::max(speed, 0.1f));
    }
    gameCameraScript::sequenceStep();
}

void gameCameraReplay::placeScripted()
{
    // These two types have a variant that does not run the camera sequence at all; it is placed
    // entirely by the goal-mouth camera.
    if ((type == 26 || type == 27) && scriptChoice == 0 && typeFrames > 0) {
        gameCameraReplayGoalMouthFrame(this);
        return;
    }
    stepCameraWork(false);
    if (type == 29) {
        // The scene slows toward half speed over its last 30 frames.
        const std::int32_t n = typeFrames++;
        // Each step keeps 0.9 of the old value and adds 0.05, which settles at 0.5. With 100
        // segment frames it runs from count 71 to 100: 1.0 goes to 0.95, then 0.905, and is about
        // 0.52 at the end, so the final 0.5 makes no visible jump.
        if (n > segmentFrames)
            endEase = 0.5f;
        else if (n + 30 > segmentFrames)
            endEase = endEase * 0.9f + 0.05f;
    }
    if (replayFlag == 0 && (type == 25 || type == 26 || type == 27 || type == 29))
        view()->setChaseTimes(0.0f, -1.0f);
}

// ------------------------------------------------------------ orbits

void gameCameraReplay::placeOrbit()
{
    // With no object to orbit, the camera keeps its last placement.
    if (target == nullptr)
        return;
    const bool person = subject != 0;
    const float d = orbitDistance;
    // Yaw 0 gives about a quarter turn, which puts the eye on the +x side of the subject; yaw
    // 16384 puts it on the -z side.
    const float a = orbitAngle(yaw);
    auto around = [&](const zqVec3& c, float r, float y) {
        return zqVec3{c.x + zqSinf(a) * r, y, c.z + zqCosf(a) * r};
    };
    // The smoothed distance of types 0 and 4.
    auto smoothed = [&](const zqVec3& p, const zqVec3& q) {
        float s;
        if (!person) {
            s = d + 640.0f;
        } else {
            float wanted = d;
            // If the two points are within 0.45 m of each other in height, the distance is held at
            // 2.5 m or more.
            if (std::fabs(p.y - q.y) < 115.2f && d <= 640.0f)
                wanted = 640.0f;
            // While the viewer is changing the distance it is followed at once. When it rests, a
            // fifth of the gap is closed each frame, in whole units: from 1000 toward 640 the next
            // value is 800 + 128 = 928.
            if (d == lastDistance)
                s = static_cast<float>(static_cast<std::uint16_t>(smoothDistance * 0.8f + wanted * 0.2f));
            else
                s = wanted;
            smoothDistance = s;
        }
        lastDistance = d;
        return s;
    };
    zqVec3 aim, eye;
    float fieldOfView = 0.3916f;
    switch (type) {
    case 0: {
        const zqVec3 p = point(target, 1);
        const zqVec3 q = person ? point(target, 0) : p;
        const float s = smoothed(p, q);
        aim = p;
        if (person) {
            // Close up the aim stays near p, and it moves to q as the camera draws back: the share
            // of q is 0.2 up to 500 units, 0.6 at 1250 and 1 from 2000.
            const float f = s < 500.0f ? 0.2f : s < 2000.0f ? 0.2f + (s - 500.0f) * 0.8f / 1500.0f : 1.0f;
            aim = {p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f, p.z + (q.z - p.z) * f};
        }
        // Up is negative, so min picks the higher eye. The two lines meet at d = 3250: at 1000 the
        // eye is 100 above the point, at 10000 it is 3700 above.
        eye = around(p, s, std::min(p.y - d / 10.0f, p.y - d / 2.0f + 1300.0f));
        break;
    }
    case 1: {
        const zqVec3 p = point(target, 0);
        aim = p;
        // Level with the point at d = 640 and rising gently beyond it, by about 518 units at
        // 11008.
        eye = around(p, d, p.y + (640.0f - d) * 0.05f);
        fieldOfView = 0.3831f;
        lastDistance = d;
        break;
    }
    case 2: {
        const zqVec3 p = point(target, 0);
        aim = p;
        // The eye's height is fixed at about a third of a metre above the ground, whatever the
        // subject does.
        eye = around(p, d + 128.0f, -84.0f);
        fieldOfView = 0.5761f;
        lastDistance = d;
        break;
    }
    case 3: {
        const zqVec3 p = point(target, 1);
        // The distance acts as height in this type. The higher the eye, the tighter the aim is
        // held to the middle: the limits are three times the base values at d = 0 and exactly
        // those at 31488.
        const float k = 3.0f - 2.0f * d / 31488.0f;
        aim = {std::clamp(p.x, -4488.333f * k, 4488.333f * k), p.y,
               std::clamp(p.z, -2909.667f * k, 2909.667f * k)};
        // The eye stands at least 12 m up and only slightly to the side, for a view almost
        // straight down. The small offset keeps it from being exactly vertical and lets yaw still
        // turn the picture.
        eye = around(p, person ? 640.0f : 128.0f, std::min(-3072.0f - d, p.y - 256.0f));
        fieldOfView = 0.3326f;
        lastDistance = d;
        break;
    }
    default: {
        const zqVec3 p = point(target, 1);
        const zqVec3 q = point(target, 0);
        const float s = smoothed(p, q);
        // From pitch 0 upwards c is 1 and the aim is at p's height. Below that it slides to q's
        // height: 0.5 at half the lowest pitch and 0 at the lowest one orbitControls allows.
        const float c = std::min(1.0f, (orbitPitch + 0.31415927f) / 0.31415927f);
        aim = {p.x, c * p.y + (1.0f - c) * q.y, p.z};
        // Tilted up by the pitch, then turned about the vertical.
        const float b = (static_cast<float>(yaw) + 16384.0f) * 6.2831855f / 65536.0f;
        const float horizontal = zqCosf(orbitPitch) * s;
        eye = {aim.x + zqSinf(b) * horizontal, aim.y - zqSinf(orbitPitch) * s, aim.z + zqCosf(b) * horizontal};
        // A negative pitch would take the eye below the ground; this holds it slightly above, by
        // 35.6 units at d = 1000.
        eye.y = std::min(eye.y, -(d * 0.01f + 25.6f));
        break;
    }
    }
    // Never aim below half a metre above the ground.
    aim.y = std::min(aim.y, -128.0f);
    finishOrbit(aim, eye, fieldOfView);
}

void gameCameraReplay::finishOrbit(zqVec3 aim, zqVec3 eye, float fieldOfView)
{
    // Clamping may move both points, so it has to come before the position and direction are set
    // from them.
    gameCameraClampEye(&aim, &eye);
    setPosition(eye);
    lookAt(aim);
    setFov(fieldOfView);
    flags &= ~camera::kWorldValid;
    setRoll(0.0f);
    // True for an eye more than 14 m up that looks clearly downwards, since positive y points
    // down.
    const bool high = eye.y < -3584.0f && direction.y > 0.25f;
    gameCameraPostStadiumMask(high ? 15u : 0u, 1u);
    // Type 3 leaves the depth-of-field settings as they stand.
    if (type != 3) {
        setDofEnabled(true);
        setFNumber(2.8f);
        setNearExtra(1.0f);
        setFarExtra(1.0f);
    }
    if (cameraStack* stack = cameraStackGet())
        stack->markStale();
}

void gameCameraClampEye(zqVec3* aim, zqVec3* eye)
{
    float lx = 14105.0f;
    float lz = 9369.0f;
    // Above 4000 units the allowed box narrows with height. At 6000 it loses about 745 on each
    // side, leaving about 13360 by 8624.
    if (eye->y < -4000.0f) {
        const float shrink = (-eye->y - 4000.0f) * 0.37236363f;
        lx = std::max(0.0f, lx - shrink);
        lz = std::max(0.0f, lz - shrink);
    }
    // The aim point first, the eye moving with it.
    const float ix = lx - 256.0f;
    const float iz = lz - 256.0f;
    // High up the limits can fall below zero; max keeps the lower bound from passing the upper
    // one, which std::clamp requires. The aim is then held at the centre line.
    const float cx = std::clamp(aim->x, -std::max(ix, 0.0f), std::max(ix, 0.0f)) - aim->x;
    const float cz = std::clamp(aim->z, -std::max(iz, 0.0f), std::max(iz, 0.0f)) - aim->z;
    aim->x += cx;
    aim->z += cz;
    // The eye takes the same shift as the aim, so view direction and distance are unchanged by
    // this step.
    eye->x += cx;
    eye->z += cz;
    // Back along the line from 5 m above the aim point through the eye, to
    // the nearer wall.
    gameCameraPullEyeInside(eye, {aim->x, aim->y - 1280.0f, aim->z}, lx, lz);
}

// ------------------------------------------------------------ pad

void gameCameraReplayDistanceLimits(std::int32_t type, bool withSubject, float* low, float* high)
{
    // Type 3 may go down to zero because its distance is only added to a fixed minimum height.
    switch (type) {
    case 0: *low = 496.64f, *high = 11008.0f; break;
    case 1: *low = withSubject ? 1185.28f : 1167.36f, *high = 11008.0f; break;
    case 2: *low = withSubject ? 640.0f : 655.36f, *high = 2362.88f; break;
    case 3: *low = 0.0f, *high = 31488.0f; break;
    case 4: *low = 512.0f, *high = 11008.0f; break;
    default: *low = 153.6f, *high = 5120.0f; break;
    }
}

void gameCameraReplay::toggleFreeView()
{
    if (fixedType(type)) {
        // Finds the orbit distance that shows the same width as the fixed view: 2.56 units make a
        // centimetre and 0.1958 is half of type 0's field of view. A size of 500 gives about 3227.
        // It must be read before setType, which resets the view record.
        const float size = view()->getRequestedFrameSize();
        const float d = size * 0.5f * 2.56f / std::tan(0.1958f);
        setType(0);
        orbitDistance = d;
    } else if (type >= 0 && type <= 7) {
        // The reverse calculation, kept in frameWidth for prepare to hand to the director on the
        // first fixed frame.
        frameWidth = std::tan(fov / 2.0f) * distance * 2.0f / 2.56f;
        setType(8);
    } else {
        setType(8);
    }
}

void gameCameraReplay::cycleType()
{
    // Scripted types and the held view are not part of the cycle. Fixed types go round among
    // themselves, from 21 back to 8, while 0, 3 and 5 form a ring of their own.
    if (type >= 22)
        return;
    std::int32_t t;
    if (type == 0)
        t = 3;
    else if (type == 3)
        t = 5;
    else if (type == 5)
        t = 0;
    else if (type == 21)
        t = 8;
    else
        t = (type + 1) % 22;
    setType(t);
    // The factors are ratios of the fields of view in placeOrbit, so the subject keeps about its
    // size when the lens changes: for type 2 it is 0.3831 / 0.5761.
    if (t == 1)
        orbitDistance *= 1.0221875f;
    else if (t == 2)
        orbitDistance *= 0.66498876f;
    else if (t == 3)
        orbitDistance *= 1.7321106f;
}

bool gameCameraReplay::handlePad(const sysPadController* pad)
{
    if (pad == nullptr || !pad->portAnswers())
        return false;
    bool acted = false;
    if (pad->portHeld(0)) {
        toggleFreeView();
        acted = true;
    }
    if (pad->portHeld(2)) {
        cycleType();
        acted = true;
    }
    // The type is tested after the two buttons above have acted, so the controls match the new
    // type. A fixed type entered just now ignores them until prepare has run.
    if (fixedType(type))
        acted |= fixedControls(pad);
    else if ((type >= 23 && type <= 26) || type == 29)
        acted |= scriptControls(pad);
    else
        acted |= orbitControls(pad);
    return acted;
}

bool gameCameraReplay::orbitControls(const sysPadController* pad)
{
    bool acted = false;
    if (pad->portPressed(7)) {
        // Yaw counts 65536 to a full turn and wraps in 16 bits, so 65408 + 256 becomes 128. One
        // call turns about 1.4 degrees, and the buttons take precedence over the stick.
        yaw = static_cast<std::uint16_t>(yaw + 256u);
        acted = true;
    } else if (pad->portPressed(6)) {
        yaw = static_cast<std::uint16_t>(yaw - 256u);
        acted = true;
    } else {
        const std::int32_t turn = static_cast<std::int32_t>(axisOr(pad, 0, false) * 256.0f);
        if (turn != 0) {
            // A negative turn wraps as unsigned and comes out right after the cut to 16 bits: 100
            // with a turn of -200 gives 65436.
            yaw = static_cast<std::uint16_t>(yaw + static_cast<std::uint32_t>(turn));
            acted = true;
        }
    }
    float change = 0.0f;
    if (pad->portHeld(12))
        change = -256.0f;
    else if (pad->portHeld(14))
        change = 256.0f;
    else
        change = axisOr(pad, 0, true) * 256.0f;
    if (change != 0.0f) {
        float low, high;
        gameCameraReplayDistanceLimits(type, subject != 0, &low, &high);
        // The limits depend on the type and on whether a player or subject 0 is followed, so they
        // are fetched on each change.
        orbitDistance = std::clamp(orbitDistance + change, low, high);
        acted = true;
    }
    if (pad->stickCount() >= 2) {
        const float axis = pad->stickY(1);
        if (axis != 0.0f) {
            const float l = type == 4 ? 256.0f : 38.4f;
            // Full stick tilts type 4 by about 0.7 degrees a call and the others by about 0.1. The
            // upper limit of 72 degrees stops short of the vertical.
            orbitPitch = std::clamp(orbitPitch - axis * l * 3.1415927f / 65536.0f, -0.31415927f, 1.2566371f);
            acted = true;
        }
    }
    return acted;
}

bool gameCameraReplay::fixedControls(const sysPadController* pad)
{
    if (typeFrames <= 0)
        return false;
    bool acted = false;
    if (pad->portHeld(7)) {
        // The fixed types form a closed ring from 8 to 21. Since both ends are fixed types,
        // setType keeps typeFrames and the controls go on working.
        setType(type == 21 ? 8 : type + 1);
        acted = true;
    } else if (pad->portHeld(6)) {
        setType(type == 8 ? 21 : type - 1);
        acted = true;
    }
    gameCameraView* v = view();
    float step = 0.0f;
    if (pad->portHeld(12))
        step = -1.0f;
    else if (pad->portHeld(14))
        step = 1.0f;
    else
        step = axisOr(pad, 0, true);
    if (step != 0.0f) {
        // Zooming is proportional: full stick or a button changes the width by 5 percent a call,
        // within 32 and 1500.
        v->setFrameSize(std::clamp(v->getFrameSize() * (1.0f + 0.05f * step), 32.0f, 1500.0f));
        v->setChaseCap(0.01f);
        acted = true;
    }
    if (v->getMainSubject() == 27) {
        const float y = v->subjectPosition(27).y;
        // The least width is 150 with the ball on the ground, 100 at 1.5 m and 50 at 2 m, where
        // the rule ends. It only ever widens the picture, and it runs after the viewer's zoom so
        // that it has the last word.
        if (y > -512.0f) {
            // A ball near the ground keeps the picture at least this wide.
            const float size = (std::min(0.0f, y + 256.0f) + 256.0f) * 100.0f / 256.0f + 50.0f;
            if (size > v->getRequestedFrameSize()) {
                v->setFrameSize(size);
                v->setChaseCap(0.01f);
            }
        }
    }
    return acted;
}

bool gameCameraReplay::scriptControls(const sysPadController* pad)
{
    // Input counts only after the set-up has run and three frame steps of the scene have passed.
    if (typeFrames <= 0 || view()->elapsed < 3.0f * view()->frameStep)
        return false;
    // A paused or reversed replay leaves the scene even without a button. toggleFreeView then goes
    // to type 8 and leaves frameWidth as it was.
    if (pad->portPressed(5) || pad->portPressed(4) || pad->portPressed(2) || pad->portPressed(3) || speed < 0.1f) {
        toggleFreeView();
        return true;
    }
    return false;
}
