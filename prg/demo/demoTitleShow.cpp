// The title replay show: its playlists, the clip files' request and the
// show's state machine over the replay manager.
#include "prg/demo/demoTitleShow.h"

#include <new>
#include <utility>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "zq/zqClock.h"
#include "zq/zqUnbuilt.h"

namespace {

// Keeps the kind of the first clip id and adds n to its index. The zero start and length mean a
// clip runs over its whole recording.
constexpr demoTitleClip clipFile(std::uint32_t n)
{
    return {sysFileIdMake(sysFileIdKind(sysFileIdTitleClipFirst), sysFileIdIndex(sysFileIdTitleClipFirst) + n), 0, 0,
            0};
}

// One flat table in file order. kPlaylists points into it at every fifth entry, so entry order
// decides which list a file belongs to.
constexpr demoTitleClip kClips[kDemoTitlePlaylists * kDemoTitleClipsPerList] = {
    clipFile(0),  clipFile(1),  clipFile(2),  clipFile(3),  clipFile(4),  clipFile(5),  clipFile(6),
    clipFile(7),  clipFile(8),  clipFile(9),  clipFile(10), clipFile(11), clipFile(12), clipFile(13),
    clipFile(14), clipFile(15), clipFile(16), clipFile(17), clipFile(18), clipFile(19),
};
// Stops the build if the id range and the table of twenty no longer end on the same file.
static_assert(clipFile(19).file == sysFileIdTitleClipLast);

constexpr demoTitlePlaylist kPlaylists[kDemoTitlePlaylists] = {
    {kClips + 0, kDemoTitleClipsPerList},
    {kClips + 5, kDemoTitleClipsPerList},
    {kClips + 10, kDemoTitleClipsPerList},
    {kClips + 15, kDemoTitleClipsPerList},
};

// The recording's ring: 600 steps (the set-up clears the ring flag that
// would make it 300).
constexpr std::uint32_t kRing = 600;
// Byte offsets into the record header. The write index is a little-endian 16-bit value; bit 7 of
// the rate byte is the ring flag.
constexpr std::size_t kRateByte = 7;
constexpr std::size_t kWriteIndex = 4;

}  // namespace

const demoTitlePlaylist* demoTitlePlaylistAt(std::uint8_t index)
{
    return index < kDemoTitlePlaylists ? &kPlaylists[index] : nullptr;
}

// Bits 2 and up of the mode byte choose a pair of playlists, and the mode chooses within the pair.
// Byte 4 with mode 1 gives 1 * 2 + 0 = 2, and with another mode 3; byte 8 gives 4, which the mask
// wraps to 0.
std::uint8_t demoTitlePlaylistIndex(std::uint8_t ownerModeByte, std::int32_t ownerMode)
{
    return static_cast<std::uint8_t>(((ownerModeByte >> 2) * 2 + (ownerMode != 1 ? 1 : 0)) & 3);
}

bool demoTitleRecordUsable(const std::vector<std::uint8_t>& record)
{
    // The size test must stay first: it keeps the header reads off an empty or short vector. A
    // write index of 599 passes, 600 does not.
    return record.size() == kDemoTitleRecordSize && (record[kRateByte] & 0x80) == 0 &&
           datmanLe16(record.data() + kWriteIndex) < kRing;
}

// ------------------------------------------------------------ the request

bool demoTitleClipRequest::onLoaded()
{
    bool good = false;
    std::vector<std::uint8_t> block;
    // Out of memory on the file thread: the clip is skipped like a damaged
    // one.
    try {
        std::vector<std::uint8_t> packed;
        // The file's bytes are copied out before releaseBuffer, because the inflation below works
        // from packed alone. An empty or missing file leaves packed empty and ends as kBad.
        if (data != nullptr && dataSize != 0)
            packed.assign(data, data + dataSize);
        releaseBuffer();
        good = !packed.empty() && bufferFromArchive(&packed, &block) && demoTitleRecordUsable(block);
    } catch (const std::bad_alloc&) {
        // The allocation failure can come from the copy into packed, before the release in the try
        // block was reached.
        releaseBuffer();
        good = false;
    }
    // ready is filled or emptied before result is stored, so a main thread that reads kGood finds
    // the whole record in place. Swapping with a temporary gives the memory back, which clear()
    // would not do.
    if (good)
        ready = std::move(block);
    else
        std::vector<std::uint8_t>().swap(ready);
    result.store(good ? kGood : kBad);
    return true;
}

