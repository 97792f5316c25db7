// The free default data set that the build writes next to the game: it
// loads through the file layer, and its league makes sense to the
// database's look-ups, grades, ratings and set-piece choices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "prg/datman/core/datmanSecondStage.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanPlAIData.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "test_datmanFixture.h"

namespace {

// The archives written by the build: <build>/bin/img, beside <build>/tests.
std::filesystem::path builtImages()
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    self[n] = 0;
    return std::filesystem::path(self).parent_path().parent_path() / "bin" / "img";
}

class DefaultData : public datmantest::Database {};

}  // namespace

TEST_F(DefaultData, LoadsAndMakesALeague)
{
    const std::filesystem::path source = builtImages();
    ASSERT_TRUE(std::filesystem::exists(source / "cv_1.img")) << source;
    for (const char* name : {"cv_0.img", "cs.img", "rv_e.img", "rs_e.img", "cv_1.img"})
        std::filesystem::copy_file(source / name, std::filesystem::path("img") / name);
    ASSERT_TRUE(startAndLoad());

    datmanCore* core = datmanCoreGet();
    std::set<std::string> names;
    int previousRating = -1;
    for (int team = 0; team < kDatmanTeamsFull; ++team) {
        const std::string name = reinterpret_cast<const char*>(datmanTeamRecordAt(team));
        ASSERT_FALSE(name.empty()) << team;
        EXPECT_TRUE(names.insert(name).second) << name;
        ASSERT_NE(datmanNationName(datmanTeamValueA(team)), nullptr);

        datmanSideRecord* side = datmanSideRecordOf(0);
        datmanFillSideRecord(team, side);
        const std::uint8_t* squad = side->squad + kDatmanSquadOffset;
        const std::uint8_t* layout = squad + kDatmanSquadFormations + kDatmanFormLayout;
        // 23 players, the first eleven fit their formation slots.
        for (int slot = 0; slot < 32; ++slot) {
            const bool present = !side->players[slot].personal[kDatmanPersEmpty];
            ASSERT_EQ(present, slot < 23) << team << "/" << slot;
        }
        for (int slot = 0; slot < 11; ++slot) {
            datmanAbilityBlock b;
            const int member = squad[slot];
            datmanBuildAbilityBlock(&b, side->players[member].block,
                                    datmanPersonalPlayerId(side->players[member].personal));
            const int code = layout[kDatmanLayoutCodes + slot];
            ASSERT_LE(code, 40);
            EXPECT_GE(datmanPositionFitByCode(&b, code), 9) << team << "/" << slot << " code " << code;
            EXPECT_GE(b.stature, 18);
        }
        char formation[16];
        datmanFormationName(layout, formation, sizeof formation);
        EXPECT_TRUE(std::strchr(formation, '-')) << formation;
        for (int k = 0; k < 6; ++k) {
            const std::uint8_t t = squad[kDatmanSquadTakers + k];
            EXPECT_TRUE(t < 11 || (k == 2 && t == 255)) << team << " kind " << k;
        }
        for (int k = 0; k < 5; ++k)
            EXPECT_LE(side->ratings[k], 100);
        // The first team of each league is stronger than its last.
        if (team % 20 == 0)
            previousRating = side->ratings[0] + side->ratings[1] + side->ratings[3];
        if (team % 20 == 19) {
            EXPECT_GT(previousRating, side->ratings[0] + side->ratings[1] + side->ratings[3]) << team;
        }
        // Kit colours come from the team's own uniforms.
        const std::uint8_t* home = core->uniformSet(team) + kDatmanUniformSize;
        EXPECT_EQ(datmanLe16(home + 126) & 0x8000, 0x8000);
        EXPECT_EQ(home[123], 1);
    }
    for (int team = kDatmanExtraTeamFirst; team < kDatmanExtraTeamFirst + kDatmanExtraTeams; ++team)
        EXPECT_STRNE(reinterpret_cast<const char*>(datmanTeamRecordAt(team)), "") << team;
    EXPECT_GT(datmanPlAICount(), 5000u);
    EXPECT_GT(datmanUniTemplateCount(), 0u);
}

// Each team's uniform set holds the first kit's outfield and goalkeeper
// records, then the second kit's: the generated league gives every team
// the same two goalkeeper kits and its own outfield kits; every kit prints
// the name (kit byte 111).
TEST_F(DefaultData, UniformSetsHoldOutfieldThenGoalkeeperKits)
{
    const std::filesystem::path source = builtImages();
    ASSERT_TRUE(std::filesystem::exists(source / "cv_1.img")) << source;
    for (const char* name : {"cv_0.img", "cs.img", "rv_e.img", "rs_e.img", "cv_1.img"})
        std::filesystem::copy_file(source / name, std::filesystem::path("img") / name);
    ASSERT_TRUE(startAndLoad());
    datmanCore* core = datmanCoreGet();
    std::set<std::uint16_t> shirts[4];
    for (int team = 0; team < kDatmanTeamsFull; ++team) {
        const std::uint8_t* set = core->uniformSet(team);
        ASSERT_NE(set, nullptr) << team;
        for (int r = 0; r < 4; ++r) {
            const std::uint8_t* record = set + r * kDatmanUniformSize;
            shirts[r].insert(std::uint16_t(datmanLe16(record + 8)));
            EXPECT_EQ(record[111], 1) << team << " record " << r;
        }
    }
    EXPECT_GT(shirts[0].size(), 3u) << "first kit outfield: the teams' own shirts";
    EXPECT_EQ(shirts[1].size(), 1u) << "first kit goalkeeper";
    EXPECT_LE(shirts[2].size(), 2u) << "second kit outfield: white, or black for white teams";
    EXPECT_EQ(shirts[3].size(), 1u) << "second kit goalkeeper";
    EXPECT_NE(*shirts[1].begin(), *shirts[3].begin());
}
