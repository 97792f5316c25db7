// The particle system in the stadium scene on the recording device, its
// pools, ids and keys, and the effect registry, particle pool, random and
// texel helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "prg/draw/particle/paEffectRegistry.h"
#include "prg/draw/particle/paRandom.h"
#include "prg/draw/particle/paTexel.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_particle/paTestSupport.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuResource.h"

namespace {

using patest::quietEmitter;
using patest::resourceOf;

// Scene 1 over the recording device, with the effect vertex formats.
class SystemInScene : public sttest::StadiumTest {
protected:
    // The base fixture comes first because the scenes and the recording device must exist before
    // the vertex formats and the system. TearDown undoes the steps in reverse order.
    void SetUp() override
    {
        StadiumTest::SetUp();
        shaderCreateEffectVertexFormats();
        ASSERT_TRUE(paSystem::create(paSystemConfig{}));
        system = paSystem::instance();
    }
    void TearDown() override
    {
        // Asks for the current instance instead of using the member, since a test may destroy the
        // system and create another.
        paSystem::destroy(paSystem::instance());
        shaderReleaseEffectVertexFormats();
        StadiumTest::TearDown();
    }
    // One frame of the scenes: pass 1 steps, pass 6 draws.
    void frame()
    {
        dsSceneManager* m = dsSceneManagerGet();
        m->beginFrame();
        m->drawFrame(false);
        // Cleared by hand so that each call of frame() begins with the same value.
        m->updatedThisFrame = 0;
    }
    // The particle draws among the frame's draws: indexed strips of 24-byte
    // vertices.
    std::vector<pf::GpuRecordingBackend::Draw> particleDraws() const
    {
        // Returns copies, so a result stays usable after later frames add to the recording or a
        // test clears it.
        std::vector<pf::GpuRecordingBackend::Draw> out;
        for (const auto& d : backend.draws())
            if (d.kind == pf::GpuRecordingBackend::Draw::Kind::Indexed && d.stride == 24)
                out.push_back(d);
        return out;
    }
    std::size_t entriesOf(const dsScene* s) const
    {
        // Counts every occurrence of the pointer, so a system entered twice would give 2 and not
        // merely be found.
        return std::size_t(std::count(s->objects.objects.begin(), s->objects.objects.end(), system));
    }
    paSystem* system = nullptr;
};

class Pools : public patest::SystemTest {};

}  // namespace

TEST_F(SystemInScene, ANewSystemStepsAndDrawsOnlyOnceResumedAndDrawsAfterItsFirstStep)
{
    EXPECT_STREQ(system->name, "PaSystem");
    EXPECT_EQ(system->suspended, 1);
    // A new system belongs to no scene, so without this call the frames below would never reach
    // it, and the suspended checks would prove nothing.
    paSystem::enterMainScene(system);
    const std::vector<std::uint8_t> block = resourceOf({quietEmitter()});
    const std::uint32_t key = system->loadResource(block.data(), block.size());
    zqMatrix m;
    zqMatrixIdentity(&m);
    const std::uint32_t id = system->startEffect(key, m);
    paEffect* effect = system->effects->find(id);
    ASSERT_NE(effect, nullptr);
    // Draws pile up in the recording until it is cleared, so the counts below cover everything
    // from here on.
    backend.clearDraws();
    frame();
    frame();
    EXPECT_EQ(system->stepped, 0);
    EXPECT_EQ(effect->state, paEffect::kStarting);
    EXPECT_TRUE(particleDraws().empty());
    // Resumed: the draw of a frame comes after that frame's step.
    system->suspended = 0;
    // Called directly, with the system resumed but not yet stepped. It must draw nothing, because
    // the effect is still in its starting state and has no particles to show.
    system->draw();
    EXPECT_TRUE(particleDraws().empty());
    frame();
    EXPECT_EQ(system->stepped, 1);
    EXPECT_EQ(effect->state, paEffect::kPlaying);
    ASSERT_EQ(particleDraws().size(), 1u);
    // One particle is one quad: a strip of four vertices makes two triangles.
    EXPECT_EQ(particleDraws()[0].vertexCount, 4u);
    EXPECT_EQ(particleDraws()[0].primitives, 2u);
    // Suspended again: nothing moves, nothing is drawn.
    system->suspended = 1;
    // The age is kept before the frame, since a suspended system must leave its particles in place
    // without ageing them.
    const float age = system->particles->inUse.front()->age;
    frame();
    EXPECT_FLOAT_EQ(system->particles->inUse.front()->age, age);
    // Still the draw of the earlier frame, as the recording was not cleared; a draw while
    // suspended would make it 2.
    EXPECT_EQ(particleDraws().size(), 1u);
}

