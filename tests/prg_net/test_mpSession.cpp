// The session: join answers, the peer table, membership messages, the
// change of host, the signed leave and the event queue.
#include "test_mpNetFixture.h"

using namespace mptest;

namespace {

// Builds a join request of 128 bytes: the version at offset 4, the name from offset 12. The name
// is copied without its terminator, so the text ends at the padding that msg left behind it. A
// name longer than 116 bytes would be written past the end of the vector.
std::vector<std::uint8_t> joinRequest(std::uint32_t version, const char* name)
{
    auto r = msg({0, 5}, 128);
    mpPut32(r.data() + 4, version);
    std::memcpy(r.data() + 12, name, std::strlen(name));
    return r;
}

// Reads from the socket until a payload of type 6 turns up, passing over other datagrams on the
// way. It gives false when a wait of 500 ends with nothing received, and also at once when a
// payload can't be unpacked.
bool readAnswer(const RawSocket& sock, Parsed* out)
{
    std::vector<std::uint8_t> d;
    mpSockAddr from{};
    while (sock.receive(&d, &from, 500)) {
        Parsed p = parse(d);
        // Unpacking has to come before the type check, because the type is in the first two bytes
        // of the plain payload.
        if (p.flags & MP_FLAG_DEFLATE) {
            std::vector<std::uint8_t> plain(kMpMaxPayloadIn);
            std::uint64_t produced = 0;
            if (!sysCompressUncompress(p.payload.data(), p.payload.size(), plain.data(), plain.size(), &produced))
                return false;
            // Cut to the bytes really produced, or the size test below would measure the buffer
            // and not the message.
            plain.resize(produced);
            p.payload = plain;
        }
        if (p.payload.size() >= 2 && mpGet16(p.payload.data()) == 6) {
            *out = p;
            return true;
        }
    }
    return false;
}

// Calling events() empties the queue, so events with another code are lost here. A test that needs
// two codes from the same step has to fetch the list once and look through it itself.
std::vector<mpEvent> codes(mpSession* s, std::uint32_t code)
{
    std::vector<mpEvent> out;
    for (const mpEvent& e : events(s))
        if (e.code == code)
            out.push_back(e);
    return out;
}

}  // namespace

TEST(mpSession, JoinRequestsAreAnsweredByCode)
{
    Bare b;
    // The fixture already fills indexes 1 and 2, so a limit of three leaves room for one newcomer,
    // at index 3.
    b.s.maxPlayers = 3;
    RawSocket c1, c2;
    struct Case {
        const RawSocket* from;
        std::uint32_t version;
        int code;
        int index;
    };
    // The order of the rows matters, as each works on the table the row before it left. The second
    // row seats c1 at index 3, which makes c1 a member for the third row and the table full for c2
    // in the fourth.
    const Case cases[] = {
        {&c1, 0x12345678u, 4, 0},         // another protocol version
        {&c1, 0, 0, 3},                    // any version: accepted
        {&c1, kMpProtocolVersion, 2, 3},   // already a member: the same index
        {&c2, kMpProtocolVersion, 3, 0},   // full
    };
    for (const Case& c : cases) {
        // The joiner has no index yet and sends 0, so the source address is what tells c1 from c2.
        b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, joinRequest(c.version, "Cleo")), c.from->address());
        Parsed answer;
        ASSERT_TRUE(readAnswer(*c.from, &answer)) << c.code;
        EXPECT_EQ(mpGet16(answer.payload.data() + 2), c.code);
        EXPECT_EQ(answer.payload[4], c.index);
        EXPECT_EQ(answer.destination, c.index);
        // The host's name is in refusals too, since this holds for all four rows.
        EXPECT_STREQ(reinterpret_cast<const char*>(answer.payload.data() + 6), "Me");
    }
    EXPECT_EQ(mpPeerFind(&b.s, 3)->name, "Cleo");
    EXPECT_EQ(mpPeerCount(b.s.slots), 3);
    // c1 was answered three times but joined once; the repeated request must not post a second
    // event.
    const auto joined = codes(&b.s, kMpEventJoined);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].first, 3u);
    // A closed game answers 8 and changes nothing.
    b.s.openFlag = 0;
    // The table is still full here and the answer is 8, not 3, so the closed game is reported
    // ahead of the lack of room. Version 0 was accepted above and can't be the cause.
    b.feed(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, joinRequest(0, "Dan")), c2.address());
    Parsed answer;
    ASSERT_TRUE(readAnswer(c2, &answer));
    EXPECT_EQ(mpGet16(answer.payload.data() + 2), 8);
    EXPECT_EQ(mpPeerCount(b.s.slots), 3);
}

