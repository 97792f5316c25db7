/*
 * Synthesises the sounds as 16-bit samples and hands each finished file to the caller's sink. The
 * generators at the top (tones, filtered noise, pulses, a voice) feed the bank builders, which
 * first add a handful of shared sounds to a writer and then point each cue at one of them, chosen
 * by words in its name or by its place in the list. The cue lists come from the cue table, split
 * by sheet. Streams follow a second path at a lower rate, from loop and jingle functions straight
 * into stream images. Noise comes from fixed seeds, so a changed seed, cue order or stream index
 * changes what is heard.
 */
#include "tools/datagen/datagenSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "prg/gameSound/sndCue.h"
#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDatmanWriter.h"
#include "tools/lib/klvSoundWriter.h"

namespace datagen {

namespace {

using Samples = std::vector<std::int16_t>;

constexpr float kPi = 3.14159265f;
// Half this rate, 8000 Hz, is the highest frequency a bank sound can hold; tone() does not check
// it. The highest partial asked for below is the trumpet's, 466 x 11 = 5126 Hz.
constexpr std::uint32_t kBankRate = 16000;
// The streams hold nothing above 4000 Hz. Generators used for streams must step time by this rate
// and not by kBankRate, or pitch and length come out wrong by a factor of two.
constexpr std::uint32_t kStreamRate = 8000;

// A small fixed generator, so that every build writes the same data.
struct Noise {
    std::uint32_t state;
    // The added 1 keeps seed 0 from giving state 0, which the shifts in next() would never leave.
    // The multiplier spreads neighbouring seeds such as 100 and 101 far apart.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Only the low 16 bits are used: 0 gives -1, 32768 gives 0 and 65535 gives just under 1,
        // so the result never reaches 1. musicLoop relies on that when it turns a draw into an
        // array index.
        return static_cast<float>(state & 0xFFFF) / 32768.0f - 1.0f;
    }
};

std::int16_t clip(float v)
{
    v = std::clamp(v, -1.0f, 1.0f);
    // Full scale is 30000 and not 32767. Anything beyond -1..1 has been flattened before the
    // conversion, so the cast cannot overflow.
    return static_cast<std::int16_t>(v * 30000.0f);
}

// Attack and release in seconds over a sound of `secs`.
float envelope(float t, float secs, float attack, float release)
{
    float e = 1.0f;
    // An attack or release of 0 skips its branch, which avoids a division by zero and leaves the
    // level at 1 up to that end. The crowd bed and the ambience loops use this so that they do not
    // dip where they repeat.
    if (attack > 0.0f && t < attack)
        e = t / attack;
    // Taking the smaller value lets attack and release overlap in a short sound without a jump.
    // With secs 0.5 and release 0.02, t = 0.49 gives 0.5.
    if (release > 0.0f && t > secs - release)
        e = std::min(e, std::max(0.0f, (secs - t) / release));
    return e;
}

// A tone with harmonics (0: sine, else that many odd partials), exponential
// decay `decay` per second (0 none).
Samples tone(float freq, float secs, float level, int partials, float decay, float attack = 0.005f)
{
    const std::size_t n = static_cast<std::size_t>(secs * kBankRate);
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kBankRate;
        float v = std::sin(2 * kPi * freq * t);
        // The partials are the 3rd, 5th, 7th and so on, at 1/3, 1/5, 1/7 of the strength, the
        // start of a square wave's series; more of them make the tone harsher.
        for (int k = 1; k <= partials; ++k)
            v += std::sin(2 * kPi * freq * (2 * k + 1) * t) / static_cast<float>(2 * k + 1);
        // The release is fixed at 0.02 s, so even a tone without decay ends at silence and not
        // with a click.
        float e = envelope(t, secs, attack, 0.02f);
        if (decay > 0.0f)
            e *= std::exp(-decay * t);
        out[i] = clip(v * e * level);
    }
    return out;
}

