// The statistics upload: the buffer and the send.
#include "prg/game/records/gameStatsUpload.h"

#include <sys/socket.h>
#include <unistd.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {
// Packs a match into one fixed-size big-endian buffer and writes it to a TCP host. Configuration
// sets the switch and the host, and gameStatsUploaderGet then returns a sender that either uploads
// or does nothing, so a caller handles both the same way. A real send connects first and builds
// the buffer only once connected.
bool g_enabled = false;
std::string g_host;
std::uint32_t g_sockets = 0;

void putBe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

class RealUploader final : public gameStatsUploader {
public:
    void release() override { delete this; }
    void send(std::string host) override { gameStatsUpload(host); }
};
class IdleUploader final : public gameStatsUploader {
public:
    void release() override {}
    void send(std::string) override {}
};
IdleUploader g_idle;
}  // namespace

void gameStatsUploadConfigure(bool enabled, const std::string& host)
{
    // An empty host switches the upload off even with enabled true, so a set g_enabled implies a
    // non-empty g_host.
    g_enabled = enabled && !host.empty();
    g_host = g_enabled ? host : std::string();
}

const std::string& gameStatsUploadHost() { return g_host; }

std::uint32_t gameStatsUploadSocketsOpened() { return g_sockets; }

gameStatsUploader* gameStatsUploaderGet()
{
    // The idle uploader is one static object whose release does nothing, while the real one lives
    // on the heap and deletes itself there; end the use of either with release(), not delete.
    if (!g_enabled)
        return &g_idle;
    gameStatsUploader* u = new (std::nothrow) RealUploader;
    return u != nullptr ? u : &g_idle;
}

void gameStatsUploadStamp(std::uint8_t* buffer, int year, int month, int day, int hour, int minute)
{
    char text[32];
    // 9 March 2024, 14:05 gives the ten digits 2403091405.
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", year % 100, month, day, hour, minute);
    std::memset(buffer + 64, 0, 32);
    std::memcpy(buffer + 64, text, std::strlen(text) < 31 ? std::strlen(text) : 31);
}

std::unique_ptr<std::uint8_t[]> gameStatsUploadBuild()
{
    std::unique_ptr<std::uint8_t[]> buf(new (std::nothrow) std::uint8_t[kStatsUploadSize]);
    if (!buf)
        return buf;
    std::uint8_t* b = buf.get();
    std::memset(b, 0, kStatsUploadSize);
    putBe32(b, kStatsUploadSize);
    putBe32(b + 4, kStatsUploadHeader);
    putBe32(b + 8, kStatsUploadRecords);
    putBe32(b + 12, kStatsUploadLog);
    game::Manager* m = game::Manager::current();
    b[16] = gameStatsSkillLevel();
    b[17] = 1;
    const game::MatchState* s = game::gameMatch();
    b[18] = s != nullptr ? s->status.settings.matchLength : 0;
    if (m != nullptr && m->teams[0] != nullptr && m->teams[1] != nullptr)
        for (int side = 0; side < 2; ++side) {
            const std::uint16_t id = gameStatsTeamId(side);
            // High byte first: side 0 fills bytes 24 and 25, side 1 bytes 28 and 29, and the two
            // bytes after each stay zero.
            b[24 + 4 * side] = std::uint8_t(id >> 8);
            b[25 + 4 * side] = std::uint8_t(id);
        }
    b[99] = 0;
    b[96] = gameClockStamp();
    gameTeamNumberTable(b + 100);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr)
        gameStatsUploadStamp(b, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);

    // The records start at 192 and the log at 192 + 19888 = 20080; with its 102912 bytes it ends
    // exactly at 122992, so the size constants must change together.
    gameRecordSnapshotPackTo(b + kStatsUploadHeader);

    std::vector<std::uint8_t> snapshot(gameEventLogSnapshotSize, 0);
    gameEventLogSave(snapshot.data());
    gameEventLogPack(snapshot.data(), b + kStatsUploadHeader + kStatsUploadRecords);
    return buf;
}

void gameStatsUpload(const std::string& host)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    // Counted before the connect, so a failed connection counts too.
    ++g_sockets;
    if (!gameNetTcpConnect(fd, host.c_str(), kStatsUploadPort)) {
        ::close(fd);
        return;
    }
    std::unique_ptr<std::uint8_t[]> buf = gameStatsUploadBuild();
    if (buf) {
        const std::uint8_t* b = buf.get();
        // The length comes back out of the buffer's first four bytes; the second bound in the loop
        // keeps reads inside the allocation.
        const std::uint32_t total = (std::uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        std::uint32_t at = 0;
        while (at < total && at < kStatsUploadSize) {
            const std::uint32_t piece = total - at < 32 ? total - at : 32;
            // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. A short
            // write is fine, because the position advances by what was really sent.
            const ssize_t n = ::send(fd, b + at, piece, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            at += std::uint32_t(n);
        }
    }
    ::close(fd);
    gameStatsDebugSummary();
}
