/*
 * Looks up sound cues by number in a fixed table and plays or controls them through a replaceable
 * set of driver calls. sndPlayCue chooses one of three driver calls from the flags of the cue's
 * row, building a fade record first for reaction cues. sndExecCommand carries out control commands
 * such as pause, gain and stop, and keeps the pause note and gains in the state behind sndExec.
 * Both reach the driver through sndDriver, so a table set with sndSetDriverCalls takes the place
 * of the sd_ calls here.
 */
#include "prg/gameSound/sndCue.h"

#include <cstdio>
#include <cstring>

#include "prg/gameSound/sndState.h"
#include "prg/sound/sds/zqdx9_process_snd.h"

namespace {

// Both ends belong to the range; a single number is written twice.
struct Range {
    std::uint32_t first;
    std::uint32_t last;
};

template <std::size_t N>
bool inRanges(std::uint32_t n, const Range (&ranges)[N])
{
    for (const Range& r : ranges)
        if (n >= r.first && n <= r.last)
            return true;
    return false;
}

// Crowd cues that keep a steady control of their own.
const Range kNormSet[] = {{128, 128}, {173, 173}, {218, 218}, {1762, 1762}};
// Crowd cues that ramp out the previous reaction (control "Reaction").
const Range kReactionSet[] = {
    {129, 129},   {139, 145},   {149, 149},   {151, 160},   {167, 168},   {174, 174},   {184, 190},
    {194, 194},   {196, 205},   {212, 213},   {219, 219},   {229, 235},   {239, 239},   {241, 250},
    {257, 258},   {1586, 1586}, {1591, 1597}, {1600, 1601}, {1613, 1613}, {1618, 1624}, {1627, 1628},
    {1640, 1640}, {1645, 1651}, {1654, 1655}, {1714, 1715}, {1720, 1722}, {1725, 1727}, {1733, 1739},
    {1771, 1772}, {1777, 1779}, {1782, 1784}, {1790, 1796}, {1810, 1811}, {1816, 1818}, {1821, 1823},
    {1829, 1835}, {1901, 1901}, {1916, 1916}, {1931, 1931},
};
// Crowd cues that also ramp out steady "Reaction_Norm" voices.
const Range kFlagBit1Set[] = {
    {139, 145},   {151, 162},   {167, 167},   {184, 190},   {196, 207},   {212, 212},   {229, 235},
    {241, 252},   {257, 257},   {1580, 1586}, {1591, 1591}, {1601, 1603}, {1607, 1613}, {1618, 1618},
    {1628, 1630}, {1634, 1640}, {1645, 1645}, {1655, 1657}, {1734, 1735}, {1737, 1738}, {1740, 1740},
    {1742, 1742}, {1791, 1792}, {1794, 1795}, {1830, 1831}, {1833, 1834},
};

// kSndCueLast is itself a valid row. Larger numbers give null, which the accessors turn into their
// fallback values.
const sndCueEntry* rowOf(std::uint32_t n) { return n <= kSndCueLast ? &sndCueTable()[n] : nullptr; }

// --- the default driver calls -------------------------------------------------

std::int32_t drvPlay(std::int32_t sheet, const char* name, std::int32_t voiceByte, std::uint32_t value)
{
    return sd_cue_play(sheet, name, voiceByte, value);
}

std::int32_t drvPlayPlaced(std::int32_t sheet, const char* name, std::int32_t voiceByte, float volume,
                           std::int32_t direction, float second)
{
    // The driver takes the direction as carried in a request (+90) and
    // turns it into degrees itself.
    return sd_cue_play_pan(sheet, name, direction + 90, volume, second, &voiceByte);
}

std::int32_t drvPlayControlled(std::int32_t sheet, const sdFadeBlock* record, std::int32_t voiceByte)
{
    return sd_cue_play_fade(sheet, record, voiceByte, 0);
}

std::int32_t drvFindCue(std::int32_t sheet, const char* name) { return sd_cue_find(sheet, name); }
// sd_cue_stop takes the cue first and the sheet second, the reverse of the order used here.
std::int32_t drvStopCue(std::int32_t sheet, std::int32_t cue) { return sd_cue_stop(cue, sheet); }
std::int32_t drvPauseAll(bool on) { return sd_pause_set(on ? 1 : 0); }
std::int32_t drvBankOp(std::int32_t sheet, std::int32_t value) { return sd_bank_stop(sheet, value); }
std::int32_t drvSetGain(std::int32_t output, float gain) { return sd_level_set(output, gain); }

// Filled by position, so the order must follow the members of sndDriverCalls. drvStopCue and
// drvBankOp have the same signature, and swapping them would still compile.
const sndDriverCalls kDriverCalls = {drvPlay,    drvPlayPlaced, drvPlayControlled, drvFindCue,
                                     drvStopCue, drvPauseAll,   drvBankOp,         drvSetGain};

// Never null, because sndSetDriverCalls puts the default table back when it is given null.
const sndDriverCalls* installed = &kDriverCalls;

}  // namespace

