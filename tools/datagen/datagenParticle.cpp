// The particle pack of the default data set: a stadium pack of named
// entries (tools/lib/klvParticleWriter.h).
// - Entry 0, "SmokeBomb": the smoke bombs' effect, three emitters of type
//   0 around the bomb: smoke rising and spreading ("SMOKE00"), the flame
//   ("FIRE01", two frames played in turn) and its glow ("FIRE02"). Each
//   emitter has a renderer of its own, since a renderer draws one texture.
// - Entries 1 to 3: the three textures as image records with the texture
//   ids the smoke bomb looks up: "SMOKE00" 15010, "FIRE01" 15006 and
//   "FIRE02" 15007. The stadium set-up adds them to its texture lists.
// Times are in the particle system's units (0.5 a frame).
#include "tools/datagen/datagenParticle.h"

#include <array>
#include <cmath>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvParticleWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint8_t byte(float v) { return std::uint8_t(v <= 0.0f ? 0.0f : v >= 255.0f ? 255.0f : v); }

// A small hash noise in [0, 1) for a texel: the textures look the same on
// every build.
float noise(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFu) / 65536.0f;
}

// RGBA texels from f(x, y) -> {r, g, b, a} in 0..255.
template <class F>
Bytes image(std::uint16_t id, int w, int h, F f)
{
    Bytes px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = f(x, y);
            for (int k = 0; k < 4; ++k)
                px[(std::size_t(y) * w + x) * 4 + k] = byte(c[k]);
        }
    return klvtools::writeImageRecord(id, 32, std::uint16_t(w), std::uint16_t(h), {}, px);
}

// A soft puff: light grey, alpha falling off from the centre, a little
// cloudy.
Bytes smokeTexture()
{
    return image(15010, 64, 64, [](int x, int y) {
        const float dx = (float(x) + 0.5f - 32.0f) / 32.0f, dy = (float(y) + 0.5f - 32.0f) / 32.0f;
        const float r2 = dx * dx + dy * dy;
        const float fall = r2 >= 1.0f ? 0.0f : (1.0f - r2) * (1.0f - r2);
        const float cloud = 0.75f + 0.25f * noise(x / 4, y / 4, 1);
        const float grey = 200.0f + 40.0f * noise(x, y, 2);
        return std::array<float, 4>{grey, grey, grey, 255.0f * fall * cloud};
    });
}

