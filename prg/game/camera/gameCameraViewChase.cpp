// Chase smoothing: the subject drifts inside a dead zone, the camera swings
// after it with a response time and eases in when it settles; the zoom
// chases in field-of-view ratios so a change of width feels the same at any
// focal length.
#include <cmath>
#include <cstring>

#include "prg/game/camera/gameCameraView.h"

namespace {

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float absf(float v) { return v < 0.0f ? -v : v; }
float maxf(float a, float b) { return a > b ? a : b; }
float minf(float a, float b) { return a < b ? a : b; }

// Piecewise-linear curve through (0, y0), (x1, y1), (x2, y2), flat beyond.
float pl(float v, float y0, float x1, float y1, float x2, float y2)
{
    // Below x1 the first segment is extended, so a negative v falls past y0 instead of stopping
    // there. The zero test keeps a curve with x1 = 0 from dividing by zero.
    if (v < x1)
        return x1 != 0.0f ? y0 + v * (y1 - y0) / x1 : y1;
    // Reaching this division means x1 <= v < x2, so x2 - x1 is positive.
    if (v < x2)
        return y1 + (v - x1) * (y2 - y1) / (x2 - x1);
    return y2;
}

}  // namespace

// Signed and symmetric change from a to b: 1 to 2 gives 2/1 - 1 = 1, and 2 to 1 gives 1 - 2/1 =
// -1. Neither width may be zero.
float gameCameraZoomRatio(float a, float b) { return a <= b ? b / a - 1.0f : 1.0f - a / b; }

// Inverse of gameCameraZoomRatio: applying the ratio from b to some width returns that width. With
// b = 2 and r = -1 it gives 2 / (1 + 1) = 1.
float gameCameraZoomScale(float r, float b) { return r >= 0.0f ? b * (r + 1.0f) : b / (1.0f - r); }

// ------------------------------------------------------------ smoothers

float gameCameraSmoothWindow(gameCameraWindowSmoother* f, float value, float time, float s)
{
    // With no time step the value passes straight through and the stored blocks stay as they are,
    // which also avoids dividing by s.
    if (s <= 0.0f) {
        f->output = value;
        return value;
    }
    // The time is held to 0.01..0.8 and turned into steps, and a block lasts a tenth of that. With
    // time 0.8 and s = 1/60, e is 48 and n is 4.8, so a block closes after 5 samples.
    float e = clampf(time / s, 0.01f / s, 0.8f / s);
    float n = maxf(1.0f, e / 10.0f);
    const bool full = (f->flags & 8u) != 0;
    if (full) {
        if (static_cast<float>(f->count) >= n) {
            f->prevCount = f->count;
            f->count = 0;
        }
        // From here on n is no longer a block length but the weight of the output blend: 2 means
        // half new value, half last output.
        n = 2.0f;
    } else {
        if (static_cast<float>(f->count) >= n) {
            // Bit 8 records that one whole block exists. The blend with lastOutput waits for it,
            // since before that there is little output history to lean on.
            f->flags = static_cast<std::uint16_t>(f->flags | 8u);
            f->prevCount = f->count;
            f->count = 0;
        }
        n = 2.0f;
    }
    // A new block starts. sum holds the previous and the current block together, so taking prevSum
    // away leaves just the block that has closed, which then becomes the new prevSum. With blocks
    // summing to A and B, sum goes from A + B to B. The extremes must be handed over before they
    // are restarted from value.
    if (f->count == 0) {
        f->sum = f->sum - f->prevSum;
        f->prevSum = f->sum;
        f->prevMaximum = f->maximum;
        f->prevMinimum = f->minimum;
        f->maximum = f->minimum = value;
    }
    f->count = static_cast<std::uint16_t>(f->count + 1);
    f->sum += value;
    f->maximum = maxf(f->maximum, value);
    f->minimum = minf(f->minimum, value);
    // Averages the mean over both blocks with the midpoint of their extremes. With a previous
    // block of 1, 1 and a first new sample of 3, the mean is 5/3, the midpoint 2 and m about 1.83.
    const float m = (f->sum / static_cast<float>(f->count + f->prevCount) +
                     (maxf(f->maximum, f->prevMaximum) + minf(f->minimum, f->prevMinimum)) / 2.0f) /
                    2.0f;
    const float out = (f->flags & 8u) != 0 ? (m + (n - 1.0f) * f->lastOutput) / n : m;
    f->output = out;
    f->lastOutput = out;
    return out;
}

namespace {

// Forgets the turning points and their sums and falls back to the blended input E. Bit 8 is kept,
// so the filter doesn't warm up again, and lastBlended and lastChange survive so that the next
// reversal can still be detected.
void dropTurns(gameCameraTurnSmoother* f, float E)
{
    f->flags = static_cast<std::uint16_t>(f->flags & ~(1u | 2u | 4u | 16u));
    f->turnSum = f->segmentSum = f->oldSum = 0.0f;
    f->sinceTurn = f->segmentFrames = f->oldFrames = 0.0f;
    f->maximum = f->minimum = 0.0f;
    f->output = E;
}

}  // namespace