// Only the pointer is kept, so the caller's table must stay valid until another one is installed.
void sndSetDriverCalls(const sndDriverCalls* calls)
{
    zqLockGuard hold(sndLock());
    installed = calls != nullptr ? calls : &kDriverCalls;
}

const sndDriverCalls& sndDriver() { return *installed; }

sndExecState& sndExec()
{
    static sndExecState state;
    return state;
}

// ------------------------------------------------------------------ accessors

const char* sndCueName(std::uint32_t n)
{
    const sndCueEntry* e = rowOf(n);
    return e != nullptr ? e->name : nullptr;
}

std::int32_t sndCueIndex(std::uint32_t n)
{
    const sndCueEntry* e = rowOf(n);
    return e != nullptr ? e->index : -1;
}

std::int32_t sndCueSheet(std::uint32_t n)
{
    const sndCueEntry* e = rowOf(n);
    return e != nullptr ? e->sheet : -1;
}

// Answers true in every case; a number outside the table shows only as -1 in out[0].
bool sndCueVoiceFlag(std::uint32_t n, std::int32_t out[2])
{
    const sndCueEntry* e = rowOf(n);
    out[0] = e != nullptr ? e->flags[0] : -1;
    out[1] = 0;
    return true;
}

std::int32_t sndCueReactionFlag(std::uint32_t n)
{
    const sndCueEntry* e = rowOf(n);
    return e != nullptr ? e->flags[1] : -1;
}

// Falls back to 0 where the other flag accessors give -1, so an unknown number reads as a flag
// that is not set.
std::int32_t sndCueCommentaryFlag(std::uint32_t n)
{
    const sndCueEntry* e = rowOf(n);
    return e != nullptr ? e->flags[2] : 0;
}

// The first two sets share no number and choose the parameter and fade kind; the third is tested
// on its own. Cue 128 gets kSndControlReactionNorm with flags 0, cue 151 gets kSndControlReaction
// with flags 1 | 2 = 3, and cue 161 gets no parameter but flags 2.
bool sndCueReactionControl(std::uint32_t id, sdFadeBlock* record)
{
    const std::uint32_t n = id & kSndCueNumberMask;
    record->parameterName = nullptr;
    record->fadeKind = 0;
    record->fadeFlags = 0;
    if (inRanges(n, kNormSet)) {
        record->parameterName = kSndControlReactionNorm;
        record->fadeKind = 2;
    } else if (inRanges(n, kReactionSet)) {
        record->parameterName = kSndControlReaction;
        record->fadeKind = 1;
        record->fadeFlags |= 1;
    }
    if (inRanges(n, kFlagBit1Set))
        record->fadeFlags |= 2;
    return true;
}

