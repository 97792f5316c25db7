/*
 * Simulates a ring of cloth points joined by distance links and turns the result into bone
 * matrices. The constructor builds links, collision shapes and rest data, then a reset measures
 * the rest lengths from the body's pose. A step has three parts: beginStep moves the points and
 * pins the top row, the links are satisfied for as many rounds as it asked, and endStep collides,
 * pins again, derives velocities and writes the bones. The body's world matrices must be current
 * before a step, because tops, shapes and the jump test read them.
 */
#include "prg/draw/anm/anmClothRing.h"

#include <cmath>

#include "prg/draw/anm/anmFeature.h"
#include "prg/draw/anm/anmSkeleton.h"

float anmClothShaderValue = 0.0f;

namespace {

constexpr float kDrift = 0.96f;
constexpr float kMargin = 0.05f;
// Root speed in metres per second above which a step resets the cloth instead of simulating it.
constexpr float kJumpSpeed = 12.0f;
constexpr float kAverage = 1.02191f;
// No tick is longer than this (see the chain).
constexpr float kMaxStep = 0.1f;

// Rows 1 and 2 of a column use the bone listed here plus 8 and plus 16, so the two tables reach 37
// to 56 and 41 to 60 without sharing a bone. Carried columns must stay the even ones: the loops
// below step by two and never test for -1.
const std::int32_t kBones[2][8] = {{40, -1, 38, -1, 39, -1, 37, -1}, {41, -1, 44, -1, 42, -1, 43, -1}};
// Corrections of the first three links down each column when re-measured.
const float kColumnCorrection[3] = {-0.014f, -0.016f, -0.011f};

float length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

float distance(const zqVec4& a, const zqVec4& b) { return length3(a.x - b.x, a.y - b.y, a.z - b.z); }

bool finite4(const zqVec4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

zqVec4 mean(const zqVec4& a, const zqVec4& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2, 1.0f}; }

// Leaves the vector untouched and answers false when it is too short to have a direction; the
// negated test also catches NaN.
bool normalise(zqVec3* v)
{
    const float l = length3(v->x, v->y, v->z);
    if (!(l > 1e-6f))
        return false;
    *v = {v->x / l, v->y / l, v->z / l};
    return true;
}

}  // namespace

std::int32_t anmClothBones(std::int32_t kind, std::int32_t column)
{
    if (column < 0 || column >= 8)
        return -1;
    return kBones[kind == 32 ? 1 : 0][column];
}

void anmClothProportions(float first, float second, float* sideScale, float* heightClamp)
{
    float ratio = kAverage;
    if (first > 0.0f && std::isfinite(first) && std::isfinite(second) && second > 0.0f)
        ratio = second / first;
    // Both slopes meet at scale 1 for the average ratio. A ratio of 1.20653 lies 0.18462 above it
    // and gives side scale 1.09 and clamp 0.847; 0.87752 lies 0.14439 below it and gives 0.95 and
    // clamp 1.
    if (ratio > kAverage)
        *sideScale = 1.0f - (kAverage - ratio) * -0.09f / -0.18462443f;
    else
        *sideScale = 1.0f - (kAverage - ratio) * 0.05f / 0.14439201f;
    *heightClamp = std::fmin(kAverage / ratio, 1.0f);
}