TEST(mpSession, AClientOfAnotherVersionEndsInStateFour)
{
    // Declared ahead of the sessions so that it is destroyed after them.
    LoopbackSettings settings;
    mpSession host, client;
    const std::uint16_t hostPort = openSession(&host);
    openSession(&client);
    ASSERT_TRUE(mpSessionHost(&host, "Host", "Game", 8));
    mpJoinOptions o;
    o.version = 0x01020304u;
    ASSERT_TRUE(mpSessionJoin(&client, at(hostPort), "Old", o));
    ASSERT_TRUE(waitFor([&] { return client.state.load() == kMpJoinFailed; }));
    // The status is the code from the host's answer, the same 4 as for the wrong version in the
    // test above.
    EXPECT_EQ(client.local.status, 4u);
    EXPECT_EQ(client.local.ownIndex, 0);
    EXPECT_EQ(mpPeerCount(host.slots), 1);
}

TEST(mpSession, RemovingASideControllerHandsTheSideOn)
{
    Bare b;
    RawSocket c, d;
    mpPeerAdd(&b.s, 3, "Three", c.address());
    mpPeerAdd(&b.s, 4, "Four", d.address());
    mpPeerFind(&b.s, 2)->flags |= kMpPeerSide | kMpPeerControls;
    // Without the side flag, peer 3 belongs to the other side and must be passed over below,
    // although its index is lower than 4.
    mpPeerFind(&b.s, 3)->flags = 0;
    mpPeerFind(&b.s, 4)->flags |= kMpPeerSide;
    std::uint8_t sides[2] = {0, 0};
    mpSideControllers(&b.s, sides);
    EXPECT_EQ(sides[1], 2);
    // Drops whatever the setup queued, so that the single event counted below comes from the
    // removal.
    events(&b.s);
    mpPeerRemove(&b.s, 2);
    auto handed = codes(&b.s, kMpEventSideController);
    ASSERT_EQ(handed.size(), 1u);
    // In this event first is the new controller and second is the side: peer 4 takes over side 1.
    EXPECT_EQ(handed[0].first, 4u);
    EXPECT_EQ(handed[0].second, 1u);
    EXPECT_TRUE(mpPeerFind(&b.s, 4)->flags & kMpPeerControls);
    mpPeerRemove(&b.s, 4);
    handed = codes(&b.s, kMpEventSideController);
    ASSERT_EQ(handed.size(), 1u);
    // With 4 gone nobody has the side flag, and 0 stands for no controller. Peer 3 is not moved
    // across to fill the gap.
    EXPECT_EQ(handed[0].first, 0u);
    EXPECT_EQ(mpPeerFind(&b.s, 2), nullptr);
    EXPECT_EQ(mpPeerFind(&b.s, 3)->name, "Three");
}

TEST(mpSession, AFullTableHasNoFreeSlot)
{
    Bare b;
    // Indexes 3 to 8 join the two from the fixture, which makes eight. The index doubles as the
    // port, so no two peers share an address.
    for (int i = 3; i <= 8; ++i)
        ASSERT_NE(mpPeerAdd(&b.s, i, "x", at(static_cast<std::uint16_t>(i))), nullptr);
    // Indexes start at 1, which leaves 0 free to mean that there is no slot.
    EXPECT_EQ(mpFreeSlot(&b.s), 0);
    mpPeerRemove(&b.s, 5);
    EXPECT_EQ(mpFreeSlot(&b.s), 5);
    // Index 5 is still empty, but under a limit of four it is neither offered nor accepted.
    b.s.maxPlayers = 4;
    EXPECT_EQ(mpFreeSlot(&b.s), 0);
    EXPECT_EQ(mpPeerAdd(&b.s, 5, "y", at(5)), nullptr);
}

