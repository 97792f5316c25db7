#pragma once
// What the request path uses of the streams and playlist, the crowd reaction
// sequencer and the clip lanes. Their own work is still to be written: these
// bodies are placeholders until then.
#include <cstdint>

// Streams and the music playlist.
void sndStreamRequest(std::uint32_t id);
// Fades out the stream slot of a stream id by its stop fade class.
void sndStreamStop(std::uint32_t id);
void sndPlaylistHold();
void sndPlaylistRestart();

// Crowd reaction sequencer.
void sndReactionAllOff();
// Every reaction slot running the base cue to `percent` of its level.
void sndReactionSetBaseLevel(std::uint32_t baseCue, std::int32_t percent);
// A reaction cue was requested: interruptible slots off, its slots restarted.
void sndReactionTrigger(std::uint32_t id);

// Clip lanes.
void sndClipStopLane(std::int32_t lane);
void sndClipPauseStamp();
void sndClipShiftTimers();
void sndClipClearOption();
