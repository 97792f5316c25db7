/*
 * Keeps the match records' places in the recorders' slot tables and converts their save images. A
 * record enters through gameRetryRegister, which puts its pointer into both recorders of the
 * current manager's link, and the base destructor takes it out again. A record can restore itself
 * through loadTolerant, which completes a short image before handing it to takeImage.
 * gamePackCells and gameUnpackCells walk the same kind of layout table in opposite directions,
 * turning little-endian fields into big-endian cells and back.
 */
#include "prg/game/gameSnapshot.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/game/gameManager.h"

snapshotBase::~snapshotBase()
{
    // The derived part is already gone here, so the call may rely only on retryId and the pointer
    // itself, not on the record's virtual methods.
    gameRetryUnregister(this);
}

void snapshotBase::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memcpy(dst, src, size());
}

void snapshotBase::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memcpy(dst, src, size());
}

// The base drops the image, so a record that loads through loadTolerant must override this or its
// load changes nothing.
void snapshotBase::takeImage(const std::uint8_t*) {}

void snapshotBase::loadTolerant(std::uint32_t n, const std::uint8_t* src)
{
    if (src == nullptr)
        n = 0;
    const std::uint32_t s = size();
    std::uint8_t* scratch = new (std::nothrow) std::uint8_t[std::max<std::uint32_t>(s, 1)];
    if (scratch == nullptr)
        return;  // nothing changes when the scratch cannot be had
    std::memset(scratch, 0, s);
    // The record's present state goes in first so that bytes the source lacks keep their values:
    // with size 10 and n 4, bytes 0 to 3 are replaced and 4 to 9 stay. A null source still reaches
    // takeImage, with the present state.
    save(scratch);
    if (n > 0)
        std::memcpy(scratch, src, std::min(n, s));
    takeImage(scratch);
    delete[] scratch;
}

gameRetryLink::gameRetryLink()
{
    // The pointers must be set before the set-up call, which fills the recorders through the link.
    // They point into this very object, so a link has to stay where it was built.
    recorders[0] = &own[0];
    recorders[1] = &own[1];
    gameRetryLinkSetUp(this);
}

void gameRetryRegister(snapshotBase* record, std::uint32_t id)
{
    if (record == nullptr || id >= kGameRetrySlots || !gameRetrySlotAccepted(id))
        return;
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->retryLink == nullptr)
        return;
    record->retryId = id;
    for (gameRetryRecorder* r : m->retryLink->recorders)
        if (r != nullptr)
            r->slots[id] = record;
}

void gameRetryUnregister(snapshotBase* record)
{
    if (record == nullptr)
        return;
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->retryLink == nullptr || record->retryId >= kGameRetrySlots)
        return;
    // An unregistered record has retryId 0, so without the comparison its end would empty slot 0
    // for the real owner. It also spares a record that has since taken over the slot.
    for (gameRetryRecorder* r : m->retryLink->recorders)
        if (r != nullptr && r->slots[record->retryId] == record)
            r->slots[record->retryId] = nullptr;
}

void gameRetryUnregisterSlot(std::uint32_t id)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->retryLink == nullptr || id >= kGameRetrySlots)
        return;
    for (gameRetryRecorder* r : m->retryLink->recorders)
        if (r != nullptr)
            r->slots[id] = nullptr;
}

float gameLeFloat(const std::uint8_t* p)
{
    const std::uint32_t u = gameLe32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

void gamePutLeFloat(std::uint8_t* p, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    gamePutLe32(p, u);
}

void beActorIdOut(std::uint8_t id, std::uint8_t* dst)
{
    if (id == gameNoneId) {
        std::memset(dst, 0xFF, 8);
        return;
    }
    // Id 19 gives 19 & 7 = 3 in the first cell and 19 >> 3 = 2 in the first byte of the second;
    // beActorIdIn rebuilds it as 3 | (2 << 3).
    gamePutBe32(dst, id & 7u);
    std::memset(dst + 4, 0, 4);
    dst[4] = static_cast<std::uint8_t>(id >> 3);
}

std::uint8_t beActorIdIn(const std::uint8_t* src)
{
    if (gameBe32(src) == 0xFFFFFFFFu && gameBe32(src + 4) == 0xFFFFFFFFu)
        return gameNoneId;
    return static_cast<std::uint8_t>((gameBe32(src) & 7u) | (src[4] << 3));
}

namespace {

// Bytes a native field of the encoding occupies (bit fields: computed).
std::uint32_t nativeBytes(const gameCellRow& row)
{
    switch (row.enc) {
    case gameCell::BE32: return 4;
    case gameCell::H0:
    case gameCell::Z16: return 2;
    default: return 1;
    }
}

std::uint32_t cellsPerField(const gameCellRow& row) { return row.enc == gameCell::ID ? 2 : 1; }

// Reads `bits` bits from bit position `pos` of the image, little-endian.
std::uint32_t readBits(const std::uint8_t* img, std::size_t size, std::size_t pos, unsigned bits)
{
    std::uint64_t v = 0;
    const std::size_t first = pos / 8;
    const std::size_t last = (pos + bits - 1) / 8;
    // Bytes are gathered from last to first so that the first ends up lowest, and those past the
    // image count as zero. A 32-bit field starting at bit 7 spans five bytes, hence the 64-bit
    // value. The width must be at least 1.
    for (std::size_t b = last + 1; b-- > first;)
        v = (v << 8) | (b < size ? img[b] : 0u);
    v >>= (pos % 8);
    return static_cast<std::uint32_t>(v & ((bits >= 32) ? 0xFFFFFFFFull : ((1ull << bits) - 1)));
}

void writeBits(std::uint8_t* img, std::size_t size, std::size_t pos, unsigned bits, std::uint32_t value)
{
    // Going bit by bit leaves neighbouring fields in the same byte untouched.
    for (unsigned i = 0; i < bits; ++i) {
        const std::size_t p = pos + i;
        if (p / 8 >= size)
            return;
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << (p % 8));
        if ((value >> i) & 1u)
            img[p / 8] |= mask;
        else
            img[p / 8] &= static_cast<std::uint8_t>(~mask);
    }
}

}  // namespace

