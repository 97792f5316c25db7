#pragma once
// The host's judgements on their way to the other machines of a LAN match.
//
// Only the session host judges: the judgement requests (type 19) that a
// member's referee posts are dropped before they reach its queue, so it
// decides no stoppage of its own. The judged events that the host's
// dispatcher makes of a judgement request
// (type 1 the ball out of play, 2 offside, 3 a foul, 4 the end of a period)
// are withheld from the host's own queue and leave with its next sync frame;
// right after that frame's exchange the host posts them into its own queue
// and every member posts the copies it received, at the same point of the
// same match frame, so that all copies enter the same stoppage together. A
// member still in a dead ball of its own keeps them until its restart has
// put the ball back in play (their handlers ignore a stoppage while the
// ball is dead).
//
// Each machine stamps the requests it posts with its own play time: the
// out-of-play handler brings the ball on from the post time, and that must
// be nothing on every machine, as when the judging machine posts and
// handles in one drain.
//
// The block travels beside the sync frame (the frame's own fields have no
// room for it); all zero when nothing goes. Little-endian:
//   0  u8   version (1); a block of another version is refused whole
//   1  u8   number of requests, 1..4
//   2  u16  bytes of requests after this 4-byte head
//   4  the requests back to back in their wire form: the 32-byte header
//      (u32 code 0x3000010, u32 param 0, u32 force 0, u8 origin, u8
//      handled 0, 2 bytes 0, u32 size, u32 post time, u32 type, u32 tag),
//      then the type's payload:
//      type 4: none (32 bytes);
//      type 2, the place record (60 bytes): 32 three floats, 44 two bytes,
//        46 u16, 48 two bytes, 50 two bytes 0, 52 two floats;
//      type 3, the area record (72 bytes): 32 three floats, 44 seven s32;
//      type 1, the decision record (72 bytes): 32 six bytes, 38 u16,
//        40 three floats, 52 u16, 54 two bytes 0, 56 three s32, 68 four
//        bytes.
// A request of any other type or size, a code other than 0x3000010, a
// count or length that does not match, or bytes after the last request
// refuse the whole block.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "prg/game/gameEvent.h"

constexpr std::size_t kSyncJudgementSize = 296;
constexpr std::size_t kSyncJudgementHead = 4;
constexpr std::uint8_t kSyncJudgementVersion = 1;
constexpr int kSyncJudgementMax = 4;
// A member keeps at most this many received judgements waiting for its own
// dead ball to end; a block beyond it is refused.
constexpr std::size_t kSyncJudgementWaitingMax = 32;

// The wire form of one judged event: its size (0 when the request is not
// one of types 1 to 4 or does not fit `room`).
std::size_t gameSyncJudgementEncode(const gameEventRequest& r, std::uint8_t* out, std::size_t room);
// One judged event read from `n` bytes: null when they do not hold one
// whole; `used` gets its size.
std::unique_ptr<gameEventRequest> gameSyncJudgementDecode(const std::uint8_t* p, std::size_t n, std::size_t* used);

// Asked by the event posters before a request goes into the queue: true
// when the request does not go in now: on the host of a linked LAN match a
// judged event, withheld until it has gone out with the next frame; on a
// member its own judgement request, dropped.
bool gameSyncJudgementWithhold(const gameEventRequest& r);
// Fills the block that goes with the frame being sent (kSyncJudgementSize
// bytes) with what was withheld and not sent yet; all zero when nothing.
// What was withheld behind a judgement whose stoppage has begun since is
// dropped, unsent and unposted.
void gameSyncJudgementPrepare(std::uint8_t* block);
// A block that came with a frame of machine `sender`: taken when this
// machine does not judge, the sender is the session host and the block
// passes its checks; otherwise dropped (false; a non-empty block counts as
// refused in the sync state).
bool gameSyncJudgementTake(const std::uint8_t* block, std::uint8_t sender);
// Right after the frame exchange: the host posts what it sent, a member
// what it received (see above).
void gameSyncJudgementApply();
// Judgements withheld or received and not posted yet.
std::size_t gameSyncJudgementsWaiting();
// Everything dropped (a new match).
void gameSyncJudgementReset();
