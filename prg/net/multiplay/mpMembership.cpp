// Session messages: the dispatcher with its sender rules, and the membership
// messages 5, 6 and 8 to 17.
#include <cstring>

#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/net/multiplay/mpSession.h"
#include "prg/net/multiplay/mpVoice.h"
#include "zq/zqClock.h"

namespace {

bool unknownAddress(std::uint32_t a)
{
    return a == 0 || a == pf::kNetAddressNone;
}

// The public address a peer announced, or the one it was seen at when it
// announced none (it cannot know it), so that nothing goes to a broadcast.
void announcedPublic(std::uint32_t addr, std::uint16_t port, const mpSockAddr& seen, std::uint32_t* outAddr,
                     std::uint16_t* outPort)
{
    // Address and port are replaced as a pair: a real address announced with port 0 is dropped
    // too, so the result never mixes the two sources.
    if (unknownAddress(addr) || port == 0) {
        *outAddr = seen.address;
        *outPort = seen.port;
    } else {
        *outAddr = addr;
        *outPort = port;
    }
}

// Search answers and member count events report this stored count, so it is refreshed after a slot
// changes and before such an event is posted.
void updateCount(mpSession* s)
{
    s->currentPlayers = mpPeerCount(s->slots);
}

}  // namespace

// ------------------------------------------------------------- dispatcher

void mpSessionDispatch(mpSession* s, std::uint8_t* d, const mpSockAddr& from, mpPeer* sender)
{
    // The payload length comes from the length field in the header. Both sides are made signed
    // first, so a value below the header size turns negative and is dropped below instead of
    // wrapping to a huge length.
    const int n = static_cast<int>(mpGet16(d)) - static_cast<int>(kMpHeaderSize);
    if (n < 2)
        return;
    const std::uint8_t* p = d + kMpHeaderSize;
    const int type = mpGet16(p);
    const int st = s->state.load();
    // Unknown senders may only search, ping, probe and join.
    if (!sender && type > 6)
        return;
    const mpPeer* host = mpPeerFind(s, 1);
    // The host is always slot 1. A message counts as the host's only if the sender was recognised
    // as that slot, the header names source 1 and the datagram came from the slot's current
    // address.
    const bool fromHost = sender && sender->index == 1 && d[4] == 1 && host && mpAddrEqual(host->address, from);

    // From type 7 on the sender is known to be non-null, which is why the cases below read its
    // index without a check.
    switch (type) {
    case 1:
        if (st == kMpHosting)
            mpOnSearch(s, p, n, from);
        break;
    case 2: mpOnSearchAnswer(s, p, n, from); break;
    case 3: mpOnPing(s, p, n, from); break;
    case 4: mpOnProbe(s, p, n, d[4], from); break;
    case 5:
        if (st == kMpHosting)
            mpOnJoinRequest(s, p, n, from);
        break;
    case 6:
        // Only the host this machine asked may answer.
        if (st == kMpJoining && mpAddrEqual(from, s->local.hostAddress))
            mpOnJoinAnswer(s, p, n, d[5], from);
        break;
    case 7:
        // The host may switch voice on for any member, a member only for itself.
        if (n >= 3 && (fromHost || p[2] == sender->index))
            mpOnVoiceOn(s, p, n);
        break;
    case 8:
        if (fromHost)
            mpOnMessage8(s, p, n);
        break;
    case 9:
        if (fromHost)
            mpOnMessage9(s, p, n);
        break;
    case 10:
        if (fromHost)
            mpOnMessage10(s, p, n);
        break;
    case 11:
        if (fromHost)
            mpOnMemberList(s, p, n);
        break;
    case 12: mpOnVoiceData(s, p, n, sender->index); break;
    case 13:
        if (fromHost)
            mpOnFlagUpdate(s, p, n);
        break;
    case 14:
        // No sender rule here beyond being known: the handler itself compares the address and the
        // keyed digest.
        if (st == kMpHosting)
            mpOnLeaveRequest(s, p, n, from);
        break;
    case 15:
        if (st == kMpLeaving && fromHost)
            mpOnLeaveConfirmed(s, d[5]);
        break;
    case 16:
        if (s->local.ownIndex != 1 && fromHost)
            mpOnHostCloses(s);
        break;
    case 17:
        // The new host announces itself.
        if (st != kMpOpen && n >= 4 && p[3] == sender->index && p[3] >= 2)
            mpOnNewHost(s, p, n);
        break;
    default: break;
    }
}

