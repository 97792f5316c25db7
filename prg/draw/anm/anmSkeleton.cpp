/*
 * Turns bind matrices into a skeleton definition, places its bones in the world and mirrors poses
 * from side to side. A definition is built once, with its parents, update order, rest pose and
 * bind tables, and the skeleton that receives it deletes it. Setters and poses write only the
 * local matrices or the root matrix; world matrices stay as they were until updateBone() or
 * updateAll() multiplies each local matrix by its parent's world matrix. Mirror partners are
 * gathered in a separate table and take effect, under a new serial, when they are committed.
 * anmMirrorPose() works on a pose buffer and the definition alone, so it has to run before the
 * pose is applied.
 */
#include "prg/draw/anm/anmSkeleton.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "prg/draw/anm/anmPose.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Builds the value from single bytes, so p needs no alignment.
float getFloat(const std::uint8_t* p)
{
    const std::uint32_t bits =
        std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Reads 64 bytes row by row: entry 13 is at byte 52 and lands in row 3, column 1, the y of the
// translation.
zqMatrix readMatrix(const std::uint8_t* p)
{
    zqMatrix m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = getFloat(p + 4 * i);
    return m;
}

// Bone 40 is bit 8 of word 1. The mask's length is not checked, so it must have a word for every
// bone asked about.
bool inMask(const std::uint32_t* mask, std::uint32_t i) { return !mask || (mask[i / 32] >> (i % 32)) & 1u; }

// Only uniqueness matters, not the order seen by other threads, so relaxed increments are enough.
std::atomic<std::uint32_t> gDollSerial{0};

// Never 0, so that no definition matches a stamp that names none.
std::uint32_t nextDollSerial()
{
    std::uint32_t s = gDollSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    // After 0xFFFFFFFF the addition wraps to 0, and another number is drawn.
    while (s == 0)
        s = gDollSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    return s;
}

// Reflects a rotation in the plane x = 0. The result is (x, -y, -z, w) with all signs flipped,
// which is the same turn: 90 degrees about y, (0, 0.707, 0, 0.707), becomes (0, 0.707, 0, -0.707),
// which is -90 degrees about y.
[[gnu::always_inline]] inline zqQuaternion reflect(zqQuaternion q) { return {-q.x, q.y, q.z, -q.w}; }

// The input's w is dropped and the result's w is 1.
zqVec4 turned(const zqVec4& v, const zqQuaternion& q)
{
    const zqVec3 in{v.x, v.y, v.z};
    zqVec3 out;
    sysVec3RotateByQuaternion(&in, &q, &out);
    return {out.x, out.y, out.z, 1.0f};
}

// turned() through the rotation's matrix made beforehand: the same sums.
[[gnu::always_inline]] inline zqVec4 turnedBy(const zqVec4& v, const zqMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2], 1.0f};
}

// A bind rotation that turns nothing: exactly (+0, +0, +0, 1).
[[gnu::always_inline]] inline bool turnsNothing(const zqQuaternion& q)
{
    const zqQuaternion none{0.0f, 0.0f, 0.0f, 1.0f};
    // Compares bytes because == would also accept -0.0, while the sign rules in timesNone() and
    // noneTimes() are worked out for positive zeros.
    return std::memcmp(&q, &none, sizeof q) == 0;
}

// Sees the sign of -0.0, which v < 0 would miss.
[[gnu::always_inline]] inline bool neg(float v) { return std::signbit(v); }

