#include "prg/draw/anm/anmPlayerUpdater.h"

#include "prg/draw/anm/anmPlayer.h"

std::uint64_t anmPlayerSlotsUsed = 0;
std::uint64_t anmPlayerQueuedMask = 0;

namespace {
anmPlayerUpdater* gUpdater = nullptr;
}  // namespace

anmPlayerUpdater* anmPlayerUpdater::instance()
{
    if (!gUpdater)
        gUpdater = new anmPlayerUpdater();
    return gUpdater;
}

anmPlayerUpdater* anmPlayerUpdater::peek() { return gUpdater; }

void anmPlayerUpdater::destroy()
{
    delete gUpdater;
    gUpdater = nullptr;
}

void anmPlayerUpdater::flushIfAny()
{
    if (gUpdater)
        gUpdater->flush();
}

void anmPlayerUpdater::enqueue(anmPlayer* player)
{
    if (!player)
        return;
    // A player without a slot has no bit in the mask; it remembers the frame
    // it was queued in, so it too is evaluated once a frame.
    const std::uint64_t bit = player->slot < anmPlayerSlots ? std::uint64_t{1} << player->slot : 0;
    if (bit != 0 ? (anmPlayerQueuedMask & bit) != 0 : player->queuedFrame == frame_)
        return;
    anmPlayerQueuedMask |= bit;
    player->queuedFrame = frame_;
    if (count_ >= kQueueSize)
        flush();
    queue_[count_++] = player;
}

void anmPlayerUpdater::flush()
{
    // A player evaluated here may flush again (attach, restore): take the
    // queue first so nothing is evaluated twice or lost.
    anmPlayer* taken[kQueueSize];
    const std::uint32_t n = count_;
    for (std::uint32_t i = 0; i < n; ++i)
        taken[i] = queue_[i];
    count_ = 0;
    for (std::uint32_t i = n; i-- > 0;)
        taken[i]->evaluateFrame();
}

std::vector<anmPlayer*> anmPlayerUpdater::setAside()
{
    std::vector<anmPlayer*> out(queue_, queue_ + count_);
    count_ = 0;
    return out;
}

void anmPlayerUpdater::putBack(const std::vector<anmPlayer*>& players)
{
    count_ = 0;
    for (anmPlayer* p : players)
        if (p != nullptr && count_ < kQueueSize)
            queue_[count_++] = p;
}

bool anmPlayerUpdater::holds(const anmPlayer* player) const
{
    for (std::uint32_t i = 0; i < count_; ++i)
        if (queue_[i] == player)
            return true;
    return false;
}

void anmPlayerUpdater::requeue(anmPlayer* player)
{
    if (!player || holds(player))
        return;
    if (count_ >= kQueueSize)
        flush();
    queue_[count_++] = player;
}

void anmPlayerUpdater::dropQueued()
{
    count_ = 0;
    endFrame();
}

void anmPlayerUpdater::endFrame()
{
    anmPlayerQueuedMask = 0;
    ++frame_;
}
