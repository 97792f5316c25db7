// Discovery, ping, reachability probes, keep-alive, reliable delivery and the
// link quality.
#include <cstring>

#include "prg/net/multiplay/mpSession.h"
#include "zq/zqClock.h"

namespace {

bool reachedState(std::uint8_t v)
{
    return v == 2 || v == 3;
}

bool usable(std::uint32_t address, std::uint16_t port)
{
    return address != 0 && address != pf::kNetAddressNone && port != 0;
}

// Pings, probes and search requests are answered to anyone, so their
// answers are limited per second: nobody can turn this machine into an
// amplifier.
bool answerAllowed(mpSession* s)
{
    const std::uint32_t now = zqGetTimeMs();
    if (now - s->answerWindow >= 1000) {
        s->answerWindow = now;
        s->answersInWindow = 0;
    }
    if (s->answersInWindow >= kMpAnswerLimitPerSecond)
        return false;
    ++s->answersInWindow;
    return true;
}

struct ProbeRing {
    mpProbeEntry entries[10];
    int writePos = 0;
    std::mutex lock;
};

ProbeRing& probeRing()
{
    static ProbeRing ring;
    return ring;
}

}  // namespace

// ------------------------------------------------------------ link records

void mpLinkReset(mpLink* link)
{
    link->remoteState = 0;
    link->localState = 0;
    link->publicAddr = link->privateAddr = link->chosenAddr = pf::kNetAddressNone;
    link->publicPort = link->privatePort = link->chosenPort = 0;
    mpProbeRingForget(link);
}

int mpLinkState(const mpLink& link)
{
    if (link.localState == 4)
        return -1;
    return reachedState(link.localState) && reachedState(link.remoteState) ? 1 : 0;
}

void mpProbeRingClear(const mpSession* s)
{
    ProbeRing& r = probeRing();
    std::lock_guard<std::mutex> hold(r.lock);
    for (mpProbeEntry& e : r.entries)
        if (e.owner == s)
            e = mpProbeEntry{};
}

void mpProbeRingForget(const mpLink* link)
{
    ProbeRing& r = probeRing();
    std::lock_guard<std::mutex> hold(r.lock);
    for (mpProbeEntry& e : r.entries)
        if (e.link == link)
            e = mpProbeEntry{};
}

// ------------------------------------------------------------- discovery

void mpOnSearch(mpSession* s, const std::uint8_t* p, int n, const mpSockAddr& from)
{
    if (n < 16 || !s->openFlag)
        return;
    const std::uint32_t version = mpGet32(p + 4);
    if (version != 0 && version != kMpProtocolVersion)
        return;
    if (std::memcmp(p + 8, s->joinRequest + 8, 8) == 0)
        return;
    if (!answerAllowed(s))
        return;
    std::uint8_t answer[76] = {};
    mpPut16(answer, 2);
    answer[2] = static_cast<std::uint8_t>(s->maxPlayers);
    answer[3] = static_cast<std::uint8_t>(s->currentPlayers);
    mpStrCopy(reinterpret_cast<char*>(answer + 4), s->sessionName, 64);
    std::memcpy(answer + 68, p + 8, 8);
    const mpSockAddr to{mpNetSettingsGet().discoveryAddress, from.port};
    mpPacketSendTo(answer, s, to, sizeof answer, kMpDestNone);
}

void mpOnSearchAnswer(mpSession* s, const std::uint8_t* p, int n, const mpSockAddr& from)
{
    if (n < 76 || std::memcmp(p + 68, s->joinRequest + 8, 8) != 0)
        return;
    std::uint8_t result[kMpSearchResultSize] = {};
    const std::string name = mpCleanName(p + 4, 63);
    std::memcpy(result, name.data(), name.size() < 63 ? name.size() : 63);
    result[80] = p[2];
    result[81] = p[3];
    mpPutRaw32(result + 82, from.address);
    mpPutRaw16(result + 98, from.port);
    if (s->searchCallback && s->searchMode == 2)
        s->searchCallback(result, s->searchUser);
}

// ------------------------------------------------------------------ ping

void mpSendPing(mpSession* s, const mpSockAddr& address)
{
    s->pingPos = (s->pingPos + 1) % 50;
    const std::uint32_t now = zqGetTimeMs();
    std::uint8_t msg[8] = {};
    mpPut16(msg, 3);
    msg[2] = static_cast<std::uint8_t>(s->pingPos);
    mpPut32(msg + 4, now);
    mpPacketSendTo(msg, s, address, sizeof msg, kMpDestNone);
    s->pingRing[s->pingPos][0] = now;
    s->pingRing[s->pingPos][1] = 0;
}

