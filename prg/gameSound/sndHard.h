#pragma once
// The hardware sound layer: the only place where the sound system talks to
// the audio kit's stream players. It keeps eight players for the layer's
// life (four mono and two stereo sample players, two music players of three
// stereo tracks) and addresses them by player handle:
//   handle = (kind byte << 8) | slot; 0-255 sample players (slots 0-5),
//   256-767 music players (slots 0-1).
// Statuses as the callers read them: sample players 0 stopped, 2 preparing,
// 3 playing, 5 reached the end; music players 0 stopped, 1 preparing,
// 2 playing, 3 reached the end.
//
// Every operation but sndHardStart is skipped while the kit is not up (a
// status then reads 0, nothing playing). Kit results are not checked: a start
// that fails leaves the player stopped, which the channels read as an end.
#include <cstdint>

namespace pf {
class KitRenderer;
}

constexpr std::int32_t kSndHardSampleSlots = 6;  // 0-3 mono, 4-5 stereo
constexpr std::int32_t kSndHardMonoSlots = 4;
constexpr std::int32_t kSndHardMusicSlots = 2;
constexpr std::int32_t kSndHardMusicTracks = 3;

// Sample player statuses.
constexpr std::int32_t kSndAdxStop = 0;
constexpr std::int32_t kSndAdxPrep = 2;
constexpr std::int32_t kSndAdxPlaying = 3;
constexpr std::int32_t kSndAdxDecodeEnd = 4;
constexpr std::int32_t kSndAdxPlayEnd = 5;
// Music player statuses.
constexpr std::int32_t kSndAixStop = 0;
constexpr std::int32_t kSndAixPrep = 1;
constexpr std::int32_t kSndAixPlaying = 2;
constexpr std::int32_t kSndAixPlayEnd = 3;

// Creates the eight players on the renderer and sets the kit-up flag; false
// (and nothing kept) when a player cannot be made. A second start while up
// does nothing and answers true.
bool sndHardStart(pf::KitRenderer* renderer);

// True for a file name that is relative and stays below the data folder
// (no drive, no leading separator, no ".." part): the one check for every
// stream and clip name that reaches a file.
bool sndSafeName(const char* name);
// Stops and destroys every player; the kit-up flag is cleared first.
void sndHardShutdown();
bool sndHardUp();

// Whether a handle names one of the eight players.
bool sndHardValid(std::int32_t handle);
bool sndHardIsMusic(std::int32_t handle);

// Output routing of a sample player: cleared, then mono (0 → 4 at 0) or
// stereo (0 → 0, 1 → 1 at 0; 0 → 2, 1 → 3 at -12), in tenths of a dB.
void sndHardRoute(std::int32_t handle);
// Music player set-up before a start: phrase 2; kind byte 2 turns both track
// switches on, any other turns the first off.
void sndHardMusicSetup(std::int32_t handle, std::uint8_t kindByte);

// Starts. A file name must be relative and free of ".." parts (refused
// otherwise: the player stays stopped).
void sndHardStartFile(std::int32_t handle, const char* name);
void sndHardStartMemory(std::int32_t handle, const void* data, std::uint64_t size);
void sndHardStartArchive(std::int32_t handle, std::int32_t partition, std::int32_t fileNumber);
void sndHardStop(std::int32_t handle);
std::int32_t sndHardStatus(std::int32_t handle);
// Attenuation in tenths of a dB (-960 silent, 0 full), applied at once.
void sndHardSetVolume(std::int32_t handle, std::int32_t tenthsDb);
void sndHardPause(std::int32_t handle, bool on);
// The kit's own pause of all output.
void sndHardGlobalPause(bool on);
// Once per sound frame: the kit's streaming and status step.
void sndHardServer();

// Status helpers for the channels: playing (sample 3 or 4, music 2), reached
// the end (sample 5, music 3), ended (stopped or reached the end).
bool sndHardPlaying(std::int32_t handle);
bool sndHardReachedEnd(std::int32_t handle);
bool sndHardEnded(std::int32_t handle);