// Steadies an input that swings back and forth. It finds the points where the blended input
// reverses, averages over the stretches between them and so outputs the centre of the swing. Flag
// 1 means a turn was seen, 2 that one stretch between turns is complete, 4 that a further stretch
// has been joined to it, 8 that the warm-up is over.
float gameCameraSmoothTurns(gameCameraTurnSmoother* f, float v, float a, float b, float s)
{
    if (s <= 0.0f) {
        f->prevResult = v;
        return v;
    }
    // Smoothing time in steps, with the time held to 0.05..2. For a = 0.6 and s = 1/60, w is 36.
    const float w = clampf(a / s, 0.05f / s, 2.0f / s);
    f->frameCount = static_cast<std::uint16_t>(f->frameCount + 1);
    f->inputSum += v;
    float A;
    const bool warm = (f->flags & 8u) != 0;
    // During warm-up A = 1 makes E equal to v, and prevResult follows the input so that the final
    // low-pass starts without a lag. At s = 1/60 this lasts for roughly the first 0.15 / s = 9
    // samples.
    if (!warm) {
        A = 1.0f;
        f->prevResult = v;
        if (static_cast<float>(f->frameCount) > 0.15f / s)
            f->flags = static_cast<std::uint16_t>(f->flags | 8u);
    } else {
        // With w = 36 A is 3, so E is two thirds of the last blend and one third of the new input.
        // This hides small jitter that would otherwise count as turns.
        A = maxf(w / 12.0f, 1.0f);
    }
    const float E = ((A - 1.0f) * f->lastBlended + v) / A;
    const float change = E - f->lastBlended;
    // Opposite signs mean the blend has reversed, so lastBlended was a peak or a trough. Steps
    // without change leave lastChange alone, so a flat top still counts as one turn.
    if (change * f->lastChange < 0.0f) {
        // Puts the turn in the middle of a flat stretch: h is half of the plateau plus one step,
        // and that many steps are moved from the closing stretch to the opening one. After 3 flat
        // steps h is 2.
        const float h = (static_cast<float>(f->plateau) + 1.0f) * 0.5f;
        if ((f->flags & 1u) == 0) {
            f->maximum = f->minimum = f->lastBlended;
            f->flags = static_cast<std::uint16_t>(f->flags | 1u);
            f->turnSum = h * v;
        } else {
            // Closes the stretch between two turns by taking off the h steps that belong to the
            // next one. An earlier stretch is added so that the mean can cover both halves of a
            // swing.
            float seg = f->turnSum - h * v;
            float frames = f->sinceTurn - h;
            if ((f->flags & 2u) != 0) {
                seg += f->segmentSum;
                frames += f->segmentFrames;
                f->flags = static_cast<std::uint16_t>(f->flags | 4u);
            }
            f->segmentSum = seg;
            f->segmentFrames = frames;
            if (f->lastBlended > f->maximum)
                f->maximum = f->lastBlended;
            else if (f->lastBlended < f->minimum)
                f->minimum = f->lastBlended;
            // Once the part newer than oldSum is longer than 0.8 w, the older part is dropped and
            // the remainder becomes the next old part. The mean thus follows recent swings without
            // having to store single samples.
            if (f->segmentFrames - f->oldFrames > 0.8f * w) {
                f->segmentSum -= f->oldSum;
                f->segmentFrames -= f->oldFrames;
                f->oldSum = f->segmentSum;
                f->oldFrames = f->segmentFrames;
            }
            f->flags = static_cast<std::uint16_t>(f->flags | 2u);
            f->turnSum = h * f->lastBlended;
        }
        f->sinceTurn = h;
    }
    float out;
    // warm was read before bit 8 could be set, so the step that ends the warm-up still outputs E.
    if ((f->flags & 8u) == 0 || !warm) {
        out = E;
    } else if ((f->flags & 4u) != 0 && f->segmentFrames != 0.0f) {
        // The centre moves only when the new mean differs by more than a tenth of the swing's
        // range. Smaller differences keep the previous output, so it stands still.
        const float m = f->segmentSum / f->segmentFrames;
        out = absf(m - f->output) > 0.1f * (f->maximum - f->minimum) ? m : f->output;
    } else if ((f->flags & 2u) != 0 && f->segmentFrames != 0.0f) {
        // A single stretch covers just one half of a swing and its mean can be lopsided, so it is
        // weighted equally with the midpoint of the extremes.
        out = 0.25f * (f->maximum + f->minimum) + 0.5f * (f->segmentSum / f->segmentFrames);
    } else {
        out = E;
    }
    f->output = out;
    if ((f->flags & 1u) != 0) {
        f->turnSum += v;
        f->sinceTurn += 1.0f;
        // The blend has left the swing: it is farther from the midpoint than both b and 1.1 times
        // the range. With extremes 10 and 20 and b = 5, the limit is 11 from 15.
        const bool far = (f->flags & 2u) != 0 &&
                         absf(E - (f->maximum + f->minimum) / 2.0f) > maxf(b, 1.1f * (f->maximum - f->minimum));
        // No new turn for w steps, or a departure from the range, means the input is no longer
        // swinging. Dropping the turns lets the output follow it again instead of holding an
        // outdated centre.
        if (f->sinceTurn >= w || far) {
            dropTurns(f, E);
        } else if (f->segmentFrames - f->oldFrames > 1.5f * w) {
            f->segmentSum -= f->oldSum;
            f->segmentFrames -= f->oldFrames;
            f->oldSum = f->segmentSum;
            f->oldFrames = f->segmentFrames;
            if (f->segmentFrames != 0.0f)
                f->output = f->segmentSum / f->segmentFrames;
        }
    }
    if (change == 0.0f) {
        f->plateau = static_cast<std::uint16_t>(f->plateau + 1);
    } else {
        f->plateau = 0;
        f->lastChange = change;
        f->lastBlended = E;
    }
    // Last low-pass over the chosen output, which softens the jump when the source changes between
    // E and a mean. With w = 36, k is 14.4 and each step covers 1/14.4 of the gap.
    const float k = 0.4f * w;
    const float r = k != 0.0f ? ((k - 1.0f) * f->prevResult + f->output) / k : f->output;
    f->prevResult = r;
    return r;
}

