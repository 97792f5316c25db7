#pragma once
// The match's set-piece record: the free-kick wall, the taker's mode and the
// bytes the set-piece taker, the wall and the match flow share. One per
// match, a snapshot record of 50 data bytes (retry record 294).
//
// Data bytes (the save image, one byte a field):
//    0..4   kept for the match flow (cleared with the record)
//    5      wall order byte (255 after the free-kick set-up)
//    6      wall formed / set-up flag
//    7..12  kept
//   13..22  wallSlots: wall members' slots in the order they joined, 255 empty
//   23      liftFlag: the high, curled shot was asked for
//   24..31  kept
//   32      partnerHold
//   33      noticePosted (the wall notice has been sent)
//   34      kept
//   35      set by the free-kick set-up
//   36      takerMode: 0 one taker, 1 or 2 two takers, 3 a quick free kick
//   37      free-kick signal (the referee's free-kick gesture)
//   38      quickKickFlag: a quick free kick's run has started
//   39..40  kept
//   41      runUpOk: the taker may use a run-up motion
//   42      aimTurnState: 0 idle, 1 turning down, 2 turning up
//   43..45  kept
//   46      curlSide: 1 or 2, the side of a computer's shot
//   47      farPostFlag: the computer's shot side was flipped
//           (the free-kick set-up clears both, so each free kick starts
//           without the last one's side; the computer's kick power reads
//           them as the match's set-piece byte and flag)
//   48      kickReleased: the restart is released and play goes on; the same
//           byte lets the match flow skip the referee's ceremony (events 7,
//           8 and 9 set it, the free-kick set-up clears it)
//   49      kept
//
// Packed image (216 bytes): the record's 54-word form, each word a
// big-endian 4-byte cell holding one data byte zero-extended:
//   cells  0..3   data bytes 0..3
//   cells  4..7   reserved, written as zero and ignored when read
//   cells  8..32  data bytes 4..28
//   cells 33..53  data bytes 29..49
// This is the same word form the match uses for its other 50-byte records.
#include <cstdint>

#include "prg/game/gameSnapshot.h"

constexpr std::uint32_t kSetPieceDataSize = 50;
constexpr std::uint32_t kSetPiecePackedSize = 216;

constexpr std::uint32_t kSetPieceWallSlots = 13;
constexpr std::uint32_t kSetPieceLiftFlag = 23;
constexpr std::uint32_t kSetPiecePartnerHold = 32;
constexpr std::uint32_t kSetPieceNoticePosted = 33;
constexpr std::uint32_t kSetPieceQuickKickFlag = 38;
constexpr std::uint32_t kSetPieceRunUpOk = 41;
constexpr std::uint32_t kSetPieceAimTurnState = 42;
constexpr std::uint32_t kSetPieceCurlSide = 46;
constexpr std::uint32_t kSetPieceFarPostFlag = 47;

namespace game {

class SetPieceRecord : public snapshotBase {
public:
    SetPieceRecord() = default;
    std::uint32_t size() const override { return kSetPieceDataSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kSetPiecePackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    std::uint8_t bytes[kSetPieceDataSize] = {};

protected:
    void takeImage(const std::uint8_t* image) override;
};

}  // namespace game
