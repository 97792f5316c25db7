#pragma once
// The statistics upload, a developers' tool: at the end of a match the
// match record (a 192-byte header, the packed records and the event log in
// big-endian form) is sent over TCP. It is off unless switched on together
// with a host; the game itself never switches it on and ships no host.
#include <cstdint>
#include <memory>
#include <string>

constexpr std::uint32_t kStatsUploadSize = 122992;
constexpr std::uint32_t kStatsUploadHeader = 192;
constexpr std::uint32_t kStatsUploadRecords = 19888;
constexpr std::uint32_t kStatsUploadLog = 102912;
constexpr std::uint16_t kStatsUploadPort = 14349;

class gameStatsUploader {
public:
    virtual ~gameStatsUploader() = default;
    virtual void release() = 0;
    virtual void send(std::string host) = 0;
};
// The real uploader while the upload is switched on, else the idle one.
gameStatsUploader* gameStatsUploaderGet();
// Switches the upload on for `host` (an IPv4 address); an empty host
// switches it off.
void gameStatsUploadConfigure(bool enabled, const std::string& host);
const std::string& gameStatsUploadHost();

// The upload buffer, filled; its local time stamp from (year, month, day,
// hour, minute).
std::unique_ptr<std::uint8_t[]> gameStatsUploadBuild();
void gameStatsUploadStamp(std::uint8_t* buffer, int year, int month, int day, int hour, int minute);
// The send of the real uploader.
void gameStatsUpload(const std::string& host);
// Sockets the upload has opened in this process (tests read it).
std::uint32_t gameStatsUploadSocketsOpened();

// Services of other parts of the game the upload reads.
// The LAN layer's TCP connect; false when not connected.
bool gameNetTcpConnect(int socket, const char* host, std::uint16_t port);
// The computer's skill level setting and a side's team id.
std::uint8_t gameStatsSkillLevel();
std::uint16_t gameStatsTeamId(int side);
// The packed records snapshot (19,888 bytes) into `out`.
void gameRecordSnapshotPackTo(std::uint8_t* out);
