// Camera moves: still shots, straight blends, spline paths through up to
// four keys, recorded camera animations, and the 43 fixed camera positions
// around the pitch.
#include <cmath>

#include "prg/game/camera/gameCameraView.h"
#include "prg/game/camera/gameCameraRails.h"

// Runs the camera's moves, from move items to the eye, target, fov and roll of the current step.
// The start functions set flags and state and go through startMove, where bindMoveItem loads an
// item into the record's key fields; queueMove appends further items, with their end times adding
// up in queuedEnd. stepMove then advances moveTime and calls evaluateMove, which picks the queued
// part for that time, binds it if it changed and interpolates. gameCameraPosition's arrays are
// static, so all views share them.
const gameCameraShakeSet* gameCameraShakeSetCurrent = nullptr;
// Starts as null; while it is, startCameraWork returns without touching the running move.
const gameCameraWorkMoves* gameCameraWorkMovesCurrent = nullptr;

namespace {

constexpr float kKeyDistance = 43.617f;  // |(0, 39, 19.53)|: the scratch camera's distance

zqVec4 add4(const zqVec4& a, const zqVec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

}  // namespace

// ------------------------------------------------------------ fixed positions

// Positions 33-40 ride rails beside the pitch (gameCameraRails.cpp).
const gameCameraPosition::Entry gameCameraPosition::kTable[kCount] = {
    {0.0f, -5120.0f, 16640.0f, 0x121, nullptr},      {0.0f, -6400.0f, 16640.0f, 0x121, nullptr},
    {-10240.0f, -5120.0f, 16640.0f, 0x121, nullptr}, {10240.0f, -5120.0f, 16640.0f, 0x121, nullptr},
    {-9344.0f, -435.2f, 9984.0f, 0x141, nullptr},    {0.0f, -435.2f, 10240.0f, 0x141, nullptr},
    {9344.0f, -435.2f, 9984.0f, 0x141, nullptr},     {-9344.0f, -153.6f, 9216.0f, 0x181, nullptr},
    {0.0f, -153.6f, 9216.0f, 0x181, nullptr},        {9344.0f, -153.6f, 9216.0f, 0x181, nullptr},
    {-4480.0f, -435.2f, 9856.0f, 0x141, nullptr},    {4480.0f, -435.2f, 9856.0f, 0x141, nullptr},
    {-19968.0f, -5120.0f, 0.0f, 0x122, nullptr},     {-14976.0f, -435.2f, -5120.0f, 0x142, nullptr},
    {-14976.0f, -435.2f, 2176.0f, 0x142, nullptr},   {-14976.0f, -435.2f, 5120.0f, 0x142, nullptr},
    {-14208.0f, -153.6f, -5120.0f, 0x182, nullptr},  {-14208.0f, -153.6f, 2176.0f, 0x182, nullptr},
    {-14208.0f, -153.6f, 5120.0f, 0x182, nullptr},   {19968.0f, -5120.0f, 0.0f, 0x124, nullptr},
    {14976.0f, -435.2f, -5120.0f, 0x144, nullptr},   {14976.0f, -435.2f, 2176.0f, 0x144, nullptr},
    {14976.0f, -435.2f, 5120.0f, 0x144, nullptr},    {14208.0f, -153.6f, -5120.0f, 0x184, nullptr},
    {14208.0f, -153.6f, 2176.0f, 0x184, nullptr},    {14208.0f, -153.6f, 5120.0f, 0x184, nullptr},
    {0.0f, -5120.0f, -16640.0f, 0x128, nullptr},     {-9344.0f, -435.2f, -9984.0f, 0x148, nullptr},
    {0.0f, -435.2f, -10240.0f, 0x148, nullptr},      {9344.0f, -435.2f, -9984.0f, 0x148, nullptr},
    {-9344.0f, -153.6f, -9216.0f, 0x188, nullptr},   {0.0f, -153.6f, -9216.0f, 0x188, nullptr},
    {9344.0f, -153.6f, -9216.0f, 0x188, nullptr},    {-9984.0f, -409.6f, 9216.0f, 0x283, gameCameraCornerRailHook},
    {9984.0f, -409.6f, 9216.0f, 0x285, gameCameraCornerRailHook},     {-9984.0f, -409.6f, -9216.0f, 0x28A, gameCameraCornerRailHook},
    {9984.0f, -409.6f, -9216.0f, 0x28C, gameCameraCornerRailHook},    {-14976.0f, -896.0f, 0.0f, 0x222, gameCameraGoalEndRailHook},
    {14976.0f, -896.0f, 0.0f, 0x224, gameCameraGoalEndRailHook},       {0.0f, -409.6f, 9216.0f, 0x281, gameCameraSideRailHook},
    {0.0f, -409.6f, -9216.0f, 0x288, gameCameraSideRailHook},       {0.0f, -5120.0f, 0.0f, 0x230, nullptr},
    {-1792.0f, -435.2f, 9984.0f, 0x241, nullptr},
};

// Filled from kTable; hooks receive its address, so rail positions can travel while kTable stays
// constant.
zqVec4 gameCameraPosition::base[kCount];
zqVec4 gameCameraPosition::offset[kCount];
float gameCameraPosition::railSpeed[kCount];
// The subject last passed for each position. 0xFF stands for none, so the next call with a real
// subject counts as a change.
std::uint8_t gameCameraPosition::subject[kCount];

// Has to run before the positions are used: base starts zeroed, and this is what copies kTable
// into it.
void gameCameraPosition::resetAll()
{
    for (int i = 0; i < kCount; ++i) {
        base[i] = {kTable[i].x, kTable[i].y, kTable[i].z, 0.0f};
        offset[i] = {0.0f, 0.0f, 0.0f, 0.0f};
        railSpeed[i] = 0.0f;
        subject[i] = 0xFF;
    }
}

// Takes units 256 times larger than the stored ones, with y reversed: y = 2 is stored as -512. An
// index outside 0 to 42 is ignored.
void gameCameraPosition::setOffset(std::int32_t i, float x, float y, float z)
{
    if (i >= 0 && i < kCount)
        offset[i] = {x * 256.0f, -y * 256.0f, z * 256.0f, 0.0f};
}

void gameCameraPosition::setRailSpeed(std::int32_t i, float v)
{
    if (i >= 0 && i < kCount)
        railSpeed[i] = v * 256.0f;
}

void gameCameraPosition::clearSubjects()
{
    for (auto& s : subject)
        s = 0xFF;
}

const gameCameraPosition::Entry* gameCameraPosition::getEntry(std::int32_t i)
{
    return i >= 0 && i < kCount ? &kTable[i] : nullptr;
}

// rate and aim are handed on to the hook; a position without one leaves them as they were. An
// index out of range gives a zero vector.
zqVec4 gameCameraPosition::getPoint(std::int32_t i, std::uint8_t s, zqVec4* rate, zqVec4* aim, float t)
{
    if (i < 0 || i >= kCount)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    // A time of -2.0 tells the hook that the subject changed since the last call; otherwise it
    // gets t. The comparison needs the old value, so subject[i] is updated only afterwards.
    if (kTable[i].hook != nullptr)
        kTable[i].hook(&base[i], rate, aim, i, s, s != subject[i] ? -2.0f : t, railSpeed[i]);
    subject[i] = s;
    return add4(base[i], offset[i]);
}

// Like getPoint but with no time passing: the hook runs only for a new subject and gets null for
// rate and aim, so hooks have to accept null there.
zqVec4 gameCameraPosition::touch(std::int32_t i, std::uint8_t s)
{
    if (i < 0 || i >= kCount)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    if (kTable[i].hook != nullptr && s != subject[i])
        kTable[i].hook(&base[i], nullptr, nullptr, i, s, -2.0f, railSpeed[i]);
    subject[i] = s;
    return add4(base[i], offset[i]);
}

// Swaps positions whose z differs only in sign: 4 at z 9984 gives 27 at -9984. The high shots 0 to
// 3 share one partner, 26, which gives back 0, so applying this twice may not return the start.
// Numbers without a partner come back unchanged.
std::int32_t gameCameraPosition::mirrorZ(std::int32_t i)
{
    if (i >= 0 && i <= 3)
        return 26;
    if (i >= 4 && i <= 9)
        return i + 23;
    if (i == 26)
        return 0;
    if (i >= 27 && i <= 32)
        return i - 23;
    switch (i) {
    case 13: return 15;
    case 15: return 13;
    case 16: return 18;
    case 18: return 16;
    case 20: return 22;
    case 22: return 20;
    case 23: return 25;
    case 25: return 23;
    case 33: return 35;
    case 35: return 33;
    case 34: return 36;
    case 36: return 34;
    case 39: return 40;
    case 40: return 39;
    default: return i;
    }
}

// Swaps positions whose x differs only in sign, such as 12 at -19968 and 19 at 19968. Each pair is
// listed both ways, so applying this twice returns the start.
std::int32_t gameCameraPosition::mirrorX(std::int32_t i)
{
    if (i >= 12 && i <= 18)
        return i + 7;
    if (i >= 19 && i <= 25)
        return i - 7;
    switch (i) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 6;
    case 6: return 4;
    case 7: return 9;
    case 9: return 7;
    case 27: return 29;
    case 29: return 27;
    case 30: return 32;
    case 32: return 30;
    case 33: return 34;
    case 34: return 33;
    case 35: return 36;
    case 36: return 35;
    case 37: return 38;
    case 38: return 37;
    default: return i;
    }
}

