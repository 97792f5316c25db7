// The crowd sound manager, the team chant loader and the ceremony songs.
#include "prg/gameSound/match/supporterManager.h"

#include <cmath>
#include <cstring>

#include "prg/game/gameEvent.h"
#include "prg/game/records/gameNotify.h"
#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/gameSound/match/sndMatchScripts.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/utility/sysRelocate.h"

namespace {

// Not an owner. Set by the constructor, and cleared in canEnd() or the destructor if it still
// points to that object.
supporterManager* gManager = nullptr;
sndChantLoader* gLoader = nullptr;

// Assembles the value byte by byte, so it needs no alignment and gives the same result on any host
// byte order.
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

constexpr std::uint8_t kStop = 1;
// Entries are start step, end step, stop flag and slot in supporterSongRecord::songs. In this list
// step 0 requests slots 0, 1 and 7; step 3 stops slot 1 and requests slots 2 and 3; slot 0 lasts
// until step 8. The array lengths are repeated as counts in songList().
const supporterSongEntry kSongs0[] = {{0, 8, kStop, 0}, {0, 3, kStop, 1}, {0, 1, 0, 7},  {3, 4, kStop, 2},
                                      {3, 4, 0, 3},     {5, 6, 0, 4},     {7, 8, kStop, 5}, {7, 8, 0, 8},
                                      {11, 12, 0, 7},   {12, 13, 0, 10}};
const supporterSongEntry kSongs12[] = {{0, 8, kStop, 0}, {0, 4, kStop, 1}, {0, 1, 0, 7},  {4, 5, kStop, 2},
                                       {4, 5, 0, 3},     {6, 7, 0, 4},     {8, 9, kStop, 5}, {8, 9, 0, 8},
                                       {12, 13, 0, 7},   {13, 14, 0, 10}};
const supporterSongEntry kSongs3[] = {{0, 6, kStop, 0}, {0, 3, kStop, 1}, {3, 4, kStop, 2}, {3, 4, 0, 6},
                                      {6, 7, kStop, 5}, {6, 7, 0, 8},     {7, 8, 0, 9},     {12, 13, 0, 7},
                                      {13, 14, 0, 10}};
const supporterSongEntry kSongs4[] = {{0, 4, kStop, 0}, {0, 1, kStop, 1}, {1, 2, kStop, 2}, {1, 2, 0, 3},
                                      {3, 4, 0, 4},     {9, 10, 0, 7},    {10, 11, 0, 10}};
const supporterSongEntry kSongs5[] = {{0, 6, kStop, 0}, {0, 3, kStop, 1}, {0, 1, 0, 7},  {3, 4, kStop, 2},
                                      {3, 4, 0, 3},     {5, 6, 0, 4},     {9, 10, 0, 7}, {10, 11, 0, 10}};

}  // namespace

// Weighs first by 0.7 and second by 0.3 as percentages, then cuts the result into four types. With
// first 60 and second 20: 0.42 + 0.06 = 0.48, times 4 is 1.92, truncated to type 1. Two values of
// 100 would give 4, hence the cap at 3.
std::int32_t supporterCrowdTypeOf(std::uint32_t first, std::uint32_t second)
{
    const float a = 0.3f * static_cast<float>(second) / 100.0f;
    const float b = 0.7f * static_cast<float>(first) / 100.0f;
    const std::int32_t t = static_cast<std::int32_t>((a + b) * 4.0f);
    return t > 3 ? 3 : t;
}

supporterManager* supporterManagerCurrent() { return gManager; }

// Falls back to type 3 when no manager is registered, which includes the time after canEnd() has
// returned true.
std::int32_t supporterCrowdType() { return gManager != nullptr ? gManager->crowdType : 3; }

// ------------------------------------------------------------ chant data

namespace {
struct ChantRequest : sysFileRequest {};
}  // namespace

sndChantData::sndChantData() = default;

sndChantData::~sndChantData()
{
    if (request != nullptr) {
        // On a result of 2 the request is handed to sysFileDropRequest and must not be deleted
        // here; otherwise this object releases the buffer and the request itself.
        if (request->cancel() == 2) {
            sysFileDropRequest(request);
        } else {
            request->releaseBuffer();
            delete request;
        }
        request = nullptr;
    }
}