void mpOnPing(mpSession* s, const std::uint8_t* p, int n, const mpSockAddr& from)
{
    if (n < 8)
        return;
    if (p[3] == 0) {
        if (!answerAllowed(s))
            return;
        std::uint8_t answer[8];
        std::memcpy(answer, p, sizeof answer);
        answer[3] = 1;
        mpPacketSendTo(answer, s, from, sizeof answer, kMpDestNone);
        return;
    }
    std::uint32_t rtt = zqGetTimeMs() - mpGet32(p + 4);
    if (rtt == 0)
        rtt = 1;
    s->pingRing[p[2] % 50][1] = rtt;
    if (mpPeer* peer = mpPeerFindByAddress(s, from))
        peer->rtt = static_cast<std::uint16_t>(rtt > 0xFFFF ? 0xFFFF : rtt);
}

// ------------------------------------------------------- reachability probes

namespace {

// One probe to the link's addresses, carrying its local state.
void sendProbe(mpSession* s, mpLink* link, std::uint32_t now)
{
    link->lastProbe = now;
    std::uint8_t msg[12] = {};
    mpPut16(msg, 4);
    msg[2] = 1;
    msg[3] = link->localState;
    mpPut32(msg + 8, now);
    const mpLocalAddress& own = mpLocalAddressGet();
    if (link->publicAddr == own.address[0] && usable(link->privateAddr, link->privatePort))
        mpPacketSendTo(msg, s, mpSockAddr{link->privateAddr, link->privatePort}, sizeof msg, kMpDestNone);
    if (!(link->localState == 2 && link->remoteState == 2) && usable(link->publicAddr, link->publicPort))
        mpPacketSendTo(msg, s, mpSockAddr{link->publicAddr, link->publicPort}, sizeof msg, kMpDestNone);
}

// The connection record a probe belongs to: by its source index, else by the
// sender's address and port among the recent probes, else by the sender's
// address alone among their public addresses (a router may have changed the
// port).
//
// A probe that names a sender this machine does not know yet (a newcomer
// whose announcement by the host is still on its way) belongs to none of the
// records here. Every record in the ring is another peer's, and one at the
// same address (two players behind one router, or on one machine) would take
// the newcomer's port as its own and be sent to the newcomer from then on:
// the real peer's datagrams would no longer be recognised, the announcement
// among them.
mpLink* probeLink(mpSession* s, std::uint8_t source, const mpSockAddr& from)
{
    if (source != 0) {
        mpPeer* peer = mpPeerFind(s, source);
        return peer ? &peer->link : nullptr;
    }
    ProbeRing& r = probeRing();
    std::lock_guard<std::mutex> hold(r.lock);
    for (const mpProbeEntry& e : r.entries) {
        if (e.link && e.owner == s &&
            ((e.publicAddr == from.address && e.publicPort == from.port) ||
             (e.privateAddr == from.address && e.privatePort == from.port)))
            return e.link;
    }
    for (const mpProbeEntry& e : r.entries) {
        if (e.link && e.owner == s && e.publicAddr == from.address)
            return e.link;
    }
    return nullptr;
}

}  // namespace

void mpProbeSend(mpSession* s, mpLink* link, std::uint32_t publicAddr, std::uint16_t publicPort,
                 std::uint32_t privateAddr, std::uint16_t privatePort, bool start)
{
    const std::uint32_t now = zqGetTimeMs();
    if (start) {
        link->publicAddr = publicAddr;
        link->publicPort = publicPort;
        link->privateAddr = privateAddr;
        link->privatePort = privatePort;
        link->chosenAddr = publicAddr;
        link->chosenPort = publicPort;
        ProbeRing& r = probeRing();
        std::lock_guard<std::mutex> hold(r.lock);
        r.writePos = (r.writePos + 1) % 10;
        r.entries[r.writePos] = mpProbeEntry{publicAddr, privateAddr, publicPort, privatePort, link, s};
    }
    if (!(link->localState >= 1 && link->localState <= 3)) {
        link->localState = 1;
        link->remoteState = 0;
        link->startTime = now;
        link->exchanges = 0;
    }
    sendProbe(s, link, now);
}

