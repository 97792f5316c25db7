// Subjects and framing: where each subject is and how big it looks from the
// current view, which extra subjects the framing mode wants in the picture,
// the target that frames them, and the rule that keeps the target inside
// the pitch.
#include <cmath>

#include "prg/draw/pm/mdlAccess.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// NaN fails both comparisons and comes back unchanged, so callers that may divide by zero test
// with isfinite themselves.
float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float absf(float v) { return v < 0.0f ? -v : v; }
float maxf(float a, float b) { return a > b ? a : b; }
float minf(float a, float b) { return a < b ? a : b; }

game::Manager* manager() { return game::Manager::current(); }

game::Ball* matchBall()
{
    game::Manager* m = manager();
    return m != nullptr ? m->ball : nullptr;
}

// Playback subjects read the replay's channels: ids 0 read channel 23, 1-22
// the same channel, 23-28 channel 0.
std::int32_t toChannel(std::uint8_t id) { return id == 0 ? 23 : (id <= 22 ? id : 0); }

}  // namespace

// The id is signed here, so a negative one passes through unchanged instead of falling to channel
// 0.
std::int32_t gameCameraSubjectToChannel(std::int32_t id) { return id == 0 ? 23 : (id <= 22 ? id : 0); }

// This is not an exact inverse of the mapping above. Channel 0 always comes back as the ball, 27,
// although ids 23 to 28 all map to it, and channels 23 to 25 all collapse to subject 0.
std::int32_t gameCameraChannelToSubject(std::int32_t c)
{
    if (c == 0)
        return 27;
    if (c >= 23 && c <= 25)
        return 0;
    return c;
}

std::uint16_t gameCameraGroundAngle(float dx, float dz)
{
    // x = cos a, z = -sin a.
    if (dx == 0.0f && dz == 0.0f)
        return 0;
    // Angles cover a full turn in 65536 steps: dx 0 with dz -1 gives about 16384, and dz +1 gives
    // about 49152 once the negative result has been shifted by a turn.
    float a = std::atan2(-dz, dx);
    if (a < 0.0f)
        a += 2.0f * kPi;
    const std::uint32_t u = static_cast<std::uint32_t>(a * (65536.0f / (2.0f * kPi)));
    // The mask wraps a value that rounds up to 65536 back to 0.
    return static_cast<std::uint16_t>(u & 0xFFFFu);
}

// ------------------------------------------------------------ queries

game::Player* gameCameraView::subjectActor(std::uint8_t id) const
{
    // During playback there are no live actors, so whatever goes through here (bones, body height)
    // falls back to its null case.
    if ((playbackSubjects & 1u) != 0 || id > 26)
        return nullptr;
    // Ids 23 to 26 use extraSubject[0] to [3]. The cast yields null for an empty slot or for an
    // object that is not a player.
    if (id >= 23)
        return dynamic_cast<game::Player*>(extraSubject[id - 23]);
    game::Manager* m = manager();
    return m != nullptr ? m->getPlayerRef(id) : nullptr;
}

// An unknown or absent subject comes back as the origin with w = 1, which looks like a real
// position; subjectPresent is the way to tell them apart.
zqVec4 gameCameraView::subjectPosition(std::uint8_t id) const
{
    if (id > 28)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    if ((playbackSubjects & 1u) != 0) {
        gameCameraPlaybackSubject s;
        // The aim point belongs to the camera itself, so it is answered without a replay channel.
        if (id == 28)
            return aimPoint;
        if (gameCameraPlaybackChannel(toChannel(id), &s))
            return {s.position[0], s.position[1], s.position[2], 1.0f};
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (id == 28)
        return aimPoint;
    if (id == 27) {
        const game::Ball* b = matchBall();
        if (b == nullptr)
            return {0.0f, 0.0f, 0.0f, 1.0f};
        const float* p = b->getPosition();
        return {p[0], p[1], p[2], 1.0f};
    }
    const game::Player* p = subjectActor(id);
    if (p == nullptr)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const float* q = p->getPosition();
    return {q[0], q[1], q[2], 1.0f};
}

std::uint16_t gameCameraView::subjectFacing(std::uint8_t id) const
{
    if (id > 28)
        return 0;
    // This comes before the playback test, so the aim angle is the same in live play and in
    // replay.
    if (id == 28)
        return aimAngle;
    if ((playbackSubjects & 1u) != 0) {
        gameCameraPlaybackSubject s;
        return gameCameraPlaybackChannel(toChannel(id), &s) ? s.facing : 0;
    }
    if (id == 27) {
        const game::Ball* b = matchBall();
        return b != nullptr ? b->dir : 0;
    }
    const game::Player* p = subjectActor(id);
    if (p == nullptr || p->anime == nullptr)
        return 0;
    return p->anime->getBodyAngle();
}

zqVec4 gameCameraView::subjectVelocity(std::uint8_t id) const
{
    // Playback reports no motion for anyone, which is why filterByMotion gives up early in that
    // mode.
    if (id > 27 || (playbackSubjects & 1u) != 0)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    if (id == 27) {
        const game::Ball* b = matchBall();
        if (b == nullptr)
            return {0.0f, 0.0f, 0.0f, 1.0f};
        const float a = static_cast<float>(b->dir) * (2.0f * kPi / 65536.0f);
        const float s = static_cast<float>(b->speed);
        // Direction 0 moves toward -z and 16384 toward +x. A speed of 512 at 16384 gives x = 2 and
        // z = 0.
        return {std::sin(a) * s / 256.0f, 0.0f, -std::cos(a) * s / 256.0f, 1.0f};
    }
    const game::Player* p = subjectActor(id);
    if (p == nullptr)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const float k = gameCameraReplaySpeedFactor();
    return {p->st.vel[0] * k / 256.0f, 0.0f, p->st.vel[2] * k / 256.0f, 1.0f};
}

bool gameCameraView::subjectPresent(std::uint8_t id) const
{
    if (id > 28)
        return false;
    // The fixed point has no flag of its own; a size of zero means it is not set.
    if (id == 28)
        return fixedPoint.size != 0.0f;
    if ((playbackSubjects & 1u) != 0) {
        gameCameraPlaybackSubject s;
        return gameCameraPlaybackChannel(toChannel(id), &s);
    }
    if (id == 27) {
        const game::Ball* b = matchBall();
        return b != nullptr && b->visible != 0;
    }
    // A person counts while his active flag is set, whether or not he is
    // in play: a substitute or the coach in front of his bench is framed
    // by his bones as any player is.
    const game::Player* p = subjectActor(id);
    return p != nullptr && p->st.active != 0;
}

float gameCameraView::subjectBodyHeight(std::uint8_t id) const
{
    const game::Player* p = subjectActor(id);
    return p != nullptr ? static_cast<float>(p->heightCm()) : 0.0f;
}

zqVec4 gameCameraView::aimCentre() const
{
    zqVec4 c{0.0f, 0.0f, 0.0f, 1.0f};
    // At most two aim subjects are averaged, whatever aimCount says. Positions (0, 0, 0) and (10,
    // 0, 4) give (5, 0, 2).
    const int n = aimCount < 2 ? aimCount : 2;
    if (n == 0)
        return c;
    for (int i = 0; i < n; ++i) {
        const zqVec4 p = subjectPosition(aimSubject[i]);
        c.x += p.x;
        c.y += p.y;
        c.z += p.z;
    }
    c.x /= static_cast<float>(n);
    c.y /= static_cast<float>(n);
    c.z /= static_cast<float>(n);
    return c;
}

// ------------------------------------------------------------ shapes

namespace {

// Up is negative y, so the capsule runs from 30 above the ground to 438.48 above it. The height in
// p is ignored; only x and z are used.
void standingShape(const zqVec4& p, gameCameraSubjectShape* s)
{
    *s = {{p.x, -30.0f, p.z, 30.0f}, {p.x, -438.48f, p.z, 30.0f}, 40.0f};
}

}  // namespace

void gameCameraView::personShape(std::uint8_t id, bool force, gameCameraSubjectShape* out) const
{
    const zqVec4 p = subjectPosition(id);
    const game::Player* pl = subjectActor(id);
    // Bones come from the player's model through its motion channel; without
    // them the standing capsule stands in.
    const bool bones = pl != nullptr && pl->anime != nullptr && pl->anime->model != nullptr;
    if (!force && subjectPresent(id) && bones) {
        // With bit 0x100 set, the first main subject gets a larger radius at the head end, which
        // leaves more room above him in the frame.
        const float h = (id == mainSubject[0] && (framingFlags & 0x100u) != 0) ? 51.2f : 0.0f;
        const zqVec4 hips = mdlGetBonePos(pl->anime->model, 0);
        const zqVec4 head = mdlGetBonePos(pl->anime->model, 16);
        float a[4] = {hips.x, hips.y, hips.z, hips.w};
        float b[4] = {head.x, head.y, head.z, head.w};
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(a[i]))
                a[i] = p.x;
            if (!std::isfinite(b[i]))
                b[i] = p.x;
        }
        // Since up is negative, the minimum lifts both points to at least 30 above the ground, for
        // instance when a player is lying down.
        a[1] = minf(a[1], -30.0f);
        b[1] = minf(b[1], -30.0f);
        float d[3], e[3];
        for (int i = 0; i < 3; ++i) {
            // The capsule is stretched from the hips both ways: 5% past the head, and 1.155 times
            // the hip-to-head length the other way for the legs. Hips at -250 and head at -430
            // give an upper end at -439 and a lower end at about -42.
            d[i] = (b[i] - a[i]) * 1.05f;
            e[i] = d[i] * -1.1f;
        }
        // Where the leg end would drop below the subject's own height, it is shortened to stop
        // there. Hips at -150, e of 207.9 and p.y of 0 give k of about 0.72, which puts the end
        // exactly at 0.
        if (p.y < a[1] + e[1] && a[1] < p.y && e[1] != 0.0f) {
            const float k = (p.y - a[1]) / e[1];
            for (float& v : e)
                v *= k;
        }
        *out = {{a[0] + e[0], a[1] + e[1], a[2] + e[2], 30.0f},
                {a[0] + d[0], a[1] + d[1], a[2] + d[2], 30.0f + h},
                40.0f};
        return;
    }
    standingShape(p, out);
}

