/*
 * Loads motion and part archives into slots, publishes the motions by id and answers frame,
 * turning and weight queries about them. A file thread runs onLoaded, which builds the contents
 * and then raises built_. On the main thread poll calls settle, which ends the load, and enter
 * copies a good archive's motions into the table. The queries go through motion(id), so they
 * answer with null or zero until that has happened. Releasing runs the other way: table entries
 * and outside holders let go before the archive is deleted.
 */
#include "prg/draw/anm/anmManager.h"

#include <cmath>
#include <cstring>
#include <new>

#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmReleaseHook.h"
#include "prg/system/file/sysFileName.h"
#include "zq/zqAnimData.h"

namespace {

anmManager* gManager = nullptr;

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Takes the loaded bytes from the request and checks the archive's table.
bool takePack(sysFileRequest* r, anmArchivePack* pack)
{
    // The block changes owner here. The pack's destructor frees it, so the request must no longer
    // point to it, even when the table check below fails.
    pack->bytes = r->data;
    pack->size = r->dataSize;
    r->data = nullptr;
    r->dataSize = 0;
    r->dataAllocated = 0;
    return pack->bytes && sysRelocateBlock(pack->bytes, pack->size, &pack->holder);
}

}  // namespace

anmArchivePack::~anmArchivePack() { sysAlignedFree(bytes); }

std::size_t anmArchivePack::entryBytes(std::uint32_t i) const
{
    // This bound runs to the end of the archive, not to the next entry: with size 1000 and an item
    // at offset 240 it answers 760.
    const auto* item = static_cast<const std::uint8_t*>(sysRelocateItem(&holder, i));
    return item ? size - std::size_t(item - bytes) : 0;
}

// ------------------------------------------------------------ motion archive

anmMotionArchive::anmMotionArchive(sysFileId id, anmManager* m) : manager(m), archiveFileId(id)
{
    if (!setup(id) || !startRead()) {
        // Refused: nothing will ever come, so it counts as loaded and failed.
        loaded = 1;
        failed = 1;
    }
}

anmMotionArchive::~anmMotionArchive()
{
    // This body runs before the pack member is destroyed, so the bytes handed to setData still
    // exist while the motions are deleted.
    for (std::size_t i = motions.size(); i-- > 0;)
        delete motions[i];
    releaseBuffer();
}

// Answers true even for a damaged pack. The failure shows later, when settle finds
// pack.holder.done unset.
bool anmMotionArchive::onLoaded()
{
    if (takePack(this, &pack)) {
        const std::uint32_t n = sysRelocateCount(&pack.holder);
        // An entry that create refuses stays null, so the index in motions remains the entry's
        // index in the archive and users of the list must skip nulls.
        motions.assign(n, nullptr);
        for (std::uint32_t i = n; i-- > 0;) {
            auto* item = static_cast<std::uint8_t*>(sysRelocateItem(&pack.holder, i));
            const std::size_t avail = pack.entryBytes(i);
            anmMotion* m = anmMotion::create(item, avail);
            if (m)
                m->setData(item, avail);
            motions[i] = m;
        }
    }
    // Stored last: once settle reads 1 here, the main thread also sees the finished motions list.
    built_.store(1);
    return true;
}

bool anmMotionArchive::onCancelled() { return true; }

bool anmMotionArchive::settle()
{
    if (loaded)
        return true;
    if (readState() != kDone)
        return false;
    loaded = 1;
    // A load that ended without onLoaded, was cancelled or failed its table check ends the same
    // way, with the motions deleted and count() at 0.
    if (!built_.load() || failedFlag.load() || cancelled || !pack.holder.done) {
        failed = 1;
        for (std::size_t i = motions.size(); i-- > 0;)
            delete motions[i];
        motions.clear();
    }
    return true;
}

// -------------------------------------------------------------- part archive

anmPartEntry::~anmPartEntry() { anmPartSetFree(&items); }

anmPartArchive::anmPartArchive(sysFileId id, anmManager* m) : manager(m)
{
    if (!setup(id) || !startRead()) {
        loaded = 1;
        failed = 1;
    }
}

anmPartArchive::~anmPartArchive() { releaseBuffer(); }

