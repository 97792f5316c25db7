// Sockets, the socket layer's start-up, name look-ups and the service step.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/net/multiplay/mpSession.h"
#include "prg/net/multiplay/mpVoice.h"
#include "prg/observe/observe.h"
#include "zq/zqClock.h"
#include "zq/zqDisplayDevice.h"

// ---------------------------------------------------------------- settings

mpNetSettings& mpNetSettingsGet()
{
    // Built on the first call and then kept for the whole run. Callers get a reference, so a
    // change made through it is seen by every later caller.
    static mpNetSettings settings;
    return settings;
}

std::uint16_t mpLanPort()
{
    // The range test has to come before the cast: a stored 65537 would otherwise shrink to port 1.
    // A stored 0 or anything above 65535 falls back to kMpDefaultPort.
    const std::uint32_t port = settingsCurrent().get32(kSettingsOffLanPort);
    return pf::netToNet16(port != 0 && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : kMpDefaultPort);
}

// ------------------------------------------------------- address helpers

mpSockAddr mpAddrFromPortAddress(std::uint16_t port, std::uint32_t address)
{
    // The parameters come port first while the struct takes the address first, so the order is
    // turned round here.
    return mpSockAddr{address, port};
}

bool mpAddrEqual(const mpSockAddr& a, const mpSockAddr& b)
{
    // Both fields are compared as stored, so the two addresses must already use the same byte
    // order.
    return a.address == b.address && a.port == b.port;
}

void mpAddrText(const mpSockAddr& a, char (&out)[64])
{
    if (!pf::netDottedText(a.address, out, sizeof out))
        mpStrCopy(out, "0.0.0.0", sizeof out);
}

void mpStrCopy(char* to, const char* from, std::size_t n)
{
    if (!to || n == 0)
        return;
    // Copies at most n - 1 characters and then ends the text: with n = 4, "abcdef" becomes "abc".
    // A null source gives an empty string.
    std::size_t i = 0;
    if (from)
        for (; i + 1 < n && from[i]; ++i)
            to[i] = from[i];
    to[i] = 0;
}

void mpLocalTime(std::uint16_t out[6])
{
    // localtime_r fills the local tm, where plain localtime would hand out a buffer shared by all
    // threads. tm counts years from 1900 and months from 0, hence the two corrections below.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    out[0] = static_cast<std::uint16_t>(tm.tm_year + 1900);
    out[1] = static_cast<std::uint16_t>(tm.tm_mon + 1);
    out[2] = static_cast<std::uint16_t>(tm.tm_mday);
    out[3] = static_cast<std::uint16_t>(tm.tm_hour);
    out[4] = static_cast<std::uint16_t>(tm.tm_min);
    out[5] = static_cast<std::uint16_t>(tm.tm_sec);
}

// ------------------------------------------------------------------ sockets

mpSocket::~mpSocket()
{
    if (handle_ != pf::kNetNoSocket)
        close();
}

bool mpSocket::close()
{
    // If closing fails the handle is kept, so the object still counts as open and close() can be
    // tried again.
    if (!pf::netClose(handle_))
        return false;
    handle_ = pf::kNetNoSocket;
    return true;
}

int mpSocket::send(const void* data, std::size_t size)
{
    return pf::netSend(handle_, data, size);
}

int mpSocket::sendTo(const void* data, std::size_t size, const mpSockAddr& to)
{
    return pf::netSendTo(handle_, data, size, to);
}

int mpSocket::receiveFrom(void* buffer, mpSockAddr* from, pf::NetError* error)
{
    // No length is passed in, so the caller's buffer must hold at least kMpReceiveBufferSize
    // bytes.
    return pf::netReceiveFrom(handle_, buffer, kMpReceiveBufferSize, from, error);
}

int mpSocket::connect(const mpSockAddr& to)
{
    return pf::netConnect(handle_, to);
}

int mpSocket::connect(const char* host, std::uint16_t port)
{
    mpSockAddr to{};
    mpMakeAddress(host, &to, port);
    // A socket that is not yet open is opened here with port 0, for which mpUdpSocket::open does
    // no bind. One that is already open keeps its handle.
    if (handle_ == pf::kNetNoSocket && !open(0))
        return -1;
    return pf::netConnect(handle_, to);
}

