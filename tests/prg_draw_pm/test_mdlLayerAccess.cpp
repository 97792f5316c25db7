// The model layer's raw accessors: header word 18, 16 bytes of a material
// record, mesh record words, streams and vertex positions, each refused
// past its table.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/draw/pm/mdlLayerAccess.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"

namespace {

void putf(std::vector<std::uint8_t>& b, std::size_t at, float f) { std::memcpy(&b[at], &f, 4); }

// One bone, three shadings, two materials and one mesh of three positions:
// (0, 0, 0), (1, 2, 3), (-4, 5, 6).
std::vector<std::uint8_t> sample()
{
    klvtools::ModelDesc d;
    d.bones.resize(1);
    klvtools::ModelMesh m;
    klvtools::ModelStream s;
    s.vertexCount = 3;
    s.stride = 12;
    s.elements = {{0, 0, 2, 16}};
    s.data.assign(36, 0);
    putf(s.data, 12, 1.0f), putf(s.data, 16, 2.0f), putf(s.data, 20, 3.0f);
    putf(s.data, 24, -4.0f), putf(s.data, 28, 5.0f), putf(s.data, 32, 6.0f);
    m.streams.push_back(s);
    m.indices = {0, 1, 2};
    m.shading = 2;
    d.meshes.push_back(m);
    d.visibilityCount = 1;
    d.shading.resize(3);
    d.materials.resize(2);
    d.groups.push_back({});
    return klvtools::writeModel(d);
}

TEST(MdlLayerAccess, WordsMaterialBytesStreamsAndPositions)
{
    std::vector<std::uint8_t> bytes = sample();
    zqModel* model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->loaded);
    // Word 18 (byte 72) of our model header is the shading count.
    EXPECT_EQ(mdlModelWord18(model), 3u);

    std::uint8_t in[16], out[16] = {};
    for (int i = 0; i < 16; ++i)
        in[i] = std::uint8_t(0xA0 + i);
    ASSERT_TRUE(mdlMaterialWrite16(model, 1, in));
    ASSERT_TRUE(mdlMaterialRead16(model, 1, out));
    EXPECT_EQ(std::memcmp(in, out, 16), 0);
    // Material 1's bytes 48..63 in the record table.
    EXPECT_EQ(model->materialRecord(1)[48], 0xA0);
    EXPECT_EQ(model->materialRecord(1)[63], 0xAF);
    EXPECT_NE(model->materialRecord(0)[48], 0xA0) << "material 0 untouched";
    EXPECT_FALSE(mdlMaterialRead16(model, 2, out));
    EXPECT_FALSE(mdlMaterialWrite16(model, 2, in));

    const zqModelMesh* mesh = model->mesh(0);
    ASSERT_NE(mesh, nullptr);
    // Mesh record word 1 is its shading index.
    EXPECT_EQ(mdlMeshWord(mesh, 1), 2u);
    EXPECT_EQ(mdlMeshWord(mesh, 24), 0u) << "past the 96-byte record";
    ASSERT_NE(mdlMeshStream(mesh, 0), nullptr);
    EXPECT_EQ(mdlMeshStream(mesh, 0)->vertexCount, 3u);
    EXPECT_EQ(mdlMeshStream(mesh, 1), nullptr);
    zqVec4 p{9.0f, 9.0f, 9.0f, 0.0f};
    ASSERT_TRUE(mdlMeshVertexPosition(mesh, 2, &p));
    EXPECT_EQ(p.x, -4.0f);
    EXPECT_EQ(p.y, 5.0f);
    EXPECT_EQ(p.z, 6.0f);
    EXPECT_EQ(p.w, 1.0f);
    p = {9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_FALSE(mdlMeshVertexPosition(mesh, 3, &p));
    EXPECT_EQ(p.x, 9.0f);
    model->release();
}

}  // namespace