// The mirror asks these of every bone of every mirrored pose: they are
// inlined there, each only a few tests of signs.
//
// anmQuatMultiply(r, none) and anmQuatMultiply(none, r) of a finite r, as
// those sums come out: a part that is not zero passes unchanged; a zero part
// is the sum of zero products, negative only where each of them is.
[[gnu::always_inline]] inline zqQuaternion timesNone(const zqQuaternion& r)
{
    zqQuaternion o = r;
    // A sum of zeros is -0.0 only if every term is. With r = (-0.0, 0.6, -0.0, -0.8) all terms of
    // x are negative zeros and x stays -0.0; with w = 0.8 one term is +0.0 and x becomes +0.0.
    if (r.x == 0.0f)
        o.x = neg(r.x) && neg(r.w) && neg(r.z) && !neg(r.y) ? -0.0f : 0.0f;
    if (r.y == 0.0f)
        o.y = neg(r.y) && neg(r.w) && neg(r.x) && !neg(r.z) ? -0.0f : 0.0f;
    if (r.z == 0.0f)
        o.z = neg(r.z) && neg(r.w) && neg(r.y) && !neg(r.x) ? -0.0f : 0.0f;
    // Here the zero products of x, y and z are subtracted as one sum. That sum is -0.0 only when
    // all three are negative, and -0.0 minus -0.0 gives +0.0.
    if (r.w == 0.0f)
        o.w = neg(r.w) && !(neg(r.x) && neg(r.y) && neg(r.z)) ? -0.0f : 0.0f;
    return o;
}

// Swapping the factors flips the sign of the cross terms, so the two neighbouring parts trade
// their sign tests compared with timesNone(); the rule for w stays the same.
[[gnu::always_inline]] inline zqQuaternion noneTimes(const zqQuaternion& r)
{
    zqQuaternion o = r;
    if (r.x == 0.0f)
        o.x = neg(r.w) && neg(r.x) && neg(r.y) && !neg(r.z) ? -0.0f : 0.0f;
    if (r.y == 0.0f)
        o.y = neg(r.w) && neg(r.y) && neg(r.z) && !neg(r.x) ? -0.0f : 0.0f;
    if (r.z == 0.0f)
        o.z = neg(r.w) && neg(r.z) && neg(r.x) && !neg(r.y) ? -0.0f : 0.0f;
    if (r.w == 0.0f)
        o.w = neg(r.w) && !(neg(r.x) && neg(r.y) && neg(r.z)) ? -0.0f : 0.0f;
    return o;
}

// turned(v, none) of a finite v: the matrix is exactly the identity.
[[gnu::always_inline]] inline zqVec4 turnedByNone(const zqVec4& v)
{
    // One value serves all three parts, since each zero part sums the same signs: (-0.0, -2, -3)
    // keeps its -0.0, while (-0.0, 2, -3) gets +0.0.
    const float zero = neg(v.x) && neg(v.y) && neg(v.z) ? -0.0f : 0.0f;
    return {v.x == 0.0f ? zero : v.x, v.y == 0.0f ? zero : v.y, v.z == 0.0f ? zero : v.z, 1.0f};
}

// Infinity times zero is NaN, so the shortcuts match the full products only for finite input. The
// position's w is not tested because the mirrored position gets w = 1 anyway.
[[gnu::always_inline]] inline bool finite(const anmBonePose& p)
{
    return std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w) && std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
           std::isfinite(p.position.z);
}

}  // namespace

bool anmBoneDataRead(const std::uint8_t* records, std::size_t size, std::uint32_t count, anmBoneData* out)
{
    // Dividing the size avoids an overflow of count times record size. 351 bytes hold one whole
    // record, so a count of 2 is refused, and *out is left untouched.
    if (!records || count == 0 || size / anmBoneRecordSize < count)
        return false;
    *out = anmBoneData{};
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* r = records + std::size_t{i} * anmBoneRecordSize;
        out->bind.push_back(readMatrix(r + 16));
        out->inverseBind.push_back(readMatrix(r + 80));
        // Bytes FF FF FF FF become -1, which means no parent.
        const std::uint32_t p =
            std::uint32_t{r[172]} | std::uint32_t{r[173]} << 8 | std::uint32_t{r[174]} << 16 | std::uint32_t{r[175]} << 24;
        out->parents.push_back(std::int32_t(p));
    }
    return true;
}