bool demoTitleClipRequest::onCancelled()
{
    releaseBuffer();
    std::vector<std::uint8_t>().swap(ready);
    result.store(kBad);
    return true;
}

bool demoTitleClipRequest::begin(sysFileId id)
{
    // Reset before the read can start: the previous file's result must not pass for this one's,
    // and a store after startRead could overwrite what the completion had already written.
    result.store(kPending);
    if (!setup(id))
        return false;
    raw = 1;
    return startRead();
}

// ------------------------------------------------------------ life

demoReplayTitle::demoReplayTitle()
{
    stateTime = zqGetTimeMs();
}

demoReplayTitle::~demoReplayTitle()
{
    std::vector<std::uint8_t>().swap(buffer);
    if (request != nullptr) {
        // A read still in progress is handed to the file layer, which
        // deletes the request once its threads let go of it.
        if (request->reading() && request->cancel() == 2)
            sysFileDropRequest(request);
        else
            delete request;
        request = nullptr;
    }
}

// May stop halfway. The creator then deletes the show, and the destructor copes with a request
// that is still null.
bool demoReplayTitle::init()
{
    if (!attachStore())
        return false;
    try {
        buffer.assign(kDemoTitleRecordSize, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    request = new (std::nothrow) demoTitleClipRequest();
    return request != nullptr;
}

demoReplayTitle* demoReplayTitleCreate(sysActor* owner)
{
    auto* t = new (std::nothrow) demoReplayTitle();
    if (t == nullptr)
        return nullptr;
    t->options = 0;
    t->flags = 0;
    t->fadeState = 0;
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    // The owner gets the show only after init has succeeded, so a failed one can be deleted above
    // without the owner having known it.
    if (owner != nullptr)
        sysActor::attachTo(owner, t);
    return t;
}

// Refuses to end while cancelling the read still answers 2, the answer on which the destructor
// hands the request to the file layer. Each further call tries the cancel again.
bool demoReplayTitle::canEnd()
{
    if (request != nullptr && request->reading() && request->cancel() == 2)
        return false;
    return game::ReplayManager::canEnd();
}

void demoReplayTitle::setPlaylist(std::uint8_t index)
{
    // The mask keeps the index within the four playlists, so the lookup does not return null here;
    // 5 selects playlist 1.
    playlistIndex = static_cast<std::uint8_t>(index & 3);
    playlist = demoTitlePlaylistAt(playlistIndex);
}

const demoTitleClip* demoReplayTitle::clip(std::uint8_t n) const
{
    if (playlist == nullptr || playlist->clips == nullptr || n >= playlist->count)
        return nullptr;
    return &playlist->clips[n];
}

std::int32_t demoReplayTitle::fadeFrames() const
{
    const sysEnv* env = sysEnv::get();
    const std::uint32_t f = env != nullptr ? env->frameRate() : 60;
    // Truncated to whole frames: 18 at 60 frames a second, 9 at 30. Without an environment 60 is
    // assumed.
    return static_cast<std::int32_t>(static_cast<float>(f) * 0.3f);
}

std::int32_t demoReplayTitle::played() const
{
    // Adding the size before the modulo keeps the distance positive when the clip wraps round the
    // ring: start 500 and head 20 in a ring of 600 give 620 - 500 = 120 steps. Without a ring the
    // answer is 0.
    const std::int32_t size = ringSize();
    return size > 0 ? (headIndex() + size - startIndex()) % size : 0;
}

std::int32_t demoReplayTitle::length() const
{
    const std::int32_t size = ringSize();
    return size > 0 ? (endIndex() + size - startIndex()) % size : 0;
}

void demoReplayTitle::enter(std::int32_t s)
{
    showState = s;
    stateTime = zqGetTimeMs();
}

// ------------------------------------------------------------ states

void demoReplayTitle::update()
{
    // A state whose work is done at once goes on to the next in the same
    // update; the play step plays one frame an update.
    bool playedThisUpdate = false;
    // In the cases below, continue runs the next state at once, while return waits and comes back
    // to the same state on the next update.
    for (;;) {
        switch (showState) {
        case 1:
            refreshLooks();
            // options is turned into the loop flag only here, so it must be set before the show is
            // started with state 1. playStep reads it again at each step for the speed.
            if (options != 0)
                flags = static_cast<std::uint8_t>(flags | kLoop);
            ended = 0;
            enter(2);
            continue;
        case 2:
            if (!loadChannels(true))
                return;
            fileStep = 0;
            enter(3);
            continue;
        case 3:
            if (!loadStep())
                return;
            enter(4);
            continue;
        // Reached from state 3 for a clip just loaded, and from state 10 for one that state 8
        // asked for. No new read starts here; if the prefetch failed, setUpClip finds out in state
        // 5.
        case 4:
            // The clip's read (the prefetch of state 8) has come in whole.
            if (!sysFileThreadsIdle() || (request != nullptr && request->reading()))
                return;
            enter(5);
            continue;
        case 5:
            if (!setUpClip()) {
                // skipClip has already moved clipNumber on, so going back to state 3 reads the
                // following clip and does not retry the bad one.
                if (!skipClip()) {
                    enter(11);
                    continue;
                }
                fileStep = 0;
                enter(3);
                continue;
            }
            enter(6);
            continue;
        case 6:
            requireRecordArchives(startIndex(), endIndex());
            enter(7);
            continue;
        case 7:
            // The archives asked for in state 6 must be in before the first frame is drawn. The
            // prefetch starts only after this wait, which would otherwise last for the next clip's
            // read as well.
            if (!sysFileThreadsIdle())
                return;
            playFrame();
            postOwner(0x3000043);
            enter(8);
            continue;
        case 8:
            // The next clip is read while this one plays.
            if (playlist != nullptr && playlist->count > 0 && request != nullptr) {
                // Wraps in the same way as state 10: in a list of five, clip 4 is followed by clip
                // 0. A begin that fails here is not handled until that clip's set-up.
                const std::uint8_t next =
                    static_cast<std::uint8_t>(clipNumber + 1 >= playlist->count ? 0 : clipNumber + 1);
                if (const demoTitleClip* c = clip(next))
                    request->begin(c->file);
            }
            enter(9);
            continue;
        case 9: {
            // When a clip ends and the next is ready, states 10 and 4 to 8 can run through to here
            // in one update. The new clip then waits for the next update before its first step.
            if (playedThisUpdate)
                return;
            playedThisUpdate = true;
            // The fade control sees the head where the last frame left it:
            // a clip's first step is still at its start, also at normal
            // speed.
            fadeControl();
            const bool over = playStep();
            if (!over)
                return;
            enter(10);
            continue;
        }
        case 10: {
            ++clipNumber;
            const std::int32_t count = playlist != nullptr ? playlist->count : 0;
            const bool exhausted = clipNumber >= count;
            // A stop request ends the show after any clip; running out of clips ends it only when
            // the playlist does not loop.
            if ((flags & kStop) != 0 || (exhausted && (flags & kLoop) == 0)) {
                enter(11);
                continue;
            }
            if (exhausted)
                clipNumber = 0;
            enter(4);
            continue;
        }
        case 11:
            // finish is tried again on each update until it succeeds. endSent then keeps the
            // message from being sent a second time.
            if (endSent != 0 || !finish())
                return;
            endSent = 1;
            if (owner != nullptr) {
                sysActorMessage end;
                end.code = 7;
                end.param = 0;
                end.force = 1;
                zqNode::sendMessage(owner, end.code, &end);
            }
            return;
        default: return;
        }
    }
}

// Returns false to be called again on the next update. fileStep remembers the place and is back at
// 0 when the function returns true, ready for another clip.
bool demoReplayTitle::loadStep()
{
    switch (fileStep) {
    case 0: {
        const demoTitleClip* c = clip(clipNumber);
        // A clip that cannot even be asked for counts as a failed read: the
        // set-up skips it.
        if (c == nullptr || request == nullptr || !request->begin(c->file)) {
            // Marked bad so that setUpClip refuses the clip. The step still goes through 2,
            // because the characters have to be set up whatever became of the read.
            if (request != nullptr)
                request->result.store(demoTitleClipRequest::kBad);
            fileStep = 2;
            return false;
        }
        fileStep = 1;
        return false;
    }
    case 1:
        // A read error ends the read too (with its completion's failure).
        if (request->readState() != sysFileRequest::kDone)
            return false;
        fileStep = 2;
        [[fallthrough]];
    case 2:
        if (!channelsReady())
            return false;
        for (game::ReplayChannel* ch : channels)
            if (ch != nullptr)
                ch->createStep();
        fileStep = 3;
        [[fallthrough]];
    default:
        fileStep = 0;
        return true;
    }
}

bool demoReplayTitle::skipClip()
{
    const std::int32_t count = playlist != nullptr ? playlist->count : 0;
    ++failedInRow;
    // With five clips, the fifth failure in a row ends the show even when it loops; otherwise a
    // looping playlist of bad files would go round for ever.
    if (count <= 0 || failedInRow >= count || (flags & kStop) != 0)
        return false;
    ++clipNumber;
    if (clipNumber >= count) {
        if ((flags & kLoop) == 0)
            return false;
        clipNumber = 0;
    }
    return true;
}

bool demoReplayTitle::setUpClip()
{
    const demoTitleClip* c = clip(clipNumber);
    datmanReplayDataManager* store = datmanReplayManager();
    // The file id is compared because the request may hold another clip than the current one. The
    // done state and the good result are both needed: a read can finish and still yield no usable
    // record.
    if (c == nullptr || request == nullptr || store == nullptr || request->fileId != c->file ||
        request->readState() != sysFileRequest::kDone || request->result.load() != demoTitleClipRequest::kGood ||
        request->ready.size() != kDemoTitleRecordSize)
        return false;
    // The clip read on the file thread becomes the one played.
    buffer.swap(request->ready);
    request->result.store(demoTitleClipRequest::kPending);
    failedInRow = 0;

    buffer[kRateByte] = static_cast<std::uint8_t>(buffer[kRateByte] & 0x7F);
    if (!datmanReplayLoadRecord(store, buffer.data(), buffer.size()))
        return false;
    refreshLooks();
    playing = 0;
    playedRecord = 0;
    store->currentRingNumber = 0;
    store->currentRing = &store->rings[0];
    datmanReplayRing* ring = &store->rings[0];
    datmanReplayRingDecode(ring);
    decoded = true;
    const std::uint32_t size = datmanReplayPosSize(ring->next);
    // A size of zero has to be turned away before the modulo operations below, which divide by it.
    if (size == 0 || size > static_cast<std::uint32_t>(game::kReplayTimeline))
        return false;
    // A position holds the ring size in its high 16 bits and the step index in its low 16 bits.
    // All three begin at step 0.
    headPos = startPos = endPos = size << 16;
    if (const sysEnv* env = sysEnv::get()) {
        facts.fps = env->frameRate();
        facts.halfRateGame = env->frameRate() < 60;
    }
    facts.rateByte = buffer[kRateByte];
    std::uint32_t start = 0;
    if (c->start != 0)
        start = c->start % size;
    // By default the clip ends on the step just before its start, once round the ring: 599 for
    // start 0 in a ring of 600. A shorter length moves the end, so start 500 with length 200 ends
    // at 700 % 600 = 100.
    std::uint32_t end = (start + size - 1) % size;
    const std::uint32_t remaining = size - 1;
    if (c->length != 0 && c->length < remaining)
        end = (start + c->length) % size;
    startPos = (size << 16) | start;
    endPos = (size << 16) | end;
    if (camera != nullptr) {
        camera->setType(27);
        camera->previousTarget = camera->currentTarget;
        camera->currentTarget = 0;
        camera->target = channels[0];
    }
    targetChannel = 0;
    firstFrame = 1;
    // The timeline is built from the start and end positions, so both must be final by now;
    // playing is set only once the head stands at the start.
    buildTimeline();
    seek(static_cast<std::int32_t>(start));
    playing = 1;
    return true;
}

bool demoReplayTitle::playStep()
{
    // Holding freezes the head and the camera distance, but a stop request is still taken up
    // below.
    if ((flags & kHold) == 0) {
        advance(options != 0 ? 1.0f : slowSpeed);
        playFrame();
        if (camera != nullptr)
            camera->stepDistance = stepDistance();
    }
    const std::int32_t h = played();
    const std::int32_t m = fadeFrames();
    if ((flags & kStop) != 0 && (flags & kStopping) == 0) {
        flags = static_cast<std::uint8_t>(flags | kStopping);
        // Brings the end forward so that only the fade's steps remain: at step 100 with 18 fade
        // frames the length becomes 118. fadeControl then finds 100 == 118 - 18 on the next update
        // and starts the closing fade. With fewer steps left than that, the end stays where it is.
        if (h + m < length()) {
            const std::int32_t size = ringSize();
            endPos = (static_cast<std::uint32_t>(size) << 16) |
                     static_cast<std::uint32_t>((headIndex() + m) % size);
            buildTimeline();
        }
    }
    return h == length();
}

void demoReplayTitle::fadeControl()
{
    const std::int32_t h = played(), l = length(), m = fadeFrames();
    const std::int32_t count = playlist != nullptr ? playlist->count : 0;
    // Three cases: the first clip at its start arms the opening fade, also on each new loop; the
    // last clip or a scheduled stop fades out fadeFrames() steps before the end; a clip between
    // others starts its transition within four steps of the end.
    if (clipNumber == 0 && headIndex() == startIndex()) {
        fadeState = 3;
    } else if (clipNumber + 1 >= count || (flags & kStopping) != 0) {
        if (h == l - m)
            gameFadeStart(1, this, 0.3f);
    } else if (fadeState == 0 && h >= l - 4) {
        gameFadeStart(2, this, 0.5f);
        fadeState = 1;
    }
    switch (fadeState) {
    // The transition begun at the end of one clip waits here until the next clip's set-up has put
    // the head at its start. State 2 then holds until the fade is idle, and only after that can
    // another transition begin.
    case 1:
        if (headIndex() == startIndex()) {
            gameFadeSetParam(0.5f);
            fadeState = 2;
        }
        break;
    case 2:
        if (gameFadeIsIdle())
            fadeState = 0;
        break;
    case 3:
        if (gameFadeIsIdle())
            fadeState = 4;
        break;
    case 4:
        if (gameFadeSetParam(0.5f))
            fadeState = 0;
        break;
    default: break;
    }
}

// The recorded sides take the looks of the current team data: the team id
// of each side is the one its side was set up with. The players' records of
// the header (appearance, kit and captain) have the layout of the replay's
// own characters, which are rebuilt from them; they come with those
// characters (the replay borrows the live ones until then).
void demoReplayTitle::refreshLooks()
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr)
        return;
    const datmanTeamInfo* info = datmanTeamInfoGet();
    for (std::uint32_t side = 0; side < 2; ++side) {
        const datmanSideRecord* r = info != nullptr ? info->sides[side] : nullptr;
        if (r != nullptr)
            datmanPut32(store->record + game::kReplaySnapshotTeams + game::kReplaySnapshotTeamSize * side,
                        static_cast<std::uint32_t>(static_cast<std::int32_t>(r->givenTeamId)));
    }
    demoTitleRefreshPlayerLooks(store->record);
}
