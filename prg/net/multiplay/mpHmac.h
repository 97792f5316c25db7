#pragma once
// SHA-256 and HMAC-SHA-256 for the signed leave request, computed by
// libcrypto. The context keeps the result codes the callers look at.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kMpDigestSize = 32;

// Result codes of the hash object.
enum mpShaResult : int { kMpShaOk = 0, kMpShaNull = 1, kMpShaStateError = 3 };

class mpSha256 {
public:
    mpSha256();
    ~mpSha256();
    mpSha256(const mpSha256&) = delete;
    mpSha256& operator=(const mpSha256&) = delete;

    int init();
    int update(const void* data, std::size_t length);
    // Writes the 32-byte digest; further input is refused until init.
    int final(std::uint8_t* digest);
    static constexpr std::size_t digestLength() { return kMpDigestSize; }

    int error = kMpShaOk;
    bool computed = false;

private:
    void* ctx_ = nullptr;  // EVP_MD_CTX
};

class mpHmac {
public:
    static constexpr std::size_t digestLength() { return kMpDigestSize; }
    // SHA-256 of the data; kMpShaOk or an error code.
    static int hash(const void* data, std::size_t length, std::uint8_t* digest);
    // HMAC-SHA-256 (block 64 bytes; longer keys are hashed first).
    static int hmac(const void* data, std::size_t length, const void* key, std::size_t keyLength,
                    std::uint8_t* digest);
    // Compares two digests in time independent of their content.
    static bool equal(const std::uint8_t* a, const std::uint8_t* b, std::size_t length);
};
