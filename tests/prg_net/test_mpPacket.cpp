// The datagram layer: check, cipher, statistics, send limits and the
// receive rules.
#include <cstdio>

#include <openssl/evp.h>

#include "test_mpNetFixture.h"

using namespace mptest;

namespace {

// Eight bytes: 0, 3, 7, 0 and then the number 1234. The session's answer keeps the leading 3 and
// whatever stands in byte 2, but has 1 in byte 3, so the tests can tell it from an echo of the
// request.
std::vector<std::uint8_t> pingRequest()
{
    std::vector<std::uint8_t> m = msg({0, 3, 7, 0}, 8);
    mpPut32(m.data() + 4, 1234);
    return m;
}

// The fixed seed gives the same bytes in each run. Random bytes do not shrink under deflate, which
// SendLimits needs to reach the size limit of an uncompressed payload.
std::vector<std::uint8_t> noise(std::size_t n, std::uint32_t seed)
{
    std::mt19937 r(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(r());
    return v;
}

// The key must hold at least 16 bytes, as AES-128 reads that many from its pointer. The padding
// adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; the 32 spare bytes of the buffer
// cover that.
std::vector<std::uint8_t> cbcEncrypt(const std::vector<std::uint8_t>& key, const std::vector<std::uint8_t>& plain)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const unsigned char iv[16] = {};
    std::vector<std::uint8_t> out(plain.size() + 32);
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv);
    // For 5 bytes this writes nothing yet (n1 is 0), as no block is full. The final call then
    // writes the padded block of 16, so the result's size is the sum of both counts.
    EVP_EncryptUpdate(ctx, out.data(), &n1, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2);  // PKCS #7 padding
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

}  // namespace

TEST(mpPacket, Crc16IsArc)
{
    const char* text = "123456789";
    // 0xBB3D is the published check value of CRC-16/ARC for these nine digits. An empty input
    // yields 0, and with length 0 a null pointer is accepted.
    EXPECT_EQ(mpPacketCrc16(9, reinterpret_cast<const std::uint8_t*>(text)), 0xBB3D);
    EXPECT_EQ(mpPacketCrc16(0, nullptr), 0);
}

TEST(mpPacket, DecryptChecksKeyAndPadding)
{
    mpCipherState cipher;
    std::uint8_t out[64];
    const std::vector<std::uint8_t> key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<std::uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};
    auto sealed = cbcEncrypt(key, hello);
    ASSERT_EQ(sealed.size(), 16u);
    // A fresh cipher state has no key, and that gets an error of its own, apart from bad padding.
    EXPECT_EQ(mpPacketDecrypt(&cipher, sealed.data(), out, 16), kMpCipherNoKey);
    cipher.key = key;
    cipher.decryptReady = true;
    // The result is the length of the text without its padding: 16 less 11 bytes gives 5.
    ASSERT_EQ(mpPacketDecrypt(&cipher, sealed.data(), out, 16), 5);
    EXPECT_EQ(std::memcmp(out, "hello", 5), 0);
    // A whole block of padding (16) is valid for CBC.
    auto full = cbcEncrypt(key, std::vector<std::uint8_t>(16, 'x'));
    EXPECT_EQ(mpPacketDecrypt(&cipher, full.data(), out, 32), 16);
    // Lengths that are no whole blocks and a wrong key are refused.
    EXPECT_EQ(mpPacketDecrypt(&cipher, sealed.data(), out, 15), kMpCipherBadPad);
    // One changed key bit turns the block into garbage, which shows as bad padding. The key is
    // changed in place and counts from the next call on, with no other step. Key and text are
    // fixed, so the outcome is the same in each run.
    cipher.key[0] ^= 1;
    EXPECT_EQ(mpPacketDecrypt(&cipher, sealed.data(), out, 16), kMpCipherBadPad);
}

