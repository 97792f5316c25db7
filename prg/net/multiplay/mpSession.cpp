// The session object, its peer table, events, and the operations that open,
// host, join, search and leave.
#include <cstring>

#include <openssl/rand.h>

#include "prg/net/multiplay/mpSession.h"
#include "prg/net/multiplay/mpVoice.h"
#include "zq/zqClock.h"
#include "zq/zqThread.h"

// Runs mpNetLoop until stopWord is set. The word is tested between calls, so a stop takes effect
// once the current call returns. The session pointer is borrowed, and mpSessionClose waits for the
// thread before the session goes away.
struct mpSession::ServiceThread : public zqThread {
    explicit ServiceThread(mpSession* s) : session(s) { setName("mpService"); }
    std::uint32_t run(std::uint32_t) override
    {
        while (session->stopWord.load() == 0)
            mpNetLoop(session);
        return 0;
    }
    mpSession* session;
};

mpSession::mpSession()
{
    mpPeerResetAll(slots);
    std::uint8_t seed[4] = {};
    RAND_bytes(seed, sizeof seed);
    // The clock is mixed in, so the seed still varies if RAND_bytes fails and leaves the four
    // bytes zero.
    sysRandomSeed(&random, mpGet32(seed) ^ zqGetTimeMs());
    voice = new mpVoiceChat();
}

mpSession::~mpSession()
{
    // Closing first ends the service thread, which could otherwise still be using the voice object
    // and the lists released below.
    mpSessionClose(this);
    if (voice) {
        mpVoiceDestroy(voice);
        delete voice;
        voice = nullptr;
    }
    mpResendDropAll(&resend);
    std::lock_guard<std::mutex> hold(eventLock);
    events.clear();
}

// ---------------------------------------------------------------- names

std::string mpCleanName(const std::uint8_t* field, std::size_t max)
{
    std::size_t len = 0;
    while (len < max && field[len])
        ++len;
    std::string out;
    std::size_t i = 0;
    while (i < len) {
        const std::uint8_t c = field[i];
        // The number of continuation bytes the lead byte asks for, with -1 for a byte that cannot
        // start a character. 0xC0 and 0xC1 are excluded because they could only begin overlong
        // forms.
        int extra = -1;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            extra = 3;
        // A character cut off by the end of the field is dropped, so the result does not end in
        // half a sequence.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= len) {
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
            if (i + static_cast<std::size_t>(k) >= len || (field[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80)
                ok = false;
        // Three-byte forms must not encode values below 0x800 or surrogates. E2 82 AC gives 0x2000
        // + 0x80 + 0x2C = 0x20AC and passes.
        if (ok && extra == 2) {
            const std::uint32_t cp = (c & 0x0Fu) << 12 | (field[i + 1] & 0x3Fu) << 6 | (field[i + 2] & 0x3Fu);
            ok = cp >= 0x800 && !(cp >= 0xD800 && cp <= 0xDFFF);
        } else if (ok && extra == 3) {
            const std::uint32_t cp = (c & 0x07u) << 18 | (field[i + 1] & 0x3Fu) << 12 |
                                     (field[i + 2] & 0x3Fu) << 6 | (field[i + 3] & 0x3Fu);
            // Rejects overlong four-byte forms and values beyond the Unicode range: F0 9F 98 80
            // gives 0x1F600 and passes.
            ok = cp >= 0x10000 && cp <= 0x10FFFF;
        }
        if (!ok) {
            ++i;
            continue;
        }
        if (extra == 0 && (c < 0x20 || c == 0x7F)) {
            ++i;
            continue;
        }
        // These controls are well-formed two-byte characters, so both bytes are skipped together.
        if (extra == 1 && c == 0xC2 && field[i + 1] < 0xA0) {  // C1 controls
            i += 2;
            continue;
        }
        out.append(reinterpret_cast<const char*>(field + i), static_cast<std::size_t>(extra) + 1);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Fills the whole field and keeps its last byte zero. Callers limit the name to 31 bytes with
// mpCleanName first, so a 32-byte field does not cut a character in half.
void putName(std::uint8_t* field, const std::string& name, std::size_t fieldSize)
{
    std::memset(field, 0, fieldSize);
    const std::size_t n = name.size() < fieldSize - 1 ? name.size() : fieldSize - 1;
    std::memcpy(field, name.data(), n);
}

}  // namespace

// ----------------------------------------------------------------- peers

mpPeer* mpPeerFind(mpSession* s, int index)
{
    if (!s || index < 1 || index > kMpPeerSlots)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    mpPeer& p = s->slots[static_cast<std::size_t>(index - 1)];
    return p.index == index ? &p : nullptr;
}

mpPeer* mpPeerFindByAddress(mpSession* s, const mpSockAddr& address)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpPeer& p : s->slots)
        if (p.index != 0 && mpAddrEqual(p.address, address))
            return &p;
    return nullptr;
}

mpPeer* mpOwnPeer(mpSession* s)
{
    if (!s || s->local.ownIndex == 0)
        return nullptr;
    return mpPeerFind(s, s->local.ownIndex);
}

int mpPeerCount(const std::array<mpPeer, kMpPeerSlots>& slots)
{
    int n = 0;
    for (const mpPeer& p : slots)
        n += p.index != 0 ? 1 : 0;
    return n;
}

// Returns the lowest free index, counted from 1, or 0. The player limit is tested first, so empty
// slots do not help once maxPlayers are present.
int mpFreeSlot(mpSession* s)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    if (mpPeerCount(s->slots) >= s->maxPlayers)
        return 0;
    for (int i = 0; i < kMpPeerSlots; ++i)
        if (s->slots[static_cast<std::size_t>(i)].index == 0)
            return i + 1;
    // A full table has no free slot; slot 1 belongs to the host.
    return 0;
}

