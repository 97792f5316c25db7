// The particle pack in a stadium of the default data set, built and
// released through the stadium commands as a match's loading does.
#include <gtest/gtest.h>

#include <set>

#include "prg/draw/particle/paEffectRegistry.h"
#include "prg/draw/particle/paPack.h"
#include "prg/draw/particle/paSystem.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "zq/gpuTex.h"

namespace {

class ParticleStadium : public sttest::StadiumManagerTest {};

}  // namespace

TEST_F(ParticleStadium, StadiumOneBindsTheParticlePackAndItsTextures)
{
    postBuild(1);
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [] { return answer(kStCmdIsReady) == 1; }));
    EXPECT_EQ(manager->refusedFiles, 0u);
    stCore* core = gStCore;
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->packReader.valid());
    EXPECT_EQ(core->packReader.base, core->pack.data());
    EXPECT_EQ(paPackEntryName(core->packReader, 0), "SmokeBomb");
    EXPECT_TRUE(paPackIsEffect(core->packReader.item(0)));
    // Its textures by the ids the smoke bomb looks up.
    std::set<std::uint32_t> ids;
    for (gpuTex* t : core->textures[4])
        ids.insert(t->id);
    EXPECT_EQ(ids, (std::set<std::uint32_t>{15006, 15007, 15010}));
    EXPECT_EQ(core->findTexture(15006)->id, 15006);
    EXPECT_EQ(core->findTexture(15007)->id, 15007);

    // The particle code loads the smoke bombs' effect by its name from the
    // stadium's pack, into the system the stadium's object set made.
    ASSERT_NE(paSystem::instance(), nullptr);
    ASSERT_TRUE(paEffectRegistryCreate(nullptr));
    paRegistryEntry* smoke = paEffectFind("SmokeBomb", false);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(static_cast<paResourceEffect*>(smoke)->emitterCount, 3u);
    paEffectRegistryDestroy();

    sysActorMessage release;
    release.code = kStCmdRelease;
    post(&release);
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [] { return answer(kStCmdIsReleased) == 1; }));
    EXPECT_EQ(paSystem::instance(), nullptr);
}
