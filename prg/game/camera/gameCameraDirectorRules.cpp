// The director's rule set and its per-frame step: conditions over the
// measured situation, actions on the view record, the two value blends and
// the slow random drift of four framing values.
#include <cmath>

#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/system/utility/sysRandom.h"

namespace gameCameraDirector {

namespace {

// The functions below use the result without a null test, so a view must be current before
// reset(), beginRules() or frame() is called.
gameCameraView* view() { return gameCameraView::current; }

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Draws from generator 0, the one startEventScript() also uses, so a draw in either place shifts
// what the other gets next.
std::uint32_t presentationRandom() { return sysRandomNext(sysRandomGenerator(0)); }

// Reads the flag frame() sets when the view is at its very start but the camera-work clock is
// already running. Time conditions then record when they would have begun to hold.
bool lateStart() { return (state().frameFlags & 2u) != 0; }

}  // namespace

// Built on the first call and handed out by reference. A retry load replaces the whole object,
// rule lists included, so references to items inside it must not be kept.
State& state()
{
    static State s;
    return s;
}

// Empties the subject slots, rules, blends and drift and takes the hook off the view, which stops
// frame() from being called through it. The clock isn't touched.
void reset()
{
    State& s = state();
    for (std::uint8_t& slot : s.slots)
        slot = kNoSubject;
    s.frameFlags = 0;
    s.rules.clear();
    s.frameSizeBlend = {};
    s.framingScaleBlend = {};
    setDrift(0.0f);
    view()->setFrameHook(nullptr);
}

// Makes the same clean start as reset(), but seats two subjects and installs frame() as the hook.
// The rule set is empty afterwards, so frame() has no rules to run until commitRules() supplies
// them.
void beginRules(std::uint8_t main, std::uint8_t second)
{
    State& s = state();
    s.slots[0] = main;
    s.slots[1] = second;
    for (int i = 2; i < 8; ++i)
        s.slots[i] = kNoSubject;
    s.frameFlags = 0;
    s.rules.clear();
    s.frameSizeBlend = {};
    s.framingScaleBlend = {};
    setDrift(0.0f);
    view()->setFrameHook(&frame);
}

// Rules are formed by the order of calls: conditions gather in the last rule until it has an
// action, and the next condition opens a new one. Condition, condition, action, condition, action
// gives two rules: conditions 0-1 with action 0, then condition 2 with action 1. A full list
// answers false and leaves the set unchanged.
bool addCondition(gameCameraRuleSet* set, std::uint32_t word, float value)
{
    if (set->conditions.size() >= kMaxItems)
        return false;
    if (set->rules.empty() || set->rules.back().actionCount != 0) {
        gameCameraRule r;
        r.firstCondition = static_cast<std::uint8_t>(set->conditions.size());
        set->rules.push_back(r);
    }
    set->rules.back().conditionCount = static_cast<std::uint8_t>(set->rules.back().conditionCount + 1);
    set->conditions.push_back({word, value});
    return true;
}

bool addAction(gameCameraRuleSet* set, std::int32_t op, float a, float b)
{
    // An action needs a rule to belong to; the scripts always add a
    // condition first.
    if (set->rules.empty() || set->actions.size() >= kMaxItems)
        return false;
    gameCameraRule& r = set->rules.back();
    // The start index is only known when the rule's first action arrives, since conditions may be
    // added before it. Later actions follow directly in the list, so a start and a count are
    // enough.
    if (r.actionCount == 0)
        r.firstAction = static_cast<std::uint8_t>(set->actions.size());
    r.actionCount = static_cast<std::uint8_t>(r.actionCount + 1);
    // Only the low eight bits of the op are kept, so 0x101 is stored as 1.
    set->actions.push_back({static_cast<std::int32_t>(static_cast<std::uint8_t>(op)), a, b});
    return true;
}

// Copies the whole set over the active one, including the result bits stored in the condition
// words.
void commitRules(const gameCameraRuleSet& set) { state().rules = set; }

// ------------------------------------------------------------ frame

void frame()
{
    // The order matters: rules run first and may start blends or change framing values, then the
    // blends advance, then drift scales what is there. The recompute at the end sees all of it.
    State& s = state();
    gameCameraView* v = view();
    s.frameFlags = 0;
    // Forces a new measurement this frame. It is taken lazily: testCondition() asks for it at the
    // first condition that needs a real test.
    s.situationMeasured = false;
    if (v->elapsed == 0.0f && s.clock.time > 0.0f)
        s.frameFlags = 2;

    bool fired = false;
    for (gameCameraRule& rule : s.rules.rules) {
        // -1 means no catch-up. It is reset for each rule so that a time recorded by one rule's
        // condition can't reach the actions of the next.
        s.ruleTime = -1.0f;
        bool holds = true;
        const std::size_t first = rule.firstCondition;
        // All conditions must hold, and the first failure ends the loop. Conditions after it
        // aren't tested, so their stored result bits stay as they were. An empty condition list
        // holds.
        for (std::size_t i = 0; i < rule.conditionCount; ++i) {
            if (first + i >= s.rules.conditions.size() || !testCondition(&s.rules.conditions[first + i])) {
                holds = false;
                break;
            }
        }
        if (holds) {
            const std::size_t fa = rule.firstAction;
            for (std::size_t i = 0; i < rule.actionCount && fa + i < s.rules.actions.size(); ++i)
                runAction(s.rules.actions[fa + i]);
            fired = true;
        }
        // A rule led by a type 22 condition gets one pass only. Zeroing the counts retires it
        // without moving other items, whose indices in later rules stay valid. Only the first
        // condition is looked at.
        if (rule.conditionCount != 0 && first < s.rules.conditions.size() &&
            (s.rules.conditions[first].word & 0xFFFFu) == 22) {
            rule.conditionCount = 0;
            rule.actionCount = 0;
        }
    }

    // Catch-up applies to actions of this frame's rules only.
    s.ruleTime = -1.0f;

    // Frame-size blend.
    if (s.frameSizeBlend.remaining != 0.0f) {
        // Each step covers the share step / remaining of the distance left, which gives a straight
        // line without storing the start. From 100 to 200 with 1.0 left and steps of 0.25, the
        // size goes to 125, then 125 + 75 * 0.25 / 0.75 = 150.
        const float step = v->secondStep;
        const float r = s.frameSizeBlend.remaining - step;
        const float cur = v->getRequestedFrameSize();
        // The last step lands exactly on the target and ends the blend. It also keeps `remaining`
        // from going negative, which the nonzero test above would take for a blend still running.
        if (r <= 0.0f) {
            v->setFrameSize(s.frameSizeBlend.target);
            s.frameSizeBlend.remaining = 0.0f;
        } else {
            v->setFrameSize(cur + (s.frameSizeBlend.target - cur) * step / s.frameSizeBlend.remaining);
            s.frameSizeBlend.remaining = r;
        }
        v->setChaseCap(0.01f);
    }
    // Framing-scale blend.
    if (s.framingScaleBlend.remaining != 0.0f) {
        // Same stepping as the frame size, on the framing scale.
        const float step = v->secondStep;
        const float r = s.framingScaleBlend.remaining - step;
        const float cur = v->getFramingScale();
        if (r <= 0.0f) {
            v->setFramingScale(s.framingScaleBlend.target);
            s.framingScaleBlend.remaining = 0.0f;
        } else {
            v->setFramingScale(cur + (s.framingScaleBlend.target - cur) * step / s.framingScaleBlend.remaining);
            s.framingScaleBlend.remaining = r;
        }
    }
    // Drift.
    if (s.driftAmount != 0.0f) {
        for (int c = 0; c < 4; ++c) {
            gameCameraDriftChannel& d = s.drift[c];
            float value = 0.0f;
            // Channel numbers tie this switch to the one that writes back below; a value must be
            // read and written under the same number.
            switch (c) {
            case 0: value = v->getFacingLead(); break;
            case 1: value = v->getMotionLead(); break;
            case 2: value = v->getPanTime(); break;
            default: value = v->shakeAmount; break;
            }
            // The view holds the value already multiplied by the previous factor. Dividing that
            // out first keeps the factors from piling up: 12 at factor 1.2 gives base 10, and a
            // new factor of 1.25 writes 12.5. A zero factor can't be divided out, so the value is
            // used as it is.
            const float base = d.factor != 0.0f ? value / d.factor : value;
            d.factor += d.rate * v->frameStep;
            // Arrival is judged in the direction of travel, so a step that jumps past the target
            // still counts.
            if ((d.rate <= 0.0f && d.factor <= d.target) || (d.rate > 0.0f && d.factor >= d.target)) {
                const std::uint32_t r1 = presentationRandom();
                const std::uint32_t r2 = presentationRandom();
                // The target lies between 1 - amount and just under 1 + amount; an amount of 0.2
                // gives 0.8 to 1.198. The rate spreads the way there over 30 to 59.7 units of
                // frameStep.
                d.target = static_cast<float>(r1 % 200u) * s.driftAmount * 0.01f + (1.0f - s.driftAmount);
                d.rate = (d.target - d.factor) / (static_cast<float>(r2 % 100u) * 0.3f + 30.0f);
            }
            const float out = base * d.factor;
            switch (c) {
            case 0: v->setFacingLead(out); break;
            case 1: v->setMotionLead(out); break;
            case 2: v->setChaseTimes(out, -1.0f); break;
            default: v->setShakeAmount(out); break;
            }
        }
    }

    if (v->elapsed == 0.0f && fired) {
        // At the view's start the rules' changes are applied at once through recompute(). It runs
        // with move state 1 in place of 2, and the 2 is put back afterwards. Any other state keeps
        // whatever recompute() leaves.
        const std::uint8_t kept = v->moveState;
        if (kept == 2)
            v->moveState = 1;
        v->recompute();
        if (kept == 2)
            v->moveState = kept;
    }
}

namespace {

bool runTest(std::uint32_t type, float x)
{
    State& s = state();
    const gameCameraSituation& m = s.situation;
    const gameCameraView* v = view();
    // Types without a case answer false, so a rule containing one doesn't fire.
    switch (type) {
    case 0:
    case 22: return true;
    // The value counts in units of 256: with x = 2, both margins must exceed 512.
    case 1: return x * 256.0f < m.goalLineMargin && x * 256.0f < m.touchLineMargin;
    case 2: return m.viewDistance < 4096.0f || (m.viewDistance < 8192.0f && m.facingAngle < 0x2000);
    case 3: return m.facingAngle <= 0x1800;
    case 4: return m.facingAngle >= 0x6800;
    // True when eye and subject lie on opposite sides of z = 0, or when either is exactly on it.
    case 5: return m.eyePos.z * m.subjectPos.z <= 0.0f;
    case 6: return m.groupMeasure > 0.6f;
    case 7: return m.groupMeasure >= 0.3f;
    case 8: return m.liftHeight < -128.0f;
    case 9: return std::fabs(m.boxA - m.boxB) < 60.0f;
    case 10: return m.boxA - m.boxB > 60.0f;
    case 11: return m.mainSubjectSpeed < 256.0f;
    case 12:
        if (lateStart())
            s.ruleTime = x;
        return s.clock.time <= x;
    case 13:
        // On a late start the threshold is when this condition began to hold. With x = 2 and the
        // clock at 3, a blend started by the rule knows it is one second behind.
        if (lateStart())
            s.ruleTime = x;
        return s.clock.time >= x;
    case 14:
        if (lateStart())
            s.ruleTime = s.clock.end;
        return s.clock.time >= s.clock.end - x;
    case 15: return (m.cutsceneFlag & 1u) != 0;
    case 16: {
        // Below 0.9 the test asks for any extra subject. Otherwise x names a slot, with 0.1 added
        // so that 1.95 still truncates to 2. Number k means slot k + 1, so 2 looks at slot 3,
        // which must hold a subject other than the main one that is also in the view's extra mask.
        if (x < 0.9f)
            return v->extraSubjectMask != 0;
        const std::int32_t k = static_cast<std::int32_t>(x + 0.1f);
        if (k < 0 || k + 1 > 7)
            return false;
        const std::uint8_t sub = s.slots[k + 1];
        return sub < kNoSubject && sub != s.slots[0] && ((v->extraSubjectMask >> sub) & 1u) != 0;
    }
    case 17: return x <= m.goalShare;
    case 18: {
        if (m.playMark == 0)
            return false;
        // Sixty frames are counted per unit of x from the mark: x = 1.5 with a mark of 100 holds
        // from frame 190 on.
        const std::uint16_t at = static_cast<std::uint16_t>(
            static_cast<std::int32_t>(x * 60.0f + static_cast<float>(m.playMark)));
        return m.playFrame >= at;
    }
    case 19: return m.playState == 0 || m.playState == 5;
    case 20: return m.playState == 1 || m.playState == 8;
    case 21: return m.playState == 2 || m.playState == 3;
    default: return false;
    }
}

}  // namespace

// The low 16 bits of the word pick the test. Flags in the same word modify the answer and remember
// the last result, which is why the condition is taken by pointer and changed here.
bool testCondition(gameCameraCondition* c)
{
    State& s = state();
    const std::uint32_t type = c->word & 0xFFFFu;
    if (type == 0)
        return true;
    // On a late start, time 0 is recorded, so blends of this rule count as begun when the clock
    // started.
    if (type == 22) {
        if (lateStart())
            s.ruleTime = 0.0f;
        return true;
    }
    const bool once = (c->word & gameCameraCondition::kOnce) != 0;
    const bool release = (c->word & gameCameraCondition::kOnRelease) != 0;
    const bool last = (c->word & gameCameraCondition::kLastResult) != 0;
    // Returning before the result bit is cleared makes it a latch: a kOnce condition answers true
    // a single time and is then false for good. That one time is spent even if a later condition
    // of the same rule fails.
    if (once && last)
        return false;
    if (!once && release && !last)
        return false;
    if (!s.situationMeasured)
        measureSituation();
    c->word &= ~gameCameraCondition::kLastResult;
    const bool held = runTest(type, c->value);
    if (held)
        c->word |= gameCameraCondition::kLastResult;
    // kOnce is answered first, so kOnRelease has no effect when both are set.
    if (once)
        return held;
    if (release)
        return !held;
    return held;
}

void runAction(const gameCameraAction& act)
{
    State& s = state();
    gameCameraView* v = view();
    const float a = act.a, b = act.b;
    switch (act.op) {
    case 1:
        // Cases 1 and 2 each change one of the two framing arguments and pass the current value
        // for the other.
        v->setFramingMode(3, a, v->getFramingValue());
        v->pickExtraSubjects();
        break;
    case 2:
        v->setFramingMode(3, v->getFramingTime(), a);
        v->pickExtraSubjects();
        break;
    case 3: blendFramingScale(a, b); break;
    case 4: v->setFacingLead(a); break;
    case 5: v->setMotionLead(a); break;
    case 6: v->setLift(a); break;
    case 7: v->setChaseTimes(a, b); break;
    case 8:
        v->requestShake(4);
        v->setShakeAmount(a);
        break;
    case 9: setDrift(a); break;
    case 10: v->setChaseSpeed(a); break;
    case 11: blendFrameSize(a, b); break;
    case 12: blendFrameSize(v->getFrameSize() + a, b); break;
    case 13: blendFrameSize(v->getFrameSize() * a, b); break;
    case 14:
        if (a < v->getFrameSize())
            blendFrameSize(a, b);
        break;
    case 15:
        if (a > v->getFrameSize())
            blendFrameSize(a, b);
        break;
    case 16: {
        // A dead band keeps small misfits from starting a blend: at a current size of 100, a fit
        // of 95 is ignored and 120 is blended to. A current size of 0 gives ratio 2 and so forces
        // the blend. Here `a` is the duration.
        const float f = v->fitFrameSize();
        const float cur = v->getFrameSize();
        const float q = cur != 0.0f ? f / cur : 2.0f;
        if (q > 1.1f || q < 0.9090909f)
            blendFrameSize(f, a);
        break;
    }
    case 17:
        // Can only shorten the work: at time 5 with end 10, a = 2 moves the end to 7, while a = 8
        // does nothing. Case 18 is the mirror and only lengthens, so there a = 8 moves the end to
        // 13.
        if (a < s.clock.end - s.clock.time)
            s.clock.end = s.clock.time + a;
        break;
    case 18:
        if (a > s.clock.end - s.clock.time)
            s.clock.end = s.clock.time + a;
        break;
    case 19: {
        // Numbered as in test 16: 0 means slot 1 and 6 means slot 7. The chosen subject also stays
        // in its own slot, so repeating the action finds it equal to slot 0 and does nothing.
        const std::int32_t k = static_cast<std::int32_t>(a + 0.1f);
        if (k < 0 || k + 1 > 7)
            break;
        const std::uint8_t sub = s.slots[k + 1];
        if (sub >= kNoSubject || sub == s.slots[0])
            break;
        s.slots[0] = sub;
        v->setMainSubject(sub);
        if (v->getPanTime() < 0.5f)
            v->setChaseTimes(0.5f, -1.0f);
        if (v->getZoomBand() < 0.2f)
            v->setChaseLimit(0.2f);
        break;
    }
    case 20: v->framingFlags = static_cast<std::uint16_t>(v->framingFlags | 0x100u); break;
    default: break;
    }
}

// ------------------------------------------------------------ blends and drift

void blendFramingScale(float scale, float seconds)
{
    State& s = state();
    gameCameraView* v = view();
    // A zero time only cancels a running blend; the scale passed in isn't applied.
    if (seconds == 0.0f) {
        s.framingScaleBlend = {};
        return;
    }
    scale = clampf(scale, 0.0f, 1.0f);
    if (seconds < 0.01f)
        seconds = 0.01f;
    // Catch-up for a late start: with the clock at 3, a rule time of 2 and 4 seconds asked for, h
    // is 0.25. The scale jumps a quarter of the way and the blend runs for the remaining 3
    // seconds. At h of 1 or more it is already over.
    if (s.ruleTime >= 0.0f) {
        const float h = (s.clock.time - s.ruleTime) / seconds;
        if (h >= 1.0f) {
            v->setFramingScale(scale);
            s.framingScaleBlend = {};
            return;
        }
        v->setFramingScale(scale * h + v->getFramingScale() * (1.0f - h));
        seconds *= 1.0f - h;
    }
    s.framingScaleBlend = {scale, seconds};
}

void blendFrameSize(float size, float seconds)
{
    State& s = state();
    gameCameraView* v = view();
    // Unlike the framing scale, a zero time applies the size at once. This comes before the clamp,
    // so the size is taken exactly as given.
    if (seconds == 0.0f) {
        v->setFrameSize(size);
        v->currentFrameSize = 0.0f;
        v->setChaseCap(0.01f);
        s.frameSizeBlend = {};
        return;
    }
    size = clampf(size, 25.0f, 4000.0f);
    if (seconds < 0.01f)
        seconds = 0.01f;
    if (s.ruleTime >= 0.0f) {
        const float h = (s.clock.time - s.ruleTime) / seconds;
        if (h >= 1.0f) {
            v->setFrameSize(size);
            v->currentFrameSize = 0.0f;
            v->setChaseCap(0.01f);
            s.frameSizeBlend = {};
            return;
        }
        v->setFrameSize(size * h + v->getFrameSize() * (1.0f - h));
        v->currentFrameSize = 0.0f;
        seconds *= 1.0f - h;
    }
    // Past 6 on the view's elapsed time, no blend is recorded. The target is set directly and the
    // duration goes to the chase cap, so frame() has nothing to step.
    if (v->elapsed > 6.0f) {
        v->setFrameSize(size);
        v->setChaseCap(seconds);
        s.frameSizeBlend = {};
        return;
    }
    s.frameSizeBlend = {size, seconds};
}

// Takes a percentage: 20 becomes an amount of 0.2. Zero makes frame() skip the drift pass. The
// factors restart at 1 without touching the view, so the values it holds now become the new base.
void setDrift(float percent)
{
    State& s = state();
    s.driftAmount = percent / 100.0f;
    for (int c = 0; c < 4; ++c)
        s.drift[c] = {1.0f, c == 0 ? 1.0f : 0.0f, 0.0f};
}

}  // namespace gameCameraDirector
