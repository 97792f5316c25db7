// Discovery, ping, reachability probes, reliable delivery, link quality,
// and the socket helpers and suspend rule of the service step.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "prg/observe/observe.h"
#include "test_mpNetFixture.h"

using namespace mptest;

namespace {

std::vector<std::uint8_t> searchRequest(const std::uint8_t* identity)
{
    auto m = msg({0, 1}, 16);
    mpPut32(m.data() + 4, 0);
    std::memcpy(m.data() + 8, identity, 8);
    return m;
}

// Another loopback address (127.0.0.n): a second machine as seen by the
// session. Nothing sent there leaves this machine.
mpSockAddr elsewhere(std::uint8_t n, std::uint16_t port)
{
    return mpSockAddr{pf::netToNet32(0x7F000000u | n), port};
}

bool lost = false;
bool lostQuery()
{
    return lost;
}

}  // namespace

TEST(mpLink, TheHostAnswersSearchesButNotItsOwn)
{
    LoopbackSettings settings;
    Bare b;
    RawSocket searcher;
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, searchRequest(b.s.joinRequest + 8)), searcher.address());
    std::vector<std::uint8_t> d;
    mpSockAddr from{};
    EXPECT_FALSE(searcher.receive(&d, &from, 50));
    const std::uint8_t other[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, searchRequest(other)), searcher.address());
    ASSERT_TRUE(searcher.receive(&d, &from));
    EXPECT_EQ(from.port, b.port);
    // Another version is not answered; a closed game neither.
    auto wrong = searchRequest(other);
    mpPut32(wrong.data() + 4, 0x01000000);
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, wrong), searcher.address());
    EXPECT_FALSE(searcher.receive(&d, &from, 50));
    b.s.openFlag = 0;
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, searchRequest(other)), searcher.address());
    EXPECT_FALSE(searcher.receive(&d, &from, 50));
}

TEST(mpLink, PingAnswerOfTheSameMillisecondCountsOne)
{
    FakeClock clock;
    Bare b;
    auto answer = msg({0, 3, 4, 1}, 8);
    mpPut32(answer.data() + 4, zqGetTimeMs());
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, answer));
    EXPECT_EQ(b.s.pingRing[4][1], 1u);
    EXPECT_EQ(mpPeerFind(&b.s, 2)->rtt, 1);
    mpPut32(answer.data() + 4, zqGetTimeMs() - 250);
    answer[2] = 54;  // taken modulo 50
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, answer));
    EXPECT_EQ(b.s.pingRing[4][1], 250u);
    EXPECT_EQ(mpLinkQuality(&b.s), 1);
    mpPeerFind(&b.s, 2)->rtt = 150;
    EXPECT_EQ(mpLinkQuality(&b.s), 2);
    b.s.stats.idle = 9;
    EXPECT_EQ(mpLinkQuality(&b.s), 0);
}

TEST(mpLink, PingAndProbeAnswersAreRateLimited)
{
    FakeClock clock;
    Bare b;
    RawSocket stranger;
    for (int i = 0; i < 300; ++i)
        b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 3, 1, 0}, 8)), stranger.address());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(stranger.drain(), kMpAnswerLimitPerSecond);
    clock.advance(1000);
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 3, 1, 0}, 8)), stranger.address());
    std::vector<std::uint8_t> d;
    mpSockAddr from{};
    EXPECT_TRUE(stranger.receive(&d, &from));
}

