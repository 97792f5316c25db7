/*
 * Brings the sound layer up and down, steps it once per frame and supplies the driver with its
 * banks. sndSystemStart resets the tables, starts a pacer thread that counts ticks and an executor
 * that answers them with sd_execute, then asks for bank set 1. Each sndSystemFrame drives the
 * request, clip, channel, stream and playlist passes and one step of the bank loader, which reads
 * files into buffers held here and hands them over. Bank and loader state in sys is used under
 * sndLock; the two threads share Pacing under its own lock. A stop has to end the threads before
 * sd_exit and before the buffers go.
 */
#include "prg/gameSound/sndSystem.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "prg/gameSound/sndChannel.h"
#include "prg/gameSound/sndClip.h"
#include "prg/gameSound/sndCue.h"
#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndMenuMusic.h"
#include "prg/gameSound/sndReaction.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/gameSound/sndStream.h"
#include "prg/sound/sds/zqdx9_process_snd.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileRequest.h"
#include "zq/zqClock.h"
#include "zq/zqGlobals.h"
#include "zq/zqThread.h"

namespace {

constexpr std::uint32_t kSectorBytes = 2048;
// A sixtieth of a second in microseconds: 1,000,000 / 60 = 16,666.7, rounded up.
constexpr std::uint64_t kPacingUs = 16667;
// Bounded waits (17 ms steps) for the driver to come up and to fall idle,
// so that a driver that never answers cannot hang start or quit.
constexpr int kDriverUpSteps = 180;
// 120 steps of 17 ms allow about 2 seconds; the 180 above allow about 3.
constexpr int kDriverIdleSteps = 120;
// How long a stop waits for a file read into one of our buffers.
constexpr int kReadWaitSteps = 120;

// size is the true file length, which the driver is given; rounded is the room set aside for the
// read. offset counts from the start of mainBuffer, while files marked shared all begin at the
// start of crowdBuffer.
struct BankFile {
    std::int32_t fileNumber;
    std::int32_t sheet;
    std::uint32_t size = 0;
    std::uint32_t rounded = 0;
    std::uint8_t* buffer = nullptr;
    std::uint32_t offset = 0;
    bool shared = false;
};

struct SetEntry {
    std::int32_t file;  // index into the bank files
    std::int32_t kind;  // 8: registered with the driver
};

// Bank files: 8046 (sheet 0), 8047 (1), 8048-8052 (crowd, sheet 2), 8054
// (3), 8053 (4).
const std::int32_t kBankNumbers[kSndBankFiles] = {8046, 8047, 8048, 8049, 8050, 8051, 8052, 8054, 8053};
// Parallel to kBankNumbers, so the two must change together: index 7 is file 8054 on sheet 3. The
// five entries of 2 share one sheet, so loading one crowd bank displaces another.
const std::int32_t kBankSheets[kSndBankFiles] = {0, 1, 2, 2, 2, 2, 2, 3, 4};

std::int32_t fileIndex(std::int32_t number)
{
    for (std::int32_t i = 0; i < kSndBankFiles; ++i)
        if (kBankNumbers[i] == number)
            return i;
    return -1;
}

// Each number listed here must also stand in kBankNumbers, because the loader indexes with the
// result of fileIndex without testing for -1. An unknown set gives an empty list.
std::vector<std::int32_t> setFiles(std::int32_t set)
{
    switch (set) {
    case 0: return {8047, 8048, 8054, 8053};
    case 1: return {8046, 8047, 8054, 8053};
    case 2: return {8047};
    case 3: return {8048};
    case 4: return {8049};
    case 5: return {8050};
    case 6: return {8051};
    case 7: return {8054};
    case 8: return {8053};
    case 9: return {8047, 8054, 8053};
    case 10: return {8052};
    default: return {};
    }
}

// state follows the whole set and inner a single file of it: 1 frees the sheet, 2 starts the read,
// 3 waits for its end. entry is the position in the list from setFiles, and frames counts passes
// over reading and hand-over together.
struct Loader {
    std::int32_t state = 0;  // 0 idle, 1 requested, 2 starting, 3 loading, 4 finishing
    std::int32_t set = -1;
    std::int32_t inner = 1;
    std::int32_t entry = 0;
    std::int32_t frames = 0;
    std::int32_t lastCrowd = -1;
    bool failed = false;
    bool skipRead = false;
    sysFileRequest* request = nullptr;
};

// The executor runs one driver pass each time the pacer wakes it.
struct Pacing {
    std::mutex lock;
    std::condition_variable wake;
    // A running count of ticks rather than a flag, so a tick that falls while the executor is busy
    // is still seen at its next wait.
    std::uint64_t due = 0;
    bool stop = false;
};

class ExecutorThread : public zqThread {
public:
    explicit ExecutorThread(Pacing* p) : pacing(p) {}
    std::uint32_t run(std::uint32_t) override
    {
        std::uint64_t done = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(pacing->lock);
                pacing->wake.wait(hold, [&] { return pacing->stop || pacing->due != done; });
                if (pacing->stop)
                    return 0;
                // Takes over the whole count, so ticks missed during a long pass shrink to one:
                // with due going from 5 to 8 meanwhile, a single pass follows, not three.
                done = pacing->due;
            }
            // Runs with the lock released; otherwise the pacer could not count and a stop could
            // not be signalled during a pass.
            sd_execute();
        }
    }
    Pacing* pacing;
};

