// Goals: the nets, the frame collision and the goal-line watch.
#include "prg/game/ball/gameGoal.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/system/utility/sysMath.h"

namespace game {

// Handles what the goals do to the ball: the nets bend its motion, posts, bar and poles bounce it,
// and the goal-line watch notes where it passes the line. goalLineWatch sets a net mode, 1 for a
// ball through the mouth and 2 for one outside it, and ballStep takes such a mode to choose its
// triangle list. frameCollision sweeps the ball's last move and hands the first contact to a hit
// routine, which changes the Ball in place. Positions are in units of 1/256 metre with y pointing
// down, while the net code works in metres with y up.
std::int32_t gameBallToInt(float v);

namespace {

// One net triangle in table form. Corners are percentages of the goal's size, so values past 100
// lie outside the resting net; buildList turns them into metres. The push is in tenths of a unit,
// and damp is a factor per axis that multiplies the velocity.
struct NetRow {
    int id;
    float v[3][3];  // depth, drop, width
    float push[3];
    float damp[3];
    // Bit 1 marks the back, bits 2 and 4 the two sides and bit 8 the top. Rows with 9 carry two
    // bits, and ballStep tests the back bit first.
    int flags;
};

const NetRow kInner[28] = {
    {0, {{100, 100, -100}, {100, -100, 100}, {100, -100, -100}}, {-7, 0, 0}, {0.9f, 0.9f, 0.9f}, 1},
    {1, {{100, 100, -100}, {100, 100, 100}, {100, -100, 100}}, {-7, 0, 0}, {0.9f, 0.9f, 0.9f}, 1},
    {2, {{130, 130, -110}, {130, -130, 110}, {130, -130, -110}}, {-6, 0, 0}, {0.8f, 0.8f, 0.8f}, 1},
    {3, {{130, 130, -110}, {130, 130, 110}, {130, -130, 110}}, {-6, 0, 0}, {0.8f, 0.8f, 0.8f}, 1},
    {4, {{160, 160, -120}, {160, -160, 120}, {160, -160, -120}}, {-3, 0, 0}, {0.4f, 0.8f, 0.8f}, 1},
    {5, {{160, 160, -120}, {160, 160, 120}, {160, -160, 120}}, {-3, 0, 0}, {0.4f, 0.8f, 0.8f}, 1},
    {6, {{100, 100, 100}, {-100, -100, 100}, {100, -100, 100}}, {3, 0, -10}, {0.85f, 0.85f, 0.8f}, 4},
    {7, {{100, 100, 100}, {-100, 100, 100}, {-100, -100, 100}}, {3, 0, -10}, {0.85f, 0.85f, 0.8f}, 4},
    {8, {{130, 130, 110}, {-100, -100, 100}, {130, -130, 110}}, {3, 0, -10}, {0.85f, 0.85f, 0.8f}, 4},
    {9, {{130, 130, 110}, {-100, 100, 100}, {-100, -100, 100}}, {3, 0, -10}, {0.85f, 0.85f, 0.8f}, 4},
    {10, {{160, 160, 120}, {-100, -100, 100}, {160, -160, 120}}, {5, 0, -3}, {0.5f, 0.8f, 0.6f}, 4},
    {11, {{160, 160, 120}, {-100, 100, 100}, {-100, -100, 100}}, {5, 0, -3}, {0.5f, 0.8f, 0.6f}, 4},
    {12, {{-100, 100, -100}, {100, -100, -100}, {-100, -100, -100}}, {3, 0, 10}, {0.85f, 0.85f, 0.8f}, 2},
    {13, {{-100, 100, -100}, {100, 100, -100}, {100, -100, -100}}, {3, 0, 10}, {0.85f, 0.85f, 0.8f}, 2},
    {14, {{-100, 100, -100}, {130, -130, -110}, {-100, -100, -100}}, {3, 0, 10}, {0.85f, 0.85f, 0.8f}, 2},
    {15, {{-100, 100, -100}, {130, 130, -110}, {100, -100, -100}}, {3, 0, 10}, {0.85f, 0.85f, 0.8f}, 2},
    {16, {{-100, 100, -100}, {160, -160, -120}, {-100, -100, -100}}, {5, 0, 3}, {0.5f, 0.8f, 0.6f}, 2},
    {17, {{-100, 100, -100}, {160, 160, -120}, {160, -160, -120}}, {5, 0, 3}, {0.5f, 0.8f, 0.6f}, 2},
    {18, {{100, -100, -100}, {-100, -100, 100}, {-100, -100, -100}}, {1, 0, 0}, {0.9f, 0.9f, 0.9f}, 8},
    {19, {{100, -100, -100}, {100, -100, 100}, {-100, -100, 100}}, {1, 0, 0}, {0.9f, 0.9f, 0.9f}, 8},
    {20, {{130, -140, -110}, {-100, -100, 100}, {-100, -100, -100}}, {2, -1.5f, 0}, {0.8f, 0.9f, 0.85f}, 8},
    {21, {{130, -140, -110}, {130, -140, 110}, {-100, -100, 100}}, {2, -1.5f, 0}, {0.8f, 0.9f, 0.85f}, 8},
    {22, {{160, -180, -120}, {-100, -100, 100}, {-100, -100, -100}}, {0, -3, 0}, {0, 0.8f, 0.8f}, 8},
    {23, {{160, -180, -120}, {160, -180, 120}, {-100, -100, 100}}, {0, -3, 0}, {0, 0.8f, 0.8f}, 8},
    {24, {{135, 100, -100}, {160, 75, 100}, {160, 75, -100}}, {0, 12, 0}, {0.3f, 0.9f, 0.9f}, 1},
    {25, {{135, 100, -100}, {135, 100, 100}, {160, 75, 100}}, {0, 12, 0}, {0.3f, 0.9f, 0.9f}, 1},
    {26, {{150, 50, -120}, {0, -150, 120}, {0, -150, -120}}, {-7.5f, 0, 0}, {0.75f, 0.9f, 0.9f}, 9},
    {27, {{150, 50, -120}, {150, 50, 120}, {0, -150, 120}}, {-7.5f, 0, 0}, {0.75f, 0.9f, 0.9f}, 9},
};

// Three layers of the outside of the net, each a little further in than the one before. The ids
// repeat from layer to layer, so an id alone does not name a row here.
const NetRow kOuter[32] = {
    {0, {{80, 100, -100}, {40, -80, -90}, {4, -40, 0}}, {6, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {1, {{80, 100, -100}, {4, -40, 0}, {8, 100, 0}}, {6, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {2, {{8, 100, 0}, {4, -40, 0}, {40, -80, 90}}, {6, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {3, {{8, 100, 0}, {40, -80, 90}, {80, 100, 100}}, {6, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {0, {{70, 100, -90}, {30, -70, -85}, {0, -35, 0}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {1, {{70, 100, -90}, {0, -35, 0}, {0, 100, 0}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {2, {{0, 100, 0}, {0, -35, 0}, {30, -70, 85}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {3, {{0, 100, 0}, {30, -70, 85}, {70, 100, 90}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {0, {{60, 100, -80}, {20, -60, -80}, {-2, -30, 0}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {1, {{60, 100, -80}, {-2, -30, 0}, {-6, 100, 0}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {2, {{-6, 100, 0}, {-2, -30, 0}, {20, -60, 80}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {3, {{-6, 100, 0}, {20, -60, 80}, {60, 100, 80}}, {8, 0, 0}, {0.8f, 0.9f, 0.85f}, 1},
    {12, {{80, 100, 100}, {40, -80, 90}, {-100, -100, 100}}, {3, 0, 10}, {0.85f, 0.85f, 0.8f}, 4},
    {13, {{80, 100, 100}, {-100, -100, 100}, {-100, 100, 100}}, {3, 0, 10}, {0.85f, 0.85f, 0.8f}, 4},
    {12, {{70, 100, 90}, {30, -70, 85}, {-100, -100, 100}}, {3, 0, 10}, {0.85f, 0.9f, 0.8f}, 4},
    {13, {{70, 100, 90}, {-100, -100, 100}, {-100, 100, 100}}, {3, 0, 10}, {0.85f, 0.9f, 0.8f}, 4},
    {12, {{60, 100, 80}, {20, -60, 80}, {-100, -100, 100}}, {3, 0, 5}, {0.8f, 1, 0.8f}, 4},
    {13, {{60, 100, 80}, {-100, -100, 100}, {-100, 100, 100}}, {3, 0, 5}, {0.8f, 1, 0.8f}, 4},
    {18, {{-100, 100, -100}, {-100, -100, -100}, {40, -80, -90}}, {3, 0, -10}, {0.85f, 0.85f, 0.8f}, 2},
    {19, {{-100, 100, -100}, {40, -80, -90}, {80, 100, -100}}, {3, 0, -10}, {0.85f, 0.85f, 0.8f}, 2},
    {18, {{-100, 100, -100}, {-100, -100, -100}, {30, -70, -85}}, {3, 0, -10}, {0.85f, 0.9f, 0.8f}, 2},
    {19, {{-100, 100, -100}, {30, -70, -85}, {70, 100, -90}}, {3, 0, -10}, {0.85f, 0.9f, 0.8f}, 2},
    {18, {{-100, 100, -100}, {-100, -100, -100}, {20, -60, -80}}, {3, 0, -5}, {0.8f, 1, 0.8f}, 2},
    {19, {{-100, 100, -100}, {20, -60, -80}, {60, 100, -80}}, {3, 0, -5}, {0.8f, 1, 0.8f}, 2},
    {24, {{40, -80, -90}, {-100, -100, -100}, {-100, -100, 0}}, {1.5f, 2, 0}, {0.9f, 0.9f, 0.93f}, 8},
    {25, {{40, -80, -90}, {-100, -100, 0}, {4, -24, 0}}, {1.5f, 2, 0}, {0.9f, 0.9f, 0.93f}, 8},
    {26, {{4, -24, 0}, {-100, -100, 0}, {-100, -100, 100}}, {1.5f, 2, 0}, {0.9f, 0.9f, 0.93f}, 8},
    {27, {{4, -24, 0}, {-100, -100, 100}, {40, -80, 90}}, {1.5f, 2, 0}, {0.9f, 0.9f, 0.93f}, 8},
    {28, {{30, -70, -85}, {-100, -100, -100}, {-100, -100, 0}}, {4, 4, 0}, {0.9f, 0.85f, 0.92f}, 8},
    {29, {{30, -70, -85}, {-100, -100, 0}, {0, -7, 0}}, {4, 4, 0}, {0.9f, 0.85f, 0.92f}, 8},
    {30, {{0, -7, 0}, {-100, -100, 0}, {-100, -100, 100}}, {4, 4, 0}, {0.9f, 0.85f, 0.92f}, 8},
    {31, {{0, -7, 0}, {-100, -100, 100}, {30, -70, 85}}, {4, 4, 0}, {0.9f, 0.85f, 0.92f}, 8},
};

void sub(const float* a, const float* b, float* o)
{
    o[0] = a[0] - b[0];
    o[1] = a[1] - b[1];
    o[2] = a[2] - b[2];
}
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cross(const float* a, const float* b, float* o)
{
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
}

std::vector<NetTriangle> buildList(const NetRow* rows, int count)
{
    std::vector<NetTriangle> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        NetTriangle t;
        for (int k = 0; k < 3; ++k) {
            const float a = rows[r].v[k][0], b = rows[r].v[k][1], c = rows[r].v[k][2];
            // Maps the drop so that 100 is the ground (h = 0) and -100 is bar height (h = -1,
            // which ends as 2.5 metres up). The corner (100, 100, -100) becomes x 13440 + 495 =
            // 13935, y 0, z -951, or about (54.43, 0, -3.71) in metres.
            const float h = (b - 100.0f) / 200.0f;
            const float x = 13440.0f + ((1.0f - h) * 495.0f + h * 466.0f) * (a + 100.0f) / 200.0f;
            const float y = h * 640.0f;
            const float z = c / 100.0f * 951.0f;
            t.v[k][0] = x / 256.0f;
            t.v[k][1] = -y / 256.0f;
            t.v[k][2] = z / 256.0f;
        }
        float cb[3], ab[3], n[3];
        sub(t.v[2], t.v[1], cb);
        sub(t.v[0], t.v[1], ab);
        // The order of the corners decides which way the normal points, and ballStep reads that
        // sign to tell a ball leaving from one pressing in. Swapping two corners in a table row
        // would flip it.
        cross(cb, ab, n);
        const float len = std::sqrt(dot(n, n));
        for (int i = 0; i < 3; ++i) {
            // A triangle with no area gets a zero normal instead of a division by zero.
            t.normal[i] = len > 0.0f ? n[i] / len : 0.0f;
            t.push[i] = rows[r].push[i] / 10.0f / 256.0f;
            t.damping[i] = rows[r].damp[i];
        }
        t.flags = static_cast<std::uint32_t>(rows[r].flags);
        t.id = static_cast<std::uint32_t>(rows[r].id);
        out.push_back(t);
    }
    return out;
}

// Segment p -> q against a triangle: the parameter t in [0, 1) where it
// crosses, or false.
bool segmentCrosses(const NetTriangle& tri, const float* p, const float* q)
{
    float d[3], e1[3], e2[3], h[3], s[3], qq[3];
    sub(q, p, d);
    sub(tri.v[1], tri.v[0], e1);
    sub(tri.v[2], tri.v[0], e2);
    cross(d, e2, h);
    // The Möller-Trumbore test: a is the determinant, near zero when the segment runs parallel to
    // the triangle or the triangle has no area, and then there is no single crossing point.
    const float a = dot(e1, h);
    if (std::fabs(a) < 1e-9f)
        return false;
    const float f = 1.0f / a;
    sub(p, tri.v[0], s);
    // u and v are the crossing's weights along the two edges; it lies inside the triangle only if
    // neither is negative and their sum is at most 1.
    const float u = f * dot(s, h);
    if (u < 0.0f || u > 1.0f)
        return false;
    cross(s, e1, qq);
    const float v = f * dot(d, qq);
    if (v < 0.0f || u + v > 1.0f)
        return false;
    // An end point lying exactly on the triangle (t = 1) does not count as crossed.
    const float t = f * dot(e2, qq);
    return t >= 0.0f && t < 1.0f;
}

float unitsPerFrame()
{
    // ballStep divides by this and later multiplies by it, so it must be positive; a missing match
    // state or a value of zero or less gives 256.
    const MatchState* st = gameMatch();
    return (st != nullptr && st->clock.unitsPerFrame > 0.0f) ? st->clock.unitsPerFrame : 256.0f;
}

// A LAN match halves the net's push.
bool isLanMatch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->network != 0;
}

}  // namespace

const std::vector<NetTriangle>& NetHolder::list() const
{
    // Each list is built once, on the first call, and then shared by all holders. The returned
    // reference stays valid after the holder is gone.
    static const std::vector<NetTriangle> inner = buildList(kInner, 28);
    static const std::vector<NetTriangle> outer = buildList(kOuter, 32);
    return which == 1 ? inner : outer;
}

Goal::~Goal()
{
    // The goal owns both net holders.
    delete innerNet;
    delete outerNet;
}

// Returns null when the goal's own memory cannot be had, so the caller must check, and it must
// delete the goal it gets.
Goal* Goal::create(std::int32_t s) { return new (std::nothrow) Goal(s); }

// ------------------------------------------------------------ nets

void Goal::ballStep(BallMotion* m, std::int32_t netMode)
{
    if (m == nullptr)
        return;
    if (netMode == 0) {
        // Out of the nets the contact flag is cleared, so the next touch counts as a new hit.
        inNet = 0;
        return;
    }
    const float u = unitsPerFrame();
    // The triangles are laid out for the goal at positive x. For side 1 the ball's x and x speed
    // are flipped on the way in and flipped back on the way out.
    const float mirror = side == 1 ? -1.0f : 1.0f;
    float p[3] = {m->x / 256.0f * mirror, -m->y / 256.0f, m->z / 256.0f};
    float v[3] = {static_cast<float>(gameAngleX(m->dir, m->speed)) / u * mirror, -m->vspeed / u,
                  static_cast<float>(gameAngleZ(m->dir, m->speed)) / u};
    float anchor[3];
    if (netMode == 1) {
        // Inside the goal the anchor is a fixed point in front of the back net, 1.25 metres up. If
        // the line from it to the ball passes through a triangle, the ball has pushed beyond the
        // net there.
        anchor[0] = 13673.0f / 256.0f;
        anchor[1] = 320.0f / 256.0f;
        anchor[2] = 0.0f;
    } else {
        // Outside, the anchor lies on the ray from a base point in front of the goal through the
        // ball, 7.43 metres (1902 units) from the base. A crossing then means that the net lies
        // between that anchor and the ball.
        const float base[3] = {13129.333f / 256.0f, -426.667f / 256.0f, 0.0f};
        float d[3];
        sub(p, base, d);
        const float len = std::sqrt(dot(d, d));
        if (len == 0.0f)
            return;
        for (int i = 0; i < 3; ++i)
            anchor[i] = base[i] + d[i] / len * 7.4296875f;
    }
    float seg[3];
    sub(p, anchor, seg);
    if (dot(seg, seg) == 0.0f)
        return;
    const std::vector<NetTriangle>& list = (netMode == 1 ? innerNet : outerNet)->list();
    const float pushScale = isLanMatch() ? 0.4f : 0.8f;
    bool crossed = false;
    std::int32_t hitKind = 0;
    for (const NetTriangle& t : list) {
        if (!segmentCrosses(t, anchor, p))
            continue;
        // The effects add up: each crossed triangle pushes and damps the velocity already changed
        // by the ones before it, so the order of the table matters.
        crossed = true;
        for (int i = 0; i < 3; ++i)
            v[i] += t.push[i] * pushScale;
        // Tested after the push. A ball moving out along the normal keeps nearly all its speed:
        // damping 0.9 becomes (0.9 + 49) / 50 = 0.998, so the net does not hold back what it has
        // just thrown out.
        const bool away = dot(v, t.normal) >= 0.0f;
        for (int i = 0; i < 3; ++i)
            v[i] *= away ? (t.damping[i] + 49.0f) / 50.0f : t.damping[i];
        if ((t.flags & 1u) != 0)
            hitKind = netMode == 1 ? 11 : 8;
        else if ((t.flags & 6u) != 0)
            hitKind = netMode == 1 ? 9 : 6;
        else if ((t.flags & 8u) != 0)
            hitKind = netMode == 1 ? 10 : 7;
    }
    // Here v[1] is positive upward. State 1 is flight, so a ball lifted by the net is not treated
    // as rolling by the next step.
    if (crossed && v[1] > 0.0f)
        m->state = 1;
    if (hitKind != 0) {
        // Counts entries into the net, not frames of contact: a ball that stays in it for ten
        // frames adds one.
        if (inNet == 0)
            ++netHitsPosted;
        inNet = 1;
        lastHitKind = hitKind;
    } else {
        inNet = 0;
    }
    // The position goes back as it came in, since only the velocity was changed.
    m->x = p[0] * 256.0f * mirror;
    m->y = -p[1] * 256.0f;
    m->z = p[2] * 256.0f;
    v[0] *= mirror;
    m->vspeed = -v[1] * u;
    // Back from metres to pitch speeds. With no horizontal motion left there is no angle to take,
    // so the old direction stays. The factor 256 below keeps the fraction of slow parts: 0.6
    // becomes 153 instead of 0.
    const float hx = v[0] * u, hz = v[2] * u;
    m->speed = gameBallToInt(std::sqrt(hx * hx + hz * hz));
    if (hx != 0.0f || hz != 0.0f)
        m->dir = gameAngleOfVector(gameBallToInt(hx * 256.0f), gameBallToInt(-hz * 256.0f));
}

// Works out the net's push for a ball at p, in pitch units, with radius r. False means no push,
// and out is then left untouched; out may be null. A goalIndex other than 0 or 1 still fills out
// but sends nothing.
bool Goal::pushNet(const float* p, std::int32_t goalIndex, float r, std::int32_t netMode, std::int32_t flag,
                   gameNetPush* out)
{
    // A position that is not finite would reach the drawn net as NaN.
    if (p == nullptr || netMode == 0 || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) ||
        !std::isfinite(r))
        return false;
    // How far beyond the goal's box the ball may be and still move the net. With mode 2 and r =
    // 28, |x| must lie between 13316.9 and 14058.1.
    const float m = netMode == 2 ? 95.1f : 475.5f;
    const float ax = std::fabs(p[0]), ay = std::fabs(p[1]), az = std::fabs(p[2]);
    if (ax < 13440.0f - r - m || ax > 13935.0f + r + m || ay > 640.0f + r + m || az > 951.0f + r + m)
        return false;
    gameNetPush push;
    push.ball[0] = p[0] / 256.0f;
    push.ball[1] = -p[1] / 256.0f;
    push.ball[2] = p[2] / 256.0f;
    if (netMode == 1) {
        // Inside, the anchor sits just behind the goal line at the ball's own height and width,
        // clamped so that it stays clear of ground, bar and posts.
        push.anchor[0] = p[0] >= 0.0f ? 52.68203f : -52.68203f;
        push.anchor[1] = std::fmin(std::fmax(push.ball[1], 0.5f), 1.0f);
        push.anchor[2] = std::fmin(std::fmax(push.ball[2], -2.6004f), 2.6004f);
    } else {
        // The pitch's y points down, so the base point (13129.33, 426.67, 0)
        // lies below the ground in metres, as the ball's outer query has it.
        push.anchor[0] = (p[0] >= 0.0f ? 13129.33f : -13129.33f) / 256.0f;
        push.anchor[1] = -426.67f / 256.0f;
        push.anchor[2] = 0.0f;
    }
    float d[3];
    sub(push.ball, push.anchor, d);
    push.distance = std::sqrt(dot(d, d));
    // A ball exactly on the anchor has no direction, so it gets a zero vector.
    for (int i = 0; i < 3; ++i)
        push.direction[i] = push.distance > 0.0f ? d[i] / push.distance : 0.0f;
    push.radius = r * 1.1f / 256.0f;
    push.byte = flag == 0 ? 1 : 0;
    if (out != nullptr)
        *out = push;
    // The push goes to the stadium as a kind-0 goal-net command; the net
    // takes its impulse, and the command releases it when nobody did.
    if (goalIndex >= 0 && goalIndex < 2)
        if (sysActor* router = dsRouterGet()) {
            // The request points at this command on the stack. Both end with this block, so a
            // receiver must not keep the pointer.
            stGoalnetCommand command(goalIndex, 0,
                                     new stGoalnetImpulse(push.anchor, push.ball, push.radius, goalIndex));
            stGoalnetRequest request;
            request.command = &command;
            request.value = push.byte;
            zqNode::sendMessageEx(router, true, request.code, &request);
        }
    // True says that the ball was near enough to push, even if there was no router to send the
    // command to.
    return true;
}

// ------------------------------------------------------------ frame

void Goal::reflect(std::uint16_t* n, std::uint16_t* d, std::int32_t* s, std::int32_t k)
{
    std::uint16_t nn = *n, dd = *d;
    const bool turned = std::abs(static_cast<int>(nn) - static_cast<int>(dd)) > 32768;
    if (turned) {
        nn = static_cast<std::uint16_t>(nn + 32768);
        dd = static_cast<std::uint16_t>(dd + 32768);
    }
    // Turns the picture so that the normal lies at 16384, a quarter turn. A head-on ball, whose
    // reversed direction equals the normal, then has no tangential part.
    const auto e = static_cast<std::uint16_t>(dd - nn + 16384);
    std::int32_t sp = *s;
    // Only 70% of the speed above 12288 counts: 22288 becomes 12288 + 7000 = 19288.
    if (sp >= 12288)
        sp = 12288 + ((sp - 12288) * 7) / 10;
    const float a = static_cast<float>(gameAngleX(e, sp));
    // The normal part loses 40% while the tangential part is kept, so a glancing ball leaves
    // flatter than it came. k adds 160 per unit to the normal part; hitPost passes 0.
    const float b = static_cast<float>(gameAngleZ(e, sp)) * 0.6f + static_cast<float>(k * 160);
    // (a, b) are the tangential and the normal part of the reversed motion
    // seen from the normal; the angle is taken with our axis order, so that a
    // ball meeting the normal head-on goes straight back along it.
    const std::uint16_t u = gameAngleOfVector(-gameBallToInt(a), -gameBallToInt(b));
    if (turned)
        nn = static_cast<std::uint16_t>(nn + 32768);
    *n = nn;
    *d = static_cast<std::uint16_t>(nn + u - 16384);
    *s = gameBallToInt(std::sqrt(a * a + b * b));
}

// Records a touch of the post (kind 1) or bar (kind 2). It overwrites spin and curl and may raise
// the speed, so hitPost and hitBar call it first and set their own values afterwards.
void Goal::frameHit(Ball* ball, std::int32_t kind)
{
    MatchState* st = gameMatch();
    if (st != nullptr)
        st->ballControllerId = gameNoneId;
    const std::int32_t r = static_cast<std::int32_t>(gameMatchRandom(2048));
    ball->spin = gameRandomPercent(50) ? -r : r;
    if (ball->speed < 2048)
        ball->speed = 2048;
    ball->setLastToucher(13);
    ball->frameHitKind = kind;
    ball->curl = 0;
    gameTeamWorkSet(8.0f);
    // frameCollision ignores the support poles while this is not zero, so the rebound does not
    // strike one at once.
    ball->contactDelay = 1;
    ball->landingPoint[0] = 32767.0f;
    ball->recordBallAsKicker();
    // The players' AI hears of the hit as a restart of play by the ball
    // itself: reason 1 off a post, 2 off the crossbar.
    if (st != nullptr)
        st->aiDecision.setMatchRestart(kind, nullptr);
}

namespace {

// The short difference of two angles, 0..32768.
std::int32_t shortDiff(std::uint16_t a, std::uint16_t b)
{
    // The 16-bit subtraction wraps, so angles on both sides of zero compare rightly: 100 and 65000
    // differ by 636.
    const auto d = static_cast<std::uint16_t>(a - b);
    return d > 32768 ? 65536 - d : d;
}

void moveAlong(Ball* b, float units)
{
    b->pos[0] += gameAngleXf(b->dir, units);
    b->pos[2] += gameAngleZf(b->dir, units);
}

// Turn of `from` toward `to` by at most `limit`.
std::uint16_t turnToward(std::uint16_t to, std::uint16_t from, std::int32_t limit)
{
    // Read as a signed 16-bit value, the difference is the shorter way round. From 65000 toward
    // 1000 it is +1536; with a limit of 500 the result is 65500.
    const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from));
    if (std::abs(static_cast<int>(d)) <= limit)
        return to;
    return static_cast<std::uint16_t>(d > 0 ? from + limit : from - limit);
}

// The curl of a ball the frame has turned hard: 144 when it came straight
// back, else less the faster and the more along the goal line it leaves.
void curlAfterTurn(Ball* b, std::uint16_t before)
{
    const std::uint16_t d = b->dir;
    // Within 256 of an exact reversal there is no side to bend to, so curlLeft keeps its value.
    // The step divides by curl, which makes 144 a weak bend.
    if (shortDiff(d, static_cast<std::uint16_t>(before + 32768)) < 256) {
        b->curl = 144;
        return;
    }
    const auto turn = static_cast<std::int16_t>(static_cast<std::uint16_t>(d - before));
    const std::int32_t xp = std::abs(gameAngleX(d, b->speed)), zp = std::abs(gameAngleZ(d, b->speed));
    // Motion in x weighs three times as much as motion in z. A ball at 1024 straight along x gives
    // t = 24 and curl 72. The cap of 72 keeps curl at 24 or more, so it can neither reach zero nor
    // wrap below it.
    const std::int64_t t = (static_cast<std::int64_t>(3 * xp + zp) * b->speed * 25 / 32768) / 100;
    b->curl = static_cast<std::uint16_t>(96 - std::min<std::int64_t>(t, 72));
    // The ball goes on bending the way the frame turned it, as the step adds to dir when curlLeft
    // is set.
    b->curlLeft = turn > 0 ? 1 : 0;
}

void hitPost(Ball* b, float ax, float az)
{
    // ax and az are the post's centre with their signs, so the offset points from the post to the
    // ball and serves as the normal.
    const float ox = b->pos[0] - ax, oz = b->pos[2] - az;
    std::uint16_t n = gameAngleOfVector(gameBallToInt(ox), gameBallToInt(-oz));
    const std::uint16_t before = b->dir;
    // reflect expects the reversed direction of travel, pointing back to where the ball came from.
    std::uint16_t d = static_cast<std::uint16_t>(before + 32768);
    std::int32_t s = b->speed;
    Goal::reflect(&n, &d, &s, 0);
    // The vertical motion loses like the horizontal one; a slow one is kept
    // off the ground.
    float v = b->vspeed;
    if (std::fabs(v) < 1024.0f)
        v += 1024.0f;
    b->vspeed = v * 7.0f / 10.0f;
    b->dir = d;
    moveAlong(b, 4.0f);
    const float px = b->pos[0] - ax, pz = b->pos[2] - az;
    const float dist = std::sqrt(px * px + pz * pz);
    // If the short move was not enough, the ball is set 44 units from the centre, outside the 40
    // that frameCollision tests. An offset of (24, 18), length 30, becomes (35.2, 26.4). At
    // distance zero there is no direction to move in.
    if (dist < 40.0f && dist > 0.0f) {
        b->pos[0] = ax + px / dist * 44.0f;
        b->pos[2] = az + pz / dist * 44.0f;
    }
    Goal::frameHit(b, 1);
    // A second loss on top of reflect's. A head-on ball at 20480 counts as 18022, leaves reflect
    // at about 10813 and ends at about 7569.
    b->speed = s * 7 / 10;
    b->spin = 0;
    const auto turn = static_cast<std::int16_t>(static_cast<std::uint16_t>(d - before));
    // A turn of up to 8192, an eighth of a circle, is a glance: spin comes from a quarter of the
    // vertical speed, signed by the side of the turn. Harder turns get curl instead.
    if (std::abs(static_cast<int>(turn)) <= 8192) {
        const std::int32_t sz = std::min(gameBallToInt(std::fabs(b->vspeed)) / 4, 10240);
        b->spin = turn >= 0 ? sz : -sz;
    } else {
        curlAfterTurn(b, before);
    }
}

void hitBar(Ball* b, float ax)
{
    // The normal lies in the vertical plane through the bar (x and height).
    const float ox = b->pos[0] - ax, oh = -(b->pos[1] + 640.0f);
    const float len = std::sqrt(ox * ox + oh * oh);
    // A ball exactly on the bar's centre has no offset, so it is sent back toward the pitch.
    const float nx = len > 0.0f ? ox / len : (ax > 0.0f ? -1.0f : 1.0f);
    const float nh = len > 0.0f ? oh / len : 0.0f;
    float vx = static_cast<float>(gameAngleX(b->dir, b->speed));
    const float vz = static_cast<float>(gameAngleZ(b->dir, b->speed));
    float vh = -b->vspeed;
    const float dn = vx * nx + vh * nh;
    // Mirrors the velocity only if it points into the bar; a ball already moving away keeps its
    // course. With nx = -1 and vx = 8000, dn is -8000 and vx becomes -8000.
    if (dn < 0.0f) {
        vx -= 2.0f * dn * nx;
        vh -= 2.0f * dn * nh;
    }
    // Only the vertical part loses 30%, since the horizontal speed is taken from vx and vz as they
    // stand.
    vh = vh * 7.0f / 10.0f;
    const std::uint16_t before = b->dir;
    if (vx != 0.0f || vz != 0.0f)
        b->dir = gameAngleOfVector(gameBallToInt(vx), gameBallToInt(-vz));
    b->vspeed = -vh;
    b->pos[0] += nx * 4.0f;
    b->pos[1] -= nh * 4.0f;
    const float px = b->pos[0] - ax, ph = -(b->pos[1] + 640.0f);
    const float dist = std::sqrt(px * px + ph * ph);
    // The same push out to 44 units as at a post, but in x and height.
    if (dist < 40.0f && dist > 0.0f) {
        b->pos[0] = ax + px / dist * 44.0f;
        b->pos[1] = -640.0f - ph / dist * 44.0f;
    }
    Goal::frameHit(b, 2);
    const std::int32_t size = gameBallToInt(std::sqrt(vx * vx + vz * vz));
    b->speed = size;
    const auto turn = static_cast<std::int16_t>(static_cast<std::uint16_t>(b->dir - before));
    // Below this turn the random spin from frameHit stays.
    if (std::abs(static_cast<int>(turn)) > 6144) {
        const std::int32_t s = std::min(size / 4, 10240);
        b->spin = turn >= 0 ? s : -s;
    }
    // A ball glancing off the top or the underside of the bar that goes back
    // the way it came takes curl as off a post.
    const std::uint16_t na = gameAngleOfVector(gameBallToInt(nx * 256.0f), gameBallToInt(nh * 256.0f));
    // True when the normal lies within 45 degrees of straight up or down: 16384 and 49152 are the
    // two vertical directions, each with 8192 to either side.
    const bool acrossBar = (na >= 8192 && na <= 24576) || (na >= 40960 && na <= 57344);
    if (acrossBar && shortDiff(b->dir, before) > 16384)
        curlAfterTurn(b, before);
}

// A pole turns the ball by chance as well as by angle. The new direction starts from straight back
// and swings toward nearly straight on; the more off-centre the contact, the further it swings.
void hitPole(Ball* b, float px, float pz, bool support)
{
    const std::uint16_t n = gameAngleOfVector(gameBallToInt(b->pos[0] - px), gameBallToInt(-(b->pos[2] - pz)));
    const auto r = static_cast<std::uint16_t>(b->dir + 32768);
    const std::int32_t u = shortDiff(n, r);
    // The far end of that swing: the old direction turned by 4096 to the side on which the ball
    // met the pole, so it passes on that side.
    const std::uint16_t d0 = static_cast<std::uint16_t>(n - b->dir + 32768) > 32768
                                 ? static_cast<std::uint16_t>(b->dir + 4096)
                                 : static_cast<std::uint16_t>(b->dir - 4096);
    std::int32_t t;
    if (!support) {
        // t is how far the ball may swing from straight back. With u = 8000 and draws of 2000 and
        // 5 it is 10000 * 18 / 10 = 18000. Any t of 28672 or more reaches d0.
        t = static_cast<std::uint16_t>(static_cast<std::int32_t>(gameMatchRandom(8192)) + u);
        t = std::min(t, 18432);
        t = t * (13 + static_cast<std::int32_t>(gameMatchRandom(11))) / 10;
    } else {
        t = static_cast<std::uint16_t>(static_cast<std::int32_t>(gameMatchRandom(4096)) + 2 * u + 6144);
        if (t < 28672)
            t = t * (14 + static_cast<std::int32_t>(gameMatchRandom(4))) / 10;
        // Large swings off a support are drawn again from 20480 upward, which also bounds the curl
        // below.
        if (t > 20480)
            t = 20480 + static_cast<std::int32_t>(gameMatchRandom(6144));
        b->curlLeft = static_cast<std::uint16_t>(d0 - r) <= 32768 ? 1 : 0;
        // The further the swing, the smaller the value and the stronger the bend: t = 20480 gives
        // 144 - 80 = 64.
        b->curl = static_cast<std::uint16_t>(144 - (t >> 8));
    }
    const std::uint16_t nd = turnToward(d0, r, t);
    // The sharper the turn from the old course, the more speed it costs. Off a support, a turn of
    // 16384 leaves about 62%.
    const std::int32_t c = shortDiff(nd, b->dir);
    if (!support)
        b->speed = static_cast<std::int32_t>(b->speed - static_cast<std::int64_t>(c) * b->speed / 28672);
    else
        b->speed = gameBallToInt(static_cast<float>(b->speed) -
                                 static_cast<float>(static_cast<std::int64_t>(c) * b->speed / 32768) / 1.3f);
    b->dir = nd;
    moveAlong(b, support ? 4.0f : 3.0f);
    b->setLastToucher(13);
    b->frameHitKind = support ? 4 : 3;
    if (support)
        b->contactDelay = 2;
}

// In 64 bits: a ball high above the goal or far past it squares beyond 32 bits,
// and a wrapped square could read as touching the frame.
std::int64_t sq(float a)
{
    // The distance is cut to whole units before squaring, so 40.9 counts as 40 and still touches a
    // radius of 40.
    const std::int64_t v = gameBallToInt(a);
    return v * v;
}

}  // namespace

void Goal::frameCollision()
{
    const Manager* m = Manager::current();
    if (m != nullptr)
        frameCollision(m->ball);
}

void Goal::frameHit(std::int32_t kind)
{
    const Manager* m = Manager::current();
    if (m != nullptr && m->ball != nullptr)
        frameHit(m->ball, kind);
}

void Goal::frameCollision(Ball* b)
{
    // A post reaches down to 13440 - 40 = 13400, so a ball short of 13398 touches nothing here and
    // the sweep is spared.
    if (b == nullptr || std::fabs(b->pos[0]) < 13398.0f)
        return;
    const MatchState* st = gameMatch();
    if (st != nullptr && st->status.byte(MatchStatus::kKeeperHolds) != 0)
        return;
    // The sweep needs the newest history entry to be the ball's place before this move; if it
    // already held the current one, all samples would fall on one point.
    const float* p = b->posHistory[0];
    const float c[3] = {b->pos[0], b->pos[1], b->pos[2]};
    const bool holderIsPlayer = st != nullptr && gameIsPlayerId(&st->ballHolderId);
    // 128 samples from just after the old place to the new one, so that a fast ball cannot jump
    // over a post: a move of 256 units is tested every 2 units.
    for (int d = 1; d <= 128; ++d) {
        const float q[3] = {(p[0] * static_cast<float>(128 - d) + c[0] * static_cast<float>(d)) / 128.0f,
                            (p[1] * static_cast<float>(128 - d) + c[1] * static_cast<float>(d)) / 128.0f,
                            (p[2] * static_cast<float>(128 - d) + c[2] * static_cast<float>(d)) / 128.0f};
        const float ax = std::fabs(q[0]), az = std::fabs(q[2]), h = std::fabs(q[1]);
        const float sx = q[0] >= 0.0f ? 1.0f : -1.0f, sz = q[2] >= 0.0f ? 1.0f : -1.0f;
        // The ball is put back to the sample where it touched before the hit routine takes its
        // normal. Only the first contact counts, as each branch returns.
        const auto put = [&]() {
            b->pos[0] = q[0];
            b->pos[1] = q[1];
            b->pos[2] = q[2];
        };
        // Post and bar share the corner along a diagonal, height = |z| - 311. At |z| = 940, a
        // contact below 629 belongs to the post and one above it to the bar, so the two do not
        // compete.
        if (sq(ax - 13440.0f) + sq(az - 951.0f) <= 1600 && q[1] > -676.0f && h < az - 311.0f) {
            put();
            hitPost(b, sx * 13440.0f, sz * 951.0f);
            return;
        }
        // A ball held by a player passes the bar, though posts and poles still stop it.
        if (sq(ax - 13440.0f) + sq(q[1] + 640.0f) <= 1600 && !holderIsPlayer && az < 991.0f && h > az - 311.0f) {
            put();
            hitBar(b, sx * 13440.0f);
            return;
        }
        if (sq(ax - 13465.0f) + sq(az - 8729.0f) <= 1024 && q[1] > -384.0f) {
            put();
            hitPole(b, sx * 13465.0f, sz * 8729.0f, false);
            return;
        }
        // hitPole sets contactDelay after this contact, so the same support is not struck again
        // until the delay has run out.
        if (b->contactDelay == 0 && sq(ax - 14200.0f) + sq(az - 1112.0f) <= 1600 && q[1] > -704.0f) {
            put();
            hitPole(b, sx * 14200.0f, sz * 1112.0f, true);
            return;
        }
    }
}

// Tells whether the frame is in the way of a point, without changing the ball: 1 if the point
// touches a post or the bar, or if the line from the ball to it is cut off by the goal's side.
std::int32_t Goal::frameHitTest(float x, float y, float z)
{
    const float ax = std::fabs(x), az = std::fabs(z);
    if (ax <= 13388.0f || y <= -692.0f)
        return 0;
    if (ax <= 13492.0f && az <= 991.0f) {
        const float px = ax - 13440.0f, pz = az - 951.0f;
        const float bx = ax - 13440.0f, by = y + 640.0f;
        // The bar is tested with a radius of 37.6 (1413.76 is its square), a post with 40.
        if (px * px + pz * pz <= 1600.0f || bx * bx + by * by <= 1413.76f)
            return 1;
    }
    const Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 0;
    const float* bp = m->ball->pos;
    const float g = std::fabs(std::fabs(bp[2]) - 951.0f);
    const float f = std::fabs(az - 951.0f);
    // A negative product means that ball and point lie on opposite sides of the plane |z| = 951
    // through the post.
    if ((std::fabs(bp[2]) - 951.0f) * (az - 951.0f) < 0.0f && f + g > 0.0f) {
        // The x where the line between them meets that plane. With the ball at 13300, 300 units
        // from it, and the point at 13500, 100 units beyond, it is 13450, which is past 13425 and
        // so blocked.
        const float cx = std::fabs((f * bp[0] + x * g) / (f + g));
        if (cx > 13425.0f)
            return 1;
    }
    return 0;
}

// ------------------------------------------------------------ goal line

bool gameInGoalMouth(float y, float z) { return -y >= 0.0f && -y <= 640.0f && std::fabs(z) <= 951.0f; }

bool gameLineCrossFactor(float line, float c, float l, float* t)
{
    const float den = std::fabs(c) - std::fabs(l);
    if (den == 0.0f)
        return false;
    *t = (line - std::fabs(l)) / den;
    return true;
}

// Compares the ball's place with the one kept from the previous call, so it has to see each move
// in turn: a skipped move would make the crossing point less exact.
void Ball::goalLineWatch()
{
    const float* l = linePrevPos;
    const float c[3] = {pos[0], pos[1], pos[2]};
    const float d[3] = {c[0] - l[0], c[1] - l[1], c[2] - l[2]};
    const float cx = std::fabs(c[0]), lx = std::fabs(l[0]);
    float t = 0.0f;
    // The mode is decided only at the moment of crossing and holds until the ball is back short of
    // 13412. One that went round a post therefore stays in mode 2 behind the goal.
    if (cx >= 13412.0f && lx < 13412.0f) {
        if (gameLineCrossFactor(13412.0f, c[0], l[0], &t))
            netMode = gameInGoalMouth(l[1] + t * d[1], l[2] + t * d[2]) ? 1 : 2;
    } else if (cx < 13412.0f) {
        netMode = 0;
    }
    // Set only in the call that sees the crossing, while overLine stays set until the ball comes
    // back.
    overLineThisFrame = 0;
    if (cx >= 13483.0f && lx < 13483.0f) {
        if (gameLineCrossFactor(13483.0f, c[0], l[0], &t)) {
            overLine = 1;
            overLineThisFrame = 1;
            // Stored as positive for both ends; gameBallGoalKind tells them apart by the sign of
            // the ball's x.
            lineCrossPoint[0] = 13483.0f;
            lineCrossPoint[1] = l[1] + t * d[1];
            lineCrossPoint[2] = l[2] + t * d[2];
        }
    } else if (cx < 13483.0f) {
        overLine = 0;
    }
    // l points at this same array, so it may be overwritten only after both crossings are worked
    // out.
    linePrevPos[0] = c[0];
    linePrevPos[1] = c[1];
    linePrevPos[2] = c[2];
    linePrevPos[3] = 1.0f;
}

int gameBallGoalKind(const Ball* b)
{
    if (b == nullptr || b->overLine == 0)
        return 0;
    // Judged by where the ball crossed the line, not by where it is now, so its later movement in
    // the net does not change the answer. The result is 7 at positive x, 8 at the other end and 0
    // for no goal.
    if (!gameInGoalMouth(b->lineCrossPoint[1], b->lineCrossPoint[2]))
        return 0;
    return b->pos[0] > 0.0f ? 7 : 8;
}

}  // namespace game