void gameCameraView::subjectShape(std::uint8_t id, gameCameraSubjectShape* out) const
{
    if (id <= 26) {
        personShape(id, false, out);
    } else if (id == 27) {
        zqVec4 p = subjectPosition(27);
        // The ball is kept at least 50 above the ground. Both ends are the same point, so
        // projectShape receives an axis of zero length and has to supply a direction itself.
        p.y = minf(p.y, -50.0f);
        *out = {{p.x, p.y, p.z, 50.0f}, {p.x, p.y, p.z, 50.0f}, 50.0f};
    } else if (id == 28) {
        *out = fixedPoint;
    } else {
        // Any other id stands for the current target, as a ball whose radius is its height up to
        // 100: y of -40 gives 40, and y of -300 gives 100.
        const float r = target.y > -100.0f ? -target.y : 100.0f;
        *out = {{target.x, target.y, target.z, r}, {target.x, target.y, target.z, r}, 100.0f};
    }
}

// ------------------------------------------------------------ the subject table

namespace {

struct ScreenBox {
    float cx, cy, hx, hy;
};

}  // namespace

// Turns a capsule into a centre and half size on a plane at the basis distance, so that all
// results share one scale. While mainOnScreen is set it also writes mainDrift and lastFrame, so
// the caller must raise that flag for the main subject alone.
void gameCameraView::projectShape(const gameCameraSubjectShape& s, float W, float H, zqVec4* centre,
                                  zqVec3* half)
{
    const float dist = viewBasis[15];
    float d[3] = {s.upper[0] - s.lower[0], s.upper[1] - s.lower[1], s.upper[2] - s.lower[2]};
    const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A shape without length borrows the world's vertical as its axis, which keeps the axis a unit
    // vector and avoids a division by zero.
    zqVec4 aw = L != 0.0f ? zqVec4{d[0] / L, d[1] / L, d[2] / L, 0.0f} : zqVec4{0.0f, 1.0f, 0.0f, 0.0f};
    zqVec4 a = toView(aw);
    const zqVec4 P0 = toView({s.lower[0], s.lower[1], s.lower[2], 1.0f});
    // An axis pointing straight along the view has no direction on the screen. A tiny upward part
    // gives the later steps one to work with.
    if (a.x == 0.0f && a.y == 0.0f)
        a = a.z != 0.0f ? zqVec4{0.0f, -0.00001f, a.z, 0.0f} : zqVec4{0.0f, -1.0f, 0.0f, 0.0f};
    // e: the depth direction without its part along a.
    float ad = a.z;
    float e[3] = {-ad * a.x, -ad * a.y, 1.0f - ad * a.z};
    float el = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    // With the axis almost along the depth, nothing is left to normalise, so plain depth is used.
    if (el < 0.00006f) {
        e[0] = 0.0f;
        e[1] = 0.0f;
        e[2] = 1.0f;
    } else {
        for (float& v : e)
            v /= el;
    }
    const float f[3] = {e[1] * a.z - e[2] * a.y, e[2] * a.x - e[0] * a.z, e[0] * a.y - e[1] * a.x};
    // The scale comes from whichever end is nearer the eye, so the closer part is not
    // underestimated. The floor of 1 covers shapes at or behind the eye. With dist 3000 and a near
    // end at 1500, everything is doubled.
    float nearDepth = P0.z + (a.z < 0.0f ? a.z * L : 0.0f);
    if (nearDepth < 1.0f)
        nearDepth = 1.0f;
    const float o = dist / nearDepth;
    const float Lp = L * o, rl = s.lower[3] * o, ru = s.upper[3] * o, m = s.size * o;
    const float px = P0.x * o, py = P0.y * o;
    const float sg = a.z > 0.0f ? -1.0f : 1.0f;
    const float q = ((a.x > 0.0f && a.y > 0.0f) || (a.x <= 0.0f && a.y <= 0.0f)) ? 1.0f : -1.0f;
    // U and D are the two extremes measured from the projected lower end: U passes the upper end
    // by its radius, D passes the lower end by its own, and both are then widened by the body's
    // thickness along e and f.
    auto ends = [&](float* U, float* D) {
        U[0] = a.x * (Lp + ru) + sg * m * e[0];
        U[1] = a.y * (Lp + ru) + sg * m * e[1];
        D[0] = -a.x * rl - sg * m * e[0];
        D[1] = -a.y * rl - sg * m * e[1];
        U[0] -= q * m * f[0];
        U[1] += q * m * f[1];
        D[0] += q * m * f[0];
        D[1] -= q * m * f[1];
    };
    // The span of the bare axis on the screen. The centre is clamped into it so that thickness and
    // trimming cannot push it off the body.
    const float lo[2] = {minf(0.0f, Lp * a.x), minf(0.0f, Lp * a.y)};
    const float hi[2] = {maxf(0.0f, Lp * a.x), maxf(0.0f, Lp * a.y)};
    // When the shape is larger than the window, the lower end is moved up along the axis until it
    // fits, so a close view keeps the head and gives up the legs. For an upright shape 500 tall
    // and h of 200, t is 100 and D moves by 100.
    auto trimAndCentre = [&](float* U, float* D, float w, float h, float* cx, float* cy, float* hx, float* hy) {
        const float sum = absf(a.x) + absf(a.y);
        // The share of the axis that is vertical decides which overflow counts: above 0.7 only the
        // height, below 0.3 only the width. In between the two are mixed, so a falling player does
        // not make the trim jump.
        const float v = sum != 0.0f ? absf(a.y) / sum : 0.0f;
        const float ox = a.x != 0.0f ? (absf(U[0]) + absf(D[0]) - 2.0f * w) / absf(a.x) : 0.0f;
        const float oy = a.y != 0.0f ? (absf(U[1]) + absf(D[1]) - 2.0f * h) / absf(a.y) : 0.0f;
        float t;
        if (v > 0.7f)
            t = oy;
        else if (v < 0.3f)
            t = ox;
        else
            t = ((v - 0.3f) * maxf(0.0f, oy) + (0.7f - v) * maxf(0.0f, ox)) / 0.4f;
        if (t > 0.0f && std::isfinite(t)) {
            D[0] += t * a.x;
            D[1] += t * a.y;
        }
        *cx = px + clampf((U[0] + D[0]) / 2.0f, lo[0], hi[0]);
        *cy = py + clampf((U[1] + D[1]) / 2.0f, lo[1], hi[1]);
        *hx = absf(U[0] - D[0]) / 2.0f;
        *hy = absf(U[1] - D[1]) / 2.0f;
    };
    float U[2], D[2];
    ends(U, D);
    float cx, cy, hx, hy;
    trimAndCentre(U, D, W, H, &cx, &cy, &hx, &hy);
    const float depth = P0.z;
    if (mainOnScreen != 0) {
        if (lastFrame[0] != 0.0f) {
            float U2[2], D2[2];
            // The ends are built again because the trim has already moved D. Using last frame's
            // window on this frame's pose isolates how far the centre moved through the change of
            // frame size alone.
            ends(U2, D2);
            float cx2, cy2, hx2, hy2;
            trimAndCentre(U2, D2, lastFrame[0], lastFrame[1], &cx2, &cy2, &hx2, &hy2);
            mainDrift = {cx - cx2, cy - cy2, 0.0f, depth};
        } else {
            mainDrift = {0.0f, 0.0f, 0.0f, depth};
        }
        lastFrame[0] = W;
        lastFrame[1] = H;
    }
    *centre = {cx, cy, depth, 1.0f};
    *half = {hx, hy, 0.0f};
}