// ------------------------------------------------------------ message 5

void mpOnJoinRequest(mpSession* s, const std::uint8_t* p, int n, const mpSockAddr& from)
{
    // Host side of a join. The code is 4 for another protocol version (version 0 is let through),
    // 8 when the session is closed or locked, 2 for an address that already has a slot, 3 when no
    // slot is free and 0 for a new member.
    if (n < 128)
        return;
    const std::uint32_t version = mpGet32(p + 4);
    int code = 0;
    int index = 0;
    if (version != 0 && version != kMpProtocolVersion) {
        code = 4;
    } else if (!s->openFlag || s->lockedFlag) {
        code = 8;
    } else if (mpPeer* existing = mpPeerFindByAddress(s, from)) {
        // A repeated request, for instance after a lost answer, keeps its index and runs through
        // the whole admission again instead of taking a second slot.
        code = 2;
        index = existing->index;
    } else {
        index = mpFreeSlot(s);
        code = index == 0 ? 3 : 0;
    }
    mpPeer* own = mpPeerFind(s, 1);
    // A refused request changes nothing here.
    if (own && (code == 0 || code == 2)) {
        // The host's own slot takes its address from the request; the member list sent further
        // down passes it on.
        own->address = mpSockAddr{mpGetRaw32(p + 92), mpGetRaw16(p + 2)};
        mpAddrText(own->address, own->addressText);
    }

    std::uint8_t answer[44] = {};
    mpPut16(answer, 6);
    mpPut16(answer + 2, static_cast<std::uint16_t>(code));
    answer[4] = static_cast<std::uint8_t>(index);
    if (own) {
        // At most 31 bytes are copied into the zeroed buffer, so the name always keeps an ending
        // zero.
        const std::size_t len = own->name.size() < 31 ? own->name.size() : 31;
        std::memcpy(answer + 6, own->name.data(), len);
    }
    mpPut32(answer + 40, s->local.userWord);
    // Refusals are answered too, with index 0 as the destination. A newcomer has no slot yet, so
    // this goes straight to its address rather than through reliable delivery.
    mpPacketSendTo(answer, s, from, sizeof answer, static_cast<std::uint8_t>(index));

    if (code == 0 || code == 2) {
        const std::string name = mpCleanName(p + 12, 31);
        std::uint32_t pubAddr = 0;
        std::uint16_t pubPort = 0;
        announcedPublic(mpGetRaw32(p + 112), mpGetRaw16(p + 120), from, &pubAddr, &pubPort);
        const std::uint32_t privAddr = mpGetRaw32(p + 116);
        const std::uint16_t privPort = mpGetRaw16(p + 122);

        std::uint8_t m8[76] = {};
        mpPut16(m8, 8);
        mpPutRaw16(m8 + 2, from.port);
        m8[4] = static_cast<std::uint8_t>(index);
        m8[5] = p[8] ? 1 : 0;
        std::memcpy(m8 + 8, name.data(), name.size() < 31 ? name.size() : 31);
        mpPutRaw32(m8 + 40, from.address);
        std::memcpy(m8 + 56, p + 108, 4);
        mpPutRaw32(m8 + 60, privAddr);
        mpPutRaw32(m8 + 64, pubAddr);
        mpPutRaw16(m8 + 68, privPort);
        mpPutRaw16(m8 + 70, pubPort);
        m8[72] = p[124];
        // Reliable sending queues one copy for each filled slot. Sending before the newcomer is
        // added therefore tells only the existing members; the newcomer learns of everyone from
        // the member list.
        mpSendReliable(s, kMpDestAll, m8, sizeof m8);

        if (mpPeer* peer = mpPeerAdd(s, index, name.c_str(), from)) {
            peer->publicAddr = pubAddr;
            peer->publicPort = pubPort;
            peer->privateAddr = privAddr;
            peer->privatePort = privPort;
            // The start flag stores the announced addresses in the link and enters it in the probe
            // ring, where probes without a source index are matched by address.
            mpProbeSend(s, &peer->link, pubAddr, pubPort, privAddr, privPort, true);
            if (p[8])
                peer->flags |= kMpPeerVoiceOff;
            else
                peer->flags &= ~kMpPeerVoiceOff;
            peer->userWord = mpGet32(p + 108);
            peer->extra = p[124];
            // This must follow the adding of the slot, since a reliable message is numbered and
            // queued per filled slot. The list includes the newcomer's own entry.
            mpSendMemberList(s, static_cast<std::uint8_t>(index));
        }
        updateCount(s);
        // Code 2 is a member already counted, so it raises no second joined event.
        if (code == 0) {
            mpPostEvent(s, kMpEventJoined, static_cast<std::uint32_t>(index), 0, "");
            mpPostEvent(s, kMpEventMemberCount, static_cast<std::uint32_t>(s->currentPlayers), 0, "");
        }
    }
    // Refused requests count as traffic as well. The keep-alive compares this time with its 5000
    // ms limit before it reports the whole session as lost.
    s->lastReceive = zqGetTimeMs();
}