void mpOnProbe(mpSession* s, const std::uint8_t* p, int n, std::uint8_t source, const mpSockAddr& from)
{
    if (n < 12)
        return;
    mpLink* link = probeLink(s, source, from);
    if (!link)
        return;
    // A router between the two may give the member another port than the
    // one it announced: the port its probes come from is the one that
    // reaches it. Probes steer nothing else; what a peer may do in the
    // session rests on the datagram layer's sender checks, which know a
    // peer by its current address.
    if (from.address == link->publicAddr && from.port != link->publicPort) {
        // The chosen pair follows only while it is the public one: a private
        // address with the router's port would reach nobody.
        if (link->chosenAddr == link->publicAddr && link->chosenPort == link->publicPort)
            link->chosenPort = from.port;
        link->publicPort = from.port;
    }
    if (from.address != link->publicAddr && from.address != link->privateAddr && from.port != link->publicPort &&
        from.port != link->privatePort)
        return;
    const bool fromPublic = link->publicAddr == from.address && link->publicPort == from.port;
    const bool fromPrivate = link->privateAddr == from.address && link->privatePort == from.port;

    if (p[2] & 2) {
        if (!reachedState(link->remoteState))
            link->remoteState = p[4];
        if (reachedState(link->localState))
            return;
        mpProbeSend(s, link, link->publicAddr, link->publicPort, link->privateAddr, link->privatePort, false);
        return;
    }
    if (!answerAllowed(s))
        return;
    if (fromPublic && link->localState != 2)
        link->localState = 3;
    if (fromPrivate) {
        link->chosenAddr = link->privateAddr;
        link->chosenPort = link->privatePort;
        link->localState = 2;
    }
    link->remoteState = p[3] <= 4 ? p[3] : 0;
    if (!reachedState(link->remoteState))
        mpProbeSend(s, link, link->publicAddr, link->publicPort, link->privateAddr, link->privatePort, false);
    std::uint8_t answer[12];
    std::memcpy(answer, p, sizeof answer);
    answer[2] = static_cast<std::uint8_t>(answer[2] | 2);
    answer[4] = link->localState;
    mpPacketSendTo(answer, s, from, sizeof answer, kMpDestNone);
    if (reachedState(link->localState) && reachedState(link->remoteState))
        ++link->exchanges;
}

void mpProbeStep(mpSession* s, mpLink* link)
{
    if (link->localState < 1 || link->localState > 3)
        return;
    const std::uint32_t now = zqGetTimeMs();
    const bool reached = reachedState(link->localState) && reachedState(link->remoteState);
    bool failed = false;
    if (!reached && now - link->startTime > 15000) {
        link->localState = 4;
        failed = true;
    }
    if (now - link->lastProbe <= (reached || failed ? 7000u : 500u))
        return;
    // The probe of the step that gives up tells the member so, and starts
    // nothing again: no more probes go out (its own are still answered).
    if (failed)
        sendProbe(s, link, now);
    else
        mpProbeSend(s, link, link->publicAddr, link->publicPort, link->privateAddr, link->privatePort, false);
}

// ------------------------------------------------------------- keep-alive

void mpKeepAliveStep(mpSession* s)
{
    if (s->state.load() < kMpLeaving)
        return;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    const std::uint32_t now = zqGetTimeMs();
    const bool pingRound = now - s->lastPingRound > 500;
    for (mpPeer& p : s->slots) {
        if (p.index == 0 || p.index == s->local.ownIndex) {
            p.rtt = 0;
            continue;
        }
        mpProbeStep(s, &p.link);
        if (reachedState(p.link.localState) && reachedState(p.link.remoteState) &&
            usable(p.link.chosenAddr, p.link.chosenPort)) {
            p.address = mpSockAddr{p.link.chosenAddr, p.link.chosenPort};
        }
        if (pingRound)
            mpSendPing(s, p.address);
        if (now - p.lastHeard > 10000) {
            if (now - s->lastReceive > 5000) {
                mpPostEvent(s, kMpEventLost, 0, 0, "");
                break;
            }
            // Every step: the queue keeps no repeat of its newest event.
            mpPostEvent(s, kMpEventSilent, p.index, 0, "");
        }
    }
    if (pingRound)
        s->lastPingRound = now;
}

// ------------------------------------------------------- reliable delivery

std::uint32_t mpRetryDelay(int transmissions)
{
    if (transmissions < 0)
        return 0;
    return kMpRetryDelays[transmissions > 10 ? 10 : transmissions];
}

bool mpResendAdd(mpResendRing* ring, std::uint8_t source, std::uint8_t destination, const void* payload, int length,
                 std::uint32_t number, std::uint32_t time)
{
    if (!payload || length <= 0)
        return false;
    std::lock_guard<std::recursive_mutex> hold(ring->lock);
    int pos = ring->writePos;
    ring->writePos = (ring->writePos + 1) % kMpResendEntries;
    // The entry at the write position may still wait for its answer: take
    // the next free one instead, so that no message number is used up
    // without being stored.
    for (int tries = 0; ring->entries[static_cast<std::size_t>(pos)].pending; ++tries) {
        if (tries >= kMpResendEntries)
            return false;
        pos = (pos + 1) % kMpResendEntries;
    }
    mpResendEntry& e = ring->entries[static_cast<std::size_t>(pos)];
    e.payload.assign(static_cast<const std::uint8_t*>(payload), static_cast<const std::uint8_t*>(payload) + length);
    e.payload.push_back(0);
    e.pending = true;
    e.time = time;
    e.number = number;
    e.transmissions = 0;
    e.rounds = 0;
    e.length = length;
    e.channel = 0;
    e.destination = destination;
    e.source = source;
    e.flags = MP_FLAG_SESSION;
    return true;
}

