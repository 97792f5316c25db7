#pragma once
// Helpers of the match sound logic for the crowd: the two supporter song
// players (one per end of the stadium, stream slots 4 and 5) that sing the
// team chants, the crowd volume of each end, the ambience chosen by crowd
// size, crowd cues by index, a random supporter chant stream and the two
// entrance crowd sounds.
#include <cstdint>

// Crowd volume of song channels 4 and 5 (100 = full).
std::int32_t sndSongCrowdVolume(std::int32_t channel);
void sndSongResetVolumes();

struct sndSongPlayer {
    std::uint8_t channel = 4;  // 4 side 0, 5 side 1
    std::uint8_t state = 0;    // 0 wait, 1 pick, 2 wait to start, 3 playing, 4 ending
    std::uint8_t playing = 0;  // 1 while a song is wanted
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::int32_t last = -1;
    std::int32_t before = -1;
    std::uint16_t frames = 0;
    std::uint16_t wait = 0;
    // Held by the pause (the song faded out, picking waits for the release).
    bool held = false;
};

// Clears the record, sets the channel (4 or 5) and that channel's crowd
// volume from the crowd size (0..3; above 3 leaves full volume).
void sndSongInit(sndSongPlayer* p, std::int32_t side, std::uint32_t first, std::uint32_t count,
                 std::int32_t crowdSize);
// Picks the next song: a song other than the last two picks (and the other
// end's song) where the set has enough songs; a set of one or two songs
// repeats rather than loops for ever, an empty set picks nothing.
void sndSongPick(sndSongPlayer* p, std::int32_t other = -1);
// One frame; answers the key playing or picked (-1 none).
std::int32_t sndSongStep(sndSongPlayer* p, std::int32_t other);
// Fades a playing song out over 1,000 ms (4,000 ms for the slow variant),
// stops wanting and gives the channel its full volume back.
void sndSongStop(sndSongPlayer* p);
void sndSongStopSlow(sndSongPlayer* p);
bool sndSongIsActive(std::int32_t channel);
// The song frames unit F: frames per second.
std::int32_t sndSongUnit();

// Ambience: the two loops of a crowd size (0x8C000008 above 3), started once;
// the step plays the next loop for each threshold of the row at or below the
// level.
struct sndAmbienceState {
    std::uint32_t ids[2] = {0, 0};
    std::uint8_t next = 0;
    bool started = false;
};
sndAmbienceState& sndAmbience();
void sndAmbienceSelect(std::int32_t crowdSize);
void sndAmbienceStartLoop();
void sndAmbienceStep(std::int32_t level, const std::int32_t row[2]);

// A crowd cue by its match sound table index (nothing while a replay plays).
void sndCrowdCue(std::int32_t index);
// A random one of the eight chant streams 0x1000019-0x1000020 on the chant
// slot (7) when nothing runs there and the sound is not off; answers the
// key started (0 none).
constexpr std::int32_t kSndChantSlot = 7;
std::uint32_t sndChantStart();
// random mod n (0 for n 0).
std::uint32_t sndRandomMod(std::uint32_t n);

// The entrance crowd: NORM_01 and the row after it of the crowd type's block
// (SILENCE above type 3), requested as the entrance cut-scene reaches its
// programme's steps.
struct sndEntranceCrowd {
    std::uint32_t ids[2] = {0, 0};
    bool played[2] = {false, false};
    bool stopped = false;
};
sndEntranceCrowd& sndEntranceCrowdRecord();
void sndEntranceCrowdInit(std::int32_t crowdType);
void sndEntranceCrowdStep(std::uint32_t programme, std::uint8_t step, bool entranceOn, std::int32_t crowdType);
void sndEntranceCrowdStop();
