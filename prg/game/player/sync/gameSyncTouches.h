#pragma once
// The ball's contacts on their way to every machine of a LAN match, so that
// all copies keep the same ball-touch list and log the same contacts.
//
// Each copy runs its own contact checks, but only the machine that holds
// the ball token plays the ball for real; the others follow its ball
// records, so their own checks see other contacts, or none. The touch list
// is fed by the token holder alone: a contact that a copy records while it
// does not hold the token is dropped, one it records while it holds it is
// kept back and leaves with its next sync frame. Right after that frame's
// exchange every machine replays the contacts of every machine, the
// machines in the order of their numbers (the token may be on its way
// between two of them, both recording), so that all lists take the same
// entries at the same point of the same match frame.
//
// The block travels beside the sync frame (its fields have no room for
// it); all zero when nothing goes. Little-endian:
//   0  u8   version (1); a block of another version is refused whole
//   1  u8   number of contacts, 1..kSyncTouchMax
//   2  2 bytes 0
//   4  the contacts, 20 bytes each: 0 u8 kind (1 a contact with its
//      touch kind, 2 a kick whose kind may follow), 1 u8 toucher (slot
//      1..22), 2 u16 touch kind (below 256; 0 in a kick), 4 u8 the match's
//      restart kind, 5 three bytes 0, 8 float ball x, 12 float ball z,
//      16 u32 the match step.
// A contact of another kind, a toucher outside 1..22, a touch kind of 256
// or more, a position that is not finite, bytes set where zeros belong or
// anything after the last contact refuse the whole block.
//
// The match clock's marks for the event log travel the same way, from the
// session host alone: each copy's clock resumes when it sees a restart
// taken, a frame apart on the two machines, so a copy's own marks would
// fall on either side of a contact near a minute's turn. Kind 3, a clock
// mark: 1 u8 the mark (minute, bit 7 closing), 2 u8 period (0..3), 3 u8
// quarter (0..8), 4 four bytes 0, 8 two floats 0, 16 u32 the match step;
// arriving at the host itself, or with the period, quarter or zeros wrong,
// it refuses the block.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kSyncTouchHead = 4;
constexpr std::size_t kSyncTouchEntry = 20;
constexpr int kSyncTouchMax = 16;
constexpr std::size_t kSyncTouchSize = kSyncTouchHead + kSyncTouchEntry * kSyncTouchMax;  // 324
constexpr std::uint8_t kSyncTouchVersion = 1;

// Asked by the touch list before it takes a contact: true when the contact
// does not go in now (a linked LAN match: kept back while this machine
// holds the ball token, dropped otherwise). `kick` tells a kick
// (gameBallTouchKick) from a contact (gameBallTouchRecord).
bool gameSyncTouchDivert(bool kick, std::uint8_t toucher, std::uint16_t touchKind, std::uint8_t restartKind, float x,
                         float z, std::uint32_t frame);
// Asked by the event log's clock writer before it writes a clock mark
// (`mark`: the mark, period and quarter bytes): true when the mark does
// not go in now (a linked LAN match: kept back on the session host, which
// sends it like a contact; dropped on the others, which take the host's).
bool gameSyncClockDivert(const std::uint8_t mark[3], std::uint32_t frame);
// Fills the block that goes with the frame being sent (kSyncTouchSize
// bytes) with what was kept back and not sent yet; all zero when nothing.
void gameSyncTouchPrepare(std::uint8_t* block);
// A block that came with a frame of machine `sender` (a peer); false when
// it was dropped (a non-empty block counts as refused in the sync state).
bool gameSyncTouchTake(const std::uint8_t* block, std::uint8_t sender);
// Right after the frame exchange: the contacts sent and received go into
// the touch list, machine by machine.
void gameSyncTouchApply();
// Contacts kept back or received and not in the list yet.
std::size_t gameSyncTouchesWaiting();
// Everything dropped (a new match).
void gameSyncTouchReset();