// ------------------------------------------------------------ move items

void gameCameraMoveItem::reset()
{
    // Leaves one default key rather than none, so that there is a key to bind or return.
    keys.assign(1, gameCameraMoveKey{});
    current = 0;
}

// Finds the key at exactly t or makes one there, and selects it. With keys at 0, 1 and 3, t = 2 is
// inserted at index 2. The returned pointer holds only until keys next changes size, since an
// insert may move the storage.
gameCameraMoveKey* gameCameraMoveItem::keyAt(float t)
{
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time == t) {
            current = i;
            return &keys[i];
        }
    }
    // Walking back from the last key: insert after the last key earlier than
    // t; with none earlier the new key goes first, so the keys stay in time
    // order.
    std::size_t at = 0;
    for (std::size_t i = keys.size(); i > 0; --i) {
        if (keys[i - 1].time < t) {
            at = i;
            break;
        }
    }
    gameCameraMoveKey k;
    k.time = t;
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), k);
    current = static_cast<std::uint32_t>(at);
    return &keys[at];
}

// Clamps instead of failing: with three keys, 7 selects index 2 and -1 selects 0. The result is
// never null.
gameCameraMoveKey* gameCameraMoveItem::keyAtIndex(std::int32_t i)
{
    if (keys.empty())
        reset();
    const std::int32_t n = static_cast<std::int32_t>(keys.size());
    if (i < 0)
        i = 0;
    if (i > n - 1)
        i = n - 1;
    current = static_cast<std::uint32_t>(i);
    return &keys[current];
}

