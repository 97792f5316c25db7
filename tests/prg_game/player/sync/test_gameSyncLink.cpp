// The sync frames over a real LAN session on loopback: two machines that
// step in turn get each other's frames whole and in order through a relay
// that drops, repeats and reorders datagrams; a peer that goes away is
// given up after the session's silence time-out, not waited for for ever;
// a peer whose match ended is waited for up to its last frame and no
// further; and a flood of hostile datagrams neither stalls the exchange nor
// gets a single foreign byte into a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "prg/game/player/sync/gameSyncLink.h"
#include "prg_net/test_mpNetFixture.h"

namespace {

using mptest::at;
using mptest::waitFor;
using Bytes = std::vector<std::uint8_t>;

// Frame i of machine `who`: every third frame empty, every third one with
// only its third part in use, the rest filled throughout.
Bytes syncFrame(std::uint32_t i, int who)
{
    Bytes f(kSyncFrameSize, 0);
    std::mt19937 r(i * 31 + static_cast<std::uint32_t>(who));
    if (i % 3 == 0)
        return f;
    const std::size_t from = i % 3 == 1 ? 2 * kSyncLinkPartSize : 0;
    const std::size_t to = i % 3 == 1 ? 3 * kSyncLinkPartSize : kSyncFrameSize;
    for (std::size_t k = from; k < to; ++k)
        f[k] = static_cast<std::uint8_t>(r() % 7 == 0 ? r() : 0);
    f[from] = static_cast<std::uint8_t>(i);
    f[to - 1] = static_cast<std::uint8_t>(who);
    return f;
}

bool reached(mpSession* s)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    int peers = 0;
    for (const mpPeer& p : s->slots)
        if (p.index != 0 && p.index != s->local.ownIndex) {
            ++peers;
            if (mpLinkState(p.link) != 1)
                return false;
        }
    return peers > 0;
}

// A host and a member joined on loopback, the member through `joinAt`.
struct Pair {
    mptest::LoopbackSettings settings;
    mpSession host, member;
    std::uint16_t hostPort = 0, memberPort = 0;
    Pair()
    {
        hostPort = mptest::openSession(&host);
        memberPort = mptest::openSession(&member);
    }
    bool join(const mpSockAddr& joinAt)
    {
        mpJoinOptions o;
        o.announcePrivate = false;
        return mpSessionHost(&host, "Host", "Linked", 2) && mpSessionJoin(&member, joinAt, "Guest", o) &&
               waitFor([&] { return member.state.load() == kMpMember && reached(&host) && reached(&member); });
    }
};

// Each machine sends its frame, then takes the other's frame of the same
// step, `steps` times; what each took is compared with what was sent.
struct Exchange {
    std::atomic<int> bad{0}, missing{0};
    void run(gameSyncLink& link, int who, std::uint32_t steps)
    {
        Bytes got(kSyncFrameSize);
        for (std::uint32_t i = 1; i <= steps; ++i) {
            const Bytes mine = syncFrame(i, who);
            link.send(mine.data());
            if (!link.receive(got.data())) {
                ++missing;
                return;
            }
            if (got != syncFrame(i, 3 - who) || link.lastSender() != 3 - who)
                ++bad;
            if (link.receive(got.data()))
                ++bad;  // one frame of the one peer for each frame sent
        }
    }
};

