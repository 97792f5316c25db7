// Models from the writer's resources: what loads reads back as written, both
// container versions load alike, damaged resources are refused whole, and
// the meshes' masks, declarations, buffers and vertex access.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "test_zqModelFixture.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelDynamic.h"
#include "zq/zqModelVertex.h"
#include "tools/lib/klvDefaultModels.h"

using modelfix::sampleModel;

namespace {

// Reads a little-endian word byte by byte, so neither alignment nor host order matters. The top
// byte is widened to unsigned first because shifting it as an int could run into the sign bit. The
// caller must leave four bytes after at.
std::uint32_t rd32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The counterpart of rd32: it patches a word in place and never changes the block's size.
void wr32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Copies the bytes because a float inside a record or buffer need not be aligned.
float rdf(const std::uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// Keeps a model together with the bytes it was loaded from, since its vertex streams point into
// them. The destructor releases the model in its body, before the vector is destroyed. result
// starts at 1, the refusal value, so it cannot pass for a success.
struct Loaded {
    std::vector<std::uint8_t> bytes;
    zqModel* model = nullptr;
    std::uint32_t result = 1;
    ~Loaded()
    {
        if (model)
            model->release();
    }
};

// Moves the bytes into their final holder before loading, so the addresses the model keeps stay
// valid. The holder comes back after a refusal too, which lets tests look at the refused model.
std::unique_ptr<Loaded> load(std::vector<std::uint8_t> bytes)
{
    auto l = std::make_unique<Loaded>();
    l->bytes = std::move(bytes);
    l->model = new zqModel;
    l->result = l->model->load(l->bytes.data(), l->bytes.size(), 0, nullptr);
    return l;
}

class Model : public modelfix::Device {
protected:
    void TearDown() override
    {
        // Both settings are globals and would carry over into the next test.
        zqModelQualityFlags = 0;
        zqModelLowQualityBlendIndices = false;
        modelfix::Device::TearDown();
    }
};

}  // namespace

TEST_F(Model, WrittenModelReadsBackAsWritten)
{
    // The sum of flags 2, 4 and 8, whose effect shows in the material records below.
    zqModelQualityFlags = 14;
    auto l = load(klvtools::writeModel(sampleModel()));
    zqModel* m = l->model;
    ASSERT_EQ(l->result, 0u);
    EXPECT_TRUE(m->loaded);
    EXPECT_EQ(m->version, 0x20000u);

    ASSERT_EQ(m->boneCount(), 3u);
    // 0xFFFF marks a root; other entries index this same array, so bone 2 hangs from bone 1.
    EXPECT_EQ(m->parents()[0], 0xFFFF);
    EXPECT_EQ(m->parents()[2], 1);
    EXPECT_EQ(m->initialMatrices()[2].m[3][0], 5.0f);
    EXPECT_EQ(rdf(m->boneRecord(1) + 80), 2.0f);

    ASSERT_EQ(m->meshCount(), 1u);
    ASSERT_EQ(m->sortedMeshCount(), 1u);
    zqModelMesh* mesh = m->mesh(0);
    EXPECT_EQ(mesh->vertexCount(), 4u);
    EXPECT_EQ(mesh->indexCount(), 6u);
    EXPECT_EQ(mesh->primitiveKind(), 1u);
    ASSERT_EQ(mesh->elements.size(), 5u);
    EXPECT_EQ(mesh->elements[3].type, 11);
    EXPECT_EQ(mesh->elements[3].usage, 33);
    EXPECT_EQ(mesh->streams[0].stride, 28);
    EXPECT_EQ(mesh->streamBytes[0], 28u);
    // Position, weights, colour, index, texcoord; two weight components.
    EXPECT_EQ(mesh->declarationMask, 0x1u | 0x2u | 0x8u | 0x80u | 0x100u | 0x2000000u);
    EXPECT_EQ(mesh->passMask, mesh->declarationMask);  // one colour stage: no stage bits
    EXPECT_EQ(mesh->blendCount, 3u);
    EXPECT_EQ(mesh->blendFlags, 2u);
    EXPECT_EQ(mesh->stageMask, 3u);
    // The pass selection bits follow this count and not stageCount, which is 2 here.
    EXPECT_EQ(mesh->colourStages, 1u);
    EXPECT_EQ(mesh->stageCount(), 2u);
    EXPECT_EQ(mesh->stageCombine(0), 5);
    EXPECT_EQ(mesh->stageTexcoord(0), 0x21);
    EXPECT_EQ(mesh->stageMaterial(1), 1);
    EXPECT_EQ(mesh->boneCount(), 2u);
    // The mesh has its own bone list: its entry 1 names bone 2 of the model.
    EXPECT_EQ(mesh->bone(1), 2);
    EXPECT_EQ(mesh->values.z, 2.0f);
    EXPECT_EQ(mesh->values.w, 1.0f);
    EXPECT_EQ(mesh->elementOffset(0, 22), 16u);
    ASSERT_NE(mesh->declaration, nullptr);
    EXPECT_EQ(mesh->declaration->vertexSize, 28u);

    // Takes a usage and then a vertex number. Components the element does not store are filled in,
    // here w with 1.
    const zqVec4 p = mesh->readElement(16, 3);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 6.0f);
    EXPECT_EQ(p.z, -1.0f);
    EXPECT_EQ(p.w, 1.0f);
    const zqVec4 c = mesh->readElement(19, 0);
    EXPECT_FLOAT_EQ(c.x, 30 / 255.0f);
    EXPECT_FLOAT_EQ(c.z, 10 / 255.0f);
    const zqVec4 uv = mesh->readElement(22, 1);
    EXPECT_EQ(uv.x, 1.0f);
    EXPECT_EQ(uv.y, 0.0f);  // a zero half is zero
    EXPECT_EQ(mesh->blendIndexAddress(2)[0], 2);

