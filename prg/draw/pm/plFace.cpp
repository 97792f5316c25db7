/*
 * Turns a player record's face fields into a key, the key into an ordered list of files to load,
 * and the shape values into a deformed head. plFaceKeyOf makes the key that plFaceKeyMatches
 * compares and plFaceRequests reads. For the head, plFaceDeformTable has to run first, once on a
 * fresh copy of the table; plFaceDeformedVertex then looks vertices up in that table, and
 * plFaceBonePosition places a bone from two of the returned points. The functions keep no state
 * between calls, so everything passes through their arguments.
 */
#include "prg/draw/pm/plFace.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Each table lists six neighbouring files, one per variant, so a step of 6 moves to the next part
// choice with the same variant: 5741 + 6 = 5747 for variant 0.
const std::uint16_t kPlFaceFileA[kPlFaceVariants] = {5741, 5742, 5740, 5739, 5738, 5737};
const std::uint16_t kPlFaceFileA2[kPlFaceVariants] = {7091, 7092, 7090, 7089, 7088, 7087};
const std::uint16_t kPlFaceFileB0[kPlFaceVariants] = {7486, 7487, 7485, 7484, 7483, 7482};
const std::uint16_t kPlFaceFileB6[kPlFaceVariants] = {7246, 7247, 7245, 7244, 7243, 7242};
const std::uint16_t kPlFaceFileB12[kPlFaceVariants] = {7336, 7337, 7335, 7334, 7333, 7332};
const std::uint16_t kPlFaceFileB18[kPlFaceVariants] = {7426, 7427, 7425, 7424, 7423, 7422};
const std::uint16_t kPlFaceFileC[kPlFaceVariants] = {7456, 7457, 7455, 7454, 7453, 7452};

// p and q index the list that plFaceDeformTable returns; the largest here is 24, which fits its
// limit of 25 points.
const plFaceBoneRule kPlFaceBoneTable[kPlFaceBoneRules] = {
    {1, 3, 18},  {2, 7, 11},   {3, 7, 9},    {4, 2, 17},   {5, 2, 17},   {6, 7, 11},
    {7, 12, 10}, {8, 6, 4},    {9, 21, 19},  {10, 1, 0},   {11, 16, 15}, {12, 1, 0},
    {13, 16, 15}, {14, 5, 13}, {15, 20, 23}, {16, 8, 14},  {17, 22, 24},
};

plFaceKey plFaceKeyOf(const plData& r)
{
    plFaceKey k;
    k.kind = r.faceKind;
    k.variant = r.faceVariant;
    // A ready-made face stores a finished file number, which plFaceRequests passes on unchanged;
    // an edited one stores its bare id.
    if (k.kind == kPlFaceReadyMade)
        k.parts = {std::int32_t(r.faceId) + std::int32_t(kPlFaceFileBase)};
    else if (k.kind == kPlFaceEdited)
        k.parts = {std::int32_t(r.faceId)};
    else
        k.parts = {r.faceParts[0], r.faceParts[1], r.faceParts[2], r.faceParts[3]};
    k.overlay = k.kind == kPlFacePartBuilt ? r.faceParts[4] : 0;
    for (std::uint32_t i = 0; i < kPlFaceShapeCount; ++i)
        k.shape[i] = r.faceShape[i];
    return k;
}

bool plFaceKeyMatches(const plFaceKey& a, const plFaceKey& b)
{
    if (a.kind != b.kind || a.parts != b.parts || a.overlay != b.overlay)
        return false;
    // An edited face is settled by the id in its parts; shape and variant may differ.
    return a.kind == kPlFaceEdited || (a.shape == b.shape && a.variant == b.variant);
}

