// The match camera's view record: setters and resets, the retry images,
// camera moves and fixed positions, framing, the chase, the shake and the
// per-frame pipeline on a standing match.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/gameAnime/plRes.h"
#include "prg_game/gameTestSupport.h"
#include "zq/zqCameraStack.h"

namespace {

// A private record for each test (the program's one record stays untouched).
struct View {
    // Held by pointer, so v->x on a View reaches the record through operator->, while v.v.get()
    // hands the record itself to a gameCameraViewBlock.
    std::unique_ptr<gameCameraView> v = std::make_unique<gameCameraView>();
    View()
    {
        // init comes first, as it also forgets the bound camera; reset then puts the request
        // defaults in place. Tests bind their camera after this.
        v->init();
        v->reset();
        v->setTimeScale(1.0f);
    }
    gameCameraView* operator->() { return v.get(); }
    gameCameraView& operator*() { return *v; }
};

// Reads the packed image, which has the high byte first; le32 below reads the plain one. Using the
// wrong one of the two would turn 1 into 0x01000000.
std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint32_t bits(float f)
{
    // Copies the bytes so that a float can be compared bit for bit with an image; a pointer cast
    // would break the aliasing rules.
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// A camera animation of constant rotation about y (yaw) and about x (pitch).
class TurnAnim : public cameraAnimData {
public:
    explicit TurnAnim(float yaw) : yaw_(yaw) {}
    // 30 frames at a rate of 30 make one second of animation.
    std::uint32_t frameCount() const override { return 30; }
    std::uint32_t flags() const override { return 1; }
    float frameRate() const override { return 30.0f; }
    // The time is ignored, so a shake test gets the same rotation on whichever frame it samples.
    // Channels other than 0 report no data.
    bool sample(std::uint32_t channel, float, cameraAnimSample* out) const override
    {
        if (channel != 0)
            return false;
        out->kind = 0;
        // A quaternion holds the sine and cosine of half the angle: a yaw of 0.2 gives (0, sin
        // 0.1, 0, cos 0.1).
        const float h = yaw_ / 2.0f;
        out->rotation = {0.0f, std::sin(h), 0.0f, std::cos(h)};
        out->translation = {0.0f, 0.0f, 0.0f};
        return true;
    }

private:
    float yaw_;
};

}  // namespace

// ------------------------------------------------------------ setters and resets

TEST(GameCameraView, FrameSizeSettersClampAndTakeAngles)
{
    View v;
    // A positive size is kept within 25 to 4000 and 0 means no request. A negative value is an
    // angle: its sign is dropped, the amount kept within 0.02 to 1, and flag 0x100 set.
    struct Case {
        float in, stored;
        bool angle;
    } cases[] = {
        {10.0f, 25.0f, false}, {5000.0f, 4000.0f, false}, {25.0f, 25.0f, false}, {4000.0f, 4000.0f, false},
        {0.0f, 0.0f, false},   {-0.5f, 0.5f, true},       {-3.0f, 1.0f, true},   {-0.001f, 0.02f, true},
    };
    for (const Case& c : cases) {
        v->setFrameSize(-0.3f);  // leave the angle flag set before each case
        v->setFrameSize(c.in);
        EXPECT_FLOAT_EQ(v->getRequestedFrameSize(), c.stored) << c.in;
        EXPECT_EQ((v->getFlags() & 0x100u) != 0, c.angle) << c.in;
    }
    v->setMoveLength(0.0f);
    EXPECT_FLOAT_EQ(v->getMoveLength(), 1.0f);
    v->setMainSubject(5);
    EXPECT_EQ(v->getSubject(0, 0), 5);
    EXPECT_EQ(v->getSubject(0, 1), 29) << "past the count";
    // Subject 29 stands for none, so setting it empties the list instead of adding an entry.
    v->setMainSubject(29);
    EXPECT_EQ(v->getSubjectCount(0), 0);
    // Mode 5 is the one that uses a fixed position. In mode 3 the answer is 43, one past the last
    // position, although movePosition still holds 12.
    v->setMoveMode(5);
    v->movePosition = 12;
    EXPECT_EQ(v->getMovePosition(), 12u);
    v->setMoveMode(3);
    EXPECT_EQ(v->getMovePosition(), 43u);
    EXPECT_EQ(v->getMoveKeyCount(), 4u);
    v->setFixedPoint(10.0f, 50.0f, 20.0f);
    EXPECT_FLOAT_EQ(v->fixedPoint.lower[1], 0.0f) << "y at most 0";
    EXPECT_FLOAT_EQ(v->fixedPoint.lower[3], 0.0f);
    // y points down, so -100 is 100 above the ground. The fourth element holds that height, and
    // the upper end of the point stands 199.52 higher.
    v->setFixedPoint(0.0f, -100.0f, 0.0f);
    EXPECT_FLOAT_EQ(v->fixedPoint.lower[3], 100.0f);
    EXPECT_FLOAT_EQ(v->fixedPoint.upper[3], 299.52f);
}

TEST(GameCameraView, ResetPutsTheRequestsBack)
{
    View v;
    // Changes a value in each group of requests first; otherwise the checks after reset could pass
    // on the values the View constructor left.
    cameraLookAt cam;
    v->bindCamera(&cam, 77);
    v->setFlags(0x2);
    EXPECT_EQ(cam.dofEnabled, 1) << "the focus switch follows bit 0x2";
    v->setMainSubject(3);
    v->markSubjectKept();
    v->requestShake(3);
    v->setChaseTimes(50.0f, -1.0f);
    v->setChaseLimit(0.5f);
    v->setFrameSize(300.0f);
    v->setPlaybackSubjects();
    v->reset();
    // reset clears the requests but keeps the camera, the scene word and the playback switch.
    // resetAll further down clears the camera and the playback switch too.
    EXPECT_EQ(v->drawCamera, &cam) << "kept";
    EXPECT_EQ(v->sceneWord, 77u);
    EXPECT_EQ(v->playbackSubjects, 1u);
    EXPECT_EQ(v->flags, 0u);
    EXPECT_EQ(cam.dofEnabled, 0);
    EXPECT_EQ(v->mainSubject[0], 29);
    EXPECT_EQ(v->mainCount, 0);
    EXPECT_EQ(v->framingFlags & 0x100u, 0u) << "the main subject changed";
    EXPECT_EQ(v->framingFlags & 1u, 1u);
    // Three quarters of a full turn of 65536.
    EXPECT_EQ(v->aimAngle, 0xC000);
    EXPECT_EQ(v->shakeKind, 0);
    EXPECT_EQ(v->shakeId, 0);
    EXPECT_FLOAT_EQ(v->shakeAmount, 0.0f) << "the chase reset runs after the shake reset";
    EXPECT_FLOAT_EQ(v->frameSize, 0.0f);
    EXPECT_FLOAT_EQ(v->maxFov, 1.0f);
    EXPECT_FLOAT_EQ(v->lensFactor, 0.31f);
    EXPECT_FLOAT_EQ(v->maskChangeTime, -30.0f);
    EXPECT_FLOAT_EQ(v->moveLength, 60.0f);
    EXPECT_EQ(v->moveCount, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(v->queuedEnd[i], 60.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v->keyFov[i], 0.35f);
        EXPECT_FLOAT_EQ(v->keyRange[i], 1000.0f);
        EXPECT_FLOAT_EQ(v->keyTarget[i].z, 1000.0f);
        EXPECT_FLOAT_EQ(v->keyEye[i].y, 1.0f);
    }
    EXPECT_FLOAT_EQ(v->focusDistance, 256.0f);
    EXPECT_FLOAT_EQ(v->focusValue, 1.2f);
    EXPECT_FLOAT_EQ(v->zoomBand, 0.0f);
    EXPECT_FLOAT_EQ(v->zoomBaseLimit, 1.0f);
    // This switch lives in the shared camera stack, not in the private record, so reset reaches
    // beyond the View here.
    EXPECT_TRUE(cameraStackGet()->pitchBlendEnabled) << "the pitch switch back on";
    v->resetAll();
    EXPECT_EQ(v->drawCamera, nullptr) << "init forgets the camera";
    EXPECT_EQ(v->playbackSubjects, 0u);
    EXPECT_FLOAT_EQ(v->timeScale, 1.0f);
}

TEST(GameCameraView, ChaseTimesClampAndDeriveTheEases)
{
    View v;
    struct Case {
        // For a time of 30 the pan gets 30, the ease twice that and the zoom time twice that. The
        // pan and zoom times stop at 120, the ease does not fall below 1.8, and a negative time
        // counts as 0. The -1 passed below asks for a dead zone derived from the time.
        float t, pan, ease, dead, zoom;
    } cases[] = {
        {200.0f, 120.0f, 240.0f, 0.6f, 120.0f},
        {30.0f, 30.0f, 60.0f, 0.6f, 60.0f},
        {0.1f, 0.1f, 1.8f, 0.3f, 0.2f},
        {-5.0f, 0.0f, 1.8f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        v->setChaseTimes(c.t, -1.0f);
        EXPECT_FLOAT_EQ(v->panTime, c.pan) << c.t;
        EXPECT_FLOAT_EQ(v->tiltTime, c.pan) << c.t;
        EXPECT_FLOAT_EQ(v->panEase, c.ease) << c.t;
        EXPECT_NEAR(v->panDead, c.dead, 1e-6f) << c.t;
        EXPECT_FLOAT_EQ(v->zoomTime, c.zoom) << c.t;
        EXPECT_FLOAT_EQ(v->zoomEase, c.ease) << c.t;
        EXPECT_FLOAT_EQ(v->zoomDead, 1.0f) << c.t;
    }
    v->setChaseTimes(30.0f, 0.25f);
    EXPECT_FLOAT_EQ(v->panDead, 0.25f) << "a dead zone given is taken";
    v->setChaseLimit(2000.0f);
    EXPECT_FLOAT_EQ(v->zoomBand, 1000.0f);
    // Takes the band away first, so that the cap is what brings the smallest band back. The
    // negative cap itself becomes 0.
    v->setChaseLimit(0.0f);
    v->setChaseCap(-3.0f);
    EXPECT_FLOAT_EQ(v->zoomCap, 0.0f);
    EXPECT_FLOAT_EQ(v->zoomBand, 0.1f) << "a cap without a band gets the smallest band";
    EXPECT_EQ(v->zoomFlags & 0xB, 0xB);
}

// ------------------------------------------------------------ retry images

TEST(GameCameraViewImage, LayoutSizes)
{
    // Both end four bytes past the field of view, the last value in either image: 2248 + 4 and
    // 2456 + 4.
    EXPECT_EQ(gameCameraViewLayoutRawSize(), 2252u);
    EXPECT_EQ(gameCameraViewLayoutPackedSize(), 2460u);
}

TEST(GameCameraViewImage, GoldenBytesAndRoundTrip)
{
    View v;
    cameraLookAt cam;
    v->bindCamera(&cam, 0x11223344u);
    // Distinct values spread over the whole record, so that a field written to a wrong offset
    // shows up as a wrong number and not as another zero.
    v->playbackSubjects = 1;
    v->flags = 0x00000A05u;
    v->mainSubject[0] = 27;
    v->aimAngle = 0xBEEF;
    v->movePosition = 12;
    v->moveMode = 0x35;
    v->moveCount = 3;
    v->shakeTime = 2.5f;
    v->shakeId = 0x1234;
    v->smoothX.output = 7.0f;
    v->smoothX.flags = 8;
    v->smoothDrift.output = -3.0f;
    v->smoothDrift.plateau = 5;
    v->panStage = 4;
    v->panTime = 30.0f;
    v->panHolding = 1;
    v->lensSwitch = 9;
    v->boundFlags = 0x90;
    v->lookOffsetMode = 2;
    v->elapsed = 42.0f;
    v->viewBasis[0] = 0.5f;
    v->fov = 0.75f;

    gameCameraViewBlock block;
    // A plain pointer to the record inside v, which therefore has to outlive the block.
    block.view = v.v.get();
    std::vector<std::uint8_t> raw(block.size()), packed(block.packedSize()), back(block.size());
    block.save(raw.data());
    // The plain image: the record's 32-bit layout.
    EXPECT_EQ(le32(&raw[0]), 1u);
    EXPECT_EQ(le32(&raw[24]), 0u) << "the camera pointer is never written";
    EXPECT_EQ(le32(&raw[28]), 0x11223344u);
    EXPECT_EQ(le32(&raw[32]), 0xA05u);
    EXPECT_EQ(raw[40], 27);
    // The angle 0xBEEF lies low byte first in the plain image and high byte first in the packed
    // one.
    EXPECT_EQ(raw[164], 0xEF);
    EXPECT_EQ(raw[165], 0xBE);
    EXPECT_EQ(le32(&raw[1000]), 12u);
    EXPECT_EQ(raw[1004], 0x35);
    EXPECT_EQ(raw[1240], 3);
    EXPECT_EQ(le32(&raw[1248]), bits(2.5f));
    EXPECT_EQ(raw[1256], 0x34);
    EXPECT_EQ(le32(&raw[1396]), bits(7.0f));
    EXPECT_EQ(raw[1412], 8) << "window smoother flags after two 16-bit counts";
    EXPECT_EQ(le32(&raw[1632]), bits(-3.0f));
    EXPECT_EQ(raw[1632 + 52], 5) << "turn smoother plateau";
    EXPECT_EQ(raw[1752], 4);
    EXPECT_EQ(le32(&raw[1756]), bits(30.0f));
    EXPECT_EQ(raw[1852], 1);
    EXPECT_EQ(raw[1872], 9);
    EXPECT_EQ(raw[1948], 0x90);
    EXPECT_EQ(raw[1950], 2);
    EXPECT_EQ(le32(&raw[1968]), bits(42.0f));
    EXPECT_EQ(le32(&raw[2248]), bits(0.75f));

    // The packed image: the offsets of the layout table.
    block.packBigEndian(packed.data(), raw.data());
    EXPECT_EQ(be32(&packed[0]), 1u);
    EXPECT_EQ(be32(&packed[24]), 0xA05u);
    EXPECT_EQ(packed[28], 27);
    EXPECT_EQ(be32(&packed[28]), 27u << 24) << "a byte in its slot's first byte";
    EXPECT_EQ(be32(&packed[28 + 128]), 0xBEEF0000u) << "a 16-bit value in its slot's first two bytes";
    EXPECT_EQ(be32(&packed[1164]), 12u);
    EXPECT_EQ(packed[1168], 0x35);
    EXPECT_EQ(packed[1164 + 228], 3);
    EXPECT_EQ(be32(&packed[1400]), bits(2.5f));
    EXPECT_EQ(be32(&packed[1408]), 0x12340000u);
    EXPECT_EQ(be32(&packed[1432 + 120]), bits(7.0f));
    // Slots are four bytes wide, so +20 is the sixth one. In the plain image the same flags are 16
    // bytes past the start of the smoother, because its 16-bit counts are not widened there.
    EXPECT_EQ(be32(&packed[1432 + 120 + 20]), 0x00080000u) << "flags in the sixth slot";
    EXPECT_EQ(be32(&packed[1432 + 376]), bits(-3.0f));
    EXPECT_EQ(be32(&packed[1432 + 376 + 56]), 0x00050000u) << "plateau in the fifteenth slot";
    EXPECT_EQ(packed[1936], 4);
    EXPECT_EQ(be32(&packed[1936 + 16]), bits(30.0f));
    EXPECT_EQ(be32(&packed[1936 + 112]), 0x00010000u);
    EXPECT_EQ(packed[2064 + 12], 9);
    EXPECT_EQ(be32(&packed[2152]), 0x00900000u);
    EXPECT_EQ(be32(&packed[2156]), 0x00020000u);
    EXPECT_EQ(be32(&packed[2176]), bits(42.0f));
    EXPECT_EQ(be32(&packed[2204]), bits(0.5f));
    EXPECT_EQ(be32(&packed[2456]), bits(0.75f));

    block.unpackBigEndian(back.data(), packed.data());
    raw[28] = raw[29] = raw[30] = raw[31] = 0;  // the scene word is not packed
    // Compares the whole image, which also covers the fields without a check of their own.
    EXPECT_EQ(back, raw);

    // Loading restores data, never pointers or the scene word.
    View w;
    cameraLookAt other;
    w->bindCamera(&other, 5);
    gameCameraViewBlock into;
    into.view = w.v.get();
    // Saved again because the scene word was blanked above: the image now carries 0x11223344, and
    // load must still leave the 5 of w alone.
    block.save(raw.data());
    into.load(static_cast<std::uint32_t>(raw.size()), raw.data());
    EXPECT_EQ(w->drawCamera, &other);
    EXPECT_EQ(w->sceneWord, 5u);
    EXPECT_EQ(w->mainSubject[0], 27);
    EXPECT_EQ(w->aimAngle, 0xBEEF);
    EXPECT_EQ(w->shakeId, 0x1234);
    EXPECT_FLOAT_EQ(w->fov, 0.75f);
    std::vector<std::uint8_t> again(block.size());
    into.save(again.data());
    // The scene words of the two records differ by design, so both are blanked before the images
    // are compared.
    again[28] = again[29] = again[30] = again[31] = 0;
    raw[28] = raw[29] = raw[30] = raw[31] = 0;
    EXPECT_EQ(again, raw);
}

TEST(GameCameraViewImage, DamagedImagesStayInRange)
{
    View v;
    gameCameraViewBlock block;
    block.view = v.v.get();
    std::vector<std::uint8_t> raw(block.size());
    block.save(raw.data());
    // Offsets into the plain image. Each value lies beyond its range: subjects end at 29, the main
    // count at 2, moves at 5 and the order entries at 28. Used as an index unchecked, it would
    // reach outside its array.
    raw[40] = 200;   // main subject
    raw[44] = 250;   // main count
    raw[1240] = 99;  // move count
    raw[1241] = 99;  // move index
    raw[244] = 77;   // an order entry
    block.load(static_cast<std::uint32_t>(raw.size()), raw.data());
    EXPECT_EQ(v->mainSubject[0], 29);
    EXPECT_LE(v->mainCount, 2);
    EXPECT_LE(v->moveCount, 5);
    EXPECT_LE(v->moveIndex, 4);
    EXPECT_LE(v->subjectOrder[0], 28);
    // A short image changes only what it covers.
    v->fov = 0.4f;
    // Four bytes cover just the first field, the playback switch. The field of view at offset 2248
    // has to keep the 0.4 set above.
    std::uint8_t head[4] = {1, 0, 0, 0};
    block.load(4, head);
    EXPECT_EQ(v->playbackSubjects, 1u);
    EXPECT_FLOAT_EQ(v->fov, 0.4f);
}

// ------------------------------------------------------------ moves

TEST(GameCameraViewMove, StraightBlendEndsExactlyOnItsKeys)
{
    for (int backwards = 0; backwards < 2; ++backwards) {
        View v;
        v->setKeyEye(0, 100.0f, -200.0f, 300.0f);
        v->setKeyTarget(0, 0.0f, 0.0f, 0.0f);
        v->setKeyFov(0, 0.3f);
        v->setKeyEye(1, 1000.0f, -2000.0f, 3000.0f);
        v->setKeyTarget(1, 50.0f, -60.0f, 70.0f);
        v->setKeyFov(1, 0.7f);
        v->setMoveMode(1);
        v->setMoveLength(7.0f);
        // The end of the first queued move is a field of its own, which reset puts at 60, so it is
        // set here beside the length of 7.
        v->queuedEnd[0] = 7.0f;
        // Option 4 plays the move from its last key to its first, which is why start and end swap
        // below.
        v->setMoveOption(backwards != 0 ? 4 : 0);
        v->setMoveState(2);
        // Evaluates without advancing time, so the result must be the start key to the bit.
        v->evaluateMove();
        const zqVec4 startEye = backwards != 0 ? v->keyEye[1] : v->keyEye[0];
        const zqVec4 endEye = backwards != 0 ? v->keyEye[0] : v->keyEye[1];
        EXPECT_EQ(v->eye.x, startEye.x);
        EXPECT_EQ(v->eye.z, startEye.z);
        EXPECT_EQ(v->fov, backwards != 0 ? 0.7f : 0.3f);
        bool ended = false;
        int frames = 0;
        // The limit of 100 keeps a move that does not end from hanging the test; the frame count
        // of 7 below then reports it.
        while (!ended && frames < 100) {
            ended = v->stepMove();
            ++frames;
        }
        EXPECT_EQ(frames, 7);
        // Compared without a tolerance: blending alone may miss the key by a rounding error, and
        // the held frame would then be slightly off.
        EXPECT_EQ(v->eye.x, endEye.x) << "exactly the last key";
        EXPECT_EQ(v->eye.y, endEye.y);
        EXPECT_EQ(v->eye.z, endEye.z);
        EXPECT_EQ(v->fov, backwards != 0 ? 0.3f : 0.7f);
        EXPECT_EQ(v->moveState, 1) << "holds its last frame";
        EXPECT_NE(v->flags & 0x400u, 0u);
    }
}

TEST(GameCameraViewMove, SplineThroughTheKeys)
{
    // The keys are squares, and z counts in keys, so the expected value is z squared: 1.5 gives
    // 2.25. This checks that the curve also follows a parabola between its keys, both with four
    // and with three of them.
    const float four[4] = {0.0f, 1.0f, 4.0f, 9.0f};
    struct Case {
        int n;
        float z, value;
    } cases[] = {
        {4, 0.0f, 0.0f}, {4, 1.0f, 1.0f}, {4, 1.5f, 2.25f}, {4, 2.0f, 4.0f}, {4, 3.0f, 9.0f},
        {3, 0.0f, 0.0f}, {3, 1.0f, 1.0f}, {3, 2.0f, 4.0f}, {3, 0.5f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(gameCameraSplineAt(four, c.n, c.z), c.value, 1e-5f) << c.n << " keys at " << c.z;
}

TEST(GameCameraViewMove, KeyedFieldOfViewKeepsItsSign)
{
    View v;
    for (int i = 0; i < 3; ++i) {
        v->setKeyEye(i, 0.0f, -500.0f, 1000.0f * static_cast<float>(i));
        v->setKeyTarget(i, 0.0f, 0.0f, 0.0f);
        v->setKeyTime(i, 0.5f * static_cast<float>(i));
    }
    // A negative key is a frame size and a positive one an angle, and here the keys mix both.
    // Half-way the move stands on key 1, yet the sign comes from key 0: 0.2 leads to 25 and -100
    // to -25.
    v->setKeyFov(0, 0.2f);
    v->setKeyFov(1, -300.0f);
    v->setKeyFov(2, -300.0f);
    v->setMoveMode(2);
    v->setMoveLength(10.0f);
    v->queuedEnd[0] = 10.0f;
    v->setMoveFraction(0.5f);
    v->evaluateMove();
    EXPECT_FLOAT_EQ(v->fov, 25.0f) << "the sign of key 0";
    v->setKeyFov(0, -100.0f);
    v->setKeyFov(1, 0.5f);
    v->setKeyFov(2, 0.5f);
    v->evaluateMove();
    EXPECT_FLOAT_EQ(v->fov, -25.0f);
}

TEST(GameCameraViewMove, KeyedItemsBindInMetresAndTheirTimes)
{
    View v;
    gameCameraMoveItem item;
    // A new item already holds a key at time 0, as the count of four after three keyAt calls below
    // shows. It is removed so that exactly a and b remain.
    item.keys.clear();
    gameCameraMoveKey a;
    a.x = 1.0f;
    a.y = 2.0f;
    a.z = 3.0f;
    a.time = 0.0f;
    a.fov = 0.4f;
    gameCameraMoveKey b = a;
    b.x = 5.0f;
    b.time = 2.0f;
    item.keys = {a, b};
    const float len = v->bindMoveItem(&item, 0x10);
    // The last key stands at 2 seconds, 120 frames at 60 a second. Key times become fractions of
    // that length, so 2 seconds turns into 1.0.
    EXPECT_FLOAT_EQ(len, 120.0f);
    // Two keys give move mode 1, joined with the 0x10 passed in.
    EXPECT_EQ(v->moveMode, 0x11);
    EXPECT_FLOAT_EQ(v->keyEye[0].x, 256.0f);
    EXPECT_FLOAT_EQ(v->keyEye[0].y, -512.0f) << "y up becomes y down";
    EXPECT_FLOAT_EQ(v->keyTime[1], 1.0f);
    // Pitch and yaw 0 look along +z: the target lies 43.617 m ahead.
    EXPECT_NEAR(v->keyTarget[0].z, (3.0f + 43.617f) * 256.0f, 0.5f);
    // keyAt inserts in time order; a time before the first key goes first.
    gameCameraMoveItem k;
    k.keyAt(1.0f);
    k.keyAt(0.5f);
    k.keyAt(-1.0f);
    ASSERT_EQ(k.keys.size(), 4u);
    EXPECT_FLOAT_EQ(k.keys[0].time, -1.0f);
    EXPECT_FLOAT_EQ(k.keys[1].time, 0.0f);
    EXPECT_FLOAT_EQ(k.keys[2].time, 0.5f);
    EXPECT_FLOAT_EQ(k.keys[3].time, 1.0f);
    // The key added last went to the front, and current follows it there. An index past the end,
    // such as 9, gives the last key.
    EXPECT_EQ(k.current, 0u);
    EXPECT_EQ(k.keyAtIndex(9), &k.keys[3]);
}

TEST(GameCameraViewMove, PositionMovesAndTheirBounds)
{
    View v;
    // The position table is shared by the whole program. It is reset here and again at the end,
    // because setOffset below would otherwise shift position 4 for later tests.
    gameCameraPosition::resetAll();
    struct Case {
        std::uint32_t p;
        std::uint16_t bounds;
    } cases[] = {{0, 0x04}, {26, 0x04}, {5, 0x20}, {14, 0x08}, {37, 0x08},
                 {22, 0x10}, {38, 0x10}, {30, 0x40}, {41, 0x00}, {10, 0x00}};
    for (const Case& c : cases) {
        v->startPositionMove(c.p);
        EXPECT_EQ(v->boundFlags, c.bounds) << c.p;
        // 3600 frames, one minute at 60 a second.
        EXPECT_FLOAT_EQ(v->moveLength, 3600.0f);
        EXPECT_EQ(v->getMovePosition(), c.p);
        EXPECT_EQ(v->subjectFlags, 1);
        v->stepMove();
        const gameCameraPosition::Entry* e = gameCameraPosition::getEntry(static_cast<std::int32_t>(c.p));
        zqVec4 want{e->x, e->y, e->z, 0.0f};
        if (c.p == 37 || c.p == 38) {
            // The goal-end rails place themselves for the subject (none: the
            // origin), 14976 in front: height 768 + 768 x 1536 / 13440, and
            // halfway to z = 0 but at least 2 short of it.
            want.y = -(768.0f + 768.0f * 1536.0f / 13440.0f);
            want.z = 2.0f;
        }
        // The target lies at the origin in these cases because no subject has been set.
        EXPECT_FLOAT_EQ(v->eye.x, want.x) << c.p;
        if (c.p == 37 || c.p == 38) {
            EXPECT_NEAR(v->eye.y, want.y, 1e-3f) << c.p;
        } else {
            EXPECT_FLOAT_EQ(v->eye.y, want.y) << c.p;
        }
        EXPECT_FLOAT_EQ(v->eye.z, want.z) << c.p;
        EXPECT_FLOAT_EQ(v->target.x, 0.0f);
        EXPECT_FLOAT_EQ(v->target.w, 1.0f);
    }
    v->setPlaybackSubjects();
    v->setMainSubject(27);
    v->startPositionMove(5);
    // 0xA0 is the 0x20 that position 5 has by itself plus 0x80, which comes with the replayed ball
    // as main subject.
    EXPECT_EQ(v->boundFlags, 0xA0) << "the replayed ball widens nothing";
    gameCameraPosition::setOffset(4, 1.0f, 2.0f, 3.0f);
    // Offsets are given in metres with y up, so 1 adds 256 to x and 2 takes 512 from y.
    const zqVec4 p = gameCameraPosition::touch(4, 1);
    EXPECT_FLOAT_EQ(p.x, -9344.0f + 256.0f);
    EXPECT_FLOAT_EQ(p.y, -435.2f - 512.0f);
    EXPECT_EQ(gameCameraPosition::getEntry(43), nullptr);
    gameCameraPosition::resetAll();
}

TEST(GameCameraViewMove, MirrorMaps)
{
    struct Case {
        // Columns are the position, its mirror in z and its mirror in x. The maps are not exact
        // inverses: 0 to 3 share 26 as their z mirror, while 26 leads back to 0. Positions 10, 11,
        // 41 and 42 stay where they are.
        std::int32_t i, z, x;
    } cases[] = {
        {0, 26, 0},   {1, 26, 1},   {2, 26, 3},   {3, 26, 2},   {4, 27, 6},   {9, 32, 7},   {10, 10, 10},
        {11, 11, 11}, {12, 12, 19}, {13, 15, 20}, {18, 16, 25}, {19, 19, 12}, {20, 22, 13}, {23, 25, 16},
        {26, 0, 26},  {27, 4, 29},  {32, 9, 30},  {33, 35, 34}, {34, 36, 33}, {36, 34, 35}, {37, 37, 38},
        {39, 40, 39}, {40, 39, 40}, {41, 41, 41}, {42, 42, 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gameCameraPosition::mirrorZ(c.i), c.z) << c.i;
        EXPECT_EQ(gameCameraPosition::mirrorX(c.i), c.x) << c.i;
    }
}

TEST(GameCameraViewMove, MirroredResults)
{
    View v;
    v->setKeyEye(0, 10.0f, -20.0f, 30.0f);
    v->setKeyTarget(0, 1.0f, 2.0f, 3.0f);
    v->setMoveMode(0);
    // Option 3 applies both mirrors, so x and z change sign for the eye and the target alike; the
    // height of the eye stays.
    v->setMoveOption(3);
    v->evaluateMove();
    EXPECT_FLOAT_EQ(v->eye.x, -10.0f);
    EXPECT_FLOAT_EQ(v->eye.z, -30.0f);
    EXPECT_FLOAT_EQ(v->target.x, -1.0f);
    EXPECT_FLOAT_EQ(v->target.z, -3.0f);
    EXPECT_FLOAT_EQ(v->eye.y, -20.0f);
}

// ------------------------------------------------------------ lens and pipeline steps

TEST(GameCameraViewLens, NearPlaneWithoutARequestedFrame)
{
    struct Case {
        float fov, nearPlane;
    } cases[] = {{0.35f, 0.97f}, {1.0f, 0.485f}, {0.7f, 0.97f * (1.0f - 0.35f / 0.65f * 0.5f)}};
    for (const Case& c : cases) {
        View v;
        cameraLookAt cam;
        v->bindCamera(&cam, 0);
        v->eye = {0.0f, -2560.0f, -10000.0f, 1.0f};
        v->target = {0.0f, 0.0f, 0.0f, 1.0f};
        // Eye and target were written directly, so the basis has to be rebuilt before updateLens
        // works from it.
        v->rebuildBasis();
        v->fov = c.fov;
        v->updateLens();
        EXPECT_NEAR(cam.nearDistance, c.nearPlane, 1e-5f) << c.fov;
        // In metres: 312.5 is 80000 units at 256 to the metre.
        EXPECT_FLOAT_EQ(cam.farDistance, 312.5f);
        EXPECT_GE(v->focusDistance, 256.0f);
    }
}

TEST(GameCameraViewLens, BroadcastRuleMovesTheEyeIn)
{
    struct Case {
        float frame, dist, move;
    } cases[] = {{200.0f, 15360.0f, 5086.5f}, {100.0f, 12800.0f, 2816.0f}, {1430.0f, 15360.0f, 0.0f},
                 {2000.0f, 15360.0f, 0.0f}};
    for (const Case& c : cases) {
        View v;
        // Flag 0x1 switches the broadcast rule on.
        v->setFlags(0x1);
        v->eye = {0.0f, -256.0f, -c.dist, 1.0f};
        v->target = {0.0f, -256.0f, 0.0f, 1.0f};
        v->rebuildBasis();
        v->frameSize = c.frame;
        // Keeps the angle in step with the frame size. Sizes are in centimetres, 2.56 units each,
        // so a frame of 200 is 256 units to either side of the centre.
        v->fov = 2.0f * std::atan(c.frame * 0.5f * 2.56f / c.dist);
        v->updateLens();
        // The eye starts at -dist and the target is at 0, so a positive difference means it moved
        // in. Frames of 1430 and more leave it where it stood.
        EXPECT_NEAR(v->eye.z - (-c.dist), c.move, 0.6f) << c.frame;
    }
}

// A close shot from a position 80 m out, 1 m up, aimed level at the pitch
// centre: the broadcast rule moves the eye in to 9984 from the aim point
// (C = 20480 - 9984), and the near-plane floor stands 3072 short of it
// (6912, 27 m). A framed man 19 m out (4864) would be cut away: the near
// plane comes in to half his distance (2432, 9.5 m). A man at or past the
// aim point leaves the rule as it is.
TEST(GameCameraViewLens, TheNearPlaneStaysInFrontOfTheFramedMan)
{
    struct Case {
        float manZ, nearPlane;
    } cases[] = {{-5120.0f, 2432.0f / 256.0f}, {0.0f, 6912.0f / 256.0f}, {2560.0f, 6912.0f / 256.0f}};
    for (const Case& c : cases) {
        View v;
        cameraLookAt cam;
        v->bindCamera(&cam, 0);
        v->setFlags(0x1);
        v->subjectFlags = 1;
        // Subject 28 is the stored point, so the framed man can be placed without building a
        // match.
        v->setMainSubject(28);
        v->fixedPoint.size = 1.0f;
        v->aimPoint = {0.0f, -358.4f, c.manZ, 1.0f};
        v->eye = {0.0f, -256.0f, -20480.0f, 1.0f};
        v->target = {0.0f, -256.0f, 0.0f, 1.0f};
        v->rebuildBasis();
        v->prevTarget = v->target;
        v->frameSize = 100.0f;
        v->fov = 2.0f * std::atan(100.0f * 0.5f * 2.56f / 20480.0f);
        v->updateLens();
        SCOPED_TRACE(c.manZ);
        EXPECT_NEAR(v->eye.z, -9984.0f, 0.5f);
        EXPECT_NEAR(cam.nearDistance, c.nearPlane, 0.01f);
        // In metres the man stands 19, 39 and 49 from the moved eye, against near planes of 9.5,
        // 27 and 27.
        EXPECT_LT(cam.nearDistance, (c.manZ - v->eye.z) / 256.0f);
    }
}

TEST(GameCameraViewLens, FrameSizeAndFieldOfViewLimits)
{
    View v;
    v->setFlags(0x400);
    v->fov = -300.0f;  // a key's frame size
    v->eye = {0.0f, -256.0f, -5000.0f, 1.0f};
    v->target = {0.0f, -256.0f, 0.0f, 1.0f};
    v->rebuildBasis();
    // The argument is the distance to the subject in units, from which the angle for the frame is
    // worked out.
    v->applyFrameSize(5000.0f);
    EXPECT_FLOAT_EQ(v->frameSize, 300.0f) << "a negative key field of view is a frame size";
    EXPECT_NEAR(v->currentFrameSize, 300.0f, 0.1f);
    v->setFrameSize(4000.0f);
    // 40 m of width at a distance of 100 units would need an angle close to pi, so the upper limit
    // has to act.
    v->applyFrameSize(100.0f);
    EXPECT_LE(v->fov, v->maxFov);
    v->fov = 5.0f;
    // Without a requested frame the field of view is taken as it stands, and the looser limit of
    // 1.5 times maxFov applies.
    v->frameSize = 0.0f;
    v->updateLens();
    EXPECT_LE(v->fov, 1.5f * v->maxFov);
    // An angle request becomes the frame size at the distance.
    v->setFrameAngle(0.5f);
    v->applyFrameSize(1000.0f);
    // tan(0.25) x 1000 is half the width in units; doubled and divided by 2.56 it gives about
    // 199.5 cm. The angle flag is then cleared, so the value counts as an ordinary size from here
    // on.
    EXPECT_NEAR(v->frameSize, std::tan(0.25f) * 1000.0f * 2.0f / 2.56f, 0.01f);
    EXPECT_EQ(v->flags & 0x100u, 0u);
}

TEST(GameCameraViewLens, GroundDistanceAndStands)
{
    View v;
    v->eye = {0.0f, -2560.0f, -10000.0f, 1.0f};
    v->target = {0.0f, 0.0f, 0.0f, 1.0f};
    v->fov = 0.0f;
    // Looking down at k = 0.256 with no spread: the sight line meets the
    // ground at the target, 10000 * sqrt(1 + k^2) away.
    EXPECT_NEAR(v->groundDistance(), 10000.0f * std::sqrt(1.0f + 0.256f * 0.256f), 1.0f);
    v->target = {0.0f, -2560.0f, 0.0f, 1.0f};
    v->fov = 0.5f;
    // Level view from 2560 up: the lower edge of the picture, half the field of view below the
    // axis, meets the ground about 10026 away.
    EXPECT_NEAR(v->groundDistance(), 2560.0f / std::tan(0.25f), 1.0f);
    // With eye and target in one place there is no direction to look in; the answer must be 0 and
    // not the result of a division by zero.
    v->eye = v->target;
    EXPECT_FLOAT_EQ(v->groundDistance(), 0.0f);

    std::uint32_t a = 0, b = 0, c = 0;
    // The position is taken into account in mode 5, so this has to precede the loop that writes
    // movePosition directly.
    v->setMoveMode(5);
    struct Case {
        std::uint32_t p, bits;
    } cases[] = {{0, 0x108}, {3, 0x108}, {4, 0x100}, {9, 0x100}, {12, 0x21}, {19, 0x84},
                 {26, 0x42}, {27, 0x40}, {32, 0x40}, {33, 0}, {10, 0}};
    for (const Case& k : cases) {
        v->movePosition = k.p;
        v->visibleStands(&a, &b, &c);
        EXPECT_EQ(a, k.bits) << k.p;
        EXPECT_EQ(b, 0x801u);
        EXPECT_EQ(c, 0u);
    }
    v->setFlags(0x20);
    v->eye.x = 14000.0f;
    v->visibleStands(&a, &b, &c);
    EXPECT_EQ(a & 0x10000u, 0x10000u);
}

TEST(GameCameraViewFraming, KeepInPitchClampsAtTheGoalEnds)
{
    View v;
    // Half frame width 1000 at the basis distance: H = 1000 / aspect.
    v->displayAspect = 1.25f;
    const float dist = 10000.0f;
    const float H = 800.0f;
    v->eye = {12977.0f, -1000.0f, -dist, 1.0f};
    v->target = {12977.0f, -1000.0f, 0.0f, 1.0f};
    v->rebuildBasis();
    // The factors 1.28, 2.56 and 2 cancel out, which leaves 2 atan(800 / 10000): half a height of
    // 800, and with the aspect of 1.25 half a width of 1000.
    v->fov = 2.0f * std::atan(H / 1.28f * 2.56f / 2.0f / dist);
    v->setBoundFlags(0x90);
    v->elapsed = 5.0f;
    zqVec4 t{15000.0f, -1000.0f, 0.0f, 1.0f};
    v->keepInPitch(&t);
    EXPECT_NEAR(t.x, 12977.0f, 0.5f) << "13465 + 512 - 1000 at once";
    EXPECT_EQ(v->easeX, 1);
    // A target well within the bounds must also clear the ease flag the clamp before it has set.
    zqVec4 inside{0.0f, -1000.0f, 0.0f, 1.0f};
    v->keepInPitch(&inside);
    EXPECT_EQ(v->easeX, 0);
    v->setBoundFlags(0);
    zqVec4 free{50000.0f, -1000.0f, 0.0f, 1.0f};
    v->keepInPitch(&free);
    EXPECT_FLOAT_EQ(free.x, 50000.0f) << "no bounds, no change";
}

// A fixed position looks from the touchline at the centre spot (its key
// target) while the subject it frames stands elsewhere: the framed target
// is the subject's own place, and the requested frame (10 m) is the width
// of the picture there, not at the centre spot 68 m away.
TEST(GameCameraViewFraming, TheFramedTargetAndTheLensStandAtTheSubject)
{
    View v;
    // Set by hand, so the result does not depend on the screen of the machine.
    v->aspect = 4.0f / 3.0f;
    v->eye = {0.0f, -5120.0f, 16640.0f, 1.0f};
    v->target = {0.0f, 0.0f, 0.0f, 1.0f};
    v->fov = 0.35f;
    // Subject 28, a stored point 1 m up, 5 m right of and 45 m in front of
    // the eye: (1280, 4864, -11520) away, 12570.1 units.
    v->setFixedPoint(1280.0f, -256.0f, 5120.0f);
    v->setMainSubject(28);
    v->setFrameSize(1000.0f);
    zqVec4 drift{};
    float limits[4] = {};
    // Besides the returned target the call updates the view basis and the field of view, which the
    // checks below read from the record.
    const zqVec4 t = v->frameTarget(&drift, limits);
    EXPECT_NEAR(t.x, 1280.0f, 2.0f);
    EXPECT_NEAR(t.y, -256.0f, 2.0f);
    EXPECT_NEAR(t.z, 5120.0f, 2.0f);
    EXPECT_NEAR(v->viewBasis[15], 12570.1f, 1.0f) << "the table is seen at the subject's depth";
    // 1000 cm across at 12570.1: 2 atan(1000 x 0.5 x 2.56 / 12570.1).
    EXPECT_NEAR(v->fov, 0.20296f, 0.0001f);
}

TEST(GameCameraViewFraming, CrossLinesAndMasks)
{
    float t1 = 0.0f, t2 = 0.0f;
    // Eye (0, 0) to target (10, 0) against the edge (5, -5)..(5, 5).
    ASSERT_TRUE(gameCameraCrossLines(10.0f, 0.0f, 0.0f, 0.0f, 5.0f, -5.0f, 5.0f, 5.0f, &t1, &t2));
    EXPECT_FLOAT_EQ(t1, 0.5f);
    EXPECT_FLOAT_EQ(t2, 0.5f);
    EXPECT_FALSE(gameCameraCrossLines(10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 10.0f, 1.0f, &t1, &t2)) << "parallel";

    View v;
    // Bit 0x1 asks for the subject's own side and 0x2 for the other one. Subjects 12 to 22 are
    // side 1. The ball has no side, so 0x1 gives it all 22 players, and a subject's own bit is
    // left out.
    EXPECT_EQ(v->buildSubjectMask(0x1, 15), 0x7FF000u & ~(1u << 15)) << "team-mates of a side-1 player";
    EXPECT_EQ(v->buildSubjectMask(0x2, 3), 0x7FF000u);
    EXPECT_EQ(v->buildSubjectMask(0x1, 27), 0x7FFFFEu);
    EXPECT_EQ(v->buildSubjectMask(0x1C, 27), 0x1u | 0x7800000u) << "the ball's own bit removed";
    // Players keep their number, and the ball, 27, becomes channel 0. The two maps are not exact
    // inverses: subject 0 goes to channel 23, while channel 24 comes back as subject 0.
    EXPECT_EQ(gameCameraSubjectToChannel(0), 23);
    EXPECT_EQ(gameCameraSubjectToChannel(22), 22);
    EXPECT_EQ(gameCameraSubjectToChannel(27), 0);
    EXPECT_EQ(gameCameraChannelToSubject(0), 27);
    EXPECT_EQ(gameCameraChannelToSubject(24), 0);
    EXPECT_EQ(gameCameraChannelToSubject(7), 7);
}

TEST(GameCameraViewFraming, ChainGapIsAtMostTenMetres)
{
    View v;
    for (int i = 0; i < 29; ++i) {
        v->subjectOrder[i] = static_cast<std::uint8_t>(i);
        // Parks all subjects far off the picture, so that only the two placed below can form a
        // chain.
        v->subjectScreen[i] = {40000.0f, 40000.0f, 40000.0f};
        v->subjectHalfSize[i] = {0.0f, 0.0f, 0.0f};
    }
    v->subjectScreen[0] = {0.0f, 0.0f, 1000.0f};
    v->subjectHalfSize[0] = {50.0f, 100.0f, 0.0f};
    v->subjectScreen[1] = {400.0f, 0.0f, 1000.0f};
    v->subjectHalfSize[1] = {50.0f, 100.0f, 0.0f};
    // The mask is read and written: bit 1 asks for subject 1 and is cleared when the gap to
    // subject 0 is too wide. The centres are 400 apart, less 50 for each half width, which leaves
    // 300 units or about 1.17 m.
    std::uint32_t mask = 0x2u;
    const float gap = v->chainSubjects(&mask, 20.0f, 29);
    EXPECT_LE(gap, 10.0f);
    EXPECT_EQ(mask, 0x2u) << "within 20 m it joins";
    mask = 0x2u;
    v->chainSubjects(&mask, 1.0f, 29);
    EXPECT_EQ(mask, 0u) << "300 units apart is beyond 1 m";
}

// ------------------------------------------------------------ chase

TEST(GameCameraViewChase, ZoomRatiosAndScales)
{
    // The ratio is the same in both directions: doubling gives 1 and halving gives -1. The scale
    // undoes it, multiplying by 1 + r or dividing by 1 - r, so 0.3 with the ratio to 0.9 returns
    // 0.9.
    EXPECT_FLOAT_EQ(gameCameraZoomRatio(1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(gameCameraZoomRatio(2.0f, 1.0f), -1.0f);
    EXPECT_FLOAT_EQ(gameCameraZoomScale(1.0f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(gameCameraZoomScale(-1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(gameCameraZoomScale(gameCameraZoomRatio(0.3f, 0.9f), 0.3f), 0.9f);
}

TEST(GameCameraViewChase, EaseStepWithoutTimeSkips)
{
    float move = 1.0f, cur = 2.0f, T = 10.0f, R = 5.0f;
    // The fifth argument is the time step. With 0 or less the values must stay untouched, or a
    // paused game would drift.
    gameCameraEaseStep(&move, &cur, 5.0f, 1.0f, 0.0f, &T, &R, false);
    EXPECT_FLOAT_EQ(move, 1.0f);
    EXPECT_FLOAT_EQ(cur, 2.0f);
    EXPECT_FLOAT_EQ(R, 5.0f);
    gameCameraEaseStep(&move, &cur, 5.0f, 1.0f, -1.0f, &T, &R, true);
    EXPECT_FLOAT_EQ(cur, 2.0f);
    // A step past the ease lands on the goal.
    T = 0.5f;
    R = 0.0f;
    gameCameraEaseStep(&move, &cur, 5.0f, 0.0f, 1.0f, &T, &R, false);
    EXPECT_FLOAT_EQ(cur, 5.0f);
    EXPECT_FLOAT_EQ(T, 0.0f);
}

TEST(GameCameraViewChase, ZoomStaysInsideTheBandAndIsLimitedBeyond)
{
    View v;
    v->setFlags(0x400);
    v->setChaseLimit(0.2f);
    // Stage 5 is the running chase; setting it directly skips the steps that lead up to it.
    v->zoomStage = 5;
    v->fov = 0.5f;
    v->chaseFov = 0.55f;  // ratio 0.1: inside the band
    v->prevFov = 0.5f;
    v->zoomChaseStep();
    EXPECT_FLOAT_EQ(v->zoomChase, 0.0f);
    EXPECT_NEAR(v->fov, 0.55f, 1e-6f) << "the chased width stays";
    // The step has written the chased width into fov, so the start values are set again before the
    // second case.
    v->fov = 0.5f;
    v->chaseFov = 1.5f;  // ratio 2: beyond it
    v->prevFov = 0.5f;
    v->zoomChaseStep();
    EXPECT_LE(std::fabs(v->zoomChase), 0.4f * v->frameStep + 1e-6f);
}

TEST(GameCameraViewChase, LongPanTimeDecaysTheOffset)
{
    View v;
    v->setFlags(0x400);
    v->setChaseTimes(100.0f, -1.0f);
    v->eye = {0.0f, -1000.0f, -10000.0f, 1.0f};
    v->target = {0.0f, -200.0f, 0.0f, 1.0f};
    v->fov = 0.5f;
    v->rebuildBasis();
    // Five steps bring the chase to its running stage. The check after them is an ASSERT because
    // the decay tested below belongs to that stage.
    for (int i = 0; i < 5; ++i)
        v->chaseStep();
    ASSERT_EQ(v->panStage, 5);
    v->chaseX = 0.3f;
    v->panHold = 100.0f;  // pan time >= 60: 40 frames of decay left
    v->chaseStep();
    // With 100 - 60 = 40 frames left this comes to 0.000125.
    EXPECT_NEAR(v->chaseX, (1.0f / 60.0f) * 0.3f / 40.0f, 1e-7f) << "second step x offset / (hold - 60)";
    EXPECT_GE(v->panHold, 60.0f);
}

// ------------------------------------------------------------ shake

TEST(GameCameraViewShake, HalvedByNarrowViewsAndLargeFrames)
{
    TurnAnim anim(0.2f);
    gameCameraShakeSet set;
    // The shake kind is the index into the set, so kind 3 finds the animation in the fourth place.
    set.entries = {nullptr, nullptr, nullptr, &anim};
    const gameCameraShakeSet* saved = gameCameraShakeSetCurrent;
    // The set is a local variable: the pointer saved above has to go back before the test returns.
    gameCameraShakeSetCurrent = &set;
    // Builds a new View for each measurement, so no fade or running shake carries over. Index 1 of
    // the last offsets is the yaw, the axis TurnAnim turns about.
    auto yawOffset = [&](float drawFov, float frame) {
        View v;
        cameraLookAt cam;
        cam.setFov(drawFov);
        v->bindCamera(&cam, 0);
        v->setShakeAmount(1.0f);
        v->requestShake(3);
        v->setFlags(0x400);
        v->currentFrameSize = frame;
        v->shakeStep();
        return v->shakeLast[1];
    };
    const float wide = yawOffset(0.1f, 100.0f);
    // A shake of zero would satisfy the comparisons below without proving a thing.
    ASSERT_NE(wide, 0.0f);
    // Half the angle of 0.1 halves the shake, but 0.8 does not enlarge it. In the same way a frame
    // of 260 halves it, while 130 still gets the full amount.
    EXPECT_NEAR(yawOffset(0.05f, 100.0f), wide * 0.5f, 1e-6f);
    EXPECT_NEAR(yawOffset(0.8f, 100.0f), wide, 1e-6f);
    EXPECT_NEAR(yawOffset(0.1f, 260.0f), wide * 0.5f, 1e-6f);
    EXPECT_NEAR(yawOffset(0.1f, 130.0f), wide, 1e-6f);

    // Stopping fades the last offsets out over 15 frames.
    View v;
    cameraLookAt cam;
    cam.setFov(0.5f);
    v->bindCamera(&cam, 0);
    v->setShakeAmount(1.0f);
    v->requestShake(3);
    v->setFlags(0x400);
    v->shakeStep();
    const float last = v->shakeLast[1];
    const cameraAnim* before = v->shakeAnimation;
    v->requestShake(3);
    EXPECT_EQ(v->shakeAnimation, before) << "the same kind does not restart";
    v->requestShake(0);
    EXPECT_FLOAT_EQ(v->shakeFade, 15.0f);
    v->shakeStep();
    // One of the 15 fade frames has passed. The loop below runs the other 14, which must end at
    // zero.
    EXPECT_NEAR(v->shakeLast[1], last * 14.0f / 15.0f, 1e-6f);
    for (int i = 0; i < 14; ++i)
        v->shakeStep();
    EXPECT_NEAR(v->shakeLast[1], 0.0f, 1e-6f);
    gameCameraShakeSetCurrent = saved;
}

TEST(GameCameraViewShake, NoSetNoShake)
{
    const gameCameraShakeSet* saved = gameCameraShakeSetCurrent;
    // Without a set there is no animation to find; the request and the step must still run and
    // leave the offsets at zero.
    gameCameraShakeSetCurrent = nullptr;
    View v;
    cameraLookAt cam;
    v->bindCamera(&cam, 0);
    v->setShakeAmount(1.0f);
    v->requestShake(3);
    v->setFlags(0x400);
    v->shakeStep();
    EXPECT_FLOAT_EQ(v->shakeLast[0], 0.0f);
    EXPECT_FLOAT_EQ(v->shakeLast[1], 0.0f);
    gameCameraShakeSetCurrent = saved;
}

// ------------------------------------------------------------ the camera angle helpers

TEST(GameCameraAngles, OffsetsWrapOnlyOutsidePi)
{
    camera c;
    c.roll = 3.0f;
    c.flags = 7;
    c.addRoll(0.2f);
    // 3.2 lies beyond pi, so a full turn is taken off and about -3.083 remains. The change also
    // clears bit 4 of the flags, 7 becoming 3.
    EXPECT_NEAR(c.roll, 3.2f - 6.2831855f, 1e-6f);
    EXPECT_EQ(c.flags, 3u);
    c.roll = 3.0f;
    c.addRoll(3.14159274f - 3.0f);
    EXPECT_GT(c.roll, 0.0f) << "pi itself is not wrapped";
    c.setPitchYaw(1.5f, 3.0f);
    c.addPitchYaw(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(c.pitch, 1.7f) << "pitch neither wrapped nor clamped";
    EXPECT_NEAR(c.yaw, 3.2f - 6.2831855f, 1e-6f);
    EXPECT_EQ(c.flags, 3u);
}

// ------------------------------------------------------------ the pipeline on a standing match

TEST(GameCameraViewPipeline, NoCameraNoFrame)
{
    View v;
    v->eye = {1.0f, 2.0f, 3.0f, 1.0f};
    // Without a bound camera the frame is refused before it changes a thing: neither the eye nor
    // the elapsed time moves.
    EXPECT_FALSE(v->frame());
    EXPECT_FLOAT_EQ(v->eye.x, 1.0f);
    EXPECT_FLOAT_EQ(v->elapsed, 0.0f);
}

TEST(GameCameraViewPipeline, SixtySecondsOfAStandingMatchStayFiniteAndClamped)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    View v;
    cameraLookAt cam;
    cam.position = {0.0f, -5120.0f, 16640.0f};
    cam.lookAt({0.0f, 0.0f, 0.0f});
    cam.setFov(0.5f);
    v->bindCamera(&cam, 0);
    v->setMainSubject(27);
    // Framing, lead, chase, bounds and frame size are switched on together, so the loop takes the
    // steps in combination rather than one by one.
    v->setFramingMode(0x1, 0.8f, 5.0f);
    v->setFramingScale(0.5f);
    v->setFacingLead(0.3f);
    v->setChaseTimes(30.0f, -1.0f);
    v->setChaseLimit(0.2f);
    v->setFrameSize(800.0f);
    v->startPositionMove(0);
    v->setFlags(0x2 | 0x20);
    for (int frame = 0; frame < 3600; ++frame) {
        if (frame == 1800) {
            // A subject change half-way.
            v->setMainSubject(5);
            v->setFlags(0x200);
        }
        v->frame();
        // ASSERT stops at the first bad frame and names it; a value that is not finite would
        // spread to the frames after it.
        ASSERT_TRUE(std::isfinite(v->eye.x) && std::isfinite(v->eye.y) && std::isfinite(v->eye.z)) << frame;
        ASSERT_TRUE(std::isfinite(v->target.x) && std::isfinite(v->target.y) && std::isfinite(v->target.z))
            << frame;
        ASSERT_TRUE(std::isfinite(cam.position.x) && std::isfinite(cam.direction.x)) << frame;
        ASSERT_LE(v->fov, 1.5f * v->maxFov) << frame;
        ASSERT_GE(v->focusDistance, 256.0f) << frame;
        ASSERT_GE(cam.nearDistance, 0.001f) << frame;
        // Three times 13465, the goal-end distance used in the pitch bounds.
        ASSERT_LE(std::fabs(v->target.x), 40395.0f) << frame;
    }
    // At a time scale of 1 each call of frame adds 1.
    EXPECT_FLOAT_EQ(v->elapsed, 3600.0f);
    match.end();
}

TEST(GameCameraAngles, ResourceEntriesByIndex)
{
    plRes r;
    EXPECT_EQ(r.getEntry(0), nullptr) << "not loaded";
    int a = 1, b = 2;
    // The entries are bare addresses, so two local integers are enough: the test compares pointers
    // and does not read through them.
    r.entries = {&a, &b};
    EXPECT_EQ(r.getEntry(1), &b);
    EXPECT_EQ(r.getEntry(2), nullptr) << "at the count";
    EXPECT_EQ(r.getEntry(-1), nullptr);
}

TEST(GameCameraAngles, GuardedViewUpdateRunsOnceUntilStale)
{
    cameraStack* s = cameraStackGet();
    s->markStale();
    // The stack is shared by the program and may have been updated before, so the counts below are
    // relative to this one.
    const std::int32_t before = s->updatesThisFrame;
    // The first call updates and marks the view valid, the second finds it valid and does nothing,
    // until markStale lets another update through.
    cameraUpdateViewOnce(s);
    cameraUpdateViewOnce(s);
    EXPECT_EQ(s->updatesThisFrame, before + 1);
    EXPECT_EQ(s->viewValid, 1);
    s->markStale();
    cameraUpdateViewOnce(s);
    EXPECT_EQ(s->updatesThisFrame, before + 2);
    EXPECT_GT(cameraAspect(), 0.0f);
}

// ------------------------------------------------------------ highlight requests

TEST(GameCameraEventSlots, KindsAndScores)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::MatchState* st = game::gameMatch();
    ASSERT_NE(st, nullptr);
    st->eventStateByte = 6;
    st->eventWord = 1234;
    // Empties both slots; the table must be clean before each series, because a used slot changes
    // the answer.
    m->eventSlots.init();
    EXPECT_EQ(gameRequestEventSlot(1), 1);
    EXPECT_EQ(m->eventSlots.slots[0].a, 1);
    EXPECT_EQ(m->eventSlots.slots[0].b, 6);
    EXPECT_EQ(m->eventSlots.slots[0].word, 1234u);
    EXPECT_EQ(gameRequestEventSlot(1), 1);
    // 2 is one past the last slot, so there is no free one. The next request must then answer 0
    // and leave the stored words alone.
    EXPECT_EQ(m->eventSlots.firstFree(), 2);
    st->eventWord = 99;
    EXPECT_EQ(gameRequestEventSlot(1), 0) << "both used";
    EXPECT_EQ(m->eventSlots.slots[1].word, 1234u) << "nothing changed";

    // Kind 4 by the event player's side and the score.
    struct Case {
        std::uint8_t player;
        std::uint16_t s0, s1;
        std::int32_t answer;
    } cases[] = {{3, 2, 0, 0}, {3, 1, 0, 1}, {15, 0, 1, 1}, {15, 1, 0, 0}, {15, 3, 1, 0}};
    // In these cases the answer is 1 exactly when the player's own side leads by one. Player 3
    // belongs to team 0 and 15 to team 1, so 0:1 counts for 15 and 1:0 does not.
    for (const Case& c : cases) {
        m->eventSlots.init();
        st->eventPlayerId = c.player;
        m->teams[0]->scoreWord = c.s0;
        m->teams[1]->scoreWord = c.s1;
        EXPECT_EQ(gameRequestEventSlot(4), c.answer) << int(c.player) << " at " << c.s0 << ":" << c.s1;
        // Kind 4 goes into slot 1 even though slot 0 is free, and a refused request writes
        // neither.
        EXPECT_EQ(m->eventSlots.slots[1].a, c.answer == 1 ? 4 : 0);
        EXPECT_EQ(m->eventSlots.slots[0].a, 0);
    }
    // Kind 2 is taken without acceptance, into slot 0 once it holds 1.
    m->eventSlots.init();
    st->eventPlayerId = 3;
    m->teams[0]->scoreWord = 3;
    m->teams[1]->scoreWord = 0;
    EXPECT_EQ(gameRequestEventSlot(2), 0) << "slot 0 free: kind 2 has no place";
    // Fills slot 0 with kind 1, which the kind 2 request after it replaces. At 3:0 kind 3 is still
    // refused.
    gameRequestEventSlot(1);
    EXPECT_EQ(gameRequestEventSlot(2), 1);
    EXPECT_EQ(m->eventSlots.slots[0].a, 2);
    EXPECT_EQ(gameRequestEventSlot(3), 0) << "kind 3 needs acceptance";
    match.end();
}