// Moves the whole history by d, as if every past input had been d higher, so a shift of the
// reference isn't taken for a turn. A sum moves by d times its number of steps: d = 2 over 10
// steps adds 20 and its mean rises by 2. lastChange is a difference and stays.
void gameCameraShiftTurns(gameCameraTurnSmoother* f, float d)
{
    f->output += d;
    f->maximum += d;
    f->minimum += d;
    f->lastBlended += d;
    f->prevResult += d;
    f->inputSum += d * static_cast<float>(f->frameCount);
    f->turnSum += d * f->sinceTurn;
    f->segmentSum += d * f->segmentFrames;
    f->oldSum += d * f->oldFrames;
}

// ------------------------------------------------------------ ease

namespace {

struct EaseParams {
    float k0, k1, k2;
};

// Plans a speed curve of two straight pieces: from c to *v during *p, then from *v to g until *T.
// The area under it is g * T + lead, the way of a goal moving at g plus the gap to make up. With c
// = g = 0, lead = 10 and T = 2, the split is at 0.8 and the peak speed 10. *T may come back longer
// than it went in.
void easeProfile(float c, float g, float lead, float* T, float* p, float* v, const EaseParams& k)
{
    const float t = *T;
    auto solve = [&]() {
        const float a = g - 2.0f * c;
        const float b = 2.0f * (2.0f * lead + t * c);
        const float d = t * (t * c - 2.0f * lead);
        float r;
        if (a == 0.0f) {
            r = b != 0.0f ? -d / b : t / 2.0f;
        } else {
            // A negative discriminant has no real root, so the split falls back to half the time.
            // Otherwise the root inside 0..t is preferred.
            const float disc = b * b - 4.0f * a * d;
            if (disc < 0.0f) {
                r = t / 2.0f;
            } else {
                const float m = -b / (2.0f * a);
                const float q = std::sqrt(disc) / (2.0f * a);
                r = (m + q >= 0.0f && m + q <= t) ? m + q : m - q;
            }
        }
        return r;
    };
    // First guess for the split, scaled by k0. Equal speeds, or a result outside 0..t, send it to
    // solve() instead.
    float q = g != c ? -lead / (g - c) * k.k0 : 0.0f;
    bool limits;
    if (c == g || q < 0.0f || q > t) {
        q = clampf(solve() * k.k0, 0.1f * t, 0.9f * t);
        limits = true;
    } else {
        limits = q >= t / 2.0f;
        // Keeping the split between a tenth and nine tenths of t leaves both pieces with a length,
        // so the speed change has time to happen in each.
        q = clampf(q, 0.1f * t, 0.9f * t);
    }
    float T2 = t;
    // Peak speed that makes the area come out right for the present T2 and q. It must be computed
    // again whenever either of them changes.
    auto velocity = [&]() { return T2 != 0.0f ? (T2 * g + q * (g - c) + 2.0f * lead) / T2 : g; };
    float vv = velocity();
    if (limits && q > 0.0f) {
        // Too steep a first piece stretches the split and the total time by the same factor, which
        // lowers the peak.
        const float r1 = absf(vv - c) / q;
        if (r1 > k.k1) {
            const float f = r1 / k.k1;
            q *= f;
            T2 *= f;
            vv = velocity();
        }
        if (T2 - q > 0.0f) {
            const float r2 = absf(g - vv) / (T2 - q);
            if (r2 > k.k2) {
                // Too steep a second piece is lengthened by the square root of the excess: at four
                // times k2 its duration doubles, while the first piece keeps its length.
                T2 = T2 + (T2 - q) * (std::sqrt(r2 / k.k2) - 1.0f);
                vv = velocity();
            }
        }
    }
    *T = T2;
    *p = q;
    *v = vv;
}

// The ease of one axis towards its goal over the remaining time T.
void easeStep(float* move, float* current, float goal, float lead, float step, float* T, float* R,
              const EaseParams& k)
{
    // A step that does not advance cannot ease: the chase skips it.
    if (!(step > 0.0f))
        return;
    float c = *current;
    // Uses up the response time in steps before the ease is planned, drawing the starting speed
    // towards the goal where lead points the same way. The last pass has step / *R >= 1, so it
    // closes the gap completely. *R is left at or below zero.
    while (*R > 0.0f) {
        if (lead * (goal - c) > 0.0f)
            c += (goal - c) * clampf(step / *R, 0.0f, 1.0f);
        *R -= step;
    }
    float p = 0.0f, v = c;
    // With no time left p stays 0 and neither ease branch below can apply, so the axis lands on
    // the goal and takes the whole lead at once.
    if (*T <= 0.0f) {
        *T = 0.0f;
        p = 0.0f;
    } else {
        float vs;
        // c and goal are movements per step, while the profile works in speeds, hence the division
        // by step here and the multiplication afterwards.
        easeProfile(c / step, goal / step, lead, T, &p, &vs, k);
        v = vs * step;
    }
    // Three cases: the step ends inside the first piece, it crosses into the second, or it runs
    // past the end. *move is the mean speed over the step, so in the crossing case each piece
    // counts by its share of the step.
    if (step <= p && p > 0.0f) {
        *current = c + step * (v - c) / p;
        *move = (c + *current) / 2.0f;
    } else if (step <= *T && *T - p > 0.0f) {
        *current = v + (step - p) * (goal - v) / (*T - p);
        *move = (p * (c + v) + (step - p) * (v + *current)) / (2.0f * step);
    } else {
        *current = goal;
        *move = goal + lead;
        *T = 0.0f;
        // Returns before the subtraction below, so *T stays exactly 0 and doesn't turn negative.
        return;
    }
    *T -= step;
}

constexpr EaseParams kPanEase{0.8f, 6000.0f, 22.0f};
constexpr EaseParams kZoomEase{0.8f, 6000.0f, 6000.0f};

}  // namespace

