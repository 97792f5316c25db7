/*
 * Keeps a SHA-256 run in a libcrypto digest context and offers one-shot hashing, keyed hashing and
 * comparison beside it. An object is ready once constructed, takes data in pieces and gives one
 * digest, after which it refuses more until init runs again. A failed step stays in the error
 * field and blocks later steps until init, while a null argument is only returned. The keyed hash
 * uses no object and keeps nothing between calls.
 */
#include "prg/net/multiplay/mpHmac.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

mpSha256::mpSha256() : ctx_(EVP_MD_CTX_new())
{
    init();
}

mpSha256::~mpSha256()
{
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
}

int mpSha256::init()
{
    computed = false;
    error = (ctx_ && EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_sha256(), nullptr) == 1)
                ? kMpShaOk
                : kMpShaNull;
    return error;
}

int mpSha256::update(const void* data, std::size_t length)
{
    if (!data && length != 0)
        return kMpShaNull;
    if (computed)
        return error = kMpShaStateError;
    if (error != kMpShaOk)
        return error;
    if (EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, length) != 1)
        error = kMpShaNull;
    return error;
}

int mpSha256::final(std::uint8_t* digest)
{
    if (!digest)
        return kMpShaNull;
    if (error != kMpShaOk)
        return error;
    // A second call would finish a context that is already finished, so it is refused and recorded
    // as a state error.
    if (computed)
        return error = kMpShaStateError;
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), digest, &n) != 1 || n != kMpDigestSize)
        return error = kMpShaNull;
    computed = true;
    return kMpShaOk;
}

int mpHmac::hash(const void* data, std::size_t length, std::uint8_t* digest)
{
    mpSha256 sha;
    const int rc = sha.update(data, length);
    return rc != kMpShaOk ? rc : sha.final(digest);
}

int mpHmac::hmac(const void* data, std::size_t length, const void* key, std::size_t keyLength,
                 std::uint8_t* digest)
{
    if (!digest || (!data && length) || (!key && keyLength))
        return kMpShaNull;
    // Stands in for a null key or null data of length 0, so libcrypto is handed a valid pointer
    // and reads nothing from it.
    static const unsigned char empty = 0;
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), key ? key : &empty, static_cast<int>(keyLength),
              static_cast<const unsigned char*>(data ? data : &empty), length, digest, &n) ||
        n != kMpDigestSize)
        return kMpShaNull;
    return kMpShaOk;
}

bool mpHmac::equal(const std::uint8_t* a, const std::uint8_t* b, std::size_t length)
{
    return CRYPTO_memcmp(a, b, length) == 0;
}
