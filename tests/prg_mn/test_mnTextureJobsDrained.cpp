// A released texture is deleted by the texture job pump that every frame of
// the game runs. The menu tests make and release glyph images, character
// textures and menu textures without running frames: the pump runs once
// more after the last test of the program, as the game's last frame does,
// so that what they released is gone before the program ends.
#include <gtest/gtest.h>

#include "zq/gpuTex.h"

namespace {

class TextureJobsDrained : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (int i = 0; i < 16 && gpuTexJobCount(kGpuTexListRelease) + gpuTexJobCount(kGpuTexListImmediate) +
                                          gpuTexJobCount(kGpuTexListDeferred) !=
                                      0;
             ++i)
            gpuTexJobPump();
    }
};

[[maybe_unused]] ::testing::Environment* const gDrained =
    ::testing::AddGlobalTestEnvironment(new TextureJobsDrained);

}  // namespace