TEST_F(SystemInScene, EnteringTheStadiumSceneTwiceLeavesOneEntry)
{
    dsScene* scene = dsSceneFind(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(entriesOf(scene), 0u);  // created out of every scene
    paSystem::enterMainScene(system);
    paSystem::enterMainScene(system);
    EXPECT_EQ(entriesOf(scene), 1u);
    EXPECT_EQ(system->drawFlags, 0x10998u);
    EXPECT_EQ(system->sceneId, 1);
    paSystem::leaveMainScene(system);
    EXPECT_EQ(entriesOf(scene), 0u);
    // Leaving must not prevent a later entry, so the system goes in once more before it is
    // destroyed.
    paSystem::enterMainScene(system);
    EXPECT_EQ(entriesOf(scene), 1u);
    // Destroying takes it out of the scene.
    paSystem::destroy(system);
    EXPECT_EQ(entriesOf(scene), 0u);
    EXPECT_EQ(paSystem::instance(), nullptr);
    // Without scene 1 nothing happens.
    ASSERT_TRUE(paSystem::create(paSystemConfig{}));
    // The old pointer died with the first system, and entriesOf() and the calls below use this
    // member.
    system = paSystem::instance();
    // The scene pointer above must not be used after this line, because its manager is gone.
    dsSceneManagerDestroy();
    paSystem::enterMainScene(system);
    EXPECT_EQ(system->inScene, 0);
    // Puts a manager back before the fixture is torn down.
    dsSceneManagerCreate();
}

TEST_F(Pools, AtSpeedTwoAnEffectStepsOneWhileItsParticlesStepHalf)
{
    paEffect* effect = start(resourceOf({quietEmitter()}));
    ASSERT_NE(effect, nullptr);
    frames(1);
    effect->speed = 2.0f;
    frames(3);
    // The frame before the speed change adds nothing to the running time; the three after it add 1
    // each, giving 3.
    EXPECT_FLOAT_EQ(effect->runningTime, 3.0f);
    EXPECT_FLOAT_EQ(effect->emitters.front()->time, 3.0f);
    // Particles advance by 0.5 a frame whatever the effect's speed, and the first frame counts for
    // them too: 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(system->particles->inUse.front()->age, 2.0f);
}

TEST_F(Pools, AFullParticlePoolAnswersNoneAndReusesFirstInFirstOut)
{
    paParticleContainer* pool = system->particles;
    std::vector<paParticle*> taken;
    for (int i = 0; i < 512; ++i) {
        taken.push_back(pool->take(nullptr));
        ASSERT_NE(taken.back(), nullptr) << i;
    }
    EXPECT_EQ(pool->inUseCount, 512u);
    // The 513th request gets null; a full pool neither grows nor takes a particle away from its
    // user.
    EXPECT_EQ(pool->take(nullptr), nullptr);
    pool->giveBack(taken[10]);
    // With a single free particle there is no choice, so the next request must return the one just
    // given back.
    EXPECT_EQ(pool->take(nullptr), taken[10]);
    pool->giveBack(taken[7]);
    pool->giveBack(taken[3]);
    pool->giveBack(taken[200]);
    // The order of return was 7, 3, 200 and the same order comes out. A stack would hand out 200
    // first.
    EXPECT_EQ(pool->take(nullptr), taken[7]);
    EXPECT_EQ(pool->take(nullptr), taken[3]);
    EXPECT_EQ(pool->take(nullptr), taken[200]);
    EXPECT_EQ(pool->take(nullptr), nullptr);
    // A particle given back twice counts once.
    pool->giveBack(taken[5]);
    pool->giveBack(taken[5]);
    // The second return must change nothing: 512 - 1 = 511, where counting it twice would give
    // 510. Entering it twice in the free list would later hand one particle to two users.
    EXPECT_EQ(pool->inUseCount, 511u);
}

TEST_F(Pools, AFullEffectOrEmitterPoolAnswersNone)
{
    // Sixteen effects of sixteen emitters want 256 emitters, twice what the pool of 128 has, so
    // the emitters run out before the effects do.
    const std::vector<std::uint8_t> block = resourceOf(std::vector<klvtools::ParticleEmitter>(16, quietEmitter()));
    const std::uint32_t key = system->loadResource(block.data(), block.size());
    zqMatrix m;
    zqMatrixIdentity(&m);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 16; ++i)
        ids.push_back(system->startEffect(key, m));
    // 128 emitters serve the first eight effects; the rest start with none.
    EXPECT_EQ(system->effects->find(ids[7])->emitterCount, 16u);
    // Running out of emitters does not make the start fail: the effect still gets its id and its
    // place, only without emitters.
    EXPECT_EQ(system->effects->find(ids[8])->emitterCount, 0u);
    EXPECT_EQ(system->emitters->take(), nullptr);
    EXPECT_EQ(system->startEffect(key, m), 0u);  // all 16 effects in use
    // Ids are unique and an unknown id reaches nothing.
    std::vector<std::uint32_t> sorted = ids;
    // Sorting brings equal ids together, so adjacent_find sees any duplicate. The copy leaves ids
    // in starting order for the releases below.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // 0 is the answer of a failed start, so no running effect may have it as its id.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0u), 0);
    EXPECT_FALSE(system->releaseEffect(0));
    EXPECT_FALSE(system->releaseEffect(9999));
    EXPECT_EQ(system->startEffect(9999, m), 0u);
    // A released effect gives its emitters and particles back; taken again
    // it gets a new id.
    frames(2);
    // Particles must be in use before the release, otherwise the zero count afterwards would show
    // nothing.
    EXPECT_GT(system->particles->inUseCount, 0u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(system->releaseEffect(ids[std::size_t(i)]));
    // The first eight effects held 8 * 16 = 128 emitters, so releasing them fills the free list
    // again. The other eight had none to give.
    EXPECT_EQ(system->emitters->free.size(), 128u);
    EXPECT_EQ(system->particles->inUseCount, 0u);
    EXPECT_FALSE(system->releaseEffect(ids[0]));
    const std::uint32_t again = system->startEffect(key, m);
    EXPECT_NE(again, 0u);
    // The effect's storage is reused but its id is not, so an old id kept by a caller cannot reach
    // the new effect.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), again), 0);
    EXPECT_EQ(system->effects->find(again)->emitterCount, 16u);
}

TEST_F(Pools, ResourcesHaveKeysAndARefusedLoadGivesItsResourceBack)
{
    const std::vector<std::uint8_t> good = resourceOf({quietEmitter()});
    std::vector<std::uint8_t> bad = good;
    bad[0] = 'X';
    EXPECT_EQ(system->loadResource(bad.data(), bad.size()), 0u);
    // The load takes a resource from the pool before the reader refuses the bytes, and a refusal
    // must return it, or failed loads would use up the sixteen.
    EXPECT_EQ(system->resources->inUseCount, 0u);
    const std::uint32_t a = system->loadResource(good.data(), good.size(), "a");
    const std::uint32_t b = system->loadResource(good.data(), good.size(), "b");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    // The key belongs to the load and not to the content: the same bytes loaded twice give two
    // resources, released separately.
    EXPECT_NE(a, b);
    EXPECT_EQ(system->resources->find(a)->name, "a");
    EXPECT_EQ(system->resources->find(b)->name, "b");
    EXPECT_EQ(system->resources->find(12345), nullptr);
    EXPECT_TRUE(system->releaseResource(a));
    EXPECT_FALSE(system->releaseResource(a));
    EXPECT_EQ(system->resources->find(b)->name, "b");
    EXPECT_EQ(system->resources->inUseCount, 1u);
    // Sixteen resources at most.
    for (int i = 0; i < 15; ++i)
        EXPECT_NE(system->loadResource(good.data(), good.size()), 0u) << i;
    // The resource b and the fifteen just loaded make sixteen, so this one finds no room and gets
    // 0, the same answer as refused data.
    EXPECT_EQ(system->loadResource(good.data(), good.size()), 0u);
}

TEST_F(Pools, TexturesAreFoundByNameAndForgottenByTheirRenderers)
{
    // There is no texture behind these addresses. The test only compares them, so the code it
    // calls must not read through them.
    gpuTex* const smoke = reinterpret_cast<gpuTex*>(std::uintptr_t(0x1000));
    gpuTex* const other = reinterpret_cast<gpuTex*>(std::uintptr_t(0x2000));
    system->registerTexture("SMOKE00", smoke, 15005);
    system->registerTexture("SMOKE00", other, 1);  // the first record stays
    EXPECT_EQ(system->textures->find("SMOKE00"), smoke);
    // The first id stays along with the first texture; a repeated registration replaces neither.
    EXPECT_EQ(system->textures->records.at("SMOKE00").id, 15005u);
    EXPECT_EQ(system->textures->find("FIRE01"), nullptr);
    klvtools::ParticleEmitter e = quietEmitter();
    e.texture = "SMOKE00";
    start(resourceOf({e}));
    paRenderBillboard* r = system->renderers->find("r");
    ASSERT_NE(r, nullptr);
    // The renderer took the texture by the emitter's texture name when the effect started, so the
    // texture has to be registered before that.
    EXPECT_EQ(r->texture, smoke);
    system->unregisterTexture("SMOKE00");
    EXPECT_EQ(system->textures->find("SMOKE00"), nullptr);
    // The renderer holds its own copy of the pointer. If only the record went, it would go on
    // drawing with a texture its owner may already have freed.
    EXPECT_EQ(r->texture, nullptr);
    system->unregisterTexture("SMOKE00");  // absent: nothing happens
}

TEST(paSystemCreate, OneSystemAtATimeAndAFailedSetUpLeavesNone)
{
    // Only one system can exist and this test has no fixture, so one left by an earlier test would
    // spoil every check below.
    ASSERT_EQ(paSystem::instance(), nullptr);
    EXPECT_TRUE(paSystem::createDefault());
    paSystem* first = paSystem::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->particles->capacity, 512u);
    EXPECT_EQ(first->resources->capacity, 16u);
    // With a system present, create() answers false while createDefault() answers true; both leave
    // the first system in place.
    EXPECT_FALSE(paSystem::create(paSystemConfig{}));
    EXPECT_TRUE(paSystem::createDefault());
    EXPECT_EQ(paSystem::instance(), first);
    paSystem::destroy(first);
    EXPECT_EQ(paSystem::instance(), nullptr);
    // The pools are also reached through globals, which must be null once the system is gone so
    // that nobody uses a freed pool.
    EXPECT_EQ(gPaParticles, nullptr);
    EXPECT_EQ(gPaEmitters, nullptr);
    EXPECT_EQ(gPaRenderers, nullptr);
    EXPECT_EQ(gPaTextures, nullptr);
    // A pool that cannot be built: no system stays behind.
    paSystemConfig broken;
    // A negative capacity makes one pool fail, and the whole creation has to be undone with it.
    broken.effects = -1;
    EXPECT_FALSE(paSystem::create(broken));
    EXPECT_EQ(paSystem::instance(), nullptr);
    EXPECT_EQ(gPaParticles, nullptr);
    // A failed creation must not block the next one.
    ASSERT_TRUE(paSystem::create(paSystemConfig{}));
    paSystem::destroy(paSystem::instance());
}