    zqModelMesh* sorted = m->sortedMesh(0);
    EXPECT_TRUE(sorted->sorted);
    // The sorted mesh gets no index buffer; its indices and positions are kept as plain copies
    // instead.
    EXPECT_EQ(sorted->indexBuffer, nullptr);
    ASSERT_TRUE(sorted->hasCopies);
    EXPECT_EQ(sorted->copyIndices, (std::vector<std::uint16_t>{2, 1, 0}));
    EXPECT_EQ(sorted->copyPositions[2].x, 12.0f);
    EXPECT_EQ(sorted->passMask, 1u | 0x10000000u);  // no colour stage

    // Shading, materials (3 lowered to 2 by flags 2, 4 and 8), groups, slots.
    ASSERT_EQ(m->shadingCount(), 1u);
    const std::uint8_t* sh = m->shadingRecord(0);
    EXPECT_EQ(sh[20] | sh[21] << 8, 0x123);
    EXPECT_EQ(rdf(sh + 40), 8.0f);
    EXPECT_EQ(rdf(sh + 48), 0.5f);
    EXPECT_EQ(rdf(sh + 108), 0.75f);
    EXPECT_EQ(m->materialCount(), 2u);
    EXPECT_EQ(m->materialRecord(0)[0], 2);
    EXPECT_EQ(m->materialRecord(0)[1], 2);
    EXPECT_EQ(m->materialRecord(0)[2], 2);
    EXPECT_EQ(m->materialRecord(1)[1], 1);
    EXPECT_EQ(m->materialRecord(1)[13], 1);
    EXPECT_EQ(m->materialRecord(2), nullptr);
    zqVec3 lo, hi;
    m->bounds(&lo, &hi);
    EXPECT_EQ(lo.x, -1.0f);
    EXPECT_EQ(hi.y, 3.0f);
    ASSERT_EQ(m->textureSlotCount(), 2u);
    EXPECT_STREQ(m->textureSlotName(0), "kit_body");
    EXPECT_STREQ(m->textureSlotName(1), "kit_nrm");
    EXPECT_EQ(m->textureSlotName(2), nullptr);
    EXPECT_EQ(m->textureSlotKey(1)->w[3], 8u);
    EXPECT_EQ(m->texture(0), nullptr);  // nothing registered under the key
    zqGpuTexture* tex = zqGpuCreateTexture(2, 2, 1, 0, zqGpuFormatFromD3D(21), pf::kGpuPoolManaged);
    ASSERT_NE(tex, nullptr);
    // The model looks its texture up by key at the time of the call, so the same slot answers null
    // before the binding is added and the texture afterwards.
    zqTexBinding binding(tex, *m->textureSlotKey(0));
    ASSERT_TRUE(zqTextureRegistryGet()->add(&binding));
    EXPECT_EQ(m->texture(0), tex);
    EXPECT_EQ(m->texture(1), nullptr);
    EXPECT_EQ(m->texture(2), nullptr);
    // The binding is a local object, so it has to leave the registry before it goes out of scope,
    // and it does so before its texture is released.
    zqTextureRegistryGet()->remove(&binding);
    tex->release();
    EXPECT_EQ(m->visibilityCount(), 2u);
    std::uint32_t trailing = 0;
    const std::uint8_t* t = m->trailingData(&trailing);
    ASSERT_EQ(trailing, 4u);
    EXPECT_EQ(t[0], 9);

