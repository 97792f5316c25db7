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
//
// A replay on screen holds the match still; a capture taken then keeps the
// replay's progress too (its play head, timers, end scan, facts and camera
// values), and the put-back plays the rest of that replay before the match
// goes on, as the match that never went back does.
#include "prg/game/replay/gameReplayRetry.h"

#include <cmath>
#include <cstring>
#include <new>

#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"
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
// The replay on screen: a flag, ten state bytes, five play-head words, the
// facts (two words, ten bytes, three words, two bytes), a camera flag and
// the camera's values (two words, five bytes, four words, one word).
constexpr std::uint32_t kRunningBytes = 1 + 10 + 5 * 4 + (2 * 4 + 10 + 3 * 4 + 2) + 1 + (2 * 4 + 5 + 4 * 4 + 4);

void putFloat(std::vector<std::uint8_t>& out, float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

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

float getFloat(const std::uint8_t* p)
{
    const std::uint32_t u = get32(p);
    float v = 0.0f;
    std::memcpy(&v, &u, 4);
    return v;
}

void saveRunning(const ReplayManager* r, std::vector<std::uint8_t>& out)
{
    const bool on = r != nullptr && r->state != ReplayManager::kIdle;
    const std::size_t at = out.size();
    out.push_back(on ? 1 : 0);
    if (!on) {
        out.resize(at + kRunningBytes, 0);
        return;
    }
    for (std::uint8_t b : {r->state, r->idleTimer, r->loadStep, r->playing, r->reverse, r->firstFrame, r->ended,
                           r->endScan, r->markerShown, r->sceneCode})
        out.push_back(b);
    putFloat(out, r->playPosition);
    putFloat(out, r->previousPosition);
    put32(out, r->framesPlayed);
    put32(out, static_cast<std::uint32_t>(r->markerFrame));
    put32(out, static_cast<std::uint32_t>(r->markerHold));
    const ReplayMatchFacts& f = r->facts;
    put32(out, f.fps);
    putFloat(out, f.frameFactor);
    for (std::uint8_t b : {f.scorerSlot, f.foulSlot, f.referenceSlot, f.touchSlot, f.refereeRecordSlot, f.controlByte0,
                           f.controlByte1, f.clipExtension, f.sceneCode, f.rateByte})
        out.push_back(b);
    put32(out, f.foulLength);
    putFloat(out, f.foulSpot[0]);
    putFloat(out, f.foulSpot[1]);
    out.push_back(f.highlightPlayer);
    out.push_back(f.halfRateGame ? 1 : 0);
    const ReplayCamera* c = r->camera;
    out.push_back(c != nullptr ? 1 : 0);
    if (c == nullptr) {
        out.resize(at + kRunningBytes, 0);
        return;
    }
    put32(out, static_cast<std::uint32_t>(c->type));
    put32(out, static_cast<std::uint32_t>(c->modeWord));
    for (std::uint8_t b : {c->currentTarget, c->previousTarget, c->done, c->active, c->modeByte})
        out.push_back(b);
    putFloat(out, c->speedValue);
    putFloat(out, c->stepDistance);
    put32(out, c->angle);
    putFloat(out, c->distance);
    put32(out, static_cast<std::uint32_t>(c->eventRequest));
}

// The replay-on-screen block of an image checked by gameReplayRetryLoad
// (null when the image has none or no replay was on screen).
const std::uint8_t* runningBlock(const std::uint8_t* image, std::uint32_t n);

// The character channel of the replay on screen that borrowed this motion
// channel (null: none).
const ReplayPlayerChannel* borrowing(const gameAnime* anime)
{
    const ReplayManager* r = gameCurrentReplayManager();
    if (r == nullptr || anime == nullptr || r->state == ReplayManager::kIdle)
        return nullptr;
    for (const ReplayChannel* c : r->channels)
        if (const auto* p = dynamic_cast<const ReplayPlayerChannel*>(c);
            p != nullptr && p->anime == anime && p->saved.taken && p->saved.record.size() == gameAnimeRecordSize)
            return p;
    // A replay of its own characters keeps the live ones to put back.
    for (const ReplayPlayerChannel* p : r->liveKept)
        if (p != nullptr && p->anime == anime && p->saved.taken && p->saved.record.size() == gameAnimeRecordSize)
            return p;
    return nullptr;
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
        saveRunning(r, out);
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
    // The replay on screen, when the image has its block (it goes back once
    // every record is in: gameReplayRetryResume).
    if (n - at != 0 && n - at != kRunningBytes)
        return false;
    const bool resumes = runningBlock(image, n) != nullptr;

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
    // The replay the capture was taken in has ended, unless it is put back
    // too: its ring is kept encoded, as the replay's finish leaves it.
    if (image[7] != 0 && r != nullptr && !resumes)
        if (datmanReplayRing* ring = r->playedRing(); ring != nullptr && ring->frames != nullptr)
            datmanReplayRingEncode(ring);
    return true;
}

namespace {

const std::uint8_t* runningBlock(const std::uint8_t* image, std::uint32_t n)
{
    if (image == nullptr || n < kRecorderBytes + 1 + kRunningBytes)
        return nullptr;
    const std::uint8_t* p = image + n - kRunningBytes;
    // Only an image whose own walk ends on the block has one.
    std::uint32_t at = kRecorderBytes;
    const bool hasManager = image[at++] != 0;
    if (hasManager)
        at += kManagerBytes;
    for (std::uint32_t i = 0; i < kRetryRings; ++i) {
        if (n - at < kRingHeadBytes)
            return nullptr;
        const std::uint32_t frames = get32(image + at + 8);
        at += kRingHeadBytes;
        if ((n - at) / kDatmanReplayFrameSize < frames)
            return nullptr;
        at += frames * kDatmanReplayFrameSize;
    }
    if (n - at != kRunningBytes || p[0] == 0 || !hasManager)
        return nullptr;
    // A state the machine has, a rate a match runs at, a play head that
    // is a number and camera targets among the channels.
    const std::uint8_t state = p[1];
    const float position = getFloat(p + 11), previous = getFloat(p + 15);
    const std::uint32_t fps = get32(p + 31);
    const std::uint8_t* c = p + 1 + 10 + 20 + 32;
    if (state < ReplayManager::kInit || state > ReplayManager::kEndWait || !std::isfinite(position) ||
        !std::isfinite(previous) || fps == 0 || fps > 240 || (c[0] != 0 && c[9] >= kChannels))
        return nullptr;
    return p;
}

}  // namespace

void gameReplayRetryResume(Manager* m, const std::uint8_t* image, std::uint32_t n)
{
    ReplayManager* r = m != nullptr ? m->recordStore : nullptr;
    const std::uint8_t* p = runningBlock(image, n);
    if (r == nullptr || p == nullptr || r->state != ReplayManager::kIdle)
        return;
    // The image's positions and played record (loaded before): the channels'
    // set-up starts them afresh.
    const std::uint32_t head = r->headPos, start = r->startPos, end = r->endPos;
    const std::int32_t played = r->playedRecord;
    if (!r->loadChannels(false))
        return;
    r->headPos = head;
    r->startPos = start;
    r->endPos = end;
    r->playedRecord = played;
    // The rings copied are kept as the replay left them (decoded); a saved
    // record it played is decoded again.
    r->decoded = image[7] != 0;
    if (r->decoded && played >= static_cast<std::int32_t>(kRetryRings))
        if (datmanReplayRing* ring = r->playedRing(); ring != nullptr && ring->frames != nullptr) {
            datmanReplayUnpack(ring);
            datmanReplayRingDecode(ring);
        }
    r->buildTimeline();
    const std::uint8_t* q = p + 1;
    r->state = q[0];
    r->idleTimer = q[1];
    r->loadStep = q[2];
    r->playing = q[3];
    r->reverse = q[4];
    r->firstFrame = q[5];
    r->ended = q[6];
    r->endScan = q[7];
    r->markerShown = q[8];
    r->sceneCode = q[9];
    q += 10;
    r->playPosition = getFloat(q);
    r->previousPosition = getFloat(q + 4);
    r->framesPlayed = get32(q + 8);
    r->markerFrame = static_cast<std::int32_t>(get32(q + 12));
    r->markerHold = static_cast<std::int32_t>(get32(q + 16));
    q += 20;
    ReplayMatchFacts& f = r->facts;
    f.fps = get32(q);
    f.frameFactor = getFloat(q + 4);
    q += 8;
    for (std::uint8_t* b : {&f.scorerSlot, &f.foulSlot, &f.referenceSlot, &f.touchSlot, &f.refereeRecordSlot,
                            &f.controlByte0, &f.controlByte1, &f.clipExtension, &f.sceneCode, &f.rateByte})
        *b = *q++;
    f.foulLength = get32(q);
    f.foulSpot[0] = getFloat(q + 4);
    f.foulSpot[1] = getFloat(q + 8);
    f.highlightPlayer = q[12];
    f.halfRateGame = q[13] != 0;
    q += 14;
    if (q[0] != 0 && r->camera != nullptr) {
        ReplayCamera* c = r->camera;
        ++q;
        // The camera's type starts as the replay's set-up started it (the
        // overview from the viewer's match camera); then its values.
        c->setType(static_cast<std::int32_t>(get32(q)));
        if (c->type == 8)
            c->copyMatchView();
        c->type = static_cast<std::int32_t>(get32(q));
        c->modeWord = static_cast<std::int32_t>(get32(q + 4));
        c->currentTarget = q[8];
        c->previousTarget = q[9];
        c->done = q[10];
        c->active = q[11];
        c->modeByte = q[12];
        c->speedValue = getFloat(q + 13);
        c->stepDistance = getFloat(q + 17);
        c->angle = static_cast<std::uint16_t>(get32(q + 21));
        c->distance = getFloat(q + 25);
        c->eventRequest = static_cast<std::int32_t>(get32(q + 29));
        c->target = c->currentTarget < kReplayChannels ? r->channels[c->currentTarget] : nullptr;
    }
    if (r->state >= ReplayManager::kSetup)
        r->requireRecordArchives(r->startIndex(), r->endIndex());
    if (r->playing != 0)
        if (MatchState* s = gameMatch())
            s->gameReplayBallFlag = s->gameReplayPlayerFlag = 1;
}

const std::vector<std::uint8_t>* gameReplayRetryBorrowedRecord(const gameAnime* anime)
{
    const ReplayPlayerChannel* c = borrowing(anime);
    return c != nullptr ? &c->saved.record : nullptr;
}

const std::vector<std::uint8_t>* gameReplayRetryBorrowedRunning(const gameAnime* anime, std::uint8_t* modelVisible)
{
    const ReplayPlayerChannel* c = borrowing(anime);
    if (c == nullptr)
        return nullptr;
    if (modelVisible != nullptr)
        *modelVisible = c->saved.modelVisible;
    return &c->saved.running;
}

const std::vector<std::uint8_t>* gameReplayRetryBorrowedView()
{
    const ReplayManager* r = gameCurrentReplayManager();
    if (r == nullptr || r->state == ReplayManager::kIdle || r->camera == nullptr || r->camera->pushed == 0 ||
        r->camera->matchView.size() != gameCameraViewBlock::kRawSize)
        return nullptr;
    return &r->camera->matchView;
}

}  // namespace game
