#pragma once
// The LAN session: datagram layer, sockets and service step, peer table and
// membership, discovery, reachability, ping and reliable delivery.
//
// Wire fields are big-endian; addresses and ports copied from socket
// addresses stay in network order. Timers compare unsigned 32-bit
// differences of zqGetTimeMs values. Every datagram is untrusted: sizes and
// indices are checked before use, and bad datagrams are dropped silently.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pfNet.h"
#include "prg/net/multiplay/mpHmac.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqThread.h"

class mpSession;
class mpVoiceChat;

// ------------------------------------------------------------ wire constants

constexpr std::size_t kMpHeaderSize = 12;
constexpr std::size_t kMpMaxPayloadIn = 4908;   // before compression; inflate limit
constexpr std::size_t kMpMaxPayloadWire = 1023;  // after compression
constexpr std::size_t kMpReceiveBufferSize = 5120;
constexpr int kMpPeerSlots = 8;
constexpr int kMpChannelCount = 250;
constexpr std::uint8_t kMpDestAll = 0xFE;
constexpr std::uint8_t kMpDestNone = 0xFF;
constexpr std::uint32_t kMpProtocolVersion = 0x01010000u + 16264u;  // 0x01013F88
constexpr std::uint16_t kMpDefaultPort = 5739;

enum mpFlag : std::uint8_t {
    MP_FLAG_DEFLATE = 0x01,
    MP_FLAG_CIPHER = 0x02,
    MP_FLAG_RELIABLE = 0x04,
    MP_FLAG_ACK = 0x08,
    MP_FLAG_SEQUENCED = 0x10,
    MP_FLAG_PLAIN = 0x20,
    MP_FLAG_SESSION = 0x80,
};

enum mpState : int {
    kMpClosed = 0,
    kMpOpen = 1,
    kMpSearching = 2,
    kMpJoining = 3,
    kMpJoinFailed = 4,
    kMpLeaving = 5,
    kMpClosing = 6,
    kMpHosting = 7,
    kMpMember = 8,
    kMpHostChange = 9,
};

// Peer flag word bits.
constexpr std::uint32_t kMpPeerRemoving = 0x1;
constexpr std::uint32_t kMpPeerMuted = 0x8;
constexpr std::uint32_t kMpPeerVoiceOff = 0x10;
constexpr std::uint32_t kMpPeerSide = 0x40000000u;
constexpr std::uint32_t kMpPeerControls = 0x80000000u;

// Event codes.
enum mpEventCode : std::uint32_t {
    kMpEventJoined = 1,
    kMpEventLeft = 2,
    kMpEventLeftReason = 3,
    kMpEventRemoved = 4,
    kMpEventSelfRemoved = 5,
    kMpEventMemberCount = 6,
    kMpEventSilent = 7,
    kMpEventSideController = 8,
    kMpEventHostClosed = 9,
    kMpEventLost = 10,
    kMpEventNoAck = 11,
};

// Big-endian field helpers.
inline std::uint16_t mpGet16(const std::uint8_t* p) { return std::uint16_t(p[0] << 8 | p[1]); }
inline std::uint32_t mpGet32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
inline void mpPut16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}
inline void mpPut32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}
// Network-order values copied bytewise (as they lie in a socket address).
inline std::uint32_t mpGetRaw32(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<std::uint8_t*>(&v)[i] = p[i];
    return v;
}
inline std::uint16_t mpGetRaw16(const std::uint8_t* p)
{
    std::uint16_t v = 0;
    reinterpret_cast<std::uint8_t*>(&v)[0] = p[0];
    reinterpret_cast<std::uint8_t*>(&v)[1] = p[1];
    return v;
}
inline void mpPutRaw32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = reinterpret_cast<const std::uint8_t*>(&v)[i];
}
inline void mpPutRaw16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = reinterpret_cast<const std::uint8_t*>(&v)[0];
    p[1] = reinterpret_cast<const std::uint8_t*>(&v)[1];
}

// -------------------------------------------------------- settings of the layer