TEST(mpLink, AMemberReachableOnlyPrivatelySwitchesToItsPrivateAddress)
{
    FakeClock clock;
    Bare b;
    mpLocalAddress saved = mpLocalAddressGet();
    mpLocalAddressGet().address[0] = loopback();
    RawSocket closedPublic;  // its port stands for an address that never answers
    const std::uint16_t publicPort = closedPublic.port;
    mpPeer* peer = mpPeerFind(&b.s, 2);
    peer->address = at(publicPort);
    mpProbeSend(&b.s, &peer->link, loopback(), publicPort, loopback(), b.peer.port, true);
    Parsed probe;
    ASSERT_TRUE(b.next(&probe));
    EXPECT_EQ(mpGet16(probe.payload.data()), 4);
    EXPECT_EQ(peer->link.localState, 1);
    // A probe from another address and port, though it names the member, is
    // ignored.
    RawSocket other;
    b.feed(datagram(2, 1, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 2}, 12)), elsewhere(3, other.port));
    EXPECT_EQ(peer->link.localState, 1);
    EXPECT_EQ(peer->link.remoteState, 0);
    EXPECT_EQ(peer->link.publicPort, publicPort);
    // The member's probe arrives from its private address.
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 2}, 12)));
    EXPECT_EQ(peer->link.localState, 2);
    EXPECT_EQ(peer->link.remoteState, 2);
    EXPECT_EQ(mpLinkState(peer->link), 1);
    Parsed answer;
    bool sawAnswer = false;
    while (b.next(&answer, 50))
        sawAnswer = sawAnswer || (mpGet16(answer.payload.data()) == 4 && (answer.payload[2] & 2));
    EXPECT_TRUE(sawAnswer);
    b.s.state = kMpHosting;
    mpKeepAliveStep(&b.s);
    EXPECT_TRUE(mpAddrEqual(peer->address, b.peer.address()));
    mpLocalAddressGet() = saved;
}

TEST(mpLink, ProbingGivesUpAfterFifteenSeconds)
{
    FakeClock clock;
    Bare b;
    mpPeer* peer = mpPeerFind(&b.s, 2);
    mpProbeSend(&b.s, &peer->link, loopback(), b.peer.port, pf::kNetAddressNone, 0, true);
    b.peer.drain();
    // The step that gives up sends one more probe when the last is more
    // than 7000 ms old; it carries the failed state and starts nothing again.
    clock.advance(15001);
    mpProbeStep(&b.s, &peer->link);
    EXPECT_EQ(peer->link.localState, 4);
    EXPECT_EQ(mpLinkState(peer->link), -1);
    Parsed p;
    ASSERT_TRUE(b.next(&p));
    EXPECT_EQ(mpGet16(p.payload.data()), 4);
    EXPECT_EQ(p.payload[2], 1);
    EXPECT_EQ(p.payload[3], 4);
    EXPECT_EQ(peer->link.localState, 4);
    clock.advance(8000);
    mpProbeStep(&b.s, &peer->link);
    EXPECT_FALSE(b.next(&p, 30));

    // Probing that sent its last probe 300 ms before giving up sends none.
    mpLinkReset(&peer->link);
    mpProbeSend(&b.s, &peer->link, loopback(), b.peer.port, pf::kNetAddressNone, 0, true);
    clock.advance(14701);
    peer->link.lastProbe = zqGetTimeMs();
    b.peer.drain();
    clock.advance(300);
    mpProbeStep(&b.s, &peer->link);
    EXPECT_EQ(peer->link.localState, 4);
    EXPECT_FALSE(b.next(&p, 30));
}

TEST(mpLink, AMemberBehindAPortRewritingRouterIsReachedAtItsSeenPort)
{
    FakeClock clock;
    Bare b;
    mpPeer* peer = mpPeerFind(&b.s, 2);
    // The member announced a port its router does not keep: its datagrams
    // come from the raw socket's port instead.
    RawSocket closed;
    const std::uint16_t announced = closed.port;
    peer->address = at(announced);
    mpProbeSend(&b.s, &peer->link, loopback(), announced, pf::kNetAddressNone, 0, true);
    b.peer.drain();
    // Its first probe carries no index (it knows none yet): found by the
    // address alone, and the port it came from becomes the public and the
    // chosen port.
    b.fromPeer(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 3}, 12)));
    EXPECT_EQ(peer->link.publicPort, b.peer.port);
    EXPECT_EQ(peer->link.chosenPort, b.peer.port);
    EXPECT_EQ(peer->link.localState, 3);
    EXPECT_EQ(peer->link.remoteState, 3);
    Parsed answer;
    ASSERT_TRUE(b.next(&answer));
    EXPECT_EQ(mpGet16(answer.payload.data()), 4);
    EXPECT_EQ(answer.payload[2], 3);
    EXPECT_EQ(answer.payload[4], 3);
    EXPECT_EQ(peer->link.exchanges, 1u);
    // Both sides reached: the member is known at that port from now on.
    b.s.state = kMpHosting;
    mpKeepAliveStep(&b.s);
    EXPECT_TRUE(mpAddrEqual(peer->address, b.peer.address()));
    auto ping = msg({0, 3, 4, 1}, 8);
    mpPut32(ping.data() + 4, zqGetTimeMs() - 30);
    b.feed(datagram(2, 1, MP_FLAG_SESSION, 0, 0, ping), at(announced));
    EXPECT_EQ(peer->rtt, 0);
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, ping));
    EXPECT_EQ(peer->rtt, 30);
}

