// The view record's retry images. The plain image is the record's 32-bit
// layout in record order (natural alignment, little-endian, pointers as 0);
// the packed image gives every value its own big-endian 4-byte slot and
// leaves out the pointers and the scene word. Both are written field by
// field from one walk over the record, so the two layouts cannot drift apart.
#include <cstring>

#include "prg/game/camera/gameCameraView.h"

namespace {

// Turns a view record into two byte images and back. walkView calls its visitor once per value in
// record order, and a Cursor tracks the aligned raw offset. Saver and Loader move values between
// the live record and the raw image, while LayoutBuilder only notes each value's offsets in a Slot
// table. packBigEndian and unpackBigEndian use that table to convert one image into the other
// without touching the record.
enum class Kind : std::uint8_t { U8, U16, U32, F32, Ptr, Hidden32 };

// Walks the record in its order. The visitor sees each value with its kind;
// pointers carry no reference (they are never written or restored).
template <class V>
void walkFloats(V& v, float* f, int n)
{
    for (int i = 0; i < n; ++i)
        v.f32(f[i]);
}

template <class V>
void walkVec4(V& v, zqVec4& q)
{
    v.f32(q.x);
    v.f32(q.y);
    v.f32(q.z);
    v.f32(q.w);
}

template <class V>
void walkShape(V& v, gameCameraSubjectShape& s)
{
    walkFloats(v, s.lower, 4);
    walkFloats(v, s.upper, 4);
    v.f32(s.size);
}

// Three 16-bit values in a row take 6 raw bytes, so maximum lands after 2 bytes of padding; in the
// packed image the same three take 12 bytes.
template <class V>
void walkWindow(V& v, gameCameraWindowSmoother& s)
{
    v.f32(s.output);
    v.f32(s.sum);
    v.f32(s.prevSum);
    v.u16(s.count);
    v.u16(s.prevCount);
    v.u16(s.flags);
    v.f32(s.maximum);
    v.f32(s.minimum);
    v.f32(s.prevMaximum);
    v.f32(s.prevMinimum);
    v.f32(s.lastOutput);
    v.f32(s.reserved);
}

// frameCount and flags fill one 32-bit unit together, but plateau stands alone, so 2 padding bytes
// come before prevResult.
template <class V>
void walkTurns(V& v, gameCameraTurnSmoother& s)
{
    v.f32(s.output);
    v.f32(s.inputSum);
    v.u16(s.frameCount);
    v.u16(s.flags);
    v.f32(s.turnSum);
    v.f32(s.segmentSum);
    v.f32(s.oldSum);
    v.f32(s.sinceTurn);
    v.f32(s.segmentFrames);
    v.f32(s.oldFrames);
    v.f32(s.maximum);
    v.f32(s.minimum);
    v.f32(s.lastChange);
    v.f32(s.lastBlended);
    v.u16(s.plateau);
    v.f32(s.prevResult);
}

// The order and kind of the calls fix the offsets: adding, dropping or moving one can shift the
// values after it in both images. The totals must stay within kRawSize and kPackedSize, which size
// the buffers.
template <class V>
void walkView(V& v, gameCameraViewFields& r)
{
    // header
    v.u32(r.playbackSubjects);
    v.f32(r.displayAspect);
    v.f32(r.aspect);
    v.f32(r.timeScale);
    v.f32(r.frameStep);
    v.f32(r.secondStep);
    // A pointer takes 4 raw bytes whatever the host's pointer size. With the scene word behind it,
    // flags lies at raw offset 32; neither has a packed slot, so flags is at packed offset 24.
    v.ptr();  // drawCamera
    v.hidden32(r.sceneWord);
    v.u32(r.flags);
    v.ptr();  // frameHook
    // subjects
    v.u8(r.mainSubject[0]);
    v.u8(r.mainSubject[1]);
    v.u8(r.aimSubject[0]);
    v.u8(r.aimSubject[1]);
    v.u8(r.mainCount);
    v.u8(r.aimCount);
    v.u8(r.subjectFlags);
    // The seven bytes above occupy raw offsets 40 to 46, so this 16-bit value is aligned up to 48
    // and extraSubjectMask to 52. Packed, the bytes have the slots at 28 to 52 and this one has
    // 56.
    v.u16(r.framingFlags);
    v.u32(r.extraSubjectMask);
    v.u32(r.subjectMask);
    v.f32(r.framingTime);
    v.f32(r.framingValue);
    v.f32(r.framingScale);
    v.f32(r.maskChangeTime);
    v.f32(r.facingLead);
    v.f32(r.motionLead);
    v.f32(r.lift);
    walkFloats(v, r.screenShift, 2);
    for (int i = 0; i < 4; ++i)
        v.ptr();  // extraSubject
    walkShape(v, r.fixedPoint);
    walkVec4(v, r.aimPoint);
    v.u16(r.aimAngle);
    v.f32(r.shapeScale);
    v.u8(r.mainOnScreen);
    walkVec4(v, r.mainDrift);
    walkFloats(v, r.lastFrame, 2);
    walkShape(v, r.mainShape);
    v.f32(r.boxHalfWidth);
    v.f32(r.boxHalfHeight);
    for (auto& b : r.subjectOrder)
        v.u8(b);
    for (auto& b : r.subjectReserved)
        v.u8(b);
    for (auto& s : r.subjectScreen) {
        v.f32(s.x);
        v.f32(s.y);
        v.f32(s.z);
    }
    for (auto& s : r.subjectHalfSize) {
        v.f32(s.x);
        v.f32(s.y);
        v.f32(s.z);
    }
    // camera move
    v.u32(r.movePosition);
    v.u8(r.moveMode);
    v.u8(r.moveState);
    v.u8(r.moveNext);
    v.u8(r.moveOption);
    for (auto& k : r.keyTarget)
        walkVec4(v, k);
    for (auto& k : r.keyEye)
        walkVec4(v, k);
    walkFloats(v, r.keyFov, 4);
    walkFloats(v, r.keyTime, 4);
    walkFloats(v, r.keyRange, 4);
    v.f32(r.moveRoll);
    v.ptr();  // moveAnimation
    v.f32(r.moveTime);
    v.f32(r.moveLength);
    for (int i = 0; i < 5; ++i)
        v.ptr();  // queuedMove
    walkFloats(v, r.queuedEnd, 5);
    v.u8(r.moveCount);
    v.u8(r.moveIndex);
    // shake
    v.ptr();  // shakeAnimation
    v.f32(r.shakeTime);
    v.f32(r.shakeAmount);
    v.u16(r.shakeId);
    v.u16(r.shakeKind);
    walkFloats(v, r.shakeLast, 3);
    v.f32(r.shakeFade);
    // chase state
    v.f32(r.panBuild);
    v.f32(r.tiltBuild);
    walkFloats(v, r.chaseReserved, 2);
    v.f32(r.errX);
    v.f32(r.errY);
    v.f32(r.errZ);
    v.f32(r.zoomErr);
    v.f32(r.targetScreen.x);
    v.f32(r.targetScreen.y);
    v.f32(r.targetScreen.z);
    v.f32(r.targetDistance);
    v.f32(r.posX);
    v.f32(r.posY);
    v.f32(r.posZ);
    v.f32(r.zoomPos);
    v.f32(r.chaseX);
    v.f32(r.chaseY);
    v.f32(r.chaseZ);
    v.f32(r.zoomChase);
    v.f32(r.moveX);
    v.f32(r.moveY);
    v.f32(r.moveZ);
    v.f32(r.zoomMove);
    v.f32(r.driftX);
    v.f32(r.driftY);
    v.f32(r.driftZ);
    v.f32(r.driftSquare);
    v.f32(r.halfWidth);
    v.f32(r.zoomScale);
    walkWindow(v, r.smoothX);
    walkWindow(v, r.smoothY);
    walkWindow(v, r.smoothWindowReserved[0]);
    walkWindow(v, r.smoothWindowReserved[1]);
    walkTurns(v, r.smoothTurnReservedA);
    walkTurns(v, r.smoothDrift);
    walkTurns(v, r.smoothTurnReservedB);
    // chase settings
    v.u8(r.panStage);
    v.u8(r.zoomStage);
    v.u8(r.panFlags);
    v.u8(r.zoomFlags);
    // The order of this list is the image order, so it has to follow the record just as the direct
    // calls do.
    float* settings[] = {&r.panTime,       &r.tiltTime,      &r.zoomTime,     &r.timeReserved,  &r.panDead,
                         &r.tiltDead,      &r.zoomDead,      &r.zoomBand,     &r.panBase,       &r.tiltBase,
                         &r.zoomBase,      &r.zoomBaseLimit, &r.panEase,      &r.tiltEase,      &r.zoomEase,
                         &r.zoomCap,       &r.panResponse,   &r.tiltResponse, &r.zoomResponse,  &r.capResponse,
                         &r.panHold,       &r.tiltHold,      &r.zoomHold,     &r.capHold};
    for (float* f : settings)
        v.f32(*f);
    v.u16(r.panHolding);
    v.u16(r.tiltHolding);
    v.u16(r.zoomHolding);
    v.u16(r.capHolding);
    // stored lens settings
    v.u32(r.lensWord);
    v.f32(r.lensDistance);
    v.f32(r.lensFactor);
    v.u8(r.lensSwitch);
    walkFloats(v, r.lensReserved, 18);
    // view
    v.u16(r.boundFlags);
    v.u16(r.lookOffsetMode);
    walkVec4(v, r.lookOffset);
    v.f32(r.elapsed);
    v.f32(r.frameSize);
    v.f32(r.maxFov);
    v.f32(r.currentFrameSize);
    v.f32(r.focusDistance);
    v.f32(r.focusValue);
    v.f32(r.nearLimit);
    walkFloats(v, r.viewBasis, 16);
    walkFloats(v, r.prevBasis, 16);
    walkVec4(v, r.prevTarget);
    v.f32(r.prevFov);
    walkVec4(v, r.chaseTarget);
    v.f32(r.chaseFov);
    walkVec4(v, r.prevEye);
    walkFloats(v, r.frameLimits, 4);
    walkVec4(v, r.frameDrift);
    walkVec4(v, r.target);
    walkVec4(v, r.eye);
    v.f32(r.roll);
    v.f32(r.fov);
    v.end();
}

// Offsets in both images, kept by every visitor.
struct Cursor {
    std::uint32_t raw = 0;
    // Advanced by LayoutBuilder alone; Saver and Loader work on the raw image and leave it at 0.
    std::uint32_t packed = 0;
    // Places a value of `size` raw bytes; answers its raw offset.
    std::uint32_t place(std::uint32_t size)
    {
        // Rounds up to a multiple of size, which must not be 0: with raw at 9, a 4-byte value goes
        // to 12 and raw moves on to 16, while a single byte would stay at 9.
        raw = (raw + size - 1) / size * size;
        const std::uint32_t at = raw;
        raw += size;
        return at;
    }
};

// One entry per value of the record: where it lies in both images.
struct Slot {
    Kind kind;
    std::uint32_t raw;
    std::uint32_t packed;  // ~0: not packed
};

// Ignores the references it is handed; only kinds and sizes count, so a blank scratch record is
// enough for the walk.
struct LayoutBuilder {
    Cursor c;
    std::vector<Slot> slots;
    void add(Kind k, std::uint32_t size, bool packed)
    {
        const std::uint32_t at = c.place(size);
        std::uint32_t p = ~0u;
        if (packed) {
            // A packed value takes 4 bytes whatever its raw size. An unpacked one leaves this
            // cursor where it was, so the packed image has no gaps.
            p = c.packed;
            c.packed += 4;
        }
        slots.push_back({k, at, p});
    }
    void u8(std::uint8_t&) { add(Kind::U8, 1, true); }
    void u16(std::uint16_t&) { add(Kind::U16, 2, true); }
    void u32(std::uint32_t&) { add(Kind::U32, 4, true); }
    void f32(float&) { add(Kind::F32, 4, true); }
    void ptr() { add(Kind::Ptr, 4, false); }
    void hidden32(std::uint32_t&) { add(Kind::Hidden32, 4, false); }
    // Rounds the total up to 4, the strictest alignment in the walk, as a struct is padded at its
    // end.
    void end() { c.raw = (c.raw + 3u) / 4u * 4u; }
};

// Built on the first call and shared afterwards; the walk does not depend on the record's values,
// so one table serves every block.
const std::vector<Slot>& layout()
{
    static const std::vector<Slot> slots = [] {
        gameCameraViewFields scratch{};
        LayoutBuilder b;
        walkView(b, scratch);
        return b.slots;
    }();
    return slots;
}

// Writes with no bound check, so dst must hold the whole raw layout. The references are non-const
// because the walk is shared with Loader, which assigns through them.
struct Saver {
    Cursor c;
    std::uint8_t* dst;
    void u8(std::uint8_t& x) { dst[c.place(1)] = x; }
    void u16(std::uint16_t& x) { gamePutLe16(dst + c.place(2), x); }
    void u32(std::uint32_t& x) { gamePutLe32(dst + c.place(4), x); }
    void f32(float& x) { gamePutLeFloat(dst + c.place(4), x); }
    void ptr() { gamePutLe32(dst + c.place(4), 0); }
    // The scene word does go into the raw image, unlike the packed one, although Loader skips it
    // on the way back.
    void hidden32(std::uint32_t& x) { u32(x); }
    void end() {}
};

struct Loader {
    Cursor c;
    const std::uint8_t* src;
    void u8(std::uint8_t& x) { x = src[c.place(1)]; }
    void u16(std::uint16_t& x) { x = gameLe16(src + c.place(2)); }
    void u32(std::uint32_t& x) { x = gameLe32(src + c.place(4)); }
    void f32(float& x) { x = gameLeFloat(src + c.place(4)); }
    // Pointers and the scene word belong to this run, never to an image.
    void ptr() { c.place(4); }
    // The cursor still has to move by 4, or the values that follow would be read from the wrong
    // offsets.
    void hidden32(std::uint32_t&) { c.place(4); }
    void end() {}
};

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Clearing first gives the padding between values a fixed 0, so equal records yield identical
// bytes. dst needs room for kRawSize bytes.
void gameCameraViewBlock::save(std::uint8_t* dst) const
{
    std::memset(dst, 0, kRawSize);
    Saver s{{}, dst};
    walkView(s, *view);
}

// With n = 41, values up to mainSubject[0] at offset 40 come from src and the rest keep their
// current content. Bytes past kRawSize are ignored. The range checks below run whatever n is, so
// they also apply to values that src did not cover.
void gameCameraViewBlock::load(std::uint32_t n, const std::uint8_t* src)
{
    // A short image changes only what it covers: overlay it on the current one.
    std::uint8_t image[kRawSize];
    save(image);
    std::memcpy(image, src, n < kRawSize ? n : kRawSize);
    Loader l{{}, image};
    walkView(l, *view);
    // Values that index tables or select steps are kept in range.
    for (auto& id : view->mainSubject)
        if (id > gameCameraView::kNoSubject)
            id = gameCameraView::kNoSubject;
    for (auto& id : view->aimSubject)
        if (id > gameCameraView::kNoSubject)
            id = gameCameraView::kNoSubject;
    if (view->mainCount > 2)
        view->mainCount = 2;
    if (view->aimCount > 2)
        view->aimCount = 2;
    for (auto& id : view->subjectOrder)
        if (id > 28)
            id = 28;
    // A queue holds up to five moves at indexes 0 to 4; evaluateMove and queueMove use these two
    // fields to index it.
    if (view->moveCount > 5)
        view->moveCount = 5;
    if (view->moveIndex > 4)
        view->moveIndex = 4;
    // Positions run from 0 to 42, but only kind 5 uses this field as such an index.
    // startCameraWork keeps its own number here, which has to survive a load.
    if (view->movePosition > 42 && (view->moveMode & 15u) == 5)
        view->movePosition = 0;
    // Written so that a NaN fails the comparison and becomes 1 as well; evaluateMove divides by
    // this length.
    view->moveLength = view->moveLength >= 1.0f ? view->moveLength : 1.0f;
    view->maxFov = clampf(view->maxFov, 0.02f, 3.0f);
    // The restored move names no item: it holds its key values.
    if ((view->moveMode & 15u) == 4)
        view->moveState = 0;
    // The flags may just have changed, so this follows the load as it follows flag changes in the
    // move code.
    view->syncFocus();
}

// Converts a raw image, not the live record; src must not overlap dst, which is cleared first.
// Small values sit at the front of their slot: a 16-bit 0x1234 becomes 12 34 00 00 and a byte 7
// becomes 07 00 00 00.
void gameCameraViewBlock::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    for (const Slot& s : layout()) {
        if (s.packed == ~0u)
            continue;
        std::uint8_t* d = dst + s.packed;
        switch (s.kind) {
        case Kind::U8: d[0] = src[s.raw]; break;
        case Kind::U16: {
            const std::uint16_t v = gameLe16(src + s.raw);
            d[0] = static_cast<std::uint8_t>(v >> 8);
            d[1] = static_cast<std::uint8_t>(v);
            break;
        }
        // Floats share this branch: their bit pattern moves as a 32-bit word and is not converted
        // as a number.
        default: gamePutBe32(d, gameLe32(src + s.raw)); break;
        }
    }
}