// Fills the table in two passes: a coarse one, spread over steps, that places subjects by simple
// shapes, and a finer one that projects the nearest few through projectShape. The sort in between
// feeds both the second pass and chainSubjects.
void gameCameraView::updateSubjectScreen()
{
    const std::int32_t k = static_cast<std::int32_t>(elapsed);
    subjectShape(mainSubject[0], &mainShape);
    // The table is seen from the eye toward the main subject, which so sits
    // in the middle of it at its own depth; the frame size is a width at the
    // subject, so the lens is worked out at that depth too.
    const zqVec4 centre{(mainShape.lower[0] + mainShape.upper[0]) / 2.0f,
                        (mainShape.lower[1] + mainShape.upper[1]) / 2.0f,
                        (mainShape.lower[2] + mainShape.upper[2]) / 2.0f, 1.0f};
    buildBasis(eye, centre, viewBasis);
    applyFrameSize(viewBasis[15]);
    // The distance is read only after buildBasis has filled it, and the frame size only after
    // applyFrameSize has set it for that distance.
    const float dist = viewBasis[15];
    const float H = getFrameSize() * 1.28f;
    const float W = aspect * H;
    std::uint32_t candidates = subjectMask;
    // The second main subject joins the candidates so that it is refreshed on each step after the
    // first; the id test keeps the shift within the mask.
    for (int i = 1; i < mainCount && i < 2; ++i)
        if (mainSubject[i] < 29)
            candidates |= 1u << mainSubject[i];
    // The world's vertical seen on the screen.
    const zqVec4 vert = toView({0.0f, 1.0f, 0.0f, 0.0f});
    const float vx = absf(vert.x), vy = absf(vert.y);
    // Blends the radius with half the full length according to how much of the vertical shows on
    // each axis. For a standing capsule seen level the width is 40 and the height (408.48 + 60) /
    // 2 = 234.24.
    auto halfOf = [&](const gameCameraSubjectShape& s) {
        const float c = (absf(s.upper[1] - s.lower[1]) + s.lower[3] + s.upper[3]) / 2.0f;
        return zqVec3{(1.0f - vx) * s.size + vx * c, (1.0f - vy) * s.size + vy * c, 0.0f};
    };
    for (std::uint8_t id = 0; id < 29; ++id) {
        if (id == mainSubject[0]) {
            subjectScreen[id] = {0.0f, 0.0f, dist};
            subjectHalfSize[id] = halfOf(mainShape);
            continue;
        }
        // Other subjects are refreshed one in four per step: at k = 5 these are 1, 5, 9 and so on
        // up to 25. In between they keep older values.
        const bool due = (id % 4) == (k % 4) || (k > 0 && (candidates & (1u << id)) != 0);
        if (!due)
            continue;
        if (!subjectPresent(id)) {
            // Far off the screen, an absent subject sorts behind the visible ones and fails the
            // reach test below.
            subjectScreen[id] = {40000.0f, 40000.0f, 40000.0f};
            subjectHalfSize[id] = {0.0f, 0.0f, 0.0f};
            continue;
        }
        gameCameraSubjectShape s;
        // Persons get the standing capsule here; their bones are read only if the second pass
        // picks them.
        if (id <= 26)
            standingShape(subjectPosition(id), &s);
        else
            subjectShape(id, &s);
        const zqVec4 c = toView({(s.lower[0] + s.upper[0]) / 2.0f, (s.lower[1] + s.upper[1]) / 2.0f,
                                 (s.lower[2] + s.upper[2]) / 2.0f, 1.0f});
        // The floor applies to the scale only. The stored depth stays as measured, so later depth
        // tests still see a subject behind the eye.
        const float depth = c.z > 1.0f ? c.z : 1.0f;
        const float sc = dist / depth;
        const zqVec3 hs = halfOf(s);
        subjectScreen[id] = {c.x * sc, c.y * sc, c.z};
        subjectHalfSize[id] = {hs.x * sc, hs.y * sc, hs.z};
    }
    auto sq = [&](std::uint8_t id) {
        return subjectScreen[id].x * subjectScreen[id].x + subjectScreen[id].y * subjectScreen[id].y;
    };
    if ((k & 1) == 0) {
        // Insertion sort keeps the previous order among ties; a first frame
        // starts from the ids in order.
        std::uint8_t order[29];
        // A single repeated or out-of-range id discards the whole stored order, since the table
        // must stay a permutation of 0 to 28 for every subject to be found.
        bool valid = true;
        std::uint32_t seen = 0;
        for (int i = 0; i < 29; ++i) {
            order[i] = subjectOrder[i];
            if (order[i] > 28 || (seen & (1u << order[i])) != 0)
                valid = false;
            else
                seen |= 1u << order[i];
        }
        if (!valid)
            for (int i = 0; i < 29; ++i)
                order[i] = static_cast<std::uint8_t>(i);
        for (int i = 1; i < 29; ++i) {
            const std::uint8_t v = order[i];
            // The main subject was placed at (0, 0), so its key is zero and it sorts to the front,
            // where chainSubjects takes its starting box.
            const float key = sq(v);
            int j = i - 1;
            while (j >= 0 && sq(order[j]) > key) {
                order[j + 1] = order[j];
                --j;
            }
            order[j + 1] = v;
        }
        for (int i = 0; i < 29; ++i)
            subjectOrder[i] = order[i];
    }
    // Clearing the previous window makes the first projection report no drift.
    if (k == 0)
        lastFrame[0] = lastFrame[1] = 0.0f;
    // This is compared with a squared distance. W of 4 and H of 3 give 50, a reach of about 7.07.
    const float reach = 2.0f * (H * H + W * W);
    const float depthReach = maxf(dist / 2.0f, 2.0f * H);
    int projected = 0;
    // Only the first 12 in the order are looked at and at most 7 are projected; the rest keep
    // their coarse entries.
    for (int i = 0; i < 12 && projected < 7; ++i) {
        const std::uint8_t id = subjectOrder[i];
        if (id > 28 || sq(id) > reach || absf(subjectScreen[id].z - dist) > depthReach)
            continue;
        gameCameraSubjectShape s;
        if (id == mainSubject[0]) {
            s = mainShape;
            // The flag is raised just for this one call and dropped right after it, so no other
            // subject overwrites the drift.
            mainOnScreen = 1;
        } else {
            subjectShape(id, &s);
        }
        zqVec4 c;
        zqVec3 h;
        projectShape(s, 0.75f * W, 0.75f * H, &c, &h);
        mainOnScreen = 0;
        subjectScreen[id] = {c.x, c.y, c.z};
        subjectHalfSize[id] = h;
        ++projected;
    }
}