TEST_F(Pools, EffectsNeverMoveTheProgramsRandomNumbers)
{
    klvtools::ParticleEmitter e = quietEmitter();
    e.interval = 0.0f;
    e.randomXZ = 1.0f;
    e.randomStartAngle = 1;
    e.startAngleTest = 1.0f;
    e.frameCount = 2;
    e.frames = {{0.0f, 0.0f}, {0.5f, 0.0f}};
    // Both generator states are copied whole before the effect starts, so any number drawn from
    // either shows as changed bytes.
    const sysRandomState before = sysRandomProgram;
    const sysRandomState particlesBefore = gPaRandom;
    start(resourceOf({e}));
    frames(10);
    EXPECT_EQ(std::memcmp(&before, &sysRandomProgram, sizeof before), 0);
    // The effect must really have drawn random numbers; without this check the comparison above
    // would also pass for an effect that used none.
    EXPECT_NE(std::memcmp(&particlesBefore, &gPaRandom, sizeof particlesBefore), 0);
}

TEST(paRandomShapes, EdgeValues)
{
    // A fixed seed makes the thousand rounds below the same on each run.
    paRandomSeed(1);
    EXPECT_EQ(paRandomSymmetric(0.0f), 0.0f);
    for (const float a : {0.0f, 1.0f, -3.5f, 1e6f})
        EXPECT_EQ(paRandomRange(a, a), a) << a;
    // A modulus of 0 answers 0, so callers may pass an empty range without a division by zero.
    EXPECT_EQ(paRandomMod(0), 0u);
    for (int i = 0; i < 1000; ++i) {
        const float r = paRandomFloat();
        ASSERT_GE(r, 0.0f);
        // The upper end is excluded, here and for the symmetric range: a value of exactly 1 must
        // not occur.
        ASSERT_LT(r, 1.0f);
        const float s = paRandomSymmetric(2.0f);
        ASSERT_GE(s, -2.0f);
        ASSERT_LT(s, 2.0f);
        ASSERT_LT(paRandomMod(3), 3u);
        zqVec3 v;
        paRandomUnitVector(&v);
        ASSERT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0f, 1e-5f);
    }
    // The generator is the reference MT19937: seeded with 5489 its first
    // output is 3499211612.
    paRandomSeed(5489);
    // Seeding again drops the numbers drawn above, so this is the first output of the new
    // sequence.
    EXPECT_EQ(paRandomNext(), 3499211612u);
}

