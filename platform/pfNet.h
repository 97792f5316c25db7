#pragma once
// Network stand-in: IPv4 UDP and TCP sockets over POSIX, name resolution with
// the LAN layer's error codes, the machine's own addresses, and the voice
// chat's capture stream (SDL2 capture, or a device a test installs).
//
// Addresses and ports are kept in network byte order, as the LAN layer's
// wire records carry them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

constexpr int kNetNoSocket = -1;
constexpr std::uint32_t kNetAddressNone = 0xFFFFFFFFu;  // also the broadcast address

// An IPv4 address and port, both in network byte order.
struct NetAddress {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

// Host-order helpers.
std::uint16_t netToNet16(std::uint16_t host);
std::uint32_t netToNet32(std::uint32_t host);
std::uint16_t netToHost16(std::uint16_t net);
std::uint32_t netToHost32(std::uint32_t net);

// Start-up and clean-up of the socket layer: nothing to do on this system;
// the start-up reports version 2.2 (0x0202).
bool netStartup(std::uint16_t* grantedVersion);
void netCleanup();

// Result of a receive or send that did not transfer anything.
enum NetError : int {
    NetErrorNone = 0,
    NetErrorWouldBlock = 1,   // nothing pending
    NetErrorConnReset = 2,    // an earlier datagram was refused by its receiver
    NetErrorIsConnected = 3,  // connect on a connected socket
    NetErrorOther = 4,
};

int netUdpSocket();
int netTcpSocket();
// Binds to every local address at the port (network order).
bool netBindAny(int socket, std::uint16_t port);
bool netSetBroadcast(int socket, bool on);
bool netSetMulticastTtl(int socket, std::uint8_t ttl);
// True when closed; false when the system refused.
bool netClose(int socket);
// The port (network order) the socket is bound to, 0 when unbound.
std::uint16_t netLocalPort(int socket);
// Bytes sent, or -1 (error in *error when given).
int netSendTo(int socket, const void* data, std::size_t size, const NetAddress& to,
              NetError* error = nullptr);
int netSend(int socket, const void* data, std::size_t size, NetError* error = nullptr);
// Never blocks: bytes received, or -1 with NetErrorWouldBlock when nothing is
// pending.
int netReceiveFrom(int socket, void* buffer, std::size_t capacity, NetAddress* from,
                   NetError* error = nullptr);
// 0 on success (also when already connected), else -1.
int netConnect(int socket, const NetAddress& to, NetError* error = nullptr);

// Waits up to timeoutMs for any of the sockets to become readable; marks
// readable[i]. Answers the number readable, or -1 on an error.
int netPollRead(const int* sockets, int count, int timeoutMs, bool* readable);

// Strict dotted text ("a.b.c.d", each 0..255) to an address; false when the
// text is not one.
bool netParseDotted(const char* text, std::uint32_t* address);
// Dotted text of an address into out (at least 16 bytes); false when it does
// not fit.
bool netDottedText(std::uint32_t address, char* out, std::size_t capacity);
// Name look-up of the first IPv4 address. 0 on success, else 1 host not
// found, 2 no data, 3 no recovery, 4 try again, 5 anything else.
int netResolve(const char* name, std::uint32_t* address);
// The machine's IPv4 addresses in interface order (loopback included).
std::vector<std::uint32_t> netLocalAddresses();

// Voice capture: 16-bit PCM captured from the default input. The stream
// collects samples on the audio thread; `read` takes what has arrived.
class AudioCaptureStream {
public:
    virtual ~AudioCaptureStream() = default;
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Bytes captured and not yet read.
    virtual std::size_t available() = 0;
    // Copies up to `bytes` captured bytes; answers the bytes copied.
    virtual std::size_t read(void* out, std::size_t bytes) = 0;
};

using AudioCaptureFactory = std::unique_ptr<AudioCaptureStream> (*)(std::uint32_t rate,
                                                                    std::uint16_t channels);
// Opens the default capture device at the rate (16-bit samples); null when
// the machine has none. An installed factory (tests) is used instead.
std::unique_ptr<AudioCaptureStream> audioCaptureOpen(std::uint32_t rate, std::uint16_t channels);
void audioCaptureInstallFactory(AudioCaptureFactory factory);

}  // namespace pf
