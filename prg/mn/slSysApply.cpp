// The apply routines: push the stored sound levels into the sound system
// and the stored screen position, scale and colour into the environment
// record that the screen output reads.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "prg/datman/datmanBytes.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/mn/slSysApply.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/env/sysEnv.h"

namespace {

constexpr std::uint32_t kVoiceCommand = 0x8200000E, kMusicCommand = 0x2200000C, kEffectsCommand = 0x2200000D;

// Just below 2/75, as the single-precision value 0x3CDA740D held as a double.
const double kColourStep = double(std::bit_cast<float>(0x3CDA740Du));

// With KLV_LOG_STATUS set, the colour factors are logged as they change,
// for whoever watches the game run.
void logColour(const sysEnv& env)
{
    static float logged[3] = {-1.0f, -1.0f, -1.0f};
    if (std::getenv("KLV_LOG_STATUS") == nullptr ||
        (logged[0] == env.colourR && logged[1] == env.colourG && logged[2] == env.colourB))
        return;
    logged[0] = env.colourR;
    logged[1] = env.colourG;
    logged[2] = env.colourB;
    std::fprintf(stderr, "colour factors: %.4f %.4f %.4f\n", double(env.colourR), double(env.colourG),
                 double(env.colourB));
}

}  // namespace

std::int32_t slSysSoundSentLevel(std::int32_t gauge, std::int32_t level)
{
    const std::int32_t scale = gauge == 0 ? 15 : 13;
    std::int32_t sent = level * scale / 15;
    if (sent == 0 && level != 0)
        sent = 1;
    if (sent > 15)
        sent = 15;
    if (sent < 0)
        sent = 0;
    return sent;
}

void slSysSendSoundLevel(std::int32_t gauge, std::int32_t level)
{
    static constexpr std::uint32_t kCommands[3] = {kVoiceCommand, kMusicCommand, kEffectsCommand};
    if (gauge < 0 || gauge > 2)
        return;
    sndServerCommand(kCommands[gauge], std::uint32_t(slSysSoundSentLevel(gauge, level)), 0, 0);
}

void slSysApplySound()
{
    const std::uint8_t* b = slOptionBlock();
    if (b == nullptr)
        return;
    slSysSendSoundLevel(0, b[kSlOptVoiceLevel]);
    slSysSendSoundLevel(1, b[kSlOptMusicLevel]);
    slSysSendSoundLevel(2, b[kSlOptEffectsLevel]);
}

slSysColourFactors slSysColourCompute(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t overall)
{
    const float m = float(1.0 + overall * kColourStep);
    // Each channel in double (wider than the float operands) before it is
    // stored as a float.
    slSysColourFactors f;
    f.r = float((1.0 + r * kColourStep) * double(m));
    f.g = float((1.0 + g * kColourStep) * double(m));
    f.b = float((1.0 + b * kColourStep) * double(m));
    f.a = 1.0f;
    return f;
}

void slSysApplyColourOffsets(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t overall)
{
    const slSysColourFactors f = slSysColourCompute(r, g, b, overall);
    sysEnv* env = sysEnv::get();
    if (env == nullptr)
        return;
    env->colourR = f.r;
    env->colourG = f.g;
    env->colourB = f.b;
    env->colourA = f.a;
    logColour(*env);
}

void slSysApplyColor()
{
    const std::uint8_t* b = slOptionBlock();
    if (b == nullptr)
        return;
    // Offsets outside -6..+6 never reach here: the block check on load
    // puts them to 0, and the page steps only inside the range.
    slSysApplyColourOffsets(std::int8_t(b[kSlOptColour]), std::int8_t(b[kSlOptColour + 1]),
                            std::int8_t(b[kSlOptColour + 2]), std::int8_t(b[kSlOptColour + 3]));
}

void slSysApplyScreen()
{
    std::uint8_t* b = slOptionBlock();
    sysEnv* env = sysEnv::get();
    if (b == nullptr || env == nullptr)
        return;
    const std::int32_t x = std::int8_t(b[kSlOptScreenX]);
    const std::int32_t y = std::int8_t(b[kSlOptScreenY]);
    const int field = env->wideMode() != 0 ? kSlOptScaleWide : kSlOptScaleNormal;
    float s = std::bit_cast<float>(datmanLe32(b + field));
    // Written as "not inside" so that a NaN is caught too.
    if (!(s >= 0.8f && s <= 1.0f)) {
        s = 1.0f;
        datmanPut32(b + field, std::bit_cast<std::uint32_t>(s));
    }
    env->screenScale = s;
    env->screenOffsetX = x;
    env->screenOffsetY = y;
}
