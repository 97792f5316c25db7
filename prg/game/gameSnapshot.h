#pragma once
// The snapshot interface of every match record the retry recorders keep, the
// big-endian cell encodings of the packed images, and the registration of
// records in the recorders' slot tables.
//
// A save image is the record's native (little-endian) bytes; a packed image
// puts every field into its own big-endian 4-byte cell. Both are written
// field by field; nothing is ever copied as a whole structure.
#include <cstddef>
#include <cstdint>
#include <vector>

// Slots of a recorder's table.
constexpr std::uint32_t kGameRetrySlots = 414;

class snapshotBase {
public:
    snapshotBase() = default;
    snapshotBase(const snapshotBase&) = default;
    snapshotBase& operator=(const snapshotBase&) = default;
    // Each record unregisters itself from both recorders when it ends.
    virtual ~snapshotBase();
    // Length of the save image.
    virtual std::uint32_t size() const = 0;
    // Writes exactly size() bytes.
    virtual void save(std::uint8_t* dst) const = 0;
    // Restores from an image of n bytes; a short image changes only what it
    // covers, a longer one is cut to size() (records may refuse damage).
    virtual void load(std::uint32_t n, const std::uint8_t* src) = 0;
    // The fifth operation of the table. No recorder calls it, and every
    // record (the AI snapshots and the records snapshots included) keeps
    // this empty body: it is there only so that the operations after it
    // keep their places.
    virtual void hook(std::uint32_t, std::uint32_t) {}
    // Run after a restore has loaded every record (slots in order, then the
    // special slots), to rebuild what follows from the loaded state.
    virtual void onRestored() {}
    virtual std::uint32_t packedSize() const { return size(); }
    // Destination first. The defaults copy size() bytes unchanged (records of
    // single bytes only).
    virtual void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const;
    virtual void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const;

    std::uint32_t retryId = 0;  // recorder slot, 0 until registered

protected:
    // The tolerant load: the current image, overlaid with the first
    // min(n, size) source bytes, then taken back with takeImage.
    void loadTolerant(std::uint32_t n, const std::uint8_t* src);
    // Takes the state members from a whole save image (tolerant loads).
    virtual void takeImage(const std::uint8_t* image);
};

// One captured moment of the match: the save images of the numbered slots,
// those of the records kept beside them, and the event log (which the
// recorder keeps apart from both). Each buffer is a run of entries
// (u32 place, u32 length, the image), little-endian.
struct gameRetryFrame {
    std::vector<std::uint8_t> slots;
    std::vector<std::uint8_t> beside;
    std::vector<std::uint8_t> log;
};

// A recorder: its slot table, the records beside it and its queue of
// captured frames (recorder A serves play on, recorder B play stopped).
// A missing recorder is skipped.
struct gameRetryRecorder {
    snapshotBase* slots[kGameRetrySlots] = {};
    // A record kept beside the numbered entries: the cut-scene manager's
    // own state.
    snapshotBase* linkObject = nullptr;
    // Record interfaces kept beside the slots: 0 the records snapshot, 1 the
    // retry data object's rings, 2 the team statistics.
    snapshotBase* special[3] = {};
    // Captured frames, oldest first, at most `capacity` of them.
    std::vector<gameRetryFrame> queue;
    std::uint32_t capacity = 0;
    std::uint32_t current = 0;  // frames captured so far
    std::uint8_t flag = 0;
};
constexpr std::uint32_t kGameRetryHeaderSize = 280;
struct gameRetryLink {
    std::uint32_t capacityFrames = 0;
    gameRetryRecorder* recorders[2] = {nullptr, nullptr};
    gameRetryRecorder own[2];
    std::uint32_t stepsPerSecond = 60;
    // The retry header: the stamped template with the manager's four mode
    // bytes.
    std::uint8_t header[kGameRetryHeaderSize] = {};
    std::uint32_t one = 1;
    std::uint32_t spareWord = 0;
    std::uint8_t spareByte = 0;
    gameRetryLink();
};

