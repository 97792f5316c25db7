#include "prg/system/utility/sysRandom.h"

#include "platform/pfOs.h"

// Constant-initialised, so it is ready before any static initialiser that
// might draw from it.
constinit sysRandomState sysRandomProgram = sysRandomSeeded(5489u);

namespace {

sysRandomHolder* g_holder = nullptr;
// The generators are also kept apart from the holder, as a two-entry table.
sysRandomNumbered* g_generators[2] = {nullptr, nullptr};

}  // namespace

std::uint32_t sysRandomNext(sysRandomState* state)
{
    if (!state)
        return 0;
    if (state->index >= kSysRandomWords)
        state->index = 0;

    // The round's regeneration is spread over the draws: word i is renewed
    // just before it is handed out. Words i+1 and i+397 are still from the
    // previous round when they lie ahead of i, as in the reference.
    const std::uint32_t i = state->index;
    std::uint32_t* w = state->words;
    const std::uint32_t next = w[(i + 1) % kSysRandomWords];
    const std::uint32_t y = (w[i] & 0x80000000u) | (next & 0x7FFFFFFFu);
    w[i] = w[(i + 397) % kSysRandomWords] ^ (y >> 1) ^ ((next & 1u) ? 0x9908B0DFu : 0u);
    state->index = i + 1;

    std::uint32_t t = w[i];
    t ^= t >> 11;
    t ^= (t << 7) & 0x9D2C5680u;
    t ^= (t << 15) & 0xEFC60000u;
    t ^= t >> 18;
    return t;
}

std::uint32_t sysRandomBelow(sysRandomState* state, std::uint32_t n)
{
    if (n == 0)
        return 0;
    return sysRandomNext(state) % n;
}

float sysRandomFloat(sysRandomState* state)
{
    if (!state)
        return 0.0f;
    std::uint32_t v;
    do {
        v = sysRandomNext(state);
    } while (v > 0x8000007Fu);
    return static_cast<float>(v >> 7) * 5.9604644775390625e-8f;  // 2^-24
}

std::uint32_t sysRandomNext() { return sysRandomNext(&sysRandomProgram); }

std::uint32_t sysRandomBelow(std::uint32_t n) { return sysRandomBelow(&sysRandomProgram, n); }

float sysRandomFloat() { return sysRandomFloat(&sysRandomProgram); }

sysRandomHolder* sysRandomGet()
{
    if (g_holder)
        return g_holder;
    g_holder = new sysRandomHolder{};
    for (std::uint32_t n = 0; n < 2; ++n) {
        auto* g = new sysRandomNumbered{};
        sysRandomSeed(&g->state, 5489u);
        sysRandomSeed(&g->state, static_cast<std::uint32_t>(pf::performanceCounter()));
        g->number = n;
        g_generators[n] = g;
        g_holder->generators[n] = g;
    }
    return g_holder;
}

sysRandomState* sysRandomGenerator(std::uint32_t n)
{
    if (n >= 2 || !g_generators[n])
        return nullptr;
    return &g_generators[n]->state;
}

void sysRandomShutdown()
{
    for (auto*& g : g_generators) {
        delete g;
        g = nullptr;
    }
    delete g_holder;
    g_holder = nullptr;
}
