// The look keys of a motion, read from its extra block after the match
// marks. Every read is checked against the record's own byte size and the
// bytes the block really has, so a short or damaged record gives no keys.
#include "prg/draw/anm/anmMotionLookKeys.h"

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"

namespace {

// The readable bytes of the marks record (0 when it is absent, of another
// version or shorter than its header).
std::uint32_t recordBytes(const anmMotion* m, const std::uint8_t** at)
{
    *at = nullptr;
    if (m == nullptr)
        return 0;
    const std::uint8_t* e = m->extra();
    const std::size_t avail = m->extraBytes();
    if (e == nullptr || avail < 4)
        return 0;
    const std::uint32_t version = e[0] | (e[1] << 8);
    std::uint32_t size = e[2] | (e[3] << 8);
    if (version != anmfmt::kMarksVersion)
        return 0;
    if (size > avail)
        size = static_cast<std::uint32_t>(avail);
    *at = e;
    return size;
}

std::int32_t s16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::int32_t anmMotionOwnKeyValue(const anmMotion* m)
{
    const std::uint8_t* e;
    const std::uint32_t size = recordBytes(m, &e);
    if (size < anmfmt::kLookKeysAt + 2)
        return -1;
    const std::int32_t v = s16(e + anmfmt::kLookKeysAt);
    return v < 0 ? -1 : v;
}

std::int32_t anmMotionLookKeyCount(const anmMotion* m)
{
    const std::uint8_t* e;
    const std::uint32_t size = recordBytes(m, &e);
    if (size < anmfmt::kLookKeysAt + 4)
        return 0;
    const std::uint32_t stored = e[anmfmt::kLookKeysAt + 2] | (e[anmfmt::kLookKeysAt + 3] << 8);
    const std::uint32_t fit = (size - (anmfmt::kLookKeysAt + 4)) / anmfmt::kLookKeySize;
    return static_cast<std::int32_t>(stored < fit ? stored : fit);
}

bool anmMotionLookKey(const anmMotion* m, std::int32_t i, anmLookKey* out)
{
    if (out == nullptr || i < 0 || i >= anmMotionLookKeyCount(m))
        return false;
    const std::uint8_t* e = m->extra() + anmfmt::kLookKeysAt + 4 + anmfmt::kLookKeySize * static_cast<std::uint32_t>(i);
    out->frame = 2 * static_cast<std::int32_t>(e[0] | (e[1] << 8));
    out->kind = s16(e + 2);
    return true;
}
