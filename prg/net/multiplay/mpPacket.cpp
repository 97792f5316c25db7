// The datagram layer: header, payload transforms, check, statistics, the
// send paths and the receive path.
#include <cstring>

#include <openssl/evp.h>

#include "prg/net/multiplay/mpSession.h"
#include "prg/net/multiplay/mpVoice.h"
#include "prg/system/file/sysCompress.h"
#include "zq/zqClock.h"

namespace {

// Reflected CRC-16 table for polynomial 0xA001, built at compile time. Each entry is its index run
// through eight shift steps: index 128 shifts down to 1 in seven steps, and the eighth turns that
// 1 into 0xA001.
struct Crc16Table {
    std::uint16_t v[256];
    constexpr Crc16Table() : v()
    {
        for (int i = 0; i < 256; ++i) {
            std::uint16_t c = static_cast<std::uint16_t>(i);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
            v[i] = c;
        }
    }
};
constexpr Crc16Table kCrcTable;

// XOR with 0xFF undoes itself, so the send paths and mpPacketReceive share this one routine.
void complement(std::uint8_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        p[i] ^= 0xFF;
}

// Compresses into at most `capacity` bytes; 0 when it does not fit.
std::size_t deflateInto(const void* in, std::size_t n, std::uint8_t* out, std::size_t capacity)
{
    std::uint64_t produced = 0;
    // Any compressor failure becomes 0, which callers take as a cue to try sending the payload
    // uncompressed.
    if (!sysCompressCompress(in, n, out, capacity, &produced))
        return 0;
    return static_cast<std::size_t>(produced);
}

// Writes the twelve header bytes: length at 0, check at 2, source at 4, destination at 5, flags at
// 6, channel at 7 and the word at 8. The length field leaves out its own two bytes, so a 100-byte
// body gives 110. The check stays zero until sealCheck fills it.
void writeHeader(std::uint8_t* d, std::uint16_t lengthField, std::uint8_t source, std::uint8_t dest,
                 std::uint8_t flags, std::uint8_t channel, std::uint32_t word)
{
    mpPut16(d, lengthField);
    mpPut16(d + 2, 0);
    d[4] = source;
    d[5] = dest;
    d[6] = flags;
    d[7] = channel;
    mpPut32(d + 8, word);
}

// Must run last, once the header and the covered body are final. The check is computed with its
// own field zeroed, and mpPacketReceive zeroes the field again before comparing.
void sealCheck(std::uint8_t* d, std::size_t covered)
{
    mpPut16(d + 2, 0);
    mpPut16(d + 2, mpPacketCrc16(covered, d));
}

}  // namespace

