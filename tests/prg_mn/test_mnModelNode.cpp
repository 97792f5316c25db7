// The menu model node: the mirror table of its skeleton, its texture
// animation player and the matrices it writes, read from the builder's
// resources.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/mn/mnModelNode.h"
#include "prg/mn/mnUvAnime.h"
#include "prg_draw_st/stTestFixture.h"
#include "tools/lib/klvMenuModelWriter.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvUvAnimeWriter.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

namespace {

using Rows = std::array<std::array<float, 4>, 4>;

Rows rowsOf(const zqMatrix& m)
{
    Rows r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = m.m[i][j];
    return r;
}

// Compares all sixteen elements with an absolute tolerance of 1e-5, since the sine and cosine of a
// float quarter turn do not come out as exact 0 and 1. The checks are not fatal, so one failing
// case still reports each wrong element under its name.
void expectMatrix(const zqMatrix& m, const Rows& want, const char* what)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m.m[i][j], want[i][j], 1e-5f) << what << " [" << i << "][" << j << "]";
}

// 2D affine rows: (a, b) (c, d) and the translation (tx, ty).
Rows affine(float a, float b, float c, float d, float tx, float ty)
{
    // The translation sits in the last row, so points are row vectors: x' = a x + c y + tx and y'
    // = b x + d y + ty. With (0, 1, -1, 0, 1, 0) that gives x' = 1 - y and y' = x.
    return {{{a, b, 0, 0}, {c, d, 0, 0}, {0, 0, 1, 0}, {tx, ty, 0, 1}}};
}

struct Recorded {
    std::uint32_t material;
    zqMatrix matrix;
};
// Takes the place of a model's materials and keeps the calls in the order they arrive, matrices by
// value, so a test can check which material was written, in what order and with what.
class RecordingSink : public mnUvMaterialSink {
public:
    void setTextureMatrix(std::uint32_t material, const zqMatrix& m) override { got.push_back({material, m}); }
    std::vector<Recorded> got;
};

constexpr std::uint64_t kIdA = 0x1111222233334444ull;
constexpr std::uint64_t kIdB = 0x0123456789ABCDEFull;

// Two elements (materials B then A); offset v of element 1 runs 0 -> 0.3
// over frames 0..30; scales of both 1; 60 frames at the global rate.
klvtools::UvAnimeDesc twoElements()
{
    // Targets number the five values in the order the matrix test lists them: 0 offset u, 1 offset
    // v, 2 and 3 the scales, 4 rotation. Offset u and rotation get no curve here and are expected
    // to stay at zero.
    klvtools::UvAnimeDesc d;
    d.frameCount = 60;
    d.materialIds = {kIdB, kIdA};
    for (std::uint8_t e = 0; e < 2; ++e)
        for (std::uint8_t t : {2, 3}) {
            klvtools::UvCurve c;
            c.target = t;
            c.element = e;
            c.frames = {0};
            c.values = {1.0f};
            d.curves.push_back(c);
        }
    // Two keys 30 frames apart, so the value grows by 0.01 a frame and frame 15 gives 0.15, the
    // number the playing tests look for.
    klvtools::UvCurve v;
    v.target = 1;
    v.element = 1;
    v.frames = {0, 30};
    v.values = {0.0f, 0.3f};
    d.curves.push_back(v);
    return d;
}

}  // namespace

