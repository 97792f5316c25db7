// The recorders' frames: capturing every registered record's state into a
// frame and putting a frame back; the records that sit beside the slots
// (the records snapshot and the team statistics); the link's header and
// the recorders' queue capacity.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>

#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/camera/gameCameraDirectorRetry.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameRecordSnapshot.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/records/gameRetryExtra.h"
#include "prg/game/records/gameRetryOfficialWork.h"
#include "prg/game/records/gameRetryPlayerWork.h"
#include "prg/game/records/gameRetryTeamPlan.h"
#include "prg/game/replay/gameReplayRetry.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

constexpr std::uint32_t kEntryHead = 8;  // u32 place, u32 length
// Places of the records beside the slots inside a frame's second buffer.
constexpr std::uint32_t kPlaceLinkObject = 3;
// The team statistics' record interface (special slot 2).
constexpr std::uint32_t kPlaceTeamStats = 2;
// The running state of the motion channel whose record is in slot n sits
// at place kPlaceRunning + n. The channel record is what replays exchange
// and leaves out what the channel and its animation player carry between
// frames (the look's limits and rates on their way, the pose a blend
// starts from, the posed bones); without it a put-back frame plays on
// differently from its first frame.
constexpr std::uint32_t kPlaceRunning = 0x1000;

// A player's work fields that his image leaves out (the opponent he marks,
// the marking block's threat level, the meeting of the ball, the
// goalkeeper's work, ...) carry from frame to frame too: they sit at place
// kPlaceWork + n for the player whose record is in slot n.
constexpr std::uint32_t kPlaceWork = 0x2000;

// A team plan's status arrays (what its image leaves out) sit at place
// kPlacePlan + n for the plan whose record is in slot n.
constexpr std::uint32_t kPlacePlan = 0x3000;

// A linesman's own signal bytes sit at place kPlaceLinesman + n for the
// linesman whose body's record is in slot n.
constexpr std::uint32_t kPlaceLinesman = 0x6000;

// The replay's rings, recorder and kept fields (what a later replay
// reads) sit at this place.
constexpr std::uint32_t kPlaceReplay = 0x4000;

// The camera director's clock, rules, close-ups and script inputs (what a
// cut-scene's shot goes on from) sit at this place.
constexpr std::uint32_t kPlaceDirector = 0x5000;

// What a record's owner keeps beside its image (gameRetryExtra) sits at
// place kPlaceExtra + n for the record in slot n.
constexpr std::uint32_t kPlaceExtra = 0x7000;

gameRetryExtra* extraOf(const snapshotBase* record)
{
    return const_cast<gameRetryExtra*>(dynamic_cast<const gameRetryExtra*>(record));
}

gameAiTeamPlan* teamPlan(const snapshotBase* record)
{
    return const_cast<gameAiTeamPlan*>(dynamic_cast<const gameAiTeamPlan*>(record));
}

game::Player* markingPlayer(const snapshotBase* record)
{
    return const_cast<game::Player*>(dynamic_cast<const game::Player*>(record));
}

gameAnime* runningChannel(const snapshotBase* record)
{
    const auto* c = dynamic_cast<const gameAnimeSnapshot*>(record);
    return c != nullptr ? c->anime2 : nullptr;
}

// A channel's running image: u32 length of its animation player's image
// (0 without a player), that image, then the channel's own look and hand
// bytes that its record leaves out (glance kind, grips, grip flags and
// hand states) and its model's visible byte. The next evaluation reads
// the model's byte (a hidden figure keeps a motion started but not yet
// shown pending); the channel sets it from its own visible byte only
// after that evaluation, and a replay ended by the put-back leaves the
// byte it found when the replay began.
constexpr std::uint32_t kChannelBytes = 8;

