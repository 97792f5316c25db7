// Calling for the ball: a person whose player does not have the ball may
// press the call button repeatedly; the presses are counted and turned into
// a call level of 0 to 3 for the player that the pad's cursor holds.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

constexpr std::uint32_t kCallButton = 0x200;
constexpr int kCallCursors = 4;  // only the first four cursors call

game::CursorManager* cursorsNow()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->cursors : nullptr;
}

// A cursor in use with a person's pad.
bool cursorWithPad(const gameCursor& c) { return c.side != 255 && c.controller <= 7; }

// The call button held since before this frame on the cursor's pad record:
// held now but not newly pressed.
bool callButtonHeld(const gameCursor& c)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || c.padRecord > 4)
        return false;
    const std::uint32_t* w = s->padRecords[c.padRecord];
    return (w[2] & kCallButton) != 0 && (w[0] & kCallButton) == 0;
}

}  // namespace

namespace game {

bool Player::isBallCaller(std::int32_t cursorIndex)
{
    CursorManager* cursors = cursorsNow();
    const MatchState* s = gameMatch();
    if (cursors == nullptr || s == nullptr || cursorIndex < 0 || cursorIndex >= 8)
        return false;
    if (st.playerId == s->ballControllerId || st.playerId == s->ballHolderId)
        return false;
    const int side = (st.playerId & 7) == 1 ? 1 : 0;
    if (plShared().callBlock[side] != 0)
        return false;
    if (st.slot < 1 || st.slot > 22 || st.slot == gameSideBallPlayer(static_cast<std::uint8_t>(side), 0))
        return false;
    if (cursors->cursor[cursorIndex].held != st.slot)
        return false;
    if (cursors->lockTimer[side][(st.slot - 1) % 11] != 0)
        return false;
    return st.action != 255 && anime != nullptr && isLoaded();
}

void Player::updateBallCall()
{
    CursorManager* cursors = cursorsNow();
    if (cursors == nullptr)
        return;
    for (int c = 0; c < kCallCursors; ++c) {
        const gameCursor& cursor = cursors->cursor[c];
        if (!cursorWithPad(cursor))
            continue;
        if (isBallCaller(c)) {
            if (st.callCount == 0)
                st.callTimer = 60;
            if (st.callTimer <= 1) {
                st.callTimer = 0;
                st.callCount = 0;
                continue;
            }
            --st.callTimer;
            if ((st.buttonInput & kCallButton) != 0 && !callButtonHeld(cursor)) {
                ++st.callCount;
                // The third press keeps the call alive for 160 frames from
                // that press; setting it on every frame at three would
                // never let the call lapse.
                if (st.callCount == 3)
                    st.callTimer = 160;
                return;
            }
            continue;
        }
        bool heldElsewhere = false;
        for (int o = 0; o < kCallCursors; ++o)
            if (o != c && cursorWithPad(cursors->cursor[o]) && cursors->cursor[o].held == st.slot)
                heldElsewhere = true;
        if (!heldElsewhere) {
            st.callTimer = 0;
            st.callCount = 0;
        }
    }
}

}  // namespace game

void gameUpdateBallCallLevels()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    game::CursorManager* cursors = m->cursors;
    bool anyCursor = false;
    if (cursors != nullptr)
        for (int c = 0; c < kCallCursors; ++c)
            anyCursor = anyCursor || cursorWithPad(cursors->cursor[c]);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        if (!anyCursor) {
            p->st.callCount = 0;
            p->st.callTimer = 0;
            p->st.callLevel = 0;
            continue;
        }
        bool held = false;
        for (int c = 0; c < kCallCursors; ++c)
            held = held || (cursorWithPad(cursors->cursor[c]) && cursors->cursor[c].held == slot);
        const std::int32_t n = p->st.callCount;
        p->st.callLevel = !held || n < 3 ? 0 : n < 8 ? 1 : n < 13 ? 2 : 3;
    }
}
