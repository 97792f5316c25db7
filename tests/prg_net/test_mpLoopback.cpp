// Whole sessions on loopback: discovery, joining, game frames through a
// lossy relay, leaving, a third member, and a hostile sender.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "test_mpNetFixture.h"

// The crypto library keeps per-thread state of the service threads it served
// until it sees them end; under the leak checker that is not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcrypto\n"; }

using namespace mptest;

namespace {

// Carries a search result from the callback to the waiting test. The lock covers both fields
// because the test polls the count while the callback may be writing.
struct Found {
    std::mutex lock;
    int count = 0;
    std::uint8_t result[kMpSearchResultSize] = {};
};

// The user pointer is the Found given to mpSessionSearch. The bytes are copied because the test
// reads them after the callback has returned, and the count goes up last, once the result is
// complete.
void onFound(const std::uint8_t* result, void* user)
{
    auto* f = static_cast<Found*>(user);
    std::lock_guard<std::mutex> hold(f->lock);
    std::memcpy(f->result, result, kMpSearchResultSize);
    ++f->count;
}

// Builds a test frame whose bytes depend on both its number and the position, so a swapped, cut or
// damaged frame does not compare equal. In frame 3 the step is 3 % 5 + 1 = 4, so byte 4 is 21 + 16
// = 37. The size must be at least 4.
std::vector<std::uint8_t> frame(int i, int size)
{
    std::vector<std::uint8_t> f(static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k)
        f[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(i * 7 + k * (i % 5 + 1));
    // The number replaces the first four pattern bytes, so frames stay distinct even where the
    // one-byte pattern wraps.
    mpPut32(f.data(), static_cast<std::uint32_t>(i));
    return f;
}

// Both the code and the first value must match. In these tests the first value is the index of the
// peer concerned, or 0 when the host closed the game.
bool hasEvent(const std::vector<mpEvent>& list, std::uint32_t code, std::uint32_t first)
{
    for (const mpEvent& e : list)
        if (e.code == code && e.first == first)
            return true;
    return false;
}

// Checks count, order, content and sender together. A frame delivered twice makes the count too
// high and a lost one too low. The count is asserted first because the loop below indexes by it; a
// failure there leaves this helper but not the calling test.
void expectFramesInOrder(Sink& sink, int count, int size, std::uint8_t source)
{
    const auto frames = sink.copy();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(frames[static_cast<std::size_t>(i)], frame(i, size)) << "frame " << i;
    for (std::uint8_t s : sink.sourcesCopy())
        EXPECT_EQ(s, source);
}

}  // namespace

TEST(mpLoopback, TwoPeersFindJoinExchangeThroughLossyRelayAndLeave)
{
    LoopbackSettings settings;
    mpSession host, member;
    const std::uint16_t hostPort = openSession(&host);
    const std::uint16_t memberPort = openSession(&member);
    mpSessionSetKey(&host, "evening-game");
    mpSessionSetKey(&member, "evening-game");
    LossyRelay relay(memberPort, hostPort, 1234);
    // The search goes to the discovery port, so pointing it at the relay puts the relay between
    // the two sessions from the first datagram.
    mpNetSettingsGet().discoveryPort = relay.memberSide().port;

    ASSERT_TRUE(mpSessionHost(&host, "Hosting Hal", "Friday game", 4));

    // One search: the relay passes it on untouched, and the host's answer
    // comes back over loopback within the three seconds the search reports.
    Found found;
    ASSERT_TRUE(mpSessionSearch(&member, &onFound, &found));
    ASSERT_TRUE(waitFor([&] { std::lock_guard<std::mutex> h(found.lock); return found.count > 0; }));
    EXPECT_STREQ(reinterpret_cast<const char*>(found.result), "Friday game");
    // Byte 80 matches the four places the host asked for, and byte 81 the one player present, the
    // host itself.
    EXPECT_EQ(found.result[80], 4);
    EXPECT_EQ(found.result[81], 1);
    // Address and port are read raw because mpSockAddr keeps them in network byte order.
    const mpSockAddr hostSeen{mpGetRaw32(found.result + 82), mpGetRaw16(found.result + 98)};
    // The member must see the relay's address as the host's, or the join below would go past the
    // relay and nothing would be lost on the way.
    EXPECT_TRUE(mpAddrEqual(hostSeen, relay.memberSide()));

    // Loss starts after the search, which is made once. The join and all the frames have to cope
    // with it.
    relay.setLossy(true);
    ASSERT_TRUE(mpSessionJoin(&member, hostSeen, "Guest Gil"));
    // Each side counts itself in its table, so two entries mean that it knows the other. Both
    // tables are awaited because the two sides finish at different moments.
    ASSERT_TRUE(waitFor([&] {
        return member.state.load() == kMpMember && peers(&member).size() == 2 && peers(&host).size() == 2;
    }));
    EXPECT_EQ(member.local.ownIndex, 2);
    {
        // The session may change its table while the test runs, so a record is read with the peer
        // lock held.
        std::lock_guard<std::recursive_mutex> hold(member.peerLock);
        EXPECT_EQ(mpPeerFind(&member, 1)->name, "Hosting Hal");
    }
    {
        std::lock_guard<std::recursive_mutex> hold(host.peerLock);
        EXPECT_EQ(mpPeerFind(&host, 2)->name, "Guest Gil");
    }

    Sink atHost, atMember;
    mpChannelSet(5, &atHost, &host);
    mpChannelSet(5, &atMember, &member);
    constexpr int kFrames = 40;
    for (int i = 0; i < kFrames; ++i) {
        // A refused send returns -1, for example when the resend ring is full, so the result must
        // be positive. The two directions use different sizes, 300 and 120, which would show up a
        // frame delivered to the wrong side.
        ASSERT_GT(mpSendReliableChannel(&host, 2, frame(i, 300).data(), 300, 0, 5), 0);
        ASSERT_GT(mpSendReliableChannel(&member, 1, frame(i, 120).data(), 120, 0, 5), 0);
    }
    // The limit is long because lost frames are sent again only after a delay. The test is for at
    // least kFrames, so an extra copy does not hang the wait; the exact count is checked further
    // down.
    ASSERT_TRUE(waitFor([&] { return atHost.count() >= kFrames && atMember.count() >= kFrames; }, 60000))
        << atHost.count() << " " << atMember.count();
    // Late duplicates must not be delivered twice. Once every frame is
    // acknowledged (nothing is sent again) and the relay, no longer lossy,
    // holds nothing back, one more frame each way goes through it in order
    // behind anything still on its way: when it has arrived, so has the rest.
    relay.setLossy(false);
    // The pass running at this moment may have begun while the relay was still lossy. Waiting for
    // two more ensures that at least one whole pass ran after the switch.
    const int pass = relay.passes.load();
    ASSERT_TRUE(waitFor([&] {
        return mpResendCount(&host.resend) == 0 && mpResendCount(&member.resend) == 0 &&
               relay.passes.load() >= pass + 2 && !relay.holding();
    }));
    ASSERT_GT(mpSendReliableChannel(&host, 2, frame(kFrames, 300).data(), 300, 0, 5), 0);
    ASSERT_GT(mpSendReliableChannel(&member, 1, frame(kFrames, 120).data(), 120, 0, 5), 0);
    ASSERT_TRUE(waitFor([&] { return atHost.count() > kFrames && atMember.count() > kFrames; }))
        << atHost.count() << " " << atMember.count();
    expectFramesInOrder(atMember, kFrames + 1, 300, 1);
    expectFramesInOrder(atHost, kFrames + 1, 120, 2);
    // Without these three checks the test could succeed on a relay that happened to disturb
    // nothing.
    EXPECT_GT(relay.dropped.load(), 0);
    EXPECT_GT(relay.duplicated.load(), 0);
    EXPECT_GT(relay.reordered.load(), 0);

    ASSERT_TRUE(mpSessionLeave(&member));
    // The host's table shrinks to one entry, the host itself, once the member's leaving has
    // reached it.
    ASSERT_TRUE(waitFor([&] { return member.state.load() == kMpOpen && peers(&host).size() == 1; }));
    EXPECT_EQ(member.local.status, 0u);
    EXPECT_EQ(member.local.ownIndex, 0);
    EXPECT_TRUE(peers(&member).empty());
    // Leaving detaches the member's sink by itself. The host is still running, so its channel is
    // cleared by hand below, before atHost goes out of scope ahead of the session.
    EXPECT_TRUE(atMember.detached);
    EXPECT_TRUE(hasEvent(events(&host), kMpEventLeft, 2));
    mpChannelClear(5, &host);
}

TEST(mpLoopback, ThirdPeerJoinsAndLeavesARunningSession)
{
    LoopbackSettings settings;
    mpSession host, a, b;
    const std::uint16_t hostPort = openSession(&host);
    openSession(&a);
    openSession(&b);
    for (mpSession* s : {&host, &a, &b})
        mpSessionSetKey(s, "club-night");
    ASSERT_TRUE(mpSessionHost(&host, "Host", "Club", 8));
    ASSERT_TRUE(mpSessionJoin(&a, at(hostPort), "Anna"));
    // Anna's join is completed before Bert's begins, which settles the indexes: 1 for the host, 2
    // for her and 3 for him.
    ASSERT_TRUE(waitFor([&] { return a.state.load() == kMpMember && peers(&host).size() == 2; }));

    Sink atA;
    // The sink is in place before the sender starts, so the first frame already has a receiver.
    mpChannelSet(7, &atA, &a);
    constexpr int kFrames = 80;
    // A failed ASSERT returns from the test at once, and destroying a std::thread that is still
    // joinable ends the program. This guard is declared after the thread, so it is destroyed first
    // and joins it.
    struct Joiner {
        std::thread& t;
        ~Joiner()
        {
            if (t.joinable())
                t.join();
        }
    };
    // Paced, so that the third peer joins and leaves while frames flow.
    std::atomic<int> refused{0};
    // Failures are counted and not asserted here, since a fatal assertion would leave only this
    // function and not the test. With 80 frames and 5 ms between them, sending lasts at least 400
    // ms.
    std::thread sender([&] {
        for (int i = 0; i < kFrames; ++i) {
            if (mpSendReliableChannel(&host, 2, frame(i, 64).data(), 64, 0, 7) <= 0)
                ++refused;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    Joiner joiner{sender};

    ASSERT_TRUE(mpSessionJoin(&b, at(hostPort), "Bert"));
    // All three tables are awaited, since Anna learns of Bert separately from the host and from
    // Bert himself.
    ASSERT_TRUE(waitFor([&] {
        return b.state.load() == kMpMember && peers(&host).size() == 3 && peers(&a).size() == 3 &&
               peers(&b).size() == 3;
    }));
    EXPECT_EQ(b.local.ownIndex, 3);
    {
        std::lock_guard<std::recursive_mutex> hold(a.peerLock);
        ASSERT_NE(mpPeerFind(&a, 3), nullptr);
        EXPECT_EQ(mpPeerFind(&a, 3)->name, "Bert");
    }
    {
        std::lock_guard<std::recursive_mutex> hold(b.peerLock);
        ASSERT_NE(mpPeerFind(&b, 2), nullptr);
        EXPECT_EQ(mpPeerFind(&b, 2)->name, "Anna");
    }
    EXPECT_TRUE(hasEvent(events(&a), kMpEventJoined, 3));

    ASSERT_TRUE(mpSessionLeave(&b));
    ASSERT_TRUE(waitFor([&] {
        return b.state.load() == kMpOpen && peers(&host).size() == 2 && peers(&a).size() == 2;
    }));
    // Reading the events empties the queue, so this list holds only what came after the check for
    // the join.
    EXPECT_TRUE(hasEvent(events(&a), kMpEventLeft, 3));

    // The thread has to end before the refusals are final. After this the guard finds nothing left
    // to join.
    sender.join();
    EXPECT_EQ(refused.load(), 0);
    ASSERT_TRUE(waitFor([&] { return atA.count() >= kFrames; }));
    expectFramesInOrder(atA, kFrames, 64, 1);
    EXPECT_EQ(a.state.load(), kMpMember);
    EXPECT_EQ(host.state.load(), kMpHosting);

    // The host closes the game: the member hears of it, the host is free
    // once its last message was answered.
    events(&a);
    ASSERT_TRUE(mpSessionLeave(&host));
    // The host's state alone is not enough: the member must also have dropped record 1, which is
    // looked up under the member's own lock.
    ASSERT_TRUE(waitFor([&] {
        if (host.state.load() != kMpOpen)
            return false;
        std::lock_guard<std::recursive_mutex> hold(a.peerLock);
        return mpPeerFind(&a, 1) == nullptr;
    }));
    EXPECT_TRUE(hasEvent(events(&a), kMpEventHostClosed, 0));
    EXPECT_EQ(mpResendCount(&host.resend), 0);
}

namespace {

std::vector<std::uint8_t> randomBytes(std::mt19937& r, std::size_t n)
{
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(r());
    return v;
}

// A session message as the host might send it.
std::vector<std::uint8_t> controlMessage(std::mt19937& r, int type)
{
    // Types without a size of their own get the bare four bytes: two for the type and two more.
    std::size_t size = 4;
    switch (type) {
    case 8: size = 76; break;
    case 11: size = 580; break;
    case 12: size = 108; break;
    case 13: size = 16; break;
    case 14: size = 36; break;
    case 5: size = 128; break;
    case 6: size = 44; break;
    case 2: size = 76; break;
    case 1: size = 16; break;
    case 3: size = 8; break;
    case 4: size = 12; break;
    default: break;
    }
    std::vector<std::uint8_t> m = randomBytes(r, size);
    // The type overwrites the first two random bytes, so the rest of the message stays noise
    // behind a valid start.
    mpPut16(m.data(), static_cast<std::uint16_t>(type));
    if (size >= 4) {
        // Values 0 to 9 land on the small numbers that real messages carry here, such as the probe
        // states 1 to 4, far more often than a full random byte would.
        m[2] = static_cast<std::uint8_t>(r() % 10);
        m[3] = static_cast<std::uint8_t>(r() % 10);
    }
    if (type == 11)
        m[2] = static_cast<std::uint8_t>(r() % 12);
    // About half of the join requests carry the right version, so that they are not all turned
    // away for that reason alone.
    if (type == 5)
        mpPut32(m.data() + 4, (r() & 1) ? kMpProtocolVersion : 0);
    return m;
}

}  // namespace

// Sends 6000 made-up datagrams to a running game and checks that both peer tables, both states and
// the frame traffic come through unharmed.
TEST(mpLoopback, HostileDatagramsChangeNothing)
{
    LoopbackSettings settings;
    mpSession host, member;
    const std::uint16_t hostPort = openSession(&host);
    const std::uint16_t memberPort = openSession(&member);
    mpSessionSetKey(&host, "k");
    mpSessionSetKey(&member, "k");
    // The game has two places and the member takes the second, so no forged join request can
    // rightly add a peer.
    ASSERT_TRUE(mpSessionHost(&host, "Host", "Full house", 2));
    ASSERT_TRUE(mpSessionJoin(&member, at(hostPort), "Mia"));
    ASSERT_TRUE(waitFor([&] { return member.state.load() == kMpMember && peers(&host).size() == 2 &&
                                     peers(&member).size() == 2; }));
    // The tables are taken once each side has reached the other by its
    // probes: nothing changes in them after that by itself.
    auto reached = [](mpSession* s) {
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        // Empty slots have index 0 and are skipped, as is the session's own record. Link state 1
        // means reached; 0 is still open and -1 has given up.
        for (const mpPeer& p : s->slots)
            if (p.index != 0 && p.index != s->local.ownIndex && mpLinkState(p.link) != 1)
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return reached(&host) && reached(&member); }));
    // Joining raised events of its own. They are taken out here so that the check at the end sees
    // only what came later.
    events(&host);
    events(&member);
    const auto hostTable = peers(&host);
    const auto memberTable = peers(&member);

    RawSocket hostile;
    // The constant seed repeats the same sequence of numbers in each run. Which draw lands in
    // which argument of a call is up to the compiler, so another build may send different
    // datagrams.
    std::mt19937 r(99);
    const mpSockAddr targets[2] = {at(hostPort), at(memberPort)};
    // Another machine: a socket at 127.0.0.2.
    const int otherMachine = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(otherMachine, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    // The port stays 0, which lets the system choose a free one.
    own.sin_addr.s_addr = pf::netToNet32(0x7F000002u);
    ASSERT_EQ(::bind(otherMachine, reinterpret_cast<const sockaddr*>(&own), sizeof own), 0);
    sockaddr_in targetsIn[2] = {};
    for (int k = 0; k < 2; ++k) {
        targetsIn[k].sin_family = AF_INET;
        targetsIn[k].sin_addr.s_addr = targets[k].address;
        targetsIn[k].sin_port = targets[k].port;
    }
    // The socket does not block, so recv returns -1 as soon as the queue is empty and ends the
    // loop. An empty datagram returns 0 and still counts.
    auto drainOther = [&] {
        int count = 0;
        std::uint8_t buf[8192];
        while (::recv(otherMachine, buf, sizeof buf, 0) >= 0)
            ++count;
        return count;
    };
    // Counts the join requests sent to the host. The final bound allows one answer for each, on
    // top of the answers limited per second.
    int joinRequests = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6000; ++i) {
        const int target = static_cast<int>(r() % 2);
        std::vector<std::uint8_t> d;
        int type = 0;
        switch (r() % 9) {
        // Plain noise of 0 to 1499 bytes, with no valid header except by chance.
        case 0: d = randomBytes(r, r() % 1500); break;
        case 1:
            // Built like a real datagram, but source, destination, flags and the rest of the
            // header are random.
            d = datagram(static_cast<std::uint8_t>(r()), static_cast<std::uint8_t>(r()), static_cast<std::uint8_t>(r()),
                         static_cast<std::uint8_t>(r()), r(), randomBytes(r, r() % 1100));
            break;
        case 2:
            // Names the host as the source and the wrong side as the destination: index 2 when
            // sent to the host, 1 when sent to the member. The types run from 8 to 17.
            d = datagram(1, static_cast<std::uint8_t>(2 - target), MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, 1 + r() % 5,
                         controlMessage(r, 8 + static_cast<int>(r() % 10)), false);
            break;
        case 3: {
            d = datagram(1, 2, MP_FLAG_SESSION, 0, 0, controlMessage(r, 9 + static_cast<int>(r() % 9)));
            mpPut16(d.data(), static_cast<std::uint16_t>(r()));  // a lying length field
            break;
        }
        case 4: {
            // Spoofed control messages claiming to come from the host or the
            // member, plain and reliable, numbered around the live counters.
            const std::uint8_t flags = static_cast<std::uint8_t>(MP_FLAG_SESSION | ((r() & 1) ? MP_FLAG_RELIABLE : 0) |
                                                                 ((r() & 3) == 0 ? MP_FLAG_SEQUENCED : 0));
            // Here source and destination fit the receiver: from 2 to 1 at the host, from 1 to 2
            // at the member.
            d = datagram(static_cast<std::uint8_t>(target == 0 ? 2 : 1), static_cast<std::uint8_t>(target == 0 ? 1 : 2),
                         flags, 0, r() % 8, controlMessage(r, 7 + static_cast<int>(r() % 11)));
            break;
        }
        case 5:
            // Forged acknowledgements for the numbers 0 to 9. If one were believed, a message
            // still waiting for its answer would be dropped from the resend ring.
            d = datagram(static_cast<std::uint8_t>(1 + r() % 2), static_cast<std::uint8_t>(1 + r() % 2),
                         MP_FLAG_SESSION | MP_FLAG_ACK, 0, r() % 10, randomBytes(r, 16));
            break;
        case 6:
            if (target == 0)
                ++joinRequests;
            d = datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, controlMessage(r, target == 0 ? 5 : 6));
            break;
        case 7:
            // The type is kept outside the switch because probes, type 4, are sent from the other
            // socket below.
            type = 1 + static_cast<int>(r() % 4);
            d = datagram(static_cast<std::uint8_t>(r() % 3), kMpDestNone, MP_FLAG_SESSION, 0, 0,
                         controlMessage(r, type));
            break;
        default:
            // Addressed to everyone, and about half of these are cut to a random shorter length,
            // possibly to nothing. The test for empty keeps the remainder from dividing by zero.
            d = datagram(static_cast<std::uint8_t>(1 + r() % 2), kMpDestAll,
                         static_cast<std::uint8_t>(r() & 1 ? MP_FLAG_SESSION : 0), static_cast<std::uint8_t>(r()), 0,
                         controlMessage(r, 12));
            if (!d.empty() && (r() & 1))
                d.resize(r() % d.size());
            break;
        }
        // A probe from a member's own address may move that member's port
        // (a router in between does so): hostile probes come from another
        // machine.
        if (type == 4)
            ::sendto(otherMachine, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&targetsIn[target]),
                     sizeof targetsIn[target]);
        else
            hostile.send(d, targets[target]);
        // A short rest after each hundred gives the sessions time to read. Sent without a break,
        // many datagrams would overflow the socket buffers and be dropped by the system before
        // being tried.
        if (i % 100 == 99) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            hostile.drain();
            drainOther();
        }
    }
    // Every datagram the sessions were sent is taken from their sockets;
    // then frames both ways, behind the last one still being handled: once
    // they have arrived, whatever the hostile datagrams did is done.
    auto pending = [](mpSession* s) {
        // A timeout of 0 only asks whether something is waiting. It takes nothing from the socket,
        // so the session still reads it all.
        pollfd p{s->socket.handle(), POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    };
    ASSERT_TRUE(waitFor([&] { return !pending(&host) && !pending(&member); }));
    // The session still carries frames both ways.
    Sink atHost, atMember;
    mpChannelSet(9, &atHost, &host);
    mpChannelSet(9, &atMember, &member);
    for (int i = 0; i < 5; ++i) {
        mpSendReliableChannel(&host, 2, frame(i, 50).data(), 50, 0, 9);
        mpSendReliableChannel(&member, 1, frame(i, 50).data(), 50, 0, 9);
    }
    // These frames also test the message counters: a forged reliable message that was accepted
    // could have used up a number that a real frame needs.
    ASSERT_TRUE(waitFor([&] { return atHost.count() >= 5 && atMember.count() >= 5; }));
    expectFramesInOrder(atMember, 5, 50, 1);
    expectFramesInOrder(atHost, 5, 50, 2);

    const int answers = hostile.drain() + drainOther();
    ::close(otherMachine);
    // The time taken sets the bound below: for 3 seconds it is 2 sessions times the limit times 3
    // + 2, plus the join requests. The two extra seconds leave room for those only partly covered.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(host.state.load(), kMpHosting);
    EXPECT_EQ(member.state.load(), kMpMember);
    EXPECT_EQ(peers(&host), hostTable);
    EXPECT_EQ(peers(&member), memberTable);
    // A slow run can itself raise the events for a silent peer or a missing acknowledgement, so
    // these two are allowed. A join, a leaving or a closed game here would mean that a forged
    // message was believed.
    for (mpSession* s : {&host, &member})
        for (const mpEvent& e : events(s))
            EXPECT_TRUE(e.code == kMpEventSilent || e.code == kMpEventNoAck) << "event " << e.code;
    // Answers to pings, probes and searches are limited per second.
    EXPECT_LE(answers, joinRequests + static_cast<int>(2 * kMpAnswerLimitPerSecond * (seconds + 2)));
}
