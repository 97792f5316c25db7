// Which pads may skip the running cut-scene, and whether one does.
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

std::uint8_t g_skipMask = 255;

}  // namespace

std::uint8_t demoSkipMask() { return g_skipMask; }

void demoSkipMaskSet(std::uint8_t slot)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr) {
        g_skipMask = 255;
        return;
    }
    const std::uint8_t k = slot < kGameSlots ? slot : 1;
    const game::Player* p = m->castList->cast[k];
    const std::uint8_t side = p != nullptr && (p->st.playerId & 7u) == 1 ? 1 : 0;
    std::uint32_t mask = 0;
    if (const game::CursorManager* c = m->cursors) {
        if (c->keyPad[side] != 255 && c->keyPad[side] <= 7)
            mask = 1u << c->keyPad[side];
        for (const gameCursor& cur : c->cursor) {
            if (cur.controller > 7)
                continue;
            if (cur.held == k) {
                mask = 1u << cur.controller;
                break;
            }
            if (cur.side == side)
                mask |= 1u << cur.controller;
        }
    }
    // In the manager's mode 1 any pad may skip.
    g_skipMask = mask == 0 || m->modeByte == 1 ? 255 : static_cast<std::uint8_t>(mask);
}

std::uint8_t demoSkipPressed()
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->cursors == nullptr || !sysPadManagerExists() || sysPadInputSuspended())
        return 0;
    const std::uint8_t mask = g_skipMask == 0 ? 255 : g_skipMask;
    for (std::uint32_t i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        const gameCursor& cur = m->cursors->cursor[i];
        const std::int32_t pad = cur.controller > 7 ? 0 : static_cast<std::int32_t>(i);
        const sysPadController* c = sysPadManagerGetPad(pad);
        if (c != nullptr && c->connected() && c->isHeld(8))
            return 8;
    }
    return 0;
}
