/*
 * Serialises 16-bit samples into a bank of named cues or into a single stream. In a bank, sounds
 * are added first and cues then refer to them by number; the add methods check their input, and
 * write() relies on those checks while it computes the layout and fills it. soundStreamImage
 * stands apart from the class and does its checking and writing in one call.
 */
#include "tools/lib/klvSoundWriter.h"
#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

bool goodRate(std::uint32_t rate) { return rate >= 8000 && rate <= 192000; }

}  // namespace

std::int32_t SoundBankWriter::addSound(std::uint32_t rate, std::uint16_t channels, std::vector<std::int16_t> samples)
{
    // Only whole frames are accepted: 5 values in 2 channels are refused. This keeps the frame
    // count at 1 or more and the division in write() exact.
    if (!goodRate(rate) || channels < 1 || channels > 8 || samples.empty() || samples.size() % channels != 0)
        return -1;
    // The number returned is an index into sounds_; it stays valid because sounds are only ever
    // appended.
    sounds_.push_back({rate, channels, std::move(samples)});
    return static_cast<std::int32_t>(sounds_.size() - 1);
}

bool SoundBankWriter::addCue(const std::string& name, std::int32_t sound, bool loop)
{
    // The sound must already have been added, since write() indexes sounds_ without a further
    // check. A name that is already in use is accepted again.
    if (name.empty() || name.size() > kSoundMaxCueName || name.find('\0') != std::string::npos || sound < 0 ||
        sound >= static_cast<std::int32_t>(sounds_.size()) || cues_.size() >= kSoundBankMaxCues)
        return false;
    cues_.push_back({name, sound, loop});
    return true;
}

std::vector<std::uint8_t> SoundBankWriter::write() const
{
    // Sounds alone make no bank: without a cue the result is empty.
    if (cues_.empty())
        return {};
    const std::size_t table = 8;
    std::size_t names = table + cues_.size() * 24;
    // Names are packed without terminators or padding. Two cues with names of 3 and 4 bytes put
    // the names at 56 and the samples at 63, so samples may start at an odd offset.
    std::size_t samples = names;
    for (const Cue& c : cues_)
        samples += c.name.size();
    std::vector<std::size_t> soundOffset(sounds_.size());
    std::size_t end = samples;
    // Each sound is laid out once, whether no cue or several cues use it.
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        soundOffset[i] = end;
        end += sounds_[i].samples.size() * 2;
    }
    std::vector<std::uint8_t> out(end, 0);
    out[0] = 'K';
    out[1] = 'S';
    out[2] = 'B';
    out[3] = '1';
    put32(out, 4, static_cast<std::uint32_t>(cues_.size()));
    std::size_t name = names;
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        const Cue& c = cues_[i];
        const Sound& s = sounds_[static_cast<std::size_t>(c.sound)];
        const std::size_t e = table + i * 24;
        put32(out, e, static_cast<std::uint32_t>(name));
        put32(out, e + 4, static_cast<std::uint32_t>(c.name.size()));
        // Cues that name the same sound get the same offset here, which is how they share samples.
        put32(out, e + 8, static_cast<std::uint32_t>(soundOffset[static_cast<std::size_t>(c.sound)]));
        // Frames, not values: 6 values in 2 channels count as 3.
        put32(out, e + 12, static_cast<std::uint32_t>(s.samples.size() / s.channels));
        put32(out, e + 16, s.rate);
        put16(out, e + 20, s.channels);
        put16(out, e + 22, c.loop ? 1 : 0);
        for (char ch : c.name)
            out[name++] = static_cast<std::uint8_t>(ch);
    }
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        std::size_t at = soundOffset[i];
        for (std::int16_t v : sounds_[i].samples) {
            // The cast keeps the two's complement bits, so -1 is stored as 0xFFFF.
            put16(out, at, static_cast<std::uint16_t>(v));
            at += 2;
        }
    }
    return out;
}

std::vector<std::uint8_t> soundStreamImage(std::uint32_t rate, std::uint16_t channels, std::uint16_t tracks,
                                           bool loop, const std::vector<std::int16_t>& samples)
{
    // Values in one frame over all tracks: 2 channels by 3 tracks make 6. It can be 0 for bad
    // arguments, but the range tests below end the condition before the modulo is reached.
    const std::size_t per = std::size_t{channels} * tracks;
    if (!goodRate(rate) || channels < 1 || channels > 2 || tracks < 1 || tracks > 3 || samples.empty() ||
        samples.size() % per != 0)
        return {};
    std::vector<std::uint8_t> out(20 + samples.size() * 2, 0);
    out[0] = 'K';
    out[1] = 'S';
    out[2] = 'S';
    out[3] = '1';
    put32(out, 4, rate);
    put16(out, 8, channels);
    put16(out, 10, tracks);
    put32(out, 12, static_cast<std::uint32_t>(samples.size() / per));
    put32(out, 16, loop ? 1 : 0);
    std::size_t at = 20;
    for (std::int16_t v : samples) {
        put16(out, at, static_cast<std::uint16_t>(v));
        at += 2;
    }
    return out;
}

}  // namespace klvtools