void gameCameraEaseStep(float* move, float* current, float goal, float lead, float step, float* T, float* R,
                        bool zoom)
{
    easeStep(move, current, goal, lead, step, T, R, zoom ? kZoomEase : kPanEase);
}

// ------------------------------------------------------------ chase

void gameCameraView::resetChaseState()
{
    // The stage, the flags and the hold times are not touched here; chaseStep manages those
    // itself.
    panBuild = tiltBuild = 0.0f;
    errX = errY = errZ = zoomErr = 0.0f;
    targetScreen = {0.0f, 0.0f, 0.0f};
    targetDistance = 0.0f;
    posX = posY = posZ = zoomPos = 0.0f;
    chaseX = chaseY = chaseZ = zoomChase = 0.0f;
    moveX = moveY = moveZ = zoomMove = 0.0f;
    driftX = driftY = driftZ = driftSquare = 0.0f;
    const float s = getFrameSize();
    // Gives the next measureChase a width to compare with.
    halfWidth = aspect * s * 1.28f;
    zoomScale = s * 1.28f;
    // Zeroing the smoothers also clears their warm-up bits, so they start over without averaging
    // in positions from before the reset.
    std::memset(&smoothX, 0, sizeof(smoothX));
    std::memset(&smoothY, 0, sizeof(smoothY));
    std::memset(smoothWindowReserved, 0, sizeof(smoothWindowReserved));
    std::memset(&smoothTurnReservedA, 0, sizeof(smoothTurnReservedA));
    std::memset(&smoothDrift, 0, sizeof(smoothDrift));
    std::memset(&smoothTurnReservedB, 0, sizeof(smoothTurnReservedB));
}

