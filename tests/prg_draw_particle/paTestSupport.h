#pragma once
// Particle fixtures: resources written with the tools' writer, and a
// particle system of small pools stepped by hand (no scene needed).
#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/particle/paEffect.h"
#include "prg/draw/particle/paSystem.h"
#include "tools/lib/klvParticleWriter.h"

namespace patest {

// One long-lived particle at a time unless the case says otherwise.
inline klvtools::ParticleEmitter quietEmitter()
{
    klvtools::ParticleEmitter e;
    e.renderer = "r";
    e.texture = "t";
    e.perBurst = 1;
    e.firstBurst = 0.0f;
    e.interval = 1000.0f;
    e.period = 10000.0f;
    e.lifetime = 100.0f;
    return e;
}

inline std::vector<std::uint8_t> resourceOf(std::vector<klvtools::ParticleEmitter> emitters, float duration = 1000.0f)
{
    klvtools::ParticleResource r;
    r.duration = duration;
    r.emitters = std::move(emitters);
    return klvtools::particleResource(r);
}

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(paSystem::create(config));
        system = paSystem::instance();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override
    {
        paSystem::destroy(paSystem::instance());
        ASSERT_EQ(paSystem::instance(), nullptr);
    }
    // Loads the resource and starts one effect at the origin.
    paEffect* start(const std::vector<std::uint8_t>& block)
    {
        const std::uint32_t key = system->loadResource(block.data(), block.size());
        EXPECT_NE(key, 0u);
        zqMatrix m;
        zqMatrixIdentity(&m);
        const std::uint32_t id = system->startEffect(key, m);
        EXPECT_NE(id, 0u);
        return system->effects->find(id);
    }
    // n frames of the running system.
    void frames(int n)
    {
        system->suspended = 0;
        for (int i = 0; i < n; ++i)
            system->beginFrame();
    }
    paSystemConfig config{};
    paSystem* system = nullptr;
};

}  // namespace patest