// The discovery target: where search requests and search answers go. Its
// default is the broadcast address at the LAN port; tests set a loopback
// address.
struct mpNetSettings {
    std::uint32_t discoveryAddress = pf::kNetAddressNone;  // network order
    std::uint16_t discoveryPort = 0;                       // network order; 0: the LAN port
};
mpNetSettings& mpNetSettingsGet();
// The LAN port of the settings record (5739 when it holds none), network
// order.
std::uint16_t mpLanPort();

// ------------------------------------------------------ socket address helpers

using mpSockAddr = pf::NetAddress;
mpSockAddr mpAddrFromPortAddress(std::uint16_t port, std::uint32_t address);
bool mpAddrEqual(const mpSockAddr& a, const mpSockAddr& b);
// Dotted text into a 64-byte field; "0.0.0.0" when it cannot be made.
void mpAddrText(const mpSockAddr& a, char (&out)[64]);
// Copies at most n - 1 characters and a terminating zero.
void mpStrCopy(char* to, const char* from, std::size_t n);
// The local time as year, month, day, hour, minute and second.
void mpLocalTime(std::uint16_t out[6]);

// ------------------------------------------------------------------ sockets

class mpSocket {
public:
    virtual int kind() const = 0;
    virtual bool open(std::uint16_t port) = 0;
    virtual ~mpSocket();

    int handle() const { return handle_; }
    bool close();
    int send(const void* data, std::size_t size);
    int sendTo(const void* data, std::size_t size, const mpSockAddr& to);
    // Reads at most 5120 bytes; the error tells "nothing pending" apart.
    int receiveFrom(void* buffer, mpSockAddr* from, pf::NetError* error);
    int connect(const mpSockAddr& to);
    int connect(const char* host, std::uint16_t port);

protected:
    int handle_ = pf::kNetNoSocket;
};

class mpUdpSocket : public mpSocket {
public:
    int kind() const override { return 1; }
    // Port in network order; 0 leaves the socket unbound.
    bool open(std::uint16_t port) override;
};

class mpTcpSocket : public mpSocket {
public:
    int kind() const override { return 2; }
    bool open(std::uint16_t port) override;
};

// The machine's own addresses (network order) and ports.
struct mpLocalAddress {
    std::uint32_t address[2] = {pf::kNetAddressNone, pf::kNetAddressNone};
    std::uint16_t port[2] = {0, 0};
    std::uint8_t valid = 0;
};
mpLocalAddress& mpLocalAddressGet();
// Fills the record from the machine's address table.
void mpDefaultPort();
// The first address of the table that is not 127.0.0.1, or 0xFFFFFFFF.
std::uint32_t mpChooseOwnAddress(const std::vector<std::uint32_t>& table);

bool mpStartup();
void mpCleanup();
void mpSessionDestroy();
void lanShutdownHooks();
// Address in network order, or 0xFFFFFFFF with *error 1..5.
std::uint32_t mpResolveHost(const char* name, int* error);
void mpMakeAddress(const char* host, mpSockAddr* out, std::uint16_t port);

// Pending host look-ups completed by the window message WM_APP+1.
struct mpLookupRequest {
    std::uint32_t result = 0;
    std::uint8_t done = 0;
    int error = 0;
    std::uint32_t handle = 0;
    std::vector<std::uint32_t> hostEntry;  // addresses the system returned
};
std::vector<mpLookupRequest*>& mpLookupList();
void mpLookupComplete(std::uint32_t lParam, std::uint32_t wParam);
// A resolution run on a worker thread (start it with zqThread::start).
class mpLookupThread : public zqThread {
public:
    std::uint32_t run(std::uint32_t argument) override;
    char name[256] = {};
    std::uint32_t address = 0;
    int error = 0;
    std::atomic<int> done{0};
};

// Receive poll set: up to 64 handles.
struct mpPollSet {
    int count = 0;
    int handles[64] = {};
    void reset(int only);
    void clear() { count = 0; }
};

// Timer table entry.
class mpTimerObject {
public:
    virtual ~mpTimerObject() = default;
    virtual void onTimer(std::uint32_t id, std::uint32_t id2, std::uint32_t now) = 0;
};
using mpTimerCallback = void (*)(std::uint32_t id, std::uint32_t now);
struct mpTimer {
    std::uint32_t id = 0;
    std::uint32_t period = 0;
    std::uint32_t due = 0;
    mpTimerCallback callback = nullptr;
    mpTimerObject* object = nullptr;
};
constexpr std::uint32_t kMpSessionTimerId = 0x80000001u;

