#pragma once
// The save manager: it owns the save-data buffers and runs save jobs one
// after another. In this game it keeps its buffers but answers false to
// every save and load request, so no save data is written.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One save job: start once, step until done, finish, then its result.
class saveJob {
public:
    virtual ~saveJob() = default;
    virtual void start() {}
    // Answers true when done.
    virtual bool step() { return true; }
    virtual void finish() {}
    // 64 means "no result to report".
    virtual std::uint32_t result() { return 0; }
    // The state word of the job's file request, or -1 without one; 7 means
    // cancelled.
    virtual std::int32_t fileRequestState() const { return -1; }

    std::uint32_t state = 0;   // 0 waiting, 1 running, 2 done, 3 finished
    std::uint8_t cancel = 0;
};

constexpr std::uint32_t kSaveResultNone = 64;
constexpr std::int32_t kSaveFileRequestCancelled = 7;

// The save record: two words and 30 bytes; the flag bytes of kinds 8 and 9
// are its first two bytes.
struct saveRecord {
    std::int32_t words[2] = {0, 0};
    std::uint8_t bytes[30] = {};
};

// The job runner of the save job actor: a queue taken from the front, the
// list of finished jobs, the last result and the save record.
class saveJobRunner {
public:
    // Jobs still listed are not deleted: whoever queued them owns them until
    // they are finished and marked cancelled.
    ~saveJobRunner() = default;

    void push(saveJob* job);
    // Once per frame.
    void update();

    std::deque<saveJob*> queue;
    std::vector<saveJob*> finished;
    std::uint32_t lastResult = 0;
    saveRecord record;
};

// The runner the save manager's operations reach (the job actor's); null
// while there is none.
void saveSetJobRunner(saveJobRunner* runner);
saveJobRunner* saveGetJobRunner();

// Save data kinds.
constexpr std::uint32_t kSaveKindA = 8;
constexpr std::uint32_t kSaveKindB = 9;
constexpr std::size_t kSaveKindASize = 0x40040;
constexpr std::size_t kSaveKindAStride = 0x40044;
constexpr std::size_t kSaveKindBSize = 0x40008;
constexpr std::size_t kSaveKindBStride = 0x4000C;
// Slots kept per kind.
constexpr std::uint32_t kSaveSlotCount = 3;
constexpr std::size_t kSaveBlockASize = 220;
constexpr std::size_t kSaveBlockBSize = 32;

// The two small blocks, allocated (zeroed) on first use.
std::uint8_t* saveBlockA();
std::uint8_t* saveBlockB();
// Bytes per slot of a kind; 0 for other kinds.
std::size_t saveKindSize(std::uint32_t kind);
// The kind's buffer plus slot * stride (the buffers are allocated on first
// use); null for other kinds and for slots past the buffer.
std::uint8_t* saveKindBuffer(std::uint32_t kind, std::uint32_t slot);
// The kind's flag byte in the save record; null for other kinds or without
// a job runner.
std::uint8_t* saveKindFlag(std::uint32_t kind);
// Both words to -1 and the 30 bytes cleared.
void saveRecordReset();

// The save and load entry points of this game: nothing is saved or loaded.
bool saveRequestSave(std::uint32_t kind, std::uint32_t slot);
bool saveRequestLoad(std::uint32_t kind, std::uint32_t slot);
std::uint32_t saveQuery(std::uint32_t kind);

// Waits while a save is busy, then frees the blocks and buffers.
void saveShutdown();
bool saveBusy();