// Filtered noise: a one-pole low-pass (cut 0..1) minus a slower one for a
// band, shaped by attack, release and a slow swell of `swell` Hz.
Samples noise(std::uint32_t seed, float secs, float level, float low, float high, float attack, float release,
              float swell = 0.0f, std::uint32_t rate = kBankRate, float decay = 0.0f)
{
    // The callers that want a decay must pass swell and rate as well, since it is the last
    // parameter; hence the "0, kBankRate" in front of it in the effects.
    Noise r(seed);
    const std::size_t n = static_cast<std::size_t>(secs * static_cast<float>(rate));
    Samples out(n);
    float a = 0.0f;
    float b = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float x = r.next();
        // Each step moves a by the fraction `low` towards the new value, so a larger `low` lets
        // more treble through; b then follows a more slowly, and a - b drops the rumble below the
        // band. Both fractions must stay within 0..1.
        a += low * (x - a);
        b += high * (a - b);
        float e = envelope(t, secs, attack, release);
        // The swell moves the level between 0.5 and 1 and starts at 0.75. A loop meets itself at
        // the same level only if it holds whole cycles: 0.5 Hz over 2 s is exactly one.
        if (swell > 0.0f)
            e *= 0.75f + 0.25f * std::sin(2 * kPi * swell * t);
        if (decay > 0.0f)
            e *= std::exp(-decay * t);
        // The factor 3 makes up for the level the two filters take away; peaks that still exceed
        // full scale are flattened by clip.
        out[i] = clip((a - b) * 3.0f * e * level);
    }
    return out;
}

Samples mix(const Samples& a, const Samples& b)
{
    // The result is as long as the longer input; the shorter one counts as silence after its end.
    Samples out(std::max(a.size(), b.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The sum is made in int because two samples can exceed 16 bits: 30000 + 30000 is 60000,
        // which the clamp brings down to 32000.
        const int v = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        out[i] = static_cast<std::int16_t>(std::clamp(v, -32000, 32000));
    }
    return out;
}

// Bursts of a sound every `period` seconds.
Samples pulses(const Samples& one, float secs, float period)
{
    Samples out(static_cast<std::size_t>(secs * kBankRate));
    // The period must be above 0, or the loop never ends. A period of 0.5 over 2 s places bursts
    // at 0, 0.5, 1 and 1.5 s.
    for (float at = 0.0f; at < secs; at += period) {
        const std::size_t start = static_cast<std::size_t>(at * kBankRate);
        // Bursts longer than the period overlap and are added together; the last one is cut at the
        // end of the buffer, so the length stays exactly as asked.
        for (std::size_t i = 0; i < one.size() && start + i < out.size(); ++i)
            out[start + i] = static_cast<std::int16_t>(std::clamp(out[start + i] + one[i], -32000, 32000));
    }
    return out;
}

// A formant-like voice: noise through a narrow band, pitch-glided buzz.
Samples voice(std::uint32_t seed, float pitch, float secs, float glide)
{
    Noise r(seed);
    const std::size_t n = static_cast<std::size_t>(secs * kBankRate);
    Samples out(n);
    float phase = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kBankRate;
        // The phase is summed step by step instead of being computed from t, so the pitch can
        // glide without jumps in the wave. Pitch 110 with glide 60 reaches 140 Hz after half a
        // second.
        phase += (pitch + glide * t) / kBankRate;
        // The fractional part of the phase makes a sawtooth from -0.5 to 0.5, which is then mixed
        // with 40 per cent noise for breath.
        const float buzz = phase - std::floor(phase) - 0.5f;
        const float x = buzz * 0.6f + r.next() * 0.4f;
        a += 0.25f * (x - a);
        b += 0.03f * (a - b);
        out[i] = clip((a - b) * 2.5f * envelope(t, secs, 0.05f, 0.15f));
    }
    return out;
}

// ------------------------------------------------------------------ the cues

struct CueRow {
    std::uint32_t number;
    std::string name;
    std::int32_t sheet;
};