TEST(mpSession, MemberListAddsOnlyTheCountedEntries)
{
    // With false the fixture is a member: this machine is index 2 and the host is index 1.
    Bare b(false);
    auto list = msg({0, 11, 2, 0}, 580);
    // An entry takes 72 bytes after the 4-byte head: name at 0, index at 32, port at 34, address
    // at 36. The 580 bytes of the list hold eight of them (4 + 8 * 72).
    auto entry = [&](int i, int index, const char* name, std::uint16_t port) {
        std::uint8_t* e = list.data() + 4 + 72 * i;
        std::memcpy(e, name, std::strlen(name));
        e[32] = static_cast<std::uint8_t>(index);
        mpPutRaw16(e + 34, port);
        mpPutRaw32(e + 36, loopback());
    };
    // The literal is split because a hex escape takes in every hex digit that follows, and the e
    // of "eo" is one. Both control bytes must be gone from the stored name.
    entry(0, 3, "Cl\x01" "eo\x1b", 1000);
    entry(1, 4, "Dan", 1001);
    entry(2, 5, "Never", 1002);  // beyond the count
    list[2] = 2;
    EXPECT_EQ(b.fromPeer(datagram(1, 2, MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, 1, list)), 1);
    EXPECT_EQ(mpPeerCount(b.s.slots), 4);
    EXPECT_EQ(mpPeerFind(&b.s, 3)->name, "Cleo");
    EXPECT_EQ(mpPeerFind(&b.s, 5), nullptr);
    // A count beyond the bytes that came is cut to what is there.
    auto shortList = msg({0, 11, 200, 0}, 4 + 72);
    std::memcpy(shortList.data() + 4, "Eve", 3);
    shortList[4 + 32] = 6;
    EXPECT_EQ(b.fromPeer(datagram(1, 2, MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, 2, shortList)), 1);
    // One whole entry fits in the 76 bytes, so the four members become five and not 204.
    EXPECT_EQ(mpPeerCount(b.s.slots), 5);
    EXPECT_EQ(mpPeerFind(&b.s, 6)->name, "Eve");
}

TEST(mpSession, ControlMessagesComeOnlyFromTheHost)
{
    Bare b(false);
    RawSocket third;
    mpPeerAdd(&b.s, 3, "Three", third.address());
    events(&b.s);
    // A member may not remove anyone, nor end the game.
    b.feed(datagram(3, 2, MP_FLAG_SESSION, 0, 0, msg({0, 10, 2, 0})), third.address());
    b.feed(datagram(3, 2, MP_FLAG_SESSION, 0, 0, msg({0, 16, 0, 0})), third.address());
    // This one claims index 1 as its sender but arrives from the third peer's address. The index
    // in the header is not enough to pass for the host.
    b.feed(datagram(1, 2, MP_FLAG_SESSION, 0, 0, msg({0, 9, 3, 0})), third.address());
    EXPECT_EQ(b.s.state.load(), kMpMember);
    EXPECT_EQ(mpPeerCount(b.s.slots), 3);
    EXPECT_TRUE(events(&b.s).empty());
    // The host may.
    b.fromPeer(datagram(1, 2, MP_FLAG_SESSION, 0, 0, msg({0, 10, 3, 0})));
    EXPECT_EQ(mpPeerFind(&b.s, 3), nullptr);
    EXPECT_EQ(codes(&b.s, kMpEventRemoved).size(), 1u);
    b.fromPeer(datagram(1, 2, MP_FLAG_SESSION, 0, 0, msg({0, 13, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 4})));
    // The message carries 0x30, of which just the bit 0x20 ends up in the member's flags.
    EXPECT_EQ(mpPeerFind(&b.s, 2)->memberFlags, 0x20u);
    // Index 2 is this machine itself, so the session falls back to open with no index, and the
    // event is a different one from that for another member's removal.
    b.fromPeer(datagram(1, 2, MP_FLAG_SESSION, 0, 0, msg({0, 10, 2, 0})));
    EXPECT_EQ(b.s.state.load(), kMpOpen);
    EXPECT_EQ(b.s.local.ownIndex, 0);
    EXPECT_EQ(codes(&b.s, kMpEventSelfRemoved).size(), 1u);
}