// ------------------------------------------------------------ message 6

void mpOnJoinAnswer(mpSession* s, const std::uint8_t* p, int n, std::uint8_t destination, const mpSockAddr& from)
{
    if (n < 44)
        return;
    // The remainder brings any received code into 0 to 8, the range that holds the codes the host
    // sends.
    const int code = mpGet16(p + 2) % 9;
    if (code != 0 && code != 2) {
        // On a refusal the code is kept as the status and the slots and own index are emptied
        // before the state says that joining failed.
        s->local.status = static_cast<std::uint32_t>(code);
        mpPeerResetAll(s->slots);
        s->local.ownIndex = 0;
        s->state = kMpJoinFailed;
        return;
    }
    // The index stands in the message and in the header, and both must agree. Slot 1 is the
    // host's, so a joining machine can only be given 2 or higher.
    if (p[4] != destination || destination < 2 || destination > kMpPeerSlots)
        return;
    s->local.ownIndex = destination;
    s->local.status = 0;
    s->maxPlayers = kMpPeerSlots;
    // The host is known from here on, so its reliable messages (the member
    // list first) are taken.
    const std::string hostName = mpCleanName(p + 6, 31);
    mpPeerAdd(s, 1, hostName.c_str(), from);
    if (mpPeer* host = mpPeerFind(s, 1)) {
        host->name = hostName;
        host->userWord = mpGet32(p + 40);
        // The keep-alive's 10000 ms silence limit runs from the moment of joining.
        host->lastHeard = zqGetTimeMs();
    }
    if (s->voice) {
        mpAddrText(s->local.hostAddress, s->local.hostText);
        mpVoiceStart(s->voice);
    }
    // Set after the own index and the host's slot, because the state is also read without the peer
    // lock.
    s->state = kMpMember;
}

// ------------------------------------------------------------ message 8

