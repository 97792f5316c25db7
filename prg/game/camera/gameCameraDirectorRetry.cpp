// The director's share of a retry capture. The image is little-endian: the
// clock, the subject slots, the frame flags and blends, the drift, the
// measured situation, the view's frame hook, the close-ups, the variants
// shown last, the script inputs, then the rule set (three counts and the
// items).
#include "prg/game/camera/gameCameraDirectorRetry.h"

#include <new>

#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameSnapshot.h"

namespace {

using gameCameraDirector::State;

// Every write appends to `out` and may allocate, so std::bad_alloc can come out of any of these
// methods. gameCameraDirectorRetrySave() catches it.
struct Writer {
    std::vector<std::uint8_t>& out;
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v)
    {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        // The old size is kept as an offset because resize() may move the buffer. The address is
        // taken only after growing.
        const std::size_t at = out.size();
        out.resize(at + 4);
        gamePutLe32(out.data() + at, v);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v)
    {
        const std::size_t at = out.size();
        out.resize(at + 4);
        gamePutLeFloat(out.data() + at, v);
    }
};

// Reads only inside the image; a read past its end marks it short.
struct Reader {
    const std::uint8_t* p;
    std::uint32_t n;
    std::uint32_t at = 0;
    // Once set, this stays set: after the first read that doesn't fit, each later one fails too,
    // even a smaller one that would fit. A caller can therefore read a whole run of fields and
    // test the flag once at the end.
    bool shortImage = false;
    const std::uint8_t* take(std::uint32_t k)
    {
        // `at` never passes n, so n - at can't wrap. With n 10 and at 8, a take(4) sees 2 < 4,
        // marks the image short and leaves `at` at 8. The typed reads turn the null into zero.
        if (shortImage || n - at < k) {
            shortImage = true;
            return nullptr;
        }
        const std::uint8_t* q = p + at;
        at += k;
        return q;
    }
    std::uint8_t u8()
    {
        const std::uint8_t* q = take(1);
        return q != nullptr ? q[0] : 0;
    }
    std::uint16_t u16()
    {
        const std::uint8_t* q = take(2);
        return q != nullptr ? static_cast<std::uint16_t>(q[0] | (q[1] << 8)) : 0;
    }
    std::uint32_t u32()
    {
        const std::uint8_t* q = take(4);
        return q != nullptr ? gameLe32(q) : 0;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32()
    {
        const std::uint8_t* q = take(4);
        return q != nullptr ? gameLeFloat(q) : 0.0f;
    }
};

// Everything but the rule set, the same walk for both ways.
template <class Io, class U8, class U16, class U32, class I32, class F32>
void walkFixed(Io& io, State& s, gameCameraDirector::CloseUpState& c, gameCameraScript::Inputs& in,
               std::uint8_t& hook, std::int32_t& lastVariant, std::int32_t& lastFoul, U8 u8, U16 u16, U32 u32,
               I32 i32, F32 f32)
{
    // The order of these calls is the image layout. Save and load both run this body, and the
    // callbacks take references, so a field is either written out or overwritten in place. Adding,
    // moving or resizing a field changes both directions together, and images taken earlier no
    // longer fit.
    u8(io, s.clock.kind);
    f32(io, s.clock.time);
    f32(io, s.clock.end);
    f32(io, s.clock.sequenceTime);
    f32(io, s.clock.sequenceLength);
    i32(io, s.clock.workCount);
    u32(io, s.clock.usedSubjects);
    for (std::uint8_t& slot : s.slots)
        u8(io, slot);
    u8(io, s.frameFlags);
    f32(io, s.ruleTime);
    f32(io, s.frameSizeBlend.target);
    f32(io, s.frameSizeBlend.remaining);
    f32(io, s.framingScaleBlend.target);
    f32(io, s.framingScaleBlend.remaining);
    f32(io, s.driftAmount);
    for (gameCameraDriftChannel& d : s.drift) {
        f32(io, d.factor);
        f32(io, d.target);
        f32(io, d.rate);
    }
    gameCameraSituation& t = s.situation;
    for (float* v : {&t.subjectPos.x, &t.subjectPos.y, &t.subjectPos.z, &t.subjectPos.w, &t.eyePos.x, &t.eyePos.y,
                     &t.eyePos.z, &t.eyePos.w, &t.goalLineMargin, &t.touchLineMargin, &t.viewDistance})
        f32(io, *v);
    u16(io, t.facingAngle);
    for (float* v : {&t.groupMeasure, &t.mainSubjectSpeed, &t.liftHeight, &t.boxA, &t.boxB})
        f32(io, *v);
    u8(io, t.cutsceneFlag);
    f32(io, t.goalShare);
    u8(io, t.playState);
    u16(io, t.playFrame);
    u16(io, t.playMark);
    // A bool can't bind to the byte callback, so it travels through a local. Saving writes the
    // local and stores the same value back; loading overwrites the local first, and any nonzero
    // byte becomes true.
    std::uint8_t measured = s.situationMeasured ? 1 : 0;
    u8(io, measured);
    s.situationMeasured = measured != 0;
    u8(io, hook);
    for (std::uint8_t* v : {&c.closeUpSubject, &c.nextSubject, &c.closeUpCount, &c.closeUpLimit, &c.zoomDone,
                            &c.startDelay, &c.delay})
        u8(io, *v);
    i32(io, lastVariant);
    i32(io, lastFoul);
    for (std::uint8_t& v : in.subjects)
        u8(io, v);
    u8(io, in.mainSelector);
    u8(io, in.secondSelector);
    u32(io, in.startFlags);
    u8(io, in.startPosition);
    u8(io, in.presetBase);
    u8(io, in.middleShare);
    u8(io, in.highShare);
    f32(io, in.maxDuration);
    f32(io, in.startTime);
    u32(io, in.excludedSubjects);
    for (std::int32_t& v : in.weightA)
        i32(io, v);
    for (std::int32_t& v : in.weightB)
        i32(io, v);
    for (std::uint8_t& v : in.rankA)
        u8(io, v);
    for (std::uint8_t& v : in.rankB)
        u8(io, v);
    // Two flags share one byte: bit 0 is dirtyA and bit 1 is dirtyB, so only dirtyB set gives 2.
    // Loading ignores the higher bits.
    std::uint8_t dirty = static_cast<std::uint8_t>((in.dirtyA ? 1 : 0) | (in.dirtyB ? 2 : 0));
    u8(io, dirty);
    in.dirtyA = (dirty & 1) != 0;
    in.dirtyB = (dirty & 2) != 0;
    i32(io, in.sequenceScript);
}

// State, close-ups and inputs come in by value because walkFixed() needs mutable references, while
// saving must leave the live objects alone. The copy of State brings its rule lists along and can
// run out of memory, so the call belongs inside the caller's try block.
void walkSave(Writer& w, State s, gameCameraDirector::CloseUpState c, gameCameraScript::Inputs in, std::uint8_t hook,
              std::int32_t lastVariant, std::int32_t lastFoul)
{
    walkFixed(
        w, s, c, in, hook, lastVariant, lastFoul, [](Writer& o, std::uint8_t& v) { o.u8(v); },
        [](Writer& o, std::uint16_t& v) { o.u16(v); }, [](Writer& o, std::uint32_t& v) { o.u32(v); },
        [](Writer& o, std::int32_t& v) { o.i32(v); }, [](Writer& o, float& v) { o.f32(v); });
}

}  // namespace

