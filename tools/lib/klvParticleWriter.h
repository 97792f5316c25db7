#pragma once
// Writers of the particle formats: a particle resource ("PMDB0920") and the
// particle pack of named entries.
//
// Particle resource (little-endian): "PMDB0920" at 0, f32 looping duration
// at 80, s32 emitter count at 84, 668-byte emitter records from 104 (the
// fields below at their offsets; everything else 0).
//
// Particle pack: a stadium pack (klvStadiumWriter.h) whose entry values are
// the offsets of the entries' names, each a zero-padded 32-byte field
// (at most 31 characters) placed after the entry table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

using ParticleBytes = std::vector<std::uint8_t>;
using ParticleVec = std::array<float, 3>;

struct ParticleEmitter {
    std::string renderer;  // written into 16 bytes (no terminator at 16)
    std::uint32_t type = 0;
    ParticleVec position{}, second{}, rotation{}, box{1.0f, 1.0f, 1.0f}, velocity{}, acceleration{}, boxGrowth{};
    std::int32_t perBurst = 1;
    float firstBurst = 0.0f, period = 100.0f, interval = 1.0f, lifetime = 10.0f;
    float fadeIn = 0.0f, fadeOut = 0.0f;
    float phase1X = 0.0f, phase3X = 0.0f, phase1Y = 0.0f, phase3Y = 0.0f;
    float colourMiddle = 0.0f;
    std::array<std::array<std::uint8_t, 3>, 3> colours{{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}};
    ParticleVec alpha{255.0f, 255.0f, 255.0f};
    ParticleVec sizeX{1.0f, 1.0f, 1.0f}, sizeY{1.0f, 1.0f, 1.0f};
    std::string texture;  // written into 32 bytes
    std::uint32_t frameMode = 0;
    std::uint8_t frameCount = 0;  // written as given, even past the table
    float frameWidth = 1.0f, frameHeight = 1.0f;
    float randomXZ = 0.0f, randomY = 0.0f, drag = 0.0f;
    ParticleVec baseVelocity{};
    std::uint32_t randomSpin = 0, randomStartAngle = 0, randomSpinChange = 0;
    float spin = 0.0f, startAngle = 0.0f, startAngleTest = 0.0f, spinChange = 0.0f;
    std::uint32_t uniformSize = 0;
    // Frame corners u, v; at most 8 fit in the record (more throw).
    std::vector<std::array<float, 2>> frames;
};

struct ParticleResource {
    float duration = 0.0f;
    std::vector<ParticleEmitter> emitters;  // all written, whatever their count
};

constexpr std::size_t kParticleHeaderSize = 104;
constexpr std::size_t kParticleEmitterSize = 668;

ParticleBytes particleResource(const ParticleResource& r);

struct ParticlePackEntry {
    std::string name;  // at most 31 characters (longer throws)
    ParticleBytes bytes;
};

ParticleBytes particlePack(const std::vector<ParticlePackEntry>& entries);

}  // namespace klvtools