// A partner is a later joint whose x is the negative of this one's and whose y, z and w agree. The
// earlier joint's entry holds the partner's index, the partner's entry holds 0xFFFF, and a joint
// with no partner holds its own index.
TEST(mnModelMirror, LaterPartnerIsNamedByTheEarlierAndHoldsFFFF)
{
    struct Case {
        const char* name;
        std::vector<zqVec4> bind;
        std::vector<std::uint16_t> want;
    };
    // In the last case joint 0 at x 0.2 takes joint 1 at -0.2. Joint 2 stands at the same place as
    // joint 1, but joint 0 is already paired, so joint 2 keeps its own index. The two tolerance
    // cases differ by 0.00015, which pairs, and by 0.0005 in x, which does not.
    const Case cases[] = {
        {"a pair", {{0, 1, 0, 1}, {-0.5f, 1, 0, 1}, {0.5f, 1, 0, 1}}, {0, 2, 0xFFFF}},
        {"a lone centre joint keeps its own index", {{0, 0, 0, 1}, {0, 2, 0, 1}, {0.5f, 2, 0, 1}}, {0, 1, 2}},
        {"a centre joint pairs with one at the same place", {{0, 0, 0, 1}, {0, 2, 0, 1}, {0, 2, 0, 1}},
         {0, 2, 0xFFFF}},
        {"within 0.0002 on every component",
         {{0.3f, 1, 2, 1}, {-0.30015f, 1.00015f, 1.99985f, 1.00015f}},
         {1, 0xFFFF}},
        {"w is compared too", {{0.3f, 1, 2, 1}, {-0.3f, 1, 2, 0.5f}}, {0, 1}},
        {"outside the tolerance", {{0.3f, 1, 2, 1}, {-0.3005f, 1, 2, 1}}, {0, 1}},
        {"the first later match wins",
         {{0.2f, 0, 0, 1}, {-0.2f, 0, 0, 1}, {-0.2f, 0, 0, 1}, {0.7f, 0, 0, 1}},
         {1, 0xFFFF, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mnModelMirrorTable(c.bind.data(), std::uint32_t(c.bind.size())), c.want) << c.name;
}

TEST(mnUvAnime, MatrixOfTheValuesWorkedByHand)
{
    struct Case {
        const char* name;
        std::array<float, 5> v;  // offset u, offset v, scale u, scale v, rotation
        Rows want;
    };
    // Offset v goes into the matrix with its sign unchanged: 0.1 gives +0.1. The playing test gets
    // -0.15 from a curve value of 0.15, so the negation is the player's and not this function's.
    // Apart from the neutral one, each case moves a single kind of value, so a failure points at
    // its term.
    const Case cases[] = {
        {"neutral values give the identity", {0, 0, 1, 1, 0}, affine(1, 0, 0, 1, 0, 0)},
        {"offsets translate", {0.25f, 0.1f, 1, 1, 0}, affine(1, 0, 0, 1, 0.25f, 0.1f)},
        // (x, y) -> (x, y - 1) -> (2x, 3y - 3) -> (2x, 3y - 2)
        {"scales hold the bottom edge", {0, 0, 2, 3, 0}, affine(2, 0, 0, 3, 0, -2)},
        // (x, y) -> (x - .5, y - .5) -> (-(y - .5), x - .5) -> (1 - y, x)
        {"a quarter turn about the centre", {0, 0, 1, 1, 1.57079633f}, affine(0, 1, -1, 0, 1, 0)},
    };
    for (const Case& c : cases)
        expectMatrix(mnUvAnimeMatrix(c.v), c.want, c.name);
}

TEST(mnUvAnime, PlaysTheBuildersCurvesIntoItsMaterials)
{
    const std::vector<std::uint8_t> bytes = klvtools::writeUvAnime(twoElements());
    // The model lists A before B: element 0 (B) is material 1.
    mnUvAnime* a = mnUvAnime::create(bytes.data(), bytes.size(), {kIdA, kIdB, 7});
    ASSERT_NE(a, nullptr);
    // One entry for each element, holding the place of its id in the list given to create. The id
    // 7 belongs to no element, and a model may have such materials.
    EXPECT_EQ(a->materialIndex, (std::vector<std::uint32_t>{1, 0}));
    // 60 frames at the global rate of 30 a second.
    EXPECT_FLOAT_EQ(a->length(), 2.0f);

    // Half a second at 30 frames a second: frame 15 of 0..30, v = 0.15,
    // negated for an offset along v.
    a->setTime(0.5f);
    // The step of zero leaves the time at 0.5, so the matrices belong to frame 15 and the later
    // cases start from a known time.
    RecordingSink sink;
    a->apply(0.0f, &sink);
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(sink.got[0].material, 1u);
    expectMatrix(sink.got[0].matrix, affine(1, 0, 0, 1, 0, 0), "element 0");
    EXPECT_EQ(sink.got[1].material, 0u);
    expectMatrix(sink.got[1].matrix, affine(1, 0, 0, 1, 0, -0.15f), "element 1");

    // Past the end: looping wraps back by the length, else it is held there.
    struct Wrap {
        std::uint8_t loop;
        float set, time;
        std::uint8_t ended;
    };
    // The length is 2 seconds. Looping turns 2.5 into 0.5 and -0.5 into 1.5 without setting the
    // end mark. Without looping the time is held at 2 or 0 and the mark is set. A time inside the
    // range, such as 1.9, is left alone.
    for (const Wrap w : {Wrap{1, 2.5f, 0.5f, 0}, Wrap{1, -0.5f, 1.5f, 0}, Wrap{0, 2.5f, 2.0f, 1},
                         Wrap{0, -0.5f, 0.0f, 1}, Wrap{1, 1.9f, 1.9f, 0}}) {
        a->loop = w.loop;
        // Cleared by hand, so that a mark left by the case before cannot pass for this one's.
        a->ended = 0;
        a->setTime(w.set);
        EXPECT_FLOAT_EQ(a->time, w.time) << w.set;
        EXPECT_EQ(a->ended, w.ended) << w.set;
    }
    // An own rate of 60: the length is one second.
    klvtools::UvAnimeDesc fast = twoElements();
    // The flag makes the resource's own rate replace the global 30, so the same 60 frames last 60
    // / 60 = 1 second.
    fast.flags = 1;
    fast.ownRate = 60;
    const std::vector<std::uint8_t> fb = klvtools::writeUvAnime(fast);
    mnUvAnime* f = mnUvAnime::create(fb.data(), fb.size(), {kIdA, kIdB});
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->length(), 1.0f);
    f->setTime(0.25f);  // frame 15 again
    RecordingSink fs;
    // Had the step been added first, the curves would be read at 0.35 x 60 = frame 21 and give
    // -0.21.
    f->apply(0.1f, &fs);
    expectMatrix(fs.got[1].matrix, affine(1, 0, 0, 1, 0, -0.15f), "own rate");
    EXPECT_FLOAT_EQ(f->time, 0.35f);  // the step is added after the curves
    delete f;
    delete a;
}

TEST(mnUvAnime, WithoutTheMaterialMagicItHasNoElementsAndWritesNothing)
{
    klvtools::UvAnimeDesc d = twoElements();
    d.materialMagic = 0xFF010009u;
    const std::vector<std::uint8_t> bytes = klvtools::writeUvAnime(d);
    mnUvAnime* a = mnUvAnime::create(bytes.data(), bytes.size(), {kIdA, kIdB});
    // This is not a refusal: create still returns a player, and setTime and apply have to cope
    // with one that has no elements.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->values.empty());
    a->setTime(0.5f);
    RecordingSink sink;
    a->apply(0.0f, &sink);
    EXPECT_TRUE(sink.got.empty());
    delete a;
}

TEST(mnUvAnime, DamagedResourcesAreRefused)
{
    klvtools::UvAnimeLayout at;
    // The writer also reports where it put its blocks and curve records, so the damage below lands
    // on the intended fields wherever they fall.
    const std::vector<std::uint8_t> good = klvtools::writeUvAnime(twoElements(), &at);
    const std::vector<std::uint64_t> ids{kIdA, kIdB};
    ASSERT_NE(at.curveRecords.size(), 0u);
    const std::uint32_t rec = at.curveRecords.back();
    // Writes the low byte first: 0x7FFFFFFF becomes FF FF FF 7F.
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[o + i] = std::uint8_t(v >> (8 * i));
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each case breaks one thing, mostly a single field. Offsets such as 0xFFFFFFF0 would wrap
    // past zero if a size were added in 32 bits, so the bounds check must not rely on such a sum.
    // The count bytes FF 7F make 32767, and 0x80 in the high byte makes a signed 16-bit count
    // negative. Element 2 and target 5 are each the first value past their range, 0..1 and 0..4.
    // The flipped bit gives an id that is neither of the two listed.
    const Case cases[] = {
        {"cut inside the header", [](auto& b) { b.resize(18); }},
        {"cut inside the last key", [](auto& b) { b.resize(b.size() - 2); }},
        {"material block past the end", [&](auto& b) { put32(b, 16, std::uint32_t(b.size())); }},
        {"element count past the end", [&](auto& b) { b[at.materialBlock + 4] = 0xFF; b[at.materialBlock + 5] = 0x7F; }},
        {"negative element count", [&](auto& b) { b[at.materialBlock + 5] = 0x80; }},
        {"curve block past the end", [&](auto& b) { put32(b, 20, 0xFFFFFFF0u); }},
        {"curve record past the end", [&](auto& b) { put32(b, at.curveBlock + 8, 0x7FFFFFFFu); }},
        {"curve list without its end", [&](auto& b) { b.resize(at.curveBlock + 8 + 4 * at.curveRecords.size()); }},
        {"element index past the count", [&](auto& b) { b[rec + 7] = 2; }},
        {"target past rotation", [&](auto& b) { b[rec + 6] = 5; }},
        {"curve kind without a scalar", [&](auto& b) { b[rec] = 1; }},
        {"key values past the end", [&](auto& b) { put32(b, rec + 12, 0x40000000u); }},
        {"key frames past the end", [&](auto& b) { put32(b, rec + 8, 0xFFFFFFFFu); }},
        {"key count past the end", [&](auto& b) { b[rec + 4] = 0xFF; b[rec + 5] = 0xFF; }},
        {"an unknown material", [&](auto& b) { b[at.materialBlock + 8] ^= 1; }},
        {"no frames", [](auto& b) { b[4] = 0; b[5] = 0; }},
        {"own rate of zero", [&](auto& b) { b[12] = 1; put32(b, 8, 0); }},
    };
    {
        // The undamaged bytes must be accepted first, or the refusals below would prove nothing
        // about the damage.
        mnUvAnime* ok = mnUvAnime::create(good.data(), good.size(), ids);
        ASSERT_NE(ok, nullptr);
        delete ok;
    }
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<std::uint8_t> b = good;
        c.damage(b);
        mnUvAnime* a = mnUvAnime::create(b.data(), b.size(), ids);
        EXPECT_EQ(a, nullptr) << c.name;
        delete a;
    }
}

