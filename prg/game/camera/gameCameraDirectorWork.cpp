// The director's camera works: the four start operations, the camera-work
// clock and status, and the once-per-frame measure of the match situation.
#include <cmath>

#include "prg/draw/pm/mdlAccess.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraShotPlan.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqCamera.h"

namespace gameCameraDirector {

namespace {

// Starts, times and ends the director's camera works and measures the scene they show. Each start
// function goes through beginWork, which clears the director and the view, then sets the clock's
// time, end and kind and starts a move on the view. advanceClock moves clock and view on by one
// step, and workStatus judges from both whether the work is over. The kind ties them together: 1
// is a position view, 2 a following view with rules, 3 a plain key path, 4 a cut-scene work and 0
// none. Everything works on state() and the current view, which must exist before any call.
gameCameraView* view() { return gameCameraView::current; }

// Start of every camera work: a clean director and view, the cut-scene
// actors let go, the work counted and its main subject marked as used.
void beginWork(std::uint8_t main)
{
    State& s = state();
    reset();
    view()->reset();
    // The start functions write their own kind only after beginWork returns, so this test does not
    // yet see the new work's kind. Writing the kind earlier would leave the previous work's actors
    // unreleased.
    if (s.clock.kind == 4)
        gameCameraCutsceneActorsRelease();
    s.clock.workCount += 1;
    // One bit per subject id: subject 5 sets 0x20. kNoSubject marks nobody.
    if (main < kNoSubject)
        s.clock.usedSubjects |= 1u << main;
    view()->reset();
    view()->setMainSubject(main);
}

void followSettings()
{
    gameCameraView* v = view();
    v->setChaseTimes(0.6f, -1.0f);
    v->setChaseLimit(0.65f);
    v->setFacingLead(0.0f);
    v->setMotionLead(0.2f);
    v->setLift(0.4f);
}

}  // namespace

void startFollowWork(std::uint8_t main, std::uint8_t preset, std::uint8_t option)
{
    State& s = state();
    beginWork(main);
    gameCameraView* v = view();
    s.clock.time = 0.0f;
    s.clock.kind = 2;
    s.clock.end = 1.0f;
    v->startCameraWork(preset);
    v->setFlagsWord((v->getFlags() & ~0xFFu) | 1u);
    v->syncFocus();
    v->setMoveOption(option);
    followSettings();
    beginRules(main, kNoSubject);
    // The move length is in frames at 60 per second, so 180 frames give an end of 3 seconds. It
    // replaces the provisional 1 second that stands while the move and the rules are set up.
    s.clock.end = v->getMoveLength() / 60.0f;
}

// Bit 0 of flags makes the path a following work of kind 2 with rules; bit 1 looks from second
// towards main, provided second is a real subject other than main. The view keeps the pointer to
// keys, so the list must outlive the work.
void startPathWork(gameCameraMoveItem* keys, std::uint8_t main, std::uint8_t second, float duration,
                   std::uint32_t flags, float start)
{
    State& s = state();
    beginWork(main);
    gameCameraView* v = view();
    s.clock.time = start;
    s.clock.end = start + duration;
    s.clock.kind = (flags & 1u) != 0 ? 2 : 3;
    if ((flags & 2u) != 0 && second < kNoSubject && second != main) {
        v->setMainSubject(second);
        v->setAimSubject(main);
    } else {
        v->setMainSubject(main);
        v->setAimSubject(main);
    }
    // The last key in the list must be the latest one, since its time is taken as the path's
    // length. A null or empty list gives length 0.
    float last = 0.0f;
    if (keys != nullptr && !keys->keys.empty())
        last = keys->keys.back().time;
    v->startKeyedMove(static_cast<std::uint8_t>(flags), 3, keys, last * 60.0f);
    // A late start enters the move part way: start 1 on a path of 4 seconds begins at a quarter of
    // the move length. A start past the last key, or a path of length 0, begins at its end.
    v->moveTime = v->getMoveLength() * (last > 0.0f ? std::fmin(1.0f, start / last) : 1.0f);
    if ((flags & 1u) != 0) {
        followSettings();
        v->setFlagsWord((v->getFlags() & ~0xFCu) | 3u);
        v->syncFocus();
        beginRules(main, second);
    }
}

void startPositionWork(std::uint8_t main, std::uint8_t second, std::uint32_t position, float frameSize,
                       float duration, float start)
{
    State& s = state();
    beginWork(main);
    gameCameraView* v = view();
    s.clock.time = start;
    // The end counts from the start time, so the work runs for the full duration whatever start
    // is: start 2 with duration 3 ends at 5.
    s.clock.end = start + duration;
    s.clock.kind = 1;
    v->startPositionMove(position);
    v->setFrameSize(frameSize);
    followSettings();
    v->setFlags(gameCameraView::kFlagFocus);
    beginRules(main, second);
}

void startCutsceneWork(std::uint8_t subject, float duration)
{
    State& s = state();
    beginWork(subject);
    gameCameraView* v = view();
    const zqVec4 p = v->subjectPosition(subject);
    // The position goes by the subject's place on the pitch: any z from 0 up gives 26, otherwise
    // the sign of x picks 3 or 2. A subject at x -500, z -100 gets 2.
    const std::uint32_t position = p.z >= 0.0f ? 26u : (p.x >= 0.0f ? 3u : 2u);
    s.clock.time = 0.0f;
    s.clock.kind = 4;
    s.clock.end = duration;
    v->startPositionMove(position);
    v->setFrameSize(2340.0f);
    // The view is framed once here, before the actors start, so it is already computed when they
    // do.
    v->frame();
    gameCameraCutsceneActorsStart();
}

// Builds a path of two keys, from what is drawn now to the given camera, and plays it as a kind 3
// work without subjects. Keys are in units of 256 with y and pitch negated: a camera y of -640
// becomes 2.5. There is one shared list, so a new call overwrites the keys of the previous one.
void startPathFromView(const camera& to, float duration, float fov)
{
    // The key list lives with the director: the view keeps a pointer to it.
    static gameCameraMoveItem path;
    gameCameraView* v = view();
    path.reset();
    gameCameraMoveKey* k0 = path.keyAt(0.0f);
    // The drawn camera has to be read before startPathWork, which resets the view.
    if (v->drawCamera != nullptr) {
        const cameraLookAt* c = v->drawCamera;
        k0->x = c->position.x / 256.0f;
        k0->y = -c->position.y / 256.0f;
        k0->z = c->position.z / 256.0f;
        k0->pitch = -c->pitch;
        k0->yaw = c->yaw;
        k0->roll = c->roll;
        k0->fov = c->fov;
    }
    gameCameraMoveKey* k1 = path.keyAt(duration);
    k1->x = to.position.x / 256.0f;
    k1->y = -to.position.y / 256.0f;
    k1->z = to.position.z / 256.0f;
    k1->pitch = -to.pitch;
    k1->yaw = to.yaw;
    k1->roll = to.roll;
    k1->fov = fov;
    startPathWork(&path, kNoSubject, kNoSubject, duration, 0, 0.0f);
}

// Quarter of the pitch the subject stands in: 0 and 1 for negative x, 2 and 3 otherwise, the odd
// number being negative z. followMainSubject hands it on as the move option.
std::uint8_t sideOf(std::uint8_t subject)
{
    const zqVec4 p = view()->subjectPosition(subject);
    if (p.x < 0.0f)
        return p.z >= 0.0f ? 0 : 1;
    return p.z >= 0.0f ? 2 : 3;
}

std::int32_t followMainSubject(std::uint8_t main, std::uint8_t preset)
{
    startFollowWork(main, preset, sideOf(main));
    return 1;
}

void stopWork()
{
    State& s = state();
    reset();
    view()->reset();
    // Tested before the kind is cleared below; the other way round the actors would never be
    // released.
    if (s.clock.kind == 4)
        gameCameraCutsceneActorsRelease();
    s.clock.kind = 0;
}

void stopWorkKeepTime()
{
    stopWork();
    state().clock.time = 0.0f;
    state().clock.end = 1.0f;
}

void resetSequence()
{
    gameCameraWorkClock& c = state().clock;
    c.end = 0.0f;
    c.kind = 0;
    c.time = 0.0f;
    c.workCount = 0;
    c.sequenceTime = 0.0f;
    c.usedSubjects = 0;
    c.sequenceLength = 60.0f;
    view()->reset();
}

// Bit 1 says the time is up, bit 2 that the view no longer suits, bit 4 that a change is allowed.
// With no work running it returns 7, all three at once. Kinds 3 and 4 never report an unsuitable
// view.
std::uint32_t workStatus()
{
    const gameCameraWorkClock& c = state().clock;
    const gameCameraView* v = view();
    std::uint32_t st = 0;
    switch (c.kind) {
    case 1: {
        if (c.end <= c.time)
            st |= 1u;
        gameCameraShotPlan plan = gameCameraPositionChoice::planForCheck();
        if (!gameCameraPositionChoice::positionSuits(&plan) || v->focusDistance < 256.0f)
            st |= 2u;
        break;
    }
    case 2:
        if (c.end <= c.time)
            st |= 1u;
        if (v->focusDistance < 256.0f)
            st |= 2u;
        break;
    case 3:
    case 4:
        if (c.end <= c.time)
            st |= 1u;
        break;
    default: return 7;
    }
    // A change is allowed only while more than 2 seconds of the sequence remain. An unsuitable
    // view may go after 0.5 seconds; a good one after 2 seconds, or after 0.5 once over 80 percent
    // is played: 1.7 of 2 seconds is 0.85 and passes.
    if (c.sequenceLength - c.sequenceTime > 2.0f) {
        if ((st & 2u) != 0) {
            if (c.time > 0.5f)
                st |= 4u;
        } else if (c.time > 2.0f || (c.time > 0.5f && c.end > 0.0f && c.time / c.end > 0.8f)) {
            st |= 4u;
        }
    }
    return st;
}

bool workEnded() { return (workStatus() & 3u) != 0; }

void advanceClock()
{
    gameCameraWorkClock& c = state().clock;
    gameCameraView* v = view();
    // The sequence time runs on even when no work is active; the work's own time does not.
    c.sequenceTime += v->secondStep;
    if (c.kind >= 1 && c.kind <= 4) {
        // Cut-scene actors step before the view is framed, so the frame is computed after their
        // move.
        if (c.kind == 4)
            gameCameraCutsceneActorsStep();
        v->frame();
        c.time += v->secondStep;
    }
    const float fs = v->getFrameSize();
    // Subjects in the view's mask count as used only at frame sizes between 25 and 520. The mask
    // keeps the 29 bits of ids 0 to 28.
    if ((v->framingFlags & 0x40u) != 0 && fs > 25.0f && fs < 520.0f)
        c.usedSubjects |= v->subjectMask & 0x1FFFFFFFu;
}

std::uint32_t usedSubjects() { return state().clock.usedSubjects; }
void setUsedSubjects(std::uint32_t m) { state().clock.usedSubjects = m; }
std::int32_t workCount() { return state().clock.workCount; }
float sequenceLength() { return state().clock.sequenceLength; }
void setSequenceLength(float s) { state().clock.sequenceLength = s; }
float sequenceTime() { return state().clock.sequenceTime; }
float time() { return state().clock.time; }
float end() { return state().clock.end; }
void setEnd(float e) { state().clock.end = e; }
float sequenceShare()
{
    const gameCameraWorkClock& c = state().clock;
    return c.sequenceLength != 0.0f ? c.sequenceTime / c.sequenceLength : 1.0f;
}
// Not capped at 1: a work at 3 of 2 seconds gives 1.5. An end of 0 or less counts as finished,
// which also avoids the division.
float workShare()
{
    const gameCameraWorkClock& c = state().clock;
    return c.end <= 0.0f ? 1.0f : c.time / c.end;
}
float focusDistance()
{
    // Callers get at least 256, while workStatus reads the raw distance because values below 256
    // are its sign of a bad view.
    const float d = view()->focusDistance;
    return d >= 256.0f ? d : 256.0f;
}

// ------------------------------------------------------------ situation

namespace {

// In frames where elapsed (truncated) mod n is below the frame step.
bool every(float elapsed, float frameStep, std::int32_t n)
{
    const std::int32_t e = static_cast<std::int32_t>(elapsed);
    // With n 12 and a step of 1, elapsed 24 passes and 25 does not; with a step of 2, remainders 0
    // and 1 both pass, so a longer step cannot jump over the turn. The second modulo keeps the
    // remainder from going negative.
    return static_cast<float>(((e % n) + n) % n) < frameStep;
}

// Percentage of the goal's projected bounding box that falls on the screen, for the goal on the
// side of main. The screen spans -1 to 1 both ways, so a box from 0.5 to 1.5 across and fully
// inside in height gives 50.
float goalShareOf(const gameCameraView* v, const zqVec4& main)
{
    const float sx = main.x < 0.0f ? -1.0f : 1.0f;
    const float corners[4][3] = {{13465.0f, -624.0f, 939.0f},
                                 {13465.0f, -624.0f, -939.0f},
                                 {13465.0f, 0.0f, -939.0f},
                                 {13465.0f, 0.0f, 939.0f}};
    const float size = v->getFrameSize();
    const float h = v->aspect * size * 0.5f * 2.56f;
    const float vv = size * 0.5f * 2.56f;
    const float scale = v->viewBasis[15];
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const zqVec4 q = v->toView({corners[i][0] * sx, corners[i][1], corners[i][2], 1.0f});
        // Corners beside or behind the eye are held at depth 1, which prevents a division by zero
        // or a mirrored projection.
        const float depth = q.z < 1.0f ? 1.0f : q.z;
        const float px = h != 0.0f ? q.x * scale / (depth * h) : 0.0f;
        const float py = vv != 0.0f ? q.y * scale / (depth * vv) : 0.0f;
        if (i == 0 || px < x0)
            x0 = px;
        if (i == 0 || px > x1)
            x1 = px;
        if (i == 0 || py < y0)
            y0 = py;
        if (i == 0 || py > y1)
            y1 = py;
    }
    const float area = (x1 - x0) * (y1 - y0);
    const float cw = std::fmin(x1, 1.0f) - std::fmax(x0, -1.0f);
    const float ch = std::fmin(y1, 1.0f) - std::fmax(y0, -1.0f);
    if (cw <= 0.0f || ch <= 0.0f || !(area > 0.0f))
        return 0.0f;
    return 100.0f * cw * ch / area;
}

}  // namespace

