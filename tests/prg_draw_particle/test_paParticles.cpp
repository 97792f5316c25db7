// Particles, emitters and effects by tables, on a particle system of the
// stadium's sizes stepped by hand (0.5 a frame).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/draw/particle/paRandom.h"
#include "prg/draw/particle/paRenderBillboard.h"
#include "prg_draw_particle/paTestSupport.h"

namespace {

using patest::quietEmitter;
using patest::resourceOf;

// Writes emitter records that differ from the quiet one in a few fields, runs them as effects on a
// hand-stepped system, and reads the particles, emitters and renderers directly between frames.
// The first frame after a start is the starting update: the emitter's time stays at 0, while a
// particle burst there is already updated once, to age 0.5. Expected values therefore put a
// first-burst particle half a unit ahead of its emitter. The strip and billboard cases at the end
// need no system and call the renderer code alone.
class Particles : public patest::SystemTest {
protected:
    // Takes the front of the system-wide list, so it is the intended particle only while no other
    // is in use. Cases that loop release their effect before starting the next one for this
    // reason.
    paParticle* onlyParticle() { return system->particles->inUse.front(); }
    paEmitter* firstEmitter(paEffect* e) { return e->emitters.front(); }
};

}  // namespace

TEST_F(Particles, AParticleDiesWhenItsAlphaReachesZeroOrItsLifetimeEnds)
{
    // Age at death: alpha keys (birth, middle, end), fade-in, fade-out and
    // lifetime. Ages move by 0.5 a frame.
    struct Case {
        const char* what;
        float alpha[3];
        float fadeIn, fadeOut, lifetime;
        // Each expected age is a multiple of the 0.5 step. In the first case alpha falls from 255
        // to 0 over a fade-in of 4, so it reaches zero at age 4, long before the lifetime of 100.
        // In the last the fade-out runs from age 8 - 4 = 4 to 8, so both ends meet at 8.
        float deathAge;
    };
    const Case cases[] = {
        {"middle key 0 after the fade-in", {255.0f, 0.0f, 0.0f}, 4.0f, 0.0f, 100.0f, 4.0f},
        {"all keys 0", {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 100.0f, 0.5f},
        {"opaque to its lifetime", {255.0f, 255.0f, 255.0f}, 0.0f, 0.0f, 10.0f, 10.0f},
        {"no fade-in starts at the middle key", {0.0f, 128.0f, 128.0f}, 0.0f, 0.0f, 6.0f, 6.0f},
        {"fading out reaches 0 only at its lifetime", {255.0f, 255.0f, 0.0f}, 0.0f, 4.0f, 8.0f, 8.0f},
    };
    for (const Case& c : cases) {
        klvtools::ParticleEmitter e = quietEmitter();
        e.alpha = {c.alpha[0], c.alpha[1], c.alpha[2]};
        e.fadeIn = c.fadeIn;
        e.fadeOut = c.fadeOut;
        e.lifetime = c.lifetime;
        paEffect* effect = start(resourceOf({e}));
        ASSERT_NE(effect, nullptr);
        frames(1);  // starting: the first burst at time 0, the particle's first update
        paParticle* p = onlyParticle();
        ASSERT_NE(p, nullptr) << c.what;
        // Bounds the wait at 1000 frames, 500 time units against a longest lifetime of 100, so a
        // particle that never dies fails the age check instead of hanging the test.
        int guard = 0;
        while (!p->dead && guard++ < 1000)
            frames(1);
        // Flag and age are both read after the frame that marks the particle dead, so it must
        // still hold its age at that point.
        EXPECT_FLOAT_EQ(p->age, c.deathAge) << c.what;
        // Releasing the effect must give its particles back at once: the count is checked with no
        // frame in between.
        system->releaseEffect(effect->id);
        EXPECT_EQ(system->particles->inUseCount, 0u) << c.what;
    }
}

TEST_F(Particles, AnIntervalOfZeroBurstsOncePerUpdateFromTheFirstBurst)
{
    klvtools::ParticleEmitter e = quietEmitter();
    // With no interval to wait for, each update from time 2.0 on makes one burst of three. The
    // lifetime of 100 outlasts the test, so the live count equals the number made: 3, 6, 9.
    e.interval = 0.0f;
    e.firstBurst = 2.0f;
    e.perBurst = 3;
    paEffect* effect = start(resourceOf({e}));
    ASSERT_NE(effect, nullptr);
    frames(1);  // the starting update: time 0
    EXPECT_EQ(firstEmitter(effect)->live, 0u);
    // Emitter time after each frame and the particles made by then.
    const std::pair<float, std::uint32_t> expect[] = {{0.5f, 0}, {1.0f, 0}, {1.5f, 0}, {2.0f, 3}, {2.5f, 6}, {3.0f, 9}};
    for (const auto& [time, live] : expect) {
        frames(1);
        EXPECT_FLOAT_EQ(firstEmitter(effect)->time, time);
        EXPECT_EQ(firstEmitter(effect)->live, live) << time;
    }
}

// The first rate is (middle - birth) / phase 1, the third (end - middle) / phase 3: (3 - 1) / 4 =
// 0.5 and (2 - 3) / 2 = -0.5. A phase of zero length would divide by zero, and gives 1 whatever
// the sizes are.
TEST_F(Particles, SizeRatesComeFromThePhaseTimesAndAZeroTimeGivesRateOne)
{
    struct Case {
        float phase1, phase3;
        float sizes[3];
        float rate1, rate3;
    };
    const Case cases[] = {
        {4.0f, 2.0f, {1.0f, 3.0f, 2.0f}, 0.5f, -0.5f},
        {0.0f, 2.0f, {1.0f, 3.0f, 2.0f}, 1.0f, -0.5f},
        {4.0f, 0.0f, {1.0f, 3.0f, 2.0f}, 0.5f, 1.0f},
        {0.0f, 0.0f, {5.0f, 0.0f, 9.0f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        klvtools::ParticleEmitter e = quietEmitter();
        e.phase1X = c.phase1;
        e.phase3X = c.phase3;
        e.sizeX = {c.sizes[0], c.sizes[1], c.sizes[2]};
        // The vertical values stay the same in every case, (4 - 0) / 8 = 0.5, which shows that the
        // horizontal ones do not leak into them.
        e.phase1Y = 8.0f;
        e.sizeY = {0.0f, 4.0f, 4.0f};
        paEffect* effect = start(resourceOf({e}));
        frames(1);
        paParticle* p = onlyParticle();
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->rate1X, c.rate1) << c.phase1;
        EXPECT_FLOAT_EQ(p->rate3X, c.rate3) << c.phase3;
        EXPECT_FLOAT_EQ(p->rate1Y, 0.5f);
        system->releaseEffect(effect->id);
    }
    // The uniform flag copies the horizontal values.
    klvtools::ParticleEmitter e = quietEmitter();
    e.phase1X = 2.0f;
    e.sizeX = {1.0f, 2.0f, 2.0f};
    // Equal vertical sizes would give no growth of their own, so a vertical rate of (2 - 1) / 2 =
    // 0.5 can only come from the horizontal values.
    e.sizeY = {7.0f, 7.0f, 7.0f};
    e.uniformSize = 1;
    start(resourceOf({e}));
    frames(1);
    ASSERT_NE(onlyParticle(), nullptr);
    EXPECT_FLOAT_EQ(onlyParticle()->rate1Y, 0.5f);
    // Grown by a rate of 0.5 over its first update of 0.5.
    EXPECT_FLOAT_EQ(onlyParticle()->sizeY, 1.25f);
}

TEST_F(Particles, TheTypeDecidesTheColourAndRotationSteps)
{
    // Type 1 keeps the plain colour (no colour step); types other than 0
    // neither take the start angle nor spin.
    struct Case {
        std::uint32_t type;
        bool coloured, turned;
    };
    const Case cases[] = {{0, true, true}, {1, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        klvtools::ParticleEmitter e = quietEmitter();
        e.type = c.type;
        // Emitters that name the same renderer share it, so each type is given a name of its own.
        e.renderer = "type" + std::to_string(c.type);
        // All three keys are pure red, so green is 0 at any age once the colour step runs, and
        // stays 1 where it does not.
        e.colours = {{{255, 0, 0}, {255, 0, 0}, {255, 0, 0}}};
        e.startAngle = 1.0f;
        e.spin = 3.0f;
        paEffect* effect = start(resourceOf({e}));
        frames(1);
        paParticle* p = onlyParticle();
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->colour[1], c.coloured ? 0.0f : 1.0f) << c.type;
        // One update: angle 1 + 3 x 0.5 / 30.
        EXPECT_FLOAT_EQ(p->angle, c.turned ? 1.05f : 0.0f) << c.type;
        system->releaseEffect(effect->id);
    }
}

TEST_F(Particles, ColourAndAlphaFollowTheirKeys)
{
    klvtools::ParticleEmitter e = quietEmitter();
    e.lifetime = 10.0f;
    e.colourMiddle = 4.0f;
    e.colours = {{{0, 0, 0}, {200, 100, 0}, {0, 255, 255}}};
    e.fadeIn = 2.0f;
    e.fadeOut = 4.0f;
    e.alpha = {0.0f, 255.0f, 51.0f};
    start(resourceOf({e}));
    // Age after each frame, then red and alpha worked by hand.
    struct Step {
        float age, red, alpha;
    };
    // Red climbs to 200/255 over the first 4 units and falls to 0 over the remaining 6, so ages 2
    // and 7 both give half of it. Alpha rises over 2 units, giving 0.5 / 2 = 0.25 at first. The
    // fade-out starts at 10 - 4 = 6, and at 7 a quarter of the way from 1 to 51/255 = 0.2 is done.
    const Step steps[] = {
        {0.5f, 200.0f / 255.0f * 0.125f, 0.25f},                // fading in
        {2.0f, 200.0f / 255.0f * 0.5f, 1.0f},                    // the middle key
        {4.0f, 0.0f, 1.0f},                                      // colour middle reached: toward the end colour
        {7.0f, 200.0f / 255.0f * 0.5f, 0.2f + 0.8f * 0.75f},     // fading out
    };
    frames(1);
    for (const Step& s : steps) {
        // Only steps forward, so the rows must be in rising age and on multiples of 0.5. The first
        // row is already reached by the frame before the loop.
        while (onlyParticle()->age < s.age)
            frames(1);
        // The row for age 4 takes its expected red from here, not from the table.
        if (s.age == 4.0f)
            EXPECT_FLOAT_EQ(onlyParticle()->colour[0], 200.0f / 255.0f) << s.age;  // the middle colour exactly
        else
            EXPECT_NEAR(onlyParticle()->colour[0], s.red, 1e-6f) << s.age;
        EXPECT_NEAR(onlyParticle()->alpha, s.alpha, 1e-6f) << s.age;
    }
}

TEST_F(Particles, AnAnimatedParticleMovesOnAFrameEveryTimeUnit)
{
    klvtools::ParticleEmitter e = quietEmitter();
    e.frameMode = 1;
    e.frameCount = 3;
    e.frameWidth = 0.25f;
    e.frameHeight = 0.5f;
    e.frames = {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.5f}};
    start(resourceOf({e}));
    frames(1);
    paParticle* p = onlyParticle();
    ASSERT_NE(p, nullptr);
    // The frame moves on as the clock reaches 1.0 and 2.0, and wraps from the last of the three
    // back to 0 at 3.0.
    const std::uint32_t expect[] = {0, 1, 1, 2, 2, 0, 0};  // frame after clock 0.5, 1.0, ...
    for (std::uint32_t f : expect) {
        EXPECT_EQ(p->frame, f) << p->frameClock;
        frames(1);
    }
    // Frame 2's corners: (u, v), (u, v + h), (u + w, v), (u + w, v + h).
    while (p->frame != 2)
        frames(1);
    const float corners[4][2] = {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p->uv[i][0], corners[i][0]) << i;
        EXPECT_FLOAT_EQ(p->uv[i][1], corners[i][1]) << i;
    }
    // Mode 0 picks a frame and keeps it.
    klvtools::ParticleEmitter still = e;
    still.renderer = "still";
    still.frameMode = 0;
    paEffect* other = start(resourceOf({still}));
    frames(1);
    // The animated effect is still running, so this particle is reached through its own effect and
    // not through the system's list.
    paParticle* q = other->emitters.front()->particles.front();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(q->animated);
    const std::uint32_t picked = q->frame;
    EXPECT_LT(picked, 3u);
    frames(6);
    EXPECT_EQ(q->frame, picked);
}