TEST(mpLink, AProbeFromAMemberNotYetAnnouncedLeavesTheOtherPeersAlone)
{
    FakeClock clock;
    Bare b(false);
    mpPeer* host = mpPeerFind(&b.s, 1);
    // The member list started probing towards the host; the host's own probe
    // reaches the link.
    mpProbeSend(&b.s, &host->link, loopback(), b.peer.port, pf::kNetAddressNone, 0, true);
    b.fromPeer(datagram(1, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 3}, 12)));
    ASSERT_EQ(mpLinkState(host->link), 1);
    b.peer.drain();

    // A newcomer on the same machine (index 3) already has the member list
    // and probes here before the host's announcement of it has arrived.
    RawSocket newcomer;
    b.feed(datagram(3, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 3}, 12)), newcomer.address());
    EXPECT_EQ(host->link.publicPort, b.peer.port);
    EXPECT_EQ(host->link.chosenPort, b.peer.port);
    EXPECT_EQ(host->link.remoteState, 3);
    EXPECT_EQ(newcomer.drain(), 0);
    mpKeepAliveStep(&b.s);
    EXPECT_TRUE(mpAddrEqual(host->address, b.peer.address()));

    // So the host is still known by its address and its announcement is
    // taken.
    auto announce = msg({0, 8}, 76);
    mpPutRaw16(announce.data() + 2, newcomer.port);
    announce[4] = 3;
    std::memcpy(announce.data() + 8, "Bert", 4);
    mpPutRaw32(announce.data() + 40, loopback());
    EXPECT_EQ(b.fromPeer(datagram(1, kMpDestAll, MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, 1, announce)), 1);
    mpPeer* bert = mpPeerFind(&b.s, 3);
    ASSERT_NE(bert, nullptr);
    EXPECT_EQ(bert->name, "Bert");
    EXPECT_TRUE(mpAddrEqual(bert->address, newcomer.address()));
    EXPECT_EQ(mpPeerFind(&b.s, 1)->lastReceived, 1u);

    // From now on its probes reach its own record.
    newcomer.drain();
    b.feed(datagram(3, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 1}, 12)), newcomer.address());
    EXPECT_EQ(bert->link.localState, 3);
    EXPECT_EQ(bert->link.remoteState, 1);
    EXPECT_EQ(host->link.publicPort, b.peer.port);
    EXPECT_GT(newcomer.drain(), 0);
}

