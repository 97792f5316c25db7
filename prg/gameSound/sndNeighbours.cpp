/*
 * Gives eleven sound functions that take requests, stops and level changes their bodies: each
 * ignores its arguments, keeps no state and does nothing but invoke KLV_UNBUILT().
 */
#include "prg/gameSound/sndNeighbours.h"

#include "zq/zqUnbuilt.h"

void sndStreamRequest(std::uint32_t) { KLV_UNBUILT(); }
void sndStreamStop(std::uint32_t) { KLV_UNBUILT(); }
void sndPlaylistHold() { KLV_UNBUILT(); }
void sndPlaylistRestart() { KLV_UNBUILT(); }
void sndReactionAllOff() { KLV_UNBUILT(); }
void sndReactionSetBaseLevel(std::uint32_t, std::int32_t) { KLV_UNBUILT(); }
void sndReactionTrigger(std::uint32_t) { KLV_UNBUILT(); }
void sndClipStopLane(std::int32_t) { KLV_UNBUILT(); }
void sndClipPauseStamp() { KLV_UNBUILT(); }
void sndClipShiftTimers() { KLV_UNBUILT(); }
void sndClipClearOption() { KLV_UNBUILT(); }