anmClothRing::anmClothRing(anmSkeleton* body, std::int32_t kind, float firstMeasure, float secondMeasure)
    : kind_(kind)
{
    // The highest cloth bone is carrying bone + 16.
    if (body != nullptr && body->boneCount() > 60)
        body_ = body;
    float side = 1.0f;
    anmClothProportions(firstMeasure, secondMeasure, &side, &heightClamp);
    scale[0] = scale[2] = side;
    offsets[2] = kind == 32 ? 0.006f : -0.006f;
    if (body_ != nullptr) {
        // Half-widths from the bind pose: hips and shoulders.
        auto bindDistance = [&](std::uint32_t a, std::uint32_t b) {
            const anmBonePose* pa = body_->bindA(a);
            const anmBonePose* pb = body_->bindA(b);
            return pa && pb ? distance(pa->position, pb->position) / 2.0f : 0.0f;
        };
        halfWidths[0] = bindDistance(1, 2);
        halfWidths[1] = bindDistance(11, 12);
    }
    // Links: three down each column, four around to the next column
    // (stiffness 0.4), two across (0.25).
    auto link = [&](int a, int b, float stiffness) {
        // Eight columns with nine links each make 72, well inside the array. The links point into
        // this object's own points, so the ring must not be moved in memory.
        if (linkCount >= kMaxLinks)
            return;
        links[linkCount].a = &points[a];
        links[linkCount].b = &points[b];
        links[linkCount].stiffness = stiffness;
        ++linkCount;
    };
    // The order matters: reset finds the column links at c * 9 + r, so each column must add
    // exactly nine links with its three vertical ones first.
    for (int c = 0; c < kColumns; ++c) {
        const int n = (c + 1) % kColumns;
        for (int r = 0; r + 1 < kRows; ++r)
            link(pointIndex(c, r), pointIndex(c, r + 1), 0.4f);
        for (int r = 0; r < kRows; ++r)
            link(pointIndex(c, r), pointIndex(n, r), 0.4f);
        link(pointIndex(c, 1), pointIndex(n, 2), 0.25f);
        link(pointIndex(n, 1), pointIndex(c, 2), 0.25f);
    }
    if (body_ == nullptr)
        return;
    // Small spheres on the top points, capsules around the body at 45 degree
    // steps from 180 degrees, two capsules for the hips and a ground plane.
    for (int c = 0; c < kColumns; ++c) {
        // A free column has no bone of its own, so its sphere goes on the bone of the next column.
        std::int32_t b = anmClothBones(kind_, c);
        if (b < 0)
            b = anmClothBones(kind_, (c + 1) % kColumns);
        shapes_[shapeCount_++] = new anmColliderSphere(b, {0.0f, 0.0f, 0.0f, 1.0f}, 0.005f);
    }
    for (int i = 0; i < kCapsules; ++i) {
        // The centres lie on an ellipse in bone 0's frame at three quarters of the hip capsule's
        // cross-section (0.1 * 1.25 = 0.125 and 0.1 * 0.97 = 0.097). For i = 0 the cosine is -1,
        // which puts the centre 0.09375 below offsets[1] in y.
        const float a = 3.14159265f + float(i) * 3.14159265f / 4.0f;
        const zqVec4 at{offsets[0] + 0.1f, offsets[1] + 0.75f * 0.125f * std::cos(a),
                        offsets[2] + 0.75f * 0.097f * std::sin(a), 1.0f};
        capsules_[i] = new anmColliderCapsule(at, 0, 0.04f, 0.15f, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 1.0f, 1.0f);
        shapes_[shapeCount_++] = capsules_[i];
    }
    const zqVec4 hips{offsets[0], offsets[1], offsets[2], 1.0f};
    capsules_[kCapsules] =
        new anmColliderCapsule(hips, 0, 0.1f, 0.1f * 1.2886598f, {0, 0, 0, 1}, 1.25f, 0.97f, 1.0f);
    shapes_[shapeCount_++] = capsules_[kCapsules];
    capsules_[kCapsules + 1] =
        new anmColliderCapsule(hips, 0, 0.075f, 0.075f * 1.2886598f, {0, 0, 0, 1}, 1.25f, 0.97f, 1.0f);
    shapes_[shapeCount_++] = capsules_[kCapsules + 1];
    auto* ground = new anmColliderPlane(0, {0.0f, -0.28f, 0.0f, 1.0f});
    // A turn of -45 degrees about x, written with half the angle; the plane adds the rotation of
    // bone 0 to it.
    ground->rotation = {std::sin(-3.14159265f / 8.0f), 0.0f, 0.0f, std::cos(-3.14159265f / 8.0f)};
    shapes_[shapeCount_++] = ground;
    ground_ = ground;
    // The first kColumns shapes are the spheres, which get no margin. followBody relies on the
    // same split, so the spheres must stay in front.
    for (int i = kColumns; i < shapeCount_; ++i)
        shapes_[i]->margin = kMargin;
    // The rows of each carried column in its bone's frame, at rest.
    for (int c = 0; c < kColumns; ++c) {
        const std::int32_t b = anmClothBones(kind_, c);
        if (b < 0)
            continue;
        const zqMatrix* carrier = body_->worldMatrix(std::uint32_t(b));
        zqMatrix inverse;
        // A carrier without an inverse leaves the rows in skeleton space.
        if (carrier == nullptr || zqMatrixInverse(&inverse, carrier) == nullptr)
            zqMatrixIdentity(&inverse);
        zqVec4 world[kRows];
        for (int r = 0; r < 3; ++r) {
            const zqMatrix* w = body_->worldMatrix(std::uint32_t(b + 8 * r));
            world[r] = {w->m[3][0], w->m[3][1], w->m[3][2], 1.0f};
        }
        // No bone drives the fourth row, so it continues the line from row 1 through row 2:
        // heights 0.9 and 0.8 give 0.7.
        world[3] = {2 * world[2].x - world[1].x, 2 * world[2].y - world[1].y, 2 * world[2].z - world[1].z, 1.0f};
        for (int r = 0; r < kRows; ++r) {
            // A row that coincides with the one above hangs 0.1 m lower.
            if (r > 0 && distance(world[r], world[r - 1]) < 1e-4f)
                world[r] = {world[r - 1].x, world[r - 1].y - 0.1f * heightClamp, world[r - 1].z, 1.0f};
            rest_[c][r] = anmTransformPoint(world[r], inverse);
        }
    }
    // Must come last, since it reads the links, the shapes and rest_.
    reset(true);
}

