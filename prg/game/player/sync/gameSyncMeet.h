#pragma once
// The meeting points of a linked LAN match.
//
// Every copy runs the whole match, but not every step takes the same time
// on every copy: a goal's celebration is chosen from each copy's own facts
// and random draws and can run hundreds of frames longer on one than on
// the other, and the files a scene waits for load when they load. The
// match's hold test (game::Manager::mayProceed), asked before each step
// that may only begin once everything is ready (the stoppage's steps, the
// restart's set-up and its kick, the pre-match start, the shoot-out's
// kicks), is therefore a meeting point: in a linked match a copy that
// reaches one waits there until every peer has reached the same one, and
// then all go on in the same match frame.
//
// Each copy's sync frame carries the wait point it stood at when the frame
// was made (kSyncFrameMeet, in the frame's tail that the taking-up leaves
// unused; 0 while it waits nowhere). The copies exchange frame n before
// they step match frame n, so in that step every copy knows the same
// thing: where each machine stood after frame n - 1. A copy goes on when
// its own frame n and every peer's frame n name the point it asks for;
// the others do the same in the same frame. Meeting costs one frame where
// the copies arrive together.
//
// A wait point is the flow's place: top state, phase and sub-phase, which
// the match flow holds on both copies alike. Without a peer's frame in
// this match frame (a local match, a link that has not begun, a peer whose
// match is over) nothing is waited for.
#include <cstddef>
#include <cstdint>

// Where a received or prepared frame holds its wait point (u32,
// little-endian).
constexpr std::size_t kSyncFrameMeet = 4424;

// The wait point of a place in the match flow (never 0).
std::uint32_t gameSyncMeetPoint(std::uint8_t topState, std::uint8_t phase, std::uint8_t subPhase);
// Asked at wait point `point`: true when this copy may go on now.
bool gameSyncMeet(std::uint32_t point);

// The frame step's parts. Begin: a match frame's exchange starts; where
// this copy waits is what its frame says. Prepare: that goes into the frame
// being sent. Take: a peer's frame of this match frame came. End: the
// match frame's steps are done (a meeting is decided only inside them).
void gameSyncMeetBegin();
void gameSyncMeetPrepare(std::uint8_t* frame);
void gameSyncMeetTake(const std::uint8_t* frame);
void gameSyncMeetFrameEnd();
// Everything forgotten (a new match).
void gameSyncMeetReset();