bool appendRunning(std::vector<std::uint8_t>& out, std::uint32_t slot, const gameAnime& c)
{
    std::vector<std::uint8_t> image;
    std::uint8_t visible = static_cast<std::uint8_t>(c.model != nullptr ? c.model->visible : 0);
    try {
        // A channel a replay on screen has borrowed goes on, after the
        // replay, from what the replay gives back.
        if (const std::vector<std::uint8_t>* kept = game::gameReplayRetryBorrowedRunning(&c, &visible))
            image = *kept;
        else if (c.player != nullptr)
            c.player->saveRunning(image);
        const std::uint32_t n = 4 + static_cast<std::uint32_t>(image.size()) + kChannelBytes;
        const std::size_t at = out.size();
        out.resize(at + kEntryHead + n, 0);
        std::uint8_t* p = out.data() + at;
        gamePutLe32(p, kPlaceRunning + slot);
        gamePutLe32(p + 4, n);
        gamePutLe32(p + 8, static_cast<std::uint32_t>(image.size()));
        if (!image.empty())
            std::memcpy(p + 12, image.data(), image.size());
        std::uint8_t* b = p + 12 + image.size();
        const std::uint8_t bytes[kChannelBytes] = {c.glanceKind,      c.handGrip[0],  c.handGrip[1], c.handGripFlag[0],
                                                   c.handGripFlag[1], c.handState[0], c.handState[1], visible};
        std::memcpy(b, bytes, kChannelBytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Takes a running image back; one whose lengths do not add up, or whose
// player image the player refuses, changes nothing.
void loadRunning(gameAnime& c, std::uint32_t n, const std::uint8_t* image)
{
    if (n < 4 + kChannelBytes)
        return;
    const std::uint32_t k = gameLe32(image);
    if (k != n - 4 - kChannelBytes)
        return;
    if (k != 0 && (c.player == nullptr || !c.player->loadRunning(image + 4, k)))
        return;
    const std::uint8_t* b = image + 4 + k;
    c.glanceKind = b[0];
    c.handGrip[0] = b[1];
    c.handGrip[1] = b[2];
    c.handGripFlag[0] = b[3];
    c.handGripFlag[1] = b[4];
    c.handState[0] = b[5];
    c.handState[1] = b[6];
    if (c.model != nullptr)
        c.model->visible = b[7];
}

bool append(std::vector<std::uint8_t>& out, std::uint32_t place, const snapshotBase* record)
{
    const std::uint32_t n = record->size();
    const std::size_t at = out.size();
    try {
        out.resize(at + kEntryHead + n, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    gamePutLe32(out.data() + at, place);
    gamePutLe32(out.data() + at + 4, n);
    if (n == 0)
        return true;
    // While a replay is on screen the motion channels and the view record
    // it borrowed show the replay; the match's own are what it keeps to
    // give back.
    const std::vector<std::uint8_t>* kept = nullptr;
    if (const gameAnime* c = runningChannel(record))
        kept = game::gameReplayRetryBorrowedRecord(c);
    else if (record == gameCameraViewHolder())
        kept = game::gameReplayRetryBorrowedView();
    if (kept != nullptr && kept->size() == n)
        std::memcpy(out.data() + at + kEntryHead, kept->data(), n);
    else
        record->save(out.data() + at + kEntryHead);
    return true;
}

// Walks the entries of a buffer; false when an entry runs past its end.
template <typename F>
bool walk(const std::vector<std::uint8_t>& in, F&& each)
{
    std::size_t at = 0;
    while (at < in.size()) {
        if (in.size() - at < kEntryHead)
            return false;
        const std::uint32_t place = gameLe32(in.data() + at);
        const std::uint32_t n = gameLe32(in.data() + at + 4);
        if (in.size() - at - kEntryHead < n)
            return false;
        each(place, n, in.data() + at + kEntryHead);
        at += kEntryHead + n;
    }
    return true;
}

snapshotBase* besideRecord(const gameRetryRecorder& r, std::uint32_t place)
{
    if (place < 3)
        return place == 1 ? nullptr : r.special[place];
    return place == kPlaceLinkObject ? r.linkObject : nullptr;
}

}  // namespace

gameRetryRecorder* gameRetryActiveRecorder()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->retryLink == nullptr)
        return nullptr;
    return m->retryLink->recorders[gameStoppedFlag() ? 1 : 0];
}

bool gameRetryCapture(gameRetryRecorder* r)
{
    if (r == nullptr)
        return false;
    gameRetryFrame f;
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (r->slots[i] != nullptr && !append(f.slots, i, r->slots[i]))
            return false;
    for (std::uint32_t place = 0; place <= kPlaceLinkObject; ++place)
        if (const snapshotBase* b = besideRecord(*r, place); b != nullptr && !append(f.beside, place, b))
            return false;
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const gameAnime* c = runningChannel(r->slots[i]); c != nullptr && !appendRunning(f.beside, i, *c))
            return false;
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const game::Player* p = markingPlayer(r->slots[i])) {
            try {
                const std::size_t at = f.beside.size();
                f.beside.resize(at + kEntryHead, 0);
                gameRetryPlayerWorkSave(*p, f.beside);
                gamePutLe32(f.beside.data() + at, kPlaceWork + i);
                gamePutLe32(f.beside.data() + at + 4, static_cast<std::uint32_t>(f.beside.size() - at - kEntryHead));
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const gameRetryExtra* x = extraOf(r->slots[i])) {
            try {
                const std::size_t at = f.beside.size();
                f.beside.resize(at + kEntryHead, 0);
                x->saveExtra(f.beside);
                gamePutLe32(f.beside.data() + at, kPlaceExtra + i);
                gamePutLe32(f.beside.data() + at + 4, static_cast<std::uint32_t>(f.beside.size() - at - kEntryHead));
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const gameAiTeamPlan* plan = teamPlan(r->slots[i])) {
            try {
                const std::size_t at = f.beside.size();
                f.beside.resize(at + kEntryHead, 0);
                gameRetryPlanStatusSave(*plan, f.beside);
                gamePutLe32(f.beside.data() + at, kPlacePlan + i);
                gamePutLe32(f.beside.data() + at + 4, static_cast<std::uint32_t>(f.beside.size() - at - kEntryHead));
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const game::Linesman* l = gameRetryLinesmanOf(markingPlayer(r->slots[i]))) {
            try {
                const std::size_t at = f.beside.size();
                f.beside.resize(at + kEntryHead, 0);
                gameRetryLinesmanSave(*l, f.beside);
                gamePutLe32(f.beside.data() + at, kPlaceLinesman + i);
                gamePutLe32(f.beside.data() + at + 4, kRetryLinesmanBytes);
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
    if (const game::Manager* m = game::Manager::current(); m != nullptr && m->recorder != nullptr) {
        try {
            const std::size_t at = f.beside.size();
            f.beside.resize(at + kEntryHead, 0);
            if (!game::gameReplayRetrySave(m, f.beside))
                return false;
            gamePutLe32(f.beside.data() + at, kPlaceReplay);
            gamePutLe32(f.beside.data() + at + 4, static_cast<std::uint32_t>(f.beside.size() - at - kEntryHead));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    if (game::Manager::current() != nullptr) {
        try {
            const std::size_t at = f.beside.size();
            f.beside.resize(at + kEntryHead, 0);
            if (!gameCameraDirectorRetrySave(f.beside))
                return false;
            gamePutLe32(f.beside.data() + at, kPlaceDirector);
            gamePutLe32(f.beside.data() + at + 4, static_cast<std::uint32_t>(f.beside.size() - at - kEntryHead));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    try {
        f.log.resize(gameEventLogSnapshotSize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    gameEventLogSave(f.log.data());
    const std::uint32_t keep = std::max<std::uint32_t>(r->capacity, 1);
    while (r->queue.size() >= keep)
        r->queue.erase(r->queue.begin());
    r->queue.push_back(std::move(f));
    ++r->current;
    return true;
}

bool gameRetryRestore(gameRetryRecorder* r, const gameRetryFrame& f)
{
    if (r == nullptr)
        return false;
    // Check the whole frame before anything changes.
    auto placeOk = [](std::uint32_t, std::uint32_t, const std::uint8_t*) {};
    if (!walk(f.slots, placeOk) || !walk(f.beside, placeOk) ||
        (!f.log.empty() && f.log.size() != gameEventLogSnapshotSize))
        return false;
    // A replay on screen belongs to the moment left behind; it gives its
    // borrowed characters back before their records are loaded.
    game::gameReplayRetryEndReplay(game::Manager::current());
    walk(f.slots, [r](std::uint32_t place, std::uint32_t n, const std::uint8_t* image) {
        if (place < kGameRetrySlots && r->slots[place] != nullptr)
            r->slots[place]->load(n, image);
    });
    walk(f.beside, [r](std::uint32_t place, std::uint32_t n, const std::uint8_t* image) {
        if (place == kPlaceReplay) {
            game::gameReplayRetryLoad(game::Manager::current(), image, n);
            return;
        }
        if (snapshotBase* b = besideRecord(*r, place))
            b->load(n, image);
    });
    if (!f.log.empty())
        gameEventLogLoad(f.log.data());
    // A player's after-load step turns his channel to his facing; the
    // channel's own record has just brought back the angle it had, which a
    // cut-scene or a motion may have turned away from the facing: it stays.
    std::uint16_t angles[kGameRetrySlots] = {};
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const gameAnime* c = runningChannel(r->slots[i]))
            angles[i] = c->f.angle;
    for (snapshotBase* s : r->slots)
        if (s != nullptr)
            s->onRestored();
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (gameAnime* c = runningChannel(r->slots[i]))
            c->setAngle(angles[i]);
    for (std::uint32_t place = 0; place <= kPlaceLinkObject; ++place)
        if (snapshotBase* b = besideRecord(*r, place))
            b->onRestored();
    // The records' after-load step rebuilt the team statistics from the
    // log, which holds no player ratings: the frame's own blocks go back
    // over it (the counts agree, the ratings come back).
    walk(f.beside, [r](std::uint32_t place, std::uint32_t n, const std::uint8_t* image) {
        if (place == kPlaceTeamStats)
            if (snapshotBase* b = besideRecord(*r, place))
                b->load(n, image);
    });
    // The records were made between two frames: what the put-back queued
    // for evaluation goes, and the channels' images queue again the players
    // that waited then (a motion started after that frame's flush is taken
    // up at the next one, not before).
    if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
        u->dropQueued();
    // Last, once nothing else moves them: the channels and their animation
    // players go on from where they stood (an image made for other
    // skeletons is refused whole).
    walk(f.beside, [r](std::uint32_t place, std::uint32_t n, const std::uint8_t* image) {
        if (place >= kPlaceLinesman && place - kPlaceLinesman < kGameRetrySlots) {
            if (game::Linesman* l = gameRetryLinesmanOf(markingPlayer(r->slots[place - kPlaceLinesman])))
                gameRetryLinesmanLoad(*l, image, n);
            return;
        }
        if (place >= kPlaceExtra && place - kPlaceExtra < kGameRetrySlots) {
            if (gameRetryExtra* x = extraOf(r->slots[place - kPlaceExtra]))
                x->loadExtra(image, n);
            return;
        }
        if (place >= kPlacePlan && place - kPlacePlan < kGameRetrySlots) {
            if (gameAiTeamPlan* plan = teamPlan(r->slots[place - kPlacePlan]))
                gameRetryPlanStatusLoad(*plan, image, n);
            return;
        }
        if (place >= kPlaceWork && place - kPlaceWork < kGameRetrySlots) {
            if (game::Player* p = markingPlayer(r->slots[place - kPlaceWork]))
                gameRetryPlayerWorkLoad(*p, image, n);
            return;
        }
        if (place < kPlaceRunning || place - kPlaceRunning >= kGameRetrySlots)
            return;
        if (gameAnime* c = runningChannel(r->slots[place - kPlaceRunning]))
            loadRunning(*c, n, image);
    });
    // The camera records' loads may switch cameras, which resets the
    // director: its own state goes back after them.
    walk(f.beside, [](std::uint32_t place, std::uint32_t n, const std::uint8_t* image) {
        if (place == kPlaceDirector)
            gameCameraDirectorRetryLoad(image, n);
    });
    // Last, a replay that was on screen goes on where it stood, borrowing
    // the characters and the view as they have just been put back.
    walk(f.beside, [](std::uint32_t place, std::uint32_t n, const std::uint8_t* image) {
        if (place == kPlaceReplay)
            game::gameReplayRetryResume(game::Manager::current(), image, n);
    });
    return true;
}

// ------------------------------------------------------------ the link

// The records of the match records sit beside the slots of every new
// link's recorders; the recorders keep n / steps-per-second frames; the
// header is the template stamped now, with the current manager's mode
// bytes.
void gameRetryLinkSetUp(gameRetryLink* link)
{
    if (link == nullptr)
        return;
    gameRetryDataAttach(link);
    const std::uint32_t sps = std::max<std::uint32_t>(game::gameEnvironmentFrameRate(), 1);
    link->stepsPerSecond = sps;
    for (gameRetryRecorder* r : link->recorders)
        if (r != nullptr) {
            r->special[0] = &gameRecordSnapshotObject();
            r->special[2] = &gameTeamStatsSnapshotObject();
            r->capacity = (3 * sps + 600) / sps;
        }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::uint8_t modes[4] = {};
    if (const game::Manager* m = game::Manager::current())
        for (int i = 0; i < 4; ++i)
            modes[i] = m->state.status.byte(static_cast<std::uint32_t>(i));
    gameRetryHeaderFill(link->header, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, modes);
}
