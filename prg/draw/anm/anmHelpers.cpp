/*
 * Separate helpers: key lookup in a motion's point table, a count conversion, a value class, a
 * line request, zlib unpacking and a save header stamp. Only anmPointData() goes through the
 * shared animation manager.
 */
#include "prg/draw/anm/anmHelpers.h"

#include <zlib.h>

#include <cstring>
#include <ctime>

#include "prg/draw/anm/anmManager.h"
#include "prg/main/settingsRecord/mainSettings.h"

namespace {
const std::uint8_t kEmptyKey[6] = {0, 0, 0, 0, 0, 0};
}

const std::uint8_t* anmPointData(std::uint32_t motion, std::int32_t frame, std::uint16_t* id, std::int32_t* remaining)
{
    if (remaining)
        *remaining = 1;
    anmManager* m = anmManager::peek();
    const anmMotion* r = m ? m->motion(motion) : nullptr;
    if (id)
        *id = r ? r->trackedBone() : 0;
    if (!r || r->tableACount() <= 0)
        return kEmptyKey;
    // Window bounds count two to a stored frame. A window of 20..40 becomes 10..20, so frame 25 is
    // held at 20 and turned into key 10.
    std::int32_t first = r->windowFirst() / 2, last = r->windowLast() / 2;
    if (first > last) {
        const std::int32_t t = first;
        first = last;
        last = t;
    }
    // Both bounds 0 after halving means no window, and the frame is used as the key index
    // directly.
    if (first != 0 || last != 0) {
        if (frame < first)
            frame = first;
        if (frame > last)
            frame = last;
        frame -= first;
    }
    const std::int32_t count = r->tableACount();
    if (frame < 0)
        frame = 0;
    if (frame >= count)
        frame = count - 1;
    if (remaining)
        *remaining = count - frame;
    return r->tableA(frame);
}

std::uint32_t frameCountScaled(const std::uint8_t* table, std::uint32_t n, std::uint32_t factor)
{
    if (n < 33)
        return table ? table[n] : n;
    // A factor of 0 or 1 leaves n alone, which also avoids dividing by 0. Otherwise the result is
    // rounded: 50 with factor 4 gives 52 / 4 = 13.
    if (factor <= 1)
        return n;
    return (n + factor / 2) / factor;
}

std::uint32_t partOfValue(std::uint8_t b)
{
    if (b == 0)
        return 0;
    if (b <= 9)
        return 1;
    if (b <= 28)
        return 2;
    return 3;
}

void lineRequest(const zqVec4& from, const zqVec4& to, anmLineRequest* out)
{
    *out = anmLineRequest{};
    out->from = {from.x / 256.0f, -from.y / 256.0f, from.z / 256.0f, 1.0f};
    out->to = {to.x / 256.0f, -to.y / 256.0f, to.z / 256.0f, 1.0f};
}

bool bufferFromArchive(std::vector<std::uint8_t>* packed, std::vector<std::uint8_t>* buffer)
{
    std::vector<std::uint8_t> block(anmArchiveBufferSize);
    z_stream z{};
    bool ok = inflateInit(&z) == Z_OK;
    if (ok) {
        z.next_in = packed->data();
        z.avail_in = static_cast<uInt>(packed->size());
        z.next_out = block.data();
        z.avail_out = static_cast<uInt>(block.size());
        // The output space is exactly the expected size, so a longer stream cannot reach
        // Z_STREAM_END and a shorter one fails the total.
        const int r = inflate(&z, Z_FINISH);
        // Exactly the size: the stream ends where the block does.
        ok = r == Z_STREAM_END && z.total_out == anmArchiveBufferSize;
        inflateEnd(&z);
    }
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(*packed);
    if (!ok)
        return false;
    *buffer = std::move(block);
    return true;
}

// The template is copied first because the stamp overwrites parts of it. A record has to hold at
// least 852 bytes.
void stampSaveHeader(std::uint8_t* out, const std::uint8_t* templ, const settingsRecord* record)
{
    std::memcpy(out, templ, anmSaveHeaderSize);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    out[4] = std::uint8_t(local.tm_mon + 1);
    out[5] = std::uint8_t(local.tm_mday);
    out[6] = std::uint8_t(local.tm_hour);
    out[7] = std::uint8_t(local.tm_min);
    if (record)
        std::memcpy(out + 12, record->bytes.data() + 848, 4);
}
