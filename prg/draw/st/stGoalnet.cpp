/*
 * Reads each goal's cloth block, ties its points to the vertices of the net model and simulates
 * the cloth. Set-up runs in a fixed order: cloth data, rest positions, triangles, then the
 * simulation lists that depend on all three. After that, each update steps the cloth and then
 * applies the waiting impulses, and the next draw copies the point positions into the vertex
 * buffer. The point records are the shared state: the simulation moves their current positions and
 * the mesh object reads them. Points and links carry sleep marks that stop the work once the net
 * hangs still, until an impulse hits.
 */
#include "prg/draw/st/stGoalnet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"

namespace {

constexpr std::uint8_t kFuncLessEqual = 7;

float len3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// Returns false in every case, so a reader can report and leave in one statement; the message is
// dropped when the caller passed no string.
bool fail(std::string* error, const char* what)
{
    if (error != nullptr)
        *error = what;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- lists

bool stGoalnetLinkList::holds(std::int32_t a, std::int32_t b) const
{
    // A link counts in both directions, so 3-7 also matches 7-3. The search is linear, which makes
    // building a list quadratic in its links.
    for (const stGoalnetClothPointLink& l : links)
        if ((l.a == a && l.b == b) || (l.a == b && l.b == a))
            return true;
    return false;
}

// Splits the net into four columns along z and two rows at y = 2, so only buckets 4 to 7 and 13 to
// 16 are ever chosen. A point at y = 2.5, z = 0 falls in column 2 of the high row, bucket 5; at y
// = 1 the same column gives bucket 14.
int stGoalnetClothPointTriList::bucketFor(float y, float z)
{
    constexpr float kInner = 1.1144531692843884f;
    constexpr float kOuter = -3.343359286431223f;
    int column;
    if (z < kOuter)
        column = 0;
    else if (z < -kInner)
        column = 1;
    else if (z <= kInner)
        column = 2;
    else
        column = 3;
    static constexpr int kHigh[4] = {7, 4, 5, 6};
    static constexpr int kLow[4] = {16, 13, 14, 15};
    return y > 2.0f ? kHigh[column] : kLow[column];
}

// ---------------------------------------------------------------- command

stGoalnetCommand::~stGoalnetCommand()
{
    // takeImpulse clears the pointer, so an impulse handed to a net is not released a second time
    // here.
    if (impulse != nullptr)
        impulse->release();
}

// ---------------------------------------------------------------- handle

stGoalnetHandle::~stGoalnetHandle()
{
    // The queue holds plain pointers, so its impulses must be released before the deque goes.
    releaseAll();
    delete buckets;
    delete links1;
    delete links2;
    delete points;
}

void stGoalnetHandle::releaseAll()
{
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    while (!queue.empty()) {
        stGoalnetImpulse* i = queue.front();
        queue.pop_front();
        i->release();
    }
}

std::size_t stGoalnetHandle::waiting() const
{
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    return queue.size();
}

// Checks the whole block while filling local tables and moves them into the handle only at the
// end, so a failure at any point leaves no points and no queue. The block starts with the point
// count, the offset of the neighbour table and four group words, 24 bytes together.
bool stGoalnetHandle::readClothData(const std::uint8_t* block, std::size_t size, std::string* error)
{
    count = 0;
    records.clear();
    neighbours.clear();
    hasQueue = false;
    if (block == nullptr || size < 24)
        return fail(error, "cloth block shorter than its header");
    const std::int32_t n = static_cast<std::int32_t>(stRead32(block));
    // Every point needs at least a group record (8 bytes) and a neighbour
    // count (4 bytes).
    if (n < 0 || std::uint64_t(n) * 12u > size)
        return fail(error, "cloth point count does not fit the block");
    std::vector<stGoalnetPointRecord> recs(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(n), 0);
    // The header words name groups 1, 0, 2 and 3 in this order.
    static constexpr std::int32_t kGroupAt[4] = {1, 0, 2, 3};
    for (int w = 0; w < 4; ++w) {
        // The group words are signed offsets counted from byte 8. The word each one leads to holds
        // the group's start, counted from the start of the block. A value of 16 thus reads the
        // word at byte 24.
        const std::int64_t d = static_cast<std::int32_t>(stRead32(block + 8 + 4 * w));
        const std::int64_t wordAt = 8 + d;
        if (wordAt < 0 || std::uint64_t(wordAt) + 4 > size)
            return fail(error, "cloth group word outside the block");
        std::uint64_t at = stRead32(block + wordAt);
        // A group is a run of records ended by index -1. Each pass moves on by at least 8 bytes,
        // so a run without an end mark stops at the size check.
        for (;;) {
            if (at + 4 > size)
                return fail(error, "cloth group runs past the block");
            const std::int32_t index = static_cast<std::int32_t>(stRead32(block + at));
            if (index == -1)
                break;
            if (index < 0 || index >= n)
                return fail(error, "cloth point index outside the cloth");
            if (at + 8 > size)
                return fail(error, "cloth group runs past the block");
            const std::uint64_t v = stRead32(block + at + 4);
            // Dividing the bytes left, instead of multiplying the count, keeps a huge count from
            // overflowing. With 40 bytes left, at most two 16-byte entries fit. The check before
            // it keeps the subtraction from going below zero.
            if (v > (size - at - 8) / 16)
                return fail(error, "cloth vertex list runs past the block");
            if (seen[index] != 0)
                return fail(error, "cloth point stands in two groups");
            seen[index] = 1;
            stGoalnetPointRecord& r = recs[index];
            r.group = kGroupAt[w];
            r.vertices.resize(v);
            for (std::uint64_t e = 0; e < v; ++e) {
                // Of each 16-byte entry only the word at its byte 8 is used, as the mesh vertex
                // index.
                const std::int32_t vertex = static_cast<std::int32_t>(stRead32(block + at + 8 + 16 * e + 8));
                if (vertex < 0)
                    return fail(error, "cloth vertex index below 0");
                r.vertices[e] = vertex;
            }
            // The record head takes 8 bytes and each vertex 16, so a record with three vertices is
            // 56 bytes long.
            at += 8 + 16 * v;
        }
    }
    for (std::int32_t i = 0; i < n; ++i)
        if (seen[i] == 0)
            return fail(error, "cloth point stands in no group");
    // Each point has a row of four slots, and -1 marks a free one. The limit of four neighbours
    // below keeps the writes inside the row.
    std::vector<std::int32_t> table(static_cast<std::size_t>(n) * 4, -1);
    std::uint64_t at = stRead32(block + 4);
    for (std::int32_t i = 0; i < n; ++i) {
        if (at + 4 > size)
            return fail(error, "cloth neighbour table runs past the block");
        const std::uint32_t k = stRead32(block + at);
        if (k > 4)
            return fail(error, "cloth point with more than four neighbours");
        if (at + 4 + 4u * k > size)
            return fail(error, "cloth neighbour table runs past the block");
        for (std::uint32_t j = 0; j < k; ++j) {
            const std::int32_t o = static_cast<std::int32_t>(stRead32(block + at + 4 + 4 * j));
            if (o < 0 || o >= n)
                return fail(error, "cloth neighbour index outside the cloth");
            table[std::size_t(i) * 4 + j] = o;
        }
        at += 4 + 4u * k;
    }
    // From here nothing can fail. The simulated points keep pointers into these records, so
    // buildSimulation has to run after a read and before the next step.
    count = static_cast<std::uint32_t>(n);
    records = std::move(recs);
    neighbours = std::move(table);
    hasQueue = true;
    return true;
}

// Turns mesh indices into point indices, so that triangles follow the cloth. One or two indices
// left over at the end are ignored: eight indices give two triangles.
void stGoalnetHandle::trianglesFromMesh(std::uint32_t indexCount, const std::uint16_t* indices)
{
    triangleTable.clear();
    // A cloth without points has no point 0 to stand for unlisted vertices.
    if (indices == nullptr || count == 0)
        return;
    // The first point, in point order, that lists each vertex.
    std::vector<std::int32_t> pointOf(65536, -1);
    // The table covers every 16-bit index, so the lookup below cannot leave it. Where several
    // points list a vertex, the lowest point number wins.
    for (std::uint32_t p = 0; p < count; ++p)
        for (std::int32_t v : records[p].vertices)
            if (v < 65536 && pointOf[v] < 0)
                pointOf[v] = static_cast<std::int32_t>(p);
    for (std::uint32_t i = 0; i + 2 < indexCount; i += 3) {
        stGoalnetTriangle t;
        for (int k = 0; k < 3; ++k)
            t.p[k] = std::max(pointOf[indices[i + k]], 0);
        triangleTable.push_back(t);
    }
}

bool stGoalnetHandle::restPositionsFromMesh(const zqModelMesh& mesh)
{
    const std::uint32_t vertices = mesh.vertexCount();
    for (std::uint32_t p = 0; p < count; ++p) {
        // A point without vertices has no place in the mesh to read and keeps the rest position it
        // already has.
        if (records[p].vertices.empty())
            continue;
        const std::int32_t v = records[p].vertices[0];
        if (v < 0 || std::uint32_t(v) >= vertices)
            return false;
        const zqVec4 at = mesh.readElement(zqUsagePosition, std::uint32_t(v));
        setRestPosition(p, at.x, at.y, at.z);
    }
    return true;
}

void stGoalnetHandle::setRestPosition(std::uint32_t point, float x, float y, float z)
{
    if (point >= count)
        return;
    // Both positions are set, so the cloth starts in its rest shape and the boxes built from the
    // current positions match it.
    records[point].rest = {x, y, z, 1.0f};
    records[point].current = records[point].rest;
}

// Rebuilds points, links and triangle buckets from the records. Rest positions and the triangle
// table must be in place first, because link lengths and boxes are measured here. Running it again
// replaces the old lists and starts the net awake.
void stGoalnetHandle::buildSimulation()
{
    delete points;
    delete links1;
    delete links2;
    delete buckets;
    points = new stGoalnetPointList();
    for (std::uint32_t i = 0; i < count; ++i) {
        stGoalnetClothPoint c;
        // The pointer leads into the records vector, which must not grow or be replaced while
        // these points are in use.
        c.record = &records[i];
        c.saved = records[i].rest;
        const bool light = records[i].group == 0 || records[i].group == 1;
        // The step subtracts this value from the upward velocity, so 0.001 pulls groups 0 and 1
        // down while -0.005 pushes groups 2 and 3 up. The lower damping factor makes groups 2 and
        // 3 lose their speed sooner.
        c.gravity = light ? 0.001f : -0.005f;
        c.damping = light ? 0.97f : 0.6f;
        c.fixed = records[i].group == 0;
        points->points.push_back(c);
    }
    const auto makeLink = [this](std::int32_t a, std::int32_t b) {
        const stGoalnetVec& pa = records[a].rest;
        const stGoalnetVec& pb = records[b].rest;
        const float dx = pb.x - pa.x, dy = pb.y - pa.y, dz = pb.z - pa.z;
        stGoalnetClothPointLink l;
        l.a = a;
        l.b = b;
        l.measuredSquared = dx * dx + dy * dy + dz * dz;
        const float L = std::sqrt(l.measuredSquared);
        const std::int32_t ga = records[a].group, gb = records[b].group;
        if ((ga == 0 && gb == 2) || (ga == 2 && gb == 0)) {
            // Rest lengths are shorter than the measured ones, so the springs pull from the first
            // step. A link of 0.3 between groups 0 and 2 gets rest length 0.15 and stiffness
            // 0.285. The value for short links equals 1.9 x 0.02, so stiffness does not jump at
            // the limit.
            l.restLength = 0.5f * L;
            l.stiffness = l.restLength <= 0.02f ? 0.038f : 1.9f * l.restLength;
        } else {
            // Links within groups 2 and 3 shrink to 0.75 of their length, the remaining ones to
            // 0.9. The short-link value is again the product at 0.02.
            const bool loose = (ga == 2 || ga == 3) && (gb == 2 || gb == 3);
            l.restLength = (loose ? 0.75f : 0.9f) * L;
            l.stiffness = l.restLength <= 0.02f ? 0.034f : 1.7f * l.restLength;
        }
        // The cap keeps long links from pulling too hard: a measured 0.6 at factor 0.9 rests at
        // 0.54 and would have stiffness 0.918.
        if (l.stiffness >= 0.87f)
            l.stiffness = 0.87f;
        return l;
    };
    links1 = new stGoalnetLinkList();
    links2 = new stGoalnetLinkList();
    // The first list takes every neighbour pair as a spring. The second takes only pairs inside
    // group 2, whose positions the step corrects directly; no fixed point of group 0 is therefore
    // moved by that correction.
    for (int pass = 0; pass < 2; ++pass) {
        stGoalnetLinkList* list = pass == 0 ? links1 : links2;
        for (std::uint32_t j = 0; j < count; ++j)
            for (int s = 0; s < 4; ++s) {
                const std::int32_t i = neighbours[std::size_t(j) * 4 + s];
                if (i < 0)
                    continue;
                if (pass == 1 && (records[j].group != 2 || records[i].group != 2))
                    continue;
                // Neighbours usually name each other, and without this test such a pair would be
                // linked twice and pulled twice as hard.
                if (!list->holds(std::int32_t(j), i))
                    list->links.push_back(makeLink(std::int32_t(j), i));
            }
    }
    buckets = new stGoalnetClothPointTriList();
    for (const stGoalnetTriangle& t : triangleTable) {
        bool loose = false, held = false;
        for (int k = 0; k < 3; ++k) {
            loose = loose || records[t.p[k]].group == 2;
            held = held || records[t.p[k]].group == 0;
        }
        // Triangles that span from a group 2 point to a fixed one stay out of the buckets.
        if (loose && held)
            continue;
        const stGoalnetVec& first = records[t.p[0]].current;
        // The first corner alone picks the bucket, so a triangle can reach past its bucket's
        // region. The boxes are for that reason measured over all three corners.
        buckets->buckets[stGoalnetClothPointTriList::bucketFor(first.y, first.z)].triangles.push_back(t);
    }
    for (stGoalnetClothPointTriList::Bucket& b : buckets->buckets) {
        // An empty bucket keeps its zero box instead of the inverted starting limits.
        if (b.triangles.empty())
            continue;
        float lo[3] = {100000000.0f, 100000000.0f, 100000000.0f};
        float hi[3] = {-100000000.0f, -100000000.0f, -100000000.0f};
        for (const stGoalnetTriangle& t : b.triangles)
            for (int k = 0; k < 3; ++k) {
                const stGoalnetVec& p = records[t.p[k]].current;
                const float c[3] = {p.x, p.y, p.z};
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], c[a]);
                    hi[a] = std::max(hi[a], c[a]);
                }
            }
        std::memcpy(b.min, lo, sizeof lo);
        std::memcpy(b.max, hi, sizeof hi);
    }
}