void gamePackCells(const gameCellLayout& layout, std::uint8_t* dst, std::size_t dstSize, const std::uint8_t* src,
                   std::size_t srcSize)
{
    for (const gameCellRow& row : layout) {
        for (std::uint32_t i = 0; i < row.count; ++i) {
            const std::size_t cell = row.packed + std::size_t(i) * 4 * cellsPerField(row);
            if (row.enc == gameCell::Skip || cell + 4 * cellsPerField(row) > dstSize)
                continue;
            std::uint8_t* c = dst + cell;
            if (row.enc == gameCell::F || row.enc == gameCell::SF) {
                const std::size_t pos = std::size_t(row.native) * 8 + row.bit + std::size_t(i) * row.bitStep;
                std::uint32_t v = readBits(src, srcSize, pos, row.bits);
                // Fills the bits above the field with its sign: 29 in 5 bits (11101) becomes
                // FFFFFFFD, which is -3. Width 32 is left out because it needs no extension and
                // the shift by 32 would be undefined.
                if (row.enc == gameCell::SF && row.bits < 32 && ((v >> (row.bits - 1)) & 1u))
                    v |= ~((1u << row.bits) - 1u);
                gamePutBe32(c, v);
                continue;
            }
            const std::size_t at = row.native + std::size_t(i) * row.step;
            if (at + nativeBytes(row) > srcSize)
                continue;
            const std::uint8_t* n = src + at;
            // Clearing comes after the range checks, so a skipped field leaves its cell as it was.
            // H0 and B0 rely on it for their zero bytes.
            std::memset(c, 0, 4 * cellsPerField(row));
            switch (row.enc) {
            case gameCell::BE32: gamePutBe32(c, gameLe32(n)); break;
            case gameCell::H0: c[0] = n[1]; c[1] = n[0]; break;
            case gameCell::B0: c[0] = n[0]; break;
            case gameCell::S8: gamePutBe32(c, static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(n[0])))); break;
            case gameCell::Z8: gamePutBe32(c, n[0]); break;
            case gameCell::Z16: gamePutBe32(c, gameLe16(n)); break;
            case gameCell::ID: beActorIdOut(n[0], c); break;
            default: break;
            }
        }
    }
}

void gameUnpackCells(const gameCellLayout& layout, std::uint8_t* dst, std::size_t dstSize, const std::uint8_t* src,
                     std::size_t srcSize)
{
    for (const gameCellRow& row : layout) {
        for (std::uint32_t i = 0; i < row.count; ++i) {
            const std::size_t cell = row.packed + std::size_t(i) * 4 * cellsPerField(row);
            if (row.enc == gameCell::Skip || cell + 4 * cellsPerField(row) > srcSize)
                continue;
            const std::uint8_t* c = src + cell;
            if (row.enc == gameCell::F || row.enc == gameCell::SF) {
                const std::size_t pos = std::size_t(row.native) * 8 + row.bit + std::size_t(i) * row.bitStep;
                // Only the low row.bits bits are stored, so the sign bits added for SF fall away
                // and F and SF can share this path.
                writeBits(dst, dstSize, pos, row.bits, gameBe32(c));
                continue;
            }
            const std::size_t at = row.native + std::size_t(i) * row.step;
            if (at + nativeBytes(row) > dstSize)
                continue;
            std::uint8_t* n = dst + at;
            switch (row.enc) {
            case gameCell::BE32: gamePutLe32(n, gameBe32(c)); break;
            case gameCell::H0: n[0] = c[1]; n[1] = c[0]; break;
            case gameCell::B0: n[0] = c[0]; break;
            // Both keep the byte itself in the last cell byte, so the sign extension made when
            // packing can be ignored.
            case gameCell::S8:
            case gameCell::Z8: n[0] = c[3]; break;
            case gameCell::Z16: gamePutLe16(n, gameBe32(c)); break;
            case gameCell::ID: n[0] = beActorIdIn(c); break;
            default: break;
            }
        }
    }
}