// ------------------------------------------------------------ extra subjects

std::uint32_t gameCameraView::buildSubjectMask(std::uint32_t mode, std::uint8_t main) const
{
    // Bits 1 to 11 are one side and 12 to 22 the other. Mode bit 0x1 takes the main subject's own
    // side and 0x2 the opposing one; a main subject on neither side gets both. Bit 0x4 adds
    // subject 0, 0x8 adds 23 to 26 and 0x10 the ball.
    std::uint32_t m = 0;
    const bool side0 = main >= 1 && main <= 11;
    const bool side1 = main >= 12 && main <= 22;
    if ((mode & 0x1u) != 0)
        m |= side0 ? 0xFFEu : (side1 ? 0x7FF000u : 0x7FFFFEu);
    if ((mode & 0x2u) != 0)
        m |= side0 ? 0x7FF000u : (side1 ? 0xFFEu : 0x7FFFFEu);
    if ((mode & 0x4u) != 0)
        m |= 0x1u;
    if ((mode & 0x8u) != 0)
        m |= 0x7800000u;
    if ((mode & 0x10u) != 0)
        m |= 0x8000000u;
    // The main subject never counts as its own extra. With main 5 and mode 0x3 the result is
    // 0x7FFFDE.
    if (main < 32)
        m &= ~(1u << main);
    return m;
}

std::uint32_t gameCameraView::filterNearMain(std::uint32_t mask, std::uint8_t main, float scale) const
{
    const float frame = getFrameSize();
    const float Wp = scale * aspect * frame * 1.28f;
    const float Hp = scale * frame * 1.28f;
    const zqVec3 ms = main < 29 ? subjectScreen[main] : zqVec3{0.0f, 0.0f, 0.0f};
    // The allowed depth difference is a fifth of the main subject's depth, held between one and
    // four window widths. With Wp at 1000, a depth of 3000 allows 1000 and a depth of 10000 allows
    // 2000.
    const float D = clampf(0.2f * ms.z, Wp, 4.0f * Wp);
    std::uint32_t out = 0;
    for (std::uint8_t id = 0; id < 29; ++id) {
        if ((mask & (1u << id)) == 0 || !subjectPresent(id))
            continue;
        const zqVec3& s = subjectScreen[id];
        if (absf(s.x) < Wp && absf(s.y - ms.y) < Hp && absf(s.z - ms.z) < D)
            out |= 1u << id;
    }
    return out;
}