class PacerThread : public zqThread {
public:
    explicit PacerThread(Pacing* p) : pacing(p) {}
    std::uint32_t run(std::uint32_t) override
    {
        std::uint64_t last = zqGetTimeUs();
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(pacing->lock);
                if (pacing->stop)
                    return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::uint64_t now = zqGetTimeUs();
            // last moves on by the exact period, not to now, so late wake-ups do not add up: a
            // tick noticed at 20,000 us leaves last at 16,667 and the next is due at 33,334. Past
            // 66,668 us behind, last jumps to now instead.
            if (now - last < kPacingUs)
                continue;
            // After a long stall the pace starts afresh rather than racing.
            last = now - last > 4 * kPacingUs ? now : last + kPacingUs;
            {
                std::lock_guard<std::mutex> hold(pacing->lock);
                ++pacing->due;
            }
            pacing->wake.notify_one();
        }
    }
    Pacing* pacing;
};

struct System {
    bool ready = false;
    bool banksReady = false;
    bool banksGaveUp = false;  // a bank set failed: run without waiting for it
    bool running = false;
    BankFile files[kSndBankFiles] = {};
    std::uint8_t* mainBuffer = nullptr;   // 8046, 8047, 8054, 8053 back to back
    std::uint8_t* crowdBuffer = nullptr;  // one crowd bank at a time
    bool leakBuffers = false;             // a read into them never ended
    Loader loader;
    // Indexed by sheet and holding the file number registered there, or -1. The loader compares
    // against it to skip a read.
    std::int32_t sheetFile[5] = {-1, -1, -1, -1, -1};
    Pacing* pacing = nullptr;
    ExecutorThread* executor = nullptr;
    PacerThread* pacer = nullptr;
};

System sys;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits (bounded) for a read into one of our buffers to end; false when it
// did not, in which case the request and its buffer are left alone.
bool finishRequest(sysFileRequest*& r)
{
    if (r == nullptr)
        return true;
    // An answer of 1 lets the request be deleted at once; otherwise the read may still be writing,
    // and its end is awaited.
    if (r->cancel() != 1) {
        int steps = 0;
        while (r->readState() != sysFileRequest::kDone && steps++ < kReadWaitSteps)
            sleepMs(17);
        if (r->readState() != sysFileRequest::kDone) {
            // The read may still write to its target, so the request is given up without a delete,
            // and the caller must keep the buffer allocated.
            sysFileDropRequest(r);
            r = nullptr;
            return false;
        }
    }
    delete r;
    r = nullptr;
    return true;
}

std::int32_t frameRateFromEnv()
{
    sysEnv* env = sysEnv::get();
    // Index 4 selects 50; a missing environment counts as 60.
    return env != nullptr && env->refreshIndex == 4 ? 50 : 60;
}