// Runs springs, movement and distance correction in that order: the springs only change
// velocities, the movement turns them into positions, and the correction then works on the moved
// points. At strength 0 all three are skipped and the net keeps its shape.
void stGoalnetHandle::step()
{
    if (links1 == nullptr || points == nullptr)
        return;
    std::vector<stGoalnetClothPoint>& pts = points->points;
    const bool active = strength != 0.0f;
    if (active && !links1->asleep) {
        for (const stGoalnetClothPointLink& l : links1->links) {
            stGoalnetClothPoint& a = pts[l.a];
            stGoalnetClothPoint& b = pts[l.b];
            const float dx = b.record->current.x - a.record->current.x;
            const float dy = b.record->current.y - a.record->current.y;
            const float dz = b.record->current.z - a.record->current.z;
            const float s = dx * dx + dy * dy + dz * dz;
            // Ends closer than about 0.003 give no usable direction, and the division by the
            // length below would blow up.
            if (s < 0.00001f)
                continue;
            const float len = std::sqrt(s);
            // A link squeezed or stretched far out of range first loses 70 percent of its ends'
            // speed, which keeps the spring from building up a swing. For a rest length of 0.2
            // this happens at 0.06 and below or 0.5 and above.
            if (len <= 0.3f * l.restLength || len >= 2.5f * l.restLength) {
                a.velocity.x *= 0.3f;
                a.velocity.y *= 0.3f;
                a.velocity.z *= 0.3f;
                b.velocity.x *= 0.3f;
                b.velocity.y *= 0.3f;
                b.velocity.z *= 0.3f;
            }
            // The division by the length turns the difference vector into a direction. With length
            // 0.3, rest length 0.2 and stiffness 0.34, each end gains 0.034 of speed towards the
            // other.
            const float f = (len - l.restLength) * l.stiffness / len;
            a.velocity.x += f * dx;
            a.velocity.y += f * dy;
            a.velocity.z += f * dz;
            b.velocity.x -= f * dx;
            b.velocity.y -= f * dy;
            b.velocity.z -= f * dz;
        }
    }
    if (active && !points->asleep) {
        stGoalnetVec sum{0.0f, 0.0f, 0.0f, 0.0f};
        for (stGoalnetClothPoint& c : pts) {
            // Springs may have given a fixed point velocity, but it is never turned into movement,
            // so the point holds its place.
            if (c.fixed)
                continue;
            stGoalnetVec& p = c.record->current;
            const float m = c.velocity.y - c.gravity;
            float y = p.y + m;
            // Points are kept 0.03 above the ground. Those held there are left out of the motion
            // sum, so that a net lying on the ground can still fall asleep.
            const bool lifted = y < 0.03f;
            if (lifted)
                y = 0.03f;
            p.x += c.velocity.x;
            p.y = y;
            p.z += c.velocity.z;
            if (!lifted) {
                sum.x += c.velocity.x;
                sum.y += m;
                sum.z += c.velocity.z;
            }
            c.velocity = {c.velocity.x * c.damping, m * c.damping, c.velocity.z * c.damping, 1.0f};
        }
        points->history.push_back(sum);
        while (points->history.size() > 20)
            points->history.pop_front();
        // Sleep needs 20 recorded steps in which the summed movement stayed within 0.1 on each
        // axis; the comparison uses squares, hence 0.01.
        if (points->history.size() == 20) {
            bool quiet = true;
            for (const stGoalnetVec& h : points->history)
                quiet = quiet && h.x * h.x <= 0.01f && h.y * h.y <= 0.01f && h.z * h.z <= 0.01f;
            if (quiet)
                points->asleep = true;
        }
    }
    if (active && links2 != nullptr && !links2->asleep) {
        for (const stGoalnetClothPointLink& l : links2->links) {
            stGoalnetVec& a = pts[l.a].record->current;
            stGoalnetVec& b = pts[l.b].record->current;
            const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
            const float len = len3(dx, dy, dz);
            if (len < 0.00001f)
                continue;
            // Each end takes half of the error, so the pair stands at its rest length until
            // another link moves it: at length 0.3 and rest length 0.2 both ends move by 0.05.
            // Velocities are left alone.
            const float f = (len - l.restLength) / len * 0.5f;
            a.x += f * dx;
            a.y += f * dy;
            a.z += f * dz;
            b.x -= f * dx;
            b.y -= f * dy;
            b.z -= f * dz;
        }
    }
    // The links are put to sleep only here, after the correction above, so the step that falls
    // asleep still finishes and the snapshot holds the corrected positions.
    if (points->asleep) {
        // Only the first sleep is saved. Later sleeps leave the reset shape as it was, even if the
        // net came to rest differently.
        if (!points->snapshotTaken) {
            for (stGoalnetClothPoint& c : pts)
                c.saved = c.record->current;
            points->snapshotTaken = true;
        }
        links1->asleep = true;
        if (links2 != nullptr)
            links2->asleep = true;
    }
}

