#pragma once
// The people of the cut-scenes that are not match players: each is a motion
// channel that owns a human model of its kind, dressed from an appearance.
#include <cstdint>

class gameAnime;
namespace game {
class Player;
}

enum class gameCharacterKind : std::uint8_t {
    Training,    // a player in training wear
    HeadCoach,
    PoloShirt,   // staff in polo shirts
    FormalSuit,
    Suit,
    Silhouette,
    Tankaman,    // a stretcher bearer
};

// The body-model selector a kind's dressing stores (the head coach adds
// the appearance's variant bits); -1 for none.
std::int32_t gameCharacterBodySelector(gameCharacterKind kind);

// A channel with the kind's human model and its animation player; null
// (nothing left behind) when either cannot be made. Without the shared
// appearance loads (a run without graphics) the channel animates a model
// of skeletons only, which nothing dresses: a human model would wait for
// those loads for ever.
gameAnime* gameAnimeCharacterNew(gameCharacterKind kind);

// Dresses the channel's human model: the appearance (56 bytes; the
// database's default when null) with its kind bits, the body-model selector
// and the kind's extra fields. Nothing without a human model.
void gameAnimeDressCharacter(gameAnime* channel, gameCharacterKind kind, const std::uint8_t* appearance);

// Gives a cut-scene player his character: action, step counter and
// sub-state go to 0; a player who has a channel keeps it; otherwise the
// kind's channel is made, dressed, its loads requested and allowed to bind,
// and becomes the player's channel (null when it could not be made).
void demoPlayerAttachCharacter(game::Player* player, gameCharacterKind kind, const std::uint8_t* appearance);

// The fifteen appearance words the match manager keeps for the silhouette
// figure; null while the manager keeps none.
const std::uint8_t* gameSilhouetteAppearance();