mpPeer* mpPeerAdd(mpSession* s, int index, const char* name, const mpSockAddr& address)
{
    if (index < 1 || index > kMpPeerSlots)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    mpPeer& slot = s->slots[static_cast<std::size_t>(index - 1)];
    // An occupied slot is returned unchanged: the new name and address are not applied to it.
    if (slot.index == index)
        return &slot;
    if (mpPeerCount(s->slots) >= s->maxPlayers)
        return nullptr;
    mpPeer fresh;
    mpPeerReset(&fresh);
    fresh.index = static_cast<std::uint8_t>(index);
    fresh.name = name ? name : "";
    fresh.address = address;
    mpAddrText(address, fresh.addressText);
    fresh.lastHeard = zqGetTimeMs();
    mpPeerCopy(&slot, &fresh);
    return &slot;
}

// Removes the peer and its unacknowledged messages. If it controlled its side, control passes on
// first, while its flags can still be read.
void mpPeerRemove(mpSession* s, int index)
{
    if (index < 1 || index > kMpPeerSlots)
        return;
    {
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        mpPeer& p = s->slots[static_cast<std::size_t>(index - 1)];
        if (p.index == 0)
            return;
        if (p.flags & kMpPeerControls) {
            const std::uint32_t side = p.flags & kMpPeerSide;
            std::uint8_t heir = 0;
            // The first remaining peer of the same side in slot order inherits control. If there
            // is none, heir stays 0 and the event reports that the side has no controller.
            for (mpPeer& q : s->slots) {
                if (&q != &p && q.index != 0 && (q.flags & kMpPeerSide) == side) {
                    q.flags |= kMpPeerControls;
                    heir = q.index;
                    break;
                }
            }
            mpPostEvent(s, kMpEventSideController, heir, side ? 1 : 0, "");
        }
        // Has to precede the reset, while the link still holds its state.
        mpProbeRingForget(&p.link);
        mpPeerReset(&p);
    }
    mpResendDropPeer(&s->resend, static_cast<std::uint8_t>(index));
}

// An index of 0 is what marks the slot as free. The counters start so that the first reliable
// number expected is 1, matching oldestUnacked.
void mpPeerReset(mpPeer* p)
{
    p->index = 0;
    p->rtt = 0;
    p->flags = 0;
    p->memberFlags = 0;
    p->removalNumber = 0;
    p->extra = 0;
    p->name = "null";
    p->address = mpSockAddr{};
    std::memset(p->addressText, 0, sizeof p->addressText);
    p->lastSent = 0;
    p->lastReceived = 0;
    p->lastSequenced = 0;
    p->oldestUnacked = 1;
    mpLinkReset(&p->link);
}

