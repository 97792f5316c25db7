/*
 * Serves a movie as a plain run of bytes, whether or not its file is scrambled. init fixes the
 * byte range, checks the header and sets the generator start, then calls read for the first bytes
 * to settle the container. read turns movie offsets into file offsets, cuts requests at the
 * movie's end and has descramble undo the key stream in place, with keyBlock holding one block of
 * key words between calls. sysMovieScramble writes the same layout with the same generator, so
 * both sides must change together.
 */
#include "prg/system/movie/sysMovieSource.h"

#include <cstring>

#include "zq/zqFileStream.h"

namespace {

constexpr std::uint8_t kMagic[4] = {'K', 'M', 'V', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kCheckMix = 0x4B4C5653u;
constexpr std::uint32_t kSeedMix = 0x9E3779B9u;
constexpr std::uint32_t kLcgMul = 1664525u;
constexpr std::uint32_t kLcgAdd = 1013904223u;

// {75B22630-668E-11CF-A6D9-00AA0062CE6C} as it lies in a file.
constexpr std::uint8_t kAsfHeaderGuid[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                             0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

std::uint32_t readLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void writeLe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

std::uint32_t checkWord(std::uint32_t key) { return rotl(key, 11) ^ kCheckMix; }

// The generator state after `steps` steps from `state`: the affine step
// x -> a x + c composed with itself by squaring.
std::uint32_t lcgJump(std::uint32_t state, std::uint64_t steps)
{
    // Multiplying by 1 and adding 0 is the identity, so zero steps give back the state unchanged.
    std::uint32_t mul = 1, add = 0;           // the accumulated map
    std::uint32_t stepMul = kLcgMul, stepAdd = kLcgAdd;  // the map for 2^k steps
    while (steps != 0) {
        if (steps & 1) {
            mul = mul * stepMul;
            // The 2^k map is applied after the accumulated one. For 3 steps of x -> ax + c, the
            // first round leaves (a, c), and the second adds the two-step map (a^2, ac + c),
            // giving (a^3, ca^2 + ac + c).
            add = add * stepMul + stepAdd;
        }
        // Needs the old stepMul, so it has to come before the squaring. Overflow wraps modulo
        // 2^32, which is the generator's own arithmetic.
        stepAdd = stepAdd * stepMul + stepAdd;
        stepMul = stepMul * stepMul;
        steps >>= 1;
    }
    return state * mul + add;
}

// Fills `out` with the key words of one block from the generator state
// before its first word.
void makeKeys(std::uint32_t state, std::uint32_t* out)
{
    for (std::uint32_t i = 0; i < kSysMovieKeyBlockWords; ++i) {
        // Steps before storing, so the state passed in is the one before the block's first word.
        state = state * kLcgMul + kLcgAdd;
        out[i] = state ^ (state >> 16);
    }
}

}  // namespace

std::uint8_t sysMovieDetectFormat(const std::uint8_t* head, std::uint32_t size)
{
    if (!head || size < 16)
        return kSysMovieFormatOther;
    // Bytes 4 to 7 hold the RIFF size, which differs from file to file and is not compared.
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVI ", 4) == 0)
        return kSysMovieFormatAvi;
    if (std::memcmp(head, kAsfHeaderGuid, 16) == 0)
        return kSysMovieFormatAsf;
    return kSysMovieFormatOther;
}

bool sysMovieIsScrambled(const std::uint8_t* head, std::uint32_t size)
{
    return head && size >= 4 && std::memcmp(head, kMagic, 4) == 0;
}

std::vector<std::uint8_t> sysMovieScramble(const std::uint8_t* data, std::size_t size,
                                           std::uint32_t key)
{
    std::vector<std::uint8_t> out(kSysMovieScrambleHeaderSize + size);
    std::memcpy(out.data(), kMagic, 4);
    writeLe32(out.data() + 4, kVersion);
    writeLe32(out.data() + 8, key);
    writeLe32(out.data() + 12, checkWord(key));
    std::vector<std::uint32_t> keys(kSysMovieKeyBlockWords);
    const std::uint32_t seed = key ^ kSeedMix;
    const std::size_t blockBytes = kSysMovieKeyBlockWords * 4;
    for (std::size_t i = 0; i < size; ++i) {
        // At a block boundary i / 4 is the number of key words already used: i = 4096 jumps 1024
        // steps.
        if (i % blockBytes == 0)
            makeKeys(lcgJump(seed, i / 4), keys.data());
        // Byte 4102 takes word 1025, entry 1 of the second block, shifted by 16 for its byte 2.
        const std::uint32_t word = keys[(i / 4) % kSysMovieKeyBlockWords];
        out[kSysMovieScrambleHeaderSize + i] =
            static_cast<std::uint8_t>(data[i] ^ (word >> (8 * (i & 3))));
    }
    return out;
}

sysMovieSource::sysMovieSource(zqFileStreamBase* stream) : stream_(stream)
{
    lock_.init();
    if (stream_)
        stream_->addRef();
}

sysMovieSource::~sysMovieSource()
{
    if (stream_)
        stream_->release();
    lock_.destroy();
}

std::int32_t sysMovieSource::init(std::uint32_t start, std::uint32_t length, bool scrambled)
{
    zqLockGuard guard(lock_);
    if (!stream_)
        return kSysMovieFail;
    start_ = start;
    length_ = length;
    scrambled_ = 0;
    // Marks that no block is held, so a repeated init cannot go on with words of an earlier key.
    // Real block numbers stay below 2^20, because the length has 32 bits and a block covers 4096
    // bytes.
    keyBlockIndex_ = 0xFFFFFFFFu;

    if (scrambled) {
        if (length < kSysMovieScrambleHeaderSize)
            return kSysMovieInvalidArg;
        std::uint8_t header[kSysMovieScrambleHeaderSize];
        std::uint32_t done = 0;
        // An error answer still passes if all 16 bytes arrived; a short header without an error is
        // an invalid argument instead.
        if (stream_->transferAt(header, sizeof header, start, &done) != 0 && done != sizeof header)
            return kSysMovieFail;
        if (done != sizeof header)
            return kSysMovieInvalidArg;
        const std::uint32_t key = readLe32(header + 8);
        if (!sysMovieIsScrambled(header, sizeof header) || readLe32(header + 4) != kVersion ||
            readLe32(header + 12) != checkWord(key))
            return kSysMovieInvalidArg;
        generator_ = key ^ kSeedMix;
        keys_.assign(kSysMovieKeyBlockWords, 0);
        scrambled_ = 1;
        // From here offset 0 is the first byte after the header, which is also where key word 0
        // applies. A 116-byte range at 0 becomes 100 bytes at 16.
        start_ = start + kSysMovieScrambleHeaderSize;
        length_ = length - kSysMovieScrambleHeaderSize;
    }

    // The container from the movie's first bytes, then back to its start.
    std::uint8_t head[16] = {};
    std::uint32_t got = 0;
    // read takes this lock itself, so it is given up first.
    guard.unlock();
    if (read(0, head, sizeof head, &got) != kSysMovieOk)
        return kSysMovieFail;
    // The bytes come through read and are already descrambled, so one test serves both kinds of
    // file. A movie under 16 bytes ends up as the other format.
    format_ = sysMovieDetectFormat(head, got);
    std::uint64_t begin = start_;
    if (stream_->setPosition(&begin) != 0)
        return kSysMovieFail;
    return kSysMovieOk;
}

void sysMovieSource::keyBlock(std::uint32_t block)
{
    // descramble asks for the block at each byte; this test keeps a sequential read to one rebuild
    // per 4096 bytes.
    if (block == keyBlockIndex_)
        return;
    // Widened before multiplying so the step count cannot wrap.
    makeKeys(lcgJump(generator_, static_cast<std::uint64_t>(block) * kSysMovieKeyBlockWords),
             keys_.data());
    firstKey_ = keys_[0];
    keyBlockIndex_ = block;
}

void sysMovieSource::descramble(std::uint64_t position, std::uint8_t* buffer, std::uint32_t count)
{
    // Goes byte by byte because a read may start inside a word or cross a block. With position
    // 4095 and count 2, the first byte uses word 1023 shifted by 24, the second word 0 of block 1
    // unshifted. It replaces the shared key block, so the caller must hold lock_.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = position + i;
        const std::uint64_t wordIndex = at / 4;
        keyBlock(static_cast<std::uint32_t>(wordIndex / kSysMovieKeyBlockWords));
        const std::uint32_t word = keys_[wordIndex % kSysMovieKeyBlockWords];
        buffer[i] = static_cast<std::uint8_t>(buffer[i] ^ (word >> (8 * (at & 3))));
    }
}

std::int32_t sysMovieSource::read(std::uint64_t position, std::uint8_t* buffer,
                                  std::uint32_t count, std::uint32_t* done)
{
    zqLockGuard guard(lock_);
    if (done)
        *done = 0;
    if (!stream_ || (!buffer && count != 0))
        return kSysMovieFail;
    // The end of the movie is a success with 0 bytes, which sets it apart from a failure.
    if (position >= length_ || count == 0)
        return kSysMovieOk;
    // Cannot wrap, since position is below length_ here. With 100 bytes, position 90 and count 20,
    // 10 are requested.
    const std::uint64_t left = length_ - position;
    const std::uint32_t want = left < count ? static_cast<std::uint32_t>(left) : count;
    std::uint32_t got = 0;
    const std::uint32_t answer = stream_->transferAt(buffer, want, start_ + position, &got);
    if (got > want)
        got = want;
    // An error after some bytes arrived still hands those over; it becomes a failure when nothing
    // came.
    if (answer != 0 && got == 0)
        return kSysMovieFail;
    if (scrambled_)
        descramble(position, buffer, got);
    if (done)
        *done = got;
    return kSysMovieOk;
}