// Probes each bank file for its size, then makes one block for the non-crowd banks and one as
// large as the largest crowd bank. A file that cannot be set up gets size 0 and no buffer, which
// innerStep later reports as unreadable.
void readBankSizes()
{
    std::uint32_t mainTotal = 0;
    std::uint32_t crowdLargest = 0;
    for (std::int32_t i = 0; i < kSndBankFiles; ++i) {
        BankFile& f = sys.files[i];
        f = BankFile{kBankNumbers[i], kBankSheets[i]};
        sysFileRequest probe;
        probe.raw = 1;
        std::uint64_t size = 0;
        if (probe.setup(sysFileIdMake(sysFileKindCv0, static_cast<std::uint32_t>(f.fileNumber))))
            size = probe.size(0);
        if (size > 64u * 1024u * 1024u)
            size = 0;  // no bank is that large: treat it as missing
        f.size = static_cast<std::uint32_t>(size);
        // Rounds up to whole 2048-byte sectors: 5000 bytes become 7047 / 2048 = 3 sectors, or 6144
        // bytes, so the next bank in mainBuffer starts 6144 further on.
        f.rounded = (f.size + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
        f.shared = f.sheet == kSndSheetCrowd;
        if (f.shared) {
            crowdLargest = std::max(crowdLargest, f.rounded);
        } else {
            f.offset = mainTotal;
            mainTotal += f.rounded;
        }
    }
    // A failed allocation leaves the pointer null; start-up goes on, and the load of a bank
    // without a buffer is refused.
    sys.mainBuffer = mainTotal > 0 ? new (std::nothrow) std::uint8_t[mainTotal] : nullptr;
    sys.crowdBuffer = crowdLargest > 0 ? new (std::nothrow) std::uint8_t[crowdLargest] : nullptr;
    for (BankFile& f : sys.files) {
        if (f.rounded == 0)
            continue;
        f.buffer = f.shared ? sys.crowdBuffer : (sys.mainBuffer != nullptr ? sys.mainBuffer + f.offset : nullptr);
    }
}

// Call this with the loader in state 0, since it overwrites the set in progress. The first step is
// taken by the next bankLoaderStep.
void startSet(std::int32_t set)
{
    sys.loader.set = set;
    sys.loader.state = 1;
}

// Runs once every file of the set is in memory. The driver gets size, not rounded, so the sector
// padding is not taken for bank data.
void registerSet()
{
    for (std::int32_t number : setFiles(sys.loader.set)) {
        const std::int32_t i = fileIndex(number);
        BankFile& f = sys.files[i];
        const bool ok = sd_bank_sheet_create(f.sheet) == 1 && sd_bank_sheet_load(f.sheet, f.buffer, f.size) == 1 &&
                        sd_bank_object_create(f.sheet) == 1;
        if (!ok)
            std::fprintf(stderr, "sound: bank %d could not be handed to the driver\n", number);
        sys.sheetFile[f.sheet] = number;
    }
}

// The calls in registerSet do not complete the hand-over, so this looks at the driver's own table:
// each sheet of the set needs a sound object and state 0. The request lock keeps that table steady
// meanwhile.
bool driverHoldsSet(std::int32_t set)
{
    zqLockGuard hold(sdRequestLock());
    const sdDriverState& d = sdDriver();
    for (std::int32_t number : setFiles(set)) {
        const std::int32_t sheet = kBankSheets[fileIndex(number)];
        if (d.banks == nullptr || sheet >= d.bankCount || d.banks[sheet].soundObject == nullptr ||
            d.banks[sheet].state != 0)
            return false;
    }
    return true;
}

// One pass of the inner loader; true when the set is done.
bool innerStep()
{
    // A file takes at least three passes, so set 1 with its four files needs twelve, and a
    // thirteenth finds entry at 4 and registers the set.
    Loader& l = sys.loader;
    const std::vector<std::int32_t> files = setFiles(l.set);
    if (l.entry >= static_cast<std::int32_t>(files.size())) {
        registerSet();
        return true;
    }
    BankFile& f = sys.files[fileIndex(files[static_cast<std::size_t>(l.entry)])];
    switch (l.inner) {
    case 1:
        // Waits here for a driver that is not up yet; those passes count towards the load limit
        // too.
        if (sdDriver().driverReady.load() != 1)
            return false;
        l.skipRead = sys.sheetFile[f.sheet] == f.fileNumber;
        // The old bank is released before its buffer is overwritten. Going from 8048 to 8049, both
        // use crowdBuffer, so sheet 2 is given up first and marked empty.
        if (!l.skipRead && sys.sheetFile[f.sheet] >= 0) {
            sd_bank_release(f.sheet);
            sys.sheetFile[f.sheet] = -1;
        }
        l.inner = 2;
        return false;
    case 2: {
        if (l.skipRead) {
            ++l.entry;
            l.inner = 1;
            return false;
        }
        auto* r = new (std::nothrow) sysFileRequest();
        bool started = false;
        // The read goes straight into the bank's own buffer, which therefore has to outlive the
        // request.
        if (r != nullptr && f.buffer != nullptr && f.size > 0 &&
            r->setup(sysFileIdMake(sysFileKindCv0, static_cast<std::uint32_t>(f.fileNumber)))) {
            r->raw = 1;
            r->callerBuffer = 1;
            r->data = f.buffer;
            r->dataCapacity = f.rounded;
            started = r->startRead();
        }
        // Ending with failed set skips registerSet, so files of this set already read are not
        // handed over.
        if (!started) {
            delete r;
            std::fprintf(stderr, "sound: bank %d cannot be read\n", f.fileNumber);
            l.failed = true;
            return true;
        }
        l.request = r;
        l.inner = 3;
        return false;
    }
    case 3:
        if (l.request->readState() != sysFileRequest::kDone)
            return false;
        if (l.request->failed()) {
            std::fprintf(stderr, "sound: bank %d failed to load\n", f.fileNumber);
            l.failed = true;
        }
        delete l.request;
        l.request = nullptr;
        if (l.failed)
            return true;
        ++l.entry;
        l.inner = 1;
        return false;
    default:
        return true;
    }
}

void bankLoaderStep()
{
    // Advances the loader by one step per frame without blocking. A set goes from requested to
    // loading in a single pass, and its first file is touched on the next one.
    Loader& l = sys.loader;
    switch (l.state) {
    case 1:
        l.state = 2;
        [[fallthrough]];
    case 2:
        l.entry = 0;
        l.inner = 1;
        l.frames = 0;
        l.failed = false;
        l.state = 3;
        break;
    case 3:
        // At 60 frames a second, 7200 passes are two minutes.
        if (++l.frames > kSndBankLoadLimit) {
            // Given up: nothing of the set is registered half-loaded.
            std::fprintf(stderr, "sound: bank set %d took too long and was given up\n", l.set);
            l.failed = true;
            // If the cancel is not granted, the request stays and state 4 waits for the read to
            // end before the loader becomes idle.
            if (l.request != nullptr && l.request->cancel() == 1) {
                delete l.request;
                l.request = nullptr;
            }
            l.state = 4;
            break;
        }
        if (innerStep())
            l.state = 4;
        break;
    case 4:
        if (l.request != nullptr) {
            if (l.request->readState() != sysFileRequest::kDone)
                break;  // a read still writing into our buffer
            delete l.request;
            l.request = nullptr;
        }
        // The driver takes the banks one queued step at a time: the set is
        // ready once it holds them all (requests made earlier would be
        // refused for a sheet without its bank).
        if (!l.failed && !driverHoldsSet(l.set)) {
            // frames carries on from the loading state: a set that needed 7000 passes to read
            // leaves the driver 200 to take it.
            if (++l.frames > kSndBankLoadLimit) {
                std::fprintf(stderr, "sound: the driver did not take bank set %d\n", l.set);
                l.failed = true;
            } else {
                break;
            }
        }
        // Either flag satisfies sndSystemReady, so a failed set does not keep the game waiting.
        if (l.failed)
            sys.banksGaveUp = true;
        else
            sys.banksReady = true;
        l.state = 0;
        break;
    default:
        break;
    }
}

// The executor is woken by the notify; the pacer sees stop after its current short sleep. Call
// this before sd_exit, as the executor calls into the driver.
void stopThreads()
{
    if (sys.pacing == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold(sys.pacing->lock);
        sys.pacing->stop = true;
    }
    sys.pacing->wake.notify_all();
    bool ended = true;
    for (zqThread* t : {static_cast<zqThread*>(sys.executor), static_cast<zqThread*>(sys.pacer)}) {
        if (t == nullptr)
            continue;
        // A pass of the driver is short; a thread stuck longer is left
        // behind (with its pacing record) rather than hanging the quit.
        if (t->timedWait() != 0)
            ended = false;
        else
            t->release();
    }
    sys.executor = nullptr;
    sys.pacer = nullptr;
    // A thread that did not end still uses the record, so it is freed just when both have.
    if (ended)
        delete sys.pacing;
    sys.pacing = nullptr;
}

// sd_init has to come first, because the executor may call sd_execute as soon as the first tick
// arrives.
void startThreads()
{
    sys.pacing = new Pacing();
    sys.executor = new ExecutorThread(sys.pacing);
    sys.pacer = new PacerThread(sys.pacing);
    for (zqThread* t : {static_cast<zqThread*>(sys.executor), static_cast<zqThread*>(sys.pacer)}) {
        t->setPriority(126);
        t->setAffinity(1);
    }
    sys.executor->setName("SndExecutor");
    sys.pacer->setName("SndPacer");
    sys.executor->start(0);
    sys.pacer->start(0);
}

void freeBuffers()
{
    // A read that could not be ended may still write into a bank buffer, so both blocks are then
    // left allocated. The pointers are cleared either way, and a second call finds nothing to
    // free.
    if (!finishRequest(sys.loader.request))
        sys.leakBuffers = true;
    if (!sys.leakBuffers) {
        delete[] sys.mainBuffer;
        delete[] sys.crowdBuffer;
    }
    sys.mainBuffer = nullptr;
    sys.crowdBuffer = nullptr;
    for (BankFile& f : sys.files)
        f.buffer = nullptr;
}

void startTables();

}  // namespace