// Expresses the subject's offset (err) and its movement (pos) as fractions of the view's half
// width and half height, where 1 is the edge. lastSpeedX and lastSpeedY must be set beforehand.
// target.y is smoothed in place, so a second call in the same step would smooth it twice.
void gameCameraView::measureChase(float rx, float ry, float W, float H)
{
    const float dist = viewBasis[15];
    float q = 1.0f;
    float k = W != 0.0f ? halfWidth / W : 1.0f;
    // A narrower view makes the same movement a larger fraction of the screen. Going from 200 to
    // 100 gives k = 2: a chase of 0.05 becomes 0.1 and the height smoothing time drops from 0.6 to
    // 0.15. A wider view rescales nothing.
    if (k > 1.0f) {
        chaseX *= k;
        chaseY *= k;
        chaseZ *= k;
        zoomChase *= k;
        q = k * k;
    } else {
        k = 1.0f;
    }
    halfWidth = W;
    zoomScale = k;
    if ((panFlags & 2u) == 0 && frameDrift.w != 0.0f) {
        driftX = frameDrift.x * dist / (frameDrift.w * W);
        driftY = frameDrift.y * dist / (frameDrift.w * H);
        driftZ = frameDrift.z;
        driftSquare = driftX * driftX + driftY * driftY;
        // Drift shorter than about 0.002 of the view counts as standing still.
        if (driftSquare < 4.0000004e-6f)
            driftX = driftY = driftZ = driftSquare = 0.0f;
        if (driftY != 0.0f) {
            const zqVec4 w = fromView({frameDrift.x, frameDrift.y, frameDrift.z, 0.0f});
            // Has to come before the smoothing of target.y, so that the drift moves the stored
            // swing along and isn't read as a reversal.
            gameCameraShiftTurns(&smoothDrift, w.y);
        }
    }
    const float b = maxf(0.2f * H, 35.0f);
    target.y = gameCameraSmoothTurns(&smoothDrift, target.y, 0.6f / q, b, secondStep);
    target.w = 1.0f;
    zqVec4 ts = toView({target.x, target.y, target.z, 1.0f});
    // Keeps the depth at 1 or more, so the projection can't divide by zero or mirror a point
    // behind the eye.
    if (ts.z < 1.0f)
        ts.z = 1.0f;
    targetDistance = std::sqrt(ts.x * ts.x + ts.y * ts.y + ts.z * ts.z);
    targetScreen = {ts.x * dist / (ts.z * W), ts.y * dist / (ts.z * H), ts.z};
    zqVec4 cs = toView({chaseTarget.x, chaseTarget.y, chaseTarget.z, 1.0f});
    if (cs.z < 1.0f)
        cs.z = 1.0f;
    const float Lp = std::sqrt(cs.x * cs.x + cs.y * cs.y + cs.z * cs.z);
    errX = targetScreen.x - driftX;
    errY = targetScreen.y - driftY;
    errZ = targetDistance - dist - driftZ;
    if ((panFlags & 2u) == 0) {
        const float hw = W, hh = H;
        const float vx = lastSpeedX, vy = lastSpeedY;
        // Movement of the subject since the last committed target, without the drift. The
        // difference from the old posX is capped by the speed limit before smoothing, so a sudden
        // jump is spread over several steps.
        const float gx = (targetScreen.x - cs.x * dist / (cs.z * hw) - driftX) - posX;
        const float gy = (targetScreen.y - cs.y * dist / (cs.z * hh) - driftY) - posY;
        posX += clampf(gx, -vx, vx);
        posY += clampf(gy, -vy, vy);
        posZ = targetDistance - Lp;
        posX = gameCameraSmoothWindow(&smoothX, posX, rx, secondStep);
        posY = gameCameraSmoothWindow(&smoothY, posY, ry, secondStep);
    }
}

// Turns drift plus move back into a world point, reversing the projection in measureChase, and
// aims the camera at it. When move equals err the sum is targetScreen, so the camera lands on the
// subject.
void gameCameraView::commitChase(float W, float H)
{
    const float dist = viewBasis[15];
    const float sc = dist != 0.0f ? targetScreen.z / dist : 1.0f;
    const zqVec4 p{(driftX + moveX) * W * sc, (driftY + moveY) * H * sc, dist * sc, 1.0f};
    chaseTarget = fromView(p);
    rebuildBasis2(chaseTarget);
    const float d = dist + driftZ + moveZ;
    chaseTarget = {eye.x + viewBasis[0] * d, eye.y + viewBasis[1] * d, eye.z + viewBasis[2] * d,
                   eye.w + viewBasis[3] * d + d};
    // Written after the basis is rebuilt and before it is copied to prevBasis; the next step reads
    // its distance from this slot.
    viewBasis[15] = d;
    // Keeps the subject's own position before target is replaced by the chased one.
    prevTarget = target;
    target = chaseTarget;
    target.w = 1.0f;
    prevEye = eye;
    std::memcpy(prevBasis, viewBasis, sizeof(prevBasis));
}

void gameCameraView::rebuildBasis2(const zqVec4& to) { buildBasis(eye, to, viewBasis); }