TEST(mpSession, NewHostAnnouncement)
{
    {
        Bare host;
        // A host that hears a member name itself as the new host keeps hosting.
        host.fromPeer(datagram(2, 1, MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, 1, msg({0, 17, 0, 2})));
        EXPECT_EQ(host.s.state.load(), kMpHosting);
    }
    Bare b(false);
    RawSocket third;
    mpPeerAdd(&b.s, 3, "Three", third.address());
    // An announcement for somebody else than its sender is not taken.
    b.feed(datagram(3, 2, MP_FLAG_SESSION, 0, 0, msg({0, 17, 0, 4})), third.address());
    EXPECT_EQ(b.s.state.load(), kMpMember);
    // Sender and announced index are both 3 now, so the message is taken.
    b.feed(datagram(3, 2, MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, 1, msg({0, 17, 0, 3})), third.address());
    EXPECT_EQ(b.s.state.load(), kMpHostChange);
    // The message merely starts the change. The steps that finish it are run by hand here, and
    // after two of them the session is a member again.
    mpHostChangeStep(&b.s);
    mpHostChangeStep(&b.s);
    EXPECT_EQ(b.s.state.load(), kMpMember);
    // The host has index 1, so the peer moves there from index 3 with its name and address, and
    // its old slot is left empty.
    ASSERT_NE(mpPeerFind(&b.s, 1), nullptr);
    EXPECT_EQ(mpPeerFind(&b.s, 1)->name, "Three");
    EXPECT_TRUE(mpAddrEqual(mpPeerFind(&b.s, 1)->address, third.address()));
    EXPECT_EQ(mpPeerFind(&b.s, 3), nullptr);
}

TEST(mpSession, ALeaveSignedWithAnotherKeyIsIgnored)
{
    LoopbackSettings settings;
    FakeClock clock;
    mpSession host, member;
    const std::uint16_t hostPort = openSession(&host, false);
    openSession(&member, false);
    mpSessionSetKey(&host, "right");
    mpSessionSetKey(&member, "wrong");
    ASSERT_TRUE(mpSessionHost(&host, "Host", "Game", 8));
    ASSERT_TRUE(mpSessionJoin(&member, at(hostPort), "Mo"));
    // Runs both sessions by hand, the member first, and moves the clock ahead before every round.
    auto pump = [&](int steps, std::uint32_t ms) {
        for (int i = 0; i < steps; ++i) {
            clock.advance(ms);
            mpNetLoop(&member);
            mpNetLoop(&host);
        }
    };
    pump(20, 50);
    // The join succeeds although the keys differ; the key makes a difference at the leave.
    ASSERT_EQ(member.state.load(), kMpMember);
    ASSERT_TRUE(mpSessionLeave(&member));
    // Forty rounds of 500 ms are 20 seconds on the fake clock, enough for the member to stop
    // waiting for the host and end the session on its own side, with status 1.
    pump(40, 500);
    EXPECT_EQ(member.state.load(), kMpOpen);
    EXPECT_EQ(member.local.status, 1u);
    // The host still counts the member: the request was not taken.
    EXPECT_EQ(mpPeerCount(host.slots), 2);
    EXPECT_TRUE(codes(&host, kMpEventLeft).empty());
}