anmClothRing::~anmClothRing()
{
    // capsules_ and ground_ point to objects that shapes_ owns, so they are not deleted a second
    // time.
    for (int i = 0; i < shapeCount_; ++i)
        delete shapes_[i];
}

zqVec4 anmClothRing::rootPosition() const
{
    const zqMatrix& r = body_->rootMatrix();
    return {r.m[3][0], r.m[3][1], r.m[3][2], 1.0f};
}

// Only for even columns: a free column's -1 would become a huge bone index.
zqVec4 anmClothRing::carried(int c, int r) const
{
    const zqMatrix* w = body_->worldMatrix(std::uint32_t(anmClothBones(kind_, c)));
    return anmTransformPoint(rest_[c][r], *w);
}

void anmClothRing::placeFromBody()
{
    for (int c = 0; c < kColumns; c += 2)
        for (int r = 0; r < kRows; ++r)
            points[pointIndex(c, r)].position = carried(c, r);
    // Runs after the even columns because it averages their new positions; column 7 lies between 6
    // and 0.
    for (int c = 1; c < kColumns; c += 2)
        for (int r = 0; r < kRows; ++r)
            points[pointIndex(c, r)].position =
                mean(points[pointIndex(c - 1, r)].position, points[pointIndex((c + 1) % kColumns, r)].position);
}

// Puts the points back on the body at rest. With remeasure the present pose also becomes the rest
// shape; without it the link lengths and bone offsets stay as they were, which is what a jump or a
// failed step needs.
void anmClothRing::reset(bool remeasure)
{
    if (inert())
        return;
    for (int i = 0; i < shapeCount_; ++i)
        shapes_[i]->update(body_);
    placeFromBody();
    for (anmSimPoint& p : points) {
        // Equal positions and zero velocity keep the jump to the new place from turning into speed
        // in the next step.
        p.previous = p.position;
        p.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (remeasure) {
        for (int i = 0; i < linkCount; ++i)
            links[i].restLength = distance(links[i].a->position, links[i].b->position);
        // The first three links of each column are the column links.
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < 3; ++r) {
                // The correction shortens the link: a measured 0.1 in the first row becomes 0.086.
                // The clamp keeps a very short link from getting a negative length.
                float& rest = links[c * 9 + r].restLength;
                rest = std::fmax(rest + kColumnCorrection[r], 0.0f);
            }
        for (int c = 0; c < kColumns; c += 2)
            for (int r = 0; r < 3; ++r) {
                zqMatrix frame;
                const std::uint32_t bone = std::uint32_t(anmClothBones(kind_, c) + 8 * r);
                const zqMatrix* w = body_->worldMatrix(bone);
                zqMatrix inverse;
                // Stores the bone's world matrix times the inverse of the cloth frame, so that
                // writeBones gets the same bone matrix back while the points have not moved.
                // Without a usable frame the bone later takes the cloth frame itself.
                if (frameAt(c, r, &frame) && zqMatrixInverse(&inverse, &frame) != nullptr)
                    zqMatrixMultiply(&inverseRest_[c][r], w, &inverse);
                else
                    zqMatrixIdentity(&inverseRest_[c][r]);
            }
    }
    // The next step measures the root's movement from here, so a reset is not taken for a jump
    // again.
    lastRoot = rootPosition();
}

void anmClothRing::followBody(bool placeShapes)
{
    // Only the shapes the points collide with are placed (the spheres on
    // the held tops push nothing), and only once a step: the body does not
    // move between the two times a step follows it.
    if (placeShapes)
        for (int i = kColumns; i < shapeCount_; ++i)
            shapes_[i]->update(body_);
    // The top of a carried column goes with its bone; a free column's top
    // lies between its neighbours.
    for (int c = 0; c < kColumns; c += 2)
        points[pointIndex(c, 0)].position = carried(c, 0);
    for (int c = 1; c < kColumns; c += 2)
        points[pointIndex(c, 0)].position =
            mean(points[pointIndex(c - 1, 0)].position, points[pointIndex((c + 1) % kColumns, 0)].position);
}