// ------------------------------------------------------------- statistics

struct mpTrafficBlock {
    std::atomic<std::uint32_t> bytes[2]{};
    std::atomic<std::uint32_t> datagrams[2]{};
    std::atomic<std::uint32_t> sizes[2][6]{};
};
struct mpTrafficStats {
    mpTrafficBlock previous;
    mpTrafficBlock current;
    std::atomic<std::uint32_t> rolloverTime{0};
    std::atomic<std::uint32_t> idle{0};
    std::mutex rollLock;
};
void mpStatsAdd(mpTrafficStats* stats, std::uint32_t bytes, std::uint32_t size, std::uint32_t datagrams,
                int direction);
int mpSizeClass(std::uint32_t size);

// ---------------------------------------------------------------- packets

std::uint16_t mpPacketCrc16(std::size_t length, const std::uint8_t* bytes);

// The decryption state: a key schedule for AES-128/192/256 in the decrypt
// direction.
struct mpCipherState {
    std::uint32_t word = 0;
    bool decryptReady = false;
    std::vector<std::uint8_t> key;  // 16, 24 or 32 bytes
};
constexpr int kMpCipherNoKey = -5;
constexpr int kMpCipherBadPad = -8;
// CBC with a zero vector over whole blocks, then the pad check.
int mpPacketDecrypt(const mpCipherState* cipher, const std::uint8_t* data, std::uint8_t* out, int length);
// The electronic-codebook variant (pad length below 16).
int mpPacketDecryptEcb(const mpCipherState* cipher, const std::uint8_t* data, std::uint8_t* out,
                       int length);

int mpPacketSend(mpSession* s, std::uint8_t destination, const void* payload, int length,
                 std::uint8_t flags, std::uint32_t word, std::uint8_t channel, std::uint8_t sourceOverride);
int mpPacketSendTo(const void* payload, mpSession* s, const mpSockAddr& to, int length,
                   std::uint8_t destination);
// `datagram` must have room for 5120 bytes: an inflated payload is written
// back in place.
int mpPacketReceive(mpSession* s, std::uint8_t* datagram, int received, const mpSockAddr& from);
void mpSendAck(mpSession* s, std::uint8_t peer, std::uint32_t number);

class mpChannelHandler {
public:
    virtual ~mpChannelHandler() = default;
    virtual void attach(int channel, mpSession* session) = 0;
    virtual void detach() = 0;
    virtual int receive(std::uint8_t source, const std::uint8_t* payload, int length) = 0;
};
int mpChannelDispatch(int length, const std::uint8_t* datagram, mpSession* s);
void mpChannelSet(int channel, mpChannelHandler* handler, mpSession* s);
void mpChannelClear(int channel, mpSession* s);

// ----------------------------------------------------------------- peers

struct mpLink {
    std::uint32_t exchanges = 0;
    std::uint32_t startTime = 0;
    std::uint32_t lastProbe = 0;
    std::uint8_t remoteState = 0;
    std::uint8_t localState = 0;  // 0 idle, 1 probing, 2 private, 3 public, 4 failed
    std::uint32_t publicAddr = pf::kNetAddressNone;
    std::uint32_t privateAddr = pf::kNetAddressNone;
    std::uint32_t chosenAddr = pf::kNetAddressNone;
    std::uint16_t publicPort = 0;
    std::uint16_t privatePort = 0;
    std::uint16_t chosenPort = 0;
};
void mpLinkReset(mpLink* link);
int mpLinkState(const mpLink& link);

class mpPeer {
public:
    virtual ~mpPeer() = default;
    std::vector<std::uint16_t> values;
    mpSockAddr address{};
    char addressText[64] = {};
    mpLink link;
    std::uint32_t publicAddr = 0;
    std::uint32_t privateAddr = 0;
    std::uint16_t publicPort = 0;
    std::uint16_t privatePort = 0;
    std::uint8_t index = 0;
    std::string name = "null";
    std::uint16_t rtt = 0;
    std::uint32_t lastHeard = 0;
    std::uint32_t lastSent = 0;
    std::uint32_t oldestUnacked = 1;
    std::uint32_t lastReceived = 0;
    std::uint32_t lastSequenced = 0;
    std::uint32_t removalNumber = 0;
    std::uint32_t flags = 0;
    std::uint32_t memberFlags = 0;
    std::uint32_t userWord = 0;
    std::uint8_t extra = 0;
};

