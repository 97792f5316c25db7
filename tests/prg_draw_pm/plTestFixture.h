#pragma once
// An appearance test: a temporary "img/" folder with the file layer, the
// recording graphics device with the texture jobs, and archives written
// with the data builders' writers. Tear-down deletes the manager and every
// resource left.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "prg_draw_pm/plPropFixtures.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace pltest {

using Bytes = std::vector<std::uint8_t>;

// A pack of the appearance layout from items (value 0).
inline Bytes pack(const std::vector<Bytes>& items)
{
    std::vector<klvtools::StadiumPackItem> v;
    for (const Bytes& b : items)
        v.push_back({b, 0});
    return klvtools::stadiumPack(v);
}

// A small paletted image record: palette entry e is (e, e, e, 255) unless
// given.
inline Bytes image8(std::uint16_t id, std::uint16_t w, std::uint16_t h, std::uint8_t fill, Bytes palette = {})
{
    if (palette.empty()) {
        palette.resize(1024);
        for (int e = 0; e < 256; ++e) {
            palette[e * 4] = palette[e * 4 + 1] = palette[e * 4 + 2] = std::uint8_t(e);
            palette[e * 4 + 3] = 255;
        }
    }
    return klvtools::writeImageRecord(id, 8, w, h, palette, Bytes(std::size_t(w) * h, fill));
}

class AppearanceTest : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gpuTexReductionLevel = 0;
        gpuTexDeferredLoad = 0;
    }
    void TearDown() override
    {
        plManager::destroy();
        plDataDropPreloads();
        // Every resource still referenced by a test's slot is gone with it;
        // the released ones are deleted once their reads let go.
        runUntil([] { return plDataReleasedCount() == 0; });
        // A text job whose target went with its resource stops at its next
        // step, which the builders' loaded queries run in the game.
        for (int i = 0; i < 8 && plStrJobCount() != 0; ++i)
            plStrJobPump();
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
            gpuTexJobPump();
        gpuTexJobQueueDestroy();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
        ImgFolderTest::TearDown();
    }
    // Writes cv_0 with the files (index -> unpacked bytes, stored blocks)
    // and starts the file layer.
    void startWith(const std::map<std::uint32_t, Bytes>& files)
    {
        klvtools::AfsArchiveBuilder b;
        std::uint32_t next = 1;
        for (const auto& [index, bytes] : files) {
            while (next < index) {
                b.addUnnamed({});
                ++next;
            }
            b.addFile("f" + std::to_string(index), klvtools::compressedBlockStored(bytes));
            ++next;
        }
        ASSERT_TRUE(b.save("img/cv_0.img"));
        sysFileStart(sysFileControlGet());
    }
    // Pumps resources and texture jobs until done() holds; false after ten
    // seconds.
    template <class Done>
    static bool runUntil(Done done)
    {
        return pumpUntil(done, 10);
    }

    pf::GpuRecordingBackend backend;
};

}  // namespace pltest