TEST(SyncLink, FramesArriveWholeAndInStepThroughALossyRelay)
{
    Pair p;
    mptest::LossyRelay relay(p.memberPort, p.hostPort, 77);
    ASSERT_TRUE(p.join(relay.memberSide()));
    relay.setLossy(true);
    gameSyncLink atHost(&p.host), atMember(&p.member);
    Exchange e;
    constexpr std::uint32_t kSteps = 400;
    std::thread other([&] { e.run(atMember, 2, kSteps); });
    e.run(atHost, 1, kSteps);
    other.join();
    EXPECT_EQ(e.bad.load(), 0);
    EXPECT_EQ(e.missing.load(), 0);
    EXPECT_FALSE(atHost.lost());
    EXPECT_FALSE(atMember.lost());
    // A lost part is sent again within the resend period, so no machine
    // waits anywhere near the time-out.
    EXPECT_LT(atHost.longestWaitMs(), 2000u);
    EXPECT_LT(atMember.longestWaitMs(), 2000u);
    EXPECT_GT(relay.dropped.load(), 20) << "the relay really lost datagrams";
    EXPECT_GT(relay.reordered.load(), 5);
    EXPECT_EQ(atHost.refused(), 0u);
    EXPECT_EQ(atMember.refused(), 0u);
}

// The host's judgement blocks ride with the frames they were given to:
// through the lossy relay, each frame the host marked arrives with its own
// block and every other frame with none, and the member's frames (it gives
// none) bring none to the host.
TEST(SyncLink, JudgementBlocksArriveWithTheirOwnFrames)
{
    Pair p;
    mptest::LossyRelay relay(p.memberPort, p.hostPort, 91);
    ASSERT_TRUE(p.join(relay.memberSide()));
    relay.setLossy(true);
    gameSyncLink atHost(&p.host), atMember(&p.member);
    constexpr std::uint32_t kSteps = 120;
    auto block = [](std::uint32_t i) {
        Bytes b(kSyncJudgementSize, 0);
        b[0] = 1;
        b[3] = static_cast<std::uint8_t>(i);
        b[kSyncJudgementSize - 1] = static_cast<std::uint8_t>(i * 7);
        return b;
    };
    std::atomic<int> wrong{0};
    std::thread member([&] {
        Bytes got(kSyncFrameSize), j(kSyncJudgementSize);
        for (std::uint32_t i = 1; i <= kSteps; ++i) {
            const Bytes mine = syncFrame(i, 2);
            atMember.send(mine.data());
            if (!atMember.receive(got.data()) || got != syncFrame(i, 1)) {
                ++wrong;
                return;
            }
            const bool has = atMember.lastJudgements(j.data());
            if (has != (i % 5 == 0) || (has && j != block(i)))
                ++wrong;
        }
    });
    Bytes got(kSyncFrameSize), j(kSyncJudgementSize);
    for (std::uint32_t i = 1; i <= kSteps; ++i) {
        const Bytes mine = syncFrame(i, 1);
        if (i % 5 == 0)
            atHost.setJudgements(block(i).data());
        atHost.send(mine.data());
        if (!atHost.receive(got.data()) || got != syncFrame(i, 2)) {
            ++wrong;
            break;
        }
        if (atHost.lastJudgements(j.data()))
            ++wrong;
    }
    member.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(relay.dropped.load(), 5) << "the relay really lost datagrams";
    EXPECT_EQ(atHost.refused(), 0u);
    EXPECT_EQ(atMember.refused(), 0u);
}