    // Device buffers: the drawn mesh's indices, every vertex array.
    ASSERT_NE(mesh->indexBuffer, nullptr);
    // Six 16-bit indices, low byte first: 0, 1, 2, 2, 1, 3.
    EXPECT_EQ(backend.bufferBytes(mesh->indexBuffer->handle()),
              (std::vector<std::uint8_t>{0, 0, 1, 0, 2, 0, 2, 0, 1, 0, 3, 0}));
    ASSERT_NE(m->vertexBuffer, nullptr);
    EXPECT_EQ(m->vertexBuffer->size, 112u + 48u);  // 4 x 28, then 36 rounded up to 48
    // Both meshes share one vertex buffer; the sorted mesh starts where the 4 x 28 bytes of the
    // drawn one end.
    EXPECT_EQ(sorted->streams[0].bufferOffset[0], 112u);
    const std::vector<std::uint8_t> vb = backend.bufferBytes(m->vertexBuffer->handle());
    // Vertex 2 of the sorted mesh at 12 bytes each, the same x as copyPositions[2]. The next line
    // reads y of vertex 3 in the drawn mesh, at 84 + 4.
    EXPECT_EQ(rdf(vb.data() + 112 + 24), 12.0f);
    EXPECT_EQ(rdf(vb.data() + 28 * 3 + 4), 6.0f);
}

TEST_F(Model, VersionOneLoadsAsItsVersionTwoForm)
{
    klvtools::ModelDesc d = sampleModel();
    d.meshes[0].streams[0].arrays = 2;  // a morph copy with its list
    // Two arrays of 4 vertices at 28 bytes make 224. Only the new second half is filled with 0x11;
    // the first array keeps its values.
    d.meshes[0].streams[0].data.resize(2 * 4 * 28, 0x11);
    d.meshes[0].streams[0].morphList = {1, 2};
    d.weightCount = 2;
    const std::vector<std::uint8_t> two = klvtools::writeModel(d);
    d.version = 1;
    const std::vector<std::uint8_t> one = klvtools::writeModel(d);
    // The older form is 24 bytes shorter, so the converter has to open up room and move what
    // follows, not just change the version word.
    EXPECT_EQ(one.size() + 12 * 2, two.size());

    std::vector<std::uint8_t> converted;
    ASSERT_TRUE(zqModelConvertV1(one.data(), static_cast<std::uint32_t>(one.size()), &converted));
    // The converted block is the version-2 form, but for the derived fields.
    EXPECT_EQ(rd32(converted, 136), 6u);  // elements spanned
    // An offset just past the two 32-byte stream records, counted from the start of the version-2
    // stream table.
    EXPECT_EQ(rd32(converted, 140), rd32(two, 52) + 2 * 32 + 0);
    EXPECT_EQ(rd32(converted, 132), 2u);  // the morph list's entries
    // The converter fills these three words while the writer leaves them zero. Clearing them lets
    // the remaining bytes be compared in one go.
    for (std::uint32_t at : {132u, 136u, 140u})
        wr32(converted, at, 0);
    EXPECT_EQ(converted, two);

    auto a = load(two);
    auto b = load(one);
    ASSERT_EQ(a->result, 0u);
    ASSERT_EQ(b->result, 0u);
    // The model reports the form it was converted to, not the version in its source bytes.
    EXPECT_EQ(b->model->version, 0x20000u);
    ASSERT_EQ(a->model->meshCount(), b->model->meshCount());
    for (std::uint32_t i = 0; i < a->model->meshCount(); ++i) {
        const zqModelMesh* x = a->model->mesh(i);
        const zqModelMesh* y = b->model->mesh(i);
        ASSERT_EQ(x->elements.size(), y->elements.size());
        for (std::size_t e = 0; e < x->elements.size(); ++e) {
            EXPECT_EQ(x->elements[e].usage, y->elements[e].usage);
            EXPECT_EQ(x->elements[e].type, y->elements[e].type);
            EXPECT_EQ(x->elements[e].offset, y->elements[e].offset);
        }
        EXPECT_EQ(x->declarationMask, y->declarationMask);
        EXPECT_EQ(x->passMask, y->passMask);
        // The pointers are compared, not the contents: two equal layouts must share one object.
        EXPECT_EQ(x->declaration, y->declaration);  // one cached declaration
        EXPECT_EQ(x->indexAt(5), y->indexAt(5));
        for (std::uint32_t v = 0; v < 4; ++v)
            EXPECT_EQ(x->readElement(16, v).y, y->readElement(16, v).y);
    }
    // Vertex streams point into the caller's own bytes.
    const std::uint8_t* p = b->model->mesh(0)->elementAddress(0, 1);
    // Holds for the version-1 model as well, so its streams do not point into the converted block.
    // The caller's bytes therefore have to outlive the model in both cases.
    EXPECT_GE(p, b->bytes.data());
    EXPECT_LT(p, b->bytes.data() + b->bytes.size());
    EXPECT_EQ(rdf(p), 1.0f);
}

