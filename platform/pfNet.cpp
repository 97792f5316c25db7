/*
 * Wraps POSIX IPv4 sockets, name look-up and SDL2 voice capture in small functions that hold no
 * state apart from the capture factory. Addresses pass through toSockaddr() unswapped, and
 * transfer failures go from errno through errorFromErrno() into the caller's optional NetError.
 * For voice, audioCaptureOpen() gives either the installed factory's stream or an SDL one, whose
 * audio thread fills a buffer that the reader empties under a shared lock.
 */
#include "platform/pfNet.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pf {

// On a little-endian machine the bytes swap: port 80 (0x0050) becomes 0x5000. On a big-endian one
// the value stays.
std::uint16_t netToNet16(std::uint16_t host) { return htons(host); }
std::uint32_t netToNet32(std::uint32_t host) { return htonl(host); }
std::uint16_t netToHost16(std::uint16_t net) { return ntohs(net); }
std::uint32_t netToHost32(std::uint32_t net) { return ntohl(net); }

bool netStartup(std::uint16_t* grantedVersion)
{
    if (grantedVersion)
        *grantedVersion = 0x0202;
    return true;
}

void netCleanup() {}

namespace {

// Callers pass errno straight after the failed call, before another call can overwrite it. A
// refused and a reset connection are reported alike.
NetError errorFromErrno(int e)
{
    if (e == EAGAIN || e == EWOULDBLOCK)
        return NetErrorWouldBlock;
    if (e == ECONNREFUSED || e == ECONNRESET)
        return NetErrorConnReset;
    if (e == EISCONN)
        return NetErrorIsConnected;
    return NetErrorOther;
}

void setError(NetError* out, NetError e)
{
    if (out)
        *out = e;
}

// No byte swapping here: NetAddress already holds network order, and a second swap would undo it
// on little-endian machines.
sockaddr_in toSockaddr(const NetAddress& a)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = a.port;
    sa.sin_addr.s_addr = a.address;
    return sa;
}

}  // namespace

int netUdpSocket()
{
    // SOCK_CLOEXEC keeps the descriptor from leaking into programs this process starts.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    return s < 0 ? kNetNoSocket : s;
}

int netTcpSocket()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return s < 0 ? kNetNoSocket : s;
}

bool netBindAny(int socket, std::uint16_t port)
{
    // Only the address needs converting, the port comes in network order. Port 0 lets the system
    // choose one, which netLocalPort() then tells.
    NetAddress any{htonl(INADDR_ANY), port};
    const sockaddr_in sa = toSockaddr(any);
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
}

// Without this option the system refuses a send to a broadcast address.
bool netSetBroadcast(int socket, bool on)
{
    const int v = on ? 1 : 0;
    return ::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) == 0;
}

bool netSetMulticastTtl(int socket, std::uint8_t ttl)
{
    const unsigned char v = ttl;
    return ::setsockopt(socket, IPPROTO_IP, IP_MULTICAST_TTL, &v, sizeof v) == 0;
}

bool netClose(int socket)
{
    // A negative descriptor, kNetNoSocket included, answers false without a system call.
    return socket >= 0 && ::close(socket) == 0;
}

std::uint16_t netLocalPort(int socket)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return 0;
    return sa.sin_port;
}

int netSendTo(int socket, const void* data, std::size_t size, const NetAddress& to, NetError* error)
{
    const sockaddr_in sa = toSockaddr(to);
    // MSG_NOSIGNAL turns a write to a closed stream into an ordinary error; otherwise SIGPIPE
    // would end the process by default.
    const ssize_t n = ::sendto(socket, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa),
                               sizeof sa);
    if (n < 0) {
        setError(error, errorFromErrno(errno));
        return -1;
    }
    setError(error, NetErrorNone);
    return static_cast<int>(n);
}

int netSend(int socket, const void* data, std::size_t size, NetError* error)
{
    // On a TCP socket the count may be less than size, so the caller has to check it and send the
    // rest.
    const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
    if (n < 0) {
        setError(error, errorFromErrno(errno));
        return -1;
    }
    setError(error, NetErrorNone);
    return static_cast<int>(n);
}

int netReceiveFrom(int socket, void* buffer, std::size_t capacity, NetAddress* from, NetError* error)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // MSG_DONTWAIT applies to this call alone, so the socket may stay in blocking mode for others.
    // A result of 0 is no error: an empty datagram, or a TCP peer that has finished sending. A
    // datagram longer than capacity is cut to fit.
    const ssize_t n =
        ::recvfrom(socket, buffer, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sa), &len);
    if (n < 0) {
        setError(error, errorFromErrno(errno));
        return -1;
    }
    if (from) {
        from->address = sa.sin_addr.s_addr;
        from->port = sa.sin_port;
    }
    setError(error, NetErrorNone);
    return static_cast<int>(n);
}

int netConnect(int socket, const NetAddress& to, NetError* error)
{
    const sockaddr_in sa = toSockaddr(to);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) {
        setError(error, NetErrorNone);
        return 0;
    }
    const NetError e = errorFromErrno(errno);
    setError(error, e);
    // An already connected socket answers 0 but still leaves NetErrorIsConnected in *error, so
    // success is to be judged by the return value.
    return e == NetErrorIsConnected ? 0 : -1;
}

