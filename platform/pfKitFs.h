#pragma once
// Archive kit stand-in: the kit's file system. Files are opened by name or as
// entries of AFS archives loaded as numbered partitions, and read in whole
// 2048-byte sectors. Our own code over POSIX reads.
//
// The engine calls these functions only through its wrappers, one call at a
// time under the program-wide kit lock (zq/zqCriModule.h); the kit also keeps
// its own state under an internal lock, so every call is safe from any
// thread.
//
// Nothing works before kitFsSetup: opens, partition loads and directory
// caches fail and leave an error text (kitFsLastError).
//
// File handle statuses: 0 closed (a null handle), 1 open and idle, 2 reading,
// 3 read complete, 4 error. A read is started by kitFsReadNw and its status
// polled with kitFsGetStat; the number of sectors read may be smaller than
// the number requested when the read ran into the end of the file or entry
// (the status is then still 3). Bytes of the last sector that lie past the
// end of the file or entry are filled with zeros.
//
// Partition statuses: 0 none, 2 loading, 3 loaded, 4 error (the archive was
// refused). A partition holds the entry table of an AFS archive:
//   0       "AFS" and a zero byte
//   4       u32 entry count n
//   8 + 8i  u32 byte offset of entry i
//   12 + 8i u32 byte size of entry i
// (little-endian). An archive whose entry table does not fit in the file, or
// that lacks the magic, is refused. An entry whose bytes do not lie inside
// the file cannot be opened. Handles keep what they read from alive: loading
// another archive under the same partition id, or shutting the kit down,
// never pulls data from under an open handle.
#include <cstdint>
#include <string>

namespace pf {

constexpr std::uint32_t kKitSectorSize = 2048;
constexpr std::uint32_t kKitSectorShift = 11;

// File handle statuses.
constexpr std::int32_t kKitStatClosed = 0;
constexpr std::int32_t kKitStatIdle = 1;
constexpr std::int32_t kKitStatReading = 2;
constexpr std::int32_t kKitStatComplete = 3;
constexpr std::int32_t kKitStatError = 4;

// Partition statuses.
constexpr std::int32_t kKitPartitionNone = 0;
constexpr std::int32_t kKitPartitionLoading = 2;
constexpr std::int32_t kKitPartitionLoaded = 3;
constexpr std::int32_t kKitPartitionError = 4;

// Partition ids 0 to 255.
constexpr std::int32_t kKitPartitionCount = 256;

// Seek origins.
constexpr std::int32_t kKitSeekStart = 0;
constexpr std::int32_t kKitSeekCurrent = 1;
constexpr std::int32_t kKitSeekEnd = 2;

// The text the partition loader leaves for an archive without the magic.
constexpr const char* kKitErrorNotAfs = "Illigal format(not AFS)";

struct KitFile;
struct KitDirCache;

// Sets up the file system (the flags word is read and kept; 0 is the only
// value the engine passes). A second set-up is harmless.
void kitFsSetup(const std::uint32_t* flags);
// Ends the file system: partitions are dropped (handles still open stay
// readable until closed); caches stay until destroyed but know no file.
void kitFsShutdown();
bool kitFsIsSetUp();
// The text of the last failure (empty when none).
std::string kitFsLastError();

// --- files ----------------------------------------------------------------

// Opens a file by name ("\" or "/" separators). Null when the kit is not set
// up or the file is missing or not a plain file.
KitFile* kitFsOpen(const char* name);
// Opens entry `entry` of a loaded partition. Null when the partition is not
// loaded, the entry number is out of range or its bytes lie outside the file.
KitFile* kitFsOpenEntry(std::int32_t partitionId, std::int32_t entry);
// Closes and frees the handle (a null handle is ignored). A read still held
// back (kitFsHoldReads) is dropped and never touches its buffer.
void kitFsClose(KitFile* file);

// Starts a read of `sectors` whole sectors at the current position into
// `buffer`, which must hold sectors × 2048 bytes. Answers the sectors
// requested, or 0 when nothing was started (no handle or buffer, a count
// below 1, a read already running, the position at or past the end).
// The position advances by the sectors read.
std::int32_t kitFsReadNw(KitFile* file, std::int32_t sectors, void* buffer);
std::int32_t kitFsGetStat(KitFile* file);
// Moves the position (in sectors) from the start, the current position or
// the end, kept within 0 and the size in sectors. Answers the new position,
// or -1 (nothing changed) for a null handle, an unknown origin or a read in
// progress.
std::int32_t kitFsSeek(KitFile* file, std::int32_t sector, std::int32_t origin);
std::int32_t kitFsTell(KitFile* file);
// Size in sectors (rounded up) and in bytes; -1 for a null handle.
std::int32_t kitFsGetFsizeSct(KitFile* file);
std::int64_t kitFsGetFsizeByte64(KitFile* file);
// Sectors read by, and requested by, the last read.
std::int32_t kitFsGetNumReadSct(KitFile* file);
std::int32_t kitFsGetNumReqSct(KitFile* file);

// --- partitions -----------------------------------------------------------

// Loads the AFS archive `path` as partition `partitionId`, replacing what
// the id held. Answers 0 when the load was started (its outcome shows in the
// partition status), -1 when it was refused at once (kit not set up, id out
// of range, no path).
std::int32_t kitFsLoadPartition(std::int32_t partitionId, const char* path);
std::int32_t kitFsGetPtStat(std::int32_t partitionId);
// Stops a load: the id holds nothing afterwards.
void kitFsStopPtLd(std::int32_t partitionId);
// Entry count of a loaded partition; -1 otherwise.
std::int32_t kitFsGetPtNumFiles(std::int32_t partitionId);
// Entries of a loaded partition whose bytes do not lie inside the file (a
// cut archive has them); -1 when the partition is not loaded.
std::int32_t kitFsGetPtNumOutside(std::int32_t partitionId);
// The kit's server step: carries out reads that are due.
void kitFsExecServer();

// --- directory caches -----------------------------------------------------

// Lists the files below a folder ("\" or "/" separators; recursive when
// `recursive` is not 0; at most 65536 names, symbolic links to folders not
// followed). Null (with an error text) before set-up or for a missing folder.
KitDirCache* kitFsCacheCreate(const char* folder, std::int32_t recursive);
void kitFsCacheDestroy(KitDirCache* cache);
// Whether any cache lists the path (compared with "/" separators, byte for
// byte, as the folder was given followed by the names below it).
bool kitFsCacheContains(const char* path);

// --- tests ------------------------------------------------------------------

// While held, reads stay in status 2; once released they are carried out by
// the next status query or server step. Lets tests watch the busy state.
void kitFsHoldReads(bool hold);

}  // namespace pf