std::int32_t sndBankSheet(std::int32_t fileNumber)
{
    const std::int32_t i = fileIndex(fileNumber);
    return i >= 0 ? kBankSheets[i] : -1;
}

void sndSystemStart()
{
    {
        zqLockGuard hold(sndLock());
        if (sys.running)
            return;
        startTables();
    }
    // 6. The driver up (bounded), then the hardware layer on its renderer
    // and the menu banks.
    int steps = 0;
    // sndLock is not held here, so frames can run while the driver comes up.
    while (sdDriver().driverReady.load() != 1 && steps++ < kDriverUpSteps)
        sleepMs(17);
    zqLockGuard hold(sndLock());
    if (sdDriver().driverReady.load() != 1) {
        // No banks can reach it: nothing waits for them.
        std::fprintf(stderr, "sound: the sound driver did not start; the game runs without sound\n");
        sys.banksGaveUp = true;
    }
    if (!sndHardStart(sdDriver().renderer))
        std::fprintf(stderr, "sound: the stream players could not be made\n");
    sndRequest(0x82000117);
    // Requested even if the driver is not up: the loader waits for it, so a late driver can still
    // receive its banks within the limit.
    sndLoadBankSet(1);
}

namespace {

void startTables()
{
    // 1-3. Flags, levels and every table back to the start.
    sys.ready = false;
    sys.banksReady = false;
    sys.banksGaveUp = false;
    sys.loader = Loader{};
    for (std::int32_t& s : sys.sheetFile)
        s = -1;
    sndShared().frameRate = frameRateFromEnv();
    sndRequestReset();
    sndQueueClear();
    sndReactionLoadAll();
    sndReactionSetOn(true);
    sndClipReset();
    sndChannelReset();
    sndPlaylistCreate();
    sndPlaylistReset();
    sndAmbienceResetLevels();
    sndStreamReset(false);
    // 4. The driver's queue and the threads that pace it.
    sd_init();
    sd_bank_table_set();
    startThreads();
    sys.running = true;
    // 5. Ready; bank and stream buffers.
    sys.ready = true;
    // ready is already true, but the caller holds sndLock, so no frame can step the loader before
    // the buffers exist.
    readBankSizes();
    sndStreamReset(true);
}

}  // namespace

