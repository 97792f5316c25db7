// Supporter song players, ambience, crowd cues and the entrance crowd.
#include "prg/gameSound/match/sndCrowdHelpers.h"

#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/sndMatchScripts.h"

namespace {

// Runs the supporters' sound as free functions over shared records: a volume for each of channels
// 4 and 5, one ambience and one entrance crowd. Song players belong to the caller: sndSongInit
// resets one, and repeated sndSongStep calls take it through picking, playing and fading.
// sndAmbienceSelect must set the ids before sndAmbienceStep adds layers or sndAmbienceStartLoop
// starts the loop. The entrance crowd likewise needs its init before its steps, and after a stop
// it can set itself up again.
std::int32_t gVolume[2] = {100, 100};
sndAmbienceState gAmbience;
sndEntranceCrowd gEntrance;

// Crowd volume of channels 4 and 5 by crowd size.
const std::int32_t kVolumes[4][2] = {{0, 0}, {60, 60}, {80, 55}, {95, 65}};

void setVolume(std::int32_t channel, std::int32_t percent)
{
    if (channel != 4 && channel != 5)
        return;
    // Kept here as well as sent, so sndSongCrowdVolume can report it later.
    gVolume[channel - 4] = percent;
    sndMatchOut().ambienceSetLevel(channel, percent);
}

bool replayShown()
{
    const sndGameStats* s = sndGameStats::current();
    return s != nullptr && s->has(sndStat::kReplay) && sndMatchIn().replayPlaying();
}

}  // namespace

std::int32_t sndSongCrowdVolume(std::int32_t channel)
{
    return channel == 4 || channel == 5 ? gVolume[channel - 4] : 100;
}

// Resets the stored figures only; no level is sent to the output.
void sndSongResetVolumes() { gVolume[0] = gVolume[1] = 100; }

// One second in frames, the unit in which sndSongStep measures its times.
std::int32_t sndSongUnit() { return sndMatchFps(); }

void sndSongInit(sndSongPlayer* p, std::int32_t side, std::uint32_t first, std::uint32_t count,
                 std::int32_t crowdSize)
{
    *p = sndSongPlayer{};
    p->channel = side == 1 ? 5 : 4;
    p->first = first;
    p->count = count;
    // Size 2 gives 80 percent on channel 4 or 55 on channel 5. A size outside 0 to 3 leaves the
    // volume as it was.
    if (crowdSize >= 0 && crowdSize <= 3)
        setVolume(p->channel, kVolumes[crowdSize][side == 1 ? 1 : 0]);
}

bool sndSongIsActive(std::int32_t channel)
{
    if (channel < 0 || channel > 7)
        return false;
    return sndMatchOut().channelActive(channel);
}

void sndSongPick(sndSongPlayer* p, std::int32_t other)
{
    if (sndMatchOut().muted()) {
        p->playing = 0;
        return;
    }
    // A channel already sounding counts as playing, and last keeps the earlier pick.
    if (sndSongIsActive(p->channel)) {
        p->playing = 1;
        return;
    }
    if (p->count == 0) {
        p->playing = 0;
        return;
    }
    // The picks to avoid, most important first; the least important are
    // given up while they would leave no song to pick.
    std::int32_t avoid[3] = {p->last, other, p->before};
    std::int32_t n = 3;
    auto allowed = [&](std::uint32_t k) {
        for (std::int32_t i = 0; i < n; ++i)
            if (avoid[i] == static_cast<std::int32_t>(p->first + k))
                return false;
        return true;
    };
    auto countAllowed = [&] {
        std::uint32_t c = 0;
        for (std::uint32_t k = 0; k < p->count; ++k)
            c += allowed(k) ? 1 : 0;
        return c;
    };
    std::uint32_t free = countAllowed();
    // With two songs, last being the first and other the second, giving up before still leaves
    // none; giving up other frees the second song. At n = 0 every song is allowed, so the loop
    // ends with at least one.
    while (free == 0 && n > 0) {
        --n;
        free = countAllowed();
    }
    std::uint32_t r = sndRandomMod(free);
    std::uint32_t pick = 0;
    for (std::uint32_t k = 0; k < p->count; ++k)
        if (allowed(k)) {
            // r counts allowed songs, not positions: with songs 0, 2 and 3 allowed, r = 1 picks
            // song 2.
            if (r == 0) {
                pick = k;
                break;
            }
            --r;
        }
    p->before = p->last;
    p->last = static_cast<std::int32_t>(p->first + pick);
    p->playing = 1;
}

std::int32_t sndSongStep(sndSongPlayer* p, std::int32_t other)
{
    const std::int32_t f = sndSongUnit();
    switch (p->state) {
    case 0:
        // held is looked at only here, so it delays the next song but does not cut one already
        // under way.
        if (p->playing != 0 && !p->held)
            p->state = 1;
        break;
    case 1:
        sndSongPick(p, other);
        p->frames = 0;
        p->state = p->playing != 0 ? 2 : 0;
        break;
    case 2:
        if (p->playing == 0) {
            p->state = 0;
            break;
        }
        if (++p->frames < p->wait)
            break;
        // From here wait is the playing time, drawn as 40 to 59 whole seconds: 2400 to 3540 frames
        // at 60 per second, which fits its 16 bits.
        p->wait = static_cast<std::uint16_t>(sndRandomMod(20) * f + 40 * f);
        p->frames = 0;
        if (!sndSongIsActive(p->channel) && p->last >= 0)
            sndMatchOut().streamStartKey(0, p->channel, static_cast<std::uint32_t>(p->last), 0);
        p->state = 3;
        break;
    case 3:
        ++p->frames;
        // Clearing playing from outside ends the song at once; otherwise it runs for its full
        // wait, and for at least five seconds.
        if (p->playing == 0 || (p->frames >= 5 * f && p->frames >= p->wait)) {
            if (sndSongIsActive(p->channel))
                sndMatchOut().streamFadeOut(p->channel, 4000);
            p->state = 4;
        }
        break;
    case 4:
        // The fade must have finished before a new round, or the next pick would find the channel
        // still active and keep the old song.
        if (!sndSongIsActive(p->channel)) {
            p->wait = 0;
            p->state = 0;
        }
        break;
    default:
        p->state = 0;
        break;
    }
    return p->last;
}