struct mpLocalRecord {
    std::uint32_t userWord = 0;
    std::uint8_t ownIndex = 0;
    std::string text;
    std::uint32_t sequenced = 0;
    mpSockAddr hostAddress{};
    char hostText[64] = {};
    std::uint8_t newHost = 0;
    int hostPhase = 0;
    std::uint32_t hostPhaseTime = 0;
    std::uint8_t voiceSwitch = 1;
    std::uint32_t status = 0;
    int attempts = 0;
    std::uint32_t attemptTime = 0;
};

struct mpEvent {
    std::uint32_t code = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::string text;
};
constexpr std::size_t kMpEventQueueLimit = 256;

// --------------------------------------------------------- reliable delivery

constexpr int kMpResendEntries = 500;
constexpr std::uint32_t kMpRetryDelays[11] = {0, 100, 200, 400, 800, 1600, 3200, 3200, 3200, 3200, 3200};

struct mpResendEntry {
    std::uint32_t time = 0;
    std::uint32_t number = 0;
    std::vector<std::uint8_t> payload;
    bool pending = false;
    std::uint16_t transmissions = 0;
    std::uint16_t rounds = 0;
    int length = 0;
    std::uint8_t channel = 0;
    std::uint8_t destination = 0;
    std::uint8_t source = 0;
    std::uint8_t flags = 0;
};
struct mpResendRing {
    std::array<mpResendEntry, kMpResendEntries> entries;
    int writePos = 0;
    std::recursive_mutex lock;
};
bool mpResendAdd(mpResendRing* ring, std::uint8_t source, std::uint8_t destination, const void* payload,
                 int length, std::uint32_t number, std::uint32_t time);
bool mpResendRemove(std::uint8_t peer, mpResendRing* ring, std::uint32_t number);
void mpResendDropPeer(mpResendRing* ring, std::uint8_t peer);
void mpResendDropAll(mpResendRing* ring);
int mpResendCount(mpResendRing* ring);

// Recent-probe ring (program-wide).
// Each entry remembers its session, so that sessions sharing a process
// (tests) never find each other's records.
struct mpProbeEntry {
    std::uint32_t publicAddr = 0;
    std::uint32_t privateAddr = 0;
    std::uint16_t publicPort = 0;
    std::uint16_t privatePort = 0;
    mpLink* link = nullptr;
    const mpSession* owner = nullptr;
};
// Empties the session's entries.
void mpProbeRingClear(const mpSession* s);
void mpProbeRingForget(const mpLink* link);

// Search result handed to the search callback (108 bytes).
constexpr std::size_t kMpSearchResultSize = 108;
using mpSearchCallback = void (*)(const std::uint8_t* result, void* user);

// -------------------------------------------------------------- the session

class mpSession {
public:
    mpSession();
    ~mpSession();
    mpSession(const mpSession&) = delete;
    mpSession& operator=(const mpSession&) = delete;

    // The service step (mpNetLoop) runs on the session's own thread
    // "mpService", which mpSessionOpen starts and mpSessionClose stops: it
    // calls the step back to back (each waits at most 10 ms in select), so
    // datagrams are taken up whatever the game thread is doing. A session
    // opened without the thread is stepped by whoever holds it (tests, and
    // the match's sync link while it waits for a peer's frame).
    struct ServiceThread;
    ServiceThread* thread = nullptr;
    std::atomic<int> stopWord{0};

    mpVoiceChat* voice = nullptr;

    int pingPos = 0;
    char sessionKey[33] = {};
    std::uint32_t pingRing[50][2] = {};

    std::atomic<int> state{kMpClosed};
    int searchMode = 0;

    mpUdpSocket socket;
    mpPollSet pollSet;
    mpCipherState cipher;
    mpHmac hmac;
    mpTimer timers[5];
    mpTrafficStats stats;
    mpResendRing resend;