// Every cue of the table that names a sound of its own, by sheet.
std::map<std::int32_t, std::vector<CueRow>> cuesBySheet()
{
    // Rows are appended in cue number order. The banks that deal out sounds in turn depend on that
    // order, so a cue inserted in the table shifts the sounds of the later cues of its sheet.
    std::map<std::int32_t, std::vector<CueRow>> out;
    const sndCueEntry* table = sndCueTable();
    for (std::uint32_t n = 0; n < kSndCueCount; ++n) {
        const sndCueEntry& e = table[n];
        if (e.name == nullptr || e.sheet < 0)
            continue;
        // Rows without a sound of their own stand in sheet 0 at index 0.
        if (e.sheet == 0 && e.index == 0 && n != 0)
            continue;
        // Cue 0 is exempt from the test above: it is filed even when it stands in sheet 0 at index
        // 0, provided it has a name.
        out[e.sheet].push_back({n, e.name, e.sheet});
    }
    return out;
}

// rfind with position 0 tries only the start of the string, so this is a true prefix test and does
// not search the rest.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

std::vector<std::uint8_t> systemBank(const std::vector<CueRow>& cues)
{
    // The sounds are added before the cues because addSound returns the number that addCue needs.
    // Many cues may share one sound.
    klvtools::SoundBankWriter w;
    std::vector<std::int32_t> blips;
    // The eight blips climb in steps of 90 Hz, from 520 to 1150 Hz.
    for (int k = 0; k < 8; ++k)
        blips.push_back(w.addSound(kBankRate, 1, tone(520.0f + 90.0f * k, 0.09f, 0.5f, 1, 18.0f)));
    const std::int32_t error = w.addSound(kBankRate, 1, tone(180.0f, 0.25f, 0.5f, 3, 6.0f));
    // Ten milliseconds of zeros: the silent cue still gets a sound of its own and not an empty
    // one.
    const std::int32_t silence = w.addSound(kBankRate, 1, Samples(160, 0));
    const std::int32_t fanfare = w.addSound(kBankRate, 1, mix(tone(523.0f, 0.5f, 0.3f, 2, 3.0f),
                                                               tone(659.0f, 0.5f, 0.3f, 2, 3.0f)));
    int next = 0;
    for (const CueRow& c : cues) {
        // The counter advances for every cue, also for those that get another sound below. A cue's
        // blip therefore depends on its position in the sheet: positions 0 and 8 share the first
        // one.
        std::int32_t sound = blips[static_cast<std::size_t>(next++ % 8)];
        if (c.name == "ERROR" || c.name == "CANCEL")
            sound = error;
        else if (c.name == "SILENCE")
            sound = silence;
        else if (startsWith(c.name, "SE_QL_") || startsWith(c.name, "EDIT_"))
            sound = fanfare;
        w.addCue(c.name, sound, false);
    }
    return w.write();
}