TEST(mpPacket, StatisticsClassesAndRollover)
{
    // The clock has to be installed before rolloverTime is read, so that the start and the later
    // steps are on the same hand-moved time.
    FakeClock clock;
    EXPECT_EQ(mpSizeClass(1), 0);
    EXPECT_EQ(mpSizeClass(64), 1);
    EXPECT_EQ(mpSizeClass(255), 2);
    EXPECT_EQ(mpSizeClass(511), 3);
    EXPECT_EQ(mpSizeClass(1023), 4);
    EXPECT_EQ(mpSizeClass(5000), 5);
    mpTrafficStats st;
    st.rolloverTime = zqGetTimeMs();
    // The last argument tells the direction: 0 is sent, 1 is received. The total of 164 is the 100
    // bytes plus 64, which comes to 32 for each of the two datagrams; both are counted in size
    // class 1.
    mpStatsAdd(&st, 100, 100, 2, 0);
    EXPECT_EQ(st.current.bytes[0].load(), 164u);
    EXPECT_EQ(st.current.datagrams[0].load(), 2u);
    EXPECT_EQ(st.current.sizes[0][1].load(), 2u);
    // A call that adds nothing still gives the statistics a chance to roll over. No time has
    // passed yet, so the idle level stays 0.
    mpStatsAdd(&st, 0, 0, 0, 0);
    EXPECT_EQ(st.idle.load(), 0u);
    // A second without received bytes raises the idle level; one with
    // received bytes lowers it.
    clock.advance(1001);
    // 1001 ms have passed, so this call closes the second: its 164 bytes move to previous and
    // current starts again at 0. Those bytes were sent, not received, so the idle level still
    // rises to 1.
    mpStatsAdd(&st, 0, 0, 0, 0);
    EXPECT_EQ(st.idle.load(), 1u);
    EXPECT_EQ(st.previous.bytes[0].load(), 164u);
    EXPECT_EQ(st.current.bytes[0].load(), 0u);
    mpStatsAdd(&st, 10, 10, 1, 1);
    clock.advance(1001);
    mpStatsAdd(&st, 0, 0, 0, 0);
    EXPECT_EQ(st.idle.load(), 0u);
}