bool sndChantData::start()
{
    // A second call while a request exists or after the data has settled starts no new read.
    if (request != nullptr || stateByte == 2)
        return true;
    request = new ChantRequest();
    if (!request->setup(sysFileIdSoundChants) || !request->startRead()) {
        delete request;
        request = nullptr;
        stateByte = 2;  // nothing to wait for: the table stays empty
        return false;
    }
    return true;
}

void sndChantData::take(const std::uint8_t* bytes, std::size_t size)
{
    // Works on a private copy, because state() releases the request's buffer right after this
    // call. At least one byte is allocated, so block is non-null even for an empty file.
    block.reset(new std::uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(block.get(), bytes, size);
    blockSize = size;
    // Cleared first: if the relocation fails or holds no item, the table stays empty and row()
    // answers false, yet the state still becomes 2.
    table = nullptr;
    rowCount = 0;
    sysRelocateHolder h;
    if (sysRelocateBlock(block.get(), blockSize, &h) && sysRelocateCount(&h) > 0) {
        auto* item = static_cast<const std::uint8_t*>(sysRelocateItem(&h, 0));
        if (item != nullptr) {
            const std::size_t at = static_cast<std::size_t>(item - block.get());
            std::size_t bytes = sysRelocateValue(&h, 0);
            // The stored size is cut to what is left of the block. With a 100-byte block, an item
            // at 20 and a stored size of 96, 80 bytes remain, which gives 10 rows of 8 bytes; an
            // incomplete last row is dropped.
            if (bytes > blockSize - at)
                bytes = blockSize - at;
            table = item;
            rowCount = static_cast<std::uint32_t>(bytes / 8);
        }
    }
    stateByte = 2;
}

// Has to be polled, since this call is what takes over a finished read and frees its request. A
// failed read also ends in state 2, with an empty table, so a waiting loader goes on.
std::uint8_t sndChantData::state()
{
    if (stateByte == 1 && request != nullptr && request->readState() == sysFileRequest::kDone) {
        if (!request->failed() && request->data != nullptr)
            take(request->data, request->dataSize);
        else
            stateByte = 2;
        request->releaseBuffer();
        delete request;
        request = nullptr;
    }
    return stateByte;
}

bool sndChantData::requestDone() { return request == nullptr || request->readState() == sysFileRequest::kDone; }

bool sndChantData::row(std::uint32_t n, std::uint32_t* key, std::uint32_t* count) const
{
    // On false the two outputs are left untouched, so the caller sets its own defaults. Row n
    // starts at byte 8n: for row 3 the key is at 24 and the count at 28.
    if (table == nullptr || n >= rowCount)
        return false;
    *key = le32(table + 8 * n);
    *count = le32(table + 8 * n + 4);
    return true;
}

// ------------------------------------------------------------ chant loader

sndChantLoader::sndChantLoader(std::int32_t type) : crowdType(type)
{
    gLoader = this;
    data = std::make_unique<sndChantData>();
    // The result is not needed here: a failed start sets state 2, and update() then carries on
    // with an empty table.
    data->start();
}

sndChantLoader::~sndChantLoader()
{
    if (gLoader == this)
        gLoader = nullptr;
}

void sndChantLoader::update()
{
    // States 1 to 3 fall through, so the call that sees the data ready also sets up the players
    // and may already step them.
    if (runState == 1) {
        if (data == nullptr || data->state() == 2)
            runState = 2;
        else
            return;
    }
    if (runState == 2) {
        for (int side = 0; side < 2; ++side) {
            std::uint32_t number = kSndSmallCrowdChant;
            // Crowd types 0 and 1 use the small crowd chant for both sides. Types 2 and 3 use the
            // team's number, with the small crowd chant again when it is negative.
            if (crowdType >= 2) {
                const std::int32_t n = sndMatchIn().teamChantNumber(side);
                number = n >= 0 ? static_cast<std::uint32_t>(n) : kSndSmallCrowdChant;
            }
            std::uint32_t key = 0;
            std::uint32_t count = 0;
            // A chant number past the table's rows has no songs.
            if (data == nullptr || !data->row(number, &key, &count))
                key = count = 0;
            chantNumber[side] = number;
            sndSongInit(&players[side], side, key, count, crowdType);
        }
        made = true;
        // Both players have been given their key and count, so the table can go. From here on
        // canEnd() sees a null pointer and has no file to wait for.
        data.reset();
        if (sndMatchOut().streamSlotBusy(5))
            sndMatchOut().streamFadeOut(5, 0);
        runState = 3;
    }
    const sndGameStats* s = sndGameStats::current();
    if (runState == 3 && s != nullptr && s->has(sndStat::kRunning)) {
        // The order matters: side 0 is stepped with the key side 1 returned in the previous step,
        // side 1 with the key side 0 has just returned.
        const std::int32_t k0 = sndSongStep(&players[0], lastKey[1]);
        const std::int32_t k1 = sndSongStep(&players[1], k0);
        lastKey[0] = k0;
        lastKey[1] = k1;
    }
}

bool sndChantLoader::canEnd()
{
    // Clearing made below means repeated polls stop the players once, and later chantStart() and
    // chantStop() calls return at once.
    if (made)
        for (sndSongPlayer& p : players)
            sndSongStop(&p);
    made = false;
    return data == nullptr || data->requestDone();
}

void sndChantLoader::chantStart()
{
    if (!made)
        return;
    const sndGameStats* s = sndGameStats::current();
    // One draw for both sides: 0 to 7 times the frame rate, so at 60 a draw of 5 gives a wait of
    // 300.
    const std::uint32_t delay = (sndMatchRandom() & 7) * static_cast<std::uint32_t>(sndMatchFps());
    for (sndSongPlayer& p : players) {
        // At half time or in a pause a start request instead clears playing, so the event that
        // asked for it is not remembered.
        if (s != nullptr && (s->has(sndStat::kHalfTime) || s->pauseByte == 1)) {
            p.playing = 0;
            continue;
        }
        // A channel that is still sounding keeps its wait unchanged; the delay is for a start out
        // of silence.
        if (!sndMatchOut().streamSlotBusy(p.channel))
            p.wait = static_cast<std::uint16_t>(delay);
        p.playing = 1;
    }
}

void sndChantLoader::chantStop()
{
    if (!made)
        return;
    for (sndSongPlayer& p : players) {
        // The fade goes out just for a player that was marked as playing and whose channel is
        // busy, so repeated stops do not restart it.
        if (p.playing != 0 && sndMatchOut().streamSlotBusy(p.channel))
            sndMatchOut().streamFadeOut(p.channel, 1000);
        p.playing = 0;
    }
}

void sndChantLoader::hold(bool on)
{
    for (sndSongPlayer& p : players) {
        // Fades on the change from free to held; a repeated hold(true) sends no second fade.
        // Releasing the hold changes the flag alone.
        if (on && !p.held && sndMatchOut().streamSlotBusy(p.channel))
            sndMatchOut().streamFadeOut(p.channel, 1000);
        p.held = on;
    }
}

// ------------------------------------------------------------ manager

supporterManager::supporterManager(std::int32_t m) : mode(m)
{
    gManager = this;
    // Bits 16-23 are the 0.7 share and bits 24-31 the 0.3 share. A value of 0x143C0000 gives 60
    // and 20, which makes crowd type 1.
    const std::uint32_t venue = sndMatchIn().venueSettings();
    crowdType = supporterCrowdTypeOf((venue >> 16) & 0xFF, (venue >> 24) & 0xFF);
    // In mode 4 chants stays null, which is why its users in this class test the pointer first.
    if (mode != 4)
        chants = std::make_unique<sndChantLoader>(crowdType);
    runState = 1;
}

supporterManager::~supporterManager()
{
    sndScriptSystemEnd();
    chants.reset();
    // A newer manager may have registered itself meanwhile; its pointer must survive the end of
    // this one.
    if (gManager == this)
        gManager = nullptr;
}

sysActor* supporterManagerCreate(sysActor* owner, std::int32_t mode)
{
    // These modes get no manager, so callers must accept null. Without an owner the new object is
    // attached to nothing, and the returned pointer is the caller's hold on it.
    if (mode == 5 || mode == 7 || mode == 8)
        return nullptr;
    auto* m = new supporterManager(mode);
    if (owner != nullptr)
        sysActor::attachTo(owner, m);
    return m;
}

bool supporterManager::canEnd()
{
    // Polled until the chant loader's file request is done; the manager stays registered while it
    // waits.
    if (chants != nullptr && !chants->canEnd())
        return false;
    if (gManager == this)
        gManager = nullptr;
    return true;
}

void supporterManager::update()
{
    const sndMatchOutput& out = sndMatchOut();
    if (runState == 1) {
        if (!out.bankLoaderIdle())
            return;
        runState = 2;
        // Indexed by crowd type: type 0 loads set 6, type 3 loads set 3.
        static const std::int32_t kSets[4] = {6, 5, 4, 3};
        out.loadBankSet(kSets[crowdType & 3]);
        runState = 3;
        // Leaves at once so that the loader's idle state is asked again in a later update, after
        // the load request has been made.
        return;
    }
    if (runState == 3) {
        if (!out.bankLoaderIdle())
            return;
        runState = 4;
    }
    const sndGameStats* s = sndGameStats::current();
    if (s == nullptr)
        return;
    if (runState == 4) {
        // The init hook fills the sound table through supporterCrowdType(), so this manager must
        // still be registered here; otherwise the table would be filled for type 3.
        sndScriptSystemStart([] { sndMatchSoundTableFill(supporterCrowdType()); }, sndScriptRun, nullptr);
        sndEntranceCrowdInit(crowdType);
        songs = supporterSongRecord{};
        runState = 5;
    }
    const bool entrance = s->has(sndStat::kEntrance);
    const bool ending = s->has(sndStat::kEndCeremony);
    // Entrance and end ceremony are served even when the match is not running. If both flags are
    // set, the entrance wins.
    if (!s->has(sndStat::kRunning) && !entrance && !ending)
        return;
    if (entrance) {
        sndEntranceCrowdStep(s->stepProgramme, s->step, true, crowdType);
    } else if (ending) {
        songStep();
    } else {
        sndScriptRun();
        if (chants != nullptr)
            chants->update();
    }
}

bool supporterManager::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    switch (message->code) {
    case kSndMsgReadyQuery:
        // Until the bank set has been loaded the answer is set to 0; afterwards the query's answer
        // is left as it came.
        if (runState <= 3)
            static_cast<sndReadyQuery*>(message)->answer = 0;
        break;
    case kSndMsgNotify:
        if (chants != nullptr)
            chantEvent(*static_cast<const gameEventNotify*>(message));
        break;
    case kSndMsgCeremony: {
        const auto* c = static_cast<const demoCeremonySwitch*>(message);
        if (c->flag != 0)
            break;
        // Ceremonies 0 and 6 end the entrance crowd, 1 ends the ceremony songs; a message with a
        // non-zero flag changes nothing.
        if (c->ceremony == 0 || c->ceremony == 6)
            sndEntranceCrowdStop();
        else if (c->ceremony == 1)
            songStop();
        break;
    }
    default:
        break;
    }
    return true;
}

