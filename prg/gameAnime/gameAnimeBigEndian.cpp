/*
 * Converts cut-scene records between their native layout and a big-endian form built of four-byte
 * slots. Each record type has one table of runs, and toBig and fromBig walk that same table in
 * opposite directions, so both ways stay in step when a layout changes. Beside them stand load and
 * store helpers for words, floats, vectors and 16-bit values. Nothing is kept between calls and no
 * length is checked: the caller provides buffers of the full sizes given in the header.
 */
#include "prg/gameAnime/gameAnimeBigEndian.h"

#include <cstring>

namespace {

// A run of `count` fields of `size` bytes: native fields follow each other,
// big-endian ones stand `stride` bytes apart.
struct Run {
    std::uint16_t native;
    std::uint16_t packed;
    std::uint8_t size;
    std::uint8_t count;
    // It is 4 in the tables below, even for fields of one or two bytes; a stride below the field
    // size would make neighbours overwrite each other.
    std::uint8_t stride;
};

// Clears the output first, because a run writes only `size` bytes of each slot and the rest must
// be zero. The two buffers must not overlap, or the clearing would destroy the input.
template <std::size_t N>
void toBig(std::uint8_t* out, std::uint32_t outSize, const std::uint8_t* native, const Run (&runs)[N])
{
    std::memset(out, 0, outSize);
    for (const Run& r : runs)
        for (int i = 0; i < r.count; ++i) {
            // In the kActorTable run {160, 160, 2, 8, 4}, field 1 is read at native 162 and
            // written at packed 164.
            const std::uint8_t* s = native + r.native + i * r.size;
            std::uint8_t* d = out + r.packed + i * r.stride;
            // Reversal is right only for little-endian native data: 0x1234 lies there as 34 12 and
            // is stored as 12 34 00 00.
            for (int k = 0; k < r.size; ++k)
                d[k] = s[r.size - 1 - k];
        }
}

template <std::size_t N>
void fromBig(std::uint8_t* native, std::uint32_t nativeSize, const std::uint8_t* in, const Run (&runs)[N])
{
    // Native bytes that no run names, such as byte 67 of kSetupA, get their zero from this
    // clearing.
    std::memset(native, 0, nativeSize);
    for (const Run& r : runs)
        for (int i = 0; i < r.count; ++i) {
            std::uint8_t* d = native + r.native + i * r.size;
            const std::uint8_t* s = in + r.packed + i * r.stride;
            for (int k = 0; k < r.size; ++k)
                d[k] = s[r.size - 1 - k];
        }
}

// Byte 67 is padding before the four-byte field at 68. That field's slot starts at 268 and ends at
// 272, which is beSetupAPacked.
constexpr Run kSetupA[] = {{0, 0, 1, 3, 4},    {3, 12, 1, 19, 4},  {22, 88, 1, 2, 4}, {24, 96, 1, 22, 4},
                           {46, 184, 1, 1, 4}, {47, 188, 1, 19, 4}, {66, 264, 1, 1, 4}, {68, 268, 4, 1, 4}};
constexpr Run kSetupB[] = {{0, 0, 1, 3, 4},   {3, 12, 1, 19, 4},  {22, 88, 1, 2, 4},
                           {24, 96, 1, 22, 4}, {46, 184, 1, 1, 4}, {47, 188, 1, 19, 4}};
constexpr Run kActorTable[] = {{0, 0, 4, 40, 4},     {160, 160, 2, 8, 4}, {176, 192, 4, 8, 4},
                               {208, 224, 2, 32, 4}, {272, 352, 1, 3, 4}, {275, 364, 1, 8, 4},
                               {283, 396, 1, 4, 4}};
constexpr Run kPath[] = {{0, 0, 4, 24, 4},    {96, 96, 4, 2, 4},    {104, 104, 2, 2, 4}, {108, 112, 1, 4, 4},
                         {112, 128, 1, 8, 4}, {120, 160, 2, 8, 4}, {136, 192, 1, 4, 4}, {140, 208, 4, 1, 4}};
// The stored order is not the native one: native bytes 4 and 5 go to slots 20 and 24, behind bytes
// 6 to 8. Bytes 10, 11 and 19 are padding.
constexpr Run kEventScript[] = {{0, 0, 2, 1, 4},  {2, 4, 2, 1, 4},  {6, 8, 1, 1, 4},   {7, 12, 1, 1, 4},
                                {8, 16, 1, 1, 4}, {4, 20, 1, 1, 4}, {5, 24, 1, 1, 4},  {9, 28, 1, 1, 4},
                                {12, 32, 4, 1, 4}, {16, 36, 2, 1, 4}, {18, 40, 1, 1, 4}};

}  // namespace