// The caller owns the result; anmSkeleton::build() passes that ownership on to the skeleton.
anmDoll* anmDollCreate(const anmBoneData& bones)
{
    const std::uint32_t n = bones.count();
    // Bone indices are stored in 16 bits and 0xFFFF stands for no parent, so with 65535 bones the
    // highest index, 0xFFFE, is still distinct from it.
    if (n == 0 || n > 0xFFFF || bones.bind.size() != n || bones.inverseBind.size() != n)
        return nullptr;
    auto* d = new (std::nothrow) anmDoll();
    if (!d)
        return nullptr;
    d->boneCount = std::uint16_t(n);
    std::vector<std::uint16_t> parents(n);
    // A negative parent or one past the last bone makes the bone a root instead of an index out of
    // range.
    for (std::uint32_t i = 0; i < n; ++i)
        parents[i] = bones.parents[i] < 0 || std::uint32_t(bones.parents[i]) >= n ? anmNoParent
                                                                                 : std::uint16_t(bones.parents[i]);
    const anmBoneOrder order = anmBoneOrderBuild(parents.data(), n);
    // The parents are taken from the order's result, so the rest pose below and the later updates
    // use the same hierarchy as the order. They must be set before the rest pose is derived.
    d->parents = order.parents;
    d->order = order.order;
    d->subtreeSizes = order.subtreeSizes;
    d->rest.resize(n);
    d->bindA.resize(n);
    d->bindB.resize(n);
    anmPoseLocalFromWorld(d->rest.data(), bones.bind.data(), d->parents.data(), n);
    anmPoseFromMatrices(n, d->bindA.data(), bones.bind.data());
    anmPoseFromMatrices(n, d->bindB.data(), bones.inverseBind.data());
    // The extra entry n holds the identity turn, so a bone without a parent can be looked up like
    // the others.
    d->bindTurnA.resize(n + 1);
    d->bindTurnB.resize(n + 1);
    d->bindStill.resize(n);
    const zqQuaternion none{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::uint32_t i = 0; i <= n; ++i) {
        sysQuaternionToMatrix(i < n ? &d->bindA[i].rotation : &none, &d->bindTurnA[i]);
        sysQuaternionToMatrix(i < n ? &d->bindB[i].rotation : &none, &d->bindTurnB[i]);
        if (i < n)
            d->bindStill[i] = std::uint8_t((turnsNothing(d->bindA[i].rotation) ? 1u : 0u) |
                                           (turnsNothing(d->bindB[i].rotation) ? 2u : 0u));
    }
    d->mirror.resize(n);
    // Each bone starts as its own partner, so until pairs are committed a mirrored pose is
    // reflected bone by bone with no exchange of sides.
    for (std::uint32_t i = 0; i < n; ++i)
        d->mirror[i] = std::uint16_t(i);
    d->serial = nextDollSerial();
    return d;
}

// The root node has index -1 and so gets the identity.
zqMatrix anmBone::restMatrix() const
{
    const anmBonePose* r = owner && index >= 0 ? owner->rest(std::uint32_t(index)) : nullptr;
    if (!r) {
        zqMatrix m;
        return *zqMatrixIdentity(&m);
    }
    return anmPoseMatrix(r->rotation, r->position);
}