bool mpUdpSocket::open(std::uint16_t port)
{
    // Opening twice is refused, since a second handle would overwrite the first and leave nobody
    // to close it.
    if (handle_ != pf::kNetNoSocket)
        return false;
    handle_ = pf::netUdpSocket();
    if (handle_ == pf::kNetNoSocket)
        return false;
    // Port 0 skips the bind and leaves the choice of a local port to the system. When the bind
    // fails, close() gives up the new handle so that open() can be tried again.
    if (port != 0 && !pf::netBindAny(handle_, port)) {
        close();
        return false;
    }
    // Without this option, sends to a broadcast address are refused by the system.
    pf::netSetBroadcast(handle_, true);
    pf::netSetMulticastTtl(handle_, 4);
    return true;
}

bool mpTcpSocket::open(std::uint16_t)
{
    if (handle_ != pf::kNetNoSocket)
        return false;
    // The port argument is ignored: a TCP socket is only created here, never bound.
    handle_ = pf::netTcpSocket();
    return handle_ != pf::kNetNoSocket;
}

void mpPollSet::reset(int only)
{
    // Called with kNetNoSocket the set ends up empty, which mpNetLoop takes as a sign to rebuild
    // it.
    count = 0;
    if (only != pf::kNetNoSocket)
        handles[count++] = only;
}

// ------------------------------------------------------------- start-up

mpLocalAddress& mpLocalAddressGet()
{
    static mpLocalAddress record;
    return record;
}

std::uint32_t mpChooseOwnAddress(const std::vector<std::uint32_t>& table)
{
    const std::uint32_t loopback = pf::netToNet32(0x7F000001u);
    for (std::uint32_t a : table)
        if (a != loopback)
            return a;
    return pf::kNetAddressNone;
}

void mpDefaultPort()
{
    mpLocalAddress& r = mpLocalAddressGet();
    const std::uint32_t chosen = mpChooseOwnAddress(pf::netLocalAddresses());
    // Both entries get the same address and port. valid is set even when no address was found, and
    // address then holds kNetAddressNone.
    r.address[0] = r.address[1] = chosen;
    r.port[0] = r.port[1] = pf::netToNet16(kMpDefaultPort);
    r.valid = 1;
}

namespace {

void pauseHook()
{
    mpSessionSuspend();
}
void resumeHook()
{
    mpSessionResume();
}

bool lostDeviceDefault()
{
    return zqDisplayDeviceGet().testCooperativeLevel() != 0;
}
// Starts at the default and is never null, so mpNetLoop calls it without a test.
mpLostDeviceQuery gLostDevice = &lostDeviceDefault;

}  // namespace

void mpSetLostDeviceQuery(mpLostDeviceQuery query)
{
    gLostDevice = query ? query : &lostDeviceDefault;
}

bool mpStartup()
{
    std::uint16_t version = 0;
    if (!pf::netStartup(&version))
        return false;
    // The low and the high byte must both be 2: 0x0202 passes, 0x0102 does not. The start-up
    // itself has succeeded by then, so a refusal has to be paired with netCleanup.
    if ((version & 0xFF) != 2 || (version >> 8) != 2) {
        pf::netCleanup();
        return false;
    }
    mpDefaultPort();
    return true;
}

mpSession*& mpSessionCurrent()
{
    // Handed out as a reference to the pointer, which lets mpSessionCreate and mpSessionDestroy
    // set it in place.
    static mpSession* current = nullptr;
    return current;
}

mpSession* mpSessionCreate()
{
    mpSession*& cur = mpSessionCurrent();
    // The hooks are added only together with a new session, so repeated calls do not register the
    // pair again.
    if (!cur) {
        cur = new mpSession();
        observeAddPair(&pauseHook, &resumeHook);
    }
    return cur;
}

void lanShutdownHooks()
{
    observeRemovePair(&pauseHook, &resumeHook);
}

void mpSessionDestroy()
{
    // The hooks go first, because they write to the current session and must not run while it is
    // being deleted.
    lanShutdownHooks();
    mpSession*& cur = mpSessionCurrent();
    delete cur;
    cur = nullptr;
}

void mpCleanup()
{
    // The session owns a socket, which has to be closed while the network layer is still up. For
    // that reason netCleanup comes last.
    mpSessionDestroy();
    for (mpLookupRequest* r : mpLookupList())
        delete r;
    mpLookupList().clear();
    pf::netCleanup();
}

std::uint32_t mpResolveHost(const char* name, int* error)
{
    std::uint32_t a = 0;
    // Text that is already a dotted address is converted directly and needs no look-up.
    if (name && pf::netParseDotted(name, &a)) {
        if (error)
            *error = 0;
        return a;
    }
    const int rc = pf::netResolve(name, &a);
    if (error)
        *error = rc;
    return rc == 0 ? a : pf::kNetAddressNone;
}