void gameCameraView::chaseStep()
{
    // A step that does not advance time cannot chase (the ease would loop).
    const float dist = viewBasis[15];
    const float s = std::tan(fov / 2.0f) * dist * 2.0f / 2.56f;
    // The constants cancel out: H is tan(fov / 2) * dist, the half height of the view at the
    // subject's distance.
    const float W = s * aspect * 1.28f, H = s * 1.28f;
    float hw = W, hh = H;
    if (mainCount > 0 && mainSubject[0] < 29) {
        hw = subjectHalfSize[mainSubject[0]].x;
        hh = subjectHalfSize[mainSubject[0]].y;
    }
    // The 0.01 floor prevents a division by zero when a time is 0. Shorter times and larger
    // subjects allow faster movement.
    lastSpeedX = 0.5f / maxf(panTime, 0.01f) * hw * secondStep * 60.0f;
    lastSpeedY = 0.5f / maxf(tiltTime, 0.01f) * hh * secondStep * 60.0f;
    const float ax = W != 0.0f ? hw / W : 0.0f, ay = H != 0.0f ? hh / H : 0.0f;

    // A new framing sets bit 1, which starts a timed ease, and bit 2, which keeps the jump of the
    // target from being measured as movement. A running ease lends its remaining time if that is
    // longer than the base.
    if ((framingFlags & 0x40u) != 0) {
        panFlags |= 3;
        zoomFlags |= 3;
        const bool disjoint = (framingFlags & 0x80u) != 0;
        const bool panHeld = panHolding != 0 || tiltHolding != 0;
        if (panHeld) {
            panEase = maxf(maxf(panHold, tiltHold), panBase);
        } else {
            panEase = panBase;
            if (!disjoint)
                panEase *= 1.1f;
        }
        tiltEase = panEase;
        // With panBase = 2 the distance ease is held to 0.8..1 and the field-of-view ease below to
        // 2..3, before the extra tenth.
        zoomEase = clampf(zoomBase, 0.4f * panBase, 0.5f * panBase);
        if (zoomHolding != 0)
            zoomEase = maxf(zoomEase, zoomHold);
        else if (!disjoint)
            zoomEase *= 1.1f;
        zoomCap = clampf(zoomBaseLimit, panBase, 1.5f * panBase);
        if (capHolding != 0)
            zoomCap = capHold;
        else if (!disjoint)
            zoomCap *= 1.1f;
    }
    if ((panTime == 0.0f && tiltTime == 0.0f && zoomTime == 0.0f) || (flags & kFlagMoving) == 0)
        panStage = 0;
    // The first four steps copy the subject directly and clear the history. Bit 1 stays set, so a
    // framing that arrives meanwhile is still pending for the first full step.
    if (panStage < 4) {
        chaseTarget = prevTarget = target;
        prevEye = eye;
        rebuildBasis();
        std::memcpy(prevBasis, viewBasis, sizeof(prevBasis));
        resetChaseState();
        ++panStage;
        panFlags &= ~2u;
        return;
    }
    if (panStage == 4) {
        panHold = tiltHold = zoomHold = 0.0f;
        panHolding = tiltHolding = zoomHolding = 0;
        measureChase(panTime, tiltTime, W, H);
        // Starts the chase at the subject's measured movement while the full error is applied as
        // the move, so the camera is on target before smoothing begins.
        chaseX = posX;
        chaseY = posY;
        chaseZ = posZ;
        moveX = errX;
        moveY = errY;
        moveZ = errZ;
        commitChase(W, H);
        panStage = 5;
        panFlags &= ~2u;
        return;
    }
    if (!(secondStep > 0.0f)) {
        panFlags &= ~7u;
        return;
    }
    // The response is long for a small gap and falls to time for a large one. With a step of 1/60
    // and a gap of 0.05 it is 0.23, provided time is shorter.
    auto response = [&](float pos, float chase, float err, float time) {
        const float d = pos - chase;
        float r = (d * err <= 0.0f || d == 0.0f) ? time : secondStep / absf(d) * 0.7f;
        if (chase * (err + d) < 0.0f)
            r *= 0.8f;
        if (time > r)
            r = time;
        return maxf(r, 0.3f * time);
    };
    // Works on the values of the previous step; measureChase replaces them right after, and needs
    // these results as its smoothing times.
    const float rx = response(posX, chaseX, errX, panTime);
    const float ry = response(posY, chaseY, errY, tiltTime);
    measureChase(rx, ry, W, H);
    const float tx = zoomScale != 0.0f ? rx / zoomScale : rx, ty = zoomScale != 0.0f ? ry / zoomScale : ry;
    const float dx0 = maxf(panDead, 0.0f), dy0 = maxf(tiltDead, 0.0f);
    const float dx = posX - chaseX, dy = posY - chaseY;
    // Collects how long the subject has been off centre. A steady error fills the value in about
    // 0.32 t, capped at e; movement back towards the centre drains it, and an error within a tenth
    // of the dead zone empties it.
    auto buildUp = [&](float err, float d, float dead, float t, float* buildVal) {
        float e = absf(err) - 0.1f * dead;
        if (e > 0.0f) {
            if (d * err < 0.0f)
                *buildVal *= maxf(0.0f, (e - absf(d)) / e);
            else
                *buildVal = minf(e, *buildVal + secondStep * e / (t * 0.32f));
        } else {
            e = 0.0f;
            *buildVal = 0.0f;
        }
        return e;
    };
    const float ex = buildUp(errX, dx, dx0, tx, &panBuild);
    const float ey = buildUp(errY, dy, dy0, ty, &tiltBuild);
    // Part of the subject's extent that lies inside the view edge. At 0.9 with a half size of 0.2
    // it is (1 - 0.7) / 0.4 = 0.75; a subject wholly outside gives 0.
    auto share = [](float e, float a) {
        if (a == 0.0f)
            return 1.0f;
        const float m = absf(e);
        return (minf(1.0f, m + a) - minf(1.0f, m - a)) / (2.0f * a);
    };
    const float fx = share(errX, ax), fy = share(errY, ay);
    if ((panFlags & 1u) != 0) {
        panHolding = tiltHolding = zoomHolding = 1;
        // Maps the visible part to 0.5..1, so a subject out of view is reached in half the time. A
        // share of 0.75 gives 0.875.
        const float f = (absf(errY) <= ex ? fx : fy) * 0.5f + 0.5f;
        panHold = tiltHold = f * panEase;
        zoomHold = f * zoomEase;
    }
    // Normally a hold ends early once the error falls below 0.1. Bit 8 removes that exit, so the
    // hold runs for its full time.
    const float th = (panFlags & 8u) != 0 ? 0.0f : 0.1f;
    if ((panFlags & 8u) != 0 && panHolding == 0 && tiltHolding == 0)
        panFlags &= ~8u;
    if (panHolding != 0) {
        if (panHold <= 0.0f || ex < th)
            panHolding = 0;
        else
            panResponse = tx * 0.5f;
    }
    if (tiltHolding != 0) {
        if (tiltHold <= 0.0f || ey < th)
            tiltHolding = 0;
        else
            tiltResponse = ty * 0.5f;
    }
    auto responses = [&](float time, std::uint16_t holding, float build, float e, float dead, float t, float chase,
                         float err, float pos, float* hold, float* resp) {
        // Outside a framing ease the time is chosen anew each step, so what easeStep subtracts
        // doesn't accumulate. It runs from 9 t with no build-up down to 0.6 t at 1.1 times the
        // dead zone.
        if (time < 60.0f && holding == 0) {
            const float c = 1.1f * dead;
            *hold = t / pl(build, 1.0f / 9.0f, 0.4f * dead, 2.0f / 11.0f, c, 5.0f / 3.0f);
            *resp = t / pl(e, 0.1f, 0.5f * dead, 2.0f / 11.0f, c, 2.0f);
            if (chase * err < 0.0f && absf(pos) < absf(chase))
                *resp = t * 0.5f * 0.8f;
        }
        // Times of 60 and above are a marker for no chase, not a duration; axis lets the movement
        // die out for them.
        if (time >= 60.0f && *hold < 60.0f)
            *hold = time;
    };
    responses(panTime, panHolding, panBuild, ex, dx0, tx, chaseX, errX, posX, &panHold, &panResponse);
    responses(tiltTime, tiltHolding, tiltBuild, ey, dy0, ty, chaseY, errY, posY, &tiltHold, &tiltResponse);
    if (zoomHolding != 0 && zoomHold <= 0.0f)
        zoomHolding = 0;
    if ((zoomTime >= 60.0f && zoomHold < 60.0f) || zoomHolding == 0)
        zoomHold = zoomTime;
    // Below 60 the axis eases towards the subject's speed with the remaining error as lead, or
    // coasts once the time is used up. Above 60 the excess sets the fade: 60.5 with a step of 1/60
    // leaves 1/30 of the speed.
    auto axis = [&](float* hold, float* resp, float* mv, float* chase, float pos, float err) {
        if (*hold < 60.0f) {
            if (*hold > 0.0f)
                easeStep(mv, chase, pos, err - pos, secondStep, hold, resp, kPanEase);
            else
                *mv = *chase;
        } else if (secondStep < *hold - 60.0f) {
            *chase = secondStep * *chase / (*hold - 60.0f);
            *mv = *chase;
        } else {
            *chase = 0.0f;
            *mv = 0.0f;
            *hold = 60.0f;
        }
    };
    axis(&panHold, &panResponse, &moveX, &chaseX, posX, errX);
    axis(&tiltHold, &tiltResponse, &moveY, &chaseY, posY, errY);
    if (zoomHold < 60.0f && zoomHold > 0.0f) {
        if (secondStep < zoomHold) {
            // Limits the change of distance per step. The limit grows as the hold runs out, and
            // the final step takes whatever error is left.
            const float lim = secondStep * 25600.0f / zoomHold;
            chaseZ = moveZ = clampf(errZ, -lim, lim);
            zoomHold -= secondStep;
        } else {
            chaseZ = moveZ = errZ;
            zoomHold = 0.0f;
        }
    } else if (zoomHold == 0.0f) {
        moveZ = chaseZ;
    } else if (zoomHold >= 60.0f) {
        if (zoomHold - 60.0f <= secondStep) {
            chaseZ = moveZ = 0.0f;
            zoomHold = 60.0f;
        } else {
            chaseZ = secondStep * chaseZ / (zoomHold - 60.0f);
            moveZ = chaseZ;
        }
    }
    commitChase(W, H);
    // Requests in bits 1, 2 and 4 last for one step. Bit 8 survives until both holds have ended.
    panFlags &= ~7u;
}