zqVec4 anmBone::restPosition() const
{
    const anmBonePose* r = owner && index >= 0 ? owner->rest(std::uint32_t(index)) : nullptr;
    return r ? r->position : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Needs an up-to-date world matrix. The answer is rebuilt from the cached rotation and position,
// so scale in the world matrix does not reach it; the world matrix itself is not changed.
zqMatrix anmBone::cacheWorld()
{
    sysMatrixToQuaternion(world, &worldRotation);
    worldPosition = {world->m[3][0], world->m[3][1], world->m[3][2], world->m[3][3]};
    return anmPoseMatrix(worldRotation, worldPosition);
}

// Takes ownership of the definition. The arrays get their final size before init(), because the
// nodes keep pointers into them.
anmSkeleton* anmSkeleton::build(anmDoll* doll)
{
    if (!doll)
        return nullptr;
    auto* s = new anmSkeleton();
    s->doll_ = doll;
    s->local_.resize(doll->boneCount);
    s->world_.resize(doll->boneCount);
    s->nodes_.resize(doll->boneCount);
    s->init();
    return s;
}

anmSkeleton* anmSkeleton::create(const anmBoneData& bones) { return build(anmDollCreate(bones)); }

// The parents are indices within the new skeleton, not the source. The binds are rebuilt from the
// source's rotations and positions, and the rest pose is then derived anew from the new parents. A
// count of 0 gives null, as a definition needs at least one bone.
anmSkeleton* anmSkeleton::createSubset(const std::int32_t* list, const std::int32_t* parents,
                                       const anmSkeleton* source, std::uint32_t count)
{
    if (!source || !source->doll_ || !list || !parents)
        return nullptr;
    anmBoneData data;
    for (std::uint32_t k = 0; k < count; ++k) {
        zqMatrix a, b;
        zqMatrixIdentity(&a);
        zqMatrixIdentity(&b);
        if (list[k] >= 0 && std::uint32_t(list[k]) < source->boneCount()) {
            const anmBonePose& pa = source->doll_->bindA[std::uint32_t(list[k])];
            const anmBonePose& pb = source->doll_->bindB[std::uint32_t(list[k])];
            a = anmPoseMatrix(pa.rotation, pa.position);
            b = anmPoseMatrix(pb.rotation, pb.position);
        }
        data.bind.push_back(a);
        data.inverseBind.push_back(b);
        data.parents.push_back(parents[k]);
    }
    return create(data);
}

// Pointers got from definition(), rest() or the nodes end with the skeleton.
anmSkeleton::~anmSkeleton() { delete doll_; }

void anmSkeleton::init()
{
    zqMatrixIdentity(&rootMatrix_);
    root_ = anmBone{};
    root_.owner = this;
    // Local and world both point at the one root matrix, so a change of the root shows through the
    // node at once.
    root_.local = &rootMatrix_;
    root_.world = &rootMatrix_;
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
        anmBone& b = nodes_[i];
        b = anmBone{};
        b.owner = this;
        b.index = std::int32_t(i);
        const std::uint16_t p = doll_->parents[i];
        // A parent may have a higher index than its child: all nodes already exist, so the address
        // is valid before that node is filled.
        b.parent = p == anmNoParent ? &root_ : &nodes_[p];
        b.local = &local_[i];
        b.world = &world_[i];
    }
    resetToRest();
    updateAll();
}

// The bone's world matrix does not follow until its next update.
void anmSkeleton::copyLocal(std::uint32_t i, const zqMatrix& m)
{
    if (i < local_.size())
        local_[i] = m;
}

// The next updateBone() of this bone overwrites the matrix; children take it up when they are
// updated themselves.
void anmSkeleton::copyWorld(std::uint32_t i, const zqMatrix& m)
{
    if (i < world_.size())
        world_[i] = m;
}

const anmBonePose* anmSkeleton::bindA(std::uint32_t i) const { return i < boneCount() ? &doll_->bindA[i] : nullptr; }
const anmBonePose* anmSkeleton::bindB(std::uint32_t i) const { return i < boneCount() ? &doll_->bindB[i] : nullptr; }

void anmSkeleton::setRootPosition(const zqVec4& v) { anmMatrixSetFourthRow(&rootMatrix_, v); }

// Replaces the upper 3x3 part and keeps the root's position. Scale held in the old axes is lost,
// and the bones follow at the next update.
void anmSkeleton::setRootRotation(const zqQuaternion& q)
{
    zqMatrix r;
    sysQuaternionToMatrix(&q, &r);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rootMatrix_.m[i][j] = r.m[i][j];
    zqMatrixNormalizeAxes(&rootMatrix_, nullptr);
}

