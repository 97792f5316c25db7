/*
 * Ranks scene lights by how strongly they reach a reference point and takes their positions and
 * directions through a shared world matrix. Entries cache their influence and set a changed flag
 * when an input to it moves; the registry keeps dirty flags per kind, so counts and rankings are
 * rebuilt only on a query. That query runs from strongest through order to influenceAt, which
 * calls the virtual influence only when its cache is stale. World-space results are cached against
 * the registry's change count, which setWorldMatrix advances.
 */
#include "zq/zqLight.h"

#include <algorithm>
#include <cmath>

namespace {

// Set by zqLightRegistryGet and cleared by remove just before the registry deletes itself, so the
// next Get starts a fresh one.
zqLightRegistry* gRegistry = nullptr;

bool same(const zqVec4& a, const zqVec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

float zqLuminance(const zqVec4& c)
{
    return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z + 0.0f * c.w;
}

// ---- entries ----------------------------------------------------------------------------

zqLightEntry::zqLightEntry()
{
    zqMatrixIdentity(&matrix);
}

zqLightEntry::~zqLightEntry()
{
    // Without this the registry would keep a dangling pointer. If this is its last entry, the call
    // also deletes the registry.
    if (registry)
        registry->remove(this);
}

float zqLightEntry::influence(const zqVec4&)
{
    return cachedInfluence;
}

void zqLightEntry::setPosition(const zqVec4&) {}

float zqLightEntry::influenceAt(const zqVec4& p)
{
    // Only x, y and z count, so a point that differs in w alone reuses the cached value. The flag
    // starts true, which forces the first call to compute.
    if (changed || p.x != referencePoint.x || p.y != referencePoint.y ||
        p.z != referencePoint.z) {
        cachedInfluence = influence(p);
        changed = false;
        referencePoint = p;
    }
    return cachedInfluence;
}

void zqLightEntry::enable()
{
    if (enabled)
        return;
    enabled = 1;
    // Switching an entry leaves the total of its kind as it was, so only the enabled count and the
    // ranking become stale.
    if (registry && kind < kZqLightKinds) {
        registry->enabledDirty[kind] = true;
        registry->orderDirty[kind] = true;
    }
}

void zqLightEntry::disable()
{
    if (!enabled)
        return;
    enabled = 0;
    if (registry && kind < kZqLightKinds) {
        registry->enabledDirty[kind] = true;
        registry->orderDirty[kind] = true;
    }
}

void zqLightEntry::setKind(std::uint32_t k)
{
    if (k == kind || k >= kZqLightKinds)
        return;
    kind = k;
    changed = true;
    if (registry)
        registry->markKind(k);
}

// ---- lights -----------------------------------------------------------------------------

zqLight::zqLight()
{
    kind = zqLightKindParallel;
}

float zqLight::influence(const zqVec4& p)
{
    const float strength = (diffuseLuminance + specularLuminance) * 0.5f;
    if (kind == zqLightKindParallel)
        return strength;
    if (kind != zqLightKindPoint && kind != zqLightKindSpot)
        return cachedInfluence;
    const float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    // Squares are compared so that lights out of reach need no root. The default range of 1e38
    // squares to infinity in float, so it cuts nothing off.
    if (range * range < d2)
        return 0.0f;
    const float d = std::sqrt(d2);
    const float a = attenuation0 + attenuation1 * d + attenuation2 * d2;
    // With attenuation 1, 0, 0.25 at distance 2, a is 1 + 0 + 0.25 * 4 = 2 and the strength is
    // halved. A sum of zero or less cannot be divided by sensibly and counts as a huge influence.
    float value = a <= 0.0f ? 1e38f : strength / a;
    if (kind == zqLightKindSpot) {
        // At the light itself the cone does not dim; a degenerate cone
        // (equal cosines) is all or nothing.
        float c = 1.0f;
        if (d > 0.0f) {
            const float along = (dx * direction.x + dy * direction.y + dz * direction.z) / d;
            // Fades linearly between the cosines: with inner 0.9 and outer 0.5, a point at 0.7
            // gets 0.2 / 0.4 = 0.5. Equal cosines give an infinity, which the clamp turns into 1
            // or 0, or NaN exactly on the edge, which the test below turns into 0.
            c = (along - outerCos) / (innerCos - outerCos);
            if (!(c == c))
                c = 0.0f;
            c = std::clamp(c, 0.0f, 1.0f);
        }
        value *= c;
    }
    return value;
}

void zqLight::setPosition(const zqVec4& p)
{
    if (same(p, position))
        return;
    position = p;
    changed = true;
    if (registry)
        worldPositionValid = false;
}

void zqLight::setDiffuse(const zqVec4& colour)
{
    if (same(colour, diffuse))
        return;
    diffuse = colour;
    diffuseLuminance = zqLuminance(colour);
    changed = true;
}

void zqLight::setSpecular(const zqVec4& colour)
{
    if (same(colour, specular))
        return;
    specular = colour;
    specularLuminance = zqLuminance(colour);
    changed = true;
}

void zqLight::setDirection(const zqVec3& dir)
{
    zqVec4 n{dir.x, dir.y, dir.z, 0.0f};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // A zero vector is stored as it is, since dividing by its length would give NaN. Because
    // scaling comes before the comparison, (0, 0, 2) after (0, 0, 1) is no change.
    if (len > 0.0f) {
        n.x /= len;
        n.y /= len;
        n.z /= len;
    }
    if (same(n, direction))
        return;
    direction = n;
    changed = true;
    if (registry)
        worldDirectionValid = false;
}

void zqLight::setAttenuation(float constant, float linear, float quadratic)
{
    if (constant == attenuation0 && linear == attenuation1 && quadratic == attenuation2)
        return;
    attenuation0 = constant;
    attenuation1 = linear;
    attenuation2 = quadratic;
    changed = true;
}

void zqLight::setRange(float r)
{
    if (r == range)
        return;
    range = r;
    changed = true;
}

void zqLight::setCone(float inner, float outer)
{
    if (inner == innerCos && outer == outerCos)
        return;
    innerCos = inner;
    outerCos = outer;
    changed = true;
}

zqVec4 zqLight::worldPosition()
{
    // An unregistered light borrows the process-wide registry's matrix if there is one. Peek keeps
    // a mere query from creating a registry.
    const zqLightRegistry* r = registry ? registry : zqLightRegistryPeek();
    if (!r)
        return position;
    // The cached count and a new registry's count both start at 0, so the valid flag is what
    // forces the first computation.
    if (!worldPositionValid || worldPositionCount != r->changeCount) {
        const zqMatrix& m = r->world;
        const zqVec4& p = position;
        worldPositionCache = {
            p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2],
            p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3]};
        worldPositionCount = r->changeCount;
        worldPositionValid = true;
    }
    return worldPositionCache;
}

