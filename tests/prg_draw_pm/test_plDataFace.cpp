// The face resource: the part files read and composed into the face
// texture, the head model moved by the face shape (vertices and bones), the
// overlay, the ready-made face file, and preload, query and release by key.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "plTestFixture.h"
#include "prg/draw/anm/anmSupport.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plManager.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"

namespace {

using pltest::Bytes;

void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}
void putf(Bytes& b, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    put32(b, at, u);
}

// A head of 18 bones (bone 10 at (0, 1, -3)) and one triangle whose first
// vertex is point 0's rest position, the second point 1's, the third no
// point's.
Bytes headModel()
{
    klvtools::ModelDesc d;
    d.bones.resize(18);
    for (std::size_t b = 1; b < d.bones.size(); ++b)
        d.bones[b].parent = 0;
    d.bones[10].local[13] = 1.0f;
    d.bones[10].local[14] = -3.0f;
    klvtools::ModelMesh m;
    klvtools::ModelStream s;
    s.vertexCount = 3;
    s.stride = 12;
    s.elements = {{0, 0, 2, 16}};
    s.data.assign(36, 0);
    putf(s.data, 4, 2.0f);                                            // (0, 2, 0)
    putf(s.data, 24, 5.0f), putf(s.data, 28, 5.0f), putf(s.data, 32, 5.0f);  // (5, 5, 5)
    m.streams.push_back(s);
    m.indices = {0, 1, 2};
    d.meshes.push_back(m);
    d.visibilityCount = 1;
    d.shading.push_back({});
    d.groups.push_back({});
    return klvtools::writeModel(d);
}

// 25 points, three records a row (rest, then the deltas of shape 0 for a
// positive and a negative value). Point 0 rests at (0, 2, 0) and moves +2 y,
// point 1 rests at (0, 0, 0), point 7 moves +4 z; point i >= 2 rests at
// (100 + i, 0, 0).
Bytes deformTable()
{
    const std::size_t first = 12, rec = 24, row = 3 * rec;
    Bytes t(first + 25 * row, 0);
    put32(t, 0, 3), put32(t, 4, 25), put32(t, 8, first);
    for (int i = 0; i < 25; ++i)
        if (i >= 2)
            putf(t, first + i * row, 100.0f + float(i));
    putf(t, first + 0 * row + 4, 2.0f);
    putf(t, first + 0 * row + rec + 4, 2.0f);
    putf(t, first + 7 * row + rec + 8, 4.0f);
    return t;
}