void mpOnMessage8(mpSession* s, const std::uint8_t* p, int n)
{
    if (n < 76)
        return;
    const int index = p[4];
    if (index < 1 || index > kMpPeerSlots)
        return;
    if (mpPeer* known = mpPeerFind(s, index)) {
        // The host announces a known index again when that member repeats its join. Numbering
        // starts over: the next message sent is lastSent + 1 = 1, which matches oldestUnacked, the
        // only number the resend step transmits.
        known->lastSent = 0;
        known->lastReceived = 0;
        known->lastSequenced = 0;
        known->oldestUnacked = 1;
    } else {
        const std::string name = mpCleanName(p + 8, 31);
        // This is the address the host saw the newcomer at; it replaces a public address the
        // newcomer could not announce.
        const mpSockAddr seen{mpGetRaw32(p + 40), mpGetRaw16(p + 2)};
        if (mpPeer* peer = mpPeerAdd(s, index, name.c_str(), seen)) {
            peer->userWord = mpGet32(p + 56);
            if (p[5])
                peer->flags |= kMpPeerVoiceOff;
            announcedPublic(mpGetRaw32(p + 64), mpGetRaw16(p + 70), seen, &peer->publicAddr, &peer->publicPort);
            peer->privateAddr = mpGetRaw32(p + 60);
            peer->privatePort = mpGetRaw16(p + 68);
            peer->extra = p[72];
            // Members probe each other directly, so each one starts its own link to the newcomer.
            mpProbeSend(s, &peer->link, peer->publicAddr, peer->publicPort, peer->privateAddr,
                        peer->privatePort, true);
            mpPostEvent(s, kMpEventJoined, static_cast<std::uint32_t>(index), 0, name);
            updateCount(s);
            mpPostEvent(s, kMpEventMemberCount, static_cast<std::uint32_t>(s->currentPlayers), 0, "");
        }
    }
    updateCount(s);
}

// ------------------------------------------------------------ message 11

void mpSendMemberList(mpSession* s, std::uint8_t destination)
{
    // Room for a 4-byte head and eight entries of 72 bytes: 4 + 8 * 72 = 580. Ten filled slots
    // would go out as two messages, with 8 and 2 entries.
    std::uint8_t msg[580] = {};
    int entries = 0;
    auto flush = [&]() {
        // With exactly eight filled slots the loop has already sent them all, and the closing call
        // must not send an empty list.
        if (entries == 0)
            return;
        mpPut16(msg, 11);
        msg[2] = static_cast<std::uint8_t>(entries);
        mpSendReliable(s, destination, msg, sizeof msg);
        // Entries are written into zeroed memory; without this a short name would be followed by
        // the rest of a longer one from the previous message.
        std::memset(msg, 0, sizeof msg);
        entries = 0;
    };
    // The lock is held across the sends, which take it again; it is recursive for that reason.
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (const mpPeer& peer : s->slots) {
        if (peer.index == 0)
            continue;
        std::uint8_t* e = msg + 4 + 72 * entries;
        std::memcpy(e, peer.name.data(), peer.name.size() < 31 ? peer.name.size() : 31);
        e[32] = peer.index;
        e[33] = (peer.flags & kMpPeerVoiceOff) ? 1 : 0;
        mpPutRaw16(e + 34, peer.address.port);
        mpPutRaw32(e + 36, peer.address.address);
        mpPut32(e + 52, peer.userWord);
        mpPutRaw32(e + 56, peer.privateAddr);
        mpPutRaw32(e + 60, peer.publicAddr);
        mpPutRaw16(e + 64, peer.privatePort);
        mpPutRaw16(e + 66, peer.publicPort);
        e[68] = peer.extra;
        if (++entries == 8)
            flush();
    }
    flush();
}

void mpOnMemberList(mpSession* s, const std::uint8_t* p, int n)
{
    if (s->lockedFlag || n < 4)
        return;
    int count = p[2];
    if (count > 8)
        count = 8;
    // Bounds the count by the bytes received: a payload of 150 bytes has room for (150 - 4) / 72 =
    // 2 entries, whatever count it names.
    const int fit = (n - 4) / 72;
    if (count > fit)
        count = fit;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* e = p + 4 + 72 * i;
        const int index = e[32];
        if (index < 1 || index > kMpPeerSlots)
            continue;
        const std::string name = mpCleanName(e, 31);
        const mpSockAddr seen{mpGetRaw32(e + 36), mpGetRaw16(e + 34)};
        mpPeer* peer = mpPeerAdd(s, index, name.c_str(), seen);
        if (!peer)
            continue;
        peer->userWord = mpGet32(e + 52);
        if (e[33])
            peer->flags |= kMpPeerVoiceOff;
        else
            peer->flags &= ~kMpPeerVoiceOff;
        peer->extra = e[68];
        peer->privateAddr = mpGetRaw32(e + 56);
        peer->privatePort = mpGetRaw16(e + 64);
        announcedPublic(mpGetRaw32(e + 60), mpGetRaw16(e + 66), peer->address, &peer->publicAddr,
                        &peer->publicPort);
        // The list also holds this machine's own entry, which updates its slot but needs no link.
        if (index != s->local.ownIndex)
            mpProbeSend(s, &peer->link, peer->publicAddr, peer->publicPort, peer->privateAddr,
                        peer->privatePort, true);
    }
    updateCount(s);
    mpPostEvent(s, kMpEventMemberCount, static_cast<std::uint32_t>(s->currentPlayers), 0, "");
}

