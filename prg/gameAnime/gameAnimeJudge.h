#pragma once
// The judge figure of an official's motion channel.
#include <cstdint>

class gameAnime;

// Gives the channel a judge figure (costume 448 + variant) dressed in the
// appearance (56 bytes; the database's default when null) in place of its
// model, and starts its loads when the channel may bind. False, the
// channel unchanged, without the shared appearance loads.
bool gameAnimeNewJudgeModel(gameAnime* channel, const std::uint8_t* appearance, std::uint32_t variant);