// The position lies kKeyDistance from the origin it looks at, the same reach bindMoveItem uses for
// a key's target.
void keyCamera::setKeyDefaults()
{
    setDefaults();
    fov = 0.33248523f;
    position = {0.0f, 39.0f, 19.53f};
    lookAt({0.0f, 0.0f, 0.0f});
}

void keyCamera::aimFrom(float pitchAngle, float yawAngle)
{
    setAngles(zqWrapAngle(pitchAngle), zqWrapAngle(yawAngle));
}

// ------------------------------------------------------------ starting moves

float gameCameraView::bindMoveItem(gameCameraMoveItem* item, std::uint8_t mode)
{
    // Without an item the keys already in the record stay in use and the current length is handed
    // back, so callers set moveLength beforehand.
    if (item == nullptr) {
        moveMode = mode;
        return moveLength;
    }
    const std::uint32_t kind = mode & 15u;
    if (kind <= 3) {
        if (item->keys.empty())
            item->reset();
        // At most four keys fit the record.
        const std::size_t n = item->keys.size() < 4 ? item->keys.size() : 4;
        // The key count decides the kind here: one key is a still, two a straight blend, three or
        // four a spline. Mode 0x13 with two keys becomes 0x11; the high four bits pass through.
        moveMode = static_cast<std::uint8_t>((n - 1) | (mode & 0xF0u));
        keyCamera cam;
        // Key times are divided by this one: keys at 0, 1 and 4 become 0, 0.25 and 1.
        const float last = item->keys[n - 1].time;
        for (std::size_t i = 0; i < n; ++i) {
            const gameCameraMoveKey& k = item->keys[i];
            cam.aimFrom(k.pitch, k.yaw);
            keyEye[i] = {k.x * 256.0f, k.y * -256.0f, k.z * 256.0f, 1.0f};
            // A key holds angles but no target, so one is placed kKeyDistance ahead of the eye,
            // then scaled and reversed in y like the eye.
            keyTarget[i] = {(k.x + cam.direction.x * kKeyDistance) * 256.0f,
                            (k.y + cam.direction.y * kKeyDistance) * -256.0f,
                            (k.z + cam.direction.z * kKeyDistance) * 256.0f, 1.0f};
            keyFov[i] = k.fov;
            // A path whose last key lies at time 0 is a still shot in time.
            keyTime[i] = last != 0.0f ? k.time / last : 0.0f;
        }
        moveRoll = 0.0f;
        item->current = static_cast<std::uint32_t>(n - 1);
        // Key times are in seconds, move lengths in sixtieths of a second: 2.5 becomes 150.
        return last * 60.0f;
    }
    if (kind == 4) {
        moveMode = mode;
        // Allocated once and reused for later items. With no recording or no positive rate the
        // length is 0, which startMove raises to 1; 90 frames at a rate of 30 give 180.
        if (moveAnimation == nullptr)
            moveAnimation = new cameraAnim();
        moveAnimation->setAnimation(item->animation);
        if (item->animation == nullptr || moveAnimation->frameRate <= 0.0f)
            return 0.0f;
        return 60.0f / moveAnimation->frameRate * static_cast<float>(item->animation->frameCount());
    }
    if (kind == 5) {
        moveMode = mode;
        movePosition = item->position;
        keyEye[0] = gameCameraPosition::touch(static_cast<std::int32_t>(item->position), mainSubject[0]);
        keyTarget[0] = {0.0f, 0.0f, 0.0f, 1.0f};
        keyFov[0] = 0.35f;
        moveRoll = 0.0f;
        return 3600.0f;
    }
    return moveLength;
}

