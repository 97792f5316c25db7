// The screen quad of the layer passes on a device that replaced another:
// the clip-space format it draws with must be the new device's own.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "prg/draw/scene/dsQuad.h"
#include "tests/prg_draw_scene/dsSceneTestFixture.h"

using dstest::SceneDevice;

namespace {

// The layout the clip-space quad is drawn with, as the device has to read
// it: position as four floats at 0, one texture coordinate as two floats
// at 16 (declaration types 3 and 1, usages 0 and 5).
void expectClipLayout(const pf::GpuRecordingBackend& b)
{
    ASSERT_FALSE(b.draws().empty());
    const std::vector<pf::GpuVertexElement>& e = b.draws().back().elements;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].offset, 0);
    EXPECT_EQ(e[0].type, 3);
    EXPECT_EQ(e[0].usage, 0);
    EXPECT_EQ(e[1].offset, 16);
    EXPECT_EQ(e[1].type, 1);
    EXPECT_EQ(e[1].usage, 5);
}

}  // namespace

// The first device goes and a new backend takes its place at the same
// address (as a test's next fixture can, or a backend made again after a
// display change): the quad's format is made again on it. A format kept
// because the address matched would hand the new device a declaration
// handle it never made, and the copy passes would draw nothing.
TEST_F(SceneDevice, AScreenQuadOnANewDeviceAtTheOldOnesAddressDrawsWithItsOwnLayout)
{
    const dsQuad quad = dsMakeScreenQuad(64.0f, 32.0f);
    quad.draw();
    expectClipLayout(backend);

    dsSceneManagerDestroy();
    gpuPrimManagerDestroy();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    backend.~GpuRecordingBackend();
    new (&backend) pf::GpuRecordingBackend();
    ASSERT_NO_FATAL_FAILURE(startDevice());
    manager = dsSceneManagerCreate();

    quad.draw();
    expectClipLayout(backend);
}