void mpPeerResetAll(std::array<mpPeer, kMpPeerSlots>& slots)
{
    for (mpPeer& p : slots)
        mpPeerReset(&p);
}

void mpPeerCopy(mpPeer* to, const mpPeer* from)
{
    if (to != from)
        *to = *from;
}

// The callback runs under peerLock. It may call other peer functions, as the lock is recursive,
// but the table stays blocked to other threads until the walk ends.
void mpForEachPeer(mpSession* s, mpPeerCallback callback, void* user)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpPeer& p : s->slots)
        if (p.index != 0)
            callback(&p, user);
}

// Index 0 of out is for peers without kMpPeerSide, index 1 for those with it. An entry whose side
// has no controller is not written, so the caller must initialise both.
void mpSideControllers(mpSession* s, std::uint8_t out[2])
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpPeer& p : s->slots)
        if (p.index != 0 && (p.flags & kMpPeerControls))
            out[(p.flags & kMpPeerSide) ? 1 : 0] = p.index;
}

// ---------------------------------------------------------------- events

void mpPostEvent(mpSession* s, std::uint32_t code, std::uint32_t first, std::uint32_t second,
                 const std::string& text)
{
    // During a host change, silence or loss is not reported, which also keeps the table from being
    // emptied by the branch below.
    if (s->state.load() == kMpHostChange && (code == kMpEventSilent || code == kMpEventLost))
        return;
    // Losing the session clears everyone but the own peer before the event becomes visible, so a
    // game reacting to it finds the table already reduced.
    if (code == kMpEventLost) {
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        for (mpPeer& p : s->slots)
            if (p.index != 0 && p.index != s->local.ownIndex) {
                mpProbeRingForget(&p.link);
                mpPeerReset(&p);
            }
    }
    std::lock_guard<std::mutex> hold(s->eventLock);
    s->lastEventTime = zqGetTimeMs();
    if (!s->events.empty()) {
        const mpEvent& last = s->events.back();
        // Only the newest event is compared, and its text is ignored. A, A is stored once, but A,
        // B, A is stored three times. lastEventTime moves on even for a suppressed repeat.
        if (last.code == code && last.first == first && last.second == second)
            return;
    }
    // A game that never reads its events must not make the queue grow
    // without end: the oldest give way.
    if (s->events.size() >= kMpEventQueueLimit)
        s->events.pop_front();
    s->events.push_back(mpEvent{code, first, second, text});
}

// Returns false without touching out when the queue is empty; otherwise the oldest event is moved
// out.
bool mpTakeEvent(mpSession* s, mpEvent* out)
{
    std::lock_guard<std::mutex> hold(s->eventLock);
    if (s->events.empty())
        return false;
    *out = std::move(s->events.front());
    s->events.pop_front();
    return true;
}

// -------------------------------------------------------------- opening

void mpSessionSetKey(mpSession* s, const char* key)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    // The whole 33-byte field is the key: nothing of an earlier key stays.
    std::memset(s->sessionKey, 0, sizeof s->sessionKey);
    mpStrCopy(s->sessionKey, key, sizeof s->sessionKey);
}

// Opens the socket, draws the keys and identity, and starts the service thread if asked. Without
// startThread the caller has to run mpNetLoop itself.
bool mpSessionOpen(mpSession* s, std::uint16_t port, bool startThread)
{
    if (s->state.load() != kMpClosed)
        return false;
    if (!s->socket.open(port))
        return false;
    s->pollSet.reset(s->socket.handle());
    // No key is built in: the decryption key and, when the game gave none,
    // the leave key are drawn fresh for every session.
    s->cipher.key.assign(16, 0);
    s->cipher.decryptReady = RAND_bytes(s->cipher.key.data(), 16) == 1;
    if (s->sessionKey[0] == 0) {
        std::uint8_t raw[16];
        if (RAND_bytes(raw, sizeof raw) == 1) {
            static const char hex[] = "0123456789abcdef";
            for (int i = 0; i < 16; ++i) {
                // Each byte becomes two digits, high half first: 0xA7 is written as a7. Sixteen
                // bytes fill 32 characters, and the terminator takes the last one.
                s->sessionKey[2 * i] = hex[raw[i] >> 4];
                s->sessionKey[2 * i + 1] = hex[raw[i] & 15];
            }
            s->sessionKey[32] = 0;
        }
    }
    // The search identity: bytes 8..15 of the prepared join request.
    s->joinRequest[8] = 0;
    RAND_bytes(s->joinRequest + 9, 3);
    RAND_bytes(s->joinRequest + 12, 4);
    s->stats.rolloverTime = zqGetTimeMs();
    s->lastReceive = zqGetTimeMs();
    s->state = kMpOpen;
    // Cleared before the thread starts, since a value left from an earlier close would end its
    // loop at once.
    s->stopWord = 0;
    if (startThread) {
        s->thread = new mpSession::ServiceThread(s);
        s->thread->start(0);
    }
    return true;
}

