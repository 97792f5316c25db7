#pragma once
// A match's players on the GL backend in kits of the test's own: the GL
// context on the test's X server, the back buffer and quality the scene
// tests draw at, the default motion catalogue's archives, and a team list
// whose two sides wear the uniform sets below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/env/sysEnv.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "tools/lib/klvDatmanWriter.h"

namespace glscene {

// Shirt colours of the four kits of a side's set, in the set's order
// (first kit outfield, first kit keeper, second kit outfield, second kit
// keeper), as 8-bit channels that are multiples of 8 (5-bit exact).
constexpr std::uint8_t kKitShirt[2][4][3] = {
    {{232, 24, 24}, {24, 232, 24}, {232, 232, 232}, {24, 24, 24}},
    {{232, 232, 232}, {24, 232, 24}, {24, 24, 232}, {24, 24, 24}},
};

// A side's four uniform records in those colours, composed from part
// images; with `names` the name is shown on the back.
inline std::vector<std::uint8_t> kitUniformSet(int side, bool names)
{
    std::vector<std::uint8_t> set;
    for (int k = 0; k < 4; ++k) {
        klvtools::DatmanUniform u;
        const std::uint8_t* c = kKitShirt[side][k];
        for (std::uint32_t& w : u.colours)
            w = klvtools::datmanColour555(c[0], c[1], c[2]);
        u.design = 1;
        u.ownColours = 1;
        if (names)
            u.kit[11] = 1;
        u.field126 = 0x8000;
        const auto r = klvtools::datmanUniformRecord(u);
        set.insert(set.end(), r.begin(), r.end());
    }
    return set;
}

class GlMatchKits : public anmtest::CatalogueArchives, protected glscene::GlSceneContext {
protected:
    void SetUp() override
    {
        if (const std::string why = openContext(true); !why.empty())
            GTEST_SKIP() << why;
        savedInfo = datmanTeamInfoGet();
        info = datmanTeamInfoCreate();
        datmanTeamInfoSet(info);
        anmtest::CatalogueArchives::SetUp();
    }
    void TearDown() override
    {
        if (!opened)
            return;
        datmanTeamInfoSet(savedInfo);
        datmanTeamInfoDestroy(info);
        giveBackContext();
        anmtest::CatalogueArchives::TearDown();
    }
    // Side 0 in its first kit, side 1 in its second (bit 3 of the kit
    // choice chooses the outfield kit).
    void dressSides(bool names)
    {
        for (int side = 0; side < 2; ++side) {
            info->sides[side]->givenTeamId = std::int16_t(kDatmanSide0Id + side);
            info->sides[side]->kitChoice = side == 0 ? 0x00 : 0x08;
            const auto set = kitUniformSet(side, names);
            std::memcpy(info->sides[side]->uniforms[0], set.data(),
                        std::min(set.size(), sizeof info->sides[side]->uniforms));
        }
    }

    datmanTeamInfo* info = nullptr;
    datmanTeamInfo* savedInfo = nullptr;
};

}  // namespace glscene
