// What the replay shows of the characters: each borrowed motion channel is
// put at its recorded place and facing and started on the frame's recorded
// motion, then given back exactly as the match left it.
#include <cmath>
#include <mutex>
#include <new>
#include <unordered_set>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmReleaseHook.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

anmPoseSet* poseSetOf(anmPlayer* p, std::uint32_t k) { return k == 0 ? p->bodyPoseSet() : p->partPoseSet(k - 1); }

// The channels that keep a borrowed character's motion record to put back.
// A scene may swap an archive slot while the replay holds the characters:
// the copy of a freed record is dropped, as the live channel drops its own,
// so that the put-back never hands the match a record of freed data.
struct SavedHolders {
    std::mutex lock;
    std::unordered_set<ReplayPlayerChannel*> channels;
};

SavedHolders& savedHolders()
{
    static SavedHolders h;
    return h;
}

void savedRecordReleased(const anmMotion* motion)
{
    SavedHolders& h = savedHolders();
    std::lock_guard<std::mutex> g(h.lock);
    for (ReplayPlayerChannel* c : h.channels)
        if (c->saved.motionRecord == motion)
            c->saved.motionRecord = nullptr;
}

void holdSavedRecord(ReplayPlayerChannel* c)
{
    SavedHolders& h = savedHolders();
    std::lock_guard<std::mutex> g(h.lock);
    if (h.channels.insert(c).second)
        anmAddMotionReleaseHook(&savedRecordReleased);
}

void dropSavedRecord(ReplayPlayerChannel* c)
{
    SavedHolders& h = savedHolders();
    std::lock_guard<std::mutex> g(h.lock);
    h.channels.erase(c);
}

}  // namespace

// The release puts the borrowed channel back; at the end of a match the
// live characters may be gone before the replay manager, so the destructor
// leaves them alone.
ReplayPlayerChannel::~ReplayPlayerChannel()
{
    dropSavedRecord(this);
    if (owned && anime != nullptr) {
        anime->release();
        delete anime;
    }
}

void ReplayPlayerChannel::saveBorrowed()
{
    if (anime == nullptr || saved.taken)
        return;
    try {
        saved.record.assign(gameAnimeRecordSize, 0);
        anime->saveRecord(saved.record.data());
        saved.running.clear();
        if (anime->player != nullptr)
            anime->player->saveRunning(saved.running);
    } catch (const std::bad_alloc&) {
        // Without a copy to put back the character is not posed at all.
        saved.record.clear();
        saved.running.clear();
        return;
    }
    if (anime->model != nullptr) {
        const zqVec4 p = anime->model->positionGame();
        saved.position[0] = p.x;
        saved.position[1] = p.y;
        saved.position[2] = p.z;
        saved.position[3] = 1.0f;
        const zqQuaternion& q = anime->model->rotation;
        saved.rotation[0] = q.x;
        saved.rotation[1] = q.y;
        saved.rotation[2] = q.z;
        saved.rotation[3] = q.w;
        saved.modelVisible = anime->model->visible;
    }
    saved.motionRecord = anime->motionRecord;
    holdSavedRecord(this);
    if (anime->player != nullptr)
        for (std::uint32_t k = 0; k < 4; ++k) {
            const anmPoseSet* set = poseSetOf(anime->player, k);
            Saved::Set& to = saved.sets[k];
            to.present = set != nullptr;
            if (set == nullptr)
                continue;
            for (std::uint32_t b = 0; b < anmPoseSet::kSlots; ++b) {
                const anmPoseBuffer* from = set->buffer(b);
                to.tags[b].tagData = from->tagData;
                to.tags[b].tagMirrored = from->tagMirrored;
                to.tags[b].tagTime = from->tagTime;
            }
            to.source = set->blendSource();
            to.evaluated = set->evaluated();
        }
    saved.taken = true;
}

// The put-back is that of a retried frame: the channel's record, then the
// animation player's running image (with its posed skeletons and its place
// in the updater's queue) and what its pose sets had sampled. The record's
// load has the animation layer evaluate whatever waits in its queue: the
// replay manager sets the queue aside meanwhile (releaseChannels).
void ReplayPlayerChannel::restoreBorrowed()
{
    if (anime == nullptr || !saved.taken)
        return;
    if (anime->model != nullptr) {
        anime->model->setPositionGame(saved.position[0], saved.position[1], saved.position[2]);
        anime->model->setRotation(zqQuaternion{saved.rotation[0], saved.rotation[1], saved.rotation[2], saved.rotation[3]});
        anime->model->visible = saved.modelVisible;
    }
    anime->loadRecord(static_cast<std::uint32_t>(saved.record.size()), saved.record.data());
    if (anime->player != nullptr && !saved.running.empty() &&
        anime->player->loadRunning(saved.running.data(), saved.running.size()))
        for (std::uint32_t k = 0; k < 4; ++k) {
            anmPoseSet* set = poseSetOf(anime->player, k);
            const Saved::Set& from = saved.sets[k];
            if (set == nullptr || !from.present)
                continue;
            for (std::uint32_t b = 0; b < anmPoseSet::kSlots; ++b) {
                anmPoseBuffer* to = set->buffer(b);
                to->tagData = from.tags[b].tagData;
                to->tagMirrored = from.tags[b].tagMirrored;
                to->tagTime = from.tags[b].tagTime;
            }
            set->setBlendSource(from.source);
            set->setEvaluated(from.evaluated);
        }
    anime->motionRecord = saved.motionRecord;
    dropSavedRecord(this);
    saved = Saved{};
}

void gameReplayShowCharacter(ReplayPlayerChannel* c, bool on)
{
    if (c == nullptr || !c->posable())
        return;
    c->anime->f.visible = on ? 1 : 0;
    if (c->anime->model != nullptr)
        c->anime->model->visible = on ? 1 : 0;
}

void gameReplayPoseCharacter(ReplayPlayerChannel* c, const ReplayNode* a, [[maybe_unused]] float fraction)
{
    if (c == nullptr || a == nullptr || a->frame == nullptr || c->entry < 0 ||
        c->entry >= static_cast<std::int32_t>(kDatmanReplayEntries))
        return;
    gameAnime* anime = c->anime;
    if (!c->posable() || !anime->isReady() || anime->model == nullptr)
        return;
    const std::uint8_t* block =
        a->frame + kDatmanReplayEntrySize * static_cast<std::uint32_t>(c->entry) + kDatmanReplayEntryStateBlock;
    const std::uint16_t motion = datmanReplayLe16(block + 20);
    const float seconds = datmanReplayLeFloat(block);
    const bool mirror = (datmanReplayLe16(block + 8) & 2u) != 0;
    anime->setPosition(c->position);
    anime->setAngle(c->facing);
    // A recorded motion outside the motion table, or a time that is not a
    // time, leaves the motion as it stands.
    if (motion < anmManager::kTableSize && std::isfinite(seconds) && seconds >= 0.0f && seconds < 3600.0f)
        anime->startMotionAt(motion, seconds * 60.0f, mirror, 0.0f, 0);
    anime->f.visible = 1;
    // Evaluated here and now, apart from the updater's queue: the queue may
    // hold live characters that the match left waiting, and they must stay
    // as they are.
    if (!anime->isReady())
        return;
    anime->syncPlayer();
    anime->model->visible = 1;
    if (anime->player != nullptr) {
        anime->player->poseChanged = 1;
        anime->player->evaluateNow(false);
    }
}

}  // namespace game