// Replaces the whole queue with one item. The length comes from the binding, so moveLength and
// queuedEnd[0] are set after it.
void gameCameraView::startMove(gameCameraMoveItem* item, std::uint8_t mode)
{
    queuedMove[0] = item;
    moveCount = 1;
    moveIndex = 0;
    const float n = bindMoveItem(item, mode);
    moveLength = n == 0.0f ? 1.0f : n;
    moveTime = 0.0f;
    queuedEnd[0] = moveLength;
    // Comes after bindMoveItem, whose touch has just recorded a subject; clearing it makes the
    // first getPoint pass -2.0 to the hook.
    gameCameraPosition::clearSubjects();
}

// Needs a started move and takes up to four more items, five in all; otherwise it does nothing.
void gameCameraView::queueMove(gameCameraMoveItem* item)
{
    if (moveCount < 1 || moveCount > 4 || item == nullptr)
        return;
    float length = moveLength;
    // For recordings the length is worked out from the new item, which is not bound yet. 90 frames
    // at a rate of 30 add 180, so after an end of 120 this one ends at 300.
    if ((moveMode & 15u) == 4) {
        const cameraAnimData* a = item->animation;
        const float rate = a != nullptr ? (((a->flags() & 1u) != 0) ? a->frameRate() : cameraAnimDefaultRate) : 0.0f;
        length = a != nullptr && rate > 0.0f ? static_cast<float>(a->frameCount()) * 60.0f / rate : 0.0f;
    }
    queuedMove[moveCount] = item;
    queuedEnd[moveCount] = queuedEnd[moveCount - 1] + length;
    moveLength = queuedEnd[moveCount];
    moveCount = static_cast<std::uint8_t>(moveCount + 1);
    // evaluateMove starts its search at this index, walks back to the item covering the current
    // time and binds that one again.
    moveIndex = static_cast<std::uint8_t>(moveIndex + 1);
}

void gameCameraView::startPositionMove(std::uint32_t p)
{
    flags |= kFlagBroadcastRule;
    flags &= ~(kFlagKeepFocus | kFlagClose);
    flags |= kFlagReaim;
    syncFocus();
    subjectFlags = 1;
    moveLength = 3600.0f;
    moveTime = 0.0f;
    // The position item lives with the record: a position move needs no data.
    static gameCameraMoveItem positionItem;
    // queuedMove[0] keeps this item's address after the call, so it has to be static. Views share
    // it, while each record keeps its own movePosition.
    positionItem.position = p;
    startMove(&positionItem, 5);
    moveOption = 0;
    // State 2 runs the clock, and stepMove takes over moveNext at the end: 1 stops the clock but
    // evaluateMove still runs each step.
    moveState = 2;
    moveNext = 1;
    resetMotion();
    // The bound bits depend on the group the position belongs to: 5 gives 0x20 and 37 gives 0x08.
    // Positions in no group, such as 10, 33 or 41, leave them at 0.
    std::uint16_t b = 0;
    if (p <= 3 || p == 26)
        b = 0x04;
    else if (p >= 4 && p <= 9)
        b = 0x20;
    else if ((p >= 12 && p <= 18) || p == 37)
        b = 0x08;
    else if ((p >= 19 && p <= 25) || p == 38)
        b = 0x10;
    else if (p >= 27 && p <= 32)
        b = 0x40;
    if ((playbackSubjects & 1u) != 0 && mainSubject[0] == 27)
        b = static_cast<std::uint16_t>(b | 0x80);
    boundFlags = b;
}