// Fills the effects bank by searching each cue name for key words. The first match wins, so the
// order of the tests matters: a name with both "POST" and "SHOOT" gets the post sound, and a name
// without any key word gets the soft thud.
std::vector<std::uint8_t> effectsBank(const std::vector<CueRow>& cues)
{
    klvtools::SoundBankWriter w;
    const std::int32_t kick = w.addSound(kBankRate, 1, mix(noise(11, 0.12f, 0.8f, 0.3f, 0.02f, 0.002f, 0.05f, 0, kBankRate, 25.0f),
                                                            tone(90.0f, 0.12f, 0.6f, 0, 30.0f)));
    const std::int32_t soft = w.addSound(kBankRate, 1, noise(12, 0.08f, 0.5f, 0.15f, 0.02f, 0.002f, 0.04f, 0, kBankRate, 30.0f));
    // Two steady sines 250 Hz apart beat against each other, which gives the whistle its trill.
    // The decay of 0 is written out only to reach the attack parameter behind it.
    const std::int32_t whistle = w.addSound(kBankRate, 1, mix(tone(2900.0f, 0.45f, 0.35f, 0, 0.0f, 0.01f),
                                                               tone(3150.0f, 0.45f, 0.25f, 0, 0.0f, 0.01f)));
    const std::int32_t longWhistle = w.addSound(kBankRate, 1, mix(tone(2900.0f, 1.2f, 0.35f, 0, 0.0f, 0.01f),
                                                                   tone(3150.0f, 1.2f, 0.25f, 0, 0.0f, 0.01f)));
    const std::int32_t post = w.addSound(kBankRate, 1, mix(tone(820.0f, 0.6f, 0.4f, 0, 7.0f),
                                                            tone(1310.0f, 0.6f, 0.3f, 0, 9.0f)));
    const std::int32_t net = w.addSound(kBankRate, 1, noise(13, 0.5f, 0.6f, 0.5f, 0.1f, 0.01f, 0.3f));
    const std::int32_t rain = w.addSound(kBankRate, 1, noise(14, 2.0f, 0.4f, 0.9f, 0.3f, 0.1f, 0.1f));
    const std::int32_t bang = w.addSound(kBankRate, 1, noise(15, 1.0f, 0.9f, 0.2f, 0.005f, 0.002f, 0.4f, 0, kBankRate, 4.0f));
    const std::int32_t ok = w.addSound(kBankRate, 1, tone(880.0f, 0.2f, 0.4f, 1, 8.0f));
    const std::int32_t ng = w.addSound(kBankRate, 1, tone(220.0f, 0.3f, 0.4f, 2, 6.0f));
    for (const CueRow& c : cues) {
        std::int32_t sound = soft;
        bool loop = false;
        if (contains(c.name, "WHISTLE"))
            sound = contains(c.name, "_03") || contains(c.name, "_06") || contains(c.name, "_09") ? longWhistle : whistle;
        else if (contains(c.name, "POST") || contains(c.name, "KANBAN"))
            sound = post;
        else if (contains(c.name, "GOALNET"))
            sound = net;
        else if (contains(c.name, "AME")) {
            sound = rain;
            // Rain is the only effect that repeats; the loop flag belongs to the cue and not to
            // the sound.
            loop = true;
        } else if (contains(c.name, "HANABI"))
            sound = bang;
        else if (contains(c.name, "SHOOT") || contains(c.name, "HEAD") || contains(c.name, "BAKTIK") ||
                 contains(c.name, "PASS") || contains(c.name, "PUNCH"))
            sound = kick;
        else if (contains(c.name, "_OK_") || contains(c.name, "GOOD") || contains(c.name, "JURA"))
            sound = ok;
        else if (contains(c.name, "_NG_") || contains(c.name, "PENG"))
            sound = ng;
        w.addCue(c.name, sound, loop);
    }
    return w.write();
}

// One crowd bank; `variant` 0..4 colours the crowd (size and brightness).
std::vector<std::uint8_t> crowdBank(const std::vector<CueRow>& cues, int variant)
{
    klvtools::SoundBankWriter w;
    // Brightness is the noise's low-pass fraction, from 0.06 for variant 0 to 0.14 for variant 4.
    // The largest value derived from it is the cheer's, 0.14 x 2.5 = 0.35, well inside the
    // filter's range. Lengths and levels are the same for all variants.
    const float bright = 0.06f + 0.02f * static_cast<float>(variant);
    // Steps of 10 leave room for the offsets up to 5 used below, so no two variants share a noise
    // sequence: variant 0 uses 100 to 105, variant 1 uses 110 to 115.
    const std::uint32_t seed = 100u + static_cast<std::uint32_t>(variant) * 10u;
    // The bed repeats, so it has no attack or release, and its swell completes one cycle in its 2
    // s.
    const std::int32_t bed = w.addSound(kBankRate, 1, noise(seed, 2.0f, 0.35f, bright, 0.01f, 0.0f, 0.0f, 0.5f));
    const std::int32_t cheer = w.addSound(kBankRate, 1, noise(seed + 1, 3.0f, 0.8f, bright * 2.5f, 0.02f, 0.3f, 1.2f, 1.5f));
    const std::int32_t boo = w.addSound(kBankRate, 1, noise(seed + 2, 2.5f, 0.7f, bright * 0.6f, 0.005f, 0.3f, 0.8f, 3.0f));
    const std::int32_t oh = w.addSound(kBankRate, 1, noise(seed + 3, 1.5f, 0.6f, bright * 1.5f, 0.02f, 0.2f, 0.8f));
    const std::int32_t clap = w.addSound(kBankRate, 1,
                                         pulses(noise(seed + 4, 0.05f, 0.6f, 0.6f, 0.1f, 0.002f, 0.03f), 2.0f, 0.5f));
    const std::int32_t murmur = w.addSound(kBankRate, 1, noise(seed + 5, 1.5f, 0.45f, bright, 0.01f, 0.2f, 0.6f, 1.0f));
    for (const CueRow& c : cues) {
        std::int32_t sound = murmur;
        bool loop = false;
        // The tests run from top to bottom and the first match wins: a name with both "GOAL" and
        // "SHOT" cheers and does not sigh. Only the "NORM" cues loop; names that match nothing get
        // the murmur.
        if (contains(c.name, "NORM")) {
            sound = bed;
            loop = true;
        } else if (contains(c.name, "GOAL") || contains(c.name, "END") || contains(c.name, "ENTER") ||
                   contains(c.name, "START") || contains(c.name, "MORI") || contains(c.name, "GET_")) {
            sound = cheer;
        } else if (contains(c.name, "BOO") || contains(c.name, "FOUL") || contains(c.name, "CARD")) {
            sound = boo;
        } else if (contains(c.name, "OH") || contains(c.name, "SHOT") || contains(c.name, "SAVE") ||
                   contains(c.name, "GK_ONLY")) {
            sound = oh;
        } else if (contains(c.name, "CLAP") || contains(c.name, "GOOD")) {
            sound = clap;
        }
        w.addCue(c.name, sound, loop);
    }
    return w.write();
}