TEST(mpLink, ProbesAreTakenByAddressOrByPort)
{
    FakeClock clock;
    Bare b;
    mpPeer* peer = mpPeerFind(&b.s, 2);
    const mpSockAddr publicPair = elsewhere(2, b.peer.port);
    const mpSockAddr privatePair = b.peer.address();
    RawSocket third;
    mpProbeSend(&b.s, &peer->link, publicPair.address, publicPair.port, privatePair.address, privatePair.port,
                true);
    // Another address at the public port: taken (the member's view is
    // noted), but it reaches nothing and chooses nothing.
    b.feed(datagram(2, 1, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 1}, 12)), elsewhere(5, publicPair.port));
    EXPECT_EQ(peer->link.remoteState, 1);
    EXPECT_EQ(peer->link.localState, 1);
    EXPECT_EQ(peer->link.chosenAddr, publicPair.address);
    // Reached at the private pair.
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 1}, 12)));
    EXPECT_EQ(peer->link.localState, 2);
    EXPECT_EQ(peer->link.chosenAddr, privatePair.address);
    EXPECT_EQ(peer->link.chosenPort, privatePair.port);
    // The public address from another port moves the public port; the
    // chosen private pair keeps its own port.
    b.feed(datagram(2, 1, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 2}, 12)), elsewhere(2, third.port));
    EXPECT_EQ(peer->link.publicPort, third.port);
    EXPECT_EQ(peer->link.chosenAddr, privatePair.address);
    EXPECT_EQ(peer->link.chosenPort, privatePair.port);
    EXPECT_EQ(peer->link.localState, 2);
    EXPECT_EQ(peer->link.remoteState, 2);
    // Neither address nor port of the member: ignored.
    b.feed(datagram(2, 1, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 0}, 12)), elsewhere(6, freePort()));
    EXPECT_EQ(peer->link.remoteState, 2);
}

TEST(mpLink, ReliableMessagesWaitForTheirPredecessor)
{
    FakeClock clock;
    Bare b;
    ASSERT_EQ(mpSendReliable(&b.s, 2, "one", 3), 1);
    ASSERT_EQ(mpSendReliable(&b.s, 2, "two", 3), 2);
    ASSERT_EQ(mpSendReliable(&b.s, 2, "six", 3), 3);
    clock.advance(1);
    mpResendStep(&b.s);
    Parsed p;
    ASSERT_TRUE(b.next(&p));
    EXPECT_EQ(p.word, 1u);
    EXPECT_EQ(p.flags & MP_FLAG_RELIABLE, MP_FLAG_RELIABLE);
    clock.advance(50);
    mpResendStep(&b.s);
    EXPECT_FALSE(b.next(&p, 30));
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION | MP_FLAG_ACK, 0, 1, std::vector<std::uint8_t>(16, 0)));
    clock.advance(1);
    mpResendStep(&b.s);
    ASSERT_TRUE(b.next(&p));
    EXPECT_EQ(p.word, 2u);
    EXPECT_EQ(std::string(p.payload.begin(), p.payload.end()), "two");
}

TEST(mpLink, AnUnansweredMessageRaisesEventElevenAfterElevenSends)
{
    FakeClock clock;
    Bare b;
    events(&b.s);
    ASSERT_EQ(mpSendReliable(&b.s, 2, "hello", 5), 1);
    int sent = 0;
    for (int step = 0; step < 11; ++step) {
        clock.advance(3201);
        mpResendStep(&b.s);
        Parsed p;
        while (b.next(&p, 20))
            ++sent;
    }
    EXPECT_EQ(sent, 11);
    EXPECT_TRUE(events(&b.s).empty());
    clock.advance(3201);
    mpResendStep(&b.s);
    auto list = events(&b.s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, kMpEventNoAck);
    EXPECT_EQ(list[0].first, 2u);
    // The next round starts at delay 0.
    clock.advance(1);
    mpResendStep(&b.s);
    Parsed p;
    EXPECT_TRUE(b.next(&p));
}

TEST(mpLink, AFullResendRingUsesNoNumberItCannotStore)
{
    Bare b;
    for (int i = 0; i < kMpResendEntries; ++i)
        ASSERT_EQ(mpSendReliable(&b.s, 2, "x", 1), i + 1);
    EXPECT_EQ(mpSendReliable(&b.s, 2, "y", 1), -1);
    EXPECT_EQ(mpPeerFind(&b.s, 2)->lastSent, static_cast<std::uint32_t>(kMpResendEntries));
    // One freed entry anywhere in the ring takes the next message.
    ASSERT_TRUE(mpResendRemove(2, &b.s.resend, 17));
    EXPECT_EQ(mpSendReliable(&b.s, 2, "z", 1), kMpResendEntries + 1);
}