bool mpResendRemove(std::uint8_t peer, mpResendRing* ring, std::uint32_t number)
{
    std::lock_guard<std::recursive_mutex> hold(ring->lock);
    for (mpResendEntry& e : ring->entries) {
        if (e.pending && e.destination == peer && e.number == number) {
            e.pending = false;
            e.payload.clear();
            return true;
        }
    }
    return false;
}

void mpResendDropPeer(mpResendRing* ring, std::uint8_t peer)
{
    std::lock_guard<std::recursive_mutex> hold(ring->lock);
    for (mpResendEntry& e : ring->entries) {
        if (e.pending && e.destination == peer) {
            e.pending = false;
            e.payload.clear();
        }
    }
}

void mpResendDropAll(mpResendRing* ring)
{
    std::lock_guard<std::recursive_mutex> hold(ring->lock);
    for (mpResendEntry& e : ring->entries) {
        e.pending = false;
        e.payload.clear();
    }
}

int mpResendCount(mpResendRing* ring)
{
    std::lock_guard<std::recursive_mutex> hold(ring->lock);
    int n = 0;
    for (const mpResendEntry& e : ring->entries)
        n += e.pending ? 1 : 0;
    return n;
}

int mpSendReliable(mpSession* s, std::uint8_t destination, const void* payload, int length)
{
    return mpSendReliableChannel(s, destination, payload, length, MP_FLAG_SESSION, 0);
}

int mpSendReliableChannel(mpSession* s, std::uint8_t destination, const void* payload, int length,
                          std::uint8_t flags, std::uint8_t channel)
{
    if (destination == s->local.ownIndex || length <= 0 || length > static_cast<int>(kMpMaxPayloadIn) ||
        channel >= kMpChannelCount)
        return -1;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    int last = -1;
    const std::uint32_t now = zqGetTimeMs();
    for (mpPeer& p : s->slots) {
        if (p.index == 0 || p.index == s->local.ownIndex)
            continue;
        if (destination != kMpDestAll && destination != p.index)
            continue;
        const std::uint32_t number = p.lastSent + 1;
        if (mpResendAdd(&s->resend, s->local.ownIndex, p.index, payload, length, number, now)) {
            if (flags != MP_FLAG_SESSION || channel != 0) {
                std::lock_guard<std::recursive_mutex> ringHold(s->resend.lock);
                for (mpResendEntry& e : s->resend.entries)
                    if (e.pending && e.destination == p.index && e.number == number) {
                        e.flags = flags;
                        e.channel = channel;
                    }
            }
            p.lastSent = number;
            last = static_cast<int>(number);
        }
    }
    return last;
}

void mpResendStep(mpSession* s)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    const std::uint32_t now = zqGetTimeMs();
    for (mpPeer& p : s->slots) {
        if (p.index == 0)
            continue;
        std::lock_guard<std::recursive_mutex> ringHold(s->resend.lock);
        mpResendEntry* found = nullptr;
        for (mpResendEntry& e : s->resend.entries) {
            if (e.pending && e.destination == p.index && e.number == p.oldestUnacked) {
                found = &e;
                break;
            }
        }
        if (!found)
            continue;
        if (found->transmissions > 10) {
            const std::uint8_t index = p.index;
            mpPostEvent(s, kMpEventNoAck, index, 0, "");
            ++found->rounds;
            found->transmissions = 0;
            if (found->rounds > 3)
                mpPostEvent(s, kMpEventLost, 0, 0, "");
            continue;
        }
        if (now - found->time > mpRetryDelay(found->transmissions)) {
            // A refused send (suspended) is tried again later and not counted.
            if (mpPacketSend(s, found->destination, found->payload.data(), found->length,
                             static_cast<std::uint8_t>(found->flags | MP_FLAG_RELIABLE), found->number,
                             found->channel, found->source) >= 0) {
                ++found->transmissions;
                found->time = now;
            }
        }
    }
}

// ------------------------------------------------------------ link quality

int mpLinkQuality(mpSession* s)
{
    const std::uint32_t idle = s->stats.idle.load();
    int quality = idle <= 1 ? 3 : idle <= 5 ? 2 : idle <= 8 ? 1 : 0;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    int worst = 3;
    for (const mpPeer& p : s->slots) {
        if (p.index == 0)
            continue;
        const int q = p.rtt < 120 ? 3 : p.rtt < 200 ? 2 : p.rtt < 500 ? 1 : 0;
        if (q < worst)
            worst = q;
    }
    return quality < worst ? quality : worst;
}
