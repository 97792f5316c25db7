#pragma once
// The program's random numbers: a Mersenne Twister (MT19937) whose whole
// state is plain data, so that a match can save and restore it.
#include <cstdint>

constexpr std::uint32_t kSysRandomWords = 624;

// 624 state words and the index of the next word to hand out (0 to 624; 624
// means the next draw starts a new round).
struct sysRandomState {
    std::uint32_t words[kSysRandomWords];
    std::uint32_t index;
};

// A generator made at game start: its state and its number (0 or 1).
struct sysRandomNumbered {
    sysRandomState state;
    std::uint32_t number;
};

// Seeds the state as the reference generator does; index becomes 624.
constexpr void sysRandomSeed(sysRandomState* state, std::uint32_t seed)
{
    state->words[0] = seed;
    for (std::uint32_t i = 1; i < kSysRandomWords; ++i) {
        const std::uint32_t prev = state->words[i - 1];
        state->words[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    state->index = kSysRandomWords;
}

constexpr sysRandomState sysRandomSeeded(std::uint32_t seed)
{
    sysRandomState s{};
    sysRandomSeed(&s, seed);
    return s;
}

// The program-wide generator, seeded with 5489 before anything runs.
extern sysRandomState sysRandomProgram;

// Next 32-bit output. A null state answers 0.
std::uint32_t sysRandomNext(sysRandomState* state);
// Next output modulo n; n = 0 answers 0 without drawing.
std::uint32_t sysRandomBelow(sysRandomState* state, std::uint32_t n);
// A float from 0.0 to 1.0, both included: outputs above 0x8000007F are
// drawn again, the rest give (value >> 7) * 2^-24.
float sysRandomFloat(sysRandomState* state);

// The same three on the program-wide generator.
std::uint32_t sysRandomNext();
std::uint32_t sysRandomBelow(std::uint32_t n);
float sysRandomFloat();

// The holder of the two extra generators made at game start.
struct sysRandomHolder {
    sysRandomNumbered* generators[2];
};

// Creates the holder and its two generators when missing (each seeded with
// 5489, then again from the performance counter) and answers the holder.
sysRandomHolder* sysRandomGet();
// Generator n (0 or 1), or null before sysRandomGet, after shutdown or for
// any other n.
sysRandomState* sysRandomGenerator(std::uint32_t n);
// Frees both generators and the holder.
void sysRandomShutdown();
