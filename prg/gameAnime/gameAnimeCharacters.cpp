/*
 * Builds the motion channels of cut-scene people and dresses their models.
 * demoPlayerAttachCharacter is the full path: it resets the player's state, makes a channel,
 * dresses it, counts an archive user, resets the model and then lets the channel bind. The
 * appearance is handled as little-endian 32-bit words in a local record, from which the variant
 * and the kind's extra fields are read. A player who already has a channel is not dressed again.
 */
#include "prg/gameAnime/gameAnimeCharacters.h"

#include <cstring>
#include <new>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plData.h"
#include "prg/draw/pm/plManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Puts the word together from single bytes, so neither the alignment of `r` nor the host's byte
// order matters. The caller must make sure that at + 3 is still inside the record.
std::uint32_t wordAt(const std::uint8_t* r, std::size_t at)
{
    return std::uint32_t(r[at]) | std::uint32_t(r[at + 1]) << 8 | std::uint32_t(r[at + 2]) << 16 |
           std::uint32_t(r[at + 3]) << 24;
}

void putWord(std::uint8_t* r, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        r[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

mdlHumanBase* newHuman(gameCharacterKind kind)
{
    switch (kind) {
    case gameCharacterKind::Training: return new (std::nothrow) mdlHumanTraining();
    case gameCharacterKind::HeadCoach: return new (std::nothrow) mdlHumanHeadcoach();
    case gameCharacterKind::PoloShirt: return new (std::nothrow) mdlHumanPoloShirt();
    case gameCharacterKind::FormalSuit: return new (std::nothrow) mdlHumanFormalSuit();
    case gameCharacterKind::Suit: return new (std::nothrow) mdlHumanSuit();
    case gameCharacterKind::Silhouette: return new (std::nothrow) mdlHumanShadow();
    case gameCharacterKind::Tankaman: return new (std::nothrow) mdlHumanTankaman();
    }
    // Reached only by a value outside the enumeration. The caller handles this null like a failed
    // allocation.
    return nullptr;
}

// Bits 13-15 of the appearance word at byte 8: the costume variant.
std::uint32_t variantBits(const std::uint8_t* r) { return (wordAt(r, 8) >> 13) & 7u; }

}  // namespace

// The head coach's 199 is a base: with variant 2 the dressing stores 201.
std::int32_t gameCharacterBodySelector(gameCharacterKind kind)
{
    switch (kind) {
    case gameCharacterKind::Training: return 203;
    case gameCharacterKind::HeadCoach: return 199;
    case gameCharacterKind::PoloShirt: return 198;
    case gameCharacterKind::FormalSuit: return 197;
    case gameCharacterKind::Suit: return 196;
    case gameCharacterKind::Silhouette: return 192;
    case gameCharacterKind::Tankaman: return 195;
    }
    return -1;
}

gameAnime* gameAnimeCharacterNew(gameCharacterKind kind)
{
    auto* channel = new (std::nothrow) gameAnime();
    if (channel == nullptr)
        return nullptr;
    anmModel* model = nullptr;
    if (plManager::peek() == nullptr) {
        model = new (std::nothrow) anmSkeletonModel(true);
        if (model != nullptr)
            model->drawn = gameAnimeSkeletonModelDrawn();
    } else
        model = newHuman(kind);
    if (model == nullptr) {
        // The model was never attached, so the channel is all there is to free.
        delete channel;
        return nullptr;
    }
    channel->attachModel(model);
    if (!channel->bindPlayer()) {
        // The channel owns the attached model by now, so the model is not deleted separately.
        delete channel;
        return nullptr;
    }
    return channel;
}

// `kind` must be the one the channel was made with: the cast here proves only a human model, while
// the switch below casts statically to the kind's own class.
void gameAnimeDressCharacter(gameAnime* channel, gameCharacterKind kind, const std::uint8_t* appearance)
{
    auto* human = channel != nullptr ? dynamic_cast<mdlHumanBase*>(channel->model) : nullptr;
    if (human == nullptr)
        return;
    // The manager's silhouette record wins over the caller's appearance, even over a null one.
    if (kind == gameCharacterKind::Silhouette && gameSilhouetteAppearance() != nullptr)
        appearance = gameSilhouetteAppearance();
    std::uint8_t record[60] = {};
    // The default goes in first, so it stands when no appearance is given and supplies the bits a
    // stretcher bearer does not take over.
    datmanDefaultAppearance(record);
    if (kind == gameCharacterKind::Tankaman) {
        // A stretcher bearer keeps the default look but for three fields of
        // the given one: bits 0-10 of word 4, 13-15 of word 8, 18-20 of word 52.
        if (appearance != nullptr) {
            // Only the bits under the mask change: with mask 0x7FF, a record word of 0x1800 and a
            // given word of 0x0123 make 0x1923.
            const auto take = [&record, appearance](std::size_t at, std::uint32_t mask) {
                putWord(record, at, (wordAt(record, at) & ~mask) | (wordAt(appearance, at) & mask));
            };
            take(4, 0x7FFu);
            take(8, 0xE000u);
            take(52, 0x1C0000u);
        }
    } else if (appearance != nullptr) {
        std::memcpy(record, appearance, kPlPackedSize);
    }
    // The figure's kind in the first word: its low five bits give way to 0x20.
    putWord(record, 0, (wordAt(record, 0) & ~0x1Fu) | 0x20u);

    // Read after the merge, so a stretcher bearer's variant comes from the given appearance. A
    // word of 0x4000 at byte 8 gives variant 2.
    const std::uint32_t v = variantBits(record);
    human->bodyModel = std::uint32_t(gameCharacterBodySelector(kind));
    switch (kind) {
    case gameCharacterKind::Training: {
        auto* t = static_cast<mdlHumanTraining*>(human);
        t->variant = v;
        // Bit 7 of byte 8 marks a goalkeeper.
        if ((record[8] & 0x80u) != 0) {
            t->keeperParts = 1;
            t->isKeeper = 1;
        }
        break;
    }
    case gameCharacterKind::HeadCoach:
        human->bodyModel += v;
        human->variant = v;
        break;
    case gameCharacterKind::Tankaman: {
        auto* t = static_cast<mdlHumanTankaman*>(human);
        t->variant = v;
        // The field counts from 1: a stored 1 becomes 0, and a stored 0 wraps to 0xFFFFFFFF.
        t->subVariant = (wordAt(record, 4) & 0x7FFu) - 1u;
        break;
    }
    default: break;
    }
    human->setAppearance(record);
}

void demoPlayerAttachCharacter(game::Player* player, gameCharacterKind kind, const std::uint8_t* appearance)
{
    if (player == nullptr)
        return;
    // The step counter is cleared only together with a non-zero action; the sub-state is cleared
    // in either case.
    if (player->st.action != 0) {
        player->st.action = 0;
        player->st.actionStep = 0;
    }
    player->st.subState = 0;
    if (player->anime != nullptr)
        return;
    gameAnime* channel = gameAnimeCharacterNew(kind);
    if (channel != nullptr) {
        gameAnimeDressCharacter(channel, kind, appearance);
        // Counted once for each channel made here, since a player who has a channel returned
        // above.
        anmArcAddUser();
        // A skeletons-only model fails this cast and requests no loads.
        if (auto* human = dynamic_cast<mdlHumanBase*>(channel->model))
            mdlResetAll(human);
        // Binding is allowed only after the dressing and the load requests.
        channel->f.mayBind = 1;
    }
    // After a failure this stays null, so a later call tries again.
    player->anime = channel;
}