void sndSystemFrame()
{
    zqLockGuard hold(sndLock());
    sndSharedState& s = sndShared();
    // Counts even while the system is not ready, and wraps to 0 after kSndFrameCounterMax.
    s.frameCounter = s.frameCounter >= kSndFrameCounterMax ? 0 : s.frameCounter + 1;
    if (!sys.ready)
        return;
    sndSystemPasses();
}

void sndSystemPasses()
{
    // sndSystemFrame already holds this lock when it calls here, so sndLock must allow the same
    // thread to take it again.
    zqLockGuard hold(sndLock());
    sndQueueDrain();
    sndClipDrainPending();
    sndClipSubmitPass();
    sndClipLanePass();
    sndClipFilePass();
    sndClipPlayerPass();
    sndClipChannelPass();
    sndClipClockStep();
    sndChannelStep();
    sndChannelSlideStep();
    sndChannelApply();
    sndStreamStep();
    sndPlaylistStep();
    sndReactionStep();
    bankLoaderStep();
    sndHardServer();
}

void sndSystemStop()
{
    {
        zqLockGuard hold(sndLock());
        if (!sys.running)
            return;
        // The shut-down hook runs once, while the layer is still up.
        sndShutdownHook();
        sndHardShutdown();
        // From here frames do no work, so the lock can be let go during the waits below.
        sys.ready = false;
    }
    // The driver stops its voices; the wait is bounded.
    sd_stop_all();
    int steps = 0;
    while (sd_is_idle() != 1 && steps++ < kDriverIdleSteps)
        sleepMs(17);
    stopThreads();
    sd_exit();
    zqLockGuard hold(sndLock());
    // Must be cleared before sndSystemFree, which returns at once while running is set.
    sys.running = false;
    sys.banksReady = false;
    for (std::int32_t& f : sys.sheetFile)
        f = -1;
    sndSystemFree();
}