// Deals eight synthetic voices out to the cues in turn, whatever their names. The voices start at
// 110 to 285 Hz, last 0.5 to 0.6 s, and alternately rise and fall in pitch.
std::vector<std::uint8_t> voiceBank(const std::vector<CueRow>& cues)
{
    klvtools::SoundBankWriter w;
    std::vector<std::int32_t> pool;
    for (int k = 0; k < 8; ++k)
        pool.push_back(w.addSound(kBankRate, 1,
                                  voice(200u + static_cast<std::uint32_t>(k), 110.0f + 25.0f * static_cast<float>(k),
                                        0.5f + 0.05f * static_cast<float>(k % 3), k % 2 == 0 ? 60.0f : -40.0f)));
    int next = 0;
    for (const CueRow& c : cues)
        w.addCue(c.name, pool[static_cast<std::size_t>(next++ % 8)], false);
    return w.write();
}

// Picks an instrument by the tag between underscores in the cue name; names without a known tag
// get the rattle. No cue loops, so repetition has to come from whoever plays them.
std::vector<std::uint8_t> instrumentBank(const std::vector<CueRow>& cues)
{
    klvtools::SoundBankWriter w;
    const std::int32_t drum = w.addSound(kBankRate, 1, mix(tone(70.0f, 0.35f, 0.7f, 0, 12.0f),
                                                            noise(300, 0.1f, 0.3f, 0.4f, 0.05f, 0.001f, 0.05f)));
    const std::int32_t horn = w.addSound(kBankRate, 1, tone(233.0f, 0.7f, 0.35f, 4, 0.0f, 0.03f));
    const std::int32_t trumpet = w.addSound(kBankRate, 1, tone(466.0f, 0.5f, 0.3f, 5, 0.0f, 0.02f));
    const std::int32_t whistle = w.addSound(kBankRate, 1, tone(2600.0f, 0.35f, 0.3f, 0, 0.0f, 0.01f));
    const std::int32_t clap = w.addSound(kBankRate, 1, noise(301, 0.06f, 0.7f, 0.6f, 0.1f, 0.002f, 0.04f));
    // Four short claps, 0.15 s apart; the single clap above is one burst only.
    const std::int32_t hands = w.addSound(kBankRate, 1, pulses(noise(302, 0.04f, 0.5f, 0.5f, 0.1f, 0.002f, 0.03f), 0.6f, 0.15f));
    const std::int32_t paper = w.addSound(kBankRate, 1, noise(303, 0.5f, 0.3f, 0.9f, 0.4f, 0.02f, 0.2f));
    const std::int32_t rattle = w.addSound(kBankRate, 1, pulses(noise(304, 0.02f, 0.5f, 0.8f, 0.3f, 0.001f, 0.01f), 0.5f, 0.04f));
    for (const CueRow& c : cues) {
        std::int32_t sound = rattle;
        if (contains(c.name, "_TAI_"))
            sound = drum;
        else if (contains(c.name, "_HRN_"))
            sound = horn;
        else if (contains(c.name, "_PET_"))
            sound = trumpet;
        else if (contains(c.name, "_FUE_"))
            sound = whistle;
        else if (contains(c.name, "_CLP_"))
            sound = clap;
        else if (contains(c.name, "_HAN_"))
            sound = hands;
        else if (contains(c.name, "_PAP_"))
            sound = paper;
        w.addCue(c.name, sound, false);
    }
    return w.write();
}