// The quaternion must have unit length, as nothing here normalises it. The position row and the
// fourth column stay as they are.
void anmSkeleton::setLocalRotation(std::uint32_t i, const zqQuaternion& q)
{
    if (i >= local_.size())
        return;
    // The nine entries of the quaternion's matrix, written straight in.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    float(&m)[4][4] = local_[i].m;
    // For 90 degrees about z, (0, 0, 0.707, 0.707), row 0 becomes (0, 1, 0) and row 1 (-1, 0, 0):
    // a row vector along x turns to y.
    m[0][0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    m[0][1] = 2.0f * x * y + 2.0f * z * w;
    m[0][2] = 2.0f * x * z - 2.0f * y * w;
    m[1][0] = 2.0f * x * y - 2.0f * z * w;
    m[1][1] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    m[1][2] = 2.0f * y * z + 2.0f * x * w;
    m[2][0] = 2.0f * x * z + 2.0f * y * w;
    m[2][1] = 2.0f * y * z - 2.0f * x * w;
    m[2][2] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

// Copies all four columns of the first three rows, so the fourth column comes along too; only the
// position row is kept.
void anmSkeleton::setLocalMatrix3x3(std::uint32_t i, const zqMatrix& m)
{
    if (i >= local_.size())
        return;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 4; ++b)
            local_[i].m[a][b] = m.m[a][b];
}

void anmSkeleton::setLocalPosition(std::uint32_t i, const zqVec4& v)
{
    if (i < local_.size())
        anmMatrixSetFourthRow(&local_[i], v);
}

// Writes local matrices only; init() follows it with updateAll() to bring the world matrices in
// line.
void anmSkeleton::resetToRest()
{
    for (std::uint32_t i = boneCount(); i-- > 0;)
        local_[i] = anmPoseMatrix(doll_->rest[i].rotation, doll_->rest[i].position);
}

void anmSkeleton::updateAll()
{
    if (!doll_)
        return;
    // The order puts parents first, because updateBone() reads the parent's finished world matrix.
    // In any other order a child could be placed by last frame's parent.
    for (std::uint16_t b : doll_->order)
        updateBone(b);
}

void anmSkeleton::getModelMatrices(zqMatrix* out, std::uint32_t first) const
{
    if (first >= boneCount())
        return;
    zqMatrix inverse;
    // A root matrix with no inverse leaves the bones in world space instead of failing.
    if (!zqMatrixInverse(&inverse, &rootMatrix_))
        zqMatrixIdentity(&inverse);
    // Entries are indexed by bone, so those below `first` are left untouched.
    for (std::uint32_t i = first; i < boneCount(); ++i)
        zqMatrixMultiply(&out[i], &world_[i], &inverse);
}

void anmSkeleton::applyPose(const std::uint8_t* flags, const anmBonePose* pose, const std::uint32_t* mask)
{
    applyPose(flags, pose, boneCount(), mask);
}

void anmSkeleton::applyPose(const std::uint8_t* flags, const anmBonePose* pose, std::uint32_t count,
                            const std::uint32_t* mask)
{
    // Bones beyond the pose or beyond the skeleton keep their local matrices. The world matrices
    // need an update afterwards.
    for (std::uint32_t i = count < boneCount() ? count : boneCount(); i-- > 0;) {
        if (!inMask(mask, i))
            continue;
        // Without flags both channels are applied.
        const std::uint8_t f = flags ? flags[i] : 3;
        if (f & 1u)
            setLocalRotation(i, pose[i].rotation);
        if (f & 2u)
            setLocalPosition(i, pose[i].position);
    }
}

// Flags and mask are indexed by pose entry, not by the bone the entry goes to. Without a map or a
// second skeleton the entries go straight to the bones of the same index.
void anmSkeleton::applyPoseRemapped(const std::uint8_t* flags, const anmBonePose* pose, std::uint32_t count,
                                    const std::int32_t* map, anmSkeleton* other, const std::uint32_t* mask)
{
    if (!map || !other) {
        applyPose(flags, pose, count, mask);
        return;
    }
    // Runs downwards, so if two entries name the same bone the lower entry is the one that stays.
    for (std::uint32_t i = count; i-- > 0;) {
        if (!inMask(mask, i))
            continue;
        anmSkeleton* target = map[i] >= 0 ? this : other;
        // Map value -5 means bone 5 of `other`; its bone 0 cannot be named, since 0 belongs to
        // this skeleton. Widening before the negation keeps the smallest 32-bit value from
        // overflowing, and the range test below then skips it.
        const std::uint32_t b = map[i] >= 0 ? std::uint32_t(map[i]) : std::uint32_t(-std::int64_t(map[i]));
        if (b >= target->boneCount())
            continue;
        const std::uint8_t f = flags ? flags[i] : 3;
        if (f & 1u)
            target->setLocalRotation(b, pose[i].rotation);
        if (f & 2u)
            target->setLocalPosition(b, pose[i].position);
    }
}

void anmSkeleton::setMirrorPair(std::uint16_t a, std::uint16_t b)
{
    // The first pair of a batch starts from a table where each bone is its own partner, not from
    // the committed one, so a batch has to name every pair it wants.
    if (mirrorEdit_.empty()) {
        mirrorEdit_.resize(boneCount());
        for (std::uint32_t i = 0; i < mirrorEdit_.size(); ++i)
            mirrorEdit_[i] = std::uint16_t(i);
    }
    const std::uint16_t lo = a < b ? a : b, hi = a < b ? b : a;
    if (hi >= mirrorEdit_.size())
        return;
    // Only the lower bone names its partner, so the mirror handles a pair once: pair (7, 4) stores
    // 7 at 4 and 0xFFFF at 7. A bone paired with itself is mirrored in place.
    mirrorEdit_[lo] = hi;
    mirrorEdit_[hi] = lo == hi ? hi : 0xFFFF;
}

void anmSkeleton::commitMirrorPairs()
{
    if (!doll_)
        return;
    // Committing with no pairs set makes every bone its own partner again.
    if (mirrorEdit_.empty()) {
        mirrorEdit_.resize(boneCount());
        for (std::uint32_t i = 0; i < mirrorEdit_.size(); ++i)
            mirrorEdit_[i] = std::uint16_t(i);
    }
    doll_->mirror = mirrorEdit_;
    // The partners count as part of the definition, so data stamped with the old serial no longer
    // matches.
    doll_->serial = nextDollSerial();
    mirrorEdit_.clear();
    mirrorEdit_.shrink_to_fit();
}

void anmMirrorPose(anmBonePose* pose, const anmDoll& doll, const std::uint32_t* mask, std::uint32_t count)
{
    if (count > doll.boneCount)
        count = doll.boneCount;
    const zqQuaternion identity{0.0f, 0.0f, 0.0f, 1.0f};
    auto rotA = [&](std::uint16_t b) { return b == anmNoParent ? identity : doll.bindA[b].rotation; };
    auto rotB = [&](std::uint16_t b) { return b == anmNoParent ? identity : doll.bindB[b].rotation; };
    // Binds that turn nothing (a body bound in its rest pose): the same
    // products as below, with nothing left to multiply.
    auto acrossStill = [&](const anmBonePose& p) {
        anmBonePose out;
        // The chain keeps the four products with the identity that the general path makes, since
        // each can change the sign of a zero.
        out.rotation = noneTimes(timesNone(reflect(noneTimes(timesNone(p.rotation)))));
        zqVec4 v = turnedByNone(p.position);
        v.x = -v.x;
        // Negating x can turn 0.0 into -0.0, so the second turn's sign rule is applied after it.
        out.position = turnedByNone(v);
        return out;
    };
    // The rotation of `from`'s pose reflected into the frame of `to`.
    auto acrossRotation = [&](const anmBonePose& p, std::uint16_t from, std::uint16_t to) {
        // Takes the local rotation to model space as if the parent stood at its bind, then removes
        // the bone's own bind, leaving the turn away from the bind. That turn is reflected and
        // rebuilt in the partner's frame by the reverse steps. A bone at rest leaves no turn, so
        // its partner comes out at rest as well.
        zqQuaternion t = anmQuatMultiply(p.rotation, rotA(doll.parents[from]));
        t = anmQuatMultiply(doll.bindB[from].rotation, t);
        t = reflect(t);
        t = anmQuatMultiply(t, rotB(doll.parents[to]));
        return anmQuatMultiply(doll.bindA[to].rotation, t);
    };
    // Pose of `from` reflected into the frame of `to`.
    auto across = [&](const anmBonePose& p, std::uint16_t from, std::uint16_t to) {
        const std::uint16_t pf = doll.parents[from], pt = doll.parents[to];
        if (turnsNothing(rotA(pf)) && turnsNothing(doll.bindB[from].rotation) && turnsNothing(rotB(pt)) &&
            turnsNothing(doll.bindA[to].rotation) && finite(p))
            return acrossStill(p);
        anmBonePose out;
        out.rotation = acrossRotation(p, from, to);
        // The offset is turned into model axes by the parent's bind, flipped in x and turned into
        // the frame of the partner's parent. With unturned binds (0.1, 0.9, 0) becomes (-0.1, 0.9,
        // 0).
        zqVec4 v = turned(p.position, rotA(pf));
        v.x = -v.x;
        out.position = turned(v, rotB(pt));
        return out;
    };
    // The same with the binds' matrices and stillness made beforehand.
    const std::uint32_t n = doll.boneCount;
    // A definition whose tables do not have the expected sizes goes through across(), which works
    // from the binds directly.
    const bool made = doll.bindTurnA.size() == n + 1u && doll.bindTurnB.size() == n + 1u &&
                      doll.bindStill.size() == n && doll.parents.size() == n;
    auto acrossMade = [&](const anmBonePose& p, std::uint16_t from, std::uint16_t to) {
        const std::uint16_t pf = doll.parents[from], pt = doll.parents[to];
        // Entry n stands for a missing parent and counts as turning nothing; bindStill has no such
        // entry, so n is tested before the lookup.
        const std::uint32_t af = pf == anmNoParent ? n : pf, bt = pt == anmNoParent ? n : pt;
        const bool stillF = af == n || (doll.bindStill[af] & 1u) != 0;
        const bool stillT = bt == n || (doll.bindStill[bt] & 2u) != 0;
        if (stillF && stillT && (doll.bindStill[from] & 2u) != 0 && (doll.bindStill[to] & 1u) != 0 && finite(p))
            return acrossStill(p);
        anmBonePose out;
        out.rotation = acrossRotation(p, from, to);
        zqVec4 v = turnedBy(p.position, doll.bindTurnA[af]);
        v.x = -v.x;
        out.position = turnedBy(v, doll.bindTurnB[bt]);
        return out;
    };
    for (std::uint32_t d = 0; d < count; ++d) {
        const std::uint16_t v = doll.mirror[d];
        if (v == d) {
            if (inMask(mask, d))
                pose[d] = made ? acrossMade(pose[d], std::uint16_t(d), std::uint16_t(d))
                               : across(pose[d], std::uint16_t(d), std::uint16_t(d));
        } else if (v == 0xFFFE || v == 0xFFFF || v >= count) {
            // Also skips a pair whose partner lies past the buffer: with 23 entries, bone 10
            // paired with bone 40 stays unmirrored.
            continue;  // copied unchanged, or handled with its partner
        } else if (inMask(mask, d) || inMask(mask, v)) {
            // Either bone in the mask mirrors both. Both results are made before either is stored,
            // because each is read from the entry the other overwrites.
            const anmBonePose newV = made ? acrossMade(pose[d], std::uint16_t(d), v) : across(pose[d], std::uint16_t(d), v);
            const anmBonePose newD = made ? acrossMade(pose[v], v, std::uint16_t(d)) : across(pose[v], v, std::uint16_t(d));
            pose[v] = newV;
            pose[d] = newD;
        }
    }
}

#include "prg/draw/anm/anmBodySkeleton.h"

// Adds up the parent offsets of the rest table into model-space positions. The binds hold a
// translation and no rotation.
anmBoneData anmBodyBoneData()
{
    anmBoneData d;
    zqVec3 world[anmbody::kBoneCount];
    for (std::uint32_t i = 0; i < anmbody::kBoneCount; ++i) {
        const anmbody::RestBone& r = anmbody::kRest[i];
        world[i] = {r.x, r.y, r.z};
        if (r.parent >= 0) {
            // Reads the parent's finished position, so the table has to list parents before their
            // children. A parent at height 0.9 with an offset of 0.1 puts the child at 1.0.
            const zqVec3& p = world[std::uint32_t(r.parent)];
            world[i] = {p.x + r.x, p.y + r.y, p.z + r.z};
        }
        zqMatrix bind;
        zqMatrixIdentity(&bind);
        bind.m[3][0] = world[i].x;
        bind.m[3][1] = world[i].y;
        bind.m[3][2] = world[i].z;
        d.bind.push_back(bind);
        d.inverseBind.push_back(anmMatrixRigidInverse(bind));
        d.parents.push_back(r.parent);
    }
    return d;
}