TEST_F(Pools, TheParticlePoolByIds)
{
    paParticleContainer* pool = nullptr;
    // A second, small pool beside the system's. It has its own free list and count, and the test
    // must destroy it itself.
    ASSERT_TRUE(paPoolCreate(&pool, 4));
    EXPECT_EQ(gPaParticles, system->particles);  // the system's pool stays its own
    paParticle* a = paPoolTake(pool);
    paParticle* b = paPoolTakeInit(pool);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->id, b->id);
    EXPECT_EQ(paPoolFind(pool, b->id), b);
    EXPECT_EQ(paPoolRelease(pool, a->id), 1);
    EXPECT_EQ(pool->inUseCount, 1u);
    // A released particle goes to the back of the free list, behind the two never taken.
    EXPECT_EQ(pool->free.back(), a);
    // The particle's memory stays in the pool, so its id can still be read, but lookup covers only
    // particles in use.
    EXPECT_EQ(paPoolFind(pool, a->id), nullptr);
    EXPECT_EQ(paPoolRelease(pool, a->id), 0);
    EXPECT_EQ(paPoolRelease(pool, 77), 0);
    EXPECT_NE(paPoolTake(pool), nullptr);
    EXPECT_NE(paPoolTake(pool), nullptr);
    EXPECT_EQ(paPoolTake(pool), a);  // the released one comes last
    // The particle b and the three just taken fill all four places.
    EXPECT_EQ(paPoolTake(pool), nullptr);
    paPoolDestroy(pool);
}