// Safe to repeat: a closed session without a thread returns true straight away. The result
// otherwise tells whether the socket closed, or that there was none.
bool mpSessionClose(mpSession* s)
{
    if (s->state.load() == kMpClosed && !s->thread)
        return true;
    // The service thread stops first: while it runs it polls the socket and
    // may answer a datagram, adding peers and messages to resend, so nothing
    // it uses is taken apart before it has ended.
    if (s->thread) {
        s->stopWord = 1;
        // peerLock is not taken until after this wait. The receive path needs it, so a caller
        // holding it here could block the very thread being waited for.
        s->thread->wait();
        s->thread->release();
        s->thread = nullptr;
    }
    mpTimerRemove(s, kMpSessionTimerId);
    {
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        // The handlers are detached while the slots are still filled. mpChannelClear locks again
        // inside this scope, which the recursive mutex permits.
        for (int c = 0; c < kMpChannelCount; ++c)
            mpChannelClear(c, s);
        mpResendDropAll(&s->resend);
        mpPeerResetAll(s->slots);
        s->pollSet.clear();
        s->cipher.word = 0;
    }
    if (s->voice)
        mpVoiceStop(s->voice);
    s->local.ownIndex = 0;
    s->state = kMpClosed;
    return s->socket.handle() == pf::kNetNoSocket || s->socket.close();
}

// Returns to kMpOpen with the socket, keys and service thread kept, so the session can host, join
// or search again without being reopened.
void mpSessionLeaveGame(mpSession* s)
{
    if (s->voice)
        mpVoiceStop(s->voice);
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    mpResendDropAll(&s->resend);
    mpPeerResetAll(s->slots);
    for (int c = 0; c < kMpChannelCount; ++c)
        mpChannelClear(c, s);
    s->local.ownIndex = 0;
    mpProbeRingClear(s);
    s->state = kMpOpen;
}

bool mpSessionHost(mpSession* s, const char* playerName, const char* sessionName, int maxPlayers,
                   bool voiceOff)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    const int st = s->state.load();
    if (st == kMpClosed || st >= kMpLeaving)
        return false;
    mpPeerResetAll(s->slots);
    // Clamped to between 1 and kMpPeerSlots, and set before mpPeerAdd, which refuses newcomers
    // once this limit is reached.
    s->maxPlayers = maxPlayers < 1 ? 1 : (maxPlayers > kMpPeerSlots ? kMpPeerSlots : maxPlayers);
    mpStrCopy(s->sessionName, sessionName, sizeof s->sessionName);
    const std::uint8_t* nameBytes = reinterpret_cast<const std::uint8_t*>(playerName ? playerName : "");
    // At most 31 bytes, which leaves room for the terminating zero in the 32-byte name field.
    const std::string name = mpCleanName(nameBytes, 31);
    putName(s->joinRequest + 12, name, 32);
    s->joinRequest[8] = voiceOff ? 1 : 0;
    // The host is always index 1, and mpPacketReceive relies on that to recognise the host and
    // relayed traffic.
    s->local.ownIndex = 1;
    mpPeer* own = mpPeerAdd(s, 1, name.c_str(), mpSockAddr{});
    if (own && voiceOff)
        own->flags |= kMpPeerVoiceOff;
    if (own)
        own->userWord = s->local.userWord;
    s->currentPlayers = mpPeerCount(s->slots);
    s->openFlag = 1;
    s->lockedFlag = 0;
    s->searchMode = 0;
    s->state = kMpHosting;
    return true;
}

