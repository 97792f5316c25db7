#pragma once
// The sounds of the default data set, all synthesised here: the nine cue
// sheet banks (every cue the cue table names, from a few shaped tones and
// filtered noises each), the chant table, and the streams of partition 1:
// a music loop for every music key, the supporter chants, jingles, the
// filler and the crowd ambience loops.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using SoundFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

// Hands every sound file to `add`, as archive entries (banks and streams
// raw, the chant table as a compressed block).
void addSoundFiles(const SoundFileSink& add);

}  // namespace datagen