void gameCameraView::startKeyedMove(std::uint8_t sf, std::uint8_t mode, gameCameraMoveItem* item, float length)
{
    flags |= kFlagBroadcastRule;
    flags &= ~(kFlagKeepFocus | kFlagClose);
    flags |= kFlagReaim;
    syncFocus();
    subjectFlags = sf;
    // Counts when item is null, as bindMoveItem then hands this value back; keys or a recording
    // replace it in startMove.
    moveLength = length == 0.0f ? 1.0f : length;
    moveTime = 0.0f;
    startMove(item, mode);
    moveOption = 0;
    moveState = 2;
    moveNext = 1;
    // evaluateMove reads the same bit through subjectFlags to choose how a spline's target is
    // built.
    if ((sf & 1u) == 0) {
        setFrameSize(0.0f);
        setChaseTimes(0.0f, -1.0f);
        setChaseLimit(0.0f);
    }
    resetMotion();
    boundFlags = 0;
}

void gameCameraView::startCameraWork(std::uint32_t n)
{
    const gameCameraWorkMoves* w = gameCameraWorkMovesCurrent;
    if (w == nullptr || n == 0)
        return;
    // n counts from 1, and each work has two table entries, its first item and its item count: n =
    // 3 reads entries 4 and 5.
    const std::size_t at = 2u * n - 2u;
    if (at + 1 >= w->workTable.size())
        return;
    const std::size_t first = w->workTable[at];
    const std::size_t count = w->workTable[at + 1];
    // The whole run of items must lie inside the list; otherwise the current move goes on
    // untouched.
    if (count == 0 || first >= w->items.size() || first + count > w->items.size())
        return;
    startKeyedMove(1, 4, w->items[first], 0.0f);
    movePosition = n;
    for (std::size_t i = 1; i < count; ++i)
        queueMove(w->items[first + i]);
}

// ------------------------------------------------------------ the move clock

bool gameCameraView::stepMove()
{
    if (moveState == 0) {
        flags &= ~kFlagMoving;
        syncFocus();
        return false;
    }
    // Becomes true only on a step where the clock reaches the end, so once per round of a looping
    // move.
    bool ended = false;
    if (moveState == 2) {
        moveTime += frameStep;
        if (moveTime >= moveLength) {
            ended = true;
            // Stopping exactly at the end lets evaluateMove show the final pose; the overshoot is
            // dropped.
            moveTime = moveLength;
            // moveNext 2 loops: the time returns to 0 and both fields stay 2. Otherwise the state
            // follows moveNext once and moveNext is used up.
            if (moveNext == 2) {
                moveTime = 0.0f;
            } else {
                moveState = moveNext;
                moveNext = 0;
            }
        }
    }
    flags |= kFlagMoving;
    syncFocus();
    evaluateMove();
    return ended;
}

