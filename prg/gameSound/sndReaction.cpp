/*
 * Sets off short crowd samples for a reaction by stepping 256 slots, one per table row.
 * sndReactionLoad turns a row into frame counts and a weighted sample list, sndReactionStart
 * rewinds the counters, and sndReactionStep ages each active slot and lets fire() roll for a
 * sample, which goes out through sndRequestWithParams. The load has to come before the start,
 * because it wipes the slot and its active flag. Methods that change the slots call each other
 * while holding sndLock, so that lock must be re-enterable.
 */
#include "prg/gameSound/sndReaction.h"

#include <algorithm>

#include "prg/gameSound/sndCue.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/sound/sds/zqdx9_process_snd.h"

namespace {

sndReactionSlot slots[kSndReactionSlots];
bool sequencerOn = false;
const sndReactionRow* installedTable = nullptr;

sndReactionSlot* slotAt(std::int32_t n) { return n >= 0 && n < kSndReactionSlots ? &slots[n] : nullptr; }

std::int32_t msFrames(std::int32_t ms) { return ms > 0 ? sndMsToFrames(ms) : 0; }

std::int32_t randomBelow(std::int32_t n)
{
    return n > 0 ? static_cast<std::int32_t>(sndRandom() % static_cast<std::uint32_t>(n)) : 0;
}

void fire(sndReactionSlot& s)
{
    // Counts attempts, before the roll; playCount goes up only for fires that got as far as a
    // request.
    ++s.fireCount;
    const sndReactionRow& row = s.row;
    if (!sndReactionRollPasses(randomBelow(100), s.currentChance))
        return;
    // Direction.
    std::int32_t direction = row.directionCentre;
    // A spread of 40 gives w = 72, so around a centre of 90 the result runs from 20 to 162 in
    // steps of 2.
    const std::int32_t w = row.directionSpread * 360 / 200;
    if (w > 0) {
        direction = row.directionCentre + w - 2 * randomBelow(w);
        if (direction < 0)
            direction += 360;
        else if (direction >= 360)
            direction -= 360;
    }
    direction = std::clamp(direction, 0, 359);
    // Volume.
    std::int32_t volume = 0;
    if (row.volumeSpread != 0) {
        // With a spread of 30 the cut c is 0..37, so a base volume of 110 lands between 109 and
        // 77. Spreads above 100 can cut by 128 or more, which counts as silence instead of going
        // negative.
        const std::int32_t c = randomBelow(100) * (row.volumeSpread * 127 / 100) / 100;
        volume = c >= 128 ? 0 : row.baseVolume * (127 - c) / 128;
    } else {
        volume = row.baseVolume * 127 / 128;
    }
    volume = static_cast<std::int32_t>(std::int64_t{volume} * s.fadeFactor / kSndReactionFadeOne);
    // Pan.
    std::int32_t pan = 0;
    if (row.panSpread != 0) {
        pan = randomBelow(100) * row.panSpread / 100;
        if (randomBelow(100) > 50)
            pan = -pan;
        pan = std::clamp(pan, -12, 12);
    }
    // Pick, never the same index twice in a row.
    std::int32_t n = randomBelow(s.totalWeight);
    // A repeat moves on one place and wraps at the end; with a total of 1 the only sample is
    // picked again.
    if (n == s.lastPick) {
        ++n;
        if (n >= s.totalWeight)
            n = 0;
    }
    s.lastPick = n;
    for (std::int32_t i = 0; i < s.listCount; ++i) {
        // The lists count as one long run: with weights 50 and 4, n = 52 skips the first list and
        // takes index 2 of the second.
        const sndReactionList& list = row.lists[s.listOrder[i]];
        if (n < list.weight) {
            sndRequestWithParams(list.ids[n], volume, direction, pan);
            ++s.playCount;
            return;
        }
        n -= list.weight;
    }
}

}  // namespace

const sndReactionRow* sndReactionTable()
{
    return installedTable != nullptr ? installedTable : sndReactionDesignedTable();
}

