#include <gtest/gtest.h>

#include <cstdint>

#include "prg/system/utility/sysRandom.h"

namespace {

// Undoes the output tempering, so a test can place a chosen output.
std::uint32_t untemper(std::uint32_t y)
{
    y ^= y >> 18;
    y ^= (y << 15) & 0xEFC60000u;
    std::uint32_t t = y;
    for (int i = 0; i < 5; ++i)
        t = y ^ ((t << 7) & 0x9D2C5680u);
    y = t;
    t = y;
    for (int i = 0; i < 3; ++i)
        t = y ^ (t >> 11);
    return t;
}

TEST(sysRandom, SeedFiveFourEightNineGivesTheReferenceSequence)
{
    sysRandomState s;
    sysRandomSeed(&s, 5489u);
    EXPECT_EQ(s.index, 624u);
    EXPECT_EQ(s.words[0], 5489u);
    EXPECT_EQ(s.words[1], 1301868182u);

    const std::uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (std::uint32_t expected : first)
        EXPECT_EQ(sysRandomNext(&s), expected);
    std::uint32_t v = 0;
    for (int i = 6; i <= 10000; ++i)
        v = sysRandomNext(&s);
    EXPECT_EQ(v, 4123659995u);  // the 10000th output
}

// Taken before main, so other tests' draws cannot hide the starting state.
const sysRandomState g_programAtStart = sysRandomProgram;

TEST(sysRandom, ProgramGeneratorStartsSeededAndStateCanBeRestored)
{
    const sysRandomState fresh = sysRandomSeeded(5489u);
    EXPECT_EQ(g_programAtStart.index, 624u);
    for (std::uint32_t i = 0; i < kSysRandomWords; ++i)
        ASSERT_EQ(g_programAtStart.words[i], fresh.words[i]) << i;

    // Saving the plain state and putting it back replays the same draws,
    // also across the end of a round.
    sysRandomState s = fresh;
    for (int i = 0; i < 620; ++i)
        sysRandomNext(&s);
    const sysRandomState saved = s;
    std::uint32_t a[10];
    for (auto& x : a)
        x = sysRandomNext(&s);
    s = saved;
    for (std::uint32_t x : a)
        EXPECT_EQ(sysRandomNext(&s), x);
}

TEST(sysRandom, ProgramOverloadsDrawFromTheProgramGenerator)
{
    const sysRandomState keep = sysRandomProgram;
    sysRandomState copy = sysRandomProgram;
    EXPECT_EQ(sysRandomNext(), sysRandomNext(&copy));
    EXPECT_EQ(sysRandomBelow(1000u), sysRandomBelow(&copy, 1000u));
    EXPECT_EQ(sysRandomFloat(), sysRandomFloat(&copy));
    sysRandomProgram = keep;
}

TEST(sysRandom, BelowIsTheNextOutputModuloN)
{
    sysRandomState s = sysRandomSeeded(5489u);
    EXPECT_EQ(sysRandomBelow(&s, 100u), 3499211612u % 100u);
    EXPECT_EQ(sysRandomBelow(&s, 7u), 581869302u % 7u);
    // n = 0 has no remainder: 0, and nothing is drawn.
    EXPECT_EQ(sysRandomBelow(&s, 0u), 0u);
    EXPECT_EQ(sysRandomNext(&s), 3890346734u);
    EXPECT_EQ(sysRandomNext(nullptr), 0u);
}

TEST(sysRandom, FloatReachesOneAndRedrawsAboveIt)
{
    // Words 1 and 2 zero make the renewed words 0 and 1 equal to words 397
    // and 398, so the next two outputs are the ones placed there.
    sysRandomState s{};
    s.index = 0;
    s.words[397] = untemper(0x80000080u);  // just above the limit: drawn again
    s.words[398] = untemper(0x8000007Fu);
    EXPECT_EQ(sysRandomFloat(&s), 1.0f);
    EXPECT_EQ(s.index, 2u);

    s = {};
    s.index = 0;
    s.words[397] = untemper(0x7FFFFFFFu);
    EXPECT_EQ(sysRandomFloat(&s), 16777215.0f / 16777216.0f);

    sysRandomState r = sysRandomSeeded(5489u);
    for (int i = 0; i < 2000; ++i) {
        const float f = sysRandomFloat(&r);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(sysRandom, HolderMakesTwoNumberedGenerators)
{
    sysRandomShutdown();  // start from no holder, whatever ran before
    EXPECT_EQ(sysRandomGenerator(0), nullptr);
    sysRandomHolder* h = sysRandomGet();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(sysRandomGet(), h);  // made once
    for (std::uint32_t n = 0; n < 2; ++n) {
        sysRandomState* g = sysRandomGenerator(n);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(&h->generators[n]->state, g);
        EXPECT_EQ(h->generators[n]->number, n);
        EXPECT_EQ(g->index, 624u);
        // Seeded again from the clock: word 0 is that seed, the rest follow.
        const sysRandomState reseeded = sysRandomSeeded(g->words[0]);
        EXPECT_EQ(g->words[623], reseeded.words[623]);
        sysRandomNext(g);
    }
    EXPECT_EQ(sysRandomGenerator(2), nullptr);
    sysRandomShutdown();
    EXPECT_EQ(sysRandomGenerator(0), nullptr);
    EXPECT_EQ(sysRandomGenerator(1), nullptr);
    sysRandomShutdown();  // twice is harmless
}

}  // namespace