// ------------------------------------------------------- messages 9, 10, 13

void mpOnMessage9(mpSession* s, const std::uint8_t* p, int n)
{
    if (n < 4)
        return;
    const int index = p[2];
    mpPeer* peer = mpPeerFind(s, index);
    // A notice about this machine itself is ignored here; its own departure is handled by messages
    // 10 and 15.
    if (!peer || index == s->local.ownIndex)
        return;
    // Also takes the link out of the probe ring, so that no later probe is matched to a member who
    // has left.
    mpLinkReset(&peer->link);
    const std::string name = peer->name;
    // A non-zero byte is passed on as the reason. The event is posted while the name is still at
    // hand, before the slot is given up.
    if (p[3])
        mpPostEvent(s, kMpEventLeftReason, static_cast<std::uint32_t>(index), p[3], name);
    else
        mpPostEvent(s, kMpEventLeft, static_cast<std::uint32_t>(index), 0, name);
    mpPeerRemove(s, index);
    updateCount(s);
    mpPostEvent(s, kMpEventMemberCount, static_cast<std::uint32_t>(s->currentPlayers), 0, "");
}

void mpOnMessage10(mpSession* s, const std::uint8_t* p, int n)
{
    if (n < 3)
        return;
    const int index = p[2];
    // The host has removed this machine: the event is posted first, then the whole session is
    // left, so there is no single slot to remove afterwards.
    if (index == s->local.ownIndex) {
        mpPostEvent(s, kMpEventSelfRemoved, 0, 0, "");
        mpSessionLeaveGame(s);
        return;
    }
    mpPeer* peer = mpPeerFind(s, index);
    if (!peer)
        return;
    mpPostEvent(s, kMpEventRemoved, static_cast<std::uint32_t>(index), 0, peer->name);
    mpPeerRemove(s, index);
    updateCount(s);
}

void mpOnFlagUpdate(mpSession* s, const std::uint8_t* p, int n)
{
    if (n < 16)
        return;
    mpPeer* peer = mpPeerFind(s, p[4]);
    if (!peer)
        return;
    // Bits are added first and one bit, given by its number, is cleared after, so clearing wins.
    // From flags 0, adding 5 and clearing bit 0 leaves 4. A number of 32 or more clears nothing
    // and keeps the shift within the word.
    peer->memberFlags |= mpGet32(p + 8);
    const std::uint32_t clear = mpGet32(p + 12);
    if (clear < 32)
        peer->memberFlags &= ~(1u << clear);
}

// ------------------------------------------------------- messages 14 to 17

