// The extra characters of the scenes, built on the match player and his
// model channel.
#include "prg/demo/demoExtraCharacter.h"

#include <cstring>
#include <new>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"

// Wraps a match player of side 4 as a figure for the scenes. The factory builds the player, gives
// him an appearance and a motion channel, and hands him back inactive. Messages then switch him on
// or off or pass through to the player, and stepOnce poses him for one frame. Ending has an order:
// canEnd asks the player to let go of his channel, and the destructor deletes the player.
demoExtraCharacter* demoExtraCharacter::create(std::uint32_t slot, std::int32_t kind, const std::uint8_t choices[3])
{
    game::Player* p = game::Player::create(4, static_cast<std::uint8_t>(slot));
    if (p == nullptr)
        return nullptr;
    auto* c = new (std::nothrow) demoExtraCharacter();
    if (c == nullptr) {
        // Until the wrapper holds the player nothing else would free him, so this path deletes him
        // by hand.
        delete p;
        return nullptr;
    }
    c->player = p;
    c->kind = kind;
    if (choices != nullptr)
        std::memcpy(c->choices, choices, 3);
    const game::Manager* m = game::Manager::current();
    if (m != nullptr && m->referees != nullptr)
        std::memcpy(c->appearance, m->referees->officialData[0].appearance, 60);
    else
        datmanDefaultAppearance(c->appearance);
    // The appearance must be filled by now, since the channel is made from that record.
    p->createAnimeFromRecord(c->appearance, 0);
    if (p->anime == nullptr) {
        // The wrapper owns the player here, so deleting it frees both.
        delete c;
        return nullptr;
    }
    p->setActive(0);
    return c;
}

demoExtraCharacter::~demoExtraCharacter()
{
    delete player;
    player = nullptr;
}

bool demoExtraCharacter::canEnd()
{
    // The channel lets go first; ask again while it cannot.
    return player == nullptr || player->release();
}

bool demoExtraCharacter::handleMessage(sysActorMessage* m)
{
    if (m == nullptr || player == nullptr)
        return true;
    switch (m->code) {
    case 0x3000006:
        // The low byte alone counts: 0x101 gives 1, while 0x100 gives 0 and hides him.
        player->setActive(static_cast<std::uint8_t>(m->param & 0xFFu));
        if (player->anime != nullptr && player->anime->model != nullptr)
            player->anime->model->visible = static_cast<std::uint8_t>(m->param & 0xFFu);
        return true;
    case 0x3000009:
        player->handleMessage(m);
        return true;
    default:
        // Play and its steps are not his.
        return true;
    }
}

void demoExtraCharacter::stepOnce()
{
    if (player == nullptr || player->anime == nullptr)
        return;
    gameAnime* a = player->anime;
    player->isLoaded();
    // Facing and position go in before the tick, so the submitted pose stands where the player is
    // this frame.
    a->setAngle(player->st.facing);
    a->setPosition(player->getPositionRef());
    a->syncAndStep();
    a->submit();
}

sysActor* demoExtraCharacterCreate(std::uint32_t slot, std::int32_t kind, const std::uint8_t choices[3])
{
    return demoExtraCharacter::create(slot, kind, choices);
}