// Both machines send contact blocks, each riding with its own frame beside
// the host's judgements: through the lossy relay every frame brings the
// other machine's block of that frame, or none when it gave none, and a
// judgement block never turns up as contacts or the other way round.
TEST(SyncLink, ContactBlocksOfBothMachinesArriveWithTheirOwnFrames)
{
    Pair p;
    mptest::LossyRelay relay(p.memberPort, p.hostPort, 53);
    ASSERT_TRUE(p.join(relay.memberSide()));
    relay.setLossy(true);
    gameSyncLink atHost(&p.host), atMember(&p.member);
    constexpr std::uint32_t kSteps = 120;
    auto touches = [](std::uint32_t i, int who) {
        Bytes b(kSyncTouchSize, 0);
        b[0] = 1;
        b[1] = static_cast<std::uint8_t>(who);
        b[5] = static_cast<std::uint8_t>(i);
        b[kSyncTouchSize - 1] = static_cast<std::uint8_t>(i * 3 + who);
        return b;
    };
    auto judgements = [](std::uint32_t i) {
        Bytes b(kSyncJudgementSize, 0);
        b[0] = 1;
        b[7] = static_cast<std::uint8_t>(i);
        return b;
    };
    // Host: contacts every third frame, judgements every fifth; member:
    // contacts every fourth.
    auto hostTouches = [](std::uint32_t i) { return i % 3 == 0; };
    auto memberTouches = [](std::uint32_t i) { return i % 4 == 0; };
    std::atomic<int> wrong{0};
    std::thread member([&] {
        Bytes got(kSyncFrameSize), t(kSyncTouchSize), j(kSyncJudgementSize);
        for (std::uint32_t i = 1; i <= kSteps; ++i) {
            const Bytes mine = syncFrame(i, 2);
            if (memberTouches(i))
                atMember.setTouches(touches(i, 2).data());
            atMember.send(mine.data());
            if (!atMember.receive(got.data()) || got != syncFrame(i, 1)) {
                ++wrong;
                return;
            }
            const bool hasT = atMember.lastTouches(t.data());
            const bool hasJ = atMember.lastJudgements(j.data());
            if (hasT != hostTouches(i) || (hasT && t != touches(i, 1)) || hasJ != (i % 5 == 0) ||
                (hasJ && j != judgements(i)))
                ++wrong;
        }
    });
    Bytes got(kSyncFrameSize), t(kSyncTouchSize), j(kSyncJudgementSize);
    for (std::uint32_t i = 1; i <= kSteps; ++i) {
        const Bytes mine = syncFrame(i, 1);
        if (hostTouches(i))
            atHost.setTouches(touches(i, 1).data());
        if (i % 5 == 0)
            atHost.setJudgements(judgements(i).data());
        atHost.send(mine.data());
        if (!atHost.receive(got.data()) || got != syncFrame(i, 2)) {
            ++wrong;
            break;
        }
        const bool hasT = atHost.lastTouches(t.data());
        if (hasT != memberTouches(i) || (hasT && t != touches(i, 2)) || atHost.lastJudgements(j.data()))
            ++wrong;
    }
    member.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(relay.dropped.load(), 5) << "the relay really lost datagrams";
    EXPECT_EQ(atHost.refused(), 0u);
    EXPECT_EQ(atMember.refused(), 0u);
}

TEST(SyncLink, APeerThatGoesAwayIsGivenUpAfterTheSilenceTimeOut)
{
    Pair p;
    ASSERT_TRUE(p.join(at(p.hostPort)));
    gameSyncLink atHost(&p.host);
    auto atMember = std::make_unique<gameSyncLink>(&p.member);
    Exchange e;
    std::thread other([&] { e.run(*atMember, 2, 20); });
    e.run(atHost, 1, 20);
    other.join();
    ASSERT_EQ(e.bad.load() + e.missing.load(), 0);
    mptest::events(&p.host);
    // The guest's machine is switched off: no end notice goes out.
    mpSessionClose(&p.member);
    atMember.reset();
    const Bytes f = syncFrame(21, 1);
    atHost.send(f.data());
    Bytes got(kSyncFrameSize);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(atHost.receive(got.data()));
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 10000) << "the peer is waited for as long as the session waits for a silent peer";
    EXPECT_LT(waited, 14000);
    EXPECT_TRUE(atHost.lost());
    bool told = false;
    for (const mpEvent& ev : mptest::events(&p.host))
        told |= ev.code == kMpEventLost;
    EXPECT_TRUE(told) << "the session's \"connection to the game is lost\" event";
    // Nothing more is waited for once the peer is lost.
    atHost.send(f.data());
    EXPECT_FALSE(atHost.receive(got.data()));
}

