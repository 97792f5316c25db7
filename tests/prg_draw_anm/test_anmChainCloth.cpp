// Collision shapes, simulation points and links, and the chain and cloth
// simulations built on them: the shapes push points out as their sizes
// say, and the simulations stay finite and near the body however they are
// stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/anm/anmChain.h"
#include "prg/draw/anm/anmClothRing.h"
#include "prg/draw/anm/anmCollider.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"

namespace {

zqMatrix translation(float x, float y, float z)
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// 71 bones hanging off a pelvis at 1 m: the head bones above it and, for
// the cloth, the carrying bones of both tables with their rows going down
// around the hips.
anmSkeleton* bodyWithCloth()
{
    anmBoneData d;
    for (int i = 0; i < 71; ++i) {
        zqMatrix at = translation(0.0f, 1.0f, 0.0f);
        if (i == 9)
            at = translation(0.0f, 1.3f, -0.25f);  // the chest, behind the chain
        if (i == 13 || i == 16)
            at = translation(0.0f, i == 13 ? 1.55f : 1.65f, 0.0f);
        for (int kind : {0, 32})
            for (int c = 0; c < 8; c += 2) {
                const int b = anmClothBones(kind, c);
                for (int r = 0; r < 3; ++r)
                    if (i == b + 8 * r) {
                        const float a = float(c) * 3.14159265f / 4.0f;
                        at = translation(0.16f * std::cos(a), 0.95f - 0.12f * float(r), 0.16f * std::sin(a));
                    }
            }
        d.bind.push_back(at);
        d.inverseBind.push_back(anmMatrixRigidInverse(at));
        d.parents.push_back(i == 0 ? -1 : 0);
    }
    return anmSkeleton::create(d);
}

anmSkeleton* chainPart()
{
    anmBoneData d;
    for (int i = 0; i < 2; ++i) {
        const zqMatrix at = translation(0.0f, 1.6f - 0.1f * float(i), 0.0f);
        d.bind.push_back(at);
        d.inverseBind.push_back(anmMatrixRigidInverse(at));
        d.parents.push_back(i - 1);
    }
    return anmSkeleton::create(d);
}

// Places the body: its root at (x, y, z), turned by `turn` about y.
void placeBody(anmSkeleton* s, float x, float y, float z, float turn)
{
    zqMatrix m;
    zqMatrixRotationY(&m, turn);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    s->setRootMatrix(m);
    s->updateAll();
}

float dist(const zqVec4& a, const zqVec4& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

bool finite(const zqVec4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Time steps a long run meets: normal ticks, pauses, slow and fast motion,
// time running backwards, and values that are no use at all.
float stepAt(int i)
{
    static const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.0f, -1.0f / 60.0f, 0.00001f, 0.5f, 1e6f,
                                  -1e6f,        NAN,          INFINITY, 1.0f / 60.0f, 1.0f / 60.0f};
    return steps[std::size_t(i) % (sizeof steps / sizeof steps[0])];
}

}  // namespace

TEST(AnmCollider, SpheresPushToTheirSurface)
{
    anmColliderSphere s(0, {0.0f, 0.5f, 0.0f, 1.0f}, 0.2f);
    anmSkeleton* body = bodyWithCloth();
    s.update(body);  // bone 0 at (0, 1, 0)
    EXPECT_FLOAT_EQ(s.center().y, 1.5f);
    zqVec4 p{0.1f, 1.5f, 0.0f, 1.0f};
    EXPECT_TRUE(s.pushOut(&p, nullptr, 0.0f));
    EXPECT_NEAR(p.x, 0.2f, 1e-6f);
    zqVec4 out{0.3f, 1.5f, 0.0f, 1.0f};
    EXPECT_FALSE(s.pushOut(&out, nullptr, 0.0f));
    EXPECT_EQ(out.x, 0.3f);
    // A point at the very centre has no direction: it leaves upwards
    // instead of staying inside.
    zqVec4 centre = s.center();
    EXPECT_TRUE(s.pushOut(&centre, nullptr, 0.0f));
    EXPECT_NEAR(dist(centre, s.center()), 0.2f, 1e-6f);
    EXPECT_GT(centre.y, s.center().y);
    // A margin widens it.
    s.margin = 0.05f;
    zqVec4 q{0.22f, 1.5f, 0.0f, 1.0f};
    EXPECT_TRUE(s.pushOut(&q, nullptr, 0.0f));
    EXPECT_NEAR(q.x, 0.25f, 1e-6f);
    anmSkeleton::destroy(body);
}

TEST(AnmCollider, TaperedCapsulesAndPlanes)
{
    anmColliderCapsule c({0.0f, 0.0f, 0.0f, 1.0f}, 0, 0.2f, 0.5f, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(c.radiusAt(-0.5f), 0.2f);
    EXPECT_FLOAT_EQ(c.radiusAt(0.5f), 0.1f);
    c.update(nullptr);
    // Inside near the thick end: out to the radius there, along y.
    zqVec4 p{-0.4f, 0.05f, 0.0f, 1.0f};
    EXPECT_TRUE(c.pushOut(&p, &p, 0.0f));
    EXPECT_NEAR(p.y, c.radiusAt(-0.4f), 1e-6f);
    EXPECT_NEAR(p.x, -0.4f, 1e-6f);
    // Beyond either end nothing happens.
    for (float x : {-0.6f, 0.5f, 0.7f}) {
        zqVec4 q{x, 0.0f, 0.01f, 1.0f};
        EXPECT_FALSE(c.pushOut(&q, &q, 0.0f)) << x;
    }
    // The blend slides the point along the axis toward its previous place.
    zqVec4 a{0.0f, 0.0f, 0.05f, 1.0f};
    const zqVec4 before{-0.2f, 0.0f, 0.5f, 1.0f};
    EXPECT_TRUE(c.pushOut(&a, &before, 1.0f));
    EXPECT_NEAR(a.x, -0.2f, 1e-6f);
    EXPECT_NEAR(a.z, c.radiusAt(-0.2f), 1e-6f);
    // An elliptic cross-section: twice as wide along z.
    anmColliderCapsule e({0.0f, 0.0f, 0.0f, 1.0f}, 0, 0.1f, 0.5f, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 2.0f, 1.0f);
    e.update(nullptr);
    zqVec4 wide{0.0f, 0.0f, 0.15f, 1.0f};
    EXPECT_TRUE(e.pushOut(&wide, &wide, 0.0f));
    EXPECT_NEAR(wide.z, 0.2f, 1e-5f);

    anmColliderPlane plane(0, {0.0f, 0.0f, 0.0f, 1.0f});
    plane.update(nullptr);
    zqVec4 below{0.3f, -0.2f, 0.1f, 1.0f}, on{0.3f, 0.0f, 0.1f, 1.0f};
    EXPECT_TRUE(plane.pushOut(&below, nullptr, 0.0f));
    EXPECT_NEAR(below.y, 0.0f, 1e-6f);
    EXPECT_NEAR(below.x, 0.3f, 1e-6f);
    EXPECT_FALSE(plane.pushOut(&on, nullptr, 0.0f));
}

TEST(AnmSimPoint, VelocityIntegrationAndLinks)
{
    anmSimPoint p;
    EXPECT_EQ(p.damping, 0.9f);
    EXPECT_EQ(p.position.w, 1.0f);
    p.position = {0.1f, 0.0f, 0.0f, 1.0f};
    p.updateVelocity(0.00005f);  // too small a step: nothing
    EXPECT_EQ(p.velocity.x, 0.0f);
    p.updateVelocity(0.1f);
    EXPECT_NEAR(p.velocity.x, 0.9f, 1e-6f);
    EXPECT_EQ(p.previous.x, 0.1f);
    p.integrate(0.1f);
    EXPECT_NEAR(p.position.x, 0.19f, 1e-6f);

    // Each end takes the whole correction: the gap changes by twice it.
    anmSimPoint a, b;
    b.position = {0.0f, 1.0f, 0.0f, 1.0f};
    anmSimLink l{&a, &b, 0.5f, 0.5f};
    l.satisfy();
    EXPECT_NEAR(dist(a.position, b.position), 0.5f, 1e-6f);
    // Two points on one spot part along y.
    anmSimPoint c, d;
    anmSimLink same{&c, &d, 0.2f, 1.0f};
    same.satisfy();
    EXPECT_EQ(c.position.x, 0.0f);
    EXPECT_NEAR(d.position.y - c.position.y, 2.0f * (0.2f - 0.0001f), 1e-6f);
}

TEST(AnmChain, HangsFromTheHeadAndResetsOnAJump)
{
    anmSkeleton* body = bodyWithCloth();
    anmSkeleton* part = chainPart();
    // Without the chain part the chain does nothing.
    anmChain none(body, nullptr);
    EXPECT_TRUE(none.inert());
    const zqVec4 untouched = none.points[2].position;
    none.step(1.0f / 60.0f);
    EXPECT_EQ(none.points[2].position.y, untouched.y);

    anmChain chain(body, part);
    ASSERT_FALSE(chain.inert());
    const zqVec4 anchor = chain.anchorShape.center();
    EXPECT_LT(dist(chain.points[0].position, anchor), 0.02f);
    EXPECT_LT(chain.points[2].position.y, chain.points[1].position.y);
    EXPECT_LT(chain.points[1].position.y, anchor.y);
    // A cut: the body is 3 m away after one tick, the chain hangs from it
    // at once.
    placeBody(body, 3.0f, 0.0f, 0.0f, 0.0f);
    chain.step(1.0f / 60.0f);
    EXPECT_NEAR(chain.points[0].position.x, 3.0f, 0.02f);
    EXPECT_NEAR(chain.points[2].position.x, 3.0f, 0.05f);
    // The chain part's bone follows the chain.
    const zqMatrix* w = part->worldMatrix(1);
    EXPECT_NEAR(w->m[3][0], chain.points[1].position.x, 1e-5f);
    anmSkeleton::destroy(part);
    anmSkeleton::destroy(body);
}

TEST(AnmChain, StaysFiniteAndBoundedOverALongRun)
{
    anmSkeleton* body = bodyWithCloth();
    anmSkeleton* part = chainPart();
    anmChain chain(body, part);
    for (int i = 0; i < 20000; ++i) {
        // The body runs in circles, turns, jumps now and then.
        const float t = float(i) / 60.0f;
        placeBody(body, 5.0f * std::cos(t), (i % 997 == 0) ? 1e5f : 0.0f, 5.0f * std::sin(t), t * 3.0f);
        chain.step(stepAt(i));
        const zqVec4 a = chain.anchorShape.center();
        for (const anmSimPoint& p : chain.points) {
            ASSERT_TRUE(finite(p.position)) << i;
            ASSERT_TRUE(finite(p.velocity)) << i;
            ASSERT_LT(dist(p.position, a), 0.5f) << i;
        }
    }
    anmSkeleton::destroy(part);
    anmSkeleton::destroy(body);
}

TEST(AnmClothRing, ProportionsAndBoneTables)
{
    float side = 0.0f, clamp = 0.0f;
    anmClothProportions(1.0f, 1.02191f, &side, &clamp);
    EXPECT_NEAR(side, 1.0f, 1e-5f);
    EXPECT_NEAR(clamp, 1.0f, 1e-5f);
    anmClothProportions(1.0f, 1.2f, &side, &clamp);
    EXPECT_NEAR(side, 1.0f - (1.02191f - 1.2f) * -0.09f / -0.18462443f, 1e-5f);
    EXPECT_NEAR(clamp, 1.02191f / 1.2f, 1e-5f);
    anmClothProportions(1.0f, 0.9f, &side, &clamp);
    EXPECT_NEAR(side, 1.0f - (1.02191f - 0.9f) * 0.05f / 0.14439201f, 1e-5f);
    EXPECT_EQ(clamp, 1.0f);
    // No measure: the average body.
    anmClothProportions(0.0f, 1.0f, &side, &clamp);
    EXPECT_NEAR(side, 1.0f, 1e-5f);

    const std::int32_t first[8] = {40, -1, 38, -1, 39, -1, 37, -1};
    const std::int32_t second[8] = {41, -1, 44, -1, 42, -1, 43, -1};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(anmClothBones(0, c), first[c]);
        EXPECT_EQ(anmClothBones(32, c), second[c]);
    }
    EXPECT_EQ(anmClothBones(0, 8), -1);
    // Too small a skeleton leaves the cloth inert.
    anmSkeleton* part = chainPart();
    anmClothRing inert(part, 0, 1.0f, 1.0f);
    EXPECT_TRUE(inert.inert());
    inert.step(1.0f / 60.0f, false);
    anmSkeleton::destroy(part);
}

TEST(AnmClothRing, HangsFromItsBonesJumpsAndRunsBackwards)
{
    anmSkeleton* body = bodyWithCloth();
    anmClothRing cloth(body, 0, 1.0f, 1.02191f);
    ASSERT_FALSE(cloth.inert());
    // The carried columns start at their bones; the free ones between.
    const zqMatrix* top = body->worldMatrix(40);
    EXPECT_NEAR(cloth.points[anmClothRing::pointIndex(0, 0)].position.x, top->m[3][0], 1e-5f);
    const zqVec4& free = cloth.points[anmClothRing::pointIndex(1, 0)].position;
    EXPECT_LT(std::sqrt(free.x * free.x + free.z * free.z), 0.16f);
    EXPECT_LT(cloth.points[anmClothRing::pointIndex(0, 3)].position.y,
              cloth.points[anmClothRing::pointIndex(0, 0)].position.y);
    for (int i = 0; i < 60; ++i)
        cloth.step(1.0f / 60.0f, false);
    EXPECT_EQ(anmClothShaderValue, 0.04f);
    // A step of 0 still holds the cloth to the body.
    cloth.step(0.0f, false);
    EXPECT_NEAR(cloth.points[anmClothRing::pointIndex(0, 0)].position.x, top->m[3][0], 1e-5f);

    // Time running backwards: the whole cloth moves with the body.
    std::vector<zqVec4> before;
    for (const anmSimPoint& p : cloth.points)
        before.push_back(p.position);
    placeBody(body, 0.1f, 0.0f, 0.0f, 0.0f);
    cloth.step(-1.0f / 60.0f, false);
    EXPECT_NEAR(cloth.points[anmClothRing::pointIndex(0, 0)].position.x, before[0].x + 0.1f, 1e-4f);
    EXPECT_NEAR(cloth.points[anmClothRing::pointIndex(2, 3)].position.x,
                before[std::size_t(anmClothRing::pointIndex(2, 3))].x + 0.1f, 0.03f);

    // A jump: the cloth hangs from the body where it now is.
    placeBody(body, 10.0f, 0.0f, 0.0f, 0.0f);
    cloth.step(1.0f / 60.0f, false);
    for (const anmSimPoint& p : cloth.points)
        EXPECT_NEAR(p.position.x, 10.0f, 0.3f);
    anmSkeleton::destroy(body);
}

// A body's two rings stepped as a pair end every frame exactly where the
// two stepped one after the other do: points, velocities and every bone,
// bit for bit, through moves, pauses with and without settling, steps
// backwards, jumps and broken steps; also with the second ring's bones
// hung from the first ring's.
TEST(AnmClothRing, APairOfRingsStepsAsTheTwoOneAfterTheOther)
{
    for (bool crossParents : {false, true}) {
        anmSkeleton* bodies[2] = {bodyWithCloth(), bodyWithCloth()};
        if (crossParents)
            for (anmSkeleton* b : bodies) {
                // Each bone of the second ring's table hangs from the bone
                // of the first ring's in the same place of the table.
                for (int c = 0; c < 8; c += 2)
                    for (int r = 0; r < 3; ++r) {
                        const int child = anmClothBones(32, c) + 8 * r;
                        b->definition()->parents[std::size_t(child)] =
                            std::uint16_t(anmClothBones(0, c) + 8 * r);
                    }
                b->updateAll();
            }
        anmClothRing one(bodies[0], 0, 1.0f, 0.95f), two(bodies[0], 32, 1.0f, 0.95f);
        anmClothRing first(bodies[1], 0, 1.0f, 0.95f), second(bodies[1], 32, 1.0f, 0.95f);
        for (int i = 0; i < 3000; ++i) {
            const float t = float(i) / 60.0f;
            const float jump = (i % 401 == 0) ? 20.0f : 0.0f;
            for (anmSkeleton* b : bodies)
                placeBody(b, 3.0f * std::cos(t) + jump, 0.1f * std::sin(5.0f * t), 3.0f * std::sin(t), t * 3.0f);
            const float dt = stepAt(i);
            const bool settle = (i / 12) % 2 != 0;
            one.step(dt, settle);
            two.step(dt, settle);
            anmClothRing::stepPair(&first, &second, dt, settle);
            const anmClothRing* apart[2] = {&one, &two};
            const anmClothRing* paired[2] = {&first, &second};
            for (int k = 0; k < 2; ++k)
                for (int n = 0; n < anmClothRing::kPoints; ++n) {
                    const anmSimPoint& a = apart[k]->points[n];
                    const anmSimPoint& b = paired[k]->points[n];
                    ASSERT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0) << crossParents << " " << i;
                    ASSERT_EQ(std::memcmp(&a.velocity, &b.velocity, sizeof a.velocity), 0) << crossParents << " " << i;
                    ASSERT_EQ(std::memcmp(&a.previous, &b.previous, sizeof a.previous), 0) << crossParents << " " << i;
                }
            for (std::uint32_t bone = 0; bone < bodies[0]->boneCount(); ++bone) {
                ASSERT_EQ(std::memcmp(bodies[0]->worldMatrix(bone), bodies[1]->worldMatrix(bone), sizeof(zqMatrix)), 0)
                    << crossParents << " " << i << " " << bone;
                ASSERT_EQ(std::memcmp(bodies[0]->localMatrix(bone), bodies[1]->localMatrix(bone), sizeof(zqMatrix)), 0)
                    << crossParents << " " << i << " " << bone;
            }
        }
        for (anmSkeleton* b : bodies)
            anmSkeleton::destroy(b);
    }
}