std::vector<plFaceRequest> plFaceRequests(const plFaceKey& key, bool b0Exists)
{
    std::vector<plFaceRequest> out;
    if (key.kind == kPlFaceEdited)
        return out;
    if (key.kind == kPlFaceReadyMade) {
        if (!key.parts.empty())
            out.push_back({kPlFaceHeadFile | kPlFaceBaseTex | kPlFaceLastPart, std::uint32_t(key.parts[0])});
        return out;
    }
    const std::uint32_t v = key.variant >= 0 && std::uint32_t(key.variant) < kPlFaceVariants ? key.variant : 0;
    auto part = [&key](std::size_t i) { return i < key.parts.size() ? key.parts[i] : 0; };
    auto file = [](std::uint32_t base, std::int64_t offset) { return std::uint32_t(std::int64_t(base) + offset); };
    // Five files when the B0 head exists, otherwise two, each chosen by a pair of parts. With
    // variant 1 and parts 2, 0, 3, 1 the first way asks for 7487, 7427 + 18 = 7445, 7463, 7259 and
    // 7337, the second for 7092 + 6 * 16 = 7188 and 5742 + 6 * 30 = 5922.
    if (b0Exists) {
        out.push_back({kPlFaceDeformHead, kPlFaceFileB0[v]});
        out.push_back({kPlFaceBaseTex, file(kPlFaceFileB18[v], 6 * std::int64_t(part(2)))});
        out.push_back({kPlFaceLayerTex, file(kPlFaceFileC[v], 6 * std::int64_t(part(3)))});
        out.push_back({kPlFaceLayerTex, file(kPlFaceFileB6[v], 6 * std::int64_t(part(0)))});
        out.push_back({kPlFaceLayerTex | kPlFaceLastPart, file(kPlFaceFileB12[v], 6 * std::int64_t(part(1)))});
    } else {
        out.push_back({kPlFaceBaseTex | kPlFaceDeformHead,
                       file(kPlFaceFileA2[v], 6 * (5 * std::int64_t(part(2)) + part(3)))});
        out.push_back({kPlFaceLayerTex | kPlFaceLastPart,
                       file(kPlFaceFileA[v], 6 * (15 * std::int64_t(part(0)) + part(1)))});
    }
    return out;
}