void mpOnLeaveRequest(mpSession* s, const std::uint8_t* p, int n, const mpSockAddr& from)
{
    if (s->lockedFlag || n < 36)
        return;
    const int index = p[2];
    mpPeer* peer = mpPeerFind(s, index);
    // The host cannot leave by this message, and a member can only ask from the address its slot
    // holds.
    if (!peer || index == 1 || !mpAddrEqual(peer->address, from))
        return;
    std::uint8_t msg[36];
    std::memcpy(msg, p, sizeof msg);
    std::uint8_t given[kMpDigestSize];
    std::memcpy(given, msg + 4, kMpDigestSize);
    // The digest is computed over all 36 bytes with its own field, bytes 4 to 35, set to zero. The
    // type and the index in the first four bytes are thus covered by the session key.
    std::memset(msg + 4, 0, kMpDigestSize);
    std::uint8_t expected[kMpDigestSize];
    if (mpHmac::hmac(msg, sizeof msg, s->sessionKey, sizeof s->sessionKey, expected) != kMpShaOk)
        return;
    if (!mpHmac::equal(given, expected, kMpDigestSize))
        return;
    mpLinkReset(&peer->link);
    mpPostEvent(s, kMpEventLeft, static_cast<std::uint32_t>(index), 0, peer->name);
    std::uint8_t confirm[4] = {};
    mpPut16(confirm, 15);
    // Sent directly and not queued, because the slot that reliable delivery would need is removed
    // next.
    mpPacketSendTo(confirm, s, from, sizeof confirm, static_cast<std::uint8_t>(index));
    mpPeerRemove(s, index);
    updateCount(s);
    mpPostEvent(s, kMpEventMemberCount, static_cast<std::uint32_t>(s->currentPlayers), 0, "");
    std::uint8_t left[4] = {};
    mpPut16(left, 9);
    left[2] = static_cast<std::uint8_t>(index);
    // Comes after the removal, so the copies are queued for the remaining members only.
    mpSendReliable(s, kMpDestAll, left, sizeof left);
}

void mpOnLeaveConfirmed(mpSession* s, std::uint8_t destination)
{
    // An own index of 0 means no place in a session, so a confirmation for 0 must not match it.
    if (destination == s->local.ownIndex && destination != 0) {
        mpSessionLeaveGame(s);
        s->local.status = 0;
    }
}

void mpOnHostCloses(mpSession* s)
{
    mpPostEvent(s, kMpEventHostClosed, 0, 0, "");
    // With slot 1 empty, no further message passes the dispatcher's host test until a host is
    // entered there again.
    mpPeerRemove(s, 1);
}

void mpOnNewHost(mpSession* s, const std::uint8_t* p, int)
{
    // Only a settled member starts the change. Once the state is kMpHostChange, a repeated
    // announcement does not reset the phase. The dispatcher has already checked the length and the
    // index.
    if (s->state.load() == kMpMember) {
        s->local.newHost = p[3];
        s->local.hostPhase = 0;
        s->state = kMpHostChange;
    }
}

// ------------------------------------------------------------ voice messages

void mpOnVoiceOn(mpSession* s, const std::uint8_t* p, int)
{
    if (mpPeer* peer = mpPeerFind(s, p[2]))
        peer->flags &= ~kMpPeerVoiceOff;
}

void mpOnVoiceData(mpSession* s, const std::uint8_t* p, int n, std::uint8_t source)
{
    if (n < 8 || !s->voice)
        return;
    mpPeer* own = mpOwnPeer(s);
    // Voice is dropped unless this machine has a slot, its voice flag is not off, and both the
    // session switch and the player's setting allow it.
    if (!own || (own->flags & kMpPeerVoiceOff) || !s->local.voiceSwitch || !settingsVoiceChat())
        return;
    // The sign carries the meaning: positive counts voice bytes that follow, negative stands for
    // silence without data, and 0 queues nothing.
    int count = static_cast<std::int16_t>(mpGet16(p + 2));
    // The count is bounded by the bytes that are really there (whole units)
    // and a silence count by the size of the voice area.
    if (count > 0) {
        // The voice bytes start at offset 8. With a payload of 108 bytes, a count of 300 is cut to
        // 100 at most and then down to whole units.
        int room = n - 8;
        if (room > kMpVoiceQueueBytes)
            room = kMpVoiceQueueBytes;
        if (count > room)
            count = room;
        count -= count % kMpVoiceUnitBytes;
    } else if (count < -kMpVoiceQueueBytes) {
        count = -kMpVoiceQueueBytes;
    }
    // Rounding down may have left 0, which is skipped here.
    if (count != 0)
        mpVoiceReceive(s->voice, source, p + 8, count);
}
