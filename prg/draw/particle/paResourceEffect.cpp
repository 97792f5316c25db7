/*
 * Decodes a resource block into emitter definitions and links the result to the particle system.
 * The check method validates the block's size and count before any record is read, then fills each
 * definition's record and step lists and binds the block last. Starting and disposing go through
 * the system by key, so they have an effect only once a key has been assigned.
 */
#include "prg/draw/particle/paResourceEffect.h"

#include <cstring>

#include "prg/draw/particle/paSystem.h"

namespace {

// Built byte by byte, so the result depends neither on the pointer's alignment nor on the
// processor's byte order.
std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float f32(const std::uint8_t* p)
{
    const std::uint32_t u = u32(p);
    float f;
    // The bits are copied as they are; a cast would convert the integer's value instead.
    std::memcpy(&f, &u, sizeof f);
    return f;
}

zqVec3 vec(const std::uint8_t* p) { return {f32(p), f32(p + 4), f32(p + 8)}; }

// A name of at most n characters: the terminator may be missing.
std::string boundedName(const std::uint8_t* p, std::size_t n)
{
    std::size_t len = 0;
    while (len < n && p[len] != 0)
        ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

}  // namespace

// Makes no size check of its own: the caller must guarantee 668 readable bytes at r.
void paReadEmitterRecord(const std::uint8_t* r, paEmitterRecord* o)
{
    o->rendererName = boundedName(r, 16);
    o->type = u32(r + 16);
    o->position = vec(r + 40);
    o->second = vec(r + 52);
    o->rotation = vec(r + 64);
    o->box = vec(r + 76);
    o->velocity = vec(r + 88);
    o->acceleration = vec(r + 100);
    o->boxGrowth = vec(r + 124);
    o->perBurst = std::int32_t(u32(r + 136));
    o->firstBurst = f32(r + 140);
    o->period = f32(r + 144);
    o->interval = f32(r + 148);
    o->lifetime = f32(r + 152);
    o->fadeIn = f32(r + 160);
    o->fadeOut = f32(r + 164);
    o->phase1X = f32(r + 168);
    o->phase3X = f32(r + 172);
    o->phase1Y = f32(r + 176);
    o->phase3Y = f32(r + 180);
    o->colourMiddle = f32(r + 184);
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            o->colours[k][c] = r[195 + 3 * k + c];
    for (int k = 0; k < 3; ++k) {
        o->alpha[k] = f32(r + 212 + 4 * k);
        o->sizeX[k] = f32(r + 228 + 4 * k);
        o->sizeY[k] = f32(r + 424 + 4 * k);
    }
    o->textureName = boundedName(r + 260, 32);
    o->frameMode = u32(r + 292);
    // The frame table runs from 604 to the record's end: at most eight
    // frames fit, a larger count is limited to them.
    o->frameCount = r[300] > kPaMaxFrames ? kPaMaxFrames : r[300];
    o->frameWidth = f32(r + 304);
    o->frameHeight = f32(r + 308);
    o->randomXZ = f32(r + 316);
    o->randomY = f32(r + 320);
    o->drag = f32(r + 328);
    o->baseVelocity = vec(r + 332);
    o->randomSpin = u32(r + 368);
    o->randomStartAngle = u32(r + 372);
    o->randomSpinChange = u32(r + 376);
    o->spin = f32(r + 380);
    o->startAngle = f32(r + 384);
    o->startAngleTest = f32(r + 388);
    o->spinChange = f32(r + 392);
    o->uniformSize = u32(r + 532);
    // All eight slots are written, so a reused definition keeps no frames of an earlier block. The
    // last float starts at 604 + 8 x 7 + 4 = 664 and ends exactly at 668.
    for (std::uint32_t i = 0; i < kPaMaxFrames; ++i) {
        o->frames[i][0] = i < o->frameCount ? f32(r + kPaFrameTableAt + 8 * i) : 0.0f;
        o->frames[i][1] = i < o->frameCount ? f32(r + kPaFrameTableAt + 8 * i + 4) : 0.0f;
    }
}

void paSetStepLists(std::uint32_t type, paEmitterDef* d)
{
    // Types 0 and 1 each have their own variants, and other types mix them: type 2 takes steps 2
    // and 7 here, 18 and 24 below. The counts stored further down include the end marker, giving 8
    // and 7.
    const std::uint8_t init[8] = {0, 1, std::uint8_t(type == 1 ? 3 : 2), 4, 5, std::uint8_t(type == 0 ? 6 : 7), 8,
                                  kPaStepEnd};
    const std::uint8_t update[7] = {17, std::uint8_t(type == 1 ? 19 : 18), 21, 22, std::uint8_t(type == 0 ? 23 : 24),
                                    25, kPaStepEnd};
    std::memcpy(d->initSteps, init, sizeof init);
    d->initCount = sizeof init;
    std::memcpy(d->updateSteps, update, sizeof update);
    d->updateCount = sizeof update;
}

void paResourceEffect::clear()
{
    // The definitions keep their old contents; an emitterCount of 0 is what marks them as not in
    // use.
    block = nullptr;
    blockSize = 0;
    duration = 0.0f;
    emitterCount = 0;
}

std::int32_t paResourceEffect::check(const std::uint8_t* data, std::size_t size)
{
    clear();
    if (data == nullptr || size < kPaHeaderSize || std::memcmp(data, "PMDB0920", 8) != 0)
        return 0;
    // The test below divides instead of multiplying, so a huge count cannot overflow it. A block
    // of 1440 bytes has (1440 - 104) / 668 = 2 whole records, so a count of 3 is refused.
    const std::int32_t count = std::int32_t(u32(data + 84));
    // The resource has room for 16 definitions; every record must lie in
    // the block.
    if (count < 0 || std::uint32_t(count) > kPaMaxEmitters || (size - kPaHeaderSize) / kPaEmitterSize < std::size_t(count))
        return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        paReadEmitterRecord(data + kPaHeaderSize + std::size_t(i) * kPaEmitterSize, &defs[i].record);
        paSetStepLists(defs[i].record.type, &defs[i]);
    }
    // Only the address is kept, not a copy of the bytes.
    block = data;
    blockSize = size;
    duration = f32(data + 80);
    emitterCount = std::uint32_t(count);
    return 2;
}

std::uint32_t paResourceEffect::start(const void* argument)
{
    paSystem* s = paSystem::instance();
    if (s == nullptr || argument == nullptr || key == 0)
        return 0;
    // The argument's type cannot be checked here: it must point to a zqMatrix.
    return s->startEffect(key, *static_cast<const zqMatrix*>(argument));
}

// Replaces the inherited deletion, because the object belongs to the system's container. Without a
// system or a key nothing happens.
void paResourceEffect::dispose()
{
    if (paSystem* s = paSystem::instance(); s != nullptr && key != 0)
        s->releaseResource(key);
}