bool anmPartArchive::onLoaded()
{
    if (takePack(this, &pack)) {
        const std::uint32_t n = sysRelocateCount(&pack.holder);
        entries.resize(n);
        for (std::uint32_t j = n; j-- > 0;) {
            const auto* set = static_cast<const std::uint8_t*>(sysRelocateItem(&pack.holder, j));
            const std::size_t avail = pack.entryBytes(j);
            anmPartEntry& e = entries[j];
            e.data = set;
            // An entry with fewer than 4 bytes keeps its data pointer but an empty item list.
            if (!set || avail < 4)
                continue;
            anmPartSetRead(set, avail, &e.items);
        }
    }
    built_.store(1);
    return true;
}

bool anmPartArchive::onCancelled() { return true; }

bool anmPartArchive::settle()
{
    if (loaded)
        return true;
    if (readState() != kDone)
        return false;
    loaded = 1;
    if (!built_.load() || failedFlag.load() || cancelled || !pack.holder.done) {
        failed = 1;
        entries.clear();
    }
    return true;
}

const anmPartItem* anmPartArchive::find(std::uint32_t j, const char* name) const
{
    // While the archive is loading or has failed, count() is 0, so entry gives null and the search
    // is skipped.
    const anmPartEntry* e = entry(j);
    return e ? anmPartSetFind(e->items, name) : nullptr;
}

// ------------------------------------------------------------------ manager

anmManager::anmManager() { zqAnimSetDefaultRate(rate); }

anmManager::~anmManager() = default;

anmManager* anmManager::instance()
{
    if (!gManager)
        gManager = new anmManager();
    return gManager;
}

// Unlike instance, this does not create the manager, so callers must expect null.
anmManager* anmManager::peek() { return gManager; }

void anmManager::destroy()
{
    anmManager* m = gManager;
    if (!m)
        return;
    bool motions = true, parts = true;
    // The release stands left of the && so that it runs for every slot, even after an earlier one
    // has refused.
    for (std::uint32_t s = 0; s < m->slots_.size(); ++s)
        motions = m->releaseArchive(s) && motions;
    for (std::uint32_t s = 0; s < m->partSlots_.size(); ++s)
        parts = m->releasePartArchive(s) && parts;
    // Cleared in both outcomes, so a later instance() makes a fresh manager even if the old one
    // has to stay in memory.
    gManager = nullptr;
    if (motions && parts) {
        delete m;
        return;
    }
    // A loader the file threads still hold cannot be deleted; it and the
    // manager are left to the end of the program, out of everyone's reach.
    std::fill(m->table_.begin(), m->table_.end(), nullptr);
}

bool anmManager::createTables()
{
    // Tables that already exist keep their contents, so createArchive can call this each time.
    if (slots_.empty())
        slots_.assign(kMotionSlots, nullptr);
    if (table_.empty())
        table_.assign(kTableSize, nullptr);
    return true;
}

void anmManager::createPartTables()
{
    if (partSlots_.empty())
        partSlots_.assign(kPartSlots, nullptr);
}

// The slot must be empty or released before the call, because its pointer is simply overwritten.
// The returned archive is usually still loading, and a slot out of range gives null.
anmMotionArchive* anmManager::createArchive(std::uint32_t slot, sysFileId id)
{
    createTables();
    if (slot >= slots_.size())
        return nullptr;
    auto* a = new anmMotionArchive(id, this);
    slots_[slot] = a;
    if (a->loaded)
        enter(a);
    return a;
}

anmPartArchive* anmManager::createPartArchive(std::uint32_t slot, sysFileId id)
{
    createPartTables();
    if (slot >= partSlots_.size())
        return nullptr;
    auto* a = new anmPartArchive(id, this);
    a->archiveFileId = id;
    partSlots_[slot] = a;
    return a;
}

// A motion replaces whatever held its id. If slots 2 and 5 both carry id 100 and finish before the
// same poll, slot 5 is visited later and its motion stays in the table.
void anmManager::enter(anmMotionArchive* a)
{
    if (a->failed || table_.empty())
        return;
    for (anmMotion* m : a->motions) {
        if (!m)
            continue;
        const std::uint16_t id = m->motionId();
        // Ids past the table name nothing the game can start.
        if (id != anmfmt::kNoMotion && id < table_.size())
            table_[id] = m;
    }
}