// Appends after whatever `out` already holds. When it answers false, part of the image may already
// have been appended, so the caller must not use that tail.
bool gameCameraDirectorRetrySave(std::vector<std::uint8_t>& out)
{
    const State& s = gameCameraDirector::state();
    const gameCameraView* v = gameCameraView::current;
    // A function address has no place in an image, so only the fact that frame() is the hook is
    // kept. No view, no hook or some other hook all give 0, and loading a 0 clears the hook.
    const std::uint8_t hook = v != nullptr && v->frameHook == &gameCameraDirector::frame ? 1 : 0;
    try {
        Writer w{out};
        walkSave(w, s, gameCameraDirector::closeUps(), gameCameraScript::inputs(), hook,
                 gameCameraDirector::lastEventVariant(), gameCameraDirector::lastFoulView());
        // The counts go ahead of the items so that loading can check the exact remaining length
        // before it sizes anything.
        w.u32(static_cast<std::uint32_t>(s.rules.rules.size()));
        w.u32(static_cast<std::uint32_t>(s.rules.conditions.size()));
        w.u32(static_cast<std::uint32_t>(s.rules.actions.size()));
        for (const gameCameraRule& r : s.rules.rules) {
            w.u8(r.firstCondition);
            w.u8(r.conditionCount);
            w.u8(r.firstAction);
            w.u8(r.actionCount);
        }
        for (const gameCameraCondition& c : s.rules.conditions) {
            w.u32(c.word);
            w.f32(c.value);
        }
        // Four bytes for the op and four for each value make the 12 bytes per action that the
        // length check in the load counts on. Rules take 4 bytes and conditions 8.
        for (const gameCameraAction& a : s.rules.actions) {
            w.i32(a.op);
            w.f32(a.a);
            w.f32(a.b);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool gameCameraDirectorRetryLoad(const std::uint8_t* image, std::uint32_t n)
{
    if (image == nullptr)
        return false;
    // Everything is read into copies first; the live state changes only
    // once the whole image has been found sound.
    State s;
    gameCameraDirector::CloseUpState c;
    gameCameraScript::Inputs in;
    std::uint8_t hook = 0;
    std::int32_t lastVariant = 0, lastFoul = 0;
    Reader r{image, n};
    // The walk doesn't stop at a short image; missing fields just read as zero into the local
    // copies. The shortImage test further down rejects the result.
    walkFixed(
        r, s, c, in, hook, lastVariant, lastFoul, [](Reader& i, std::uint8_t& v) { v = i.u8(); },
        [](Reader& i, std::uint16_t& v) { v = i.u16(); }, [](Reader& i, std::uint32_t& v) { v = i.u32(); },
        [](Reader& i, std::int32_t& v) { v = i.i32(); }, [](Reader& i, float& v) { v = i.f32(); });
    // Initialisers in one declaration run from left to right, so the counts are read in the order
    // in which they were saved.
    const std::uint32_t rules = r.u32(), conditions = r.u32(), actions = r.u32();
    // Both variants must lie in 0 to 5, the range startEventScript() picks from and adds to a
    // script base. The item counts are bounded before they are multiplied or used as sizes.
    if (r.shortImage || hook > 1 || lastVariant < 0 || lastVariant > 5 || lastFoul < 0 || lastFoul > 5 ||
        rules > gameCameraDirector::kMaxItems || conditions > gameCameraDirector::kMaxItems ||
        actions > gameCameraDirector::kMaxItems)
        return false;
    // Exactly the items the counts name, nothing after them.
    if (n - r.at != rules * 4u + conditions * 8u + actions * 12u)
        return false;
    s.rules.rules.resize(rules);
    s.rules.conditions.resize(conditions);
    s.rules.actions.resize(actions);
    for (gameCameraRule& x : s.rules.rules) {
        x.firstCondition = r.u8();
        x.conditionCount = r.u8();
        x.firstAction = r.u8();
        x.actionCount = r.u8();
        // The byte operands are promoted to int, so a first index of 200 with a count of 100
        // compares as 300 and doesn't wrap to 44. A rule with zero counts passes, which lets rules
        // already retired by frame() come back as they were.
        if (x.firstCondition + x.conditionCount > static_cast<int>(conditions) ||
            x.firstAction + x.actionCount > static_cast<int>(actions))
            return false;
    }
    for (gameCameraCondition& x : s.rules.conditions) {
        x.word = r.u32();
        x.value = r.f32();
    }
    for (gameCameraAction& x : s.rules.actions) {
        x.op = r.i32();
        x.a = r.f32();
        x.b = r.f32();
    }
    if (r.shortImage)
        return false;
    // The commit starts here, and no check follows that could still answer false. The order above
    // matters: a return after this line would leave the director half replaced.
    gameCameraDirector::state() = std::move(s);
    gameCameraDirector::closeUps() = c;
    gameCameraScript::inputs() = in;
    gameCameraDirector::setLastEventVariant(lastVariant);
    gameCameraDirector::setLastFoulView(lastFoul);
    // Without a current view the saved hook is dropped, while the rest of the state is still
    // restored.
    if (gameCameraView* v = gameCameraView::current)
        v->setFrameHook(hook != 0 ? &gameCameraDirector::frame : nullptr);
    return true;
}