TEST(mpLink, SilentMembersAreReportedEveryStep)
{
    FakeClock clock;
    Bare b;
    events(&b.s);
    clock.advance(10001);
    b.s.lastReceive = zqGetTimeMs();
    // Posted every step; a repeat of the newest queued event is not queued.
    for (int i = 0; i < 5; ++i)
        mpKeepAliveStep(&b.s);
    auto list = events(&b.s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, kMpEventSilent);
    EXPECT_EQ(list[0].first, 2u);
    // Once taken, the next step reports the member again.
    mpKeepAliveStep(&b.s);
    list = events(&b.s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, kMpEventSilent);
    clock.advance(5001);
    mpKeepAliveStep(&b.s);
    list = events(&b.s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, kMpEventLost);
    EXPECT_EQ(mpPeerCount(b.s.slots), 1);
}

TEST(mpLink, SocketHelpers)
{
    EXPECT_EQ(mpChooseOwnAddress({loopback()}), pf::kNetAddressNone);
    EXPECT_EQ(mpChooseOwnAddress({}), pf::kNetAddressNone);
    EXPECT_EQ(mpChooseOwnAddress({loopback(), 0x0A00A8C0u}), 0x0A00A8C0u);
    int error = -1;
    EXPECT_EQ(mpResolveHost("127.0.0.1", &error), loopback());
    EXPECT_EQ(error, 0);
    EXPECT_EQ(mpResolveHost("", &error), pf::kNetAddressNone);
    EXPECT_EQ(error, 1);
    char text[64];
    mpAddrText(at(0), text);
    EXPECT_STREQ(text, "127.0.0.1");
    char small[4];
    mpStrCopy(small, "abcdef", sizeof small);
    EXPECT_STREQ(small, "abc");

    // Look-ups completed by the window message keep the others in order.
    const std::uint32_t errors[] = {0, 11001, 11002, 11003, 11004, 12000};
    const int expected[] = {0, 1, 4, 3, 2, 5};
    std::vector<mpLookupRequest*> made;
    for (std::uint32_t i = 0; i < 6; ++i) {
        auto* r = new mpLookupRequest;
        r->handle = 100 + i;
        r->hostEntry = {0x01020304u};
        mpLookupList().push_back(r);
        made.push_back(r);
    }
    for (std::uint32_t i = 0; i < 6; ++i) {
        mpLookupComplete(errors[i] << 16, 100 + i);
        EXPECT_EQ(made[i]->done, 1);
        EXPECT_EQ(made[i]->error, expected[i]);
        EXPECT_EQ(made[i]->result, i == 0 ? 0x01020304u : pf::kNetAddressNone);
        EXPECT_EQ(mpLookupList().size(), 5 - i);
    }
    for (mpLookupRequest* r : made)
        delete r;
}

TEST(mpLink, ALostDeviceSuspendsSendingAfterFiveSeconds)
{
    FakeClock clock;
    Bare b;
    mpSetLostDeviceQuery(&lostQuery);
    lost = true;
    mpNetLoop(&b.s);
    clock.advance(4999);
    mpNetLoop(&b.s);
    EXPECT_EQ(b.s.suspended.load(), 0);
    clock.advance(2);
    mpNetLoop(&b.s);
    EXPECT_EQ(b.s.suspended.load(), 1);
    EXPECT_EQ(mpPacketSend(&b.s, 2, "x", 1, 0, 0, 0, 0), -1);
    lost = false;
    mpNetLoop(&b.s);
    EXPECT_EQ(b.s.suspended.load(), 0);
    EXPECT_GT(mpPacketSend(&b.s, 2, "x", 1, 0, 0, 0, 0), 0);
    mpSetLostDeviceQuery(nullptr);
}

TEST(mpLink, TimersRunWhenDue)
{
    FakeClock clock;
    Bare b;
    static int calls = 0;
    calls = 0;
    ASSERT_TRUE(mpTimerAdd(&b.s, 7, 100, [](std::uint32_t, std::uint32_t) { ++calls; }, nullptr));
    mpNetLoop(&b.s);
    EXPECT_EQ(calls, 0);
    clock.advance(101);
    mpNetLoop(&b.s);
    mpNetLoop(&b.s);
    EXPECT_EQ(calls, 1);
    mpTimerRemove(&b.s, 7);
    clock.advance(500);
    mpNetLoop(&b.s);
    EXPECT_EQ(calls, 1);
}