void anmManager::poll()
{
    // The loaded test lets each archive through only once. A failed one also settles, but enter
    // turns it away.
    for (anmMotionArchive* a : slots_)
        if (a && !a->loaded && a->settle())
            enter(a);
    for (anmPartArchive* p : partSlots_)
        if (p && !p->loaded)
            p->settle();
}

// Answers false, with the archive untouched, while its load is still running; the caller has to
// try again later. An empty or unknown slot counts as released.
bool anmManager::releaseArchive(std::uint32_t slot)
{
    anmPlayerUpdater::flushIfAny();
    // Picks up a load that finished since the last look, so it can be released in this same call.
    poll();
    if (slot >= slots_.size() || !slots_[slot])
        return true;
    anmMotionArchive* a = slots_[slot];
    if (!a->loaded)
        return false;
    // Only the entries that still hold this archive's motions: an id that a
    // later archive took over stays with that archive.
    for (anmMotion* m : a->motions) {
        if (!m)
            continue;
        const std::uint16_t id = m->motionId();
        // The id may be one that enter left out, so it is checked against the table size again.
        if (id < table_.size() && table_[id] == m)
            table_[id] = nullptr;
        // Players still holding the motion let go of it rather than point
        // into freed data, and so does everyone else who keeps it (a
        // scene that swaps slot 5 while its characters play from it).
        anmPlayer::forgetMotionEverywhere(m);
        anmMotionReleased(m);
    }
    // Must come after the loop, since the deletion frees the motions whose addresses were just
    // withdrawn.
    delete a;
    slots_[slot] = nullptr;
    return true;
}

bool anmManager::releasePartArchive(std::uint32_t slot)
{
    anmPlayerUpdater::flushIfAny();
    poll();
    if (slot >= partSlots_.size() || !partSlots_[slot])
        return true;
    if (!partSlots_[slot]->loaded)
        return false;
    // Walks the entries directly, not through count(), which is 0 for a failed archive:
    // cancelPending can mark an archive failed without clearing its entries.
    for (const anmPartEntry& e : partSlots_[slot]->entries)
        for (const anmPartItem& i : e.items) {
            anmPlayer::forgetMotionEverywhere(i.motion);
            anmMotionReleased(i.motion);
        }
    delete partSlots_[slot];
    partSlots_[slot] = nullptr;
    return true;
}

bool anmManager::releaseAll()
{
    bool all = true;
    for (std::uint32_t s = 0; s < slots_.size(); ++s)
        all = releaseArchive(s) && all;
    for (std::uint32_t s = 0; s < partSlots_.size(); ++s)
        all = releasePartArchive(s) && all;
    return all;
}

// A slot that is loading or has loaded well is kept, even if its file differs from the one given
// here. A file that fails each time is requested anew by each call that finds it failed.
void anmManager::ensurePartArchives(sysFileId part0, sysFileId part1, sysFileId part2)
{
    createPartTables();
    const sysFileId ids[kPartSlots] = {part0, part1, part2};
    for (std::uint32_t s = 0; s < kPartSlots; ++s) {
        anmPartArchive* p = partSlots_[s];
        // A settled archive is loaded, so this release cannot refuse, and the slot is empty for
        // the creation below.
        if (p && p->settle() && p->failed)
            releasePartArchive(s);
        if (!partSlots_[s])
            createPartArchive(s, ids[s]);
    }
}

// Gives up the loads that are not in progress and empties the table. Archives already loaded stay
// in their slots, but poll does not enter them again, so their motions are out of reach by id
// until the archive is created anew. A load still in progress stays pending, and a later poll can
// enter it.
void anmManager::cancelPending()
{
    poll();
    // Setting loaded allows releaseArchive to delete the request, so a request in a state other
    // than these three is left alone.
    auto idle = [](sysFileRequest* r) {
        const std::int32_t s = r->readState();
        return s == sysFileRequest::kNew || s == sysFileRequest::kReady || s == sysFileRequest::kDone;
    };
    for (anmMotionArchive* a : slots_)
        if (a && !a->loaded && idle(a)) {
            a->loaded = 1;
            a->failed = 1;
        }
    for (anmPartArchive* p : partSlots_)
        if (p && !p->loaded && idle(p)) {
            p->loaded = 1;
            p->failed = 1;
        }
    std::fill(table_.begin(), table_.end(), nullptr);
}