TEST_F(Model, DamagedResourcesAreRefusedWhole)
{
    const std::vector<std::uint8_t> good = klvtools::writeModel(sampleModel());
    // Offsets in the header count from the start of the block, while those inside a record count
    // from that record. The element list is thus at streamAt plus the word at streamAt + 12, and
    // mixing the two bases would damage the wrong field.
    const std::uint32_t meshAt = rd32(good, 44);
    const std::uint32_t streamAt = rd32(good, 52);
    const std::uint32_t elemAt = streamAt + rd32(good, streamAt + 12);
    const std::uint32_t blockAt = meshAt + rd32(good, meshAt + 36);
    // Two steps: the mesh record leads to the index block, whose first word is the distance from
    // that block to the indices.
    const std::uint32_t indexAt = blockAt + rd32(good, blockAt);
    const std::uint32_t boneListAt = meshAt + rd32(good, meshAt + 28);
    const std::uint32_t nameArray = rd32(good, 96) + rd32(good, rd32(good, 96) + 4);
    // Each case breaks one field. Some values are the first one out of range, such as index 4 with
    // 4 vertices or bone 3 with 3 bones, and catch a check that is off by one. Others are huge, so
    // that 32-bit sums can wrap: offset 0xFFFFFFF0 plus 16 is 0, which would pass a careless
    // comparison with the total.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"must-be-1 word", [](auto& b) { b[16] = 2; }},
        {"version 0", [](auto& b) { wr32(b, 8, 0); }},
        {"version 3", [](auto& b) { wr32(b, 8, 3); }},
        {"total beyond the bytes", [&](auto& b) { wr32(b, 144, static_cast<std::uint32_t>(b.size()) + 1); }},
        {"header part beyond the total", [&](auto& b) { wr32(b, 120, static_cast<std::uint32_t>(b.size()) + 4); }},
        {"bone count", [](auto& b) { wr32(b, 24, 0x01000000); }},
        {"mesh count", [](auto& b) { wr32(b, 40, 0xFFFFFFFF); }},
        {"material table offset", [](auto& b) { wr32(b, 84, 0xFFFFFFF0); }},
        {"bone parent", [&](auto& b) { b[rd32(b, 28) + 176 + 172] = 7; }},
        {"stream record offset", [&](auto& b) { wr32(b, meshAt + 20, 0x7FFFFFFF); }},
        {"stream count", [&](auto& b) { wr32(b, meshAt + 16, 0); }},
        {"vertex count", [&](auto& b) { wr32(b, streamAt + 4, 0x10000000); }},
        {"vertex data offset", [&](auto& b) { wr32(b, streamAt, 0xFFFFFF00); }},
        {"element type", [&](auto& b) { b[elemAt + 4 * 1 + 2] = 35; }},
        {"element usage", [&](auto& b) { b[elemAt + 3] = 15; }},
        {"element past the stride", [&](auto& b) { b[elemAt + 4 * 4 + 1] = 26; }},
        {"element stream", [&](auto& b) { b[elemAt] = 64; }},
        {"element groups", [&](auto& b) { b[streamAt + 11] = 200; }},
        {"index beyond the vertices", [&](auto& b) { b[indexAt + 2] = 4; }},
        {"index count", [&](auto& b) { wr32(b, blockAt + 4, 0x40000000); }},
        {"shading index", [&](auto& b) { wr32(b, meshAt + 4, 1); }},
        {"visibility index", [&](auto& b) { wr32(b, meshAt + 8, 2); }},
        {"group index", [&](auto& b) { wr32(b, meshAt + 12, 1); }},
        {"bone list entry", [&](auto& b) { b[boneListAt] = 3; }},
        {"stage count", [&](auto& b) { wr32(b, meshAt + 44, 9); }},
        {"stage material", [&](auto& b) { b[meshAt + 48] = 2; }},
        {"primitive kind", [&](auto& b) { b[meshAt + 2] = 2; }},
        {"texture name offset", [&](auto& b) { wr32(b, nameArray + 4, 0x00FFFFFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so damage does not add up and a refusal can be put down to
        // one field.
        std::vector<std::uint8_t> bad = good;
        c.damage(bad);
        auto l = load(bad);
        // Refused whole means that nothing read before the bad field may remain: counts go back to
        // zero and no vertex buffer is kept.
        EXPECT_EQ(l->result, 1u);
        EXPECT_FALSE(l->model->loaded);
        EXPECT_EQ(l->model->meshCount(), 0u);
        EXPECT_EQ(l->model->sortedMeshCount(), 0u);
        EXPECT_EQ(l->model->boneCount(), 0u);
        EXPECT_EQ(l->model->vertexBuffer, nullptr);
        // A refusal also ends the loading, so this flag alone does not tell whether the model is
        // usable; loaded does.
        EXPECT_EQ(l->model->loadingFinished, 1);
    }
    // A short resource and a null one.
    auto shortOne = load(std::vector<std::uint8_t>(good.begin(), good.begin() + 100));
    // The header words patched above reach byte 147, so 100 bytes end inside the header.
    EXPECT_EQ(shortOne->result, 1u);
    // zqModelCreate answers null on failure, where calling load directly leaves an unloaded model
    // to release.
    EXPECT_EQ(zqModelCreate(nullptr, 0, 0, nullptr), nullptr);
    // Nothing of the refused models is left on the device.
    EXPECT_EQ(zqGpuListedIndexBuffers(), 0u);
}

TEST_F(Model, IndexWidthFollowsTheVertexCount)
{
    // With 65536 vertices the highest index is 65535, which just fits 16 bits; one vertex more
    // needs 32. The three indices then take 12 bytes instead of 6.
    for (std::uint32_t n : {65536u, 65537u}) {
        SCOPED_TRACE(n);
        klvtools::ModelDesc d = sampleModel();
        klvtools::ModelStream& s = d.meshes[0].streams[0];
        s.vertexCount = n;
        s.data.assign(static_cast<std::size_t>(n) * 28, 0);
        d.meshes[0].indices = {0, n - 1, 1};
        // The sample's own buffers are not in question, so the call list is emptied to count what
        // this load creates.
        backend.clearCalls();
        auto l = load(klvtools::writeModel(d));
        ASSERT_EQ(l->result, 0u);
        const zqModelMesh* mesh = l->model->mesh(0);
        EXPECT_EQ(mesh->wideIndices(), n > 65536);
        EXPECT_EQ(mesh->indexAt(1), n - 1);
        // One call although the model has two meshes, because the sorted one gets no index buffer.
        ASSERT_EQ(backend.matching("CreateIndexBuffer").size(), 1u);
        // rfind with position 0 only matches at the start, so the rest of the recorded call is
        // ignored.
        EXPECT_EQ(backend.matching("CreateIndexBuffer")[0].rfind(
                      n > 65536 ? "CreateIndexBuffer 12 0 102" : "CreateIndexBuffer 6 0 101", 0),
                  0u);
    }
}

TEST_F(Model, StageCountsSetThePassSelectionBits)
{
    // The top four bits form a value to compare, not separate flags: three stages give 0x30000000,
    // which is the patterns for none and for two combined. One stage is the plain case without
    // bits, and five give none either.
    struct Case {
        std::uint32_t colourStages;
        std::uint32_t bits;
    } cases[] = {{0, 0x10000000u}, {1, 0}, {2, 0x20000000u}, {3, 0x30000000u},
                 {4, 0x40000000u}, {5, 0}};
    for (const Case& c : cases) {
        klvtools::ModelDesc d = sampleModel();
        // Replaces the sample's stages, so only the count under test and the extra normal map
        // remain.
        d.meshes[0].stages.assign(c.colourStages, klvtools::ModelStage{0, 0, 0});
        d.meshes[0].stages.push_back({1, 0, 0});  // a normal map never counts
        auto l = load(klvtools::writeModel(d));
        ASSERT_EQ(l->result, 0u);
        const zqModelMesh* mesh = l->model->mesh(0);
        EXPECT_EQ(mesh->passMask & 0xF0000000u, c.bits) << c.colourStages;
        // The selection bits go into passMask alone; declarationMask keeps describing the vertex
        // layout.
        EXPECT_EQ(mesh->declarationMask & 0xF0000000u, 0u);
    }
}

TEST_F(Model, LowQualityDeclaresStreamZeroBlendIndicesAsColourBytes)
{
    klvtools::ModelDesc d = sampleModel();
    // A second stream whose blend indices keep their type.
    klvtools::ModelStream extra;
    extra.vertexCount = 4;
    extra.stride = 4;
    // In order: stream 1, offset 0, type 11, usage 33.
    extra.elements = {{1, 0, 11, 33}};
    extra.data.assign(16, 1);
    d.meshes[0].streams.push_back(extra);
    zqModelLowQualityBlendIndices = true;
    auto l = load(klvtools::writeModel(d));
    ASSERT_EQ(l->result, 0u);
    const zqModelMesh* mesh = l->model->mesh(0);
    // signatures holds the types declared to the device, and only there does the low-quality
    // setting swap 11 for 18. elements keeps the stored type, which the processor-side reads go
    // by.
    EXPECT_EQ(mesh->signatures[3].type, 18);  // stream 0
    // The sample's stream has five elements, so the extra stream's single element is number 5.
    EXPECT_EQ(mesh->signatures[5].type, 11);  // stream 1
    EXPECT_EQ(mesh->elements[3].type, 11);
    // Read as a colour, the stored byte 1 would come out as 1 / 255.
    EXPECT_EQ(mesh->readElement(33, 1).x, 1.0f);  // still read as plain bytes
    EXPECT_EQ(mesh->elementOffset(1, 33), 0u);
    EXPECT_EQ(mesh->streamBytes[1], 4u);
    zqModelLowQualityBlendIndices = false;
    auto normal = load(klvtools::writeModel(d));
    EXPECT_EQ(normal->model->mesh(0)->signatures[3].type, 11);
    // The same description loaded with the setting off must not be handed the cached low-quality
    // declaration.
    EXPECT_NE(normal->model->mesh(0)->declaration, mesh->declaration);
}

TEST_F(Model, VertexWritesParametersAndDynamicBuffers)
{
    auto l = load(klvtools::writeModel(sampleModel()));
    ASSERT_EQ(l->result, 0u);
    zqModelMesh* mesh = l->model->mesh(0);
    // Writes into the stream itself, so both the decoded read and the raw bytes below show the
    // change.
    mesh->writePosition(1, {7.0f, 8.0f, 9.0f, 1.0f});
    EXPECT_EQ(mesh->readElement(16, 1).y, 8.0f);
    EXPECT_EQ(rdf(mesh->elementAddress(0, 1) + 8), 9.0f);
    // Vertex 4 of 4 and, below, element 5 of 5 are the first ones out of range; both answer null.
    EXPECT_EQ(mesh->elementAddress(0, 4), nullptr);
    EXPECT_EQ(mesh->elementAddress(5, 0), nullptr);
    // A marker value: a usage the mesh lacks must leave the caller's vector alone, whereas
    // readElement would return something in any case.
    zqVec4 untouched{-5, -5, -5, -5};
    mesh->readElementIfPresent(18, 0, &untouched);  // no normals
    EXPECT_EQ(untouched.x, -5.0f);
    mesh->readElementIfPresent(16, 0, &untouched);
    EXPECT_EQ(untouched.x, 0.0f);

    EXPECT_EQ(mesh->parameter(36).x, 0.0f);
    // Setting slot 36 grows the table up to it. The slots passed over, such as 35, read as zero,
    // and so does 99 beyond the end.
    mesh->setParameter(36, {1, 2, 3, 4});
    EXPECT_EQ(mesh->parameter(36).w, 4.0f);
    EXPECT_EQ(mesh->parameter(35).x, 0.0f);  // grown, disabled
    EXPECT_EQ(mesh->parameter(99).x, 0.0f);

    // Declared after l, so it is destroyed before the model whose mesh it was built from.
    zqDynamicMesh dyn;
    ASSERT_TRUE(zqDynamicMeshCreate(mesh, &dyn));
    // A second create on the same pair is refused.
    EXPECT_FALSE(zqDynamicMeshCreate(mesh, &dyn));
    EXPECT_TRUE(mesh->hasCopies);
    EXPECT_EQ(dyn.indexRingCount, 0u);
    // Only the vertex side gets a ring, of two buffers, so two advances come back to the first.
    ASSERT_EQ(dyn.vertexRingCount, 2u);
    EXPECT_EQ(dyn.vertexSource.size, 112u);
    EXPECT_EQ(dyn.vertexSource.copy.size(), 112u);
    zqGpuVertexBuffer* first = dyn.currentVertexBuffer();
    ASSERT_NE(first, nullptr);
    // y of vertex 1, at 28 + 4. It is the 8 written above, so the buffers are filled from the
    // mesh's present vertices and not from the sample's original values.
    EXPECT_EQ(rdf(backend.bufferBytes(first->handle()).data() + 28 + 4), 8.0f);
    dyn.advance();
    EXPECT_NE(dyn.currentVertexBuffer(), first);
    dyn.advance();
    EXPECT_EQ(dyn.currentVertexBuffer(), first);
    auto* p = static_cast<std::uint8_t*>(dyn.lock());
    ASSERT_NE(p, nullptr);
    // While locked, current is the pointer handed out. The byte written through it is looked up in
    // the device buffer only after unlock.
    EXPECT_EQ(dyn.vertexSource.current, p);
    p[0] = 0x42;
    dyn.unlock();
    EXPECT_EQ(backend.bufferBytes(first->handle())[0], 0x42);
}

TEST_F(Model, PluginsRunPerModelAndPerMesh)
{
    // Records what the loader has set at each call. A model item gives 100 + i, a mesh item ten
    // times the vertex count plus i, and a pointer not set yet gives 0.
    struct Counter : zqModelPlugin {
        std::vector<std::uint32_t> seen;
        std::uint32_t itemCount() override { return 2; }
        void item(std::uint32_t i) override
        {
            seen.push_back(kind == 0 ? (model ? 100 + i : 0) : (mesh ? mesh->vertexCount() * 10 + i : 0));
        }
    };
    Counter perModel, perMesh;
    perMesh.kind = 1;
    // The null entry counts towards the 3 and has to be skipped.
    zqModelPlugin* plugins[3] = {&perModel, &perMesh, nullptr};
    std::vector<std::uint8_t> bytes = klvtools::writeModel(sampleModel());
    zqModel* m = zqModelCreate(bytes.data(), bytes.size(), 3, plugins);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(perModel.seen, (std::vector<std::uint32_t>{100, 101}));
    // The drawn mesh with 4 vertices gives 40 and 41, and the sorted one with 3 comes after it
    // with 30 and 31.
    EXPECT_EQ(perMesh.seen, (std::vector<std::uint32_t>{40, 41, 30, 31}));
    // Released by hand, as no Loaded owns this model, and while bytes is still alive.
    m->release();
}

TEST_F(Model, DefaultModelsLoad)
{
    struct Case {
        const char* name;
        klvtools::ModelDesc desc;
        std::uint32_t bones;
    } cases[] = {{"body", klvtools::defaultBodyModel(), 71},
                 {"ball", klvtools::defaultBallModel(), 1},
                 {"goal", klvtools::defaultGoalModel(), 1},
                 {"pitch", klvtools::defaultPitchModel(), 1}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t version : {1u, 2u}) {
            // Writes the same description in both container versions, so the checks below also run
            // on converted models.
            c.desc.version = version;
            auto l = load(klvtools::writeModel(c.desc));
            ASSERT_EQ(l->result, 0u);
            zqModel* m = l->model;
            EXPECT_EQ(m->boneCount(), c.bones);
            ASSERT_EQ(m->meshCount(), 1u);
            const zqModelMesh* mesh = m->mesh(0);
            EXPECT_GT(mesh->indexCount(), 0u);
            EXPECT_EQ(mesh->indexCount() % 3, 0u);
            EXPECT_NE(mesh->indexBuffer, nullptr);
            EXPECT_NE(mesh->declaration, nullptr);
            EXPECT_TRUE(mesh->hasUsage(16));
            EXPECT_TRUE(mesh->hasUsage(18));
            zqVec3 lo, hi;
            m->bounds(&lo, &hi);
            for (std::uint32_t v = 0; v < mesh->vertexCount(); ++v) {
                const zqVec4 p = mesh->readElement(16, v);
                ASSERT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) << v;
                const zqVec4 n = mesh->readElement(18, v);
                // The squared length is tested, which spares the root: for a unit normal it is 1
                // too.
                ASSERT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-4f) << v;
            }
        }
    }
    // The body: rigid skinning into a palette of the 23 body bones, standing
    // on the ground at about a player's height.
    auto body = load(klvtools::writeModel(klvtools::defaultBodyModel()));
    const zqModelMesh* mesh = body->model->mesh(0);
    // The skeleton has 71 bones, but the mesh refers only to those in its own list.
    ASSERT_EQ(mesh->boneCount(), 23u);
    EXPECT_LE(mesh->boneCount(), 25u);
    // These two bits tell the number of weights: 0x1000000 for one here, 0x2000000 for the
    // sample's two.
    EXPECT_EQ(mesh->declarationMask & 0x3000000u, 0x1000000u);  // one weight
    for (std::uint32_t v = 0; v < mesh->vertexCount(); ++v) {
        // A blend index counts into the mesh's bone list, not into the skeleton, so it has to stay
        // below 23.
        ASSERT_LT(mesh->blendIndexAddress(v)[0], mesh->boneCount());
        ASSERT_EQ(mesh->readElement(32, v).x, 1.0f);
    }
    EXPECT_EQ(body->model->parents()[0], 0xFFFF);
    EXPECT_EQ(body->model->parents()[70], 8);
    zqVec3 lo, hi;
    body->model->bounds(&lo, &hi);
    EXPECT_NEAR(lo.y, 0.0f, 0.05f);
    EXPECT_GT(hi.y, 1.6f);
    EXPECT_LT(hi.y, 2.0f);
}