void anmClothRing::collide()
{
    for (int i = 0; i < kPoints; ++i) {
        if (i % kRows == 0)
            continue;  // the tops are held
        anmSimPoint& p = points[i];
        // With blend 0 the previous position has no influence on where the point comes out. The
        // ground goes last, so its correction has the final word.
        for (anmColliderCapsule* c : capsules_)
            c->pushOut(&p.position, &p.previous, 0.0f);
        ground_->pushOut(&p.position, &p.previous, 0.0f);
    }
}

void anmClothRing::step(float dt, bool settle)
{
    Pending pending;
    // Zero rounds means the step already ended, by a reset or because the ring is inert, so
    // endStep must not run.
    if (beginStep(dt, settle, &pending) == 0)
        return;
    for (int round = 0; round < pending.rounds; ++round)
        satisfyLinks();
    endStep(pending);
}

void anmClothRing::stepPair(anmClothRing* first, anmClothRing* second, float dt, bool settle)
{
    // The two rings of a body share no point and no bone: what a step reads
    // before its links (the root, bone 0 and its own cloth bones) the other
    // ring's step never writes, so the two can be begun together and their
    // links satisfied side by side, which lets the processor work on both
    // chains of square roots and divisions at once. Rings on the same bones
    // go one after the other.
    if (first == nullptr || second == nullptr || first->kind_ == second->kind_ || first->body_ != second->body_) {
        if (first != nullptr)
            first->step(dt, settle);
        if (second != nullptr)
            second->step(dt, settle);
        return;
    }
    Pending a, b;
    const int roundsA = first->beginStep(dt, settle, &a);
    const int roundsB = second->beginStep(dt, settle, &b);
    // The rings can ask for different numbers of rounds: with 2 and 1 they share one round, and
    // the first ring then does its second alone.
    const int both = roundsA < roundsB ? roundsA : roundsB;
    for (int round = 0; round < both; ++round) {
        const int n = first->linkCount < second->linkCount ? first->linkCount : second->linkCount;
        // Each link moves points that later links read, so the result depends on the order. Both
        // rings still go through their own links in ascending order, as satisfyLinks does.
        for (int i = 0; i < n; ++i) {
            first->links[i].satisfy();
            second->links[i].satisfy();
        }
        for (int i = n; i < first->linkCount; ++i)
            first->links[i].satisfy();
        for (int i = n; i < second->linkCount; ++i)
            second->links[i].satisfy();
    }
    for (int round = both; round < roundsA; ++round)
        first->satisfyLinks();
    for (int round = both; round < roundsB; ++round)
        second->satisfyLinks();
    if (roundsA != 0)
        first->endStep(a);
    if (roundsB != 0)
        second->endStep(b);
}

void anmClothRing::satisfyLinks()
{
    for (int i = 0; i < linkCount; ++i)
        links[i].satisfy();
}