namespace {
void stopWith(sndSongPlayer* p, std::int32_t ms)
{
    if (p->playing != 0 && sndSongIsActive(p->channel))
        sndMatchOut().streamFadeOut(p->channel, ms);
    // The player's state is left alone: later steps see playing at 0 and bring it back to idle.
    p->playing = 0;
    setVolume(p->channel, 100);
}
}  // namespace

void sndSongStop(sndSongPlayer* p) { stopWith(p, 1000); }
void sndSongStopSlow(sndSongPlayer* p) { stopWith(p, 4000); }

sndAmbienceState& sndAmbience() { return gAmbience; }

void sndAmbienceSelect(std::int32_t crowdSize)
{
    static const std::uint32_t first[4] = {0x8C000107, 0x8C0000DA, 0x8C0000AD, 0x8C000080};
    static const std::uint32_t second[4] = {0x8C000108, 0x8C0000DB, 0x8C0000AE, 0x8C000081};
    gAmbience = sndAmbienceState{};
    // An unknown size gets the silence id for both layers instead of reading outside the tables.
    const bool known = crowdSize >= 0 && crowdSize <= 3;
    gAmbience.ids[0] = known ? first[crowdSize] : kSndSilence;
    gAmbience.ids[1] = known ? second[crowdSize] : kSndSilence;
}

void sndAmbienceStartLoop()
{
    if (gAmbience.started)
        return;
    gAmbience.started = true;
    gAmbience.next = 1;
    sndMatchOut().request(gAmbience.ids[0]);
}

void sndAmbienceStep(std::int32_t level, const std::int32_t row[2])
{
    // Once the loop has been started, the level adds no more layers.
    if (gAmbience.started)
        return;
    // Each layer is requested once and in order. With thresholds 10 and 50, a level jumping
    // straight to 60 requests both in one call.
    while (gAmbience.next < 2 && row[gAmbience.next] <= level)
        sndMatchOut().request(gAmbience.ids[gAmbience.next++]);
}

void sndCrowdCue(std::int32_t index)
{
    if (replayShown())
        return;
    const std::uint32_t id = sndMatchSoundId(index);
    if (id != 0)
        sndMatchOut().request(id);
}

std::uint32_t sndRandomMod(std::uint32_t n) { return n == 0 ? 0 : sndMatchRandom() % n; }

std::uint32_t sndChantStart()
{
    // Zero means no chant was started; otherwise the key played is returned.
    if (sndMatchOut().muted() || sndMatchOut().streamSlotBusy(kSndChantSlot))
        return 0;
    // The mask gives 0 to 7, so the keys run from 0x1000019 to 0x1000020.
    const std::uint32_t key = 0x1000019 + (sndMatchRandom() & 7);
    sndMatchOut().streamStartKey(0, kSndChantSlot, key, 0);
    return key;
}

sndEntranceCrowd& sndEntranceCrowdRecord() { return gEntrance; }

void sndEntranceCrowdInit(std::int32_t crowdType)
{
    gEntrance = sndEntranceCrowd{};
    const std::uint32_t norm = sndMatchSoundRow(0, crowdType);
    gEntrance.ids[0] = norm;
    // The second sound is the id after the first; silence and 0 have no successor and are simply
    // repeated.
    gEntrance.ids[1] = norm == kSndSilence || norm == 0 ? norm : norm + 1;
}

void sndEntranceCrowdStep(std::uint32_t programme, std::uint8_t step, bool entranceOn, std::int32_t crowdType)
{
    if (gEntrance.stopped) {
        // A stopped crowd starts over when an entrance is back at step 0. The init clears the
        // played marks, and the sounds are requested from the next call on.
        if (entranceOn && step == 0) {
            sndMatchOut().stopRequest(gEntrance.ids[0]);
            sndEntranceCrowdInit(crowdType);
        }
        return;
    }
    std::int32_t at[2];
    switch (programme) {
    case 0: case 1: at[0] = 0; at[1] = 2; break;
    case 2: case 5: at[0] = 0; at[1] = 0; break;
    case 3: at[0] = 0; at[1] = 1; break;
    default: return;
    }
    for (int i = 0; i < 2; ++i)
        if (!gEntrance.played[i] && step != 255 && step >= at[i]) {
            // Marked so that each sound is requested once. If programme 0 is first seen at step 2,
            // both go out in the same call.
            gEntrance.played[i] = true;
            sndMatchOut().request(gEntrance.ids[i]);
        }
}

void sndEntranceCrowdStop()
{
    if (gEntrance.stopped)
        return;
    // Only the second sound is stopped here; the first gets its stop request when the crowd starts
    // over.
    sndMatchOut().stopRequest(gEntrance.ids[1]);
    gEntrance.stopped = true;
}