TEST(SyncLink, APeerWhoseMatchEndedIsNotWaitedFor)
{
    Pair p;
    ASSERT_TRUE(p.join(at(p.hostPort)));
    gameSyncLink atHost(&p.host), atMember(&p.member);
    Exchange e;
    std::thread other([&] { e.run(atMember, 2, 5); });
    e.run(atHost, 1, 5);
    other.join();
    ASSERT_EQ(e.bad.load() + e.missing.load(), 0);
    // The member sends frame 6, then its match is over.
    const Bytes six = syncFrame(6, 2);
    atMember.send(six.data());
    atMember.finish();
    const Bytes mine = syncFrame(6, 1);
    Bytes got(kSyncFrameSize);
    atHost.send(mine.data());
    ASSERT_TRUE(atHost.receive(got.data())) << "the frame sent before the end is still taken up";
    EXPECT_EQ(got, six);
    const Bytes seven = syncFrame(7, 1);
    atHost.send(seven.data());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(atHost.receive(got.data()));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count(),
              1000)
        << "nothing is waited for beyond the peer's last frame";
    EXPECT_TRUE(atHost.peersEnded());
    EXPECT_FALSE(atHost.lost()) << "an ended match is no lost connection";
    for (const mpEvent& ev : mptest::events(&p.host))
        EXPECT_NE(ev.code, kMpEventLost);
}

// The member's last frame and its end notice are lost on the way, and the
// member's match is over: it stays until the host has both, so the host
// takes up the last frame and then waits for nothing, instead of waiting
// for a machine that has gone until the time-out gives it up.
TEST(SyncLink, AnEndLostOnTheWayIsSentAgainUntilThePeerHasIt)
{
    Pair p;
    mptest::LossyRelay relay(p.memberPort, p.hostPort, 91);
    ASSERT_TRUE(p.join(relay.memberSide()));
    gameSyncLink atHost(&p.host);
    auto atMember = std::make_unique<gameSyncLink>(&p.member);
    Exchange e;
    std::thread other([&] { e.run(*atMember, 2, 5); });
    e.run(atHost, 1, 5);
    other.join();
    ASSERT_EQ(e.bad.load() + e.missing.load(), 0);
    // Everything between the machines is lost for a while.
    relay.dropPercent = 100;
    relay.setLossy(true);
    const Bytes six = syncFrame(6, 2);
    std::atomic<long> finishMs{-1};
    std::thread ending([&] {
        const auto start = std::chrono::steady_clock::now();
        atMember->send(six.data());
        atMember->finish();
        finishMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                       .count();
        atMember.reset();  // the member's match and link are gone
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(finishMs.load(), -1) << "the member does not go while the host lacks its end";
    relay.setLossy(false);
    const Bytes mine = syncFrame(6, 1);
    Bytes got(kSyncFrameSize);
    atHost.send(mine.data());
    ASSERT_TRUE(atHost.receive(got.data())) << "the last frame arrives after all";
    EXPECT_EQ(got, six);
    const Bytes seven = syncFrame(7, 1);
    atHost.send(seven.data());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(atHost.receive(got.data()));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count(),
              1000)
        << "nothing is waited for beyond the member's last frame";
    ending.join();
    EXPECT_GE(finishMs.load(), 300);
    EXPECT_LT(finishMs.load(), 5000) << "the member goes as soon as the host has what it needs";
    EXPECT_TRUE(atHost.peersEnded());
    EXPECT_FALSE(atHost.lost());
    for (const mpEvent& ev : mptest::events(&p.host))
        EXPECT_NE(ev.code, kMpEventLost);
}

// Two machines whose matches end at the same frame both go at once: each
// acknowledges the other's end, neither waits for the time-out.
TEST(SyncLink, MachinesEndingTogetherGoWithoutWaiting)
{
    Pair p;
    mptest::LossyRelay relay(p.memberPort, p.hostPort, 5);
    ASSERT_TRUE(p.join(relay.memberSide()));
    relay.setLossy(true);
    gameSyncLink atHost(&p.host), atMember(&p.member);
    Exchange e;
    std::thread other([&] {
        e.run(atMember, 2, 50);
        atMember.finish();
    });
    e.run(atHost, 1, 50);
    const auto start = std::chrono::steady_clock::now();
    atHost.finish();
    other.join();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count(),
              3000);
    ASSERT_EQ(e.bad.load() + e.missing.load(), 0);
    EXPECT_FALSE(atHost.lost());
    EXPECT_FALSE(atMember.lost());
}

