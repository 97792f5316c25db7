// Face keys, the files a face reads, and the head deformation: table
// points, vertex lookup and the two bone rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/draw/pm/plFace.h"

namespace {

plData face(std::uint8_t kind, std::uint8_t variant)
{
    plData d;
    d.faceKind = kind;
    d.faceVariant = variant;
    return d;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}
void putf(std::vector<std::uint8_t>& b, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    put32(b, at, u);
}
float getf(const std::vector<std::uint8_t>& b, std::size_t at)
{
    const std::uint32_t u = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

plFacePoint point(float ry, float rz, float dy, float dz)
{
    plFacePoint p;
    p.rest[0] = p.deformed[0] = 5.0f;
    p.rest[1] = ry, p.rest[2] = rz, p.deformed[1] = dy, p.deformed[2] = dz;
    return p;
}

}  // namespace

TEST(plFace, KeysMatchByKind)
{
    // Edited faces with one id match whatever their shapes.
    plData a = face(2, 0), b = face(2, 1);
    a.faceId = b.faceId = 12;
    a.faceShape[0] = 5;
    b.faceShape[0] = -7;
    EXPECT_TRUE(plFaceKeyMatches(plFaceKeyOf(a), plFaceKeyOf(b)));
    b.faceId = 13;
    EXPECT_FALSE(plFaceKeyMatches(plFaceKeyOf(a), plFaceKeyOf(b)));

    // Part-built faces that differ only in the overlay part do not match.
    plData c = face(0, 2), d = face(0, 2);
    c.faceParts[4] = 1;
    d.faceParts[4] = 2;
    EXPECT_FALSE(plFaceKeyMatches(plFaceKeyOf(c), plFaceKeyOf(d)));
    d.faceParts[4] = 1;
    EXPECT_TRUE(plFaceKeyMatches(plFaceKeyOf(c), plFaceKeyOf(d)));
    d.faceShape[42] = 1;
    EXPECT_FALSE(plFaceKeyMatches(plFaceKeyOf(c), plFaceKeyOf(d)));

    // Ready-made: the file is 1408 + faceId; kind 3 keys without overlay.
    plData r = face(1, 0);
    r.faceId = 7;
    EXPECT_EQ(plFaceKeyOf(r).parts, (std::vector<std::int32_t>{1415}));
    plData k3 = face(3, 0);
    k3.faceParts[4] = 6;
    EXPECT_EQ(plFaceKeyOf(k3).overlay, 0);
    EXPECT_EQ(plFaceKeyOf(k3).parts.size(), 4u);

    plFaceKey inv = plFaceKeyOf(c);
    plFaceKeyInvalidate(inv);
    EXPECT_FALSE(plFaceKeyMatches(inv, plFaceKeyOf(c)));
}

TEST(plFace, PartFilesByVariantAndParts)
{
    plData d = face(0, 3);
    d.faceParts[0] = 2, d.faceParts[1] = 4, d.faceParts[2] = 1, d.faceParts[3] = 0;
    // Without B0: 7089 + 6 x (5 x 1 + 0) and 5739 + 6 x (15 x 2 + 4).
    EXPECT_EQ(plFaceRequests(plFaceKeyOf(d), false),
              (std::vector<plFaceRequest>{{2 | 16, 7119}, {4 | 8, 5943}}));
    // With B0: five files, deformable head first.
    EXPECT_EQ(plFaceRequests(plFaceKeyOf(d), true),
              (std::vector<plFaceRequest>{
                  {16, 7484}, {2, 7424 + 6}, {4, 7454}, {4, 7244 + 12}, {4 | 8, 7334 + 24}}));
    // Kind 3 reads the kind-0 parts.
    d.faceKind = 3;
    EXPECT_EQ(plFaceRequests(plFaceKeyOf(d), false),
              (std::vector<plFaceRequest>{{2 | 16, 7119}, {4 | 8, 5943}}));
    // A variant beyond the tables uses variant 0.
    d.faceVariant = 9;
    EXPECT_EQ(plFaceRequests(plFaceKeyOf(d), false)[1].file, 5741u + 6u * 34u);
    // Ready-made: one file with head, texture and last-part flags.
    plData r = face(1, 0);
    r.faceId = 3;
    EXPECT_EQ(plFaceRequests(plFaceKeyOf(r), true), (std::vector<plFaceRequest>{{1 | 2 | 8, 1411}}));
    EXPECT_TRUE(plFaceRequests(plFaceKeyOf(face(2, 0)), true).empty());
}

TEST(plFace, TableDeformationWeightsByShape)
{
    // c = 5 records per row (position, then +/- deltas of shapes 0 and 1),
    // two rows, rows at offset 16.
    const std::size_t first = 16, rec = 24;
    std::vector<std::uint8_t> t(first + 2 * 5 * rec);
    put32(t, 0, 5), put32(t, 4, 2), put32(t, 8, first);
    auto r = [&](int row, int record) { return first + (row * 5 + record) * rec; };
    putf(t, r(0, 0) + 0, 1.0f), putf(t, r(0, 0) + 4, 2.0f), putf(t, r(0, 0) + 8, 3.0f);
    putf(t, r(0, 1) + 0, 3.0f);  // shape 0 positive: +3 x
    putf(t, r(0, 2) + 4, 6.0f);  // shape 0 negative: +6 y
    putf(t, r(0, 3) + 8, 1.5f);  // shape 1 positive: +1.5 z
    putf(t, r(1, 0) + 0, 9.0f);

    std::int32_t shape[kPlFaceShapeCount] = {};
    shape[0] = -15;  // negative delta at full weight
    shape[1] = 5;    // a third of the positive delta
    std::vector<plFacePoint> pts;
    ASSERT_TRUE(plFaceDeformTable(t, shape, kPlFaceShapeCount, pts));
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FLOAT_EQ(pts[0].deformed[0], 1.0f);
    EXPECT_FLOAT_EQ(pts[0].deformed[1], 8.0f);
    EXPECT_FLOAT_EQ(pts[0].deformed[2], 3.5f);
    EXPECT_FLOAT_EQ(pts[0].rest[1], 2.0f);
    EXPECT_FLOAT_EQ(getf(t, r(0, 1) + 4), 8.0f);
    EXPECT_FLOAT_EQ(pts[1].deformed[0], 9.0f);  // its deltas are zero

    const float in[3] = {1.0f, 2.0f, 3.0f}, missing[3] = {1.0f, 2.0f, 3.5f};
    float out[3];
    EXPECT_TRUE(plFaceDeformedVertex(t, in, out));
    EXPECT_FLOAT_EQ(out[1], 8.0f);
    EXPECT_FALSE(plFaceDeformedVertex(t, missing, out));
    EXPECT_FLOAT_EQ(out[2], 3.5f);

    // A table whose rows run past its end is refused untouched.
    std::vector<std::uint8_t> bad = t;
    put32(bad, 4, 3);
    EXPECT_FALSE(plFaceDeformTable(bad, shape, kPlFaceShapeCount, pts));
    put32(bad, 4, 2), put32(bad, 8, 0xFFFFFFF0u);
    EXPECT_FALSE(plFaceDeformTable(bad, shape, kPlFaceShapeCount, pts));
    EXPECT_TRUE(pts.empty());
}

TEST(plFace, BoneRules)
{
    const float old[3] = {5.0f, 1.0f, -1.0f};
    float out[3];
    // Mean: (p moved +2 y) and (q moved +4 z) give half of each.
    plFaceBoneMean(old, point(0, 0, 2, 0), point(2, 0, 2, 4), out);
    EXPECT_FLOAT_EQ(out[1], 2.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);

    // Perpendicular: rest p (0, 0), q (2, 0); bone at (1, -1): F (1, 0),
    // t = 1, L0 = 2. Unmoved points keep the bone where it is.
    plFaceBonePerpendicular(old, point(0, 0, 0, 0), point(2, 0, 2, 0), out);
    EXPECT_FLOAT_EQ(out[0], 5.0f);
    EXPECT_NEAR(out[1], 1.0f, 1e-6);
    EXPECT_NEAR(out[2], -1.0f, 1e-6);
    // q stretched to (4, 0): G (2, 0), L1 = 4, D = 2 -> (2, -2).
    plFaceBonePerpendicular(old, point(0, 0, 0, 0), point(2, 0, 4, 0), out);
    EXPECT_NEAR(out[1], 2.0f, 1e-6);
    EXPECT_NEAR(out[2], -2.0f, 1e-6);
    // q turned to (2, 2): G (1, 1), D = sqrt 2, slope 1 -> (2, 0).
    plFaceBonePerpendicular(old, point(0, 0, 0, 0), point(2, 0, 2, 2), out);
    EXPECT_NEAR(out[1], 2.0f, 1e-5);
    EXPECT_NEAR(out[2], 0.0f, 1e-5);
    // Coinciding rest points or deformed points of equal y: the mean rule.
    plFaceBonePerpendicular(old, point(1, 1, 1, 3), point(1, 1, 1, 1), out);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    plFaceBonePerpendicular(old, point(0, 0, 0, 0), point(2, 0, 0, 2), out);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);

    // Bone 10 uses points 1 and 0 by the perpendicular rule; bone 1 needs
    // point 18 and is left alone when the table has fewer points.
    std::vector<plFacePoint> pts = {point(2, 0, 4, 0), point(0, 0, 0, 0)};
    ASSERT_EQ(kPlFaceBoneTable[9].bone, 10);
    EXPECT_TRUE(plFaceBonePosition(kPlFaceBoneTable[9], pts, old, out));
    EXPECT_NEAR(out[1], 2.0f, 1e-6);
    EXPECT_NEAR(out[2], -2.0f, 1e-6);
    EXPECT_FALSE(plFaceBonePosition(kPlFaceBoneTable[0], pts, old, out));
    EXPECT_FLOAT_EQ(out[2], -1.0f);
}