// ----------------------------------------------------------------- streams

// Stereo frames of a mono signal, with a little spread between the sides.
Samples stereo(const Samples& mono)
{
    Samples out(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        out[2 * i] = mono[i];
        // The right side runs 37 frames (about 4.6 ms at the stream rate) ahead of the left. The
        // index wraps round at the end, so both sides have the same length and a loop stays
        // continuous. An empty input never reaches the modulo.
        out[2 * i + 1] = mono[(i + 37) % mono.size()];
    }
    return out;
}

// Semitone 0 is 220 Hz; 12 gives 440 and -12 gives 110.
float noteHz(int semitone) { return 220.0f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f); }

// A two-second loop of a melody over a bass line; `n` picks scale, tempo and
// pattern. Track 0 carries it, tracks 1 and 2 a thinner copy each.
Samples musicLoop(int n)
{
    static const int scales[4][5] = {{0, 2, 4, 7, 9}, {0, 3, 5, 7, 10}, {0, 2, 5, 7, 9}, {0, 4, 5, 7, 11}};
    const int* scale = scales[n % 4];
    // The root lies between -5 and 6 semitones: n = 0 gives -5, n = 1 gives 0, n = 2 gives 5.
    const int root = (n * 5) % 12 - 5;
    const float secs = 2.0f;
    const std::size_t frames = static_cast<std::size_t>(secs * kStreamRate);
    // 8, 12 or 16 notes in the same two seconds, so more steps mean a faster tune. The count must
    // stay even for the bass line below.
    const int steps = 8 + (n % 3) * 4;
    Noise r(500u + static_cast<std::uint32_t>(n));
    std::vector<int> melody(static_cast<std::size_t>(steps));
    // A draw plus 1 lies between 0 and just under 2, so times 2.49 it stays below 5 and picks one
    // of the five notes of the scale. The second term lifts roughly a third of the notes by an
    // octave.
    for (int& m : melody)
        m = scale[static_cast<int>((r.next() + 1.0f) * 2.49f)] + 12 * (r.next() > 0.3f ? 1 : 0);
    // Each frame holds six samples: left and right of track 0, then of track 1, then of track 2.
    // The 2 channels and 3 tracks given to soundStreamImage must match this layout.
    Samples out(frames * 6);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kStreamRate;
        const float stepLen = secs / static_cast<float>(steps);
        // The min keeps the index inside the melody should rounding push the last frames to
        // `steps`.
        const int step = std::min(steps - 1, static_cast<int>(t / stepLen));
        const float inStep = t - static_cast<float>(step) * stepLen;
        // The decay runs on the time within the step, so every note is struck afresh.
        const float lead = std::sin(2 * kPi * noteHz(root + melody[static_cast<std::size_t>(step)]) * t) *
                           std::exp(-3.0f * inStep) * 0.35f;
        // The integer division gives 0 in the first half of the loop and 1 in the second, where
        // the bass moves up 5 semitones. With 12 steps the change comes at step 6.
        const float bass = std::sin(2 * kPi * noteHz(root - 12 + (step / (steps / 2)) * 5) * t) * 0.25f;
        // A fade of 10 ms at both ends brings the signal down to silence where the loop repeats,
        // which hides the join.
        const float loopFade = envelope(t, secs, 0.01f, 0.01f);
        const std::int16_t l = clip((lead + bass) * loopFade);
        const std::int16_t rr = clip((lead * 0.8f + bass) * loopFade);
        out[i * 6 + 0] = l;
        out[i * 6 + 1] = rr;
        // Track 1 carries the bass alone and track 2 the lead alone at half strength, each the
        // same on both sides.
        out[i * 6 + 2] = clip(bass * loopFade);
        out[i * 6 + 3] = clip(bass * loopFade);
        out[i * 6 + 4] = clip(lead * 0.5f * loopFade);
        out[i * 6 + 5] = clip(lead * 0.5f * loopFade);
    }
    return out;
}