TEST(AnmClothRing, StaysFiniteAndBoundedOverALongRun)
{
    for (int kind : {0, 32}) {
        anmSkeleton* body = bodyWithCloth();
        anmClothRing cloth(body, kind, 1.0f, kind == 32 ? 1.1f : 0.95f);
        for (int i = 0; i < 20000; ++i) {
            const float t = float(i) / 60.0f;
            placeBody(body, 5.0f * std::cos(t), (i % 997 == 0) ? -1e5f : 0.0f, 5.0f * std::sin(t), t * 4.0f);
            cloth.step(stepAt(i), (i & 1) != 0);
            const zqMatrix& root = body->rootMatrix();
            const zqVec4 at{root.m[3][0], root.m[3][1] + 1.0f, root.m[3][2], 1.0f};
            for (const anmSimPoint& p : cloth.points) {
                ASSERT_TRUE(finite(p.position)) << kind << " " << i;
                ASSERT_TRUE(finite(p.velocity)) << kind << " " << i;
                ASSERT_LT(dist(p.position, at), 1.5f) << kind << " " << i;
            }
        }
        // The cloth bones it writes stay finite too.
        for (std::uint32_t b = 37; b < 61; ++b) {
            const zqMatrix* w = body->worldMatrix(b);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    ASSERT_TRUE(std::isfinite(w->m[r][c])) << b;
        }
        anmSkeleton::destroy(body);
    }
}