// Captures the state of every record of the recorder into a new frame at
// the end of its queue (the oldest frame goes when the queue is full).
// The ring record of special slot 1 is not part of a frame: it is what a
// restored frame plays back from. False when nothing was captured.
bool gameRetryCapture(gameRetryRecorder* recorder);
// Puts a frame back: every image goes to the record now in its place (an
// image whose place is empty is passed over), the event log is loaded, and
// then every record's onRestored runs, slots first, then the records
// beside them. False for a damaged frame, which changes nothing.
bool gameRetryRestore(gameRetryRecorder* recorder, const gameRetryFrame& frame);
// The recorder of the current moment: A while play is on, B while it is
// stopped; null without a manager or link.
gameRetryRecorder* gameRetryActiveRecorder();

// Stores the record in slot id of both recorders of the current manager's
// retry link (skipped without a manager, link or recorder; only the ids of
// gameRetrySlotAccepted are taken).
void gameRetryRegister(snapshotBase* record, std::uint32_t id);
bool gameRetrySlotAccepted(std::uint32_t id);
// Clears the record's slot in both recorders when it still holds the record.
void gameRetryUnregister(snapshotBase* record);
void gameRetryUnregisterObject(snapshotBase* record);
// Enters the retry data object into a link's recorders.
void gameRetryDataAttach(gameRetryLink* link);
// A new link: the retry data object and the records snapshots beside the
// slots of both recorders, their queue capacity and the stamped header.
void gameRetryLinkSetUp(gameRetryLink* link);
void gameRetryUnregisterSlot(std::uint32_t id);

// ------------------------------------------------------------ byte helpers

inline std::uint16_t gameLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t gameLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void gamePutLe16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void gamePutLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint32_t gameBe32(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
inline void gamePutBe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
float gameLeFloat(const std::uint8_t* p);
void gamePutLeFloat(std::uint8_t* p, float v);

// ------------------------------------------------------------ packed cells

enum class gameCell : std::uint8_t {
    BE32,  // four native bytes reversed
    H0,    // 16-bit value big-endian in cell bytes 0-1, bytes 2-3 zero
    B0,    // the byte in cell byte 0, bytes 1-3 zero
    S8,    // the byte sign-extended to 32 bits
    Z8,    // the byte zero-extended
    Z16,   // the 16-bit value zero-extended
    F,     // an n-bit unsigned field from a bit position on
    SF,    // the same, sign-extended
    ID,    // an actor id in two cells (kind, then index in byte 0)
    Skip,  // not written: left as it was, ignored by the unpacker
};

// One row of a packed layout: `count` consecutive cells from packed byte
// `packed`, each taking the next native field `step` bytes (or, for F and
// SF, `bitStep` bits) further on. ID rows take two cells per field.
struct gameCellRow {
    std::uint32_t packed;
    std::uint32_t count;
    std::uint32_t native;
    std::uint32_t step;
    gameCell enc;
    std::uint8_t bit = 0;      // first bit inside the native byte (F, SF)
    std::uint8_t bits = 0;     // width of F and SF
    std::uint8_t bitStep = 0;  // F and SF: bits between consecutive fields
};
using gameCellLayout = std::vector<gameCellRow>;

// Writes the packed image of a save image by the layout; the unpacker is the
// exact inverse and leaves native bytes no cell covers alone. Fields that
// would lie outside either buffer are skipped.
void gamePackCells(const gameCellLayout& layout, std::uint8_t* dst, std::size_t dstSize, const std::uint8_t* src,
                   std::size_t srcSize);
void gameUnpackCells(const gameCellLayout& layout, std::uint8_t* dst, std::size_t dstSize, const std::uint8_t* src,
                     std::size_t srcSize);

// The actor id in two cells: none -> FFFFFFFF FFFFFFFF; else BE32(id & 7),
// then byte 0 = id >> 3.
void beActorIdOut(std::uint8_t id, std::uint8_t* dst);
std::uint8_t beActorIdIn(const std::uint8_t* src);