namespace {

class ModelNodeTest : public sttest::StadiumTest {};

}  // namespace

TEST_F(ModelNodeTest, BuildersPanelGetsItsMirrorPairAndTextureMatrix)
{
    klvtools::MenuPanelDesc panel;
    panel.textureName = "top3d_tex04.tex";
    std::vector<std::uint8_t> model = klvtools::writeModel(klvtools::menuPanelModel(panel));
    mnModelNode* node = mnModelNodeCreate(model.data(), model.size());
    ASSERT_NE(node, nullptr);
    pmModel* main = node->mainDraw();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->skeleton, nullptr);
    ASSERT_NE(main->skeleton->definition(), nullptr);
    // Joints 1 and 2 of the panel mirror each other and the root keeps its own index, the same
    // table as the first mirror case.
    EXPECT_EQ(main->skeleton->definition()->mirror, (std::vector<std::uint16_t>{0, 2, 0xFFFF}));
    // A material is known by the id made from its texture's file name, which is why the animation
    // below names that file.
    EXPECT_EQ(node->materialIds(), (std::vector<std::uint64_t>{zqMakeNameId("top3d_tex04.tex")}));

    // No motion table: update answers false.
    EXPECT_FALSE(node->update(0.0f));

    klvtools::UvAnimeDesc uv;
    uv.frameCount = 60;
    uv.materialIds = {zqMakeNameId("top3d_tex04.tex")};
    klvtools::UvCurve u, su, sv;
    u.target = 0;
    u.frames = {0, 60};
    u.values = {0.0f, 0.6f};
    su.target = 2;
    sv.target = 3;
    su.frames = sv.frames = {0};
    su.values = sv.values = {1.0f};
    uv.curves = {u, su, sv};
    const std::vector<std::uint8_t> bytes = klvtools::writeUvAnime(uv);
    ASSERT_TRUE(node->setUvAnime(bytes.data(), bytes.size()));
    // 30 sixtieths: half a second, frame 15 of 60: offset u 0.15.
    node->update(30.0f);
    ASSERT_NE(main->instance, nullptr);
    ASSERT_EQ(main->instance->textureMatrixBytes.size(), 1u);
    EXPECT_EQ(main->instance->textureMatrixBytes[0], 1);
    // The node's update counts in sixtieths of a second, while the player's setTime takes seconds.
    // One update from time zero already shows frame 15, so the node moves the time before the
    // curves are read, unlike apply, which adds its step afterwards.
    expectMatrix(main->instance->textureMatrices[0], affine(1, 0, 0, 1, 0.15f, 0), "through the node");

    // A resource naming a material the model lacks is refused and leaves none.
    uv.materialIds = {zqMakeNameId("other.tex")};
    const std::vector<std::uint8_t> other = klvtools::writeUvAnime(uv);
    EXPECT_FALSE(node->setUvAnime(other.data(), other.size()));
    // The player set earlier is gone as well, so a caller cannot count on the old animation
    // running on after a failed call.
    EXPECT_EQ(node->uvAnime, nullptr);

    // Without a provider the node stands where its own position puts it.
    node->position = {1.0f, 2.0f, 3.0f, 1.0f};
    // A quarter turn about y.
    node->rotation[1] = std::sqrt(0.5f);
    // The rotation is a quaternion stored x, y, z, w: a turn of 90 degrees has the sine and cosine
    // of 45 degrees, both the root of one half, in y and w.
    node->rotation[3] = std::sqrt(0.5f);
    node->updateTransform();
    EXPECT_FLOAT_EQ(node->sceneModel->position.x, 1.0f);
    EXPECT_FLOAT_EQ(node->sceneModel->position.y, 2.0f);
    EXPECT_FLOAT_EQ(node->sceneModel->position.z, 3.0f);
    // A quaternion and its negative are the same turn, so the signs are left out of the
    // comparison.
    EXPECT_NEAR(std::fabs(node->sceneModel->rotation.y), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(std::fabs(node->sceneModel->rotation.w), std::sqrt(0.5f), 1e-5f);
    delete node;
}

TEST_F(ModelNodeTest, AnEnabledNodeIsDrawnAndADisabledOneIsNot)
{
    klvtools::MenuPanelDesc panel;
    panel.textureName = "top3d_tex04.tex";
    std::vector<std::uint8_t> model = klvtools::writeModel(klvtools::menuPanelModel(panel));
    mnModelNode* node = mnModelNodeCreate(model.data(), model.size());
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->sceneModel, nullptr);
    pmModel* main = node->mainDraw();
    ASSERT_NE(main, nullptr);
    // The scene's frame decides what is hidden: a new node is drawn.
    node->sceneModel->update();
    EXPECT_EQ(node->sceneModel->hidden, 0);
    EXPECT_EQ(main->hidden, 0);
    // The hidden bytes are checked after the scene model's next update, which carries the node's
    // state on to the scene model and its main draw.
    node->setEnabled(0);
    node->sceneModel->update();
    EXPECT_EQ(node->sceneModel->hidden, 1);
    EXPECT_EQ(main->hidden, 1);
    node->setEnabled(1);
    node->sceneModel->update();
    EXPECT_EQ(node->sceneModel->hidden, 0);
    EXPECT_EQ(main->hidden, 0);
    delete node;
}
