// The movie screen item's draw on the recording device: the movie's frame
// as one screen quad at the item's place, scaled, showing the frame's valid
// part; nothing for a hidden item or one without a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "platform/pfGpuTexture.h"
#include "prg/main/mainServices.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace {

class MovieItem : public testing::Test {
protected:
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gpuTexReductionLevel = 0;
        gpuTexDeferredLoad = 0;
        frame = pf::GpuTexture::create(64, 32, pf::GpuFormatA8R8G8B8);
        ASSERT_NE(frame, nullptr);
        std::uint8_t* bits = nullptr;
        std::uint32_t pitch = 0;
        ASSERT_TRUE(frame->lock(&bits, &pitch));
        for (int y = 0; y < 32; ++y)
            std::memset(bits + y * pitch, 0x40 + y, 64 * 4);
        frame->unlock();
    }
    void TearDown() override
    {
        if (frame != nullptr)
            frame->release();
        for (int i = 0; i < 16 && gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2) != 0; ++i)
            gpuTexJobPump();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // The quad's corners as (x, y, u, v) ranges: {min x, max x, min y, max
    // y, min u, max u, min v, max v}.
    static std::vector<float> extent(const pf::GpuRecordingBackend::Draw& d)
    {
        std::vector<float> out = {1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
        const std::size_t n = d.stride != 0 ? d.vertices.size() / d.stride : 0;
        for (std::size_t i = 0; i < n; ++i) {
            float v[6];
            std::memcpy(v, d.vertices.data() + i * d.stride, sizeof v);
            const float xyuv[4] = {v[0], v[1], v[4], v[5]};
            for (int k = 0; k < 4; ++k) {
                out[2 * k] = std::min(out[2 * k], xyuv[k]);
                out[2 * k + 1] = std::max(out[2 * k + 1], xyuv[k]);
            }
        }
        return out;
    }

    pf::GpuRecordingBackend backend;
    pf::GpuTexture* frame = nullptr;
};

TEST_F(MovieItem, TheFrameIsDrawnAtTheItemsPlaceAndScale)
{
    // A 64 x 32 frame whose left half and top three quarters are the
    // movie; scale 2 from (0, 60): 64 x 48 pixels on the screen, shifted
    // half a pixel so that texels meet pixel centres.
    dsDisplayItem item;
    item.visible = 1;
    item.setScale(2.0f);
    item.setPosition(0, 60);
    item.setTexture(frame);
    item.setTextureRect(0.0f, 0.5f, 0.0f, 0.75f);
    // The first draw starts the picture's upload; it shows once uploaded.
    mainMovieItemDraw(&item);
    for (int i = 0; i < 16 && gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2) != 0; ++i)
        gpuTexJobPump();
    backend.clearDraws();
    mainMovieItemDraw(&item);
    ASSERT_EQ(backend.draws().size(), 1u);
    const std::vector<float> expected = {-0.5f, 63.5f, 59.5f, 107.5f, 0.0f, 0.5f, 0.0f, 0.75f};
    EXPECT_EQ(extent(backend.draws()[0]), expected);

    // Hidden, or without a frame: nothing is drawn.
    const struct {
        std::uint8_t visible;
        bool texture;
    } none[] = {{0, true}, {1, false}};
    for (const auto& c : none) {
        item.visible = c.visible;
        item.setTexture(c.texture ? frame : nullptr);
        backend.clearDraws();
        mainMovieItemDraw(&item);
        EXPECT_TRUE(backend.draws().empty()) << int(c.visible) << c.texture;
    }
}

}  // namespace
