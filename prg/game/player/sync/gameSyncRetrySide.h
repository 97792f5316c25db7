#pragma once
// What travelled beside each peer frame that the retry recorder keeps: the
// sender, the host's judgement block and the contact block. The recorder's
// sync ring holds the frames alone (its record's layout is fixed); these go
// into a ring of their own beside it, at the same ring positions, so that
// a retry that plays the peer frames back plays back their judgements and
// contacts too. It lives in memory only: a ring record loaded from a save
// brings frames without them.
#include <cstdint>

// Keeps the blocks of the frame just written at ring position `index` of a
// ring of `capacity` frames (null: none came).
void gameSyncRetrySideRecord(std::uint32_t index, std::uint32_t capacity, std::uint8_t sender,
                             const std::uint8_t* judgements, const std::uint8_t* touches);
// The blocks kept at `index`: false when none were (the blocks are then
// left alone); otherwise the sender and a zeroed block for each that did
// not come.
bool gameSyncRetrySidePlay(std::uint32_t index, std::uint32_t capacity, std::uint8_t* sender,
                           std::uint8_t* judgements, std::uint8_t* touches);
void gameSyncRetrySideReset();