// Grows a box outward from the first subject in subjectOrder, adding masked subjects while each
// lies within the gap of the box so far, and clears the bits of those that do not join. Returns
// the smallest gap bridged in units of 256, or 10 if none was, so it relies on the order sorted by
// updateSubjectScreen.
float gameCameraView::chainSubjects(std::uint32_t* mask, float gap, std::int32_t n) const
{
    const float g = gap * 256.0f;
    float smallest = 10.0f * 256.0f;
    bool closed[4] = {false, false, false, false};  // right, left, top, bottom
    float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};        // left, right, top(min y), bottom(max y)
    int taken = 0;
    for (int i = 0; i < 29; ++i) {
        const std::uint8_t id = subjectOrder[i];
        if (id > 28)
            continue;
        const zqVec3& c = subjectScreen[id];
        const zqVec3& h = subjectHalfSize[id];
        const float l = c.x - h.x, r = c.x + h.x, t = c.y - h.y, b = c.y + h.y;
        // The first entry seeds the box whether or not its bit is set, and it uses up one of the n
        // places.
        if (i == 0) {
            box[0] = l;
            box[1] = r;
            box[2] = t;
            box[3] = b;
            ++taken;
            continue;
        }
        if ((*mask & (1u << id)) == 0)
            continue;
        const bool allClosed = closed[0] && closed[1] && closed[2] && closed[3];
        if (allClosed || taken >= n) {
            *mask &= ~(1u << id);
            continue;
        }
        // Counted before the test, so n limits how many subjects are examined, not how many join.
        ++taken;
        const bool acrossY = t <= box[3] + g && b >= box[2] - g;
        const bool acrossX = l <= box[1] + g && r >= box[0] - g;
        // The side it lies on, horizontally and vertically (-1: overlapping).
        int hSide = -1, vSide = -1;
        float hGap = 0.0f, vGap = 0.0f;
        if (l > box[1]) {
            hSide = 0;
            hGap = l - box[1];
        } else if (r < box[0]) {
            hSide = 1;
            hGap = box[0] - r;
        }
        if (t > box[3]) {
            vSide = 3;
            vGap = t - box[3];
        } else if (b < box[2]) {
            vSide = 2;
            vGap = box[2] - b;
        }
        // An overlapping subject joins at once and leaves the smallest gap as it was.
        bool joined = hSide < 0 && vSide < 0;
        // With a gap of 1.5, g is 384: a subject starting 300 to the right of the box joins and
        // widens it, while one 500 away is refused.
        if (hSide >= 0 && !closed[hSide] && acrossY && hGap <= g) {
            joined = true;
            smallest = minf(smallest, hGap);
        }
        if (vSide >= 0 && !closed[vSide] && acrossX && vGap <= g) {
            joined = true;
            smallest = minf(smallest, vGap);
        }
        if (!joined) {
            // A refused subject that lies level with the box closes its side, so those farther out
            // there cannot join past the hole.
            if (hSide >= 0 && acrossY && hGap > g)
                closed[hSide] = true;
            if (vSide >= 0 && acrossX && vGap > g)
                closed[vSide] = true;
            *mask &= ~(1u << id);
            continue;
        }
        box[0] = minf(box[0], l);
        box[1] = maxf(box[1], r);
        box[2] = minf(box[2], t);
        box[3] = maxf(box[3], b);
    }
    return minf(smallest / 256.0f, 10.0f);
}

std::uint32_t gameCameraView::filterByMotion(std::uint32_t mask, std::uint8_t main, float rate) const
{
    if ((playbackSubjects & 1u) != 0)
        return 0;
    // The speed limit follows the size of the picture: a rate of 0.8 and a frame size of 300 give
    // 0.8 / 60 * 384 = 5.12.
    const float r = rate / 60.0f * getFrameSize() * 1.28f;
    const zqVec4 mv = subjectVelocity(main);
    const float dist = viewBasis[15];
    for (std::uint8_t id = 0; id < 29; ++id) {
        if ((mask & (1u << id)) == 0 || !subjectPresent(id))
            continue;
        const zqVec4 v = subjectVelocity(id);
        const float dx = v.x - mv.x, dz = v.z - mv.z;
        // A small difference in ground speed needs no projection. Larger ones are judged by their
        // movement across the screen, so a subject running along the view direction can still
        // stay.
        if (std::sqrt(dx * dx + dz * dz) < r)
            continue;
        const zqVec4 sv = toView({dx, 0.0f, dz, 0.0f});
        const float depth = subjectScreen[id].z > 1.0f ? subjectScreen[id].z : 1.0f;
        const float sc = dist / depth;
        if (absf(sv.x * sc) >= r || absf(sv.y * sc) >= r)
            mask &= ~(1u << id);
    }
    return mask;
}

void gameCameraView::pickExtraSubjects()
{
    const std::uint32_t mode = framingFlags & 0x1Fu;
    // Leaving here keeps the previous extraSubjectMask; it is not cleared.
    if (!(framingTime > 0.0f) || mode == 0)
        return;
    const std::uint8_t main = mainSubject[0];
    std::uint32_t m = buildSubjectMask(mode, main);
    // The steps run from cheap to selective: the window test removes distant subjects before the
    // chain, so they cannot close a side, and motion is checked on what is left. Here framingTime
    // serves as the window scale and framingValue as the gap.
    m = filterNearMain(m, main, framingTime);
    chainSubjects(&m, framingValue, 29);
    m = filterByMotion(m, main, 0.8f);
    extraSubjectMask = m;
}

void gameCameraView::chooseExtraSubjects()
{
    if (elapsed == 0.0f)
        maskChangeTime = -30.0f;
    // After a change the choice is held for more than 60 units, which stops subjects flickering in
    // and out. If the first pick leaves the mask as it was, the -30 lets the next one come after
    // 30. Past the hold it is retried on each call until the mask changes.
    if (elapsed == 0.0f || elapsed - maskChangeTime > 60.0f) {
        const std::uint32_t old = extraSubjectMask;
        pickExtraSubjects();
        if (extraSubjectMask != old)
            maskChangeTime = elapsed;
    }
}

float gameCameraView::fitFrameSize() const
{
    // Averages the size needed for the height and for the width, then adds a margin. Half height
    // 384 and half width 576 at an aspect of 1.5 both ask for 300, giving 300 / 0.75 * 1.1 = 440.
    // The result never goes below 130.
    const float s = ((boxHalfHeight / 1.28f) + (boxHalfWidth / (aspect * 1.28f))) / 2.0f / 0.75f * 1.1f;
    return s > 130.0f ? s : 130.0f;
}

// Works on a mask of its own, so extraSubjectMask is untouched. The value returned is the smallest
// gap from chainSubjects, not a number of subjects.
float gameCameraView::countNear(float scale, float gap)
{
    const std::uint8_t main = mainSubject[0];
    std::uint32_t mask = buildSubjectMask(0x3, main);
    mask = filterNearMain(mask, main, scale);
    return chainSubjects(&mask, gap, 5);
}

// ------------------------------------------------------------ framing