// Only prepares the 128-byte request and the retry state. mpJoinStep does the sending, so true
// means the attempt has begun and not that the host answered.
bool mpSessionJoin(mpSession* s, const mpSockAddr& host, const char* playerName, const mpJoinOptions& o)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    const int st = s->state.load();
    if (st == kMpClosed || st >= kMpLeaving)
        return false;
    mpPeerResetAll(s->slots);
    s->local.ownIndex = 0;
    std::uint8_t* r = s->joinRequest;
    // Bytes 8..15 (voice-off byte, identity, name start) are kept as the
    // search identity except where the request rewrites them.
    std::uint8_t identity[3];
    // Saved across the memset so that the three random identity bytes survive. Byte 8 and the name
    // from byte 12 on are written anew.
    std::memcpy(identity, r + 9, 3);
    std::memset(r, 0, 128);
    mpPut16(r, 5);
    mpPutRaw16(r + 2, host.port);
    mpPut32(r + 4, o.version);
    r[8] = o.voiceOff ? 1 : 0;
    std::memcpy(r + 9, identity, 3);
    const std::string name = mpCleanName(reinterpret_cast<const std::uint8_t*>(playerName ? playerName : ""), 31);
    putName(r + 12, name, 32);
    mpPutRaw32(r + 92, host.address);
    mpPut32(r + 108, o.userWord);
    // The public address is not known here; the host takes the one it sees.
    mpPutRaw32(r + 112, pf::kNetAddressNone);
    const mpLocalAddress& la = mpLocalAddressGet();
    // The private address and port are filled in only with the caller's consent; otherwise the
    // request carries kNetAddressNone and port 0.
    mpPutRaw32(r + 116, o.announcePrivate ? la.address[0] : pf::kNetAddressNone);
    mpPutRaw16(r + 120, 0);
    mpPutRaw16(r + 122, o.announcePrivate ? pf::netLocalPort(s->socket.handle()) : 0);
    r[124] = o.extra;
    s->local.userWord = o.userWord;
    s->local.hostAddress = host;
    s->local.attempts = 0;
    // Backdated by 1000 seconds so that the first mpJoinStep finds its delay already over and
    // sends without waiting.
    s->local.attemptTime = zqGetTimeMs() - 1000000;
    s->local.status = 0;
    s->searchMode = 0;
    s->state = kMpJoining;
    return true;
}

bool mpSessionSearch(mpSession* s, mpSearchCallback callback, void* user)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    const int st = s->state.load();
    if (st == kMpClosed || st >= kMpLeaving)
        return false;
    s->searchCallback = callback;
    s->searchUser = user;
    s->searchMode = 2;
    s->local.attemptTime = zqGetTimeMs();
    s->state = kMpSearching;
    std::uint8_t msg[16] = {};
    mpPut16(msg, 1);
    mpPut32(msg + 4, kMpProtocolVersion);
    // Carries the eight identity bytes from the prepared join request. After hosting or joining,
    // the last four of them are the start of the player name.
    std::memcpy(msg + 8, s->joinRequest + 8, 8);
    const mpNetSettings& ns = mpNetSettingsGet();
    // A configured discovery port takes precedence, and 0 selects the LAN port.
    const std::uint16_t port = ns.discoveryPort ? ns.discoveryPort : mpLanPort();
    return mpPacketSendTo(msg, s, mpSockAddr{ns.discoveryAddress, port}, sizeof msg, kMpDestNone) >= 0;
}

// Starts a departure that the step functions complete. A member repeats its leave message from
// mpLeaveStep, while a host announces the end once and lets mpClosingStep wait for
// acknowledgements. Any other state returns false.
bool mpSessionLeave(mpSession* s)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    const int st = s->state.load();
    if (st == kMpMember) {
        s->local.attempts = 0;
        s->local.attemptTime = zqGetTimeMs() - 1000000;
        s->state = kMpLeaving;
        return true;
    }
    if (st == kMpHosting) {
        std::uint8_t msg[4] = {};
        mpPut16(msg, 16);
        mpSendReliable(s, kMpDestAll, msg, sizeof msg);
        s->openFlag = 0;
        s->local.attemptTime = zqGetTimeMs();
        s->state = kMpClosing;
        return true;
    }
    return false;
}

// ------------------------------------------------------------ state steps