    std::uint8_t openFlag = 0;
    std::uint8_t lockedFlag = 0;

    std::uint8_t joinRequest[128] = {};
    char sessionName[64] = {};
    int maxPlayers = 8;
    int currentPlayers = 0;

    mpSearchCallback searchCallback = nullptr;
    void* searchUser = nullptr;

    std::uint32_t lastPingRound = 0;
    std::uint32_t lastReceive = 0;

    std::recursive_mutex peerLock;
    std::array<mpChannelHandler*, kMpChannelCount> channels{};

    mpLocalRecord local;
    std::array<mpPeer, kMpPeerSlots> slots;

    std::deque<mpEvent> events;
    std::mutex eventLock;
    std::uint32_t lastEventTime = 0;

    std::uint32_t deviceLossTime = 0;
    bool deviceLossArmed = false;
    std::atomic<int> suspended{0};

    std::uint8_t receiveBuffer[kMpReceiveBufferSize] = {};

    // Answers to pings and probes from anyone are limited per second.
    std::uint32_t answerWindow = 0;
    int answersInWindow = 0;

    // Ack payloads come from a generator of the session's own, so the
    // match's generators are never touched by the network thread.
    sysRandomState random{};
};

// How many ping and probe answers a session sends per second at most.
constexpr int kMpAnswerLimitPerSecond = 100;

// The current session of the game (null when none).
mpSession*& mpSessionCurrent();
// Creates the game's session (the current one) with its pause hooks.
mpSession* mpSessionCreate();

// Opening: socket bound to the port (network order; 0 leaves it unbound),
// fresh keys, state 1; the service thread runs when asked. The session
// socket is opened here and nowhere else: the game's LAN set-up creates the
// session (mpSessionCreate) and opens it on the settings record's LAN port
// (mpLanPort) before it hosts, joins or searches; it is closed by
// mpSessionClose.
bool mpSessionOpen(mpSession* s, std::uint16_t port, bool startThread = true);
// Stops the service thread, state 0, closes the socket.
bool mpSessionClose(mpSession* s);
// The session key of the signed leave request (at most 32 characters). A
// session opened without one gets a fresh random key.
void mpSessionSetKey(mpSession* s, const char* key);
// Hosting: own index 1, open, state 7.
bool mpSessionHost(mpSession* s, const char* playerName, const char* sessionName, int maxPlayers,
                   bool voiceOff = false);
// Join parameters beyond the host address.
struct mpJoinOptions {
    std::uint32_t version = kMpProtocolVersion;
    bool voiceOff = false;
    std::uint32_t userWord = 0;
    std::uint8_t extra = 0;
    // Whether the own address is announced as the private address.
    bool announcePrivate = true;
};
bool mpSessionJoin(mpSession* s, const mpSockAddr& host, const char* playerName,
                   const mpJoinOptions& options = {});
// Starts a search; the callback gets each answer for 3000 ms.
bool mpSessionSearch(mpSession* s, mpSearchCallback callback, void* user);
// A member starts the signed leave; the host closes the game (message 16,
// then state 6).
bool mpSessionLeave(mpSession* s);

mpPeer* mpPeerFind(mpSession* s, int index);
mpPeer* mpPeerFindByAddress(mpSession* s, const mpSockAddr& address);
mpPeer* mpOwnPeer(mpSession* s);
int mpPeerCount(const std::array<mpPeer, kMpPeerSlots>& slots);
int mpFreeSlot(mpSession* s);
mpPeer* mpPeerAdd(mpSession* s, int index, const char* name, const mpSockAddr& address);
void mpPeerRemove(mpSession* s, int index);
void mpPeerReset(mpPeer* peer);
void mpPeerResetAll(std::array<mpPeer, kMpPeerSlots>& slots);
void mpPeerCopy(mpPeer* to, const mpPeer* from);
using mpPeerCallback = void (*)(mpPeer* peer, void* user);
void mpForEachPeer(mpSession* s, mpPeerCallback callback, void* user);
void mpSideControllers(mpSession* s, std::uint8_t out[2]);
void mpPostEvent(mpSession* s, std::uint32_t code, std::uint32_t first, std::uint32_t second,
                 const std::string& text);