TEST_F(Particles, TheRunningTimeRestartsAtTheDurationWhileEmittersKeepRunning)
{
    klvtools::ParticleEmitter e = quietEmitter();
    paEffect* effect = start(resourceOf({e}, 2.0f));
    ASSERT_NE(effect, nullptr);
    frames(1);
    EXPECT_EQ(effect->state, paEffect::kPlaying);
    frames(3);
    EXPECT_FLOAT_EQ(effect->runningTime, 1.5f);
    frames(1);  // reaches 2.0: back to 0
    EXPECT_FLOAT_EQ(effect->runningTime, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(effect->runningTime, 0.5f);
    // Six frames, the first of them at time 0, make 5 x 0.5 = 2.5: the emitter did not go back
    // when the effect's running time did. A restarted emitter would also have burst again at time
    // 0 and left two particles live.
    EXPECT_FLOAT_EQ(firstEmitter(effect)->time, 2.5f);
    EXPECT_EQ(firstEmitter(effect)->state, paEmitter::kActive);
    EXPECT_EQ(firstEmitter(effect)->live, 1u);
}

TEST_F(Particles, AnEmitterStartsAgainAtTheEndOfItsPeriod)
{
    klvtools::ParticleEmitter e = quietEmitter();
    e.period = 2.0f;
    e.firstBurst = 1.0f;
    e.velocity = {1.0f, 0.0f, 0.0f};
    e.position = {5.0f, 0.0f, 0.0f};
    paEffect* effect = start(resourceOf({e}));
    frames(1);
    paEmitter* em = firstEmitter(effect);
    frames(3);
    // Three steps of 0.5 at velocity 1 from the start at 5.
    EXPECT_FLOAT_EQ(em->position.x, 6.5f);
    frames(1);  // time 2.0: a new period from the record
    EXPECT_FLOAT_EQ(em->time, 0.0f);
    EXPECT_FLOAT_EQ(em->nextBurst, 1.0f);
    EXPECT_FLOAT_EQ(em->position.x, 5.0f);
    // The particle from the ended period lives on through the restart, and the new period has not
    // yet reached its own burst.
    EXPECT_EQ(em->live, 1u);  // its burst at 1.0
}

// Each quad takes four indices and two joining ones, its own last and the next quad's first. In a
// triangle strip these give only triangles of no area, and six a quad keeps every quad starting at
// an even place, so all face the same way.
TEST(paStrip, QuadsAreJoinedWithTwoRepeatedIndices)
{
    EXPECT_EQ(paStripIndices(1), (std::vector<std::uint32_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(paStripIndices(3),
              (std::vector<std::uint32_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 10, 11, 11}));
    const auto twenty = paStripIndices(20);
    // Six a quad less one: the last quad has no successor, so only its own last index is repeated.
    EXPECT_EQ(twenty.size(), 119u);
    for (std::uint32_t i = 0; i < 20; ++i) {
        for (std::uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(twenty[6 * i + k], 4 * i + k);
        if (i < 19) {
            EXPECT_EQ(twenty[6 * i + 4], 4 * i + 3);
            EXPECT_EQ(twenty[6 * i + 5], 4 * i + 4);
        }
    }
    paRenderBillboard r;
    // The number to draw is 6n - 2, which leaves out the repeated index at the end of the list.
    EXPECT_EQ(r.indicesFor(1), 4u);
    EXPECT_EQ(r.indicesFor(20), 118u);
}

TEST_F(Particles, RenderersStartWithRoomForTwentyAndGrowByTwenty)
{
    klvtools::ParticleEmitter a = quietEmitter(), b = quietEmitter(), c = quietEmitter();
    a.renderer = b.renderer = "shared";
    c.renderer = "own";
    start(resourceOf({a, b, c}));
    paRenderBillboard* shared = system->renderers->find("shared");
    paRenderBillboard* own = system->renderers->find("own");
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->room, 20u);
    // The vertices are counted in bytes: 20 quads x 4 corners x 24 bytes.
    EXPECT_EQ(own->vertices.size(), 1920u);
    EXPECT_EQ(own->indices.size(), 119u);
    // Two emitters name this renderer, so it holds 20 places for each, with 6 x 40 - 1 = 239
    // indices.
    EXPECT_EQ(shared->room, 40u);
    EXPECT_EQ(shared->indices.size(), 239u);
    // Every emitter type gets a renderer.
    klvtools::ParticleEmitter typed = quietEmitter();
    typed.type = 1;
    typed.renderer = "typed";
    start(resourceOf({typed}));
    frames(2);
    ASSERT_NE(system->renderers->find("typed"), nullptr);
    EXPECT_EQ(system->renderers->find("typed")->count, 1u);
}

TEST(paBillboard, AQuadFacesTheCameraWithItsSizesAngleAndColour)
{
    paRenderBillboard r;
    zqMatrix view;
    zqMatrixIdentity(&view);
    // An identity view makes right the x axis and up the y axis, so the corners can be worked out
    // by hand around the centre.
    r.begin(view);
    const float colour[3] = {1.0f, 0.5f, 0.0f};
    const float uv[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    ASSERT_TRUE(r.write({10.0f, 20.0f, 30.0f}, 2.0f, 1.0f, 0.0f, colour, 0.5f, uv));
    ASSERT_TRUE(r.write({0.0f, 0.0f, 0.0f}, 2.0f, 1.0f, 1.57079632679f, colour, 1.0f, uv));
    EXPECT_EQ(r.count, 2u);
    // Reads corner i of quad q back from the raw bytes: position in the first 12, packed colour in
    // the next 4, texture coordinates in the last 8. Copying avoids reading floats through a byte
    // pointer.
    auto vertex = [&r](int q, int i) {
        float p[3];
        std::uint32_t argb;
        float t[2];
        const std::uint8_t* v = r.vertices.data() + (std::size_t(q) * 4 + i) * 24;
        std::memcpy(p, v, 12);
        std::memcpy(&argb, v + 12, 4);
        std::memcpy(t, v + 16, 8);
        return std::make_tuple(p[0], p[1], p[2], argb, t[0], t[1]);
    };
    // Top left, bottom left, top right, bottom right; 2 wide, 1 high.
    const float expect[4][2] = {{9.0f, 20.5f}, {9.0f, 19.5f}, {11.0f, 20.5f}, {11.0f, 19.5f}};
    for (int i = 0; i < 4; ++i) {
        const auto [x, y, z, argb, u, v] = vertex(0, i);
        EXPECT_FLOAT_EQ(x, expect[i][0]) << i;
        EXPECT_FLOAT_EQ(y, expect[i][1]) << i;
        EXPECT_FLOAT_EQ(z, 30.0f);
        EXPECT_EQ(argb, 0x7FFF7F00u);  // alpha 127, red 255, green 127, blue 0
        EXPECT_FLOAT_EQ(u, uv[i][0]);
        EXPECT_FLOAT_EQ(v, uv[i][1]);
    }
    // A quarter turn: the width now runs along the up vector.
    const auto [x0, y0, z0, c0, u0, v0] = vertex(1, 0);
    // The top left corner lies at (-1, 0.5) from the centre; a quarter turn takes (x, y) to (-y,
    // x), which is (-0.5, -1).
    EXPECT_NEAR(x0, -0.5f, 1e-5f);
    EXPECT_NEAR(y0, -1.0f, 1e-5f);
    // Past the room nothing is written.
    for (std::uint32_t i = 2; i < r.room; ++i)
        ASSERT_TRUE(r.write({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0.0f, colour, 1.0f, uv));
    // A full renderer refuses the quad by returning false and leaves its count at the room.
    EXPECT_FALSE(r.write({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0.0f, colour, 1.0f, uv));
    EXPECT_EQ(r.count, r.room);
}
