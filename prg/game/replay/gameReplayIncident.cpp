// The replay of an incident that the cut-scene system asks for when the
// incident's scene has ended, and the pad that then controls the replay.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"

namespace game {

namespace {

// The request's pad argument: the pad is chosen when the replay begins.
constexpr std::int32_t kChoosePad = 255;
constexpr std::uint8_t kNoPad = 16;

}  // namespace

void gameReplayIncidentRequest(Manager* m, std::int32_t form, std::uint8_t type, std::uint8_t index)
{
    if (m == nullptr)
        return;
    // Replay type 13 (the default value of a situation note) and above name
    // no replay.
    if (type >= 13)
        return;
    if (form == 1) {
        if (ReplayManager* r = m->recordStore)
            r->requested = 0;
        gameHighlightIncidentRelease(m);
        m->requestReplay(type, kChoosePad);
    } else if (form == 2) {
        if (gameHighlightChooseClip(m, index))
            m->requestReplay(type, kChoosePad);
    }
}

std::uint8_t gameReplayChoosePad(Manager* m, std::uint8_t focusSlot)
{
    if (m == nullptr || m->cursors == nullptr || focusSlot < 1 || focusSlot > 22)
        return kNoPad;
    const Player* p = m->getPlayerRef(focusSlot);
    if (p == nullptr || p->st.side > 1)
        return kNoPad;
    const CursorManager* c = m->cursors;
    const std::uint8_t side = p->st.side;
    // The controller the side was given (255: none).
    if (c->keyPad[side] != 255)
        return c->keyPad[side];
    for (const gameCursor& entry : c->cursor) {
        if (entry.controller > 7)
            continue;
        // A player of the computer's: nobody controls his replay.
        if (p->st.controlKind == 1)
            return kNoPad;
        if (entry.side == side)
            return entry.controller;
    }
    return kNoPad;
}

}  // namespace game
