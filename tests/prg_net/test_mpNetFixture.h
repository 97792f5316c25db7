#pragma once
// Shared helpers of the LAN tests: loopback ports, waits with generous
// bounds, a fake clock, raw datagram building, a lossy relay and a channel
// sink. Everything stays on 127.0.0.1.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/pfNet.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/net/multiplay/mpSession.h"
#include "prg/net/multiplay/mpVoice.h"
#include "prg/system/file/sysCompress.h"
#include "zq/zqClock.h"

namespace mptest {

inline std::uint32_t loopback()
{
    return pf::netToNet32(0x7F000001u);
}

// No test may ever answer a search to the broadcast address: discovery
// points at loopback before any test runs.
inline const bool kDiscoveryOnLoopback = [] {
    mpNetSettingsGet().discoveryAddress = loopback();
    return true;
}();

inline mpSockAddr at(std::uint16_t port)
{
    return mpSockAddr{loopback(), port};
}

// A port (network order) that was free a moment ago: only an address to
// name, never one to bind.
inline std::uint16_t freePort()
{
    const int s = pf::netUdpSocket();
    pf::netBindAny(s, 0);
    const std::uint16_t p = pf::netLocalPort(s);
    pf::netClose(s);
    return p;
}

// Binds the socket to 127.0.0.1 at a port the system picks as it binds, so
// that no other process can take the port in between; answers the port
// (network order), 0 on failure.
inline std::uint16_t bindLoopback(int socket)
{
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = loopback();
    own.sin_port = 0;
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0)
        return 0;
    return pf::netLocalPort(socket);
}

// Opens a session and binds it to 127.0.0.1 at a port of its own. A session
// sends nothing before it is told to host, join or search, so its socket is
// bound before it could have sent from anywhere else.
inline std::uint16_t openSession(mpSession* s, bool thread = true)
{
    if (!mpSessionOpen(s, 0, thread)) {
        ADD_FAILURE() << "the session did not open";
        return 0;
    }
    const std::uint16_t port = bindLoopback(s->socket.handle());
    if (port == 0)
        ADD_FAILURE() << "the session's socket could not be bound";
    return port;
}

inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// A microphone that plays a tone (when loud) or near silence.
class FakeMicrophone : public pf::AudioCaptureStream {
public:
    static std::atomic<int>& amplitude()
    {
        static std::atomic<int> a{0};
        return a;
    }
    static std::unique_ptr<pf::AudioCaptureStream> make(std::uint32_t, std::uint16_t)
    {
        return std::make_unique<FakeMicrophone>();
    }
    bool start() override
    {
        started_ = std::chrono::steady_clock::now();
        return true;
    }
    void stop() override {}
    // Produces samples at 11025 per second of wall time.
    std::size_t available() override
    {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                              started_).count();
        const std::uint64_t due = static_cast<std::uint64_t>(us) * 11025 / 1000000;
        return static_cast<std::size_t>((due - produced_) * 2);
    }
    std::size_t read(void* out, std::size_t bytes) override
    {
        const std::size_t n = std::min(bytes, available()) / 2;
        auto* o = static_cast<std::uint8_t*>(out);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(produced_ + i) / 11025.0;
            const auto v = static_cast<std::int16_t>(amplitude().load() * std::sin(2 * 3.14159265 * 440 * t));
            o[2 * i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v));
            o[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
        }
        produced_ += n;
        return n * 2;
    }

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::uint64_t produced_ = 0;
};

// Points discovery at loopback and turns the voice chat bit on.
struct LoopbackSettings {
    LoopbackSettings()
    {
        // Voice runs headless: SDL's dummy driver, a silent recording
        // device for playback and a fake microphone.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mpVoiceSetPlaybackBackend(pf::AudioBackendRecording);
        pf::audioCaptureInstallFactory(&FakeMicrophone::make);
        mpNetSettingsGet().discoveryAddress = loopback();
        settingsCurrent().set32(kSettingsOffFlags, settingsCurrent().get32(kSettingsOffFlags) | kSettingsFlagVoiceChat);
    }
};

// A clock the test moves by hand.
class FakeClock : public zqHiResClock {
public:
    FakeClock() { zqHiResClockInstall(this); }
    ~FakeClock() override { zqHiResClockInstall(nullptr); }
    std::uint64_t frequency() override { return 1000; }
    std::uint64_t counter() override { return ms.load(); }
    void sleepUntil(std::uint64_t) override {}
    void advance(std::uint64_t by) { ms += by; }
    std::atomic<std::uint64_t> ms{100000};
};