TEST(SyncLink, EndNoticesThatContradictWhatArrivedAreRefused)
{
    Pair p;
    ASSERT_TRUE(p.join(at(p.hostPort)));
    gameSyncLink atHost(&p.host), atMember(&p.member);
    Exchange e;
    std::thread other([&] { e.run(atMember, 2, 5); });
    e.run(atHost, 1, 5);
    other.join();
    ASSERT_EQ(e.bad.load() + e.missing.load(), 0);
    auto notice = [](std::uint32_t last, std::size_t extra) {
        Bytes d(kSyncLinkHeader + extra, 0);
        for (int k = 0; k < 4; ++k) {
            d[k] = 0xFF;
            d[4 + k] = static_cast<std::uint8_t>(last >> (8 * k));
        }
        return d;
    };
    const std::uint32_t before = atHost.refused();
    const Bytes early = notice(3, 0);  // frames 4 and 5 already came whole
    atHost.receive(2, early.data(), static_cast<int>(early.size()));
    const Bytes padded = notice(9, 4);
    atHost.receive(2, padded.data(), static_cast<int>(padded.size()));
    const Bytes first = notice(9, 0), moved = notice(12, 0);
    atHost.receive(2, first.data(), static_cast<int>(first.size()));
    atHost.receive(2, moved.data(), static_cast<int>(moved.size()));
    EXPECT_EQ(atHost.refused() - before, 3u) << "an end before frames already whole, a notice with a body, a moved end";
    EXPECT_FALSE(atHost.peersEnded()) << "frames 6 to 9 are still to come";
}

// Link parts as a peer would send them.
Bytes part(std::uint32_t number, std::uint32_t confirm, std::uint8_t index, std::uint8_t mask, std::size_t body)
{
    Bytes d(kSyncLinkHeader + body, 0xA5);
    for (int k = 0; k < 4; ++k) {
        d[k] = static_cast<std::uint8_t>(number >> (8 * k));
        d[4 + k] = static_cast<std::uint8_t>(confirm >> (8 * k));
    }
    d[8] = index;
    d[9] = mask;
    return d;
}