zqVec4 zqLight::worldDirection()
{
    const zqLightRegistry* r = registry ? registry : zqLightRegistryPeek();
    if (!r)
        return direction;
    if (!worldDirectionValid || worldDirectionCount != r->changeCount) {
        const zqMatrix& m = r->world;
        const zqVec4& d = direction;
        // Row 3 is left out, so translation does not move a direction. The result is not
        // normalised again: a matrix that scales by 2 gives length 2.
        worldDirectionCache = {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
                               d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                               d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2], 0.0f};
        worldDirectionCount = r->changeCount;
        worldDirectionValid = true;
    }
    return worldDirectionCache;
}

// ---- the registry -----------------------------------------------------------------------

zqLightRegistry::zqLightRegistry()
{
    for (std::uint32_t k = 0; k < kZqLightKinds; ++k) {
        countDirty[k] = true;
        enabledDirty[k] = true;
        orderDirty[k] = true;
    }
    zqMatrixIdentity(&world);
    lock_.init();
}

zqLightRegistry::~zqLightRegistry()
{
    // Entries may outlive the registry; clearing their pointer keeps their destructors from
    // calling into freed memory.
    for (zqLightEntry* e : all)
        e->registry = nullptr;
    lock_.destroy();
}

zqLightRegistry* zqLightRegistryGet()
{
    if (!gRegistry)
        gRegistry = new zqLightRegistry();
    return gRegistry;
}

