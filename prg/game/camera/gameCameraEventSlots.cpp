// The match's two highlight-request slots: the match flow and the cut-scenes
// ask for a highlight of the event being shown; the slots keep the request
// kind with the event's state byte and word, and the match overlay shows
// them.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

gameEventSlots::Slot gameEventSlotDisplay[2];

namespace {

void mirror(const gameEventSlots& s, std::int32_t slot)
{
    if (slot == 0 || slot == 1)
        gameEventSlotDisplay[slot] = s.slots[slot];
}

}  // namespace

void gameEventSlots::init()
{
    for (std::int32_t i = 0; i < 2; ++i) {
        slots[i] = {};
        mirror(*this, i);
    }
}

std::int32_t gameEventSlots::firstFree() const
{
    if (slots[0].a == 0)
        return 0;
    if (slots[1].a == 0)
        return 1;
    return 2;
}

void gameEventSlots::store(std::uint8_t kind, std::int32_t slot)
{
    if (slot < 0 || slot > 1)
        return;
    const game::MatchState* s = game::gameMatch();
    slots[slot].a = kind;
    slots[slot].b = s != nullptr ? s->eventStateByte : 0;
    slots[slot].word = s != nullptr ? s->eventWord : 0;
    gameLightSetSceneFlag(slot);
    mirror(*this, slot);
}

std::int32_t gameRequestEventSlot(std::int32_t kind)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || kind < 1 || kind > 4)
        return 0;
    gameEventSlots& e = m->eventSlots;
    if (kind == 1) {
        const std::int32_t slot = e.firstFree();
        if (slot > 1)
            return 0;
        e.store(1, slot);
        return 1;
    }
    // The side of the event player decides by the score.
    const game::MatchState* st = game::gameMatch();
    const std::uint8_t player = st != nullptr ? st->eventPlayerId : 0xFF;
    bool accepted = false;
    if (player >= 1 && player <= 22 && m->teams[0] != nullptr && m->teams[1] != nullptr) {
        const int side = player <= 11 ? 0 : 1;
        const int own = m->teams[side]->scoreWord;
        const int other = m->teams[1 - side]->scoreWord;
        if (own - other == 1)
            accepted = true;
        else if (own == other)
            accepted = !gameCameraTakerSetPieceFlag(m->getPlayerRef(player));
    }
    if ((kind == 3 || kind == 4) && !accepted)
        return 0;
    if (kind == 4) {
        e.store(4, 1);
        return 1;
    }
    if (e.slots[0].a == 1 || kind == 3 || e.slots[0].a == 2) {
        e.store(static_cast<std::uint8_t>(kind), 0);
        return 1;
    }
    return 0;
}
