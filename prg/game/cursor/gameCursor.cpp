// The cursor manager: construction and its saved state.
#include "prg/game/cursor/gameCursor.h"

#include <cstring>

namespace game {

CursorManager::CursorManager()
{
    takerCursor = 0;
    currentCursor[0] = currentCursor[1] = 0;
    keyPad[0] = keyPad[1] = 255;
    // Cursors 0..3 read the pad record of their own number, cursors 4..7 start on record 0.
    for (int i = 0; i < 8; ++i)
        cursor[i].padRecord = static_cast<std::uint8_t>(i < 4 ? i : 0);
    resetFirstCursor();
    // The manager takes retry slot 11 and its cursors slots 12..19. The registrations hand out
    // addresses inside this object, so the destructor has to take back all nine.
    gameRetryRegister(this, 11);
    for (std::uint32_t i = 0; i < 8; ++i)
        gameRetryRegister(&cursor[i], 12 + i);
}

CursorManager::~CursorManager()
{
    for (gameCursor& c : cursor)
        gameRetryUnregister(&c);
    gameRetryUnregister(this);
}

void CursorManager::save(std::uint8_t* d) const
{
    // The offsets are the image format: 3 + 22 + 2 + 2 + 22 = 51 bytes, which is kSize. takeImage
    // must use the same ones.
    d[0] = currentCursor[0];
    d[1] = currentCursor[1];
    d[2] = takerCursor;
    std::memcpy(d + 3, lockTimer, 22);
    std::memcpy(d + 25, switchCount, 2);
    std::memcpy(d + 27, keyPad, 2);
    std::memcpy(d + 29, lastCursor, 22);
}

void CursorManager::takeImage(const std::uint8_t* d)
{
    currentCursor[0] = d[0];
    currentCursor[1] = d[1];
    takerCursor = d[2];
    std::memcpy(lockTimer, d + 3, 22);
    std::memcpy(switchCount, d + 25, 2);
    std::memcpy(keyPad, d + 27, 2);
    std::memcpy(lastCursor, d + 29, 22);
}

}  // namespace game

void gameCursor::save(std::uint8_t* d) const
{
    // Fields are listed one by one, so the image does not depend on the struct's layout or
    // padding: 8 head bytes, the busy word at 8, then 23 tail bytes, 35 in all.
    const std::uint8_t head[8] = {mode, setupByte, squadIndexSetting, keeperSwitch, controller, side, zero6, keySide};
    std::memcpy(d, head, 8);
    gamePutLe32(d + 8, busyWord);
    const std::uint8_t tail[23] = {prevController, prevSide, prevHeld, prevMode, unused16[0], unused16[1],
                                   unused16[2], unused16[3], next, firstNumber, request, requestTimer,
                                   holdTimer, held, heldAtRestart, wantedSquadIndex, unused28[0], unused28[1],
                                   unused28[2], unused28[3], padRecord, zero33, padExcluded};
    std::memcpy(d + 12, tail, 23);
}

void gameCursor::takeImage(const std::uint8_t* d)
{
    std::uint8_t* head[8] = {&mode, &setupByte, &squadIndexSetting, &keeperSwitch, &controller, &side, &zero6, &keySide};
    for (int i = 0; i < 8; ++i)
        *head[i] = d[i];
    busyWord = gameLe32(d + 8);
    // Must keep the order of the tail in save. The entry at index 13, held, comes from image byte
    // 12 + 13 = 25.
    std::uint8_t* tail[23] = {&prevController, &prevSide, &prevHeld, &prevMode, &unused16[0], &unused16[1],
                              &unused16[2], &unused16[3], &next, &firstNumber, &request, &requestTimer,
                              &holdTimer, &held, &heldAtRestart, &wantedSquadIndex, &unused28[0], &unused28[1],
                              &unused28[2], &unused28[3], &padRecord, &zero33, &padExcluded};
    for (int i = 0; i < 23; ++i)
        *tail[i] = d[12 + i];
}

namespace {

// One cell per byte of a save image: the value in the cell's first byte,
// the other three 0.
void packByteCells(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t bytes)
{
    // Needs room for four times the byte count in dst: source byte 2 goes to dst[8], and
    // dst[9..11] become 0.
    for (std::uint32_t i = 0; i < bytes; ++i) {
        dst[4 * i] = src[i];
        dst[4 * i + 1] = dst[4 * i + 2] = dst[4 * i + 3] = 0;
    }
}

void unpackByteCells(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t bytes)
{
    for (std::uint32_t i = 0; i < bytes; ++i)
        dst[i] = src[4 * i];
}

}  // namespace

void game::CursorManager::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    packByteCells(dst, src, kSize);
}

void game::CursorManager::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    unpackByteCells(dst, src, kSize);
}

void gameCursor::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    packByteCells(dst, src, kSize);
    // The 35 cells end at byte 140; clearing 140..143 keeps old buffer contents out of the packed
    // image.
    for (std::uint32_t i = 4 * kSize; i < 144; ++i)
        dst[i] = 0;
}

void gameCursor::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    unpackByteCells(dst, src, kSize);
}

namespace game {

void CursorManager::relink()
{
    // Cursors without a side are skipped and keep their old next. A mode-0 cursor gets its wanted
    // squad index back and is left out of the ring.
    for (int i = 0; i < 8; ++i) {
        gameCursor& c = cursor[i];
        if (c.side == 255)
            continue;
        if (c.mode == 0) {
            c.wantedSquadIndex = c.squadIndexSetting;
            continue;
        }
        // The next cursor of the same side in ring order that switches.
        c.next = static_cast<std::uint8_t>(i);
        // Starts behind the cursor itself and wraps at 8. If cursors 0, 2 and 5 share a side and
        // have a nonzero mode, the links run 0 to 2, 2 to 5 and 5 to 0; one alone links to itself.
        for (int k = 1; k < 8; ++k) {
            const int j = (i + k) % 8;
            if (cursor[j].side != 255 && cursor[j].side == c.side && cursor[j].mode != 0) {
                c.next = static_cast<std::uint8_t>(j);
                break;
            }
        }
    }
}

void CursorManager::setPadSides(const std::uint8_t* setup)
{
    if (setup == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        padSides[i] = setup[i];
        padExtra[i] = setup[4 + i];
    }
    // Setup bytes 4 and 5 serve twice, as padExtra and as the key pad of sides 0 and 1. They must
    // be stored before the loop below, which compares against them.
    keyPad[0] = setup[4];
    keyPad[1] = setup[5];
    for (int i = 0; i < 4; ++i) {
        gameCursor& c = cursor[i];
        const std::uint8_t d = padSides[i];
        // With setup bytes 0, 0, 1, 255 and key pads 1 and 255, pad 0 drives side 0, pad 1 becomes
        // only the key pad of side 0, pad 2 drives side 1 and pad 3 is unbound. Testing d first
        // keeps 255 from indexing keyPad.
        if (d <= 1 && keyPad[d] != i) {
            c.controller = static_cast<std::uint8_t>(i);
            c.side = d;
            c.keySide = 255;
        } else if (d <= 1) {
            c.controller = 255;
            c.side = 255;
            c.keySide = d;
        } else {
            c.controller = c.side = c.keySide = 255;
        }
    }
    // The sides have just changed, so the ring links must be rebuilt; this can also alter next in
    // cursors 4..7, which the loop above does not touch.
    relink();
}

}  // namespace game