void stGoalnetHandle::applyQueuedImpulses()
{
    bool hit = false;
    {
        // The lock is held while impulses are applied and released. It is recursive, so an impulse
        // may call back into the queue from the same thread.
        std::lock_guard<std::recursive_mutex> lock(queueLock);
        while (!queue.empty()) {
            stGoalnetImpulse* i = queue.front();
            queue.pop_front();
            // Without buckets there is nothing to hit, but the impulse is still released below.
            if (buckets != nullptr && i->apply(*this))
                hit = true;
            i->release();
        }
    }
    // Points and both link lists wake together; a list left asleep would let points move without
    // their links.
    if (hit && points != nullptr) {
        points->asleep = false;
        if (links1 != nullptr)
            links1->asleep = false;
        if (links2 != nullptr)
            links2->asleep = false;
    }
}

// Takes over the impulse in every case: it is either queued or released at once, so the caller
// must not use it afterwards. A frozen net accepts none.
void stGoalnetHandle::enqueue(stGoalnetImpulse* impulse)
{
    if (impulse == nullptr)
        return;
    if (!hasQueue || strength == 0.0f) {
        impulse->release();
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(queueLock);
    // At 21 waiting impulses the oldest is dropped before the new one goes in, so the queue never
    // grows past 21.
    if (queue.size() > 20) {
        stGoalnetImpulse* oldest = queue.front();
        queue.pop_front();
        oldest->release();
    }
    queue.push_back(impulse);
}

// Does nothing until the net has slept once, since before that there is no settled shape to return
// to. It then drops waiting impulses, restores that shape and leaves the net asleep.
void stGoalnetHandle::reset()
{
    if (points == nullptr || !points->snapshotTaken)
        return;
    releaseAll();
    for (stGoalnetClothPoint& c : points->points) {
        c.record->current = c.saved;
        c.velocity = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    points->asleep = true;
    if (links1 != nullptr)
        links1->asleep = true;
    if (links2 != nullptr)
        links2->asleep = true;
    // Ends a freeze as well, so the next impulse is accepted and can wake the net.
    strength = 1.0f;
}

void stGoalnetHandle::command(const stGoalnetCommand& c)
{
    switch (c.kind()) {
    // Only this kind takes the impulse out of the command; with another kind it stays there and
    // ends with the command.
    case 0: enqueue(c.takeImpulse()); break;
    case 1: strength = 0.0f; break;
    case 2: strength = 1.0f; break;
    case 3: reset(); break;
    default: break;
    }
}

void stGoalnetCommandApply(stGoalnetHandle* cloth, const void* command)
{
    // The cast is unchecked: the pointer must be the address of an stGoalnetCommand.
    if (cloth != nullptr && command != nullptr)
        cloth->command(*static_cast<const stGoalnetCommand*>(command));
}

// ---------------------------------------------------------------- mesh

stGoalnetMesh::stGoalnetMesh(zqModelMesh* m, stGoalnetHandle* c) : mesh(m), cloth(c)
{
    if (mesh == nullptr || mesh->streams.empty())
        return;
    const zqModelStream& s = mesh->streams[0];
    stride = s.stride;
    positionOffset = mesh->elementOffset(0, zqUsagePosition);
    // Keeps the stream as it was authored, so that each rewrite has the bytes beside the positions
    // too. Without stream data the copy stays empty and rewrite does nothing.
    if (s.data != nullptr)
        saved.assign(s.data, s.data + std::size_t(s.stride) * s.vertexCount);
}

void stGoalnetMesh::rewrite()
{
    // A copy that is not empty also shows that stream 0 existed at construction, which the access
    // to it here relies on.
    if (!dirty || mesh == nullptr || mesh->vertexCount() == 0 || saved.empty() || mesh->vertexBuffer == nullptr ||
        mesh->streams[0].bufferOffset.empty())
        return;
    const auto bytes = static_cast<std::uint32_t>(saved.size());
    auto* out = static_cast<std::uint8_t*>(mesh->vertexBuffer->appendLock(bytes, mesh->streams[0].bufferOffset[0]));
    if (out == nullptr)
        return;
    // The full stream goes in first and the cloth positions over it, so vertices that no point
    // lists keep their authored place.
    std::memcpy(out, saved.data(), bytes);
    if (cloth != nullptr)
        for (const stGoalnetPointRecord& r : cloth->records) {
            const float xyz[3] = {r.current.x, r.current.y, r.current.z};
            for (std::int32_t v : r.vertices) {
                // The data's vertex index is checked against the copy before
                // anything is written into the locked buffer.
                const std::uint64_t at = std::uint64_t(std::uint32_t(v)) * stride + positionOffset;
                if (v < 0 || at + sizeof xyz > bytes)
                    continue;
                std::memcpy(out + at, xyz, sizeof xyz);
            }
        }
    mesh->vertexBuffer->unlock();
    // Cleared only after a successful write: a failed lock is tried again at the next draw, and
    // further draws in the same frame skip the copying.
    dirty = false;
}

// ---------------------------------------------------------------- scene object

stModelGoalnet::~stModelGoalnet() { delete netMesh; }

// Checks the mesh before touching the cloth. A failure leaves this object's own pointers
// unchanged, though some rest positions may already be set. The cloth is only borrowed and must
// outlive its use here.
bool stModelGoalnet::setupNet(zqModel* net, stGoalnetHandle* c)
{
    zqModelMesh* mesh = net != nullptr ? net->mesh(0) : nullptr;
    if (mesh == nullptr || c == nullptr || mesh->wideIndices() || mesh->streams.empty())
        return false;
    // The cloth writes positions as three floats.
    const std::int8_t e = mesh->firstByUsage[zqUsagePosition];
    if (e < 0 || mesh->elements[std::size_t(e)].type != 2 || mesh->elements[std::size_t(e)].stream != 0)
        return false;
    std::vector<std::uint16_t> indices(mesh->indexCount());
    // The narrowing loses nothing, because meshes with wide indices were turned away above.
    for (std::uint32_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint16_t>(mesh->indexAt(i));
    if (!c->restPositionsFromMesh(*mesh))
        return false;
    c->trianglesFromMesh(static_cast<std::uint32_t>(indices.size()), indices.data());
    c->buildSimulation();
    delete netMesh;
    netMesh = new stGoalnetMesh(mesh, c);
    cloth = c;
    return true;
}

void stModelGoalnet::update()
{
    if (cloth != nullptr) {
        // The step comes first, so an impulse applied now wakes the net for the next update's
        // step.
        cloth->step();
        cloth->applyQueuedImpulses();
    }
    if (netMesh != nullptr)
        netMesh->dirty = true;
    stRenderObj::update();
}

void stModelGoalnet::draw()
{
    // A held net (the presets' and the update control's hold byte) is not
    // drawn.
    if (hold != 0)
        return;
    // The model layer has no per-mesh hook, so the net's only mesh is
    // rewritten here, right before the model draws.
    if (netMesh != nullptr)
        netMesh->rewrite();
    zqGpuSetDepthEnable(1);
    // The net is tested against the depth buffer but does not write to it, so what is drawn later
    // behind its threads is not cut away.
    zqGpuSetDepthWrite(0);
    zqGpuSetDepthFunc(kFuncLessEqual);
    stRenderObj::draw();
    zqGpuSetDepthWrite(1);
}

// ---------------------------------------------------------------- set-up

void stGoalnetsCreate(stCore* core, const stPackView& cloths, const stPackView& nets)
{
    if (core == nullptr)
        return;
    for (std::uint32_t side = 0; side < 2; ++side) {
        stGoalnetHandle* cloth = nullptr;
        const stPackItem c = cloths.valid() ? cloths.item(side) : stPackItem{};
        if (c.data != nullptr) {
            cloth = new stGoalnetHandle();
            std::string error;
            if (!cloth->readClothData(c.data, c.size, &error)) {
                std::fprintf(stderr, "goal net %u: %s\n", side, error.c_str());
                // A bad cloth block costs only the movement: the model is still created and drawn
                // in its authored shape.
                delete cloth;
                cloth = nullptr;
            }
        }
        const stPackItem n = nets.valid() ? nets.item(side) : stPackItem{};
        zqModel* model = n.data != nullptr && n.size != 0
                             ? zqModelCreate(const_cast<std::uint8_t*>(n.data), n.size, 0, nullptr)
                             : nullptr;
        stModelGoalnet* net = nullptr;
        if (model != nullptr) {
            core->pushModel(0, model);
            // The item's part kind (1 for side 0, 5 for side 1 by default).
            std::uint32_t kind = n.value & 0xFFu;
            // Only the low byte counts, and values outside 1 to 15 fall back to the side's
            // default: 0x105 gives 5, while 0x10 on side 0 gives 1.
            if (kind == 0 || kind >= 16)
                kind = side == 0 ? 1 : 5;
            net = new stModelGoalnet();
            net->setup(model, kind, 2, 0, 127);
            if (cloth != nullptr && !net->setupNet(model, cloth)) {
                std::fprintf(stderr, "goal net %u: the cloth does not match its model\n", side);
                delete cloth;
                cloth = nullptr;
            }
        }
        // Both slots are overwritten without freeing what they held, so an earlier net and cloth
        // must be destroyed before this runs again.
        core->goalnetModel[side] = net;
        core->goalnetCloth[side] = cloth;
    }
}

void stGoalnetsShow(stCore* core, float brightness0, float brightness1)
{
    if (core == nullptr)
        return;
    // The set-up hands over 0.5 + 0.5 x shade already.
    const float b[2] = {brightness0, brightness1};
    for (std::uint32_t side = 0; side < 2; ++side)
        if (stModelGoalnet* net = core->goalnetModel[side]) {
            net->shown = 1;
            // Stored directly, because setBrightness would scale a second time and turn 0.75 into
            // 0.875.
            net->brightness = b[side];
        }
}

void stGoalnetHold(stModelGoalnet* net, bool hold)
{
    if (net != nullptr)
        net->hold = hold ? 1 : 0;
}

// Writes the same byte as stGoalnetHold but keeps the value as given; draw treats anything other
// than 0 as held.
void stGoalnetSecondShow(stModelGoalnet* net, std::uint8_t value)
{
    if (net != nullptr)
        net->hold = value;
}

std::uint32_t stGoalnetKindBit(const stModelGoalnet* net) { return net != nullptr ? net->kindBit : 0u; }

void stGoalnetModelDestroy(stModelGoalnet* net)
{
    if (net == nullptr)
        return;
    // The net leaves the scene before its memory goes. Its model is not deleted here, as it was
    // handed to the core at creation.
    net->leaveScene();
    delete net;
}

// The scene object keeps a plain pointer to the cloth, so it must be gone or no longer updated by
// now.
void stGoalnetClothDestroy(stGoalnetHandle* cloth) { delete cloth; }