TEST(mpPacket, ShortLyingAndDamagedDatagramsAreDropped)
{
    Bare b;
    // The valid datagram that most cases below are made from by breaking one thing, so that each
    // drop has a single cause.
    const auto good = datagram(2, 1, MP_FLAG_SESSION, 0, 0, pingRequest());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> d;
    };
    std::vector<Case> cases;
    cases.push_back({"11 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 11)});
    // One byte more than the 1023 that SendLimits gets through uncompressed.
    auto big = datagram(2, 1, MP_FLAG_SESSION, 0, 0, std::vector<std::uint8_t>(1024, 1));
    cases.push_back({"1024 payload bytes", big});
    auto cut = good;
    // The length field still says 18 (8 payload bytes plus 10), but the last byte is gone.
    cut.pop_back();
    cases.push_back({"length beyond the datagram", cut});
    auto tiny = good;
    mpPut16(tiny.data(), 9);
    // The check is computed with its own two bytes at zero, as datagram() does, so they are
    // cleared first. The length field does not count its own two bytes: 9 stands for 11 bytes,
    // which is what the new check covers. With a stale check the datagram would be dropped for
    // that instead of its length.
    mpPut16(tiny.data() + 2, 0);
    mpPut16(tiny.data() + 2, mpPacketCrc16(11, tiny.data()));
    cases.push_back({"length field below 10", tiny});
    cases.push_back({"bad check", datagram(2, 1, MP_FLAG_SESSION, 0, 0, pingRequest(), false)});
    auto inflated = good;
    inflated[6] |= MP_FLAG_DEFLATE;  // not a zlib stream
    mpPut16(inflated.data() + 2, 0);
    // The check is renewed after the flag was set, so the datagram gets as far as the inflating
    // and fails there.
    mpPut16(inflated.data() + 2, mpPacketCrc16(inflated.size(), inflated.data()));
    cases.push_back({"bad zlib stream", inflated});
    for (const Case& c : cases) {
        EXPECT_EQ(b.fromPeer(c.d), 0) << c.what;
        Parsed p;
        EXPECT_FALSE(b.next(&p, 20)) << c.what;
    }
    // The same session still answers the untouched datagram, so the drops above came from the
    // damage and left the session working.
    EXPECT_EQ(b.fromPeer(good), 1);
    Parsed answer;
    ASSERT_TRUE(b.next(&answer));
    EXPECT_EQ(mpGet16(answer.payload.data()), 3);
    EXPECT_EQ(answer.payload[3], 1);
}

TEST(mpPacket, PlainDatagramCarriesItsPayloadOutsideTheCheck)
{
    Bare b;
    auto d = datagram(2, 1, MP_FLAG_SESSION | MP_FLAG_PLAIN, 0, 0, pingRequest());
    // An ordinary datagram with these 8 payload bytes would say 18; a plain one says 10 whatever
    // it carries.
    EXPECT_EQ(mpGet16(d.data()), 10);
    // The payload is not covered: changing it keeps the datagram valid.
    d[kMpHeaderSize + 2] = 9;
    EXPECT_EQ(b.fromPeer(d), 1);
    Parsed answer;
    ASSERT_TRUE(b.next(&answer));
    EXPECT_EQ(answer.payload[2], 9);
}

TEST(mpPacket, DatagramsForAnotherPeerAreRelayedOnlyFromKnownSenders)
{
    Bare b;
    RawSocket third, stranger;
    mpPeerAdd(&b.s, 3, "Three", third.address());
    const auto forThree = datagram(2, 3, MP_FLAG_SESSION, 0, 0, pingRequest());
    // Here 0 means that the session did not take the datagram for itself, not that it was lost:
    // peer 3 receives it byte for byte, with 2 still as its source.
    EXPECT_EQ(b.fromPeer(forThree), 0);
    std::vector<std::uint8_t> got;
    mpSockAddr from{};
    ASSERT_TRUE(third.receive(&got, &from));
    EXPECT_EQ(got, forThree);
    // Nobody outside the table can bounce datagrams off this machine.
    EXPECT_EQ(b.feed(forThree, stranger.address()), 0);
    EXPECT_FALSE(third.receive(&got, &from, 50));
    // Index 4 is not in the table: handled here.
    EXPECT_EQ(b.fromPeer(datagram(2, 4, MP_FLAG_SESSION, 0, 0, pingRequest())), 1);
    Parsed answer;
    EXPECT_TRUE(b.next(&answer));
}

// A member's datagram counts as its own only: one claiming another peer's
// index is taken from no one. Only the host's address may carry another
// peer's index to a member, as the host relays datagrams unchanged.
TEST(mpPacket, APeerSpeaksOnlyForItselfExceptWhatTheHostRelays)
{
    const auto payload = msg({7, 7, 7});
    {
        Bare host;
        RawSocket third;
        mpPeerAdd(&host.s, 3, "Three", third.address());
        // Declared after the session, so it is destroyed first and can still take itself off the
        // channel if an ASSERT leaves the block early.
        Sink sink;
        mpChannelSet(5, &sink, &host.s);
        EXPECT_EQ(host.fromPeer(datagram(3, 1, 0, 5, 0, payload)), 0) << "peer 2 speaking as peer 3";
        EXPECT_EQ(host.feed(datagram(2, 1, 0, 5, 0, payload), third.address()), 0) << "peer 3 speaking as peer 2";
        EXPECT_EQ(host.fromPeer(datagram(1, 1, 0, 5, 0, payload)), 0) << "a member speaking as the host";
        EXPECT_EQ(sink.count(), 0u);
        EXPECT_EQ(host.fromPeer(datagram(2, 1, 0, 5, 0, payload)), 1);
        EXPECT_EQ(host.feed(datagram(3, 1, 0, 5, 0, payload), third.address()), 1);
        ASSERT_EQ(sink.count(), 2u);
        EXPECT_EQ(sink.sources[0], 2);
        EXPECT_EQ(sink.sources[1], 3);
        // A spoofed acknowledgement frees nothing of the peer it names.
        ASSERT_EQ(mpSendReliable(&host.s, 3, "abc", 3), 1);
        const auto ack = datagram(3, 1, MP_FLAG_SESSION | MP_FLAG_ACK, 0, 1, std::vector<std::uint8_t>(16, 0));
        EXPECT_EQ(host.fromPeer(ack), 0);
        EXPECT_EQ(mpResendCount(&host.s.resend), 1);
        mpChannelClear(5, &host.s);
    }
    {
        // Here the raw socket plays the host (index 1) and the session is peer 2, so fromPeer()
        // feeds from the host's address.
        Bare member(false);
        RawSocket third;
        mpPeerAdd(&member.s, 3, "Three", third.address());
        Sink sink;
        mpChannelSet(5, &sink, &member.s);
        EXPECT_EQ(member.feed(datagram(1, 2, 0, 5, 0, payload), third.address()), 0) << "peer 3 speaking as the host";
        EXPECT_EQ(sink.count(), 0u);
        // Relayed by the host: from the host's address, with peer 3's index.
        EXPECT_EQ(member.fromPeer(datagram(3, 2, 0, 5, 0, payload)), 1);
        EXPECT_EQ(member.feed(datagram(3, 2, 0, 5, 0, payload), third.address()), 1);
        ASSERT_EQ(sink.count(), 2u);
        // The handler sees the index from the header, so peer 3 is the source both by way of the
        // host and directly.
        EXPECT_EQ(sink.sources[0], 3);
        EXPECT_EQ(sink.sources[1], 3);
        mpChannelClear(5, &member.s);
    }
}

TEST(mpPacket, ReliableRepeatsAreAcknowledgedAndGapsDropped)
{
    Bare b;
    Sink sink;
    mpChannelSet(5, &sink, &b.s);
    const auto first = datagram(2, 1, MP_FLAG_RELIABLE, 5, 1, msg({1, 2, 3}));
    EXPECT_EQ(b.fromPeer(first), 1);
    Parsed ack;
    ASSERT_TRUE(b.next(&ack));
    EXPECT_EQ(ack.flags & (MP_FLAG_ACK | MP_FLAG_SESSION), MP_FLAG_ACK | MP_FLAG_SESSION);
    EXPECT_EQ(ack.word, 1u);
    EXPECT_EQ(ack.payload.size(), 16u);
    // The same number again: acknowledged again, not delivered twice.
    EXPECT_EQ(b.fromPeer(first), 1);
    // The repeat is answered because the first acknowledgement may have been lost; without an
    // answer the sender would go on repeating.
    ASSERT_TRUE(b.next(&ack));
    EXPECT_EQ(ack.word, 1u);
    EXPECT_EQ(sink.count(), 1u);
    // A gap: dropped without an answer.
    EXPECT_EQ(b.fromPeer(datagram(2, 1, MP_FLAG_RELIABLE, 5, 3, msg({9}))), 0);
    EXPECT_FALSE(b.next(&ack, 50));
    // The dropped 3 did not move the expected number, so 2 is still the next one taken.
    EXPECT_EQ(b.fromPeer(datagram(2, 1, MP_FLAG_RELIABLE, 5, 2, msg({4}))), 1);
    EXPECT_EQ(sink.count(), 2u);
    // A channel without a handler does not take a reliable message, and
    // nothing is acknowledged, so it comes again.
    b.next(&ack);
    // 3 is now the number due, so the refusal comes only from channel 6 having no handler. The
    // acknowledgement of 2 was read off just before; otherwise the silence check below would find
    // it.
    EXPECT_EQ(b.fromPeer(datagram(2, 1, MP_FLAG_RELIABLE, 6, 3, msg({4}))), 0);
    EXPECT_FALSE(b.next(&ack, 50));
    // Sequenced: only newer numbers pass.
    EXPECT_EQ(b.fromPeer(datagram(2, 1, MP_FLAG_SEQUENCED, 5, 10, msg({5}))), 1);
    // Sequenced numbers may skip ahead, as the 10 just did, but an equal one is refused. The sink
    // thus holds three messages: reliable 1 and 2, and this 10 once.
    EXPECT_EQ(b.fromPeer(datagram(2, 1, MP_FLAG_SEQUENCED, 5, 10, msg({5}))), 0);
    EXPECT_EQ(sink.count(), 3u);
    mpChannelClear(5, &b.s);
    EXPECT_TRUE(sink.detached);
}

TEST(mpPacket, AcknowledgementsFreeResendsOnlyFromKnownAddresses)
{
    Bare b;
    RawSocket stranger;
    ASSERT_EQ(mpSendReliable(&b.s, 2, "abc", 3), 1);
    EXPECT_EQ(mpResendCount(&b.s.resend), 1);
    const auto ack = datagram(2, 1, MP_FLAG_SESSION | MP_FLAG_ACK, 0, 1, std::vector<std::uint8_t>(16, 0));
    // The index in the header is right; only the address is unknown, and that is enough for the
    // message to stay queued.
    EXPECT_EQ(b.feed(ack, stranger.address()), 0);
    EXPECT_EQ(mpResendCount(&b.s.resend), 1);
    EXPECT_EQ(b.fromPeer(ack), 1);
    EXPECT_EQ(mpResendCount(&b.s.resend), 0);
    // The oldest unacknowledged number moves to the one after the acknowledged 1.
    EXPECT_EQ(mpPeerFind(&b.s, 2)->oldestUnacked, 2u);
}

TEST(mpPacket, SendLimits)
{
    Bare b;
    Parsed p;
    const auto wild = noise(1023, 1);
    // The result is the number of payload bytes sent. Noise does not compress, so it goes out as
    // it is, without the deflate flag.
    ASSERT_EQ(mpPacketSend(&b.s, 2, wild.data(), 1023, MP_FLAG_SESSION, 0, 0, 0), 1023);
    ASSERT_TRUE(b.next(&p));
    EXPECT_EQ(p.flags & MP_FLAG_DEFLATE, 0);
    EXPECT_EQ(p.payload, wild);
    const auto wider = noise(1024, 2);
    EXPECT_EQ(mpPacketSend(&b.s, 2, wider.data(), 1024, MP_FLAG_SESSION, 0, 0, 0), -1);
    std::vector<std::uint8_t> zeros(4909, 0);
    // The size before compression has a limit of its own: 4909 zeros are refused although they
    // would shrink to almost nothing, while 4908 pass.
    EXPECT_EQ(mpPacketSend(&b.s, 2, zeros.data(), 4909, MP_FLAG_SESSION, 0, 0, 0), -1);
    // For a compressed payload the result is the compressed size, hence below 100; next() inflates
    // it back to 4908 bytes.
    const int n = mpPacketSend(&b.s, 2, zeros.data(), 4908, MP_FLAG_SESSION, 0, 0, 0);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 100);
    ASSERT_TRUE(b.next(&p));
    EXPECT_EQ(p.payload.size(), 4908u);
    // Plain payloads are bounded as well.
    EXPECT_EQ(mpPacketSend(&b.s, 2, zeros.data(), 1024, MP_FLAG_PLAIN, 0, 0, 0), -1);
    // Nothing to oneself, nothing while suspended.
    EXPECT_EQ(mpPacketSend(&b.s, 1, zeros.data(), 10, 0, 0, 0, 0), -1);
    // Suspension stops sending by index as well as sending straight to an address.
    b.s.suspended = 1;
    EXPECT_EQ(mpPacketSend(&b.s, 2, zeros.data(), 10, 0, 0, 0, 0), -1);
    EXPECT_EQ(mpPacketSendTo(zeros.data(), &b.s, b.peer.address(), 10, 2), -1);
}