void mpJoinStep(mpSession* s)
{
    // Tested before kMpRetryDelays is indexed, so attempts stays within 0 to 9 there. After ten
    // sends the next step gives up.
    if (s->local.attempts >= 10) {
        s->local.status = 1;
        s->local.ownIndex = 0;
        s->state = kMpJoinFailed;
        return;
    }
    const std::uint32_t now = zqGetTimeMs();
    if (now - s->local.attemptTime > kMpRetryDelays[s->local.attempts]) {
        mpPacketSendTo(s->joinRequest, s, s->local.hostAddress, 128, kMpDestNone);
        ++s->local.attempts;
        s->local.attemptTime = now;
    }
}

void mpLeaveStep(mpSession* s)
{
    if (s->local.attempts >= 10) {
        // Resets the session first and sets the status afterwards, so the game can read that
        // leaving ended by running out of attempts.
        mpSessionLeaveGame(s);
        s->local.status = 1;
        return;
    }
    const std::uint32_t now = zqGetTimeMs();
    if (now - s->local.attemptTime > kMpRetryDelays[s->local.attempts]) {
        std::uint8_t msg[36] = {};
        mpPut16(msg, 14);
        msg[2] = s->local.ownIndex;
        // The attempt number is part of the signed bytes, so each repeat has a different digest.
        msg[3] = static_cast<std::uint8_t>(s->local.attempts);
        std::uint8_t digest[kMpDigestSize];
        // Computed over the whole message while the digest bytes are still zero, then copied in at
        // offset 4. A receiver must zero that area to get the same value. The key is the full
        // field, including its zero padding.
        mpHmac::hmac(msg, sizeof msg, s->sessionKey, sizeof s->sessionKey, digest);
        std::memcpy(msg + 4, digest, kMpDigestSize);
        mpSendReliable(s, 1, msg, sizeof msg);
        ++s->local.attempts;
        s->local.attemptTime = now;
    }
}

void mpClosingStep(mpSession* s)
{
    // Waits while messages are unacknowledged, but no longer than 5000 ms after the closing
    // notice. With nothing outstanding the session ends at once.
    if (mpResendCount(&s->resend) > 0 && zqGetTimeMs() - s->local.attemptTime < 5001)
        return;
    mpSessionLeaveGame(s);
}

// Moves the new host into slot 1 in two calls. The first records the time and sets phase 8; the
// next makes the switch and returns the phase to 0.
void mpHostChangeStep(mpSession* s)
{
    if (s->local.hostPhase == 0) {
        s->local.hostPhaseTime = zqGetTimeMs();
        s->local.hostPhase = 8;
        return;
    }
    if (s->local.hostPhase != 8)
        return;
    const std::uint8_t newHost = s->local.newHost;
    // Index 1 is the outgoing host, so a successor has to be 2 or higher. Anything else cancels
    // the change and leaves this machine a member.
    if (newHost < 2 || newHost > kMpPeerSlots) {
        s->local.hostPhase = 0;
        s->state = kMpMember;
        return;
    }
    if (newHost == s->local.ownIndex) {
        std::uint8_t msg[4] = {};
        mpPut16(msg, 17);
        msg[3] = s->local.ownIndex;
        // Sent while ownIndex still holds the old value, so the others receive it from the index
        // they know. Once ownIndex is 1 the source byte would be different.
        mpSendReliable(s, kMpDestAll, msg, sizeof msg);
        mpPeerRemove(s, 1);
        mpPeer& from = s->slots[static_cast<std::size_t>(newHost - 1)];
        mpPeerCopy(&s->slots[0], &from);
        // The copy brought the old index along. Without this, mpPeerFind for index 1 would fail,
        // because a slot must hold its own position plus one.
        s->slots[0].index = 1;
        mpPeerReset(&from);
        // Messages waiting under the old index are dropped, since that slot is now empty.
        mpResendDropPeer(&s->resend, newHost);
        s->local.ownIndex = 1;
        s->state = kMpHosting;
    } else {
        // The old host's slot is released first, along with its link and waiting messages, before
        // the new host is copied over it.
        mpPeerRemove(s, 1);
        mpPeer& from = s->slots[static_cast<std::size_t>(newHost - 1)];
        mpPeerCopy(&s->slots[0], &from);
        s->slots[0].index = 1;
        mpPeerReset(&from);
        mpResendDropPeer(&s->resend, newHost);
        s->state = kMpMember;
    }
    s->local.hostPhase = 0;
}