// Also true for a failed archive: it says that waiting is over, not that motions exist.
bool anmManager::isArchiveLoaded(std::uint32_t slot)
{
    poll();
    return slot < slots_.size() && slots_[slot] && slots_[slot]->loaded;
}

bool anmManager::isPartArchiveLoaded(std::uint32_t slot)
{
    poll();
    return slot < partSlots_.size() && partSlots_[slot] && partSlots_[slot]->loaded;
}

// Answers 0 for an empty slot or a running load, while a failed archive still reports its id.
sysFileId anmManager::archiveFileId(std::uint32_t slot)
{
    return isArchiveLoaded(slot) ? slots_[slot]->archiveFileId : 0;
}

// Does not poll, so the archive may still be loading.
anmMotionArchive* anmManager::archive(std::uint32_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }

anmPartArchive* anmManager::partArchive(std::uint32_t slot) const
{
    return slot < partSlots_.size() ? partSlots_[slot] : nullptr;
}

anmMotion* anmManager::motion(std::uint32_t id) const { return id < table_.size() ? table_[id] : nullptr; }

std::int32_t anmMotionFrames(const anmMotion* m)
{
    if (!m || !m->keyFrames())
        return 0;
    // A stored 45 gives 90 frames. The cap doubles to 0x7FFFFFFE, which still fits the signed
    // result.
    const std::uint32_t stored = m->keyFrames()->frameValue;
    // Frame counts beyond any real motion are cut so that doubling stays
    // inside 32 bits.
    return std::int32_t((stored > 0x3FFFFFFFu ? 0x3FFFFFFFu : stored) * 2u);
}

std::int32_t anmManager::frames(std::uint32_t id) const { return anmMotionFrames(motion(id)); }

std::int32_t anmManager::startFrame(std::uint32_t id) const
{
    const anmMotion* m = motion(id);
    return m ? m->startFrame() : 0;
}

std::int32_t anmManager::endFrame(std::uint32_t id) const
{
    const anmMotion* m = motion(id);
    if (!m)
        return 0;
    // A range end of 0 stands for the whole motion: with start 10, end 0 and 90 frames, playFrames
    // answers 80.
    const std::int32_t b = m->rangeEnd();
    return b != 0 ? b : frames(id);
}

std::int32_t anmManager::playFrames(std::uint32_t id) const { return endFrame(id) - startFrame(id); }

const std::uint8_t* anmManager::timeline(std::uint32_t id) const
{
    const anmMotion* m = motion(id);
    return m ? m->timeline() : nullptr;
}

const std::uint8_t* anmManager::frameTable(std::uint32_t id, const anmMotion** owner) const
{
    const anmMotion* m = motion(id);
    // The fallback can be missing too, so m may be null from here on.
    if (!m || !m->frameTable())
        m = motion(0);
    if (owner)
        *owner = m && m->frameTable() ? m : nullptr;
    return m ? m->frameTable() : nullptr;
}

std::int32_t anmManager::turnPerFrame(std::uint32_t id, std::int32_t f) const
{
    // Whole frames are exact as floats.
    return turnPerFrameAt(id, static_cast<float>(f));
}