void beSetupAToBig(std::uint8_t* out, const std::uint8_t* n) { toBig(out, beSetupAPacked, n, kSetupA); }
void beSetupAFromBig(std::uint8_t* n, const std::uint8_t* in) { fromBig(n, beSetupASize, in, kSetupA); }
void beSetupBToBig(std::uint8_t* out, const std::uint8_t* n) { toBig(out, beSetupBPacked, n, kSetupB); }
void beSetupBFromBig(std::uint8_t* n, const std::uint8_t* in) { fromBig(n, beSetupBSize, in, kSetupB); }
void beActorTableToBig(std::uint8_t* out, const std::uint8_t* n) { toBig(out, beActorTablePacked, n, kActorTable); }
void beActorTableFromBig(std::uint8_t* n, const std::uint8_t* in) { fromBig(n, beActorTableSize, in, kActorTable); }
void bePathToBig(std::uint8_t* out, const std::uint8_t* n) { toBig(out, bePathPacked, n, kPath); }
void bePathFromBig(std::uint8_t* n, const std::uint8_t* in) { fromBig(n, bePathSize, in, kPath); }
void beEventScriptToBig(std::uint8_t* out, const std::uint8_t* n) { toBig(out, beEventScriptPacked, n, kEventScript); }
void beEventScriptFromBig(std::uint8_t* n, const std::uint8_t* in) { fromBig(n, beEventScriptSize, in, kEventScript); }

std::uint32_t beLoadU32(const std::uint8_t* in)
{
    // The casts come before the shifts because a byte promotes to signed int, where a value of 128
    // or more shifted by 24 would reach the sign bit.
    return (std::uint32_t(in[0]) << 24) | (std::uint32_t(in[1]) << 16) | (std::uint32_t(in[2]) << 8) | in[3];
}

namespace {
void beStoreU32(std::uint32_t v, std::uint8_t* out)
{
    out[0] = std::uint8_t(v >> 24);
    out[1] = std::uint8_t(v >> 16);
    out[2] = std::uint8_t(v >> 8);
    out[3] = std::uint8_t(v);
}
void beStoreF32(float f, std::uint8_t* out)
{
    // The bit pattern is copied, not the value converted: 1.0f becomes 0x3F800000 and is stored as
    // 3F 80 00 00.
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    beStoreU32(u, out);
}
float beLoadF32(const std::uint8_t* in)
{
    const std::uint32_t u = beLoadU32(in);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
}  // namespace

void beStoreVec3(const float* v, std::uint8_t* out)
{
    for (int i = 0; i < 3; ++i)
        beStoreF32(v[i], out + 4 * i);
}

void beLoadVec3(const std::uint8_t* in, float* v)
{
    for (int i = 0; i < 3; ++i)
        v[i] = beLoadF32(in + 4 * i);
}

// The destination comes first here, while beStoreVec3 takes the source first.
void beStoreVec2(std::uint8_t* out, const float* v)
{
    beStoreF32(v[0], out);
    beStoreF32(v[1], out + 4);
}

void beLoadVec2(const std::uint8_t* in, float* v)
{
    v[0] = beLoadF32(in);
    v[1] = beLoadF32(in + 4);
}

void beStoreU16(std::uint16_t value, std::uint8_t* out)
{
    // The value fills only two bytes, yet the whole four-byte slot is cleared, so `out` needs room
    // for four.
    std::memset(out, 0, 4);
    out[0] = std::uint8_t(value >> 8);
    out[1] = std::uint8_t(value);
}
