#pragma once
// What the match start sets on the animation side: the update-spread word
// (how the players' animation updates are spread over frames) and the two
// start flags. The statistics side's match start step writes them.
#include <cstdint>

struct gameAnimeStartSettings {
    std::int32_t updateSpread = 0;
    std::uint8_t startFlags[2] = {0, 0};
};
gameAnimeStartSettings& gameAnimeStartSettingsGet();