// Takes at most 64 sockets, the size of the array on the stack; more answer -1. A timeout of 0
// only looks, and a negative one waits without limit.
int netPollRead(const int* sockets, int count, int timeoutMs, bool* readable)
{
    if (count < 0 || count > 64)
        return -1;
    pollfd fds[64];
    for (int i = 0; i < count; ++i) {
        // poll() skips negative descriptors, so a kNetNoSocket entry is simply marked not
        // readable.
        fds[i].fd = sockets[i];
        fds[i].events = POLLIN;
        fds[i].revents = 0;
    }
    const int n = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
    if (n < 0)
        return -1;
    int ready = 0;
    for (int i = 0; i < count; ++i) {
        if (fds[i].revents & POLLNVAL)
            return -1;
        // POLLERR counts as readable so that the next receive picks up the pending error. After a
        // timeout this loop still runs and sets the entries to false.
        readable[i] = (fds[i].revents & (POLLIN | POLLERR)) != 0;
        ready += readable[i] ? 1 : 0;
    }
    return ready;
}

bool netParseDotted(const char* text, std::uint32_t* address)
{
    if (!text)
        return false;
    in_addr a{};
    // inet_pton wants four parts, so short forms such as "10.1" fail. *address is written only on
    // success.
    if (::inet_pton(AF_INET, text, &a) != 1)
        return false;
    *address = a.s_addr;
    return true;
}

bool netDottedText(std::uint32_t address, char* out, std::size_t capacity)
{
    in_addr a{};
    a.s_addr = address;
    return ::inet_ntop(AF_INET, &a, out, static_cast<socklen_t>(capacity)) != nullptr;
}

int netResolve(const char* name, std::uint32_t* address)
{
    if (!name || !*name)
        return 1;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the same address from being listed once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    const int rc = ::getaddrinfo(name, nullptr, &hints, &list);
    if (rc != 0) {
        switch (rc) {
        case EAI_NONAME: return 1;
#ifdef EAI_NODATA
        case EAI_NODATA: return 2;
#endif
        case EAI_FAIL: return 3;
        case EAI_AGAIN: return 4;
        default: return 5;
        }
    }
    // Stays 2, no data, if the list holds no IPv4 entry.
    int result = 2;
    for (addrinfo* p = list; p; p = p->ai_next) {
        if (p->ai_family == AF_INET && p->ai_addr) {
            *address = reinterpret_cast<const sockaddr_in*>(p->ai_addr)->sin_addr.s_addr;
            result = 0;
            break;
        }
    }
    ::freeaddrinfo(list);
    return result;
}

std::vector<std::uint32_t> netLocalAddresses()
{
    std::vector<std::uint32_t> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* p = list; p; p = p->ifa_next) {
        // An interface without an address has a null ifa_addr. One with several IPv4 addresses
        // appears once for each.
        if (p->ifa_addr && p->ifa_addr->sa_family == AF_INET)
            out.push_back(reinterpret_cast<const sockaddr_in*>(p->ifa_addr)->sin_addr.s_addr);
    }
    ::freeifaddrs(list);
    return out;
}

// ------------------------------------------------------------ voice capture

namespace {

// SDL2 capture: the audio thread appends to a bounded buffer (one second;
// older samples give way to newer ones).
class SdlCaptureStream final : public AudioCaptureStream {
public:
    ~SdlCaptureStream() override
    {
        // The device goes first: closing it ends the callback, which uses lock_ and data_, and
        // those are destroyed only after this body. A failed open() is undone here too.
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::uint32_t rate, std::uint16_t channels)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        started_ = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(rate);
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(channels);
        want.samples = 512;
        want.callback = &SdlCaptureStream::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // With 0 for the allowed changes SDL converts to the wanted format, so the byte limit
        // below holds. The device opens paused, so no callback runs before limit_ is set.
        device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        // One second at two bytes a sample: 11025 Hz mono gives 22050 bytes.
        limit_ = static_cast<std::size_t>(rate) * channels * 2;
        return device_ != 0;
    }

    bool start() override
    {
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    // What has been captured stays in the buffer and can still be read.
    void stop() override { SDL_PauseAudioDevice(device_, 1); }

    std::size_t available() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return data_.size();
    }

    std::size_t read(void* out, std::size_t bytes) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Takes the oldest bytes first, and fewer than asked when less has arrived. Ask for whole
        // samples, or the next read starts in the middle of one.
        const std::size_t n = bytes < data_.size() ? bytes : data_.size();
        std::memcpy(out, data_.data(), n);
        data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }

private:
    // Runs on SDL's audio thread. Example with a limit of 22050: 22000 bytes held and 1024 new
    // make 23024, so the oldest 974 are dropped.
    static void callback(void* user, Uint8* stream, int len)
    {
        auto* self = static_cast<SdlCaptureStream*>(user);
        std::lock_guard<std::mutex> hold(self->lock_);
        self->data_.insert(self->data_.end(), stream, stream + len);
        if (self->data_.size() > self->limit_)
            self->data_.erase(self->data_.begin(),
                              self->data_.begin() +
                                  static_cast<std::ptrdiff_t>(self->data_.size() - self->limit_));
    }

    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    std::size_t limit_ = 0;
    std::mutex lock_;
    std::vector<std::uint8_t> data_;
};

AudioCaptureFactory gCaptureFactory = nullptr;

}  // namespace

std::unique_ptr<AudioCaptureStream> audioCaptureOpen(std::uint32_t rate, std::uint16_t channels)
{
    // A null from the factory goes to the caller as it is, with no fall back to SDL.
    if (gCaptureFactory)
        return gCaptureFactory(rate, channels);
    auto stream = std::make_unique<SdlCaptureStream>();
    if (!stream->open(rate, channels))
        return nullptr;
    return stream;
}

void audioCaptureInstallFactory(AudioCaptureFactory factory)
{
    // Streams already open are not affected, and null brings the SDL capture back.
    gCaptureFactory = factory;
}

}  // namespace pf