void gameCameraView::zoomChaseStep()
{
    if (zoomBand == 0.0f || (flags & kFlagMoving) == 0)
        zoomStage = 0;
    // A positive zoomCap skips the copying and priming stages, so the field of view eases at once.
    if (zoomCap > 0.0f && zoomStage < 5)
        zoomStage = 5;
    if (zoomStage < 4) {
        chaseFov = prevFov = fov;
        zoomErr = zoomPos = zoomChase = zoomMove = 0.0f;
        ++zoomStage;
        zoomFlags &= ~2u;
        return;
    }
    auto measure = [&]() {
        // Positive when the wanted field of view is wider than the one last shown: shown 1, wanted
        // 0.5 gives -1.
        zoomErr = -gameCameraZoomRatio(fov, chaseFov);
        if ((zoomFlags & 2u) != 0)
            zoomPos = 0.0f;
        else
            zoomPos = clampf(-gameCameraZoomRatio(fov, prevFov), -0.4f, 0.4f);
    };
    auto apply = [&]() {
        // Combines the move with what still separates the shown width from the wanted one. A move
        // equal to zoomErr gives r = 0 and lands on fov; a move of 0 stays at chaseFov. Wanted
        // 0.5, shown 1 and a move of -0.4 give r = 0.6 and 0.8.
        const float r = zoomMove + gameCameraZoomRatio(fov, chaseFov);
        const float d = gameCameraZoomScale(r, fov);
        chaseFov = d;
        // Saves the wanted width before fov is overwritten, since measure() compares the next
        // request with it.
        prevFov = fov;
        fov = d;
        zoomFlags &= ~7u;
    };
    if (zoomStage == 4) {
        capHold = 0.0f;
        capHolding = 0;
        capResponse = 0.0f;
        measure();
        zoomChase = zoomPos;
        zoomMove = zoomErr;
        apply();
        zoomStage = 5;
        return;
    }
    if (!(frameStep > 0.0f)) {
        zoomFlags &= ~2u;
        return;
    }
    measure();
    // Scales the error so that 1 is the edge of the band, without a jump there. For a band of 0.2,
    // an error of 0.1 gives 0.5 and 0.3 gives 1.1.
    float r = absf(zoomErr);
    if (r > zoomBand || zoomBand <= 0.0f)
        r = r - zoomBand + 1.0f;
    else if (r != 0.0f)
        r = r / zoomBand;
    if ((zoomFlags & 1u) != 0 && ((zoomFlags & 8u) != 0 || r > 1.0f)) {
        capHolding = 1;
        capHold = zoomCap;
    }
    // The ease ends when its time is used up or the error is within half the band; with bit 8 set
    // the error has to reach zero.
    if (capHolding != 0 && (capHold <= 0.0f || r <= ((zoomFlags & 8u) != 0 ? 0.0f : 0.5f)))
        capHolding = 0;
    // Without an ease the zoom rests inside the band. Outside it, just the excess over the band is
    // followed, at no more than 0.4 per unit of frameStep.
    if (capHolding == 0) {
        capHold = 0.0f;
        zoomFlags &= ~8u;
        if (absf(zoomErr) <= zoomBand)
            zoomChase = 0.0f;
        else if (zoomErr > 0.0f)
            zoomChase = minf(zoomErr - zoomBand, 0.4f * frameStep);
        else
            zoomChase = maxf(zoomErr + zoomBand, -0.4f * frameStep);
    }
    if (capHold <= 0.0f)
        zoomMove = zoomChase;
    else
        easeStep(&zoomMove, &zoomChase, zoomPos, zoomErr - zoomPos, secondStep, &capHold, &capResponse, kZoomEase);
    apply();
}