// A raw UDP socket on loopback.
class RawSocket {
public:
    RawSocket()
    {
        fd = pf::netUdpSocket();
        port = bindLoopback(fd);
        if (port == 0)
            ADD_FAILURE() << "a test socket could not be bound";
    }
    ~RawSocket() { pf::netClose(fd); }
    void send(const std::vector<std::uint8_t>& d, const mpSockAddr& to) const
    {
        pf::netSendTo(fd, d.data(), d.size(), to);
    }
    // Waits up to timeoutMs for one datagram.
    bool receive(std::vector<std::uint8_t>* out, mpSockAddr* from, int timeoutMs = 2000) const
    {
        bool readable = false;
        if (pf::netPollRead(&fd, 1, timeoutMs, &readable) <= 0)
            return false;
        std::uint8_t buf[8192];
        const int n = pf::netReceiveFrom(fd, buf, sizeof buf, from);
        if (n < 0)
            return false;
        out->assign(buf, buf + n);
        return true;
    }
    int drain() const
    {
        int count = 0;
        std::uint8_t buf[8192];
        mpSockAddr from{};
        while (pf::netReceiveFrom(fd, buf, sizeof buf, &from) >= 0)
            ++count;
        return count;
    }
    mpSockAddr address() const { return at(port); }
    int fd = -1;
    std::uint16_t port = 0;
};

// Builds a datagram as a peer would (complemented, uncompressed payload).
inline std::vector<std::uint8_t> datagram(std::uint8_t source, std::uint8_t destination, std::uint8_t flags,
                                          std::uint8_t channel, std::uint32_t word,
                                          const std::vector<std::uint8_t>& payload, bool goodCheck = true)
{
    std::vector<std::uint8_t> d(kMpHeaderSize + payload.size());
    const bool plain = (flags & MP_FLAG_PLAIN) != 0;
    mpPut16(d.data(), static_cast<std::uint16_t>(plain ? 10 : payload.size() + 10));
    d[4] = source;
    d[5] = destination;
    d[6] = flags;
    d[7] = channel;
    mpPut32(d.data() + 8, word);
    for (std::size_t i = 0; i < payload.size(); ++i)
        d[kMpHeaderSize + i] = plain ? payload[i] : static_cast<std::uint8_t>(payload[i] ^ 0xFF);
    const std::size_t covered = plain ? kMpHeaderSize : d.size();
    std::uint16_t crc = mpPacketCrc16(covered, d.data());
    if (!goodCheck)
        crc ^= 0x5A5A;
    mpPut16(d.data() + 2, crc);
    return d;
}

// Reads a datagram back: payload after undoing the complement (only for
// uncompressed ones) and the header fields.
struct Parsed {
    std::uint8_t source = 0, destination = 0, flags = 0, channel = 0;
    std::uint32_t word = 0;
    std::vector<std::uint8_t> payload;  // still compressed when flags & 1
};
inline Parsed parse(const std::vector<std::uint8_t>& d)
{
    Parsed p;
    if (d.size() < kMpHeaderSize)
        return p;
    p.source = d[4];
    p.destination = d[5];
    p.flags = d[6];
    p.channel = d[7];
    p.word = mpGet32(d.data() + 8);
    const bool plain = (p.flags & MP_FLAG_PLAIN) != 0;
    for (std::size_t i = kMpHeaderSize; i < d.size(); ++i)
        p.payload.push_back(plain ? d[i] : static_cast<std::uint8_t>(d[i] ^ 0xFF));
    return p;
}

// Records what arrives on a channel.
class Sink : public mpChannelHandler {
public:
    // A sink that goes before its session takes itself off the channel, so
    // the session never calls into a handler that is gone.
    ~Sink() override
    {
        if (session != nullptr && !detached)
            mpChannelClear(channel, session);
    }
    void attach(int c, mpSession* s) override
    {
        channel = c;
        session = s;
        detached = false;
    }
    void detach() override { detached = true; }
    int receive(std::uint8_t source, const std::uint8_t* payload, int length) override
    {
        std::lock_guard<std::mutex> hold(lock);
        sources.push_back(source);
        frames.emplace_back(payload, payload + length);
        return 1;
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> hold(lock);
        return frames.size();
    }
    std::vector<std::vector<std::uint8_t>> copy()
    {
        std::lock_guard<std::mutex> hold(lock);
        return frames;
    }
    std::vector<std::uint8_t> sourcesCopy()
    {
        std::lock_guard<std::mutex> hold(lock);
        return sources;
    }
    int channel = -1;
    mpSession* session = nullptr;
    // Set from the session's own threads when it lets go of the channel.
    std::atomic<bool> detached{false};
    std::mutex lock;
    std::vector<std::uint8_t> sources;
    std::vector<std::vector<std::uint8_t>> frames;
};