// Two flame frames side by side (64 x 64 each): a teardrop, white at the
// base turning yellow and orange to its tip, the second frame leaning.
Bytes fireTexture()
{
    return image(15006, 128, 64, [](int x, int y) {
        const int frame = x / 64;
        const float u = (float(x % 64) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;  // v = 0 at the top
        const float lean = frame == 0 ? 0.0f : 0.08f * (1.0f - v);
        const float half = 0.38f * std::sqrt(v) * (1.0f - 0.35f * v);
        const float d = std::fabs(u - 0.5f - lean) / (half > 0.001f ? half : 0.001f);
        const float a = d >= 1.0f ? 0.0f : (1.0f - d * d) * (0.4f + 0.6f * v);
        const float heat = v * (1.0f - 0.5f * d);
        return std::array<float, 4>{255.0f, 120.0f + 135.0f * heat, 40.0f + 200.0f * heat * heat, 255.0f * a};
    });
}

// A round orange glow.
Bytes glowTexture()
{
    return image(15007, 64, 64, [](int x, int y) {
        const float dx = (float(x) + 0.5f - 32.0f) / 32.0f, dy = (float(y) + 0.5f - 32.0f) / 32.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
        return std::array<float, 4>{255.0f, 170.0f + 60.0f * (1.0f - r), 60.0f, 255.0f * a};
    });
}

klvtools::ParticleResource smokeBombEffect()
{
    klvtools::ParticleResource r;
    r.duration = 600.0f;

    klvtools::ParticleEmitter smoke;
    smoke.renderer = "SmokeBombSmoke";
    smoke.texture = "SMOKE00";
    smoke.position = {0.0f, 0.6f, 0.0f};
    smoke.period = 600.0f;
    smoke.interval = 5.0f;
    smoke.perBurst = 1;
    smoke.lifetime = 120.0f;
    smoke.fadeIn = 12.0f;
    smoke.fadeOut = 60.0f;
    smoke.phase1X = smoke.phase1Y = 40.0f;
    smoke.phase3X = smoke.phase3Y = 60.0f;
    smoke.colourMiddle = 40.0f;
    smoke.colours = {{{235, 235, 230}, {190, 190, 185}, {150, 150, 150}}};
    smoke.alpha = {0.0f, 150.0f, 0.0f};
    smoke.sizeX = {0.8f, 2.4f, 3.6f};
    smoke.uniformSize = 1;
    smoke.baseVelocity = {0.0f, 0.03f, 0.0f};
    smoke.randomXZ = 0.012f;
    smoke.randomY = 0.006f;
    smoke.randomStartAngle = 1;
    smoke.startAngleTest = 1.0f;
    smoke.randomSpin = 1;
    smoke.spin = 0.3f;
    r.emitters.push_back(smoke);

    klvtools::ParticleEmitter flame;
    flame.renderer = "SmokeBombFlame";
    flame.texture = "FIRE01";
    flame.position = {0.0f, 0.3f, 0.0f};
    flame.period = 600.0f;
    flame.interval = 1.0f;
    flame.perBurst = 2;
    flame.lifetime = 14.0f;
    flame.fadeOut = 6.0f;
    flame.phase1X = flame.phase1Y = 4.0f;
    flame.phase3X = flame.phase3Y = 6.0f;
    flame.colourMiddle = 5.0f;
    flame.colours = {{{255, 245, 200}, {255, 160, 50}, {210, 50, 10}}};
    flame.alpha = {255.0f, 230.0f, 0.0f};
    flame.sizeX = {0.6f, 0.5f, 0.2f};
    flame.sizeY = {0.9f, 0.8f, 0.3f};
    flame.baseVelocity = {0.0f, 0.06f, 0.0f};
    flame.randomXZ = 0.02f;
    flame.randomY = 0.01f;
    flame.frameMode = 1;
    flame.frameCount = 2;
    flame.frameWidth = 0.5f;
    flame.frameHeight = 1.0f;
    flame.frames = {{0.0f, 0.0f}, {0.5f, 0.0f}};
    r.emitters.push_back(flame);

    klvtools::ParticleEmitter glow;
    glow.renderer = "SmokeBombGlow";
    glow.texture = "FIRE02";
    glow.position = {0.0f, 0.4f, 0.0f};
    glow.period = 600.0f;
    glow.interval = 2.0f;
    glow.perBurst = 1;
    glow.lifetime = 20.0f;
    glow.fadeIn = 4.0f;
    glow.fadeOut = 10.0f;
    glow.phase1X = 6.0f;
    glow.phase3X = 10.0f;
    glow.colourMiddle = 8.0f;
    glow.colours = {{{255, 220, 120}, {255, 150, 40}, {180, 60, 20}}};
    glow.alpha = {120.0f, 200.0f, 0.0f};
    glow.sizeX = {1.0f, 1.3f, 0.7f};
    glow.uniformSize = 1;
    glow.baseVelocity = {0.0f, 0.01f, 0.0f};
    r.emitters.push_back(glow);
    return r;
}

}  // namespace

std::vector<std::uint8_t> particlePackBytes()
{
    return klvtools::particlePack({{"SmokeBomb", klvtools::particleResource(smokeBombEffect())},
                                   {"SMOKE00", smokeTexture()},
                                   {"FIRE01", fireTexture()},
                                   {"FIRE02", glowTexture()}});
}

void addParticleFiles(const ParticleFileSink& add)
{
    add(sysFileIdParticlePack, "particle/pack.bin", klvtools::compressedBlockDeflate(particlePackBytes()));
}

}  // namespace datagen