void mpMakeAddress(const char* host, mpSockAddr* out, std::uint16_t port)
{
    std::uint32_t a = 0;
    // On success the port is stored as given, so the caller supplies it in the byte order the
    // socket calls expect. On failure *out is still written, with kNetAddressNone and port 0.
    if ((host && pf::netParseDotted(host, &a)) || pf::netResolve(host, &a) == 0) {
        *out = mpSockAddr{a, port};
        return;
    }
    *out = mpSockAddr{pf::kNetAddressNone, 0};
}

std::vector<mpLookupRequest*>& mpLookupList()
{
    static std::vector<mpLookupRequest*> list;
    return list;
}

void mpLookupComplete(std::uint32_t lParam, std::uint32_t wParam)
{
    auto& list = mpLookupList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        mpLookupRequest* r = *it;
        if (r->handle != wParam)
            continue;
        // The error code sits in the upper 16 bits: 0x2AF90000 gives 11001, which is stored as 1
        // below.
        const std::uint32_t err = lParam >> 16;
        // A look-up without an error but with no addresses counts as failed. Its code 0 matches
        // none of the cases and ends as 5.
        if (err == 0 && !r->hostEntry.empty()) {
            r->result = r->hostEntry.front();
            r->error = 0;
        } else {
            r->result = pf::kNetAddressNone;
            switch (err) {
            case 11001: r->error = 1; break;
            case 11002: r->error = 4; break;
            case 11003: r->error = 3; break;
            case 11004: r->error = 2; break;
            default: r->error = 5; break;
            }
        }
        r->done = 1;
        // Only the list entry goes, not the request itself. mpCleanup deletes what is still
        // listed, so a finished request is no longer its concern.
        list.erase(it);
        return;
    }
}

std::uint32_t mpLookupThread::run(std::uint32_t)
{
    int err = 0;
    address = mpResolveHost(name, &err);
    error = err;
    // Raised after address and error are stored, as the sign that both are filled in.
    done = 1;
    return 0;
}

// ------------------------------------------------------------ the session
// hooks of the service step

void mpSessionSuspend()
{
    // mpNetLoop writes the same flag for a lost display device, so whichever writes last decides.
    if (mpSession* s = mpSessionCurrent())
        s->suspended = 1;
}

void mpSessionResume()
{
    if (mpSession* s = mpSessionCurrent())
        s->suspended = 0;
}

bool mpSessionActive()
{
    mpSession* s = mpSessionCurrent();
    // Relies on the order of the state values: everything above kMpClosing counts as active. A new
    // state must be placed with this in mind.
    return s && s->state.load() > kMpClosing;
}

std::uint32_t mpOwnSide()
{
    mpSession* s = mpSessionCurrent();
    if (!s)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    mpPeer* own = mpOwnPeer(s);
    // The side is kept in the flags from bit 30 up, and the shift brings it down to bit 0. A
    // result of 0 can also mean that there is no session or no own peer.
    return own ? (own->flags & kMpPeerSide) >> 30 : 0;
}

// --------------------------------------------------------------- timers

bool mpTimerAdd(mpSession* s, std::uint32_t id, std::uint32_t period, mpTimerCallback callback,
                mpTimerObject* object)
{
    // An id of 0 marks a free slot, so it cannot name a timer.
    if (id == 0)
        return false;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpTimer& t : s->timers) {
        // Takes the first free slot and fails when there is none. Duplicate ids are not looked
        // for; mpTimerRemove clears every slot with the given id.
        if (t.id == 0) {
            t = mpTimer{id, period, zqGetTimeMs() + period, callback, object};
            return true;
        }
    }
    return false;
}

void mpTimerRemove(mpSession* s, std::uint32_t id)
{
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpTimer& t : s->timers)
        if (t.id == id)
            t = mpTimer{};
}

// ---------------------------------------------------------- service step

namespace {

void searchTimeout(mpSession* s)
{
    // The unsigned difference stays right when the millisecond clock wraps. Exactly 3000 ms is
    // still in time; 3001 ends the search.
    if (s->searchMode == 2 && zqGetTimeMs() - s->local.attemptTime > 3000) {
        s->searchCallback = nullptr;
        s->local.status = 0;
        s->searchMode = 0;
    }
}

}  // namespace