namespace {

std::uint32_t rd32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
float rdf(const std::uint8_t* p)
{
    const std::uint32_t u = rd32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
void wrf(std::uint8_t* p, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(u >> (8 * i));
}

constexpr std::size_t kRecord = 24;  // six floats

// The table's layout, checked against its size: records per row c (at
// least 2, record 1 receives the deformed position), rows n, first row.
struct Layout {
    std::uint64_t c = 0, n = 0, first = 0;
};
bool layoutOf(const std::vector<std::uint8_t>& t, Layout& l)
{
    if (t.size() < 12)
        return false;
    l.c = rd32(t.data());
    l.n = rd32(t.data() + 4);
    l.first = rd32(t.data() + 8);
    if (l.c < 2 || l.c > 0xFFFF || l.n > 0xFFFFF)
        return false;
    // The offset is checked before the subtraction, which could wrap otherwise. The limits on c
    // and n keep the product well inside 64 bits.
    return l.first <= t.size() && l.n * l.c * kRecord <= t.size() - l.first;
}

}  // namespace

bool plFaceDeformTable(std::vector<std::uint8_t>& table, const std::int32_t* shape, std::size_t shapeCount,
                       std::vector<plFacePoint>& points)
{
    points.clear();
    Layout l;
    if (!layoutOf(table, l))
        return false;
    for (std::uint64_t i = 0; i < l.n; ++i) {
        std::uint8_t* row = table.data() + l.first + i * l.c * kRecord;
        float rest[3], d[3];
        for (int a = 0; a < 3; ++a)
            rest[a] = d[a] = rdf(row + 4 * a);
        for (std::uint64_t k = 0; 2 * k + 1 < l.c && k < shapeCount; ++k) {
            const std::int32_t s = shape[k];
            // Shape k owns two records, 1 + 2k for positive values and 2 + 2k for negative ones,
            // each an offset from the rest position. Value -5 for k = 2 takes record 6 with weight
            // 5 / 15, a third of the offset.
            const std::uint64_t rec = s >= 0 ? 1 + 2 * k : 2 + 2 * k;
            if (s == 0 || rec >= l.c)
                continue;
            const float w = float(std::abs(s)) / 15.0f;
            for (int a = 0; a < 3; ++a)
                d[a] += w * rdf(row + rec * kRecord + 4 * a);
        }
        // Record 1 held the positive offset of shape 0, so it is overwritten after the sum is
        // complete. A second run on the same block would take the position for an offset.
        for (int a = 0; a < 3; ++a)
            wrf(row + kRecord + 4 * a, d[a]);
        if (i < kPlFacePointMax) {
            plFacePoint p;
            std::memcpy(p.rest, rest, sizeof rest);
            std::memcpy(p.deformed, d, sizeof d);
            points.push_back(p);
        }
    }
    return true;
}

bool plFaceDeformedVertex(const std::vector<std::uint8_t>& table, const float in[3], float out[3])
{
    out[0] = in[0], out[1] = in[1], out[2] = in[2];
    Layout l;
    if (!layoutOf(table, l))
        return false;
    for (std::uint64_t i = 0; i < l.n; ++i) {
        const std::uint8_t* row = table.data() + l.first + i * l.c * kRecord;
        // Floats are compared exactly, so the input has to be the table's own rest position.
        // Record 1 holds a position only once plFaceDeformTable has run.
        if (rdf(row) == in[0] && rdf(row + 4) == in[1] && rdf(row + 8) == in[2]) {
            for (int a = 0; a < 3; ++a)
                out[a] = rdf(row + kRecord + 4 * a);
            return true;
        }
    }
    return false;
}

void plFaceBoneMean(const float old[3], const plFacePoint& p, const plFacePoint& q, float out[3])
{
    for (int a = 0; a < 3; ++a)
        out[a] = old[a] + ((p.deformed[a] - p.rest[a]) + (q.deformed[a] - q.rest[a])) * 0.5f;
}

void plFaceBonePerpendicular(const float old[3], const plFacePoint& p, const plFacePoint& q, float out[3])
{
    // (y, z) components: index 1 and 2.
    const float py = p.rest[1], pz = p.rest[2], qy = q.rest[1], qz = q.rest[2];
    const float dy = qy - py, dz = qz - pz;
    const float L0 = std::sqrt(dy * dy + dz * dz);
    const float pdy = p.deformed[1], pdz = p.deformed[2], qdy = q.deformed[1], qdz = q.deformed[2];
    if (L0 == 0.0f || qdy - pdy == 0.0f) {
        plFaceBoneMean(old, p, q, out);
        return;
    }
    // Foot of the perpendicular from the bone onto the rest line.
    const float s = ((old[1] - py) * dy + (old[2] - pz) * dz) / (L0 * L0);
    const float fy = py + s * dy, fz = pz + s * dz;
    const float t = std::sqrt((qy - fy) * (qy - fy) + (qz - fz) * (qz - fz));
    const float gy = (t * pdy + (L0 - t) * qdy) / L0, gz = (t * pdz + (L0 - t) * qdz) / L0;
    const float L1 = std::sqrt((qdy - pdy) * (qdy - pdy) + (qdz - pdz) * (qdz - pdz));
    const float D = std::sqrt((old[1] - fy) * (old[1] - fy) + (old[2] - fz) * (old[2] - fz)) * L1 / L0;
    const float m = (qdz - pdz) / (qdy - pdy);
    // Steps the distance D from g at right angles to the deformed line, towards lower z.
    const float z = gz - D / std::sqrt(1.0f + m * m);
    const float y = gy + m * (gz - z);
    if (!std::isfinite(y) || !std::isfinite(z)) {
        plFaceBoneMean(old, p, q, out);
        return;
    }
    out[0] = old[0];
    out[1] = y;
    out[2] = z;
}

bool plFaceBonePosition(const plFaceBoneRule& r, const std::vector<plFacePoint>& points, const float old[3],
                        float out[3])
{
    // The bone stays where it was when the table had too few rows for its points.
    if (r.p >= points.size() || r.q >= points.size()) {
        out[0] = old[0], out[1] = old[1], out[2] = old[2];
        return false;
    }
    if (plFacePerpendicularBone(r.bone))
        plFaceBonePerpendicular(old, points[r.p], points[r.q], out);
    else
        plFaceBoneMean(old, points[r.p], points[r.q], out);
    return true;
}