zqVec4 gameCameraView::frameTarget(zqVec4* drift, float* limits)
{
    shapeScale = 1.0f;
    // Bit 0x20 marks the table as up to date, so further calls reuse it until the bit is cleared.
    if ((framingFlags & 0x20u) == 0) {
        updateSubjectScreen();
        chooseExtraSubjects();
        framingFlags = static_cast<std::uint16_t>(framingFlags | 0x20u);
    }
    const float H = getFrameSize() * 1.28f;
    const float W = aspect * H;
    const float dist = viewBasis[15];
    float bl = 0.0f, br = 0.0f, bt = 0.0f, bb = 0.0f;
    const int n = mainCount < 2 ? mainCount : 2;
    float depth = dist;
    for (int i = 0; i < n; ++i) {
        // An id outside the table falls back to the fixed point's entry.
        const std::uint8_t id = mainSubject[i] < 29 ? mainSubject[i] : 28;
        const zqVec3& c = subjectScreen[id];
        const zqVec3& h = subjectHalfSize[id];
        if (i == 0) {
            bl = c.x - h.x;
            br = c.x + h.x;
            bt = c.y - h.y;
            bb = c.y + h.y;
            depth = c.z;
        } else {
            bl = minf(bl, c.x - h.x);
            br = maxf(br, c.x + h.x);
            bt = minf(bt, c.y - h.y);
            bb = maxf(bb, c.y + h.y);
        }
    }
    float cx = (bl + br) / 2.0f, cy = (bt + bb) / 2.0f;
    const float hx = (br - bl) / 2.0f, hy = (bb - bt) / 2.0f;
    // These say how far the main box may move before it leaves the window. W of 400 and a half
    // width of 100 give -200 and 200; a box too large for the window turns the signs round.
    float left = hx - 0.75f * W, right = 0.75f * W - hx, down = hy - 0.75f * H, up = 0.75f * H - hy;
    zqVec4 point{cx, cy, depth, 1.0f};
    float all[4] = {bl, br, bt, bb};
    if (extraSubjectMask != 0 && W > 0.0f && H > 0.0f) {
        bool first = true;
        float wb[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float w = 0.0f;
        for (std::uint8_t id = 0; id < 29; ++id) {
            if ((extraSubjectMask & (1u << id)) == 0)
                continue;
            const zqVec3& c = subjectScreen[id];
            const zqVec3& h = subjectHalfSize[id];
            const float eb[4] = {c.x - h.x, c.x + h.x, c.y - h.y, c.y + h.y};
            // An extra has full weight up to 1.2 window units out and none from 2.2 on. The
            // smaller of the two ratios counts, so 1.7 across and 1.8 down give 0.5.
            w = clampf(2.2f - minf(absf(c.x) / W, absf(c.y) / H), 0.0f, 1.0f);
            if (first) {
                for (int j = 0; j < 4; ++j)
                    wb[j] = w * eb[j];
                first = false;
            } else {
                // Later extras pull an edge outward only by their weight, so one at the rim of the
                // range does not make the box jump.
                if (eb[0] < wb[0])
                    wb[0] += w * (eb[0] - wb[0]);
                if (eb[1] > wb[1])
                    wb[1] += w * (eb[1] - wb[1]);
                if (eb[2] < wb[2])
                    wb[2] += w * (eb[2] - wb[2]);
                if (eb[3] > wb[3])
                    wb[3] += w * (eb[3] - wb[3]);
            }
            all[0] = minf(all[0], eb[0]);
            all[1] = maxf(all[1], eb[1]);
            all[2] = minf(all[2], eb[2]);
            all[3] = maxf(all[3], eb[3]);
        }
        float sx = ((wb[0] + wb[1]) / 2.0f - cx) * framingScale;
        float sy = ((wb[2] + wb[3]) / 2.0f - cy) * framingScale;
        // The shift toward the extras is limited to the room around the main box, and to zero
        // where there is none, so the main subjects are not pushed out for the sake of the others.
        sx = clampf(sx, -maxf(0.0f, right), maxf(0.0f, -left));
        sy = clampf(sy, -maxf(0.0f, up), maxf(0.0f, -down));
        cx += sx;
        cy += sy;
        point = {cx, cy, depth + w, 1.0f};
        const float sl = cx - hx, sr = cx + hx, st = cy - hy, sb = cy + hy;
        // The box has moved, so the room on each side is measured again for the limits below.
        left = -0.75f * W - sl;
        right = 0.75f * W - sr;
        down = -0.75f * H - st;
        up = 0.75f * H - sb;
    }
    // The half sizes use the unweighted box of all subjects; fitFrameSize reads them to choose a
    // frame that holds everyone.
    boxHalfWidth = (all[1] - all[0]) / 2.0f;
    boxHalfHeight = (all[3] - all[2]) / 2.0f;
    if (drift != nullptr)
        *drift = mainDrift;
    if (limits != nullptr && W > 0.0f && H > 0.0f) {
        // Limits are expressed in window units with a quarter added each way: a left room of -200
        // at W of 400 becomes -0.75.
        limits[0] = minf(left, 0.0f) / W - 0.25f;
        limits[1] = minf(down, 0.0f) / H - 0.25f;
        limits[2] = maxf(right, 0.0f) / W + 0.25f;
        limits[3] = maxf(up, 0.0f) / H + 0.25f;
        placeOnScreen(&point, W, H, limits);
    }
    // Back to the world, at the basis distance along the line through it.
    const zqVec4 wpt = fromView({point.x, point.y, dist, 1.0f});
    float dx = wpt.x - eye.x, dy = wpt.y - eye.y, dz = wpt.z - eye.z;
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len > 0.0f && std::isfinite(len)) {
        dx /= len;
        dy /= len;
        dz /= len;
        return {eye.x + dx * dist, eye.y + dy * dist, eye.z + dz * dist, 1.0f};
    }
    // With no usable direction from the eye, the current target is kept.
    return target;
}

void gameCameraView::placeOnScreen(zqVec4* point, float W, float H, float* limits)
{
    float x = 0.0f, y = 0.0f;
    if (facingLead != 0.0f) {
        const std::uint16_t a = subjectFacing(aimSubject[0]);
        const float r = static_cast<float>(a) * (2.0f * kPi / 65536.0f);
        const zqVec4 v = toView({std::cos(r), 0.0f, -std::sin(r), 0.0f});
        // Directions within 0.4 of the middle give no lead, and the rest is rescaled so it starts
        // from zero: 0.7 gives half of facingLead and 1 gives all of it.
        auto lead = [&](float t) {
            if (absf(t) <= 0.4f)
                return 0.0f;
            return t > 0.0f ? (t - 0.4f) / 0.6f * facingLead : (t + 0.4f) / 0.6f * facingLead;
        };
        x = lead(v.x);
        y = lead(v.y);
    }
    if (motionLead != 0.0f) {
        const float mx = clampf(posX * 50.0f, -1.0f, 1.0f) * motionLead;
        // The sum is held to the size of the motion part, so with motionLead set, an axis without
        // motion drops its facing lead as well.
        x = clampf(x + mx, -absf(mx), absf(mx));
        const float my = clampf(posY * 50.0f, -1.0f, 1.0f) * motionLead;
        y = clampf(y + my, -absf(my), absf(my));
    }
    if (lift != 0.0f) {
        const zqVec4 v = toView({0.0f, -lift, 0.0f, 0.0f});
        x += v.x;
        y += v.y;
    }
    // The first frame takes the wanted shift at once. Later ones close 3% of the difference per
    // unit of frameStep, at most 0.025: a difference of 0.5 moves by 0.015, a difference of 1 by
    // 0.025.
    if (elapsed == 0.0f) {
        screenShift[0] = x;
        screenShift[1] = y;
    } else {
        const float goal[2] = {x, y};
        for (int i = 0; i < 2; ++i) {
            const float step = clampf((goal[i] - screenShift[i]) * 0.03f, -0.025f, 0.025f) * frameStep;
            screenShift[i] += step;
        }
    }
    // Maps a shift of -1 to 1 onto the available room, and continues with another slope beyond it
    // without a jump at the joins. With limits of -0.75 and 0.75, 0.5 gives 0.375, 1 gives 0.75
    // and 1.5 gives 1.
    auto shiftFor = [](float s, float lo, float hi) {
        if (s > 1.0f)
            return (s - 1.0f) * (lo + 2.0f - hi) - lo;
        if (s > 0.0f)
            return -lo * s;
        if (s >= -1.0f)
            return hi * s;
        return (s + 1.0f) * (lo + 2.0f - hi) - hi;
    };
    if (screenShift[0] != 0.0f) {
        const float m = shiftFor(screenShift[0], limits[0], limits[2]);
        point->x += m * W;
        // The limits move along with the point, but each side keeps at least a quarter of the
        // window.
        limits[0] = minf(limits[0] + m, -0.25f);
        limits[2] = maxf(limits[2] + m, 0.25f);
    }
    if (screenShift[1] != 0.0f) {
        const float m = shiftFor(screenShift[1], limits[1], limits[3]);
        point->y += m * H;
        limits[1] = minf(limits[1] + m, -0.25f);
        limits[3] = maxf(limits[3] + m, 0.25f);
    }
}

