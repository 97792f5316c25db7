// The replay's share of a retry capture: what a later replay reads (the
// live rings, their heads, the recorder's flags) and what the replay
// manager carries from one replay to the next (its generator, the target
// cycle, the kind fields). A retry that goes back and plays on again must
// replay the same frames as the match that never went back.
//
// The live ring is copied whole: the newest frame is kept absolute and the
// older ones as differences, and the frames recorded after the capture
// overwrite the oldest ones, which only the copy can give back. That is
// 600 x 6056 bytes (about 3.6 MB) a capture.
#include "prg/game/replay/gameReplayRetry.h"

#include <cstring>
#include <new>

#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/replay/datmanReplayFrame.h"

namespace game {

namespace {

// The rings a live match writes: 0 the live ring, 1 the short one.
constexpr std::uint32_t kRetryRings = 2;
constexpr std::uint32_t kChannels = static_cast<std::uint32_t>(kReplayChannels);
constexpr std::uint32_t kRecorderBytes = 8;
constexpr std::uint32_t kManagerBytes = 3 * 4 + 12 + 2 * 4 + kReplayChannels + kReplayChannels * 4 + 2 * 4 +
                                        (kSysRandomWords + 1) * 4;
constexpr std::uint32_t kRingHeadBytes = 12;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The frame slots of a ring the copy covers: every slot of the live ring
// (an empty slot keeps bytes of what it held before, and the recorder
// reads on from them); of another ring only while it holds a recording;
// none when its frames are not present (a packed ring is a saved record).
std::uint32_t ringFrames(std::uint32_t i, datmanReplayRing& ring)
{
    const std::uint32_t size = datmanReplayPosSize(ring.next);
    if (ring.frames == nullptr || size > ring.frameCapacity)
        return 0;
    if (i != 0 && datmanReplayCountFrames(&ring) == 0)
        return 0;
    return size;
}

}  // namespace

bool gameReplayRetrySave(const Manager* m, std::vector<std::uint8_t>& out)
{
    try {
        const ReplayRecorder* rec = m != nullptr ? m->recorder : nullptr;
        out.push_back(rec != nullptr ? 1 : 0);
        out.push_back(rec != nullptr ? rec->active : 0);
        out.push_back(rec != nullptr ? rec->stopPending : 0);
        out.push_back(rec != nullptr ? rec->shotKickKind : 0);
        out.push_back(static_cast<std::uint8_t>(rec != nullptr ? rec->countdown : 0));
        out.push_back(static_cast<std::uint8_t>(rec != nullptr ? rec->countdown >> 8 : 0));
        out.push_back(rec != nullptr ? rec->displayValue : 0);
        // A capture during a replay finds the played ring decoded.
        const ReplayManager* r = m != nullptr ? m->recordStore : nullptr;
        out.push_back(r != nullptr && r->decoded ? 1 : 0);

        out.push_back(r != nullptr ? 1 : 0);
        if (r != nullptr) {
            put32(out, r->headPos);
            put32(out, r->startPos);
            put32(out, r->endPos);
            for (std::uint8_t b : {r->slow, r->kind, r->followUp, r->targetChannel, r->targetCycle, r->focus, r->pad,
                                   r->fadeKind, r->savedView, r->overlay, r->highlight, r->requested})
                out.push_back(b);
            put32(out, static_cast<std::uint32_t>(r->slowPoint));
            put32(out, static_cast<std::uint32_t>(r->playedRecord));
            out.insert(out.end(), r->eligible, r->eligible + kReplayChannels);
            for (std::int32_t t : r->targetOrder)
                put32(out, static_cast<std::uint32_t>(t));
            put32(out, static_cast<std::uint32_t>(r->teamIds[0]));
            put32(out, static_cast<std::uint32_t>(r->teamIds[1]));
            for (std::uint32_t w : r->random.words)
                put32(out, w);
            put32(out, r->random.index);
        }

        datmanReplayDataManager* store = datmanReplayManager();
        for (std::uint32_t i = 0; i < kRetryRings; ++i) {
            datmanReplayRing* ring = store != nullptr ? &store->rings[i] : nullptr;
            const std::uint32_t n = ring != nullptr ? ringFrames(i, *ring) : 0;
            put32(out, ring != nullptr ? ring->next : 0);
            put32(out, ring != nullptr ? ring->newest : 0);
            put32(out, n);
            if (n != 0)
                out.insert(out.end(), ring->frames, ring->frames + std::size_t(n) * kDatmanReplayFrameSize);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void gameReplayRetryEndReplay(Manager* m)
{
    ReplayManager* r = m != nullptr ? m->recordStore : nullptr;
    if (r == nullptr || r->state == ReplayManager::kIdle)
        return;
    // What the replay's finish puts back: the ring it decoded to play is
    // kept encoded again, the end scan starts afresh, the live ring is the
    // current one and the replay camera goes; then its close gives the
    // borrowed characters back.
    if (r->decoded) {
        if (datmanReplayRing* ring = r->playedRing())
            datmanReplayRingEncode(ring);
        r->decoded = false;
    }
    r->endScan = 0;
    r->restoreAfter();
    if (r->camera != nullptr) {
        // The camera gives the match camera's view back when it ends, which
        // its group does later, after the put-back has loaded the view:
        // it leaves the stack now.
        r->camera->leaveStack();
        r->camera->kill();
        r->camera = nullptr;
    }
    r->closeReplay();
}

bool gameReplayRetryLoad(Manager* m, const std::uint8_t* image, std::uint32_t n)
{
    if (m == nullptr || image == nullptr || n < kRecorderBytes + 1)
        return false;
    // Check the whole image before anything changes.
    std::uint32_t at = kRecorderBytes;
    const bool hasManager = image[at++] != 0;
    const std::uint32_t managerAt = at;
    if (hasManager) {
        if (n - at < kManagerBytes)
            return false;
        // The indices the replay reads by: the played record, the target
        // cycle and its order, the generator's position.
        const std::uint8_t* p = image + at;
        const std::uint32_t played = get32(p + 24 + 4);
        if (played >= kDatmanReplayRings || p[16] >= kChannels)
            return false;
        for (std::uint32_t c = 0; c < kChannels; ++c)
            if (get32(p + 32 + kChannels + 4 * c) >= kChannels)
                return false;
        if (get32(p + kManagerBytes - 4) > kSysRandomWords)
            return false;
        at += kManagerBytes;
    }
    datmanReplayDataManager* store = datmanReplayManager();
    std::uint32_t ringAt[kRetryRings] = {};
    for (std::uint32_t i = 0; i < kRetryRings; ++i) {
        if (n - at < kRingHeadBytes)
            return false;
        const std::uint32_t next = get32(image + at), newest = get32(image + at + 4);
        const std::uint32_t frames = get32(image + at + 8);
        ringAt[i] = at;
        at += kRingHeadBytes;
        // The heads and frames must fit the ring as it stands and the image.
        const datmanReplayRing* ring = store != nullptr ? &store->rings[i] : nullptr;
        if (ring != nullptr && ring->frames != nullptr) {
            const std::uint32_t size = datmanReplayPosSize(next);
            if (size == 0 || size > ring->frameCapacity || datmanReplayPosIndex(next) >= size ||
                datmanReplayPosSize(newest) != size || datmanReplayPosIndex(newest) >= size ||
                (frames != 0 && frames != size))
                return false;
        } else if (frames != 0) {
            return false;
        }
        if ((n - at) / kDatmanReplayFrameSize < frames)
            return false;
        at += frames * kDatmanReplayFrameSize;
    }

    ReplayManager* r = m->recordStore;

    if (ReplayRecorder* rec = m->recorder; rec != nullptr && image[0] != 0) {
        rec->active = image[1];
        rec->stopPending = image[2];
        rec->shotKickKind = image[3];
        rec->countdown = static_cast<std::uint16_t>(image[4] | (image[5] << 8));
        rec->displayValue = image[6];
    }
    if (r != nullptr && hasManager) {
        const std::uint8_t* p = image + managerAt;
        r->headPos = get32(p);
        r->startPos = get32(p + 4);
        r->endPos = get32(p + 8);
        p += 12;
        for (std::uint8_t* b : {&r->slow, &r->kind, &r->followUp, &r->targetChannel, &r->targetCycle, &r->focus,
                                &r->pad, &r->fadeKind, &r->savedView, &r->overlay, &r->highlight, &r->requested})
            *b = *p++;
        r->slowPoint = static_cast<std::int32_t>(get32(p));
        r->playedRecord = static_cast<std::int32_t>(get32(p + 4));
        p += 8;
        std::memcpy(r->eligible, p, kReplayChannels);
        p += kReplayChannels;
        for (std::int32_t& t : r->targetOrder) {
            t = static_cast<std::int32_t>(get32(p));
            p += 4;
        }
        r->teamIds[0] = static_cast<std::int32_t>(get32(p));
        r->teamIds[1] = static_cast<std::int32_t>(get32(p + 4));
        p += 8;
        for (std::uint32_t& w : r->random.words) {
            w = get32(p);
            p += 4;
        }
        r->random.index = get32(p);
    }
    if (store != nullptr)
        for (std::uint32_t i = 0; i < kRetryRings; ++i) {
            const std::uint8_t* p = image + ringAt[i];
            datmanReplayRing& ring = store->rings[i];
            const std::uint32_t frames = get32(p + 8);
            // A ring whose frames are not present keeps what it holds.
            if (ring.frames == nullptr)
                continue;
            ring.next = get32(p);
            ring.newest = get32(p + 4);
            if (frames != 0)
                std::memcpy(ring.frames, p + kRingHeadBytes, std::size_t(frames) * kDatmanReplayFrameSize);
            else if (datmanReplayCountFrames(&ring) != 0)
                datmanReplayClear(&ring);  // empty at the capture
        }
    // The replay the capture was taken in has ended: its ring is kept
    // encoded, as the replay's finish leaves it.
    if (image[7] != 0 && r != nullptr)
        if (datmanReplayRing* ring = r->playedRing(); ring != nullptr && ring->frames != nullptr)
            datmanReplayRingEncode(ring);
    return true;
}

}  // namespace game