TEST(mpSession, EventsAreNotRepeatedAndTheQueueIsBounded)
{
    Bare b;
    events(&b.s);
    // The second post equals the first in every field, so one event is kept.
    mpPostEvent(&b.s, kMpEventSilent, 2, 0, "");
    mpPostEvent(&b.s, kMpEventSilent, 2, 0, "");
    EXPECT_EQ(events(&b.s).size(), 1u);
    // Here first differs each time, so nothing is merged and the limit has to act. The oldest
    // events make way: the last one posted, 999, is still at the back.
    for (int i = 0; i < 1000; ++i)
        mpPostEvent(&b.s, kMpEventMemberCount, static_cast<std::uint32_t>(i), 0, "");
    const auto all = events(&b.s);
    ASSERT_EQ(all.size(), kMpEventQueueLimit);
    EXPECT_EQ(all.back().first, 999u);
    // Losing the connection empties the table but for this machine.
    mpPostEvent(&b.s, kMpEventLost, 0, 0, "");
    // Posting the event is itself what clears the table; no other call is made in between.
    EXPECT_EQ(mpPeerCount(b.s.slots), 1);
    EXPECT_NE(mpOwnPeer(&b.s), nullptr);
}

TEST(mpSession, NamesAreBoundedAndCleaned)
{
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    };
    // The bytes C3 A9 are a valid letter and stay. A C3 before "(" lacks its second byte, so it
    // goes and the bracket stays. E2 82 is a three-byte character cut short, C0 AF a two-byte form
    // of "/" that UTF-8 forbids, and C2 9B the control character U+009B; these vanish whole.
    const Case cases[] = {
        {"Plain", 31, "Plain"},
        {"Tab\tNew\nLine", 31, "TabNewLine"},
        {"Caf\xc3\xa9", 31, "Caf\xc3\xa9"},
        {"Bad\xc3(\xff\xfe", 31, "Bad("},
        {"Cut\xe2\x82", 31, "Cut"},
        {"Overlong\xc0\xaf", 31, "Overlong"},
        {"C1\xc2\x9b" "x", 31, "C1x"},
        {std::string(40, 'a'), 31, std::string(31, 'a')},
    };
    // The length passed is the smaller of max and the input's size, so 31 of the 40 letters are
    // handed over and no read goes past the string.
    for (const Case& c : cases)
        EXPECT_EQ(mpCleanName(reinterpret_cast<const std::uint8_t*>(c.in.data()),
                              std::min(c.max, c.in.size())),
                  c.out)
            << c.in;
}

TEST(mpSession, CloseLeavesNoPeersOrResendsWhileJoinRequestsKeepArriving)
{
    LoopbackSettings settings;
    mpSession host;
    const std::uint16_t hostPort = openSession(&host);
    ASSERT_TRUE(mpSessionHost(&host, "Host", "Busy night", 8));
    RawSocket guest;
    std::atomic<bool> stop{false};
    std::thread flood([&] {
        while (!stop.load()) {
            guest.send(datagram(0, kMpDestNone, MP_FLAG_SESSION, 0, 0, joinRequest(kMpProtocolVersion, "Gus")),
                       at(hostPort));
            // The host answers the requests, and those answers are thrown away so that they don't
            // pile up in the socket.
            guest.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The result is kept and asserted after flood.join(). A failing ASSERT returns from the test,
    // and destroying a thread that is still joinable ends the whole program.
    const bool joined = waitFor([&] { return peers(&host).size() == 2; });
    // Closing while the requests still come: whatever the service thread
    // did up to its end is undone, nothing is added after.
    mpSessionClose(&host);
    stop = true;
    flood.join();
    ASSERT_TRUE(joined);
    EXPECT_EQ(host.state.load(), kMpClosed);
    EXPECT_TRUE(peers(&host).empty());
    // The guest acknowledges nothing, so reliable messages to it could still be waiting to be sent
    // again; closing has to drop them as well.
    EXPECT_EQ(mpResendCount(&host.resend), 0);
}