TEST(mpPacket, CipheredPayloadIsDecryptedWithTheSessionKey)
{
    Bare b;
    b.s.cipher.key.assign(16, 7);
    b.s.cipher.decryptReady = true;
    const auto sealed = cbcEncrypt(b.s.cipher.key, pingRequest());
    // The payload is encrypted first and complemented by datagram() afterwards, so the receiver
    // has to undo the complement before it decrypts. The 8 request bytes became one block of 16.
    auto d = datagram(2, 1, MP_FLAG_SESSION | MP_FLAG_CIPHER, 0, 0, sealed);
    EXPECT_EQ(b.fromPeer(d), 1);
    Parsed answer;
    ASSERT_TRUE(b.next(&answer));
    EXPECT_EQ(mpGet16(answer.payload.data()), 3);
    b.s.cipher.key.assign(16, 8);
    // The very same datagram, so its check still holds; only the changed key makes it fail.
    EXPECT_EQ(b.fromPeer(d), 0);
}

TEST(mpPacket, Sha256AndHmacMatchTheStandardVectors)
{
    auto hex = [](const std::uint8_t* d) {
        std::string s;
        // Two hex digits and the terminating zero that snprintf writes.
        char b[3];
        for (std::size_t i = 0; i < kMpDigestSize; ++i) {
            std::snprintf(b, sizeof b, "%02x", d[i]);
            s += b;
        }
        return s;
    };
    std::uint8_t digest[kMpDigestSize];
    ASSERT_EQ(mpHmac::hash("abc", 3, digest), kMpShaOk);
    EXPECT_EQ(hex(digest), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231, test case 2.
    const char* data = "what do ya want for nothing?";
    ASSERT_EQ(mpHmac::hmac(data, std::strlen(data), "Jefe", 4, digest), kMpShaOk);
    EXPECT_EQ(hex(digest), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Input after the result was taken is refused.
    mpSha256 sha;
    sha.update("a", 1);
    ASSERT_EQ(sha.final(digest), kMpShaOk);
    EXPECT_EQ(sha.update("b", 1), kMpShaStateError);
    // The state is already finished here, yet the null pointer is what gets reported, so it is
    // tested before the state.
    EXPECT_EQ(sha.final(nullptr), kMpShaNull);
    std::uint8_t other[kMpDigestSize];
    std::memcpy(other, digest, sizeof other);
    EXPECT_TRUE(mpHmac::equal(digest, other, kMpDigestSize));
    // One bit in the last of the 32 bytes: the comparison must reach the very end to see it.
    other[31] ^= 1;
    EXPECT_FALSE(mpHmac::equal(digest, other, kMpDigestSize));
}
