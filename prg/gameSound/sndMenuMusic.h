#pragma once
// The start of a menu music clip chosen by a music set and the speech
// language, and the hook the sound layer runs when it shuts down.
//
// Menu music itself is played by the music playlist (streams 0x1000001 to
// 0x1000044, driven by the menus' sound object); the ids of the table below
// (0x3000000 + n) are per-language clips of file kind 3 that the menus ask
// for before a music switch. The start only prepares the music request
// record for such a clip; it never starts a stream of its own.
#include <cstdint>

constexpr std::int32_t kSndMenuMusicSets = 70;
constexpr std::int32_t kSndMenuMusicLanguages = 11;
// The set number that means "no set pending".
constexpr std::int32_t kSndMenuMusicNone = 70;

// Table entry (set 0..69, language 0..10); 0 outside the table.
std::int32_t sndMenuMusicTrack(std::int32_t set, std::int32_t language);

// The music request record: state (0 idle, 3 start the track, 5 fade out),
// the track, the control words, a fade time and a 512-byte parameter block.
struct sndMusicRequest {
    std::uint32_t state = 0;
    std::int32_t track = 0;
    std::uint32_t control[4] = {};
    std::uint32_t fadeMs = 0;
    std::uint8_t block[512] = {};
};
sndMusicRequest& sndMusicRequestRecord();
// The sound-off word of the sound layer (1 while sound is switched off).
std::uint32_t& sndSoundOffWord();

// Starts the clip of a set in the current speech language (language 8 reads
// as 0). Ignored while a request runs, while sound is off, and for a set
// above 69 or a language above 10 (there is no such table row or column).
void sndStartMenuMusic(std::int32_t set);

// The sound layer's active voice list: entries are handed back to the free
// list by the shut-down hook.
struct sndVoiceEntry {
    sndVoiceEntry* next = nullptr;
    sndVoiceEntry* prev = nullptr;
};
struct sndVoiceList {
    sndVoiceEntry* active = nullptr;
    sndVoiceEntry* free = nullptr;
};
sndVoiceList& sndVoices();
void sndVoicePushActive(sndVoiceEntry* e);

// Run by the sound system's stop, once, while the layer is still up.
// Stop-all of the banks (0x82000117), the music faded over 1,000 ms (the
// playlist when it plays, else a running request record is set to fade),
// and every active voice handed back to the free list.
void sndShutdownHook();
