#pragma once
// The movie source: reads a movie file through the file layer for the
// player's decoder, deciding the container from the first bytes and, for
// scrambled files, removing the scrambling as it reads.
//
// Scrambled movie files start with a 16-byte header (little-endian words):
//   0  "KMVS"
//   4  version, 1
//   8  key word
//   12 check word: rotl(key, 11) xor 0x4B4C5653
// followed by the movie bytes combined by exclusive or with a key stream:
// byte i of the movie (counted from the end of the header) is combined with
// byte (i mod 4) (least significant first) of key word i / 4. Key word n is
// the state of a linear congruential generator (x * 1664525 + 1013904223,
// started at key xor 0x9E3779B9) after n + 1 steps, mixed as s xor (s >> 16).
// Key words are made 1024 at a time; a block starts from the generator
// jumped ahead to its first word, so reading may begin anywhere.
#include <cstdint>
#include <vector>

#include "zq/zqSync.h"

class zqFileStreamBase;

// Answers of the source and the player (the values of the media framework
// the game was written against).
constexpr std::int32_t kSysMovieOk = 0;
constexpr std::int32_t kSysMoviePartialRender = 0x4022D;
constexpr std::int32_t kSysMovieAudioNotRendered = 0x40258;
constexpr std::int32_t kSysMovieFail = static_cast<std::int32_t>(0x80004005u);
constexpr std::int32_t kSysMovieInvalidArg = static_cast<std::int32_t>(0x80070057u);
constexpr std::int32_t kSysMovieNotFound = static_cast<std::int32_t>(0x80070002u);

// Container formats.
constexpr std::uint8_t kSysMovieFormatOther = 0;  // taken as an MPEG-1 system stream
constexpr std::uint8_t kSysMovieFormatAvi = 1;
constexpr std::uint8_t kSysMovieFormatAsf = 2;

constexpr std::uint32_t kSysMovieScrambleHeaderSize = 16;
constexpr std::uint32_t kSysMovieKeyBlockWords = 1024;

// The format of the first 16 bytes of a movie (fewer bytes: other).
std::uint8_t sysMovieDetectFormat(const std::uint8_t* head, std::uint32_t size);
// True when the bytes begin with the scrambled-file magic.
bool sysMovieIsScrambled(const std::uint8_t* head, std::uint32_t size);
// The movie bytes as a scrambled file (header and combined bytes): what the
// tool that prepares movie files writes.
std::vector<std::uint8_t> sysMovieScramble(const std::uint8_t* data, std::size_t size,
                                           std::uint32_t key);

class sysMovieSource {
public:
    // Takes a reference to the stream.
    explicit sysMovieSource(zqFileStreamBase* stream);
    // Releases the stream.
    ~sysMovieSource();
    sysMovieSource(const sysMovieSource&) = delete;
    sysMovieSource& operator=(const sysMovieSource&) = delete;

    // Prepares reading: the movie lies from `start` for `length` bytes of
    // the file. With `scrambled` the header there is read and checked and
    // the key stream prepared, and the movie is what follows the header.
    // The container format is decided from the movie's first 16 bytes.
    // Answers kSysMovieOk, kSysMovieInvalidArg for a header that fails its
    // check or a movie too short to hold one, kSysMovieFail when reading
    // fails.
    std::int32_t init(std::uint32_t start, std::uint32_t length, bool scrambled);

    // Reads up to `count` movie bytes from movie offset `position` (past the
    // end: fewer bytes, 0 at the end). Answers kSysMovieOk or kSysMovieFail.
    std::int32_t read(std::uint64_t position, std::uint8_t* buffer, std::uint32_t count,
                      std::uint32_t* done);

    // The movie's length in bytes and its container format.
    std::uint32_t movieLength() const { return length_; }
    std::uint8_t format() const { return format_; }
    bool scrambled() const { return scrambled_ != 0; }

private:
    void keyBlock(std::uint32_t block);
    void descramble(std::uint64_t position, std::uint8_t* buffer, std::uint32_t count);

    zqCriticalSection lock_;
    std::uint32_t start_ = 0;   // where the movie begins in the file
    std::uint32_t length_ = 0;  // the movie's bytes
    std::uint32_t work0_ = 0;
    std::uint32_t work1_ = 0;
    zqFileStreamBase* stream_;
    std::uint8_t format_ = kSysMovieFormatOther;
    std::uint8_t scrambled_ = 0;
    // Key stream: generator start, the current block of key words, the copy
    // of its first word and which block it is.
    std::uint32_t generator_ = 0;
    std::vector<std::uint32_t> keys_;
    std::uint32_t firstKey_ = 0;
    std::uint32_t keyBlockIndex_ = 0xFFFFFFFFu;
};