// Every default mesh is placed through its palette (a rigid one on the root
// bone) and turns its outward faces towards the viewer: the camera's view is
// right-handed and the draw culls the triangles that turn clockwise on the
// screen, so a triangle's corner normal points along the surface normals of
// its vertices.
TEST_F(Model, DefaultModelsNameTheirBonesAndFaceOutwards)
{
    const std::pair<const char*, klvtools::ModelDesc> cases[] = {{"body", klvtools::defaultBodyModel()},
                                                                 {"ball", klvtools::defaultBallModel()},
                                                                 {"goal", klvtools::defaultGoalModel()},
                                                                 {"pitch", klvtools::defaultPitchModel()}};
    for (const auto& [name, desc] : cases) {
        SCOPED_TRACE(name);
        auto l = load(klvtools::writeModel(desc));
        ASSERT_EQ(l->result, 0u);
        const zqModelMesh* mesh = l->model->mesh(0);
        ASSERT_GE(mesh->boneCount(), 1u);
        EXPECT_EQ(mesh->stageCount(), 1u);
        std::size_t facing = 0;
        // t + 2 keeps all three corners inside the index list.
        for (std::uint32_t t = 0; t + 2 < mesh->indexCount(); t += 3) {
            zqVec4 p[3], n{0, 0, 0, 0};
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t v = mesh->indexAt(t + k);
                p[k] = mesh->readElement(16, v);
                const zqVec4 vn = mesh->readElement(18, v);
                // The three vertex normals are added without dividing, so n is up to 3 long.
                n = {n.x + vn.x, n.y + vn.y, n.z + vn.z, 0};
            }
            const float a[3] = {p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
            const float b[3] = {p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
            // The cross product of two edges from corner 0; its direction follows the order of the
            // corners, so a triangle wound the other way flips its sign.
            const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            // The length of the cross product, which is twice the triangle's area. Dividing by it
            // below leaves a unit normal.
            const float area = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            // A triangle without area has no usable normal, and dividing by a length near 0 would
            // give noise.
            if (area < 1e-7f)
                continue;  // the poles' slivers
            // The value is the sum of three cosines: 3 for a flat face with matching normals,
            // negative for one turned inwards. The limit of 0.5 leaves room for curved surfaces.
            ASSERT_GT((c[0] * n.x + c[1] * n.y + c[2] * n.z) / area, 0.5f) << "triangle " << t / 3;
            ++facing;
        }
        // More than half of the triangles must have been checked, so a mesh made mostly of slivers
        // cannot pass by being skipped.
        EXPECT_GT(facing, mesh->indexCount() / 3 / 2);
    }
}