void sndReactionSetTable(const sndReactionRow* rows)
{
    zqLockGuard hold(sndLock());
    // Loaded slots hold copies of their rows, so a new table reaches a slot only at its next load;
    // until then the copies still point at the old table's id arrays.
    installedTable = rows;
}

bool sndReactionRollPasses(std::int32_t roll, std::int32_t chance)
{
    // A chance of 90 passes rolls 6..94, a chance of 100 fails only roll 0, and chances 0 and 1
    // never pass.
    return 50 - chance / 2 < roll && roll < 50 + chance / 2;
}

void sndReactionLoad(std::int32_t slot, std::int32_t percent)
{
    zqLockGuard hold(sndLock());
    sndReactionSlot* s = slotAt(slot);
    if (s == nullptr)
        return;
    *s = sndReactionSlot{};
    s->row = sndReactionTable()[slot];
    s->chanceLevel = percent * s->row.chance / 100;
    s->delayFrames = msFrames(s->row.delayMs);
    s->durationFrames = msFrames(s->row.durationMs);
    s->intervalFrames = msFrames(s->row.intervalMs);
    if (s->row.fadeMs >= 1) {
        s->fadeOn = true;
        // At least one frame, since the next line divides by it. 60 frames give a step of 2184,
        // which adds up to 131040, so sndReactionStep sets the exact full value at the end.
        s->fadeFrames = std::max(1, msFrames(s->row.fadeMs));
        s->fadeStep = kSndReactionFadeOne / s->fadeFrames;
    }
    for (std::int32_t i = 0; i < kSndReactionLists; ++i) {
        const sndReactionList& list = s->row.lists[i];
        if (list.ids == nullptr || list.weight <= 0)
            continue;
        s->listOrder[s->listCount++] = i;
        // A total that stays 0 marks a slot without samples, which sndReactionStep passes over.
        s->totalWeight += list.weight;
    }
    for (std::int32_t i = 0; i < kSndReactionEnvelopeSteps; ++i) {
        s->envelopeChance[i] = s->chanceLevel * s->row.envelope[i] / 100;
        // 600 frames give ends at 18, 36 and so on up to 576; below 32 frames they are all 0 and
        // the chance goes straight to the last step.
        s->envelopeThreshold[i] = (i + 1) * (s->durationFrames / kSndReactionEnvelopeSteps);
    }
}

std::int32_t sndReactionStart(std::int32_t slot)
{
    zqLockGuard hold(sndLock());
    if (slot < 0 || slot >= kSndReactionSlots)
        return -2;
    sndReactionSlot& s = slots[slot];
    if (s.active)
        return -1;
    s.fireNow = true;
    s.elapsed = 0;
    s.intervalCounter = 0;
    s.envelopeStep = 0;
    s.fireCount = 0;
    s.playCount = 0;
    s.delayCounter = 0;
    s.currentChance = s.row.envelopeMode != 0 ? s.chanceLevel * s.row.envelope[0] / 100 : s.chanceLevel;
    s.fadeCounter = 0;
    s.fadeFactor = s.fadeOn ? 0 : kSndReactionFadeOne;
    s.active = true;
    return 1;
}

void sndReactionRestart(std::int32_t slot, std::int32_t percent)
{
    zqLockGuard hold(sndLock());
    sndReactionSlot* s = slotAt(slot);
    // The switch is tested here and not in the step, so turning it off keeps reactions from
    // starting while running slots play out.
    if (!sequencerOn || s == nullptr)
        return;
    s->active = false;
    sndReactionLoad(slot, percent);
    sndReactionStart(slot);
}

void sndReactionLoadAll()
{
    zqLockGuard hold(sndLock());
    for (std::int32_t n = 0; n < kSndReactionSlots; ++n)
        sndReactionLoad(n, 100);
}

void sndReactionAllOff()
{
    zqLockGuard hold(sndLock());
    for (sndReactionSlot& s : slots)
        s.active = false;
}

