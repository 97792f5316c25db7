/*
 * Builds in memory the model that the tests write out to bytes and load, and brings the device up
 * and down around each test. sampleModel returns a new description by value, so a test may alter
 * its copy before writing it. Device installs the recording backend before the device is created
 * and removes it after shutdown, so a test can read back as text what the code sent. A derived
 * fixture runs this SetUp first and this TearDown last.
 */
#pragma once
// A small model for the model tests: three bones, a drawn skinned mesh with
// five kinds of vertex element, a sorted mesh, two materials, one shading
// record, one group and two texture slots; and the recording device the
// buffers are made on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelProgram.h"

namespace modelfix {

// memcpy is used because the target is a byte vector with no float alignment. The vector must
// already hold at + 4 bytes, since nothing grows it here.
inline void putF(std::vector<std::uint8_t>& b, std::size_t at, float f)
{
    std::memcpy(b.data() + at, &f, 4);
}

inline klvtools::ModelDesc sampleModel()
{
    klvtools::ModelDesc d;
    d.bones.resize(3);
    d.bones[1].parent = 0;
    d.bones[2].parent = 1;
    d.bones[2].local[12] = 5.0f;  // translation row
    d.bones[1].inverseBind[0] = 2.0f;

    // Drawn mesh: 4 vertices of 28 bytes.
    klvtools::ModelMesh m;
    m.primitive = 1;
    m.shading = 0;
    m.visibility1 = 1;
    m.visibility2 = 0;
    klvtools::ModelStream s;
    s.vertexCount = 4;
    s.stride = 28;
    // The offsets 0, 12, 16, 20 and 24 fill the 28-byte stride without a gap. The loop below
    // writes at the same offsets, so the two change together.
    s.elements = {{0, 0, 2, 16}, {0, 12, 18, 19}, {0, 16, 16, 22}, {0, 20, 11, 33}, {0, 24, 8, 32}};
    s.data.assign(4 * 28, 0);
    for (int v = 0; v < 4; ++v) {
        const std::size_t at = 28 * static_cast<std::size_t>(v);
        putF(s.data, at, static_cast<float>(v));
        putF(s.data, at + 4, 2.0f * static_cast<float>(v));
        putF(s.data, at + 8, -1.0f);
        s.data[at + 12] = 10;  // blue
        s.data[at + 13] = 20;
        s.data[at + 14] = 30;
        s.data[at + 15] = 255;
        s.data[at + 17] = 0x3C;  // half 1.0, then half 0
        s.data[at + 20] = static_cast<std::uint8_t>(v);
        s.data[at + 21] = 2;
        s.data[at + 24] = 0xFF;
        s.data[at + 25] = 0xFF;
    }
    m.streams.push_back(s);
    // The palette leaves out bone 1, so palette entry 1 is model bone 2 and a mix-up of the two
    // numberings shows in the uploaded matrices.
    m.bones = {0, 2};
    m.indices = {0, 1, 2, 2, 1, 3};
    m.stages = {{0, 5, 0x21}, {1, 0, 1}};
    m.values[0] = 0.5f;
    m.values[1] = 0.25f;
    m.values[2] = 2.0f;
    d.meshes.push_back(m);

    // Sorted mesh: a triangle of positions.
    klvtools::ModelMesh t;
    t.flags = 8;
    t.primitive = 1;
    klvtools::ModelStream ts;
    ts.vertexCount = 3;
    ts.stride = 12;
    ts.elements = {{0, 0, 2, 16}};
    ts.data.assign(36, 0);
    for (int v = 0; v < 3; ++v)
        putF(ts.data, 12 * static_cast<std::size_t>(v), 10.0f + static_cast<float>(v));
    t.streams.push_back(ts);
    t.indices = {2, 1, 0};
    d.meshes.push_back(t);

    d.visibilityCount = 2;
    klvtools::ModelShading sh;
    sh.code = 0x123;
    sh.specularPower = 8.0f;
    sh.diffuse[0] = 0.5f;
    sh.emissive[3] = 0.75f;
    d.shading.push_back(sh);
    klvtools::ModelMaterial colour;
    colour.quality[0] = colour.quality[1] = colour.quality[2] = 3;
    colour.kind = 0;
    colour.slot = 0;
    klvtools::ModelMaterial normal;
    normal.kind = 1;
    normal.slot = 1;
    normal.quality[1] = 1;
    d.materials = {colour, normal};
    klvtools::ModelGroup g;
    g.min[0] = -1.0f;
    g.max[1] = 3.0f;
    d.groups.push_back(g);
    d.textureNames = {"kit_body", "kit_nrm"};
    d.textureKeys = {{{1, 2, 3, 4}}, {{5, 6, 7, 8}}};
    d.trailing = {9, 8, 7, 6};
    return d;
}

class Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        // Whatever set-up sent is dropped, so a test starts from an empty log.
        backend.clearCalls();
    }
    void TearDown() override
    {
        // These three hold device objects or depend on them, so they go while the device still
        // exists. The backend pointer is cleared after shutdown because backend is a member and
        // dies with the fixture.
        zqShaderProgramRegistryDestroy();
        zqModelShaderShutdown();
        zqVertexDeclarationCacheClear();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    pf::GpuRecordingBackend backend;
};

}  // namespace modelfix