// Table-driven CRC with a start value of 0 and no final XOR. The single byte 0x80 therefore yields
// table entry 128, which is 0xA001.
std::uint16_t mpPacketCrc16(std::size_t length, const std::uint8_t* bytes)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable.v[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

// ------------------------------------------------------------------ cipher

namespace {

// The key length in bytes selects the AES variant. Any other length gives null, which decryptWith
// reports as kMpCipherNoKey.
const EVP_CIPHER* cipherFor(std::size_t keyLength, bool cbc)
{
    switch (keyLength) {
    case 16: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24: return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default: return nullptr;
    }
}

// Returns the plaintext length once the padding is stripped, or one of the kMpCipher failure
// codes. The out buffer needs room for the full length, because the padding is decrypted into it
// before being removed.
int decryptWith(const mpCipherState* c, const std::uint8_t* data, std::uint8_t* out, int length, bool cbc)
{
    if (!c || !c->decryptReady)
        return kMpCipherNoKey;
    const EVP_CIPHER* kind = cipherFor(c->key.size(), cbc);
    if (!kind)
        return kMpCipherNoKey;
    // Only whole 16-byte blocks can be decrypted, and zero length has no last byte to read the
    // padding count from.
    if (length <= 0 || length % 16 != 0 || length > static_cast<int>(kMpMaxPayloadWire))
        return kMpCipherBadPad;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return kMpCipherNoKey;
    static const unsigned char zeroIv[16] = {};
    int n1 = 0, n2 = 0;
    // OpenSSL's own padding handling is switched off, so all the bytes come out and the padding
    // can be checked below with separate limits for each mode.
    bool ok = EVP_DecryptInit_ex(ctx, kind, nullptr, c->key.data(), cbc ? zeroIv : nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_DecryptUpdate(ctx, out, &n1, data, length) == 1 &&
              EVP_DecryptFinal_ex(ctx, out + n1, &n2) == 1;
    // Freed before the result is examined, so the failure returns below do not leak the context.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok || n1 + n2 != length)
        return kMpCipherNoKey;
    // The last byte gives the number of padding bytes, and each of them must hold that same value.
    // With length 32 and a last byte of 5, the last five bytes must all be 5 and the result is 27.
    const int pad = out[length - 1];
    // CBC accepts a whole block of padding, so a 16-byte input can decrypt to length 0. ECB
    // accepts 1 to 15 only.
    if (pad < 1 || pad > 16 || (!cbc && pad >= 16))
        return kMpCipherBadPad;
    for (int i = 0; i < pad; ++i)
        if (out[length - 1 - i] != pad)
            return kMpCipherBadPad;
    return length - pad;
}

}  // namespace

int mpPacketDecrypt(const mpCipherState* cipher, const std::uint8_t* data, std::uint8_t* out, int length)
{
    return decryptWith(cipher, data, out, length, true);
}

int mpPacketDecryptEcb(const mpCipherState* cipher, const std::uint8_t* data, std::uint8_t* out, int length)
{
    return decryptWith(cipher, data, out, length, false);
}

// -------------------------------------------------------------- statistics

int mpSizeClass(std::uint32_t size)
{
    if (size < 64)
        return 0;
    if (size < 128)
        return 1;
    if (size < 256)
        return 2;
    if (size < 512)
        return 3;
    if (size < 1024)
        return 4;
    return 5;
}

// Adds traffic to the current window, with direction 0 for sent and 1 for received. No timer
// closes a window: the first call more than 1000 ms after the last rollover does, so a call with
// zero bytes still serves to roll it.
void mpStatsAdd(mpTrafficStats* st, std::uint32_t bytes, std::uint32_t size, std::uint32_t datagrams,
                int direction)
{
    if (!st)
        return;
    const std::uint32_t now = zqGetTimeMs();
    if (now - st->rolloverTime.load() > 1000) {
        std::lock_guard<std::mutex> hold(st->rollLock);
        // Tested again under the lock, since another thread may have rolled the window while this
        // one waited. Without the second test the fresh window would be moved out at once.
        if (now - st->rolloverTime.load() > 1000) {
            // Moves one step per rollover and stays within 0 to 10: up when nothing was received
            // in the window, down when something was. A single quiet window therefore does not
            // look like a long silence.
            std::uint32_t idle = st->idle.load();
            if (st->current.bytes[1].load() == 0) {
                if (idle < 10)
                    ++idle;
            } else if (idle > 0) {
                --idle;
            }
            st->idle = idle;
            for (int d = 0; d < 2; ++d) {
                // exchange reads and clears in one step, so an amount added by another thread at
                // this moment lands in one window or the other and is not lost.
                st->previous.bytes[d] = st->current.bytes[d].exchange(0);
                st->previous.datagrams[d] = st->current.datagrams[d].exchange(0);
                for (int k = 0; k < 6; ++k)
                    st->previous.sizes[d][k] = st->current.sizes[d][k].exchange(0);
            }
            st->rolloverTime = now;
        }
    }
    if (bytes == 0 || size == 0 || datagrams == 0 || (direction != 0 && direction != 1))
        return;
    // Charges 32 extra bytes per datagram: two datagrams totalling 200 bytes count as 264.
    st->current.bytes[direction] += bytes + 32 * datagrams;
    st->current.datagrams[direction] += datagrams;
    st->current.sizes[direction][mpSizeClass(size)] += datagrams;
}

// -------------------------------------------------------------------- send

int mpPacketSend(mpSession* s, std::uint8_t destination, const void* payload, int length, std::uint8_t flags,
                 std::uint32_t word, std::uint8_t channel, std::uint8_t sourceOverride)
{
    // An own index of 0 means there is no place in a session yet. mpPacketSendTo does not ask for
    // one and serves that stage.
    if (!s || s->suspended.load() || length <= 0 || s->state.load() == kMpClosed ||
        s->local.ownIndex == 0 || destination == s->local.ownIndex ||
        length > static_cast<int>(kMpMaxPayloadIn) || !payload)
        return -1;

    std::uint8_t d[kMpHeaderSize + 1024];
    std::uint8_t* body = d + kMpHeaderSize;
    std::size_t n = 0;
    // A plain body goes out uncompressed and uncomplemented, so the deflate flag must not survive
    // here.
    if (flags & MP_FLAG_PLAIN) {
        if (length >= 1024)
            return -1;
        std::memcpy(body, payload, static_cast<std::size_t>(length));
        n = static_cast<std::size_t>(length);
        flags &= static_cast<std::uint8_t>(~MP_FLAG_DEFLATE);
    } else {
        // Compression is tried whatever the caller's flags say, and the deflate flag then records
        // the outcome. A payload that does not compress goes out as it is if it is under 1024
        // bytes and is refused otherwise.
        n = deflateInto(payload, static_cast<std::size_t>(length), body, kMpMaxPayloadWire);
        if (n > 0) {
            flags |= MP_FLAG_DEFLATE;
        } else {
            if (length >= 1024)
                return -1;
            std::memcpy(body, payload, static_cast<std::size_t>(length));
            n = static_cast<std::size_t>(length);
            flags &= static_cast<std::uint8_t>(~MP_FLAG_DEFLATE);
        }
    }
    if (n >= 1024)
        return -1;
    // This path encrypts nothing. Left set, the flag would make the receiver try to decrypt the
    // body.
    flags &= static_cast<std::uint8_t>(~MP_FLAG_CIPHER);
    const bool plain = (flags & MP_FLAG_PLAIN) != 0;
    if (!plain)
        complement(body, n);

    const std::uint8_t source = sourceOverride ? sourceOverride : s->local.ownIndex;
    // Sequenced but unreliable traffic ignores the caller's word and takes the next session-wide
    // number. All recipients of one call get the same number, so a single peer may see gaps.
    if ((flags & MP_FLAG_SEQUENCED) && !(flags & MP_FLAG_RELIABLE))
        word = ++s->local.sequenced;
    // A plain datagram announces 10, an empty body. The receiver takes the body size from the
    // bytes that follow the header, and the check then covers the header alone.
    const std::uint16_t lengthField = plain ? 10 : static_cast<std::uint16_t>(n + 10);
    const bool numbered = (flags & (MP_FLAG_RELIABLE | MP_FLAG_ACK | MP_FLAG_SEQUENCED)) != 0;

    int sent = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        for (mpPeer& p : s->slots) {
            if (p.index == 0 || p.index == s->local.ownIndex)
                continue;
            if (destination != kMpDestAll && destination != p.index)
                continue;
            // The header is rebuilt for each recipient because unnumbered traffic carries that
            // peer's own lastSent in the word, which also changes the check.
            writeHeader(d, lengthField, source, destination, flags, channel, numbered ? word : p.lastSent);
            sealCheck(d, std::size_t(lengthField) + 2);
            s->socket.sendTo(d, n + kMpHeaderSize, p.address);
            ++sent;
        }
    }
    // The byte count covers every copy sent, while the size class comes from the payload length
    // before compression.
    if (sent > 0)
        mpStatsAdd(&s->stats, static_cast<std::uint32_t>((n + kMpHeaderSize) * sent),
                   static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(sent), 0);
    return static_cast<int>(n);
}

// Sends a session message to a bare address without consulting the peer table, as the join request
// and the search need. The word and channel are 0, so it carries no number to acknowledge.
int mpPacketSendTo(const void* payload, mpSession* s, const mpSockAddr& to, int length, std::uint8_t destination)
{
    if (!s || !payload || s->suspended.load() || s->state.load() == kMpClosed || length <= 0 ||
        length > static_cast<int>(kMpMaxPayloadIn))
        return -1;
    std::uint8_t d[kMpHeaderSize + 1024];
    std::uint8_t* body = d + kMpHeaderSize;
    std::uint8_t flags = MP_FLAG_SESSION;
    std::size_t n = deflateInto(payload, static_cast<std::size_t>(length), body, kMpMaxPayloadWire);
    if (n > 0) {
        flags |= MP_FLAG_DEFLATE;
    } else {
        if (length > static_cast<int>(kMpMaxPayloadWire))
            return -1;
        std::memcpy(body, payload, static_cast<std::size_t>(length));
        n = static_cast<std::size_t>(length);
    }
    complement(body, n);
    writeHeader(d, static_cast<std::uint16_t>(n + 10), s->local.ownIndex, destination, flags, 0, 0);
    sealCheck(d, n + kMpHeaderSize);
    s->socket.sendTo(d, n + kMpHeaderSize, to);
    mpStatsAdd(&s->stats, static_cast<std::uint32_t>(n + kMpHeaderSize), static_cast<std::uint32_t>(length), 1, 0);
    return static_cast<int>(n);
}

void mpSendAck(mpSession* s, std::uint8_t peer, std::uint32_t number)
{
    // The receiver acts on the word alone, but mpPacketSend refuses an empty payload, so sixteen
    // random bytes fill the body.
    std::uint8_t noise[16];
    for (std::uint8_t& b : noise)
        b = static_cast<std::uint8_t>(sysRandomNext(&s->random) >> 24);
    mpPacketSend(s, peer, noise, sizeof noise, MP_FLAG_SESSION | MP_FLAG_ACK, number, 0, 0);
}

// ----------------------------------------------------------------- channels

void mpChannelSet(int channel, mpChannelHandler* handler, mpSession* s)
{
    if (!s || channel < 0 || channel >= kMpChannelCount)
        return;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    s->channels[static_cast<std::size_t>(channel)] = handler;
    if (handler)
        handler->attach(channel, s);
}

void mpChannelClear(int channel, mpSession* s)
{
    if (!s || channel < 0 || channel >= kMpChannelCount)
        return;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    mpChannelHandler*& slot = s->channels[static_cast<std::size_t>(channel)];
    if (slot)
        slot->detach();
    slot = nullptr;
}

// Returns 1 when a handler took the payload. On 0 the caller leaves a reliable message
// unacknowledged and its number open. Handlers run under the peerLock that mpPacketReceive holds.
int mpChannelDispatch(int length, const std::uint8_t* datagram, mpSession* s)
{
    const int channel = datagram[7];
    if (channel >= kMpChannelCount)
        return 0;
    mpChannelHandler* h = s->channels[static_cast<std::size_t>(channel)];
    if (!h)
        return 0;
    h->receive(datagram[4], datagram + kMpHeaderSize, length - static_cast<int>(kMpHeaderSize));
    return 1;
}

// ------------------------------------------------------------------ receive

int mpPacketReceive(mpSession* s, std::uint8_t* d, int received, const mpSockAddr& from)
{
    // Dropped traffic still counts as received, with a size of 1 so that it falls into the
    // smallest class.
    auto drop = [&]() {
        mpStatsAdd(&s->stats, received > 0 ? static_cast<std::uint32_t>(received) : 0, 1, 1, 1);
        return 0;
    };
    if (received < static_cast<int>(kMpHeaderSize) || received > static_cast<int>(kMpReceiveBufferSize))
        return drop();
    const int lengthField = mpGet16(d);
    // A length below 10 would give a negative payload.
    if (lengthField < 10)
        return drop();
    // A field of 110 means a 100-byte body and needs at least 112 received bytes. Bytes beyond
    // that are the trailing part handled further down.
    int n = lengthField - 10;
    if (n >= 1024 || lengthField + 2 > received)
        return drop();
    std::uint8_t flags = d[6];
    const bool plain = (flags & MP_FLAG_PLAIN) != 0;
    if (plain && lengthField != 10)
        return drop();

    // Held to the end so that the peer pointers keep their meaning. The helpers and handlers
    // called below lock it again, which works because it is recursive.
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);

    // The check and the sender come before anything is relayed, so that
    // nobody can bounce damaged or foreign datagrams off this machine.
    const std::uint16_t check = mpGet16(d + 2);
    mpPut16(d + 2, 0);
    const std::uint16_t computed = mpPacketCrc16(static_cast<std::size_t>(lengthField) + 2, d);
    // Put back so that a relayed datagram leaves with its check intact.
    mpPut16(d + 2, check);
    if (check != computed)
        return drop();
    const std::uint32_t word = mpGet32(d + 8);
    const std::uint8_t source = d[4];
    const std::uint8_t destination = d[5];

    // A peer speaks only for itself: the source index must be the one
    // whose current address sent the datagram. The one exception is what
    // the host relays unchanged to a member, which comes from the host's
    // address with the first sender's index.
    mpPeer* peer = nullptr;
    if (mpPeer* claimed = mpPeerFind(s, source)) {
        if (mpAddrEqual(claimed->address, from)) {
            peer = claimed;
        } else if (s->local.ownIndex != 1) {
            const mpPeer* host = mpPeerFind(s, 1);
            if (host != nullptr && host != claimed && mpAddrEqual(host->address, from))
                peer = claimed;
        }
    }

    // A datagram for another known peer is passed on exactly as received, trailing bytes included,
    // if its sender was recognised. With no peer at that index it is processed here, as can happen
    // while the own index is still 0.
    if (destination != kMpDestAll && destination != kMpDestNone && destination != s->local.ownIndex) {
        mpPeer* target = mpPeerFind(s, destination);
        if (target && peer) {
            s->socket.sendTo(d, static_cast<std::size_t>(received), target->address);
            return 0;
        }
        if (target)
            return drop();
    }

    // Bytes past the counted length are the body of a plain datagram and voice data otherwise.
    // With 172 received and a length field of 110, 60 bytes of voice follow the 100-byte body.
    const int trailing = received - (lengthField + 2);
    if (peer && trailing > 0) {
        if (plain) {
            n = trailing;
            if (n > static_cast<int>(kMpMaxPayloadWire))
                return drop();
        } else {
            mpPeer* own = mpOwnPeer(s);
            if (!(peer->flags & kMpPeerMuted) && own && !(own->flags & kMpPeerVoiceOff) && s->voice)
                mpVoiceReceive(s->voice, peer->index, d + lengthField + 2, trailing);
        }
    } else if (plain) {
        n = trailing > 0 ? trailing : 0;
        if (n > static_cast<int>(kMpMaxPayloadWire))
            return drop();
    }

    std::uint8_t* body = d + kMpHeaderSize;
    // Undoes the transforms in the reverse order of sending: complement, then decryption, then
    // inflation. Each flag is cleared once its step is done, so d[6] ends up describing the body
    // as it now stands.
    if (!plain) {
        complement(body, static_cast<std::size_t>(n));
        if (flags & MP_FLAG_CIPHER) {
            std::uint8_t clear[1024];
            const int m = mpPacketDecrypt(&s->cipher, body, clear, n);
            if (m < 0)
                return drop();
            std::memcpy(body, clear, static_cast<std::size_t>(m));
            n = m;
            flags &= static_cast<std::uint8_t>(~MP_FLAG_CIPHER);
        }
        if (flags & MP_FLAG_DEFLATE) {
            // Kept per thread rather than on the stack, so concurrent receivers do not share it.
            static thread_local std::uint8_t inflated[kMpMaxPayloadIn];
            std::uint64_t produced = 0;
            if (!sysCompressUncompress(body, static_cast<std::uint64_t>(n), inflated, sizeof inflated, &produced))
                return drop();
            // The receive buffer leaves room for the largest inflated payload.
            if (produced + kMpHeaderSize > kMpReceiveBufferSize)
                return drop();
            std::memcpy(body, inflated, static_cast<std::size_t>(produced));
            n = static_cast<int>(produced);
            flags &= static_cast<std::uint8_t>(~MP_FLAG_DEFLATE);
        }
        d[6] = flags;
    }
    mpStatsAdd(&s->stats, static_cast<std::uint32_t>(received), static_cast<std::uint32_t>(n) + 12, 1, 1);

    if (flags & MP_FLAG_ACK) {
        if (!peer)
            return 0;
        // A peer being removed keeps its slot until it acknowledges the removal message, and this
        // is where it finally goes.
        if ((peer->flags & kMpPeerRemoving) && word == peer->removalNumber) {
            mpPeerRemove(s, peer->index);
            return 1;
        }
        // The counter moves only when a waiting message was really taken off the list, so a
        // repeated acknowledgement does not advance it twice.
        if (mpResendRemove(peer->index, &s->resend, word))
            ++peer->oldestUnacked;
        return 1;
    }

    std::uint32_t expected = 0;
    if (peer) {
        s->lastReceive = zqGetTimeMs();
        if (flags & MP_FLAG_SEQUENCED) {
            // Late and duplicate numbers are discarded, while gaps are accepted: after 7, a 9 is
            // taken and an 8 arriving later is dropped.
            if (word <= peer->lastSequenced)
                return 0;
            peer->lastSequenced = word;
        }
        expected = peer->lastReceived + 1;
        peer->lastHeard = zqGetTimeMs();
    }

    if (flags & MP_FLAG_RELIABLE) {
        if (!peer)
            return 0;
        // With lastReceived at 4, expected is 5. A 4 was already delivered, so its acknowledgement
        // is repeated without a second delivery; a 6 is ignored unacknowledged because 5 must come
        // first.
        if (word < expected) {
            mpSendAck(s, peer->index, word);
            return 1;
        }
        if (word > expected)
            return 0;
    }

    // From here on the field holds the whole size of the unpacked datagram, header included, and
    // no longer the wire value that leaves out two bytes.
    mpPut16(d, static_cast<std::uint16_t>(n + 12));

    if (flags & MP_FLAG_SESSION) {
        if (flags & MP_FLAG_RELIABLE) {
            // Too early for reliable session messages: returning without an acknowledgement leaves
            // the number open for a repeat.
            if (s->state.load() <= kMpJoinFailed)
                return 0;
            // The peer is known here, since reliable traffic without one returned above. A session
            // message is settled before dispatch, a channel message below only after a handler
            // took it.
            mpSendAck(s, peer->index, word);
            peer->lastReceived = expected;
        }
        mpSessionDispatch(s, d, from, peer);
        return 1;
    }

    if (!peer || d[7] >= kMpChannelCount)
        return 0;
    const int taken = mpChannelDispatch(n + 12, d, s);
    if (taken && (flags & MP_FLAG_RELIABLE) && word == expected) {
        mpSendAck(s, peer->index, word);
        peer->lastReceived = expected;
    }
    return taken;
}