int anmClothRing::beginStep(float dt, bool settle, Pending* pending)
{
    if (inert())
        return 0;
    // Set even when the cloth feature is off, but not by an inert ring.
    anmClothShaderValue = 0.04f;
    if (!anmFeatureOn(anmFeatureCloth)) {
        reset(false);
        return 0;
    }
    // A time that is not finite counts as a pause.
    if (!std::isfinite(dt))
        dt = 0.0f;
    if (std::fabs(dt) > kMaxStep)
        dt = std::copysign(kMaxStep, dt);
    const float size = std::fabs(dt);
    const zqVec4 root = rootPosition();
    // At 1/60 s the limit is 12 / 60 = 0.2 m, at the longest step 1.2 m. The test is negated so
    // that a NaN distance also resets.
    const float moved = distance(root, lastRoot);
    // A paused step allows a tick's worth, so a cut made during a pause is
    // not missed.
    if (!(moved <= kJumpSpeed * std::fmax(size, 1.0f / 60.0f))) {
        reset(false);
        return 0;
    }
    const zqVec4 before = lastRoot;
    lastRoot = root;
    float used = size;
    if (size <= 0.00001f) {
        // The settling step needs a forward step before it. It stores its dt as lastStep, so with
        // dt = 0 the next paused step is a still one.
        if (!(settle && lastStep > 0.00001f)) {
            // Still the body's pose holds the cloth: one round of the links.
            followBody(true);
            pending->still = true;
            pending->rounds = 1;
            return 1;
        }
        used = 0.00001f;
    }
    // previous moves along with the position, so this shift does not count as velocity.
    if (dt < 0.0f) {
        // Time running backwards: the cloth goes with the body.
        for (anmSimPoint& p : points) {
            p.position.x += root.x - before.x;
            p.position.y += root.y - before.y;
            p.position.z += root.z - before.z;
            p.previous = p.position;
        }
    }
    // The product is positive only if this step and the last ran in the same direction, so
    // velocity is not carried over a reversal, a pause or the first step. Two steps of 1/60 s give
    // 0.00028 and pass.
    if (dt * lastStep > 0.00001f)
        for (anmSimPoint& p : points)
            p.integrate(used);
    // Applied after the integration but before the velocity is derived, so the sinking builds up
    // as gravity would. From rest, 1/60 s lowers a point by 0.016 m, which with damping 0.9 leaves
    // a speed of 0.864 m/s if nothing holds it.
    for (anmSimPoint& p : points)
        p.position.y -= kDrift * used;
    // The tops must be in place before the links pull on them, and the shapes before endStep
    // collides.
    followBody(true);
    pending->still = false;
    pending->rounds = 2;
    pending->dt = dt;
    pending->used = used;
    return 2;
}

void anmClothRing::endStep(const Pending& pending)
{
    collide();
    // The links move both their ends, the held tops too, so the tops are put back before
    // velocities and bones are taken from them.
    followBody(false);
    // A still step leaves velocities, previous positions, bones and lastStep alone, so the motion
    // can go on after the pause.
    if (pending.still)
        return;
    for (anmSimPoint& p : points)
        p.updateVelocity(pending.used);
    // Checked before writeBones, so a broken simulation never reaches the skeleton.
    for (const anmSimPoint& p : points)
        if (!finite4(p.position) || !finite4(p.velocity)) {
            reset(false);
            lastStep = pending.dt;
            return;
        }
    writeBones();
    lastStep = pending.dt;
}

// Builds a frame whose x runs between the neighbouring columns and whose y points up the cloth. It
// reads the row below, so r may be 0 to 2. It fails when the neighbours coincide, the row below
// coincides, or both directions are parallel.
bool anmClothRing::frameAt(int c, int r, zqMatrix* out) const
{
    const zqVec4& next = points[pointIndex((c + 1) % kColumns, r)].position;
    const zqVec4& prev = points[pointIndex((c + kColumns - 1) % kColumns, r)].position;
    const zqVec4& here = points[pointIndex(c, r)].position;
    const zqVec4& below = points[pointIndex(c, r + 1)].position;
    zqVec3 x{next.x - prev.x, next.y - prev.y, next.z - prev.z};
    zqVec3 down{below.x - here.x, below.y - here.y, below.z - here.z};
    if (!normalise(&x) || !normalise(&down))
        return false;
    const zqVec3 up{-down.x, -down.y, -down.z};
    zqVec3 z;
    zqVec3Cross(&x, &up, &z);
    if (!normalise(&z))
        return false;
    zqVec3 y;
    // y is made again from z and x because up need not be at right angles to x; x keeps its exact
    // direction.
    zqVec3Cross(&z, &x, &y);
    zqMatrixSet(out, x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, here.x, here.y, here.z, 1.0f);
    return true;
}

void anmClothRing::writeBones()
{
    // Rows run downwards, so where a bone's parent is the cloth bone above it, that parent already
    // has its new world matrix.
    for (int c = 0; c < kColumns; c += 2)
        for (int r = 0; r < 3; ++r) {
            zqMatrix frame, world, parentInverse, local;
            if (!frameAt(c, r, &frame))
                continue;
            zqMatrixMultiply(&world, &inverseRest_[c][r], &frame);
            const std::uint32_t bone = std::uint32_t(anmClothBones(kind_, c) + 8 * r);
            const anmDoll* doll = body_->definition();
            const std::uint16_t parent = doll->parents[bone];
            // A parent index outside the skeleton marks a bone that hangs directly from the root.
            const zqMatrix& pw = parent < body_->boneCount() ? *body_->worldMatrix(parent) : body_->rootMatrix();
            if (zqMatrixInverse(&parentInverse, &pw) == nullptr)
                continue;
            zqMatrixMultiply(&local, &world, &parentInverse);
            body_->copyLocal(bone, local);
            body_->copyWorld(bone, world);
        }
}