TEST(SyncLink, HostileDatagramsAreDroppedWhileTheMachinesStepOn)
{
    Pair p;
    ASSERT_TRUE(p.join(at(p.hostPort)));
    gameSyncLink atHost(&p.host), atMember(&p.member);
    std::atomic<bool> done{false};
    std::atomic<long> fired{0}, partsRefused{0};
    // The flood: from a socket that is no member, datagrams of every kind
    // at both machines; and straight into the host's link, parts that a
    // member could send but that do not fit (wrong sizes, masks, windows,
    // confirmations of frames never sent, an unknown sender).
    std::thread flood([&] {
        mptest::RawSocket hostile;
        std::mt19937 r(4242);
        const mpSockAddr targets[2] = {at(p.hostPort), at(p.memberPort)};
        Bytes last;
        for (long i = 0; i < 100000; ++i) {
            Bytes d;
            switch (r() % 6) {
            case 0: {
                d.resize(r() % 1400);
                for (auto& b : d)
                    b = static_cast<std::uint8_t>(r());
                break;
            }
            case 1:  // a well-formed link part claiming to come from a member
                d = mptest::datagram(static_cast<std::uint8_t>(1 + r() % 2), static_cast<std::uint8_t>(1 + r() % 2), 0,
                                     kSyncLinkChannel, 0,
                                     part(1 + r() % 600, 0, static_cast<std::uint8_t>(r() % 6), 0x3F,
                                          kSyncLinkPartSize));
                break;
            case 2:  // truncated
                d = mptest::datagram(1, 2, 0, kSyncLinkChannel, 0, part(5, 0, 0, 1, kSyncLinkPartSize));
                d.resize(r() % d.size());
                break;
            case 3:  // replayed
                d = last.empty() ? Bytes(12, 0) : last;
                break;
            case 4:  // a session message claiming to be the host
                d = mptest::datagram(1, 2, MP_FLAG_SESSION | MP_FLAG_RELIABLE, 0, r() % 4,
                                     mptest::msg({static_cast<int>(r() % 18), 0, 1}, 64));
                break;
            default:
                d = mptest::datagram(static_cast<std::uint8_t>(r()), static_cast<std::uint8_t>(r()),
                                     static_cast<std::uint8_t>(r()), static_cast<std::uint8_t>(r()), r(),
                                     Bytes(r() % 900, static_cast<std::uint8_t>(r())));
                break;
            }
            last = d;
            hostile.send(d, targets[r() % 2]);
            ++fired;
            if (i % 4 == 0) {
                Bytes bad;
                std::uint8_t source = 2;
                switch (r() % 6) {
                case 0: bad = part(1 + r() % 50, 0, 0, 1, kSyncLinkPartSize - 1); break;  // short part
                case 1: bad = part(1 + r() % 50, 0, 6, 0x7F, kSyncLinkPartSize); break;   // part 6
                case 2: bad = part(1 + r() % 50, 0, 1, 0x01, kSyncLinkPartSize); break;   // not in its mask
                case 3: bad = part(100000 + r() % 5, 0, 0, 0, 0); break;                 // far ahead
                case 4: bad = part(0, 0xFFFFFFF0u, 0, 0, 0); break;                      // confirms the future
                default:
                    bad = part(1 + r() % 50, 0, 0, 0, 0);
                    source = 3;  // nobody of the session
                    break;
                }
                atHost.receive(source, bad.data(), static_cast<int>(bad.size()));
                ++partsRefused;
            }
            if (i % 2000 == 1999)
                hostile.drain();
        }
        done = true;
    });
    // The host steps on while the flood lasts and some steps beyond it,
    // naming its last step before it sends it; the member follows.
    std::atomic<std::uint32_t> last{0};
    std::atomic<int> memberBad{0};
    std::thread other([&] {
        Bytes got(kSyncFrameSize);
        for (std::uint32_t i = 1; last.load() == 0 || i <= last.load(); ++i) {
            const Bytes mine = syncFrame(i, 2);
            atMember.send(mine.data());
            if (!atMember.receive(got.data()) || got != syncFrame(i, 1)) {
                ++memberBad;
                return;
            }
        }
    });
    Bytes got(kSyncFrameSize);
    bool stalled = false;
    for (std::uint32_t step = 1; !stalled; ++step) {
        if (done.load() && step >= 200)
            last = step;
        const Bytes mine = syncFrame(step, 1);
        atHost.send(mine.data());
        stalled = !atHost.receive(got.data());
        EXPECT_FALSE(stalled) << "stalled at step " << step;
        EXPECT_EQ(got, syncFrame(step, 2)) << "step " << step;
        if (last.load() != 0)
            break;
    }
    if (stalled)
        last = 1;
    other.join();
    flood.join();
    EXPECT_EQ(fired.load(), 100000);
    EXPECT_GE(atHost.refused(), static_cast<std::uint32_t>(partsRefused.load()))
        << "every unfitting part is refused";
    EXPECT_EQ(memberBad.load(), 0) << "no foreign byte reached the member's frames, and it never stalled";
    EXPECT_LT(atHost.longestWaitMs(), 2000u);
    EXPECT_LT(atMember.longestWaitMs(), 2000u);
    // Both machines are still the only members of the session.
    EXPECT_EQ(mptest::peers(&p.host).size(), 2u);
    EXPECT_EQ(mptest::peers(&p.member).size(), 2u);
}

}  // namespace