void sndReactionSetOn(bool on)
{
    zqLockGuard hold(sndLock());
    sequencerOn = on;
}

bool sndReactionOn()
{
    zqLockGuard hold(sndLock());
    return sequencerOn;
}

void sndReactionStep()
{
    zqLockGuard hold(sndLock());
    if (sndShared().paused)
        return;
    for (sndReactionSlot& s : slots) {
        if (!s.active || s.totalWeight <= 0)
            continue;
        if (s.delayCounter != -1) {
            ++s.delayCounter;
            if (s.delayCounter < s.delayFrames)
                continue;
            s.delayCounter = -1;
        }
        if (s.row.continuous == 0) {
            ++s.elapsed;
            // Time counts only after the delay, so the duration excludes it; a duration of 0 ends
            // the slot before its first fire.
            if (s.elapsed >= s.durationFrames) {
                s.active = false;
                continue;
            }
            if (s.row.envelopeMode != 0) {
                while (s.envelopeStep < kSndReactionEnvelopeSteps && s.envelopeThreshold[s.envelopeStep] < s.elapsed) {
                    ++s.envelopeStep;
                    if (s.envelopeStep < kSndReactionEnvelopeSteps)
                        s.currentChance = s.envelopeChance[s.envelopeStep];
                }
            }
        }
        if (s.fadeOn && s.fadeCounter < s.fadeFrames) {
            ++s.fadeCounter;
            s.fadeFactor += s.fadeStep;
            if (s.fadeCounter >= s.fadeFrames)
                s.fadeFactor = kSndReactionFadeOne;
        }
        if (s.fireNow) {
            fire(s);
            s.fireNow = false;
        }
        // Counts from the same step as the first fire: an interval of 9 frames fires on steps 1, 9
        // and 18.
        ++s.intervalCounter;
        if (s.intervalCounter >= s.intervalFrames) {
            fire(s);
            s.intervalCounter = 0;
        }
    }
}

void sndReactionTrigger(std::uint32_t id)
{
    zqLockGuard hold(sndLock());
    if (sndClassify(id) != 1)
        return;
    sdFadeBlock record;
    sndCueReactionControl(id, &record);
    if (record.fadeKind == 1) {
        for (sndReactionSlot& s : slots)
            if (s.row.interruptible != 0)
                s.active = false;
    }
    const sndReactionRow* table = sndReactionTable();
    for (std::int32_t n = 0; n < kSndReactionSlots; ++n)
        if (table[n].trigger != 0 && table[n].trigger == id)
            sndReactionRestart(n, 100);
}

void sndReactionSetBaseLevel(std::uint32_t baseCue, std::int32_t percent)
{
    zqLockGuard hold(sndLock());
    const std::uint32_t trigger = 0x8C000000 + baseCue;
    // Only active slots, so a variant can weaken a running reaction but not begin one; delay,
    // duration and envelope start again.
    for (std::int32_t n = 0; n < kSndReactionSlots; ++n)
        if (slots[n].active && slots[n].row.trigger == trigger)
            sndReactionRestart(n, percent);
}

const sndReactionSlot* sndReactionSlotGet(std::int32_t slot) { return slotAt(slot); }

void sndRequestWithParams(std::uint32_t id, std::int32_t volume, std::int32_t direction, std::int32_t pan)
{
    zqLockGuard hold(sndLock());
    // The filter can reach sndReactionTrigger, so a sample id that is also a trigger would restart
    // slots in the middle of a step.
    id = sndRequestFilter(id);
    if (sndClassify(id) != 1)
        return;
    const std::uint32_t p1 = (static_cast<std::uint32_t>(volume) << 16) + static_cast<std::uint32_t>(direction);
    // A negative pan wraps into the upper half: -5 gives 0xFFFB0001.
    const std::uint32_t p2 = static_cast<std::uint32_t>(pan) * 65536u + 1u;
    sndServerCommand(id, p1, p2, 0);
}