namespace {

// One coordinate of the key path through n points at key coordinate z.
float splineAt(const float* p, int n, float z)
{
    // z runs from 0 at the first point to n - 1 at the last, and its whole part names the
    // interval. At least three points are needed.
    const int c = static_cast<int>(z);
    // The first interval is a parabola through the first three points at t = 0, 1 and 2. Points 0,
    // 1 and 4 give b = 1 and c1 = 0, so z = 0.5 yields 0.25.
    if (z < 1.0f) {
        const float t = z;
        const float p0 = p[0], p1 = p[1], p2 = p[2];
        const float b = (p0 - 2.0f * p1 + p2) / 2.0f;
        const float c1 = (4.0f * p1 - 3.0f * p0 - p2) / 2.0f;
        return (b * t + c1) * t + p0;
    }
    // With four points this is the middle interval. The cubic runs from p0 to p1 and starts with
    // slope (p1 - pm) / 2, the slope at which the first parabola arrives, so the path has no kink
    // there.
    if (c < n - 2) {
        const float t = z - static_cast<float>(c);
        const float pm = p[c - 1], p0 = p[c], p1 = p[c + 1], p2 = p[c + 2];
        const float a = ((p0 - p1) * 3.0f + (p2 - pm)) / 2.0f;
        const float b = (2.0f * pm - 5.0f * p0 + 4.0f * p1 - p2) / 2.0f;
        const float c1 = (p1 - pm) / 2.0f;
        return ((a * t + b) * t + c1) * t + p0;
    }
    // The last interval is a parabola through the last three points. i comes from n rather than z,
    // so that z = n - 1 still lands here, with t = 1, and gives the last point.
    const int i = n - 2;
    const float t = z - static_cast<float>(i);
    const float pm = p[i - 1], p0 = p[i], p1 = p[i + 1];
    const float b = (p1 - 2.0f * p0 + pm) / 2.0f;
    const float c1 = (p1 - pm) / 2.0f;
    return (b * t + c1) * t + p0;
}

// Each coordinate is a spline of its own; the local arrays limit n to 4.
zqVec4 splineVec(const zqVec4* pts, int n, float z)
{
    float xs[4], ys[4], zs[4], ws[4];
    for (int i = 0; i < n; ++i) {
        xs[i] = pts[i].x;
        ys[i] = pts[i].y;
        zs[i] = pts[i].z;
        ws[i] = pts[i].w;
    }
    return {splineAt(xs, n, z), splineAt(ys, n, z), splineAt(zs, n, z), splineAt(ws, n, z)};
}

}  // namespace

float gameCameraSplineAt(const float* points, int n, float z) { return splineAt(points, n, z); }