// Positions and margins are taken on every call, the other measures only on their turn, keeping
// their last value in between. At elapsed 0 every turn comes up, so a view's first frame fills
// them all.
void measureSituation()
{
    State& s = state();
    gameCameraSituation& m = s.situation;
    gameCameraView* v = view();
    s.frameFlags = static_cast<std::uint8_t>(s.frameFlags | 1u);
    s.situationMeasured = true;
    const std::uint8_t main = s.slots[0];
    const float el = v->elapsed, fs = v->frameStep;

    m.subjectPos = v->subjectPosition(main);
    m.eyePos = {v->eye.x, v->eye.y, v->eye.z, 1.0f};
    // Negative once the subject is over the line: x 13600 gives -135.
    m.goalLineMargin = 13465.0f - std::fabs(m.subjectPos.x);
    m.touchLineMargin = 8729.0f - std::fabs(m.subjectPos.z);
    m.viewDistance = v->focusDistance;
    if (every(el, fs, 12)) {
        const std::uint16_t toEye =
            gameCameraGroundAngle(m.eyePos.x - m.subjectPos.x, m.eyePos.z - m.subjectPos.z);
        m.facingAngle = gameCameraPositionChoice::foldedAngle(v->subjectFacing(main), toEye);
    }
    if (every(el, fs, 20))
        m.groupMeasure = v->countNear(3.0f, 5.0f);
    if (every(el, fs, 7))
        m.mainSubjectSpeed = gameCameraPositionChoice::subjectSpeed(main);
    if (every(el, fs, 3)) {
        // Cleared first so that subjects above 22 leave zeros instead of an earlier player's
        // values.
        m.liftHeight = 0.0f;
        m.boxA = 0.0f;
        m.boxB = 0.0f;
        if (main <= 22) {
            const game::Player* p = v->subjectActor(main);
            if (p != nullptr && p->anime != nullptr && p->anime->model != nullptr) {
                // The feet's bones, read from the drawn model.
                const zqVec4 a = mdlGetBonePos(p->anime->model, 7);
                const zqVec4 b = mdlGetBonePos(p->anime->model, 8);
                m.liftHeight = std::fmax(a.y, b.y);
            }
            m.boxA = v->mainShape.upper[1];
            m.boxB = v->mainShape.lower[1];
        }
        if (main == 0 && gameCameraCutsceneSpecialCase())
            m.cutsceneFlag = static_cast<std::uint8_t>(m.cutsceneFlag | 1u);
        else
            m.cutsceneFlag = static_cast<std::uint8_t>(m.cutsceneFlag & ~1u);
    }
    if (every(el, fs, 4))
        m.goalShare = goalShareOf(v, m.subjectPos);

    if ((v->getPlaybackSubjects() & 1u) == 0) {
        const game::Manager* mgr = game::Manager::current();
        const game::Ball* ball = mgr != nullptr ? mgr->ball : nullptr;
        m.playState = ball != nullptr ? static_cast<std::uint8_t>(ball->touchKind) : 17;
        m.playFrame = 1;
        m.playMark = m.playState == 4 ? 1 : 0;
    } else {
        std::uint16_t mark = m.playMark;
        gameCameraReplayPlayState(v->elapsed == 0.0f, &m.playState, &m.playFrame, &mark);
        // The mark is kept only from the view's first frame; later answers go into the local copy
        // and are dropped.
        if (v->elapsed == 0.0f)
            m.playMark = mark;
    }
}

}  // namespace gameCameraDirector