// A supporters' chant: claps on the beat under a shouted vowel, as music.
Samples chantLoop(int n)
{
    const float secs = 2.0f;
    const std::size_t frames = static_cast<std::size_t>(secs * kStreamRate);
    Noise r(700u + static_cast<std::uint32_t>(n));
    // The buffer starts at zero and only track 0 is written below, so tracks 1 and 2 stay silent.
    // They must still be there, because chants go through the same three-track call as the music.
    Samples out(frames * 6, 0);
    float a = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kStreamRate;
        // The 2 s hold exactly four beats of 0.5 s, so the loop ends on the quiet tail of a beat
        // and needs no fade.
        const float beat = std::fmod(t, 0.5f);
        a += 0.3f * (r.next() - a);
        // Each beat opens with a clap of 0.04 s; the shout follows from 0.1 to 0.35 s, and faint
        // noise fills the rest.
        const float clapV = beat < 0.04f ? r.next() * 0.5f : 0.0f;
        const float shout = (beat > 0.1f && beat < 0.35f)
                                ? std::sin(2 * kPi * (150.0f + 10.0f * static_cast<float>(n)) * t) * 0.2f + a * 0.3f
                                : a * 0.05f;
        const std::int16_t v = clip(clapV + shout);
        out[i * 6 + 0] = v;
        out[i * 6 + 1] = v;
    }
    return out;
}

Samples jingle(int n)
{
    const float secs = 1.5f;
    const std::size_t frames = static_cast<std::size_t>(secs * kStreamRate);
    Samples mono(frames);
    static const int notes[4] = {0, 4, 7, 12};
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kStreamRate;
        // The four notes of a rising major chord last 0.3 s each; the min holds the top one from
        // 0.9 s to the end. Each higher n lifts the whole jingle by a semitone.
        const int k = std::min(3, static_cast<int>(t / 0.3f));
        mono[i] = clip(std::sin(2 * kPi * noteHz(3 + n + notes[k]) * t) * 0.4f * envelope(t, secs, 0.01f, 0.3f));
    }
    return stereo(mono);
}

Samples ambienceLoop(int n)
{
    // The rate must be given here, as noise() otherwise works at the bank rate. The cut-off runs
    // through 20 shades, 0.08 to 0.118, while the seed differs for every n.
    return stereo(noise(900u + static_cast<std::uint32_t>(n), 2.0f, 0.4f, 0.08f + 0.002f * static_cast<float>(n % 20),
                        0.01f, 0.0f, 0.0f, 0.5f, kStreamRate));
}

std::string hexName(const char* folder, std::uint32_t index, const char* ext)
{
    char text[64];
    // The index is written in upper-case hex with at least two digits: folder "stream/music" and
    // index 0x19 give "stream/music/19.kss".
    std::snprintf(text, sizeof text, "%s/%02X.%s", folder, index, ext);
    return text;
}

}  // namespace