void gameCameraView::evaluateMove()
{
    const std::uint32_t kind = moveMode & 15u;
    // Position moves use neither the queue nor moveTime. The addresses of keyEye[1] and keyEye[2]
    // serve as the hook's rate and aim, so only key 0 describes the view.
    if (kind == 5) {
        keyEye[0] = gameCameraPosition::getPoint(static_cast<std::int32_t>(movePosition), mainSubject[0], &keyEye[1],
                                                 &keyEye[2], secondStep);
        target = keyTarget[0];
        eye = keyEye[0];
        fov = keyFov[0];
        roll = moveRoll;
    } else {
        const int count = moveCount >= 1 && moveCount <= 5 ? moveCount : 1;
        const float lastEnd = queuedEnd[count - 1];
        // The time on the queue's own scale. Recordings use moveTime directly and stop at the last
        // end; other kinds are stretched over moveLength: a queue ending at 300 with moveLength
        // 600 is at 100 when moveTime is 200.
        float o;
        if (kind == 4)
            o = moveTime < lastEnd ? moveTime : lastEnd;
        else
            o = moveLength != 0.0f ? lastEnd / moveLength * moveTime : 0.0f;
        // The search starts from the item used last and goes both ways, as a loop sets the time
        // back. A time equal to an item's end belongs to the next one, except at the end of the
        // queue.
        int idx = moveIndex < count ? moveIndex : count - 1;
        const int start = idx;
        while (idx > 0 && o < queuedEnd[idx - 1])
            --idx;
        while (idx < count - 1 && o >= queuedEnd[idx])
            ++idx;
        // The returned length is ignored, since queuedEnd already holds it. Binding can change the
        // kind in moveMode, so k is read afterwards.
        if (idx != start) {
            moveIndex = static_cast<std::uint8_t>(idx);
            bindMoveItem(queuedMove[idx], moveMode);
        }
        // With ends at 180 and 300 and o = 200, the item begins at 180, s is 20 and d is 120.
        const float begin = idx > 0 ? queuedEnd[idx - 1] : 0.0f;
        const float s = o - begin;
        const float d = queuedEnd[idx] - begin;
        // Reverses time inside each item; the items still follow one another in queue order.
        const bool backwards = (moveOption & 4u) != 0;
        const std::uint32_t k = moveMode & 15u;
        if (k == 1) {
            float r = d - s, e = s;
            if (backwards) {
                r = s;
                e = d - s;
            }
            // r weighs key 0 and e key 1: 30 into a length of 120 gives (30 * a1 + 90 * a0) / 120.
            // When a weight is 0 the other key is copied, which also avoids dividing by a d of 0.
            if (r != 0.0f && e != 0.0f) {
                auto mix = [&](float a0, float a1) { return (e * a1 + r * a0) / d; };
                target = {mix(keyTarget[0].x, keyTarget[1].x), mix(keyTarget[0].y, keyTarget[1].y),
                          mix(keyTarget[0].z, keyTarget[1].z), mix(keyTarget[0].w, keyTarget[1].w)};
                eye = {mix(keyEye[0].x, keyEye[1].x), mix(keyEye[0].y, keyEye[1].y), mix(keyEye[0].z, keyEye[1].z),
                       mix(keyEye[0].w, keyEye[1].w)};
                fov = mix(keyFov[0], keyFov[1]);
            } else if (r == 0.0f) {
                target = keyTarget[1];
                eye = keyEye[1];
                fov = keyFov[1];
            } else {
                target = keyTarget[0];
                eye = keyEye[0];
                fov = keyFov[0];
            }
            roll = moveRoll;
        } else if (k == 4) {
            if (moveAnimation != nullptr) {
                const float rate = moveAnimation->frameRate;
                // s is in sixtieths while evaluate takes frames: 60 at a rate of 30 is frame 30.
                moveAnimation->evaluate(rate / 60.0f * (backwards ? d - s : s));
                moveAnimation->position = {moveAnimation->position.x * 100.0f, moveAnimation->position.y * -100.0f,
                                           moveAnimation->position.z * 100.0f};
                // Position and direction must both have y reversed before getTarget, or the target
                // would lie on the wrong side vertically.
                moveAnimation->direction.y = -moveAnimation->direction.y;
                const zqVec3 t = moveAnimation->getTarget();
                target = {t.x, t.y, t.z, 1.0f};
                eye = {moveAnimation->position.x, moveAnimation->position.y, moveAnimation->position.z, 1.0f};
                fov = moveAnimation->fov;
                roll = moveAnimation->roll * 57.295776f;
            }
        } else if (k == 2 || k == 3) {
            const int n = static_cast<int>(k) + 1;
            float u = d != 0.0f ? s / d : 0.0f;
            if (backwards)
                u = 1.0f - u;
            // Finds the key interval and the place within it. With key times 0, 0.25 and 1, u =
            // 0.625 lies half way through interval 1, so z is 1.5. Two keys at the same time give
            // span 0 and the interval's first key.
            int i = 0;
            while (i < n - 2 && u > keyTime[i + 1])
                ++i;
            const float span = keyTime[i + 1] - keyTime[i];
            const float z = static_cast<float>(i) + (span != 0.0f ? (u - keyTime[i]) / span : 0.0f);
            eye = splineVec(keyEye, n, z);
            // With the bit clear, the offsets from eye to target are splined and then added to the
            // eye already found, so eye has to be computed first.
            if ((subjectFlags & 1u) == 0) {
                zqVec4 rel[4];
                for (int j = 0; j < n; ++j)
                    rel[j] = {keyTarget[j].x - keyEye[j].x, keyTarget[j].y - keyEye[j].y,
                              keyTarget[j].z - keyEye[j].z, keyTarget[j].w - keyEye[j].w};
                target = add4(splineVec(rel, n, z), eye);
            } else {
                target = splineVec(keyTarget, n, z);
            }
            float f = splineAt(keyFov, n, z);
            // A spline can overshoot its keys and cross zero. A value whose sign differs from key
            // 0's becomes 25 with key 0's sign.
            if ((f < 0.0f && keyFov[0] > 0.0f) || (f > 0.0f && keyFov[0] < 0.0f))
                f = keyFov[0] > 0.0f ? 25.0f : -25.0f;
            fov = f;
            roll = moveRoll;
        } else {
            target = keyTarget[0];
            eye = keyEye[0];
            fov = keyFov[0];
            roll = moveRoll;
        }
    }
    // Mirroring comes last and leaves the keys as they are. Bit 0 flips z and bit 1 flips x; both
    // together turn the shot half way round the vertical axis. roll is not changed.
    if ((moveOption & 1u) != 0) {
        eye.z = -eye.z;
        target.z = -target.z;
    }
    if ((moveOption & 2u) != 0) {
        eye.x = -eye.x;
        target.x = -target.x;
    }
}