// A relay between a member and its host that drops, duplicates and
// reorders datagrams. The member talks to `memberSide`, the host sees the
// member at `hostSide`.
class LossyRelay {
public:
    LossyRelay(std::uint16_t memberPort, std::uint16_t hostPort, std::uint32_t seed)
        : member_(at(memberPort)), host_(at(hostPort)), random_(seed)
    {
        thread_ = std::thread([this] { loop(); });
    }
    ~LossyRelay()
    {
        stop_ = true;
        thread_.join();
    }
    void setLossy(bool on) { lossy_ = on; }
    mpSockAddr memberSide() const { return memberSide_.address(); }
    // Whether a datagram was held back (to be sent late) in either direction
    // when the relay last went round its loop; `passes` counts the rounds.
    bool holding() const { return holding_.load() != 0; }
    std::atomic<int> passes{0};
    // The share of datagrams a lossy relay drops (percent); as many again
    // are held back to go after a later one, and as many again repeated.
    std::atomic<int> dropPercent{15};
    std::atomic<int> dropped{0}, duplicated{0}, reordered{0}, forwarded{0};

    // The relay keeps the last datagrams it took up each way (toward the
    // host when `toHost`), for a test to send again later from the very
    // address the receiving peer knows: a replay. Empty when none came yet.
    std::vector<std::uint8_t> captured(bool toHost, std::uint32_t pick)
    {
        std::lock_guard<std::mutex> hold(captureLock_);
        const auto& ring = toHost ? toHost_ : toMember_;
        if (ring.empty())
            return {};
        return ring[pick % ring.size()];
    }
    void replay(bool toHost, const std::vector<std::uint8_t>& d) const
    {
        if (toHost)
            hostSide_.send(d, host_);
        else
            memberSide_.send(d, member_);
    }

private:
    static constexpr std::size_t kCaptureRing = 512;
    void capture(bool toHost, const std::uint8_t* d, int n)
    {
        std::lock_guard<std::mutex> hold(captureLock_);
        auto& ring = toHost ? toHost_ : toMember_;
        auto& next = toHost ? nextToHost_ : nextToMember_;
        if (ring.size() < kCaptureRing)
            ring.emplace_back(d, d + n);
        else
            ring[next].assign(d, d + n);
        next = (next + 1) % kCaptureRing;
    }

    void forward(const RawSocket& out, const std::vector<std::uint8_t>& d, const mpSockAddr& to,
                 std::vector<std::uint8_t>* held, bool* holding)
    {
        if (!lossy_) {
            out.send(d, to);
            ++forwarded;
            return;
        }
        const int roll = static_cast<int>(random_() % 100);
        const int drop = dropPercent.load();
        if (roll < drop) {
            ++dropped;
            return;
        }
        if (roll < drop + 10 && !*holding) {
            *held = d;
            *holding = true;
            ++reordered;
            return;
        }
        out.send(d, to);
        ++forwarded;
        if (roll < drop + 20) {
            out.send(d, to);
            ++duplicated;
        }
        if (*holding) {
            out.send(*held, to);
            *holding = false;
        }
    }