TEST_F(Pools, TheRegistryFindsAndLoadsEffectsByPackName)
{
    // The second entry is 40 bytes of 7: it lacks the magic and is shorter than the 104-byte
    // header, so its name can be found but its data cannot load.
    const std::vector<std::uint8_t> pack = klvtools::particlePack(
        {{"Sparks", resourceOf({quietEmitter()})}, {"Broken", std::vector<std::uint8_t>(40, 7)}});
    stPackView view;
    ASSERT_TRUE(view.open(pack.data(), pack.size()));
    paEffectRegistry* registry = nullptr;
    ASSERT_TRUE(paEffectRegistryCreate(&registry));
    ASSERT_EQ(registry, paEffectRegistryGet());
    paEffectRegistrySetPack(&view);
    // With true the registry is only searched and nothing is loaded from the pack; with false a
    // name not yet entered is loaded.
    EXPECT_EQ(paEffectFind("Sparks", true), nullptr);
    EXPECT_TRUE(registry->entries.empty());
    paRegistryEntry* sparks = paEffectFind("Sparks", false);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(registry->entries.size(), 1u);
    EXPECT_EQ(static_cast<paResourceEffect*>(sparks)->name, "Sparks");
    EXPECT_EQ(paEffectFind("Sparks", true), sparks);
    EXPECT_EQ(sparks->refreshValue, 20);
    // Neither a damaged entry nor a missing name is entered.
    EXPECT_EQ(paEffectFind("Broken", false), nullptr);
    EXPECT_EQ(paEffectFind("Missing", false), nullptr);
    EXPECT_EQ(registry->entries.size(), 1u);
    // The refused entry gave its resource back, so only the one of Sparks is in use.
    EXPECT_EQ(system->resources->inUseCount, 1u);
    zqMatrix m;
    zqMatrixIdentity(&m);
    // The search-only flag is enough here because Sparks was entered above.
    const std::uint32_t id = paEffectFindAndStart("Sparks", true, &m);
    EXPECT_NE(system->effects->find(id), nullptr);
    paEffectForEach1();
    paEffectForEach2();
    paEffectForEach3();
    // Destroying the registry gives its resources back.
    paEffectRegistryDestroy();
    EXPECT_EQ(paEffectRegistryGet(), nullptr);
    // The effect started above has not been released, yet the registry still returns its resource
    // to the pool.
    EXPECT_EQ(system->resources->inUseCount, 0u);
}