// ------------------------------------------------------------ inside the pitch

namespace {

struct Limit {
    float x, z, flag;
};

}  // namespace

// Intersects the line from q to p with the line from a to b. t1 is 0 at q and 1 at p, t2 is 0 at a
// and 1 at b, and neither is clamped, so the caller must check whether the crossing lies within
// the segments. Parallel lines return false and leave both outputs unset.
bool gameCameraCrossLines(float px, float pz, float qx, float qz, float ax, float az, float bx, float bz, float* t1,
                          float* t2)
{
    const float den = (px - qx) * (bz - az) - (pz - qz) * (bx - ax);
    if (den == 0.0f)
        return false;
    *t1 = ((qz - az) * (bx - ax) - (qx - ax) * (bz - az)) / den;
    *t2 = ((qz - az) * (px - qx) - (qx - ax) * (pz - qz)) / den;
    return true;
}

// Finds where the target has to stop for a pitch corner, given the outward normal of its side and
// the view half sizes. The flag tells polygonLimit which kind of side it is: 1 when the eye looks
// outward across it, -1 when it looks inward.
void gameCameraView::pitchCornerLimit(float px, float pz, float nx, float nz, float W, float H, float py, float* ox,
                                      float* oz, float* flag) const
{
    const float dx = px - eye.x, dy = py - eye.y, dz = pz - eye.z;
    float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d == 0.0f)
        d = 0.001f;
    const float c = std::sqrt(maxf(0.0f, 1.0f - (dy / d) * (dy / d)));
    const float h = d * c;
    // An eye straight above the corner has no ground direction; zeros then leave the corner where
    // it is.
    const float l = h != 0.0f ? dx / h : 0.0f, r = h != 0.0f ? dz / h : 0.0f;
    const float u = nx * l + nz * r;
    float a, b;
    // Looking outward, the limit is drawn back toward the eye. Seen square on, the target stops H
    // short of the line.
    if (u >= 0.0f) {
        b = H;
        a = W;
        *flag = 1.0f;
    } else {
        const float q = dy - H * c;
        // On the eye's own side the lower part of the view covers ground at a slant, so the offset
        // grows as the eye gets lower. The ratio falls back to 100 when q is zero or has the
        // opposite sign to dy, and b stays between H and 100 times H.
        const float k = dy * q > 0.0f ? dy / q : 100.0f;
        b = clampf(k * (dy * H / d + h) - h, H, 100.0f * H);
        const float hb = h - u * b;
        a = W * std::sqrt(dy * dy + hb * hb) / d;
        *flag = -1.0f;
    }
    const float s = a * (nz * l - nx * r);
    *ox = px - b * u * l + s * r;
    *oz = pz - b * u * r - s * l;
}

// Moves the target so the view stays near the pitch, using the distance in viewBasis, which must
// already be current. The polygon takes precedence over the limits in x, and those over the limits
// in z, so only one kind acts per call.
void gameCameraView::keepInPitch(zqVec4* t)
{
    if (elapsed == 0.0f)
        easeX = easeZ = 0;
    if (boundFlags == 0)
        return;
    const float dist = viewBasis[15];
    // The factors cancel, leaving tan(fov / 2) * dist, which is half the visible height at the
    // target.
    const float H = std::tan(fov / 2.0f) * dist * 2.0f / 2.56f * 1.28f;
    const float W = H * displayAspect;
    if ((boundFlags & 0x1u) != 0)
        t->y = 0.0f;
    else if ((boundFlags & 0x82u) != 0)
        t->y = minf(t->y + H / 2.0f, maxf(-230.4f, -H / 2.0f));
    auto easeIn = [&](std::uint8_t& c) {
        if (elapsed == 0.0f)
            c = 40;
        else if (c < 40)
            ++c;
    };
    // A target already past the line carries the limit outward with it, up to this amount; bit
    // 0x80 makes the limit strict.
    const float allowance = (boundFlags & 0x80u) != 0 ? 0.0f : 1152.0f;
    // The polygon needs an eye more than 10 above the target; a lower one falls through to the
    // straight limits if their bits are set.
    if ((boundFlags & 0x4u) != 0 && t->y > eye.y + 10.0f) {
        polygonLimit(t, W, H);
    } else if ((boundFlags & 0x18u) != 0) {
        // With t->x at 14000 the limit is 13465 + 512 + 535 - W. A side without its bit gets three
        // times the half length instead.
        const float hiL = (boundFlags & 0x10u) != 0 ? 13465.0f + 512.0f + minf(maxf(t->x - 13465.0f, 0.0f), allowance) - W
                                                    : 40395.0f;
        const float loL = (boundFlags & 0x8u) != 0
                              ? -(13465.0f + 512.0f + minf(maxf(-t->x - 13465.0f, 0.0f), allowance) - W)
                              : -40395.0f;
        if (t->x > hiL || t->x < loL) {
            t->x = t->x > hiL ? hiL : loL;
            easeIn(easeX);
        } else {
            easeX = 0;
        }
    } else if ((boundFlags & 0x60u) != 0) {
        const float hiL = (boundFlags & 0x20u) != 0 ? 8729.0f + 399.36f + minf(maxf(t->z - 8729.0f, 0.0f), allowance) - W
                                                    : 26187.0f;
        const float loL = (boundFlags & 0x40u) != 0
                              ? -(8729.0f + 399.36f + minf(maxf(-t->z - 8729.0f, 0.0f), allowance) - W)
                              : -26187.0f;
        if (t->z > hiL || t->z < loL) {
            t->z = t->z > hiL ? hiL : loL;
            easeIn(easeX);
        } else {
            easeX = 0;
        }
    }
    // Back at the basis distance along the line from the eye.
    float dx = t->x - eye.x, dy = t->y - eye.y, dz = t->z - eye.z;
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Moving the target changed its distance from the eye. Sliding it along the new line restores
    // that distance, so the frame size worked out for it still holds; this can alter the height
    // set above.
    if (len > 0.0f && std::isfinite(len) && dist > 0.0f) {
        t->x = eye.x + dx / len * dist;
        t->y = eye.y + dy / len * dist;
        t->z = eye.z + dz / len * dist;
    }
}