    void loop()
    {
        std::vector<std::uint8_t> heldToHost, heldToMember;
        bool holdingToHost = false, holdingToMember = false;
        while (!stop_) {
            holding_ = (holdingToHost ? 1 : 0) + (holdingToMember ? 1 : 0);
            ++passes;
            int fds[2] = {memberSide_.fd, hostSide_.fd};
            bool readable[2] = {};
            if (pf::netPollRead(fds, 2, 5, readable) <= 0) {
                // Nothing stays held for ever.
                if (holdingToHost) {
                    hostSide_.send(heldToHost, host_);
                    holdingToHost = false;
                }
                if (holdingToMember) {
                    memberSide_.send(heldToMember, member_);
                    holdingToMember = false;
                }
                continue;
            }
            std::uint8_t buf[8192];
            mpSockAddr from{};
            int n;
            while ((n = pf::netReceiveFrom(memberSide_.fd, buf, sizeof buf, &from)) >= 0) {
                if (mpAddrEqual(from, member_)) {
                    capture(true, buf, n);
                    forward(hostSide_, std::vector<std::uint8_t>(buf, buf + n), host_, &heldToHost, &holdingToHost);
                }
            }
            while ((n = pf::netReceiveFrom(hostSide_.fd, buf, sizeof buf, &from)) >= 0) {
                if (mpAddrEqual(from, host_)) {
                    capture(false, buf, n);
                    forward(memberSide_, std::vector<std::uint8_t>(buf, buf + n), member_, &heldToMember,
                            &holdingToMember);
                }
            }
        }
    }

    RawSocket memberSide_;
    RawSocket hostSide_;
    mpSockAddr member_;
    mpSockAddr host_;
    std::mt19937 random_;
    std::atomic<bool> lossy_{false};
    std::atomic<int> holding_{0};
    std::atomic<bool> stop_{false};
    std::mutex captureLock_;
    std::vector<std::vector<std::uint8_t>> toHost_, toMember_;
    std::size_t nextToHost_ = 0, nextToMember_ = 0;
    std::thread thread_;
};

// A snapshot of a peer table to compare.
struct PeerView {
    int index;
    std::uint32_t address;
    std::uint16_t port;
    std::string name;
    bool operator==(const PeerView& o) const
    {
        return index == o.index && address == o.address && port == o.port && name == o.name;
    }
};
inline std::vector<PeerView> peers(mpSession* s)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    std::vector<PeerView> out;
    for (const mpPeer& p : s->slots)
        if (p.index)
            out.push_back(PeerView{p.index, p.address.address, p.address.port, p.name});
    return out;
}

inline std::vector<mpEvent> events(mpSession* s)
{
    std::vector<mpEvent> out;
    mpEvent e;
    while (mpTakeEvent(s, &e))
        out.push_back(e);
    return out;
}


// A session without its service thread, driven by the test: hosting (own
// index 1) with peer 2 at a raw socket, or a member (own index 2) whose host
// is the raw socket.
struct Bare {
    explicit Bare(bool asHost = true)
    {
        port = openSession(&s, false);
        if (asHost) {
            mpSessionHost(&s, "Me", "Test game", 8);
            mpPeerAdd(&s, 2, "Two", peer.address());
        } else {
            s.maxPlayers = 8;
            s.local.ownIndex = 2;
            s.local.hostAddress = peer.address();
            mpPeerAdd(&s, 1, "Host", peer.address());
            mpPeerAdd(&s, 2, "Me", mpSockAddr{});
            s.state = kMpMember;
        }
    }
    int feed(const std::vector<std::uint8_t>& d, const mpSockAddr& from)
    {
        std::vector<std::uint8_t> buf(kMpReceiveBufferSize);
        std::copy(d.begin(), d.end(), buf.begin());
        return mpPacketReceive(&s, buf.data(), static_cast<int>(d.size()), from);
    }
    // Feeds from the raw socket's address.
    int fromPeer(const std::vector<std::uint8_t>& d) { return feed(d, peer.address()); }
    // The next datagram that reaches the raw socket, parsed and inflated.
    bool next(Parsed* out, int timeoutMs = 500)
    {
        std::vector<std::uint8_t> d;
        mpSockAddr from{};
        if (!peer.receive(&d, &from, timeoutMs))
            return false;
        *out = parse(d);
        if (out->flags & MP_FLAG_DEFLATE) {
            std::vector<std::uint8_t> plain(kMpMaxPayloadIn);
            std::uint64_t produced = 0;
            if (!sysCompressUncompress(out->payload.data(), out->payload.size(), plain.data(), plain.size(),
                                       &produced))
                return false;
            plain.resize(produced);
            out->payload = plain;
        }
        return true;
    }
    LoopbackSettings settings;
    RawSocket peer;
    mpSession s;
    std::uint16_t port = 0;
};

inline std::vector<std::uint8_t> msg(std::initializer_list<int> bytes, std::size_t size = 0)
{
    std::vector<std::uint8_t> m;
    for (int b : bytes)
        m.push_back(static_cast<std::uint8_t>(b));
    if (m.size() < size)
        m.resize(size, 0);
    return m;
}

}  // namespace mptest