TEST_F(SystemInScene, ATexelIsReadInTheOrderTwoOneZeroThree)
{
    zqGpuTexture* t = zqGpuCreateTexture(4, 2, 1, 0, 2, pf::kGpuPoolManaged);
    ASSERT_NE(t, nullptr);
    std::uint32_t pitch = 0;
    std::uint8_t* bits = t->lockLevel(0, &pitch);
    ASSERT_NE(bits, nullptr);
    const std::uint8_t texel[4] = {10, 20, 30, 40};
    // Writes column 3 of row 1: one pitch down and three texels of four bytes across. The pitch
    // comes from the lock because a row may be longer than its 16 bytes of texels.
    std::memcpy(bits + pitch + 3 * 4, texel, 4);
    t->unlockLevel(0);
    std::uint8_t out[4] = {};
    ASSERT_TRUE(paTexelRead(t, 3, 1, out));
    // Bytes 0 and 2 change places while 1 and 3 stay: 10, 20, 30, 40 reads as 30, 20, 10, 40.
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{30, 20, 10, 40}));
    // Columns run from 0 to 3 and rows from 0 to 1, so 4 and 2 are the first values outside.
    EXPECT_FALSE(paTexelRead(t, 4, 0, out));
    EXPECT_FALSE(paTexelRead(t, 0, 2, out));
    EXPECT_FALSE(paTexelRead(nullptr, 0, 0, out));
    // An uploaded image: cells reordered the same way, reads past the held
    // cells clamped.
    mdlProcImage image;
    // The texture is to be 3 by 2, but the image holds only 2 by 1 cells, eight bytes, so the
    // upload must fill the rest from the nearest held cell.
    image.columns = 3;
    image.rows = 2;
    image.width = 2;
    image.height = 1;
    image.cells = {1, 2, 3, 4, 5, 6, 7, 8};
    zqGpuTexture* up = mdlImageUpload(image);
    ASSERT_NE(up, nullptr);
    ASSERT_TRUE(paTexelRead(up, 0, 0, out));
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));  // swapped twice
    ASSERT_TRUE(paTexelRead(up, 2, 1, out));
    // Column 2 and row 1 are both past the held cells; clamped they become column 1, row 0, the
    // second cell.
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{5, 6, 7, 8}));
    up->release();
    t->release();
}

TEST(paModelProc, TheRefreshMarksChangesAndWrapsTheAngle)
{
    mdlProcNode n;
    zqMatrixIdentity(&n.target);
    n.targetPosition[0] = 3;
    n.targetAngle = 7.0f;
    n.blend = 0.25f;
    mdlProcRefresh(&n);
    EXPECT_TRUE(n.dirty);
    EXPECT_EQ(n.position[0], 3);
    EXPECT_FLOAT_EQ(n.weights[0], 0.25f);
    // The two weights add up to 1: the blend of 0.25 leaves 0.75 for the other.
    EXPECT_FLOAT_EQ(n.weights[1], 0.75f);
    // 7.0 exceeds one full turn, so a turn is taken off, leaving about 0.717.
    EXPECT_NEAR(n.angle, 7.0f - 6.28318530718f, 1e-5f);
    // Cleared by hand so that only a new change can set it. The target angle is still 7.0 while
    // the stored one is wrapped, so the comparison must not take that difference for a change.
    n.dirty = false;
    mdlProcRefresh(&n);
    EXPECT_FALSE(n.dirty);  // nothing changed
}