// A number outside the table gives the name ERR_STR and index -1. snprintf cuts a name that is too
// long for cueName and still terminates it.
void sndCueFormatRecord(std::uint32_t n, sdFadeBlock* record)
{
    record->kind = 5;
    const sndCueEntry* e = rowOf(n);
    std::snprintf(record->cueName, sizeof record->cueName, "%s", e != nullptr ? e->name : "ERR_STR");
    record->cueIndex = e != nullptr ? e->index : -1;
}

// --------------------------------------------------------------------- player

void sndPlayCue(std::uint32_t id, std::uint32_t param)
{
    const std::uint32_t n = id & kSndCueNumberMask;
    const sndCueEntry* e = rowOf(n);
    // An unknown number, a row without a name and a row with sheet -1 are ignored silently.
    if (e == nullptr || e->name == nullptr || e->sheet == -1)
        return;
    const sndDriverCalls& drv = sndDriver();
    // The reaction flag wins when the commentary flag is set too, and param is not used on this
    // path.
    if (e->flags[1] != 0) {
        sdFadeBlock record;
        sndCueReactionControl(id, &record);
        sndCueFormatRecord(n, &record);
        drv.playControlled(e->sheet, &record, e->flags[0]);
    } else if (e->flags[2] != 0) {
        // param holds the volume in bits 16-22 and the direction plus 90 in the low 16 bits.
        // 0x007F005A gives 127 / 127 = 1.0 and 90 - 90 = 0; the default driver call adds the 90
        // again.
        const float volume = static_cast<float>((param >> 16) & 0x7F) / 127.0f;
        const std::int32_t direction = static_cast<std::int32_t>(param & 0xFFFF) - 90;
        drv.playPlaced(e->sheet, e->name, e->flags[0], volume, direction, 0.0f);
    } else {
        drv.play(e->sheet, e->name, e->flags[0], param);
    }
}

// ------------------------------------------------------------------- executor

void sndExecCommand(std::uint32_t p1, std::uint32_t id)
{
    const sndDriverCalls& drv = sndDriver();
    sndExecState& x = sndExec();
    switch (id) {
    case 0x22000029:
    case 0x82000117:
        for (std::int32_t bank = 1; bank <= 4; ++bank)
            drv.bankOp(bank, 1);
        break;
    case 0x82000000:
        drv.pauseAll(true);
        // Remembered for command 0x82000002, which acts only after a pause that has not been
        // lifted.
        x.pauseNote = true;
        break;
    case 0x82000001:
        drv.pauseAll(false);
        x.pauseNote = false;
        break;
    case 0x82000002:
        if (x.pauseNote) {
            // Clearing the note makes a repeated command do nothing until the next pause.
            x.pauseNote = false;
            for (std::int32_t bank = 1; bank <= 4; ++bank)
                drv.bankOp(bank, 0);
        }
        break;
    case 0x82000006:
        // p1 is unsigned, so a negative number passed in also counts as above 15 and gives full
        // gain; sndLevelGain only sees 0 to 15.
        x.musicGain = p1 > 15 ? 1.0f : sndLevelGain(static_cast<std::int32_t>(p1));
        drv.setGain(0, x.musicGain);
        drv.setGain(1, x.musicGain);
        break;
    case 0x82000007:
        // Only stored here, while the music gain is also sent to outputs 0 and 1.
        x.effectsGain = p1 > 15 ? 1.0f : sndLevelGain(static_cast<std::int32_t>(p1));
        break;
    case 0x82000008: {
        const std::uint32_t n = p1 & kSndCueNumberMask;
        const std::int32_t sheet = sndCueSheet(n);
        const char* name = sndCueName(n);
        if (sheet == -1 || name == nullptr)
            break;
        // The cue to stop is found by name in its sheet, not taken from the table's index. A
        // negative answer leaves nothing to stop.
        const std::int32_t cue = drv.findCue(sheet, name);
        if (cue >= 0)
            drv.stopCue(sheet, cue);
        break;
    }
    default:
        break;
    }
}