void supporterManager::chantEvent(const gameEventNotify& n)
{
    const sndNotifyView v = sndNotifyDecode(n);
    const sndGameStats* s = sndGameStats::current();
    switch (v.kind) {
    case 2:
        // The low four bits decide: 0x10 leaves the chants alone, 0x11 stops them.
        if ((v.value & 0xF) != 0)
            chants->chantStop();
        break;
    case 5: case 6: case 8: case 10:
        chants->chantStop();
        break;
    case 12: {
        if (s == nullptr || !s->has(sndStat::kInPlay))
            break;
        gameNotifyReader r{n};
        // The reader moves on with each call, so these three values must be read in this order and
        // these widths before the touch entry.
        r.u8();
        r.u32();
        r.u8();
        const gameBallTouchEntry e = r.touch();
        const float kNear = 8079.00048828125f;
        // For type 3 the side does not matter: a touch near either end in x, and within 5160 of
        // the centre line in z, stops the chants.
        if (e.type == 3) {
            if (std::fabs(e.x) > kNear && std::fabs(e.z) < 5160.0f)
                chants->chantStop();
        } else if (e.type == 7 || e.type == 12) {
            chants->chantStart();
        } else if (e.type != 11 && e.type >= 1 && e.type <= 15) {
            // Mirrors x for side value 1 so that one test serves both sides: x = -9500 becomes
            // 9500 and stops the chants. Below 8079 in size they start. In between, such as 8500,
            // or far out on the negative side, they stay as they are.
            const float x = v.extra == 1 ? -e.x : e.x;
            if (x > 9264.0f)
                chants->chantStop();
            else if (std::fabs(x) < kNear)
                chants->chantStart();
        }
        break;
    }
    case 14:
        if (v.value == 0 || v.value == 2)
            chants->chantStart();
        else if (v.value == 3 || v.value == 5)
            chants->chantStop();
        break;
    case 25:
        if (v.value == 1 && v.extra == 1)
            chants->chantStart();
        break;
    default:
        break;
    }
}