zqLightRegistry* zqLightRegistryPeek()
{
    return gRegistry;
}

void zqLightRegistry::markKind(std::uint32_t kind)
{
    if (kind >= kZqLightKinds)
        return;
    countDirty[kind] = true;
    enabledDirty[kind] = true;
    orderDirty[kind] = true;
}

void zqLightRegistry::add(zqLightEntry* e)
{
    if (!e || e->registry == this)
        return;
    // An entry belongs to one registry at a time. Leaving the old one may delete it, if this was
    // its last entry.
    if (e->registry)
        e->registry->remove(e);
    all.push_back(e);
    if (e->kind < kZqLightKinds)
        lists[e->kind].push_back(e);
    e->registry = this;
    markKind(e->kind);
}

// Does not delete the entry, but may delete this registry, so a caller must not touch the registry
// after removing what could be its last entry.
void zqLightRegistry::remove(zqLightEntry* e)
{
    if (!e || e->registry != this)
        return;
    all.erase(std::remove(all.begin(), all.end(), e), all.end());
    // All lists are searched, because setKind changes the kind without moving the entry out of the
    // list it is in.
    for (auto& list : lists)
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
    markKind(e->kind);
    e->registry = nullptr;
    if (all.empty()) {
        if (gRegistry == this)
            gRegistry = nullptr;
        // Requires a registry made with new, as zqLightRegistryGet does.
        delete this;
    }
}

std::uint32_t zqLightRegistry::enabledCount(std::uint32_t kind)
{
    if (kind >= kZqLightKinds)
        return 0;
    if (enabledDirty[kind] || countDirty[kind]) {
        std::uint32_t n = 0, on = 0;
        for (const zqLightEntry* e : all)
            if (e->kind == kind) {
                ++n;
                if (e->enabled)
                    ++on;
            }
        count[kind] = n;
        enabled[kind] = on;
        countDirty[kind] = false;
        enabledDirty[kind] = false;
    }
    return enabled[kind];
}

void zqLightRegistry::order(std::uint32_t kind)
{
    zqLockGuard hold(lock_);
    zqLightEntry* taken[kZqLightRanked];
    float keys[kZqLightRanked];
    std::uint32_t n = 0;
    // Candidates are taken in registration order and the scan stops at 32, so a later entry is not
    // ranked however strong it is.
    for (zqLightEntry* e : all) {
        if (n == kZqLightRanked)
            break;
        if (e->kind == kind && e->enabled) {
            const float v = e->influenceAt(referencePoint);
            // Negated so that an ascending sort puts the strongest first. NaN must not reach the
            // sort, whose comparison needs a consistent order.
            keys[n] = v == v ? -v : 0.0f;  // a broken colour ranks as no light
            taken[n++] = e;
        }
    }
    std::vector<zqLightEntry*>& list = lists[kind];
    list.clear();
    // Strongest first; equal influences keep list order.
    std::uint32_t idx[kZqLightRanked];
    for (std::uint32_t i = 0; i < n; ++i)
        idx[i] = i;
    if (n >= 2)
        std::stable_sort(idx, idx + n,
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    for (std::uint32_t i = 0; i < n; ++i)
        list.push_back(taken[idx[i]]);
    orderDirty[kind] = false;
}

zqLightEntry* zqLightRegistry::strongest(std::uint32_t kind, std::uint32_t i)
{
    if (kind >= kZqLightKinds)
        return nullptr;
    if (orderDirty[kind])
        order(kind);
    // Both limits matter: with 40 enabled entries the list holds 32, so index 35 passes the count
    // but not the list size.
    if (i >= enabledCount(kind) || i >= lists[kind].size())
        return nullptr;
    return lists[kind][i];
}

zqLightEntry* zqLightRegistry::entry(std::uint32_t i) const
{
    return i < all.size() ? all[i] : nullptr;
}

void zqLightRegistry::setWorldMatrix(const zqMatrix& m)
{
    world = m;
    // Caches compare this for equality, so raising it makes them recompute even if the same matrix
    // is set again.
    ++changeCount;
}