// Undoes packBigEndian except for values without a slot: pointers and the scene word come out as
// 0. load skips both, so the live ones are kept when it is given an unpacked image.
void gameCameraViewBlock::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kRawSize);
    for (const Slot& s : layout()) {
        if (s.packed == ~0u)
            continue;
        const std::uint8_t* d = src + s.packed;
        switch (s.kind) {
        case Kind::U8: dst[s.raw] = d[0]; break;
        case Kind::U16: gamePutLe16(dst + s.raw, static_cast<std::uint32_t>((d[0] << 8) | d[1])); break;
        default: gamePutLe32(dst + s.raw, gameBe32(d)); break;
        }
    }
}

// The layout's extents, for the tests: raw and packed sizes the walk yields.
std::uint32_t gameCameraViewLayoutRawSize()
{
    // Walks anew because layout() keeps the slots but not the final cursor, whose raw value
    // includes the rounding done by end().
    gameCameraViewFields scratch{};
    LayoutBuilder b;
    walkView(b, scratch);
    return b.c.raw;
}

std::uint32_t gameCameraViewLayoutPackedSize()
{
    gameCameraViewFields scratch{};
    LayoutBuilder b;
    walkView(b, scratch);
    return b.c.packed;
}

// One block shared by all callers, constructed on the first call; the static owns it, so callers
// must not delete it.
gameCameraViewBlock* gameCameraViewHolder()
{
    static gameCameraViewBlock holder;
    return &holder;
}