namespace {

// A model whose body carries the cloth bones and the chain's part.
class ClothModel : public anmModel {
public:
    ClothModel() : body_(bodyWithCloth()), chain_(chainPart()) {}
    ~ClothModel() override
    {
        anmSkeleton::destroy(body_);
        anmSkeleton::destroy(chain_);
    }
    anmSkeleton* partSkeleton(std::uint32_t kind) override { return kind == kPartBody ? body_ : nullptr; }
    anmSkeleton* bodySkeleton() override { return body_; }
    anmSkeleton* chainSkeleton() override { return chain_; }

    anmSkeleton* body_;
    anmSkeleton* chain_;
};

}  // namespace

TEST(AnmPlayerSimulations, ThePlayerStepsTheChainAndClothOfItsModel)
{
    ClothModel model;
    {
        anmPlayer player;
        player.attach(&model);
        ASSERT_NE(player.chain(), nullptr);
        ASSERT_NE(player.clothRing(0), nullptr);
        ASSERT_NE(player.clothRing(1), nullptr);
        for (int i = 0; i < 240; ++i) {
            placeBody(model.body_, 0.02f * float(i), 0.0f, 0.0f, 0.01f * float(i));
            player.evaluateFrame();
        }
        // The chain hangs from the head where the body now is.
        const zqVec4 a = player.chain()->anchorShape.center();
        EXPECT_NEAR(a.x, 0.02f * 239.0f, 0.01f);
        for (const anmSimPoint& p : player.chain()->points)
            EXPECT_LT(dist(p.position, a), 0.3f);
        for (std::uint32_t k = 0; k < 2; ++k)
            for (const anmSimPoint& p : player.clothRing(k)->points) {
                EXPECT_TRUE(finite(p.position));
                EXPECT_NEAR(p.position.x, 0.02f * 239.0f, 0.6f);
            }
        // Detached, the player lets them go.
        player.attach(nullptr);
        EXPECT_EQ(player.chain(), nullptr);
        EXPECT_EQ(player.clothRing(0), nullptr);
    }
    // Every model gets the rings: those of a model of skeletons only hang
    // from its body's cloth bones; without a chain part the chain is inert.
    anmSkeletonModel bare(true);
    anmPlayer player;
    player.attach(&bare);
    ASSERT_NE(player.chain(), nullptr);
    EXPECT_TRUE(player.chain()->inert());
    for (std::uint32_t k = 0; k < 2; ++k) {
        ASSERT_NE(player.clothRing(k), nullptr);
        EXPECT_FALSE(player.clothRing(k)->inert());
    }
    anmSkeleton* body = bare.bodySkeleton();
    for (int i = 0; i < 120; ++i) {
        placeBody(body, 0.03f * float(i), 0.0f, 0.0f, 0.02f * float(i));
        player.evaluateFrame();
    }
    const zqMatrix* root = body->worldMatrix(0);
    ASSERT_NE(root, nullptr);
    const zqVec4 at{root->m[3][0], root->m[3][1], root->m[3][2], 1.0f};
    EXPECT_NEAR(at.x, 0.03f * 119.0f, 1e-4f);
    for (std::uint32_t k = 0; k < 2; ++k)
        for (const anmSimPoint& p : player.clothRing(k)->points) {
            ASSERT_TRUE(finite(p.position));
            EXPECT_LT(dist(p.position, at), 1.5f) << k;
        }
    // A body of the plain 23 bones has no cloth bones: its rings stay inert.
    ClothModel plain;
    anmSkeleton::destroy(plain.body_);
    anmBoneData d;
    for (int i = 0; i < 23; ++i) {
        d.bind.push_back(translation(0.0f, 1.0f, 0.0f));
        d.inverseBind.push_back(anmMatrixRigidInverse(d.bind.back()));
        d.parents.push_back(i == 0 ? -1 : 0);
    }
    plain.body_ = anmSkeleton::create(d);
    player.attach(&plain);
    for (std::uint32_t k = 0; k < 2; ++k) {
        ASSERT_NE(player.clothRing(k), nullptr);
        EXPECT_TRUE(player.clothRing(k)->inert());
    }
    player.evaluateFrame();
}