void addSoundFiles(const SoundFileSink& add)
{
    // Looking up a sheet that has no cues creates an empty list, so its bank is still written,
    // with sounds but no cues. Only sheets 0 to 4 are turned into banks here; a new sheet needs a
    // line of its own.
    auto cues = cuesBySheet();
    add(sysFileIdSoundBankSystem, "sound/bank8046.ksb", systemBank(cues[0]));
    add(sysFileIdSoundBankEffects, "sound/bank8047.ksb", effectsBank(cues[1]));
    const sysFileId crowd[5] = {sysFileIdSoundBankCrowd0, sysFileIdSoundBankCrowd1, sysFileIdSoundBankCrowd2,
                                sysFileIdSoundBankCrowd3, sysFileIdSoundBankCrowd4};
    // All five crowd banks carry the same cues from sheet 2, so a cue can be played from whichever
    // crowd bank is in use.
    for (int v = 0; v < 5; ++v)
        add(crowd[v], "sound/bank" + std::to_string(8048 + v) + ".ksb", crowdBank(cues[2], v));
    add(sysFileIdSoundBankVoices, "sound/bank8054.ksb", voiceBank(cues[3]));
    add(sysFileIdSoundBankInstruments, "sound/bank8053.ksb", instrumentBank(cues[4]));

    // The chant table: rows {base key, variant count} by chant number;
    // number 16 is the chant of small crowds. The supporters' chants are
    // the eight streams 0x1000019 to 0x1000020.
    std::vector<std::uint8_t> table;
    // Writes the low byte first, so the file is the same whatever the byte order of the machine
    // that builds it.
    auto put32 = [&table](std::uint32_t v) {
        for (int b = 0; b < 4; ++b)
            table.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    };
    for (std::uint32_t n = 0; n < 16; ++n) {
        // Chants 0 to 3 take the pairs 0x19/0x1A, 0x1B/0x1C, 0x1D/0x1E and 0x1F/0x20, and the
        // later numbers repeat them: chant 5 uses the same pair as chant 1.
        put32(0x1000019 + (n % 4) * 2);
        put32(2);
    }
    // The seventeenth row has a single variant and shares its stream with the second variant of
    // chants 3, 7, 11 and 15.
    put32(0x1000020);
    put32(1);
    add(sysFileIdSoundChants, "sound/chants.bin",
        klvtools::compressedBlockDeflate(klvtools::datmanDataFile({table})));

    // Streams of partition 1.
    const std::uint32_t musicFirst = sysFileIdIndex(sysFileIdStreamMusicFirst);
    const std::uint32_t musicLast = sysFileIdIndex(sysFileIdStreamMusicLast);
    for (std::uint32_t i = musicFirst; i <= musicLast; ++i) {
        // This range must agree with the keys in the chant table above; otherwise a chant number
        // would lead to a music loop.
        const bool chant = i >= 0x19 && i <= 0x20;
        // Counted from the first music stream, also for chants, so a chant's shouting pitch
        // depends on its distance from that stream.
        const int n = static_cast<int>(i - musicFirst);
        add(sysFileIdMake(sysFileKindCs, i), hexName("stream/music", i, "kss"),
            klvtools::soundStreamImage(kStreamRate, 2, 3, true, chant ? chantLoop(n) : musicLoop(n)));
    }
    const std::uint32_t one[] = {sysFileIdIndex(sysFileIdStreamJingle), 0x46, 0x47, 0x48, 0x49, 0x81,
                                 0x82,  0x83, 0x84, 0x85, 0x86};
    // Jingles take their pitch from their place in the list and not from their index, so a new
    // entry is best put at the end: one in the middle would change all those after it.
    int n = 0;
    for (std::uint32_t i : one)
        add(sysFileIdMake(sysFileKindCs, i), hexName("stream/jingle", i, "kss"),
            klvtools::soundStreamImage(kStreamRate, 2, 1, false, jingle(n++)));
    for (std::uint32_t i = sysFileIdIndex(sysFileIdStreamAmbienceFirst);
         i <= sysFileIdIndex(sysFileIdStreamAmbienceLast); ++i)
        add(sysFileIdMake(sysFileKindCs, i), hexName("stream/ambience", i, "kss"),
            klvtools::soundStreamImage(kStreamRate, 2, 1, true, ambienceLoop(static_cast<int>(i))));
}

}  // namespace datagen