class FaceTest : public pltest::AppearanceTest {
protected:
    static bool ready(plDataFaceRes* r)
    {
        return runUntilResources([r] { return r->ready.load() == 1; });
    }
    // Pumps only the resources (the texture loader frees the pixels).
    template <class Done>
    static bool runUntilResources(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            plDataPump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    static std::array<std::uint8_t, 4> pixel(const gpuTex* t, int x, int y)
    {
        const std::uint8_t* p = t->pixels + (std::size_t(y) * t->width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static Bytes paletteWith(int e, std::array<std::uint8_t, 4> c)
    {
        Bytes p(1024, 0);
        for (int i = 0; i < 256; ++i)
            p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = 128, p[i * 4 + 3] = 255;
        std::memcpy(&p[e * 4], c.data(), 4);
        return p;
    }
    static std::array<float, 3> bonePosition(const zqModel* m, std::uint32_t b, std::size_t at = 16)
    {
        float f[16];
        std::memcpy(f, m->boneRecord(b) + at, sizeof f);
        return {f[12], f[13], f[14]};
    }
    static plData partFace()
    {
        plData d;
        d.faceKind = 0;
        d.faceVariant = 3;
        d.faceParts[0] = 2, d.faceParts[1] = 4, d.faceParts[2] = 1, d.faceParts[3] = 0;
        d.faceShape[0] = 15;
        return d;
    }
};

TEST_F(FaceTest, PartBuiltFaceReadsItsTwoFilesDeformsTheHeadAndLaysTheLayer)
{
    // Without file 7486: 7089 + 6 x (5 x 1 + 0) = 7119 (head, table, base
    // texture) and 5739 + 6 x (15 x 2 + 4) = 5943 (the layer, last part).
    const Bytes base = pltest::pack({headModel(), deformTable(),
                                     pltest::image8(1, 512, 512, 1, paletteWith(1, {10, 20, 30, 255}))});
    const Bytes layer = pltest::pack({pltest::image8(2, 4, 4, 2, paletteWith(2, {200, 100, 0, 255}))});
    startWith({{7119, base}, {5943, layer}});
    const plData look = partFace();
    plDataFacePreload(look);
    plDataFaceRes* res = static_cast<plDataFaceRes*>(plDataFaceRes::cacheList().front());
    ASSERT_EQ(res->partReads.size(), 2u);
    ASSERT_TRUE(ready(res));

    ASSERT_NE(res->faceTexture, nullptr);
    ASSERT_NE(res->faceTexture->pixels, nullptr);
    EXPECT_EQ(res->faceTexture->width, 512);
    EXPECT_EQ(pixel(res->faceTexture, 1, 1), (std::array<std::uint8_t, 4>{200, 100, 0, 255}));
    EXPECT_EQ(pixel(res->faceTexture, 100, 300), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));

    // Shape 0 at 15 takes every positive delta whole.
    const zqModel* head = res->headModel;
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->boneCount(), 18u);
    const zqModelMesh* mesh = head->mesh(0);
    ASSERT_NE(mesh, nullptr);
    const zqVec4 v0 = mesh->readElement(zqUsagePosition, 0), v2 = mesh->readElement(zqUsagePosition, 2);
    EXPECT_FLOAT_EQ(v0.y, 4.0f);  // point 0 moved
    EXPECT_FLOAT_EQ(v2.x, 5.0f);  // in no row: stays
    // Bone 10 (points 1 and 0), perpendicular rule: F = (1, 0), L0 = 2,
    // t = 1, G = (2, 0), L1 = 4, D = 3 x 4 / 2 = 6, slope 0: (y, z) = (2, -6).
    EXPECT_EQ(bonePosition(head, 10), (std::array<float, 3>{0.0f, 2.0f, -6.0f}));
    EXPECT_EQ(bonePosition(head, 10, 80), (std::array<float, 3>{0.0f, -2.0f, 6.0f}));  // the inverse
    // Bones 2, 3 and 6 take half of point 7's +4 z; bone 1 (points 3, 18)
    // stays.
    EXPECT_EQ(bonePosition(head, 2), (std::array<float, 3>{0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(bonePosition(head, 3), (std::array<float, 3>{0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(bonePosition(head, 1), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));

    // Preload, query and release by the key (loaded once the face texture
    // has gone up too).
    EXPECT_TRUE(runUntil([&look] { return plDataFaceIsLoadedByKey(look); }));
    plData other = look;
    other.faceParts[4] = 1;  // another overlay: another face
    EXPECT_FALSE(plDataFaceIsLoadedByKey(other));
    plDataFaceReleaseByKey(look);
    EXPECT_TRUE(plDataFaceRes::cacheList().empty());
    EXPECT_FALSE(plDataFaceIsLoadedByKey(look));
}

TEST_F(FaceTest, ReloadMovesTheHeadWithAnotherShapeAndKeepsTheTexture)
{
    const Bytes table = deformTable();
    // File 7486 present: five reads; B0 (7486 for variant 0) holds the head.
    const Bytes b0 = pltest::pack({headModel(), table});
    startWith({{7486, b0}});
    plData look;
    plDataFacePreload(look);
    plDataFaceRes* res = static_cast<plDataFaceRes*>(plDataFaceRes::cacheList().front());
    ASSERT_EQ(res->partReads.size(), 5u);
    EXPECT_EQ(res->partReads[0]->part, (plFaceRequest{kPlFaceDeformHead, 7486}));
    ASSERT_TRUE(ready(res));
    ASSERT_NE(res->headModel, nullptr);
    EXPECT_EQ(bonePosition(res->headModel, 10), (std::array<float, 3>{0.0f, 1.0f, -3.0f}));  // shape 0
    const gpuTex* texture = res->faceTexture;

    // A model's slot (no owner: the default look, the same key).
    plDataFace slot;
    slot.acquire();
    ASSERT_EQ(slot.res(), res);
    plData moved = look;
    moved.faceShape[0] = -15;  // the negative deltas: all zero here
    plDataFaceReload(&slot, moved);
    EXPECT_EQ(bonePosition(res->headModel, 10), (std::array<float, 3>{0.0f, 1.0f, -3.0f}));
    moved.faceShape[0] = 15;
    plDataFaceReload(&slot, moved);
    EXPECT_EQ(bonePosition(res->headModel, 10), (std::array<float, 3>{0.0f, 2.0f, -6.0f}));
    EXPECT_EQ(res->faceTexture, texture);
}

TEST_F(FaceTest, ReadyMadeFaceFileAndOverlay)
{
    // Kind 1, id 5: file 1413 with the head (not deformed) and the texture.
    const Bytes file = pltest::pack({headModel(), pltest::image8(1, 512, 512, 1, paletteWith(1, {0, 0, 0, 255}))});
    startWith({{1413, file}});
    plData look;
    look.faceKind = 1;
    look.faceId = 5;
    look.faceShape[0] = 15;
    look.faceParts[4] = 4;  // a ready-made face has no overlay
    plDataFacePreload(look);
    plDataFaceRes* res = static_cast<plDataFaceRes*>(plDataFaceRes::cacheList().front());
    ASSERT_EQ(res->partReads.size(), 1u);
    EXPECT_EQ(res->partReads[0]->part,
              (plFaceRequest{kPlFaceHeadFile | kPlFaceBaseTex | kPlFaceLastPart, 1413}));
    ASSERT_TRUE(ready(res));
    ASSERT_NE(res->headModel, nullptr);
    EXPECT_EQ(bonePosition(res->headModel, 10), (std::array<float, 3>{0.0f, 1.0f, -3.0f}));
    EXPECT_EQ(pixel(res->faceTexture, 9, 9), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));

    // Overlay 4 of variant 0: shared image 54 + 0 + 1 = 55 at alpha 85
    // over a face that is all 0 (the kind-0 files are missing): 255 x 85 /
    // 255 = 85 on every channel and alpha 85.
    plManager* m = plManager::instance();
    m->loadingTextures.resize(56, nullptr);
    const Bytes white = pltest::image8(3, 512, 512, 1, paletteWith(1, {255, 255, 255, 255}));
    m->loadingTextures[55] = gpuTex::gpuTexFromImage(white.data(), white.size(), 0);
    plData over;
    over.faceParts[4] = 4;
    plDataFacePreload(over);
    plDataFaceRes* o = static_cast<plDataFaceRes*>(plDataFaceRes::cacheList().back());
    ASSERT_NE(o, res);
    ASSERT_TRUE(ready(o));
    EXPECT_EQ(pixel(o->faceTexture, 300, 300), (std::array<std::uint8_t, 4>{85, 85, 85, 85}));
}

// The edited face from a face-edit image: its picture over the shared
// skin texture 14 (whose own opaque parts lie on top), placed at (64, 160)
// on the face texture filled from texture 15, texture 13 at (291, 0); the
// image's adjustment (1.2, 1, 0.5 on R, G, B) tints 14 and 15 only; its
// first shape value (15) moves the shared head of blocks 6 and 7.
TEST_F(FaceTest, EditedFaceComposesTheImageOverTheSharedSkin)
{
    startWith({});
    plManager* m = plManager::instance();
    const auto solid = [](std::uint16_t w, std::uint16_t h, std::array<std::uint8_t, 4> c, std::uint32_t opaqueFromX) {
        auto* t = new gpuTex(kGpuTex32, w, h, 0);
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < w; ++x) {
                std::uint8_t* p = t->pixels + (std::size_t(y) * w + x) * 4;
                std::memcpy(p, c.data(), 4);
                p[3] = x >= opaqueFromX ? 255 : 0;
            }
        return t;
    };
    std::vector<gpuTex*> own = {solid(86, 68, {1, 2, 3, 255}, 0), solid(256, 256, {50, 60, 70, 255}, 128),
                                solid(512, 512, {100, 100, 100, 255}, 0)};
    m->readyTextures.resize(16, nullptr);
    m->readyTextures[13] = own[0];
    m->readyTextures[14] = own[1];
    m->readyTextures[15] = own[2];
    Bytes head = headModel(), table = deformTable();
    m->tableBlocks.resize(8, nullptr);
    m->tableSizes.resize(8, 0);
    m->tableBlocks[6] = head.data(), m->tableSizes[6] = head.size();
    m->tableBlocks[7] = table.data(), m->tableSizes[7] = table.size();

    auto image = std::make_unique<faceEditImage>();
    image->vector[0] = 0.2f, image->vector[1] = 0.0f, image->vector[2] = -0.5f;
    image->pixels[20 * 256 + 10] = 0x8000u | 31u;  // (248, 0, 0), opaque
    image->values[0] = 15;                          // shape value 0

    plDataFaceRes res;
    res.key.kind = kPlFaceEdited;
    res.faceTexture = new gpuTex(kGpuTex32, 512, 512, 0);
    res.textures.push_back(res.faceTexture);
    res.composeEditedFace(image.get());
    EXPECT_EQ(res.ready.load(), 1);
    using Px = std::array<std::uint8_t, 4>;
    EXPECT_EQ(pixel(res.faceTexture, 64 + 10, 160 + 20), (Px{248, 0, 0, 255}));    // the image
    EXPECT_EQ(pixel(res.faceTexture, 64 + 11, 160 + 20), (Px{60, 60, 35, 255}));   // skin under it
    EXPECT_EQ(pixel(res.faceTexture, 64 + 200, 160 + 20), (Px{60, 60, 35, 255}));  // skin over it
    EXPECT_EQ(pixel(res.faceTexture, 10, 10), (Px{120, 100, 50, 255}));            // the base
    EXPECT_EQ(pixel(res.faceTexture, 291 + 5, 5), (Px{1, 2, 3, 255}));             // texture 13, not tinted
    EXPECT_EQ(pixel(res.faceTexture, 291 + 86, 5), (Px{120, 100, 50, 255}));       // past its 86 columns
    ASSERT_NE(res.headModel, nullptr);
    EXPECT_FLOAT_EQ(res.headModel->mesh(0)->readElement(zqUsagePosition, 0).y, 4.0f);

    // Without an image the shared pictures show unchanged.
    plDataFaceRes blank;
    blank.key.kind = kPlFaceEdited;
    blank.faceTexture = new gpuTex(kGpuTex32, 512, 512, 0);
    blank.textures.push_back(blank.faceTexture);
    blank.composeEditedFace(nullptr);
    EXPECT_EQ(pixel(blank.faceTexture, 64 + 10, 160 + 20), (Px{50, 60, 70, 255}));
    EXPECT_EQ(pixel(blank.faceTexture, 10, 10), (Px{100, 100, 100, 255}));

    m->readyTextures[13] = m->readyTextures[14] = m->readyTextures[15] = nullptr;
    m->tableBlocks[6] = m->tableBlocks[7] = nullptr;
    for (gpuTex* t : own)
        delete t;
}

}  // namespace