// A model nothing draws leaves its cloth and chain where they hung, however
// the body moves. Once it is drawn, the first step hangs them straight from
// that frame's pose, as a model drawn for the first time hangs them, rather
// than swinging them on from where they were left (the body came back near
// where it was, too near for the rings to see a jump).
TEST(AnmPlayerSimulations, AModelNothingDrawsLeavesItsClothUntilItIsDrawn)
{
    ClothModel model;
    model.drawn = 0;
    anmPlayer player;
    player.attach(&model);
    ASSERT_NE(player.chain(), nullptr);
    ASSERT_FALSE(player.chain()->inert());
    placeBody(model.body_, 0.0f, 0.0f, 0.0f, 0.0f);
    player.evaluateFrame();
    std::vector<zqVec4> before;
    for (std::uint32_t k = 0; k < 2; ++k)
        for (const anmSimPoint& p : player.clothRing(k)->points)
            before.push_back(p.position);
    for (const anmSimPoint& p : player.chain()->points)
        before.push_back(p.position);
    for (int i = 1; i < 120; ++i) {
        const float out = float(i < 60 ? i : 120 - i);
        placeBody(model.body_, 0.03f * out, 0.0f, 0.0f, 0.02f * out);
        player.evaluateFrame();
    }
    // Not one point moved, though the body went 1.8 m away and back.
    std::size_t n = 0;
    auto same = [](const zqVec4& a, const zqVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (std::uint32_t k = 0; k < 2; ++k)
        for (const anmSimPoint& p : player.clothRing(k)->points)
            EXPECT_TRUE(same(p.position, before[n++])) << k;
    for (const anmSimPoint& p : player.chain()->points)
        EXPECT_TRUE(same(p.position, before[n++]));

    model.drawn = 1;
    placeBody(model.body_, 0.1f, 0.0f, 0.0f, 0.3f);
    player.evaluateFrame();
    ClothModel fresh;
    anmPlayer first;
    first.attach(&fresh);
    placeBody(fresh.body_, 0.1f, 0.0f, 0.0f, 0.3f);
    first.evaluateFrame();
    for (std::uint32_t k = 0; k < 2; ++k)
        for (int i = 0; i < anmClothRing::kPoints; ++i)
            EXPECT_TRUE(same(player.clothRing(k)->points[i].position, first.clothRing(k)->points[i].position))
                << k << " " << i;
    for (std::size_t i = 0; i < sizeof player.chain()->points / sizeof player.chain()->points[0]; ++i)
        EXPECT_TRUE(same(player.chain()->points[i].position, first.chain()->points[i].position)) << i;
}