const supporterSongEntry* supporterManager::songList(std::uint32_t programme, std::int32_t* count)
{
    // The counts must equal the array lengths, because songStep() and songStop() loop by them. An
    // unknown programme gives null and 0.
    switch (programme) {
    case 0: *count = 10; return kSongs0;
    case 1: case 2: *count = 10; return kSongs12;
    case 3: *count = 9; return kSongs3;
    case 4: *count = 7; return kSongs4;
    case 5: *count = 8; return kSongs5;
    default: *count = 0; return nullptr;
    }
}

void supporterManager::songStep()
{
    const sndGameStats* s = sndGameStats::current();
    if (s == nullptr)
        return;
    // After songStop() nothing is played until the step is back at 0. That call merely resets the
    // record; the songs are set up by the next one.
    if (songs.stopped != 0) {
        if (s->step == 0)
            songs = supporterSongRecord{};
        return;
    }
    if (songs.state == 0) {
        songs.list = songList(s->stepProgramme, &songs.count);
        if (songs.list == nullptr) {
            // Parks the record, so the list is not looked up again until the record is reset.
            songs.state = 255;
            return;
        }
        // The -1 is a placeholder: slot 1 is chosen below as row 34 or 35 from the ceremony
        // variant.
        static const std::int32_t kRows[7] = {0, -1, 74, 75, 76, 77, 73};
        for (int i = 0; i < 7; ++i) {
            const std::int32_t row = i == 1 ? (s->ceremonyVariant == 0 ? 34 : 35) : kRows[i];
            // Read by row and not from the filled table, so the songs do not depend on the table
            // being enabled.
            songs.songs[i] = sndMatchSoundRow(row, crowdType);
        }
        songs.songs[7] = 0x8C000025;
        songs.songs[8] = 0x8C000026;
        songs.songs[9] = 0x8C000027;
        songs.songs[10] = 0x8C00002E;
        songs.state = 1;
    }
    if (songs.state != 1)
        return;
    const sndMatchOutput& out = sndMatchOut();
    for (std::int32_t i = 0; i < songs.count; ++i) {
        const supporterSongEntry& e = songs.list[i];
        // Steps are compared for equality, so an entry starts or ends when a call sees exactly
        // that step. An entry without the stop flag is just marked as not playing at its end, and
        // no stop request is sent for its sound.
        if (songs.playing[i] && e.end == s->step) {
            songs.playing[i] = false;
            if (e.stop != 0)
                out.stopRequest(songs.songs[e.slot]);
        } else if (!songs.playing[i] && e.start == s->step) {
            songs.playing[i] = true;
            out.request(songs.songs[e.slot]);
        }
    }
}

void supporterManager::songStop()
{
    // Nothing has been requested yet, so marking the record is enough to keep songStep() from
    // starting.
    if (songs.list == nullptr) {
        songs.stopped = 1;
        return;
    }
    if (songs.stopped != 0)
        return;
    const sndMatchOutput& out = sndMatchOut();
    for (std::int32_t i = 0; i < songs.count; ++i) {
        // Sent for all entries of the list, whether marked as playing or not. This also covers
        // sounds whose entry ended without a stop request.
        out.stopRequest(songs.songs[songs.list[i].slot]);
        songs.playing[i] = false;
    }
    // Must follow the stops, since slot 0 is among them: the sound of row 0 is requested again and
    // goes on after the songs.
    out.request(songs.songs[0]);
    songs.stopped = 1;
}