void sndSystemFree()
{
    zqLockGuard hold(sndLock());
    if (sys.running)
        return;
    freeBuffers();
    sndStreamFree();
    sndClipReset();
    sndPlaylistFree();
}

bool sndSystemReady()
{
    zqLockGuard hold(sndLock());
    // Turns true on a load given up as well; use sndSystemBanksReady to learn whether a set really
    // arrived.
    return sys.ready && (sys.banksReady || sys.banksGaveUp);
}

bool sndSystemBanksReady()
{
    zqLockGuard hold(sndLock());
    return sys.banksReady;
}

bool sndSystemRunning()
{
    zqLockGuard hold(sndLock());
    return sys.running;
}

// Returns 1 on every path, so the result does not tell whether a load began. Sets other than 0, 1
// and the crowd sets 3 to 6 and 10 start nothing.
std::int32_t sndLoadBankSet(std::int32_t set)
{
    zqLockGuard hold(sndLock());
    sndRequest(0x82000117);
    // The loader has no queue: a set asked for during a load is not remembered, and lastCrowd is
    // forgotten.
    if (sys.loader.state != 0) {
        sys.loader.lastCrowd = -1;
        return 1;
    }
    switch (set) {
    case 0:
    case 1:
        startSet(set);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
        sys.loader.lastCrowd = set;
        startSet(set);
        break;
    default:
        break;
    }
    return 1;
}

// Copies the state under the lock, so the fields belong to the same moment.
sndBankLoaderView sndBankLoaderInfo()
{
    zqLockGuard hold(sndLock());
    sndBankLoaderView v;
    v.state = sys.loader.state;
    v.set = sys.loader.set;
    v.lastCrowdSet = sys.loader.lastCrowd;
    v.failed = sys.loader.failed;
    for (int i = 0; i < 5; ++i)
        v.sheetFile[i] = sys.sheetFile[i];
    return v;
}