int mpNetLoop(mpSession* s)
{
    // 1: a lost display device for more than 5 s suspends all sending.
    if (gLostDevice()) {
        // The first pass with a lost device only notes the time. With a loss at 1000, a pass at
        // 6000 still does nothing and one at 6001 suspends.
        const std::uint32_t now = zqGetTimeMs();
        if (!s->deviceLossArmed) {
            s->deviceLossArmed = true;
            s->deviceLossTime = now;
        } else if (now - s->deviceLossTime > 5000) {
            s->suspended = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } else {
        // Cleared only after a loss was noted, so a suspension set by pauseHook is not undone on
        // each normal pass.
        if (s->deviceLossArmed)
            s->suspended = 0;
        s->deviceLossArmed = false;
    }

    // 2: receive.
    if (s->state.load() != kMpClosed && s->socket.handle() != pf::kNetNoSocket) {
        if (s->pollSet.count == 0)
            s->pollSet.reset(s->socket.handle());
        bool readable[64] = {};
        const int rc = pf::netPollRead(s->pollSet.handles, s->pollSet.count, 10, readable);
        if (rc < 0) {
            // The set is rebuilt around the present handle and polled again on the next pass.
            s->pollSet.reset(s->socket.handle());
        } else if (rc > 0) {
            pf::NetError err = pf::NetErrorNone;
            // A steady stream of datagrams must not keep a closing session
            // waiting for its service thread.
            while (s->stopWord.load() == 0) {
                mpSockAddr from{};
                // Reads until the socket reports nothing more, so one pass can handle many
                // datagrams. A length of 0 is not an end and is still passed on.
                const int n = s->socket.receiveFrom(s->receiveBuffer, &from, &err);
                if (n < 0)
                    break;
                mpPacketReceive(s, s->receiveBuffer, n, from);
            }
            if (err == pf::NetErrorConnReset)
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    {
        // Held across all steps up to the timers. It is recursive, so a timer callback may call
        // mpTimerAdd or mpTimerRemove on the same thread.
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        // 3, 4: resends, keep-alive and reachability.
        mpResendStep(s);
        mpKeepAliveStep(s);
        // 5: the state's own step.
        switch (s->state.load()) {
        case kMpSearching: searchTimeout(s); break;
        case kMpJoining: mpJoinStep(s); break;
        case kMpLeaving: mpLeaveStep(s); break;
        case kMpClosing: mpClosingStep(s); break;
        case kMpHostChange: mpHostChangeStep(s); break;
        default: break;
        }
        // 6: the search reports for 3000 ms.
        searchTimeout(s);
        // 7: timers.
        const std::uint32_t now = zqGetTimeMs();
        for (mpTimer& t : s->timers) {
            // The signed difference survives a clock wrap: due 0xFFFFFFF0 and now 0x10 give 32, so
            // the timer fires, where a plain now > due would not.
            if (t.id != 0 && static_cast<std::int32_t>(now - t.due) > 0) {
                // Set before the callbacks run, so that a callback which removes or replaces its
                // own timer is not overwritten afterwards. Counting from now means a late pass
                // fires once, not once for each missed period.
                t.due = now + t.period;
                if (t.callback)
                    t.callback(t.id, now);
                if (t.object)
                    t.object->onTimer(t.id, t.id, now);
            }
        }
    }
    // 8: statistics rollover.
    mpStatsAdd(&s->stats, 0, 0, 0, 0);

    // 9: voice.
    if (s->voice) {
        const int count = mpVoiceSend(s->voice);
        // A negative count reports silence and is sent as well, as a signed 16-bit value: -27
        // travels as 0xFFE5.
        if (count != 0 && mpVoiceReady(s->voice)) {
            std::uint8_t msg[kMpVoiceMessageSize] = {};
            mpPut16(msg, 12);
            mpPut16(msg + 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(count)));
            mpPut32(msg + 4, zqGetTimeMs());
            // The queue is emptied before the checks on whether to send, so speech recorded while
            // voice is switched off is dropped and not sent later. The data follows an 8-byte
            // header.
            mpVoiceTake(s->voice, msg + 8);
            std::lock_guard<std::recursive_mutex> hold(s->peerLock);
            mpPeer* own = mpOwnPeer(s);
            if (own && !(own->flags & kMpPeerVoiceOff) && s->local.voiceSwitch && settingsVoiceChat())
                mpPacketSend(s, kMpDestAll, msg, sizeof msg, MP_FLAG_SESSION, 0, 0, 0);
        }
    }
    return 0;
}

int mpNetStep(mpSession* s)
{
    mpNetLoop(s);
    return 0;
}