// The result is an angle per frame with 65536 to the full turn, truncated to an integer. A 90
// degree turn is 16384, and spread over 60 frames it gives 273.
std::int32_t anmManager::turnPerFrameAt(std::uint32_t id, float f) const
{
    const anmMotion* m = motion(id);
    if (!m)
        return 0;
    // A motion without frames would otherwise divide by zero below.
    std::int32_t n = frames(id);
    if (n == 0)
        n = 1;
    // The product is made in 64 bits because from 32768 degrees on it would overflow 32.
    const std::int32_t a = std::int32_t(std::int64_t(m->turnDegrees()) * 65536 / 360);
    const std::int32_t lead = m->keyFrame();
    switch (m->turnKind()) {
    case anmfmt::kTurnWhole:
        return a / n;
    // The turn is spread over the frames from the key on. With 60 frames and key 20, frame 19.5
    // gives 0 and frame 20 gives 16384 / 40 = 409.
    case anmfmt::kTurnAfterKey:
        if (f < static_cast<float>(lead))
            return 0;
        return n - lead > 0 ? a / (n - lead) : 0;
    // The mirror case, with the key frame still included: key 20 gives 16384 / 20 = 819 up to
    // frame 20 and 0 after it.
    case anmfmt::kTurnBeforeKey:
        if (f > static_cast<float>(lead))
            return 0;
        return lead > 0 ? a / lead : 0;
    case anmfmt::kTurnKeyed:
        // Range bounds are stored at half the frame count's scale. A range 5 to 15 with 90 degrees
        // covers frames 10 to 30 and gives 16384 / 20 = 819. Both ends count, and where two ranges
        // touch the earlier one wins.
        for (std::int32_t r = 0; r < m->rangeCount(); ++r) {
            const std::uint8_t* e = m->range(r);
            const std::int32_t first = std::int16_t(get16(e)), last = std::int16_t(get16(e + 2));
            const std::int32_t value = std::int16_t(get16(e + 4));
            if (static_cast<float>(2 * first) <= f && f <= static_cast<float>(2 * last)) {
                const std::int32_t span = 2 * last - 2 * first;
                return span > 0 ? std::int32_t(std::int64_t(value) * 65536 / 360) / span : 0;
            }
        }
        return 0;
    default:
        return 0;
    }
}

// Answers a weight from 0 to 1 that peaks around the key frame, or around b when b is positive.
// The first effect's four frames shape the curve if they span a window; otherwise the ramps are
// derived from the motion's length.
float anmManager::contactWeight(std::uint32_t id, float t, std::int32_t b) const
{
    const anmMotion* m = motion(id);
    if (!m)
        return 0.0f;
    const float x = t * 60.0f;
    if (!std::isfinite(x))
        return 0.0f;
    const float lead = float(b > 0 ? b : m->keyFrame());
    const float n = float(frames(id));
    if (m->effectCount() > 0) {
        // The weight rises from v to r, holds 1 up to o and falls to 0 at u. With 10, 20, 30 and
        // 50, frame 15 gives 0.5, frame 25 gives 1 and frame 40 gives 0.5.
        const float v = float(m->effectFrame(0, 0)), u = float(m->effectFrame(0, 3));
        float r = float(m->effectFrame(0, 1)), o = float(m->effectFrame(0, 2));
        // An override inside the window shrinks the plateau to a single peak at b; one outside
        // leaves the stored shape.
        if (b > 0 && v <= float(b) && float(b) <= u)
            r = o = float(b);
        // Equal outer frames make no window, and the general ramps below apply.
        if (u != v) {
            if (!(v < x && x < u))
                return 0.0f;
            if (x > o)
                return u > o ? 1.0f - (x - o) / (u - o) : 0.0f;
            if (x < r)
                return r > v ? (x - v) / (r - v) : 1.0f;
            return 1.0f;
        }
    }
    // Ramp length for a stretch of d frames: the larger of a quarter of it and 5, but for short
    // stretches d itself. So 3 gives 3, 12 gives 5 and 40 gives 10.
    auto width = [](float d) {
        const float q = d / 4.0f, c = d < 5.0f ? d : 5.0f;
        return q > c ? q : c;
    };
    // Rising side: with lead 40 the ramp is 10 long, so frame 30 gives 0, 35 gives 0.5 and 40
    // gives 1.
    if (lead >= x) {
        const float w = width(lead);
        if (!(w > 0.0f))
            return 0.0f;
        const float a = (x - lead + w) / w;
        return a < 0.0f ? 0.0f : a;
    }
    if (x >= n)
        return 0.0f;
    // Falling side: with lead 40 and 60 frames the ramp is 5 long, so frame 42 gives 0.6 and frame
    // 45 onwards gives 0.
    const float w = width(n - lead);
    if (!(w > 0.0f))
        return 0.0f;
    const float a = 1.0f - (x - lead) / w;
    return a < 0.0f ? 0.0f : a;
}
