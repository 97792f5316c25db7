// The cut-scene characters: each kind's human model, the dressing's fields
// taken from the appearance, and a cut-scene player given his character once.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_draw_pm/plTestFixture.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameAnime/gameAnimeCharacters.h"

namespace {

class Characters : public pltest::AppearanceTest {};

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

TEST_F(Characters, EachKindDressesItsHumanModel)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    plManager::instance();
    // Word 8: variant bits 13-15 = 5, bit 7 set; word 4 bits 0-10 = 3.
    std::uint8_t look[56] = {};
    look[0] = 40;
    putWord(look, 4, 0xFFFFF803u);
    putWord(look, 8, (5u << 13) | 0x80u);
    putWord(look, 52, 0x00140000u);
    const struct {
        gameCharacterKind kind;
        std::uint32_t body;
        std::uint32_t variant;
    } cases[] = {
        {gameCharacterKind::Training, 203, 5},  {gameCharacterKind::HeadCoach, 199 + 5, 5},
        {gameCharacterKind::PoloShirt, 198, 0}, {gameCharacterKind::FormalSuit, 197, 0},
        {gameCharacterKind::Suit, 196, 0},      {gameCharacterKind::Silhouette, 192, 0},
        {gameCharacterKind::Tankaman, 195, 5},
    };
    for (const auto& c : cases) {
        gameAnime* channel = gameAnimeCharacterNew(c.kind);
        ASSERT_NE(channel, nullptr);
        ASSERT_NE(channel->player, nullptr);
        auto* human = dynamic_cast<mdlHumanBase*>(channel->model);
        ASSERT_NE(human, nullptr);
        gameAnimeDressCharacter(channel, c.kind, look);
        EXPECT_EQ(human->bodyModel, c.body) << int(c.kind);
        EXPECT_EQ(human->variant, c.variant) << int(c.kind);
        std::uint8_t packed[60] = {};
        human->getAppearance(packed);
        // The kind bits: the first word's low five bits give way to 0x20.
        EXPECT_EQ(wordAt(packed, 0) & 0x3Fu, 0x20u) << int(c.kind);
        if (c.kind == gameCharacterKind::Training) {
            auto* t = static_cast<mdlHumanTraining*>(human);
            EXPECT_EQ(t->keeperParts, 1);
            EXPECT_EQ(t->isKeeper, 1);
        }
        // The height shares the first word's low bits: 40 becomes
        // (40 AND NOT 31) OR 32 = 32, that is 148 + 32 cm.
        if (c.kind != gameCharacterKind::Tankaman) {
            EXPECT_EQ(human->data->height, 180) << int(c.kind);
        }
        if (c.kind == gameCharacterKind::Tankaman) {
            auto* t = static_cast<mdlHumanTankaman*>(human);
            EXPECT_EQ(t->subVariant, 2u);
            // Only the three fields of the given look: the rest is the
            // database's default.
            std::uint8_t def[60] = {};
            datmanDefaultAppearance(def);
            EXPECT_EQ(wordAt(packed, 4) & 0x7FFu, 3u);
            EXPECT_EQ((wordAt(packed, 8) >> 13) & 7u, 5u);
            EXPECT_EQ(wordAt(packed, 8) & 0x80u, wordAt(def, 8) & 0x80u);
            EXPECT_EQ((wordAt(packed, 52) >> 18) & 7u, 5u);
        }
        delete channel;
    }
}

TEST_F(Characters, ACutScenePlayerGetsHisCharacterOnce)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    plManager::instance();
    game::Player p(0, 3, nullptr);
    p.st.action = 12;
    p.st.actionStep = 4;
    p.st.subState = 7;
    demoPlayerAttachCharacter(&p, gameCharacterKind::HeadCoach, nullptr);
    ASSERT_NE(p.anime, nullptr);
    EXPECT_EQ(p.st.action, 0);
    EXPECT_EQ(p.st.actionStep, 0);
    EXPECT_EQ(p.st.subState, 0);
    EXPECT_EQ(p.anime->f.mayBind, 1);
    auto* coach = dynamic_cast<mdlHumanHeadcoach*>(p.anime->model);
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(coach->state, 1u) << "its loads are requested";

    // A player who has his channel keeps it; only the action is reset.
    gameAnime* kept = p.anime;
    p.st.action = 9;
    p.st.actionStep = 2;
    p.st.subState = 5;
    demoPlayerAttachCharacter(&p, gameCharacterKind::Suit, nullptr);
    EXPECT_EQ(p.anime, kept);
    EXPECT_EQ(p.anime->model, coach);
    EXPECT_EQ(p.st.action, 0);
    EXPECT_EQ(p.st.actionStep, 0);
    EXPECT_EQ(p.st.subState, 0);
    p.anime = nullptr;
    delete kept;
}

// A run without the shared appearance loads keeps a model of skeletons that
// no dressing touches.
TEST_F(Characters, WithoutTheSharedLoadsTheChannelAnimatesSkeletons)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    gameAnime* channel = gameAnimeCharacterNew(gameCharacterKind::Suit);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(dynamic_cast<mdlHumanBase*>(channel->model), nullptr);
    ASSERT_NE(channel->model, nullptr);
    gameAnimeDressCharacter(channel, gameCharacterKind::Suit, nullptr);  // nothing happens
    delete channel;
}

}  // namespace