// Builds the outline the target may move in from the corner limits, then finds where the line from
// eye to target crosses it. If the target lies outside, it is drawn toward the crossing with a
// weight that grows over successive calls.
void gameCameraView::polygonLimit(zqVec4* t, float W, float H)
{
    const float K = (boundFlags & 0x80u) != 0 ? 0.0f : 1600.0f;
    const float X = 13465.0f + 599.04f + minf(maxf(absf(t->x) - 13465.0f, 0.0f), K);
    const float Z = 8729.0f + 800.0f + minf(maxf(absf(t->z) - 8729.0f, 0.0f), K);
    // Four corners plus at most one extra point on each long side.
    Limit v[6];
    int n = 0;
    auto vertex = [&](float px, float pz, float nx, float nz) {
        Limit l;
        pitchCornerLimit(px, pz, nx, nz, W, H, t->y, &l.x, &l.z, &l.flag);
        v[n++] = l;
    };
    vertex(-X, -Z, 0.0f, -1.0f);
    vertex(X, -Z, 0.0f, -1.0f);
    // With the eye level with the side, the two corner limits lean different ways, so a point
    // straight ahead is added. It goes between the corners, because the edges are read from
    // neighbouring entries.
    if (eye.x > minf(v[0].x, v[1].x) && eye.x < maxf(v[0].x, v[1].x)) {
        Limit mid;
        pitchCornerLimit(eye.x, -(Z + 698.88f), 0.0f, -1.0f, W, H, t->y, &mid.x, &mid.z, &mid.flag);
        mid.x = eye.x;
        v[n++] = v[1];
        v[1] = mid;
    }
    const int before = n;
    vertex(X, Z, 0.0f, 1.0f);
    vertex(-X, Z, 0.0f, 1.0f);
    if (eye.x > minf(v[before].x, v[before + 1].x) && eye.x < maxf(v[before].x, v[before + 1].x)) {
        Limit mid;
        pitchCornerLimit(eye.x, Z + 698.88f, 0.0f, 1.0f, W, H, t->y, &mid.x, &mid.z, &mid.flag);
        mid.x = eye.x;
        v[n] = v[before + 1];
        v[before + 1] = mid;
        ++n;
    }
    struct Cross {
        bool has = false;
        float t1 = 0.0f, t2 = 0.0f;
        int edge = 0;
    } g[2];
    // The sign tells which way the outline bends at vertex k. Callers add n before going back by
    // one, so the index stays positive.
    auto turn = [&](int k) {
        const Limit& a = v[(k + n - 1) % n];
        const Limit& b = v[k % n];
        const Limit& c = v[(k + 1) % n];
        const float ex = c.x - b.x, ez = c.z - b.z, fx = b.x - a.x, fz = b.z - a.z;
        return ex * fz - ez * fx;
    };
    for (int i = 0; i < n; ++i) {
        const Limit& a = v[i];
        const Limit& b = v[(i + 1) % n];
        float t1, t2;
        if (!gameCameraCrossLines(t->x, t->z, eye.x, eye.z, a.x, a.z, b.x, b.z, &t1, &t2))
            continue;
        // Group 0 holds edges with at least one end on an outward-looking side, group 1 those with
        // both ends on the eye's own side.
        const int grp = (a.flag > 0.0f || b.flag > 0.0f) ? 0 : 1;
        Cross& G = g[grp];
        Cross& O = g[1 - grp];
        if (G.has && G.t2 >= 0.0f && G.t2 <= 1.0f)
            continue;
        if (i == 0 || t2 >= 0.0f) {
            G = {true, t1, t2, i};
            continue;
        }
        // t2 < 0 on a later edge.
        if (O.has && O.t2 > 1.0f) {
            // Two crossings that both miss their edges meet around a corner, and the bends at this
            // edge decide which group keeps its own.
            const float si = turn(i), sn = turn(i + 1), sp = turn(i - 1 + n);
            if (si < 0.0f || si * sn >= 0.0f || sp * si >= 0.0f) {
                G = {true, t1, t2, i};
                break;
            }
            O.has = false;
            if (!G.has)
                G = {true, t1, t2, i};
        } else if (!G.has) {
            G = {true, t1, t2, i};
        }
    }
    // An eye inside the widened pitch may leave a group without a crossing:
    // a missing group counts as no limit on its side.
    const float t0 = g[0].has ? g[0].t1 : 1.0f;
    const float t1g = g[1].has ? g[1].t1 : 0.0f;
    // The target is inside when the outward limit is at or beyond it and the near one at or before
    // it. A t0 of 0.8 means the line is crossed at 80% of the way, so the target is past it.
    if ((!g[0].has && !g[1].has) || (t0 >= 1.0f && t1g <= 1.0f)) {
        easeX = easeZ = 0;
        return;
    }
    const Cross* use;
    // The near side wins when its crossing lies beyond the target, or when both crossings come
    // before the target and the near one is farther along.
    if (g[1].has && (t1g > 1.0f || (t0 <= 1.0f && t1g <= 1.0f && t1g > t0)))
        use = &g[1];
    else
        use = g[0].has ? &g[0] : &g[1];
    const Limit& a = v[use->edge];
    const Limit& b = v[(use->edge + 1) % n];
    // Clamping holds the limit point on the edge even when the crossing lies past a corner.
    const float s = clampf(use->t2, 0.0f, 1.0f);
    const float lx = a.x + (b.x - a.x) * s, lz = a.z + (b.z - a.z) * s;
    // A shot that begins outside starts at almost full strength, with no visible slide.
    if (elapsed == 0.0f) {
        easeX = easeZ = 40;
    } else {
        if (easeX < 40)
            ++easeX;
        if (easeZ < 40)
            ++easeZ;
    }
    // A count of 1 puts the target halfway to the limit, 2 two thirds of the way, and 40 about
    // 98%, so the limit takes hold gradually after the target leaves the outline.
    t->x = (static_cast<float>(easeX) * lx + t->x) / (static_cast<float>(easeX) + 1.0f);
    t->z = (static_cast<float>(easeZ) * lz + t->z) / (static_cast<float>(easeZ) + 1.0f);
}