TEST(mpLink, AProbeWithoutASourceFindsItsRecordByAddressAndPort)
{
    FakeClock clock;
    Bare b;
    mpPeer* peer = mpPeerFind(&b.s, 2);
    mpProbeSend(&b.s, &peer->link, loopback(), b.peer.port, pf::kNetAddressNone, 0, true);
    b.peer.drain();
    // Another machine's probe without an index finds nothing.
    RawSocket other;
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 3}, 12)), elsewhere(3, other.port));
    EXPECT_EQ(peer->link.localState, 1);
    EXPECT_EQ(peer->link.remoteState, 0);
    b.fromPeer(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 3}, 12)));
    EXPECT_EQ(peer->link.localState, 3);
    EXPECT_EQ(peer->link.remoteState, 3);
    // Another session of the same process never finds this record.
    Bare other2;
    other2.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, msg({0, 4, 1, 0}, 12)), b.peer.address());
    EXPECT_EQ(peer->link.remoteState, 3);
}

TEST(mpLink, LookUpThreadAndLanPort)
{
    auto* t = new mpLookupThread();
    mpStrCopy(t->name, "127.0.0.1", sizeof t->name);
    t->start(0);
    t->wait();
    EXPECT_EQ(t->done.load(), 1);
    EXPECT_EQ(t->address, loopback());
    EXPECT_EQ(t->error, 0);
    t->release();

    const std::uint32_t saved = settingsCurrent().get32(kSettingsOffLanPort);
    settingsCurrent().set32(kSettingsOffLanPort, 0);
    EXPECT_EQ(pf::netToHost16(mpLanPort()), kMpDefaultPort);
    settingsCurrent().set32(kSettingsOffLanPort, 6000);
    EXPECT_EQ(pf::netToHost16(mpLanPort()), 6000);
    settingsCurrent().set32(kSettingsOffLanPort, saved);
}

TEST(mpLink, TcpConnectTwiceAnswersZero)
{
    // A listener on loopback, made with the plain system calls.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = loopback();
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    const std::uint16_t port = pf::netLocalPort(listener);

    mpTcpSocket tcp;
    EXPECT_EQ(tcp.kind(), 2);
    EXPECT_EQ(tcp.connect("127.0.0.1", port), 0);
    EXPECT_FALSE(tcp.open(0));  // one exists already
    EXPECT_EQ(tcp.connect(at(port)), 0);
    EXPECT_EQ(tcp.send("hi", 2), 2);
    EXPECT_TRUE(tcp.close());
    EXPECT_EQ(tcp.handle(), pf::kNetNoSocket);
    ::close(listener);

    mpUdpSocket udp;
    EXPECT_EQ(udp.kind(), 1);
    ASSERT_TRUE(udp.open(0));
    EXPECT_FALSE(udp.open(0));
}

TEST(mpLink, StartUpCreatesTheGamesSessionWithItsPauseHooks)
{
    ASSERT_TRUE(mpStartup());
    EXPECT_EQ(mpLocalAddressGet().valid, 1);
    EXPECT_EQ(pf::netToHost16(mpLocalAddressGet().port[0]), kMpDefaultPort);
    mpSession* s = mpSessionCreate();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(mpSessionCreate(), s);
    EXPECT_FALSE(mpSessionActive());
    observeRecord* obs = observeGet();
    observeNotify pause = nullptr, resume = nullptr;
    for (auto& pair : obs->pairs)
        if (pair[0] && pair[1]) {
            pause = pair[0];
            resume = pair[1];
        }
    ASSERT_NE(pause, nullptr);
    pause();
    EXPECT_EQ(s->suspended.load(), 1);
    resume();
    EXPECT_EQ(s->suspended.load(), 0);
    mpCleanup();
    EXPECT_EQ(mpSessionCurrent(), nullptr);
    int slot = -1;
    EXPECT_FALSE(observeRemovePair(pause, resume, &slot));
    // Later tests announce no address of this machine.
    mpLocalAddressGet() = mpLocalAddress{};
}