// Takes the oldest queued event; false when none.
bool mpTakeEvent(mpSession* s, mpEvent* out);
int mpSendReliable(mpSession* s, std::uint8_t destination, const void* payload, int length);
// The same for an application message on a channel (flags 0) or with other
// flags; the resend step adds the reliable flag.
int mpSendReliableChannel(mpSession* s, std::uint8_t destination, const void* payload, int length,
                          std::uint8_t flags, std::uint8_t channel);
void mpSendMemberList(mpSession* s, std::uint8_t destination);
// Leaving the game (back to state 1).
void mpSessionLeaveGame(mpSession* s);

// Timer table.
bool mpTimerAdd(mpSession* s, std::uint32_t id, std::uint32_t period, mpTimerCallback callback,
                mpTimerObject* object);
void mpTimerRemove(mpSession* s, std::uint32_t id);

// Service step and its parts.
int mpNetLoop(mpSession* s);
int mpNetStep(mpSession* s);
void mpSessionSuspend();
void mpSessionResume();
bool mpSessionActive();
std::uint32_t mpOwnSide();
// The lost-device question of the suspend check (the display device's by
// default; tests install their own).
using mpLostDeviceQuery = bool (*)();
void mpSetLostDeviceQuery(mpLostDeviceQuery query);

void mpSessionDispatch(mpSession* s, std::uint8_t* datagram, const mpSockAddr& from, mpPeer* sender);

// Discovery, ping, probing, keep-alive, resends, quality.
void mpSendPing(mpSession* s, const mpSockAddr& address);
void mpProbeSend(mpSession* s, mpLink* link, std::uint32_t publicAddr, std::uint16_t publicPort,
                 std::uint32_t privateAddr, std::uint16_t privatePort, bool start);
void mpProbeStep(mpSession* s, mpLink* link);
void mpKeepAliveStep(mpSession* s);
void mpResendStep(mpSession* s);
int mpLinkQuality(mpSession* s);
// The retransmission delay after n transmissions.
std::uint32_t mpRetryDelay(int transmissions);

// Message handlers (session layer).
void mpOnSearch(mpSession* s, const std::uint8_t* msg, int n, const mpSockAddr& from);
void mpOnSearchAnswer(mpSession* s, const std::uint8_t* msg, int n, const mpSockAddr& from);
void mpOnPing(mpSession* s, const std::uint8_t* msg, int n, const mpSockAddr& from);
void mpOnProbe(mpSession* s, const std::uint8_t* msg, int n, std::uint8_t source, const mpSockAddr& from);
void mpOnJoinRequest(mpSession* s, const std::uint8_t* msg, int n, const mpSockAddr& from);
void mpOnJoinAnswer(mpSession* s, const std::uint8_t* msg, int n, std::uint8_t destination,
                    const mpSockAddr& from);
void mpOnMessage8(mpSession* s, const std::uint8_t* msg, int n);
void mpOnMessage9(mpSession* s, const std::uint8_t* msg, int n);
void mpOnMessage10(mpSession* s, const std::uint8_t* msg, int n);
void mpOnMemberList(mpSession* s, const std::uint8_t* msg, int n);
void mpOnFlagUpdate(mpSession* s, const std::uint8_t* msg, int n);
void mpOnLeaveRequest(mpSession* s, const std::uint8_t* msg, int n, const mpSockAddr& from);
void mpOnLeaveConfirmed(mpSession* s, std::uint8_t destination);
void mpOnHostCloses(mpSession* s);
void mpOnNewHost(mpSession* s, const std::uint8_t* msg, int n);
void mpOnVoiceOn(mpSession* s, const std::uint8_t* msg, int n);
void mpOnVoiceData(mpSession* s, const std::uint8_t* msg, int n, std::uint8_t source);

// Session steps of the states.
void mpJoinStep(mpSession* s);
void mpLeaveStep(mpSession* s);
void mpClosingStep(mpSession* s);
void mpHostChangeStep(mpSession* s);

// A name made safe for the screen: at most max bytes up to the first zero,
// control characters and bad UTF-8 removed.
std::string mpCleanName(const std::uint8_t* field, std::size_t max);
